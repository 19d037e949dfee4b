/*
 * Fills HTML templates by replacing their "<#name params>" tags, and reads the body and login data
 * of web requests. Content passes the document and the tag handler to a simple producer, whose
 * ParseContent answers Resource tags from the message texts and leaves other tags to the handler.
 * Tag parameters and settings are both kept as "name=value" lines and looked up without regard to
 * case. The request functions stand apart from the producers and hold no state.
 */
#include "service/page_producers.h"

#include <QHash>
#include <QRegularExpression>

#include "core/messages.h"
#include "service/web_request.h"

QString TagParamValue(const QStringList& tagParams, const QString& name) {
  for (const QString& line : tagParams)
    if (QueryLineName(line).compare(name, Qt::CaseInsensitive) == 0) return line.mid(line.indexOf(QLatin1Char('=')) + 1);
  return QString();
}

QString ResourceTagText(const QStringList& tagParams) {
  bool ok = false;
  // A missing or non-numeric ID clears ok, and the range check keeps the later cast to quint16
  // from cutting the number down.
  const int id = TagParamValue(tagParams, QStringLiteral("ID")).toInt(&ok);
  if (!ok || id < 0 || id > 0xFFFF) return QString();
  bool langOk = false;
  const QString langText = TagParamValue(tagParams, QStringLiteral("LanguageID"));
  const int lang = langText.toInt(&langOk);
  // A missing or non-numeric LanguageID falls through to the text without a given language.
  if (!langText.isEmpty() && langOk) {
    try {
      return GetMsgTextLang(quint16(id), static_cast<TResourceLanguage>(lang));
    } catch (...) {
      // An exception from the language lookup leaves the tag empty instead of breaking off the
      // page.
      return QString();
    }
  }
  return GetMsgText(quint16(id));
}

namespace {
// The tag name and its parameter lines of one "<#...>" match.
void SplitTag(const QString& match, QString& name, QStringList& params) {
  params.clear();
  const qsizetype blank = match.indexOf(QLatin1Char(' '));
  if (blank < 0) {
    // Two characters go at the front and one at the end: "<#User>" has 7, so 4 are taken from
    // position 2, "User".
    name = match.mid(2, match.size() - 3);
    return;
  }
  name = match.mid(2, blank - 2);
  const QStringList pieces = match.split(QLatin1Char(' '));
  // "<#Resource ID=12>" gives the one line "ID=12". Each blank separates, so a value that contains
  // a blank is spread over several lines.
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    QString p = pieces.at(i);
    p.remove(QLatin1Char('>'));
    params.append(p.trimmed());
  }
}
}  // namespace

QString TVardokSimplePageProducer::ParseContent(const QString& text) const {
  // The match ends at the first ">", so a parameter cannot contain one, and a tag must stand on a
  // single line because the dot does not match a line break.
  static const QRegularExpression tagExpr(QStringLiteral("<#.*?>"));
  // Replacements go into a fresh text built from the original, so a replacement
  // is never searched again; every occurrence of a match text takes the first
  // replacement computed for it.
  QString result;
  result.reserve(text.size());
  // Looked up by hash: a template may hold tens of thousands of tags.
  QHash<QString, QString> known;
  qsizetype last = 0;
  auto it = tagExpr.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QString tag = m.captured(0);
    // Stays empty when no handler is set or the handler leaves it alone, which removes the tag
    // from the page.
    QString replace;
    QString name;
    QStringList params;
    SplitTag(tag, name, params);
    if (name.compare(QStringLiteral("Resource"), Qt::CaseInsensitive) == 0)
      replace = ResourceTagText(params);
    else if (OnTagEvent)
      OnTagEvent(name, params, replace);
    // The handler has already run for a repeated tag too; its new answer gives way to the first
    // one.
    if (const auto k = known.constFind(tag); k != known.constEnd())
      replace = *k;
    else
      known.insert(tag, replace);
    result += QStringView(text).mid(last, m.capturedStart(0) - last);
    result += replace;
    last = m.capturedEnd(0);
  }
  // The text after the last tag, or the whole text when there is none.
  result += QStringView(text).mid(last);
  return result;
}

QString TVardokPageProducer::SettingValue(const QString& name) const {
  for (const QString& line : Settings)
    if (QueryLineName(line).compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(line.indexOf(QLatin1Char('=')) + 1);
  return QString();
}

void TVardokPageProducer::SetSettingValue(const QString& name, const QString& value) {
  for (QString& line : Settings)
    if (QueryLineName(line).compare(name, Qt::CaseInsensitive) == 0) {
      // Only the first matching line is replaced, the same one SettingValue reads, and it takes on
      // the new spelling of the name.
      line = name + QLatin1Char('=') + value;
      return;
    }
  Settings.append(name + QLatin1Char('=') + value);
}

QString TVardokPageProducer::Content() const {
  // The work is done on a producer of its own and HTMLDoc stays unchanged, so Content can be
  // called repeatedly.
  TVardokSimplePageProducer p;
  p.OnTagEvent = OnHTMLTag;
  return p.ParseContent(HTMLDoc);
}

QByteArray ReadRequestBody(const TVardokWebRequest& request) {
  const QByteArray body = request.Content();
  const qint64 declared = request.ContentLength();
  // A negative length means the whole body. Otherwise the smaller size counts: 10 declared with 25
  // received gives 10, and 25 declared with 10 received also gives 10.
  const qint64 wanted = declared < 0 ? body.size() : std::min<qint64>(declared, body.size());
  QByteArray out;
  out.reserve(wanted);
  for (qint64 pos = 0; pos < wanted;) {
    // A body of 2500 bytes is copied as 1024, 1024 and 452.
    const qint64 n = std::min<qint64>(1024, wanted - pos);
    out.append(body.constData() + pos, n);
    pos += n;
  }
  return out;
}

TVardokDecodedText RequestBodyText(const TVardokWebRequest& request) {
  QByteArray body = ReadRequestBody(request);
  // Plus signs become blanks before the percent decoding, so an encoded plus survives: "a+b%2Bc"
  // gives "a b+c". Both steps work on bytes, because one character may be spread over several
  // percent codes.
  if (request.ContentType().startsWith(QStringLiteral("application/x-www-form-urlencoded"), Qt::CaseInsensitive))
    body = QByteArray::fromPercentEncoding(body.replace('+', ' '));
  return DecodeRequestText(body, request.ContentType());
}

bool GetBasicAuthCredentials(const TVardokWebRequest& request, QString& userName,
                             QString& password) {
  userName.clear();
  password.clear();
  const QString value = request.Header(QStringLiteral("Authorization"));
  // False means that the header does not begin with "Basic "; both outputs are then empty.
  if (!value.startsWith(QStringLiteral("Basic "))) return false;
  const QString decoded =
      QString::fromUtf8(QByteArray::fromBase64(value.mid(6).toLatin1()));
  // The first colon separates, so a password may contain more: "ann:a:b" gives "ann" and "a:b".
  // Without a colon both outputs stay empty although the result is true.
  const qsizetype colon = decoded.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    userName = decoded.left(colon);
    password = decoded.mid(colon + 1);
  }
  return true;
}
