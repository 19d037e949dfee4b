#pragma once
// The view of a measurement data type that the table model asks for: formulas,
// plausibility rules and comparison-list fields live inside a data type and
// reach it through the nearest ancestor that offers this view
// (dynamic_cast<IVardokMeasurementDataType*> while walking up the parents).
//
// Implemented by TVClass_MeasurementDataType (src/model/measurements), which sits
// above the table model; the view is declared here so the table model needs
// nothing of that library. No reference counting: the data type's owner decides
// its lifetime.

#include <QString>

class IVardokMeasurementDataType {
 public:
  static constexpr const char* IID = "{E42ED17D-7AE2-4875-A3AF-BB37AF9AA5BD}";

  // The long display name of the parameter of that name (A to Z case ignored);
  // empty when the data type has no such parameter.
  virtual QString MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const = 0;
  // Whether the data type's definitions may be edited: only with the system
  // configuration's SystemEdit switch on, and never for a system data type that
  // may change its system definition.
  virtual bool INFO_FrameCanEdit() const = 0;

 protected:
  ~IVardokMeasurementDataType() = default;
};
