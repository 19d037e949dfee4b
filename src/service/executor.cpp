#include "service/executor.h"

#include <QMetaObject>
#include <future>

TVardokExecutor::TVardokExecutor() : FThread(std::make_unique<QThread>()), FContext(std::make_unique<QObject>()) {
  FThread->setObjectName(QStringLiteral("vardok-executor"));
  FContext->moveToThread(FThread.get());
  FThread->start();
}

TVardokExecutor::~TVardokExecutor() { Stop(); }

bool TVardokExecutor::OnExecutorThread() const { return QThread::currentThread() == FThread.get(); }

void TVardokExecutor::Post(std::function<void()> ATask) {
  if (FStopping) {
    ATask();
    return;
  }
  QMetaObject::invokeMethod(FContext.get(), std::move(ATask), Qt::QueuedConnection);
}

void TVardokExecutor::RunSync(const std::function<void()>& ATask) {
  if (OnExecutorThread() || FStopping) {
    ATask();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  QMetaObject::invokeMethod(
      FContext.get(),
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
  if (FStopping.exchange(true)) return;
  if (OnExecutorThread()) return;
  // Queued after every task posted so far, so those run first.
  QThread* thread = FThread.get();
  QMetaObject::invokeMethod(FContext.get(), [thread] { thread->quit(); }, Qt::QueuedConnection);
  FThread->wait();
}
