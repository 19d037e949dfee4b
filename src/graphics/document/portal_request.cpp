/*
 * Turns the ini text of a portal request into a typed TPortalRequest. FromText loads the text into
 * an in-memory ini and hands it to FromIni, which copies the strings, replaces missing or unusable
 * numbers with defaults and lets the TVO_PortalData member read its own entries from the same ini.
 * The log helper works on the raw text and needs no parsed request.
 */
#include "graphics/document/portal_request.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/ini_files.h"
#include "core/secret_values.h"

namespace {

// An integer text of the key, nothing when the key is missing or holds no number.
std::optional<qint32> ReadNumber(TExtMemIniFile& AIni, const QString& ASection, const QString& AKey) {
  bool ok = false;
  // Spaces around the number are allowed, other text is not: " 70 " gives 70, "70%" gives nothing.
  const qint32 value = AIni.ReadString(ASection, AKey, QString()).trimmed().toInt(&ok);
  return ok ? std::optional<qint32>(value) : std::nullopt;
}

}  // namespace

bool TPortalRequest::PageCountOnly() const {
  return ResultType.compare(QLatin1String("PageCount"), Qt::CaseInsensitive) == 0;
}

TPortalRequest TPortalRequest::FromIni(TExtMemIniFile& AIni) {
  TPortalRequest r;
  const QString params = QStringLiteral("Params");
  const QString image = QStringLiteral("Image");
  auto text = [&AIni, &params](const char* key) { return AIni.ReadString(params, QLatin1String(key), QString()); };
  r.Execute = text("EXECUTE");
  r.Layout = text("LAYOUT");
  r.Service = text("Service");
  r.ServiceQuery = text("ServiceQuery");
  r.TempFileName = text("TempFileName");
  r.TempFileFolder = text("TempFileFolder");
  r.Pool = text("POOL");
  r.ResultType = text("RESULTTYPE");
  r.OutFileName = text("OutFileName");
  r.ElementName = text("ElementName");
  const std::optional<qint32> page = ReadNumber(AIni, params, QStringLiteral("PageNumber"));
  r.PageNumber = page && *page >= 1 ? *page : 1;
  const std::optional<qint32> resolution = ReadNumber(AIni, params, QStringLiteral("Resolution"));
  // A value outside the window is dropped, not clamped: 20 and 6000 both leave PageResolution
  // unset.
  if (resolution && *resolution >= PortalPageResolutionMin && *resolution <= PortalImageExtentMax)
    r.PageResolution = resolution;
  r.ImageType = ReadNumber(AIni, image, QStringLiteral("ImageType")).value_or(11);
  // Unlike the page resolution, the image side always ends up with a value: 0 gives 1000, 800
  // stays, 8000 gives 5000.
  const qint32 extent = ReadNumber(AIni, image, QStringLiteral("Resolution")).value_or(PortalImageExtentDefault);
  // A requested side beyond the bound would make the server allocate without limit.
  r.ImageResolution = extent < 1 ? PortalImageExtentDefault : qMin(extent, PortalImageExtentMax);
  r.Compression = ReadNumber(AIni, image, QStringLiteral("Compression")).value_or(70);
  r.Data.InitFromParams(AIni);
  return r;
}

TPortalRequest TPortalRequest::FromText(const QString& AText) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(AText);
  return FromIni(ini);
}

QString PortalRequestTextForLog(const QString& AText) {
  // Ini lines, and the URL the "ServiceQuery" line holds: passwords, tokens and keys.
  return MaskedSecretValues(AText);
}
