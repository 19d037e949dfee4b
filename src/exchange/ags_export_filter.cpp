/*
 * Guards one shared filter text with a mutex and returns it by value, so no reference outlives the
 * lock.
 */
#include "exchange/ags_export_filter.h"

#include <mutex>

namespace {
std::mutex gLock;
QString gFilter;
}  // namespace

QString AGSExportDescriptionTypeFilter() {
  std::lock_guard<std::mutex> lock(gLock);
  return gFilter;
}

void SetAGSExportDescriptionTypeFilter(const QString& AFilter) {
  std::lock_guard<std::mutex> lock(gLock);
  gFilter = AFilter;
}
