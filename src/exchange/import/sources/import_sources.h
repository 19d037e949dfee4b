#pragma once
// The outside sources of a measurement import, read into a table of text columns (delimited
// text) or of typed columns (dBASE). The import works on the table its caller filled here.

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class TExcelAdapter;
class TVClass_Table;

// Windows code page numbers; delimited texts are Windows-1252 unless the import names another.
constexpr qint32 ImportSourceCodePageDefault = 1252;
constexpr qint32 ImportSourceCodePageUTF8 = 65001;

// The encoding of a source's bytes: the one its byte order mark names (UTF-8, UTF-16LE,
// UTF-16BE; the mark dropped), else UTF-8 when the bytes hold a character of two to four
// bytes in UTF-8 (an 8-bit code page named; then a byte beside them that is no UTF-8 is a
// fault of that UTF-8), else the code page (0 is the default).

// The text of a source's bytes in their encoding. A byte the encoding does not read becomes
// U+FFFD here (the readers below refuse it). Raises EVardokError for a code page this
// system cannot decode.
QString IMPORTSOURCE_DecodeText(const QByteArray& AData, qint32 ACodePage);

// Delimited text into ATable (emptied first): one text column per field, named by the first
// line when AFirstLineHeader is set ("Col n" for a missing name); records end at CR LF, LF
// or CR outside quoted fields. Bytes the encoding does not read are refused (EVardokError)
// naming each row and column that holds them: they are never read as a stand-in character.
void IMPORTSOURCE_ReadDelimitedText(const QByteArray& AData, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable);
// The same from a file; raises EVardokError (3692) when the file cannot be read.
void IMPORTSOURCE_ReadDelimitedFile(const QString& AFileName, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable);

// The records of delimited text one after the other, as the whole read above splits them,
// holding only the part of the text the current record needs: the bytes are read from the
// file (or taken from the text) and decoded a part at a time.
class TImportDelimitedReader {
 public:
  // The bytes read and decoded at a time (a record longer than that takes more).
  static constexpr qsizetype DefaultPartBytes = qsizetype(1) << 20;
  // Raises EVardokError (3692) when the file cannot be read.
  TImportDelimitedReader(const QString& AFileName, QChar ADelimiter, qint32 ACodePage,
                         qsizetype APartBytes = DefaultPartBytes);
  TImportDelimitedReader(const QByteArray& AData, QChar ADelimiter, qint32 ACodePage,
                         qsizetype APartBytes = DefaultPartBytes);
  ~TImportDelimitedReader();
  TImportDelimitedReader(const TImportDelimitedReader&) = delete;
  TImportDelimitedReader& operator=(const TImportDelimitedReader&) = delete;

  // The fields of the next record; false after the last one. After the last one it raises
  // EVardokError naming the rows and columns that hold bytes the encoding does not read.
  bool Next(QStringList& AFields);
  // Back to the first record.
  void Rewind();

  // The decoding of the bytes, part by part (IMPORTSOURCE_DecodeText gives it all of them).
  class TDecoder;
  // What the bytes after a UTF-8 mark are as UTF-8: no UTF-8 (no character of two to four
  // bytes among them), UTF-8 with bytes that are no UTF-8 beside such characters, or UTF-8
  // throughout.
  enum class TUtf8Form : quint8 { None, Faulty, Whole };

 private:
  // The next part of the bytes decoded onto the text; false when every byte was.
  bool ReadMore();
  TUtf8Form TextUtf8Form();
  void NoteUnreadBytes(const QStringList& AFields);
  void RefuseUnreadBytes();
  QFile FFile;
  QByteArray FData;
  qsizetype FDataPos = 0;
  QChar FDelimiter;
  qint32 FCodePage;
  std::unique_ptr<TDecoder> FDecoder;
  QString FText;
  qsizetype FPos = 0;
  // Blanks at the end of the text decoded so far, held back while a blank delimiter's runs
  // of blanks are shortened: the next part may go on with the run.
  qsizetype FHeldBlanks = 0;
  qsizetype FFirstPartBytes;
  qsizetype FPartBytes = 0;
  bool FAtEnd = false;
  bool FEncodingKnown = false;
  TUtf8Form FUtf8Form = TUtf8Form::None;
  // The records read since the first, and the values with unread bytes among them.
  qint32 FRecord = 0;
  QStringList FUnread;
  qint32 FUnreadCount = 0;
};

// The range of a batch in the table of a row source and the index of its first row in
// the whole source.
struct TImportBatch {
  qint32 Begin = 0;
  qint32 End = 0;
  qint32 First = 0;
};

// The rows of an import's source, a batch at a time, in a table whose columns are the
// source's from the start.
class TImportRowSource {
 public:
  virtual ~TImportRowSource() = default;
  virtual TVClass_Table& Table() = 0;
  // The rows of the whole source, and those of them that hold a value.
  virtual qint32 RowCount() const = 0;
  virtual qint32 RowsWithValues() const = 0;
  // The next batch of at most ARows rows (the batch before may be dropped); false after the
  // last row.
  virtual bool NextBatch(qint32 ARows, TImportBatch& ABatch) = 0;
  // Back to the first row.
  virtual void Rewind() = 0;
};

// A table read before: its batches are ranges of it.
class TImportTableSource : public TImportRowSource {
 public:
  explicit TImportTableSource(TVClass_Table& ATable) : FTable(ATable) {}
  TVClass_Table& Table() override { return FTable; }
  qint32 RowCount() const override;
  qint32 RowsWithValues() const override;
  bool NextBatch(qint32 ARows, TImportBatch& ABatch) override;
  void Rewind() override { FNext = 0; }

 private:
  TVClass_Table& FTable;
  qint32 FNext = 0;
};

// Delimited text read a batch at a time: the table has the columns the whole read gives and
// each batch the rows it gives there, so that neither the text nor all its rows are ever
// held. Opening reads the text once for its columns and rows.
class TImportDelimitedSource : public TImportRowSource {
 public:
  // The reader of a file or a text (see TImportDelimitedReader).
  TImportDelimitedSource(std::unique_ptr<TImportDelimitedReader> AReader, bool AFirstLineHeader);
  ~TImportDelimitedSource() override;
  TVClass_Table& Table() override { return *FTable; }
  qint32 RowCount() const override { return FRowCount; }
  qint32 RowsWithValues() const override { return FRowsWithValues; }
  bool NextBatch(qint32 ARows, TImportBatch& ABatch) override;
  void Rewind() override;

 private:
  std::unique_ptr<TImportDelimitedReader> FReader;
  std::unique_ptr<TVClass_Table> FTable;
  bool FFirstLineHeader;
  qint32 FRowCount = 0;
  qint32 FRowsWithValues = 0;
  qint32 FNext = 0;
  QStringList FFields;
};

// A worksheet of a workbook into ATable (emptied first) as the delimited-text reader gives the
// same sheet saved as text: one text column per column up to the last used one, named by the
// first row when AFirstLineHeader is set ("Col n" for a missing name); each cell the text
// the sheet shows, but dates and times in ISO 8601 (2024-03-05, 2024-03-05T10:30:00,
// 10:30:00) and numbers in full where their format shows fewer digits. ASheet names
// the worksheet (ignoring case), empty for the active one; a name no sheet has raises
// EVardokError.
void IMPORTSOURCE_ReadWorksheet(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader,
                                TVClass_Table& ATable);
// The same from an XLSX file; raises EVardokError when it cannot be read or is no workbook.
void IMPORTSOURCE_ReadWorkbookFile(const QString& AFileName, const QString& ASheet, bool AFirstLineHeader,
                                   TVClass_Table& ATable);

// The rows of a dBASE file into ATable (emptied first): one column per field with its
// name, integer, real, date ("dd.mm.yyyy") or text of the field's width; texts as the
// file's own code page gives them. Raises EVardokError when the file cannot be opened.
void IMPORTSOURCE_ReadDBaseFile(const QString& AFileName, TVClass_Table& ATable);
