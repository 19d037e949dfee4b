#include "model/database/progress_action.h"

#include <QUuid>
#include <mutex>
#include <stdexcept>

#include "core/process_values.h"

namespace {

std::mutex& TokenLock() {
  static std::mutex lock;
  return lock;
}
QString& ActiveToken() {
  static QString token;
  return token;
}
bool& BusyFlag() {
  static bool busy = false;
  return busy;
}

}  // namespace

TVAction& VDAction() {
  // One per thread: requests run side by side, each reporting its own progress; one shared
  // object had its texts written by several threads at once.
  thread_local TVAction action;
  return action;
}

void SetGlobalActionToken(bool Start, QString& Token) {
  std::lock_guard<std::mutex> guard(TokenLock());
  if (Start && !BusyFlag()) {
    const QUuid id = QUuid::createUuid();
    if (id.isNull()) throw std::runtime_error("Error creating GUID");
    Token = id.toString(QUuid::WithBraces).toUpper();
    ActiveToken() = Token;
    BusyFlag() = true;
    return;
  }
  if (Token == ActiveToken()) BusyFlag() = false;
}

bool GlobalActionBusy() {
  std::lock_guard<std::mutex> guard(TokenLock());
  return BusyFlag();
}

bool LongOperationCancelled() { return AbortRequested.load(); }

void SetLongOperationCancelled(bool ACancelled) { AbortRequested.store(ACancelled); }
