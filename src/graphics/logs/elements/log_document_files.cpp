#include "graphics/logs/elements/log_document_files.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "core/config/document_settings.h"
#include "core/file_utils.h"
#include "data/databases/document_item.h"

namespace {

// The path with its symbolic links followed; for a file that does not exist (yet), its
// existing folder's real path with the name appended, so that a link in the folders
// cannot lead elsewhere either.
QString RealPath(const QString& APath) {
  const QFileInfo info(APath);
  if (const QString real = info.canonicalFilePath(); !real.isEmpty()) return real;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? CleanPath(APath) : QDir(folder).filePath(info.fileName());
}

}  // namespace

bool LinkedFileInDocumentFolders(const TADCAliasNames* AFolders, const QString& AStoredFileName) {
  if (!AFolders || AStoredFileName.isEmpty()) return false;
  QString physical;
  try {
    // Raises when ".." leads out of an alias's folder.
    physical = AFolders->GetPhysicalFileName(AStoredFileName);
  } catch (const std::exception&) {
    return false;
  }
  if (physical.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(physical))) return false;
  const QString file = RealPath(physical);
  for (qint32 i = 0; i < AFolders->Count(); ++i) {
    const TADCAliasName* a = AFolders->Item(i);
    if (!a || a->Param.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(a->Param))) continue;
    const QString folder = QFileInfo(a->Param).canonicalFilePath();
    if (!folder.isEmpty() && PathIsUnder(file, folder)) return true;
  }
  return false;
}

void KeepDocumentsInFolders(TVClass_DocumentItems& AItems, const TADCAliasNames* AFolders) {
  for (qint32 i = 0; i < AItems.Count();) {
    TVClass_DocumentItem* item = AItems.Item(i);
    if (item && !item->ADC_FILE().isEmpty() && !LinkedFileInDocumentFolders(AFolders, item->ADC_FILE()))
      AItems.FreeCollectionItem(item);
    else
      ++i;
  }
}
