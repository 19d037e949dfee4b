#pragma once
// The writer of the data answers' JSON: the dataset JSON of a result (docs/data-api-json.md)
// written row by row as the cursor reads it, in one pass, without filling a memory table and
// without parsing JSON it wrote. A container answer is written in the form of the data
// container's JSON export (indented by four), a single dataset compactly.
//
// The text is the one that filling a memory table from the same select and writing it
// through TDataHelperBase::BuildJSON (in a TVClass_VardokDataContainer for containers)
// gives: the same fields (hidden key fields left out, names as the schema writes them), the
// same value forms, the same spacing.

#include <QHash>
#include <QString>
#include <string>
#include <vector>

#include "model/tables/memory_table.h"

class TVDORowCursor;

class TDataJSONWriter {
 public:
  enum TForm { jwContainer, jwDataset };
  explicit TDataJSONWriter(TForm AForm);
  ~TDataJSONWriter();
  TDataJSONWriter(const TDataJSONWriter&) = delete;
  TDataJSONWriter& operator=(const TDataJSONWriter&) = delete;

  // ---- Container form ----------------------------------------------------------------------
  // Appends a dataset with the cursor's rows.
  void AddDataset(const QString& ADescriptor, TVDORowCursor& ARows);
  // Appends a dataset given as dataset JSON text (a text that is no JSON gives the
  // dataset no "Dataset" member, as the container's export does).
  void AddDataset(const QString& ADescriptor, const QString& ATable);

  // ---- Dataset form ------------------------------------------------------------------------
  // The one dataset of the answer.
  void WriteDataset(TVDORowCursor& ARows);

  // Fields by upper-case name whose type and size the datasets written afterwards give
  // instead of the database's: the products report texts, memos, dates and time stamps
  // each in their own way (the embedded database declares a date "DATETIME" and a text
  // without its length; two servers count lengths in bytes), the field definitions say
  // what they are on every database.
  void SetFields(const QHash<QString, TVardokMemField>& AFields) { FFields = AFields; }

  // The answer (the container closed).
  QString Text();
  // The same as UTF-8, as it goes out.
  QByteArray Bytes();

  // A column name as the answer shows it: PostgreSQL answers unquoted names in lower
  // case; the answer shows them as the schema writes them.
  static QString ShownFieldName(const QString& AName);

 private:
  void Item();
  void Open(char ABracket);
  void Close(char ABracket);
  void Key(const char* AKey);
  void String(const char* AData, size_t ASize);
  void String(const QString& AText);
  void Integer(qint64 AValue);
  void BeginDataset(const QString& ADescriptor);
  void Rows(TVDORowCursor& ARows);

  bool FPretty;
  QHash<QString, TVardokMemField> FFields;
  std::string FOut;
  // Per open object or array: whether it has an item yet.
  std::vector<bool> FOpen;
};
