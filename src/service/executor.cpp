#include "service/executor.h"

#include <future>

TVardokExecutor::TVardokExecutor() : FThread([this] { Loop(); }) {}

TVardokExecutor::~TVardokExecutor() { Stop(); }

bool TVardokExecutor::OnExecutorThread() const { return std::this_thread::get_id() == FThread.get_id(); }

void TVardokExecutor::Loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(FLock);
      FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
      if (FQueue.empty()) return;
      task = std::move(FQueue.front());
      FQueue.pop_front();
    }
    task();
  }
}

void TVardokExecutor::RunSync(const std::function<void()>& ATask) {
  if (OnExecutorThread()) {
    ATask();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  bool stopping = false;
  {
    std::lock_guard lock(FLock);
    stopping = FStopping;
    if (!stopping)
      FQueue.emplace_back([&ATask, done] {
      try {
        ATask();
        done->set_value();
      } catch (...) {
        done->set_exception(std::current_exception());
      }
    });
  }
  if (stopping) {
    ATask();
    return;
  }
  FWake.notify_one();
  result.get();
}

void TVardokExecutor::Stop() {
  {
    std::lock_guard lock(FLock);
    FStopping = true;
  }
  FWake.notify_all();
  if (FThread.joinable() && !OnExecutorThread()) FThread.join();
}
