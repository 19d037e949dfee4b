#include "graphics/reports/report.h"

#include "data/queries/selectors.h"
#include "graphics/elements/text_params.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportColParams, TV_Vardok, 242,
                       {1, "ColumnWidth", "TV_PropertyWord16"},
                       {2, "HorAlign", "TV_PropertyByte"},
                       {3, "VerAlign", "TV_PropertyByte"},
                       {4, "RemoveDuplicateEntrys", "TV_PropertyBoolean"},
                       {5, "ColumnName", "TV_PropertyString"},
                       {6, "ColumnTitle", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportCol, TV_Vardok, 243,
                       {1, "TextParams", "TVClass_TextParams"},
                       {2, "ColParams", "TVClass_ReportColParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportCols, TV_Vardok, 244, {0, "ReportCol", "TVClass_ReportCol"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportDataSource, TV_Vardok, 245,
                       {1, "FullDatasource", "TV_PropertyString"},
                       {2, "INVArtenField", "TV_PropertyString"},
                       {3, "INVArten", "TV_PropertyString"},
                       {4, "INVArtenExcl", "TV_PropertyBoolean"},
                       {5, "RemoveEmptyLines", "TV_PropertyBoolean"},
                       {6, "EmptyCheckCol", "TV_PropertyByte"},
                       {7, "PreSelection", "TVClass_PreSelection"})
VARDOK_IMPLEMENT_CLASS(TVClass_Report, TV_Vardok, 249,
                       {1, "ReportType", "TV_PropertyByte"},
                       {2, "ReportCols", "TVClass_ReportCols"},
                       {4, "ReportDataSource", "TVClass_ReportDataSource"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportParams, TV_Vardok, 251, {1, "Report", "TVClass_Report"})

void TVClass_ReportColParams::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord16>(1)) SetColumnWidth(400);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
}

void TVClass_ReportCol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TextParams>(1, 1);
  InitVardokClass<TVClass_ReportColParams>(2, 2);
}

TVClass_TextParams* TVClass_ReportCol::GetTextParams() const { return GetObjectAs<TVClass_TextParams>(1); }
TVClass_ReportColParams* TVClass_ReportCol::GetColParams() const { return GetObjectAs<TVClass_ReportColParams>(2); }

QString TVClass_ReportCol::ColumnTitleText() const {
  const TVClass_ReportColParams* params = GetColParams();
  QString title = params ? params->ColumnName() : QString();
  if (title.isEmpty() && params) title = params->FinalTitle();
  if (title.isEmpty()) {
    const TVClass_TextParams* text = GetTextParams();
    title = text ? text->Text().replace(u'$', u' ').trimmed() : QString();
  }
  return title.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ');
}

void TVClass_ReportCols::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ReportCol::StaticClass());
}

void TVClass_ReportCols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ReportCol::StaticClass();
}

TVClass_ReportCol* TVClass_ReportCols::Column(qint32 AIndex) const {
  return dynamic_cast<TVClass_ReportCol*>(CollectionItemClass(AIndex));
}

TVClass_ReportCol* TVClass_ReportCols::AddColumn() { return AddClassToCollection<TVClass_ReportCol>(); }

void TVClass_Report::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_ReportCols>(2, 2);
  InitVardokClass<TVClass_ReportDataSource>(4, 4);
}

TVClass_ReportCols* TVClass_Report::ReportCols() const { return GetObjectAs<TVClass_ReportCols>(2); }

TVClass_ReportDataSource* TVClass_Report::ReportDataSource() const {
  return GetObjectAs<TVClass_ReportDataSource>(4);
}

void TVClass_ReportDataSource::InitProperties() {
  inherited::InitProperties();
  for (qint32 n : {1, 2, 3}) InitProperty<TV_PropertyString>(n);
  for (qint32 n : {4, 5, 6}) InitProperty<TV_PropertyByte>(n);
  InitVardokClass<TVClass_PreSelection>(7, 7);
}

TVClass_PreSelection* TVClass_ReportDataSource::PreSelection() const { return GetObjectAs<TVClass_PreSelection>(7); }

void TVClass_ReportParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Report>(1, 1);
}

TVClass_Report* TVClass_ReportParams::Report() const { return GetObjectAs<TVClass_Report>(1); }
