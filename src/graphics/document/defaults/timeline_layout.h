#pragma once
// The time-line chart a fresh installation publishes.

#include <QString>

// The chloride and sulphate contents (mg/l) of the water analyses of up to four requested
// boreholes over their sample dates: one colour per borehole, chloride as a solid curve,
// sulphate as a dashed one, a legend naming borehole and ion.
void WriteTimeLineLayout(const QString& AFileName);
