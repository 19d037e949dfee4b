/*
 * Both methods resolve the node in VOMClass to its executed object query through NodeQuery, then
 * pass that query with Database to a locally created query method that does the work. Without a
 * query they return silently.
 */
#include "exchange/formats/query_node_methods.h"

#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "exchange/publication/object_query_methods.h"
#include "objectmanager/publication_node_access.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportGroundDescriptions, TVClass_PublicationMethod, 1275)
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodUnzipDataSequences, TVClass_PublicationMethod, 1312)

namespace {
// Gives null when no ExecutedObjectQuery callback is registered, so callers must check the result
// before use.
TVClass_VQQuery* NodeQuery(TV_Vardok* ANode) {
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  return access.ExecutedObjectQuery ? access.ExecutedObjectQuery(ANode) : nullptr;
}
}  // namespace

QString TVClass_PublicationMethodExportGroundDescriptions::GetUserClassName() const { return GetMsgText(4294); }

void TVClass_PublicationMethodExportGroundDescriptions::Execute() {
  TVClass_VQQuery* query = NodeQuery(VOMClass);
  if (!query) return;
  auto method = TVClass_QueryMethod_ExportGroundDescriptions::CreateLocal();
  method->Execute(Database, query, FDescriptionTypeDesc);
}

QString TVClass_PublicationMethodUnzipDataSequences::GetUserClassName() const { return GetMsgText(2796); }

void TVClass_PublicationMethodUnzipDataSequences::Execute() {
  TVClass_VQQuery* query = NodeQuery(VOMClass);
  if (!query) return;
  auto method = TVClass_QueryMethod_ExtractDataSequences::CreateLocal();
  method->Execute(Database, query);
  // Reached only after the extraction returned without throwing; a missing query shows no message,
  // and automation runs never open the dialog.
  if (!InAutomationMode()) ShowMessageBoxRes(2410, 2135, mtInformation);
}
