// The time axis drawn below the chart area of its chart element: ticks, their labels
// and grid lines from the axis calculation, on a linear or a logarithmic scale.
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Label anchors sit 30 units below the chart's bottom edge; a label that would start
// 40 units or less before the right edge is left to the end label.
constexpr qint32 kLabelDistance = 30;
constexpr qint32 kEndDistance = 40;
constexpr qint32 kMainTick = 20;
constexpr qint32 kHelpTick = 10;

// In link-map mode the labels are only measured: each one whose link can be computed
// for its tick date becomes a clickable area.
struct TLinkMap {
  TVClass_LinkMapItems* Items;
  const TVClass_VLLink* Link;
  const QStringList* ObjectIDs;
  std::unique_ptr<TVClass_Table> Work = TVClass_Table::CreateRoot();
  TVClass_Record* Record = nullptr;

  TLinkMap(TVClass_LinkMapItems* AItems, const TVClass_VLLink* ALink, const QStringList* AObjectIDs)
      : Items(AItems), Link(ALink), ObjectIDs(AObjectIDs) {
    Work->FieldDefs()->AddTypedField(QStringLiteral("%PORTAL_TIMEAXIS_TICKDATETIME"), QString(), vardft_Text, 20);
    Record = Work->AppendRecord();
  }
  void Add(const TWO_System& AWorld, const QRect& ALabel, double ADate) const {
    TVClass_VLGetPortalPage* page = Link->LinkGetPortalPage();
    if (page && ObjectIDs) page->SetObjectIDsFromList(*ObjectIDs);
    Record->SetValue(0, StrFormatDateTimeDMYHM(ADate));
    auto params = TVClass_VLLinkParams::CreateRoot();
    if (Link->GetLinkParams(params.get(), QString(), nullptr, Record, Work->GetTableStructure()))
      Items->AddLinkItem(AWorld, ALabel, *params, QString());
    if (page) page->SetObjectIDsFromList({});
  }
};

struct TAxisPainter {
  TVDeviceContext* DC;
  TV_Vardok* Parent;
  const TWO_System& World;
  const TWO_System& Chart;
  const TVL_DrawOptions& Opt;
  quint8 Layer;
  const TVClass_Line* Contour;
  const TVClass_Line* Main;
  const TVClass_Line* Help;
  TVClass_DrawText* Text;
  bool Labels;
  quint8 HelpCount;
  const TLinkMap* LinkMap;

  static bool Inside(double X) { return X >= 0 && X <= 1; }
  void Grid(const TVClass_Line* ALine, double X) const {
    if (ALine && !LinkMap) ALine->DrawWorld(DC, Parent, World, Layer, Chart.ConWX(X), Chart.ConWY(0), Chart.ConWX(X), Chart.ConWY(1));
  }
  void Tick(double X, qint32 ALength) const {
    if (Contour && Inside(X) && !LinkMap)
      Contour->DrawWorld(DC, Parent, World, Layer, Chart.ConWX(X), Chart.ConWY(0), Chart.ConWX(X),
                         Chart.ConWY(0) + ALength);
  }
  // The shape of the text just measured within AExtent: a turned label's turned box
  // (measuring leaves its corners about the origin), else the extent.
  QPolygon Shape(const QRect& AExtent) const {
    const TVClass_Font* f = Text->Font();
    if (!f || !f->IstSchraeg()) return QPolygon(AExtent);
    QPolygon shape;
    for (const QPoint& corner : Text->AnglePoly) shape << corner + AExtent.center();
    return shape;
  }
  // AShape (a box, its corners in order) grown by a tenth of its height on every side:
  // the room a label keeps clear around it.
  static QPolygon Clearance(const QPolygon& AShape) {
    if (AShape.size() < 4) return AShape;
    const QPointF c0 = AShape[0], c1 = AShape[1], c3 = AShape[3];
    const double along = std::hypot(c1.x() - c0.x(), c1.y() - c0.y());
    const double across = std::hypot(c3.x() - c0.x(), c3.y() - c0.y());
    if (!(along > 0) || !(across > 0)) return AShape;
    const double m = across / 10;
    const QPointF u = (c1 - c0) / along * m, v = (c3 - c0) / across * m;
    return QPolygon({(c0 - u - v).toPoint(), (QPointF(AShape[1]) + u - v).toPoint(), (QPointF(AShape[2]) + u + v).toPoint(),
                     (c3 - u + v).toPoint()});
  }
  // The label's shape; empty when it is not drawn. A label that would lie on one of
  // AKeepClear (the start and end labels) or come closer to it than a tenth of its
  // height is left out: turned labels side by side have overlapping extents though
  // their texts stand apart, so their shapes are compared.
  QPolygon LabelledTick(double X, const QString& AText, bool AEndDistance, double ADate,
                        const std::vector<QPolygon>& AKeepClear = {}) const {
    Tick(X, kMainTick);
    if (!Inside(X)) return QPolygon();
    QPolygon shape;
    if (Labels) {
      const qint32 ax = Chart.ConWX(X), ay = Chart.ConWY(0) + kLabelDistance;
      if (!AEndDistance || Chart.ConWX(1) - ax > kEndDistance) {
        const QPolygon place = Shape(Text->AlignedTextOutFontAlign(DC, Parent, World, Opt, false, ax, ay, AText, true));
        if (std::none_of(AKeepClear.begin(), AKeepClear.end(),
                         [&](const QPolygon& K) { return !K.isEmpty() && Clearance(K).intersects(place); })) {
          const QRect r = Text->AlignedTextOutFontAlign(DC, Parent, World, Opt, false, ax, ay, AText, LinkMap != nullptr);
          shape = place;
          if (LinkMap) LinkMap->Add(World, r, ADate);
        }
      }
    }
    Grid(Main, X);
    return shape;
  }
  void HelpTick(double X) const {
    if (HelpCount == 0 || !Inside(X) || LinkMap) return;
    Tick(X, kHelpTick);
    Grid(Help, X);
  }
};

}  // namespace

void TVClass_VDTimeLineAxis::HandleCalcAndDraw(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TVL_DrawOptions& ADrawOpt, TVClass_LinkMapItems* ALinkMapItems,
                                               const QStringList* AObjectIDList) {
  std::unique_ptr<TLinkMap> linkMap;
  if (ALinkMapItems) {
    const TVClass_VLConditionLinks* links = ConditionLinks();
    const TVClass_VLConditionLink* first = links && links->Count() > 0 ? links->Link(0) : nullptr;
    if (!first || !first->GetVLLink()) return;
    linkMap = std::make_unique<TLinkMap>(ALinkMapItems, first->GetVLLink(), AObjectIDList);
  }
  auto* chart = static_cast<TVClass_DrawVDChart*>(GetParentClass(TVClass_DrawVDChart::StaticClass()));
  TVClass_VDTimeLineSeries* series = chart ? chart->TimeLineSeries() : nullptr;
  TVClass_VDChartTemplate* tpl = chart && chart->VDChartParams() ? chart->VDChartParams()->ChartTemplate() : nullptr;
  if (!series || !tpl || !chart->Basic() || !AxisRange() || !AxisScale() || !AxisText()) return;
  const double span = AxisRange()->GetOutHorScale(series->MinTimeStamp, series->MaxTimeStamp);
  if (!(span > 0)) return;
  CalculateDrawing(series->MinTimeStamp, series->MaxTimeStamp);
  const quint8 layer = chart->Basic()->Layer();
  auto text = TVClass_DrawText::CreateLocal();
  text->PrepareSimpleText(chart, layer, AxisText()->Font());
  const TVClass_VDTimeAxisScale* scale = AxisScale();
  const TAxisPainter p{ADrawDC,         AParentClass,          AWorld,
                       AChartWorld,     ADrawOpt,              layer,
                       tpl->GetContour(), tpl->GetMainDivisions(), tpl->GetHelpDivisions(),
                       text.get(),      AxisText()->DoDraw(),  scale->AnzahlTeil(),
                       linkMap.get()};
  const bool finalStartEnd = AxisText()->FinalDrawStartEnd();
  std::vector<QPolygon> ends;
  if (finalStartEnd) {
    for (auto [x, value] : {std::pair{0.0, StartValue}, std::pair{1.0, EndValue}}) {
      QString label;
      TryFormatDateTimePattern(AxisText()->DateTimeFormat(), value, *DateFormatSettings(), label);
      ends.push_back(p.LabelledTick(x, label, false, value));
    }
  }
  // A computed tick exactly on the final start or end is left to its label, and so is
  // the label of a computed tick close to them.
  const auto computedTick = [&](double X, double AUnmirrored, const QString& ALabel, double ADate) {
    if (!finalStartEnd)
      p.LabelledTick(X, ALabel, false, ADate);
    else if (AUnmirrored != 0 && AUnmirrored != 1)
      p.LabelledTick(X, ALabel, true, ADate, ends);
  };
  if (!scale->LogScale()) {
    // Tick -1 of half units falls on tick 1: a date is labelled once, not twice over.
    std::vector<double> done;
    for (qint32 i = -1; i <= EndCounter; ++i) {
      QString label;
      const double tick = GetBetterTickDate(i, label);
      const double x = (tick - StartValue) / span;
      const bool again = std::any_of(done.begin(), done.end(), [&](double D) { return CompareReals(D, tick) == 0; });
      done.push_back(tick);
      if (again) continue;
      computedTick(x, x, label, tick);
      for (qint32 k = 1; k <= scale->AnzahlTeil(); ++k) p.HelpTick(x + k * HelpStep / span);
    }
    return;
  }
  const double f = scale->AnzahlHaupt() < 3 ? 1 : std::pow(10.0, scale->AnzahlHaupt() - 2);
  const double h = 10.0 / (scale->AnzahlTeil() + 1);
  const double l = CalcLog10(span * f);
  if (l == 0) return;
  const auto mirrored = [&](double X) { return scale->Spiegel() ? 1 - X : X; };
  for (qint32 b = 1; b <= scale->AnzahlTeil(); ++b) p.HelpTick(mirrored(CalcLog10(b * h) / l));
  for (qint32 k = 1; k <= EndCounter + 1; ++k) {
    const double value = std::pow(10.0, k) / f;
    const double x = CalcLog10(value * f) / l;
    // The decade's value counts in days from the start.
    computedTick(mirrored(x), x, StrFormatFloatShort(value), StartValue + value);
    for (qint32 b = 1; b <= scale->AnzahlTeil(); ++b) p.HelpTick(mirrored(x + CalcLog10(b * h) / l));
  }
}
