#include "app/service_main_form.h"

#include "core/vardok_error.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "service/event_log.h"

TVardokServiceMainForm::TVardokServiceMainForm(const QStringList& arguments, QObject* parent)
    : QObject(parent), FArguments(arguments) {
  SetEventLogName(arguments.value(0));
}

TVardokServiceMainForm::~TVardokServiceMainForm() {
  LogEventInfo(QStringLiteral("Vardok Service stopped."));
  if (FMessagesLoaded) FreeMessageTables();
}

bool TVardokServiceMainForm::Start() {
  try {
    // The service-host classes register only once the message store is loaded.
    for (int table = 1; table <= 3; ++table) RegisterVardokClassTable(table);
    LoadMessageTables();
    FMessagesLoaded = true;
    RegisterVardokClassTable(4);
    LogEventInfo(QStringLiteral("Registered %1 persistent classes; message tables loaded.")
                     .arg(VardokClassRegistry().Count()));
    return true;
  } catch (const std::exception& e) {
    QStringList lines;
    GetErrorLines(e, lines);
    for (const QString& line : lines) LogEventError(line);
    return false;
  }
}
