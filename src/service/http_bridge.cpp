#include "service/http_bridge.h"

#include <microhttpd.h>

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>

#include "core/vardok_error.h"

TVardokRequestExecutor::TVardokRequestExecutor() {
  FThread = std::thread([this] {
    std::unique_lock lock(FLock);
    for (;;) {
      FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
      if (FJobs.empty()) return;
      auto job = std::move(FJobs.front());
      FJobs.pop_front();
      FBusy = true;
      lock.unlock();
      job();
      lock.lock();
      FBusy = false;
      if (FJobs.empty()) FIdle.notify_all();
    }
  });
}

TVardokRequestExecutor::~TVardokRequestExecutor() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TVardokRequestExecutor::Post(std::function<void()> job) {
  {
    std::lock_guard lock(FLock);
    FJobs.push_back(std::move(job));
  }
  FWake.notify_one();
}

void TVardokRequestExecutor::Drain() {
  std::unique_lock lock(FLock);
  FIdle.wait(lock, [this] { return FJobs.empty() && !FBusy; });
}

bool AuthorizationSchemeAccepted(const QString& authorization) {
  if (authorization.isEmpty()) return true;
  const QString scheme = authorization.section(QLatin1Char(' '), 0, 0);
  return scheme.compare(QStringLiteral("Basic"), Qt::CaseInsensitive) == 0 ||
         scheme == QStringLiteral("Bearer");
}

namespace {
struct TConnectionState {
  TVardokHTTPBridge* Bridge = nullptr;
  TVardokWebRequest Request;
  TVardokWebResponse Response;
  bool Dispatched = false;
  std::atomic<bool> Done{false};
  bool TooLarge = false;
};

MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  static_cast<TVardokWebRequest*>(cls)->AddHeader(QString::fromUtf8(key),
                                                  QString::fromUtf8(value ? value : ""));
  return MHD_YES;
}

MHD_Result CollectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* r = static_cast<TVardokWebRequest*>(cls);
  const QString name = QString::fromUtf8(key);
  r->QueryFieldsRef().append(value ? name + QLatin1Char('=') + QString::fromUtf8(value) : name);
  return MHD_YES;
}

MHD_Result Queue(MHD_Connection* connection, const TVardokWebResponse& answer) {
  const QByteArray& body = answer.Content();
  MHD_Response* response = MHD_create_response_from_buffer(
      size_t(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
  if (!answer.ContentType().isEmpty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                            answer.ContentType().toUtf8().constData());
  if (!answer.ContentEncoding().isEmpty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_ENCODING,
                            answer.ContentEncoding().toUtf8().constData());
  for (const auto& h : answer.CustomHeaders()) {
    // Header values never carry a line break into the answer.
    QString v = h.second;
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    MHD_add_response_header(response, h.first.toUtf8().constData(), v.toUtf8().constData());
  }
  const MHD_Result rc = MHD_queue_response(connection, unsigned(answer.StatusCode()), response);
  MHD_destroy_response(response);
  return rc;
}

void FillRequest(MHD_Connection* connection, const char* url, const char* method,
                 const char* version, TVardokWebRequest& r, quint16 port) {
  (void)version;
  r.SetMethod(QString::fromUtf8(method));
  r.SetPathInfo(QString::fromUtf8(url));
  r.SetServerPort(port);
  MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectHeader, &r);
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectQuery, &r);
  QString host = r.Header(QStringLiteral("Host"));
  const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
  if (colon > 0 && !host.endsWith(QLatin1Char(']'))) host = host.left(colon);
  if (!host.isEmpty()) r.SetHost(host);
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info && info->client_addr) {
    char buffer[INET6_ADDRSTRLEN] = {};
    const sockaddr* sa = info->client_addr;
    if (sa->sa_family == AF_INET)
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buffer,
                sizeof buffer);
    else if (sa->sa_family == AF_INET6)
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buffer,
                sizeof buffer);
    r.SetRemoteAddr(QString::fromLatin1(buffer));
  }
}

MHD_Result AccessHandler(void* cls, MHD_Connection* connection, const char* url,
                         const char* method, const char* version, const char* upload_data,
                         size_t* upload_data_size, void** con_cls) {
  auto* bridge = static_cast<TVardokHTTPBridge*>(cls);
  auto* state = static_cast<TConnectionState*>(*con_cls);
  if (!state) {
    // First callback: only the headers are known. Answering now would make the
    // library close the connection; the answer goes out on a later callback.
    state = new TConnectionState;
    state->Bridge = bridge;
    *con_cls = state;
    // A body in a transfer coding other than chunked cannot be read: refused at once
    // rather than left waiting for a body that never parses.
    const char* coding =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
    if (coding && QByteArray(coding).trimmed().toLower() != "chunked") {
      TVardokWebResponse r;
      r.SetStatusCode(501);
      r.SetContentType(QStringLiteral("text/plain"));
      r.SetContentText(QStringLiteral("Unsupported transfer encoding."));
      return Queue(connection, r);
    }
    return MHD_YES;
  }
  if (*upload_data_size > 0) {
    if (!state->TooLarge) {
      if (qint64(state->Request.Content().size()) + qint64(*upload_data_size) >
          TVardokHTTPBridge::MaxRequestBody)
        state->TooLarge = true;
      else
        state->Request.AppendContent(upload_data, qsizetype(*upload_data_size));
    }
    *upload_data_size = 0;
    return MHD_YES;
  }
  if (state->TooLarge) {
    TVardokWebResponse r;
    r.SetStatusCode(413);
    return Queue(connection, r);
  }
  if (state->Done.load()) return Queue(connection, state->Response);
  if (state->Dispatched) return MHD_YES;

  const MHD_DaemonInfo* dinfo =
      MHD_get_daemon_info(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_DAEMON)->daemon,
                          MHD_DAEMON_INFO_BIND_PORT);
  FillRequest(connection, url, method, version, state->Request, dinfo ? dinfo->port : 0);
  if (!AuthorizationSchemeAccepted(state->Request.Header(QStringLiteral("Authorization")))) {
    TVardokWebResponse r;
    r.SetStatusCode(401);
    r.SetContentType(QStringLiteral("text/plain"));
    r.SetContentText(QStringLiteral("Unsupported authorization scheme."));
    r.SetCustomHeader(QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"Vardok\""));
    return Queue(connection, r);
  }
  state->Dispatched = true;
  MHD_suspend_connection(connection);
  bridge->Dispatch([state, connection] {
    try {
      state->Bridge->Handler()(state->Request, state->Response);
    } catch (const std::exception& e) {
      state->Response = TVardokWebResponse();
      state->Response.SetStatusCode(500);
      state->Response.SetContentType(QStringLiteral("text/html"));
      state->Response.SetContentText(
          QStringLiteral("<html><body><h1>Internal Application Error</h1><p>") +
          QString::fromUtf8(e.what()).toHtmlEscaped() + QStringLiteral("</p><p>") +
          state->Request.PathInfo().toHtmlEscaped() + QStringLiteral("</p></body></html>"));
    }
    state->Done.store(true);
    MHD_resume_connection(connection);
  });
  return MHD_YES;
}

void RequestCompleted(void*, MHD_Connection*, void** con_cls, MHD_RequestTerminationCode) {
  delete static_cast<TConnectionState*>(*con_cls);
  *con_cls = nullptr;
}
}  // namespace

TVardokHTTPBridge::TVardokHTTPBridge(THandler handler) : FHandler(std::move(handler)) {}

TVardokHTTPBridge::~TVardokHTTPBridge() { Stop(); }

void TVardokHTTPBridge::Dispatch(std::function<void()> job) {
  if (FDispatcher)
    FDispatcher(std::move(job));
  else
    FExecutor.Post(std::move(job));
}

void TVardokHTTPBridge::Start(quint16 port, bool loopbackOnly, unsigned threads) {
  if (FDaemon) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
  FDaemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, port,
      nullptr, nullptr, &AccessHandler, this, MHD_OPTION_THREAD_POOL_SIZE, threads,
      MHD_OPTION_SOCK_ADDR, &addr, MHD_OPTION_NOTIFY_COMPLETED, &RequestCompleted, nullptr,
      MHD_OPTION_CONNECTION_TIMEOUT, 120u, MHD_OPTION_END);
  if (!FDaemon)
    throw EVardokError::CreateStr(QStringLiteral("The HTTP server could not listen on port ") +
                                      QString::number(port) + QLatin1Char('.'),
                                  EC_WebService_System_Error);
  const MHD_DaemonInfo* info = MHD_get_daemon_info(FDaemon, MHD_DAEMON_INFO_BIND_PORT);
  FPort = info ? info->port : port;
}

void TVardokHTTPBridge::Stop() {
  if (!FDaemon) return;
  MHD_quiesce_daemon(FDaemon);
  // Suspended connections must be resumed before the daemon goes: let the running
  // requests finish first.
  if (!FDispatcher) FExecutor.Drain();
  MHD_stop_daemon(FDaemon);
  FDaemon = nullptr;
}
