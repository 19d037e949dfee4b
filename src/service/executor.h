#pragma once
// The one thread that owns the model objects and database connections: core start and
// stop, configuration changes and every request run on it, one task at a time. Other
// threads hand their task over and wait for it. The thread runs an event loop, so the
// timers of the objects it owns (the request manager's cache timer) fire there.

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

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
  void Stop();
  bool OnExecutorThread() const;

 private:
  std::unique_ptr<QThread> FThread;
  std::unique_ptr<QObject> FContext;
  std::atomic<bool> FStopping{false};
};
