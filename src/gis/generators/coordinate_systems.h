#pragma once
// The coordinate systems the GIS kernel knows, by EPSG code.

#include <QList>
#include <QtGlobal>

// Appends the EPSG code of every coordinate system of the EPSG registry of the
// projection library: the geographic systems first, then the projected ones.
void GetAllEPSGCodes(QList<qint32>& AList);
