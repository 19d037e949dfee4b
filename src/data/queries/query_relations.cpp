#include "data/queries/query_relations.h"

#include "model/framework/collection_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QueryParameterInfo, TV_Vardok, 1695,
                       {1, "DataType", "TV_PropertyString"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "DisplayName", "TV_PropertyString"},
                       {4, "DefaultValue", "TV_PropertyString"},
                       {5, "FilterOperator", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QueryParameterInfos, TV_Vardok, 1696,
                       {0, "QueryParameterInfo", "TVClass_QueryParameterInfo"})

void TVClass_QueryParameterInfo::InitProperties() {
  inherited::InitProperties();
  for (quint8 i = 1; i <= 5; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_QueryParameterInfos::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_QueryParameterInfo::StaticClass());
}

void TVClass_QueryParameterInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_QueryParameterInfo::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.MinItemCount = 0;
}
