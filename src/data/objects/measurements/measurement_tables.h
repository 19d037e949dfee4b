#pragma once
// The row layouts of the measurement tables: checked sample ids, the database form
// of a sample record (TAB01), batches of insert rows, and the parameter rows of the
// value tables (TAB02, VAL01, TXT01, DAT01).

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "model/database/command_model.h"

class TVardokMeasurementDatabase;
class TVClass_FieldDefs;
class TVClass_MeasurementDataType;
class TVClass_Record;
class TVClass_Table;

// A sample id that goes into SQL text: an integer, else message 1001-style error.
qint64 MES_CheckedSMPID(const QString& AText);
// A parent sample id: empty or an integer.
void MES_CheckedParentSMPID(const QString& AText);
// A project id that goes into a LIKE literal: letters and digits only.
void MES_CheckedProjectID(const QString& AProjectID);

// A table with the data type's TAB01 field list (the database form of a record).
std::unique_ptr<TVClass_Table> MES_BuildDatabaseRecordTable(TVardokMeasurementDatabase& ADatabase,
                                                            const TVClass_MeasurementDataType& ADataType);

// One insert statement and the rows of the current batch.
class TMesBatchCommand {
 public:
  TMesBatchCommand(TVardokMeasurementDatabase& ADatabase, const QString& ATableDescriptor,
                   const TVClass_FieldDefs& AFields);
  TVDO_DF_DataRecord* AppendRecord() { return FCurrent->AppendRecord(); }
  void RemoveLastRecord();
  qint32 RowCount() const { return FCurrent->DataRecords.Count(); }
  // Hands the batch's rows to the set (nothing without rows) and starts a new batch.
  void MoveInto(TVDO_DF_ExecuteCommandSet& ASet);

 private:
  std::unique_ptr<TVDO_DF_ExecuteCommand> NewCommand() const;
  QString FSQL;
  TVDO_DF_TabDef FTabDef;
  std::unique_ptr<TVDO_DF_ExecuteCommand> FCurrent;
};

enum TMesParameterTable : quint8 { mpt_TAB02, mpt_VAL01, mpt_TXT01, mpt_DAT01 };

// The parameter rows of records for one value table.
class TMesParameterTableWriter {
 public:
  TMesParameterTableWriter(TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ADataType,
                           const QString& ATableDescriptor, TMesParameterTable AKind);
  // One row per stored parameter value the table takes (ARecordFields types the values).
  void AppendParameterRows(const TVClass_Record& ARecord, const TVClass_FieldDefs& ARecordFields);
  void MoveInto(TVDO_DF_ExecuteCommandSet& ASet) { FCommand.MoveInto(ASet); }

 private:
  struct TExtensionColumn {
    qint32 Column;
    qint32 Item;
  };
  QString FDescriptor;
  TMesParameterTable FKind;
  TMesBatchCommand FCommand;
  qint32 FINVID = -1, FSMPID = -1, FParamDesc = -1, FValue = -1;
  std::vector<TExtensionColumn> FExtensions;
};
