#pragma once
// The host of the service: drives the life cycle through four codes handled on the main
// thread (1 start HTTP, 2 configure and start the administration server, 3 start the
// service, 4 stop HTTP), owns the executor thread, the HTTP server with the web module
// and the administration server, and takes everything down in order at shut-down. The
// main window only adds its button on top of it.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <mutex>

#include "service/admin_commands.h"
#include "service/admin_tcp_server.h"
#include "service/executor.h"
#include "service/http_bridge.h"
#include "service/web_module.h"

class TVardokServiceHost : public QObject, public IVardokAdminHost {
  Q_OBJECT

 public:
  explicit TVardokServiceHost(QObject* AParent = nullptr);
  ~TVardokServiceHost() override;

  // Posts a life-cycle code to the host's own thread; safe from any thread.
  void PostLifeCycleMessage(int ACode);
  // Handles one code; other codes are ignored.
  void HandleLifeCycleMessage(int ACode);

  // Code 3: creates the service object, starts the core, reads the configuration and
  // starts the sub-systems. An error is written to the event log and to stderr and ends
  // the start: FatalStartError is emitted (the program exits with it). So is a failure of
  // the first start of the administration server or of HTTP; later ones (a reload) are
  // only logged. When everything listens, the start message names the served addresses.
  void StartService();
  // Idempotent; serialised so that no start overlaps a stop.
  QString StartHTTP(bool AReload) override;
  void StopHTTP(bool AReload) override;
  // Code 2: (re)starts the administration server on the configured port (loopback only).
  void ConfigureAdminServer();
  // Deactivates the servers, stops the core, frees the service object and writes
  // "Vardok Service stopped.". Runs once.
  void Shutdown();

  bool HTTPActive() const override { return FBridge.Active(); }
  quint16 HTTPPort() const { return FBridge.Port(); }
  bool AdminActive() const { return FAdminServer.Active(); }
  quint16 AdminPort() const { return FAdminServer.Port(); }
  QDateTime StartupTime() const override;
  TVardokExecutor& Executor() { return FExecutor; }

  // IVardokAdminHost
  void ReadVardokServiceConfig() override;
  QString MainIniFileName() const override;
  QString FileVersion() const override;
  QString ExecutablePath() const override;
  QString GetDatabaseList() override;
  TVardokTCPServer::TObjectReply ServiceMessagesReply() override;
  TVardokTCPServer::TObjectReply RequestHistoryReply() override;

 signals:
  // Emitted on the host's thread after every handled code (the window refreshes its button).
  void LifeCycleHandled(int ACode);
  // The start failed; the reason is in the log and on stderr.
  void FatalStartError();

 private:
  void HandleRequest(TVardokWebRequest& ARequest, TVardokWebResponse& AResponse);
  void LogError(const std::exception& AError) const;
  // During the start: logs the error to stderr as well and emits FatalStartError.
  void StartFailed(const std::exception& AError);
  // The start message, once everything the configuration asks for listens.
  void StartFinished();

  TVardokExecutor FExecutor;
  std::unique_ptr<TVardokHTTPModule> FModule;
  TVardokHTTPBridge FBridge;
  TVardokTCPServer FAdminServer;
  mutable std::mutex FHTTPLock;
  QDateTime FStartupTime;
  bool FShutDown = false;
  // From code 3 until the start message: failures end the program.
  bool FStarting = false;
  bool FExpectHTTP = true;
};
