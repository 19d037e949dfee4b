#pragma once
// Series computed from a master data series instead of measurements. A generator applies
// a multiple linear model (normally taken over from a regression series) to the values of
// influencing series at the master's times: the modelled curve, tolerance bands around it
// and events for measured values outside them. A checked fixed line checks every measured
// value of the master against the fixed value of its series and raises events for
// exceedances. Both find the master by caption and pair by time through source links.

#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

#include "graphics/timelines/regression/value_check_events.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_CurveVisualResults;
class TVClass_Table;
class TVClass_TimeLineSourceLink;
class TVClass_TimeLineSourceLinks;
class TVClass_VDTimeLineSerie;

enum TVDTimeLineGeneratorType : quint8 { tlgt_Polynom };

class TVClass_VDTimeLineGenerator : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineGenerator, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TVDTimeLineGeneratorType GeneratorType() const { return TVDTimeLineGeneratorType(GetPVByte(1)); }
  void SetGeneratorType(TVDTimeLineGeneratorType V) { SetPVByte(1, V); }
  TVClass_TimeLineSourceLinks* GeneratorSources() const;
  double ConstCoefficient() const { return GetPVReal(3); }
  void SetConstCoefficient(double V) { SetPVReal(3, V); }
  TVClass_TimeLineSourceLink* GeneratorMasterSource() const;
  TVClass_CurveVisualResults* CurveVisualResults() const;

  void CalcGeneratorLines();
  void AssignFromRegression(const QString& ARegressionName);
  QString GeneratorFormula() const;
  void GetAllRegressionSeriesNames(QStringList& AList) const;
  void GetAllDataSeriesNames(QStringList& AList) const;
  // The data source type of the master series; -1 without master or its data source.
  qint32 DestDataSourceType() const;
  // The parent graphic element.
  void* GetFrameInfoHandler() override;

  TVClass_Table* WorkTable() const { return FWorkTable.get(); }
  // Receives the band events; may be unset.
  TValueCheckEvent FToleranceCheckEvent;
  qint32 FieldIndex_Date() const { return FFieldIndex_Date; }
  double StartDateTime() const { return FStartDateTime; }

 private:
  TVClass_VDTimeLineSerie* ParentSerie() const;

  std::unique_ptr<TVClass_Table> FWorkTable;
  qint32 FFieldIndex_Date = -1;
  double FStartDateTime = std::numeric_limits<double>::quiet_NaN();
};

class TVClass_VDTimeLineCheckedFixedLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineCheckedFixedLine, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TVClass_TimeLineSourceLink* TimeLineSourceLink() const;
  TVClass_RegressionMesValueEvents* MesValueEvents() const;

  void CalcCheckedFixedLine();
  qint32 DestDataSourceType() const;
  void* GetFrameInfoHandler() override;

  // Receives the limit events; may be unset.
  TValueCheckEvent FOnValueCheckEvent;

 private:
  TVClass_VDTimeLineSerie* ParentSerie() const;
};
