#pragma once
// Statistic lines of a data-sequence series: a constant line at the minimum, maximum
// or mean of the values, a linear trend of value over depth, or that trend shifted by
// a tolerance. A statistic computes its line as a depth/value point table (one
// segment per ground unit when asked) and the equation text of each segment. It
// computes only when it sits inside a series of a data-sequence element; the results
// are run-time only and belong to the statistic.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_SignOutLine;
class TVClass_Table;
class TVClass_Tables;

// The methods of a statistic line (the core's TStatisticMethod names the aggregations of
// time-line series).
enum TDataSeqStatisticMethod : quint8 {
  stm_min,
  stm_max,
  stm_mean,
  lin_trend,
  lin_toleranceBound,
  lin_transformation,
};

// The name message of a method; 0 for a method without one (the transformation).
quint16 StatisticMethodNameMsg(TDataSeqStatisticMethod AMethod);

class TVClass_Math_EquationElementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_Math_EquationElementar, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  qint32 GetImageIndex() const override { return 58; }

  virtual void DetermineEquationFromValueTab(TVClass_Table* /*ATable*/) {}
  virtual double GetY(double AXVal) const;
  virtual QString GetEquationString() const { return QString(); }
  // GetY shifted by APercentVal percent of the y range of the last fit.
  double GetTolerantY(double AXVal, qint32 APercentVal) const;

  std::unique_ptr<TVClass_Table> FValueTab;
  double FYMin = 0;
  double FYMax = 0;
  QStringList FErrorStack;
};

class TVClass_Math_EquationLinear : public TVClass_Math_EquationElementar {
  VARDOK_CLASS(TVClass_Math_EquationLinear, TVClass_Math_EquationElementar)

 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;

  // Least squares of field 1 over field 0. Values whose x are all equal have no
  // slope: the fit then leaves FM and FN NaN and notes it in FErrorStack.
  void DetermineEquationFromValueTab(TVClass_Table* ATable) override;
  double GetY(double AXVal) const override;
  QString GetEquationString() const override;

  double FM = 0;
  double FN = 0;
};

class TVClass_Math_EquationTransform : public TVClass_Math_EquationElementar {
  VARDOK_CLASS(TVClass_Math_EquationTransform, TVClass_Math_EquationElementar)

 public:
  void CreateRuntimeData() override;
  double GetY(double AXVal) const override;
  void DetermineEquation(TVClass_Table* AFirstTable, TVClass_Table* ASecondTable);

  double FA1 = 0, FB1 = 0, FA2 = 0, FB2 = 0;
};

class TVClass_DataSeqStatistic : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqStatistic, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 318; }

  TDataSeqStatisticMethod StatisticMethod() const { return TDataSeqStatisticMethod(GetPVByte(1)); }
  void SetStatisticMethod(TDataSeqStatisticMethod V) { SetPVByte(1, quint8(V)); }
  bool CombinePerGU() const { return GetPVBoolean(2); }
  void SetCombinePerGU(bool V) { SetPVBoolean(2, V); }
  QString CombineField() const { return GetPVString(3); }
  void SetCombineField(const QString& V) { SetPVString(3, V); }
  TVClass_SignOutLine* SignOutLine() const;
  qint16 Tolerance() const { return GetPVInt16(5); }
  void SetTolerance(qint16 V) { SetPVInt16(5, V); }

  // Nothing unless the statistic lies inside a series of a data-sequence element.
  void CalculateDataSeqStatistic();
  // One segment: V becomes its line points (a = D's ranges, else the layer depth range).
  void CalculateSegment(TVClass_Table* V, TVClass_Table* D);
  // The user name, a carriage return and the equation texts.
  QString GetLegendText() const;

  std::unique_ptr<TVClass_Table> FMergedValueTab;
  std::unique_ptr<TVClass_Tables> FGUResultValueTabs;
  std::unique_ptr<TVClass_Tables> FGUDepthTabs;
  TVClass_Math_EquationElementar* FEquation = nullptr;
  double FSVMinDepth = 0;
  double FSVMaxDepth = 0;
  QStringList FEquationStrings;
};

class TVClass_DataSeqStatistics : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqStatistics, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  qint32 GetImageIndex() const override { return 319; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DataSeqStatistic* Statistic(qint32 AIndex) const;
};

class TVClass_DataSeqStatisticOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataSeqStatisticOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 46; }

  TVClass_DataSeqStatistics* DataSeqStatistics() const { return GetObjectAs<TVClass_DataSeqStatistics>(1); }

  // Messages of calculations that were not possible; kept until the owner clears them.
  QStringList FProtokoll;
};
