#pragma once
// Registering object types in a database: the options and the table check that also
// serves a bare gateway (objects moved to and from any connected database).

#include <QString>
#include <QtGlobal>

class TVDOBASDatabase;
class TVClass_ObjectTypeDefinitions;

// Bits of TObjectTypeRegisterOptions.
enum TObjectTypeRegisterOption : quint8 {
  otrop_MustExist = 0,                   // the database's system tables must hold the type
  otrop_WithoutLoadingDictionaries = 1,
  otrop_LoadTabsDictionaries = 2,        // dictionary load option 2 instead of 0
};
using TObjectTypeRegisterOptions = quint8;

// Checks (creating what is missing) the tables APrefix + descriptor of every core
// structure of the type not yet checked: the main table (the class-data columns for a
// class-data structure), its "DEF_" table and its "HIS_" table, in one DDL command set.
// The structures are then marked checked and carry the physical column types and the
// default, history and class-table field lists. With AWithPrjID the tables lead with
// the project id. A failure leaves the structures unmarked.
void OBJECTTYPE_CheckTablesOn(TVDOBASDatabase& ADb, TVClass_ObjectTypeDefinitions& ADefinitions,
                              const QString& AObjectType, const QString& APrefix, bool AWithPrjID);
