#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "core/process_values.h"
#include "core/user_registry.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ProcessValues : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    SetCurrentUnitSystemID(QStringLiteral("{stale}"));
  }
  void TearDown() override {
    SetUserRegistryFileName(QString());
    SetCurrentUnitSystemID(QString());
  }
  QTemporaryDir FDir;
};

const QString kUSCustomary = QStringLiteral("{F412F2A9-8189-475C-A65E-4F7525829927}");

}  // namespace

TEST_F(ProcessValues, CurrentUnitSystemComesFromTheUserSetting) {
  // No setting: the basic units, whatever was held before.
  ReadCurrentUnitSystemID();
  EXPECT_EQ(CurrentUnitSystemID(), QString());

  RegWriteString(QStringLiteral("UserSettings\\"), QStringLiteral("UnitConversion\\"),
                 QStringLiteral("UnitSystem"), kUSCustomary);
  EXPECT_EQ(CurrentUnitSystemID(), QString()) << "read only at start, not on every call";
  ReadCurrentUnitSystemID();
  EXPECT_EQ(CurrentUnitSystemID(), kUSCustomary);

  // Another key of the same section is not the unit system.
  RegWriteString(QStringLiteral("UserSettings\\"), QStringLiteral("UnitConversion\\"),
                 QStringLiteral("UnitSystem"), QString());
  RegWriteString(QStringLiteral("UserSettings\\"), QStringLiteral("UnitConversion\\"),
                 QStringLiteral("UnitSystemName"), kUSCustomary);
  ReadCurrentUnitSystemID();
  EXPECT_EQ(CurrentUnitSystemID(), QString());
}

TEST_F(ProcessValues, SwitchesAreOffUntilSomeoneSetsThem) {
  EXPECT_FALSE(GlobalAbortFlag);
  EXPECT_FALSE(SuspendRequiredChecks);
}

TEST_F(ProcessValues, AnAbortSetUnderAnyNameIsSeenUnderEveryName) {
  struct Case {
    const char* Name;
    std::atomic<bool>* Flag;
  };
  for (const Case& c : {Case{"AbortRequested", &AbortRequested}, Case{"GlobalCancelFlag", &GlobalCancelFlag},
                        Case{"GlobalAbortFlag", &GlobalAbortFlag}}) {
    c.Flag->store(true);
    EXPECT_TRUE(AbortRequested && GlobalCancelFlag && GlobalAbortFlag) << c.Name;
    c.Flag->store(false);
    EXPECT_FALSE(AbortRequested || GlobalCancelFlag || GlobalAbortFlag) << c.Name;
  }
}
