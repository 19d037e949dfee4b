#pragma once
// The HTTP server: libmicrohttpd with its internal thread pool accepts and reads
// requests; each complete request is handed to the request executor while its
// connection is suspended, and the answer goes out when the executor is done.
// Keep-alive connections stay open (the answer is queued on a later callback).

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "service/web_request.h"

struct MHD_Daemon;

// One thread that runs posted jobs in order: the request executor of the service
// when nobody supplies another.
class TVardokRequestExecutor {
 public:
  TVardokRequestExecutor();
  ~TVardokRequestExecutor();
  void Post(std::function<void()> job);
  // Waits until every posted job has run.
  void Drain();

 private:
  std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FIdle;
  std::deque<std::function<void()>> FJobs;
  bool FBusy = false;
  bool FStop = false;
  std::thread FThread;
};

class TVardokHTTPBridge {
 public:
  using THandler = std::function<void(TVardokWebRequest&, TVardokWebResponse&)>;
  using TDispatcher = std::function<void(std::function<void()>)>;

  // Bodies larger than this are refused with 413.
  static constexpr qint64 MaxRequestBody = 64 * 1024 * 1024;

  explicit TVardokHTTPBridge(THandler handler);
  ~TVardokHTTPBridge();

  // Where complete requests run; by default the bridge's own executor thread.
  void SetDispatcher(TDispatcher dispatcher) { FDispatcher = std::move(dispatcher); }

  // Listens on the port (0 picks a free one); loopbackOnly binds 127.0.0.1.
  // Raises EVardokError when the port cannot be bound.
  void Start(quint16 port, bool loopbackOnly = false, unsigned threads = 4);
  void Stop();
  bool Active() const { return FDaemon != nullptr; }
  quint16 Port() const { return FPort; }

  // Internal: called by the connection handler.
  void Dispatch(std::function<void()> job);
  const THandler& Handler() const { return FHandler; }

 private:
  THandler FHandler;
  TDispatcher FDispatcher;
  TVardokRequestExecutor FExecutor;
  MHD_Daemon* FDaemon = nullptr;
  quint16 FPort = 0;
};

// Whether the HTTP layer lets an "Authorization" header through: no header, the
// scheme Basic in any case, or exactly "Bearer". Anything else is answered 401
// "Unsupported authorization scheme." before the web module sees it.
bool AuthorizationSchemeAccepted(const QString& authorization);
