// Input checks of edit controls and the program's version information.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_version.h"
#include "core/version_info.h"

namespace {

TEST(VersionInfo, ProgramVersionAnswerAgreesWithTheVersionConstant) {
  EXPECT_EQ(GetApplicationVersion(), QString::fromLatin1(VardokVersion));
  // The file version text separates its numbers with commas and the constant with dots, so one is
  // converted before the comparison.
  EXPECT_EQ(QString::fromLatin1(VardokFileVersionText).replace(',', '.'), QString::fromLatin1(VardokVersion));
  // Three dots mean four number groups.
  EXPECT_EQ(QString::fromLatin1(VardokVersion).count('.'), 3);

  // The test reads its own executable, so the test program must be built with a version resource,
  // or the next assertion ends the test.
  const TVerInfo self(QCoreApplication::applicationFilePath());
  ASSERT_TRUE(self.HasVerInfo());
  EXPECT_EQ(self.TranslationCount(), 1);
  EXPECT_EQ(self.GetTranslation(0), QLatin1String("040704E4"));
  EXPECT_TRUE(self.GetTranslation(-1).isEmpty());
  // Valid indices run from 0 to count - 1. With one translation both -1 and 1 are outside and give
  // an empty text.
  EXPECT_TRUE(self.GetTranslation(self.TranslationCount()).isEmpty());
  EXPECT_EQ(self.GetString(QStringLiteral("040704E4"), QStringLiteral("FileVersion")),
            QString::fromLatin1(VardokFileVersionText));
  // A translation the file does not have gives an empty text and, as the next check shows, sets no
  // error.
  EXPECT_TRUE(self.GetString(QStringLiteral("040904E4"), QStringLiteral("FileVersion")).isEmpty());
  EXPECT_TRUE(self.GetError().isEmpty());

  QTemporaryDir dir;
  const QString other = QDir(dir.path()).filePath(QStringLiteral("other.exe"));
  // The file only has to exist; with no content it carries no version information.
  QFile(other).open(QIODevice::WriteOnly);
  const TVerInfo none(other);
  EXPECT_FALSE(none.HasVerInfo());
  EXPECT_TRUE(none.GetTranslation(0).isEmpty());
  EXPECT_TRUE(none.GetString(QStringLiteral("040704E4"), QStringLiteral("FileVersion")).isEmpty());
}

TEST(VersionInfo, InputChecks) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("a.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString missing = QDir(dir.path()).filePath(QStringLiteral("b.txt"));
  struct Case {
    const char* name;
    // A plain function pointer lets one loop run all four checks.
    TInputCheckResult (*check)(const QString&);
    QString text;
    qint32 image;
  };
  // Empty input has a result of its own, -1, in the three path checks, while ValidateNotEmpty
  // answers it with 420.
  const Case cases[] = {
      {"file exists", ValidateFileExists, file, 364},
      {"file missing", ValidateFileExists, missing, 420},
      {"file empty", ValidateFileExists, QString(), -1},
      {"folder exists", ValidateFolderExists, dir.path(), 364},
      {"folder is a file", ValidateFolderExists, file, 420},
      {"folder empty", ValidateFolderExists, QString(), -1},
      {"must not exist, exists", ValidateFileNotExists, file, 420},
      {"must not exist, missing", ValidateFileNotExists, missing, 364},
      {"must not exist, empty", ValidateFileNotExists, QString(), -1},
      {"not empty", ValidateNotEmpty, QStringLiteral("x"), 364},
      {"empty", ValidateNotEmpty, QString(), 420},
  };
  for (const Case& c : cases) {
    const TInputCheckResult r = c.check(c.text);
    EXPECT_EQ(r.ImageIndex, c.image) << c.name;
    // The hint must be empty for every result except 420; for 420 its text is left open.
    if (c.image != 420) { EXPECT_TRUE(r.Hint.isEmpty()) << c.name; }
  }
}

}  // namespace
