// vardok-service: the program block. Runs the service until SIGINT or SIGTERM.

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "app/service_main_form.h"
#include "core/config/vardok_config.h"
#include "core/vardok_error.h"
#include "service/event_log.h"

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

// Core start's first step: the configuration root decides the folders. Only the
// folders are reported; the settings hold secrets.
bool startConfiguration() {
  try {
    CreateVardokConfig(QString());
  } catch (const std::exception& e) {
    QStringList lines;
    GetErrorLines(e, lines);
    for (const QString& line : lines) LogEventError(line);
    return false;
  }
  const TVClass_VardokConfigSystem* sys = VardokConfig->ConfigSystem();
  LogEventInfo(QStringLiteral("Application folder: %1").arg(sys->ApplicationFolder()));
  LogEventInfo(QStringLiteral("Program-data folder: %1").arg(sys->ProgramDataFolder()));
  LogEventInfo(QStringLiteral("System-library folder: %1").arg(sys->SyslibFolder()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs a GUI application for fonts; a server without a display runs it offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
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

  TVardokServiceMainForm form(app.arguments());
  if (!form.Start()) return 1;
  if (!startConfiguration()) return 1;
  LogEventInfo(QStringLiteral("Vardok Service ready."));
  const int rc = app.exec();
  FreeVardokConfig();
  return rc;
}
