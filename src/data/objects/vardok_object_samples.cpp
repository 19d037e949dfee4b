// Samples, pumping-test table lists and the bridge from an object to layer
// queries: sample lists by depth and kind, samples by INVID, the sample
// condition, and the texts of the layers a layer query produced.

#include <algorithm>

#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/tables/log_pictures.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "core/process_values.h"

std::unique_ptr<TVClass_Table> TVClass_VardokObject::SAMPLES_CreateSampleList(double Von, double Bis,
                                                                              const QString& SampleTypes) {
  const TVClass_Table* samples = TABLES_FindTableByType(9);
  if (!samples || samples->GetRecordCount() == 0 || !samples->GetTableStructure()) return nullptr;
  QStringList kinds;
  for (const QString& k : SampleTypes.split(u',')) {
    const QString t = k.trimmed();
    if (!t.isEmpty()) kinds.append(t);
  }
  const qint32 kindField = samples->GetTableStructure()->FieldDefs()->GetFirstPrimarySignField();
  std::unique_ptr<TVClass_Table> list;
  for (qint32 i = 0; i < samples->GetRecordCount(); ++i) {
    const TVClass_Record* r = samples->GetRecord(i);
    const double depth = r->GetValueRealZero(4);
    if (!(CompareReals(Von, depth) < 0 && CompareReals(depth, Bis) <= 0)) continue;
    if (!kinds.isEmpty()) {
      const QString kind = kindField >= 0 ? r->GetValue(kindField) : QString();
      if (kind.isEmpty() || !kinds.contains(kind)) continue;
    }
    if (!list) list = TABLES_CreateEmptyObjectTable(samples->TableDescriptor());
    if (!list) return nullptr;
    list->AddRecord(r);
  }
  return list;
}

std::unique_ptr<TVClass_Table> TVClass_VardokObject::SAMPLES_CreateSampleList(const QString& TableDescriptor,
                                                                              qint32 RecordIndex, qint32 LayerID) {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDescriptor);
  const TVClass_Record* layer = s ? TABLES_GetRecord(TableDescriptor, RecordIndex, LayerID) : nullptr;
  if (!layer) return nullptr;
  const qint32 depthTo = s->GetDepthToFldNr();
  double von = 0;
  if (RecordIndex > 0)
    if (const TVClass_Record* previous = TABLES_GetRecord(TableDescriptor, RecordIndex - 1, LayerID))
      von = depthTo >= 0 ? previous->GetValueRealZero(depthTo) : 0;
  const double bis = depthTo >= 0 ? layer->GetValueRealZero(depthTo) : 0;
  return SAMPLES_CreateSampleList(von, bis, QString());
}

bool TVClass_VardokObject::SAMPLES_FindSampleByInvID(const QString& SearchInvID, TVClass_Record*& AnPRBDS,
                                                     TVClass_TableStructure*& SampleTabDef) const {
  AnPRBDS = nullptr;
  SampleTabDef = nullptr;
  const TVClass_Table* samples = TABLES_FindTableByType(9);
  if (!samples || !samples->GetTableStructure()) return false;
  SampleTabDef = samples->GetTableStructure();
  for (qint32 i = 0; i < samples->GetRecordCount(); ++i)
    if (samples->GetRecord(i)->GetValue(2) == SearchInvID) {
      AnPRBDS = samples->GetRecord(i);
      return true;
    }
  return false;
}

bool TVClass_VardokObject::SAMPLES_GetSampleCondition(const QString& INVID, TVClass_Record*& SampleRecord,
                                                      qint32& SMPCONDField, qint32& SMPCONDValue) const {
  SampleRecord = nullptr;
  SMPCONDField = -1;
  SMPCONDValue = 0;
  const TVClass_Table* samples = TABLES_FindTableByType(9);
  if (!samples) return false;
  SMPCONDField = samples->FindFieldIndex(QStringLiteral("SMP_COND"));
  if (SMPCONDField < 0) return false;
  SampleRecord = samples->FindRecordByINVID(INVID);
  if (!SampleRecord) return false;
  SMPCONDValue = SampleRecord->GetValueInt(SMPCONDField);
  return true;
}

QString TVClass_VardokObject::SAMPLES_CreateDefaultTranslation() const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(9, false);
  if (!s || s->FieldDefs()->Count() <= 4) return QString();
  return u'$' + s->FieldDefs()->FieldDef(4)->Field_Name() + u'$';
}

void TVClass_VardokObject::HNM_AddTableNames(QStringList& List) const {
  const TVClass_Tables* tables = CategorieTables(CatT_Pumpingtest);
  if (!tables) return;
  for (qint32 i = 0;; ++i) {
    const TVClass_Table* t = TTABS_TempTablesAt(CatT_Pumpingtest, i);
    if (!t) break;
    if (const TVClass_TableStructure* s = t->GetTableStructure()) List.append(s->Description()->DisplayNameDesc());
  }
}

void TVClass_VardokObject::HNM_AddTableNamesLV(QStringList& List) const {
  QStringList names;
  HNM_AddTableNames(names);
  names.sort();
  for (const QString& n : names) List.append(QStringLiteral("44\t") + n);
}

TVardokObjectLayerQueryInfo TVClass_VardokObject::SVQ_GetLayerQueryInfo(const QString& LayerTableDesc,
                                                                        bool AWaterWhenAsked) {
  TVardokObjectLayerQueryInfo info;
  info.ObjectID = ObjectID();
  info.ObjectDescriptor = ObjectDescriptor();
  info.BoreholeElevation = GENDATA_GetElevation();
  QString source = LayerTableDesc;
  if (ObjectDescriptor().compare(QLatin1String("PLOVSTV2"), Qt::CaseInsensitive) == 0 &&
      !GENDATA_GetFieldContent(QStringLiteral("GISGW")).isEmpty())
    source = QStringLiteral("$GISGW$");
  info.OnGroundWaterLevel = [this, source](double& ALevel) { return GWATER_GetHighestValue(source, ALevel); };
  if (!AWaterWhenAsked) info.ResolveGroundWaterLevel();
  info.OnTranslateRecordData = [this](const QString& AMacro, qint32 ALanguage, const QString& AUnitSystem,
                                      const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure,
                                      quint32 AOptions) {
    return TRANSLATE_RecordData(AMacro, ALanguage, AUnitSystem, ARecord, AStructure, AOptions);
  };
  info.OnTranslateLayerReference = [this](const QString& AReference, const TVClass_Record* ARecord,
                                          const TVClass_TableStructure* AStructure,
                                          const TLTO_CalculatedLocTypeVars* AVars, TVardokFieldType& AType) {
    return TRANSLATE_RecordData(AReference, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), ARecord,
                                AStructure, AVars, AType, QString(), TSVO_TransOpts{to_WithOutReformat});
  };
  return info;
}

bool TVClass_VardokObject::SVQ_CalcVLQTexte(const QString& ATXFormel, const TSVO_LayerPics* ALayerPics,
                                            TSVO_LayerTexts& AResTxte) {
  if (!ALayerPics || ALayerPics->Count() == 0) return false;
  TLTO_CalculatedLocTypeVars vars;
  auto structure = TVClass_TableStructure::CreateRoot();
  const double elevation = GENDATA_GetElevation();
  for (qint32 i = 0; i < ALayerPics->Count(); ++i) {
    const TSVO_LayerPic* pic = ALayerPics->Item(i);
    TSVO_LayerText* text = AResTxte.Add(pic->LG, nullptr);
    if (!pic->VLQParams) continue;
    vars.SetLAYERInfo(pic->VLQParams->GetValueRealZero(3), pic->VLQParams->GetValueRealZero(4), elevation, 1.0, 2);
    text->TheText = TRANSLATE_RecordData(ATXFormel, CurrentTranslateLanguage.load(), CurrentUnitSystemID(),
                                         pic->VLQParams.get(), structure.get(), &vars, TSVO_TransOpts{});
  }
  return AResTxte.Count() > 0;
}
