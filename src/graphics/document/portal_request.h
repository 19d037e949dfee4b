#pragma once
// A portal request read once from its ini text (sections "Params", "Image", "Database",
// "Objects", "QueryParams", "QLConfigs", "DOCUMENT"; keys in any case), with every default
// applied, so the steps of the document work on typed values.

#include <QString>
#include <optional>

#include "graphics/document/portal.h"

class TExtMemIniFile;

// The image-request limits: a larger side beyond the upper bound is clamped to it, the
// page image of a portal page takes "Params" "Resolution" only inside the window.
inline constexpr qint32 PortalImageExtentDefault = 1000;
inline constexpr qint32 PortalImageExtentMax = 5000;
inline constexpr qint32 PortalPageResolutionMin = 50;

struct TPortalRequest {
  // "Params"
  QString Execute;
  QString Layout;
  QString Service;
  QString ServiceQuery;
  QString TempFileName;
  // The service's own temporary folder of the pool, when the service sent one.
  QString TempFileFolder;
  // The pool the request was answered for ("POOL"): the page's picture link names it, as
  // every request must once the service has more than one pool.
  QString Pool;
  // A text that is no number or a value below 1 gives 1.
  qint32 PageNumber = 1;
  // Set only for a number from 50 to 5000; otherwise the layout's web resolution holds.
  std::optional<qint32> PageResolution;
  QString ResultType;
  QString OutFileName;
  QString ElementName;
  // "Image"
  qint32 ImageType = 11;
  // Below 1 gives 1000, above 5000 gives 5000.
  qint32 ImageResolution = PortalImageExtentDefault;
  qint32 Compression = 70;
  // "Database", "Objects", "QueryParams", "QLConfigs", "DOCUMENT" and "Params" "Scale".
  TVO_PortalData Data;

  // "RESULTTYPE" of "PageCount" in any case.
  bool PageCountOnly() const;

  static TPortalRequest FromIni(TExtMemIniFile& AIni);
  static TPortalRequest FromText(const QString& AText);
};

// The request text as it may be written to a log or an error message: the values of
// password, token and key entries (any section, any case; also inside a URL value such as
// "ServiceQuery") replaced by "***".
QString PortalRequestTextForLog(const QString& AText);
