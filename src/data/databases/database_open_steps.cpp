// The steps of the open sequence and of opening a project that the object-type,
// measurement, stored-definition, layer-query and document tables of a database add.
// Until those tables are served here, a step leaves the database as the schema check
// made it: no object types, no data types, no stored queries, no layer-query or
// document tables.

#include "data/databases/database.h"

bool TVClass_Database::HasImperialObjects() { return false; }

void TVClass_Database::LAYERQUERIES_CheckTables(bool) { FHasLayerQueryTables = false; }

void TVClass_Database::DOCUMENTS_CheckTablesOnOpen(bool) { FHasDocumentTables = false; }

void TVClass_Database::PROJECT_BuildDefaultQueries(TVClass_DatabaseProject&) {}
