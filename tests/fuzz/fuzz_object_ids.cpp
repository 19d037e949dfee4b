// Object ids in requests: the one decoder and its tag check, and the request keys that
// name an id on every road. Input: the run's key (two bytes), a mode byte (the place
// and the byte of a change to a valid id, the spelling of its key), an id text, then
// the query. An id that decodes re-encodes to itself; an id of this run decodes to what
// was encoded, and any change to it other than case or surrounding blanks is no id.
#include <QSet>

#include "core/web_object_ids.h"
#include "fuzz_common.h"
#include "service/config/server_config.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

// Whether the name begins with "objectid" in ASCII letters of any case.
bool NamesObjectID(const QString& AName) {
  if (AName.size() < 8) return false;
  return AName.left(8).toLatin1().toLower() == "objectid" && AName.left(8).toLatin1() == AName.left(8).toUtf8();
}

QString Name(const QString& ALine) { return ALine.section(QLatin1Char('='), 0, 0); }
QString Value(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : ALine.mid(eq + 1);
}

// Whether the text is an id as the system makes them: printable ASCII, 10 to 64 characters.
bool PlainID(const QString& AText) {
  if (AText.size() < 10 || AText.size() > 64) return false;
  for (const QChar c : AText)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

}  // namespace

VARDOK_FUZZ_TARGET {
  static const bool secret = (SetWebObjectIDSecret(QByteArrayLiteral("fuzz-object-id-secret-0123456789")), true);
  (void)secret;
  fuzz::TInput in(data, size);
  const quint16 key = in.Word();
  const uint8_t mode = in.Byte();
  const uint8_t place = in.Byte();
  const uint8_t change = in.Byte();
  const QString id = in.Text();
  const QByteArray query = in.Rest();

  // Whatever decodes was made by the encoder under this key.
  const QString decoded = DecodeWebObjectID(id, key);
  if (!decoded.isEmpty() && EncodeWebObjectID(decoded, key) != id.trimmed().toUpper()) __builtin_trap();

  const QString encoded = EncodeWebObjectID(id, key);
  const QString back = DecodeWebObjectID(encoded, key);
  if (!back.isEmpty() && back != id) __builtin_trap();
  if (PlainID(id) && back != id) __builtin_trap();
  if (DecodeWebObjectID(encoded.toLower(), key) != back) __builtin_trap();
  // Another key, a shorter text or one changed character: no id.
  if (!back.isEmpty()) {
    if (!DecodeWebObjectID(encoded, quint16(key ^ (quint16(change) | 1))).isEmpty()) __builtin_trap();
    if (!DecodeWebObjectID(encoded.left(encoded.size() - 1 - place % 4), key).isEmpty()) __builtin_trap();
    QString changed = encoded;
    changed[place % changed.size()] = QChar(change);
    if (changed.trimmed().toUpper() != encoded && !DecodeWebObjectID(changed, key).isEmpty()) __builtin_trap();
  }

  // The request's keys: every line whose name begins with "ObjectID" in any case is an id
  // line, and each value it yields is an id of this run or nothing.
  TVardokWebRequest request;
  QStringList lines = DecodeQueryLines(query);
  QString spelling = QStringLiteral("objectid");
  for (qsizetype i = 0; i < spelling.size(); ++i)
    if (mode & (1 << (i % 8))) spelling[i] = spelling[i].toUpper();
  const QString added = spelling + QString::number(mode % 5) + QLatin1Char('=') + (mode & 0x80 ? id : encoded);
  lines.prepend(added);
  request.QueryFieldsRef() = lines;
  static auto config = TVClass_HTTP_ServerConfig::CreateRoot();
  TRequestParams params(request, *config);
  params.SetObjectIDKey(key);
  params.PrepareVardokAdditionalSettings();
  const QStringList idLines = params.VardokObjectIDs();
  const QStringList ids = params.PortalObjectIDs();
  if (ids.size() != idLines.size()) __builtin_trap();
  QSet<QString> collected(idLines.begin(), idLines.end());
  for (const QString& line : lines)
    if (NamesObjectID(Name(line)) && !collected.contains(line)) __builtin_trap();
  for (qsizetype i = 0; i < ids.size(); ++i)
    if (!ids[i].isEmpty() && EncodeWebObjectID(ids[i], key) != Value(idLines[i]).trimmed().toUpper()) __builtin_trap();
  // The line put first names the id it was made from, or nothing when it was no id.
  if (ids.isEmpty() || idLines.first() != added) __builtin_trap();
  if (ids.first() != (mode & 0x80 ? decoded : back)) __builtin_trap();
}
