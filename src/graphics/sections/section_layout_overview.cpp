// A layout's cross section drawn for the objects a request names: they become the
// vertices of the section line in the order given, the section is laid out at scales that
// fit the page, and the layers of neighbouring logs are linked where they carry the same
// sign.

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "model/tables/log_pictures.h"

namespace {

// Elements a section makes carry this style bit.
constexpr quint16 kSectionElementStyle = 32;
// The margin the fitted section keeps from the page's edges.
constexpr qint32 kPageMargin = 150;
// The polygon of a link runs between the facing edges of the two logs.
constexpr qint32 kConnectInnerEdges = 1;

// The smallest scale denominator of the series 1, 2, 2.5, 5 times a power of ten that is
// not below ANeeded nor below AOwn; AOwn for a need beyond 1:500,000,000 (elevations or
// coordinates that are no place on earth).
double NiceScaleAtLeast(double ANeeded, double AOwn) {
  if (!(ANeeded > AOwn)) return AOwn;
  for (double decade = 1; decade <= 1e8; decade *= 10)
    for (const double step : {1.0, 2.0, 2.5, 5.0})
      if (step * decade >= ANeeded) return step * decade;
  return AOwn;
}

// The labels of an elevation axis stand at least this far apart.
constexpr qint32 kAxisLabelSpacing = 40;

// The smallest step of the series 1, 2, 5 times a power of ten, not below AStep, whose
// labels stand kAxisLabelSpacing apart at 1:AScale; AStep when its labels do already.
double ReadableAxisStep(double AStep, double AScale) {
  const double needed = kAxisLabelSpacing * AScale / 10000;
  if (!(AStep > 0) || AStep >= needed) return AStep;
  for (double decade = 1; decade <= 1e8; decade *= 10)
    for (const double step : {1.0, 2.0, 5.0})
      if (step * decade >= needed) return step * decade;
  return AStep;
}

bool IsSectionWideKind(quint8 AKind) {
  return AKind == VLOT_DrawSectionObjectInfo || AKind == VLOT_DrawSectionHorScale || AKind == VLOT_DrawGraphicLegend;
}

// The right edge of what an element draws: a log without texts draws its column only.
qint32 DrawnRight(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic& b = *AElement.Basic();
  if (const auto* log = dynamic_cast<const TVClass_DrawLog*>(&AElement)) {
    const TVClass_Log* settings = log->LogParams();
    const TVClass_LogTextOptions* texts =
        settings && settings->LogText() ? settings->LogText()->LogTextOptions() : nullptr;
    if (texts && !texts->DrawDepth() && !texts->DrawData()) return b.BeginPX() + log->TRCBSWide;
  }
  return b.XPos() + b.XWide();
}

// The first visible log scene.
const TVClass_SectionScene* LogScene(const TVClass_SectionScenes* AScenes) {
  for (qint32 i = 0; AScenes && i < AScenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = AScenes->Scene(i);
        scene && scene->SceneVisible() && scene->SceneObjectType() == VLOT_DrawLog)
      return scene;
  return nullptr;
}

// One layer of a log on the page.
struct TLogLayer {
  QRect Rect;
  const TSVO_LayerPic* Picture;
};

std::vector<TLogLayer> LayersOnPage(const TVClass_DrawLog& ALog, qint32 APage) {
  std::vector<TLogLayer> layers;
  if (!ALog.FLayerPics) return layers;
  const std::vector<QRect> rects = ALog.LayerColumnRectsOnPage(APage);
  for (qint32 i = 0; i < qint32(rects.size()) && i < ALog.FLayerPics->Count(); ++i) {
    const TSVO_LayerPic* pic = ALog.FLayerPics->Item(i);
    // Gaps and layers without a sign have nothing to link.
    if (!pic || rects[size_t(i)].isEmpty() || pic->DrawType != svoldt_mainlayer || pic->FillSign.MainSignsC == 0)
      continue;
    layers.push_back({rects[size_t(i)], pic});
  }
  return layers;
}

// Links between two logs: pairs of like layers (by sign), no two crossing. Of the sets
// with the most links, the one whose linked layers lie closest in elevation, then highest,
// is taken: every measure is the same whichever log stands left, so the same boreholes
// give the same links in either order along the line. Layers further apart in elevation
// than the thicker of them do not link. Top down.
std::vector<std::pair<size_t, size_t>> LinkedLayers(const std::vector<TLogLayer>& AUpper,
                                                    const std::vector<TLogLayer>& ALower, qint32 ABreakProz,
                                                    TLayerSignType AMerge) {
  const size_t n = AUpper.size(), m = ALower.size();
  const auto centre = [](const QRect& R) { return qint64(R.top()) + RectBottom(R); };
  const auto linkable = [&](size_t I, size_t J) {
    const QRect &a = AUpper[I].Rect, &b = ALower[J].Rect;
    const qint64 apart = std::max<qint64>(qint64(a.top()) - RectBottom(b), qint64(b.top()) - RectBottom(a));
    return apart <= std::max(a.height(), b.height()) &&
           AUpper[I].Picture->FillSign.EqualWith(ALower[J].Picture->FillSign, ABreakProz, AMerge);
  };
  // (links, -distance, -height) of the best set from (i, j) on.
  using TScore = std::tuple<qint32, qint64, qint64>;
  const auto plus = [](const TScore& A, const TScore& B) {
    return TScore{std::get<0>(A) + std::get<0>(B), std::get<1>(A) + std::get<1>(B), std::get<2>(A) + std::get<2>(B)};
  };
  const auto link = [&](size_t I, size_t J) {
    const qint64 a = centre(AUpper[I].Rect), b = centre(ALower[J].Rect);
    return TScore{1, -std::abs(a - b), -(a + b)};
  };
  std::vector<std::vector<TScore>> best(n + 1, std::vector<TScore>(m + 1, TScore{0, 0, 0}));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;) {
      best[i][j] = std::max(best[i + 1][j], best[i][j + 1]);
      if (linkable(i, j)) best[i][j] = std::max(best[i][j], plus(link(i, j), best[i + 1][j + 1]));
    }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (linkable(i, j) && best[i][j] == plus(link(i, j), best[i + 1][j + 1])) {
      pairs.emplace_back(i, j);
      ++i;
      ++j;
    } else if (best[i][j] == best[i + 1][j]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

// A straight boundary between two columns: its height at the left and at the right edge.
struct TBoundary {
  qint32 Left, Right;
};

// The polygons of the layers of one side that lie between two boundaries without a
// partner: each layer runs from its own column edge AFromX, thinning out, to the segment
// at AToX that the gap's boundaries cut there, taking its share of it in the order of
// the layers, so the layers fill the gap without a hole. ABetweenFrom and ABetweenTo are
// the gap's heights at AFromX, AToUpper and AToLower those at AToX.
struct TWedge {
  const TLogLayer* Layer;
  bool OfLeft;
  QPoint Points[4];
};
void AddWedges(const std::vector<TLogLayer>& ALayers, bool AOfLeft, size_t AFrom, size_t ATo, qint32 AFromX, qint32 AToX,
               qint32 ABetweenFrom, qint32 ABetweenTo, double AToUpper, double AToLower,
               std::vector<TWedge>& AWedges) {
  if (ABetweenTo <= ABetweenFrom) return;
  const auto share = [&](qint32 Y) {
    const double f = std::clamp(double(Y - ABetweenFrom) / (ABetweenTo - ABetweenFrom), 0.0, 1.0);
    return qint32(std::lround(AToUpper + f * (AToLower - AToUpper)));
  };
  for (size_t k = AFrom; k < ATo; ++k) {
    const QRect& r = ALayers[k].Rect;
    const qint32 top = std::max(r.top(), ABetweenFrom), bottom = std::min(RectBottom(r), ABetweenTo);
    if (bottom <= top) continue;
    AWedges.push_back({&ALayers[k], AOfLeft, {QPoint(AFromX, top), QPoint(AToX, share(top)), QPoint(AToX, share(bottom)),
                                     QPoint(AFromX, bottom)}});
  }
}

// The layers without a partner between two neighbouring logs, closed as wedges: in each
// gap between the terrain and the first link and between two links, the layers of a side
// run to the other column where that has no layer of its own in the gap, else to the
// middle between them, where those of the other side meet them. Below the last link
// nothing is known of how the layers go on, and nothing is drawn.
std::vector<TWedge> Wedges(const std::vector<TLogLayer>& ALeft, const std::vector<TLogLayer>& ARight,
                           const std::vector<std::pair<size_t, size_t>>& ALinks, const QRect& ALeftColumn,
                           const QRect& ARightColumn) {
  std::vector<TWedge> wedges;
  const qint32 xl = RectRight(ALeftColumn), xr = ARightColumn.left(), xm = xl + (xr - xl) / 2;
  TBoundary upper{ALeftColumn.top(), ARightColumn.top()};
  size_t i = 0, j = 0;
  for (const auto& [ti, tj] : ALinks) {
    const TBoundary lower{ALeft[ti].Rect.top(), ARight[tj].Rect.top()};
    const bool left = ti > i, right = tj > j;
    const double midUpper = (upper.Left + upper.Right) / 2.0, midLower = (lower.Left + lower.Right) / 2.0;
    if (left)
      AddWedges(ALeft, true, i, ti, xl, right ? xm : xr, upper.Left, lower.Left, right ? midUpper : upper.Right,
                right ? midLower : lower.Right, wedges);
    if (right)
      AddWedges(ARight, false, j, tj, xr, left ? xm : xl, upper.Right, lower.Right, left ? midUpper : upper.Left,
                left ? midLower : lower.Left, wedges);
    upper = {RectBottom(ALeft[ti].Rect), RectBottom(ARight[tj].Rect)};
    i = ti + 1;
    j = tj + 1;
  }
  return wedges;
}

}  // namespace

bool TVClass_Section::UsesLayoutOverviewObjects() const {
  const TVClass_Graphic* graphic = GetGraphic();
  const TVClass_SectionScenes* scenes = SectionScenes();
  return graphic && graphic->IsLayout() && scenes && scenes->Count() > 0;
}

void TVClass_Section::ObjectsFromLayoutOverview(const TV_Vardok* AResult) {
  if (!UsesLayoutOverviewObjects()) return;
  TVClass_Graphic* graphic = GetGraphic();
  // What the section held goes with its frames.
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i)) CheckRemoveGraphicObjects(*o);
  if (LayerLinkLayer != 0) {
    graphic->OBJECTS_DeleteByLayer(LayerLinkLayer);
    graphic->LAYER_Delete(LayerLinkLayer);
    LayerLinkLayer = 0;
  }
  FreePlacingWork();
  const auto* result = dynamic_cast<const TVClass_VQResult*>(AResult);
  const TVClass_VQResultObjects* hits = result ? result->Objects() : nullptr;
  const TVClass_ProjectList* projects = result ? result->Projects() : nullptr;
  for (qint32 i = 0; objects && hits && projects && i < hits->Count(); ++i) {
    const TVClass_VQResultObject* hit = hits->Object(i);
    if (!hit || objects->ReturnBrg(hit->PRJID(), qint16(hit->LocationID()))) continue;
    const TVClass_ProjectParams* project = projects->FindProjectParams(hit->PRJID());
    if (!project) continue;
    TVClass_Database* database = VardokDatabases()->DataBaseNeed(project->PrjDatabaseName());
    TObjectLOCRegistry row;
    database->OBJECT_ReadLOCREG(project->PrjID(), qint16(hit->LocationID()), row, QString());
    // An object without coordinates has no place on the line.
    TVClass_SectionObject* o = AddSectionObject(*project, qint16(hit->LocationID()), row, hit->VisName());
    if (!o) continue;
    SectionPoints()->AddPoint(o->XCalcCoord(), o->YCalcCoord(), 0, 0, o->ProjectID(), o->LocationID());
    o->SetPositionType(spt_direct);
  }
  if (!objects || objects->SchnittBrgC() == 0) return;
  SectionStart();
  // The elements' depth ranges place them, and the logs' pictures give the legend its
  // items, once they are calculated.
  graphic->CalcAllDraw();
  SectionObjectsChanged(socfl_DimensionChanged);
  graphic->CalcAllDraw();
  FitScalesToPage();
  LinkNeighbouringLayers();
  PlaceLabelsApart();
}

void TVClass_Section::FitScalesToPage() {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_SectionParams* params = SectionParams();
  TVClass_ScaleParams* vertical = params ? params->ScaleParams() : nullptr;
  TVClass_SectionObjects* objects = SectionObjects();
  if (!graphic || !vertical || !objects || objects->SchnittBrgC() == 0) return;
  const double oldVertical = vertical->Scale(), oldHorizontal = params->HorizontalScale();
  if (!(oldVertical > 0) || !(oldHorizontal > 0)) return;
  const auto placeAgain = [&] {
    SectionObjectsChanged(socfl_RecalcAllObjects);
    graphic->CalcAllDraw();
    SectionObjectsChanged(socfl_DimensionChanged);
    graphic->CalcAllDraw();
  };
  // Across: the line's length at the scale, what the last object shows right of its axis.
  qint32 firstX = 0, lastX = 0;
  objects->GetObjectsStartEnd(firstX, lastX);
  qint32 right = lastX;
  for (qint32 i = objects->Count() - 1; i >= 0; --i)
    if (const TVClass_SectionObject* o = objects->Object(i); o && o->CanUsedForConstruction()) {
      const auto* frame = dynamic_cast<const TVClass_GraphicGroup*>(o->ObjectFrame);
      for (qint32 k = 0; frame && k < frame->GroupObjects()->Count(); ++k)
        if (const TVClass_GraphicElementar* e = frame->GroupObjects()->Element(k);
            e && !IsSectionWideKind(e->Basic()->Ident()) && e->Basic()->Ident() != VLOT_DrawPolyLine)
          right = std::max(right, DrawnRight(*e));
      break;
    }
  CalcSectionPointsDistance();
  double length = 0;
  for (qint32 i = 0; SectionPoints() && i < SectionPoints()->Count(); ++i)
    length += SectionPoints()->Point(i)->StartDistance;
  length *= params->CoordFactor();
  const double width = graphic->GetPageSizeX() - kPageMargin - params->XPosition() - (right - lastX);
  const double neededHorizontal = width > 0 ? length * 10000 / width : length * 10000;
  const double newHorizontal = NiceScaleAtLeast(neededHorizontal, oldHorizontal);
  if (CompareReals(newHorizontal, oldHorizontal) != 0) {
    params->SetHorizontalScale(newHorizontal);
    placeAgain();
  }
  // The legends run across the page inside its margin: spanning only the objects, the
  // legend of a short line stacks its items into a column that would take the height
  // the boreholes need.
  qint32 start = 0, end = 0;
  SectionSpan(start, end);
  bool spread = false;
  for (qint32 i = 0; SectionScenes() && i < SectionScenes()->Count(); ++i)
    if (TVClass_SectionScene* scene = SectionScenes()->Scene(i); scene && scene->SceneVisible())
      if (auto* legend = dynamic_cast<TVClass_GraphicLegend*>(scene->SceneObject())) {
        legend->SetLegendStartOffsetX(qint16(std::clamp(kPageMargin - start, -32768, 32767)));
        legend->SetLegendEndOffsetX(qint16(std::clamp(graphic->GetPageSizeX() - kPageMargin - end, -32768, 32767)));
        spread = true;
      }
  if (spread) {
    SectionDimensionChanged(socfl_DimensionChanged);
    graphic->CalcAllDraw();
  }
  // Down: below the objects' content the section-wide elements placed under it.
  qint32 below = 0;
  const TVClass_SectionScenes* scenes = SectionScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i) {
    const TVClass_SectionScene* scene = scenes->Scene(i);
    if (!scene || !scene->SceneVisible() || !IsSectionWideKind(scene->SceneObjectType()) ||
        scene->SectionSceneYPosition() != ssyp_bottom)
      continue;
    // An element that could not be calculated (a legend without items) takes no room.
    if (const TVClass_GraphicElementar* e = FindSceneElement(*scene); e && e->CalcOK)
      below = std::max(below, e->Basic()->YPos() + e->Basic()->YWide() - FSectionInnerHeight);
  }
  // The content's height is the elevation range at the scale plus what does not scale.
  const double range = std::max(MaxElevation - MinElevation, 0.0);
  const double fixedHeight = FSectionInnerHeight - params->YPosition() - range * 10000 / oldVertical;
  const double height = graphic->GetPageSizeY() - kPageMargin - params->YPosition() - fixedHeight - below;
  const double neededVertical = height > 0 ? range * 10000 / height : range * 10000;
  const double newVertical = NiceScaleAtLeast(neededVertical, oldVertical);
  // The elevation axes' labels at the new scale stay apart.
  bool stepsChanged = false;
  for (qint32 i = 0; SectionScenes() && i < SectionScenes()->Count(); ++i)
    if (TVClass_SectionScene* scene = SectionScenes()->Scene(i); scene && scene->SceneVisible())
      if (auto* axis = dynamic_cast<TVClass_DepthScale*>(scene->SceneObject()); axis && !axis->Axis()->UseAnzahlHaupt())
        if (const double step = ReadableAxisStep(axis->Axis()->Step(), newVertical);
            CompareReals(step, axis->Axis()->Step()) != 0) {
          axis->Axis()->SetStep(step);
          // The elements made from the scene take its settings anew.
          ApplySceneChange(*scene, axis->Axis(), axis->Axis()->GetClassChangeMsg());
          stepsChanged = true;
        }
  if (CompareReals(newVertical, oldVertical) == 0 && !stepsChanged) return;
  vertical->SetScale(quint32(newVertical));
  placeAgain();
}

void TVClass_Section::LinkNeighbouringLayers() {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_SectionObjects* objects = SectionObjects();
  const TVClass_SectionScene* scene = LogScene(SectionScenes());
  if (!graphic || !objects || !scene) return;
  if (LayerLinkLayer != 0) graphic->OBJECTS_DeleteByLayer(LayerLinkLayer);
  // The objects are in their order along the line. One without layers stands between its
  // neighbours as a nil: nothing is known of the ground there, so no layer is linked
  // across it (a link past it would run above the terrain line through its ground point).
  std::vector<TVClass_DrawLog*> logs;
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (const TVClass_SectionObject* o = objects->Object(i); o && o->CanUsedForConstruction()) {
      auto* log = dynamic_cast<TVClass_DrawLog*>(FindObjectSceneElement(*o, *scene));
      logs.push_back(log && log->CalcOK && !LogColumnOnPage(*log, 1).isEmpty() ? log : nullptr);
    }
  bool neighbours = false;
  for (size_t k = 0; k + 1 < logs.size(); ++k) neighbours = neighbours || (logs[k] && logs[k + 1]);
  if (!neighbours) return;
  LayerLinkLayer = graphic->LAYER_AddOrRename(LayerLinkLayer, GetUserClassName() + QStringLiteral(": layer links"), -1);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  constexpr qint32 kPage = 1;
  // A polygon under the logs, names and marks of the section, filled with the sign the
  // tool's items give it.
  const auto addPolygon = [&](TVO_SectionTool& ATool, const auto& AFillPoints) {
    auto* poly = static_cast<TVClass_DrawPolyLine*>(list->InsertClassToCollection(0, TVClass_DrawPolyLine::StaticClass()));
    poly->Basic()->SetLayer(LayerLinkLayer);
    poly->AddStyle(kSectionElementStyle);
    AFillPoints(*poly->PolyPoints());
    if (TVClass_SignOutLine* outline = poly->SignOutLine()) ATool.PrepareConnection(*outline);
    poly->CalcDrawCanvas();
  };
  const auto addItem = [](TVO_SectionTool& ATool, TVClass_DrawLog& ALog, const TLogLayer& ALayer) {
    auto item = std::make_unique<TVO_SectionToolItem>();
    item->GraphicElement = &ALog;
    item->RightInfo.Rectangle = ALayer.Rect;
    item->LayerSign = ALayer.Picture->FillSign;
    QString symbols;
    ALog.GetSignSymbolTables(item->SignTab, symbols);
    item->SignMergeTRC = ALog.FSignMergeTRC;
    item->BreakProz = ALog.FLayerPics->BreakProz;
    ATool.SectionToolItems.Add(std::move(item));
  };
  const IVardokGraphicPage* page = graphic->GetGraphicPageClass();
  for (size_t k = 0; k + 1 < logs.size(); ++k) {
    if (!logs[k] || !logs[k + 1]) continue;
    TVClass_DrawLog& left = *logs[k];
    TVClass_DrawLog& right = *logs[k + 1];
    const std::vector<TLogLayer> a = LayersOnPage(left, kPage), b = LayersOnPage(right, kPage);
    const std::vector<std::pair<size_t, size_t>> links =
        LinkedLayers(a, b, left.FLayerPics->BreakProz, left.FSignMergeTRC);
    for (const auto& [i, j] : links) {
      TVO_SectionTool tool;
      addItem(tool, left, a[i]);
      addItem(tool, right, b[j]);
      addPolygon(tool, [&](TVClass_PolyPoints& APoints) { tool.FillPolyPoints(page, APoints, kConnectInnerEdges); });
    }
    for (const TWedge& w : Wedges(a, b, links, LogColumnOnPage(left, kPage), LogColumnOnPage(right, kPage))) {
      // The layer's own sign: both ends of the connection are the layer.
      TVO_SectionTool tool;
      TVClass_DrawLog& log = w.OfLeft ? left : right;
      addItem(tool, log, *w.Layer);
      addItem(tool, log, *w.Layer);
      addPolygon(tool, [&](TVClass_PolyPoints& APoints) {
        // Round, ending on its first point; a wedge's tip is one point.
        std::vector<QPoint> points(std::begin(w.Points), std::end(w.Points));
        points.erase(std::unique(points.begin(), points.end()), points.end());
        points.push_back(points.front());
        for (const QPoint& p : points)
          APoints.AddPoint(p.x(), p.y(), page ? page->GetWX(p.x()) : 0, page ? page->GetWY(p.y()) : 0);
      });
    }
  }
  // The terrain line meets the links at the columns' edges.
  UpdateConnectionLines();
  graphic->OBJECTS_RenumberSortIDs();
}
