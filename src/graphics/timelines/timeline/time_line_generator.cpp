#include "graphics/timelines/timeline/time_line_generator.h"

#include "core/messages.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineGenerator, TV_Vardok, 1357,
                       {1, "GeneratorType", "TV_PropertyByte"},
                       {2, "GeneratorSources", "TVClass_TimeLineSourceLinks"},
                       {3, "ConstCoefficient", "TV_PropertyReal"},
                       {5, "GeneratorMasterSource", "TVClass_TimeLineSourceLink"},
                       {6, "CurveVisualResults", "TVClass_CurveVisualResults"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineCheckedFixedLine, TV_Vardok, 1359,
                       {1, "TimeLineSourceLink", "TVClass_TimeLineSourceLink"})

void TVClass_VDTimeLineGenerator::InitProperties() {
  inherited::InitProperties();
  FWorkTable = TVClass_Table::CreateRoot();
  if (InitProperty<TV_PropertyByte>(1)) SetGeneratorType(tlgt_Polynom);
  InitVardokClass<TVClass_TimeLineSourceLinks>(2, 2);
  if (InitProperty<TV_PropertyReal>(3)) SetConstCoefficient(std::numeric_limits<double>::quiet_NaN());
  InitVardokClass<TVClass_TimeLineSourceLink>(5, 5);
  InitVardokClass<TVClass_CurveVisualResults>(6, 6);
}

QString TVClass_VDTimeLineGenerator::GetUserClassName() const { return GetMsgText(1545); }
TVClass_TimeLineSourceLinks* TVClass_VDTimeLineGenerator::GeneratorSources() const {
  return GetObjectAs<TVClass_TimeLineSourceLinks>(2);
}
TVClass_TimeLineSourceLink* TVClass_VDTimeLineGenerator::GeneratorMasterSource() const {
  return GetObjectAs<TVClass_TimeLineSourceLink>(5);
}
TVClass_CurveVisualResults* TVClass_VDTimeLineGenerator::CurveVisualResults() const {
  return GetObjectAs<TVClass_CurveVisualResults>(6);
}
void TVClass_VDTimeLineGenerator::CalcGeneratorLines() {}
void TVClass_VDTimeLineGenerator::AssignFromRegression(const QString&) {}
QString TVClass_VDTimeLineGenerator::GeneratorFormula() const { return QString(); }
void TVClass_VDTimeLineGenerator::GetAllRegressionSeriesNames(QStringList& AList) const { AList.clear(); }
void TVClass_VDTimeLineGenerator::GetAllDataSeriesNames(QStringList& AList) const { AList.clear(); }
qint32 TVClass_VDTimeLineGenerator::DestDataSourceType() const { return -1; }
void* TVClass_VDTimeLineGenerator::GetFrameInfoHandler() { return nullptr; }
TVClass_VDTimeLineSerie* TVClass_VDTimeLineGenerator::ParentSerie() const { return nullptr; }

void TVClass_VDTimeLineCheckedFixedLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TimeLineSourceLink>(1, 1);
}
QString TVClass_VDTimeLineCheckedFixedLine::GetUserClassName() const { return GetMsgText(1545); }
TVClass_TimeLineSourceLink* TVClass_VDTimeLineCheckedFixedLine::TimeLineSourceLink() const {
  return GetObjectAs<TVClass_TimeLineSourceLink>(1);
}
TVClass_RegressionMesValueEvents* TVClass_VDTimeLineCheckedFixedLine::MesValueEvents() const { return nullptr; }
void TVClass_VDTimeLineCheckedFixedLine::CalcCheckedFixedLine() {}
qint32 TVClass_VDTimeLineCheckedFixedLine::DestDataSourceType() const { return -1; }
void* TVClass_VDTimeLineCheckedFixedLine::GetFrameInfoHandler() { return nullptr; }
TVClass_VDTimeLineSerie* TVClass_VDTimeLineCheckedFixedLine::ParentSerie() const { return nullptr; }
