#include "model/tables/field_dependencies.h"

#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/tables/calc_formulas.h"

VARDOK_IMPLEMENT_CLASS(TVClass_FieldDependency, TV_Vardok, 1324, {1, "FieldName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_FieldDependencies, TV_Vardok, 1325,
                       {0, "FieldDependency", "TVClass_FieldDependency"})
VARDOK_IMPLEMENT_CLASS(TVClass_FieldDependencyDef, TV_Vardok, 1326, {1, "Name", "TV_PropertyString"},
                       {2, "FieldDependencies", "TVClass_FieldDependencies"})
VARDOK_IMPLEMENT_CLASS(TVClass_FieldDependencyDefs, TV_Vardok, 1327,
                       {0, "FieldDependencyDef", "TVClass_FieldDependencyDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_CodeScanConfig, TV_Vardok, 1042, {1, "NewRecord", "TV_PropertyByte"},
                       {2, "NewRecordCodeField", "TV_PropertyString"},
                       {3, "NewRecordSelectField", "TV_PropertyString"},
                       {4, "NewRecordComplete", "TV_PropertyByte"},
                       {5, "Formulas", "TVClass_CalcFormulas"})

namespace {

void ChainCollectionInfo(TCollectionOptions& CollectionOptions, TV_VardokClass AItemClass) {
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

}  // namespace

void TVClass_FieldDependency::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_FieldDependency::GetUserClassName() const {
  return FieldName().isEmpty() ? GetMsgText(5896) : FieldName();
}

void TVClass_FieldDependencies::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_FieldDependency::StaticClass());
}

QString TVClass_FieldDependencies::GetUserClassName() const { return GetMsgText(1119); }

void TVClass_FieldDependencies::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  ChainCollectionInfo(CollectionOptions, TVClass_FieldDependency::StaticClass());
}

TVClass_FieldDependency* TVClass_FieldDependencies::Item(qint32 Index) const {
  return dynamic_cast<TVClass_FieldDependency*>(CollectionItemClass(Index));
}

TVClass_FieldDependency* TVClass_FieldDependencies::AddField(const QString& AFieldName) {
  auto* item = AddClassToCollection<TVClass_FieldDependency>();
  item->SetFieldName(AFieldName);
  return item;
}

void TVClass_FieldDependencyDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_FieldDependencies>(2);
}

QString TVClass_FieldDependencyDef::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(4639) : Name();
}

TVClass_FieldDependencies* TVClass_FieldDependencyDef::FieldDependencies() const {
  return GetObjectAs<TVClass_FieldDependencies>(2);
}

void TVClass_FieldDependencyDef::GetFieldNames(QStringList& AList) const {
  const TVClass_FieldDependencies* chain = FieldDependencies();
  for (qint32 i = 0; chain && i < chain->Count(); ++i) {
    if (TVClass_FieldDependency* item = chain->Item(i)) AList.append(item->FieldName());
  }
}

void TVClass_FieldDependencyDefs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_FieldDependencyDef::StaticClass());
}

QString TVClass_FieldDependencyDefs::GetUserClassName() const { return GetMsgText(4129); }

void TVClass_FieldDependencyDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  ChainCollectionInfo(CollectionOptions, TVClass_FieldDependencyDef::StaticClass());
}

TVClass_FieldDependencyDef* TVClass_FieldDependencyDefs::Def(qint32 Index) const {
  return dynamic_cast<TVClass_FieldDependencyDef*>(CollectionItemClass(Index));
}

TVClass_FieldDependencyDef* TVClass_FieldDependencyDefs::AddDef(const QString& AName) {
  auto* def = AddClassToCollection<TVClass_FieldDependencyDef>();
  def->SetName(AName);
  return def;
}

bool TVClass_FieldDependencyDefs::GetRestrictingField(const QString& AFieldName, QString& ASourceField) const {
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    QStringList names;
    if (TVClass_FieldDependencyDef* def = Def(i)) def->GetFieldNames(names);
    for (qsizetype j = 1; j < names.size(); ++j) {
      if (StrSameTextAscii(names[j], AFieldName)) {
        ASourceField = names[j - 1];
        found = true;
      }
    }
  }
  return found;
}

void TVClass_FieldDependencyDefs::GetFieldsToRefresh(const QString& AFieldName, QStringList& AFields) const {
  for (qint32 i = 0; i < Count(); ++i) {
    QStringList names;
    if (TVClass_FieldDependencyDef* def = Def(i)) def->GetFieldNames(names);
    for (qsizetype j = 0; j + 1 < names.size(); ++j) {
      if (!StrSameTextAscii(names[j], AFieldName)) continue;
      for (qsizetype k = j + 1; k < names.size(); ++k) {
        if (!AFields.contains(names[k], Qt::CaseInsensitive)) AFields.append(names[k]);
      }
    }
  }
}

void TVClass_CodeScanConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_CalcFormulas>(5);
}

QString TVClass_CodeScanConfig::GetUserClassName() const { return GetMsgText(4557); }

void TVClass_CodeScanConfig::TreeViewUI_CreateChildNodes() {
  if (NewRecord()) TreeViewUI_AddChildClass(Formulas());
}

TVClass_CalcFormulas* TVClass_CodeScanConfig::Formulas() const { return GetObjectAs<TVClass_CalcFormulas>(5); }
