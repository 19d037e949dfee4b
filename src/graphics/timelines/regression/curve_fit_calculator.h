#pragma once
// TCurveFitCalculator: a trend curve fitted by least squares to the points of a table
// (x in one field, y in another, optionally only x inside a range), its curve as a
// point table, four short result texts and the confining bands of every curve visual
// result of the line. Made for one trend calculation: Create, one fit, then texts and
// CalcFitResultTable. The input table is borrowed (and sorted by field 0 in place).
// A caller that holds the numbers already hands them over as (x, y) pairs instead.

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

class TVClass_Table;
class TVClass_CurveVisualResults;

// The points in ascending x, points of equal x (and +0 with -0) in their given order,
// points whose x is no number last: the order of a stable sort by x.
void SortPointsByX(std::vector<std::pair<double, double>>& APoints);

enum TCurveFitType : quint8 {
  cft_LinearFit,
  cft_ParabolFit,
  cft_PolyFit,
  cft_HyperbolFit,
  cft_LogFit,
  cft_Exponential,
  cft_LogFit2,
  cft_Exponential2
};

class TCurveFitCalculator {
 public:
  TCurveFitCalculator(TVClass_Table* ATable, qint32 AFieldIndexX, qint32 AFieldIndexY, bool AUseXRange, double AXStart,
                      double AXEnd);
  // The points as numbers (x, y); they are taken in ascending x, as from a table. With
  // ASorted they are taken as given: in SortPointsByX's order already, or in any order for
  // a calculator that fits the line alone and draws no curve (the line comes from sums,
  // whose last bits alone follow the order).
  explicit TCurveFitCalculator(std::vector<std::pair<double, double>> APoints, bool ASorted = false);

  // Each fit clears the coefficients and, on the first fit only, reads the points with
  // the transform of its own type. A fit that fails sets FitError and keeps its message.
  void CalcFit_Linear();
  void CalcFit_Parabol();
  void CalcFit_Hyperbol();
  void CalcFit_Log();
  void CalcFit_Exponential();
  void CalcFit_ExponentialWithNegValues();
  void CalcFit_Polynom(quint8 AGrade);

  // The fitted curve into ATable (emptied first), then both bands of every visual result.
  void CalcFitResultTable(TVClass_Table* ATable, TVClass_CurveVisualResults* AVisualResults);

  double GetResultCoeff(qint32 AIndex) const;
  double ResultCoeff(qint32 AIndex) const { return GetResultCoeff(AIndex); }
  qint32 CoeffCount() const { return FCoeffCount; }
  TCurveFitType FitType() const { return FFitType; }
  double FitQuality() const { return FFitQuality; }
  double FStat() const { return FFStat; }
  double RedidSqrSum() const { return FRedidSqrSum; }
  double StdErrSum() const { return FStdErrSum; }
  bool FitError() const { return FFitError; }
  // The last fit's system had dependent columns (a polynomial keeps a basic solution).
  bool NearSingular() const { return FNearSingular; }
  QString FitErrorMsg() const { return FFitErrorMsg; }
  qint32 PointCount() const { return qint32(FPoints.size()); }
  // The analysis of variance of the straight line over the entered points.
  qint32 DfReg() const { return Fdfreg; }
  qint32 DfRes() const { return Fdfres; }
  qint32 DfTotal() const { return Fdftotal; }
  double SSE() const { return FSSE; }
  double SSR() const { return FSSR; }
  double SST() const { return FSST; }

  QString Text_Formula() const;
  QString Text_CorrCoeff() const;
  QString Text_FitQuality() const;
  QString Text_FStatistic() const;

 private:
  // A point as entered: x and y after the transform of the fit type. The given points
  // of a fit without transform are entered as they are, without a copy.
  using TPoint = std::pair<double, double>;
  enum class TBasis : quint8 { Power, Reciprocal, Logarithm, Exponent };

  void BeginFit(TCurveFitType AType, qint32 ACoeffCount);
  void LoadPoints();
  std::vector<std::pair<double, double>> ReadInputTable() const;
  void CalcAnova();
  void FitLineFromSums();
  void FitLinearModel(TBasis ABasis, bool AAcceptNearSingular);
  void SetFitError(const QString& AMessage);
  double Model(double AX) const;

  std::vector<TPoint> FPoints;
  // The y of each entered point as read (the curve's own scale) when the fit type
  // transforms it; empty when the entered y is the one read.
  std::vector<double> FValueY;
  double ValueY(size_t AIndex) const { return FValueY.empty() ? FPoints[AIndex].second : FValueY[AIndex]; }
  std::vector<double> FResultCoeffs;
  double FFitQuality;
  qint32 FCoeffCount = 0;
  TCurveFitType FFitType = cft_LinearFit;
  TVClass_Table* FInputTable;
  std::vector<std::pair<double, double>> FGivenPoints;
  qint32 FFieldIdx_X;
  qint32 FFieldIdx_Y;
  bool FUseXRange;
  double FXStart;
  double FXEnd;
  bool FFitError = false;
  QString FFitErrorMsg;
  bool FNearSingular = false;
  // The last fit was a line over these points: a repeat gives what it gave.
  bool FLineFitted = false;
  // The means of the entered x and y, as the analysis of variance summed them (x_i / n in
  // order), and its centred sums.
  double FMeanX = 0;
  double FMeanY = 0;
  double FSxx = 0;
  double FSxy = 0;
  double FSyy = 0;
  qint32 Fdfreg = 0;
  qint32 Fdfres = 0;
  qint32 Fdftotal = 0;
  double FSSE;
  double FSSR;
  double FSST;
  double FMSE;
  double FMSR;
  double FFStat;
  double FRedidSqrSum;
  double FStdErrSum;
};
