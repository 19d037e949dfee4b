#pragma once
// The laboratory report: for every analysis (one record of an object's measurement
// data) its sequence of lines, each filled through the report's columns. The columns'
// macros see the analysis record extended by a fixed set of result fields that hold,
// for the parameter of the current line, its value, unit, method, limits and
// laboratory details; several analyses side by side fill %MESPARAMVALUE2 and on.
// Before a calculation the defaults of every parameter line and the limits of the
// comparison lists the columns name ("$%LCVALUE:group#list$") are prepared here.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_CompList;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_ReportCols;
class TVClass_ReportLaborLine;
class TVClass_VardokObject;
class TVClass_VReport;
class TMEMClass_MesValueExtension;
class TVClass_MeasurementDescription;
class TVClass_ReportLaborLines;
class TVClass_Table;
class TVClass_VardokTree;

// Positions of the result fields relative to the first of them.
enum TLaborFieldPos : qint32 {
  lfp_ParamLong = 0,
  lfp_ParamShort = 1,
  lfp_ParamValue = 2,
  lfp_DefaultUnit = 3,
  lfp_DefaultMethod = 4,
  lfp_DefaultQuantifLimit = 5,
  lfp_AddChar = 6,
  lfp_Unit = 7,
  lfp_QuantifLimit = 8,
  lfp_MethodName = 9,
  lfp_Comment = 14,
  lfp_LabDate = 21,
  lfp_DefaultComment = 31,
  lfp_LongEng = 51,
  lfp_LongFra = 52,
  lfp_LongPrt = 53,
  lfp_QualityFlag = 54,
  lfp_QualityText = 55,
  lfp_QualityDate = 56,
  lfp_QualityUser = 57,
  lfp_AGS = 58,
  lfp_SysPropEXP = 59,
  lfp_SysPropCAS = 60,
  lfp_FixedFieldCount = 61
};

// The text one field of the data table receives.
class TLaborCellContent : public TObject {
 public:
  TLaborCellContent(qint32 AFldIndex, const QString& ACellContent) : FldIndex(AFldIndex), CellContent(ACellContent) {}
  qint32 FldIndex;
  QString CellContent;
};

// The prepared contents of one parameter line, in the order they were prepared.
class TLaborParameter : public TObject, public TVardokObjectCollection {
 public:
  TLaborCellContent* Content(qint32 AIndex) const { return AtAs<TLaborCellContent>(AIndex); }
};

// One entry per parameter line, in report order.
class TLaborParameters : public TVardokObjectCollection {
 public:
  TLaborParameter* Parameter(qint32 AIndex) const { return AtAs<TLaborParameter>(AIndex); }
};

// A "%LCVALUE:group#list" macro bound to the comparison list of one data type.
class TLaborListCompareReference : public TObject {
 public:
  QString FieldName;
  QString DatType;
  const TVClass_CompList* CompList = nullptr;  // not owned
};

class TLaborListCompareReferences : public TVardokObjectCollection {
 public:
  TLaborListCompareReference* Reference(qint32 AIndex) const { return AtAs<TLaborListCompareReference>(AIndex); }
};

class TVClass_ReportLabor : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportLabor, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 205; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_ReportLaborLines* LaborLines() const;
  bool ShowMultiAnalyses() const { return GetPVBoolean(2); }
  void SetShowMultiAnalyses(bool V) { SetPVBoolean(2, V); }
  // 0 and 1 both mean one analysis per group.
  quint16 MultiAnalysesCount() const { return GetPVWord16(3); }
  void SetMultiAnalysesCount(quint16 V) { SetPVWord16(3, V); }
  bool UseMultiAnalyses() const { return ShowMultiAnalyses() && MultiAnalysesCount() > 1; }

  // Appends the 61 result fields, then (AddLCValues) one field per list-compare
  // reference, then %MESPARAMVALUE2 up to the multi-analyses count; the start
  // positions of the last two groups are kept.
  void AddLaborParams(TVClass_FieldDefs& ADestFields, bool AAddLCValues);
  // The result fields offered for macro selection below a node of their own.
  void AddLaborParameters(TVClass_VardokTree* ATree);
  // The data types the lines need, each once.
  void GetUsedDatTypes(QStringList& AList) const;
  // The first programme line's data type and programme; false without one.
  bool GetMesProgram(QString& DatType, QString& MesProgName) const;
  bool SetMesProgram(const QString& DatType, const QString& MesProgName);
  // Collects the records of several objects, each tagged with its object; a table
  // with other fields than those collected is ignored.
  void AppendToObjectData(const TVClass_Table* ASource, void* ACurrentObject);
  void DoneObjectData();
  TVClass_Table* ObjectData() const { return FObjectData.get(); }

  // Binds the "%LCVALUE:" macros of the report's columns to the comparison lists of
  // the system's data types.
  void PrepareListCompareReferences();
  // The defaults and limits of every parameter line; ALaborStart is the position of
  // the first result field, AProjectDescription the database's measurement
  // description (may be nil).
  void PrepareLaborParameters(qint32 ALaborStart, const TVClass_MeasurementDescription* AProjectDescription);

  // The grid of the analyses of ADataTable: the lines in their order for every block
  // of analyses shown side by side. The table gains the result fields and its first
  // record of each block receives the results. Nil without a table or columns.
  std::unique_ptr<TVClass_VReport> CreateVReportFromData(TVClass_VardokObject* AVardokObject, TVClass_Table* ADataTable,
                                                         quint8 ADefaultTrc, const QString& AUnitSystem,
                                                         const TVClass_ReportCols* AReportCols,
                                                         bool ARemoveDuplicateLines, bool ARemoveEmptyMeasurementLines,
                                                         bool ARemoveEmptyLines, quint8 AEmptyCheckCol,
                                                         const TVClass_MeasurementDescription* APrjInv,
                                                         bool ARemoveLinesDistinct);

  qint32 MultiAnalysesStartFld = 0;
  qint32 LCValuesStartFld = -1;
  TLaborParameters& LaborParameters() const { return *FLaborParameters; }
  TLaborListCompareReferences& ListCompareReferences() const { return *FListCompareReferences; }

 private:
  void PrepareLaborParameter(const QString& ADatType, const QString& AFullName, qint32 ALaborStart,
                             const TVClass_MeasurementDescription* AProjectDescription);

  // Frees where the table's class is known.
  struct TTableDeleter {
    void operator()(TVClass_Table* ATable) const;
  };
  std::unique_ptr<TVClass_Table, TTableDeleter> FObjectData;
  std::unique_ptr<TLaborParameters> FLaborParameters;
  std::unique_ptr<TLaborListCompareReferences> FListCompareReferences;
};
