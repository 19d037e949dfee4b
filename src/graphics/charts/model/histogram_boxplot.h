#pragma once
// The histogram and the box plot: the distribution of one formula value over the
// samples of the selected measuring points within a time range. Each series adds its
// values to the definition's result table; Calculate then turns them into intervals
// (histogram) or quartiles, whiskers and outliers (box plot) and sets up the axes.
// Everything below "run-time" is rebuilt per drawing and never stored.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/persistent/tv_vardok.h"

class TVClass_SignOutLine;
class TVClass_Table;
class TVClass_ValueAxisParams;
class TVClass_VDChartAxis;
class TVClass_VDChartDataSource;
class TVClass_VDChartParameter;
class TVClass_VDTimeAxisRange;

enum VDHis_IntervalType : quint8 { VDHis_Auto = 0, VDHis_Width = 1, VDHis_Count = 2 };

class TVClass_XAxisHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_XAxisHistogram, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1279); }
  qint32 GetImageIndex() const override { return 124; }

  double IntervalWidth() const { return GetPVReal(1); }
  void SetIntervalWidth(double V) { SetPVReal(1, V); }
  qint32 IntervalCount() const { return GetPVInt32(2); }
  void SetIntervalCount(qint32 V) { SetPVInt32(2, V); }
  VDHis_IntervalType IntervalType() const { return VDHis_IntervalType(GetPVByte(3)); }
  void SetIntervalType(VDHis_IntervalType V) { SetPVByte(3, V); }
  TVClass_VDChartAxis* VDChartAxis() const;
  quint8 SigDecimals() const { return GetPVByte(5); }
  void SetSigDecimals(quint8 V) { SetPVByte(5, V); }
};

class TVClass_YAxisHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_YAxisHistogram, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1275); }
  qint32 GetImageIndex() const override { return 7; }

  quint8 ValueType() const { return GetPVByte(1); }
  void SetValueType(quint8 V) { SetPVByte(1, V); }
  TVClass_VDChartAxis* VDChartAxis() const;
};

class TVClass_XAxisBoxplot : public TV_Vardok {
  VARDOK_CLASS(TVClass_XAxisBoxplot, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1279); }
  TVClass_VDChartAxis* VDChartAxis() const;
};

class TVClass_YAxisBoxplot : public TV_Vardok {
  VARDOK_CLASS(TVClass_YAxisBoxplot, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1275); }
  TVClass_VDChartAxis* VDChartAxis() const;
};

// The parameters of a box plot; the first one supplies the values.
class TVClass_VDChartParameters : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartParameters, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5209); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VDChartParameter* Parameter(qint32 AIndex) const;
  TVClass_VDChartParameter* AddParameter();
};

// What the histogram and the box plot collect alike: the values of all series and the
// span of their samples' time stamps.
struct TDistributionValues {
  TDistributionValues();
  ~TDistributionValues();
  // One record per value, field 0.
  std::unique_ptr<TVClass_Table> ResultTable;
  // The earliest and latest time stamp of all series so far; the first series sets both.
  double MinTimeStamp = 0;
  double MaxTimeStamp = 0;
  bool HasTimeStamps = false;
  bool ElementPicturesCleared = true;
  QString Protokoll;

  void Clear();
  void AddRecords(const TVClass_Table* ATable);
  // The values of the result table, sorted ascending.
  std::vector<double> SortedValues() const;
  // Widens the span by AStart .. AEnd, then lets the range make the final start and
  // end from it; false when the range gives none.
  bool UpdateTimeStamps(TVClass_VDTimeAxisRange* ARange, double AStart, double AEnd, double& AFinalRangeStart,
                        double& AFinalRangeEnd);
};

class TVClass_VDChartHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartHistogram, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(10459); }
  qint32 GetImageIndex() const override { return 519; }

  TVClass_VDChartDataSource* VDChartDataSource() const;
  TVClass_XAxisHistogram* XAxisHistogram() const;
  TVClass_YAxisHistogram* YAxisHistogram() const;
  TVClass_VDTimeAxisRange* VDTimeAxisRange() const;
  TVClass_VDChartParameter* VDChartParameter() const;
  TVClass_SignOutLine* SignOutLine() const;

  void AddToResultTable(const TVClass_Table* ATable, quint8 ADigits);
  bool UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart, double& AFinalRangeEnd);
  void ClearElementPictures();
  void GetUsedDatTypes(QStringList& List) const;
  // The intervals and the axes from the collected values; once per clear.
  void Calculate();

  // ---- Run-time members ----
  // One table per interval holding its values, in interval order.
  qint32 IntervalTableCount() const { return qint32(FIntervalTables.size()); }
  const TVClass_Table* IntervalTable(qint32 AIndex) const { return FIntervalTables.at(AIndex).get(); }
  const TVClass_Table* ResultTable() const { return FValues.ResultTable.get(); }
  // The fewest decimals of the data; 255 before any data.
  quint8 FDigitsData = 255;
  double FMinTimeStamp() const { return FValues.MinTimeStamp; }
  double FMaxTimeStamp() const { return FValues.MaxTimeStamp; }
  bool FElementPicturesCleared() const { return FValues.ElementPicturesCleared; }
  QString& Protokoll() { return FValues.Protokoll; }
  const QString& Protokoll() const { return FValues.Protokoll; }

 private:
  std::vector<std::unique_ptr<TVClass_Table>> FIntervalTables;
  TDistributionValues FValues;
};

class TVClass_VDChartBoxplot : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartBoxplot, TV_Vardok)

 public:
  void InitProperties() override;
  // A new X axis becomes a category axis 0..1; a box plot always has a parameter.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(10458); }
  qint32 GetImageIndex() const override { return 551; }

  TVClass_VDChartDataSource* VDChartDataSource() const;
  TVClass_XAxisBoxplot* XAxisBoxplot() const;
  TVClass_YAxisBoxplot* YAxisBoxplot() const;
  TVClass_VDTimeAxisRange* VDTimeAxisRange() const;
  TVClass_VDChartParameters* VDChartParameters() const;
  // The parameter whose values are shown; none in an empty list.
  TVClass_VDChartParameter* FirstParameter() const;

  void AddToResultTable(const TVClass_Table* ATable);
  bool UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart, double& AFinalRangeEnd);
  void ClearElementPictures();
  void GetUsedDatTypes(QStringList& List) const;
  // Quartiles, whiskers and outliers from the collected values; once per clear.
  void Calculate();
  // One X axis label per parameter at i / (m + 1).
  void PrepareCategoriesLabels();

  // ---- Run-time members ----
  double FQuantile25 = 0, FQuantile50 = 0, FQuantile75 = 0;
  double FWhiskerTop = 0, FWhiskerBottom = 0;
  QList<double> FSymbolValues;
  bool FWasInitialized = false;
  bool FCalcDone = false;
  const TVClass_Table* ResultTable() const { return FValues.ResultTable.get(); }
  double FMinTimeStamp() const { return FValues.MinTimeStamp; }
  double FMaxTimeStamp() const { return FValues.MaxTimeStamp; }
  bool FElementPicturesCleared() const { return FValues.ElementPicturesCleared; }
  QString& Protokoll() { return FValues.Protokoll; }
  const QString& Protokoll() const { return FValues.Protokoll; }

 private:
  TDistributionValues FValues;
};
