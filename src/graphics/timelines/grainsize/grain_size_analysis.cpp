/*
 * Builds the grading curve of a soil sample from its sedimentation and sieve readings and turns
 * the results into stored values, legend texts and report texts. GetMessVals is the hub: it
 * empties the calculation object, refills it with diameter and percentage points, and can list the
 * same points in a table. The filter factor, the soil group and the report are calculated from
 * those points, so each of them calls GetMessVals first. The curve settings travel alongside as
 * one interpolation record. Legend and report texts then get their placeholders replaced by the
 * stored values.
 */
#include "graphics/timelines/grainsize/grain_size_analysis.h"

#include <functional>
#include <utility>
#include <vector>

#include "core/date_format_settings.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "graphics/primitives/poly_points.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The number in front of each name is the index that InitProperties and the accessors use for that
// property. Changing a number here without changing it there would make an accessor read another
// property or one of another type. GrainChartSetup has no index 4, and its later properties keep
// their numbers in spite of the gap.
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

void TVClass_GrainPortion::InitProperties() {
  inherited::InitProperties();
  for (quint8 i = 1; i <= 13; ++i) InitProperty<TV_PropertyReal>(i);
}

void TVClass_GrainChartSetup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GrainConfIdent>(1, 1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_GrainConfCurveAreas>(3, 2);
  // The starting value 6 is written only when InitProperty returns true, so the call's result
  // decides whether a value is set here. Property 7 follows the same pattern with 1.
  if (InitProperty<TV_PropertyByte>(5)) SetQuality(6);
  InitVardokClass<TVClass_PolyCurve>(6, 3);
  if (InitProperty<TV_PropertyByte>(7)) SetStorageTypeBeyer(1);
}

TVClass_GrainConfIdent* TVClass_GrainChartSetup::GetIdent() const { return GetObjectAs<TVClass_GrainConfIdent>(1); }
TVClass_GrainConfCurveAreas* TVClass_GrainChartSetup::GetCurveAreas() const {
  return GetObjectAs<TVClass_GrainConfCurveAreas>(3);
}
TVClass_PolyCurve* TVClass_GrainChartSetup::GetPolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(6); }

// Collects the settings into one value so that callers need not know the poly curve object.
// Without a poly curve, the spline quality and curve type keep the defaults that
// TGrainInterpolation gives them.
TGrainInterpolation TVClass_GrainChartSetup::Interpolation() const {
  TGrainInterpolation i;
  i.Quality = Quality();
  if (const TVClass_PolyCurve* c = GetPolyCurve()) {
    i.SplineQuality = c->SplineQuality();
    i.CurveType = c->GetPolyCurveType();
  }
  return i;
}

void TVClass_GrainAddon::InitProperties() {
  inherited::InitProperties();
  // The two lists together must cover indexes 1 to 9 once each, with the types declared in the
  // class table. A new property needs an entry in one of them.
  for (quint8 i : {1, 2, 6, 9}) InitProperty<TV_PropertyString>(i);
  for (quint8 i : {3, 4, 5, 7, 8}) InitProperty<TV_PropertyReal>(i);
}

// Looks for the enclosing analysis through the parent chain. The result is null when this object
// does not sit inside one, and the Calc methods then return without changing anything.
TVClass_GrainMain* TVClass_GrainAddon::Owner() const {
  return dynamic_cast<TVClass_GrainMain*>(GetParentClass(TVClass_GrainMain::StaticClass()));
}

// Asks the sieve analysis directly, so no refill of the curve points is needed beforehand, unlike
// in CalcFg and CalcDIN18196. When the sieve analysis yields nothing usable, the Dg stored earlier
// stays as it was.
void TVClass_GrainAddon::CalcDg() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  const double dg = owner->GetFilterAnalysis()->CalcDg();
  if (dg > 0) SetDg(dg);
}

void TVClass_GrainAddon::CalcFg() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  // Refills the calculation object from the current readings before it is used. No table is wanted
  // here, and passing true takes the sub-analyses as they stand instead of recalculating them.
  owner->GetMessVals(nullptr, true);
  const TGrainInterpolation i = owner->GetGrainChartSetup()->Interpolation();
  SetFg(owner->GetGrainCalcs()->CalcFg(i.Quality, i.SplineQuality, i.CurveType));
}

void TVClass_GrainAddon::CalcDIN18196() {
  TVClass_GrainMain* owner = Owner();
  if (!owner) return;
  owner->GetMessVals(nullptr, true);
  const TGrainInterpolation i = owner->GetGrainChartSetup()->Interpolation();
  // Flow and Roll are the values stored in this object, so they must be set before this call to
  // influence the soil group.
  SetDIN18196(owner->GetGrainCalcs()->CalcDIN18196(i.Quality, i.SplineQuality, i.CurveType, Flow(), Roll()));
}

// ---- The analysis's curve points, macros and report -------------------------------------

TVClass_GrainPortion* TVClass_GrainMain::GetPortion() const { return GetObjectAs<TVClass_GrainPortion>(11); }
TVClass_GrainChartSetup* TVClass_GrainMain::GetGrainChartSetup() const {
  return GetObjectAs<TVClass_GrainChartSetup>(17);
}
TVClass_GrainCalcs* TVClass_GrainMain::GetGrainCalcs() const { return GetObjectAs<TVClass_GrainCalcs>(18); }
TVClass_GrainAddon* TVClass_GrainMain::GetGrainAddon() const { return GetObjectAs<TVClass_GrainAddon>(20); }

// Collects the points from the finest to the coarsest method: sedimentation, then sieves, then
// pre-sieves. With Summarisch true the table gets cumulative passing percentages and nothing is
// recalculated. With false the sub-analyses used are recalculated first and the table gets the
// share retained at each single step. The calculation object receives cumulative percentages in
// both cases, because the curve is defined by them. ResultTable may be null, and rows are appended
// to whatever it already holds.
void TVClass_GrainMain::GetMessVals(TVClass_Table* ResultTable, bool Summarisch) {
  TVClass_GrainCalcs* calcs = GetGrainCalcs();
  // Without this, points from an earlier call would stay in the curve and mix with the new ones.
  calcs->ClearValues();
  const TTrialType type = GetAnalysisType();
  const auto record = [&](double ADiameter, double APercent) {
    if (!ResultTable) return;
    TVClass_Record* r = ResultTable->AppendRecord();
    r->SetValueReal(0, ADiameter, 6);
    r->SetValueReal(1, APercent, 6);
  };
  if (type == an_Areometer || type == an_Combined) {
    if (Koehn() == 0) {
      TVClass_GrainAlluviumAnalysis* alluvium = GetAlluviumAnalysis();
      if (!Summarisch) alluvium->ReCalc();
      const TVClass_GrainAreometers* readings = alluvium->Readings();
      // Runs from the last reading to the first. A missing list starts the loop at -1, so it adds
      // nothing, just like an empty one.
      for (qint32 i = readings ? readings->Count() - 1 : -1; i >= 0; --i) {
        const TVClass_GrainAreometer* a = readings->Reading(i);
        record(a->Diameter(), Summarisch ? a->PassPercentAll() : a->SingleRemainderPercent());
        calcs->AddValue(a->Diameter(), a->PassPercentAll());
      }
    } else if (Koehn() == 1) {
      TVClass_GrainKoehnAnalysis* koehn = GetKoehnAnalysis();
      if (!Summarisch) koehn->Recalc();
      const TVClass_GrainFilters* filters = koehn->GetFilterSet()->GetFilters();
      // The pan, the last entry, gives no point.
      for (qint32 i = filters ? filters->Count() - 2 : -1; i >= 0; --i) {
        // With five entries the loop visits indexes 3, 2, 1 and 0, and index 4 is the pan.
        const TVClass_GrainFilter* f = filters->Filter(i);
        // A step that retained nothing gives no point, with one exception: in a pure sedimentation
        // analysis the first entry still closes the curve at 100 percent. In a combined analysis
        // that closing point is left out, as the sieves supply the upper part of the curve. The
        // table gets the 100 in cumulative mode only, since it is not a retained share.
        if (f->Remainder() > 0) {
          record(f->Diameter(), Summarisch ? f->PassPercent() : f->SingleRemainderPercent());
          calcs->AddValue(f->Diameter(), f->PassPercent());
        } else if (type == an_Areometer && i == 0) {
          calcs->AddValue(f->Diameter(), 100);
          if (Summarisch) record(f->Diameter(), 100);
        }
      }
    }
  }
  // A pure sedimentation analysis ends here, even if a pre-sieve is switched on.
  if (type != an_Filter && type != an_Combined) return;
  // A coarser method replaces the overlapping part of a finer one in the table; the
  // curve keeps every point.
  const auto sieves = [&](TVClass_GrainFilterAnalysis* AAnalysis, bool ATrim) {
    if (!Summarisch) AAnalysis->RecalcFilterData();
    const TVClass_GrainFilters* filters = AAnalysis->Filters();
    for (qint32 i = filters ? filters->Count() - 2 : -1; i >= 0; --i) {
      const TVClass_GrainFilter* f = filters->Filter(i);
      // The trim relies on rows running from small to large diameters, so that overlapping rows
      // are all at the end. If the table ends with 0.05 and 0.08 and the finest sieve is 0.063,
      // the 0.08 row is deleted and 0.063 is appended after 0.05. A row with exactly the sieve's
      // diameter stays, because the comparison is strict.
      if (ATrim && ResultTable)
        while (ResultTable->GetRecordCount() > 0 &&
               ResultTable->GetRecord(ResultTable->GetRecordCount() - 1)->GetValueReal(0) > f->Diameter())
          ResultTable->DeleteRecord(ResultTable->GetRecordCount() - 1);
      record(f->Diameter(), Summarisch ? f->PassPercentAll() : f->SingleRemainderPercent());
      calcs->AddValue(f->Diameter(), f->PassPercentAll());
    }
  };
  // In a pure sieve analysis no finer method came before, so there is nothing to trim. The
  // pre-sieve must come last and always trims, since it overrides the coarse end of the main sieve
  // set.
  sieves(GetFilterAnalysis(), type == an_Combined);
  if (PreSieve()) sieves(GetPreFilterAnalysis(), true);
}

namespace {

using TMacroValues = std::vector<std::pair<const char*, QString>>;

// Works through the list in order, each replacement acting on the result of the one before. The
// names in the list carry no enclosing dollar signs; these are added here before the search.
QString ReplaceMacros(QString AText, const TMacroValues& AValues) {
  for (const auto& [name, value] : AValues)
    AText = StrReplaceAllText(AText, StrEncloseInDollars(QString::fromLatin1(name), false), value);
  return AText;
}

// A date that cannot be formatted gives an empty text, so its placeholder vanishes from the
// output.
QString DateText(double AValue) {
  QString out;
  return TryFormatDateTimePattern(QStringLiteral("dd.mm.yyyy"), AValue, *DateFormatSettings(), out) ? out : QString();
}

QString RealText(double AValue) { return StrFormatFloatLocale(AValue); }

}  // namespace

void TVClass_GrainMain::CalculateLegendMacros(TVClass_LegendMacros* LegendMacros) const {
  if (!LegendMacros) return;
  const TVClass_GrainAddon* addon = GetGrainAddon();
  const TMacroValues values = {
      {"%GRAINExNr", GetPVString(2)},
      {"%GRAINExType", GetPVString(5)},
      {"%GRAINExPerson", GetPVString(3)},
      {"%GRAINAccDate", DateText(GetCompleted())},
      {"%GRAINExDate", DateText(GetPVTDateTime(6))},
      {"%GRAINComment", GetPVString(8)},
      {"%GRAINKeyName", GetPVString(7)},
      {"%GRAINSoilType", GetPVString(19)},
      {"%GRAINDg", GrainFormatFixed(addon->Dg(), 2)},
      {"%GRAINFg", GrainFormatUpTo2(addon->Fg())},
      {"%GRAINDs", GrainFormatFixed(addon->Ds(), 2)},
      {"%GRAINKorngrp", addon->Korngrp()},
      {"%GRAINDIN18196", addon->DIN18196()},
  };
  // The legend texts are overwritten in place. After one run the placeholders are gone, so later
  // changes to the values reach the legend only if its texts are set up again. Empty slots in the
  // list are skipped.
  for (qint32 i = 0; i < LegendMacros->Count(); ++i)
    if (TVClass_LegendMacro* m = LegendMacros->Item(i)) m->LegendText = ReplaceMacros(m->LegendText, values);
}

// The inner block refreshes the curve points that GetReportparams works on. The table exists just
// for that block and is released before the texts are built.
QString TVClass_GrainMain::CalculateReportValues(const QString& AString) {
  {
    auto table = TVClass_Table::CreateLocal();
    GetMessVals(table.get(), true);
  }
  const TVClass_GrainChartSetup* setup = GetGrainChartSetup();
  // This step comes first because its output is the text on which the remaining macros are
  // replaced. Placeholders that it leaves in place or brings in are therefore still filled below.
  QString result = GetGrainCalcs()->GetReportparams(AString, setup->Interpolation(), setup->StorageTypeBeyer());
  const TVClass_GrainAlluviumAnalysis* alluvium = GetAlluviumAnalysis();
  const TVClass_GrainConfAreometer* hydrometer = alluvium->GetAlluviumConf()->GetGrainConfAreometer();
  const TVClass_GrainConfDispersion* dispersion = alluvium->GetAlluviumConf()->GetGrainConfDispersion();
  const TVClass_GrainFilterAnalysis* sieve = GetFilterAnalysis();
  const TVClass_GrainFilterAnalysis* pre = GetPreFilterAnalysis();
  const TVClass_GrainAddon* addon = GetGrainAddon();
  const TMacroValues values = {
      {"%GRAINKeyName", GetPVString(7)},
      {"%GRAINSoilType", GetPVString(19)},
      {"%GRAINExPerson", GetPVString(3)},
      {"%GRAINExNr", GetPVString(2)},
      {"%GRAINExType", GetPVString(5)},
      {"%GRAINAccDate", DateText(GetCompleted())},
      {"%GRAINExDate", DateText(GetPVTDateTime(6))},
      {"%GRAINComment", GetPVString(8)},
      {"%GRAINAreometerName", hydrometer->Name()},
      {"%GRAINAreometerVolume", RealText(hydrometer->Volume())},
      {"%GRAINAreometerSquare", RealText(hydrometer->CrossSectionSurface())},
      {"%GRAINAreometerLengthBody", RealText(hydrometer->HeightBody())},
      {"%GRAINAreometerLengthScale", RealText(hydrometer->HeightScale())},
      {"%GRAINAreometerDiffBodyScale", RealText(hydrometer->Scale())},
      {"%GRAINAreometerConst", RealText(hydrometer->FullKorr())},
      {"%GRAINDryMassA", RealText(alluvium->Md())},
      {"%GRAINMuA", RealText(alluvium->Mu())},
      {"%GRAINDensity", RealText(alluvium->GrainDensity())},
      {"%GRAINDispersion", dispersion->Name()},
      {"%GRAINWetMassF", RealText(sieve->WetWeight())},
      {"%GRAINWaterPercent", RealText(sieve->WetPercent())},
      {"%GRAINSampleMassF", RealText(sieve->ProbeWeight())},
      {"%GRAINDryMassF", RealText(sieve->NetWeight())},
      {"%GRAINRemainderF", RealText(sieve->Remainder())},
      {"%GRAINLossF", RealText(sieve->Loss())},
      {"%GRAINLargestGrainFPre", RealText(sieve->LargestGrain())},
      {"%GRAINDg", GrainFormatFixed(addon->Dg(), 2)},
      {"%GRAINFg", GrainFormatUpTo2(addon->Fg())},
      {"%GRAINDs", GrainFormatFixed(addon->Ds(), 2)},
      {"%GRAINKorngrp", addon->Korngrp()},
      {"%GRAINDIN18196", addon->DIN18196()},
      {"%GRAINWetMassFPre", RealText(pre->WetWeight())},
      {"%GRAINWaterPercentPre", RealText(pre->WetPercent())},
      {"%GRAINSampleMassFPre", RealText(pre->ProbeWeight())},
      {"%GRAINDryMassFPre", RealText(pre->NetWeight())},
      {"%GRAINRemainderFPre", RealText(pre->Remainder())},
      {"%GRAINLossFPre", RealText(pre->Loss())},
  };
  return ReplaceMacros(result, values);
}
