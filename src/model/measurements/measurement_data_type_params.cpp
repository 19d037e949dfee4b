// Field-name lists, parameter selections over groups and sub-types, and the
// parameter tree of a measurement data type.

#include <algorithm>
#include <utility>
#include <vector>

#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace {

// AOption is a bit number, not a mask: an option with the value 3 is tested against 1 << 3, which
// is 8. Code that builds an option set has to shift in the same way, as BuildParameterTree does.
bool HasOption(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption AOption) {
  return (AOptions & (1u << AOption)) != 0;
}

constexpr const char16_t* kSampleHeaderFields[] = {u"SMPNAME", u"SMPDATE", u"SMPTIME"};

}  // namespace

// Lists the fields for a selection: the sample header fields first if asked for, then the
// parameters group by group. AObjects may be null; otherwise each header name is matched by its
// field at the same position, so both lists are cleared together.
void TVClass_MeasurementDataType::FIELDDEFS_GetFieldNames(QStringList& AList, QList<TVClass_FieldDef*>* AObjects,
                                                          TLTO_BuildFieldListOptions AOptions) const {
  AList.clear();
  if (AObjects) AObjects->clear();
  // The header fields come from the DATTABS system structure, not from this data type. If that
  // structure or one of its fields is absent, the entry is left out without an error.
  if (HasOption(AOptions, lbtvo_AddMesswerteHeader))
    if (const TVClass_TableStructure* dattabs = SystemStructures()->GetSystemStructure(QStringLiteral("DATTABS")))
      for (const char16_t* name : kSampleHeaderFields) {
        TVClass_FieldDef* f = dattabs->FieldDefs()->FindFieldDef(QString::fromUtf16(name));
        if (!f) continue;
        // If both options are set, the plain field name wins over the long text. With neither, the
        // two are joined: a long text of Date for SMPDATE gives "Date [SMPDATE]".
        if (HasOption(AOptions, lbtvo_FieldNames))
          AList.append(f->Field_Name());
        else if (HasOption(AOptions, lbtvo_FieldLongOnly))
          AList.append(f->Field_LocalizedLong());
        else
          AList.append(f->Field_LocalizedLong() + QStringLiteral(" [") + f->Field_Name() + QLatin1Char(']'));
        if (AObjects) AObjects->append(f);
      }
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g)
    if (const TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs()) defs->GetFieldNamesExt(AList, AObjects, AOptions);
}

// Adds copies of the named parameters; the originals stay in their groups. The copies follow the
// order of the groups, not that of AFieldList, and names must match in case here, unlike in the
// field lookups. The result is the number of copies made.
qint32 TVClass_MeasurementDataType::MESPARAM_DATATYPE_FieldDefsByFieldList(TVClass_FieldDefs* AFieldDefs,
                                                                          const QStringList& AFieldList) const {
  if (!AFieldDefs) return 0;
  qint32 moved = 0;
  MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
    if (!AFieldList.contains(f->Field_Name())) return;
    AFieldDefs->AddClassCopyToCollection(f);
    ++moved;
  });
  return moved;
}

// The first group that reports an offset field decides; later groups are not asked. An empty
// string means there is none.
QString TVClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldName() const {
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g)
    if (const TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs())
      if (const QString name = defs->GetOffsetFieldName(); !name.isEmpty()) return name;
  return QString();
}

// The empty name is caught here, so the index search runs only for a real field name; -1 stands
// for no offset field.
qint32 TVClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldIndex() const {
  const QString name = MESPARAM_DATTYPE_GetOffsetFieldName();
  return name.isEmpty() ? -1 : FIELDDEFS_DATTYPE_FindFieldIndex(name);
}

// AIndex is set in every case, to -1 if there is no offset field. A valid index is a record
// column, counted with the sample columns in front.
TVClass_FieldDef* TVClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetField(qint32& AIndex) const {
  AIndex = MESPARAM_DATTYPE_GetOffsetFieldIndex();
  return AIndex < 0 ? nullptr : MESPARAM_DATTYPE_FindFieldDefByIndex(AIndex);
}

// Keeps only the names that are parameters of this data type and are assigned to the laboratory;
// unknown names are dropped as well.
void TVClass_MeasurementDataType::MESPARAM_DATATYPE_ReduceListByLabor(QStringList& AFieldList,
                                                                      const QString& ALaboratory) const {
  // Runs from the end so that a removal does not shift entries still to be checked. An empty list
  // starts at -1 and skips the loop.
  for (qsizetype i = AFieldList.size() - 1; i >= 0; --i) {
    const TVClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldList.at(i));
    if (!f || !f->IsAssigned2Lab(ALaboratory)) AFieldList.removeAt(i);
  }
}

void TVClass_MeasurementDataType::MESPARAM_DATTYPE_GetByProperty(QStringList& AList, const QString& AProperty) const {
  AList.clear();
  MeasurementParameterGroups()->MESPARAM_GetByProperty(AList, AProperty);
}

void TVClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldDefs(const TVClass_FieldDefs* AFieldDefs) {
  MeasurementParameterGroups()->MESPARAM_ReduceOnFieldDefs(AFieldDefs);
}

void TVClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnProperty(const QString& AProperty) {
  MeasurementParameterGroups()->MESPARAM_ReduceOnProperty(AProperty);
}

// The result of each single call is not looked at: a field whose group does not exist here is left
// out, and the rest are still added.
void TVClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDefs(const TVClass_FieldDefs* AFieldDefs) {
  if (!AFieldDefs) return;
  for (qint32 i = 0; i < AFieldDefs->Count(); ++i) MESPARAM_DATTYPE_AddFieldDef(AFieldDefs->FieldDef(i));
}

void TVClass_MeasurementDataType::MESPROGRAMS_ClearEmptyPrograms() {
  MeasurementParameterGroups()->GROUPS_RemoveEmptyGroups();
}

// The fields have to go before the groups, since only then can a group that lost its last field be
// recognised as empty. Groups that were empty beforehand disappear too.
void TVClass_MeasurementDataType::MESPARAM_RemoveUnselected() {
  TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  for (qint32 g = 0; g < groups->Count(); ++g)
    if (TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs()) defs->MES_RemoveUnselected();
  groups->GROUPS_RemoveEmptyGroups();
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_RemoveUnselected() {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MESPARAM_RemoveUnselected();
}

// Returns the field for an imported column and creates what is missing. The group is settled
// first, so it exists afterwards even if the field turns out to be in another group.
TVClass_FieldDef* TVClass_MeasurementDataType::ImportFromXLSGetFieldDefAndGroup(const QString& AGroupName,
                                                                                const QString& AFieldName) {
  TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  TVClass_MeasurementParameterGroup* group = groups->GROUPS_FindGroup(AGroupName);
  if (!group) {
    group = groups->AddClassToCollection<TVClass_MeasurementParameterGroup>();
    group->SetDescriptor(AGroupName);
    group->SetDisplayName(AGroupName);
    group->AfterInitProperties();
  }
  // Searches all groups, not just the one named, so a parameter name is not added a second time
  // under a different group.
  if (TVClass_FieldDef* existing = MESPARAM_DATTYPE_FindFieldDef(AFieldName)) return existing;
  TVClass_FieldDefs* defs = group->ParamDefs();
  // The new field is numbered after the group's existing ones.
  const quint16 count = static_cast<quint16>(defs->Count() + 1);
  // The number was taken before this append: a group with 3 fields gives the new one 4, whereas
  // counting afterwards would give 5.
  TVClass_FieldDef* f = defs->AddClassToCollection<TVClass_FieldDef>();
  f->SetField_Name(AFieldName);
  f->SetField_Grp(group->Descriptor());
  f->SetField_Cnt(count);
  return f;
}

// Looks at the parameters of the system data type, not at those of this object. Without a system
// data type the answer is false.
bool TVClass_MeasurementDataType::MESPARAM_DATTYPE_HasProperty(const QString& AProperty) const {
  const TVClass_MeasurementDataType* system = SystemDataType();
  if (!system) return false;
  bool found = false;
  system->MeasurementParameterGroups()->ForEachParameter(
      [&](const TVClass_FieldDef* f) { found = found || f->HasProperty(AProperty); });
  return found;
}

// Collects the fields to be shown in the grid. The ids are positions in the field list of
// AStructure, so skipped fields leave gaps: for INVID, SMPID, SMPNAME and a parameter, with the
// name option off, only 3 is added. AGridIDs is not cleared.
void TVClass_MeasurementDataType::EDIT_PrepareSubDataTypeFields(const TVClass_TableStructure* AStructure,
                                                                QList<qint32>& AGridIDs) const {
  if (!AStructure || !AStructure->FieldDefs()) return;
  const TVClass_FieldDefs* defs = AStructure->FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i) {
    // The literals below are in capitals, so the name is raised to match them whatever its
    // spelling in the structure.
    const QString name = defs->FieldDef(i)->Field_Name().toUpper();
    // The key and link columns are left out whatever the options say.
    if (name == u"INVID" || name == u"INVTYPE" || name == u"SMPID" || name == u"PARSMPID" || name == u"VARDOKGUID")
      continue;
    // The sample name needs its option and is still left out for geotechnical data types.
    if (name == u"SMPNAME" && !(Option_WithName() && !INFO_IsGeotechnical())) continue;
    if (name == u"SMPDATE" && !Option_WithDateTime()) continue;
    if (name == u"SMPTIME" && !(Option_WithDateTime() && Option_WithTime())) continue;
    AGridIDs.append(i);
  }
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_SetStateIndexes(qint32 AValue) {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MeasurementParameterGroups()->MESPARAM_SetStateIndexes(AValue);
}

qint32 TVClass_MeasurementDataType::MESPARAM_COMPLEX_CountStateIndexes(qint32 AValue) const {
  qint32 n = 0;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    n += dt->MeasurementParameterGroups()->MESPARAM_CountStateIndexes(AValue);
  return n;
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_GetDataTypeFieldDefs(TVClass_FieldDefs* AFieldDefs) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MeasurementParameterGroups()->MESPARAM_GetParameters(AFieldDefs);
}

// Returns the display name of the first data type in the list that has no parameters; an empty
// string means none was found.
QString TVClass_MeasurementDataType::MESPARAM_COMPLEX_WithoutParameters() const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    if (dt->MeasurementParameterGroups()->Count_Parameters() == 0) return dt->DisplayNameCLDefault();
  return QString();
}

void TVClass_MeasurementDataType::CALCFORMULAS_COMPLEX_GetListInstall(QStringList& AFileNames) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    if (dt->CalcFormulas()) dt->CalcFormulas()->GetRequiredFileNamesInstall(AFileNames);
}

void TVClass_MeasurementDataType::MESPARAM_COMPLEX_GetFieldsWithReservedName(TVClass_FieldDefs* AFieldDefs) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    const TVClass_MeasurementParameterGroups* groups = dt->MeasurementParameterGroups();
    for (qint32 g = 0; g < groups->Count(); ++g)
      if (const TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs()) defs->GetFieldsWithReservedName(AFieldDefs);
  }
}

// Adds a node for this data type and below it first its parameter groups, then its sub-types, each
// of which repeats the same steps under this node.
void TVClass_MeasurementDataType::BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent,
                                                  const QString& APrefix, TLTO_BuildFieldListOptions AOptions) const {
  if (!ATree) return;
  // The tree node takes a non-const pointer although this method is const; the cast changes
  // nothing in the object itself.
  TVClass_VardokTreeNode* node = ATree->AddNameDescriptorNode(AParent, DisplayNameCLDefault(), Descriptor(), 111,
                                                              const_cast<TVClass_MeasurementDataType*>(this));
  const TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  // Only this vector of pointers is sorted. The stored order of the groups must stay as it is,
  // because the column numbers of the parameters are counted along it.
  std::vector<const TVClass_MeasurementParameterGroup*> sorted;
  for (qint32 g = 0; g < groups->Count(); ++g) sorted.push_back(groups->Group(g));
  // Stable, so descriptors that differ only in case keep their stored order: b, A, B becomes A, b,
  // B.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
    return QString::compare(a->Descriptor(), b->Descriptor(), Qt::CaseInsensitive) < 0;
  });
  for (const TVClass_MeasurementParameterGroup* group : sorted)
    group->BuildParameters(ATree, node, Descriptor(), APrefix, AOptions);
  const TVClass_MeasurementDataTypeGroups* subGroups = MeasurementDataTypeGroups();
  // Sub-types are not sorted; they appear in stored order, group by group, with this data type's
  // node as parent.
  for (qint32 g = 0; g < subGroups->Count(); ++g)
    if (const TVClass_MeasurementDataTypes* types = subGroups->Group(g)->MeasurementDataTypes())
      for (qint32 t = 0; t < types->Count(); ++t) types->DataType(t)->BuildParameters(ATree, node, APrefix, AOptions);
}

bool TVClass_MeasurementDataType::ParameterTreeWithCAS() { return MESPARAM_DATTYPE_HasProperty(QStringLiteral("CAS")); }

// Builds the whole tree with this data type at the top, hence the null parent. CAS numbers are
// requested only if a parameter of the system data type has the CAS property. The result is always
// true.
bool TVClass_MeasurementDataType::BuildParameterTree(TV_Vardok* /*APropVardok*/, qint32 /*APropID*/,
                                                     TVClass_VardokTree* ATree, QString& AInfoHint) {
  AInfoHint.clear();
  const TLTO_BuildFieldListOptions options = ParameterTreeWithCAS() ? (1u << lbtvo_AddCASNumber) : 0u;
  BuildParameters(ATree, nullptr, QString(), options);
  return true;
}

// Falls back to 1 when the data type belongs to no description.
qint32 TVClass_MeasurementDataType::INFO_Language() const {
  const TVClass_MeasurementDescription* d = Description();
  return d ? d->DATATYPE_COMPLEX_ResourceLanguage(Descriptor()) : 1;
}
