// Copying one object type with its core structures out of other definitions: the
// own definitions of a stored object, of a database and of an installation are made
// this way.

#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/object_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

TVClass_TableStructure* AsStructure(TV_Vardok* AObject) { return dynamic_cast<TVClass_TableStructure*>(AObject); }

// Appends to a collection a copy of ASource as an item of AClass (object types and table
// structures, which do nothing on being added). The item is made empty and filled by the
// copy: one made with its default parts, as a new item is, would have them all freed again
// by the copy at once.
TV_Vardok* AppendCopy(TV_Vardok& ACollection, TV_VardokClass AClass, const TV_Vardok& ASource) {
  std::unique_ptr<TV_Vardok> copy = TV_Vardok::CreateEmpty(AClass, &ACollection);
  copy->CreateRuntimeData();
  copy->AssignClass(&ASource);
  copy->SortID = ACollection.Count() + 1;
  TV_Vardok* item = copy.get();
  ACollection.Insert(std::move(copy));
  item->InitHelp();
  return item;
}

// Appends a copy of ASource as a core structure. Without the system data its plausibility
// rules and formulas stay empty; without the input aids its field dependencies and code-scan
// settings do.
void AppendStructureCopy(TVClass_ObjectTypeDefinitions& ADefs, const TVClass_TableStructure& ASource,
                         bool ARemoveSystemData, bool AWithInputAids) {
  auto* s = static_cast<TVClass_TableStructure*>(
      AppendCopy(*ADefs.JSONExportCoreStructures(), TVClass_TableStructure::StaticClass(), ASource));
  s->PhysicalIndexFieldPRJ_ID = ASource.PhysicalIndexFieldPRJ_ID;
  if (ARemoveSystemData) {
    s->Plausibilities()->FreeAll();
    s->CalcFormulas()->FreeAll();
  }
  if (!AWithInputAids) {
    s->FieldDependencyDefs()->FreeAll();
    s->CodeScanConfig()->ResetProperties();
  }
}

}  // namespace

TVClass_ObjectType* TVClass_ObjectTypeDefinitions::AddObjectType(const TVClass_ObjectTypeDefinitions* ASource,
                                                                 const QString& ADescriptor, bool AUpdate,
                                                                 bool ARemoveSystemData, bool AWithInputAids) {
  if (TVClass_ObjectType* present = FindObjectType(ADescriptor)) return present;
  const TVClass_ObjectType* source = ASource ? ASource->FindObjectType(ADescriptor) : nullptr;
  if (!source) return nullptr;
  auto* ot = static_cast<TVClass_ObjectType*>(AppendCopy(*ObjectTypes(), source->ClassType(), *source));
  for (TV_Vardok* o : ASource->ObjectTypeCoreStructures(source->Descriptor())) {
    const TVClass_TableStructure* s = AsStructure(o);
    if (!s) continue;
    if (TV_Vardok* existing = FindDefinitionsCoreStructure(s->StructureDescriptor())) {
      const bool keepMainRegister = ots::Kind(s) == 10 && !ots::HasOption(s, ots::optIsMainTab) &&
                                    ots::Kind(existing) == 10 && ots::HasOption(existing, ots::optIsMainTab);
      if (keepMainRegister || !AUpdate) continue;
      JSONExportCoreStructures()->FreeCollectionItem(existing);
    }
    AppendStructureCopy(*this, *s, ARemoveSystemData, AWithInputAids);
  }
  // The copy gets what the definitions derive from the structures: their system fields,
  // the ground-water calculations and the prepared variable formulas.
  CheckObjectTypeStructures();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
  return ot;
}
