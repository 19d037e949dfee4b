#include "app/service_main_form.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFont>
#include <QUrl>

#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/message_tables.h"
#include "service/event_log.h"
#include "service/vardok_service.h"

TVardokServiceMainForm::TVardokServiceMainForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), FArguments(arguments) {
  SetEventLogName(arguments.value(0));
  setWindowTitle(QStringLiteral("VardokService (Application Mode)"));
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setFixedSize(341, 62);
  move(5, 5);
  ButtonOpenBrowser = new QPushButton(QStringLiteral("Browser öffnen"), this);
  ButtonOpenBrowser->setGeometry(14, 12, 312, 25);
  ButtonOpenBrowser->setEnabled(false);
  connect(ButtonOpenBrowser, &QPushButton::clicked, this, &TVardokServiceMainForm::ButtonOpenBrowserClick);
  connect(&FHost, &TVardokServiceHost::LifeCycleHandled, this, &TVardokServiceMainForm::RefreshButton);
  // A service that cannot start ends the program with a failure status (the reason is on
  // stderr and in the log) instead of showing a window that serves nothing.
  connect(&FHost, &TVardokServiceHost::FatalStartError, this, [] { QCoreApplication::exit(1); },
          Qt::QueuedConnection);
}

TVardokServiceMainForm::~TVardokServiceMainForm() {
  FHost.Shutdown();
  if (FMessagesLoaded) FreeMessageTables();
}

bool TVardokServiceMainForm::Start() {
  try {
    // The service-host classes register only once the message store is loaded.
    for (int table = 1; table <= 3; ++table) RegisterVardokClassTable(table);
    LoadMessageTables();
    FMessagesLoaded = true;
    RegisterVardokClassTable(4);
    RegisterLegacyStreamClasses();
    LogEventInfo(QStringLiteral("Registered %1 persistent classes; message tables loaded.")
                     .arg(VardokClassRegistry().Count()));
  } catch (const std::exception& e) {
    LogStartError(e);
    return false;
  }
  FHost.PostLifeCycleMessage(lcc_StartService);
  return true;
}

void TVardokServiceMainForm::RefreshButton() { ButtonOpenBrowser->setEnabled(FHost.HTTPActive()); }

void TVardokServiceMainForm::ButtonOpenBrowserClick() {
  QDesktopServices::openUrl(
      QUrl(QStringLiteral("http://localhost:%1/swagger/swagger.html").arg(FHost.HTTPPort())));
}
