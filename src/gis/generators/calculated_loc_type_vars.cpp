#include "gis/generators/calculated_loc_type_vars.h"

#include "core/number_text.h"

TLTO_CalculatedLocTypeVars::TLTO_CalculatedLocTypeVars() {
  // Layer, sample (interval) and well depths with their levels.
  for (qint32 id = 42; id <= 53; ++id) Insert(TLTO_CalculatedLocTypeVar(id, QString()));
}

QString TLTO_CalculatedLocTypeVars::GetValue(qint32 AVarID) const {
  const auto it = FValues.find(AVarID);
  return it == FValues.end() ? QString() : it->second;
}

void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double ATop, double ABottom, double AReferenceLevel,
                                              double AAngleFactor, qint32 ADecimals) {
  const double top = ATop * AAngleFactor;
  const double bottom = ABottom * AAngleFactor;
  SetValue(cvLayerTop, StrFormatFloatFixed(top, ADecimals));
  SetValue(cvLayerBottom, StrFormatFloatFixed(bottom, ADecimals));
  SetValue(cvLayerTopLevel, StrFormatFloatFixed(AReferenceLevel - top, ADecimals));
  SetValue(cvLayerBottomLevel, StrFormatFloatFixed(AReferenceLevel - bottom, ADecimals));
}
