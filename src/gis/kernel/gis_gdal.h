#pragma once
// What every part of the GIS kernel does with GDAL: its drivers registered once, its
// messages kept from the standard error stream, and its last message added to ours.

#include <QString>

// Registers GDAL's drivers once per process; GDAL's messages reach our errors only.
void GISPrepareGDAL();

// Raises AText, with GDAL's last message in parentheses when there is one.
[[noreturn]] void GISRaise(const QString& AText);

typedef void* OGRGeometryH;

// Owns an OGR geometry: destroyed with the owner.
struct TGISGeometryOwner {
  OGRGeometryH G = nullptr;
  explicit TGISGeometryOwner(OGRGeometryH AG = nullptr) : G(AG) {}
  ~TGISGeometryOwner();
  TGISGeometryOwner(const TGISGeometryOwner&) = delete;
  TGISGeometryOwner& operator=(const TGISGeometryOwner&) = delete;
};
