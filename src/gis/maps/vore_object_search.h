#pragma once
// The search for the shapes of a kernel vector layer that a layer source of a
// topological operation works on: the selected shapes, the shapes meeting a condition
// or all shapes, optionally united into one new shape in a separate result layer. In
// the service it runs on the calling thread and stops at its own stop request or the
// global abort flag, checked after every shape.

#include <QList>
#include <QString>
#include <atomic>

class TGIS_LayerVector;
typedef void* OGRGeometryH;

enum TMergeMode : quint8 { mm_None = 0, mm_Union = 1 };

enum TTSQLayerSourceType : quint8 { lst_activeSelection = 0, lst_Condition = 1, lst_allObjects = 2 };

// One shape of a kernel vector layer (its index into the layer); empty without layer.
struct TGISShapeRef {
  const TGIS_LayerVector* Layer = nullptr;
  qint32 Index = -1;
  bool IsEmpty() const { return !Layer || Index < 0; }
  // A copy of the shape's geometry owned by the caller; nil for an empty reference.
  OGRGeometryH CloneGeometry() const;
  qint64 Uid() const;
};

// What a search found: uids of the source layer, or the uid of the one merged shape
// in the merged-result layer.
class TThreadResultObj {
 public:
  QList<qint64> ResultUIDs;
  bool HasGeneratedResult = false;
  qint32 ResultCounter() const { return qint32(ResultUIDs.size()); }
};

class TEGISObjectSearch {
 public:
  // Neither the layers nor the result object are owned; they outlive the search.
  TEGISObjectSearch(const TGIS_LayerVector* ALayer, TTSQLayerSourceType ASourceType, bool AUseMergeMode,
                    TGIS_LayerVector* ATempResLayer, TThreadResultObj* AThreadResObj, const QString& ACondition);

  // Runs the search once; after a stop request the result stays empty. Raises for a
  // condition the kernel cannot read.
  void Execute();
  void Terminate() { FTerminated = true; }
  // The own stop request or the global abort flag.
  bool Terminated() const;

 private:
  const TGIS_LayerVector* FSourceLayer;
  TTSQLayerSourceType FSourceType;
  QString FCondition;
  bool FMergeMode;
  TThreadResultObj* FThreadResObj;
  TGIS_LayerVector* FTempResLayer;
  std::atomic<bool> FTerminated{false};
};
