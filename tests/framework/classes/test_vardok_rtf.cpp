// The RTF text holder: reading and writing the RTF this system stores, plain
// text, find and replace, and layout into a page rectangle.

#include <gtest/gtest.h>

#include "support/gui_test_main.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextDocument>

#include "framework/classes/vardok_rtf.h"

namespace {

const QString TwoParagraphs = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "{\\*\\generator Some writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 First \\b bold\\b0  caf\\'e9\\par\r\n"
    "\\qc\\cf1 Second\\line line \\u1055?\\par\r\n}");

TEST(VardokRTF, ReadsTheStoredSubset) {
  TVardokRTF rtf;
  rtf.SetRTFString(TwoParagraphs);
  // A paragraph end reads as CR LF and a line break within a paragraph as a vertical tab, so the
  // two stay distinguishable in plain text.
  EXPECT_EQ(rtf.PlainText(), QStringLiteral("First bold café\r\nSecond\vline П\r\n"));
  const QTextBlock first = rtf.Document()->begin();
  bool sawBold = false;
  for (auto it = first.begin(); !it.atEnd(); ++it)
    if (it.fragment().text() == QLatin1String("bold")) sawBold = it.fragment().charFormat().fontWeight() == QFont::Bold;
  EXPECT_TRUE(sawBold);
  EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

  EXPECT_EQ(RTFToPlainText(TwoParagraphs, false), QStringLiteral("First bold café\r\nSecond\vline П\r\n"));
  // With true as the second argument a paragraph ends in a single CR, which shifts all later
  // character offsets by one per paragraph.
  EXPECT_EQ(RTFToPlainText(TwoParagraphs, true), QStringLiteral("First bold café\rSecond\vline П\r"));
  // Not RTF: read as plain text.
  rtf.SetRTFString(QStringLiteral("just {text}"));
  EXPECT_EQ(rtf.PlainText(), QStringLiteral("just {text}"));
}

TEST(VardokRTF, TextOutsideTheCodePageSurvivesWriterAndReader) {
  const QString texts[] = {QStringLiteral("Привет, мир"), QStringLiteral("Grüße {x} \\ y"),
                           QStringLiteral("Σ 10 µm – „ok“"), QStringLiteral("a\tb\vc")};
  for (const QString& text : texts) {
    TVardokRTF writer;
    writer.SetPlainText(text);
    const QString stored = writer.RTFString();
    // Characters beyond ASCII have to be written as escapes, so the stored text does not depend on
    // the encoding it is saved in.
    for (const QChar c : stored) EXPECT_LT(c.unicode(), 0x80) << "the stored form is 7-bit";
    TVardokRTF reader;
    reader.SetRTFString(stored);
    EXPECT_EQ(reader.PlainText(), text) << stored.toStdString();
  }
  // Formatting and paragraphs survive a round trip.
  TVardokRTF a;
  a.SetRTFString(TwoParagraphs);
  TVardokRTF b;
  b.SetRTFString(a.RTFString());
  EXPECT_EQ(b.PlainText(), a.PlainText());
  // Comparing the stored strings as well catches formatting loss that the plain text would hide.
  EXPECT_EQ(b.RTFString(), a.RTFString());
}

TEST(VardokRTF, FindReplaceAndRanges) {
  TVardokRTF rtf;
  rtf.SetRTFString(TwoParagraphs);
  const QString plain = rtf.PlainText();
  // An end of -1 means up to the end of the text; otherwise the end is exclusive, so 6 to 10
  // yields the four letters of "bold". A negative start yields nothing.
  EXPECT_EQ(rtf.GetTextRange(0, -1), plain);
  EXPECT_TRUE(rtf.GetTextRange(5, 5).isEmpty());
  EXPECT_TRUE(rtf.GetTextRange(-1, 3).isEmpty());
  EXPECT_EQ(rtf.GetTextRange(6, 10), QLatin1String("bold"));

  struct Case {
    const char* search;
    qint32 start;
    TVardokRTFSearchOptions options;
    qint32 expected;
  };
  // Offsets count the CR LF of a paragraph as two characters: "First bold café" fills 0 to 14, the
  // break 15 and 16, so "Second" starts at 17. Starting at 18 therefore misses it. Case is ignored
  // unless rtfso_MatchCase is given.
  const Case cases[] = {{"second", 0, 0, 17},          {"second", 0, rtfso_MatchCase, -1},
                        {"Second", 18, 0, -1},          {"bol", 0, 0, 6},
                        {"bol", 0, rtfso_WholeWord, -1}, {"bold", 0, rtfso_WholeWord, 6},
                        {"absent", 0, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(rtf.FindText(QLatin1String(c.search), c.start, c.options), c.expected) << c.search;
  // The match would cover 6 up to 10, and a hit counts only if it lies wholly within the range.
  EXPECT_EQ(rtf.FindText(QStringLiteral("bold"), 0, 8, 0), -1) << "the range ends inside the match";

  EXPECT_EQ(rtf.ReplaceText(QStringLiteral("absent"), QStringLiteral("x"), 0, 100, 0), -1);
  EXPECT_EQ(rtf.PlainText(), plain);
  // The replacement takes the formatting of the replaced text.
  EXPECT_EQ(rtf.ReplaceText(QStringLiteral("bold"), QStringLiteral("heavy"), 0, 100, 0), 6);
  EXPECT_EQ(rtf.GetTextRange(0, 11), QLatin1String("First heavy"));
  bool heavyIsBold = false;
  for (auto it = rtf.Document()->begin().begin(); !it.atEnd(); ++it)
    if (it.fragment().text().contains(QLatin1String("heavy")))
      heavyIsBold = it.fragment().charFormat().fontWeight() == QFont::Bold;
  EXPECT_TRUE(heavyIsBold);

  // The placeholder has to be matched literally, since $ would be an anchor in a regular
  // expression. It occurs twice in one paragraph and once in the next, so replacing has to go on
  // past a paragraph break.
  rtf.SetPlainText(QStringLiteral("$A$ and $A$\r\n$A$"));
  rtf.ReplaceAll(QStringLiteral("$A$"), QStringLiteral("value"));
  EXPECT_EQ(rtf.PlainText(), QStringLiteral("value and value\r\nvalue"));
  EXPECT_EQ(RTFReplacePlainText(TwoParagraphs, QStringLiteral("only")).contains(QLatin1String("Second")), false);
  EXPECT_EQ(RTFToPlainText(RTFReplacePlainText(TwoParagraphs, QStringLiteral("only")), false), QLatin1String("only"));
}

TEST(VardokRTF, LayoutMeasuresInPageUnitsAndDraws) {
  // A page unit is a tenth of a millimetre: 1000 units are 100 mm, and 1000 * 1440 / 254 gives
  // 5669 after rounding.
  EXPECT_EQ(PageUnitsToTwips(1000), 5669);
  EXPECT_EQ(TwipsToPageUnits(5669), 1000);

  TVardokRTF rtf;
  // The right and bottom of a QRect are inclusive, derived as left + width - 1. Setting the edges
  // directly stores exactly the page coordinates meant, where a width of 1000 would end at 999.
  QRect empty(0, 0, 1, 1);
  empty.setRight(1000);
  empty.setBottom(500);
  rtf.PerformRender(nullptr, QString(), false, nullptr, false, empty);
  EXPECT_EQ(empty.left(), 0);
  EXPECT_EQ(empty.right(), 0);
  EXPECT_EQ(empty.bottom(), 0);

  QRect ext(0, 0, 1, 1);
  ext.setRight(1000);
  ext.setBottom(5);
  rtf.PerformRender(nullptr, TwoParagraphs, false, nullptr, false, ext);
  EXPECT_EQ(ext.left(), 0);
  EXPECT_EQ(ext.top(), 0);
  EXPECT_EQ(ext.right(), 1000) << "measuring sets only the bottom";
  // The bottom passed in is no limit: 5 is replaced by the height the text needs.
  EXPECT_GT(ext.bottom(), 50) << "three lines of 10 pt need more than 5 mm";
  EXPECT_LT(ext.bottom(), 300);

  // A narrower column needs more height.
  QRect narrow(0, 0, 1, 1);
  narrow.setRight(100);
  rtf.PerformRender(nullptr, TwoParagraphs, false, nullptr, false, narrow);
  EXPECT_GT(narrow.bottom(), ext.bottom());

  QImage page(400, 400, QImage::Format_ARGB32);
  QPainter dc(&page);
  QPicture picture;
  QRect drawn(0, 0, 1, 1);
  drawn.setRight(1000);
  rtf.PerformRender(&dc, TwoParagraphs, true, &picture, false, drawn);
  // Drawing and measuring must agree on the height, or space reserved from a measurement would not
  // fit the drawn text.
  EXPECT_EQ(drawn.bottom(), ext.bottom());
  EXPECT_GT(picture.size(), 0u);
  // The picture is in device pixels: 1000 units are 5669 twips, and at 96 dpi 5669 * 96 / 1440
  // gives 377. Multiplying first matters, as 96 / 1440 alone is 0 in integer arithmetic.
  EXPECT_EQ(picture.boundingRect().width(), PageUnitsToTwips(1000) * page.logicalDpiX() / 1440);
}

TEST(VardokRTF, DamagedDocumentsNeverCrash) {
  // Every cut of a stored document, and deep nesting, read without crashing.
  for (qsizetype len = 0; len <= TwoParagraphs.size(); ++len) {
    TVardokRTF rtf;
    rtf.SetRTFString(TwoParagraphs.left(len));
    (void)rtf.PlainText();
    (void)rtf.RTFString();
  }
  TVardokRTF deep;
  // A reader that recursed once per group could exhaust the call stack at this depth. The
  // outermost group is also never closed, yet the text must still come through.
  deep.SetRTFString(QStringLiteral("{\\rtf1 ") + QString(100000, '{') + QStringLiteral("x") + QString(100000, '}'));
  EXPECT_EQ(deep.PlainText(), QLatin1String("x"));
  TVardokRTF odd;
  // Covers a number too large for 32 bits, a hex escape without hex digits, a negative font size
  // and a lone backslash at the very end. Only survival is required, so the result is not
  // compared.
  odd.SetRTFString(QStringLiteral("{\\rtf1 \\u99999999999 \\'zz \\fs-5 \\ \\"));
  (void)odd.RTFString();
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
