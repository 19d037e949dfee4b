// The layer operations and drawing order of the document, and the Ungenerate import
// of polylines.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/ungenerate_import.h"
#include "model/database/access_driver.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "support/gui_test_main.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/draw_options.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

class GraphicArrange : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override { graphic = TVClass_Graphic::CreateRoot(); }

  // A named rectangle on the layer, selected or not.
  TVClass_GraphicElementar* Add(TVClass_GraphicObjects* AList, const QString& AName, quint8 ALayer, bool ASelected) {
    auto* e = graphic->OBJECTS_AddRectangle(AList, 0, 0, 100, 100, ALayer, nullptr);
    e->Basic()->SetElementName(AName);
    e->Basic()->SetSelected(ASelected);
    return e;
  }

  // Joins the names in list order, from the back of the drawing to the front. With names of one
  // letter, "ACBD" reads directly as the drawing order.
  static QString Order(const TVClass_GraphicObjects& AList) {
    QString s;
    for (qint32 i = 0; i < AList.Count(); ++i)
      if (const TVClass_GraphicElementar* e = AList.Element(i)) s += e->Basic()->ElementName();
    return s;
  }

  // Imports the text written into a file of the temporary folder.
  TVL_ELM_UngResult Import(const QByteArray& AText, TVClass_GraphicObjects* AList = nullptr) {
    // Each import uses the same file name and truncates the file, so an earlier text is replaced.
    // ASignTableWithoutAnAccessDriver relies on this name too, for the database it puts beside the
    // file.
    const QString name = dir.filePath(QStringLiteral("lines.gen"));
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AText);
    // Closed before the import, so the whole text is in the file when it is read.
    f.close();
    TVL_ELM_UngResult r;
    // Without a list of its own the import goes into the document's top level. The 3 is the layer
    // that the new lines get.
    graphic->OBJECTS_LoadUngenerateLin(AList ? AList : graphic->GetGraphicObjects(), name, 3, r);
    return r;
  }

  // Gives null when the element is of another kind, so a test can check the type first.
  TVClass_DrawPolyLine* Poly(qint32 AIndex) const {
    return dynamic_cast<TVClass_DrawPolyLine*>(graphic->GetGraphicObjects()->Element(AIndex));
  }

  std::unique_ptr<TVClass_Graphic> graphic;
  QTemporaryDir dir;
};

}  // namespace

// Selected elements move as a block and keep their order among themselves, as do the others: with
// A and C selected, ABCD becomes ACBD at the back and BDCA at the front. If all or none are
// selected there is nothing to pass, and the order stays.
TEST_F(GraphicArrange, SendToBackAndBringToFrontMoveTheSelectionOnlyWhenMixed) {
  const quint8 act = graphic->ActLayer();
  const struct {
    const char* Selected;  // one letter per element, upper case selected
    const char* Back;
    const char* Front;
  } cases[] = {
      {"AbCd", "ACBD", "BDCA"},
      {"abcd", "ABCD", "ABCD"},
      {"ABCD", "ABCD", "ABCD"},
      {"abcD", "DABC", "ABCD"},
      {"Abcd", "ABCD", "BCDA"},
  };
  for (const auto& c : cases) {
    for (bool back : {true, false}) {
      graphic->GetGraphicObjects()->FreeAll();
      for (const char* p = c.Selected; *p; ++p)
        Add(graphic->GetGraphicObjects(), QString(QChar(*p)).toUpper(), act, QChar(*p).isUpper());
      QRect inv;
      // Cleared first, so the check below proves that the call marked the document as changed,
      // even where the order stayed the same.
      graphic->IsBadGraph = false;
      if (back)
        graphic->OBJECTS_ArangeBackward(inv);
      else
        graphic->OBJECTS_ArangeForward(inv);
      EXPECT_EQ(Order(*graphic->GetGraphicObjects()), QString::fromLatin1(back ? c.Back : c.Front))
          << c.Selected << (back ? " back" : " front");
      EXPECT_TRUE(graphic->IsBadGraph);
      // The sort numbers are given out again from 1, starting with the rearmost element.
      EXPECT_EQ(graphic->GetGraphicObjects()->Element(0)->SortID, 1);
    }
  }
}

// Neither the group nor C is selected, so the top level has nothing to move, but the group's own
// list is mixed. B goes behind A and then in front of it again, which restores AB.
TEST_F(GraphicArrange, SendToBackWorksInsideGroupsThatAreNotSelected) {
  const quint8 act = graphic->ActLayer();
  auto* group = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  group->Basic()->SetLayer(act);
  Add(group->GroupObjects(), QStringLiteral("A"), act, false);
  Add(group->GroupObjects(), QStringLiteral("B"), act, true);
  Add(graphic->GetGraphicObjects(), QStringLiteral("C"), act, false);
  QRect inv;
  graphic->OBJECTS_ArangeBackward(inv);
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("BA"));
  graphic->OBJECTS_ArangeForward(inv);
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("AB"));
}

// Elements of the layer move past the others with the order inside both sets kept, and groups are
// arranged inside as well. Layer 1 to the back turns ABCDG into BDG, then AC. Layer 2 to the front
// then changes nothing, as A and C are already there; to the back gives ACBDG.
TEST_F(GraphicArrange, LayerArrangeKeepsTheLayersOrderAndUsesTheSelectedLayerForMinusOne) {
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  Add(list, QStringLiteral("A"), 2, false);
  Add(list, QStringLiteral("B"), 1, false);
  Add(list, QStringLiteral("C"), 2, false);
  Add(list, QStringLiteral("D"), 1, false);
  auto* group = list->AddClassToCollection<TVClass_GraphicGroup>();
  group->Basic()->SetElementName(QStringLiteral("G"));
  group->Basic()->SetLayer(1);
  Add(group->GroupObjects(), QStringLiteral("x"), 2, false);
  Add(group->GroupObjects(), QStringLiteral("y"), 1, false);
  QRect inv;
  graphic->OBJECTS_ArangeLayerBackward(inv, 1);
  EXPECT_EQ(Order(*list), QStringLiteral("BDGAC"));
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("yx"));
  // From here on -1 stands for layer 2.
  graphic->GetGraphicLayers()->SelectedLayer = 2;
  graphic->OBJECTS_ArangeLayerForward(inv, -1);
  EXPECT_EQ(Order(*list), QStringLiteral("BDGAC"));
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("yx"));
  graphic->OBJECTS_ArangeLayerBackward(inv, -1);
  EXPECT_EQ(Order(*list), QStringLiteral("ACBDG"));
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("xy"));

  auto single = TVClass_GraphicObjects::CreateRoot();
  Add(single.get(), QStringLiteral("S"), 2, false);
  // A single element has nothing to move past, so both directions report false.
  EXPECT_FALSE(graphic->OBJECTS_ArangeElementsBackward(single.get(), 2, inv));
  EXPECT_FALSE(graphic->OBJECTS_ArangeElementsForward(single.get(), 2, inv));
  EXPECT_FALSE(graphic->OBJECTS_ArangeElementsForward(7));
}

// A number that exists is renamed and keeps its number; otherwise a layer is added under a number
// that the document chooses. That is why 77 does not come back, and callers must go on with the
// returned number.
TEST_F(GraphicArrange, AddOrRenameRenamesAnExistingNumberElseAddsWithTheOptionBit) {
  TVClass_Layers* layers = graphic->GetGraphicLayers()->GetLayers();
  const qint32 added = graphic->LAYER_AddOrRename(0, QStringLiteral("new"), -1);
  EXPECT_NE(added, 0);
  EXPECT_EQ(graphic->LAYER_GetName(added), QStringLiteral("new"));
  EXPECT_EQ(graphic->LAYER_AddOrRename(added, QStringLiteral("renamed"), 3), added);
  EXPECT_EQ(graphic->LAYER_GetName(added), QStringLiteral("renamed"));
  // The third argument, 3, is the position of an option bit: 1 << 3 = 8. It is not applied when a
  // layer is only renamed.
  EXPECT_EQ(layers->ByNumber(added)->Options() & 8, 0);
  const qint32 other = graphic->LAYER_AddOrRename(77, QStringLiteral("snippet"), 3);
  EXPECT_NE(other, 77);
  EXPECT_TRUE(layers->ByNumber(other)->Options() & 8);
  EXPECT_NE(graphic->LAYER_AddOrRename(0, QStringLiteral("again"), -1), added);
  graphic->LAYER_Delete(other);
  // The name search answers -1 when no layer has the name.
  EXPECT_EQ(graphic->LAYER_GetNumber(QStringLiteral("snippet")), -1);
}

// A lies on the top level and is removed without a look at its style. Inside the group the style
// decides: y carries GBS_DeleteInGroup and goes, x lacks it and stays although it is on layer 4.
// The group itself is on layer 1 and remains.
TEST_F(GraphicArrange, DeleteByLayerSparesGroupMembersThatMayNotBeDeleted) {
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  Add(list, QStringLiteral("A"), 4, false);
  Add(list, QStringLiteral("B"), 1, false);
  auto* group = list->AddClassToCollection<TVClass_GraphicGroup>();
  group->Basic()->SetElementName(QStringLiteral("G"));
  group->Basic()->SetLayer(1);
  TVClass_GraphicElementar* x = Add(group->GroupObjects(), QStringLiteral("x"), 4, false);
  // The bit is cleared here and set for y below, so the test does not depend on the style a new
  // rectangle starts with.
  x->Basic()->SetStyle(x->Basic()->Style() & ~GBS_DeleteInGroup);
  TVClass_GraphicElementar* y = Add(group->GroupObjects(), QStringLiteral("y"), 4, false);
  y->Basic()->SetStyle(y->Basic()->Style() | GBS_DeleteInGroup);
  graphic->OBJECTS_DeleteByLayer(4);
  EXPECT_EQ(Order(*list), QStringLiteral("BG"));
  EXPECT_EQ(Order(*group->GroupObjects()), QStringLiteral("x"));
}

// A block is an identifier line, its points and END; a second END closes the file. The result also
// carries the extent over the points, here 10 to 30 by 20 to 40.
TEST_F(GraphicArrange, UngenerateReadsBlocksIntoPolylines) {
  const TVL_ELM_UngResult r = Import("1\n10 20\n30 40\nEND\nEND\n");
  ASSERT_EQ(graphic->GetGraphicObjects()->Count(), 1);
  TVClass_DrawPolyLine* p = Poly(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PolyPoints()->Count(), 2);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(1)->RX(), 30);
  EXPECT_DOUBLE_EQ(p->PolyPoints()->PointAt(1)->RY(), 40);
  // The coordinates of the file go into RX and RY. The position on the page is not set by the
  // import and stays 0.
  EXPECT_EQ(p->PolyPoints()->PointAt(1)->X(), 0);
  EXPECT_EQ(p->Basic()->Layer(), 3);
  EXPECT_TRUE(p->Basic()->Style() & GBS_Fixed);
  // 255 is red, the outline a line gets when no sign rows are given.
  EXPECT_EQ(p->OutLine()->Color(), 255);
  EXPECT_EQ(r.PolyC, 1);
  EXPECT_EQ(r.PntC, 2);
  EXPECT_DOUBLE_EQ(r.MinX, 10);
  EXPECT_DOUBLE_EQ(r.MaxX, 30);
  EXPECT_DOUBLE_EQ(r.MinY, 20);
  EXPECT_DOUBLE_EQ(r.MaxY, 40);
  EXPECT_FALSE(r.OverMaxPP || r.HasSignDefs || r.HasCoordErr);
}

// Numbers may use a Fortran exponent with D, a plus sign and a comma between them, and END may be
// in lower case. In the fourth case the polyline opened by the empty line is in the list but not
// in PolyC, so the list holds 3 and PolyC says 2.
TEST_F(GraphicArrange, UngenerateLineForms) {
  const struct {
    const char* Text;
    qint32 Polylines, PolyC, PntC;
    double FirstX, FirstY;
  } cases[] = {
      {"7\n1.0D+02 2.0D+02\nEND\n", 1, 1, 1, 100, 200},
      {"7\n-1.5e1,+2.5E-1\nend\n", 1, 1, 1, -15, 0.25},
      // label and three-column lines add no point
      {"7 1 2\n5 6 7\n1 2\nEND\n", 1, 1, 1, 1, 2},
      // a block without an identifier line, an empty line opening a polyline that stays empty
      {"1\n1 2\nEND\n3 4\nEND\n\n", 3, 2, 2, 1, 2},
      {"", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    graphic->GetGraphicObjects()->FreeAll();
    const TVL_ELM_UngResult r = Import(c.Text);
    EXPECT_EQ(graphic->GetGraphicObjects()->Count(), c.Polylines) << c.Text;
    EXPECT_EQ(r.PolyC, c.PolyC) << c.Text;
    EXPECT_EQ(r.PntC, c.PntC) << c.Text;
    // Without points there is no first point to read. The extent then keeps its starting values, a
    // minimum of 1e27 and a maximum of -1e27, so callers must look at PntC before using it.
    if (c.PntC > 0) {
      EXPECT_DOUBLE_EQ(Poly(0)->PolyPoints()->PointAt(0)->RX(), c.FirstX) << c.Text;
      EXPECT_DOUBLE_EQ(Poly(0)->PolyPoints()->PointAt(0)->RY(), c.FirstY) << c.Text;
    } else {
      EXPECT_EQ(r.MinX, 1e27);
      EXPECT_EQ(r.MaxY, -1e27);
    }
  }
  if (graphic->GetGraphicObjects()->Count() == 3) { EXPECT_EQ(Poly(2)->PolyPoints()->Count(), 0); }
}

// The x values are the running numbers 0 to 8999, so the last kept point is 8192. The other 807
// points are left out of the line, the count and the extent alike, and OverMaxPP tells the caller
// that the line was cut.
TEST_F(GraphicArrange, UngenerateKeeps8193PointsOfALine) {
  QByteArray text = "1\n";
  for (int i = 0; i < 9000; ++i) text += QByteArray::number(i) + " 1\n";
  text += "END\nEND\n";
  const TVL_ELM_UngResult r = Import(text);
  EXPECT_EQ(Poly(0)->PolyPoints()->Count(), 8193);
  EXPECT_EQ(r.PntC, 8193);
  EXPECT_TRUE(r.OverMaxPP);
  EXPECT_DOUBLE_EQ(r.MaxX, 8192);
}

// The element that was in the list before the import must survive, so clearing the whole list on
// an abort would be wrong.
TEST_F(GraphicArrange, AnAbortedUngenerateImportFreesOnlyWhatItAdded) {
  Add(graphic->GetGraphicObjects(), QStringLiteral("A"), 1, false);
  GlobalAbortFlag = true;
  Import("1\n10 20\nEND\n");
  // The flag is global and would end later imports as well, so it is taken back at once.
  GlobalAbortFlag = false;
  EXPECT_EQ(Order(*graphic->GetGraphicObjects()), QStringLiteral("A"));
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 1);
}

TEST_F(GraphicArrange, AMissingUngenerateFileRaises1686) {
  TVL_ELM_UngResult r;
  try {
    graphic->OBJECTS_LoadUngenerateLin(graphic->GetGraphicObjects(), dir.filePath(QStringLiteral("none.gen")), 1, r);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // Either the error carries the number itself or the name of the missing file appears in its
    // messages.
    EXPECT_TRUE(e.VDError() == 1686 || e.Errors().join(u' ').contains(QStringLiteral("none.gen")));
  }
}

// A row is found through the identifier of the line, here 4, 5 and 6. The sign number packs two
// signs: 5 + (9 << 16) holds 5 in the low 16 bits for the main sign and 9 above them for the
// second. The table name "bitmap" gives a brush, another name a vector sign.
TEST_F(GraphicArrange, TheSignOfAClosedLineComesFromItsRow) {
  const QList<TUngSignRow> rows = {
      {4, QStringLiteral("GEOLOGIE_LONG"), 5 + (9 << 16), 0xFF, 0x00FF00, 1, 3, 2, 0xFF0000, 1},
      {5, QStringLiteral("bitmap"), 6, 0xFF, -1, 0, 1, 0, 0, 4},
      {6, QString(), 6, 0, 0, 0, 0, 0, 0, 0},
  };
  auto list = TVClass_GraphicObjects::CreateRoot();
  QString text = QStringLiteral("4\n1 1\n2 2\nEND\n5\n1 1\nEND\n6\n1 1\nEND\n");
  QTextStream in(&text);
  TVL_ELM_UngResult r;
  // Called with text and rows in memory, so the sign rules are tested without a file or a
  // database.
  ReadUngenerateLines(in, *list, 1, &rows, r);
  ASSERT_EQ(list->Count(), 3);
  // Valid only for lines known to be polylines, since the result of the cast is used directly.
  auto sign = [&](qint32 i) { return dynamic_cast<TVClass_DrawPolyLine*>(list->Element(i))->SignOutLine(); };
  TVClass_MergedSign* vec = sign(0)->GetSign()->GetSignDefs();
  EXPECT_EQ(vec->SignTab(), QStringLiteral("GEOLOGIE"));
  EXPECT_EQ(vec->GetSignType(), FTVL_Vector);
  EXPECT_EQ(vec->GetMainSign1()->Index(), 5);
  EXPECT_EQ(vec->GetMainSign1()->Intensity(), 3);
  EXPECT_EQ(vec->GetMainSign2()->Index(), 9);
  EXPECT_EQ(sign(0)->GetSign()->GetColors()->BackColor(), 0x00FF00);
  EXPECT_TRUE(sign(0)->GetSign()->GetColors()->Transparent());
  EXPECT_EQ(sign(0)->GetSign()->GetColors()->PenWidth(), 2);
  EXPECT_EQ(sign(0)->GetOutLine()->Color(), 0xFF0000);
  // The outline width is one less than the number in the row: 1 gives 0 here and 4 gives 3 for the
  // second line.
  EXPECT_EQ(sign(0)->GetOutLine()->Width(), 0);
  TVClass_MergedSign* brush = sign(1)->GetSign()->GetSignDefs();
  EXPECT_EQ(brush->GetSignType(), FTVL_Brush);
  EXPECT_EQ(brush->GetMainSign1()->Index(), 6);
  EXPECT_EQ(brush->GetMainSign1()->Intensity(), 1);
  // A background colour of -1 in the row becomes white.
  EXPECT_EQ(sign(1)->GetSign()->GetColors()->BackColor(), 0xFFFFFF);
  EXPECT_EQ(sign(1)->GetOutLine()->Width(), 3);
  // an empty sign table name leaves the line as it came, and no line gets the red default outline
  EXPECT_NE(sign(2)->GetSign()->GetSignDefs()->GetMainSign1()->Index(), 6);
  EXPECT_NE(sign(2)->GetOutLine()->Color(), 255);
}

// The database has the base name of the text file and lies beside it, which is how the import
// finds it. When it cannot be read, the lines are still imported; the failure goes to the
// document's ExceptionStack and does not reach the caller as an exception.
TEST_F(GraphicArrange, ASignTableWithoutAnAccessDriverIsLeftOutAndLogged) {
  // With a driver installed the failure would take another path, so the test has nothing to say
  // there.
  if (VDO_MSAccessDriverAvailable()) GTEST_SKIP() << "an Access driver is installed";
  QFile mdb(dir.filePath(QStringLiteral("lines.MDB")));
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  mdb.write("not a database");
  mdb.close();
  const TVL_ELM_UngResult r = Import("1\n10 20\nEND\n");
  EXPECT_FALSE(r.HasSignDefs);
  EXPECT_EQ(r.PolyC, 1);
  ASSERT_FALSE(graphic->ExceptionStack.isEmpty());
  EXPECT_TRUE(graphic->ExceptionStack.last().contains(QStringLiteral("lines.MDB")));
}

// The points have a page position (30, 40) and separate real coordinates (1.5, 2). UsePrj makes
// the export write the real ones, and the import brings them back: the smallest x is 1.5 and not
// 30.
TEST_F(GraphicArrange, UngenerateReadsBackWhatTheExportWrites) {
  auto* poly = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawPolyLine>();
  poly->Basic()->SetLayer(1);
  poly->PolyPoints()->AddPoint(30, 40, 1.5, 2);
  poly->PolyPoints()->AddPoint(50, 20, 3, 4.25);
  poly->SetExtention();
  // The document is calculated before the export, once the new line has its extent.
  graphic->CalcAllDraw();
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.UsePrj = true;
  const QString file = dir.filePath(QStringLiteral("export.gen"));
  graphic->Ungenerate(options, nullptr, false, false, file);
  // Reading into a list of its own keeps the exported line out of the count.
  auto list = TVClass_GraphicObjects::CreateRoot();
  TVL_ELM_UngResult r;
  graphic->OBJECTS_LoadUngenerateLin(list.get(), file, 2, r);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(r.PolyC, 1);
  EXPECT_EQ(r.PntC, 2);
  EXPECT_DOUBLE_EQ(r.MinX, 1.5);
  EXPECT_DOUBLE_EQ(r.MaxY, 4.25);
}

// An empty text adds no element and gives null. Otherwise the text is cut from its end until it
// fits together with the dots. At width 1 not even the dots fit, yet they are still returned, so a
// caller cannot rely on the result being narrower in that case.
TEST_F(GraphicArrange, AClippedTextEndsInDotsNarrowerThanTheWidth) {
  EXPECT_EQ(graphic->OBJECTS_AddTextClipped(graphic->GetGraphicObjects(), 1, QString(), nullptr, 0, 0, 100), nullptr);
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(12);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  const QString text = QStringLiteral("Borehole B 12 north of the road");
  auto textOf = [](TVClass_DrawText* t) { return t->GetTextO()->TextParams()->Text(); };
  TVClass_DrawText* full = graphic->OBJECTS_AddTextClipped(list, 1, text, font.get(), 0, 0, 100000);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(textOf(full), text);
  // The width is measured on the uncut text, so the limit for the next one suits whatever font the
  // system supplies.
  const qint32 wide = full->Basic()->XWide();
  ASSERT_GT(wide, 0);
  TVClass_DrawText* half = graphic->OBJECTS_AddTextClipped(list, 1, text, font.get(), 0, 0, wide / 2);
  EXPECT_TRUE(textOf(half).endsWith(QStringLiteral("...")));
  EXPECT_TRUE(text.startsWith(textOf(half).chopped(3)));
  // Strictly narrower than the limit, not just equal to it.
  EXPECT_LT(half->Basic()->XWide(), wide / 2);
  TVClass_DrawText* none = graphic->OBJECTS_AddTextClipped(list, 1, text, font.get(), 0, 0, 1);
  EXPECT_EQ(textOf(none), QStringLiteral("..."));
  // only the kept texts stay in the list
  EXPECT_EQ(list->Count(), 3);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
