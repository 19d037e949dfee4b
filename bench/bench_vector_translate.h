#pragma once
// ogr2ogr's work as a floor: GDALVectorTranslate, the GDAL utilities' library call behind the
// program, made in this process with the program's arguments. Run as a process the program
// pays a fixed start (its libraries loaded, every driver registered: some 45-70 ms by load)
// that is no part of the work; the program still runs beside the floor, and its start (the
// process less the same work in process) is printed apart.

#include <cpl_error.h>
#include <gdal.h>
#include <gdal_utils.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <vector>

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

// ASource translated into ADest by ogr2ogr's AArguments (without the two names) and the
// source's open options (ogr2ogr's -oo); false, GDAL's message on stderr, when it fails.
inline bool BenchVectorTranslate(const QStringList& AArguments, const QString& ASource, const QString& ADest,
                                 const QStringList& AOpenOptions = {}) {
  GISPrepareGDAL();
  TBenchArgv arguments(AArguments), openOptions(AOpenOptions);
  GDALDatasetH source =
      GDALOpenEx(ASource.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, openOptions.Data(), nullptr);
  GDALVectorTranslateOptions* options = source ? GDALVectorTranslateOptionsNew(arguments.Data(), nullptr) : nullptr;
  int failed = 0;
  GDALDatasetH out = options ? GDALVectorTranslate(ADest.toUtf8().constData(), nullptr, 1, &source, options, &failed)
                             : nullptr;
  const bool written = out && !failed;
  if (!written) std::fprintf(stderr, "GDALVectorTranslate: %s\n", CPLGetLastErrorMsg());
  if (out) GDALClose(out);
  if (options) GDALVectorTranslateOptionsFree(options);
  if (source) GDALClose(source);
  return written;
}

// The ogr2ogr program (Debian gdal-bin) doing the same, its start included.
inline bool BenchOgr2ogrProcess(const QStringList& AArguments, const QString& ASource, const QString& ADest,
                                const QStringList& AOpenOptions = {}) {
  QStringList arguments = AArguments;
  for (const QString& o : AOpenOptions) arguments << QStringLiteral("-oo") << o;
  arguments << ADest << ASource;
  QProcess p;
  p.start(QStringLiteral("ogr2ogr"), arguments);
  const bool done = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!done) std::fprintf(stderr, "ogr2ogr: %s\n", p.readAllStandardError().constData());
  return done;
}

// A floor's or an answer's file as bytes, to compare what they wrote.
inline QByteArray BenchReadFile(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
