/*
 * Keeps one process-wide set of reader functions behind a mutex and forwards each point read to
 * it, raising when the function needed was not lent.
 */
#include "graphics/sections/objectgraphics/gis_point_values.h"

#include <QMutex>
#include <QMutexLocker>
#include <utility>

#include "core/vardok_error.h"

namespace {

QMutex gHooksLock;
TGISPointValueHooks gHooks;

TGISPointValueHooks Hooks() {
  // The copy is made under the lock but called after its release, so reads can overlap and
  // replacing the hooks cannot destroy a function still running.
  QMutexLocker lock(&gHooksLock);
  return gHooks;
}

[[noreturn]] void RaiseNotInstalled() {
  throw EVardokError::CreateStr(QStringLiteral("The GIS's point reads are not installed."));
}

}  // namespace

void SetGISPointValueHooks(TGISPointValueHooks AHooks) {
  QMutexLocker lock(&gHooksLock);
  gHooks = std::move(AHooks);
}

bool GISRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue) {
  const auto read = Hooks().RasterValue;
  if (!read) RaiseNotInstalled();
  return read(AFileName, AX, AY, AValue);
}

bool GISFieldValueAtPoint(const QString& AFileName, double AX, double AY, const QString& AFieldNames, QString& AValue) {
  const auto read = Hooks().FieldValue;
  if (!read) RaiseNotInstalled();
  return read(AFileName, AX, AY, AFieldNames, AValue);
}
