#include "service/fair_scheduler.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "service/request_params.h"
#include "service/web_module.h"
#include "service/web_request.h"

namespace {
// Cheap jobs that may pass a drawing whose turn has come, so a steady stream of them
// does not hold drawings back for ever.
constexpr unsigned CheapRunBeforeDrawing = 32;
// Clients without anything in flight and with a full budget are forgotten once this
// many are known, so changing addresses cannot grow the table without bound.
constexpr size_t KnownClients = 4096;
// Drawings leave time to cheap requests only while there are any: after this long
// without one, drawings follow each other. Token holders count as at work as long.
constexpr std::chrono::seconds CheapTrafficMemory{10};
// A client's queue is kept when it runs empty, so a client that sends one request after
// the other does not free and allocate it under the lock at every one; beyond this many
// empty ones a queue that runs empty goes, so changing addresses cannot pile them up.
constexpr size_t EmptyQueuesKept = 64;
// An anonymous drawing shorter than this holds nobody up for long: only its time above
// it counts against the anonymous share. A request that comes while one runs waits for
// it, so this is about the wait a token holder's cheap request may meet.
constexpr double AnonymousDrawingGrace = 0.01;

// The request type the web module's path table gives the path, by its own rule.
bool PathRequestType(const QString& path, TVardokHTTPRequestType& type) {
  for (const TPathInfoMapping& m : PathInfoMappings)
    if (path.compare(QStringView(m.Path), Qt::CaseInsensitive) == 0) {
      type = m.RequestType;
      return true;
    }
  return false;
}

bool LaysOutALayout(TVardokHTTPRequestType type) {
  return type == hrt_GetImage || type == hrt_GetPage || type == hrt_GetPortalReport || type == hrt_GetPortalData;
}

// The fields that choose a document, in one spelling for all the ways of writing them:
// the pool by its number or its name (case ignored), the document by its number as a
// number ("0101", "+101" and " 101" are 101) or by its name, the first object id (an "ObjectID..." line).
// Spellings that still differ (a pool's number and its name) lead to the same document,
// which the answer names (Charge); until then the size of the spelling is not known.
std::string DocumentKeyOf(const TVardokWebRequest& request) {
  const auto field = [&request](const char* name) { return request.QueryValue(QString::fromLatin1(name)).trimmed(); };
  QString key;
  bool number = false;
  const QString portal = field("PORTAL");
  const qint64 pool = portal.toLongLong(&number);
  key += number ? QStringLiteral("#") + QString::number(pool) : field("POOL").toLower();
  key += QLatin1Char('\n');
  const QString document = field("DOCUMENT");
  const qint64 id = document.toLongLong(&number);
  key += number ? QStringLiteral("#") + QString::number(id) : document.toLower();
  key += QLatin1Char('\n');
  for (const QString& line : request.QueryFields())
    if (line.startsWith(QLatin1String("ObjectID"), Qt::CaseInsensitive)) {
      key += line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
      break;
    }
  return key.toStdString();
}

qint64 SecondsToWait(double seconds) { return std::max<qint64>(1, qint64(std::ceil(seconds))); }
}  // namespace

void TVardokFairScheduler::TLane::Push(const std::string& client, std::function<void()> job) {
  std::deque<std::function<void()>>& queue = Queues[client];
  if (queue.empty()) Turns.push_back(client);
  queue.push_back(std::move(job));
  ++Waiting;
}

std::function<void()> TVardokFairScheduler::TLane::Pop() {
  const std::string client = std::move(Turns.front());
  Turns.pop_front();
  const auto it = Queues.find(client);
  std::function<void()> job = std::move(it->second.front());
  it->second.pop_front();
  if (!it->second.empty())
    Turns.push_back(client);
  else if (Queues.size() - Turns.size() > EmptyQueuesKept)
    // Each client with a job waiting has one turn: the others' queues are empty.
    Queues.erase(it);
  --Waiting;
  return job;
}

TVardokFairScheduler::TVardokFairScheduler(TPost post)
    : FPost(std::move(post)),
      FAnonymousDocuments{std::numeric_limits<double>::max(), TClock::now()},
      FDrawingsFrom{TClock::now(), TClock::now()},
      FLastCheap(TClock::now() - CheapTrafficMemory),
      FLastOfUsers(TClock::now() - CheapTrafficMemory),
      FWaker([this] {
        ::pthread_setname_np(::pthread_self(), "vardok-waker");
        WakeLoop();
      }) {}

TVardokFairScheduler::TAdaptiveLock::TAdaptiveLock() {
  pthread_mutexattr_t attributes;
  ::pthread_mutexattr_init(&attributes);
  ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
  ::pthread_mutex_init(&FMutex, &attributes);
  ::pthread_mutexattr_destroy(&attributes);
}

TVardokFairScheduler::TAdaptiveLock::~TAdaptiveLock() { ::pthread_mutex_destroy(&FMutex); }

void TVardokFairScheduler::TAdaptiveLock::lock() { ::pthread_mutex_lock(&FMutex); }

void TVardokFairScheduler::TAdaptiveLock::unlock() { ::pthread_mutex_unlock(&FMutex); }

TVardokFairScheduler::~TVardokFairScheduler() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  FWaker.join();
}

void TVardokFairScheduler::SetLimits(const TVardokFairLimits& limits) {
  std::lock_guard lock(FLock);
  FLimits = limits;
  FLimits.DrawingSharePercent = std::clamp(FLimits.DrawingSharePercent, 1u, 100u);
  FLimits.AnonymousDrawingSharePercent = std::clamp(FLimits.AnonymousDrawingSharePercent, 1u, 100u);
  FLimits.AnonymousSharePercent = std::clamp(FLimits.AnonymousSharePercent, 1u, 100u);
  FLimits.DrawingPixelsPerSecond = std::max<qint64>(1, FLimits.DrawingPixelsPerSecond);
  FLimits.DrawingPixelBurst = std::max(FLimits.DrawingPixelBurst, FLimits.MaxDrawingPixels);
  for (qint64* rate : {&FLimits.DocumentBytesPerSecond, &FLimits.AnonymousDocumentBytesPerSecond}) *rate = std::max<qint64>(1, *rate);
}

void TVardokFairScheduler::SetClock(TNow now) {
  std::lock_guard lock(FLock);
  FNow = std::move(now);
  const TClock::time_point start = Now();
  FAnonymousDocuments.Filled = FDrawingsFrom[0] = FDrawingsFrom[1] = start;
  FLastCheap = FLastOfUsers = start - CheapTrafficMemory;
}

void TVardokFairScheduler::ClockMoved() {
  // What the new time lets start is handed over before this returns.
  std::function<void()> next;
  {
    std::lock_guard lock(FLock);
    next = NextLocked();
  }
  FWake.notify_all();
  if (next) FPost(std::move(next));
}

void TVardokFairScheduler::SetStopping(bool stopping) {
  std::function<void()> next;
  {
    std::lock_guard lock(FLock);
    FStopping = stopping;
    if (stopping) FDrawingsFrom[0] = FDrawingsFrom[1] = Now();
    next = NextLocked();
  }
  FWake.notify_all();
  if (next) FPost(std::move(next));
}

void TVardokFairScheduler::Classify(const TVardokWebRequest& request, TTicket& ticket) {
  TVardokHTTPRequestType type = hrt_GetUnknownFile;
  ticket.Drawing = PathRequestType(request.PathInfo(), type) && LaysOutALayout(type);
  // A page count and portal data lay the layout out as a drawing does, but put no
  // pixels on a page.
  const bool pixels =
      ticket.Drawing && type != hrt_GetPortalData &&
      !(type == hrt_GetImage && TRequestParams::BooleanValue(request.QueryValue(QStringLiteral("PageCountOnly"))));
  const qint64 side = TRequestParams::ResolutionValue(request.QueryValue(QStringLiteral("Resolution")));
  ticket.Pixels = pixels ? side * side : 0;
  ticket.Document = type == hrt_ShowDocument && !ticket.Drawing;
  ticket.DocumentKey = ticket.Document ? DocumentKeyOf(request) : std::string();
}

void TVardokFairScheduler::RefusalAnswer(const TRefusal& refusal, TVardokWebResponse& answer) {
  answer = TVardokWebResponse();
  answer.SetStatusCode(refusal.Status);
  answer.SetContentType(QStringLiteral("text/plain"));
  answer.SetContentText(refusal.Text);
  if (refusal.RetryAfter > 0) answer.SetCustomHeader(QStringLiteral("Retry-After"), QString::number(refusal.RetryAfter));
}

void TVardokFairScheduler::Refill(TClient& client, TClock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - client.Filled).count();
  client.Pixels = std::min(double(FLimits.DrawingPixelBurst),
                           client.Pixels + seconds * double(FLimits.DrawingPixelsPerSecond));
  client.DocumentBytes = std::min(double(FLimits.DocumentByteBurst),
                                  client.DocumentBytes + seconds * double(FLimits.DocumentBytesPerSecond));
  client.Filled = now;
}

void TVardokFairScheduler::RefillAnonymousDocumentsLocked(TClock::time_point now) {
  TByteBudget& all = FAnonymousDocuments;
  const double seconds = std::chrono::duration<double>(now - all.Filled).count();
  all.Bytes = std::min(double(FLimits.AnonymousDocumentByteBurst),
                       all.Bytes + seconds * double(FLimits.AnonymousDocumentBytesPerSecond));
  all.Filled = now;
}

TVardokFairScheduler::TRefusal TVardokFairScheduler::DocumentBudgetLocked(const TTicket& ticket, TClient& client,
                                                                          double bytes, TClock::time_point now) {
  // What a budget lacks for the bytes; a full one pays a document larger than itself,
  // which then leaves it in debt.
  const auto lacking = [bytes](double have, qint64 burst) {
    return have >= double(burst) ? 0.0 : std::min(bytes, double(burst)) - have;
  };
  if (const double lack = lacking(client.DocumentBytes, FLimits.DocumentByteBurst); lack > 0)
    return {429, SecondsToWait(lack / double(FLimits.DocumentBytesPerSecond)),
            QStringLiteral("This client has used its document budget for now.")};
  if (ticket.Anonymous) {
    RefillAnonymousDocumentsLocked(now);
    if (const double lack = lacking(FAnonymousDocuments.Bytes, FLimits.AnonymousDocumentByteBurst); lack > 0)
      return {429, SecondsToWait(lack / double(FLimits.AnonymousDocumentBytesPerSecond)),
              QStringLiteral("Anonymous clients have used their document budget for now.")};
  }
  return {};
}

TVardokFairScheduler::TRefusal TVardokFairScheduler::AdmitDocumentLocked(TTicket& ticket, TClient& client,
                                                                         TClock::time_point now) {
  const auto document = FDocumentOfKey.find(ticket.DocumentKey);
  const auto known = FDocumentSizes.find(document == FDocumentOfKey.end() ? ticket.DocumentKey : document->second);
  ticket.DocumentBytes = known == FDocumentSizes.end() ? 0 : known->second;
  // A budget in debt admits nothing (it lacks more than any size), one short of a known
  // size not that document.
  if (TRefusal refusal = DocumentBudgetLocked(ticket, client, double(ticket.DocumentBytes), now); refusal.Status)
    return refusal;
  // A large one holds the executor (a document kept in the database is copied out) and
  // the connections as a drawing does; so does one of a size not known, which may be.
  ticket.Drawing = known == FDocumentSizes.end() || ticket.DocumentBytes >= FLimits.LargeDocumentBytes;
  ticket.Pixels = 0;
  return {};
}

void TVardokFairScheduler::PayDocumentLocked(const TTicket& ticket, double more) {
  if (const auto it = FClients.find(ticket.Client); it != FClients.end())
    it->second.DocumentBytes = std::min(double(FLimits.DocumentByteBurst), it->second.DocumentBytes - more);
  if (ticket.Anonymous)
    FAnonymousDocuments.Bytes = std::min(double(FLimits.AnonymousDocumentByteBurst), FAnonymousDocuments.Bytes - more);
}

void TVardokFairScheduler::LearnDocumentSizeLocked(const TTicket& ticket, const std::string& documentKey,
                                                   qint64 bytes) {
  const std::string& document = documentKey.empty() ? ticket.DocumentKey : documentKey;
  if (FDocumentSizes.size() >= KnownClients && !FDocumentSizes.contains(document)) FDocumentSizes.clear();
  FDocumentSizes[document] = bytes;
  if (document == ticket.DocumentKey) return;
  if (FDocumentOfKey.size() >= KnownClients && !FDocumentOfKey.contains(ticket.DocumentKey)) FDocumentOfKey.clear();
  FDocumentOfKey[ticket.DocumentKey] = document;
}

TVardokFairScheduler::TRefusal TVardokFairScheduler::Charge(TTicket& ticket, qint64 bytes,
                                                            const std::string& documentKey) {
  if (!ticket.Admitted || !ticket.Document || ticket.Charged) return {};
  std::lock_guard lock(FLock);
  const TClock::time_point now = Now();
  LearnDocumentSizeLocked(ticket, documentKey, bytes);
  // What admission took goes back first: the budgets pay the answer's size or nothing.
  PayDocumentLocked(ticket, -double(ticket.DocumentBytes));
  ticket.DocumentBytes = 0;
  const auto it = FClients.find(ticket.Client);
  if (it == FClients.end()) return {};
  Refill(it->second, now);
  if (TRefusal refusal = DocumentBudgetLocked(ticket, it->second, double(bytes), now); refusal.Status) {
    // The answer becomes the refusal, which is no document and teaches no size.
    ticket.Document = false;
    return refusal;
  }
  PayDocumentLocked(ticket, double(bytes));
  ticket.DocumentBytes = bytes;
  ticket.Charged = true;
  return {};
}

void TVardokFairScheduler::Refund(TTicket& ticket, qint64 sentBytes) {
  if (!ticket.Charged) return;
  ticket.Charged = false;
  std::lock_guard lock(FLock);
  const TClock::time_point now = Now();
  if (const auto it = FClients.find(ticket.Client); it != FClients.end()) Refill(it->second, now);
  if (ticket.Anonymous) RefillAnonymousDocumentsLocked(now);
  const qint64 unsent = ticket.DocumentBytes - std::clamp<qint64>(sentBytes, 0, ticket.DocumentBytes);
  PayDocumentLocked(ticket, -double(unsent));
  ticket.DocumentBytes -= unsent;
}

void TVardokFairScheduler::ForgetIdleClients(TClock::time_point now) {
  if (FClients.size() < KnownClients) return;
  for (auto it = FClients.begin(); it != FClients.end();) {
    Refill(it->second, now);
    if (it->second.InFlight == 0 && it->second.Pixels >= double(FLimits.DrawingPixelBurst) &&
        it->second.DocumentBytes >= double(FLimits.DocumentByteBurst))
      it = FClients.erase(it);
    else
      ++it;
  }
}

TVardokFairScheduler::TRefusal TVardokFairScheduler::Admit(TTicket& ticket) {
  std::lock_guard lock(FLock);
  const TClock::time_point now = Now();
  if (ticket.Drawing && ticket.Pixels > FLimits.MaxDrawingPixels)
    return {413, 0,
            QStringLiteral("The drawing asks for %1 pixels; one request may ask for %2.")
                .arg(ticket.Pixels)
                .arg(FLimits.MaxDrawingPixels)};
  ForgetIdleClients(now);
  auto [it, fresh] = FClients.try_emplace(ticket.Client);
  TClient& client = it->second;
  if (fresh) {
    client.Pixels = double(FLimits.DrawingPixelBurst);
    client.DocumentBytes = double(FLimits.DocumentByteBurst);
    client.Filled = now;
  }
  Refill(client, now);
  if (client.InFlight >= FLimits.RequestsInFlight)
    return {429, 1, QStringLiteral("Too many requests of this client are under way.")};
  if (ticket.Document)
    if (TRefusal refusal = AdmitDocumentLocked(ticket, client, now); refusal.Status) return refusal;
  if (ticket.Drawing) {
    const QString kind = ticket.Document ? QStringLiteral("large documents") : QStringLiteral("drawings");
    if (client.DrawingsInFlight >= FLimits.DrawingsInFlight)
      return {429, SecondsToWait(FDrawingSeconds[ticket.Anonymous]),
              QStringLiteral("Too many %1 of this client are under way.").arg(kind)};
    if (client.Pixels < double(ticket.Pixels))
      return {429, SecondsToWait((double(ticket.Pixels) - client.Pixels) / double(FLimits.DrawingPixelsPerSecond)),
              QStringLiteral("This client has used its drawing budget for now.")};
    const bool anonymous = ticket.Anonymous;
    const size_t waiting = FLanes[anonymous ? DrawingsOfAnonymous : DrawingsOfUsers].Waiting;
    if (waiting >= (anonymous ? FLimits.AnonymousQueuedDrawings : FLimits.QueuedDrawings)) {
      const double mean = FDrawingSeconds[anonymous];
      return {429, SecondsToWait(double(waiting) * (mean + DrawingGapLocked(anonymous, mean, now))),
              anonymous ? QStringLiteral("Too many %1 of anonymous clients are waiting.").arg(kind)
                        : QStringLiteral("Too many %1 are waiting.").arg(kind)};
    }
    client.Pixels -= double(ticket.Pixels);
    ++client.DrawingsInFlight;
  }
  if (ticket.Document) PayDocumentLocked(ticket, double(ticket.DocumentBytes));
  ++client.InFlight;
  ticket.Admitted = true;
  return {};
}

void TVardokFairScheduler::Release(TTicket& ticket, qint64 answeredBytes) {
  if (!ticket.Admitted) return;
  ticket.Admitted = false;
  std::lock_guard lock(FLock);
  // What an answer not charged sent beyond what admission took, or less.
  if (ticket.Document && answeredBytes >= 0 && !ticket.Charged) {
    PayDocumentLocked(ticket, double(answeredBytes - ticket.DocumentBytes));
    ticket.DocumentBytes = answeredBytes;
    LearnDocumentSizeLocked(ticket, std::string(), answeredBytes);
  }
  const auto it = FClients.find(ticket.Client);
  if (it == FClients.end()) return;
  --it->second.InFlight;
  if (ticket.Drawing) --it->second.DrawingsInFlight;
}

TVardokFairScheduler::TLaneKind TVardokFairScheduler::LaneOf(const TTicket& ticket) {
  if (ticket.Drawing) return ticket.Anonymous ? DrawingsOfAnonymous : DrawingsOfUsers;
  return ticket.Anonymous ? CheapOfAnonymous : CheapOfUsers;
}

double TVardokFairScheduler::DrawingGapLocked(bool anonymous, double seconds, TClock::time_point now) const {
  double gap = 0;
  if (now - FLastCheap < CheapTrafficMemory) {
    const double share = FLimits.DrawingSharePercent;
    gap = seconds * (100 - share) / share;
  }
  if (anonymous && now - FLastOfUsers < CheapTrafficMemory) {
    const double share = FLimits.AnonymousDrawingSharePercent;
    gap = std::max(gap, std::max(0.0, seconds - AnonymousDrawingGrace) * (100 - share) / share);
  }
  return gap;
}

void TVardokFairScheduler::Submit(const TTicket& ticket, std::function<void()> job) {
  std::function<void()> next;
  {
    std::lock_guard lock(FLock);
    if (!ticket.Anonymous) FLastOfUsers = Now();
    FLanes[LaneOf(ticket)].Push(ticket.Client, std::move(job));
    FWaitingJobs.store(FWaitingJobs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    next = NextLocked();
  }
  if (next) FPost(std::move(next));
}

TVardokFairScheduler::TLaneKind TVardokFairScheduler::NextCheapLocked() {
  if (FLanes[CheapOfAnonymous].Waiting == 0) return CheapOfUsers;
  const double share = FLimits.AnonymousSharePercent;
  if (FLanes[CheapOfUsers].Waiting == 0 || FUsersTurns >= (100 - share) / share) {
    FUsersTurns = 0;
    return CheapOfAnonymous;
  }
  ++FUsersTurns;
  return CheapOfUsers;
}

bool TVardokFairScheduler::PickLocked(TLaneKind& lane, std::function<void()>& job) {
  if (FBusy || FStop) return false;
  const TClock::time_point now = Now();
  const bool usersDue = FLanes[DrawingsOfUsers].Waiting > 0 && now >= FDrawingsFrom[0];
  const bool anonymousDue = FLanes[DrawingsOfAnonymous].Waiting > 0 && now >= FDrawingsFrom[1];
  const bool drawingDue = usersDue || anonymousDue;
  // A token holder's due drawing keeps its turn from anonymous requests of every kind:
  // only token holders' cheap ones may pass it.
  const size_t anonymousCheap = usersDue ? 0 : FLanes[CheapOfAnonymous].Waiting;
  if (FLanes[CheapOfUsers].Waiting + anonymousCheap > 0 && !(drawingDue && FCheapRun >= CheapRunBeforeDrawing)) {
    FCheapRun = drawingDue ? FCheapRun + 1 : 0;
    lane = usersDue ? CheapOfUsers : NextCheapLocked();
    FLastCheap = now;
  } else if (drawingDue) {
    // A token holder's drawing never waits behind an anonymous one.
    lane = usersDue ? DrawingsOfUsers : DrawingsOfAnonymous;
    FCheapRun = 0;
  } else {
    // Only drawings wait, and not yet: the waker starts one when their time comes.
    if (FLanes[DrawingsOfUsers].Waiting + FLanes[DrawingsOfAnonymous].Waiting > 0) FWake.notify_all();
    return false;
  }
  FBusy = true;
  job = FLanes[lane].Pop();
  FWaitingJobs.store(FWaitingJobs.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
  return true;
}

std::function<void()> TVardokFairScheduler::NextLocked() {
  TLaneKind lane;
  std::function<void()> job;
  if (!PickLocked(lane, job)) return {};
  return [this, lane, job = std::move(job)]() mutable { RunJobs(lane, std::move(job), Now()); };
}

namespace {
thread_local unsigned tTurns = 0;
}  // namespace

bool TVardokFairScheduler::InTurn() { return tTurns > 0; }

void TVardokFairScheduler::RunJobs(TLaneKind lane, std::function<void()> job, TClock::time_point turn) {
  // However the turn ends, what its jobs left for its end is done.
  struct TTurn {
    const std::function<void()>& End;
    explicit TTurn(const std::function<void()>& end) : End(end) { ++tTurns; }
    ~TTurn() {
      --tTurns;
      if (End) End();
    }
  } turnScope{FTurnEnd};
  for (unsigned run = 1;; ++run) {
    // A job that throws still ends its run; the next one is then posted.
    struct TDone {
      TVardokFairScheduler* Scheduler;
      TLaneKind Lane;
      TClock::time_point Start = Scheduler->Now();
      bool Ended = false;
      ~TDone() {
        if (!Ended) Scheduler->Finished(Lane, Scheduler->Now() - Start);
      }
    } done{this, lane};
    job();
    // What the job holds goes before the lock is taken: its end may release its ticket.
    job = nullptr;
    done.Ended = true;
    const TClock::time_point end = Now();
    const bool room = run < JobsPerTurn && end - turn < TurnLength;
    if (!Finished(lane, end - done.Start, room ? &lane : nullptr, room ? &job : nullptr)) return;
  }
}

bool TVardokFairScheduler::Finished(TLaneKind lane, TClock::duration took, TLaneKind* nextLane,
                                    std::function<void()>* nextJob) {
  std::unique_lock lock(FLock);
  FBusy = false;
  if (lane == DrawingsOfUsers || lane == DrawingsOfAnonymous) {
    const bool anonymous = lane == DrawingsOfAnonymous;
    const double seconds = std::chrono::duration<double>(took).count();
    FDrawingSeconds[anonymous] = 0.8 * FDrawingSeconds[anonymous] + 0.2 * seconds;
    const TClock::time_point now = Now();
    FDrawingsFrom[anonymous] =
        FStopping ? now
                  : now + std::chrono::duration_cast<TClock::duration>(
                              std::chrono::duration<double>(DrawingGapLocked(anonymous, seconds, now)));
  }
  if (nextLane) return PickLocked(*nextLane, *nextJob);
  std::function<void()> next = NextLocked();
  lock.unlock();
  if (next) FPost(std::move(next));
  return false;
}

void TVardokFairScheduler::WakeLoop() {
  std::unique_lock lock(FLock);
  while (!FStop) {
    TClock::time_point due = TClock::time_point::max();
    for (const bool anonymous : {false, true})
      if (FLanes[anonymous ? DrawingsOfAnonymous : DrawingsOfUsers].Waiting > 0)
        due = std::min(due, FDrawingsFrom[anonymous]);
    if (FBusy || due == TClock::time_point::max()) {
      FWake.wait(lock);
    } else if (Now() < due) {
      // A clock of its own moves when told (ClockMoved), not with the steady one.
      if (FNow)
        FWake.wait(lock);
      else
        FWake.wait_until(lock, due);
    } else if (std::function<void()> next = NextLocked()) {
      lock.unlock();
      FPost(std::move(next));
      lock.lock();
    } else {
      FWake.wait(lock);
    }
  }
}
