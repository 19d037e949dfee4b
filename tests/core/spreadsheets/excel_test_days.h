#pragma once
// Helpers of the workbook tests: texts and day numbers.

#include <gtest/gtest.h>

#include <QString>

#include "core/date_format_settings.h"

namespace excel_test {

inline QString S(const char* t) { return QString::fromUtf8(t); }

inline double Day(int y, int m, int d) {
  double v = 0;
  EXPECT_TRUE(TryEncodeDateParts(y, m, d, v));
  return v;
}

}  // namespace excel_test
