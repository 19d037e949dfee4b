#pragma once
// The host of the service: drives the life cycle through four codes handled on the main
// thread (1 start HTTP, 2 configure the administration server, 3 start the service,
// 4 stop HTTP), owns the executor thread and the HTTP server, and takes everything down
// in order at shut-down. The main window only adds its button on top of it.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "service/executor.h"
#include "service/http_listener.h"
#include "service/web_request.h"

class TVardokServiceHost : public QObject {
  Q_OBJECT

 public:
  explicit TVardokServiceHost(QObject* AParent = nullptr);
  ~TVardokServiceHost() override;

  // Posts a life-cycle code to the host's own thread; safe from any thread.
  void PostLifeCycleMessage(int ACode);
  // Handles one code; other codes are ignored.
  void HandleLifeCycleMessage(int ACode);

  // Code 3: creates the service object, starts the core, reads the configuration and
  // starts the sub-systems. An error is written to the event log and ends the step.
  void StartService();
  // Idempotent; serialised so that no start overlaps a stop.
  void StartHTTP(bool AReload);
  void StopHTTP(bool AReload);
  // Code 2: the administration server joins with its command set; until then the code
  // only reports the port it will use.
  void ConfigureAdminServer();
  // Deactivates the servers, stops the core, frees the service object and writes
  // "Vardok Service stopped.". Runs once.
  void Shutdown();

  bool HTTPActive() const { return FListener.Active(); }
  quint16 HTTPPort() const;
  QDateTime StartupTime() const { return FStartupTime; }
  TVardokExecutor& Executor() { return FExecutor; }
  // The web module answers requests through this dispatcher; nil answers "not routed".
  void SetDispatcher(IVardokWebDispatcher* ADispatcher) { FDispatcher = ADispatcher; }

 signals:
  // Emitted on the host's thread after every handled code (the window refreshes its button).
  void LifeCycleHandled(int ACode);

 private:
  void LogError(const std::exception& AError);

  TVardokExecutor FExecutor;
  std::atomic<IVardokWebDispatcher*> FDispatcher{nullptr};
  TVardokHTTPListener FListener;
  std::mutex FHTTPLock;
  QDateTime FStartupTime;
  bool FShutDown = false;
};
