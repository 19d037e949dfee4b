#pragma once
// The HTTP server of the service over libmicrohttpd: an internal thread pool accepts
// connections and reads requests; each request is answered by the dispatcher on the
// executor thread while the connection's thread waits.

#include <QString>
#include <atomic>
#include <functional>

#include "service/web_request.h"

struct MHD_Daemon;
class TVardokExecutor;

class TVardokHTTPListener {
 public:
  // The dispatcher is asked for each request, so a new one can be plugged in at any time.
  using TDispatcherSource = std::function<IVardokWebDispatcher*()>;

  TVardokHTTPListener(TVardokExecutor& AExecutor, TDispatcherSource ADispatcher);
  ~TVardokHTTPListener();
  TVardokHTTPListener(const TVardokHTTPListener&) = delete;
  TVardokHTTPListener& operator=(const TVardokHTTPListener&) = delete;

  // Listens on the port (all interfaces); raises EVardokError when that is not possible.
  void Activate(quint16 APort);
  // Stops listening and waits for the requests in progress.
  void Deactivate();
  bool Active() const { return FDaemon != nullptr; }
  quint16 Port() const { return FPort; }

  // Largest request body taken; a larger one is answered 413.
  static constexpr qint64 MaxContentBytes = 64ll * 1024 * 1024;

  // Answers one parsed request as the server does: the authorisation scheme check, then
  // the dispatcher on the executor thread; an escaping error becomes status 500.
  void Answer(const TVardokWebRequest& ARequest, TVardokWebResponse& AResponse);

 private:
  TVardokExecutor& FExecutor;
  TDispatcherSource FDispatcher;
  MHD_Daemon* FDaemon = nullptr;
  quint16 FPort = 0;
};
