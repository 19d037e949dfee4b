/*
 * Sorts column types into three groups without overlap, text, whole numbers and real numbers; a
 * type outside them, such as ftBoolean, ftDateTime or ftBlob, answers false to all three tests, so
 * callers need a branch for it.
 */
#pragma once
// The groups of column types by which values are bound, read and checked.

#include "model/database/db_field_type.h"

inline bool VDO_IsTextFieldType(TFieldType t) {
  switch (t) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftFixedWideChar:
    case ftWideMemo:
      return true;
    default:
      return false;
  }
}

inline bool VDO_IsIntegerFieldType(TFieldType t) {
  switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
      return true;
    default:
      return false;
  }
}

inline bool VDO_IsRealFieldType(TFieldType t) {
  return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}
