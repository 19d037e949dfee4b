#pragma once
// The data-pool layer: every located object of the map's database as a feature with
// its object id "INVID", labelled with its short name. So far the stored class (its
// kind, its coordinate-system code and its place among the map classes); it builds
// no kernel layer yet and, as it always will, writes no web JSON.

#include <QString>
#include <QtGlobal>

#include "gis/maps/vore_layer_vector.h"

class TVClass_VORE_LayerVardokDatapool : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TVClass_VORE_LayerVardokDatapool, TVClass_VORE_LayerElementarVector)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  qint32 GetImageIndex() const override { return 210; }
  QString GetObjIDFieldname() const override { return QStringLiteral("INVID"); }
  // The kernel layer's EPSG code, copied back from the kernel.
  quint32 LayerEPSGCode() const { return GetPVWord32(2); }
  void SetLayerEPSGCode(quint32 V) { SetPVWord32(2, V); }
};
