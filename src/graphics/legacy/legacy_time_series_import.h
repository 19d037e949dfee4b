#pragma once
// Charts of older graphics become time-line charts. Only a legacy time series brings
// content: its data, aggregation and statistic series with their formulas, axes of the
// values and their look; any other legacy chart leaves an empty time-line chart.

class TVClass_VDChartParams;
struct TVLPG_GRFChartParam;

void ImportLegacyTimeSeriesChart(const TVLPG_GRFChartParam& AParams, TVClass_VDChartParams& AChartParams);
