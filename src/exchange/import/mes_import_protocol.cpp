/*
 * Keeps a long list of text lines with little memory. Texts are stored as UTF-8 in large blocks,
 * and each line is a 64-bit entry naming its block, position and length; the entries stand in
 * pages. Full pages and blocks move to one temporary file and are read back through a cache of one
 * page and one block. Equal lines can share an entry, so a stored text is not changed once an
 * entry points to it. If the file cannot be written, the data stays in memory.
 */
#include "exchange/import/mes_import_protocol.h"

#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "core/file_utils.h"

namespace {

constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
// The largest value of 20 bits serves both as the mask of an entry's fields and as the length that
// marks a text with a block of its own.
constexpr quint64 kWholeBlock = 0xFFFFF;
constexpr size_t kPageEntries = size_t(1) << 16;

// Block from bit 40 up, position in bits 20 to 39, length in bits 0 to 19. Block 2, position 5,
// length 7 gives 2199028498439. A stored text has at least one byte, so 0 is free to mean the
// empty line.
quint64 Entry(quint64 ABlock, quint64 APos, quint64 ALength) { return ABlock << 40 | APos << 20 | ALength; }

}  // namespace

TVMesImportProtocol::TVMesImportProtocol() = default;

TVMesImportProtocol::TVMesImportProtocol(const QStringList& ALines) { append(ALines); }

TVMesImportProtocol::~TVMesImportProtocol() = default;

TVMesImportProtocol& TVMesImportProtocol::operator=(const QStringList& ALines) {
  clear();
  append(ALines);
  return *this;
}

void TVMesImportProtocol::clear() {
  FPages.clear();
  FCount = 0;
  FBlocks.clear();
  FCurrent = -1;
  // Remembered entries name blocks by index and must go with the blocks. Emptying the texts is
  // enough here, since an empty line is never looked up among them.
  FRecentText.fill(QByteArray());
  FShared.fill(TSharedLine{});
  FSharedNext = 0;
  // Releasing the temporary file also deletes it; the next spill makes a new one.
  FFile.reset();
  FFileEnd = 0;
  FFileFailed = false;
  FReadPage = FReadBlock = -1;
  FReadEntries.clear();
  FReadBytes.clear();
}

// Appends all bytes or reports false. The end moves on only after a complete write, and after a
// failure no further append is tried until clear.
bool TVMesImportProtocol::WriteAtEnd(const char* AData, qsizetype ASize, qint64& AOffset) {
  if (FFileFailed) return false;
  if (!FFile) {
    FFile = std::make_unique<QTemporaryFile>(GetTempFolder() + QStringLiteral("VARDOK_PROTOCOL_XXXXXX"));
    if (!FFile->open()) {
      FFile.reset();
      FFileFailed = true;
      return false;
    }
  }
  const int fd = FFile->handle();
  qsizetype done = 0;
  while (done < ASize) {
    // A write may take fewer bytes than asked, so the loop goes on with the rest.
    const ssize_t n = ::pwrite(fd, AData + done, size_t(ASize - done), off_t(FFileEnd + done));
    if (n < 0 && errno == EINTR) continue;
    // A full disk: what is in the file stays readable, the rest stays in memory.
    if (n <= 0) {
      FFileFailed = true;
      return false;
    }
    done += n;
  }
  AOffset = FFileEnd;
  FFileEnd += ASize;
  return true;
}

// True only when every byte was read; without a file only an empty read succeeds.
bool TVMesImportProtocol::ReadAt(qint64 AOffset, char* AData, qsizetype ASize) const {
  const int fd = FFile ? FFile->handle() : -1;
  qsizetype done = 0;
  while (fd >= 0 && done < ASize) {
    const ssize_t n = ::pread(fd, AData + done, size_t(ASize - done), off_t(AOffset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done == ASize;
}

// Called for full pages only, as readers expect kPageEntries entries at the offset. The swap
// really frees the memory, which clearing the vector would not.
bool TVMesImportProtocol::SpillPage(TPage& APage) {
  qint64 offset = 0;
  if (!WriteAtEnd(reinterpret_cast<const char*>(APage.Entries.data()), qsizetype(APage.Entries.size() * sizeof(quint64)),
                  offset))
    return false;
  APage.FileOffset = offset;
  std::vector<quint64>().swap(APage.Entries);
  return true;
}

bool TVMesImportProtocol::SpillBlock(TBlock& ABlock) {
  qint64 offset = 0;
  // A block that is already in the file is not written twice. On failure it keeps its bytes and
  // stays readable from memory.
  if (ABlock.FileOffset >= 0 || !WriteAtEnd(ABlock.Bytes.constData(), ABlock.Bytes.size(), offset)) return false;
  ABlock.FileOffset = offset;
  ABlock.Size = ABlock.Bytes.size();
  ABlock.Bytes = QByteArray();
  return true;
}

quint64 TVMesImportProtocol::EntryAt(qsizetype AIndex) const {
  const size_t page = size_t(AIndex) / kPageEntries, at = size_t(AIndex) % kPageEntries;
  const TPage& p = FPages[page];
  if (p.FileOffset < 0) return p.Entries[at];
  if (FReadPage != qsizetype(page)) {
    FReadEntries.resize(kPageEntries);
    // An unreadable page counts as empty lines.
    if (!ReadAt(p.FileOffset, reinterpret_cast<char*>(FReadEntries.data()), qsizetype(kPageEntries * sizeof(quint64))))
      std::fill(FReadEntries.begin(), FReadEntries.end(), 0);
    FReadPage = qsizetype(page);
  }
  return FReadEntries[at];
}

void TVMesImportProtocol::SetEntry(qsizetype AIndex, quint64 AEntry) {
  const size_t page = size_t(AIndex) / kPageEntries, at = size_t(AIndex) % kPageEntries;
  TPage& p = FPages[page];
  if (p.FileOffset < 0) {
    p.Entries[at] = AEntry;
    return;
  }
  // The entry is rewritten where it stands in the file.
  const ssize_t n = ::pwrite(FFile->handle(), &AEntry, sizeof AEntry, off_t(p.FileOffset + qint64(at * sizeof AEntry)));
  if (n != ssize_t(sizeof AEntry)) {
    // The page comes back into memory rather than lose the line.
    FReadPage = -1;
    std::vector<quint64> entries(kPageEntries);
    ReadAt(p.FileOffset, reinterpret_cast<char*>(entries.data()), qsizetype(kPageEntries * sizeof(quint64)));
    p.Entries = std::move(entries);
    p.FileOffset = -1;
    p.Entries[at] = AEntry;
    return;
  }
  // The cached copy of the page has to follow, or the old line would still be read.
  if (FReadPage == qsizetype(page)) FReadEntries[at] = AEntry;
}

void TVMesImportProtocol::PushEntry(quint64 AEntry) {
  // The last page is always in memory: it is spilled only when a new one follows, and resize
  // brings it back when it becomes the last again.
  if (FPages.empty() || FPages.back().Entries.size() == kPageEntries) {
    if (!FPages.empty()) SpillPage(FPages.back());
    FPages.emplace_back();
    FPages.back().Entries.reserve(kPageEntries);
  }
  FPages.back().Entries.push_back(AEntry);
  ++FCount;
}

void TVMesImportProtocol::resize(qsizetype ASize) {
  if (ASize < FCount) {
    // A size of 65536 needs one page, 65537 needs two with one entry kept in the second. The text
    // blocks stay, so remembered entries remain valid.
    const size_t pages = ASize == 0 ? 0 : (size_t(ASize) - 1) / kPageEntries + 1;
    FPages.resize(pages);
    if (pages > 0) {
      TPage& last = FPages.back();
      const size_t kept = size_t(ASize) - (pages - 1) * kPageEntries;
      if (last.FileOffset >= 0) {
        // The new last page comes back from the file: lines are added to it again.
        std::vector<quint64> entries(kPageEntries);
        ReadAt(last.FileOffset, reinterpret_cast<char*>(entries.data()), qsizetype(kPageEntries * sizeof(quint64)));
        last.Entries = std::move(entries);
        last.FileOffset = -1;
        if (FReadPage == qsizetype(pages - 1)) FReadPage = -1;
      }
      last.Entries.resize(kept);
    }
    // A later page may get the same number, so the cached one must not survive the cut.
    if (FReadPage >= qsizetype(pages)) FReadPage = -1;
    FCount = ASize;
  }
  while (FCount < ASize) PushEntry(0);
}

quint64 TVMesImportProtocol::Store(const QString& ALine) {
  if (ALine.isEmpty()) return 0;
  // Only a text with a buffer of its own: one of raw data may change under it.
  const bool owned = ALine.data_ptr().isMutable();
  // The same buffer and length mean the same text, found without converting it. FShared holds a
  // copy of each string, so its buffer can be neither freed and reused nor changed in place.
  if (owned)
    for (const TSharedLine& shared : FShared)
      if (shared.Text.constData() == ALine.constData() && shared.Text.size() == ALine.size()) return shared.Entry;
  const QByteArray text = ALine.toUtf8();
  const size_t slot = size_t(qHash(text)) % FRecent.size();
  if (FRecentText[slot] == text) {
    // A line enters the shared list only when its text has come back, so lines that occur once do
    // not push out the recurring ones.
    if (owned) Share(ALine, FRecent[slot]);
    return FRecent[slot];
  }
  const quint64 entry = StoreText(text);
  // Texts with a block of their own are not remembered, as the copy would keep them in memory.
  if ((entry & kWholeBlock) != kWholeBlock) {
    FRecent[slot] = entry;
    FRecentText[slot] = text;
  }
  return entry;
}

quint64 TVMesImportProtocol::StoreText(const QByteArray& AText) {
  if (AText.isEmpty()) return 0;
  // From 1048575 bytes on, a length no longer fits beside the mark. Such a text gets its own
  // block, while the current block stays open for shorter lines.
  if (AText.size() >= qsizetype(kWholeBlock)) {
    FBlocks.push_back({AText, -1, AText.size()});
    SpillBlock(FBlocks.back());
    return Entry(FBlocks.size() - 1, 0, kWholeBlock);
  }
  // A block never grows past its 1048576 bytes, which keeps each position within 20 bits.
  if (FCurrent < 0 || FBlocks[size_t(FCurrent)].Bytes.size() + AText.size() > kBlockBytes) {
    // No line goes to the block before any more.
    if (FCurrent >= 0) SpillBlock(FBlocks[size_t(FCurrent)]);
    FBlocks.emplace_back();
    FBlocks.back().Bytes.reserve(kBlockBytes);
    FCurrent = qsizetype(FBlocks.size()) - 1;
  }
  QByteArray& block = FBlocks[size_t(FCurrent)].Bytes;
  // The entry is made before the text is appended, while the block's size is still the line's
  // position.
  const quint64 entry = Entry(quint64(FCurrent), quint64(block.size()), quint64(AText.size()));
  block.append(AText);
  return entry;
}

void TVMesImportProtocol::Share(const QString& ALine, quint64 AEntry) {
  // The list is a ring: a new line replaces the oldest.
  FShared[FSharedNext] = TSharedLine{ALine, AEntry};
  FSharedNext = (FSharedNext + 1) % FShared.size();
}

QString TVMesImportProtocol::Line(quint64 AEntry) const {
  if (AEntry == 0) return QString();
  const qsizetype index = qsizetype(AEntry >> 40);
  const TBlock& block = FBlocks[size_t(index)];
  const bool whole = (AEntry & kWholeBlock) == kWholeBlock;
  const qsizetype pos = whole ? 0 : qsizetype(AEntry >> 20 & kWholeBlock);
  const qsizetype length = whole ? (block.FileOffset < 0 ? block.Bytes.size() : block.Size) : qsizetype(AEntry & kWholeBlock);
  if (block.FileOffset < 0) return QString::fromUtf8(block.Bytes.constData() + pos, length);
  if (whole) {
    // A line of a block of its own is read alone, not kept.
    QByteArray bytes(length, Qt::Uninitialized);
    return ReadAt(block.FileOffset, bytes.data(), length) ? QString::fromUtf8(bytes) : QString();
  }
  // A block in the file no longer changes, so the cached one stays right until clear. Neighbouring
  // lines mostly share a block and cost one read.
  if (FReadBlock != index) {
    FReadBytes.resize(block.Size);
    // After a failed read the buffer keeps its full size, so positions and lengths stay within it.
    if (!ReadAt(block.FileOffset, FReadBytes.data(), block.Size)) FReadBytes.fill('\0');
    FReadBlock = index;
  }
  return QString::fromUtf8(FReadBytes.constData() + pos, length);
}

bool TVMesImportProtocol::contains(const QString& ALine, Qt::CaseSensitivity ACase) const {
  for (qsizetype i = 0; i < FCount; ++i)
    if (at(i).compare(ALine, ACase) == 0) return true;
  return false;
}

QStringList TVMesImportProtocol::mid(qsizetype APos, qsizetype ALength) const {
  QStringList lines;
  const qsizetype from = std::max<qsizetype>(APos, 0);
  const qsizetype to = ALength < 0 ? size() : std::min(size(), APos + ALength);
  for (qsizetype i = from; i < to; ++i) lines.append(at(i));
  return lines;
}

QString TVMesImportProtocol::join(const QString& ASeparator) const {
  QString text;
  for (qsizetype i = 0; i < FCount; ++i) {
    if (i > 0) text += ASeparator;
    text += at(i);
  }
  return text;
}
