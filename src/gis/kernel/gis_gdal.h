#pragma once
// What every part of the GIS kernel does with GDAL: its drivers registered once, its
// messages kept from the standard error stream, and its last message added to ours.

#include <QString>

// Registers GDAL's drivers once per process; GDAL's messages reach our errors only.
void GISPrepareGDAL();

// Raises AText, with GDAL's last message in parentheses when there is one.
[[noreturn]] void GISRaise(const QString& AText);
