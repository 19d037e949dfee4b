#pragma once
// The order in which complete requests reach the request executor, which runs one at a
// time. A portal drawing of the largest size holds the executor for most of a second, so
// drawings wait in a lane of their own: cheap requests go first, taken from their clients
// in turn, and drawings together may hold the executor for no more than their share of
// the time. Each client (a verified token's user, else its address) is admitted only
// within its budget: requests in flight, drawings in flight and drawing pixels per
// second; past it the request is refused with a wait in seconds instead of waiting for
// the executor. Only one request of the scheduler is handed to the executor at a time, so the
// choice of the next one is made when the executor is free.
//
// Anonymous clients together are one more party: their requests wait in lanes apart
// from the token holders'. While both have cheap requests waiting, anonymous ones get
// every fourth turn; a token holder's drawing, once due, goes before any anonymous
// request, cheap or drawing; anonymous drawings have a queue of their own, so they never
// fill the token holders' queue; and while token holders are at work, anonymous drawings
// that hold the executor for long get a small share of its time.
//
// Documents are counted by their size: the bytes of a document's answer are taken from
// its client's document budget, and an anonymous one's from the budget of all anonymous
// clients as well, once the answer knows them and before it is sent; an answer neither
// budget holds is refused with a wait until it does. A client that does not take the
// whole answer pays what it took: the rest is given back when its connection ends. A
// document whose size is not known, or was large, waits in the lanes of the drawings, with
// their share of the executor's time and their limits.

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unordered_map>

class TVardokWebRequest;
class TVardokWebResponse;

struct TVardokFairLimits {
  // Requests of one client admitted and not yet answered. Clients take turns, so this
  // bounds what waits rather than anyone's share: a user's burst of a hundred project
  // creations passes.
  unsigned RequestsInFlight = 256;
  // Drawings of one client admitted and not yet answered.
  unsigned DrawingsInFlight = 2;
  // A client's pixel budget: it fills at this rate up to the burst; a drawing takes its
  // pixels from it. One drawing of the largest size (5000 x 5000) per second.
  qint64 DrawingPixelsPerSecond = 25'000'000;
  qint64 DrawingPixelBurst = 50'000'000;
  // The most pixels one drawing may ask for.
  qint64 MaxDrawingPixels = 25'000'000;
  // Drawings of token holders waiting for the executor, and of all anonymous clients.
  unsigned QueuedDrawings = 16;
  unsigned AnonymousQueuedDrawings = 4;
  // The part of the executor's time drawings may take (percent, 1 to 100) while cheap
  // requests come: after a drawing of d seconds the next one waits d * (100 - share) /
  // share seconds, in which cheap requests run. Without cheap requests for 10 s drawings
  // follow each other.
  unsigned DrawingSharePercent = 50;
  // While a token holder's request came in the last 10 s: the part of the executor's time
  // (percent, 1 to 100) that anonymous drawings may hold it beyond 10 ms each. A drawing
  // that long holds every other request up: after one of d seconds the next anonymous
  // drawing waits (d - 10 ms) * (100 - share) / share seconds. Shorter ones keep only
  // the share above.
  unsigned AnonymousDrawingSharePercent = 5;
  // The part of the cheap requests' turns (percent, 1 to 100) that anonymous clients
  // get while token holders' cheap requests wait too.
  unsigned AnonymousSharePercent = 25;
  // A client's document budget in bytes: it fills at this rate up to the burst, and a
  // document answer takes its size from it. A client whose budget is spent (in debt: a
  // document is sent whole however large) waits before its next document.
  qint64 DocumentBytesPerSecond = 20'000'000;
  qint64 DocumentByteBurst = 250'000'000;
  // The same for all anonymous clients together, so that many addresses cannot add up
  // their budgets.
  qint64 AnonymousDocumentBytesPerSecond = 50'000'000;
  qint64 AnonymousDocumentByteBurst = 500'000'000;
  // A document whose last answer was at least this large waits among the drawings.
  qint64 LargeDocumentBytes = 16'000'000;
  bool operator==(const TVardokFairLimits&) const = default;
};

class TVardokFairScheduler {
 public:
  // What admission decided for a request and what it costs.
  struct TTicket {
    std::string Client;
    // Without a verified token.
    bool Anonymous = true;
    bool Drawing = false;
    qint64 Pixels = 0;
    bool Admitted = false;
    // A document ("/ShowDocument"), named by the fields that choose it, in one spelling
    // for every way of writing them; a large one is admitted as a drawing. The bytes its
    // budgets gave: at admission the size last learned of the document, once charged its
    // answer's size.
    bool Document = false;
    std::string DocumentKey;
    qint64 DocumentBytes = 0;
    // Charged with the answer's size (Charge), and given back what was not sent.
    bool Charged = false;
  };
  using TTime = std::chrono::steady_clock::time_point;
  using TNow = std::function<TTime()>;
  // A refusal: the status (429 to wait, 413 for a drawing larger than any budget) and
  // the seconds to wait; status 0 admits.
  struct TRefusal {
    int Status = 0;
    qint64 RetryAfter = 0;
    QString Text;
  };
  // The answer that tells the client of the refusal: its status, words and wait.
  static void RefusalAnswer(const TRefusal& refusal, TVardokWebResponse& answer);
  // Hands a job to the executor.
  using TPost = std::function<void(std::function<void()>)>;

  explicit TVardokFairScheduler(TPost post);
  ~TVardokFairScheduler();
  TVardokFairScheduler(const TVardokFairScheduler&) = delete;
  TVardokFairScheduler& operator=(const TVardokFairScheduler&) = delete;

  void SetLimits(const TVardokFairLimits& limits);
  // The clock that fills the budgets and times the jobs and the waits between drawings
  // (the steady clock unless set; a test's own). Set before any request is admitted; once
  // it moves, ClockMoved hands over what the waits it ended let start.
  void SetClock(TNow now);
  void ClockMoved();
  // While the HTTP server stops, drawings follow each other without their spacing, so
  // that the stop waits for the drawings only, not for the time between them.
  void SetStopping(bool stopping);

  // Fills the ticket's lane and pixels from the request. Every request that lays out a
  // layout is a drawing, whatever it answers: images and page counts ("/GetImage"),
  // pages, reports and portal data, the path taken as the web module's routing takes it.
  // An image, page or report costs the square of its resolution, the longer side of its
  // page in pixels; a page count and portal data no pixels. A document is no drawing here:
  // its size is known at admission.
  static void Classify(const TVardokWebRequest& request, TTicket& ticket);
  // Admits the ticket's request (it then counts until Release) or tells why not.
  TRefusal Admit(TTicket& ticket);
  // A document's answer is made and not yet sent: it has that many bytes, and it is the
  // document the key names, whatever the request's spelling (empty: the request's own).
  // Its budgets pay its size now, or it is refused when they do not hold it (a budget
  // still full pays a document larger than itself); its key's next request is admitted by
  // that size.
  TRefusal Charge(TTicket& ticket, qint64 bytes, const std::string& documentKey);
  // The request is answered; a document's answer had that many bytes (-1: none known),
  // which its budgets pay unless charged, and which its name's next request is admitted by.
  void Release(TTicket& ticket, qint64 answeredBytes = -1);
  // The connection of a charged document ends, having sent that many of its bytes: what
  // was not sent goes back to its budgets.
  void Refund(TTicket& ticket, qint64 sentBytes);
  // Queues the admitted request's job; it runs on the executor when its turn comes.
  void Submit(const TTicket& ticket, std::function<void()> job);
  // Runs on the executor's thread each time a turn of jobs ends, before the executor goes
  // back to its loop: what the turn's jobs left to be done once for all of them. Set
  // before any job is submitted.
  void SetTurnEnd(std::function<void()> turnEnd) { FTurnEnd = std::move(turnEnd); }
  // Whether the calling thread runs a turn of jobs now.
  static bool InTurn();
  // The jobs submitted and not yet started, as last counted (read without the lock).
  size_t WaitingJobs() const { return FWaitingJobs.load(std::memory_order_relaxed); }

 private:
  using TClock = std::chrono::steady_clock;
  // Jobs of one kind, one queue per client, the clients served in turn.
  struct TLane {
    std::unordered_map<std::string, std::deque<std::function<void()>>> Queues;
    std::deque<std::string> Turns;
    size_t Waiting = 0;
    void Push(const std::string& client, std::function<void()> job);
    std::function<void()> Pop();
  };
  struct TClient {
    unsigned InFlight = 0;
    unsigned DrawingsInFlight = 0;
    double Pixels = 0;
    double DocumentBytes = 0;
    TClock::time_point Filled;
  };
  // A document budget: what it holds and when it was filled last.
  struct TByteBudget {
    double Bytes = 0;
    TClock::time_point Filled;
  };
  // The lanes: cheap or drawing, of token holders or of anonymous clients.
  enum TLaneKind { CheapOfUsers, CheapOfAnonymous, DrawingsOfUsers, DrawingsOfAnonymous, LaneKinds };
  static TLaneKind LaneOf(const TTicket& ticket);
  // The jobs that follow each other on the executor without a return to its event loop:
  // each post and wake-up of the loop costs about a tenth of a short request's time. The
  // loop gets its turn after this many jobs or this long, so its timers and the tasks other
  // threads hand over still run between them.
  static constexpr unsigned JobsPerTurn = 16;
  static constexpr std::chrono::microseconds TurnLength{2000};
  // The next job, wrapped to report its end, when the executor is free; with FLock held.
  // It is posted after the lock is released (a stopped executor runs it at once).
  std::function<void()> NextLocked();
  // Takes the next job and marks the executor busy; false when none may start now. With
  // FLock held.
  bool PickLocked(TLaneKind& lane, std::function<void()>& job);
  // The cheap lane whose turn it is; one of them holds a job.
  TLaneKind NextCheapLocked();
  // Runs the job and those that follow it within the turn.
  void RunJobs(TLaneKind lane, std::function<void()> job, TClock::time_point turn);
  // Ends a job's run. With room for it, the next job is handed back to run at once (true);
  // else it is posted.
  bool Finished(TLaneKind lane, TClock::duration took, TLaneKind* nextLane = nullptr,
                std::function<void()>* nextJob = nullptr);
  // What the next drawing of the party waits after one of the seconds given; with FLock held.
  double DrawingGapLocked(bool anonymous, double seconds, TClock::time_point now) const;
  void Refill(TClient& client, TClock::time_point now) const;
  // Admits a document within its budgets, or tells why not; with FLock held.
  TRefusal AdmitDocumentLocked(TTicket& ticket, TClient& client, TClock::time_point now);
  // Why the budgets cannot pay that many bytes more, or nothing; with FLock held.
  TRefusal DocumentBudgetLocked(const TTicket& ticket, TClient& client, double bytes, TClock::time_point now);
  void RefillAnonymousDocumentsLocked(TClock::time_point now);
  // Moves bytes from (more > 0) or back to the ticket's budgets; with FLock held.
  void PayDocumentLocked(const TTicket& ticket, double more);
  void LearnDocumentSizeLocked(const TTicket& ticket, const std::string& documentKey, qint64 bytes);
  TClock::time_point Now() const { return FNow ? FNow() : TClock::now(); }
  void ForgetIdleClients(TClock::time_point now);
  void WakeLoop();

  // A lock that spins a moment before it sleeps: the library's threads and the executor
  // take it for a few hundred nanoseconds at every request, and a plain one put the taker
  // to sleep and the releaser into the kernel to wake it, a system call each, for most of
  // the time they spent on it.
  class TAdaptiveLock {
   public:
    TAdaptiveLock();
    ~TAdaptiveLock();
    TAdaptiveLock(const TAdaptiveLock&) = delete;
    TAdaptiveLock& operator=(const TAdaptiveLock&) = delete;
    void lock();
    void unlock();

   private:
    pthread_mutex_t FMutex;
  };
  TPost FPost;
  std::function<void()> FTurnEnd;
  TAdaptiveLock FLock;
  TVardokFairLimits FLimits;
  std::unordered_map<std::string, TClient> FClients;
  // The anonymous clients' document budget, and the size of the last answer of each
  // document name (forgotten all at once when too many are known).
  TByteBudget FAnonymousDocuments;
  std::unordered_map<std::string, qint64> FDocumentSizes;
  // The document each spelling of a request led to, as its answer named it.
  std::unordered_map<std::string, std::string> FDocumentOfKey;
  TNow FNow;
  TLane FLanes[LaneKinds];
  // The lanes' jobs together, counted under the lock, read without it.
  std::atomic<size_t> FWaitingJobs{0};
  bool FBusy = false;
  bool FStopping = false;
  // Cheap jobs started one after another while a drawing could have run.
  unsigned FCheapRun = 0;
  // Token holders' cheap jobs started since the last anonymous one, while one waited.
  unsigned FUsersTurns = 0;
  // When the next drawing of the token holders, and of anonymous clients, may start.
  TClock::time_point FDrawingsFrom[2];
  // When the last cheap request started, and the last request of a token holder came.
  TClock::time_point FLastCheap;
  TClock::time_point FLastOfUsers;
  // The mean time of a drawing of each party, for the wait a full queue asks for.
  double FDrawingSeconds[2] = {1.0, 1.0};
  std::condition_variable_any FWake;
  bool FStop = false;
  std::thread FWaker;
};
