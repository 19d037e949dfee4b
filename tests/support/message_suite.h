#pragma once
// The base of suites that need every model class registered and the message texts
// loaded, and that read messages in English (the language is put back after each test).

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class MessageSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  void SetUp() override {
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSavedLanguage; }

  // Whether the error's message or one of its detail lines holds the message's text.
  static bool HasMessage(const EVardokError& e, quint16 id, const TVarArgs& args = {}) {
    const QString text = args.isEmpty() ? GetMsgText(id) : GetMsgTextFmt(id, args);
    for (const QString& line : e.Errors())
      if (line.contains(text)) return true;
    return e.Message().contains(text);
  }

 private:
  TResourceLanguage FSavedLanguage = gstr_english;
};
