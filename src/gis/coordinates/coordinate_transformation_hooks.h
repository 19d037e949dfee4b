#pragma once
// What the coordinate functions of the macro language take from the GIS coordinate systems:
// the converter's point conversion and its check of the codes' areas of use. Core start hands
// them to the queries (SetCoordinateTransformationHooks).

#include "data/queries/coordinate_transformation.h"

TCoordinateTransformationHooks GISCoordinateTransformationHooks();
