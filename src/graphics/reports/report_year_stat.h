#pragma once
// The settings of a year statistic report: the formula whose values are averaged per
// month, half year and year, and the month the statistic's year starts with.

#include <QString>

#include "model/framework/tv_vardok.h"

class TVClass_ReportYearStat : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportYearStat, TV_Vardok)

 public:
  void InitProperties() override;

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  // 1 (January) to 12.
  quint8 StartMonth() const { return GetPVByte(5); }
  void SetStartMonth(quint8 V) { SetPVByte(5, V); }
  bool YearCaptionJan() const { return GetPVBoolean(7); }
  void SetYearCaptionJan(bool V) { SetPVBoolean(7, V); }

  // A year starting after January is captioned with the year its January lies in.
  bool CheckYearCaptionJan() const { return StartMonth() > 1 && YearCaptionJan(); }
};
