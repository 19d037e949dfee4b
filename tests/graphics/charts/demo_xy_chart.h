#pragma once
// The XY chart of the reference drawings: 90 x 60 mm with labels, titles and grid,
// axes 0..10, and two series, the first joined by a spline and labelled. The tests
// give it its points; this file styles it, paints it and compares it.

#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <QString>
#include <vector>

#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/tick_line.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "support/reference_images.h"

namespace demo_chart {

struct TPoint {
  double X, Y;  // axis units
  const char* Label;
};
struct TSerie {
  std::vector<TPoint> Points;
  qint32 Colour;
  bool Curve;
};

inline const std::vector<TSerie>& Series() {
  static const std::vector<TSerie> series = {
      {{{0.5, 1, "1"}, {2, 3.5, "4"}, {4, 3, "3"}, {6, 7, "7"}, {8, 6.5, "7"}, {9.5, 9, "9"}}, 0x0000C0, true},
      {{{1, 8, ""}, {3, 6, ""}, {5, 5.5, ""}, {7, 3, ""}, {9, 1.5, ""}}, 0xC00000, false}};
  return series;
}

// Both axes 0..10 by the user, a label every 2 with one help tick between, no decimals.
inline void SetTenUnitAxes(TVClass_DrawVDChart& AChart) {
  for (TVClass_VDChartAxis* a : {AChart.VDChart()->XYChart()->XAxis(), AChart.VDChart()->XYChart()->YAxis()}) {
    TVClass_ValueAxisParams* p = a->GetAxisParams();
    p->SetUserRange(true);
    p->SetUserVon(0);
    p->SetUserBis(10);
    p->SetStep(2);
    p->SetAnzahlTeil(1);
    p->SetUseAnzahlHaupt(false);
    p->SetDecimals(0);
  }
}

inline void StyleChart(TVClass_DrawVDChart& AChart) {
  AChart.Basic()->SetXWide(900);
  AChart.Basic()->SetYWide(600);
  AChart.VDChart()->SetChartType(gdtXY);
  AChart.VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
  AChart.VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  SetTenUnitAxes(AChart);
  TVClass_VDChartXY* xy = AChart.VDChart()->XYChart();
  xy->XAxis()->GetChartParameter()->SetTitle(QStringLiteral("Chloride [mg/l]"));
  xy->YAxis()->GetChartParameter()->SetTitle(QStringLiteral("Sodium [mg/l]"));
}

// A new series of the chart styled as ADemo says (its points are the caller's).
inline TVClass_VDChartSerie* AddSerie(TVClass_DrawVDChart& AChart, const TSerie& ADemo) {
  TVClass_VDChartSerie* s = AChart.VDChartParams()->DrawSeries()->Series()->AddSerie();
  s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(ADemo.Curve ? 1 : 2);
  s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(ADemo.Colour);
  TVClass_VDChartLineConnection* lc = s->VDChartLineConnection();
  lc->SetDrawConnection(true);
  lc->GetLine()->SetColor(ADemo.Colour);
  lc->GetLine()->SetWidth(2);
  if (ADemo.Curve) {
    lc->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
    lc->GetPolyCurve()->SetSplineQuality(8);
    s->PointLabel()->SetDrawLabel(true);
    s->PointLabel()->GetTickLine()->SetTickAnchor(4);
  }
  return s;
}

inline void Paint(TVClass_DrawVDChart& AChart, TVDeviceContext& ADC, const TWO_System& AWorld) {
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  AChart.IntDrawToDevice(&ADC, nullptr, AWorld, options);
}

// The chart of AWorld world units drawn to PNG (half a pixel per unit) and to PDF
// (rasterised at the same size) against the reference drawings AName and AName_pdf.
inline void ExpectMatchesReferences(TVClass_DrawVDChart& AChart, const QString& AFolder,
                                    const char* AName = "chart_xy_two_series", QSize AWorld = QSize(900, 600)) {
  TVImageDeviceContext png(AWorld.width() / 2, AWorld.height() / 2);
  Paint(AChart, png, TWO_System(0, 0, AWorld.width(), AWorld.height(), 0, 0, AWorld.width() / 2, AWorld.height() / 2,
                                false, UnFit));
  EXPECT_TRUE(MatchesReference(png.TakeImage(), AName, 0.01, 40));

  const QString pdf = AFolder + QStringLiteral("/chart.pdf");
  {
    TVPdfDeviceContext dc(pdf, QSizeF(AWorld.width() / 10.0, AWorld.height() / 10.0), 254);
    Paint(AChart, dc,
          TWO_System(0, 0, AWorld.width(), AWorld.height(), 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(),
                     false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  const QString out = AFolder + QStringLiteral("/chart");
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, out}),
            0);
  const QByteArray pdfName = QByteArray(AName) + "_pdf";
  EXPECT_TRUE(MatchesReference(QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32),
                               pdfName.constData(), 0.01, 40));
}

}  // namespace demo_chart
