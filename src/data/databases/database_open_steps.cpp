// The steps of the open sequence and of opening a project that the object-type,
// measurement, stored-definition, layer-query and document tables of a database add.
// Until those tables are served here, a step leaves the database as the schema check
// made it: no object types, no data types, no stored queries, no layer-query or
// document tables.

#include "data/databases/database.h"

void TVClass_Database::OBJECTTYPE_ReloadSystemData() {}

void TVClass_Database::OBJECTTYPE_PrepareLOCTYPESFields() { LOCTYPESField_GENVERS = -1; }

void TVClass_Database::MEASUREMENTS_LoadSystemData() {}

void TVClass_Database::MEASUREMENTS_ReadMESREGFieldIndexes() {
  MESREGField_PARSMPID = -1;
  MESREGField_VARDOKGUID = -1;
}

bool TVClass_Database::OBJECT_CheckDataSequenceRegistration(QStringList& AErrors) {
  AErrors.clear();
  return true;
}

bool TVClass_Database::HasImperialObjects() { return false; }

void TVClass_Database::QUERY_LoadDatabaseQueries() {}

void TVClass_Database::LAYERQUERIES_CheckTables(bool) { FHasLayerQueryTables = false; }

void TVClass_Database::DOCUMENTS_CheckTablesOnOpen(bool) { FHasDocumentTables = false; }

void TVClass_Database::PROJECT_BuildDefaultQueries(TVClass_DatabaseProject&) {}

void TVClass_Database::QUERY_LoadProjectInfo(TVClass_DatabaseProject&) {}

void TVClass_Database::MEASUREMENTS_MESSTRS_FIELDUPDATE(const QString&, const QString&) {}

void TVClass_Database::OBJECTTYPE_LOCSTRS(TExeCmdAction, const QString&) {}

void TVClass_Database::OBJECTTYPE_UpdateLOCTYPES(const QString&) {}
