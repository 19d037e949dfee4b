// Fonts: the logical font, the alignment answers, the state kept on the context,
// measuring in world units, the rotated box and the word-wrapped multi-line texts.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <algorithm>
#include <climits>
#include <utility>

#include "core/messages.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "palette_fixture.h"
#include "support/gui_test_main.h"

namespace {

class Fonts : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the registered classes and loaded messages
  // are shared by these tests.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The position and text of every recorded text call.
  struct TRow {
    qint32 X, Y;
    QString Text;
    // Lets EXPECT_EQ compare whole lists of rows.
    bool operator==(const TRow&) const = default;
  };
  static QList<TRow> TextRows(const QStringList& ARecord) {
    QList<TRow> rows;
    for (const QString& r : ARecord)
      if (r.startsWith(QLatin1String("TextOut "))) {
        // The text begins after the first blank behind the coordinates, so its own blanks survive:
        // "TextOut 10,20 sand clay" gives 10, 20 and "sand clay".
        const QString rest = r.mid(8);
        const qsizetype blank = rest.indexOf(u' ');
        const QStringList xy = rest.left(blank).split(u',');
        rows.append({xy.value(0).toInt(), xy.value(1).toInt(), rest.mid(blank + 1)});
      }
    return rows;
  }
  // The step from one line to the next, taken from the font currently selected on the context. It
  // therefore has to be asked after selecting the font under test.
  static qint32 LineHeight(const TVDeviceContext& dc) {
    const TDCTextMetric m = dc.GetTextMetrics();
    return m.Height + m.ExternalLeading;
  }
};

TEST_F(Fonts, TheLogicalFontFollowsSizeWorldAndStyle) {
  auto font = TVClass_Font::CreateRoot();
  EXPECT_EQ(font->FontName(), QStringLiteral("Arial"));
  EXPECT_EQ(font->FontSize(), 8);
  EXPECT_TRUE(font->Transparent());
  EXPECT_EQ(font->BackColor(), 0xFFFFFF);
  EXPECT_EQ(font->FontCharSet(), 1);
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // Four pixels a world unit: the 0.27 mm units of the font become 4 pixels each.
  const TWO_System fine(0, 0, 100, 100, 0, 0, 400, 400, false, UnFit);
  struct TCase {
    quint16 Size;
    const TWO_System* World;
    qint32 Height;
  };
  // Heights are negative, as a LOGFONT gives them for a character height. Without a world, 8
  // points are 8 * 96 / 72 = 10.67, so 11 pixels, and sizes 0 and 1 are held at a minimum of 2. On
  // the page the 11 become 11 * 2.7 = 29.7, so 30. At four pixels a unit they become 118.8, so
  // 119; rounding before the factor of four would give 120 instead.
  const TCase cases[] = {{8, nullptr, -11}, {8, &page, -30}, {0, nullptr, -2}, {1, nullptr, -2},
                         {2, nullptr, -3},  {12, nullptr, -16}, {8, &fine, -119}, {0, &page, -2}};
  for (const TCase& c : cases) {
    font->SetFontSize(c.Size);
    EXPECT_EQ(font->CreateLogFont(c.World, false).lfHeight, c.Height) << c.Size;
  }
  font->SetFontSize(12);
  font->SetFontBold(true);
  font->SetFontItalic(true);
  // Angles are in tenths of a degree, so this is 45 degrees.
  font->SetFontAngle(450);
  font->SetFontName(QString(40, u'x'));
  const TDCFont f = font->CreateLogFont(nullptr, true);
  EXPECT_EQ(f.lfWeight, FW_BOLD);
  EXPECT_EQ(f.lfItalic, 1);
  EXPECT_EQ(f.lfUnderline, 0);
  EXPECT_EQ(f.lfEscapement, 450);
  EXPECT_EQ(f.lfCharSet, 1);
  EXPECT_EQ(f.lfQuality, 2);
  EXPECT_EQ(f.lfPitchAndFamily, 2);
  // The face name is cut to 31 characters, the room a LOGFONT has beside its terminating null.
  EXPECT_EQ(f.lfFaceName, QString(31, u'x'));
  EXPECT_EQ(font->CreateLogFont(nullptr, false).lfEscapement, 0) << "the angle only when asked for";
  font->SetFontBold(false);
  EXPECT_EQ(font->CreateLogFont(nullptr, false).lfWeight, FW_NORMAL);
  EXPECT_EQ(font->UserClassName(), GetMsgText(1022));
  EXPECT_EQ(font->ClassImageIndex(), 26);
  EXPECT_EQ(font->GetClassChangeMsg(), 202);
  EXPECT_EQ(font->GetFrameClass(nullptr), TVClass_Font::StaticClass());
}

TEST_F(Fonts, MulDivRoundsHalvesAwayFromZero) {
  struct TCase {
    qint32 A, B, C, Result;
  };
  // 3 / 2 = 1.5 becomes 2 and 5 / -2 = -2.5 becomes -3. A zero divisor or a result beyond 32 bits
  // gives -1, which a caller cannot tell from a true -1. The last case shows that the product
  // itself may exceed 32 bits as long as the quotient fits again.
  for (const TCase& c : {TCase{8, 96, 72, 11}, TCase{-8, 96, 72, -11}, TCase{3, 1, 2, 2}, TCase{-3, 1, 2, -2},
                         TCase{5, 1, -2, -3}, TCase{1, 1, 0, -1}, TCase{INT_MAX, INT_MAX, 1, -1},
                         TCase{INT_MAX, 2, 2, INT_MAX}})
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Result) << c.A << " " << c.B << " " << c.C;
}

TEST_F(Fonts, ArialIsAMetricallyEqualSansOfTheSystem) {
  auto font = TVClass_Font::CreateRoot();
  // A context without a painter is enough for font questions, so tests that only measure need no
  // image.
  TVDeviceContext dc(nullptr, QSize(10, 10));
  const QFontInfo info(dc.QtFont(font->CreateLogFont(nullptr, false)));
  // This depends on the fonts installed: the system has to answer a request for Arial with
  // Liberation Sans.
  EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
  // The pixel size equals the absolute lfHeight of 8 points at 96 dpi.
  EXPECT_EQ(info.pixelSize(), 11);
}

TEST_F(Fonts, AlignmentStyleAndAngleAnswers) {
  auto font = TVClass_Font::CreateRoot();
  struct TAlign {
    quint16 Align;
    bool Left, Right, Center, Bottom;
  };
  // The horizontal answer comes from the bits of 6 taken together: 0 is left, 2 right, 6 centre,
  // and 4 alone none of them. A test of bit 2 alone would take centre for right. The bit of 8
  // decides the bottom, so 10 is right and bottom, and 24 is left and bottom.
  for (const TAlign& a : {TAlign{0, true, false, false, false}, TAlign{2, false, true, false, false},
                          TAlign{6, false, false, true, false}, TAlign{10, false, true, false, true},
                          TAlign{24, true, false, false, true}, TAlign{4, false, false, false, false}}) {
    font->SetTextAlign(a.Align);
    EXPECT_EQ(font->TextAlignLeft(), a.Left) << a.Align;
    EXPECT_EQ(font->TextAlignRight(), a.Right) << a.Align;
    EXPECT_EQ(font->TextAlignCenter(), a.Center) << a.Align;
    EXPECT_EQ(font->TextAlignBottom(), a.Bottom) << a.Align;
    // Top is simply the absence of bottom; there is no third vertical answer.
    EXPECT_EQ(font->TextAlignTop(), !a.Bottom) << a.Align;
  }
  font->SetTextAlign(0x1234);
  font->SetSpecialHorAlign(0x56);
  // The horizontal value replaces the low byte only: 0x1234 becomes 0x1256.
  EXPECT_EQ(font->TextAlign(), 0x1256);
  EXPECT_EQ(font->SpecialHorAlign(), 0x56);
  font->SetSpecialVerAlign(0x78);
  // The vertical value replaces the high byte only, so the 0x56 set before stays: 0x1256 becomes
  // 0x7856.
  EXPECT_EQ(font->TextAlign(), 0x7856);
  EXPECT_EQ(font->SpecialVerAlign(), 0x78);
  struct TAngle {
    quint16 Angle;
    bool Schraeg, Senkrecht;
  };
  // Multiples of 1800 give false for both answers, and 900 and 2700 are true for the second. Any
  // other angle here is true for the first, even one degree (10), so there is no tolerance around
  // the axes.
  for (const TAngle& a : {TAngle{0, false, false}, TAngle{450, true, false}, TAngle{900, false, true},
                          TAngle{1800, false, false}, TAngle{2700, false, true}, TAngle{3600, false, false},
                          TAngle{10, true, false}}) {
    font->SetFontAngle(a.Angle);
    EXPECT_EQ(font->IstSchraeg(), a.Schraeg) << a.Angle;
    EXPECT_EQ(font->IstSenkrecht(), a.Senkrecht) << a.Angle;
  }
  // Bit 1 is bold and bit 4 underline, so both together read back as 5.
  font->SetFontStyle(1 | 4);
  EXPECT_TRUE(font->FontBold());
  EXPECT_FALSE(font->FontItalic());
  EXPECT_TRUE(font->FontUnderline());
  EXPECT_FALSE(font->FontStrikeOut());
  EXPECT_EQ(font->FontStyle(), 5);
  QString start = QStringLiteral("old"), end = QStringLiteral("old");
  font->SetFontStrikeOut(true);
  // Both strings begin as "old" to show that they are replaced, not appended to. With style 0 they
  // are emptied as well.
  font->GetHTMLFontStyle(start, end);
  EXPECT_EQ(start, QStringLiteral("<b><u><s>"));
  EXPECT_EQ(end, QStringLiteral("</b></u></s>"));
  font->SetFontStyle(0);
  font->GetHTMLFontStyle(start, end);
  EXPECT_TRUE(start.isEmpty() && end.isEmpty());
  font->SetTransparent(false);
  font->SetBackColor(0x123456);
  font->SetTextAlign(6);
  // Each of the four values differs from its default before the reset; the angle is still the 10
  // left by the last pass of the loop above.
  font->ResetSimpleFontParams();
  EXPECT_EQ(font->FontAngle(), 0);
  EXPECT_EQ(font->TextAlign(), 0);
  EXPECT_TRUE(font->Transparent());
  EXPECT_EQ(font->BackColor(), 0xFFFFFF);
  QFont q;
  font->SetFontSize(14);
  font->SetFontItalic(true);
  font->GetFontParams(q);
  EXPECT_EQ(q.family(), QStringLiteral("Arial"));
  // The QFont gets the size in points as stored, not the pixel height of the logical font.
  EXPECT_EQ(q.pointSize(), 14);
  EXPECT_TRUE(q.italic());
  EXPECT_FALSE(q.bold());
}

TEST_F(Fonts, TheRotatedBoxOfAText) {
  auto font = TVClass_Font::CreateRoot();
  struct TCase {
    quint16 Angle;
    // Corners run from the text's top left over top right and bottom right to bottom left, and
    // keep that order when turned. At 900 the first corner is therefore at the bottom left of the
    // upright box.
    std::array<QPoint, 4> Poly;
    QRect Ext;
  };
  // A box of 100 x 50 (97 x 47 plus 3) about (100, 200).
  const TCase cases[] = {
      {0, {QPoint(50, 175), QPoint(150, 175), QPoint(150, 225), QPoint(50, 225)}, RectLTRB(50, 175, 150, 225)},
      {900, {QPoint(75, 250), QPoint(75, 150), QPoint(125, 150), QPoint(125, 250)}, RectLTRB(75, 150, 125, 250)},
      // cos 45 = sin 45 = 0.7071: c = e = 35, s = f = 17.
      {450, {QPoint(48, 218), QPoint(118, 148), QPoint(152, 182), QPoint(82, 252)}, RectLTRB(48, 148, 152, 252)},
  };
  // Tracing 45 degrees: the halves are 50 and 25, and 50 * 0.7071 = 35.36 and 25 * 0.7071 = 17.68
  // are cut to 35 and 17, not rounded. The first corner is then (100 - 35 - 17, 200 + 35 - 17) =
  // (48, 218), and the opposite one (152, 182).
  for (const TCase& c : cases) {
    font->SetFontAngle(c.Angle);
    std::array<QPoint, 4> poly;
    QRect ext;
    font->CalcAnglePoly(97, 47, 100, 200, poly, ext);
    EXPECT_EQ(poly, c.Poly) << c.Angle;
    // The outer rectangle runs through the smallest and largest coordinates of the four corners.
    EXPECT_EQ(ext, c.Ext) << c.Angle;
  }
}

TEST_F(Fonts, SelectingAndReleasingPutsTheContextsStateBack) {
  auto font = TVClass_Font::CreateRoot();
  font->SetFontColor(0x0000FF);
  font->SetTextAlign(10);
  font->SetFontAngle(900);
  struct TCase {
    bool Transparent, OpaqueRect;
    qint32 Mode;
    quint32 Back;
  };
  // The background becomes the font's only when it is opaque and the caller paints none.
  for (const TCase& c : {TCase{false, false, OPAQUE, 0x00FF00}, TCase{true, false, TRANSPARENT, 0x654321},
                         TCase{false, true, TRANSPARENT, 0x654321}}) {
    font->SetTransparent(c.Transparent);
    font->SetBackColor(0x00FF00);
    TVRecordingDeviceContext dc;
    dc.SetTextColor(0x123456);
    dc.SetBkColor(0x654321);
    // The context starts in the mode opposite to the expected one, so a selection that left the
    // mode alone would fail.
    dc.SetBkMode(c.Mode == OPAQUE ? TRANSPARENT : OPAQUE);
    dc.SetTextAlign(TA_LEFT);
    font->SelectFont(nullptr, dc, c.OpaqueRect, true);
    EXPECT_EQ(dc.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(dc.GetBkMode(), c.Mode);
    EXPECT_EQ(dc.GetBkColor(), c.Back);
    // The alignment goes to the context unchanged, so later text calls interpret their point by
    // it.
    EXPECT_EQ(dc.GetTextAlign(), 10u);
    EXPECT_EQ(dc.CurrentFont().lfHeight, -11);
    EXPECT_EQ(dc.CurrentFont().lfEscapement, 900);
    // Each SelectFont is paired with a ReleaseFont, which brings back the colours, the mode and
    // the former font.
    font->ReleaseFont(dc);
    EXPECT_EQ(dc.GetTextColor(), 0x123456u);
    EXPECT_EQ(dc.GetBkColor(), 0x654321u);
    EXPECT_EQ(dc.GetBkMode(), c.Mode == OPAQUE ? TRANSPARENT : OPAQUE);
    // No font was selected on this context before, so the one brought back has height 0.
    EXPECT_EQ(dc.CurrentFont().lfHeight, 0);
    EXPECT_EQ(dc.CurrentFont().lfEscapement, 0);
  }
}

TEST_F(Fonts, MeasuringInWorldUnits) {
  auto font = TVClass_Font::CreateRoot();
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // The same text measured by hand with the font's pixel height on the page.
  TVDeviceContext dc(nullptr, QSize(10, 10));
  dc.SelectFont(font->CreateLogFont(&page, false));
  const QSize pixels = dc.GetTextExtentPoint(QStringLiteral("Gravel"));
  // Starting from -1 shows that an empty text does write zeros instead of leaving the results
  // alone.
  qint32 w = -1, h = -1;
  font->GetTextExtend(page, QString(), w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  font->GetTextExtend(page, QStringLiteral("Gravel"), w, h);
  // The page maps one world unit to one pixel, so the world extent equals the pixels measured by
  // hand.
  EXPECT_EQ(w, pixels.width());
  EXPECT_EQ(h, pixels.height());
  EXPECT_GT(w, 50);
  // At four pixels a world unit the world extent is a quarter of the pixels.
  const TWO_System fine(0, 0, 100, 100, 0, 0, 400, 400, false, UnFit);
  qint32 fw = 0, fh = 0;
  font->GetTextExtend(fine, QStringLiteral("Gravel"), fw, fh);
  // The fine font stays selected from here until the page's font is selected near the end; the
  // metrics read in between depend on that.
  dc.SelectFont(font->CreateLogFont(&fine, false));
  EXPECT_EQ(fw, RoundToInt32(dc.GetTextExtentPoint(QStringLiteral("Gravel")).width() * 0.25));
  // A text below one unit still measures one: the smallest font (2 pixels) at a
  // thousand pixels a unit.
  const TWO_System tiny(0, 0, 1, 1, 0, 0, 1000, 1000, false, UnFit);
  // 2 pixels at 1000 pixels a unit are 0.002 units, which would round to 0; the result is raised
  // to 1.
  font->SetFontSize(0);
  font->GetTextExtend(tiny, QStringLiteral("."), fw, fh);
  EXPECT_EQ(fw, 1);
  EXPECT_EQ(fh, 1);
  // The size has to go back to 8, since the checks below compare with w and h measured at that
  // size.
  font->SetFontSize(8);
  // Turned by 90 degrees the enclosing box stands upright.
  font->SetFontAngle(900);
  qint32 aw = 0, ah = 0;
  font->GetTextExtendAngle(page, QStringLiteral("Gravel"), aw, ah);
  // The box adds 3 to each side and is built from whole halves, so an odd sum loses one: a height
  // of 34 gives 37, half of it 18, and a box of 36. At 90 degrees the width comes from the text's
  // height and the other way round.
  EXPECT_EQ(aw, 2 * ((h + 3) / 2));
  EXPECT_EQ(ah, 2 * ((w + 3) / 2));
  qint32 mw = 10000, mh = 1;
  // The maxima only grow: 10000 stays, while 1 is raised to the height of the text. The font is
  // still turned by 90 degrees here, yet the plain height counts, so the angle plays no part.
  font->GetMaxTextExtend(page, QStringLiteral("Gravel"), mw, mh);
  EXPECT_EQ(mw, 10000);
  EXPECT_EQ(mh, h);
  // Read while the fine font is still selected. The next line replaces that font, so the two must
  // not change places.
  const TDCTextMetric m = dc.GetTextMetrics();
  dc.SelectFont(font->CreateLogFont(&page, false));
  EXPECT_EQ(font->GetLineHighPixels(page), LineHeight(dc));
  EXPECT_EQ(font->GetLineHighWorld(fine), RoundToInt32((m.Height + m.ExternalLeading) * 0.25));
}

TEST_F(Fonts, MultiLineTextsResumeOnTheNextPage) {
  auto font = TVClass_Font::CreateRoot();
  const TWO_System world;
  TVRecordingDeviceContext dc;
  // The drawing call works with whatever font the context holds, so it is selected first and
  // released at the end of the test.
  font->SelectFont(nullptr, dc, false, false);
  const qint32 L = LineHeight(dc);
  ASSERT_GT(L, 10);
  QStringList record;
  // From here on calls are written into this list, which the test empties before each step it
  // inspects.
  dc.SetRecord(&record);
  // Every kind of line break.
  const QString text = QStringLiteral("one\r\ntwo\rthree\nfour\r\nfive");
  // INT_MAX as the right edge means no wrapping. On input the box gives the start and the limits;
  // on return it is the box of what was drawn.
  QRect box = RectLTRB(10, 20, INT_MAX, INT_MAX);
  // The index of the line to begin with. The call replaces it by the next line still to draw, or
  // by -1 once the text is complete.
  qint32 diff = 0;
  // Breaks are recognised as CR LF, CR or LF alone, and a CR LF pair counts once; otherwise an
  // empty row would stand between "one" and "two".
  EXPECT_EQ(font->DrawMultiLineText(dc, world, text, box, false, 2, diff), 2 * L);
  EXPECT_EQ(diff, 2);
  EXPECT_EQ(TextRows(record), (QList<TRow>{{10, 20, "one"}, {10, 20 + L, "two"}}));
  EXPECT_EQ(RectBottom(box), 20 + 2 * L);
  EXPECT_EQ(box.left(), 10);
  EXPECT_EQ(box.width(), std::max(dc.GetTextExtentPoint(QStringLiteral("one")).width(),
                                  dc.GetTextExtentPoint(QStringLiteral("two")).width()));
  record.clear();
  // The box has to be set up again for each page because the previous call shrank it, while the
  // line index is carried over untouched.
  box = RectLTRB(10, 20, INT_MAX, INT_MAX);
  EXPECT_EQ(font->DrawMultiLineText(dc, world, text, box, false, 2, diff), 2 * L);
  EXPECT_EQ(diff, 4);
  EXPECT_EQ(TextRows(record), (QList<TRow>{{10, 20, "three"}, {10, 20 + L, "four"}}));
  // The last line: the text is complete.
  record.clear();
  box = RectLTRB(10, 20, INT_MAX, INT_MAX);
  EXPECT_EQ(font->DrawMultiLineText(dc, world, text, box, false, 2, diff), L);
  EXPECT_EQ(diff, -1);
  EXPECT_EQ(TextRows(record), (QList<TRow>{{10, 20, "five"}}));
  // A completed text draws nothing and leaves an empty box.
  record.clear();
  // Passing in the -1 of a finished text is allowed, so a page loop need not guard against one
  // call too many.
  EXPECT_EQ(font->DrawMultiLineText(dc, world, text, box, false, 2, diff), 0);
  EXPECT_EQ(box.width(), 0);
  EXPECT_EQ(box.height(), 0);
  EXPECT_EQ(box.topLeft(), QPoint(10, 20));
  EXPECT_TRUE(record.isEmpty());
  // Exactly MaxLines lines: done at once.
  diff = 0;
  box = RectLTRB(0, 0, INT_MAX, INT_MAX);
  EXPECT_EQ(font->DrawMultiLineText(dc, world, QStringLiteral("a\rb"), box, false, 2, diff), 2 * L);
  // When the text ends exactly at the limit the answer is -1 and not 2, which would ask for a
  // further, empty page.
  EXPECT_EQ(diff, -1);
  // Measuring only draws nothing; an empty text is no line.
  record.clear();
  box = RectLTRB(0, 0, INT_MAX, INT_MAX);
  // A limit of -1 means all lines, and the form without an index starts at the first one. The
  // height is computed the same way as when drawing.
  EXPECT_EQ(font->DrawMultiLineText(dc, world, text, box, true, -1), 5 * L);
  EXPECT_TRUE(TextRows(record).isEmpty());
  diff = 0;
  EXPECT_EQ(font->DrawMultiLineText(dc, world, QString(), box, false, -1, diff), 0);
  EXPECT_EQ(diff, -1);
  font->ReleaseFont(dc);
}

TEST_F(Fonts, BottomAlignedAndTurnedLinesTakeTheirReferencePoints) {
  auto font = TVClass_Font::CreateRoot();
  const TWO_System world;
  TVRecordingDeviceContext dc;
  font->SetTextAlign(TA_BOTTOM);
  font->SelectFont(nullptr, dc, false, false);
  const qint32 L = LineHeight(dc);
  QStringList record;
  dc.SetRecord(&record);
  QRect box = RectLTRB(10, 20, INT_MAX, INT_MAX);
  qint32 diff = 0;
  font->DrawMultiLineText(dc, world, QStringLiteral("a\rb"), box, false, -1, diff);
  // With bottom alignment the point of a text call is the lower edge of its line, so each row lies
  // one line height further down than with top alignment.
  EXPECT_EQ(TextRows(record), (QList<TRow>{{10, 20 + L, "a"}, {10, 20 + 2 * L, "b"}}));
  font->ReleaseFont(dc);

  // Turned by 90 degrees about (200, 300) in a box of 100 x 40: cos 0, sin 1.
  struct TCase {
    quint16 Align;
    // The half box is 50 along the text and 20 across it. At 90 degrees the run of the text goes
    // up the page, so left, centre and right start at y 350, 300 and 250. Lines follow each other
    // to the right: the first at x 200 - 20 = 180, the next at 180 + L. Bottom alignment moves
    // both by one more L.
    QList<TRow> Rows;
  };
  const TCase cases[] = {
      {TA_LEFT, {{200 - 20, 300 + 50, "a"}, {200 - (20 - L), 300 + 50, "b"}}},
      {TA_CENTER, {{200 - 20, 300, "a"}, {200 - (20 - L), 300, "b"}}},
      {TA_RIGHT, {{200 - 20, 300 - 50, "a"}, {200 - (20 - L), 300 - 50, "b"}}},
      {TA_LEFT | TA_BOTTOM, {{200 - (20 - L), 300 + 50, "a"}, {200 - (20 - 2 * L), 300 + 50, "b"}}},
  };
  font->SetFontAngle(900);
  for (const TCase& c : cases) {
    font->SetTextAlign(c.Align);
    // Alignment and angle reach the context only when the font is selected, so every case selects
    // after changing them and releases before the next.
    font->SelectFont(nullptr, dc, false, true);
    record.clear();
    box = RectLTRB(10, 20, INT_MAX, INT_MAX);
    diff = 0;
    font->DrawMultiLineText(dc, world, nullptr, 1, QStringLiteral("a\rb"), QRect(), box, false, -1, 200, 300, 100, 40,
                            nullptr, diff);
    // The rows come from the centre and the size of the turned box. The top left corner in the box
    // argument, (10, 20), does not enter into them.
    EXPECT_EQ(TextRows(record), c.Rows) << c.Align;
    font->ReleaseFont(dc);
  }
}

TEST_F(Fonts, WrappingBreaksAtWordsButNeverInsideOne) {
  auto font = TVClass_Font::CreateRoot();
  TVRecordingDeviceContext dc;
  font->SelectFont(nullptr, dc, false, false);
  // The limit is measured on the same context, so the cases hold whatever the widths of the
  // installed font are.
  const qint32 two = dc.GetTextExtentPoint(QStringLiteral("sand clay")).width();
  struct TCase {
    const char* Text;
    qint32 Width;
    // A CR ends a line for good and each part is wrapped by itself: "sand clay\rsand clay sand"
    // gives one line from the first part and two from the second.
    QStringList Lines;
  };
  const TCase cases[] = {
      {"sand clay silt", two, {"sand clay", "silt"}},
      // The rest of a line is wrapped again.
      {"sand clay sand clay sand", two, {"sand clay", "sand clay", "sand"}},
      // The blanks of a line stay as typed; the next line starts at its next word.
      {"sand  clay   silt", two + 10, {"sand  clay", "silt"}},
      {"Ablagerungsverhaeltnisse", 5, {"Ablagerungsverhaeltnisse"}},
      // Nothing fits: the first word alone, the rest word by word.
      {"sand clay silt", 1, {"sand", "clay", "silt"}},
      // Trailing blanks do not count against the width.
      {"sand clay    ", two, {"sand clay    "}},
      {"sand clay\rsand clay sand", two, {"sand clay", "sand clay", "sand"}},
      {"sand clay silt", INT_MAX, {"sand clay silt"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(font->WrapLines(dc, QString::fromLatin1(c.Text), c.Width), c.Lines) << c.Text;
  // The right edge of the box is the width to wrap at. The call then narrows the box to the widest
  // line, which cannot exceed the limit here because two words just fit.
  QRect box = RectLTRB(0, 0, two, INT_MAX);
  qint32 diff = 0;
  const QString text = QStringLiteral("sand clay sand clay");
  EXPECT_EQ(font->DrawMultiLineText(dc, TWO_System(), text, box, true, -1, diff), 2 * LineHeight(dc));
  EXPECT_LE(box.width(), two);
  EXPECT_GT(box.width(), 0);
  font->ReleaseFont(dc);
}

// Every wrapped line is the longest run of whole words that fits, measured as drawn
// (the first word alone when none fits), and the box is as wide as they measure; also where
// kerning makes the quick estimate of a run wider or narrower than its measure.
TEST_F(Fonts, WrappedLinesAreTheLongestRunsThatFit) {
  auto font = TVClass_Font::CreateRoot();
  TVRecordingDeviceContext dc;
  font->SelectFont(nullptr, dc, false, false);
  // Measures without trailing blanks, since those do not count against the width; leading ones do
  // count. A text of blanks alone measures 0.
  const auto measured = [&](const QString& AText) {
    qsizetype n = AText.size();
    while (n > 0 && AText[n - 1].unicode() <= u' ') --n;
    return n == 0 ? 0 : dc.GetTextExtentPoint(AText.left(n)).width();
  };
  // The rule word by word, for one line without breaks.
  const auto expected = [&](QString ALine, qint32 AWidth) {
    // An independent, slow version of the rule: it measures each run of words anew and uses no
    // estimate, so it can serve as the yardstick for WrapLines.
    QList<std::pair<QString, qint32>> out;
    while (true) {
      const QStringList words = ALine.split(u' ', Qt::SkipEmptyParts);
      // The rest is finished when it fits as a whole or is a single word, which is never divided,
      // however narrow the width.
      if (measured(ALine) <= AWidth || words.size() < 2) {
        out.append({ALine, measured(ALine)});
        return out;
      }
      // The search for each word resumes behind the previous one. Otherwise a short word such as
      // "W" would be found inside an earlier, longer word.
      qsizetype end = 0, fitEnd = -1;
      // The last word is left out because the whole line is already known not to fit.
      for (qsizetype k = 0; k + 1 < words.size(); ++k) {
        end = ALine.indexOf(words[k], end) + words[k].size();
        // The first word is taken even when it is too wide; without that an overly narrow width
        // would never get ahead.
        if (k == 0 || measured(ALine.left(end)) <= AWidth) fitEnd = end;
        else break;
      }
      out.append({ALine.left(fitEnd), measured(ALine.left(fitEnd))});
      // The blanks at a break belong to neither line. At least one more word follows, so skipping
      // them cannot run past the end. Blanks before the very first word are kept, as nothing was
      // broken there.
      qsizetype next = fitEnd;
      while (ALine[next] == u' ') ++next;
      ALine = ALine.mid(next);
    }
  };
  const char* texts[] = {
      "AVAVAV To Ty Yo WAVE LT AVA VAVA Tyo", "Sand fine medium silty gravelly grey brown moist dense",
      "  leading blanks and  double   blanks ", "WWWWWWWW iiiiiiii WWWW iiii WW ii W i", "one"};
  qint32 checked = 0;
  for (const char* t : texts) {
    const QString text = QString::fromLatin1(t);
    // The widths run from 1, where every word stands alone, to just above the full measure, where
    // nothing is broken.
    for (qint32 width = 1; width <= measured(text) + 2; width += 3) {
      const QList<std::pair<QString, qint32>> want = expected(text, width);
      QStringList wantLines;
      qint32 widest = 0;
      for (const auto& [line, w] : want) {
        wantLines << line;
        widest = std::max(widest, w);
      }
      EXPECT_EQ(font->WrapLines(dc, text, width), wantLines) << t << " " << width;
      // The box of the text is as wide as its widest line measures.
      QRect box = RectLTRB(0, 0, width, INT_MAX);
      qint32 diff = 0;
      font->DrawMultiLineText(dc, TWO_System(), text, box, true, -1, diff);
      // The box can be wider than the limit, namely when a single word alone exceeds it.
      EXPECT_EQ(box.width(), widest) << t << " " << width;
      ++checked;
    }
  }
  // Guards against loops that never ran, in which case the checks inside would pass without
  // testing anything.
  EXPECT_GT(checked, 100);
  // The kerned runs do estimate apart from their measure, so both roads are taken.
  const QString kerned = QStringLiteral("AVAVAV To Ty Yo WAVE");
  // If estimate and measure were equal here, the texts above would no longer exercise the case
  // where the quick estimate misleads the wrapping.
  EXPECT_NE(dc.EstimateTextWidth(kerned), qreal(measured(kerned)));
  font->ReleaseFont(dc);
}

TEST_F(Fonts, TheStoredCharacterSetIsKeptForOlderTexts) {
  auto font = TVClass_Font::CreateRoot();
  EXPECT_EQ(font->StoredCharSet(), 1);
  font->SetFontCharSet(204);
  font->SetFontName(QStringLiteral("Times New Roman"));
  TVardokStream s;
  font->SaveVardokClassToStream(s);
  // Writing leaves the position behind the data, so it goes back to the start before loading.
  s.SetPosition(0);
  auto back = TVClass_Font::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->FontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(back->FontCharSet(), 1) << "every loaded font gets the default set";
  // The set read from the stream is kept apart from the active one: 204 remains available for
  // texts stored with it, while the font itself works with 1.
  EXPECT_EQ(back->StoredCharSet(), 204);
}


// Separator lines and the export branch draw lines with pens of the global palette.
class FontLines : public TWithGlobalPalettes {
 protected:
  // The context's current font decides here too, so it must be selected first.
  static qint32 LineHeight(const TVDeviceContext& dc) {
    const TDCTextMetric m = dc.GetTextMetrics();
    return m.Height + m.ExternalLeading;
  }
  // The y of every separator drawn from x 5 to 105, and the texts' rows.
  static QList<qint32> SeparatorRows(const QStringList& ARecord) {
    // A separator is a MoveTo to x 5 followed at once by a LineTo to x 105; any other pair of
    // calls is passed over. The prefix "MoveTo 5," has 9 characters, so what follows is the y:
    // "MoveTo 5,33" gives 33.
    QList<qint32> rows;
    for (qsizetype i = 0; i + 1 < ARecord.size(); ++i)
      if (ARecord[i].startsWith(QLatin1String("MoveTo 5,")) && ARecord[i + 1].startsWith(QLatin1String("LineTo 105,")))
        rows << ARecord[i].mid(9).toInt();
    return rows;
  }
};

TEST_F(FontLines, SeparatorsGoBetweenTheLines) {
  auto font = TVClass_Font::CreateRoot();
  auto zline = TVClass_Line::CreateRoot();
  auto none = TVClass_Line::CreateRoot();
  none->SetStyle(0);
  // The world rectangle of the separators: x from 5 to 105 on a page of scale 1.
  const TWO_System world;
  // Only the left and right edges, 5 and 105, show up in the separators; their y comes from the
  // text lines.
  const QRect ext = RectLTRB(5, 0, 105, 50);
  TVRecordingDeviceContext dc;
  font->SelectFont(nullptr, dc, false, false);
  const qint32 L = LineHeight(dc);
  // Released at once, since every case below selects the font anew with its own alignment and
  // angle.
  font->ReleaseFont(dc);
  struct TCase {
    const char* Name;
    quint16 Align, Angle;
    const TVClass_Line* ZLine;
    qint32 MaxLines;
    // For three lines in pages of two with bottom alignment, the first page has separators at 20 +
    // L and 20 + 2L, because its second line is not the last of the text. The second page holds
    // only the last line and has none. An empty inner list is a page without separators.
    QList<QList<qint32>> Pages;  // separator rows of each call, the box's top at 20
  };
  const TCase cases[] = {
      {"top: above every line but the first", 0, 0, zline.get(), -1, {{20 + L, 20 + 2 * L}}},
      {"bottom: below every line but the last", TA_BOTTOM, 0, zline.get(), -1, {{20 + L, 20 + 2 * L}}},
      // A later page: its first line has no separator above it; the text's last line
      // none below it.
      {"top over two pages", 0, 0, zline.get(), 2, {{20 + L}, {}}},
      {"bottom over two pages", TA_BOTTOM, 0, zline.get(), 2, {{20 + L, 20 + 2 * L}, {}}},
      {"a line of style 0", 0, 0, none.get(), -1, {{}}},
      {"no line", 0, 0, nullptr, -1, {{}}},
      {"a turned text", 0, 900, zline.get(), -1, {{}}},
  };
  for (const TCase& c : cases) {
    font->SetTextAlign(c.Align);
    font->SetFontAngle(c.Angle);
    font->SelectFont(nullptr, dc, false, true);
    // Set once per case, not per page, so that the second page resumes where the first one
    // stopped.
    qint32 diff = 0;
    for (const QList<qint32>& page : c.Pages) {
      dc.Calls.clear();
      QRect box = RectLTRB(10, 20, INT_MAX, INT_MAX);
      font->DrawMultiLineText(dc, world, nullptr, 1, QStringLiteral("sand\rclay\rsilt"), ext, box, false, c.MaxLines, 0,
                              0, 1, 1, c.ZLine, diff);
      EXPECT_EQ(SeparatorRows(dc.Calls), page) << c.Name;
    }
    // The table has to list as many pages as the text needs, or the index would still point at a
    // line here.
    EXPECT_EQ(diff, -1) << c.Name;
    // Measuring draws no separator either.
    dc.Calls.clear();
    QRect box = RectLTRB(10, 20, INT_MAX, INT_MAX);
    font->DrawMultiLineText(dc, world, nullptr, 1, QStringLiteral("sand\rclay"), ext, box, true, 0, 0, 1, 1, c.ZLine);
    EXPECT_TRUE(SeparatorRows(dc.Calls).isEmpty()) << c.Name;
    font->ReleaseFont(dc);
  }
}

TEST_F(FontLines, WithAnExportParentTextsAndSeparatorsGoIntoTheTree) {
  auto font = TVClass_Font::CreateRoot();
  font->SetFontName(QStringLiteral("Times New Roman"));
  font->SetFontColor(0x0000FF);
  auto zline = TVClass_Line::CreateRoot();
  zline->SetColor(0x00FF00);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  const TWO_System world;
  TVRecordingDeviceContext dc;
  font->SelectFont(nullptr, dc, false, false);
  const qint32 L = LineHeight(dc);
  // Cleared after selecting and measuring, so only the calls of the export are looked at.
  dc.Calls.clear();
  QRect box = RectLTRB(10, 20, INT_MAX, INT_MAX);
  const qint32 height = font->DrawMultiLineText(dc, world, root.get(), 4, QStringLiteral("sand\rclay"),
                                                RectLTRB(5, 0, 105, 50), box, false, 0, 0, 1, 1, zline.get());
  font->ReleaseFont(dc);
  // The height is the same as when drawing, so a caller can go on placing things below the text on
  // either road.
  EXPECT_EQ(height, 2 * L);
  // With a parent neither text nor separator may reach the device, or the output would appear
  // twice.
  for (const QString& call : dc.Calls)
    EXPECT_FALSE(call.startsWith(QLatin1String("TextOut")) || call.startsWith(QLatin1String("LineTo"))) << call.toStdString();
  // Drawing order: each line, then its separator (above the second line here).
  TVClass_GrfExpElements* elements = root->Elements();
  ASSERT_EQ(elements->Count(), 3);
  auto* first = dynamic_cast<TVClass_GrfExpText*>(elements->CollectionItemClass(0));
  auto* second = dynamic_cast<TVClass_GrfExpText*>(elements->CollectionItemClass(1));
  auto* separator = dynamic_cast<TVClass_GrfExpOutLine*>(elements->CollectionItemClass(2));
  ASSERT_TRUE(first && separator && second);
  EXPECT_EQ(first->Text(), QStringLiteral("sand"));
  // The point is kept in world units; with this unscaled world it equals the drawn position.
  EXPECT_EQ(first->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{10, 20}));
  EXPECT_EQ(first->GrfExpBaseInfo()->XYPointsCount(), 1);
  // The layer is the number passed right after the parent, and the separator below carries the
  // same one.
  EXPECT_EQ(first->GrfExpBaseInfo()->Layer(), 4);
  EXPECT_EQ(first->Font()->FontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(first->Font()->FontColor(), 0x0000FF);
  EXPECT_EQ(second->Text(), QStringLiteral("clay"));
  EXPECT_EQ(second->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{10, 20 + L}));
  // It lies on the top edge of the second line and takes its ends from the extent rectangle.
  EXPECT_EQ(separator->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{5, 20 + L, 105, 20 + L}));
  EXPECT_EQ(separator->Line()->Color(), 0x00FF00);
  EXPECT_EQ(separator->GrfExpBaseInfo()->Layer(), 4);
  // The copy is the font's own: changing the font later leaves the tree as it was.
  font->SetFontName(QStringLiteral("Arial"));
  EXPECT_EQ(first->Font()->FontName(), QStringLiteral("Times New Roman"));
}

TEST_F(FontLines, AnAlignedTextIsDrawnOrExportedAtItsWorldPoint) {
  auto font = TVClass_Font::CreateRoot();
  font->SetFontAngle(450);
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  TVRecordingDeviceContext dc;
  // No font is selected beforehand: this call selects and releases its own, unlike the multi-line
  // drawing.
  font->DrawAlignedText(&dc, page, nullptr, 1, 100, 200, QStringLiteral("gravel"));
  QStringList texts, fonts;
  for (const QString& call : dc.Calls) {
    if (call.startsWith(QLatin1String("TextOut"))) texts << call;
    if (call.startsWith(QLatin1String("SelectFont"))) fonts << call;
  }
  EXPECT_EQ(texts, QStringList{QStringLiteral("TextOut %1,%2 gravel").arg(page.ConWX(100)).arg(page.ConWY(200))});
  // Selected without its angle and released again.
  ASSERT_EQ(fonts.size(), 2);
  // The second field of the record holds the font's values and ends with the angle, which has to
  // be 0 although the font is set to 450.
  EXPECT_TRUE(fonts[0].section(u' ', 1, 1).endsWith(QLatin1String(",0"))) << fonts[0].toStdString();
  auto root = TVClass_GrfExpGroup::CreateRoot();
  dc.Calls.clear();
  font->DrawAlignedText(&dc, page, root.get(), 3, 100, 200, QStringLiteral("gravel"));
  // With a parent the context is not touched at all, not even to select the font.
  EXPECT_TRUE(dc.Calls.isEmpty());
  ASSERT_EQ(root->Elements()->Count(), 1);
  auto* text = dynamic_cast<TVClass_GrfExpText*>(root->Elements()->CollectionItemClass(0));
  ASSERT_NE(text, nullptr);
  // World coordinates go in as passed, without the conversion to pixels that the drawn text gets.
  EXPECT_EQ(text->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{100, 200}));
  EXPECT_EQ(text->GrfExpBaseInfo()->Layer(), 3);
  EXPECT_EQ(text->Font()->FontAngle(), 450) << "the export keeps the angle for the writer";
  // Nothing without a device context or without an element collection.
  font->DrawAlignedText(nullptr, page, nullptr, 1, 100, 200, QStringLiteral("gravel"));
  auto plain = TVClass_Font::CreateRoot();
  font->GRFIO_AddText(plain.get(), 1, 0, 0, QStringLiteral("gravel"));
  // A plain font has no element collection to take the text, so it must still have as many entries
  // as a fresh one.
  EXPECT_EQ(plain->Count(), TVClass_Font::CreateRoot()->Count());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
