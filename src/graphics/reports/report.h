#pragma once
// TVClass_Report: a report definition, reached from a report element through its
// parameters: the data source, the columns, layout, header and the kind of report. The
// report computes nothing; its predicates tell the calculation and layout what it is.
// Plausibility rules kept below a report are report rules (the table model recognises
// them by this class's id).

#include <QString>
#include <QStringList>
#include <memory>

#include "core/statistics.h"
#include "drawing/bar_code_options.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicSign;
class TVClass_ListComparison;
class TVClass_PlausiCalculator;
class TVClass_PreSelection;
class TVClass_ReportLabor;
class TVClass_ReportStat;
class TVClass_ReportYearStat;
class TVClass_ReportColsDef;
class TVClass_ReportFooter;
class TVClass_ReportGrainConfigA;
class TVClass_ReportGrainConfigF;
class TVClass_ReportGrainConfigMain;
class TVClass_TextParams;

// How a report's rows come about: one per record of the data source, or from a
// calculation.
enum TGrfReportType : quint8 { grfrp_basic = 0, grfrp_calculated = 1 };
// Which calculation makes the rows of a calculated report.
enum TGrfCalcReportType : quint8 {
  grfcrp_unknown = 0,
  grfcrp_ListCompare = 1,
  grfcrp_Statistic = 2,
  grfcrp_YearStatistic = 3,
  grfcrp_Labor = 4,
  grfcrp_Plausi = 5,
  grfcrp_GrainF = 6,
  grfcrp_GrainA = 7,
  grfcrp_GrainMain = 8,
  grfcrp_GrainFPre = 9
};
// Puts a replacement sign table (when given) into the sign and loads the library the
// sign names; a library that does not load leaves the sign without its symbols.
void LoadSignTable(TVClass_GraphicSign* ASign, const QString& ASignTableName);

enum TReportColumnType : quint8 { rpcolt_Text = 0, rpcolt_Picture = 1 };
enum TSampleGDConnect : quint8 { sgdc_all = 0, sgdc_top = 1 };

class TVClass_Font;
class TVClass_Line;
class TVClass_GraphicSign;
class TVClass_SignOutLine;
class TVClass_LocalizeStrings;
class TVClass_VReportCellDesigns;
class TVClass_VLConditionLinks;
class TVClass_ReportColLegendText;
class TVClass_TableSelection;
class TVClass_VReportCell;
class TVClass_VardokObject;
class TVClass_Record;
class TVClass_TableStructure;

// The column title in several languages.
class TVClass_ReportColHeaderText : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColHeaderText, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 188; }

  TVClass_LocalizeStrings* Title_LocalizeStrings() const;
  TVClass_LocalizeStrings* TitleRTF_LocalizeStrings() const;
};

// Run-time companion of a column's options, only shown in the editor.
class TVClass_ReportColContentOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColContentOptions, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 431; }
};

// The options of one report column: width, alignment, names and titles, line removal
// and picture settings.
class TVClass_ReportColParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  quint16 ColumnWidth() const { return GetPVWord16(1); }
  void SetColumnWidth(quint16 V) { SetPVWord16(1, V); }
  // Alignment codes: 0 left, 1 centre, 2 right.
  quint8 HorAlign() const { return GetPVByte(2); }
  void SetHorAlign(quint8 V) { SetPVByte(2, V); }
  quint8 VerAlign() const { return GetPVByte(3); }
  void SetVerAlign(quint8 V) { SetPVByte(3, V); }
  bool RemoveDuplicateEntrys() const { return GetPVBoolean(4); }
  void SetRemoveDuplicateEntrys(bool V) { SetPVBoolean(4, V); }
  QString ColumnName() const { return GetPVString(5); }
  void SetColumnName(const QString& V) { SetPVString(5, V); }
  // The title in the interface language when the language list holds one, else the
  // plain text; writing keeps both.
  QString ColumnTitle() const;
  void SetColumnTitle(const QString& V);
  quint8 CellTextFormat() const { return GetPVByte(7); }
  void SetCellTextFormat(quint8 V) { SetPVByte(7, V); }
  bool Visible() const { return GetPVBoolean(8); }
  void SetVisible(bool V) { SetPVBoolean(8, V); }
  bool RemoveDuplicateHorLines() const { return GetPVBoolean(9); }
  void SetRemoveDuplicateHorLines(bool V) { SetPVBoolean(9, V); }
  bool UseInFooter() const { return GetPVBoolean(10); }
  void SetUseInFooter(bool V) { SetPVBoolean(10, V); }
  bool UseRTFColumnTitle() const { return GetPVBoolean(11); }
  void SetUseRTFColumnTitle(bool V) { SetPVBoolean(11, V); }
  QString ColumnTitleRTF() const;
  void SetColumnTitleRTF(const QString& V);
  bool RemoveEmptyColumn() const { return GetPVBoolean(13); }
  void SetRemoveEmptyColumn(bool V) { SetPVBoolean(13, V); }
  QString RemoveEmptyColumnString() const { return GetPVString(14); }
  void SetRemoveEmptyColumnString(const QString& V) { SetPVString(14, V); }
  bool AutoRowHeight() const { return GetPVBoolean(15); }
  void SetAutoRowHeight(bool V) { SetPVBoolean(15, V); }
  quint16 MinRowHeight() const { return GetPVWord16(16); }
  void SetMinRowHeight(quint16 V) { SetPVWord16(16, V); }
  TReportColumnType ReportColumnType() const { return TReportColumnType(GetPVByte(17)); }
  void SetReportColumnType(TReportColumnType V) { SetPVByte(17, V); }
  // TGraphPictureType code (6: a document of the object).
  quint8 PictureType() const { return GetPVByte(18); }
  void SetPictureType(quint8 V) { SetPVByte(18, V); }
  QString DocumentName() const { return GetPVString(19); }
  void SetDocumentName(const QString& V) { SetPVString(19, V); }
  TVClass_PictureBarCodeOptions* PictureBarCodeOptions() const;
  bool UseLineFromOtherColumn() const { return GetPVBoolean(21); }
  void SetUseLineFromOtherColumn(bool V) { SetPVBoolean(21, V); }
  quint16 LineFromOtherColumn() const { return GetPVWord16(22); }
  void SetLineFromOtherColumn(quint16 V) { SetPVWord16(22, V); }
  bool RemoveBetweenLines() const { return GetPVBoolean(23); }
  void SetRemoveBetweenLines(bool V) { SetPVBoolean(23, V); }
  TVClass_ReportColHeaderText* ReportColHeaderText() const;

  void ResetTitleTranslation();
  // The translated title once a calculation set one, else the RTF or plain title.
  QString FinalTitle() const;
  QString GetRTFText() const override { return ColumnTitleRTF(); }
  void SetRTFText(const QString& V) override;

  TVClass_ReportColContentOptions* ReportColContentOptions() const { return FContentOptions.get(); }
  bool TitleTranslated = false;
  QString TranslatedTitle;
  bool IsEmptyColumn = false;
  qint32 ColumnWidthDynamic = 0;

 private:
  std::unique_ptr<TVClass_ReportColContentOptions> FContentOptions;
};

// One report column: the cell content text with its macros ("$DEPTH$"), its options,
// font, conditional designs, portal links and legend text.
class TVClass_ReportCol : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportCol, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString GetClipboardName() const override;
  qint32 GetImageIndex() const override { return 34; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_TextParams* GetTextParams() const;
  TVClass_ReportColParams* GetColParams() const;
  TVClass_Font* Font() const;
  TVClass_VReportCellDesigns* CellDesigns() const;
  TVClass_VLConditionLinks* ConditionLinks() const;
  TVClass_ReportColLegendText* ReportColLegendText() const;
  // The column name, else the final title, else the content text with every "$"
  // blanked and trimmed; line breaks inside become blanks.
  QString ColumnTitleText() const;
  // The ancestor report is a basic one.
  bool IsBasicReportColumn() const;
  // The graphic above the column has its portal switch on.
  bool PortalEnabled() const;
  // The cell gets the design of the first design whose condition holds for its row or
  // its text, and the link of the first condition link that holds.
  void CalculateCellDesignAndURL(TVClass_VReportCell* ACell, const TVClass_VardokObject* AVardokObject,
                                 const TVClass_Record* ARecord, const TVClass_TableStructure* ATableStructure,
                                 bool AKeepNumericNULL) const;
  // A footer cell gets the column's first confidence design.
  void CalculateCellConfidence(TVClass_VReportCell* ACell) const;

  // The footer calculation of one block of rows: the column's numbers, the cells they
  // came from (not owned) and their statistic. The result exists only between
  // PrepareFootersCalculation and ReleaseFootersCalculation of the column list.
  TVD_ValueArray ColumnValues;
  std::vector<TVClass_VReportCell*> ColumnValuesCells;
  std::unique_ptr<TSummaryStatisticResults> SumStatisticResults;
};

class TVClass_ReportCols : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportCols, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override { CheckAfterInit(); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportCol* Column(qint32 AIndex) const;
  TVClass_ReportCol* AddColumn();

  // A list is never empty: without columns one "$DEPTH$" column is added. The SortIDs
  // are renumbered 1..n.
  void CheckAfterInit();
  // The width of the first ACount columns (0 or more than there are: all; negative:
  // none), leaving out columns marked empty.
  qint32 GetSumColWidth(qint32 ACount) const;
  qint32 GetSumColWidthDynamic(qint32 ACount) const;
  void GetColTextMacros(QStringList& AList) const;
  void GetUsedDatTypes(QStringList& AList) const;
  void AddQueryFieldNames(QStringList& AList) const;
  bool RemoveDuplicateEntrysOnAllCols() const;
  void DisableDuplicateEntrysOnAllCols();
  void ResetTitleTranslation();
  void LoadSgnSymTabs(const QString& ASignTableName);
  // Every column gets empty footer values and a new statistic result with the
  // confidence values; Release empties and frees them again.
  void PrepareFootersCalculation();
  void ReleaseFootersCalculation();
  // Whether the column may take the line structure of column ANewValue; the value is
  // tried and put back. A refusal gives image 420 and its message.
  bool CanUseLineFromOtherColumn(TVClass_ReportCol* AReportCol, qint32 ANewValue, qint32& AImageIndex,
                                 QString& AMessage);
  bool CanUseLineFromOtherColumn(TVClass_ReportCol* AReportCol, qint32 ANewValue);
  // Some column takes the lines of another and no chain runs in a circle.
  bool DoReportLineFromOtherColumn() const;

 private:
  qint32 SumWidth(qint32 ACount, bool ADynamic) const;
  bool CheckLineFromOtherColumnChain(const TVClass_ReportCol* AColumn) const;
};

// Margins, frame and grid pens and background of a report.
class TVClass_ReportLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLayout, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 27; }
  quint16 GetClassChangeMsg() const override { return 202; }

  quint16 TopMargin() const { return GetPVWord16(1); }
  void SetTopMargin(quint16 V) { SetPVWord16(1, V); }
  quint16 BottomMargin() const { return GetPVWord16(2); }
  void SetBottomMargin(quint16 V) { SetPVWord16(2, V); }
  quint16 LeftMargin() const { return GetPVWord16(3); }
  void SetLeftMargin(quint16 V) { SetPVWord16(3, V); }
  quint16 RightMargin() const { return GetPVWord16(4); }
  void SetRightMargin(quint16 V) { SetPVWord16(4, V); }
  TVClass_Line* Boundaries() const;
  TVClass_Line* HorLines() const;
  TVClass_Line* VerLines() const;
  bool SinglePageContinue() const { return GetPVBoolean(8); }
  void SetSinglePageContinue(bool V) { SetPVBoolean(8, V); }
  TVClass_GraphicSign* BackGround() const;
  // A given name becomes the background's sign table; that library is then loaded,
  // a failure skipped.
  void LoadSgnSymTabs(const QString& ASignTableName);
};

// Run-time holder of a data source's line options; never stored.
class TVClass_ReportLineOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLineOptions, TV_Vardok)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 206; }
};

// The column headings of a report.
class TVClass_VReportHeader : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportHeader, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 188; }
  quint16 GetClassChangeMsg() const override { return 202; }

  bool DrawHeader() const { return GetPVBoolean(1); }
  void SetDrawHeader(bool V) { SetPVBoolean(1, V); }
  bool RepeatHeader() const { return GetPVBoolean(2); }
  void SetRepeatHeader(bool V) { SetPVBoolean(2, V); }
  TVClass_Font* Font() const;
  TVClass_SignOutLine* Design() const;
  TVClass_Line* Lines() const;
  bool HeaderWithoutData() const { return GetPVBoolean(6); }
  void SetHeaderWithoutData(bool V) { SetPVBoolean(6, V); }
  void LoadSgnSymTabs(const QString& ASignTableName);
};

// Where a report's rows come from: the data-source text, the kinds of investigation it
// keeps or leaves out, the selections, and how lines are fetched and cleaned.
class TVClass_ReportDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // "->SMPREP" for every sample-report text, else the stored text.
  QString DataSource() const;
  QString GetDataSource() const { return DataSource(); }
  void SetDataSource(const QString& V) { SetPVString(1, V); }
  QString FullDataSource() const { return GetPVString(1); }
  QString INVArtenField() const { return GetPVString(2); }
  void SetINVArtenField(const QString& V) { SetPVString(2, V); }
  QString INVArten() const { return GetPVString(3); }
  void SetINVArten(const QString& V) { SetPVString(3, V); }
  bool INVArtenExcl() const { return GetPVBoolean(4); }
  void SetINVArtenExcl(bool V) { SetPVBoolean(4, V); }
  bool RemoveEmptyLines() const { return GetPVBoolean(5); }
  void SetRemoveEmptyLines(bool V) { SetPVBoolean(5, V); }
  quint8 EmptyCheckCol() const { return GetPVByte(6); }
  void SetEmptyCheckCol(quint8 V) { SetPVByte(6, V); }
  TVClass_PreSelection* PreSelection() const;
  TVClass_TableSelection* TableSelection() const;
  bool UseDistinctInQuery() const { return GetPVBoolean(9); }
  void SetUseDistinctInQuery(bool V) { SetPVBoolean(9, V); }
  bool RemoveDuplicateLines() const { return GetPVBoolean(10); }
  void SetRemoveDuplicateLines(bool V) { SetPVBoolean(10, V); }
  bool RemoveEmptyMeasurementLines() const { return GetPVBoolean(11); }
  void SetRemoveEmptyMeasurementLines(bool V) { SetPVBoolean(11, V); }
  QString ObjectIDQuery() const { return GetPVString(12); }
  void SetObjectIDQuery(const QString& V) { SetPVString(12, V); }
  bool UseSequenceObjectIDs() const { return GetPVBoolean(13); }
  void SetUseSequenceObjectIDs(bool V) { SetPVBoolean(13, V); }
  // 0: every frame object; n: only the n-th.
  quint16 MFrameObjIndex() const { return GetPVWord16(14); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(14, V); }
  TSampleGDConnect SampleGDConnect() const { return TSampleGDConnect(GetPVByte(15)); }
  void SetSampleGDConnect(TSampleGDConnect V) { SetPVByte(15, V); }
  bool PageBreakOnNewObject() const { return GetPVBoolean(16); }
  void SetPageBreakOnNewObject(bool V) { SetPVBoolean(16, V); }
  bool InterpretSymbolValues() const { return GetPVBoolean(17); }
  void SetInterpretSymbolValues(bool V) { SetPVBoolean(17, V); }
  QString AdditionalSortField() const { return GetPVString(18); }
  void SetAdditionalSortField(const QString& V) { SetPVString(18, V); }
  bool AdditionalSortFieldSortUp() const { return GetPVBoolean(19); }
  void SetAdditionalSortFieldSortUp(bool V) { SetPVBoolean(19, V); }
  bool RemoveLinesDistinct() const { return GetPVBoolean(20); }
  void SetRemoveLinesDistinct(bool V) { SetPVBoolean(20, V); }
  TVClass_ReportLineOptions* ReportLineOptions() const { return FLineOptions.get(); }

  bool HasMessReportDesc() const;
  bool HasQueryReportDesc() const;
  bool IsReportStatistic() const;
  bool IsReportBaseAndQueryStatistic() const;
  bool IsReportYearStatistic() const;
  bool CanUseObjectIDQuery() const;
  void GetUsedDatTypes(QStringList& AList) const;
  // The post-selection's expression, then the pre-selection's selector expressions.
  void GetSummarySelectorList(QStringList& AList) const;

 private:
  std::unique_ptr<TVClass_ReportLineOptions> FLineOptions;
  bool FNewPropertyRemoveDuplicateLines = false;
};

class TVClass_Report : public TV_Vardok {
  VARDOK_CLASS(TVClass_Report, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The parts an editor shows under the report: those its kind uses, the layout last.
  void TreeViewUI_CreateChildNodes() override;

  TGrfReportType ReportType() const { return TGrfReportType(GetPVByte(1)); }
  void SetReportType(TGrfReportType V) { SetPVByte(1, V); }
  TVClass_ReportCols* ReportCols() const;
  TVClass_ReportLayout* ReportLayout() const;
  TVClass_ReportDataSource* ReportDataSource() const;
  TGrfCalcReportType CalcReportType() const { return TGrfCalcReportType(GetPVByte(5)); }
  void SetCalcReportType(TGrfCalcReportType V) { SetPVByte(5, V); }
  QString PluginName() const { return GetPVString(9); }
  void SetPluginName(const QString& V) { SetPVString(9, V); }
  TVClass_VReportHeader* ReportHeader() const;
  TVClass_ListComparison* ListComparison() const;
  TVClass_ReportStat* ReportStat() const;
  TVClass_ReportYearStat* ReportYearStat() const;
  TVClass_ReportGrainConfigA* ReportGrainConfigA() const;
  TVClass_ReportGrainConfigF* ReportGrainConfigF() const;
  TVClass_ReportGrainConfigMain* ReportGrainConfigMain() const;
  TVClass_ReportGrainConfigF* ReportGrainConfigFPre() const;
  TVClass_ReportColsDef* ReportColsDef() const;
  // The settings of a grain-size report's kind; nil for every other kind.
  TV_Vardok* GrainConfig() const;
  TVClass_ReportLabor* ReportLabor() const;
  TVClass_PlausiCalculator* PlausiCalculator() const;
  // The lines below the data (child 16, stored as "ReportTopFooter") and those above it
  // (child 17, stored as "ReportBottomFooter").
  TVClass_ReportFooter* ReportBottomFooter() const;
  TVClass_ReportFooter* ReportTopFooter() const;
  // Either footer has a line.
  bool HasFooters() const;
  // The width every column is laid out with: its stored width, or with a fixed report
  // width the stored widths scaled so that the visible columns fill it.
  void PrepareColWide();

  bool IsBasic() const { return ReportType() == grfrp_basic; }
  bool IsCalculated() const { return ReportType() == grfrp_calculated; }
  bool IsListComparison() const { return IsCalcKind(grfcrp_ListCompare); }
  bool IsReportStatistic() const { return IsCalcKind(grfcrp_Statistic); }
  // A statistic over all objects of a multi-object frame.
  bool IsReportGesamtStatistic() const;
  bool UseMergedMFrameStatistic() const { return IsReportGesamtStatistic(); }
  bool IsReportYearStatistic() const { return IsCalcKind(grfcrp_YearStatistic); }
  bool IsLaborReport() const { return IsCalcKind(grfcrp_Labor); }
  bool IsLaborReportMultiAnalyses() const;
  bool IsPlausiReport() const { return IsCalcKind(grfcrp_Plausi); }
  bool IsReportGrain() const;
  bool IsMessReport() const;
  bool IsBasicMessReport() const;
  bool CanUseLayerSelections() const;
  bool IsReportQuery() const;
  bool IsReportVOMQuery() const;
  bool IsSVDataReport() const;
  bool IsDataSequenceReport() const;
  bool IsDataSequenceSummaryReport() const;
  bool IsDynamicMeasurementReport() const;
  bool HandleDataSequences() const { return IsDataSequenceReport() || IsDataSequenceSummaryReport(); }
  // The text after the first ">DS:" of a data-sequence report, else empty.
  QString GetReportDataSourceSequenceName() const;
  void GetUsedDatTypes(QStringList& AList) const;
  void AddQueryFieldNames(QStringList& AList) const;
  // The measurement programme a list comparison or statistic works on; false for
  // other kinds, which leave the values as they are.
  bool GetMesProgram(QString& DatType, QString& MesProgName, bool& WithDatTypeSelect) const;
  bool SetMesProgram(const QString& DatType, const QString& MesProgName);

 private:
  bool IsCalcKind(TGrfCalcReportType AKind) const { return IsCalculated() && CalcReportType() == AKind; }
  QString SourceText() const;
};

// What a report element keeps of its report: the definition as child 1.
class TVClass_ReportParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_Report* Report() const;
  // Hands a replacement default sign table to the columns, layout and header.
  void LoadSgnSymTabs(const QString& AChangeVARDDEF);
};
