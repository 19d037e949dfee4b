/*
 * Holds the model of topological processes and computes their operations. A list of processes
 * contains processes, which contain operations, and an operation owns its sources A and B plus the
 * parameters for buffer and comparison. Execute starts a guarded run: the kind picks one of three
 * computations, the inputs come from layer searches or from a linked operation that is run first,
 * and the result shapes go into FResultLayer with their uids in FResultUIDs. Both members are
 * replaced together by ClearResult, so shape references taken from an earlier run must not be used
 * after a new one. The map and the preview type are shared state found through the enclosing
 * processes list.
 */
#include "gis/maps/vore_topo_operations.h"

#include <ogr_api.h>

#include "core/collections.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_tsq_sources.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

// The number of each entry is the property index that InitProperties and the accessors use:
// UseToleranceDistance is 2 here, in InitProperty and in GetPVBoolean(2). They have to be changed
// together. The list classes use entry 0 for their item class.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_BufferOptions, TV_Vardok, 1032, {1, "Distance", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_CompareOptions, TV_Vardok, 1033,
                       {1, "CompareType", "TV_PropertyByte"},
                       {2, "UseToleranceDistance", "TV_PropertyBoolean"},
                       {3, "ToleranceDistance", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TopoOperationParams, TV_Vardok, 1030,
                       {1, "VORE_BufferOptions", "TVClass_VORE_BufferOptions"},
                       {2, "VORE_CompareOptions", "TVClass_VORE_CompareOptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TopoOperation, TV_Vardok, 1017,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "OperationType", "TV_PropertyByte"},
                       {3, "VORE_TSQSources", "TVClass_VORE_TSQSources"},
                       {4, "VORE_TopoOperationParams", "TVClass_VORE_TopoOperationParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TopoOperations, TV_Vardok, 1026,
                       {0, "TopoOperation", "TVClass_VORE_TopoOperation"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TopoProcess, TV_Vardok, 1027,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "VORE_TopoOperations", "TVClass_VORE_TopoOperations"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TopoProcesses, TV_Vardok, 1028,
                       {0, "TopoProcess", "TVClass_VORE_TopoProcess"})

namespace {

// CheckResultCount raises these two: 8263 for no shape, with the name as argument, and 8264 for
// several shapes, with the name and the kind.
constexpr quint16 kMsgNoResult = 8263;
constexpr quint16 kMsgMultipleResults = 8264;
// Also the fallback text of OpNameByType for a kind that has no entry in kOperationNames.
constexpr quint16 kMsgIntersect = 8199;
constexpr quint16 kMsgProcess = 8219;
constexpr quint16 kMsgProcesses = 8220;
constexpr quint16 kMsgOperations = 8221;
// The name texts of the kinds tot_Union to tot_Buffer; tot_Compare has none.
constexpr quint16 kOperationNames[] = {8198, 8199, 8200, 8201, 8202, 8203};
// The preview ignores the Distance stored in the buffer options and uses this value instead.
constexpr double kPreviewBufferDistance = 1;

// Shared by the operations list and the processes list. A minimum of 0 items allows both to be
// empty, unlike the list of sources, which asks for at least one.
void SetCollectionOptions(TCollectionOptions& O, TV_VardokClass AItemClass) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.HintRes = 0;
  O.MinItemCount = 0;
}

}  // namespace

// ---- Parameters -------------------------------------------------------------------------------

void TVClass_VORE_BufferOptions::InitProperties() {
  inherited::InitProperties();
  // The default distance of the model is 10, ten times the one used for the preview.
  if (InitProperty<TV_PropertyReal>(1)) SetDistance(10);
}

// By default a comparison looks for matching pairs; the tolerance starts switched on with the
// value 1.
void TVClass_VORE_CompareOptions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetCompareType(lct_Match);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, true);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 1);
}

void TVClass_VORE_TopoOperationParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_BufferOptions>(1);
  InitVardokClass<TVClass_VORE_CompareOptions>(2);
}

// ---- Operation: model -------------------------------------------------------------------------

void TVClass_VORE_TopoOperation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetOperationType(tot_Intersect);
  InitVardokClass<TVClass_VORE_TSQSources>(3);
  InitVardokClass<TVClass_VORE_TopoOperationParams>(4);
}

// The layer created here has no fields yet. ClearResult replaces it by one with the source fields
// before a computation adds shapes. Clearing FTargetMap makes GetTargetMap look the map up again.
void TVClass_VORE_TopoOperation::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FResultUIDs.clear();
  FResultLayer = std::make_unique<TGIS_LayerVector>();
  FTargetMap = nullptr;
  FProgress = 0;
}

// The uid list is emptied together with the layer, so GetResult raises its index error afterwards
// instead of reaching for a layer that is gone.
void TVClass_VORE_TopoOperation::FreeRuntimeData() {
  FResultLayer.reset();
  FResultUIDs.clear();
  inherited::FreeRuntimeData();
}

TVClass_VORE_TSQSources* TVClass_VORE_TopoOperation::VORE_TSQSources() const {
  return GetObjectAs<TVClass_VORE_TSQSources>(3);
}

// This name is also the key of result links, because LinkedOperation compares it with the stored
// LinkName. For an operation without DisplayName, a new kind or sort id therefore changes the key:
// "Buffer (3)" is no longer found once its SortID is 2.
QString TVClass_VORE_TopoOperation::GetUserClassName() const {
  if (!DisplayName().isEmpty()) return DisplayName();
  return QStringLiteral("%1 (%2)").arg(OpNameByType(OperationType())).arg(SortID);
}

// Position 0 is read as input A and position 1 as input B. Both are created even for kinds with
// one input, so that B is there when the kind is changed later. An operation that already has
// sources keeps them.
void TVClass_VORE_TopoOperation::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  TVClass_VORE_TSQSources* sources = VORE_TSQSources();
  if (sources->Count() > 0) return;
  sources->AddClassToCollection<TVClass_VORE_TSQSource>();
  sources->AddClassToCollection<TVClass_VORE_TSQSource>();
}

// Source B is hidden from the tree for convex hull and buffer but stays in the model with its
// settings.
void TVClass_VORE_TopoOperation::TreeViewUI_CreateChildNodes() {
  TVClass_VORE_TSQSources* sources = VORE_TSQSources();
  if (sources->Count() > 0) TreeViewUI_AddChildNode(sources->Source(0), nullptr);
  if (IsTwoInputKind(OperationType()) && sources->Count() > 1) TreeViewUI_AddChildNode(sources->Source(1), nullptr);
}

// The order of the names is the order of the enum values, so a position in the list can be read as
// a TTopoOpType. Comparison is not in the list.
void TVClass_VORE_TopoOperation::GetOperationNames(QStringList& AList) {
  AList.clear();
  for (quint16 id : kOperationNames) AList << GetMsgText(id);
}

// Compares with the message texts without regard to case. An unknown name gives tot_Intersect, and
// tot_Compare is never returned because the loop ends at 5, tot_Buffer.
TTopoOpType TVClass_VORE_TopoOperation::OpTypeByName(const QString& AOpName) {
  for (qint32 i = 0; i < qint32(std::size(kOperationNames)); ++i)
    if (GetMsgText(kOperationNames[i]).compare(AOpName, Qt::CaseInsensitive) == 0) return TTopoOpType(i);
  return tot_Intersect;
}

// The bounds test keeps tot_Compare (6) from reading past the six names with indexes 0 to 5; it
// gets the intersection text.
QString TVClass_VORE_TopoOperation::OpNameByType(TTopoOpType AOpType) {
  return GetMsgText(AOpType < std::size(kOperationNames) ? kOperationNames[AOpType] : kMsgIntersect);
}

TGIS_TopologyCombineType TVClass_VORE_TopoOperation::TranslateToTatukCombineType(TTopoOpType AOpType) {
  switch (AOpType) {
    case tot_Union: return gisTopologyUnion;
    case tot_Intersect: return gisTopologyIntersection;
    case tot_Difference: return gisTopologyDifference;
    case tot_SymDifference: return gisTopologySymmetricalDifference;
    // Comparison counts as intersection here, which is what its preview shows. ExecuteCompare does
    // not use this translation.
    case tot_Compare: return gisTopologyIntersection;
    case tot_ConvexHull:
    case tot_Buffer: break;
  }
  // Reached by the two kinds with one input and also by a stored byte that is no value of the
  // enum, since the switch has no default.
  throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/070111"));
}

// The kinds with one input read shape C and leave A and B alone; the other kinds combine A with B
// and ignore C.
OGRGeometryH TVClass_VORE_TopoOperation::CalculatePreview(OGRGeometryH AInputShapeA, OGRGeometryH AInputShapeB,
                                                          OGRGeometryH AInputShapeC) const {
  switch (OperationType()) {
    case tot_ConvexHull: return GISConvexHull(AInputShapeC);
    case tot_Buffer: return GISMakeBuffer(AInputShapeC, kPreviewBufferDistance);
    default: return GISCombine(AInputShapeA, AInputShapeB, TranslateToTatukCombineType(OperationType()));
  }
}

// An index counts positions in FResultUIDs, which are turned into the layer's own index by uid.
// The reference points into FResultLayer and ends with the next ClearResult.
TGISShapeRef TVClass_VORE_TopoOperation::GetResult(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= FResultUIDs.size()) RaiseListIndexError(AIndex, qint32(FResultUIDs.size()));
  return {FResultLayer.get(), FResultLayer->IndexOfUid(FResultUIDs[AIndex])};
}

TVClass_VORE_TopoOperations* TVClass_VORE_TopoOperation::Operations() const {
  return static_cast<TVClass_VORE_TopoOperations*>(GetParentClass(TVClass_VORE_TopoOperations::StaticClass()));
}

// A map set by SetTargetMap wins over the one of the processes list. A map found through the list
// is kept, so a later ConnectMap does not change it for this operation; while none is found, the
// next call looks again.
TVClass_VORE_Map* TVClass_VORE_TopoOperation::GetTargetMap() const {
  if (!FTargetMap) {
    auto* processes =
        static_cast<TVClass_VORE_TopoProcesses*>(GetParentClass(TVClass_VORE_TopoProcesses::StaticClass()));
    if (processes) FTargetMap = processes->Map();
  }
  return FTargetMap;
}

// The preview type belongs to the processes list, not to the operation: setting it here changes it
// for the other operations below the same list too. Outside such a list the getter gives false and
// the setter does nothing.
bool TVClass_VORE_TopoOperation::GetRealDataPreview() const {
  auto* processes =
      static_cast<TVClass_VORE_TopoProcesses*>(GetParentClass(TVClass_VORE_TopoProcesses::StaticClass()));
  return processes && processes->PreviewType == pt_RealData;
}

void TVClass_VORE_TopoOperation::SetRealDataPreview(bool Value) {
  auto* processes =
      static_cast<TVClass_VORE_TopoProcesses*>(GetParentClass(TVClass_VORE_TopoProcesses::StaticClass()));
  if (processes) processes->PreviewType = Value ? pt_RealData : pt_Symbol;
}

// ---- Operation: computation -------------------------------------------------------------------

void TVClass_VORE_TopoOperation::ClearResult() {
  FResultLayer = std::make_unique<TGIS_LayerVector>();
  FResultLayer->AddField(QStringLiteral("SourceUID"), gisFieldNumber, 10, 0);
  FResultLayer->AddField(QStringLiteral("LayerName"), gisFieldString, 254, 0);
  FResultUIDs.clear();
}

// The source is the shape directly used as input. For a linked input, SourceUID and LayerName
// therefore refer to the result layer of the linked operation, and for a united input to the
// temporary layer of the search, not to the map layer behind them.
void TVClass_VORE_TopoOperation::AddResultShape(OGRGeometryH AGeometry, const TGISShapeRef& ASource) {
  const qint32 shape = FResultLayer->AddShape(AGeometry);
  // A shape the layer does not take gets no uid either, so the uid list names just shapes that
  // exist.
  if (shape < 0) return;
  if (!ASource.IsEmpty()) {
    // The first source with a coordinate system sets the one of the result; later sources do not
    // change it.
    if (FResultLayer->EPSG() == 0) FResultLayer->SetEPSG(ASource.Layer->EPSG());
    FResultLayer->SetFieldVariant(shape, QStringLiteral("SourceUID"), ASource.Uid());
    FResultLayer->SetFieldValue(shape, QStringLiteral("LayerName"), ASource.Layer->Name);
  }
  FResultUIDs << TGIS_LayerVector::Uid(shape);
}

// Searches the operations of the own process. If two have the same name, the first in the list is
// taken. Without an enclosing list the loop is skipped and the error is raised.
TVClass_VORE_TopoOperation* TVClass_VORE_TopoOperation::LinkedOperation(const QString& ALinkName) const {
  TVClass_VORE_TopoOperations* operations = Operations();
  for (qint32 i = 0; operations && i < operations->Count(); ++i) {
    TVClass_VORE_TopoOperation* operation = operations->Operation(i);
    if (operation && operation->GetUserClassName() == ALinkName) return operation;
  }
  throw EVardokError::CreateStr(
      QStringLiteral("The operation [%1] refers to the result of %2, which is no operation of its process.")
          .arg(GetUserClassName(), ALinkName));
}

// Returns quietly for exactly one shape. The name and kind are parameters because the failing
// input can be a linked operation instead of this one.
void TVClass_VORE_TopoOperation::CheckResultCount(qint32 ACount, const QString& AName, const QString& AKindName) const {
  if (ACount == 0) throw EVardokError::CreateResFmt(kMsgNoResult, {AName});
  if (ACount > 1) throw EVardokError::CreateResFmt(kMsgMultipleResults, {AName, AKindName});
}

// No shape is always an error, while several shapes pass if the source is set to union. For
// example, 3 shapes raise 8264 with mm_None but not with mm_Union; the callers then use the shape
// at index 0.
TVClass_VORE_TSQLayerSource* TVClass_VORE_TopoOperation::CheckedLayerSourceA() {
  TVClass_VORE_TSQLayerSource* source = VORE_TSQSources()->Source(0)->GetVORE_TSQLayerSource();
  source->ExecuteIfNeeded();
  const qint32 count = source->ResultCount();
  if (count == 0 || (count > 1 && source->MergeMode() != mm_Union))
    CheckResultCount(count, DisplayName(), OpNameByType(OperationType()));
  return source;
}

// A linked operation is run first and must deliver exactly one shape; the merge mode of layer
// sources does not apply to it. With 3 result shapes, 8264 is raised with the name and kind of the
// linked operation.
OGRGeometryH TVClass_VORE_TopoOperation::InputShapeA(QList<const TVClass_VORE_TopoOperation*>& AChain) {
  TVClass_VORE_TSQSource* a = VORE_TSQSources()->Source(0);
  if (a->SourceType() == st_Layer) return CheckedLayerSourceA()->GetResultObject(0).CloneGeometry();
  TVClass_VORE_TopoOperation* linked = LinkedOperation(a->GetVORE_TSQLinkSource()->LinkName());
  linked->ExecuteGuarded(AChain);
  CheckResultCount(linked->ResultCount(), linked->DisplayName(), OpNameByType(linked->OperationType()));
  return linked->GetResult(0).CloneGeometry();
}

// The chain lives for one call, so an exception on the way needs no clean-up of its entries.
void TVClass_VORE_TopoOperation::Execute() {
  QList<const TVClass_VORE_TopoOperation*> chain;
  ExecuteGuarded(chain);
}

// The chain holds the operations on the current path, not those already done. If A and B of
// operation 2 both link to operation 1, the chain goes from [2] to [2, 1], back to [2] and again
// to [2, 1] without an error. If operation 1 links back to 2, then 2 is found in [2, 1] and the
// call raises.
void TVClass_VORE_TopoOperation::ExecuteGuarded(QList<const TVClass_VORE_TopoOperation*>& AChain) {
  if (AChain.contains(this))
    throw EVardokError::CreateStr(
        QStringLiteral("The operation [%1] refers to its own result through other operations.").arg(GetUserClassName()));
  AChain << this;
  switch (OperationType()) {
    case tot_Union:
    case tot_Intersect:
    case tot_Difference:
    case tot_SymDifference: ExecuteCombine(AChain); break;
    // Comparison and the kinds with one input work on layer sources alone, so they do not need the
    // chain.
    case tot_Compare: ExecuteCompare(); break;
    case tot_ConvexHull:
    case tot_Buffer: ExecuteSingle(); break;
  }
  // Without this step a second link to the same operation would be taken for a circle.
  AChain.removeLast();
}

// Shape A is combined with the shapes of B one at a time, so a B of three shapes gives up to three
// results. A difference then yields A minus B1, A minus B2 and A minus B3 separately, not A minus
// all of them; that needs a B united into one shape. The result is cleared first, so a failing
// input leaves it empty rather than outdated.
void TVClass_VORE_TopoOperation::ExecuteCombine(QList<const TVClass_VORE_TopoOperation*>& AChain) {
  ClearResult();
  // A copy: a link of B to the same operation as A computes that operation anew.
  const TGISGeometryHolder a(InputShapeA(AChain));
  if (!a.G) return;
  const TGIS_TopologyCombineType combine = TranslateToTatukCombineType(OperationType());
  TVClass_VORE_TSQSource* b = VORE_TSQSources()->Source(1);
  // These are references, not copies. For a link they point into the result layer of the linked
  // operation, which stays in place because nothing below runs that operation again.
  QList<TGISShapeRef> shapes;
  if (b->SourceType() == st_Layer) {
    TVClass_VORE_TSQLayerSource* source = b->GetVORE_TSQLayerSource();
    source->ExecuteIfNeeded();
    for (qint32 i = 0; i < source->ResultCount(); ++i) shapes << source->GetResultObject(i);
  } else {
    TVClass_VORE_TopoOperation* linked = LinkedOperation(b->GetVORE_TSQLinkSource()->LinkName());
    linked->ExecuteGuarded(AChain);
    for (qint32 i = 0; i < linked->ResultCount(); ++i) shapes << linked->GetResult(i);
  }
  for (const TGISShapeRef& shape : shapes) {
    const TGISGeometryHolder other(shape.CloneGeometry());
    if (!other.G) continue;
    const TGISGeometryHolder combined(GISCombine(a.G, other.G, combine));
    // The result carries the origin of the B shape; that of A is not recorded.
    if (combined.G) AddResultShape(combined.G, shape);
  }
}

// Reports whole percents and skips repeats. With 400 pairs, pairs 1 to 3 give 0 and stay silent
// because FProgress starts at 0, pair 4 reports 1 and pair 400 reports 100. APairs must not be 0.
void TVClass_VORE_TopoOperation::ReportProgress(qint64 APair, qint64 APairs) {
  const qint32 value = qint32(APair * 100 / APairs);
  if (value == FProgress) return;
  FProgress = value;
  if (OnProgress) OnProgress(value);
}

void TVClass_VORE_TopoOperation::ExecuteCompare() {
  TVClass_VORE_TSQSources* sources = VORE_TSQSources();
  TVClass_VORE_TSQSource* a = sources->Source(0);
  TVClass_VORE_TSQSource* b = sources->Source(1);
  if (a->SourceType() != st_Layer || b->SourceType() != st_Layer) return;
  TVClass_VORE_TSQLayerSource* sourceA = a->GetVORE_TSQLayerSource();
  TVClass_VORE_TSQLayerSource* sourceB = b->GetVORE_TSQLayerSource();
  sourceA->ExecuteIfNeeded();
  sourceB->ExecuteIfNeeded();
  ClearResult();
  // The geometry copies of one input. Shapes and Handles run in parallel: a shape without geometry
  // is left out of both, so index i means the same shape in each. Geometries keeps the copies
  // alive for the handles.
  struct TSide {
    QList<TGISShapeRef> Shapes;
    std::vector<std::unique_ptr<TGISGeometryHolder>> Geometries;
    QList<OGRGeometryH> Handles;
    explicit TSide(const TVClass_VORE_TSQLayerSource* ASource) {
      for (qint32 i = 0; i < ASource->ResultCount(); ++i) {
        const TGISShapeRef shape = ASource->GetResultObject(i);
        auto geometry = std::make_unique<TGISGeometryHolder>(shape.CloneGeometry());
        if (!geometry->G) continue;
        Shapes << shape;
        Handles << geometry->G;
        Geometries.push_back(std::move(geometry));
      }
    }
  };
  // Declared before the indexes built from their handles, so the geometries are destroyed after
  // them.
  const TSide sideA(sourceA), sideB(sourceB);
  // Pairs go through an index of envelopes instead of testing every pair.
  const TGISShapeIndex indexB(sideB.Handles);
  switch (VORE_TopoOperationParams()->CompareOptions()->CompareType()) {
    case lct_Match: {
      FProgress = 0;
      // If B is empty this is 0, but then upTo never exceeds tested and ReportProgress, which
      // divides by it, is not called.
      const qint64 pairs = qint64(sideA.Shapes.size()) * sideB.Shapes.size();
      qint64 tested = 0;
      // Example with 2 shapes in A and 5 in B, so 10 pairs: if the first A shape has its first hit
      // at index 2, pairs 1 to 3 are counted, up to 30 percent. If the second has no hit, 5 more
      // are counted and the progress ends at 80.
      for (qint32 i = 0; i < sideA.Shapes.size(); ++i) {
        const QList<qint32> hits = indexB.Intersecting(sideA.Handles[i]);
        // The pairs tested in order up to the first match (or all of B) count.
        const qint64 upTo = tested + (hits.isEmpty() ? sideB.Shapes.size() : hits.first() + 1);
        while (tested < upTo) ReportProgress(++tested, pairs);
        if (hits.isEmpty()) continue;
        // A match adds two result shapes, A's and then that of its first partner. Further partners
        // are not added, and a B shape that is the first partner of two A shapes appears twice.
        AddResultShape(sideA.Handles[i], sideA.Shapes[i]);
        AddResultShape(sideB.Handles[hits.first()], sideB.Shapes[hits.first()]);
      }
      break;
    }
    case lct_NoMatch:
    case lct_MatchAOnly:
    case lct_MatchBOnly: {
      const TLayerCompareType type = VORE_TopoOperationParams()->CompareOptions()->CompareType();
      // lct_NoMatch passes both conditions and gives the unmatched shapes of A followed by those
      // of B; the other two types run one half each.
      if (type != lct_MatchBOnly)
        for (qint32 i = 0; i < sideA.Shapes.size(); ++i)
          if (!indexB.AnyIntersects(sideA.Handles[i])) AddResultShape(sideA.Handles[i], sideA.Shapes[i]);
      if (type != lct_MatchAOnly) {
        // The second index is needed just for the search from B to A, so it is not built for
        // lct_MatchAOnly.
        const TGISShapeIndex indexA(sideA.Handles);
        for (qint32 i = 0; i < sideB.Shapes.size(); ++i)
          if (!indexA.AnyIntersects(sideB.Handles[i])) AddResultShape(sideB.Handles[i], sideB.Shapes[i]);
      }
      break;
    }
  }
}

void TVClass_VORE_TopoOperation::ExecuteSingle() {
  ClearResult();
  TVClass_VORE_TSQLayerSource* source = CheckedLayerSourceA();
  // One shape is used even if the source has more; CheckedLayerSourceA has already made sure that
  // index 0 exists.
  const TGISShapeRef shape = source->GetResultObject(0);
  const TGISGeometryHolder input(shape.CloneGeometry());
  if (!input.G) return;
  const TGISGeometryHolder result(OperationType() == tot_ConvexHull
                                  ? GISConvexHull(input.G)
                                  : GISMakeBuffer(input.G, VORE_TopoOperationParams()->BufferOptions()->Distance()));
  if (result.G) AddResultShape(result.G, shape);
}

// ---- Operations and processes -----------------------------------------------------------------

void TVClass_VORE_TopoOperations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_TopoOperation::StaticClass());
}

QString TVClass_VORE_TopoOperations::GetUserClassName() const { return GetMsgText(kMsgOperations); }

void TVClass_VORE_TopoOperations::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  SetCollectionOptions(O, TVClass_VORE_TopoOperation::StaticClass());
}

// Gives nil outside the list or for an item of another class, so callers have to test the result.
TVClass_VORE_TopoOperation* TVClass_VORE_TopoOperations::Operation(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_VORE_TopoOperation*>(Items()[AIndex].get()) : nullptr;
}

void TVClass_VORE_TopoProcess::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VORE_TopoOperations>(2, 1);
}

QString TVClass_VORE_TopoProcess::GetUserClassName() const {
  return DisplayName().isEmpty() ? GetMsgText(kMsgProcess) : DisplayName();
}

TSTMIdf TVClass_VORE_TopoProcess::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokEmbeddedGISProcess;
}

void TVClass_VORE_TopoProcesses::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_TopoProcess::StaticClass());
}

void TVClass_VORE_TopoProcesses::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // ConnectMap has to be called after this point, as the runtime data starts without a map.
  FMap = nullptr;
  PreviewType = pt_Symbol;
}

QString TVClass_VORE_TopoProcesses::GetUserClassName() const { return GetMsgText(kMsgProcesses); }

void TVClass_VORE_TopoProcesses::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  SetCollectionOptions(O, TVClass_VORE_TopoProcess::StaticClass());
}

// Like Operation, this gives nil instead of raising for an index outside the list.
TVClass_VORE_TopoProcess* TVClass_VORE_TopoProcesses::Process(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_VORE_TopoProcess*>(Items()[AIndex].get()) : nullptr;
}
