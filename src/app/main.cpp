// vardok-service: the program block. Runs the service until its window closes, or until
// SIGINT or SIGTERM.

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "app/service_main_form.h"
#include "framework/config/vardok_config.h"
#include "service/config/server_config.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onSignal(int sig) {
  // Only async-signal-safe work here: wake the event loop.
  const char c = static_cast<char>(sig);
  [[maybe_unused]] auto n = ::write(gSignalPipe[1], &c, 1);
}

void installSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // A server without a display runs the window offscreen, with the same life cycle.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // An option the program does not know (a "--help" as well) is answered with the usage
  // before anything is created: no installation, no file, no server.
  if (const QStringList unknown = UnknownStartOptions(app.arguments().mid(1)); !unknown.isEmpty()) {
    std::fprintf(stderr,
                 "error: unknown option: %s\n"
                 "usage: vardok-service [-af<program-data folder>] [-ti] [-em<method>] [file]\n",
                 unknown.first().toLocal8Bit().constData());
    return 2;
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
    std::perror("socketpair");
    return 1;
  }
  installSignalHandlers();
  QSocketNotifier notifier(gSignalPipe[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&app] {
    char c = 0;
    [[maybe_unused]] auto n = ::read(gSignalPipe[0], &c, 1);
    app.quit();
  });

  // A program-data folder ("-af") that does not exist is refused: the service would
  // otherwise fall back to the application folder and write its installation, with the
  // administrator's password, there.
  for (const QString& arg : app.arguments().mid(1))
    if (arg.startsWith(QStringLiteral("-af"))) {
      const QString folder = arg.mid(3);
      if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "error: the program-data folder given with -af does not exist: %s\n",
                     folder.toLocal8Bit().constData());
        return 2;
      }
    }
  // With a program-data folder ("-af") the service's own configuration files live there
  // too, not beside the executable.
  VARDOK_StartInfo info;
  ParseStartArguments(info);
  if (!info.AF_Folder.isEmpty()) SetVardokServiceConfigFileBase(info.AF_Folder + QStringLiteral("VardokService"));

  TVardokServiceMainForm form(app.arguments());
  if (!form.Start()) return 1;
  form.show();
  return app.exec();
}
