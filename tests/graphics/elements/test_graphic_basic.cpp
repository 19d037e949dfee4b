// The position record: defaults, stored forms, anchors, coordinate origins and how
// the rectangle follows a change of the page size.

#include <gtest/gtest.h>

#include <functional>

#include "element_fixtures.h"
#include "graphics/elements/graphic_basic.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// gtest runs SetUpTestSuite once before the first test of this suite, so InitElementTests is
// shared, while the records are made inside each test and carry nothing over.
class PositionRecord : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
};

// One way to store an object and load it into a second one. Name only labels the failure messages,
// so a failing form can be told from the others.
struct TForm {
  const char* Name;
  std::function<void(TV_Vardok& from, TV_Vardok& into)> RoundTrip;
};
const TForm kForms[] = {
    {"binary",
     [](TV_Vardok& from, TV_Vardok& into) {
       TVardokStream s;
       from.SaveVardokClassToStream(s);
       // Saving leaves the position behind the last byte written, so without this rewind the load
       // would begin at the end of the data.
       s.SetPosition(0);
       into.LoadVardokClassFromStream(s);
     }},
    {"class XML", [](TV_Vardok& from, TV_Vardok& into) { into.LoadFromClassXMLString(from.SaveToClassXMLString()); }},
    {"class JSON",
     [](TV_Vardok& from, TV_Vardok& into) { into.LoadFromClassJSONString(from.SaveToClassJSONString()); }},
};

// Gives the binary form as one value, so a single comparison covers all stored properties,
// including those without an expectation of their own.
QByteArray Bytes(TV_Vardok& o) {
  TVardokStream s;
  o.SaveVardokClassToStream(s);
  return s.Data();
}

}  // namespace

TEST_F(PositionRecord, ANewRecordHasItsDefaultsAndItsClassAnswers) {
  auto b = TVClass_GraphicBasic::CreateRoot();
  EXPECT_EQ(b->Ident(), VLOT_GraphicBasic);
  // 31 is 1+2+4+8+16, the five low style bits together.
  EXPECT_EQ(b->Style(), 31);
  // 3 is left (1) plus top (2).
  EXPECT_EQ(b->Anchors(), 3);
  EXPECT_EQ(b->MinXWide(), -1);
  EXPECT_EQ(b->MinYWide(), -1);
  EXPECT_EQ(b->CoordinateOrigin(), 0);
  EXPECT_FALSE(b->AnchorDynamic());
  EXPECT_FALSE(b->Selected());
  EXPECT_EQ(b->Layer(), 0);
  EXPECT_EQ(b->ElementRectangle(), QRect(0, 0, 0, 0));
  EXPECT_EQ(b->GetUserClassName(), "Position");
  EXPECT_EQ(b->GetImageIndex(), 24);
  EXPECT_EQ(b->HelpClassID(), 8971);
  EXPECT_EQ(b->GetFrameClass(nullptr), TVFrame_BasicRectPos::StaticClass()) << "without an owning element";
}

TEST_F(PositionRecord, ReloadsIdenticalFromEveryStoredForm) {
  auto b = TVClass_GraphicBasic::CreateRoot();
  b->SetIdent(VLOT_DrawText);
  b->SetSelected(true);
  b->SetLayer(7);
  b->SetStyle(5);
  b->SetElementRectangle(QRect(-10, 20, 300, 400));
  b->SetMinXWide(11);
  // Zero differs from the default -1, so a form that skipped zeros would come back as -1 and fail.
  b->SetMinYWide(0);
  b->SetRXPos(3500123.25);
  b->SetRYPos(-0.5);
  // 1e-3 has no exact binary value. The XML and JSON forms must therefore write enough digits to
  // restore the same bits, or the byte comparison fails.
  b->SetRXWide(1e-3);
  b->SetRYWide(12);
  b->SetBasePX(15);
  b->SetBasePY(16);
  // The last letter is outside ASCII, so the text forms must keep the encoding and not only the
  // length.
  b->SetElementName(QStringLiteral("Kopf ä"));
  b->SetAnchors(12);
  b->SetAnchorDynamic(true);
  b->SetCoordinateOrigin(255);
  const QByteArray want = Bytes(*b);
  for (const TForm& f : kForms) {
    // A fresh target for each form, so a value that one form fails to load cannot be left over
    // from the form before.
    auto into = TVClass_GraphicBasic::CreateRoot();
    f.RoundTrip(*b, *into);
    EXPECT_EQ(Bytes(*into), want) << f.Name;
    // Loaded values stay; the defaults are only for new properties.
    EXPECT_EQ(into->Style(), 5) << f.Name;
    EXPECT_EQ(into->MinYWide(), 0) << f.Name;
    EXPECT_EQ(into->Anchors(), 12) << f.Name;
    EXPECT_EQ(into->ElementName(), QStringLiteral("Kopf ä")) << f.Name;
  }
  // A new record reloads as new.
  auto blank = TVClass_GraphicBasic::CreateRoot();
  // Source and target both start with the defaults here. This catches a form that alters an
  // untouched value, but not one that leaves a default out.
  for (const TForm& f : kForms) {
    auto into = TVClass_GraphicBasic::CreateRoot();
    f.RoundTrip(*blank, *into);
    EXPECT_EQ(Bytes(*into), Bytes(*blank)) << f.Name;
  }
}

TEST_F(PositionRecord, AnchorTypesMapOntoTheAnchorBits) {
  // The bits are left 1, top 2, right 4 and bottom 8. Corner types set two of them, for example
  // right and bottom 4+8 = 12. Side types also set both edges of the other direction: at_Left is
  // 1+2+8 = 11. The centre type sets all four.
  const struct {
    TGraphicAnchorType Type;
    quint8 Bits;
  } written[] = {{at_LeftTop, 3}, {at_Left, 11},   {at_LeftBottom, 9}, {at_Top, 7},          {at_Center, 15},
                 {at_Bottom, 13}, {at_RightTop, 6}, {at_Right, 14},    {at_RightBottom, 12}};
  auto b = TVClass_GraphicBasic::CreateRoot();
  for (const auto& w : written) {
    b->SetAnchorType(w.Type);
    EXPECT_EQ(b->Anchors(), w.Bits) << int(w.Type);
    EXPECT_EQ(b->AnchorType(), w.Type) << int(w.Type);
  }
  // Besides 3 itself, these are the seven combinations that match none of the nine types, and they
  // read back as at_LeftTop. 5, for example, holds left and right but has no vertical edge.
  for (quint8 bits : {0, 1, 2, 3, 4, 5, 8, 10}) {
    b->SetAnchors(bits);
    EXPECT_EQ(b->AnchorType(), at_LeftTop) << int(bits);
  }
  b->SetAnchors(0);
  b->SetAnchorRight(true);
  b->SetAnchorBottom(true);
  EXPECT_EQ(b->Anchors(), 12);
  // Each setter changes only its own bit: 12 without right leaves 8, then top and left add 2 and
  // 1, which gives 11.
  b->SetAnchorRight(false);
  b->SetAnchorTop(true);
  b->SetAnchorLeft(true);
  EXPECT_EQ(b->Anchors(), 11);
  EXPECT_TRUE(b->AnchorLeft() && b->AnchorTop() && b->AnchorBottom() && !b->AnchorRight());
}

TEST_F(PositionRecord, CoordinateOriginsSplitIntoTheirXAndYParts) {
  // Origins 0 to 8 form a grid: the remainder by 3 gives left, centre or right, and the quotient
  // gives top, centre or bottom. So 5 is 1*3+2, right and centre Y. Values 9 to 14 fix one
  // direction only, and 255 fixes none.
  const struct {
    quint8 Origin;
    bool Left, Right, CenterX, Top, Bottom, CenterY;
    quint8 OnlyX, OnlyY;
  } cases[] = {
      {0, true, false, false, true, false, false, 11, 13},   {1, false, false, true, true, false, false, 9, 13},
      {2, false, true, false, true, false, false, 12, 13},   {3, true, false, false, false, false, true, 11, 10},
      {4, false, false, true, false, false, true, 9, 10},    {5, false, true, false, false, false, true, 12, 10},
      {6, true, false, false, false, true, false, 11, 14},   {7, false, false, true, false, true, false, 9, 14},
      {8, false, true, false, false, true, false, 12, 14},   {9, false, false, true, false, false, false, 9, 255},
      {10, false, false, false, false, false, true, 255, 10}, {11, true, false, false, false, false, false, 11, 255},
      {12, false, true, false, false, false, false, 12, 255}, {13, false, false, false, true, false, false, 255, 13},
      {14, false, false, false, false, true, false, 255, 14}, {255, false, false, false, false, false, false, 255, 255},
  };
  auto b = TVClass_GraphicBasic::CreateRoot();
  for (const auto& c : cases) {
    b->SetCoordinateOrigin(c.Origin);
    EXPECT_EQ(b->OriginIsLeft(), c.Left) << int(c.Origin);
    EXPECT_EQ(b->OriginIsRight(), c.Right) << int(c.Origin);
    EXPECT_EQ(b->OriginIsCenterX(), c.CenterX) << int(c.Origin);
    EXPECT_EQ(b->OriginIsTop(), c.Top) << int(c.Origin);
    EXPECT_EQ(b->OriginIsBottom(), c.Bottom) << int(c.Origin);
    EXPECT_EQ(b->OriginIsCenterY(), c.CenterY) << int(c.Origin);
    // The names cross over: RemoveOriginY drops the vertical part and so returns the X part, while
    // RemoveOriginX returns the Y part. Origin 7 gives 9 and 14. Where nothing remains, the answer
    // is 255, as for origin 10 without its Y part.
    EXPECT_EQ(b->RemoveOriginY(), c.OnlyX) << int(c.Origin);
    EXPECT_EQ(b->RemoveOriginX(), c.OnlyY) << int(c.Origin);
  }
}

TEST_F(PositionRecord, APageSizeChangeMovesOrStretchesByAnchorsAndOrigin) {
  // The record starts at (100, 200) with the size (300, 400); the page grows by
  // XDiff -5 and YDiff 7.
  const struct {
    // Both directions follow the same rule. With both opposite edges anchored, the size takes the
    // whole change and the position stays, whatever the origin. Otherwise the size stays and the
    // position moves: by half for a centre origin, by the whole change for a right or bottom
    // origin. With a left or top origin it moves only if the anchor is right or bottom.
    quint8 Anchors, Origin;
    qint32 X, Y, W, H;
  } cases[] = {
      {6, 4, 98, 203, 300, 400},   // right / top, centre origin: half the change
      {3, 0, 100, 200, 300, 400},  // left / top: nothing
      {3, 8, 95, 207, 300, 400},   // left / top with a bottom-right origin: the whole change
      {0, 4, 98, 203, 300, 400},   // an unlisted value counts as left / top
      {6, 0, 95, 200, 300, 400},   // right
      {7, 4, 100, 203, 295, 400},  // stretch / top
      {9, 0, 100, 207, 300, 400},  // left / bottom
      {9, 5, 95, 203, 300, 400},   // left with a right origin; bottom with a centre-Y origin
      {11, 2, 95, 200, 300, 407},  // left with a right origin / stretch
      {12, 0, 95, 207, 300, 400},  // right / bottom
      {13, 4, 100, 203, 295, 400}, // stretch / bottom, centre
      {14, 9, 98, 200, 300, 407},  // right, centre X / stretch
      {15, 4, 100, 200, 295, 407}, // stretch / stretch
  };
  for (const auto& c : cases) {
    // The calculation changes the rectangle in place, so each row needs a record of its own.
    auto b = TVClass_GraphicBasic::CreateRoot();
    b->SetElementRectangle(QRect(100, 200, 300, 400));
    b->SetAnchors(c.Anchors);
    b->SetCoordinateOrigin(c.Origin);
    // Halves are cut toward zero: -5 gives -2, so X becomes 98 and not 97, and 7 gives 3, so Y
    // becomes 203.
    b->CalculatePositionWithOrigin(-5, 7);
    EXPECT_EQ(b->ElementRectangle(), QRect(c.X, c.Y, c.W, c.H)) << int(c.Anchors) << "/" << int(c.Origin);
  }
}

TEST_F(PositionRecord, DerivedCornersAndEdges) {
  auto b = TVClass_GraphicBasic::CreateRoot();
  b->SetElementRectangle(QRect(10, 20, 30, 40));
  b->SetBasePX(5);
  b->SetBasePY(6);
  EXPECT_EQ(b->XYPos(), QPoint(10, 20));
  // Position plus size, 10+30 and 20+40. This is the corner just past the rectangle, unlike
  // QRect::bottomRight(), which lies one less in each direction.
  EXPECT_EQ(b->XYPosWide(), QPoint(40, 60));
  // The base point is stored relative to the position: 10+5 and 20+6.
  EXPECT_EQ(b->BeginPX(), 15);
  EXPECT_EQ(b->BeginPY(), 26);
  // Writing an edge keeps the position and changes the size: 100-10 gives the width 90, and 25-20
  // the height 5.
  b->SetXRight(100);
  b->SetYBottom(25);
  EXPECT_EQ(b->XWide(), 90);
  EXPECT_EQ(b->YWide(), 5);
  // 32-bit arithmetic wraps instead of failing.
  b->SetXPos(2147483647);
  b->SetXWide(1);
  // The expected value is -2147483648. It is written as a difference because the literal
  // 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(b->XRight(), -2147483647 - 1);
}

TEST_F(PositionRecord, TheEditorFrameComesFromTheOwningElement) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* plain = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("A"));
  TTestGroup* group = AddGroup(graphic->GetGraphicObjects(), QStringLiteral("G"));
  // A record without an owner gives this same class, so it is the group's answer on the next line
  // that shows the owner being asked.
  EXPECT_EQ(plain->Basic()->GetFrameClass(nullptr), TVFrame_BasicRectPos::StaticClass());
  EXPECT_EQ(group->Basic()->GetFrameClass(nullptr), TVFrame_SimpeGroupPos::StaticClass());
  // The marker classes are position records that add nothing.
  auto marker = TVFrame_ComplexGroupPos::CreateRoot();
  EXPECT_TRUE(marker->InheritsFrom(TVClass_GraphicBasic::StaticClass()));
}
