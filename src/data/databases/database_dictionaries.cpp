// Dictionaries of a database: the ones its object types and data types need, and the
// database dictionaries that are filled from one of its tables.

#include <QSet>

#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_hooks.h"
#include "data/databases/database_table_access.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The load options are bits that can be combined: 5 asks for both the installation of the object
// type and ignoring errors.
constexpr qint32 kLoadInstallObjectType = 1;
constexpr qint32 kLoadIgnoreException = 4;
constexpr TDictionarySourceTypes kSourceDatabase = 2;

TVClass_DictionaryRegistration& Registration() {
  // Callers get a reference they need not test; a program that has not loaded the registration
  // gets an error at the first dictionary call.
  if (!VardokDictionaryRegistration)
    throw EVardokError::CreateStr(QStringLiteral("The dictionary registration is not loaded."));
  return *VardokDictionaryRegistration;
}

// Hands the dictionary over to the registration's list. Callers that still need it take the raw
// pointer beforehand.
void InsertLoaded(std::unique_ptr<TVClass_Dictionary> ADictionary) {
  Registration().LoadedDictionaries()->Insert(std::unique_ptr<TV_Object>(ADictionary.release()));
}

TDictionaryRowConditionHook& RowConditionHook() {
  static TDictionaryRowConditionHook hook;
  return hook;
}

}  // namespace

void SetDictionaryRowConditionHook(TDictionaryRowConditionHook AHook) { RowConditionHook() = std::move(AHook); }
const TDictionaryRowConditionHook& DictionaryRowConditionHook() { return RowConditionHook(); }

// Errors do not leave this method: they end up in Dic_DatabaseLoadError with Dic_DatabaseSuccLoad
// false, so callers have to look there to learn whether the fill worked.
void TVClass_Database::DICTIONARY_FillFromDatabase(TVClass_DictionaryRegistrationItem& ARegistrationItem,
                                                   TVClass_Dictionary& ADictionary) {
  // Recorded before anything can fail. DICTIONARY_RefreshExternalDBDictionaries therefore skips a
  // dictionary that was tried against this database, even if the attempt failed.
  ARegistrationItem.Dic_DatabaseName = DatabaseName();
  ARegistrationItem.Dic_DatabaseSuccLoad = false;
  ARegistrationItem.Dic_DatabaseLoadError.clear();
  try {
    const QString code = ARegistrationItem.DatabaseFieldCode();
    const QString longText = ARegistrationItem.DatabaseFieldLong();
    const QString norm = ARegistrationItem.DatabaseFieldNorm();
    // The names go into the SELECT as text and cannot be passed as parameters, so anything but a
    // plain column name is refused. Code and long text are required, the norm column may be empty.
    for (const QString& column : {code, longText})
      if (!VDO_IsPlainSQLName(column))
        throw EVardokError::CreateStr(QStringLiteral("Invalid column name: ") + column);
    if (!norm.isEmpty() && !VDO_IsPlainSQLName(norm))
      throw EVardokError::CreateStr(QStringLiteral("Invalid column name: ") + norm);
    // A restricting condition becomes SQL through the query model; without it, reading
    // every row instead would offer codes the condition excludes.
    TV_Vardok* where = ARegistrationItem.DRI_DBOption() ? ARegistrationItem.DRI_DBOption()->VQWhere() : nullptr;
    QString restriction;
    // An existing but empty condition counts as no restriction and needs no hook.
    if (where && where->Count() > 0) {
      if (!RowConditionHook())
        throw EVardokError::CreateStr(QStringLiteral("The dictionary's row condition cannot be applied."));
      restriction = RowConditionHook()(*where);
    }
    QString columns = code + u',' + longText;
    // The norm column comes last, so code and long text keep positions 0 and 1 whether or not it
    // is selected.
    if (!norm.isEmpty()) columns += u',' + norm;
    auto table = TVClass_Table::CreateRoot();
    DBT_ReadTable(*FVDODatabase, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                     ARegistrationItem.DatabaseSource() +
                                     (restriction.isEmpty() ? QString() : QStringLiteral(" WHERE ") + restriction),
                  *table, true);
    TVClass_DictionaryCodes* codes = ADictionary.Codes();
    QSet<QString> seenCodes, seenLongs;
    for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
      const TVClass_Record* rec = table->GetRecord(r);
      const QString c = rec->GetValue(0);
      const QString l = rec->GetValue(1);
      // Codes must be unique. For the codes A, B, A the third row raises message 1740; A and B
      // have already been added by then and stay in ADictionary, while the load counts as failed.
      if (seenCodes.contains(c)) throw EVardokError::CreateResFmt(1740, {c});
      // Long texts must be unique as well, but several rows may leave theirs empty.
      if (!l.isEmpty() && seenLongs.contains(l))
        throw EVardokError::CreateResFmt(1742, {ADictionary.Description()->DisplayName(), l});
      seenCodes.insert(c);
      seenLongs.insert(l);
      // Position 2 exists in the record just when a norm column was selected, hence the test
      // before it is read.
      codes->CODE_Add(c, l, norm.isEmpty() ? QString() : rec->GetValue(2));
    }
    ARegistrationItem.Dic_DatabaseSuccLoad = true;
    codes->PrepareRuntimes();
  } catch (const std::exception& e) {
    // The text has two lines: message 1745 with the dictionary's quoted display name, then the
    // actual cause.
    ARegistrationItem.Dic_DatabaseLoadError =
        GetMsgTextFmt(1745, {u'"' + ADictionary.Description()->DisplayName() + u'"'}) +
        QStringLiteral("\r\n") + ErrorMessage(e);
  }
}

TVClass_Dictionary* TVClass_Database::DICTIONARY_LoadDatabaseDictionary(const QString& ADescriptor) {
  TVClass_DictionaryRegistration& reg = Registration();
  // A loaded dictionary is returned without reading the table again. To get fresh rows it must be
  // unloaded first, as the refresh methods do.
  if (TVClass_Dictionary* loaded = reg.GetDictionaryByDescriptor(ADescriptor)) return loaded;
  TVClass_DictionaryRegistrationItem* item = reg.GetRegistrationItemByDescriptor(ADescriptor);
  // Null means that the descriptor is unknown or that its dictionary does not come from a database
  // table.
  if (!item || !item->IsDatabaseDictionary()) return nullptr;
  auto dic = TVClass_Dictionary::CreateRoot();
  TVClass_DictionaryDescription* d = dic->Description();
  d->SetDescriptor(item->Descriptor());
  d->SetDisplayName(item->DisplayNameCLDefault());
  d->SetOptions(item->Options());
  d->SetDefaultStandard(item->DefaultStandard());
  d->SetDelimiters(item->Delimiters());
  // A failed fill does not stop the rest: the dictionary is still inserted, with the codes read up
  // to the error. A non-null result therefore does not prove a complete load.
  DICTIONARY_FillFromDatabase(*item, *dic);
  dic->Codes()->SortUp(false);
  // Taken before the move, after which dic is empty. The registration's list owns the dictionary
  // from then on.
  TVClass_Dictionary* result = dic.get();
  InsertLoaded(std::move(dic));
  return result;
}

void TVClass_Database::DICTIONARY_LoadDictionaries(const QStringList& DictionariesList,
                                                   qint32 DictionaryLoadOptions) {
  TVClass_DictionaryRegistration& reg = Registration();
  // A copy, because DetectDictionaries works on the list it is given. Afterwards the database
  // dictionaries are in a list of their own and the remaining ones are loaded as streams.
  QStringList files = DictionariesList;
  QStringList databaseDictionaries;
  reg.DetectDictionaries(files, kSourceDatabase, &databaseDictionaries);
  const bool ignore = DictionaryLoadOptions & kLoadIgnoreException;
  for (const QString& d : files) {
    try {
      reg.LoadStreamDictionary(d);
    } catch (const std::exception&) {
      // Without the ignore option the first error ends the whole call, and the dictionaries after
      // it are not loaded. With it, the loop goes on to the next one.
      if (!ignore) throw;
    }
  }
  for (const QString& d : databaseDictionaries) {
    try {
      DICTIONARY_LoadDatabaseDictionary(d);
    } catch (const std::exception&) {
      if (!ignore) throw;
    }
  }
}

TVClass_Dictionary* TVClass_Database::DICTIONARY_LoadDictionary(const QString& DictionaryDesc,
                                                                qint32 DictionaryLoadOptions) {
  DICTIONARY_LoadDictionaries({DictionaryDesc}, DictionaryLoadOptions);
  // Looked up anew because loading returns nothing. With errors ignored, the result has to be
  // tested for null.
  return Registration().GetDictionaryByDescriptor(DictionaryDesc);
}

void TVClass_Database::DICTIONARY_LoadObjectTypeDictionaries(const QString& AObjectTypeDescriptor,
                                                             qint32 ADictionaryLoadOptions,
                                                             const std::bitset<256>& ALoadTabs,
                                                             const std::bitset<256>& ASkipTabs) {
  // Done before the dictionaries are collected, since they are determined from the object type's
  // definition.
  if (ADictionaryLoadOptions & kLoadInstallObjectType)
    FObjectTypeDefinitions->CheckInstallObjectType(AObjectTypeDescriptor);
  TDictionaryLoadOptions options;
  if (ADictionaryLoadOptions & kLoadIgnoreException) options.Include(dilopt_IgnoreException);
  // Database dictionaries are collected by the call below and loaded here, because filling them
  // needs this database's connection.
  QStringList databaseDictionaries;
  LoadObjectTypeDictionaries(*FObjectTypeDefinitions, Registration(), AObjectTypeDescriptor, options, ALoadTabs,
                             ASkipTabs, &databaseDictionaries);
  for (const QString& d : databaseDictionaries) DICTIONARY_LoadDatabaseDictionary(d);
}

void TVClass_Database::DICTIONARY_LoadDataTypesDictionaries() {
  try {
    QStringList failed;
    for (TVClass_MeasurementDataType* type : FMeasurementDescription->COMPLEX_AllDataTypes()) {
      // DicsLoaded makes repeated calls cheap: each data type is worked through once.
      if (!type || type->DicsLoaded) continue;
      const QString invType = type->INFO_FindFirstInvTypeDescriptor();
      if (!invType.isEmpty()) {
        const QString objectType = FObjectTypeDefinitions->FindObjectTypeDescriptorForInvType(invType);
        // The list remembers object types already handled, so several data types that lead to the
        // same object type install it once. The entry is made before the install call.
        if (!objectType.isEmpty() && !FDatDictObjectTypes.contains(objectType)) {
          FDatDictObjectTypes.append(objectType);
          FObjectTypeDefinitions->CheckInstallObjectType(objectType);
        }
      }
      QStringList dictionaries;
      type->DICT_COMPLEX_GetList(dictionaries);
      for (const QString& d : dictionaries) {
        try {
          DICTIONARY_LoadDictionary(d, 0);
        } catch (const std::exception&) {
          // One dictionary that cannot be loaded must not keep the others from loading. The name
          // is noted once, even when several data types need it.
          if (!failed.contains(d)) failed.append(d);
        }
      }
      // Set even if some dictionaries failed, so later calls do not try them again and repeat the
      // message.
      type->DicsLoaded = true;
    }
    // All failures are reported in one message after the loop, for example with the list "A,B".
    if (!failed.isEmpty()) throw EVardokError::CreateResFmt(7527, {failed.join(u',')});
  } catch (const std::exception& e) {
    // With a user interface the error is shown and the caller carries on; without one it is passed
    // to the caller.
    if (!VardokUIBridge().UIOnShowException) throw;
    VardokUIBridge().UIOnShowException(e);
  }
}

void TVClass_Database::DICTIONARY_CheckLoadKRBBDictionaries() {
  TVClass_DictionaryRegistration& reg = Registration();
  for (const char* d : {"KRBBDICL", "KRBBDICO", "KRBBLTP"}) {
    const TVClass_DictionaryRegistrationItem* item = reg.GetRegistrationItemByDescriptor(QLatin1String(d));
    // Skips dictionaries last filled from this database; the names are compared without regard to
    // case. Errors are ignored, so a database that lacks one of them causes no message.
    if (item && item->Dic_DatabaseName.compare(DatabaseName(), Qt::CaseInsensitive) != 0)
      DICTIONARY_LoadDictionary(QLatin1String(d), kLoadIgnoreException);
  }
}

void TVClass_Database::DICTIONARY_RefreshDBDictionaries(const QStringList& ADictionaryList) {
  for (const QString& d : ADictionaryList) {
    // Unloading must come first, since DICTIONARY_LoadDatabaseDictionary would otherwise return
    // the loaded dictionary unchanged. The list should name database dictionaries: others would be
    // unloaded and not loaded again.
    Registration().UnLoadDictionary(d);
    DICTIONARY_LoadDatabaseDictionary(d);
  }
}

void TVClass_Database::DICTIONARY_CheckReLoadDBObjectTypeDictionaries(const QString& Descriptor) {
  const TVClass_DictionaryRegistrationItem* item = Registration().GetRegistrationItemByDescriptor(Descriptor);
  // Checked before unloading, because a dictionary that does not come from a database could not be
  // loaded again by the call below.
  if (!item || !item->IsDatabaseDictionary()) return;
  Registration().UnLoadDictionary(Descriptor);
  DICTIONARY_LoadDatabaseDictionary(Descriptor);
}

void TVClass_Database::DICTIONARY_RefreshExternalDBDictionaries() {
  TVClass_DictionaryRegistration& reg = Registration();
  QStringList all, configurations;
  // Gathers the dictionaries of the object types; those of the measurement data types are added
  // below. Both may name the same dictionary, hence the removal of duplicates.
  BuildDefinitionDictionaryList(*FObjectTypeDefinitions, all, configurations);
  QStringList dataTypes;
  FMeasurementDescription->DICT_COMPLEX_GetList(dataTypes);
  all.append(dataTypes);
  all.removeDuplicates();
  QStringList databaseDictionaries;
  reg.DetectDictionaries(all, kSourceDatabase, &databaseDictionaries);
  for (const QString& d : databaseDictionaries) {
    const TVClass_DictionaryRegistrationItem* item = reg.GetRegistrationItemByDescriptor(d);
    // What was filled from this database stays as it is. Those from another database, or not yet
    // filled from any, are read anew from this one.
    if (!item || item->Dic_DatabaseName.compare(DatabaseName(), Qt::CaseInsensitive) == 0) continue;
    reg.UnLoadDictionary(d);
    DICTIONARY_LoadDatabaseDictionary(d);
  }
}

TVClass_Dictionary* TVClass_Database::DICTIONARY_CreateInMemDatabaseDictionary(
    const QString& DicDesc, const QString& DicName, qint32 Trc, const QString& Dic_ExtTab,
    const QString& Dic_ExtTabCode, const QString& Dic_ExtTabLong, const QString& Dic_ExtTabNorm) {
  TVClass_DictionaryRegistration& reg = Registration();
  // Removes a dictionary loaded under the same descriptor, so that the lookup by descriptor finds
  // the new one.
  reg.UnLoadDictionary(DicDesc);
  auto dic = TVClass_Dictionary::CreateRoot();
  dic->Description()->SetDescriptor(DicDesc);
  dic->Description()->SetDisplayName(DicName);
  dic->Description()->SetDefaultStandard(quint16(Trc));
  // The registration item serves to carry the table and column names to the fill and exists for
  // this call alone. It is not entered in the registration.
  auto item = TVClass_DictionaryRegistrationItem::CreateRoot();
  item->SetDatabaseSource(Dic_ExtTab);
  // Properties 8, 9 and 10 take the columns for code, long text and norm. They must be set before
  // the fill, which checks the names and builds its SELECT from them; an empty norm column is
  // allowed.
  item->SetPVString(8, Dic_ExtTabCode);
  item->SetPVString(9, Dic_ExtTabLong);
  item->SetPVString(10, Dic_ExtTabNorm);
  DICTIONARY_FillFromDatabase(*item, *dic);
  TVClass_Dictionary* result = dic.get();
  InsertLoaded(std::move(dic));
  return result;
}
