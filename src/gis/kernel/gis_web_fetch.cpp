#include "gis/kernel/gis_web_fetch.h"

#include <cpl_http.h>

#include <QFile>
#include <QSaveFile>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_web_access.h"

namespace {

struct TDownload {
  QSaveFile* File = nullptr;
  const TGISWebProgress* Progress = nullptr;
  bool WriteFailed = false;
};

size_t WriteChunk(void* ABuffer, size_t ASize, size_t ACount, void* AArg) {
  auto* download = static_cast<TDownload*>(AArg);
  const qint64 bytes = qint64(ASize * ACount);
  if (download->File->write(static_cast<const char*>(ABuffer), bytes) != bytes) {
    download->WriteFailed = true;
    return 0;  // stops the transfer
  }
  return size_t(bytes);
}

int Progress(double AComplete, const char* /*AMessage*/, void* AArg) {
  auto* download = static_cast<TDownload*>(AArg);
  if (!download->Progress || !*download->Progress) return TRUE;
  // GDAL reports a share only; the bytes written so far are what the host can show.
  const qint64 position = download->File->pos();
  const qint64 end = AComplete > 0 ? qint64(double(position) / AComplete) : 0;
  return (*download->Progress)(position, end) ? TRUE : FALSE;
}

}  // namespace

QString GISWebDownload(const QString& AURL, const QString& AFileName, const TGISWebProgress& AProgress) {
  if (!GISWebAddressAllowed(AURL))
    return QStringLiteral("The address %1 is not on the list of allowed web hosts.").arg(AURL);
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  GISPrepareGDAL();
  TGISWebOptionsScope options;
  TDownload download{&file, &AProgress};
  CPLErrorReset();
  CPLHTTPResult* result =
      CPLHTTPFetchEx(AURL.toUtf8().constData(), nullptr, Progress, &download, WriteChunk, &download);
  QString error;
  if (!result)
    error = QStringLiteral("No answer from %1.").arg(AURL);
  else if (download.WriteFailed)
    error = QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  else if (result->nStatus != 0 || result->pszErrBuf)
    error = QStringLiteral("The download of %1 failed: %2")
                .arg(AURL, result->pszErrBuf ? QString::fromUtf8(result->pszErrBuf) : QString::number(result->nStatus));
  if (result) CPLHTTPDestroyResult(result);
  if (!error.isEmpty()) {
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  return QString();
}
