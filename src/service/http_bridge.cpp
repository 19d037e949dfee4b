#include "service/http_bridge.h"

#include <microhttpd.h>

#include <QByteArray>
#include <QDateTime>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <netinet/in.h>
#include <linux/tcp.h>
#include <pthread.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "core/vardok_error.h"
#include "service/error_reasons.h"
#include "service/event_log.h"
#include "service/listening_socket.h"
#include "service/page_producers.h"
#include "service/ready_answers.h"
#include "service/request_line_limits.h"

TVardokRequestExecutor::TVardokRequestExecutor(unsigned threads) {
  for (unsigned k = 0; k < std::max(1u, threads); ++k)
    FThreads.emplace_back([this] {
      std::unique_lock lock(FLock);
      for (;;) {
        FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
        if (FJobs.empty()) return;
        auto job = std::move(FJobs.front());
        FJobs.pop_front();
        ++FBusy;
        lock.unlock();
        job();
        lock.lock();
        --FBusy;
        if (FJobs.empty() && FBusy == 0) FIdle.notify_all();
      }
    });
}

TVardokRequestExecutor::~TVardokRequestExecutor() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  for (std::thread& t : FThreads) t.join();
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
  FIdle.wait(lock, [this] { return FJobs.empty() && FBusy == 0; });
}

bool AuthorizationSchemeAccepted(const QString& authorization) {
  if (authorization.isEmpty()) return true;
  const QString scheme = authorization.section(QLatin1Char(' '), 0, 0);
  return scheme.compare(QStringLiteral("Basic"), Qt::CaseInsensitive) == 0 ||
         scheme == QStringLiteral("Bearer");
}

bool IsLoopbackAddress(const std::string& address) {
  return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

namespace {
struct TConnectionState {
  ~TConnectionState() {
    if (Bridge) Bridge->LoginChecks().Release(LoginSlot);
  }
  TVardokHTTPBridge* Bridge = nullptr;
  TVardokWebRequest Request;
  TVardokWebResponse Response;
  bool Dispatched = false;
  std::atomic<bool> Done{false};
  // The status to answer once the body is over (500 when it cannot be stored); its
  // bytes are not kept.
  int Refusal = 0;
  // The answer that needs no execution, found by the key, or kept under it once the
  // road has given a replayable one.
  std::string ReadyKey;
  std::shared_ptr<TVardokReadyAnswers::TEntry> Ready;
  // The client's budget the request is admitted on.
  TVardokFairScheduler::TTicket Ticket;
  // The room of a login among the password checks.
  TVardokLoginChecks::TSlot LoginSlot;
  // The library's thread that serves the connection.
  unsigned Thread = 0;
  // What the client had taken of the connection's bytes when the request was dispatched.
  qint64 TakenBefore = -1;
};

// The bytes of the connection the client has taken (acknowledged), or -1 when not known.
qint64 BytesTaken(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  tcp_info tcp{};
  socklen_t size = sizeof tcp;
  if (!info || ::getsockopt(info->connect_fd, IPPROTO_TCP, TCP_INFO, &tcp, &size) != 0 ||
      size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof tcp.tcpi_bytes_acked)
    return -1;
  return qint64(tcp.tcpi_bytes_acked);
}

// A number for each of the library's threads, given at its first request.
unsigned LibraryThread() {
  static std::atomic<unsigned> next{0};
  thread_local const unsigned own = next.fetch_add(1, std::memory_order_relaxed);
  return own;
}

MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  static_cast<TVardokWebRequest*>(cls)->AddHeader(QString::fromUtf8(key),
                                                  QString::fromUtf8(value ? value : ""));
  return MHD_YES;
}

MHD_Result CollectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
  static_cast<TVardokWebRequest*>(cls)->AddQueryField(key, value);
  return MHD_YES;
}

MHD_Result Queue(MHD_Connection* connection, const TVardokWebResponse& answer) {
  MHD_Response* response = CreateMHDResponse(answer);
  if (!response) return MHD_NO;
  const MHD_Result rc = MHD_queue_response(connection, unsigned(answer.StatusCode()), response);
  MHD_destroy_response(response);
  return rc;
}

MHD_Result QueueReady(MHD_Connection* connection, const TVardokReadyAnswers::TEntry& entry) {
  return MHD_queue_response(connection, entry.StatusCode, entry.Response);
}

MHD_Result QueueStatus(MHD_Connection* connection, int status, const QString& text = QString(),
                       qint64 retryAfter = 0) {
  TVardokWebResponse r;
  r.SetStatusCode(status);
  if (!text.isEmpty()) {
    r.SetContentType(QStringLiteral("text/plain"));
    r.SetContentText(text);
  }
  if (retryAfter > 0) r.SetCustomHeader(QStringLiteral("Retry-After"), QString::number(retryAfter));
  return Queue(connection, r);
}

// Admits a login with Basic credentials before it waits for the executor: 0, or the
// seconds it must wait (the throttle holds its address or name back, or its lane of the
// password checks is full). A client with a device cookie for the name goes in the lane
// of its own and past the address's count; otherwise the first attempt of an address
// new to the service goes before the attempts of those that tried before.
qint64 AdmitLogin(TVardokHTTPBridge& bridge, TVardokWebRequest& request, const QString& user,
                  TVardokLoginChecks::TSlot& slot, bool& lanesFull) {
  TVardokLoginThrottle& throttle = bridge.LoginThrottle();
  TVardokLoginChecks& checks = bridge.LoginChecks();
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString address = request.RemoteAddr();
  lanesFull = false;
  QString device = throttle.TrustedDevice(request.Header(QStringLiteral("Cookie")), user, now);
  if (!device.isEmpty()) {
    slot = {TVardokLoginChecks::Trusted, device.toStdString()};
    if (checks.Reserve(slot) == 0) {
      request.SetLoginDevice(device);
      return 0;
    }
  }
  if (const qint64 wait = throttle.Waiting(address, user, now)) return wait;
  slot = {throttle.NewAddress(address, now) ? TVardokLoginChecks::NewAddress : TVardokLoginChecks::Other,
          address.toStdString()};
  qint64 wait = checks.Reserve(slot);
  if (wait && slot.Lane == TVardokLoginChecks::NewAddress) {
    slot.Lane = TVardokLoginChecks::Other;
    wait = checks.Reserve(slot);
  }
  lanesFull = wait > 0;
  return wait;
}

// "413" and the end of the answer, written before the connection is closed; the
// client reads it even when the rest of its body is still on the way.
void RefuseBodyOnSocket(MHD_Connection* connection) {
  static constexpr char kAnswer[] =
      "HTTP/1.1 413 Content Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (!info) return;
  [[maybe_unused]] const ssize_t sent =
      ::send(info->connect_fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(info->connect_fd, SHUT_WR);
}

std::string AddressText(const sockaddr* sa) {
  char buffer[INET6_ADDRSTRLEN] = {};
  if (!sa) return std::string();
  if (sa->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buffer, sizeof buffer);
  else if (sa->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buffer,
              sizeof buffer);
  return buffer;
}

void FillRequest(MHD_Connection* connection, const char* url, const char* method,
                 TVardokWebRequest& r, quint16 port) {
  r.SetMethod(QString::fromUtf8(method));
  r.SetPathInfo(QString::fromUtf8(url));
  r.SetServerPort(port);
  MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectHeader, &r);
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectQuery, &r);
  // Room for the lines the routing adds on the executor, made here.
  r.QueryFieldsRef().reserve(r.QueryFields().size() + 2);
  QString host = r.Header(QStringLiteral("Host"));
  const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
  if (colon > 0 && !host.endsWith(QLatin1Char(']'))) host = host.left(colon);
  if (!host.isEmpty()) r.SetHost(host);
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (info) r.SetRemoteAddr(QString::fromStdString(AddressText(info->client_addr)));
}

void RunRequest(TConnectionState* state, MHD_Connection* connection) {
  state->Bridge->Scheduler().Submit(state->Ticket, [state, connection] {
    try {
      state->Bridge->Handler()(state->Request, state->Response);
    } catch (const std::exception& e) {
      // The kind of fault in the answer; a foreign text only in the log.
      LogEventError(state->Request.PathInfo() + QStringLiteral(": ") + GetErrorTextSingleLine(e));
      state->Response = TVardokWebResponse();
      state->Response.SetStatusCode(500);
      state->Response.SetContentType(QStringLiteral("text/html"));
      state->Response.SetContentText(
          QStringLiteral("<html><body><h1>Internal Application Error</h1><p>") +
          ErrorReason(e).toHtmlEscaped() + QStringLiteral("</p><p>") +
          state->Request.PathInfo().toHtmlEscaped() + QStringLiteral("</p></body></html>"));
    }
    if (std::function<void()> side = state->Response.TakeSideWork()) {
      // The answer waits for work that must not hold the executor; then the request is
      // handled again with its result.
      TVardokLoginChecks::TSlot slot = state->LoginSlot;
      if (!slot.Held) slot = {TVardokLoginChecks::Other, state->Request.RemoteAddr().toStdString()};
      state->Bridge->LoginChecks().Post(slot, [state, connection, side = std::move(side)] {
        try {
          side();
        } catch (...) {
        }
        state->Response = TVardokWebResponse();
        RunRequest(state, connection);
      });
      return;
    }
    // A document's budgets pay its size before it is sent, or it is refused.
    if (state->Response.ContentFile())
      if (const TVardokFairScheduler::TRefusal refusal =
              state->Bridge->Scheduler().Charge(state->Ticket, state->Response.ContentSize(), state->Response.CostKey());
          refusal.Status)
        TVardokFairScheduler::RefusalAnswer(refusal, state->Response);
    if (!state->ReadyKey.empty() && state->Response.ReplayCheck())
      state->Ready = state->Bridge->ReadyAnswers().Keep(state->ReadyKey, state->Response);
    // Once resumed, the connection may finish and free its state at any moment.
    TVardokHTTPBridge* bridge = state->Bridge;
    bridge->Scheduler().Release(state->Ticket, state->Response.ContentSize());
    bridge->LoginChecks().Release(state->LoginSlot);
    state->Done.store(true);
    bridge->ResumeAnswered(connection, state->Thread);
  });
}

MHD_Result AccessHandler(void* cls, MHD_Connection* connection, const char* url,
                         const char* method, const char*, const char* upload_data,
                         size_t* upload_data_size, void** con_cls) {
  auto* bridge = static_cast<TVardokHTTPBridge*>(cls);
  bridge->ResumeOwnAnswered();
  // Answered 414 and shut when its line was read.
  if (*con_cls == RefusedHeadMark()) return MHD_NO;
  auto* state = static_cast<TConnectionState*>(*con_cls);
  if (!state) {
    if (RefuseOversizedHead(connection, url)) {
      *con_cls = RefusedHeadMark();
      return MHD_NO;
    }
    // First callback: only the headers are known. Answering now would make the
    // library close the connection; the answer goes out on a later callback, unless
    // the request is refused before its body is read.
    state = new TConnectionState;
    state->Bridge = bridge;
    *con_cls = state;
    bridge->HeaderComplete(connection);
    if (TVardokReadyAnswers::Replayable(connection, method)) {
      // An answer that needs no execution goes out from this thread, on the next callback.
      thread_local std::string key;
      TVardokReadyAnswers::BuildKey(connection, method, url, key);
      state->Ready = bridge->ReadyAnswers().Find(key);
      if (state->Ready) return MHD_YES;
      state->ReadyKey = key;
    }
    FillRequest(connection, url, method, state->Request, bridge->Port());
    state->Request.SetLoginThrottle(&bridge->LoginThrottle());
    state->Request.SetSideWorkAvailable(true);
    // A body in a transfer coding other than chunked cannot be read: refused at once
    // rather than left waiting for a body that never parses.
    const QString coding = state->Request.Header(QStringLiteral("Transfer-Encoding"));
    if (!coding.isNull() && coding.trimmed().compare(u"chunked", Qt::CaseInsensitive) != 0)
      return QueueStatus(connection, 501, QStringLiteral("Unsupported transfer encoding."));
    const qint64 declared = state->Request.ContentLength();
    if ((declared > 0 || !coding.isNull()) && bridge->BodyGate() &&
        !bridge->BodyGate()(state->Request))
      return QueueStatus(connection, 403);
    if (declared > bridge->Limits().MaxRequestBody) return QueueStatus(connection, 413);
    return MHD_YES;
  }
  if (*upload_data_size > 0) {
    if (!state->Refusal) {
      if (state->Request.ContentSize() + qint64(*upload_data_size) >
          bridge->Limits().MaxRequestBody) {
        // A body without a declared length (chunked) passed the cap: nothing more of it
        // is read. The library queues no answer before a body's end, so the refusal
        // goes out on the socket itself and the connection is closed.
        state->Request.SetContent(QByteArray());
        RefuseBodyOnSocket(connection);
        return MHD_NO;
      }
      if (!state->Request.AppendContent(upload_data, qsizetype(*upload_data_size)))
        state->Refusal = 500;
      if (state->Refusal) state->Request.SetContent(QByteArray());
    }
    *upload_data_size = 0;
    return MHD_YES;
  }
  if (state->Refusal) return QueueStatus(connection, state->Refusal);
  if (state->Ready) return QueueReady(connection, *state->Ready);
  if (state->Done.load()) return Queue(connection, state->Response);
  if (state->Dispatched) return MHD_YES;

  if (!AuthorizationSchemeAccepted(state->Request.Header(QStringLiteral("Authorization")))) {
    TVardokWebResponse r;
    r.SetStatusCode(401);
    r.SetContentType(QStringLiteral("text/plain"));
    r.SetContentText(QStringLiteral("Unsupported authorization scheme."));
    r.SetCustomHeader(QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"Vardok\""));
    return Queue(connection, r);
  }
  // A login attempt the throttle holds back, or that finds no room among the password
  // checks, is answered here, so a flood of them never reaches the executor. Basic
  // credentials serve nothing but a login.
  QString user, password;
  if (GetBasicAuthCredentials(state->Request, user, password)) {
    bool lanesFull = false;
    if (const qint64 wait = AdmitLogin(*bridge, state->Request, user, state->LoginSlot, lanesFull))
      return QueueStatus(connection, 429,
                         lanesFull ? QStringLiteral("Too many logins are being checked.") : QString(), wait);
  }
  // Once the bridge stops, no request is taken on: a connection suspended now would
  // outlive the daemon.
  if (!bridge->RequestStarted()) return QueueStatus(connection, 503, QStringLiteral("The server is stopping."));
  // Past its client's budget a request is refused before it waits for the executor.
  bridge->IdentifyClient(state->Request, state->Ticket);
  TVardokFairScheduler::Classify(state->Request, state->Ticket);
  const TVardokFairScheduler::TRefusal refusal = bridge->Scheduler().Admit(state->Ticket);
  if (refusal.Status) {
    bridge->RequestsFinished(1);
    TVardokWebResponse r;
    TVardokFairScheduler::RefusalAnswer(refusal, r);
    return Queue(connection, r);
  }
  state->Dispatched = true;
  state->Thread = LibraryThread();
  if (state->Ticket.Document) state->TakenBefore = BytesTaken(connection);
  MHD_suspend_connection(connection);
  RunRequest(state, connection);
  return MHD_YES;
}

void RequestCompleted(void* cls, MHD_Connection* connection, void** con_cls,
                      MHD_RequestTerminationCode code) {
  if (*con_cls != RefusedHeadMark())
    if (auto* state = static_cast<TConnectionState*>(*con_cls); state && state->Ticket.Charged) {
      // A document not sent whole pays what its client took (its head's bytes too, a few
      // hundred); the rest goes back to its budgets.
      const qint64 taken = BytesTaken(connection);
      const qint64 sent = code == MHD_REQUEST_TERMINATED_COMPLETED_OK || taken < 0 || state->TakenBefore < 0
                              ? state->Response.ContentSize()
                              : taken - state->TakenBefore;
      state->Bridge->Scheduler().Refund(state->Ticket, sent);
    }
  if (*con_cls != RefusedHeadMark()) delete static_cast<TConnectionState*>(*con_cls);
  *con_cls = nullptr;
  static_cast<TVardokHTTPBridge*>(cls)->NextRequest(connection);
}

void ConnectionNotify(void* cls, MHD_Connection* connection, void** socketContext,
                      MHD_ConnectionNotificationCode code) {
  auto* bridge = static_cast<TVardokHTTPBridge*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED)
    bridge->ConnectionStarted(connection, socketContext);
  else
    bridge->ConnectionClosed(socketContext);
}

MHD_Result AcceptPolicy(void* cls, const sockaddr* addr, socklen_t) {
  return static_cast<TVardokHTTPBridge*>(cls)->AdmitClient(AddressText(addr)) ? MHD_YES : MHD_NO;
}

// Every connection holds a descriptor: the soft limit is raised as far as allowed, and
// the connection limit kept below it.
unsigned UsableConnectionLimit(unsigned wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::min(wanted, 1000u);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  // Descriptors for the database files, logs and temporary files stay free.
  constexpr rlim_t reserve = 256;
  if (limit.rlim_cur == RLIM_INFINITY) return wanted;
  const rlim_t usable = limit.rlim_cur > 2 * reserve ? limit.rlim_cur - reserve : limit.rlim_cur / 2;
  return unsigned(std::min<rlim_t>(wanted, usable));
}
}  // namespace

TVardokHTTPBridge::TVardokHTTPBridge(THandler handler) : FHandler(std::move(handler)) {
  FScheduler.SetTurnEnd([this] { TurnEnded(); });
}

TVardokHTTPBridge::~TVardokHTTPBridge() { Stop(); }

void TVardokHTTPBridge::Dispatch(std::function<void()> job) {
  if (FDispatcher)
    FDispatcher(std::move(job));
  else
    FExecutor.Post(std::move(job));
}

void TVardokHTTPBridge::IdentifyClient(TVardokWebRequest& request,
                                       TVardokFairScheduler::TTicket& ticket) const {
  const std::string user = FClientIdentity ? FClientIdentity(request) : std::string();
  ticket.Anonymous = user.empty();
  ticket.Client = user.empty() ? request.RemoteAddr().toStdString() : "user:" + user;
}

bool TVardokHTTPBridge::RequestStarted() {
  // Counted before the stop is looked at, and the stop set before the count is: either
  // the stop waits for this request or the request sees the stop.
  FRunning.fetch_add(1, std::memory_order_seq_cst);
  if (!FStopping.load(std::memory_order_seq_cst)) return true;
  RequestsFinished(1);
  return false;
}

void TVardokHTTPBridge::RequestsFinished(int count) {
  // Counted without a lock, which the library's threads and the executor would contend
  // for at every request; only the last one tells a waiting stop.
  if (FRunning.fetch_sub(count, std::memory_order_acq_rel) != count) return;
  { std::lock_guard lock(FRunningLock); }
  FRunningDone.notify_all();
}

void TVardokHTTPBridge::ResumeAnswered(MHD_Connection* connection, unsigned thread) {
  TAnswered answered{connection, thread};
  if (!TVardokFairScheduler::InTurn()) {
    Resume(&answered, 1);
    return;
  }
  bool wake = false;
  bool batch = false;
  {
    std::lock_guard lock(FAnsweredLock);
    if (FAnswered.empty()) FAnsweredSince = std::chrono::steady_clock::now();
    FAnswered.push_back(answered);
    FAnsweredThreads.store(FAnsweredThreads.load(std::memory_order_relaxed) | ThreadBit(thread),
                           std::memory_order_relaxed);
    batch = FAnswered.size() >= kResumeBatch && FScheduler.WaitingJobs() < FAnswered.size();
    wake = !batch && FLateResumerIdle;
    if (wake) FLateResumerIdle = false;
  }
  if (batch) TurnEnded();
  if (wake) FLateWake.notify_one();
}

void TVardokHTTPBridge::ResumeOwnAnswered() {
  const unsigned thread = LibraryThread();
  if (!(FAnsweredThreads.load(std::memory_order_relaxed) & ThreadBit(thread))) return;
  thread_local std::vector<TAnswered> own;
  {
    std::lock_guard lock(FAnsweredLock);
    std::uint64_t left = 0;
    auto kept = FAnswered.begin();
    for (const TAnswered& answered : FAnswered)
      if (answered.Thread == thread) {
        own.push_back(answered);
      } else {
        *kept++ = answered;
        left |= ThreadBit(answered.Thread);
      }
    FAnswered.erase(kept, FAnswered.end());
    FAnsweredThreads.store(left, std::memory_order_relaxed);
  }
  Resume(own.data(), own.size());
  own.clear();
}

void TVardokHTTPBridge::TurnEnded() {
  {
    std::lock_guard lock(FAnsweredLock);
    FTurnsAnswers.swap(FAnswered);
    FAnsweredThreads.store(0, std::memory_order_relaxed);
  }
  Resume(FTurnsAnswers.data(), FTurnsAnswers.size());
  FTurnsAnswers.clear();
}

void TVardokHTTPBridge::Resume(TAnswered* answered, size_t count) {
  if (count == 0) return;
  // The library's own call marks the connection and wakes the thread that serves it
  // through that thread's event descriptor; those of one thread in a row, it is woken
  // once for them. A thread of ours in between must be woken the same way for each
  // answer, or watch for them and keep a processor busy.
  std::stable_sort(answered, answered + count,
                   [](const TAnswered& x, const TAnswered& y) { return x.Thread < y.Thread; });
  for (size_t k = 0; k < count; ++k) MHD_resume_connection(answered[k].Connection);
  RequestsFinished(int(count));
}

void TVardokHTTPBridge::LateResumeLoop() {
  // While answers come it looks every kLateResume for answers that waited that long
  // (behind a long job of the turn); a while after the last one it sleeps until the next.
  constexpr auto rest = std::chrono::milliseconds(20);
  std::vector<TAnswered> late;
  std::unique_lock lock(FAnsweredLock);
  while (!FLateStop) {
    const auto now = std::chrono::steady_clock::now();
    if (!FAnswered.empty() && now - FAnsweredSince >= kLateResume) {
      late.swap(FAnswered);
      FAnsweredThreads.store(0, std::memory_order_relaxed);
      lock.unlock();
      Resume(late.data(), late.size());
      late.clear();
      lock.lock();
    } else if (FAnswered.empty() && now - FAnsweredSince >= rest) {
      FLateResumerIdle = true;
      FLateWake.wait(lock, [this] { return FLateStop || !FLateResumerIdle; });
    } else {
      FLateWake.wait_for(lock, kLateResume);
    }
  }
}

bool TVardokHTTPBridge::AdmitClient(const std::string& address) {
  if (IsLoopbackAddress(address)) return true;
  std::lock_guard lock(FWatchLock);
  const auto it = FPerAddress.find(address);
  return it == FPerAddress.end() || it->second < FLimits.PerIPConnectionLimit;
}

void TVardokHTTPBridge::ConnectionStarted(MHD_Connection* connection, void** socketContext) {
  auto* watch = new TWatch;
  const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  watch->Fd = fd ? fd->connect_fd : -1;
  const MHD_ConnectionInfo* address =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  watch->Address = address ? AddressText(address->client_addr) : std::string();
  watch->Limited = !IsLoopbackAddress(watch->Address);
  watch->Since = std::chrono::steady_clock::now();
  std::lock_guard lock(FWatchLock);
  FWatches.insert(watch);
  if (watch->Limited) ++FPerAddress[watch->Address];
  *socketContext = watch;
}

void TVardokHTTPBridge::ConnectionClosed(void** socketContext) {
  auto* watch = static_cast<TWatch*>(*socketContext);
  if (!watch) return;
  // The library closes the descriptor after this notice, so the watcher never shuts
  // down a descriptor that a later connection was given.
  std::lock_guard lock(FWatchLock);
  FWatches.erase(watch);
  if (watch->Limited) {
    const auto it = FPerAddress.find(watch->Address);
    if (it != FPerAddress.end() && --it->second == 0) FPerAddress.erase(it);
  }
  delete watch;
  *socketContext = nullptr;
}

void TVardokHTTPBridge::HeaderComplete(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  if (!info || !info->socket_context) return;
  std::lock_guard lock(FWatchLock);
  static_cast<TWatch*>(info->socket_context)->InHeader = false;
}

void TVardokHTTPBridge::NextRequest(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  if (!info || !info->socket_context) return;
  std::lock_guard lock(FWatchLock);
  auto* watch = static_cast<TWatch*>(info->socket_context);
  watch->InHeader = true;
  watch->Since = std::chrono::steady_clock::now();
}

void TVardokHTTPBridge::WatchLoop() {
  std::unique_lock lock(FWatchLock);
  while (!FWatcherStop) {
    FWatcherWake.wait_for(lock, std::chrono::milliseconds(250));
    const auto deadline =
        std::chrono::steady_clock::now() - std::chrono::seconds(FLimits.HeaderTimeout);
    for (TWatch* watch : FWatches)
      if (watch->InHeader && !watch->Shut && watch->Since < deadline && watch->Fd >= 0) {
        // The library sees the end of the stream and closes the connection itself.
        ::shutdown(watch->Fd, SHUT_RDWR);
        watch->Shut = true;
      }
  }
}

void TVardokHTTPBridge::Start(quint16 port, bool loopbackOnly, unsigned threads) {
  if (FDaemon) return;
  FReadyAnswers.Clear();
  FScheduler.SetLimits(FLimits.Fair);
  FScheduler.SetStopping(false);
  FStopping = false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
  const auto refused = [port](const QString& reason) {
    return EVardokError::CreateStr(QStringLiteral("The HTTP server could not listen on port ") +
                                       QString::number(port) + QStringLiteral(": ") + reason + QLatin1Char('.'),
                                   EC_WebService_System_Error);
  };
  // The connections are accepted here and handed to the library's threads, which it
  // spreads by their descriptors: a burst of them is shared evenly, where threads
  // accepting for themselves take several in a row. It also makes stopping ours: the
  // library's own way of giving up its listening socket races with its threads.
  FListener = ListenOn(addr, SOMAXCONN, SOCK_NONBLOCK);
  if (FListener < 0) throw refused(QString::fromLocal8Bit(std::strerror(errno)));
  FAcceptWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // The acceptor keeps to the connection limit. The library counts a connection until
  // its thread has cleaned it up, a while after it told us it closed, so its own limit
  // is only what the descriptors allow: at ours it would refuse a connection that the
  // acceptor took for a place just given up.
  FConnectionLimit = UsableConnectionLimit(FLimits.ConnectionLimit);
  const unsigned descriptorLimit = UsableConnectionLimit(1u << 20);
  if (FAcceptWake >= 0)
    FDaemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ITC |
            MHD_USE_NO_LISTEN_SOCKET,
        0, &AcceptPolicy, this, &AccessHandler, this, MHD_OPTION_THREAD_POOL_SIZE, threads,
        MHD_OPTION_NOTIFY_COMPLETED, &RequestCompleted, this, MHD_OPTION_NOTIFY_CONNECTION,
        &ConnectionNotify, this, MHD_OPTION_CONNECTION_LIMIT, descriptorLimit,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory, MHD_OPTION_CONNECTION_TIMEOUT,
        FLimits.ConnectionTimeout, MHD_OPTION_URI_LOG_CALLBACK, &RefuseOverlongRequestLine, nullptr,
        MHD_OPTION_END);
  if (!FDaemon) {
    const QString reason = FAcceptWake < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                           : QStringLiteral("the server could not be started");
    if (FAcceptWake >= 0) ::close(FAcceptWake);
    ::close(FListener);
    FAcceptWake = FListener = -1;
    throw refused(reason);
  }
  FPort = BoundPort(FListener, port);
  FAcceptor = std::thread([this] {
    ::pthread_setname_np(::pthread_self(), "vardok-accept");
    AcceptLoop();
  });
  FWatcherStop = false;
  FWatcher = std::thread([this] {
    ::pthread_setname_np(::pthread_self(), "vardok-deadline");
    WatchLoop();
  });
  FLateStop = false;
  FLateResumerIdle = false;
  FAnsweredSince = std::chrono::steady_clock::now();
  FLateResumer = std::thread([this] {
    ::pthread_setname_np(::pthread_self(), "vardok-resume");
    LateResumeLoop();
  });
}

void TVardokHTTPBridge::AcceptLoop() {
  // Waits up to the milliseconds given; whether the stop came meanwhile.
  const auto stopped = [this](int ms) {
    pollfd wake{FAcceptWake, POLLIN, 0};
    return ::poll(&wake, 1, ms) > 0;
  };
  pollfd watched[2] = {{FListener, POLLIN, 0}, {FAcceptWake, POLLIN, 0}};
  for (;;) {
    watched[0].revents = watched[1].revents = 0;
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) return;
    if (watched[1].revents) return;
    // All that wait are taken at once, so that they spread over the threads.
    for (;;) {
      if (AtConnectionLimit()) {
        // As the library does at its limit: the connection waits in the socket's queue
        // until a place is free.
        if (stopped(20)) return;
        continue;
      }
      sockaddr_storage peer{};
      socklen_t length = sizeof peer;
      const int fd = ::accept4(FListener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) {
        // The library closes the descriptor itself when it cannot take it (at its limit).
        MHD_add_connection(FDaemon, fd, reinterpret_cast<const sockaddr*>(&peer), length);
        continue;
      }
      if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: the waiting connection stays queued until some are given
        // back, and is looked at again a little later rather than in a busy loop.
        if (stopped(100)) return;
      }
      break;
    }
  }
}

bool TVardokHTTPBridge::AtConnectionLimit() {
  std::lock_guard lock(FWatchLock);
  return FWatches.size() >= FConnectionLimit;
}

void TVardokHTTPBridge::Stop() {
  if (!FDaemon) return;
  FStopping = true;
  // No connection is taken any more; those queued unaccepted are refused as the socket
  // closes, and the port is free again.
  const std::uint64_t one = 1;
  if (::write(FAcceptWake, &one, sizeof one) < 0) {
  }
  if (FAcceptor.joinable()) FAcceptor.join();
  ::close(FListener);
  ::close(FAcceptWake);
  FListener = FAcceptWake = -1;
  // Suspended connections must be resumed before the daemon goes: let the running
  // requests finish first, wherever they run.
  FScheduler.SetStopping(true);
  {
    std::unique_lock lock(FRunningLock);
    FRunningDone.wait(lock, [this] { return FRunning.load(std::memory_order_acquire) == 0; });
  }
  // Every answered request is resumed by now.
  {
    std::lock_guard lock(FAnsweredLock);
    FLateStop = true;
  }
  FLateWake.notify_all();
  if (FLateResumer.joinable()) FLateResumer.join();
  MHD_stop_daemon(FDaemon);
  FDaemon = nullptr;
  // What was answered under the old configuration is not given again.
  FReadyAnswers.Clear();
  {
    std::lock_guard lock(FWatchLock);
    FWatcherStop = true;
  }
  FWatcherWake.notify_all();
  if (FWatcher.joinable()) FWatcher.join();
}
