#pragma once
// What the converter's tests share: suites with the message texts in English (the
// errors' texts are compared), text files written as they stand, the projection library's command-line tool (cs2cs, Debian proj-bin) as
// the reference of the conversions, and GDAL's reader (ogrinfo, gdal-bin) as the
// reference reader of written files.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "support/message_suite.h"

namespace projection_tool {


// Systems whose official axis order puts north (latitude) first; cs2cs speaks that order.
inline bool NorthFirst(qint32 AEPSG) { return AEPSG == 31467 || AEPSG == 4326 || AEPSG == 4314 || AEPSG == 4258; }

struct TPoint3 {
  double X = 0, Y = 0, Z = 0;
};

// cs2cs's figures for one point, given and answered east first.
inline TPoint3 Cs2cs(qint32 AFrom, qint32 ATo, TPoint3 AP) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:%1").arg(AFrom),
                                    QStringLiteral("EPSG:%1").arg(ATo)});
  const double a = NorthFirst(AFrom) ? AP.Y : AP.X;
  const double b = NorthFirst(AFrom) ? AP.X : AP.Y;
  p.write(QStringLiteral("%1 %2 %3\n").arg(a, 0, 'f', 10).arg(b, 0, 'f', 10).arg(AP.Z, 0, 'f', 10).toLatin1());
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(20000));
  const QStringList parts = QString::fromLatin1(p.readAllStandardOutput())
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  EXPECT_GE(parts.size(), 3) << "cs2cs (proj-bin) missing?";
  if (parts.size() < 3) return {};
  const double x = parts[0].toDouble(), y = parts[1].toDouble();
  return NorthFirst(ATo) ? TPoint3{y, x, parts[2].toDouble()} : TPoint3{x, y, parts[2].toDouble()};
}

// ogrinfo's listing of every feature of the file.
inline QString OgrInfo(const QString& AFile) {
  QProcess p;
  p.start(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), AFile});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace projection_tool

inline QString WriteText(const QString& AFolder, const char* AName, const char* AText) {
  QFile f(AFolder + u'/' + QString::fromLatin1(AName));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AText);
  return f.fileName();
}
