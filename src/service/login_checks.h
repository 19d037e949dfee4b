#pragma once
// The password checks of logins, off the request executor. Each check is a key
// derivation of about a tenth of a second, so a flood of wrong logins from many
// addresses must neither queue without bound nor keep out the clients that log in
// rightly. Checks wait in three lanes, served in this order: clients with a device
// cookie for the name (they logged in before), addresses without a failed login on
// record, all others. Within a lane the clients (device or address) take turns. Each
// lane and each client in it has room for a few checks under way; a login past that
// is refused at once with the seconds after which the lane has room again, before it
// costs any hash work. The HTTP server owns one.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <QtGlobal>

class TVardokLoginChecks {
 public:
  enum TLane { Trusted, NewAddress, Other, LaneCount };
  // The room a login holds from its admission to its answer.
  struct TSlot {
    TLane Lane = Other;
    std::string Client;
    bool Held = false;
  };

  // Threads: a quarter of the processors, 2 to 8 (the derivation needs no memory to
  // speak of; the executor and the connections keep the rest).
  static unsigned DefaultThreads();
  explicit TVardokLoginChecks(unsigned threads = DefaultThreads());
  ~TVardokLoginChecks();
  TVardokLoginChecks(const TVardokLoginChecks&) = delete;
  TVardokLoginChecks& operator=(const TVardokLoginChecks&) = delete;

  // Takes room for the slot's login in its lane: 0, or the seconds after which to try
  // again when the lane, or its client's part of it, is full.
  qint64 Reserve(TSlot& slot);
  void Release(TSlot& slot);
  // Runs the job when its lane and client have their turn.
  void Post(const TSlot& slot, std::function<void()> job);
  // Waits until every posted job has run.
  void Drain();

  unsigned Threads() const { return unsigned(FThreads.size()); }
  // Logins under way per lane at most, and per client in a lane.
  unsigned LaneRoom(TLane lane) const;
  static unsigned ClientRoom(TLane lane);

 private:
  struct TQueue {
    std::unordered_map<std::string, std::deque<std::function<void()>>> Jobs;
    std::deque<std::string> Turns;
    std::unordered_map<std::string, unsigned> Held;
    unsigned HeldTotal = 0;
  };
  void Work();

  std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FIdle;
  TQueue FLanes[LaneCount];
  size_t FWaiting = 0;
  unsigned FBusy = 0;
  // The mean time of one check, for the wait a full lane asks for.
  double FCheckSeconds = 0.15;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};
