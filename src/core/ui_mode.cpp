/*
 * Keeps one atomic flag, so threads may read and set it without a lock.
 */
#include "core/ui_mode.h"

#include <atomic>

namespace {
std::atomic<bool> GNoUIMode{true};
}

bool NoUIMode() { return GNoUIMode.load(); }
void SetNoUIMode(bool AValue) { GNoUIMode.store(AValue); }
