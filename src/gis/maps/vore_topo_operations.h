#pragma once
// Processes of topological operations on the shapes of a map's vector layers: union,
// intersection, difference, symmetric difference, convex hull, buffer and the
// shape-by-shape comparison of two inputs. Each operation computes its result shapes
// into a private result layer; results live in memory only and are computed anew on
// every Execute. Result links between operations are followed with a guard: a link
// to no operation or a circle of links raises instead of recursing without bound.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "gis/kernel/gis_topology.h"
#include "gis/maps/vore_object_search.h"
#include "framework/persistent/tv_vardok.h"

class TGIS_LayerVector;
class TVClass_VORE_Map;
class TVClass_VORE_TSQSources;
class TVClass_VORE_TSQLayerSource;

enum TTopoOpType : quint8 {
  tot_Union = 0,
  tot_Intersect = 1,
  tot_Difference = 2,
  tot_SymDifference = 3,
  tot_ConvexHull = 4,
  tot_Buffer = 5,
  tot_Compare = 6,
};

enum TLayerCompareType : quint8 { lct_Match = 0, lct_NoMatch = 1, lct_MatchAOnly = 2, lct_MatchBOnly = 3 };

enum TPreviewType : quint8 { pt_Symbol = 0, pt_RealData = 1 };

using TProgressEvent = std::function<void(qint32 AValue)>;

class TVClass_VORE_BufferOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_BufferOptions, TV_Vardok)

 public:
  void InitProperties() override;
  double Distance() const { return GetPVReal(1); }
  void SetDistance(double V) { SetPVReal(1, V); }
};

// The tolerance is stored for the editor; the comparison does not use it.
class TVClass_VORE_CompareOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_CompareOptions, TV_Vardok)

 public:
  void InitProperties() override;
  TLayerCompareType CompareType() const { return TLayerCompareType(GetPVByte(1)); }
  void SetCompareType(TLayerCompareType V) { SetPVByte(1, V); }
  bool UseToleranceDistance() const { return GetPVBoolean(2); }
  double ToleranceDistance() const { return GetPVReal(3); }
};

class TVClass_VORE_TopoOperationParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TopoOperationParams, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VORE_BufferOptions* BufferOptions() const { return GetObjectAs<TVClass_VORE_BufferOptions>(1); }
  TVClass_VORE_CompareOptions* CompareOptions() const { return GetObjectAs<TVClass_VORE_CompareOptions>(2); }
};

class TVClass_VORE_TopoOperation : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TopoOperation, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // DisplayName, else the kind's name and the sort id: "Buffer (3)".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 108; }
  // A new operation gets its two sources A and B.
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;

  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& V) { SetPVString(1, V); }
  TTopoOpType OperationType() const { return TTopoOpType(GetPVByte(2)); }
  void SetOperationType(TTopoOpType V) { SetPVByte(2, V); }
  TVClass_VORE_TSQSources* VORE_TSQSources() const;
  TVClass_VORE_TopoOperationParams* VORE_TopoOperationParams() const {
    return GetObjectAs<TVClass_VORE_TopoOperationParams>(4);
  }

  static bool IsTwoInputKind(TTopoOpType AOpType) { return AOpType <= tot_SymDifference || AOpType == tot_Compare; }
  static void GetOperationNames(QStringList& AList);
  static TTopoOpType OpTypeByName(const QString& AOpName);
  static QString OpNameByType(TTopoOpType AOpType);
  // Raises "internal Error: 5253/070111" for the one-input kinds.
  static TGIS_TopologyCombineType TranslateToTatukCombineType(TTopoOpType AOpType);

  // A preview shape owned by the caller (OGR_G_DestroyGeometry); nil when empty. The
  // buffer previews with distance 1.
  OGRGeometryH CalculatePreview(OGRGeometryH AInputShapeA, OGRGeometryH AInputShapeB,
                                OGRGeometryH AInputShapeC) const;
  // Computes the result; raises 8263/8264 for an unusable input A and an error for a
  // link to no operation or a circle of links.
  void Execute();
  qint32 ResultCount() const { return qint32(FResultUIDs.size()); }
  // The result shape at the index; raises the list's index error outside the result.
  TGISShapeRef GetResult(qint32 AIndex) const;
  const TGIS_LayerVector* ResultLayer() const { return FResultLayer.get(); }
  qint32 Progress() const { return FProgress; }
  TProgressEvent OnProgress;

  void SetTargetMap(TVClass_VORE_Map* AMap) { FTargetMap = AMap; }
  // The target map, else the map of the enclosing processes list (then kept).
  TVClass_VORE_Map* GetTargetMap() const;
  bool GetRealDataPreview() const;
  void SetRealDataPreview(bool Value);

 private:
  class TVClass_VORE_TopoOperations* Operations() const;
  TVClass_VORE_TopoOperation* LinkedOperation(const QString& ALinkName) const;
  void ExecuteGuarded(QList<const TVClass_VORE_TopoOperation*>& AChain);
  void ClearResult();
  void AddResultShape(OGRGeometryH AGeometry, const TGISShapeRef& ASource);
  void CheckResultCount(qint32 ACount, const QString& AName, const QString& AKindName) const;
  // A copy of shape A (owned by the caller) and the shape it is; nil without one.
  OGRGeometryH InputShapeA(QList<const TVClass_VORE_TopoOperation*>& AChain);
  TVClass_VORE_TSQLayerSource* CheckedLayerSourceA();
  void ExecuteCombine(QList<const TVClass_VORE_TopoOperation*>& AChain);
  void ExecuteCompare();
  void ExecuteSingle();
  void ReportProgress(qint64 APair, qint64 APairs);

  QList<qint64> FResultUIDs;
  std::unique_ptr<TGIS_LayerVector> FResultLayer;
  mutable TVClass_VORE_Map* FTargetMap = nullptr;
  qint32 FProgress = 0;
};

class TVClass_VORE_TopoOperations : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TopoOperations, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 402; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VORE_TopoOperation* Operation(qint32 AIndex) const;
};

class TVClass_VORE_TopoProcess : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VORE_TopoProcess, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void SetUserClassName(const QString& V) override { SetDisplayName(V); }
  qint32 GetImageIndex() const override { return 341; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& V) { SetPVString(1, V); }
  TVClass_VORE_TopoOperations* VORE_TopoOperations() const { return GetObjectAs<TVClass_VORE_TopoOperations>(2); }
};

class TVClass_VORE_TopoProcesses : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TopoProcesses, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 45; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  void ConnectMap(TVClass_VORE_Map* AMap) { FMap = AMap; }
  TVClass_VORE_Map* Map() const { return FMap; }
  TPreviewType PreviewType = pt_Symbol;
  TVClass_VORE_TopoProcess* Process(qint32 AIndex) const;

 private:
  TVClass_VORE_Map* FMap = nullptr;
};
