#include "service/data/data_container.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <QByteArrayView>
#include <QHash>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "core/vardok_error.h"
#include "service/data/data_write_support.h"
#include "service/web_request.h"
#include "model/tables/memory_table.h"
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

// The place of each position of a JSON text (ascending): the keys and array indexes ("#N")
// that lead to the value holding it, read without parsing, so a text that is no JSON from
// some point on still shows where its earlier parts stand. ANames gets the names of the
// tables' fields ("<table path>/#N") and the descriptors of datasets ("<path>/Descriptor").
std::vector<QStringList> JSONPlaces(const QString& AText, const QList<qsizetype>& APositions,
                                    QHash<QString, QString>& ANames) {
  struct TFrame {
    bool Array;
    qsizetype Index;
    QString Key;
    bool WantKey;
  };
  std::vector<TFrame> frames;
  std::vector<QStringList> places;
  const auto path = [&] {
    QStringList p;
    for (const TFrame& f : frames) p << (f.Array ? QStringLiteral("#%1").arg(f.Index) : f.Key);
    return p;
  };
  qsizetype next = 0;
  const auto reach = [&](qsizetype AEnd) {
    for (; next < APositions.size() && APositions.at(next) <= AEnd; ++next) places.push_back(path());
  };
  for (qsizetype i = 0; i < AText.size() && next < APositions.size(); ++i) {
    const QChar c = AText.at(i);
    if (c == u'"') {
      qsizetype end = i + 1;
      while (end < AText.size() && AText.at(end) != u'"') end += AText.at(end) == u'\\' ? 2 : 1;
      const QString content = AText.mid(i + 1, std::min(end, AText.size()) - i - 1);
      if (!frames.empty() && !frames.back().Array && frames.back().WantKey) {
        frames.back().Key = content;
        frames.back().WantKey = false;
        reach(end);
      } else {
        reach(end);
        const QStringList p = path();
        if (p.size() >= 3 && p.at(p.size() - 1) == u"Name" && p.at(p.size() - 3) == u"Fields")
          ANames.insert(p.mid(0, p.size() - 3).join(u'/') + u'/' + p.at(p.size() - 2), content);
        else if (!p.isEmpty() && p.last() == u"Descriptor")
          ANames.insert(p.join(u'/'), content);
      }
      i = end;
      continue;
    }
    reach(i);
    if (c == u'{' || c == u'[') {
      frames.push_back({c == u'[', 0, QString(), c == u'{'});
    } else if ((c == u'}' || c == u']') && !frames.empty()) {
      frames.pop_back();
    } else if (c == u',' && !frames.empty()) {
      if (frames.back().Array)
        ++frames.back().Index;
      else
        frames.back().WantKey = true;
    }
  }
  reach(AText.size());
  return places;
}

// A place as the poster knows it: the table's row and field of a cell ("Row 2: REMARK",
// after the dataset's descriptor in a container); else its line and column.
QString PlaceShown(const QString& AText, qsizetype APosition, const QStringList& APlace,
                   const QHash<QString, QString>& ANames) {
  const QStringList& p = APlace;
  const QHash<QString, QString>& names = ANames;
  for (qsizetype k = p.size() - 3; k >= 0; --k) {
    if (p.at(k) != u"Rows" || !p.at(k + 1).startsWith(u'#') || !p.at(k + 2).startsWith(u'#')) continue;
    const QStringList table = p.mid(0, k);
    const QString field = names.value(table.join(u'/') + u'/' + p.at(k + 2),
                                      QStringLiteral("column %1").arg(p.at(k + 2).mid(1).toLongLong() + 1));
    QString descriptor;
    if (!table.isEmpty() && table.last() == u"Dataset")
      descriptor = names.value(table.mid(0, table.size() - 1).join(u'/') + QStringLiteral("/Descriptor"));
    return (descriptor.isEmpty() ? QString() : descriptor + u' ') +
           QStringLiteral("Row %1: %2").arg(p.at(k + 1).mid(1).toLongLong() + 1).arg(field);
  }
  const QString before = AText.left(APosition);
  return QStringLiteral("line %1, column %2")
      .arg(before.count(u'\n') + 1)
      .arg(before.size() - (before.lastIndexOf(u'\n') + 1) + 1);
}

// Where the text stops being JSON, as the poster counts (lines, and characters in the
// line, from 1); empty when it is JSON. A lone surrogate ("\ud800" without its pair) is
// named with the cell that holds it.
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
    if (std::string_view(e.what()).find("surrogate") != std::string_view::npos) {
      const QString text = QString::fromStdString(AText);
      QHash<QString, QString> names;
      const std::vector<QStringList> places = JSONPlaces(text, {before.size()}, names);
      const QString place = PlaceShown(text, before.size(), places.front(), names);
      return QStringLiteral("%1: the text holds a lone surrogate (an escape \\uD800 to \\uDFFF without its pair), "
                            "which is no character (line %2, column %3).")
          .arg(place)
          .arg(line)
          .arg(column);
    }
    return QStringLiteral("The text is no JSON from line %1, column %2 on.").arg(line).arg(column);
  }
}

}  // namespace

void RefuseUndecodableText(const TVardokDecodedText& AText) {
  if (AText.Undecodable.isEmpty()) return;
  QHash<QString, QString> names;
  QStringList shown;
  const std::vector<QStringList> places = JSONPlaces(AText.Text, AText.Undecodable, names);
  for (qsizetype i = 0; i < AText.Undecodable.size(); ++i) {
    const QString place = PlaceShown(AText.Text, AText.Undecodable.at(i), places.at(size_t(i)), names);
    shown << QStringLiteral("%1: the text holds bytes that are no %2").arg(place, AText.Charset);
  }
  RefusePosted(VardokDataWrite::FaultLines(shown));
}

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

namespace {

// The field type of a type name of the posted table's JSON; ftUnknown for another name.
TFieldType PostedFieldType(const std::string& AName) {
  for (int t = ftUnknown; t <= ftSingle; ++t)
    if (AName == VardokMemFieldTypeName(TFieldType(t))) return TFieldType(t);
  return ftUnknown;
}

// Whether a posted value is of the kind a column of the type holds (null always is).
bool PostedValueFits(const nlohmann::ordered_json& AValue, TFieldType AType) {
  if (AValue.is_null()) return true;
  switch (VardokMemValueClass(AType)) {
    case TVardokMemValueClass::Integer:
      return AValue.is_number_integer();
    case TVardokMemValueClass::Boolean:
      return AValue.is_boolean();
    case TVardokMemValueClass::Real: {
      if (AValue.is_number()) return true;
      if (!AValue.is_string()) return false;
      static const QRegularExpression decimal(
          QStringLiteral("^\\s*[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?\\s*$|^(NaN|INF|-INF)$"));
      return decimal.match(QString::fromStdString(AValue.get<std::string>())).hasMatch();
    }
    default:
      return AValue.is_string();
  }
}

// The text of a posted scalar as it was written: a text as it stands, a number or true and
// false as the JSON writes them.
nlohmann::ordered_json PostedValueText(const nlohmann::ordered_json& AValue) {
  if (AValue.is_null() || AValue.is_string() || AValue.is_structured()) return AValue;
  return AValue.dump();
}

}  // namespace

// The posted table with its date and time columns declared as texts, and every column that
// holds a value its declared type cannot (a word in a number column, true in a number
// column, a number in a text column) declared a text column of the values as written. The
// table would read dates by its own ISO reading and refuse at the first value of another
// kind; as texts every value reaches the rule of the field it is written to, which reads the
// system's forms and refuses the rest naming row, field and value, all of them in one answer,
// whatever types the template of a database gave the columns. A text that is no table stays
// as it is (its reading raises).
QString PostedColumnsAsTexts(const QString& ATable) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ATable.toStdString(), nullptr, false);
  if (!doc.is_object() || !doc.contains("Fields") || !doc["Fields"].is_array()) return ATable;
  nlohmann::ordered_json* rows = doc.contains("Rows") && doc["Rows"].is_array() ? &doc["Rows"] : nullptr;
  const auto cell = [&](nlohmann::ordered_json& ARow, size_t AColumn) -> nlohmann::ordered_json* {
    return ARow.is_array() && AColumn < ARow.size() ? &ARow[AColumn] : nullptr;
  };
  bool changed = false;
  for (size_t i = 0; i < doc["Fields"].size(); ++i) {
    auto& field = doc["Fields"][i];
    if (!field.is_object() || !field.contains("Type") || !field["Type"].is_string()) continue;
    const TFieldType type = PostedFieldType(field["Type"].get<std::string>());
    const TVardokMemValueClass kind = VardokMemValueClass(type);
    const bool date = kind == TVardokMemValueClass::Date || kind == TVardokMemValueClass::Time ||
                      kind == TVardokMemValueClass::DateTime || type == ftTimeStampOffset;
    const bool text = type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo ||
                      type == ftFmtMemo || type == ftFixedChar || type == ftFixedWideChar || type == ftGuid;
    const bool scalar = text || kind == TVardokMemValueClass::Integer || kind == TVardokMemValueClass::Boolean ||
                        kind == TVardokMemValueClass::Real;
    bool misfit = false;
    for (size_t r = 0; scalar && !date && rows && r < rows->size() && !misfit; ++r)
      if (const auto* value = cell((*rows)[r], i); value && !value->is_structured() && !PostedValueFits(*value, type))
        misfit = true;
    if (!date && !misfit) continue;
    if (!text) {
      field["Type"] = "WideString";
      field.erase("Size");
    }
    for (size_t r = 0; rows && r < rows->size(); ++r)
      if (auto* value = cell((*rows)[r], i)) *value = PostedValueText(*value);
    changed = true;
  }
  return changed ? QString::fromStdString(doc.dump()) : ATable;
}
