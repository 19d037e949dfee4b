/*
 * Keeps rows in SQLite in-memory tables and offers a cursor with edit and insert states over them.
 * FRowIds lists the SQLite row ids in table order; FCur indexes that list, and a one-row buffer
 * holds the values being read or edited. Values pass through ToStorage on their way into a table
 * and through FromStorage on their way out, both steered by the value class of the field type. New
 * structures, SQL results and JSON texts all end in Rebuild, which replaces the whole table and
 * prepares the row statements again. Tables of one group share a connection, which belongs to the
 * thread that made the group.
 */
#include "model/tables/memory_table.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTime>
#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

using ordered_json = nlohmann::ordered_json;

namespace {

// Qt registers connections by name for the whole process, so every group needs its own number;
// atomic because groups may be made on several threads.
QAtomicInteger<quint32> gGroupCounter{0};

// Written as "Format" and compared exactly when loading; a changed name makes texts saved earlier
// unreadable.
const char* const kFormatName = "VardokMemTable";
// Loading accepts this version and lower ones and refuses higher ones.
constexpr int kFormatVersion = 1;

// The stored names of the field types, in the order of TFieldType.
constexpr std::array<const char*, 52> kTypeNames = {
    "Unknown",    "String",       "Smallint",  "Integer",    "Word",
    "Boolean",    "Float",        "Currency",  "BCD",        "Date",
    "Time",       "DateTime",     "Bytes",     "VarBytes",   "AutoInc",
    "Blob",       "Memo",         "Graphic",   "FmtMemo",    "ParadoxOle",
    "DBaseOle",   "TypedBinary",  "Cursor",    "FixedChar",  "WideString",
    "Largeint",   "ADT",          "Array",     "Reference",  "DataSet",
    "OraBlob",    "OraClob",      "Variant",   "Interface",  "IDispatch",
    "Guid",       "TimeStamp",    "FMTBcd",    "FixedWideChar", "WideMemo",
    "OraTimeStamp", "OraInterval", "LongWord", "Shortint",   "Byte",
    "Extended",   "Connection",   "Params",    "Stream",     "TimeStampOffset",
    "Object",     "Single"};
// The names are indexed by the enum value, and loading turns a position back into a type. The
// check covers the count, so a new type also needs its name at the matching position.
static_assert(ftSingle + 1 == kTypeNames.size(), "one name per field type");

using TValueClass = TVardokMemValueClass;

// The value class decides both the SQL column type and the conversions in either direction. Types
// not listed, such as memos and GUIDs, are handled as text, so a new numeric or date type has to
// be added here.
TValueClass ClassOf(TFieldType AType) {
  switch (AType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
      return TValueClass::Integer;
    case ftBoolean:
      return TValueClass::Boolean;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
      return TValueClass::Real;
    case ftDate:
      return TValueClass::Date;
    case ftTime:
      return TValueClass::Time;
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
      return TValueClass::DateTime;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftStream:
      return TValueClass::Binary;
    default:
      return TValueClass::Text;
  }
}

// Memo types have the value class Text but count as blob fields; persisted objects are kept in
// them as characters instead of bytes.
bool IsMemoType(TFieldType AType) {
  return AType == ftMemo || AType == ftFmtMemo || AType == ftWideMemo || AType == ftOraClob;
}

// Quoting lets a name contain blanks or be an SQL keyword. Inner quotes are doubled: a"b becomes
// "a""b".
QString SqlName(const QString& AName) {
  QString inner = AName;
  inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + inner + u'"';
}

// Booleans are kept as 0 and 1; dates and times fall under the default and are kept as texts in
// the fixed formats below.
QString SqlTypeOf(TValueClass AClass) {
  switch (AClass) {
    case TValueClass::Integer:
    case TValueClass::Boolean:
      return QStringLiteral("INTEGER");
    case TValueClass::Real:
      return QStringLiteral("REAL");
    case TValueClass::Binary:
      return QStringLiteral("BLOB");
    default:
      return QStringLiteral("TEXT");
  }
}

// ToStorage writes these formats, FromStorage reads them and the JSON loader checks against them,
// so the three places must keep using the same constants. Year-first texts also sort in time
// order.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Being noreturn, it lets the conversion branches call it without a return value of their own.
[[noreturn]] void RaiseConversion(const QVariant& AValue, const TVardokMemField& AField) {
  throw EVardokError::CreateStr(
      VFormat(QStringLiteral("The value '%s' does not fit the field %s (%s)."),
              {AValue.toString(), AField.Name,
               QString::fromLatin1(kTypeNames[static_cast<size_t>(AField.DataType)])}));
}

// A value of any kind in the storage form of the field (null stays null).
QVariant ToStorage(const QVariant& AValue, const TVardokMemField& AField) {
  // An invalid QVariant is bound as SQL NULL, whatever the field type.
  if (!AValue.isValid() || AValue.isNull()) return QVariant();
  bool ok = true;
  switch (ClassOf(AField.DataType)) {
    case TValueClass::Integer: {
      // A text such as "12" converts directly; "3.0" fails here and gets its second chance as a
      // real.
      const qlonglong v = AValue.toLongLong(&ok);
      if (!ok) {
        // Whole reals are integers too.
        const double d = AValue.toDouble(&ok);
        // "3.0" gives 3, while "3.5" raises. NaN is refused too, since it never equals itself, and
        // the limit of 9.2e18 lies just below the largest 64-bit integer, so the cast cannot
        // overflow.
        if (!ok || std::trunc(d) != d || std::abs(d) > 9.2e18) RaiseConversion(AValue, AField);
        return static_cast<qlonglong>(d);
      }
      return v;
    }
    case TValueClass::Boolean:
      // QVariant's own conversion would take nearly any text, even "no", as true. Here only true,
      // false, 1 and 0 pass, without regard to case and outer blanks; an empty text raises.
      if (AValue.metaType().id() == QMetaType::QString) {
        const QString s = AValue.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1")) return 1;
        if (s == QLatin1String("false") || s == QLatin1String("0")) return 0;
        RaiseConversion(AValue, AField);
      }
      return AValue.toBool() ? 1 : 0;
    case TValueClass::Real: {
      // Texts are read with a decimal point whatever the system locale: "1.5" passes, "1,5"
      // raises.
      const double d = AValue.toDouble(&ok);
      if (!ok) RaiseConversion(AValue, AField);
      return d;
    }
    case TValueClass::Date: {
      QDate d;
      if (AValue.metaType().id() == QMetaType::QString) {
        // The embedded database keeps a date as a date-time text ("yyyy-mm-dd hh:mm:ss").
        const QString s = AValue.toString();
        d = QDate::fromString(s, Qt::ISODate);
        // Index 10 is the separator behind "yyyy-mm-dd". The rest must be a valid time before it
        // is dropped, as in "2024-03-05 14:30:00", so a date followed by other characters is not
        // cut down here.
        if (!d.isValid() && s.size() > 10 && (s.at(10) == u' ' || s.at(10) == u'T') &&
            QTime::fromString(s.mid(11), Qt::ISODateWithMs).isValid())
          d = QDate::fromString(s.left(10), Qt::ISODate);
      } else {
        // A date-time gives the date of its own wall clock and loses the time of day.
        d = AValue.metaType().id() == QMetaType::QDateTime ? AValue.toDateTime().date() : AValue.toDate();
      }
      if (!d.isValid()) RaiseConversion(AValue, AField);
      return d.toString(kDateFormat);
    }
    case TValueClass::Time: {
      // Seconds and milliseconds may be missing in the text: "14:30" is stored as "14:30:00.000".
      QTime t = AValue.metaType().id() == QMetaType::QString
                    ? QTime::fromString(AValue.toString(), Qt::ISODateWithMs)
                    : AValue.toTime();
      if (!t.isValid()) RaiseConversion(AValue, AField);
      return t.toString(kTimeFormat);
    }
    case TValueClass::DateTime: {
      QDateTime dt;
      if (AValue.metaType().id() == QMetaType::QString) {
        QString s = AValue.toString();
        // A blank between date and time is replaced to get the ISO form: "2024-03-05 14:30:00" is
        // stored as "2024-03-05T14:30:00.000".
        if (s.size() > 10 && s.at(10) == u' ') s[10] = u'T';
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
      } else if (AValue.metaType().id() == QMetaType::QDate) {
        // A plain date becomes the first moment of that day, normally midnight.
        dt = AValue.toDate().startOfDay();
      } else {
        dt = AValue.toDateTime();
      }
      if (!dt.isValid()) RaiseConversion(AValue, AField);
      // The wall-clock value as it stands; no time zone is stored.
      return dt.toString(kDateTimeFormat);
    }
    case TValueClass::Binary:
      // Text put into a byte field is encoded as UTF-8. Persisted objects in memo fields use
      // Latin-1 instead, see RecordValueFromVardokClass.
      if (AValue.metaType().id() == QMetaType::QString) return AValue.toString().toUtf8();
      return AValue.toByteArray();
    case TValueClass::Text:
      return AValue.toString();
  }
  return QVariant();
}

// A stored value in the kind of the field.
QVariant FromStorage(const QVariant& AStored, const TVardokMemField& AField) {
  const TValueClass cls = ClassOf(AField.DataType);
  if (!AStored.isValid() || AStored.isNull()) {
    // A null keeps the type of its field: isNull() is true, yet the reader can still tell an
    // integer column from a date column.
    switch (cls) {
      case TValueClass::Integer:
        return QVariant(QMetaType::fromType<qlonglong>());
      case TValueClass::Boolean:
        return QVariant(QMetaType::fromType<bool>());
      case TValueClass::Real:
        return QVariant(QMetaType::fromType<double>());
      case TValueClass::Date:
        return QVariant(QMetaType::fromType<QDate>());
      case TValueClass::Time:
        return QVariant(QMetaType::fromType<QTime>());
      case TValueClass::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
      case TValueClass::Binary:
        return QVariant(QMetaType::fromType<QByteArray>());
      case TValueClass::Text:
        return QVariant(QMetaType::fromType<QString>());
    }
  }
  switch (cls) {
    case TValueClass::Integer:
      return AStored.toLongLong();
    case TValueClass::Boolean:
      return AStored.toLongLong() != 0;
    case TValueClass::Real:
      return AStored.toDouble();
    case TValueClass::Date:
      return QDate::fromString(AStored.toString(), kDateFormat);
    case TValueClass::Time:
      return QTime::fromString(AStored.toString(), kTimeFormat);
    case TValueClass::DateTime:
      // The text carries no zone, so it is read as local time with the same wall-clock reading
      // that was stored.
      return QDateTime::fromString(AStored.toString(), kDateTimeFormat);
    case TValueClass::Binary:
      return AStored.toByteArray();
    case TValueClass::Text:
      return AStored.toString();
  }
  return QVariant();
}

}  // namespace

// The field type of a result column.
TVardokMemField VardokMemFieldOfColumn(const QString& AName, int AMetaType, int ALength) {
  // AMetaType is a QMetaType id. ALength matters just for columns that end up as text.
  TVardokMemField f;
  f.Name = AName;
  switch (AMetaType) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      f.DataType = ftInteger;
      break;
    // Unsigned 32-bit values go to the wide type as well, because 4294967295 does not fit a signed
    // 32-bit integer.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      f.DataType = ftLargeint;
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      f.DataType = ftFloat;
      break;
    case QMetaType::Bool:
      f.DataType = ftBoolean;
      break;
    case QMetaType::QDate:
      f.DataType = ftDate;
      break;
    case QMetaType::QTime:
      f.DataType = ftTime;
      break;
    case QMetaType::QDateTime:
      f.DataType = ftDateTime;
      break;
    case QMetaType::QByteArray:
      f.DataType = ftBlob;
      break;
    default:
      // A text column with a known length, say 50, becomes a string field of that size. Without
      // one it becomes a memo, which IsBlobField then reports as a blob. Column types not listed
      // above are treated as text in the same way.
      if (ALength > 0) {
        f.DataType = ftWideString;
        f.Size = ALength;
      } else {
        f.DataType = ftWideMemo;
      }
      break;
  }
  return f;
}

TVardokMemValueClass VardokMemValueClass(TFieldType AType) { return ClassOf(AType); }

// AType indexes the name table directly and must therefore be one of the enumerators.
const char* VardokMemFieldTypeName(TFieldType AType) { return kTypeNames[static_cast<size_t>(AType)]; }

namespace {

// Field names unique without regard to case.
QList<TVardokMemField> UniqueNames(QList<TVardokMemField> AFields) {
  // SQLite compares column names without regard to case, so a join delivering the same name twice
  // would make CREATE TABLE fail. The first holder keeps its name and later ones get the first
  // free number: ID, id, Id become ID, id_1, Id_2.
  QStringList used;
  for (TVardokMemField& f : AFields) {
    QString name = f.Name;
    for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
      name = f.Name + u'_' + QString::number(n);
    used.append(name);
    f.Name = name;
  }
  return AFields;
}

// The raising counterpart of FieldIndex, for access by name where a missing field is an error.
qint32 ExistingFieldIndex(const TVardokMemTable& ATable, const QString& AName) {
  const qint32 i = ATable.FieldIndex(AName);
  if (i < 0)
    throw EVardokError::CreateStr(
        VFormat(QStringLiteral("The memory table has no field %s."), {AName}));
  return i;
}

// A wrong index raises std::out_of_range, a wrong name EVardokError; callers catching one do not
// get the other.
void CheckFieldIndex(qint32 AFieldIndex, qint32 ACount) {
  if (AFieldIndex < 0 || AFieldIndex >= ACount)
    throw std::out_of_range("memory table: field index out of range");
}

[[noreturn]] void RaiseJSON(const QString& AWhat) {
  throw EVardokError::CreateStr(QStringLiteral("The text is not a memory table: ") + AWhat);
}

// Expects a value already in storage form, as read straight from the table, not one in the kind of
// the field. Dates and times thus reach the JSON as their stored texts.
ordered_json JsonOfStored(const QVariant& AStored, const TVardokMemField& AField) {
  if (!AStored.isValid() || AStored.isNull()) return nullptr;
  switch (ClassOf(AField.DataType)) {
    case TValueClass::Integer:
      return AStored.toLongLong();
    case TValueClass::Boolean:
      return AStored.toLongLong() != 0;
    case TValueClass::Real: {
      const double d = AStored.toDouble();
      // JSON has no numbers for NaN and the infinities, so they travel as texts that StoredOfJson
      // recognises.
      if (std::isnan(d)) return "NaN";
      if (std::isinf(d)) return d > 0 ? "INF" : "-INF";
      return d;
    }
    case TValueClass::Binary:
      return AStored.toByteArray().toBase64().toStdString();
    default:
      return AStored.toString().toStdString();
  }
}

// The reverse of JsonOfStored, and stricter than ToStorage: the text "5" is refused for an integer
// field, and so is 5.0. The result goes into the table without another conversion.
QVariant StoredOfJson(const ordered_json& AValue, const TVardokMemField& AField, bool ADecimalTexts) {
  if (AValue.is_null()) return QVariant();
  // Raises when the JSON value is no text, so the branches below can use the result unchecked.
  const auto text = [&]() -> QString {
    if (!AValue.is_string()) RaiseJSON(QStringLiteral("a value of field %1 is not a text").arg(AField.Name));
    return QString::fromStdString(AValue.get<std::string>());
  };
  switch (ClassOf(AField.DataType)) {
    case TValueClass::Integer:
      if (AValue.is_number_integer()) return static_cast<qlonglong>(AValue.get<std::int64_t>());
      RaiseJSON(QStringLiteral("a value of field %1 is not an integer").arg(AField.Name));
    case TValueClass::Boolean:
      if (AValue.is_boolean()) return AValue.get<bool>() ? 1 : 0;
      RaiseJSON(QStringLiteral("a value of field %1 is not true or false").arg(AField.Name));
    case TValueClass::Real: {
      if (AValue.is_number()) return AValue.get<double>();
      const QString s = text();
      if (s == QLatin1String("NaN")) return std::nan("");
      if (s == QLatin1String("INF")) return HUGE_VAL;
      if (s == QLatin1String("-INF")) return -HUGE_VAL;
      // With ADecimalTexts a real may also be given as text with comma or point: " 1,5 " gives 1.5
      // and "1e3" gives 1000. One separator at most is allowed, so "1.234,5" matches nothing and
      // raises.
      if (ADecimalTexts) {
        static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
        if (decimal.match(s).hasMatch()) return QString(s).replace(u',', u'.').trimmed().toDouble();
      }
      RaiseJSON(QStringLiteral("a value of field %1 is not a number").arg(AField.Name));
    }
    case TValueClass::Binary: {
      // Decoding stops at the first character outside the base64 alphabet instead of skipping it,
      // so a damaged text raises and is not loaded shortened.
      const auto decoded = QByteArray::fromBase64Encoding(text().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) RaiseJSON(QStringLiteral("a value of field %1 is not base64").arg(AField.Name));
      return *decoded;
    }
    case TValueClass::Date:
    case TValueClass::Time:
    case TValueClass::DateTime: {
      const QString s = text();
      const TValueClass cls = ClassOf(AField.DataType);
      // The text is stored as it stands, so it must already parse in the storage format;
      // FromStorage would otherwise read an invalid date or time later.
      const bool valid = cls == TValueClass::Date   ? QDate::fromString(s, kDateFormat).isValid()
                         : cls == TValueClass::Time ? QTime::fromString(s, kTimeFormat).isValid()
                                                    : QDateTime::fromString(s, kDateTimeFormat).isValid();
      if (!valid) RaiseJSON(QStringLiteral("'%1' is no value of field %2").arg(s, AField.Name));
      return s;
    }
    case TValueClass::Text:
      return text();
  }
  return QVariant();
}

}  // namespace

QList<TVardokMemField> VardokMemUniqueFields(QList<TVardokMemField> AFields) { return UniqueNames(std::move(AFields)); }

// Gives the JSON a value would have after being stored in such a field and saved, without needing
// a table. A value that does not fit the field raises as in SetValue.
ordered_json VardokMemJSONValue(const QVariant& AValue, const TVardokMemField& AField) {
  const QVariant stored = ToStorage(AValue, AField);
  // What the table's own storage keeps of it: null texts and bytes and NaN are NULL there.
  if (!stored.isValid() || stored.isNull()) return nullptr;
  // In Qt 6 a QVariant holding a null QString is not itself null, so the contained text is asked
  // directly; the byte array below likewise.
  if (stored.typeId() == QMetaType::QString && static_cast<const QString*>(stored.constData())->isNull())
    return nullptr;
  if (stored.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(stored.constData())->isNull())
    return nullptr;
  // SQLite stores NaN as NULL, so it becomes a JSON null here. Infinities survive storage and come
  // out as "INF" or "-INF".
  if (stored.typeId() == QMetaType::Double && std::isnan(stored.toDouble())) return nullptr;
  return JsonOfStored(stored, AField);
}

// ---- Group ------------------------------------------------------------------------------

TVardokMemTableGroup::TVardokMemTableGroup()
    : FConnectionName(QStringLiteral("VardokMemTables_%1")
                          .arg(gGroupCounter.fetchAndAddRelaxed(1) + 1)),
      FOwnerThread(QThread::currentThread()) {
  // Each ":memory:" connection has a database of its own, so tables of different groups cannot see
  // each other in SQL.
  FDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  FDatabase.setDatabaseName(QStringLiteral(":memory:"));
  if (!FDatabase.open()) {
    // The destructor does not run when a constructor throws, so the connection is unregistered
    // here. The error is copied first, because it is read from the handle that is about to be
    // dropped.
    const QSqlError error = FDatabase.lastError();
    FDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnectionName);
    TVDODatabase::VDO_RaiseFDCError(error, ProviderType_SQLite);
  }
}

TVardokMemTableGroup::~TVardokMemTableGroup() {
  // The member handle must be given up before removeDatabase, or Qt reports the connection as
  // still in use. Tables hold their group by shared pointer, so this runs after the last of them
  // has let go.
  FDatabase.close();
  FDatabase = QSqlDatabase();
  QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlDatabase TVardokMemTableGroup::Connection() const { return FDatabase; }

// Numbers start at 1 in each group and are not reused after a table is gone.
QString TVardokMemTableGroup::NewTableName() {
  return QStringLiteral("MEMTABLE%1").arg(++FNextTable);
}

// ---- Memory table -----------------------------------------------------------------------

TVardokMemTable::TVardokMemTable(std::shared_ptr<TVardokMemTableGroup> AGroup)
    : FGroup(AGroup ? std::move(AGroup) : std::make_shared<TVardokMemTableGroup>()) {
  // A table built without a group has made a private one above and is MEMTABLE1 there.
  FTableName = FGroup->NewTableName();
}

TVardokMemTable::~TVardokMemTable() {
  try {
    // Matters when the group is shared: its database lives on with the other tables, and these
    // rows would otherwise keep their memory.
    DropPhysicalTable();
  } catch (...) {
    // The group's database goes with the last table of the group in any case.
  }
}

// Qt allows a connection to be used just in the thread that created it. The assertion is compiled
// out when QT_NO_DEBUG is defined, so it is an aid for debug builds.
void TVardokMemTable::CheckThread() const {
  Q_ASSERT_X(FGroup->OwnerThread() == QThread::currentThread(), "TVardokMemTable",
             "a memory table is used from a thread that did not make its group");
}

void TVardokMemTable::SetTableName(const QString& AName) {
  CheckThread();
  if (AName.isEmpty()) throw EVardokError::CreateStr(QStringLiteral("A memory table needs a name."));
  if (AName == FTableName) return;
  // Before the first Rebuild there is nothing to rename; the name is simply noted for the later
  // CREATE TABLE.
  if (FPhysical) {
    QSqlQuery q(FGroup->Connection());
    // The prepared statements contain the old name, so they go before the rename and are prepared
    // anew after it.
    ReleaseStatements();
    if (!q.exec(QStringLiteral("ALTER TABLE ") + SqlName(FTableName) + QStringLiteral(" RENAME TO ") +
                SqlName(AName))) {
      // The error is copied before the statements are prepared again. FTableName is still the old
      // name at this point, so the table remains usable when the rename fails.
      const QSqlError error = q.lastError();
      PrepareStatements();
      TVDODatabase::VDO_RaiseFDCError(error, ProviderType_SQLite);
    }
    FTableName = AName;
    PrepareStatements();
  } else {
    FTableName = AName;
  }
}

// Has to run before the table is renamed or dropped: SQLite refuses to drop a table while a
// statement is still reading from it.
void TVardokMemTable::ReleaseStatements() {
  FSelectRow.reset();
  FInsertRow.reset();
  FUpdateRow.reset();
  FDeleteRow.reset();
}

// Removes the SQL side only; the field list, row ids and cursor are reset by Close.
void TVardokMemTable::DropPhysicalTable() {
  ReleaseStatements();
  if (!FPhysical) return;
  QSqlQuery q(FGroup->Connection());
  q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + SqlName(FTableName));
  FPhysical = false;
}

// Needs FFields and FTableName to be final, since both are written into the SQL. Parameters are
// numbered because field names may contain characters a placeholder cannot. Fields ID and Name
// give SET "ID" = :P0,"Name" = :P1.
void TVardokMemTable::PrepareStatements() {
  const QSqlDatabase db = FGroup->Connection();
  QStringList names, params, sets;
  for (qsizetype i = 0; i < FFields.size(); ++i) {
    names.append(SqlName(FFields.at(i).Name));
    params.append(QStringLiteral(":P") + QString::number(i));
    sets.append(SqlName(FFields.at(i).Name) + QStringLiteral(" = :P") + QString::number(i));
  }
  const QString table = SqlName(FTableName);
  auto prepare = [&](std::unique_ptr<QSqlQuery>& q, const QString& sql) {
    q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) TVDODatabase::VDO_RaiseFDCError(q->lastError(), ProviderType_SQLite);
  };
  // Without fields the row is still selected, through the constant 1, so the statement stays valid
  // SQL.
  prepare(FSelectRow, QStringLiteral("SELECT ") + (names.isEmpty() ? QStringLiteral("1") : names.join(u',')) +
                          QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE rowid = :ROW"));
  prepare(FInsertRow, names.isEmpty() ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
                                      : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                            names.join(u',') + QStringLiteral(") VALUES (") +
                                            params.join(u',') + u')');
  // A table without fields has nothing to update: FUpdateRow stays null, and Post tests for that.
  if (!sets.isEmpty())
    prepare(FUpdateRow, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                            QStringLiteral(" WHERE rowid = :ROW"));
  prepare(FDeleteRow, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = :ROW"));
}

void TVardokMemTable::Rebuild(const QList<TVardokMemField>& AFields,
                              const QList<QVariantList>& ARows) {
  // Discards the present content before anything new is made, so callers convert and check their
  // rows first. AFields must not be a reference to FFields, which is cleared here.
  Close();
  QSqlDatabase db = FGroup->Connection();
  QStringList columns;
  for (const TVardokMemField& f : AFields)
    columns.append(SqlName(f.Name) + u' ' + SqlTypeOf(ClassOf(f.DataType)));
  QSqlQuery q(db);
  // A table needs a column: a structure without fields gets a hidden one.
  if (!q.exec(QStringLiteral("CREATE TABLE ") + SqlName(FTableName) + QStringLiteral(" (") +
              (columns.isEmpty() ? QStringLiteral("\"\" INTEGER") : columns.join(u',')) + u')'))
    TVDODatabase::VDO_RaiseFDCError(q.lastError(), ProviderType_SQLite);
  // Set directly after CREATE TABLE, so that a failure further down still leaves the table marked
  // for dropping.
  FPhysical = true;
  FFields = AFields;
  PrepareStatements();
  // First() below insists on an active table, so the state changes before it is called.
  FState = mtsBrowse;
  if (!ARows.isEmpty()) {
    // One transaction for all rows spares a commit per row and makes the fill all or nothing.
    if (!db.transaction()) TVDODatabase::VDO_RaiseFDCError(db.lastError(), ProviderType_SQLite);
    try {
      FRowIds.reserve(ARows.size());
      for (const QVariantList& row : ARows) FRowIds.append(InsertStorageRow(row));
      if (!db.commit()) TVDODatabase::VDO_RaiseFDCError(db.lastError(), ProviderType_SQLite);
    } catch (...) {
      // The ids collected so far point to rows that the rollback removes. The table stays active
      // with its new fields and no rows.
      db.rollback();
      FRowIds.clear();
      throw;
    }
  }
  First();
}

// Takes values in storage form, bound by position in field order. Missing ones at the end become
// NULL and surplus ones are ignored. The returned row id is what FRowIds keeps.
qint64 TVardokMemTable::InsertStorageRow(const QVariantList& AStorage) {
  for (qsizetype i = 0; i < FFields.size(); ++i)
    FInsertRow->bindValue(i, i < AStorage.size() ? AStorage.at(i) : QVariant());
  if (!FInsertRow->exec()) TVDODatabase::VDO_RaiseFDCError(FInsertRow->lastError(), ProviderType_SQLite);
  return FInsertRow->lastInsertId().toLongLong();
}

// Also replaces an existing structure, together with its rows.
void TVardokMemTable::CreateDataSet(const QList<TVardokMemField>& AFields) {
  Rebuild(UniqueNames(AFields), {});
}

// Drops an unposted edit or insert without posting it. The table name is kept, so a later Rebuild
// creates the table under the same name.
void TVardokMemTable::Close() {
  CheckThread();
  DropPhysicalTable();
  FFields.clear();
  FRowIds.clear();
  FBuffer.clear();
  FBufferRow = -1;
  FCur = -1;
  FEof = FBof = true;
  FState = mtsInactive;
}

qint32 TVardokMemTable::FieldIndex(const QString& AName) const {
  for (qsizetype i = 0; i < FFields.size(); ++i)
    if (FFields.at(i).Name.compare(AName, Qt::CaseInsensitive) == 0) return static_cast<qint32>(i);
  return -1;
}

// ftBytes and ftVarBytes hold bytes but do not count as blobs. An index out of range gives false
// instead of raising, which the two persisted-object methods rely on to return quietly.
bool TVardokMemTable::IsBlobField(qint32 AFieldIndex) const {
  if (AFieldIndex < 0 || AFieldIndex >= FieldCount()) return false;
  const TFieldType t = FFields.at(AFieldIndex).DataType;
  return IsMemoType(t) || (ClassOf(t) == TValueClass::Binary && t != ftBytes && t != ftVarBytes);
}

// ---- Cursor -----------------------------------------------------------------------------

void TVardokMemTable::CheckActive() const {
  if (FState == mtsInactive)
    throw EVardokError::CreateStr(QStringLiteral("The memory table has no structure."));
}

// Moving the cursor or starting another edit posts the pending change first. If Post raises, the
// table stays in its edit or insert state and the cursor does not move.
void TVardokMemTable::CheckBrowse() {
  CheckActive();
  if (FState == mtsEdit || FState == mtsInsert) Post();
}

// Zero-based; -1 for an empty table.
qint32 TVardokMemTable::RecNo() const { return FRowIds.isEmpty() ? -1 : FCur; }

void TVardokMemTable::SetRecNo(qint32 AValue) {
  // Posting comes before the range check because a pending insert adds a row: with 3 rows and an
  // unposted appended one, record number 3 is valid.
  CheckBrowse();
  if (AValue < 0 || AValue >= RecordCount())
    throw std::out_of_range("memory table: record number out of range");
  FCur = AValue;
  FEof = FBof = false;
}

void TVardokMemTable::First() {
  CheckBrowse();
  // An empty table has no current row and reports both ends at once.
  FCur = FRowIds.isEmpty() ? -1 : 0;
  FBof = true;
  FEof = FRowIds.isEmpty();
}

void TVardokMemTable::Last() {
  CheckBrowse();
  FCur = static_cast<qint32>(FRowIds.size()) - 1;
  FEof = true;
  FBof = FRowIds.isEmpty();
}

// At the last row the cursor stays put and just FEof is raised. With two rows, First gives row 0,
// Next row 1, and the second Next sets FEof with FCur still 1, so a loop until end of file visits
// each row once.
void TVardokMemTable::Next() {
  CheckBrowse();
  if (FCur + 1 < RecordCount()) {
    ++FCur;
    FBof = FEof = false;
  } else {
    FEof = true;
  }
}

// The mirror of Next: at row 0 the cursor stays and FBof is raised.
void TVardokMemTable::Prior() {
  CheckBrowse();
  if (FCur > 0) {
    --FCur;
    FBof = FEof = false;
  } else {
    FBof = true;
  }
}

// ---- Values -----------------------------------------------------------------------------

void TVardokMemTable::LoadBuffer() const {
  // While editing, the buffer holds unposted values that reloading would overwrite.
  if (FState == mtsEdit || FState == mtsInsert) return;
  if (FCur < 0 || FCur >= RecordCount())
    throw EVardokError::CreateStr(QStringLiteral("The memory table has no current row."));
  // Repeated reads of one row cost a single select; whatever changes the row or its position has
  // to set FBufferRow accordingly.
  if (FBufferRow == FCur) return;
  FSelectRow->bindValue(QStringLiteral(":ROW"), FRowIds.at(FCur));
  if (!FSelectRow->exec()) TVDODatabase::VDO_RaiseFDCError(FSelectRow->lastError(), ProviderType_SQLite);
  FBuffer.clear();
  if (FSelectRow->next())
    for (qsizetype i = 0; i < FFields.size(); ++i)
      FBuffer.append(FromStorage(FSelectRow->value(static_cast<int>(i)), FFields.at(i)));
  // Ends the read so that the statement holds no lock on the table until its next use.
  FSelectRow->finish();
  FBufferRow = FCur;
}

// In edit and insert state this returns the unposted values, otherwise those of the current row.
QVariant TVardokMemTable::Value(qint32 AFieldIndex) const {
  CheckActive();
  CheckFieldIndex(AFieldIndex, FieldCount());
  LoadBuffer();
  return FBuffer.value(AFieldIndex);
}

QVariant TVardokMemTable::FieldValue(const QString& AName) const {
  // On a table without structure the name lookup fails first, so the message is about the missing
  // field.
  const qint32 i = ExistingFieldIndex(*this, AName);
  return Value(i);
}

void TVardokMemTable::CheckEditing() const {
  if (FState != mtsEdit && FState != mtsInsert)
    throw EVardokError::CreateStr(QStringLiteral("The memory table is not in edit or insert state."));
}

void TVardokMemTable::SetValue(qint32 AFieldIndex, const QVariant& AValue) {
  CheckEditing();
  CheckFieldIndex(AFieldIndex, FieldCount());
  const TVardokMemField& f = FFields.at(AFieldIndex);
  // The round trip through the storage form makes the value read the same before and after Post: a
  // date-time put into a date field loses its time at once. A value that does not fit raises here
  // and leaves the buffer entry unchanged.
  FBuffer[AFieldIndex] = FromStorage(ToStorage(AValue, f), f);
}

void TVardokMemTable::SetFieldValue(const QString& AName, const QVariant& AValue) {
  const qint32 i = ExistingFieldIndex(*this, AName);
  SetValue(i, AValue);
}

QVariantList TVardokMemTable::StorageOfBuffer() const {
  QVariantList storage;
  for (qsizetype i = 0; i < FFields.size(); ++i)
    storage.append(ToStorage(FBuffer.value(i), FFields.at(i)));
  return storage;
}

// ---- Editing ----------------------------------------------------------------------------

void TVardokMemTable::BeginInsert(qint32 APos) {
  // The database is untouched until Post, and FCur keeps its place, so Cancel returns to the row
  // that was current before.
  FInsertPos = APos;
  FBuffer.clear();
  for (const TVardokMemField& f : FFields) FBuffer.append(FromStorage(QVariant(), f));
  FBufferRow = -1;
  FState = mtsInsert;
}

void TVardokMemTable::Append() {
  // Posting a pending insert adds a row, so the position is taken afterwards.
  CheckBrowse();
  BeginInsert(RecordCount());
}

void TVardokMemTable::Insert() {
  CheckBrowse();
  // The new row goes before the current one: with FCur at 2 it becomes row 2 and the old row 2
  // moves to 3. In an empty table it becomes row 0.
  BeginInsert(FCur < 0 ? 0 : FCur);
}

void TVardokMemTable::Edit() {
  CheckBrowse();
  // The buffer must be loaded before the state changes, because LoadBuffer does nothing in edit
  // state. Without a current row it raises.
  LoadBuffer();
  FState = mtsEdit;
}

void TVardokMemTable::Post() {
  CheckThread();
  if (FState == mtsInsert) {
    // The row is written before FRowIds and the state change, so a failing insert leaves the table
    // in insert state with its values intact. SQLite's own row order plays no part; the place in
    // FRowIds does.
    const qint64 id = InsertStorageRow(StorageOfBuffer());
    FRowIds.insert(FInsertPos, id);
    FCur = FInsertPos;
    FBufferRow = FCur;
  } else if (FState == mtsEdit) {
    // Null for a table without fields, where an edit has nothing to write.
    if (FUpdateRow) {
      const QVariantList storage = StorageOfBuffer();
      for (qsizetype i = 0; i < storage.size(); ++i)
        FUpdateRow->bindValue(QStringLiteral(":P") + QString::number(i), storage.at(i));
      FUpdateRow->bindValue(QStringLiteral(":ROW"), FRowIds.at(FCur));
      if (!FUpdateRow->exec()) TVDODatabase::VDO_RaiseFDCError(FUpdateRow->lastError(), ProviderType_SQLite);
    }
    // The buffer already equals the posted row, so the next read needs no select.
    FBufferRow = FCur;
  } else {
    return;
  }
  FState = mtsBrowse;
  FEof = FBof = false;
}

void TVardokMemTable::Cancel() {
  // Harmless outside edit and insert state, which lets Delete and EmptyDataSet call it without
  // asking.
  if (FState != mtsEdit && FState != mtsInsert) return;
  FState = mtsBrowse;
  // Forces the next read to fetch the stored values instead of the abandoned ones.
  FBufferRow = -1;
}

void TVardokMemTable::Delete() {
  CheckThread();
  // Deleting during an insert just gives up the new row; no stored row is removed.
  if (FState == mtsInsert) {
    Cancel();
    return;
  }
  // Unposted changes to the row are dropped, not posted, since the row goes anyway.
  Cancel();
  CheckActive();
  if (FCur < 0 || FCur >= RecordCount())
    throw EVardokError::CreateStr(QStringLiteral("The memory table has no current row."));
  FDeleteRow->bindValue(QStringLiteral(":ROW"), FRowIds.at(FCur));
  if (!FDeleteRow->exec()) TVDODatabase::VDO_RaiseFDCError(FDeleteRow->lastError(), ProviderType_SQLite);
  FRowIds.removeAt(FCur);
  // The following row moves up and becomes current. Behind the last row the cursor steps back:
  // deleting row 2 of 3 leaves FCur at 1, deleting the sole row gives -1.
  if (FCur >= RecordCount()) FCur = RecordCount() - 1;
  FBufferRow = -1;
  FEof = FRowIds.isEmpty();
  FBof = FRowIds.isEmpty();
}

void TVardokMemTable::AppendRecord(const QVariantList& AValues) {
  // Outside the try block because it may post an earlier pending change; if that fails, the change
  // is kept for the caller and not cancelled.
  Append();
  try {
    // Surplus values are ignored, and fields without a value stay null.
    for (qsizetype i = 0; i < AValues.size() && i < FFields.size(); ++i)
      SetValue(static_cast<qint32>(i), AValues.at(i));
    Post();
  } catch (...) {
    // Returns to browse state on the former row, so one bad record does not leave the table half
    // in an insert.
    Cancel();
    throw;
  }
}

void TVardokMemTable::EmptyDataSet() {
  CheckActive();
  // A pending change is discarded here; otherwise First() below would try to post it.
  Cancel();
  QSqlQuery q(FGroup->Connection());
  if (!q.exec(QStringLiteral("DELETE FROM ") + SqlName(FTableName)))
    TVDODatabase::VDO_RaiseFDCError(q.lastError(), ProviderType_SQLite);
  FRowIds.clear();
  FBufferRow = -1;
  First();
}

// ---- Filling and exchanging -------------------------------------------------------------

void TVardokMemTable::ReadFullTable(const QString& ASQL, const QSqlDatabase& AConnection) {
  ReadFullTable(ASQL, AConnection, {});
}

void TVardokMemTable::ReadFullTable(const QString& ASQL, const QSqlDatabase& AConnection,
                                    const QVariantList& ABindValues) {
  CheckThread();
  QList<TVardokMemField> fields;
  QList<QVariantList> rows;
  {
    // The cursor lives in its own block so that it is closed before Rebuild drops the old table,
    // which the select may have been reading.
    TVDORowCursor query(AConnection, ASQL, ABindValues);
    for (const TVDOCursorColumn& c : query.Columns())
      fields.append(VardokMemFieldOfColumn(c.Name, c.MetaType, c.Length));
    fields = UniqueNames(fields);
    // Everything is fetched before this table changes: the select may read it.
    while (query.Next()) {
      QVariantList row;
      row.reserve(fields.size());
      // Converting while fetching means that a value that does not fit raises while the old
      // content is still in place.
      for (int i = 0; i < fields.size(); ++i) row.append(ToStorage(query.Value(i), fields.at(i)));
      rows.append(row);
    }
  }
  Rebuild(fields, rows);
}

void TVardokMemTable::RecordValueToVardokClass(qint32 AFieldIndex, TV_Vardok& ADestination) {
  // Other fields are skipped without an error, leaving ADestination untouched.
  if (!IsBlobField(AFieldIndex)) return;
  const QVariant value = Value(AFieldIndex);
  // Memo fields hold the stream's bytes as Latin-1 characters.
  const QByteArray bytes = value.metaType().id() == QMetaType::QString
                               ? value.toString().toLatin1()
                               : value.toByteArray();
  TVardokStream stream(bytes);
  ADestination.LoadVardokClassFromStream(stream);
}

void TVardokMemTable::RecordValueFromVardokClass(qint32 AFieldIndex, TV_Vardok& ASource) {
  if (!IsBlobField(AFieldIndex)) return;
  // Comes after the field check, so a field that is no blob returns quietly even outside edit
  // state.
  CheckEditing();
  TVardokStream stream;
  ASource.SaveVardokClassToStream(stream);
  // Latin-1 maps each byte to exactly one character and back, so the byte E4 becomes one character
  // and returns as E4. UTF-8 would not keep arbitrary bytes.
  if (IsMemoType(FFields.at(AFieldIndex).DataType))
    SetValue(AFieldIndex, QString::fromLatin1(stream.Data()));
  else
    SetValue(AFieldIndex, stream.Data());
}

QString TVardokMemTable::SaveToJSONString() const {
  CheckActive();
  // The ordered kind of JSON object keeps the keys in the order they are added, here Format,
  // Version, Fields, Rows.
  ordered_json root = ordered_json::object();
  root["Format"] = kFormatName;
  root["Version"] = kFormatVersion;
  ordered_json fields = ordered_json::array();
  for (const TVardokMemField& f : FFields) {
    ordered_json jf = ordered_json::object();
    jf["Name"] = f.Name.toStdString();
    jf["Type"] = kTypeNames[static_cast<size_t>(f.DataType)];
    jf["Size"] = f.Size;
    fields.push_back(std::move(jf));
  }
  root["Fields"] = std::move(fields);
  // The rows in table order.
  QHash<qint64, QVariantList> byId;
  {
    QStringList names;
    for (const TVardokMemField& f : FFields) names.append(SqlName(f.Name));
    QSqlQuery q(FGroup->Connection());
    q.setForwardOnly(true);
    // One select fetches all rows in whatever order SQLite delivers; the row id in column 0 lets
    // them be put into table order afterwards, and field i is found in column i + 1.
    if (!q.exec(QStringLiteral("SELECT rowid") +
                (names.isEmpty() ? QString() : u',' + names.join(u',')) + QStringLiteral(" FROM ") +
                SqlName(FTableName)))
      TVDODatabase::VDO_RaiseFDCError(q.lastError(), ProviderType_SQLite);
    while (q.next()) {
      QVariantList values;
      for (int i = 0; i < FFields.size(); ++i) values.append(q.value(i + 1));
      byId.insert(q.value(0).toLongLong(), values);
    }
  }
  ordered_json rows = ordered_json::array();
  // FRowIds sets the order and the extent, so a row still being inserted does not appear in the
  // text.
  for (qsizetype r = 0; r < FRowIds.size(); ++r) {
    // The row being edited counts with its posted values.
    const QVariantList values = byId.value(FRowIds.at(r));
    ordered_json row = ordered_json::array();
    for (qsizetype i = 0; i < FFields.size(); ++i)
      row.push_back(JsonOfStored(values.value(i), FFields.at(i)));
    rows.push_back(std::move(row));
  }
  root["Rows"] = std::move(rows);
  return QString::fromStdString(root.dump());
}

// Everything is checked and collected before Rebuild at the end, so a faulty text raises and
// leaves the present table as it was.
void TVardokMemTable::LoadFromJSONString(const QString& AText, bool ADecimalTexts) {
  ordered_json root;
  try {
    root = ordered_json::parse(AText.toStdString());
  } catch (const nlohmann::json::exception& e) {
    RaiseJSON(QString::fromUtf8(e.what()));
  }
  if (!root.is_object() || !root.contains("Format") || root["Format"] != kFormatName)
    RaiseJSON(QStringLiteral("no \"Format\": \"VardokMemTable\""));
  if (!root.contains("Version") || !root["Version"].is_number_integer() ||
      root["Version"].get<int>() > kFormatVersion)
    RaiseJSON(QStringLiteral("unknown version"));
  if (!root.contains("Fields") || !root["Fields"].is_array())
    RaiseJSON(QStringLiteral("no \"Fields\" array"));
  QList<TVardokMemField> fields;
  for (const ordered_json& jf : root["Fields"]) {
    if (!jf.is_object() || !jf.contains("Name") || !jf["Name"].is_string() ||
        !jf.contains("Type") || !jf["Type"].is_string())
      RaiseJSON(QStringLiteral("a field without name or type"));
    TVardokMemField f;
    f.Name = QString::fromStdString(jf["Name"].get<std::string>());
    const std::string type = jf["Type"].get<std::string>();
    const auto it = std::find_if(kTypeNames.begin(), kTypeNames.end(),
                                 [&](const char* n) { return type == n; });
    if (it == kTypeNames.end())
      RaiseJSON(QStringLiteral("unknown field type ") + QString::fromStdString(type));
    // The position in the name table is the enum value: "Integer" stands at index 3 and gives the
    // type with that value.
    f.DataType = static_cast<TFieldType>(it - kTypeNames.begin());
    // The size is optional; when given it must lie between 0 and 2147483647 to fit the field's
    // 32-bit count.
    if (jf.contains("Size")) {
      if (!jf["Size"].is_number_integer() || jf["Size"].get<std::int64_t>() < 0 ||
          jf["Size"].get<std::int64_t>() > std::numeric_limits<qint32>::max())
        RaiseJSON(QStringLiteral("a field size is not a count"));
      f.Size = static_cast<qint32>(jf["Size"].get<std::int64_t>());
    }
    // Names differing just in case are refused here and not renamed as UniqueNames would do: a
    // saved table cannot contain them, and SQLite would reject the second column.
    for (const TVardokMemField& other : fields)
      if (other.Name.compare(f.Name, Qt::CaseInsensitive) == 0)
        RaiseJSON(QStringLiteral("the field name %1 is used twice").arg(f.Name));
    fields.append(f);
  }
  QList<QVariantList> rows;
  // A text without "Rows" is accepted and gives an empty table with the described fields.
  if (root.contains("Rows")) {
    if (!root["Rows"].is_array()) RaiseJSON(QStringLiteral("\"Rows\" is not an array"));
    for (const ordered_json& jr : root["Rows"]) {
      // The count must match exactly, whereas InsertStorageRow would silently fill up or cut off a
      // row.
      if (!jr.is_array() || jr.size() != static_cast<size_t>(fields.size()))
        RaiseJSON(QStringLiteral("a row does not hold one value per field"));
      QVariantList row;
      row.reserve(fields.size());
      for (qsizetype i = 0; i < fields.size(); ++i)
        row.append(StoredOfJson(jr[static_cast<size_t>(i)], fields.at(i), ADecimalTexts));
      rows.append(row);
    }
  }
  Rebuild(fields, rows);
}

// ---- Variants ---------------------------------------------------------------------------

bool VarIsEmptyOrBlank(const QVariant& V) {
  // Texts are not trimmed, so one made of blanks does not count as empty; neither do 0 and false.
  if (!V.isValid() || V.isNull()) return true;
  return V.metaType().id() == QMetaType::QString && V.toString().isEmpty();
}
