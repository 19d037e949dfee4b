#pragma once
// Multiple linear regression y = X b by least squares, with its statistics: residuals,
// prediction errors and bands, the parameter table with t statistics and p values, the
// analysis of variance and a classified chi-square test of the residuals. Made for one
// calculation. The regression owns its statistics objects (each made on first request);
// the design matrix belongs to the caller and must outlive the regression.

#include <QtGlobal>
#include <memory>

#include "graphics/timelines/regression/sdl_vectors.h"

class TRegression;
class TRegression_ResidualStats;

struct TBinRecord {
  double Left = 0;
  double Center = 0;
  double Right = 0;
};

class TRegression_ClassifiedChiSquareStats {
 public:
  // nil for no bins or when the bins cannot be built.
  static std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateFromResidualStats(
      const TRegression_ResidualStats* AResidualStats, qint32 ABinCount);

  qint32 BinCount() const { return FBinCount; }
  double BinWidth() const { return FBinWidth; }
  const TIntVector& ErrorBins() const { return FErrorBins; }
  const TVector& DistriBins() const { return FDistriBins; }
  double ChiSquare() const { return FChiSquare; }
  TBinRecord GetBinRecord(qint32 AIndex) const;
  TBinRecord BinRecords(qint32 AIndex) const { return GetBinRecord(AIndex); }
  // Chi-square quantile at 1 - AConfidenceLevel with n - 1 degrees of freedom.
  double CalcCriticalChiSquare(double AConfidenceLevel) const;

 private:
  qint32 FBinCount = 0;
  double FBinWidth = 0;
  TIntVector FErrorBins;
  TVector FDistriBins;
  double FBinsMin = 0;
  double FBinsMax = 0;
  double FChiSquare = 0;
  const TRegression_ResidualStats* FOwningResidualStats = nullptr;
};

class TRegression_ResidualStats {
 public:
  // nil when the statistics cannot be computed: a near-singular system, or no more
  // observations than variables (every estimate would divide by zero).
  static std::unique_ptr<TRegression_ResidualStats> CreateFromRegression(const TRegression* ARegression);

  const TRegression* OwningRegression() const { return FOwningRegression; }
  const TVector& Residuals() const { return FResiduals; }
  const TMatrix& CovarMat() const { return FCovarMat; }
  double Mean() const { return FMean; }
  double Variance() const { return FVariance; }
  double StdDev() const { return FStdDev; }
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  double SS_Err() const { return FSS_Err; }
  double EstimatedVariance() const { return FEstimatedVariance; }
  double SS_total() const { return FSS_total; }
  double SS_Resid() const { return FSS_Resid; }
  double SS_Estim() const { return FSS_Estim; }
  double R_Squared() const { return FR_Squared; }
  double Corrected_R_Squared() const { return FCorrected_R_Squared; }
  qint32 NrOfVariables() const { return FNrOfVariables; }

  double CalcCriticalTOneSided(double AConfidenceLevel) const;
  double CalcCriticalTTwoSided(double AConfidenceLevel) const;
  double CalcTTestValue(double AAssumedMean) const;
  bool TestMeanZero(double AConfidenceLevel) const;
  std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateChiSquareStats(qint32 ABinNum) const;

 private:
  const TRegression* FOwningRegression = nullptr;
  TVector FResiduals;
  TMatrix FCovarMat;
  double FMean = 0;
  double FVariance = 0;
  double FStdDev = 0;
  double FMin = 0;
  double FMax = 0;
  double FSS_Err = 0;
  double FEstimatedVariance = 0;
  double FSS_total = 0;
  double FSS_Resid = 0;
  double FSS_Estim = 0;
  double FR_Squared = 0;
  double FCorrected_R_Squared = 0;
  qint32 FNrOfVariables = 0;
};

class TRegression_PredictionStats {
 public:
  static std::unique_ptr<TRegression_PredictionStats> CreateFromRegression(TRegression* ARegression);

  TVector MeanPredictionVariances;
  TVector MeanPredictionErrors;
  TVector SinglePredictionVariances;
  TVector SinglePredictionErrors;

  // ABands gets n elements: t times the mean (single) prediction error, t the
  // quantile of Student's t at (L + 1) / 2 with n - p degrees of freedom.
  void CalcMeanPredictionConfidenceBand(double AConfidenceLevel, TVector& ABands) const;
  void CalcSinglePredictionConfidenceBand(double AConfidenceLevel, TVector& ABands) const;

 private:
  void CalcBand(double AConfidenceLevel, const TVector& AErrors, TVector& ABands) const;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression_ParameterTable {
 public:
  static std::unique_ptr<TRegression_ParameterTable> CreateFromRegression(TRegression* ARegression);

  const TVector& Estimates() const { return FEstimates; }
  const TVector& StandardErrors() const { return FStandardErrors; }
  const TVector& TStatistics() const { return FTStatistics; }
  const TVector& PValues() const { return FPValues; }

 private:
  TVector FEstimates;
  TVector FStandardErrors;
  TVector FTStatistics;
  TVector FPValues;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression_ANOVA {
 public:
  static std::unique_ptr<TRegression_ANOVA> CreateFromRegression(TRegression* ARegression);

  double SumOfSquare_Model() const { return FSumOfSquare_Model; }
  double SumOfSquare_Errors() const { return FSumOfSquare_Errors; }
  double SumOfSquare_Total() const { return FSumOfSquare_Total; }
  qint32 DOF_Model() const { return FDOF_Model; }
  qint32 DOF_Errors() const { return FDOF_Errors; }
  qint32 DOF_Total() const { return FDOF_Total; }
  // A sum of squares over zero degrees of freedom has no mean: NaN.
  double MeanSquare_Model() const;
  double MeanSquare_Errors() const;
  double MeanSquare_Total() const;
  double FStatistic() const;
  double PValue() const;
  double CalcCriticalFValue(double AProbability) const;

 private:
  qint32 FDOF_Model = 0;
  qint32 FDOF_Errors = 0;
  qint32 FDOF_Total = 0;
  double FSumOfSquare_Model = 0;
  double FSumOfSquare_Errors = 0;
  double FSumOfSquare_Total = 0;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression {
 public:
  // Builds and fits; always returns an object. Check NearSingular before using the
  // coefficients or predictions.
  static std::unique_ptr<TRegression> CreateCustomRegression(const TMatrix& ADesignMatrix, const TVector& AResponse,
                                                             bool AConstantTerm);
  ~TRegression();

  const TMatrix& DesignMatrix() const { return *FDesignMatrix; }
  qint32 NrOfObservations() const { return FNrOfObservations; }
  qint32 NrOfVariables() const { return FNrOfVariables; }
  qint32 NrOfFreeVariables() const { return FConstantTerm ? FNrOfVariables - 1 : FNrOfVariables; }
  bool ConstantTerm() const { return FConstantTerm; }
  const TVector& Response() const { return FResponse; }
  const TVector& Coefficients() const { return FCoefficients; }
  const TVector& Prediction() const { return FPrediction; }
  const TMatrix& SysTTimesSysInv() const { return FSysTTimesSysInv; }
  bool NearSingular() const { return FNearSingular; }

  // Each made on first request and kept; nil when it cannot be computed.
  TRegression_ResidualStats* ResidualStatistic();
  TRegression_PredictionStats* PredictionStatistic();
  TRegression_ParameterTable* ParameterTable();
  TRegression_ANOVA* AnovaTable();
  bool ResidualStatisticAvail() { return ResidualStatistic() != nullptr; }

 private:
  TRegression() = default;
  const TMatrix* FDesignMatrix = nullptr;
  TVector FResponse;
  bool FConstantTerm = false;
  qint32 FNrOfObservations = 0;
  qint32 FNrOfVariables = 0;
  TMatrix FSysTTimesSysInv;
  TVector FCoefficients;
  TVector FPrediction;
  bool FNearSingular = false;
  bool FResidualStatisticTried = false;
  bool FAnovaTried = false;
  std::unique_ptr<TRegression_ResidualStats> FResidualStatistic;
  std::unique_ptr<TRegression_PredictionStats> FPredictionStatistic;
  std::unique_ptr<TRegression_ParameterTable> FParameterTable;
  std::unique_ptr<TRegression_ANOVA> FAnovaTable;
};
