#include "model/objecttypes/measurement_formula_parameters.h"

#include <map>

#include "model/framework/node_tree.h"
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
  std::map<QString, TVClass_TableStructure*> structures;
  for (const QString& inv : AInvTypes)
    for (qint32 i = 0; i < defs->ObjectTypeCount(); ++i) {
      const QString type = defs->ObjectTypeAt(i)->Descriptor();
      if (!defs->ObjectTypeHasInvType(type, inv)) continue;
      const qint32 kind = ADescription.InvTypes()->GetRegTabType(inv, defs->Well_HasVersions(type));
      auto* s = dynamic_cast<TVClass_TableStructure*>(defs->FindObjectTypeDataStructure(type, kind));
      if (s) structures.emplace(ots::DisplayNameCLDefault(s) + ots::Descriptor(s), s);
    }
  for (const auto& [key, s] : structures) {
    // One node per table, its fields below, each named by its long name and
    // addressed as table descriptor and field name.
    TVClass_VardokTreeNode* table =
        ATree->AddNameDescriptorNode(AParent, ots::DisplayNameCLDefault(s), ots::Descriptor(s), 170, s);
    TVClass_FieldDefs* fields = s->FieldDefs();
    for (qint32 f = 0; fields && f < fields->Count(); ++f) {
      TVClass_FieldDef* field = fields->FieldDef(f);
      ATree->AddNameDescriptorNode(table, field->Field_Long(), ots::Descriptor(s) + u'.' + field->Field_Name(), 274,
                                   field);
    }
  }
}

}  // namespace

void ConnectMeasurementFormulaParameters() {
  MeasurementObjectTypeLinks.FormulaTableParameters = AddFormulaTableParameters;
}
