#include "service/service_host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <memory>

#include "framework/config/vardok_config.h"
#include "framework/config/system_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "core/zip/zip_helpers.h"
#include "service/config/owner_only_file.h"
#include "service/config/server_config.h"
#include "service/core_start.h"
#include "service/data/data_maps.h"
#include "service/embedded_default.h"
#include "service/event_log.h"
#include "service/http_server.h"
#include "service/request_manager.h"
#include "service/vardok_service.h"
#include "service/web_token.h"

namespace {
bool VerifiedBearerToken(const TVardokWebRequest& ARequest, const QByteArray& AKey, TVardokVerifiedTokens& ATokens,
                         TWebTokenClaims& AClaims) {
  const QString header = ARequest.Header(QStringLiteral("Authorization"));
  return header.startsWith(QStringLiteral("Bearer ")) &&
         ATokens.Verify(header.mid(7), AKey, QDateTime::currentSecsSinceEpoch(), AClaims);
}
}  // namespace

TVardokServiceHost::TVardokServiceHost(QObject* AParent)
    : QObject(AParent),
      FBridge([this](TVardokWebRequest& request, TVardokWebResponse& response) {
        HandleRequest(request, response);
      }) {
  FBridge.SetDispatcher([this](std::function<void()> job) { FExecutor.Post(std::move(job)); });
  // A stored value refused for what it unpacks to is a fault of the stored data: the log
  // keeps which, whatever the answer says.
  SetUnzipRefusalReport([](const QString& text) { LogEventError(text); });
}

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

void TVardokServiceHost::LogError(const std::exception& AError) const {
  LogServiceError(EventLogName(), AError);
}

void TVardokServiceHost::StartFailed(const std::exception& AError) {
  FStarting = false;
  LogStartError(AError);
  LogStartMessage(QStringLiteral("Vardok Service could not start."));
  emit FatalStartError();
}

void TVardokServiceHost::StartFinished() {
  FStarting = false;
  QString programData;
  try {
    FExecutor.RunSync([&programData] {
      if (VardokConfig) programData = VardokConfig->ConfigSystem()->ProgramDataFolder();
    });
  } catch (const std::exception&) {
  }
  QStringList lines{QStringLiteral("Vardok Service is running.")};
  if (FBridge.Active()) {
    const QString base = QStringLiteral("http://localhost:%1").arg(FBridge.Port());
    lines << QStringLiteral("  Login page:         %1/").arg(base)
          << QStringLiteral("  API description:    %1/swagger/swagger.html").arg(base)
          << QStringLiteral("  Data API:           %1/api/... (Bearer token from %1/Login)").arg(base);
  } else {
    lines << QStringLiteral("  HTTP is not started (AutostartHTTP is off).");
  }
  if (FAdminServer.Active())
    lines << QStringLiteral("  Administration:     127.0.0.1 port %1").arg(FAdminServer.Port());
  const QString passwordFile = programData + QStringLiteral("first-administrator-password.txt");
  if (!programData.isEmpty() && QFileInfo(passwordFile).isFile())
    lines << QStringLiteral("  First administrator: web login \"admin\", password in %1").arg(passwordFile);
  if (!programData.isEmpty()) lines << QStringLiteral("  Data folder:        %1").arg(programData);
  lines << QStringLiteral("  First steps:        docs/getting-started.md (log in, create a project and a "
                          "borehole, write and read its data with curl)");
  LogStartMessage(lines.join(u'\n'));
}

// Runs on the executor thread: the web module routes the request through the request
// manager of the service's current HTTP server object.
void TVardokServiceHost::HandleRequest(TVardokWebRequest& ARequest, TVardokWebResponse& AResponse) {
  if (!VardokService || !FModule) {
    AResponse.SetStatusCode(503);
    AResponse.SetContentType(QStringLiteral("text/plain"));
    AResponse.SetContentText(QStringLiteral("Service Unavailable"));
    return;
  }
  FModule->HandleRequest(ARequest, AResponse);
}

void TVardokServiceHost::StartService() {
  FStarting = true;
  try {
    FExecutor.RunSync([this] {
      QPointer<TVardokServiceHost> self(this);
      CreateVardokService([self](int code) {
        if (self) self->PostLifeCycleMessage(code);
      });
      FModule = std::make_unique<TVardokHTTPModule>(*VardokService, [] {
        TVClass_HTTP_RequestManager* manager = VardokService->GetHTTP_Server()->RequestManager();
        manager->SetWebSite(VardokService.get());
        return manager;
      });
      // Before any database is opened: one that is new gets the map of its objects,
      // also when it is made on a server after the first start.
      InstallDefaultMapForNewDatabases();
      // What the service writes is its user's only, from the first file of a fresh
      // installation on.
      RestrictNewFilesToOwner();
      const QString programData = StartProgramDataFolder();
      const bool fresh = WriteEmbeddedDefaultIfFresh(programData);
      RestrictDataFolderToOwner(programData);
      VardokService->Start_VardokCore();
      const QStringList pending = PendingVardokCoreSteps();
      if (!pending.isEmpty())
        LogEventInfo(QStringLiteral("Core start: steps without their loaders in this build: ") +
                     pending.join(QStringLiteral("; ")));
      VardokService->ReadVardokServiceConfig();
      SetWebObjectIDSecret(OwnerOnlySecret(TVClass_VardokService::GetConfigFileName_ObjectIDSecret(), 32));
      if (fresh) AddEmbeddedDataPool(*VardokService, programData);
      FExpectHTTP = VardokService->AutostartHTTP();
      VardokService->Start_SubSystems();
    });
    LogEventInfo(QStringLiteral("Vardok Service ready."));
  } catch (const std::exception& e) {
    StartFailed(e);
  }
}

QDateTime TVardokServiceHost::StartupTime() const {
  std::lock_guard lock(FHTTPLock);
  return FStartupTime;
}

QString TVardokServiceHost::StartHTTP(bool AReload) {
  std::lock_guard lock(FHTTPLock);
  if (FShutDown) return QStringLiteral("The service is shutting down.");
  if (FBridge.Active()) return QString();
  try {
    FStartupTime = QDateTime::currentDateTime();
    quint32 port = 0;
    QByteArray key;
    TVardokHTTPLimits limits;
    FExecutor.RunSync([&port, &key, &limits] {
      if (!VardokService) throw EVardokError::CreateStr(QStringLiteral("The service is not started."));
      TVClass_HTTP_ServerConfig* config = VardokService->GetHTTP_Server()->ServerConfig();
      port = config->Port();
      key = VardokService->JWTKey();
      limits = VardokService->HTTPLimits();
      CurrentUILanguage = config->ServerLanguageID();
      LocalizeFormatSettingsNames();
    });
    if (port == 0 || port > 65535)
      throw EVardokError::CreateStr(QStringLiteral("The configured HTTP port %1 is not valid.").arg(port));
    FBridge.SetLimits(limits);
    // Only requests that carry a valid token send a body here (SetData): the body of
    // any other is refused from its headers, before a byte of it is read. The key
    // changes only with a reload, which starts HTTP again.
    // The HTTP threads verify the token of every request for these two; verified tokens
    // are remembered as the request manager remembers them, since an HMAC per request
    // was most of what a data request cost those threads.
    auto tokens = std::make_shared<TVardokVerifiedTokens>();
    FBridge.SetBodyGate([key, tokens](const TVardokWebRequest& request) {
      TWebTokenClaims claims;
      return VerifiedBearerToken(request, key, *tokens, claims);
    });
    // A logged-in user has one budget wherever the requests come from; anyone else has
    // the budget of the address. Images embedded in portal pages carry the token in the
    // query field "token", as the portal's token check reads it.
    FBridge.SetClientIdentity([key, tokens](TVardokWebRequest& request) {
      TWebTokenClaims claims;
      if (VerifiedBearerToken(request, key, *tokens, claims)) {
        // The executor takes the claims while this key is the one in force; a reloaded
        // configuration has another.
        std::string subject = claims.Subject.toStdString();
        request.SetVerifiedBearer({key, std::move(claims)});
        return subject;
      }
      const QString token = request.QueryValue(QStringLiteral("token"));
      if (!token.isEmpty() && !request.Header(QStringLiteral("Authorization")).startsWith(QStringLiteral("Bearer ")) &&
          VerifyWebToken(token, key, QDateTime::currentSecsSinceEpoch(), claims))
        return claims.Subject.toStdString();
      return std::string();
    });
    FBridge.Start(static_cast<quint16>(port));
    LogServiceInfo(EventLogName(), AReload ? QStringLiteral("HTTP-Server restartet after loading new config.")
                                           : QStringLiteral("HTTP-Server started."));
    LogEventInfo(QStringLiteral("HTTP server listening on port %1.").arg(port));
  } catch (const std::exception& e) {
    if (FStarting && !AReload)
      StartFailed(e);
    else
      LogError(e);
    return QString::fromUtf8(e.what());
  }
  if (FStarting && !AReload) StartFinished();
  return QString();
}

void TVardokServiceHost::StopHTTP(bool AReload) {
  std::lock_guard lock(FHTTPLock);
  if (!FBridge.Active()) return;
  try {
    FBridge.Stop();
    LogServiceInfo(EventLogName(), AReload ? QStringLiteral("HTTP-Server stopped while reloading config.")
                                           : QStringLiteral("HTTP-Server stopped."));
  } catch (const std::exception& e) {
    LogError(e);
  }
}

void TVardokServiceHost::ConfigureAdminServer() {
  try {
    quint32 port = 0;
    FExecutor.RunSync([&port] {
      if (VardokService) port = VardokService->Adminport();
    });
    if (port == 0 || port > 65535)
      throw EVardokError::CreateStr(QStringLiteral("The configured administration port %1 is not valid.").arg(port));
    FAdminServer.Stop();
    FAdminServer.SetPort(static_cast<quint16>(port));
    RegisterAdminCommands(FAdminServer, *this);
    FAdminServer.Start();
    LogEventInfo(QStringLiteral("Administration server listening on 127.0.0.1 port %1.").arg(FAdminServer.Port()));
  } catch (const std::exception& e) {
    if (FStarting) {
      StartFailed(e);
      return;
    }
    LogError(e);
    return;
  }
  if (FStarting && !FExpectHTTP) StartFinished();
}

void TVardokServiceHost::ReadVardokServiceConfig() {
  FExecutor.RunSync([] {
    if (VardokService) VardokService->ReadVardokServiceConfig();
  });
}

QString TVardokServiceHost::MainIniFileName() const {
  QString name;
  const_cast<TVardokExecutor&>(FExecutor).RunSync([&name] {
    if (VardokConfig) name = VardokConfig->VardokIniFileName();
  });
  return name;
}

QString TVardokServiceHost::FileVersion() const {
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral("1.0.0.0") : version;
}

QString TVardokServiceHost::ExecutablePath() const { return QCoreApplication::applicationFilePath(); }

QString TVardokServiceHost::GetDatabaseList() {
  QString list;
  FExecutor.RunSync([&list] {
    if (VardokService) list = VardokService->GetDatabaseList();
  });
  return list;
}

TVardokTCPServer::TObjectReply TVardokServiceHost::ServiceMessagesReply() {
  TVardokTCPServer::TObjectReply reply;
  FExecutor.RunSync([&reply, this] {
    if (!VardokService) return;
    reply.Stream = VardokService->MessageStack()->SaveToBytes();
    reply.AfterSend = [this] {
      FExecutor.RunSync([] {
        if (VardokService) VardokService->MessageStack()->SetTransmitted(true);
      });
    };
  });
  return reply;
}

TVardokTCPServer::TObjectReply TVardokServiceHost::RequestHistoryReply() {
  TVardokTCPServer::TObjectReply reply;
  FExecutor.RunSync([&reply, this] {
    if (!VardokService) return;
    reply.Stream = VardokService->GetHTTP_Server()->RequestHistory()->SaveToBytes();
    reply.AfterSend = [this] {
      FExecutor.RunSync([] {
        if (VardokService) VardokService->GetHTTP_Server()->RequestHistory()->SetTransmitted(true);
      });
    };
  });
  return reply;
}

void TVardokServiceHost::Shutdown() {
  if (FShutDown) return;
  {
    std::lock_guard lock(FHTTPLock);
    FShutDown = true;
    // No request or command runs while the core is taken down.
    FBridge.Stop();
  }
  FAdminServer.Stop();
  try {
    FExecutor.RunSync([this] {
      FModule.reset();
      Stop_VardokCore();
      FreeVardokService();
    });
  } catch (const std::exception& e) {
    LogError(e);
  }
  LogServiceInfo(EventLogName(), QStringLiteral("Vardok Service stopped."));
  FExecutor.Stop();
}
