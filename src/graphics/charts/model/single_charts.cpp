/*
 * Turns parameter values into percentages and whole-degree angles, and these into the points of
 * pies and bars. Values come from one record or from statistics over a whole table;
 * CalculateShares then derives percentage and angle, and AttachResultsToRecord writes them to a
 * result record. The coordinate methods and the legend read that record back by column number. The
 * columns depend on the number of parameters, so results must be built anew after parameters are
 * added or removed.
 */
#include "graphics/charts/model/single_charts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/matching.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "data/queries/macro_parser.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/model/chart_definition.h"
#include "drawing/line.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTemplateSingleCharts, TV_Vardok, 679,
                       {1, "Contour", "TVClass_Line"},
                       {2, "BackGroundOpaque", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDSingleCharts, TV_Vardok, 666,
                       {1, "VDChartDataSource", "TVClass_VDChartDataSource"},
                       {2, "SingleChartParams", "TVClass_SingleChartParams"},
                       {3, "ChartType", "TV_PropertyByte"},
                       {4, "ChartTemplateSingleCharts", "TVClass_VDChartTemplateSingleCharts"})

namespace {
// Decimals passed along with every angle, value and percentage stored in a result record.
constexpr qint32 kResultDecimals = 4;
}

void TVClass_VDChartTemplateSingleCharts::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
  InitProperty<TV_PropertyByte>(2);
}

TVClass_Line* TVClass_VDChartTemplateSingleCharts::Contour() const { return GetObjectAs<TVClass_Line>(1); }

void TVClass_VDSingleCharts::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartDataSource>(1, 1);
  InitVardokClass<TVClass_SingleChartParams>(2, 2);
  // A newly created slot starts as a pie; a chart type already present is kept.
  if (InitProperty<TV_PropertyByte>(3)) SetChartType(gdpie);
  InitVardokClass<TVClass_VDChartTemplateSingleCharts>(4);
}

TVClass_VDChartDataSource* TVClass_VDSingleCharts::GetVDChartDataSource() const {
  return GetObjectAs<TVClass_VDChartDataSource>(1);
}
TVClass_SingleChartParams* TVClass_VDSingleCharts::GetSingleChartParams() const {
  return GetObjectAs<TVClass_SingleChartParams>(2);
}
TVClass_VDChartTemplateSingleCharts* TVClass_VDSingleCharts::GetChartTemplateSingleCharts() const {
  return GetObjectAs<TVClass_VDChartTemplateSingleCharts>(4);
}

// The definition keeps ownership, so the returned pointer ends with ClearResultTable or with the
// definition.
TVClass_Table* TVClass_VDSingleCharts::ResultTableNeeded() {
  if (!FResultTable) FResultTable = TVClass_Table::CreateRoot();
  return FResultTable.get();
}

// An unknown parameter gives an empty text. Otherwise the title always comes first, and the
// numbers follow only if the page has a record.
QString TVClass_VDSingleCharts::GetLegendText(qint32 APage, qint32 AParamIdent) const {
  const TVClass_SingleChartParams* params = GetSingleChartParams();
  const TVClass_SingleChartParam* p = params && AParamIdent >= 0 ? params->Param(AParamIdent) : nullptr;
  if (!p) return QString();
  QString text = p->GetTitle();
  // Pages count from 1 and records from 0, so page 1 reads record 0.
  if (!FResultTable || APage < 1 || FResultTable->GetRecordCount() < APage) return text;
  const TVClass_Record* record = FResultTable->GetRecord(APage - 1);
  const qint32 n = params->Count();
  // Rounds first and then prints without trailing zeros: 12.50 becomes 12.5.
  auto number = [&](qint32 AIndex, qint32 ADigits) {
    return QString::number(RoundToDecimals(record->GetValueReal(AIndex), qint8(ADigits)), 'g', 15);
  };
  // Values stand in the second block of n columns and percentages in the third. With three
  // parameters, parameter 1 has its value in column 4 and its percentage in column 7.
  if (p->LegendShowValue()) text += QLatin1String("\r\n") + number(n + AParamIdent, p->LegendValueDigits());
  if (p->LegendShowPercentValue()) text += QLatin1String("\r\n") + number(2 * n + AParamIdent, 2) + u'%';
  return text;
}

// ---- Values, shares and geometry of the parameters -------------------------------------------

void TVClass_SingleChartParams::CalculateShares() {
  // Works on the m_Value of all parameters, so these must be set before. Seven equal values get
  // 51.43 degrees each, rounded to 51; the sum of 357 lacks 3, and the first three slices grow to
  // 52.
  const qint32 n = Count();
  if (n == 0) return;
  std::vector<TVClass_SingleChartParam*> params;
  for (qint32 i = 0; i < n; ++i)
    if (TVClass_SingleChartParam* p = Param(i)) params.push_back(p);
  // Only positive values count. A NaN from a failed formula fails the comparison and so cannot
  // spoil the sum.
  double sum = 0;
  for (const TVClass_SingleChartParam* p : params)
    if (p->m_Value > 0) sum += p->m_Value;
  qint32 total = 0;
  for (TVClass_SingleChartParam* p : params) {
    if (p->m_Value > 0 && sum != 0) {
      // The cap holds back floating-point excess over 100.
      p->m_PercentValue = std::min(p->m_Value / sum * 100, 100.0);
      // A share below half a degree rounds to 0 and gets no slice, though its percentage is kept:
      // 0.1 percent is 0.36 degrees.
      const qint64 angle = Round(p->m_PercentValue / 100 * 360);
      p->m_Angle = angle < 1 ? 0 : double(angle);
    } else {
      p->m_PercentValue = 0;
      p->m_Angle = 0;
    }
    total += qint32(p->m_Angle);
  }
  // With no slice at all there is nothing to spread the missing degrees over.
  if (total == 0) return;
  // The rounding error goes degree by degree onto the largest slices (the first of
  // equal ones first), so that the slices always close the circle.
  std::vector<TVClass_SingleChartParam*> bySize;
  // Slices of 0 degrees stay out, so the correction never makes them visible.
  for (TVClass_SingleChartParam* p : params)
    if (p->m_Angle > 0) bySize.push_back(p);
  std::stable_sort(bySize.begin(), bySize.end(),
                   [](const TVClass_SingleChartParam* a, const TVClass_SingleChartParam* b) { return a->m_Angle > b->m_Angle; });
  // A slice keeps at least one degree; a pass without change ends the correction.
  size_t unchanged = 0;
  // Goes round the slices in turn, one degree each. Every change brings the total closer to 360,
  // and the count of unchanged slices ends the loop once all are down to one degree.
  for (size_t k = 0; total != 360 && unchanged < bySize.size(); k = (k + 1) % bySize.size()) {
    const double step = total < 360 ? 1 : -1;
    if (bySize[k]->m_Angle + step < 1) {
      ++unchanged;
      continue;
    }
    // Only an unbroken round without change may end the loop, so each change restarts the count.
    unchanged = 0;
    bySize[k]->m_Angle += step;
    total += qint32(step);
  }
}

void TVClass_SingleChartParams::SetValuesFromRecord(const TVClass_Record* ARecord, const TVClass_FieldDefs* AFieldDefs) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SingleChartParam* p = Param(i);
    if (!p) continue;
    bool ok = false;
    const double v = TVClass_MacroParser::CalculateRecordFormulaValue(p->Formula(), ARecord, AFieldDefs, ok, 0);
    // A formula that fails leaves NaN instead of 0; CalculateShares gives it no share.
    p->m_Value = ok ? v : VNaN;
  }
  // Runs after the loop because each share needs the sum of all values.
  CalculateShares();
}

// Condenses the whole input table into one result record. Each false return comes before anything
// is changed, so the caller can then go record by record instead.
bool TVClass_SingleChartParams::PrepareStatisticTable(const TVClass_Table* InTable, TVClass_Table* OutTable) {
  if (!InTable || !OutTable || Count() == 0) return false;
  QString defaultStatistic, defaultArgument;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SingleChartParam* p = Param(i);
    if (!p) continue;
    QString name, prefix, suffix, modifier, condition, statistic, argument;
    bool percent = false;
    // The formula must be a single macro reference: its name selects the field and its modifier
    // may hold the statistic.
    const bool reference =
        StrParseMacroReference(p->Formula().trimmed(), name, prefix, suffix, modifier, condition, percent);
    const bool isStatistic = reference && StrParseStatisticFunction(modifier, statistic, argument);
    if (i == 0) {
      // Only a statistic of the first formula makes one record from all records.
      if (!isStatistic) return false;
      defaultStatistic = statistic;
      defaultArgument = argument;
    } else if (!isStatistic) {
      // A later formula without a statistic takes over that of the first. If the first asks for a
      // maximum, a plain field reference after it gives a maximum too.
      statistic = defaultStatistic;
      argument = defaultArgument;
    }
    qint32 field = -1;
    const TVClass_FieldDef* def = reference ? InTable->FieldDefs()->FindFieldDef(name, field) : nullptr;
    // A formula that is no reference or names an unknown field counts as 0 and so gets no share.
    p->m_Value = def ? StrParseFloat(InTable->CalculateStatisticMacro(def, field, statistic, argument, nullptr)) : 0;
  }
  CalculateShares();
  AttachResultsToRecord(OutTable->AppendRecord());
  return true;
}

// Writes three blocks of n columns: with three parameters, angles in 0 to 2, values in 3 to 5 and
// percentages in 6 to 8. An absent parameter leaves its columns unwritten, but the others keep
// their places.
void TVClass_SingleChartParams::AttachResultsToRecord(TVClass_Record* ARecord) const {
  if (!ARecord) return;
  const qint32 n = Count();
  for (qint32 k = 0; k < n; ++k) {
    const TVClass_SingleChartParam* p = Param(k);
    if (!p) continue;
    ARecord->SetValueRealOrNAN(k, p->m_Angle, kResultDecimals);
    ARecord->SetValueRealOrNAN(n + k, p->m_Value, kResultDecimals);
    ARecord->SetValueRealOrNAN(2 * n + k, p->m_PercentValue, kResultDecimals);
  }
}

void TVClass_SingleChartParams::RecalcCoordinatesPie(const TVClass_Record* ARecord, qint32 midx, qint32 midy,
                                                     qint32 r) {
  if (!ARecord) return;
  qint64 a = 0;
  // The first slice starts at (midx, midy - r), and each further one starts where the last ended.
  // With centre (500, 500) and radius 100, a first slice of 120 degrees runs from (500, 400) to
  // (413, 550).
  qint32 x = midx, y = midy - r;
  for (qint32 k = 0; k < Count(); ++k) {
    TVClass_SingleChartParam* p = Param(k);
    if (!p) continue;
    p->m_Angle = ARecord->GetValueRealZero(k);
    p->m_xp1 = x;
    p->m_yp1 = y;
    // A full turn wraps to 0, so the last slice ends exactly on the starting point. A single slice
    // of 360 degrees therefore has equal end points and can be told from an empty one only by
    // m_Angle.
    a = Round(double(a) + p->m_Angle) % 360;
    const double phi = double(a) * M_PI / 180;
    p->m_xp2 = x = midx - qint32(Round(r * std::sin(phi)));
    p->m_yp2 = y = midy - qint32(Round(r * std::cos(phi)));
  }
}

void TVClass_SingleChartParams::RecalcCoordinatesBar(const TVClass_Record* ARecord, qint32 x, qint32 y, qint32 dx,
                                                     qint32 dy) {
  const qint32 n = Count();
  if (!ARecord || n == 0) return;
  // The largest angle has to be known before the first height. Angles and not values are scaled,
  // so a parameter with a negative value becomes a flat bar.
  double largest = 0;
  for (qint32 k = 0; k < n; ++k)
    if (TVClass_SingleChartParam* p = Param(k)) {
      p->m_Angle = ARecord->GetValueRealZero(k);
      largest = std::max(largest, p->m_Angle);
    }
  qint32 left = x;
  for (qint32 k = 0; k < n; ++k) {
    TVClass_SingleChartParam* p = Param(k);
    if (!p) continue;
    p->m_xp1 = left;
    p->m_yp1 = y;
    // Integer division: a width of 100 for three bars gives 33 each and leaves 1 unit free on the
    // right.
    p->m_xp2 = left = p->m_xp1 + dx / n;
    // Without a positive largest value there is no height to scale by: flat bars.
    p->m_yp2 = largest > 0 ? y - qint32(Round(dy * p->m_Angle / largest)) : y;
  }
}
