#pragma once
// One set-up for the query model tests: the class registry with every linked
// class (stored children are made from their ids) and the English message texts.

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

class QueryModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { FreeMessageTables(); }
};

inline ::testing::Environment* const kQueryModelEnvironment =
    ::testing::AddGlobalTestEnvironment(new QueryModelEnvironment);

inline QString S(const char* t) { return QString::fromUtf8(t); }

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }
