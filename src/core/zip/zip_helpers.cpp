/*
 * Packs and unpacks zip archives through minizip, either on disk or in a QByteArray reached by the
 * Mem callbacks. Reading goes through ReadCurrentEntry, which limits the unpacked size by the data
 * themselves; ExtractAll first checks the directory and then charges each file against one byte
 * budget. Writing goes through the free AddEntry, and an archive is complete only after zipClose
 * has written its directory. Failures surface as EVardokError, and the catch blocks of the writing
 * functions close the minizip handle before they rethrow.
 */
#include "core/zip/zip_helpers.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "core/process_values.h"
#include "core/vardok_error.h"

namespace {
// ---- minizip over a byte array -----------------------------------------------------------
struct MemFile {
  // Not owned: the array belongs to the caller and must outlive the minizip handle.
  QByteArray* Data;
  qint64 Pos = 0;
};

voidpf MemOpen(voidpf opaque, const void*, int mode) {
  auto* data = static_cast<QByteArray*>(opaque);
  // Creating an archive starts from an empty array; the other modes keep the bytes, as reading
  // needs them.
  if (mode & ZLIB_FILEFUNC_MODE_CREATE) data->clear();
  return new MemFile{data, 0};
}
uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<MemFile*>(stream);
  // Clipped to what is left: with 100 bytes and Pos at 90, a request for 20 returns 10, and at the
  // end it returns 0.
  const qint64 n = std::max<qint64>(0, std::min<qint64>(size, f->Data->size() - f->Pos));
  if (n > 0) std::memcpy(buf, f->Data->constData() + f->Pos, size_t(n));
  f->Pos += n;
  return uLong(n);
}
uLong MemWrite(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* f = static_cast<MemFile*>(stream);
  // The array grows only when the write passes its end. Writes further back overwrite in place,
  // which minizip relies on when it returns to an entry's local header to fill in its sizes and
  // CRC.
  if (f->Pos + qint64(size) > f->Data->size()) f->Data->resize(qsizetype(f->Pos + size));
  std::memcpy(f->Data->data() + f->Pos, buf, size);
  f->Pos += size;
  return size;
}
ZPOS64_T MemTell(voidpf, voidpf stream) { return ZPOS64_T(static_cast<MemFile*>(stream)->Pos); }
long MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<MemFile*>(stream);
  qint64 base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = f->Pos;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = f->Data->size();
  // The offset arrives unsigned; the cast to qint64 turns a wrapped negative offset back into a
  // step backwards.
  const qint64 pos = base + qint64(offset);
  // Seeking exactly to the end is allowed, anything beyond is refused, so no gap can arise before
  // a later write.
  if (pos < 0 || pos > f->Data->size()) return -1;
  f->Pos = pos;
  return 0;
}
int MemClose(voidpf, voidpf stream) {
  // Frees only the position record made by MemOpen; the byte array stays with its owner.
  delete static_cast<MemFile*>(stream);
  return 0;
}
int MemError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def MemFunctions(QByteArray* data) {
  zlib_filefunc64_def f{};
  f.zopen64_file = MemOpen;
  f.zread_file = MemRead;
  f.zwrite_file = MemWrite;
  f.ztell64_file = MemTell;
  f.zseek64_file = MemSeek;
  f.zclose_file = MemClose;
  f.zerror_file = MemError;
  // minizip hands this pointer to MemOpen as its opaque argument, which is how the callbacks find
  // the array.
  f.opaque = data;
  return f;
}

[[noreturn]] void RaiseCorrupt() { throw EVardokError::CreateRes(2916, EC_IOError); }

// An entry that unpacks past the size it may have, told from a damaged one.
struct TBeyondSize {};

// The one callback shared by SetUnzipRefusalReport and UnzipFirstEntryInStream; it is empty until
// set, so test it before calling.
std::function<void(const QString&)>& UnzipRefusalReport() {
  static std::function<void(const QString&)> report;
  return report;
}

// Closes the archive on every way out of a scope, including the exceptions thrown while reading.
struct UnzipHandle {
  unzFile F = nullptr;
  ~UnzipHandle() {
    if (F) unzClose(F);
  }
};

// AArchiveSize: the archive's bytes, which hold the entry's compressed data.
// Past maxSize (by the header or the data) it throws TBeyondSize.
QByteArray ReadCurrentEntry(unzFile f, const unz_file_info64& info, qint64 AArchiveSize,
                            qint64 maxSize = std::numeric_limits<qint64>::max()) {
  // 0xFFFFFFFF is taken as "size not known": it is not refused here, and the count of the unpacked
  // bytes below decides.
  if (info.uncompressed_size != 0xFFFFFFFFu && info.uncompressed_size > quint64(maxSize)) throw TBeyondSize();
  if (unzOpenCurrentFile(f) != UNZ_OK) RaiseCorrupt();
  QByteArray out;
  // The directory's size is a hint only; the entry's data decides. The data go
  // straight into the result as far as the hint reaches; what lies beyond it (or
  // all of it, without a hint) comes through a small buffer and is appended.
  // A header may claim any size: deflate makes at most about 1,032 bytes of one, so the
  // hint is believed no further than the entry's compressed bytes could reach, and those
  // lie in the archive.
  const quint64 compressed = std::min<quint64>(info.compressed_size, quint64(std::max<qint64>(AArchiveSize, 0)));
  // With 1,000 compressed bytes this gives 1,033,024, so a header claiming 500 MB reserves about 1
  // MB. As compressed is capped by the archive's size, the product stays within 64 bits.
  const quint64 reachable = compressed * 1032u + 1024u;
  // From 1 GiB on nothing is reserved, and the whole entry comes through the spill buffer.
  if (info.uncompressed_size != 0xFFFFFFFFu && info.uncompressed_size < (1u << 30))
    out.resize(qsizetype(std::min<quint64>(info.uncompressed_size, reachable)));
  qsizetype have = 0;
  char spill[16384];
  for (;;) {
    // Once have reaches out.size(), each append keeps the two equal, so the loop stays with the
    // spill buffer to the end.
    const bool inPlace = have < out.size();
    char* at = inPlace ? out.data() + have : spill;
    const auto room = unsigned(inPlace ? out.size() - have : qsizetype(sizeof spill));
    const int n = unzReadCurrentFile(f, at, room);
    if (n < 0) {
      unzCloseCurrentFile(f);
      RaiseCorrupt();
    }
    if (n == 0) break;
    // Checked before the bytes count as accepted. An entry of exactly maxSize bytes passes; one
    // byte more is refused, whatever the header said.
    if (have + n > maxSize) {
      unzCloseCurrentFile(f);
      throw TBeyondSize();
    }
    if (!inPlace) out.append(spill, n);
    have += n;
  }
  // Drops the unused rest when the data ended before the reserved size.
  out.truncate(have);
  // Closing checks the CRC of the whole entry.
  if (unzCloseCurrentFile(f) != UNZ_OK) RaiseCorrupt();
  return out;
}

QDateTime EntryTime(const unz_file_info64& info) {
  const tm_unz& t = info.tmu_date;
  // minizip counts months from 0, QDate from 1: tm_mon 2 is March.
  return QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                   QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)));
}

// The path an entry extracts to, or empty when its name would leave the folder.
QString EntryTarget(const QString& root, QString name, bool noSubFolders) {
  // Backslashes become slashes first, so that both the cut to the last part and the checks below
  // see them as separators. With noSubFolders "a\b\c.txt" becomes "c.txt".
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (noSubFolders) name = name.section(QLatin1Char('/'), -1);
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
      (name.size() > 1 && name.at(1) == u':'))
    return QString();
  // cleanPath resolves ".." before the comparison. With root "/out", "a/../b" gives "/out/b" and
  // is accepted, while "../x" gives "/x" and is refused. The slash after root matters: without it
  // "/out2/x" would count as inside "/out".
  const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
  return target.startsWith(root + QLatin1Char('/')) ? target : QString();
}

[[noreturn]] void RaiseTooLarge(const TZipExtractLimits& ALimits, qint64 AArchiveSize) {
  throw EVardokError::CreateStr(
      QStringLiteral("The zip archive is refused: it expands beyond the extraction limits "
                     "(%1 bytes, %2 entries, %3 times the archive's %4 bytes).")
          .arg(ALimits.MaxTotalSize)
          .arg(ALimits.MaxEntries)
          .arg(ALimits.MaxExpansion)
          .arg(AArchiveSize),
      EC_IOError);
}

// The bytes one extraction may write in all.
qint64 ExtractBudget(const TZipExtractLimits& ALimits, qint64 AArchiveSize) {
  // Dividing first avoids an overflow in the product, and max(1, ...) avoids a division by zero. A
  // 2,000-byte archive with MaxExpansion 100 may write 200,000 bytes, or MaxTotalSize if that is
  // less.
  const qint64 byRatio = AArchiveSize > std::numeric_limits<qint64>::max() / std::max<qint64>(1, ALimits.MaxExpansion)
                             ? std::numeric_limits<qint64>::max()
                             : AArchiveSize * ALimits.MaxExpansion;
  return std::min(ALimits.MaxTotalSize, byRatio);
}

// The directory's counts and declared sizes, checked before anything is written.
void CheckDirectory(unzFile f, const TZipExtractLimits& ALimits, qint64 AArchiveSize) {
  unz_global_info64 gi{};
  if (unzGetGlobalInfo64(f, &gi) != UNZ_OK) RaiseCorrupt();
  // This count is only what the archive states about itself, so the loop below counts the entries
  // again as it walks them.
  if (gi.number_entry > quint64(ALimits.MaxEntries)) RaiseTooLarge(ALimits, AArchiveSize);
  const qint64 budget = ExtractBudget(ALimits, AArchiveSize);
  quint64 declared = 0;
  qint64 entries = 0;
  for (int rc = unzGoToFirstFile(f); rc == UNZ_OK; rc = unzGoToNextFile(f)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) RaiseCorrupt();
    declared += info.uncompressed_size;
    if (++entries > ALimits.MaxEntries || declared > quint64(budget)) RaiseTooLarge(ALimits, AArchiveSize);
  }
}

void ExtractAll(unzFile f, const QString& folder, quint32 flags, const TZipExtractLimits& ALimits,
                qint64 AArchiveSize) {
  // Runs before the target folder is made, so an archive refused here leaves nothing on disk.
  CheckDirectory(f, ALimits, AArchiveSize);
  // The declared sizes may lie: the data written are counted against the same budget.
  qint64 budget = ExtractBudget(ALimits, AArchiveSize);
  // EntryTarget compares text prefixes, so the root must be absolute and cleaned just like the
  // targets.
  const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QDir().mkpath(root);
  int rc = unzGoToFirstFile(f);
  while (rc == UNZ_OK) {
    // Looked at between entries only. An abort returns without an error and leaves the files
    // extracted so far.
    if ((flags & zf_CanAbort) && AbortRequested.load()) return;
    unz_file_info64 info{};
    char nameBuffer[4096] = {};
    // One byte less than the zeroed buffer is offered, so the name stays terminated even when it
    // is cut.
    if (unzGetCurrentFileInfo64(f, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr,
                                0) != UNZ_OK)
      RaiseCorrupt();
    // Bit 11 of the flags marks a UTF-8 name, the same bit that AddEntry sets; other names are
    // read as Latin-1.
    const QString name = (info.flag & (1u << 11)) ? QString::fromUtf8(nameBuffer)
                                                  : QString::fromLatin1(nameBuffer);
    const bool isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    if (isFolder) {
      // Folder entries carry no data, so they are skipped when the files all go straight into
      // root.
      if (!(flags & zf_NoSubFolders)) {
        QString n = name;
        n.chop(1);
        const QString target = EntryTarget(root, n, false);
        if (target.isEmpty()) RaiseCorrupt();
        QDir().mkpath(target);
      }
    } else {
      const QString target = EntryTarget(root, name, flags & zf_NoSubFolders);
      if (target.isEmpty()) RaiseCorrupt();
      QByteArray bytes;
      try {
        bytes = ReadCurrentEntry(f, info, AArchiveSize, budget);
      } catch (const TBeyondSize&) {
        // The entry passed what is left of the budget.
        RaiseTooLarge(ALimits, AArchiveSize);
      }
      // Each file lowers the limit for the next: of a budget of 1,000 bytes, a file of 600 leaves
      // 400.
      budget -= bytes.size();
      // An archive need not list its folders, so the parent is made for each file.
      QDir().mkpath(QFileInfo(target).absolutePath());
      // The target is replaced only by commit, so a failed write leaves no half-written file under
      // its name. When two entries lead to the same target, the later one wins.
      QSaveFile out(target);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EVardokError::CreateResFmt(3692, EC_IOError, {target});
      // The time is set after commit, on the finished file. Failing to open it here is not an
      // error: the content is already in place.
      QFile file(target);
      if (file.open(QIODevice::ReadWrite))
        file.setFileTime(EntryTime(info), QFileDevice::FileModificationTime);
    }
    rc = unzGoToNextFile(f);
  }
  // Any code but the end of the list means the walk broke off early.
  if (rc != UNZ_END_OF_LIST_OF_FILE) RaiseCorrupt();
}

// Uses the time passed in; the month goes back to minizip's count from 0, so March is stored as 2.
zip_fileinfo NowInfo(const QDateTime& t) {
  zip_fileinfo zi{};
  zi.tmz_date.tm_year = uInt(t.date().year());
  zi.tmz_date.tm_mon = uInt(t.date().month() - 1);
  zi.tmz_date.tm_mday = uInt(t.date().day());
  zi.tmz_date.tm_hour = uInt(t.time().hour());
  zi.tmz_date.tm_min = uInt(t.time().minute());
  zi.tmz_date.tm_sec = uInt(t.time().second());
  return zi;
}

// Writes one whole entry, either deflated or, when stored is set, unchanged. On failure it throws
// with the entry name but leaves the archive handle open; closing it is the caller's task.
void AddEntry(zipFile z, const QString& name, const QByteArray& bytes, const QDateTime& time,
              bool stored = false) {
  const zip_fileinfo zi = NowInfo(time);
  const QByteArray utf8 = name.toUtf8();
  // Bit 11: the name is UTF-8.
  if (zipOpenNewFileInZip4_64(z, utf8.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                              stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1u << 11, 1) != ZIP_OK ||
      zipWriteInFileInZip(z, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
      zipCloseFileInZip(z) != ZIP_OK)
    throw EVardokError::CreateResFmt(3692, EC_IOError, {name});
}
}  // namespace

void SetUnzipRefusalReport(std::function<void(const QString&)> report) { UnzipRefusalReport() = std::move(report); }

void UnzipFirstEntryInStream(QByteArray& stream) { UnzipFirstEntryInStream(stream, kMaxUnzippedStoredValue); }

void UnzipFirstEntryInStream(QByteArray& stream, qint64 maxSize) {
  // Declared before the handle and so destroyed after it, since the handle reads from this array
  // until it is closed.
  QByteArray source = stream;
  zlib_filefunc64_def io = MemFunctions(&source);
  UnzipHandle h{unzOpen2_64("", &io)};
  if (!h.F) RaiseCorrupt();
  unz_global_info64 gi{};
  // An archive without entries counts as damaged; entries after the first are ignored.
  if (unzGetGlobalInfo64(h.F, &gi) != UNZ_OK || gi.number_entry == 0 ||
      unzGoToFirstFile(h.F) != UNZ_OK)
    RaiseCorrupt();
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(h.F, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    RaiseCorrupt();
  QByteArray out;
  try {
    out = ReadCurrentEntry(h.F, info, source.size(), maxSize);
  } catch (const TBeyondSize&) {
    const QString text = QStringLiteral("A stored value is refused: its %1 zipped bytes unpack to more than %2 bytes, "
                                        "more than an answer may hold.")
                             .arg(source.size())
                             .arg(maxSize);
    // The report gets the same text as the exception and runs before it is thrown.
    if (UnzipRefusalReport()) UnzipRefusalReport()(text);
    throw EVardokError::CreateStr(text, EC_IOError);
  }
  // A size in the header that the data do not match is a damaged entry.
  if (info.uncompressed_size != 0xFFFFFFFFu && quint64(out.size()) != info.uncompressed_size) RaiseCorrupt();
  // Assigned last, so the caller's bytes stay unchanged when anything above throws.
  stream = out;
}

void ZipStreamAsEntry(QByteArray& stream, const QString& entryName) {
  QByteArray archive;
  zlib_filefunc64_def io = MemFunctions(&archive);
  zipFile z = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
  if (!z) RaiseCorrupt();
  try {
    AddEntry(z, entryName, stream, QDateTime::currentDateTime());
  } catch (...) {
    // Closing also frees the handle; its result is ignored because the first error is the one to
    // pass on.
    zipClose(z, nullptr);
    throw;
  }
  // zipClose appends the directory to archive, so the bytes may be taken over only after it
  // succeeds.
  if (zipClose(z, nullptr) != ZIP_OK) RaiseCorrupt();
  stream = archive;
}

void UnzipStreamToFolder(const QByteArray& archive, const QString& folder, quint32 flags,
                         const TZipExtractLimits& limits) {
  // MemFunctions needs a non-const array; the copy shares its bytes with archive, as reading does
  // not detach it.
  QByteArray source = archive;
  zlib_filefunc64_def io = MemFunctions(&source);
  UnzipHandle h{unzOpen2_64("", &io)};
  if (!h.F) RaiseCorrupt();
  ExtractAll(h.F, folder, flags, limits, archive.size());
}

void ZipExtractAllFromFile(const QString& zipFile, const QString& folder, quint32 flags,
                           const TZipExtractLimits& limits) {
  UnzipHandle h{unzOpen64(QFile::encodeName(zipFile).constData())};
  if (!h.F) RaiseCorrupt();
  // The file's size on disk is the base for the expansion limit.
  ExtractAll(h.F, folder, flags, limits, QFileInfo(zipFile).size());
}

void ZipFileList(const QStringList& files, const QString& baseFolder, const QString& zipFileName,
                 quint32 flags) {
  QString base = QDir::fromNativeSeparators(baseFolder);
  // The closing slash keeps "/work" from matching "/workshop/a.txt". With it, "/work/sub/a.txt" is
  // stored as "sub/a.txt"; a file outside the base keeps its full path.
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  zipFile z = zipOpen64(QFile::encodeName(zipFileName).constData(), APPEND_STATUS_CREATE);
  if (!z) throw EVardokError::CreateResFmt(3692, EC_IOError, {zipFileName});
  bool aborted = false;
  try {
    for (const QString& file : files) {
      if ((flags & zf_CanAbort) && AbortRequested.load()) {
        aborted = true;
        break;
      }
      const QString path = QDir::fromNativeSeparators(file);
      const QString entry =
          path.startsWith(base, Qt::CaseInsensitive) ? path.mid(base.size()) : path;
      QFile f(file);
      if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, EC_IOError, {file});
      AddEntry(z, entry, f.readAll(), QFileInfo(file).lastModified());
    }
  } catch (...) {
    // Closed before the removal, so that the file is no longer held open when it is deleted.
    zipClose(z, nullptr);
    QFile::remove(zipFileName);
    throw;
  }
  zipClose(z, nullptr);
  if (aborted) QFile::remove(zipFileName);
}

void ZipFolderList(const QStringList& folders, const QStringList& furtherFiles,
                   const QString& baseFolder, const QString& zipFile, quint32 flags) {
  // Without folders no archive is written, even when furtherFiles has names.
  if (folders.isEmpty()) return;
  QStringList files;
  for (const QString& folder : folders) {
    // Takes in hidden files and all levels below. Only files are listed, so empty folders leave no
    // trace in the archive.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) found.append(it.next());
    // The iterator promises no order. Sorting per folder gives a repeatable archive while the
    // folders keep the order of the list.
    found.sort();
    files.append(found);
  }
  files.append(furtherFiles);
  ZipFileList(files, baseFolder, zipFile, flags);
}

void ZipFolder(const QString& folder, const QString& baseFolder, const QString& zipFile,
               quint32 flags) {
  ZipFolderList({folder}, {}, baseFolder, zipFile, flags);
}

void ZipOpenDocumentFolder(const QString& folder, const QString& zipFileName) {
  QString base = QDir::fromNativeSeparators(folder);
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  QStringList entries;
  QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) entries.append(it.next().mid(base.size()));
  entries.sort();
  // Readers find the package's kind in the first entry, uncompressed.
  const bool hasMime = entries.removeOne(QStringLiteral("mimetype"));
  // Moved to the front after sorting, as the sort alone would put names such as
  // "META-INF/manifest.xml" before it.
  if (hasMime) entries.prepend(QStringLiteral("mimetype"));
  // Written beside the target and renamed at the end, so a failed run keeps an earlier file.
  const QString partial = zipFileName + QStringLiteral(".partial");
  // Clears a leftover of an interrupted run.
  QFile::remove(partial);
  zipFile z = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
  if (!z) throw EVardokError::CreateResFmt(3692, EC_IOError, {zipFileName});
  try {
    for (const QString& entry : entries) {
      QFile f(base + entry);
      if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, EC_IOError, {base + entry});
      // Only the leading mimetype entry is stored uncompressed; without one, every entry is
      // deflated.
      AddEntry(z, entry, f.readAll(), QFileInfo(base + entry).lastModified(), hasMime && entry == entries.first());
    }
  } catch (...) {
    zipClose(z, nullptr);
    QFile::remove(partial);
    throw;
  }
  // The directory is written here, so a failure means the partial file is unusable and must not
  // take the target's place.
  if (zipClose(z, nullptr) != ZIP_OK) {
    QFile::remove(partial);
    throw EVardokError::CreateResFmt(3692, EC_IOError, {zipFileName});
  }
  // QFile::rename does not overwrite an existing file, so the old one has to go first.
  QFile::remove(zipFileName);
  if (!QFile::rename(partial, zipFileName)) {
    QFile::remove(partial);
    throw EVardokError::CreateResFmt(3692, EC_IOError, {zipFileName});
  }
}

TZipArchiveWriter::~TZipArchiveWriter() {
  // Closes without reporting a failure, since a destructor should not throw; call Close to learn
  // of one.
  if (FZip) zipClose(static_cast<zipFile>(FZip), nullptr);
}

void TZipArchiveWriter::Open(const QString& zipFile) {
  // Finishes an archive still open, so one writer can serve several in turn. This may throw for
  // the earlier archive before the new one is begun.
  Close();
  QFile::remove(zipFile);
  FZip = zipOpen64(QFile::encodeName(zipFile).constData(), APPEND_STATUS_CREATE);
  if (!FZip) throw EVardokError::CreateResFmt(1709, {zipFile}, EC_IOError);
  FFileName = zipFile;
}

void TZipArchiveWriter::AddEntry(const QString& entryName, const QByteArray& bytes) {
  // Needs a successful Open before it; after Close the error names the last archive opened.
  if (!FZip) throw EVardokError::CreateResFmt(1709, {FFileName}, EC_IOError);
  ::AddEntry(static_cast<zipFile>(FZip), entryName, bytes, QDateTime::currentDateTime());
}

void TZipArchiveWriter::Close() {
  if (!FZip) return;
  const int rc = zipClose(static_cast<zipFile>(FZip), nullptr);
  // Cleared before the throw: zipClose has freed the handle even on failure, and the destructor
  // would otherwise close it a second time.
  FZip = nullptr;
  if (rc != ZIP_OK) throw EVardokError::CreateResFmt(1709, {FFileName}, EC_IOError);
}
