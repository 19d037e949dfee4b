// The calculated depth values of layers, samples and well filters: each group under its
// fixed ids, rounded to the decimals asked and written with "." whatever the locale.

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <clocale>
#include <string>

#include "model/links/calculated_loc_type_vars.h"

namespace {

// The German number format for Qt and for the C library while a test runs.
class TGermanLocale {
 public:
  TGermanLocale() : FSaved(QLocale()), FSavedC(std::setlocale(LC_ALL, nullptr)) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  ~TGermanLocale() {
    QLocale::setDefault(FSaved);
    std::setlocale(LC_ALL, FSavedC.c_str());
  }

 private:
  QLocale FSaved;
  std::string FSavedC;
};

struct TExpected {
  qint32 ID;
  const char* Value;
};

void ExpectValues(const TLTO_CalculatedLocTypeVars& AVars, std::initializer_list<TExpected> AValues, const char* AWhat) {
  for (const TExpected& e : AValues) {
    EXPECT_EQ(AVars.GetValue(e.ID), QString::fromLatin1(e.Value)) << AWhat << ", id " << e.ID;
    EXPECT_EQ(AVars.HasValue(e.ID), *e.Value != 0) << AWhat << ", id " << e.ID;
  }
}

}  // namespace

TEST(CalculatedLocTypeVars, EachGroupWritesItsOwnDepthValues) {
  // HG 1.234, LG 5, NN 100, Angle 1, two decimals; in every locale.
  for (const bool german : {false, true}) {
    std::unique_ptr<TGermanLocale> locale;
    if (german) locale = std::make_unique<TGermanLocale>();
    const char* what = german ? "German locale" : "default locale";
    TLTO_CalculatedLocTypeVars vars;
    ASSERT_EQ(vars.Count(), 22);
    vars.SetLAYERInfo(1.234, 5, 100, 1, 2);
    ExpectValues(vars,
                 {{2, "3.77"}, {15, "1.23"}, {16, "5.00"}, {17, "98.77"}, {18, "95.00"},
                  {46, "1.23"}, {47, "5.00"}, {48, "98.77"}, {49, "95.00"},
                  // The sample and filter groups are not in context.
                  {19, ""}, {20, ""}, {42, ""}, {45, ""}, {21, ""}, {23, ""}, {53, ""}},
                 what);
    vars.SetPRBInfo(2, 3.5, 10, 1, 1);
    ExpectValues(vars, {{19, "8.0"}, {20, "6.5"}, {42, "2.0"}, {43, "3.5"}, {44, "8.0"}, {45, "6.5"}, {2, "3.77"}}, what);
    vars.SetFILInfo(4, 6, 10, 1, 0);
    ExpectValues(vars, {{21, "6"}, {22, "4"}, {23, "2"}, {50, "4"}, {51, "6"}, {52, "6"}, {53, "4"}, {19, "8.0"}}, what);
  }
}

TEST(CalculatedLocTypeVars, InclinationMultipliesBeforeTheSubtraction) {
  // Angle 0.5, HG 10, NN 50, no decimals: inclined top 5 and its level 45 (NN - HG x Angle).
  struct Case {
    const char* What;
    void (TLTO_CalculatedLocTypeVars::*Set)(double, double, double, double, qint32);
    qint32 Top, TopLevel, Bottom, BottomLevel;
  };
  const Case cases[] = {
      {"layer", &TLTO_CalculatedLocTypeVars::SetLAYERInfo, 46, 48, 47, 49},
      {"sample", &TLTO_CalculatedLocTypeVars::SetPRBInfo, 42, 44, 43, 45},
      {"filter", &TLTO_CalculatedLocTypeVars::SetFILInfo, 50, 52, 51, 53},
  };
  for (const Case& c : cases) {
    TLTO_CalculatedLocTypeVars vars;
    (vars.*c.Set)(10, 30, 50, 0.5, 0);
    ExpectValues(vars, {{c.Top, "5"}, {c.TopLevel, "45"}, {c.Bottom, "15"}, {c.BottomLevel, "35"}}, c.What);
  }
}

TEST(CalculatedLocTypeVars, UnknownIdsAndUnsetValuesAreEmpty) {
  TLTO_CalculatedLocTypeVars vars;
  EXPECT_EQ(vars.GetValue(1), QString());
  EXPECT_FALSE(vars.HasValue(1));
  EXPECT_EQ(vars.GetValue(23), QString()) << "the filter length before SetFILInfo";
  // Halves round away from zero.
  vars.SetLAYERInfo(0.125, 0.375, 0, 1, 2);
  ExpectValues(vars, {{15, "0.13"}, {16, "0.38"}, {2, "0.25"}, {17, "-0.13"}}, "halves");
}

// Depth values are written when read: whichever way they are read, the last value set
// counts, a text set over a number stands, and a copy reads what the original would.
TEST(CalculatedLocTypeVars, ValuesReadAfterLaterSettingsAndCopies) {
  TLTO_CalculatedLocTypeVars vars;
  vars.SetLAYERInfo(1, 2, 10, 1, 1);
  vars.SetLAYERInfo(3, 4.25, 10, 1, 2);
  vars.SetValue(TLTO_CalculatedLocTypeVars::cvLayerTo, QStringLiteral("text"));
  const TLTO_CalculatedLocTypeVars copy = vars;
  vars.SetValue(TLTO_CalculatedLocTypeVars::cvLayerFrom, QStringLiteral("later"));
  ExpectValues(copy, {{2, "1.25"}, {15, "3.00"}, {16, "text"}, {17, "7.00"}, {49, "5.75"}}, "copy");
  ExpectValues(vars, {{15, "later"}, {16, "text"}, {18, "5.75"}}, "original");
  QStringList byIndex;
  for (qint32 i = 0; i < vars.Count(); ++i)
    if (vars.Var(i).VarID == 2 || vars.Var(i).VarID == 46) byIndex << vars.Var(i).Value;
  EXPECT_EQ(byIndex, QStringList({QStringLiteral("1.25"), QStringLiteral("3.00")}));
  vars.SetLAYERInfo(0, 1, 10, 1, 0);
  ExpectValues(vars, {{15, "0"}, {16, "1"}}, "set again over texts");
}
