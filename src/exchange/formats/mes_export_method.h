/*
 * Declares an export method whose settings, together with one options object per target format,
 * are numbered persistent properties. A caller sets data type, format and target names, asks
 * GetExecuteEnabled, runs Execute and can then read FExportCount. The private methods hand one
 * table per point from loading through column layout and filling to the writer of the chosen
 * format.
 */
#pragma once
// The measurement export: the records of one measurement data type for the measuring
// points of a node (a point, a measurement query or a selection), each row extended by
// its object's registry data and, for filter and sample points, by its register row,
// written to a workbook or delimited text. Access targets raise the gateway's error.

#include <QString>
#include <memory>

#include "core/codes.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_save_data_step.h"
#include "model/measurements/measurement_data_type.h"

// These types appear here just as pointers, references and return types. The measurement data type
// is included in full because a unique_ptr member owns one.
class TVClass_Selectors;
class TVClass_Table;
class TVClass_VQResultObject;

class TVClass_ExportOptions_Excel : public TV_Vardok {
  VARDOK_CLASS(TVClass_ExportOptions_Excel, TV_Vardok)
 public:
  void InitProperties() override;
  QString OutFileName() const { return GetPVString(1); }
  void SetOutFileName(const QString& V) { SetPVString(1, V); }
  // The stored byte is cast without a range test; ReadSettings tests the number before storing it.
  TExportHeaderType GetHeaderType() const { return static_cast<TExportHeaderType>(GetPVByte(2)); }
  void SetHeaderType(TExportHeaderType V) { SetPVByte(2, V); }
  // True gives every point with records its own worksheet, captioned with its visible name; false
  // puts them on one sheet under a single header.
  bool MesPointWorkSheets() const { return GetPVBoolean(3); }
  void SetMesPointWorkSheets(bool V) { SetPVBoolean(3, V); }
  bool StartExcel() const { return GetPVBoolean(4); }
  void SetStartExcel(bool V) { SetPVBoolean(4, V); }
};

// GetExecuteEnabled asks for both names to be filled.
class TVClass_ExportOptions_Access : public TV_Vardok {
  VARDOK_CLASS(TVClass_ExportOptions_Access, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ExportOptions_Access)
 public:
  void InitProperties() override;
  QString OutFileName() const { return GetPVString(1); }
  void SetOutFileName(const QString& V) { SetPVString(1, V); }
  QString Tablename() const { return GetPVString(2); }
  void SetTablename(const QString& V) { SetPVString(2, V); }
};

class TVClass_ExportOptions_CSV : public TV_Vardok {
  VARDOK_CLASS(TVClass_ExportOptions_CSV, TV_Vardok)
 public:
  void InitProperties() override;
  QString OutFileName() const { return GetPVString(1); }
  void SetOutFileName(const QString& V) { SetPVString(1, V); }
  TExportHeaderType GetHeaderType() const { return static_cast<TExportHeaderType>(GetPVByte(2)); }
  void SetHeaderType(TExportHeaderType V) { SetPVByte(2, V); }
};

class TVClass_PublicationMethodExportMES : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportMES, TVClass_PublicationMethod)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The settings saved by WriteSettings replace the defaults from InitProperties.
  void AfterInitProperties() override { ReadSettings(); }
  void InitHelp() override { SetHelpClassID(10605); }
  QString GetUserClassName() const override;
  void Execute() override;
  bool GetExecuteEnabled() const override;
  qint32 MethodVUID() const override { return 26; }

  // Kept as text and looked up in the database's measurement description when Execute runs; empty
  // means that nothing can be executed.
  QString DataTypeDescriptor() const { return GetPVString(6); }
  void SetDataTypeDescriptor(const QString& V) { SetPVString(6, V); }
  TExportFileFormat GetOutputFormat() const { return static_cast<TExportFileFormat>(GetPVByte(7)); }
  void SetOutputFormat(TExportFileFormat V) { SetPVByte(7, V); }
  // False removes INVID, SMPID, VARDOKGUID, LOCREG_INVID, PRJ_ID and LOCID from the export.
  bool ExportIdFields() const { return GetPVBoolean(8); }
  void SetExportIdFields(bool V) { SetPVBoolean(8, V); }
  TVClass_ExportOptions_Excel* GetExportOptions_Excel() const { return GetObjectAs<TVClass_ExportOptions_Excel>(9); }
  TVClass_ExportOptions_Access* GetExportOptions_Access() const {
    return GetObjectAs<TVClass_ExportOptions_Access>(10);
  }
  TVClass_ExportOptions_CSV* GetExportOptions_CSV() const { return GetObjectAs<TVClass_ExportOptions_CSV>(11); }
  // Used twice: for converting the values of each table and again by the writers.
  QString UnitSystem() const { return GetPVString(14); }
  void SetUnitSystem(const QString& V) { SetPVString(14, V); }
  bool ExportObjectFields() const { return GetPVBoolean(15); }
  void SetExportObjectFields(bool V) { SetPVBoolean(15, V); }
  // True puts a VISNAME column in front of the others, with the same text in each row of a point.
  bool ExportVisName() const { return GetPVBoolean(16); }
  void SetExportVisName(bool V) { SetPVBoolean(16, V); }

  void ReadSettings();
  void WriteSettings() const;

  // Run-time: records written by the last Execute.
  qint32 FExportCount = 0;
  // When its descriptor is set, only its parameters are exported (run-time, owned).
  std::unique_ptr<TVClass_MeasurementDataType> FParameterSelection;

 private:
  // Object is borrowed from the node access and must outlive the run; the name is fetched once,
  // when the points are collected.
  struct TPoint {
    const TVClass_VQResultObject* Object = nullptr;
    QString VisName;
  };
  // ARegister speaks for the points as a whole, not for a single one.
  bool CollectPoints(QList<TPoint>& APoints, bool& ARegister, const TVClass_Selectors*& ASelectors) const;
  std::unique_ptr<TVClass_Table> LoadPointData(const TVClass_MeasurementDataType& ADataType, const TPoint& APoint,
                                               bool ARegister, const TVClass_Selectors* ASelectors) const;
  // Must run before FillObjectFields, which sets values just in columns that exist.
  void BuildExportFields(TVClass_Table& ATable, bool ARegister) const;
  void FillObjectFields(TVClass_Table& ATable, const TVClass_MeasurementDataType& ADataType, const QString& AINVID,
                        bool ARegister) const;
  static void AddVisName(TVClass_Table& ATable, const QString& AVisName);
  void ExportToExcel(const TVClass_MeasurementDataType& ADataType);
  void ExportToCSV(const TVClass_MeasurementDataType& ADataType);
};
