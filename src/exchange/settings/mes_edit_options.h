#pragma once
// The user's settings of the measurement editor (per data type and in general), of the
// list comparison, and a factor table for measurement units. The option classes read
// their values from the user's registry settings; the general editor options also write
// them back. The per-data-type options also colour values by the user's rules
// (GetColorByExpr) and step dates of the fast input (AddTimeSpan).

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_MeasurementDataType;
class TVClass_Record;
class TVClass_StringList;

class TVClass_ListCompareOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ListCompareOptions, TV_Vardok)

 public:
  void InitProperties() override;

  QString DatTyp() const { return GetPVString(1); }
  void SetDatTyp(const QString& V) { SetPVString(1, V); }
  QString GroupName() const { return GetPVString(2); }
  void SetGroupName(const QString& V) { SetPVString(2, V); }
  QString ListName() const { return GetPVString(3); }
  void SetListName(const QString& V) { SetPVString(3, V); }
  quint16 Sensib() const { return GetPVWord16(4); }
  void SetSensib(quint16 V) { SetPVWord16(4, V); }
  quint32 CalcAll() const { return GetPVWord32(5); }
  void SetCalcAll(quint32 V) { SetPVWord32(5, V); }
};

// Font style flags of a coloured value.
enum TMesEditFontStyle : quint8 { mefs_Bold = 1, mefs_Italic = 2, mefs_Underline = 4, mefs_StrikeOut = 8 };

class TVClass_MesEdit_DatTypOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesEdit_DatTypOptions, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;

  QString MesProgram() const { return GetPVString(1); }
  void SetMesProgram(const QString& V) { SetPVString(1, V); }
  QString ParameterGroup() const { return GetPVString(2); }
  bool ShowParameterGroups() const { return GetPVBoolean(3); }
  bool ShowGraphics() const { return GetPVBoolean(5); }
  QString GraphicsPage() const { return GetPVString(6); }
  void SetGraphicsPage(const QString& V) { SetPVString(6, V); }
  bool ShowExtMesValues() const { return GetPVBoolean(7); }
  bool BelowLimitColor() const { return GetPVBoolean(8); }
  QString CompListName() const { return GetPVString(9); }
  bool FastInput() const { return GetPVBoolean(10); }
  qint16 RecordDefault() const { return GetPVInt16(11); }
  TVClass_StringList* GetColorList() const;
  bool CurrentUserUseRuler() const { return GetPVBoolean(13); }
  bool SaveRulerRangeBetweenMesPoints() const { return GetPVBoolean(14); }

  // "ColumnChart" 0 .. "IonBalance" 5 (names ignoring case); another name reads as 0,
  // another index is written as "ColumnChart".
  qint32 GetGraphicPageIndex() const;
  void SetGraphicPageIndex(qint32 AIndex);

  // Reads the section "ChildWindows\MesEdit\" + the data type's descriptor; nothing
  // for the measurement program "ad hoc".
  void ReadFromRegistry(const TVClass_MeasurementDataType* ADataType);
  // The colour rules: true when a condition of a rule holds for the value; the last
  // holding condition sets the colour and the style flags (which are cleared first).
  bool GetColorByExpr(const QString& AFieldName, double AValue, quint32& AFontColor,
                      quint8& AFontStyle) const;
  // The date-time stepped by the fast-input step (years and months as calendar months).
  double AddTimeSpan(double ADateTime) const;

  // Run-time members: the fast-input step and the default values of a new record.
  qint32 TimeSpanYear = 0;
  qint32 TimeSpanMonth = 0;
  qint32 TimeSpanDay = 0;
  qint32 TimeSpanHour = 0;
  qint32 TimeSpanMinute = 0;
  TVClass_Record* DataDefaults() const;

 private:
  std::unique_ptr<TV_Vardok> FDataDefaults;
};

enum TMesEditRulerRangeEditType : quint8 { tlre_buttoncalendar = 0, tlre_buttonedit = 1, tlre_edit = 2 };

class TVClass_MesEdit_Options : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesEdit_Options, TV_Vardok)

 public:
  void InitProperties() override;

  QString LastDataType() const { return GetPVString(1); }
  void SetLastDataType(const QString& V) { SetPVString(1, V); }
  QString LastInvType() const { return GetPVString(2); }
  void SetLastInvType(const QString& V) { SetPVString(2, V); }
  qint16 LastSampleType() const { return GetPVInt16(3); }
  void SetLastSampleType(qint16 V) { SetPVInt16(3, V); }
  qint16 GraphicHeight() const { return GetPVInt16(4); }
  void SetGraphicHeight(qint16 V) { SetPVInt16(4, V); }
  TMesEditRulerRangeEditType GetRulerRangeEditType() const;
  void SetRulerRangeEditType(TMesEditRulerRangeEditType V) { SetPVByte(5, V); }
  bool SaveRulerRangeBetweenDataType() const { return GetPVBoolean(6); }
  void SetSaveRulerRangeBetweenDataType(bool V) { SetPVBoolean(6, V); }

  void ReadFromRegistry();
  void WriteToRegistry() const;
};

class TVClass_MesTransformation : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesTransformation, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MesTransformation)

 public:
  void InitProperties() override;
  QString MesUnit() const { return GetPVString(1); }
  void SetMesUnit(const QString& V) { SetPVString(1, V); }
  double Factor() const { return GetPVReal(2); }
  void SetFactor(double V) { SetPVReal(2, V); }
};

class TVClass_MesTransformations : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesTransformations, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};
