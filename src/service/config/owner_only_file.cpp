#include "service/config/owner_only_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <sys/stat.h>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "framework/persistent/tv_vardok.h"

void RestrictFileToOwner(const QString& AFileName) {
  QFile::setPermissions(AFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray OwnerOnlySecret(const QString& AFileName, qsizetype ABytes) {
  QFile file(AFileName);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray secret = file.read(ABytes + 1);
    file.close();
    if (secret.size() != ABytes)
      throw EVardokError::CreateStr(QStringLiteral("The secret file %1 is damaged (%2 bytes instead of %3); "
                                                   "delete it to make a new one.")
                                        .arg(AFileName)
                                        .arg(secret.size())
                                        .arg(ABytes));
    RestrictFileToOwner(AFileName);
    return secret;
  }
  QByteArray secret(ABytes, Qt::Uninitialized);
  for (char& c : secret) c = char(QRandomGenerator::system()->bounded(256));
  // Created exclusively and with the owner's rights only, so it is never readable by others.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw EVardokError::CreateResFmt(1632, {AFileName});
  if (file.write(secret) != ABytes || !file.flush()) {
    file.close();
    file.remove();
    throw EVardokError::CreateResFmt(1632, {AFileName});
  }
  return secret;
}

void SaveVardokClassToOwnerOnlyFile(TV_Vardok& AObject, const QString& AFileName) {
  // The temporary file of the save is created under this mask, so the secret is never
  // readable by others, not even for a moment.
  const mode_t old = ::umask(077);
  try {
    AObject.SaveVardokClassToFile(AFileName);
  } catch (...) {
    ::umask(old);
    throw;
  }
  ::umask(old);
  RestrictFileToOwner(AFileName);
}
