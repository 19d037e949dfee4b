#include "model/tables/field_defs.h"

#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/import_record_state.h"

namespace {

bool Has(TLTO_BuildFieldListOptions AOptions, TLTO_BuildFieldListOption AOption) {
  return (AOptions & (1u << AOption)) != 0;
}

}  // namespace

namespace {

QString FieldListPrefix(const QString& ATabDescPrefix, TLTO_BuildFieldListOptions AOptions) {
  if (ATabDescPrefix.isEmpty() || Has(AOptions, lbtvo_PrefixDelCharNone)) return ATabDescPrefix;
  return ATabDescPrefix + (Has(AOptions, lbtvo_PrefixDelCharDD) ? u':' : u'.');
}

bool FieldPassesListOptions(const TVClass_FieldDef* def, TLTO_BuildFieldListOptions AOptions) {
  if (Has(AOptions, lbtvo_NumberFieldsOnly) && def->Field_Type() != u"N") return false;
  if (Has(AOptions, lbtvo_TextFieldsOnly) && def->Field_Type() != u"C") return false;
  if (Has(AOptions, lbtvo_WithoutReadOnlyField) && def->IsReadOnly()) return false;
  if (Has(AOptions, lbtvo_DictionaryFieldsOnly) && def->Field_Dic().isEmpty()) return false;
  if (Has(AOptions, lbtvo_RemoveUGLStyleSheetFields) && def->IsUGLStyleSheetField()) return false;
  return true;
}

// Calls AProc for each field from AStartField to AEndField (-1: first, last) that passes the options.
template <class F>
void ForEachListedField(const TVClass_FieldDefs& ADefs, TLTO_BuildFieldListOptions AOptions, qint32 AStartField,
                        qint32 AEndField, F&& AProc) {
  if (AStartField < 0) AStartField = 0;
  if (AEndField < 0) AEndField = ADefs.Count() - 1;
  for (qint32 i = AStartField; i <= AEndField && i < ADefs.Count(); ++i)
    if (TVClass_FieldDef* def = ADefs.FieldDef(i); FieldPassesListOptions(def, AOptions)) AProc(def);
}

}  // namespace

void TVClass_FieldDefs::GetFieldNamesExt(QStringList& AList, QList<TVClass_FieldDef*>* AObjects,
                                         TLTO_BuildFieldListOptions AOptions, const QString& ATabDescPrefix,
                                         qint32 AStartField, qint32 AEndField) const {
  const QString prefix = FieldListPrefix(ATabDescPrefix, AOptions);
  ForEachListedField(*this, AOptions, AStartField, AEndField, [&](TVClass_FieldDef* def) {
    QString text;
    if (Has(AOptions, lbtvo_FieldNames)) {
      text = prefix + def->Field_Name();
      if (Has(AOptions, lbtvo_FieldNamesDollar)) text = u'$' + text + u'$';
    } else if (Has(AOptions, lbtvo_FieldLongOnly)) {
      text = def->Field_LocalizedLong();
    } else {
      text = def->Field_LocalizedLong() + u'[' + prefix + def->Field_Name() + u']';
    }
    AList.append(text);
    if (AObjects) AObjects->append(def);
  });
}

void TVClass_FieldDefs::GetFieldNamesExt(TVClass_TreeNodeDatas* ANodeDatas, TLTO_BuildFieldListOptions AOptions,
                                         const QString& ATabDescPrefix, qint32 AStartField, qint32 AEndField,
                                         qint32 AImageIndex) const {
  if (!ANodeDatas) return;
  const QString prefix = FieldListPrefix(ATabDescPrefix, AOptions);
  ForEachListedField(*this, AOptions, AStartField, AEndField, [&](TVClass_FieldDef* def) {
    ANodeDatas->AddFieldItem(def->Field_LocalizedLong(), prefix + def->Field_Name(), def->Field_Unit(), AImageIndex,
                             def);
  });
}

void TVClass_FieldDefs::AddFieldNamesToTree(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                            TLTO_BuildFieldListOptions AOptions, const QString& APrefix) const {
  if (!ATree) return;
  auto items = TVClass_TreeNodeDatas::CreateLocal();
  GetFieldNamesExt(items.get(), AOptions, APrefix, -1, -1, 110);
  std::vector<const TVClass_TreeNodeData*> sorted;
  for (qint32 i = 0; i < items->Count(); ++i)
    if (const TVClass_TreeNodeData* item = items->Item(i)) sorted.push_back(item);
  std::stable_sort(sorted.begin(), sorted.end(), [](const TVClass_TreeNodeData* a, const TVClass_TreeNodeData* b) {
    return a->Name() + a->Descriptor() < b->Name() + b->Descriptor();
  });
  for (const TVClass_TreeNodeData* item : sorted) item->AddToTree(ATree, AParentNode);
}

void TVClass_FieldDefs::GetDescriptorList(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) AList.append(FieldDef(i)->Field_Name());
}

void TVClass_FieldDefs::GetNameDescriptorList(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    AList.append(FieldDef(i)->Field_LocalizedLong() + u'[' + FieldDef(i)->Field_Name() + u']');
}

qint32 TVClass_FieldDefs::GetDictionaryList(QStringList* AList) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    const QString dic = FieldDef(i)->Field_Dic();
    if (StrTrimBlanks(dic).isEmpty()) continue;
    ++n;
    if (AList && !AList->contains(dic)) AList->append(dic);
  }
  return n;
}

void TVClass_FieldDefs::GetTableNames(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const QString name = FieldDef(i)->Field_Name();
    const qsizetype colon = name.indexOf(u':');
    if (colon <= 0) continue;
    const QString table = name.left(colon);
    if (!AList.contains(table)) AList.append(table);
  }
}

void TVClass_FieldDefs::GetSameFieldNames(const TVClass_FieldDefs* ACompareFieldDefs, QStringList& AList,
                                          const QStringList* AExcludeFields) const {
  if (!AExcludeFields) return;
  for (qint32 i = 0; i < Count(); ++i) {
    const QString name = FieldDef(i)->Field_Name();
    if (!AExcludeFields->contains(name) && ACompareFieldDefs->HasField(name)) AList.append(name);
  }
}

void TVClass_FieldDefs::GetFieldNamesByProperty(QStringList& AList, const QString& AProperty) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (FieldDef(i)->HasProperty(AProperty))
      AList.append(FieldDef(i)->Field_Name() + u',' + FieldDef(i)->GetProperty(AProperty));
}

void TVClass_FieldDefs::DeleteByMissingProperty(const QString& AProperty) {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (!FieldDef(i)->HasProperty(AProperty)) FreeCollectionItem(FieldDef(i));
}

void TVClass_FieldDefs::DeleteByNotInFieldDefs(const TVClass_FieldDefs* AFieldDefs) {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (!AFieldDefs->HasField(FieldDef(i)->Field_Name())) FreeCollectionItem(FieldDef(i));
}

void TVClass_FieldDefs::DeleteByNotInFieldList(const QStringList& AFieldList) {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (!AFieldList.contains(FieldDef(i)->Field_Name())) FreeCollectionItem(FieldDef(i));
}

void TVClass_FieldDefs::MES_RemoveUnselected() {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (FieldDef(i)->StateIndex == -1) FreeCollectionItem(FieldDef(i));
}

void TVClass_FieldDefs::Split(const TVClass_FieldDefs* ASelected, TVClass_FieldDefs* ANotSelected) const {
  ANotSelected->FreeAll();
  for (qint32 i = 0; i < Count(); ++i)
    if (!ASelected->HasField(FieldDef(i)->Field_Name())) ANotSelected->AddClassCopyToCollection(FieldDef(i));
}

void TVClass_FieldDefs::RenameDotFieldNames() {
  for (qint32 i = 0; i < Count(); ++i) {
    QString name = FieldDef(i)->Field_Name();
    if (name.contains(u'.')) FieldDef(i)->SetField_Name(name.replace(u'.', u':'));
  }
}

void TVClass_FieldDefs::SetFldLongFromFldName() {
  for (qint32 i = 0; i < Count(); ++i)
    FieldDef(i)->Field_LongLocalizeStrings()->SetString(gstr_automatic, FieldDef(i)->Field_Name());
}

void TVClass_FieldDefs::AddFieldNamePrefix(const QString& Prefix) {
  for (qint32 i = 0; i < Count(); ++i) FieldDef(i)->SetField_Name(Prefix + FieldDef(i)->Field_Name());
}

void TVClass_FieldDefs::RenameField(const QString& FieldName, const QString& NewFieldName) {
  if (TVClass_FieldDef* def = FindFieldDef(FieldName)) def->SetField_Name(NewFieldName);
}

void TVClass_FieldDefs::SetIsNegativeAllowedFlag(bool Value) {
  for (qint32 i = 0; i < Count(); ++i)
    if (FieldDef(i)->FieldTypeNumeric()) FieldDef(i)->SetMesParamNegativeAllowed(Value);
}

void TVClass_FieldDefs::AssignDefaultValues(const TVClass_FieldDefs* SourceFields) {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* source = SourceFields->FindFieldDef(FieldDef(i)->Field_Name()))
      FieldDef(i)->SetField_Def(source->Field_Def());
}

void TVClass_FieldDefs::SetDisplayLen(const QString& FieldName, qint32 DisplayLen) {
  if (TVClass_FieldDef* def = FindFieldDef(FieldName)) def->SetField_Fmt(QString::number(DisplayLen));
}

void TVClass_FieldDefs::SetDateFieldDefToString() {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVardokFieldType t = FieldDef(i)->FieldTypeType();
    if (t == vardft_Date || t == vardft_TimeStamp) FieldDef(i)->SetField_Type(QStringLiteral("C"));
  }
}

void TVClass_FieldDefs::ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc) {
  for (qint32 i = 0; i < Count(); ++i)
    if (QString::localeAwareCompare(FieldDef(i)->Field_Dic(), AOldDesc) == 0) FieldDef(i)->SetField_Dic(ANewDesc);
}

void TVClass_FieldDefs::RemoveFixedColFlags() {
  for (qint32 i = 0; i < Count(); ++i) FieldDef(i)->SetIsLastFixedCol(false);
}

void TVClass_FieldDefs::PreparePELKAValidateImmediateChange() {
  for (const char* name : {"ZCOORDB", "TK25", "ARFACH"})
    if (TVClass_FieldDef* def = FindFieldDef(QLatin1String(name)); def && def->FValidateOptions)
      def->EnsureValidateOptions().SetValidateImmediateChangeEvent(true);
}

void TVClass_FieldDefs::MES_ResetValueCount() {
  for (qint32 i = 0; i < Count(); ++i) FieldDef(i)->ValueCount = -1;
}

bool TVClass_FieldDefs::MES_WithoutValueCount(const TVClass_FieldDefs* OptionalParameters) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (FieldDef(i)->ValueCount != -1) continue;
    if (!OptionalParameters || OptionalParameters->HasField(FieldDef(i)->Field_Name())) return true;
  }
  return false;
}

void TVClass_FieldDefs::MES_ChangeSMPDateField(bool ChangeToTimeStamp) {
  if (TVClass_FieldDef* def = FindFieldDef(QStringLiteral("SMPDATE")))
    def->SetFieldTypeType(ChangeToTimeStamp ? vardft_TimeStamp : vardft_Date);
}

void TVClass_FieldDefs::PARAMID_ClearAll() {
  for (qint32 i = 0; i < Count(); ++i) FieldDef(i)->SetParam_ID(0);
}

quint32 TVClass_FieldDefs::PARAMID_GetHighest() const {
  quint32 highest = 0;
  for (qint32 i = 0; i < Count(); ++i) highest = std::max(highest, FieldDef(i)->Param_ID());
  return highest;
}

void TVClass_FieldDefs::PARAMID_Actualize(quint32& ParamID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (FieldDef(i)->Param_ID() == 0) FieldDef(i)->SetParam_ID(++ParamID);
}

bool TVClass_FieldDefs::HasFieldUnitConvert() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (FieldDef(i)->HasUnit()) return true;
  return false;
}

qint32 TVClass_FieldDefs::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    if (!FieldDef(i)->HasUnit() || FieldDef(i)->HasValidUnit()) continue;
    AProtokoll.append(FieldDef(i)->Field_Name() + QStringLiteral(": ") + FieldDef(i)->Field_Unit());
    ++n;
  }
  return n;
}

// ---- System updates, database comparison and unit passes ------------------------------

void TVClass_FieldDefs::SYSTEM_Update(const TVClass_FieldDefs* ASourceFieldDefs) {
  if (!ASourceFieldDefs) return;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    const qint32 at = ASourceFieldDefs->FindFieldIndex(def->Field_Name());
    if (at >= 0) def->SYSTEM_Update(ASourceFieldDefs->FieldDef(at));
  }
}

bool TVClass_FieldDefs::HasRecodeDictionaries() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i))
      if (const TVClass_Dictionary* dictionary = def->DICT_GetDictionary())
        if (dictionary->Description()->UseRecode()) return true;
  return false;
}

void TVClass_FieldDefs::DeleteByNotInIDList(const TVClass_IDList* AIDList) {
  QStringList keep;
  if (AIDList)
    for (qint32 i = 0; i < AIDList->Count(); ++i) {
      const qint32 index = AIDList->GetID(i);
      if (index >= 0 && index < Count() && FieldDef(index)) keep.append(FieldDef(index)->Field_Name());
    }
  DeleteByNotInFieldList(keep);
}

void TVClass_FieldDefs::PrepareForDBCompare() {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    def->Field_ParameterViews()->FreeAll();
    TVClass_LocalizeStrings* longs = def->Field_LongLocalizeStrings();
    const QString text = longs->GetString(CurrentUILanguage);
    longs->ClearContent();
    longs->SetString(CurrentUILanguage, text);
    def->SetField_PlainLong(QString());
  }
  SetIsNegativeAllowedFlag(false);
}

void TVClass_FieldDefs::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TVClass_FieldDefs::DetectImportUnits() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->DetectImportUnit();
}

void TVClass_FieldDefs::ConvertDynamicUnitToUCSSystem() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->ConvertDynamicUnitToUCSSystem();
}

void TVClass_FieldDefs::Internal_AddDisplayUnitsToMeter() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->Internal_AddDisplayUnitsToMeter();
}
