#include "graphics/document/defaults/chart_layouts.h"

#include <iterator>

#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/primitives/font.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/sections/frames/object_frames.h"

namespace {

// Page units are 1/10 mm on an A4 portrait page.
constexpr qint32 kPageWidth = 2100;
constexpr qint32 kPageHeight = 2970;
constexpr quint32 kInk = 0x204080;  // lines and titles (BGR)
// The series' symbol colours (BGR): red, green, blue, orange; one per borehole.
constexpr quint32 kSeriesColours[] = {0x0000C0, 0x00A000, 0xC00000, 0x0080FF};
// The series read the object itself as the measuring point of its analyses.
constexpr quint8 kObjectItself = 1;

}  // namespace

void WritePiperLayout(const QString& AFileName) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  graphic->SetDescription(QStringLiteral("Piper diagram"));
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(35);
  outline->GetOutLine()->SetColor(kInk);
  graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 100, 100, kPageWidth - 200, kPageHeight - 200, 1,
                                outline.get());

  auto* frame = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  frame->Basic()->SetElementName(QStringLiteral("Boreholes"));
  frame->Basic()->SetLayer(1);
  frame->SetElementRectangle(QRect(100, 100, kPageWidth - 200, kPageHeight - 200));

  auto title = TVClass_Font::CreateRoot();
  title->SetFontSize(16);
  title->SetFontBold(true);
  title->SetFontColor(kInk);
  auto* heading = frame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  heading->SetProperties(150, 200, 1, QStringLiteral("Water analyses: Piper diagram"), TA_LEFT | TA_BOTTOM, title.get(),
                         nullptr);

  auto* chart = frame->GroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  chart->SetElementRectangle(QRect(150, 300, 1800, 1800));
  chart->Basic()->SetLayer(1);
  chart->Basic()->SetElementName(QStringLiteral("Piper"));
  chart->VDChart()->SetChartType(gdtPiper);
  chart->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  chart->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  // One series per borehole of the frame, in the order the request names them.
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  for (quint16 object = 1; object <= std::size(kSeriesColours); ++object) {
    TVClass_VDChartSerie* s = series->AddSerie();
    s->DataSource()->SetDataSourceType(kObjectItself);
    s->DataSource()->SetMFrameObjIndex(object);
    s->SetShowInLegend(true);
    s->LegendMacros()->AddMacro(QStringLiteral("$NAME$"));
    s->Symbol()->SetXWide(30);
    s->Symbol()->SetYWide(30);
    TVClass_GraphicSymbol* symbol = s->Symbol()->Symbol();
    symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
    symbol->GetSymbolDefs()->SetIndex(1);
    symbol->GetSignOutLine()->SetSolidSingleColor(kSeriesColours[object - 1]);
    s->PointLabel()->SetDrawLabel(true);
    s->PointLabel()->SetTextMacro(QStringLiteral("$WAS:SMPNAME$"));
    s->PointLabel()->GetFont()->SetFontSize(8);
  }

  auto* legend = frame->GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  legend->SetElementRectangle(QRect(150, 2200, 1800, 0));
  legend->Basic()->SetLayer(1);
  legend->Basic()->SetElementName(QStringLiteral("Legend"));
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(QStringLiteral("Piper"));
  graphic->SaveToFile(AFileName);
}
