// The rule by which a value reaches a stored field, for the kinds the database suites'
// borehole type lacks: time stamps, memos with and without a limit, numbers left to
// their own checks, and the date field's refusal of a time of day.

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "data/objects/persistence/field_values.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "object_fixture.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload stands in the global
// namespace beside QString and not in the anonymous one below.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct TFieldCase {
  const char* Name;
  const char* Type;
  quint8 Length;
  QString Value;
  // The record text kept; empty when the value is refused.
  QString Stored;
  // Holds the text after the "VALUE: " prefix, which the test adds itself; it is compared for
  // refused values only.
  QString Reason;
};

void PrintTo(const TFieldCase& c, std::ostream* os) { *os << c.Name; }

// An offset is taken off before storing: 10:30 at +01:00 is kept as 09:30, and 00:30 on the first
// day of year 1 becomes 23:30 of the day before, which is refused. An error quotes at most 60
// characters of the value here, then "...". Length 0 leaves a memo unlimited.
const TFieldCase kCases[] = {
    {"stamp in the record form", "S", 0, "15.01.2020 10:30:05:250", "15.01.2020 10:30:05:250", ""},
    {"stamp with minutes", "S", 0, "15.01.2020 10:30", "15.01.2020 10:30:00:000", ""},
    {"stamp as a date", "S", 0, "15.01.2020", "15.01.2020 00:00:00:000", ""},
    {"stamp in ISO form", "S", 0, "2020-01-15T10:30:00", "15.01.2020 10:30:00:000", ""},
    {"stamp with an offset", "S", 0, "2020-01-15T10:30:00+01:00", "15.01.2020 09:30:00:000", ""},
    {"stamp at hour 25", "S", 0, "15.01.2020 25:00", "", "'15.01.2020 25:00' is not a date"},
    {"stamp moved before year 1", "S", 0, "0001-01-01T00:30:00+01:00", "",
     "'0001-01-01T00:30:00+01:00' is not a date"},
    {"date with a time", "D", 10, "2020-01-15T10:30:00", "", "'2020-01-15T10:30:00' is not a date"},
    {"day zero of the serial dates", "D", 10, "30.12.1899", "", "'30.12.1899' is not a date"},
    {"long refused value shown shortened", "D", 10, QString(100, u'x'), "",
     "'" + QString(60, u'x') + "...' is not a date"},
    {"memo without limit", "M", 0, QString(100000, u'm'), QString(100000, u'm'), ""},
    {"memo over its limit", "M", 100, QString(101, u'm'), "", "the text has 101 characters, the field holds 100"},
    {"text at its length", "C", 3, "abc", "abc", ""},
    {"number left to the number check", "N", 8, "abc", "abc", ""},
};

class FieldValues : public ::testing::TestWithParam<TFieldCase> {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    // The date settings live outside the fixture, so the current ones are copied before the
    // defaults replace them, and TearDown puts them back for the tests that follow.
    FSaved = *DateFormatSettings();
    SetDateFormatSettings(TDateFormatSettings());
    Fields = TVClass_FieldDefs::CreateRoot();
  }
  void TearDown() override { SetDateFormatSettings(FSaved); }

  TDateFormatSettings FSaved;
  std::unique_ptr<TVClass_FieldDefs> Fields;
};

TEST_P(FieldValues, AValueIsKeptInTheRecordFormOrRefusedNamingTheField) {
  const TFieldCase& c = GetParam();
  const TVClass_FieldDef* field =
      Fields->AddField(QStringLiteral("VALUE"), QString::fromLatin1(c.Type), c.Length, 0);
  QString stored, error;
  const bool kept = FieldValueStored(*field, c.Value, stored, error);
  // An empty Stored marks a refusal, so an accepted value that is kept as empty text cannot be a
  // case in this table.
  if (c.Stored.isEmpty()) {
    EXPECT_FALSE(kept);
    EXPECT_EQ(error, QStringLiteral("VALUE: ") + c.Reason);
  } else {
    EXPECT_TRUE(kept) << error.toStdString();
    EXPECT_EQ(stored, c.Stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TFieldCase>& AInfo) {
                           // GoogleTest wants parameter names that are unique and free of spaces,
                           // so the readable case name goes through CaseTestName and two cases
                           // must not share one.
                           return object_test::CaseTestName(AInfo.param.Name);
                         });

}  // namespace
