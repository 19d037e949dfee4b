#pragma once
// TVClass_Report: a report definition, reached from a report element through its
// parameters. So far it holds what the portal data of a layout reads: the report type
// and the columns with their titles and content texts. Plausibility rules kept below a
// report are report rules (the table model recognises them by this class's id).

#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_PreSelection;
class TVClass_TextParams;

// How a basic report's rows come about: one per record of the data source, or from a
// calculation.
enum TGrfReportType : quint8 { grfrp_basic = 0, grfrp_calculated = 1 };

// The options of one report column: its width, alignment, name and title.
class TVClass_ReportColParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColParams, TV_Vardok)

 public:
  void InitProperties() override;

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
  QString ColumnTitle() const { return GetPVString(6); }
  void SetColumnTitle(const QString& V) { SetPVString(6, V); }
  // The title the report shows.
  QString FinalTitle() const { return ColumnTitle(); }
};

// One report column: the cell content text with its macros ("$DEPTH$") and its options.
class TVClass_ReportCol : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportCol, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_TextParams* GetTextParams() const;
  TVClass_ReportColParams* GetColParams() const;
  // The column name, else the final title, else the content text with every "$"
  // blanked and trimmed; line breaks inside become blanks.
  QString ColumnTitleText() const;
};

class TVClass_ReportCols : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportCols, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportCol* Column(qint32 AIndex) const;
  TVClass_ReportCol* AddColumn();
};

// Where a report's rows come from: the data-source text, the kinds of investigation it
// keeps or leaves out, and the selectors applied when fetching.
class TVClass_ReportDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportDataSource, TV_Vardok)

 public:
  void InitProperties() override;

  QString GetDataSource() const { return GetPVString(1); }
  void SetDataSource(const QString& V) { SetPVString(1, V); }
  QString INVArten() const { return GetPVString(3); }
  void SetINVArten(const QString& V) { SetPVString(3, V); }
  bool INVArtenExcl() const { return GetPVBoolean(4); }
  void SetINVArtenExcl(bool V) { SetPVBoolean(4, V); }
  bool RemoveEmptyLines() const { return GetPVBoolean(5); }
  void SetRemoveEmptyLines(bool V) { SetPVBoolean(5, V); }
  quint8 EmptyCheckCol() const { return GetPVByte(6); }
  void SetEmptyCheckCol(quint8 V) { SetPVByte(6, V); }
  TVClass_PreSelection* PreSelection() const;
};

class TVClass_Report : public TV_Vardok {
  VARDOK_CLASS(TVClass_Report, TV_Vardok)

 public:
  void InitProperties() override;

  TGrfReportType ReportType() const { return TGrfReportType(GetPVByte(1)); }
  void SetReportType(TGrfReportType V) { SetPVByte(1, V); }
  TVClass_ReportCols* ReportCols() const;
  TVClass_ReportDataSource* ReportDataSource() const;
};

// What a report element keeps of its report: the definition as child 1.
class TVClass_ReportParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportParams, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_Report* Report() const;
};
