#pragma once
// The one thread that owns the model objects and database connections: core start and
// stop, configuration changes and every request run on it, one task at a time. Other
// threads hand their task over and wait for it.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class TVardokExecutor {
 public:
  TVardokExecutor();
  ~TVardokExecutor();
  TVardokExecutor(const TVardokExecutor&) = delete;
  TVardokExecutor& operator=(const TVardokExecutor&) = delete;

  // Runs the task on the executor thread and waits; its exception is raised here. A task
  // of the executor thread itself runs at once.
  void RunSync(const std::function<void()>& ATask);
  // Finishes the queued tasks and ends the thread; later tasks run on the caller's thread.
  void Stop();
  bool OnExecutorThread() const;

 private:
  void Loop();

  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<std::function<void()>> FQueue;
  bool FStopping = false;
  std::thread FThread;
};
