#pragma once
// Packing and unpacking zip archives in memory and on disk.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Flags of the zip routines.
inline constexpr quint32 zf_Progress = 1;     // report progress (nothing shows it in the service)
inline constexpr quint32 zf_CanAbort = 2;     // stop when the process-wide AbortRequested is set
inline constexpr quint32 zf_NoSubFolders = 4; // extract every entry into the target folder itself
inline constexpr quint32 zf_Progress2 = 8;

// The most bytes a zipped stored value (a data sequence, a table, a text kept in a
// database) may unpack to: what an answer may hold, since every such value goes out in
// one, and what a write of one request could have stored (its body's cap). A few
// kilobytes of deflate can claim a thousand times more.
inline constexpr qint64 kMaxUnzippedStoredValue = qint64(64) << 20;

// Replaces the bytes by the uncompressed content of the archive's first entry, at most
// kMaxUnzippedStoredValue bytes (more raises the refusal that names the cap, which the
// refusal report hears of); an archive without entries raises 2916.
void UnzipFirstEntryInStream(QByteArray& stream);
// Hears of each stored value refused for its unpacked size (the service logs it).
void SetUnzipRefusalReport(std::function<void(const QString&)> report);
// The same, refusing an entry that expands to more than maxSize bytes with the error that
// names the cap (a damaged one raises 2916); the entry's CRC and its declared size are
// checked.
void UnzipFirstEntryInStream(QByteArray& stream, qint64 maxSize);
// Replaces the bytes by an archive holding them as one deflated entry of that name.
void ZipStreamAsEntry(QByteArray& stream, const QString& entryName);
// What one extraction may write. Deflate expands at most about 1032 times, so an archive
// whose entries add up to more than MaxExpansion times its own size reuses its data
// (overlapping entries): such an archive is refused like one past the other limits.
struct TZipExtractLimits {
  qint64 MaxTotalSize = qint64(1) << 30;
  qint64 MaxEntries = 10000;
  qint64 MaxExpansion = 1100;
};

// Extracts every entry of the archive below the folder, keeping the entries' times.
// An entry whose name would land outside the folder (absolute, "..") raises 2916. An
// archive past the limits raises an error that names them, before anything is written
// when its directory tells so, else when the data pass the limit.
void UnzipStreamToFolder(const QByteArray& archive, const QString& folder, quint32 flags,
                         const TZipExtractLimits& limits = {});
void ZipExtractAllFromFile(const QString& zipFile, const QString& folder, quint32 flags,
                           const TZipExtractLimits& limits = {});
// Writes a new archive of the files; entry names relative to the base folder when the
// file lies below it (compared ignoring case), else the whole path. An aborted run
// leaves no archive behind.
void ZipFileList(const QStringList& files, const QString& baseFolder, const QString& zipFile,
                 quint32 flags);
// Every file below the folders (sub folders included), then the further files; an empty
// folder list writes nothing.
void ZipFolderList(const QStringList& folders, const QStringList& furtherFiles,
                   const QString& baseFolder, const QString& zipFile, quint32 flags);
void ZipFolder(const QString& folder, const QString& baseFolder, const QString& zipFile,
               quint32 flags);
// The folder as an OpenDocument package: every file below it with its path relative to
// the folder, "mimetype" first and stored uncompressed, the others deflated. The target
// is replaced only by a complete package.
void ZipOpenDocumentFolder(const QString& folder, const QString& zipFile);

// An archive written entry by entry: Open creates (replaces) the file, each AddEntry
// appends one deflated entry, Close writes the directory. Closed when destroyed.
class TZipArchiveWriter {
 public:
  TZipArchiveWriter() = default;
  ~TZipArchiveWriter();
  TZipArchiveWriter(const TZipArchiveWriter&) = delete;
  TZipArchiveWriter& operator=(const TZipArchiveWriter&) = delete;
  void Open(const QString& zipFile);
  bool IsOpen() const { return FZip != nullptr; }
  void AddEntry(const QString& entryName, const QByteArray& bytes);
  void Close();

 private:
  void* FZip = nullptr;
  QString FFileName;
};
