/*
 * Transforms points between coordinate systems by three routes: a web request with a JSON answer,
 * a hook set by the program, and PROJ for Gauss-Krueger strips. Endpoint, timeout and hooks are
 * shared behind one mutex and copied out before use, so no lock is held during a request or a hook
 * call. Without an endpoint or hook the first two routes yield NaN, while the strip conversion
 * falls back to its input.
 */
#include "data/queries/coordinate_transformation.h"

#include <proj.h>

#include "core/real_numbers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <utility>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/shell_dialogs.h"

namespace {

QMutex gSettingsLock;
QString gEndpoint;
qint32 gTimeout = 5000;
TCoordinateTransformationHooks gHooks;

// Returns a copy, so a hook runs unlocked and may itself call the setters.
TCoordinateTransformationHooks Hooks() {
  QMutexLocker lock(&gSettingsLock);
  return gHooks;
}

const char* kTemplate =
    R"({"type":"Feature","geometry":{"type":"Point","coordinates":[%1,%2]},"crs":{"type":"name",)"
    R"("properties":{"name":"EPSG:%3"}},"properties":{"targetCrs":"EPSG:%4"}})";

QString CoordinateText(double v) {
  // A decimal comma would split one number into two elements of the JSON array.
  QString t = StrFormatFloatDot(v);
  return t.replace(u',', u'.');
}

// Network failures are reported once per call, as the user-interface bridge does
// in the service (logged, no dialog).
void ReportFailure() { ShowMessageBoxRes(10240, 8226, mtError); }

}  // namespace

void SetCoordinateTransformationEndpoint(const QString& ABaseAddress) {
  QMutexLocker lock(&gSettingsLock);
  // The request path starts with a slash, so trailing ones are cut from the base.
  gEndpoint = ABaseAddress.trimmed();
  while (gEndpoint.endsWith(u'/')) gEndpoint.chop(1);
}

QString CoordinateTransformationEndpoint() {
  QMutexLocker lock(&gSettingsLock);
  return gEndpoint;
}

void SetCoordinateTransformationTimeout(qint32 AMilliseconds) {
  QMutexLocker lock(&gSettingsLock);
  // Zero and negative values become 100 ms.
  gTimeout = std::max(100, AMilliseconds);
}

QString CoordinateTransformationRequestURL(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y) {
  // The getter takes the mutex itself, and QMutex is not recursive, so this must not be called
  // with the lock held.
  const QString base = CoordinateTransformationEndpoint();
  if (base.isEmpty()) return {};
  // One arg call with four texts fills all places in a single pass, so inserted text is not
  // searched for markers again.
  const QString data = QString::fromLatin1(kTemplate)
                           .arg(CoordinateText(X), CoordinateText(Y), QString::number(ASourceEPSG),
                                QString::number(ADestEPSG));
  return base + QStringLiteral("/grs/rest/geocoding/geometry/transform.json?data=") +
         QString::fromLatin1(QUrl::toPercentEncoding(data));
}

void ParseCoordinateTransformationAnswer(const QString& AAnswer, double& OutX, double& OutY) {
  OutX = NAN;
  OutY = NAN;
  // Reads the first bracketed pair: [7.5,51.2] gives 7.5 and 51.2. If a bracket or the comma is
  // missing, both results stay NaN.
  const qsizetype open = AAnswer.indexOf(u'[');
  if (open < 0) return;
  const qsizetype close = AAnswer.indexOf(u']', open + 1);
  if (close < 0) return;
  const QString pair = AAnswer.mid(open + 1, close - open - 1);
  const qsizetype comma = pair.indexOf(u',');
  if (comma < 0) return;
  OutX = StrParseFloat(pair.left(comma).trimmed());
  OutY = StrParseFloat(pair.mid(comma + 1).trimmed());
}

void TransformCoordinateOnline(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y, double& OutX,
                               double& OutY) {
  OutX = NAN;
  OutY = NAN;
  const QString url = CoordinateTransformationRequestURL(ASourceEPSG, ADestEPSG, X, Y);
  // A missing endpoint ends quietly, without the failure message.
  if (url.isEmpty()) return;
  qint32 timeout = 0;
  {
    // The inner block releases the mutex before the event loop starts, where other code may run
    // and need the settings.
    QMutexLocker lock(&gSettingsLock);
    timeout = gTimeout;
  }
  QString answer;
  try {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url, QUrl::StrictMode)};
    request.setTransferTimeout(timeout);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // abort() makes the reply emit finished, which ends the loop. With the loop as context, the
    // timer call is dropped once the loop is gone.
    QTimer::singleShot(timeout, &loop, [reply] { reply->abort(); });
    // A reply that is already finished would not signal again, and the loop would wait for the
    // timer.
    if (!reply->isFinished()) loop.exec();
    if (reply->error() == QNetworkReply::NoError) answer = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
  } catch (const std::exception&) {
    answer.clear();
  }
  // Covers network errors, timeouts and empty replies. A reply without coordinates passes on and
  // gives NaN without a message.
  if (answer.isEmpty()) {
    ReportFailure();
    return;
  }
  ParseCoordinateTransformationAnswer(answer, OutX, OutY);
}

namespace {

// One point from one coordinate system definition into another; NaN results when either
// is unknown or the conversion fails.
void TransformCoordinateByDefinition(const QByteArray& AFrom, const QByteArray& ATo, double X, double Y,
                                     double& OutX, double& OutY) {
  OutX = NAN;
  OutY = NAN;
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(ctx, AFrom.constData(), ATo.constData(), nullptr);
  // Normalizing fixes the axis order to east before north and returns a new object, so raw is
  // released separately.
  PJ* pj = raw ? proj_normalize_for_visualization(ctx, raw) : nullptr;
  if (raw) proj_destroy(raw);
  if (pj) {
    const PJ_COORD out = proj_trans(pj, PJ_FWD, proj_coord(X, Y, 0, 0));
    // PROJ reports failure through infinite values too, so both tests are needed before the
    // results are set.
    if (proj_errno(pj) == 0 && std::isfinite(out.xy.x) && std::isfinite(out.xy.y)) {
      OutX = out.xy.x;
      OutY = out.xy.y;
    }
    proj_destroy(pj);
  }
  // The context goes last, since the PJ objects were created in it.
  proj_context_destroy(ctx);
}

// The 3-degree Gauss-Krueger strip with the number (central meridian 3 x strip).
QByteArray GaussKruegerStrip(qint64 AStrip) {
  // Strip 3 gives lon_0=9 and x_0=3500000: the strip number leads the easting.
  return QByteArray("+proj=tmerc +lat_0=0 +lon_0=") + QByteArray::number(3 * AStrip) +
         QByteArray(" +k=1 +x_0=") + QByteArray::number(AStrip * 1000000 + 500000) +
         QByteArray(" +y_0=0 +ellps=bessel +units=m +no_defs +type=crs");
}

}  // namespace

void SetCoordinateTransformationHooks(TCoordinateTransformationHooks AHooks) {
  QMutexLocker lock(&gSettingsLock);
  gHooks = std::move(AHooks);
}

void TransformCoordinateLocal(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y, double& OutX,
                              double& OutY) {
  OutX = NAN;
  OutY = NAN;
  // Without a hook the outputs remain NaN.
  if (const auto convert = Hooks().Convert2D) convert(ASourceEPSG, ADestEPSG, X, Y, OutX, OutY);
}

void ConvertGaussKruegerToMeridian(double AEasting, double ANorthing, qint32 AMeridian, double& OutX, double& OutY) {
  // The millions digit names the strip: 3512345 lies in strip 3, with meridian 9.
  const qint64 strip = Trunc(AEasting * 1e-6);
  OutX = AEasting;
  OutY = ANorthing;
  // Nothing to do if the point is already in the target strip; a meridian such as 10 belongs to no
  // 3-degree strip, so the input is returned.
  if (3 * strip == AMeridian || AMeridian % 3 != 0) return;
  double x = 0, y = 0;
  TransformCoordinateByDefinition(GaussKruegerStrip(strip), GaussKruegerStrip(AMeridian / 3), AEasting, ANorthing, x,
                                  y);
  // On failure the outputs keep the unconverted input, not NaN as in the other routes.
  if (std::isnan(x) || std::isnan(y)) return;
  OutX = x;
  OutY = y;
}

bool PointInEPSGArea(qint32 AEPSG, double X, double Y) {
  const auto inArea = Hooks().PointInArea;
  // Without a hook no point counts as inside.
  return inArea && inArea(AEPSG, X, Y);
}
