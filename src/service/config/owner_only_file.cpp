#include "service/config/owner_only_file.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "core/file_utils.h"
#include "model/framework/tv_vardok.h"

void RestrictFileToOwner(const QString& AFileName) {
  QFile::setPermissions(AFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
