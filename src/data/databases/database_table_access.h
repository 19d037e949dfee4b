#pragma once
// What the database Parts need of tables in a database: one DDL command run against
// the real table (exists, check, check-or-create, create), text column lengths, column
// changes, index lists, reading rows as texts and writing one row by key.
//
// A DDL command's TabDef comes back describing the table as it is: the fields of the
// command in their order with the physical column type, length and position, then
// (with ctopt_AppendExtendedFields) the extension fields, then (with
// ctopt_ExpandStructure) every further column of the table. A missing column of the
// command raises 1888 under 1892; a missing table in check mode raises 1882 with 1879.
// Text lengths come from the catalogues of the servers; SQLite keeps any text in any
// column and reports no length, so its columns never need widening.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/database/command_model.h"

class TVDOBASDatabase;
class TVClass_FieldDefs;
class TVClass_Table;

// One column as the database has it.
struct TDBColumnInfo {
  QString Name;
  TVardokFieldType FieldType;
  TFieldType PhysicalType = ftUnknown;
  // Characters of a text column; 0 when unknown or unlimited.
  qint32 TextLength = 0;
  qint32 PhysIndex = 0;
};

// A text literal of the connection's product.
QString DBT_Quote(const TVDOBASDatabase& ADb, const QString& AText);
// "(PRJ_ID = 'id')", "(ProjectGUID = 'guid')" and the object condition
// "(PRJ_ID = 'id') AND (LOCID = n)".
QString DBT_ProjectIDCondition(const TVDOBASDatabase& ADb, const QString& APrjID);
QString DBT_ProjectGUIDCondition(const TVDOBASDatabase& ADb, const QString& AGUID);
QString DBT_ObjectIDCondition(const TVDOBASDatabase& ADb, const QString& APrjID, qint32 AObjectID);
// The literal of the INVID pattern of an object: project id, the object number with four
// digits and six single-character wildcards.
QString DBT_INVIDJoker(const TVDOBASDatabase& ADb, const QString& APrjID, qint32 AObjectID);
// "SELECT Count(field) AS VCNT" over the rows of the table (name without owner) that
// match the condition; 0 when the value is no number.
qint32 DBT_GetRecordCount(TVDOBASDatabase& ADb, const QString& ATableName, const QString& AField,
                          const QString& ACondition);
// The first column of every row as text.
qint32 DBT_ReadFieldValues(TVDOBASDatabase& ADb, const QString& ASelect, QStringList& AList);

// The project list of the connection comes from the customer project manager
// (its data source is "VARDOK_ZELK_PRJ").
bool UsesCustomerProjectManager(const TVDOBASDatabase& ADb);
// The value of a line "AName=value" of the connection's configuration section.
QString DBT_ConfigParam(const TVDOBASDatabase& ADb, const QString& AName);

// The column type that binds values of a field kind.
TFieldType DBT_BindTypeOf(TVardokFieldType AFieldType);
// The table's columns in their order (ATableName without owner); false when the table
// does not exist.
bool DBT_ReadColumns(TVDOBASDatabase& ADb, const QString& ATableName,
                     QList<TDBColumnInfo>& AColumns);
// Runs one DDL command; see the header comment.
void DBT_RunDDLCommand(TVDOBASDatabase& ADb, TVDO_DF_DDLCommand& ACommand);
// Creates the table with its indexes (indexed fields and combination indexes).
void DBT_CreateTable(TVDOBASDatabase& ADb, const QString& ATableName, const TVDO_DF_TabDef& ATabDef,
                     const QStringList& ACombinationIndexDefs);
void DBT_CreateIndexes(TVDOBASDatabase& ADb, const QString& ATableName,
                       const TVDO_DF_TabDef& ATabDef, const QStringList& ACombinationIndexDefs);
void DBT_AddColumn(TVDOBASDatabase& ADb, const QString& ATableName, const TVDO_DF_FldEntry& AEntry);
// Changes the column's type to the entry's; nothing where the product needs no statement.
void DBT_ModifyColumn(TVDOBASDatabase& ADb, const QString& ATableName,
                      const TVDO_DF_FldEntry& AEntry);
// Reads the rows of a select into the table as texts, by column name; with AExpand the
// result columns the structure lacks are appended to it first. Returns the row count.
qint32 DBT_ReadTable(TVDOBASDatabase& ADb, const QString& ASelect, TVClass_Table& ATable,
                     bool AExpand);
// The text of a value as the table model keeps it (numbers with ".", dates "dd.mm.yyyy").
QString DBT_ValueText(const QVariant& AValue);
// One parameterised INSERT of all fields, UPDATE of all fields keyed by AKeyField, or
// DELETE keyed by AKeyField, with the values given by field position (blobs left out).
void DBT_RecordActionExecute(TVDOBASDatabase& ADb, TExeCmdAction AAction,
                             const QStringList& AValues, const QString& ATableName,
                             const QString& AKeyField, const TVClass_FieldDefs& AFieldDefs);
