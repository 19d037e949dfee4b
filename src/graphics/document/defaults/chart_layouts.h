#pragma once
// The chart layouts a fresh installation publishes, drawn by the portal requests from the
// objects a request names.

#include <QString>

// The water analyses of up to four requested boreholes in one Piper diagram: one symbol
// colour per borehole, each point named by its sample, a legend of the boreholes.
void WritePiperLayout(const QString& AFileName);
