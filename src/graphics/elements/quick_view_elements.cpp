/*
 * Registers the quick-view element classes with their ids and property slots, fills new slots with
 * defaults and moves values between portal text and those slots. A handler puts its current
 * settings into an element, a portal request may overwrite them through AssignPortalParams, and
 * the handler then reads them back. Settings live in numbered properties that the header's
 * accessors address by the same numbers; a few members exist only at run time and are created or
 * reset in CreateRuntimeData. Most portal readers parse their input into locals first, so that a
 * refused request leaves the element as it was.
 */
#include "graphics/elements/quick_view_elements.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/quick_view_params.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/scale_params.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/table.h"

// Each entry ties a class to its parent, its numeric id and its property slots. The slot numbers
// recur in InitProperties and in the accessors of the header, so a slot must be changed in all
// three places together. Classes entered without slots, such as the left and right time-line axes,
// work on those of their parent.
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ScaleParamsVerScale, TVClass_QVC_Elementar, 447,
                       {1, "Scale", "TV_PropertyWord32"},
                       {2, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ScaleParamsHorScale, TVClass_QVC_Elementar, 467,
                       {1, "Scale", "TV_PropertyWord32"},
                       {2, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_SiteplanScale, TVClass_QVC_Elementar, 1076,
                       {1, "MapScale", "TV_PropertyReal"},
                       {2, "MinX", "TV_PropertyReal"},
                       {3, "MinY", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_MapRotation, TVClass_QVC_Elementar, 1368, {1, "Angle", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_DataSeqRangeSelElement, TVClass_QVC_Elementar, 492,
                       {1, "ElementName", "TV_PropertyString"},
                       {2, "UserFrom", "TV_PropertyReal"},
                       {3, "UserTo", "TV_PropertyReal"},
                       {4, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineStartRelative, TVClass_QVC_Elementar, 448,
                       {1, "StartRelativeType", "TV_PropertyByte"},
                       {2, "StartRelative", "TV_PropertyByte"},
                       {3, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineAxisRange, TVClass_QVC_Elementar, 476,
                       {1, "StartAbsolute", "TV_PropertyDateTime"},
                       {2, "EndAbsolute", "TV_PropertyDateTime"},
                       {3, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_SelectionSelElement, TVClass_QVC_Elementar, 500,
                       {1, "SelectorName", "TV_PropertyString"},
                       {2, "Param", "TV_PropertyString"},
                       {3, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_AxisParamBase, TVClass_QVC_Elementar, 542,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "UserRange", "TV_PropertyBoolean"},
                       {3, "UserVon", "TV_PropertyReal"},
                       {4, "UserBis", "TV_PropertyReal"},
                       {5, "Decimals", "TV_PropertyByte"},
                       {6, "AxisLabel", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineLeftAxisParam, TVClass_QVC_AxisParamBase, 482)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineRightAxisParam, TVClass_QVC_AxisParamBase, 489)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_XAxisParam, TVClass_QVC_AxisParamBase, 479)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_YAxisParam, TVClass_QVC_AxisParamBase, 480)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_AxisRangeBase, TVClass_QVC_Elementar, 593,
                       {1, "UserRange", "TV_PropertyBoolean"},
                       {2, "UserVon", "TV_PropertyReal"},
                       {3, "UserBis", "TV_PropertyReal"},
                       {4, "Decimals", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_XAxisRange, TVClass_QVC_AxisRangeBase, 594)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_YAxisRange, TVClass_QVC_AxisRangeBase, 595)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_AxisScale, TVClass_QVC_Elementar, 1058,
                       {1, "MainTick", "TV_PropertyByte"},
                       {2, "HelpTick", "TV_PropertyByte"},
                       {3, "UseMainTick", "TV_PropertyBoolean"},
                       {4, "Step", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_XAxisScale, TVClass_QVC_AxisScale, 1059)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_YAxisScale, TVClass_QVC_AxisScale, 1060)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineYAxisScaleLeft, TVClass_QVC_AxisScale, 1251)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineYAxisScaleRight, TVClass_QVC_AxisScale, 1252)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineTimeAxisScale, TVClass_QVC_Elementar, 1253,
                       {1, "MainTick", "TV_PropertyByte"},
                       {2, "HelpTick", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLine_Wizzard, TVClass_QVC_Elementar, 680,
                       {1, "ShowSymbols", "TV_PropertyBoolean"},
                       {2, "BreakCurve", "TV_PropertyBoolean"},
                       {3, "BreakValue", "TV_PropertyWord32"},
                       {4, "BreakTime", "TV_PropertyByte"},
                       {5, "YScale_UserRange", "TV_PropertyBoolean"},
                       {6, "YScale_UserStart", "TV_PropertyReal"},
                       {7, "YScale_UserEnd", "TV_PropertyReal"},
                       {8, "YScale_StepValue", "TV_PropertyReal"},
                       {9, "TimeScale_Auto", "TV_PropertyBoolean"},
                       {10, "TimeScale_UserStart", "TV_PropertyDateTime"},
                       {11, "TimeScale_UserEnd", "TV_PropertyDateTime"},
                       {12, "ShowGelaendehoehe", "TV_PropertyBoolean"},
                       {13, "ShowMaximum", "TV_PropertyBoolean"},
                       {14, "Series", "TVClass_VDTimeLineSeries"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Coordinates, TVClass_QVC_Elementar, 1080,
                       {1, "X", "TV_PropertyReal"},
                       {2, "Y", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Layers, TVClass_QVC_Elementar, 1054)

namespace {

// Scale elements: the scale (100 by default) and the fragment.
void InitScale(TV_Vardok& AElement) {
  // The default is written only when InitProperty returns true; otherwise the value already in the
  // slot stands. The other InitProperties methods follow the same pattern.
  if (AElement.InitProperty<TV_PropertyWord32>(1)) AElement.SetPVWord32(1, 100);
  // Slot 2 is the one FrameHTMLIdent names in both scale classes, which is why they can share this
  // helper.
  AElement.InitProperty<TV_PropertyString>(2);
}

// The date number of 1 January, used for the default time range.
double FirstOfJanuary(int AYear) {
  double value = 0;
  TryEncodeDateParts(AYear, 1, 1, value);
  return value;
}

// The date number of a day without a time part. The week, month and year bounds are built on it,
// since adding or subtracting 1 then moves by exactly one day.
double Day(int AYear, int AMonth, int ADay) {
  double value = 0;
  TryEncodeDateParts(AYear, AMonth, ADay, value);
  return value;
}

// A description line of a portal value: its text and, where given, its kind in parentheses.
void AddDescription(QStringList* AList, quint16 AText, quint16 AKind = 0) {
  // A null list is allowed: a caller that needs just the number of parameters gets it from the
  // return value of GetPortalParameterInfo, which does not depend on the list.
  if (!AList) return;
  // A kind of 0 means that none is given, so the text stands without parentheses.
  AList->append(AKind ? GetMsgText(AText) + QStringLiteral(" (") + GetMsgText(AKind) + QLatin1Char(')')
                      : GetMsgText(AText));
}

// Both constants are message numbers, looked up through GetMsgText like the texts themselves.
constexpr quint16 MsgNumeric = 3444;
constexpr quint16 MsgAlphanumeric = 3445;

}  // namespace

void TVClass_QVC_ScaleParamsVerScale::InitProperties() {
  inherited::InitProperties();
  InitScale(*this);
}

void TVClass_QVC_SiteplanScale::InitProperties() {
  inherited::InitProperties();
  // Only the map scale has a default here; the map start in slots 2 and 3 gets none until
  // SetParams or a setter fills it.
  if (InitProperty<TV_PropertyReal>(1)) SetMapScale(25000);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyReal>(3);
}

QString TVClass_QVC_SiteplanScale::GetUserClassName() const { return GetMsgText(1120); }

// Fills the element in one call. The first three values go into property slots, while the step is
// a plain member that is not stored and so has to be supplied again for each new instance.
void TVClass_QVC_SiteplanScale::SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep) {
  SetMapScale(AMapScale);
  SetMinX(AMinX);
  SetMinY(AMinY);
  StartStep = AStartStep;
}

void TVClass_QVC_MapRotation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
}

QString TVClass_QVC_MapRotation::GetUserClassName() const { return GetMsgText(10215); }

// GetPortalName returns this same text, so a change of message 3573 also changes the name by which
// a portal request finds the element.
QString TVClass_QVC_ScaleParamsVerScale::GetUserClassName() const { return GetMsgText(3573); }

void TVClass_QVC_ScaleParamsHorScale::InitProperties() {
  inherited::InitProperties();
  InitScale(*this);
}

QString TVClass_QVC_ScaleParamsHorScale::GetUserClassName() const { return GetMsgText(3239); }

void TVClass_QVC_DataSeqRangeSelElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A new element covers the range 0 to 100.
  if (InitProperty<TV_PropertyReal>(2)) SetPVReal(2, 0);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 100);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_QVC_DataSeqRangeSelElement::GetUserClassName() const {
  return GetMsgText(1066) + QStringLiteral(" - ") + GetMsgText(1148);
}

// The inherited run-time data is made first and the reference after it; FreeRuntimeData goes the
// opposite way, so the reference never outlives the base data it was made on.
void TVClass_QVC_DataSeqRangeSelElement::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FElementReference = TVClass_QVC_ElementReference::CreateRuntime(this);
}

void TVClass_QVC_DataSeqRangeSelElement::FreeRuntimeData() {
  FElementReference.reset();
  inherited::FreeRuntimeData();
}

// The cast holds because FElementReference is filled only from
// TVClass_QVC_ElementReference::CreateRuntime. The result is null before CreateRuntimeData and
// after FreeRuntimeData, and it stays owned by this element.
TVClass_QVC_ElementReference* TVClass_QVC_DataSeqRangeSelElement::FQVC_ElementReference() const {
  return static_cast<TVClass_QVC_ElementReference*>(FElementReference.get());
}

void TVClass_QVC_TimeLineStartRelative::InitProperties() {
  inherited::InitProperties();
  // Type and count belong together: the defaults mean 10 years.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, tiaxrt_years);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, 10);
  InitProperty<TV_PropertyString>(3);
}

// The dots are for display only. GetPortalName returns message 3572 without them, so the two texts
// must not be exchanged when an element is looked up by name.
QString TVClass_QVC_TimeLineStartRelative::GetUserClassName() const {
  return GetMsgText(3572) + QStringLiteral("...");
}

void TVClass_QVC_TimeLineAxisRange::InitProperties() {
  inherited::InitProperties();
  // The year is read once so that both ends refer to the same one. An element made during 2024
  // gets 1 January 2023 to 1 January 2025.
  const int year = QDate::currentDate().year();
  if (InitProperty<TV_PropertyDateTime>(1)) SetPVTDateTime(1, FirstOfJanuary(year - 1));
  if (InitProperty<TV_PropertyDateTime>(2)) SetPVTDateTime(2, FirstOfJanuary(year + 1));
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_QVC_TimeLineAxisRange::GetUserClassName() const { return GetMsgText(3397); }

void TVClass_QVC_SelectionSelElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_QVC_SelectionSelElement::GetUserClassName() const { return GetMsgText(3663); }

// ---- Portal values ----------------------------------------------------------------------------

qint32 TVClass_QVC_ScaleParamsVerScale::GetPortalParameterInfo(QStringList* AList) const {
  if (AList) AList->append(GetUserClassName());
  return 1;
}

void TVClass_QVC_ScaleParamsVerScale::AssignPortalParams(const QStringList& Params) {
  // An empty list leaves the scale alone, and values after the first are ignored.
  if (!Params.isEmpty()) SetScale(QVPortalScale(Params.first()));
}

// The counterpart of ApplyToScaleParams. It takes the scale alone; the page break stays with the
// scale parameters and is adjusted there when the scale is given back.
void TVClass_QVC_ScaleParamsVerScale::FillFromScaleParams(const TVClass_ScaleParams& AScaleParams) {
  SetScale(AScaleParams.Scale());
}

void TVClass_QVC_ScaleParamsVerScale::ApplyToScaleParams(TVClass_ScaleParams& AScaleParams) const {
  // Taken before SetScale overwrites it, because the page break is converted by the ratio of the
  // new scale to the old one. An old scale of 0 would mean a division by zero, so the break is
  // then left as it is.
  const quint32 oldScale = AScaleParams.Scale();
  // A page break by depth follows the scale, so that the pages keep their height on paper.
  if (AScaleParams.UserBreak() && AScaleParams.UserBreakBy() > 0 && oldScale > 0) {
    // A break every 10 units at scale 100 becomes 10 * 200 / 100 = 20 at scale 200. The conversion
    // to double keeps the ratio from being cut to whole numbers.
    const double breakBy = AScaleParams.UserBreakBy() * double(Scale()) / double(oldScale);
    // A result of 0, as a new scale of 0 would give, is not stored; the previous break distance
    // remains.
    if (breakBy > 0) AScaleParams.SetUserBreakBy(breakBy);
  }
  AScaleParams.SetScale(Scale());
}

qint32 TVClass_QVC_ScaleParamsHorScale::GetPortalParameterInfo(QStringList* AList) const {
  if (AList) AList->append(GetUserClassName());
  return 1;
}

void TVClass_QVC_ScaleParamsHorScale::AssignPortalParams(const QStringList& Params) {
  if (!Params.isEmpty()) SetScale(QVPortalScale(Params.first()));
}

qint32 TVClass_QVC_TimeLineStartRelative::GetPortalParameterInfo(QStringList* AList) const {
  AddDescription(AList, 10111);
  AddDescription(AList, 5734);
  return 2;
}

void TVClass_QVC_TimeLineStartRelative::AssignPortalParams(const QStringList& Params) {
  // Any other number of values is passed over without an error, unlike the readers that call
  // QVPortalNeedValues.
  if (Params.size() != 2) return;
  // Both values are parsed before either is set, so an unreadable type does not leave a changed
  // count behind.
  const qint32 count = QVPortalInteger(Params[0]);
  const qint32 type = QVPortalInteger(Params[1]);
  // The count is a byte: a larger one is refused rather than cut to its low byte.
  if (count < 0 || count > 255)
    throw EVardokError::CreateStr(QStringLiteral("The value %1 is not between 0 and 255.").arg(Params[0]));
  // The values "7" and "2" give 7 days. The cast loses nothing because the range was checked just
  // above.
  SetStartRelative(quint8(count));
  // Types outside minutes to months fall back to years instead of being refused: "7" and "9" give
  // 7 years. The comparison relies on the enumerators from minutes to months lying next to each
  // other in ascending order.
  SetStartRelativeType(type >= tiaxrt_minutes && type <= tiaxrt_months ? TTimeRange(type) : tiaxrt_years);
}

qint32 TVClass_QVC_TimeLineAxisRange::GetPortalParameterInfo(QStringList* AList) const {
  AddDescription(AList, 3393, MsgNumeric);
  AddDescription(AList, 3396, MsgNumeric);
  return 2;
}

void TVClass_QVC_TimeLineAxisRange::AssignPortalParams(const QStringList& Params) {
  // Comes first because the lines below index both values directly.
  QVPortalNeedValues(Params, 2);
  // Both are read before either is set, so a bad end leaves the start as it was.
  const double start = Params[0].isEmpty() ? StartAbsolute() : QVPortalDateTime(Params[0]);
  // An empty text means that the stored end is kept, so a request can move the start alone by
  // leaving the second value empty.
  const double end = Params[1].isEmpty() ? EndAbsolute() : QVPortalDateTime(Params[1]);
  SetStartAbsolute(start);
  SetEndAbsolute(end);
}

// The reverse of AssignPortalParams: Param1 is the start and Param2 the end, in the order in which
// that method reads them. Whatever the list held before is dropped.
void TVClass_QVC_TimeLineAxisRange::GetPortalParams(QStringList& Params) const {
  Params.clear();
  Params << QStringLiteral("Param1=") + StrFormatDateAndTime(StartAbsolute());
  Params << QStringLiteral("Param2=") + StrFormatDateAndTime(EndAbsolute());
}

void TVClass_QVC_TimeLineAxisRange::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) const {
  const double start = StartAbsolute();
  const double end = EndAbsolute();
  TDateTimeParts s, e;
  // If either date cannot be decoded, no variable is added at all, not even the one for the valid
  // date.
  if (!TryDecodeDateTime(start, s) || !TryDecodeDateTime(end, e)) return;
  // Days since Monday: DayOfWeek counts from Sunday (1).
  const auto sinceMonday = [](const TDateTimeParts& p) { return (p.DayOfWeek + 5) % 7; };
  // The time of day for the end of the week, as a fraction of a day. Only variable 66 gets it; 58
  // and 60 stay at the midnight with which their last day begins.
  double lastMillisecond = 0;
  TryEncodeTimeParts(23, 59, 59, 999, lastMillisecond);
  // The time of day is dropped here, so the bounds of weeks start from midnight. For a Wednesday,
  // DayOfWeek is 4 and sinceMonday gives (4 + 5) % 7 = 2; for a Sunday it gives (1 + 5) % 7 = 6,
  // which puts Sunday at the end of its week.
  const double startDay = Day(s.Year, s.Month, s.Day);
  const double endDay = Day(e.Year, e.Month, e.Day);
  // The last day of a month is found as the day before the first of the next one, so month lengths
  // and leap years need no table. December needs its own case because month 13 does not exist: it
  // moves on to 1 January of the following year.
  const double nextMonth = e.Month == 12 ? Day(e.Year + 1, 1, 1) : Day(e.Year, e.Month + 1, 1);
  // The first number of each pair is the id of the variable. With start and end both on Wednesday
  // 15 May 2024, the values before formatting are Monday 13 May for 65, Sunday 19 May at
  // 23:59:59.999 for 66, 1 May for 57, 31 May for 58, 1 January for 59 and 31 December for 60.
  const std::pair<qint32, double> values[] = {
      {55, start},
      {56, end},
      {65, startDay - sinceMonday(s)},
      {66, endDay - sinceMonday(e) + 6 + lastMillisecond},
      {57, Day(s.Year, s.Month, 1)},
      {58, nextMonth - 1},
      {59, Day(s.Year, 1, 1)},
      {60, Day(e.Year + 1, 1, 1) - 1},
  };
  for (const auto& [id, value] : values)
    CalculatedLocTypeVars.Insert(TLTO_CalculatedLocTypeVar(id, StrFormatFloatShort(value)));
}

void TVClass_QVC_SelectionSelElement::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The selector is not owned, so it is only forgotten, not freed. Whoever links it has to do so
  // after this call, or the link is lost.
  SelectorInstance = nullptr;
}

// ---- Axis settings ----------------------------------------------------------------------------

void TVClass_QVC_AxisParamBase::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The user range starts switched off, with 0 to 100 already in its bounds.
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 0);
  if (InitProperty<TV_PropertyReal>(4)) SetPVReal(4, 100);
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, 2);
  InitProperty<TV_PropertyString>(6);
}

// Shared by the left and right time-line axes, whose overrides forward to it. The X and Y axis
// parameters do not forward to it, so they do not offer their formula this way.
qint32 TVClass_QVC_AxisParamBase::AxisPortalParameterInfo(QStringList* AList) const {
  if (AList) AList->append(GetUserClassName() + QStringLiteral(" (") + GetMsgText(MsgAlphanumeric) + QLatin1Char(')'));
  return 1;
}

void TVClass_QVC_AxisParamBase::AssignAxisFormula(const QStringList& Params) {
  // The text is taken over unchecked and untrimmed. An empty list keeps the formula, whereas an
  // empty first value replaces it with an empty text.
  if (!Params.isEmpty()) SetFormula(Params.first());
}

void TVClass_QVC_AxisRangeBase::InitProperties() {
  inherited::InitProperties();
  // The defaults equal those of TVClass_QVC_AxisParamBase, but each slot is one lower because
  // there is no formula in slot 1. Code that uses slot numbers directly cannot serve both classes.
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, false);
  if (InitProperty<TV_PropertyReal>(2)) SetPVReal(2, 0);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 100);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, 2);
}

void TVClass_QVC_AxisRangeBase::AssignPortalParams(const QStringList& Params) {
  QVPortalNeedValues(Params, 2);
  // The numbers are collected here first: with "10" and "x" the second one raises, and the stored
  // range is still untouched.
  double from = 0, to = 0;
  // Each pair joins a text with the local that receives its number, so both bounds pass the same
  // check. Surrounding blanks are trimmed for parsing, while the message quotes the text as it was
  // sent.
  for (auto [text, value] : {std::pair{&Params[0], &from}, std::pair{&Params[1], &to}})
    if (!QVPortalTryNumber(text->trimmed(), *value))
      throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid number").arg(*text));
  SetUserVon(from);
  SetUserBis(to);
  // Without this the new bounds would be stored while the user range stayed off, which is its
  // default.
  SetUserRange(true);
}

void TVClass_QVC_AxisScale::InitProperties() {
  inherited::InitProperties();
  // Neither the ticks nor the step get a default of their own in this class.
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyReal>(4);
}

void TVClass_QVC_TimeLineTimeAxisScale::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
}

// ---- The time-line assistant ------------------------------------------------------------------

void TVClass_QVC_TimeLine_Wizzard::InitProperties() {
  inherited::InitProperties();
  // Read once, so that slots 10 and 11 start with the same instant. That makes the user's time
  // range empty at first, which goes with the automatic time scale being switched on in slot 9.
  const double now = DateTimeValueFromQt(QDateTime::currentDateTime());
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
  // Slots 3 and 4 form one setting, a break length of 60 days; slot 2, which switches curve breaks
  // on, starts as false.
  if (InitProperty<TV_PropertyWord32>(3)) SetPVWord32(3, 60);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, tiaxrt_days);
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, false);
  if (InitProperty<TV_PropertyReal>(6)) SetPVReal(6, 0);
  if (InitProperty<TV_PropertyReal>(7)) SetPVReal(7, 100);
  if (InitProperty<TV_PropertyReal>(8)) SetPVReal(8, 2);
  if (InitProperty<TV_PropertyByte>(9)) SetPVBoolean(9, true);
  if (InitProperty<TV_PropertyDateTime>(10)) SetPVTDateTime(10, now);
  if (InitProperty<TV_PropertyDateTime>(11)) SetPVTDateTime(11, now);
  if (InitProperty<TV_PropertyByte>(12)) SetPVBoolean(12, true);
  if (InitProperty<TV_PropertyByte>(13)) SetPVBoolean(13, true);
  // The series class belongs to the charts: made when registered, else a stored series keeps
  // the class it was stored with.
  if (TV_VardokClass series = GetVardokClass(381))
    InitVardokClass(series, 14);
  else
    InitVariantVardokClass(14);
}

void TVClass_QVC_TimeLine_Wizzard::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // These three values have no property slot. They start again from 0 with each new set of
  // run-time data, until the automatic left axis scale is filled in.
  m_RT_YScaleVon = m_RT_YScaleBis = m_RT_YScaleStep = 0;
}

// ---- Coordinates ------------------------------------------------------------------------------

void TVClass_QVC_Coordinates::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
}

qint32 TVClass_QVC_Coordinates::GetPortalParameterInfo(QStringList* AList) const {
  AddDescription(AList, 3849, MsgNumeric);
  AddDescription(AList, 3850, MsgNumeric);
  return 2;
}

void TVClass_QVC_Coordinates::AssignPortalParams(const QStringList& Params) {
  QVPortalNeedValues(Params, 2);
  // One local serves both coordinates. The setters run only after a successful parse, so a failed
  // second value cannot store the first one as Y.
  double value = 0;
  // The coordinates are judged separately, unlike the bounds of an axis range: "12" and "abc"
  // change X to 12, keep the old Y and raise no error at this point.
  if (QVPortalTryNumber(Params[0], value)) SetX(value);
  if (QVPortalTryNumber(Params[1], value)) SetY(value);
}
