#include "element_fixtures.h"

#include "core/messages.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"

VARDOK_IMPLEMENT_CLASS(TTestElement, TVClass_GraphicElementar, 0)
VARDOK_IMPLEMENT_CLASS(TTestGroup, TVClass_GraphicElementar, 0)

void TTestElement::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TV_Vardok>(2);
}

void TTestElement::IntDrawToDevice(TVDeviceContext*, TV_Vardok*, const TWO_System&, TVL_DrawOptions& DrawOpt) {
  if (DrawLog) DrawLog->push_back(Basic()->ElementName());
  if (OnDraw) OnDraw(DrawOpt);
}

void TTestGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1);
  InitVardokClass<TVClass_GraphicObjects>(2);
}

TVClass_GraphicElementar* TTestGroup::GroupFIND_ElementByIdent(quint8 AKind, const QString&) const {
  for (qint32 i = 0; i < GetGroupObjects()->Count(); ++i)
    if (TVClass_GraphicElementar* e = GetGroupObjects()->Element(i); e->Basic()->Ident() == AKind) return e;
  return nullptr;
}

namespace {
template <class T>
T* AddKind(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, QRect ARect, quint8 ALayer) {
  T* e = AList->AddClassToCollection<T>();
  e->Basic()->SetIdent(AKind);
  e->Basic()->SetElementName(AName);
  e->Basic()->SetLayer(ALayer);
  e->SetElementRectangle(ARect);
  return e;
}
}  // namespace

TTestElement* AddElement(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, QRect ARect,
                         quint8 ALayer) {
  return AddKind<TTestElement>(AList, AKind, AName, ARect, ALayer);
}

TTestGroup* AddGroup(TVClass_GraphicObjects* AList, const QString& AName, QRect ARect, quint8 ALayer) {
  return AddKind<TTestGroup>(AList, VLOT_GraphicGroup, AName, ARect, ALayer);
}

QStringList Names(const std::vector<TVClass_GraphicElementar*>& AElements) {
  QStringList names;
  for (const TVClass_GraphicElementar* e : AElements) names << (e ? e->Basic()->ElementName() : QStringLiteral("-"));
  return names;
}

void InitElementTests() {
  static bool done = false;
  if (done) return;
  done = true;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  CurrentUILanguage = gstr_english;
}
