/*
 * Checks how the UI bridge answers when a handler is set, cleared or missing, and which defaults a
 * tree view handler starts with. Some tests build a bridge of their own; the others use the one
 * VardokUIBridge() returns, which outlives a test just as the application main window setting
 * does. The fixture therefore resets that shared state after each test. Windows and forms are
 * plain QObjects here, so no widget has to be created.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>
#include <memory>

#include "core/ui_bridge.h"
#include "support/test_tree_handlers.h"

namespace {

// A window stand-in: the bridge reads the geometry through these properties.
std::unique_ptr<QObject> FakeWindow(int x, int y, int w, int h) {
  auto window = std::make_unique<QObject>();
  window->setProperty("x", x);
  window->setProperty("y", y);
  window->setProperty("width", w);
  window->setProperty("height", h);
  return window;
}

class UIBridgeTest : public ::testing::Test {
 protected:
  // A handler set by a test may capture a local object by reference, and that object is gone when
  // this runs. A test that sets a further handler on the shared bridge has to clear it here too.
  void TearDown() override {
    VardokUIBridge().UIOnGetCurrentActiveCenter = nullptr;
    VardokUIBridge().UIOnGetCurrentActiveForm = nullptr;
    SetApplicationMainWindow(nullptr);
  }
};

TEST_F(UIBridgeTest, NewBridgeHasNoHandlerAndDefaultAnswers) {
  TVardokUIBridge bridge;
  EXPECT_FALSE(bridge.UIOnGetCurrentActiveForm);
  EXPECT_FALSE(bridge.UIOnGetSaveFileName);
  EXPECT_FALSE(bridge.UIOnDatabaseLogin);
  EXPECT_FALSE(bridge.UIOnShowErrorMessage);
  EXPECT_EQ(bridge.UICurrentActiveForm(), nullptr);
  // A plain application has neither a main window nor a screen: the centre of
  // an empty screen.
  EXPECT_EQ(bridge.UICurrentActiveCenter(), QPoint(0, 0));
}

TEST_F(UIBridgeTest, CentreFallsBackFromHandlerToMainWindowToScreen) {
  TVardokUIBridge& bridge = VardokUIBridge();
  auto window = FakeWindow(100, 50, 301, 201);
  SetApplicationMainWindow(window.get());
  // The halves are integer divisions: 100 + 301 / 2 = 250 and 50 + 201 / 2 = 150. The odd sizes
  // pin the rounding down.
  EXPECT_EQ(bridge.UICurrentActiveCenter(), QPoint(250, 150));

  bridge.UIOnGetCurrentActiveCenter = [] { return QPoint(7, 9); };
  EXPECT_EQ(bridge.UICurrentActiveCenter(), QPoint(7, 9));
  bridge.UIOnGetCurrentActiveCenter = nullptr;

  // A destroyed main window is forgotten.
  window.reset();
  EXPECT_EQ(ApplicationMainWindow(), nullptr);
  EXPECT_EQ(bridge.UICurrentActiveCenter(), QPoint(0, 0));
}

TEST_F(UIBridgeTest, ActiveFormComesFromTheHandler) {
  QObject form;
  VardokUIBridge().UIOnGetCurrentActiveForm = [&] { return &form; };
  EXPECT_EQ(VardokUIBridge().UICurrentActiveForm(), &form);
}

TEST_F(UIBridgeTest, HandlerArgumentsPassedByReferenceReachTheCaller) {
  TVardokUIBridge bridge;
  bridge.UIOnDatabaseLogin = [](const QString& db, QString& user, QString& password, bool enabled) {
    user = db + QStringLiteral("-user");
    password = QStringLiteral("pw");
    return enabled;
  };
  QString user, password;
  EXPECT_TRUE(bridge.UIOnDatabaseLogin(QStringLiteral("DB1"), user, password, true));
  EXPECT_EQ(user, QStringLiteral("DB1-user"));
  EXPECT_EQ(password, QStringLiteral("pw"));
}

// The abstract operations answered trivially; the defaults are what is tested.
using MinimalTreeHandler = TNullTreeViewHandler;

TEST(ViewHandlerTest, TreeHandlerDefaultsForStateAndPosition) {
  MinimalTreeHandler h;
  // Only the address matters: the handler is given opaque pointers, so an int serves as node and
  // as view.
  int node = 0;
  EXPECT_EQ(h.GetStateIndex(&node), -1);
  EXPECT_EQ(h.ScreenPosition(&node), QPoint(0, 0));
  EXPECT_EQ(h.UITreeView(), nullptr);
  h.SetUITreeView(&node);
  EXPECT_EQ(h.UITreeView(), &node);
}

}  // namespace
