// Fetching the unit definitions from the update endpoint, and taking a fetched
// file over only once it has been loaded and checked on its own.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <mutex>

#include "core/vardok_error.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

namespace {

std::mutex gEndpointLock;
QString gEndpoint;

QString ConfigFile(const QString& AConfigFolder) {
  return AConfigFolder + QLatin1Char('/') + QString::fromUtf16(UnitConversionFileName);
}

}  // namespace

void SetUnitDefinitionsEndpoint(const QString& AEndpoint) {
  std::lock_guard<std::mutex> lock(gEndpointLock);
  gEndpoint = AEndpoint;
}

QString UnitDefinitionsEndpoint() {
  std::lock_guard<std::mutex> lock(gEndpointLock);
  return gEndpoint;
}

QByteArray FetchUnitDefinitions(QString& AError) {
  AError.clear();
  const QString endpoint = UnitDefinitionsEndpoint();
  if (endpoint.isEmpty()) {
    AError = QStringLiteral("no endpoint for unit definitions");
    return {};
  }
  QString base = endpoint;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QUrl url(base + QStringLiteral("/vardok/VARDOKUNITCONVERSION.SYS"));
  if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) {
    AError = QStringLiteral("the endpoint for unit definitions must be an https address: ") + endpoint;
    return {};
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(ssl);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(UnitDefinitionsTimeoutMs);

  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool tooLarge = false;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
    if (received > UnitDefinitionsMaxBytes || total > UnitDefinitionsMaxBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  deadline.start(UnitDefinitionsTimeoutMs);
  if (!reply->isFinished()) loop.exec();

  QByteArray bytes;
  if (tooLarge)
    AError = QStringLiteral("the unit definitions exceed the size limit");
  else if (reply->error() != QNetworkReply::NoError)
    AError = reply->errorString();
  else
    bytes = reply->readAll();
  if (bytes.size() > UnitDefinitionsMaxBytes) {
    AError = QStringLiteral("the unit definitions exceed the size limit");
    bytes.clear();
  }
  return bytes;  // the manager frees the reply
}

std::unique_ptr<TVClass_VUnitSystem> LoadCheckedUnitSystem(const QByteArray& ABytes) {
  auto system = TVClass_VUnitSystem::CreateLocal();
  TVardokStream S(ABytes);
  quint16 old = 0;
  S.CheckStream(system->GetStmIdf(old));
  S.SetPosition(0);
  system->LoadVardokClassFromStream(S);
  if (!system->HasUnitDefinitions()) throw EVardokError::CreateRes(1035);
  if (!system->BuildUnitIndex()) throw EVardokError::CreateRes(8775);
  const TVClass_VUnitSystem_UnitsGroups* groups = system->UnitGroups();
  for (qint32 g = 0; g < groups->Count(); ++g) {
    const TVClass_VUnitSystem_Units* units = groups->Group(g)->Units();
    for (qint32 u = 0; u < units->Count(); ++u) {
      TVClass_VUnitSystem_Unit* unit = units->Unit(u);
      TTV_ValidInfo info;
      if (!unit->ClassIsValid(unit, &info)) throw EVardokError::CreateStr(info.ErrorMessage);
      // Every definition must parse and lead to base units (no cycle, no failure).
      TUnitConversionProtocol protocol;
      std::unique_ptr<TAffineConstant> affine;
      const QString symbol = unit->UnitShortName();
      if (!system->SearchConversion(symbol, symbol, affine, protocol))
        throw EVardokError::CreateStr(symbol + QStringLiteral(": ") + protocol.Reason);
    }
  }
  return system;
}

bool TryDownloadAndSave(TVClass_VUnitSystem& ASystem, const QString& AConfigFolder) {
  QString error;
  const QByteArray bytes = FetchUnitDefinitions(error);
  if (bytes.isEmpty()) {
    qWarning("Unit definitions not fetched: %s", qUtf8Printable(error));
    return false;
  }
  try {
    std::unique_ptr<TVClass_VUnitSystem> fetched = LoadCheckedUnitSystem(bytes);
    ASystem.AssignClass(fetched.get());
    ASystem.BuildUnitIndex();
  } catch (const std::exception& e) {
    qWarning("Fetched unit definitions refused: %s", e.what());
    return false;
  }
  try {
    ASystem.SaveVardokClassToFile(ConfigFile(AConfigFolder));
  } catch (const std::exception& e) {
    qWarning("Unit definitions not saved: %s", e.what());
  }
  return true;
}

quint16 UpdateFromUnitSystem(TVClass_VUnitSystem& ASystem, const TVClass_VUnitSystem& ANew,
                             const QString& AConfigFolder) {
  if (ANew.Version() <= ASystem.Version()) return 8781;
  const_cast<TVClass_VUnitSystem&>(ANew).SaveVardokClassToFile(ConfigFile(AConfigFolder));
  ASystem.AssignClass(&ANew);
  ASystem.BuildUnitIndex();
  return 5644;
}

quint16 UserUpdateFile(TVClass_VUnitSystem& ASystem, const QString& AConfigFolder) {
  QString error;
  const QByteArray bytes = FetchUnitDefinitions(error);
  if (bytes.isEmpty()) {
    qWarning("Unit definitions not fetched: %s", qUtf8Printable(error));
    return 0;
  }
  std::unique_ptr<TVClass_VUnitSystem> fetched;
  try {
    fetched = LoadCheckedUnitSystem(bytes);
  } catch (const std::exception& e) {
    qWarning("Fetched unit definitions refused: %s", e.what());
    return 0;
  }
  return UpdateFromUnitSystem(ASystem, *fetched, AConfigFolder);
}
