/*
 * Declares the persistent object tree behind one grain-size analysis, rooted in TVClass_GrainMain,
 * whose numbered slots hold the sieve, pre-sieve, Köhn and hydrometer analyses along with the
 * chart settings and additional results. Most accessors are thin views of one numbered slot in the
 * TV_Vardok base, so nearly all state lives there. The sieve, Köhn and hydrometer analyses reach
 * their rows through a set object and that set's collection, and several children declare Owner()
 * for the way back up. Entries and derived values sit in neighbouring slots of the same objects.
 * The inline setters only write their slot, while separate Recalc and Calc methods do the
 * arithmetic, ending in the curve values and report texts of the root.
 */
#pragma once
// The sub-analyses of a sample's grain-size analysis: the sieve analysis (and the
// pre-sieve of the coarse material), the Köhn pipette analysis of the fine fraction and
// the hydrometer (sedimentation) analysis, each with the values derived from its entries.

#include <QString>

#include "framework/persistent/class_info.h"
#include "framework/persistent/tv_vardok.h"

// Declarations suffice because this header uses these classes only through pointers. Accessors
// that return a class which stays incomplete here are declared without a body, since casting from
// the base needs the full definition.
class TVClass_GrainConfAreometer;
class TVClass_GrainConfDispersion;
class TVClass_GrainMain;
// Returned by value from Interpolation(). Declaring that method works with the incomplete type,
// but code that calls it must include the full definition first.
struct TGrainInterpolation;

// ---- Sieves --------------------------------------------------------------------------------

class TVClass_GrainFilter : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainFilter, TV_Vardok)

 public:
  void InitProperties() override;
  // The diameter is the sort key, so changing it on a sieve already in a collection can change
  // where that sieve belongs in the order.
  TVardokVariant GetSortValue() const override { return TVardokVariant(Diameter()); }

  // The number is the property slot. Getter and setter must name the same slot with the same value
  // type, and a renumbered accessor would silently read another property: slot 1 is the weight
  // entry here, slot 2 its percentage.
  double Remainder() const { return GetPVReal(1); }
  void SetRemainder(double V) { SetPVReal(1, V); }
  double RemainderPercent() const { return GetPVReal(2); }
  void SetRemainderPercent(double V) { SetPVReal(2, V); }
  double Pass() const { return GetPVReal(3); }
  void SetPass(double V) { SetPVReal(3, V); }
  double PassPercent() const { return GetPVReal(4); }
  void SetPassPercent(double V) { SetPVReal(4, V); }
  double Diameter() const { return GetPVReal(5); }
  void SetDiameter(double V) { SetPVReal(5, V); }
  double RemainderSum() const { return GetPVReal(6); }
  void SetRemainderSum(double V) { SetPVReal(6, V); }
  // Kept apart from RemainderPercent in slot 2 and RemainderSum in slot 6. Writing one of the
  // three leaves the others as they were.
  double SingleRemainderPercent() const { return GetPVReal(7); }
  void SetSingleRemainderPercent(double V) { SetPVReal(7, V); }
  double PassPercentAll() const { return GetPVReal(8); }
  void SetPassPercentAll(double V) { SetPVReal(8, V); }
};

class TVClass_GrainFilters : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainFilters, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5794); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The cast gives null when the item is not a TVClass_GrainFilter, so the result needs a test
  // before use.
  TVClass_GrainFilter* Filter(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainFilter*>(CollectionItemClass(AIndex));
  }
  // With the second argument left out the sieve starts with a remainder of 0, so a set can be
  // built from diameters alone and the weighings entered later.
  TVClass_GrainFilter* AddFilter(double ADiameter, double ARemainder = 0);
};

// Sieves from the coarsest to the finest, the pan last.
class TVClass_GrainFilterSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainFilterSet, TV_Vardok)

 public:
  void InitProperties() override;

  QString FilterSetName() const { return GetPVString(1); }
  void SetFilterSetName(const QString& V) { SetPVString(1, V); }
  // Second step on the way from an analysis to a sieve: slot 3 of the analysis gives the set, slot
  // 2 of the set gives this collection, and Filter(index) gives the row.
  TVClass_GrainFilters* GetFilters() const { return GetObjectAs<TVClass_GrainFilters>(2); }
};

// One class serves two roles: TVClass_GrainMain keeps one instance in slot 9 and another in slot
// 21. A change made here for the main sieving therefore also reaches the pre-sieve, unless the
// code asks for the role.
class TVClass_GrainFilterAnalysis : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainFilterAnalysis, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11420); }
  // Sieve analysis as the analysis's child 9, pre-sieve otherwise.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 288; }
  // Checked for sieve-only analyses with a pre-sieve.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  double NetWeight() const { return GetPVReal(1); }
  void SetNetWeight(double V) { SetPVReal(1, V); }
  double PortionWeight() const { return GetPVReal(2); }
  void SetPortionWeight(double V) { SetPVReal(2, V); }
  TVClass_GrainFilterSet* GetFilterSet() const { return GetObjectAs<TVClass_GrainFilterSet>(3); }
  double WetWeight() const { return GetPVReal(4); }
  void SetWetWeight(double V) { SetPVReal(4, V); }
  double WetPercent() const { return GetPVReal(5); }
  void SetWetPercent(double V) { SetPVReal(5, V); }
  double ProbeWeight() const { return GetPVReal(6); }
  void SetProbeWeight(double V) { SetPVReal(6, V); }
  double Remainder() const { return GetPVReal(7); }
  void SetRemainder(double V) { SetPVReal(7, V); }
  double Loss() const { return GetPVReal(8); }
  void SetLoss(double V) { SetPVReal(8, V); }
  double LargestGrain() const { return GetPVReal(9); }
  void SetLargestGrain(double V) { SetPVReal(9, V); }

  TVClass_GrainFilters* Filters() const;
  TVClass_GrainMain* Owner() const;
  bool IsPreSieve() const;
  // Works on the stored entries. Setters such as SetNetWeight and SetRemainder contain no
  // arithmetic, so make this call after a group of changes rather than relying on the setters to
  // update dependent values.
  void RecalcFilterData();
  // The authoritative grain size; 0 when none. A sieve set that is not a doubling series
  // gives 0 (the service asks nobody) and logs the question as a warning.
  double CalcDg();
};

// Reuses TVClass_GrainFilterSet in slot 3, the same slot as in the sieve analysis, so its rows are
// ordinary TVClass_GrainFilter objects. Changes to the sieve row or set classes affect this
// analysis too.
class TVClass_GrainKoehnAnalysis : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainKoehnAnalysis, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5369); }
  qint32 GetImageIndex() const override { return 288; }

  double NetWeight() const { return GetPVReal(1); }
  void SetNetWeight(double V) { SetPVReal(1, V); }
  double DispWeight() const { return GetPVReal(2); }
  void SetDispWeight(double V) { SetPVReal(2, V); }
  TVClass_GrainFilterSet* GetFilterSet() const { return GetObjectAs<TVClass_GrainFilterSet>(3); }
  double KoehnPercent() const { return GetPVReal(4); }
  void SetKoehnPercent(double V) { SetPVReal(4, V); }

  void Recalc();
};

// ---- Hydrometer --------------------------------------------------------------------------

enum TMass : quint8 { dry = 0, wet = 1, drywet = 2, single = 3 };

class TVClass_GrainAreometer : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAreometer, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_GrainAreometer)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  // The editor's grid row, when the reading belongs to a hydrometer analysis.
  using TV_Vardok::CollectionItemToRecord;
  // Declaring this name hides the base class overloads, and the using-declaration above brings
  // them back into view. The word "class" in the parameter introduces IVardokRecord on the spot,
  // so no include or separate declaration is needed.
  void CollectionItemToRecord(class IVardokRecord* ARecord);

  double R() const { return GetPVReal(1); }
  // Not inline like its neighbours because FRho has to follow the reading. Writing slot 1 directly
  // through SetPVReal would leave FRho at its previous value, which is 1 on a new object. FRho is
  // a plain member, not a numbered slot.
  void SetR(double V);
  double Diameter() const { return GetPVReal(2); }
  void SetDiameter(double V) { SetPVReal(2, V); }
  // Time in slot 3 and TimeD in slot 6 are separate stored values, and setting one does not write
  // the other. In the usual TDateTime convention the unit is days, so 12 hours is 0.5 and one
  // minute is 1/1440.
  double Time() const { return GetPVTDateTime(3); }
  void SetTime(double V) { SetPVTDateTime(3, V); }
  double T() const { return GetPVReal(4); }
  void SetT(double V) { SetPVReal(4, V); }
  double PassPercent() const { return GetPVReal(5); }
  void SetPassPercent(double V) { SetPVReal(5, V); }
  double TimeD() const { return GetPVTDateTime(6); }
  void SetTimeD(double V) { SetPVTDateTime(6, V); }
  double PassPercentAll() const { return GetPVReal(7); }
  void SetPassPercentAll(double V) { SetPVReal(7, V); }
  double SingleRemainderPercent() const { return GetPVReal(8); }
  void SetSingleRemainderPercent(double V) { SetPVReal(8, V); }

  // The reading as a density, kept in step with R.
  double FRho = 1;
};

class TVClass_GrainAreometers : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAreometers, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5795); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // Gives null when the item is of another class, so loops over the readings need a test for each
  // row.
  TVClass_GrainAreometer* Reading(qint32 AIndex) const {
    return dynamic_cast<TVClass_GrainAreometer*>(CollectionItemClass(AIndex));
  }
  // The order is time, reading, temperature. All three are doubles, so swapped arguments still
  // compile and end up in the wrong properties.
  TVClass_GrainAreometer* AddReading(double ATimeD, double AR, double AT);
  void RemoveNullAremoeters();
};

class TVClass_GrainAreometerSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAreometerSet, TV_Vardok)

 public:
  void InitProperties() override;

  QString AreometerName() const { return GetPVString(1); }
  void SetAreometerName(const QString& V) { SetPVString(1, V); }
  // The collection is in slot 3 here, not in slot 2 as in TVClass_GrainFilterSet, so slot numbers
  // cannot be carried over from one set class to the other.
  TVClass_GrainAreometers* GetAreometers() const { return GetObjectAs<TVClass_GrainAreometers>(3); }
};

class TVClass_GrainAlluviumConf : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAlluviumConf, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_GrainConfAreometer* GetGrainConfAreometer() const;
  TVClass_GrainConfDispersion* GetGrainConfDispersion() const;
};

class TVClass_GrainAlluviumAnalysis : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAlluviumAnalysis, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(11423); }
  // Returns the same message number as TVClass_GrainAreometers, so the displayed name does not
  // tell the analysis from its collection of readings. Use the class type for that.
  QString GetUserClassName() const override { return GetMsgText(5795); }
  qint32 GetImageIndex() const override { return 290; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_GrainAreometerSet* GetAreometerSet() const { return GetObjectAs<TVClass_GrainAreometerSet>(1); }
  TVClass_GrainAlluviumConf* GetAlluviumConf() const { return GetObjectAs<TVClass_GrainAlluviumConf>(2); }
  // The stored byte is cast without a range check: 0 reads as dry, 2 as drywet, and a byte above 3
  // yields a value with no enumerator. A switch over the result should allow for that.
  TMass GetMassType() const { return TMass(GetPVByte(3)); }
  void SetMassType(TMass V) { SetPVByte(3, V); }
  quint8 SingleProbe() const { return GetPVByte(4); }
  void SetSingleProbe(quint8 V) { SetPVByte(4, V); }
  double Mu() const { return GetPVReal(14); }
  void SetMu(double V) { SetPVReal(14, V); }
  double Md() const { return GetPVReal(15); }
  void SetMd(double V) { SetPVReal(15, V); }
  double GrainDensity() const { return GetPVReal(16); }
  void SetGrainDensity(double V) { SetPVReal(16, V); }
  double StartTime() const { return GetPVTDateTime(17); }
  void SetStartTime(double V) { SetPVTDateTime(17, V); }
  bool EqualDin() const { return GetPVBoolean(19); }
  void SetEqualDin(bool V) { SetPVBoolean(19, V); }

  TVClass_GrainAreometers* Readings() const;
  TVClass_GrainMain* Owner() const;
  bool IsCombined() const;

  // The temperature correction, rounded to two decimals.
  static double Ct(double T);
  // The percentage in suspension; 0 without a reference mass.
  double CalcSquare(double R, double Ct) const;
  // Stokes' law for one reading; 0 when a formula fails or nothing can settle.
  double CalcDiameter(const TVClass_GrainAreometer* Areometer) const;
  // Ct, CalcSquare and CalcDiameter hand back their result and are static or const, whereas this
  // method may write to the object. A 0 from CalcSquare or CalcDiameter stands for "no result", so
  // test for it before taking a logarithm, as a logarithmic diameter axis would.
  void ReCalc();
  void ReCalcTime();
  // Clamps the reading into the hydrometer's range; false when it had to be changed.
  bool CheckinputAreometerReading(TVClass_GrainAreometer* Areometer) const;
};

// ---- The analysis of a sample --------------------------------------------------------------

enum TTrialType : quint8 { an_Filter = 0, an_Areometer = 1, an_Combined = 2, an_None = 3 };

class TVClass_GrainConfIdent;
class TVClass_GrainConfCurveAreas;
class TVClass_GrainCalcs;
class TVClass_LegendMacros;
class TVClass_PolyCurve;
class TVClass_Table;

// The fine-fraction record: thirteen entered values, stored only.
class TVClass_GrainPortion : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainPortion, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5799); }
  qint32 GetImageIndex() const override { return 294; }
};

// The settings of the grain curve.
class TVClass_GrainChartSetup : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainChartSetup, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11428); }
  QString GetUserClassName() const override { return GetMsgText(1545); }
  qint32 GetImageIndex() const override { return 70; }

  TVClass_GrainConfIdent* GetIdent() const;
  // A byte stored apart from the curve areas object, so writing it neither creates nor removes
  // what GetCurveAreas() returns.
  quint8 ShowCurveAreas() const { return GetPVByte(2); }
  void SetShowCurveAreas(quint8 V) { SetPVByte(2, V); }
  TVClass_GrainConfCurveAreas* GetCurveAreas() const;
  quint8 Quality() const { return GetPVByte(5); }
  void SetQuality(quint8 V) { SetPVByte(5, V); }
  TVClass_PolyCurve* GetPolyCurve() const;
  quint8 StorageTypeBeyer() const { return GetPVByte(7); }
  void SetStorageTypeBeyer(quint8 V) { SetPVByte(7, V); }
  // Quality, spline quality and curve type for the curve values.
  TGrainInterpolation Interpolation() const;
};

class TVClass_GrainAddon : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainAddon, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11433); }
  QString GetUserClassName() const override { return GetMsgText(5674); }
  qint32 GetImageIndex() const override { return 379; }

  // Reads the stored value and calculates nothing. It is only as current as the last CalcDg() or
  // SetDg(), so later changes to the sieves do not show up here by themselves.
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
  // Dg of the sieve analysis, kept only when there is one.
  void CalcDg();
  // Returns nothing, as do CalcDg and CalcDIN18196. Callers run the calculation first and then
  // read the result through the matching getter.
  void CalcFg();
  void CalcDIN18196();
};

// Root of the tree. The slot a child occupies fixes its role, which matters most for the two sieve
// analyses: both have the same type, and only slot 9 or 21 tells them apart.
class TVClass_GrainMain : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainMain, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override { SetHelpClassID(11409); }
  QString GetUserClassName() const override { return GetMsgText(5325); }
  qint32 GetImageIndex() const override { return 307; }

  // A stored 0 reads as an_Filter, not as "no analysis", which is an_None with the value 3.
  // Testing the type for zero therefore detects a sieve analysis.
  TTrialType GetAnalysisType() const { return TTrialType(GetPVByte(1)); }
  void SetAnalysisType(TTrialType V) { SetPVByte(1, V); }
  // May differ from the value passed to SetCompleted, because seconds are not kept. Do not compare
  // it for equality with an unrounded time.
  double GetCompleted() const { return GetPVTDateTime(4); }
  // Whole minutes only.
  void SetCompleted(double V);
  TVClass_GrainFilterAnalysis* GetFilterAnalysis() const { return GetObjectAs<TVClass_GrainFilterAnalysis>(9); }
  TVClass_GrainAlluviumAnalysis* GetAlluviumAnalysis() const {
    return GetObjectAs<TVClass_GrainAlluviumAnalysis>(10);
  }
  TVClass_GrainKoehnAnalysis* GetKoehnAnalysis() const { return GetObjectAs<TVClass_GrainKoehnAnalysis>(15); }
  // The byte in slot 16 and the analysis object in slot 15 are independent properties. Setting the
  // byte does not touch the object, so code that needs both has to look at both.
  quint8 Koehn() const { return GetPVByte(16); }
  void SetKoehn(quint8 V) { SetPVByte(16, V); }
  TVClass_GrainFilterAnalysis* GetPreFilterAnalysis() const { return GetObjectAs<TVClass_GrainFilterAnalysis>(21); }
  // Same arrangement as for Köhn: the flag is in slot 22 and the pre-sieve object in slot 21, and
  // SetPreSieve changes the flag alone.
  bool PreSieve() const { return GetPVBoolean(22); }
  void SetPreSieve(bool V) { SetPVBoolean(22, V); }
  TVClass_GrainPortion* GetPortion() const { return GetObjectAs<TVClass_GrainPortion>(11); }
  TVClass_GrainChartSetup* GetGrainChartSetup() const { return GetObjectAs<TVClass_GrainChartSetup>(17); }
  TVClass_GrainCalcs* GetGrainCalcs() const;
  TVClass_GrainAddon* GetGrainAddon() const { return GetObjectAs<TVClass_GrainAddon>(20); }

  // The grain curve into the curve values (cumulative passing) and, with a table, one
  // record per point: diameter and the cumulative (Summarisch) or single percentage.
  void GetMessVals(TVClass_Table* ResultTable, bool Summarisch);
  // The analysis macros ("$%GRAINExNr$" ...) in the legend text of every legend macro.
  void CalculateLegendMacros(TVClass_LegendMacros* LegendMacros);
  // Every grain macro of a report text replaced, with the curve values made current first.
  QString CalculateReportValues(const QString& AString);
};
