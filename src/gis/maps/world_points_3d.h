#pragma once
// A stored list of 3D world points (X, Y, Z), kept in the order they were added.
// Charts keep their sector points in it; sections and map geometries their vertices,
// which 3D exports write out as Ungenerate TIN text.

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

  TVClass_WorldPoint3D* AddPoint(double AX, double AY, double AZ);
  // Point AIndex (0-based); nil outside the list.
  TVClass_WorldPoint3D* Point(qint32 AIndex) const;
  // As Ungenerate TIN text: one line per point, "X Y Z" with 5 decimals and "." whatever
  // the locale, after the point's 1-based number when asked for; then "END".
  void SaveToUngenerateTin(QStringList& ALines, bool AWithIds) const;
};
