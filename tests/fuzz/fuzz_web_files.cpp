// The names of a request that map to files: the path of a web-root page and the layout
// and layout-list names a portal request takes from its pool's folder. Input: mode byte
// (bit 0: the name goes to the pool, else to the web root; bit 1: a layout list), then
// the name. A web-root file lies below the root by its name; a pool file, also after its
// links are followed, inside the pool's folder, so a link there pointing out is refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fuzz_common.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/request_params.h"
#include "service/web_module.h"
#include "service/web_request.h"

namespace {

void Write(const QString& AFileName) {
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  fuzz::WriteFile(AFileName, "x");
}

// A web root with pages, a pool folder with layouts, a link in it to a layout outside, and
// the folder outside both.
struct TFolders {
  QString Web, Pool, Outside;
  TFolders() {
    const QString base = fuzz::TempFolder() + QStringLiteral("/files");
    Web = base + QStringLiteral("/web");
    Pool = base + QStringLiteral("/pool");
    Outside = base + QStringLiteral("/outside");
    Write(Web + QStringLiteral("/index.html"));
    Write(Web + QStringLiteral("/Info.HTML"));
    Write(Web + QStringLiteral("/css/site.css"));
    Write(Outside + QStringLiteral("/Secret.vlo"));
    Write(Outside + QStringLiteral("/Secret.VLC"));
    Write(Base(QStringLiteral("/webroot.html")));
    Write(Pool + QStringLiteral("/Demo.vlo"));
    Write(Pool + QStringLiteral("/Lists.VLC"));
    Write(Pool + QStringLiteral("/sub/Inner.vlo"));
    QFile::link(Outside + QStringLiteral("/Secret.vlo"), Pool + QStringLiteral("/Linked.vlo"));
    QFile::link(Outside + QStringLiteral("/Secret.VLC"), Pool + QStringLiteral("/Linked.VLC"));
    QFile::link(Outside, Pool + QStringLiteral("/out"));
  }
  QString Base(const QString& AName) const { return QFileInfo(Web).absolutePath() + AName; }
};

}  // namespace

VARDOK_FUZZ_TARGET {
  static const TFolders folders;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString name = QString::fromUtf8(in.Rest());
  if (!(mode & 1)) {
    const QString path = QLatin1Char('/') + name;
    const QString file = WebRootFileName(folders.Web, path);
    if (!file.isEmpty() && (!fuzz::PathBelow(file, folders.Web) || QDir::cleanPath(file) != file)) __builtin_trap();
    const QString page = WebRootPageFile(folders.Web, path);
    if (!page.isEmpty() && (!fuzz::PathBelow(page, folders.Web) || !QFileInfo(page).isFile())) __builtin_trap();
    return;
  }
  auto config = TVClass_HTTP_ServerConfig::CreateRoot();
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("Pool"));
  pool->SetDatapoolRoot(folders.Pool);
  TVardokWebRequest request;
  request.QueryFieldsRef() << QStringLiteral("POOL=Pool")
                           << ((mode & 2 ? QStringLiteral("LAYOUTLIST=") : QStringLiteral("LAYOUT=")) + name);
  TRequestParams params(request, *config);
  params.PreparePoolInfo(true);
  QString file;
  fuzz::Run([&] { file = mode & 2 ? params.LayoutListName() : params.Layout()->FileName(); });
  if (file.isEmpty()) return;
  static const QString root = QFileInfo(folders.Pool).canonicalFilePath();
  const QString real = QFileInfo(file).canonicalFilePath();
  if (real.isEmpty() || !fuzz::PathBelow(real, root) || !QFileInfo(file).isFile()) __builtin_trap();
}
