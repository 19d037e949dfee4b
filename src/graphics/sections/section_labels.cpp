// The texts of a cross section kept apart once it is laid out: each borehole's water
// levels stand beside its column, their numbers written where they touch no column,
// elevation axis or other water levels, else only their signs drawn, beside the column,
// on its edge or, where columns stand over one another, on what is seen of it, the places
// chosen for all boreholes at once; names make way for them upwards, and a name on a
// neighbour's column or name, or crossed by the terrain line, is raised above it.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/world_system.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_scene.h"

namespace {

// Room kept between a text and what it must not touch (1 mm).
constexpr qint32 kLabelMargin = 10;
// Where the water element writes its texts, from its left edge; a level of kind 14
// writes them further right.
constexpr qint32 kWaterTextX = 110, kWaterTextShift14 = 30;
// What the mark draws below the water level.
constexpr qint32 kWaterMarkBelow = 25;
// The room the element keeps between a sign and a number it pulls in beside it.
constexpr qint32 kWaterBesideSign = 5;
// The room a sign on its column keeps from the edge of what is seen of it.
constexpr qint32 kSignInColumn = 5;

// Where the element draws a level's sign from its left edge, and half the sign's width:
// large signs for kind 2, small arrows for kinds 4 and 24 drawn further in when the marks
// are drawn towards the left.
std::pair<qint32, qint32> WaterSignX(const TVClass_DrawGWater& AWater, bool AToLeft) {
  const bool large = AWater.DrawTRC == 2, small = AWater.DrawTRC == 4 || AWater.DrawTRC == 24;
  const qint32 half = large ? 30 : 15;
  if (!AToLeft) return {45, half};
  return {large ? 30 : small ? 60 : 15, half};
}

QRect BoxOf(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic& b = *AElement.Basic();
  return QRect(b.XPos(), b.YPos(), std::max(b.XWide(), 1), std::max(b.YWide(), 1));
}

bool TouchesAny(const QRect& ABox, const std::vector<QRect>& AOthers) {
  const QRect grown = ABox.adjusted(-kLabelMargin, -kLabelMargin, kLabelMargin, kLabelMargin);
  return std::any_of(AOthers.begin(), AOthers.end(), [&](const QRect& R) { return grown.intersects(R); });
}

// The page's height of each of the water levels, as the element draws their signs.
std::vector<qint32> LevelHeights(const TVClass_DrawGWater& AWater, const QRect& AColumn, double AScale) {
  std::vector<qint32> heights;
  for (qint32 i = 0; AWater.GWPics && AScale > 0 && i < AWater.GWPics->Count(); ++i)
    heights.push_back(AColumn.top() + qint32(AWater.GWPics->Item(i)->LG * 10000 / AScale));
  return heights;
}

// The water levels of one borehole as the element draws them: the marks from its left
// edge, the numbers above their levels, each level at least a text line below the one
// above it.
QRect WaterLabelBox(TVClass_DrawGWater& AWater, const QRect& AColumn, double AScale) {
  const TVClass_GWater* settings = AWater.GWaterParams();
  if (!settings || !AWater.GWPics || AWater.GWPics->Count() == 0 || !(AScale > 0)) return QRect();
  const TVClass_GWaterTextOptions* texts = settings->TextOptions();
  qint32 chars = 0, shift = 0;
  for (qint32 i = 0; i < AWater.GWPics->Count(); ++i) {
    const TSVO_GWaterPic* p = AWater.GWPics->Item(i);
    chars = std::max(chars, qint32(AWater.DepthText(p->LG).size()));
    if (p->GWType == 14) shift = kWaterTextShift14;
  }
  qint32 w = 0, h = 0;
  if (TVClass_Font* font = texts->Schriftart(); font && texts->DrawDepth() && chars > 0)
    font->GetTextExtend(TWO_System::CreatePage(AWater.GetGraphPageFX(), AWater.GetGraphPageFY()),
                        QString(chars, QLatin1Char('8')), w, h);
  const qint32 line = std::max(AWater.ATextHigh, h);
  qint32 top = std::numeric_limits<qint32>::max(), running = std::numeric_limits<qint32>::min(), bottom = 0;
  for (qint32 y : LevelHeights(AWater, AColumn, AScale)) {
    if (running != std::numeric_limits<qint32>::min() && y - running < line) y = running + line;
    running = y;
    top = std::min(top, y - line);
    bottom = std::max(bottom, y + kWaterMarkBelow);
  }
  return QRect(AWater.Basic()->XPos(), top, std::max(AWater.Basic()->XWide(), kWaterTextX + shift + w), bottom - top);
}

// The water levels as WaterLabelBox, the numbers pulled in beside the signs: the element
// starts a number that would run past its right edge as far left as beside the sign, so
// it takes no more room than its widest number and the signs. Empty where the element
// writes more than the numbers.
QRect CompactWaterLabelBox(TVClass_DrawGWater& AWater, const QRect& ABox) {
  const TVClass_GWater* settings = AWater.GWaterParams();
  if (ABox.isEmpty() || !settings) return QRect();
  const TVClass_GWaterTextOptions* texts = settings->TextOptions();
  TVClass_Font* font = texts->Schriftart();
  if (!font || !texts->DrawDepth() || texts->DrawData() || texts->DrawDataExt()) return QRect();
  const TWO_System page = TWO_System::CreatePage(AWater.GetGraphPageFX(), AWater.GetGraphPageFY());
  qint32 widest = 0;
  for (qint32 i = 0; i < AWater.GWPics->Count(); ++i) {
    const TSVO_GWaterPic* p = AWater.GWPics->Item(i);
    if (p->GWType == 14) return QRect();
    qint32 w = 0, h = 0;
    font->GetTextExtend(page, AWater.DepthText(p->LG), w, h);
    widest = std::max(widest, w);
  }
  const auto [signX, half] = WaterSignX(AWater, settings->GraphicOptions()->DrawToLeft());
  QRect compact = ABox;
  compact.setWidth(std::min(ABox.width(), signX + half + kWaterBesideSign + widest));
  return compact;
}

// The box moved to end just left of the column, the marks' line reaching it.
QRect AtLeftOf(const QRect& ABox, const QRect& AColumn) {
  QRect left = ABox;
  left.moveLeft(AColumn.left() - kLabelMargin - ABox.width());
  return left;
}


// The places a borehole's water levels may take, best first: numbers right of the column,
// numbers left of it, the same with the numbers pulled in beside the signs, marks (signs
// and ticks) right or left, the signs alone centred on the column's right or left edge
// (the place is their half outside it), the signs on what is seen of the column itself,
// nothing. An empty place touches a column or an axis; the signs on the column are empty
// only for a column hidden under another.
constexpr size_t kPlaces = 10;
constexpr size_t kMarksRight = 4, kSignsRight = 6, kSignsLeft = 7, kSignsOnColumn = 8;
constexpr qint32 kPlaceWorth[kPlaces] = {6, 6, 5, 5, 3, 3, 2, 2, 1, 0};

// Half the width of the signs the element draws.
qint32 SignHalf(const TVClass_DrawGWater& AWater) {
  const TVClass_GWater* settings = AWater.GWaterParams();
  return WaterSignX(AWater, settings && settings->GraphicOptions()->DrawToLeft()).second;
}

// The signs on the column, at the right end of what the next column (drawn over it) leaves
// seen of it at their depths, in ABox's height, and not left of the column; empty where
// nothing of it is seen.
QRect SignsOnColumn(const TVClass_DrawGWater& AWater, const QRect& ABox, const QRect& AColumn, const QRect* ANext) {
  qint32 seen = RectRight(AColumn);
  if (ANext && !ANext->isEmpty() && ANext->top() <= RectBottom(ABox)) seen = std::min(seen, ANext->left());
  if (seen <= AColumn.left()) return QRect();
  const qint32 half = SignHalf(AWater);
  // Where less is seen than a sign's width, the sign starts at the column's edge: beyond it
  // stands the ground of another column, or the air.
  return QRect(std::max(seen - kSignInColumn - 2 * half, AColumn.left()), ABox.top(), 2 * half, ABox.height());
}

// Where the signs alone of a place stand: their centre's x.
qint32 SignsCentre(size_t APlace, const QRect& AChosen, qint32 AHalf) {
  switch (APlace) {
    case kSignsRight: return AChosen.left();
    case kSignsLeft: return RectRight(AChosen);
    default: return AChosen.left() + AHalf;
  }
}

// One place for each borehole's water levels (in their order along the line, ALevels the
// number of levels of each) such that no two touch and as many numbers, then marks, are
// written as can be, whichever way round the boreholes are named. A place lies between
// its column and the neighbour's, so it can only meet the places of the neighbour on that
// side: the best choice is found walking along the line, keeping for each place of a
// borehole the best worth of the boreholes before it.
std::vector<size_t> ChooseWaterPlaces(const std::vector<std::array<QRect, kPlaces>>& APlaces,
                                      const std::vector<qint32>& ALevels) {
  const size_t n = APlaces.size();
  std::vector<size_t> choice(n, kPlaces - 1);
  if (n == 0) return choice;
  const auto usable = [&](size_t I, size_t P) { return P == kPlaces - 1 || !APlaces[I][P].isEmpty(); };
  // The signs on a column are kept whatever they meet: with columns a few metres apart
  // they are all there is of a level.
  const auto apart = [&](size_t I, size_t P, size_t J, size_t Q) {
    return P >= kSignsOnColumn || Q >= kSignsOnColumn || !TouchesAny(APlaces[I][P], {APlaces[J][Q]});
  };
  constexpr qint32 kNone = std::numeric_limits<qint32>::min();
  std::vector<std::array<qint32, kPlaces>> worth(n);
  std::vector<std::array<size_t, kPlaces>> from(n);
  for (size_t p = 0; p < kPlaces; ++p) worth[0][p] = usable(0, p) ? kPlaceWorth[p] * ALevels[0] : kNone;
  for (size_t i = 1; i < n; ++i)
    for (size_t p = 0; p < kPlaces; ++p) {
      worth[i][p] = kNone;
      if (!usable(i, p)) continue;
      for (size_t q = 0; q < kPlaces; ++q)
        if (worth[i - 1][q] != kNone && apart(i, p, i - 1, q) &&
            worth[i - 1][q] + kPlaceWorth[p] * ALevels[i] > worth[i][p]) {
          worth[i][p] = worth[i - 1][q] + kPlaceWorth[p] * ALevels[i];
          from[i][p] = q;
        }
    }
  size_t last = 0;
  for (size_t p = 1; p < kPlaces; ++p)
    if (worth[n - 1][p] > worth[n - 1][last]) last = p;
  for (size_t i = n; i-- > 0;) {
    choice[i] = last;
    if (i > 0) last = from[i][last];
  }
  // A place reaching past the neighbour's column, where that column is short, may still
  // meet one further along: the later of the two takes its best place that meets none.
  for (size_t i = 0; i < n; ++i) {
    const auto clear = [&](size_t P) {
      for (size_t j = 0; j < i; ++j)
        if (!apart(i, P, j, choice[j])) return false;
      return true;
    };
    if (clear(choice[i])) continue;
    for (size_t p = 0; p < kPlaces; ++p)
      if (usable(i, p) && clear(p)) {
        choice[i] = p;
        break;
      }
  }
  return choice;
}

// The highest and the lowest point (smallest and largest y) of the polyline over the
// stretch from ALeft to ARight; the largest and the smallest integer where it does not
// reach there.
std::pair<qint32, qint32> TerrainSpan(const std::vector<QPoint>& ALine, qint32 ALeft, qint32 ARight) {
  qint32 top = std::numeric_limits<qint32>::max(), low = std::numeric_limits<qint32>::min();
  for (size_t i = 0; i + 1 < ALine.size(); ++i) {
    const QPoint &a = ALine[i], &b = ALine[i + 1];
    const qint32 from = std::max(ALeft, std::min(a.x(), b.x())), to = std::min(ARight, std::max(a.x(), b.x()));
    if (from > to) continue;
    // Straight between its points: highest and lowest at the ends of the stretch it spans
    // here; a vertical step spans both of its heights.
    if (a.x() == b.x()) {
      top = std::min({top, a.y(), b.y()});
      low = std::max({low, a.y(), b.y()});
      continue;
    }
    for (const qint32 x : {from, to}) {
      const qint32 y = qint32(std::lround(a.y() + double(x - a.x()) * (b.y() - a.y()) / (b.x() - a.x())));
      top = std::min(top, y);
      low = std::max(low, y);
    }
  }
  return {top, low};
}

// Whether the signs of levels at the page's heights ALevels, centred at ACentre, stand in
// the ground: each level below the terrain line over the sign's whole width, the line
// taken on level beyond its ends (a sign left of the first column higher than its top
// stands in the air). The sign itself may cross the line: at coarse scales it is taller
// than a level's depth, on its own column as well.
bool SignsInTheGround(const std::vector<QPoint>& ATerrain, qint32 ACentre, qint32 AHalf,
                      const std::vector<qint32>& ALevels) {
  if (ATerrain.empty()) return true;
  constexpr qint32 kFar = 100000000;
  std::vector<QPoint> line{QPoint(-kFar, ATerrain.front().y())};
  line.insert(line.end(), ATerrain.begin(), ATerrain.end());
  line.emplace_back(kFar, ATerrain.back().y());
  const qint32 lowest = TerrainSpan(line, ACentre - AHalf, ACentre + AHalf).second;
  return std::all_of(ALevels.begin(), ALevels.end(), [&](qint32 Y) { return Y >= lowest; });
}

}  // namespace

void TVClass_Section::PlaceLabelsApart() {
  TVClass_SectionObjects* objects = SectionObjects();
  TVClass_SectionScenes* scenes = SectionScenes();
  const TVClass_SectionParams* params = SectionParams();
  if (!objects || !scenes || !params || !GetGraphic()) return;
  const double scale = params->ScaleParams()->Scale();
  struct TPlaced {
    QRect Column;
    // Where a borehole without a column stands: a line of no width down from its ground.
    QRect Place;
    TVClass_GraphicElementar* Name = nullptr;
    TVClass_DrawGWater* Water = nullptr;
  };
  // Every placed object, in order along the line; one without layers has no column.
  std::vector<TPlaced> placed;
  // Columns and water levels; the elevation axes, which run the page's height.
  std::vector<QRect> taken, axes;
  for (qint32 i = 0; i < objects->Count(); ++i) {
    const TVClass_SectionObject* o = objects->Object(i);
    if (!o || o->PositionType() == spt_none) continue;
    const QRect column = LogColumnOf(*o);
    TPlaced p{column, column.isEmpty() ? QRect(o->PapX, o->PapY, 1, 1) : QRect()};
    for (qint32 k = 0; k < scenes->Count(); ++k) {
      const TVClass_SectionScene* scene = scenes->Scene(k);
      if (!scene || !scene->SceneVisible()) continue;
      TVClass_GraphicElementar* e = FindObjectSceneElement(*o, *scene);
      if (!e) continue;
      switch (scene->SceneObjectType()) {
        case VLOT_DrawVarText:
          if (!p.Name) p.Name = e;
          break;
        case VLOT_DrawGWater:
          if (!p.Water && e->CalcOK) p.Water = dynamic_cast<TVClass_DrawGWater*>(e);
          break;
        case VLOT_DrawDepthScale:
          axes.push_back(BoxOf(*e));
          break;
        default:
          break;
      }
    }
    if (!column.isEmpty()) taken.push_back(column);
    placed.push_back(p);
  }
  // The terrain line, which no name may cross.
  std::vector<QPoint> terrain;
  for (qint32 k = 0; k < scenes->Count(); ++k)
    if (const TVClass_SectionScene* scene = scenes->Scene(k);
        scene && scene->SceneVisible() && scene->SceneObjectType() == VLOT_DrawPolyLine)
      if (const auto* line = dynamic_cast<const TVClass_DrawPolyLine*>(FindSceneElement(*scene))) {
        const QList<QPoint> points = line->PolyPoints()->Points();
        terrain.insert(terrain.end(), points.begin(), points.end());
        break;
      }
  // Water levels first, where they touch no column, axis or other water levels: the names
  // make way for them upwards. Each borehole's levels may stand right of its column as the
  // scene places them, left of it with the marks' line reaching the column, or as marks
  // alone on either side where the numbers find no room; the choice is made for all
  // boreholes at once, so that a borehole's marks never take the room its neighbour's
  // numbers need.
  std::vector<const TPlaced*> waters;
  std::vector<std::array<QRect, kPlaces>> places;
  std::vector<qint32> levels;
  for (size_t k = 0; k < placed.size(); ++k) {
    const TPlaced& p = placed[k];
    // The levels of a borehole without layers stand at its place as beside a column.
    const bool atPlace = p.Column.isEmpty();
    const QRect column = atPlace ? p.Place : p.Column;
    if (!p.Water || column.isEmpty()) continue;
    // The next column, which is drawn over this one.
    const QRect* next = nullptr;
    for (size_t j = k + 1; j < placed.size() && !next; ++j)
      if (!placed[j].Column.isEmpty()) next = &placed[j].Column;
    QRect box = WaterLabelBox(*p.Water, column, scale);
    if (box.isEmpty()) continue;
    // The scene puts the levels beside where a column would be.
    if (atPlace) box.moveLeft(RectRight(column) + kLabelMargin);
    std::vector<QRect> others = axes;
    for (const QRect& r : taken)
      if (r != p.Column) others.push_back(r);
    QRect marks = box;
    marks.setWidth(kWaterTextX);
    const QRect compact = CompactWaterLabelBox(*p.Water, box);
    const qint32 half = SignHalf(*p.Water);
    std::array<QRect, kPlaces> candidates{
        box,
        AtLeftOf(box, column),
        compact,
        compact.isEmpty() ? QRect() : AtLeftOf(compact, column),
        marks,
        AtLeftOf(marks, column),
        QRect(RectRight(column), box.top(), half, box.height()),
        QRect(column.left() - half, box.top(), half, box.height()),
        atPlace ? QRect(column.left() - half, box.top(), 2 * half, box.height())
                : SignsOnColumn(*p.Water, box, column, next),
        QRect()};
    // A place beside the column whose signs would stand above the terrain line (over a
    // lower neighbour, where the ground is air) is none.
    const std::vector<qint32> heights = LevelHeights(*p.Water, column, scale);
    const qint32 signX = WaterSignX(*p.Water, p.Water->GWaterParams()->GraphicOptions()->DrawToLeft()).first;
    for (size_t c = 0; c < kSignsOnColumn; ++c) {
      if (candidates[c].isEmpty()) continue;
      const qint32 centre = c >= kSignsRight ? SignsCentre(c, candidates[c], half) : candidates[c].left() + signX;
      if (TouchesAny(candidates[c], others) || !SignsInTheGround(terrain, centre, half, heights))
        candidates[c] = QRect();
    }
    waters.push_back(&p);
    places.push_back(candidates);
    levels.push_back(p.Water->GWPics->Count());
  }
  const std::vector<size_t> choice = ChooseWaterPlaces(places, levels);
  for (size_t k = 0; k < waters.size(); ++k) {
    const TPlaced& p = *waters[k];
    const QRect chosen = places[k][choice[k]];
    TVClass_GraphicBasic& b = *p.Water->Basic();
    TVClass_GWater* settings = p.Water->GWaterParams();
    // The scene's place is the first but for levels at a borehole's place.
    if ((choice[k] != 0 || p.Column.isEmpty()) && settings) {
      const bool signsAlone = choice[k] >= kSignsRight && choice[k] <= kSignsOnColumn;
      if (choice[k] >= kMarksRight) settings->TextOptions()->SetDrawDepth(false);
      if (signsAlone) settings->GraphicOptions()->SetDrawTicks(false);
      if (chosen.isEmpty()) {
        // Nowhere to draw them but on a neighbour.
        settings->TextOptions()->SetDrawDepth(false);
        settings->GraphicOptions()->SetDrawSymbol(false);
        settings->GraphicOptions()->SetDrawTicks(false);
      } else {
        // The element keeps the width it is given: grown back to its own measure, its
        // marks and numbers would run into the neighbour's column.
        settings->GraphicOptions()->SetAutoXWide(false);
        if (signsAlone) {
          // The element draws its signs that far in from its left edge.
          const auto [signX, half] = WaterSignX(*p.Water, settings->GraphicOptions()->DrawToLeft());
          b.SetXPos(SignsCentre(choice[k], chosen, half) - signX);
          b.SetXWide(signX + half);
        } else {
          b.SetXPos(chosen.left());
          b.SetXWide(chosen.width());
        }
      }
      p.Water->CalcDrawCanvas();
    }
    if (chosen.isEmpty()) continue;
    taken.push_back(chosen);
    for (const TPlaced& q : placed)
      if (q.Name && TouchesAny(BoxOf(*q.Name), {chosen})) {
        TVClass_GraphicBasic& n = *q.Name->Basic();
        n.SetYPos(chosen.top() - kLabelMargin - n.YWide());
        q.Name->SetExtention();
      }
  }
  // A name on one left of it, on a neighbour's column, on water levels or crossed by the
  // terrain line goes up above them, again until it touches none.
  for (size_t k = 0; k < placed.size(); ++k) {
    TVClass_GraphicElementar* name = placed[k].Name;
    if (!name) continue;
    TVClass_GraphicBasic& b = *name->Basic();
    std::vector<QRect> below = taken;
    for (size_t j = 0; j < k; ++j)
      if (placed[j].Name) below.push_back(BoxOf(*placed[j].Name));
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRect& r : below)
        if (r != placed[k].Column && BoxOf(*name).adjusted(-kLabelMargin, 0, kLabelMargin, 0).intersects(r)) {
          b.SetYPos(r.top() - kLabelMargin / 2 - b.YWide());
          name->SetExtention();
          moved = true;
        }
      if (const qint32 top = TerrainSpan(terrain, b.XPos(), b.XPos() + b.XWide()).first; top < b.YPos() + b.YWide()) {
        b.SetYPos(top - kLabelMargin / 2 - b.YWide());
        name->SetExtention();
        moved = true;
      }
    }
  }
}
