#pragma once
// Whether Access database files can be opened here: the Qt ODBC driver and the
// mdbtools ODBC driver registered (as "MDBTools") in the ODBC system settings.

bool VDO_MSAccessDriverAvailable();
