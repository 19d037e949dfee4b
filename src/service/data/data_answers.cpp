/*
 * Each function checks the request type, takes the parameters from the worker, lets its helper
 * produce the body and then fills the worker's response. A false return leaves the response
 * untouched, so a caller can offer the request elsewhere. Failures leave as exceptions, before
 * status 200 is set.
 */
#include "service/data/data_answers.h"

#include "core/vardok_error.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_exports.h"
#include "service/data/system_helper.h"
#include "service/request_params.h"
#include "service/request_worker.h"

bool ProduceDataAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                       THTTP_DataHelper& ADispatcher) {
  if (AType != hrt_GetData && AType != hrt_SetData && AType != hrt_NewData && AType != hrt_RawData) return false;
  auto* params = dynamic_cast<TRequestParams*>(&AWorker.GetRequestParams());
  if (!params) throw EVardokError::CreateRes(8159, EC_WebService_URL_Error);
  QString answer;
  // Read answers are written as UTF-8 and go out as written.
  QByteArray read;
  QString contentType = QStringLiteral("application/json; charset=utf-8");
  switch (AType) {
    case hrt_GetData: read = ADispatcher.ProduceGetDataResult(*params); break;
    case hrt_SetData: answer = ADispatcher.SetData(*params, AWorker.DecodedRequestBody()); break;
    case hrt_NewData: answer = ADispatcher.NewData(*params); break;
    // Only hrt_RawData gets here, because the check at the top turns other types away; a type
    // added there needs its own case or it runs as raw data.
    default: {
      QString produced;
      QStringList protocol;
      answer = ADispatcher.ProduceRawDataResult(*params, &produced, &protocol);
      if (!protocol.isEmpty())
        AWorker.Response().SetCustomHeader(QString::fromUtf16(ExportProtocolHeader), ExportProtocolHeaderValue(protocol));
      // A type reported by the dispatcher wins. Without one, "csv" in any letter case gives
      // text/csv only if Style is empty; with Style=x the JSON default stays.
      if (!produced.isEmpty())
        contentType = produced;
      else if (params->DataFormat().compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0 &&
               params->Request().QueryValue(QStringLiteral("Style")).isEmpty())
        contentType = QStringLiteral("text/csv; charset=utf-8");
      break;
    }
  }
  AWorker.Response().SetStatusCode(200);
  AWorker.Response().SetContentType(contentType);
  // Must match the switch: GetData fills only the bytes in read, the other types only answer.
  if (AType == hrt_GetData)
    AWorker.Response().SetContent(read);
  else
    AWorker.Response().SetContentText(answer);
  return true;
}

bool ProduceSystemDataAnswer(TVardokHTTPRequestType AType, TVClass_HTTP_RequestWorker& AWorker,
                             THTTP_SystemHelper& AHelper) {
  if (AType != hrt_SystemData) return false;
  auto* params = dynamic_cast<TRequestParams*>(&AWorker.GetRequestParams());
  if (!params) throw EVardokError::CreateRes(8159, EC_WebService_URL_Error);
  // Runs before the response is touched, so an exception here leaves no half-filled answer.
  const QString answer = AHelper.WEB_ProduceSystemDataResult(*params);
  AWorker.Response().SetStatusCode(200);
  AWorker.Response().SetContentType(QStringLiteral("application/json; charset=utf-8"));
  AWorker.Response().SetContentText(answer);
  return true;
}
