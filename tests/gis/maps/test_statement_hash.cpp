// The statement hash that names cached query-layer results and cache files.

#include <gtest/gtest.h>

#include <limits>

#include "gis/maps/statement_hash.h"

TEST(StatementHash, RotatesAndXorsTheUTF16Units) {
  struct Case {
    QString Text;
    qint32 Hash;
  } cases[] = {
      {QString(), 0},
      {QStringLiteral("a"), 97},
      {QStringLiteral("abc"), 100387},
      // Units beyond Latin-1 count as their 16-bit value.
      {QString(QChar(0x20AC)), 0x20AC},
      // Long enough for the first units' bits to come round past bit 31.
      {QStringLiteral("SELECT 1"), -596584776},
      {QStringLiteral("Hello, world"), 1658825367},
  };
  for (const Case& c : cases) EXPECT_EQ(VORE_StatementHash(c.Text), c.Hash) << c.Text.toStdString();
}

TEST(StatementHash, AbsoluteValueKeepsTheSmallestValue) {
  EXPECT_EQ(VORE_StatementHashAbs(-5), 5);
  EXPECT_EQ(VORE_StatementHashAbs(5), 5);
  EXPECT_EQ(VORE_StatementHashAbs(std::numeric_limits<qint32>::min()), std::numeric_limits<qint32>::min());
}
