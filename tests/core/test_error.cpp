#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vardok_error.h"
#include "core/vardok_format.h"

TEST(VardokError, WrapsForeignErrorAs2000) {
  try {
    try {
      throw std::runtime_error("disk full");
    } catch (const std::exception& e) {
      RaiseWrappedError(e, 0, QString());
    }
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2000);
    EXPECT_EQ(e.Errors(), QStringList{QStringLiteral("disk full.")});
    EXPECT_EQ(e.Message(), QStringLiteral("disk full.\r\n"));
  }
}

TEST(VardokError, NestedWrapsListOutermostFirst) {
  try {
    try {
      try {
        throw EVardokError::CreateStr(QStringLiteral("cause"), EC_IOError);
      } catch (const std::exception& e) {
        RaiseWrappedError(e, 1, QStringLiteral("inner"));
      }
    } catch (const std::exception& e) {
      RaiseWrappedError(e, 2, QStringLiteral("outer %s"), {QStringLiteral("x")}, EC_IOError);
    }
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors().size(), 3);
    EXPECT_EQ(e.Message(), QStringLiteral("outer x\r\ninner\r\ncause\r\n"));
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    EXPECT_EQ(GetErrorTextSingleLine(e), QStringLiteral("outer x inner cause "));
  }
}

TEST(VardokError, HasADOError) {
  auto e = EVardokError::CreateList({QStringLiteral("80004005: failed"), QStringLiteral("x 80040E14: y"),
                                     QStringLiteral("80040E10")});
  EXPECT_TRUE(e.HasADOError(QStringLiteral("80004005")));
  EXPECT_FALSE(e.HasADOError(QStringLiteral("80040E14")));
  EXPECT_FALSE(e.HasADOError(QStringLiteral("80040E10")));
}

TEST(VFormat, Placeholders) {
  struct Case { const char* fmt; TVarArgs args; const char* expected; };
  const Case cases[] = {
      {"Unable to open file %s.", {QStringLiteral("a.sys")}, "Unable to open file a.sys."},
      {"%d of %d", {3, 7}, "3 of 7"},
      {"%.2f", {2.345}, "2.35"},
      {"%5s|%-5s|", {QStringLiteral("ab"), QStringLiteral("cd")}, "   ab|cd   |"},
      {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a"},
      {"%x", {255}, "FF"},
      {"100%%", {}, "100%"},
      {"%d", {QStringLiteral("abc")}, "abc"},     // mismatch never throws
      {"%s and %s", {QStringLiteral("one")}, "one and "},  // missing argument
      {"50% off", {}, "50% off"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VFormat(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected)) << c.fmt;
}
