/*
 * Joins data types, object types and dictionaries through two keys: the investigation type code,
 * which leads from an object type's tables to data types, and the dictionary descriptor. Some
 * functions work on the description passed in, others on the system description in
 * VardokMeasurementDescription, and several compare the two. The global definitions, the
 * dictionary registration and the system description may each be absent, so they are tested before
 * use. Removal runs in a fixed order: data types first, then the dictionaries that became unused,
 * then the save of the registration.
 */
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/measurement_formula_parameters.h"

#include <QFile>
#include <algorithm>
#include <set>

#include "framework/classes/translation_types.h"
#include "framework/config/vardok_config.h"
#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// A null pointer and an object of another class both fail the dynamic_cast and lead to the global
// definitions. The result can still be null, so callers have to test it.
const TVClass_ObjectTypeDefinitions* DefinitionsOrGlobal(const TV_Vardok* ADefinitions) {
  if (const auto* d = dynamic_cast<const TVClass_ObjectTypeDefinitions*>(ADefinitions)) return d;
  return GlobalObjectTypeDefinitions();
}

// Register type of an object table kind: 1 objects, 2 wells, 3 samples, else 0.
qint32 RegTypeOfKind(qint32 AKind) {
  // Kinds 8 and 31 share register type 2. INVTYPES_AddObjectsInvTypes skips a table with result 0
  // and stores any other result as the options of the new investigation type, so a new kind listed
  // here also starts to produce investigation types.
  switch (AKind) {
    case 1: return 1;
    case 8:
    case 31: return 2;
    case 9: return 3;
    default: return 0;
  }
}

// The plain name is copied in every case, the localized names only when both sides have a string
// list. A destination without a list therefore still gets the plain name.
void CopyDisplayNames(const TVClass_MeasurementInvType* ASource, TVClass_MeasurementInvType* ADestination) {
  ADestination->SetDisplayName(ASource->DisplayName());
  if (ASource->DisplayName_LocalizeStrings() && ADestination->DisplayName_LocalizeStrings())
    ADestination->DisplayName_LocalizeStrings()->AssignClass(ASource->DisplayName_LocalizeStrings());
}

// AFolder + AName for a name that cannot leave the folder; empty (and logged) otherwise.
QString SafeFolderFile(const QString& AFolder, const QString& AName) {
  // The extension is left empty because AName is taken as a complete file name, unlike the
  // dictionary files, which are built from a descriptor plus ".GSD".
  return DescriptorFilePath(IncludeTrailingPathDelimiter(AFolder), AName, QString());
}

}  // namespace

// The installed functions capture nothing and fetch the global definitions at each call, so the
// definitions may be loaded or replaced after this has run.
void ConnectMeasurementObjectTypeLinks() {
  MeasurementObjectTypeLinks.InvTypeTranslationID = [](const TV_Vardok* ADefinitions, const QString& AInvType) {
    const TVClass_ObjectTypeDefinitions* defs = DefinitionsOrGlobal(ADefinitions);
    // Without any definitions the answer is -1, so the caller needs no test of its own for that
    // case.
    return defs ? defs->FindInvTypeTranslationID(AInvType) : -1;
  };
  MeasurementObjectTypeLinks.ChangesToTableStructures = [](const QString& AOld, const QString& ANew) {
    const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
    // Changes only the one structure the lookup returns for the old code. Without definitions or a
    // match nothing happens.
    if (TV_Vardok* s = defs ? defs->FindInvTypeStructure(AOld) : nullptr) ots::SetInvestigationType(s, ANew);
  };
  // Formulas of data types list their object tables wherever definitions exist, not
  // only in a started service.
  ConnectMeasurementFormulaParameters();
}

// ---- Dictionaries ---------------------------------------------------------------------------

void DICT_DictionaryUsageTree(const TVClass_MeasurementDescription& ADescription,
                              const TVClass_DictionaryRegistrationItem& AItem, TVClass_VardokTree& ATree,
                              bool AWithoutDataTypes) {
  // This calls the overload that takes the definitions, not this function again. It runs first so
  // that the object types' nodes stand before the data types.
  if (const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions())
    DICT_DictionaryUsageTree(*defs, AItem, ATree);
  if (AWithoutDataTypes) return;
  QStringList names;
  TMeasurementDataTypeList types;
  // Fills two parallel lists: names[i] is the display name of types[i]. They are paired below
  // before sorting, since sorting one list alone would break that match.
  ADescription.DICT_COMPLEX_ListOfDatTypesUseDictionary(AItem.Descriptor(), names, types);
  std::vector<std::pair<QString, const TVClass_MeasurementDataType*>> listed;
  for (qsizetype i = 0; i < names.size(); ++i) listed.emplace_back(names.at(i), types.at(static_cast<size_t>(i)));
  // The sort has to be stable: among names that differ only in case, the data type the description
  // listed first stays first, and the loop below keeps exactly that one.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  QStringList seen;
  for (const auto& [name, type] : listed) {
    // Compares without case, like the sort. With "Level" and "LEVEL" in the list, only the first
    // gets a node, and the descriptor of the second does not appear in the tree.
    if (seen.contains(name, Qt::CaseInsensitive)) continue;
    seen.append(name);
    ATree.AddNameDescriptorNode(nullptr, name, type->Descriptor(), 111, nullptr);
  }
}

// Builds the usage tree in a local tree and looks whether anything landed in it, so the yes-or-no
// answer follows the same rules as the displayed usage. With AWithoutDataTypes set, data types do
// not count as users.
bool DICT_DictionaryUsed(const TVClass_MeasurementDescription& ADescription,
                         const TVClass_DictionaryRegistrationItem& AItem, bool AWithoutDataTypes) {
  auto tree = TVClass_VardokTree::CreateLocal();
  DICT_DictionaryUsageTree(ADescription, AItem, *tree, AWithoutDataTypes);
  // One top-level node is enough. The item list is tested too, because the tree may have none.
  if (tree->Items() && tree->Items()->Count() > 0) return true;
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  // A dictionary without any usage node still counts as used when the definitions class it as an
  // object-type dictionary.
  return defs && DICT_IsObjectTypeDictionary(*defs, AItem.Descriptor());
}

// A null item gives false before anything is dereferenced. The last argument is false so that data
// types count as users too.
bool GLOBAL_Event_DictionaryUsed(TVClass_DictionaryRegistrationItem* AItem) {
  return AItem && VardokMeasurementDescription && DICT_DictionaryUsed(*VardokMeasurementDescription, *AItem, false);
}

// ACheckDictionaries is changed: the descriptors that the object types need are taken out of the
// caller's list first, and the loop visits only what is left. Call it after the data types have
// been deleted, because the check against the system description sees only the data types still
// present.
qint32 DICT_COMPLEX_RemoveUnusedDictionaries(const QString& AFolder, QStringList& ACheckDictionaries) {
  if (const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions())
    RemoveNeededDictionariesFromList(*defs, &ACheckDictionaries, nullptr);
  qint32 removed = 0;
  for (const QString& descriptor : ACheckDictionaries) {
    // A dictionary that a remaining data type needs keeps both its registration and its file, and
    // is not counted.
    if (VardokMeasurementDescription && VardokMeasurementDescription->DICT_COMPLEX_NeedDictionary(descriptor)) continue;
    if (VardokDictionaryRegistration) VardokDictionaryRegistration->RemoveRegistrationItemByDescriptor(descriptor);
    // A file that cannot be deleted (or whose name is refused) stays.
    if (const QString file = DescriptorFilePath(IncludeTrailingPathDelimiter(AFolder), descriptor, QStringLiteral(".GSD"));
        !file.isEmpty())
      QFile::remove(file);
    // Counts the descriptor even when its file stayed, because the number tells the caller whether
    // the registration has to be saved, not how many files went.
    ++removed;
  }
  return removed;
}

// ---- Investigation types and object types ---------------------------------------------------

void INVTYPES_AddPossibleTables(const TVClass_ObjectTypeDefinitions& ADefinitions, const QString& AInvType,
                                QStringList& ADataTypesList) {
  // Appends without clearing the list or looking for duplicates, so calls for several
  // investigation types collect in one list.
  for (TV_Vardok* s : ADefinitions.DefinitionsDataStructures())
    if (ots::InvestigationType(s) == AInvType) ADataTypesList.append(ots::Descriptor(s));
}

// Walks the tables of the definitions and adds an investigation type for each code the description
// lacks. Types already present are left as they are, so a second run over the same definitions
// adds nothing.
void INVTYPES_AddObjectsInvTypes(TVClass_MeasurementDescription& ADescription,
                                 const TVClass_ObjectTypeDefinitions& ADefinitions) {
  TVClass_MeasurementInvTypes* invTypes = ADescription.InvTypes();
  for (TV_Vardok* s : ADefinitions.DefinitionsDataStructures()) {
    const QString inv = ots::InvestigationType(s);
    const qint32 regType = RegTypeOfKind(ots::Kind(s));
    // Only codes of exactly three characters on a table with a register type qualify. The lookup
    // also catches types added earlier in this loop, so the first table with a code decides: if a
    // table of kind 8 comes before one of kind 9 with the same code, the type gets register type 2
    // and the second table is skipped.
    if (inv.size() != 3 || regType == 0 || invTypes->FindInvType(inv)) continue;
    auto* added = invTypes->AddClassToCollection<TVClass_MeasurementInvType>();
    added->SetDescriptor(inv);
    // This name stays visible unless the system description knows the same code; its names then
    // replace it below.
    added->SetDisplayName(QStringLiteral("????????"));
    if (added->DisplayName_LocalizeStrings()) added->DisplayName_LocalizeStrings()->FreeAll();
    // Runs after the descriptor and name are set and the localized strings are emptied, so it
    // works on the new type's own values.
    added->AfterInitProperties();
    if (VardokMeasurementDescription)
      if (const TVClass_MeasurementInvType* system = VardokMeasurementDescription->InvTypes()->FindInvType(inv))
        CopyDisplayNames(system, added);
    // The register type becomes the whole options value; nothing is merged with earlier bits.
    added->SetOptions(static_cast<quint32>(regType));
  }
}

// Works in two passes: first each data type with its fields, then the investigation types' names.
// The first pass also runs without a system description, with null in place of the system data
// type and field.
void DESCRIPTION_AddSystemDataTypeParameters(TVClass_MeasurementDescription& ADescription,
                                             const TVClass_ObjectTypeDefinitions* ADefinitions) {
  const TVClass_MeasurementDescription* system = VardokMeasurementDescription.get();
  for (TVClass_MeasurementDataType* dt : ADescription.COMPLEX_AllDataTypes()) {
    const auto language =
        static_cast<TResourceLanguage>(ADescription.DATATYPE_COMPLEX_ResourceLanguage(dt->Descriptor(), ADefinitions));
    // Null when the system description is absent or does not know the descriptor. The data type
    // then keeps its own options, but its fields are still prepared below.
    const TVClass_MeasurementDataType* S = system ? system->DATATYPE_COMPLEX_FindDataType(dt->Descriptor()) : nullptr;
    if (S) {
      dt->PrepareLocalizeStrings(S);
      dt->OPTIONS_AssignSystemOptionsToDatabase(S);
      // The system data type names the field that a code scan fills in a new record. The field of
      // that name in this description's data type is marked as editable once; if it has none,
      // nothing is marked.
      if (S->INFO_HasCodeScanSupport())
        if (TVClass_FieldDef* f = dt->FIELDDEFS_DATTYPE_FindFieldDef(S->CodeScanConfig()->NewRecordCodeField()))
          f->FEditOnce = true;
    }
    QStringList names;
    QList<TVClass_FieldDef*> fields;
    // The option is a bit set built from the enum value. Only the field pointers are used
    // afterwards; the names are a by-product of the call.
    dt->FIELDDEFS_GetFieldNames(names, &fields, 1u << lbtvo_FieldNames);
    for (TVClass_FieldDef* f : fields) {
      // Fields are matched by name. One without a counterpart gets null in both calls below, so
      // they have to accept null.
      const TVClass_FieldDef* sf = S ? S->FIELDDEFS_DATTYPE_FindFieldDef(f->Field_Name()) : nullptr;
      f->PrepareLocalizeStrings(sf, language);
      f->AssignSystemParameterViews(sf);
    }
  }
  // The names of the investigation types can only come from the system description, so the second
  // pass ends here without one.
  if (!system) return;
  TVClass_MeasurementInvTypes* invTypes = ADescription.InvTypes();
  for (qint32 i = 0; i < invTypes->Count(); ++i)
    if (const TVClass_MeasurementInvType* s = system->InvTypes()->FindInvType(invTypes->InvType(i)->Descriptor()))
      CopyDisplayNames(s, invTypes->InvType(i));
}

// Goes from object types to their investigation types and from there to the data types listed
// under each. Results are added to ADataTypes, whose existing entries stay.
void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                           const TVClass_ObjectTypeDefinitions& ADefinitions,
                                           const QStringList& AObjectTypes, QStringList& ADataTypes) {
  QStringList invTypes;
  ADefinitions.GetObjectInvTypes(AObjectTypes, invTypes);
  // Sorting makes the order of the result depend on the codes and not on the order of the object
  // types passed in. Removing duplicates spares a second pass when two object types share a code.
  invTypes.sort();
  invTypes.removeDuplicates();
  for (const QString& inv : invTypes) {
    const TVClass_MeasurementInvType* t = ADescription.InvTypes()->FindInvType(inv);
    // An investigation type unknown to this description, or one without a data type list,
    // contributes nothing.
    if (!t || !t->DataTypes()) continue;
    for (qint32 i = 0; i < t->DataTypes()->StringCount(); ++i)
      if (!ADataTypes.contains(t->DataTypes()->GetString(i))) ADataTypes.append(t->DataTypes()->GetString(i));
  }
}

void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                           const TVClass_ObjectTypeDefinitions& ADefinitions,
                                           const QString& AObjectType, QStringList& ADataTypes) {
  DATATYPE_COMPLEX_ObjectTypesDataTypes(ADescription, ADefinitions, QStringList{AObjectType}, ADataTypes);
}

void DATATYPE_ROOT_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                        const TVClass_ObjectTypeDefinitions& ADefinitions,
                                        const QStringList& AObjectTypes, QStringList& ADataTypes) {
  DATATYPE_COMPLEX_ObjectTypesDataTypes(ADescription, ADefinitions, AObjectTypes, ADataTypes);
  // Drops each descriptor that is not a root data type of this description. The filter covers the
  // whole list, so entries the caller put in before the call can go too.
  ADataTypes.removeIf([&](const QString& d) { return ADescription.DATATYPE_ROOT_FindDataType(d) == nullptr; });
}

void DATATYPE_ROOT_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                        const TVClass_ObjectTypeDefinitions& ADefinitions,
                                        const QString& AObjectType, QStringList& ADataTypes) {
  DATATYPE_ROOT_ObjectTypesDataTypes(ADescription, ADefinitions, QStringList{AObjectType}, ADataTypes);
}

qint32 DATATYPE_ROOT_ObjectTypesDataTypesCount(const TVClass_MeasurementDescription& ADescription,
                                               const TVClass_ObjectTypeDefinitions& ADefinitions,
                                               const QString& AObjectType) {
  // Starts from an empty list, so that only data types of this object type are counted.
  QStringList list;
  DATATYPE_ROOT_ObjectTypesDataTypes(ADescription, ADefinitions, AObjectType, list);
  return static_cast<qint32>(list.size());
}

// The candidates come from the system description, and ADescription serves only to exclude what it
// already has. Both output lists are filled in step, so AObjects[i] belongs to ADataTypes[i]; the
// pointers lead into the system description and do not pass to the caller.
void DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(const TVClass_MeasurementDescription& ADescription,
                                                 const QString& AObjectType, QStringList& ADataTypes,
                                                 QList<TVClass_MeasurementDataType*>* AObjects) {
  // Cleared before the early return, so the caller gets empty lists, not old content, when the
  // system description or the definitions are absent.
  ADataTypes.clear();
  if (AObjects) AObjects->clear();
  const TVClass_MeasurementDescription* system = VardokMeasurementDescription.get();
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  if (!system || !defs) return;
  QStringList candidates;
  DATATYPE_ROOT_ObjectTypesDataTypes(*system, *defs, AObjectType, candidates);
  for (const QString& d : candidates) {
    if (ADescription.DATATYPE_ROOT_FindDataType(d)) continue;
    TVClass_MeasurementDataType* s = system->DATATYPE_ROOT_FindDataType(d);
    // Either mark is enough: the auto-create option or membership in the standard measurement
    // program.
    if (!s || !(s->Option_AutoCreate() || s->MESPROGRAM_GetStandard())) continue;
    ADataTypes.append(d);
    if (AObjects) AObjects->append(s);
  }
}

qint32 DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(const TVClass_MeasurementDescription& ADescription,
                                                        const QString& AObjectType) {
  QStringList list;
  DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(ADescription, AObjectType, list, nullptr);
  return static_cast<qint32>(list.size());
}

// ---- Maintenance ----------------------------------------------------------------------------

void DESCRIPTION_SYSTEM_Update(TVClass_MeasurementDescription& ADescription,
                               const TVClass_MeasurementDescription& ASource,
                               const TVClass_DictionaryRegistration& ASourceDicREG,
                               TVClass_DictionaryRegistration& ADestinationDicREG, const QString& ASourceFolder,
                               const QString& ADestinationFolder, bool AWithMessage) {
  // Has to come first: the formula files further down are asked of ADescription and must reflect
  // the updated data types. The dictionaries are read from ASource.
  ADescription.DESCRIPTION_SYSTEM_Update(&ASource, AWithMessage);
  QStringList dictionaries;
  ASource.DICT_COMPLEX_GetList(dictionaries);
  if (!dictionaries.isEmpty()) {
    // The copy goes before the save, so that the registration written to the destination folder
    // includes the copied entries.
    ADestinationDicREG.CopyDictionariesByList(dictionaries, &ASourceDicREG, ASourceFolder, ADestinationFolder);
    ADestinationDicREG.SaveDictionaryRegistration(ADestinationFolder);
  }
  // Sign and symbol tables of the dictionaries' default standards.
  std::set<QString> standards;
  // Each dictionary the source uses must be registered there. A missing one throws after the
  // description was updated and the dictionaries were copied, and neither the tables nor the
  // formula files are copied then.
  for (const QString& d : dictionaries) {
    const TVClass_DictionaryRegistrationItem* item = ASourceDicREG.GetRegistrationItemByDescriptor(d);
    if (!item) throw EVardokError::CreateStr(QStringLiteral("Internal Error: 554C/030222 [") + d + QLatin1Char(']'));
    // The set keeps each standard once, ordered as text: standards 2, 10 and 2 become "10", "2"
    // and reach the copy as 10, 2.
    standards.insert(QString::number(item->DefaultStandard()));
  }
  QList<qint32> languages;
  for (const QString& id : standards) languages.append(id.toInt());
  CopySignAndSymbolTables(languages, ASourceFolder, ADestinationFolder);
  QStringList formulaFiles;
  ADescription.CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(formulaFiles);
  for (const QString& name : formulaFiles) {
    if (name.isEmpty()) continue;
    const QString source = SafeFolderFile(ASourceFolder, name);
    const QString target = SafeFolderFile(ADestinationFolder, name);
    if (!source.isEmpty() && !target.isEmpty()) CopyFileByMode(source, target, 0);
  }
}

// Works on the system description only and does nothing without one.
void DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors, bool AIncludeDics) {
  TVClass_MeasurementDescription* system = VardokMeasurementDescription.get();
  if (!system) return;
  QStringList dictionaries;
  // The list must be taken before the deletion. Afterwards the description no longer names the
  // dictionaries that only the deleted data types used, and those are the ones to be found.
  if (AIncludeDics) system->DICT_COMPLEX_GetList(dictionaries);
  system->DATATYPE_COMPLEX_DeleteDataTypes(ADataTypeDescriptors);
  if (!AIncludeDics) return;
  const QString folder = VardokConfig && VardokConfig->ConfigSystem()
                             ? IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->SyslibFolder())
                             : QString();
  // The registration is written once after all removals, and only if at least one dictionary went.
  if (DICT_COMPLEX_RemoveUnusedDictionaries(folder, dictionaries) > 0 && VardokDictionaryRegistration)
    VardokDictionaryRegistration->SaveDictionaryRegistration(folder);
}

// ---- Editing --------------------------------------------------------------------------------

void EDIT_PrepareINVIDField(const TVClass_MeasurementDataType& ADataType, TVClass_TableStructure* AStructure,
                            const QString& ADictionaryDescriptor, bool AReadOnlyINVID) {
  TVClass_FieldDefs* defs = AStructure ? AStructure->FieldDefs() : nullptr;
  TVClass_FieldDef* invid = defs ? defs->FindFieldDef(QStringLiteral("INVID")) : nullptr;
  // A null structure, a structure without fields and one without INVID all end here, with nothing
  // changed.
  if (!invid) return;
  invid->SetField_Dic(ADictionaryDescriptor);
  TVClass_Dictionary* dic = nullptr;
  // The registration is asked for the item before the dictionary is fetched. If either is missing,
  // dic stays null and the field takes the drop-down settings below.
  if (VardokDictionaryRegistration && VardokDictionaryRegistration->GetRegistrationItemByDescriptor(ADictionaryDescriptor)) {
    dic = VardokDictionaryRegistration->GetDictionaryByDescriptor(ADictionaryDescriptor);
    if (dic && dic->Description()) {
      // The plain and the localized long name are set together, so both ways of reading the label
      // give the dictionary's name.
      invid->SetField_PlainLong(dic->Description()->DisplayName());
      if (invid->Field_LongLocalizeStrings()) invid->Field_LongLocalizeStrings()->SetUIString(dic->Description()->DisplayName());
    }
    // The format is derived from the longest text: a MaxLongLen of 20 gives "23". With 0 the field
    // keeps its format.
    if (dic && dic->MaxLongLen > 0) invid->SetField_Fmt(QString::number(dic->MaxLongLen + 3));
  }
  invid->SetIsRequired(true);
  invid->SetDictionaryCodeToDB(true);
  // Code entry needs a dictionary, a successful search and the flag reset to false by that search.
  // Any other outcome, a null dictionary included, leads to the drop-down branch.
  bool noDinCodes = true;
  if (dic && dic->SEARCH_UniqueDinCodes(noDinCodes) && !noDinCodes) {
    invid->SetDictionaryDropDown(false);
    invid->SetDictionaryOneCodeOnly(true);
    invid->SetDictionaryRecodeDefaultText(true);
  } else {
    invid->SetDictionaryDropDown(true);
    invid->SetDictionaryEditLongText(false);
  }
  // With a read-only INVID the fixed columns end at INVID itself, and the data type's own setting
  // is not consulted.
  if (AReadOnlyINVID) {
    invid->SetIsReadOnly(true);
    invid->SetIsLastFixedCol(true);
    return;
  }
  const qint32 fixed = ADataType.EDIT_GetFixedCol();
  // A value of -1 means the data type sets no fixed column, so INVID takes that place. Otherwise
  // the value is a field index: with 5 fields, 4 marks the last field and 5 marks nothing.
  if (fixed == -1)
    invid->SetIsLastFixedCol(true);
  else if (fixed < defs->Count())
    defs->FieldDef(fixed)->SetIsLastFixedCol(true);
}
