/*
 * Computes and draws the scale bar of a cross section. CalcDraw turns the scale denominator and
 * the minimum width into a round ground length, a page length and a unit, and leaves them in three
 * unsaved fields. DRAW_GetElementList reads those fields and emits lines, rectangles and texts, so
 * it depends on CalcDraw having run; a page length of 0 is the signal for "no bar". The position
 * and graphic settings are child objects held in numbered property slots.
 */
#include "graphics/sections/crosssections/section_hor_scale.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/tv_property.h"

// The slot numbers in these tables are the ones that InitProperties and the accessors use, so a
// number must change in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_SectionHorScalePosition, TV_Vardok, 1322,
                       {1, "SectionHorScale", "TV_PropertyReal"},
                       {2, "StartOffsetX", "TV_PropertyInt16"},
                       {3, "EndOffsetX", "TV_PropertyInt16"},
                       {4, "MinWidth", "TV_PropertyInt16"},
                       {5, "RelativeHorPosition", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionHorScaleGraphic, TV_Vardok, 1323,
                       {1, "Divisions", "TV_PropertyInt16"},
                       {2, "TickLength", "TV_PropertyInt16"},
                       {3, "ScaleStyle", "TV_PropertyByte"},
                       {4, "RectangleHeight", "TV_PropertyInt16"},
                       {5, "LabelPos", "TV_PropertyByte"},
                       {6, "UnitType", "TV_PropertyByte"},
                       {7, "UnitSymbol", "TV_PropertyString"},
                       {8, "Line", "TVClass_Line"},
                       {9, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionHorScale, TV_Vardok, 1320,
                       {1, "SectionHorScalePosition", "TVClass_SectionHorScalePosition"},
                       {2, "SectionHorScaleGraphic", "TVClass_SectionHorScaleGraphic"})
VARDOK_IMPLEMENT_CLASS(TVClass_DrawSectionHorScale, TVClass_GraphicElementar, 1321,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SectionHorScale", "TVClass_SectionHorScale"})

void TVClass_SectionHorScalePosition::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  // A default is written only if InitProperty returns true; otherwise the slot's value is left
  // alone.
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, -200);
  if (InitProperty<TV_PropertyInt16>(3)) SetPVInt16(3, 200);
  if (InitProperty<TV_PropertyInt16>(4)) SetMinWidth(500);
  if (InitProperty<TV_PropertyInt16>(5)) SetRelativeHorPosition(100);
}

void TVClass_SectionHorScaleGraphic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt16>(1)) SetDivisions(2);
  if (InitProperty<TV_PropertyInt16>(2)) SetPVInt16(2, 20);
  if (InitProperty<TV_PropertyByte>(3)) SetScaleStyle(shscales_rectangles);
  if (InitProperty<TV_PropertyInt16>(4)) SetPVInt16(4, 10);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
  if (InitProperty<TV_PropertyString>(7)) SetUnitSymbol(QStringLiteral("m"));
  InitVardokClass<TVClass_Line>(8, 8);
  InitVardokClass<TVClass_Font>(9, 9);
}

QString TVClass_SectionHorScaleGraphic::GetUserClassName() const { return GetMsgText(1117); }
TVClass_Line* TVClass_SectionHorScaleGraphic::Line() const { return GetObjectAs<TVClass_Line>(8); }
TVClass_Font* TVClass_SectionHorScaleGraphic::Font() const { return GetObjectAs<TVClass_Font>(9); }

void TVClass_SectionHorScale::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SectionHorScalePosition>(1, 1);
  InitVardokClass<TVClass_SectionHorScaleGraphic>(2, 2);
}

QString TVClass_SectionHorScale::GetUserClassName() const { return GetMsgText(3239); }

TVClass_SectionHorScalePosition* TVClass_SectionHorScale::SectionHorScalePosition() const {
  return GetObjectAs<TVClass_SectionHorScalePosition>(1);
}
TVClass_SectionHorScaleGraphic* TVClass_SectionHorScale::SectionHorScaleGraphic() const {
  return GetObjectAs<TVClass_SectionHorScaleGraphic>(2);
}

// Yields 0 without a position object, which CalcDraw treats as no scale. 1:1000 gives 1000 / 10000
// = 0.1 m, so a page unit is a tenth of a millimetre.
double TVClass_SectionHorScale::DrawScale() const {
  const TVClass_SectionHorScalePosition* p = SectionHorScalePosition();
  return p ? p->SectionHorScale() / 10000 : 0;
}

// Candidates are tried in rising order, so the first that fits is the smallest: 50 stays 50, 51
// becomes 100. Zero and negative values give 0.001, and NaN or infinity fall through the loop and
// come back unchanged.
double RoundUpToNiceValue(double AValue) {
  for (qint32 exponent = -3; exponent <= 16; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (const double step : {1.0, 2.0, 5.0})
      // Relative to the value so that 1000 x 0.05 still counts as 50.
      if (step * power >= AValue * (1 - 1e-12)) return step * power;
  }
  return AValue;
}

void TVClass_DrawSectionHorScale::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_SectionHorScale>(2, 2);
}

// The identifier goes onto the Basic child, so it is set only after the inherited step and only if
// that child exists.
void TVClass_DrawSectionHorScale::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawSectionHorScale);
}

QString TVClass_DrawSectionHorScale::GetObjName() const { return GetMsgText(3239); }

// Hands back a default-constructed info whichever class is asked for.
void TVClass_DrawSectionHorScale::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

QRect TVClass_DrawSectionHorScale::CalculateScreenRefreshRectangle() const {
  // A stored element may reach the end of the integer range: the margin saturates.
  const QRect r = inherited::CalculateScreenRefreshRectangle();
  // Widens by 100 sideways and 50 up and down. The sums are made in 64 bits because a right edge
  // of 2147483600 plus 100 would overflow 32 bits before it could be clamped.
  return QRect(QPoint(SaturateInt32(qint64(r.left()) - 100), SaturateInt32(qint64(r.top()) - 50)),
               QPoint(SaturateInt32(qint64(r.right()) + 100), SaturateInt32(qint64(r.bottom()) + 50)));
}

// Reports a fixed width of 20 and an empty height range, whatever user width is passed.
bool TVClass_DrawSectionHorScale::GetMinElWide(qint32, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  ObjXWide = 20;
  ObjYBeg = ObjYEnd = 0;
  return true;
}

TVClass_SectionHorScale* TVClass_DrawSectionHorScale::SectionHorScale() const {
  return GetObjectAs<TVClass_SectionHorScale>(2);
}

void TVClass_DrawSectionHorScale::CalcDraw(TVDeviceContext* CalcDC) {
  // Cleared first, so that an unusable scale cannot leave the bar of an earlier calculation
  // behind.
  FDisplayWorldUnits = 0;
  FDisplayLength = 0;
  FFinalUnitSymbol.clear();
  const TVClass_SectionHorScale* scale = SectionHorScale();
  const double s = scale ? scale->DrawScale() : 0;
  if (s > 0 && std::isfinite(s)) {
    // A positive scale implies a position object, as DrawScale returns 0 without one. With
    // MinWidth 500 at 1:1000 this is 500 x 0.1 = 50 m.
    const double raw = scale->SectionHorScalePosition()->MinWidth() * s;
    FDisplayWorldUnits = RoundUpToNiceValue(raw);
    const QString symbol = scale->SectionHorScaleGraphic()->UnitSymbol();
    FFinalUnitSymbol = symbol;
    double f = 1;
    if ((symbol == QLatin1String("m") || symbol == QStringLiteral("\u043C")) && FDisplayWorldUnits >= 1000) {
      // Rounds the raw value again in the larger unit, not the rounded one: 5001 ft rounds to
      // 10000, which passes the mile limit, yet 5001 / 5280 gives 1 mi where 10000 / 5280 would
      // give 2. For metres at 1:25000, raw 1250 rounds to 2000 and is then shown as 2 km.
      FDisplayWorldUnits = RoundUpToNiceValue(raw / 1000);
      f = 1000;
      FFinalUnitSymbol = symbol == QLatin1String("m") ? QStringLiteral("km") : QStringLiteral("\u043A\u043C");
    } else if (symbol == QLatin1String("ft") && FDisplayWorldUnits >= 5280) {
      FDisplayWorldUnits = RoundUpToNiceValue(raw / 5280);
      f = 5280;
      FFinalUnitSymbol = QStringLiteral("mi");
    }
    // The factor f brings the shown value back to the base unit before dividing by the scale: 2 km
    // at 2.5 m per page unit is 2 x 1000 / 2.5 = 800. The bar is therefore at least about as long
    // as MinWidth and often longer.
    const double length = std::nearbyint(FDisplayWorldUnits * f / s);
    // Converting a double beyond the qint32 range is undefined in C++, so such a length becomes 0
    // and no bar is drawn.
    FDisplayLength = length > 0 && length < 2147483647.0 ? qint32(length) : 0;
  }
  inherited::CalcDraw(CalcDC);
  CalcOK = true;
}

void TVClass_DrawSectionHorScale::DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System&, quint8 Layer) {
  IVardokGraphic* g = nullptr;
  auto* list = dynamic_cast<TVClass_GraphicObjects*>(ElementList);
  const TVClass_SectionHorScale* scale = SectionHorScale();
  const TVClass_GraphicBasic* b = Basic();
  if (!GetGraphicInterface(g) || !list || !scale || !b || FDisplayLength <= 0) return;
  const TVClass_SectionHorScalePosition* position = scale->SectionHorScalePosition();
  const TVClass_SectionHorScaleGraphic* graphic = scale->SectionHorScaleGraphic();
  const bool below = graphic->LabelPos() == shscalel_bottom;
  const bool blocks = graphic->ScaleStyle() == shscales_rectangles;
  // The base line lies on the edge away from the labels: at the top of the element when they are
  // below, otherwise at its bottom.
  const qint32 y0 = below ? b->YPos() : b->YPos() + b->YWide();
  const qint32 l = FDisplayLength;
  // Shares out the space left beside the bar: width 2000, bar 500 and position 50 start it 750 in.
  // A bar wider than the element makes that space negative, and any position above 0 then moves
  // the start left of XPos.
  const qint32 x0 =
      b->XPos() + qint32(std::nearbyint(double(b->XWide() - l) * position->RelativeHorPosition() / 100));
  // Integer division may drop a remainder. The third quarter is therefore measured back from the
  // end, which keeps the bar symmetric: length 502 puts ticks at 0, 125, 251, 377 and 502.
  const qint32 half = l / 2, quarter = l / 4;
  const qint32 r = graphic->RectangleHeight();
  // Block height is added so that the ticks stand out beyond the blocks by the full tick length.
  const qint32 t = graphic->TickLength() + (blocks ? r : 0);
  const TVClass_Line* pen = graphic->Line();
  auto fill = TVClass_SignOutLine::CreateRoot();
  fill->SetBrushSign(1, pen->Color());
  fill->GetOutLine()->AssignClass(pen);

  // Draws a tick from the base line towards the label side and its text 5 units past the tip.
  // Trimming removes the blank that an empty unit leaves behind.
  const auto tick = [&](qint32 x, double v, const QString& u) {
    g->OBJECTS_AddLine(list, x, below ? y0 : y0 - t, 0, t, Layer, pen);
    const QString text = (StrFormatFloatShortLocale(v) + u' ' + u).trimmed();
    g->OBJECTS_AddText(list, x, below ? y0 + t + 5 : y0 - t - 5, Layer, text, below ? 6 : 14, graphic->Font());
  };
  // Draws just the edge opposite the base line; the base line and the ticks at both ends close the
  // other sides.
  const auto openBlock = [&](qint32 xa, qint32 xb) {
    g->OBJECTS_AddLine(list, xa, below ? y0 + r : y0 - r, xb - xa, 0, Layer, pen);
  };
  const auto filledBlock = [&](qint32 xa, qint32 xb) {
    g->OBJECTS_AddRectangle(list, xa, below ? y0 : y0 - r, xb - xa, r, Layer, fill.get());
  };

  g->OBJECTS_AddLine(list, x0, y0, l, 0, Layer, pen);
  tick(x0, 0, QString());
  const double v = FDisplayWorldUnits;
  // Only 2 and 4 divisions get inner ticks and blocks; any other count leaves the base line with
  // its two end ticks.
  if (graphic->Divisions() == 2) {
    tick(x0 + half, v / 2, QString());
    if (blocks) {
      openBlock(x0, x0 + half);
      filledBlock(x0 + half, x0 + l);
    }
  } else if (graphic->Divisions() == 4) {
    tick(x0 + quarter, v / 4, QString());
    tick(x0 + half, v / 2, QString());
    tick(x0 + l - quarter, v - v / 4, QString());
    if (blocks) {
      // Open and filled blocks alternate from the left, meeting exactly at the tick positions
      // above.
      openBlock(x0, x0 + quarter);
      filledBlock(x0 + quarter, x0 + half);
      openBlock(x0 + half, x0 + l - quarter);
      filledBlock(x0 + l - quarter, x0 + l);
    }
  }
  // Only the end label carries the unit, so a 50 m bar in two parts reads 0, 25, 50 m.
  tick(x0 + l, v, FFinalUnitSymbol);
}
