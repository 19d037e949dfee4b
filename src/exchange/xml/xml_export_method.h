#pragma once
// The publication method "XML export": every result object of a query node, or the one
// object of an object node, becomes one XML document after the template chosen in the
// options, written as a file of its own or as an entry of one zip archive. Objects that
// fail are counted and logged, and the run then reports failure.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/zip/zip_helpers.h"
#include "exchange/publication/publication_method.h"
#include "objectmanager/publication_node_access.h"
#include "exchange/xml/xml_export_options.h"

class TVClass_VQResultObject;
class TVClass_XML_Document;
class TVClass_XML_TemplateConfig;
class TVardokStream;

class TVClass_PublicationMethodExportXML : public TVClass_PublicationMethod {
  VARDOK_CLASS(TVClass_PublicationMethodExportXML, TVClass_PublicationMethod)
 public:
  using TProgressEventWithName = std::function<void(const QString& AFileName)>;
  using TProgressTextMessage = std::function<void(qint32 APanelIndex, const QString& AText)>;
  using TProgressEventFinishedDoc = std::function<void(qint32 ARowNumber, qint64 AResultSize, qint32 AImageIndex)>;
  using TProgressEventErrorDoc = std::function<void(qint32 ARowNumber, const QStringList& AErrorData)>;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(10871); }
  QString GetUserClassName() const override;
  void InitMethod() override;
  void Execute() override;
  bool GetExecuteEnabled() const override;
  qint32 MethodVUID() const override { return 43; }

  TVClass_XML_ExportOptions* GetExportOptions() const { return GetObjectAs<TVClass_XML_ExportOptions>(6); }
  TVClass_XML_TemplateConfig* TemplateConfig() const { return FXMLTemplateColl.get(); }
  TVClass_XML_Document* GetCurrentTemplate() const;
  void SaveTemplateCollection();

  // The file of the object at that position of a query run: the export folder, the
  // valid file name of name + " (" + position + 1 + ")" and the extension; a name longer
  // than a file name can be (MaxFileNameBytes) cut in whole characters before the number,
  // which keeps the files apart. ACut tells whether it was cut.
  QString QueryObjectFileName(const QString& AVisName, qint32 AIndex, const QString& AExtension,
                              bool* ACut = nullptr) const;

  // Results of the last run (run-time): documents written, objects that failed (no
  // file), and whether any document had export errors.
  qint32 FCurrentExportCount = 0;
  qint32 FFailedObjectCount = 0;
  bool FExportErrorOccured = false;
  // False when an object failed: the run did not export what it was asked to.
  bool LastRunSucceeded() const { return FFailedObjectCount == 0; }

  TExportMode FExportMode = em_Query;
  qint32 FMaxTodo = 0;
  TProgressEventWithName OnCanNotWriteFile;
  TProgressEventWithName OnSingleItemStart;
  TProgressTextMessage OnProgressTextMessage;
  TProgressEventFinishedDoc OnSingleItemFinish;
  TProgressEventErrorDoc OnProgressEventErrorDoc;

 private:
  void ExportQueryObjects(TVClass_XML_Document* ATemplate);
  void ExportSingleObject(TVClass_XML_Document* ATemplate);
  void ExportSingleDocument(TVClass_XML_Document* ATemplate, const QString& AFileName,
                            TVClass_VQResultObject* AResult, qint32 ARow);
  void WriteDocument(TVClass_XML_Document* ADocument);
  QByteArray PostProcessDocument(TVClass_XML_Document* ADocument, const QByteArray& APlain);
  void StartRun();
  void AppendToLog(const QString& AText);
  // Folder, the valid file name of the name cut to fit before the number and extension.
  QString ObjectFileName(const QString& AVisName, const QString& ANumber, const QString& AExtension,
                         bool* ACut) const;
  // The protocol line of a name cut for its file, in the run's log and the service's.
  void NoteCutName(const QString& AVisName, const QString& AFileName);

  std::unique_ptr<TVClass_XML_TemplateConfig> FXMLTemplateColl;
  QDateTime FStartTime;
  qint32 FZeitProDurchlauf = 0;
  std::unique_ptr<TZipArchiveWriter> FZipArchiv;
  // The loaded post-processing style sheet (its text), loaded once per method object.
  QString FPostProcXSLT;
  bool FPostProcXSLTLoaded = false;
};
