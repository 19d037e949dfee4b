// What an HTTP request brings from outside: the query text (its lines written back as a
// link's query must read back the same, its fields as the URL carries them named when they
// are no UTF-8), the "Authorization"
// header (also read as "Accept-Encoding") and a signed login token (checked with a fixed test key). Input: mode
// byte (bit 0: sign the token text as the subject first), query bytes, header
// text, token. The query bytes are also a posted body: the text of a body sent
// form-encoded (bit 1: blanks as "+") reads back as the text, and any other body without a
// charset, cut at the declared length (the header's number), as its UTF-8, each byte that is
// none marked.
#include <cstdlib>

#include "fuzz_common.h"
#include "service/page_producers.h"
#include "service/web_request.h"
#include "service/web_token.h"

VARDOK_FUZZ_TARGET {
  static const QByteArray key("fuzz-test-key-0123456789abcdef");
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray query = in.Bytes();
  const QString header = in.Text();
  QString token = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    const QStringList lines = DecodeQueryLines(query);
    if (DecodeQueryLines(QueryLinesURLText(lines).toUtf8()) != lines) abort();
    const QString text = QString::fromUtf8(query);
    QByteArray form = text.toUtf8().toPercentEncoding();
    if (mode & 2) form.replace("%20", "+");
    TVardokWebRequest posted;
    posted.AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    posted.SetContent(form);
    // The fields as the URL carries them unescaped: each that is no UTF-8 is named.
    TVardokWebRequest fields;
    qsizetype undecodable = 0;
    for (const QByteArray& piece : query.split('&')) {
      const qsizetype eq = piece.indexOf('=');
      const QByteArray name = eq < 0 ? piece : piece.left(eq), value = eq < 0 ? QByteArray() : piece.mid(eq + 1);
      fields.AddQueryField(name, eq < 0 ? nullptr : value.constData());
      const auto valid = [](const QByteArray& ABytes) { return QString::fromUtf8(ABytes).toUtf8() == ABytes; };
      undecodable += valid(name) && valid(value) ? 0 : 1;
    }
    if (fields.UndecodableQueryFields().size() != undecodable) abort();
    const TVardokDecodedText decodedForm = RequestBodyText(posted);
    if (decodedForm.Text != text || !decodedForm.Undecodable.isEmpty()) abort();
    TVardokWebRequest plain;
    plain.AddHeader(QStringLiteral("Content-Type"), header);
    plain.AddHeader(QStringLiteral("Content-Length"), header);
    plain.SetContent(query);
    const qint64 length = plain.ContentLength();
    if (ContentTypeCharset(header).isEmpty() &&
        !header.startsWith(QLatin1String("application/x-www-form-urlencoded"), Qt::CaseInsensitive)) {
      // Without a charset the body is UTF-8: its bytes read back as they are, and every byte
      // that is none is marked where the decoder put its replacement character.
      const QByteArray cut = length < 0 ? query : query.left(length);
      const TVardokDecodedText body = RequestBodyText(plain);
      if (body.Text != QString::fromUtf8(cut))
        abort();
      if (body.Undecodable.isEmpty() != (QString::fromUtf8(cut).toUtf8() == cut)) abort();
      for (const qsizetype at : body.Undecodable)
        if (body.Text.at(at) != QChar::ReplacementCharacter) abort();
    }
    TVardokWebRequest request;
    request.AddHeader(QStringLiteral("Authorization"), header);
    request.AddHeader(QStringLiteral("Accept-Encoding"), header);
    request.AcceptsGzip();
    QString user, password;
    GetBasicAuthCredentials(request, user, password);
    if (mode & 1)
      token = IssueWebToken(token, key, 1000);
    TWebTokenClaims claims;
    VerifyWebToken(token, key, 2000, claims);
  });
}
