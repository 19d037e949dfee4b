// The portal answers of the request worker: page images, report data, layout-collection
// reports, stored documents and portal pages, produced through the portal request
// interface from the request's ini parameter text.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_files.h"
#include "data/databases/project_params.h"
#include "graphics/document/portal.h"
#include "graphics/sections/frame_query.h"
#include "service/config/web_layouts.h"
#include "service/portal_requests.h"
#include "service/request_database.h"
#include "service/request_params.h"
#include "service/request_worker.h"

namespace {

TRequestParams& PortalParams(IVardokRequestParams& AParams) {
  auto* params = dynamic_cast<TRequestParams*>(&AParams);
  if (!params) throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
  return *params;
}

QByteArray ResultBytes(const QVariant& AResult) {
  if (AResult.typeId() == QMetaType::QByteArray) return AResult.toByteArray();
  return AResult.toString().toUtf8();
}

// The frames of a portal answer load the objects the request names from the pool's
// database: every id must have the object-id form and belong to a project of that
// database, else the request is refused as a faulty id before any layout sees it.
void RefuseForeignObjectIDs(TRequestParams& AParams) {
  const QStringList ids = AParams.PortalObjectIDs();
  if (ids.isEmpty()) return;
  TVClass_Database* db = RequestDatabaseNeeded(AParams);
  bool reloaded = false;
  for (const QString& id : ids) {
    if (!IsFrameObjectID(id)) throw EVardokError::CreateRes(11193, EC_WebService_Config_Error);
    const QString project = id.left(6);
    if (db->ProjectList()->FindProjectParams(project)) continue;
    // A project made since the list was read (through the data API) joins it once.
    if (!reloaded) {
      db->INIT_LoadProjectList();
      reloaded = true;
      if (db->ProjectList()->FindProjectParams(project)) continue;
    }
    throw EVardokError::CreateRes(11193, EC_WebService_Config_Error);
  }
}

}  // namespace

QByteArray PortalDataToUTF8BOM(const QByteArray& data) {
  QString text;
  if (data.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(data.mid(3));
  } else if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    text = decoder(data.mid(2));
  } else {
    text = QString::fromLocal8Bit(data);
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString DispositionFileName(const QString& name) {
  QString result = name;
  for (QChar& c : result)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'"' || c == u';' || c == u'\\') c = u' ';
  return result;
}

QVariant TVClass_HTTP_RequestWorker::CallDataRequestInterface(const QString& iniText) {
  RefuseForeignObjectIDs(PortalParams(GetRequestParams()));
  TInterface_DataRequest portal;
  portal.InitParams(iniText);
  std::unique_ptr<TV_Vardok> cacheConfig = TV_Vardok::CreateRoot(TVClass_WebCacheConfig::StaticClass());
  auto& config = static_cast<TVClass_WebCacheConfig&>(*cacheConfig);
  bool doCaching = false;
  QVariant result;
  switch (FRequestType) {
    case hrt_GetImage: {
      const TPortalImageResult image = portal.ProducePortalImage(iniText);
      result = image.PageCountOnly ? QVariant(QString::number(image.PageCount)) : QVariant(image.Data);
      break;
    }
    case hrt_GetPortalData: result = portal.ProducePortalData(iniText); break;
    case hrt_GetPortalReport: result = portal.ProducePortalReport(iniText); break;
    case hrt_ShowDocument: result = portal.ProducePortalDocument(iniText); break;
    case hrt_GetPage: result = portal.ProducePortalPage(iniText, doCaching, &config); break;
    default: throw EVardokError::CreateRes(10270);
  }
  FCacheOption = {doCaching, qint32(config.ExpirationTime()), config.RenewExpirationTime()};
  return result;
}

void TVClass_HTTP_RequestWorker::ExecuteGetImage() {
  CheckWebSiteInfo();
  TRequestParams& params = PortalParams(GetRequestParams());
  params.RefuseNonLayoutFile();
  const bool pageCountOnly = params.PageCountOnly();
  const QVariant result =
      CallDataRequestInterface(params.ToCOMIniParameterString(QStringLiteral("ProducePortalImage"), GetBaseURL(), pageCountOnly));
  if (pageCountOnly) {
    FResponse->SetContentType(QStringLiteral("text/plain; charset=utf-8"));
    FResponse->SetContentText(result.typeId() == QMetaType::QByteArray ? QString::fromUtf8(result.toByteArray())
                                                                        : result.toString());
    return;
  }
  FResponse->SetContentType(params.ImageContentType());
  FResponse->SetContent(ResultBytes(result));
}

void TVClass_HTTP_RequestWorker::ExecuteGetPortalData() {
  CheckWebSiteInfo();
  TRequestParams& params = PortalParams(GetRequestParams());
  params.RefuseNonLayoutFile();
  const QVariant result =
      CallDataRequestInterface(params.ToCOMIniParameterString(QStringLiteral("ProducePortalData"), GetBaseURL()));
  // Only now, with the request let through and answered, does a pool file it met join
  // the pool's layouts.
  params.PublishMetPoolFile();
  FResponse->SetContentType(QStringLiteral("application/csv; charset=UTF-8"));
  FResponse->ClearCustomHeaders();
  FResponse->SetCustomHeader(QStringLiteral("Content-Disposition"),
                             QStringLiteral("attachment;filename=") + DispositionFileName(params.LayoutURLName()) +
                                 QStringLiteral(".csv"));
  FResponse->SetContent(PortalDataToUTF8BOM(ResultBytes(result)));
}

void TVClass_HTTP_RequestWorker::ExecuteGetPortalReport() {
  CheckWebSiteInfo();
  TRequestParams& params = PortalParams(GetRequestParams());
  const QString ini = params.ToCOMIniParameterString(QStringLiteral("ProducePortalReport"), GetBaseURL());
  FResponse->SetContentType(QStringLiteral("application/pdf"));
  const QVariant result = CallDataRequestInterface(ini);
  // The interface answers nothing for a file that is neither layout list nor collection (a
  // single layout named as the list): the caller learns why instead of getting an empty PDF.
  const QByteArray bytes = ResultBytes(result);
  if (bytes.isEmpty())
    throw EVardokError::CreateResFmt(1590, EC_WebService_URL_Error,
                                     {QVariant(QFileInfo(params.LayoutListName()).completeBaseName())});
  FResponse->SetContent(bytes);
  FResponse->ClearCustomHeaders();
  FResponse->SetCustomHeader(QStringLiteral("Content-Disposition"),
                             QStringLiteral("attachment;filename=") + DispositionFileName(params.ReportName()) +
                                 QStringLiteral(".PDF"));
}

void TVClass_HTTP_RequestWorker::ExecuteShowDocument() {
  CheckWebSiteInfo();
  TRequestParams& params = PortalParams(GetRequestParams());
  const QVariant result =
      CallDataRequestInterface(params.ToCOMIniParameterString(QStringLiteral("ProducePortalDocument"), GetBaseURL()));
  const QStringList lines = result.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  const QString fileName = StrListGetValue(lines, QStringLiteral("FileName"));
  const QString documentType = StrListGetValue(lines, QStringLiteral("DocumentType"));
  QString name = StrListGetValue(lines, QStringLiteral("Name"));
  if (name.isEmpty()) name = QStringLiteral("DOCUMENT");
  // The file is sent from disk as the client reads it, never held in memory whole: a
  // large document asked by many clients at once would fill the memory. A document kept
  // in the database is sent from the one copy of its version that answers share.
  const QString copyKey = StrListGetValue(lines, QStringLiteral("CopyKey"));
  if (std::shared_ptr<const TVardokContentFile> shared = TakeSharedDocumentCopy(copyKey)) {
    FResponse->SetContentFile(std::move(shared));
  } else {
    FResponse->SetContentFromFile(fileName);
    if (!copyKey.isEmpty()) ShareDocumentCopy(copyKey, FResponse->ContentFile());
  }
  // The copy made for this answer goes (the answer reads it through its open descriptor);
  // nothing outside the documents' own temporary folder is deleted on behalf of an
  // answer, and a failing deletion is left alone.
  if (StrListGetValue(lines, QStringLiteral("DeleteTempFile")) == u"1" && IsOwnDocumentTempFile(fileName))
    QFile::remove(fileName);
  // Its size is learned by the document, whichever spelling of the request led to it.
  FResponse->SetCostKey((params.PoolName() + u'\n' + (copyKey.isEmpty() ? fileName : copyKey)).toStdString());
  // Type and name come from the stored document: the type as letters and digits, the
  // name in the quoted and encoded header form.
  const QString extension = SafeDocumentTypeExtension(documentType);
  FResponse->SetContentType(QStringLiteral("application/") + extension);
  FResponse->ClearCustomHeaders();
  FResponse->SetCustomHeader(QStringLiteral("Content-Disposition"),
                             ContentDispositionFileName(name + QLatin1Char('.') + extension));
}

QString TVClass_HTTP_RequestWorker::ProducePortalPageText(TCacheOption& option) {
  TRequestParams& params = PortalParams(GetRequestParams());
  params.RefuseNonLayoutFile();
  FPortalPageTempFile = CreateTempFileName(QStringLiteral(".png"));
  const QVariant result = CallDataRequestInterface(
      params.ToCOMIniParameterString(QStringLiteral("ProducePortalPage"), GetBaseURL(), FPortalPageTempFile, false));
  option = FCacheOption;
  return result.toString();
}
