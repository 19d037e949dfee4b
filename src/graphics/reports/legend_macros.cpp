#include "graphics/reports/legend_macros.h"

VARDOK_IMPLEMENT_CLASS(TVClass_LegendMacro, TV_Vardok, 487, {1, "Macro", "TV_PropertyString"},
                       {2, "Translation", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_LegendMacros, TV_Vardok, 488, {0, "LegendMacro", "TVClass_LegendMacro"})

void TVClass_LegendMacro::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
}

void TVClass_LegendMacros::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LegendMacro::StaticClass());
}

void TVClass_LegendMacros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LegendMacro::StaticClass();
}

TVClass_LegendMacro* TVClass_LegendMacros::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_LegendMacro*>(CollectionItemClass(AIndex));
}

TVClass_LegendMacro* TVClass_LegendMacros::AddMacro(const QString& AMacro) {
  TVClass_LegendMacro* m = AddClassToCollection<TVClass_LegendMacro>();
  m->SetMacro(AMacro);
  return m;
}

QString TVClass_LegendMacros::GetMasterLegendText() const {
  const TVClass_LegendMacro* m = Count() > 0 ? Item(0) : nullptr;
  return m ? m->LegendText : QString();
}

void TVClass_LegendMacros::ResetLegendTexts() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LegendMacro* m = Item(i)) m->LegendText.clear();
}

QString TVClass_LegendMacros::GetLegendText(qint32 AIndex) const {
  const TVClass_LegendMacro* m = AIndex >= 0 && AIndex < Count() ? Item(AIndex) : nullptr;
  return m ? m->LegendText : QStringLiteral("?");
}
