// The executor thread: tasks in order on one thread with its own event loop, and a stop
// that returns only when the thread and everything it kept are gone.

#include <gtest/gtest.h>

#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "service/executor.h"

namespace {

// A thread-local object of the executor thread that takes a while to go, as a database
// connection of its own does.
struct TSlowToFree {
  std::atomic<bool>* Freed = nullptr;
  ~TSlowToFree() {
    if (!Freed) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Freed->store(true);
  }
};

TEST(Executor, StopReturnsOnlyOnceTheThreadsOwnObjectsAreFreed) {
  std::atomic<bool> freed{false};
  {
    TVardokExecutor executor;
    executor.RunSync([&freed] {
      thread_local TSlowToFree kept;
      kept.Freed = &freed;
    });
    executor.Stop();
    // Anything the thread still freed after this point would race with the program's exit.
    EXPECT_TRUE(freed.load());
  }
  EXPECT_TRUE(freed.load());
}

TEST(Executor, TasksRunInOrderOnOneThreadAndFaultsComeBackToTheCaller) {
  TVardokExecutor executor;
  std::vector<int> order;
  std::thread::id runner;
  for (int k = 0; k < 50; ++k)
    executor.Post([&order, &runner, k] {
      if (k == 0) runner = std::this_thread::get_id();
      EXPECT_EQ(std::this_thread::get_id(), runner);
      order.push_back(k);
    });
  bool onExecutor = false;
  executor.RunSync([&] { onExecutor = executor.OnExecutorThread(); });
  EXPECT_TRUE(onExecutor);
  EXPECT_FALSE(executor.OnExecutorThread());
  ASSERT_EQ(order.size(), 50u);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(order[size_t(k)], k);
  EXPECT_NE(runner, std::this_thread::get_id());
  EXPECT_THROW(executor.RunSync([] { throw std::runtime_error("refused"); }), std::runtime_error);

  // A task of the executor that waits for another one runs it at once.
  int inner = 0;
  executor.RunSync([&] { executor.RunSync([&] { inner = 1; }); });
  EXPECT_EQ(inner, 1);

  // Posted before the stop, a task still runs; after it, tasks run on the caller's thread.
  std::atomic<int> ranBefore{0};
  executor.Post([&ranBefore] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ranBefore = 1;
  });
  executor.Stop();
  EXPECT_EQ(ranBefore.load(), 1);
  std::thread::id after;
  executor.RunSync([&after] { after = std::this_thread::get_id(); });
  EXPECT_EQ(after, std::this_thread::get_id());
  executor.Post([&after] { after = std::thread::id(); });
  EXPECT_EQ(after, std::thread::id());
}

TEST(Executor, TimersOfItsObjectsFireOnItsThread) {
  TVardokExecutor executor;
  std::atomic<bool> fired{false};
  std::atomic<bool> onExecutor{false};
  executor.RunSync([&] {
    QTimer::singleShot(10, [&] {
      onExecutor = executor.OnExecutorThread();
      fired = true;
    });
  });
  // Looked for until it has fired, however late a loaded machine lets the timer run.
  for (int k = 0; k < 6000 && !fired; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fired.load());
  EXPECT_TRUE(onExecutor.load());
}

TEST(Executor, AStopAskedByItsOwnTaskEndsTheThreadAfterThatTask) {
  TVardokExecutor executor;
  bool ranOn = false;
  executor.RunSync([&] {
    executor.Stop();
    ranOn = true;
  });
  EXPECT_TRUE(ranOn);
  // The stop from another thread now waits for the thread to end.
  executor.Stop();
  std::thread::id after;
  executor.RunSync([&after] { after = std::this_thread::get_id(); });
  EXPECT_EQ(after, std::this_thread::get_id());
}

}  // namespace
