/*
 * Searches a source layer and leaves the uids found in a result object that the caller supplies
 * and that must not be null. Execute empties this object first, then collects all shapes, the
 * selected ones or those meeting the condition. In merge mode two or more hits are united into one
 * new shape in the temporary layer, and only its uid is reported. HasGeneratedResult is set just
 * for that case. Stopping early leaves the list empty.
 */
#include "gis/maps/vore_object_search.h"

#include <ogr_api.h>

#include "core/process_values.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_topology.h"

OGRGeometryH TGISShapeRef::CloneGeometry() const { return IsEmpty() ? nullptr : Layer->CloneGeometry(Index); }

qint64 TGISShapeRef::Uid() const { return IsEmpty() ? -1 : TGIS_LayerVector::Uid(Index); }

TEGISObjectSearch::TEGISObjectSearch(const TGIS_LayerVector* ALayer, TTSQLayerSourceType ASourceType,
                                     bool AUseMergeMode, TGIS_LayerVector* ATempResLayer,
                                     TThreadResultObj* AThreadResObj, const QString& ACondition)
    : FSourceLayer(ALayer),
      FSourceType(ASourceType),
      FCondition(ACondition),
      FMergeMode(AUseMergeMode),
      FThreadResObj(AThreadResObj),
      FTempResLayer(ATempResLayer) {}

bool TEGISObjectSearch::Terminated() const { return FTerminated || GlobalAbortFlag; }

void TEGISObjectSearch::Execute() {
  FThreadResObj->ResultUIDs.clear();
  FThreadResObj->HasGeneratedResult = false;
  if (!FSourceLayer) return;
  QList<qint64> found;
  const QString query = FSourceType == lst_Condition ? FCondition : QString();
  for (qint32 shape : FSourceLayer->Loop(GISWholeWorld(), query)) {
    if (FSourceType != lst_activeSelection || FSourceLayer->IsSelected(shape)) found << TGIS_LayerVector::Uid(shape);
    if (Terminated()) return;
  }
  // A single hit needs no union and is reported with its source uid, even in merge mode.
  if (!FMergeMode || found.size() < 2) {
    FThreadResObj->ResultUIDs = found;
    return;
  }
  TGISGeometryHolder merged, next;
  merged.Reset(FSourceLayer->CloneGeometry(FSourceLayer->IndexOfUid(found[0])));
  for (qint32 i = 1; i < found.size() && merged.G; ++i) {
    next.Reset(FSourceLayer->CloneGeometry(FSourceLayer->IndexOfUid(found[i])));
    // The union is computed before Reset replaces the geometry it reads. A null result ends the
    // loop, and no uid is reported.
    merged.Reset(GISCombine(merged.G, next.G, gisTopologyUnion));
    if (Terminated()) return;
  }
  if (!merged.G || !FTempResLayer) return;
  const qint32 added = FTempResLayer->AddShape(merged.G);
  if (added < 0) return;
  FThreadResObj->ResultUIDs << TGIS_LayerVector::Uid(added);
  FThreadResObj->HasGeneratedResult = true;
}
