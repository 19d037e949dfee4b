// The service's own configuration files and what a request or an administrator sends
// to it: the service tree (".cfg"), the HTML templates (".templates"), the data
// publisher (".publisher"), "UsersAndGroups.set" and "MethodRestrictions.set" read as
// object streams; the request parameters of a query text; the administration
// operations with their JSON data; lines of the error log.
// Input: mode byte (low 3 bits: kind; bit 3: put the file's current header in front),
// then the kind's bytes: for files the file; for request parameters the query text
// (fields separated by "&"); for administration the content text, a zero byte and the
// upload bytes; for the log its text.
#include <QDir>

#include "fuzz_common.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/datapools.h"
#include "service/config/method_restrictions.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/users_and_groups.h"
#include "service/http_server.h"
#include "service/request_params.h"
#include "service/vardok_service.h"
#include "service/web_request.h"

namespace {

// One pool with a layout, so that pool and layout names resolve.
TVClass_HTTP_Server& Server() {
  static std::unique_ptr<TVClass_HTTP_Server> server = [] {
    auto s = TVClass_HTTP_Server::CreateRoot();
    auto* pool = s->ServerConfig()->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    pool->SetName(QStringLiteral("North"));
    pool->SetDatapoolRoot(fuzz::TempFolder() + QStringLiteral("/pools/North"));
    pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>()->SetURLName(QStringLiteral("Main"));
    s->ServerConfig()->SetLogFileFolder(fuzz::TempFolder());
    return s;
  }();
  return *server;
}

void RequestParams(const QByteArray& AQuery) {
  TVardokWebRequest request;
  request.QueryFieldsRef() = QString::fromUtf8(AQuery).split(QLatin1Char('&'));
  TRequestParams params(request, *Server().ServerConfig());
  params.PreparePoolInfo(!AQuery.isEmpty() && (AQuery[0] & 1));
  params.PrepareVardokAdditionalSettings();
  (void)params.PageNumber();
  (void)params.Resolution();
  (void)params.Scale();
  (void)params.ImageType();
  (void)params.PortalNb();
  (void)params.Layout();
  (void)params.LayoutListName();
  (void)params.ToCOMIniParameterString(QStringLiteral("M"), QStringLiteral("http://localhost"));
}

void Administration(const QString& AContent, const QByteArray& AUpload) {
  // A fresh server each time: the operations change the configuration.
  auto server = TVClass_HTTP_Server::CreateRoot();
  auto* pool = server->ServerConfig()->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  const QString root = fuzz::TempFolder() + QStringLiteral("/upload");
  pool->SetDatapoolRoot(root);
  server->ServerConfig()->SetLogFileFolder(fuzz::TempFolder());
  // Objects named by their GUID: "#P" stands for the pool's, "#C" for the configuration's.
  QString content = AContent;
  content.replace(QStringLiteral("#P"), pool->GetGUID());
  content.replace(QStringLiteral("#C"), server->ServerConfig()->GetGUID());
  TVClass_HTTP_Admin* admin = server->ServerConfig()->Admin();
  fuzz::Run([&] { admin->DoAdminRequest(content); });
  TVardokStream s(AUpload);
  fuzz::Run([&] { admin->DoAdminUpload(content, s); });
  QDir(root).removeRecursively();
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const bool header = mode & 8;
  switch (mode & 7) {
    case 0:
      fuzz::Run([&] { fuzz::LoadFile<TVClass_VardokService>(in.Rest(), header); });
      break;
    case 1:
      fuzz::Run([&] { fuzz::LoadFile<TVClass_HTTP_Templates>(in.Rest(), header); });
      break;
    case 2:
      fuzz::Run([&] { fuzz::LoadFile<TVClass_HTTP_DataPublisher>(in.Rest(), header); });
      break;
    case 3:
      fuzz::Run([&] { fuzz::LoadFile<TVClass_UsersAndGroups>(in.Rest(), header); });
      break;
    case 4:
      fuzz::Run([&] { fuzz::LoadFile<TVClass_MethodRestrictionConfig>(in.Rest(), header); });
      break;
    case 5:
      fuzz::Run([&] { RequestParams(in.Rest()); });
      break;
    case 6: {
      const QString content = in.Text();
      Administration(content, in.Rest());
      break;
    }
    default: {
      const QStringList lines = QString::fromUtf8(in.Rest()).split(QLatin1Char('\n'));
      for (const QString& line : lines) {
        auto error = TVClass_HTTPServerError::CreateRoot();
        fuzz::Run([&] { error->FromLogLine(line); });
      }
    }
  }
}
