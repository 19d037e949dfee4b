// Read command sets of the gateway and the structure check of stored tables.

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/field_type_groups.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_read_only_scope.h"
#include "model/database/vdo_row_cursor.h"
#include "model/database/table_interfaces.h"

namespace {

bool IsTextType(TFieldType t) { return VDO_IsTextFieldType(t); }
bool IsNumericType(TFieldType t) { return VDO_IsIntegerFieldType(t) || VDO_IsRealFieldType(t); }
bool IsDateType(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }
bool IsDateTimeType(TFieldType t) { return t == ftDateTime || t == ftTimeStamp; }

// Text columns up to this size are plain text fields; wider or unlimited ones are memos
// (a field length is held in one byte).
constexpr qint32 kMaxTextColumn = 255;

// The type of a column declared in SQL text ("VARCHAR(40)", "DATETIME", ...), as the
// embedded database keeps it: its driver reports only storage classes.
TFieldType DeclaredType(const QByteArray& ADecl, qint32& ASize) {
  ASize = 0;
  const QByteArray decl = ADecl.trimmed().toUpper();
  const qsizetype paren = decl.indexOf('(');
  const QByteArray base = (paren < 0 ? decl : decl.left(paren)).trimmed();
  if (paren >= 0) {
    QByteArray inner = decl.mid(paren + 1);
    const qsizetype close = inner.indexOf(')');
    if (close >= 0) inner.truncate(close);
    ASize = inner.split(',').value(0).trimmed().toInt();
  }
  if (base == "DATE") return ftDate;
  if (base == "TIME") return ftTime;
  if (base == "DATETIME" || base == "TIMESTAMP") return ftTimeStamp;
  if (base == "SMALLINT") return ftSmallint;
  if (base == "BIGINT") return ftLargeint;
  if (base.contains("INT")) return ftInteger;
  if (base.contains("CHAR") || base.contains("CLOB") || base.contains("TEXT") ||
      base == "MEMO" || base == "STRING") {
    if (ASize > 0 && ASize <= kMaxTextColumn && !base.contains("CLOB") && !base.contains("TEXT"))
      return ftString;
    ASize = 0;
    return ftMemo;
  }
  if (base.contains("BLOB") || base.isEmpty()) return ftBlob;
  if (base.contains("REAL") || base.contains("FLOA") || base.contains("DOUB") ||
      base.contains("NUMERIC") || base.contains("DECIMAL"))
    return ftFloat;
  if (base.contains("BOOL")) return ftBoolean;
  return ftString;
}

// The type of a column by the driver's value type.
TFieldType TypeOfField(const QSqlField& AField, qint32& ASize) {
  ASize = 0;
  switch (AField.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
      return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
      return ftFloat;
    case QMetaType::QDate:
      return ftDate;
    case QMetaType::QTime:
      return ftTime;
    case QMetaType::QDateTime:
      return ftTimeStamp;
    case QMetaType::QByteArray:
      return ftBlob;
    case QMetaType::Bool:
      return ftBoolean;
    case QMetaType::QString: {
      const qint32 len = qint32(AField.length());
      if (len > 0 && len <= kMaxTextColumn) {
        ASize = len;
        return ftString;
      }
      return ftMemo;
    }
    default:
      return ftUnknown;
  }
}

// A date or date-time value of the database as a day number; 0 for none. Dates the
// embedded database keeps as text ("yyyy-mm-dd", with a time) are read too, and so is
// the record form ("dd.mm.yyyy ..."). False when the value is no date.
bool DateValueOf(const QVariant& AValue, double& ADate) {
  switch (AValue.typeId()) {
    case QMetaType::QDate:
      // In UTC: a local date-time would ask the time zone for every value.
      ADate = DateTimeValueFromQt(QDateTime(AValue.toDate(), QTime(0, 0), Qt::UTC));
      return AValue.toDate().isValid();
    case QMetaType::QDateTime:
      ADate = DateTimeValueFromQt(AValue.toDateTime());
      return AValue.toDateTime().isValid();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString text = AValue.toString().trimmed();
      if (text.size() >= 10 && text.at(4) == u'-') {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid()) return false;
        QTime time(0, 0);
        if (text.size() > 10) {
          QString rest = text.mid(11);
          if (rest.endsWith(u'Z')) rest.chop(1);
          time = QTime::fromString(rest, Qt::ISODateWithMs);
          if (!time.isValid()) return false;
        }
        ADate = DateTimeValueFromQt(QDateTime(date, time, Qt::UTC));
        return true;
      }
      try {
        ADate = StrParseDateTimeDMY(text);
        return ADate != 0;
      } catch (const std::exception&) {
        return false;
      }
    }
    default:
      return false;
  }
}

// The digits of t[from, from + len) as a number; false for any other character.
template <class TText>
bool DateDigits(const TText& t, int from, int len, int& out) {
  out = 0;
  for (int i = from; i < from + len; ++i) {
    const char16_t c = char16_t(t[i]);
    if (c < u'0' || c > u'9') return false;
    out = out * 10 + (c - u'0');
  }
  return true;
}

// y, m, d of the text "yyyy-mm-dd" (size 10) when it is a valid date.
template <class TText>
bool ISODateParts(const TText& t, qsizetype size, int& y, int& m, int& d) {
  return size == 10 && t[4] == '-' && t[7] == '-' && DateDigits(t, 0, 4, y) && DateDigits(t, 5, 2, m) &&
         DateDigits(t, 8, 2, d) && QDate::isValid(y, m, d);
}

// "dd.mm.yyyy"; empty for a year below 100 and for day 0 (no date).
QString DateTextDMY(int y, int m, int d) {
  if (y < 100 || (y == 1899 && m == 12 && d == 30)) return QString();
  char16_t out[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'.',
                      char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                      char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                      char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
  return QString(reinterpret_cast<const QChar*>(out), 10);
}

// The record text "dd.mm.yyyy" of a plain date value (a date, or the text
// "yyyy-mm-dd"), without the way over a day number; empty for any other value.
QString QuickDateText(const QVariant& AValue) {
  int y = 0, m = 0, d = 0;
  if (AValue.typeId() == QMetaType::QDate) {
    const QDate date = AValue.toDate();
    if (!date.isValid()) return QString();
    date.getDate(&y, &m, &d);
  } else if (AValue.typeId() == QMetaType::QString) {
    const QString& t = *static_cast<const QString*>(AValue.constData());
    if (!ISODateParts(reinterpret_cast<const char16_t*>(t.utf16()), t.size(), y, m, d)) return QString();
  } else {
    return QString();
  }
  return DateTextDMY(y, m, d);
}

// The same for the driver's UTF-8 text of a value: empty unless it is "yyyy-mm-dd".
QString QuickDateText(const char* AData, qsizetype ASize) {
  int y = 0, m = 0, d = 0;
  if (!AData || !ISODateParts(AData, ASize, y, m, d)) return QString();
  return DateTextDMY(y, m, d);
}

// ---- The structure check, once for both forms of a field list -----------------------------

// The field list of the table model.
class TFieldDefsForm {
 public:
  explicit TFieldDefsForm(IVardokFieldDefs& A) : L(A) {}
  qint32 Count() const { return L.Count(); }
  QString Name(qint32 i) const { return L.GetFieldDefIntf(i)->GetFieldName(); }
  TVardokFieldType Kind(qint32 i) const { return L.GetFieldDefIntf(i)->GetFieldTypeType(); }
  void SetLength(qint32 i, qint32 len) { L.GetFieldDefIntf(i)->SetFieldLen(len); }
  void SetPhysical(qint32 i, qint32 pos, TFieldType type) {
    IVardokFieldDef* f = L.GetFieldDefIntf(i);
    f->SetPhysicalIndex(pos);
    f->SetPhysicalDataType(type);
  }
  bool Has(const QString& name) const { return L.HasField(name); }
  void Append(const QString& name, TVardokFieldType kind, qint32 len, TFieldType type, qint32 pos) {
    L.AddPhysicalField(name, kind, len, type, pos);
  }

 private:
  IVardokFieldDefs& L;
};

// The field list of a DDL command.
class TTabDefForm {
 public:
  explicit TTabDefForm(TVDO_DF_TabDef& A) : L(A) {}
  qint32 Count() const { return L.Count(); }
  QString Name(qint32 i) const { return L.At(i)->FldName; }
  TVardokFieldType Kind(qint32 i) const { return L.At(i)->FldType; }
  void SetLength(qint32 i, qint32 len) { L.At(i)->FldLen = quint8(qBound(0, len, 255)); }
  void SetPhysical(qint32 i, qint32 pos, TFieldType type) {
    L.At(i)->PhysIndex = pos;
    L.At(i)->FldBDETyp = type;
  }
  bool Has(const QString& name) const { return L.FindField(name) != nullptr; }
  void Append(const QString& name, TVardokFieldType kind, qint32 len, TFieldType type, qint32 pos) {
    L.Add(std::make_unique<TVDO_DF_FldEntry>(name, kind, quint8(qBound(0, len, 255)), 0, type, pos));
  }

 private:
  TVDO_DF_TabDef& L;
};

template <class TForm>
void AppendColumn(TForm& L, const TVDOColumnDef& c, bool ADetectDateTime) {
  TVardokFieldType kind;
  qint32 len;
  TVDODatabase::VDO_ColumnFieldKind(c, ADetectDateTime, kind, len);
  L.Append(StrTrimRightBlanks(c.Name), kind, len, c.DataType, c.Position);
}

template <class TForm>
void CheckStructure(const QList<TVDOColumnDef>& D, const QString& AStructName, TForm& L,
                    const TVDO_DF_TabDef* AExt, TCheckTableOptions AOptions) {
  try {
    const bool alternate = AOptions.Contains(ctopt_AllowAlternateOrder);
    const bool detect = AOptions.Contains(ctopt_DetectDateTimeFields);
    if (D.size() < L.Count())
      throw EVardokError::CreateResFmt(1887, {qint32(D.size()), L.Count()});
    for (qint32 i = 0; i < L.Count(); ++i) {
      const QString name = L.Name(i);
      const TVDOColumnDef* col = nullptr;
      if (alternate) {
        for (const TVDOColumnDef& c : D)
          if (StrSameTextAscii(c.Name.trimmed(), name)) {
            col = &c;
            break;
          }
        if (!col) throw EVardokError::CreateResFmt(1888, {i + 1, name, QStringLiteral("-")});
      } else {
        col = &D.at(i);
      }
      // Some products pad names of fixed width; the blanks are no part of the name.
      if (!StrSameTextAscii(StrTrimRightBlanks(col->Name), name))
        throw EVardokError::CreateResFmt(1888, {i + 1, name, col->Name});
      switch (L.Kind(i)) {
        case vardft_Text:
          if (!IsTextType(col->DataType)) throw EVardokError::CreateResFmt(1889, {name});
          if (col->Size > 0) L.SetLength(i, col->Size);
          break;
        case vardft_Int:
        case vardft_Double:
          if (!IsNumericType(col->DataType)) throw EVardokError::CreateResFmt(1890, {name});
          break;
        case vardft_Date:
          if (!IsDateType(col->DataType)) throw EVardokError::CreateResFmt(1891, {name});
          break;
        case vardft_TimeStamp:
          if (!IsDateTimeType(col->DataType)) throw EVardokError::CreateResFmt(5868, {name});
          break;
        case vardft_Memo:
          // Firebird's driver reports its text blobs as binary ones.
          if (!IsTextType(col->DataType) && col->DataType != ftBlob)
            throw EVardokError::CreateResFmt(1889, {name});
          break;
        default:
          break;
      }
      L.SetPhysical(i, col->Position, col->DataType);
    }
    if (AOptions.Contains(ctopt_AppendExtendedFields) && AExt) {
      for (const TVDOColumnDef& c : D) {
        const QString name = StrTrimRightBlanks(c.Name);
        if (!L.Has(name) && AExt->FindField(name)) AppendColumn(L, c, detect);
      }
    }
    if (AOptions.Contains(ctopt_ExpandStructure) && L.Count() < D.size()) {
      const qint32 start = alternate ? 0 : L.Count();
      for (qint32 p = start; p < D.size(); ++p) {
        const TVDOColumnDef& c = D.at(p);
        if (alternate && L.Has(StrTrimRightBlanks(c.Name))) continue;
        AppendColumn(L, c, detect);
      }
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1892, {AStructName}, EC_VDO_Error);
  }
}

}  // namespace

void TVDODatabase::VDO_ColumnFieldKind(const TVDOColumnDef& AColumn, bool ADetectDateTime,
                                       TVardokFieldType& AKind, qint32& ALength) {
  if (VDO_IsIntegerFieldType(AColumn.DataType)) {
    AKind = vardft_Int;
    ALength = 10;
    return;
  }
  if (VDO_IsRealFieldType(AColumn.DataType)) {
    AKind = vardft_Double;
    ALength = 20;
    return;
  }
  switch (AColumn.DataType) {
    case ftDateTime:
    case ftTimeStamp:
      if (ADetectDateTime) {
        AKind = vardft_TimeStamp;
        ALength = 20;
        return;
      }
      [[fallthrough]];
    case ftDate:
    case ftTime:
      AKind = vardft_Date;
      ALength = 10;
      return;
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
      AKind = vardft_Memo;
      ALength = 0;
      return;
    default:
      AKind = vardft_Text;
      ALength = AColumn.Size > 0 ? AColumn.Size : 254;
      return;
  }
}

void TVDODatabase::VDO_CheckFieldDefsStructure(const QList<TVDOColumnDef>& AColumns,
                                               const QString& AStructName,
                                               IVardokFieldDefs& AFieldDefs,
                                               TCheckTableOptions AOptions) {
  TFieldDefsForm form(AFieldDefs);
  CheckStructure(AColumns, AStructName, form, nullptr, AOptions);
}

void TVDODatabase::VDO_CheckTabDefStructure(const QList<TVDOColumnDef>& AColumns,
                                            const QString& AStructName, TVDO_DF_TabDef& ATabDef,
                                            const TVDO_DF_TabDef* ATabDefExt,
                                            TCheckTableOptions AOptions) {
  TTabDefForm form(ATabDef);
  CheckStructure(AColumns, AStructName, form, ATabDefExt, AOptions);
}

QList<TVDOColumnDef> TVDODatabase::VDO_QueryColumnDefs(const QSqlQuery& AQuery) const {
  const QSqlRecord record = AQuery.record();
  QList<TVDOColumnDef> columns;
  columns.reserve(record.count());
  // The embedded database's driver reports storage classes; the declared types are
  // read from its statement.
  sqlite3_stmt* stmt = nullptr;
  if (FProviderType == ProviderType_SQLite && AQuery.result()) {
    const QVariant handle = AQuery.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
      stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
  }
  for (int i = 0; i < record.count(); ++i) {
    const QSqlField field = record.field(i);
    TVDOColumnDef c;
    c.Name = field.name();
    c.Position = i;
    const char* decl = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
    if (decl) {
      c.DataType = DeclaredType(QByteArray(decl), c.Size);
    } else {
      c.DataType = TypeOfField(field, c.Size);
      if (c.DataType == ftString && c.Size > 0) c.Size /= TextBytesPerChar();
    }
    columns.append(c);
  }
  return columns;
}

QList<TVDOColumnDef> TVDODatabase::VDO_QueryColumnDefs(const TVDORowCursor& ARows) const {
  QList<TVDOColumnDef> columns;
  columns.reserve(ARows.ColumnCount());
  for (int i = 0; i < ARows.ColumnCount(); ++i) {
    const TVDOCursorColumn& col = ARows.Columns().at(i);
    TVDOColumnDef c;
    c.Name = col.Name;
    c.Position = i;
    if (!col.Declared.isEmpty()) {
      c.DataType = DeclaredType(col.Declared, c.Size);
    } else {
      QSqlField field(col.Name, QMetaType(col.MetaType));
      field.setLength(col.Length);
      c.DataType = TypeOfField(field, c.Size);
      if (c.DataType == ftString && c.Size > 0) c.Size /= TextBytesPerChar();
    }
    columns.append(c);
  }
  return columns;
}

qint32 TVDODatabase::TextBytesPerChar() const {
  if (FTextBytesPerChar > 0) return FTextBytesPerChar;
  // The widest character of a set, by its name.
  auto widthOf = [](const QString& ASet) {
    const QString set = ASet.trimmed().toUpper();
    if (set.startsWith(QLatin1String("UTF8MB4")) || set == QLatin1String("UTF8") ||
        set == QLatin1String("UTF-8"))
      return 4;
    if (set.startsWith(QLatin1String("UTF8MB3")) || set == QLatin1String("UNICODE_FSS")) return 3;
    if (set.startsWith(QLatin1String("UTF16")) || set == QLatin1String("UCS2")) return 2;
    return 1;
  };
  qint32 width = 1;
  if (FProviderType == ProviderType_MySQL) {
    QSqlQuery query(FFDCCon);
    // MariaDB's "utf8" is three bytes wide.
    if (query.exec(QStringLiteral("SELECT @@character_set_results")) && query.next()) {
      const QString set = query.value(0).toString().toUpper();
      width = set == QLatin1String("UTF8") ? 3 : widthOf(set);
    }
  } else if (FProviderType == ProviderType_Firebird) {
    const QString options = FFDCCon.connectOptions();
    const qsizetype at = options.indexOf(QLatin1String("ISC_DPB_LC_CTYPE="));
    if (at >= 0) width = widthOf(options.mid(at + 17).section(u';', 0, 0));
  }
  FTextBytesPerChar = qMax(1, width);
  return FTextBytesPerChar;
}

// ---- Reading ----------------------------------------------------------------------------

namespace {

// The server's text of an integer is the row's own text of it (the shortest decimal:
// no sign but "-", no leading zero, no "-0"): it is taken as it stands.
bool IsRowIntegerText(const char* AText, qsizetype ASize) {
  if (!AText || ASize == 0) return false;
  qsizetype i = AText[0] == '-' ? 1 : 0;
  if (i == ASize || (AText[i] == '0' && (ASize > 1))) return false;
  for (; i < ASize; ++i)
    if (AText[i] < '0' || AText[i] > '9') return false;
  return true;
}

// The server's text of a real is the row's own text of it when it is a plain decimal
// in shortest form with at most 12 significant digits and no exponent form in the
// row's text (1e-4 <= |x| < 1e12; the row writes such a number from its shortest
// digits, and a decimal of at most 15 digits is the shortest text of the double it
// reads as): "-12.5", "0.0025", "1200". Anything else (an exponent, trailing zeros
// of a fraction, zero, more digits) goes the way of the number.
bool IsRowRealText(const char* AText, qsizetype ASize) {
  if (!AText || ASize == 0) return false;
  qsizetype i = AText[0] == '-' ? 1 : 0;
  if (i == ASize) return false;
  qsizetype integerDigits = 0;
  if (AText[i] == '0') {
    ++i;
  } else {
    for (; i < ASize && AText[i] >= '0' && AText[i] <= '9'; ++i) ++integerDigits;
    if (integerDigits == 0 || integerDigits > 12) return false;
  }
  qsizetype significant = integerDigits;
  if (i < ASize) {
    if (AText[i] != '.') return false;
    const qsizetype first = ++i;
    qsizetype leadingZeros = 0;
    for (; i < ASize && AText[i] >= '0' && AText[i] <= '9'; ++i)
      if (integerDigits == 0 && AText[i] == '0' && leadingZeros == i - first) ++leadingZeros;
    if (i != ASize || i == first || AText[i - 1] == '0') return false;
    if (integerDigits == 0 && leadingZeros > 3) return false;
    significant += i - first - (integerDigits == 0 ? leadingZeros : 0);
  }
  return significant > 0 && significant <= 12;
}

// The text is the ASCII bytes, one character each (an empty text never matches).
bool SameAsciiText(const QString& AText, const char* AData, qsizetype ASize) {
  if (ASize == 0 || AText.size() != ASize) return false;
  const char16_t* t = reinterpret_cast<const char16_t*>(AText.constData());
  for (qsizetype i = 0; i < ASize; ++i)
    if (t[i] != char16_t(static_cast<unsigned char>(AData[i])) || static_cast<unsigned char>(AData[i]) >= 0x80)
      return false;
  return true;
}

// A driver's query as the rows ReadFillRows reads.
struct TQueryRows {
  QSqlQuery& Query;
  bool Next() { return Query.next(); }
  QVariant Value(int AColumn) const { return Query.value(AColumn); }
  TVDOCursorValue Raw(int) const { return {TVDOCursorValue::vkOther}; }
  int ColumnCount() const { return Query.record().count(); }
};

}  // namespace

void TVDODatabase::ReadPrepareStructure(const QList<TVDOColumnDef>& AColumns, TVDO_DF_ReadCommand2& ACommand,
                                        IVardokTable& ATable) {
  if (!ACommand.CommandOptions.Contains(rtcoo_ExpandStructure)) return;
  IVardokFieldDefs* defs = ATable.GetFieldDefs_Intf();
  if (!defs) throw EVardokError::CreateStr(QStringLiteral("iError: ") + QLatin1String(IVardokFieldDefs::IID));
  TCheckTableOptions options{ctopt_ExpandStructure};
  if (ACommand.CommandOptions.Contains(rtcoo_AllowAlternateOrder))
    options.Include(ctopt_AllowAlternateOrder);
  if (ACommand.CommandOptions.Contains(rtcoo_DetectDateTimeFields))
    options.Include(ctopt_DetectDateTimeFields);
  const QList<TVDOColumnDef>& columns = AColumns;
  if (defs->Count() < columns.size() || ACommand.CommandOptions.Contains(rtcoo_AllowAlternateOrder))
    VDO_CheckFieldDefsStructure(columns, QString(), *defs, options);
  if (ACommand.ReadColumns == -1) ACommand.ReadColumns = defs->Count();
}

template <typename TRows>
void TVDODatabase::ReadFillRows(TRows& ARows, TVDO_DF_ReadCommand2& ACommand, IVardokTable& ATable) {
  if (ACommand.CommandOptions.Contains(rtcoo_GetStructureOnly)) return;
  IVardokFieldDefs* defs = ATable.GetFieldDefs_Intf();
  const qint32 readColumns = defs ? qMin(ACommand.ReadColumns, defs->Count()) : 0;
  const bool alternate = ACommand.CommandOptions.Contains(rtcoo_AllowAlternateOrder);
  // Per field: its kind and the result column it reads.
  struct TFieldRead {
    TVardokFieldType Kind;
    int Column;
    QString Name;
    // The column's text in the previous row: a text repeated from row to row (an id,
    // a type) is shared with it instead of being converted and kept once more.
    QString Last;
  };
  std::vector<TFieldRead> reads;
  reads.reserve(size_t(qMax(0, readColumns)));
  const int resultColumns = ARows.ColumnCount();
  for (qint32 i = 0; i < readColumns; ++i) {
    IVardokFieldDef* fd = defs->GetFieldDefIntf(i);
    const int column = alternate ? fd->GetPhysicalIndex() : i;
    reads.push_back({fd->GetFieldTypeType(), column < resultColumns ? column : -1,
                     fd->GetFieldName(), QString()});
  }
  const bool numbers = ATable.TakesNumbersAsNumbers();
  const bool wholeNumbers = ATable.TakesWholeNumbersAsNumbers();
  qint32 counter = 0;
  while (ARows.Next()) {
    qint32 recID;
    if (ACommand.RecIDField == -1) {
      recID = ++counter;
    } else {
      bool ok = false;
      recID = ARows.Value(ACommand.RecIDField).toInt(&ok);
      if (!ok)
        throw EVardokError::CreateStr(
            QStringLiteral("The record id '%1' of column %2 is not an integer.")
                .arg(ARows.Value(ACommand.RecIDField).toString())
                .arg(ACommand.RecIDField + 1),
            EC_VDO_Error);
    }
    IVardokRecord* record = ATable.AppendRecord_Intf(recID);
    for (qint32 i = 0; i < readColumns; ++i) {
      TFieldRead& r = reads[size_t(i)];
      if (r.Column < 0) continue;
      // Plain numbers and texts of the field's kind without a variant.
      const TVDOCursorValue raw = ARows.Raw(r.Column);
      if (raw.Kind == TVDOCursorValue::vkNull) continue;
      if (raw.Kind == TVDOCursorValue::vkInteger && r.Kind == vardft_Int && raw.Int >= std::numeric_limits<qint32>::min() &&
          raw.Int <= std::numeric_limits<qint32>::max()) {
        if (IsRowIntegerText(raw.Data, raw.Size))
          record->AddRecordValue(i, QString::fromLatin1(raw.Data, raw.Size));
        else if (wholeNumbers)
          // A whole number's short text is its decimal digits, as AddRecordValueInt writes them.
          record->AddRecordValueNumber(i, double(raw.Int));
        else
          record->AddRecordValueInt(i, qint32(raw.Int));
        continue;
      }
      if (raw.Kind == TVDOCursorValue::vkReal && r.Kind == vardft_Double && std::isfinite(raw.Real)) {
        if (IsRowRealText(raw.Data, raw.Size))
          record->AddRecordValue(i, QString::fromLatin1(raw.Data, raw.Size));
        else if (numbers)
          record->AddRecordValueNumber(i, raw.Real);
        else
          record->AddRecordValueReal(i, raw.Real);
        continue;
      }
      if (raw.Kind == TVDOCursorValue::vkText && (r.Kind == vardft_Text || r.Kind == vardft_Memo)) {
        if (SameAsciiText(r.Last, raw.Data, raw.Size)) {
          record->AddRecordValue(i, r.Last);
          continue;
        }
        if (VDOValidUtf8(raw.Data, raw.Size)) {
          QString text = QString::fromUtf8(raw.Data, raw.Size);
          r.Last = text;
          record->AddRecordValue(i, std::move(text));
          continue;
        }
      }
      if ((raw.Kind == TVDOCursorValue::vkText || raw.Kind == TVDOCursorValue::vkDateText) && r.Kind == vardft_Date) {
        // The text "yyyy-mm-dd" as the driver's date value would give it.
        QString text = QuickDateText(raw.Data, raw.Size);
        if (!text.isEmpty()) {
          record->AddRecordValue(i, std::move(text));
          continue;
        }
      }
      const QVariant value = ARows.Value(r.Column);
      if (value.isNull()) continue;
      bool converted = true;
      switch (r.Kind) {
        case vardft_Int: {
          bool ok = false;
          const qlonglong v = value.toLongLong(&ok);
          converted = ok && v >= std::numeric_limits<qint32>::min() &&
                      v <= std::numeric_limits<qint32>::max();
          if (converted) record->AddRecordValueInt(i, qint32(v));
          break;
        }
        case vardft_Double: {
          bool ok = false;
          const double v = value.toDouble(&ok);
          converted = ok && std::isfinite(v);
          if (converted) record->AddRecordValueReal(i, v);
          break;
        }
        case vardft_Date:
        case vardft_TimeStamp: {
          if (r.Kind == vardft_Date) {
            QString text = QuickDateText(value);
            if (!text.isEmpty()) {
              record->AddRecordValue(i, std::move(text));
              break;
            }
          }
          double v = 0;
          converted = DateValueOf(value, v);
          if (converted && v != 0) {
            if (r.Kind == vardft_Date)
              record->AddRecordValueDate(i, v);
            else
              record->AddRecordValueDateTime(i, v);
          }
          break;
        }
        case vardft_Blob:
          break;
        default:
          record->AddRecordValue(i, value.toString());
          break;
      }
      if (!converted) {
        // Never an empty value in place of stored data: a later save would write NULL
        // over it. The stored text is kept as it is.
        const QString raw = value.toString();
        record->AddRecordValue(i, raw);
        FLogger->VDO_AddLogLine(
            QStringLiteral("Value kept as text: field %1, record %2: %3").arg(r.Name).arg(recID).arg(raw));
      }
    }
  }
}

void TVDODatabase::ReadRowsOfCommand(TVDO_DF_ReadCommand2& ACommand, IVardokTable& ATable) {
  FLogger->VDO_AddLogCmd(QStringLiteral("QUERY"), ACommand.SQLCmd);
  try {
    TVDOReadOnlyScope readOnly(*this, ACommand.CommandOptions.Contains(rtcoo_ReadOnly));
    TVDORowCursor rows(*this, ACommand.SQLCmd, ACommand.BindValues);
    ReadPrepareStructure(VDO_QueryColumnDefs(rows), ACommand, ATable);
    ReadFillRows(rows, ACommand, ATable);
    readOnly.End();
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedError(e, 1, VDO_FailedSQLText(ACommand.SQLCmd, QStringLiteral("-")), {}, EC_VDO_Error);
  }
}

void TVDODatabase::VDO_ReadRowsInto(const QString& ASQL, IVardokTable& ATarget, qint32 AColumns) {
  FLogger->VDO_AddLogHeader(QStringLiteral("READCMDSET:"), FDatabaseName);
  CheckFDCKind("IVDO4");
  TVDO_DF_ReadCommand2 command;
  command.SQLCmd = ASQL;
  command.RecIDField = -1;
  command.ReadColumns = AColumns;
  ReadRowsOfCommand(command, ATarget);
  FLogger->VDO_AddLogFooter(QStringLiteral("READCMDSET:"));
}

void TVDODatabase::VDO_FDC_ReadCommand(TVDO_DF_ReadCommand2& ACommand) {
  IVardokTable* table = nullptr;
  if (!ACommand.FTable)
    throw EVardokError::CreateStr(QStringLiteral("iError: ") + QLatin1String(IVardokTable::IID));
  ACommand.FTable->NeedSupports(table);

  if (table->GetRecordCount() == 0) {
    ReadRowsOfCommand(ACommand, *table);
    return;
  }

  // Parameter mode: the rows the target holds are the parameter rows of the statement.
  QString paramText;
  try {
    IVardokFieldDefs* defs = table->GetFieldDefs_Intf();
    if (!defs)
      throw EVardokError::CreateStr(QStringLiteral("iError: ") +
                                    QLatin1String(IVardokFieldDefs::IID));
    TVDO_DF_TabDef tabDef;
    for (qint32 n = 0; n < defs->Count(); ++n) {
      const IVardokFieldDef* fd = defs->GetFieldDefIntf(n);
      tabDef.Add(std::make_unique<TVDO_DF_FldEntry>(
          fd->GetFieldName(), fd->GetFieldTypeType(), quint8(qBound(0, fd->GetFieldLen(), 255)), 0,
          fd->GetPhysicalDataType(), fd->GetPhysicalIndex()));
    }
    // The parameter rows are kept as their values; the target is then emptied for the
    // results.
    std::vector<TVDO_DF_DataRecord> rows;
    rows.reserve(size_t(table->GetRecordCount()));
    for (qint32 k = 0; k < table->GetRecordCount(); ++k) {
      const IVardokRecord* rec = table->GetRecord_Intf(k);
      TVDO_DF_DataRecord& row = rows.emplace_back();
      for (qint32 n = 0; n < defs->Count(); ++n)
        if (!rec->GetValueEmpty(n)) row.SetStringValue(n, rec->GetValue(n));
    }
    table->ClearRecords();

    QSqlQuery query(Connection());
    query.setForwardOnly(true);
    if (!query.prepare(ACommand.SQLCmd)) VDO_RaiseFDCError(query.lastError(), GetProviderType());
    FLogger->VDO_AddLogCmd(QStringLiteral("PARAMQUERY"), ACommand.SQLCmd);
    const QList<TVDOStatementParam> params = VDO_PrepareParamsFromTabDef(ACommand.SQLCmd, tabDef);
    FLogger->VDO_AddLogRecordCount(qint32(rows.size()));
    QVariantList values;
    for (size_t k = 0; k < rows.size(); ++k) {
      values.clear();
      VDO_BindParamsFromDataRecord(params, rows[k], values, paramText);
      FLogger->VDO_AddLogRecordParameters(qint32(k + 1), paramText);
      for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(QLatin1Char(':') + params.at(i).Name, values.at(i));
      try {
        if (!query.exec()) VDO_RaiseFDCError(query.lastError(), GetProviderType());
        if (k == 0) ReadPrepareStructure(VDO_QueryColumnDefs(query), ACommand, *table);
        TQueryRows rowsOf{query};
        ReadFillRows(rowsOf, ACommand, *table);
      } catch (const std::exception& e) {
        if (dynamic_cast<const EVardokError*>(&e)) throw;
        VDO_RaiseFDCError(e);
      }
      query.finish();
    }
    FLogger->VDO_AddLogSuccess();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseWrappedError(e, 1, VDO_FailedSQLText(ACommand.SQLCmd, paramText), {}, EC_VDO_Error);
  }
}

void TVDODatabase::VDO_ReadCommandSet2(TVDO_DF_ReadCommandSet2& ReadCommandSet) {
  FLogger->VDO_AddLogHeader(QStringLiteral("READCMDSET:"), FDatabaseName);
  for (qint32 i = 0; i < ReadCommandSet.CommandSet.Count(); ++i) {
    CheckFDCKind("IVDO4");
    VDO_FDC_ReadCommand(*ReadCommandSet.CommandSet.At(i));
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("READCMDSET:"));
}
