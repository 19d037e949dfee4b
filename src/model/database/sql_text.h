#pragma once
// SQL and DDL text of the database products.
//
// Table names get the system prefix and the schema owner; values that a caller puts
// into SQL text become literals of the connected product; every DDL statement of the
// gateway has its product form here. The routines are pure text: they take the
// product, the owner, the date format and the DDL texts as arguments, so that the
// forms of products without a server on this platform can be checked as text. The
// gateway (vdo_database.h) answers the same questions from its settings.
//
// Safety: a value never enters SQL text unchecked. Numbers are checked against the
// number syntax, dates are read and written again, everything else is a quoted text
// literal (MySQL: backslashes doubled as well, and the gateway keeps the session in
// the mode that reads them so). A value that cannot be made safe raises.

#include <QString>
#include <QStringList>

#include "model/database/provider_ddl.h"

class TVDO_DF_FldEntry;
class TVDO_DF_TabDef;
class TVClass_DatabaseSettingsDDL;
enum TVardokFieldType : quint8;

// ---- Naming ---------------------------------------------------------------------------
// The schema text with a "." appended when it is not empty and has none at its end.
QString VDO_OwnerOfSchema(const QString& ASchema);
// "VARDOK_" + TabName.
QString VDO_PrefixTabName(const QString& ATabName);
// Whether the text is a table or column name that may stand in SQL text as it is:
// one or more parts separated by "." (owner, table), each a letter or "_" followed by
// letters, digits, "_", "$" or "#", or a double-quoted name without double quotes
// inside. Names from outside are checked with it before they reach a statement.
bool VDO_IsPlainSQLName(const QString& AName);

// ---- Select text ----------------------------------------------------------------------
// "SELECT " + FieldList + " FROM ".
QString VDO_SelectFromText(const QString& AFieldList);
// The simple select of a schema table name: SELECT [DISTINCT] fields FROM T, then
// "  WHERE " clause and "  ORDER BY " order when given.
QString VDO_SimpleSelectText(const QString& ASchemaTabName, bool ADistinct,
                             const QString& AFieldList, const QString& AClausel,
                             const QString& AOrderBy);
// Each line in parentheses, joined by " OR "; empty for no lines.
QString VDO_CombineOrClausels(const QStringList& AClausels);

// ---- Literals -------------------------------------------------------------------------
// A text literal of the product: single quotes doubled; MySQL also doubles backslashes.
QString VDO_QuoteSQLText(const QString& S, TVDO_ProviderType AProvider);
// A "dd.mm.yyyy" date as a literal by the date format ("NUMERIC": the serial number;
// otherwise the format is the pattern, see the gateway). Oracle: TO_DATE(...). Empty
// for an empty text and for a text that is no date.
QString VDO_DateLiteral(const QString& S, TVDO_ProviderType AProvider,
                        const QString& AParamDateFormat);
// A date-time in the system's text form ("dd.mm.yyyy hh:nn:ss:zzz", the time optional)
// as a literal by the date format; empty for an empty text. A text that is no
// date-time raises EVardokError.
QString VDO_DateTimeLiteral(const QString& S, TVDO_ProviderType AProvider,
                            const QString& AParamDateFormat);
// The literal of a value stored in a query definition: numbers checked (an empty text
// stays empty), dates and date-times written by the date format, every other kind a
// quoted text literal.
QString VDO_SQLParameterLiteral(const QString& S, TVardokFieldType AFieldType,
                                TVDO_ProviderType AProvider, const QString& AParamDateFormat);
// A portal or user parameter: returns the plain form and gives in AFinalCondition the
// form to substitute into SQL text. Numbers: "," read as "." and checked, else raises;
// dates and date-times: read flexibly, written by the date format (empty when
// unreadable); every other kind, unknown included: the plain text and, to substitute,
// a quoted text literal.
QString VDO_PortalParameterLiteral(const QString& S, TVardokFieldType AFieldType,
                                   TVDO_ProviderType AProvider, const QString& AParamDateFormat,
                                   QString& AFinalCondition);

// ---- DDL ------------------------------------------------------------------------------
// The names joined by ","; a name holding a blank, a comma or a double quote in double
// quotes (inner double quotes doubled).
QString VDO_CommaText(const QStringList& ANames);
// The column type of a field entry: DDLVARCHAR(len), DDLINTEGER, ... by its kind.
QString VDO_DDLFieldTypeText(const TVDO_DF_FldEntry& AEntry,
                             const TVClass_DatabaseSettingsDDL& ADDL);
// "CREATE TABLE T (name type, name type, ...)".
QString VDO_DDLCreateTable(const QString& ASchemaTabName, const TVDO_DF_TabDef& ATabDef,
                           const TVClass_DatabaseSettingsDDL& ADDL);
// The index name of the field at the 0-based position: N + "_I" + (position + 1).
QString VDO_DDLIndexName(const QString& ATabName, qint32 AFieldIndex);
// "CREATE [UNIQUE] INDEX name ON T (field)".
QString VDO_DDLCreateIndex(const QString& AIndexName, const QString& ASchemaTabName,
                           const QString& AFieldName, bool AUnique);
// "CREATE INDEX N_C<line> ON T (columns)" of the 0-based line of the combination list.
QString VDO_DDLCreateCombinationIndex(const QString& ATabName, const QString& ASchemaTabName,
                                      qint32 ALineIndex, const QString& AColumns);
// "DROP TABLE T".
QString VDO_DDLDropTable(const QString& ASchemaTabName);
// "ALTER TABLE T " + DDLADDCOLUMN + " name type".
QString VDO_DDLAddColumn(const QString& ASchemaTabName, const QString& AFieldName,
                         const QString& ATypeText, const TVClass_DatabaseSettingsDDL& ADDL);
// "ALTER TABLE T " + DDLALTERCOLUMN filled with name and type (a template with "%s"),
// or followed by " name type". Empty when DDLALTERCOLUMN is empty (the product needs no
// statement).
QString VDO_DDLModifyColumn(const QString& ASchemaTabName, const QString& AFieldName,
                            const QString& ATypeText, const TVClass_DatabaseSettingsDDL& ADDL);
// The statements that drop the columns, one clause per column: PostgreSQL, MySQL and
// Firebird in one ALTER TABLE with a clause each, SQLite and Access one statement per
// column, SQL Server and the others one clause listing the names.
QStringList VDO_DDLDropColumns(TVDO_ProviderType AProvider, const QString& ASchemaTabName,
                               const QStringList& ANames, const TVClass_DatabaseSettingsDDL& ADDL);
// The statements that drop the indexes of a table (N without owner): SQL Server and
// PostgreSQL in one statement (PostgreSQL names carry the owner, as its indexes live in
// the table's schema), MySQL "DROP INDEX i ON T", every other product one statement
// per index.
QStringList VDO_DDLDropIndexes(TVDO_ProviderType AProvider, const QString& ATabName,
                               const QString& AOwner, const QStringList& AIndexNames);
