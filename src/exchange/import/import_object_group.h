#pragma once
// The object-group import: the records of an outside file (read into an import table
// by the caller) are matched against the database's objects by configured field
// links, and the objects found fill an object group (a stored query result). The
// configuration is kept as a file of its own ("VARDOK-IMPORTOBJECTGROUPCFG"); the
// matching gives a result table that lists every import record with its state: 1 one
// object found, 2 several, 3 none.
//
// The configured object table and link fields reach SQL only when the database
// knows them (plain names of an existing table and its columns); the project id is
// a bound value.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
// The owned members are destroyed by the classes' inline destructors: complete types.
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

class TVClass_Database;
class TVClass_FieldDef;
class TVClass_TableStructure;
class TVClass_VQQuery;

// The state filter choices for the result table.
struct TImportObjectGroupFilter {
  const char16_t* FieldName;
  qint32 Code;
  quint16 LongText;
};
inline constexpr char16_t ImportObjectGroupStateField[] = u"IMPOBJECTGROUPSTATE";
inline constexpr TImportObjectGroupFilter ImportObjectGroupFilters[4] = {
    {u"", 0, 5195},
    {ImportObjectGroupStateField, 1, 4488},
    {ImportObjectGroupStateField, 2, 4499},
    {ImportObjectGroupStateField, 3, 4503},
};

class TVClass_ImportObjectGroupDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_ImportObjectGroupDataSource, TV_Vardok)

 public:
  void InitProperties() override;

  QString TableName() const { return GetPVString(1); }
  void SetTableName(const QString& V) { SetPVString(1, V); }
  bool FirstLineHeader() const { return GetPVBoolean(2); }
  void SetFirstLineHeader(bool V) { SetPVBoolean(2, V); }
  QString DateFormat() const { return GetPVString(3); }
  void SetDateFormat(const QString& V) { SetPVString(3, V); }
};

// The links of object fields to data-source columns: per link the object field's long
// name, the object field and the column (system structure "GROUPIMPORTOBJECTLINK").
class TVClass_ImportObjectGroupObjectLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_ImportObjectGroupObjectLink, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // The object table without its "LOC_" prefix; "LOCREG" for the object registry.
  QString TableDesc() const { return GetPVString(1); }
  void SetTableDesc(const QString& V) { SetPVString(1, V); }
  TVClass_Table* GetLinkItems() const;

  // The structure's fields without the technical ones; empty without a structure.
  void SetupTableFields(const TVClass_TableStructure* AStructure);
  bool HasParameter(const QString& AFieldName) const;
  bool HasParameterDataSource(const QString& AColumn) const;
  QString GetTableFieldName(const QString& AColumn) const;
  QString GetDataSourceFieldName(const QString& AFieldName) const;
  void AddLink(const TVClass_FieldDef& AFieldDef, const QString& AColumn);
  void AddLink(const QString& AValue, const QString& AColumn);
  // The object field is one of TableFields and the column one of DataSourceItems.
  bool IsValidLink(const TVClass_Record* ALink) const;
  // Links each unlinked field to the first unlinked column of its name, else of its
  // long name; true when a link was added.
  bool AutoLink();
  bool DeleteInvalid();

  static QString LinkField(const TVClass_Record* ALink);
  static QString LinkSource(const TVClass_Record* ALink);

  QStringList DataSourceItems;  // the import table's columns; compared without case
  std::unique_ptr<TVClass_FieldDefs> TableFields;
};

class TVClass_ImportObjectGroupOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ImportObjectGroupOptions, TV_Vardok)

 public:
  void InitProperties() override;

  bool MatchCaseSensitive() const { return GetPVBoolean(1); }
  void SetMatchCaseSensitive(bool V) { SetPVBoolean(1, V); }
};

class TVClass_ImportObjectGroup : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_ImportObjectGroup, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_ImportObjectGroupDataSource* GetDataSource() const;
  TVClass_ImportObjectGroupObjectLink* GetObjectLink() const;
  TVClass_ImportObjectGroupOptions* GetOptions() const;

  // Reads the objects (of the project when one is given) with their linked fields and
  // matches every import record against them into ImportData. Raises EVardokError for
  // an object table the database does not have; database errors propagate with an
  // empty ImportData.
  void BuildImportData(TVClass_Database* ADatabase, const TVClass_Table* AImportTable, const QString& AProjectID);
  // Adds every found object of ImportData to the group; the protocol tells the counts.
  void ExecuteImportData(const QString& AImportFileName, TVClass_VQQuery& AGroup);

  TVClass_Database* FDatabase = nullptr;
  TRecordMatchItems RecordMatchItems;
  qint32 FQueryFieldCount = 0;
  qint32 FStateFieldIndex = -1;
  bool FObjectsFounded = false;
  std::unique_ptr<TVClass_Table> ImportData;
  QStringList ImportProtocol;

 private:
  void PrepareMatch(const TVClass_Table& ALocal, const TVClass_Table& AImport);
  void MatchRecords(const TVClass_Table& ALocal, const TVClass_Table& AImport);
};
