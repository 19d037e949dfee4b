/*
 * Turns a caught exception into an HTTP status, a retry delay and a one-line reason. Both status
 * functions test for a missing thing first, then a busy database, then a service fault, and differ
 * only in what they make of the rest. The reason is built separately: it replaces foreign texts by
 * their fault kind, and cleans the others of line breaks, data folder paths and secrets.
 */
#include "service/error_reasons.h"

#include <algorithm>
#include <iterator>

#include <QFileInfo>

#include "core/secret_values.h"
#include "core/vardok_error.h"
#include "framework/config/vardok_config.h"

bool NamesAMissingThing(const EVardokError& AError) {
  static constexpr quint16 kMissing[] = {3692, 8146, 8511, 3304, 10226, 1370, 11193, 2025, 2467, 3030, 10266, 4614};
  return std::find(std::begin(kMissing), std::end(kMissing), AError.VDError()) != std::end(kMissing);
}

bool IsServiceFault(const std::exception& AError) {
  const auto* e = dynamic_cast<const EVardokError*>(&AError);
  // A value the database refuses is the request's.
  if (e && e->FaultKind() == FK_RefusedValue) return false;
  // The refused value has to be tested before this line, which counts any other fault kind as the
  // service's.
  if (!e || e->VDError() == 2000 || e->FaultKind() != FK_None) return true;
  switch (e->ErrorCategorie()) {
    case EC_VDO_Error:
    case EC_IOError:
    case EC_AccessViolation:
    case EC_WebService_System_Error:
      return true;
    default:
      return false;
  }
}

namespace {
bool IsMissing(const std::exception& AError) {
  const auto* e = dynamic_cast<const EVardokError*>(&AError);
  // A listed number that also carries a fault kind is not a missing thing: the kind decides its
  // status.
  return e && e->FaultKind() == FK_None && NamesAMissingThing(*e);
}

bool IsBusy(const std::exception& AError) {
  const auto* e = dynamic_cast<const EVardokError*>(&AError);
  return e && e->FaultKind() == FK_Busy;
}
}  // namespace

int BusyRetryAfter(const std::exception& AError) { return IsBusy(AError) ? 2 : 0; }

int PageErrorStatus(const std::exception& AError) {
  if (IsMissing(AError)) return 404;
  if (IsBusy(AError)) return 503;
  if (IsServiceFault(AError)) return 500;
  // The cast holds because IsServiceFault is true for whatever is not an EVardokError, so such
  // errors have already left with 500.
  const auto& e = static_cast<const EVardokError&>(AError);
  if (e.FaultKind() == FK_RefusedValue) return 400;
  switch (e.ErrorCategorie()) {
    case EC_WebService_URL_Error:
    case EC_WebRequestError:
    case EC_ValidationError:
      return 400;
    default:
      return 500;
  }
}

int JSONErrorStatus(const std::exception& AError) {
  if (IsMissing(AError)) return 404;
  if (IsBusy(AError)) return 503;
  return IsServiceFault(AError) ? 500 : 400;
}

QString ErrorReason(const std::exception& AError) {
  const auto* e = dynamic_cast<const EVardokError*>(&AError);
  if (!e || e->VDError() == 2000) return FaultKindText(e ? e->FaultKind() : FK_None);
  QString text = e->Message().isEmpty() ? GetErrorTextSingleLine(*e) : e->Message();
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
  return MaskedSecretValues(WithoutDataFolder(text.simplified()));
}

QString WithoutDataFolder(QString AText) {
  if (!VardokConfig || !VardokConfig->ConfigSystem()) return AText;
  const QString folder = VardokConfig->ConfigSystem()->ProgramDataFolder();
  // The canonical path is empty when the folder does not exist, and otherwise lacks the closing
  // slash that the loop requires.
  const QString real = QFileInfo(folder).canonicalFilePath();
  for (const QString& form : {folder, real.isEmpty() ? QString() : real + u'/'})
    if (form.size() > 1 && form.endsWith(u'/')) AText.replace(form, QString());
  return AText;
}
