#pragma once
// The service's main window "VardokService (Application Mode)": its one button opens the
// browser on the API description while the HTTP server runs. The window owns the
// service host, which drives the life cycle.

#include <QMainWindow>
#include <QPushButton>
#include <QStringList>

#include "service/service_host.h"

class TVardokServiceMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TVardokServiceMainForm(const QStringList& arguments, QWidget* parent = nullptr);
  ~TVardokServiceMainForm() override;

  // Registers the classes and loads the message tables, then posts code 3 to the host;
  // false when the registration failed (logged).
  bool Start();
  TVardokServiceHost& Host() { return FHost; }

 private:
  void ButtonOpenBrowserClick();
  void RefreshButton();

  QStringList FArguments;
  bool FMessagesLoaded = false;
  TVardokServiceHost FHost;
  QPushButton* ButtonOpenBrowser = nullptr;
};
