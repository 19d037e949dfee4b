#pragma once
// The source and draw type of a data-sequence series: the log elements read them
// from their settings, the builders of their depth tables (charts, stored objects)
// are told them.

#include <QtGlobal>

// Where a parameter's values come from, by the prefix of its name.
enum TSV_DataSequenceSource : quint8 {
  dsqsource_DataSequence = 0,
  dsqsource_Samples = 1,
  dsqsource_Layers = 2,
  dsqsource_GeneralData = 3,
  dsqsource_MESSamples = 4,
  dsqsource_MESObject = 5,
  dsqsource_MESFilters = 6,
  dsqsource_Query = 7
};

enum TDataSeqDrawType : quint8 {
  dsqdt_Curve = 0,
  dsqdt_bar = 1,
  dsqdt_table = 2,
  dsqdt_symbols = 3,
  dsqdt_CurveSymbols = 4
};
