/*
 * Reduces the depth/value rows of a series to straight lines: minimum, maximum, mean, linear trend
 * or a shifted trend. CalculateDataSeqStatistic gathers the rows of the objects, sorts them by
 * depth and, if wanted, splits them by ground unit. CalculateSegment then fits one line per table
 * and overwrites that table's rows with the end points of the line. The points end up in
 * FMergedValueTab and the equation texts in FEquationStrings, from which the legend text is built.
 * Cases that cannot be calculated are noted in FProtokoll of the enclosing options object.
 */
#include "graphics/logs/elements/data_seq_statistics.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/messages.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "drawing/sign_outline.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"

// The ids in braces are the property numbers the methods below use, so id 4 here must stay the 4
// in InitVardokClass and GetObjectAs.
VARDOK_IMPLEMENT_CLASS(TVClass_Math_EquationElementar, TV_Vardok, 779)
VARDOK_IMPLEMENT_CLASS(TVClass_Math_EquationLinear, TVClass_Math_EquationElementar, 780)
VARDOK_IMPLEMENT_CLASS(TVClass_Math_EquationTransform, TVClass_Math_EquationElementar, 1012)
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqStatistic, TV_Vardok, 772,
                       {1, "StatisticMethod", "TV_PropertyByte"},
                       {2, "CombinePerGU", "TV_PropertyBoolean"},
                       {3, "CombineField", "TV_PropertyString"},
                       {4, "SignOutLine", "TVClass_SignOutLine"},
                       {5, "Tolerance", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqStatistics, TV_Vardok, 773, {0, "Statistic", "TVClass_DataSeqStatistic"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqStatisticOptions, TV_Vardok, 774,
                       {1, "DataSeqStatistics", "TVClass_DataSeqStatistics"})

namespace {

// Marks an undefined coefficient or result. NaN never equals itself, so it has to be tested with
// std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TMethodRow {
  TDataSeqStatisticMethod Method;
  quint16 NameMsg;
};
// Methods and the message numbers of their names. A method without a row here gets 0 from
// StatisticMethodNameMsg and is shown under the fallback name.
constexpr TMethodRow kMethods[] = {
    {stm_min, 6152}, {stm_max, 6148}, {stm_mean, 6149}, {lin_trend, 1425}, {lin_toleranceBound, 4954},
};

// Fields 0 depth, 1 value, 2 ground unit, 3 difference, 4 state: the point table the
// drawing of series reads.
std::unique_ptr<TVClass_Table> NewPointTable() {
  // The column order is fixed, because the code below addresses fields by index and not by name.
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* f = t->FieldDefs();
  f->AddTypedField(QStringLiteral("X"), QString(), vardft_Double, 20);
  f->AddTypedField(QStringLiteral("Y"), QString(), vardft_Double, 20);
  f->AddTypedField(QStringLiteral("GU"), QString(), vardft_Text, 254);
  f->AddTypedField(QStringLiteral("DIFF"), QString(), vardft_Double, 20);
  f->AddTypedField(QStringLiteral("STATE"), QString(), vardft_Int, 10);
  return t;
}

// CalculateDataSeqStatistic works on such a copy because it sorts the rows and CalculateSegment
// later clears them; the series' own table has to keep its values.
std::unique_ptr<TVClass_Table> CopyOfTable(const TVClass_Table* ASource) {
  auto t = TVClass_Table::CreateRoot();
  t->AssignClass(ASource);
  return t;
}

// Fields 2 and 3 stay unset, and field 4 is written only for the point that closes a line.
void AppendPoint(TVClass_Table& T, double ADepth, double AValue, bool AEndsSegment) {
  TVClass_Record* r = T.AppendRecord();
  r->SetValueReal(0, ADepth);
  r->SetValueReal(1, AValue);
  if (AEndsSegment) r->SetValueInt(4, 1);
}

// One table per distinct text of field 2, in sorted order; the number of texts.
qint32 SplitByField2(const TVClass_Table& ATable, TVClass_Tables& ATarget) {
  // The map serves as a sorted set, so two tables split this way list equal texts in the same
  // order. Rows with texts S, G, S give a table for G with one row, then one for S with two, and
  // the result 2. An empty text forms a group of its own.
  QMap<QString, bool> texts;
  for (qint32 i = 0; i < ATable.GetRecordCount(); ++i) texts.insert(ATable.GetRecord(i)->GetValue(2), true);
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    auto* part = ATarget.AddClassToCollection<TVClass_Table>();
    // The part takes over the column layout, so field indices mean the same as in the source. Its
    // rows are added in source order, which keeps an earlier sort by depth.
    part->FieldDefs()->AssignClass(ATable.FieldDefs());
    for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
      if (ATable.GetRecord(i)->GetValue(2) == it.key()) part->AddRecord(ATable.GetRecord(i));
  }
  return qint32(texts.size());
}

}  // namespace

quint16 StatisticMethodNameMsg(TDataSeqStatisticMethod AMethod) {
  for (const TMethodRow& row : kMethods)
    if (row.Method == AMethod) return row.NameMsg;
  // 0 means that no name exists; GetUserClassName relies on that.
  return 0;
}

// ---- Equations ----------------------------------------------------------------------------------

void TVClass_Math_EquationElementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FValueTab = TVClass_Table::CreateRoot();
}

void TVClass_Math_EquationElementar::FreeRuntimeData() {
  FValueTab.reset();
  inherited::FreeRuntimeData();
}

// The base class knows no equation, so its result is undefined for every x until a derived class
// overrides this.
double TVClass_Math_EquationElementar::GetY(double /*AXVal*/) const { return kNaN; }

// Shifts the line by a percentage of the value range, not of the value itself, so the offset is
// the same at every depth. With values from 2 to 12 and 5 percent it is 0.5. FYMin and FYMax come
// from DetermineEquationFromValueTab, which must have run on a table with rows.
double TVClass_Math_EquationElementar::GetTolerantY(double AXVal, qint32 APercentVal) const {
  return GetY(AXVal) + (FYMax - FYMin) / 100 * APercentVal;
}

void TVClass_Math_EquationLinear::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FM = kNaN;
  FN = kNaN;
}

QString TVClass_Math_EquationLinear::GetUserClassName() const { return GetMsgText(4953); }

// Least-squares line with field 0 (depth) as x and field 1 (value) as y. The rows (0,1), (1,3),
// (2,5) have means 1 and 3, giving sxy = 4 and sxx = 2, hence FM = 2 and FN = 1.
void TVClass_Math_EquationLinear::DetermineEquationFromValueTab(TVClass_Table* ATable) {
  // Reset first, so that an empty or null table leaves an undefined line and not the one of a
  // previous call.
  FM = kNaN;
  FN = kNaN;
  const qint32 n = ATable ? ATable->GetRecordCount() : 0;
  if (n == 0) return;
  double sx = 0, sy = 0;
  // Infinities as start values let the first row set both limits.
  FYMin = std::numeric_limits<double>::infinity();
  FYMax = -std::numeric_limits<double>::infinity();
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_Record* r = ATable->GetRecord(i);
    const double y = r->GetValueReal(1);
    sx += r->GetValueReal(0);
    sy += y;
    FYMin = std::min(FYMin, y);
    FYMax = std::max(FYMax, y);
  }
  const double mx = sx / n, my = sy / n;
  double sxy = 0, sxx = 0;
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_Record* r = ATable->GetRecord(i);
    const double dx = r->GetValueReal(0) - mx;
    sxy += dx * (r->GetValueReal(1) - my);
    sxx += dx * dx;
  }
  // Equal x values have no slope: the line stays undefined instead of dividing by 0.
  if (sxx == 0) {
    FErrorStack.append(QStringLiteral("sxx=0"));
    return;
  }
  FM = sxy / sxx;
  FN = my - FM * mx;
}

double TVClass_Math_EquationLinear::GetY(double AXVal) const {
  if (std::isnan(FM) || std::isnan(FN)) return kNaN;
  return FM * AXVal + FN;
}

QString TVClass_Math_EquationLinear::GetEquationString() const {
  // The minimum, maximum and mean methods set FM to 0, so their text shows just the constant.
  if (FM == 0) return GetMsgTextFmt(4989, {FN});
  return GetMsgTextFmt(4988, {FM, FN});
}

void TVClass_Math_EquationTransform::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FA1 = FB1 = FA2 = FB2 = kNaN;
}

double TVClass_Math_EquationTransform::GetY(double AXVal) const {
  if (std::isnan(FA1) || std::isnan(FB1) || std::isnan(FA2) || std::isnan(FB2)) return kNaN;
  return (FA2 * AXVal + FB2) / (FA1 * AXVal + FB1) * (FA1 * AXVal + FB1);
}

// One fit object serves both tables, so the first pair must be copied before the second call
// overwrites it. If the second fit fails, FA2 and FB2 become NaN, since each call resets the
// coefficients.
void TVClass_Math_EquationTransform::DetermineEquation(TVClass_Table* AFirstTable, TVClass_Table* ASecondTable) {
  auto fit = TVClass_Math_EquationLinear::CreateRoot();
  fit->DetermineEquationFromValueTab(AFirstTable);
  FA1 = fit->FM;
  FB1 = fit->FN;
  fit->DetermineEquationFromValueTab(ASecondTable);
  FA2 = fit->FM;
  FB2 = fit->FN;
}

// ---- Statistic ----------------------------------------------------------------------------------

void TVClass_DataSeqStatistic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetStatisticMethod(lin_trend);
  if (InitProperty<TV_PropertyByte>(2)) SetCombinePerGU(false);
  if (InitProperty<TV_PropertyString>(3)) SetCombineField(QStringLiteral("$G1GROUND.GROUNDUNIT$"));
  InitVardokClass<TVClass_SignOutLine>(4, 4);
  // A percentage that only the lin_toleranceBound method uses.
  if (InitProperty<TV_PropertyInt16>(5)) SetTolerance(5);
}

void TVClass_DataSeqStatistic::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMergedValueTab = NewPointTable();
  FGUResultValueTabs = TVClass_Tables::CreateRoot();
  FGUDepthTabs = TVClass_Tables::CreateRoot();
}

void TVClass_DataSeqStatistic::FreeRuntimeData() {
  FMergedValueTab.reset();
  FGUResultValueTabs.reset();
  FGUDepthTabs.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DataSeqStatistic::GetUserClassName() const {
  const quint16 msg = StatisticMethodNameMsg(StatisticMethod());
  // Message 4902 stands in when the method has no name of its own.
  return GetMsgText(msg ? msg : 4902);
}

TVClass_SignOutLine* TVClass_DataSeqStatistic::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(4); }

QString TVClass_DataSeqStatistic::GetLegendText() const {
  return GetUserClassName() + QChar(13) + FEquationStrings.join(QStringLiteral("\r\n"));
}

void TVClass_DataSeqStatistic::CalculateDataSeqStatistic() {
  // The statistic finds its data through its parents: the series it belongs to and the drawing
  // element around that. If one is absent, or the first object has no table, the method returns
  // early and the earlier points and texts remain.
  auto* serie = static_cast<TVClass_DataSeqSerie*>(GetParentClass(TVClass_DataSeqSerie::StaticClass()));
  if (!serie) return;
  auto* element = static_cast<TVClass_DrawDataSequence*>(serie->GetParentClass(TVClass_DrawDataSequence::StaticClass()));
  if (!element || !serie->SeriesData()) return;
  TDataSequenceSeriesData* data = serie->SeriesData();
  TVClass_Table* first = data->GetParamValueTab(0);
  if (!first) return;
  std::unique_ptr<TVClass_Table> all = CopyOfTable(first);
  for (qint32 i = 1; i < data->ObjectData.Count(); ++i)
    if (TVClass_Table* more = data->GetParamValueTab(i)) all->AppendTable(more, false);
  all->SortBySingleField(0, u'N');
  // Replacing the table destroys the old one, so pointers to it or its records must not be kept
  // across a calculation.
  FMergedValueTab = NewPointTable();
  FEquationStrings.clear();
  if (CombinePerGU()) {
    // SplitByField2 only adds tables, so those of the previous calculation have to go first.
    FGUResultValueTabs->FreeAll();
    FGUDepthTabs->FreeAll();
    std::unique_ptr<TVClass_Table> gu = NewPointTable();
    // Must come before the two splits, which group the rows of both tables by field 2.
    element->AddGroundUnitData(all.get(), gu.get(), CombineField());
    const qint32 nd = SplitByField2(*gu, *FGUDepthTabs);
    const qint32 nv = SplitByField2(*all, *FGUResultValueTabs);
    // Values and depth ranges are paired by position, which needs equal numbers of groups.
    // Otherwise no segment is calculated and FMergedValueTab stays empty.
    if (nd == nv) {
      for (qint32 i = 0; i < nv; ++i) {
        TVClass_Table* values = FGUResultValueTabs->Table(i);
        CalculateSegment(values, FGUDepthTabs->Table(i));
        for (qint32 r = 0; r < values->GetRecordCount(); ++r) FMergedValueTab->AddRecord(values->GetRecord(r));
      }
      // The points were added unit by unit. A unit at 0 to 2 and 5 to 8 encloses another at 2 to
      // 5, so depth order has to be restored.
      FMergedValueTab->SortBySingleField(0, u'N');
    } else if (auto* options = static_cast<TVClass_DataSeqStatisticOptions*>(
                   GetParentClass(TVClass_DataSeqStatisticOptions::StaticClass()))) {
      options->FProtokoll.append(QString());
    }
    return;
  }
  FMergedValueTab = std::move(all);
  // Has to precede CalculateSegment, which draws from FSVMinDepth to FSVMaxDepth when it gets no
  // depth table.
  element->GetSVMinMaxDepth(FSVMinDepth, FSVMaxDepth);
  CalculateSegment(FMergedValueTab.get(), nullptr);
}

// V is both input and output: its measured rows feed the fit and are then replaced by line points.
// D holds the depth ranges to draw, from field 0 to field 1; null means a single line over the
// whole depth range.
void TVClass_DataSeqStatistic::CalculateSegment(TVClass_Table* V, TVClass_Table* D) {
  const TDataSeqStatisticMethod method = StatisticMethod();
  if (method > lin_toleranceBound || !V || V->GetRecordCount() == 0) return;
  // All rows of a split table share this text, so the first row is enough. It is read now because
  // the rows are cleared further down.
  const QString unit = CombinePerGU() ? V->GetRecord(0)->GetValue(2) : QString();
  auto* options =
      static_cast<TVClass_DataSeqStatisticOptions*>(GetParentClass(TVClass_DataSeqStatisticOptions::StaticClass()));
  // Without an options object there is nowhere to report to, and V is left unchanged.
  if (!options) return;
  auto* serie = static_cast<TVClass_DataSeqSerie*>(GetParentClass(TVClass_DataSeqSerie::StaticClass()));
  const QString serieName = serie ? serie->SeriesName() : QString();
  auto protocolCannotDisplay = [&] {
    options->FProtokoll.append(QString());
    options->FProtokoll.append(GetMsgTextFmt(4945, {serieName}));
    if (!unit.isEmpty()) options->FProtokoll.append(GetMsgTextFmt(4946, {unit}));
  };
  const qint32 count = V->GetRecordCount();
  // Only a single row can get here, as an empty table has already returned. It stays in V as a
  // point that ends its segment.
  if (count < 2) {
    V->GetRecord(count - 1)->SetValueInt(4, 1);
    protocolCannotDisplay();
    options->FProtokoll.append(GetMsgTextFmt(4944, {GetMsgText(StatisticMethodNameMsg(method)), count}));
    return;
  }
  std::unique_ptr<TVClass_Math_EquationLinear> equation = TVClass_Math_EquationLinear::CreateRoot();
  FEquation = equation.get();
  // FEquation points to an object owned by this call. The guard sets it back to null on every
  // return, and being declared after the equation it runs before that is destroyed.
  struct TClear {
    TVClass_Math_EquationElementar*& E;
    ~TClear() { E = nullptr; }
  } clear{FEquation};
  if (method == lin_trend || method == lin_toleranceBound) {
    equation->DetermineEquationFromValueTab(V);
    if (std::isnan(equation->FM)) {
      // All values at one depth: no trend exists, and no line is drawn.
      protocolCannotDisplay();
      return;
    }
  } else {
    // These methods give a horizontal line: slope 0 and the result as the constant. Values 2, 4
    // and 9 yield 2, 9 or 5 for minimum, maximum or mean.
    double lowest = V->GetRecord(0)->GetValueReal(1), highest = lowest, sum = 0;
    for (qint32 i = 0; i < count; ++i) {
      const double v = V->GetRecord(i)->GetValueReal(1);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      sum += v;
    }
    equation->FM = 0;
    equation->FN = method == stm_min ? lowest : method == stm_max ? highest : sum / count;
  }
  // The tolerance is added with its sign: 5 gives (+5%), while -5 brings its own minus and 0 is
  // shown without one.
  QString text = equation->GetEquationString();
  if (method == lin_toleranceBound)
    text += (Tolerance() < 1 ? QStringLiteral(" (") : QStringLiteral(" (+")) + QString::number(Tolerance()) +
            QStringLiteral("%)");
  if (!unit.isEmpty()) text += QStringLiteral(" [") + unit + u']';
  FEquationStrings.append(text);
  auto y = [&](double x) {
    return method == lin_toleranceBound ? equation->GetTolerantY(x, Tolerance()) : equation->GetY(x);
  };
  // Only possible after the fit; from here on the coefficients alone supply the values.
  V->ClearRecords();
  // Each range becomes three points. For y = 2x + 1 over 2 to 5 these are (2, 5), (5, 11) and a
  // point just below 5, again with 11, whose state marks the end of the segment.
  auto appendRange = [&](double a, double b) {
    AppendPoint(*V, a, y(a), false);
    AppendPoint(*V, b, y(b), false);
    AppendPoint(*V, b + 1e-7, y(b), true);
  };
  if (D) {
    D->SortBySingleField(1, u'N');
    for (qint32 i = 0; i < D->GetRecordCount(); ++i)
      appendRange(D->GetRecord(i)->GetValueReal(0), D->GetRecord(i)->GetValueReal(1));
  } else {
    appendRange(FSVMinDepth, FSVMaxDepth);
  }
}

// ---- Collections --------------------------------------------------------------------------------

void TVClass_DataSeqStatistics::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqStatistic::StaticClass());
}

void TVClass_DataSeqStatistics::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Keeps the list from being empty, in line with the MinItemCount of 1 below.
  if (Count() == 0) AddClassToCollection<TVClass_DataSeqStatistic>();
  SetSortIDsByOrder();
}

void TVClass_DataSeqStatistics::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.CollectionClass = TVClass_DataSeqStatistic::StaticClass();
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 1;
}

TVClass_DataSeqStatistic* TVClass_DataSeqStatistics::Statistic(qint32 AIndex) const {
  // Gives null when the item is not a statistic, so the result needs a check.
  return dynamic_cast<TVClass_DataSeqStatistic*>(CollectionItemClass(AIndex));
}

void TVClass_DataSeqStatisticOptions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqStatistics>(1, 1);
}

QString TVClass_DataSeqStatisticOptions::GetUserClassName() const { return GetMsgText(1469); }
