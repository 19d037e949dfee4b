#pragma once
// The hash that names cached query-layer results and the cache file of a database
// connection: over the text's UTF-16 code units, each step the hash rotated left by
// 5 bits and xor-ed with the unit, read as a signed 32-bit value ("abc" gives 100387).

#include <QString>
#include <QtGlobal>

qint32 VORE_StatementHash(const QString& AText);
// The absolute value on 32 bits: -2^31 has no positive counterpart and stays as it is.
qint32 VORE_StatementHashAbs(qint32 AHash);
