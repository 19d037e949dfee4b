/*
 * Holds the settings of a map placed on a page (extent, legend, scale bar, north arrow, links) and
 * turns the legend and scale bar into plain graphic elements. Each settings class keeps its values
 * in numbered slots: the class tables declare them, InitProperties creates them with defaults, and
 * the accessors read them by the same number. Extents are worked out from map information supplied
 * by a parent object, and the results go into the stored user centre extent. For the legend,
 * ConnectCurrentLegend must run before GetElementList, which otherwise adds nothing. Both element
 * builders also need a graphic above them in the parent chain and append to a list owned by the
 * caller.
 */
#include "graphics/document/map_layout.h"

#include <QBuffer>
#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_overlays.h"
#include "graphics/document/site_plan_frame.h"
#include "model/links/portal_links.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/vore_legend.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_property.h"

// The number before each name is the slot that InitProperties and the accessors use, so a changed
// number here must be changed there too. The four values of an extent must keep consecutive slots,
// because ExtentOf and SetExtentOf count up from the first one.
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
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLegend_LayerOptions, TV_Vardok, 1361,
                       {1, "DrawSeparatorLine", "TV_PropertyBoolean"},
                       {2, "Font", "TVClass_Font"},
                       {3, "Line", "TVClass_Line"},
                       {4, "XShift", "TV_PropertyInt16"},
                       {5, "ShowLayerNames", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLegend_ItemOptions, TV_Vardok, 1362,
                       {1, "Font", "TVClass_Font"},
                       {2, "XShift", "TV_PropertyInt16"},
                       {3, "ImageSize", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLegend, TV_Vardok, 783,
                       {1, "DrawLegend", "TV_PropertyBoolean"},
                       {2, "XOffset", "TV_PropertyInt16"},
                       {3, "YOffset", "TV_PropertyInt16"},
                       {4, "XWide", "TV_PropertyInt16"},
                       {5, "LayerOptions", "TVClass_VORE_MapLegend_LayerOptions"},
                       {6, "ItemOptions", "TVClass_VORE_MapLegend_ItemOptions"},
                       {8, "Background", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_ScaleBar, TV_Vardok, 965,
                       {1, "Dividers", "TV_PropertyByte"},
                       {2, "MapUnits", "TV_PropertyString"},
                       {3, "Alignment", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ScaleBarText, TV_Vardok, 966, {1, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_ScaleBarParams, TV_Vardok, 963,
                       {1, "ScaleBar", "TVClass_ScaleBar"},
                       {2, "ScaleBarText", "TVClass_ScaleBarText"},
                       {3, "FirstBar", "TVClass_SignOutLine"},
                       {4, "SecondBar", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapScaleBar, TV_Vardok, 957,
                       {1, "DrawScaleBar", "TV_PropertyBoolean"},
                       {2, "X1", "TV_PropertyInt16"},
                       {3, "Y1", "TV_PropertyInt16"},
                       {4, "ScaleBarHeight", "TV_PropertyInt16"},
                       {5, "ScaleBarParams", "TVClass_ScaleBarParams"},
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
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapObjectLinks, TV_Vardok, 1242,
                       {0, "VORE_MapObjectLink", "TVClass_VORE_MapObjectLink"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapLayout, TV_Vardok, 884,
                       {1, "Extent", "TVClass_VORE_MapLayoutExtent"},
                       {2, "Frames", "TVClass_SitePlanFrames"},
                       {3, "Legend", "TVClass_VORE_MapLegend"},
                       {4, "ScaleBar", "TVClass_VORE_MapScaleBar"},
                       {5, "MapObjectLinks", "TVClass_VORE_MapObjectLinks"},
                       {6, "NorthArrow", "TVClass_VORE_MapNorthArrow"},
                       {7, "OverlayManager", "TVClass_VORE_OverlayManager"})

namespace {
// Reads four neighbouring slots in the order XMin, YMin, XMax, YMax. With AFirst 10 these are
// slots 10 to 13.
TGIS_Extent ExtentOf(const TV_Vardok& AOwner, qint32 AFirst) {
  return TGIS_Extent{AOwner.GetPVReal(AFirst), AOwner.GetPVReal(AFirst + 1), AOwner.GetPVReal(AFirst + 2),
                     AOwner.GetPVReal(AFirst + 3)};
}
// Writes in the same slot order as ExtentOf; the two must stay in step or minimum and maximum
// values change places.
void SetExtentOf(TV_Vardok& AOwner, qint32 AFirst, const TGIS_Extent& E) {
  AOwner.SetPVReal(AFirst, E.XMin);
  AOwner.SetPVReal(AFirst + 1, E.YMin);
  AOwner.SetPVReal(AFirst + 2, E.XMax);
  AOwner.SetPVReal(AFirst + 3, E.YMax);
}
}  // namespace

// A default is written just where InitProperty returns true for the slot. The limits of both
// extents and the flags in slots 5, 8 and 9 get no explicit default.
void TVClass_VORE_MapLayoutExtent::InitProperties() {
  inherited::InitProperties();
  for (qint32 i : {1, 2, 3, 4}) InitProperty<TV_PropertyReal>(i);
  InitProperty<TV_PropertyByte>(5);
  // Rounding of the map limits starts switched on, with the step of 1000 set in the next slot.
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

// The map information belongs to whichever parent offers the source interface. The result is null
// when no parent does, so callers have to test it.
IVardokVOREMapInfo* TVClass_VORE_MapLayoutExtent::GetVOREMapInfo() const {
  IVardokVOREMapInfoSource* source = nullptr;
  return ParentSupports(source) ? source->VORE_GetMapInfo() : nullptr;
}

// Middle of the extent now displayed, not of the stored user centre extent. A displayed range of
// 100 to 300 gives 200; without map information the result is 0.
double TVClass_VORE_MapLayoutExtent::CenterX() const {
  const IVardokVOREMapInfo* info = GetVOREMapInfo();
  if (!info) return 0;
  const TGIS_Extent e = info->DisplayExtent();
  return e.XMin + (e.XMax - e.XMin) / 2;
}

double TVClass_VORE_MapLayoutExtent::CenterY() const {
  const IVardokVOREMapInfo* info = GetVOREMapInfo();
  if (!info) return 0;
  const TGIS_Extent e = info->DisplayExtent();
  return e.YMin + (e.YMax - e.YMin) / 2;
}

// Shifts both X limits of the stored extent by the distance from the displayed centre to AX, so
// its width is kept. With a displayed centre of 200 and AX 250, a stored range of 100 to 300
// becomes 150 to 350. The Y limits are not touched.
void TVClass_VORE_MapLayoutExtent::SetCenterX(double AX) {
  const double d = AX - CenterX();
  TGIS_Extent e = UserCenterExtent();
  e.XMin += d;
  e.XMax += d;
  SetUserCenterExtent(e);
}

// The counterpart of SetCenterX for the Y limits; the height of the stored extent is kept.
void TVClass_VORE_MapLayoutExtent::SetCenterY(double AY) {
  const double d = AY - CenterY();
  TGIS_Extent e = UserCenterExtent();
  e.YMin += d;
  e.YMax += d;
  SetUserCenterExtent(e);
}

// Stores an extent around the displayed centre that makes the layout rectangle show the map at 1 :
// AScale. A rectangle 2000 units wide is 20 cm; at 1 : 500 it covers 100 m, and 2000 * 500 / 20000
// gives the half width of 50 m. A scale of 0 or absent map information leaves the stored extent as
// it was.
void TVClass_VORE_MapLayoutExtent::SetCenterScale(double AScale) {
  const IVardokVOREMapInfo* info = GetVOREMapInfo();
  if (AScale == 0 || !info) return;
  const QRect r = info->GetMapLayoutRect();
  // Page units of 1/100 cm at 1 : scale give map metres.
  const double halfWidth = r.width() * AScale / 20000;
  // The divisor is 100 units per cm times 100 cm per metre, doubled because half the size is
  // wanted.
  const double halfHeight = r.height() * AScale / 20000;
  const double x = CenterX(), y = CenterY();
  SetUserCenterExtent(TGIS_Extent{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight});
}

// Widens one side of the extent until it has the proportions of the element on the page, keeping
// the middle, and stores the result as the user centre extent. The given area stays inside the
// result because neither side shrinks. For an element of 200 by 100, an extent of 0 to 300 both
// ways becomes -150 to 450 in X and stays 0 to 300 in Y.
void TVClass_VORE_MapLayoutExtent::AdjustUserCenter(const TGIS_Extent& AExtent) {
  const auto* element =
      static_cast<const TVClass_GraphicElementar*>(GetParentClass(TVClass_GraphicElementar::StaticClass()));
  const TVClass_GraphicBasic* b = element ? element->Basic() : nullptr;
  // Besides the null cases this keeps a zero height out of the ratio below. Map information is
  // required here even though the extent comes in as a parameter.
  if (!b || !GetVOREMapInfo() || b->XWide() <= 0 || b->YWide() <= 0) return;
  double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  // An empty or inverted extent has no usable proportions and would lead to a division by zero, so
  // the stored extent is kept.
  if (w <= 0 || h <= 0) return;
  // The cast forces a floating-point division; whole numbers would turn 300 by 200 into 1 instead
  // of 1.5.
  const double ratio = double(b->XWide()) / b->YWide();
  // An extent too narrow for the element gets a larger width, otherwise the height grows. With
  // equal proportions both branches give the same size back.
  if (w / h < ratio)
    w = h * ratio;
  else
    h = w / ratio;
  const double cx = AExtent.XMin + (AExtent.XMax - AExtent.XMin) / 2;
  const double cy = AExtent.YMin + (AExtent.YMax - AExtent.YMin) / 2;
  SetUserCenterExtent(TGIS_Extent{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
}

// Fits the extent now displayed to the element; without map information nothing is stored.
void TVClass_VORE_MapLayoutExtent::AdjustUserCenter() {
  if (const IVardokVOREMapInfo* info = GetVOREMapInfo()) AdjustUserCenter(info->DisplayExtent());
}

// ---- Legend -------------------------------------------------------------------------------------

void TVClass_VORE_MapLegend_LayerOptions::InitProperties() {
  // Layer headings start with their name and a separator line shown, a font size of 10 and an
  // indent of 20 page units.
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawSeparatorLine(true);
  if (InitVardokClass<TVClass_Font>(2)) Font()->SetFontSize(10);
  if (InitVardokClass<TVClass_Line>(3)) Line()->SetColor(0xEE0000);
  if (InitProperty<TV_PropertyInt16>(4)) SetPVInt16(4, 20);
  if (InitProperty<TV_PropertyByte>(5)) SetShowLayerNames(true);
}
TVClass_Font* TVClass_VORE_MapLegend_LayerOptions::Font() const { return GetObjectAs<TVClass_Font>(2); }
TVClass_Line* TVClass_VORE_MapLegend_LayerOptions::Line() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_VORE_MapLegend_ItemOptions::InitProperties() {
  inherited::InitProperties();
  if (InitVardokClass<TVClass_Font>(1)) Font()->SetFontSize(8);
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, 30);
  // In page units of 1/100 cm, so the legend pictures start at 0.7 cm. ConnectCurrentLegend
  // converts this to pixels, while GetElementList uses it as it is.
  if (InitProperty<TV_PropertyInt16>(3)) SetImageSize(70);
}
TVClass_Font* TVClass_VORE_MapLegend_ItemOptions::Font() const { return GetObjectAs<TVClass_Font>(1); }

// Slot 7 is not created, matching the gap in the class table. The draw flag and the Y offset get
// no explicit default.
void TVClass_VORE_MapLegend::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyInt16>(2)) SetXOffset(-500);
  InitProperty<TV_PropertyInt16>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetXWide(490);
  InitVardokClass<TVClass_VORE_MapLegend_LayerOptions>(5);
  InitVardokClass<TVClass_VORE_MapLegend_ItemOptions>(6);
  InitVardokClass<TVClass_SignOutLine>(8);
}

// Starts with no legend connected, the state in which GetElementList adds nothing.
void TVClass_VORE_MapLegend::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCurrentLegend = nullptr;
  FLegendRect = QRect();
}

TVClass_VORE_MapLegend_LayerOptions* TVClass_VORE_MapLegend::LayerOptions() const {
  return GetObjectAs<TVClass_VORE_MapLegend_LayerOptions>(5);
}
TVClass_VORE_MapLegend_ItemOptions* TVClass_VORE_MapLegend::ItemOptions() const {
  return GetObjectAs<TVClass_VORE_MapLegend_ItemOptions>(6);
}
TVClass_SignOutLine* TVClass_VORE_MapLegend::Background() const { return GetObjectAs<TVClass_SignOutLine>(8); }

// Remembers the legend and the page rectangle for the next GetElementList and sets the legend's
// picture size. The legend is not taken over or freed here, so it must still exist when
// GetElementList reads it. Passing null disconnects it.
void TVClass_VORE_MapLegend::ConnectCurrentLegend(TVardokVORELegend* ALegend, const QRect& ARect) {
  FCurrentLegend = ALegend;
  FLegendRect = ARect;
  if (!ALegend) return;
  // Dots per inch divided by 2.54 gives pixels per cm, and the size divided by 100 gives cm. At 96
  // DPI a size of 70 becomes 26 pixels.
  const qint32 pixels = RoundToInt32(ALegend->FDPI / 2.54 * ItemOptions()->ImageSize() / 100.0);
  ALegend->SetImageSize(pixels, pixels);
}

namespace {
// Finds the graphic that contains the object, or null. The static cast relies on GetParentClass
// being asked for exactly this class.
TVClass_Graphic* GraphicAbove(const TV_Vardok& AObject) {
  return static_cast<TVClass_Graphic*>(AObject.GetParentClass(TVClass_Graphic::StaticClass()));
}
}  // namespace

// Lays the legend out from top to bottom with y as the running position: for each layer the name,
// the separator line, then one row per item. The connected rectangle gives the left edge, top and
// width, whereas the final height follows from the contents.
void TVClass_VORE_MapLegend::GetElementList(TVClass_GraphicObjects* AElementList, quint8 ALayer) {
  TVClass_Graphic* graphic = GraphicAbove(*this);
  if (!graphic || !AElementList || !FCurrentLegend) return;
  const TVClass_VORE_MapLegend_LayerOptions* layerOptions = LayerOptions();
  const TVClass_VORE_MapLegend_ItemOptions* itemOptions = ItemOptions();
  const qint32 x0 = FLegendRect.left(), width = FLegendRect.width();
  const qint32 top = FLegendRect.top();
  const qint32 xl = layerOptions->XShift(), xi = itemOptions->XShift(), size = itemOptions->ImageSize();
  qint32 y = top;
  // Added ahead of the contents so that it precedes them in the list. Its height is provisional
  // until the contents have been laid out.
  TVClass_DrawRectangle* background =
      graphic->OBJECTS_AddRectangle(AElementList, x0, y, width, FLegendRect.height(), ALayer, Background());
  y += 10;
  // Layers are listed from last to first. The index l stays the layer's own index, which
  // GetLegendPicture needs further down. An empty list starts at -1 and skips the loop.
  for (qint32 l = qint32(FCurrentLegend->Layers.size()) - 1; l >= 0; --l) {
    const TVardokVORELegend::TLayer& layer = FCurrentLegend->Layers.at(l);
    if (layerOptions->ShowLayerNames()) {
      y += 20;
      // The text is indented on the left, and the same indent plus 8 units is kept free on the
      // right: a width of 490 with an indent of 20 leaves 442.
      const TVClass_DrawText* t = graphic->OBJECTS_AddTextClipped(AElementList, ALayer, layer.Name, layerOptions->Font(),
                                                                  x0 + xl, y, width - 2 * xl - 8);
      // Advances by the height the text element really has, since it depends on font and text. If
      // no element was created, just the gap of 10 is added.
      y += (t ? t->Basic()->YWide() : 0) + 10;
    }
    // The line runs across the full legend width, without the layer indent.
    if (layerOptions->DrawSeparatorLine()) {
      graphic->OBJECTS_AddLine(AElementList, x0, y, width, 0, ALayer, layerOptions->Line());
      y += 10;
    }
    for (qint32 i = 0; i < layer.Items.size(); ++i) {
      graphic->OBJECTS_AddImage(AElementList, ALayer, FCurrentLegend->GetLegendPicture(l, i), x0 + xi, y, size, size);
      // The caption starts 8 units right of the picture. With the default sizes and a legend width
      // of 490 it begins at 30 + 70 + 8 = 108 and is 372 wide, so it ends at 480.
      if (TVClass_DrawText* t = graphic->OBJECTS_AddTextClipped(AElementList, ALayer, layer.Items.at(i).Caption,
                                                                itemOptions->Font(), x0 + xi + size + 8, y,
                                                                width - 2 * xl - size - 8)) {
        // Centres the caption on its picture, which can be done only now that the text height is
        // known. For a picture of 70 and a text of 30 it moves down by 35 - 15 = 20 units.
        t->Basic()->SetYPos(y + size / 2 - t->Basic()->YWide() / 2);
        t->SetExtention();
      }
      // Rows have a fixed pitch of picture size plus 10, independent of the caption height.
      y += size + 10;
    }
  }
  y += 20;
  if (background) {
    // Replaces the provisional height by the one used. One layer with a name 40 high, a separator
    // and two items of size 70 gives 10 + 70 + 10 + 160 + 20 = 270. SetExtention follows the
    // change, as it does for the moved captions.
    background->Basic()->SetYWide(y - top);
    background->SetExtention();
  }
}

// ---- Scale bar ----------------------------------------------------------------------------------

double ScaleBarSegmentLength(double AWanted) {
  // Cuts a length down to its first significant digit by editing its decimal text, so no logarithm
  // is needed. 137.5 becomes 100.0 and 0.0347 becomes 0.0300. The result is not above a positive
  // input: 999 gives 900, not 1000.
  QString text = StrFormatFloatDot(AWanted);
  bool seenDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // The decimal point and zeros stay, so the magnitude is preserved. Leading zeros do not count
    // as the first digit, which lets 0.0347 keep its 3.
    if (c == u'.' || c == u'0') continue;
    if (c >= u'1' && c <= u'9') {
      if (seenDigit) text[i] = u'0';
      seenDigit = true;
      continue;
    }
    // Stops at any other character. An exponent therefore keeps its digits, and a leading minus
    // sign leaves the number uncut.
    break;
  }
  return StrParseFloat(text);
}

void TVClass_ScaleBar::InitProperties() {
  inherited::InitProperties();
  // The number of divisions between segments, so 4 gives a bar of five segments.
  if (InitProperty<TV_PropertyByte>(1)) SetDividers(4);
  if (InitProperty<TV_PropertyString>(2)) SetPVString(2, QStringLiteral("m"));
  InitProperty<TV_PropertyByte>(3);
}

void TVClass_ScaleBarText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Font>(1);
}
TVClass_Font* TVClass_ScaleBarText::Font() const { return GetObjectAs<TVClass_Font>(1); }

void TVClass_ScaleBarParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ScaleBar>(1);
  InitVardokClass<TVClass_ScaleBarText>(2);
  // Both results are kept so that colours are set just for bars reported as initialised.
  InitFirstBar = InitVardokClass<TVClass_SignOutLine>(3);
  InitSecondBar = InitVardokClass<TVClass_SignOutLine>(4);
  if (InitFirstBar) {
    // Even segments start black and odd ones white, both with a black outline, so the white ones
    // remain visible on a white page.
    FirstBar()->SetSolidSingleColor(0);
    FirstBar()->GetOutLine()->SetColor(0);
  }
  if (InitSecondBar) {
    SecondBar()->SetSolidSingleColor(0xFFFFFF);
    SecondBar()->GetOutLine()->SetColor(0);
  }
}
TVClass_ScaleBar* TVClass_ScaleBarParams::ScaleBar() const { return GetObjectAs<TVClass_ScaleBar>(1); }
TVClass_ScaleBarText* TVClass_ScaleBarParams::ScaleBarText() const { return GetObjectAs<TVClass_ScaleBarText>(2); }
TVClass_SignOutLine* TVClass_ScaleBarParams::FirstBar() const { return GetObjectAs<TVClass_SignOutLine>(3); }
TVClass_SignOutLine* TVClass_ScaleBarParams::SecondBar() const { return GetObjectAs<TVClass_SignOutLine>(4); }

void TVClass_VORE_MapScaleBar::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyInt16>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetPVInt16(4, 20);
  InitVardokClass<TVClass_ScaleBarParams>(5);
  if (InitProperty<TV_PropertyInt16>(6)) SetScaleBarWidthPercent(20);
}

TVClass_ScaleBarParams* TVClass_VORE_MapScaleBar::ScaleBarParams() const {
  return GetObjectAs<TVClass_ScaleBarParams>(5);
}

// Draws a bar whose segments each stand for a round map length, with the total length as a label.
// For a map range of 0 to 5000 on 2000 page units, one unit is 2.5; a wanted width of 450 with 4
// dividers gives 225 per segment, cut to 200. The bar then stands for 1000 and is five times 80 =
// 400 units wide, within the wanted width.
void TVClass_VORE_MapScaleBar::GetElementList(TVClass_GraphicObjects* AElementList, quint8 ALayer, double AXMin,
                                              double AXMax, qint32 AMapWidth, qint32 AScaleBarWidth,
                                              const QString& AUnitText, QPoint AOrigin) {
  TVClass_Graphic* graphic = GraphicAbove(*this);
  const TVClass_ScaleBarParams* params = ScaleBarParams();
  if (!graphic || !AElementList || !params || AMapWidth <= 0) return;
  // Map length per page unit; AMapWidth was checked above because it is the divisor here.
  const double a = (AXMax - AXMin) / AMapWidth;
  // Written as a negation so that a NaN from the extent is rejected together with zero and
  // negative values.
  if (!(a > 0)) return;
  const TVClass_ScaleBar* bar = params->ScaleBar();
  const qint32 n = bar->Dividers() + 1;
  // The single segment is rounded and then multiplied, so that every division falls on a round
  // value. Rounding the whole bar instead would not ensure this.
  const double length = ScaleBarSegmentLength(AScaleBarWidth * a / n) * n;
  // The whole-number division gives all segments the same width without gaps. A bar of 403 units
  // with five segments gets 80 each, which is why the total is taken as n * w.
  const qint32 w = RoundToInt32(length / a) / n;
  const qint32 x1 = AOrigin.x() + X1(), y1 = AOrigin.y() + Y1(), total = n * w;
  // A centred bar stands with its middle on X1.
  const quint8 align = bar->Alignment();
  for (qint32 e = 0; e < n; ++e) {
    // With segments of 80 and X1 at 1000, a right-aligned bar is built leftwards from 920 to 600,
    // a centred one starts at 800 and any other starts at 1000. In the right-aligned case the
    // first segment is thus the rightmost.
    const qint32 x = align == sba_Right ? x1 - (e + 1) * w : align == sba_Center ? x1 - total / 2 + e * w : x1 + e * w;
    graphic->OBJECTS_AddRectangle(AElementList, x, y1, w, ScaleBarHeight(), ALayer,
                                  e % 2 == 0 ? params->FirstBar() : params->SecondBar());
  }
  // The middle of the bar in each alignment, matching the segment positions above.
  const qint32 labelX = align == sba_Right ? x1 - total / 2 : align == sba_Center ? x1 : x1 + total / 2;
  const QString label = StrFormatFloatLocale(length) + QLatin1Char(' ') + AUnitText;
  graphic->OBJECTS_AddText(AElementList, labelX, y1 + ScaleBarHeight() + 5, ALayer, label, 6,
                           params->ScaleBarText()->Font());
}

// The arrow starts at 50, 50 with a size of 70 by 70. The angle, the rotation type and the user
// point get no explicit default.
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

// Gives the map point to rotate about: the middle of the given extent or the user's own point. For
// other rotation types it returns false and leaves X and Y unchanged, so callers must test the
// result before using them.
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

// Creates the seven parts in the slots that the accessors below read. Those using a static cast
// depend on the class placed in each slot here.
void TVClass_VORE_MapLayout::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_MapLayoutExtent>(1);
  InitVardokClass<TVClass_SitePlanFrames>(2);
  InitVardokClass<TVClass_VORE_MapLegend>(3);
  InitVardokClass<TVClass_VORE_MapScaleBar>(4);
  InitVardokClass<TVClass_VORE_MapObjectLinks>(5);
  InitVardokClass<TVClass_VORE_MapNorthArrow>(6);
  InitVardokClass<TVClass_VORE_OverlayManager>(7);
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
TVClass_VORE_OverlayManager* TVClass_VORE_MapLayout::OverlayManager() const {
  return GetObjectAs<TVClass_VORE_OverlayManager>(7);
}

TVClass_SitePlanFrames* TVClass_VORE_MapLayout::Frames() const { return GetObjectAs<TVClass_SitePlanFrames>(2); }

TVClass_VORE_MapObjectLinks* TVClass_VORE_MapLayout::MapObjectLinks() const {
  return GetObjectAs<TVClass_VORE_MapObjectLinks>(5);
}

// The runtime information exists from here until FreeRuntimeData. It is created after the
// inherited data and released before it, so it can't outlive what the base class sets up.
void TVClass_VORE_MapLayout::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMapRuntimeInformation = std::make_unique<TMapRuntimeInformation>();
}

void TVClass_VORE_MapLayout::FreeRuntimeData() {
  FMapRuntimeInformation.reset();
  inherited::FreeRuntimeData();
}

// Without object links there is nothing to build. With links the answer depends on where the
// layout sits: inside a picture the graphic's portal setting decides, elsewhere it is yes.
bool TVClass_VORE_MapLayout::NeedBuildPortalInformation() const {
  if (!MapObjectLinks() || MapObjectLinks()->Count() == 0) return false;
  // The data-bound picture (class id 212) that holds the layout.
  const auto* picture = dynamic_cast<const TVClass_GraphicElementar*>(GetParentClass(212));
  // No such picture above the layout means no graphic whose setting could be asked, so the links
  // alone are enough.
  if (!picture) return true;
  const IVardokGraphic* graphic = picture->Graphic();
  // A picture that is not yet part of a graphic counts as having the portal switched off.
  return graphic && graphic->PortalEnabled();
}

// The link class named here must agree with the entry in slot 0 of the class table and with
// GetCollectionClassInfo.
void TVClass_VORE_MapObjectLinks::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_MapObjectLink::StaticClass());
}

QString TVClass_VORE_MapObjectLinks::GetUserClassName() const { return GetMsgText(10082); }

// The inherited options are filled in first, so that the collection class set afterwards is the
// one that remains.
void TVClass_VORE_MapObjectLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VORE_MapObjectLink::StaticClass();
}
