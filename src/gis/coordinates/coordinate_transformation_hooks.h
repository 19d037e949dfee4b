#pragma once
// What the coordinate functions of the macro language and the sections take from the GIS
// coordinate systems: the converter's point conversion, its check of the codes' areas of use and
// the unit names of the systems. Core start hands them to the queries
// (SetCoordinateTransformationHooks).

#include "data/queries/coordinate_transformation.h"

TCoordinateTransformationHooks GISCoordinateTransformationHooks();
