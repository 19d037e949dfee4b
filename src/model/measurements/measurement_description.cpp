/*
 * Holds the investigation types and data types of the measurements and covers their loading,
 * saving, lookup and SQL clauses. Loading tries the older stream form first, then the current one,
 * and makes sure the built-in data type is present; storing takes that type out and puts it back
 * afterwards. ROOT methods look at top-level data types, while COMPLEX methods include the
 * sub-types. The global instance is created by CreateVardokMeasurementDescription, which fills it
 * from a folder and then repairs field groups, parameter ids and units;
 * FreeVardokMeasurementDescription destroys it.
 */
#include "model/measurements/measurement_description.h"

#include <QFileInfo>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type_diffs.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"

// The property numbers 1 and 2 are the ones InitProperties uses to create the two collections, so
// both places have to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementDescription, TV_Vardok, 582,
                       {1, "InvTypes", "TVClass_MeasurementInvTypes"},
                       {2, "DataTypes", "TVClass_MeasurementDataTypes"})

std::unique_ptr<TVClass_MeasurementDescription> VardokMeasurementDescription;

namespace {

// The stream format of "INVDEF.SYS" and its legacy class word.
constexpr quint16 kINVDEFLegacyClassWord = 2104;

// An empty folder stays empty, so that the file name alone forms a relative path instead of one at
// the root. Either kind of slash at the end is accepted: "data" becomes "data/", while "data/" is
// kept.
QString WithDelimiter(const QString& AFolder) {
  if (AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/')) || AFolder.endsWith(QLatin1Char('\\')))
    return AFolder;
  return AFolder + QLatin1Char('/');
}

}  // namespace

void TVClass_MeasurementDescription::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MeasurementInvTypes>(1);
  InitVardokClass<TVClass_MeasurementDataTypes>(2);
}

QString TVClass_MeasurementDescription::GetUserClassName() const { return GetMsgText(3219); }

TSTMIdf TVClass_MeasurementDescription::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = kINVDEFLegacyClassWord;
  return STMIdf_INVDEF;
}

// The kind is not stored but follows from where the object hangs, so it can change when the
// description gets another parent.
TMESDescriptionType TVClass_MeasurementDescription::DescriptionType() const {
  return HasAsParent(1066) ? mesdest_Database : mesdest_System;
}

void TVClass_MeasurementDescription::LoadVardokClassFromStream(TVardokStream& S) {
  // Reset on each load, since DESCRIPTION_LoadFromFolder reads this flag afterwards to decide on
  // the side files.
  FLoadedLegacyForm = false;
  const qint64 start = S.Position();
  if (LoadLegacyForm(S)) {
    FLoadedLegacyForm = true;
  } else {
    // The attempt at the older form may have read part of the stream, so the current form has to
    // start again from the remembered position.
    S.SetPosition(start);
    inherited::LoadVardokClassFromStream(S);
  }
  // A stream written from memory already holds the built-in type: keep that one.
  if (!DATATYPE_ROOT_FindDataType(QString::fromUtf16(SystemDataTypeDescriptor))) DESCRIPTION_AddSystemDataTypes();
}

// A data type is looked up by its own descriptor, an investigation type by the first data type it
// lists. With an empty list, or for any other class, the inherited id stands.
qint32 TVClass_MeasurementDescription::GetChildClassLanguageID(TV_Vardok* AClass) const {
  qint32 id = inherited::GetChildClassLanguageID(AClass);
  if (const auto* dt = dynamic_cast<const TVClass_MeasurementDataType*>(AClass)) {
    id = DATATYPE_COMPLEX_Language(dt->Descriptor());
  } else if (const auto* inv = dynamic_cast<const TVClass_MeasurementInvType*>(AClass)) {
    if (inv->DataTypes()->StringCount() > 0) id = DATATYPE_COMPLEX_Language(inv->DataTypes()->GetString(0));
  }
  return id;
}

// Takes the built-in type out for the duration of the store and remembers whether it was there. If
// DESCRIPTION_SaveToFolder has already removed it, the flag stays false and AfterTVStore does not
// add a second one.
void TVClass_MeasurementDescription::BeforeTVStore() {
  inherited::BeforeTVStore();
  FSystemDataTypesTakenOut = DATATYPE_ROOT_FindDataType(QString::fromUtf16(SystemDataTypeDescriptor)) != nullptr;
  if (FSystemDataTypesTakenOut) DESCRIPTION_DeleteSystemDataTypes();
}

void TVClass_MeasurementDescription::AfterTVStore() {
  // Must be paired with BeforeTVStore: the flag is valid for one store and is cleared right after
  // use.
  if (FSystemDataTypesTakenOut) DESCRIPTION_AddSystemDataTypes();
  FSystemDataTypesTakenOut = false;
  inherited::AfterTVStore();
}

// ---- Load and save --------------------------------------------------------------------------

void TVClass_MeasurementDescription::DESCRIPTION_LoadFromFolder(const QString& AFolder,
                                                                const QString& UseFileName) {
  const QString name = UseFileName.isEmpty() ? QString::fromUtf16(FileName) : UseFileName;
  QString path = WithDelimiter(AFolder) + name;
  // The spelling on disk may differ in case from the expected name. If nothing is found, the path
  // as built is still handed to the loader.
  const QString found = FindFileIgnoreCase(path);
  if (!found.isEmpty()) path = found;
  // The legacy reader collects the data types whose texts are Cyrillic while it reads.
  TCyrillicDataTypesScope cyrillic;
  LoadVardokClassFromFile(path, true);
  // Only a file of the older form has its options in a side file.
  if (FLoadedLegacyForm) LoadLegacySideFiles(WithDelimiter(AFolder));
}

// The built-in type is missing from memory only while the file is written. It is put back on
// failure too, before the exception goes on to the caller, so a failed save leaves the description
// complete.
void TVClass_MeasurementDescription::DESCRIPTION_SaveToFolder(const QString& AFolder) {
  DESCRIPTION_DeleteSystemDataTypes();
  try {
    SaveVardokClassToFile(WithDelimiter(AFolder) + QString::fromUtf16(FileName));
  } catch (...) {
    DESCRIPTION_AddSystemDataTypes();
    throw;
  }
  DESCRIPTION_AddSystemDataTypes();
}

void TVClass_MeasurementDescription::DESCRIPTION_DeleteSystemDataTypes() {
  DATATYPE_COMPLEX_DeleteDataType(QString::fromUtf16(SystemDataTypeDescriptor));
}

// Builds the built-in type with one group of the same descriptor and two fields. It does not check
// whether the type exists, so callers have to make sure it is absent.
void TVClass_MeasurementDescription::DESCRIPTION_AddSystemDataTypes() {
  const QString g78 = QString::fromUtf16(SystemDataTypeDescriptor);
  auto* dt = DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
  dt->SetDescriptor(g78);
  dt->DisplayName_LocalizeStrings()->SetupFromResource(5434);
  dt->SetOptions(0x3060);
  auto* group = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
  group->SetDescriptor(g78);
  group->DisplayName_LocalizeStrings()->SetupFromResource(5434);
  group->SetMeasurementGroupOptions(3);
  TVClass_FieldDefs* defs = group->ParamDefs();
  defs->AddField(QStringLiteral("GRZRESULT"), QStringLiteral("M"), 0, 0, 1, 768, QStringLiteral("GRZRESULT"))
      ->SetField_Grp(g78);
  defs->AddField(QStringLiteral("GRZSOIL"), QStringLiteral("C"), 60, 0, 2, 768, QStringLiteral("GRZSOIL"))
      ->SetField_Grp(g78);
  // The descriptor is also entered in the matching investigation types. These must be in memory by
  // then, which is why loading calls this method only after the stream has been read.
  TVClass_MeasurementInvTypes* inv = InvTypes();
  for (qint32 i = 0; i < inv->Count(); ++i)
    if (TVClass_MeasurementInvType* t = inv->InvType(i))
      if (t->GetRegTyp() == mprt_PrbReg) t->DataTypes()->AddString(g78);
}

// ---- Finding data types ---------------------------------------------------------------------

TVClass_MeasurementDataType* TVClass_MeasurementDescription::DATATYPE_ROOT_FindDataType(
    const QString& ADescriptor) const {
  // Searches the top-level collection by its property 1, so a sub-type is not found here. No match
  // gives null, which the cast passes through.
  return dynamic_cast<TVClass_MeasurementDataType*>(
      DataTypes()->CollectionClassItemByValue(1, TVardokVariant(ADescriptor)));
}

TVClass_MeasurementDataType* TVClass_MeasurementDescription::DATATYPE_COMPLEX_FindDataType(
    const QString& ADescriptor) const {
  // Walks each top-level type with its sub-types and returns the first exact match; unlike the
  // field names, descriptors are compared with case.
  const TVClass_MeasurementDataTypes* roots = DataTypes();
  for (qint32 i = 0; i < roots->Count(); ++i)
    if (const TVClass_MeasurementDataType* root = roots->DataType(i))
      for (TVClass_MeasurementDataType* dt : root->COMPLEX_List())
        if (dt->Descriptor() == ADescriptor) return dt;
  return nullptr;
}

TMeasurementDataTypeList TVClass_MeasurementDescription::COMPLEX_AllDataTypes() const {
  // The list holds pointers to the live data types, so it must not be used after types have been
  // removed.
  TMeasurementDataTypeList all;
  const TVClass_MeasurementDataTypes* roots = DataTypes();
  for (qint32 i = 0; i < roots->Count(); ++i)
    if (const TVClass_MeasurementDataType* root = roots->DataType(i)) root->COMPLEX_GetPointer(all);
  return all;
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(QStringList& ADescriptors) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_AllDataTypes()) ADescriptors.append(dt->Descriptor());
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(TVClass_MeasurementDataTypes* ADTList) const {
  // Unlike the overload for descriptors, this one fills the caller's collection through
  // COMPLEX_GetCopy.
  const TVClass_MeasurementDataTypes* roots = DataTypes();
  for (qint32 i = 0; i < roots->Count(); ++i) roots->DataType(i)->COMPLEX_GetCopy(ADTList);
}

// An unknown data type or one without formulas counts as having no active ones, so callers need no
// check of their own.
bool TVClass_MeasurementDescription::DATATYPE_COMPLEX_HasActiveFormulas(const QString& ADataTypeDescriptor) const {
  const TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  return dt && dt->CalcFormulas() && dt->CalcFormulas()->HasActiveFormulas();
}

bool TVClass_MeasurementDescription::DATATYPE_COMPLEX_HasReadOnlyConditions(const QString& ADataTypeDescriptor) const {
  const TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  return dt && dt->Plausibilities() && dt->Plausibilities()->HasReadOnlyConditions();
}

bool TVClass_MeasurementDescription::DATATYPE_COMPLEX_HasValidationConditions(
    const QString& ADataTypeDescriptor) const {
  const TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  return dt && dt->Plausibilities() && dt->Plausibilities()->HasValidationConditions();
}

QString TVClass_MeasurementDescription::COMPLEX_GetFieldProperty(const QString& ADataType,
                                                                  const QString& AFieldName,
                                                                  const QString& APropertyName) const {
  // An unknown data type and an unknown parameter both end in an empty string, which a caller
  // cannot tell from a property that is empty.
  const TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(ADataType);
  const TVClass_FieldDef* f = dt ? dt->MESPARAM_DATTYPE_FindFieldDef(AFieldName) : nullptr;
  return f ? f->GetProperty(APropertyName) : QString();
}

// ---- Record counters ------------------------------------------------------------------------

void TVClass_MeasurementDescription::DESCRIPTION_ROOT_ResetRecordCount() {
  // -1 marks a count that has not been taken, as opposed to 0 for a type without records. Only
  // top-level types are reset, matching DATATYPE_ROOT_WithoutRecordCount.
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->RecordCount = -1;
}

bool TVClass_MeasurementDescription::DATATYPE_ROOT_WithoutRecordCount() const {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i)
    if (DataTypes()->DataType(i)->RecordCount == -1) return true;
  return false;
}

void TVClass_MeasurementDescription::DESCRIPTION_COMPLEX_ResetValueCount() {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->MESPARAM_COMPLEX_ResetValueCount();
}

// ---- Dictionaries ---------------------------------------------------------------------------

void TVClass_MeasurementDescription::DICT_COMPLEX_GetList(QStringList& ADictionaries) const {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->DICT_COMPLEX_GetList(ADictionaries);
}

bool TVClass_MeasurementDescription::DICT_COMPLEX_NeedDictionary(const QString& ADescriptor) const {
  if (ADescriptor.isEmpty()) return false;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_AllDataTypes())
    if (dt->DICT_Need(ADescriptor)) return true;
  return false;
}

// Reports top-level types only, but a type also counts if just one of its sub-types uses the
// dictionary. ANames and ADataTypes grow together, so equal positions belong together as long as
// both were equally long at the start.
void TVClass_MeasurementDescription::DICT_COMPLEX_ListOfDatTypesUseDictionary(
    const QString& ADescriptor, QStringList& ANames, TMeasurementDataTypeList& ADataTypes) const {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) {
    TVClass_MeasurementDataType* dt = DataTypes()->DataType(i);
    QStringList dics;
    dt->DICT_COMPLEX_GetList(dics);
    if (!dics.contains(ADescriptor, Qt::CaseInsensitive)) continue;
    ANames.append(dt->DisplayNameCLDefault());
    ADataTypes.push_back(dt);
  }
}

void TVClass_MeasurementDescription::DICT_ChangeDictionaryItemDescriptor(const QString& AOldDesc,
                                                                         const QString& ANewDesc) {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i)
    DataTypes()->DataType(i)->MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(AOldDesc, ANewDesc);
}

// ---- Investigation types --------------------------------------------------------------------

bool TVClass_MeasurementDescription::INVTYPES_HasDataType(const QString& ADataTypeDesc) const {
  const TVClass_MeasurementInvTypes* inv = InvTypes();
  for (qint32 i = 0; i < inv->Count(); ++i)
    if (inv->InvType(i)->DataTypes()->HasString(ADataTypeDesc, true)) return true;
  return false;
}

void TVClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(const QString& AInvTypeDescriptor,
                                                                   QStringList& ADataTypesList) const {
  if (const TVClass_MeasurementInvType* t = InvTypes()->FindInvType(AInvTypeDescriptor))
    ADataTypesList.append(t->DataTypes()->Strings());
}

void TVClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(
    const TVClass_MESEditInvTypes* AMESEditInvTypes, QStringList& ADataTypesList) const {
  // Offers the data types that all given investigation types have in common: if one lists X and Y
  // and the other only Y, the result is Y. With a null or empty AMESEditInvTypes nothing rules a
  // type out, and every top-level type is added.
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) {
    const QString d = DataTypes()->DataType(i)->Descriptor();
    bool everywhere = true;
    for (qint32 k = 0; AMESEditInvTypes && k < AMESEditInvTypes->Count(); ++k)
      if (!InvTypes()->InvTypeHasDataType(AMESEditInvTypes->Entry(k)->InvTypeDesc(), d)) everywhere = false;
    if (everywhere) ADataTypesList.append(d);
  }
}

void TVClass_MeasurementDescription::INVTYPES_RemoveUselessDataTypes() {
  TVClass_MeasurementInvTypes* inv = InvTypes();
  for (qint32 i = 0; i < inv->Count(); ++i) {
    TVClass_StringList* list = inv->InvType(i)->DataTypes();
    // k moves on only if the entry is kept. After a removal the next entry slides into the same
    // position: in X, gone, Y the second is freed and Y is then checked at 1.
    for (qint32 k = 0; k < list->StringCount();) {
      if (DATATYPE_COMPLEX_FindDataType(list->GetString(k)))
        ++k;
      else
        list->AtFree(k);
    }
  }
}

// ---- SQL clauses ----------------------------------------------------------------------------

namespace {

// An inventory identifier is at most 16 printable characters; control
// characters and backslashes never occur in one and are refused.
bool IsPlausibleINVID(const QString& AINVID) {
  // The limit of 16 is also the length of the INVID column in the record layouts.
  if (AINVID.isEmpty() || AINVID.size() > 16) return false;
  for (QChar c : AINVID)
    if (c.unicode() < 32 || c == QLatin1Char('\\') || c.unicode() == 127) return false;
  return true;
}

}  // namespace

// Joins the ids with OR and adds no brackets, so a caller that combines the clause with AND has to
// bracket it. An empty list gives an empty string.
QString TVClass_MeasurementDescription::SQL_GetClauselINVIDList(const QStringList& AINVIDList) {
  QString clause;
  for (const QString& invid : AINVIDList) {
    // A single refused id ends the whole call, so no clause covering only part of the list is
    // returned.
    if (!IsPlausibleINVID(invid)) throw EVardokError::CreateStrFmt(5109, GetMsgText(5109) + QStringLiteral(": %s"), {invid});
    // A quote inside an id is doubled so that it does not end the SQL literal: A1 and B'2 give
    // INVID = 'A1' OR INVID = 'B''2'.
    QString literal = invid;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    clause += (clause.isEmpty() ? QStringLiteral("INVID = '") : QStringLiteral(" OR INVID = '")) + literal +
              QLatin1Char('\'');
  }
  return clause;
}

QString TVClass_MeasurementDescription::SQL_GetClauselSMPIDList(const QStringList& ASMPIDList) {
  QString clause;
  for (const QString& smpid : ASMPIDList) {
    bool ok = false;
    // The clause is built from the parsed number, not from the text passed in: "007" is written as
    // 7, and text that is no whole number raises the error.
    const qlonglong n = smpid.toLongLong(&ok);
    if (!ok) throw EVardokError::CreateStrFmt(5109, GetMsgText(5109) + QStringLiteral(": %s"), {smpid});
    clause += (clause.isEmpty() ? QStringLiteral("SMPID = ") : QStringLiteral(" OR SMPID = ")) +
              QString::number(n);
  }
  return clause;
}

// ---- Comparison lists -----------------------------------------------------------------------

TV_Vardok* TVClass_MeasurementDescription::COMPLIST_FindGroup(const QString& ADataTypeDescriptor,
                                                              const QString& AGroupName) const {
  // Null is passed along step by step: no data type, no comparison lists at property 9 or no such
  // group all end in a null result.
  const TVClass_MeasurementDataType* dt = DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  const auto* groups = dt ? dt->GetObjectAs<TVClass_CompListGroups>(9) : nullptr;
  return groups ? groups->GROUP_Get(AGroupName) : nullptr;
}

TV_Vardok* TVClass_MeasurementDescription::COMPLIST_FindList(const QString& ADataTypeDescriptor,
                                                             const QString& AGroupName,
                                                             const QString& AListName) const {
  return TVClass_CompListGroups::GROUP_GetList(COMPLIST_FindGroup(ADataTypeDescriptor, AGroupName), AListName);
}

// ---- The global instance --------------------------------------------------------------------

void CreateVardokMeasurementDescription(const QString& ASystemFolder) {
  // The new instance replaces any earlier one before a file is looked for, so without a folder or
  // file an empty description remains. Pointers into the previous instance are invalid from here
  // on.
  VardokMeasurementDescription = TVClass_MeasurementDescription::CreateGlobal();
  if (ASystemFolder.isEmpty()) return;
  const QString file = FindFileIgnoreCase(WithDelimiter(ASystemFolder) +
                                          QString::fromUtf16(TVClass_MeasurementDescription::FileName));
  // Something other than a regular file under this name, such as a directory, is treated like a
  // missing file and raises no error.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  TVClass_MeasurementDescription* d = VardokMeasurementDescription.get();
  d->DESCRIPTION_LoadFromFolder(ASystemFolder);
  // These repairs follow the load and are not called by DESCRIPTION_LoadFromFolder itself, so code
  // that loads a description directly has to run them if it needs them.
  d->DataTypes()->FIXInvalidFieldDefGroup();
  d->COMPLEX_PARAMID_RepairAll();
  d->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
}

// Destroys the description together with the data types it owns; pointers obtained through it must
// not be used afterwards.
void FreeVardokMeasurementDescription() { VardokMeasurementDescription.reset(); }

void TVClass_MeasurementDescription::CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(QStringList& AFileNames) const {
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) DataTypes()->DataType(i)->CALCFORMULAS_COMPLEX_GetListInstall(AFileNames);
}
