#pragma once
// TVClass_UserPolyLine: a named, filled polygon that a user draws into a chart (a chart
// design area), with the formula the chart classifies its data points by, the curve
// settings and whether its points are absolute data coordinates.

#include <QString>

#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_UserPolyLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserPolyLine, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // Name, or "Surfaces" without one.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 150; }
  quint16 GetClassChangeMsg() const override { return 208; }
  // The points (left out inside a grain-size chart setup, which edits them itself), the
  // fill's sign definition and colours, the outline and the curve settings.
  void TreeViewUI_CreateChildNodes() override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_PolyPoints* PolyPoints() const { return GetObjectAs<TVClass_PolyPoints>(2); }
  TVClass_SignOutLine* SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(3); }
  QString Formula() const { return GetPVString(4); }
  void SetFormula(const QString& V) { SetPVString(4, V); }
  quint8 Decimals() const { return GetPVByte(5); }
  void SetDecimals(quint8 V) { SetPVByte(5, V); }
  TVClass_PolyCurve* PolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(6); }
  // The points are absolute data coordinates (their points edit in the absolute form).
  bool AbsoluteCoords() const { return GetPVBoolean(7); }
  void SetAbsoluteCoords(bool V) { SetPVBoolean(7, V); }
  // The chart cuts the polygon at its area.
  bool ClipPoly() const { return GetPVBoolean(8); }
  void SetClipPoly(bool V) { SetPVBoolean(8, V); }
};
