#pragma once
// Options of the XML export method: the template, the export folder, one file per
// object or one zip archive, overwriting, and the log. The log and the archive share
// one date-time stamped name per options object.

#include <QString>

#include "framework/persistent/tv_vardok.h"

enum TExportTarget : quint8 { xmlET_File, xmlET_ZipFile };

class TVClass_XML_ExportOptionsFile : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportOptionsFile, TV_Vardok)
 public:
  void InitProperties() override;
  bool OverrideExisting() const { return GetPVBoolean(1); }
  void SetOverrideExisting(bool V) { SetPVBoolean(1, V); }
};

class TVClass_XML_ExportTargetOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportTargetOptions, TV_Vardok)
 public:
  void InitProperties() override;
  TVClass_XML_ExportOptionsFile* GetXML_ExportOptionsFile() const { return GetObjectAs<TVClass_XML_ExportOptionsFile>(1); }
};

class TVClass_XML_ExportLogOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportLogOptions, TV_Vardok)
 public:
  void InitProperties() override;
  bool WriteLog() const { return GetPVBoolean(1); }
  void SetWriteLog(bool V) { SetPVBoolean(1, V); }
};

class TVClass_XML_ExportOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_XML_ExportOptions, TV_Vardok)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;

  QString TemplateName() const { return GetPVString(1); }
  void SetTemplateName(const QString& V) { SetPVString(1, V); }
  QString ExportFolder() const { return GetPVString(2); }
  void SetExportFolder(const QString& V) { SetPVString(2, V); }
  TExportTarget GetExportTarget() const { return static_cast<TExportTarget>(GetPVByte(3)); }
  void SetExportTarget(TExportTarget V) { SetPVByte(3, V); }
  TVClass_XML_ExportTargetOptions* GetXML_ExportTargetOptions() const {
    return GetObjectAs<TVClass_XML_ExportTargetOptions>(4);
  }
  TVClass_XML_ExportLogOptions* GetXML_ExportLogOptions() const { return GetObjectAs<TVClass_XML_ExportLogOptions>(5); }

  bool GetExportFolderOK() const;
  bool CanWriteFile(const QString& AName) const;
  QString GetExportLogFileName();
  QString GetExportZipFileName();
  // The stamped base name for that moment: the export folder, "Export_dd.mm.yyyy (hh.mm.ss)".
  QString BuildDateTimeFileName(const QDateTime& ANow) const;

  // Run-time: the stamped base name, made on the first call of a file-name getter.
  QString FDateTimeFileName;
};
