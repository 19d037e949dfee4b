/*
 * Checks the dialog functions with the user interface replaced by fakes: a message table with
 * fixed texts and a presenter that stores each request and answers mrNo. A dialog test switches
 * NoUserInterface off, calls the function and then reads the stored request, so no window opens.
 * The table, the presenter, the flag and the bridge handler are shared by the whole process, so
 * the fixture resets them after each test. Button layout, modal results and memory figures are
 * checked without the fixture.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/ui_bridge.h"

namespace {

// An id that is not in Texts gives a null QString, since QHash::value returns a default-built
// value. The language is ignored, so both lookups agree.
class FakeMessageTable : public IVardokMessageTable {
 public:
  QHash<qint32, QString> Texts;
  QString GetResource(qint32 id) const override { return Texts.value(id); }
  QString GetResourceLang(qint32 id, TResourceLanguage) const override { return Texts.value(id); }
};

// Records what the presenter was given and answers a fixed modal result.
class DialogsTest : public ::testing::Test {
 protected:
  // NoUserInterface is left as it is here. Tests start with it true and must set it to false
  // themselves before a request can reach the presenter.
  void SetUp() override {
    FTable.Texts = {{1729, "&Yes"},  {1730, "&No"},        {1651, "OK"},
                    {1652, "Cancel"}, {2684, "&Help"},     {1086, "Delete"},
                    {2523, "File"},   {5000, "Item %s of %d"}};
    SetMessageTable(&FTable);
    SetMessageDialogPresenter([this](const TMessageDialogRequest& r) {
      FRequests.push_back(r);
      return static_cast<qint32>(mrNo);
    });
  }
  // The presenter captures this and the table is a member of the fixture, so both must be
  // unregistered before the fixture is destroyed. Setting the flag back to true lets a test rely
  // on the silent state whatever ran before it.
  void TearDown() override {
    SetMessageDialogPresenter(nullptr);
    SetMessageTable(nullptr);
    NoUserInterface = true;
    VardokUIBridge().UIOnGetCurrentActiveCenter = nullptr;
  }
  FakeMessageTable FTable;
  std::vector<TMessageDialogRequest> FRequests;
};

TEST_F(DialogsTest, WithoutUserInterfaceDialogsAnswerZeroAndShowNothing) {
  ASSERT_TRUE(NoUserInterface);  // the service's state from the start
  EXPECT_EQ(ShowMessageBox(QStringLiteral("text"), QStringLiteral("cap"), mtError), 0);
  EXPECT_EQ(AskMessageBox(QStringLiteral("?"), QString(), {mbYes, mbNo}, mbNo, mtConfirmation), 0);
  ShowMessageBoxResFmt(5000, {QStringLiteral("A"), 2}, 1086, mtWarning);
  EXPECT_TRUE(FRequests.empty());
}

TEST_F(DialogsTest, WithoutPresenterDialogsAnswerZero) {
  NoUserInterface = false;
  // Removes the presenter that SetUp installed. With the flag already false, the answer 0 can only
  // come from the lack of a presenter.
  SetMessageDialogPresenter(nullptr);
  EXPECT_EQ(AskMessageBox(QStringLiteral("?"), QString(), {mbYes, mbNo}, mbYes, mtConfirmation), 0);
}

TEST(DialogLayoutTest, DefaultButtonPositionAmongTheButtonsOfTheSet) {
  struct Case {
    TMsgDlgButtons buttons;
    TMsgDlgBtn def;
    // Counts from 1, whereas DefaultButtonIndex in a request counts from 0: mbNo among Yes, No and
    // Cancel is position 2 here and index 1 there.
    qint32 position;
  };
  const Case cases[] = {
      {{mbYes, mbNo, mbCancel}, mbNo, 2},
      {{mbYes, mbNo, mbCancel}, mbOK, 1},  // not in the set: the first button
      {{mbYes, mbNo, mbCancel}, mbCancel, 3},
      {{mbOK}, mbOK, 1},
      {{mbYes, mbYesToAll, mbHelp}, mbHelp, 3},
      {{mbAbort, mbRetry, mbIgnore}, mbIgnore, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageDialogDefaultPosition(c.buttons, c.def), c.position) << int(c.def);
}

TEST(DialogLayoutTest, PlacementByModeAndMonitors) {
  const QList<QRect> monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const QSize dlg(400, 200);
  // Mode 0 gives no placement at all, an empty optional, even for a point that lies on a monitor.
  EXPECT_FALSE(MessageDialogPlacement(QPoint(500, 500), 0, dlg, monitors).has_value());
  // Mode 2 takes the point as the centre of the dialog: 960 - 400 / 2 = 760 and 540 - 200 / 2 =
  // 440.
  EXPECT_EQ(MessageDialogPlacement(QPoint(960, 540), 2, dlg, monitors), QPoint(760, 440));
  // Mode 1 takes the point as the top left corner. x = 2000 lies on the second monitor, which
  // starts at 1920, so the point is kept; mode 7 gives the same result.
  EXPECT_EQ(MessageDialogPlacement(QPoint(2000, 100), 1, dlg, monitors), QPoint(2000, 100));
  EXPECT_EQ(MessageDialogPlacement(QPoint(2000, 100), 7, dlg, monitors), QPoint(2000, 100));
  // Centred on the screen-centre point of an empty screen: on no monitor.
  EXPECT_EQ(MessageDialogPlacement(QPoint(0, 0), 2, dlg, monitors), QPoint(0, 0));
  // A point on no monitor falls back to (0, 0), and so does any point when the monitor list is
  // empty, as in the next check.
  EXPECT_EQ(MessageDialogPlacement(QPoint(5000, 5000), 1, dlg, monitors), QPoint(0, 0));
  EXPECT_EQ(MessageDialogPlacement(QPoint(100, 100), 1, dlg, {}), QPoint(0, 0));
}

TEST_F(DialogsTest, AskMessageBoxPreparesButtonsCaptionsDefaultAndPosition) {
  NoUserInterface = false;
  VardokUIBridge().UIOnGetCurrentActiveCenter = [] { return QPoint(640, 480); };
  // 30 times five characters less the trimmed blank makes 149, so the text must be wrapped to keep
  // to lines of at most 60.
  const QString longText = QString(QStringLiteral("word ")).repeated(30).trimmed();
  EXPECT_EQ(AskMessageBox(longText, QStringLiteral("Question"), {mbCancel, mbNo, mbYes, mbHelp},
                          mbNo, mtConfirmation),
            mrNo);
  ASSERT_EQ(FRequests.size(), 1u);
  const TMessageDialogRequest& r = FRequests[0];
  EXPECT_EQ(r.Caption, QStringLiteral("Question"));
  EXPECT_EQ(r.DlgType, mtConfirmation);
  // The buttons were passed as Cancel, No, Yes, Help. A set keeps no order of entry, so the
  // request lists them in the fixed order of the dialog, and the captions must follow the same
  // order.
  EXPECT_EQ(r.Buttons, (QList<TMsgDlgBtn>{mbYes, mbNo, mbCancel, mbHelp}));
  EXPECT_EQ(r.ButtonCaptions, (QStringList{"&Yes", "&No", "Cancel", "&Help"}));
  EXPECT_EQ(r.DefaultButtonIndex, 1);
  EXPECT_EQ(r.HelpContext, 0);
  EXPECT_FALSE(r.CenterOnMainWindow);
  EXPECT_EQ(r.Point, QPoint(640, 480));
  EXPECT_EQ(r.PlacementMode, 2);
  const QStringList lines = r.Text.split(QStringLiteral("\r\n"));
  EXPECT_GT(lines.size(), 1);
  for (const QString& line : lines) EXPECT_LE(line.size(), 60);
}

TEST_F(DialogsTest, CentreOfMinusOneMeansCentredOnTheMainWindow) {
  NoUserInterface = false;
  // An x of -1 is enough to ask for the main window; the y of 300 plays no part.
  VardokUIBridge().UIOnGetCurrentActiveCenter = [] { return QPoint(-1, 300); };
  ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), mtInformation);
  ASSERT_EQ(FRequests.size(), 1u);
  EXPECT_TRUE(FRequests[0].CenterOnMainWindow);
  EXPECT_EQ(FRequests[0].Buttons, QList<TMsgDlgBtn>{mbOK});
  // A box with OK alone has no default button, which the request shows as -1.
  EXPECT_EQ(FRequests[0].DefaultButtonIndex, -1);
}

TEST_F(DialogsTest, MessageBoxWithoutHandlerOrMainWindowCentresOnTheScreenCentre) {
  NoUserInterface = false;
  ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), mtInformation);
  ASSERT_EQ(FRequests.size(), 1u);
  EXPECT_FALSE(FRequests[0].CenterOnMainWindow);
  EXPECT_EQ(FRequests[0].Point, QPoint(0, 0));  // no screen in a plain application
  EXPECT_EQ(FRequests[0].PlacementMode, 2);
}

TEST_F(DialogsTest, AtPointAndMessageTextVariants) {
  NoUserInterface = false;
  AskMessageBoxAt(QStringLiteral("t"), QStringLiteral("c"), {mbOK, mbCancel}, mbCancel,
                  QPoint(10, 20), mtWarning, 0);
  AskMessageBoxResFmtAt(5000, {QStringLiteral("A"), 3}, 1086, {mbYes, mbNo}, mbOK, QPoint(5, 6),
                        mtError, 1);
  ShowMessageBoxResFmt(5000, {QStringLiteral("B"), 4}, 1086, mtWarning);
  AskMessageBoxRes(1086, 1651, {mbYes, mbNo}, mbNo, mtConfirmation);
  // The presenter stores requests in call order, so the indexes 0 to 3 below match the four calls
  // above.
  ASSERT_EQ(FRequests.size(), 4u);
  EXPECT_EQ(FRequests[0].Point, QPoint(10, 20));
  EXPECT_EQ(FRequests[0].PlacementMode, 0);
  EXPECT_EQ(FRequests[0].DefaultButtonIndex, 1);
  EXPECT_EQ(FRequests[1].Text, QStringLiteral("Item A of 3"));
  EXPECT_EQ(FRequests[1].Caption, QStringLiteral("Delete"));
  // mbOK is not among Yes and No, so the default falls back to the first button, index 0.
  EXPECT_EQ(FRequests[1].DefaultButtonIndex, 0);
  EXPECT_EQ(FRequests[1].Point, QPoint(5, 6));
  EXPECT_EQ(FRequests[2].Text, QStringLiteral("Item B of 4"));
  EXPECT_EQ(FRequests[2].Buttons, QList<TMsgDlgBtn>{mbOK});
  EXPECT_EQ(FRequests[3].Text, QStringLiteral("Delete"));
  EXPECT_EQ(FRequests[3].Caption, QStringLiteral("OK"));
}

TEST(ModalResultTest, ButtonsMapToTheirResults) {
  EXPECT_EQ(ModalResultOfButton(mbYes), mrYes);
  EXPECT_EQ(ModalResultOfButton(mbOK), mrOk);
  EXPECT_EQ(ModalResultOfButton(mbYesToAll), mrYesToAll);
  // Help has no modal result of its own and maps to mrNone.
  EXPECT_EQ(ModalResultOfButton(mbHelp), mrNone);
  EXPECT_EQ(ModalResultOfButton(mbClose), mrClose);
}

TEST_F(DialogsTest, FileTypeDescriptions) {
  EXPECT_EQ(GetFileTypeDescription(QString()), QString());
  // The wording is left open; it only has to be non-empty and the same with or without the leading
  // dot. An unknown extension gives an empty text.
  const QString pdf = GetFileTypeDescription(QStringLiteral("pdf"));
  EXPECT_FALSE(pdf.isEmpty());
  EXPECT_EQ(GetFileTypeDescription(QStringLiteral(".pdf")), pdf);
  EXPECT_EQ(GetFileTypeDescription(QStringLiteral("zq9unknownext")), QString());
}

TEST_F(DialogsTest, ShellIsNotAskedWithoutUserInterface) {
  EXPECT_FALSE(HasAssociatedApplication(QStringLiteral(".pdf")));
  EXPECT_FALSE(HasAssociatedApplication(QString()));
  ShellOpenDocument(QStringLiteral("/nonexistent/file.pdf"));  // logged, nothing started
}

TEST(MemoryFiguresTest, AllocatedSizeFollowsAllocationsAndFreeIsReferenceMinusIt) {
  const qint32 before = GetAllocatedMemorySize();
  // make_unique zeroes the array, so the whole 16 MiB is written and not merely reserved.
  auto block = std::make_unique<char[]>(16 * 1024 * 1024);
  block[0] = 1;
  const qint32 during = GetAllocatedMemorySize();
  // Widened to 64 bits before subtracting, because the difference of two qint32 figures can
  // overflow.
  EXPECT_GE(static_cast<qint64>(during) - before, 16 * 1024 * 1024);
  const qint32 freeSize = GetFreeMemorySize();
  const qint32 allocated = GetAllocatedMemorySize();
  // Unsigned arithmetic makes the wrap well defined: 100 allocated gives 1 - 100, which reads as
  // -99 once cast back. The two figures are read one after the other with no allocation by the
  // test in between, so they describe the same state.
  EXPECT_EQ(freeSize, static_cast<qint32>(1u - static_cast<quint32>(allocated)));
}

}  // namespace
