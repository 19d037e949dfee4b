#include "graphics/document/map_layout.h"

#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLayoutExtent, TV_Vardok, 782,
                       {1, "UserExtentXMin", "TV_PropertyReal"},
                       {2, "UserExtentYMin", "TV_PropertyReal"},
                       {3, "UserExtentXMax", "TV_PropertyReal"},
                       {4, "UserExtentYMax", "TV_PropertyReal"},
                       {5, "UseUserExtent", "TV_PropertyBoolean"},
                       {6, "RoundMapLimits", "TV_PropertyBoolean"},
                       {7, "RoundStep", "TV_PropertyReal"},
                       {8, "KeepScale", "TV_PropertyBoolean"},
                       {9, "UseUserCenter", "TV_PropertyBoolean"},
                       {10, "CenterExtentXMin", "TV_PropertyReal"},
                       {11, "CenterExtentYMin", "TV_PropertyReal"},
                       {12, "CenterExtentXMax", "TV_PropertyReal"},
                       {13, "CenterExtentYMax", "TV_PropertyReal"},
                       {14, "XCoordMacro", "TV_PropertyString"},
                       {15, "YCoordMacro", "TV_PropertyString"},
                       {16, "EPSGMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLegend, TV_Vardok, 783,
                       {1, "DrawLegend", "TV_PropertyBoolean"},
                       {2, "XOffset", "TV_PropertyInt16"},
                       {3, "YOffset", "TV_PropertyInt16"},
                       {4, "XWide", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapScaleBar, TV_Vardok, 957,
                       {1, "DrawScaleBar", "TV_PropertyBoolean"},
                       {2, "X1", "TV_PropertyInt16"},
                       {3, "Y1", "TV_PropertyInt16"},
                       {4, "ScaleBarHeight", "TV_PropertyInt16"},
                       {6, "ScaleBarWidthPercent", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapNorthArrow, TV_Vardok, 1247,
                       {1, "DrawNorthArrow", "TV_PropertyBoolean"},
                       {2, "X1", "TV_PropertyInt16"},
                       {3, "Y1", "TV_PropertyInt16"},
                       {4, "Width", "TV_PropertyInt16"},
                       {5, "Height", "TV_PropertyInt16"},
                       {6, "Angle", "TV_PropertyInt32"},
                       {7, "RotationType", "TV_PropertyByte"},
                       {8, "UserRotationPointX", "TV_PropertyReal"},
                       {9, "UserRotationPointY", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLayout, TV_Vardok, 884,
                       {1, "Extent", "TVClass_VORE_MapLayoutExtent"},
                       {3, "Legend", "TVClass_VORE_MapLegend"},
                       {4, "ScaleBar", "TVClass_VORE_MapScaleBar"},
                       {6, "NorthArrow", "TVClass_VORE_MapNorthArrow"})

namespace {
TGIS_Extent ExtentOf(const TV_Vardok& AOwner, qint32 AFirst) {
  return TGIS_Extent{AOwner.GetPVReal(AFirst), AOwner.GetPVReal(AFirst + 1), AOwner.GetPVReal(AFirst + 2),
                     AOwner.GetPVReal(AFirst + 3)};
}
void SetExtentOf(TV_Vardok& AOwner, qint32 AFirst, const TGIS_Extent& E) {
  AOwner.SetPVReal(AFirst, E.XMin);
  AOwner.SetPVReal(AFirst + 1, E.YMin);
  AOwner.SetPVReal(AFirst + 2, E.XMax);
  AOwner.SetPVReal(AFirst + 3, E.YMax);
}
}  // namespace

void TVClass_VORE_MapLayoutExtent::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3, 4}) InitProperty<TV_PropertyReal>(i);
  InitProperty<TV_PropertyByte>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetRoundMapLimits(true);
  if (InitProperty<TV_PropertyReal>(7)) SetRoundStep(1000);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
  for (qint32 i : {10, 11, 12, 13}) InitProperty<TV_PropertyReal>(i);
  if (InitProperty<TV_PropertyString>(14)) SetPVString(14, QStringLiteral("$XCOORD$"));
  if (InitProperty<TV_PropertyString>(15)) SetPVString(15, QStringLiteral("$YCOORD$"));
  if (InitProperty<TV_PropertyString>(16)) SetPVString(16, QStringLiteral("$EPSG@C$"));
}

TGIS_Extent TVClass_VORE_MapLayoutExtent::UserExtent() const { return ExtentOf(*this, 1); }
void TVClass_VORE_MapLayoutExtent::SetUserExtent(const TGIS_Extent& E) { SetExtentOf(*this, 1, E); }
TGIS_Extent TVClass_VORE_MapLayoutExtent::UserCenterExtent() const { return ExtentOf(*this, 10); }
void TVClass_VORE_MapLayoutExtent::SetUserCenterExtent(const TGIS_Extent& E) { SetExtentOf(*this, 10, E); }

void TVClass_VORE_MapLegend::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyInt16>(2)) SetXOffset(-500);
  InitProperty<TV_PropertyInt16>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetXWide(490);
}

void TVClass_VORE_MapScaleBar::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyInt16>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetPVInt16(4, 20);
  if (InitProperty<TV_PropertyInt16>(6)) SetScaleBarWidthPercent(20);
}

void TVClass_VORE_MapNorthArrow::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, 50);
  if (InitProperty<TV_PropertyInt16>(3)) SetPVInt16(3, 50);
  if (InitProperty<TV_PropertyInt16>(4)) SetPVInt16(4, 70);
  if (InitProperty<TV_PropertyInt16>(5)) SetPVInt16(5, 70);
  InitProperty<TV_PropertyInt32>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyReal>(8);
  InitProperty<TV_PropertyReal>(9);
}

bool TVClass_VORE_MapNorthArrow::GetRotationPoint(const TGIS_Extent& AFullExtent, double& X, double& Y) const {
  switch (RotationType()) {
    case rpt_CurrentViewCenter:
      X = AFullExtent.XMin + (AFullExtent.XMax - AFullExtent.XMin) / 2;
      Y = AFullExtent.YMin + (AFullExtent.YMax - AFullExtent.YMin) / 2;
      return true;
    case rpt_UserPoint:
      X = UserRotationPointX();
      Y = UserRotationPointY();
      return true;
    default: return false;
  }
}

void TVClass_VORE_MapLayout::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_MapLayoutExtent>(1);
  InitVardokClass<TVClass_VORE_MapLegend>(3);
  InitVardokClass<TVClass_VORE_MapScaleBar>(4);
  InitVardokClass<TVClass_VORE_MapNorthArrow>(6);
}

TVClass_VORE_MapLayoutExtent* TVClass_VORE_MapLayout::Extent() const {
  return static_cast<TVClass_VORE_MapLayoutExtent*>(FindChildObject(1));
}
TVClass_VORE_MapLegend* TVClass_VORE_MapLayout::Legend() const {
  return static_cast<TVClass_VORE_MapLegend*>(FindChildObject(3));
}
TVClass_VORE_MapScaleBar* TVClass_VORE_MapLayout::ScaleBar() const {
  return static_cast<TVClass_VORE_MapScaleBar*>(FindChildObject(4));
}
TVClass_VORE_MapNorthArrow* TVClass_VORE_MapLayout::NorthArrow() const {
  return static_cast<TVClass_VORE_MapNorthArrow*>(FindChildObject(6));
}
