#pragma once
// The time axis of a time-line chart: the rule for its start and end, its tick
// counts and its label settings, and the calculation of the final range, the tick
// unit and every tick's date and text. Time values are days from 1899-12-30.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/table.h"

class TVClass_Font;
class TVClass_LinkMapItems;
class TVDeviceContext;
struct TVL_DrawOptions;
class TVClass_LocalizeStrings;
class TVClass_VLConditionLinks;
class TWO_System;

enum TTisType : quint8 { tiaxt_auto, tiaxt_absolut, tiaxt_relativ, tiaxt_now };
enum TStiffRecordType : quint8 { srt_First, srt_Last };
enum TtatMode : quint8 { tatm_absolute, tatm_relative };
enum TTimeAxisRounder : quint8 {
  tar_Years100,
  tar_Years50,
  tar_Years20,
  tar_Years10,
  tar_Years5,
  tar_Years2,
  tar_Year,
  tar_Month,
  tar_HalfMonth,
  tar_Day,
  tar_HalfDay,
  tar_Hour,
  tar_HalfHour,
  tar_Minute,
};

// Calendar helpers over date-time numbers.
namespace timeaxis {
// Whole calendar months added; the day is clipped to the target month's last day.
double AddMonths(double ADateTime, int AMonths);
// The current local date and time.
double Now();
// Midnight of 1 January of the year.
double YearStart(int AYear);
int YearOf(double ADateTime);
}  // namespace timeaxis

class TVClass_VDTimeAxisRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeAxisRange, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TTisType StartType() const { return TTisType(GetPVByte(1)); }
  void SetStartType(TTisType V) { SetPVByte(1, V); }
  double StartAbsolute() const { return GetPVTDateTime(2); }
  void SetStartAbsolute(double V) { SetPVTDateTime(2, V); }
  TTimeRange StartRelativeType() const { return TTimeRange(GetPVByte(3)); }
  void SetStartRelativeType(TTimeRange V) { SetPVByte(3, V); }
  quint8 StartRelative() const { return GetPVByte(4); }
  void SetStartRelative(quint8 V) { SetPVByte(4, V); }
  bool StartRelativeRound() const { return GetPVBoolean(5); }
  void SetStartRelativeRound(bool V) { SetPVBoolean(5, V); }
  TTisType EndType() const { return TTisType(GetPVByte(6)); }
  void SetEndType(TTisType V) { SetPVByte(6, V); }
  double EndAbsolute() const { return GetPVTDateTime(7); }
  void SetEndAbsolute(double V) { SetPVTDateTime(7, V); }
  TTimeRange EndRelativeType() const { return TTimeRange(GetPVByte(8)); }
  void SetEndRelativeType(TTimeRange V) { SetPVByte(8, V); }
  quint8 EndRelative() const { return GetPVByte(9); }
  void SetEndRelative(quint8 V) { SetPVByte(9, V); }
  bool EndRelativeRound() const { return GetPVBoolean(10); }
  void SetEndRelativeRound(bool V) { SetPVBoolean(10, V); }
  TStiffRecordType StiffRecordType() const { return TStiffRecordType(GetPVByte(11)); }
  void SetStiffRecordType(TStiffRecordType V) { SetPVByte(11, V); }

  // The final start and end from the rule and the data limits; false for two relative
  // ends or an end not after the start. A start of a type without a rule of its own
  // (now) keeps the value handed in.
  bool FinalStartEnd(double AMinTimeStamp, double AMaxTimeStamp, double& AFinalStart, double& AFinalEnd);
  // End minus start after FinalStartEnd.
  double GetOutHorScale(double AMinTimeStamp, double AMaxTimeStamp);
  bool CanCalulate(double AMinTimeStamp, double AMaxTimeStamp);
  bool IsInRange() const { return true; }

  double FMinRange = 0, FMaxRange = 0;
  double FFinalStart = 0;
  double FFinalEnd = timeaxis::Now();
  bool FValidAuto = true;
};

class TVClass_VDTimeAxisScale : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeAxisScale, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  quint8 AnzahlHaupt() const { return GetPVByte(1); }
  void SetAnzahlHaupt(quint8 V) { SetPVByte(1, V); }
  quint8 AnzahlTeil() const { return GetPVByte(2); }
  void SetAnzahlTeil(quint8 V) { SetPVByte(2, V); }
  bool LogScale() const { return GetPVBoolean(3); }
  void SetLogScale(bool V) { SetPVBoolean(3, V); }
  bool Spiegel() const { return GetPVBoolean(4); }
  void SetSpiegel(bool V) { SetPVBoolean(4, V); }
};

class TVClass_VDTimeAxisText : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeAxisText, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  bool DoDraw() const { return GetPVBoolean(1); }
  void SetDoDraw(bool V) { SetPVBoolean(1, V); }
  TtatMode TextMode() const { return TtatMode(GetPVByte(2)); }
  void SetTextMode(TtatMode V) { SetPVByte(2, V); }
  QString DateTimeFormat() const { return GetPVString(3); }
  void SetDateTimeFormat(const QString& V) { SetPVString(3, V); }
  bool DoDrawStartEnd() const { return GetPVBoolean(4); }
  void SetDoDrawStartEnd(bool V) { SetPVBoolean(4, V); }
  TTimeRange RelativeMode() const { return TTimeRange(GetPVByte(5)); }
  void SetRelativeMode(TTimeRange V) { SetPVByte(5, V); }
  quint8 Decimals() const { return GetPVByte(6); }
  void SetDecimals(quint8 V) { SetPVByte(6, V); }
  TVClass_Font* Font() const;

  bool FinalDrawStartEnd() const { return TextMode() == tatm_absolute && DoDrawStartEnd(); }
  bool IsLogScale() const;
};

class TVClass_VDTimeLineAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineAxis, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;

  QString Title() const;
  void SetTitle(const QString& V);
  TVClass_VDTimeAxisRange* AxisRange() const { return GetObjectAs<TVClass_VDTimeAxisRange>(2); }
  TVClass_VDTimeAxisScale* AxisScale() const { return GetObjectAs<TVClass_VDTimeAxisScale>(3); }
  TVClass_VDTimeAxisText* AxisText() const { return GetObjectAs<TVClass_VDTimeAxisText>(4); }
  bool DrawUpperAxis() const { return GetPVBoolean(5); }
  void SetDrawUpperAxis(bool V) { SetPVBoolean(5, V); }
  TVClass_VLConditionLinks* ConditionLinks() const;
  TVClass_LocalizeStrings* Title_LocalizeStrings() const;

  // Final range, tick unit, step and count from the data limits.
  void CalculateDrawing(double MinAutoValue, double MaxAutoValue);
  // The date-time of main tick I and its label.
  double GetBetterTickDate(qint32 I, QString& TickText) const;
  // The label text whose extent the layout reserves for the tick labels.
  QString GetTextExtendSample(double MinAutoValue, double MaxAutoValue);
  // Width and height of that label in the label font, turned by its angle.
  void GetTextExtend(const TWO_System& World, double MinAutoValue, double MaxAutoValue, qint32& AW, qint32& AH);

  // Draws the axis below the chart area of the enclosing chart element (AParentClass):
  // main ticks with labels and grid lines, help ticks with theirs, and the labels of
  // the final start and end, on a linear or logarithmic scale. Given link-map items,
  // nothing is drawn.
  void HandleCalcAndDraw(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                         TVClass_LinkMapItems* ALinkMapItems, const QStringList* AObjectIDList);

  double StartValue = 0, EndValue = 0, HelpStep = 0;
  TTimeAxisRounder AxisRounder = tar_Day;
  qint32 Stepper = 1;
  qint32 EndCounter = 0;
};
