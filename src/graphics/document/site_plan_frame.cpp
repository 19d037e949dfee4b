/*
 * Turns a map's coordinate range, scale and page area into border lines, grid lines, ticks and
 * coordinate texts, and holds the settings for them. A frame has three parts, for borders, grid
 * and texts, which InitProperties sets up and GetElementList reads, so the former has to run
 * first. The drawing adds the borders, then walks the multiples of one grid step along each axis
 * and converts them to page positions. A collection class holds several such frames.
 */
#include "graphics/document/site_plan_frame.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "framework/persistent/tv_property.h"

// The property numbers in these tables are the ones InitProperties and the getters and setters
// use, in the header too, so a number changed in one place has to change in the others.
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanBorders, TV_Vardok, 305,
                       {1, "DrawLeftBorder", "TV_PropertyBoolean"},
                       {2, "DrawRightBorder", "TV_PropertyBoolean"},
                       {3, "DrawTopBorder", "TV_PropertyBoolean"},
                       {4, "DrawBottomBorder", "TV_PropertyBoolean"},
                       {5, "BorderLine", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanGrid, TV_Vardok, 306,
                       {1, "DrawHorizontalGrid", "TV_PropertyBoolean"},
                       {2, "DrawVerticalGrid", "TV_PropertyBoolean"},
                       {3, "GridStep", "TV_PropertyReal"},
                       {4, "GridLine", "TVClass_Line"},
                       {5, "UseStepCount", "TV_PropertyBoolean"},
                       {6, "StepCount", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanGridText, TV_Vardok, 307,
                       {1, "LeftRightGridText", "TV_PropertyBoolean"},
                       {2, "TopBottomGridText", "TV_PropertyBoolean"},
                       {3, "TextDecimals", "TV_PropertyByte"},
                       {4, "Font", "TVClass_Font"},
                       {5, "LeftRightGridTextRotate", "TV_PropertyBoolean"},
                       {6, "TopBottomGridTextRotate", "TV_PropertyBoolean"},
                       {7, "TopGridText", "TV_PropertyBoolean"},
                       {8, "TopGridTextRotate", "TV_PropertyBoolean"},
                       {9, "BottomGridText", "TV_PropertyBoolean"},
                       {10, "BottomGridTextRotate", "TV_PropertyBoolean"},
                       {11, "LeftGridText", "TV_PropertyBoolean"},
                       {12, "LeftGridTextRotate", "TV_PropertyBoolean"},
                       {13, "RightGridText", "TV_PropertyBoolean"},
                       {14, "RightGridTextRotate", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanFrame, TV_Vardok, 308,
                       {1, "Borders", "TVClass_SitePlanBorders"},
                       {2, "Grid", "TVClass_SitePlanGrid"},
                       {3, "GridText", "TVClass_SitePlanGridText"},
                       {4, "OffsetX", "TV_PropertyInt16"},
                       {5, "OffsetY", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVFrame_SitePlanFrameOffset, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanFrames, TV_Vardok, 781, {0, "SitePlanFrame", "TVClass_SitePlanFrame"})

void TVClass_SitePlanBorders::InitProperties() {
  inherited::InitProperties();
  // A default is set only where InitProperty returns true, so a switch that is already there keeps
  // its value.
  for (qint32 p = 1; p <= 4; ++p)
    if (InitProperty<TV_PropertyByte>(p)) SetPVBoolean(p, true);
  InitVardokClass<TVClass_Line>(5);
}

void TVClass_SitePlanBorders::SetDrawBorders(bool ALeft, bool ARight, bool ATop, bool ABottom) {
  SetPVBoolean(1, ALeft);
  SetPVBoolean(2, ARight);
  SetPVBoolean(3, ATop);
  SetPVBoolean(4, ABottom);
}

TVClass_Line* TVClass_SitePlanBorders::BorderLine() const { return GetObjectAs<TVClass_Line>(5); }

QString TVClass_SitePlanBorders::GetUserClassName() const { return GetMsgText(1030); }
QString TVClass_SitePlanGrid::GetUserClassName() const { return GetMsgText(1479); }
QString TVClass_SitePlanGridText::GetUserClassName() const { return GetMsgText(1118); }

void TVClass_SitePlanGrid::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawHorizontalGrid(true);
  if (InitProperty<TV_PropertyByte>(2)) SetDrawVerticalGrid(true);
  // The fixed step in coordinate units; GetElementList uses it only while UseStepCount is off.
  if (InitProperty<TV_PropertyReal>(3)) SetGridStep(1000);
  InitVardokClass<TVClass_Line>(4);
  InitProperty<TV_PropertyByte>(5);
  // Matters to the drawing only while UseStepCount is on.
  if (InitProperty<TV_PropertyInt16>(6)) SetStepCount(5);
}

TVClass_Line* TVClass_SitePlanGrid::GridLine() const { return GetObjectAs<TVClass_Line>(4); }

void TVClass_SitePlanGridText::InitProperties() {
  inherited::InitProperties();
  // Properties 1, 2, 5 and 6 have to be set up before the loop below, which copies their values.
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, true);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_Font>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
  // Per side: top and bottom from the older top-bottom switches, left and right from
  // the left-right ones.
  const qint32 olderOf[] = {2, 6, 2, 6, 1, 5, 1, 5};
  // Property 12, the rotation of the left texts, takes olderOf[5], which is property 5. The copy
  // is made only for a switch that is not there yet; the drawing reads 7 to 14 alone, so a later
  // change to an older switch does not show.
  for (qint32 p = 7; p <= 14; ++p)
    if (InitProperty<TV_PropertyByte>(p)) SetPVBoolean(p, GetPVBoolean(olderOf[p - 7]));
}

TVClass_Font* TVClass_SitePlanGridText::Font() const { return GetObjectAs<TVClass_Font>(4); }

// The rotations at the even numbers between these, and the older two-side switches, keep their
// values.
void TVClass_SitePlanGridText::SetSideTexts(bool ATop, bool ABottom, bool ALeft, bool ARight) {
  SetPVBoolean(7, ATop);
  SetPVBoolean(9, ABottom);
  SetPVBoolean(11, ALeft);
  SetPVBoolean(13, ARight);
}

// The offsets at 4 and 5 are not read by GetElementList, which takes its offsets as parameters;
// its caller decides what to pass.
void TVClass_SitePlanFrame::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SitePlanBorders>(1, 1);
  InitVardokClass<TVClass_SitePlanGrid>(2, 2);
  InitVardokClass<TVClass_SitePlanGridText>(3, 3);
  InitProperty<TV_PropertyInt16>(4);
  InitProperty<TV_PropertyInt16>(5);
}

QString TVClass_SitePlanFrame::GetUserClassName() const { return GetMsgText(1476); }

namespace {
// Passed to HasAsParent to tell a frame inside a map layout from others; both the help page and
// the editor depend on it.
constexpr qint32 kMapLayoutClassID = 884;
}  // namespace

// The line and the font sit one level below the parts, so they are listed separately; a missing
// part gives nil entries, which the loop skips.
void TVClass_SitePlanFrame::InitHelp() {
  inherited::InitHelp();
  const qint32 help = HasAsParent(kMapLayoutClassID) ? 10565 : 7460;
  SetHelpClassID(help);
  TV_Vardok* const parts[] = {Borders(),
                              Borders() ? Borders()->BorderLine() : nullptr,
                              Grid(),
                              Grid() ? Grid()->GridLine() : nullptr,
                              GridText(),
                              GridText() ? GridText()->Font() : nullptr};
  for (TV_Vardok* part : parts)
    if (part) part->SetHelpClassID(help);
}

// Uses the same test as InitHelp, so the editor and the help page switch together.
TV_VardokClass TVClass_SitePlanFrame::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAsParent(kMapLayoutClassID)) return TVFrame_SitePlanFrameOffset::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

TVClass_SitePlanBorders* TVClass_SitePlanFrame::Borders() const { return GetObjectAs<TVClass_SitePlanBorders>(1); }
TVClass_SitePlanGrid* TVClass_SitePlanFrame::Grid() const { return GetObjectAs<TVClass_SitePlanGrid>(2); }
TVClass_SitePlanGridText* TVClass_SitePlanFrame::GridText() const { return GetObjectAs<TVClass_SitePlanGridText>(3); }

namespace {
// More grid lines than this along one axis are not drawn.
constexpr qint32 kMaxGridSteps = 500;
// Ticks reach this far outward from the frame line, and the texts are placed at their outer ends.
constexpr qint32 kTickLength = 20;
}  // namespace

void TVClass_SitePlanFrame::GetElementList(TV_Vardok* AElementList, quint8 ALayer, double AMinRE, double AMaxRE,
                                           double AMinHE, double AMaxHE, double AMapScale, double ACoordFactor,
                                           bool ASouthernHemisphere, qint32 AMapX, qint32 AMapY, qint32 AMapWidth,
                                           qint32 AMapHeight, qint32 AFrameOffsetX, qint32 AFrameOffsetY) {
  IVardokGraphic* graphic = nullptr;
  auto* list = dynamic_cast<TVClass_GraphicObjects*>(AElementList);
  // The scale is a divisor below, and ParentSupports fills in the graphic document that makes the
  // lines and texts.
  if (AMapScale == 0 || !list || !ParentSupports(graphic) || !graphic) return;
  const TVClass_SitePlanBorders* borders = Borders();
  const TVClass_SitePlanGrid* grid = Grid();
  TVClass_SitePlanGridText* texts = GridText();
  double step = grid->GridStep();
  // A step count replaces GridStep: both ranges are divided by it and rounded to whole units, and
  // the smaller result serves both axes. Ranges of 1000 by 600 with a count of 5 give 200 and 120,
  // so the step is 120 and the longer axis gets more than five steps. A count of zero or less, or
  // a range that rounds to nothing, leaves step at 0.
  if (grid->UseStepCount()) {
    step = 0;
    if (grid->StepCount() > 0)
      step = double(std::min(Round((AMaxRE - AMinRE) / grid->StepCount()), Round((AMaxHE - AMinHE) / grid->StepCount())));
  }
  // Page y grows downward, so the top is the smaller value. A map at x 100, 1000 wide, with an
  // offset of 50 has its frame lines at 50 and 1150.
  const qint32 left = AMapX - AFrameOffsetX, right = AMapX + AMapWidth + AFrameOffsetX;
  const qint32 top = AMapY - AFrameOffsetY, bottom = AMapY + AMapHeight + AFrameOffsetY;
  // Page units of 1/100 cm per coordinate unit; a metre holds 10000 of them. At scale 5000 and
  // factor 1 this is 2, so 100 m become 200 units, or 2 cm.
  const double perUnit = ACoordFactor / (AMapScale / 10000);
  const TVClass_Line* border = borders->BorderLine();
  if (borders->DrawTopBorder()) graphic->OBJECTS_AddLine(list, left, top, right - left, 0, ALayer, border);
  if (borders->DrawBottomBorder()) graphic->OBJECTS_AddLine(list, left, bottom, right - left, 0, ALayer, border);
  if (borders->DrawLeftBorder()) graphic->OBJECTS_AddLine(list, left, top, 0, bottom - top, ALayer, border);
  if (borders->DrawRightBorder()) graphic->OBJECTS_AddLine(list, right, top, 0, bottom - top, ALayer, border);
  // Comes after the borders so that a frame without a usable step still gets them, and before the
  // divisions by step.
  if (CompareReals(step, 0) <= 0) return;
  const TVClass_Line* line = grid->GridLine();
  TVClass_Font* font = texts->Font();
  // The texts share one font, so its angle is set anew before each of them; the font keeps the
  // angle of the last text.
  const auto text = [&](qint32 AX, qint32 AY, double AValue, bool ARotate, quint16 ARotated, quint16 AStraight) {
    font->SetFontAngle(ARotate ? 900 : 0);
    graphic->OBJECTS_AddText(list, AX, AY, ALayer, StrFormatFloatFixedLocale(AValue, texts->TextDecimals()),
                             ARotate ? ARotated : AStraight, font);
  };
  // The values u + k * step from the first multiple of the step at or before AMin.
  const auto values = [step](double AMin, double AMax, qint32& ACount) {
    // With step 100, a minimum of 250 starts at 200 and the range tests in the loops drop that
    // value. trunc rounds toward zero, so -250 starts at -200, already inside the range.
    const double first = std::trunc(AMin / step) * step;
    const double steps = std::trunc((AMax - first) / step);
    // Clamped before the cast, because converting a double too large for qint32 is undefined. A
    // maximum a full step or more below the start gives -1, which leaves the loop empty.
    ACount = std::isfinite(steps) ? qint32(std::clamp<double>(steps, -1, kMaxGridSteps)) : kMaxGridSteps;
    return first;
  };
  qint32 count = 0;
  if (grid->DrawHorizontalGrid() || texts->LeftGridText() || texts->RightGridText()) {
    const double first = values(AMinHE, AMaxHE, count);
    // A count at the cap skips the whole axis instead of drawing part of it.
    for (qint32 k = 0; count < kMaxGridSteps && k <= count; ++k) {
      // Multiplied out from first each time, so rounding errors do not add up along the axis.
      const double v = first + k * step;
      // Measured up from the map's bottom edge, as the coordinate grows upward. With the map's
      // bottom at 1100, a minimum of 250 and 2 units per coordinate unit, 300 lands at 1000.
      const qint32 y = AMapY + AMapHeight - qint32(Round((v - AMinHE) * perUnit));
      // Grid lines are drawn strictly inside the range, while the texts below also appear for
      // values on its ends.
      if (grid->DrawHorizontalGrid() && CompareReals(v, AMinHE) > 0 && CompareReals(v, AMaxHE) < 0)
        graphic->OBJECTS_AddLine(list, AMapX, y, AMapWidth, 0, ALayer, line);
      if (CompareReals(v, AMinHE) < 0 || CompareReals(v, AMaxHE) > 0) continue;
      // Only the text is mirrored within the range, not the line's position: in 1000 to 2000, the
      // line at 1200 reads 1800.
      const double shown = ASouthernHemisphere ? AMinHE + AMaxHE - v : v;
      if (texts->LeftGridText()) {
        graphic->OBJECTS_AddLine(list, left - kTickLength, y, kTickLength, 0, ALayer, line);
        // The first value gets its own code when straight; it is reached only if it lies within
        // the range.
        text(left - kTickLength, y, shown, texts->LeftGridTextRotate(), 14, k == 0 ? 10 : 2);
      }
      if (texts->RightGridText()) {
        graphic->OBJECTS_AddLine(list, right, y, kTickLength, 0, ALayer, line);
        text(right + kTickLength, y, shown, texts->RightGridTextRotate(), 6, k == 0 ? 8 : 0);
      }
    }
  }
  // Same walk along the other axis, without mirroring; a side's ticks and texts appear even with
  // the grid lines off.
  if (grid->DrawVerticalGrid() || texts->TopGridText() || texts->BottomGridText()) {
    const double first = values(AMinRE, AMaxRE, count);
    for (qint32 k = 0; count < kMaxGridSteps && k <= count; ++k) {
      const double v = first + k * step;
      // Measured from the map's left edge; the frame offset moves only the ticks and texts, not
      // the grid lines.
      const qint32 x = AMapX + qint32(Round((v - AMinRE) * perUnit));
      if (grid->DrawVerticalGrid() && CompareReals(v, AMinRE) > 0 && CompareReals(v, AMaxRE) < 0)
        graphic->OBJECTS_AddLine(list, x, AMapY, 0, AMapHeight, ALayer, line);
      if (CompareReals(v, AMinRE) < 0 || CompareReals(v, AMaxRE) > 0) continue;
      if (texts->TopGridText()) {
        graphic->OBJECTS_AddLine(list, x, top - kTickLength, 0, kTickLength, ALayer, line);
        text(x, top - kTickLength, v, texts->TopGridTextRotate(), 8, 14);
      }
      if (texts->BottomGridText()) {
        graphic->OBJECTS_AddLine(list, x, bottom, 0, kTickLength, ALayer, line);
        text(x, bottom + kTickLength, v, texts->BottomGridTextRotate(), 10, 6);
      }
    }
  }
}

void TVClass_SitePlanFrames::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlanFrame::StaticClass());
}

QString TVClass_SitePlanFrames::GetUserClassName() const { return GetMsgText(1476); }

// Names the same item class that InitProperties loads; the two have to agree.
void TVClass_SitePlanFrames::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SitePlanFrame::StaticClass();
  CollectionOptions.PropsMsg = 201;
}

// Nil when the collection gives no item or one of another class.
TVClass_SitePlanFrame* TVClass_SitePlanFrames::Frame(qint32 AIndex) const {
  return dynamic_cast<TVClass_SitePlanFrame*>(CollectionItemClass(AIndex));
}
