#pragma once
// The kinds of geometry the editor digitises, the sets of kinds a target table
// accepts, the export formats, and the kind of a WKT text.

#include <QString>
#include <QtGlobal>

// TGeometryMode and TSupportedGeometries (bit n is mode n) are shared with the table
// options of geometry tables.
#include "model/tables/table_description.h"

// How the target project of a digitised object is chosen.
enum TProjectAssignment : quint8 { pa_Manuel, pa_FromMap };
constexpr TSupportedGeometries GeometryBit(TGeometryMode AMode) { return TSupportedGeometries(1u << AMode); }
enum TGeometryFormat : quint8 { gfWKT, gfEWKT, gfJSON };
enum TWhyRedraw : quint8 { wrEmpty, wrNewCoord, wrInsertPoint };

class TGeometryModeState {
 public:
  // The kind named by the word before the first "(" (case ignored, not trimmed);
  // the lowest kind of ASuppGeom (gmPoint for an empty set) without a bracket or for
  // any other word.
  static TGeometryMode getGeometryMode(const QString& AWKTString, TSupportedGeometries ASuppGeom);
};
