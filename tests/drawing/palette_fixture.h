#pragma once
// A test with the class registry and messages loaded once, and the standard global
// palettes made anew for every test (a test may change an entry).

#include <gtest/gtest.h>

#include "drawing/palettes.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class TWithGlobalPalettes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override { CreateGlobalPalettes(); }
  void TearDown() override { FreeGlobalPalettes(); }
};
