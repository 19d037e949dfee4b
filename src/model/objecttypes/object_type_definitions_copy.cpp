// Copying one object type with its core structures out of other definitions: the
// own definitions of a stored object are made this way.

#include "model/framework/tv_vardok.h"
#include "data/objects/object_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_structure.h"
#include "model/framework/string_list.h"

TVClass_ObjectType* TVClass_ObjectTypeDefinitions::AddObjectType(const TVClass_ObjectTypeDefinitions* ASource,
                                                                 const QString& ADescriptor) {
  if (TVClass_ObjectType* present = FindObjectType(ADescriptor)) return present;
  const TVClass_ObjectType* source = ASource ? ASource->FindObjectType(ADescriptor) : nullptr;
  if (!source) return nullptr;
  auto* ot = ObjectTypes()->AddClassToCollection<TVClass_ObjectType>();
  ot->AssignClass(source);
  for (const QString& name : source->CoreTableNames()->Strings()) {
    if (FindDefinitionsCoreStructure(name)) continue;
    const TV_Vardok* sourceStructure = ASource->FindDefinitionsCoreStructure(name);
    if (!sourceStructure) continue;
    auto* copy = JSONExportCoreStructures()->AddClassToCollection<TVClass_TableStructure>();
    copy->AssignClass(sourceStructure);
    if (TVClass_Plausibilities* rules = copy->Plausibilities()) rules->FreeAll();
    if (TVClass_CalcFormulas* formulas = copy->CalcFormulas()) formulas->FreeAll();
  }
  return ot;
}
