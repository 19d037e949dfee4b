#include "data/queries/system_queries.h"

#include <memory>

#include "core/file_utils.h"
#include "data/queries/query.h"
#include "model/framework/class_registry.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VQSystemQuery, TV_Vardok, 1254, {1, "VQQuery", "TVClass_VQQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQSystemQueries, TV_Vardok, 1255, {0, "VQSystemQuery", "TVClass_VQSystemQuery"})

namespace {
std::unique_ptr<TVClass_VQSystemQueries>& SystemQueriesRoot() {
  static std::unique_ptr<TVClass_VQSystemQueries> root;
  return root;
}
}  // namespace

void TVClass_VQSystemQuery::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQQuery>(1);
}

void TVClass_VQSystemQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FileName.clear();
}

void TVClass_VQSystemQuery::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_VQSystemQuery*>(Source)) FileName = s->FileName;
}

QString TVClass_VQSystemQuery::GetUserClassName() const { return ExtractFileNameNoExt(FileName); }

TVClass_VQQuery* TVClass_VQSystemQuery::GetVQQuery() const { return GetObjectAs<TVClass_VQQuery>(1); }

void TVClass_VQSystemQueries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQSystemQuery::StaticClass());
}

void TVClass_VQSystemQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VQSystemQuery::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 4601;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

TVClass_VQSystemQuery* TVClass_VQSystemQueries::SystemQuery(qint32 Index) const {
  return static_cast<TVClass_VQSystemQuery*>(At(Index));
}

TVClass_VQSystemQueries* VQSystemQueries() { return SystemQueriesRoot().get(); }
void CreateVQSystemQueries() { SystemQueriesRoot() = TVClass_VQSystemQueries::CreateRoot(); }
void FreeVQSystemQueries() { SystemQueriesRoot().reset(); }
