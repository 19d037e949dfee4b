#pragma once
// How the columns of a basic report come about: as the report columns define them, or
// one column per field of the table the data source delivers; with the options of that
// automatic definition, the report's fixed width and its alignment in the element.

#include <QString>

#include "framework/persistent/tv_vardok.h"

enum TReportHorizontalAlign : quint8 { rha_Left = 0, rha_Center = 1, rha_Right = 2 };
enum TReportVerticalAlign : quint8 { rva_Top = 0, rva_Center = 1, rva_Bottom = 2 };
enum TReportColumDefinitionType : quint8 { rcdft_Manually = 0, rcdft_DataSource = 1 };
enum TReportColsAutoDefHeaderType : quint8 { rpcadh_Short = 0, rpcadh_Long = 1 };

class TVClass_ReportColsAutoDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColsAutoDef, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ReportColsAutoDef)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 45; }

  TReportColsAutoDefHeaderType AutoDefHeaderType() const { return TReportColsAutoDefHeaderType(GetPVByte(1)); }
  void SetAutoDefHeaderType(TReportColsAutoDefHeaderType V) { SetPVByte(1, V); }
  // Formats appended to the field macro by the field's kind.
  QString StringFormat() const { return GetPVString(2); }
  void SetStringFormat(const QString& V) { SetPVString(2, V); }
  QString NumericFormat() const { return GetPVString(3); }
  void SetNumericFormat(const QString& V) { SetPVString(3, V); }
  QString DateFormat() const { return GetPVString(4); }
  void SetDateFormat(const QString& V) { SetPVString(4, V); }
  bool RemoveTableNames() const { return GetPVBoolean(5); }
  void SetRemoveTableNames(bool V) { SetPVBoolean(5, V); }
  QString DateTimeFormat() const { return GetPVString(6); }
  void SetDateTimeFormat(const QString& V) { SetPVString(6, V); }
};

class TVClass_ReportColsDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportColsDef, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 71; }

  // World units.
  qint32 ReportWidthFixed() const { return GetPVInt32(1); }
  void SetReportWidthFixed(qint32 V) { SetPVInt32(1, V); }
  bool UseReportWidthFixed() const { return GetPVBoolean(2); }
  void SetUseReportWidthFixed(bool V) { SetPVBoolean(2, V); }
  TReportHorizontalAlign ReportHorizontalAlign() const { return TReportHorizontalAlign(GetPVByte(3)); }
  void SetReportHorizontalAlign(TReportHorizontalAlign V) { SetPVByte(3, V); }
  TReportVerticalAlign ReportVerticalAlign() const { return TReportVerticalAlign(GetPVByte(4)); }
  void SetReportVerticalAlign(TReportVerticalAlign V) { SetPVByte(4, V); }
  TReportColumDefinitionType ColumDefinitionType() const { return TReportColumDefinitionType(GetPVByte(5)); }
  void SetColumDefinitionType(TReportColumDefinitionType V) { SetPVByte(5, V); }
  TVClass_ReportColsAutoDef* ReportColsAutoDef() const { return GetObjectAs<TVClass_ReportColsAutoDef>(6); }
};
