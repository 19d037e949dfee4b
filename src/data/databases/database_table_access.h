#pragma once
// Small helpers the database Parts share over the gateway: literals, configuration
// values, one DDL command run through the gateway's command set, reading rows into a
// table by column name, and writing one row given as texts by field position.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/database/command_model.h"

class TVDOBASDatabase;
class TVClass_FieldDefs;
class TVClass_Table;

// A text literal of the connection's product.
QString DBT_Quote(const TVDOBASDatabase& ADb, const QString& AText);
// The project list of the connection comes from the customer project manager
// (its data source is "VARDOK_ZELK_PRJ").
bool UsesCustomerProjectManager(const TVDOBASDatabase& ADb);
// The value of a line "AName=value" of the connection's configuration section.
QString DBT_ConfigParam(const TVDOBASDatabase& ADb, const QString& AName);
// Runs the command in a DDL command set of its own; the command takes the results
// (the table definition as the table is, TabExists, StrCheckOK).
void DBT_RunDDLCommand(TVDOBASDatabase& ADb, TVDO_DF_DDLCommand& ACommand);
// Reads the rows of a select into the table, columns matched by name; with AExpand the
// result columns the structure lacks are appended to it first. Returns the row count.
qint32 DBT_ReadTable(TVDOBASDatabase& ADb, const QString& ASelect, TVClass_Table& ATable,
                     bool AExpand);
// One parameterised INSERT of all fields, UPDATE of all fields keyed by AKeyField, or
// DELETE keyed by AKeyField, with the values given by field position (blobs left out).
void DBT_RecordActionExecute(TVDOBASDatabase& ADb, TExeCmdAction AAction,
                             const QStringList& AValues, const QString& ATableName,
                             const QString& AKeyField, const TVClass_FieldDefs& AFieldDefs);
