/*
 * Sets up the settings of a year statistic and turns them into input for the calculation; no
 * averages are worked out here. InitProperties fills the property slots with defaults, and
 * AfterInitProperties then corrects a start month that cannot be used. Two methods pass the
 * settings on: one reads the data types out of the formula, the other wraps the date range in a
 * pre-selection. The layout settings sit in their own object, held in slot 6 of the statistic.
 */
#include "graphics/reports/report_year_stat.h"

#include <QDate>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/text_macros.h"
#include "data/queries/selectors.h"
#include "drawing/font.h"

// The slot numbers listed here are the ones InitProperties and the accessors in the header use, so
// renumbering a slot means changing all three together.
VARDOK_IMPLEMENT_CLASS(TVClass_ReportYearStatConfig, TV_Vardok, 436, {1, "Font", "TVClass_Font"},
                       {2, "Decimals", "TV_PropertyByte"}, {3, "MinCaption", "TV_PropertyString"},
                       {4, "MaxCaption", "TV_PropertyString"}, {5, "Half1Caption", "TV_PropertyString"},
                       {6, "Half2Caption", "TV_PropertyString"}, {7, "BasicCellWide", "TV_PropertyWord16"},
                       {8, "SwitchMinMax", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportYearStat, TV_Vardok, 431, {1, "Formula", "TV_PropertyString"},
                       {2, "UserRange", "TV_PropertyBoolean"}, {3, "UserRangeStart", "TV_PropertyDateTime"},
                       {4, "UserRangeEnd", "TV_PropertyDateTime"}, {5, "StartMonth", "TV_PropertyByte"},
                       {6, "Config", "TVClass_ReportYearStatConfig"}, {7, "YearCaptionJan", "TV_PropertyBoolean"})

// ---- Layout settings ---------------------------------------------------------------------

void TVClass_ReportYearStatConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Font>(1, 1);
  // A default is written only when InitProperty returns true; otherwise the slot keeps the value
  // it has.
  if (InitProperty<TV_PropertyByte>(2)) SetDecimals(2);
  if (InitProperty<TV_PropertyString>(3)) SetMinCaption(QStringLiteral("Min"));
  if (InitProperty<TV_PropertyString>(4)) SetMaxCaption(QStringLiteral("Max"));
  // The captions take the user-interface language of the moment the object is made.
  if (InitProperty<TV_PropertyString>(5)) SetHalf1Caption(QStringLiteral("1. ") + GetMsgText(3498));
  if (InitProperty<TV_PropertyString>(6)) SetHalf2Caption(QStringLiteral("2. ") + GetMsgText(3498));
  // With 130 units a cell, a line of 13 cells is 1690 world units wide.
  if (InitProperty<TV_PropertyWord16>(7)) SetBasicCellWide(130);
  InitProperty<TV_PropertyByte>(8);
}

QString TVClass_ReportYearStatConfig::GetUserClassName() const { return GetMsgText(3500); }

TVClass_Font* TVClass_ReportYearStatConfig::Font() const { return GetObjectAs<TVClass_Font>(1); }

// ---- Year statistic ----------------------------------------------------------------------

void TVClass_ReportYearStat::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  const int year = QDate::currentDate().year();
  double date = 0;
  // InitProperty stands first in the condition so that the slot is set up even if the date cannot
  // be encoded. The default range runs from 1 January of the current year to 1 January of the
  // next.
  if (InitProperty<TV_PropertyDateTime>(3) && TryEncodeDateParts(year, 1, 1, date)) SetUserRangeStart(date);
  if (InitProperty<TV_PropertyDateTime>(4) && TryEncodeDateParts(year + 1, 1, 1, date)) SetUserRangeEnd(date);
  if (InitProperty<TV_PropertyByte>(5)) SetStartMonth(1);
  InitVardokClass<TVClass_ReportYearStatConfig>(6, 6);
  InitProperty<TV_PropertyByte>(7);
}

void TVClass_ReportYearStat::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The month is an unsigned byte, so 0 and 13 to 255 are the values to catch: 13 becomes 1, 12
  // stays. After a reset CheckYearCaptionJan returns false, whatever its flag says.
  if (StartMonth() == 0 || StartMonth() > 12) SetStartMonth(1);
}

QString TVClass_ReportYearStat::GetUserClassName() const { return GetMsgText(3495); }

void TVClass_ReportYearStat::GetUsedDatTypes(QStringList& List) const { StrCollectDollarPrefixes(Formula(), List); }

// The caller owns the result, which is a selection object even when no range is set, so it need
// not handle a missing one for that case.
std::unique_ptr<TVClass_PreSelection> TVClass_ReportYearStat::CreatePreSelection() const {
  std::unique_ptr<TVClass_PreSelection> selection = TVClass_PreSelection::CreateRoot();
  if (!UserRange()) return selection;
  if (TVClass_Selectors* selectors = selection->Selectors()) {
    // Both bounds are inclusive and joined with AND in one selector, so a start later than the end
    // matches no sample.
    if (TVClass_Selector* selector = selectors->AddSelector())
      selector->SetExpressionMacro(QStringLiteral("($SMPDATE$>=") + StrFormatDateSQL(UserRangeStart(), true) +
                                   QStringLiteral(") AND ($SMPDATE$<=") + StrFormatDateSQL(UserRangeEnd(), true) +
                                   QStringLiteral(")"));
  }
  return selection;
}
