#pragma once
// The chart layouts a fresh installation publishes, drawn by the portal requests from the
// objects a request names.

#include <QRect>
#include <QString>
#include <memory>

class TVClass_Graphic;
class TVClass_MObjectFrame;
class TVClass_DataSeqSymbol;
class TVClass_DrawVDChart;
class TVClass_VDChartSerie;

constexpr quint32 kChartInk = 0x204080;  // lines and titles (BGR)
// The series' colours (BGR): red, green, blue, orange; one per requested object.
constexpr quint32 kSeriesColours[] = {0x0000C0, 0x00A000, 0xC00000, 0x0080FF};

// An A4 layout page with its border, one multi-object frame over it (AFrame) and the title
// at its top.
std::unique_ptr<TVClass_Graphic> NewChartPage(const QString& ADescription, const QString& AFrameName,
                                              const QString& ATitle, TVClass_MObjectFrame*& AFrame);
// A chart element of the type in the frame, named for its legend.
TVClass_DrawVDChart* AddChart(TVClass_MObjectFrame& AFrame, const QRect& ARect, const QString& AName, quint8 AType);
// Filled symbols of the default symbol library.
enum class TChartMark : quint16 { Circle = 1, Square = 2 };
// A filled symbol of the size (1/10 mm) in the colour (BGR); round unless told.
void SetRoundSymbol(TVClass_DataSeqSymbol& ASymbol, qint16 ASize, quint32 AColour,
                    TChartMark AMark = TChartMark::Circle);
void SetSeriesSymbol(TVClass_VDChartSerie& ASerie, qint16 ASize, quint32 AColour);
// The legend of the chart element's series across the page from ATop.
void AddChartLegend(TVClass_MObjectFrame& AFrame, qint32 ATop, const QString& AChartName);

// The water analyses of up to four requested boreholes in one Piper diagram: one symbol
// colour per borehole, each point named by its sample, a legend of the boreholes.
void WritePiperLayout(const QString& AFileName);
