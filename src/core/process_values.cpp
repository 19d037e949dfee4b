/*
 * Defines the process-wide flags as atomics and keeps the unit system ID in one string, which the
 * getter and setter reach under a mutex because a QString cannot be atomic.
 */
#include "core/process_values.h"

#include <mutex>

#include "core/user_registry.h"

std::atomic<bool> AbortRequested{false};
std::atomic<bool> SuspendRequiredChecks{false};
std::atomic<quint8> DictionaryListKind{0};
std::atomic<bool> DictionaryListContains{true};

namespace {

std::mutex gUnitSystemLock;
QString gCurrentUnitSystemID;

}  // namespace

QString CurrentUnitSystemID() {
  std::lock_guard lock(gUnitSystemLock);
  return gCurrentUnitSystemID;
}

void SetCurrentUnitSystemID(const QString& AGUID) {
  std::lock_guard lock(gUnitSystemLock);
  gCurrentUnitSystemID = AGUID;
}

void ReadCurrentUnitSystemID() {
  // The setting is read before the setter takes the lock, so the lock covers just the assignment.
  SetCurrentUnitSystemID(RegReadString(QStringLiteral("UserSettings\\"),
                                       QStringLiteral("UnitConversion\\"),
                                       QStringLiteral("UnitSystem"), QString()));
}
