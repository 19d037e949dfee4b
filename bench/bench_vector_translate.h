#pragma once
// ogr2ogr's work as a floor: GDALVectorTranslate, the GDAL utilities' library call behind the
// program, made in this process with the program's arguments. Run as a process the program
// pays a fixed start (its libraries loaded, every driver registered: some 45-70 ms by load)
// that is no part of the work; the program still runs beside the floor, and its start (the
// process less the same work in process) is printed apart.

#include <cpl_error.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogrsf_frmts.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "bench_check.h"
#include "gis/kernel/gis_gdal.h"

// NULL-terminated argument vector of UTF-8 texts; the texts live as long as it does.
class TBenchArgv {
 public:
  explicit TBenchArgv(const QStringList& AArguments) {
    for (const QString& a : AArguments) FTexts.push_back(a.toUtf8());
    for (QByteArray& t : FTexts) FPointers.push_back(t.data());
    FPointers.push_back(nullptr);
  }
  char** Data() { return FPointers.size() > 1 ? FPointers.data() : nullptr; }

 private:
  std::vector<QByteArray> FTexts;
  std::vector<char*> FPointers;
};

// The service's GDAL set-up takes the drivers that connect to database servers out of the
// process; ogr2ogr has its PostgreSQL driver, and a floor reading from the server as
// ogr2ogr does registers it again for itself.
inline void BenchRegisterPostgresDriver() {
  GISPrepareGDAL();
  RegisterOGRPG();
}

// ASource translated into ADest by ogr2ogr's AArguments (without the two names) and the
// source's open options (ogr2ogr's -oo); false, the reason kept as the benchmark's failure
// (bench_check.h), when it fails.
inline bool BenchVectorTranslate(const QStringList& AArguments, const QString& ASource, const QString& ADest,
                                 const QStringList& AOpenOptions = {}) {
  GISPrepareGDAL();
  CPLErrorReset();
  TBenchArgv arguments(AArguments), openOptions(AOpenOptions);
  GDALDatasetH source =
      GDALOpenEx(ASource.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, openOptions.Data(), nullptr);
  GDALVectorTranslateOptions* options = source ? GDALVectorTranslateOptionsNew(arguments.Data(), nullptr) : nullptr;
  int failed = 0;
  GDALDatasetH out = options ? GDALVectorTranslate(ADest.toUtf8().constData(), nullptr, 1, &source, options, &failed)
                             : nullptr;
  const bool written = out && !failed;
  if (!written) {
    const QString message = QString::fromUtf8(CPLGetLastErrorMsg());
    // The source's name without its connection's password.
    const QString name = ASource.section(u' ', 0, 0);
    BenchFail(!source    ? QStringLiteral("the floor's GDAL opens no source %1 (%2)")
                               .arg(name, message.isEmpty() ? QStringLiteral("no registered driver reads it") : message)
              : !options ? QStringLiteral("the floor's ogr2ogr arguments are refused: %1").arg(message)
                         : QStringLiteral("the floor's GDALVectorTranslate from %1 failed: %2").arg(name, message));
  }
  if (out) GDALClose(out);
  if (options) GDALVectorTranslateOptionsFree(options);
  if (source) GDALClose(source);
  return written;
}

// The ogr2ogr program (Debian gdal-bin) doing the same, its start included; false, the reason
// kept, when it fails.
inline bool BenchOgr2ogrProcess(const QStringList& AArguments, const QString& ASource, const QString& ADest,
                                const QStringList& AOpenOptions = {}) {
  QStringList arguments = AArguments;
  for (const QString& o : AOpenOptions) arguments << QStringLiteral("-oo") << o;
  arguments << ADest << ASource;
  QProcess p;
  p.start(QStringLiteral("ogr2ogr"), arguments);
  const bool done = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!done)
    BenchFail(QStringLiteral("the ogr2ogr program failed: %1%2")
                  .arg(p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed().prepend(u' ')));
  return done;
}

// A floor's or an answer's file as bytes, to compare what they wrote.
inline QByteArray BenchReadFile(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
