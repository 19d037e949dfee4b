#pragma once
// The grain-size chart a fresh installation publishes.

#include <QString>

// The sieve curves of up to four requested samples in one grain-size chart: one line
// colour per sample, a legend naming the samples.
void WriteGrainSizeLayout(const QString& AFileName);
