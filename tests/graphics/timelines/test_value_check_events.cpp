// Value check events: which checks fire which kind, the field values an event hands
// over, and the events that never fire.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "model/tables/table.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"

namespace {

// One recorded handler call. The fields stand in the order of the handler's parameters, because
// Handler() fills them by position.
struct TFired {
  TValueCheckType Kind;
  qint32 SMPID;
  QString DataType;
  QStringList Values;
};

// Googletest builds a new fixture object for each test, so Events and Fired start out fresh there.
// Tests that loop over a case table stay inside one fixture and must reset both themselves.
class ValueCheckEvents : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the registered classes, tables and messages
  // are shared by the tests and not rebuilt for each.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // One event with the trigger and a single field action "CHECK" = "X".
  TVClass_RegressionMesValueEvent* AddEvent(TEventTrigger ATrigger, const QString& ADataType = QStringLiteral("WST")) {
    TVClass_RegressionMesValueEvent* event = Events->AddMesValueEvent();
    event->SetEventTrigger(ATrigger);
    event->SetEventDestDataType(ADataType);
    event->EventFieldActions()->AddFieldAction(QStringLiteral("CHECK"), QStringLiteral("X"));
    return event;
  }
  // The lambda captures this and writes to Fired, so it must not be called after the fixture is
  // gone. Calls are appended, which keeps the firing order visible to the tests.
  TValueCheckEvent Handler() {
    return [this](TValueCheckType AKind, qint32 ASMPID, const QString& AType, const QStringList& AValues) {
      Fired.push_back({AKind, ASMPID, AType, AValues});
    };
  }
  std::unique_ptr<TVClass_RegressionMesValueEvents> Events = TVClass_RegressionMesValueEvents::CreateRoot();
  std::vector<TFired> Fired;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// An int outside the expected cvt_ kinds. The case tables store Kind as int so that one column can
// hold either a check kind or None.
constexpr int None = -1;

TEST_F(ValueCheckEvents, BandCheckByTrigger) {
  // Band 10 .. 20.
  struct TCase {
    const char* Name;
    TEventTrigger Trigger;
    double Value;
    // Whether each band takes part in the check. A good value needs both: 15 lies inside 10 .. 20,
    // yet fires nothing when LowCheck is false.
    bool HighCheck, LowCheck;
    int Kind;  // None: nothing fires
  };
  // Both bounds are strict, so a value exactly on a band has no kind: 20 is neither too high nor
  // good, and 10 is neither too low nor good.
  const std::vector<TCase> cases = {
      {"exceed above", mvet_OnExceed, 21, true, true, cvt_ToHigh},
      {"exceed at the high band", mvet_OnExceed, 20, true, true, None},
      {"exceed inside", mvet_OnExceed, 15, true, true, None},
      {"exceed with the high band off", mvet_OnExceed, 21, false, true, None},
      {"below under", mvet_OnBelow, 9, true, true, cvt_ToLow},
      {"below at the low band", mvet_OnBelow, 10, true, true, None},
      {"below with the low band off", mvet_OnBelow, 9, true, false, None},
      {"outside above", mvet_OnExceedOrBelow, 21, true, true, cvt_ToHigh},
      {"outside under", mvet_OnExceedOrBelow, 9, true, true, cvt_ToLow},
      {"outside inside", mvet_OnExceedOrBelow, 15, true, true, None},
      {"outside at the high band", mvet_OnExceedOrBelow, 20, true, true, None},
      {"outside, only high shown, under", mvet_OnExceedOrBelow, 9, true, false, None},
      {"outside, only high shown, above", mvet_OnExceedOrBelow, 21, true, false, cvt_ToHigh},
      {"outside, only low shown, above", mvet_OnExceedOrBelow, 21, false, true, None},
      {"good inside", mvet_OnGoodValue, 15, true, true, cvt_GoodVal},
      {"good at the high band", mvet_OnGoodValue, 20, true, true, None},
      {"good at the low band", mvet_OnGoodValue, 10, true, true, None},
      {"good, only high shown", mvet_OnGoodValue, 15, true, false, None},
      {"good above", mvet_OnGoodValue, 25, true, true, None},
      {"no measured value", mvet_OnExceedOrBelow, NaN, true, true, None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this reset the event of the previous row would still be there and could fire too,
    // and old entries in Fired would upset the size check.
    Events->FreeAll();
    Fired.clear();
    AddEvent(c.Trigger);
    // The high band comes before the low band. Value and bands are plain numbers, so swapping them
    // would still compile.
    Events->CheckAndFireEvents(c.Value, 20, 10, 77, c.HighCheck, c.LowCheck, Handler());
    if (c.Kind == None) {
      EXPECT_TRUE(Fired.empty());
      continue;
    }
    // ASSERT leaves the whole test on failure, which protects the Fired[0] accesses below but also
    // skips the remaining rows.
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].Kind, c.Kind);
    EXPECT_EQ(Fired[0].SMPID, 77);
    EXPECT_EQ(Fired[0].DataType, "WST");
    EXPECT_EQ(Fired[0].Values, QStringList{"CHECK=X"});
  }
}

// Both bands are switched on, so only the NaN can hold the events back. 15 is above the low band
// 10 but cannot be called good without a high band, and 5 is under 20 but has no low band to fall
// below.
TEST_F(ValueCheckEvents, ANaNBandFiresNothing) {
  AddEvent(mvet_OnExceedOrBelow);
  AddEvent(mvet_OnGoodValue);
  Events->CheckAndFireEvents(15, NaN, 10, 1, true, true, Handler());
  Events->CheckAndFireEvents(5, 20, NaN, 1, true, true, Handler());
  EXPECT_TRUE(Fired.empty());
}

// The overload with a single limit has no band to be inside or outside of, so only the exceed and
// below triggers can fire. A value of 9 against limit 5 stays silent for mvet_OnExceedOrBelow.
TEST_F(ValueCheckEvents, LimitCheckByTrigger) {
  struct TCase {
    const char* Name;
    TEventTrigger Trigger;
    double Value;
    int Kind;
  };
  const std::vector<TCase> cases = {
      {"exceed above", mvet_OnExceed, 5.5, cvt_ToHigh},
      {"exceed at the limit", mvet_OnExceed, 5, None},
      {"exceed under", mvet_OnExceed, 4, None},
      {"below under", mvet_OnBelow, 4.5, cvt_ToLow},
      {"below at the limit", mvet_OnBelow, 5, None},
      {"outside never", mvet_OnExceedOrBelow, 9, None},
      {"good never", mvet_OnGoodValue, 5, None},
      {"no measured value", mvet_OnExceed, NaN, None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Events->FreeAll();
    Fired.clear();
    AddEvent(c.Trigger);
    // Here 5 is the limit and 3 the SMPID; this overload takes no check flags.
    Events->CheckAndFireEvents(c.Value, 5, 3, Handler());
    if (c.Kind == None) {
      EXPECT_TRUE(Fired.empty());
      continue;
    }
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].Kind, c.Kind);
    EXPECT_EQ(Fired[0].SMPID, 3);
  }
}

TEST_F(ValueCheckEvents, EveryEventInOrderWithItsOwnFields) {
  AddEvent(mvet_OnExceed, QStringLiteral("AAA"));
  // Only empty values: never fires.
  TVClass_RegressionMesValueEvent* empty = Events->AddMesValueEvent();
  empty->SetEventTrigger(mvet_OnExceed);
  empty->EventFieldActions()->AddFieldAction(QStringLiteral("CHECK"), QString());
  empty->EventFieldActions()->AddFieldAction(QStringLiteral("NOTE"), QString());
  // No actions at all: never fires.
  Events->AddMesValueEvent()->SetEventTrigger(mvet_OnExceed);
  TVClass_RegressionMesValueEvent* last = AddEvent(mvet_OnExceedOrBelow, QStringLiteral("BBB"));
  last->EventFieldActions()->AddFieldAction(QStringLiteral("NOTE"), QStringLiteral("high"));
  // 30 is above the high band 20, which satisfies the trigger of all four events. The two in the
  // middle stay silent purely because they yield no field values.
  Events->CheckAndFireEvents(30, 20, 10, 5, true, true, Handler());
  ASSERT_EQ(Fired.size(), 2u);
  EXPECT_EQ(Fired[0].DataType, "AAA");
  EXPECT_EQ(Fired[1].DataType, "BBB");
  EXPECT_EQ(Fired[1].Values, (QStringList{"CHECK=X", "NOTE=high"}));
}

TEST_F(ValueCheckEvents, WithoutAHandlerNothingHappens) {
  AddEvent(mvet_OnExceed);
  // 30 would fire with a real handler, in this overload and in the next one with limit 20, so the
  // empty handler is what stops it.
  Events->CheckAndFireEvents(30, 20, 10, 5, true, true, TValueCheckEvent());
  Events->CheckAndFireEvents(30, 20, 5, TValueCheckEvent());
  EXPECT_TRUE(Fired.empty());
}

TEST_F(ValueCheckEvents, FieldValueList) {
  struct TAction {
    const char* Field;
    const char* Value;
  };
  struct TCase {
    const char* Name;
    std::vector<TAction> Actions;
    QStringList Expected;
  };
  // Actions are applied in order and the last one for a field decides. With CHECK=X, NOTE=n and
  // then an empty CHECK, the first entry is dropped and NOTE=n remains. A replacement also takes
  // over the later spelling of the name, hence check=Y.
  const std::vector<TCase> cases = {
      {"in order", {{"CHECK", "X"}, {"NOTE", "n"}}, {"CHECK=X", "NOTE=n"}},
      {"a later value for the same field wins", {{"CHECK", "X"}, {"CHECK", "Y"}}, {"CHECK=Y"}},
      {"the field name ignores case", {{"CHECK", "X"}, {"check", "Y"}}, {"check=Y"}},
      {"an empty value removes the field", {{"CHECK", "X"}, {"NOTE", "n"}, {"CHECK", ""}}, {"NOTE=n"}},
      {"an empty value alone adds nothing", {{"CHECK", ""}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto event = TVClass_RegressionMesValueEvent::CreateRoot();
    for (const TAction& a : c.Actions)
      event->EventFieldActions()->AddFieldAction(QString::fromLatin1(a.Field), QString::fromLatin1(a.Value));
    // The old entry appears in no expected list, so the call has to replace the contents rather
    // than append, even when the result is empty.
    QStringList list{QStringLiteral("OLD=1")};
    event->PrepareFieldValueList(list);
    EXPECT_EQ(list, c.Expected);
  }
}

TEST_F(ValueCheckEvents, NamesAndStartTriggers) {
  auto action = TVClass_EventFieldAction::CreateRoot();
  EXPECT_EQ(action->GetUserClassName(), "Data field");
  action->SetEventDestField(QStringLiteral("CHECK"));
  // A field without a value still gives the general name; the arrow form appears once both are
  // set.
  EXPECT_EQ(action->GetUserClassName(), "Data field");
  action->SetEventValue(QStringLiteral("X"));
  EXPECT_EQ(action->GetUserClassName(), "CHECK --> X");

  // A new event keeps "exceed" on its own and starts with "outside" under a regression.
  EXPECT_EQ(TVClass_RegressionMesValueEvent::CreateRoot()->EventTrigger(), mvet_OnExceed);
  // The starting trigger depends on where the event is created, so the same AddMesValueEvent call
  // is made here below a regression.
  auto regression = TVClass_VDTimeLineRegression::CreateRoot();
  auto* band = regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  ASSERT_NE(band->MesValueEvents(), nullptr);
  EXPECT_EQ(band->MesValueEvents()->AddMesValueEvent()->EventTrigger(), mvet_OnExceedOrBelow);
}

TEST_F(ValueCheckEvents, EditorListsNeedAFrameDatabase) {
  TVClass_RegressionMesValueEvent* event = AddEvent(mvet_OnExceed);
  TVClass_EventFieldAction* action = event->EventFieldActions()->FieldAction(0);
  // The stale entries and the index of 3 make the reset visible: with no frame database the
  // lookups must clear what the caller passed in, not just leave it alone.
  QStringList fields{QStringLiteral("stale")};
  action->GetPossibleDestFieldNames(fields);
  EXPECT_TRUE(fields.isEmpty());
  TVardokStringList codes;
  codes.Add(QStringLiteral("stale"));
  qint32 index = 3;
  EXPECT_FALSE(action->GetPossibleEventCodes(codes, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(codes.Count(), 0);
  TVardokStringList types;
  event->GetPossibleDataTypes(types);
  EXPECT_EQ(types.Count(), 0);
}

}  // namespace
