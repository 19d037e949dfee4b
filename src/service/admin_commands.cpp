/*
 * Binds each administration command name to a lambda that calls the host and turns the result into
 * a reply. The server runs these lambdas later, on the thread of the connection that sent the
 * command, so the host must outlive those connections and cope with calls from several threads.
 * Text replies have to stay on one line, while object replies bring their own stream.
 */
#include "service/admin_commands.h"

#include "core/date_format_settings.h"
#include "core/date_text.h"

namespace {
QString NowText() {
  return StrFormatDateTimeFull(DateTimeValueFromQt(QDateTime::currentDateTime()));
}
// The reply's tail when HTTP did not start: the reason on the same line.
QString StartFailureText(const QString& AFailure) {
  // The server adds the line end itself and passes breaks inside the text through, so one left in
  // the reason would read as the start of a second reply. A CR LF pair becomes two spaces.
  return QStringLiteral(": HTTP start failed: ") + QString(AFailure).replace(u'\n', u' ').replace(u'\r', u' ');
}
}  // namespace

void RegisterAdminCommands(TVardokTCPServer& server, IVardokAdminHost& host) {
  server.RegisterStringFunction(QStringLiteral("STARTUPTIME"), [&host] {
    const QDateTime t = host.StartupTime();
    // Before the first start: the text of the zero date-time.
    return t.isValid() ? StrFormatDateTimeFull(DateTimeValueFromQt(t))
                       : QStringLiteral("30.12.1899");
  });
  server.RegisterStringFunction(QStringLiteral("STOP_HTTP"), [&host] {
    if (!host.HTTPActive()) return QStringLiteral("HTTP in not running");
    host.StopHTTP(false);
    return NowText() + QStringLiteral(": HTTP stop");
  });
  server.RegisterStringFunction(QStringLiteral("START_HTTP"), [&host] {
    // The empty text still goes out as a bare line end, so the client gets its one line here too.
    if (host.HTTPActive()) return QString();
    const QString failure = host.StartHTTP(false);
    return NowText() + (failure.isEmpty() ? QStringLiteral(": HTTP start") : StartFailureText(failure));
  });
  server.RegisterStringFunction(QStringLiteral("RELOADCONFIG"), [&host] {
    // HTTP is down while the configuration is read, so both ways out of the try block have to
    // start it again.
    host.StopHTTP(true);
    try {
      host.ReadVardokServiceConfig();
    } catch (...) {
      // HTTP comes back on the old configuration; the connection is closed without a reply.
      host.StartHTTP(true);
      throw;
    }
    const QString failure = host.StartHTTP(true);
    return NowText() + QStringLiteral(": Configuration reloaded.") +
           (failure.isEmpty() ? QString() : StartFailureText(failure));
  });
  server.RegisterStringFunction(QStringLiteral("GET_HTTPSTATE"),
                                [&host] { return host.HTTPActive() ? u"1"_qs : u"0"_qs; });
  server.RegisterStringFunction(QStringLiteral("GET_VARDOK_INI"),
                                [&host] { return host.MainIniFileName(); });
  server.RegisterStringFunction(QStringLiteral("GET_VARDOKSERVICE_EXE"),
                                [&host] { return host.ExecutablePath(); });
  server.RegisterObjectFunction(QStringLiteral("GET_ServiceMessages"),
                                [&host] { return host.ServiceMessagesReply(); });
  server.RegisterStringFunction(QStringLiteral("GET_DatabaseList"),
                                [&host] { return host.GetDatabaseList(); });
  server.RegisterStringFunction(QStringLiteral("GET_VARDOK_SERVICEVERSION"),
                                [&host] { return host.FileVersion() + QStringLiteral(" (64 bit)"); });
  server.RegisterObjectFunction(QStringLiteral("GET_RequestHistory"),
                                [&host] { return host.RequestHistoryReply(); });
}
