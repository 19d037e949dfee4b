#include "graphics/reports/draw_report.h"

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_search.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawReport, TVClass_GraphicElementar, 250,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "ReportParams", "TVClass_ReportParams"})

namespace {

QString AGSLine(const QStringList& ACells) {
  QStringList quoted;
  for (const QString& cell : ACells) quoted << u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
  return quoted.join(u',');
}

}  // namespace

void TVClass_DrawReport::IntExportToAGS(QStringList& ALines, qint32& AColumnCounter) const {
  if (AColumnCounter == 0) {
    QStringList titles;
    CollectReportColumnTitles(*this, titles);
    if (!titles.isEmpty()) {
      ALines << AGSLine(titles);
      AColumnCounter = qint32(titles.size());
    }
  }
  if (!FGraphicDrawReport) return;
  for (qint32 i = 0; i < FGraphicDrawReport->LineCount(); ++i) ALines << AGSLine(FGraphicDrawReport->LineTexts(i));
}

void TVClass_DrawReport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_ReportParams>(2, 2);
}

void TVClass_DrawReport::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FGraphicDrawReport.reset();
}

void TVClass_DrawReport::FreeRuntimeData() {
  FGraphicDrawReport.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawReport::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawReport);
}

QString TVClass_DrawReport::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(3033) : name;
}

QString TVClass_DrawReport::GetObjName() const { return GetMsgText(3033); }

TVClass_ReportParams* TVClass_DrawReport::ReportParams() const { return GetObjectAs<TVClass_ReportParams>(2); }

TVClass_Report* TVClass_DrawReport::Report() const {
  const TVClass_ReportParams* params = ReportParams();
  return params ? params->Report() : nullptr;
}

void TVClass_DrawReport::SetGraphicDrawReport(std::unique_ptr<TVClass_GraphicDrawReport> AReport) {
  FGraphicDrawReport = std::move(AReport);
}

void CollectReportColumnTitles(const TVClass_DrawReport& AReport, QStringList& ATitles) {
  const TVClass_Report* report = AReport.Report();
  const TVClass_ReportCols* columns = report ? report->ReportCols() : nullptr;
  for (qint32 i = 0; columns && i < columns->Count(); ++i)
    if (const TVClass_ReportCol* column = columns->Column(i)) {
      const QString title = column->ColumnTitleText();
      if (!title.isEmpty()) ATitles << title;
    }
}

void ProduceDrawReportPortalData(const TVClass_DrawReport& AReport, QStringList& AList, QChar ASeparator) {
  QStringList titles;
  CollectReportColumnTitles(AReport, titles);
  AList << StrJoinNonEmpty(titles, QString(ASeparator));
  if (const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport())
    laidOut->GetContentSeparated(AList, ASeparator, true);
}

void TVClass_DrawReport::DATA_DefineCols(const QStringList& AMacros) {
  TVClass_Report* report = Report();
  TVClass_ReportCols* cols = report ? report->ReportCols() : nullptr;
  if (!cols) return;
  cols->FreeAll();
  for (const QString& macro : AMacros)
    if (TVClass_TextParams* text = cols->AddColumn()->GetTextParams()) text->SetText(macro);
}
