#pragma once
// For test programs that measure or draw text: fonts need a graphical
// application, which runs offscreen without a display.

#include <gtest/gtest.h>

#include <QGuiApplication>

inline int RunGuiTests(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
