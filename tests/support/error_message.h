#pragma once
// The message of the EVardokError a call raises; empty when it raises none.

#include <QString>
#include <functional>

#include "core/vardok_error.h"

inline QString ErrorMessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.Message();
  }
  return QString();
}
