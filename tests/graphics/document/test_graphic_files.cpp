// The graphic document as a file: its stored identity and version, loading and
// saving files, copies and the names derived from the file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_layers.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Writes graphic documents to files in a temporary folder, reads them back and compares their
// stored bytes, names and flags. MakeDocument builds the content through the document's own
// operations, and Stored turns it into the bytes that serve as the reference. WriteFile puts those
// bytes, or altered ones, on disk, and LoadFromFileExt reads them into a fresh document. Class and
// message tables are set up once for the suite and have to stand before the first document is
// made. The UI language is global, so it is switched to English for each test and put back
// afterwards.
class GraphicFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // The language is saved before the folder is checked: TearDown also runs after a failed ASSERT
  // here and would otherwise restore the initial value of FSaved.
  void SetUp() override {
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override { CurrentUILanguage = FSaved; }
  QString Path(const QString& AName) const { return Dir.filePath(AName); }
  // An ASSERT leaves only this helper, not the calling test, which goes on with the failure
  // recorded. The file is closed when f goes out of scope, so the bytes are on disk on return.
  static void WriteFile(const QString& AFile, const QByteArray& ABytes) {
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(ABytes), ABytes.size());
  }
  QTemporaryDir Dir;

 private:
  TResourceLanguage FSaved = gstr_german;
};

QByteArray Stored(TV_Vardok& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  return s.Data();
}

// A document made through its own operations: a named layer, a description and A3.
std::unique_ptr<TVClass_Graphic> MakeDocument(bool AsLayout, const QString& ADescription) {
  auto g = TVClass_Graphic::CreateRoot();
  g->SetIsLayout(AsLayout);
  g->SetDescription(ADescription);
  g->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Texts"));
  // Index 2 without landscape gives a page 2970 wide, in hundredths of a centimetre, which later
  // tests read back to see that the page was kept.
  g->GetGraphicPageClass()->GetPageParams()->SetDefaultPageSizes(2, false);
  return g;
}

// The message line of an error, whichever of its lines holds it.
bool HasMessage(const EVardokError& AError, quint16 AMessage, const QString& AArg = QString()) {
  const QString text = AArg.isEmpty() ? GetMsgText(AMessage) : GetMsgText(AMessage).replace(QStringLiteral("%s"), AArg);
  // A wrapped error keeps the inner messages among its lines, so the number alone would not find
  // them. The lines are joined first so that a text spread over several of them can match too.
  return AError.VDError() == AMessage || AError.Errors().join(u'\n').contains(text);
}

}  // namespace

TEST_F(GraphicFiles, LayoutsAndGraphicsCarryTheirIdentifierAndVersionAndSaveToTheSameBytes) {
  const struct {
    bool AsLayout;
    const char* Identifier;
    const char* Type;
  } cases[] = {{true, "Vardok20-CADSHB", "VLO"}, {false, "Vardok20-CADGRF", "VGF"}};
  for (const auto& c : cases) {
    auto doc = MakeDocument(c.AsLayout, QStringLiteral("Site plan"));
    const QByteArray bytes = Stored(*doc);
    // The word 3000 comes first, the identifier and its version 0.18 after it.
    ASSERT_GE(bytes.size(), 4) << c.Type;
    // The low byte comes first: 3000 is stored as 184 and 11, and 184 + 11 * 256 = 3000. The casts
    // to quint8 are needed because 184 in a signed char would be negative and spoil the OR.
    EXPECT_EQ(quint8(bytes[0]) | (quint8(bytes[1]) << 8), 3000) << c.Type;
    const qsizetype at = bytes.indexOf(QByteArray(c.Identifier));
    // Being greater than 1 keeps the identifier clear of the two-byte word and also rejects -1,
    // the answer when it is not found.
    ASSERT_GT(at, 1) << c.Type;
    EXPECT_LT(at, 8) << c.Type;
    // The version follows the last letter of the identifier directly, major byte first, with no
    // terminating zero between them.
    const qsizetype version = at + qsizetype(qstrlen(c.Identifier));
    EXPECT_EQ(int(bytes[version]), 0) << c.Type;
    EXPECT_EQ(int(bytes[version + 1]), 18) << c.Type;

    const QString file = Path(QStringLiteral("doc.") + QString::fromLatin1(c.Type).toLower());
    WriteFile(file, bytes);
    // The kind is not set on the new document, so what IsLayout answers below has to come from the
    // load.
    auto back = TVClass_Graphic::CreateRoot();
    back->LoadFromFileExt(file);
    EXPECT_EQ(back->GetDocumentType(), QString::fromLatin1(c.Type));
    EXPECT_EQ(back->IsLayout(), c.AsLayout);
    EXPECT_EQ(back->GetClassFileName(), file);
    EXPECT_EQ(back->TheSize, bytes.size());
    EXPECT_FALSE(back->IsNewGraph);
    EXPECT_EQ(back->GetPageSizeX(), 2970) << "the page came back";
    // Comparing all the bytes also covers fields that the single checks above do not name.
    EXPECT_EQ(Stored(*back), bytes) << c.Type << ": the loaded document writes the same bytes";
  }
}

TEST_F(GraphicFiles, UnreadableFilesAreRefusedWithTheFileName) {
  auto doc = MakeDocument(true, QStringLiteral("x"));
  const QByteArray bytes = Stored(*doc);
  // The identifier has 15 characters, so this index is the major version byte and the one after it
  // the minor.
  const qsizetype version = bytes.indexOf(QByteArray("Vardok20-CADSHB")) + 15;
  // Works on a copy and changes one byte, so a refusal can only be due to the minor version.
  auto withMinor = [&](quint8 AMinor) {
    QByteArray b = bytes;
    b[version + 1] = char(AMinor);
    return b;
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
    bool Write;
    // Zero means that only the outer message is checked, as for contents without a usable header.
    quint16 Inner;  // the message inside the 1632 wrapping
  } cases[] = {
      {"missing.vlo", QByteArray(), false, 3692},
      {"newer.vlo", withMinor(19), true, 1627},
      {"legacy.vlo", withMinor(15), true, 1631},
      {"old.vlo", withMinor(3), true, 1631},
      {"foreign.vlo", QByteArray("not a layout at all"), true, 0},
      {"empty.vlo", QByteArray(), true, 0},
  };
  for (const auto& c : cases) {
    const QString file = Path(QString::fromLatin1(c.Name));
    // The first case writes nothing, so its path names a file that does not exist.
    if (c.Write) WriteFile(file, c.Bytes);
    auto back = TVClass_Graphic::CreateRoot();
    try {
      back->LoadFromFileExt(file);
      ADD_FAILURE() << c.Name << " loaded";
    } catch (const EVardokError& e) {
      EXPECT_TRUE(HasMessage(e, 1632, file)) << c.Name << ": " << e.Errors().join(u'|').toStdString();
      if (c.Inner) { EXPECT_TRUE(HasMessage(e, c.Inner)) << c.Name << ": " << e.Errors().join(u'|').toStdString(); }
    }
    // A refused load must leave the document counted as new, not half taken over from the file.
    EXPECT_TRUE(back->IsNewGraph) << c.Name;
    // The identifier object is shared by all documents. If a refused file left its own minor
    // version in it, for example 19, the following cases would start from the wrong value.
    EXPECT_EQ(STMIdf_CADSHB.STM_LVLo(), 18) << c.Name << ": loaded versions are put back";
  }
  // The newer version straight from a stream: the header check's own message.
  TVardokStream in(withMinor(19));
  auto back = TVClass_Graphic::CreateRoot();
  try {
    // No file is involved here, so there is no 1632 around the error and its number is 1627
    // itself.
    back->LoadVardokClassFromStream(in);
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1627);
  }
}

TEST_F(GraphicFiles, SavingNamesTheDocumentAfterItsFileAndReplacesTheFileWhole) {
  // The empty description is the precondition for taking the name from the file.
  auto doc = MakeDocument(true, QString());
  doc->IsBadGraph = true;
  // Two full stops show where the name is cut: at the first one, giving "plan" and not
  // "plan.final".
  const QString file = Path(QStringLiteral("plan.final.vlo"));
  WriteFile(file, QByteArray("an older file"));
  doc->SaveToFile(file);
  EXPECT_EQ(doc->Description(), QStringLiteral("plan"));
  EXPECT_EQ(doc->GetClassFileName(), file);
  EXPECT_FALSE(doc->IsBadGraph || doc->IsBadQVCGraph || doc->IsNewGraph);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  // Stored runs after the save, when the document is already called "plan". Equal bytes therefore
  // mean that the file was written from this final state, not from the one before the naming.
  EXPECT_EQ(written, Stored(*doc));
  EXPECT_EQ(doc->TheSize, written.size());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList({"plan.final.vlo"})) << "no temporary file is left";
  EXPECT_EQ(doc->GetShortFileName(), QStringLiteral("plan.final.vlo"));

  // A named document keeps its name.
  auto named = MakeDocument(false, QStringLiteral("Borehole log"));
  named->SaveToFile(Path(QStringLiteral("other.vgf")));
  EXPECT_EQ(named->Description(), QStringLiteral("Borehole log"));

  // A file that cannot be made leaves the document and the old file as they were.
  auto failing = MakeDocument(true, QString());
  failing->IsBadGraph = true;
  // The folder does not exist, so no file can be created in it. Name, flags and file name may
  // change only once the file has been written.
  EXPECT_ANY_THROW(failing->SaveToFile(Path(QStringLiteral("no such folder/plan.vlo"))));
  EXPECT_EQ(failing->Description(), QString());
  EXPECT_TRUE(failing->IsBadGraph && failing->IsNewGraph);
  EXPECT_EQ(failing->GetClassFileName(), QString());
}

TEST_F(GraphicFiles, FileNamesOfNewAndNamedDocuments) {
  auto doc = TVClass_Graphic::CreateRoot();
  EXPECT_EQ(doc->GetShortFileName(), QStringLiteral("untitled"));
  EXPECT_EQ(doc->GetPrintFileName(), QStringLiteral("untitled"));
  doc->SaveToFile(Path(QStringLiteral("a.b.vlo")));
  // Saving has named the document "a". The description is emptied again so that the print name has
  // to come from the file name.
  doc->SetDescription(QString());
  EXPECT_EQ(doc->GetPrintFileName(), QStringLiteral("a_b")) << "without extension; the full stop is replaced";
  // Thirteen characters that are awkward in file names, each becoming one underscore, while the
  // letters stay.
  doc->SetDescription(QStringLiteral("?<>|\"'*.,/\\:;ok"));
  EXPECT_EQ(doc->GetPrintFileName(), QStringLiteral("_____________ok"));
}

TEST_F(GraphicFiles, ACopyIsIndependentAndTakesTheKindAsked) {
  auto layout = MakeDocument(true, QStringLiteral("Original"));
  // Taken before any copying, as the reference for the comparison at the end.
  const QByteArray before = Stored(*layout);
  // The source is a layout, so the first round changes the kind and the second keeps it.
  for (bool asLayout : {false, true}) {
    std::unique_ptr<TVClass_Graphic> copy = layout->GetCopyOfGraphic(asLayout, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->IsLayout(), asLayout);
    EXPECT_EQ(copy->Description(), QStringLiteral("Original"));
    EXPECT_EQ(copy->GetPageSizeX(), 2970);
    EXPECT_EQ(copy->LAYER_GetNumber(QStringLiteral("Texts")), 2);
    EXPECT_NE(copy->SessionID, layout->SessionID);
    // Changing the copy would show up in the source's bytes below if the two shared their content.
    copy->SetDescription(QStringLiteral("Changed"));
  }
  EXPECT_TRUE(layout->IsLayout()) << "the source keeps its kind";
  EXPECT_EQ(Stored(*layout), before) << "and its content";
}
