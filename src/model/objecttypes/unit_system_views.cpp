/*
 * Wraps object-type definitions and measurement descriptions in sets of three callbacks that test
 * for, copy and remove the views of a unit system. The two factory functions capture raw pointers,
 * so the object must outlive the owner they return; a null pointer makes the test false and the
 * other two do nothing. The system-wide registration avoids that lifetime rule by calling the
 * factories anew inside each callback.
 */
#include "model/objecttypes/unit_system_views.h"

#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"

TUnitSystemViewOwner ObjectTypeUnitSystemViews(TVClass_ObjectTypeDefinitions* ADefs, const QStringList& AObjectTypes) {
  TUnitSystemViewOwner owner;
  // The list is captured by value, so the caller's may be gone when the callback runs.
  owner.HasUnitSystem = [ADefs, AObjectTypes](const QString& AGUID) {
    if (!ADefs) return false;
    // An empty list means no restriction, not that no object type qualifies.
    return AObjectTypes.isEmpty() ? HasUnitSystem(*ADefs, AGUID) : HasUnitSystem(*ADefs, AObjectTypes, AGUID);
  };
  // Copying and removing work on the whole definitions; the list of object types narrows the test
  // alone.
  owner.CopyUnitSystem = [ADefs](const QString& ASource, const QString& ADest) {
    if (ADefs) CopyUnitSystem(*ADefs, ASource, ADest);
  };
  owner.RemoveUnitSystem = [ADefs](const QString& AGUID) {
    if (ADefs) RemoveUnitSystem(*ADefs, AGUID);
  };
  return owner;
}

TUnitSystemViewOwner MeasurementUnitSystemViews(TVClass_MeasurementDescription* ADescription) {
  TUnitSystemViewOwner owner;
  owner.HasUnitSystem = [ADescription](const QString& AGUID) {
    return ADescription && ADescription->DataTypes()->HasUnitSystem(AGUID);
  };
  owner.CopyUnitSystem = [ADescription](const QString& ASource, const QString& ADest) {
    if (ADescription) ADescription->DataTypes()->CopyUnitSystem(ASource, ADest);
  };
  owner.RemoveUnitSystem = [ADescription](const QString& AGUID) {
    if (ADescription) ADescription->DataTypes()->RemoveUnitSystem(AGUID);
  };
  return owner;
}

void RegisterSystemUnitSystemViewOwners() {
  // These callbacks capture nothing. Each call builds a temporary owner around the global pointer
  // of that moment, and the temporary lives until the call has returned.
  TUnitSystemViewOwner types;
  types.HasUnitSystem = [](const QString& AGUID) {
    return ObjectTypeUnitSystemViews(GlobalObjectTypeDefinitions()).HasUnitSystem(AGUID);
  };
  types.CopyUnitSystem = [](const QString& ASource, const QString& ADest) {
    ObjectTypeUnitSystemViews(GlobalObjectTypeDefinitions()).CopyUnitSystem(ASource, ADest);
  };
  types.RemoveUnitSystem = [](const QString& AGUID) {
    ObjectTypeUnitSystemViews(GlobalObjectTypeDefinitions()).RemoveUnitSystem(AGUID);
  };
  TUnitSystemViewOwner measurements;
  measurements.HasUnitSystem = [](const QString& AGUID) {
    return MeasurementUnitSystemViews(VardokMeasurementDescription.get()).HasUnitSystem(AGUID);
  };
  measurements.CopyUnitSystem = [](const QString& ASource, const QString& ADest) {
    MeasurementUnitSystemViews(VardokMeasurementDescription.get()).CopyUnitSystem(ASource, ADest);
  };
  measurements.RemoveUnitSystem = [](const QString& AGUID) {
    MeasurementUnitSystemViews(VardokMeasurementDescription.get()).RemoveUnitSystem(AGUID);
  };
  SetUnitSystemViewOwners({types, measurements});
}
