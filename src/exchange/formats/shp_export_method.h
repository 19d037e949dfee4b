#pragma once
// The GIS vector export: the objects of an object or measurement query as points, or the
// section lines of the cross-section graphics below a documents node or folder as lines,
// written by the format converter into a shapefile (or, in automation, the kind its
// file name's extension gives).

#include <QStringList>
#include <memory>

#include "exchange/publication/publication_method.h"

class TEGISViewer;
class TVClass_VORE_LayerElementar;
class TVClass_VORE_Map;

enum TProduceMode : quint8 { prod_Undefined = 0, prod_Points = 1, prod_Lines = 2 };

class TVClass_PublicationMethodExportSHP : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportSHP, TVClass_PublicationMethod)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(7849); }
  QString GetUserClassName() const override;
  // Object and measurement queries give points, documents nodes and folders lines.
  void InitMethod() override;
  void Execute() override;
  bool CloseMethodAfterExecute() const override { return true; }
  qint32 MethodVUID() const override { return 64; }

  TProduceMode ProduceMode() const { return FProduceMode; }
  // Lines: the node's documents become the candidates.
  void SetProduceMode(TProduceMode AMode);
  // A new map in the viewer with the layer to export. Raises 8559 when lines are to be
  // made and none of the candidates is a cross-section graphic. A layer that fails to
  // build is kept as its reason, which the export raises.
  void CreateLayer(TEGISViewer* AViewer);

  TProduceMode FProduceMode = prod_Undefined;
  QStringList FADCIds;
  // Owned by the map.
  TVClass_VORE_LayerElementar* FResultLayer = nullptr;
  bool FExportOK = false;
  std::unique_ptr<TVClass_VORE_Map> FVardokMap;
  // Why the last CreateLayer built no layer (the layer's reported lines).
  QStringList FLayerFailure;
  // The file written last (the converter's choice when it asked).
  QString FExportFileName;
};
