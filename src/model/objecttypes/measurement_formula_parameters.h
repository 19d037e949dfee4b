#pragma once
// The object tables in a data type's formula tree: for each investigation type of
// the data type and each object type that has it, the object table its register
// kind selects, listed below the formula tree's parent node.

// Installs the answer into the measurement description's object-type links.
void ConnectMeasurementFormulaParameters();
