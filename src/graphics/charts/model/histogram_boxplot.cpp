/*
 * Turns the formula values of several series into a histogram or a box plot and scales the axes to
 * suit. For one drawing, ClearElementPictures empties the shared TDistributionValues, each series
 * widens the time span through UpdateTimeStamps and adds records through AddToResultTable, and
 * Calculate evaluates them all. A flag set by the clearing and reset by Calculate makes later
 * calls return at once. Calculate works on a sorted copy of the values, so the result table keeps
 * its record order. With too few values it writes a line to the protocol and produces no result.
 */
#include "graphics/charts/model/histogram_boxplot.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The slot numbers in these tables are the ones InitProperties and the getters use, so a number
// must be changed in all three places together.
VARDOK_IMPLEMENT_CLASS(TVClass_XAxisHistogram, TV_Vardok, 1417,
                       {1, "IntervalWidth", "TV_PropertyReal"},
                       {2, "IntervalCount", "TV_PropertyInt32"},
                       {3, "IntervalType", "TV_PropertyByte"},
                       {4, "VDChartAxis", "TVClass_VDChartAxis"},
                       {5, "SigDecimals", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_YAxisHistogram, TV_Vardok, 1418,
                       {1, "ValueType", "TV_PropertyByte"},
                       {2, "VDChartAxis", "TVClass_VDChartAxis"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartHistogram, TV_Vardok, 1419,
                       {1, "VDChartDataSource", "TVClass_VDChartDataSource"},
                       {2, "XAxisHistogram", "TVClass_XAxisHistogram"},
                       {3, "YAxisHistogram", "TVClass_YAxisHistogram"},
                       {4, "VDTimeAxisRange", "TVClass_VDTimeAxisRange"},
                       {5, "VDChartParameter", "TVClass_VDChartParameter"},
                       {6, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartParameters, TV_Vardok, 1425,
                       {0, "VDChartParameter", "TVClass_VDChartParameter"})
VARDOK_IMPLEMENT_CLASS(TVClass_XAxisBoxplot, TV_Vardok, 1426,
                       {1, "VDChartAxis", "TVClass_VDChartAxis"})
VARDOK_IMPLEMENT_CLASS(TVClass_YAxisBoxplot, TV_Vardok, 1427,
                       {1, "VDChartAxis", "TVClass_VDChartAxis"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartBoxplot, TV_Vardok, 1416,
                       {1, "VDChartDataSource", "TVClass_VDChartDataSource"},
                       {2, "XAxisBoxplot", "TVClass_XAxisBoxplot"},
                       {3, "YAxisBoxplot", "TVClass_YAxisBoxplot"},
                       {4, "VDTimeAxisRange", "TVClass_VDTimeAxisRange"},
                       {5, "VDChartParameters", "TVClass_VDChartParameters"})

namespace {

// Passes a missing axis on as null, so callers need to test only the parameters they get back.
TVClass_ValueAxisParams* AxisParams(const TVClass_VDChartAxis* AAxis) {
  return AAxis ? AAxis->GetAxisParams() : nullptr;
}

// The count is put into the message, so the protocol tells how many values there were.
QString InsufficientValues(qint32 ACount) { return GetMsgTextFmt(10478, {ACount}); }

}  // namespace

// ---- Axes and parameters -------------------------------------------------------------------

void TVClass_XAxisHistogram::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_VDChartAxis>(4);
  InitProperty<TV_PropertyByte>(5);
}

TVClass_VDChartAxis* TVClass_XAxisHistogram::VDChartAxis() const { return GetObjectAs<TVClass_VDChartAxis>(4); }

void TVClass_YAxisHistogram::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_VDChartAxis>(2);
}

TVClass_VDChartAxis* TVClass_YAxisHistogram::VDChartAxis() const { return GetObjectAs<TVClass_VDChartAxis>(2); }

void TVClass_XAxisBoxplot::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
}

TVClass_VDChartAxis* TVClass_XAxisBoxplot::VDChartAxis() const { return GetObjectAs<TVClass_VDChartAxis>(1); }

void TVClass_YAxisBoxplot::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
}

TVClass_VDChartAxis* TVClass_YAxisBoxplot::VDChartAxis() const { return GetObjectAs<TVClass_VDChartAxis>(1); }

void TVClass_VDChartParameters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VDChartParameter::StaticClass());
}

void TVClass_VDChartParameters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // The same class is loaded in InitProperties and added by AddParameter; the three must agree.
  CollectionOptions.CollectionClass = TVClass_VDChartParameter::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 5209;
}

TVClass_VDChartParameter* TVClass_VDChartParameters::Parameter(qint32 AIndex) const {
  // An item of another class yields null, so callers test the result before using it.
  return dynamic_cast<TVClass_VDChartParameter*>(CollectionItemClass(AIndex));
}

TVClass_VDChartParameter* TVClass_VDChartParameters::AddParameter() {
  return AddClassToCollection<TVClass_VDChartParameter>();
}

// ---- Collected values ------------------------------------------------------------------------

TDistributionValues::TDistributionValues() : ResultTable(TVClass_Table::CreateRoot()) {}
// Defined here because the header only declares TVClass_Table, and the unique_ptr needs the
// complete class to delete it.
TDistributionValues::~TDistributionValues() = default;

// Besides emptying the data, this arms Calculate again through ElementPicturesCleared.
void TDistributionValues::Clear() {
  ResultTable->ClearRecords();
  MinTimeStamp = MaxTimeStamp = 0;
  HasTimeStamps = false;
  Protokoll.clear();
  ElementPicturesCleared = true;
}

void TDistributionValues::AddRecords(const TVClass_Table* ATable) {
  // The null test sits in the loop condition, so a missing table adds nothing.
  for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i) ResultTable->AddRecord(ATable->GetRecord(i));
}

std::vector<double> TDistributionValues::SortedValues() const {
  std::vector<double> v;
  v.reserve(ResultTable->GetRecordCount());
  // Field 0 is the value; whoever fills the result table must put it there.
  for (qint32 i = 0; i < ResultTable->GetRecordCount(); ++i) v.push_back(ResultTable->GetRecord(i)->GetValueReal(0));
  std::sort(v.begin(), v.end());
  return v;
}

bool TDistributionValues::UpdateTimeStamps(TVClass_VDTimeAxisRange* ARange, double AStart, double AEnd,
                                           double& AFinalRangeStart, double& AFinalRangeEnd) {
  // The span starts with the first series; from day 0 an automatic start would take
  // in every sample since 1899.
  if (!HasTimeStamps) {
    // With a first series of 100 to 200 and a second of 150 to 300, the span becomes 100 to 300.
    MinTimeStamp = AStart;
    MaxTimeStamp = AEnd;
    HasTimeStamps = true;
  } else {
    MinTimeStamp = std::min(MinTimeStamp, AStart);
    MaxTimeStamp = std::max(MaxTimeStamp, AEnd);
  }
  // Without a range object the collected span itself is the result, and the call succeeds.
  if (!ARange) {
    AFinalRangeStart = MinTimeStamp;
    AFinalRangeEnd = MaxTimeStamp;
    return true;
  }
  return ARange->FinalStartEnd(MinTimeStamp, MaxTimeStamp, AFinalRangeStart, AFinalRangeEnd);
}

// ---- Histogram -------------------------------------------------------------------------------

void TVClass_VDChartHistogram::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartDataSource>(1);
  InitVardokClass<TVClass_XAxisHistogram>(2);
  InitVardokClass<TVClass_YAxisHistogram>(3);
  InitVardokClass<TVClass_VDTimeAxisRange>(4);
  InitVardokClass<TVClass_VDChartParameter>(5);
  InitVardokClass<TVClass_SignOutLine>(6);
}

TVClass_VDChartDataSource* TVClass_VDChartHistogram::VDChartDataSource() const {
  return GetObjectAs<TVClass_VDChartDataSource>(1);
}
TVClass_XAxisHistogram* TVClass_VDChartHistogram::XAxisHistogram() const {
  return GetObjectAs<TVClass_XAxisHistogram>(2);
}
TVClass_YAxisHistogram* TVClass_VDChartHistogram::YAxisHistogram() const {
  return GetObjectAs<TVClass_YAxisHistogram>(3);
}
TVClass_VDTimeAxisRange* TVClass_VDChartHistogram::VDTimeAxisRange() const {
  return GetObjectAs<TVClass_VDTimeAxisRange>(4);
}
TVClass_VDChartParameter* TVClass_VDChartHistogram::VDChartParameter() const {
  return GetObjectAs<TVClass_VDChartParameter>(5);
}
TVClass_SignOutLine* TVClass_VDChartHistogram::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(6); }

void TVClass_VDChartHistogram::AddToResultTable(const TVClass_Table* ATable, quint8 ADigits) {
  // The least precise series decides: digits of 3 and then 1 leave 1. The start value of 255 gives
  // way to any smaller number.
  FDigitsData = std::min(FDigitsData, ADigits);
  FValues.AddRecords(ATable);
}

bool TVClass_VDChartHistogram::UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart,
                                                double& AFinalRangeEnd) {
  return FValues.UpdateTimeStamps(VDTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

// The interval tables must go together with the values, since Calculate appends to them and would
// otherwise leave the old intervals in front.
void TVClass_VDChartHistogram::ClearElementPictures() {
  FValues.Clear();
  FIntervalTables.clear();
  // Back to the largest quint8, so that the next minimum is taken from new data only.
  FDigitsData = 255;
}

void TVClass_VDChartHistogram::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  if (VDChartParameter()) AddUsedDatTypes(VDChartParameter()->Formula(), List);
}

void TVClass_VDChartHistogram::Calculate() {
  if (!FValues.ElementPicturesCleared) return;
  // Once per clear, also when there were too few values: the protocol keeps one line.
  FValues.ElementPicturesCleared = false;
  TVClass_XAxisHistogram* xAxis = XAxisHistogram();
  TVClass_ValueAxisParams* x = xAxis ? AxisParams(xAxis->VDChartAxis()) : nullptr;
  TVClass_ValueAxisParams* y = YAxisHistogram() ? AxisParams(YAxisHistogram()->VDChartAxis()) : nullptr;
  if (!x || !y) return;
  // An automatic Y range is reset before the checks below, so an early return does not leave the
  // scale of the previous data.
  if (!y->UserRange()) y->SetGesamtMinMax(0, 0, false);
  const VDHis_IntervalType type = xAxis->IntervalType();
  // Automatic mode also wipes the old X scale first; with enough values it is set anew further
  // down.
  if (type == VDHis_Auto) {
    x->SetUserRange(true);
    x->SetUserVon(0);
    x->SetUserBis(0);
    x->SetUseAnzahlHaupt(false);
    x->SetAnzahlTeil(0);
    x->SetStep(0);
  }
  const qint32 n = FValues.ResultTable->GetRecordCount();
  // At least three values are needed; the protocol gets the count instead.
  if (n <= 2) {
    FValues.Protokoll.append(InsufficientValues(n));
    return;
  }
  // Past the count check at least one series has been added, so FDigitsData comes from the data.
  if (type == VDHis_Auto) xAxis->SetSigDecimals(FDigitsData);
  const qint32 d = xAxis->SigDecimals();
  const std::vector<double> values = FValues.SortedValues();
  const double min = values.front(), max = values.back();
  const double span = max - min;
  // The rounded share of the span plus d + 1 units of the last decimal. For span 8, 3 intervals
  // and d = 1 this is 0.2 + 2.7 = 2.9. Rounding down loses at most half a unit, which the
  // supplement outweighs, so the intervals together are wider than the span.
  auto widthFor = [&](qint32 ACount) { return (d + 1) / std::pow(10.0, d) + RoundToDecimals(span / ACount, qint8(d)); };
  switch (type) {
    case VDHis_Auto: {
      // The square root of the number of values, but at least 3: 10 values give 3 intervals, 50
      // give 7.
      const qint32 count = qint32(Round(std::max(std::sqrt(double(n)), 3.0)));
      xAxis->SetIntervalCount(count);
      xAxis->SetIntervalWidth(widthFor(count));
      break;
    }
    case VDHis_Width:
      // A width that is not positive divides nothing: no intervals.
      if (!(xAxis->IntervalWidth() > 0)) return;
      // The added interval keeps the total wider than the span even when the width divides it
      // exactly: span 10 and width 2.5 give 5 intervals, not 4.
      xAxis->SetIntervalCount(qint32(Trunc(span / xAxis->IntervalWidth())) + 1);
      break;
    case VDHis_Count:
      // Also keeps widthFor from dividing by zero.
      if (xAxis->IntervalCount() <= 0) return;
      xAxis->SetIntervalWidth(widthFor(xAxis->IntervalCount()));
      break;
  }
  const double w = xAxis->IntervalWidth();
  const qint32 c = xAxis->IntervalCount();
  // The surplus width is shared by both ends. Values 0 to 10 in 5 intervals of 2.5 cover 12.5, so
  // the margin is 1.25 and, with two decimals, the axis runs from -1.25 to 11.25.
  const double margin = (w * c - span) / 2;
  x->SetUserRange(true);
  x->SetUserVon(RoundToDecimals(min - margin, qint8(d)));
  x->SetUserBis(RoundToDecimals(max + margin, qint8(d)));
  x->SetUseAnzahlHaupt(true);
  // The axis stores a quint8, in which 300 would wrap to 44. Only the division count is capped;
  // the loop below still makes all c intervals.
  x->SetAnzahlHaupt(quint8(std::min(c, 255)));
  x->SetAnzahlTeil(0);
  x->StepValue = w;
  // Takes the decimals negated: 2 decimals are stored as -2.
  x->RoundToRange = qint8(-d);

  // Interval k takes the values below its upper limit; a value on the limit belongs to
  // the next one, and values at or above the last limit to none.
  qint32 largest = 0;
  // Runs on across the intervals. As the values are sorted, one pass is enough and no value lands
  // in two tables.
  size_t next = 0;
  for (qint32 k = 0; k < c; ++k) {
    auto table = TVClass_Table::CreateRoot();
    // Computed from the rounded axis start, so the limits agree with the drawn scale. From -1.25
    // with width 2.5 they are 1.25, 3.75 and so on.
    const double limit = x->UserVon() + w * (k + 1);
    while (next < values.size() && CompareReals(values[next], limit) < 0)
      table->AppendRecord()->SetValueReal(0, values[next++]);
    largest = std::max(largest, table->GetRecordCount());
    // An empty interval gets its table too, which keeps the table index equal to the interval
    // index.
    FIntervalTables.push_back(std::move(table));
  }
  // The tallest interval sets the top of the scale, unless the user fixed the range.
  if (!y->UserRange()) y->SetGesamtMinMax(0, largest, true);
}

// ---- Box plot --------------------------------------------------------------------------------

void TVClass_VDChartBoxplot::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartDataSource>(1);
  // Remembered for AfterInitProperties, which runs later and could not tell a new axis from a
  // stored one.
  FWasInitialized = InitVardokClass<TVClass_XAxisBoxplot>(2);
  InitVardokClass<TVClass_YAxisBoxplot>(3);
  InitVardokClass<TVClass_VDTimeAxisRange>(4);
  InitVardokClass<TVClass_VDChartParameters>(5);
}

void TVClass_VDChartBoxplot::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_ValueAxisParams* x = XAxisBoxplot() ? AxisParams(XAxisBoxplot()->VDChartAxis()) : nullptr;
  // A stored axis is left as it is, so its settings survive loading.
  if (FWasInitialized && x) {
    x->PrepareForCharts();
    x->SetCutDec(true);
    x->SetUserRange(true);
    x->SetLogScale(false);
    x->SetUserVon(0);
    x->SetUserBis(1);
    x->SetAnzahlHaupt(0);
    x->SetAnzahlTeil(0);
    x->SetDecimals(0);
  }
  // Gives FirstParameter something to return when the list was stored empty or is new.
  if (VDChartParameters() && VDChartParameters()->Count() == 0) VDChartParameters()->AddParameter();
}

TVClass_VDChartDataSource* TVClass_VDChartBoxplot::VDChartDataSource() const {
  return GetObjectAs<TVClass_VDChartDataSource>(1);
}
TVClass_XAxisBoxplot* TVClass_VDChartBoxplot::XAxisBoxplot() const { return GetObjectAs<TVClass_XAxisBoxplot>(2); }
TVClass_YAxisBoxplot* TVClass_VDChartBoxplot::YAxisBoxplot() const { return GetObjectAs<TVClass_YAxisBoxplot>(3); }
TVClass_VDTimeAxisRange* TVClass_VDChartBoxplot::VDTimeAxisRange() const {
  return GetObjectAs<TVClass_VDTimeAxisRange>(4);
}
TVClass_VDChartParameters* TVClass_VDChartBoxplot::VDChartParameters() const {
  return GetObjectAs<TVClass_VDChartParameters>(5);
}
TVClass_VDChartParameter* TVClass_VDChartBoxplot::FirstParameter() const {
  return VDChartParameters() && VDChartParameters()->Count() > 0 ? VDChartParameters()->Parameter(0) : nullptr;
}

void TVClass_VDChartBoxplot::AddToResultTable(const TVClass_Table* ATable) { FValues.AddRecords(ATable); }

bool TVClass_VDChartBoxplot::UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart,
                                              double& AFinalRangeEnd) {
  return FValues.UpdateTimeStamps(VDTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

void TVClass_VDChartBoxplot::ClearElementPictures() {
  // The quartiles and whiskers keep their old numbers; FCalcDone tells whether they belong to the
  // present data.
  FValues.Clear();
  FSymbolValues.clear();
  FCalcDone = false;
}

void TVClass_VDChartBoxplot::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  // Only the first parameter is asked, as it alone supplies the values.
  if (FirstParameter()) AddUsedDatTypes(FirstParameter()->Formula(), List);
}

void TVClass_VDChartBoxplot::Calculate() {
  if (!FValues.ElementPicturesCleared) return;
  FValues.ElementPicturesCleared = false;
  const qint32 n = FValues.ResultTable->GetRecordCount();
  // At least five values are needed. FCalcDone stays false here, so the fields below hold no
  // result for this data.
  if (n <= 4) {
    FValues.Protokoll.append(InsufficientValues(n));
    return;
  }
  FCalcDone = true;
  const std::vector<double> v = FValues.SortedValues();
  // Interpolated between the two values around (n - 1) * q: the median of 1 .. 9 is 5.
  auto quantile = [&](double q) {
    // For the values 1 to 10 and q = 0.25 the position is 2.25, so the result lies a quarter of
    // the way from 3 to 4: 3.25.
    const double pos = (n - 1) * q;
    const size_t i = size_t(std::floor(pos));
    // Keeps v[i + 1] inside the vector when the position is the last value.
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (pos - double(i)) * (v[i + 1] - v[i]);
  };
  FQuantile25 = quantile(0.25);
  FQuantile50 = quantile(0.5);
  FQuantile75 = quantile(0.75);
  const double iqr = FQuantile75 - FQuantile25;
  // Values beyond 1.5 times the interquartile range count as outliers. For 1 to 8 and 20 the
  // quartiles are 3 and 7, the fences -3 and 13, so 20 is an outlier and the upper whisker ends at
  // 8.
  const double lowFence = FQuantile25 - 1.5 * iqr, highFence = FQuantile75 + 1.5 * iqr;
  FSymbolValues.clear();
  qint32 low = 0;
  while (low < n - 1 && CompareReals(v[low], lowFence) < 0) FSymbolValues.append(v[low++]);
  // The whisker ends at the lowest value that is not an outlier, not at the fence itself.
  FWhiskerBottom = v[low];
  // The search from above stops at low, so no value is entered twice. FSymbolValues thus holds the
  // low outliers ascending, then the high ones descending.
  qint32 high = n - 1;
  while (high > low && CompareReals(v[high], highFence) > 0) FSymbolValues.append(v[high--]);
  FWhiskerTop = v[high];
  TVClass_ValueAxisParams* y = YAxisBoxplot() ? AxisParams(YAxisBoxplot()->VDChartAxis()) : nullptr;
  // Uses the extremes of all values, so the outliers fit on the scale too. Zero is included at the
  // lower end: 5 to 20 gives 0 to 20, while -3 to 20 stays as it is.
  if (y && !y->UserRange()) y->SetGesamtMinMax(std::min(0.0, v.front()), v.back(), true);
}

void TVClass_VDChartBoxplot::PrepareCategoriesLabels() {
  TVClass_ValueAxisParams* x = XAxisBoxplot() ? AxisParams(XAxisBoxplot()->VDChartAxis()) : nullptr;
  if (!x || !x->CategorieLabels()) return;
  // Old labels are removed first, so that calling this again does not double them.
  x->CategorieLabels()->FreeAll();
  const TVClass_VDChartParameters* params = VDChartParameters();
  // Dividing by m + 1 keeps the labels off both ends of the 0 to 1 axis: three parameters stand at
  // 0.25, 0.5 and 0.75.
  const qint32 m = params ? params->Count() : 0;
  for (qint32 i = 1; i <= m; ++i)
    if (const TVClass_VDChartParameter* p = params->Parameter(i - 1))
      x->CategorieLabels()->AddLabel(double(i) / (m + 1), p->Title());
}
