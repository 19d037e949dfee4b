#pragma once
// The settings of a year statistic report: the formula whose values are averaged per
// month, half year and year, the month the statistic's year starts with, an optional
// sample date range, and the layout of the laid-out table (font, decimals, captions,
// cell width, order of minimum and maximum).

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_PreSelection;

class TVClass_ReportYearStatConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportYearStatConfig, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 88; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_Font* Font() const;
  quint8 Decimals() const { return GetPVByte(2); }
  void SetDecimals(quint8 V) { SetPVByte(2, V); }
  QString MinCaption() const { return GetPVString(3); }
  void SetMinCaption(const QString& V) { SetPVString(3, V); }
  QString MaxCaption() const { return GetPVString(4); }
  void SetMaxCaption(const QString& V) { SetPVString(4, V); }
  QString Half1Caption() const { return GetPVString(5); }
  void SetHalf1Caption(const QString& V) { SetPVString(5, V); }
  QString Half2Caption() const { return GetPVString(6); }
  void SetHalf2Caption(const QString& V) { SetPVString(6, V); }
  // The unit cell width of the laid-out table in world units; a line is 13 of them wide.
  quint16 BasicCellWide() const { return GetPVWord16(7); }
  void SetBasicCellWide(quint16 V) { SetPVWord16(7, V); }
  // The maximum and its date come before the minimum.
  bool SwitchMinMax() const { return GetPVBoolean(8); }
  void SetSwitchMinMax(bool V) { SetPVBoolean(8, V); }
};

class TVClass_ReportYearStat : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportYearStat, TV_Vardok)

 public:
  void InitProperties() override;
  // A start month outside 1..12 (an older or damaged store) starts the year in January.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 133; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  // Keep only samples whose sample date lies in [UserRangeStart, UserRangeEnd].
  bool UserRange() const { return GetPVBoolean(2); }
  void SetUserRange(bool V) { SetPVBoolean(2, V); }
  double UserRangeStart() const { return GetPVTDateTime(3); }
  void SetUserRangeStart(double V) { SetPVTDateTime(3, V); }
  double UserRangeEnd() const { return GetPVTDateTime(4); }
  void SetUserRangeEnd(double V) { SetPVTDateTime(4, V); }
  // 1 (January) to 12.
  quint8 StartMonth() const { return GetPVByte(5); }
  void SetStartMonth(quint8 V) { SetPVByte(5, V); }
  TVClass_ReportYearStatConfig* Config() const { return GetObjectAs<TVClass_ReportYearStatConfig>(6); }
  bool YearCaptionJan() const { return GetPVBoolean(7); }
  void SetYearCaptionJan(bool V) { SetPVBoolean(7, V); }

  // A year starting after January is captioned with the year its January lies in.
  bool CheckYearCaptionJan() const { return StartMonth() > 1 && YearCaptionJan(); }
  // Adds the data types the formula refers to, each once.
  void GetUsedDatTypes(QStringList& List) const;
  // The sample date restriction of the calculation; without a user range it holds no
  // selector.
  std::unique_ptr<TVClass_PreSelection> CreatePreSelection() const;
};
