#pragma once
// The desktop clipboard for the stream transfers, for programs that run a GUI
// application. Include it only from code linked with Qt6::Gui (the framework
// itself does not depend on it).
//
// The service has no desktop of its own: InstallVardokObjectClipboard puts the
// GUI application's clipboard in place only when a QGuiApplication exists, and
// the process-wide in-memory clipboard of vardok_stream.h otherwise. The GUI
// clipboard belongs to the GUI thread: from any other thread it cannot be
// opened, so a copy there does nothing (as a clipboard that is in use elsewhere).

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QThread>

#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"

class TVardokGuiClipboard final : public TVardokClipboard {
 public:
  bool Open() override {
    if (!OnGuiThread()) return false;
    FOpen = true;
    FEmptyPending = true;
    return true;
  }
  void Close() override { FOpen = false; }
  bool SetData(quint32 format, const QByteArray& data) override {
    if (!FOpen || !OnGuiThread()) return false;
    if (FEmptyPending) {
      FFormats.clear();
      FEmptyPending = false;
    }
    FFormats.insert(format, data);
    auto* mime = new QMimeData;
    for (auto it = FFormats.cbegin(); it != FFormats.cend(); ++it)
      mime->setData(VardokClipboardMimeType(it.key()), it.value());
    QGuiApplication::clipboard()->setMimeData(mime);  // the clipboard takes it
    return true;
  }
  bool HasFormat(quint32 format) override {
    if (!OnGuiThread()) return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasFormat(VardokClipboardMimeType(format));
  }
  QByteArray GetData(quint32 format) override {
    if (!OnGuiThread()) return {};
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data(VardokClipboardMimeType(format)) : QByteArray();
  }

 private:
  static bool OnGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
  }
  // The formats put on the clipboard since it was last opened.
  QHash<quint32, QByteArray> FFormats;
  bool FOpen = false;
  bool FEmptyPending = false;
};

// Call once the application object exists (and again when it changes): the GUI
// clipboard with a QGuiApplication, else the in-memory one.
inline void InstallVardokObjectClipboard() {
  static TVardokGuiClipboard guiClipboard;
  SetVardokClipboard(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? &guiClipboard
                                                                                  : nullptr);
}
