#pragma once
// Units of numeric fields: values are stored in a field's basic unit and shown or
// entered in the unit of a unit system (or the unit the user chose for input).
// The operations are members of TVClass_FieldDef (field_def.h); this header holds
// what they share with their callers.

#include <QString>
#include <QtGlobal>

// Which unit a field operation works in.
enum TFieldUnitType : quint8 {
  FieldUnitSystemUnit = 0,     // the display unit of the unit system
  FieldAllowUserEditUnit = 1,  // the user's input unit when one is set, else as above
};

// The predefined unit system "US customary".
inline const QString UnitSystemGUID_USCustomary =
    QStringLiteral("{F412F2A9-8189-475C-A65E-4F7525829927}");

