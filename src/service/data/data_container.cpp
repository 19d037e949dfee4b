#include "service/data/data_container.h"

#include <nlohmann/json.hpp>

#include "core/vardok_error.h"
#include "framework/persistent/vardok_published.h"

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

std::vector<TPostedDataset> ReadPostedDatasets(const QString& AText) {
  const auto refuse = [&AText]() -> std::vector<TPostedDataset> {
    throw EVardokError::CreateResFmt(11177, {AText.left(1000)}, EC_WebRequestError);
  };
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(AText.toStdString(), nullptr, false);
  if (!doc.is_object() || !doc.contains("TVClass_VardokDataContainer")) return refuse();
  const nlohmann::ordered_json& container = doc["TVClass_VardokDataContainer"];
  if (!container.is_object() || !container.contains("VardokDatasets") || !container["VardokDatasets"].is_array())
    return refuse();
  std::vector<TPostedDataset> datasets;
  for (const nlohmann::ordered_json& d : container["VardokDatasets"]) {
    if (!d.is_object() || !d.contains("Descriptor") || !d["Descriptor"].is_string() || !d.contains("Dataset") ||
        !d["Dataset"].is_object())
      return refuse();
    datasets.push_back({QString::fromStdString(d["Descriptor"].get<std::string>()),
                        QString::fromStdString(d["Dataset"].dump())});
  }
  return datasets;
}
