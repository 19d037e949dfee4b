#pragma once
// The fields by which the ground-water readers know a table of dated, typed water levels.

#include <QtGlobal>

class TVClass_TableStructure;

// The depth field of a ground-water table: its depth field where the table has one, else
// the depth to water ("WDSTGW"); -1 without either.
qint32 WaterLevelDepthField(const TVClass_TableStructure& AStructure);
