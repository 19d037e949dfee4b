#pragma once
// An embedded GIS geometry: a polygon or a line as a list of 3D points, stored with a
// stream header of its own so that its binary form can stand alone.

#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_WorldPoints3D;

enum TGeometryBlobType : quint8 { gbt_polygon = 0, gbt_line = 1 };

class TVClass_VORE_Geometry : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VORE_Geometry, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 150; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TGeometryBlobType GeometryType() const { return static_cast<TGeometryBlobType>(GetPVByte(1)); }
  void SetGeometryType(TGeometryBlobType V) { SetPVByte(1, V); }
  TVClass_WorldPoints3D* WorldPoints3D() const;
};
