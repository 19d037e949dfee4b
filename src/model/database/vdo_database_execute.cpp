// Execute command sets, parameter binding, blobs and transactions of the gateway.

#include <QDate>
#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "model/database/command_model.h"
#include "model/database/field_type_groups.h"
#include "model/database/vdo_database.h"
#include "model/framework/vardok_stream.h"

namespace {

// Rows per execution of a prepared statement.
constexpr qint32 kBatchSize = 5000;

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

// The text cut to a length in characters, never inside a surrogate pair.
QString CutText(const QString& AText, qint32 ALength) {
  if (AText.size() <= ALength) return AText;
  qsizetype n = ALength;
  if (n > 0 && AText.at(n - 1).isHighSurrogate()) --n;
  return AText.left(n);
}

// A date-time as the text the embedded database and PostgreSQL take for their date
// columns: the date alone when the column holds dates, else with the time.
QString DateTimeText(const TDateTimeParts& p, TFieldType AType) {
  const QString date = QStringLiteral("%1-%2-%3")
                           .arg(p.Year, 4, 10, QLatin1Char('0'))
                           .arg(p.Month, 2, 10, QLatin1Char('0'))
                           .arg(p.Day, 2, 10, QLatin1Char('0'));
  QString time = QStringLiteral("%1:%2:%3")
                     .arg(p.Hour, 2, 10, QLatin1Char('0'))
                     .arg(p.Minute, 2, 10, QLatin1Char('0'))
                     .arg(p.Second, 2, 10, QLatin1Char('0'));
  if (p.MSec != 0) time += QStringLiteral(".%1").arg(p.MSec, 3, 10, QLatin1Char('0'));
  if (AType == ftDate) return date;
  if (AType == ftTime) return time;
  return date + u' ' + time;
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
          (AEntry.IsFullMemo() || AEntry.FldLen == 0) ? AText : CutText(AText, AEntry.FldLen);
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
      const double value = StrParseDateTimeDMY(AText);
      TDateTimeParts p;
      if (value == 0 || !TryDecodeDateTime(value, p))
        return QVariant(NullTypeOf(group, AEntry.FldBDETyp));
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
                                                QVariantList& AValues, QString& ALogText) const {
  ALogText.clear();
  for (qsizetype i = 0; i < AParams.size(); ++i) {
    const TVDOStatementParam& p = AParams.at(i);
    if (i > 0) ALogText += QStringLiteral("\r\n");
    ALogText += p.Entry->FldName + QStringLiteral(": ");
    QString valueText;
    const auto it = ARecord.ColEntries.constFind(p.FieldNr);
    try {
      AValues.append(VDO_ParamValue(*p.Entry, it == ARecord.ColEntries.cend() ? QString() : *it,
                                    valueText));
    } catch (...) {
      ALogText += valueText;
      throw;
    }
    ALogText += valueText;
  }
}

QString TVDODatabase::VDO_FailedSQLText(const QString& ASQL, const QString& AParams) {
  return GetMsgLabel(1405) + QStringLiteral("\r\n") + ASQL + QStringLiteral("\r\n") +
         QStringLiteral("PARAMETER") + QStringLiteral("\r\n") + AParams;
}

// ---- Command sets -----------------------------------------------------------------------

void TVDODatabase::VDO_ExecuteBatch(TVDOBatch& ABatch) {
  if (ABatch.ServerStatement.isEmpty()) {
    // The drivers' batch execution takes its row count from the bound values: a
    // statement without parameters runs once per row by itself.
    if (ABatch.ParamNames.isEmpty()) {
      for (qint32 row = 0; row < ABatch.RowCount; ++row)
        if (!ABatch.Query->exec()) VDO_RaiseFDCError(ABatch.Query->lastError());
      return;
    }
    for (qsizetype i = 0; i < ABatch.ParamNames.size(); ++i)
      ABatch.Query->bindValue(ABatch.ParamNames.at(i), ABatch.Columns.at(i));
    if (!ABatch.Query->execBatch()) VDO_RaiseFDCError(ABatch.Query->lastError());
    return;
  }
  // One message of EXECUTE calls: the values are written by the driver's own literal
  // form, exactly as it sends a bound value of a prepared statement.
  const QSqlDriver* driver = Connection().driver();
  QString text;
  QSqlField field;
  for (qint32 row = 0; row < ABatch.RowCount; ++row) {
    text += QStringLiteral("EXECUTE ") + ABatch.ServerStatement;
    for (qsizetype i = 0; i < ABatch.Columns.size(); ++i) {
      const QVariant& v = ABatch.Columns.at(i).at(row);
      field.setMetaType(v.metaType());
      if (v.isNull())
        field.clear();
      else
        field.setValue(v);
      text += (i == 0 ? QStringLiteral(" (") : QStringLiteral(", ")) + driver->formatValue(field);
    }
    text += ABatch.Columns.isEmpty() ? QStringLiteral(";") : QStringLiteral(");");
  }
  QSqlQuery query(Connection());
  // Not forward-only: every statement's result is fetched, so a failure anywhere in the
  // message is seen.
  query.setForwardOnly(false);
  if (!query.exec(text)) VDO_RaiseFDCError(query.lastError());
  while (query.nextResult())
    ;
  if (query.lastError().isValid()) VDO_RaiseFDCError(query.lastError());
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
    if (ACommand.DataRecords.Count() > 0) {
      const qint32 total = ACommand.DataRecords.Count();
      FLogger->VDO_AddLogRecordCount(total);
      const QList<TVDOStatementParam> params = VDO_PrepareParamsFromTabDef(sql, ACommand.TabDef);
      TVDOBatch batchOf;
      batchOf.Query = &query;
      for (const TVDOStatementParam& p : params) batchOf.ParamNames.append(QLatin1Char(':') + p.Name);
      // Prepared once; every batch runs the same statement.
      if (FProviderType == ProviderType_PostGre) {
        QStringList names;
        for (const TVDOStatementParam& p : params) names.append(p.Name);
        const QString name =
            QStringLiteral("vdo_stmt_%1").arg(gServerStatementCounter.fetchAndAddRelaxed(1) + 1);
        if (!query.exec(QStringLiteral("PREPARE ") + name + QStringLiteral(" AS ") +
                        VDO_DollarParamStatement(sql, names)))
          VDO_RaiseFDCError(query.lastError());
        FServerStatements.append(name);
        batchOf.ServerStatement = name;
      } else if (!query.prepare(sql)) {
        VDO_RaiseFDCError(query.lastError());
      }
      // The rows leave the command at once and are freed as soon as they are bound;
      // the rows not bound yet go back to the command when a step fails.
      std::vector<std::unique_ptr<TVDO_DF_DataRecord>> rows = ACommand.DataRecords.DeleteAll();
      size_t next = 0;
      try {
        qint32 k = 0;
        QList<QVariantList>& columns = batchOf.Columns;
        columns.resize(params.size());
        QVariantList rowValues;
        rowValues.reserve(params.size());
        while (next < rows.size()) {
          const qint32 batch = static_cast<qint32>(std::min<size_t>(rows.size() - next, kBatchSize));
          for (QVariantList& column : columns) {
            column.clear();
            column.reserve(batch);
          }
          for (qint32 j = 0; j < batch; ++j) {
            std::unique_ptr<TVDO_DF_DataRecord> row = std::move(rows[next++]);
            rowValues.clear();
            try {
              VDO_BindParamsFromDataRecord(params, *row, rowValues, paramText);
            } catch (const std::exception& e) {
              VDO_RaiseFDCError(e);
            }
            for (qsizetype i = 0; i < params.size(); ++i) columns[i].append(rowValues.at(i));
            ++k;
            FLogger->VDO_AddLogRecordParameters(k, paramText);
          }
          batchOf.RowCount = batch;
          VDO_ExecuteBatch(batchOf);
        }
        FLogger->VDO_AddLogRecordMore(total);
        if (!batchOf.ServerStatement.isEmpty()) ReleaseServerStatements();
      } catch (...) {
        for (size_t r = next; r < rows.size(); ++r) ACommand.DataRecords.Add(std::move(rows[r]));
        throw;
      }
    } else {
      paramText = QStringLiteral("-");
      if (!query.exec(sql)) VDO_RaiseFDCError(query.lastError());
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
  if (ownTransaction && !db.transaction()) VDO_RaiseFDCError(db.lastError());
  try {
    for (qint32 i = 0; i < ExecuteCommandSet.CommandSet.Count(); ++i)
      ExecuteCommand(*ExecuteCommandSet.CommandSet.At(i));
    if (ownTransaction && !db.commit()) VDO_RaiseFDCError(db.lastError());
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
    QSqlQuery query(Connection());
    query.setForwardOnly(true);
    if (!query.exec(SQLCmd)) VDO_RaiseFDCError(query.lastError());
    if (query.next()) {
      const QVariant value = query.value(0);
      if (value.metaType().id() == QMetaType::QByteArray) {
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
    if (!query.prepare(sql)) VDO_RaiseFDCError(query.lastError());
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
    if (!query.exec()) VDO_RaiseFDCError(query.lastError());
  }
  FLogger->VDO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
}

// ---- Transactions -----------------------------------------------------------------------

namespace {
QString SavepointName(qint32 ADepth) { return QStringLiteral("VDO_SP") + QString::number(ADepth); }
}  // namespace

void TVDODatabase::ExecSavepointStatement(const QString& ASQL) {
  QSqlQuery query(Connection());
  if (!query.exec(ASQL)) VDO_RaiseFDCError(query.lastError());
}

void TVDODatabase::VDO_BeginTransaction() {
  CheckFDCKind("IVDO13");
  QSqlDatabase& db = Connection();
  if (FTransactionDepth > 0) {
    // Savepoint n marks the start of the begin at depth n+1.
    ExecSavepointStatement(QStringLiteral("SAVEPOINT ") + SavepointName(FTransactionDepth));
  } else if (!db.transaction()) {
    VDO_RaiseFDCError(db.lastError());
  }
  ++FTransactionDepth;
}

void TVDODatabase::VDO_CommitTransaction() {
  CheckFDCKind("IVDO14");
  QSqlDatabase& db = Connection();
  if (FTransactionDepth <= 0)
    throw EVardokError::CreateStr(QStringLiteral("No transaction is open."), EC_VDO_Error);
  --FTransactionDepth;
  if (FTransactionDepth > 0)
    ExecSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(FTransactionDepth));
  else if (!db.commit())
    VDO_RaiseFDCError(db.lastError());
}

void TVDODatabase::VDO_RollbackTransaction() {
  CheckFDCKind("IVDO15");
  QSqlDatabase& db = Connection();
  if (FTransactionDepth <= 0)
    throw EVardokError::CreateStr(QStringLiteral("No transaction is open."), EC_VDO_Error);
  --FTransactionDepth;
  if (FTransactionDepth > 0) {
    const QString name = SavepointName(FTransactionDepth);
    // Undo the inner work, then drop the savepoint so that the outer level carries on.
    ExecSavepointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    ExecSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + name);
  } else if (!db.rollback()) {
    VDO_RaiseFDCError(db.lastError());
  }
}
