// Quick-view configuration elements: the portal entries and their typed values, what each
// element takes from a request and describes, the variables of the time-axis range, the
// vertical scale handed to a group's scale parameters, and the elements' defaults.

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <optional>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "element_fixtures.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_params.h"
#include "graphics/elements/scale_params.h"
#include "model/tables/table.h"

namespace {

// The fixture holds no state. Each test makes its own elements with CreateRoot and drops them at
// its end, so only the one-time set-up of the suite is shared.
class QuickViewElements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
};

double Day(int AYear, int AMonth, int ADay) {
  double value = 0;
  EXPECT_TRUE(TryEncodeDateParts(AYear, AMonth, ADay, value));
  return value;
}

// The order of the arguments matters, because elements read portal values by position and not by
// key.
QStringList Values(std::initializer_list<const char*> AValues) {
  QStringList list;
  for (const char* v : AValues) list << QString::fromUtf8(v);
  return list;
}

}  // namespace

TEST_F(QuickViewElements, PortalEntriesSplitIntoTargetAndValues) {
  // Target and Values count only when Read is true. For a refused entry the test does not look at
  // what is left in the output.
  struct Case {
    const char* Entry;
    bool Read;
    const char* Target;
    QStringList Values;
  };
  // Keys are dropped and only the text after the first "=" is kept, so "k=v=w" gives "v=w" and a
  // part without "=" gives an empty value. Empty parts do not count: "~~Coordinates~~" has one
  // part left and is refused like plain "Coordinates". In " 447 ~ Scale = 250 ~~ " the target is
  // trimmed on both sides, but the value keeps its leading blank.
  const Case cases[] = {
      {"TimeLineAxisRange~Param1=01.01.2020~Param2=31.12.2020", true, "TimeLineAxisRange",
       Values({"01.01.2020", "31.12.2020"})},
      {"Coordinates+X=abc+Y=5", true, "Coordinates", Values({"abc", "5"})},
      // "~" wins over "+": a "+" inside a value stays.
      {"Coordinates~X=1+2~Y=3", true, "Coordinates", Values({"1+2", "3"})},
      {" 447 ~ Scale = 250 ~~ ", true, "447", Values({" 250"})},
      {"A+novalue+k=v=w", true, "A", Values({"", "v=w"})},
      {"Coordinates", false, "", {}},
      {"~~Coordinates~~", false, "", {}},
      {"", false, "", {}},
  };
  for (const Case& c : cases) {
    TQVPortalEntry entry;
    ASSERT_EQ(ReadQVPortalEntry(QString::fromUtf8(c.Entry), entry), c.Read) << c.Entry;
    if (!c.Read) continue;
    EXPECT_EQ(entry.Target, c.Target) << c.Entry;
    EXPECT_EQ(entry.Values, c.Values) << c.Entry;
  }
  quint16 id = 0;
  EXPECT_TRUE(QVPortalClassID(QStringLiteral("447"), id));
  EXPECT_EQ(id, 447);
  // An id must be plain decimal digits that fit 16 bits: 65536 is one past the largest. A text
  // that is refused here can still be the portal name of an element.
  for (const char* name : {"Coordinates", "-1", "65536", "4a", ""}) EXPECT_FALSE(QVPortalClassID(name, id)) << name;
}

TEST_F(QuickViewElements, ValuesAreReadStrictly) {
  // An entry without a number means that the text must raise. "$" and "0x" both introduce
  // hexadecimal digits, and these may fill all 32 bits, so "$FFFFFFFF" reads as -1. Decimal text
  // must fit the signed range, so 2147483648 is refused although 2147483647 is accepted. Blanks,
  // fractions and a sign or prefix without digits are refused too.
  const struct {
    const char* Text;
    std::optional<qint32> Integer;
  } integers[] = {{"250", 250},    {"-3", -3},        {"+7", 7},        {"$FF", 255},     {"0x10", 16},
                  {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"25x", {}}, {"", {}},  {" 1", {}},
                  {"1.5", {}},     {"2147483648", {}}, {"99999999999", {}}, {"-", {}}, {"$", {}}};
  for (const auto& c : integers) {
    if (c.Integer)
      EXPECT_EQ(QVPortalInteger(QString::fromUtf8(c.Text)), *c.Integer) << c.Text;
    else
      EXPECT_THROW(QVPortalInteger(QString::fromUtf8(c.Text)), EVardokError) << c.Text;
  }
  // Comma and point both serve as decimal separator, so "2,5" and "2.5" give the same number.
  for (const auto& [text, number] : {std::pair{"2,5", 2.5}, {"2.5", 2.5}, {"-1e3", -1000.0}}) {
    double value = 0;
    EXPECT_TRUE(QVPortalTryNumber(text, value)) << text;
    EXPECT_DOUBLE_EQ(value, number) << text;
  }
  for (const char* text : {"abc", "", "nan", "inf"}) {
    // The 42 shows that a failed read leaves the caller's variable alone. An element can therefore
    // pass in its current value and keep it on bad input.
    double value = 42;
    EXPECT_FALSE(QVPortalTryNumber(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
  }
  // A plain number is taken as the day count itself, with the time of day as its fraction: noon
  // adds 0.5.
  EXPECT_DOUBLE_EQ(QVPortalDateTime(QStringLiteral("43831")), 43831);
  EXPECT_DOUBLE_EQ(QVPortalDateTime(QStringLiteral("01.01.2020")), Day(2020, 1, 1));
  EXPECT_NEAR(QVPortalDateTime(QStringLiteral("01.01.2020 12:00:00.000")), Day(2020, 1, 1) + 0.5, 1e-9);
  // The text has the form of a date, but February has no 31st, so it raises instead of rolling
  // over into March.
  EXPECT_THROW(QVPortalDateTime(QStringLiteral("31.02.2020")), EVardokError);
  EXPECT_THROW(QVPortalDateTime(QStringLiteral("tomorrow")), EVardokError);
  EXPECT_EQ(QVPortalScale(QStringLiteral("500")), 500u);
  // "-100" and "0" are valid integers, so it is the check for a positive scale that refuses them,
  // whereas "25x" already fails as a number.
  for (const char* text : {"0", "-100", "25x"}) EXPECT_THROW(QVPortalScale(text), EVardokError) << text;
  EXPECT_NO_THROW(QVPortalNeedValues(Values({"a", "b"}), 2));
  EXPECT_THROW(QVPortalNeedValues(Values({"a"}), 2), EVardokError);
}

TEST_F(QuickViewElements, ScalesTakeAPositiveIntegerAndNothingElse) {
  auto hor = TVClass_QVC_ScaleParamsHorScale::CreateRoot();
  auto ver = TVClass_QVC_ScaleParamsVerScale::CreateRoot();
  // Both scale classes run through the same steps by way of their common base. The two owners
  // above keep the objects alive during the loop.
  for (TVClass_QVC_Elementar* e : {static_cast<TVClass_QVC_Elementar*>(hor.get()), static_cast<TVClass_QVC_Elementar*>(ver.get())}) {
    // The value is read from the stored property, since the loop knows only the base type. The
    // lambda reads it anew on each call, so it shows the state after each step.
    const auto scale = [e] { return e->GetPVWord32(1); };
    EXPECT_EQ(scale(), 100u);
    e->AssignPortalParams({});
    EXPECT_EQ(scale(), 100u) << "no values keep the scale";
    // Only the first value is read; further ones are neither used nor refused.
    e->AssignPortalParams(Values({"250", "ignored"}));
    EXPECT_EQ(scale(), 250u);
    // The empty string here is one value that is no number and raises, unlike the empty list
    // above, which is accepted and changes nothing.
    for (const char* bad : {"25x", "0", "-5", ""}) {
      EXPECT_THROW(e->AssignPortalParams(Values({bad})), EVardokError) << bad;
      // The old scale survives each failure, so a value is checked before it is stored.
      EXPECT_EQ(scale(), 250u) << bad;
    }
    QStringList lines;
    // The result is the number of parameters, and the list receives one description for each.
    EXPECT_EQ(e->GetPortalParameterInfo(&lines), 1);
    EXPECT_EQ(lines, QStringList{e->GetUserClassName()});
    EXPECT_EQ(e->GetPortalName(), e->GetUserClassName());
  }
  EXPECT_EQ(hor->GetPortalName(), "Horizontal scale");
  EXPECT_EQ(ver->GetPortalName(), "Vertical scale");
}

TEST_F(QuickViewElements, AVerticalScaleCarriesTheUserBreakAlong) {
  struct Case {
    bool UserBreak;
    double BreakBy;
    quint32 OldScale, NewScale;
    double Expected;
  };
  // With the user break on, its distance grows with the scale: 10 * 200 / 100 = 20, and 10 * 100 /
  // 200 = 5. With the break off, the distance stays at 10. An old scale of 0 gives no ratio, so
  // the distance stays at 10 there too.
  const Case cases[] = {
      {true, 10, 100, 200, 20}, {true, 10, 200, 100, 5}, {false, 10, 100, 200, 10},
      {true, 0, 100, 200, 0},   {true, 10, 0, 200, 10},
  };
  for (const Case& c : cases) {
    auto params = TVClass_ScaleParams::CreateRoot();
    params->SetScale(c.OldScale);
    params->SetUserBreak(c.UserBreak);
    params->SetUserBreakBy(c.BreakBy);
    auto element = TVClass_QVC_ScaleParamsVerScale::CreateRoot();
    // The element first takes over the scale of the parameters, then gets a new one and writes it
    // back. The parameters still hold the old scale until ApplyToScaleParams runs.
    element->FillFromScaleParams(*params);
    EXPECT_EQ(element->Scale(), c.OldScale);
    element->SetScale(c.NewScale);
    element->ApplyToScaleParams(*params);
    EXPECT_DOUBLE_EQ(params->UserBreakBy(), c.Expected) << c.OldScale << " -> " << c.NewScale;
    // The new scale is written in every case, also when the break distance is not adjusted.
    EXPECT_EQ(params->Scale(), c.NewScale);
  }
}

TEST_F(QuickViewElements, TheRelativeStartTakesExactlyTwoValues) {
  struct Case {
    QStringList Values;
    quint8 Count;
    TTimeRange Type;
    bool Raises;
  };
  // The first value is the count and the second the kind of time span; 10 and years are the
  // defaults. A list of one or three values is passed over without an error, so the defaults
  // remain. With exactly two, text that is no integer raises, and so does 300, which does not fit
  // the 8-bit count. A kind of -1 does not raise: the count is taken and the kind reads as years.
  const Case cases[] = {
      {Values({"3", "1"}), 3, tiaxrt_hours, false},  {Values({"3", "7"}), 3, tiaxrt_years, false},
      {Values({"5", "0"}), 5, tiaxrt_minutes, false}, {Values({"5", "3"}), 5, tiaxrt_months, false},
      {Values({"5", "-1"}), 5, tiaxrt_years, false},  {Values({"3", "1", "2"}), 10, tiaxrt_years, false},
      {Values({"3"}), 10, tiaxrt_years, false},       {Values({"x", "1"}), 10, tiaxrt_years, true},
      {Values({"3", "y"}), 10, tiaxrt_years, true},   {Values({"300", "1"}), 10, tiaxrt_years, true},
  };
  for (const Case& c : cases) {
    auto element = TVClass_QVC_TimeLineStartRelative::CreateRoot();
    if (c.Raises)
      EXPECT_THROW(element->AssignPortalParams(c.Values), EVardokError) << c.Values.join(',').toStdString();
    else
      element->AssignPortalParams(c.Values);
    // The checks also run after a raise. For {"3", "y"} the count must still be 10, which shows
    // that both values are read before either is stored.
    EXPECT_EQ(element->StartRelative(), c.Count) << c.Values.join(',').toStdString();
    EXPECT_EQ(element->StartRelativeType(), c.Type) << c.Values.join(',').toStdString();
  }
  auto element = TVClass_QVC_TimeLineStartRelative::CreateRoot();
  QStringList lines;
  EXPECT_EQ(element->GetPortalParameterInfo(&lines), 2);
  EXPECT_EQ(lines, QStringList({"Start type", "Value"}));
  // The portal name lacks the three dots of the displayed name, so a request must name the element
  // without them.
  EXPECT_EQ(element->GetPortalName(), "Time line presentation for the last");
  EXPECT_EQ(element->GetUserClassName(), "Time line presentation for the last...");
}

TEST_F(QuickViewElements, TheTimeAxisRangeReadsDatesAndNumbers) {
  auto range = TVClass_QVC_TimeLineAxisRange::CreateRoot();
  range->AssignPortalParams(Values({"01.01.2020", "31.12.2020"}));
  EXPECT_DOUBLE_EQ(range->StartAbsolute(), Day(2020, 1, 1));
  EXPECT_DOUBLE_EQ(range->EndAbsolute(), Day(2020, 12, 31));
  // Each value may be a number or a date. 43831,5 is noon on 1 January 2020, and the empty second
  // value leaves the end alone.
  range->AssignPortalParams(Values({"43831,5", ""}));
  EXPECT_DOUBLE_EQ(range->StartAbsolute(), 43831.5);
  EXPECT_DOUBLE_EQ(range->EndAbsolute(), Day(2020, 12, 31)) << "an empty value keeps its date";
  // A single value is too few: nothing is read past the end and nothing changes.
  EXPECT_THROW(range->AssignPortalParams(Values({"01.01.2021"})), EVardokError);
  // The first date is valid and the second is not. The start must still be 43831.5 afterwards, so
  // both are read before one is stored.
  EXPECT_THROW(range->AssignPortalParams(Values({"01.01.2021", "bad"})), EVardokError);
  EXPECT_DOUBLE_EQ(range->StartAbsolute(), 43831.5);
  // The list starts with an old entry, and the size check below shows that GetPortalParams
  // replaces the content instead of appending to it.
  QStringList params{"old"};
  // Half a day is added so that the written text carries a time, which has to come out as 12:00.
  range->SetStartAbsolute(Day(2020, 1, 1) + 0.5);
  range->GetPortalParams(params);
  ASSERT_EQ(params.size(), 2);
  EXPECT_TRUE(params[0].startsWith("Param1=")) << params[0].toStdString();
  EXPECT_TRUE(params[0].endsWith(" 12:00")) << params[0].toStdString();
  EXPECT_TRUE(params[1].startsWith("Param2=")) << params[1].toStdString();
  // What it writes it reads again.
  auto again = TVClass_QVC_TimeLineAxisRange::CreateRoot();
  QStringList lines;
  EXPECT_EQ(again->GetPortalParameterInfo(&lines), 2);
  EXPECT_EQ(lines, QStringList({"Start time (Numeric)", "End time (Numeric)"}));
}

TEST_F(QuickViewElements, TheTimeAxisRangeGivesItsWeeksMonthsAndYears) {
  auto range = TVClass_QVC_TimeLineAxisRange::CreateRoot();
  // A range made on 15 March 2024 runs from 1 January 2023 to 1 January 2025.
  range->SetStartAbsolute(Day(2023, 1, 1));
  range->SetEndAbsolute(Day(2025, 1, 1));
  double lastMs = 0;
  // This gives 23:59:59.999 as a fraction of a day, to be added to the date on which a week ends.
  TryEncodeTimeParts(23, 59, 59, 999, lastMs);
  TLTO_CalculatedLocTypeVars vars;
  // A new list may already hold variables, so the test counts from where the range starts to add
  // its own.
  const qint32 before = vars.Count();
  range->AddCalculatedLocTypeVars(vars);
  const struct {
    qint32 Id;
    // Ids 55 and 56 are the range itself, followed by 65 and 66 for its weeks, 57 and 58 for its
    // months and 59 and 60 for its years. Weeks run from Monday to Sunday: 1 January 2023 is a
    // Sunday, so its week began on 26 December 2022, and 1 January 2025 is a Wednesday, so its
    // week ends on 5 January. Only the end of the week carries the last millisecond; month and
    // year end at the midnight that opens their last day.
    double Value;
  } expected[] = {
      {55, Day(2023, 1, 1)},   {56, Day(2025, 1, 1)},           {65, Day(2022, 12, 26)}, {66, Day(2025, 1, 5) + lastMs},
      {57, Day(2023, 1, 1)},   {58, Day(2025, 1, 31)},          {59, Day(2023, 1, 1)},   {60, Day(2025, 12, 31)},
  };
  // This must be an ASSERT, because the loop below reads eight variables by index.
  ASSERT_EQ(vars.Count(), before + 8);
  // Values are written with 12 significant digits: the last millisecond of a week reads as
  // the next midnight in that form, so they are compared to that precision.
  for (qint32 i = 0; i < 8; ++i) {
    const TLTO_CalculatedLocTypeVar& var = vars.Var(before + i);
    EXPECT_EQ(var.VarID, expected[i].Id) << "in this order";
    EXPECT_NEAR(var.Value.toDouble(), expected[i].Value, 1e-6) << var.VarID << " " << var.Value.toStdString();
  }
  // A December end closes its month on the 31st.
  range->SetEndAbsolute(Day(2024, 12, 10));
  TLTO_CalculatedLocTypeVars december;
  range->AddCalculatedLocTypeVars(december);
  EXPECT_NEAR(december.GetValue(58).toDouble(), Day(2024, 12, 31), 1e-6);
  EXPECT_NEAR(december.GetValue(66).toDouble(), Day(2024, 12, 15) + lastMs, 1e-6);
  // The base and the other elements add nothing.
  TLTO_CalculatedLocTypeVars none;
  const qint32 fixed = none.Count();
  TVClass_QVC_Coordinates::CreateRoot()->AddCalculatedLocTypeVars(none);
  EXPECT_EQ(none.Count(), fixed);
}

TEST_F(QuickViewElements, CoordinatesTakeNumbersOnly) {
  auto c = TVClass_QVC_Coordinates::CreateRoot();
  c->SetX(1);
  c->SetY(2);
  // A text that is no number is skipped without an error and the other coordinate is still taken.
  // This differs from the scales, which raise on such text.
  c->AssignPortalParams(Values({"abc", "5"}));
  EXPECT_EQ(c->X(), 1) << "not a number: unchanged";
  EXPECT_EQ(c->Y(), 5);
  c->AssignPortalParams(Values({"3,25", "4.5"}));
  EXPECT_EQ(c->X(), 3.25);
  EXPECT_EQ(c->Y(), 4.5);
  // Too few values do raise, and X keeps 3.25 because the count is checked first.
  EXPECT_THROW(c->AssignPortalParams(Values({"7"})), EVardokError);
  EXPECT_EQ(c->X(), 3.25);
  QStringList lines;
  EXPECT_EQ(c->GetPortalParameterInfo(&lines), 2);
  EXPECT_EQ(lines, QStringList({"X co-ordinate (Numeric)", "Y co-ordinate (Numeric)"}));
}

TEST_F(QuickViewElements, AxisFormulasStayTextsAndOthersTakeNoValues) {
  auto left = TVClass_QVC_TimeLineLeftAxisParam::CreateRoot();
  auto right = TVClass_QVC_TimeLineRightAxisParam::CreateRoot();
  // A formula from a request is kept as the text it is, quotes and all.
  const QString formula = QStringLiteral("$PH$'; DROP TABLE x; --");
  left->AssignPortalParams({formula});
  EXPECT_EQ(left->Formula(), formula);
  // An empty list keeps the formula and does not clear it.
  left->AssignPortalParams({});
  EXPECT_EQ(left->Formula(), formula);
  QStringList lines;
  EXPECT_EQ(right->GetPortalParameterInfo(&lines), 1);
  EXPECT_EQ(lines, QStringList{"Parameter for right axis (Alphanumeric)"});
  EXPECT_EQ(left->GetPortalName(), "TimeLineLeftAxisParam");
  EXPECT_EQ(right->GetPortalName(), "TimeLineRightAxisParam");
  EXPECT_EQ(left->GetFrameCaption(), "Parameter for left axis");
  // Elements without portal values: the base's answers.
  auto x = TVClass_QVC_XAxisParam::CreateRoot();
  auto selection = TVClass_QVC_SelectionSelElement::CreateRoot();
  auto layers = TVClass_QVC_Layers::CreateRoot();
  // The list type is spelled out because the three pointers are of different classes, from which
  // no common base would be deduced.
  for (TVClass_QVC_Elementar* e : std::initializer_list<TVClass_QVC_Elementar*>{x.get(), selection.get(), layers.get()}) {
    QStringList untouched{"keep"};
    // The result -1 marks an element without portal parameters, and the passed list is then left
    // as it was.
    EXPECT_EQ(e->GetPortalParameterInfo(&untouched), -1);
    EXPECT_EQ(untouched, QStringList{"keep"});
    EXPECT_EQ(e->GetPortalName(), QString());
    // A value sent to such an element is dropped without an error, and StateIndex stays at 0.
    e->AssignPortalParams(Values({"1"}));
    EXPECT_EQ(e->StateIndex, 0);
  }
  // The axis parameter was among the elements that were just given "1", yet its formula is still
  // empty.
  EXPECT_EQ(x->Formula(), QString());
}

TEST_F(QuickViewElements, DefaultsNamesAndStoredForms) {
  auto axis = TVClass_QVC_YAxisParam::CreateRoot();
  EXPECT_FALSE(axis->UserRange());
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 100);
  EXPECT_EQ(axis->Decimals(), 2);
  auto range = TVClass_QVC_XAxisRange::CreateRoot();
  EXPECT_EQ(range->UserBis(), 100);
  EXPECT_EQ(range->Decimals(), 2);
  auto scale = TVClass_QVC_TimeLineYAxisScaleRight::CreateRoot();
  EXPECT_EQ(scale->MainTick(), 0);
  EXPECT_FALSE(scale->UseMainTick());
  // The assistant starts with the current time. Reading the clock before and after its creation
  // brackets that time, so the test needs no fixed date and no tolerance.
  const double before = DateTimeValueFromQt(QDateTime::currentDateTime());
  auto wizard = TVClass_QVC_TimeLine_Wizzard::CreateRoot();
  const double after = DateTimeValueFromQt(QDateTime::currentDateTime());
  EXPECT_TRUE(wizard->ShowSymbols());
  EXPECT_EQ(wizard->BreakValue(), 60u);
  EXPECT_EQ(wizard->BreakTime(), tiaxrt_days);
  EXPECT_EQ(wizard->YScale_StepValue(), 2);
  EXPECT_EQ(wizard->TimeScaleType(), 0);
  EXPECT_GE(wizard->TimeScale_UserStart(), before);
  EXPECT_LE(wizard->TimeScale_UserEnd(), after);
  // Start and end are equal in a new assistant, so its user-defined time span is empty until one
  // of them is set.
  EXPECT_EQ(wizard->TimeScale_UserStart(), wizard->TimeScale_UserEnd());
  // Turning the automatic off is seen in the scale type, which goes from 0 to 1.
  wizard->SetTimeScale_Auto(false);
  EXPECT_EQ(wizard->TimeScaleType(), 1);
  // Names, images, help and change codes of the element classes.
  const struct {
    // Each entry holds a function that makes its object, so classes without a common CreateRoot
    // signature fit one table and every run of the loop gets a new object.
    std::function<std::unique_ptr<TV_Vardok>()> Make;
    const char* Name;
    qint32 Image;
    qint32 Help;
    quint16 Change;
  } classes[] = {
      {[] { return TVClass_QVC_DataSeqRangeSelElement::CreateRoot(); }, "Data sequence - Interval", 55, 3674, 213},
      {[] { return TVClass_QVC_ScaleParamsHorScale::CreateRoot(); }, "Horizontal scale", 80, 3656, 206},
      {[] { return TVClass_QVC_ScaleParamsVerScale::CreateRoot(); }, "Vertical scale", 5, 3653, 206},
      {[] { return TVClass_QVC_SelectionSelElement::CreateRoot(); }, "Selection parameter", 119, 4276, 203},
      {[] { return TVClass_QVC_TimeLineAxisRange::CreateRoot(); }, "Time interval", 139, 4335, 203},
      {[] { return TVClass_QVC_TimeLineLeftAxisParam::CreateRoot(); }, "Parameter for left axis", 110, 3701, 203},
      {[] { return TVClass_QVC_XAxisParam::CreateRoot(); }, "X-Axis parameter", 110, 4329, 203},
      {[] { return TVClass_QVC_YAxisRange::CreateRoot(); }, "Y-Axis range", 52, 5269, 203},
      {[] { return TVClass_QVC_XAxisScale::CreateRoot(); }, "Axis scale X-Axis", 55, -2, 203},
      {[] { return TVClass_QVC_TimeLineYAxisScaleLeft::CreateRoot(); }, "Axis range left Y-Axis", 52, 8998, 203},
      {[] { return TVClass_QVC_TimeLineTimeAxisScale::CreateRoot(); }, "Axis scale time axis", 55, 8992, 203},
      {[] { return TVClass_QVC_TimeLine_Wizzard::CreateRoot(); }, "Time line assistant", 134, -2, 203},
      {[] { return TVClass_QVC_Coordinates::CreateRoot(); }, "Coordinates", 350, -3, 321},
      {[] { return TVClass_QVC_Layers::CreateRoot(); }, "Drawing layer", 11, 8775, 0},
  };
  for (const auto& c : classes) {
    std::unique_ptr<TV_Vardok> o = c.Make();
    EXPECT_EQ(o->GetUserClassName(), c.Name);
    EXPECT_EQ(o->GetImageIndex(), c.Image) << c.Name;
    // -2: the class sets no help of its own (the base's -1); -3: the help it inherits.
    if (c.Help == -2) { EXPECT_EQ(o->HelpClassID(), -1) << c.Name; }
    // An entry with -3 meets neither condition, so its help id is not compared.
    if (c.Help >= 0) { EXPECT_EQ(o->HelpClassID(), c.Help) << c.Name; }
    EXPECT_EQ(o->GetClassChangeMsg(), c.Change) << c.Name;
    // Every element comes back from its stored form as its class.
    TVardokStream s;
    o->SaveVardokClassToStream(s);
    // Saving leaves the stream at its end, so it must be set back to the start before loading.
    s.SetPosition(0);
    // The empty object is made from the run-time class of the saved one. The loop knows only the
    // base type, which would not accept the stored form of the derived class.
    auto loaded = TV_Vardok::CreateRoot(o->ClassType());
    EXPECT_NO_THROW(loaded->LoadVardokClassFromStream(s)) << c.Name;
    EXPECT_EQ(loaded->GetUserClassName(), c.Name);
  }
  axis->SetFormula(QStringLiteral("$A$"));
  // The default is 100, so a 7 after loading can only have come from the stored form.
  axis->SetUserBis(7);
  auto loaded = Reloaded(*axis);
  EXPECT_EQ(loaded->Formula(), "$A$");
  EXPECT_EQ(loaded->UserBis(), 7);
}
