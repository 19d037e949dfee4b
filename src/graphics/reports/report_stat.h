#pragma once
// TVClass_ReportStat: the settings of a statistic report and the steps of its
// calculation. It says which parameters are summarised (chosen by hand, or all fields
// of a data type or of one of its measurement programmes), how values are grouped in
// time, whether the investigations of a location or all objects of a frame are merged,
// and how parameters without values appear. The calculations over measurement data,
// base data and frames prepare the result table with it, let it bind its parameters to
// each data table, feed it the rows and write the collected results.

#include <QString>
#include <QStringList>

#include "graphics/reports/report_stat_params.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_Table;
class TVClass_VardokTree;

enum TMESTimePeriod : quint8 { repStat_none, repStat_monthly, repStat_annually, repStat_MonthYear };
enum TMESMergeMethod : quint8 { repStat_NoMerge, repStat_MergeINVsOfLocation };

// The editor frame of statistics over base data or a query.
class TVFrame_ReportStatLocData : public TV_Vardok {
  VARDOK_CLASS(TVFrame_ReportStatLocData, TV_Vardok)
};

class TVClass_ReportStat : public TV_Vardok {
  VARDOK_CLASS(TVClass_ReportStat, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 133; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // One statistic over all objects of a multi-object frame, without master data.
  bool MergeAllMFrameObjects() const { return GetPVBoolean(1); }
  void SetMergeAllMFrameObjects(bool V) { SetPVBoolean(1, V); }
  TMESTimePeriod TimePeriod() const { return TMESTimePeriod(GetPVByte(2)); }
  void SetTimePeriod(TMESTimePeriod V) { SetPVByte(2, V); }
  TVClass_ReportStatParams* ManuellParams() const { return GetObjectAs<TVClass_ReportStatParams>(3); }
  TMESMergeMethod MergeMethod() const { return TMESMergeMethod(GetPVByte(4)); }
  void SetMergeMethod(TMESMergeMethod V) { SetPVByte(4, V); }
  TParameterSourceType ParameterSourceType() const { return TParameterSourceType(GetPVByte(5)); }
  void SetParameterSourceType(TParameterSourceType V) { SetPVByte(5, V); }
  // A measurement programme of the data type; empty: all its fields.
  QString ParameterSource() const { return GetPVString(6); }
  void SetParameterSource(const QString& V) { SetPVString(6, V); }
  QString DatType() const { return GetPVString(7); }
  void SetDatType(const QString& V) { SetPVString(7, V); }
  TVClass_ReportStatAutoParams* AutoParams() const { return GetObjectAs<TVClass_ReportStatAutoParams>(8); }
  TVClass_ReportStatBlankDataOption* BlankDataOption() const {
    return GetObjectAs<TVClass_ReportStatBlankDataOption>(9);
  }

  // A statistic over base data or a query, or one with hand-chosen parameters.
  bool UsesManualParams() const;
  TVClass_ReportStatParams* Params() const;
  TVClass_ReportStatParams* GetParams() const { return Params(); }
  bool GetMesProgram(QString& ADatType, QString& AMesProgName) const;
  bool SetMesProgram(const QString& ADatType, const QString& AMesProgName);
  // Makes the automatic parameters anew from the fields the enclosing element names
  // for DatType; nothing when the parameters are chosen by hand.
  void CheckAutoParams();
  // The data types of the parameters, in the order of first use.
  void AddUsedDataTypes(QStringList& AList) const;
  // The parameters as query field names ("DT.FIELD").
  void AddQueryFieldNames(QStringList& List) const;
  // The result fields, offered to the text macros of columns.
  void BuildReportStatParameters(TVClass_VardokTree* ATree) const;

  // The calculation steps. PrepareStatisticFields adds the sample date and time fields
  // of the used data types and the result fields to the result table and answers the
  // index of the first result field; per data table PrepareStatParams binds the
  // parameters and AppendValuesFromTable feeds its rows; WriteResults writes what was
  // collected since ClearParameterRunTimeValues.
  void ClearParameterRunTimeValues();
  qint32 PrepareStatisticFields(TVClass_Table* AResultTable) const;
  void PrepareStatParams(const TVClass_FieldDefs* FieldDefs);
  void AppendCalculatedFields(TVClass_FieldDefs* FieldDefs) const;
  void AppendValuesFromTable(const TVClass_Table* DataTable);
  void CalcMinMaxDate(const TVClass_ReportStatParam* AParam, const TVClass_Record* ASourceDS, double& AStartDateTime,
                      double& AEndDateTime) const;
  void WriteResults(TVClass_Table* AResultTable, const TVClass_Table* ASourceTable, const TVClass_Record* AStammDS,
                    qint32 AStatStart);

  // The range of sampling dates seen by the last AppendValuesFromTable.
  double FMinDateTime = 0;
  double FMaxDateTime = 0;
};
