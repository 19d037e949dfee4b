/*
 * Keeps computed texts in a list keyed by variable id. The constructor seeds the list with empty
 * entries; SetLAYERInfo and SetPRBInfo then turn a depth interval, a reference level and an angle
 * factor into formatted numbers stored under fixed ids. A second call of either method overwrites
 * the texts of the first, so the values must be read before the next interval is set.
 */
#include "gis/generators/calculated_loc_type_vars.h"

#include "core/number_text.h"

TLTO_CalculatedLocTypeVars::TLTO_CalculatedLocTypeVars() {
  // Layer thickness, depths and levels; sample and filter levels; and the depths and
  // levels of layers, samples and filters corrected for inclination.
  Insert(TLTO_CalculatedLocTypeVar(cvLayerThickness, QString()));
  // Both bounds are inclusive, so this loop seeds nine ids and the next one twelve.
  for (qint32 id = 15; id <= 23; ++id) Insert(TLTO_CalculatedLocTypeVar(id, QString()));
  for (qint32 id = 42; id <= 53; ++id) Insert(TLTO_CalculatedLocTypeVar(id, QString()));
}

const TLTO_CalculatedLocTypeVar* TLTO_CalculatedLocTypeVars::Find(qint32 AVarID) const {
  for (const TLTO_CalculatedLocTypeVar& var : FValues)
    if (var.VarID == AVarID) return &var;
  return nullptr;
}

void TLTO_CalculatedLocTypeVars::SetValue(qint32 AVarID, const QString& AValue) {
  for (TLTO_CalculatedLocTypeVar& var : FValues)
    if (var.VarID == AVarID) {
      var.Value = AValue;
      return;
    }
  // An id that was not seeded is appended here, so a later SetValue or Find reaches it.
  FValues.emplace_back(AVarID, AValue);
}

QString TLTO_CalculatedLocTypeVars::GetValue(qint32 AVarID) const {
  const TLTO_CalculatedLocTypeVar* var = Find(AVarID);
  // An unknown id and a value not yet set both read as an empty text; Find tells them apart.
  return var ? var->Value : QString();
}

void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double ATop, double ABottom, double AReferenceLevel,
                                              double AAngleFactor, qint32 ADecimals) {
  SetValue(cvLayerThickness, StrFormatFloatFixed(ABottom - ATop, ADecimals));
  SetValue(cvLayerFrom, StrFormatFloatFixed(ATop, ADecimals));
  SetValue(cvLayerTo, StrFormatFloatFixed(ABottom, ADecimals));
  // A level is the reference level minus the depth: reference 100 and top 4 give 96.
  SetValue(cvLayerFromLevel, StrFormatFloatFixed(AReferenceLevel - ATop, ADecimals));
  SetValue(cvLayerToLevel, StrFormatFloatFixed(AReferenceLevel - ABottom, ADecimals));
  // The factor scales the depth before the level is formed: top 4 with factor 0.5 gives depth 2
  // and, at reference 100, level 98 instead of 96.
  const double top = ATop * AAngleFactor;
  const double bottom = ABottom * AAngleFactor;
  SetValue(cvLayerTop, StrFormatFloatFixed(top, ADecimals));
  SetValue(cvLayerBottom, StrFormatFloatFixed(bottom, ADecimals));
  SetValue(cvLayerTopLevel, StrFormatFloatFixed(AReferenceLevel - top, ADecimals));
  SetValue(cvLayerBottomLevel, StrFormatFloatFixed(AReferenceLevel - bottom, ADecimals));
}

void TLTO_CalculatedLocTypeVars::SetPRBInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor,
                                            qint32 ADecimals) {
  SetValue(cvSampleFromLevel, StrFormatFloatFixed(AReferenceLevel - ATop, ADecimals));
  SetValue(cvSampleToLevel, StrFormatFloatFixed(AReferenceLevel - ABottom, ADecimals));
  const double top = ATop * AAngleFactor;
  const double bottom = ABottom * AAngleFactor;
  SetValue(cvSampleTop, StrFormatFloatFixed(top, ADecimals));
  SetValue(cvSampleBottom, StrFormatFloatFixed(bottom, ADecimals));
  SetValue(cvSampleTopLevel, StrFormatFloatFixed(AReferenceLevel - top, ADecimals));
  SetValue(cvSampleBottomLevel, StrFormatFloatFixed(AReferenceLevel - bottom, ADecimals));
}
