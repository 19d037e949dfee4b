#pragma once
// Process-wide values that table operations read: the user's current unit system,
// the abort flag that long loops test to stop early, and the switch that suspends
// the required-field check. They may be set on one thread and read on another, so
// every access is atomic or locked.

#include <QString>
#include <QtGlobal>
#include <atomic>

// The one request to stop long operations: imports, exports, calculations and
// loading loops poll it between items and stop early, keeping nothing half-written.
// False unless someone sets it; whoever sets it clears it again. The drawing and
// loading code knows it as GlobalCancelFlag, older code as GlobalAbortFlag: one
// flag, so one request stops every loop whichever name it reads.
extern std::atomic<bool> AbortRequested;
inline std::atomic<bool>& GlobalCancelFlag = AbortRequested;
inline std::atomic<bool>& GlobalAbortFlag = AbortRequested;

// While set, field validation skips the required-field check. False unless a
// caller sets it.
extern std::atomic<bool> SuspendRequiredChecks;

// The user's code-list presentation: the list that code inputs show (0 long texts,
// 1 codes, 2 norm texts) and whether an entry matches when it contains the typed text
// (else when it begins with it). Nothing in the service changes them.
extern std::atomic<quint8> DictionaryListKind;
extern std::atomic<bool> DictionaryListContains;

// The GUID text of the user's current unit system; empty means the basic units.
QString CurrentUnitSystemID();
void SetCurrentUnitSystemID(const QString& AGUID);
// Reads the user setting "UserSettings\" "UnitConversion\" "UnitSystem" (empty
// when missing) into CurrentUnitSystemID; core start calls it.
void ReadCurrentUnitSystemID();
