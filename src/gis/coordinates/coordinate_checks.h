#pragma once
// The check of a located object's coordinates against their coordinate system, one for every
// road that writes coordinates (the data API's write and the general-data import).

#include <QString>
#include <QStringList>

// What the coordinates of a record give against their coordinate system.
struct TCoordinateFindings {
  // Refused: a code no system has, a geographic coordinate beyond its range.
  QStringList Faults;
  // Kept: a point outside the area of use of its system (projects use a zone beyond its edge).
  QStringList Warnings;
};

// The texts of X (for a geographic system the longitude), Y (the latitude) and the EPSG code,
// as the record leaves them ("," reads as "."; an empty text is no value). Each finding begins
// with its field ("YCOORD 95: ..."). Codes 0 and 1 stand for coordinates without a system and
// are not checked; a text that is no number is left to the field's own check.
TCoordinateFindings CheckCoordinates(const QString& AX, const QString& AY, const QString& AEPSG);
