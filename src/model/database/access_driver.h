#pragma once
// Whether Access database files can be opened here: the Qt ODBC driver and the
// mdbtools ODBC driver registered (as "MDBTools") in the ODBC system settings.

bool VDO_MSAccessDriverAvailable();

// Raises the gateway's "not supported on this platform" error for writing Access files:
// the only driver there is (mdbtools) reads them but never writes.
[[noreturn]] void VDO_RaiseAccessNotWritable();
