#pragma once
// The service's main form: the host that prepares the process for the service
// (logging name, class registry, message tables) and tears it down again.

#include <QObject>
#include <QStringList>

class TVardokServiceMainForm : public QObject {
  Q_OBJECT

 public:
  explicit TVardokServiceMainForm(const QStringList& arguments, QObject* parent = nullptr);
  ~TVardokServiceMainForm() override;

  // Registers the classes and loads the message tables; false when that failed (logged).
  bool Start();

 private:
  QStringList FArguments;
  bool FMessagesLoaded = false;
};
