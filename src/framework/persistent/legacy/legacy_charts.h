/*
 * Data classes for older charts, each filled by its own Load and otherwise plain public fields. A
 * chart owns its axes, walls, titles, legend and series through unique_ptr, and those own their
 * pens, brushes and fonts in turn, so deleting the chart frees the whole tree. Before Load the
 * numbers are 0, the flags false and the owned parts null. The series classes share
 * TCTO_VDBaseSeries, and the time-line layout extends the chart with a date range.
 */
#pragma once
// Older chart definitions and time-line layouts.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/legacy/legacy_objects.h"

// Chart enumerations, stored as byte ordinals. A stored byte beyond the last value
// is kept as it is read.
enum TAxisLabelStyle : quint8 { talAuto, talNone, talValue, talMark, talText };
// The position of a name is its stored value: gdLeftRight is 2. Putting a new name in the middle
// would change the meaning of stored bytes; the same holds for the other enumerations without
// explicit values.
enum TGradientDirection : quint8 {
  gdTopBottom,
  gdBottomTop,
  gdLeftRight,
  gdRightLeft,
  gdFromCenter,
  gdFromTopLeft,
  gdFromBottomLeft,
};
enum TLegendAlignment : quint8 { laLeft, laRight, laTop, laBottom };
enum TLegendStyle : quint8 { lsAuto, lsSeries, lsValues, lsLastValues };
// The fixed quint8 type lets a byte past ltsXAndPercent (9) be held without loss, so a switch over
// the style needs a way out for unknown values.
enum TLegendTextStyle : quint8 {
  ltsPlain,
  ltsLeftValue,
  ltsRightValue,
  ltsLeftPercent,
  ltsRightPercent,
  ltsXValue,
  ltsValue,
  ltsPercent,
  ltsXAndValue,
  ltsXAndPercent,
};
// psNothing is an ordinary value (9), apart from the Visible flag of the pointer; the two are
// stored separately and may disagree.
enum TSeriesPointerStyle : quint8 {
  psRectangle,
  psCircle,
  psTriangle,
  psDownTriangle,
  psCross,
  psDiagCross,
  psStar,
  psDiamond,
  psSmallDot,
  psNothing,
};
// The spelling bsCilinder is the identifier in use.
enum TBarStyle : quint8 { bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone };
enum TMultiBar : quint8 { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll };

// Color and style only, owned by whichever part it fills. The unique_ptr that holds it rules out
// implicit copies of that owner.
class TCTO_VDChartBrush : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint32 Color = 0;
  quint8 Style = 0;
};

class TCTO_VDChartPen : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint32 Color = 0;
  quint8 Mode = 0;
  quint8 Style = 0;
  // Signed 16 bits as stored; Load does not check the range, so a negative width is kept.
  qint16 Width = 0;
  bool Visible = false;
};

// Bit values, unlike the ordinals above, since several can apply at once: bold and italic together
// are 3. Load also goes through them in this order, which is the order of the stored bytes.
enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TCTO_VDChartFont : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString Name;
  // Signed, and taken over with its sign as stored.
  qint16 Height = 0;
  quint32 Color = 0;
  quint8 Style = 0;  // set of TFontStyle
};

class TCTO_VDChartAxisTitle : public TSObject {
 public:
  void Load(TSReader& reader) override;
  qint16 Angle = 0;
  QString Caption;
  // Null until Load has run; code that builds a title by hand has to set it before use.
  std::unique_ptr<TCTO_VDChartFont> Font;
};

// Scale, labels, grid and ticks of one axis. The chart holds four of these, each with its own pens
// and fonts, so changing one axis leaves the others alone.
class TCTO_VDChartAxis : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Three independent flags: the axis as a whole and each end of its range. Load does not derive
  // one from another.
  bool Automatic = false, AutomaticMaximum = false, AutomaticMinimum = false;
  std::unique_ptr<TCTO_VDChartPen> Axis;
  QString AxisValuesFormat;
  QString DateTimeFormat;
  bool ExactDateTime = false;
  std::unique_ptr<TCTO_VDChartPen> Grid;
  double Increment = 0;
  bool Inverted = false;
  bool Labels = false;
  qint16 LabelsAngle = 0;
  std::unique_ptr<TCTO_VDChartFont> LabelsFont;
  bool LabelsOnAxis = false;
  qint16 LabelsSeparation = 0;
  // Declared before LabelsSize but stored after it; the order of members here is not the stream
  // order.
  TAxisLabelStyle LabelStyle = talAuto;
  qint16 LabelsSize = 0;
  bool Logarithmic = false;
  // Load takes both ends as they are stored and does not check that Minimum lies below Maximum.
  double Maximum = 0;
  double Minimum = 0;
  qint16 MinorTickCount = 0;
  qint16 MinorTickLength = 0;
  std::unique_ptr<TCTO_VDChartPen> MinorTicks;
  bool RoundFirstLabel = false;
  qint16 TickInnerLength = 0;
  qint16 TickLength = 0;
  bool TickOnLabelsOnly = false;
  std::unique_ptr<TCTO_VDChartPen> TicksInner;
  std::unique_ptr<TCTO_VDChartPen> Ticks;
  std::unique_ptr<TCTO_VDChartAxisTitle> Title;
  qint16 TitleSize = 0;
  bool Visible = false;
};

class TCTO_VDChartWall : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDChartBrush> Brush;
  quint32 Color = 0;
  std::unique_ptr<TCTO_VDChartPen> Pen;
};

class TCTO_VDChartTitle : public TSObject {
 public:
  void Load(TSReader& reader) override;
  bool AdjustFrame = false;
  quint8 Alignment = 0;
  std::unique_ptr<TCTO_VDChartBrush> Brush;
  std::unique_ptr<TCTO_VDChartFont> Font;
  std::unique_ptr<TCTO_VDChartPen> Frame;
  // One entry per line of text, where the axis title has a single Caption.
  QStringList Text;
  bool Visible = false;
};

class TCTO_VDChartGradient : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // The default is the first value, 0, like that of the other enumeration fields in these classes.
  TGradientDirection Direction = gdTopBottom;
  quint32 StartColor = 0;
  quint32 EndColor = 0;
  bool Visible = false;
};

class TCTO_VDChartLegend : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegendAlignment Alignment = laLeft;
  quint32 Color = 0;
  qint16 ColorWidth = 0;
  std::unique_ptr<TCTO_VDChartPen> DividingLines;
  std::unique_ptr<TCTO_VDChartFont> Font;
  std::unique_ptr<TCTO_VDChartPen> Frame;
  bool Inverted = false;
  TLegendStyle LegendStyle = lsAuto;
  quint32 ShadowColor = 0;
  qint16 ShadowSize = 0;
  TLegendTextStyle TextStyle = ltsPlain;
  bool Visible = false;
  bool ResizeChart = false;
  qint16 HorizMargin = 0, VertMargin = 0, TopPos = 0;
  // Wider than the other legend numbers, in the stream as well.
  qint32 FirstValue = 0;
};

// Used by point and line series only; bar and area series have no pointer member.
class TCTO_VDSeriesPointer : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDChartPen> Pen;
  std::unique_ptr<TCTO_VDChartBrush> Brush;
  TSeriesPointerStyle Style = psRectangle;
  qint16 HorizSize = 0, VertSize = 0;
  bool Visible = false, Draw3d = false, InflateMargins = false;
};

// Fields common to all series kinds. It is registered as a class of its own too, so a series
// without further fields can be stored.
class TCTO_VDBaseSeries : public TSObject {
 public:
  void Load(TSReader& reader) override;
  QString DatTypDesc;
  QString FField;
  QString Name;
  qint16 FieldNr = 0, IdIndex = 0;
  bool ShowZero = false;
  qint16 Aggregation = 0, Typ = 0;
  double Faktor = 0, UnderLimit = 0;
  bool ShowInLegend = false, XValueDateTime = false, YValueDateTime = false;
  // Numbers, not pointers to the axes of the chart: the series does not own or reference a
  // TCTO_VDChartAxis.
  qint16 HorAxis = 0, VertAxis = 0;
  QString Comment;
  bool Invert = false;
  QString InvId;
};

class TCTO_VDPointSeries : public TCTO_VDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDSeriesPointer> Pointer;
};

class TCTO_VDLineSeries : public TCTO_VDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDChartPen> LinePen;
  // The brush style byte alone, not an owned TCTO_VDChartBrush as in bars and areas.
  quint8 LineBrush = 0;
  std::unique_ptr<TCTO_VDSeriesPointer> Pointer;
  // Two separate stored flags; Load keeps InvertedStairs even when Stairs is false.
  bool Stairs = false, InvertedStairs = false;
};

class TCTO_VDBarSeries : public TCTO_VDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDChartBrush> BarBrush;
  std::unique_ptr<TCTO_VDChartPen> BarPen;
  TBarStyle BarStyle = bsRectangle;
  TMultiBar MultiBar = mbNone;
};

class TCTO_VDAreaSeries : public TCTO_VDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TCTO_VDChartBrush> AreaBrush;
  std::unique_ptr<TCTO_VDChartPen> AreaPen;
};

class TCTO_VDSeriesList : public TColl {};

// The root of the tree of parts. Its Load expects the chart header first, so it is not read like a
// nested part that starts with its fields.
class TCTO_VDChart : public TSObject {
 public:
  void Load(TSReader& reader) override;
  quint32 Color = 0;
  std::unique_ptr<TCTO_VDChartBrush> Brush;
  quint8 BevelInner = 0, BevelOuter = 0;
  qint16 BevelWidth = 0, BorderWidth = 0;
  quint8 BorderStyle = 0;
  bool AxisVisible = false;
  quint32 BackColor = 0;
  std::unique_ptr<TCTO_VDChartAxis> BottomAxis;
  std::unique_ptr<TCTO_VDChartWall> BottomWall;
  qint16 Chart3dPercent = 0;
  bool ClipPoints = false;
  std::unique_ptr<TCTO_VDChartTitle> Foot;
  std::unique_ptr<TCTO_VDChartPen> Frame;
  std::unique_ptr<TCTO_VDChartGradient> Gradient;
  std::unique_ptr<TCTO_VDChartAxis> LeftAxis;
  std::unique_ptr<TCTO_VDChartWall> LeftWall;
  std::unique_ptr<TCTO_VDChartLegend> Legend;
  qint16 MarginBottom = 0, MarginLeft = 0, MarginRight = 0, MarginTop = 0;
  std::unique_ptr<TCTO_VDChartAxis> RightAxis;
  std::unique_ptr<TCTO_VDChartTitle> Title;
  std::unique_ptr<TCTO_VDChartAxis> TopAxis;
  bool View3D = false, View3DWalls = false;
  // Typed as the general collection, so the declaration does not tell the kinds of its items; a
  // reader has to find out the series class of each.
  std::unique_ptr<TColl> SeriesList;
  QString Comment;
  qint16 MetaResolutionX = 0, MetaResolutionY = 0;
};

// A chart with a time range. Being a TCTO_VDChart, it can go wherever code takes a chart.
class TCTO_VDZeitreihe : public TCTO_VDChart {
 public:
  void Load(TSReader& reader) override;
  quint8 ChartType = 0;
  // Already converted by LegacyTimeLineDate when loaded; saved values from an older file are not
  // kept in their original count.
  double FirstDate = 0, LastDate = 0;
  bool DateAutomatic = false;
};

// Dates of older time-line files count days from the year 1: values above
// 693594 are moved to the day count of today's dates.
double LegacyTimeLineDate(double stored);
