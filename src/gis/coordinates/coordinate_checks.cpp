/*
 * Checks a coordinate pair against its EPSG code and collects messages instead of throwing. The
 * three texts are parsed first, then the code, the degree limits and the area of use are tested in
 * turn. A fault ends the checks before the area test, which yields only warnings.
 */
#include "gis/coordinates/coordinate_checks.h"

#include <cmath>

#include "core/number_text.h"
#include "gis/coordinates/format_converter.h"

TCoordinateFindings CheckCoordinates(const QString& AX, const QString& AY, const QString& AEPSG) {
  TCoordinateFindings findings;
  const QString texts[3] = {AX.trimmed(), AY.trimmed(), AEPSG.trimmed()};
  double values[3] = {0, 0, 0};
  bool read[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    QString text = texts[i];
    // Changes a copy, so "12,5" is read as 12.5 while messages show the text as entered.
    read[i] = !text.isEmpty() && StrTryParseFloat(text.replace(u',', u'.'), values[i]);
  }
  // Without a usable code, nothing is checked.
  if (!read[2] || values[2] == 0 || values[2] == 1) return findings;
  const qint32 code = qint32(values[2]);
  // A fraction fails here: 4326.5 becomes 4326, which differs.
  if (double(code) != values[2] || !GetCoordinateSystemByEPSG(code)) {
    findings.Faults << QStringLiteral("EPSG %1: no coordinate system has this code").arg(texts[2]);
    return findings;
  }
  if (GetEPSGUnitSymbol(code) == QStringLiteral("\u00B0")) {
    if (read[0] && std::abs(values[0]) > 180)
      findings.Faults << QStringLiteral("XCOORD %1: a longitude of EPSG %2 lies between -180\u00B0 and 180\u00B0")
                             .arg(texts[0], QString::number(code));
    if (read[1] && std::abs(values[1]) > 90)
      findings.Faults << QStringLiteral("YCOORD %1: a latitude of EPSG %2 lies between -90\u00B0 and 90\u00B0")
                             .arg(texts[1], QString::number(code));
  }
  if (!findings.Faults.isEmpty() || !read[0] || !read[1]) return findings;
  TEGISFormatConverter converter;
  const TGIS_Extent area = converter.EPSGBoundings_GetExtent(code);
  // Four times -1 means that no area is known.
  const bool hasArea = !(area.XMin == -1 && area.XMax == -1 && area.YMin == -1 && area.YMax == -1);
  if (hasArea && !converter.EPSGBoundings_ValidatePoint(values[0], values[1], code))
    findings.Warnings << QStringLiteral("XCOORD %1, YCOORD %2: the point lies outside the area of use of EPSG %3 "
                                        "(%4\u00B0 to %5\u00B0 north, %6\u00B0 to %7\u00B0 east)")
                             .arg(texts[0], texts[1], QString::number(code), QString::number(area.YMin),
                                  QString::number(area.YMax), QString::number(area.XMin), QString::number(area.XMax));
  return findings;
}
