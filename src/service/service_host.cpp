#include "service/service_host.h"

#include <QMetaObject>
#include <QPointer>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "service/config/server_config.h"
#include "service/core_start.h"
#include "service/embedded_default.h"
#include "service/event_log.h"
#include "service/http_server.h"
#include "service/vardok_service.h"

TVardokServiceHost::TVardokServiceHost(QObject* AParent)
    : QObject(AParent), FListener(FExecutor, [this] { return FDispatcher.load(); }) {}

TVardokServiceHost::~TVardokServiceHost() { Shutdown(); }

void TVardokServiceHost::PostLifeCycleMessage(int ACode) {
  QPointer<TVardokServiceHost> self(this);
  QMetaObject::invokeMethod(
      this, [self, ACode] { if (self) self->HandleLifeCycleMessage(ACode); }, Qt::QueuedConnection);
}

void TVardokServiceHost::HandleLifeCycleMessage(int ACode) {
  if (FShutDown) return;
  switch (ACode) {
    case lcc_StartHTTP: StartHTTP(false); break;
    case lcc_ConfigureAdminServer: ConfigureAdminServer(); break;
    case lcc_StartService: StartService(); break;
    case lcc_StopHTTP: StopHTTP(false); break;
    default: return;
  }
  emit LifeCycleHandled(ACode);
}

void TVardokServiceHost::LogError(const std::exception& AError) {
  QStringList lines;
  GetErrorLines(AError, lines);
  for (const QString& line : lines) LogEventError(line);
}

void TVardokServiceHost::StartService() {
  try {
    FExecutor.RunSync([this] {
      QPointer<TVardokServiceHost> self(this);
      CreateVardokService([self](int code) {
        if (self) self->PostLifeCycleMessage(code);
      });
      const QString programData = StartProgramDataFolder();
      const bool fresh = WriteEmbeddedDefaultIfFresh(programData);
      VardokService->Start_VardokCore();
      const QStringList pending = PendingVardokCoreSteps();
      if (!pending.isEmpty())
        LogEventInfo(QStringLiteral("Core start: steps without their loaders in this build: ") +
                     pending.join(QStringLiteral("; ")));
      VardokService->ReadVardokServiceConfig();
      if (fresh) AddEmbeddedDataPool(*VardokService, programData);
      VardokService->Start_SubSystems();
    });
    LogEventInfo(QStringLiteral("Vardok Service ready."));
  } catch (const std::exception& e) {
    LogError(e);
  }
}

quint16 TVardokServiceHost::HTTPPort() const { return FListener.Port(); }

void TVardokServiceHost::StartHTTP(bool AReload) {
  std::lock_guard lock(FHTTPLock);
  if (FListener.Active()) return;
  try {
    FStartupTime = QDateTime::currentDateTime();
    quint32 port = 8090;
    FExecutor.RunSync([&port] {
      if (!VardokService) return;
      TVClass_HTTP_ServerConfig* config = VardokService->GetHTTP_Server()->ServerConfig();
      port = config->Port();
      CurrentUILanguage = config->ServerLanguageID();
      LocalizeFormatSettingsNames();
    });
    if (port == 0 || port > 65535)
      throw EVardokError::CreateStr(QStringLiteral("The configured HTTP port %1 is not valid.").arg(port));
    FListener.Activate(static_cast<quint16>(port));
    LogEventInfo(AReload ? QStringLiteral("HTTP-Server restartet after loading new config.")
                         : QStringLiteral("HTTP-Server started."));
    LogEventInfo(QStringLiteral("HTTP server listening on port %1.").arg(port));
  } catch (const std::exception& e) {
    LogError(e);
  }
}

void TVardokServiceHost::StopHTTP(bool AReload) {
  std::lock_guard lock(FHTTPLock);
  if (!FListener.Active()) return;
  try {
    FListener.Deactivate();
    LogEventInfo(AReload ? QStringLiteral("HTTP-Server stopped while reloading config.")
                         : QStringLiteral("HTTP-Server stopped."));
  } catch (const std::exception& e) {
    LogError(e);
  }
}

void TVardokServiceHost::ConfigureAdminServer() {
  quint32 port = 0;
  try {
    FExecutor.RunSync([&port] {
      if (VardokService) port = VardokService->Adminport();
    });
  } catch (const std::exception& e) {
    LogError(e);
    return;
  }
  LogEventInfo(QStringLiteral("Administration port %1: the administration server is not part of "
                              "this build yet.").arg(port));
}

void TVardokServiceHost::Shutdown() {
  if (FShutDown) return;
  FShutDown = true;
  {
    std::lock_guard lock(FHTTPLock);
    FListener.Deactivate();
  }
  try {
    FExecutor.RunSync([] {
      Stop_VardokCore();
      FreeVardokService();
    });
  } catch (const std::exception& e) {
    LogError(e);
  }
  LogEventInfo(QStringLiteral("Vardok Service stopped."));
  FExecutor.Stop();
}
