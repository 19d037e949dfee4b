// The automation entry points of the databases node that open a database for a caller
// outside the tree.
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "objectmanager/nodes/om_database_nodes.h"

TVOMDB_Database* TVOMDB_Databases::COM_OpenDatabase(const QString& DatabaseName, const QString& UserName,
                                                    const QString& Password) {
  TVOMDB_Database* node = FindDatabaseByName(DatabaseName);
  if (!node) {
    VOMAutomationErrorCode = 6;
    throw EVardokError::CreateResFmt(2465, {DatabaseName});
  }
  // A blank marks the login as given, so the open asks for none.
  TVClass_DatabaseSettings* settings = node->Database()->VDODatabase()->DatabaseSettings();
  settings->SetUserName(UserName.isEmpty() ? QStringLiteral(" ") : UserName);
  settings->SetPassword(Password.isEmpty() ? QStringLiteral(" ") : Password);
  node->IgnoreWhere = true;
  try {
    node->ExpandNode();
  } catch (...) {
    node->IgnoreWhere = false;
    throw;
  }
  node->IgnoreWhere = false;
  return node;
}
