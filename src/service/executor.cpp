#include "service/executor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <future>

#include <pthread.h>

TVardokExecutor::TVardokExecutor() {
  std::promise<void> started;
  std::future<void> ready = started.get_future();
  FThread = std::thread([this, &started] { Run(started); });
  ready.get();
}

TVardokExecutor::~TVardokExecutor() {
  Stop();
  // Freed by a task of its own, the thread cannot wait for itself: it ends after that task.
  if (FThread.joinable()) FThread.detach();
}

void TVardokExecutor::Run(std::promise<void>& AStarted) {
  ::pthread_setname_np(::pthread_self(), "vardok-executor");
  QThread::currentThread()->setObjectName(QStringLiteral("vardok-executor"));
  FThreadId = std::this_thread::get_id();
  {
    QEventLoop loop;
    QObject context;
    FLoop = &loop;
    FContext = &context;
    AStarted.set_value();
    loop.exec();
    // A task handed over while the stop was being queued still runs.
    QCoreApplication::sendPostedEvents(&context);
    FContext = nullptr;
    FLoop = nullptr;
  }
}

bool TVardokExecutor::OnExecutorThread() const { return std::this_thread::get_id() == FThreadId; }

void TVardokExecutor::Post(std::function<void()> ATask) {
  if (FStopping) {
    ATask();
    return;
  }
  QMetaObject::invokeMethod(FContext, std::move(ATask), Qt::QueuedConnection);
}

void TVardokExecutor::RunSync(const std::function<void()>& ATask) {
  if (OnExecutorThread() || FStopping) {
    ATask();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  QMetaObject::invokeMethod(
      FContext,
      [&ATask, done] {
        try {
          ATask();
          done->set_value();
        } catch (...) {
          done->set_exception(std::current_exception());
        }
      },
      Qt::QueuedConnection);
  result.get();
}

void TVardokExecutor::Stop() {
  if (!FStopping.exchange(true)) {
    // Queued after every task posted so far, so those run first.
    QEventLoop* loop = FLoop;
    QMetaObject::invokeMethod(FContext, [loop] { loop->quit(); }, Qt::QueuedConnection);
  }
  // Asked by a task of its own, the thread ends once that task is done.
  if (!OnExecutorThread() && FThread.joinable()) FThread.join();
}
