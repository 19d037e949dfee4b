#pragma once
// The one thread that owns the model objects and database connections: core start and
// stop, configuration changes and every request run on it, one task at a time. Other
// threads hand their task over and wait for it. The thread runs an event loop, so the
// timers of the objects it owns (the request manager's cache timer) fire there.

#include <QObject>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

class QEventLoop;

class TVardokExecutor {
 public:
  TVardokExecutor();
  ~TVardokExecutor();
  TVardokExecutor(const TVardokExecutor&) = delete;
  TVardokExecutor& operator=(const TVardokExecutor&) = delete;

  // Runs the task on the executor thread and waits; its exception is raised here. A task
  // of the executor thread itself runs at once.
  void RunSync(const std::function<void()>& ATask);
  // Queues the task without waiting; after Stop it runs on the caller's thread.
  void Post(std::function<void()> ATask);
  // Finishes the queued tasks and ends the thread; later tasks run on the caller's thread.
  // It returns once the thread is gone, its thread-local objects (a connection of its
  // own among them) included.
  void Stop();
  bool OnExecutorThread() const;

 private:
  void Run(std::promise<void>& AStarted);

  // A plain thread rather than a QThread: waiting for a QThread returns before the
  // thread's thread-local objects are destroyed, and those would then be destroyed
  // beside the program's exit.
  std::thread FThread;
  std::thread::id FThreadId;
  // Both live on the executor thread and are made and freed there.
  QObject* FContext = nullptr;
  QEventLoop* FLoop = nullptr;
  std::atomic<bool> FStopping{false};
};
