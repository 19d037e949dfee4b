/*
 * Builds the object tree of a laid-out report: lines that hold cells, and column defaults that
 * hold column parameters and a font. Cells, parameters and fonts live in numbered slots, while a
 * line's sizes and role flags are plain members with their own reset in CreateRuntimeData and
 * their own copying in AssignRuntime. The collections look items up by index, and their Add
 * methods return the new item for the caller to fill.
 */
#include "graphics/reports/report_lines.h"

#include "drawing/font.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VReportLine, TV_Vardok, 397, {1, "Cells", "TVClass_VReportCells"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportLines, TV_Vardok, 398, {0, "VReportLine", "TVClass_VReportLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportColumnDefault, TV_Vardok, 400,
                       {1, "ColParams", "TVClass_ReportColParams"},
                       {2, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportColumnDefaults, TV_Vardok, 401,
                       {0, "VReportColumnDefault", "TVClass_VReportColumnDefault"})

void TVClass_VReportLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VReportCells>(1, 1);
}

void TVClass_VReportLine::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // A size or flag added to the class has to be reset here as well, or a line could start with a
  // stale value.
  GraphicLineHeight = GraphicLineWidth = 0;
  IsNewPageLine = IsRepeatDynCaption = IsDynCaption = InsertedDynCaption = IsFooterLine = false;
}

void TVClass_VReportLine::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // A null source or one of another class leaves the sizes and flags of this line unchanged.
  if (const auto* s = dynamic_cast<const TVClass_VReportLine*>(Source)) {
    GraphicLineHeight = s->GraphicLineHeight;
    GraphicLineWidth = s->GraphicLineWidth;
    IsNewPageLine = s->IsNewPageLine;
    IsRepeatDynCaption = s->IsRepeatDynCaption;
    IsDynCaption = s->IsDynCaption;
    IsFooterLine = s->IsFooterLine;
  }
}

TVClass_VReportCells* TVClass_VReportLine::Cells() const { return GetObjectAs<TVClass_VReportCells>(1); }

void TVClass_VReportLines::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VReportLine::StaticClass());
}

void TVClass_VReportLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Set after the inherited call, so that the item class given here is the one that stays.
  CollectionOptions.CollectionClass = TVClass_VReportLine::StaticClass();
}

TVClass_VReportLine* TVClass_VReportLines::Line(qint32 AIndex) const {
  // With three lines the indexes 0 to 2 are valid; -1 and 3 give null, so callers can look past
  // either end and test the result.
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TVClass_VReportLine*>(CollectionItemClass(AIndex));
}

TVClass_VReportLine* TVClass_VReportLines::AddLine() { return AddClassToCollection<TVClass_VReportLine>(); }

TVClass_VReportLine* TVClass_VReportLines::AddNewPageCommand() {
  TVClass_VReportLine* line = AddLine();
  // The break is recorded in the type of the line's single cell; the IsNewPageLine flag is
  // separate and is not touched here.
  line->Cells()->AddCell()->SetCellType(rpct_NewPage);
  return line;
}

void TVClass_VReportColumnDefault::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ReportColParams>(1, 1);
  InitVardokClass<TVClass_Font>(2, 2);
}

TVClass_ReportColParams* TVClass_VReportColumnDefault::ColParams() const {
  return GetObjectAs<TVClass_ReportColParams>(1);
}

TVClass_Font* TVClass_VReportColumnDefault::Font() const { return GetObjectAs<TVClass_Font>(2); }

void TVClass_VReportColumnDefaults::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VReportColumnDefault::StaticClass());
}

void TVClass_VReportColumnDefaults::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VReportColumnDefault::StaticClass();
}

TVClass_VReportColumnDefault* TVClass_VReportColumnDefaults::Default(qint32 AIndex) const {
  // Same range check as in Line: a column without a default gives null instead of an access
  // outside the collection.
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TVClass_VReportColumnDefault*>(CollectionItemClass(AIndex));
}

TVClass_VReportColumnDefault* TVClass_VReportColumnDefaults::AddDefault() {
  return AddClassToCollection<TVClass_VReportColumnDefault>();
}
