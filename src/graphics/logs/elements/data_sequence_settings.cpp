#include "graphics/logs/elements/data_sequence_settings.h"

#include "data/queries/selectors.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ValueAxis, TV_Vardok, 125,
                       {1, "UseMasterSkala", "TV_PropertyBoolean"},
                       {2, "Skala", "TVClass_ValueAxisParams"},
                       {5, "AllowQuickConfig", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqParam, TV_Vardok, 126,
                       {1, "ParamName", "TV_PropertyString"},
                       {6, "PreSelection", "TVClass_PreSelection"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqGraphic, TV_Vardok, 127, {1, "DrawType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSerie, TV_Vardok, 131,
                       {1, "ParamDef", "TVClass_DataSeqParam"},
                       {2, "Graphic", "TVClass_DataSeqGraphic"},
                       {3, "ParamAxisSerie", "TVClass_ValueAxisParams"},
                       {4, "UserCaption", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqSeries, TV_Vardok, 132, {0, "Serie", "TVClass_DataSeqSerie"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeqDrawSeries, TV_Vardok, 232, {1, "Series", "TVClass_DataSeqSeries"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataSeq, TV_Vardok, 134,
                       {2, "DrawSeries", "TVClass_DataSeqDrawSeries"},
                       {3, "ParameterAchse", "TVClass_ValueAxis"})

void TVClass_ValueAxis::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetUseMasterSkala(true);
  InitVardokClass<TVClass_ValueAxisParams>(2, 2);
  if (InitProperty<TV_PropertyByte>(5)) SetAllowQuickConfig(true);
}

void TVClass_DataSeqParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_PreSelection>(6, 6);
}

TVClass_PreSelection* TVClass_DataSeqParam::PreSelection() const { return GetObjectAs<TVClass_PreSelection>(6); }

void TVClass_DataSeqGraphic::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawType(dsqdt_bar);
}

void TVClass_DataSeqSerie::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqParam>(1, 1);
  InitVardokClass<TVClass_DataSeqGraphic>(2, 2);
  InitVardokClass<TVClass_ValueAxisParams>(3, 3);
  InitProperty<TV_PropertyString>(4);
}

bool TVClass_DataSeqSerie::DrawSeparateParamAxis() const {
  const TVClass_DataSeqGraphic* g = Graphic();
  const TVClass_ValueAxisParams* axis = ParamAxisSerie();
  return g && axis && g->DrawType() != dsqdt_table && axis->DrawAxis();
}

QString TVClass_DataSeqSerie::SeriesName() const {
  if (!UserCaption().isEmpty()) return UserCaption();
  const TVClass_DataSeqParam* p = ParamDef();
  return p ? p->ParamName() : QString();
}

void TVClass_DataSeqSeries::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataSeqSerie::StaticClass());
}

void TVClass_DataSeqSeries::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (Count() == 0) AddSerie();
  SetSortIDsByOrder();
}

void TVClass_DataSeqSeries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DataSeqSerie::StaticClass();
}

TVClass_DataSeqSerie* TVClass_DataSeqSeries::Serie(qint32 AIndex) const {
  return dynamic_cast<TVClass_DataSeqSerie*>(CollectionItemClass(AIndex));
}

TVClass_DataSeqSerie* TVClass_DataSeqSeries::AddSerie() { return AddClassToCollection<TVClass_DataSeqSerie>(); }

bool TVClass_DataSeqSeries::Contains(const TV_Vardok* ASerie) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (ASerie && Serie(i) == ASerie) return true;
  return false;
}

void TVClass_DataSeqSeries::ParamAxisChange(const TVClass_ValueAxisParams* AMasterParams) {
  if (!AMasterParams) return;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DataSeqSerie* s = Serie(i))
      if (TVClass_ValueAxisParams* axis = s->ParamAxisSerie()) axis->AssignClass(AMasterParams);
}

bool TVClass_DataSeqSeries::HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const {
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_DataSeqSerie* s = Serie(i);
    const TVClass_DataSeqParam* p = s ? s->ParamDef() : nullptr;
    const TVClass_PreSelection* pre = p ? p->PreSelection() : nullptr;
    if (!pre || !pre->HasQVSelectors(AList, AObjects)) continue;
    found = true;
    if (!AList) return true;
  }
  return found;
}

bool TVClass_DataSeqSeries::HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam) {
  bool changed = false;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DataSeqSerie* s = Serie(i);
    TVClass_DataSeqParam* p = s ? s->ParamDef() : nullptr;
    TVClass_PreSelection* pre = p ? p->PreSelection() : nullptr;
    // Every series is offered the value, also after one took it.
    if (pre && pre->HasChangedQVSelectors(ASelectorName, ASelectorParam)) changed = true;
  }
  return changed;
}

void TVClass_DataSeqDrawSeries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqSeries>(1, 1);
}

void TVClass_DataSeq::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DataSeqDrawSeries>(2, 2);
  InitVardokClass<TVClass_ValueAxis>(3, 3);
}

void TVClass_DataSeq::AfterInitProperties() {
  inherited::AfterInitProperties();
  ParamAxisChange();
}

TVClass_DataSeqSeries* TVClass_DataSeq::Serien() const {
  const TVClass_DataSeqDrawSeries* d = DrawSeries();
  return d ? d->Series() : nullptr;
}

void TVClass_DataSeq::ParamAxisChange() {
  const TVClass_ValueAxis* axis = ParameterAchse();
  TVClass_DataSeqSeries* series = Serien();
  if (axis && series && axis->UseMasterSkala()) series->ParamAxisChange(axis->Skala());
}
