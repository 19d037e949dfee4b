// The unit-system views and unit symbols of a data type's parameters, over the
// data type and its sub-types.

#include "core/messages.h"
#include "model/dictionaries/unit_system.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/parameter_views.h"

void TVClass_MeasurementDataType::COMPLEX_CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List())
    dt->MeasurementParameterGroups()->CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TVClass_MeasurementDataType::COMPLEX_RemoveUnitSystem(const QString& AGUID) {
  for (TVClass_MeasurementDataType* dt : COMPLEX_List()) dt->MeasurementParameterGroups()->RemoveUnitSystem(AGUID);
}

// Stops at the first data type that has the unit system, so true does not mean that the sub-types
// have it as well.
bool TVClass_MeasurementDataType::COMPLEX_HasUnitSystem(const QString& AGUID) const {
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List())
    if (dt->MeasurementParameterGroups()->HasUnitSystem(AGUID)) return true;
  return false;
}

// Counts the unknown unit symbols over all data types in the list. Each one with findings gets its
// own heading in AProtocol, a rule of 80 underscores and its descriptor, followed by its lines;
// the others add nothing.
qint32 TVClass_MeasurementDataType::COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol) const {
  qint32 total = 0;
  for (const TVClass_MeasurementDataType* dt : COMPLEX_List()) {
    QStringList lines;
    const qint32 n = dt->MeasurementParameterGroups()->DetectUnknownUnitSymbols(lines);
    if (n <= 0) continue;
    AProtocol.append(QStringLiteral("\r\n") + QString(80, QLatin1Char('_')) + QStringLiteral("\r\n") +
                     GetMsgText(6420) + QStringLiteral(":\r\n") + dt->Descriptor() + QStringLiteral("\r\n"));
    AProtocol.append(lines);
    total += n;
  }
  return total;
}

// Covers this data type alone, without sub-types. An empty unit system leaves the fields as they
// are.
void TVClass_MeasurementDataType::MESPARAM_DATTYPE_PrepareGraphicStructure(const QString& AUnitSystem) {
  if (AUnitSystem.isEmpty()) return;
  MeasurementParameterGroups()->ForEachParameter([&](TVClass_FieldDef* f) { f->UnitConvertPrepareGraphic(AUnitSystem); });
}

// Needs only the top-level entries, because the COMPLEX method called walks the sub-types itself.
void TVClass_MeasurementDataTypes::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (qint32 i = 0; i < Count(); ++i) DataType(i)->COMPLEX_CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TVClass_MeasurementDataTypes::RemoveUnitSystem(const QString& AGUID) {
  for (qint32 i = 0; i < Count(); ++i) DataType(i)->COMPLEX_RemoveUnitSystem(AGUID);
}

bool TVClass_MeasurementDataTypes::HasUnitSystem(const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (DataType(i)->COMPLEX_HasUnitSystem(AGUID)) return true;
  return false;
}

// The method called handles a single data type, so the walk over the sub-types has to be made
// here, unlike in the methods above.
void TVClass_MeasurementDataTypes::UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem) {
  for (qint32 i = 0; i < Count(); ++i)
    for (TVClass_MeasurementDataType* dt : DataType(i)->COMPLEX_List()) dt->MESPARAM_DATTYPE_PrepareGraphicStructure(AUnitSystem);
}
