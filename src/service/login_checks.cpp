/*
 * Runs password checks on a fixed set of threads and limits how many logins may be under way. A
 * login first takes room with Reserve, then its job goes in with Post, and Release gives the room
 * back. Work picks jobs by lane and then by client in turn. One lock guards the queues and
 * counters, and it is not held while a job runs.
 */
#include "service/login_checks.h"

#include <algorithm>
#include <cmath>

unsigned TVardokLoginChecks::DefaultThreads() {
  // 16 processors give 4 threads; 4 processors, or an unknown count of 0, give 2.
  return std::clamp(std::thread::hardware_concurrency() / 4, 2u, 8u);
}

TVardokLoginChecks::TVardokLoginChecks(unsigned threads) {
  for (unsigned k = 0; k < std::max(1u, threads); ++k) FThreads.emplace_back([this] { Work(); });
}

TVardokLoginChecks::~TVardokLoginChecks() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  // Threads leave only when nothing waits, so jobs already posted still run before the joins
  // return.
  FWake.notify_all();
  for (std::thread& t : FThreads) t.join();
}

unsigned TVardokLoginChecks::LaneRoom(TLane lane) const {
  // Returning clients may be many at the start of a working day; each waits for at
  // most four rounds of the threads.
  return (lane == Trusted ? 4 : 2) * Threads();
}

unsigned TVardokLoginChecks::ClientRoom(TLane lane) {
  // One device or one new address logs in once at a time; an address that failed
  // before may be a proxy for several users.
  return lane == Other ? 2 : 1;
}

qint64 TVardokLoginChecks::Reserve(TSlot& slot) {
  if (slot.Held) return 0;
  std::lock_guard lock(FLock);
  TQueue& lane = FLanes[slot.Lane];
  // The lookup creates a count of 0 for a new client; a refusal removes it again below, so refused
  // clients leave no entries behind.
  unsigned& held = lane.Held[slot.Client];
  const auto seconds = [](double s) { return std::max<qint64>(1, qint64(std::ceil(s))); };
  if (held >= ClientRoom(slot.Lane) || lane.HeldTotal >= LaneRoom(slot.Lane)) {
    // With 2 threads, 8 logins held in the lane and a mean of 0.6 seconds, 8 / 2 * 0.6 = 2.4 is
    // rounded up to 3 seconds.
    const unsigned before = held >= ClientRoom(slot.Lane) ? held : lane.HeldTotal / Threads();
    if (held == 0) lane.Held.erase(slot.Client);
    return seconds(double(before) * FCheckSeconds);
  }
  ++held;
  ++lane.HeldTotal;
  slot.Held = true;
  return 0;
}

void TVardokLoginChecks::Release(TSlot& slot) {
  // A second Release of the same slot does nothing, so the counts cannot drop twice.
  if (!slot.Held) return;
  slot.Held = false;
  std::lock_guard lock(FLock);
  TQueue& lane = FLanes[slot.Lane];
  const auto it = lane.Held.find(slot.Client);
  if (it == lane.Held.end()) return;
  --lane.HeldTotal;
  if (--it->second == 0) lane.Held.erase(it);
}

void TVardokLoginChecks::Post(const TSlot& slot, std::function<void()> job) {
  {
    std::lock_guard lock(FLock);
    TQueue& lane = FLanes[slot.Lane];
    std::deque<std::function<void()>>& jobs = lane.Jobs[slot.Client];
    // A client stands in Turns once while it has waiting jobs, however many they are.
    if (jobs.empty()) lane.Turns.push_back(slot.Client);
    jobs.push_back(std::move(job));
    ++FWaiting;
  }
  FWake.notify_one();
}

void TVardokLoginChecks::Drain() {
  std::unique_lock lock(FLock);
  FIdle.wait(lock, [this] { return FWaiting == 0 && FBusy == 0; });
}

void TVardokLoginChecks::Work() {
  std::unique_lock lock(FLock);
  for (;;) {
    FWake.wait(lock, [this] { return FStop || FWaiting > 0; });
    if (FWaiting == 0) return;
    // FWaiting above 0 means that some lane has a turn, so the search ends within the array.
    TQueue* lane = FLanes;
    while (lane->Turns.empty()) ++lane;
    const std::string client = std::move(lane->Turns.front());
    lane->Turns.pop_front();
    const auto it = lane->Jobs.find(client);
    std::function<void()> job = std::move(it->second.front());
    it->second.pop_front();
    // A client with more jobs goes to the back: with A holding 1 and 2 and B holding 3, the order
    // is 1, 3, 2.
    if (it->second.empty())
      lane->Jobs.erase(it);
    else
      lane->Turns.push_back(client);
    --FWaiting;
    // Counted before the lock is given up, or Drain could see no work while this job runs.
    ++FBusy;
    lock.unlock();
    const auto start = std::chrono::steady_clock::now();
    job();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lock.lock();
    // A running mean: 0.15 followed by a check of 0.65 seconds gives 0.12 + 0.13 = 0.25.
    FCheckSeconds = 0.8 * FCheckSeconds + 0.2 * took;
    if (--FBusy == 0 && FWaiting == 0) FIdle.notify_all();
  }
}
