// The evaluation of one water analysis: carbonates, completeness, the estimate of a
// missing major compound, the ion balance, the total hardness and the protocol; then
// the sample's place in the Piper, Durov and genesis charts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../elements/element_fixtures.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/reloaded.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

// mg/l per mmol(eq)/l of the ions, by parameter number.
constexpr double kFactor[] = {0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0333, 0.0282,
                              0.0208, 0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316};

const char* const kFields[kDiagParamCount] = {"CA", "MG",  "NA",    "K",     "HCO3", "CO3", "CL", "SO4",
                                              "FE_G", "MN", "NH4",  "NO3",   "NO2",  "PO4_O", "AR", "PH",
                                              "MWERT", "PWERT", "KH", "GH", "CSV_MN", "LEITF"};

// One water analysis as a table row: ions given in mmol(eq)/l (stored as mg/l), the
// others as stored.
using TAnalysis = std::map<std::string, double>;

bool IsIon(const std::string& AName, qint32& ANo) {
  for (qint32 i = 0; i < 14; ++i)
    if (AName == kFields[i]) return ANo = i, true;
  return false;
}

// A measurement table of the water-analysis fields (named "WAS:CA" and so on, or
// plain), the sample name and date, and further plain fields.
class WaterTable {
 public:
  explicit WaterTable(bool APrefixed = true, const QStringList& AExtra = {}) : Table(TVClass_Table::CreateRoot()) {
    const QString prefix = APrefixed ? S("WAS:") : QString();
    Table->FieldDefs()->AddField(prefix + S("SMPNAME"), S("C"), 20, 0);
    Table->FieldDefs()->AddField(prefix + S("SMPDATE"), S("C"), 10, 0);
    // The default parameter names read phosphate from "PO4", plain records from "PO4_O".
    for (const char* f : kFields)
      Table->FieldDefs()->AddField(prefix + (APrefixed && S(f) == S("PO4_O") ? S("PO4") : S(f)), S("N"), 20, 10);
    for (const QString& f : AExtra) Table->FieldDefs()->AddField(f, S("N"), 20, 10);
    Prefix = prefix;
  }

  TVClass_Record* Add(const TAnalysis& AValues, const char* AName = "W1", const char* ADate = "01.06.2024") {
    TVClass_Record* r = Table->AppendRecord();
    r->SetValue(0, S(AName));
    r->SetValue(1, S(ADate));
    for (const auto& [name, value] : AValues) {
      qint32 no = -1;
      const double stored = IsIon(name, no) ? value / kFactor[no] : value;
      qint32 field = Table->FindFieldIndex(Prefix + QString::fromStdString(name));
      if (field < 0) field = Table->FindFieldIndex(QString::fromStdString(name));
      EXPECT_GE(field, 0) << name;
      r->SetValue(field, QString::number(stored, 'g', 15));
    }
    return r;
  }

  std::unique_ptr<TVClass_Table> Table;
  QString Prefix;
};

// All major compounds: cations 2.03, anions 1.97 mmol(eq)/l, so 0.06 / (4 / 2) = 3 %.
// The missing minor ones count 0.00001 mg/l each, far below what is compared.
TAnalysis Balanced3Percent(double AScale = 1) {
  return {{"CA", 1.0 * AScale},  {"MG", 0.5 * AScale}, {"NA", 0.5 * AScale}, {"K", 0.03 * AScale},
          {"HCO3", 1.0 * AScale}, {"CL", 0.5 * AScale}, {"SO4", 0.47 * AScale}};
}

TAnalysis Without(TAnalysis A, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames) A.erase(n);
  return A;
}

TAnalysis With(TAnalysis A, const TAnalysis& AMore) {
  for (const auto& [k, v] : AMore) A[k] = v;
  return A;
}

class DiagParams : public ::testing::Test {
 protected:
  void SetUp() override {
    InitElementTests();
    Params = TVClass_DiagParams::CreateRoot();
  }

  // Reads the record and evaluates it with the protocol in mode 0.
  TDiagramInfoLog Evaluate(WaterTable& ATable, const TVClass_Record* ARecord, bool AUseIonBalance = true) {
    Params->InitFieldIndices(ATable.Table->FieldDefs(), false);
    Params->SetValuesFromRecord(ARecord);
    double unused = 0;
    Lines.clear();
    return Params->EvaluateAnalysis(&Lines, 0, unused, AUseIonBalance);
  }

  double Meq(qint32 ANo) const { return Params->Matrix().Param[ANo]; }

  std::unique_ptr<TVClass_DiagParams> Params;
  QStringList Lines;
};

TEST_F(DiagParams, ListHoldsTheTwentyTwoParametersWithTheirFields) {
  ASSERT_EQ(Params->Count(), kDiagParamCount);
  EXPECT_EQ(Params->Item(0)->ParameterName(), S("WAS:CA"));
  EXPECT_EQ(Params->Item(8)->ParameterName(), S("WAS:FE_G"));
  EXPECT_EQ(Params->Item(13)->ParameterName(), S("WAS:PO4"));
  EXPECT_EQ(Params->Item(21)->ParameterName(), S("WAS:LEITF"));
  EXPECT_EQ(Params->Item(2)->GetUserClassName(), S("Na"));
  EXPECT_EQ(Params->Item(15)->GetUserClassName(), S("pH-value"));
  // A stored list with parameters changed and one missing is completed on load.
  Params->Item(0)->SetParameterName(S("ION:CA"));
  Params->FindParam(15)->SetParameterName(S("FPA:PH"));
  Params->AtFree(3);
  auto back = Reloaded(*Params);
  ASSERT_EQ(back->Count(), kDiagParamCount);
  EXPECT_EQ(back->FindParam(0)->ParameterName(), S("ION:CA"));
  EXPECT_EQ(back->FindParam(3)->ParameterName(), S("WAS:K"));
  QStringList types{S("GWL")};
  back->GetUsedDatTypes(types);
  EXPECT_EQ(types, (QStringList{S("GWL"), S("ION"), S("WAS"), S("FPA")}));
}

TEST_F(DiagParams, SampleIsReadByFullOrPlainFieldNames) {
  WaterTable table;
  TVClass_Record* r = table.Add({{"CA", 2.0}, {"PH", 7.2}}, "W7", "03.04.2024");
  Params->InitFieldIndices(table.Table->FieldDefs(), false);
  Params->SetValuesFromRecord(r);
  EXPECT_NEAR(Params->Matrix().Param[dpCa], 2.0 / 0.0499, 1e-9);
  EXPECT_DOUBLE_EQ(Params->Matrix().Param[dpPH], 7.2);
  EXPECT_DOUBLE_EQ(Params->GetParamValue(15), 7.2);
  EXPECT_EQ(Params->ProtokollLines(), (QStringList{QString(), S("W7 / 03.04.2024")}));
  // Cut names look for "CA" and find nothing in a table of "WAS:CA" fields.
  Params->InitFieldIndices(table.Table->FieldDefs(), true);
  Params->SetValuesFromRecord(r);
  EXPECT_EQ(Params->Matrix().Param[dpCa], 0);
  WaterTable plain(false);
  Params->InitFieldIndices(plain.Table->FieldDefs(), true);
  Params->SetValuesFromRecord(plain.Add({{"CA", 2.0}}));
  EXPECT_NEAR(Params->Matrix().Param[dpCa], 2.0 / 0.0499, 1e-9);
}

// Carbonates derived when HCO3 and CO3 were not analysed, with the source of the values
// (1 carbonate hardness, 2 m-value, 3 m- and p-value, 4 analysed).
TEST_F(DiagParams, CarbonatesComeFromTheMValuePValueOrHardness) {
  const TAnalysis base = Without(Balanced3Percent(), {"HCO3"});
  struct {
    const char* Case;
    TAnalysis Extra;
    qint32 Source;
    double HCO3, CO3;  // mg/l taken into the analysis
    double OH;         // -99: not calculated
  } cases[] = {
      // (5 - 2 * 1) * 61 = 183, 1 * 60.06
      {"p below half of m", {{"MWERT", 5}, {"PWERT", 1}}, 3, 183, 60.06, 0},
      // p = m / 2: no HCO3, CO3 2 * 60.06
      {"p half of m", {{"MWERT", 4}, {"PWERT", 2}}, 3, 0, 120.12, 0},
      // (2 - 1.5) * 60.06 = 30.03, OH = 2 * 1.5 - 2 = 1
      {"p above half of m", {{"MWERT", 2}, {"PWERT", 1.5}}, 3, 0, 30.03, 1},
      // p = m: all hydroxide, 3 * 17
      {"p equal to m", {{"MWERT", 3}, {"PWERT", 3}}, 3, 0, 0, 51},
      // 5 * 61
      {"m alone", {{"MWERT", 5}}, 2, 305, 0, -99},
      // a stored -0.5 for m is used as 0.5: 30.5
      {"m below detection", {{"MWERT", -0.5}}, 2, 30.5, 0, -99},
      // 10 * 21.8
      {"hardness alone", {{"KH", 10}}, 1, 218, 0, -99},
      // the hardness comes before the m-value: 14 * 21.8
      {"hardness and m", {{"MWERT", 5}, {"KH", 14}}, 2, 305.2, 0, -99},
  };
  WaterTable table;
  for (const auto& c : cases) {
    const TDiagramInfoLog log = Evaluate(table, table.Add(With(base, c.Extra)));
    EXPECT_EQ(log.Karbonat_Subst, c.Source) << c.Case;
    EXPECT_NEAR(Meq(dpCO3), c.CO3 * 0.0333, 1e-9) << c.Case;
    EXPECT_NEAR(log.OH, c.OH, 1e-9) << c.Case;
    if (c.HCO3 > 0) {
      EXPECT_NEAR(Meq(dpHCO3), c.HCO3 * 0.0164, 1e-9) << c.Case;
      EXPECT_EQ(log.Hauptinhalte_vollst, 2) << c.Case;
    } else {
      // No HCO3 from the m-value: it counts as missing and is estimated.
      EXPECT_EQ(log.Hauptinhalte_vollst, 1) << c.Case;
    }
  }
  // m = 5, p = 1 in the protocol.
  Evaluate(table, table.Add(With(base, {{"MWERT", 5}, {"PWERT", 1}})));
  EXPECT_TRUE(Lines.contains(S("HCO3 from m-Value/p-Value in mg/l : 183.00\r\nCO3 from m-Value/p-Value in mg/l : 60.06")))
      << Lines.join(u'|').toStdString();
  // Analysed carbonates stay and are compared with the m-value.
  const TDiagramInfoLog analysed = Evaluate(table, table.Add(With(Balanced3Percent(), {{"MWERT", 5}})));
  EXPECT_EQ(analysed.Karbonat_Subst, 4);
  EXPECT_NEAR(Meq(dpHCO3), 1.0, 1e-9);
  // HCO3 61 mg/l against 305 from m
  EXPECT_FALSE(analysed.Karbonat_Subst_Plausi[1][2]);
  EXPECT_TRUE(Lines.contains(S("Contradictory parameters :")));
  EXPECT_TRUE(Lines.contains(S("HCO3 and m-Value implausible\r\nHCO3 analysed in mg/l : 60.98\r\n"
                               "HCO3 calculated in mg/l via m-Value : 305.00")))
      << Lines.join(u'|').toStdString();
  // m = 5 gives 14 degrees: a hardness of 10 contradicts it.
  const TDiagramInfoLog hardness = Evaluate(table, table.Add(With(base, {{"MWERT", 5}, {"KH", 10}})));
  EXPECT_FALSE(hardness.Karbonat_Subst_Plausi[1][0]);
  EXPECT_TRUE(Evaluate(table, table.Add(With(base, {{"MWERT", 5}, {"KH", 14}}))).Karbonat_Subst_Plausi[1][0]);
  // Without the ion-balance evaluation nothing is derived.
  EXPECT_EQ(Evaluate(table, table.Add(With(base, {{"MWERT", 5}, {"PWERT", 1}})), false).Karbonat_Subst, 0);
  EXPECT_EQ(Meq(dpHCO3), 0);
}

TEST_F(DiagParams, ValuesBelowTheDetectionLimitAreNormalised) {
  WaterTable table;
  struct {
    double Stored;  // mg/l of Ca
    double Used;
  } cases[] = {{-0.5, 0.5}, {-70, 0}, {-49.9, 49.9}, {-50, -50}, {-100, -100}, {-120, -120}, {3, 3}};
  for (const auto& c : cases) {
    TVClass_Record* r = table.Add(Balanced3Percent());
    r->SetValue(table.Table->FindFieldIndex(S("WAS:CA")), QString::number(c.Stored));
    Evaluate(table, r);
    EXPECT_NEAR(Meq(dpCa), c.Used * 0.0499, 1e-9) << c.Stored;
  }
}

// Fehler = (cations - anions) / (TDS / 2), TDS the sum of the ions in mmol(eq)/l.
TEST_F(DiagParams, IonBalanceIsPlausibleByItsErrorAndTheIonSum) {
  WaterTable table;
  struct {
    const char* Case;
    TAnalysis Analysis;
    double ErrorPercent;
    qint32 Plausible;
  } cases[] = {
      // 2.03 - 1.97 over 4 / 2: 3 %, a sum below 5 allows 5 %
      {"3 % at TDS 4", Balanced3Percent(), 3.0, 1},
      // the same shares at TDS 6 allow 2 % only
      {"3 % at TDS 6", Balanced3Percent(1.5), 3.0, 0},
      // cations 3.015, anions 2.985: 0.03 / 3 = 1 %
      {"1 % at TDS 6", With(Balanced3Percent(1.5), {{"K", 0.015}, {"SO4", 0.735}}), 1.0, 1},
      // cations 2.06, anions 1.94: 0.12 / 2 = 6 % at TDS 4
      {"6 % at TDS 4", With(Balanced3Percent(), {{"K", 0.06}, {"SO4", 0.44}}), 6.0, 0},
      // hydrogen ions of pH 3: 1 mmol/l more cations, (3.03 - 1.97) / 2 = 53 %
      {"pH 3", With(Balanced3Percent(), {{"PH", 3}}), 53.0, 0},
      // pH 0 and above 14 are not analysed and add nothing
      {"pH 0", With(Balanced3Percent(), {{"PH", 0}}), 3.0, 1},
      {"pH 15", With(Balanced3Percent(), {{"PH", 15}}), 3.0, 1},
  };
  for (const auto& c : cases) {
    const TDiagramInfoLog log = Evaluate(table, table.Add(c.Analysis));
    const Datensatz& d = Params->Matrix();
    EXPECT_EQ(d.Durchfuehrbarkeit, 2) << c.Case;
    EXPECT_NEAR(d.Fehler * 100, c.ErrorPercent, 0.01) << c.Case;
    EXPECT_EQ(d.Plausibility, c.Plausible) << c.Case;
    EXPECT_EQ(log.Ionenbilanz_plausi, c.Plausible == 1) << c.Case;
    EXPECT_TRUE(Lines.contains(S("Major compounds fully analysed (Ca,Mg,Na,K,HCO3/CO3,Cl,SO4)"))) << c.Case;
    EXPECT_TRUE(Lines.contains(S("Ion balance error in % : ") + QString::number(c.ErrorPercent, 'f', 2))) << c.Case;
    EXPECT_TRUE(Lines.contains(c.Plausible ? S("Ion balance error plausible (after DVWK 1992)")
                                           : S("Ion balance error implausible (after DVWK 1992)")))
        << c.Case;
  }
  EXPECT_NEAR(Params->Matrix().TDS, 4.0, 1e-4);
}

// One missing major compound is estimated from the ion balance.
TEST_F(DiagParams, OneMissingMajorCompoundIsEstimated) {
  WaterTable table;
  struct {
    const char* Case;
    TAnalysis Analysis;
    qint32 Estimated;  // parameter number, -1 none
    double Value;      // mmol(eq)/l, -999: not evaluable
    const char* Name;
  } cases[] = {
      // cations 2.03 - anions 1.47
      {"chloride", Without(Balanced3Percent(), {"CL"}), dpCl, 0.56, "Cl"},
      // cations 0.73 - anions 1.47 is negative
      {"negative chloride", With(Without(Balanced3Percent(), {"CL"}), {{"CA", 0.1}, {"MG", 0.1}}), dpCl, -999, "Cl"},
      // anions 1.97 - cations 1.03
      {"calcium", Without(Balanced3Percent(), {"CA"}), dpCa, 0.94, "Ca"},
      // both alkalis: anions 1.97 - cations 1.5, stored in Na
      {"both alkalis", Without(Balanced3Percent(), {"NA", "K"}), dpNa, 0.47, "Total alkalis"},
      // one alkali alone counts as one missing compound: anions 1.97 - cations 1.53
      {"sodium alone", Without(Balanced3Percent(), {"NA"}), dpNa, 0.44, "Na"},
      // anions 1.97 - cations 2.0
      {"potassium alone, negative", Without(Balanced3Percent(), {"K"}), dpK, -999, "K"},
      {"two missing", Without(Balanced3Percent(), {"CA", "MG"}), -1, -999, ""},
  };
  for (const auto& c : cases) {
    const TDiagramInfoLog log = Evaluate(table, table.Add(c.Analysis));
    const Datensatz& d = Params->Matrix();
    if (c.Value == -999) {
      EXPECT_EQ(d.Durchfuehrbarkeit, 0) << c.Case;
      EXPECT_EQ(d.TDS, -999) << c.Case;
      EXPECT_EQ(d.Fehler, -999) << c.Case;
      EXPECT_FALSE(log.subst_Hauptinhalt_plausi) << c.Case;
      if (c.Estimated >= 0) { EXPECT_EQ(d.Param[c.Estimated], -999) << c.Case; }
      continue;
    }
    EXPECT_EQ(d.Durchfuehrbarkeit, 1) << c.Case;
    EXPECT_EQ(d.Fehler, -999) << c.Case;
    EXPECT_EQ(d.Plausibility, 0) << c.Case;
    EXPECT_NEAR(d.Param[c.Estimated], c.Value, 1e-4) << c.Case;
    EXPECT_EQ(log.substituierter_Hauptinhalt, S(c.Name)) << c.Case;
    EXPECT_TRUE(log.subst_Hauptinhalt_plausi) << c.Case;
  }
}

TEST_F(DiagParams, PotassiumAloneMissingIsEstimatedLikeSodium) {
  // Cations without K 2.0 against anions 2.3: K = 0.3.
  WaterTable table;
  const TDiagramInfoLog log =
      Evaluate(table, table.Add({{"CA", 1.0}, {"MG", 0.5}, {"NA", 0.5}, {"HCO3", 1.0}, {"CL", 0.8}, {"SO4", 0.5}}));
  EXPECT_EQ(Params->Matrix().Durchfuehrbarkeit, 1);
  EXPECT_NEAR(Meq(dpK), 0.3, 1e-4);
  EXPECT_EQ(log.substituierter_Hauptinhalt, S("K"));
  // A sample after it that lacks K with more cations than anions is not evaluable,
  // whatever the sample before left.
  Evaluate(table, table.Add({{"CA", 2.0}, {"MG", 0.5}, {"NA", 0.5}, {"HCO3", 1.0}, {"CL", 0.8}, {"SO4", 0.5}}));
  EXPECT_EQ(Params->Matrix().Durchfuehrbarkeit, 0);
}

TEST_F(DiagParams, WithoutIonBalanceMissingCompoundsCountAsZero) {
  WaterTable table;
  const TDiagramInfoLog log = Evaluate(table, table.Add({{"CA", 1.0}, {"CL", 1.0}}), false);
  EXPECT_EQ(log.Hauptinhalte_vollst, 2);
  EXPECT_EQ(Params->Matrix().Durchfuehrbarkeit, 2);
  EXPECT_EQ(Meq(dpMg), 0);
  EXPECT_EQ(Meq(dpFe), 0);
  EXPECT_TRUE(log.Nebeninhalte_vollst);
  EXPECT_NEAR(Params->Matrix().Fehler, 0, 1e-12);
}

TEST_F(DiagParams, TotalHardnessIsCheckedAgainstCalciumAndMagnesium) {
  WaterTable table;
  // (1.0 + 0.5) * 2.8 = 4.2 degrees; 4.4 is 4.5 % off, 5.0 16 %
  struct {
    double GH;
    bool Plausible;
    double Deviation;
  } cases[] = {{4.2, true, 0}, {4.4, true, 0}, {5.0, false, (4.2 - 5.0) / 5.0}, {0, true, 0}};
  for (const auto& c : cases) {
    const TDiagramInfoLog log = Evaluate(table, table.Add(With(Balanced3Percent(), {{"GH", c.GH}})));
    EXPECT_EQ(log.Gesamthaerte_plausi, c.Plausible) << c.GH;
    EXPECT_NEAR(log.Gesamthaerte_fehler, c.Deviation, 1e-9) << c.GH;
    EXPECT_EQ(Lines.contains(S("Percentage deviation calculated from total hardness (%) : -16.00\r\n"
                               "(calculated from Erd alkali concentration)")),
              !c.Plausible)
        << c.GH;
  }
}

// The ion balance of a record with the plain field names, as the macro language asks it.
TEST_F(DiagParams, IonBalanceOfAPlainRecordInTheProtocolModes) {
  WaterTable table(false, {S("NO3_N"), S("FE_2")});
  // Nitrate given as nitrogen: 1 mg/l N is 4.429 mg/l NO3; iron(II) 2 mg/l.
  TVClass_Record* r = table.Add(Without(Balanced3Percent(), {"CL"}));
  r->SetValue(table.Table->FindFieldIndex(S("NO3_N")), S("1"));
  r->SetValue(table.Table->FindFieldIndex(S("FE_2")), S("2"));
  QStringList summary;
  double value = 0;
  Params->PVR_GetIonenBilanz(table.Table->FieldDefs(), r, &summary, value, 2);
  EXPECT_NEAR(Meq(dpNO3), 4.429 * 0.0161, 1e-9);
  EXPECT_NEAR(Meq(dpFe), 2 * 0.0358, 1e-9);
  EXPECT_EQ(value, -999);
  ASSERT_GE(summary.size(), 2);
  EXPECT_EQ(summary[0], S("not analysed: Cl,Mn,NH4,NO2,PO4(o)"));
  EXPECT_EQ(summary[1], S("estimated: Cl"));
  EXPECT_EQ(summary.size(), 2);

  // Mode 1 tags each line; the value is the error in percent.
  WaterTable complete(false);
  QStringList tagged;
  Params->PVR_GetIonenBilanz(complete.Table->FieldDefs(), complete.Add(Balanced3Percent()), &tagged, value, 1);
  EXPECT_NEAR(value, 3.0, 0.01);
  EXPECT_TRUE(tagged.contains(S("* Major compounds\tMajor compounds fully analysed (Ca,Mg,Na,K,HCO3/CO3,Cl,SO4)")))
      << tagged.join(u'|').toStdString();
  EXPECT_TRUE(tagged.contains(S("* Ion balance plausible\tIon balance error plausible (after DVWK 1992)")));
  EXPECT_TRUE(tagged.contains(S("* Minor compounds missing\tMinor compounds not analysed : Fe, Mn, NH4, NO3, NO2, PO4(o)")));
  // Mode 0 leaves the value alone; the check works without a protocol.
  value = 7;
  Params->PVR_GetIonenBilanz(complete.Table->FieldDefs(), complete.Add(Balanced3Percent()), nullptr, value, 0);
  EXPECT_EQ(value, 7);
  Params->PVR_CheckIonenBilanz(complete.Table->FieldDefs(), complete.Add(Balanced3Percent()), nullptr);
  EXPECT_EQ(Params->Matrix().Durchfuehrbarkeit, 2);
}

TEST_F(DiagParams, EstimateAndImpossibleEvaluationInTheProtocol) {
  WaterTable table;
  Evaluate(table, table.Add(Without(Balanced3Percent(), {"CL"})));
  EXPECT_TRUE(Lines.contains(S("Major compound not analysed : Cl")));
  EXPECT_TRUE(Lines.contains(S("Cl: estimated concentration using the ionic balance in mmol(eq)/l : 0.56")))
      << Lines.join(u'|').toStdString();
  EXPECT_TRUE(Lines.contains(S("Evaluation of ion balance impossible - interpretation uncertain")));
  Evaluate(table, table.Add(With(Without(Balanced3Percent(), {"CL"}), {{"CA", 0.1}, {"MG", 0.1}})));
  EXPECT_TRUE(Lines.contains(S("Estimation of concentration via ion balance incorrect for : Cl\r\nEstimated error for")))
      << Lines.join(u'|').toStdString();
}

// Piper points of pure waters, without the ion-balance evaluation (missing ions are 0).
// Cation triangle: x = -f - 0.866 g / 1.732 - 0.02, y = 0.866 g; anion triangle:
// x = e + 0.866 l / 1.732 + 0.02, y = 0.866 l; diamond: x = (l + e - f - g) / 2,
// y = sin 60 (l + e + f + g) + 0.02.
TEST_F(DiagParams, PiperPointsOfPureWaters) {
  WaterTable table;
  struct {
    const char* Case;
    TAnalysis Analysis;
    Piper_Parameter Point;
  } cases[] = {
      {"Ca and Cl", {{"CA", 2}, {"CL", 2}}, {-1.02, 0, 1.02, 0, 0, 1.752051}},
      {"Na+K and HCO3", {{"NA", 1}, {"K", 1}, {"HCO3", 2}}, {-0.02, 0, 0.02, 0, 0, 0.02}},
      {"Mg and SO4", {{"MG", 1}, {"SO4", 1}}, {-0.52, 0.866, 0.52, 0.866, 0, 1.752051}},
      {"Ca+Mg and Cl+SO4", {{"CA", 1}, {"MG", 1}, {"CL", 1}, {"SO4", 1}}, {-0.77, 0.433, 0.77, 0.433, 0, 1.752051}},
      {"Ca and HCO3", {{"CA", 1}, {"HCO3", 1}}, {-1.02, 0, 0.02, 0, -0.5, 0.886025}},
  };
  for (const auto& c : cases) {
    TVClass_Record* r = table.Add(c.Analysis);
    Params->InitFieldIndices(table.Table->FieldDefs(), false);
    Params->SetValuesFromRecord(r);
    Params->CalculatePiper(false);
    ASSERT_TRUE(Params->Durchfuehrbar()) << c.Case;
    const Piper_Parameter& p = Params->PiperResults();
    EXPECT_NEAR(p.x_Kation, c.Point.x_Kation, 1e-6) << c.Case;
    EXPECT_NEAR(p.y_Kation, c.Point.y_Kation, 1e-6) << c.Case;
    EXPECT_NEAR(p.x_Anion, c.Point.x_Anion, 1e-6) << c.Case;
    EXPECT_NEAR(p.y_Anion, c.Point.y_Anion, 1e-6) << c.Case;
    EXPECT_NEAR(p.x_Vierstoff, c.Point.x_Vierstoff, 1e-6) << c.Case;
    EXPECT_NEAR(p.y_Vierstoff, c.Point.y_Vierstoff, 1e-6) << c.Case;
  }
  // No anions: no point, the previous one stays.
  Params->SetValuesFromRecord(table.Add({{"CA", 1}}));
  Params->CalculatePiper(false);
  EXPECT_FALSE(Params->Durchfuehrbar());
  EXPECT_NEAR(Params->PiperResults().x_Vierstoff, -0.5, 1e-6);
  // With the evaluation on, a sample missing two majors gets no point.
  Params->SetValuesFromRecord(table.Add({{"CA", 1}, {"HCO3", 1}}));
  Params->CalculatePiper(true);
  EXPECT_FALSE(Params->Durchfuehrbar());
  // The protocol collects the sample headers and findings until cleared.
  EXPECT_TRUE(Params->Protokoll().contains(S("W1 / 01.06.2024")));
  Params->ClearProtokoll();
  EXPECT_TRUE(Params->Protokoll().isEmpty());
}

// Durov: a = Mg / (Mg + Ca + Na), b = Na / (...), x = -a cos 30, y = b + a cos 60;
// c = Cl / (Cl + SO4 + HCO3), d = SO4 / (...), x = c + d cos 60, y = d cos 30 + 1.
TEST_F(DiagParams, DurovPointOfAComplexWater) {
  WaterTable table;
  Params->InitFieldIndices(table.Table->FieldDefs(), false);
  Params->SetValuesFromRecord(
      table.Add({{"CA", 1}, {"MG", 1}, {"NA", 2}, {"K", 0.06}, {"HCO3", 1}, {"CL", 1}, {"SO4", 2}}));
  Params->CalculateDurov();
  ASSERT_TRUE(Params->Durchfuehrbar());
  const Durov_Parameter& d = Params->DurovResults();
  // a = 0.25, b = 0.5; c = 0.25, d = 0.5
  EXPECT_NEAR(d.x_Kation, -0.216506, 1e-6);
  EXPECT_NEAR(d.y_Kation, 0.625, 1e-6);
  EXPECT_NEAR(d.x_Anion, 0.5, 1e-6);
  EXPECT_NEAR(d.y_Anion, 1.433013, 1e-6);
}

// The genesis type by the ratios of the ions (mmol(eq)/l).
TEST_F(DiagParams, GenesisTypeAndPoint) {
  WaterTable table;
  struct {
    const char* Case;
    TAnalysis Analysis;
    Valjasko_Parameter Result;
    const char* TypeLine;
    const char* GenesisLine;
  } cases[] = {
      // HCO3 3 >= Ca + Mg 1.5: u = 1.5 / 2.1, v = 0.1 / 2.1; x = -u cos 30, y = v + u / 2;
      // rule 6 holds; balance (3.6 - 3.6) / 3.6 = 0 at TDS 7.2: tolerance 0.01
      {"sodium carbonate",
       {{"CA", 1}, {"MG", 0.5}, {"NA", 2}, {"K", 0.1}, {"HCO3", 3}, {"CL", 0.5}, {"SO4", 0.1}},
       {-0.618590, 0.404762, 1, 1, 6},
       "* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ ",
       "* Genese-Typ nach Rechlin : 6"},
      // Ca + Mg 3 > HCO3 1, HCO3 + SO4 3.5 >= 3: u = 2 / 3, v = 2.5 / 3; rule 2 holds;
      // balance (3.6 - 4) / 3.8 is off
      {"sulphate sodium",
       {{"CA", 2}, {"MG", 1}, {"NA", 0.5}, {"K", 0.1}, {"HCO3", 1}, {"CL", 0.5}, {"SO4", 2.5}},
       {0.666667, 0.833333, 2, 0, 2},
       "* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ",
       "* Genese-Typ nach Rechlin : 2"},
      // Ca + Mg 2.5 > HCO3 + SO4 1.5 >= Ca 1: u = 1.5 / 2.7, v = 0.5 / 2.7; rule 5
      {"magnesium sulphate",
       {{"CA", 1}, {"MG", 1.5}, {"NA", 1}, {"K", 0.2}, {"HCO3", 0.5}, {"CL", 2}, {"SO4", 1}},
       {0.555556, 0.185185, 3, 0, 5},
       "* Typ nach Valjasko/Rechlin/Schirrmeister : Magnesium-Sulfat-Typ",
       "* Genese-Typ nach Rechlin : 5"},
      // Ca 3 > HCO3 + SO4 1: u = 1 / 4.1, v = 2 / 4.1; x = u + v / 2, y = -v cos 30;
      // only rule 8 holds; balance 0.1 / 5.05 within 0.03 at TDS 10.1
      {"chloride",
       {{"CA", 3}, {"MG", 1}, {"NA", 1}, {"K", 0.1}, {"HCO3", 0.5}, {"CL", 4}, {"SO4", 0.5}},
       {0.487805, -0.422451, 4, 1, 8},
       "* Typ nach Valjasko/Rechlin/Schirrmeister : Chlorid-Typ",
       "* Genese-Typ nach Rechlin : 8"},
      // Typ 2 again, but u = 0.2 / 3, v = 2.5 / 3 matches no rule
      {"no marked type",
       {{"CA", 1}, {"MG", 0.2}, {"NA", 2}, {"K", 0.1}, {"HCO3", 1}, {"CL", 0.5}, {"SO4", 2.5}},
       {0.066667, 0.833333, 2, 0, -1},
       "* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ",
       "* kein markanter Genese-Typ nach Rechlin "},
  };
  Params->InitFieldIndices(table.Table->FieldDefs(), false);
  for (const auto& c : cases) {
    Params->ClearProtokoll();
    Params->SetValuesFromRecord(table.Add(c.Analysis));
    Params->CalculateGenese();
    ASSERT_TRUE(Params->Durchfuehrbar()) << c.Case;
    const Valjasko_Parameter& g = Params->GeneseResults();
    EXPECT_NEAR(g.x, c.Result.x, 1e-6) << c.Case;
    EXPECT_NEAR(g.y, c.Result.y, 1e-6) << c.Case;
    EXPECT_EQ(g.Typ, c.Result.Typ) << c.Case;
    EXPECT_EQ(g.Interpretation, c.Result.Interpretation) << c.Case;
    EXPECT_EQ(g.Genese_typ, c.Result.Genese_typ) << c.Case;
    const QStringList lines = Params->ProtokollLines();
    EXPECT_TRUE(lines.contains(S(c.TypeLine))) << c.Case;
    EXPECT_TRUE(lines.contains(S(c.GenesisLine))) << c.Case;
    EXPECT_TRUE(lines.contains(c.Result.Interpretation
                                   ? S("* Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ vorhanden")
                                   : S("* keine Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ !")))
        << c.Case;
  }
}

}  // namespace
