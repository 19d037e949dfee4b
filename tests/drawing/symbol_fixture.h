#pragma once
// Symbol tests: the class registry and messages, and one-symbol libraries made
// from text-table command lines.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "drawing/symbol_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class SymbolFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The symbol "Box", number 3, of the library "TEST".
  static std::unique_ptr<TVClass_SymbolLib> OneSymbol(const QStringList& ACommands) {
    auto lib = TVClass_SymbolLib::CreateRoot();
    qint32 line = 0;
    lib->CreateFromASCII(QStringList{QStringLiteral("VARDOK-SYMTAB"), QStringLiteral("[Box#3]")} + ACommands,
                         QStringLiteral("TEST"), line);
    return lib;
  }
};
