#pragma once
// Spatial relations between geometries of the GIS kernel, through GEOS: the DE-9IM
// relation of two geometries against a pattern and their distance. Geometries are
// OGR geometries (their coordinates are taken as they are; both in one system).

#include <QString>

typedef void* OGRGeometryH;

// Whether the relation of A to B matches the pattern: nine characters of "T", "F",
// "*", "0", "1", "2" (case ignored; "FF*FF****" is "disjoint"). A shorter pattern is
// filled up with "*". Raises for any other pattern and for a nil geometry.
bool GISRelate(OGRGeometryH A, OGRGeometryH B, const QString& APattern);
// The smallest distance between the two; raises for a nil geometry.
double GISDistance(OGRGeometryH A, OGRGeometryH B);
