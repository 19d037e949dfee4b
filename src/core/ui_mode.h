#pragma once
// The process-wide no-user-interface switch: while it is set, model code asks the
// user nothing (the service has no user interface, so it is set by default).

bool NoUIMode();
void SetNoUIMode(bool AValue);
