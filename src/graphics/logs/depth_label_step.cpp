#include "graphics/logs/depth_label_step.h"

#include "core/real_numbers.h"

double ReadableDepthStep(double AStep, double AScaleUnitsPerWorld, qint32 ALabelHeight) {
  if (!(AStep > 0) || !(AScaleUnitsPerWorld > 0) || ALabelHeight <= 0) return AStep;
  // A label's height and a fifth of it between two labels, in scale units.
  const double needed = ALabelHeight * 1.2 * AScaleUnitsPerWorld;
  return AStep >= needed ? AStep : GetNiceStep125(needed);
}
