#pragma once
// The save-data step of a job: writes the rows the selecting SQL steps collected to a
// worksheet of a workbook, a delimited text file or (where a driver writes them) an
// Access table, then frees them so that later selecting steps start a new table.

#include <QString>

#include "core/codes.h"
#include "exchange/publication/publication.h"

class TVClass_LocalizeStrings;

enum TExportFileFormat : quint8 { meff_Excel, meff_Access, meff_CSV, meff_UserDefined };
enum TExportFileNameEnhancement : quint8 { mefne_Without, mefne_Date, mefne_DateTime };

// The class reference of the step's options page.
class TVFrame_PublicationElementSaveData_Options : public TV_Vardok {
  VARDOK_CLASS(TVFrame_PublicationElementSaveData_Options, TV_Vardok)
};

class TVClass_PublicationElementSaveData : public TVClass_PublicationElement {
  VARDOK_CLASS(TVClass_PublicationElementSaveData, TVClass_PublicationElement)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  TV_VardokClass GetExecuteOptionsClass() const override;
  bool Execute(TVClass_Database* Database, TV_Vardok* VOMClass) override;
  void BeforeCreateUserUI() override;
  void AfterDestroyUserUI() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  QString PreparedExportFileName() const override { return UserFileName; }

  TExportFileFormat ExportFormat() const { return TExportFileFormat(GetPVByte(6)); }
  void SetExportFormat(TExportFileFormat V) { SetPVByte(6, V); }
  TExportHeaderType ExportHeaderType() const { return TExportHeaderType(GetPVByte(7)); }
  void SetExportHeaderType(TExportHeaderType V) { SetPVByte(7, V); }
  TVClass_LocalizeStrings* ExportFileNameLocalizeStrings() const;
  QString ExportFileName() const;
  TExportFileNameEnhancement ExportFileNameEnhancement() const { return TExportFileNameEnhancement(GetPVByte(9)); }
  void SetExportFileNameEnhancement(TExportFileNameEnhancement V) { SetPVByte(9, V); }
  TVClass_LocalizeStrings* ExportWorksheetNameLocalizeStrings() const;
  QString ExportWorksheetName() const;
  qint32 ExportWorksheetIndex() const { return GetPVInt32(11); }
  void SetExportWorksheetIndex(qint32 V) { SetPVInt32(11, V); }
  bool ExcelAppend() const { return GetPVByte(12) != 0; }
  void SetExcelAppend(bool V) { SetPVByte(12, V ? 1 : 0); }

  TExportFileFormat FinalFormat() const { return ExportFormat() == meff_UserDefined ? UserFormat : ExportFormat(); }
  TExportHeaderType FinalHeaderType() const {
    return ExportHeaderType() == meh_UserDefined ? UserHeaderType : ExportHeaderType();
  }
  bool ShowExportFileName() const;
  QString AccessDatabaseName() const { return UserFileName.section(u'|', 0, 0); }
  QString AccessTableName() const { return UserFileName.section(u'|', 1, 1); }

  // The current date-time the file name takes; the clock when unset (tests fix it).
  static void SetNowForFileNames(double AValue);

  // Chosen on the options page (or by the host) for a run.
  TExportFileFormat UserFormat = meff_Excel;
  TExportHeaderType UserHeaderType = meh_LongWithUnit;
  QString UserFileName;

 private:
  class TVClass_PublicationMethodUserConfig* Method() const;
};
