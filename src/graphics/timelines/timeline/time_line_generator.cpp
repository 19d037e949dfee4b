/*
 * Computes a time line from other data series, and checks a data series against a fixed limit.
 * Both classes find their master series by the caption held in a source link and pass over points
 * that the owning series' time window or the link's excluded slots keep out. The generator gathers
 * the master's points and its sources' values in a work table, evaluates one value per row, and
 * writes points and tolerance bands into the owning series. The fixed-line class stores no points
 * and only fires value events. Settings for the generator can be taken over from a regression
 * series before the lines are calculated.
 */
#include "graphics/timelines/timeline/time_line_generator.h"

#include <cmath>

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The numbers are property slots: InitProperties and the getters below address the same ones, so a
// slot changed here has to change there too.
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineGenerator, TV_Vardok, 1357,
                       {1, "GeneratorType", "TV_PropertyByte"},
                       {2, "GeneratorSources", "TVClass_TimeLineSourceLinks"},
                       {3, "ConstCoefficient", "TV_PropertyReal"},
                       {5, "GeneratorMasterSource", "TVClass_TimeLineSourceLink"},
                       {6, "CurveVisualResults", "TVClass_CurveVisualResults"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineCheckedFixedLine, TV_Vardok, 1359,
                       {1, "TimeLineSourceLink", "TVClass_TimeLineSourceLink"},
                       {2, "MesValueEvents", "TVClass_RegressionMesValueEvents"})

namespace {

// Stands for "no value": the constant before one is assigned, and the limit of a band side that is
// not shown.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QString DatumField = QStringLiteral("DATUM");
const QString SampleField = QStringLiteral("SMPID");

// The result stays null unless ParentSupports sets it, so callers test it before use.
IVardokVDTimeLineSeries* SeriesOf(const TV_Vardok& AObject) {
  IVardokVDTimeLineSeries* series = nullptr;
  AObject.ParentSupports(series);
  return series;
}

// The data series named by the link, found in the collection around the object.
TVClass_VDTimeLineSerie* MasterSerieOf(const TV_Vardok& AObject, const TVClass_TimeLineSourceLink* ALink) {
  IVardokVDTimeLineSeries* series = SeriesOf(AObject);
  return series && ALink ? series->SERIES_GetSerieByTypeAndCaption(gdtlsData, ALink->GetUserClassName()) : nullptr;
}

// Gives -1 when the link finds no master series or that series has no data source.
qint32 DataSourceTypeOf(const TV_Vardok& AObject, const TVClass_TimeLineSourceLink* ALink) {
  const TVClass_VDTimeLineSerie* master = MasterSerieOf(AObject, ALink);
  return master && master->DataSource() ? qint32(master->DataSource()->DataSourceType()) : -1;
}

// A master point the window of the owning series or an excluded slot of the link keeps out.
bool PointSkipped(const TVClass_VDTimeLineSerie* AOwner, const TVClass_TimeLineSourceLink* ALink, double ATime) {
  // Without an owning series, or with its window switched off, only the link's excluded slots
  // decide. ALink is used unchecked: callers get here only after MasterSerieOf found a series,
  // which needs a link.
  const TVClass_VDTimeLineSerieTimeRange* window = AOwner ? AOwner->TimeRange() : nullptr;
  if (window && window->UseTimeRange() && !window->Contains(ATime)) return true;
  return ALink->DateTimeInExcludeSlots(ATime);
}

TVClass_VDTimeLineSerie* SerieAbove(const TV_Vardok& AObject) {
  return static_cast<TVClass_VDTimeLineSerie*>(AObject.GetParentClass(TVClass_VDTimeLineSerie::StaticClass()));
}

void* GraphicElementAbove(const TV_Vardok& AObject) {
  return AObject.GetParentClass(TVClass_GraphicElementar::StaticClass());
}

}  // namespace

// ---- Generator ----------------------------------------------------------------------

void TVClass_VDTimeLineGenerator::InitProperties() {
  inherited::InitProperties();
  FWorkTable = TVClass_Table::CreateRoot();
  if (InitProperty<TV_PropertyByte>(1)) SetGeneratorType(tlgt_Polynom);
  InitVardokClass<TVClass_TimeLineSourceLinks>(2, 2);
  // NaN marks a constant not yet set; AssignFromRegression replaces it with the regression's own.
  if (InitProperty<TV_PropertyReal>(3)) SetConstCoefficient(NaN);
  InitVardokClass<TVClass_TimeLineSourceLink>(5, 5);
  InitVardokClass<TVClass_CurveVisualResults>(6, 6);
}

QString TVClass_VDTimeLineGenerator::GetUserClassName() const { return GetMsgText(1545); }

TVClass_TimeLineSourceLinks* TVClass_VDTimeLineGenerator::GeneratorSources() const {
  return GetObjectAs<TVClass_TimeLineSourceLinks>(2);
}
TVClass_TimeLineSourceLink* TVClass_VDTimeLineGenerator::GeneratorMasterSource() const {
  return GetObjectAs<TVClass_TimeLineSourceLink>(5);
}
TVClass_CurveVisualResults* TVClass_VDTimeLineGenerator::CurveVisualResults() const {
  return GetObjectAs<TVClass_CurveVisualResults>(6);
}
TVClass_VDTimeLineSerie* TVClass_VDTimeLineGenerator::ParentSerie() const { return SerieAbove(*this); }
void* TVClass_VDTimeLineGenerator::GetFrameInfoHandler() { return GraphicElementAbove(*this); }

// Runs in a fixed order: collect the master's points, merge the sources, turn dates into offsets,
// prepare the inputs, then evaluate each row. Without a master series it returns at once, and the
// points and bands of the last run stay as they are.
void TVClass_VDTimeLineGenerator::CalcGeneratorLines() {
  TVClass_TimeLineSourceLink* masterLink = GeneratorMasterSource();
  const TVClass_VDTimeLineSerie* master = MasterSerieOf(*this, masterLink);
  if (!master) return;
  TVClass_VDTimeLineSerie* own = ParentSerie();
  TVClass_TimeLineSourceLinks* sources = GeneratorSources();

  // The work table is rebuilt: date, master value, sample id, then one column per source.
  FWorkTable = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* fields = FWorkTable->FieldDefs();
  for (const QString& name : {DatumField, masterLink->GetUserClassName(), SampleField})
    fields->AddField(name, QStringLiteral("N"), 20, 0);
  FFieldIndex_Date = FWorkTable->FindFieldIndex(DatumField);
  // These indexes rest on the order in which the three fields were added to the new table: date 0,
  // master value 1, sample id 2. The source columns are attached afterwards, so they cannot shift
  // them.
  const qint32 masterField = 1, sampleField = 2;
  sources->AttachSourceStructuresToTable(FWorkTable.get());

  const TVClass_Table* points = master->Pictures.get();
  for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
    const TVClass_Record* p = points->GetRecord(i);
    const double time = p->GetValueReal(tlp_Time);
    if (PointSkipped(own, masterLink, time)) continue;
    TVClass_Record* row = FWorkTable->AppendRecord();
    row->SetValueReal(FFieldIndex_Date, time, tlp_Decimals);
    row->SetValue(masterField, p->GetValue(tlp_Value));
    row->SetValueInt(sampleField, p->GetValueInt(tlp_SampleID));
  }

  // Merging comes before the dates become offsets, so the sources are matched against absolute
  // times.
  for (qint32 i = 0; i < sources->Count(); ++i)
    if (TVClass_TimeLineSourceLink* link = sources->Link(i)) link->Merge2Series(FWorkTable.get());

  // Counted only after the merge, so that the loops below cover the table as the merge leaves it.
  const qint32 rows = FWorkTable->GetRecordCount();
  if (rows > 1) {
    // Taken before the loop, because its first pass overwrites this very cell. Dates 45000.25 and
    // 45001.75 give a start of 45000.25 and offsets 0 and 1.5; the evaluation loop adds the start
    // back to get the absolute time of the point.
    FStartDateTime = FWorkTable->GetRecord(0)->GetValueReal(FFieldIndex_Date);
    for (qint32 i = 0; i < rows; ++i) {
      TVClass_Record* row = FWorkTable->GetRecord(i);
      row->SetValueReal(FFieldIndex_Date, row->GetValueReal(FFieldIndex_Date) - FStartDateTime, tlp_Decimals);
    }
  } else if (rows == 1) {
    // A single row keeps its absolute date, so no offset belongs to it.
    FStartDateTime = 0;
  }

  // The sources prepare their inputs from the offsets, the same date column that GetGeneratorValue
  // reads later.
  sources->DoPrepareInputValues(FWorkTable.get());

  // Without an owning series the work table is still built, but there is nowhere to put points.
  if (FFieldIndex_Date < 0 || !own) return;
  own->Pictures->ClearRecords();
  TVClass_CurveVisualResults* visuals = CurveVisualResults();
  // The loop below appends to the band tables, so the displays are cleared together with the
  // points and both describe the same run.
  visuals->ClearDisplays();
  const double constant = ConstCoefficient();
  for (qint32 i = 0; i < rows; ++i) {
    const TVClass_Record* row = FWorkTable->GetRecord(i);
    const double x = row->GetValueReal(FFieldIndex_Date) + FStartDateTime;
    const double y = sources->GetGeneratorValue(row, FFieldIndex_Date, constant);
    TVClass_Record* point = own->Pictures->AppendRecord();
    point->SetValueReal(tlp_Time, x, tlp_Decimals);
    // A row whose result is NaN still gets a point with its time, but the value is left unset.
    if (!std::isnan(y)) point->SetValueReal(tlp_Value, y, tlp_Decimals);
    for (qint32 v = 0; v < visuals->Count(); ++v) {
      TVClass_CurveVisualResult* visual = visuals->CurveVisualResult(v);
      // Only visible visuals in tolerance-band mode are handled here; the others get no band rows
      // and fire no events.
      if (!visual || !visual->ShowLine() || visual->CalculationMode() != clm_ToleranceBand) continue;
      double high = NaN, low = NaN;
      if (visual->ShowHighBand()) {
        // The band runs at a fixed distance from the calculated value: with y = 10 and a level of
        // 0.5, the high side is 10.5 and the low side 9.5.
        high = y + visual->LevelValue();
        TVClass_Record* r = visual->TABLE_HighBand()->AppendRecord();
        r->SetValueReal(0, x);
        r->SetValueReal(1, high);
      }
      if (visual->ShowLowBand()) {
        low = y - visual->LevelValue();
        TVClass_Record* r = visual->TABLE_LowBand()->AppendRecord();
        r->SetValueReal(0, x);
        r->SetValueReal(1, low);
      }
      // What is checked is the master's measured value, not the calculated y. A side that is not
      // shown still has NaN as its limit, and the two show flags passed along tell the check which
      // sides count.
      const TVClass_RegressionMesValueEvents* events = visual->MesValueEvents();
      if (events && events->Count() > 0)
        events->CheckAndFireEvents(row->GetValueReal(masterField), high, low, row->GetValueInt(sampleField),
                                   visual->ShowHighBand(), visual->ShowLowBand(), FToleranceCheckEvent);
    }
  }
}

// Takes over the sources, constant and master source of the named regression, plus its calculation
// settings if there is an owning series. The generator type is left alone, and the lines are not
// recalculated here.
void TVClass_VDTimeLineGenerator::AssignFromRegression(const QString& ARegressionName) {
  IVardokVDTimeLineSeries* series = SeriesOf(*this);
  if (!series) return;
  const TVClass_VDTimeLineSerie* regressionSerie = series->SERIES_GetSerieByTypeAndCaption(gdtlsRegression, ARegressionName);
  const TVClass_VDTimeLineRegression* regression = regressionSerie ? regressionSerie->Regression() : nullptr;
  // An unknown regression changes nothing, so the generator keeps a model that works.
  if (!regression) return;
  GeneratorSources()->AssignClass(regression->RegressionSources());
  SetConstCoefficient(regression->KonstCoeff());
  GeneratorMasterSource()->AssignClass(regression->RegressionMasterSource());
  if (TVClass_VDTimeLineSerie* own = ParentSerie()) own->Calculation()->AssignClass(regressionSerie->Calculation());
}

QString TVClass_VDTimeLineGenerator::GeneratorFormula() const {
  return GeneratorSources()->GetRegressionFormula(ConstCoefficient());
}

void TVClass_VDTimeLineGenerator::GetAllRegressionSeriesNames(QStringList& AList) const {
  // Cleared first, so without a surrounding series collection the caller gets an empty list and
  // not its old entries.
  AList.clear();
  if (IVardokVDTimeLineSeries* series = SeriesOf(*this)) series->SERIES_GetNamesByType(gdtlsRegression, AList);
}

void TVClass_VDTimeLineGenerator::GetAllDataSeriesNames(QStringList& AList) const {
  AList.clear();
  if (IVardokVDTimeLineSeries* series = SeriesOf(*this)) series->SERIES_GetNamesByType(gdtlsData, AList);
}

qint32 TVClass_VDTimeLineGenerator::DestDataSourceType() const {
  return DataSourceTypeOf(*this, GeneratorMasterSource());
}

// ---- Checked fixed line -------------------------------------------------------------

void TVClass_VDTimeLineCheckedFixedLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TimeLineSourceLink>(1, 1);
  InitVardokClass<TVClass_RegressionMesValueEvents>(2, 2);
}

QString TVClass_VDTimeLineCheckedFixedLine::GetUserClassName() const { return GetMsgText(1545); }

TVClass_TimeLineSourceLink* TVClass_VDTimeLineCheckedFixedLine::TimeLineSourceLink() const {
  return GetObjectAs<TVClass_TimeLineSourceLink>(1);
}
TVClass_RegressionMesValueEvents* TVClass_VDTimeLineCheckedFixedLine::MesValueEvents() const {
  return GetObjectAs<TVClass_RegressionMesValueEvents>(2);
}
TVClass_VDTimeLineSerie* TVClass_VDTimeLineCheckedFixedLine::ParentSerie() const { return SerieAbove(*this); }
void* TVClass_VDTimeLineCheckedFixedLine::GetFrameInfoHandler() { return GraphicElementAbove(*this); }

// Tests the master's points against the owning series' fixed value and reports through events. The
// owning series' stored points are cleared and none are added.
void TVClass_VDTimeLineCheckedFixedLine::CalcCheckedFixedLine() {
  TVClass_TimeLineSourceLink* link = TimeLineSourceLink();
  const TVClass_VDTimeLineSerie* master = MasterSerieOf(*this, link);
  if (!master) return;
  TVClass_VDTimeLineSerie* own = ParentSerie();
  if (!own) return;
  const double limit = own->FixedLine()->FixedValue();
  own->Pictures->ClearRecords();
  const TVClass_Table* points = master->Pictures.get();
  for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
    const TVClass_Record* p = points->GetRecord(i);
    if (PointSkipped(own, link, p->GetValueReal(tlp_Time))) continue;
    // An empty sample id is treated as 0, and points with 0 are passed over: of three points with
    // an empty id, 0 and 17, only the last is checked.
    const qint32 sample = p->GetValueEmpty(tlp_SampleID) ? 0 : p->GetValueInt(tlp_SampleID);
    if (sample == 0) continue;
    MesValueEvents()->CheckAndFireEvents(p->GetValueReal(tlp_Value), limit, sample, FOnValueCheckEvent);
  }
}

qint32 TVClass_VDTimeLineCheckedFixedLine::DestDataSourceType() const {
  return DataSourceTypeOf(*this, TimeLineSourceLink());
}
