/*
 * Tests a descriptor character by character and joins an accepted one to folder and suffix as they
 * stand, so AFolder must already end with its delimiter.
 */
#include "core/descriptor_files.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDescriptorFiles, "vardok.files")
}  // namespace

bool IsSafeFileDescriptor(const QString& ADescriptor) {
  if (ADescriptor.isEmpty() || ADescriptor.contains(QStringLiteral(".."))) return false;
  for (QChar c : ADescriptor) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u':') return false;
  }
  return true;
}

QString DescriptorFilePath(const QString& AFolder, const QString& ADescriptor, const QString& ASuffix) {
  if (IsSafeFileDescriptor(ADescriptor)) return AFolder + ADescriptor + ASuffix;
  // A NUL is spelled out as \0 first, because the %s text would otherwise end there.
  qCWarning(lcDescriptorFiles, "Refused a file name made from the descriptor \"%s\"",
            qUtf8Printable(QString(ADescriptor).replace(QChar(0), QStringLiteral("\\0"))));
  return QString();
}
