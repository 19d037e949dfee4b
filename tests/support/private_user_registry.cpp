// Every test process keeps the user registry in a temporary folder of its own: tests write
// registry values, and neither tests running side by side nor the user's own settings may
// see them. A registry file named by the caller's environment is kept.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct TPrivateUserRegistry {
  std::string Folder;
  TPrivateUserRegistry() {
    if (qEnvironmentVariableIsSet("VARDOK_REGISTRY_FILE")) return;
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/vardok-test-registry-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    Folder = pattern.toStdString();
    qputenv("VARDOK_REGISTRY_FILE", pattern + "/registry.ini");
  }
  ~TPrivateUserRegistry() {
    if (!Folder.empty()) QDir(QString::fromStdString(Folder)).removeRecursively();
  }
};

const TPrivateUserRegistry kPrivateUserRegistry;

}  // namespace
