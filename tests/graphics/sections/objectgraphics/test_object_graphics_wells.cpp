// The well pictures of the object preparation: the measurement points of a well
// version, from the casing records whose element code is a measurement-point code.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/well_element_codes.h"

namespace {

using S = QString;

// A stored object of the well type whose casing elements are coded "MP" (measuring
// point) or "RR" (pipe).
class WellPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    well_element_codes::Install(Dir.path(), *Defs);
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("WEE"));
  }
  void TearDown() override {
    Object.reset();
    well_element_codes::Remove();
  }
  // A casing record of piezometer APiezometer.
  void AddElement(qint32 APiezometer, const char* ACode, const char* ATop, const char* ABottom) {
    TVClass_Record* r = Object->TABLES_TableNeeded(S("WEEELEM"))->AppendObjectRecord();
    r->SetValue(S("TOURID"), S::number(APiezometer));
    r->SetValue(S("ELCODE"), S(ACode));
    r->SetValue(S("ELBEG"), S(ATop));
    r->SetValue(S("ELEND"), S(ABottom));
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics = TVClass_VardokObjectGraphics::CreateLocal();
};

TEST_F(WellPictures, EveryMeasurementPointOfAnyPiezometerGivesAPicture) {
  TSVO_WellPics pics;
  EXPECT_FALSE(Graphics->WELL_CalcFILPics(Object.get(), 1, 0, pics)) << "no casing table records";
  AddElement(1, "RR", "0", "5");
  EXPECT_FALSE(Graphics->WELL_CalcFILPics(Object.get(), 1, 0, pics)) << "a pipe only";
  EXPECT_EQ(pics.Count(), 0);

  AddElement(1, "MP", "5", "6.5");
  AddElement(2, "MP", "2", "3");
  // A bottom above the top gives a point at the top; without a top there is no point.
  AddElement(9, "MP", "7", "6.5");
  AddElement(3, "MP", "", "4");
  ASSERT_TRUE(Graphics->WELL_CalcFILPics(Object.get(), 1, 0, pics));
  struct TExpected {
    double Top;
    double Bottom;
  };
  const std::vector<TExpected> expected = {{2, 3}, {5, 6.5}, {7, 7}};
  ASSERT_EQ(pics.Count(), qint32(expected.size()));
  for (qint32 i = 0; i < pics.Count(); ++i) {
    const TSVO_WellPic& p = *pics.Item(i);
    EXPECT_DOUBLE_EQ(p.HG, expected[size_t(i)].Top) << i;
    EXPECT_DOUBLE_EQ(p.LG, expected[size_t(i)].Bottom) << i;
    EXPECT_EQ(p.Folge, 0) << i;
    EXPECT_EQ(p.Dum, 0) << i;
    EXPECT_EQ(p.LegendText, S("Measuring point")) << i;
  }
}

}  // namespace
