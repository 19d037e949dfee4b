#pragma once
// Points in the world with an elevation (x, y in the map's units, z), kept in order:
// the vertices of 3D lines and of ground-model cuts, written out as Ungenerate TIN text.

#include <QStringList>

#include "model/framework/tv_vardok.h"

class TVClass_WorldPoint3D : public TV_Vardok {
  VARDOK_CLASS(TVClass_WorldPoint3D, TV_Vardok)

 public:
  void InitProperties() override;
  double X() const { return GetPVReal(1); }
  void SetX(double V) { SetPVReal(1, V); }
  double Y() const { return GetPVReal(2); }
  void SetY(double V) { SetPVReal(2, V); }
  double Z() const { return GetPVReal(3); }
  void SetZ(double V) { SetPVReal(3, V); }
};

class TVClass_WorldPoints3D : public TV_Vardok {
  VARDOK_CLASS(TVClass_WorldPoints3D, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_WorldPoint3D* Point(qint32 AIndex) const;
  TVClass_WorldPoint3D* AddPoint(double AX, double AY, double AZ);
  // One line per point, "X Y Z" with 5 decimals and "." whatever the locale, after the
  // point's 1-based number when asked for; then "END".
  void SaveToUngenerateTin(QStringList& ALines, bool AWithIds) const;
};
