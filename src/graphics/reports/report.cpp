/*
 * Holds the settings tree of a report: columns, layout, header, data source and the parts of each
 * calculated kind. Every class creates its numbered properties and children in InitProperties, and
 * its accessors read them back by the same numbers. TVClass_Report creates the children of all
 * kinds at once; its report type, calculation type and data source decide which of them count.
 * Parts that depend on the kind look upwards for their report through GetParentClass. Values
 * needed only while a report is built, such as translated titles, dynamic widths and footer
 * statistics, are kept beside the properties and have to be reset or prepared by calls of their
 * own.
 */
#include "graphics/reports/report.h"

#include <QSet>
#include <vector>

#include "framework/classes/localize_strings.h"
#include "framework/classes/vardok_rtf.h"
#include "core/messages.h"
#include "core/text_macros.h"
#include "core/text_primitives.h"
#include "data/queries/selectors.h"
#include "model/links/portal_links.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/plausi_calculator.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/reports/table_selection.h"
#include "framework/persistent/tv_property.h"

// The numbers in these tables are the ones InitProperties and the accessors use, so a property's
// number has to be changed in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_ReportColHeaderText, TV_Vardok, 1154,
                       {1, "Title_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {2, "TitleRTF_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportColContentOptions, TV_Vardok, 1441)
VARDOK_IMPLEMENT_CLASS(TVClass_ReportColParams, TV_Vardok, 242,
                       {1, "ColumnWidth", "TV_PropertyWord16"},
                       {2, "HorAlign", "TV_PropertyByte"},
                       {3, "VerAlign", "TV_PropertyByte"},
                       {4, "RemoveDuplicateEntrys", "TV_PropertyBoolean"},
                       {5, "ColumnName", "TV_PropertyString"},
                       {6, "ColumnTitle", "TV_PropertyString"},
                       {7, "CellTextFormat", "TV_PropertyByte"},
                       {8, "Visible", "TV_PropertyBoolean"},
                       {9, "RemoveDuplicateHorLines", "TV_PropertyBoolean"},
                       {10, "UseInFooter", "TV_PropertyBoolean"},
                       {11, "UseRTFColumnTitle", "TV_PropertyBoolean"},
                       {12, "ColumnTitleRTF", "TV_PropertyString"},
                       {13, "RemoveEmptyColumn", "TV_PropertyBoolean"},
                       {14, "RemoveEmptyColumnString", "TV_PropertyString"},
                       {15, "AutoRowHeight", "TV_PropertyBoolean"},
                       {16, "MinRowHeight", "TV_PropertyWord16"},
                       {17, "ReportColumnType", "TV_PropertyByte"},
                       {18, "PictureType", "TV_PropertyByte"},
                       {19, "DocumentName", "TV_PropertyString"},
                       {20, "PictureBarCodeOptions", "TVClass_PictureBarCodeOptions"},
                       {21, "UseLineFromOtherColumn", "TV_PropertyBoolean"},
                       {22, "LineFromOtherColumn", "TV_PropertyWord16"},
                       {23, "RemoveBetweenLines", "TV_PropertyBoolean"},
                       {24, "ReportColHeaderText", "TVClass_ReportColHeaderText"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportCol, TV_Vardok, 243,
                       {1, "TextParams", "TVClass_TextParams"},
                       {2, "ColParams", "TVClass_ReportColParams"},
                       {3, "Font", "TVClass_Font"},
                       {4, "CellDesigns", "TVClass_VReportCellDesigns"},
                       {5, "ConditionLinks", "TVClass_VLConditionLinks"},
                       {6, "ReportColLegendText", "TVClass_ReportColLegendText"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportCols, TV_Vardok, 244, {0, "ReportCol", "TVClass_ReportCol"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLayout, TV_Vardok, 246,
                       {1, "TopMargin", "TV_PropertyWord16"},
                       {2, "BottomMargin", "TV_PropertyWord16"},
                       {3, "LeftMargin", "TV_PropertyWord16"},
                       {4, "RightMargin", "TV_PropertyWord16"},
                       {5, "Boundaries", "TVClass_Line"},
                       {6, "HorLines", "TVClass_Line"},
                       {7, "VerLines", "TVClass_Line"},
                       {8, "SinglePageContinue", "TV_PropertyBoolean"},
                       {9, "BackGround", "TVClass_GraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportLineOptions, TV_Vardok, 997)
VARDOK_IMPLEMENT_CLASS(TVClass_VReportHeader, TV_Vardok, 486,
                       {1, "DrawHeader", "TV_PropertyBoolean"},
                       {2, "RepeatHeader", "TV_PropertyBoolean"},
                       {3, "Font", "TVClass_Font"},
                       {4, "Design", "TVClass_SignOutLine"},
                       {5, "Lines", "TVClass_Line"},
                       {6, "HeaderWithoutData", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportDataSource, TV_Vardok, 245,
                       {1, "FullDatasource", "TV_PropertyString"},
                       {2, "INVArtenField", "TV_PropertyString"},
                       {3, "INVArten", "TV_PropertyString"},
                       {4, "INVArtenExcl", "TV_PropertyBoolean"},
                       {5, "RemoveEmptyLines", "TV_PropertyBoolean"},
                       {6, "EmptyCheckCol", "TV_PropertyByte"},
                       {7, "PreSelection", "TVClass_PreSelection"},
                       {8, "TableSelection", "TVClass_TableSelection"},
                       {9, "UseDistinctInQuery", "TV_PropertyBoolean"},
                       {10, "RemoveDuplicateLines", "TV_PropertyBoolean"},
                       {11, "RemoveEmptyMeasurementLines", "TV_PropertyBoolean"},
                       {12, "ObjectIDQuery", "TV_PropertyString"},
                       {13, "UseSequenceObjectIDs", "TV_PropertyBoolean"},
                       {14, "MFrameObjIndex", "TV_PropertyWORD16"},
                       {15, "SampleGDConnect", "TV_PropertyByte"},
                       {16, "PageBreakOnNewObject", "TV_PropertyBoolean"},
                       {17, "InterpretSymbolValues", "TV_PropertyBoolean"},
                       {18, "AdditionalSortField", "TV_PropertyString"},
                       {19, "AdditionalSortFieldSortUp", "TV_PropertyBoolean"},
                       {20, "RemoveLinesDistinct", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_Report, TV_Vardok, 249,
                       {1, "ReportType", "TV_PropertyByte"},
                       {2, "ReportCols", "TVClass_ReportCols"},
                       {3, "ReportLayout", "TVClass_ReportLayout"},
                       {4, "ReportDataSource", "TVClass_ReportDataSource"},
                       {5, "CalcReportType", "TV_PropertyByte"},
                       {6, "ListComparison", "TVClass_ListComparison"},
                       {7, "ReportStat", "TVClass_ReportStat"},
                       {8, "ReportYearStat", "TVClass_ReportYearStat"},
                       {9, "PluginName", "TV_PropertyString"},
                       {10, "ReportHeader", "TVClass_VReportHeader"},
                       {11, "ReportLabor", "TVClass_ReportLabor"},
                       {12, "PlausiCalculator", "TVClass_PlausiCalculator"},
                       {13, "ReportGrainConfigA", "TVClass_ReportGrainConfigA"},
                       {14, "ReportGrainConfigF", "TVClass_ReportGrainConfigF"},
                       {15, "ReportGrainConfigMain", "TVClass_ReportGrainConfigMain"},
                       {16, "ReportTopFooter", "TVClass_ReportFooter"},
                       {17, "ReportBottomFooter", "TVClass_ReportFooter"},
                       {18, "ReportGrainConfigFPre", "TVClass_ReportGrainConfigF"},
                       {19, "ReportColsDef", "TVClass_ReportColsDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportParams, TV_Vardok, 251, {1, "Report", "TVClass_Report"})

void LoadSignTable(TVClass_GraphicSign* ASign, const QString& ASignTableName) {
  // A null sign, or one without definitions, is left alone; callers rely on this and pass null
  // when they have no design.
  TVClass_MergedSign* defs = ASign ? ASign->GetSignDefs() : nullptr;
  if (!defs) return;
  if (!ASignTableName.isEmpty()) defs->SetSignTab(ASignTableName);
  // The table name is read again after SetSignTab, so a new name is the one loaded. With an empty
  // ASignTableName the sign keeps its own table, and that one is loaded.
  if (SignRegistry && !defs->SignTab().isEmpty()) SignRegistry->LoadSignLib(defs->SignTab(), true);
}

// ---- Column options --------------------------------------------------------------------

void TVClass_ReportColHeaderText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(1, 1);
  InitVardokClass<TVClass_LocalizeStrings>(2, 2);
}

QString TVClass_ReportColHeaderText::GetUserClassName() const { return GetMsgText(3593); }

TVClass_LocalizeStrings* TVClass_ReportColHeaderText::Title_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(1);
}

TVClass_LocalizeStrings* TVClass_ReportColHeaderText::TitleRTF_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(2);
}

QString TVClass_ReportColContentOptions::GetUserClassName() const { return GetMsgText(1367); }

void TVClass_ReportColParams::InitProperties() {
  inherited::InitProperties();
  // InitProperty answers true when the property has only just been created. The defaults in this
  // method therefore reach new columns and properties that an older stored column lacks, and do
  // not overwrite stored values.
  if (InitProperty<TV_PropertyWord16>(1)) SetColumnWidth(400);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyByte>(7);
  if (InitProperty<TV_PropertyByte>(8)) SetVisible(true);
  InitProperty<TV_PropertyByte>(9);
  if (InitProperty<TV_PropertyByte>(10)) SetUseInFooter(true);
  InitProperty<TV_PropertyByte>(11);
  InitProperty<TV_PropertyString>(12);
  InitProperty<TV_PropertyByte>(13);
  InitProperty<TV_PropertyString>(14);
  if (InitProperty<TV_PropertyByte>(15)) SetAutoRowHeight(true);
  if (InitProperty<TV_PropertyWord16>(16)) SetMinRowHeight(80);
  InitProperty<TV_PropertyByte>(17);
  if (InitProperty<TV_PropertyByte>(18)) SetPictureType(6);
  InitProperty<TV_PropertyString>(19);
  InitVardokClass<TVClass_PictureBarCodeOptions>(20, 1);
  InitProperty<TV_PropertyByte>(21);
  InitProperty<TV_PropertyWord16>(22);
  InitProperty<TV_PropertyByte>(23);
  InitVardokClass<TVClass_ReportColHeaderText>(24, 2);
}

void TVClass_ReportColParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The content options have no properties of their own and are no numbered child, so they are
  // made by hand here and linked to these parameters through ParentVardok.
  FContentOptions = TVClass_ReportColContentOptions::CreateRoot();
  FContentOptions->ParentVardok = this;
  ColumnWidthDynamic = 0;
  ResetTitleTranslation();
  IsEmptyColumn = false;
}

void TVClass_ReportColParams::FreeRuntimeData() {
  // Released before the inherited part, while the object its ParentVardok points to is still
  // whole.
  FContentOptions.reset();
  inherited::FreeRuntimeData();
}

void TVClass_ReportColParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_ReportColHeaderText* texts = ReportColHeaderText()) {
    // Property 6 is paired with the plain title's texts and property 12 with the formatted
    // title's. ReadLocalizedPair and WriteLocalizedPair below use the same pairs, so the numbers
    // must agree. This runs after InitProperties because the texts are in child 24.
    MigrateLocalizedPair(*this, 6, texts->Title_LocalizeStrings());
    MigrateLocalizedPair(*this, 12, texts->TitleRTF_LocalizeStrings());
  }
}

// Copies the values that are no properties. FContentOptions is left out on purpose of its link:
// each object keeps its own, whose parent is that object. A source of another class changes
// nothing here.
void TVClass_ReportColParams::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_ReportColParams*>(Source)) {
    TitleTranslated = s->TitleTranslated;
    TranslatedTitle = s->TranslatedTitle;
    IsEmptyColumn = s->IsEmptyColumn;
    ColumnWidthDynamic = s->ColumnWidthDynamic;
  }
}

QString TVClass_ReportColParams::GetUserClassName() const { return GetMsgText(1579); }

QString TVClass_ReportColParams::ColumnTitle() const {
  const TVClass_ReportColHeaderText* texts = ReportColHeaderText();
  // Without child 24 a null text list is passed, and property 6 is all there is to read from.
  return ReadLocalizedPair(*this, 6, texts ? texts->Title_LocalizeStrings() : nullptr);
}

void TVClass_ReportColParams::SetColumnTitle(const QString& V) {
  TVClass_ReportColHeaderText* texts = ReportColHeaderText();
  WriteLocalizedPair(*this, 6, texts ? texts->Title_LocalizeStrings() : nullptr, V);
}

QString TVClass_ReportColParams::ColumnTitleRTF() const {
  const TVClass_ReportColHeaderText* texts = ReportColHeaderText();
  return ReadLocalizedPair(*this, 12, texts ? texts->TitleRTF_LocalizeStrings() : nullptr);
}

void TVClass_ReportColParams::SetColumnTitleRTF(const QString& V) {
  TVClass_ReportColHeaderText* texts = ReportColHeaderText();
  WriteLocalizedPair(*this, 12, texts ? texts->TitleRTF_LocalizeStrings() : nullptr, V);
}

TVClass_PictureBarCodeOptions* TVClass_ReportColParams::PictureBarCodeOptions() const {
  return GetObjectAs<TVClass_PictureBarCodeOptions>(20);
}

TVClass_ReportColHeaderText* TVClass_ReportColParams::ReportColHeaderText() const {
  return GetObjectAs<TVClass_ReportColHeaderText>(24);
}

// Needed after a stored title changes or before a translation in another language, since
// FinalTitle prefers the translated text for as long as the flag is set.
void TVClass_ReportColParams::ResetTitleTranslation() {
  TitleTranslated = false;
  TranslatedTitle.clear();
}

QString TVClass_ReportColParams::FinalTitle() const {
  // The flag decides, not the text, so a title translated to an empty text stays empty instead of
  // falling back to the stored one.
  if (TitleTranslated) return TranslatedTitle;
  return UseRTFColumnTitle() ? ColumnTitleRTF() : ColumnTitle();
}

// Stores the formatted title and drops the old translation, so FinalTitle does not go on showing
// the previous text. UseRTFColumnTitle is not switched on here; without it FinalTitle still
// answers the plain title.
void TVClass_ReportColParams::SetRTFText(const QString& V) {
  SetColumnTitleRTF(V);
  ResetTitleTranslation();
}

// ---- Column ----------------------------------------------------------------------------

void TVClass_ReportCol::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TextParams>(1, 1);
  InitVardokClass<TVClass_ReportColParams>(2, 2);
  InitVardokClass<TVClass_Font>(3, 3);
  InitVardokClass<TVClass_VReportCellDesigns>(4, 4);
  InitVardokClass<TVClass_VLConditionLinks>(5, 5);
  InitVardokClass<TVClass_ReportColLegendText>(6, 6);
}

// Builds texts such as "3: Depth". The number is SortID, which TVClass_ReportCols::CheckAfterInit
// assigns, so it is only right after that call.
QString TVClass_ReportCol::GetUserClassName() const {
  const TVClass_ReportColParams* params = GetColParams();
  QString name = params ? params->ColumnName() : QString();
  if (name.isEmpty()) {
    const TVClass_TextParams* text = GetTextParams();
    name = text ? text->Text() : QString();
    // Only the cell text is shortened, as it may be long: one of 50 characters gives its first 40
    // and "...". A column name is shown in full.
    if (name.size() > 40) name = name.left(40) + QStringLiteral("...");
  }
  return QString::number(SortID) + QStringLiteral(": ") + name;
}

QString TVClass_ReportCol::GetClipboardName() const { return GetMsgText(3596); }

TVClass_TextParams* TVClass_ReportCol::GetTextParams() const { return GetObjectAs<TVClass_TextParams>(1); }
TVClass_ReportColParams* TVClass_ReportCol::GetColParams() const { return GetObjectAs<TVClass_ReportColParams>(2); }
TVClass_Font* TVClass_ReportCol::Font() const { return GetObjectAs<TVClass_Font>(3); }
TVClass_VReportCellDesigns* TVClass_ReportCol::CellDesigns() const {
  return GetObjectAs<TVClass_VReportCellDesigns>(4);
}
TVClass_VLConditionLinks* TVClass_ReportCol::ConditionLinks() const { return GetObjectAs<TVClass_VLConditionLinks>(5); }
TVClass_ReportColLegendText* TVClass_ReportCol::ReportColLegendText() const {
  return GetObjectAs<TVClass_ReportColLegendText>(6);
}

// Takes the first text that is not empty: the column name, then the final title, then the cell's
// own macro text. The result is always put through StrOneLine, so a title of several lines can be
// used where one line is expected.
QString TVClass_ReportCol::ColumnTitleText() const {
  const TVClass_ReportColParams* params = GetColParams();
  QString title = params ? params->ColumnName() : QString();
  if (title.isEmpty() && params) {
    title = params->FinalTitle();
    // A title kept as formatted text is given out as its plain text.
    if (!title.isEmpty() && params->UseRTFColumnTitle()) title = RTFToPlainText(title, false);
  }
  // Tested again after the conversion, because a formatted title can hold formatting only and
  // leave no plain text.
  if (title.isEmpty()) {
    const TVClass_TextParams* text = GetTextParams();
    // The dollar signs become blanks and the outer ones are trimmed: "$DEPTH$" gives "DEPTH", and
    // "$A$/$B$" gives "A / B".
    title = text ? text->Text().replace(u'$', u' ').trimmed() : QString();
  }
  return StrOneLine(title);
}

bool TVClass_ReportCol::IsBasicReportColumn() const {
  // GetParentClass is asked for the report class, which is what the static_cast relies on. A
  // column outside a report has no such parent and counts as not basic.
  const auto* report = static_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  return report && report->IsBasic();
}

// ---- Column list -----------------------------------------------------------------------

void TVClass_ReportCols::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ReportCol::StaticClass());
}

QString TVClass_ReportCols::GetUserClassName() const { return GetMsgText(3224); }

void TVClass_ReportCols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ReportCol::StaticClass();
  // Goes with CheckAfterInit, which gives an empty list a first column: a report is meant to have
  // at least one.
  CollectionOptions.MinItemCount = 1;
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3225;
}

TVClass_ReportCol* TVClass_ReportCols::Column(qint32 AIndex) const {
  return dynamic_cast<TVClass_ReportCol*>(CollectionItemClass(AIndex));
}

TVClass_ReportCol* TVClass_ReportCols::AddColumn() { return AddClassToCollection<TVClass_ReportCol>(); }

// Gives an empty list a depth column of width 200 and numbers all columns from 1. AddColumn does
// not set SortID, so this has to be called again after columns are added or moved for the numbers
// to match their positions.
void TVClass_ReportCols::CheckAfterInit() {
  if (Count() == 0) {
    TVClass_ReportCol* column = AddColumn();
    column->GetTextParams()->SetText(QStringLiteral("$DEPTH$"));
    column->GetColParams()->SetColumnWidth(200);
    column->GetColParams()->SetColumnTitle(GetMsgText(3596) + QStringLiteral(" 1"));
  }
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_ReportCol* column = Column(i)) column->SortID = i + 1;
}

qint32 TVClass_ReportCols::SumWidth(qint32 ACount, bool ADynamic) const {
  // A negative count gives 0, while 0 itself stands for all columns, as does a count above the
  // list's. With widths 200, 400 and 400, a count of 2 gives 600, and 0 or 5 gives 1000.
  if (ACount < 0) return 0;
  const qint32 last = ACount == 0 || ACount > Count() ? Count() : ACount;
  qint32 sum = 0;
  for (qint32 i = 0; i < last; ++i) {
    const TVClass_ReportColParams* params = Column(i) ? Column(i)->GetColParams() : nullptr;
    // A column marked as empty adds no width but still uses up one of the counted places: if the
    // second of the three above is empty, a count of 2 gives 200.
    if (!params || params->IsEmptyColumn) continue;
    // ColumnWidthDynamic starts at 0 in CreateRuntimeData, so the dynamic sum is 0 until the
    // widths have been worked out.
    sum += ADynamic ? params->ColumnWidthDynamic : params->ColumnWidth();
  }
  return sum;
}

// Opens the span in which footer values are collected: old values are dropped and every column
// gets a new result object. ReleaseFootersCalculation ends it and leaves SumStatisticResults null,
// so the results must be read before that call.
void TVClass_ReportCols::PrepareFootersCalculation() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ReportCol* column = Column(i);
    if (!column) continue;
    column->ColumnValues.clear();
    column->ColumnValuesCells.clear();
    column->SumStatisticResults = std::make_unique<TSummaryStatisticResults>();
    column->SumStatisticResults->StatisticOptions = {tsumsto_alphastatistic, tsumsto_confidence_gost};
  }
}

void TVClass_ReportCols::ReleaseFootersCalculation() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ReportCol* column = Column(i);
    if (!column) continue;
    column->ColumnValues.clear();
    column->ColumnValuesCells.clear();
    // Clearing the lists alone would keep the statistics object alive; it goes as well, and the
    // next preparation makes a new one.
    column->SumStatisticResults.reset();
  }
}

qint32 TVClass_ReportCols::GetSumColWidth(qint32 ACount) const { return SumWidth(ACount, false); }

qint32 TVClass_ReportCols::GetSumColWidthDynamic(qint32 ACount) const { return SumWidth(ACount, true); }

void TVClass_ReportCols::GetColTextMacros(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) AList.append(Column(i)->GetTextParams()->Text());
}

void TVClass_ReportCols::GetUsedDatTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) StrCollectDollarPrefixes(Column(i)->GetTextParams()->Text(), AList);
}

void TVClass_ReportCols::AddQueryFieldNames(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_ReportCol* column = Column(i);
    StrCollectDollarNames(column->GetTextParams()->Text(), AList);
    // The cell designs are asked too, because a field they name need not appear in any column text
    // and would then be absent from the query.
    if (const TVClass_VReportCellDesigns* designs = column->CellDesigns()) designs->AddQueryFieldNames(AList);
  }
}

bool TVClass_ReportCols::RemoveDuplicateEntrysOnAllCols() const {
  // Without this line an empty list would answer true, as no column objects.
  // TVClass_ReportDataSource::AfterInitProperties would then switch on the removal of duplicate
  // lines for a report that has no columns yet.
  if (Count() == 0) return false;
  for (qint32 i = 0; i < Count(); ++i)
    if (!Column(i)->GetColParams()->RemoveDuplicateEntrys()) return false;
  return true;
}

void TVClass_ReportCols::DisableDuplicateEntrysOnAllCols() {
  // Called when the removal of whole duplicate lines takes over from the columns' own setting.
  for (qint32 i = 0; i < Count(); ++i) Column(i)->GetColParams()->SetRemoveDuplicateEntrys(false);
}

void TVClass_ReportCols::ResetTitleTranslation() {
  for (qint32 i = 0; i < Count(); ++i) Column(i)->GetColParams()->ResetTitleTranslation();
}

void TVClass_ReportCols::LoadSgnSymTabs(const QString& ASignTableName) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VReportCellDesigns* designs = Column(i)->CellDesigns()) designs->LoadSgnSymTabs(ASignTableName);
}

// Follows the references from AColumn until a column that uses its own lines. With 0 -> 2 -> 1 and
// column 1 using its own, the answer is true; with 0 -> 2 -> 0 it is false. A column that refers
// to none is fine from the start.
bool TVClass_ReportCols::CheckLineFromOtherColumnChain(const TVClass_ReportCol* AColumn) const {
  const TVClass_ReportColParams* params = AColumn->GetColParams();
  if (!params->UseLineFromOtherColumn()) return true;
  // The start column is in the set from the beginning, so a reference to itself, or a chain that
  // returns to it, is found as a cycle.
  QSet<qint32> visited{AColumn->CollectionIndex()};
  qint32 i = params->LineFromOtherColumn();
  for (;;) {
    // Each round either ends the loop or adds a new index, so the walk ends after at most as many
    // steps as there are columns.
    if (visited.contains(i)) return false;
    visited.insert(i);
    // A column that names no existing column breaks the chain as a cycle does.
    if (i < 0 || i >= Count()) return false;
    // The index has been checked against the list just above, which At(i) needs here.
    const TVClass_ReportColParams* next = static_cast<const TVClass_ReportCol*>(At(i))->GetColParams();
    if (!next->UseLineFromOtherColumn()) return true;
    i = next->LineFromOtherColumn();
  }
}

bool TVClass_ReportCols::DoReportLineFromOtherColumn() const {
  bool any = false;
  for (qint32 i = 0; i < Count() && !any; ++i) any = Column(i)->GetColParams()->UseLineFromOtherColumn();
  // Without any reference there is nothing to take over, so the answer is false and the chains are
  // not walked.
  if (!any) return false;
  // One broken chain turns the feature off for the whole report, not just for the column
  // concerned.
  for (qint32 i = 0; i < Count(); ++i)
    if (!CheckLineFromOtherColumnChain(Column(i))) return false;
  return true;
}

// Tests whether a column may take its lines from column ANewValue, without changing the column for
// good. The value is put back on success as well, so a caller that gets true still has to set it.
// On refusal, AImageIndex and AMessage give the picture and the reason; otherwise they are -1 and
// empty.
bool TVClass_ReportCols::CanUseLineFromOtherColumn(TVClass_ReportCol* AReportCol, qint32 ANewValue,
                                                   qint32& AImageIndex, QString& AMessage) {
  AImageIndex = -1;
  AMessage.clear();
  TVClass_ReportColParams* params = AReportCol->GetColParams();
  const quint16 previous = params->LineFromOtherColumn();
  // The value has to be in the property during the test, because CheckLineFromOtherColumnChain
  // reads it from there.
  params->SetLineFromOtherColumn(quint16(ANewValue));
  // The tried value goes back whatever the checks raise.
  struct TRestore {
    TVClass_ReportColParams* Params;
    quint16 Value;
    ~TRestore() { Params->SetLineFromOtherColumn(Value); }
  } restore{params, previous};
  // The order picks the message. A column naming itself would fail the chain check too, so it is
  // caught first with its own text. The range test uses ANewValue as given, since the stored
  // quint16 would turn -1 into 65535. While UseLineFromOtherColumn is off the chain check passes
  // at once, and only the first two tests count.
  quint16 refusal = 0;
  if (AReportCol->CollectionIndex() == params->LineFromOtherColumn())
    refusal = 10488;
  else if (ANewValue < 0 || ANewValue >= Count())
    refusal = 1339;
  else if (!CheckLineFromOtherColumnChain(AReportCol))
    refusal = 10489;
  if (refusal == 0) return true;
  AImageIndex = 420;
  AMessage = GetMsgText(refusal);
  return false;
}

bool TVClass_ReportCols::CanUseLineFromOtherColumn(TVClass_ReportCol* AReportCol, qint32 ANewValue) {
  qint32 image = 0;
  QString message;
  // For callers that need only the answer; picture and text are dropped.
  return CanUseLineFromOtherColumn(AReportCol, ANewValue, image, message);
}

// ---- Layout, line options, header ------------------------------------------------------

void TVClass_ReportLayout::InitProperties() {
  inherited::InitProperties();
  // Properties 1 to 4 are the four margins, which share the default of 20.
  for (qint32 n = 1; n <= 4; ++n)
    if (InitProperty<TV_PropertyWord16>(n)) SetPVWord16(n, 20);
  InitVardokClass<TVClass_Line>(5, 1);
  InitVardokClass<TVClass_Line>(6, 2);
  InitVardokClass<TVClass_Line>(7, 3);
  InitProperty<TV_PropertyByte>(8);
  InitVardokClass<TVClass_GraphicSign>(9);
}

QString TVClass_ReportLayout::GetUserClassName() const { return GetMsgText(3167); }
TVClass_Line* TVClass_ReportLayout::Boundaries() const { return GetObjectAs<TVClass_Line>(5); }
TVClass_Line* TVClass_ReportLayout::HorLines() const { return GetObjectAs<TVClass_Line>(6); }
TVClass_Line* TVClass_ReportLayout::VerLines() const { return GetObjectAs<TVClass_Line>(7); }
TVClass_GraphicSign* TVClass_ReportLayout::BackGround() const { return GetObjectAs<TVClass_GraphicSign>(9); }

void TVClass_ReportLayout::LoadSgnSymTabs(const QString& ASignTableName) {
  LoadSignTable(BackGround(), ASignTableName);
}

QString TVClass_ReportLineOptions::GetUserClassName() const { return GetMsgText(4602); }

void TVClass_VReportHeader::InitProperties() {
  inherited::InitProperties();
  // Both start switched on in a new header. TVClass_Report::InitProperties may switch DrawHeader
  // off again right after creating it, for older stored reports and for grain-size reports.
  if (InitProperty<TV_PropertyByte>(1)) SetDrawHeader(true);
  if (InitProperty<TV_PropertyByte>(2)) SetRepeatHeader(true);
  InitVardokClass<TVClass_Font>(3);
  InitVardokClass<TVClass_SignOutLine>(4);
  InitVardokClass<TVClass_Line>(5);
  InitProperty<TV_PropertyByte>(6);
}

QString TVClass_VReportHeader::GetUserClassName() const { return GetMsgText(3590); }
TVClass_Font* TVClass_VReportHeader::Font() const { return GetObjectAs<TVClass_Font>(3); }
TVClass_SignOutLine* TVClass_VReportHeader::Design() const { return GetObjectAs<TVClass_SignOutLine>(4); }
TVClass_Line* TVClass_VReportHeader::Lines() const { return GetObjectAs<TVClass_Line>(5); }

void TVClass_VReportHeader::LoadSgnSymTabs(const QString& ASignTableName) {
  // The sign sits inside the outline, so the outline is checked first; without one, LoadSignTable
  // gets null and does nothing.
  LoadSignTable(Design() ? Design()->GetSign() : nullptr, ASignTableName);
}

// ---- Data source -----------------------------------------------------------------------

namespace {

// Also the start of longer sources with a colon and further text, which DataSource() reduces to
// this one.
const QString kSampleReport = QStringLiteral("->SMPREP");

}  // namespace

void TVClass_ReportDataSource::InitProperties() {
  inherited::InitProperties();
  for (qint32 n : {1, 2, 3}) InitProperty<TV_PropertyString>(n);
  for (qint32 n : {4, 5, 6}) InitProperty<TV_PropertyByte>(n);
  InitVardokClass<TVClass_PreSelection>(7, 7);
  InitVardokClass<TVClass_TableSelection>(8, 8);
  if (InitProperty<TV_PropertyByte>(9)) SetUseDistinctInQuery(true);
  // Only remembered here and acted on in AfterInitProperties, where the report and its columns are
  // looked up. It is true for a new data source as well as for a stored one that lacks the
  // property.
  FNewPropertyRemoveDuplicateLines = InitProperty<TV_PropertyByte>(10);
  InitProperty<TV_PropertyByte>(11);
  InitProperty<TV_PropertyString>(12);
  InitProperty<TV_PropertyByte>(13);
  InitProperty<TV_PropertyWord16>(14);
  InitProperty<TV_PropertyByte>(15);
  InitProperty<TV_PropertyByte>(16);
  if (InitProperty<TV_PropertyByte>(17)) SetInterpretSymbolValues(true);
  InitProperty<TV_PropertyString>(18);
  if (InitProperty<TV_PropertyByte>(19)) SetAdditionalSortFieldSortUp(true);
  InitProperty<TV_PropertyByte>(20);
}

void TVClass_ReportDataSource::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLineOptions = TVClass_ReportLineOptions::CreateRoot();
  // The line options are no numbered child, so the link to this data source is set by hand;
  // FreeRuntimeData drops them before the inherited data.
  FLineOptions->ParentVardok = this;
}

void TVClass_ReportDataSource::FreeRuntimeData() {
  FLineOptions.reset();
  inherited::FreeRuntimeData();
}

void TVClass_ReportDataSource::AfterInitProperties() {
  // A definition stored before duplicate lines could be removed, whose columns all
  // removed duplicate entries, removes duplicate lines instead.
  if (!FNewPropertyRemoveDuplicateLines) return;
  const auto* report = static_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  TVClass_ReportCols* columns = report ? report->ReportCols() : nullptr;
  // A single column that keeps its duplicate entries is enough to leave the settings as they were
  // stored. A data source outside a report has no columns to look at and is left alone too.
  if (!columns || !columns->RemoveDuplicateEntrysOnAllCols()) return;
  // The columns' setting is switched off in the same step, so that the two kinds of removal do not
  // both act on the report.
  columns->DisableDuplicateEntrysOnAllCols();
  SetRemoveDuplicateLines(true);
}

QString TVClass_ReportDataSource::GetUserClassName() const { return GetMsgText(3141); }

QString TVClass_ReportDataSource::DataSource() const {
  const QString full = FullDataSource();
  // The colon is part of the test: "->SMPREP:ABC" is cut to "->SMPREP", while a source "->SMPREPX"
  // would be answered unchanged. FullDataSource() still gives the part after the colon.
  return full.startsWith(kSampleReport + u':') ? kSampleReport : full;
}

TVClass_PreSelection* TVClass_ReportDataSource::PreSelection() const { return GetObjectAs<TVClass_PreSelection>(7); }

TVClass_TableSelection* TVClass_ReportDataSource::TableSelection() const {
  return GetObjectAs<TVClass_TableSelection>(8);
}

bool TVClass_ReportDataSource::HasMessReportDesc() const {
  const QString source = DataSource();
  // Compares the shortened source, so a sample report with further text after a colon counts as
  // well.
  return source == kSampleReport || source == u"->FILREP" || source == u"->LOCREP" || source == u"->INVREP";
}

bool TVClass_ReportDataSource::HasQueryReportDesc() const {
  const QString source = DataSource();
  // The blank after the arrow matters: "-> Name" is a query, "->FILREP" is not. None of the
  // sources in HasMessReportDesc matches here, so the two tests are never both true.
  return source == u"->UTQREP" || source.startsWith(u"-> ");
}

bool TVClass_ReportDataSource::IsReportStatistic() const {
  const auto* report = static_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  return report && report->CalcReportType() == grfcrp_Statistic;
}

bool TVClass_ReportDataSource::IsReportBaseAndQueryStatistic() const {
  // What remains for a statistic once the measurement sources are excluded. An empty source counts
  // as not chosen yet and gives false.
  return IsReportStatistic() && !HasMessReportDesc() && !DataSource().isEmpty();
}

bool TVClass_ReportDataSource::IsReportYearStatistic() const {
  const auto* report = static_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  return report && report->IsReportYearStatistic();
}

bool TVClass_ReportDataSource::CanUseObjectIDQuery() const {
  const auto* report = static_cast<const TVClass_Report*>(GetParentClass(TVClass_Report::StaticClass()));
  // A report fed by a query is ruled out, and so is a data source without a report above it.
  return report && report->IsBasic() && !HasQueryReportDesc();
}

void TVClass_ReportDataSource::GetUsedDatTypes(QStringList& AList) const {
  if (const TVClass_TableSelection* selection = TableSelection())
    StrCollectDollarPrefixes(selection->ExpressionMacro(), AList);
}

// Appends to AList without clearing it: first the table selection's expression, if it has one,
// then the selectors of the preselection. An empty expression is left out, so the list gets no
// blank entry from it.
void TVClass_ReportDataSource::GetSummarySelectorList(QStringList& AList) const {
  if (const TVClass_TableSelection* selection = TableSelection()) {
    const QString expression = selection->Expression();
    if (!expression.isEmpty()) AList.append(expression);
  }
  if (const TVClass_PreSelection* preselection = PreSelection()) preselection->AddSelectorsToList(AList);
}

// ---- Report ----------------------------------------------------------------------------

void TVClass_Report::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // True when the columns were created just now, false when they came from a stored report. It
  // must be taken here because the header further down uses it to tell a new report, whose header
  // keeps its default, from an older stored one.
  const bool newColumns = InitVardokClass<TVClass_ReportCols>(2, 2);
  InitVardokClass<TVClass_ReportLayout>(3, 3);
  InitVardokClass<TVClass_ReportDataSource>(4, 4);
  InitProperty<TV_PropertyByte>(5);
  InitVardokClass<TVClass_ListComparison>(6, 6);
  InitVardokClass<TVClass_ReportStat>(7, 7);
  InitVardokClass<TVClass_ReportYearStat>(8, 8);
  InitProperty<TV_PropertyString>(9);
  // A report stored with columns from before headers existed draws none.
  if (InitVardokClass<TVClass_VReportHeader>(10, 10) && !newColumns) ReportHeader()->SetDrawHeader(false);
  InitVardokClass<TVClass_ReportLabor>(11, 11);
  InitVardokClass<TVClass_PlausiCalculator>(12, 12);
  InitVardokClass<TVClass_ReportGrainConfigA>(13, 13);
  InitVardokClass<TVClass_ReportGrainConfigF>(14, 14);
  InitVardokClass<TVClass_ReportGrainConfigMain>(15, 15);
  // Grain-size reports never draw a column-title header.
  if (CalcReportType() >= grfcrp_GrainF && CalcReportType() <= grfcrp_GrainFPre) ReportHeader()->SetDrawHeader(false);
  InitVardokClass<TVClass_ReportFooter>(16, 16);
  InitVardokClass<TVClass_ReportFooter>(17, 17);
  InitVardokClass<TVClass_ReportGrainConfigF>(18, 18);
  InitVardokClass<TVClass_ReportColsDef>(19, 19);
}

QString TVClass_Report::GetUserClassName() const { return GetMsgText(3220); }

// Chooses the nodes shown below the report; children of other kinds exist too but stay hidden. The
// parts are collected first and added at the end, so their order in the list is the order in the
// tree, with the layout last. A report that is neither basic nor calculated, or of a kind not
// listed, gets no nodes at all.
void TVClass_Report::TreeViewUI_CreateChildNodes() {
  std::vector<TV_Vardok*> parts;
  // The lines above the data come before those below it.
  const auto footers = [&] {
    // This appends to the list, so it has to be called after the assignment to parts, which would
    // otherwise throw the footers away.
    parts.push_back(ReportTopFooter());
    parts.push_back(ReportBottomFooter());
  };
  if (IsBasic()) {
    // A basic report shows the column definitions from ReportColsDef here, where the calculated
    // kinds with columns show ReportCols.
    parts = {ReportDataSource(), ReportColsDef(), ReportHeader()};
    footers();
  } else if (IsCalculated()) {
    switch (CalcReportType()) {
      case grfcrp_ListCompare:
        parts = {ReportDataSource(), ListComparison(), ReportCols(), ReportHeader()};
        break;
      case grfcrp_Statistic:
        parts = {ReportDataSource(), ReportStat(), ReportCols(), ReportHeader()};
        footers();
        break;
      case grfcrp_YearStatistic:
        // A yearly statistic offers no column or header nodes.
        parts = {ReportDataSource(), ReportYearStat()};
        break;
      case grfcrp_Labor:
        parts = {ReportDataSource(), ReportLabor(), ReportCols(), ReportHeader()};
        break;
      case grfcrp_Plausi:
        parts = {ReportDataSource(), PlausiCalculator(), ReportCols(), ReportHeader()};
        break;
      case grfcrp_GrainF:
      case grfcrp_GrainA:
      case grfcrp_GrainMain:
      case grfcrp_GrainFPre:
        // The configuration is not null here, since the report is calculated and GrainConfig knows
        // all four of these kinds. They show no data source node.
        parts = {GrainConfig()};
        break;
      default:
        return;
    }
  } else {
    return;
  }
  parts.push_back(ReportLayout());
  for (TV_Vardok* part : parts) TreeViewUI_AddChildClass(part);
}

TVClass_ReportCols* TVClass_Report::ReportCols() const { return GetObjectAs<TVClass_ReportCols>(2); }
TVClass_ReportLayout* TVClass_Report::ReportLayout() const { return GetObjectAs<TVClass_ReportLayout>(3); }
TVClass_ReportDataSource* TVClass_Report::ReportDataSource() const {
  return GetObjectAs<TVClass_ReportDataSource>(4);
}
TVClass_VReportHeader* TVClass_Report::ReportHeader() const { return GetObjectAs<TVClass_VReportHeader>(10); }
TVClass_ListComparison* TVClass_Report::ListComparison() const { return GetObjectAs<TVClass_ListComparison>(6); }
TVClass_ReportStat* TVClass_Report::ReportStat() const { return GetObjectAs<TVClass_ReportStat>(7); }
TVClass_ReportYearStat* TVClass_Report::ReportYearStat() const { return GetObjectAs<TVClass_ReportYearStat>(8); }
TVClass_ReportGrainConfigA* TVClass_Report::ReportGrainConfigA() const {
  return GetObjectAs<TVClass_ReportGrainConfigA>(13);
}
TVClass_ReportGrainConfigF* TVClass_Report::ReportGrainConfigF() const {
  return GetObjectAs<TVClass_ReportGrainConfigF>(14);
}
TVClass_ReportGrainConfigMain* TVClass_Report::ReportGrainConfigMain() const {
  return GetObjectAs<TVClass_ReportGrainConfigMain>(15);
}
TVClass_ReportGrainConfigF* TVClass_Report::ReportGrainConfigFPre() const {
  return GetObjectAs<TVClass_ReportGrainConfigF>(18);
}
TV_Vardok* TVClass_Report::GrainConfig() const {
  // The type is tested first because CalcReportType only counts for a calculated report. Callers
  // have to expect null for a basic report and for every kind that is not a grain-size one.
  if (!IsCalculated()) return nullptr;
  // Children 14, 13, 15 and 18 hold the settings of the four grain-size kinds.
  static constexpr struct {
    TGrfCalcReportType Kind;
    qint32 Child;
  } kConfigs[] = {{grfcrp_GrainF, 14}, {grfcrp_GrainA, 13}, {grfcrp_GrainMain, 15}, {grfcrp_GrainFPre, 18}};
  // The common base class is returned because the configurations differ in class. grfcrp_GrainF
  // and grfcrp_GrainFPre share one class but have separate children, 14 and 18, so their settings
  // do not mix.
  for (const auto& c : kConfigs)
    if (CalcReportType() == c.Kind) return GetObjectAs<TV_Vardok>(c.Child);
  return nullptr;
}
TVClass_ReportColsDef* TVClass_Report::ReportColsDef() const { return GetObjectAs<TVClass_ReportColsDef>(19); }
TVClass_ReportLabor* TVClass_Report::ReportLabor() const { return GetObjectAs<TVClass_ReportLabor>(11); }
TVClass_PlausiCalculator* TVClass_Report::PlausiCalculator() const { return GetObjectAs<TVClass_PlausiCalculator>(12); }
TVClass_ReportFooter* TVClass_Report::ReportBottomFooter() const { return GetObjectAs<TVClass_ReportFooter>(16); }
TVClass_ReportFooter* TVClass_Report::ReportTopFooter() const { return GetObjectAs<TVClass_ReportFooter>(17); }

// The footer objects exist in every report, so their presence says nothing; at least one footer
// line in either of them is needed.
bool TVClass_Report::HasFooters() const {
  for (const TVClass_ReportFooter* footer : {ReportBottomFooter(), ReportTopFooter()})
    if (footer && footer->FooterLines() && footer->FooterLines()->Count() > 0) return true;
  return false;
}

// ReportLabor() exists for other kinds too and may hold settings there, so the kind is tested
// first.
bool TVClass_Report::IsLaborReportMultiAnalyses() const { return IsLaborReport() && ReportLabor()->UseMultiAnalyses(); }

bool TVClass_Report::IsReportGesamtStatistic() const {
  return IsReportStatistic() && ReportStat()->MergeAllMFrameObjects();
}

// Passes the question to the part that belongs to the report's kind. For other kinds the answer is
// false and none of the three arguments is touched, so a caller must not read them then.
bool TVClass_Report::GetMesProgram(QString& DatType, QString& MesProgName, bool& WithDatTypeSelect) const {
  if (IsLaborReport()) {
    WithDatTypeSelect = true;
    return ReportLabor()->GetMesProgram(DatType, MesProgName);
  }
  if (IsListComparison()) {
    // The data type of a list comparison belongs to its base settings and cannot be chosen along
    // with the program; SetMesProgram accordingly ignores DatType for this kind.
    WithDatTypeSelect = false;
    return ListComparison()->GetBase()->GetMesProgram(DatType, MesProgName);
  }
  if (IsReportStatistic()) {
    WithDatTypeSelect = true;
    return ReportStat()->GetMesProgram(DatType, MesProgName);
  }
  return false;
}

bool TVClass_Report::SetMesProgram(const QString& DatType, const QString& MesProgName) {
  if (IsLaborReport()) return ReportLabor()->SetMesProgram(DatType, MesProgName);
  if (IsListComparison()) {
    // Only the program name is stored, and the answer is true without a further check; the other
    // two kinds answer for themselves.
    ListComparison()->GetBase()->SetParameterSource(MesProgName);
    return true;
  }
  if (IsReportStatistic()) return ReportStat()->SetMesProgram(DatType, MesProgName);
  return false;
}

// Gives the shortened source of DataSource(), or an empty text without a data source, so the tests
// below can compare it without a null check.
QString TVClass_Report::SourceText() const {
  const TVClass_ReportDataSource* source = ReportDataSource();
  return source ? source->DataSource() : QString();
}

bool TVClass_Report::IsReportGrain() const {
  // Tests a range, as InitProperties does for the header. The grain-size kinds must therefore stay
  // together in the enumeration, with grfcrp_GrainF first and grfcrp_GrainFPre last.
  return IsCalculated() && CalcReportType() >= grfcrp_GrainF && CalcReportType() <= grfcrp_GrainFPre;
}

// Every calculated report counts, whatever its source; for a basic one the source decides.
// IsBasicMessReport leaves the calculated ones out.
bool TVClass_Report::IsMessReport() const { return IsCalculated() || ReportDataSource()->HasMessReportDesc(); }

bool TVClass_Report::IsBasicMessReport() const { return IsBasic() && ReportDataSource()->HasMessReportDesc(); }

bool TVClass_Report::CanUseLayerSelections() const { return ReportDataSource()->HasMessReportDesc(); }

bool TVClass_Report::IsReportQuery() const { return ReportDataSource()->HasQueryReportDesc(); }

bool TVClass_Report::IsReportVOMQuery() const { return SourceText() == u"->UTQREP"; }

bool TVClass_Report::IsSVDataReport() const {
  const TVClass_ReportDataSource* source = ReportDataSource();
  // The remainder among the basic reports: neither a measurement source nor a query. A basic
  // report whose source is still empty falls into this group too.
  return IsBasic() && !source->HasMessReportDesc() && !source->HasQueryReportDesc();
}

bool TVClass_Report::IsDataSequenceReport() const { return SourceText().startsWith(u">DS:"); }

bool TVClass_Report::IsDataSequenceSummaryReport() const {
  // Upper and lower case are treated alike here, unlike in the other source tests.
  return IsBasic() && SourceText().compare(u"%DSSUMTAB", Qt::CaseInsensitive) == 0;
}

bool TVClass_Report::IsDynamicMeasurementReport() const { return SourceText().startsWith(u">DYM:"); }

QString TVClass_Report::GetReportDataSourceSequenceName() const {
  // The prefix ">DS:" has four characters, so ">DS:LAYERS" gives "LAYERS". Any other source gives
  // an empty name.
  return IsDataSequenceReport() ? SourceText().mid(4) : QString();
}

// Appends to the list without clearing it. The data source's selection counts for every kind, then
// the part that belongs to the kind adds its own. Plausibility and grain-size reports have no
// branch here and add only what the selection names.
void TVClass_Report::GetUsedDatTypes(QStringList& AList) const {
  ReportDataSource()->GetUsedDatTypes(AList);
  if (IsBasic())
    ReportCols()->GetUsedDatTypes(AList);
  else if (IsListComparison())
    AList.append(ListComparison()->GetBase()->DataType());
  else if (IsReportStatistic())
    ReportStat()->AddUsedDataTypes(AList);
  else if (IsReportYearStatistic())
    ReportYearStat()->GetUsedDatTypes(AList);
  else if (IsLaborReport())
    ReportLabor()->GetUsedDatTypes(AList);
}

// Collects the fields a query has to deliver. A statistic needs both its columns' fields and those
// of its own settings, so it passes through the first two steps.
void TVClass_Report::AddQueryFieldNames(QStringList& AList) const {
  if (IsBasic() || IsReportStatistic()) ReportCols()->AddQueryFieldNames(AList);
  if (IsReportStatistic()) ReportStat()->AddQueryFieldNames(AList);
  // Asked for every kind, since a field used only in the selection has to be queried as well.
  if (const TVClass_TableSelection* selection = ReportDataSource()->TableSelection())
    selection->AddQueryFieldNames(AList);
}

void TVClass_ReportParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Report>(1, 1);
}

QString TVClass_ReportParams::GetUserClassName() const { return GetMsgText(2494); }

TVClass_Report* TVClass_ReportParams::Report() const { return GetObjectAs<TVClass_Report>(1); }

// Passes the sign table to each part that can draw signs: columns, layout, header and laboratory
// lines. The parts are used without a null check because TVClass_Report::InitProperties creates
// them for every kind of report. With an empty name, the layout and the header load the tables
// their signs already name.
void TVClass_ReportParams::LoadSgnSymTabs(const QString& AChangeVARDDEF) {
  TVClass_Report* report = Report();
  if (!report) return;
  report->ReportCols()->LoadSgnSymTabs(AChangeVARDDEF);
  report->ReportLayout()->LoadSgnSymTabs(AChangeVARDDEF);
  report->ReportHeader()->LoadSgnSymTabs(AChangeVARDDEF);
  report->ReportLabor()->LaborLines()->LoadSgnSymTabs(AChangeVARDDEF);
}
