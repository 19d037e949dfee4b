/*
 * Builds SQL and DDL statements as strings and sends nothing itself. The free functions get the
 * product, owner, date format and DDL texts as arguments; the TVDODatabase methods at the end
 * fetch these from the settings and call them. A value goes through VDO_SQLParameterLiteral or
 * VDO_PortalParameterLiteral, which pick the number check, a date form or quoting by field type.
 * Names, conditions and field lists are inserted as they stand, so callers must have checked them.
 * An empty string or list as a result means there is nothing to write or run.
 */
#include "model/database/sql_text.h"

#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/vardok_format.h"
#include "model/database/command_model.h"
#include "model/database/provider_ddl.h"
#include "model/database/vdo_database.h"
#include "core/system_helpers.h"

namespace {

const QString kPrefix = QStringLiteral("VARDOK_");

// Qt counts letters of every script here, so a name may start with an umlaut as well as with A to
// Z.
bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsNameChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Fills each "%s" of a template in turn.
QString FillTemplate(const QString& ATemplate, const TVarArgs& AArgs) {
  return VFormat(ATemplate, AArgs);
}

bool IsNumericFormat(const QString& AFormat) {
  return AFormat.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0;
}

QString NumberForSQL(double AValue) { return StrFormatFloatDot(AValue); }

}  // namespace

// ---- Naming -----------------------------------------------------------------------------

QString VDO_OwnerOfSchema(const QString& ASchema) {
  // The result is meant to stand directly before a name. An empty schema stays empty, as a lone
  // "." would turn "CITY" into ".CITY".
  if (ASchema.isEmpty() || ASchema.endsWith(u'.')) return ASchema;
  return ASchema + u'.';
}

QString VDO_PrefixTabName(const QString& ATabName) { return kPrefix + ATabName; }

bool VDO_IsPlainSQLName(const QString& AName) {
  if (AName.isEmpty()) return false;
  qsizetype i = 0;
  const qsizetype n = AName.size();
  // Each pass reads one part, starting at i, and then needs the end of the text or a ".". For
  // dbo."My Tab" the first pass stops at the dot at 3, the second reads the quoted part from 4 to
  // 11, and i = 12 is the end. A trailing dot, as in "dbo.", starts a pass with no text left and
  // fails.
  for (;;) {
    if (i >= n) return false;
    if (AName.at(i) == u'"') {
      const qsizetype close = AName.indexOf(u'"', i + 1);
      // Rejects a quote that is not closed and the empty name "". A doubled quote inside a name
      // fails as well: in "a""b" the part ends at the second quote, and what follows is no ".".
      if (close < 0 || close == i + 1) return false;
      i = close + 1;
    } else {
      if (!IsNameStart(AName.at(i))) return false;
      ++i;
      while (i < n && IsNameChar(AName.at(i))) ++i;
    }
    if (i == n) return true;
    if (AName.at(i) != u'.') return false;
    ++i;
  }
}

// ---- Select text ------------------------------------------------------------------------

QString VDO_SelectFromText(const QString& AFieldList) {
  return QStringLiteral("SELECT ") + AFieldList + QStringLiteral(" FROM ");
}

QString VDO_SimpleSelectText(const QString& ASchemaTabName, bool ADistinct,
                             const QString& AFieldList, const QString& AClausel,
                             const QString& AOrderBy) {
  QString sql = ADistinct ? QStringLiteral("SELECT DISTINCT ") + AFieldList + QStringLiteral(" FROM ")
                          : VDO_SelectFromText(AFieldList);
  sql += ASchemaTabName;
  // The condition is inserted unchanged, so values inside it must already be literals.
  if (!AClausel.isEmpty()) sql += QStringLiteral("  WHERE ") + AClausel;
  if (!AOrderBy.isEmpty()) sql += QStringLiteral("  ORDER BY ") + AOrderBy;
  return sql;
}

QString VDO_CombineOrClausels(const QStringList& AClausels) {
  QStringList parts;
  parts.reserve(AClausels.size());
  // Each line keeps its own parentheses, but the whole gets none: "A=1" and "B=2" give (A=1) OR
  // (B=2). A caller that adds a further condition with AND must bracket the result first, since
  // AND binds tighter than OR.
  for (const QString& c : AClausels) parts.append(u'(' + c + u')');
  return parts.join(QStringLiteral(" OR "));
}

// ---- Literals ---------------------------------------------------------------------------

QString VDO_QuoteSQLText(const QString& S, TVDO_ProviderType AProvider) {
  // MySQL by default reads a backslash as an escape character, so a text ending in one would
  // otherwise swallow the closing quote.
  return StrQuoteSQLText(S, AProvider == ProviderType_MySQL);
}

QString VDO_DateLiteral(const QString& S, TVDO_ProviderType AProvider,
                        const QString& AParamDateFormat) {
  if (S.isEmpty()) return QString();
  // The date is read and written again, so only the date itself reaches the text.
  const double date = StrParseDateDMY(S);
  // Zero is the sign for "no date", so the serial number 0 cannot be written as a literal.
  if (date == 0) return QString();
  // Oracle is handled before the date format is looked at, so that setting has no effect there.
  // The mask has to match the day, month, year order of the text beside it.
  if (AProvider == ProviderType_Oracle)
    return QStringLiteral("TO_DATE('") + StrFormatDateDMY(date) + QStringLiteral("','dd.mm.yyyy')");
  // A date is a whole number of days, so a time fraction is cut off: 45292.75 becomes 45292.
  // VDO_DateTimeLiteral keeps the fraction.
  if (IsNumericFormat(AParamDateFormat)) return NumberForSQL(std::trunc(date));
  return StrFormatDate(date, AParamDateFormat);
}

QString VDO_DateTimeLiteral(const QString& S, TVDO_ProviderType AProvider,
                            const QString& AParamDateFormat) {
  if (S.isEmpty()) return QString();
  const double value = StrParseDateTimeDMY(S);  // raises for a text that is no date-time
  if (value == 0) return QString();
  const QString canonical = StrFormatDateTimeFull(value);
  // The first 19 characters are "dd.mm.yyyy hh:nn:ss". The milliseconds behind them are cut off,
  // because the TO_DATE mask has no element for them.
  if (AProvider == ProviderType_Oracle)
    return QStringLiteral("TO_DATE('") + canonical.left(19) +
           QStringLiteral("','dd.mm.yyyy hh24:mi:ss')");
  if (AParamDateFormat.isEmpty()) return canonical;
  // A pattern would write "NUMERIC" as letters; the serial number is what it means.
  if (IsNumericFormat(AParamDateFormat)) return NumberForSQL(value);
  // Reading the first character is valid only because an empty format has already returned above.
  const QChar c = AParamDateFormat.at(0);
  const bool quoted = c == u'#' || c == u'\'';
  QString pattern = AParamDateFormat;
  // The delimiters come off before the time is appended, so that the time ends up inside them. The
  // format #mm/dd/yyyy# becomes mm/dd/yyyy hh:nn:ss, and the result is enclosed again, as in
  // #03/15/2024 13:05:00#.
  if (quoted) {
    if (pattern.startsWith(c)) pattern.remove(0, 1);
    if (pattern.endsWith(c)) pattern.chop(1);
  }
  pattern += QStringLiteral(" hh:nn:ss");
  QString result;
  if (!TryFormatDateTimePattern(pattern, value, *DateFormatSettings(), result)) return QString();
  // A format written with "/" must also give "/" in the literal, whatever separator the formatter
  // put there: 03.15.2024 becomes 03/15/2024. The appended time has no dots that this could
  // change.
  if (AParamDateFormat.contains(u'/')) result.replace(u'.', u'/');
  return quoted ? c + result + c : result;
}

QString VDO_SQLParameterLiteral(const QString& S, TVardokFieldType AFieldType,
                                TVDO_ProviderType AProvider, const QString& AParamDateFormat) {
  switch (AFieldType) {
    case vardft_Int:
    case vardft_Double: {
      // A decimal comma is accepted, "1,5" becoming "1.5". Thousands separators are not removed:
      // "1.234,5" turns into "1.234.5", which is left to the number check.
      const QString t = StrTrimBlanks(StrReplaceChar(S, u',', u'.'));
      return t.isEmpty() ? QString() : StrCheckSQLNumber(t);
    }
    case vardft_Date:
      return VDO_DateLiteral(S, AProvider, AParamDateFormat);
    case vardft_TimeStamp:
      return VDO_DateTimeLiteral(S, AProvider, AParamDateFormat);
    // Memo, blob and unknown kinds end here too, so a new field type is quoted as text until it
    // gets its own case.
    default:
      return VDO_QuoteSQLText(S, AProvider);
  }
}

// Only AFinalCondition may go into SQL text. For the text it's the return value is it's, while
// AFinalCondition holds 'it''s'. When the number check raises, AFinalCondition keeps what it held
// before the call.
QString VDO_PortalParameterLiteral(const QString& S, TVardokFieldType AFieldType,
                                   TVDO_ProviderType AProvider, const QString& AParamDateFormat,
                                   QString& AFinalCondition) {
  QString result;
  switch (AFieldType) {
    case vardft_Int:
    case vardft_Double:
      // Raises for anything that is not a number literal.
      result = StrCheckSQLNumber(StrReplaceChar(S, u',', u'.'));
      AFinalCondition = result;
      return result;
    case vardft_Date:
    case vardft_TimeStamp: {
      const double value = StrParseDateTimeFlexible(S);
      // NaN needs its own test, since it compares as unequal to 0. A readable value is written
      // back in the day-first form, because that is what the two literal functions parse;
      // otherwise the result stays empty.
      if (value != 0 && !std::isnan(value))
        result = AFieldType == vardft_Date
                     ? VDO_DateLiteral(StrFormatDateDMY(value), AProvider, AParamDateFormat)
                     : VDO_DateTimeLiteral(StrFormatDateTimeFull(value), AProvider,
                                           AParamDateFormat);
      AFinalCondition = result;
      return result;
    }
    default:
      // Unknown kinds too: only a quoted literal is ever substituted.
      AFinalCondition = VDO_QuoteSQLText(S, AProvider);
      return S;
  }
}

// ---- DDL --------------------------------------------------------------------------------

QString VDO_CommaText(const QStringList& ANames) {
  QStringList parts;
  parts.reserve(ANames.size());
  for (const QString& name : ANames) {
    // These characters would make a name look like several, or like a quoted one. The names A, My
    // Col and B"C give A,"My Col","B""C".
    if (name.contains(u' ') || name.contains(u',') || name.contains(u'"')) {
      QString inner = name;
      inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      parts.append(u'"' + inner + u'"');
    } else {
      parts.append(name);
    }
  }
  return parts.join(u',');
}

QString VDO_DDLFieldTypeText(const TVDO_DF_FldEntry& AEntry,
                             const TVClass_DatabaseSettingsDDL& ADDL) {
  switch (AEntry.FldType) {
    case vardft_Text:
      // Only text carries a length: VARCHAR with FldLen 40 gives VARCHAR(40). The configured text
      // must therefore come without a length of its own.
      return ADDL.DDLVARCHAR() + u'(' + QString::number(AEntry.FldLen) + u')';
    case vardft_Int:
      return ADDL.DDLINTEGER();
    case vardft_Double:
      return ADDL.DDLFLOAT();
    case vardft_Date:
      return ADDL.DDLDATE();
    case vardft_TimeStamp:
      return ADDL.DDLTIMESTAMP();
    case vardft_Blob:
      return ADDL.DDLBLOB();
    case vardft_Memo:
      return ADDL.DDLMEMO();
    default:
      return QStringLiteral("UNKNOWN FIELDTYPE");
  }
}

QString VDO_DDLCreateTable(const QString& ASchemaTabName, const TVDO_DF_TabDef& ATabDef,
                           const TVClass_DatabaseSettingsDDL& ADDL) {
  // Columns keep the order of the table definition. The statement holds no keys or indexes; those
  // need the index statements below.
  QStringList columns;
  for (qint32 i = 0; i < ATabDef.Count(); ++i) {
    const TVDO_DF_FldEntry* e = ATabDef.At(i);
    columns.append(e->FldName + u' ' + VDO_DDLFieldTypeText(*e, ADDL));
  }
  return QStringLiteral("CREATE TABLE ") + ASchemaTabName + QStringLiteral(" (") +
         columns.join(QStringLiteral(", ")) + u')';
}

QString VDO_DDLIndexName(const QString& ATabName, qint32 AFieldIndex) {
  // The number follows the field's position in the definition, so moving a field changes the name
  // of its index. The "_C" of combination indexes keeps both series apart: T_I1 and T_C1 can exist
  // together.
  return ATabName + QStringLiteral("_I") + QString::number(AFieldIndex + 1);
}

QString VDO_DDLCreateIndex(const QString& AIndexName, const QString& ASchemaTabName,
                           const QString& AFieldName, bool AUnique) {
  return FillTemplate(AUnique ? QStringLiteral("CREATE UNIQUE INDEX %s ON %s (%s)")
                              : QStringLiteral("CREATE INDEX %s ON %s (%s)"),
                      {AIndexName, ASchemaTabName, AFieldName});
}

QString VDO_DDLCreateCombinationIndex(const QString& ATabName, const QString& ASchemaTabName,
                                      qint32 ALineIndex, const QString& AColumns) {
  return FillTemplate(QStringLiteral("CREATE INDEX %s ON %s (%s)"),
                      {ATabName + QStringLiteral("_C") + QString::number(ALineIndex + 1),
                       ASchemaTabName, AColumns});
}

QString VDO_DDLDropTable(const QString& ASchemaTabName) {
  return QStringLiteral("DROP TABLE ") + ASchemaTabName;
}

QString VDO_DDLAddColumn(const QString& ASchemaTabName, const QString& AFieldName,
                         const QString& ATypeText, const TVClass_DatabaseSettingsDDL& ADDL) {
  // The placeholders are joined to the keyword before filling: ADD becomes "ADD %s %s" and then
  // ADD CITY VARCHAR(40).
  return QStringLiteral("ALTER TABLE ") + ASchemaTabName + u' ' +
         FillTemplate(ADDL.DDLADDCOLUMN() + QStringLiteral(" %s %s"), {AFieldName, ATypeText});
}

QString VDO_DDLModifyColumn(const QString& ASchemaTabName, const QString& AFieldName,
                            const QString& ATypeText, const TVClass_DatabaseSettingsDDL& ADDL) {
  const QString change = ADDL.DDLALTERCOLUMN();
  if (change.isEmpty()) return QString();
  // A template places name and type itself, in that order: "ALTER COLUMN %s TYPE %s" gives ALTER
  // COLUMN CITY TYPE VARCHAR(80). A plain keyword such as MODIFY gives MODIFY CITY VARCHAR(80).
  const QString x = change.contains(QLatin1String("%s"))
                        ? FillTemplate(change, {AFieldName, ATypeText})
                        : FillTemplate(change + QStringLiteral(" %s %s"), {AFieldName, ATypeText});
  return QStringLiteral("ALTER TABLE ") + ASchemaTabName + u' ' + x;
}

QStringList VDO_DDLDropColumns(TVDO_ProviderType AProvider, const QString& ASchemaTabName,
                               const QStringList& ANames, const TVClass_DatabaseSettingsDDL& ADDL) {
  // Without names the clause would be missing and ALTER TABLE alone is no valid statement, so no
  // statement is returned.
  if (ANames.isEmpty()) return {};
  const QString alter = QStringLiteral("ALTER TABLE ") + ASchemaTabName + u' ';
  const QString drop = ADDL.DDLDROPCOLUMN();
  const bool isTemplate = drop.contains(QLatin1String("%s"));
  // The clause that drops one column.
  auto clause = [&](const QString& name) {
    return isTemplate ? FillTemplate(drop, {name}) : drop + u' ' + name;
  };
  switch (AProvider) {
    case ProviderType_PostGre:
    case ProviderType_MySQL:
    case ProviderType_Firebird: {
      QStringList items;
      // Every column repeats the keyword: A and B give DROP COLUMN A, DROP COLUMN B behind a
      // single ALTER TABLE.
      for (const QString& name : ANames) items.append(u' ' + clause(name));
      return {alter + items.join(u',')};
    }
    case ProviderType_SQLite:
    case ProviderType_MSAccess: {
      // One column change per statement is all these products take.
      QStringList statements;
      for (const QString& name : ANames) statements.append(alter + clause(name));
      return statements;
    }
    default: {
      // The leading blank separates a plain keyword from the names: DROP COLUMN A,B. A template
      // brings its own spacing, so the blank is trimmed there, and "DROP (%s)" gives DROP (A,B).
      const QString list = u' ' + ANames.join(u',');
      return {alter + (isTemplate ? FillTemplate(drop, {StrTrimBlanks(list)}) : drop + list)};
    }
  }
}

QStringList VDO_DDLDropIndexes(TVDO_ProviderType AProvider, const QString& ATabName,
                               const QString& AOwner, const QStringList& AIndexNames) {
  if (AIndexNames.isEmpty()) return {};
  const QString drop = QStringLiteral("DROP INDEX %s");
  switch (AProvider) {
    case ProviderType_MSSQLServer: {
      QStringList parts;
      // Each index is qualified by its table, as in DROP INDEX T.T_I1, T.T_I2.
      for (const QString& name : AIndexNames) parts.append(ATabName + u'.' + name);
      return {FillTemplate(drop, {parts.join(QStringLiteral(", "))})};
    }
    case ProviderType_PostGre: {
      QStringList names;
      // The owner is put in front unchanged, so it must already end in its dot, as
      // VDO_OwnerOfSchema returns it.
      for (const QString& name : AIndexNames) names.append(AOwner + name);
      return {FillTemplate(drop, {VDO_CommaText(names)})};
    }
    case ProviderType_MySQL: {
      QStringList statements;
      // VDO_CommaText gets a list of one name here, purely to quote the name where it needs it.
      for (const QString& name : AIndexNames)
        statements.append(FillTemplate(drop, {VDO_CommaText({name})}) + QStringLiteral(" ON ") +
                          AOwner + ATabName);
      return statements;
    }
    // Same form as for MySQL, but the table is named without its owner.
    case ProviderType_MSAccess: {
      QStringList statements;
      for (const QString& name : AIndexNames)
        statements.append(FillTemplate(drop, {VDO_CommaText({name})}) + QStringLiteral(" ON ") +
                          ATabName);
      return statements;
    }
    default: {
      QStringList statements;
      for (const QString& name : AIndexNames)
        statements.append(FillTemplate(drop, {VDO_CommaText({name})}));
      return statements;
    }
  }
}

// ---- The gateway's text operations -------------------------------------------------------

QString TVDODatabase::DBOwner() const { return VDO_OwnerOfSchema(FDatabaseSettings->Schema()); }

QString TVDODatabase::VDO_GetPrefixTabName(const QString& TabName) const {
  return VDO_PrefixTabName(TabName);
}

// Adds the owner only. With schema dbo, CITY becomes dbo.CITY here, VARDOK_CITY in
// VDO_GetPrefixTabName and dbo.VARDOK_CITY in VDO_GetSchemaPrefixTabName, so passing an already
// prefixed name to the last one would double the prefix.
QString TVDODatabase::VDO_GetSchemaTabName(const QString& TabName) const {
  return DBOwner() + TabName;
}

QString TVDODatabase::VDO_GetSchemaPrefixTabName(const QString& ATabName) const {
  // In one string: every statement of a data answer names its tables this way.
  const QString owner = DBOwner();
  QString name;
  name.reserve(owner.size() + kPrefix.size() + ATabName.size());
  name += owner;
  name += kPrefix;
  name += ATabName;
  return name;
}

QString TVDODatabase::VDO_GetObjOwner() const {
  // With this setting on, the user name of the database settings is not consulted. Otherwise it is
  // trimmed and raised to upper case, " app " giving "APP".
  if (FDatabaseSettings->ObjOwnerWSLogin()) return GetLoginUserNameUpper();
  return StrTrimBlanks(FDatabaseSettings->UserName()).toUpper();
}

QString TVDODatabase::VDO_GenSelFrom(const QString& FieldList) const {
  return VDO_SelectFromText(FieldList);
}

QString TVDODatabase::VDO_CreateSimpleSelect(const QString& TabName, bool Distinct,
                                             const QString& FieldList, const QString& Clausel,
                                             const QString& OrderBy, QString& ParamSQL) const {
  // The table name gets the owner but not the system prefix, so a caller that means a prefixed
  // table must pass the name with it. ParamSQL receives the same text as the return value.
  ParamSQL = VDO_SimpleSelectText(VDO_GetSchemaTabName(TabName), Distinct, FieldList, Clausel,
                                  OrderBy);
  return ParamSQL;
}

QString TVDODatabase::VDO_CreateSimpleSelect(const QString& TabName, bool Distinct,
                                             const QString& FieldList, const QString& Clausel,
                                             const QString& OrderBy) const {
  QString sql;
  return VDO_CreateSimpleSelect(TabName, Distinct, FieldList, Clausel, OrderBy, sql);
}

QString TVDODatabase::VDO_SQL_CombineOrClausels(const QStringList& Clausels) {
  return VDO_CombineOrClausels(Clausels);
}

QString TVDODatabase::VDO_ReformatVardokDateString(const QString& S) const {
  return VDO_DateLiteral(S, GetProviderType(), FDatabaseSettings->ParamDateFormat());
}

QString TVDODatabase::VDO_ReformatVardokDateTimeString(const QString& S) const {
  return VDO_DateTimeLiteral(S, GetProviderType(), FDatabaseSettings->ParamDateFormat());
}

QString TVDODatabase::VDO_FormatSQLParameter(const QString& S,
                                             TVardokFieldType VardokFieldType) const {
  return VDO_SQLParameterLiteral(S, VardokFieldType, GetProviderType(),
                                 FDatabaseSettings->ParamDateFormat());
}

QString TVDODatabase::VDO_FormatPortalParameter(const QString& S, TVardokFieldType VardokFieldType,
                                                QString& FinalCondition) const {
  return VDO_PortalParameterLiteral(S, VardokFieldType, GetProviderType(),
                                    FDatabaseSettings->ParamDateFormat(), FinalCondition);
}

bool TVDODatabase::VDO_StringContainsWildCard(const QString& S) const {
  // A joker character that is meant literally counts as a wildcard too, as no escaping is looked
  // at.
  return S.contains(SingleJoker()) || S.contains(MultiJoker());
}

QString TVDODatabase::VDO_SingleJoker(qint32 Len) const {
  QString s;
  // Builds a pattern for exactly Len characters: with "_" as the joker, 3 gives "___". Zero or a
  // negative length gives an empty text.
  for (qint32 i = 0; i < Len; ++i) s += SingleJoker();
  return s;
}
