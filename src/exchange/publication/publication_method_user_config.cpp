#include "exchange/publication/publication_method_user_config.h"

#include "core/messages.h"
#include "data/databases/database.h"
#include "data/queries/query_helper.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodUserConfig, TVClass_PublicationMethod, 1189,
                       {6, "PublicationConfig", "TVClass_Publication"})

namespace {
constexpr qint32 kSaveDataStepClassID = 1442;

bool IsActiveSaveDataStep(const TV_Vardok* AItem) {
  const auto* step = dynamic_cast<const TVClass_PublicationElement*>(AItem);
  return step && step->Active() && step->GetVardokClassRegGUID() == kSaveDataStepClassID;
}
}  // namespace

void TVClass_PublicationMethodUserConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Publication>(6);
}

void TVClass_PublicationMethodUserConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FVQQueryHelper = TVClass_VQQueryHelper::CreateRoot();
}

void TVClass_PublicationMethodUserConfig::FreeRuntimeData() {
  FSelectedData.reset();
  FVQQueryHelper.reset();
  inherited::FreeRuntimeData();
}

TVClass_Publication* TVClass_PublicationMethodUserConfig::PublicationConfig() const {
  return GetObjectAs<TVClass_Publication>(6);
}

QList<TVClass_SQLParamsDef*> TVClass_PublicationMethodUserConfig::ParamsDefs() const {
  QList<TVClass_SQLParamsDef*> list;
  const TVClass_Publication* job = PublicationConfig();
  list << job->SQLParamsDef();
  const TVClass_PublicationElements* elements = job->Elements();
  for (qint32 i = 0; i < elements->Count(); ++i)
    if (auto* step = dynamic_cast<TVClass_PublicationElementSQLExecute*>(elements->CollectionItemClass(i));
        step && step->Active())
      list << step->GetSQLExecute()->SQLParamsDef();
  return list;
}

void TVClass_PublicationMethodUserConfig::Execute() {
  TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  const qint32 count = elements->Count();
  if (OnExportProgressBegin) OnExportProgressBegin(count + 1);
  RemoveSelectData();
  try {
    for (qint32 i = 0; i < count; ++i) {
      auto* step = dynamic_cast<TVClass_PublicationElement*>(elements->CollectionItemClass(i));
      if (OnExportProgress) OnExportProgress(i + 1, count, step ? step->ParsedName(VOMClass) : QString());
      if (Cancel) break;
      if (step && step->Active() && !step->Execute(Database, VOMClass)) {
        Cancel = true;
        break;
      }
    }
  } catch (...) {
    if (OnExportProgressEnd) OnExportProgressEnd(this);
    throw;
  }
  RemoveSelectData();
  if (OnExportProgressEnd) OnExportProgressEnd(this);
}

void TVClass_PublicationMethodUserConfig::BeforeCreateUserUI() {
  for (TVClass_SQLParamsDef* def : ParamsDefs()) {
    TVClass_SQLParams* params = def->SQLParams();
    for (qint32 i = 0; i < params->Count(); ++i) {
      TVClass_SQLParam* param = params->Param(i);
      if (!param || param->ParamExt().isEmpty()) continue;
      if (!param->InputFieldDef) {
        param->InputFieldDef = TVClass_FieldDef::CreateRoot();
        TVClass_FieldDef* field = param->InputFieldDef.get();
        field->SetFieldTypeType(TVClass_SQLParam::ParamFieldType(param->ParamType()));
        if (!param->VardokFieldName().isEmpty() && Database)
          FVQQueryHelper->FieldDefNeeded(Database, param->VardokFieldName(), {}, field);
        TVClass_SQLParamEnumerationValues* values = param->EnumerationValues();
        if (values->Count() == 0) {
          if (!field->Field_Dic().isEmpty() && Database) Database->DICTIONARY_LoadDictionary(field->Field_Dic(), 0);
        } else if (VardokDictionaryRegistration) {
          QStringList lines;
          for (qint32 v = 0; v < values->Count(); ++v)
            lines << values->EnumValue(v)->Value() + u'\t' + values->EnumValue(v)->DisplayText();
          const QString name = param->InputRuntimeDictionaryName();
          VardokDictionaryRegistration->CreateInMemDic(name, name, 0, &lines);
          field->SetField_Dic(name);
          field->SetDictionaryInputType(TVKK_NoEditC);
        }
        field->PrepareValidationOptions();
      }
      param->InputValue = param->DefaultValue();
    }
  }
  TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  for (qint32 i = 0; i < elements->Count(); ++i)
    if (TVClass_PublicationElement* step = elements->Element(i); step && step->Active()) step->BeforeCreateUserUI();
}

void TVClass_PublicationMethodUserConfig::AfterDestroyUserUI() {
  for (TVClass_SQLParamsDef* def : ParamsDefs()) {
    TVClass_SQLParams* params = def->SQLParams();
    for (qint32 i = 0; i < params->Count(); ++i) {
      TVClass_SQLParam* param = params->Param(i);
      if (!param || param->ParamExt().isEmpty()) continue;
      if (param->EnumerationValues()->Count() > 0 && VardokDictionaryRegistration)
        VardokDictionaryRegistration->UnLoadDictionary(param->InputRuntimeDictionaryName());
      param->InputFieldDef.reset();
    }
  }
  TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  for (qint32 i = 0; i < elements->Count(); ++i)
    if (TVClass_PublicationElement* step = elements->Element(i); step && step->Active()) step->AfterDestroyUserUI();
}

bool TVClass_PublicationMethodUserConfig::CloseMethodAfterExecute() const {
  return PublicationConfig()->CloseDatabaseAfterExecute();
}

bool TVClass_PublicationMethodUserConfig::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (auto* def = dynamic_cast<TVClass_SQLParamsDef*>(AClass); def && ParamsDefs().contains(def))
    if (!def->ValidateSQLParams(ValidInfo)) return false;
  TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  for (qint32 i = 0; i < elements->Count(); ++i) {
    TVClass_PublicationElement* step = elements->Element(i);
    if (step && step->Active() && !step->ClassIsValid(AClass, ValidInfo)) return false;
  }
  return true;
}

void TVClass_PublicationMethodUserConfig::PrepareSelectData() {
  if (!FSelectedData) FSelectedData = TVClass_Table::CreateRoot();
}

void TVClass_PublicationMethodUserConfig::RemoveSelectData() { FSelectedData.reset(); }

TSQLWithParams TVClass_PublicationMethodUserConfig::AssignSQLParams(const QString& AText) const {
  TSQLWithParams result{AText, {}};
  // All parameters of the run at once: one name is never replaced inside a longer one,
  // whichever set either comes from.
  QList<const TVClass_SQLParam*> params;
  for (const TVClass_SQLParamsDef* def : ParamsDefs()) params << def->UsedParams();
  AssignSQLParamValues(params, result);
  return result;
}

bool TVClass_PublicationMethodUserConfig::IsFirstExport(TVClass_PublicationElement* ACurrentElementSaveData) const {
  const TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  for (qint32 i = 0; i < elements->Count(); ++i) {
    const TV_Vardok* item = elements->CollectionItemClass(i);
    if (item == ACurrentElementSaveData) return true;
    if (IsActiveSaveDataStep(item)) return false;
  }
  return true;
}

QString TVClass_PublicationMethodUserConfig::GetPreviousExportFileName(
    TVClass_PublicationElement* ACurrentElementSaveData) const {
  const TVClass_PublicationElements* elements = PublicationConfig()->Elements();
  qint32 index = -1;
  for (qint32 i = 0; i < elements->Count() && index < 0; ++i)
    if (elements->CollectionItemClass(i) == ACurrentElementSaveData) index = i;
  for (qint32 i = index - 1; i >= 0; --i) {
    const TV_Vardok* item = elements->CollectionItemClass(i);
    if (!IsActiveSaveDataStep(item)) continue;
    const QString name = static_cast<const TVClass_PublicationElement*>(item)->PreparedExportFileName();
    if (!name.isEmpty()) return name;
  }
  return QString();
}
