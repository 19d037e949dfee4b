// Sample pictograms, consistency marks and symbols drawn by the sign registry, followed
// through the export tree (exact shapes) and on a recording context (objects restored).

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <QImage>
#include <functional>
#include <vector>

#include "core/log_picture_codes.h"
#include "export_fixture.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/prepared_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "palette_fixture.h"

namespace {

// The name under which SetUp registers the sign library; tests that expect a pattern must hand the
// same name to the registry or to the symbol.
const QString kSigns = QStringLiteral("TSMP");

// Each test gets fresh palettes, a temporary library folder, a symbol registry and a sign
// registry, all built in SetUp. The helpers Sample, Kons and Symbol pass a null context and a
// parent group, so the drawing arrives as export elements whose coordinates can be compared
// exactly. Tests of pixels or of restored objects call reg themselves with a context and a null
// parent.
class SampleDrawing : public TWithGlobalPalettes {
 protected:
  // The order matters: palettes first, then the default library file, which must be on disk before
  // the symbol registry is created on that folder, and the sign registry last.
  void SetUp() override {
    TWithGlobalPalettes::SetUp();
    // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs; reg
    // is then null, which reset() accepts.
    ASSERT_TRUE(dir.isValid());
    // The slash belongs to the value, because file names are appended to folder directly.
    folder = dir.path() + u'/';
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
    CreateSymbolRegistry(folder);
    auto lib = TVClass_SymbolLib::CreateRoot();
    qint32 line = 0;
    // Symbol number 3 on a grid of 100 x 100: one filled rectangle given as left, top, right,
    // bottom, and one diagonal. In a box of 200 the rectangle becomes 20,40 to 60,80, which
    // several tests expect.
    lib->CreateFromASCII({QStringLiteral("VARDOK-SYMTAB"), QStringLiteral("[Box#3]"),
                          QStringLiteral("FullRectangle=10,20,30,40"), QStringLiteral("Line=0,0,100,100")},
                         QStringLiteral("TEST"), line);
    // The library is moved into the registry, so lib must not be used after this call.
    SymbolRegistry->RefreshSymbolLib(QStringLiteral("TEST"), std::move(lib));
    reg = std::make_unique<TSGN_SgnReg>(folder);
    // A sign library of one cell sign: a filled square in every cell.
    auto signs = TVClass_SignLib::CreateRoot();
    // The same counter is handed to both parses, so it starts again at 0 for the second list.
    line = 0;
    // Sign number 5 is the one that Fill(5, ...) and SetVectorSign(kSigns, 5, ...) refer to. Its
    // square reaches from -4 to 4 in a cell of 20 x 20, so background stays visible between the
    // squares.
    signs->CreateFromASCII({QStringLiteral("VARDOK-SGNTAB"), QStringLiteral("[Square#5]\t[TYP1A]\t[$FFFFFF]\t[20,20]\t[$000000]"),
                            QStringLiteral("Symbol1:"), QStringLiteral("FullRectangle=-4,-4,4,4")},
                           kSigns, 0, line);
    reg->RefreshSignLib(kSigns, std::move(signs));
    // Colours are 0x00BBGGRR, so this is red. It differs from the signs' own colours in the tests,
    // which shows whose colour was taken.
    pen->SetColor(0xFF);
  }
  // Releases in the reverse order of SetUp: the sign registry, then the symbol registry, then the
  // palettes.
  void TearDown() override {
    reg.reset();
    FreeSymbolRegistry();
    TWithGlobalPalettes::TearDown();
  }
  // Runs ADraw on a new, empty root group and returns its elements as text, so results of separate
  // calls never mix.
  QStringList Export(const std::function<void(TV_Vardok*)>& ADraw) {
    auto root = TVClass_GrfExpGroup::CreateRoot();
    ADraw(root.get());
    return ExportedElements(*root);
  }
  // AType selects the pictogram and ASymbolNr the library symbol for the type that needs one. The
  // colour switch at the end is on; the test of fill colours calls DrawSample directly to turn it
  // off.
  QStringList Sample(quint8 AType, const QRect& ARect, qint32 ASymbolNr = 0) {
    const TSVO_SamplePic pic(0, 1, TDrawSign{}, AType, 0, QString(), QString(), ASymbolNr);
    return Export([&](TV_Vardok* p) {
      reg->DrawSample(nullptr, p, world, 1, false, pic, *pen, ARect, QStringLiteral("VARDDEF"), QStringLiteral("TEST"),
                      true);
    });
  }
  // Draws two entries about the centre line X = 100 with a width of 30, so entry 0 spans 85 to
  // 115. A type of 0 leaves that entry without a mark, which lets a test look at one entry alone.
  QStringList Kons(qint32 AType0, qint32 AType1, qint32 Y1, qint32 Y2, qint32 Abstand = 0) {
    TConsistencyRefs refs;
    // The entries are reset before single fields are set, so the fields a test doesn't mention
    // have defined values.
    ResetConsistencyRefs(refs);
    refs[0].DrawType = AType0;
    refs[1].DrawType = AType1;
    refs[1].SymbolNr = 3;
    return Export([&](TV_Vardok* p) {
      reg->DrawKons(nullptr, p, world, 1, QString(), false, 100, Y1, Y2, 30, Abstand, refs, QStringLiteral("TEST"),
                    QStringLiteral("VARDDEF"), *pen);
    });
  }
  // ASetup runs after table and index are set and before drawing, so it can change angle, fill or
  // opacity of the finished definition. The box is passed as corner and size, not as two corners.
  QStringList Symbol(const QString& ATable, quint16 AIndex, const QRect& ABox,
                     const std::function<void(TVClass_GraphicSymbol&)>& ASetup = nullptr) {
    auto symbol = TVClass_GraphicSymbol::CreateRoot();
    symbol->GetSymbolDefs()->SetSymbTab(ATable);
    symbol->GetSymbolDefs()->SetIndex(AIndex);
    if (ASetup) ASetup(*symbol);
    return Export([&](TV_Vardok* p) {
      reg->DrawSymbolToWorld(nullptr, p, *symbol, world, 1, ABox.x(), ABox.y(), ABox.width(), ABox.height());
    });
  }

  // Members are destroyed in reverse order, so the folder, declared first, is removed after the
  // objects that were given its path.
  QTemporaryDir dir;
  QString folder;
  std::unique_ptr<TSGN_SgnReg> reg;
  std::unique_ptr<TVClass_Line> pen = TVClass_Line::CreateRoot();
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
};

// The elements of a list whose text starts with AKind.
QStringList OfKind(const QStringList& AList, const QString& AKind) {
  // The space after AKind makes the match cover the whole kind letter; an entry without
  // coordinates, such as a bare "?", is never selected.
  QStringList out;
  for (const QString& s : AList)
    if (s.startsWith(AKind + u' ')) out << s;
  return out;
}

// Compares the complete export of each type, so a surplus line fails as well as a missing one.
TEST_F(SampleDrawing, SamplePictogramsAreDrawnFromFrameLinesAndFills) {
  // L 100, T 200, R 140, B 300: CX 120, CY 250, HW 20, RS 15.
  const QRect box = RectLTRB(100, 200, 140, 300);
  // The letter gives the kind and the numbers are x,y pairs: C is a closed outline, O an open
  // line, H a filled area. R, used for circles, is followed by centre and radius.
  const QString frame = QStringLiteral("C 100,200,140,200,140,300,100,300");
  const QString centre = QStringLiteral("O 120,200,120,300");
  struct TCase {
    quint8 Type;
    QRect Box;
    QStringList Expected;
  };
  // Type 4 shows the limit: at a height of 100 the lines start at 250 - 25 = 225 and 250 + 25 =
  // 275, but at a height of 40 the centre is 220 and 220 - 25 = 195 would leave the box, so they
  // start at the corners 200 and 240. Types 22 and 200 yield an empty list.
  const QList<TCase> cases{
      {1, box, {frame, "O 100,200,140,300", "O 140,200,100,300"}},
      {2, box, {frame, centre, "O 100,200,140,200", "O 100,200,120,300", "O 140,200,120,300"}},
      {3, box, {frame, centre}},
      // 40 high: CY - 25 lies above the top, so the lines meet the centre 20 apart.
      {4, RectLTRB(100, 200, 140, 240), {"C 100,200,140,200,140,240,100,240", "O 100,200,140,220", "O 100,240,140,220"}},
      {4, box, {frame, "O 100,225,140,250", "O 100,275,140,250"}},
      {5, box, {frame, centre, "H 120,300,135,270,105,270", "C 120,300,135,270,105,270"}},
      {6, box, {frame, centre, "H 120,300,105,285,120,270,135,285", "C 120,300,105,285,120,270,135,285"}},
      {10, box, {"C 120,240,140,300,100,300"}},
      {11, box, {frame, centre, "C 100,260,140,260,140,300,100,300"}},
      {12, box, {frame, centre, "C 100,290,140,290,140,300,100,300"}},
      {18, box, {frame, "O 100,200,140,300"}},
      {19, box, {frame, "O 140,200,100,300"}},
      {22, box, {}},
      {200, box, {}},
  };
  // The lists are joined so that a failure prints both in full, and the type is cast to int
  // because a quint8 would be printed as a character.
  for (const TCase& c : cases) EXPECT_EQ(Sample(c.Type, c.Box).join(u'|'), c.Expected.join(u'|')) << int(c.Type);
}

TEST_F(SampleDrawing, CircleSamplesTakeTheSmallerHalfOfTheBox) {
  // 40 wide and 100 high: half the width; 100 wide and 30 high: half the height.
  EXPECT_TRUE(Sample(20, RectLTRB(100, 200, 140, 300)).contains(QStringLiteral("R 120,250,20")));
  // Half of the smaller side: min(100, 30) / 2 = 15, about the centre 50,15. Checked with
  // contains, so other elements may accompany the circle.
  EXPECT_TRUE(Sample(21, RectLTRB(0, 0, 100, 30)).contains(QStringLiteral("R 50,15,15")));
}

TEST_F(SampleDrawing, ASymbolSampleDrawsItsSymbolIntoTheBox) {
  // The box is twice the symbol's grid of 100, so 10,20,30,40 doubles to 20,40,60,80 and the
  // diagonal ends at 200,200.
  EXPECT_EQ(Sample(8, RectLTRB(0, 0, 200, 200), 3),
            (QStringList{"H 20,40,60,40,60,80,20,80", "C 20,40,60,40,60,80,20,80", "O 0,0,200,200"}));
}

TEST_F(SampleDrawing, BlocksAndStripesFillTheirRange) {
  // Reduces each closed outline to its vertical extent. After the kind letter is cut off, v[1] is
  // the y of the first corner and v[5] that of the third, which lies opposite: "C
  // 85,0,115,0,115,15,85,15" becomes "0-15".
  const auto rects = [](const QStringList& AList) {
    QStringList out;
    for (const QString& s : OfKind(AList, QStringLiteral("C"))) {
      const QStringList v = s.mid(2).split(u',');
      out << v[1] + u'-' + v[5];
    }
    return out;
  };
  // Blocks are 15 high and start every 20. With the range ending at 45 the third block is cut to
  // 40-45; ending at 40 it would have no height and is left out.
  EXPECT_EQ(rects(Kons(21, 0, 0, 57)), (QStringList{"0-15", "20-35", "40-55"}));
  EXPECT_EQ(rects(Kons(21, 0, 0, 45)), (QStringList{"0-15", "20-35", "40-45"}));
  EXPECT_EQ(rects(Kons(21, 0, 0, 40)), (QStringList{"0-15", "20-35"}));
  // Stripes are 3 high and start at 3, every 10. The fourth would be 33-36 and pass the end at 35;
  // unlike a block it is left out, not cut.
  EXPECT_EQ(rects(Kons(20, 0, 0, 35)), (QStringList{"3-6", "13-16", "23-26"}));
  // Blocks and stripes are filled, a brush mark is only outlined across the range.
  EXPECT_EQ(OfKind(Kons(21, 0, 0, 57), QStringLiteral("H")).size(), 3);
  // The list is compared as a whole, so it also proves that no filled area was exported.
  EXPECT_EQ(Kons(25, 0, 0, 57), (QStringList{"C 85,0,115,0,115,57,85,57"}));
  EXPECT_TRUE(Kons(0, 47, 0, 57).isEmpty());
  EXPECT_TRUE(Kons(21, 0, 57, 0).isEmpty()) << "an upside-down range draws nothing";
}

TEST_F(SampleDrawing, TheSecondEntrysLineMarksStandAbstandToTheRight) {
  // Both calls draw mark type 2, once as entry 0 and once as entry 1 with an Abstand of 40; the
  // other entry is 0 and adds nothing.
  const QStringList first = Kons(2, 0, 0, 100), second = Kons(0, 2, 0, 100, 40);
  ASSERT_FALSE(first.isEmpty());
  ASSERT_EQ(first.size(), second.size());
  for (qint32 i = 0; i < first.size(); ++i) {
    QStringList a = first[i].mid(2).split(u','), b = second[i].mid(2).split(u',');
    ASSERT_EQ(a.size(), b.size());
    // Even positions hold x values, so the loop steps by two and leaves the y values unchecked.
    for (qint32 k = 0; k < a.size(); k += 2) EXPECT_EQ(b[k].toInt(), a[k].toInt() + 40) << i << "/" << k;
  }
}

TEST_F(SampleDrawing, ASymbolMarkSitsAtTheBottomOfItsEntry) {
  // Entry 1, Breite 30: X = 100 + 15 + 7, Y = 100 - 7, a box of 15 x 15 (1.5 and 4.5 round to even).
  const QStringList marks = Kons(0, 42, 0, 100);
  // The box starts at 122,93. Symbol 3 has x edges at 10 and 30 hundredths of 15, 1.5 and 4.5,
  // which round to 2 and 4 and give 124 and 126; its y edges 3 and 6 give 96 and 99.
  EXPECT_EQ(marks, (QStringList{"H 124,96,126,96,126,99,124,99", "C 124,96,126,96,126,99,124,99", "O 122,93,137,108"}));
}

TEST_F(SampleDrawing, SpecialSymbolsDrawTheirMarks) {
  // This constructor takes a width and a height. QRect::right() would be 99 here, which is why the
  // helper passes width() and height() on.
  const QRect box(0, 0, 100, 100);
  // Ground-water symbol 10: type 5 at the box centre, 15 lower.
  EXPECT_EQ(Symbol(QStringLiteral("$groundwater"), 10, box), (QStringList{"C 50,65,65,35,35,35", "O 50,35,50,20"}));
  EXPECT_TRUE(Symbol(QStringLiteral("$Groundwater"), 22, box).isEmpty());
  // Sample symbol 3: frame and centre line.
  EXPECT_EQ(Symbol(QStringLiteral("$Sampletypes"), 3, box),
            (QStringList{"C 0,0,100,0,100,100,0,100", "O 50,0,50,100"}));
  EXPECT_TRUE(Symbol(QStringLiteral("$Sampletypes"), 30, box).isEmpty());
  // Consistency symbol 21: blocks of the width 30 about the centre line.
  EXPECT_EQ(OfKind(Symbol(QStringLiteral("$Consistency"), 21, box), QStringLiteral("C")).first(),
            QStringLiteral("C 35,0,65,0,65,15,35,15"));
  // A table that was never registered gives an empty drawing, not an exception.
  EXPECT_TRUE(Symbol(QStringLiteral("NOTLOADED"), 1, box).isEmpty());
  // The fill sample and the fill mark fill with the symbol's own sign, each into a group.
  const auto signFive = [](TVClass_GraphicSymbol& s) {
    s.GetSignOutLine()->GetSign()->SetVectorSign(kSigns, 5, 0, 0xFFFFFF, 0);
  };
  for (const char* table : {"$Sampletypes", "$Consistency"}) {
    // The two tables number their fill differently: 0 in the sample table, 43 in the consistency
    // table.
    const QStringList fill = Symbol(QString::fromLatin1(table), QString::fromLatin1(table) == u"$Sampletypes" ? 0 : 43,
                                    box, signFive);
    // The expected list has one entry, "?", which stands for the nested group; the shapes of the
    // pattern don't appear beside it at the top level.
    EXPECT_EQ(fill, QStringList{QStringLiteral("?")}) << table;
  }
}

TEST_F(SampleDrawing, LibrarySymbolsFallBackToTheFirstAndClearTheirBoxWhenOpaque) {
  const QRect box(0, 0, 200, 200);
  const QStringList shapes{"H 20,40,60,40,60,80,20,80", "C 20,40,60,40,60,80,20,80", "O 0,0,200,200"};
  EXPECT_EQ(Symbol(QStringLiteral("TEST"), 7, box), shapes) << "the library lacks 7: its first symbol";
  const QStringList opaque = Symbol(QStringLiteral("TEST"), 3, box, [](TVClass_GraphicSymbol& s) {
    s.GetSignOutLine()->GetSign()->GetColors()->SetTransparent(false);
  });
  // Fatal on purpose: first() and mid() below rely on these elements being there.
  ASSERT_GE(opaque.size(), 4);
  // The cleared area is the full box and comes first; if it came later it would cover the symbol's
  // own shapes.
  EXPECT_EQ(opaque.first(), QStringLiteral("H 0,0,200,0,200,200,0,200"));
  EXPECT_EQ(opaque.mid(opaque.size() - 3), shapes);
  const QStringList turned = Symbol(QStringLiteral("TEST"), 3, box, [](TVClass_GraphicSymbol& s) {
    s.GetSymbolDefs()->SetSymbolAngle(450);
  });
  ASSERT_EQ(turned.size(), 3);
  // Nine commas separate ten numbers, which are five points. The unturned rectangle is exported
  // with four points and so has seven commas.
  EXPECT_EQ(turned[0].count(u','), 9) << "a turned rectangle is a closed polygon of five points";
}

TEST_F(SampleDrawing, OnAContextTheObjectsComeBackAndErrorsStayInside) {
  TVRecordingDeviceContext dc;
  // The state is taken before the first drawing call, as it is the reference for the checks after
  // both the normal and the failing drawing.
  const TDCPen oldPen = dc.CurrentPen();
  const TDCBrush oldBrush = dc.CurrentBrush();
  const quint32 bk = dc.GetBkColor(), text = dc.GetTextColor();
  const TSVO_SamplePic pic(0, 1, TDrawSign{}, 15, 0, QString(), QString(), 0);
  reg->DrawSample(&dc, nullptr, world, 1, false, pic, *pen, RectLTRB(0, 0, 60, 120), QString(), QString(), true);
  TConsistencyRefs refs;
  ResetConsistencyRefs(refs);
  refs[0].DrawType = 21;
  refs[1].DrawType = 30;
  reg->DrawKons(&dc, nullptr, world, 1, QString(), false, 100, 0, 57, 30, 40, refs, QString(), QString(), *pen);
  // Without this check the comparisons below would also pass if nothing had been drawn.
  EXPECT_FALSE(dc.Calls.isEmpty());
  EXPECT_EQ(dc.CurrentPen(), oldPen);
  EXPECT_EQ(dc.CurrentBrush(), oldBrush);
  EXPECT_EQ(dc.GetBkColor(), bk);
  EXPECT_EQ(dc.GetTextColor(), text);

  // A fill whose pattern cannot be found raises inside; the symbol is left out.
  const qint32 missing = GlobalBrushStylePalette->Count();
  GlobalBrushStylePalette->AddBrushStyle(QStringLiteral("Missing"), BS_PATTERN, 0, QStringLiteral("NoSuchPattern"));
  auto symbol = TVClass_GraphicSymbol::CreateRoot();
  symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("TEST"));
  symbol->GetSignOutLine()->SetBrushSign(missing, 0xFF);
  EXPECT_NO_THROW(reg->DrawSymbolToWorld(&dc, nullptr, *symbol, world, 1, 0, 0, 100, 100));
  // The same objects must be back although the drawing was broken off inside, so restoring must
  // not depend on reaching the normal end.
  EXPECT_EQ(dc.CurrentPen(), oldPen);
  EXPECT_EQ(dc.CurrentBrush(), oldBrush);
}

// A fill of one main sign (Index 0 for none) in ASignColor on ABackColor.
TDrawSign Fill(qint32 AIndex, quint32 ASignColor, quint32 ABackColor) {
  TDrawSign d;
  // The count of main signs stays 1 even for AIndex 0; "no sign" is expressed by the index alone.
  d.MainSign[0] = TSignQ{AIndex, 1};
  d.MainSignC = 1;
  d.SignColor = ASignColor;
  d.BackColor = ABackColor;
  return d;
}

TEST_F(SampleDrawing, AFillSampleTakesTheLinesColour) {
  constexpr quint32 Blue = 0xFF0000, Yellow = 0x00FFFF, White = 0xFFFFFF, Grey = 0x808080;
  // Converts 0x00BBGGRR to Qt's 0xAARRGGBB with full alpha, so 0xFF0000 becomes blue and not red.
  const auto rgb = [](quint32 A) { return ColorFromRef(A).rgb(); };
  struct TCase {
    const char* Why;
    TDrawSign Sign;
    bool UseColors;
    QSet<QRgb> Inside;  // the colours inside the box, off its edge
    QRgb Centre;        // a pixel between the squares
  };
  const QSet<QRgb> line{rgb(0xFF)};
  const TCase cases[] = {
      {"the sign in the line's colour, not in its own", Fill(5, Blue, White), true, {rgb(0xFF), rgb(White)},
       rgb(White)},
      {"a white fill without a sign becomes the line's colour", Fill(0, 0, White), true, line, rgb(0xFF)},
      {"a coloured fill without a sign keeps its colour", Fill(0, 0, Yellow), true, {rgb(Yellow)}, rgb(Yellow)},
      {"without colours only black and white", Fill(5, Blue, Yellow), false, {rgb(0), rgb(White)}, rgb(White)},
  };
  // A grey canvas makes untouched pixels recognisable, since no case fills with grey. The colours
  // are compared as sets, so one stray pixel of another colour is enough to fail.
  for (const TCase& c : cases) {
    TVImageDeviceContext dc(100, 100, Grey);
    // 100 units on 100 pixels, so the box from 10 to 90 covers the same pixel numbers.
    const TWO_System world(0, 0, 100, 100, 0, 0, 100, 100, false, UnFit);
    const TSVO_SamplePic pic(0, 1, c.Sign, 0, 0, QString(), QString(), 0);
    reg->DrawSample(&dc, nullptr, world, 1, false, pic, *pen, RectLTRB(10, 10, 90, 90), kSigns, QString(), c.UseColors);
    const QImage image = dc.TakeImage();
    // Inside and beyond the box; its edge carries the border line.
    QSet<QRgb> inside, outside;
    for (qint32 y = 0; y < 100; ++y)
      for (qint32 x = 0; x < 100; ++x) {
        // Pixels 12 to 87 count as inside and those below 9 or above 91 as outside; the band
        // between holds the border line and is skipped. The alpha bits are set on both sides so
        // that the comparison depends on the colour alone.
        if (x >= 12 && x < 88 && y >= 12 && y < 88) inside.insert(image.pixel(x, y) | 0xFF000000);
        if (x < 9 || x > 91 || y < 9 || y > 91) outside.insert(image.pixel(x, y) | 0xFF000000);
      }
    EXPECT_EQ(outside, QSet<QRgb>{rgb(Grey)}) << c.Why;
    EXPECT_EQ(inside, c.Inside) << c.Why;
    // The set alone can't tell sign from background; this pixel lies between the squares and must
    // show the background.
    EXPECT_EQ(image.pixel(50, 15) | 0xFF000000, c.Centre) << c.Why;
  }
}

// Entry 0 has a pattern and entry 1 a plain colour, so both kinds of fill are checked for getting
// a group with its own name, layer and box.
TEST_F(SampleDrawing, AFillMarkFillsItsSideOfTheCentreLine) {
  TConsistencyRefs refs;
  ResetConsistencyRefs(refs);
  refs[0].DrawType = 43;
  refs[0].FillSign = Fill(5, 0xFF0000, 0xFFFFFF);
  refs[1].DrawType = 43;
  refs[1].FillSign = Fill(0, 0, 0x00FFFF);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  // Breite 32: entry 0 from 100 - 16 to 100 + 16 - 4, entry 1 from 100 + 16 + 4 to 100 + 32 + 16.
  reg->DrawKons(nullptr, root.get(), world, 3, QStringLiteral("K1"), false, 100, 10, 90, 32, 0, refs, QString(), kSigns,
                *pen);
  QStringList groups;
  for (qint32 i = 0; i < root->Elements()->Count(); ++i) {
    const auto* g = dynamic_cast<const TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(i));
    // Fatal, because g is dereferenced below.
    ASSERT_NE(g, nullptr) << "each fill goes into a group of its own";
    QStringList v;
    for (qint32 x : g->GrfExpBaseInfo()->Points()->Values()) v << QString::number(x);
    groups << g->GrfExpBaseInfo()->Name() + u' ' + QString::number(g->GrfExpBaseInfo()->Layer()) + u' ' + v.join(u',');
    EXPECT_FALSE(ExportedElements(*g).isEmpty()) << "the fill is drawn into its group";
  }
  // The range 10 to 90 is the same for both. Sideways the entries meet at 100 + 16 = 116, and each
  // stays 4 away from it: 112 on the left, 120 on the right.
  EXPECT_EQ(groups, (QStringList{"K1 3 84,10,112,90", "K1 3 120,10,148,90"}));
}

}  // namespace

// A symbol made ready once draws at every place exactly what drawing it there alone
// draws: the same calls on a context, the same shapes in an export tree and the same
// pixels through a scaling world, for library symbols (plain, opaque, turned, the
// default library's), a special library's mark, a library not loaded and a fill that
// fails inside; stamped at many boxes at once, the same pixels and shapes again.
TEST_F(SampleDrawing, APreparedSymbolDrawsWhatEachSingleSymbolDraws) {
  // Taken before the entry is added, so it is the new entry's index; the failing case below uses
  // it.
  const qint32 missing = GlobalBrushStylePalette->Count();
  GlobalBrushStylePalette->AddBrushStyle(QStringLiteral("Missing"), BS_PATTERN, 0, QStringLiteral("NoSuchPattern"));
  struct TCase {
    const char* Name;
    const char* Table;
    quint16 Index;
    std::function<void(TVClass_GraphicSymbol&)> Setup;
  };
  const std::vector<TCase> cases = {
      {"plain", "TEST", 3, nullptr},
      {"opaque", "TEST", 3,
       [](TVClass_GraphicSymbol& s) { s.GetSignOutLine()->GetSign()->GetColors()->SetTransparent(false); }},
      {"turned", "TEST", 3, [](TVClass_GraphicSymbol& s) { s.GetSymbolDefs()->SetSymbolAngle(450); }},
      {"default library", "VARDDEF", 1, nullptr},
      {"default library, opaque", "VARDDEF", 2,
       [](TVClass_GraphicSymbol& s) { s.GetSignOutLine()->GetSign()->GetColors()->SetTransparent(false); }},
      {"special", "$Sampletypes", 3, nullptr},
      {"not loaded", "NOTLOADED", 1, nullptr},
      {"failing fill", "TEST", 3, [&](TVClass_GraphicSymbol& s) { s.GetSignOutLine()->SetBrushSign(missing, 0xFF); }},
  };
  // Sizes and positions differ, so a prepared symbol can't pass by reusing the result of its first
  // box. The last box ends at 1006 and runs past the 1000 units of the scaled world.
  const std::vector<QRect> places{{0, 0, 100, 100}, {251, 37, 100, 100}, {613, 402, 60, 30}, {999, 5, 7, 9}};
  // A scale of 0.377 makes the pixel size depend on the position. With edges rounded to the
  // nearest pixel, 0 to 100 gives 0 to 38, but 251 to 351 gives 95 to 132, one pixel narrower.
  const TWO_System scaled(0, 0, 1000, 1000, 0, 0, 377, 377, false, UnFit);
  for (const TCase& c : cases) {
    auto symbol = TVClass_GraphicSymbol::CreateRoot();
    symbol->GetSymbolDefs()->SetSymbTab(QString::fromLatin1(c.Table));
    symbol->GetSymbolDefs()->SetIndex(c.Index);
    if (c.Setup) c.Setup(*symbol);
    const auto single = [&](TVDeviceContext* ADC, TV_Vardok* AParent, const TWO_System& AWorld) {
      for (const QRect& r : places)
        reg->DrawSymbolToWorld(ADC, AParent, *symbol, AWorld, 1, r.x(), r.y(), r.width(), r.height());
    };
    const auto prepared = [&](TVDeviceContext* ADC, TV_Vardok* AParent, const TWO_System& AWorld) {
      // Prepared once, outside the loop, and drawn at each place; single() starts from the symbol
      // definition every time.
      const TPreparedSymbol once(*reg, *symbol);
      for (const QRect& r : places) once.Draw(ADC, AParent, AWorld, 1, r.x(), r.y(), r.width(), r.height());
    };
    TVRecordingDeviceContext a, b;
    single(&a, nullptr, world);
    prepared(&b, nullptr, world);
    EXPECT_EQ(b.Calls, a.Calls) << c.Name;
    EXPECT_EQ(Export([&](TV_Vardok* p) { prepared(nullptr, p, world); }),
              Export([&](TV_Vardok* p) { single(nullptr, p, world); }))
        << c.Name;
    TVImageDeviceContext x(377, 377), y(377, 377);
    single(&x, nullptr, scaled);
    prepared(&y, nullptr, scaled);
    const QImage one = x.TakeImage(), other = y.TakeImage();
    EXPECT_TRUE(one == other) << c.Name;
    // The other cases are compared only with each other, as some, such as the table not loaded,
    // may rightly leave both lists empty.
    if (QString::fromLatin1(c.Name) == u"plain") {
      EXPECT_FALSE(a.Calls.isEmpty()) << "the case draws something";
    }
    // Stamped at many boxes of one size in one go, overlapping ones among them: the
    // pixels and the exported shapes of drawing it at each box alone, in turn.
    for (const QSize size : {QSize(100, 100), QSize(60, 30), QSize(7, 9)}) {
      // The boxes at 40,30 and 45,35 overlap even at 7 x 9, and 0,0 appears first and last. With
      // an opaque symbol a later box covers an earlier one, so both the order and the repeated
      // corner must be kept.
      const std::vector<QPoint> corners{{0, 0}, {40, 30}, {251, 37}, {613, 402}, {999, 5}, {45, 35}, {0, 0}};
      const auto eachAlone = [&](TVDeviceContext* ADC, TV_Vardok* AParent, const TWO_System& AWorld) {
        for (const QPoint& p : corners)
          reg->DrawSymbolToWorld(ADC, AParent, *symbol, AWorld, 1, p.x(), p.y(), size.width(), size.height());
      };
      const auto stamped = [&](TVDeviceContext* ADC, TV_Vardok* AParent, const TWO_System& AWorld) {
        TPreparedSymbol(*reg, *symbol).DrawEach(ADC, AParent, AWorld, 1, corners, size.width(), size.height());
      };
      // New contexts for each size, so pixels of the previous size can't hide a difference.
      TVImageDeviceContext alone(377, 377), together(377, 377);
      eachAlone(&alone, nullptr, scaled);
      stamped(&together, nullptr, scaled);
      EXPECT_TRUE(alone.TakeImage() == together.TakeImage()) << c.Name << " at " << size.width() << "x" << size.height();
      EXPECT_EQ(Export([&](TV_Vardok* p) { stamped(nullptr, p, world); }),
                Export([&](TV_Vardok* p) { eachAlone(nullptr, p, world); }))
          << c.Name;
    }
  }
}
