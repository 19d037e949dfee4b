#include "exchange/publication/publication_object_steps.h"

#include <memory>

#include "core/messages.h"
#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "exchange/publication/object_query_methods.h"
#include "objectmanager/publication_node_access.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/object_type_definitions.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElementExportGroundDesc, TVClass_PublicationElement, 1310,
                       {6, "DescriptionTypeMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElementUnzipDataSequences, TVClass_PublicationElement, 1311)

namespace {
// The node's objects as an executed query; nil when the node cannot describe them.
std::unique_ptr<TVClass_VQQuery> ExecutedNodeQuery(TVClass_Database* ADatabase, TV_Vardok* ANode) {
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  if (!ADatabase || !ANode || !access.PrepareObjectQuery) return nullptr;
  auto query = TVClass_VQQuery::CreateRoot();
  if (!access.PrepareObjectQuery(ANode, query.get())) return nullptr;
  ADatabase->QUERY_Execute(*query, nullptr, TVQ_ParamsSourceOptions{tsqps_DisableDialog}, QString(), {});
  return query;
}
}  // namespace

void TVClass_PublicationElementExportGroundDesc::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(6);
}

QString TVClass_PublicationElementExportGroundDesc::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(4294) : Name();
}

bool TVClass_PublicationElementExportGroundDesc::Execute(TVClass_Database* Database, TV_Vardok* VOMClass) {
  std::unique_ptr<TVClass_VQQuery> query = ExecutedNodeQuery(Database, VOMClass);
  if (!query) return true;
  const TVClass_ObjectTypeDefinitions* defs = Database->ObjectTypeDefinitions();
  QString descriptor = defs ? defs->GroundDescription_GetObjectStructureDescriptor() : QString();
  if (!DescriptionTypeMacro().isEmpty()) descriptor += u':' + DescriptionTypeMacro();
  auto method = TVClass_QueryMethod_ExportGroundDescriptions::CreateLocal();
  method->Execute(Database, query.get(), descriptor);
  return !GlobalAbortFlag;
}

QString TVClass_PublicationElementUnzipDataSequences::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(2796) : Name();
}

bool TVClass_PublicationElementUnzipDataSequences::Execute(TVClass_Database* Database, TV_Vardok* VOMClass) {
  std::unique_ptr<TVClass_VQQuery> query = ExecutedNodeQuery(Database, VOMClass);
  if (!query) return true;
  auto method = TVClass_QueryMethod_ExtractDataSequences::CreateLocal();
  method->Execute(Database, query.get());
  return !GlobalAbortFlag;
}
