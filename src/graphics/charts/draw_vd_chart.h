#pragma once
// TVClass_DrawVDChart: the chart element of a layout. What it holds so far: its
// position record and its kind, so that a data sequence coloured by a chart legend
// finds it by name and asks it for the legend of one chart series. Its chart
// settings, series and drawing come with the charts.

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"

class TVClass_DrawVDChart : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawVDChart, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;

  using TVClass_GraphicElementar::CalculateLegend;
  // The chart has no series of its own yet, so no series number names one and the
  // pictures keep their colours.
  void CalculateLegend(qint32 ASerieNr, TSVO_DataSeqPics* ASONPics) override;
};
