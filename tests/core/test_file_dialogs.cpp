/*
 * Runs the save, open and folder dialogs with no window, by putting a presenter in their place
 * that records each request and answers from a queue of prepared names. A second presenter
 * collects the message texts. Both work on members of the fixture, so a test fills the queue,
 * calls a dialog function and then reads what was recorded. Remembered folders go to a registry
 * file in the fixture's own temporary folder, so they do not carry over from one test to another.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>
#include <deque>

#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/user_registry.h"

namespace {

// An id without a text gives an empty string, since QHash::value returns a default; the language
// is ignored.
class FakeMessageTable : public IVardokMessageTable {
 public:
  QHash<qint32, QString> Texts;
  QString GetResource(qint32 id) const override { return Texts.value(id); }
  QString GetResourceLang(qint32 id, TResourceLanguage) const override { return Texts.value(id); }
};

// A user who answers each dialog with the next prepared name (an empty one cancels).
class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    // The save test relies on the "(.%s)" part: filled with "vlo" it must read "(.vlo)".
    FTable.Texts = {{2786, "The file extension does not match the default setting (.%s) for this file type."},
                    {2787, "Error"},
                    {1651, "OK"}};
    SetMessageTable(&FTable);
    // With this flag set the dialogs cancel before they reach a presenter, so it must be off for
    // the queue to be used.
    NoUserInterface = false;
    SetMessageDialogPresenter([this](const TMessageDialogRequest& r) {
      FMessages << r.Text;
      return static_cast<qint32>(mrOk);
    });
    SetFileDialogPresenter([this](TFileDialogRequest& r) {
      // Recorded before the answer is chosen, so cancelled dialogs count too and the copy holds
      // the request as it arrived.
      FShown.push_back(r);
      // An exhausted queue cancels, which also ends a dialog that asks again after a refused name.
      if (FAnswers.empty()) return false;
      const QString answer = FAnswers.front();
      FAnswers.pop_front();
      if (answer.isEmpty()) return false;
      r.FileName = answer;
      return true;
    });
  }
  void TearDown() override {
    // The presenters capture this fixture and the table is one of its members, so the global hooks
    // must let go before it is destroyed.
    SetFileDialogPresenter(nullptr);
    SetMessageDialogPresenter(nullptr);
    SetMessageTable(nullptr);
    NoUserInterface = true;
    SetUserRegistryFileName(QString());
  }
  QTemporaryDir FDir;
  FakeMessageTable FTable;
  std::deque<QString> FAnswers;
  std::vector<TFileDialogRequest> FShown;
  QStringList FMessages;
};

}  // namespace

TEST_F(FileDialogsTest, SaveInsistsOnTheExtensionOfTheFileType) {
  struct Case {
    QStringList answers;
    bool allowOther;
    bool result;
    QString name;
    int shown;
    int complaints;
  };
  // In the first case "plan.pdf" is refused with one message, the dialog comes again and
  // "plan.VLO" passes whatever its case: two dialogs, one complaint. With other extensions allowed
  // the same pdf passes at once. In the third case the empty second answer cancels the repeated
  // dialog.
  const Case cases[] = {
      {{"/w/plan.pdf", "/w/plan.VLO"}, false, true, "/w/plan.VLO", 2, 1},
      {{"/w/plan.pdf"}, true, true, "/w/plan.pdf", 1, 0},
      {{"/w/plan.pdf", ""}, false, false, "", 2, 1},
      {{"/w/plan.vlo"}, false, true, "/w/plan.vlo", 1, 0},
  };
  for (const Case& c : cases) {
    FAnswers.assign(c.answers.begin(), c.answers.end());
    FShown.clear();
    FMessages.clear();
    QString name;
    const bool ok = ExecuteSaveFileDialog(QStringLiteral("Layouts (*.vlo)|*.vlo"), name,
                                          QStringLiteral("Layouts"), c.allowOther);
    const std::string where = c.answers.join(',').toStdString();
    EXPECT_EQ(ok, c.result) << where;
    if (ok) { EXPECT_EQ(name, c.name) << where; }
    EXPECT_EQ(static_cast<int>(FShown.size()), c.shown) << where;
    EXPECT_EQ(FMessages.size(), c.complaints) << where;
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(FShown.empty());
    EXPECT_EQ(FShown.front().DefaultExt, QStringLiteral("vlo"));
    if (c.complaints) { EXPECT_TRUE(FMessages.first().contains(QStringLiteral("(.vlo)"))) << where; }
  }
  // Every OK remembered the folder.
  EXPECT_EQ(RememberedDialogFolder(QStringLiteral("Layouts")), QStringLiteral("/w/"));
}

TEST_F(FileDialogsTest, FoldersStartAtTheRememberedOneAndGetADelimiter) {
  RememberDialogFolder(QStringLiteral("Export"), QStringLiteral("/data/work"));
  FAnswers = {QStringLiteral("/data/work/out")};
  QString folder;
  ASSERT_TRUE(ExecuteFolderDialog(QStringLiteral("Export to"), folder, QStringLiteral("Export"), true));
  // The folder comes back as it was stored, without a delimiter; only a folder chosen in the
  // dialog gets one.
  EXPECT_EQ(FShown.front().InitialFolder, QStringLiteral("/data/work"));
  EXPECT_TRUE(FShown.front().AllowNewFolder);
  EXPECT_EQ(folder, QStringLiteral("/data/work/out/"));
  EXPECT_EQ(RememberedDialogFolder(QStringLiteral("Export")), QStringLiteral("/data/work/out/"));

  // An open dialog starts in the remembered folder when no name is given.
  FShown.clear();
  FAnswers = {QStringLiteral("/data/in/a.csv")};
  // An empty name makes the open dialog fall back on the folder remembered under the key, here the
  // one the folder dialog has just stored.
  QString name;
  ASSERT_TRUE(ExecuteOpenFileDialog(QStringLiteral("CSV (*.csv)|*.csv"), name, QStringLiteral("Export")));
  EXPECT_EQ(FShown.front().InitialFolder, QStringLiteral("/data/work/out/"));
  EXPECT_EQ(name, QStringLiteral("/data/in/a.csv"));
  EXPECT_EQ(RememberedDialogFolder(QStringLiteral("Export")), QStringLiteral("/data/in/"));
}

TEST_F(FileDialogsTest, WithoutAUserInterfaceDialogsCancelAndRememberNothing) {
  // An answer stays queued, so a dialog that did reach the presenter would succeed and show up
  // below. TearDown sets the flag again anyway.
  NoUserInterface = true;
  FAnswers = {QStringLiteral("/w/x.vlo")};
  QString name = QStringLiteral("keep.vlo");
  EXPECT_FALSE(ExecuteSaveFileDialog(QStringLiteral("Layouts (*.vlo)|*.vlo"), name, QStringLiteral("K"), false));
  QString folder;
  EXPECT_FALSE(ExecuteFolderDialog(QStringLiteral("c"), folder, QStringLiteral("K"), false));
  EXPECT_TRUE(FShown.empty());
  EXPECT_EQ(name, QStringLiteral("keep.vlo"));
  EXPECT_TRUE(RememberedDialogFolder(QStringLiteral("K")).isEmpty());
}
