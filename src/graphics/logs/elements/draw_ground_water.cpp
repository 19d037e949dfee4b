/*
 * Draws the groundwater levels of an object as signs, texts, leaders and arrows at their depths.
 * CreateElementPictures has the object calculate the levels and keeps them in GWPics, with the
 * drawing style in DrawTRC. CalcDraw derives the column width and the least distance of the texts,
 * ATextHigh, from them. DrawToDevice needs both, fills one TDrawState and goes through the levels
 * twice: DrawMark places sign and text and pushes texts down through Running, then
 * DrawArrowsAndLines joins paired levels. Without a master column the levels are placed from the
 * frame's ground.
 */
#include "graphics/logs/elements/draw_ground_water.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/log_element_names.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/field_defs.h"

// GWaterParams() and InitColumnSettings reach the settings by the index 2 given here.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawGWater, TVClass_GraphicElementar, 279,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "GWaterParams", "TVClass_GWater"})

namespace {

// The style number decides the size of a sign: style 2 makes it 60 wide and 20 high, the others 30
// wide and 30 high.
bool LargeSigns(qint32 ADrawTRC) { return ADrawTRC == 2; }
bool SmallArrows(qint32 ADrawTRC) { return ADrawTRC == 4 || ADrawTRC == 24; }
qint32 SignHalfWidth(qint32 ADrawTRC) { return LargeSigns(ADrawTRC) ? 30 : 15; }
qint32 SignHeight(qint32 ADrawTRC) { return LargeSigns(ADrawTRC) ? 20 : 30; }
// The half width of the sign as drawn: only the types up to 4 take their size from the
// style.
qint32 DrawnSignHalfWidth(qint32 ADrawTRC, qint32 AGWType) { return SignHalfWidth(AGWType <= 4 ? ADrawTRC : 0); }

// The lines of a level's data text; the calculations separate them by carriage returns.
QStringList DataLines(const QString& ATxt) {
  // The pair comes first in the pattern so that it counts as one break: otherwise "a\r\nb" would
  // give an empty line in between. An empty text gives an empty list, since splitting it would
  // give one empty line.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return ATxt.isEmpty() ? QStringList() : ATxt.split(breaks);
}

// Longest text measured for the column width.
constexpr qint32 kMostMeasuredChars = 255;

}  // namespace

// What one drawing of a page shares between the marks.
struct TVClass_DrawGWater::TDrawState {
  TVDeviceContext* DC = nullptr;
  TV_Vardok* Parent = nullptr;
  const TWO_System* World = nullptr;
  TVL_DrawOptions* Options = nullptr;
  const TVClass_GWaterTextOptions* Text = nullptr;
  const TVClass_GWaterGraphicOptions* Graphic = nullptr;
  // The writer and the outline are made anew for each drawing, so colours set on the outline for
  // one level do not reach the stored settings. OutlineHolder owns the object, and Outline is the
  // same object with its real type.
  std::unique_ptr<TVClass_DrawText> Writer;
  std::unique_ptr<TV_Vardok> OutlineHolder;
  TVClass_SignOutLine* Outline = nullptr;
  quint8 Layer = 0;
  // Depths at the top and the end of the page, depth per world unit, and the difference between
  // the frame's elevation and the object's.
  double PageStart = 0, PageEnd = 0, Scale = 1, ElevationOffset = 0;
  // Running is the y below which the next text must keep its distance; DrawMark moves it on after
  // each mark. A mark whose text would stand below Bottom is left out.
  qint32 Running = 0, Bottom = 0;
  qint32 SignX = 0, ArrowX = 0, TextX = 0;

  // Where levels counted from their frame's ground (without a master) stand below the
  // element's own top.
  qint32 GroundShift = 0;

  // The level's position on the page (not pushed down); false when it lies off it.
  bool PositionOf(const TVClass_DrawGWater& E, const TSVO_GWaterPic* P, qint32& Y) const {
    // A level without a usable depth has no place.
    if (!P || !std::isfinite(P->LG) || !E.CalculateLayerY(PageStart, PageEnd, P->LG, Scale, Y)) return false;
    // CalculateLayerY counts from the element's top; the shift moves the level to the frame's
    // ground and stays 0 when there is a master.
    Y += GroundShift;
    return true;
  }
};

void TVClass_DrawGWater::InitColumnSettings() { InitVardokClass<TVClass_GWater>(2, 2); }

// The levels and the elevation start empty here; CreateElementPictures fills them.
void TVClass_DrawGWater::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  GWPics.reset();
  NNHoehe = 0;
}

void TVClass_DrawGWater::FreeRuntimeData() {
  GWPics.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DrawGWater::GetUserClassName() const { return ElementOrKindName(*this, 1231); }

TV_Vardok* TVClass_DrawGWater::TreeViewUI_DefaultClass() {
  TVClass_GWater* p = GWaterParams();
  return p ? p->TextOptions() : nullptr;
}

TVClass_GWater* TVClass_DrawGWater::GWaterParams() const { return GetObjectAs<TVClass_GWater>(2); }

bool TVClass_DrawGWater::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  FollowerWidth(AUserWide, 200, 50, ObjXWide, ObjYBeg, ObjYEnd);
  return HasPict();
}

double TVClass_DrawGWater::GetMaxTiefe() const {
  double deepest = 0;
  // The search starts at 0, so levels above the ground do not count and no levels give 0. A NaN
  // depth is passed over, because std::max keeps its first argument when the comparison fails.
  for (qint32 i = 0; GWPics && i < GWPics->Count(); ++i) deepest = std::max(deepest, GWPics->Item(i)->LG);
  return deepest;
}

bool TVClass_DrawGWater::UseAbsoluteTiefenText() const {
  const TVClass_GWater* p = GWaterParams();
  return p && p->TextOptions()->AbsoluteDepth();
}

bool TVClass_DrawGWater::UseDepthAndAbsoluteText() const {
  const TVClass_GWater* p = GWaterParams();
  return p && p->TextOptions()->DepthAndAbsolute();
}

bool TVClass_DrawGWater::UseAngleTiefenText() const {
  const TVClass_GWater* p = GWaterParams();
  return p && p->TextOptions()->UseObjectAngle();
}

std::optional<quint16> TVClass_DrawGWater::FrameObjectNumber() const {
  const TVClass_GWater* p = GWaterParams();
  return p ? std::optional<quint16>(p->GWaterDataSource()->MFrameObjIndex()) : std::nullopt;
}

QString TVClass_DrawGWater::INFO_GetDepthUnitSymbol() const {
  // The first level speaks for all: DrawToDevice takes one scale for the whole column from this
  // unit.
  const TVClass_FieldDef* f = GWPics && GWPics->Count() > 0 ? GWPics->Item(0)->DBFieldDef : nullptr;
  const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

// ---- Pictures -------------------------------------------------------------------------------------

void TVClass_DrawGWater::CreateElementPictures() {
  // Dropped first, so that every early exit below leaves the element without levels and not with
  // those of an earlier object.
  GWPics.reset();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(0);
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  const TVClass_GWater* p = GWaterParams();
  if (!object || !p) return;
  const double elevation = loaded->Elevation();
  // An unknown elevation counts as 0 in the differences formed with it.
  NNHoehe = std::isnan(elevation) ? 0.0 : elevation;
  auto pics = std::make_unique<TSVO_GWaterPics>();
  qint32 detected = 0;
  const bool found =
      object->GWATER_CalculatePictures(GetFinalLogDataSourceDesc(p->GWaterDataSource()->DataSource()), *pics, detected);
  const qint32 language = p->GraphicOptions()->Language();
  // The style set by the user goes first, then the one found during the calculation, then the
  // object's own: with 0 set and 22 found it is 22. It is set even when no levels were found.
  DrawTRC = language != 0 ? language : detected != 0 ? detected : object->GetLanguageID();
  if (!found) return;
  if (pics->Count() > 0) {
    // Both factors go through the same recalculation of the depths. The shift to the frame's
    // elevation comes last, so the factors work on depths counted from the object's own ground.
    if (UseAngleInGraphic()) pics->RecalcBoreholeAngle(GetAngleFactorFromFrame());
    if (UseDepthFactorInGraphic()) pics->RecalcBoreholeAngle(GetDepthFactorFromFrame());
    if (double frameElevation = 0; DATA_MFrameUseElevation(frameElevation))
      pics->RecalcElevation(frameElevation - NNHoehe);
  }
  GWPics = std::move(pics);
}

void TVClass_DrawGWater::LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) {
  const TVClass_GWater* p = GWaterParams();
  // AItemTypes is a set of bits, one for each kind of legend entry. Every level hands over its
  // type and colour, even when two levels agree in both.
  if (!ADestinationItems || !p || !(AItemTypes & (1u << legit_Groundwater)) || !GWPics ||
      !p->GraphicOptions()->ShowInLegend())
    return;
  const TVClass_GWaterGraphicOptions* g = p->GraphicOptions();
  for (qint32 i = 0; i < GWPics->Count(); ++i)
    ADestinationItems->AddGroundwaterLegendSymbol(GWPics->Item(i)->GWType, GWPics->Item(i)->GWColor, DrawTRC,
                                                  *g->Symbols(), g->SymbolColorFromDictionary());
}

// ---- Calculation --------------------------------------------------------------------------------

namespace {
// The mark of an elevation counted from an assumed ground level.
const QString kAssumedMark = QStringLiteral("~");
}  // namespace

bool TVClass_DrawGWater::FrameGroundY(qint32& AY) const {
  // Stays null when the element has no frame that offers the interface; the answer is then false
  // and AY is left as it was.
  IVardokObjectFrame* frame = nullptr;
  GetObjectFrameInterface(frame);
  return frame && frame->DATA_FrameGroundY(AY);
}

// Serves to measure the text in CalcDraw and needs the settings to be there. With a ground at
// 123.40, a level at 3.40 and two decimals it gives "3.40", or "120.00" as a height, with the mark
// in front when the ground is assumed.
QString TVClass_DrawGWater::DepthText(double LG) const {
  const TVClass_GWaterTextOptions* o = GWaterParams()->TextOptions();
  if (!o->AbsoluteDepth()) return StrFormatFloatFixed(LG, o->Decimals());
  return (DATA_ElevationAssumed() ? kAssumedMark : QString()) + StrFormatFloatFixed(GroundElevation() - LG, o->Decimals());
}

void TVClass_DrawGWater::CalcDraw(TVDeviceContext* CalcDC) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcOK = false;
  const TVClass_GWater* p = GWaterParams();
  if (HasPict() && p) {
    const TVClass_GraphicElementar* master = CALC_GetMaster();
    qint32 groundY = 0;
    // Levels need something to be placed from: a calculated master or, without one, the ground of
    // the frame.
    if (!master && !FrameGroundY(groundY)) {
      CalcError = 10;
    } else if (master && !master->CalcOK) {
      CalcError = 1;
    } else {
      const TVClass_GWaterTextOptions* o = p->TextOptions();
      qint32 n = 0, m = 0, second = 0;
      for (qint32 i = 0; i < GWPics->Count(); ++i) {
        const TSVO_GWaterPic* pic = GWPics->Item(i);
        if (o->DrawDepth()) {
          const qint32 len = qint32(DepthText(pic->LG).size());
          // Both numbers appear as "depth (height)", which adds a space and two brackets: 5
          // characters become 13.
          n = std::max(n, o->DepthAndAbsolute() ? 2 * len + 3 : len);
        }
        // The first data line stands beside the depth, so their lengths are added below; the
        // largest of each may come from different levels, which makes the sum an upper limit.
        if (o->DrawData() && !pic->Txt.isEmpty()) m = std::max(m, qint32(DataLines(pic->Txt).first().size()));
        // The second line (the level's date) stands in the column too.
        if (o->DrawDataExt()) second = std::max(second, qint32(pic->Txt2.size()));
      }
      qint32 w = 0, h = 0;
      const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
      if (TVClass_Font* f = o->Schriftart())
        f->GetTextExtend(page, QString(std::min(std::max(n + m, second), kMostMeasuredChars), QLatin1Char('8')), w, h);
      ATextHigh = h;
      // The width grows when the signs and texts need more and is not reduced. A text 200 wide
      // needs 30 + 200 + 65 = 295, or 325 with the large signs of style 2.
      if (p->GraphicOptions()->AutoXWide()) {
        const qint32 needed = 2 * SignHalfWidth(DrawTRC) + w + 65;
        if (TVClass_GraphicBasic* b = Basic(); b && b->XWide() < needed) b->SetXWide(needed);
      }
      CalcOK = true;
      // DrawMark uses this value as the least distance between two texts, so it must also leave
      // room for a sign: at least 30 for style 2 and 40 for the others.
      ATextHigh = std::max(ATextHigh, SignHeight(DrawTRC) + 10);
    }
  }
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
}

// ---- Drawing ------------------------------------------------------------------------------------

void TVClass_DrawGWater::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                      TVL_DrawOptions& DrawOpt) {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  TVClass_GraphicBasic* b = Basic();
  const TVClass_GWater* p = GWaterParams();
  qint32 groundY = 0;
  if ((master || FrameGroundY(groundY)) && CalcOK && scale && b && p && GWPics) {
    TDrawState S;
    // A scale that is zero, negative or not finite gives no usable positions, and nothing is drawn
    // then.
    S.Scale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
    if (!(S.Scale > 0) || !std::isfinite(S.Scale)) return;
    // The same difference by which CreateElementPictures moved the levels; the depth text gets it
    // along with the moved depth.
    if (double frameElevation = 0; DATA_MFrameUseElevation(frameElevation)) S.ElevationOffset = frameElevation - NNHoehe;
    if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) ParentClass = block;
    const qint32 page = std::max(1, GetGraphActPage());
    if (!master) {
      // One page down from the frame's ground, which the levels are counted from.
      S.PageStart = 0;
      S.PageEnd = std::numeric_limits<double>::max();
      // Distance from the element's top to the ground of the frame, for PositionOf.
      S.GroundShift = groundY - b->YPos();
    } else if (page > 1) {
      S.PageStart = master->GetPageBeg(page);
    } else if (scale->AutoRange()) {
      // The first page starts at the depth that belongs to the column's top: 100 below the
      // master's begin at 0.01 per unit is depth 1.
      S.PageStart = (b->YPos() - (master->Basic() ? master->Basic()->BeginPY() : 0)) * S.Scale;
    } else {
      S.PageStart = scale->RangeFinalFrom();
    }
    if (master) S.PageEnd = master->GetPageEnd(page);
    S.DC = DrawDC;
    S.Parent = ParentClass;
    S.World = &World;
    S.Options = &DrawOpt;
    S.Text = p->TextOptions();
    S.Graphic = p->GraphicOptions();
    S.Layer = b->Layer();
    // Starting one text height above the ground leaves a level right at the ground in place,
    // because its distance is then exactly ATextHigh. With a master, the first text keeps a full
    // text height from the column's top.
    S.Running = master ? b->YPos() : groundY - ATextHigh;
    S.Bottom = master ? b->YPos() + b->YWide() : std::numeric_limits<qint32>::max();
    S.Writer = TVClass_DrawText::CreateRuntime(this);
    S.Writer->PrepareSimpleText(this, S.Layer, S.Text->Schriftart());
    S.OutlineHolder = TV_Vardok::CreateLocal(TVClass_SignOutLine::StaticClass());
    S.Outline = static_cast<TVClass_SignOutLine*>(S.OutlineHolder.get());
    S.Outline->GetOutLine()->AssignClass(S.Graphic->Symbols());
    S.Outline->SetSolidSingleColor(S.Graphic->Symbols()->Color());
    const qint32 x = b->XPos();
    // Without DrawToLeft the leader's slope takes up the first 20 units, and the signs follow at
    // 45. With it, SignX equals half the sign's width, 30 for style 2 and 15 otherwise, so the
    // sign meets the column's edge. The small-arrow styles are the exception: sign and arrow share
    // x + 60.
    if (!S.Graphic->DrawToLeft()) {
      S.SignX = x + 45, S.ArrowX = x + 90, S.TextX = x + 110;
    } else if (LargeSigns(DrawTRC)) {
      S.SignX = x + 30, S.ArrowX = x + 60, S.TextX = x + 110;
    } else if (SmallArrows(DrawTRC)) {
      S.SignX = x + 60, S.ArrowX = x + 60, S.TextX = x + 90;
    } else {
      S.SignX = x + 15, S.ArrowX = x + 60, S.TextX = x + 80;
    }
    const qint32 symbolColor = S.Graphic->Symbols()->Color();
    // A level's own colour replaces the sign colour for that level only.
    auto withColour = [&](const TSVO_GWaterPic& P, auto&& ADraw) {
      // A level colour of -1 stands for no colour of its own.
      const bool own = S.Graphic->SymbolColorFromDictionary() && P.GWColor != -1;
      if (own) S.Outline->SetSolidSingleColor(P.GWColor);
      ADraw();
      if (own) {
        // Colour and line settings are both restored, because the next level and the second pass
        // use the same outline.
        S.Outline->SetSolidSingleColor(symbolColor);
        S.Outline->GetOutLine()->AssignClass(S.Graphic->Symbols());
      }
    };
    // The order in GWPics decides which text makes way: a later one yields to those before it.
    for (qint32 i = 0; i < GWPics->Count(); ++i) {
      const TSVO_GWaterPic& P = *GWPics->Item(i);
      withColour(P, [&] {
        // Type 14 has its sign and text 30 further right; the shift is taken back so that the next
        // level finds the common positions.
        const qint32 shift = P.GWType == 14 ? 30 : 0;
        S.SignX += shift, S.TextX += shift;
        DrawMark(S, P);
        S.SignX -= shift, S.TextX -= shift;
      });
    }
    // Arrows and lines come after all the marks, since a pair of levels may be joined across other
    // marks.
    if (S.Graphic->DrawSymbol())
      for (qint32 i = 0; i < GWPics->Count(); ++i) {
        const TSVO_GWaterPic& P = *GWPics->Item(i);
        // In this switch a continue leaves the level out and a break goes on to the drawing. Style
        // 2 has no arrows for types 2 and 3.
        switch (P.GWType) {
          case 2:
          case 3:
            if (LargeSigns(DrawTRC)) continue;
            break;
          case 7:
          case 11:
          case 12:
          case 13:
          case 14: break;
          default: continue;
        }
        withColour(P, [&] { DrawArrowsAndLines(S, P); });
      }
    // Once this branch is done, no sign for missing data is wanted, even if none of the levels
    // lies on this page.
    return;
  }
  if (!DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  // The colour tells three cases apart: no object, an object without levels, and levels that could
  // not be calculated or placed. In a section's object layer the second case stays blank.
  if (!DATA_GetObject(0)) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
    return;
  }
  if (!HasPict() && ElementInSectionObjectLayer()) return;
  DrawErrorFaks(DrawDC, World, HasPict() ? 0x0000FF : 0xFF00FF);
}

void TVClass_DrawGWater::DrawMark(TDrawState& S, const TSVO_GWaterPic& P) {
  const TVClass_GraphicBasic* b = Basic();
  qint32 y0 = 0;
  if (!S.PositionOf(*this, &P, y0)) return;
  // y0 remains the true depth for the sign and the start of the leader, while y is where the text
  // goes and may move down.
  qint32 y = y0;
  const bool fixed = P.GWType == 8 || P.GWType == 9;
  // With Running at 100 and a text height of 40, a level at 120 gets its text at 140. Types 8 and
  // 9 keep their place even when they come too close to the text before.
  if (!fixed && y - S.Running < ATextHigh) y = S.Running + ATextHigh;
  // The whole mark is skipped, sign included, and Running stays as it was.
  if (y > S.Bottom) return;
  const bool ownColour = P.GWColor != -1;
  // The sign stays at its depth; a level whose texts make way for the ones above has them
  // joined to its depth by a leader that runs left of every text: with signs on the left
  // between the signs and the texts, otherwise along the column's left edge.
  const qint32 signRight = S.SignX + DrawnSignHalfWidth(DrawTRC, P.GWType);
  // The middle between the sign's right edge and the leftmost start of a text. For signs on the
  // left at x = 0 that is 62 with a large sign of style 2, 55 with a type above 4 in that style
  // and 32 in the other styles.
  const qint32 leaderX = (signRight + S.SignX + SignHalfWidth(DrawTRC) + 5) / 2;
  if (S.Graphic->DrawTicks() && P.GWType != 8) {
    TVClass_Line* ticks = S.Graphic->Ticks();
    // The line belongs to the stored settings, so its colour is put back after the drawing.
    const qint32 oldColour = ticks->Color();
    if (S.Graphic->TickColorFromDictionary() && ownColour) ticks->SetColor(P.GWColor);
    const qint32 x1 = P.GWType == 10 ? b->XPos() + 80 : b->XPos();
    const qint32 r = b->XPos() + b->XWide();
    // Signs on the right: 10 units flat at the true depth, a slope over the next 10 and then flat
    // at the text's height. Signs on the left: a straight line if the text did not move, else flat
    // to leaderX, straight down and on to the right edge. The larger of x1 and leaderX keeps type
    // 10, which begins at 80, from running backwards.
    if (!S.Graphic->DrawToLeft())
      ticks->DrawWorldAnstrich(S.DC, S.Parent, *S.World, S.Layer, 4, x1, y0, x1 + 10, y0, x1 + 20, y, r, y);
    else if (y == y0)
      ticks->DrawWorldAnstrich(S.DC, S.Parent, *S.World, S.Layer, 4, x1, y, r - 20, y, r - 10, y0, r, y0);
    else
      ticks->DrawWorldAnstrich(S.DC, S.Parent, *S.World, S.Layer, 4, x1, y0, std::max(x1, leaderX), y0,
                               std::max(x1, leaderX), y, r, y);
    ticks->SetColor(oldColour);
  }
  if (S.Graphic->DrawSymbol())
    S.Outline->DrawGW(S.DC, S.Parent, *S.World, S.Layer, DrawTRC, P.GWType, S.SignX, y0, false);
  // Stays 0 without a second line, and Running then ends at the mark itself.
  qint32 h2 = 0;
  if (S.Text->DrawAText() && P.GWType != 9) {
    const QStringList lines = DataLines(P.Txt);
    QString text1;
    if (S.Text->DrawDepth()) {
      text1 = GetAngleTiefenText(P.LG, GroundElevation(), S.ElevationOffset, S.Text->Decimals());
      // The mark belongs to the height: "3.40 (120.00)" becomes "3.40 (~120.00)", while a height
      // standing alone gets it in front. The replacement relies on the space before the bracket.
      if (DATA_ElevationAssumed() && UseDepthAndAbsoluteText())
        text1.replace(QStringLiteral(" ("), QStringLiteral(" (") + kAssumedMark);
      else if (DATA_ElevationAssumed() && UseAbsoluteTiefenText())
        text1.prepend(kAssumedMark);
    }
    if (S.Text->DrawData() && !lines.isEmpty()) {
      if (!text1.isEmpty()) text1 += u' ';
      text1 += lines.first().trimmed();
    }
    QString text2;
    // Two lines of the data text are shown at most; further ones are dropped.
    if (S.Text->DrawData() && lines.size() >= 2) text2 = lines.at(1);
    if (S.Text->DrawDataExt() && !P.Txt2.isEmpty()) {
      // The extra text joins the second data line where there is one and otherwise becomes the
      // second line itself.
      if (lines.size() >= 2) {
        if (!text2.isEmpty()) text2 += u' ';
        text2 += P.Txt2;
      } else {
        text2 = P.Txt2.trimmed();
      }
    }
    const qint32 textX = S.Graphic->DrawSymbol() ? S.TextX : b->XPos();
    TVClass_Font* font = S.Writer->Font();
    // All levels share the writer's font, so a level's colour lasts until its texts are drawn.
    const qint32 oldColour = font ? font->FontColor() : 0;
    if (font && S.Graphic->TextColorFromDictionary() && ownColour) font->SetFontColor(P.GWColor);
    // A line that would run past the column's right edge into the next column starts
    // further left, no further than beside the mark.
    const qint32 right = b->XPos() + b->XWide();
    const qint32 least = S.Graphic->DrawSymbol() ? S.SignX + SignHalfWidth(DrawTRC) + 5 : b->XPos();
    const auto lineX = [&](quint16 AAlign, qint32 AY, const QString& AText) {
      const QRect r = S.Writer->AlignedTextOut(S.DC, S.Parent, *S.World, *S.Options, AAlign, false, textX, AY, AText,
                                               true);
      // With textX 110 and the right edge at 200, a text 120 wide runs over by 30 and starts at
      // 80. One 150 wide would have to start at 50 but stops at 65 beside a small sign at 45. The
      // call ending in true yields the rectangle for this sum, and the later ones ending in false
      // draw.
      const qint32 over = r.left() + r.width() - right;
      return over > 0 ? std::max(std::min(least, textX), textX - over) : textX;
    };
    if (!text1.isEmpty())
      S.Writer->AlignedTextOut(S.DC, S.Parent, *S.World, *S.Options, 8, false, lineX(8, y, text1), y, text1, false);
    if (!text2.isEmpty()) {
      // The first line stands on the mark and the second hangs 10 below it, so the leader passes
      // between them.
      const QRect r = S.Writer->AlignedTextOut(S.DC, S.Parent, *S.World, *S.Options, 0, false,
                                               lineX(0, y + 10, text2), y + 10, text2, false);
      h2 = r.height();
    }
    if (font) font->SetFontColor(oldColour);
  }
  // The second text starts 10 below the mark: the next mark comes below its end.
  S.Running = h2 > 0 ? y + 10 + h2 : y;
}

void TVClass_DrawGWater::DrawArrowsAndLines(TDrawState& S, const TSVO_GWaterPic& P) {
  const qint32 x = S.ArrowX;
  const bool small = SmallArrows(DrawTRC);
  const bool style22 = DrawTRC == 22;
  qint32 yP = 0, yS = 0;
  const bool placed = S.PositionOf(*this, &P, yP);
  // Type 7 moves yP below, but its arrow still needs the level's real place.
  const qint32 ownY = yP;
  const TSVO_GWaterPic* second = GWPics->FindSecondGW(&P);
  // A partner that lies off the page counts as none, so no line is drawn towards it.
  const bool withS = second && S.PositionOf(*this, second, yS);
  auto arrow = [&](qint32 AY, bool ADown, bool ABelow) {
    S.Outline->DrawPfeil(S.DC, S.Parent, *S.World, S.Layer, DrawTRC, AY, x, ADown, ABelow);
  };
  auto line = [&](qint32 AY1, qint32 AY2) {
    S.Outline->GetOutLine()->DrawWorld(S.DC, S.Parent, *S.World, S.Layer, x, AY1, x, AY2);
  };
  auto connect = [&] {
    if (!withS || !placed) return;
    // The line leaves out the 30 that the lower of the two signs takes up above its level: with
    // levels at 500 and 300 it runs between 470 and 300, whichever of them is P.
    if (yS < yP)
      line(yP - 30, yS);
    else
      line(yP, yS - 30);
  };
  // The first switch draws the arrow at the level itself, the second one the partner's arrow and
  // the line between them. Only the first moves yP.
  if (placed) switch (P.GWType) {
      case 2: arrow(small ? yP - 30 : yP, true, false); break;
      case 3: arrow(yP, false, true); break;
      case 7:
        if (small) break;
        if (style22) {
          // The arrow points towards the partner and sits on the side facing away from it.
          if (withS) arrow(yP, yS < yP, yS >= yP);
        } else {
          // In the remaining styles type 7 needs no partner: one arrow goes 100 below the level,
          // one at the level, and the line between them runs from 100 to 30 below it.
          yP += 100;
          arrow(yP, true, false);
        }
        break;
      case 11:
      case 12: arrow(yP, true, false); break;
      default: break;
    }
  switch (P.GWType) {
    case 2:
      if (!withS) break;
      if (small) {
        if (placed) line(yP - 30, yS);
      } else {
        arrow(yS, true, true);
        // The arrow sits below the partner's level and takes up 30, so the line stops there: from
        // 500 to 330 for a partner at 300.
        if (placed) line(yP, yS + 30);
      }
      break;
    case 3:
      if (!withS) break;
      if (!small) arrow(yS, false, false);
      // The mirrored case: for a level at 300 and a partner at 500 the line ends at 470, above the
      // partner.
      if (placed) line(yP, yS - 30);
      break;
    case 7:
      if (small) {
        connect();
      } else if (style22) {
        if (!withS) break;
        // The partner may lie above or below, and arrow side and line end change with it as in
        // types 2 and 3.
        if (yS < yP) {
          arrow(yS, true, true);
          if (placed) line(yP, yS + 30);
        } else {
          arrow(yS, false, false);
          if (placed) line(yP, yS - 30);
        }
      } else if (placed) {
        arrow(ownY, true, true);
        line(yP, ownY + 30);
      }
      break;
    case 11:
    case 12:
      if (!withS) break;
      arrow(yS, false, true);
      if (placed) {
        TVClass_Line* outline = S.Outline->GetOutLine();
        // Type 12 differs from 11 in the line style alone. The outline serves the following levels
        // too, so the old style is restored.
        const quint8 oldStyle = outline->Style();
        if (P.GWType == 12) outline->SetStyle(3);
        line(yP, yS);
        outline->SetStyle(oldStyle);
      }
      break;
    case 13:
    case 14: connect(); break;
    default: break;
  }
}

void TVClass_DrawGWater::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                                  qint32 ByX, qint32 ByY) {
  TDraggedColumn c;
  if (!DraggedColumn(ActDC, FaxMode, World, ActCorner, ByX, ByY, c)) return;
  const double x = c.Left, y = c.Top, r = c.Right;
  // The outline shows lines at the top, the bottom and one third, with a triangle hanging from the
  // latter: in a box 90 high its tip lies at 60, in the middle of the width.
  const double a = c.High / 3;
  World.Line(*ActDC, x, y, r, y);
  World.Line(*ActDC, x, y + c.High, r, y + c.High);
  World.Line(*ActDC, x, y + a, r, y + a);
  World.Line(*ActDC, x, y + a, x + c.Wide / 2, y + 2 * a);
  World.Line(*ActDC, r, y + a, x + c.Wide / 2, y + 2 * a);
}
