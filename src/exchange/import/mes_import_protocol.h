#pragma once
// TVMesImportProtocol: the lines of a measurement import's protocol, used like a list of
// texts. An import of millions of rows writes four or five lines a record, most of them
// the same few texts: the lines are kept as UTF-8 in blocks of one megabyte with one 64-bit
// entry each (in pages of 65,536 entries), and a line equal to one of the recent ones shares
// its text. An import reads and writes its rows a batch at a time, and so that its memory
// stays that of a batch however long the file, a full block or page goes to a temporary file
// of the protocol's own (removed with it) and is read back from there; only the last block
// and page, and one of each read last, stay in memory. Where that file cannot be written the
// lines stay in memory.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

class QTemporaryFile;

class TVMesImportProtocol {
 public:
  TVMesImportProtocol();
  TVMesImportProtocol(const QStringList& ALines);  // NOLINT: used as the list it replaced
  ~TVMesImportProtocol();
  TVMesImportProtocol(const TVMesImportProtocol&) = delete;
  TVMesImportProtocol& operator=(const TVMesImportProtocol&) = delete;
  TVMesImportProtocol& operator=(const QStringList& ALines);

  qsizetype size() const { return FCount; }
  bool isEmpty() const { return FCount == 0; }

  QString at(qsizetype AIndex) const { return Line(EntryAt(AIndex)); }
  QString operator[](qsizetype AIndex) const { return at(AIndex); }
  QString first() const { return at(0); }
  QString last() const { return at(size() - 1); }

  void append(const QString& ALine) { PushEntry(Store(ALine)); }
  // A line no other line repeats (a numbered one): its text is not looked for among the recent.
  void appendUnique(const QString& ALine) { PushEntry(StoreText(ALine.toUtf8())); }
  void append(const QStringList& ALines) {
    for (const QString& line : ALines) append(line);
  }
  TVMesImportProtocol& operator<<(const QString& ALine) {
    append(ALine);
    return *this;
  }
  TVMesImportProtocol& operator<<(const QStringList& ALines) {
    append(ALines);
    return *this;
  }
  // The line at AIndex becomes ALine.
  void replace(qsizetype AIndex, const QString& ALine) { SetEntry(AIndex, Store(ALine)); }
  // Fewer lines drop the last ones (their text stays until clear); more add empty lines.
  void resize(qsizetype ASize);
  // The lines are kept in blocks: there is nothing to reserve.
  void reserve(qsizetype) {}
  void clear();

  bool contains(const QString& ALine, Qt::CaseSensitivity ACase = Qt::CaseSensitive) const;
  QStringList mid(qsizetype APos, qsizetype ALength = -1) const;
  QString join(const QString& ASeparator) const;
  QString join(QChar ASeparator) const { return join(QString(ASeparator)); }
  QStringList toStringList() const { return mid(0); }
  operator QStringList() const { return toStringList(); }  // NOLINT: readers of the former list
  bool operator==(const QStringList& AOther) const { return toStringList() == AOther; }

  // The lines one by one, each made as it is read.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = QString;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = QString;
    const_iterator(const TVMesImportProtocol* AOwner, qsizetype AIndex) : FOwner(AOwner), FIndex(AIndex) {}
    QString operator*() const { return FOwner->at(FIndex); }
    const_iterator& operator++() {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++FIndex;
      return before;
    }
    const_iterator& operator--() {
      --FIndex;
      return *this;
    }
    const_iterator& operator+=(qsizetype AStep) {
      FIndex += AStep;
      return *this;
    }
    const_iterator operator+(qsizetype AStep) const { return const_iterator(FOwner, FIndex + AStep); }
    const_iterator operator-(qsizetype AStep) const { return const_iterator(FOwner, FIndex - AStep); }
    qsizetype operator-(const const_iterator& AOther) const { return FIndex - AOther.FIndex; }
    bool operator==(const const_iterator& AOther) const { return FIndex == AOther.FIndex; }
    bool operator!=(const const_iterator& AOther) const { return FIndex != AOther.FIndex; }

   private:
    const TVMesImportProtocol* FOwner;
    qsizetype FIndex;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

 private:
  // An entry: the block (24 bits), the position in it (20 bits), the length (20 bits); the
  // largest length names a line that fills a block of its own. 0 is the empty line.
  quint64 Store(const QString& ALine);
  // The UTF-8 text of a line into the current block (or a block of its own); its entry.
  quint64 StoreText(const QByteArray& AText);
  void Share(const QString& ALine, quint64 AEntry);
  QString Line(quint64 AEntry) const;
  quint64 EntryAt(qsizetype AIndex) const;
  void SetEntry(qsizetype AIndex, quint64 AEntry);
  void PushEntry(quint64 AEntry);

  // Entries and texts, in memory or in the file (FileOffset then >= 0). Every page but the
  // last is full; the last page and the block short lines go to are in memory.
  struct TPage {
    std::vector<quint64> Entries;
    qint64 FileOffset = -1;
  };
  struct TBlock {
    QByteArray Bytes;
    qint64 FileOffset = -1;
    qsizetype Size = 0;
  };
  // Moves a full page or a block no line goes to any more into the file; false (and it stays
  // in memory) when the file cannot be written.
  bool SpillPage(TPage& APage);
  bool SpillBlock(TBlock& ABlock);
  bool WriteAtEnd(const char* AData, qsizetype ASize, qint64& AOffset);
  bool ReadAt(qint64 AOffset, char* AData, qsizetype ASize) const;

  std::vector<TPage> FPages;
  qsizetype FCount = 0;
  std::vector<TBlock> FBlocks;
  // The block short lines go to; -1 before the first.
  qsizetype FCurrent = -1;
  // The entries of recent lines by a hash of their text, with the text: a repeated line
  // shares its text.
  std::array<quint64, 256> FRecent{};
  std::array<QByteArray, 256> FRecentText{};
  // The entries of the last lines stored by their text's buffer, which the held copy keeps
  // unchanged: the few texts every record repeats are found without being encoded again.
  struct TSharedLine {
    QString Text;
    quint64 Entry = 0;
  };
  std::array<TSharedLine, 8> FShared{};
  size_t FSharedNext = 0;
  std::unique_ptr<QTemporaryFile> FFile;
  qint64 FFileEnd = 0;
  bool FFileFailed = false;
  // The page and the block read from the file last.
  mutable qsizetype FReadPage = -1;
  mutable std::vector<quint64> FReadEntries;
  mutable qsizetype FReadBlock = -1;
  mutable QByteArray FReadBytes;
};
