/*
 * Holds calculated variables as a list searched by id, in which numbers become text only when
 * read. The setters for layers, samples and filters work out their values and leave them as
 * pending numbers; reading goes through Written, which formats a pending number once and keeps the
 * text. The pending list shares its indexes with the values but may be shorter, as it grows when a
 * number is set.
 */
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

// Formats the pending number before handing out the entry. The pointer holds until a new id is
// appended, which may move the list.
const TLTO_CalculatedLocTypeVar* TLTO_CalculatedLocTypeVars::Find(qint32 AVarID) const {
  for (size_t i = 0; i < FValues.size(); ++i)
    if (FValues[i].VarID == AVarID) {
      Written(i);
      return &FValues[i];
    }
  return nullptr;
}

void TLTO_CalculatedLocTypeVars::Written(size_t AIndex) const {
  // An index past the pending list belongs to a variable that has not been given a number since
  // the list last grew.
  if (AIndex >= FPending.size() || !FPending[AIndex].Pending) return;
  FValues[AIndex].Value = StrFormatFloatFixed(FPending[AIndex].Number, FPending[AIndex].Decimals);
  FPending[AIndex].Pending = false;
}

void TLTO_CalculatedLocTypeVars::SetValue(qint32 AVarID, const QString& AValue) {
  for (size_t i = 0; i < FValues.size(); ++i)
    if (FValues[i].VarID == AVarID) {
      FValues[i].Value = AValue;
      // Drops a number still waiting, which would otherwise replace this text at the next read.
      if (i < FPending.size()) FPending[i].Pending = false;
      return;
    }
  FValues.emplace_back(AVarID, AValue);
}

void TLTO_CalculatedLocTypeVars::SetNumber(qint32 AVarID, double AValue, qint32 ADecimals) {
  size_t i = 0;
  while (i < FValues.size() && FValues[i].VarID != AVarID) ++i;
  if (i == FValues.size()) FValues.emplace_back(AVarID, QString());
  if (FPending.size() < FValues.size()) FPending.resize(FValues.size());
  // A number that was set earlier and not read is simply replaced, without ever being formatted.
  FPending[i] = {AValue, ADecimals, true};
}

QString TLTO_CalculatedLocTypeVars::GetValue(qint32 AVarID) const {
  const TLTO_CalculatedLocTypeVar* var = Find(AVarID);
  return var ? var->Value : QString();
}

// With top 2, bottom 4, reference level 10 and angle factor 0.5 the six values are 8, 6, 1, 2, 9
// and 8. The ids must be passed in this order.
void TLTO_CalculatedLocTypeVars::SetDepthsAndLevels(const std::array<qint32, 6>& AIDs, double ATop, double ABottom,
                                                    double AReferenceLevel, double AAngleFactor, qint32 ADecimals) {
  const double top = ATop * AAngleFactor;
  const double bottom = ABottom * AAngleFactor;
  const double values[] = {AReferenceLevel - ATop, AReferenceLevel - ABottom, top, bottom, AReferenceLevel - top,
                           AReferenceLevel - bottom};
  for (size_t i = 0; i < AIDs.size(); ++i) SetNumber(AIDs[i], values[i], ADecimals);
}

void TLTO_CalculatedLocTypeVars::SetLAYERInfo(double ATop, double ABottom, double AReferenceLevel,
                                              double AAngleFactor, qint32 ADecimals) {
  // The thickness and the two depths stay as measured, without the angle factor.
  SetNumber(cvLayerThickness, ABottom - ATop, ADecimals);
  SetNumber(cvLayerFrom, ATop, ADecimals);
  SetNumber(cvLayerTo, ABottom, ADecimals);
  SetDepthsAndLevels({cvLayerFromLevel, cvLayerToLevel, cvLayerTop, cvLayerBottom, cvLayerTopLevel, cvLayerBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}

// Sets six values; there is no id for the length or the uncorrected depths of a sample.
void TLTO_CalculatedLocTypeVars::SetPRBInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor,
                                            qint32 ADecimals) {
  SetDepthsAndLevels({cvSampleFromLevel, cvSampleToLevel, cvSampleTop, cvSampleBottom, cvSampleTopLevel,
                      cvSampleBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}

void TLTO_CalculatedLocTypeVars::SetFILInfo(double ATop, double ABottom, double AReferenceLevel, double AAngleFactor,
                                            qint32 ADecimals) {
  // The length is measured along the hole, so the angle factor is not applied.
  SetNumber(cvFilterLength, ABottom - ATop, ADecimals);
  SetDepthsAndLevels({cvFilterFromLevel, cvFilterToLevel, cvFilterTop, cvFilterBottom, cvFilterTopLevel,
                      cvFilterBottomLevel},
                     ATop, ABottom, AReferenceLevel, AAngleFactor, ADecimals);
}
