/*
 * Reads and edits ini files as a list of text lines, so comments, blank lines and the order of
 * entries survive a change. TIniText does the parsing, editing and file access by scanning its
 * lines on each call, without an index. The TCustomIniFile methods read through Content() and
 * change through Modify(), and the derived classes decide where the text comes from. TIniFile
 * loads the file for each read and loads and saves it for each change, while TMemIniFile loads
 * once in its constructor and saves in UpdateFile. Section and key names are compared without
 * regard to case.
 */
#include "core/ini_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unistd.h>

#include "core/vardok_error.h"

namespace {

constexpr char kWindows1252[] = "windows-1252";

// Trim of the system: characters up to U+0020 at both ends.
QString TrimBlanks(const QString& s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s.at(b).unicode() <= 0x20) ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

bool HasLineBreak(const QString& s) {
  return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Used before toUInt and toULongLong, which by themselves also accept signs, blanks or a "0x"
// prefix.
bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- Text, lines and encodings ----------------------------------------------------

void TIniText::Clear() {
  // Line break style and encoding stay as they are, so text written after a Clear keeps the
  // earlier format.
  FLines.clear();
  FFinalLineBreak = true;
}

// Splits at CR LF, CR or LF and stores the lines without their breaks. A text without a break
// leaves FLineBreak as it was. Mixed breaks are not kept: Text() joins with the first kind found.
void TIniText::SetText(const QString& text) {
  FLines.clear();
  // The first line break decides how new lines are broken.
  const qsizetype lf = text.indexOf(QLatin1Char('\n'));
  const qsizetype cr = text.indexOf(QLatin1Char('\r'));
  if (cr >= 0 && (lf < 0 || cr < lf))
    FLineBreak = (cr + 1 < text.size() && text.at(cr + 1) == QLatin1Char('\n'))
                     ? QStringLiteral("\r\n")
                     : QStringLiteral("\r");
  else if (lf >= 0)
    FLineBreak = QStringLiteral("\n");

  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      FLines.append(text.mid(start, i - start));
      // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  // After "a\n" start is 2, equal to the size, so the text ends in a break. After "a\nb" start is
  // 2 of 3, and "b" is still to be added as a line without a break.
  FFinalLineBreak = start == n;
  if (start < n) FLines.append(text.mid(start));
  if (text.isEmpty()) FFinalLineBreak = true;
}

QString TIniText::Text() const {
  QString s = FLines.join(FLineBreak);
  // Without lines nothing is added, so an empty file stays empty instead of gaining a line break.
  if (FFinalLineBreak && !FLines.isEmpty()) s += FLineBreak;
  return s;
}

// Finds the encoding from the byte order mark, or else by trial, and remembers it so that Bytes()
// writes the file back the same way. The mark itself is cut off, as it would otherwise become part
// of the first line and hide a section header there.
void TIniText::SetBytes(const QByteArray& bytes) {
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    FEncoding = TEncoding::Utf8Bom;
    text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  } else if (bytes.startsWith("\xFF\xFE")) {
    FEncoding = TEncoding::Utf16LE;
    QStringDecoder d(QStringConverter::Utf16LE);
    text = d(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    FEncoding = TEncoding::Utf16BE;
    QStringDecoder d(QStringConverter::Utf16BE);
    text = d(bytes.mid(2));
  } else {
    // UTF-8 has to be tried first because it rejects most text in other encodings, whereas
    // windows-1252 would accept nearly any bytes. A lone 0xE4 between ASCII letters is invalid
    // UTF-8 and is then read as "ä". Pure ASCII counts as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8);
    text = utf8(bytes);
    FEncoding = TEncoding::Utf8;
    if (utf8.hasError()) {
      QStringDecoder ansi(kWindows1252);
      if (ansi.isValid()) {
        text = ansi(bytes);
        FEncoding = TEncoding::Windows1252;
      } else {
        // Whether a windows-1252 converter exists depends on the Qt build. Latin-1 is built in and
        // differs from it only for the bytes 0x80 to 0x9F.
        text = QString::fromLatin1(bytes);
        FEncoding = TEncoding::Windows1252;
      }
    }
  }
  SetText(text);
}

QByteArray TIniText::Bytes() const {
  const QString text = Text();
  switch (FEncoding) {
    case TEncoding::Utf8:
      return text.toUtf8();
    case TEncoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TEncoding::Utf16LE: {
      QStringEncoder e(QStringConverter::Utf16LE);
      return QByteArray("\xFF\xFE") + QByteArray(e(text));
    }
    case TEncoding::Utf16BE: {
      QStringEncoder e(QStringConverter::Utf16BE);
      return QByteArray("\xFE\xFF") + QByteArray(e(text));
    }
    case TEncoding::Windows1252: {
      QStringEncoder e(kWindows1252);
      if (e.isValid()) {
        // hasError() tells whether a character was lost. In that case the output below carries a
        // byte order mark, so the next SetBytes recognises it as UTF-8.
        QByteArray out = e(text);
        if (!e.hasError()) return out;
      }
      // A character outside the code page: keep it rather than write "?".
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
  }
  return text.toUtf8();
}

bool TIniText::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  // A missing file is no error: the content becomes empty and the result is false. A file that
  // exists but cannot be read raises, so callers can tell the two apart.
  if (!f.exists()) {
    Clear();
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1686, {fileName});
  const QByteArray bytes = f.readAll();
  // readAll gives back what it got even when reading broke off. The check comes before SetBytes,
  // so a partial text does not replace the present content.
  if (f.error() != QFileDevice::NoError) throw EVardokError::CreateResFmt(1686, {fileName});
  SetBytes(bytes);
  return true;
}

void TIniText::SaveToFile(const QString& fileName) const {
  // Through a symbolic link: replace the file it points to, not the link.
  QFileInfo info(fileName);
  if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
  // The temporary file goes into the directory of the target, because rename cannot move a file
  // across file systems.
  const QString dir = info.absolutePath();
  const QByteArray bytes = Bytes();
  // QTemporaryFile creates its file with mode 0600, which is what a new file keeps.
  QTemporaryFile tmp(dir + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX"));
  // Until the rename has succeeded, leaving through an exception deletes the temporary file, and
  // the old file stays as it was.
  tmp.setAutoRemove(true);
  if (!tmp.open()) throw EVardokError::CreateResFmt(1709, {fileName});
  // The bytes must have reached the disk before the rename puts them in place. Otherwise a crash
  // could leave the final name on an incomplete file.
  if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0)
    throw EVardokError::CreateResFmt(1709, {fileName});
  // The rename replaces the old file together with its mode, so the permissions are carried over
  // beforehand.
  if (info.exists()) tmp.setPermissions(QFile::permissions(info.absoluteFilePath()));
  const QByteArray from = QFile::encodeName(tmp.fileName());
  const QByteArray to = QFile::encodeName(info.absoluteFilePath());
  tmp.close();
  if (std::rename(from.constData(), to.constData()) != 0)
    throw EVardokError::CreateResFmt(1709, {fileName});
  // The temporary name no longer exists after the rename, so there is nothing left for the
  // destructor to remove.
  tmp.setAutoRemove(false);
}

// ---- Quoted form ---------------------------------------------------------------------

QString TIniText::Quote(const QString& s) {
  QString out;
  out.reserve(s.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : s) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '"': out += QStringLiteral("\\\""); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

// Accepts just the form that Quote writes and otherwise returns false with out unchanged. Callers
// rely on this to keep the raw text when it is not a valid quoted name.
bool TIniText::Unquote(const QString& s, QString& out) {
  if (s.size() < 2 || s.front() != QLatin1Char('"') || s.back() != QLatin1Char('"')) return false;
  QString r;
  const qsizetype last = s.size() - 1;
  for (qsizetype i = 1; i < last; ++i) {
    const QChar c = s.at(i);
    if (c == QLatin1Char('"')) return false;
    if (c != QLatin1Char('\\')) {
      r += c;
      continue;
    }
    // A backslash directly before the final quote escapes that quote, so the text has no real end
    // and is refused.
    if (++i >= last) return false;
    switch (s.at(i).unicode()) {
      case '\\': r += QLatin1Char('\\'); break;
      case '"': r += QLatin1Char('"'); break;
      case 'r': r += QLatin1Char('\r'); break;
      case 'n': r += QLatin1Char('\n'); break;
      case 't': r += QLatin1Char('\t'); break;
      case 'u': {
        // Exactly four hex digits, all before the closing quote.
        if (i + 4 >= last) return false;
        const QString hex = s.mid(i + 1, 4);
        bool ok = std::all_of(hex.begin(), hex.end(), [](QChar h) { return IsHexDigit(h); });
        const uint code = ok ? hex.toUInt(&ok, 16) : 0;
        if (!ok) return false;
        r += QChar(static_cast<char16_t>(code));
        // Skips the four digits; the loop's own step then passes the last of them.
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  out = r;
  return true;
}

// ---- Structure -------------------------------------------------------------------------

bool TIniText::IsSectionHeader(const QString& line, QString& name) {
  const QString t = TrimBlanks(line);
  if (t.size() < 2 || t.front() != QLatin1Char('[')) return false;
  // The last "]" closes the name, so "[a]b] x" is the section "a]b" and the text behind it is
  // ignored. "[]" is a section with an empty name.
  const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
  if (close < 1) return false;
  name = TrimBlanks(t.mid(1, close - 1));
  return true;
}

// Position of the "=" that separates name and value, or -1. In "a=b"=1 with quoted names it is
// index 5, behind the closing quote, not the "=" at index 2.
qsizetype TIniText::EqualsPos(const QString& line) const {
  if (FQuotedNames) {
    qsizetype b = 0;
    while (b < line.size() && line.at(b).unicode() <= 0x20) ++b;
    if (b < line.size() && line.at(b) == QLatin1Char('"')) {
      // A quoted name: the "=" after its closing quote, not one inside it.
      for (qsizetype j = b + 1; j < line.size(); ++j) {
        // The character after a backslash is skipped, so an escaped quote does not end the name.
        if (line.at(j) == QLatin1Char('\\')) {
          ++j;
          continue;
        }
        if (line.at(j) != QLatin1Char('"')) continue;
        qsizetype k = j + 1;
        while (k < line.size() && line.at(k).unicode() <= 0x20) ++k;
        QString name;
        if (k < line.size() && line.at(k) == QLatin1Char('=') && Unquote(line.mid(b, j - b + 1), name))
          return k;
        // The first unescaped quote decides. If no "=" follows it or the name is not validly
        // quoted, the line is treated like a plain one and split at its first "=".
        break;
      }
    }
  }
  return line.indexOf(QLatin1Char('='));
}

bool TIniText::ParseEntry(const QString& line, TEntry& entry) const {
  const QString t = TrimBlanks(line);
  // Blank lines, comments starting with ";" and section headers are not entries, yet they stay in
  // FLines.
  if (t.isEmpty() || t.front() == QLatin1Char(';')) return false;
  QString header;
  if (IsSectionHeader(t, header)) return false;
  const qsizetype eq = EqualsPos(line);
  if (eq < 0) {
    // A line without "=" counts as a name with an empty value. HasEquals lets WriteValue and
    // ReadSectionValues tell it from "name=".
    entry.Name = t;
    entry.Value.clear();
    entry.HasEquals = false;
    return true;
  }
  // The position was found in the untrimmed line, so the split must use line and not t.
  entry.Name = TrimBlanks(line.left(eq));
  QString unquoted;
  if (FQuotedNames && Unquote(entry.Name, unquoted)) entry.Name = unquoted;
  entry.Value = TrimBlanks(line.mid(eq + 1));
  entry.HasEquals = true;
  return true;
}

QString TIniText::LookupName(const QString& name) const {
  // Plain files trim names when reading, so a lookup does too; quoted names are exact.
  return FQuotedNames ? name : TrimBlanks(name);
}

// The first section with the name wins. When a file repeats a section, lookups and writes do not
// reach the entries of the later ones.
qsizetype TIniText::FindSectionLine(const QString& section) const {
  QString name;
  for (qsizetype i = 0; i < FLines.size(); ++i)
    if (IsSectionHeader(FLines.at(i), name) && SameName(name, TrimBlanks(section))) return i;
  return -1;
}

// The result is one past the section's last line, either the next header or the end of the file,
// so loops run while i < end.
qsizetype TIniText::SectionEndLine(qsizetype headerLine) const {
  QString name;
  qsizetype i = headerLine + 1;
  while (i < FLines.size() && !IsSectionHeader(FLines.at(i), name)) ++i;
  return i;
}

QStringList TIniText::SectionNames() const {
  QStringList names;
  QString name;
  for (const QString& line : FLines)
    if (IsSectionHeader(line, name)) names.append(name);
  return names;
}

bool TIniText::SectionExists(const QString& section) const { return FindSectionLine(section) >= 0; }

bool TIniText::SectionOrSubSectionExists(const QString& section) const {
  if (SectionExists(section)) return true;
  // The backslash keeps names that merely begin alike apart: "A" matches "[A\B]" but not "[AB]".
  const QString prefix = section + QLatin1Char('\\');
  QString name;
  for (const QString& line : FLines)
    if (IsSectionHeader(line, name) && name.startsWith(prefix, Qt::CaseInsensitive)) return true;
  return false;
}

QList<TIniText::TEntry> TIniText::SectionEntries(const QString& section) const {
  QList<TEntry> entries;
  const qsizetype header = FindSectionLine(section);
  if (header < 0) return entries;
  const qsizetype end = SectionEndLine(header);
  TEntry e;
  for (qsizetype i = header + 1; i < end; ++i)
    if (ParseEntry(FLines.at(i), e)) entries.append(e);
  return entries;
}

// Takes the first matching entry. A bare name without "=" is found too and gives an empty value.
// When nothing matches, value keeps what the caller put in.
bool TIniText::FindValue(const QString& section, const QString& ident, QString& value) const {
  const qsizetype header = FindSectionLine(section);
  if (header < 0) return false;
  const qsizetype end = SectionEndLine(header);
  TEntry e;
  for (qsizetype i = header + 1; i < end; ++i)
    if (ParseEntry(FLines.at(i), e) && SameName(e.Name, LookupName(ident))) {
      value = e.Value;
      return true;
    }
  return false;
}

QString TIniText::FormatName(const QString& ident) const {
  if (!FQuotedNames) return ident;
  // A name goes unquoted only if ParseEntry would read it back unchanged. Blanks at the ends, an
  // "=", a leading "[", ";" or quote, control characters or an empty name would be misread.
  const bool plain = !ident.isEmpty() && TrimBlanks(ident) == ident && !ident.contains(QLatin1Char('=')) &&
                     !ident.startsWith(QLatin1Char('[')) && !ident.startsWith(QLatin1Char(';')) &&
                     !ident.startsWith(QLatin1Char('"')) &&
                     std::none_of(ident.begin(), ident.end(), [](QChar c) { return c.unicode() < 0x20; });
  return plain ? ident : Quote(ident);
}

void TIniText::CheckWritable(const QString& section, const QString& ident, const QString& value) const {
  // A line break would turn the rest of the text into further keys or sections.
  bool bad = HasLineBreak(section) || HasLineBreak(value);
  // Quoted names are exempt because Quote can hold any of these characters. A plain name with "="
  // would be split in the wrong place, and one starting with "[" or ";" could be read as a header
  // or a comment.
  if (!FQuotedNames) {
    const QString name = TrimBlanks(ident);
    bad = bad || HasLineBreak(ident) || name.isEmpty() || name.contains(QLatin1Char('=')) ||
          name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';'));
  }
  if (bad)
    throw EVardokError::CreateStr(
        QStringLiteral("The ini file cannot hold the entry [%1] %2.").arg(section, ident));
}

void TIniText::WriteValue(const QString& section, const QString& ident, const QString& value) {
  // The check comes before any edit, so a refused entry leaves the lines unchanged.
  CheckWritable(section, ident, value);
  const QString name = LookupName(ident);
  const qsizetype header = FindSectionLine(section);
  if (header < 0) {
    FLines.append(QLatin1Char('[') + TrimBlanks(section) + QLatin1Char(']'));
    FLines.append(FormatName(name) + QLatin1Char('=') + value);
    return;
  }
  const qsizetype end = SectionEndLine(header);
  // Starting at the header puts the first entry of an empty section directly below it.
  qsizetype lastEntry = header;
  TEntry e;
  for (qsizetype i = header + 1; i < end; ++i) {
    const QString& line = FLines.at(i);
    if (!TrimBlanks(line).isEmpty()) lastEntry = i;
    if (!ParseEntry(line, e) || !SameName(e.Name, name)) continue;
    // A bare name has no "=" behind which a value could go, so the whole line is rewritten.
    if (!e.HasEquals) {
      FLines[i] = FormatName(name) + QLatin1Char('=') + value;
      return;
    }
    // Keep everything up to the value as it stands (name spelling, blanks around "=").
    qsizetype v = EqualsPos(line) + 1;
    while (v < line.size() && line.at(v).unicode() <= 0x20) ++v;
    // "Key = old" becomes "Key = new". The loop ends at the first match, which is also the entry
    // FindValue reads.
    FLines[i] = line.left(v) + value;
    return;
  }
  // After the section's last non-blank line, so blank separator lines stay below it.
  FLines.insert(lastEntry + 1, FormatName(name) + QLatin1Char('=') + value);
}

// Removes every entry of that name in the section, since a remaining duplicate would come to light
// as the new value.
void TIniText::DeleteKey(const QString& section, const QString& ident) {
  const qsizetype header = FindSectionLine(section);
  if (header < 0) return;
  qsizetype end = SectionEndLine(header);
  TEntry e;
  for (qsizetype i = header + 1; i < end;) {
    if (ParseEntry(FLines.at(i), e) && SameName(e.Name, LookupName(ident))) {
      FLines.removeAt(i);
      // The following lines have moved up by one, so the end shrinks and i stays, or the next line
      // would be skipped.
      --end;
    } else {
      ++i;
    }
  }
}

// Unlike the lookups, this covers all sections of that name in the file. Comments inside them go
// as well, because everything from the header up to the next header is removed.
void TIniText::EraseSection(const QString& section, bool subSections) {
  const QString prefix = TrimBlanks(section) + QLatin1Char('\\');
  QString name;
  for (qsizetype i = 0; i < FLines.size();) {
    if (IsSectionHeader(FLines.at(i), name) &&
        (SameName(name, TrimBlanks(section)) || (subSections && name.startsWith(prefix, Qt::CaseInsensitive)))) {
      // After the removal the next header stands at index i, so i is not advanced.
      const qsizetype end = SectionEndLine(i);
      FLines.remove(i, end - i);
    } else {
      ++i;
    }
  }
}

// ---- TCustomIniFile -------------------------------------------------------------------

QString TCustomIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
  QString value;
  // Default stands for a missing key only; a key with an empty value gives an empty text.
  if (!Content().FindValue(Section, Ident, value)) return Default;
  return ReadValue(value);
}

void TCustomIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
  Modify([&](TIniText& t) { t.WriteValue(Section, Ident, Value); });
}

// Accepts an optional sign and then decimal digits, or hexadecimal ones after "0x" or "$": "$1F"
// is 31 and "-0x10" is -16. A missing, malformed or out-of-range number gives Default.
qint32 TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, qint32 Default) {
  QString s = TrimBlanks(ReadString(Section, Ident, QString()));
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.front() == QLatin1Char('-');
    s.remove(0, 1);
  }
  int base = 10;
  if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    s.remove(0, 2);
  } else if (s.startsWith(QLatin1Char('$'))) {
    base = 16;
    s.remove(0, 1);
  }
  // The largest 64-bit number has 20 decimal digits, so longer text is turned away before
  // conversion.
  if (s.isEmpty() || s.size() > 20) return Default;
  const bool digitsOnly = std::all_of(s.begin(), s.end(), [base](QChar c) {
    return base == 16 ? IsHexDigit(c) : (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
  });
  if (!digitsOnly) return Default;
  bool ok = false;
  const quint64 v = s.toULongLong(&ok, base);
  if (!ok) return Default;
  // Hexadecimal text covers the 32 bits: "$FFFFFFFF" is -1.
  if (base == 16 && !negative && v <= 0xFFFFFFFFULL) return static_cast<qint32>(static_cast<quint32>(v));
  // The negative range reaches one further: "-2147483648" is valid, while "2147483648" gives
  // Default. The sign is applied in 64 bits, where 2147483648 can still be negated.
  const qint64 limit = negative ? 0x80000000LL : 0x7FFFFFFFLL;
  if (v > static_cast<quint64>(limit)) return Default;
  return static_cast<qint32>(negative ? -static_cast<qint64>(v) : static_cast<qint64>(v));
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, qint32 Value) {
  WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) {
  // Any number other than 0 is true. Words such as "true" are not numbers here and give Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomIniFile::ReadSection(const QString& Section, QStringList& Strings) {
  Strings.clear();
  for (const TIniText::TEntry& e : Content().SectionEntries(Section)) Strings.append(e.Name);
}

void TCustomIniFile::ReadSections(QStringList& Strings) { Strings = Content().SectionNames(); }

void TCustomIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) {
  Strings.clear();
  // Decides how bare names are listed, as "name" or as "name=". The second form gives callers that
  // split at "=" a uniform list.
  const bool withEquals = PlainLinesWithEquals();
  for (const TIniText::TEntry& e : Content().SectionEntries(Section)) {
    if (e.HasEquals)
      Strings.append(e.Name + QLatin1Char('=') + ReadValue(e.Value));
    else
      Strings.append(withEquals ? e.Name + QLatin1Char('=') : e.Name);
  }
}

bool TCustomIniFile::SectionExists(const QString& Section) { return Content().SectionExists(Section); }

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident) {
  QString value;
  // A bare name without "=" counts as existing.
  return Content().FindValue(Section, Ident, value);
}

void TCustomIniFile::EraseSection(const QString& Section) {
  Modify([&](TIniText& t) { t.EraseSection(Section); });
}

void TCustomIniFile::DeleteKey(const QString& Section, const QString& Ident) {
  Modify([&](TIniText& t) { t.DeleteKey(Section, Ident); });
}

// ---- TIniFile ---------------------------------------------------------------------------

const TIniText& TIniFile::Content() {
  // An unreadable file reads as empty, as a missing one does.
  try {
    // The file is read again on each access, so changes made by other programs are seen. The
    // returned reference is to FText, whose content the next access replaces.
    FText.LoadFromFile(FileName());
  } catch (const EVardokError&) {
    FText.Clear();
  }
  return FText;
}

void TIniFile::Modify(const std::function<void(TIniText&)>& change) {
  // A file that exists but cannot be read is not replaced by the one new entry.
  FText.LoadFromFile(FileName());
  // Saving comes last, so if loading or the change raises, the file on disk remains untouched.
  change(FText);
  FText.SaveToFile(FileName());
}

QString TIniFile::ReadValue(const QString& raw) const {
  // Strips one pair of equal quotes, so 'a' gives a. A text with two different quotes, or a single
  // quote character alone, stays as it is.
  if (raw.size() >= 2 && raw.front() == raw.back() &&
      (raw.front() == QLatin1Char('"') || raw.front() == QLatin1Char('\'')))
    return raw.mid(1, raw.size() - 2);
  return raw;
}

// ---- TMemIniFile ------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const QString& FileName) : TCustomIniFile(FileName) {
  // Without a file name the object starts empty. A missing file also gives an empty content, but
  // one that cannot be read makes the constructor raise.
  if (!FileName.isEmpty()) FText.LoadFromFile(FileName);
}

void TMemIniFile::UpdateFile() {
  if (!FileName().isEmpty()) FText.SaveToFile(FileName());
}

void TMemIniFile::SetStrings(const QStringList& Strings) {
  // Joining with the current line break lets SetText find that same break again, so replacing the
  // lines does not change the file's style. An entry that itself contains a break becomes several
  // lines.
  const QString lb = FText.LineBreak();
  FText.SetText(Strings.join(lb));
}

// ---- TExtIniFile ------------------------------------------------------------------------

void TExtIniFile::WriteSectionValues(const QString& Section, const QStringList& Strings) {
  Modify([&](TIniText& t) {
    // Erasing first keeps old keys from surviving next to the new ones. The section is then
    // created anew at the end of the text, and with an empty list it is gone altogether. A name
    // given twice ends up with its last value.
    t.EraseSection(Section);
    for (const QString& line : Strings) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq >= 0)
        t.WriteValue(Section, line.left(eq), line.mid(eq + 1));
      else
        t.WriteValue(Section, line, QString());
    }
  });
}

void TExtIniFile::WriteSectionValues(const QString& Section, const QString& Text) {
  // The text is passed on as a single line, so it is split at its first "=" and not at line
  // breaks.
  WriteSectionValues(Section, QStringList{Text});
}

void TExtIniFile::ReadSectionValuesReduced(const QString& Section, QStringList* Strings) {
  if (!Strings) return;
  ReadSectionValues(Section, *Strings);
  for (QString& line : *Strings) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without "=" become empty texts instead of being dropped, so positions still match
    // those of ReadSectionValues.
    line = eq >= 0 ? line.mid(eq + 1) : QString();
  }
}

QString TExtIniFile::ReadSectionFirstLine(const QString& Section) {
  // The first entry comes back whole, as "name=value", and not just its value.
  QStringList lines;
  ReadSectionValues(Section, lines);
  return lines.isEmpty() ? QString() : lines.first();
}

bool TExtIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) {
  // Default goes in as a word, so a missing key passes through the same comparisons and comes out
  // as Default. "TRUE" and "1" are true, whereas "yes" or "2" fall through to Default, unlike in
  // TCustomIniFile::ReadBool.
  const QString s = ReadString(Section, Ident, Default ? QStringLiteral("true") : QStringLiteral("false"));
  if (SameName(s, QStringLiteral("true")) || s == QLatin1String("1")) return true;
  if (SameName(s, QStringLiteral("false")) || s == QLatin1String("0")) return false;
  return Default;
}

// ---- TExtMemIniFile ---------------------------------------------------------------------

void TExtMemIniFile::SetStringsFromString(const QString& AText) { FText.SetText(AText); }

QString TExtMemIniFile::GetSectionString(const QString& Section) {
  // CR LF is used here whatever line break the file itself has. A section that does not exist
  // still gives its header line.
  const QString crlf = QStringLiteral("\r\n");
  QString s = QLatin1Char('[') + Section + QLatin1Char(']') + crlf;
  QStringList lines;
  ReadSectionValues(Section, lines);
  for (const QString& line : lines) s += line + crlf;
  return s;
}

void TExtMemIniFile::CheckSectionParams(const QString& Section, const QString& ParamName,
                                        QStringList& Strings) {
  ReadSectionValues(Section, Strings);
  const QString param = ParamName.toUpper();
  QStringList kept;
  for (const QString& line : Strings) {
    // Compares the start of the line without regard to case, so "par" also selects "Param1=5" and
    // yields "5".
    if (!line.toUpper().startsWith(param)) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    kept.append(eq >= 0 ? line.mid(eq + 1) : QString());
  }
  Strings = kept;
}

void TExtMemIniFile::ReadListOfStrings(const QString& Section, const QString& IdentPrefix,
                                       QStringList& Strings, qint32 EntryCount) {
  Strings.clear();
  for (qint32 i = 0; i < EntryCount; ++i) {
    // Reads the keys prefix0, prefix1 and so on up to EntryCount - 1. Missing and empty ones are
    // skipped, so the list can be shorter than EntryCount and a position in it need not equal the
    // number in the key.
    const QString value = ReadString(Section, IdentPrefix + QString::number(i), QString());
    if (!value.isEmpty()) Strings.append(value);
  }
}

// Joins with CR LF and adds no break after the last line, so the result can differ from what
// SaveToFile writes.
QString TExtMemIniFile::Text() const { return FText.Lines().join(QStringLiteral("\r\n")); }
