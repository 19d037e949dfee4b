#include "core/name_value_lists.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

#include "core/identifiers.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The split of a separated name=value text as a list of items.
QStringList NamedItems(const QString& text, QChar separator) {
  QStringList items;
  StrSplit(text, separator, items, true, true);
  return items;
}

QByteArray ReadWholeFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EVardokError::CreateStr(
        QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()),
        EC_IOError);
  return file.readAll();
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
  // Written to a temporary file and renamed, so a failed write leaves the old file.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EVardokError::CreateStr(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()),
        EC_IOError);
}

TTextEncoding DetectEncoding(const QByteArray& bytes, qsizetype& bomLength) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bomLength = 3;
    return tenc_UTF8;
  }
  if (bytes.startsWith("\xFF\xFE")) {
    bomLength = 2;
    return tenc_UTF16LE;
  }
  if (bytes.startsWith("\xFE\xFF")) {
    bomLength = 2;
    return tenc_UTF16BE;
  }
  bomLength = 0;
  return tenc_Ansi;
}

QString DecodeBytes(QByteArrayView bytes, TTextEncoding encoding) {
  switch (encoding) {
    case tenc_UTF8:
      return QString::fromUtf8(bytes);
    case tenc_UTF16LE:
      return QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)
          .decode(bytes);
    case tenc_UTF16BE:
      return QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)
          .decode(bytes);
    case tenc_Ansi:
      break;
  }
  return StrFromCodePage(bytes.toByteArray(), 0);
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding) {
  switch (encoding) {
    case tenc_UTF8:
      return text.toUtf8();
    case tenc_UTF16LE:
      return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)
          .encode(text);
    case tenc_UTF16BE:
      return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)
          .encode(text);
    case tenc_Ansi:
      break;
  }
  return StrToCodePage(text, 0);
}

// The text a list gets when it is loaded from the decoded file content: every line
// break (CR LF, CR or LF) becomes CR LF and the last line ends with one. Made in one
// pass: whole files (a layer's GeoJSON of 100,000 lines) come through here.
template <class Text, class Char>
Text AsListLines(const Char* c, qsizetype n) {
  const Char cr(u'\r'), lf(u'\n');
  // The size first (a CR LF pair stays two characters, a lone CR or LF becomes two), so that
  // the text is written once into its place.
  qsizetype size = n;
  for (qsizetype i = 0; i < n; ++i)
    if (c[i] == lf ? i == 0 || c[i - 1] != cr : c[i] == cr && (i + 1 == n || c[i + 1] != lf)) ++size;
  const bool open = n > 0 && c[n - 1] != cr && c[n - 1] != lf;
  if (open) size += 2;
  Text r(size, Qt::Uninitialized);
  Char* out = reinterpret_cast<Char*>(r.data());
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (c[i] != cr && c[i] != lf) continue;
    out = std::copy(c + start, c + i, out);
    *out++ = cr;
    *out++ = lf;
    if (c[i] == cr && i + 1 < n && c[i + 1] == lf) ++i;
    start = i + 1;
  }
  if (open) {
    out = std::copy(c + start, c + n, out);
    *out++ = cr;
    *out++ = lf;
  }
  return r;
}

QString AsListText(const QString& text) { return AsListLines<QString>(text.constData(), text.size()); }

// The same on UTF-8 bytes, before they are decoded: CR and LF are never part of a longer
// sequence, and a damaged sequence never takes the break after it, so the decoded text is
// the same, while the bytes are half the characters' room. Files written by one program
// have LF breaks only, so those are counted and copied line by line in wide steps.
QByteArray AsListBytes(QByteArrayView bytes) {
  const char* c = bytes.data();
  const qsizetype n = bytes.size();
  if (n == 0) return {};
  if (std::memchr(c, '\r', size_t(n))) return AsListLines<QByteArray>(c, n);
  const bool open = c[n - 1] != '\n';
  QByteArray r(n + std::count(c, c + n, '\n') + (open ? 2 : 0), Qt::Uninitialized);
  char* out = r.data();
  for (const char* end = c + n; c < end;) {
    const char* lf = static_cast<const char*>(std::memchr(c, '\n', size_t(end - c)));
    const char* stop = lf ? lf : end;
    out = std::copy(c, stop, out);
    *out++ = '\r';
    *out++ = '\n';
    c = stop + 1;
  }
  return r;
}

// UTF-8 bytes with LF breaks only, decoded as the text AsListBytes' bytes decode to: the
// bytes with CR LF breaks are made a slice of whole lines at a time in a buffer that stays
// in the cache and decoded from there, instead of being made whole first (a GeoJSON answer
// of 100,000 features is some 15 MB). A slice ends with a break, which no sequence of
// several bytes spans, so slices decode as the whole would.
QString DecodeUtf8Lines(QByteArrayView bytes) {
  const char* c = bytes.data();
  const qsizetype n = bytes.size();
  if (n == 0) return {};
  const bool open = c[n - 1] != '\n';
  const qsizetype size = n + std::count(c, c + n, '\n') + (open ? 2 : 0);
  // A mark at the start is skipped, as the whole text's decoding skips it; one at the
  // start of a later slice is a character of the text.
  QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QStringDecoder later(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QStringDecoder* decoder = &first;
  // UTF-8 never decodes to more code units than it has bytes.
  QString r(size, Qt::Uninitialized);
  QChar* out = r.data();
  constexpr qsizetype kSlice = 64 * 1024;
  QByteArray slice(kSlice, Qt::Uninitialized);
  qsizetype used = 0;
  for (const char* end = c + n; c < end;) {
    const char* lf = static_cast<const char*>(std::memchr(c, '\n', size_t(end - c)));
    const char* stop = lf ? lf : end;
    const qsizetype line = stop - c + 2;
    if (used + line > slice.size()) {
      if (used > 0) {
        out = decoder->appendToBuffer(out, QByteArrayView(slice.constData(), used));
        decoder = &later;
        used = 0;
      }
      // A line longer than a slice gets a slice of its own size.
      if (line > slice.size()) slice.resize(line);
    }
    char* at = slice.data() + used;
    std::memcpy(at, c, size_t(line - 2));
    at[line - 2] = '\r';
    at[line - 1] = '\n';
    used += line;
    c = stop + 1;
  }
  out = decoder->appendToBuffer(out, QByteArrayView(slice.constData(), used));
  r.truncate(out - r.constData());
  return r;
}

}  // namespace

// ---- The list's own name=value access ----------------------------------------------

qint32 StrListIndexOfName(const QStringList& list, const QString& name) {
  for (qint32 i = 0; i < list.size(); ++i) {
    const QString& line = list.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && SameName(QStringView(line).left(eq), name)) return i;
  }
  return -1;
}

QString StrListGetValue(const QStringList& list, const QString& name) {
  const qint32 i = StrListIndexOfName(list, name);
  if (i < 0) return {};
  const QString& line = list.at(i);
  return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

QString StrListGetText(const QStringList& list) {
  QString r;
  for (const QString& line : list) {
    r += line;
    r += kCrLf;
  }
  return r;
}

void StrListSetText(QStringList& list, const QString& text) {
  list.clear();
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    list.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) list.append(text.mid(start));
}

// ---- Name=value lists ---------------------------------------------------------------

void StrListSetValue(QStringList& list, const QString& name, const QString& value) {
  const qint32 i = StrListIndexOfName(list, name);
  if (i < 0) {
    list.append(name + QLatin1Char('=') + value);
  } else if (value.isEmpty()) {
    list.removeAt(i);
  } else {
    list[i] = name + QLatin1Char('=') + value;
  }
}

void StrListAddNameValue(QStringList& list, const QString& name, const QString& value) {
  list.append(name + QLatin1Char('=') + value);
}

void StrListDeleteName(QStringList& list, const QString& name) {
  for (qint32 i = qint32(list.size()) - 1; i >= 0; --i) {
    const QString& line = list.at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && SameName(QStringView(line).left(eq), name)) list.removeAt(i);
  }
}

void StrListKeepValues(QStringList& list) {
  for (QString& line : list) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    line = eq < 0 ? QString() : line.mid(eq + 1);
  }
}

bool StrListReadTrue(const QStringList& list, const QString& name, bool defaultFlag) {
  const QString v = StrListGetValue(list, name);
  if (v.isEmpty()) return defaultFlag;
  return StrSameTextAscii(v, u"true") || v == u"1";
}

bool StrListReadNotFalse(const QStringList& list, const QString& name, bool defaultFlag) {
  const QString v = StrListGetValue(list, name);
  if (v.isEmpty()) return defaultFlag;
  return !(StrSameTextAscii(v, u"false") || v == u"0");
}

bool StrListReadIsFalse(const QStringList& list, const QString& name) {
  const QString v = StrListGetValue(list, name);
  return StrSameTextAscii(v, u"false") || v == u"0";
}

QString StrJoinNonEmpty(const QStringList& list, const QString& separator) {
  QString r;
  bool first = true;
  for (const QString& line : list) {
    if (line.isEmpty()) continue;
    if (!first) r += separator;
    r += line;
    first = false;
  }
  return r;
}

QString StrSetNamedValue(const QString& text, const QString& name, const QString& value,
                         QChar separator) {
  QStringList items = NamedItems(text, separator);
  StrListSetValue(items, name, value);
  return StrJoinNonEmpty(items, QString(separator));
}

QString StrGetNamedValue(const QString& text, const QString& name, QChar separator) {
  if (text.isEmpty()) return {};
  return StrListGetValue(NamedItems(text, separator), name);
}

QString StrGetNamedItemValue(const QString& text, const QString& name, QChar separator) {
  return StrGetNamedValue(text, name, separator);
}

// ---- Searching in captioned lists ------------------------------------------------------

qint32 StrListIndexOfCaption(const QStringList& list, const QString& text, bool caseSensitive) {
  if (list.isEmpty() || text.isEmpty()) return -1;
  for (qint32 i = 0; i < list.size(); ++i) {
    const QString caption = StrGetTextBeforeChar(list.at(i), QLatin1Char('['), false);
    if (caseSensitive ? caption == text : StrSameTextAscii(caption, text)) return i;
  }
  return -1;
}

qint32 StrListIndexOfBracketed(const QStringList& list, const QString& text) {
  if (text.isEmpty()) return -1;
  for (qint32 i = 0; i < list.size(); ++i)
    if (StrGetLastEnclosed(list.at(i), QLatin1Char('['), QLatin1Char(']')) == text) return i;
  return -1;
}

qint32 StrListIndexOfTabbedText(const QStringList& list, const QString& text) {
  if (text.isEmpty()) return -1;
  for (qint32 i = 0; i < list.size(); ++i) {
    qint32 number = 0;
    if (StrSplitTabbedNumber(list.at(i), number) == text) return i;
  }
  return -1;
}

qint32 StrListIndexOfExact(const QStringList& list, const QString& text) {
  return qint32(list.indexOf(text));
}

// ---- Other list operations ----------------------------------------------------------------

void StrListReverse(QStringList& list) { std::reverse(list.begin(), list.end()); }

void StrListAddUniqueDotted(const QStringList& source, QStringList& target) {
  for (const QString& line : source) {
    QString dotted = line;
    dotted.replace(QLatin1Char(':'), QLatin1Char('.'));
    if (!target.contains(dotted, Qt::CaseInsensitive)) target.append(dotted);
  }
}

QByteArray StrListToVariantBytes(const QStringList& list, TTextEncoding encoding) {
  return EncodeText(StrListGetText(list), encoding);
}

// ---- Whole files ----------------------------------------------------------------------------

QString StrLoadFromFile(const QString& fileName) {
  const QByteArray bytes = ReadWholeFile(fileName);
  qsizetype bom = 0;
  const TTextEncoding encoding = DetectEncoding(bytes, bom);
  return AsListText(DecodeBytes(QByteArrayView(bytes).sliced(bom), encoding));
}

QString StrLoadFromFileUTF8(const QString& fileName) {
  const QByteArray bytes = ReadWholeFile(fileName);
  const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  const QByteArrayView text = QByteArrayView(bytes).sliced(bom);
  if (text.isEmpty() || !std::memchr(text.data(), '\r', size_t(text.size()))) return DecodeUtf8Lines(text);
  return QString::fromUtf8(AsListBytes(text));
}

TTextEncoding StrListLoadFromFileDetect(const QString& fileName, QStringList& list) {
  const QByteArray bytes = ReadWholeFile(fileName);
  qsizetype bom = 0;
  const TTextEncoding encoding = DetectEncoding(bytes, bom);
  StrListSetText(list, DecodeBytes(QByteArrayView(bytes).sliced(bom), encoding));
  return encoding;
}

void StrSaveToFile(const QString& fileName, const QString& text) { StrSaveToFileEncoded(fileName, text, tenc_Ansi); }

void StrSaveToFileEncoded(const QString& fileName, const QString& text, TTextEncoding encoding) {
  WriteWholeFile(fileName, EncodeText(AsListText(text), encoding));
}

void StrSaveToFileUTF8(const QString& fileName, const QString& text) {
  WriteWholeFile(fileName, QByteArrayLiteral("\xEF\xBB\xBF") + AsListText(text).toUtf8());
}
