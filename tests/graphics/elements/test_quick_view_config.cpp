// The quick-view configuration of a graphic: the offered classes, the run-time elements
// found by class id or portal name, portal parameters applied to them, their variables, the
// comment lines and the stored form.

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "element_fixtures.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/table.h"

namespace {

// Each test starts from a fresh configuration with five element instances in its collection, so
// values set by one test cannot leak into the next. Config is the only owning pointer held here.
// The raw pointers reach into its tree, are never deleted by the tests and must not be used after
// Config is gone.
class QuickViewConfig : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }

  void SetUp() override {
    Config = TVClass_GraphicQVConfig::CreateRoot();
    Classes = Config->GraphicQVClasses();
    TVClass_QVConfigs* instances = Classes->QVConfigs();
    Range = instances->AddClassToCollection<TVClass_QVC_TimeLineAxisRange>();
    Coordinates = instances->AddClassToCollection<TVClass_QVC_Coordinates>();
    // Start values other than zero let a test tell an untouched coordinate from a reset one.
    Coordinates->SetX(1);
    Coordinates->SetY(2);
    Start = instances->AddClassToCollection<TVClass_QVC_TimeLineStartRelative>();
    Left = instances->AddClassToCollection<TVClass_QVC_TimeLineLeftAxisParam>();
    Vertical = instances->AddClassToCollection<TVClass_QVC_ScaleParamsVerScale>();
  }

  std::unique_ptr<TVClass_GraphicQVConfig> Config;
  TVClass_GraphicQVClasses* Classes = nullptr;
  TVClass_QVC_TimeLineAxisRange* Range = nullptr;
  TVClass_QVC_Coordinates* Coordinates = nullptr;
  TVClass_QVC_TimeLineStartRelative* Start = nullptr;
  TVClass_QVC_TimeLineLeftAxisParam* Left = nullptr;
  TVClass_QVC_ScaleParamsVerScale* Vertical = nullptr;
};

// A date that cannot be encoded is recorded as a test failure, but the helper still returns, so
// the calling test runs on.
double Day(int AYear, int AMonth, int ADay) {
  double value = 0;
  EXPECT_TRUE(TryEncodeDateParts(AYear, AMonth, ADay, value));
  return value;
}

}  // namespace

TEST_F(QuickViewConfig, PortalParametersReachTheirElements) {
  // The ids are looked up by class name and turned into decimal text, so the test holds no fixed
  // class numbers.
  const QString verticalId = QString::number(GetVardokClassGUID(QStringLiteral("TVClass_QVC_ScaleParamsVerScale")));
  const QString axisBaseId = QString::number(GetVardokClassGUID(QStringLiteral("TVClass_QVC_AxisParamBase")));
  // One call carries all entries. Those that match nothing are skipped without an error and do not
  // stop the ones after them.
  Classes->SetPortalParams({
      QStringLiteral("TimeLineAxisRange~Param1=01.01.2020~Param2=31.12.2020"),
      QStringLiteral("Coordinates+X=abc+Y=5"),
      QStringLiteral("Coordinates"),                    // one part: nothing
      QStringLiteral("Nobody~X=1"),                     // no such element: nothing
      QStringLiteral("time line presentation for the last~Value=3~Type=1"),  // names ignore case
      verticalId + QStringLiteral("~Scale=500"),        // by class id
      axisBaseId + QStringLiteral("~Formula=$PH$"),     // a derived class answers for its base's id
      QStringLiteral("9999~Scale=1"),                   // an id without class: nothing
  });
  EXPECT_DOUBLE_EQ(Range->StartAbsolute(), Day(2020, 1, 1));
  EXPECT_DOUBLE_EQ(Range->EndAbsolute(), Day(2020, 12, 31));
  // "abc" is no number, so X keeps its 1, while Y from the same entry still becomes 5.
  EXPECT_EQ(Coordinates->X(), 1);
  EXPECT_EQ(Coordinates->Y(), 5);
  // Values go by position: the first, 3, is the count and the second, 1, selects hours.
  EXPECT_EQ(Start->StartRelative(), 3);
  EXPECT_EQ(Start->StartRelativeType(), tiaxrt_hours);
  EXPECT_EQ(Vertical->Scale(), 500u);
  EXPECT_EQ(Left->Formula(), "$PH$");
  // A value an element cannot take raises; a missing one is never read.
  EXPECT_THROW(Classes->SetPortalParams({verticalId + QStringLiteral("~Scale=25x")}), EVardokError);
  EXPECT_THROW(Classes->SetPortalParams({verticalId + QStringLiteral("~Scale=0")}), EVardokError);
  // Coordinates needs two values, so a single one raises before X is touched.
  EXPECT_THROW(Classes->SetPortalParams({QStringLiteral("Coordinates~X=7")}), EVardokError);
  EXPECT_EQ(Vertical->Scale(), 500u);
  EXPECT_EQ(Coordinates->X(), 1);
  EXPECT_EQ(Classes->QVConfigs()->FindConfigByPortalName(QStringLiteral("COORDINATES")), Coordinates);
  // An empty name gives null rather than the first element of the list.
  EXPECT_EQ(Classes->QVConfigs()->FindConfigByPortalName(QString()), nullptr) << "unnamed elements are not found by no name";
}

TEST_F(QuickViewConfig, VariablesOfEveryElementInListOrder) {
  Range->SetStartAbsolute(Day(2023, 1, 1));
  Range->SetEndAbsolute(Day(2025, 1, 1));
  TLTO_CalculatedLocTypeVars vars;
  Classes->AddCalculatedLocTypeVars(vars);
  // Variable 55 is the start of the range as set, and 60 is the last day of the year in which the
  // range ends. Both come from Range, although the call is made on Classes.
  EXPECT_NEAR(vars.GetValue(55).toDouble(), Day(2023, 1, 1), 1e-9);
  EXPECT_NEAR(vars.GetValue(60).toDouble(), Day(2025, 12, 31), 1e-9);
}

TEST_F(QuickViewConfig, CommentLinesByName) {
  // The text mixes all three line endings and holds the key "author" twice in different case. Keys
  // ignore case and the first match wins, so the answer is "X" and not "second".
  Config->SetComments(QStringLiteral("Title=Wells\r\nAuthor=X\nauthor=second\rEmpty="));
  EXPECT_EQ(Config->GetCommentParam(QStringLiteral("author")), "X");
  EXPECT_EQ(Config->GetCommentParam(QStringLiteral("Title")), "Wells");
  // A key without a value and a missing key both give an empty string, so a caller cannot tell
  // them apart.
  EXPECT_EQ(Config->GetCommentParam(QStringLiteral("Empty")), QString());
  EXPECT_EQ(Config->GetCommentParam(QStringLiteral("missing")), QString());
  Config->SetSaveQVWriteProtect(true);
  auto loaded = Reloaded(*Config);
  EXPECT_EQ(loaded->GetCommentParam(QStringLiteral("AUTHOR")), "X");
  EXPECT_TRUE(loaded->SaveQVWriteProtect());
  // The instances are run-time only: none comes back.
  EXPECT_EQ(loaded->GraphicQVClasses()->QVConfigs()->Count(), 0);
  EXPECT_EQ(loaded->GetUserClassName(), "Layout interfaces");
  EXPECT_EQ(loaded->GraphicQVClasses()->HelpClassID(), 2896);
}

TEST_F(QuickViewConfig, OfferedClassesByName) {
  TV_Vardok* offered = Classes->AddClassToCollection(444);
  // Word 1 of an offered entry holds the id of the class it offers, and FindQVClass finds the
  // entry through it.
  offered->SetPVWord16(1, GetVardokClassGUID(QStringLiteral("TVClass_QVC_Coordinates")));
  EXPECT_EQ(Classes->FindQVClass(QStringLiteral("TVClass_QVC_Coordinates")), offered);
  // A known class that is not offered gives null, while a name that is no class at all raises.
  EXPECT_EQ(Classes->FindQVClass(QStringLiteral("TVClass_QVC_Layers")), nullptr);
  EXPECT_THROW(Classes->FindQVClass(QStringLiteral("TVClass_NoSuchClass")), EVardokError);
  auto loaded = Reloaded(*Config);
  // Unlike the run-time instances, the offered entries are stored. ASSERT ends the test here if
  // the entry is missing, because the next line reads entry 0.
  ASSERT_EQ(loaded->GraphicQVClasses()->Count(), 1);
  EXPECT_EQ(TVClass_GraphicQVClasses::QVClassID(*loaded->GraphicQVClasses()->QVClass(0)),
            TVClass_GraphicQVClasses::QVClassID(*offered));
}
