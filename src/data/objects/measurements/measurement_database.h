#pragma once
// TVardokMeasurementDatabase: what measurement records need of one database: its
// gateway, its measurement description, the sample register "MES_MESREG" and the
// tables of each data type (created when missing), the measurement details cache.
//
// Built over a gateway and a description, so measurements can be written to any
// connected database; an open database of the collection hands over its own.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "model/database/command_model.h"

class TVDOBASDatabase;
class TVClass_Database;
class TVClass_FieldDefs;
class TVClass_MeasurementDataType;
class TVClass_MeasurementDescription;
class TVClass_ObjectDetails;
class TVClass_ObjectTypeDefinitions;

class TVardokMeasurementDatabase {
 public:
  // Nothing is owned; the details cache may be nil.
  TVardokMeasurementDatabase(TVDOBASDatabase* AGateway, TVClass_MeasurementDescription* ADescription,
                             TVClass_ObjectDetails* ADetails = nullptr,
                             const TVClass_ObjectTypeDefinitions* ADefinitions = nullptr);
  explicit TVardokMeasurementDatabase(TVClass_Database* ADatabase);
  ~TVardokMeasurementDatabase();
  TVardokMeasurementDatabase(const TVardokMeasurementDatabase&) = delete;
  TVardokMeasurementDatabase& operator=(const TVardokMeasurementDatabase&) = delete;

  TVDOBASDatabase* Gateway() const { return FGateway; }
  TVClass_MeasurementDescription* MeasurementDescription() const { return FDescription; }
  const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const { return FDefinitions; }
  QString UserName() const;

  // "MES_" + descriptor with the connection's prefix; and with the schema in front.
  QString TableName(const QString& ADescriptor) const;
  QString SchemaTableName(const QString& ADescriptor) const;

  // The register's field list: the catalogue's "MESREG" and "MESREGEXT" columns
  // (created with the register when missing).
  const TVClass_FieldDefs* MESREGFields();
  qint32 MESREGField_PARSMPID();
  qint32 MESREGField_VARDOKGUID();
  // Creates the register and the data type's tables that are missing.
  void MEASUREMENTS_CheckDataTypeStructures(const TVClass_MeasurementDataType& ADataType);
  // The field list of one of the type's tables ("ABCTAB01", "ABCVAL01", ...); nil
  // before the check or for a table of the other data model.
  const TVClass_FieldDefs* DataTypeTableFields(const QString& ATableDescriptor) const;
  // Creates / drops the tables of the data type's data model.
  void MEASUREMENTS_CreateDataTypeTables(const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_DeleteDataTypeTables(const TVClass_MeasurementDataType& ADataType);

  // The database of the collection it was built over (nil for a bare gateway).
  TVClass_Database* Database() const { return FDatabase; }
  // Adds the root data type of the source description with its complex (over a bare
  // gateway: to the description, and its tables); false when it was not added.
  bool MEASUREMENTS_ROOT_AddDataType(const TVClass_MeasurementDescription& ASourceDescription,
                                     const TVClass_MeasurementDataType& ASourceDataType,
                                     const QStringList& AValidInvTypes);
  // The data type's row and its parameter rows (only a database of the collection
  // has them; nothing over a bare gateway).
  void MEASUREMENTS_DATTYPES(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_MESSTRS(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType);
  void MEASUREMENTS_RemoveUselessStructures();

  // The measurement details cache (nothing without one).
  void CheckAddINVID(const QString& AINVID);
  void DeleteProjectDetails(const QString& AProjectID);

 private:
  void CheckRegister();
  void CreateTable(const QString& ADescriptor, TVClass_FieldDefs& AFields);

  TVDOBASDatabase* FGateway;
  TVClass_MeasurementDescription* FDescription;
  TVClass_Database* FDatabase = nullptr;
  TVClass_ObjectDetails* FDetails;
  const TVClass_ObjectTypeDefinitions* FDefinitions;
  std::unique_ptr<TVClass_FieldDefs> FMESREG;
  QHash<QString, std::shared_ptr<TVClass_FieldDefs>> FTables;
};
