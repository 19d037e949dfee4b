/*
 * Handles file names that may be written with either delimiter; NativePath is the step that turns
 * them into the platform's form. On it rest the root macro, which is expanded to a place below one
 * root folder and collapsed again for storing, and the copying, writing, listing and deleting of
 * files. Some failures are raised as EVardokError, others come back as a bool, an errno value, -1
 * or NaN, so look at each function before relying on either. The root folder function, the
 * temporary file list and the import code page are unlocked process-wide state.
 */
#include "core/file_utils.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/date_format_settings.h"
#include "core/name_value_lists.h"
#include "core/text_search.h"
#include "core/vardok_error.h"

// Null until CreateTempFilesList runs and again after DeleteTempFiles, so names can only be added
// in between.
std::unique_ptr<QStringList> TempFilesList;

namespace {

TRootMacroFolderFunc gRootMacroFolderFunc = nullptr;

// The clean native form with the trailing delimiter of the original kept.
QString CleanKeepTrailing(const QString& path) {
  QString clean = CleanPath(path);
  if (!path.isEmpty() && IsPathDelimiter(path.back()) && !clean.endsWith(QLatin1Char('/')))
    clean += QLatin1Char('/');
  return clean;
}

qsizetype LastDelimiterPos(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Index of the "." that starts the file name's extension, -1 when none.
qsizetype ExtensionDotPos(const QString& path) {
  // The dot must lie behind the last delimiter: in "/a.b/c" it is at 2 and the delimiter at 4, so
  // there is no extension. A leading dot counts, which makes ".profile" all extension.
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > LastDelimiterPos(path) ? dot : -1;
}

QByteArray Encoded(const QString& nativePath) { return QFile::encodeName(nativePath); }

std::filesystem::path FsPath(const QString& nativePath) {
  return std::filesystem::path(Encoded(nativePath).toStdString());
}

EVardokError IOError(const QString& what, const QString& name, const QString& reason) {
  // One arg call fills all three places in a single pass; chained calls would also replace a "%2"
  // that happens to stand in a file name.
  return EVardokError::CreateStr(QStringLiteral("%1 \"%2\". %3").arg(what, name, reason),
                                 EC_IOError);
}

bool ModificationTime(const QString& nativePath, struct timespec& t) {
  struct stat st {};
  if (::stat(Encoded(nativePath).constData(), &st) != 0) return false;
  t = st.st_mtim;
  return true;
}

int CompareTimes(const struct timespec& a, const struct timespec& b) {
  if (a.tv_sec != b.tv_sec) return a.tv_sec < b.tv_sec ? -1 : 1;
  if (a.tv_nsec != b.tv_nsec) return a.tv_nsec < b.tv_nsec ? -1 : 1;
  return 0;
}

int SetModificationTime(const QString& nativePath, const struct timespec& t) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = t;
  return ::utimensat(AT_FDCWD, Encoded(nativePath).constData(), times, 0) == 0 ? 0 : errno;
}

QStringList SplitList(const QString& text) {
  QStringList parts;
  StrSplit(text, QLatin1Char(';'), parts, true, true);
  return parts;
}

// Path components of a clean native path; absolute tells whether it began at "/".
QStringList Components(const QString& cleanPath, bool& absolute) {
  // Returned separately because the split drops the empty text before a leading "/": "/a/b" and
  // "a/b" both give a and b.
  absolute = cleanPath.startsWith(PathDelim);
  return cleanPath.split(PathDelim, Qt::SkipEmptyParts);
}

void AddSubFoldersOf(const QString& folder, QStringList& target, bool recursive,
                     bool includeHidden) {
  QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
  if (includeHidden) filters |= QDir::Hidden;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& info : entries) {
    target.append(info.filePath());
    // A linked folder may lead back up the tree: list it, do not enter it.
    if (recursive && !info.isSymLink())
      AddSubFoldersOf(info.filePath(), target, recursive, includeHidden);
  }
}

}  // namespace

// ---- Path texts -------------------------------------------------------------------------

QString NativePath(const QString& path) {
  // This also changes a backslash that is a legal part of a Linux file name; such a file cannot be
  // reached through functions that convert first.
  QString s = path;
  s.replace(QLatin1Char('\\'), PathDelim);
  return s;
}

bool IsPathDelimiter(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

QString IncludeTrailingPathDelimiter(const QString& path) {
  // An empty text stays empty, since adding a delimiter would turn "no folder" into the root
  // folder.
  if (path.isEmpty() || IsPathDelimiter(path.back())) return path;
  return path + PathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString& path) {
  // The last remaining character is never removed, so "/" and "//" both end as "/" and not as an
  // empty text.
  QString s = path;
  while (s.size() > 1 && IsPathDelimiter(s.back())) s.chop(1);
  return s;
}

QString ExtractFilePath(const QString& path) { return path.left(LastDelimiterPos(path) + 1); }

QString ExtractFileName(const QString& path) { return path.mid(LastDelimiterPos(path) + 1); }

QString ExtractFileExt(const QString& path) {
  const qsizetype dot = ExtensionDotPos(path);
  return dot < 0 ? QString() : path.mid(dot);
}

QString CleanPath(const QString& path) {
  if (path.isEmpty()) return path;
  return QDir::cleanPath(NativePath(path));
}

// Both sides are cleaned first, so "/data/../etc" is compared as "/etc". The delimiter added to
// the folder keeps "/data2" from counting as under "/data". The comparison is case-sensitive and
// purely textual: symbolic links are not resolved, and an empty side gives false.
bool PathIsUnder(const QString& path, const QString& folder) {
  const QString p = CleanPath(path);
  const QString f = CleanPath(folder);
  if (p.isEmpty() || f.isEmpty()) return false;
  if (p == f) return true;
  return p.startsWith(f.endsWith(PathDelim) ? f : f + PathDelim);
}

// Walks the path from its start and corrects the case of one component at a time, reading a folder
// only where the exact name is missing. If a component has no match, the native path comes back
// uncorrected, never half corrected.
QString FindFileIgnoreCase(const QString& path) {
  const QString native = NativePath(path);
  if (native.isEmpty() || QFileInfo::exists(native)) return native;
  bool absolute = false;
  const QStringList parts = Components(QDir::cleanPath(native), absolute);
  QString current = absolute ? QString(PathDelim) : QString();
  for (const QString& part : parts) {
    const QString exact = current + part;
    QString next;
    if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
      next = exact;
    } else {
      const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      const QStringList names = dir.entryList(
          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
      // The names are sorted, so when several differ only in case the first in that order wins on
      // each call.
      for (const QString& name : names) {
        if (name.compare(part, Qt::CaseInsensitive) == 0) {
          next = current + name;
          break;
        }
      }
      if (next.isEmpty()) return native;
    }
    current = next + PathDelim;
  }
  if (!native.endsWith(PathDelim)) current.chop(1);
  return current;
}

// ---- The root macro ----------------------------------------------------------------------------

void SetRootMacroFolderFunc(TRootMacroFolderFunc func) { gRootMacroFolderFunc = func; }

QString RootMacroFolder() { return gRootMacroFolderFunc ? gRootMacroFolderFunc() : QString(); }

QString ExpandRootMacro(const QString& path) { return ExpandRootMacroIn(path, RootMacroFolder()); }

QString ExpandRootMacroIn(const QString& path, const QString& rootFolder) {
  // A path without the macro is only cleaned here and not compared with the root;
  // ExpandProgramDataPath does that as well.
  if (!path.contains(RootMacro, Qt::CaseInsensitive)) return CleanKeepTrailing(path);
  const QString root = NativePath(rootFolder);
  // Without a root the macro stays in the text, and the path comes back exactly as given.
  if (root.isEmpty()) return path;
  QString expanded = NativePath(path);
  // Decides whether the root goes in with or without its own delimiter. With the root "/srv/d/",
  // the macro followed by "\a" and the macro followed directly by "a" both give "/srv/d/a".
  const bool macroThenDelimiter =
      expanded.contains(RootMacro.toString() + PathDelim, Qt::CaseInsensitive);
  expanded.replace(RootMacro.toString(),
                   macroThenDelimiter ? ExcludeTrailingPathDelimiter(root)
                                      : IncludeTrailingPathDelimiter(root),
                   Qt::CaseInsensitive);
  expanded = CleanKeepTrailing(expanded);
  // Stored data names a place below the root; ".." must not lead out of it.
  if (!PathIsUnder(expanded, root)) throw EVardokError::CreateResFmt(4401, EC_IOError, {path});
  return expanded;
}

// Stricter than ExpandRootMacro: a relative path is placed below the root, and an absolute one
// must lie there even without the macro. With the root "/srv/d", "x\y" gives "/srv/d/x/y" and
// "/etc/z" raises 4401. Without a root there is nothing to compare with, and the expanded path is
// returned.
QString ExpandProgramDataPath(const QString& path) {
  const QString root = RootMacroFolder();
  QString expanded = ExpandRootMacro(path);
  if (root.isEmpty() || expanded.isEmpty()) return expanded;
  if (QFileInfo(expanded).isRelative()) expanded = CleanKeepTrailing(IncludeTrailingPathDelimiter(root) + expanded);
  if (!PathIsUnder(expanded, root)) throw EVardokError::CreateResFmt(4401, EC_IOError, {path});
  return expanded;
}

QString CollapseRootMacro(const QString& path) {
  return CollapseRootMacroIn(path, RootMacroFolder());
}

// The counterpart of ExpandRootMacroIn: with the root "/data", "/data/a/b.txt" becomes the macro
// followed by "\a\b.txt". The root's trailing delimiter is part of the comparison, so "/data2/x"
// does not match. A path that does not match is returned as given, not cleaned.
QString CollapseRootMacroIn(const QString& path, const QString& rootFolder) {
  const QString root = IncludeTrailingPathDelimiter(CleanPath(rootFolder));
  if (path.isEmpty() || root.isEmpty()) return path;
  const QString clean = CleanKeepTrailing(path);
  // Only a leading occurrence: inside a native path the folder text can stand for
  // another folder ("/x/data/" holds "/data/").
  if (!clean.startsWith(root, Qt::CaseInsensitive)) return path;
  QString rest = clean.mid(root.size());
  // The collapsed form uses backslashes throughout; NativePath turns them back when the macro is
  // expanded.
  rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return RootMacro.toString() + QLatin1Char('\\') + rest;
}

// Plain text substitution: unlike ExpandRootMacroIn it neither cleans the result nor compares it
// with the root, and an empty rootFolder simply removes the macro.
QString ReplaceRootMacro(const QString& text, const QString& rootFolder) {
  QString result = NativePath(text);
  result.replace(RootMacro.toString(), IncludeTrailingPathDelimiter(NativePath(rootFolder)),
                 Qt::CaseInsensitive);
  return result;
}

// ---- Folders and file sets ------------------------------------------------------------------

bool FolderExists(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(NativePath(folder)).isDir();
}

void ForceFileDirectory(const QString& fileName) {
  const QString folder = ExtractFilePath(NativePath(fileName));
  // A bare file name is refused here; it is not taken as a file in the current folder.
  if (folder.isEmpty()) throw EVardokError::CreateResFmt(2759, {fileName});
  // A folder that cannot be created is reported by the file operation that follows.
  QDir().mkpath(folder);
}

void DeleteFolderTree(const QString& folder) {
  // Without trailing delimiters, so that a linked folder is unlinked and not emptied.
  const QString native = ExcludeTrailingPathDelimiter(NativePath(folder));
  if (native.isEmpty()) return;
  std::error_code ec;
  // The error_code form reports through ec and does not throw; a folder that does not exist is no
  // error.
  std::filesystem::remove_all(FsPath(native), ec);
  if (ec) throw IOError(QStringLiteral("Cannot delete folder"), folder,
                        QString::fromLocal8Bit(ec.message()));
}

void CollectFiles(const QString& folders, const QString& masks, QStringList& target,
                  bool recursive) {
  // Empty folders leave target untouched, whereas a search that finds nothing clears it.
  if (folders.isEmpty()) return;
  target.clear();
  const QStringList maskList = SplitList(masks);
  QStringList found;
  for (const QString& folderText : SplitList(folders)) {
    const QString folder = ExcludeTrailingPathDelimiter(NativePath(folderText));
    if (!FolderExists(folder)) continue;
    for (const QString& mask : maskList) {
      // Name filters match ignoring case unless QDir::CaseSensitive is given.
      QDirIterator it(folder, {mask}, QDir::Files | QDir::Hidden,
                      recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
      while (it.hasNext()) found.append(it.next());
    }
  }
  // The second, case-sensitive comparison puts equal names side by side. A file that fits two
  // masks is found twice, and std::unique only removes neighbours, so "A.txt" must not end up
  // between two "a.txt".
  std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  // Names that differ in case only are different files here.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  target = found;
}

void AddSubFolders(const QString& folder, QStringList& target, bool recursive,
                   bool includeHidden) {
  const QString native = ExcludeTrailingPathDelimiter(NativePath(folder));
  if (!FolderExists(native)) return;
  AddSubFoldersOf(native, target, recursive, includeHidden);
}

// ---- Single files ------------------------------------------------------------------------------

qint64 GetFileSizeByName(const QString& fileName) {
  const QFileInfo info(NativePath(fileName));
  return info.isFile() ? info.size() : -1;
}

double GetFileDateTime(const QString& fileName) {
  const QFileInfo info(NativePath(fileName));
  if (!info.exists()) return std::numeric_limits<double>::quiet_NaN();
  const QDateTime t = info.lastModified();
  return t.isValid() ? DateTimeValueFromQt(t) : std::numeric_limits<double>::quiet_NaN();
}

int SetFileDateTime(const QString& fileName, double dateTime) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(dateTime, p)) return EINVAL;
  const QDateTime local(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.MSec),
                        Qt::LocalTime);
  if (!local.isValid()) return EINVAL;
  const qint64 ms = local.toMSecsSinceEpoch();
  struct timespec t {};
  // Rounds down also before 1970, because the nanoseconds must not be negative: -1 ms gives -((1 +
  // 999) / 1000) = -1 second, and the next line adds 999000000 nanoseconds.
  t.tv_sec = static_cast<time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
  t.tv_nsec = static_cast<long>((ms - static_cast<qint64>(t.tv_sec) * 1000) * 1000000);
  return SetModificationTime(NativePath(fileName), t);
}

// The attributes are set after the new content is in place, so a failure there raises although the
// target has already been replaced. The owner's write bit is added last: a source with mode 0444
// under the mask 077 gives 0400 and then 0600.
void CopyFileOverwrite(const QString& source, const QString& target) {
  const QString src = NativePath(source);
  const QString dst = NativePath(target);
  // Tested before the try block, so a missing source is reported with its own message and not as a
  // failure to write the target.
  if (!QFileInfo(src).isFile()) throw EVardokError::CreateResFmt(1044, {source});
  try {
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
      throw IOError(QStringLiteral("Cannot open file"), source, in.errorString());
    // Mode and time come from the open handle, not the name, so they belong to the very file whose
    // bytes are copied.
    struct stat st {};
    if (::fstat(in.handle(), &st) != 0)
      throw IOError(QStringLiteral("Cannot open file"), source,
                    QString::fromLocal8Bit(std::strerror(errno)));
    // Written to a temporary file and renamed over the target, so a failed copy never
    // leaves a half-written target behind.
    QSaveFile out(dst);
    if (!out.open(QIODevice::WriteOnly))
      throw IOError(QStringLiteral("Cannot create file"), target, out.errorString());
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
      const qint64 n = in.read(buffer.data(), buffer.size());
      if (n < 0) throw IOError(QStringLiteral("Cannot read file"), source, in.errorString());
      if (n == 0) break;
      if (out.write(buffer.constData(), n) != n)
        throw IOError(QStringLiteral("Cannot write file"), target, out.errorString());
    }
    // The rename happens here; until then the target keeps its old content, and a throw before
    // this point discards the temporary file.
    if (!out.commit())
      throw IOError(QStringLiteral("Cannot write file"), target, out.errorString());
    // The copy keeps the source's permissions (a private file stays private) as far as the
    // process's file-creation mask allows (the service's copies are its user's only) and is
    // writable for its owner; it keeps the source's time, so copies by age compare equal.
    if (::chmod(Encoded(dst).constData(), (st.st_mode & 0777 & ~FileCreationMask()) | S_IWUSR) != 0 ||
        SetModificationTime(dst, st.st_mtim) != 0)
      throw IOError(QStringLiteral("Cannot set the attributes of file"), target,
                    QString::fromLocal8Bit(std::strerror(errno)));
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1709, {target});
  }
}

// A missing target is copied in any mode. Over an existing one, mode 0 copies when the source is
// at least as new, 1 only when it is newer, 2 regardless of age, and another value does not copy.
// As a copy takes over the source's time, repeating mode 1 does nothing until the source changes,
// while mode 0 copies again.
bool CopyFileByMode(const QString& source, const QString& target, qint32 mode) {
  const QString src = NativePath(source);
  const QString dst = NativePath(target);
  if (!QFileInfo(src).isFile()) return false;
  if (QFileInfo::exists(dst)) {
    bool copy = false;
    if (mode == 0 || mode == 1) {
      struct timespec s {}, t {};
      if (!ModificationTime(src, s) || !ModificationTime(dst, t)) return false;
      const int c = CompareTimes(s, t);
      copy = mode == 0 ? c >= 0 : c > 0;
    } else {
      copy = mode == 2;
    }
    if (!copy) return false;
  }
  ForceFileDirectory(target);
  CopyFileOverwrite(source, target);
  return true;
}

void AppendLineToFile(const QString& fileName, const QString& text) {
  QFile file(NativePath(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
    throw EVardokError::CreateResFmt(1709, {fileName}, EC_IOError);
  const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
  if (file.write(bytes) != bytes.size())
    throw EVardokError::CreateResFmt(1709, {fileName}, EC_IOError);
}

void CreateEmptyFile(const QString& fileName) {
  QFile file(NativePath(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EVardokError::CreateResFmt(1709, {fileName}, EC_IOError);
}

void CheckFileCreatable(const QString& fileName) {
  const QString native = NativePath(fileName);
  QFile file(native);
  // A new file is made exclusively, so that only our own test file is deleted again.
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    file.close();
    file.remove();
    return;
  }
  // An existing file must stay as it is: opening it for appending proves it writable.
  if (QFileInfo(native).isFile()) {
    QFile existing(native);
    if (existing.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  }
  throw EVardokError::CreateResFmt(1709, {fileName}, EC_IOError);
}

// The mask belongs to the whole process, so it also governs files made by other threads and
// libraries: a file requested with 0666 is created with 0600.
void RestrictNewFilesToOwner() { ::umask(077); }

mode_t FileCreationMask() {
  // Read, not set and set back: another thread creating a file meanwhile would get the
  // wrong mask.
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly))
    for (QByteArray line; !(line = status.readLine()).isEmpty();)
      if (line.startsWith("Umask:")) {
        // The kernel writes the mask in octal, hence base 8; mid(6) skips the six characters of
        // "Umask:".
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return mode_t(mask & 0777);
      }
  return 022;
}

// Visits the tree with nftw and removes the group and other bits from entries owned by the
// process's effective user: 0644 becomes 0600, 0755 becomes 0700. Failures of single entries are
// not reported. The path is used without NativePath, so it must already have native delimiters.
void RestrictTreeToOwner(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return;
  ::nftw(
      name.constData(),
      [](const char* entry, const struct stat* st, int kind, FTW*) {
        // A link is never followed: only the file or folder itself is changed.
        if ((kind == FTW_F || kind == FTW_D || kind == FTW_DP) && (st->st_mode & 077) && st->st_uid == ::geteuid())
          ::chmod(entry, st->st_mode & 07700);
        return 0;
      },
      32, FTW_PHYS);
}

bool TryDeleteFile(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  return QFile::remove(NativePath(fileName));
}

QString MoveFileChangeExt(const QString& fileName, const QString& newExt) {
  const QString newName = ChangeFileExtension(fileName, newExt);
  QFile::rename(NativePath(fileName), NativePath(newName));
  return newName;
}

QVariant LoadFileToVariantBytes(const QString& fileName) {
  QFile file(NativePath(fileName));
  if (!file.open(QIODevice::ReadOnly))
    throw IOError(QStringLiteral("Cannot open file"), fileName, file.errorString());
  QByteArray bytes = file.readAll();
  // readAll returns whatever it got before a failure, so only the error state tells a partial read
  // from a complete one.
  if (file.error() != QFileDevice::NoError)
    throw IOError(QStringLiteral("Cannot read file"), fileName, file.errorString());
  return QVariant(bytes);
}

void SaveVariantBytesToFile(const QString& fileName, const QVariant& bytes) {
  // Tested by type because toByteArray would also convert other values, such as a text, without
  // complaint.
  if (bytes.typeId() != QMetaType::QByteArray)
    throw IOError(QStringLiteral("Cannot write file"), fileName,
                  QStringLiteral("The value is not a byte array."));
  const QByteArray data = bytes.toByteArray();
  // An existing file keeps its content until commit; the chained tests below stop at the first
  // failure, so commit is not reached after a short write.
  QSaveFile file(NativePath(fileName));
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
    throw IOError(QStringLiteral("Cannot create file"), fileName, file.errorString());
}

// ---- Temporary files --------------------------------------------------------------------------

QString GetTempFolder() { return IncludeTrailingPathDelimiter(QDir::tempPath()); }

// Unlike BuildTempFileName, this creates the file: mkstemps replaces the six X in place and leaves
// an empty file that the caller has to remove. The 4 is the length of ".tmp", which must stay
// behind the X.
QString GetTempFileNameChecked() {
  QByteArray name = Encoded(GetTempFolder() + QStringLiteral("VARXXXXXX.tmp"));
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) throw EVardokError::CreateRes(5642, EC_IOError);
  ::close(fd);
  return QFile::decodeName(name);
}

QString BuildTempFileName(const QString& folder, const QString& extension) {
  QString name = IncludeTrailingPathDelimiter(folder) + QStringLiteral("VARDOK_") +
                 QUuid::createUuid().toString(QUuid::Id128).toUpper();
  if (!extension.isEmpty()) {
    if (!extension.startsWith(QLatin1Char('.'))) name += QLatin1Char('.');
    name += extension;
  }
  return name;
}

void CreateTempFilesList() { TempFilesList = std::make_unique<QStringList>(); }

void DeleteTempFiles() {
  if (!TempFilesList) return;
  // A file that cannot be deleted is passed over, and its name is dropped with the list.
  for (const QString& name : *TempFilesList) TryDeleteFile(name);
  TempFilesList.reset();
}

// ---- Name parts ------------------------------------------------------------------------------

QString ExtractFileNameNoExt(const QString& path) { return RemoveFileExt(ExtractFileName(path)); }

QString RemoveFileExt(const QString& path) {
  const qsizetype dot = ExtensionDotPos(path);
  return dot < 0 ? path : path.left(dot);
}

QString ExtractFileExtNoDot(const QString& path) { return ExtractFileExt(path).mid(1); }

// The extension has to bring its own dot: "a.txt" with ".bak" gives "a.bak", with "bak" it gives
// "abak". An empty one removes the old extension.
QString ChangeFileExtension(const QString& path, const QString& extension) {
  return RemoveFileExt(path) + extension;
}

QString ExtractLastFolderName(const QString& folder) {
  return ExtractFileName(ExcludeTrailingPathDelimiter(folder));
}

// Keeps the first and last folder and the file name: "C:\a\b\c\x.txt" becomes "C:\...\c\x.txt".
// maxLength only decides whether to shorten, from that length on; the result is not cut to it.
QString ShortenPathForDisplay(const QString& path, qint32 maxLength) {
  if (path.size() < maxLength) return path;
  const QString folder = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
  const QString fileName = ExtractFileName(path);
  QStringList parts;
  StrSplitByChars(folder, u"/\\", parts, true, true);
  if (parts.size() <= 2) return path;
  const QChar delim = path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/'))
                          ? QLatin1Char('\\')
                          : PathDelim;
  // An absolute native path keeps its leading "/".
  QString result = path.startsWith(PathDelim) ? QString(PathDelim) : QString();
  result += parts.first() + delim + QStringLiteral("...") + delim + parts.last() + delim;
  return result + fileName;
}

// Dots are replaced too, so this is for a name without its extension: "a.b:c" becomes "a_b_c".
QString MakeValidFileName(const QString& text) {
  static const QString invalid = QStringLiteral("?<>|\"'*.,/\\:;");
  QString result = text;
  for (QChar& c : result)
    if (invalid.contains(c)) c = QLatin1Char('_');
  return result;
}

// Returns only the middle text, cut so that head, text and tail together fit MaxFileNameBytes in
// UTF-8. With 5 bytes of room, "aäöü" takes 1 + 2 + 2 and is cut to "aäö". If head and tail leave
// no room, the result is empty.
QString FitFileNameText(const QString& head, const QString& text, const QString& tail) {
  qsizetype room = MaxFileNameBytes - head.toUtf8().size() - tail.toUtf8().size();
  if (text.toUtf8().size() <= room) return text;
  qsizetype end = 0;
  while (end < text.size()) {
    // A surrogate pair is one character of four bytes.
    const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
    const char16_t c = text.at(end).unicode();
    const qsizetype bytes = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (bytes > room) break;
    room -= bytes;
    end += pair ? 2 : 1;
  }
  return text.left(end);
}

// Skips the folders both paths share, then goes up once for each base folder left and down into
// the target's rest. From "/p/a/b/x.doc" to "/p/c/y.doc" one folder is shared, which gives
// "../../c/y.doc".
QString ExtractRelativeFileName(const QString& baseFile, const QString& targetFile) {
  const QString baseFolder = CleanPath(ExtractFilePath(NativePath(baseFile)));
  const QString targetFolder = CleanPath(ExtractFilePath(NativePath(targetFile)));
  const QString name = ExtractFileName(targetFile);
  bool baseAbs = false;
  bool targetAbs = false;
  QStringList base = Components(baseFolder, baseAbs);
  QStringList dest = Components(targetFolder, targetAbs);
  // Different roots have no relative path between them.
  if (baseAbs != targetAbs) return NativePath(targetFile);
  // Cleaning turns "./" into ".", which is no step down; left in the list it would cost an extra
  // "../".
  base.removeAll(QStringLiteral("."));
  dest.removeAll(QStringLiteral("."));
  qsizetype common = 0;
  while (common < base.size() && common < dest.size() && base[common] == dest[common]) ++common;
  QString result;
  for (qsizetype i = common; i < base.size(); ++i) result += QStringLiteral("../");
  for (qsizetype i = common; i < dest.size(); ++i) result += dest[i] + PathDelim;
  return result + name;
}

// Reverses ExtractRelativeFileName: "../../c/y.doc" seen from "/p/a/b/x.doc" gives "/p/c/y.doc". A
// name that starts at "/" ignores the base file.
QString ExpandRelativeFileName(const QString& baseFile, const QString& fileName) {
  const QString native = NativePath(fileName);
  QString folder = ExtractFilePath(native);
  if (!folder.startsWith(PathDelim)) folder = ExtractFilePath(NativePath(baseFile)) + folder;
  folder = CleanPath(folder);
  // A folder such as "a/../" cleans to "."; clearing it gives "y.doc" and not "./y.doc".
  if (folder == QLatin1String(".")) folder.clear();
  return IncludeTrailingPathDelimiter(folder) + ExtractFileName(native);
}

// ---- Import text files -----------------------------------------------------------------

namespace {
QString& ImportCodePageSetting() {
  static QString codePage = QStringLiteral("windows-1252");
  return codePage;
}
}  // namespace

QString ImportCodePage() { return ImportCodePageSetting(); }

void SetImportCodePage(const QString& codePage) {
  ImportCodePageSetting() = codePage.trimmed().isEmpty() ? QStringLiteral("windows-1252") : codePage.trimmed();
}

QStringList ReadTextFileLines(const QString& fileName, const QString& codePage) {
  QFile file(NativePath(fileName));
  if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1686, {fileName});
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) throw EVardokError::CreateResFmt(1686, {fileName});
  QString text;
  // A UTF-8 byte order mark takes precedence over codePage, and its three bytes are kept out of
  // the text.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  } else {
    QStringDecoder decoder(codePage.toLatin1().constData());
    // A code page name the decoder does not know raises the same message as an unreadable file.
    if (!decoder.isValid()) throw EVardokError::CreateResFmt(1686, {fileName});
    text = decoder(bytes);
  }
  QStringList lines;
  StrListSetText(lines, text);
  return lines;
}

QStringList ReadTextFileLines(const QString& fileName) { return ReadTextFileLines(fileName, ImportCodePage()); }
