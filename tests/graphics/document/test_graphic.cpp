// The graphic document's stored forms and identity, and the map layout's settings
// as the map information reads them.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_layout.h"
#include "drawing/extended_draw_options.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

class GraphicDocument : public ::testing::Test {
 protected:
  // The classes are registered before any document is made or loaded; the message tables are
  // needed for the texts that the version test compares.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

// Saves into a stream in memory and returns the bytes by value, so they outlive the stream.
QByteArray Stored(TV_Vardok& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  return s.Data();
}

// The identification in the stream decides what an object becomes: CADSHB makes a layout and
// CADGRF a graphic. The same object loads both in turn, which shows that the second load also
// takes back the layout state of the first.
TEST_F(GraphicDocument, LayoutsAndGraphicsKeepTheirIdentityThroughTheStoredForm) {
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetDescription(QStringLiteral("Borehole log"));
  layout->SetIsLayout(true);
  EXPECT_EQ(layout->GraphicOptions(), 1u);
  EXPECT_EQ(layout->ReferenzGraphicOptions(), 1u) << "both copies of the options";
  const QByteArray bytes = Stored(*layout);
  EXPECT_TRUE(bytes.contains(QByteArray("Vardok20-CADSHB")));
  auto back = TVClass_Graphic::CreateRoot();
  EXPECT_TRUE(back->IsNewGraph);
  TVardokStream in(bytes);
  back->LoadVardokClassFromStream(in);
  EXPECT_TRUE(back->IsLayout());
  EXPECT_EQ(back->GetDocumentType(), QStringLiteral("VLO"));
  EXPECT_EQ(back->Description(), QStringLiteral("Borehole log"));
  EXPECT_FALSE(back->IsNewGraph);
  EXPECT_EQ(back->TheSize, bytes.size());
  EXPECT_NE(back->SessionID, layout->SessionID) << "every load draws a new number";

  auto graphic = TVClass_Graphic::CreateRoot();
  const QByteArray g = Stored(*graphic);
  EXPECT_TRUE(g.contains(QByteArray("Vardok20-CADGRF")));
  TVardokStream gin(g);
  back->LoadVardokClassFromStream(gin);
  EXPECT_FALSE(back->IsLayout());
  EXPECT_EQ(back->GetDocumentType(), QStringLiteral("VGF"));
}

// The current minor version is 18. A stream with 19 is refused as newer and one with 15 as the old
// form, each with its own message.
TEST_F(GraphicDocument, OtherVersionsAndForeignStreamsAreRefused) {
  auto graphic = TVClass_Graphic::CreateRoot();
  QByteArray bytes = Stored(*graphic);
  // The identification is 15 characters long, so this is the position right behind it; the minor
  // version is the byte after that.
  const qsizetype at = bytes.indexOf(QByteArray("Vardok20-CADGRF")) + 15;
  const struct {
    quint8 Minor;
    quint16 Message;
  } cases[] = {{19, 1627}, {15, 1631}};  // newer; the legacy object form
  for (const auto& c : cases) {
    QByteArray changed = bytes;
    changed[at + 1] = char(c.Minor);
    TVardokStream in(changed);
    auto back = TVClass_Graphic::CreateRoot();
    try {
      back->LoadVardokClassFromStream(in);
      // Reached only if the load did not throw.
      ADD_FAILURE() << int(c.Minor);
    } catch (const EVardokError& e) {
      // The number may be that of the error itself, or its text may lie among the collected
      // messages when the error was wrapped on the way out.
      EXPECT_TRUE(e.VDError() == c.Message || e.Errors().join(u' ').contains(GetMsgText(c.Message))) << int(c.Minor);
    }
    // The identification object is shared by all loads, so a refused stream must not leave its 19
    // or 15 behind for the next one.
    EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 18) << "loaded versions are put back";
  }
  TVardokStream foreign(QByteArray("not a graphic at all"));
  auto back = TVClass_Graphic::CreateRoot();
  EXPECT_THROW(back->LoadVardokClassFromStream(foreign), EVardokError);
}

// The starting number depends on the documents made before, so the loop steps up to 65535; its
// limit of 70000 allows for a full round. The number after 65535 is 1, so 0 is skipped.
TEST_F(GraphicDocument, SessionNumbersWrapAndDrawingNeedsExtendedOptions) {
  auto graphic = TVClass_Graphic::CreateRoot();
  for (qint32 i = 0; i < 70000 && graphic->SessionID != 65535; ++i) graphic->CreateSessionID();
  ASSERT_EQ(graphic->SessionID, 65535);
  graphic->CreateSessionID();
  EXPECT_EQ(graphic->SessionID, 1);
  QRect r(0, 0, 10, 10);
  EXPECT_FALSE(graphic->DrawVardokClass(nullptr, 0, r, QRect(), nullptr));
  // An object of another class is refused just like a null pointer, with false and no exception.
  TObject other;
  EXPECT_FALSE(graphic->DrawVardokClass(nullptr, 0, r, QRect(), &other));
}

// Lengths are tenths of a millimetre: a legend from -500 with a width of 490 ends at -10, 1 mm
// before the map rectangle. The changed values are then read from a second object after a save and
// load.
TEST_F(GraphicDocument, TheMapLayoutAnswersWithItsSettingsAndDefaults) {
  auto layout = TVClass_VORE_MapLayout::CreateRoot();
  IVardokVOREMapLayout& l = *layout;
  EXPECT_FALSE(l.SCALEBAR_DrawScaleBar() || l.NORTHARROW_DrawNorthArrow() || l.LEGEND_DrawLegend());
  EXPECT_EQ(l.SCALEBAR_WidthPercent(), 20);
  EXPECT_EQ(l.LEGEND_X1(), -500) << "5 cm left of the map rectangle";
  EXPECT_EQ(l.LEGEND_XWide(), 490);
  EXPECT_TRUE(l.EXTENT_RoundMapLimits());
  EXPECT_EQ(l.EXTENT_RoundStep(), 1000);
  EXPECT_EQ(layout->NorthArrow()->Width(), 70);
  EXPECT_EQ(layout->Extent()->XCoordMacro(), QStringLiteral("$XCOORD$"));
  layout->Extent()->SetUserExtent({1, 2, 3, 4});
  layout->Extent()->SetUseUserCenter(true);
  layout->ScaleBar()->SetX1(-12);
  layout->Legend()->SetDrawLegend(true);
  layout->NorthArrow()->SetAngle(30);
  auto back = TVClass_VORE_MapLayout::CreateRoot();
  TVardokStream in(Stored(*layout));
  back->LoadVardokClassFromStream(in);
  EXPECT_EQ(back->EXTENT_UserExtent().YMax, 4);
  EXPECT_TRUE(back->EXTENT_UseUserCenter());
  EXPECT_EQ(back->SCALEBAR_X1(), -12);
  EXPECT_TRUE(back->LEGEND_DrawLegend());
  double x = 0, y = 0;
  // The arrow turns about the middle of the given rectangle: half of 100 and of 50 gives (50, 25).
  EXPECT_TRUE(back->NorthArrow()->GetRotationPoint({0, 0, 100, 50}, x, y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 25);
}

}  // namespace
