// User polylines of charts: their settings, stored form, tree and the editor their
// points take when they are absolute data coordinates.

#include <gtest/gtest.h>

#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/user_polyline.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "support/class_name_tree.h"

// Stands in for the grain-size chart setup (its name and id), which edits the points of
// its areas itself.
// A stand-in under the product class's name, in a namespace of its own: programs that load
// the whole product library have the real class as well.
namespace standin {
class TVClass_GrainChartSetup : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainChartSetup, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_UserPolyLine>(1, 1);
  }
};
// The 1 here, the index in InitProperties and the argument of GetObjectAs in the tree test name
// the same slot and have to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_GrainChartSetup, TV_Vardok, 724, {1, "Area", "TVClass_UserPolyLine"})
}  // namespace standin
using standin::TVClass_GrainChartSetup;

namespace {

class UserPolyLine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(UserPolyLine, ANewPolylineAndItsName) {
  // These defaults matter to the storage test below, which picks different values so that a lost
  // one shows up.
  auto u = TVClass_UserPolyLine::CreateRoot();
  EXPECT_EQ(u->Decimals(), 2);
  EXPECT_FALSE(u->AbsoluteCoords());
  EXPECT_FALSE(u->ClipPoly());
  EXPECT_EQ(u->PolyCurve()->GetPolyCurveType(), tgpdt_linear);
  EXPECT_EQ(u->PolyCurve()->SplineQuality(), 10);
  EXPECT_EQ(u->PolyPoints()->Count(), 0);
  // Without a name the polyline shows the general text of its class; as soon as a name is set,
  // that is shown instead.
  EXPECT_EQ(u->GetUserClassName(), QStringLiteral("Surfaces"));
  u->SetName(QStringLiteral("Sandy clay"));
  EXPECT_EQ(u->GetUserClassName(), QStringLiteral("Sandy clay"));
  EXPECT_EQ(u->GetImageIndex(), 150);
  EXPECT_EQ(u->GetClassChangeMsg(), 208);
  const TVClass_GraphicSign* sign = u->SignOutLine()->GetSign();
  // Each part of the polyline is paired with its own help id. The fill definitions and colours are
  // reached through the sign, the outline through SignOutLine itself.
  const std::pair<const TV_Vardok*, qint32> help[] = {{u.get(), 1680},
                                                      {u->PolyPoints(), 4050},
                                                      {sign->GetSignDefs(), 4053},
                                                      {sign->GetColors(), 4055},
                                                      {u->SignOutLine()->GetOutLine(), 4057}};
  // The class name is printed on failure because the loop would otherwise not tell which part gave
  // the wrong id.
  for (const auto& [object, id] : help) EXPECT_EQ(object->GetHelpClassID(nullptr), id) << qPrintable(object->ClassName());
}

TEST_F(UserPolyLine, ReadsBackWhatWasStored) {
  auto u = TVClass_UserPolyLine::CreateRoot();
  u->SetName(QStringLiteral("Area 1"));
  u->SetFormula(QStringLiteral("[A] / [B]"));
  u->SetDecimals(4);
  u->SetAbsoluteCoords(true);
  u->SetClipPoly(true);
  u->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  u->PolyCurve()->SetSplineQuality(7);
  // Fractions such as 0.25 and 0.125 are exact in binary, so the stored value can be compared
  // without a tolerance.
  u->PolyPoints()->AddPoint(10, 20, 0.25, 0.5);
  // The last argument sets the flag read back through Unstetig; the first point leaves it out.
  u->PolyPoints()->AddPoint(30, 40, 0.75, 0.125, true);
  u->SignOutLine()->SetBrushSign(2, 0x0000FF);
  TVardokStream s;
  u->SaveVardokClassToStream(s);
  // Writing leaves the position at the end of the data, so it must go back to the start before
  // loading.
  s.SetPosition(0);
  auto back = TVClass_UserPolyLine::CreateRoot();
  back->LoadVardokClassFromStream(s);
  // The whole-object comparison also covers what is not checked one by one below, such as the
  // spline quality 7 and the brush sign.
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(u.get()));
  EXPECT_EQ(back->Formula(), QStringLiteral("[A] / [B]"));
  EXPECT_EQ(back->Decimals(), 4);
  EXPECT_TRUE(back->AbsoluteCoords());
  EXPECT_TRUE(back->ClipPoly());
  EXPECT_EQ(back->PolyCurve()->GetPolyCurveType(), tgpdt_bezier);
  // The count has to hold before PointAt(1) is used, hence an assertion that ends the test.
  ASSERT_EQ(back->PolyPoints()->Count(), 2);
  EXPECT_EQ(back->PolyPoints()->PointAt(1)->RY(), 0.125);
  EXPECT_TRUE(back->PolyPoints()->PointAt(1)->Unstetig());
  // The loaded points know their polyline: they edit as absolute coordinates.
  EXPECT_EQ(back->PolyPoints()->PointAt(0)->GetFrameClass(nullptr), TVFrame_PolyPointAbs::StaticClass());
}

TEST_F(UserPolyLine, PointsOfAbsoluteCoordinatesTakeTheirOwnEditor) {
  auto u = TVClass_UserPolyLine::CreateRoot();
  // The point is added before the switch to absolute coordinates. Its editor still changes later,
  // so the choice is made on each request from the owner's current setting and not fixed when the
  // point is created.
  TVClass_PolyPoint* inside = u->PolyPoints()->AddPoint(1, 2, 3, 4);
  auto alone = TVClass_PolyPoints::CreateRoot();
  TVClass_PolyPoint* outside = alone->AddPoint(1, 2, 3, 4);
  EXPECT_EQ(inside->GetFrameClass(nullptr), TVClass_PolyPoint::StaticClass());
  u->SetAbsoluteCoords(true);
  EXPECT_EQ(inside->GetFrameClass(nullptr), TVFrame_PolyPointAbs::StaticClass());
  // A point whose list belongs to no polyline keeps the ordinary editor, whatever other polylines
  // are set to.
  EXPECT_EQ(outside->GetFrameClass(nullptr), TVClass_PolyPoint::StaticClass());
  // The point list itself keeps its editor.
  EXPECT_EQ(u->PolyPoints()->GetFrameClass(nullptr), TVClass_PolyPoints::StaticClass());
}

TEST_F(UserPolyLine, TheTreeShowsPointsFillOutlineAndCurveUnlessAGrainChartEditsThePoints) {
  // The four entries common to both trees, in the order they are added; the lists are compared
  // with their order.
  const QStringList settings{"TVClass_MergedSign", "TVClass_SignColors", "TVClass_Line", "TVClass_PolyCurve"};
  auto u = TVClass_UserPolyLine::CreateRoot();
  TClassNameTree tree;
  u->TreeViewUI_AddRootClassTree(&tree);
  // A polyline without an owner puts its point list in front of the settings.
  EXPECT_EQ(tree.Added, QStringList{"TVClass_PolyPoints"} + settings);

  auto grain = TVClass_GrainChartSetup::CreateRoot();
  // The setup creates this polyline itself, so the object already knows its owner when the tree is
  // asked for.
  auto* area = grain->GetObjectAs<TVClass_UserPolyLine>(1);
  ASSERT_NE(area, nullptr);
  TClassNameTree inGrain;
  area->TreeViewUI_AddRootClassTree(&inGrain);
  // Under the grain chart just the point list is left out; the order of the rest is unchanged.
  EXPECT_EQ(inGrain.Added, settings);
}

}  // namespace
