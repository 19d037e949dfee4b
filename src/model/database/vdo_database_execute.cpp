// Execute command sets, parameter binding, blobs and transactions of the gateway.

#include <QDate>
#include <QRegularExpression>
#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "model/database/command_model.h"
#include "model/database/field_type_groups.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Rows per execution of a prepared statement.
constexpr qint32 kBatchSize = 5000;
// PostgreSQL: the rows from which a plain insert goes as COPY data. Deciding costs one
// catalog query, which a command of a few rows (most of an object's save) does not win back.
constexpr qint32 kCopyMinRows = 50;

enum class TBindGroup { Text, Integer, Real, Date, None };

TBindGroup BindGroupOf(TFieldType AType) {
  if (VDO_IsTextFieldType(AType)) return TBindGroup::Text;
  if (VDO_IsIntegerFieldType(AType)) return TBindGroup::Integer;
  if (VDO_IsRealFieldType(AType)) return TBindGroup::Real;
  switch (AType) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      return TBindGroup::Date;
    default:
      return TBindGroup::None;
  }
}

QMetaType NullTypeOf(TBindGroup AGroup, TFieldType AType) {
  switch (AGroup) {
    case TBindGroup::Integer:
      return QMetaType::fromType<int>();
    case TBindGroup::Real:
      return QMetaType::fromType<double>();
    case TBindGroup::Date:
      return AType == ftDate   ? QMetaType::fromType<QDate>()
             : AType == ftTime ? QMetaType::fromType<QTime>()
                               : QMetaType::fromType<QDateTime>();
    default:
      return QMetaType::fromType<QString>();
  }
}

bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Appends n as a zero-padded decimal of the width.
template <typename TChar>
void AppendPadded(TChar*& AOut, int AValue, int AWidth) {
  for (int i = AWidth - 1; i >= 0; --i) {
    AOut[i] = TChar('0' + AValue % 10);
    AValue /= 10;
  }
  AOut += AWidth;
}

// A date-time as the text the embedded database and PostgreSQL take for their date
// columns: the date alone when the column holds dates, else with the time. Written
// digit by digit (at most 23 characters): every date of a bulk insert passes here.
template <typename TChar>
qsizetype WriteDateTimeText(const TDateTimeParts& p, TFieldType AType, TChar* ABuffer) {
  TChar* out = ABuffer;
  if (AType != ftTime) {
    AppendPadded(out, p.Year, 4);
    *out++ = TChar('-');
    AppendPadded(out, p.Month, 2);
    *out++ = TChar('-');
    AppendPadded(out, p.Day, 2);
    if (AType == ftDate) return out - ABuffer;
    *out++ = TChar(' ');
  }
  AppendPadded(out, p.Hour, 2);
  *out++ = TChar(':');
  AppendPadded(out, p.Minute, 2);
  *out++ = TChar(':');
  AppendPadded(out, p.Second, 2);
  if (p.MSec != 0) {
    *out++ = TChar('.');
    AppendPadded(out, p.MSec, 3);
  }
  return out - ABuffer;
}

QString DateTimeText(const TDateTimeParts& p, TFieldType AType) {
  char16_t buffer[24];
  return QString(reinterpret_cast<const QChar*>(buffer), WriteDateTimeText(p, AType, buffer));
}

// The plain record form "dd.mm.yyyy" read without the general date reader; false for
// any other text (which then takes the general way).
bool QuickDMY(const QString& AText, TDateTimeParts& p) {
  if (AText.size() != 10 || AText.at(2) != u'.' || AText.at(5) != u'.') return false;
  int digits[8];
  int n = 0;
  for (int i = 0; i < 10; ++i) {
    if (i == 2 || i == 5) continue;
    const char16_t c = AText.at(i).unicode();
    if (c < u'0' || c > u'9') return false;
    digits[n++] = c - u'0';
  }
  p = TDateTimeParts();
  p.Day = digits[0] * 10 + digits[1];
  p.Month = digits[2] * 10 + digits[3];
  p.Year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
  return QDate::isValid(p.Year, p.Month, p.Day) && p.Year >= 100;
}

// The date-time of a record's date text; false for no date (day 0, or no valid date).
bool RecordDateParts(const QString& AText, TDateTimeParts& p) {
  if (QuickDMY(AText, p)) return !(p.Year == 1899 && p.Month == 12 && p.Day == 30);
  const double value = StrParseDateTimeDMY(AText);
  return value != 0 && TryDecodeDateTime(value, p);
}

}  // namespace

// ---- Parameters -------------------------------------------------------------------------

namespace {

struct TParamOccurrence {
  qsizetype Pos;  // of the ":"
  qsizetype Length;
  QString Name;
};

// Every parameter of a statement: ":" and a name, outside quotes, comments and casts.
QList<TParamOccurrence> ScanParams(const QString& ASQL) {
  QList<TParamOccurrence> found;
  const qsizetype n = ASQL.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = ASQL.at(i);
    if (c == u'\'' || c == u'"' || c == u'`') {
      // Quoted text or name; a doubled quote stays inside.
      ++i;
      while (i < n) {
        if (ASQL.at(i) == c) {
          if (i + 1 < n && ASQL.at(i + 1) == c) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
    } else if (c == u'-' && i + 1 < n && ASQL.at(i + 1) == u'-') {
      while (i < n && ASQL.at(i) != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && ASQL.at(i + 1) == u'*') {
      const qsizetype end = ASQL.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else if (c == u':') {
      if (i + 1 < n && ASQL.at(i + 1) == u':') {
        i += 2;  // a cast
        continue;
      }
      qsizetype j = i + 1;
      if (j < n && IsNameStart(ASQL.at(j))) {
        while (j < n && IsNameChar(ASQL.at(j))) ++j;
        found.append(TParamOccurrence{i, j - i, ASQL.mid(i + 1, j - i - 1)});
      }
      i = j;
    } else {
      ++i;
    }
  }
  return found;
}

QAtomicInteger<quint32> gServerStatementCounter{0};

}  // namespace

QStringList TVDODatabase::VDO_StatementParamNames(const QString& ASQL) {
  QStringList names;
  for (const TParamOccurrence& p : ScanParams(ASQL))
    if (!names.contains(p.Name)) names.append(p.Name);
  return names;
}

QString TVDODatabase::VDO_DollarParamStatement(const QString& ASQL, const QStringList& ANames) {
  QString out;
  qsizetype from = 0;
  for (const TParamOccurrence& p : ScanParams(ASQL)) {
    out += ASQL.mid(from, p.Pos - from);
    const qsizetype place = ANames.indexOf(p.Name);
    out += place < 0 ? ASQL.mid(p.Pos, p.Length) : u'$' + QString::number(place + 1);
    from = p.Pos + p.Length;
  }
  return out + ASQL.mid(from);
}

QList<TVDOStatementParam> TVDODatabase::VDO_PrepareParamsFromTabDef(const QString& ASQL,
                                                                   const TVDO_DF_TabDef& ATabDef) {
  QList<TVDOStatementParam> params;
  for (const QString& name : VDO_StatementParamNames(ASQL)) {
    bool ok = false;
    const qint32 nr = name.size() > 1 ? name.mid(1).toInt(&ok) : 0;
    if (!ok || (name.at(0) != u'P' && name.at(0) != u'p') || !name.at(1).isDigit())
      throw EVardokError::CreateStr(
          VFormat(QStringLiteral("The parameter '%s' is not written as P and a field number."),
                  {name}));
    if (nr < 0 || nr >= ATabDef.Count())
      throw EVardokError::CreateStr(VFormat(
          QStringLiteral("The parameter '%s' refers to no field of the field list (%d fields)."),
          {name, ATabDef.Count()}));
    params.append(TVDOStatementParam{name, nr, ATabDef.At(nr)});
  }
  return params;
}

QVariant TVDODatabase::VDO_ParamValue(const TVDO_DF_FldEntry& AEntry, const QString& AText,
                                      QString& ALogText) const {
  const TBindGroup group = BindGroupOf(AEntry.FldBDETyp);
  if (AText.isEmpty()) {
    ALogText = QStringLiteral("NULL");
    return QVariant(NullTypeOf(group, AEntry.FldBDETyp));
  }
  switch (group) {
    case TBindGroup::Text: {
      // Length 0 marks no limit: cutting to it would lose the whole value.
      const QString text =
          (AEntry.IsFullMemo() || AEntry.FldLen == 0) ? AText : StrLeftCharacters(AText, AEntry.FldLen);
      ALogText = text;
      return text;
    }
    case TBindGroup::Integer: {
      ALogText = AText;
      if (!StrIsInt(AText))
        throw EVardokError::CreateStr(
            VFormat(QStringLiteral("'%s' is not a valid integer value"), {AText}));
      return StrParseInt(AText);
    }
    case TBindGroup::Real: {
      ALogText = AText;
      return StrParseFloatStrict(AText);
    }
    case TBindGroup::Date: {
      ALogText = AText;
      TDateTimeParts p;
      if (!RecordDateParts(AText, p)) return QVariant(NullTypeOf(group, AEntry.FldBDETyp));
      // The embedded database keeps dates as text and PostgreSQL would move a Qt
      // date-time to UTC: both get the plain text of the value.
      if (FProviderType == ProviderType_SQLite || FProviderType == ProviderType_PostGre)
        return DateTimeText(p, AEntry.FldBDETyp);
      const QDate date(p.Year, p.Month, p.Day);
      const QTime time(p.Hour, p.Minute, p.Second, p.MSec);
      if (AEntry.FldBDETyp == ftDate) return date;
      if (AEntry.FldBDETyp == ftTime) return time;
      // UTC has no gaps: the wall-clock value goes to the driver as it is.
      return QDateTime(date, time, Qt::UTC);
    }
    case TBindGroup::None:
      break;
  }
  throw EVardokError::CreateStr(QStringLiteral("IVDO16"), EC_Unknown);
}

void TVDODatabase::VDO_BindParamsFromDataRecord(const QList<TVDOStatementParam>& AParams,
                                                const TVDO_DF_DataRecord& ARecord,
                                                QVariantList& AValues, QString& ALogText,
                                                bool AWithLog) const {
  ALogText.clear();
  QString valueText;
  for (qsizetype i = 0; i < AParams.size(); ++i) {
    const TVDOStatementParam& p = AParams.at(i);
    if (AWithLog) {
      if (i > 0) ALogText += QStringLiteral("\r\n");
      ALogText += p.Entry->FldName + QStringLiteral(": ");
    }
    const auto it = ARecord.ColEntries.constFind(p.FieldNr);
    try {
      AValues.append(VDO_ParamValue(*p.Entry, it == ARecord.ColEntries.cend() ? QString() : *it,
                                    valueText));
    } catch (...) {
      if (AWithLog) ALogText += valueText;
      throw;
    }
    if (AWithLog) ALogText += valueText;
  }
}

QString TVDODatabase::VDO_FailedSQLText(const QString& ASQL, const QString& AParams) {
  return GetMsgLabel(1405) + QStringLiteral("\r\n") + ASQL + QStringLiteral("\r\n") +
         QStringLiteral("PARAMETER") + QStringLiteral("\r\n") + AParams;
}

// ---- Command sets -----------------------------------------------------------------------

namespace {

// The text as UTF-8 in the buffer (replacing its content); a lone surrogate becomes the
// replacement character.
void AppendUtf8(std::string& AOut, QStringView AText) {
  const qsizetype n = AText.size();
  AOut.resize(size_t(n) * 3);
  char* out = AOut.data();
  const char16_t* in = AText.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = in[i];
    if (c < 0x80) {
      *out++ = char(c);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
      c = QChar::surrogateToUcs4(char16_t(c), in[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *out++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *out++ = char(0xE0 | (c >> 12));
      *out++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
      *out++ = char(0xF0 | (c >> 18));
      *out++ = char(0x80 | ((c >> 12) & 0x3F));
      *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
  }
  AOut.resize(size_t(out - AOut.data()));
}

// The plain forms a bulk insert's numbers take ("-12", "3.25", "1e-5": ASCII, no blanks, no
// "+" in front) read in place. False for any other text, which then takes the general
// reader; the value is the one the general reader gives.
bool QuickInteger(const QString& AText, qint64& AValue) {
  const qsizetype n = AText.size();
  const char16_t* c = reinterpret_cast<const char16_t*>(AText.constData());
  qsizetype i = n > 0 && c[0] == u'-' ? 1 : 0;
  if (n - i < 1 || n - i > 9) return false;
  qint64 v = 0;
  for (qsizetype k = i; k < n; ++k) {
    if (c[k] < u'0' || c[k] > u'9') return false;
    v = v * 10 + (c[k] - u'0');
  }
  AValue = i ? -v : v;
  return true;
}

bool QuickReal(const QString& AText, double& AValue) {
  const qsizetype n = AText.size();
  if (n == 0 || n > 40) return false;
  char ascii[40];
  const char16_t* c = reinterpret_cast<const char16_t*>(AText.constData());
  qsizetype i = 0;
  int mantissa = 0;
  const auto digits = [&](int& ACount) {
    while (i < n && c[i] >= u'0' && c[i] <= u'9') {
      ascii[i] = char(c[i]);
      ++i;
      ++ACount;
    }
  };
  if (c[0] == u'-') ascii[i++] = '-';
  digits(mantissa);
  if (i < n && c[i] == u'.') {
    ascii[i++] = '.';
    digits(mantissa);
  }
  if (mantissa == 0) return false;
  if (i < n && (c[i] == u'e' || c[i] == u'E')) {
    ascii[i++] = 'e';
    if (i < n && (c[i] == u'+' || c[i] == u'-')) {
      ascii[i] = char(c[i]);
      ++i;
    }
    int exponent = 0;
    digits(exponent);
    if (exponent == 0) return false;
  }
  if (i != n) return false;
  const auto [end, ec] = std::from_chars(ascii, ascii + n, AValue);
  return ec == std::errc() && end == ascii + n;
}

// A parameter's value as the native roads of the embedded database and PostgreSQL take
// it, without a QVariant: the same value VDO_ParamValue gives them, a text (or a date's
// text) as UTF-8 in the buffer. Values that do not convert raise VDO_ParamValue's error.
enum class TNativeKind { Null, Integer, Real, Text };
struct TNativeValue {
  TNativeKind Kind = TNativeKind::Null;
  qint64 Integer = 0;
  double Real = 0;
};

TNativeValue NativeValue(const TVDODatabase& ADb, const TVDOStatementParam& AParam,
                         const QString* AText, std::string& AUtf8) {
  if (!AText || AText->isEmpty()) return {};
  const QString& text = *AText;
  const TVDO_DF_FldEntry& entry = *AParam.Entry;
  switch (BindGroupOf(entry.FldBDETyp)) {
    case TBindGroup::Text: {
      qsizetype len = text.size();
      // Length 0 marks no limit.
      if (!entry.IsFullMemo() && entry.FldLen != 0 && len > entry.FldLen) len = StrCharacterUnits(text, entry.FldLen);
      AppendUtf8(AUtf8, QStringView(text).left(len));
      return {TNativeKind::Text};
    }
    case TBindGroup::Integer: {
      qint64 v = 0;
      if (QuickInteger(text, v)) return {TNativeKind::Integer, v};
      if (!StrIsInt(text)) break;
      return {TNativeKind::Integer, StrParseInt(text)};
    }
    case TBindGroup::Real: {
      double v = 0;
      if (QuickReal(text, v)) return {TNativeKind::Real, 0, v};
      return {TNativeKind::Real, 0, StrParseFloatStrict(text)};
    }
    case TBindGroup::Date: {
      TDateTimeParts p;
      if (!RecordDateParts(text, p)) return {};
      char buffer[24];
      AUtf8.assign(buffer, size_t(WriteDateTimeText(p, entry.FldBDETyp, buffer)));
      return {TNativeKind::Text};
    }
    case TBindGroup::None:
      break;
  }
  QString unused;
  ADb.VDO_ParamValue(entry, text, unused);  // raises its error
  throw EVardokError::CreateStr(QStringLiteral("IVDO16"), EC_Unknown);
}

// The value of each field of the row by field number (null where the row has none): one
// walk over the row's entries instead of a search per parameter.
void RowValues(const TVDO_DF_DataRecord& ARow, std::vector<const QString*>& AByField) {
  std::fill(AByField.begin(), AByField.end(), nullptr);
  for (auto it = ARow.ColEntries.cbegin(); it != ARow.ColEntries.cend(); ++it)
    if (it.key() >= 0 && size_t(it.key()) < AByField.size()) AByField[size_t(it.key())] = &it.value();
}

// Parameter i of the batch's current row (after RowValues); a value that does not convert
// fails as it does when bound through the driver.
TNativeValue BatchValue(const TVDODatabase& ADb, const TVDOBatch& ABatch, qsizetype i,
                        std::string& AUtf8) {
  const TVDOStatementParam& p = ABatch.Params->at(i);
  try {
    return NativeValue(ADb, p, ABatch.ValuesByField[size_t(p.FieldNr)], AUtf8);
  } catch (const std::exception& e) {
    TVDODatabase::VDO_RaiseFDCError(e);
  }
}

// An error of the embedded database's own calls as the driver would report it.
[[noreturn]] void RaiseSQLiteError(sqlite3* ADb) {
  TVDODatabase::VDO_RaiseFDCError(QSqlError(QStringLiteral("Unable to execute statement"),
                                            QString::fromUtf8(sqlite3_errmsg(ADb)),
                                            QSqlError::StatementError,
                                            QString::number(sqlite3_extended_errcode(ADb))),
                                  ProviderType_SQLite);
}

// The text form of a value for the PostgreSQL client library (text format); null for
// NULL. Blobs in the escaped hex form.
QByteArray PipelineText(const QVariant& AValue, bool& AIsNull) {
  AIsNull = AValue.isNull();
  if (AIsNull) return QByteArray();
  switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
      return QByteArray::number(AValue.toLongLong());
    case QMetaType::Double:
      return QByteArray::number(AValue.toDouble(), 'g', 17);
    case QMetaType::Bool:
      return AValue.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QByteArray:
      return QByteArrayLiteral("\\x") + AValue.toByteArray().toHex();
    default:
      return AValue.toString().toUtf8();
  }
}

// The last line of an error's context when a COPY wrote it ("COPY t, line n..."), else an
// empty text.
QString CopyContextLine(const PGresult* AResult) {
  const char* context = AResult ? PQresultErrorField(AResult, PG_DIAG_CONTEXT) : nullptr;
  if (!context) return QString();
  const QString text = QString::fromUtf8(context);
  const QString line = text.mid(text.lastIndexOf(u'\n') + 1);
  return line.startsWith(QLatin1String("COPY ")) ? line : QString();
}

// An error result of the client library as the driver would report it. The context line a
// COPY adds is left out: a row refused in a COPY reads as the same row refused by its insert.
[[noreturn]] void RaisePGResultError(const PGresult* AResult, PGconn* AConn) {
  const char* state = AResult ? PQresultErrorField(AResult, PG_DIAG_SQLSTATE) : nullptr;
  QString text = QString::fromUtf8(AResult ? PQresultErrorMessage(AResult) : PQerrorMessage(AConn));
  if (const QString copyLine = CopyContextLine(AResult); !copyLine.isEmpty()) {
    const qsizetype at = text.lastIndexOf(copyLine);
    const qsizetype lineStart = text.lastIndexOf(u'\n', at - 1) + 1;
    // The context's only line goes with its label; a longer context loses its last line.
    const QString context = QString::fromUtf8(PQresultErrorField(AResult, PG_DIAG_CONTEXT));
    if (at >= 0 && context == copyLine) {
      qsizetype end = at + copyLine.size();
      if (end < text.size() && text.at(end) == u'\n') ++end;
      text.remove(lineStart, end - lineStart);
    } else if (at > 0) {
      text.remove(at - 1, copyLine.size() + 1);
    }
  }
  text = text.trimmed();
  TVDODatabase::VDO_RaiseFDCError(QSqlError(QStringLiteral("Unable to execute statement"), text,
                                            QSqlError::StatementError,
                                            state ? QString::fromLatin1(state) : QString()),
                                  ProviderType_PostGre);
}

// The client library's connection under the driver.
PGconn* PGHandle(QSqlDatabase& ADb) {
  const QVariant handle = ADb.driver()->handle();
  if (!handle.isValid() ||
      (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
    throw EVardokError::CreateStr(QStringLiteral("The PostgreSQL connection has no client handle."),
                                  EC_VDO_Error);
  PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
  // The driver may leave the end of its last answer unread.
  while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
  return conn;
}

// Appends a UTF-8 text in COPY's text form: backslash, tab, newline and carriage return
// escaped. It ends at its first NUL, as it does when sent as a statement parameter.
void AppendCopyText(std::string& AOut, const std::string& AText) {
  const char* from = AText.data();
  const char* const end = from + AText.size();
  for (const char* c = from; c != end; ++c) {
    const char ch = *c;
    if (ch != '\\' && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\0') continue;
    AOut.append(from, size_t(c - from));
    if (ch == '\0') return;
    AOut.push_back('\\');
    AOut.push_back(ch == '\\' ? '\\' : ch == '\t' ? 't' : ch == '\n' ? 'n' : 'r');
    from = c + 1;
  }
  AOut.append(from, size_t(end - from));
}

// The 1-based line of a COPY's data that the error names ("COPY t, line n"); 0 when none.
qint64 CopyErrorLine(const PGresult* AResult) {
  const QString line = CopyContextLine(AResult);
  const qsizetype comma = line.indexOf(QLatin1String(", "));
  if (comma < 0) return 0;
  qsizetype i = comma + 2;
  while (i < line.size() && !line.at(i).isDigit()) ++i;
  qint64 n = 0;
  for (; i < line.size() && line.at(i).isDigit() && n < (qint64(1) << 40); ++i)
    n = n * 10 + line.at(i).digitValue();
  return n;
}

}  // namespace

QByteArray TVDODatabase::CopyStatementFor(const QString& ASQL,
                                          const QList<TVDOStatementParam>& AParams) {
  // INSERT INTO t (a, b) VALUES (:P0, :P1): plain names, one parameter per value.
  static const QRegularExpression kPlainInsert(
      QStringLiteral(R"(^\s*INSERT\s+INTO\s+((?:[A-Za-z_][A-Za-z0-9_$]*\.)?[A-Za-z_][A-Za-z0-9_$]*))"
                     R"(\s*\(([A-Za-z0-9_$,\s]+)\)\s*VALUES\s*\(([:A-Za-z0-9_,\s]+)\)\s*;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*$)"));
  static const QRegularExpression kParam(QStringLiteral(R"(^:[Pp][0-9]+$)"));
  const QRegularExpressionMatch m = kPlainInsert.match(ASQL);
  if (!m.hasMatch()) return QByteArray();
  QStringList columns = m.captured(2).split(u',');
  const QStringList values = m.captured(3).split(u',');
  if (columns.size() != values.size() || values.size() != AParams.size()) return QByteArray();
  for (QString& c : columns) {
    c = c.trimmed();
    if (!kName.match(c).hasMatch()) return QByteArray();
  }
  for (const QString& v : values)
    if (!kParam.match(v.trimmed()).hasMatch()) return QByteArray();
  // COPY fires no rules and statement triggers once, refuses tables with row security and
  // fills identity columns the insert may not: such tables keep the insert.
  const QByteArray table = m.captured(1).toUtf8();
  PGconn* conn = PGHandle(Connection());
  const char* const values1[1] = {table.constData()};
  PGresult* check = PQexecParams(
      conn,
      "SELECT c.relkind = 'r' AND NOT c.relhasrules AND NOT c.relrowsecurity"
      " AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid"
      " AND (t.tgtype & 1) = 0 AND (t.tgtype & 4) <> 0)"
      " AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid"
      " AND a.attidentity = 'a' AND NOT a.attisdropped)"
      " FROM pg_class c WHERE c.oid = to_regclass($1)",
      1, nullptr, values1, nullptr, nullptr, 0);
  const bool plainTable = PQresultStatus(check) == PGRES_TUPLES_OK && PQntuples(check) == 1 &&
                          qstrcmp(PQgetvalue(check, 0, 0), "t") == 0;
  PQclear(check);
  if (!plainTable) return QByteArray();
  return QByteArrayLiteral("COPY ") + table + QByteArrayLiteral(" (") +
         columns.join(QStringLiteral(", ")).toUtf8() + QByteArrayLiteral(") FROM STDIN");
}

void TVDODatabase::ExecuteCopyBatch(TVDOBatch& ABatch) {
  const QList<TVDOStatementParam>& params = *ABatch.Params;
  std::string& data = ABatch.CopyData;
  data.clear();
  std::string text;
  char number[40];
  // Every row is converted before the COPY starts: a value that does not convert fails
  // as it does when bound, with nothing sent.
  for (size_t r = 0; r < ABatch.Rows.size(); ++r) {
    ABatch.FailedRow = qint32(r);
    RowValues(*ABatch.Rows[r], ABatch.ValuesByField);
    for (qsizetype i = 0; i < params.size(); ++i) {
      if (i > 0) data.push_back('\t');
      const TNativeValue value = BatchValue(*this, ABatch, i, text);
      switch (value.Kind) {
        case TNativeKind::Null:
          data.append("\\N", 2);
          break;
        case TNativeKind::Integer:
          data.append(number, size_t(std::to_chars(number, number + sizeof number, value.Integer).ptr - number));
          break;
        case TNativeKind::Real:
          // As many digits as the value needs to read back the same.
          data.append(number, size_t(std::to_chars(number, number + sizeof number, value.Real,
                                                   std::chars_format::general, 17).ptr - number));
          break;
        case TNativeKind::Text:
          AppendCopyText(data, text);
          break;
      }
    }
    data.push_back('\n');
  }
  ABatch.FailedRow = -1;
  PGconn* conn = PGHandle(Connection());
  PGresult* start = PQexec(conn, ABatch.CopyStatement.constData());
  if (PQresultStatus(start) != PGRES_COPY_IN) {
    try {
      RaisePGResultError(start, conn);
    } catch (...) {
      PQclear(start);
      while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
      throw;
    }
  }
  PQclear(start);
  constexpr size_t kChunk = size_t(1) << 20;
  bool sent = true;
  for (size_t from = 0; sent && from < data.size(); from += kChunk)
    sent = PQputCopyData(conn, data.data() + from, int(std::min(kChunk, data.size() - from))) == 1;
  if (PQputCopyEnd(conn, nullptr) != 1) sent = false;
  PGresult* errorResult = nullptr;
  while (PGresult* res = PQgetResult(conn)) {
    if (PQresultStatus(res) == PGRES_FATAL_ERROR && !errorResult) {
      errorResult = res;
      continue;
    }
    PQclear(res);
  }
  if (errorResult) {
    // Line n of the data is row n of the batch.
    const qint64 line = CopyErrorLine(errorResult);
    if (line >= 1 && line <= qint64(ABatch.Rows.size())) ABatch.FailedRow = qint32(line - 1);
    try {
      RaisePGResultError(errorResult, conn);
    } catch (...) {
      PQclear(errorResult);
      throw;
    }
  }
  if (!sent) RaisePGResultError(nullptr, conn);
}

void TVDODatabase::ExecuteNativeRow(TVDOBatch& ABatch, const TVDO_DF_DataRecord& ARow) {
  sqlite3_stmt* stmt = static_cast<sqlite3_stmt*>(ABatch.NativeStatement);
  sqlite3* handle = sqlite3_db_handle(stmt);
  const QList<TVDOStatementParam>& params = *ABatch.Params;
  RowValues(ARow, ABatch.ValuesByField);
  for (qsizetype i = 0; i < params.size(); ++i) {
    const int place = ABatch.NativeParamIndexes.at(i);
    // UTF-8 in a buffer of the parameter that lives until the row is stepped.
    std::string& buffer = ABatch.NativeTextBuffers[size_t(i)];
    const TNativeValue value = BatchValue(*this, ABatch, i, buffer);
    int rc = SQLITE_OK;
    switch (value.Kind) {
      case TNativeKind::Null:
        rc = sqlite3_bind_null(stmt, place);
        break;
      case TNativeKind::Integer:
        rc = sqlite3_bind_int64(stmt, place, value.Integer);
        break;
      case TNativeKind::Real:
        rc = sqlite3_bind_double(stmt, place, value.Real);
        break;
      case TNativeKind::Text:
        rc = sqlite3_bind_text(stmt, place, buffer.data(), int(buffer.size()), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) RaiseSQLiteError(handle);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) RaiseSQLiteError(handle);
}

void TVDODatabase::VDO_ExecuteBatch(TVDOBatch& ABatch) {
  if (ABatch.NativeStatement) {
    // The embedded database: the rows are bound and stepped on its own handle.
    for (size_t r = 0; r < ABatch.Rows.size(); ++r) {
      ABatch.FailedRow = qint32(r);
      ExecuteNativeRow(ABatch, *ABatch.Rows[r]);
    }
    ABatch.FailedRow = -1;
    sqlite3_clear_bindings(static_cast<sqlite3_stmt*>(ABatch.NativeStatement));
    return;
  }
  if (!ABatch.CopyStatement.isEmpty()) {
    ExecuteCopyBatch(ABatch);
    return;
  }
  if (ABatch.ServerStatement.isEmpty()) {
    // The drivers' batch execution takes its row count from the bound values: a
    // statement without parameters runs once per row by itself.
    if (ABatch.ParamNames.isEmpty()) {
      for (qint32 row = 0; row < ABatch.RowCount; ++row)
        if (!ABatch.Query->exec()) VDO_RaiseFDCError(*ABatch.Query);
      return;
    }
    for (qsizetype i = 0; i < ABatch.ParamNames.size(); ++i)
      ABatch.Query->bindValue(ABatch.ParamNames.at(i), ABatch.Columns.at(i));
    if (!ABatch.Query->execBatch()) VDO_RaiseFDCError(*ABatch.Query);
    return;
  }
  // PostgreSQL: every row is sent through the client library's pipeline before the
  // first answer is read; the answers are read after one sync.
  PGconn* conn = PGHandle(Connection());
  const QByteArray name = ABatch.ServerStatement.toUtf8();
  const int n = int(ABatch.Columns.size());
  std::vector<QByteArray> texts(static_cast<size_t>(n));
  std::vector<const char*> values(static_cast<size_t>(n));
  if (PQenterPipelineMode(conn) != 1) RaisePGResultError(nullptr, conn);
  bool sendFailed = false;
  for (qint32 row = 0; row < ABatch.RowCount && !sendFailed; ++row) {
    for (int i = 0; i < n; ++i) {
      bool isNull = false;
      texts[size_t(i)] = PipelineText(ABatch.Columns.at(i).at(row), isNull);
      values[size_t(i)] = isNull ? nullptr : texts[size_t(i)].constData();
    }
    sendFailed = PQsendQueryPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0) != 1;
  }
  QByteArray firstError;
  PGresult* errorResult = nullptr;
  if (!sendFailed && PQpipelineSync(conn) == 1) {
    // Answers: one result (then a null) per row, and the sync's.
    for (;;) {
      PGresult* res = PQgetResult(conn);
      if (!res) {
        // The end of one row's answers; a lost connection answers nothing more.
        if (PQstatus(conn) == CONNECTION_BAD) {
          sendFailed = true;
          break;
        }
        continue;
      }
      const ExecStatusType status = PQresultStatus(res);
      if (status == PGRES_PIPELINE_SYNC) {
        PQclear(res);
        break;
      }
      if (status == PGRES_FATAL_ERROR && !errorResult) {
        errorResult = res;
        continue;
      }
      PQclear(res);
    }
  } else {
    sendFailed = true;
  }
  PQexitPipelineMode(conn);
  if (errorResult) {
    try {
      RaisePGResultError(errorResult, conn);
    } catch (...) {
      PQclear(errorResult);
      throw;
    }
  }
  if (sendFailed) RaisePGResultError(nullptr, conn);
}

void TVDODatabase::ReleaseServerStatements() {
  QStringList kept;
  for (const QString& name : std::as_const(FServerStatements)) {
    QSqlQuery q(FFDCCon);
    if (!q.exec(QStringLiteral("DEALLOCATE ") + name)) kept.append(name);
  }
  FServerStatements = kept;
}

void TVDODatabase::ExecuteCommand(TVDO_DF_ExecuteCommand& ACommand) {
  const QString sql = ACommand.SQLCmd;
  QString paramText;
  QSqlQuery query(Connection());
  query.setForwardOnly(true);
  FLogger->VDO_AddLogCmd(QStringLiteral("EXECUTE"), sql);
  try {
    if (ACommand.DataRecords.Count() > 0 || ACommand.RowSource) {
      FLogger->VDO_AddLogRecordCount(ACommand.DataRecords.Count() + ACommand.RowSourceCount);
      const QList<TVDOStatementParam> params = VDO_PrepareParamsFromTabDef(sql, ACommand.TabDef);
      TVDOBatch batchOf;
      batchOf.Query = &query;
      for (const TVDOStatementParam& p : params) batchOf.ParamNames.append(QLatin1Char(':') + p.Name);
      std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> nativeStatement(nullptr,
                                                                             sqlite3_finalize);
      // Prepared once; every batch runs the same statement.
      if (FProviderType == ProviderType_PostGre &&
          (ACommand.RowSource || ACommand.DataRecords.Count() >= kCopyMinRows) &&
          !(batchOf.CopyStatement = CopyStatementFor(sql, params)).isEmpty()) {
        // A plain insert: the rows themselves go as COPY data.
        batchOf.Params = &params;
        batchOf.ValuesByField.resize(size_t(ACommand.TabDef.Count()));
      } else if (FProviderType == ProviderType_PostGre) {
        QStringList names;
        for (const TVDOStatementParam& p : params) names.append(p.Name);
        const QString name =
            QStringLiteral("vdo_stmt_%1").arg(gServerStatementCounter.fetchAndAddRelaxed(1) + 1);
        if (!query.exec(QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") +
                        VDO_DollarParamStatement(sql, names)))
          VDO_RaiseFDCError(query.lastError(), GetProviderType());
        // The driver reads its answers on demand: the connection must be idle before the
        // pipeline starts.
        query.finish();
        FServerStatements.append(name);
        batchOf.ServerStatement = name;
      } else if (FProviderType == ProviderType_SQLite && !params.isEmpty()) {
        // The embedded database: prepared on its own handle, rows bound there.
        const QVariant handle = Connection().driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
          throw EVardokError::CreateStr(QStringLiteral("The SQLite connection has no handle."),
                                        EC_VDO_Error);
        sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
          RaiseSQLiteError(db);
        nativeStatement.reset(stmt);
        batchOf.NativeStatement = stmt;
        batchOf.Params = &params;
        batchOf.NativeTextBuffers.resize(size_t(params.size()));
        batchOf.ValuesByField.resize(size_t(ACommand.TabDef.Count()));
        for (const QString& p : std::as_const(batchOf.ParamNames))
          batchOf.NativeParamIndexes.append(sqlite3_bind_parameter_index(stmt, p.toUtf8().constData()));
      } else if (!query.prepare(sql)) {
        VDO_RaiseFDCError(query.lastError(), GetProviderType());
      }
      // The rows leave the command at once and are freed as soon as they are bound;
      // the rows not bound yet go back to the command when a step fails.
      std::vector<std::unique_ptr<TVDO_DF_DataRecord>> rows = ACommand.DataRecords.DeleteAll();
      size_t next = 0;
      // The next row: the command's own, then the source's as it makes them.
      bool sourceDone = !ACommand.RowSource;
      const auto takeRow = [&]() -> std::unique_ptr<TVDO_DF_DataRecord> {
        if (next < rows.size()) return std::move(rows[next++]);
        if (sourceDone) return nullptr;
        auto row = std::make_unique<TVDO_DF_DataRecord>();
        if (ACommand.RowSource(*row)) return row;
        sourceDone = true;
        return nullptr;
      };
      // The log keeps the parameters of its first rows only; the text of other rows is
      // made only when a row fails.
      const bool logRows = FLogger->Active();
      std::unique_ptr<TVDO_DF_DataRecord> lastRow;
      try {
        qint32 k = 0;
        QList<QVariantList>& columns = batchOf.Columns;
        columns.resize(params.size());
        QVariantList rowValues;
        rowValues.reserve(params.size());
        QString unused;
        for (;;) {
          for (QVariantList& column : columns) column.clear();
          batchOf.Rows.clear();
          qint32 batch = 0;
          for (; batch < kBatchSize; ++batch) {
            std::unique_ptr<TVDO_DF_DataRecord> row = takeRow();
            if (!row) break;
            ++k;
            const bool logThis = logRows && k <= 20;
            if (batchOf.Params) {
              // The rows themselves are bound; only the logged ones are converted here.
              batchOf.Rows.push_back(std::move(row));
              if (logThis) {
                rowValues.clear();
                try {
                  VDO_BindParamsFromDataRecord(params, *batchOf.Rows.back(), rowValues, paramText);
                } catch (const std::exception& e) {
                  VDO_RaiseFDCError(e);
                }
                FLogger->VDO_AddLogRecordParameters(k, paramText);
              }
              continue;
            }
            lastRow = std::move(row);
            rowValues.clear();
            try {
              VDO_BindParamsFromDataRecord(params, *lastRow, rowValues, logThis ? paramText : unused,
                                           logThis);
            } catch (const std::exception& e) {
              rowValues.clear();
              try {
                VDO_BindParamsFromDataRecord(params, *lastRow, rowValues, paramText, true);
              } catch (const std::exception&) {
              }
              VDO_RaiseFDCError(e);
            }
            for (qsizetype i = 0; i < params.size(); ++i) columns[i].append(rowValues.at(i));
            if (logThis) FLogger->VDO_AddLogRecordParameters(k, paramText);
          }
          if (batch == 0) break;
          batchOf.RowCount = batch;
          try {
            VDO_ExecuteBatch(batchOf);
          } catch (const std::exception& e) {
            // The failure names the parameters of the failing row (else the batch's last);
            // the rows behind a failing row go back to the command.
            const TVDO_DF_DataRecord* last = lastRow.get();
            if (!batchOf.Rows.empty()) {
              const size_t failed = batchOf.FailedRow >= 0 ? size_t(batchOf.FailedRow)
                                                           : batchOf.Rows.size() - 1;
              last = batchOf.Rows[failed].get();
              for (size_t r = failed + 1; r < batchOf.Rows.size(); ++r)
                ACommand.DataRecords.Add(std::move(batchOf.Rows[r]));
            }
            rowValues.clear();
            try {
              if (last) VDO_BindParamsFromDataRecord(params, *last, rowValues, paramText, true);
            } catch (const std::exception&) {
            }
            if (!dynamic_cast<const EVardokError*>(&e)) VDO_RaiseFDCError(e);
            throw;
          }
          batchOf.Rows.clear();
        }
        FLogger->VDO_AddLogRecordMore(k);
        if (!batchOf.ServerStatement.isEmpty()) ReleaseServerStatements();
      } catch (...) {
        for (size_t r = next; r < rows.size(); ++r) ACommand.DataRecords.Add(std::move(rows[r]));
        throw;
      }
    } else {
      paramText = QStringLiteral("-");
      if (!query.exec(sql)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
    }
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedError(e, 1, VDO_FailedSQLText(sql, paramText), {}, EC_VDO_Error);
  }
}

void TVDODatabase::VDO_ExecuteCommandSet(TVDO_DF_ExecuteCommandSet& ExecuteCommandSet) {
  FLogger->VDO_AddLogHeader(QStringLiteral("EXECCMDSET:"), FDatabaseName);
  CheckFDCKind("IVDO10");
  QSqlDatabase& db = Connection();
  // A set is all or nothing: without an open transaction it runs in its own.
  const bool ownTransaction = FTransactionDepth == 0;
  if (ownTransaction && !db.transaction()) VDO_RaiseFDCError(db.lastError(), GetProviderType());
  try {
    for (qint32 i = 0; i < ExecuteCommandSet.CommandSet.Count(); ++i)
      ExecuteCommand(*ExecuteCommandSet.CommandSet.At(i));
    if (ownTransaction && !db.commit()) VDO_RaiseFDCError(db.lastError(), GetProviderType());
  } catch (...) {
    if (ownTransaction) db.rollback();
    if (!FServerStatements.isEmpty()) ReleaseServerStatements();
    throw;
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
}

// ---- Blobs ------------------------------------------------------------------------------

bool TVDODatabase::VDO_GetBlobData(const QString& SQLCmd, TVardokStream& TheBlob) {
  FLogger->VDO_AddLogHeader(QStringLiteral("READBLOB:"), FDatabaseName);
  CheckFDCKind("IVDO11");
  FLogger->VDO_AddLogLine(SQLCmd);
  bool result = false;
  {
    Connection();
    // Through the kept statements and the client library's own bytes: no variant, no
    // copy before the stream's.
    TVDORowCursor rows(*this, SQLCmd);
    if (rows.Next()) {
      if (const TVDOCursorValue raw = rows.Raw(0); raw.Kind == TVDOCursorValue::vkBlob) {
        if (raw.Size > 0) TheBlob.Write(raw.Data, raw.Size);
        TheBlob.SetPosition(0);
      } else if (const QVariant value = rows.Value(0); value.metaType().id() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (!bytes.isEmpty()) TheBlob.Write(bytes.constData(), bytes.size());
        TheBlob.SetPosition(0);
      }
      result = true;
    }
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("READBLOB:"));
  return result;
}

void TVDODatabase::VDO_PutBlobData(const QString& SQLTabName, const QString& FldName,
                                   const QString& Clausel, TFieldType FldTyp,
                                   TVardokStream& TheBlob) {
  FLogger->VDO_AddLogHeader(QStringLiteral("WRITEBLOB:"), FDatabaseName);
  CheckFDCKind("IVDO12");
  const QString sql = QStringLiteral("UPDATE ") + SQLTabName + QStringLiteral(" SET ") + FldName +
                      QStringLiteral("=:P1 ") + QStringLiteral(" WHERE ") + Clausel;
  {
    QSqlQuery query(Connection());
    if (!query.prepare(sql)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
    FLogger->VDO_AddLogLine(sql);
    const QByteArray& bytes = TheBlob.Data();
    QVariant value;
    switch (FldTyp) {
      case ftWideMemo:
        value = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                   bytes.size() / 2);
        break;
      case ftMemo:
      case ftFmtMemo:
      case ftOraClob:
        value = TheBlob.ReadSingleAnsiString();
        break;
      default:
        value = bytes;
        break;
    }
    query.bindValue(QStringLiteral(":P1"), value);
    if (!query.exec()) VDO_RaiseFDCError(query.lastError(), GetProviderType());
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
}

// ---- Transactions -----------------------------------------------------------------------

namespace {
QString SavepointName(qint32 ADepth) { return QStringLiteral("VDO_SP") + QString::number(ADepth); }
}  // namespace

void TVDODatabase::ExecSavepointStatement(const QString& ASQL) {
  QSqlQuery query(Connection());
  if (!query.exec(ASQL)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
}

void TVDODatabase::VDO_BeginTransaction() {
  CheckFDCKind("IVDO13");
  QSqlDatabase& db = Connection();
  if (FTransactionDepth > 0) {
    // Savepoint n marks the start of the begin at depth n+1.
    ExecSavepointStatement(QStringLiteral("SAVEPOINT ") + SavepointName(FTransactionDepth));
  } else if (!db.transaction()) {
    VDO_RaiseFDCError(db.lastError(), GetProviderType());
  }
  ++FTransactionDepth;
}

void TVDODatabase::VDO_CommitTransaction() {
  CheckFDCKind("IVDO14");
  QSqlDatabase& db = Connection();
  if (FTransactionDepth <= 0)
    throw EVardokError::CreateStr(QStringLiteral("No transaction is open."), EC_VDO_Error);
  --FTransactionDepth;
  if (FTransactionDepth > 0) {
    ExecSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(FTransactionDepth));
  } else if (!db.commit()) {
    // A commit the database refused (a full disk) may leave the transaction open: it is
    // rolled back here, else the connection's next writes would join it and never be
    // written. The commit's error is what the caller learns.
    const QSqlError error = db.lastError();
    db.rollback();
    VDO_RaiseFDCError(error, GetProviderType());
  }
}

void TVDODatabase::VDO_RollbackTransaction() {
  CheckFDCKind("IVDO15");
  // Called while an error is handled (the usual road: catch, roll back, raise again), a
  // rollback that cannot be done must not take that error's place: the database may have
  // ended the transaction itself (SQLite does so on a full disk or an I/O error), or a
  // failed commit has ended it already.
  const bool handlingError = std::current_exception() != nullptr;
  QSqlDatabase& db = Connection();
  if (FTransactionDepth <= 0) {
    if (handlingError) return;
    throw EVardokError::CreateStr(QStringLiteral("No transaction is open."), EC_VDO_Error);
  }
  --FTransactionDepth;
  try {
    if (FTransactionDepth > 0) {
      const QString name = SavepointName(FTransactionDepth);
      // Undo the inner work, then drop the savepoint so that the outer level carries on.
      ExecSavepointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
      ExecSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + name);
    } else if (!db.rollback()) {
      VDO_RaiseFDCError(db.lastError(), GetProviderType());
    }
  } catch (const std::exception& e) {
    if (!handlingError) throw;
    FLogger->VDO_AddLogLine(QStringLiteral("Rollback after an error: ") + ErrorMessage(e));
  }
}
