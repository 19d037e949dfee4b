/*
 * Answers questions about two OGR geometries through temporary GEOS geometries, and raises a GEOS
 * failure instead of returning it as an answer.
 */
#include "gis/kernel/gis_relations.h"

#include <QByteArray>

#include "core/vardok_error.h"
#include "gis/kernel/gis_geos.h"

namespace {

QByteArray CheckedPattern(const QString& APattern) {
  const QByteArray p = APattern.trimmed().toUpper().toLatin1();
  bool valid = !p.isEmpty() && p.size() <= 9;
  for (char c : p)
    if (!QByteArray("TF*012").contains(c)) valid = false;
  if (!valid) throw EVardokError::CreateStr(QStringLiteral("The relation pattern %1 is not valid.").arg(APattern));
  // GEOS expects nine characters, so "FF*" becomes "FF*******".
  return p.leftJustified(9, '*');
}

}  // namespace

bool GISRelate(OGRGeometryH A, OGRGeometryH B, const QString& APattern) {
  const QByteArray pattern = CheckedPattern(APattern);
  TGISGeos a(A), b(B);
  const char result = GEOSRelatePattern_r(GISGeosContext(), a.G, b.G, pattern.constData());
  // GEOS answers 1 for a match, 0 for none and 2 for an error, which must not pass as "no match".
  if (result == 2) throw EVardokError::CreateStr(QStringLiteral("The spatial relation cannot be computed."));
  return result == 1;
}

double GISDistance(OGRGeometryH A, OGRGeometryH B) {
  TGISGeos a(A), b(B);
  double d = 0;
  if (!GEOSDistance_r(GISGeosContext(), a.G, b.G, &d)) throw EVardokError::CreateStr(QStringLiteral("The distance cannot be computed."));
  return d;
}
