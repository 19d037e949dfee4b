// The geothermic evaluation's settings from the document's name=value parameters.

#include <gtest/gtest.h>

#include <cmath>

#include "core/vardok_error.h"
#include "data/queries/coordinate_transformation.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "graphics/sections/objectgraphics/welm_geothermic.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"

namespace {

std::unique_ptr<TVClass_StringList> Parameters(std::initializer_list<const char*> ALines) {
  auto list = TVClass_StringList::CreateRoot();
  for (const char* line : ALines) {
    const QString text = QString::fromUtf8(line);
    list->SetValue(text.section(QLatin1Char('='), 0, 0), text.section(QLatin1Char('='), 1));
  }
  return list;
}

class WELMGeothermicSettings : public ::testing::Test {
 protected:
  // The conversion is the GIS's, lent to the queries as core start does.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  }
  static void TearDownTestSuite() { SetCoordinateTransformationHooks({}); }
  std::unique_ptr<TVClass_WELMGeothermic> Settings = TVClass_WELMGeothermic::CreateRoot();
};

}  // namespace

TEST_F(WELMGeothermicSettings, EveryNameFillsItsSettingAndAbsentTextsEmptyThem) {
  EXPECT_EQ(Settings->ObjectTypeDescriptor(), QStringLiteral("ABDBSEP3"));
  EXPECT_EQ(Settings->DepthField(), QStringLiteral("DEPTHTO"));
  auto all = Parameters({"SearchTable=BOREHOLES", "SearchXField=XCOORD", "SearchYField=YCOORD", "SearchX=3500100,5",
                         "SearchY=5800200.25", "SearchCondition=DEPTH > 50", "CalculationDistances=500,100,250",
                         "DepthIntervals=40,50", "LegendFile=geo.vlq", "WLFLegendID=3", "DISLegendID=4",
                         "GeolPosShape=pos.shp", "GeolPosField=POS", "DGMFile=dgm.tif", "CreateSitePlan=1",
                         "ObjectTypeDescriptor=ABDBSEP3", "DepthField=BOTTOM"});
  Settings->InitParameters(*all);
  EXPECT_EQ(Settings->SearchTable(), QStringLiteral("BOREHOLES"));
  EXPECT_EQ(Settings->SearchXField(), QStringLiteral("XCOORD"));
  EXPECT_EQ(Settings->SearchYField(), QStringLiteral("YCOORD"));
  EXPECT_DOUBLE_EQ(Settings->SearchX(), 3500100.5);
  EXPECT_DOUBLE_EQ(Settings->SearchY(), 5800200.25);
  EXPECT_EQ(Settings->SearchCondition(), QStringLiteral("DEPTH > 50"));
  EXPECT_EQ(Settings->CalculationDistances()->GetSeparatedIDs(QLatin1Char(',')), QStringLiteral("100,250,500"));
  EXPECT_EQ(Settings->GetMaxDistance(), 500);
  EXPECT_EQ(Settings->DepthIntervals(), QStringLiteral("40,50"));
  EXPECT_EQ(Settings->LegendFile(), QStringLiteral("geo.vlq"));
  EXPECT_EQ(Settings->WLFLegendID(), 3);
  EXPECT_EQ(Settings->DISLegendID(), 4);
  EXPECT_EQ(Settings->GeolPosShape(), QStringLiteral("pos.shp"));
  EXPECT_EQ(Settings->GeolPosField(), QStringLiteral("POS"));
  EXPECT_EQ(Settings->DGMFile(), QStringLiteral("dgm.tif"));
  EXPECT_TRUE(Settings->CreateSitePlan());
  EXPECT_EQ(Settings->DepthField(), QStringLiteral("BOTTOM"));

  // Texts of absent names are emptied, also the two with defaults; integers of absent or
  // non-integer values keep theirs; no distances give 2000; no number gives NaN.
  auto few = Parameters({"SearchX=x", "WLFLegendID=three", "CreateSitePlan=yes"});
  Settings->InitParameters(*few);
  EXPECT_TRUE(Settings->ObjectTypeDescriptor().isEmpty());
  EXPECT_TRUE(Settings->DepthField().isEmpty());
  EXPECT_TRUE(Settings->SearchTable().isEmpty());
  EXPECT_TRUE(Settings->DGMFile().isEmpty());
  EXPECT_TRUE(std::isnan(Settings->SearchX()));
  EXPECT_TRUE(std::isnan(Settings->SearchY()));
  EXPECT_EQ(Settings->WLFLegendID(), 3);
  EXPECT_EQ(Settings->DISLegendID(), 4);
  EXPECT_TRUE(Settings->CreateSitePlan());
  EXPECT_EQ(Settings->CalculationDistances()->GetSeparatedIDs(QLatin1Char(',')), QStringLiteral("2000"));
  EXPECT_EQ(Settings->GetMaxDistance(), 2000);
  auto off = Parameters({"CreateSitePlan=2"});
  Settings->InitParameters(*off);
  EXPECT_FALSE(Settings->CreateSitePlan());
}

TEST_F(WELMGeothermicSettings, ThePointIsConvertedBetweenTwoGivenSystems) {
  // 9 degrees east on the equator is the false easting of UTM zone 32.
  auto both = Parameters({"SearchX=9", "SearchY=0", "SourceEPSG=4326", "DestEPSG=32632"});
  Settings->InitParameters(*both);
  EXPECT_NEAR(Settings->SearchX(), 500000, 1e-3);
  EXPECT_NEAR(Settings->SearchY(), 0, 1e-3);
  // The codes are not kept.
  EXPECT_EQ(Settings->SourceEPSG(), 0);
  EXPECT_EQ(Settings->DestEPSG(), 0);
  // One code alone converts nothing; an unknown code raises.
  auto one = Parameters({"SearchX=9", "SearchY=0", "SourceEPSG=4326"});
  Settings->InitParameters(*one);
  EXPECT_DOUBLE_EQ(Settings->SearchX(), 9);
  auto unknown = Parameters({"SearchX=9", "SearchY=0", "SourceEPSG=4326", "DestEPSG=999999"});
  EXPECT_THROW(Settings->InitParameters(*unknown), EVardokError);
  // The same system in and out keeps the point, even under a code no system has.
  auto same = Parameters({"SearchX=9.5", "SearchY=51", "SourceEPSG=999999", "DestEPSG=999999"});
  Settings->InitParameters(*same);
  EXPECT_DOUBLE_EQ(Settings->SearchX(), 9.5);
  EXPECT_DOUBLE_EQ(Settings->SearchY(), 51);
  // Without the GIS's conversion a point to convert raises; one in its own system stays.
  SetCoordinateTransformationHooks({});
  EXPECT_THROW(Settings->InitParameters(*both), EVardokError);
  Settings->InitParameters(*same);
  EXPECT_DOUBLE_EQ(Settings->SearchX(), 9.5);
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
}

TEST_F(WELMGeothermicSettings, ADistanceThatIsNoIntegerRaisesAfterTheSettingsBeforeIt) {
  auto bad = Parameters({"SearchTable=BOREHOLES", "CalculationDistances=100,far", "DGMFile=dgm.tif"});
  EXPECT_THROW(Settings->InitParameters(*bad), std::runtime_error);
  EXPECT_EQ(Settings->SearchTable(), QStringLiteral("BOREHOLES"));
  EXPECT_TRUE(Settings->DGMFile().isEmpty());
}
