#pragma once
// The units of the object types' tables: which object types choose their units
// per object (dynamic units) and their conversion to the unit-conversion system,
// the display variants per selectable unit system across all core structures,
// and the depth units of the registry tables.
//
// These operations of the object-type definitions are free functions over them;
// each walks the definitions' core structures and hands the work to the field
// lists and fields.

#include <QString>
#include <QStringList>

class TVClass_FieldDef;
class TVClass_ObjectTypeDefinitions;
class TVClass_TableStructure;
class TVClass_TableStructures;
class TVClass_VardokTree;

// Any object type has option bit 6 (units chosen per object).
bool HasDynamicUnits(const TVClass_ObjectTypeDefinitions& ADefs);
// Clears option bit 6 of every object type, converts every field's dynamic unit
// to the unit-conversion system and drops the structures' "FPS" formulas.
void ConvertDynamicUnitToUCSSystem(TVClass_ObjectTypeDefinitions& ADefs);
void Internal_AddDisplayUnitsToMeter(TVClass_ObjectTypeDefinitions& ADefs);
// Appends, per core structure whose fields carry unit symbols the global unit
// system does not know, a header block and one line per such field.
void DetectUnknownUnitSymbols(const TVClass_ObjectTypeDefinitions& ADefs, QStringList& AProtocol);
// Some field of some core structure has a view for the unit system.
bool HasUnitSystem(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AUnitSystemGUID);
// The same over the core structures of the listed object types (false for none).
bool HasUnitSystem(const TVClass_ObjectTypeDefinitions& ADefs, const QStringList& AObjectTypes,
                   const QString& AUnitSystemGUID);
void CopyUnitSystem(TVClass_ObjectTypeDefinitions& ADefs, const QString& ASourceGUID,
                    const QString& ADestinationGUID);
void RemoveUnitSystem(TVClass_ObjectTypeDefinitions& ADefs, const QString& AUnitSystemGUID);
// Some core structure of the object type can carry units (by its table kind).
bool CanHaveUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType);
// Some core structure of the object type has a field with a unit.
bool ObjectTypeHasFieldsConvertUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType);
// Per core structure that can carry units, a copy holding only its double fields.
void AddTableStructuresForUnits(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                TVClass_TableStructures* ADestination);
// The given field takes the parameter views, unit and format of the first depth
// field (ZCOORDB, ZCOORDE, INVZBEG, INVZEND of the tables of kinds 1, 8, 9, 31)
// having the most views, when that is more than it has. Nothing for nil.
void ApplyDepthRegisterFieldUnits(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_FieldDef* AField);
// The field "INVZBEG" of the object type's data structure of that kind, or nil.
TVClass_FieldDef* FindINVZInfoField(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                    qint32 ATableKind);
// A root node for the structure and, sorted below it, its fields from the third
// on; the field "SNDVALUE" carries the unit the object type's data-sequence types
// give the named data sequence in the unit system (empty when unknown).
void BuildDataSequenceParameters(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_VardokTree* ATree,
                                 const QString& ADataSequenceName, const QString& AObjectType,
                                 const QString& AUnitSystemGUID, const TVClass_TableStructure* AStructure);
