// Unit systems of a loaded object, the hooks of the foundation-analysis module, the
// link to the ground-description model and the dynamic measurement-data tables.

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/measurements/dynamic_measurement_data.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

constexpr qint32 kGroundDescriptionClassID = 1270;
constexpr qint32 kDynamicMeasurementDataTableType = 37;
// Marks names of dynamic tables: a table with descriptor ABC is addressed as ">DYM:ABC". Lookups
// compare the whole text, so callers must pass the prefix too.
const QString kDynPrefix = QStringLiteral(">DYM:");

// A table without a structure counts as not holding class data, so the unit conversion below
// treats it as a plain record table.
bool HoldsClassData(const TVClass_Table* ATable) {
  const TVClass_TableStructure* s = ATable->GetTableStructure();
  return s && s->Description()->Option(10);
}

}  // namespace

// ---- Unit systems -----------------------------------------------------------------------------

void TVClass_VardokObject::UNITSYSTEM_ConvertValues(const QString& AUnitSystem) {
  // An empty unit system leaves the values of all tables as they are.
  if (AUnitSystem.isEmpty()) return;
  for (TVClass_Table* t : ObjectDataTables()) {
    if (!HoldsClassData(t)) {
      // Plain tables convert their own records. Tables marked as holding class data skip this
      // step; among those, only a ground description is converted, through its boreholes, and
      // other classes stay unchanged.
      t->UNITSYSTEM_ConvertValues(AUnitSystem, TConvertValuesOptions());
    } else if (auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(t->GetTableClassData())) {
      gd->UGL_Boreholes()->UNITS_UnitSystemConvert(AUnitSystem);
    }
  }
}

void TVClass_VardokObject::UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem) {
  // Covers the structures defined for the object type as well as those of the loaded tables, since
  // the second loop reaches only tables this object really has.
  for (TVClass_TableStructure* s : ObjectTypeCoreStructures(-1)) s->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  for (TVClass_Table* t : ObjectDataTables())
    if (TVClass_TableStructure* s = t->GetTableStructure()) s->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

// ---- Foundation analysis ----------------------------------------------------------------------

void TVClass_VardokObject::HALDEN_SetCoords(const TVClass_Table* SourceTable) {
  if (!SourceTable || SourceTable->GetRecordCount() == 0) return;
  // Only the first record supplies values; further records are ignored, and an empty table changes
  // nothing.
  const TVClass_Record* r = SourceTable->GetRecord(0);
  const TVClass_FieldDefs* defs = SourceTable->FieldDefs();
  for (qint32 f = 0; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    // The field definitions act as the filter: just the fields flagged here are written to the
    // general data, under the same field name. The index f is used for both definition and value,
    // so the two must keep the same order.
    if (def->MesParamLastValueDefault()) GENDATA_SetFieldContent(def->Field_Name(), r->GetValue(f), true, false);
  }
}

QString TVClass_VardokObject::HALDEN_ConfigVersion() const {
  const TVClass_Table* t = GENDATA_GetVardokClassTable();
  // The text stays empty both when the class table is missing and when it has no class data.
  const TV_Vardok* data = t ? t->GetTableClassData() : nullptr;
  return data ? data->VObjectClassData_GetVersion() : QString();
}

// ---- Ground descriptions ----------------------------------------------------------------------

TVClass_UGL_ObjectGroundDescription* TVClass_VardokObject::UGL_GroundDescription() const {
  // Gives null when no class data has this ID or when it is of another class, so callers must test
  // the result.
  return dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(TABLES_FindTableClassData(kGroundDescriptionClassID));
}

bool TVClass_VardokObject::UGL_Borehole_InvalidConfigFile() const {
  const TVClass_UGL_ObjectGroundDescription* gd = UGL_GroundDescription();
  // An object without a ground description answers false, the same as one with a valid
  // configuration.
  return gd && gd->InvalidConfigFile();
}

void TVClass_VardokObject::UGL_AddDescriptionTypesListToSamples(QStringList& AList,
                                                               const QString& AMesKennung) const {
  // Without a ground description AList keeps its content.
  if (const TVClass_UGL_ObjectGroundDescription* gd = UGL_GroundDescription())
    gd->UGL_Boreholes()->GetDescriptionTypesAsListSamples(AList, AMesKennung);
}

TVClass_TableStructure* TVClass_VardokObject::OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
    const QString& ATableDescriptor, const QString& ATableDisplayName, qint32 ATableType, qint32 ATableLanguage,
    qint32 ATableOptions) {
  // Type and language are narrowed to 16 bits and the options are taken as unsigned, so a language
  // of -1 is passed on as 65535. The result is null if the definitions return no
  // TVClass_TableStructure.
  return dynamic_cast<TVClass_TableStructure*>(GetVardokObjectDefinitions()->AddStructure_PrepareForGraphic(
      ObjectDescriptor(), ATableDescriptor, ATableDisplayName, quint16(ATableType), quint16(ATableLanguage),
      quint32(ATableOptions)));
}

// ---- Dynamic measurement data -----------------------------------------------------------------

namespace {

// Goes from the table of type 37 to its class data and on to the collection held there. Null means
// that the table or suitable class data is absent, which the methods below treat as having no
// dynamic tables.
TVClass_Tables* DynamicTables(const TVClass_VardokObject* AObject) {
  const TVClass_Table* t = AObject->TABLES_FindTableByType(kDynamicMeasurementDataTableType);
  auto* data = t ? dynamic_cast<TVClass_DynamicMeasurementData*>(t->GetTableClassData()) : nullptr;
  if (!data) return nullptr;
  return data->DynTables();
}

QString DynName(const TVClass_Table* ATable) { return kDynPrefix + ATable->StructureDescriptor(); }

}  // namespace

void TVClass_VardokObject::DYNMESDATA_BuildParameters(TVClass_VardokTree* Tree, TVClass_VardokTreeNode* ParentNode,
                                                      quint32 BuildFieldListOptions,
                                                      const QString& DataTableDesc) const {
  TVClass_Tables* tables = DynamicTables(this);
  if (!tables || !Tree) return;
  for (qint32 i = 0; i < tables->Count(); ++i) {
    const TVClass_Table* t = tables->Table(i);
    // An empty DataTableDesc lets every table through; otherwise only tables whose prefixed name
    // matches get a node.
    if (!DataTableDesc.isEmpty() && !StrSameTextAscii(DynName(t), DataTableDesc)) continue;
    TVClass_VardokTreeNode* node =
        Tree->AddNameDescriptorNode(ParentNode, t->DisplayName(), t->StructureDescriptor(), 71, nullptr);
    // Bit 0x2000 asks for qualified field names, which tell equal field names of different tables
    // apart. Without it the prefix is empty.
    const QString prefix = (BuildFieldListOptions & 0x2000) ? DynName(t) : QString();
    t->FieldDefs()->AddFieldNamesToTree(Tree, node, BuildFieldListOptions, prefix);
  }
}

void TVClass_VardokObject::DYNMESDATA_AddTableNames(QStringList& List) const {
  TVClass_Tables* tables = DynamicTables(this);
  if (!tables) return;
  for (qint32 i = 0; i < tables->Count(); ++i) {
    const TVClass_Table* t = tables->Table(i);
    // An entry reads "71", a tab, then "Levels [>DYM:ABC]" for a table shown as Levels. The text
    // in brackets is the form DYNMESDATA_FindTable accepts.
    List.append(QStringLiteral("71\t") + t->DisplayName() + QStringLiteral(" [") + kDynPrefix +
                t->TableDescriptor() + u']');
  }
}

TVClass_Table* TVClass_VardokObject::DYNMESDATA_FindTable(const QString& DataTableDesc) const {
  TVClass_Tables* tables = DynamicTables(this);
  if (!tables) return nullptr;
  // The first match wins. A descriptor given without the prefix finds nothing and yields null.
  for (qint32 i = 0; i < tables->Count(); ++i)
    if (StrSameTextAscii(kDynPrefix + tables->Table(i)->TableDescriptor(), DataTableDesc)) return tables->Table(i);
  return nullptr;
}
