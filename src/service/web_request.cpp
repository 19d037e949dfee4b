/*
 * Holds the query fields, headers and body of a request and the headers and file content of a
 * response, with the text helpers around them. Query fields are kept as decoded "name=value" lines
 * in order of arrival, and lookup and replacement both match them through QueryLineName.
 * AddQueryField decodes with DecodeRequestText and remembers the names of fields that held
 * undecodable bytes. A body that arrives in pieces starts in memory and moves to a temporary file
 * when it outgrows the limit; Content reads it back from either place.
 */
#include "service/web_request.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/portal_escaping.h"
#include "core/vardok_error.h"

// The first line of the name wins: with "a=1" and "A=2", asking for "a" gives "1".
QString TVardokWebRequest::QueryValue(const QString& name) const {
  for (const QString& line : FQueryFields)
    if (QueryLineName(line).compare(name, Qt::CaseInsensitive) == 0) {
      // A field without "=" ("?POOL") has an empty value, not its own name.
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      // Only the first "=" separates, so "f=x=y" gives "x=y".
      return eq < 0 ? QString() : line.mid(eq + 1);
    }
  return QString();
}

void TVardokWebRequest::SetQueryValue(QStringView name, QStringView value) {
  // The routing sets a line or two of every API request: the line is made in one piece.
  QString line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append(QLatin1Char('=')).append(value);
  for (qsizetype i = 0; i < FQueryFields.size(); ++i)
    if (QueryLineName(FQueryFields.at(i)).compare(name, Qt::CaseInsensitive) == 0) {
      // Replaced in place, so the order of the fields stays. This is the first line of the name,
      // the one QueryValue reads; later duplicates remain in the list.
      FQueryFields[i] = std::move(line);
      return;
    }
  FQueryFields.append(std::move(line));
}

// A null value stands for a field without "=" and stores the bare name; an empty value stores
// "name=".
void TVardokWebRequest::AddQueryField(QByteArrayView name, const char* value) {
  const TVardokDecodedText decodedName = DecodeRequestText(name, QString());
  if (!value) {
    FQueryFields.append(decodedName.Text);
    if (!decodedName.Undecodable.isEmpty()) FUndecodableQueryFields.append(decodedName.Text);
    return;
  }
  const TVardokDecodedText decodedValue = DecodeRequestText(value, QString());
  FQueryFields.append(decodedName.Text + QLatin1Char('=') + decodedValue.Text);
  if (!decodedName.Undecodable.isEmpty() || !decodedValue.Undecodable.isEmpty())
    FUndecodableQueryFields.append(decodedName.Text);
}

QString QueryLinesText(const QStringList& ALines) {
  qsizetype size = 0;
  // The 2 counts the line end, which the last line gets too: "a=1" and "b=2" need 10 characters.
  for (const QString& line : ALines) size += line.size() + 2;
  QString text;
  text.reserve(size);
  for (const QString& line : ALines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return text;
}

QString TVardokWebRequest::QueryFieldsText() const { return QueryLinesText(FQueryFields); }

QString TVardokWebRequest::Header(const QString& name) const {
  for (const auto& h : FHeaders)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return QString();
}

// Headers of the same name are not merged; Header returns the one added first.
void TVardokWebRequest::AddHeader(const QString& name, const QString& value) {
  FHeaders.append({name, value});
}

bool TVardokWebRequest::AcceptsGzip() const {
  // Holds the verdict of "*" until the list ends, because an entry for gzip outranks it in either
  // order: "*, gzip;q=0" gives false. A missing header gives one empty item and so false.
  bool any = false;
  for (const QString& item : Header(QStringLiteral("Accept-Encoding")).split(QLatin1Char(','))) {
    const QStringList parts = item.split(QLatin1Char(';'));
    const QString coding = parts.first().trimmed();
    double weight = 1.0;
    for (qsizetype k = 1; k < parts.size(); ++k) {
      const QString p = parts.at(k).trimmed();
      // Text that is no number converts to 0, which counts as a refusal.
      if (p.startsWith(QStringLiteral("q="), Qt::CaseInsensitive)) weight = p.mid(2).toDouble();
    }
    if (coding.compare(QStringLiteral("gzip"), Qt::CaseInsensitive) == 0 ||
        coding.compare(QStringLiteral("x-gzip"), Qt::CaseInsensitive) == 0)
      return weight > 0;
    if (coding == u"*") any = weight > 0;
  }
  return any;
}

QByteArray TVardokWebRequest::Content() const {
  if (!FContentFile) return FContent;
  // Appending leaves the file position at the end, so reading has to rewind. readAll ends there
  // again, and a later AppendContent continues behind the last byte.
  FContentFile->seek(0);
  return FContentFile->readAll();
}

void TVardokWebRequest::SetContent(const QByteArray& v) {
  // Content prefers the file, so an old one left here would hide the new bytes.
  FContentFile.reset();
  FContent = v;
  FContentSize = v.size();
}

bool TVardokWebRequest::AppendContent(const char* data, qsizetype size) {
  // A body of exactly the limit stays in memory; the first piece that would pass it moves
  // everything to the file.
  if (!FContentFile && FContentSize + size > BodyMemoryLimit) {
    auto file = std::make_shared<QTemporaryFile>();
    if (!file->open() || file->write(FContent) != FContent.size()) return false;
    // Taken over only once the earlier bytes are written, so a failed open or write leaves the
    // body in memory as it was.
    FContentFile = std::move(file);
    FContent = QByteArray();
  }
  if (FContentFile) {
    if (FContentFile->write(data, size) != size) return false;
  } else {
    FContent.append(data, size);
  }
  FContentSize += size;
  return true;
}

qint64 TVardokWebRequest::ContentLength() const {
  bool ok = false;
  const qint64 n = Header(QStringLiteral("Content-Length")).trimmed().toLongLong(&ok);
  // Missing, negative and non-numeric lengths all give -1, which keeps them apart from a declared
  // length of 0.
  return ok && n >= 0 ? n : -1;
}

void TVardokWebResponse::SetCustomHeader(const QString& name, const QString& value) {
  // Unlike request headers, a name set again replaces its value and keeps its first spelling.
  for (auto& h : FCustomHeaders)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  FCustomHeaders.append({name, value});
}

QString TVardokWebResponse::CustomHeader(const QString& name) const {
  for (const auto& h : FCustomHeaders)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return QString();
}

QString ContentTypeCharset(const QString& contentType) {
  for (const QString& part : contentType.split(QLatin1Char(';')).mid(1)) {
    const QString p = part.trimmed();
    if (!p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) continue;
    QString value = p.mid(8).trimmed();
    // The length test keeps a single quote mark from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    return value.trimmed();
  }
  return QString();
}

// Undecodable holds positions in the decoded text, not byte offsets: the UTF-8 bytes "a", 0xFF,
// "b" give three characters and the position 1. An unknown charset raises instead of falling back
// to UTF-8.
TVardokDecodedText DecodeRequestText(QByteArrayView bytes, const QString& contentType) {
  TVardokDecodedText decoded;
  const QString declared = ContentTypeCharset(contentType);
  decoded.Charset = declared.isEmpty() ? QStringLiteral("UTF-8") : declared;
  // Stateless: a sequence cut off at the end is a fault of the text, not a state kept; a
  // byte order mark stays in the text as sent.
  const QStringConverter::Flags flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
  QStringDecoder decoder = declared.isEmpty() ? QStringDecoder(QStringConverter::Utf8, flags)
                                              : QStringDecoder(declared.toLatin1().constData(), flags);
  if (!decoder.isValid())
    throw EVardokError::CreateStr(QStringLiteral("The request's charset \"%1\" is none the service can decode.")
                                      .arg(declared),
                                  EC_WebRequestError);
  decoded.Text = decoder.decode(bytes);
  if (!decoder.hasError()) return decoded;
  // The decoder marks what it could not decode with U+FFFD. A text that also holds that
  // character as sent is refused as well (it has a fault); its own U+FFFD are then named
  // beside the fault.
  for (qsizetype i = decoded.Text.indexOf(QChar::ReplacementCharacter); i >= 0;
       i = decoded.Text.indexOf(QChar::ReplacementCharacter, i + 1))
    decoded.Undecodable << i;
  return decoded;
}

QStringList DecodeQueryLines(const QByteArray& query) {
  QStringList lines;
  for (const QByteArray& piece : query.split('&')) {
    if (piece.isEmpty()) continue;
    QByteArray p = piece;
    // "+" is replaced before percent decoding, or an encoded plus would turn into a space:
    // "a%2Bb+c" must give "a+b c". Splitting at "&" comes earlier still, so "%26" stays inside its
    // value.
    p.replace('+', ' ');
    lines.append(QUrl::fromPercentEncoding(p));
  }
  return lines;
}

// The view points into the line passed in, so that string must outlive it and stay unchanged while
// the view is used.
QStringView QueryLineName(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 ? QStringView(line) : QStringView(line).left(eq);
}

QString SafeDispositionFileName(const QString& name) {
  QString safe;
  safe.reserve(name.size());
  for (const QChar c : name) {
    // These characters could end the header value or a parameter, or read as a path; they are
    // dropped, not replaced: "a/b;c.txt" becomes "abc.txt".
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'"' || c == u'\'' || c == u'\\' ||
        c == u';' || c == u'/')
      continue;
    safe.append(c);
  }
  return safe;
}

QString AttachmentDisposition(const QString& name) {
  const QString safe = SafeDispositionFileName(name);
  // The plain form keeps ASCII only; the extended form carries the exact name.
  QString ascii;
  // "Plan ä.pdf" gives "Plan__.pdf" here and "Plan%20%C3%A4.pdf" in the extended form.
  for (const QChar c : safe) ascii.append(c.unicode() < 0x80 && c != u' ' ? c : QChar(u'_'));
  return QStringLiteral("attachment;filename=") + ascii + QStringLiteral(";filename*=UTF-8''") +
         QString::fromLatin1(QUrl::toPercentEncoding(safe));
}

QString QueryLinesURLText(const QStringList& lines) {
  QStringList kept;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Name and value are encoded apart so that the "=" between them stays plain.
    kept << (eq < 0 ? StrEncodeUrlComponent(line)
                    : StrEncodeUrlComponent(line.left(eq)) + QLatin1Char('=') +
                          StrEncodeUrlComponent(line.mid(eq + 1)));
  }
  return kept.join(QLatin1Char('&'));
}

// The object owns the descriptor; held through a shared pointer, it is closed when the last holder
// lets go.
TVardokContentFile::~TVardokContentFile() {
  if (FFd >= 0) ::close(FFd);
}

void TVardokWebResponse::SetContentFromFile(const QString& fileName) {
  // Not blocking: a pipe of that name answers at once as being no file, instead of
  // holding the request until someone writes into it.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  // The opened descriptor is examined, not the name, so the check and the later reading concern
  // the same file. A directory can be opened for reading too, hence the test for a regular file.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    throw EVardokError::CreateResFmt(3692, EC_IOError, {fileName});
  }
  FContentFile = std::make_shared<const TVardokContentFile>(fd, qint64(st.st_size));
  // Reached only after the file was accepted; a failure raises above and leaves the earlier
  // content in place.
  FContent.clear();
}
