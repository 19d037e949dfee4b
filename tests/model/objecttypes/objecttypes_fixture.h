/*
 * Gives an object-type test its own temporary folder and user registry file, on top of class
 * tables and message texts that the whole suite shares.
 */
#pragma once
// The registry and the message texts that object-type tests need, once per suite.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/messages.h"
#include "core/user_registry.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class ObjectTypesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  }
  // Runs before FDir is destroyed, so the registry name no longer points into the folder when that
  // is removed.
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QString Folder() const { return FDir.path() + u'/'; }

  QTemporaryDir FDir;
};
