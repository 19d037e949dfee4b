#pragma once
// The rows of a dataset JSON (the data API's table form) as name -> value maps, for tests
// that read answers of the data API.

#include <QString>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline std::vector<std::map<std::string, nlohmann::json>> Rows(const nlohmann::json& ATable) {
  std::vector<std::map<std::string, nlohmann::json>> rows;
  std::vector<std::string> names;
  for (const auto& f : ATable["Fields"]) names.push_back(f["Name"]);
  if (!ATable.contains("Rows")) return rows;
  for (const auto& r : ATable["Rows"]) {
    std::map<std::string, nlohmann::json> row;
    for (size_t i = 0; i < names.size() && i < r.size(); ++i) row[names[i]] = r[i];
    rows.push_back(row);
  }
  return rows;
}

// The datasets of a container answer.
inline nlohmann::json ContainerDatasets(const QString& AAnswer) {
  return nlohmann::json::parse(AAnswer.toStdString())["TVClass_VardokDataContainer"]["VardokDatasets"];
}
