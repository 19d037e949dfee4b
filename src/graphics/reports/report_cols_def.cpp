/*
 * Declares the stored settings for a report's columns and turns the defined column widths into the
 * widths in effect. PrepareColWide reads the fixed-width settings of TVClass_ReportColsDef and
 * writes ColumnWidthDynamic of each column, leaving ColumnWidth untouched, so it can be run again
 * after a change.
 */
#include "graphics/reports/report_cols_def.h"

#include <cmath>

#include "core/messages.h"
#include "graphics/reports/report.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportColsAutoDef, TV_Vardok, 1179,
                       {1, "AutoDefHeaderType", "TV_PropertyByte"},
                       {2, "StringFormat", "TV_PropertyString"},
                       {3, "NumericFormat", "TV_PropertyString"},
                       {4, "DateFormat", "TV_PropertyString"},
                       {5, "RemoveTableNames", "TV_PropertyBoolean"},
                       {6, "DateTimeFormat", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportColsDef, TV_Vardok, 1057,
                       {1, "ReportWidthFixed", "TV_PropertyInt32"},
                       {2, "UseReportWidthFixed", "TV_PropertyBoolean"},
                       {3, "ReportHorizontalAlign", "TV_PropertyByte"},
                       {4, "ReportVerticalAlign", "TV_PropertyByte"},
                       {5, "ColumDefinitionType", "TV_PropertyByte"},
                       {6, "ReportColsAutoDef", "TVClass_ReportColsAutoDef"})

void TVClass_ReportColsAutoDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
}

QString TVClass_ReportColsAutoDef::GetUserClassName() const { return GetMsgText(1367); }

void TVClass_ReportColsDef::InitProperties() {
  inherited::InitProperties();
  // The default is set only when InitProperty returns true, and it has no effect on the widths
  // until UseReportWidthFixed is switched on.
  if (InitProperty<TV_PropertyInt32>(1)) SetReportWidthFixed(1000);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
  InitVardokClass<TVClass_ReportColsAutoDef>(6, 6);
}

QString TVClass_ReportColsDef::GetUserClassName() const { return GetMsgText(3224); }

// With a fixed width of 1000 and visible columns of 30, 30 and 60, the sum is 120 and the results
// are 250, 250 and 500. Each column is rounded on its own, so the total can miss the fixed width:
// three equal columns get 333 each, 999 together.
void TVClass_Report::PrepareColWide() {
  TVClass_ReportCols* columns = ReportCols();
  const TVClass_ReportColsDef* definition = ReportColsDef();
  if (!columns) return;
  // True only when a definition exists, which is what allows the loop to use the pointer without
  // another test.
  const bool fixed = definition && definition->UseReportWidthFixed();
  // Hidden columns are scaled too but take no share of the width.
  const qint32 sum = fixed ? columns->GetSumColWidth(0) : 0;
  for (qint32 i = 0; i < columns->Count(); ++i) {
    TVClass_ReportColParams* params = columns->Column(i) ? columns->Column(i)->GetColParams() : nullptr;
    if (!params) continue;
    if (!fixed) {
      // Copied even without scaling, so ColumnWidthDynamic holds the width in effect in both
      // modes.
      params->ColumnWidthDynamic = params->ColumnWidth();
    } else if (sum == 0) {
      // Avoids a division by zero, whose infinite or undefined quotient could not be converted to
      // qint32.
      params->ColumnWidthDynamic = 0;
    } else {
      // The product is a 32-bit value as stored widths always were; halves go to the even
      // neighbour (the default rounding mode).
      const qint32 product = qint32(quint32(qint64(definition->ReportWidthFixed()) * params->ColumnWidth()));
      // Widths 1 and 399 scaled to 1000 give 2.5 and 997.5, which become 2 and 998.
      params->ColumnWidthDynamic = qint32(std::nearbyint(double(product) / sum));
    }
  }
}
