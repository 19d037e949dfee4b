#pragma once
// The parts of a sample's grain-size analysis besides its sub-analyses: the fine-fraction
// record, the settings of the grain curve and the additional values (authoritative grain
// size, filter factor, soil group). The analysis itself (TVClass_GrainMain) is declared
// with its sub-analyses; its curve points, macros and report texts are built here.

#include <QString>

#include "graphics/timelines/grainsize/grain_calcs.h"
#include "model/framework/tv_vardok.h"

class TVClass_GrainConfCurveAreas;
class TVClass_GrainConfIdent;
class TVClass_GrainMain;
class TVClass_PolyCurve;

// Thirteen values entered in the analysis editor; stored and copied only.
class TVClass_GrainPortion : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainPortion, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5799); }
  qint32 GetImageIndex() const override { return 294; }
};

class TVClass_GrainChartSetup : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainChartSetup, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11428); }
  QString GetUserClassName() const override { return GetMsgText(1545); }
  qint32 GetImageIndex() const override { return 70; }

  TVClass_GrainConfIdent* GetIdent() const;
  quint8 ShowCurveAreas() const { return GetPVByte(2); }
  void SetShowCurveAreas(quint8 V) { SetPVByte(2, V); }
  TVClass_GrainConfCurveAreas* GetCurveAreas() const;
  quint8 Quality() const { return GetPVByte(5); }
  void SetQuality(quint8 V) { SetPVByte(5, V); }
  TVClass_PolyCurve* GetPolyCurve() const;
  quint8 StorageTypeBeyer() const { return GetPVByte(7); }
  void SetStorageTypeBeyer(quint8 V) { SetPVByte(7, V); }

  // Quality, spline quality and curve type, as the curve calculations take them.
  TGrainInterpolation Interpolation() const;
};

class TVClass_GrainAddon : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAddon, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11433); }
  QString GetUserClassName() const override { return GetMsgText(5674); }
  qint32 GetImageIndex() const override { return 379; }

  QString Bohrverfahren() const { return GetPVString(1); }
  void SetBohrverfahren(const QString& V) { SetPVString(1, V); }
  QString Entnahmewerkzeug() const { return GetPVString(2); }
  void SetEntnahmewerkzeug(const QString& V) { SetPVString(2, V); }
  double Dg() const { return GetPVReal(3); }
  void SetDg(double V) { SetPVReal(3, V); }
  double Fg() const { return GetPVReal(4); }
  void SetFg(double V) { SetPVReal(4, V); }
  double Ds() const { return GetPVReal(5); }
  void SetDs(double V) { SetPVReal(5, V); }
  QString Korngrp() const { return GetPVString(6); }
  void SetKorngrp(const QString& V) { SetPVString(6, V); }
  double Flow() const { return GetPVReal(7); }
  void SetFlow(double V) { SetPVReal(7, V); }
  double Roll() const { return GetPVReal(8); }
  void SetRoll(double V) { SetPVReal(8, V); }
  QString DIN18196() const { return GetPVString(9); }
  void SetDIN18196(const QString& V) { SetPVString(9, V); }

  TVClass_GrainMain* Owner() const;
  // The sieve analysis's Dg, kept only when it is greater than 0.
  void CalcDg();
  void CalcFg();
  void CalcDIN18196();
};
