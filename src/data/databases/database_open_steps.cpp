// The step of opening a project that the stored default queries of a database add.
// (Layer-query and document tables: database_layer_queries.cpp, database_documents.cpp.)

#include "data/databases/database.h"

void TVClass_Database::PROJECT_BuildDefaultQueries(TVClass_DatabaseProject&) {}
