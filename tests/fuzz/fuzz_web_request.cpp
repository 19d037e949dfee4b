// What an HTTP request brings from outside: the query text (its lines written back as a
// link's query must read back the same), the "Authorization"
// header (also read as "Accept-Encoding") and a signed login token (checked with a fixed test key). Input: mode
// byte (bit 0: sign the token text as the subject first), query bytes, header
// text, token.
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
