// The vector-export tree: the adders of lines, fonts and signs, and the block reference.

#include <gtest/gtest.h>

#include <QBuffer>

#include "drawing/font.h"
#include "framework/persistent/vardok_stream.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "palette_fixture.h"
#include "drawing/poly_points.h"

namespace {

// A file that takes only a number of bytes and then fails.
class TShortDevice : public QIODevice {
 public:
  // ARoom is the budget for the whole life of the device, not for one write. The constructor opens
  // the device itself, so it can go straight to a writer.
  explicit TShortDevice(qint64 ARoom) : FRoom(ARoom) { open(QIODevice::WriteOnly); }
  QByteArray Written;

 protected:
  // The base class declares this pure virtual. The device is write-only, so a read reports
  // failure.
  qint64 readData(char*, qint64) override { return -1; }
  // A block that does not fit is refused whole, so Written holds only complete blocks. With room
  // for 12 bytes and 11 taken, a block of two bytes gives -1 and leaves Written as it was.
  qint64 writeData(const char* AData, qint64 ALen) override {
    if (ALen > FRoom - Written.size()) return -1;
    Written.append(AData, ALen);
    return ALen;
  }

 private:
  qint64 FRoom;
};

// Gives each test an empty export root and a coloured line. The tests pass root.get() to the
// adders, then read the new elements back by position, in the order of adding.
class GrfExport : public TWithGlobalPalettes {
 protected:
  // This override replaces the base class's SetUp, so it has to call it by hand.
  void SetUp() override {
    TWithGlobalPalettes::SetUp();
    root = TVClass_GrfExpGroup::CreateRoot();
    line = TVClass_Line::CreateRoot();
    // A new line has colour 0, so a nonzero colour shows whether the exported outline really took
    // over the line's attributes.
    line->SetColor(0x0000FF);
  }
  // Gives null when the item is not an export element, so callers can assert on the result before
  // they use it.
  TVClass_GrfExpElement* Element(qint32 I) const {
    return dynamic_cast<TVClass_GrfExpElement*>(root->Elements()->CollectionItemClass(I));
  }
  QList<qint32> Values(qint32 I) const { return Element(I)->GrfExpBaseInfo()->Points()->Values(); }
  std::unique_ptr<TVClass_GrfExpGroup> root;
  std::unique_ptr<TVClass_Line> line;
};

// All cases add to the same root, and the table's order is also the order of the elements in the
// tree.
TEST_F(GrfExport, OutlinesCarryTheirPointsAndACopyOfTheLine) {
  auto tri = TVClass_PolyPoints::CreateRoot();
  tri->AddSimplePoint(1, 2);
  tri->AddSimplePoint(3, 4);
  struct TCase {
    const char* Why;
    // The lambdas capture by reference, so line, root and tri must outlive the table.
    std::function<void()> Add;
    TGrfExpOutLineType Type;
    QList<qint32> Values;
    bool Closed;
  };
  // The triangles start at their tip (50, 50), with half a base of 10 and a height of 20.
  // Direction 1 puts the base at y = 50 - 20 = 30 from x 40 to 60, direction 3 at y = 70,
  // direction 2 at x = 30 and direction 4 at x = 70. The half triangle ends at the middle of the
  // base, (50, 30), instead of its far corner.
  const TCase cases[] = {
      {"line", [&] { line->GRFIO_AddLine(root.get(), 3, 1, 2, 3, 4); }, exolt_linepoly, {1, 2, 3, 4}, false},
      {"circle", [&] { line->GRFIO_AddCircle(root.get(), 3, 10, 20, 5); }, exolt_circle, {10, 20, 5}, false},
      {"arc", [&] { line->GRFIO_AddArc(root.get(), 3, 1, 2, 3, 4, 5, 6, 7, 8); }, exolt_arc, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"ellipse", [&] { line->GRFIO_AddEllipse(root.get(), 3, 1, 2, 3, 4); }, exolt_ellipse, {1, 2, 3, 4}, false},
      {"rectangle", [&] { line->GRFIO_AddRectangle(root.get(), 3, 10, 20, 30, 40); }, exolt_linepoly,
       {10, 20, 30, 20, 30, 40, 10, 40}, true},
      {"triangle up", [&] { line->GRFIO_AddDreieck(root.get(), 3, 50, 50, 10, 20, 1); }, exolt_linepoly,
       {50, 50, 60, 30, 40, 30}, true},
      {"triangle down", [&] { line->GRFIO_AddDreieck(root.get(), 3, 50, 50, 10, 20, 3); }, exolt_linepoly,
       {50, 50, 60, 70, 40, 70}, true},
      {"triangle left", [&] { line->GRFIO_AddDreieck(root.get(), 3, 50, 50, 10, 20, 2); }, exolt_linepoly,
       {50, 50, 30, 40, 30, 60}, true},
      {"triangle right", [&] { line->GRFIO_AddDreieck(root.get(), 3, 50, 50, 10, 20, 4); }, exolt_linepoly,
       {50, 50, 70, 40, 70, 60}, true},
      {"half triangle", [&] { line->GRFIO_AddHalfDreieck(root.get(), 3, 50, 50, 10, 20); }, exolt_linepoly,
       {50, 50, 60, 30, 50, 30}, true},
      {"open polyline of two points", [&] { line->GRFIO_AddPolyline(root.get(), 3, *tri, false); }, exolt_linepoly,
       {1, 2, 3, 4}, false},
  };
  // Runs along with the table, so each case must add exactly one element; one more or less would
  // shift the checks of the later cases.
  qint32 i = 0;
  for (const TCase& c : cases) {
    c.Add();
    const auto* e = dynamic_cast<TVClass_GrfExpOutLine*>(Element(i));
    ASSERT_TRUE(e) << c.Why;
    EXPECT_EQ(e->OutLineType(), c.Type) << c.Why;
    EXPECT_EQ(Values(i), c.Values) << c.Why;
    EXPECT_EQ(e->Closed, c.Closed) << c.Why;
    EXPECT_EQ(e->GrfExpBaseInfo()->Layer(), 3) << c.Why;
    EXPECT_EQ(e->Line()->Color(), 0x0000FF) << c.Why;
    ++i;
  }
  // Element 1 is the circle with the values 10, 20, 5. They count as one point, since the radius
  // has no partner.
  EXPECT_EQ(Element(1)->GrfExpBaseInfo()->XYPointsCount(), 1);
  // A parent without an element collection takes nothing.
  auto bare = TVClass_GrfExpBaseInfo::CreateRoot();
  line->GRFIO_AddLine(bare.get(), 1, 1, 2, 3, 4);
  // With no parent at all the call has to return quietly as well.
  line->GRFIO_AddLine(nullptr, 1, 1, 2, 3, 4);
  EXPECT_EQ(bare->Count(), 3);
}

TEST_F(GrfExport, HatchesTextsAndMiddlePoints) {
  auto sign = TVClass_GraphicSign::CreateRoot();
  sign->SetVectorSign(QStringLiteral("VARDDEF"), 4, 0, 0xFFFF00, 0);
  auto two = TVClass_PolyPoints::CreateRoot();
  two->AddSimplePoint(0, 0);
  two->AddSimplePoint(5, 5);
  // Two points enclose no area, so no hatch is added. The same polygon is taken once it has a
  // third point.
  sign->GRFIO_AddPolylineHatch(root.get(), 2, *two);
  EXPECT_EQ(root->Elements()->Count(), 0);
  two->AddSimplePoint(10, 0);
  sign->GRFIO_AddPolylineHatch(root.get(), 2, *two);
  sign->GRFIO_AddRectangleHatch(root.get(), 2, 10, 20, 30, 40);
  sign->GRFIO_AddDreieckHatch(root.get(), 2, 50, 50, 10, 20, 1);
  sign->GRFIO_AddHalfDreieckHatch(root.get(), 2, 50, 50, 10, 20);
  ASSERT_EQ(root->Elements()->Count(), 4);
  EXPECT_EQ(Values(0), (QList<qint32>{0, 0, 5, 5, 10, 0}));
  EXPECT_EQ(Values(1), (QList<qint32>{10, 20, 30, 20, 30, 40, 10, 40}));
  const auto* hatch = dynamic_cast<TVClass_GrfExpHatch*>(Element(1));
  ASSERT_TRUE(hatch);
  EXPECT_EQ(hatch->GraphicSign()->MainSignIndex(), 4);
  EXPECT_EQ(hatch->GraphicSign()->GetColors()->BackColor(), 0xFFFF00);
  // A text keeps one anchor point, its font and its text.
  auto* text = GrfExpAddElement<TVClass_GrfExpText>(root.get(), 7);
  ASSERT_TRUE(text);
  // X and y go in as two separate values, which together make up one point.
  text->GrfExpBaseInfo()->Points()->AddPoint(15);
  text->GrfExpBaseInfo()->Points()->AddPoint(25);
  text->Font()->SetFontName(QStringLiteral("Arial"));
  text->SetText(QStringLiteral("Ton"));
  // The returned pointer is the element in the tree and not a copy, so the font and text set
  // through it belong to the tree.
  EXPECT_EQ(Element(4), text);
  EXPECT_EQ(text->GrfExpBaseInfo()->XYPointsCount(), 1);
  EXPECT_EQ(text->GrfExpBaseInfo()->Layer(), 7);
  line->GRFIO_AddLine(root.get(), 1, 10, 0, 15, 0);
  // The arguments are positions in the value list 10, 0, 15, 0. Half the difference is rounded,
  // not the middle itself: 2.5 becomes 2 and 10 + 2 = 12. Rounding the middle, 12.5, would give 12
  // in the other direction too.
  EXPECT_EQ(Element(5)->MiddlePointValue(0, 2), 12);
  // Halves go to the even neighbour in both directions: 15 - 2.5 gives 13.
  EXPECT_EQ(Element(5)->MiddlePointValue(2, 0), 13);
  EXPECT_EQ(Element(5)->MiddlePointValue(0, 0), 10);
  // A position behind the four stored values reads as 0 and is no error.
  EXPECT_EQ(Element(5)->PointValue(9), 0);
  // The tree keeps its elements in its stored form.
  TVardokStream s;
  root->SaveVardokClassToStream(s);
  // Saving leaves the stream at its end, so it must be rewound before loading.
  s.SetPosition(0);
  auto back = TVClass_GrfExpGroup::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(root.get()));
}

// The handle is passed by reference. DXF_Write writes it in hexadecimal and then counts it up, so
// 255 appears as FF and the caller gets 256 back for the next entity.
TEST_F(GrfExport, BlockReferencesCountTheirHandles) {
  root->SetBaseInfo(0, 0, 100, 200, 4, QStringLiteral("Log"));
  EXPECT_EQ(root->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{0, 0, 100, 200}));
  EXPECT_EQ(root->GrfExpBaseInfo()->Name(), QStringLiteral("Log"));
  root->DXFBlockName = QStringLiteral("BLOCK1");
  QByteArray out;
  QBuffer b(&out);
  b.open(QIODevice::WriteOnly);
  qint32 handle = 255;
  root->DXF_Write(QStringLiteral("LAYER"), b, handle);
  EXPECT_EQ(handle, 256);
  EXPECT_EQ(out, QByteArray("0\r\nINSERT\r\n5\r\nFF\r\n100\r\nAcDbEntity\r\n8\r\nLAYER\r\n100\r\nAcDbBlockReference\r\n2\r\n"
                            "BLOCK1\r\n10\r\n0\r\n20\r\n0\r\n30\r\n0\r\n"));
  // A file that fails stops the reference at that line with an input/output error;
  // the lines before it stay written.
  TShortDevice short_file(12);
  handle = 10;
  // A plain try block instead of EXPECT_THROW, because the category of the error is checked too.
  // ADD_FAILURE catches the case where nothing is thrown.
  try {
    root->DXF_Write(QStringLiteral("LAYER"), short_file, handle);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  }
  // "0" and "INSERT" with their line ends take 3 + 8 = 11 of the 12 bytes, so the next line no
  // longer fits.
  EXPECT_EQ(short_file.Written, QByteArray("0\r\nINSERT\r\n"));
  // This buffer is never opened, so its first write already fails, and that too must arrive as an
  // EVardokError.
  QBuffer closed(&out);
  EXPECT_THROW(root->DXF_Write(QStringLiteral("LAYER"), closed, handle), EVardokError);
}

}  // namespace
