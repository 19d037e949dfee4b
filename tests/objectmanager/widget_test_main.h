#pragma once
// The main of test programs that use tree and list widgets: widgets need a
// QApplication (the shared test main is a QCoreApplication), which runs offscreen.

#include <gtest/gtest.h>

#include <QApplication>

inline int RunWidgetTests(int argc, char** argv) {
  // Also when the tests are listed at build time, without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
