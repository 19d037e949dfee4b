#pragma once
// TVClass_VMesImportParameterLink: which source column fills which destination field
// (a parameter of a measurement data type, a sample field "#" + name or a general-data
// field of an object type), with the units on both sides and a factor. Columns of a link
// record: 0 long name, 1 destination field, 2 source column, 3 destination unit,
// 4 factor text, 5 source unit. The source columns (DataSourceItems, with their field
// definitions attached, not owned) and the linkable fields (DataObjectTypeFields, owned)
// are run-time members.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_vardok.h"

class TAffineConstant;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_MeasurementDataType;
class TVClass_ObjectTypeDefinitions;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;

class TVClass_VMesImportParameterLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportParameterLink, TV_Vardok)

 public:
  enum : qint32 {
    plLong = 0,
    plShort = 1,
    plSource = 2,
    plUnit = 3,
    plFactor = 4,
    plSourceUnit = 5,
  };

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The link table takes the system structure "MESIMPORTPARAMETERLINK".
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }

  QString DataObjectTypeDesc() const { return GetPVString(1); }
  void SetDataObjectTypeDesc(const QString& V) { SetPVString(1, V); }
  TVClass_Table* LinkItems() const;

  void SetupDataTypeFields(const TVClass_MeasurementDataType* DataType, bool AddExtMesParamFields);
  void AddSampleTableFields(const TVClass_TableStructure* ASampleStructure, const QStringList& SupportedSmpFields);
  void SetupObjectTypeFields(const TVClass_ObjectTypeDefinitions* ADefinitions, const QString& AObjectTypeDesc);
  bool HasDatabaseParameter(const QString& AFieldName) const;
  bool HasParameterDataSource(const QString& ASourceName) const;
  QString GetDatabaseFieldName(const QString& ASourceName) const;
  QString GetDataSourceFieldName(const QString& ADatabaseParameter) const;
  // The destination field of a source column and the conversion its values need
  // (the caller owns it); AConverter is left as it was where nothing applies.
  QString GetDatabaseFieldInfo(const QString& ASourceName, std::unique_ptr<TAffineConstant>& AConverter) const;
  bool ParameterUCSConvertable(const TVClass_Record* ALink, std::unique_ptr<TAffineConstant>& AffineConstant) const;
  bool ParameterUCSConvertable(const TVClass_Record* ALink) const;
  // First form: a destination field definition (long name, name and unit from it).
  void AddLink(const TVClass_FieldDef* DataTypeField, const QString& ParameterDataSource, const QString& Factor);
  // Second form: a destination by name, the factor text as it stands.
  void AddLink(const QString& ParameterDestination, const QString& ParameterDataSource, const QString& Factor);
  void CheckLinks();
  void CheckDataSourceUnits();
  // Lines destination "=" source or destination "=" factor "*" source.
  void ImportLinks(const QStringList& Links);
  bool IsValidLink(const TVClass_Record* GRecord) const;
  bool AutoLink();
  bool DeleteInvalid();
  void PrepareDataTypeLinks(const TVClass_MeasurementDataType* DataType);

  // ---- Run-time members ----
  TVardokStringList DataSourceItems;
  std::unique_ptr<TVClass_FieldDefs> DataObjectTypeFields;

 private:
  void CheckDataSourceUnit(TVClass_Record* ALink) const;
  const TVClass_FieldDef* FindDestinationField(const QString& AName) const;
  qint32 IndexOfDataSourceItem(const QString& AName) const;
};
