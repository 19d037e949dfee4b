#include "model/links/calculated_loc_type_vars.h"

#include <array>

#include "core/number_text.h"

TLTO_CalculatedLocTypeVars::TLTO_CalculatedLocTypeVars() {
  // Layer thickness, depths and levels; sample and filter levels; and the depths and
  // levels of layers, samples and filters corrected for inclination.
  Insert(TLTO_CalculatedLocTypeVar(cvLayerThickness, QString()));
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
  FValues.emplace_back(AVarID, AValue);
}

QString TLTO_CalculatedLocTypeVars::GetValue(qint32 AVarID) const {
  const TLTO_CalculatedLocTypeVar* var = Find(AVarID);
  return var ? var->Value : QString();
}

namespace {

// The levels of top and bottom below the reference level, then the depths times the
// angle factor and their levels, under the ids given in that order.
void SetDepthsAndLevels(TLTO_CalculatedLocTypeVars& AVars, const std::array<qint32, 6>& AIDs, double ATop,
                        double ABottom, double AReferenceLevel, double AAngleFactor, qint32 ADecimals) {
  const double top = ATop * AAngleFactor;
  const double bottom = ABottom * AAngleFactor;
  const double values[] = {AReferenceLevel - ATop, AReferenceLevel - ABottom, top, bottom, AReferenceLevel - top,
                           AReferenceLevel - bottom};
  for (size_t i = 0; i < AIDs.size(); ++i) AVars.SetValue(AIDs[i], StrFormatFloatFixed(values[i], ADecimals));
}

}  // namespace

void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double ATop, double ABottom, double AReferenceLevel,
                                              double AAngleFactor, qint32 ADecimals) {
  SetValue(cvLayerThickness, StrFormatFloatFixed(ABottom - ATop, ADecimals));
  SetValue(cvLayerFrom, StrFormatFloatFixed(ATop, ADecimals));
  SetValue(cvLayerTo, StrFormatFloatFixed(ABottom, ADecimals));
  SetDepthsAndLevels(*this,
                     {cvLayerFromLevel, cvLayerToLevel, cvLayerTop, cvLayerBottom, cvLayerTopLevel, cvLayerBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}

void TLTO_CalculatedLocTypeVars::SetPRBInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor,
                                            qint32 ADecimals) {
  SetDepthsAndLevels(*this,
                     {cvSampleFromLevel, cvSampleToLevel, cvSampleTop, cvSampleBottom, cvSampleTopLevel,
                      cvSampleBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}

void TLTO_CalculatedLocTypeVars::SetFILInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor,
                                            qint32 ADecimals) {
  SetValue(cvFilterLength, StrFormatFloatFixed(ABottom - ATop, ADecimals));
  SetDepthsAndLevels(*this,
                     {cvFilterFromLevel, cvFilterToLevel, cvFilterTop, cvFilterBottom, cvFilterTopLevel,
                      cvFilterBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}
