#pragma once
// Report footers: text and statistic lines a report adds below (or above) its data,
// once for the whole report or for every group of rows sharing one column's text.
// The definitions are stored with the report; the laid-out lines exist only in one
// calculation's laid-out report (TVClass_GraphicDrawReport::AddFooter).

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_LocalizeStrings;
class TSummaryStatisticResults;

// What a footer line shows for every footer column.
enum TRepFooterLineType : quint8 {
  trfoolt_text = 0,
  trfoolt_count = 1,
  trfoolt_min = 2,
  trfoolt_max = 3,
  trfoolt_sum = 4,
  trfoolt_mean = 5,
  trfoolt_median = 6,
  trfoolt_stddev = 7,
  trfoolt_variance = 8,
  trfoolt_varianceCoefficient = 9,
  trfoolt_PAlpha = 10,
  trfoolt_CoefficientYg = 11,
  trfoolt_NumberX = 12
};

class TVClass_ReportFooterLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportFooterLine, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // "2: Mean": the SortID, ": " and the label when there is one.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return FooterLineType() == trfoolt_text ? 21 : 46; }
  quint16 GetClassChangeMsg() const override { return 203; }

  // The label in the interface language when the language list holds any text, else
  // the plain one.
  QString FooterLineName() const;
  // Stores the plain label and the interface language's entry (an empty label removes
  // that entry).
  void SetFooterLineName(const QString& V);
  TRepFooterLineType FooterLineType() const { return TRepFooterLineType(GetPVByte(2)); }
  void SetFooterLineType(TRepFooterLineType V) { SetPVByte(2, V); }
  // 0: the short general form.
  quint8 Decimals() const { return GetPVByte(3); }
  void SetDecimals(quint8 V) { SetPVByte(3, V); }
  // The leading columns the label cell covers; 0: no label cell.
  quint8 CellJoin() const { return GetPVByte(4); }
  void SetCellJoin(quint8 V) { SetPVByte(4, V); }
  TVClass_Font* Font() const;
  bool UseConfidenceInterval() const { return GetPVBoolean(6); }
  void SetUseConfidenceInterval(bool V) { SetPVBoolean(6, V); }
  double Probability_Alpha() const { return GetPVReal(7); }
  void SetProbability_Alpha(double V) { SetPVReal(7, V); }
  TVClass_LocalizeStrings* FooterLineName_LocalizeStrings() const;

  // The cell text of a statistic line for a column's result: the count as an integer,
  // other values with the line's decimals and the locale's separator. Empty for a text
  // line and for types past the last one.
  QString FormatStatisticValue(const TSummaryStatisticResults& AResults) const;
};

class TVClass_ReportFooterLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportFooterLines, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ReportFooterLine* FooterLine(qint32 AIndex) const;
  TVClass_ReportFooterLine* AddFooterLine();
  // Some line is not a text line.
  bool HasStatisticLines() const;
};

class TVClass_ReportFooter : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportFooter, TV_Vardok)

 public:
  void InitProperties() override;
  // "Footers" for the lines below the data (child 16 of the report), else "Headers".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 46; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_ReportFooterLines* FooterLines() const;
  bool GroupRecords() const { return GetPVBoolean(2); }
  void SetGroupRecords(bool V) { SetPVBoolean(2, V); }
  // The laid-out column whose text forms the groups.
  qint16 GroupColumn() const { return GetPVInt16(3); }
  void SetGroupColumn(qint16 V) { SetPVInt16(3, V); }
};
