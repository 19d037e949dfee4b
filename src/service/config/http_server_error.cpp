/*
 * Holds one server error and converts it to JSON and to and from a log line of four fields
 * separated by "|": time, category number, message and source. LogLine removes line breaks so that
 * a record fills exactly one line, and FromLogLine accepts incomplete lines and fills in what it
 * can.
 */
#include "service/config/http_server_error.h"

#include <QDateTime>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTPServerError, TV_Vardok, 1223,
                       {1, "TimeStamp", "TV_PropertyDateTime"},
                       {2, "ErrorType", "TV_PropertyByte"},
                       {3, "EMessage", "TV_PropertyString"},
                       {4, "ESource", "TV_PropertyString"})

void TVClass_HTTPServerError::InitProperties() {
  inherited::InitProperties();
  // The defaults, the current time and EC_Unknown, are written only when InitProperty returns
  // true.
  if (InitProperty<TV_PropertyDateTime>(1))
    SetPVTDateTime(1, DateTimeValueFromQt(QDateTime::currentDateTime()));
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, EC_Unknown);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

TVardokJSON TJSON_HTTPServerError::ToJSON() const {
  TVardokJSON j = TVardokJSON::object();
  // Qt reads a text without a zone as local time, and toUTC then shifts it: 14:00 two hours ahead
  // of UTC goes out as 12:00 with a Z. An unreadable time gives an empty string.
  const QDateTime local = QDateTime::fromString(DateTimeToISO8601Text(TimeStamp), Qt::ISODateWithMs);
  j["timeStamp"] = local.isValid() ? local.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string();
  j["errorType"] = static_cast<int>(ErrorType);
  j["eMessage"] = EMessage.toStdString();
  j["eSource"] = ESource.toStdString();
  return j;
}

const TJSON_HTTPServerError& TVClass_HTTPServerError::JSON_HTTPServerError() {
  // Built on the first call and then reused, so the record should be filled before.
  if (!FJSON_HTTPServerError)
    FJSON_HTTPServerError = std::make_unique<TJSON_HTTPServerError>(
        TJSON_HTTPServerError{TimeStamp(), ErrorType(), EMessage(), ESource()});
  return *FJSON_HTTPServerError;
}

QString TVClass_HTTPServerError::ErrorTypeToLogField(TVardokErrorCategorie category) {
  return QString::number(static_cast<int>(category));
}

TVardokErrorCategorie TVClass_HTTPServerError::ErrorTypeFromLogField(const QString& field) {
  bool ok = false;
  // Spaces around the number are accepted; an empty or non-numeric field leaves ok false.
  const int value = field.trimmed().toInt(&ok);
  // The log keeps the web service's own categories; any other number reads as unknown.
  if (!ok || value < EC_Unknown || value > EC_WebService_System_Error) return EC_Unknown;
  return static_cast<TVardokErrorCategorie>(value);
}

namespace {
QString LogField(QString AText) {
  // Dropping LF and turning CR into a space makes one space of a CR LF pair; a lone LF joins its
  // neighbours.
  AText.remove(QLatin1Char('\n'));
  AText.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return AText;
}
}  // namespace

QString TVClass_HTTPServerError::LogLine() const {
  return StrFormatDateTimeFull(TimeStamp()) + QLatin1Char('|') + ErrorTypeToLogField(ErrorType()) +
         QLatin1Char('|') + LogField(EMessage()) + QLatin1Char('|') + LogField(ESource());
}

bool TVClass_HTTPServerError::FromLogLine(const QString& ALine) {
  const qsizetype p1 = ALine.indexOf(QLatin1Char('|'));
  if (p1 < 0) return false;
  double stamp = 0;
  try {
    stamp = StrParseDateTimeDMY(ALine.left(p1));
  } catch (const EVardokError&) {
    // An unreadable time does not reject the line; the record gets the zero date-time.
    stamp = 0;
  }
  SetTimeStamp(stamp);
  const QString rest = ALine.mid(p1 + 1);
  const qsizetype p2 = rest.indexOf(QLatin1Char('|'));
  SetErrorType(ErrorTypeFromLogField(p2 < 0 ? rest : rest.left(p2)));
  // With only time and category present, the message and source keep their earlier values.
  if (p2 < 0) return true;
  const QString tail = rest.mid(p2 + 1);
  const qsizetype p3 = tail.indexOf(QLatin1Char('|'));
  SetEMessage(p3 < 0 ? tail : tail.left(p3));
  // Further bars stay in the source; without a third bar it is cleared.
  SetESource(p3 < 0 ? QString() : tail.mid(p3 + 1));
  return true;
}
