#pragma once
// Process-wide values that table operations read: the user's current unit system,
// the abort flag that long loops test to stop early, and the switch that suspends
// the required-field check. They may be set on one thread and read on another, so
// every access is atomic or locked.

#include <QString>
#include <atomic>

// Set by the abort operation of the HTTP client wrapper and by query runs; long
// loops test it and stop early. False unless someone sets it.
extern std::atomic<bool> GlobalAbortFlag;

// While set, field validation skips the required-field check. False unless a
// caller sets it.
extern std::atomic<bool> SuspendRequiredChecks;

// The GUID text of the user's current unit system; empty means the basic units.
QString CurrentUnitSystemID();
void SetCurrentUnitSystemID(const QString& AGUID);
// Reads the user setting "UserSettings\" "UnitConversion\" "UnitSystem" (empty
// when missing) into CurrentUnitSystemID; core start calls it.
void ReadCurrentUnitSystemID();
