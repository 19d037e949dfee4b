// Parameter trees, data-type lists, parameter references and joins of the
// measurement description. They change no stored property; the joins fill the
// run-time join members of the data types.
#include <algorithm>
#include <map>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_structure.h"

// Fills trees and lists with the parameters of measurement data types, resolves textual parameter
// references, and lays out the fields of nested data types for joins. The tree methods pick the
// data types to show, and each type then builds its own nodes. Reference lookups go from a
// three-character descriptor to the data type and then to the field. Joins share state in each
// type's ComplexDataTypeJoin: the selection is reset, the wanted types are marked together with
// their ancestors, and the marked types are then walked from each root to assign field positions.
TComplexDataTypeJoin::TComplexDataTypeJoin() = default;
TComplexDataTypeJoin::~TComplexDataTypeJoin() = default;

namespace {

// The enumerators are bit positions, so a value of 3 gives the mask 8. Combine several by OR-ing
// the results of Opt; the datatlopt_ values, in contrast, are used directly as masks.
constexpr TLTO_BuildFieldListOptions Opt(TLTO_BuildFieldListOption AOption) { return 1u << AOption; }

// The callers in this file test the result for null before using it. The cast relies on
// GetParentClass returning an object of the class it was asked for.
TVClass_MeasurementDataType* OwningDataType(const TV_Vardok* AObject) {
  return static_cast<TVClass_MeasurementDataType*>(AObject->GetParentClass(TVClass_MeasurementDataType::StaticClass()));
}

// Every group's data types of a data type, in order.
template <class F>
void ForEachSubType(const TVClass_MeasurementDataType* AType, F AVisit) {
  // Visits one level only; a caller that wants the whole subtree has to recurse, as JoinStep does.
  // A missing group list, or a group without data types, is passed over.
  const TVClass_MeasurementDataTypeGroups* groups = AType->MeasurementDataTypeGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g)
    if (const TVClass_MeasurementDataTypeGroup* group = groups->Group(g))
      for (qint32 i = 0; group->MeasurementDataTypes() && i < group->MeasurementDataTypes()->Count(); ++i)
        if (auto* sub = dynamic_cast<TVClass_MeasurementDataType*>(group->MeasurementDataTypes()->CollectionItemClass(i)))
          AVisit(sub);
}

// Reads the descriptor back out of a list text such as "Name (x) [ABC]", giving "ABC". It depends
// on the descriptor standing in the last pair of square brackets, so a change to the format of
// DisplayNameUIWithDescriptor affects this too.
QString BracketedDescriptor(const QString& AEntry) {
  QString descriptor;
  StrFindLastEnclosed(AEntry, u'[', u']', descriptor);
  return descriptor;
}

}  // namespace

// ---- Parameter trees -----------------------------------------------------------------------

bool TVClass_MeasurementDescription::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID,
                                                        TVClass_VardokTree* Tree, QString& InfoHint) {
  // Returns true on every path, also when nothing was added to the tree. The hint is emptied first
  // so that no text from an earlier call remains.
  InfoHint.clear();
  if (!PropVardok) return true;
  if (dynamic_cast<TVClass_CalcFormula*>(PropVardok)) {
    // A formula starts from the root of its data type, while a plausibility check below starts
    // from the data type that owns it directly. For a nested type the two can therefore offer
    // different parameters.
    if (TVClass_MeasurementDataType* owner = OwningDataType(PropVardok))
      BuildFormulaParameters(owner->INFO_GetRootDataType(), Tree, nullptr);
  } else if (dynamic_cast<TVClass_Plausibility*>(PropVardok)) {
    if (TVClass_MeasurementDataType* owner = OwningDataType(PropVardok)) BuildFormulaParameters(owner, Tree, nullptr);
  } else if (auto* type = dynamic_cast<TVClass_MeasurementDataType*>(PropVardok)) {
    type->BuildParameters(Tree, nullptr, QString(),
                          type->MESPARAM_DATTYPE_HasProperty(QStringLiteral("CAS")) ? Opt(lbtvo_AddCASNumber) : 0);
  } else if (auto* description = dynamic_cast<TVClass_MeasurementDescription*>(PropVardok)) {
    // The recursion goes one level deep, because each item passed on is a data type and so ends in
    // the branch above.
    for (qint32 i = 0; i < description->DataTypes()->Count(); ++i)
      if (auto* root = dynamic_cast<TVClass_MeasurementDataType*>(description->DataTypes()->CollectionItemClass(i))) {
        // The call clears the hint it is given, so each type gets its own and the caller's stays
        // untouched.
        QString hint;
        BuildParameterTree(root, PropID, Tree, hint);
      }
  }
  return true;
}

// Offers the parameters of the data types that share an investigation type with ADataType. If X
// lists A and B, and Y lists A and C, a formula in A gets A, B and C. Table parameters follow only
// when the FormulaTableParameters link is set; without it the tree holds measurement parameters
// alone.
void TVClass_MeasurementDescription::BuildFormulaParameters(const TVClass_MeasurementDataType* ADataType,
                                                            TVClass_VardokTree* Tree,
                                                            TVClass_VardokTreeNode* ParentNode) const {
  if (!ADataType) return;
  QStringList invTypes, dataTypes;
  InvTypes()->INVTYPES_GetDescListForDatTyp(ADataType->Descriptor(), invTypes);
  InvTypes()->INVTYPES_GetDatTypesForInvTypes(invTypes, dataTypes);
  // The key is the descriptor of the type that was found, not the text that was looked up, so
  // different entries leading to the same type give one branch.
  std::map<QString, TVClass_MeasurementDataType*> roots;  // sorted by descriptor, no duplicates
  for (const QString& d : dataTypes)
    if (TVClass_MeasurementDataType* root = DATATYPE_ROOT_FindDataType(d)) roots.emplace(root->Descriptor(), root);
  for (const auto& [descriptor, root] : roots) root->BuildParameters(Tree, nullptr, QString(), Opt(lbtvo_AppendDatTypeDesc));
  if (MeasurementObjectTypeLinks.FormulaTableParameters)
    MeasurementObjectTypeLinks.FormulaTableParameters(*this, invTypes, Tree, ParentNode);
}

// An empty AInvTypeDesc takes every investigation type; otherwise the descriptor is compared
// without regard to ASCII case. The investigation type's node is added before its data types are
// looked up, so it appears even when none of them can be resolved.
void TVClass_MeasurementDescription::GUI_COMPLEX_BuildParameters(TVClass_VardokTree* ATree,
                                                                 TVClass_VardokTreeNode* AParentNode,
                                                                 const QString& AInvTypeDesc, const QString& APrefix,
                                                                 TLTO_BuildFieldListOptions ABuildFieldListOptions) const {
  for (qint32 i = 0; i < InvTypes()->Count(); ++i) {
    const TVClass_MeasurementInvType* inv = InvTypes()->InvType(i);
    if (!inv || (!AInvTypeDesc.isEmpty() && !StrSameTextAscii(inv->Descriptor(), AInvTypeDesc))) continue;
    TVClass_VardokTreeNode* node =
        ATree->AddNameDescriptorNode(AParentNode, inv->DisplayNameCLDefault(), inv->Descriptor(), 98,
                                     const_cast<TVClass_MeasurementDescription*>(this));
    std::vector<TVClass_MeasurementDataType*> types;
    QStringList names;
    for (const QString& d : inv->DataTypes()->Strings()) {
      TVClass_MeasurementDataType* root = DATATYPE_ROOT_FindDataType(d);
      // Duplicates are recognised by display name, not by descriptor: of two types shown under the
      // same name, the one listed first is kept. Entries without a matching data type are dropped.
      if (!root || names.contains(root->DisplayNameCLDefault())) continue;
      names.append(root->DisplayNameCLDefault());
      types.push_back(root);
    }
    // Names that differ only in case compare as equal here, and the stable sort keeps them in the
    // order of the investigation type's list.
    std::stable_sort(types.begin(), types.end(), [](const auto* a, const auto* b) {
      return a->DisplayNameCLDefault().compare(b->DisplayNameCLDefault(), Qt::CaseInsensitive) < 0;
    });
    for (const TVClass_MeasurementDataType* t : types) t->BuildParameters(ATree, node, APrefix, ABuildFieldListOptions);
  }
}

void TVClass_MeasurementDescription::GUI_BuildSelectorParameters(TVClass_VardokTree* ATree,
                                                                 TVClass_VardokTreeNode* AParentNode,
                                                                 const QString& ASelectionObject) const {
  QStringList descriptors;
  if (!ASelectionObject.isEmpty()) {
    descriptors.append(ASelectionObject);
  } else {
    TVardokStringList entries;
    // The list holding one empty string asks for all investigation types; an empty list would
    // yield nothing. The image prefix does no harm, since only the bracketed descriptor is read
    // from each entry.
    GUI_BuildDataTypesList(QStringList{QString()}, entries, datatlopt_ComplexDataTypes | datatlopt_AddImage);
    for (const QString& e : entries.Lines()) descriptors.append(BracketedDescriptor(e));
  }
  for (const QString& d : descriptors)
    if (const TVClass_MeasurementDataType* type = DATATYPE_COMPLEX_FindDataType(d))
      type->BuildParameters(ATree, AParentNode, QString(), Opt(lbtvo_AddMesswerteHeader));
}

// ---- Data-type lists -----------------------------------------------------------------------

void TVClass_MeasurementDescription::GUI_BuildDataTypesList(const QStringList& AInvTypesList, TVardokStringList& AList,
                                                            quint8 ADataTypeListOptions) const {
  // Entries are collected apart from AList so that sorting and the duplicate check cover just this
  // call. AList is not cleared, and the new entries are added after whatever it already holds.
  std::vector<std::pair<QString, TVClass_MeasurementDataType*>> entries;
  auto add = [&](const TVClass_MeasurementInvType* AInv) {
    for (const QString& d : AInv->DataTypes()->Strings()) {
      TVClass_MeasurementDataType* type = (ADataTypeListOptions & datatlopt_ComplexDataTypes)
                                              ? DATATYPE_COMPLEX_FindDataType(d)
                                              : DATATYPE_ROOT_FindDataType(d);
      if (!type || type->Option_Hidden() || type->Option_VardokClass()) continue;
      const QString text = type->DisplayNameUIWithDescriptor();
      // The visible text decides what is a duplicate, so a data type reached through several
      // investigation types is listed once.
      const bool known = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == text; });
      if (!known) entries.emplace_back(text, type);
    }
  };
  for (const QString& inv : AInvTypesList) {
    if (!inv.isEmpty()) {
      if (const TVClass_MeasurementInvType* t = InvTypes()->FindInvType(inv)) add(t);
      continue;
    }
    // An empty descriptor stands for all investigation types. It may be mixed with named ones, as
    // repeated data types are filtered out by add.
    for (qint32 i = 0; i < InvTypes()->Count(); ++i)
      if (const TVClass_MeasurementInvType* t = InvTypes()->InvType(i)) add(t);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The image prefix is put on after sorting and the duplicate check, so neither depends on it.
  for (const auto& [text, type] : entries)
    AList.Add((ADataTypeListOptions & datatlopt_AddImage) ? QStringLiteral("111\t") + text : text, type);
}

void TVClass_MeasurementDescription::GUI_BuildDataTypesList(const QString& AInvTypeDescriptor, TVardokStringList& AList,
                                                            quint8 ADataTypeListOptions) const {
  GUI_BuildDataTypesList(QStringList{AInvTypeDescriptor}, AList, ADataTypeListOptions);
}

// Programmes follow the fixed entries in record order. Code that reads the list must compare the
// object value with 1, 2 and 3 before using it as a pointer. An unknown descriptor leaves just the
// fixed entries.
void TVClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesPrograms(const QString& ADescriptor, bool AAddLabor,
                                                                     TVardokStringList& AList) const {
  AList.BeginUpdate();
  // The fixed entries carry their kind as object value (1, 2, 3), not an object.
  AList.Add(GetMsgText(6568), reinterpret_cast<TV_Vardok*>(quintptr(1)));
  AList.Add(GetMsgText(7775), reinterpret_cast<TV_Vardok*>(quintptr(2)));
  if (AAddLabor) AList.Add(GetMsgText(6036), reinterpret_cast<TV_Vardok*>(quintptr(3)));
  if (const TVClass_MeasurementDataType* type = DATATYPE_COMPLEX_FindDataType(ADescriptor))
    for (qint32 i = 0; type->MesPrograms() && i < type->MesPrograms()->Count(); ++i)
      if (auto* program = dynamic_cast<TVClass_MesProgram*>(type->MesPrograms()->CollectionItemClass(i)))
        AList.Add(program->Name(), program);
  AList.EndUpdate();
}

void TVClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesProgramFields(const QString& ADescriptor,
                                                                          const QString& AMesProgram,
                                                                          QStringList& AFields) const {
  const TVClass_MeasurementDataType* type = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  const TVClass_MesProgram* program = type ? type->MESPROGRAM_Get(AMesProgram) : nullptr;
  // With an unknown data type or programme, AFields keeps the content it came with, so an empty
  // result has to be prepared by the caller.
  if (program) program->GetFields(AFields);
}

// Resets the range kept by the description as well as the one kept by the data type. With a null
// data type only the description's range is reset.
void TVClass_MeasurementDescription::GUI_FullTimeRulerReset(TVClass_MeasurementDataType* ADataType) {
  if (ADataType) {
    ADataType->LastUserRulerMinDate = -1.0;
    ADataType->LastUserRulerMaxDate = -1.0;
  }
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
}

// ---- Parameter references ------------------------------------------------------------------

TVClass_FieldDef* TVClass_MeasurementDescription::COMPLEX_FindGraphicParam(const QString& AGraphicParam) const {
  // Three characters of descriptor, one separator and at least one character of field name make
  // five. "ABC:PH" is split into "ABC" and "PH"; the character at the separator's place is not
  // examined.
  if (AGraphicParam.size() < 5) return nullptr;
  const TVClass_MeasurementDataType* type = DATATYPE_COMPLEX_FindDataType(AGraphicParam.left(3));
  return type ? type->MESPARAM_DATTYPE_FindFieldDef(AGraphicParam.mid(4)) : nullptr;
}

QString TVClass_MeasurementDescription::COMPLEX_GetUIGraphicParamName(const QString& AGraphicParam) const {
  const TVClass_FieldDef* field = COMPLEX_FindGraphicParam(AGraphicParam);
  // A reference that cannot be resolved is shown as it stands. Otherwise "ABC:PH" with the long
  // name "pH value" becomes "pH value   [ABC:PH]".
  if (!field) return AGraphicParam;
  return AGraphicParam.isEmpty() ? field->Field_Long() : field->Field_Long() + QStringLiteral("   [") + AGraphicParam + u']';
}

// Parses a prefixed parameter text and returns its data type, with the normalised reference in
// AFieldName. Both "-}  ABC:PH" and "-}  ABC$PH" give "ABC:PH" if the type ABC has the field PH.
// On failure the result is null and AFieldName is empty.
TVClass_MeasurementDataType* TVClass_MeasurementDescription::COMPLEX_HasSndMesParam(const QString& ASndParamName,
                                                                                   QString& AFieldName) const {
  AFieldName.clear();
  QString rest;
  bool found = false;
  for (const char16_t* prefix : {u"-}  ", u"-;  ", u"-:  "}) {
    const qsizetype at = ASndParamName.indexOf(QStringView(prefix));
    // The marker counts only at the very start of the text. Each marker is four characters long
    // including its two blanks, which is why mid(4) fits all three.
    if (at == 0) {
      rest = ASndParamName.mid(4);
      found = true;
      break;
    }
  }
  if (!found) return nullptr;
  TVClass_MeasurementDataType* type = DATATYPE_COMPLEX_FindDataType(rest.left(3));
  if (!type) return nullptr;
  const qsizetype colon = rest.indexOf(u':');
  const qsizetype dollar = rest.indexOf(u'$');
  const QString a = colon < 0 ? QString() : rest.mid(colon + 1).trimmed();
  const QString b = dollar < 0 ? QString() : rest.mid(dollar + 1).trimmed();
  if (a.isEmpty() && b.isEmpty()) return nullptr;
  // The field definitions live in this local list and are gone when the method returns. For that
  // reason the field's name is handed out instead of a pointer to it.
  auto fields = TVClass_FieldDefs::CreateLocal();
  type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields.get(), dtfltp_UserParameters);
  const TVClass_FieldDef* field = nullptr;
  // Text after a colon takes precedence and may be a field name or a long name. Text after a
  // dollar sign is used only when nothing follows a colon, and is matched as a field name alone.
  if (!a.isEmpty()) {
    field = fields->FindFieldDef(a);
    if (!field) field = fields->FindFieldLongDynUnits(a);
  } else {
    field = fields->FindFieldDef(b);
  }
  if (!field) return nullptr;
  AFieldName = rest.left(3) + u':' + field->Field_Name();
  return type;
}

// ---- Joins ---------------------------------------------------------------------------------

void TVClass_MeasurementDescription::COMPLEX_ResetSelection() {
  for (TVClass_MeasurementDataType* t : COMPLEX_AllDataTypes()) t->ComplexDataTypeJoin.Selected = false;
}

// Marks each named type and all its ancestors, because JoinStep does not descend past an unmarked
// type. Marks are added to those already set, so call COMPLEX_ResetSelection first for a fresh
// selection. Unknown descriptors are skipped.
void TVClass_MeasurementDescription::COMPLEX_SelectPaths(const QStringList& ADatTypeList) {
  for (const QString& d : ADatTypeList)
    for (TVClass_MeasurementDataType* t = DATATYPE_COMPLEX_FindDataType(d); t; t = t->INFO_GetParentDataType())
      t->ComplexDataTypeJoin.Selected = true;
}

void TVClass_MeasurementDescription::COMPLEX_GetSelected(QStringList& ADatTypeList) const {
  for (const TVClass_MeasurementDataType* t : COMPLEX_AllDataTypes())
    if (t->ComplexDataTypeJoin.Selected && !ADatTypeList.contains(t->Descriptor(), Qt::CaseInsensitive))
      ADatTypeList.append(t->Descriptor());
}

// The list is both input and output: its entries stay, and missing ancestors are appended. With
// SUB below TOP, a list of SUB becomes SUB, TOP. The marks remain set afterwards, replacing any
// earlier selection.
void TVClass_MeasurementDescription::COMPLEX_CreateComplexList(QStringList& ADatTypeList) {
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(ADatTypeList);
  COMPLEX_GetSelected(ADatTypeList);
}

namespace {

// Appends the type's fields to the root's structure and then handles its selected sub-types depth
// first. ACounter is the next free position, shared by the whole walk. A root with 10 fields takes
// 0 to 9; a first sub-type with 5 takes 10 to 14, and the next type starts at 15.
void JoinStep(TVClass_MeasurementDataType* ARoot, TVClass_MeasurementDataType* AType, qint32& ACounter) {
  auto fields = TVClass_FieldDefs::CreateLocal();
  AType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields.get(), dtfltp_CompleteTable);
  ARoot->ComplexDataTypeJoin.ComplexStructure->FieldDefs()->AppendFields(fields.get(), {}, AType->Descriptor() + u':');
  TComplexDataTypeJoin& join = AType->ComplexDataTypeJoin;
  join.DataTypeStart = ACounter;
  // The end is inclusive. A type without fields ends one before its start, and the counter then
  // stays where it was.
  join.DataTypeEnd = ACounter + fields->Count() - 1;
  const qint32 smpid = AType->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("SMPID"));
  // The index found counts within the type, so the start is added: index 2 in a type starting at
  // 10 gives 12. A type without the field gets -1.
  join.DataTypeSMPID = smpid >= 0 ? ACounter + smpid : -1;
  join.DataTypeParentSMPID = -1;
  for (qint32 i = 0; i < fields->Count(); ++i)
    if (fields->FieldDef(i)->IsField(QStringLiteral("PARSMPID"))) {
      join.DataTypeParentSMPID = i;
      break;
    }
  ACounter = join.DataTypeEnd + 1;
  ForEachSubType(AType, [&](TVClass_MeasurementDataType* sub) {
    if (!sub->ComplexDataTypeJoin.Selected) return;
    // Set on the root, not on the direct parent, so it tells whether anything at all is joined
    // below the root, at whatever depth.
    ARoot->ComplexDataTypeJoin.HasSelectedSubs = true;
    JoinStep(ARoot, sub, ACounter);
  });
}

}  // namespace

// Positions are assigned only to selected types; the others keep the values of an earlier join, so
// check Selected before reading them. Descriptors of the selected roots are appended to
// ARootDatTypeList, which is not cleared here.
void TVClass_MeasurementDescription::COMPLEX_PrepareJoin(const QStringList& ADatTypeList, QStringList& ARootDatTypeList) {
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(ADatTypeList);
  for (qint32 i = 0; i < DataTypes()->Count(); ++i) {
    auto* root = dynamic_cast<TVClass_MeasurementDataType*>(DataTypes()->CollectionItemClass(i));
    if (!root || !root->ComplexDataTypeJoin.Selected) continue;
    ARootDatTypeList.append(root->Descriptor());
    TComplexDataTypeJoin& join = root->ComplexDataTypeJoin;
    join.HasSelectedSubs = false;
    if (!join.ComplexStructure) join.ComplexStructure = TVClass_TableStructure::CreateRuntime();
    // The structure is kept between calls, so its fields must be removed first; otherwise the new
    // ones would be added behind the old and no longer match positions counted from 0.
    join.ComplexStructure->FieldDefs()->FreeAll();
    qint32 counter = 0;
    JoinStep(root, root, counter);
  }
}
