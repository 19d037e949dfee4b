// Layer tables seen from outside the layer table itself: the names of an object's
// layer tables for lists, the layers of its ground description, ground units, and
// the depth selectors of pre-selections tested against the layer at a depth.

#include "core/text_primitives.h"
#include "core/text_search.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "framework/persistent/collection_queries.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Returns null both for a missing description and for an empty borehole list, so callers need one
// null test. Further boreholes are not looked at.
const TVClass_UGL_Borehole* FirstBorehole(const TVClass_UGL_ObjectGroundDescription* AGroundDescription) {
  if (!AGroundDescription || AGroundDescription->UGL_Boreholes()->Count() == 0) return nullptr;
  return AGroundDescription->UGL_Boreholes()->Item(0);
}

}  // namespace

// Appends three groups without clearing AList: names from the object definitions for types 2 and
// 40, on request the description types of the ground description, then the temporary layer tables.
void TVClass_VardokObject::LAYERS_AddTableNames(QStringList& AList, bool AAddUGLDescriptionTypes) const {
  TVardokStringList names;
  VardokObjectDefinitions()->AddTableNames(ObjectDescriptor(), names, {2, 40}, 0);
  AList.append(names.Lines());
  if (AAddUGLDescriptionTypes)
    if (const TVClass_UGL_ObjectGroundDescription* gd = UGL_GroundDescription())
      gd->UGL_Boreholes()->GetDescriptionTypesAsList(VardokObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor(),
                                                     AList);
  // No count is asked for; the first index without a table ends the loop.
  for (qint32 i = 0;; ++i) {
    const TVClass_Table* t = TTABS_TempTablesAt(CatT_LayerDescription, i);
    if (!t) break;
    QString second;
    const QString name = TABLES_GetDisplayName(t, false, second);
    AList.append(name + u' ' + u'[' + second + u']');
  }
}

// The names are gathered in a separate list so that sorting leaves entries already in AList where
// they are. The prefix goes on after sorting.
void TVClass_VardokObject::LAYERS_AddTableNamesLV(QStringList& AList, bool AAddUGLDescriptionTypes) const {
  QStringList names;
  LAYERS_AddTableNames(names, AAddUGLDescriptionTypes);
  names.sort();
  for (const QString& n : names) AList.append(QStringLiteral("23\t") + n);
}

// Relies on the layers being stored from top to bottom. Without layers both arguments keep their
// values, so the caller must set them beforehand.
void TVClass_VardokObject::LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const {
  const TVClass_UGL_Borehole* b = FirstBorehole(UGL_GroundDescription());
  const TVClass_UGL_Layers* layers = b && b->LayerData() ? b->LayerData()->UGL_Layers() : nullptr;
  if (!layers || layers->Count() == 0) return;
  ATop = layers->Item(0)->Top();
  ABottom = layers->Item(layers->Count() - 1)->Bottom();
}

void TVClass_VardokObject::LAYERS_AddGroundUnitData(TVClass_Table* ADataTable, TVClass_Table* ADepthTable,
                                                    const QString& GroundUnitField) const {
  // The reference may be wrapped in dollar signs: $T.F$ becomes T.F, and the part before the dot,
  // T, names the table.
  QString reference = GroundUnitField;
  if (reference.startsWith(u'$')) reference.remove(0, 1);
  if (reference.endsWith(u'$')) reference.chop(1);
  const QString table = StrCopyBefore(reference, u'.', true);
  const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(TABLES_FindLayerDataClass(table));
  if (!borehole || !borehole->LayerData() || !ADataTable) return;
  QStringList met;
  for (qint32 i = 0; i < ADataTable->GetRecordCount(); ++i) {
    TVClass_Record* r = ADataTable->GetRecord(i);
    // Column 0 is read as the depth and column 2 receives the ground unit. A row whose depth meets
    // no layer stays as it was.
    const TVClass_UGL_Layer* layer = borehole->LayerData()->FindMainLayerByDepth(r->GetValueRealZero(0));
    if (!layer) continue;
    r->SetValue(2, layer->GroundUnit());
    // This test comes after the row is filled: for units A, B, A all three rows get their unit,
    // while A is looked up for the depth table once.
    if (met.contains(layer->GroundUnit())) continue;
    met.append(layer->GroundUnit());
    if (ADepthTable) borehole->LayerData()->FindAllLayerByGroundUnitName(layer->GroundUnit(), ADepthTable);
  }
}

// A non-null result marks a depth selector. Test the result and not AUsedTableName, which can hold
// a name even when null is returned for an unsuitable structure type.
TVClass_TableStructure* TVClass_VardokObject::LAYERS_IsDepthSelector(const TVClass_Selector* ASelector,
                                                                      QString& AUsedTableName) const {
  AUsedTableName.clear();
  if (!ASelector) return nullptr;
  const QString expression = ASelector->GetExpression();
  if (expression.isEmpty() || ASelector->IsDataTypeSelection() || ASelector->ContainsHasAny()) return nullptr;
  AUsedTableName = ASelector->SelectionObject();
  const QString G = VardokObjectDefinitions()->GroundDescription_GetObjectStructureDescriptor();
  auto groundDescriptionHasLayers = [&]() {
    const TVClass_UGL_ObjectGroundDescription* gd = UGL_GroundDescription();
    return gd && gd->UGL_Boreholes()->HasLayerData();
  };
  // The two sources stand in for one another: G1SRCLAS gives way to the ground description when it
  // has no records, and the ground description gives way to G1SRCLAS when no borehole has layer
  // data.
  if (AUsedTableName.compare(QLatin1String("G1SRCLAS"), Qt::CaseInsensitive) == 0) {
    AUsedTableName = TABLES_GetRecordCount(QStringLiteral("G1SRCLAS")) > 0 ? QStringLiteral("G1SRCLAS") : G;
  } else if (!G.isEmpty() && AUsedTableName.startsWith(G)) {
    AUsedTableName = groundDescriptionHasLayers() ? G : QStringLiteral("G1SRCLAS");
  }
  TVClass_TableStructure* s = TABLES_FindDataStructure(AUsedTableName);
  const qint32 type = StructureType(s);
  if (type != 2 && type != 19 && type != 40) return nullptr;
  // The structure lookup needed the bare descriptor G. The caller gets the selector's own name
  // back, which may be longer than G because the test above compares a prefix.
  if (!G.isEmpty() && AUsedTableName == G) AUsedTableName = ASelector->SelectionObject();
  return s;
}

// One depth selector is enough. A null pre-selection gives false here but true in
// LAYERS_CheckDepthSelection, where nothing restricts the depth.
bool TVClass_VardokObject::LAYERS_HasDepthSelection(const TVClass_PreSelection* PreSelection) const {
  if (!PreSelection) return false;
  const TVClass_Selectors* selectors = PreSelection->Selectors();
  for (qint32 i = 0; selectors && i < selectors->Count(); ++i) {
    QString used;
    if (LAYERS_IsDepthSelector(selectors->Selector(i), used)) return true;
  }
  return false;
}

// The depth selectors are joined by "and": the first that fails ends the check. Other selectors
// are skipped, so a pre-selection without depth selectors passes.
bool TVClass_VardokObject::LAYERS_CheckDepthSelection(const TVClass_PreSelection* PreSelection,
                                                      double BottomDepth) const {
  if (!PreSelection) return true;
  const TVClass_Selectors* selectors = PreSelection->Selectors();
  for (qint32 i = 0; selectors && i < selectors->Count(); ++i) {
    const TVClass_Selector* selector = selectors->Selector(i);
    QString used;
    const TVClass_TableStructure* s = LAYERS_IsDepthSelector(selector, used);
    if (!s) continue;
    bool holds = true;
    if (s->Description()->IsClassData()) {
      // If no borehole is found, the selector counts as fulfilled; in the record branch a missing
      // layer makes it fail.
      if (const auto* b = dynamic_cast<const TVClass_UGL_Borehole*>(TABLES_FindLayerDataClass(used)))
        holds = b->CalulateLayerSelection(BottomDepth, selector->GetExpression());
    } else {
      // A layer includes its own bottom, so a layer from 2 to 5 is found with BottomDepth 5, not
      // the one below it.
      const TVClass_Record* r = LAYERS_GetRecordByDepth(used, BottomDepth);
      holds = r && EvaluateRecordCondition(selector->GetExpression(), r, s->FieldDefs());
    }
    if (!holds) return false;
  }
  return true;
}

void TVClass_VardokObject::SVQ_GroundDescriptionPrepareTable(const QString& ADataSource,
                                                             TVClass_Table* ALayerTable) const {
  auto* b = dynamic_cast<TVClass_UGL_Borehole*>(TABLES_FindLayerDataClass(ADataSource));
  if (b && b->LayerData() && ALayerTable) b->LayerData()->CreateVardokLayerTable(ALayerTable, ADataSource, false);
}
