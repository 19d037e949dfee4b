/*
 * Turns the time stamps of the data into the range, tick distance and tick labels of a chart's
 * time axis. FinalStartEnd resolves the range settings; CalculateDrawing takes that range, picks a
 * calendar unit from a table and stores the unit, the stepper and the tick count.
 * GetBetterTickDate reads this stored state, so CalculateDrawing has to succeed before it.
 * Date-times are doubles that count in days, which is why hours and minutes appear as fractions
 * such as 1 / 24. Label measuring works from the range alone and can come before CalculateDrawing.
 */
#include "graphics/timelines/timeline/time_axis.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "model/links/portal_links.h"
#include "graphics/logs/chart_parameter.h"
#include "drawing/font.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeAxisRange, TV_Vardok, 391,
                       {1, "StartType", "TV_PropertyByte"},
                       {2, "StartAbsolute", "TV_PropertyDateTime"},
                       {3, "StartRelativeType", "TV_PropertyByte"},
                       {4, "StartRelative", "TV_PropertyByte"},
                       {5, "StartRelativeRound", "TV_PropertyBoolean"},
                       {6, "EndType", "TV_PropertyByte"},
                       {7, "EndAbsolute", "TV_PropertyDateTime"},
                       {8, "EndRelativeType", "TV_PropertyByte"},
                       {9, "EndRelative", "TV_PropertyByte"},
                       {10, "EndRelativeRound", "TV_PropertyBoolean"},
                       {11, "StiffRecordType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeAxisScale, TV_Vardok, 387,
                       {1, "AnzahlHaupt", "TV_PropertyByte"},
                       {2, "AnzahlTeil", "TV_PropertyByte"},
                       {3, "LogScale", "TV_PropertyBoolean"},
                       {4, "Spiegel", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeAxisText, TV_Vardok, 388,
                       {1, "DoDraw", "TV_PropertyBoolean"},
                       {2, "TextMode", "TV_PropertyByte"},
                       {3, "DateTimeFormat", "TV_PropertyString"},
                       {4, "DoDrawStartEnd", "TV_PropertyBoolean"},
                       {5, "RelativeMode", "TV_PropertyByte"},
                       {6, "Decimals", "TV_PropertyByte"},
                       {7, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineAxis, TV_Vardok, 384,
                       {1, "Title", "TV_PropertyString"},
                       {2, "AxisRange", "TVClass_VDTimeAxisRange"},
                       {3, "AxisScale", "TVClass_VDTimeAxisScale"},
                       {4, "AxisText", "TVClass_VDTimeAxisText"},
                       {5, "DrawUpperAxis", "TV_PropertyBoolean"},
                       {6, "ConditionLinks", "TVClass_VLConditionLinks"},
                       {7, "Title_LocalizeStrings", "TVClass_LocalizeStrings"})

namespace {

// Both are doubles so that an int count divided by them keeps its fraction: 90 minutes are 90 /
// 1440 = 0.0625 days, where int division would give 0.
constexpr double kMinutesPerDay = 1440;
constexpr double kHoursPerDay = 24;

TDateTimeParts Decode(double ADateTime) {
  TDateTimeParts p;
  TryDecodeDateTime(ADateTime, p);
  return p;
}

double Encode(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0, int AMSec = 0) {
  double date = 0, time = 0;
  TryEncodeDateParts(AYear, AMonth, ADay, date);
  TryEncodeTimeParts(AHour, AMinute, ASecond, AMSec, time);
  return CombineDateAndTime(date, time);
}

// Cut down to the beginning of the unit (minutes to years); other units unchanged.
double CutToUnit(double ADateTime, TTimeRange AUnit) {
  const TDateTimeParts p = Decode(ADateTime);
  switch (AUnit) {
    case tiaxrt_minutes: return Encode(p.Year, p.Month, p.Day, p.Hour, p.Minute);
    case tiaxrt_hours: return Encode(p.Year, p.Month, p.Day, p.Hour);
    case tiaxrt_days: return Encode(p.Year, p.Month, p.Day);
    case tiaxrt_months: return Encode(p.Year, p.Month, 1);
    case tiaxrt_years: return Encode(p.Year, 1, 1);
    default: return ADateTime;
  }
}

// ACount units (minutes to years) added; other units unchanged.
double AddUnits(double ADateTime, TTimeRange AUnit, int ACount) {
  switch (AUnit) {
    case tiaxrt_minutes: return ADateTime + ACount / kMinutesPerDay;
    case tiaxrt_hours: return ADateTime + ACount / kHoursPerDay;
    case tiaxrt_days: return ADateTime + ACount;
    case tiaxrt_months: return timeaxis::AddMonths(ADateTime, ACount);
    case tiaxrt_years: return timeaxis::AddMonths(ADateTime, 12 * ACount);
    default: return ADateTime;
  }
}

// Relies on the enum order. For a value past tiaxrt_years FinalStartEnd skips the relative step,
// as AddUnits would change nothing.
bool IsCalendarUnit(TTimeRange AUnit) { return AUnit <= tiaxrt_years; }

// UnitLength is in days and serves to choose a unit and count ticks. Stepping says whether one
// tick step may span several units; without it the Stepper is 1. The rows have to stay in
// descending length, because CalculateDrawing takes the first one shorter than its step, and the
// last row is the fallback.
struct TRounderRow {
  TTimeAxisRounder Rounder;
  double UnitLength;
  bool Stepping;
};

// Searched from the top. Five years count 1780 days, not 1825.
constexpr TRounderRow kRounders[] = {
    {tar_Years100, 36500, false}, {tar_Years50, 18250, false}, {tar_Years20, 7300, false},
    {tar_Years10, 3650, false},   {tar_Years5, 1780, false},   {tar_Years2, 730, false},
    {tar_Year, 365, true},        {tar_Month, 30, true},       {tar_HalfMonth, 15, false},
    {tar_Day, 1, true},           {tar_HalfDay, 0.5, false},   {tar_Hour, 1.0 / 24, true},
    {tar_HalfHour, 1.0 / 48, false}, {tar_Minute, 1.0 / 1440, true},
};

const TRounderRow& RowOf(TTimeAxisRounder ARounder) {
  for (const TRounderRow& r : kRounders)
    if (r.Rounder == ARounder) return r;
  return kRounders[std::size(kRounders) - 1];
}

}  // namespace

namespace timeaxis {

double AddMonths(double ADateTime, int AMonths) {
  TDateTimeParts p = Decode(ADateTime);
  // Counting months from year 0 lets a change of year need no special case: 15 January 2024 less
  // one month is 2024 * 12 + 0 - 1 = 24287, which splits into year 2023 and month 11 + 1 = 12.
  int months = p.Year * 12 + (p.Month - 1) + AMonths;
  const int year = months / 12;
  const int month = months % 12 + 1;
  // A day the target month lacks becomes its last day: 31 January 2024 plus one month gives 29
  // February. Going back a month then gives 29 January, not 31.
  const int lastDay = QDate(year, month, 1).daysInMonth();
  return Encode(year, month, std::min(p.Day, lastDay), p.Hour, p.Minute, p.Second, p.MSec);
}

double Now() { return DateTimeValueFromQt(QDateTime::currentDateTime()); }

double YearStart(int AYear) { return Encode(AYear, 1, 1); }

int YearOf(double ADateTime) { return Decode(ADateTime).Year; }

}  // namespace timeaxis

// ---- Range ------------------------------------------------------------------------

void TVClass_VDTimeAxisRange::InitProperties() {
  inherited::InitProperties();
  // The year is read when the range is set up and its bounds are stored, so they don't move on
  // with the calendar. They take effect once a type is set to absolute.
  const int year = timeaxis::YearOf(timeaxis::Now());
  if (InitProperty<TV_PropertyByte>(1)) SetStartType(tiaxt_auto);
  if (InitProperty<TV_PropertyDateTime>(2)) SetStartAbsolute(timeaxis::YearStart(year));
  if (InitProperty<TV_PropertyByte>(3)) SetStartRelativeType(tiaxrt_months);
  if (InitProperty<TV_PropertyByte>(4)) SetStartRelative(3);
  if (InitProperty<TV_PropertyByte>(5)) SetStartRelativeRound(false);
  if (InitProperty<TV_PropertyByte>(6)) SetEndType(tiaxt_auto);
  if (InitProperty<TV_PropertyDateTime>(7)) SetEndAbsolute(timeaxis::YearStart(year + 1));
  if (InitProperty<TV_PropertyByte>(8)) SetEndRelativeType(tiaxrt_months);
  if (InitProperty<TV_PropertyByte>(9)) SetEndRelative(3);
  if (InitProperty<TV_PropertyByte>(10)) SetEndRelativeRound(false);
  if (InitProperty<TV_PropertyByte>(11)) SetStiffRecordType(srt_First);
}

QString TVClass_VDTimeAxisRange::GetUserClassName() const { return GetMsgText(3397); }

bool TVClass_VDTimeAxisRange::FinalStartEnd(double AMinTimeStamp, double AMaxTimeStamp, double& AFinalStart,
                                            double& AFinalEnd) {
  FMinRange = AMinTimeStamp;
  FMaxRange = AMaxTimeStamp;
  // Two relative ends have no fixed point to count from. The outputs stay untouched on this path,
  // so GetOutHorScale, which starts both at 0, returns 0.
  if (StartType() == tiaxt_relativ && EndType() == tiaxt_relativ) return false;

  if (StartType() == tiaxt_auto) AFinalStart = AMinTimeStamp;
  else if (StartType() == tiaxt_absolut) AFinalStart = StartAbsolute();

  if (EndType() == tiaxt_auto) AFinalEnd = AMaxTimeStamp;
  else if (EndType() == tiaxt_absolut) AFinalEnd = EndAbsolute();
  else if (EndType() == tiaxt_now) AFinalEnd = timeaxis::Now();

  // Needs AFinalEnd, so the fixed ends are resolved first. With an end of 10 May 2024 12:00 and 3
  // months, the start is 10 February 12:00; rounding cuts it to 1 February 00:00.
  if (StartType() == tiaxt_relativ && IsCalendarUnit(StartRelativeType())) {
    AFinalStart = AddUnits(AFinalEnd, StartRelativeType(), -int(StartRelative()));
    if (StartRelativeRound()) AFinalStart = CutToUnit(AFinalStart, StartRelativeType());
  }
  // The mirror case counts on from AFinalStart. 10 February 2024 plus 3 months is 10 May; rounding
  // cuts that to 1 May and adds a month, giving 1 June, so rounding widens the range at this end
  // too.
  if (EndType() == tiaxt_relativ && IsCalendarUnit(EndRelativeType())) {
    AFinalEnd = AddUnits(AFinalStart, EndRelativeType(), EndRelative());
    // An end already on a boundary still moves one unit on.
    if (EndRelativeRound()) AFinalEnd = AddUnits(CutToUnit(AFinalEnd, EndRelativeType()), EndRelativeType(), 1);
  }

  // A single time stamp would give an empty range; with both ends automatic it is spread to 30
  // days around that moment. Equal ends from other settings stay equal and are reported as invalid
  // below.
  if (AFinalStart == AFinalEnd && StartType() == tiaxt_auto && EndType() == tiaxt_auto) {
    AFinalStart -= 15;
    AFinalEnd += 15;
  }
  FFinalStart = AFinalStart;
  FFinalEnd = AFinalEnd;
  // An empty or reversed range gives false, yet its ends are already in the outputs and the
  // fields, so a caller has to test the result before using them.
  FValidAuto = AFinalEnd > AFinalStart;
  return FValidAuto;
}

// The result of FinalStartEnd isn't tested, so the span can be 0 or negative. Like CanCalulate,
// this call replaces the range fields an earlier one stored.
double TVClass_VDTimeAxisRange::GetOutHorScale(double AMinTimeStamp, double AMaxTimeStamp) {
  double start = 0, end = 0;
  FinalStartEnd(AMinTimeStamp, AMaxTimeStamp, start, end);
  return end - start;
}

bool TVClass_VDTimeAxisRange::CanCalulate(double AMinTimeStamp, double AMaxTimeStamp) {
  double start = 0, end = 0;
  return FinalStartEnd(AMinTimeStamp, AMaxTimeStamp, start, end);
}

// ---- Scale and text ---------------------------------------------------------------

void TVClass_VDTimeAxisScale::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetAnzahlHaupt(10);
  if (InitProperty<TV_PropertyByte>(2)) SetAnzahlTeil(1);
  if (InitProperty<TV_PropertyByte>(3)) SetLogScale(false);
  if (InitProperty<TV_PropertyByte>(4)) SetSpiegel(false);
}

QString TVClass_VDTimeAxisScale::GetUserClassName() const { return GetMsgText(1281); }

void TVClass_VDTimeAxisText::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDoDraw(true);
  if (InitProperty<TV_PropertyByte>(2)) SetTextMode(tatm_absolute);
  if (InitProperty<TV_PropertyString>(3)) SetDateTimeFormat(QStringLiteral("DD.MM.YYYY"));
  if (InitProperty<TV_PropertyByte>(4)) SetDoDrawStartEnd(true);
  if (InitProperty<TV_PropertyByte>(5)) SetRelativeMode(tiaxrt_days);
  if (InitProperty<TV_PropertyByte>(6)) SetDecimals(0);
  if (InitVardokClass<TVClass_Font>(7, 7)) Font()->SetFontAngle(3150);
}

QString TVClass_VDTimeAxisText::GetUserClassName() const { return GetMsgText(1118); }

TVClass_Font* TVClass_VDTimeAxisText::Font() const { return GetObjectAs<TVClass_Font>(7); }

// The log setting belongs to the axis scale, so the text climbs to the enclosing axis for it.
// Outside an axis the answer is false.
bool TVClass_VDTimeAxisText::IsLogScale() const {
  const auto* axis = dynamic_cast<const TVClass_VDTimeLineAxis*>(GetParentClass(TVClass_VDTimeLineAxis::StaticClass()));
  return axis && axis->AxisScale() && axis->AxisScale()->LogScale();
}

// ---- Axis -------------------------------------------------------------------------

void TVClass_VDTimeLineAxis::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VDTimeAxisRange>(2, 2);
  InitVardokClass<TVClass_VDTimeAxisScale>(3, 3);
  InitVardokClass<TVClass_VDTimeAxisText>(4, 4);
  if (InitProperty<TV_PropertyByte>(5)) SetDrawUpperAxis(false);
  InitVardokClass<TVClass_VLConditionLinks>(6, 6);
  InitVardokClass<TVClass_LocalizeStrings>(7, 7);
}

void TVClass_VDTimeLineAxis::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepStoredAsLocalized(*this, 1, 7);
}

QString TVClass_VDTimeLineAxis::GetUserClassName() const { return GetMsgText(3371); }
QString TVClass_VDTimeLineAxis::Title() const { return LocalizedText(*this, 1, 7); }
void TVClass_VDTimeLineAxis::SetTitle(const QString& V) { SetLocalizedText(*this, 1, 7, V); }

TVClass_VLConditionLinks* TVClass_VDTimeLineAxis::ConditionLinks() const {
  return GetObjectAs<TVClass_VLConditionLinks>(6);
}

TVClass_LocalizeStrings* TVClass_VDTimeLineAxis::Title_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(7);
}

void TVClass_VDTimeLineAxis::CalculateDrawing(double MinAutoValue, double MaxAutoValue) {
  if (!AxisRange()->FinalStartEnd(MinAutoValue, MaxAutoValue, StartValue, EndValue)) return;
  const double span = EndValue - StartValue;
  // One main tick leaves no interval to divide by: it counts like 0, one interval.
  const quint8 count = AxisScale()->AnzahlHaupt();
  const double step = count > 1 ? span / (count - 1) : span;

  const TRounderRow* row = &kRounders[std::size(kRounders) - 1];
  if (AxisText()->TextMode() == tatm_relative) {
    switch (AxisText()->RelativeMode()) {
      case tiaxrt_minutes: row = &RowOf(tar_Minute); break;
      case tiaxrt_hours: row = &RowOf(tar_Hour); break;
      case tiaxrt_months: row = &RowOf(tar_Month); break;
      case tiaxrt_years: row = &RowOf(tar_Year); break;
      default: row = &RowOf(tar_Day); break;
    }
  } else {
    // The comparison is strict. A step of 10 days passes the half month (15) and stops at the day;
    // a step of exactly 30 isn't longer than the month and goes to the half month. A step of a
    // minute or less keeps the minute row set above.
    for (const TRounderRow& r : kRounders)
      if (r.UnitLength < step) {
        row = &r;
        break;
      }
  }
  AxisRounder = row->Rounder;
  // Rounding can give 0 in relative mode, where the setting fixes the unit: a 10 day step in years
  // is 10 / 365. The floor of 1 keeps HelpStep above 0 and the divisor for EndCounter from being
  // 0.
  Stepper = row->Stepping ? qint32(std::max<qint64>(1, Round(step / row->UnitLength))) : 1;
  HelpStep = Stepper * row->UnitLength / (AxisScale()->AnzahlTeil() + 1);
  // For 90 days with 10 main ticks and 1 part tick, the step is 90 / 9 = 10 days, Stepper 10,
  // HelpStep 10 / 2 = 5 and EndCounter 90 / 10 + 1 = 10, the extra one being the tick that closes
  // the last interval.
  EndCounter = qint32(Round(span / (Stepper * row->UnitLength))) + 1;
}

// Ticks sit on calendar boundaries, not at even distances from StartValue. In years with a Stepper
// of 1, a start of 15 March 2024 puts tick 0 on 1 January 2024, before StartValue, and tick 1 on 1
// January 2025.
double TVClass_VDTimeLineAxis::GetBetterTickDate(qint32 I, QString& TickText) const {
  const TDateTimeParts s = Decode(StartValue);
  const int decimals = AxisText()->Decimals();
  auto spanText = [&](double ATick, double AUnitDays) {
    return StrFormatFloatFixedLocale((ATick - StartValue) / AUnitDays, decimals);
  };
  const int half = I / 2;
  const bool odd = I % 2 != 0;
  double tick = StartValue;
  switch (AxisRounder) {
    case tar_Years100:
    case tar_Years50:
    case tar_Years20:
    case tar_Years10:
    case tar_Years5:
    case tar_Years2: {
      // Indexed by the distance from tar_Years100, so the order here has to match the enum's.
      static constexpr int kYears[] = {100, 50, 20, 10, 5, 2};
      const int n = kYears[AxisRounder - tar_Years100];
      const int year = RoundIntToStep(quint16(s.Year + Stepper * n * I), n);
      tick = Encode(year, 1, 1);
      TickText = spanText(tick, 365.25);
      break;
    }
    case tar_Year:
      tick = Encode(s.Year + I * Stepper, 1, 1);
      // The label divides by an average year of 365.25 days, and for months by a twelfth of it,
      // 30.4375. A leap year then reads 366 / 365.25, about 1.002, which shows as 1 without
      // decimals.
      TickText = spanText(tick, 365.25);
      break;
    case tar_Month: {
      // The cut to day 1 also absorbs the clamping in AddMonths: from 31 January 2024 one month on
      // is 29 February, which becomes 1 February, so no month is skipped.
      const TDateTimeParts m = Decode(timeaxis::AddMonths(StartValue, I * Stepper));
      tick = Encode(m.Year, m.Month, 1);
      TickText = spanText(tick, 30.4375);
      break;
    }
    case tar_HalfMonth: {
      const TDateTimeParts m = Decode(timeaxis::AddMonths(StartValue, half));
      tick = Encode(m.Year, m.Month, odd ? 15 : 1);
      TickText = QString::number(half);
      break;
    }
    case tar_Day:
      tick = CutToUnit(StartValue + I * Stepper, tiaxrt_days);
      TickText = spanText(tick, 1);
      break;
    case tar_HalfDay:
      tick = CutToUnit(StartValue + half, tiaxrt_days) + (odd ? 0 : 0.5);
      TickText = QString::number(half);
      break;
    case tar_Hour:
      tick = CutToUnit(StartValue + I * Stepper / kHoursPerDay, tiaxrt_hours);
      TickText = spanText(tick, 1 / kHoursPerDay);
      break;
    case tar_HalfHour:
      tick = CutToUnit(StartValue + half / kHoursPerDay, tiaxrt_hours) + (odd ? 0 : 0.5 / kHoursPerDay);
      TickText = QString::number(half);
      break;
    case tar_Minute:
      tick = CutToUnit(StartValue + I * Stepper / kMinutesPerDay, tiaxrt_minutes);
      TickText = spanText(tick, 1 / kMinutesPerDay);
      break;
  }
  if (AxisText()->TextMode() == tatm_absolute) {
    QString text;
    // A pattern that can't be formatted leaves the relative text from the switch in place.
    if (TryFormatDateTimePattern(AxisText()->DateTimeFormat(), tick, *DateFormatSettings(), text)) TickText = text;
  }
  return tick;
}

QString TVClass_VDTimeLineAxis::GetTextExtendSample(double MinAutoValue, double MaxAutoValue) {
  if (AxisText()->TextMode() == tatm_relative) {
    double start = 0, end = 0;
    // A span of 90 days in day units with 2 decimals gives the sample "90.00", the whole units of
    // the full span followed by one 0 per decimal.
    AxisRange()->FinalStartEnd(MinAutoValue, MaxAutoValue, start, end);
    double unit = 1;
    switch (AxisText()->RelativeMode()) {
      case tiaxrt_minutes: unit = 1 / kMinutesPerDay; break;
      case tiaxrt_hours: unit = 1 / kHoursPerDay; break;
      case tiaxrt_months: unit = 30.4375; break;
      case tiaxrt_years: unit = 365.25; break;
      default: break;
    }
    // Decimals 0 still measure a trailing ".".
    return QString::number(qint64(std::trunc((end - start) / unit))) + QLatin1Char('.') +
           QString(AxisText()->Decimals(), QLatin1Char('0'));
  }
  QString text;
  TryFormatDateTimePattern(AxisText()->DateTimeFormat(), timeaxis::Now(), *DateFormatSettings(), text);
  return text;
}

void TVClass_VDTimeLineAxis::GetTextExtend(const TWO_System& World, double MinAutoValue, double MaxAutoValue,
                                          qint32& AW, qint32& AH) {
  AW = 0;
  AH = 0;
  // In relative mode the sample runs FinalStartEnd again, so measuring with other bounds than the
  // drawing replaces the range fields; StartValue and EndValue of the axis stay as they are.
  AxisText()->Font()->GetTextExtendAngle(World, GetTextExtendSample(MinAutoValue, MaxAutoValue), AW, AH);
}
