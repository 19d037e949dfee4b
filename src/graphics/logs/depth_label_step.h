#pragma once
// The step of the labels of a depth axis at a coarse scale: logs, data sequences and any
// other depth axis grow their step along 1, 2, 5, 10 m ... until their labels stand clear
// of each other.

#include <QtGlobal>

// AStep (in scale units) when its labels, ALabelHeight world units high, stand at least a
// fifth of their height apart at AScaleUnitsPerWorld; otherwise the smallest step of the
// series 1, 2, 5 times a power of ten whose labels do. A step or scale that is not
// positive is returned as it is.
double ReadableDepthStep(double AStep, double AScaleUnitsPerWorld, qint32 ALabelHeight);
