#include "service/data/data_container.h"

#include <nlohmann/json.hpp>

#include "model/framework/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokDataset, TV_Vardok, 1703, {1, "Descriptor", "TV_PropertyString"},
                       {2, "DataFormat", "TV_PropertyByte"}, {3, "Table", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokDatasets, TV_Vardok, 1704, {0, "VardokDataset", "TVClass_VardokDataset"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokDataContainer, TV_Vardok, 1706,
                       {1, "VardokDatasets", "TVClass_VardokDatasets"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_VardokDataset, VPublished("Descriptor", &TVClass_VardokDataset::Descriptor),
                            VPublished("DataFormat", &TVClass_VardokDataset::GetDataFormat))
VARDOK_PUBLISHED_PROPERTIES(TVClass_VardokDataContainer,
                            VPublished("VardokDatasets", &TVClass_VardokDataContainer::VardokDatasets))

void TVClass_VardokDataset::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetDataFormat(dsf_JSON);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_VardokDataset::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Descriptor"), QStringLiteral("DataFormat")};
}

void TVClass_VardokDataset::AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) {
  const std::string text = Table().toStdString();
  nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!value.is_discarded()) AJSONObject["Dataset"] = std::move(value);
}

void TVClass_VardokDatasets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokDataset::StaticClass());
}

void TVClass_VardokDatasets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokDataset::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

void TVClass_VardokDataContainer::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VardokDatasets>(1);
}

void TVClass_VardokDataContainer::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("VardokDatasets")};
}

TVClass_VardokDataset* TVClass_VardokDataContainer::AddDataset(const QString& ADescriptor, const QString& ATable) {
  auto* dataset = VardokDatasets()->AddClassToCollection<TVClass_VardokDataset>();
  dataset->SetDescriptor(ADescriptor);
  dataset->SetDataFormat(dsf_JSON);
  dataset->SetTable(ATable);
  return dataset;
}
