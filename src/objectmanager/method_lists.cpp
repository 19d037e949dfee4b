/*
 * Looks up methods by their one-byte id, guards node refreshes and holds the state shared by the
 * whole process. Both lookups walk their list from the start, so the entry added first wins when
 * two share an id. A refresh notifies the node only after MayRefresh agrees.
 */
#include "objectmanager/method_lists.h"

#include <utility>

TV3_Method::TV3_Method(qint32 AMethodIdent, qint32 AMethodCallType, qint32 AMethodImage,
                       qint32 APopupImage, qint32 AGlobalMethodIndex, bool AMethodVOMVisible,
                       const QString& AMethodName, const QString& AMethodShortName)
    : MethodIdent(static_cast<quint8>(AMethodIdent)),
      MethodCallType(static_cast<TMethodCallType>(AMethodCallType)),
      MethodImage(AMethodImage),
      PopupImage(APopupImage),
      MethodName(AMethodName),
      MethodShortName(AMethodShortName),
      MethodVOMVisible(AMethodVOMVisible),
      GlobalMethodIndex(AGlobalMethodIndex) {}

TV3_Method* TV3_MethodList::FindMethod(qint32 AMethodIdent) const {
  const auto ident = static_cast<quint8>(AMethodIdent & 0xFF);
  for (qint32 i = 0; i < Methods.Count(); ++i)
    if (Methods[i]->MethodIdent == ident) return Methods[i];
  return nullptr;
}

TV3_RegisteredMethod* FindMethodInList(const TVardokObjectCollectionBase<TV3_RegisteredMethod>& Methods,
                                       qint32 AMethodIdent) {
  const auto ident = static_cast<quint8>(AMethodIdent & 0xFF);
  for (qint32 i = 0; i < Methods.Count(); ++i)
    if (Methods[i]->MethodIdent == ident) return Methods[i];
  return nullptr;
}

bool TV3_MethodRegistry::MayRefresh(bool /*WithUpdate*/, bool ReportErrors) const {
  // The lock is tested first, so a locked registry refuses without asking any window.
  if (Locked) return false;
  qint32 windowKind = 0;
  // With no open windows there is nothing to ask in the passes that follow.
  return CanCloseMethodWindows(ReportErrors, windowKind);
}

bool TV3_MethodRegistry::RefreshNode(const TV_Vardok* Node) const {
  if (!MayRefresh(true, true)) return false;
  NotifyNode(Node);
  return true;
}

namespace {
// The check lives in a function-local static, built on first use, so a library can install it
// during its own static initialisation, whatever the order.
std::function<bool(qint32)>& MethodAvailability() {
  static std::function<bool(qint32)> check;
  return check;
}
}  // namespace

void SetNodeMethodAvailability(std::function<bool(qint32 AMethodIdent)> ACheck) {
  MethodAvailability() = std::move(ACheck);
}

bool NodeMethodAvailable(qint32 AMethodIdent) {
  const auto& check = MethodAvailability();
  // Calling an empty std::function would throw, so a missing check is tested first and means
  // available.
  return !check || check(AMethodIdent);
}

qint32 MethodCallErrorCode = 0;

TV3_MethodRegistry& MethodRegistry() {
  static TV3_MethodRegistry registry;
  return registry;
}

TVardokObjectCollectionBase<TV3_StartupMethod>& StartupMethods() {
  static TVardokObjectCollectionBase<TV3_StartupMethod> queue;
  return queue;
}
