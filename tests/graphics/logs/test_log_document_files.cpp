// The linked files the image column of a log may read: only those below the database's
// document folders, whatever ".." or symbolic links a stored name holds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/document_settings.h"
#include "data/databases/document_item.h"
#include "graphics/logs/elements/log_document_files.h"

namespace {

// Decides which stored file names count as lying below a document folder, and which documents of a
// list survive that rule. The fixture lays out a real directory tree, since a symbolic link can be
// judged only by looking at the disk. One test asks LinkedFileInDocumentFolders name by name, the
// other runs KeepDocumentsInFolders over a whole list.
QString S(const char* AText) { return QString::fromUtf8(AText); }

// docs/ with a.jpg and a link "out" to other/, which holds b.jpg; "$DOCS$" stands for docs/.
class LinkedDocumentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    const QDir root(Dir.path());
    ASSERT_TRUE(root.mkpath(S("docs")));
    ASSERT_TRUE(root.mkpath(S("other")));
    // Opening for writing creates the files empty. Their paths matter here, not their contents.
    for (const char* name : {"docs/a.jpg", "other/b.jpg"}) {
      QFile f(root.filePath(S(name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // By its text docs/out/b.jpg lies below docs, but it leads to other/b.jpg.
    ASSERT_TRUE(QFile::link(root.filePath(S("other")), root.filePath(S("docs/out"))));
    Folders.AddAlias(S("$DOCS$"), root.filePath(S("docs")));
  }
  QString In(const char* AName) const { return QDir(Dir.path()).filePath(S(AName)); }

  QTemporaryDir Dir;
  TADCAliasNames Folders;
};

TEST_F(LinkedDocumentFiles, OnlyFilesBelowTheFoldersMayBeRead) {
  // The alias matches in any letter case, and new/c.jpg is allowed although no such file exists. A
  // bare a.jpg is refused because it names no folder.
  const struct {
    QString Stored;
    bool Allowed;
  } cases[] = {
      {S("$DOCS$/a.jpg"), true},
      {S("$docs$/a.jpg"), true},
      {S("$DOCS$/new/c.jpg"), true},
      {In("docs/a.jpg"), true},
      {S("$DOCS$/../other/b.jpg"), false},
      {In("docs/../other/b.jpg"), false},
      {In("other/b.jpg"), false},
      {S("/etc/passwd"), false},
      {S("$DOCS$/out/b.jpg"), false},
      {S("a.jpg"), false},
      {QString(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinkedFileInDocumentFolders(&Folders, c.Stored), c.Allowed) << c.Stored.toStdString();
  // Without folders no linked file may be read.
  EXPECT_FALSE(LinkedFileInDocumentFolders(nullptr, S("$DOCS$/a.jpg")));
  // An alias list without entries gives the same answer as no list at all.
  TADCAliasNames none;
  EXPECT_FALSE(LinkedFileInDocumentFolders(&none, In("docs/a.jpg")));
}

TEST_F(LinkedDocumentFiles, DocumentsStoredInTheDatabaseStayAndOutsideFilesAreDropped) {
  auto items = TVClass_DocumentItems::CreateRoot();
  const struct {
    const char* Name;
    QString File;
  } documents[] = {{"stored", QString()}, {"inside", S("$DOCS$/a.jpg")}, {"outside", In("other/b.jpg")},
                   {"climbing", S("$DOCS$/../other/b.jpg")}, {"inside too", In("docs/a.jpg")}};
  for (const auto& d : documents) {
    TVClass_DocumentItem* item = items->AddItem();
    item->SetADC_NAME(S(d.Name));
    item->SetADC_FILE(d.File);
  }
  // "stored" has no file name and stays, although an empty name on its own is refused by
  // LinkedFileInDocumentFolders. Of the linked ones, those below docs stay, in their old order.
  KeepDocumentsInFolders(*items, &Folders);
  QStringList kept;
  for (qint32 i = 0; i < items->Count(); ++i) kept << items->Item(i)->ADC_NAME();
  EXPECT_EQ(kept, (QStringList{S("stored"), S("inside"), S("inside too")}));
}

}  // namespace
