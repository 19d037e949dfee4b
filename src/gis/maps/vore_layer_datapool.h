#pragma once
// The data-pool layer: every located object of the map's database as a feature with
// its object id "INVID", labelled with its short name. The objects come from the object
// table of the web data helpers, which live above the maps: the service installs that
// source (SetDatapoolObjectSource); without it a build fails with an error line. The
// layer writes no web JSON.

#include <QString>
#include <QtGlobal>
#include <functional>

#include "gis/maps/vore_layer_vector.h"

class TGIS_LayerVector;
class TVClass_Database;

// Fills the layer with the objects of the database in the system of the EPSG code.
using TDatapoolObjectSource = std::function<void(TVClass_Database& ADatabase, qint32 AEPSG, TGIS_LayerVector& ALayer)>;
void SetDatapoolObjectSource(TDatapoolObjectSource ASource);

class TVClass_VORE_LayerVardokDatapool : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TVClass_VORE_LayerVardokDatapool, TVClass_VORE_LayerElementarVector)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_LayerVardokDatapool)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  qint32 GetImageIndex() const override { return 210; }
  // Builds to its end in either mode.
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
  // A layer of a stored map takes its stored settings; a new one the default point
  // style labelled with the short names.
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  void ShapeSelectionChanged(qint32 AShape) override;
  QString GetObjIDFieldname() const override { return QStringLiteral("INVID"); }
  // A data-pool layer has no web JSON: nothing is written.
  void WEBMAP_LayerToJSON(const QString& /*ATempFileName*/) override {}
  // The kernel layer's EPSG code, copied back from the kernel.
  quint32 LayerEPSGCode() const { return GetPVWord32(2); }
  void SetLayerEPSGCode(quint32 V) { SetPVWord32(2, V); }
};
