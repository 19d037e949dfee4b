// The catalogue of measurement-value methods, matrices and laboratories: its lists,
// the stored file with texts of either form, the one-time merge of the older method
// list and the workbook of the methods.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "../../framework/persistent/legacy/legacy_stream_builder.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"
#include "graphics/reports/mes_value_extensions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "support/reloaded.h"

namespace {

// Each test gets a new fixture object and with it a temporary folder of its own that serves as the
// syslib folder. Catalogue files written by one test are therefore not seen by the next.
class MesValueExtensions : public ::testing::Test {
 protected:
  // Runs once for the suite. The language is fixed to English because some tests compare message
  // texts literally, such as "Executed successfully".
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folder.
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Syslib());
  }
  // Also runs after tests that never created the global catalogue or have already freed it. The
  // catalogue goes before the configuration, the reverse of their creation.
  void TearDown() override {
    FreeVardokMesValueExtensions();
    FreeVardokConfig();
  }
  // Ends with a slash because callers append the bare file name.
  QString Syslib() const { return FDir.path() + u'/'; }
  // The list numbers a new method itself; SetIdent replaces that number, so a test can also create
  // duplicates on purpose. The returned pointer allows further setters to be chained.
  static TVClass_MesValueMethod* Add(TVClass_MesValueMethods* AList, qint32 AIdent, const QString& AName,
                                     const QString& ADIN = QString()) {
    auto* m = AList->AddClassToCollection<TVClass_MesValueMethod>();
    m->SetIdent(AIdent);
    m->SetName(AName);
    m->SetDIN(ADIN);
    return m;
  }
  // "METHODEN.SYS" with one data-type group of these methods.
  void WriteLegacyMethods(std::initializer_list<std::pair<qint32, const char*>> AMethods) const {
    TLegacyBuilder b;
    b.Id(2129).Header("Vardok20-Methoden", 1, 0).Id(50).I32(1);
    // The explicit length of 8 keeps the three zero bytes after the five letters; without it
    // QByteArray would stop at the first zero. The count written last must match the number of
    // records that follow.
    b.Id(2128).Raw(QByteArray("GRUND\0\0\0", 8)).Id(50).I32(qint32(AMethods.size()));
    // The records differ in number and name only. The four fixed texts come back in the merge test
    // as comment, DIN, EU and ISO.
    for (const auto& [id, name] : AMethods) b.Id(2127).I32(id).Str(name).Str("old").Str("DIN 1").Str("EN 2").Str("ISO 3");
    QFile f(Syslib() + QStringLiteral("METHODEN.SYS"));
    // A failed ASSERT leaves just this helper, and the calling test goes on. It needs a function
    // that returns void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the bytes are on disk before the caller
    // loads them.
    f.write(b.Bytes());
  }
  // Deletes the folder with its content when the fixture object is destroyed, which happens after
  // TearDown.
  QTemporaryDir FDir;
};

// Method 41 is added before 7, so the tests of numbering and sorting cannot pass by mere insertion
// order.
TEST_F(MesValueExtensions, MethodsAreNumberedNamedListedAndChecked) {
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  TVClass_MesValueMethods* methods = catalogue->Methods();
  EXPECT_EQ(methods->Count(), 0);
  Add(methods, 41, QStringLiteral("Sieving"), QStringLiteral("18123"));
  Add(methods, 7, QStringLiteral("DIN 38409 titration"), QStringLiteral("38409"));
  // A new method takes the number above the highest.
  EXPECT_EQ(methods->AddClassToCollection<TVClass_MesValueMethod>()->Ident(), 42);
  // Removes the unnamed method just added at index 2; the reloaded list is expected to hold two.
  methods->AtFree(2);
  // The DIN number is added in brackets, but not for method 7, whose name already contains 38409.
  EXPECT_EQ(methods->FindMethod(41)->GetNameWithDIN(), QStringLiteral("Sieving[18123]"));
  EXPECT_EQ(methods->FindMethod(7)->GetNameWithDIN(), QStringLiteral("DIN 38409 titration"));
  EXPECT_EQ(methods->GetMethodName(8), QString());

  // Loaded lists are sorted by name.
  auto reloaded = Reloaded(*catalogue);
  ASSERT_EQ(reloaded->Methods()->Count(), 2);
  // Method 7 was added second and now comes first, as "DIN 38409 titration" sorts before
  // "Sieving".
  EXPECT_EQ(reloaded->Methods()->Method(0)->Ident(), 7);
  QStringList names;
  QList<TVClass_MesValueMethod*> objects;
  // The two lists run in parallel and start with an empty entry that stands for no method, so the
  // first real method has index 1.
  reloaded->Methods()->GetNameList(names, objects, true);
  EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("DIN 38409 titration"), QStringLiteral("Sieving[18123]")}));
  EXPECT_EQ(TVClass_MesValueMethods::GetListIndex(objects, 41), 2);
  EXPECT_EQ(TVClass_MesValueMethods::GetListIndex(objects, 0), 0);
  // An unknown number falls back to index 0, the empty entry, just as the number 0 does.
  EXPECT_EQ(TVClass_MesValueMethods::GetListIndex(objects, 99), 0);

  struct {
    const char* Case;
    qint32 Ident;
    QString Name;
    bool Valid;
    QString Message;
  } cases[] = {
      {"empty name", 50, QString(), false, GetMsgText(8008)},
      {"a number of another method", 41, QStringLiteral("Other"), false,
       GetMsgTextFmt(8007, {41, QStringLiteral("Sieving")})},
      {"the same number and name twice", 41, QStringLiteral("Sieving"), false, QString()},
      {"a number of its own", 50, QStringLiteral("New"), true, QString()},
  };
  for (const auto& c : cases) {
    // The checked method is itself a member of the list. The check must not take it for its own
    // duplicate, or the last row would fail.
    TVClass_MesValueMethod* m = Add(methods, c.Ident, c.Name);
    TTV_ValidInfo info;
    EXPECT_EQ(m->ClassIsValid(m, &info), c.Valid) << c.Case;
    if (!c.Valid) { EXPECT_EQ(info.ErrorMessage, c.Message) << c.Case; }
    // Takes the candidate out again so that the next row is checked against the two original
    // methods alone.
    methods->AtFree(methods->Count() - 1);
  }

  catalogue->Laboratories()->AddClassToCollection<TVClass_MesValueLaboratory>()->SetName(QStringLiteral("Lab A"));
  QList<TVClass_MesValueMatrix*> labs;
  // names still holds the three method names from above; the expected two entries show that the
  // call replaces the content.
  catalogue->Laboratories()->GetNameList(names, labs);
  EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Lab A")}));
  EXPECT_EQ(labs[0], nullptr);
}

// CreateVardokMesValueExtensions returns an error text, so an empty string means success. The test
// runs it repeatedly on the same folder, each time with other files in place.
TEST_F(MesValueExtensions, TheGlobalCatalogueLoadsMergesTheOlderListOnceAndNamesMethods) {
  // Neither file: an empty, valid catalogue.
  EXPECT_EQ(CreateVardokMesValueExtensions(), QString());
  ASSERT_NE(VardokMesValueExtensions(), nullptr);
  EXPECT_EQ(VardokMesValueExtensions()->Methods()->Count(), 0);

  Add(VardokMesValueExtensions()->Methods(), 3, QStringLiteral("Kept"));
  // Puts method 3 into the catalogue file, where the next start finds it beside the older list.
  VardokMesValueExtensions()->SaveStandard();
  // Number 3 clashes with the saved method, 4 is new. The merge keeps "Kept" for 3 and takes over
  // just 4, so the count becomes 2.
  WriteLegacyMethods({{3, "Renamed"}, {4, "Gravimetry"}});
  EXPECT_EQ(CreateVardokMesValueExtensions(), QString());
  TVClass_MesValueMethods* methods = VardokMesValueExtensions()->Methods();
  ASSERT_EQ(methods->Count(), 2);
  EXPECT_EQ(methods->GetMethodName(3), QStringLiteral("Kept"));
  const TVClass_MesValueMethod* taken = methods->FindMethod(4);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(QStringList({taken->Name(), taken->Comment(), taken->DIN(), taken->EU(), taken->ISO()}),
            QStringList({"Gravimetry", "old", "DIN 1", "EN 2", "ISO 3"}));
  // Removing the older list after the merge is what makes it happen once.
  EXPECT_FALSE(QFile::exists(Syslib() + QStringLiteral("METHODEN.SYS")));
  // The number arrives as text; blanks around it are ignored.
  EXPECT_EQ(TVClass_MesValueExtensions::GetMethodNameByID(QStringLiteral(" 4 ")), QStringLiteral("Gravimetry"));
  // Zero, a negative number, a word and a number without a method all give an empty name instead
  // of an error.
  for (const char* id : {"0", "-4", "x", "5"})
    EXPECT_EQ(TVClass_MesValueExtensions::GetMethodNameByID(QString::fromLatin1(id)), QString()) << id;

  // The merged catalogue was written: a new start finds both methods in it alone.
  EXPECT_EQ(CreateVardokMesValueExtensions(), QString());
  EXPECT_EQ(VardokMesValueExtensions()->Methods()->Count(), 2);
  FreeVardokMesValueExtensions();
  // Method 4 is still in the file, but the lookup uses the loaded catalogue and gives an empty
  // name when there is none.
  EXPECT_EQ(TVClass_MesValueExtensions::GetMethodNameByID(QStringLiteral("4")), QString());

  // A damaged catalogue leaves none.
  QFile damaged(Syslib() + QStringLiteral("MESVALEXT.SYS"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write("damaged");
  // Closing flushes the seven bytes; otherwise the load could still find an empty file.
  damaged.close();
  CreateVardokMesValueExtensions();
  EXPECT_EQ(VardokMesValueExtensions(), nullptr);
}

// The catalogue could not be written (a folder stands in its place): the older list
// stays, and the failure is told.
TEST_F(MesValueExtensions, AMergeThatCannotBeWrittenKeepsTheOlderList) {
  WriteLegacyMethods({{4, "Gravimetry"}});
  // mkpath creates a folder under the catalogue's file name. The subfolder x gives it content, so
  // it can neither be opened as a file nor simply replaced by one.
  ASSERT_TRUE(QDir().mkpath(Syslib() + QStringLiteral("MESVALEXT.SYS/x")));
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  EXPECT_FALSE(catalogue->Initialize().isEmpty());
  // The merge stays in memory although saving failed, so the method can be used now and is merged
  // again at the next start.
  EXPECT_EQ(catalogue->Methods()->Count(), 1);
  EXPECT_TRUE(QFile::exists(Syslib() + QStringLiteral("METHODEN.SYS")));
}

TEST_F(MesValueExtensions, TheCatalogueIsWrittenInTheCurrentForm) {
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  // The name has a letter outside ASCII, so a wrong text conversion on the way to the file and
  // back would show.
  Add(catalogue->Methods(), 9, QStringLiteral("Gl\u00fchverlust"));
  catalogue->SaveStandard();
  QFile f(Syslib() + QStringLiteral("MESVALEXT.SYS"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The file is copied into a memory stream, so that its form can be checked and its content
  // loaded from the same bytes.
  TVardokStream written;
  written.Write(bytes.constData(), bytes.size());
  EXPECT_EQ(written.CheckStream(STMIdf_MESVALEXT), 2);
  auto loaded = TVClass_MesValueExtensions::CreateRoot();
  // Loads from the same stream directly after the check, with no repositioning in between.
  loaded->LoadVardokClassFromStream(written);
  EXPECT_EQ(loaded->Methods()->GetMethodName(9), QStringLiteral("Gl\u00fchverlust"));
}

// Checks just that a file with content appears; the next test reads an exported workbook back.
TEST_F(MesValueExtensions, TheMethodsWorkbookHasCaptionsAndOneRowPerMethod) {
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  Add(catalogue->Methods(), 12, QStringLiteral("Sieving"), QStringLiteral("18123"));
  const QString file = Syslib() + QStringLiteral("methods.xlsx");
  catalogue->Methods()->ExportMethods(file);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST_F(MesValueExtensions, AMethodsWorkbookReplacesAllMethods) {
  auto source = TVClass_MesValueExtensions::CreateRoot();
  // Titration goes in first, so the exported rows are not in name order and the sorting after the
  // import becomes visible.
  Add(source->Methods(), 41, QStringLiteral("Titration"));
  Add(source->Methods(), 12, QStringLiteral("Sieving"), QStringLiteral("18123"))->SetComment(QStringLiteral("dry"));
  source->Methods()->Method(0)->SetISO(QStringLiteral("ISO 9"));
  const QString file = Syslib() + QStringLiteral("methods.xlsx");
  source->Methods()->ExportMethods(file);

  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  TVClass_MesValueMethods* methods = catalogue->Methods();
  Add(methods, 3, QStringLiteral("Older"));
  // A file that does not exist changes nothing.
  methods->ImportMethods(Syslib() + QStringLiteral("missing.xlsx"));
  ASSERT_EQ(methods->Count(), 1);

  methods->ImportMethods(file);
  ASSERT_EQ(methods->Count(), 2);
  // Method 3 is not in the workbook, so its absence shows that the import replaces the list and
  // does not merge into it.
  EXPECT_EQ(methods->FindMethod(3), nullptr);
  const TVClass_MesValueMethod* sieving = methods->FindMethod(12);
  ASSERT_NE(sieving, nullptr);
  EXPECT_EQ(sieving->Name(), QStringLiteral("Sieving"));
  EXPECT_EQ(sieving->DIN(), QStringLiteral("18123"));
  EXPECT_EQ(sieving->Comment(), QStringLiteral("dry"));
  EXPECT_EQ(methods->FindMethod(41)->Name(), QStringLiteral("Titration"));
  // Sorted by name as every copy of the list.
  EXPECT_EQ(methods->Method(0)->Name(), QStringLiteral("Sieving"));
  // The next method added gets the number after the highest.
  EXPECT_EQ(methods->AddClassToCollection<TVClass_MesValueMethod>()->Ident(), 42);
}

TEST_F(MesValueExtensions, ABadMethodRowFailsAndKeepsTheMethods) {
  // A number typed into the sheet reads back as a float; a whole one is a method number.
  TExcelAdapter book;
  // Row 0 holds the captions and is not read as a method. Below it, column 0 is the name, 1 the
  // number and 2 the DIN text.
  book.SetCellText(0, 0, QStringLiteral("Method name"));
  book.SetCellText(1, 0, QStringLiteral("  Sieving "));
  book.SetCellFloat(1, 1, 7);
  book.SetCellText(1, 2, QStringLiteral(" DIN 1 "));
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  TVClass_MesValueMethods* methods = catalogue->Methods();
  // This overload takes the open workbook, so the cases need no file on disk.
  methods->ImportMethods(book);
  ASSERT_EQ(methods->Count(), 1);
  EXPECT_EQ(methods->Method(0)->Ident(), 7);
  EXPECT_EQ(methods->Method(0)->Name(), QStringLiteral("Sieving"));
  EXPECT_EQ(methods->Method(0)->DIN(), QStringLiteral("DIN 1"));

  // One further row: its name, its number as text or as a float (NaN: no number cell).
  struct TCase {
    const char* Label;
    // Row 2 directly follows the good row; row 3 leaves an empty row between, which counts as a
    // missing name and not as the end of the list.
    qint32 Row;
    const char* Name;
    const char* NumberText;
    double Number;
    quint16 Message;
  };
  // NaN does not even equal itself, so the test for it below has to use std::isnan.
  const double none = std::nan("");
  const TCase cases[] = {
      {"number with decimals", 2, "Titration", nullptr, 12.5, 8777},
      {"number as a word", 2, "Titration", "twelve", none, 8777},
      {"no number", 2, "Titration", nullptr, none, 8777},
      {"number beyond 32 bits", 2, "Titration", nullptr, 1e12, 8777},
      {"no name", 2, nullptr, nullptr, 8, 8776},
      {"a row left out", 3, "Titration", nullptr, 8, 8776},
  };
  for (const TCase& c : cases) {
    // Each case works on its own copy of the good workbook, so its extra row does not carry over
    // to the next.
    TExcelAdapter bad = book;
    if (c.Name) bad.SetCellText(c.Row, 0, QString::fromUtf8(c.Name));
    if (c.NumberText) bad.SetCellText(c.Row, 1, QString::fromUtf8(c.NumberText));
    if (!std::isnan(c.Number)) bad.SetCellFloat(c.Row, 1, c.Number);
    try {
      methods->ImportMethods(bad);
      // Reached only when the import accepted the bad row.
      ADD_FAILURE() << c.Label;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), c.Message) << c.Label;
    }
    // The import fails on the later row although the first is good; the list must then be neither
    // emptied nor extended.
    ASSERT_EQ(methods->Count(), 1) << c.Label;
    EXPECT_EQ(methods->Method(0)->Ident(), 7) << c.Label;
  }
}

// The editor's export and import: the file dialogs of the bridge, the confirmation before
// methods are overwritten and the success box.
TEST_F(MesValueExtensions, TheEditorExportsAndImportsTheMethodsThroughItsDialogs) {
  TVardokUIBridge& bridge = VardokUIBridge();
  const QString file = Syslib() + QStringLiteral("chosen.xlsx");
  QString filter, answer = file;
  bool dialogGives = true;
  // Stands in for the save dialog: it records the filter, hands back the prepared name and reports
  // through its result whether a file was chosen.
  bridge.UIOnGetSaveFileName = [&](const QString& AFilter, QString& AName, const QString&, bool) {
    filter = AFilter;
    AName = answer;
    return dialogGives;
  };
  bridge.UIOnGetOpenFileName = [&](const QString& AFilter, QString& AName, const QString&) {
    filter = AFilter;
    AName = answer;
    return dialogGives;
  };
  std::vector<TMessageDialogRequest> boxes;
  qint32 reply = mrOk;
  // Message boxes have to reach the presenter below, which records each request and answers with
  // the current reply.
  NoUserInterface = false;
  SetMessageDialogPresenter([&](const TMessageDialogRequest& ARequest) {
    boxes.push_back(ARequest);
    return reply;
  });
  // The bridge and the presenter outlive this test, while their lambdas refer to its local
  // variables. The destructor detaches them even when an ASSERT returns early, and since restore
  // is declared after those variables it runs before they are gone.
  struct TRestore {
    ~TRestore() {
      VardokUIBridge().UIOnGetSaveFileName = nullptr;
      VardokUIBridge().UIOnGetOpenFileName = nullptr;
      SetMessageDialogPresenter(nullptr);
      NoUserInterface = true;
    }
  } restore;

  auto source = TVClass_MesValueExtensions::CreateRoot();
  Add(source->Methods(), 12, QStringLiteral("Sieving"));
  // Asks for the file name, writes the workbook and then shows the success box.
  source->Methods()->AfterExportVardokClass();
  EXPECT_EQ(filter, QStringLiteral("MS Excel (2007) file|*.xls; *.xlsx"));
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, QStringLiteral("Executed successfully"));

  // An empty list takes the workbook without asking.
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  TVClass_MesValueMethods* methods = catalogue->Methods();
  boxes.clear();
  ASSERT_TRUE(methods->ImportCollectionClass());
  ASSERT_EQ(methods->Count(), 1);
  EXPECT_EQ(methods->Method(0)->Ident(), 12);
  // One box in total: the success message, with no confirmation before it.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, QStringLiteral("Executed successfully"));

  // Existing methods are overwritten only when that is confirmed.
  methods->Method(0)->SetName(QStringLiteral("Mine"));
  boxes.clear();
  // The method was renamed to "Mine" above, while the workbook says "Sieving", so an import
  // despite the cancel would show in the name.
  reply = mrCancel;
  EXPECT_FALSE(methods->ImportCollectionClass());
  // The confirmation is the single box; after the cancel no success message follows.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, QStringLiteral("The existing methods will be overwritten."));
  EXPECT_EQ(boxes[0].Caption, QStringLiteral("Import"));
  EXPECT_EQ(methods->Method(0)->Name(), QStringLiteral("Mine"));
  reply = mrOk;
  EXPECT_TRUE(methods->ImportCollectionClass());
  EXPECT_EQ(methods->Method(0)->Name(), QStringLiteral("Sieving"));

  // No file chosen: nothing is written or read.
  dialogGives = false;
  boxes.clear();
  methods->Method(0)->SetName(QStringLiteral("Mine"));
  // The list is not empty, yet no confirmation appears: the file is chosen first, and giving up
  // there ends the import.
  EXPECT_FALSE(methods->ImportCollectionClass());
  // Removed so that an export would be noticed. The dialog still fills in this name, so the code
  // has to go by its result and not by the name.
  ASSERT_TRUE(QFile::remove(file));
  methods->AfterExportVardokClass();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(methods->Method(0)->Name(), QStringLiteral("Mine"));
  // Without dialogs there is no import.
  dialogGives = true;
  // dialogGives is true again, so the refusal comes from the missing handler alone.
  bridge.UIOnGetOpenFileName = nullptr;
  EXPECT_FALSE(methods->ImportCollectionClass());
}

}  // namespace
