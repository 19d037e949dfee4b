// The process-wide UI bridge and the fallbacks of its two position queries.

#include "core/ui_bridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QVariant>

namespace {

QPointer<QObject>& MainWindowRef() {
  static QPointer<QObject> window;
  return window;
}

// The core links no GUI module: the main window and the screen are read through
// their meta-object properties, which exist whether the object is a widget or a
// window.
QRect GeometryOf(const QObject* AWindow) {
  return QRect(AWindow->property("x").toInt(), AWindow->property("y").toInt(),
               AWindow->property("width").toInt(), AWindow->property("height").toInt());
}

}  // namespace

TVardokUIBridge& VardokUIBridge() {
  static TVardokUIBridge bridge;
  return bridge;
}

void SetApplicationMainWindow(QObject* AMainWindow) { MainWindowRef() = AMainWindow; }

QObject* ApplicationMainWindow() { return MainWindowRef().data(); }

QSize PrimaryScreenSize() {
  // Only a graphical application has the property; a plain one answers nothing.
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app) return QSize();
  const QObject* screen = app->property("primaryScreen").value<QObject*>();
  if (!screen) return QSize();
  return screen->property("geometry").toRect().size();
}

QObject* TVardokUIBridge::UICurrentActiveForm() const {
  return UIOnGetCurrentActiveForm ? UIOnGetCurrentActiveForm() : nullptr;
}

QPoint TVardokUIBridge::UICurrentActiveCenter() const {
  if (UIOnGetCurrentActiveCenter) return UIOnGetCurrentActiveCenter();
  if (const QObject* window = ApplicationMainWindow()) {
    const QRect r = GeometryOf(window);
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
  }
  const QSize screen = PrimaryScreenSize();
  return QPoint(screen.width() / 2, screen.height() / 2);
}
