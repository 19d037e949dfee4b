#pragma once
// The holders of parameter views keyed by unit system, as view owners of the
// selectable unit systems: object-type definitions (all object types or a list of
// them) and measurement descriptions.

#include <QStringList>

#include "model/dictionaries/unit_systems.h"

class TVClass_ObjectTypeDefinitions;
class TVClass_MeasurementDescription;

// Views of the core structures of the definitions; with AObjectTypes only those of
// the listed object types count for HasUnitSystem.
TUnitSystemViewOwner ObjectTypeUnitSystemViews(TVClass_ObjectTypeDefinitions* ADefs,
                                               const QStringList& AObjectTypes = {});
TUnitSystemViewOwner MeasurementUnitSystemViews(TVClass_MeasurementDescription* ADescription);
// The system-wide owners: the object-type definitions and the measurement
// description of the core, each looked up when asked (absent ones have no views).
void RegisterSystemUnitSystemViewOwners();
