/*
 * Answers questions about the units and unit systems of object types, and applies unit changes
 * across their table structures. The functions keep no state: they walk from the definitions to
 * the core structures, on to the fields and the parameter views these hold. Questions about one
 * object type look at that type's structures, while conversions and changes to a unit system run
 * over all core structures of the definitions. Such changes act on the field definitions in place
 * and nothing here saves them, so that is left to the caller. The functions that fill a collection
 * or a tree work on copies of the structures instead.
 */
#include "model/objecttypes/object_type_units.h"

#include <functional>

#include "core/messages.h"
#include "model/dictionaries/tree_node_data.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Gives null for a null object and for one of another class; the callers skip such entries.
TVClass_TableStructure* AsStructure(TV_Vardok* AObject) { return dynamic_cast<TVClass_TableStructure*>(AObject); }

// Every core structure of the definitions.
void ForEachCoreStructure(const TVClass_ObjectTypeDefinitions& ADefs,
                          const std::function<void(TVClass_TableStructure&)>& AProc) {
  // The definitions are const, yet the structures are handed over as modifiable, so a procedure
  // can change them through a const reference.
  for (qint32 i = 0; i < ADefs.CoreStructureCount(); ++i)
    if (TVClass_TableStructure* s = AsStructure(ADefs.CoreStructureAt(i))) AProc(*s);
}

// Every field of a structure.
void ForEachField(const TVClass_TableStructure& AStructure, const std::function<void(TVClass_FieldDef&)>& AProc) {
  // The index only moves forward, so AProc must not delete fields: the one after a deleted field
  // would be skipped. There is also no early exit, which is why searches collect their result in a
  // flag.
  if (const TVClass_FieldDefs* defs = AStructure.FieldDefs())
    for (qint32 f = 0; f < defs->Count(); ++f) AProc(*defs->FieldDef(f));
}

bool StructureHasUnitSystem(const TVClass_TableStructure& AStructure, const QString& AGUID) {
  bool found = false;
  ForEachField(AStructure, [&](TVClass_FieldDef& f) {
    if (f.Field_ParameterViews() && f.Field_ParameterViews()->GetByUnitSystemGUID(AGUID)) found = true;
  });
  return found;
}

bool StructureCanHaveUnits(const TVClass_TableStructure& AStructure) {
  // A structure without a description counts as one that cannot have units.
  return AStructure.Description() && AStructure.Description()->CanHaveUnits();
}

// A field without parameter views counts as 0, so it loses against a field that has some.
qint32 ViewCount(const TVClass_FieldDef& AField) {
  return AField.Field_ParameterViews() ? AField.Field_ParameterViews()->Count() : 0;
}

}  // namespace

bool HasDynamicUnits(const TVClass_ObjectTypeDefinitions& ADefs) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    if (const TVClass_ObjectType* t = ADefs.ObjectTypeAt(i); t && t->HasDynamicUnits()) return true;
  return false;
}

// The change covers three levels: the option of the object types, the units of the fields and the
// formulas of the structures. Leaving one out would give definitions that are only partly
// converted.
void ConvertDynamicUnitToUCSSystem(TVClass_ObjectTypeDefinitions& ADefs) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    if (TVClass_ObjectType* t = ADefs.ObjectTypeAt(i)) t->SetItemOption(TVClass_ObjectType::pidOptions, 6, false);
  ForEachCoreStructure(ADefs, [](TVClass_TableStructure& s) {
    ForEachField(s, [](TVClass_FieldDef& f) { f.ConvertDynamicUnitToUCSSystem(); });
    if (TVClass_CalcFormulas* formulas = s.CalcFormulas()) formulas->RemoveFPSFormulas();
  });
}

void Internal_AddDisplayUnitsToMeter(TVClass_ObjectTypeDefinitions& ADefs) {
  ForEachCoreStructure(ADefs, [](TVClass_TableStructure& s) {
    ForEachField(s, [](TVClass_FieldDef& f) { f.Internal_AddDisplayUnitsToMeter(); });
  });
}

void DetectUnknownUnitSymbols(const TVClass_ObjectTypeDefinitions& ADefs, QStringList& AProtocol) {
  ForEachCoreStructure(ADefs, [&](TVClass_TableStructure& s) {
    QStringList lines;
    ForEachField(s, [&](TVClass_FieldDef& f) {
      const QString unit = f.Field_Unit();
      // Without a loaded unit system nothing can be confirmed, so each non-empty unit is reported.
      // A field DEPTH with an unknown unit "xy" gives the line "DEPTH: xy".
      if (!unit.isEmpty() && !(VardokUnitSystem && VardokUnitSystem->UnitExist(unit)))
        lines.append(f.Field_Name() + QStringLiteral(": ") + unit);
    });
    // The heading is written only for structures with findings, so an unchanged protocol means
    // that no unknown unit turned up.
    if (lines.isEmpty()) return;
    AProtocol.append(QStringLiteral("\r\n") + QString(80, QLatin1Char('_')) + QStringLiteral("\r\n") +
                     GetMsgText(1173) + QStringLiteral("\r\n") + s.StructureDescriptor() + QStringLiteral("\r\n"));
    AProtocol.append(lines);
  });
}

bool HasUnitSystem(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AUnitSystemGUID) {
  for (qint32 i = 0; i < ADefs.CoreStructureCount(); ++i)
    if (const TVClass_TableStructure* s = AsStructure(ADefs.CoreStructureAt(i)))
      if (StructureHasUnitSystem(*s, AUnitSystemGUID)) return true;
  return false;
}

// One structure with a matching view in one of the types is enough. An empty list of types gives
// false.
bool HasUnitSystem(const TVClass_ObjectTypeDefinitions& ADefs, const QStringList& AObjectTypes,
                   const QString& AUnitSystemGUID) {
  for (const QString& type : AObjectTypes)
    for (TV_Vardok* o : ADefs.ObjectTypeCoreStructures(type))
      if (const TVClass_TableStructure* s = AsStructure(o); s && StructureHasUnitSystem(*s, AUnitSystemGUID))
        return true;
  return false;
}

void CopyUnitSystem(TVClass_ObjectTypeDefinitions& ADefs, const QString& ASourceGUID,
                    const QString& ADestinationGUID) {
  ForEachCoreStructure(ADefs, [&](TVClass_TableStructure& s) {
    ForEachField(s, [&](TVClass_FieldDef& f) { f.CopyUnitSystem(ASourceGUID, ADestinationGUID); });
  });
}

void RemoveUnitSystem(TVClass_ObjectTypeDefinitions& ADefs, const QString& AUnitSystemGUID) {
  ForEachCoreStructure(ADefs, [&](TVClass_TableStructure& s) {
    ForEachField(s, [&](TVClass_FieldDef& f) {
      // Only the views of this unit system are deleted; fields without views are passed over.
      if (f.Field_ParameterViews()) f.Field_ParameterViews()->DeleteUnitSystem(AUnitSystemGUID);
    });
  });
}

bool CanHaveUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType) {
  for (TV_Vardok* o : ADefs.ObjectTypeCoreStructures(AObjectType))
    if (const TVClass_TableStructure* s = AsStructure(o); s && StructureCanHaveUnits(*s)) return true;
  return false;
}

// Looks at the fields themselves, whereas CanHaveUnits asks the table description. A type can
// therefore pass that test and still have no field with a unit.
bool ObjectTypeHasFieldsConvertUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType) {
  for (TV_Vardok* o : ADefs.ObjectTypeCoreStructures(AObjectType)) {
    const TVClass_TableStructure* s = AsStructure(o);
    if (!s) continue;
    bool has = false;
    // Once a field with a unit is found, the remaining ones are visited but no longer asked.
    ForEachField(*s, [&](TVClass_FieldDef& f) { has = has || f.HasUnit(); });
    if (has) return true;
  }
  return false;
}

// Fills the destination with copies of the structures that can have units, reduced to their double
// fields. The definitions keep their full structures.
void AddTableStructuresForUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                TVClass_TableStructures* ADestination) {
  if (!ADestination) return;
  for (TV_Vardok* o : ADefs.ObjectTypeCoreStructures(AObjectType)) {
    const TVClass_TableStructure* s = AsStructure(o);
    if (!s || !StructureCanHaveUnits(*s)) continue;
    auto* copy = static_cast<TVClass_TableStructure*>(ADestination->AddClassCopyToCollection(s));
    TVClass_FieldDefs* defs = copy->FieldDefs();
    // Runs backwards because a deletion moves the later fields down. If field 3 of 0 to 4 goes,
    // field 4 becomes 3, which has already been handled. Without field definitions the start value
    // -1 skips the loop.
    for (qint32 f = defs ? defs->Count() - 1 : -1; f >= 0; --f)
      if (defs->FieldDef(f)->FieldTypeType() != vardft_Double) defs->AtFree(f);
  }
}

// Gives the field the views, unit and format of a depth field that has more parameter views than
// it has itself. If none has more, the field stays as it is.
void ApplyDepthRegisterFieldUnits(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_FieldDef* AField) {
  if (!AField) return;
  for (TV_Vardok* o : ADefs.DefinitionsDataStructures()) {
    const TVClass_TableStructure* s = AsStructure(o);
    if (!s || !s->Description()) continue;
    const quint16 kind = s->Description()->Tab_Type();
    if (kind != 1 && kind != 8 && kind != 9 && kind != 31) continue;
    for (const char16_t* name : {u"ZCOORDB", u"ZCOORDE", u"INVZBEG", u"INVZEND"}) {
      const TVClass_FieldDef* depth = s->FieldDefs() ? s->FieldDefs()->FindFieldDef(QString::fromUtf16(name)) : nullptr;
      // The field's own count is read again for each candidate, so views taken over raise the bar.
      // After taking over 2 views, a later depth field with 2 is ignored and one with 3 replaces
      // them.
      if (!depth || ViewCount(*depth) <= ViewCount(*AField)) continue;
      if (AField->Field_ParameterViews() && depth->Field_ParameterViews())
        AField->Field_ParameterViews()->AssignClass(depth->Field_ParameterViews());
      // Unit and format are taken over even if the field has no view collection to assign to.
      AField->SetField_Unit(depth->Field_Unit());
      AField->SetField_Fmt(depth->Field_Fmt());
    }
  }
}

TVClass_FieldDef* FindINVZInfoField(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                    qint32 ATableKind) {
  const TVClass_TableStructure* s = AsStructure(ADefs.FindObjectTypeDataStructure(AObjectType, ATableKind));
  // The result points into the definitions, so changes made through it affect them. Null stands
  // for a missing structure or field.
  return s && s->FieldDefs() ? s->FieldDefs()->FindFieldDef(QStringLiteral("INVZBEG")) : nullptr;
}

void BuildDataSequenceParameters(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_VardokTree* ATree,
                                 const QString& ADataSequenceName, const QString& AObjectType,
                                 const QString& AUnitSystemGUID, const TVClass_TableStructure* AStructure) {
  if (!ATree || !AStructure) return;
  // The unit of the data sequence is written into this copy, which leaves the structure passed in
  // with its own unit.
  std::unique_ptr<TV_Vardok> copyHolder = AStructure->CreateCopy();
  auto* copy = static_cast<TVClass_TableStructure*>(copyHolder.get());
  auto nodes = TVClass_TreeNodeDatas::CreateLocal();
  QString unit;
  if (const TVClass_ObjectType* type = ADefs.FindObjectType(AObjectType))
    if (const TVClass_DataSequenceTypesHolder* holder = type->DataSequenceTypesHolder())
      unit = holder->GetUnitSymbol(ADataSequenceName, AUnitSystemGUID);
  TVClass_FieldDefs* defs = copy->FieldDefs();
  // The unit has to be set before the loop below reads it for the items. If the object type or its
  // holder is missing, the unit is empty and replaces the one in the copy.
  if (TVClass_FieldDef* value = defs ? defs->FindFieldDef(QStringLiteral("SNDVALUE")) : nullptr)
    value->SetField_Unit(unit);
  // The first two fields are not offered, in line with the field lists of the parameter trees,
  // which also start at index 2.
  for (qint32 f = 2; defs && f < defs->Count(); ++f) {
    TVClass_FieldDef* field = defs->FieldDef(f);
    nodes->AddFieldItem(field->Field_Long(), field->Field_Name(), field->Field_Unit(), 110, field);
  }
  TVClass_VardokTreeNode* root = ATree->AddNameDescriptorNode(nullptr, copy->GetUserClassName(),
                                                              copy->StructureDescriptor(), copy->GetImageIndex(),
                                                              nullptr);
  nodes->SortUp(false);
  nodes->AddToTree(ATree, root);
}
