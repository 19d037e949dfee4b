#include "model/objecttypes/measurement_formula_parameters.h"

#include <map>

#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

void AddFormulaTableParameters(const TVClass_MeasurementDescription& ADescription, const QStringList& AInvTypes,
                               TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent) {
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  if (!defs || !ATree) return;
  // Sorted by the table's display name immediately followed by its descriptor.
  std::map<QString, std::pair<TVClass_TableStructure*, QString>> structures;
  for (const QString& inv : AInvTypes)
    for (qint32 i = 0; i < defs->ObjectTypeCount(); ++i) {
      const QString type = defs->ObjectTypeAt(i)->Descriptor();
      if (!defs->ObjectTypeHasInvType(type, inv)) continue;
      const qint32 kind = ADescription.InvTypes()->GetRegTabType(inv, defs->Well_HasVersions(type));
      auto* s = dynamic_cast<TVClass_TableStructure*>(defs->FindObjectTypeDataStructure(type, kind));
      if (s) structures.emplace(ots::DisplayNameCLDefault(s) + ots::Descriptor(s), std::pair{s, type});
    }
  // Each table's parameters come from the object-type layer's own parameter tree. The
  // table is looked up in the object type it was found in: without one, the lookup by
  // descriptor finds no table and the formula would offer no table parameters.
  const TLTO_BuildFieldListOptions options = (1u << lbtvo_addsingletable) | (1u << lbtvo_AppendTabDesc);
  for (const auto& [key, entry] : structures)
    defs->BuildObjectTypeParameters(ATree, AParent, entry.second, ots::Descriptor(entry.first), -1, -1, options,
                                    QString());
}

}  // namespace

void ConnectMeasurementFormulaParameters() {
  MeasurementObjectTypeLinks.FormulaTableParameters = AddFormulaTableParameters;
}
