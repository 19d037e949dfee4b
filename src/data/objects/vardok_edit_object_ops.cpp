// What the editor asks of the editing object around one record: dictionary
// restrictions, follow-up changes, new and posted records, code scans, category
// versions, data-sequence tables and their CSV export, and the general-data mask.

#include <cmath>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/geometry.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_edit_object.h"
#include "model/links/object_type_vars.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/classes/localize_strings.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

bool SameName(const QString& A, const char* B) { return StrSameTextAscii(A, QString::fromLatin1(B)); }

bool SameTextNoCase(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

bool IsMirtLayerTable(const QString& ADesc) {
  return SameName(ADesc, "MIRTSCHV") || SameName(ADesc, "MIRTHYDI") || SameName(ADesc, "MIRTINGI");
}

const TVClass_TableStructure* StructureOf(const TVClass_Record* ARecord) {
  return ARecord ? dynamic_cast<const TVClass_TableStructure*>(ARecord->GetTableStructure()) : nullptr;
}

// The field dependency chains of a structure (empty when it has none).
std::unique_ptr<TVClass_FieldDependencyDefs> DependencyDefs(const TVClass_ObjectTypeDefinitions* ADefs,
                                                            const QString& AStructure) {
  auto defs = TVClass_FieldDependencyDefs::CreateRoot();
  if (ADefs) ADefs->GetObjectFieldDependencyDefs(AStructure, defs.get());
  return defs;
}

// A number in general format with the user's decimal separator.
QString UserNumber(double AValue) {
  return StrFormatFloatDot(AValue).replace(u'.', DateFormatSettings()->DecimalSeparator);
}

void SetCalculated(TVClass_Record* ARecord, const TVClass_TableStructure* AStructure, const char* AName,
                   const QString& AValue, TVClass_IDList& ACalculated) {
  const qint32 f = AStructure->FindFieldIndex(QString::fromLatin1(AName));
  if (f < 0) return;
  ARecord->SetValue(f, AValue);
  ACalculated.AddNotExistingID(f);
}

QString WithUnit(const QString& AText, const TVClass_FieldDef* ADef) {
  if (!ADef || ADef->Field_Unit().isEmpty()) return AText;
  return AText + QStringLiteral(" [") + ADef->GetUnitSymbol(FieldUnitSystemUnit, CurrentUnitSystemID()) + u']';
}

}  // namespace

// ---- Dictionaries and follow-up changes --------------------------------------------------------------

bool TVClass_VardokEditObject::Edit_GetDictionaryRestriction(TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                                             const QString& ADefaultClassName,
                                                             TDictionaryQueryRestriction& R) {
  R.Clear();
  const TVClass_ObjectTypeDefinitions* defs = GetVardokObjectDefinitions();
  if (defs) defs->ObjectTypeInputCategoryInfo(ObjectDescriptor(), R.InputCategory, R.InputCategoryName);
  const TVClass_TableStructure* s = StructureOf(AEditRecord);
  if (!s || AFieldIndex < 0 || AFieldIndex >= s->FieldDefs()->Count()) return false;
  const TVClass_FieldDef* def = s->FieldDefs()->FieldDef(AFieldIndex);
  const QString name = def->Field_Name();
  const QString desc = s->StructureDescriptor();
  const qint32 tabType = s->Description()->Tab_Type();
  auto is = [&](const char* n) { return SameName(name, n); };
  auto has = [&](const char* n) { return s->FindFieldIndex(QString::fromLatin1(n)) >= 0; };

  if ((tabType == 2 || tabType == 19) && is("INTKLASSE") && has("INTGRUPPE"))
    R.CodeStartsWith = AEditRecord->GetValue(QStringLiteral("INTGRUPPE"));
  if (IsMirtLayerTable(desc) && is("REG") && has("CHRSTRAT")) {
    qint32 count = 0;
    bool alterOK = false;
    R.ClassNodes = LAYERS_GetMIRTRegStratClassData(AEditRecord->GetValue(QStringLiteral("CHRSTRAT")), count, alterOK);
  }
  if (tabType == 2 && s->Description()->IsClassData()) {
    R.ClassNodes = ADefaultClassName;
    if (const TVClass_Dictionary* dic = s->GetFieldDictionary(AFieldIndex); dic && !dic->TREE_HasTree())
      R.ClassNodes.clear();
  }
  QString source;
  if (DependencyDefs(defs, desc)->GetRestrictingField(name, source)) {
    const QString value =
        tabType == 1 ? GENDATA_GetFieldContent(source) : AEditRecord->GetValue(s->FindFieldIndex(source));
    R.ClassNodes = QStringLiteral("U\t") + value;
  }
  if (VardokDictionaryRegistration && !def->Field_Dic().isEmpty())
    if (const TVClass_DictionaryRegistrationItem* item =
            VardokDictionaryRegistration->GetRegistrationItemByDescriptor(def->Field_Dic());
        item && item->IsDatabaseDictionary() && item->DRI_DBOption()) {
      const QString condition = item->DRI_DBOption()->VisibleCondition();
      if (!condition.isEmpty() && !EvaluateRecordCondition(condition, AEditRecord, s->FieldDefs()))
        R.ClassNodes = QStringLiteral("VisibleConditionFalse");
    }
  return !R.ClassNodes.isEmpty() || !R.CodeStartsWith.isEmpty() || !R.InputCategory.isEmpty();
}

void TVClass_VardokEditObject::Edit_FieldContentChanged(TVClass_Table* AEditTable, TVClass_Record* AEditRecord,
                                                        qint32 AFieldIndex, TVClass_IDList& ACalculatedFields,
                                                        TVClass_IDList& ADictionaryRefreshFields) {
  const TVClass_TableStructure* s = AEditTable ? AEditTable->GetTableStructure() : nullptr;
  if (!s || !AEditRecord || AFieldIndex < 0 || AFieldIndex >= s->FieldDefs()->Count()) return;
  const QString name = s->FieldDefs()->FieldDef(AFieldIndex)->Field_Name();
  const QString desc = s->StructureDescriptor();
  const qint32 tabType = s->Description()->Tab_Type();
  auto is = [&](const char* n) { return SameName(name, n); };
  auto field = [&](const char* n) { return s->FindFieldIndex(QString::fromLatin1(n)); };

  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  if (special && special->NetworkWUMP() && (is("XCOORD") || is("YCOORD") || is("XUTM32N") || is("YUTM32N"))) {
    // An empty coordinate counts as zero, so a half-filled pair converts nothing.
    const double x = GENDATA_GetFieldContentReal(QStringLiteral("XCOORD"));
    const double y = GENDATA_GetFieldContentReal(QStringLiteral("YCOORD"));
    const bool hasXY = std::isfinite(x) && std::isfinite(y) && x != 0 && y != 0;
    double e = 0, n = 0;
    if (hasXY) {
      TransformCoordinatesAffine(x, y, e, n);
      SetCalculated(AEditRecord, s, "EPSG", QString::number(31467), ACalculatedFields);
      SetCalculated(AEditRecord, s, "XUTM32N", UserNumber(e), ACalculatedFields);
      SetCalculated(AEditRecord, s, "YUTM32N", UserNumber(n), ACalculatedFields);
    } else {
      const double ux = GENDATA_GetFieldContentReal(QStringLiteral("XUTM32N"));
      const double uy = GENDATA_GetFieldContentReal(QStringLiteral("YUTM32N"));
      if (std::isfinite(ux) && std::isfinite(uy) && ux != 0 && uy != 0) {
        TransformCoordinatesAffineInverse(ux, uy, e, n);
        SetCalculated(AEditRecord, s, "EPSG", QString::number(25832), ACalculatedFields);
        SetCalculated(AEditRecord, s, "XCOORD", UserNumber(e), ACalculatedFields);
        SetCalculated(AEditRecord, s, "YCOORD", UserNumber(n), ACalculatedFields);
      }
    }
  }
  if (tabType == 18 && is("INTGRUPPE")) {
    const QString group = AEditRecord->GetValue(AFieldIndex);
    LAYERS_SetIntGruppe(AEditRecord->GetValueInt(2), group);
    const qint32 intneu = field("INTNEU");
    if (SameName(desc, "S3SCHTIT") && group != QLatin1String("ERST") && intneu >= 0) {
      const QString current = AEditRecord->GetValue(intneu);
      if (current.isEmpty() || current.startsWith(u'0')) SetCalculated(AEditRecord, s, "INTNEU", QStringLiteral("2"), ACalculatedFields);
    }
  }
  if (IsMirtLayerTable(desc)) {
    if (is("HBS1") && field("CHRSTRAT") >= 0 && AEditRecord->GetValue(field("CHRSTRAT")).isEmpty()) {
      const TVClass_Dictionary* dic = s->GetFieldDictionary(AFieldIndex);
      if (dic && dic->TYPES_CodeHasType(AEditRecord->GetValue(AFieldIndex), 9))
        SetCalculated(AEditRecord, s, "CHRSTRAT", QStringLiteral("QHO"), ACalculatedFields);
    }
    if (is("ABFOLGE")) {
      double top = 0, bottom = 0;
      LAYERS_GetMainFromTo(AEditTable, AEditRecord->GetValueInt(field("LAYERID")), QString(), top, bottom);
      SetCalculated(AEditRecord, s, "DEPTHFROM", StrFormatFloatFixed(top, 2), ACalculatedFields);
      SetCalculated(AEditRecord, s, "DEPTHTO", StrFormatFloatFixed(bottom, 2), ACalculatedFields);
    }
  }
  TABLES_CalculateRecordFormulas(AEditTable, AEditRecord, AFieldIndex, &ACalculatedFields,
                                 (1u << trecfcopt_ObjectTable) | (1u << trecfcopt_ObjectEdit));
  QStringList refresh;
  DependencyDefs(GetVardokObjectDefinitions(), desc)->GetFieldsToRefresh(name, refresh);
  for (const QString& r : refresh)
    if (const qint32 f = AEditTable->FindFieldIndex(r); f >= 0) ADictionaryRefreshFields.AddNotExistingID(f);
}

// ---- New, posted and scanned records -------------------------------------------------------------------

void TVClass_VardokEditObject::Edit_AfterInsertRecord(TVClass_Table* AEditTable, TVClass_Record* ANewRecord,
                                                      bool DuplicatedRecord) {
  const TVClass_TableStructure* s = AEditTable ? AEditTable->GetTableStructure() : nullptr;
  if (!s || !ANewRecord) return;
  if (s->Description()->Tab_Type() == 9) ANewRecord->SetValue(2, TABLES_GetNewInvID(AEditTable, 2));
  if (!DuplicatedRecord) return;
  TABLES_CalculateRecordFormulas(AEditTable, ANewRecord, -1, nullptr,
                                 (1u << trecfcopt_OnRecordDuplicate) | (1u << trecfcopt_ObjectTable) |
                                     (1u << trecfcopt_ObjectEdit));
  const QString desc = s->StructureDescriptor();
  if (SameName(desc, "G1SAMPLE") || SameName(desc, "G2SAMPLE") || SameName(desc, "LBAUTEIL")) {
    const QString name = AEditTable->Edit_GetNewG1TestID(ANewRecord);
    if (!name.isEmpty()) ANewRecord->SetValue(QStringLiteral("INVNAME"), name);
  }
}

void TVClass_VardokEditObject::Edit_RecordPost(TVClass_Table* AEditTable, TVClass_Record* AEditRecord) {
  const TVClass_TableStructure* s = AEditTable ? AEditTable->GetTableStructure() : nullptr;
  if (!s || !AEditRecord || s->Description()->Tab_Type() != 6) return;
  const TVClass_Table* reference =
      WELL_HasVersions() ? TABLES_FindTableByType(29) : TABLES_FindWellTableByType(s->Description()->Tab_Type());
  const TVClass_TableStructure* rs = reference ? reference->GetTableStructure() : nullptr;
  const QString kELCODE = QStringLiteral("ELCODE");
  const TVClass_Dictionary* dic = rs ? rs->GetFieldDictionary(kELCODE) : nullptr;
  const qint32 invid = AEditTable->FindFieldIndex(QStringLiteral("INVID"));
  if (!dic || invid < 0) return;
  if (dic->SEARCH_CODEIsMeasurementPointCode(AEditRecord->GetValue(AEditTable->FindFieldIndex(kELCODE)))) {
    if (AEditRecord->GetValue(invid).isEmpty()) AEditRecord->SetValue(invid, TABLES_GetNewInvID(reference));
  } else {
    AEditRecord->SetValue(invid, QString());
  }
}

bool TVClass_VardokEditObject::Edit_NewCodeScanRecord(TVClass_Table* EditTable, TVClass_Record* EditRecord,
                                                      const QString& ACodeScan, qint32& SelectFieldIndex,
                                                      bool& RecordComplete) {
  const TVClass_TableStructure* s = EditTable ? EditTable->GetTableStructure() : nullptr;
  const TVClass_ObjectTypeDefinitions* defs = GetVardokObjectDefinitions();
  auto* config = s && defs && EditRecord
                     ? dynamic_cast<TVClass_CodeScanConfig*>(defs->GetCodeScanSupport(s->StructureDescriptor()))
                     : nullptr;
  if (!config) return false;
  const QString codeField = config->NewRecordCodeField();
  EditRecord->SetValue(EditTable->FindFieldIndex(codeField), ACodeScan);
  if (s->Description()->Tab_Type() == 1) GENDATA_SetFieldContent(codeField, ACodeScan, true, false);
  SelectFieldIndex = EditTable->FindFieldIndex(config->NewRecordSelectField());
  RecordComplete = config->NewRecordComplete();
  TABLES_CalculateRecordFormulas(EditTable, EditRecord, EditTable->FindFieldIndex(codeField), nullptr,
                                 (1u << trecfcopt_ObjectCodeScanRecord) | (1u << trecfcopt_ObjectEdit));
  return true;
}

// ---- Category versions ---------------------------------------------------------------------------------

TVClass_Table* TVClass_VardokEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion,
                                                             qint32& AVersionRecordIndex) {
  if (AVersion == -1) AVersion = CATTABS_GetFirstVersion(ACategorieTableType);
  if (AVersion == -1) AVersion = SameName(ObjectDescriptor(), "PLOVSTV2") ? 1 : 0;
  return CATTABS_VersionNeeded(ACategorieTableType, AVersion, AVersionRecordIndex);
}

TVClass_Table* TVClass_VardokEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType, qint32& AVersion) {
  qint32 index = -1;
  return EDIT_PrepareVersion(ACategorieTableType, AVersion, index);
}

qint32 TVClass_VardokEditObject::EDIT_NavigateVersion(TCategorieTableType ACategorie, TEditorNavigation Navigation,
                                                      qint32& VersionRecordIndex) {
  qint32 version = -1;
  if (Navigation == engd_Create) {
    version = CATTABS_GetNewVersionNumber(ACategorie);
  } else {
    const TVClass_Table* master = CATTABS_FindMasterTable(ACategorie);
    if (!master) return -1;
    const qint32 index = Navigation == engd_GotoFirst  ? 0
                         : Navigation == engd_GotoLast ? master->GetRecordCount() - 1
                         : Navigation == engd_GotoPrev ? VersionRecordIndex - 1
                                                       : VersionRecordIndex + 1;
    if (index < 0 || index >= master->GetRecordCount()) return -1;
    const QString key = QString::fromLatin1(CategorieTableDef(ACategorie).MasterKeyField);
    version = StrParseInt(master->GetRecord(index)->GetValue(master->FindFieldIndex(key)));
  }
  if (version < 0) return -1;
  qint32 index = VersionRecordIndex;
  if (!CATTABS_VersionNeeded(ACategorie, version, index)) return -1;
  VersionRecordIndex = index;
  return version;
}

// ---- Data-sequence tables ------------------------------------------------------------------------------

TVClass_Table* TVClass_VardokEditObject::Edit_FindDataSequenceTable(TSVO_SndListType ASndListType,
                                                                    const QString& ADataSeqDesc) const {
  if (ADataSeqDesc.isEmpty()) return nullptr;
  switch (ASndListType) {
    case sndlt_dp: return DATASEQ_DesignProfileEditTable();
    case sndlt_all:
    case sndlt_pcpt:
    case sndlt_vds: return DATASEQ_GetTable(ADataSeqDesc);
  }
  return nullptr;
}

TVClass_TableStructure* TVClass_VardokEditObject::Edit_GetDataSequenceStructure(TSVO_SndListType ASndListType,
                                                                                const QString& ADataSeqDesc) {
  if (ASndListType == sndlt_dp) {
    TVClass_Table* edit = DATASEQ_DesignProfileEditTable();
    return edit ? edit->GetTableStructure() : nullptr;
  }
  TVClass_TableStructure* s = TABLES_FindDataStructure(11, false);
  if (!s) return nullptr;
  if (TVClass_FieldDef* depth = s->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))) {
    const QString header = DATASEQ_GetUniplotParamDescriptionHeader(ADataSeqDesc);
    if (!header.isEmpty()) depth->Field_LongLocalizeStrings()->SetupNew(header);
  }
  return s;
}

TVClass_Table* TVClass_VardokEditObject::Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType,
                                                                       const QString& ADataSeqDesc) {
  const TVClass_TableStructure* s = Edit_GetDataSequenceStructure(ASndListType, ADataSeqDesc);
  if (!s) return nullptr;
  TVClass_Table* table = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (!table) {
    auto empty = TVClass_Table::CreateRuntime(this);
    empty->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(s);
    FEditEmptyDataSequence = std::move(empty);
    table = FEditEmptyDataSequence.get();
  }
  DATASEQ_PrepareEditStructure(table, ADataSeqDesc);
  return table;
}

void TVClass_VardokEditObject::Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADesc,
                                                            const QString& ADataSeqName) {
  if (ASndListType == sndlt_dp) {
    DATASEQ_PrepareDesignProfileTable(ADataSeqName);
    return;
  }
  if (ASndListType != sndlt_all && ASndListType != sndlt_pcpt && ASndListType != sndlt_vds) return;
  const QString name = ASndListType == sndlt_vds ? QStringLiteral("_VDS:") + ADataSeqName : ADataSeqName;
  if (DATASEQ_GetTable(ADesc))
    DATASEQ_CheckRegister(ADesc, name);
  else
    DATASEQ_CreateDataTable(ADesc, name);
}

void TVClass_VardokEditObject::Edit_CheckDataSequenceUpdate(TVClass_Table* AEditTable, const QString& ADataSeqDesc) {
  const TVClass_TableData* data = AEditTable ? AEditTable->GetTableData() : nullptr;
  if (!data || !(data->RecordIDs_HasDeletedRecords() || data->RecordIDs_HasUpdatedRecords() ||
                 data->RecordIDs_HasInsertedRecords()))
    return;
  if (AEditTable == DATASEQ_DesignProfileEditTable()) {
    Edit_UpdateDesignProfileSequences();
    return;
  }
  if (!DATASEQ_HasBlobs()) return;
  if (TVClass_Record* r = DATASEQ_ReturnSndRegRecord(ADataSeqDesc)) r->SetRecordState(trst_update);
}

void TVClass_VardokEditObject::Edit_UpdateDesignProfileSequences() {
  const TVClass_Table* edit = DATASEQ_DesignProfileEditTable();
  if (!edit) return;
  const QString profile = edit->GetTableStructure()->Description()->DisplayNameCLDefault();
  static const struct {
    const char* Prefix;
    qint32 Source;
  } kSequences[] = {{"_DPBE:", 4}, {"_DPLE:", 5}, {"_DPHE:", 6}};
  for (const auto& seq : kSequences) {
    TVClass_Table* t = DATASEQ_TableNeeded(QString::fromLatin1(seq.Prefix) + profile);
    if (!t) continue;
    t->ClearRecords();
    for (qint32 i = 0; i < edit->GetRecordCount(); ++i) {
      const TVClass_Record* source = edit->GetRecord(i);
      TVClass_Record* r = t->AppendObjectRecord();
      r->SetValue(3, source->GetValue(3));
      r->SetValue(4, source->GetValue(seq.Source));
    }
    if (DATASEQ_HasBlobs())
      if (TVClass_Record* reg = DATASEQ_ReturnSndRegRecord(t->TableDescriptor())) reg->SetRecordState(trst_update);
  }
}

bool TVClass_VardokEditObject::Edit_CanEditDataSequenceRegisterRecord(TVClass_TableStructure*& RegisterStructure) const {
  RegisterStructure = TABLES_FindDataStructure(10, false);
  if (!RegisterStructure || !VardokInputMaskRegistration) return false;
  const TVClass_InputMaskList* list = VardokInputMaskRegistration->FindMaskList(RegisterStructure->StructureDescriptor());
  return list && list->MaskDescriptors()->StringCount() > 0;
}

bool TVClass_VardokEditObject::Edit_CanEditDataSequenceRegisterRecord() const {
  TVClass_TableStructure* s = nullptr;
  return Edit_CanEditDataSequenceRegisterRecord(s);
}

// ---- CSV export ----------------------------------------------------------------------------------------

void TVClass_VardokEditObject::DATASEQ_ExportCsv(TSVO_SndListType ASndListType, const QString& ADataSeqDesc,
                                                 const QString& ADataSeqName, const QString& AFolderName) {
  const TVClass_Table* source = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (!source) return;
  // Whether a value column holds reals is read before the edit structure turns them into text.
  std::vector<bool> real;
  for (qint32 f = 0; f < source->FieldDefs()->Count(); ++f) real.push_back(source->FieldDefs()->FieldDef(f)->IsDouble());
  auto copy = TVClass_Table::CreateRuntime(this);
  copy->AssignClass(source);
  DATASEQ_PrepareEditStructure(copy.get(), ADataSeqDesc);
  copy->UNITSYSTEM_ConvertValues(CurrentUnitSystemID(), TConvertValuesOptions());

  const QChar sep = LocaleListSeparator().isEmpty() ? QChar(u';') : LocaleListSeparator().at(0);
  const QString longName = GENDATA_GetLongName();
  const TVClass_FieldDefs* defs = copy->FieldDefs();
  // Names and text values may come from anyone who edits the object: none may reach a
  // spreadsheet as a formula, and each stays one cell of its line.
  const auto cell = [sep](const QString& AText) { return StrCSVCell(AText, sep); };
  QStringList lines{QStringLiteral("LONGNAME") + sep + cell(longName),
                    QStringLiteral("SNDNAME") + sep + cell(ADataSeqName)};
  QString header = cell(WithUnit(QStringLiteral("DEPTH"), defs->Count() > 3 ? defs->FieldDef(3) : nullptr));
  for (qint32 f = 4; f < defs->Count(); ++f)
    header += sep + cell(WithUnit(defs->FieldDef(f)->Field_Long(), defs->FieldDef(f)));
  lines.append(header);
  auto number = [](const TVClass_Record* r, qint32 f) {
    bool ok = false;
    const double v = r->GetValueReal(f, ok);
    return ok ? UserNumber(v) : QString();
  };
  for (qint32 i = 0; i < copy->GetRecordCount(); ++i) {
    const TVClass_Record* r = copy->GetRecord(i);
    QString line = cell(number(r, 3));
    for (qint32 f = 4; f < defs->Count(); ++f)
      line += sep + cell(f < qint32(real.size()) && real[f] ? number(r, f) : r->GetValue(f));
    lines.append(line);
  }
  // The name part is made safe, so the file stays in the caller's folder.
  const QString file = AFolderName + MakeValidFileName(longName + u'_' + ADataSeqName) + QStringLiteral(".CSV");
  StrSaveToFile(file, lines.join(QStringLiteral("\r\n")));
}

// ---- General-data mask ---------------------------------------------------------------------------------

bool TVClass_VardokEditObject::GENDATA_SetMaskFromLocVars() {
  const TVClass_ObjectTypeDefinitions* defs = GetVardokObjectDefinitions();
  const TVClass_ObjectTypeVars* vars = defs ? defs->FindObjectTypeVars(ObjectDescriptor()) : nullptr;
  if (!vars || !VardokInputMaskRegistration) return false;
  for (qint32 i = 0; i < vars->Count(); ++i) {
    const TVClass_ObjectTypeVar* v = vars->Var(i);
    if (!v || v->VarType() != 17) continue;
    if (!SameTextNoCase(v->ObjectTypeVarValue(), GENDATA_GetFieldContent(v->DisplayName()))) continue;
    QString& last = VardokInputMaskRegistration->LastUsedMasks[gmaskt_GeneralData];
    const bool wasLast = SameTextNoCase(last, v->Descriptor());
    last = v->Descriptor();
    if (!VardokInputMaskRegistration->TryLoadVardokMask(gmaskt_GeneralData, v->Descriptor()))
      VardokInputMaskRegistration->PrepareSpecificMask(ObjectDescriptor(), gmaskt_GeneralData, QString(), rmo_Primary);
    return wasLast;
  }
  return false;
}
