/*
 * Takes HTTP requests from libmicrohttpd piece by piece and answers each through the executor. The
 * library enters HandleRequest several times for one request: the first call copies method, path,
 * headers and query into a TConnectionState, later calls append the body, and the call without
 * upload data produces the answer through Answer and Queue. The state travels between the calls in
 * *con_cls until RequestCompleted deletes it. Answer blocks the library's thread in RunSync, so
 * the executor must keep working until Deactivate has returned.
 */
#include "service/http_listener.h"

#include <microhttpd.h>

#include <QByteArray>
#include <QUrl>
#include <cstring>
#include <memory>

#include "core/vardok_error.h"
#include "service/event_log.h"
#include "service/executor.h"

namespace {

// Belongs to one request, not to the connection: the next request on a keep-alive connection
// starts with a fresh one.
struct TConnectionState {
  TVardokWebRequest Request;
  bool TooLarge = false;
};

MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* request = static_cast<TVardokWebRequest*>(cls);
  request->Headers.append({QString::fromUtf8(key).toLower(), QString::fromUtf8(value ? value : "")});
  return MHD_YES;
}

// Puts back together what the library has split and decoded. A null value means there was no
// equals sign: "?a=1&b=&c" gives "a=1", "b=" and "c".
MHD_Result CollectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* request = static_cast<TVardokWebRequest*>(cls);
  const QString name = QString::fromUtf8(key);
  request->QueryFields.append(value ? name + QLatin1Char('=') + QString::fromUtf8(value) : name);
  return MHD_YES;
}

MHD_Result Queue(MHD_Connection* connection, const TVardokWebResponse& AResponse) {
  // The library must copy the content, because the caller's response object is gone before the
  // answer has been sent.
  MHD_Response* response = MHD_create_response_from_buffer(
      static_cast<size_t>(AResponse.Content.size()), const_cast<char*>(AResponse.Content.constData()),
      MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  if (!AResponse.ContentType.isEmpty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, AResponse.ContentType.toUtf8().constData());
  for (const auto& header : AResponse.Headers)
    MHD_add_response_header(response, header.first.toUtf8().constData(), header.second.toUtf8().constData());
  const MHD_Result result =
      MHD_queue_response(connection, static_cast<unsigned int>(AResponse.StatusCode), response);
  // Gives up only this function's reference; a queued response is kept alive by the library until
  // it is sent.
  MHD_destroy_response(response);
  return result;
}

MHD_Result HandleRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                         const char*, const char* upload_data, size_t* upload_data_size, void** con_cls) {
  auto* listener = static_cast<TVardokHTTPListener*>(cls);
  auto* state = static_cast<TConnectionState*>(*con_cls);
  if (!state) {
    // The first call only sets the state: queuing now would close the connection.
    state = new TConnectionState;
    state->Request.Method = QString::fromUtf8(method);
    state->Request.PathInfo = QString::fromUtf8(url);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectHeader, &state->Request);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectArgument, &state->Request);
    *con_cls = state;
    return MHD_YES;
  }
  if (*upload_data_size > 0) {
    // The size is checked before appending, so a body of exactly 67,108,864 bytes passes and one
    // more byte sets the flag. Pieces of a refused body are still consumed, since the 413 goes out
    // only in the final call.
    if (state->Request.Content.size() + static_cast<qint64>(*upload_data_size) >
        TVardokHTTPListener::MaxContentBytes)
      state->TooLarge = true;
    else
      state->Request.Content.append(upload_data, static_cast<qsizetype>(*upload_data_size));
    *upload_data_size = 0;
    return MHD_YES;
  }
  TVardokWebResponse response;
  if (state->TooLarge) {
    response.StatusCode = 413;
    response.SetTextContent(QStringLiteral("Request content too large."), QStringLiteral("text/plain"));
  } else {
    listener->Answer(state->Request, response);
  }
  return Queue(connection, response);
}

void RequestCompleted(void*, MHD_Connection*, void** con_cls, MHD_RequestTerminationCode) {
  delete static_cast<TConnectionState*>(*con_cls);
  *con_cls = nullptr;
}

}  // namespace

TVardokHTTPListener::TVardokHTTPListener(TVardokExecutor& AExecutor, TDispatcherSource ADispatcher)
    : FExecutor(AExecutor), FDispatcher(std::move(ADispatcher)) {}

// The daemon's callbacks use this object, so its threads must have ended before the members go.
TVardokHTTPListener::~TVardokHTTPListener() { Deactivate(); }

void TVardokHTTPListener::Activate(quint16 APort) {
  if (FDaemon) return;
  // Each of the four pool threads waits inside Answer for its request, so at most four requests
  // are with the executor at once.
  FDaemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO, APort, nullptr, nullptr,
      &HandleRequest, this, MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_NOTIFY_COMPLETED,
      &RequestCompleted, nullptr, MHD_OPTION_CONNECTION_TIMEOUT, 120u, MHD_OPTION_END);
  if (!FDaemon)
    throw EVardokError::CreateStr(
        QStringLiteral("The HTTP server could not listen on port %1.").arg(APort), EC_Unknown);
  FPort = APort;
}

void TVardokHTTPListener::Deactivate() {
  if (!FDaemon) return;
  MHD_stop_daemon(FDaemon);
  FDaemon = nullptr;
}

void TVardokHTTPListener::Answer(const TVardokWebRequest& ARequest, TVardokWebResponse& AResponse) {
  // Checked before RunSync, so a refused request takes no turn on the executor.
  if (!AcceptAuthorizationScheme(ARequest.Header(QStringLiteral("authorization")))) {
    AResponse.StatusCode = 401;
    AResponse.SetTextContent(QStringLiteral("Unsupported authorization scheme."), QStringLiteral("text/plain"));
    AResponse.Headers.append({QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"Vardok\"")});
    return;
  }
  try {
    // Capturing by reference works because RunSync returns only after the job. The source is asked
    // inside the job, so the request gets the dispatcher that is current when it runs, not when it
    // arrived.
    FExecutor.RunSync([&] {
      IVardokWebDispatcher* dispatcher = FDispatcher ? FDispatcher() : nullptr;
      TVardokNotRoutedDispatcher notRouted;
      (dispatcher ? dispatcher : &notRouted)->Dispatch(ARequest, AResponse);
    });
  } catch (const std::exception& e) {
    // The web framework's answer to an error that escapes a handler.
    AResponse = TVardokWebResponse();
    // The fresh response drops whatever the handler had set before it failed; the error's text
    // goes to the event log and not to the client.
    AResponse.StatusCode = 500;
    AResponse.SetTextContent(QStringLiteral("Internal Server Error"), QStringLiteral("text/plain"));
    LogEventError(ARequest.PathInfo + QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
}
