/*
 * Holds a soil sample's grain-size measurements and turns sieve weights and hydrometer readings
 * into diameters with percentages passing. TVClass_GrainMain owns the sieve, pre-sieve, Koehn and
 * hydrometer analyses, and the analysis type decides which of them contribute. Each derives
 * percentages from its stored weights or readings, and GetMessVals then collects the points from
 * fine to coarse into the shared TVClass_GrainCalcs and, if given, a table. Calling it with
 * Summarisch false recalculates first, while true reads the percentages as they stand. The key
 * figures, legend texts and reports build on those points, so they refill them or rely on values
 * stored earlier.
 */
#include "graphics/timelines/grainsize/grain_analysis.h"

#include <QDateTime>
#include <QtGlobal>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "graphics/timelines/grainsize/grain_calcs.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "graphics/reports/legend_macros.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/valid_info.h"
#include "drawing/poly_points.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/database/table_interfaces.h"

// The number opening an entry is the slot that InitProperties, the Set methods and calls such as
// GetPVString(2) address. Renumbering an entry means changing those places too.
VARDOK_IMPLEMENT_CLASS(TVClass_GrainFilter, TV_Vardok, 699,
                       {1, "Remainder", "TV_PropertyReal"},
                       {2, "RemainderPercent", "TV_PropertyReal"},
                       {3, "Pass", "TV_PropertyReal"},
                       {4, "PassPercent", "TV_PropertyReal"},
                       {5, "Diameter", "TV_PropertyReal"},
                       {6, "RemainderSum", "TV_PropertyReal"},
                       {7, "SingleRemainderPercent", "TV_PropertyReal"},
                       {8, "PassPercentAll", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainFilters, TV_Vardok, 700,
                       {0, "GrainFilter", "TVClass_GrainFilter"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainFilterSet, TV_Vardok, 705,
                       {1, "FilterSetName", "TV_PropertyString"},
                       {2, "Filters", "TVClass_GrainFilters"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainFilterAnalysis, TV_Vardok, 704,
                       {1, "NetWeight", "TV_PropertyReal"},
                       {2, "PortionWeight", "TV_PropertyReal"},
                       {3, "FilterSet", "TVClass_GrainFilterSet"},
                       {4, "WetWeight", "TV_PropertyReal"},
                       {5, "WetPercent", "TV_PropertyReal"},
                       {6, "ProbeWeight", "TV_PropertyReal"},
                       {7, "Remainder", "TV_PropertyReal"},
                       {8, "Loss", "TV_PropertyReal"},
                       {9, "LargestGrain", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainKoehnAnalysis, TV_Vardok, 721,
                       {1, "NetWeight", "TV_PropertyReal"},
                       {2, "DispWeight", "TV_PropertyReal"},
                       {3, "FilterSet", "TVClass_GrainFilterSet"},
                       {4, "KoehnPercent", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAreometer, TV_Vardok, 701,
                       {1, "R", "TV_PropertyReal"},
                       {2, "Diameter", "TV_PropertyReal"},
                       {3, "Time", "TV_PropertyDateTime"},
                       {4, "T", "TV_PropertyReal"},
                       {5, "PassPercent", "TV_PropertyReal"},
                       {6, "TimeD", "TV_PropertyDateTime"},
                       {7, "PassPercentAll", "TV_PropertyReal"},
                       {8, "SingleRemainderPercent", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAreometers, TV_Vardok, 702,
                       {0, "GrainAreometer", "TVClass_GrainAreometer"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAreometerSet, TV_Vardok, 706,
                       {1, "AreometerName", "TV_PropertyString"},
                       {2, "TimeStart", "TV_PropertyTime"},
                       {3, "GrainAreometers", "TVClass_GrainAreometers"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAlluviumConf, TV_Vardok, 710,
                       {1, "GrainConfAreometer", "TVClass_GrainConfAreometer"},
                       {2, "GrainConfDispersion", "TVClass_GrainConfDispersion"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAlluviumAnalysis, TV_Vardok, 707,
                       {1, "AreometerSet", "TVClass_GrainAreometerSet"},
                       {2, "AlluviumConf", "TVClass_GrainAlluviumConf"},
                       {3, "MassType", "TV_PropertyByte"},
                       {4, "SingleProbe", "TV_PropertyByte"},
                       {5, "WetMassCompl1", "TV_PropertyReal"},
                       {6, "Flask1", "TV_PropertyReal"},
                       {7, "DryMass1", "TV_PropertyReal"},
                       {8, "WetMass1", "TV_PropertyReal"},
                       {9, "Water1", "TV_PropertyReal"},
                       {10, "DryMassCompl2", "TV_PropertyReal"},
                       {11, "Flask2", "TV_PropertyReal"},
                       {12, "WetMassCompl3", "TV_PropertyReal"},
                       {13, "Flask3", "TV_PropertyReal"},
                       {14, "Mu", "TV_PropertyReal"},
                       {15, "Md", "TV_PropertyReal"},
                       {16, "GrainDensity", "TV_PropertyReal"},
                       {17, "StartTime", "TV_PropertyDateTime"},
                       {18, "Cm", "TV_PropertyReal"},
                       {19, "EqualDin", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainMain, TV_Vardok, 698,
                       {1, "AnalysisType", "TV_PropertyByte"},
                       {2, "Number", "TV_PropertyString"},
                       {3, "Person", "TV_PropertyString"},
                       {4, "Completed", "TV_PropertyDateTime"},
                       {5, "ExtractionType", "TV_PropertyString"},
                       {6, "ExtractionDate", "TV_PropertyDateTime"},
                       {7, "Rates", "TV_PropertyString"},
                       {8, "Comment", "TV_PropertyString"},
                       {9, "FilterAnalysis", "TVClass_GrainFilterAnalysis"},
                       {10, "AlluviumAnalysis", "TVClass_GrainAlluviumAnalysis"},
                       {11, "Portion", "TVClass_GrainPortion"},
                       {12, "PortionByte", "TV_PropertyByte"},
                       {13, "KeyNumber", "TV_PropertyString"},
                       {14, "KeyName", "TV_PropertyString"},
                       {15, "KoehnAnalysis", "TVClass_GrainKoehnAnalysis"},
                       {16, "Koehn", "TV_PropertyByte"},
                       {17, "ChartSetup", "TVClass_GrainChartSetup"},
                       {18, "GrainCalcs", "TVClass_GrainCalcs"},
                       {19, "SoilType", "TV_PropertyString"},
                       {20, "GrainAddon", "TVClass_GrainAddon"},
                       {21, "PreFilterAnalysis", "TVClass_GrainFilterAnalysis"},
                       {22, "PreSieve", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainPortion, TV_Vardok, 703,
                       {1, "ProbeCase", "TV_PropertyReal"},
                       {2, "Case_", "TV_PropertyReal"},
                       {3, "Probe", "TV_PropertyReal"},
                       {4, "ProbeCase2", "TV_PropertyReal"},
                       {5, "Probe2", "TV_PropertyReal"},
                       {6, "Part", "TV_PropertyReal"},
                       {7, "ProbeCase_2", "TV_PropertyReal"},
                       {8, "Case_2", "TV_PropertyReal"},
                       {9, "Probe_2", "TV_PropertyReal"},
                       {10, "ProbeCase2_2", "TV_PropertyReal"},
                       {11, "Probe2_2", "TV_PropertyReal"},
                       {12, "Part_2", "TV_PropertyReal"},
                       {13, "PartAverage", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainChartSetup, TV_Vardok, 724,
                       {1, "Ident", "TVClass_GrainConfIdent"},
                       {2, "ShowCurveAreas", "TV_PropertyByte"},
                       {3, "CurveAreas", "TVClass_GrainConfCurveAreas"},
                       {5, "Quality", "TV_PropertyByte"},
                       {6, "PolyCurve", "TVClass_PolyCurve"},
                       {7, "StorageTypeBeyer", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_GrainAddon, TV_Vardok, 909,
                       {1, "Bohrverfahren", "TV_PropertyString"},
                       {2, "Entnahmewerkzeug", "TV_PropertyString"},
                       {3, "Dg", "TV_PropertyReal"},
                       {4, "Fg", "TV_PropertyReal"},
                       {5, "Ds", "TV_PropertyReal"},
                       {6, "Korngrp", "TV_PropertyString"},
                       {7, "Flow", "TV_PropertyReal"},
                       {8, "Roll", "TV_PropertyReal"},
                       {9, "DIN18196", "TV_PropertyString"})

namespace {

// Local time as a day count with the time of day in the fraction, hence the factors 1440 for
// minutes and 86400 for seconds further down.
double Now() { return DateTimeValueFromQt(QDateTime::currentDateTime()); }

// NaN marks a percentage that can't be determined. It carries through later arithmetic and
// compares unequal to 0, so a test for 0 does not catch it.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Halves to the even neighbour.
double RoundEvenToDecimals(double V, qint32 ADecimals) {
  // A reading of 12.3 has the density 1.0123; times 1000 that is 1012.3, rounded 1012, and divided
  // again 1.012.
  const double f = std::pow(10.0, ADecimals);
  return double(Round(V * f)) / f;
}

// The pre-sieve's share of the whole sample; 1 without a pre-sieve weight.
double PreSieveFactor(const TVClass_GrainMain* AMain) {
  // With 400 taken on from a sample of 1000 the factor is 0.4, so 50 % passing a main sieve is 20
  // % of the whole sample. The early return also keeps the division away from a zero sample
  // weight.
  const TVClass_GrainFilterAnalysis* pre = AMain ? AMain->GetPreFilterAnalysis() : nullptr;
  if (!pre || !AMain->PreSieve() || pre->ProbeWeight() == 0) return 1;
  return pre->PortionWeight() / pre->ProbeWeight();
}

// An older stored range ("8.x") means the default reading range.
void ResetOlderRange(TVClass_GrainConfAreometer& H) {
  // Catches 8 up to just under 9. The hydrometer object itself is changed, so later readers of its
  // range see the new limits as well.
  if (std::trunc(H.Height8()) == 8) {
    H.SetHeight1(0.995);
    H.SetHeight8(1.03);
  }
}

// The temperature is put into the formula as text before evaluation. Callers have to look at AOk,
// since a returned number alone doesn't tell a failed formula from a valid result.
double EvaluateAt(const QString& AFormula, double T, bool& AOk) {
  double v = 0;
  AOk = CalcFormulaValue(StrReplaceAllText(AFormula, QStringLiteral("$T$"), StrFormatFloatShort(T)), v);
  return v;
}

// Running sums and percentages of a sieve set against the reference mass; without one the
// percentages are 0 and the whole-sample and single shares keep their values.
void DeriveEntries(TVClass_GrainFilters& AFilters, double AReference, double AFactor,
                   const std::function<void(const TVClass_GrainFilter&)>& AAfterEntry) {
  // Entries must run from coarse to fine with the pan last. Remainders 20, 60 and 120 against a
  // reference of 200 give sums 20, 80 and 200, passes 90, 60 and 0 %, and single shares 10, 30 and
  // 60 %. With a factor of 0.4 the whole-sample passes are 36, 24 and 0 %.
  double sum = 0;
  for (qint32 i = 0; i < AFilters.Count(); ++i) {
    TVClass_GrainFilter* f = AFilters.Filter(i);
    sum += f->Remainder();
    f->SetRemainderSum(sum);
    if (AReference > 0) {
      f->SetRemainderPercent(sum / AReference * 100);
      f->SetPassPercent(100 - f->RemainderPercent());
      f->SetPassPercentAll(f->PassPercent() * AFactor);
      // The first entry has nothing coarser above it, so its share is whatever did not pass. Later
      // ones subtract from their predecessor's pass, which this same loop has already renewed;
      // going through the list backwards would mix old and new values.
      f->SetSingleRemainderPercent(i == 0 ? 100 - f->PassPercent()
                                          : AFilters.Filter(i - 1)->PassPercent() - f->PassPercent());
    } else {
      f->SetRemainderPercent(0);
      f->SetPassPercent(0);
    }
    // Called last, so that the callback sees the entry with its new sum and percentages.
    AAfterEntry(*f);
  }
}

}  // namespace

// ---- Sieves --------------------------------------------------------------------------------

void TVClass_GrainFilter::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 8; ++i) InitProperty<TV_PropertyReal>(i);
}

void TVClass_GrainFilters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainFilter::StaticClass());
}

void TVClass_GrainFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_GrainFilter::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 5778;
}

TVClass_GrainFilter* TVClass_GrainFilters::AddFilter(double ADiameter, double ARemainder) {
  auto* f = AddClassToCollection<TVClass_GrainFilter>();
  f->SetDiameter(ADiameter);
  f->SetRemainder(ARemainder);
  return f;
}

void TVClass_GrainFilterSet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_GrainFilters>(2, 1);
}

void TVClass_GrainFilterAnalysis::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitVardokClass<TVClass_GrainFilterSet>(3, 1);
  for (qint32 i : {4, 5, 6, 7, 8}) InitProperty<TV_PropertyReal>(i);
  // The high start value stands until RecalcFilterData meets a sieve on which nothing has been
  // retained so far.
  if (InitProperty<TV_PropertyReal>(9)) SetLargestGrain(10000);
}

QString TVClass_GrainFilterAnalysis::GetUserClassName() const {
  // The same class serves as main sieve and as pre-sieve; slot 9 of the parent is the main one and
  // gets its own title.
  return GetMsgText(ParentVardok && Ident() == 9 ? 5794 : 5695);
}

TVClass_GrainFilters* TVClass_GrainFilterAnalysis::Filters() const {
  return GetFilterSet() ? GetFilterSet()->GetFilters() : nullptr;
}

TVClass_GrainMain* TVClass_GrainFilterAnalysis::Owner() const {
  return dynamic_cast<TVClass_GrainMain*>(GetParentClass(TVClass_GrainMain::StaticClass()));
}

// Told by object identity, because both sieve analyses are of one class and carry no mark of their
// role.
bool TVClass_GrainFilterAnalysis::IsPreSieve() const {
  const TVClass_GrainMain* owner = Owner();
  return owner && owner->GetPreFilterAnalysis() == this;
}

// Applies to a pure sieve analysis with a pre-sieve; other cases pass unchecked. The first failed
// check decides the message. It reads the stored running sums, so RecalcFilterData has to run
// after a weight changes and before this check.
bool TVClass_GrainFilterAnalysis::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  const TVClass_GrainMain* owner = Owner();
  if (!owner || owner->GetAnalysisType() != an_Filter || !owner->PreSieve()) return true;
  quint16 msg = 0;
  const TVClass_GrainFilters* filters = Filters();
  if (!filters || filters->Count() == 0) msg = 5367;
  double previous = 0;
  for (qint32 i = 0; !msg && i < filters->Count(); ++i) {
    // Running sums may stay level, as on a sieve that held nothing, but not fall: 20, 80, 80
    // passes and 20, 80, 75 gives 5354. Starting from 0 also rejects a negative first sum.
    if (filters->Filter(i)->RemainderSum() < previous) msg = 5354;
    previous = filters->Filter(i)->RemainderSum();
  }
  // An empty set has already set msg, so the index of the last entry is valid here. That entry's
  // sum is the total of the weighed remainders.
  if (!msg && filters->Filter(filters->Count() - 1)->RemainderSum() > NetWeight()) msg = 5353;
  return msg ? GrainCheckFailed(ValidInfo, msg) : true;
}

// Does nothing with fewer than two entries, because the last one is the pan and at least one real
// sieve is needed beside it. Without an owner or a main sieve analysis the stored values also stay
// as they are.
void TVClass_GrainFilterAnalysis::RecalcFilterData() {
  TVClass_GrainFilters* filters = Filters();
  TVClass_GrainMain* owner = Owner();
  if (!filters || filters->Count() < 2 || !owner || !owner->GetFilterAnalysis()) return;
  const bool pre = IsPreSieve();
  // Main sieve results are scaled down to the whole sample. The pre-sieve works on the whole
  // sample itself and so gets 1.
  const double factor = owner->PreSieve() && !pre ? PreSieveFactor(owner) : 1;
  SetRemainder(0);
  DeriveEntries(*filters, ProbeWeight(), factor, [&](const TVClass_GrainFilter& F) {
    // Ends on the finest sieve whose running sum is still 0: for diameters 63, 31.5 and 16 with
    // remainders 0, 0 and 12 it is 31.5. If the first sieve already held something, the previous
    // value stays.
    if (F.RemainderSum() == 0) SetLargestGrain(F.Diameter());
    // Overwritten at each entry, so the total over the whole set is left after the loop.
    SetRemainder(F.RemainderSum());
  });
  // When both weights are exactly equal, the amount in the pan becomes the portion, replacing a
  // portion entered before. It must be set before the next step, as PreSieveFactor reads it.
  if (NetWeight() == ProbeWeight()) SetPortionWeight(filters->Filter(filters->Count() - 1)->Remainder());
  // A changed pre-sieve changes the factor of the main sieves, so they are derived anew. The
  // recursion ends there, since the main analysis is not the pre-sieve.
  if (pre && owner->GetFilterAnalysis() != this) owner->GetFilterAnalysis()->RecalcFilterData();
}

// Takes the middle of the two neighbouring sieves that enclose the largest single fraction. The
// percentages are refreshed first because the search depends on them. A result of 0 means that no
// value was found.
double TVClass_GrainFilterAnalysis::CalcDg() {
  RecalcFilterData();
  const TVClass_GrainFilters* filters = Filters();
  if (!filters || filters->Count() < 2) return 0;
  for (qint32 i = 1; i < filters->Count(); ++i) {
    const double c = filters->Filter(i - 1)->Diameter(), f = filters->Filter(i)->Diameter();
    // Neighbours should differ by a factor of two, as 8 and 4 do. The listed sizes let through
    // steps of the usual series that don't halve exactly, such as 31.5 to 16 and 0.125 to 0.063. A
    // step from 4 to 1 ends the calculation.
    if (c == 2 * f || f == 16 || c == 31.5 || f == 0.063 || c == 0.125) continue;
    // The question whether Dg should still be calculated has nobody to answer it here:
    // the answer is No, and the question goes to the log.
    qWarning("%s", qPrintable(GetMsgText(5682)));
    return 0;
  }
  double m = 0, dg = 0;
  // Starts at the second entry, because the material on the first sieve has no upper diameter to
  // average with.
  for (qint32 i = 1; i < filters->Count(); ++i) {
    const TVClass_GrainFilter* f = filters->Filter(i);
    // Equal shares go to the finer pair. With 30 % between 8 and 4 and 30 % between 4 and 2, dg is
    // first 6 and then 3.
    if (f->SingleRemainderPercent() >= m) {
      m = f->SingleRemainderPercent();
      dg = (f->Diameter() + filters->Filter(i - 1)->Diameter()) / 2;
    }
  }
  return dg;
}

void TVClass_GrainKoehnAnalysis::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitVardokClass<TVClass_GrainFilterSet>(3, 1);
  if (InitProperty<TV_PropertyReal>(4)) SetKoehnPercent(1);
}

void TVClass_GrainKoehnAnalysis::AfterInitProperties() {
  inherited::AfterInitProperties();
  // A stored 0 is replaced too, so the default of 1 holds for properties that InitProperty did not
  // report as new.
  if (KoehnPercent() == 0) SetKoehnPercent(1);
}

// Refers the remainders to NetWeight. The factor 1 makes the whole-sample pass equal to the pass
// within the set.
void TVClass_GrainKoehnAnalysis::Recalc() {
  TVClass_GrainFilters* filters = GetFilterSet() ? GetFilterSet()->GetFilters() : nullptr;
  if (!filters || filters->Count() < 2) return;
  DeriveEntries(*filters, NetWeight(), 1, [](const TVClass_GrainFilter&) {});
}

// ---- Hydrometer ----------------------------------------------------------------------------

void TVClass_GrainAreometer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyDateTime>(3);
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyReal>(5);
  InitProperty<TV_PropertyDateTime>(6);
  InitProperty<TV_PropertyReal>(7);
  InitProperty<TV_PropertyReal>(8);
}

void TVClass_GrainAreometer::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The density has no slot of its own in the class table, so it is derived from the reading once
  // the properties are in place.
  FRho = RoundEvenToDecimals((R() + 1000) / 1000, 3);
}

// Keeps reading and density in step. Writing slot 1 directly would leave FRho on the old value,
// which CheckinputAreometerReading compares with the limits.
void TVClass_GrainAreometer::SetR(double V) {
  SetPVReal(1, V);
  FRho = RoundEvenToDecimals((V + 1000) / 1000, 3);
}

// The field numbers 0 to 10 form the record's column order. Start time and hydrometer corrections
// belong to the enclosing analysis, so a reading outside one writes nothing.
void TVClass_GrainAreometer::CollectionItemToRecord(IVardokRecord* ARecord) {
  const auto* analysis =
      dynamic_cast<const TVClass_GrainAlluviumAnalysis*>(GetParentClass(TVClass_GrainAlluviumAnalysis::StaticClass()));
  if (!ARecord || !analysis) return;
  const TVClass_GrainConfAreometer* h = analysis->GetAlluviumConf()->GetGrainConfAreometer();
  const double full = h ? h->FullKorr() : 0, ct = TVClass_GrainAlluviumAnalysis::Ct(T());
  ARecord->SetValueTimeStamp(0, Time());
  // Whole seconds since the start. A difference of two day counts can land just below the true
  // value, say 119.9999999 for two minutes; the small addition keeps truncation from turning that
  // into 119.
  ARecord->SetValue(1, QString::number(qint64(std::trunc((Time() - analysis->StartTime()) * 86400 + 1e-6))));
  ARecord->SetValueReal(2, FRho);
  ARecord->SetValueReal(3, R());
  ARecord->SetValueReal(4, R() + full);
  ARecord->SetValueReal(5, Diameter());
  ARecord->SetValueReal(6, T());
  ARecord->SetValueReal(7, ct);
  // The fully corrected reading, the same sum from which ReCalc derives the percentage.
  ARecord->SetValueReal(8, R() + full + ct);
  ARecord->SetValueReal(9, PassPercent());
  ARecord->SetValueReal(10, PassPercentAll());
}

void TVClass_GrainAreometers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_GrainAreometer::StaticClass());
}

void TVClass_GrainAreometers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_GrainAreometer::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 5778;
  // At least one reading stays in the list; the analysis likewise adds an empty one when it finds
  // none.
  CollectionOptions.MinItemCount = 1;
}

// Stores the offset from the start in days and leaves Time to the caller. Going through SetR also
// sets the density.
TVClass_GrainAreometer* TVClass_GrainAreometers::AddReading(double ATimeD, double AR, double AT) {
  auto* r = AddClassToCollection<TVClass_GrainAreometer>();
  r->SetTimeD(ATimeD);
  r->SetR(AR);
  r->SetT(AT);
  return r;
}

void TVClass_GrainAreometers::RemoveNullAremoeters() {
  // Runs from the end so that freeing an item does not shift those still to be visited. The test
  // is on the absolute Time, not on the offset TimeD.
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (TVClass_GrainAreometer* r = Reading(i); r && CompareReals(r->Time(), 0) == 0) FreeI(r);
}

void TVClass_GrainAreometerSet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyTime>(2);
  InitVardokClass<TVClass_GrainAreometers>(3, 1);
}

void TVClass_GrainAlluviumConf::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrainConfAreometer>(1, 1);
  InitVardokClass<TVClass_GrainConfDispersion>(2, 2);
}

TVClass_GrainConfAreometer* TVClass_GrainAlluviumConf::GetGrainConfAreometer() const {
  return GetObjectAs<TVClass_GrainConfAreometer>(1);
}

TVClass_GrainConfDispersion* TVClass_GrainAlluviumConf::GetGrainConfDispersion() const {
  return GetObjectAs<TVClass_GrainConfDispersion>(2);
}

void TVClass_GrainAlluviumAnalysis::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrainAreometerSet>(1, 1);
  InitVardokClass<TVClass_GrainAlluviumConf>(2, 2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  for (qint32 i = 5; i <= 16; ++i) InitProperty<TV_PropertyReal>(i);
  // Cut down to the full minute, so 10:15:42 starts as 10:15:00.
  if (InitProperty<TV_PropertyDateTime>(17)) SetStartTime(std::floor(Now() * 1440) / 1440);
  InitProperty<TV_PropertyReal>(18);
  if (InitProperty<TV_PropertyByte>(19)) SetEqualDin(true);
}

// Gives an analysis without readings its first rows, at the configured default times if the
// configuration came from a file. Existing readings are left alone.
void TVClass_GrainAlluviumAnalysis::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_GrainAreometers* readings = Readings();
  if (readings && readings->Count() == 0) {
    const TVClass_GrainConfiguration* conf = VardokGrainConfiguration();
    const TVClass_GrainConfAreometerDefaultTimesSet* set =
        conf && conf->LoadedFromFile ? conf->GetAreometerDefaultTimesSets()->GetDefaultSet() : nullptr;
    const TVClass_GrainConfAreometerDefaultTimes* times = set ? set->GetGrainConfAreometerDefaultTimes() : nullptr;
    if (times && times->Count() > 0) {
      for (qint32 i = 0; i < times->Count(); ++i) {
        const TVClass_GrainConfAreometerDefaultTime* t = times->Time(i);
        TVClass_GrainAreometer* r = readings->AddReading(t->ToDateTime(), 0, 0);
        // MakeSeconds becomes a fraction of a day: 120 seconds are 120000 / 86400000, about
        // 0.00139 days after the start.
        r->SetTime(StartTime() + double(t->MakeSeconds()) * 1000 / 86400000.0);
      }
    } else {
      // A placeholder row. ReCalc passes over it, since offset, reading and temperature are 0.
      readings->AddReading(0, 0, 0);
    }
  }
  // Equal limits leave no scale to divide by, and CalcDiameter throws on such a span when the
  // hydrometer has a volume. The default density range takes their place.
  if (TVClass_GrainConfAreometer* h = GetAlluviumConf()->GetGrainConfAreometer(); h && h->Height8() - h->Height1() == 0) {
    h->SetHeight1(0.995);
    h->SetHeight8(1.03);
  }
}

TVClass_GrainAreometers* TVClass_GrainAlluviumAnalysis::Readings() const {
  return GetAreometerSet() ? GetAreometerSet()->GetAreometers() : nullptr;
}

TVClass_GrainMain* TVClass_GrainAlluviumAnalysis::Owner() const {
  return dynamic_cast<TVClass_GrainMain*>(GetParentClass(TVClass_GrainMain::StaticClass()));
}

bool TVClass_GrainAlluviumAnalysis::IsCombined() const {
  const TVClass_GrainMain* owner = Owner();
  return owner && owner->GetAnalysisType() == an_Combined;
}

// Temperature correction of a reading. At 25 degrees the terms are 3.3 - 0.78325 - 1.48845 =
// 1.0283, so 1.03; near 20 degrees it is about 0.
double TVClass_GrainAlluviumAnalysis::Ct(double T) {
  // Read back from its two-decimal text, as the laboratory sheet writes it.
  return RoundToDecimals(0.00528 * T * T - 0.03133 * T - 1.48845, 2);
}

// Percentage still in suspension. R must already contain the hydrometer's own correction. With Mu
// 25, R 18 and ACt 1 it is 4 * 19 = 76 %. The zero test avoids dividing by an unset Mu.
double TVClass_GrainAlluviumAnalysis::CalcSquare(double R, double ACt) const {
  return Mu() == 0 ? 0 : 100 / Mu() * (R + ACt);
}

// Grain diameter in the form of Stokes' law: the root of viscosity over density difference, times
// sinking depth over time. Missing parts, a failed formula or unusable values give 0; a hydrometer
// range without extent throws instead. It may also replace the range of the hydrometer it reads.
double TVClass_GrainAlluviumAnalysis::CalcDiameter(const TVClass_GrainAreometer* Areometer) const {
  TVClass_GrainConfAreometer* h = GetAlluviumConf()->GetGrainConfAreometer();
  const TVClass_GrainConfDispersion* f = GetAlluviumConf()->GetGrainConfDispersion();
  if (!Areometer || !h || !f) return 0;
  const double r = Areometer->R() + h->FullKorr();
  bool okEta = false, okRho = false;
  const double eta = EvaluateAt(f->Toughness(), Areometer->T(), okEta);
  const double rhoW = EvaluateAt(f->Density(), Areometer->T(), okRho);
  if (!okEta || !okRho) return 0;
  double hR = 0;
  // With no volume the depth stays 0, which the check before the final formula turns into the
  // result 0.
  if (h->Volume() > 0) {
    ResetOlderRange(*h);
    double u = h->Height8() - h->Height1();
    if (u <= 0) throw EVardokError::CreateRes(5692);
    double v = 0;
    // A span below 1 means limits given as densities, while r is in reading units. The range 0.995
    // to 1.03 becomes u = 35 and v = -5.
    if (u < 1) {
      u *= 1000;
      v = (h->Height1() - 1) * 1000;
    }
    // Without a cylinder cross-section the bulb's share of the depth is unknown: no value.
    if (h->CrossSectionSurface() == 0) return 0;
    // The reading's place on the scale gives the first part: r = 9 in that range is (9 + 5) / 35 =
    // 0.4, leaving 0.6 of HeightScale. Then comes the distance below the scale and half the body's
    // length, less half the level rise that the immersed volume causes in the cylinder.
    hR = (1 - (r - v) / u) * h->HeightScale() + h->Scale() + (h->HeightBody() - h->Volume() / h->CrossSectionSurface()) * 0.5;
  }
  const double t = Areometer->TimeD() * 86400;
  // Keeps the divisors positive: water must be lighter than the grains, and time must have passed
  // since the start.
  if (GrainDensity() - rhoW <= 0 || hR == 0 || t <= 0) return 0;
  const double radicand = eta * 18.35 / (GrainDensity() - rhoW) * hR / t;
  // A negative depth makes the radicand negative; it yields 0 here instead of the NaN a root would
  // return.
  return radicand > 0 ? std::sqrt(radicand) : 0;
}

// Needs positive masses and density plus a named hydrometer and dispersion. If one is missing, the
// stored results remain unchanged. The readings are taken in list order, because later ones refer
// to the first and to their predecessor.
void TVClass_GrainAlluviumAnalysis::ReCalc() {
  const TVClass_GrainConfAreometer* h = GetAlluviumConf()->GetGrainConfAreometer();
  const TVClass_GrainConfDispersion* f = GetAlluviumConf()->GetGrainConfDispersion();
  if (!(Mu() > 0 && Md() > 0 && GrainDensity() > 0) || !h || !f || f->Name().isEmpty() || h->Name().isEmpty()) return;
  TVClass_GrainAreometers* readings = Readings();
  const TVClass_GrainMain* owner = Owner();
  const TVClass_GrainFilterAnalysis* sieve = owner ? owner->GetFilterAnalysis() : nullptr;
  const TVClass_GrainFilters* sieves = sieve ? sieve->Filters() : nullptr;
  // The last entry is the pan, so the finest real sieve is the one before it.
  const TVClass_GrainFilter* finest = sieves && sieves->Count() >= 2 ? sieves->Filter(sieves->Count() - 2) : nullptr;
  TVClass_GrainAreometer* first = readings && readings->Count() > 0 ? readings->Reading(0) : nullptr;
  for (qint32 i = 0; readings && i < readings->Count(); ++i) {
    TVClass_GrainAreometer* a = readings->Reading(i);
    // Incomplete rows keep their stored results and do not stop the rows after them.
    if (!a || !(a->TimeD() > 0 && a->R() > 0 && a->T() > 0)) continue;
    a->SetDiameter(CalcDiameter(a));
    a->SetPassPercent(CalcSquare(a->R() + h->FullKorr(), Ct(a->T())));
    if (IsCombined()) {
      if (SingleProbe() == 1) {
        // Here the measured percentage already refers to the whole sample, and the share within
        // the fine fraction is worked back. With a portion of 50 out of 200, 20 % of the whole is
        // 20 / 0.25 = 80 % of the fines.
        a->SetPassPercentAll(a->PassPercent());
        // Without a portion weight the fine fraction's share is unknown: no percentage.
        if (sieve && sieve->ProbeWeight() != 0)
          a->SetPassPercent(sieve->PortionWeight() != 0
                                ? a->PassPercentAll() / (sieve->PortionWeight() / sieve->ProbeWeight())
                                : kNoValue);
      } else if (EqualDin()) {
        // The percentage refers to the fines and is scaled by what passed the finest sieve: 60 %
        // of the fines at 40 % passing is 24 %. Without sieves it is taken over unchanged.
        a->SetPassPercentAll(finest ? a->PassPercent() * finest->PassPercent() / 100 : a->PassPercent());
      } else {
        // The curve is tied to the finest sieve: the first reading takes over its pass and later
        // ones fall in proportion. With no pre-sieve, a sieve pass of 40 %, a first reading of 80
        // % and a later one of 60 % give 40 - 20 * 0.5 = 30 %. The anchor must be set before the
        // line below reads it.
        if (a == first) a->SetPassPercentAll(finest ? finest->PassPercent() : a->PassPercent());
        // A first reading of 0 % gives no ratio: the later readings get no value.
        if (first->PassPercent() != 0)
          a->SetPassPercentAll(first->PassPercentAll() -
                               (first->PassPercent() - a->PassPercent()) * (first->PassPercentAll() / first->PassPercent()));
        else if (a != first)
          a->SetPassPercentAll(kNoValue);
      }
      if (owner->PreSieve()) a->SetPassPercentAll(a->PassPercentAll() * PreSieveFactor(owner));
    } else {
      a->SetPassPercentAll(a->PassPercent());
    }
    // The drop since the preceding row: readings of 80 % and 60 % give 20 and 20. The predecessor
    // is the row before in the list, even if the loop skipped it and its pass is an older stored
    // one.
    a->SetSingleRemainderPercent(i == 0 ? 100 - a->PassPercent() : readings->Reading(i - 1)->PassPercent() - a->PassPercent());
  }
}

// Derives the absolute times from the start and the offsets. It has to follow a change to either;
// otherwise the elapsed seconds in the record differ from the offset that CalcDiameter uses.
void TVClass_GrainAlluviumAnalysis::ReCalcTime() {
  TVClass_GrainAreometers* readings = Readings();
  for (qint32 i = 0; readings && i < readings->Count(); ++i)
    if (TVClass_GrainAreometer* a = readings->Reading(i)) a->SetTime(StartTime() + a->TimeD());
}

// Forces the reading into the hydrometer's range and returns false if it had to be changed. With
// no hydrometer or no reading there is nothing to check and the answer is true.
bool TVClass_GrainAlluviumAnalysis::CheckinputAreometerReading(TVClass_GrainAreometer* Areometer) const {
  TVClass_GrainConfAreometer* h = GetAlluviumConf()->GetGrainConfAreometer();
  if (!h || !Areometer) return true;
  ResetOlderRange(*h);
  bool changed = false;
  if (h->Height8() < 2) {
    // The range is given as densities.
    if (Areometer->FRho > h->Height8()) {
      // The comparison uses the density of three decimals, so 30.4 still fits a limit of 1.03,
      // while 45 is set back to 30. SetR derives FRho itself, so the exact limit must be assigned
      // after it.
      Areometer->SetR((h->Height8() - 1) * 1000);
      Areometer->FRho = h->Height8();
      changed = true;
    }
    if (Areometer->FRho < h->Height1()) {
      Areometer->SetR((h->Height1() - 1) * 1000);
      Areometer->FRho = h->Height1();
      changed = true;
    }
    return !changed;
  }
  const double u = h->Height8() - h->Height1();
  if (u <= 0) throw EVardokError::CreateRes(5692);
  // The limits are brought to the unit of the reading: densities are converted, scale values are
  // used as they are.
  const double lower = u < 1 ? (h->Height1() - 1) * 1000 : h->Height1();
  const double upper = u < 1 ? (h->Height8() - 1) * 1000 : h->Height8();
  if (Areometer->R() > upper) {
    Areometer->SetR(upper);
    changed = true;
  }
  if (Areometer->R() < lower) {
    Areometer->SetR(lower);
    changed = true;
  }
  // SetR rounds the density to three decimals; after a correction it is replaced by the exact
  // density of the limit.
  if (changed) Areometer->FRho = (Areometer->R() + 1000) / 1000;
  return !changed;
}

// Concerns hydrometer and combined analyses that don't use the Koehn method. The first failed
// check decides the message, and the readings are looked at only if the general data passed.
bool TVClass_GrainAlluviumAnalysis::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  const TVClass_GrainMain* owner = Owner();
  if (!owner || !(owner->GetAnalysisType() == an_Areometer || owner->GetAnalysisType() == an_Combined) ||
      owner->Koehn() == 1)
    return true;
  const TVClass_GrainConfAreometer* h = GetAlluviumConf()->GetGrainConfAreometer();
  const TVClass_GrainConfDispersion* f = GetAlluviumConf()->GetGrainConfDispersion();
  quint16 msg = 0;
  if (!f || f->Name().isEmpty()) msg = 5465;
  else if (!h || h->Name().isEmpty()) msg = 5366;
  else if (GrainDensity() == 0) msg = 5333;
  else if (Md() < 0) msg = 5430;
  const TVClass_GrainAreometers* readings = Readings();
  double previousTime = 0;
  for (qint32 i = 0; !msg && readings && i < readings->Count(); ++i) {
    const TVClass_GrainAreometer* a = readings->Reading(i);
    // The first reading is compared with itself and so cannot fail the comparison of readings.
    const double previousR = i == 0 ? a->R() : readings->Reading(i - 1)->R();
    // Offsets must rise strictly from above 0, while readings may stay level but not rise, since
    // the suspension thins out. Readings 25, 20, 20 pass; 25, 20, 22 gives 5332.
    if (a->TimeD() <= previousTime) msg = 5331;
    else if (a->R() > previousR) msg = 5332;
    previousTime = a->TimeD();
  }
  return msg ? GrainCheckFailed(ValidInfo, msg) : true;
}

// ---- The analysis of a sample --------------------------------------------------------------

void TVClass_GrainMain::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetAnalysisType(an_None);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyDateTime>(4)) SetCompleted(Now());
  InitProperty<TV_PropertyString>(5);
  // Written straight to the slot and so keeps the seconds, whereas SetCompleted cuts its value to
  // the minute.
  if (InitProperty<TV_PropertyDateTime>(6)) SetPVTDateTime(6, Now());
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyString>(8);
  InitVardokClass<TVClass_GrainFilterAnalysis>(9, 2);
  InitVardokClass<TVClass_GrainAlluviumAnalysis>(10, 3);
  InitVardokClass<TVClass_GrainPortion>(11);
  InitProperty<TV_PropertyByte>(12);
  InitProperty<TV_PropertyString>(13);
  InitProperty<TV_PropertyString>(14);
  InitVardokClass<TVClass_GrainKoehnAnalysis>(15, 4);
  InitProperty<TV_PropertyByte>(16);
  InitVardokClass<TVClass_GrainChartSetup>(17, 5);
  InitVardokClass<TVClass_GrainCalcs>(18);
  InitProperty<TV_PropertyString>(19);
  InitVardokClass<TVClass_GrainAddon>(20, 6);
  InitVardokClass<TVClass_GrainFilterAnalysis>(21, 1);
  InitProperty<TV_PropertyByte>(22);
}

void TVClass_GrainMain::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Brings the percentages in line with the stored weights before they are first read. Types
  // without a main sieve have nothing to derive here.
  if (GetAnalysisType() == an_Filter || GetAnalysisType() == an_Combined) GetFilterAnalysis()->RecalcFilterData();
}

// Seconds are dropped, not rounded: 14:30:59 is stored as 14:30.
void TVClass_GrainMain::SetCompleted(double V) { SetPVTDateTime(4, std::trunc(V * 1440) / 1440); }

TVClass_GrainCalcs* TVClass_GrainMain::GetGrainCalcs() const { return GetObjectAs<TVClass_GrainCalcs>(18); }

namespace {

// One point goes to two places that may need different numbers: the table can show a single
// fraction while the curve takes the cumulative pass. A null table or AToTable false leaves just
// the curve point.
void AddPoint(TVClass_Table* ATable, TVClass_GrainCalcs* ACalcs, double ADiameter, double ATablePercent,
              double ACurvePercent, bool AToTable = true) {
  if (ATable && AToTable) {
    TVClass_Record* r = ATable->AppendRecord();
    r->SetValueReal(0, ADiameter, 6);
    r->SetValueReal(1, ATablePercent, 6);
  }
  ACalcs->AddValue(ADiameter, ACurvePercent);
}

// A sieve set's points from its finest sieve up (the pan gives none); in a combined
// analysis the finer method's records above a sieve leave the table first.
void AddSieves(TVClass_Table* ATable, TVClass_GrainCalcs* ACalcs, const TVClass_GrainFilterAnalysis* AAnalysis,
               bool ASummarisch, bool ATrim) {
  const TVClass_GrainFilters* filters = AAnalysis->Filters();
  // Beginning at Count() - 2 passes over the pan. A missing set, or one with fewer than two
  // entries, gives no turn at all.
  for (qint32 i = filters ? filters->Count() - 2 : -1; i >= 0; --i) {
    const TVClass_GrainFilter* f = filters->Filter(i);
    // Keeps the diameters in the table ascending where two methods overlap. If it ends with 0.05
    // and 0.08 and the finest sieve is 0.063, the 0.08 record goes. Equal diameters stay, and the
    // curve values are not trimmed.
    if (ATable && ATrim)
      while (ATable->GetRecordCount() > 0 &&
             ATable->GetRecord(ATable->GetRecordCount() - 1)->GetValueReal(0) > f->Diameter())
        ATable->DeleteRecord(ATable->GetRecordCount() - 1);
    AddPoint(ATable, ACalcs, f->Diameter(), ASummarisch ? f->PassPercentAll() : f->SingleRemainderPercent(),
             f->PassPercentAll());
  }
}

}  // namespace

// Summarisch chooses the table column: cumulative passes when true, single fractions when false.
// The curve gets cumulative passes in both cases. The old points are cleared first, and the finer
// method goes before the sieves because AddSieves trims against what is already in the table.
void TVClass_GrainMain::GetMessVals(TVClass_Table* ResultTable, bool Summarisch) {
  TVClass_GrainCalcs* calcs = GetGrainCalcs();
  calcs->ClearValues();
  const TTrialType type = GetAnalysisType();
  if (type == an_Areometer || type == an_Combined) {
    if (Koehn() == 0) {
      TVClass_GrainAlluviumAnalysis* a = GetAlluviumAnalysis();
      if (!Summarisch) a->ReCalc();
      const TVClass_GrainAreometers* readings = a->Readings();
      // Later readings belong to finer grains, so going backwards yields ascending diameters.
      for (qint32 i = readings ? readings->Count() - 1 : -1; i >= 0; --i) {
        const TVClass_GrainAreometer* r = readings->Reading(i);
        AddPoint(ResultTable, calcs, r->Diameter(), Summarisch ? r->PassPercentAll() : r->SingleRemainderPercent(),
                 r->PassPercentAll());
      }
    } else if (Koehn() == 1) {
      TVClass_GrainKoehnAnalysis* k = GetKoehnAnalysis();
      if (!Summarisch) k->Recalc();
      const TVClass_GrainFilters* filters = k->GetFilterSet()->GetFilters();
      for (qint32 i = filters->Count() - 2; i >= 0; --i) {
        const TVClass_GrainFilter* f = filters->Filter(i);
        // A sieve that held nothing adds no point. The exception is the coarsest one in a pure
        // hydrometer analysis, which closes the curve at 100 %; its table record is written just
        // for the cumulative form. In a combined analysis the main sieves continue the curve
        // instead.
        if (f->Remainder() > 0)
          AddPoint(ResultTable, calcs, f->Diameter(), Summarisch ? f->PassPercent() : f->SingleRemainderPercent(),
                   f->PassPercent());
        else if (type == an_Areometer && i == 0)
          AddPoint(ResultTable, calcs, f->Diameter(), 100, 100, Summarisch);
      }
    }
  }
  if (type != an_Filter && type != an_Combined) return;
  if (!Summarisch) GetFilterAnalysis()->RecalcFilterData();
  AddSieves(ResultTable, calcs, GetFilterAnalysis(), Summarisch, type == an_Combined);
  if (PreSieve()) {
    if (!Summarisch) GetPreFilterAnalysis()->RecalcFilterData();
    // The pre-sieve lies above the main sieves, so overlapping records are trimmed here even in a
    // pure sieve analysis.
    AddSieves(ResultTable, calcs, GetPreFilterAnalysis(), Summarisch, true);
  }
}

void TVClass_GrainPortion::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 13; ++i) InitProperty<TV_PropertyReal>(i);
}

void TVClass_GrainChartSetup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrainConfIdent>(1, 1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_GrainConfCurveAreas>(3, 2);
  if (InitProperty<TV_PropertyByte>(5)) SetQuality(6);
  InitVardokClass<TVClass_PolyCurve>(6, 3);
  if (InitProperty<TV_PropertyByte>(7)) SetStorageTypeBeyer(1);
}

TVClass_GrainConfIdent* TVClass_GrainChartSetup::GetIdent() const { return GetObjectAs<TVClass_GrainConfIdent>(1); }
TVClass_GrainConfCurveAreas* TVClass_GrainChartSetup::GetCurveAreas() const {
  return GetObjectAs<TVClass_GrainConfCurveAreas>(3);
}
TVClass_PolyCurve* TVClass_GrainChartSetup::GetPolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(6); }

// Bundles the curve settings that the calculations take together. Without a curve object spline
// quality and curve type are 0.
TGrainInterpolation TVClass_GrainChartSetup::Interpolation() const {
  const TVClass_PolyCurve* c = GetPolyCurve();
  return {Quality(), c ? c->SplineQuality() : 0, quint8(c ? c->GetPolyCurveType() : 0)};
}

void TVClass_GrainAddon::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  for (qint32 i : {3, 4, 5}) InitProperty<TV_PropertyReal>(i);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyReal>(7);
  InitProperty<TV_PropertyReal>(8);
  InitProperty<TV_PropertyString>(9);
}

TVClass_GrainMain* TVClass_GrainAddon::Owner() const {
  return dynamic_cast<TVClass_GrainMain*>(GetParentClass(TVClass_GrainMain::StaticClass()));
}

void TVClass_GrainAddon::CalcDg() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  const double dg = owner->GetFilterAnalysis()->CalcDg();
  // A 0 from the sieve analysis means no value could be determined; the stored one is then kept,
  // including one entered by hand.
  if (dg > 0) SetDg(dg);
}

void TVClass_GrainAddon::CalcFg() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  // Refills the shared points without a table and without recalculating, so the figure rests on
  // the percentages as last derived. It has to come before the call on the calculations, which
  // work on those points.
  owner->GetMessVals(nullptr, true);
  const TGrainInterpolation ai = owner->GetGrainChartSetup()->Interpolation();
  SetFg(owner->GetGrainCalcs()->CalcFg(ai.Quality, ai.SplineQuality, ai.CurveType));
}

void TVClass_GrainAddon::CalcDIN18196() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  // The classification needs the same freshly filled points, and besides them the stored Flow and
  // Roll.
  owner->GetMessVals(nullptr, true);
  const TGrainInterpolation ai = owner->GetGrainChartSetup()->Interpolation();
  SetDIN18196(owner->GetGrainCalcs()->CalcDIN18196(ai.Quality, ai.SplineQuality, ai.CurveType, Flow(), Roll()));
}

namespace {

using TGrainMacros = std::vector<std::pair<const char*, QString>>;

QString ReplaceMacros(QString AText, const TGrainMacros& AMacros) {
  // Replacements are made one after another on the same text, so a macro name inside an inserted
  // value is itself replaced if it comes later in the list.
  for (const auto& [name, value] : AMacros)
    AText = StrReplaceAllText(AText, StrEncloseInDollars(QString::fromLatin1(name), false), value);
  return AText;
}

QString Day(double ADate) { return StrFormatDate(ADate, QStringLiteral("dd.mm.yyyy")); }
QString General(double AValue) { return StrFormatFloatLocale(AValue); }

}  // namespace

// Puts in the addon's figures as stored and calculates none of them, so CalcDg, CalcFg and
// CalcDIN18196 must have run before. The legend texts are overwritten in place: a macro once
// replaced is gone, and later changes do not reach that text.
void TVClass_GrainMain::CalculateLegendMacros(TVClass_LegendMacros* LegendMacros) {
  const TVClass_GrainAddon* addon = GetGrainAddon();
  const TGrainMacros macros = {
      {"%GRAINExNr", GetPVString(2)},          {"%GRAINExType", GetPVString(5)},
      {"%GRAINExPerson", GetPVString(3)},      {"%GRAINAccDate", Day(GetCompleted())},
      {"%GRAINExDate", Day(GetPVTDateTime(6))}, {"%GRAINComment", GetPVString(8)},
      {"%GRAINKeyName", GetPVString(7)},       {"%GRAINSoilType", GetPVString(19)},
      {"%GRAINDg", GrainFormatFixed(addon->Dg(), 2)}, {"%GRAINFg", GrainFormatUpTo2(addon->Fg())},
      {"%GRAINDs", GrainFormatFixed(addon->Ds(), 2)}, {"%GRAINKorngrp", addon->Korngrp()},
      {"%GRAINDIN18196", addon->DIN18196()}};
  for (qint32 i = 0; LegendMacros && i < LegendMacros->Count(); ++i)
    if (TVClass_LegendMacro* m = LegendMacros->Item(i)) m->LegendText = ReplaceMacros(m->LegendText, macros);
}

QString TVClass_GrainMain::CalculateReportValues(const QString& AString) {
  {
    // The table is dropped at the end of the block. What remains of the call are the curve points
    // in the calculations, which GetReportparams needs next.
    auto table = TVClass_Table::CreateLocal();
    GetMessVals(table.get(), true);
  }
  const TVClass_GrainChartSetup* setup = GetGrainChartSetup();
  // Runs before the general macros, which are then replaced in the text it returns.
  QString text = GetGrainCalcs()->GetReportparams(AString, setup->Interpolation(), setup->StorageTypeBeyer());
  const TVClass_GrainAlluviumAnalysis* a = GetAlluviumAnalysis();
  // Hydrometer and dispersion are read below without a null test, so both must exist even when the
  // sample was only sieved.
  const TVClass_GrainConfAreometer* h = a->GetAlluviumConf()->GetGrainConfAreometer();
  const TVClass_GrainConfDispersion* f = a->GetAlluviumConf()->GetGrainConfDispersion();
  const TVClass_GrainFilterAnalysis* s = GetFilterAnalysis();
  const TVClass_GrainFilterAnalysis* p = GetPreFilterAnalysis();
  const TVClass_GrainAddon* addon = GetGrainAddon();
  const TGrainMacros macros = {
      {"%GRAINKeyName", GetPVString(7)},
      {"%GRAINSoilType", GetPVString(19)},
      {"%GRAINExPerson", GetPVString(3)},
      {"%GRAINExNr", GetPVString(2)},
      {"%GRAINExType", GetPVString(5)},
      {"%GRAINAccDate", Day(GetCompleted())},
      {"%GRAINExDate", Day(GetPVTDateTime(6))},
      {"%GRAINComment", GetPVString(8)},
      {"%GRAINAreometerName", h->Name()},
      {"%GRAINAreometerVolume", General(h->Volume())},
      {"%GRAINAreometerSquare", General(h->CrossSectionSurface())},
      {"%GRAINAreometerLengthBody", General(h->HeightBody())},
      {"%GRAINAreometerLengthScale", General(h->HeightScale())},
      {"%GRAINAreometerDiffBodyScale", General(h->Scale())},
      {"%GRAINAreometerConst", General(h->FullKorr())},
      {"%GRAINDryMassA", General(a->Md())},
      {"%GRAINMuA", General(a->Mu())},
      {"%GRAINDensity", General(a->GrainDensity())},
      {"%GRAINDispersion", f->Name()},
      {"%GRAINWetMassF", General(s->WetWeight())},
      {"%GRAINWaterPercent", General(s->WetPercent())},
      {"%GRAINSampleMassF", General(s->ProbeWeight())},
      {"%GRAINDryMassF", General(s->NetWeight())},
      {"%GRAINRemainderF", General(s->Remainder())},
      {"%GRAINLossF", General(s->Loss())},
      {"%GRAINLargestGrainFPre", General(s->LargestGrain())},
      {"%GRAINDg", GrainFormatFixed(addon->Dg(), 2)},
      {"%GRAINFg", GrainFormatUpTo2(addon->Fg())},
      {"%GRAINDs", GrainFormatFixed(addon->Ds(), 2)},
      {"%GRAINKorngrp", addon->Korngrp()},
      {"%GRAINDIN18196", addon->DIN18196()},
      {"%GRAINWetMassFPre", General(p->WetWeight())},
      {"%GRAINWaterPercentPre", General(p->WetPercent())},
      {"%GRAINSampleMassFPre", General(p->ProbeWeight())},
      {"%GRAINDryMassFPre", General(p->NetWeight())},
      {"%GRAINRemainderFPre", General(p->Remainder())},
      {"%GRAINLossFPre", General(p->Loss())}};
  return ReplaceMacros(text, macros);
}
