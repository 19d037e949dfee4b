#pragma once
// Test suites of the service that need the class registry and the message texts.

#include <gtest/gtest.h>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class ServiceMessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};
