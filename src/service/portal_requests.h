#pragma once
// The portal requests of the web server: a layout page as HTML, a page image, the report
// data of a layout, the PDF report of a layout collection and a stored document. The
// request worker makes one object per portal request and hands it the request's ini
// parameter text (section "Params", "Image", "Database", "Objects", "DOCUMENT", ...).

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/ini_files.h"

class TVClass_WebCacheConfig;
class TVardokContentFile;
struct TPortalImageResult;

// The open copies of documents kept in a database that answers are sending: one per
// database, document and version, shared by every answer of it, so clients that do not
// read hold the disk of one copy, not one each. A copy goes when its last answer does.
// Used on the request executor.
// The copy ProducePortalDocument found for the document of that key it answered last on
// this thread (it then made none), taken once.
std::shared_ptr<const TVardokContentFile> TakeSharedDocumentCopy(const QString& AKey);
// Keeps the open copy for the answers of that key ("CopyKey" of the document's answer).
void ShareDocumentCopy(const QString& AKey, const std::shared_ptr<const TVardokContentFile>& AFile);

// The file that "FILE" of a portal-file request names: a name directly in the pool's
// temporary folder, nothing else; empty for a name that could lead elsewhere and when the
// pool has no such folder.
QString PortalTempFileName(const QString& AFolder, const QString& AFile);

class TInterface_DataRequest {
 public:
  void InitParams(const QString& ARequestParams);

  // ADoResultCaching: whether the layout wants its page cached; its cache settings are
  // copied into AWebCacheConfig when it does and one is given.
  QString ProducePortalPage(const QString& ARequestParams, bool& ADoResultCaching,
                            TVClass_WebCacheConfig* AWebCacheConfig);
  QString ProducePortalPage(const QString& ARequestParams);
  QByteArray ProducePortalData(const QString& ARequestParams);
  // A ".VLL" list answers a text, a ".VLC" collection the PDF bytes, anything else Null.
  QVariant ProducePortalReport(const QString& ARequestParams);
  // The description of the document ("FileName", "DeleteTempFile", "DocumentType", "Name",
  // "DocumentID", "Version", "CopyKey"). A document kept in the database whose copy answers
  // are sending is not copied again: "FileName" is empty and TakeSharedDocumentCopy gives it.
  QString ProducePortalDocument(const QString& ARequestParams);
  // The image, or the page count alone for "RESULTTYPE"=PageCount. The service's
  // "OutFileName" is not written and "TempFileName" is kept only inside the pool's
  // temporary folder ("TempFileFolder").
  TPortalImageResult ProducePortalImage(const QString& ARequestParams);
  // The operation named by "EXECUTE", or the database list for "ApplicationInfo".
  QVariant Execute(const QString& RequestParams);
  // "ProgramDataFolder", "VardokINIFileName", else the plugin system-data request of the
  // name=value lines.
  QString SysInfo(const QString& AParamStr);

 private:
  // "[name] " and the connection text without login of each configured database.
  QString ApplicationInfo(const QString& RequestParams);

  TExtMemIniFile FDataRequestParams;
};
