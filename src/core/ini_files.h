#pragma once
// Ini files: our own reader and writer. The file is kept as its lines, so a
// write changes only the line it concerns: section and key order, spelling,
// comments and every other value stay as they were, byte for byte. Section
// and key names match ignoring case. Files are read as UTF-8 (with or without
// BOM) or UTF-16 with BOM, else as Windows-1252, and written back in the same
// encoding; writes go to a temporary file that replaces the old one.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The lines of an ini text with the encoding and line breaks they came in.
class TIniText {
 public:
  enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

  TIniText() = default;

  // Registry mode: a name that an ini line cannot hold as it is gets written
  // in double quotes with backslash escapes and is read back from that form
  // (values are coded by the registry itself). Plain ini files take no such form.
  bool QuotedNames() const { return FQuotedNames; }
  void SetQuotedNames(bool on) { FQuotedNames = on; }

  // Replaces the content by the lines of the text (split at CR LF, CR or LF).
  void SetText(const QString& text);
  // The lines joined by the line break, with a final one when the source had it.
  QString Text() const;
  const QStringList& Lines() const { return FLines; }
  void Clear();

  // Decodes the bytes of a file (encoding detected as described above).
  void SetBytes(const QByteArray& bytes);
  // Encodes in the encoding the text came in. A Windows-1252 text that gained
  // characters outside that code page is written as UTF-8 with BOM instead.
  QByteArray Bytes() const;
  TEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding e) { FEncoding = e; }
  QString LineBreak() const { return FLineBreak; }
  void SetLineBreak(const QString& lb) { FLineBreak = lb; }

  // False when the file does not exist; raises 1686 when it exists but cannot be read.
  bool LoadFromFile(const QString& fileName);
  // Writes through a temporary file in the same folder and renames it over the
  // old file. An existing file keeps its permissions; a new one gets 0600.
  // Raises 1709 when the file cannot be written.
  void SaveToFile(const QString& fileName) const;

  // One entry line of a section: name and value trimmed (a quoted name
  // decoded in registry mode); a line without "=" is a name without value.
  struct TEntry {
    QString Name;
    QString Value;
    bool HasEquals = false;
  };

  // ---- Structure (names compared ignoring case; the first match counts) ----
  QStringList SectionNames() const;
  bool SectionExists(const QString& section) const;
  // The entries of the first section of that name in file order; blank lines
  // and ";" comments are skipped.
  QList<TEntry> SectionEntries(const QString& section) const;
  // The value of the first entry with that name; false when missing.
  bool FindValue(const QString& section, const QString& ident, QString& value) const;
  // Replaces the value of the first entry with that name (the name as it is
  // spelled in the file stays), or appends the entry to the section, or the
  // section to the end of the text. The value is stored as given. Raises for
  // a section, name or value an ini line cannot hold: a line break anywhere;
  // in plain mode also a name with "=", or beginning with "[" or ";" (in
  // registry mode such names are quoted).
  void WriteValue(const QString& section, const QString& ident, const QString& value);
  // Removes every entry with that name from the first section of that name.
  void DeleteKey(const QString& section, const QString& ident);
  // Removes every section of that name with its lines; with subSections also
  // the sections whose names begin with section + "\" (registry keys below it).
  void EraseSection(const QString& section, bool subSections = false);
  // Whether a section of that name exists, or one below it (name + "\" ...).
  bool SectionOrSubSectionExists(const QString& section) const;

  // The double-quoted form with backslash escapes, and its reading. Unquote
  // answers false when the text is not exactly one such form.
  static QString Quote(const QString& s);
  static bool Unquote(const QString& s, QString& out);

 private:
  // Header line index of the first section of that name, -1 when missing.
  qsizetype FindSectionLine(const QString& section) const;
  qsizetype SectionEndLine(qsizetype headerLine) const;
  static bool IsSectionHeader(const QString& line, QString& name);
  // False for blank lines, comments and section headers.
  bool ParseEntry(const QString& line, TEntry& entry) const;
  // Index of the "=" that ends the line's name, -1 when none.
  qsizetype EqualsPos(const QString& line) const;
  QString LookupName(const QString& name) const;
  QString FormatName(const QString& ident) const;
  void CheckWritable(const QString& section, const QString& ident, const QString& value) const;

  QStringList FLines;
  TEncoding FEncoding = TEncoding::Utf8;
  QString FLineBreak = QStringLiteral("\r\n");
  bool FFinalLineBreak = true;
  bool FQuotedNames = false;
};

// The operations shared by the disk and the in-memory ini file.
class TCustomIniFile {
 public:
  explicit TCustomIniFile(const QString& FileName) : FFileName(FileName) {}
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;
  virtual ~TCustomIniFile() = default;

  const QString& FileName() const { return FFileName; }

  QString ReadString(const QString& Section, const QString& Ident, const QString& Default);
  void WriteString(const QString& Section, const QString& Ident, const QString& Value);
  // Decimal, or hexadecimal after "0x" or "$"; the default for anything else.
  qint32 ReadInteger(const QString& Section, const QString& Ident, qint32 Default);
  void WriteInteger(const QString& Section, const QString& Ident, qint32 Value);
  // Not 0 as an integer (the default's 1 or 0 as fallback).
  virtual bool ReadBool(const QString& Section, const QString& Ident, bool Default);
  // Writes "1" or "0".
  void WriteBool(const QString& Section, const QString& Ident, bool Value);
  // Clears the list and fills it with the section's key names.
  void ReadSection(const QString& Section, QStringList& Strings);
  // Clears the list and fills it with the section names.
  void ReadSections(QStringList& Strings);
  // Clears the list and fills it with the section's name=value lines in file order.
  void ReadSectionValues(const QString& Section, QStringList& Strings);
  // Whether the section's header line is present (it may hold no entries).
  bool SectionExists(const QString& Section);
  bool ValueExists(const QString& Section, const QString& Ident);
  void EraseSection(const QString& Section);
  void DeleteKey(const QString& Section, const QString& Ident);
  // Writes pending changes to the file.
  virtual void UpdateFile() = 0;

 protected:
  // The current content for reading.
  virtual const TIniText& Content() = 0;
  // Applies a change to the content and keeps it (on disk or in memory).
  virtual void Modify(const std::function<void(TIniText&)>& change) = 0;
  // How a stored value reads back.
  virtual QString ReadValue(const QString& raw) const { return raw; }
  virtual bool PlainLinesWithEquals() const { return false; }

 private:
  QString FFileName;
};

// The ini file on disk: every read looks at the file as it is now, every
// write goes to the file at once. A missing file reads empty and is created
// by the first write. A value in matching double or single quotes reads
// without them.
class TIniFile : public TCustomIniFile {
 public:
  explicit TIniFile(const QString& FileName) : TCustomIniFile(FileName) {}
  void UpdateFile() override {}

 protected:
  const TIniText& Content() override;
  void Modify(const std::function<void(TIniText&)>& change) override;
  QString ReadValue(const QString& raw) const override;
  bool PlainLinesWithEquals() const override { return true; }

 private:
  TIniText FText;
};

// The ini file in memory: read once when created (an empty file name or a
// missing file gives an empty one), written only by UpdateFile.
class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(const QString& FileName = QString());
  // Writes the content to the file; nothing without a file name.
  void UpdateFile() override;
  // Replaces the content by the lines of the list.
  void SetStrings(const QStringList& Strings);

 protected:
  const TIniText& Content() override { return FText; }
  void Modify(const std::function<void(TIniText&)>& change) override { change(FText); }

  TIniText FText;
};

class TExtIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;

  // Erases the section, then writes each line: name (text before the first
  // "=") = the rest; a line without "=" as ident with an empty value.
  void WriteSectionValues(const QString& Section, const QStringList& Strings);
  void WriteSectionValues(const QString& Section, const QString& Text);
  // The section's values: the name=value lines reduced to the text after the first "=".
  void ReadSectionValuesReduced(const QString& Section, QStringList* Strings);
  // The first name=value line of the section, empty when there is none.
  QString ReadSectionFirstLine(const QString& Section);
  // "true" or "1" (ignoring case) give true, "false" or "0" false, anything else the default.
  bool ReadBool(const QString& Section, const QString& Ident, bool Default) override;
};

class TExtMemIniFile : public TMemIniFile {
 public:
  using TMemIniFile::TMemIniFile;

  // Replaces the whole content by the lines of the text.
  void SetStringsFromString(const QString& AText);
  // The whole text: sections in creation order, lines ended by CR LF.
  QString GetText() { return Content().Text(); }
  // "[" + section + "]" CR LF, then each name=value line of the section followed by CR LF.
  QString GetSectionString(const QString& Section);
  // The values of the section's lines whose name=value text starts with the
  // parameter name (both in upper case), in file order.
  void CheckSectionParams(const QString& Section, const QString& ParamName, QStringList& Strings);
  // Clears the list and adds the non-empty values of prefix + 0 .. prefix + (count - 1).
  void ReadListOfStrings(const QString& Section, const QString& IdentPrefix, QStringList& Strings,
                         qint32 EntryCount);
  // The whole content as its lines joined by CR LF.
  QString Text() const;
};
