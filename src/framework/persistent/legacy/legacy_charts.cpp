/*
 * Rebuilds older chart definitions from a stream. Each Load reads its fields one by one in stored
 * order, with no field names or lengths to check against, so the order and width of the reads are
 * the file format. Nested parts such as pens, fonts and axes come through GetAs at the place where
 * they were stored, and series classes read their common part first through TCTO_VDBaseSeries. A
 * time-line layout reads a whole chart and then its own header and dates.
 * RegisterLegacyChartClasses ties the classes to their stream names and numbers.
 */
#include "framework/persistent/legacy/legacy_charts.h"

namespace {
// A stored flag takes one byte, and every value but 0 counts as true, so 255 reads as true just as
// 1 does.
bool ReadBool(TSReader& r) { return r.ReadByte() != 0; }
}  // namespace

void TCTO_VDChartBrush::Load(TSReader& r) {
  Color = r.ReadUInt32();
  Style = r.ReadByte();
}

void TCTO_VDChartPen::Load(TSReader& r) {
  Color = r.ReadUInt32();
  Mode = r.ReadByte();
  Style = r.ReadByte();
  Width = r.ReadInt16();
  Visible = ReadBool(r);
}

// The four styles are stored as four separate bytes but kept as one set of bits.
void TCTO_VDChartFont::Load(TSReader& r) {
  Name = r.ReadString();
  Height = r.ReadInt16();
  Color = r.ReadUInt32();
  // Cleared first because the loop only adds bits; a second Load into the same object would
  // otherwise keep old styles.
  Style = 0;
  // The list gives the stored order of the bytes. Unlike ReadBool, only the value 1 sets a style:
  // bytes 1, 0, 1, 0 give fsBold | fsUnderline = 5, while a byte of 2 sets nothing.
  for (quint8 s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (r.ReadByte() == 1) Style |= s;
}

void TCTO_VDChartAxisTitle::Load(TSReader& r) {
  Angle = r.ReadInt16();
  Caption = r.ReadString();
  Font = GetAs<TCTO_VDChartFont>(r);
}

// The longest run of mixed reads here: one flag, number or text too many or too few shifts all
// that follows, including the nested pens and fonts. Check changes against the stored order, not
// against the order of the members.
void TCTO_VDChartAxis::Load(TSReader& r) {
  Automatic = ReadBool(r);
  AutomaticMaximum = ReadBool(r);
  AutomaticMinimum = ReadBool(r);
  Axis = GetAs<TCTO_VDChartPen>(r);
  AxisValuesFormat = r.ReadString();
  DateTimeFormat = r.ReadString();
  ExactDateTime = ReadBool(r);
  Grid = GetAs<TCTO_VDChartPen>(r);
  Increment = r.ReadDouble();
  Inverted = ReadBool(r);
  Labels = ReadBool(r);
  LabelsAngle = r.ReadInt16();
  LabelsFont = GetAs<TCTO_VDChartFont>(r);
  LabelsOnAxis = ReadBool(r);
  LabelsSeparation = r.ReadInt16();
  LabelsSize = r.ReadInt16();  // stored before the label style
  LabelStyle = TAxisLabelStyle(r.ReadByte());
  Logarithmic = ReadBool(r);
  Maximum = r.ReadDouble();
  Minimum = r.ReadDouble();
  MinorTickCount = r.ReadInt16();
  MinorTickLength = r.ReadInt16();
  MinorTicks = GetAs<TCTO_VDChartPen>(r);
  RoundFirstLabel = ReadBool(r);
  TickInnerLength = r.ReadInt16();
  TickLength = r.ReadInt16();
  TickOnLabelsOnly = ReadBool(r);
  // The inner ticks are stored before the outer ones; both are pens, so swapping these two lines
  // would still read without a mismatch but exchange their looks.
  TicksInner = GetAs<TCTO_VDChartPen>(r);
  Ticks = GetAs<TCTO_VDChartPen>(r);
  Title = GetAs<TCTO_VDChartAxisTitle>(r);
  TitleSize = r.ReadInt16();
  Visible = ReadBool(r);
}

void TCTO_VDChartWall::Load(TSReader& r) {
  Brush = GetAs<TCTO_VDChartBrush>(r);
  Color = r.ReadUInt32();
  Pen = GetAs<TCTO_VDChartPen>(r);
}

void TCTO_VDChartTitle::Load(TSReader& r) {
  AdjustFrame = ReadBool(r);
  Alignment = r.ReadByte();
  Brush = GetAs<TCTO_VDChartBrush>(r);
  Font = GetAs<TCTO_VDChartFont>(r);
  Frame = GetAs<TCTO_VDChartPen>(r);
  // The title is a list of lines, read by a different call than the single texts of the axis.
  Text = r.ReadUSStrColl();
  Visible = ReadBool(r);
}

void TCTO_VDChartGradient::Load(TSReader& r) {
  Direction = TGradientDirection(r.ReadByte());
  StartColor = r.ReadUInt32();
  EndColor = r.ReadUInt32();
  Visible = ReadBool(r);
}

void TCTO_VDChartLegend::Load(TSReader& r) {
  Alignment = TLegendAlignment(r.ReadByte());
  Color = r.ReadUInt32();
  ColorWidth = r.ReadInt16();
  DividingLines = GetAs<TCTO_VDChartPen>(r);
  Font = GetAs<TCTO_VDChartFont>(r);
  Frame = GetAs<TCTO_VDChartPen>(r);
  Inverted = ReadBool(r);
  LegendStyle = TLegendStyle(r.ReadByte());
  ShadowColor = r.ReadUInt32();
  ShadowSize = r.ReadInt16();
  TextStyle = TLegendTextStyle(r.ReadByte());
  Visible = ReadBool(r);
  ResizeChart = ReadBool(r);
  HorizMargin = r.ReadInt16();
  VertMargin = r.ReadInt16();
  TopPos = r.ReadInt16();
  // The one 32-bit signed number of the legend; the sizes and margins before it take 16 bits each.
  FirstValue = r.ReadInt32();
}

void TCTO_VDSeriesPointer::Load(TSReader& r) {
  Pen = GetAs<TCTO_VDChartPen>(r);
  Brush = GetAs<TCTO_VDChartBrush>(r);
  Style = TSeriesPointerStyle(r.ReadByte());
  HorizSize = r.ReadInt16();
  VertSize = r.ReadInt16();
  Visible = ReadBool(r);
  Draw3d = ReadBool(r);
  InflateMargins = ReadBool(r);
}

// The common head of each series kind. The derived classes call this before they read anything of
// their own, as their fields follow it in the stream.
void TCTO_VDBaseSeries::Load(TSReader& r) {
  DatTypDesc = r.ReadShortDescriptor();
  FField = r.ReadString();
  Name = r.ReadString();
  FieldNr = r.ReadInt16();
  IdIndex = r.ReadInt16();
  ShowZero = ReadBool(r);
  Aggregation = r.ReadInt16();
  Typ = r.ReadInt16();
  // Both limits are read with ReadReal, although they end up in double members like the axis
  // values read with ReadDouble; the two calls are not interchangeable.
  Faktor = r.ReadReal();
  UnderLimit = r.ReadReal();
  ShowInLegend = ReadBool(r);
  XValueDateTime = ReadBool(r);
  YValueDateTime = ReadBool(r);
  HorAxis = r.ReadInt16();
  VertAxis = r.ReadInt16();
  Comment = r.ReadString();
  Invert = ReadBool(r);
  // The only text of a series read with ReadString16 instead of ReadString.
  InvId = r.ReadString16();
}

void TCTO_VDPointSeries::Load(TSReader& r) {
  TCTO_VDBaseSeries::Load(r);
  Pointer = GetAs<TCTO_VDSeriesPointer>(r);
}

void TCTO_VDLineSeries::Load(TSReader& r) {
  TCTO_VDBaseSeries::Load(r);
  LinePen = GetAs<TCTO_VDChartPen>(r);
  // A single byte here, where bars and areas store a whole brush object.
  LineBrush = r.ReadByte();
  Pointer = GetAs<TCTO_VDSeriesPointer>(r);
  Stairs = ReadBool(r);
  InvertedStairs = ReadBool(r);
}

void TCTO_VDBarSeries::Load(TSReader& r) {
  TCTO_VDBaseSeries::Load(r);
  BarBrush = GetAs<TCTO_VDChartBrush>(r);
  BarPen = GetAs<TCTO_VDChartPen>(r);
  BarStyle = TBarStyle(r.ReadByte());
  MultiBar = TMultiBar(r.ReadByte());
}

void TCTO_VDAreaSeries::Load(TSReader& r) {
  TCTO_VDBaseSeries::Load(r);
  AreaBrush = GetAs<TCTO_VDChartBrush>(r);
  AreaPen = GetAs<TCTO_VDChartPen>(r);
}

// Reads the version header, then the chart's fields and nested parts. A time-line layout runs this
// as its first step.
void TCTO_VDChart::Load(TSReader& r) {
  // The header stands before the first field, so it has to be consumed before Color.
  ReadLegacyVersionHeader(r, STMIdf_Chart);
  Color = r.ReadUInt32();
  Brush = GetAs<TCTO_VDChartBrush>(r);
  BevelInner = r.ReadByte();
  BevelOuter = r.ReadByte();
  BevelWidth = r.ReadInt16();
  BorderWidth = r.ReadInt16();
  BorderStyle = r.ReadByte();
  AxisVisible = ReadBool(r);
  BackColor = r.ReadUInt32();
  BottomAxis = GetAs<TCTO_VDChartAxis>(r);
  BottomWall = GetAs<TCTO_VDChartWall>(r);
  Chart3dPercent = r.ReadInt16();
  ClipPoints = ReadBool(r);
  Foot = GetAs<TCTO_VDChartTitle>(r);
  Frame = GetAs<TCTO_VDChartPen>(r);
  Gradient = GetAs<TCTO_VDChartGradient>(r);
  LeftAxis = GetAs<TCTO_VDChartAxis>(r);
  LeftWall = GetAs<TCTO_VDChartWall>(r);
  Legend = GetAs<TCTO_VDChartLegend>(r);
  MarginBottom = r.ReadInt16();
  MarginLeft = r.ReadInt16();
  MarginRight = r.ReadInt16();
  MarginTop = r.ReadInt16();
  RightAxis = GetAs<TCTO_VDChartAxis>(r);
  Title = GetAs<TCTO_VDChartTitle>(r);
  TopAxis = GetAs<TCTO_VDChartAxis>(r);
  View3D = ReadBool(r);
  View3DWalls = ReadBool(r);
  // The series come as one collection with each item read as an object of its own class, so a
  // chart can mix lines, bars and other kinds.
  SeriesList = GetAs<TColl>(r);
  Comment = r.ReadString();
  MetaResolutionX = r.ReadInt16();
  MetaResolutionY = r.ReadInt16();
}

// The comparison is strict: 730000 becomes 36406, 693595 becomes 1, and 693594 itself stays as it
// is. A date already in the newer count, such as 36406, passes unchanged, so converting twice does
// no harm to it.
double LegacyTimeLineDate(double stored) { return stored > 693594 ? stored - 693594 : stored; }

// The stream holds two headers: the chart's, read inside the base Load, and then the layout's own.
// Calling the base later would take chart data for the layout header.
void TCTO_VDZeitreihe::Load(TSReader& r) {
  TCTO_VDChart::Load(r);
  ReadLegacyVersionHeader(r, STMIdf_Z_Layout);
  ChartType = r.ReadByte();
  // Both ends go through the same conversion, each judged by its own value.
  FirstDate = LegacyTimeLineDate(r.ReadDouble());
  LastDate = LegacyTimeLineDate(r.ReadDouble());
  DateAutomatic = ReadBool(r);
}

// The numbers fall into two groups: 3500 to 3509 for the parts of a chart, 3550 to 3556 for
// series, charts and layouts. Name and number identify a class in stored data, so a changed pair
// would no longer fit existing files.
void RegisterLegacyChartClasses() {
  RegisterSObject<TCTO_VDChartBrush>("TCTO_VDChartBrush", 3500);
  RegisterSObject<TCTO_VDChartPen>("TCTO_VDChartPen", 3501);
  RegisterSObject<TCTO_VDChartFont>("TCTO_VDChartFont", 3502);
  RegisterSObject<TCTO_VDSeriesPointer>("TCTO_VDSeriesPointer", 3503);
  RegisterSObject<TCTO_VDChartWall>("TCTO_VDChartWall", 3504);
  RegisterSObject<TCTO_VDChartGradient>("TCTO_VDChartGradient", 3505);
  RegisterSObject<TCTO_VDChartTitle>("TCTO_VDChartTitle", 3506);
  RegisterSObject<TCTO_VDChartAxisTitle>("TCTO_VDChartAxisTitle", 3507);
  RegisterSObject<TCTO_VDChartLegend>("TCTO_VDChartLegend", 3508);
  RegisterSObject<TCTO_VDChartAxis>("TCTO_VDChartAxis", 3509);
  RegisterSObject<TCTO_VDBaseSeries>("TCTO_VDBaseSeries", 3550);
  RegisterSObject<TCTO_VDPointSeries>("TCTO_VDPointSeries", 3551);
  RegisterSObject<TCTO_VDLineSeries>("TCTO_VDLineSeries", 3552);
  RegisterSObject<TCTO_VDBarSeries>("TCTO_VDBarSeries", 3553);
  RegisterSObject<TCTO_VDAreaSeries>("TCTO_VDAreaSeries", 3554);
  RegisterSObject<TCTO_VDChart>("TCTO_VDChart", 3555);
  RegisterSObject<TCTO_VDZeitreihe>("TCTO_VDZeitreihe", 3556);
}
