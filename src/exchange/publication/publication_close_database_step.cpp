#include "exchange/publication/publication_close_database_step.h"

#include <memory>

#include "core/messages.h"
#include "objectmanager/method_lists.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElementCloseDatabase, TVClass_PublicationElement, 1315)

namespace {
// The host's start-up request that closes the database and refreshes the tree.
constexpr qint32 kCloseDatabaseStartupMethod = 81;
}  // namespace

QString TVClass_PublicationElementCloseDatabase::GetUserClassName() const { return GetMsgText(2326); }

bool TVClass_PublicationElementCloseDatabase::Execute(TVClass_Database* /*Database*/, TV_Vardok* /*VOMClass*/) {
  StartupMethods().Add(std::make_unique<TV3_StartupMethod>(kCloseDatabaseStartupMethod, 0));
  return true;
}
