#pragma once
// Summary statistics: one result record and one computation for every statistic
// of the system (table and report statistics rows, chart and time-line series,
// the statistic functions of the text-macro language). Optional parts are the
// soil-statistics confidence values (GOST 20522: accuracy index, safety
// coefficient and design value per confidence level, after excluding outliers)
// and a weighted average over positions.
//
// Arithmetic failures never leave CalcValueStatistics: they set HasException and
// keep what was computed so far.

#include <QString>
#include <QtGlobal>
#include <array>
#include <initializer_list>
#include <vector>

#include "core/collections.h"

// A set over an enumeration with ordinals below 8, stored in one byte.
template <class E>
class TByteSet {
 public:
  constexpr TByteSet() = default;
  constexpr TByteSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  constexpr void Include(E m) { FBits = static_cast<quint8>(FBits | Bit(m)); }
  constexpr void Exclude(E m) { FBits = static_cast<quint8>(FBits & ~Bit(m)); }
  constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr quint8 Bits() const { return FBits; }
  constexpr bool operator==(const TByteSet&) const = default;

 private:
  static constexpr quint8 Bit(E m) { return static_cast<quint8>(1u << static_cast<unsigned>(m)); }
  quint8 FBits = 0;
};

enum TSummaryStatisticOption : quint8 {
  tsumsto_alphastatistic = 0,          // confidence values of all values
  tsumsto_confidence_gost = 1,         // outlier exclusion and confidence values of the kept values
  tsumsto_WeightedAvarage = 2,         // weighted average
  tsumsto_NormiereWeightedAvarage = 3  // positions rescaled to 0..1 first
};
using TSummaryStatisticOptions = TByteSet<TSummaryStatisticOption>;

// One-sided confidence levels 0.85, 0.90, 0.95, 0.975, 0.98, 0.99.
enum TAlphaTypes : quint8 { talpha85, talpha90, talpha95, talpha975, talpha98, talpha99 };
inline constexpr int AlphaTypeCount = 6;
using TAlphaResults = std::array<double, AlphaTypeCount>;

// Aggregation methods of time-line series.
enum TStatisticMethod : quint8 { tsm_Mean, tsm_Sum, tsm_Diff, tsm_Min, tsm_Max, tsm_Stack, tsm_Median };
using TStatisticMethods = TByteSet<TStatisticMethod>;

using TVD_ValueArray = std::vector<double>;

class TSummaryStatisticResults : public TObject {
 public:
  TSummaryStatisticResults() { ResetValues(); }

  // Everything to 0 and the arrays emptied, the first and last value dates to
  // 9999-01-01 and 1000-01-01 (any real date replaces them); the options stay.
  void ResetValues();
  // The value of "MIN", "MAX", "SUM", "COUNT", "MEAN", "STDDEV", "VARIANCE" or
  // "VARIANCECOEFF" (ASCII case ignored) as short machine text; empty otherwise.
  QString GetCalculatedValue(const QString& AName) const;

  TSummaryStatisticOptions StatisticOptions;
  bool HasException = false;

  qint32 Res_Count = 0;
  double Res_Min = 0, Res_Max = 0, Res_Sum = 0, Res_Mean = 0, Res_Median = 0, Res_StdDev = 0,
         Res_Variance = 0, Res_VarianceCoefficient = 0;
  // Normalised to a chart's value axis by the series; only reset here.
  double NRes_Min = 0, NRes_Max = 0, NRes_Sum = 0, NRes_Mean = 0, NRes_Median = 0,
         NRes_StdDev = 0, NRes_Variance = 0, NRes_VarianceCoefficient = 0;
  TAlphaResults Res_PAlpha{}, Res_Yg{}, Res_GroundX{};

  qint32 ResConf_Count = 0;
  double ResConf_Min = 0, ResConf_Max = 0, ResConf_Sum = 0, ResConf_Mean = 0, ResConf_Median = 0,
         ResConf_StdDev = 0, ResConf_Variance = 0, ResConf_VarianceCoefficient = 0;
  TAlphaResults ResConf_PAlpha{}, ResConf_Yg{}, ResConf_GroundX{};
  // 0-based indexes into the value array of the excluded values.
  std::vector<qint32> RemovedConfidenceValues;

  // Positions of the values for the weighted average, set by the caller.
  TVD_ValueArray WeightedAvarageX;
  double Res_WeightedAvarage = 0;
  double NRes_WeightedAvarage = 0;
  double SerieMinX = 0, SerieMaxX = 0, NSerieMinX = 0, NSerieMaxX = 0;
  // Date-times (days since 1899-12-30), filled by the users.
  double FirstValueDate = 0, LastValueDate = 0, MinValueDate = 0, MaxValueDate = 0;
  double FirstValue = 0, LastValue = 0;
};

// Fills R from the values with R's options; nothing for no values. The caller
// resets R first.
void CalcValueStatistics(const TVD_ValueArray& Values, TSummaryStatisticResults& R);
// Per confidence level, with Student's t of the row for K = Count - 1:
// accuracy index t * coefficient / sqrt(Count), safety coefficient
// 1 / (1 + accuracy index), design value Mean / safety coefficient.
// A count below 1 or an accuracy index of -1 raises EVardokError.
void CalcGostConfidence(qint32 Count, double Mean, double VarianceCoefficient,
                        TAlphaResults& PAlpha, TAlphaResults& Yg, TAlphaResults& GroundX);
// The trapezoid mean of the first N values over their positions (taken in the
// given order); a single value, two values or equal end positions give the plain
// value or mean. NaN for N below 1; fewer values or positions than N raise.
double CalcWeightedAverage(const TVD_ValueArray& Values, const TVD_ValueArray& Positions,
                           qint32 N);
// Student's t (one-sided) of GOST 20522 for the row of K and the level.
double GostStudentT(qint32 K, TAlphaTypes Alpha);
// The outlier criterion for N values (N of 3 to 50; 3.16 above 50). N below 3 has none: 0.
double GostOutlierCriterion(qint32 N);
