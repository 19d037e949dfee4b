#pragma once
// A stored list of 3D world points (X, Y, Z), kept in the order they were added.
// Charts keep their sector points in it; sections and map geometries their vertices,
// which 3D exports write out as Ungenerate TIN text.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class QTextStream;

// What an Ungenerate import read: the bounding box of the points, whether points were
// left over the limit, and the counts. The TIN import leaves PolyC, HasCoordErr and
// HasSignDefs as they start.
struct TVLU_UngResult {
  double MinX = 1e27;
  double MaxX = -1e27;
  double MinY = 1e27;
  double MaxY = -1e27;
  bool OverMaxPP = false;
  bool HasCoordErr = false;
  bool HasSignDefs = false;
  qint32 PolyC = 0;
  qint32 PntC = 0;
};

// A TIN file gives at most this many points; the lines after them only set OverMaxPP.
inline constexpr qint32 UngenerateTinMaxPoints = 8193;

class TVClass_WorldPoint3D : public TV_Vardok {
  VARDOK_CLASS(TVClass_WorldPoint3D, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_WorldPoint3D)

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
  // Appends the first three numbers of each line as X, Y and Z; a line with fewer
  // numbers, or one whose first three are not all finite numbers, is skipped.
  void AddFromASCII(const QStringList& AList);
  // Replaces the points by those of an Ungenerate TIN text file: lines of a point
  // number, X, Y and Z ("D" exponents allowed); other lines are skipped. An unopenable
  // file raises 1686 and leaves the list empty; a set abort flag stops the reading and
  // empties the list.
  void LoadFromUngenerateTin(const QString& AFileName, TVLU_UngResult& AUngResult);
  // The same from an open text.
  void LoadFromUngenerateTin(QTextStream& AStream, TVLU_UngResult& AUngResult);
  // Point AIndex (0-based); nil outside the list.
  TVClass_WorldPoint3D* Point(qint32 AIndex) const;
  // As Ungenerate TIN text: one line per point, "X Y Z" with 5 decimals and "." whatever
  // the locale, after the point's 1-based number when asked for; then "END".
  void SaveToUngenerateTin(QStringList& ALines, bool AWithIds) const;
};
