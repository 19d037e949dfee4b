/*
 * Builds chart pages from code and saves them as layout files. NewChartPage creates the page with
 * its border, object frame and title; AddChart and AddChartLegend then put elements into that
 * frame, and the symbol helpers style the series. WritePiperLayout runs these steps in order and
 * writes the file last, when the page is complete. The legend is tied to its chart only by the
 * element name, so both calls must be given the same one.
 */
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
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/sections/frames/object_frames.h"

namespace {

// Page units are 1/10 mm on an A4 portrait page.
constexpr qint32 kPageWidth = 2100;
constexpr qint32 kPageHeight = 2970;
// The series read the object itself as the measuring point of its analyses.
constexpr quint8 kObjectItself = 1;

}  // namespace

// AFrame is an output: whatever it held is replaced by a frame that lives inside the returned
// graphic, so it must not be used after that graphic is destroyed.
std::unique_ptr<TVClass_Graphic> NewChartPage(const QString& ADescription, const QString& AFrameName,
                                              const QString& ATitle, TVClass_MObjectFrame*& AFrame) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  graphic->SetDescription(ADescription);
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(35);
  outline->GetOutLine()->SetColor(kChartInk);
  // A margin of 100 units, 10 mm, on every side leaves 2100 - 200 = 1900 by 2970 - 200 = 2770
  // units. The frame below takes the same rectangle.
  graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 100, 100, kPageWidth - 200, kPageHeight - 200, 1,
                                outline.get());

  AFrame = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  AFrame->Basic()->SetElementName(AFrameName);
  AFrame->Basic()->SetLayer(1);
  AFrame->SetElementRectangle(QRect(100, 100, kPageWidth - 200, kPageHeight - 200));

  auto title = TVClass_Font::CreateRoot();
  title->SetFontSize(16);
  title->SetFontBold(true);
  title->SetFontColor(kChartInk);
  auto* heading = AFrame->GroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  // With TA_BOTTOM the text stands above y = 200, so it lies between the border's top at 100 and
  // the charts, which start at 300.
  heading->SetProperties(150, 200, 1, ATitle, TA_LEFT | TA_BOTTOM, title.get(), nullptr);
  return graphic;
}

// The name serves as the key by which AddChartLegend finds the chart, so it should be unique
// within the page.
TVClass_DrawVDChart* AddChart(TVClass_MObjectFrame& AFrame, const QRect& ARect, const QString& AName, quint8 AType) {
  auto* chart = AFrame.GroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  chart->SetElementRectangle(ARect);
  chart->Basic()->SetLayer(1);
  chart->Basic()->SetElementName(AName);
  chart->VDChart()->SetChartType(TCTO_DiagrammTyp(AType));
  return chart;
}

// One size for both directions keeps a circle round. The shape comes from AMark, whose numeric
// value is used directly as the index into the symbol table, so the enumerators must keep matching
// that table.
void SetRoundSymbol(TVClass_DataSeqSymbol& ASymbol, qint16 ASize, quint32 AColour, TChartMark AMark) {
  ASymbol.SetXWide(ASize);
  ASymbol.SetYWide(ASize);
  TVClass_GraphicSymbol* symbol = ASymbol.Symbol();
  symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  symbol->GetSymbolDefs()->SetIndex(quint16(AMark));
  symbol->GetSignOutLine()->SetSolidSingleColor(AColour);
}

// Passes no mark, so series get the circle that the declaration sets as default.
void SetSeriesSymbol(TVClass_VDChartSerie& ASerie, qint16 ASize, quint32 AColour) {
  SetRoundSymbol(*ASerie.Symbol(), ASize, AColour);
}

void AddChartLegend(TVClass_MObjectFrame& AFrame, qint32 ATop, const QString& AChartName) {
  auto* legend = AFrame.GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  // Starts 50 units inside the frame's left edge and ends at 150 + 1800 = 1950, 50 units inside
  // its right edge at 2000.
  legend->SetElementRectangle(QRect(150, ATop, 1800, 0));
  legend->Basic()->SetLayer(1);
  legend->Basic()->SetElementName(QStringLiteral("Legend"));
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(AChartName);
}

void WritePiperLayout(const QString& AFileName) {
  TVClass_MObjectFrame* frame = nullptr;
  auto graphic = NewChartPage(QStringLiteral("Piper diagram"), QStringLiteral("Boreholes"),
                              QStringLiteral("Water analyses: Piper diagram"), frame);

  // The square chart ends at 300 + 1800 = 2100, which leaves 100 units to the legend at 2200.
  TVClass_DrawVDChart* chart = AddChart(*frame, QRect(150, 300, 1800, 1800), QStringLiteral("Piper"), gdtPiper);
  chart->VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  chart->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  // One series per borehole of the frame, in the order the request names them.
  TVClass_VDChartSeries* series = chart->VDChartParams()->DrawSeries()->Series();
  // Frame objects count from 1 and the colours from 0, hence object - 1 below: object 4 takes
  // kSeriesColours[3], orange. The colour array also sets the number of series, so a fifth colour
  // would add a series for a fifth borehole.
  for (quint16 object = 1; object <= std::size(kSeriesColours); ++object) {
    TVClass_VDChartSerie* s = series->AddSerie();
    s->DataSource()->SetDataSourceType(kObjectItself);
    s->DataSource()->SetMFrameObjIndex(object);
    s->SetShowInLegend(true);
    s->LegendMacros()->AddMacro(QStringLiteral("$NAME$"));
    SetSeriesSymbol(*s, 30, kSeriesColours[object - 1]);
    s->PointLabel()->SetDrawLabel(true);
    s->PointLabel()->SetTextMacro(QStringLiteral("$WAS:SMPNAME$"));
    s->PointLabel()->GetFont()->SetFontSize(8);
  }
  AddChartLegend(*frame, 2200, QStringLiteral("Piper"));
  graphic->SaveToFile(AFileName);
}
