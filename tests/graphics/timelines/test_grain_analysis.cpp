// The sieve, Köhn and hydrometer analyses of a sample's grain-size analysis: the values
// derived from their entries, the authoritative grain size, the clamping of readings and
// Stokes' law.

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <vector>

#include "../../framework/persistent/stream_test_util.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "drawing/poly_points.h"
#include "graphics/timelines/grainsize/grain_calcs.h"
#include "graphics/reports/legend_macros.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

QStringList Warnings;
void CollectWarnings(QtMsgType AType, const QMessageLogContext&, const QString& AText) {
  if (AType == QtWarningMsg) Warnings << AText;
}

class GrainAnalysis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    QLocale::setDefault(QLocale::c());
  }
  void SetUp() override { Main = TVClass_GrainMain::CreateRoot(); }
  // Sieves from the coarsest down, the pan last.
  TVClass_GrainFilterAnalysis* Sieves(TVClass_GrainFilterAnalysis* AAnalysis,
                                      const std::vector<std::pair<double, double>>& ADiameterRemainder,
                                      double AProbeWeight) {
    TVClass_GrainFilters* f = AAnalysis->GetFilterSet()->GetFilters();
    f->FreeAll();
    for (auto [d, r] : ADiameterRemainder) f->AddFilter(d, r);
    AAnalysis->SetProbeWeight(AProbeWeight);
    return AAnalysis;
  }
  static std::vector<double> Column(const TVClass_GrainFilterAnalysis* A, double (TVClass_GrainFilter::*AGet)() const) {
    std::vector<double> v;
    const TVClass_GrainFilters* f = A->GetFilterSet()->GetFilters();
    for (qint32 i = 0; i < f->Count(); ++i) v.push_back((f->Filter(i)->*AGet)());
    return v;
  }
  std::unique_ptr<TVClass_GrainMain> Main;
};

TEST_F(GrainAnalysis, SieveAnalysisDerivesItsPercentages) {
  Main->SetAnalysisType(an_Filter);
  struct {
    std::vector<std::pair<double, double>> Sieves;
    double Probe;
    std::vector<double> Sum, Pass, Single;
    double Largest, Remainder;
  } cases[] = {
      {{{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}}, 100, {0, 30, 80, 100}, {100, 70, 20, 0}, {0, 30, 50, 20}, 2, 100},
      {{{8, 0}, {4, 0}, {2, 5}, {0, 10}}, 100, {0, 0, 5, 15}, {100, 100, 95, 85}, {0, 0, 5, 10}, 4, 15},
      // No reference mass: the percentages are 0, the largest grain is still found.
      {{{8, 0}, {4, 0}, {2, 5}, {0, 10}}, 0, {0, 0, 5, 15}, {0, 0, 0, 0}, {0, 0, 0, 0}, 4, 15},
  };
  for (const auto& c : cases) {
    auto main = TVClass_GrainMain::CreateRoot();
    main->SetAnalysisType(an_Filter);
    TVClass_GrainFilterAnalysis* a = Sieves(main->GetFilterAnalysis(), c.Sieves, c.Probe);
    a->RecalcFilterData();
    EXPECT_EQ(Column(a, &TVClass_GrainFilter::RemainderSum), c.Sum);
    EXPECT_EQ(Column(a, &TVClass_GrainFilter::PassPercent), c.Pass);
    EXPECT_EQ(Column(a, &TVClass_GrainFilter::SingleRemainderPercent), c.Single);
    EXPECT_EQ(a->LargestGrain(), c.Largest);
    EXPECT_EQ(a->Remainder(), c.Remainder);
  }
  // A sieve set without its owning analysis or with one entry is left alone.
  auto loose = TVClass_GrainFilterAnalysis::CreateRoot();
  Sieves(loose.get(), {{2, 10}, {0, 5}}, 100)->RecalcFilterData();
  EXPECT_EQ(Column(loose.get(), &TVClass_GrainFilter::PassPercent), (std::vector<double>{0, 0}));
}

TEST_F(GrainAnalysis, PortionWeightAndPreSieve) {
  Main->SetAnalysisType(an_Filter);
  TVClass_GrainFilterAnalysis* a = Sieves(Main->GetFilterAnalysis(), {{2, 10}, {1, 40}, {0, 50}}, 100);
  a->SetNetWeight(100);
  a->RecalcFilterData();
  EXPECT_EQ(a->PortionWeight(), 50) << "the pan's content";
  a->SetNetWeight(120);
  a->SetPortionWeight(7);
  a->RecalcFilterData();
  EXPECT_EQ(a->PortionWeight(), 7) << "entered values stay";
  // With a pre-sieve whose pan holds 40 of 200, the main analysis refers to the whole sample.
  Main->SetPreSieve(true);
  TVClass_GrainFilterAnalysis* pre = Sieves(Main->GetPreFilterAnalysis(), {{63, 100}, {8, 60}, {2, 40}}, 200);
  pre->SetPortionWeight(40);
  pre->RecalcFilterData();  // also recalculates the main analysis
  EXPECT_EQ(Column(a, &TVClass_GrainFilter::PassPercentAll), (std::vector<double>{18, 10, 0}));
  EXPECT_EQ(Column(pre, &TVClass_GrainFilter::PassPercentAll), (std::vector<double>{50, 20, 0}));
  // A pre-sieve without weight leaves the main percentages as they are.
  pre->SetProbeWeight(0);
  a->RecalcFilterData();
  EXPECT_EQ(Column(a, &TVClass_GrainFilter::PassPercentAll), (std::vector<double>{90, 50, 0}));
}

// Dg lies in the middle of the fraction with the largest single share; a sieve set that is
// not a doubling series asks a question nobody can answer here: no Dg, and a warning.
TEST_F(GrainAnalysis, AuthoritativeGrainSizeOfDoublingSieveSeries) {
  struct {
    std::vector<std::pair<double, double>> Sieves;
    double Dg;
    bool Warned;
  } cases[] = {
      {{{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}}, 0.75, false},
      {{{2, 0}, {1, 30}, {0.5, 50}, {0, 20}}, 0, true},
      // Equal largest shares: the finer fraction wins.
      {{{4, 0}, {2, 40}, {1, 40}, {0.5, 20}}, 1.5, false},
      // The standard series with its exceptions 31.5/16 and 0.125/0.063, the pan at 0.0315.
      {{{63, 0}, {31.5, 5}, {16, 5}, {8, 20}, {4, 10}, {2, 10}, {1, 10}, {0.5, 10}, {0.25, 10}, {0.125, 5}, {0.063, 5},
        {0.0315, 10}},
       12, false},
      {{{2, 100}}, 0, false},
  };
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
  for (const auto& c : cases) {
    Warnings.clear();
    auto main = TVClass_GrainMain::CreateRoot();
    main->SetAnalysisType(an_Filter);
    EXPECT_EQ(Sieves(main->GetFilterAnalysis(), c.Sieves, 100)->CalcDg(), c.Dg) << c.Sieves.size();
    EXPECT_EQ(!Warnings.isEmpty(), c.Warned);
    if (c.Warned) {
      EXPECT_EQ(Warnings.value(0), GetMsgText(5682));
    }
  }
  qInstallMessageHandler(previous);
}

TEST_F(GrainAnalysis, SieveChecksOfSieveOnlyAnalysesWithPreSieve) {
  Main->SetAnalysisType(an_Filter);
  Main->SetPreSieve(true);
  TVClass_GrainFilterAnalysis* a = Main->GetFilterAnalysis();
  const auto message = [&] {
    TTV_ValidInfo info;
    return a->ClassIsValid(nullptr, &info) ? 0 : info.ErrorNumber;
  };
  a->GetFilterSet()->GetFilters()->FreeAll();
  EXPECT_EQ(message(), 5367);
  Sieves(a, {{2, 10}, {1, 20}, {0, 5}}, 100);
  a->SetNetWeight(100);
  a->RecalcFilterData();
  EXPECT_EQ(message(), 0);
  a->SetNetWeight(30);
  EXPECT_EQ(message(), 5353);
  Sieves(a, {{2, 10}, {1, -5}, {0, 0}}, 100)->RecalcFilterData();
  a->SetNetWeight(100);
  EXPECT_EQ(message(), 5354);
  Main->SetPreSieve(false);
  EXPECT_EQ(message(), 0) << "checked only with a pre-sieve";
}

TEST_F(GrainAnalysis, KoehnAnalysis) {
  auto k = TVClass_GrainKoehnAnalysis::CreateRoot();
  EXPECT_EQ(k->KoehnPercent(), 1);
  k->SetKoehnPercent(0);
  auto back = TVClass_GrainKoehnAnalysis::CreateRoot();
  LoadBytes(*back, StoredBytes(*k));
  EXPECT_EQ(back->KoehnPercent(), 1) << "a stored 0 reads 1";
  TVClass_GrainFilters* f = back->GetFilterSet()->GetFilters();
  for (auto [d, r] : {std::pair{0.063, 2.0}, std::pair{0.02, 3.0}, std::pair{0.0, 5.0}}) f->AddFilter(d, r);
  back->SetNetWeight(10);
  back->Recalc();
  std::vector<double> pass;
  for (qint32 i = 0; i < f->Count(); ++i) pass.push_back(f->Filter(i)->PassPercentAll());
  EXPECT_EQ(pass, (std::vector<double>{80, 50, 0}));
}

// The hydrometer and flocculant of the worked example: HeightScale 15, Scale 2,
// HeightBody 14, Volume 70, CrossSectionSurface 28, range 0.995..1.03, viscosity 0.01,
// water density 1, grain density 2.65.
class Hydrometer : public GrainAnalysis {
 protected:
  void SetUp() override {
    GrainAnalysis::SetUp();
    Main->SetAnalysisType(an_Areometer);
    A = Main->GetAlluviumAnalysis();
    TVClass_GrainConfAreometer* h = A->GetAlluviumConf()->GetGrainConfAreometer();
    h->SetName(Q("H"));
    h->SetHeightScale(15);
    h->SetScale(2);
    h->SetHeightBody(14);
    h->SetVolume(70);
    h->SetCrossSectionSurface(28);
    TVClass_GrainConfDispersion* f = A->GetAlluviumConf()->GetGrainConfDispersion();
    f->SetName(Q("Water"));
    f->SetToughness(Q("0.01+0*$T$"));
    f->SetDensity(Q("1"));
    A->SetGrainDensity(2.65);
    A->SetMu(50);
    A->SetMd(50);
    A->Readings()->FreeAll();
  }
  TVClass_GrainConfAreometer* H() const { return A->GetAlluviumConf()->GetGrainConfAreometer(); }
  TVClass_GrainAlluviumAnalysis* A = nullptr;
};

TEST_F(Hydrometer, TemperatureCorrection) {
  for (auto [t, ct] : {std::pair{25.0, 1.03}, std::pair{30.0, 2.32}, std::pair{10.0, -1.27}, std::pair{20.0, 0.0}})
    EXPECT_DOUBLE_EQ(TVClass_GrainAlluviumAnalysis::Ct(t), ct) << t;
}

TEST_F(Hydrometer, StokesLawOfOneReading) {
  TVClass_GrainAreometer* r = A->Readings()->AddReading(60.0 / 86400, 20, 20);
  EXPECT_NEAR(A->CalcDiameter(r), 0.1494, 0.00005);
  EXPECT_DOUBLE_EQ(A->CalcSquare(20, 0), 40);
  A->ReCalc();
  EXPECT_NEAR(r->Diameter(), 0.1494, 0.00005);
  EXPECT_DOUBLE_EQ(r->PassPercent(), 40);  // Ct(20) is 0
  EXPECT_DOUBLE_EQ(r->PassPercentAll(), 40);
  EXPECT_DOUBLE_EQ(r->SingleRemainderPercent(), 60);
  // The worked example's effective depth: d^2 * 60 * 1.65 / (0.01 * 18.35).
  EXPECT_NEAR(std::pow(A->CalcDiameter(r), 2) * 60 * 1.65 / 0.1835, 12.0357, 0.0001);

  struct {
    const char* Case;
    std::function<void()> Change;
    double Diameter;
  } cases[] = {
      {"no volume", [&] { H()->SetVolume(0); }, 0},
      {"no cross-section", [&] { H()->SetCrossSectionSurface(0); }, 0},
      {"failing formula", [&] { A->GetAlluviumConf()->GetGrainConfDispersion()->SetToughness(Q("(")); }, 0},
      {"grain no denser than water", [&] { A->SetGrainDensity(1); }, 0},
      {"older range 8.3", [&] { H()->SetHeight8(8.3); }, A->CalcDiameter(r)},
  };
  for (const auto& c : cases) {
    SetUp();
    TVClass_GrainAreometer* reading = A->Readings()->AddReading(60.0 / 86400, 20, 20);
    c.Change();
    const double d = A->CalcDiameter(reading);
    EXPECT_TRUE(std::isfinite(d)) << c.Case;
    EXPECT_NEAR(d, c.Diameter, 1e-12) << c.Case;
  }
  SetUp();
  H()->SetHeight8(0.9);
  EXPECT_THROW(A->CalcDiameter(A->Readings()->AddReading(60.0 / 86400, 20, 20)), EVardokError);
}

TEST_F(Hydrometer, ReCalcSkipsIncompleteReadingsAndNeedsItsMasses) {
  TVClass_GrainAreometer* first = A->Readings()->AddReading(30.0 / 86400, 25, 20);
  TVClass_GrainAreometer* unread = A->Readings()->AddReading(0, 20, 20);
  unread->SetPassPercent(77);
  TVClass_GrainAreometer* second = A->Readings()->AddReading(120.0 / 86400, 15, 20);
  A->ReCalc();
  EXPECT_DOUBLE_EQ(first->PassPercent(), 50);
  EXPECT_EQ(unread->PassPercent(), 77) << "a reading without time keeps its values";
  EXPECT_DOUBLE_EQ(second->PassPercent(), 30);
  EXPECT_DOUBLE_EQ(first->SingleRemainderPercent(), 50);
  EXPECT_GT(first->Diameter(), second->Diameter());
  // Without a reference mass nothing is recalculated; CalcSquare gives 0.
  A->SetMu(0);
  EXPECT_EQ(A->CalcSquare(20, 1), 0);
  second->SetPassPercent(1);
  A->ReCalc();
  EXPECT_EQ(second->PassPercent(), 1);
}

TEST_F(Hydrometer, CombinedAnalysesReferTheirReadingsToTheFinestSieve) {
  Main->SetAnalysisType(an_Combined);
  TVClass_GrainFilterAnalysis* sieves = Sieves(Main->GetFilterAnalysis(), {{2, 10}, {0.063, 70}, {0, 20}}, 100);
  sieves->RecalcFilterData();  // finest sieve: 20 % passing
  TVClass_GrainAreometer* r0 = A->Readings()->AddReading(30.0 / 86400, 25, 20);
  TVClass_GrainAreometer* r1 = A->Readings()->AddReading(120.0 / 86400, 15, 20);
  A->ReCalc();
  EXPECT_DOUBLE_EQ(r0->PassPercentAll(), 10);  // 50 % of 20 %
  EXPECT_DOUBLE_EQ(r1->PassPercentAll(), 6);
  A->SetEqualDin(false);
  A->ReCalc();
  EXPECT_DOUBLE_EQ(r0->PassPercentAll(), 20);
  EXPECT_DOUBLE_EQ(r1->PassPercentAll(), 12);  // 20 - (50 - 30) * 20 / 50
  // A first reading of 0 % gives the later ones no value rather than an infinite one.
  r0->SetR(1.27);
  r0->SetT(10);  // Ct(10) = -1.27
  A->ReCalc();
  EXPECT_EQ(r0->PassPercent(), 0);
  EXPECT_TRUE(std::isnan(r1->PassPercentAll()));
  // The whole sample in suspension: the percentage refers to the fine fraction.
  A->SetSingleProbe(1);
  sieves->SetPortionWeight(20);
  A->ReCalc();
  EXPECT_DOUBLE_EQ(r1->PassPercentAll(), 30);
  EXPECT_DOUBLE_EQ(r1->PassPercent(), 150);
  sieves->SetPortionWeight(0);
  A->ReCalc();
  EXPECT_TRUE(std::isnan(r1->PassPercent())) << "no portion weight: no value";
}

TEST_F(Hydrometer, ReadingsAreClampedIntoTheRange) {
  struct {
    double H1, H8, R, Clamped, Rho;
    bool Kept;
  } cases[] = {
      {0.995, 1.03, 40, 30, 1.03, false},
      {0.995, 1.03, -10, -5, 0.995, false},
      {0.995, 1.03, 20, 20, 1.02, true},
      {0.995, 8.3, 40, 30, 1.03, false},  // an older stored range
      {-5, 30, 40, 30, 1.03, false},      // a range given as readings
      {-5, 30, -8, -5, 0.995, false},
  };
  for (const auto& c : cases) {
    H()->SetHeight1(c.H1);
    H()->SetHeight8(c.H8);
    TVClass_GrainAreometer* r = A->Readings()->AddReading(1, c.R, 20);
    EXPECT_EQ(A->CheckinputAreometerReading(r), c.Kept) << c.R;
    EXPECT_NEAR(r->R(), c.Clamped, 1e-9) << c.R;
    EXPECT_NEAR(r->FRho, c.Rho, 1e-9) << c.R;
  }
  H()->SetHeight1(30);
  H()->SetHeight8(20);
  EXPECT_THROW(A->CheckinputAreometerReading(A->Readings()->AddReading(1, 10, 20)), EVardokError);
}

TEST_F(Hydrometer, ChecksOfTheAnalysis) {
  const auto message = [&] {
    TTV_ValidInfo info;
    return A->ClassIsValid(nullptr, &info) ? 0 : info.ErrorNumber;
  };
  A->Readings()->AddReading(1.0 / 1440, 25, 20);
  TVClass_GrainAreometer* second = A->Readings()->AddReading(2.0 / 1440, 20, 20);
  EXPECT_EQ(message(), 0);
  second->SetR(26);
  EXPECT_EQ(message(), 5332);
  second->SetR(20);
  second->SetTimeD(1.0 / 1440);
  EXPECT_EQ(message(), 5331);
  second->SetTimeD(2.0 / 1440);
  A->SetMd(-1);
  EXPECT_EQ(message(), 5430);
  A->SetGrainDensity(0);
  EXPECT_EQ(message(), 5333);
  H()->SetName(QString());
  EXPECT_EQ(message(), 5366);
  A->GetAlluviumConf()->GetGrainConfDispersion()->SetName(QString());
  EXPECT_EQ(message(), 5465);
  Main->SetKoehn(1);
  EXPECT_EQ(message(), 0) << "a Köhn analysis has no hydrometer";
}

// A new analysis starts with the default metering times of a configuration read from its
// file, else with one empty reading.
TEST(GrainAnalysisStart, NewHydrometerAnalysesTakeTheDefaultMeteringTimes) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  QTemporaryDir dir;
  CreateVardokConfig(dir.path());
  ASSERT_TRUE(QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder()));
  CreateVardokGrainConfiguration();
  EXPECT_EQ(TVClass_GrainAlluviumAnalysis::CreateRoot()->Readings()->Count(), 1);
  auto conf = TVClass_GrainConfiguration::CreateRoot();
  TVClass_GrainConfAreometerDefaultTimesSet* set = conf->GetAreometerDefaultTimesSets()->AddSet(Q("Standard"));
  set->SetIsDefault(true);
  TVClass_GrainConfAreometerDefaultTimes* times = set->GetGrainConfAreometerDefaultTimes();
  times->FreeAll();
  times->AddTime(0, 0, 0, 30);
  times->AddTime(0, 0, 1, 0);
  times->AddTime(0, 0, 2, 0);
  conf->SaveVardokClassToFile(VardokConfig->ConfigSystem()->VardokGrainConfFile());
  TVClass_GrainConfiguration::LoadConfigFile();
  auto a = TVClass_GrainAlluviumAnalysis::CreateRoot();
  ASSERT_EQ(a->Readings()->Count(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    const double seconds = std::vector<double>{30, 60, 120}[size_t(i)];
    EXPECT_NEAR(a->Readings()->Reading(i)->TimeD(), seconds / 86400, 1e-12);
    EXPECT_NEAR((a->Readings()->Reading(i)->Time() - a->StartTime()) * 86400, seconds, 1e-3);
  }
  FreeVardokGrainConfiguration();
  FreeVardokConfig();
}

}  // namespace

namespace {

std::vector<std::pair<double, double>> Records(const TVClass_Table& ATable) {
  std::vector<std::pair<double, double>> r;
  for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
    r.emplace_back(ATable.GetRecord(i)->GetValueReal(0), ATable.GetRecord(i)->GetValueReal(1));
  return r;
}

std::vector<std::pair<double, double>> CurvePoints(const TVClass_GrainMain& AMain) {
  std::vector<std::pair<double, double>> r;
  const TVClass_PolyPoints* p = AMain.GetGrainCalcs()->Values();
  for (qint32 i = 0; i < p->Count(); ++i) r.emplace_back(p->PointAt(i)->RX(), p->PointAt(i)->RY());
  return r;
}

TEST_F(GrainAnalysis, ANewAnalysisHasNoCurve) {
  EXPECT_EQ(Main->GetAnalysisType(), an_None);
  const double completed = Main->GetCompleted();
  EXPECT_NEAR(completed * 1440, std::round(completed * 1440), 1e-6) << "whole minutes";
  Main->SetCompleted(45000 + (10 * 3600 + 17 * 60 + 45) / 86400.0);
  EXPECT_NEAR((Main->GetCompleted() - 45000) * 86400, 10 * 3600 + 17 * 60, 1e-3);
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(Q("D"), Q("N"), 12, 6);
  table->FieldDefs()->AddField(Q("P"), Q("N"), 12, 6);
  Main->GetMessVals(table.get(), false);
  EXPECT_EQ(table->GetRecordCount(), 0);
  EXPECT_EQ(Main->GetGrainCalcs()->ValueCount(), 0);
  // The addon keeps its Dg when the sieve analysis has fewer than two sieves.
  Main->GetGrainAddon()->SetDg(3);
  Main->GetGrainAddon()->CalcDg();
  EXPECT_EQ(Main->GetGrainAddon()->Dg(), 3);
}

// A combined analysis: hydrometer readings first (finest first), then the sieves; in the
// table the readings above a sieve's diameter give way to the sieve, the curve keeps them.
TEST_F(GrainAnalysis, CombinedCurveOfReadingsAndSieves) {
  Main->SetAnalysisType(an_Combined);
  Sieves(Main->GetFilterAnalysis(), {{2, 10}, {0.063, 70}, {0, 20}}, 100);
  TVClass_GrainAlluviumAnalysis* a = Main->GetAlluviumAnalysis();
  a->Readings()->FreeAll();
  for (auto [d, p] : {std::pair{0.08, 15.0}, std::pair{0.01, 8.0}}) {
    TVClass_GrainAreometer* r = a->Readings()->AddReading(1, 0, 0);
    r->SetDiameter(d);
    r->SetPassPercentAll(p);
  }
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(Q("D"), Q("N"), 12, 6);
  table->FieldDefs()->AddField(Q("P"), Q("N"), 12, 6);
  Main->GetFilterAnalysis()->RecalcFilterData();
  Main->GetMessVals(table.get(), true);
  using V = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Records(*table), (V{{0.01, 8}, {0.063, 20}, {2, 90}}));
  EXPECT_EQ(CurvePoints(*Main), (V{{0.01, 8}, {0.08, 15}, {0.063, 20}, {2, 90}}));
}

TEST_F(GrainAnalysis, KoehnCurveOfAFineOnlyAnalysis) {
  Main->SetAnalysisType(an_Areometer);
  Main->SetKoehn(1);
  TVClass_GrainKoehnAnalysis* k = Main->GetKoehnAnalysis();
  TVClass_GrainFilters* f = k->GetFilterSet()->GetFilters();
  for (auto [d, r] : {std::pair{0.063, 0.0}, std::pair{0.02, 4.0}, std::pair{0.006, 0.0}, std::pair{0.0, 6.0}})
    f->AddFilter(d, r);
  k->SetNetWeight(10);
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(Q("D"), Q("N"), 12, 6);
  table->FieldDefs()->AddField(Q("P"), Q("N"), 12, 6);
  Main->GetMessVals(table.get(), false);
  using V = std::vector<std::pair<double, double>>;
  // The first fraction without remainder adds (its diameter, 100) to the curve only.
  EXPECT_EQ(CurvePoints(*Main), (V{{0.02, 60}, {0.063, 100}}));
  EXPECT_EQ(Records(*table), (V{{0.02, 40}}));
  table->ClearRecords();
  Main->GetMessVals(table.get(), true);
  EXPECT_EQ(Records(*table), (V{{0.02, 60}, {0.063, 100}}));
}

// The addon's filter factor and soil group come from the analysis's own curve.
TEST_F(GrainAnalysis, AddonValuesFromTheCurve) {
  Main->SetAnalysisType(an_Filter);
  Sieves(Main->GetFilterAnalysis(), {{4, 0}, {2, 40}, {0.5, 30}, {0.063, 28}, {0, 2}}, 100)->RecalcFilterData();
  TVClass_GrainAddon* addon = Main->GetGrainAddon();
  addon->CalcFg();
  addon->CalcDIN18196();
  // Passing 100, 60, 30, 2 at 4, 2, 0.5, 0.063: fines 2 %, P(2) = 60 gives gravel.
  EXPECT_EQ(addon->DIN18196().left(1), Q("G"));
  EXPECT_GT(addon->Fg(), 0);
  addon->CalcDg();
  EXPECT_EQ(addon->Dg(), 0) << "2 / 0.5 is no doubling: no Dg, the old value stays";
}

}  // namespace

namespace {

TEST_F(GrainAnalysis, MacrosOfLegendsAndReports) {
  Main->SetPVString(2, Q("A-17"));
  Main->SetPVString(3, Q("Kim"));
  Main->SetCompleted(45000);  // 15.03.2023
  Main->GetGrainAddon()->SetDg(0.754);
  Main->GetGrainAddon()->SetFg(7.5);
  auto macros = TVClass_LegendMacros::CreateRoot();
  macros->AddMacro(Q("a"))->LegendText = Q("$%GRAINExNr$ by $%grainexperson$ on $%GRAINAccDate$, Dg $%GRAINDg$");
  Main->CalculateLegendMacros(macros.get());
  EXPECT_EQ(macros->Item(0)->LegendText, Q("A-17 by Kim on 15.03.2023, Dg 0.75"));
  // Reports: the curve values first, then the analysis, hydrometer and sieve values.
  Main->SetAnalysisType(an_Filter);
  Sieves(Main->GetFilterAnalysis(), {{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}}, 100)->RecalcFilterData();
  Main->GetAlluviumAnalysis()->GetAlluviumConf()->GetGrainConfAreometer()->SetName(Q("H1"));
  const QString report =
      Main->CalculateReportValues(Q("$%GRAINSampleMassF$ g, $%GRAINAreometerName$, Fg $%GRAINFg$, d60 $%GRAINd60$"));
  EXPECT_EQ(report, Q("100 g, H1, Fg 7.5, d60 0.9000"));  // between 0.5 (20 %) and 1 (70 %)
  EXPECT_EQ(Main->CalculateReportValues(Q("no macros $here")), Q("no macros $here"));
}

}  // namespace
