#pragma once
// What the geothermic evaluation of the graphics takes from the GIS: its reads of a raster's and
// a vector file's value at a point. Core start hands them to the graphics (SetGISPointValueHooks).

#include "graphics/sections/objectgraphics/gis_point_values.h"

TGISPointValueHooks GISPointValueHooks();
