#include "service/data/data_container.h"

#include <algorithm>
#include <string>

#include <QByteArrayView>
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

namespace {

[[noreturn]] void RefusePosted(const QString& AReason) {
  throw EVardokError::CreateResFmt(11177, {AReason}, EC_WebRequestError);
}

// Where the text stops being JSON, as the poster counts (lines, and characters in the
// line, from 1); empty when it is JSON.
QString JSONFault(const std::string& AText) {
  if (QByteArrayView(AText.data(), qsizetype(AText.size())).trimmed().isEmpty()) return QStringLiteral("The text is empty.");
  try {
    [[maybe_unused]] const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(AText);
    return QString();
  } catch (const nlohmann::json::parse_error& e) {
    // The library counts the byte it stopped at from 1.
    const size_t at = std::min(AText.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
    const QString before = QString::fromUtf8(AText.data(), qsizetype(at));
    const qsizetype line = before.count(u'\n') + 1;
    const qsizetype column = before.size() - (before.lastIndexOf(u'\n') + 1) + 1;
    return QStringLiteral("The text is no JSON from line %1, column %2 on.").arg(line).arg(column);
  }
}

}  // namespace

void RefusePostedText(const QString& AText, const EVardokError& AError) {
  const QString fault = JSONFault(AText.toStdString());
  RefusePosted(fault.isEmpty() ? AError.Message() : fault);
}

std::vector<TPostedDataset> ReadPostedDatasets(const QString& AText) {
  const std::string text = AText.toStdString();
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded()) RefusePosted(JSONFault(text));
  const QString noContainer = QStringLiteral("The text is no \"TVClass_VardokDataContainer\" with its \"VardokDatasets\".");
  if (!doc.is_object() || !doc.contains("TVClass_VardokDataContainer")) RefusePosted(noContainer);
  const nlohmann::ordered_json& container = doc["TVClass_VardokDataContainer"];
  if (!container.is_object() || !container.contains("VardokDatasets") || !container["VardokDatasets"].is_array())
    RefusePosted(noContainer);
  std::vector<TPostedDataset> datasets;
  for (const nlohmann::ordered_json& d : container["VardokDatasets"]) {
    if (!d.is_object() || !d.contains("Descriptor") || !d["Descriptor"].is_string() || !d.contains("Dataset") ||
        !d["Dataset"].is_object())
      RefusePosted(QStringLiteral("A dataset of the container has no \"Descriptor\" or no \"Dataset\" table."));
    datasets.push_back({QString::fromStdString(d["Descriptor"].get<std::string>()),
                        QString::fromStdString(d["Dataset"].dump())});
  }
  return datasets;
}
