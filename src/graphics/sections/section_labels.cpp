// The texts of a cross section kept apart once it is laid out: each borehole's water
// levels stand right of its column where they touch no column, elevation axis or water
// levels placed before, else left of it, else their numbers are left out and only the
// marks drawn; names make way for them upwards, and a name on a neighbour's column or
// name is raised above it.

#include <algorithm>
#include <limits>
#include <vector>

#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/document/graphic.h"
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

QRect BoxOf(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic& b = *AElement.Basic();
  return QRect(b.XPos(), b.YPos(), std::max(b.XWide(), 1), std::max(b.YWide(), 1));
}

bool TouchesAny(const QRect& ABox, const std::vector<QRect>& AOthers) {
  const QRect grown = ABox.adjusted(-kLabelMargin, -kLabelMargin, kLabelMargin, kLabelMargin);
  return std::any_of(AOthers.begin(), AOthers.end(), [&](const QRect& R) { return grown.intersects(R); });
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
    const double value = texts->AbsoluteDepth() ? AWater.NNHoehe - p->LG : p->LG;
    chars = std::max(chars, qint32(QString::number(value, 'f', texts->Decimals()).size()));
    if (p->GWType == 14) shift = kWaterTextShift14;
  }
  qint32 w = 0, h = 0;
  if (TVClass_Font* font = texts->Schriftart(); font && texts->DrawDepth() && chars > 0)
    font->GetTextExtend(TWO_System::CreatePage(AWater.GetGraphPageFX(), AWater.GetGraphPageFY()),
                        QString(chars, QLatin1Char('8')), w, h);
  const qint32 line = std::max(AWater.ATextHigh, h);
  qint32 top = std::numeric_limits<qint32>::max(), running = std::numeric_limits<qint32>::min(), bottom = 0;
  for (qint32 i = 0; i < AWater.GWPics->Count(); ++i) {
    qint32 y = AColumn.top() + qint32(AWater.GWPics->Item(i)->LG * 10000 / AScale);
    if (running != std::numeric_limits<qint32>::min() && y - running < line) y = running + line;
    running = y;
    top = std::min(top, y - line);
    bottom = std::max(bottom, y + kWaterMarkBelow);
  }
  return QRect(AWater.Basic()->XPos(), top, std::max(AWater.Basic()->XWide(), kWaterTextX + shift + w), bottom - top);
}

// The box moved to end just left of the column, the marks' line reaching it.
QRect AtLeftOf(const QRect& ABox, const QRect& AColumn) {
  QRect left = ABox;
  left.moveLeft(AColumn.left() - kLabelMargin - ABox.width());
  return left;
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
    TVClass_GraphicElementar* Name = nullptr;
    TVClass_DrawGWater* Water = nullptr;
  };
  std::vector<TPlaced> placed;
  // Columns and water levels; the elevation axes, which run the page's height.
  std::vector<QRect> taken, axes;
  for (qint32 i = 0; i < objects->Count(); ++i) {
    const TVClass_SectionObject* o = objects->Object(i);
    if (!o || o->PositionType() == spt_none) continue;
    const QRect column = LogColumnOf(*o);
    if (column.isEmpty()) continue;
    TPlaced p{column};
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
    taken.push_back(column);
    placed.push_back(p);
  }
  // Water levels first, where they touch no column, axis or other water levels: the names
  // make way for them upwards.
  for (const TPlaced& p : placed) {
    if (!p.Water) continue;
    TVClass_GraphicBasic& b = *p.Water->Basic();
    QRect box = WaterLabelBox(*p.Water, p.Column, scale);
    if (box.isEmpty()) continue;
    std::vector<QRect> others = axes;
    for (const QRect& r : taken)
      if (r != p.Column) others.push_back(r);
    // Right of the column as the scene places it, else left of it with the marks' line
    // reaching the column; else the marks alone where the numbers find no room.
    QRect marks = box;
    marks.setWidth(kWaterTextX);
    QRect chosen;
    for (const QRect& candidate : {box, AtLeftOf(box, p.Column), marks, AtLeftOf(marks, p.Column)})
      if (!TouchesAny(candidate, others)) {
        chosen = candidate;
        break;
      }
    TVClass_GWater* settings = p.Water->GWaterParams();
    if (chosen != box && settings) {
      if (chosen.width() == kWaterTextX) settings->TextOptions()->SetDrawDepth(false);
      if (chosen.isEmpty()) {
        // Nowhere to draw them but on a neighbour.
        settings->TextOptions()->SetDrawDepth(false);
        settings->GraphicOptions()->SetDrawSymbol(false);
        settings->GraphicOptions()->SetDrawTicks(false);
      } else {
        b.SetXPos(chosen.left());
        b.SetXWide(chosen.width());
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
  // A name on one left of it, on a neighbour's column or on water levels goes up above
  // them, again until it touches none.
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
    }
  }
}
