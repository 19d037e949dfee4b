// Trees of master and detail samples (complex data types), and the formulas,
// validation and read-only rules of measurement records.

#include "core/vardok_error.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/measurements/measurement_tables.h"
#include "data/queries/macro_parser.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "core/messages.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// The direct sub-types of a type, group by group, in order.
std::vector<const TVClass_MeasurementDataType*> SubTypes(const TVClass_MeasurementDataType& AType) {
  std::vector<const TVClass_MeasurementDataType*> r;
  const TVClass_MeasurementDataTypeGroups* groups = AType.MeasurementDataTypeGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const auto* group = dynamic_cast<const TVClass_MeasurementDataTypeGroup*>(groups->CollectionItemClass(g));
    const TVClass_MeasurementDataTypes* types = group ? group->MeasurementDataTypes() : nullptr;
    for (qint32 t = 0; types && t < types->Count(); ++t)
      if (const auto* dt = dynamic_cast<const TVClass_MeasurementDataType*>(types->CollectionItemClass(t))) r.push_back(dt);
  }
  return r;
}

}  // namespace

TComplexDataTypeRecords* TComplexDataTypeRecordReferences::FindDataType(const QString& ADescriptor) const {
  for (const auto& item : Items)
    if (item->DataTypeReference && item->DataTypeReference->Descriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0)
      return item.get();
  return nullptr;
}

// ---- Loading and unloading trees -----------------------------------------------------------

bool TVClass_DBData_Measurements::COMPLEX_DataTypeLoaded(const TVClass_MeasurementDataType& ARoot) const {
  if (!DBData_DataTypes()->HasLoadedMesdataDataType(ARoot.Descriptor())) return false;
  for (const TVClass_MeasurementDataType* dt : ARoot.COMPLEX_List())
    if (!DBData_DataTypes()->HasLoadedMesdataDataType(dt->Descriptor())) return false;
  return true;
}

bool TVClass_DBData_Measurements::COMPLEX_LoadSubDataTypes(TVardokMeasurementDatabase& ADatabase,
                                                           const TVClass_MeasurementDataType& ARoot,
                                                           const QStringList& AINVIDs, TMESLoadOptions AOptions) {
  if (!ARoot.INFO_HasSubDataTypes()) return false;
  for (const TVClass_MeasurementDataType* dt : ARoot.COMPLEX_List()) {
    TVClass_DBData_DataType* entry = DBData_DataTypes()->NeedMesdataDataType(*dt, true);
    if (entry->StateLoaded) continue;
    entry->LoadDataType(ADatabase, *dt, AINVIDs, AOptions);
    if (!entry->StateLoaded) return true;
  }
  return false;
}

void TVClass_DBData_Measurements::COMPLEX_UnloadSubDataTypes(const TVClass_MeasurementDataType& ARoot) {
  if (!ARoot.INFO_HasSubDataTypes()) return;
  for (const TVClass_MeasurementDataType* dt : ARoot.COMPLEX_List())
    if (TVClass_DBData_DataType* e = DBData_DataTypes()->FindMesdataDataType(dt->Descriptor()))
      e->UnLoadMesdataDataType(true);
}

void TVClass_DBData_Measurements::COMPLEX_UnloadComplexDataType(const TVClass_MeasurementDataType& ARoot,
                                                                bool ARemoveInfoLoader) {
  if (TVClass_DBData_DataType* e = DBData_DataTypes()->FindMesdataDataType(ARoot.Descriptor()))
    e->UnLoadMesdataDataType(ARemoveInfoLoader);
  COMPLEX_UnloadSubDataTypes(ARoot);
}

void TVClass_DBData_Measurements::COMPLEX_CheckDataTypeStructures(TVardokMeasurementDatabase& ADatabase,
                                                                  const TVClass_MeasurementDataType& ADataType) {
  for (const TVClass_MeasurementDataType* dt : ADataType.COMPLEX_List()) ADatabase.MEASUREMENTS_CheckDataTypeStructures(*dt);
}

// ---- Collecting and inserting trees --------------------------------------------------------

void TVClass_DBData_Measurements::COMPLEX_CollectSubDataTypeRecords(const TVClass_MeasurementDataType& ARoot,
                                                                    const std::vector<TVClass_Record*>& ARootRecords,
                                                                    TComplexDataTypeRecordReferences& AReferences) {
  AReferences.InfoMsg.clear();
  CollectSub(ARoot, ARootRecords, AReferences);
}

void TVClass_DBData_Measurements::CollectSub(const TVClass_MeasurementDataType& AType,
                                             const std::vector<TVClass_Record*>& AParents,
                                             TComplexDataTypeRecordReferences& AReferences) {
  if (!DBData_DataTypes()->FindMesdataDataType(AType.Descriptor())) return;
  for (const TVClass_MeasurementDataType* sub : SubTypes(AType)) {
    TVClass_DBData_DataType* entry = DBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
    if (!entry || entry->LoadedDataTypeTable->FindFieldIndex(QStringLiteral("PARSMPID")) < 0) return;
    const qint32 par = entry->LoadedDataTypeTable->FindFieldIndex(QStringLiteral("PARSMPID"));
    auto item = std::make_unique<TComplexDataTypeRecords>();
    item->DataTypeReference = sub;
    item->MesdataDataTypeReference = entry;
    for (const TVClass_Record* p : AParents)
      for (qint32 i = 0; i < entry->LoadedDataTypeTable->GetRecordCount(); ++i) {
        TVClass_Record* r = entry->LoadedDataTypeTable->GetRecord(i);
        if (r->GetValue(par) == p->GetValue(2)) item->RecordReferences.push_back(r);
      }
    const std::vector<TVClass_Record*> collected = item->RecordReferences;
    if (!collected.empty()) {
      AReferences.InfoMsg += sub->DisplayName() + QStringLiteral(": ") + QString::number(collected.size()) + u' ' +
                             GetMsgText(5210) + QStringLiteral("\r\n");
      AReferences.TotalRecordCount += static_cast<qint32>(collected.size());
    }
    AReferences.Items.push_back(std::move(item));
    CollectSub(*sub, collected, AReferences);
  }
}

void TVClass_DBData_Measurements::COMPLEX_InsertComplexDataTypeRecords(
    TVardokMeasurementDatabase& ADatabase, const TVClass_MeasurementDataType& ARoot, const TVClass_Record& ARootRecord,
    const TComplexDataTypeRecordReferences& AReferences, const QString& ADestinationINVID,
    TMESInsertDetailRecordOptions AOptions, qint64 APostedRootSMPId) {
  TVDOBASDatabase& gw = *ADatabase.Gateway();
  // The whole tree is one transaction: a failing detail leaves none of the copies.
  gw.VDO_BeginTransaction();
  try {
    const qint64 first = MESREG_GetFreeSMPID(ADatabase);
    qint64 next = first + AReferences.TotalRecordCount;
    const qint64 oldRoot = MES_CheckedSMPID(ARootRecord.GetValue(2));
    if (AOptions & (1u << midro_WithoutRootRecord)) {
      --next;
      InsertDetails(ADatabase, ARoot, AReferences, oldRoot, APostedRootSMPId, ADestinationINVID, AOptions, next);
    } else {
      auto holder = TVClass_Table::CreateRoot();
      const TVClass_Table* owner = MacroRecordTable(&ARootRecord);
      if (owner) holder->FieldDefs()->AssignClass(owner->FieldDefs());
      TVClass_Record* copy = holder->AddRecord(&ARootRecord);
      copy->SetValue(2, QString::number(next));
      copy->SetValue(0, ADestinationINVID);
      if (AOptions & (1u << midro_ClearGuid)) copy->SetValue(7, QString());
      MesRecordAction(ADatabase, ARoot, *copy, tecmd_insert, 1u << msop_KeepSMPID);
      const qint64 newRoot = next--;
      if (AOptions & (1u << midro_AddToMesdataDataType))
        DBData_DataTypes()->NeedMesdataDataType(ARoot, true)->LoadedDataTypeTable->AddRecord(copy);
      InsertDetails(ADatabase, ARoot, AReferences, oldRoot, newRoot, ADestinationINVID, AOptions, next);
    }
  } catch (...) {
    gw.VDO_RollbackTransaction();
    throw;
  }
  gw.VDO_CommitTransaction();
}

void TVClass_DBData_Measurements::InsertDetails(TVardokMeasurementDatabase& ADatabase,
                                                const TVClass_MeasurementDataType& AType,
                                                const TComplexDataTypeRecordReferences& AReferences, qint64 AOldParent,
                                                qint64 ANewParent, const QString& ADestinationINVID,
                                                TMESInsertDetailRecordOptions AOptions, qint64& ANext) {
  for (const TVClass_MeasurementDataType* sub : SubTypes(AType)) {
    const TComplexDataTypeRecords* item = AReferences.FindDataType(sub->Descriptor());
    if (!item || !item->MesdataDataTypeReference ||
        item->MesdataDataTypeReference->LoadedDataTypeTable->FindFieldIndex(QStringLiteral("PARSMPID")) < 0)
      return;
    for (TVClass_Record* r : item->RecordReferences) {
      bool ok = false;
      if (r->GetValue(6).trimmed().toLongLong(&ok) != AOldParent || !ok) continue;
      const qint64 oldId = MES_CheckedSMPID(r->GetValue(2));
      auto holder = TVClass_Table::CreateRoot();
      holder->FieldDefs()->AssignClass(item->MesdataDataTypeReference->LoadedDataTypeTable->FieldDefs());
      TVClass_Record* copy = holder->AddRecord(r);
      const qint64 newId = ANext--;
      copy->SetValue(2, QString::number(newId));
      copy->SetValue(6, QString::number(ANewParent));
      copy->SetValue(0, ADestinationINVID);
      if (AOptions & (1u << midro_ClearGuid)) copy->SetValue(7, QString());
      MesRecordAction(ADatabase, *sub, *copy, tecmd_insert, 1u << msop_KeepSMPID);
      if (AOptions & (1u << midro_AddToMesdataDataType))
        DBData_DataTypes()->NeedMesdataDataType(*sub, true)->LoadedDataTypeTable->AddRecord(copy);
      InsertDetails(ADatabase, *sub, AReferences, oldId, newId, ADestinationINVID, AOptions, ANext);
    }
  }
}

TVClass_Record* TVClass_DBData_Measurements::COMPLEX_GetMasterRecord(const TVClass_MeasurementDataType& AParent,
                                                                     const QString& AMasterKey) const {
  const TVClass_DBData_DataType* e = DBData_DataTypes()->FindMesdataDataType(AParent.Descriptor());
  if (!e || AMasterKey.isEmpty()) return nullptr;
  for (qint32 i = 0; i < e->LoadedDataTypeTable->GetRecordCount(); ++i)
    if (e->LoadedDataTypeTable->GetRecord(i)->GetValue(2) == AMasterKey) return e->LoadedDataTypeTable->GetRecord(i);
  return nullptr;
}

QString TVClass_DBData_Measurements::COMPLEX_GetMasterRecordINVID(const TVClass_MeasurementDataType& ADetailType,
                                                                  const TVClass_Record& ADetailRecord) const {
  const TVClass_MeasurementDataType* parent = ADetailType.INFO_GetParentDataType();
  if (!parent) return {};
  const TVClass_Record* master = COMPLEX_GetMasterRecord(*parent, ADetailRecord.GetValue(6));
  return master ? master->GetValue(0) : QString();
}

// ---- Formulas, validation and read-only rules ----------------------------------------------

void TVClass_DBData_Measurements::InitMacroParser(TVClass_MacroParser& AParser, TVardokMeasurementDatabase& ADatabase,
                                                  const TVClass_MeasurementDataType& ADataType) {
  AParser.SetDataTypeDescriptor(ADataType.Descriptor());
  AParser.FormulaCalculationOptions = ADataType.Option_LabCondition() ? (1u << trecfcopt_DataTypeLabCondition) : 0u;
  AParser.DataBaseUserName = ADatabase.UserName();
  AParser.MeasurementDescription = ADatabase.MeasurementDescription();
  AParser.ObjectTypeDefinitions = ADatabase.ObjectTypeDefinitions();
  AParser.OnGetVardokObjectDescriptor = [this](TVClass_MacroParser* S, const QString& I) {
    return FOnGetVardokObjectDescriptor ? FOnGetVardokObjectDescriptor(S, I) : QString();
  };
  AParser.OnGetVardokObject = [this](TVClass_MacroParser* S, const QString& I) -> TV_Vardok* {
    return FOnGetVardokObject ? FOnGetVardokObject(S, I) : nullptr;
  };
  AParser.OnGetOriginalRecord = [this](TVClass_MacroParser* S, const TVClass_Record* R) -> const TVClass_Record* {
    return FOnGetOriginalRecord ? FOnGetOriginalRecord(S, R) : nullptr;
  };
  AParser.OnGetDataTypeData = [this](TVClass_MacroParser* S, const QString& A, const QString& B) -> const TVClass_Table* {
    return FOnGetDataTypeData ? FOnGetDataTypeData(S, A, B) : nullptr;
  };
}

void TVClass_DBData_Measurements::ValidateRecordContent(TVardokMeasurementDatabase& ADatabase,
                                                        const TVClass_MeasurementDataType& ADataType,
                                                        const TVClass_Record& AValidateRecord, TTV_ValidInfo& AValidInfo) {
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor());
  if (!global || !global->Plausibilities()->HasValidationConditions()) return;
  auto parser = TVClass_MacroParser::CreateLocal();
  InitMacroParser(*parser, ADatabase, ADataType);
  parser->InitializePlausibilities(global->Plausibilities(), 1u << pt_Error);
  parser->CalculateRecordPlausibilities(&AValidateRecord, 1u << tplclcopt_DontCalcEmptyParameters);
  parser->SetPlausibilityValidInfo(AValidInfo);
}

bool TVClass_DBData_Measurements::RecordHasReadOnlyCondition(TVardokMeasurementDatabase& ADatabase,
                                                             const TVClass_MeasurementDataType* ADataType,
                                                             TVClass_Record& GRecord) {
  if (!ADataType) return false;
  if (GRecord.RecordReadOnlyType != rroyt_NotCalculated) return GRecord.RecordReadOnlyType == rroyt_ReadOnlyConditionTrue;
  GRecord.RecordReadOnlyType = rroyt_ReadOnlyConditionFalse;
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType->Descriptor());
  if (!global || !global->Plausibilities()->HasReadOnlyConditions()) return false;
  auto parser = TVClass_MacroParser::CreateLocal();
  InitMacroParser(*parser, ADatabase, *ADataType);
  parser->InitializePlausibilities(global->Plausibilities(), 1u << pt_RecordReadOnly);
  parser->CalculateRecordPlausibilities(&GRecord);
  if (!parser->HasPlausibleReadOnlyCondition()) return false;
  GRecord.RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  return true;
}

bool TVClass_DBData_Measurements::DetailRecordHasReadOnlyCondition(TVardokMeasurementDatabase& ADatabase,
                                                                   const TComplexDataTypeRecordReferences& AReferences) {
  for (const auto& item : AReferences.Items)
    for (TVClass_Record* r : item->RecordReferences)
      if (RecordHasReadOnlyCondition(ADatabase, item->DataTypeReference, *r)) return true;
  return false;
}

void TVClass_DBData_Measurements::COMPLEX_CalculateSingleRecord(TVardokMeasurementDatabase& ADatabase,
                                                                const TVClass_MeasurementDataType& ADataType,
                                                                TVClass_Record& ARecord, qint32 AFieldIndex,
                                                                bool AFormulasType, bool AOnRecordDuplicate,
                                                                bool AOnMasterRecordImport) {
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor());
  if (!global) return;
  auto parser = TVClass_MacroParser::CreateLocal();
  InitMacroParser(*parser, ADatabase, ADataType);
  if (AOnRecordDuplicate) parser->FormulaCalculationOptions |= 1u << trecfcopt_OnRecordDuplicate;
  if (AOnMasterRecordImport) parser->FormulaCalculationOptions |= 1u << trecfcopt_WithoutChildDataTypes;
  const TVClass_CalcFormulas* formulas = AFormulasType ? global->CodeScanConfig()->Formulas() : global->CalcFormulas();
  parser->CalculateRecordFormulas(formulas, &ARecord, AFieldIndex);
  parser->AddActions(FFormulaActions);
  for (qint32 i = 0; i < parser->Formulas()->Count(); ++i)
    FCalcFormulasResults->AddClassCopyToCollection(parser->Formulas()->Formula(i));
}

qint32 TVClass_DBData_Measurements::COMPLEX_CalculateDetailRecords(TVardokMeasurementDatabase& ADatabase,
                                                                   const TVClass_MeasurementDataType& AMasterType,
                                                                   const TVClass_Record& AMaster) {
  qint32 count = 0;
  for (const TVClass_MeasurementDataType* sub : SubTypes(AMasterType)) {
    TVClass_DBData_DataType* entry = DBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
    if (!entry) continue;
    const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(sub->Descriptor());
    if (!global || !global->CalcFormulas()->HasActiveFormulas()) continue;
    const qint32 par = entry->LoadedDataTypeTable->FindFieldIndex(QStringLiteral("PARSMPID"));
    if (par < 0) return count;
    auto parser = TVClass_MacroParser::CreateLocal();
    InitMacroParser(*parser, ADatabase, *sub);
    for (qint32 i = 0; i < entry->LoadedDataTypeTable->GetRecordCount(); ++i) {
      TVClass_Record* r = entry->LoadedDataTypeTable->GetRecord(i);
      if (r->GetValue(par) != AMaster.GetValue(2) || RecordHasReadOnlyCondition(ADatabase, sub, *r)) continue;
      TMESSaveOptions save = 1u << msop_WithOutMESREGUpdate;
      parser->CalculateRecordFormulas(global->CalcFormulas(), r, -1, save);
      if (r->GetRecordState() != trst_update) continue;
      MesRecordAction(ADatabase, *sub, *r, tecmd_update, save);
      if (!FCalculatedDataTypes.contains(sub->Descriptor())) FCalculatedDataTypes.append(sub->Descriptor());
      COMPLEX_CalculateDetailRecords(ADatabase, *sub, *r);
      ++count;
    }
  }
  return count;
}

void TVClass_DBData_Measurements::COMPLEX_CalculateMasterRecords(TVardokMeasurementDatabase& ADatabase,
                                                                 const TVClass_MeasurementDataType& ADetailType,
                                                                 const QString& AMasterKey) {
  const TVClass_MeasurementDataType* parent = ADetailType.INFO_GetParentDataType();
  if (AMasterKey.isEmpty() || !parent) return;
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(parent->Descriptor());
  if (!global || !global->CalcFormulas()->HasActiveFormulas()) return;
  TVClass_Record* master = COMPLEX_GetMasterRecord(*parent, AMasterKey);
  if (!master || RecordHasReadOnlyCondition(ADatabase, parent, *master)) return;
  auto parser = TVClass_MacroParser::CreateLocal();
  InitMacroParser(*parser, ADatabase, *parent);
  TMESSaveOptions save = 1u << msop_WithOutMESREGUpdate;
  parser->CalculateRecordFormulas(global->CalcFormulas(), master, -1, save);
  for (qint32 i = 0; i < parser->Formulas()->Count(); ++i)
    FCalcFormulasResults->AddClassCopyToCollection(parser->Formulas()->Formula(i));
  if (master->GetRecordState() != trst_update) return;
  MesRecordAction(ADatabase, *parent, *master, tecmd_update, save);
  if (!FCalculatedDataTypes.contains(parent->Descriptor())) FCalculatedDataTypes.append(parent->Descriptor());
  COMPLEX_CalculateMasterRecords(ADatabase, *parent, master->GetValue(6));
}

void TVClass_DBData_Measurements::COMPLEX_CalculateComplexRecord(TVardokMeasurementDatabase& ADatabase,
                                                                 const TVClass_MeasurementDataType& ADataType,
                                                                 TVClass_Record& ARecord, qint32 AFieldIndex,
                                                                 bool AFormulasType) {
  COMPLEX_CalculateDetailRecords(ADatabase, ADataType, ARecord);
  COMPLEX_CalculateSingleRecord(ADatabase, ADataType, ARecord, AFieldIndex, AFormulasType, false, false);
  COMPLEX_CalculateMasterRecords(ADatabase, ADataType, ARecord.GetValue(6));
}

void TVClass_DBData_Measurements::COMPLEX_NewCodeScanRecord(TVardokMeasurementDatabase& ADatabase,
                                                            const TVClass_MeasurementDataType& ADataType,
                                                            TVClass_Record& ARecord, const QString& ACodeScan,
                                                            qint32& SelectFieldIndex, bool& RecordComplete) {
  const TVClass_MeasurementDataType* global = GlobalMeasurementDataType(ADataType.Descriptor());
  if (!global || !global->INFO_HasCodeScanSupport()) return;
  const TVClass_CodeScanConfig* scan = global->CodeScanConfig();
  const qint32 codeField = ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(scan->NewRecordCodeField());
  if (codeField < 0) return;
  ARecord.SetValue(codeField, ACodeScan);
  SelectFieldIndex = ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(scan->NewRecordSelectField());
  RecordComplete = scan->NewRecordComplete();
  COMPLEX_CalculateSingleRecord(ADatabase, ADataType, ARecord, codeField, true, false, false);
  if (ADataType.INFO_IsSubDatType()) COMPLEX_CalculateMasterRecords(ADatabase, ADataType, ARecord.GetValue(6));
}
