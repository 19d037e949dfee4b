// The run protocol: lines, underlines of at most 50 characters, lists in either
// order, insertions, the one conversion of line feeds per filling, the saved file
// and the protocol viewer.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "graphics/document/run_protocol.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Checks how TPTO_Protokoll builds its list of lines and what becomes of the line feeds inside
// them on the way to a file or a viewer. The tests fill their own local protocols and compare
// Lines() or the saved bytes. Two of them change program-wide state, the user language and the
// viewer hook, and set it back before they end. A file that cannot be opened reads as empty bytes,
// so it fails a comparison with expected text.
QByteArray FileBytes(const QString& AName) {
  QFile f(AName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(RunProtocol, UnderlinesFollowTheLastLineUpTo50Characters) {
  const struct {
    qint32 Length, Underline;
  } cases[] = {{72, 50}, {12, 12}, {50, 50}, {0, 0}};
  for (const auto& c : cases) {
    TPTO_Protokoll p;
    p.Add(QString(c.Length, u'T'));
    p.AddUnderline(u'=');
    ASSERT_EQ(p.GetCount(), 2);
    EXPECT_EQ(p.Lines().at(1), QString(c.Underline, u'=')) << c.Length;
  }
  TPTO_Protokoll p;
  p.Add(QStringLiteral("Title"));
  p.AddUnderEmptyLine(u'-');
  EXPECT_EQ(p.Lines(), QStringList({"Title", "-----", ""}));
}

TEST(RunProtocol, AnUnderlineWithoutLinesRaisesTheIndexErrorAndAddsNothing) {
  TPTO_Protokoll p;
  EXPECT_THROW(p.AddUnderline(u'='), std::out_of_range);
  EXPECT_EQ(p.GetCount(), 0);
  // The empty line must not be added either when the underline fails.
  EXPECT_THROW(p.AddUnderEmptyLine(u'='), std::out_of_range);
  EXPECT_EQ(p.GetCount(), 0);
}

TEST(RunProtocol, ListsInsertionsAndEmptyLines) {
  TPTO_Protokoll p;
  p.AddList({"a", "b", "c"}, QStringLiteral("x"));
  p.AddListDown({"a", "b", "c"}, QStringLiteral("x"));
  EXPECT_EQ(p.Lines(), QStringList({"xa", "xb", "xc", "xc", "xb", "xa"}));

  // The final true adds an empty line after the underline; the former first line "xa" moves to
  // index 3.
  p.InsertWithUnderline(0, u'*', QStringLiteral("Head"), true);
  EXPECT_EQ(p.Lines().mid(0, 4), QStringList({"Head", "****", "", "xa"}));
  // An index equal to the count is valid and appends. With false no empty line follows, so the
  // underline, cut from 60 to 50 characters, is the last entry.
  p.InsertWithUnderline(p.GetCount(), u'~', QString(60, u'z'), false);
  EXPECT_EQ(p.Lines().last(), QString(50, u'~'));
  EXPECT_THROW(p.InsertWithUnderline(-1, u'=', QStringLiteral("bad"), false), std::out_of_range);

  TPTO_Protokoll q;
  q.Add(QStringLiteral("first"));
  q.Add(QStringLiteral("last"));
  q.InserList(1, {"one", "two"});
  EXPECT_EQ(q.Lines(), QStringList({"first", "one", "two", "last"}));
  q.AddEmptyLines(2);
  // Zero and negative counts add nothing: 4 lines plus 2 make 6.
  q.AddEmptyLines(0);
  q.AddEmptyLines(-3);
  EXPECT_EQ(q.GetCount(), 6);
  q.AddEmptyLine();
  EXPECT_EQ(q.GetCount(), 7);
}

TEST(RunProtocol, MessagesComeInTheUserLanguage) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  const auto saved = CurrentUILanguage;
  CurrentUILanguage = gstr_english;
  TPTO_Protokoll p;
  p.Add(2753);
  p.Add(2775);
  // The language is set back before the lines are compared, so the test also shows that Add
  // fetches the text at once. The placeholders of message 2775 stay unfilled.
  CurrentUILanguage = saved;
  EXPECT_EQ(p.Lines(), QStringList({"Coordinates", "%d of %d lines and %d of %d polylines have attributes."}));
}

TEST(RunProtocol, LineFeedsBecomeCrLfOncePerFillingAndTheFileHasCrLfBetweenLines) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("run.log"));
  TPTO_Protokoll p;
  p.SetSaveName(file);
  p.Add(QStringLiteral("one\ntwo"));
  p.Add(QStringLiteral("three\r\nfour"));
  p.Add(QString::fromUtf8("Bohrung \xc3\xa4"));
  // Saving runs the conversion itself, as the flag checked next shows. Each LF gains a CR, the
  // last line also ends in CR LF, and the two UTF-8 bytes of the umlaut become the single byte E4.
  p.SaveToFile();
  EXPECT_TRUE(p.ConvCRLF());
  EXPECT_EQ(FileBytes(file), QByteArray("one\r\ntwo\r\nthree\r\r\nfour\r\nBohrung \xe4\r\n"))
      << "ANSI text; a line already holding CR LF gets a second CR";

  // Lines added after the conversion stay as they are until the protocol is cleared.
  p.Add(QStringLiteral("five\nsix"));
  // The flag is still set from saving, so this call changes nothing. Clear resets it together with
  // the lines.
  p.ChangeCRLF();
  EXPECT_EQ(p.Lines().last(), QStringLiteral("five\nsix"));
  p.Clear();
  EXPECT_FALSE(p.ConvCRLF());
  EXPECT_EQ(p.GetCount(), 0);
  p.Add(QStringLiteral("seven\neight"));
  p.ChangeCRLF();
  EXPECT_EQ(p.Lines().last(), QStringLiteral("seven\r\neight"));

  // The directory "missing" was never created, so the file cannot be opened for writing.
  p.SetSaveName(dir.filePath(QStringLiteral("missing/run.log")));
  EXPECT_THROW(p.SaveToFile(), EVardokError);
}

TEST(RunProtocol, ShowHandsTheConvertedLinesToTheViewer) {
  TPTO_Protokoll p;
  p.Add(QStringLiteral("a\nb"));
  p.Show(QStringLiteral("caption"), QStringLiteral("comment"));  // no viewer: nothing happens
  // The conversion happens even without a viewer.
  EXPECT_TRUE(p.ConvCRLF());

  QStringList shown;
  QString caption, comment;
  // The hook captures local variables by reference and must be removed before the test returns, or
  // a later Show would write to destroyed objects.
  VardokUIBridge().UIOnShowProtokoll = [&](const QStringList& L, const QString& C, const QString& M) {
    shown = L;
    caption = C;
    comment = M;
  };
  TPTO_Protokoll q;
  q.Add(QStringLiteral("c\nd"));
  q.Show(QStringLiteral("Export"), QStringLiteral("done"));
  VardokUIBridge().UIOnShowProtokoll = nullptr;
  // The converted text stays one list entry; it is not split at the line break.
  EXPECT_EQ(shown, QStringList({"c\r\nd"}));
  EXPECT_EQ(caption, QStringLiteral("Export"));
  EXPECT_EQ(comment, QStringLiteral("done"));
}
