#include "graphics/reports/report_year_stat.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportYearStat, TV_Vardok, 431, {1, "Formula", "TV_PropertyString"},
                       {5, "StartMonth", "TV_PropertyByte"}, {7, "YearCaptionJan", "TV_PropertyBoolean"})

void TVClass_ReportYearStat::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(5)) SetStartMonth(1);
  InitProperty<TV_PropertyByte>(7);
}
