/*
 * Drives a statistic report from its stored settings to the lines of a result table. The steps ask
 * Params() for the list in force, so hand-chosen and automatic parameters run through the same
 * code. A run clears what the parameters collected, adds the fields to the result table, binds the
 * parameters to a data table by field index, feeds its rows and at last writes the results.
 * Binding has to come before the rows, because unbound parameters are skipped. The figures are
 * worked out by the parameters; the statistic itself keeps the range of sampling dates it hands
 * them when writing.
 */
#include "graphics/reports/report_stat.h"

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/reports/report.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportStat, TV_Vardok, 357, {1, "MergeAllMFrameObjects", "TV_PropertyBoolean"},
                       {2, "TimePeriod", "TV_PropertyByte"}, {3, "ManuellParams", "TVClass_ReportStatParams"},
                       {4, "MergeMethod", "TV_PropertyByte"}, {5, "ParameterSourceType", "TV_PropertyByte"},
                       {6, "ParameterSource", "TV_PropertyString"}, {7, "DatType", "TV_PropertyString"},
                       {8, "AutoParams", "TVClass_ReportStatAutoParams"},
                       {9, "BlankDataOption", "TVClass_ReportStatBlankDataOption"})
VARDOK_IMPLEMENT_CLASS(TVFrame_ReportStatLocData, TV_Vardok, 0)

namespace {

// The data-type part of a parameter name ("WAS:CA" gives "WAS"); empty without ":".
QString DataTypeOf(const QString& AParameterName) {
  const qsizetype colon = AParameterName.indexOf(u':');
  return colon < 0 ? QString() : AParameterName.left(colon);
}

}  // namespace

void TVClass_ReportStat::InitProperties() {
  inherited::InitProperties();
  // InitProperty answers true when it had to make the property, so property 1 tells a new
  // statistic from a stored one. A new one lacks both 1 and 5 and becomes pms_Auto; a stored one
  // that has 1 but lacks 5 becomes pms_Manuell.
  const bool fresh = InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_ReportStatParams>(3, 3);
  InitProperty<TV_PropertyByte>(4);
  // A definition stored before the source type existed keeps its hand-chosen list.
  if (InitProperty<TV_PropertyByte>(5)) SetParameterSourceType(fresh ? pms_Auto : pms_Manuell);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
  InitVardokClass<TVClass_ReportStatAutoParams>(8, 8);
  InitVardokClass<TVClass_ReportStatBlankDataOption>(9, 9);
}

QString TVClass_ReportStat::GetUserClassName() const { return GetMsgText(6687); }

namespace {

bool IsBaseAndQueryStatistic(const TV_Vardok& AStat) {
  const auto* report = static_cast<const TVClass_Report*>(AStat.GetParentClass(TVClass_Report::StaticClass()));
  return report && report->ReportDataSource() && report->ReportDataSource()->IsReportBaseAndQueryStatistic();
}

}  // namespace

void TVClass_ReportStat::TreeViewUI_CreateChildNodes() {
  if (UsesManualParams()) TreeViewUI_AddChildClass(Params());
  TreeViewUI_AddChildClass(BlankDataOption());
}

TV_VardokClass TVClass_ReportStat::GetFrameClass(TV_Vardok* ReferenzType) const {
  return IsBaseAndQueryStatistic(*this) ? TVFrame_ReportStatLocData::StaticClass() : inherited::GetFrameClass(ReferenzType);
}

// The data source wins over the stored source type: over base data or a query the manual list
// applies even if pms_Auto is stored.
bool TVClass_ReportStat::UsesManualParams() const {
  return IsBaseAndQueryStatistic(*this) || ParameterSourceType() == pms_Manuell;
}

// Both lists exist side by side, so a change of the source type only switches which one is used
// and leaves the contents of the other alone.
TVClass_ReportStatParams* TVClass_ReportStat::Params() const {
  return UsesManualParams() ? ManuellParams() : AutoParams()->Params();
}

// Both outputs are filled in either case; the answer only says whether the stored source type is
// pms_Auto.
bool TVClass_ReportStat::GetMesProgram(QString& ADatType, QString& AMesProgName) const {
  ADatType = DatType();
  AMesProgName = ParameterSource();
  return ParameterSourceType() == pms_Auto;
}

bool TVClass_ReportStat::SetMesProgram(const QString& ADatType, const QString& AMesProgName) {
  SetDatType(ADatType);
  SetParameterSource(AMesProgName);
  return true;
}

void TVClass_ReportStat::CheckAutoParams() {
  if (UsesManualParams()) return;
  TVClass_ReportStatParams* params = AutoParams()->Params();
  // The old list goes first, so an empty DatType or a missing element leaves an empty list instead
  // of outdated parameters. The freed parameters take their bindings and collected values with
  // them, so pointers to them must not be kept across this call.
  params->FreeAll();
  if (DatType().isEmpty()) return;
  const auto* element = dynamic_cast<const IVardokGraphicElementar*>(GetParentGraphicElementar());
  if (!element) return;
  QStringList names;
  element->DATA_GetDataTypeFieldNames(DatType(), ParameterSource(), names, false);
  for (const QString& name : names) params->AddParam(DatType() + u':' + name);
}

void TVClass_ReportStat::AddUsedDataTypes(QStringList& AList) const {
  const TVClass_ReportStatParams* params = Params();
  for (qint32 i = 0; i < params->Count(); ++i) {
    const QString type = DataTypeOf(params->Param(i)->ParameterName());
    // Case is ignored and entries already in the list count too: WAS:CA, was:MG and BOD:PH add WAS
    // and BOD to an empty list.
    if (!type.isEmpty() && !AList.contains(type, Qt::CaseInsensitive)) AList.append(type);
  }
}

void TVClass_ReportStat::AddQueryFieldNames(QStringList& List) const {
  const TVClass_ReportStatParams* params = Params();
  for (qint32 i = 0; i < params->Count(); ++i) {
    const QString name = params->Param(i)->ParameterName().replace(u':', u'.');
    if (!List.contains(name, Qt::CaseInsensitive)) List.append(name);
  }
}

void TVClass_ReportStat::BuildReportStatParameters(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* group = ATree->AddNameDescriptorNode(nullptr, quint16(3722), QStringLiteral("CALCPARS"), 133, nullptr);
  AddReportCalcFieldNodes(ReportStatResultFields(), *ATree, group);
}

void TVClass_ReportStat::ClearParameterRunTimeValues() {
  // This resets the field bindings as well, so PrepareStatParams must run again before rows are
  // fed.
  const TVClass_ReportStatParams* params = Params();
  for (qint32 i = 0; i < params->Count(); ++i) params->Param(i)->ClearStatValues();
}

qint32 TVClass_ReportStat::PrepareStatisticFields(TVClass_Table* AResultTable) const {
  if (!AResultTable) return 0;
  TVClass_FieldDefs* fields = AResultTable->FieldDefs();
  QStringList types;
  AddUsedDataTypes(types);
  for (const QString& type : types) {
    fields->AddField(type + QStringLiteral(":SMPDATE"), QStringLiteral("D"), 10, 0);
    fields->AddField(type + QStringLiteral(":SMPTIME"), QStringLiteral("C"), 5, 0);
  }
  // Taken after the date and time fields, because the result offsets count from here. In an empty
  // table two data types add four fields, start is 4, and the mean with its offset 4 lands in
  // field 8.
  const qint32 start = fields->Count();
  AppendCalculatedFields(fields);
  return start;
}

void TVClass_ReportStat::AppendCalculatedFields(TVClass_FieldDefs* FieldDefs) const {
  if (FieldDefs) AppendReportCalcFields(ReportStatResultFields(), *FieldDefs);
}

void TVClass_ReportStat::PrepareStatParams(const TVClass_FieldDefs* FieldDefs) {
  if (!FieldDefs) return;
  const TVClass_ReportStatParams* params = Params();
  for (qint32 i = 0; i < params->Count(); ++i) {
    TVClass_ReportStatParam* p = params->Param(i);
    qint32 index = -1;
    const TVClass_FieldDef* def = FieldDefs->FindFieldDef(p->ParameterName(), index);
    // A parameter the table lacks keeps the binding of an earlier table.
    if (!def) continue;
    p->FFldNrInSummTab = index;
    p->FFldAllowNegative = def->MesParamNegativeAllowed();
    p->FFldDisplayDecimals = def->GetLayoutUnitSystemDisplayDecimals();
    p->FFldLong = def->Field_Long();
    const QString name = def->Field_Name();
    const qsizetype colon = name.indexOf(u':');
    p->FFldName = colon < 0 ? name : name.mid(colon + 1);
    p->FFldUnit = def->Field_Unit();
    const QString type = DataTypeOf(p->ParameterName());
    // AddMESVal takes a date index below 0 as "no sampling date" and uses today's date.
    p->FFldNrDate = FieldDefs->FindFieldIndex(type + QStringLiteral(":SMPDATE"));
    p->FFldNrTime = FieldDefs->FindFieldIndex(type + QStringLiteral(":SMPTIME"));
  }
}

void TVClass_ReportStat::AppendValuesFromTable(const TVClass_Table* DataTable) {
  // 0 stands for "no date yet" in CalcMinMaxDate. Unlike this range, the values held by the
  // parameters add up over several calls.
  FMinDateTime = 0;
  FMaxDateTime = 0;
  if (!DataTable) return;
  const TVClass_ReportStatParams* params = Params();
  for (qint32 r = 0; r < DataTable->GetRecordCount(); ++r) {
    const TVClass_Record* record = DataTable->GetRecord(r);
    for (qint32 i = 0; i < params->Count(); ++i) {
      TVClass_ReportStatParam* p = params->Param(i);
      if (p->FldNrInSummTab() < 0) continue;
      p->AddMESVal(record);
      CalcMinMaxDate(p, record, FMinDateTime, FMaxDateTime);
    }
  }
}

void TVClass_ReportStat::CalcMinMaxDate(const TVClass_ReportStatParam* AParam, const TVClass_Record* ASourceDS,
                                        double& AStartDateTime, double& AEndDateTime) const {
  const double t =
      AParam->FldNrDate() >= 0 ? ASourceDS->GetValueTimeStamp(AParam->FldNrDate(), AParam->FldNrTime()) : 0;
  // A start of 0 counts as unset, so the first date is taken whatever its size. Dates 45000 and
  // then 44990 give the range 45000 to 45000, then 44990 to 45000.
  if (AStartDateTime == 0 || t < AStartDateTime) AStartDateTime = t;
  if (t > AEndDateTime) AEndDateTime = t;
}

void TVClass_ReportStat::WriteResults(TVClass_Table* AResultTable, const TVClass_Table* ASourceTable,
                                      const TVClass_Record* AStammDS, qint32 AStatStart) {
  const TVClass_ReportStatParams* params = Params();
  for (qint32 i = 0; i < params->Count(); ++i) {
    TVClass_ReportStatParam* p = params->Param(i);
    // A parameter not bound to a field gets no line at all, not even the blank one
    // AppendCalcResults can write.
    if (p->FldNrInSummTab() >= 0)
      p->AppendCalcResults(AResultTable, ASourceTable, AStammDS, AStatStart, FMinDateTime, FMaxDateTime);
  }
}
