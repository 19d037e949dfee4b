#pragma once
// The HTTP server: libmicrohttpd with its internal thread pool accepts and reads
// requests; each complete request is handed to the request executor, in the order the
// fair scheduler chooses, while its connection is suspended, and the answer goes out
// when the executor is done.
// Keep-alive connections stay open (the answer is queued on a later callback).
//
// Hostile clients are met before the executor sees them: a connection limit, a limit
// per client address, an idle timeout and a deadline for each request's header; a body
// is read only when the body gate lets its headers through and only up to the cap, and
// a large one goes to a temporary file. Work an answer wants done off the executor (a
// password check) runs among the login checks, after which the request is handled again;
// a login is admitted there, in its lane, before it waits for the executor.

#include <poll.h>
#include <sys/socket.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "service/fair_scheduler.h"
#include "service/login_checks.h"
#include "service/login_throttle.h"
#include "service/ready_answers.h"
#include "service/web_request.h"

struct MHD_Daemon;
struct MHD_Connection;

// Threads that run posted jobs in order of posting: the request executor of the
// service when nobody supplies another (one thread).
class TVardokRequestExecutor {
 public:
  explicit TVardokRequestExecutor(unsigned threads = 1);
  ~TVardokRequestExecutor();
  void Post(std::function<void()> job);
  // Waits until every posted job has run.
  void Drain();

 private:
  std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FIdle;
  std::deque<std::function<void()>> FJobs;
  unsigned FBusy = 0;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

// The limits of the HTTP server; the service reads them from its ini file.
struct TVardokHTTPLimits {
  // Bodies larger than this are refused with 413 before they are read.
  qint64 MaxRequestBody = 64 * 1024 * 1024;
  // Open connections in all.
  unsigned ConnectionLimit = 4096;
  // Open connections of one client address; loopback clients (a local proxy in front of
  // the service speaks for many) are not limited by it.
  unsigned PerIPConnectionLimit = 64;
  // Seconds a connection may stay silent.
  unsigned ConnectionTimeout = 60;
  // Seconds from the start of a request (or the end of the previous one on the same
  // connection) until its header must be complete, however slowly it trickles in.
  unsigned HeaderTimeout = 15;
  // Seconds a stop or reload waits for the answers being sent before it closes their
  // connections.
  unsigned StopGrace = 30;
  // What one client may have under way and draw, and the drawings' share of the executor.
  TVardokFairLimits Fair;
};

class TVardokHTTPBridge {
 public:
  using THandler = std::function<void(TVardokWebRequest&, TVardokWebResponse&)>;
  using TDispatcher = std::function<void(std::function<void()>)>;
  // Decides from the headers alone whether a request's body may be read; a refused
  // request is answered 403 without its body.
  using TBodyGate = std::function<bool(const TVardokWebRequest&)>;
  // Names the token holder a request speaks for (the user its token verifies for);
  // empty for an anonymous request, whose client is its address. By default every
  // request is anonymous. It may hand the claims it verified to the request
  // (TVardokWebRequest::SetVerifiedBearer).
  using TClientIdentity = std::function<std::string(TVardokWebRequest&)>;

  // The acceptor's system calls (poll(2) and accept4(2) by default), replaceable so that
  // their failures can be made.
  struct TAcceptCalls {
    std::function<int(pollfd*, nfds_t, int)> Poll = ::poll;
    std::function<int(int, sockaddr*, socklen_t*, int)> Accept = ::accept4;
  };

  explicit TVardokHTTPBridge(THandler handler);
  ~TVardokHTTPBridge();

  // Where complete requests run; by default the bridge's own executor thread.
  void SetDispatcher(TDispatcher dispatcher) { FDispatcher = std::move(dispatcher); }
  void SetBodyGate(TBodyGate gate) { FBodyGate = std::move(gate); }
  void SetClientIdentity(TClientIdentity identity) { FClientIdentity = std::move(identity); }
  // Take effect at the next Start.
  void SetLimits(const TVardokHTTPLimits& limits) { FLimits = limits; }
  void SetAcceptCalls(TAcceptCalls calls) { FAcceptCalls = std::move(calls); }
  // The clock of the header deadlines (the steady clock unless a test sets another);
  // before Start.
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  void SetClock(TClock clock) { FClock = std::move(clock); }
  const TVardokHTTPLimits& Limits() const { return FLimits; }
  TVardokLoginThrottle& LoginThrottle() { return FLoginThrottle; }

  // Listens on the port (0 picks a free one); loopbackOnly binds 127.0.0.1.
  // Raises EVardokError when the port cannot be bound.
  void Start(quint16 port, bool loopbackOnly = false, unsigned threads = 4);
  void Stop();
  bool Active() const { return FDaemon != nullptr; }
  quint16 Port() const { return FPort; }
  // The address and port the listening socket is bound to, as "0.0.0.0:8090".
  const QString& ListenAddress() const { return FListenAddress; }

  // Internal: called by the connection handlers.
  void Dispatch(std::function<void()> job);
  // The ticket's client and whether it is anonymous.
  void IdentifyClient(TVardokWebRequest& request, TVardokFairScheduler::TTicket& ticket) const;
  TVardokFairScheduler& Scheduler() { return FScheduler; }
  TVardokLoginChecks& LoginChecks() { return FLoginChecks; }
  // Counts a request as running; false (and not counted) once the bridge stops.
  bool RequestStarted();
  void RequestsFinished(int count);
  // Resumes the connection of an answered request and counts the request finished. The
  // answers of one of the executor's turns are resumed together by the executor's thread
  // at its end (after a few short jobs; at once when no job waits), so each of the
  // library's threads is woken once for several answers; but once kResumeBatch of them
  // wait and fewer jobs wait than they are, they are resumed at once, since the executor
  // would otherwise run out of work before the connections it holds bring their next
  // requests. Answers that wait past kLateResume, behind a long job of the turn, are
  // resumed by a thread of their own, which looks for them while answers come and sleeps
  // otherwise.
  // The answers of the turn also go out as soon as the thread that serves their
  // connections runs a request's callback: it is awake, so resuming costs no thread's
  // wake-up, and the executor is spared the call.
  void ResumeAnswered(MHD_Connection* connection, unsigned thread);
  // On a library's thread: resumes the answered connections it serves that wait for the
  // end of the executor's turn.
  void ResumeOwnAnswered();
  static constexpr std::chrono::microseconds kLateResume{1000};
  static constexpr size_t kResumeBatch = 4;
  const THandler& Handler() const { return FHandler; }
  const TBodyGate& BodyGate() const { return FBodyGate; }
  void ConnectionStarted(MHD_Connection* connection, void** socketContext);
  void ConnectionClosed(void** socketContext);
  // A request's first callback, and its end (answered, refused or cut off): a stop waits
  // for those in between, so that answers being sent go out whole.
  void RequestOpened() { FOpenRequests.fetch_add(1, std::memory_order_acq_rel); }
  void RequestClosed();
  // The header of the connection's current request is complete, or a new one begins.
  void HeaderComplete(MHD_Connection* connection);
  void NextRequest(MHD_Connection* connection);
  TVardokReadyAnswers& ReadyAnswers() { return FReadyAnswers; }

 private:
  struct TWatch {
    int Fd = -1;
    std::string Address;
    bool Limited = false;
    // Reading a header since Since; no deadline while false.
    bool InHeader = true;
    bool Shut = false;
    std::chrono::steady_clock::time_point Since;
  };
  // An answered request's connection, to be resumed, and the library's thread that serves it.
  struct TAnswered {
    MHD_Connection* Connection;
    unsigned Thread;
  };
  void WatchLoop();
  void AcceptLoop();
  bool AtConnectionLimit();
  // Counts an accepted connection for its address; false (and not counted) when the
  // address holds its limit. A counted connection's place is given back when it closes.
  bool AdmitConnection(int fd, const std::string& address);
  void ReleaseAdmitted(int fd);
  // Waits up to the milliseconds given; whether the stop came meanwhile.
  bool AcceptorStopped(int ms);
  void TurnEnded();
  void Resume(TAnswered* answered, size_t count);
  void LateResumeLoop();

  THandler FHandler;
  TDispatcher FDispatcher;
  TBodyGate FBodyGate;
  TClientIdentity FClientIdentity;
  TVardokHTTPLimits FLimits;
  TVardokLoginThrottle FLoginThrottle;
  TVardokRequestExecutor FExecutor;
  TVardokLoginChecks FLoginChecks;
  // Declared after the executor: it hands its jobs there.
  TVardokFairScheduler FScheduler{[this](std::function<void()> job) { Dispatch(std::move(job)); }};
  TVardokReadyAnswers FReadyAnswers;
  MHD_Daemon* FDaemon = nullptr;
  quint16 FPort = 0;
  QString FListenAddress;
  TAcceptCalls FAcceptCalls;
  TClock FClock = [] { return std::chrono::steady_clock::now(); };
  int FListener = -1;
  // Written to stop the acceptor.
  int FAcceptWake = -1;
  std::thread FAcceptor;
  unsigned FConnectionLimit = 0;
  std::atomic<bool> FStopping{false};
  std::mutex FRunningLock;
  std::condition_variable FRunningDone;
  std::atomic<int> FRunning{0};
  std::atomic<int> FOpenRequests{0};
  // The answers of the executor's current turn, not resumed yet, since when the first of
  // them waits, and the late resumer that looks for those waiting long.
  std::mutex FAnsweredLock;
  std::vector<TAnswered> FAnswered;
  // The library's threads that may have answers in FAnswered, a bit each (their number
  // modulo 64), written under the lock and read without it: a thread with no bit set
  // takes no lock.
  std::atomic<std::uint64_t> FAnsweredThreads{0};
  static std::uint64_t ThreadBit(unsigned thread) { return std::uint64_t(1) << (thread % 64); }
  std::vector<TAnswered> FTurnsAnswers;
  std::chrono::steady_clock::time_point FAnsweredSince;
  std::condition_variable FLateWake;
  bool FLateResumerIdle = false;
  bool FLateStop = false;
  std::thread FLateResumer;

  std::mutex FWatchLock;
  std::unordered_set<TWatch*> FWatches;
  std::unordered_map<std::string, unsigned> FPerAddress;
  // Connections the acceptor counted for their address, by descriptor, until the
  // library tells of their start and the watch takes the count over.
  std::unordered_map<int, std::string> FAdmitted;
  std::thread FWatcher;
  std::condition_variable FWatcherWake;
  bool FWatcherStop = false;
};

// Whether the HTTP layer lets an "Authorization" header through: no header, the
// scheme Basic in any case, or exactly "Bearer". Anything else is answered 401
// "Unsupported authorization scheme." before the web module sees it.
bool AuthorizationSchemeAccepted(const QString& authorization);
// Whether an address is this host's loopback (127.0.0.0/8, ::1, ::ffff:127.x.y.z).
bool IsLoopbackAddress(const std::string& address);
