// The order in which the fair scheduler hands requests to the executor, and what it
// admits of each client: requests and drawings in flight, the pixel budget, the queue of
// drawings, the size of one drawing, the documents' budgets. Time is the scheduler's
// injected clock, which the jobs move by what they stand for: no scheduling delay of the
// machine changes what is asserted.

#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/fair_scheduler.h"
#include "service/web_request.h"

namespace {
using TTicket = TVardokFairScheduler::TTicket;

// An executor that runs what it is handed only when the test says so.
class ManualExecutor {
 public:
  void Post(std::function<void()> job) {
    std::lock_guard lock(FLock);
    FJobs.push_back(std::move(job));
    FPosted.notify_all();
  }
  size_t Pending() {
    std::lock_guard lock(FLock);
    return FJobs.size();
  }
  // Runs the next job, waiting for it (at most 30 s, however busy the machine); false
  // when none came.
  bool RunNext() {
    std::function<void()> job;
    {
      std::unique_lock lock(FLock);
      if (!FPosted.wait_for(lock, std::chrono::seconds(30), [this] { return !FJobs.empty(); })) return false;
      job = std::move(FJobs.front());
      FJobs.pop_front();
    }
    job();
    return true;
  }

 private:
  std::mutex FLock;
  std::condition_variable FPosted;
  std::deque<std::function<void()>> FJobs;
};

// The scheduler's clock: it moves when told only.
class ManualClock {
 public:
  using TTime = TVardokFairScheduler::TTime;
  TTime Now() const { return TTime(std::chrono::nanoseconds(FNanos.load())); }
  void Advance(std::chrono::milliseconds ms) { FNanos += std::chrono::nanoseconds(ms).count(); }
  // A scheduler timed by this clock, handing its jobs to the executor.
  void Drive(TVardokFairScheduler& scheduler) {
    scheduler.SetClock([this] { return Now(); });
  }

 private:
  // Far from zero, so the times the scheduler keeps before it counts lie in the past.
  std::atomic<std::int64_t> FNanos{std::int64_t(1'000'000) * 1'000'000'000};
};

TTicket Ticket(const char* client, bool drawing, qint64 pixels = 1'000'000) {
  TTicket t;
  t.Client = client;
  t.Drawing = drawing;
  t.Pixels = drawing ? pixels : 0;
  return t;
}

class FairSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { clock.Drive(scheduler); }
  // Admits and queues a request that notes its name when it runs, taking ms milliseconds
  // of the scheduler's clock.
  void Submit(const char* client, bool drawing, const std::string& name, int ms = 0) {
    TTicket t = Ticket(client, drawing);
    ASSERT_EQ(scheduler.Admit(t).Status, 0) << name;
    scheduler.Submit(t, [this, name, ms] {
      clock.Advance(std::chrono::milliseconds(ms));
      ran.push_back(name);
    });
  }
  // The clock moves on by ms; waits it ended end.
  void Wait(int ms) {
    clock.Advance(std::chrono::milliseconds(ms));
    scheduler.ClockMoved();
  }
  // Runs what is handed over until nothing is: with a share of 100 % each next job is
  // handed over as the last one ends.
  void RunAll() {
    while (executor.Pending() > 0) executor.RunNext();
  }

  ManualClock clock;
  ManualExecutor executor;
  TVardokFairScheduler scheduler{[this](std::function<void()> job) { executor.Post(std::move(job)); }};
  TVardokFairLimits limits;
  std::vector<std::string> ran;
};
}  // namespace

TEST_F(FairSchedulerTest, ARequestIsClassifiedByPathAndResolution) {
  const struct {
    const char* path;
    QStringList query;
    bool drawing;
    qint64 pixels;
  } cases[] = {
      {"/GetImage", {}, true, 1'000'000},
      {"/getimage", {u"Resolution=5000"_qs}, true, 25'000'000},
      {"/GetImage", {u"resolution=400"_qs}, true, 160'000},
      // Out of range the image is drawn at the default resolution.
      {"/GetImage", {u"Resolution=9999"_qs}, true, 1'000'000},
      // A page count and portal data lay the layout out as its drawing does, but put
      // nothing on pixels.
      {"/GetImage", {u"Resolution=5000"_qs, u"PageCountOnly=1"_qs}, true, 0},
      {"/GETIMAGE", {u"pagecountonly=True"_qs}, true, 0},
      {"/GetImage", {u"PageCountOnly=yes"_qs}, true, 1'000'000},
      {"/GetPage", {u"Resolution=2000"_qs}, true, 4'000'000},
      {"/GetPortalReport", {}, true, 1'000'000},
      {"/GetPortalData", {u"Resolution=5000"_qs}, true, 0},
      {"/getportaldata", {u"LAYOUT=Demo"_qs}, true, 0},
      // What lays out no layout.
      {"/GetPortalFile", {u"FILE=VARDOK_1.png"_qs}, false, 0},
      {"/ShowDocument", {}, false, 0},
      {"/api/GetProjects", {}, false, 0},
      {"/api/GetMap", {u"Resolution=5000"_qs}, false, 0},
      // Routed to the static files, not to an image.
      {"/GetImage/", {}, false, 0},
      {"/GetImage.png", {}, false, 0},
  };
  for (const auto& c : cases) {
    TVardokWebRequest request;
    request.SetPathInfo(QString::fromLatin1(c.path));
    request.QueryFieldsRef() = c.query;
    TTicket ticket;
    TVardokFairScheduler::Classify(request, ticket);
    EXPECT_EQ(ticket.Drawing, c.drawing) << c.path << " " << c.query.join(u'&').toStdString();
    EXPECT_EQ(ticket.Pixels, c.pixels) << c.path << " " << c.query.join(u'&').toStdString();
  }
}

// Cheap requests go before drawings; within each lane the clients take turns, however
// many requests one of them has sent.
TEST_F(FairSchedulerTest, CheapRequestsGoFirstAndClientsTakeTurns) {
  limits.DrawingSharePercent = 100;
  limits.DrawingsInFlight = 10;
  scheduler.SetLimits(limits);
  // The first holds the executor while the others arrive.
  Submit("a", true, "a1");
  Submit("a", true, "a2");
  Submit("a", true, "a3");
  Submit("b", true, "b1");
  Submit("c", false, "c1");
  Submit("c", false, "c2");
  Submit("d", false, "d1");
  EXPECT_EQ(executor.Pending(), 1u);
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "c1", "d1", "c2", "a2", "b1", "a3"}));
}

// Clients whose queues ran empty, more of them than are kept so, take their turns as
// new ones do when they come again.
TEST_F(FairSchedulerTest, ClientsComingAgainTakeTurnsAsBefore) {
  std::vector<std::string> clients;
  for (int i = 0; i < 100; ++i) clients.push_back("k" + std::to_string(i));
  for (const int round : {1, 2}) {
    ran.clear();
    // The holder keeps the executor while the others arrive.
    Submit("h", false, "h");
    std::vector<std::string> expected{"h"};
    for (int job = 1; job <= round; ++job)
      for (const std::string& c : clients) expected.push_back(c + "." + std::to_string(job));
    for (const std::string& c : clients)
      for (int job = 1; job <= round; ++job) Submit(c.c_str(), false, c + "." + std::to_string(job));
    RunAll();
    EXPECT_EQ(ran, expected) << "round " << round;
  }
}

// After a drawing the next one waits until the drawings' share of the time is kept while
// cheap requests come; they run meanwhile. Without them drawings follow each other.
TEST_F(FairSchedulerTest, TheNextDrawingWaitsForItsShareOfTheTime) {
  // A drawing of 40 ms is followed by 360 ms for the others.
  limits.DrawingSharePercent = 10;
  scheduler.SetLimits(limits);
  Submit("c", false, "c0");
  Submit("a", true, "a1", 40);
  Submit("b", true, "b1");
  // The drawing follows the short request in its turn.
  ASSERT_TRUE(executor.RunNext());
  EXPECT_EQ(ran, (std::vector<std::string>{"c0", "a1"}));
  // Only a drawing waits, and not yet.
  EXPECT_EQ(executor.Pending(), 0u);
  Submit("c", false, "c1");
  EXPECT_EQ(executor.Pending(), 1u);
  ASSERT_TRUE(executor.RunNext());
  // Not before its time: 360 ms after the drawing ended.
  Wait(359);
  EXPECT_EQ(executor.Pending(), 0u);
  // The waker hands the drawing over when its time has come.
  Wait(1);
  ASSERT_TRUE(executor.RunNext());
  EXPECT_EQ(ran, (std::vector<std::string>{"c0", "a1", "c1", "b1"}));
}

TEST_F(FairSchedulerTest, WithoutCheapRequestsDrawingsFollowEachOther) {
  limits.DrawingSharePercent = 10;
  scheduler.SetLimits(limits);
  Submit("a", true, "a1", 40);
  Submit("b", true, "b1");
  ASSERT_TRUE(executor.RunNext());
  EXPECT_EQ(executor.Pending(), 1u);
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1"}));
}

// Short jobs follow each other without a return to the executor's loop, a few in a turn;
// then the loop gets its turn and the next job is handed over again. A long job ends its
// turn (the drawings' tests above).
TEST_F(FairSchedulerTest, ShortJobsFollowEachOtherWithinATurn) {
  for (int k = 0; k < 40; ++k) Submit("c", false, "cheap " + std::to_string(k));
  ASSERT_TRUE(executor.RunNext());
  EXPECT_GT(ran.size(), 1u);
  EXPECT_LE(ran.size(), 16u);
  EXPECT_EQ(executor.Pending(), 1u);
  RunAll();
  ASSERT_EQ(ran.size(), 40u);
  for (int k = 0; k < 40; ++k) EXPECT_EQ(ran[k], "cheap " + std::to_string(k));
}

// A steady stream of cheap requests does not hold a due drawing back for ever.
TEST_F(FairSchedulerTest, ADueDrawingPassesALongRunOfCheapRequests) {
  Submit("c", false, "first");
  Submit("a", true, "drawing");
  for (int k = 0; k < 40; ++k) Submit("c", false, "cheap");
  RunAll();
  ASSERT_EQ(ran.size(), 42u);
  EXPECT_EQ(ran[33], "drawing");
}

// Once a token holder's drawing is due, anonymous requests of every kind wait behind it:
// only token holders' cheap requests pass it, and only so many in a row.
TEST_F(FairSchedulerTest, ADueDrawingOfATokenHolderGoesBeforeEveryAnonymousRequest) {
  limits.DrawingSharePercent = 100;
  scheduler.SetLimits(limits);
  const auto submit = [this](const char* client, bool anonymous, bool drawing, const std::string& name) {
    TTicket t = Ticket(client, drawing);
    t.Anonymous = anonymous;
    ASSERT_EQ(scheduler.Admit(t).Status, 0) << name;
    scheduler.Submit(t, [this, name] { ran.push_back(name); });
  };
  submit("user:u", false, false, "first");
  submit("user:u", false, true, "drawing");
  for (const char* client : {"x", "y", "x", "z"}) submit(client, true, false, "anonymous");
  submit("w", true, true, "anonymous drawing");
  submit("user:v", false, false, "cheap");
  submit("user:v", false, false, "cheap");
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "cheap", "cheap", "drawing", "anonymous", "anonymous",
                                           "anonymous", "anonymous", "anonymous drawing"}));
}

// Every limit of a client, and the queue of all drawings, refuses with the status and a
// wait; what was released counts no more.
TEST_F(FairSchedulerTest, AClientIsAdmittedWithinItsBudgets) {
  limits.RequestsInFlight = 3;
  limits.DrawingsInFlight = 1;
  limits.MaxDrawingPixels = 1'000'000;
  limits.DrawingPixelBurst = 2'000'000;
  limits.DrawingPixelsPerSecond = 100'000;
  limits.QueuedDrawings = 1;
  limits.AnonymousQueuedDrawings = 1;
  scheduler.SetLimits(limits);
  std::vector<TTicket> held;
  const struct {
    const char* name;
    const char* client;
    bool drawing;
    qint64 pixels;
    bool releaseLast;  // release the last admitted ticket first
    int status;
    qint64 minWait, maxWait;
  } cases[] = {
      {"first drawing", "x", true, 1'000'000, false, 0, 0, 0},
      {"second drawing in flight", "x", true, 1'000, false, 429, 1, 2},
      {"second after the first", "x", true, 1'000'000, true, 0, 0, 0},
      // The burst is spent: 600,000 pixels come back in six seconds.
      {"budget spent", "x", true, 600'000, true, 429, 6, 7},
      {"larger than one request may ask", "y", true, 1'000'001, false, 413, 0, 0},
      {"cheap 1", "x", false, 0, false, 0, 0, 0},
      {"cheap 2", "x", false, 0, false, 0, 0, 0},
      {"cheap 3", "x", false, 0, false, 0, 0, 0},
      {"cheap past the requests in flight", "x", false, 0, false, 429, 1, 1},
      {"another client", "z", false, 0, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    if (c.releaseLast) {
      scheduler.Release(held.back());
      held.pop_back();
    }
    TTicket t = Ticket(c.client, c.drawing, c.pixels);
    const TVardokFairScheduler::TRefusal r = scheduler.Admit(t);
    EXPECT_EQ(r.Status, c.status) << c.name;
    EXPECT_GE(r.RetryAfter, c.minWait) << c.name;
    EXPECT_LE(r.RetryAfter, c.maxWait) << c.name;
    EXPECT_EQ(t.Admitted, c.status == 0) << c.name;
    EXPECT_EQ(r.Text.isEmpty(), c.status == 0) << c.name;
    if (t.Admitted) held.push_back(t);
  }
  for (TTicket& t : held) scheduler.Release(t);

  // One anonymous drawing may wait: a second one of another client is refused until it ran.
  TTicket running = Ticket("p", false);
  ASSERT_EQ(scheduler.Admit(running).Status, 0);
  scheduler.Submit(running, [] {});
  TTicket waiting = Ticket("q", true);
  ASSERT_EQ(scheduler.Admit(waiting).Status, 0);
  scheduler.Submit(waiting, [] {});
  TTicket refused = Ticket("r", true);
  const TVardokFairScheduler::TRefusal full = scheduler.Admit(refused);
  EXPECT_EQ(full.Status, 429);
  EXPECT_GE(full.RetryAfter, 1);
  RunAll();
  EXPECT_EQ(scheduler.Admit(refused).Status, 0);
}

// Anonymous clients have a drawing queue of their own: full, it refuses anonymous
// drawings only, and a token holder's drawing passes every anonymous one that waits.
TEST_F(FairSchedulerTest, AnonymousDrawingsQueueApartAndTokenHoldersGoFirst) {
  limits.DrawingSharePercent = 100;
  limits.QueuedDrawings = 2;
  limits.AnonymousQueuedDrawings = 2;
  scheduler.SetLimits(limits);
  const auto submit = [this](const char* client, bool anonymous, const std::string& name) {
    TTicket t = Ticket(client, true);
    t.Anonymous = anonymous;
    const TVardokFairScheduler::TRefusal r = scheduler.Admit(t);
    if (r.Status == 0) scheduler.Submit(t, [this, name] { ran.push_back(name); });
    return r;
  };
  // The first runs at once; two wait.
  for (const char* client : {"a1", "a2", "a3"}) ASSERT_EQ(submit(client, true, client).Status, 0) << client;
  const TVardokFairScheduler::TRefusal full = submit("a4", true, "a4");
  EXPECT_EQ(full.Status, 429);
  EXPECT_GE(full.RetryAfter, 1);
  EXPECT_TRUE(full.Text.contains(u"anonymous"_qs)) << full.Text.toStdString();
  // Token holders' drawings have their own queue.
  EXPECT_EQ(submit("user:u", false, "u1").Status, 0);
  EXPECT_EQ(submit("user:v", false, "v1").Status, 0);
  EXPECT_EQ(submit("user:w", false, "w1").Status, 429);
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "u1", "v1", "a2", "a3"}));
}

// While both wait, anonymous cheap requests get one turn in four (a quarter); alone
// they get every turn.
TEST_F(FairSchedulerTest, AnonymousCheapRequestsGetTheirShareOfTurns) {
  const auto submit = [this](const char* client, bool anonymous, const std::string& name) {
    TTicket t = Ticket(client, false);
    t.Anonymous = anonymous;
    ASSERT_EQ(scheduler.Admit(t).Status, 0) << name;
    scheduler.Submit(t, [this, name] { ran.push_back(name); });
  };
  submit("x", true, "first");
  for (int k = 0; k < 4; ++k) submit(k % 2 ? "y" : "x", true, "anon");
  for (int k = 0; k < 6; ++k) submit("user:u", false, "user");
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "user", "user", "user", "anon", "user", "user", "user",
                                           "anon", "anon", "anon"}));
}

// While token holders are at work, an anonymous drawing that held the executor for long
// makes the next anonymous one wait for the anonymous share of the time; a short one,
// or a long one while no token holder came, does not.
TEST_F(FairSchedulerTest, LongAnonymousDrawingsKeepTheirShareWhileTokenHoldersWork) {
  // Cheap traffic alone would not hold drawings back.
  limits.DrawingSharePercent = 100;
  limits.AnonymousDrawingSharePercent = 10;
  limits.DrawingsInFlight = 10;
  const struct {
    const char* name;
    bool tokenHolderCame;
    int firstMs;
    bool nextWaits;
  } cases[] = {
      {"long, token holder at work", true, 120, true},
      {"short, token holder at work", true, 5, false},
      {"long, only anonymous clients", false, 120, false},
  };
  for (const auto& c : cases) {
    ManualClock time;
    ManualExecutor own;
    TVardokFairScheduler s([&own](std::function<void()> job) { own.Post(std::move(job)); });
    time.Drive(s);
    s.SetLimits(limits);
    std::vector<std::string> order;
    const auto submit = [&s, &time, &order](const char* client, bool anonymous, bool drawing, const std::string& name,
                                     int ms) {
      TTicket t = Ticket(client, drawing);
      t.Anonymous = anonymous;
      ASSERT_EQ(s.Admit(t).Status, 0) << name;
      s.Submit(t, [&time, &order, name, ms] {
        time.Advance(std::chrono::milliseconds(ms));
        order.push_back(name);
      });
    };
    if (c.tokenHolderCame) {
      submit("user:u", false, false, "user", 0);
      ASSERT_TRUE(own.RunNext()) << c.name;
    }
    submit("a", true, true, "first", c.firstMs);
    submit("b", true, true, "second", 0);
    ASSERT_TRUE(own.RunNext()) << c.name;
    // (120 - 10) ms * 90 / 10: the second is not handed over before 990 ms.
    EXPECT_EQ(own.Pending(), c.nextWaits ? 0u : 1u) << c.name;
    if (c.nextWaits) {
      time.Advance(std::chrono::milliseconds(989));
      s.ClockMoved();
      EXPECT_EQ(own.Pending(), 0u) << c.name;
      time.Advance(std::chrono::milliseconds(1));
      s.ClockMoved();
    }
    ASSERT_TRUE(own.RunNext()) << c.name;
    EXPECT_EQ(order.back(), "second") << c.name;
  }
}

namespace {
// A document request's ticket, classified from its path and query as the server does.
TTicket DocumentTicket(const char* client, bool anonymous, const QString& name) {
  TVardokWebRequest request;
  request.SetPathInfo(u"/ShowDocument"_qs);
  request.QueryFieldsRef() = {u"DOCUMENT="_qs + name, u"POOL=Vardok"_qs};
  TTicket ticket;
  TVardokFairScheduler::Classify(request, ticket);
  ticket.Client = client;
  ticket.Anonymous = anonymous;
  return ticket;
}
}  // namespace

// A document costs its answer's bytes: a client whose budget they spent waits until it
// holds again, and so do all anonymous clients once theirs cannot hold the document, while
// a token holder is still admitted. A document whose size is not known, or whose last
// answer was large, is admitted as a drawing (two in flight per client, in the drawings'
// lanes), a small one known as such is a cheap request.
TEST_F(FairSchedulerTest, DocumentsAreCountedByTheirSize) {
  limits.DocumentBytesPerSecond = 10'000'000;
  limits.DocumentByteBurst = 400'000'000;
  limits.AnonymousDocumentBytesPerSecond = 20'000'000;
  limits.AnonymousDocumentByteBurst = 600'000'000;
  limits.LargeDocumentBytes = 16'000'000;
  scheduler.SetLimits(limits);
  TTicket first = DocumentTicket("a", true, u"Big"_qs);
  EXPECT_TRUE(first.Document);
  EXPECT_FALSE(first.Drawing);
  ASSERT_EQ(scheduler.Admit(first).Status, 0);
  // Not known yet: it may be large, and is paid when answered.
  EXPECT_TRUE(first.Drawing);
  EXPECT_EQ(first.Pixels, 0);
  scheduler.Release(first, 450'000'000);
  // A refusal with its wait in seconds and the words that say why.
  const auto expectRefused = [this](const char* client, qint64 wait, const QString& why) {
    TTicket t = DocumentTicket(client, true, u"Big"_qs);
    const TVardokFairScheduler::TRefusal r = scheduler.Admit(t);
    EXPECT_EQ(r.Status, 429) << client;
    EXPECT_GE(r.RetryAfter, wait) << client;
    EXPECT_LE(r.RetryAfter, wait + 1) << client;
    EXPECT_TRUE(r.Text.contains(why)) << r.Text.toStdString();
  };
  // 50 MB in debt, and the document needs the whole budget of 400 MB: 45 s at 10 MB/s.
  expectRefused("a", 45, u"document budget"_qs);
  // Others are admitted by its size now: the anonymous clients' budget has 150 MB left,
  // 300 MB short of it, which come back in 15 s.
  expectRefused("b", 15, u"Anonymous clients"_qs);
  expectRefused("c", 15, u"Anonymous clients"_qs);
  // A token holder pays from its own budget: two large ones in flight, not a third.
  TTicket large = DocumentTicket("user:v", false, u"Large"_qs);
  ASSERT_EQ(scheduler.Admit(large).Status, 0);
  scheduler.Release(large, 20'000'000);
  std::vector<TTicket> held;
  for (int k = 0; k < 2; ++k) {
    held.push_back(DocumentTicket("user:u", false, u"Large"_qs));
    ASSERT_EQ(scheduler.Admit(held.back()).Status, 0) << k;
    EXPECT_TRUE(held.back().Drawing);
  }
  TTicket third = DocumentTicket("user:u", false, u"Large"_qs);
  const TVardokFairScheduler::TRefusal inFlight = scheduler.Admit(third);
  EXPECT_EQ(inFlight.Status, 429);
  EXPECT_TRUE(inFlight.Text.contains(u"large documents"_qs)) << inFlight.Text.toStdString();
  // A small document, once known, is a cheap request: it passes the large ones in flight.
  TTicket small = DocumentTicket("user:w", false, u"Note"_qs);
  ASSERT_EQ(scheduler.Admit(small).Status, 0);
  scheduler.Release(small, 2'000);
  TTicket note = DocumentTicket("user:u", false, u"Note"_qs);
  ASSERT_EQ(scheduler.Admit(note).Status, 0);
  EXPECT_FALSE(note.Drawing);
  EXPECT_EQ(note.DocumentBytes, 2'000);
  // An answer smaller than its admission gives the difference back, and its size is the
  // one the next request is admitted by.
  for (TTicket& t : held) scheduler.Release(t, 10'000'000);
  TTicket after = DocumentTicket("user:u", false, u"Large"_qs);
  ASSERT_EQ(scheduler.Admit(after).Status, 0);
  EXPECT_FALSE(after.Drawing);
  EXPECT_EQ(after.DocumentBytes, 10'000'000);
}

// Anonymous large documents wait among the drawings: a token holder's cheap request and
// its large document go before every one of them that waits.
TEST_F(FairSchedulerTest, ATokenHolderGoesBeforeQueuedAnonymousLargeDocuments) {
  limits.DrawingSharePercent = 100;
  limits.AnonymousDrawingSharePercent = 100;
  limits.AnonymousDocumentByteBurst = 2'000'000'000;
  scheduler.SetLimits(limits);
  // The document's size is known from an answer.
  TTicket known = DocumentTicket("user:u", false, u"Big"_qs);
  ASSERT_EQ(scheduler.Admit(known).Status, 0);
  scheduler.Release(known, 100'000'000);
  const auto submit = [this](TTicket t, const std::string& name) {
    ASSERT_EQ(scheduler.Admit(t).Status, 0) << name;
    scheduler.Submit(t, [this, name] { ran.push_back(name); });
  };
  for (const char* client : {"x", "y", "z"}) submit(DocumentTicket(client, true, u"Big"_qs), client);
  TTicket cheap = Ticket("user:u", false);
  cheap.Anonymous = false;
  submit(cheap, "cheap");
  submit(DocumentTicket("user:u", false, u"Big"_qs), "document");
  RunAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"x", "cheap", "document", "y", "z"}));
}

namespace {
// A document request of the query lines given, as the server classifies it.
TTicket DocumentRequestTicket(const std::string& client, const QStringList& query) {
  TVardokWebRequest request;
  request.SetPathInfo(u"/ShowDocument"_qs);
  request.QueryFieldsRef() = query;
  TTicket ticket;
  TVardokFairScheduler::Classify(request, ticket);
  ticket.Client = client;
  return ticket;
}
}  // namespace

// The spellings of one document's request ("0101", "+101", " 101" for 101, a name in any
// case and with blanks around it) ask the same document, and so does a spelling the
// answer says leads to it (a pool's number for its name).
TEST_F(FairSchedulerTest, TheSpellingsOfADocumentAreOneDocument) {
  const struct {
    QStringList first, other;
    bool same;
  } cases[] = {
      {{u"DOCUMENT=101"_qs, u"POOL=Vardok"_qs}, {u"DOCUMENT=0101"_qs, u"POOL=vardok"_qs}, true},
      {{u"DOCUMENT=101"_qs}, {u"DOCUMENT=+101"_qs}, true},
      {{u"DOCUMENT=101"_qs}, {u"DOCUMENT=101   "_qs}, true},
      {{u"DOCUMENT=Plan"_qs}, {u"document= plan "_qs}, true},
      {{u"DOCUMENT=101"_qs}, {u"DOCUMENT=101"_qs, u"Probe=1"_qs}, true},
      {{u"DOCUMENT=101"_qs, u"ObjectID1=ab"_qs}, {u"DOCUMENT=101"_qs, u"OBJECTID1=ab"_qs}, true},
      {{u"DOCUMENT=101"_qs}, {u"DOCUMENT=102"_qs}, false},
      {{u"DOCUMENT=101"_qs, u"ObjectID1=ab"_qs}, {u"DOCUMENT=101"_qs, u"ObjectID1=cd"_qs}, false},
  };
  for (const auto& c : cases) {
    const TTicket a = DocumentRequestTicket("x", c.first), b = DocumentRequestTicket("x", c.other);
    EXPECT_EQ(a.DocumentKey == b.DocumentKey, c.same) << c.first.join(u'&').toStdString() << " / "
                                                       << c.other.join(u'&').toStdString();
  }
  // A pool's number is another spelling until an answer names the document it led to.
  TTicket byName = DocumentRequestTicket("user:u", {u"DOCUMENT=101"_qs, u"POOL=Vardok"_qs});
  byName.Anonymous = false;
  ASSERT_EQ(scheduler.Admit(byName).Status, 0);
  EXPECT_EQ(scheduler.Charge(byName, 200'000'000, "Vardok #101").Status, 0);
  scheduler.Release(byName, 200'000'000);
  TTicket byNumber = DocumentRequestTicket("user:w", {u"DOCUMENT=101"_qs, u"PORTAL=1"_qs});
  byNumber.Anonymous = false;
  ASSERT_EQ(scheduler.Admit(byNumber).Status, 0);
  EXPECT_EQ(byNumber.DocumentBytes, 0);
  EXPECT_EQ(scheduler.Charge(byNumber, 200'000'000, "Vardok #101").Status, 0);
  scheduler.Release(byNumber, 200'000'000);
  TTicket again = DocumentRequestTicket("user:v", {u"DOCUMENT=0101"_qs, u"PORTAL=1"_qs});
  again.Anonymous = false;
  ASSERT_EQ(scheduler.Admit(again).Status, 0);
  EXPECT_EQ(again.DocumentBytes, 200'000'000);
  EXPECT_TRUE(again.Drawing);
}

// Anonymous addresses that ask a 200 MB document at once and read nothing get no more
// of it than their budgets hold (250 MB each, 500 MB all together), whether the size is
// known at admission or only when the answer is made, under any spelling. When their
// connections end they pay what they took: the rest goes back, so the next anonymous
// client gets its small document at once, and a budget that holds less than a document is
// refused that document only.
TEST_F(FairSchedulerTest, NonReadingClientsPayWhatTheyTook) {
  scheduler.SetLimits(limits);
  constexpr qint64 kLarge = 200'000'000;
  const std::string document = "Vardok #136";
  const QStringList spellings[] = {
      {u"DOCUMENT=136"_qs},          {u"DOCUMENT=136   "_qs},
      {u"DOCUMENT=0136"_qs},         {u"DOCUMENT=+136"_qs},
      {u"DOCUMENT=136"_qs, u"PORTAL=1"_qs}, {u"DOCUMENT=136"_qs, u"Probe=x"_qs},
  };
  std::vector<TTicket> sending;
  for (const bool learned : {false, true}) {
    int charged = 0;
    for (int k = 0; k < 40; ++k) {
      const std::string client = "127.0." + std::to_string(learned) + "." + std::to_string(k + 1);
      TTicket t = DocumentRequestTicket(client, spellings[k % 6]);
      if (scheduler.Admit(t).Status != 0) continue;
      // The budgets pay when the answer knows its size, before it is sent.
      if (scheduler.Charge(t, kLarge, document).Status == 0) {
        ++charged;
        EXPECT_EQ(t.DocumentBytes, kLarge);
      }
      scheduler.Release(t, kLarge);
      sending.push_back(t);
    }
    // 500 MB hold two.
    EXPECT_EQ(charged, learned ? 0 : 2) << (learned ? "with the size learned" : "after a fresh start");
  }
  // A client whose budget holds less than the document is refused it, by its own words.
  TTicket second = DocumentRequestTicket(sending.front().Client, spellings[0]);
  const TVardokFairScheduler::TRefusal own = scheduler.Admit(second);
  EXPECT_EQ(own.Status, 429);
  // The connections end, each having taken 3 MB of its document.
  for (TTicket& t : sending) scheduler.Refund(t, 3'000'000);
  TTicket small = DocumentRequestTicket("127.0.9.1", {u"DOCUMENT=7"_qs});
  ASSERT_EQ(scheduler.Admit(small).Status, 0);
  EXPECT_EQ(scheduler.Charge(small, 15, "Vardok #7").Status, 0);
  scheduler.Release(small, 15);
  // The budget is back but for what was taken: two documents more go out at once.
  int again = 0;
  for (int k = 0; k < 4; ++k) {
    TTicket t = DocumentRequestTicket("127.0.8." + std::to_string(k + 1), spellings[k]);
    if (scheduler.Admit(t).Status == 0 && scheduler.Charge(t, kLarge, document).Status == 0) ++again;
    scheduler.Release(t, kLarge);
  }
  EXPECT_EQ(again, 2);
}

// A budget still full pays a document larger than itself once; its client then waits the
// debt out at its rate, and so does a token holder's own budget.
TEST_F(FairSchedulerTest, AFullBudgetPaysOneDocumentLargerThanItself) {
  limits.DocumentByteBurst = 100'000'000;
  limits.DocumentBytesPerSecond = 10'000'000;
  scheduler.SetLimits(limits);
  TTicket first = DocumentTicket("user:u", false, u"Huge"_qs);
  ASSERT_EQ(scheduler.Admit(first).Status, 0);
  EXPECT_EQ(scheduler.Charge(first, 300'000'000, "huge").Status, 0);
  scheduler.Release(first, 300'000'000);
  TTicket next = DocumentTicket("user:u", false, u"Other"_qs);
  const TVardokFairScheduler::TRefusal refused = scheduler.Admit(next);
  EXPECT_EQ(refused.Status, 429);
  // 200 MB of debt at 10 MB/s.
  EXPECT_EQ(refused.RetryAfter, 20);
  Wait(20'000);
  EXPECT_EQ(scheduler.Admit(next).Status, 0);
}
