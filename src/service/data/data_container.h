#pragma once
// The data container of the JSON data answers: a list of named datasets, each holding
// the dataset JSON of one table (docs/data-api-json.md). The container is sent with
// the model framework's JSON export, so each dataset's table arrives as nested JSON.

#include <vector>

#include "framework/persistent/tv_vardok.h"

class EVardokError;
struct TVardokDecodedText;

// The storage formats a dataset's table may be in; the data answers write 3.
enum TVardokDatasetFormat : quint8 { dsf_Auto = 0, dsf_XML = 1, dsf_Binary = 2, dsf_JSON = 3 };

class TVClass_VardokDataset : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokDataset, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  // "Dataset": the parsed table text (nothing when the text is no JSON).
  void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  qint32 GetDataFormat() const { return GetPVByte(2); }
  void SetDataFormat(qint32 V) { SetPVByte(2, quint8(V)); }
  QString Table() const { return GetPVString(3); }
  void SetTable(const QString& V) { SetPVString(3, V); }
};

class TVClass_VardokDatasets : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokDatasets, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_VardokDataContainer : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokDataContainer, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVClass_VardokDatasets* VardokDatasets() const { return GetObjectAs<TVClass_VardokDatasets>(1); }
  // Appends a dataset in JSON format.
  TVClass_VardokDataset* AddDataset(const QString& ADescriptor, const QString& ATable);
};

// One table of a posted data container: its descriptor and its table as dataset JSON text.
struct TPostedDataset {
  QString Descriptor;
  QString Dataset;
};

// Refuses (11177) a posted text that holds bytes its charset does not (Undecodable not
// empty): each place that holds them named once, a table's cell as "Row N: FIELD" (with
// its dataset's descriptor in a container), in the order of the text (by row, then field).
// Returns when the text has no such bytes.
void RefuseUndecodableText(const TVardokDecodedText& AText);

// The datasets of a posted data container in the form the data answers write it, in
// order. Raises 11177 with the reason for anything else (no JSON, no container, a dataset
// without a descriptor or without its table).
std::vector<TPostedDataset> ReadPostedDatasets(const QString& AText);

// Refuses a posted text that the memory table could not read (11177, EC_WebRequestError)
// with a short reason of ours: where the text stops being JSON, else the table's reason
// (AError). Neither the posted text nor the JSON library's wording goes back to the client.
[[noreturn]] void RefusePostedText(const QString& AText, const EVardokError& AError);

// The posted table (dataset JSON) with its date and time columns declared as texts, and each
// column that holds a value its declared type cannot (a word or true in a number column, a
// number in a text column) declared a text column of its values as written, so that every
// value reaches the rule of the field it is written to and every fault is told at once. A
// text that is no table comes back as it is.
QString PostedColumnsAsTexts(const QString& ATable);
