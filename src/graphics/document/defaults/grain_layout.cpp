/*
 * Builds the grain-size chart page and saves it as a layout file. NewChartPage returns the
 * document and fills in the object frame that everything else is placed in: two axis captions, the
 * chart, its curves and the legend. The page is written only at the end, once the frame is
 * complete.
 */
#include "graphics/document/defaults/grain_layout.h"

#include <iterator>

#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/document/defaults/chart_layouts.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/sections/frames/object_frames.h"

void WriteGrainSizeLayout(const QString& AFileName) {
  TVClass_MObjectFrame* frame = nullptr;
  auto graphic = NewChartPage(QStringLiteral("Grain-size distribution"), QStringLiteral("Samples"),
                              QStringLiteral("Grain-size distribution"), frame);
  auto axisFont = TVClass_Font::CreateRoot();
  axisFont->SetFontSize(9);
  axisFont->SetFontColor(kChartInk);
  auto* passing = frame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  // The caption's bottom edge at 270 leaves 30 units above the chart, whose rectangle begins at
  // 300.
  passing->SetProperties(150, 270, 1, QStringLiteral("Passing in % of the dry mass"), TA_LEFT | TA_BOTTOM, axisFont.get(),
                         nullptr);
  auto* size = frame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  // Centred under the chart: 1050 is 150 + 1800 / 2, and 1690 lies 90 units below the chart's
  // lower edge at 300 + 1300 = 1600.
  size->SetProperties(1050, 1690, 1, QStringLiteral("Grain size in mm"), TA_CENTER | TA_TOP, axisFont.get(), nullptr);

  TVClass_DrawVDChart* chart =
      AddChart(*frame, QRect(150, 300, 1800, 1300), QStringLiteral("Grain sizes"), gdtGrain);
  // One curve per sample of the frame, in the order the request names them.
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  // Sample numbers count from 1 and colours from 0, so sample 1 takes kSeriesColours[0]. The
  // colour table sets how many curves there are.
  for (quint16 sample = 1; sample <= std::size(kSeriesColours); ++sample) {
    TVClass_VDChartSerie* s = series->AddSerie();
    s->DataSource()->SetSampleNumber(sample);
    s->SetShowInLegend(true);
    s->LegendMacros()->AddMacro(QStringLiteral("$INVNAME$"));
    TVClass_VDChartLineConnection* curve = s->VDChartLineConnection();
    curve->SetDrawConnection(true);
    curve->GetLine()->SetColor(qint32(kSeriesColours[sample - 1]));
    curve->GetLine()->SetWidthHMM(50);
    SetSeriesSymbol(*s, 20, kSeriesColours[sample - 1]);
  }
  // Takes the same name as the chart above, so change both together.
  AddChartLegend(*frame, 1820, QStringLiteral("Grain sizes"));
  graphic->SaveToFile(AFileName);
}
