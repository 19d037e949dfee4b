/*
 * Folds a text into a 32-bit rotate-and-xor hash and takes absolute values without overflowing.
 */
#include "gis/maps/statement_hash.h"

#include <limits>

qint32 VORE_StatementHash(const QString& AText) {
  // Unsigned, so the right shift brings in zeros and the two shifts form a true rotation.
  quint32 h = 0;
  for (const QChar c : AText) h = ((h << 5) | (h >> 27)) ^ quint32(c.unicode());
  return qint32(h);
}

qint32 VORE_StatementHashAbs(qint32 AHash) {
  return AHash == std::numeric_limits<qint32>::min() ? AHash : (AHash < 0 ? -AHash : AHash);
}
