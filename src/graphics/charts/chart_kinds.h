#pragma once
// The chart kinds and the chart axis as places in a chart tree: the value axes and
// chart parameters below them ask which kind of chart and which axis they lie in.
// Their settings come with the charts.

#include "model/framework/tv_vardok.h"

class TVClass_VDChartAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartAxis, TV_Vardok)
};

class TVClass_VDChartXY : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartXY, TV_Vardok)
};

class TVClass_VDChartCircle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartCircle, TV_Vardok)
};

class TVClass_VDChartTriangle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangle, TV_Vardok)
};

class TVClass_VDChartTriangleDurov : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok)
};

class TVClass_VDChartHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartHistogram, TV_Vardok)
};

class TVClass_XAxisHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_XAxisHistogram, TV_Vardok)
};
