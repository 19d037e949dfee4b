#pragma once
// How a statement of the embedded database waits for another connection's lock: the
// service runs every request on one executor, so a write that meets another program's
// write lock gives up after kVDOLockWaitLimitMs and is answered as busy, naming the
// database, instead of holding every request behind it for the driver's 5 s.

#include <QtGlobal>

#include <functional>

inline constexpr qint64 kVDOLockWaitLimitMs = 800;

// The clock the wait is timed by and the pause between two tries, both in milliseconds.
struct TVDOLockWaitClock {
  std::function<qint64()> NowMs;
  std::function<void(qint64)> SleepMs;
};

// Sets the clock of every later wait (the steady clock and a real pause when a member is
// empty) and answers the one before; for tests, set while no statement waits.
TVDOLockWaitClock SetVDOLockWaitClock(TVDOLockWaitClock AClock);
