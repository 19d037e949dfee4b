#pragma once
// The scale of a value axis (TVClass_ValueAxisParams) with its companions: the
// extended range rules, the labels of a category axis and the angle axis of
// circular plots with its segment definitions.
//
// An axis is used in this order: ResetGesamtMinMax, SetGesamtMinMax or
// AlignGesamtMinMax per series, CheckGesamtMinMax, optionally CalcGraphicParams for
// the fixed length, then CalculateDrawing and the normalising operations.
// Normalised positions run from 0 at the start of the axis to 1 at its end (1 to 0
// when mirrored), rounded to 6 decimals. The checks of the enclosing charts go by
// class id, so that the axis sits below the chart and time-line libraries.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_ColorPalette;
class TVClass_PolyPoints;
class TVClass_Table;
class TSummaryStatisticResults;

// How a macro range limit applies.
enum TRangeDataType : quint8 { trdt_MacroAbsolut = 0, trdt_MacroMax = 1, trdt_Difference = 2 };
enum TRotationDir : quint8 { rot_positiv = 0, rot_negativ = 1 };

// The empty-range sentinels.
inline constexpr double ValueAxisNoMin = 1.7e38;
inline constexpr double ValueAxisNoMax = -1.7e38;

class TCategorieLabel : public TObject {
 public:
  TCategorieLabel(double APosition, const QString& ACaption) : LabelPosition(APosition), LabelCaption(ACaption) {}
  double LabelPosition;
  QString LabelCaption;
};

class TCategorieLabels : public TVardokObjectCollectionBase<TCategorieLabel> {
 public:
  TCategorieLabel* AddLabel(double APosition, const QString& ACaption);
};

// Range limits taken from evaluated macros, and a minimum width of the range.
class TVClass_ExtValueAxisRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_ExtValueAxisRange, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override { ResetRangeValues(); }
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GetMsgText(1555); }
  qint32 GetImageIndex() const override { return 309; }
  quint16 GetClassChangeMsg() const override { return 213; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  bool UseMinRange() const { return GetPVBoolean(1); }
  void SetUseMinRange(bool V) { SetPVBoolean(1, V); }
  double MinRange() const { return GetPVReal(2); }
  void SetMinRange(double V) { SetPVReal(2, V); }
  bool RangeData() const { return GetPVBoolean(3); }
  void SetRangeData(bool V) { SetPVBoolean(3, V); }
  qint16 RangeDataSerie() const { return GetPVInt16(4); }
  void SetRangeDataSerie(qint16 V) { SetPVInt16(4, V); }
  TRangeDataType UpperRangeDataType() const { return TRangeDataType(GetPVByte(5)); }
  void SetUpperRangeDataType(TRangeDataType V) { SetPVByte(5, V); }
  TRangeDataType LowerRangeDataType() const { return TRangeDataType(GetPVByte(6)); }
  void SetLowerRangeDataType(TRangeDataType V) { SetPVByte(6, V); }
  QString UpperRangeMacro() const { return GetPVString(7); }
  void SetUpperRangeMacro(const QString& V) { SetPVString(7, V); }
  QString LowerRangeMacro() const { return GetPVString(8); }
  void SetLowerRangeMacro(const QString& V) { SetPVString(8, V); }

  void ResetRangeValues();

  // The evaluated limits (set by the time-line series that owns the macros).
  double UpperRange = 0;
  double LowerRange = 0;
  bool UpperRangeOK = false;
  bool LowerRangeOK = false;
};

class TVClass_AngleParam;

// A value onto a unit axis (0..1, rounded to 6 decimals): linear or logarithmic from
// the axis start, mirrored when the axis is.
struct TValueNormaliser {
  double Start = 0, Scale = 1, LogMulti = 1, LogStart = 0;
  bool Log = false, Mirror = false;
  double operator()(double Value) const;
};

class TVClass_ValueAxisParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_ValueAxisParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 213; }

  // ---- Settings ----
  double Step() const { return GetPVReal(1); }
  void SetStep(double V) { SetPVReal(1, V); }
  quint8 AnzahlTeil() const { return GetPVByte(2); }
  void SetAnzahlTeil(quint8 V) { SetPVByte(2, V); }
  bool UserRange() const { return GetPVBoolean(3); }
  void SetUserRange(bool V) { SetPVBoolean(3, V); }
  double UserVon() const { return GetPVReal(4); }
  void SetUserVon(double V) { SetPVReal(4, V); }
  double UserBis() const { return GetPVReal(5); }
  void SetUserBis(double V) { SetPVReal(5, V); }
  qint16 UserAbstCMM() const { return GetPVInt16(6); }
  void SetUserAbstCMM(qint16 V) { SetPVInt16(6, V); }
  bool LogScale() const { return GetPVBoolean(7); }
  void SetLogScale(bool V) { SetPVBoolean(7, V); }
  bool Spiegel() const { return GetPVBoolean(8); }
  void SetSpiegel(bool V) { SetPVBoolean(8, V); }
  bool UseAnzahlHaupt() const { return GetPVBoolean(9); }
  void SetUseAnzahlHaupt(bool V) { SetPVBoolean(9, V); }
  quint8 AnzahlHaupt() const { return GetPVByte(10); }
  void SetAnzahlHaupt(quint8 V) { SetPVByte(10, V); }
  quint8 Decimals() const { return GetPVByte(11); }
  void SetDecimals(quint8 V) { SetPVByte(11, V); }
  bool RoundAuto() const { return GetPVBoolean(12); }
  void SetRoundAuto(bool V) { SetPVBoolean(12, V); }
  quint8 RoundPercent() const { return GetPVByte(13); }
  void SetRoundPercent(quint8 V) { SetPVByte(13, V); }
  bool CutDec() const { return GetPVBoolean(14); }
  void SetCutDec(bool V) { SetPVBoolean(14, V); }
  TVClass_ExtValueAxisRange* ExtValueAxisRange() const { return GetObjectAs<TVClass_ExtValueAxisRange>(15); }
  bool UseExponent() const { return GetPVBoolean(16); }
  void SetUseExponent(bool V) { SetPVBoolean(16, V); }
  bool UseThousandSeparator() const { return GetPVBoolean(17); }
  void SetUseThousandSeparator(bool V) { SetPVBoolean(17, V); }
  qint16 YDrawOffset() const { return GetPVInt16(18); }
  void SetYDrawOffset(qint16 V) { SetPVInt16(18, V); }
  bool DrawAxis() const { return GetPVBoolean(19); }
  void SetDrawAxis(bool V) { SetPVBoolean(19, V); }

  // ---- Run-time state of one calculation ----
  double GesamtMin = ValueAxisNoMin;
  double FGesamtMax = ValueAxisNoMax;
  double GesamtMax() const { return FGesamtMax; }
  double StartValue = 0;
  double FEndValue = 0;
  double EndValue() const { return FEndValue; }
  double StepValue = 0;
  qint32 StartCounter = 0;
  qint32 EndCounter = 0;
  qint8 RoundToRange = 0;
  double LogMulti = 1;
  qint32 ActGraphicWide = -1;
  TCategorieLabels* CategorieLabels() const { return FCategorieLabels.get(); }

  // ---- Overall range ----
  void ResetGesamtMinMax();
  void SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust);
  void AlignGesamtMinMax(double AMin, double AMax);
  void CheckGesamtMinMax();

  // ---- The drawn axis ----
  void CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep);
  void CalcGraphicParams(double MinSonValue, double MaxSonValue);
  void CalculateDrawing();
  // Axis units per drawing unit.
  double GetOutHorScale(double MinSonValue, double MaxSonValue, qint32 UsedGraphicWide) const;
  // The scale of a unit axis after CalculateDrawing.
  double GetOutHorScale01();
  // The value range an area draws for the data AMin..AMax: the data range, one value
  // widened as CheckGesamtMinMax widens it (a value of 0 to 0..1), so that a single
  // value gets an axis with divisions instead of a range of width 0.
  void DrawnRange(double& AMin, double& AMax) const;

  // ---- Normalising ----
  // The settings NormiereWert reads, taken once for a whole series.
  TValueNormaliser Normaliser(double AxisScale) const;
  double NormiereWert(double AxisScale, double Value) const;
  double ReNormiereWert(double AxisScale, double Value) const;
  double NormiereEinzelWert(double Value);
  double ReNormiereEinzelWert(double Value);
  void NormiereWerte(TVClass_Table* APictures, qint32 FieldIndex, qint32 AAddNormValue);
  void NormiereKreisWerte(TVClass_Table* Pictures, qint32 ColumnRadius, qint32 ColumnAngle,
                          const TVClass_AngleParam* AAngleParam);
  void NormierePolyPointsX(TVClass_PolyPoints* PolyPoints);
  void NormierePolyPointsY(TVClass_PolyPoints* PolyPoints);
  void CheckNormierePolyPointsX(TVClass_PolyPoints* PolyPoints);
  void CheckNormierePolyPointsY(TVClass_PolyPoints* PolyPoints);
  void ReNormierePolyPointsX(TVClass_PolyPoints* PolyPoints);
  void ReNormierePolyPointsY(TVClass_PolyPoints* PolyPoints);
  void NormiereStatisticResults(TSummaryStatisticResults& StatisticResults);

  // ---- Category axes and presets ----
  void SetAxisCategories(qint32 CatCount, bool StartOnAxis, bool EndOnAxis);
  void PrepareAxisCategories(qint32 CatCount, bool UseRealDistances);
  void ClearCategoriesLabels();
  void PrepareForCharts();
  // Without AGetOldScale the settings are saved and a percent scale is set; with it
  // the saved settings come back.
  void SetForStackPercent(bool AGetOldScale);

  bool IsOnDataSequenceSerie() const;
  bool IsOnTimeLineChart() const;

 private:
  std::unique_ptr<TCategorieLabels> FCategorieLabels;
  std::unique_ptr<TV_Vardok> FOldAxisParams;
  void MoveStartOutward(double s0, double AMargin, bool ARounding, bool AAllPositive);
  void MoveEndOutward(double AMargin, bool ARounding, bool AAllNegative);
};

// The segments of a circle: a plain count, or a coloured gradient.
class TVClass_SimpleSegmentDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_SimpleSegmentDef, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(8206); }
  qint32 GetImageIndex() const override { return 261; }

  quint8 SegmentCount() const { return GetPVByte(1); }
  void SetSegmentCount(quint8 V) { SetPVByte(1, V); }
};

class TVClass_ColoredSegmentDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_ColoredSegmentDef, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(8205); }
  qint32 GetImageIndex() const override { return 387; }

  qint32 SegmentCount() const { return GetPVInt32(1); }
  void SetSegmentCount(qint32 V) { SetPVInt32(1, V); }
  TVClass_ColorPalette* SourceColors() const;
  // SegmentCount colours spread along the source colours.
  void CalculateGradient();
  TVClass_ColorPalette* NamedGradienColors() const;

 private:
  std::unique_ptr<TV_Vardok> FNamedGradienColors;
};

class TVClass_SegmentDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_SegmentDef, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_SimpleSegmentDef* SimpleSegmentDef() const { return GetObjectAs<TVClass_SimpleSegmentDef>(1); }
  TVClass_ColoredSegmentDef* ColoredSegmentDef() const { return GetObjectAs<TVClass_ColoredSegmentDef>(2); }
};

// The angle axis of circular plots.
class TVClass_AngleParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_AngleParam, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8647); }
  QString GetUserClassName() const override { return GetMsgText(1202); }
  qint32 GetImageIndex() const override { return 388; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  QString Title() const { return GetPVString(2); }
  void SetTitle(const QString& V) { SetPVString(2, V); }
  TVClass_SegmentDef* SegmentDef() const { return GetObjectAs<TVClass_SegmentDef>(3); }
  quint16 ZeroPosition() const { return GetPVWord16(4); }
  void SetZeroPosition(quint16 V) { SetPVWord16(4, V); }
  TRotationDir Direction() const { return TRotationDir(GetPVByte(5)); }
  void SetDirection(TRotationDir V) { SetPVByte(5, V); }

  bool IsCircleChart() const;
  qint32 ZeroAngle() const;
  // Degrees, not reduced to 0..360.
  double Angle(double AAngleValue) const;
};
