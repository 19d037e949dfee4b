#include "graphics/document/defaults/timeline_layout.h"

#include <iterator>

#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/defaults/chart_layouts.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/sections/frames/object_frames.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_line_series.h"

namespace {

// The series read the object itself as the measuring point of its analyses.
constexpr quint8 kObjectItself = 1;

}  // namespace

void WriteTimeLineLayout(const QString& AFileName) {
  TVClass_MObjectFrame* frame = nullptr;
  auto graphic = NewChartPage(QStringLiteral("Water analyses over time"), QStringLiteral("Boreholes"),
                              QStringLiteral("Water analyses: chloride and sulphate over time"), frame);

  TVClass_DrawVDChart* chart =
      AddChart(*frame, QRect(150, 300, 1800, 1300), QStringLiteral("Time line"), gdtTimeLine);
  TVClass_VDTimeLineChart* axes = chart->VDChart()->TimelineChart();
  axes->TimeAxis()->SetTitle(QStringLiteral("Sample date"));
  axes->LeftYAxis()->SetTitle(QStringLiteral("mg/l"));
  axes->RightYAxis()->SetDrawAxis(false);

  // The ions told apart by their curves and their marks, so that an analysis drawn
  // without a neighbour (one date alone) still shows which point is which.
  const struct {
    const char* Field;
    const char* Name;
    bool Dashed;
    TChartMark Mark;
  } ions[] = {{"CL", "chloride", false, TChartMark::Circle}, {"SO4", "sulphate", true, TChartMark::Square}};
  TVClass_VDTimeLineSeries* series = chart->VDChartParams()->TimeLineDrawSeries()->Series();
  // Per borehole of the frame, in the order the request names them, one curve per ion.
  for (quint16 object = 1; object <= std::size(kSeriesColours); ++object)
    for (const auto& ion : ions) {
      const quint32 colour = kSeriesColours[object - 1];
      TVClass_VDTimeLineSerie* s =
          series->AddSerie(gdtlsData, QStringLiteral("%1 %2").arg(object).arg(QLatin1String(ion.Field)));
      s->DataSource()->SetDataSourceType(kObjectItself);
      s->DataSource()->SetMFrameObjIndex(object);
      s->DataSource()->SetINVObjIndex(1);
      s->DataSource()->SetFormula(QStringLiteral("$WAS:%1$").arg(QLatin1String(ion.Field)));
      s->Calculation()->SetAxisType(tlca_aLeft);
      s->LegendMacros()->AddMacro(QStringLiteral("$NAME$: %1").arg(QLatin1String(ion.Name)));
      TVClass_VDTimeLineGraphic* look = s->Graphic();
      look->SetShowInLegend(true);
      look->SetDrawCurve(true);
      TVClass_Line* line = look->CurveSignOutLine()->GetOutLine();
      line->SetColor(qint32(colour));
      line->SetWidthHMM(50);
      if (ion.Dashed) line->SetVclStyle(psDash);
      look->SetDrawSymbols(true);
      SetRoundSymbol(*look->Symbol(), 25, colour, ion.Mark);
    }
  AddChartLegend(*frame, 1820, QStringLiteral("Time line"));
  graphic->SaveToFile(AFileName);
}
