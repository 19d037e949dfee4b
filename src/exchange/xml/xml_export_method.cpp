#include "exchange/xml/xml_export_method.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/date_text.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "objectmanager/publication_node_access.h"
#include "exchange/xml/xml_template.h"
#include "framework/persistent/vardok_stream.h"
#include "model/grounddescriptions/xslt_transform.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportXML, TVClass_PublicationMethod, 1248,
                       {6, "ExportOptions", "TVClass_XML_ExportOptions"})

namespace {

QString TemplateFileName() { return VardokConfig ? VardokConfig->ConfigSystem()->XMLTemplateFile() : QString(); }

// The text as lines ending with CR LF, in UTF-8, after the byte-order mark when asked.
QByteArray LinesAsUTF8(const QString& AText, bool AWriteBOM) {
  QString text = AText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QByteArray bytes = AWriteBOM ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

// The text indented as XML, in its own order, under the declaration it had; the text
// itself when it is no XML.
QString FormatXML(const QString& AText) {
  QString declaration, body;
  QXmlStreamReader reader(AText);
  QXmlStreamWriter writer(&body);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.hasError()) break;
    if (reader.isCharacters() && reader.isWhitespace()) continue;
    if (reader.tokenType() == QXmlStreamReader::StartDocument) {
      declaration = QStringLiteral("<?xml version=\"") + reader.documentVersion().toString() + u'"';
      if (!reader.documentEncoding().isEmpty())
        declaration += QStringLiteral(" encoding=\"") + reader.documentEncoding().toString() + u'"';
      if (reader.isStandaloneDocument()) declaration += QStringLiteral(" standalone=\"yes\"");
      declaration += QStringLiteral("?>\n");
      continue;
    }
    writer.writeCurrentToken(reader);
  }
  if (reader.hasError()) return AText;
  return declaration + body.trimmed() + u'\n';
}

// The bytes are well-formed XML, or the error's text.
QString XMLError(const QByteArray& ABytes) {
  QXmlStreamReader reader(ABytes);
  while (!reader.atEnd()) reader.readNext();
  return reader.hasError() ? reader.errorString() : QString();
}

}  // namespace

void TVClass_PublicationMethodExportXML::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_XML_ExportOptions>(6, 1);
}

void TVClass_PublicationMethodExportXML::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FXMLTemplateColl = TVClass_XML_TemplateConfig::CreateRoot();
  const QString file = TemplateFileName();
  if (!file.isEmpty() && QFileInfo::exists(file)) FXMLTemplateColl->LoadVardokClassFromFile(file, true);
  FCurrentExportCount = 0;
  FFailedObjectCount = 0;
  FMaxTodo = 0;
  FZipArchiv.reset();
  FPostProcXSLT.clear();
  FPostProcXSLTLoaded = false;
}

void TVClass_PublicationMethodExportXML::FreeRuntimeData() {
  FZipArchiv.reset();
  FXMLTemplateColl.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_PublicationMethodExportXML::GetUserClassName() const {
  return VOMName().isEmpty() ? GetMsgText(5703) : VOMName();
}

void TVClass_PublicationMethodExportXML::InitMethod() { SetExportModeFromNode(VOMClass, FExportMode); }

TVClass_XML_Document* TVClass_PublicationMethodExportXML::GetCurrentTemplate() const {
  return FXMLTemplateColl ? FXMLTemplateColl->DocumentByName(GetExportOptions()->TemplateName()) : nullptr;
}

bool TVClass_PublicationMethodExportXML::GetExecuteEnabled() const {
  return FXMLTemplateColl && GetCurrentTemplate() && GetExportOptions()->GetExportFolderOK();
}

void TVClass_PublicationMethodExportXML::SaveTemplateCollection() {
  const QString file = TemplateFileName();
  if (FXMLTemplateColl && !file.isEmpty()) FXMLTemplateColl->SaveVardokClassToFile(file);
}

QString TVClass_PublicationMethodExportXML::ObjectFileName(const QString& AVisName, const QString& ANumber,
                                                           const QString& AExtension, bool* ACut) const {
  const QString valid = MakeValidFileName(AVisName);
  const QString tail = MakeValidFileName(ANumber) + u'.' + AExtension;
  const QString stem = FitFileNameText(QString(), valid, tail);
  if (ACut) *ACut = stem != valid;
  return IncludeTrailingPathDelimiter(GetExportOptions()->ExportFolder()) + stem + tail;
}

QString TVClass_PublicationMethodExportXML::QueryObjectFileName(const QString& AVisName, qint32 AIndex,
                                                                const QString& AExtension, bool* ACut) const {
  return ObjectFileName(AVisName, QStringLiteral(" (") + QString::number(AIndex + 1) + u')', AExtension, ACut);
}

void TVClass_PublicationMethodExportXML::NoteCutName(const QString& AVisName, const QString& AFileName) {
  const QString line = QStringLiteral("The name \"%1\" is longer than a file name can be (%2 bytes); its file is named \"%3\".")
                           .arg(AVisName)
                           .arg(MaxFileNameBytes)
                           .arg(QFileInfo(AFileName).fileName());
  qInfo().noquote() << "XML export:" << line;
  if (GetExportOptions()->GetXML_ExportLogOptions()->WriteLog()) AppendToLog(line);
}

void TVClass_PublicationMethodExportXML::AppendToLog(const QString& AText) {
  AppendLineToFile(GetExportOptions()->GetExportLogFileName(), AText);
}

void TVClass_PublicationMethodExportXML::Execute() {
  TVClass_XML_Document* current = GetCurrentTemplate();
  if (Cancel || !current) return;
  TVClass_XML_ExportOptions* options = GetExportOptions();
  const bool writeLog = options->GetXML_ExportLogOptions()->WriteLog();
  FExportErrorOccured = false;
  FFailedObjectCount = 0;
  if (writeLog) {
    QFile log(options->GetExportLogFileName());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EVardokError::CreateResFmt(1709, {log.fileName()}, EC_IOError);
  }
  current->PrepareDocument(true, Database);
  if (current->RootNode()) current->RootNode()->OptimizeMemory();
  try {
    if (FExportMode == em_Query)
      ExportQueryObjects(current);
    else
      ExportSingleObject(current);
  } catch (...) {
    FZipArchiv.reset();
    throw;
  }
  if (FZipArchiv) {
    FZipArchiv->Close();
    FZipArchiv.reset();
  }
  if (writeLog && !FExportErrorOccured && FFailedObjectCount == 0) AppendToLog(GetMsgText(8441));
  // Objects without a file are no success: the caller learns of them.
  if (FFailedObjectCount > 0)
    throw EVardokError::CreateStr(
        QStringLiteral("%1 of %2 objects could not be exported.").arg(FFailedObjectCount).arg(FMaxTodo), EC_IOError);
}

void TVClass_PublicationMethodExportXML::StartRun() {
  FStartTime = QDateTime::currentDateTime();
  FCurrentExportCount = 0;
  FZeitProDurchlauf = 0;
}

void TVClass_PublicationMethodExportXML::ExportQueryObjects(TVClass_XML_Document* ATemplate) {
  StartRun();
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  TVClass_VQQuery* query = access.ExecutedObjectQuery ? access.ExecutedObjectQuery(VOMClass) : nullptr;
  if (!query) return;
  if (query->ObjectCount() == 0) throw EVardokError::CreateResFmt(8297, {query->QueryName()});
  if (!query->IsExecuted() || Cancel) return;
  FMaxTodo = query->ObjectCount();
  if (OnExportProgressBegin) OnExportProgressBegin(FMaxTodo);
  const bool writeLog = GetExportOptions()->GetXML_ExportLogOptions()->WriteLog();
  for (qint32 i = 0; i < query->ObjectCount() && !Cancel; ++i) {
    TVClass_VQResultObject* result = query->ObjectAt(i);
    const QString name = result->VisName();
    bool cut = false;
    const QString file = QueryObjectFileName(name, i, ATemplate->DefaultFileExtension(), &cut);
    if (cut) NoteCutName(name, file);
    if (!GetExportOptions()->CanWriteFile(file)) {
      FMaxTodo = std::max(0, FMaxTodo - 1);
      if (OnCanNotWriteFile) OnCanNotWriteFile(name);
      continue;
    }
    if (OnExportProgress) OnExportProgress(i, FMaxTodo, name);
    try {
      ExportSingleDocument(ATemplate, file, result, i);
    } catch (const std::exception& e) {
      ++FFailedObjectCount;
      const QString line = QString::number(i) + QStringLiteral(": ") + name + QStringLiteral(": ") + ErrorMessage(e);
      qWarning().noquote() << "XML export:" << line;
      if (writeLog) AppendToLog(u'[' + QFileInfo(file).completeBaseName() + QStringLiteral("]\r\n") + ErrorMessage(e));
    }
  }
}

void TVClass_PublicationMethodExportXML::ExportSingleObject(TVClass_XML_Document* ATemplate) {
  StartRun();
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  TVClass_VQQuery* query = access.ExecutedObjectQuery ? access.ExecutedObjectQuery(VOMClass) : nullptr;
  TVClass_VQResultObject* result = query && query->ObjectCount() > 0 ? query->ObjectAt(0) : nullptr;
  if (!result) return;
  FMaxTodo = 1;
  bool cut = false;
  const QString file = ObjectFileName(result->VisName(), QString(), ATemplate->DefaultFileExtension(), &cut);
  if (cut) NoteCutName(result->VisName(), file);
  if (!GetExportOptions()->CanWriteFile(file)) return;
  if (OnProgressTextMessage) OnProgressTextMessage(1, result->VisName());
  ExportSingleDocument(ATemplate, file, result, 0);
}

void TVClass_PublicationMethodExportXML::ExportSingleDocument(TVClass_XML_Document* ATemplate, const QString& AFileName,
                                                              TVClass_VQResultObject* AResult, qint32 ARow) {
  if (!AResult || !Database) return;
  // Declared first: the object loaded below has its parent there and goes before it.
  TVardokObjectDatabase objects(Database);
  std::unique_ptr<TVClass_XML_Document> copy(static_cast<TVClass_XML_Document*>(ATemplate->CreateRootClassCopy().release()));
  copy->FOutFileName = AFileName;
  copy->FQueryResultSource = AResult;
  copy->FLocObj = TVClass_VardokObject::Database_Create(objects.ObjectParent());
  auto loader = TVClass_DBData_Object::CreateLocal();
  loader->OBJECT_LoadData(objects, copy->FLocObj.get(), AResult->PRJID(), AResult->LocationID(), copy->FTabsetToLoad,
                          {}, 0);
  if (OnSingleItemStart) OnSingleItemStart(AResult->VisName());
  copy->FRowNumber = ARow;
  copy->RunTransformation();
  WriteDocument(copy.get());
}

void TVClass_PublicationMethodExportXML::WriteDocument(TVClass_XML_Document* ADocument) {
  ++FCurrentExportCount;
  const qint32 elapsed = qint32(FStartTime.secsTo(QDateTime::currentDateTime()));
  if (elapsed != FZeitProDurchlauf) {
    const qint32 remaining = qint32(std::round(double(elapsed) * FMaxTodo / (FCurrentExportCount + 1))) - elapsed;
    if (OnProgressTextMessage) OnProgressTextMessage(2, GetMsgLabel(8282) + u' ' + StrFormatDuration(remaining));
    FZeitProDurchlauf = elapsed;
  }
  const QByteArray bytes = PostProcessDocument(ADocument, ADocument->SaveToOrderedXML());
  if (GetExportOptions()->GetExportTarget() == xmlET_File) {
    QFile file(ADocument->FOutFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      throw EVardokError::CreateResFmt(1709, {ADocument->FOutFileName}, EC_IOError);
  } else {
    if (!FZipArchiv) {
      FZipArchiv = std::make_unique<TZipArchiveWriter>();
      FZipArchiv->Open(GetExportOptions()->GetExportZipFileName());
    }
    FZipArchiv->AddEntry(QFileInfo(ADocument->FOutFileName).fileName(), bytes);
  }
  const qint64 size = bytes.size() / 1024;
  if (!ADocument->GetHasError()) {
    if (OnSingleItemFinish) OnSingleItemFinish(ADocument->FRowNumber, size, 364);
    return;
  }
  if (OnProgressEventErrorDoc) OnProgressEventErrorDoc(ADocument->FRowNumber, ADocument->CreateSummaryErrorReport());
  if (GetExportOptions()->GetXML_ExportLogOptions()->WriteLog()) {
    FExportErrorOccured = true;
    QStringList report = ADocument->CreateSummaryErrorReport();
    report.prepend(u'[' + QFileInfo(ADocument->FOutFileName).completeBaseName() + u']');
    AppendToLog(report.join(QStringLiteral("\r\n")));
  }
}

QByteArray TVClass_PublicationMethodExportXML::PostProcessDocument(TVClass_XML_Document* ADocument,
                                                                   const QByteArray& APlain) {
  const QString styleFile = ADocument->PostProcXSLT();
  const bool hasStyle = !styleFile.isEmpty() && QFileInfo(styleFile).isFile();
  if (hasStyle && !FPostProcXSLTLoaded) {
    QFile f(styleFile);
    if (f.open(QIODevice::ReadOnly)) {
      FPostProcXSLT = QString::fromUtf8(f.readAll());
      FPostProcXSLTLoaded = true;
    }
  }
  if (const QString error = XMLError(APlain); !error.isEmpty())
    throw EVardokError::CreateStr(QStringLiteral("The XML document could not be read: ") + error);
  const QString plainText = QString::fromUtf8(APlain);
  try {
    const QString text = hasStyle && FPostProcXSLTLoaded ? XSLTTransform(plainText, FPostProcXSLT) : plainText;
    return LinesAsUTF8(FormatXML(text), ADocument->WriteBOM());
  } catch (const std::exception& e) {
    ADocument->AddExportError(eet_XMLTransform, QStringLiteral("Root"), ErrorMessage(e));
    return APlain;
  }
}
