#pragma once
// The characteristic values of one grain curve (grain diameter in mm against the
// cumulative passing percentage): the diameters at 10 to 90 percent, the coefficients
// of uniformity and curvature, the grain index, five permeability estimates, the filter
// factor, the soil name of a classification rule and the soil group after DIN 18196.
// Everything is computed on request from the points; nothing is stored.

#include <QString>
#include <memory>

#include "drawing/poly_points.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_GrainConfIdent;
class TVClass_LegendMacros;

// The three chart-setup values every calculation takes: decimal digits kept when the
// points become integers, the curve type and its spline quality.
struct TGrainInterpolation {
  qint32 Quality = 6;
  qint32 SplineQuality = 0;
  quint8 CurveType = 0;  // TVardokPolyCurveType
};

class TVClass_GrainCalcs : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainCalcs, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  void AddValue(double Diameter, double Pass);
  void ClearValues();
  qint32 ValueCount() const;

  // The diameter at APercent passing and the passing percentage at ADiameter; 0 outside
  // the curve.
  double DiameterAt(double APercent, const TGrainInterpolation& AI) const;
  double PassAt(double ADiameter, const TGrainInterpolation& AI) const;

  double CalcU(const TGrainInterpolation& AI) const;
  // Also sets m_d10 to m_d90.
  double CalcC(const TGrainInterpolation& AI);
  double CalcFg(qint32 AQuality, qint32 SplineQuality, quint8 Interpol) const;
  QString CalcKfHazen(const TGrainInterpolation& AI) const;
  QString CalcKfBeyer(const TGrainInterpolation& AI) const;
  QString CalcKfBeyerLagerung(const TGrainInterpolation& AI, quint8 AStorageType) const;
  double CalcKfSeelheim(const TGrainInterpolation& AI) const;
  double CalcKfUSBR(const TGrainInterpolation& AI) const;
  QString CalcKeyNumber(const TGrainInterpolation& AI) const;
  QString CalcKeyName(const TVClass_GrainConfIdent* ConfIdent, qint32 AQuality, qint32 SplineQuality,
                      quint8 Interpol) const;
  QString CalcDIN18196(qint32 AQuality, qint32 SplineQuality, quint8 Interpol, double AFlow, double ARoll);

  // All text members, in the order of their macros.
  void CalculateGrainParams(quint8 PolyCurveType, qint32 SplineQuality, qint32 AQuality, quint8 AStorageTypeBeyer);
  // The curve macros replaced in a text, and in the legend text of every legend macro.
  QString ReplaceCurveMacros(const QString& AString) const;
  QString GetReportparams(const QString& AString, const TGrainInterpolation& AI, quint8 AStorageTypeBeyer);
  void CalculateLegendMacros(TVClass_LegendMacros* LegendMacros, const TGrainInterpolation& AI,
                             quint8 AStorageTypeBeyer);

  TVClass_PolyPoints* Values() const { return m_Values.get(); }

  QString m_KeyNumber, m_U, m_C, m_Hazen, m_Seelheim, m_Beyer, m_BeyerLagerung, m_USBR;
  QString m_d10, m_d30, m_d50, m_d60, m_d90;

 private:
  std::unique_ptr<TVClass_PolyPoints> m_Values;
};

// Number texts of the grain values in the run-time locale: "0.0000", "0.000E-00" and "0.##".
QString GrainFormatFixed(double AValue, qint32 ADecimals);
QString GrainFormatExponent(double AValue);
QString GrainFormatUpTo2(double AValue);
