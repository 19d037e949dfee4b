/*
 * Picks out what a graphic shows of a layer table: one function walks the records in order and
 * hands each valid interval to a callback, another tests an interval against a display range. The
 * walk carries each bottom on as the next record's provisional top, so record order matters.
 */
#include "graphics/sections/objectgraphics/object_graphics_layers.h"

#include "core/real_numbers.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace objectgraphics {

bool IsLayerTableType(quint16 AType) { return AType == 2 || AType == 19 || AType == 40; }

bool InRange(double AHG, double ALG, double AVon, double ABis) {
  if (CompareReals(AVon, ABis) == 0) return false;
  return (CompareReals(AHG, AVon) >= 0 && CompareReals(AHG, ABis) < 0) ||
         (CompareReals(ALG, AVon) > 0 && CompareReals(ALG, ABis) <= 0) ||
         (CompareReals(AHG, AVon) <= 0 && CompareReals(ALG, ABis) >= 0);
}

void ForEachLayer(const TVClass_Table& ATable,
                  const std::function<void(const TVClass_Record& ARecord, double AHG, double ALG)>& ALayer) {
  const TVClass_TableStructure* structure = ATable.GetTableStructure();
  if (!structure) return;
  const bool components = structure->Description()->LayerHasComponents();
  const bool nullBased = structure->Description()->NullBasedLayers();
  const qint32 idFld = structure->GetDepthLayerIDFld(), cntFld = structure->GetDepthLayerCntFld();
  const qint32 fromFld = structure->GetDepthFromFldNr(), toFld = structure->GetDepthToFldNr();
  const qint32 n = ATable.GetTypeDependedRecordCount(-1);
  double top = 0;
  for (qint32 k = 0; k < n; ++k) {
    const TVClass_Record* r = components ? ATable.FindRecord(k, -1, idFld, cntFld) : ATable.FindRecord(k);
    if (!r) continue;
    double hg = top, lg = 0;
    const bool valid = ATable.CheckLayerRecordRange(r, k, nullBased, components, fromFld, toFld, hg, lg);
    // Set for rejected records too, so the next layer starts from this one's lg.
    top = lg;
    if (valid) ALayer(*r, hg, lg);
  }
}

}  // namespace objectgraphics
