#pragma once
// The layouts a fresh installation publishes beside the demo page, drawn by the portal
// requests from the objects a request names: a borehole log sheet, a line of logs side
// by side at their elevations, a table of a borehole's layers, a site plan and a
// chart of a data sequence.

#include <QString>
#include <vector>

struct TDefaultLayout {
  QString URLName;   // the name requests give in LAYOUT
  QString FileName;  // the file in the data pool's folder
  void (*Write)(const QString& AFileName);
};

// Every default layout, in the order they are listed.
const std::vector<TDefaultLayout>& DefaultLayouts();

// One sheet per borehole: title block, depth scale, the layers with their fill signs and
// descriptions, samples, ground water, well and a legend at the foot that takes its room
// from the columns, at 1:100 with further pages when the borehole is longer than a page.
void WriteBoreholeLogLayout(const QString& AFileName);
// The logs of up to four requested boreholes beside one depth scale, each placed at its
// ground elevation.
void WriteSectionLayout(const QString& AFileName);
// A table of the layers of the first requested borehole: each layer's bottom depth, soil,
// colour and description; drawn as a page or answered as CSV.
void WriteLayerReportLayout(const QString& AFileName);
// The requested boreholes on a plan at 1:2500: grid with coordinates, a mark per drilling
// method, names, north arrow, scale bar and a legend of the marks.
void WriteSitePlanLayout(const QString& AFileName);
// The first data sequence of the first requested borehole as a curve of its values over
// depth at 1:100 (or the request's scale), beside a depth scale.
void WriteDataSequenceLayout(const QString& AFileName);
