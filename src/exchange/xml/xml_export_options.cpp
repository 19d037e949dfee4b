#include "exchange/xml/xml_export_options.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportOptionsFile, TV_Vardok, 1205, {1, "OverrideExisting", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportTargetOptions, TV_Vardok, 1207,
                       {1, "XML_ExportOptionsFile", "TVClass_XML_ExportOptionsFile"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportLogOptions, TV_Vardok, 1208, {1, "WriteLog", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_ExportOptions, TV_Vardok, 1209, {1, "TemplateName", "TV_PropertyString"},
                       {2, "ExportFolder", "TV_PropertyString"}, {3, "ExportTarget", "TV_PropertyByte"},
                       {4, "XML_ExportTargetOptions", "TVClass_XML_ExportTargetOptions"},
                       {5, "XML_ExportLogOptions", "TVClass_XML_ExportLogOptions"})

void TVClass_XML_ExportOptionsFile::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetOverrideExisting(true);
}

void TVClass_XML_ExportTargetOptions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_XML_ExportOptionsFile>(1, 1);
}

void TVClass_XML_ExportLogOptions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetWriteLog(true);
}

void TVClass_XML_ExportOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyString>(2)) {
    const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
    const QString exportFolder = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + QStringLiteral("Export");
    SetExportFolder(!folder.isEmpty() && QFileInfo(exportFolder).isDir() ? exportFolder : QString());
  }
  if (InitProperty<TV_PropertyByte>(3)) SetExportTarget(xmlET_File);
  InitVardokClass<TVClass_XML_ExportTargetOptions>(4, 1);
  InitVardokClass<TVClass_XML_ExportLogOptions>(5, 2);
}

void TVClass_XML_ExportOptions::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDateTimeFileName.clear();
}

bool TVClass_XML_ExportOptions::GetExportFolderOK() const {
  return !ExportFolder().isEmpty() && QFileInfo(ExportFolder()).isDir();
}

bool TVClass_XML_ExportOptions::CanWriteFile(const QString& AName) const {
  return !(GetExportTarget() == xmlET_File && QFileInfo::exists(AName) &&
           !GetXML_ExportTargetOptions()->GetXML_ExportOptionsFile()->OverrideExisting());
}

QString TVClass_XML_ExportOptions::BuildDateTimeFileName(const QDateTime& ANow) const {
  QString base = ExportFolder();
  if (base.isEmpty() || !IsPathDelimiter(base.back())) base += PathDelim;
  return base + GetMsgText(5830) + u'_' +
         ANow.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (") +
         ANow.toString(QStringLiteral("hh.mm.ss")) + u')';
}

QString TVClass_XML_ExportOptions::GetExportLogFileName() {
  if (FDateTimeFileName.isEmpty()) FDateTimeFileName = BuildDateTimeFileName(QDateTime::currentDateTime());
  return FDateTimeFileName + QStringLiteral(".log");
}

QString TVClass_XML_ExportOptions::GetExportZipFileName() {
  if (FDateTimeFileName.isEmpty()) FDateTimeFileName = BuildDateTimeFileName(QDateTime::currentDateTime());
  return FDateTimeFileName + QStringLiteral(".zip");
}
