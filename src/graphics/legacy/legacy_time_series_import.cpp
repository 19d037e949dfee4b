/*
 * Rebuilds a stored time series chart as a timeline chart with series, calculated lines and axes.
 * ImportLegacyTimeSeriesChart drives it in a fixed order: data and aggregation series are created
 * first and collected in a list, then aggregations are linked to their sources, then statistic
 * series become calculated lines of the collected series, and the axes come last. The list ties
 * the steps together, as it supplies both the position used as source ID and the IdIndex used for
 * matching. Stored pens, brushes, pointers and fonts are optional, and a missing one leaves its
 * target mostly at the defaults.
 */
#include "graphics/legacy/legacy_time_series_import.h"

#include "core/statistics.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/value_axis.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_charts.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/tables/table.h"

namespace {

// Legacy series kinds: data, aggregations, and the statistic lines of another series.
constexpr qint16 kDataSerie = 0;
// Kinds 1 and 2 are aggregations. The caller picks series by these ranges, so 0 to 2 become series
// and 3 to 5 calculated lines.
constexpr qint16 kLastAggregation = 2;
constexpr qint16 kMaxLine = 3, kMeanLine = 4, kMinLine = 5;

// Numbers in formulas always use the point.
QString Fixed(double AValue, int ADecimals) { return QString::number(AValue, 'f', ADecimals); }

QString SerieFormula(const TCTO_VDBaseSeries& L) {
  const QString parameter = L.FField.section(QLatin1Char('|'), 0, 0);
  if (L.Typ != kDataSerie) return L.DatTypDesc + QLatin1Char(':') + parameter;
  QString formula = QLatin1Char('$') + L.DatTypDesc + QLatin1Char(':') + parameter + QLatin1String("@B") +
                    Fixed(L.UnderLimit, 2) + QLatin1Char('$');
  // A factor of 1 changes nothing and is left out.
  if (L.Faktor != 1) formula += QLatin1String(" / ") + Fixed(L.Faktor, 4);
  if (L.Invert) formula += QLatin1String(" * (-1)");
  return formula;
}

// "INDEX=n": n picks the investigation object, 0 switches to the object's own data;
// anything that is no number is ignored.
void ImportInvId(const QString& AInvId, TVClass_VDTimeLineDataSource& ASource) {
  static const QString kPrefix = QStringLiteral("INDEX=");
  if (!AInvId.startsWith(kPrefix, Qt::CaseInsensitive)) return;
  bool ok = false;
  const qint32 index = AInvId.mid(kPrefix.size()).trimmed().toInt(&ok);
  // The upper bound protects the cast to 16 bits: 70000 would otherwise turn into 4464.
  if (!ok || index < 0 || index > 0xFFFF) return;
  if (index == 0)
    ASource.SetDataSourceType(1);
  else
    ASource.SetINVObjIndex(quint16(index));
}

void ImportPen(const TCTO_VDChartPen* APen, TVClass_Line& ALine) {
  if (!APen) return;
  // Style numbers beyond psInsideFrame are not taken over; the line keeps the style it has, while
  // colour and width are still set.
  if (APen->Style <= psInsideFrame) ALine.SetVclStyle(TVclPenStyle(APen->Style));
  ALine.SetColor(qint32(APen->Color));
  ALine.SetExtendedPen(false);
  ALine.SetWidth(quint8(APen->Width & 0xFF));
}

// Stored brush styles (solid, clear, horizontal, vertical, forward and backward diagonal,
// cross, diagonal cross) as brush sign types.
qint32 BrushType(quint8 AStyle) {
  static constexpr qint32 kTypes[] = {1, 0, 6, 7, 5, 2, 3, 4};
  // The stored style is the position in the table, so style 2 gives type 6. Styles past the end
  // give type 1, the same as solid.
  return AStyle < std::size(kTypes) ? kTypes[AStyle] : 1;
}

void ImportBrush(const TCTO_VDChartBrush* ABrush, TVClass_SignOutLine& AOutline) {
  if (!ABrush) return;
  AOutline.SetBrushSign(BrushType(ABrush->Style), qint32(ABrush->Color));
  // The brush has one colour, which is used for both the sign and its background.
  AOutline.GetSign()->GetColors()->SetBackColor(qint32(ABrush->Color));
}

void ImportPointer(const TCTO_VDSeriesPointer& P, TVClass_DataSeqSymbol& ASymbol) {
  // The symbols of the pointer styles from psRectangle to psDiamond.
  static constexpr quint16 kIndexes[] = {41, 56, 68, 69, 1, 2, 3, 52};
  TVClass_GraphicSymbol* symbol = ASymbol.Symbol();
  // A style past the end of the table leaves the symbol index as it is, but outline, pen and size
  // are still imported.
  if (P.Style < std::size(kIndexes)) symbol->GetSymbolDefs()->SetIndex(kIndexes[P.Style]);
  TVClass_SignOutLine* outline = symbol->GetSignOutLine();
  // Without a brush the symbol is filled with colour 0.
  outline->SetBrushSign(1, P.Brush ? qint32(P.Brush->Color) : 0);
  ImportPen(P.Pen.get(), *outline->GetOutLine());
  // Sizes are stored four times as large: 4 becomes 16.
  ASymbol.SetXWide(qint16(P.HorizSize * 4));
  ASymbol.SetYWide(qint16(P.VertSize * 4));
}

// A stored chart font with its angle in degrees.
void ImportChartFont(const TCTO_VDChartFont* AFont, qint16 AAngle, TVClass_Font& ATarget) {
  if (!AFont) return;
  ATarget.SetFontName(AFont->Name);
  ATarget.SetFontBold(AFont->Style & fsBold);
  ATarget.SetFontItalic(AFont->Style & fsItalic);
  ATarget.SetFontUnderline(AFont->Style & fsUnderline);
  ATarget.SetFontStrikeOut(AFont->Style & fsStrikeOut);
  // Stored heights are negative pixel values, hence the minus sign. If GraphicFontDPI is 96, a
  // height of -16 gives a size of 12.
  ATarget.SetFontSize(quint16(-MulDiv(AFont->Height, 72, GraphicFontDPI)));
  ATarget.SetFontColor(qint32(AFont->Color));
  // The font counts in tenths of a degree, so 90 becomes 900.
  ATarget.SetFontAngle(quint16(AAngle * 10));
}

QString TitleOf(const TCTO_VDChartAxis& AAxis) { return AAxis.Title ? AAxis.Title->Caption : QString(); }

void ImportTimeAxis(const TCTO_VDZeitreihe& L, TVClass_VDTimeLineAxis& AAxis) {
  const TCTO_VDChartAxis* bottom = L.BottomAxis.get();
  if (bottom) {
    AAxis.SetTitle(TitleOf(*bottom));
    AAxis.AxisText()->SetDateTimeFormat(bottom->DateTimeFormat);
    ImportChartFont(bottom->LabelsFont.get(), bottom->LabelsAngle, *AAxis.AxisText()->Font());
  }
  // The range does not depend on the bottom axis and is set even when that axis is missing. Both
  // ends get the same type; the dates are stored in automatic mode as well.
  TVClass_VDTimeAxisRange* range = AAxis.AxisRange();
  const TTisType type = L.DateAutomatic ? tiaxt_auto : tiaxt_absolut;
  range->SetStartType(type);
  range->SetEndType(type);
  range->SetStartAbsolute(L.FirstDate);
  range->SetEndAbsolute(L.LastDate);
  AAxis.AxisScale()->SetAnzahlHaupt(5);
  AAxis.AxisScale()->SetAnzahlTeil(0);
}

void ImportYAxis(const TCTO_VDChartAxis* L, TVClass_VDTimeLineYAxis* AAxis) {
  if (!L || !AAxis) return;
  // The old axis has one visibility flag, which here governs both the axis and its ticks.
  AAxis->SetDrawAxis(L->Visible);
  AAxis->SetDrawTicks(L->Visible);
  AAxis->SetTitle(TitleOf(*L));
  TVClass_ValueAxisParams* params = AAxis->AxisParams();
  // A stored range of 0 .. 0 means automatic.
  if (L->Minimum != 0 || L->Maximum != 0) {
    params->SetUserVon(L->Minimum);
    params->SetUserBis(L->Maximum);
  }
  params->SetLogScale(L->Logarithmic);
  params->SetAnzahlTeil(0);
}

// Brush style 1 is a clear background.
constexpr quint8 kClearBrush = 1;

void ImportAxes(const TCTO_VDZeitreihe& L, TVClass_VDChartParams& AParams) {
  if (TVClass_VDTimeLineChart* timeLine = AParams.VDChart()->TimelineChart()) {
    if (timeLine->TimeAxis()) ImportTimeAxis(L, *timeLine->TimeAxis());
    ImportYAxis(L.LeftAxis.get(), timeLine->LeftYAxis());
    ImportYAxis(L.RightAxis.get(), timeLine->RightYAxis());
  }
  if (TVClass_VDChartTemplate* chartTemplate = AParams.ChartTemplate()) {
    // The template has a single label font and a single parameter font, so the left axis supplies
    // them and the fonts of the right axis are not used.
    if (const TCTO_VDChartAxis* left = L.LeftAxis.get()) {
      ImportChartFont(left->LabelsFont.get(), left->LabelsAngle, *chartTemplate->GetLabels()->GetFont());
      if (left->Title) ImportChartFont(left->Title->Font.get(), 0, *chartTemplate->GetParameters()->GetFont());
    }
    // A chart without a stored brush counts as opaque; just the clear style makes the background
    // transparent.
    chartTemplate->SetBackGroundOpaque(!L.Brush || L.Brush->Style != kClearBrush);
  }
}

// Pairs a new series with the IdIndex of its legacy record, which AddSpecialLine needs for
// matching. The pointer is not owned.
struct TImportedSerie {
  TVClass_VDTimeLineSerie* Serie;
  qint16 IdIndex;
};

TVClass_VDTimeLineSerie* ImportSerie(const TCTO_VDBaseSeries& L, TVClass_VDTimeLineSeries& ASeries) {
  TVClass_VDTimeLineSerie* serie =
      ASeries.AddSerie(L.Typ == kDataSerie ? gdtlsData : gdtlsAggregation, L.Name);
  TVClass_VDTimeLineDataSource* source = serie->DataSource();
  source->SetFormula(SerieFormula(L));
  ImportInvId(L.InvId, *source);
  TVClass_VDTimeLineCalculation* calculation = serie->Calculation();
  // 1 becomes the monthly mean and 2 the monthly sum; with other values the calculation settings
  // stay at their defaults.
  if (L.Aggregation == 1 || L.Aggregation == 2) {
    calculation->SetCalcType(tlca_CStatistic);
    calculation->SetTimeRangeType(tiaxrt_months);
    calculation->SetStatisticType(L.Aggregation == 1 ? tsm_Mean : tsm_Sum);
  }
  if (L.VertAxis == 1) calculation->SetAxisType(tlca_aRight);
  if (L.Typ != kDataSerie) serie->Aggregation()->SetStatisticType(L.Typ == 1 ? TStatisticMethod(1) : TStatisticMethod(0));

  TVClass_VDTimeLineGraphic* graphic = serie->Graphic();
  // The class of the legacy series decides which graphic parts are filled. A class matching none
  // of the three keeps the default graphic.
  if (const auto* line = dynamic_cast<const TCTO_VDLineSeries*>(&L)) {
    ImportPen(line->LinePen.get(), *graphic->CurveSignOutLine()->GetOutLine());
    if (line->Pointer && line->Pointer->Visible && line->Pointer->Style != psNothing) {
      graphic->SetDrawSymbols(true);
      ImportPointer(*line->Pointer, *graphic->Symbol());
    }
  } else if (const auto* bar = dynamic_cast<const TCTO_VDBarSeries*>(&L)) {
    // Bars replace the curve, so the curve is switched off explicitly.
    graphic->SetDrawCurve(false);
    graphic->SetDrawBar(true);
    ImportBrush(bar->BarBrush.get(), *graphic->BarSignOutLine());
    ImportPen(bar->BarPen.get(), *graphic->BarSignOutLine()->GetOutLine());
  } else if (const auto* area = dynamic_cast<const TCTO_VDAreaSeries*>(&L)) {
    ImportBrush(area->AreaBrush.get(), *graphic->CurveSignOutLine());
    ImportPen(area->AreaPen.get(), *graphic->CurveSignOutLine()->GetOutLine());
  }
  // Comes after the graphic set-up because it turns off what the branches above turned on, the
  // symbols and bars included.
  if (!L.ShowInLegend) {
    graphic->SetDrawCurve(false);
    graphic->SetDrawBar(false);
    graphic->SetDrawSymbols(false);
  }
  return serie;
}

// An aggregation collects every other data series whose formula holds its own; its own
// formula is no longer needed.
void LinkAggregationSources(const QList<TImportedSerie>& ASeries) {
  for (const TImportedSerie& a : ASeries) {
    if (a.Serie->SerieType() != gdtlsAggregation) continue;
    const QString formula = a.Serie->DataSource()->Formula();
    TVClass_IDList* sources = a.Serie->Aggregation()->SourceSeries();
    sources->FreeAll();
    // Sources are recorded by their position counted from 1, so the order of the list must not
    // change after the import: the first series has ID 1.
    for (qint32 i = 0; i < ASeries.size(); ++i) {
      const TVClass_VDTimeLineSerie* s = ASeries[i].Serie;
      if (s != a.Serie && s->SerieType() != gdtlsAggregation && s->DataSource()->Formula().contains(formula))
        sources->AddID(i + 1);
    }
    // Clearing inside the loop does not disturb later aggregations, since aggregations are skipped
    // as sources.
    a.Serie->DataSource()->SetFormula(QString());
  }
}

// A statistic series of the older charts was a series of its own; now it is a calculated
// line of every series that shares its IdIndex.
void AddSpecialLine(const TCTO_VDBaseSeries& L, const QList<TImportedSerie>& ASeries) {
  // The caller passes kinds 3 to 5, so what is neither maximum nor mean is the minimum.
  const TtlsLine type = L.Typ == kMaxLine ? tlsl_max : L.Typ == kMeanLine ? tlsl_mean : tlsl_min;
  const auto* line = dynamic_cast<const TCTO_VDLineSeries*>(&L);
  for (const TImportedSerie& s : ASeries) {
    if (s.IdIndex != L.IdIndex) continue;
    TVClass_VDTimeLineSpecial* special = s.Serie->CalculatedLines()->AddSpecial(type);
    // A statistic series that is no line series still adds the calculated line, with its default
    // pen.
    if (line) ImportPen(line->LinePen.get(), *special->Line());
  }
}

}  // namespace

void ImportLegacyTimeSeriesChart(const TVLPG_GRFChartParam& P, TVClass_VDChartParams& Params) {
  TVClass_VDChart* chart = Params.VDChart();
  if (!chart) return;
  // Set before the record is checked, so the chart becomes a timeline even when there is no legacy
  // time series to import.
  chart->SetChartType(gdtTimeLine);
  const auto* legacy = dynamic_cast<const TCTO_VDZeitreihe*>(P.GRFChart.get());
  TVClass_VDTimeLineDrawSeries* drawSeries = Params.TimeLineDrawSeries();
  if (!legacy || !drawSeries || !drawSeries->Series()) return;
  QList<TImportedSerie> imported;
  if (legacy->SeriesList)
    for (const TCTO_VDBaseSeries* serie : CollItems<TCTO_VDBaseSeries>(legacy->SeriesList.get()))
      if (serie->Typ >= kDataSerie && serie->Typ <= kLastAggregation)
        imported.append({ImportSerie(*serie, *drawSeries->Series()), serie->IdIndex});
  // Linking waits until all series are collected, as an aggregation may stand before its sources.
  // Statistic lines need a second pass over the list for the same reason.
  LinkAggregationSources(imported);
  if (legacy->SeriesList)
    for (const TCTO_VDBaseSeries* serie : CollItems<TCTO_VDBaseSeries>(legacy->SeriesList.get()))
      if (serie->Typ >= kMaxLine && serie->Typ <= kMinLine) AddSpecialLine(*serie, imported);
  // The axes are imported even when the record has no series list.
  ImportAxes(*legacy, Params);
}
