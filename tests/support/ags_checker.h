#pragma once
// Runs the independent AGS reader (tests/exchange/formats/ags4_check.py: Python's csv module
// and the published AGS 4.1 dictionary itself) on a written file.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <iostream>

namespace ags_checker {

inline QString DictionaryFile() { return QStringLiteral(VARDOK_AGS41_DICTIONARY); }

// Why the reader cannot run here; empty when it can.
inline QString MissingReason() {
  if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) return QStringLiteral("no python3");
  if (!QFile::exists(DictionaryFile()))
    return QStringLiteral("the published AGS 4.1 dictionary is not at hand (VARDOK_AGS41_DICTIONARY)");
  return QString();
}

// The reader's output on the file: "groups: ..." when it keeps the rules, else one line per
// problem (the run then fails the test).
inline QString Check(const QString& AFile) {
  QProcess reader;
  reader.setProcessChannelMode(QProcess::MergedChannels);
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(VARDOK_SOURCE_DIR "/tests/exchange/formats/ags4_check.py"), AFile, DictionaryFile()});
  EXPECT_TRUE(reader.waitForFinished(60000));
  const QString output = QString::fromUtf8(reader.readAll());
  EXPECT_EQ(reader.exitCode(), 0) << output.toStdString();
  return output.trimmed();
}

// The reader accepts the file and finds these groups in it (their names parted by blanks);
// where it cannot run, the reason is printed.
inline void ExpectAccepted(const QString& AFile, const QString& AGroups) {
  if (const QString missing = MissingReason(); !missing.isEmpty()) {
    std::cout << "The independent AGS reader does not run: " << missing.toStdString() << "\n";
    return;
  }
  EXPECT_EQ(Check(AFile), QStringLiteral("groups: ") + AGroups);
}

}  // namespace ags_checker
