#include "graphics/elements/embedded_layouts.h"

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/vardok_collection.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicExtConfig, TV_Vardok, 519,
                       {1, "EnablePortalFunctions", "TV_PropertyBoolean"},
                       {2, "VLGraphicPortalConfig", "TVClass_VLGraphicPortalConfig"},
                       {3, "GraphicExtParameters", "TVClass_StringList"},
                       {4, "LayoutOverviewConfiguration", "TV_PropertyBoolean"},
                       {5, "LayoutOverviewConfig", "TVClass_GraphicLayoutOverviewConfig"},
                       {6, "EnableEmbeddedLayouts", "TV_PropertyBoolean"},
                       {7, "EmbeddedLayoutsConfig", "TVClass_EmbeddedLayoutsConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_EmbeddedLayoutsConfig, TV_Vardok, 1177,
                       {1, "EmbeddedLayouts", "TVClass_EmbeddedLayouts"})
VARDOK_IMPLEMENT_CLASS(TVClass_EmbeddedLayouts, TV_Vardok, 1176, {0, "EmbeddedLayout", "TVClass_EmbeddedLayout"})
VARDOK_IMPLEMENT_CLASS(TVClass_EmbeddedLayout, TV_Vardok, 1175,
                       {1, "LayoutFileName", "TV_PropertyString"},
                       {2, "IsActive", "TV_PropertyBoolean"},
                       {3, "ForeGround", "TV_PropertyBoolean"},
                       {4, "FitToDestination", "TV_PropertyBoolean"},
                       {5, "EmbeddedLayoutLayer", "TVClass_EmbeddedLayoutLayer"},
                       {6, "Name", "TV_PropertyString"},
                       {7, "AbsoluteFileName", "TV_PropertyString"},
                       {8, "AddFrameQueries", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_EmbeddedLayoutLayer, TV_Vardok, 1178, {1, "Options", "TV_PropertyInt32"})

namespace {
constexpr qint32 kGraphicClassID = 135;
// The portal and overview settings live in the web configuration above this library.
constexpr quint16 kGraphicPortalConfigClassID = 518;
constexpr quint16 kLayoutOverviewConfigClassID = 1148;

// The graphic document above the object, where the loaded snippets live; nil outside one.
IVardokGraphic* GraphicOf(const TV_Vardok* AObject) {
  for (TV_Vardok* p = AObject ? AObject->ParentVardok : nullptr; p; p = p->ParentVardok)
    if (auto* g = dynamic_cast<IVardokGraphic*>(p)) return g;
  return nullptr;
}

// The file of the owning graphic; false without an owning graphic.
bool OwningGraphicFile(const TV_Vardok* AObject, QString& AFileName) {
  const TV_Vardok* graphic = AObject->GetParentClass(kGraphicClassID);
  if (!graphic) return false;
  AFileName = graphic->ClassFileName();
  return true;
}

bool SameFile(const QString& A, const QString& B) {
  return NativePath(A).compare(NativePath(B), Qt::CaseInsensitive) == 0;
}
}  // namespace

// ---- Layer options ----------------------------------------------------------------------------

void TVClass_EmbeddedLayoutLayer::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt32>(1)) SetOptions(7);
}

QString TVClass_EmbeddedLayoutLayer::GetUserClassName() const { return GetMsgText(2019); }

void TVClass_EmbeddedLayoutLayer::SetOptionBit(qint32 ABit, bool V) {
  const quint32 bit = 1u << ABit;
  SetOptions(qint32(V ? quint32(Options()) | bit : quint32(Options()) & ~bit));
}

// ---- One snippet ------------------------------------------------------------------------------------

void TVClass_EmbeddedLayout::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetIsActive(true);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_EmbeddedLayoutLayer>(5, 1);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
  if (InitProperty<TV_PropertyByte>(8)) SetAddFrameQueries(true);
}

void TVClass_EmbeddedLayout::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  CurrentLayerID = -1;
  CurrentMessage.clear();
  FEmbeddedChildLayouts = CreateRuntimeClass(TVClass_VardokCollection::StaticClass());
}

void TVClass_EmbeddedLayout::FreeRuntimeData() {
  FEmbeddedChildLayouts.reset();
  inherited::FreeRuntimeData();
}

void TVClass_EmbeddedLayout::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_EmbeddedLayout*>(Source)) {
    CurrentLayerID = s->CurrentLayerID;
    CurrentMessage = s->CurrentMessage;
  }
}

TVClass_VardokCollection* TVClass_EmbeddedLayout::EmbeddedChildLayouts() const {
  return static_cast<TVClass_VardokCollection*>(FEmbeddedChildLayouts.get());
}

qint32 TVClass_EmbeddedLayout::ChildLayoutCount() const {
  const TVClass_VardokCollection* c = EmbeddedChildLayouts();
  return c ? c->Count() : 0;
}

TVClass_EmbeddedLayout* TVClass_EmbeddedLayout::ChildLayout(qint32 AIndex) const {
  const TVClass_VardokCollection* c = EmbeddedChildLayouts();
  TV_Object* o = c ? c->At(AIndex) : nullptr;
  return o && o->IsVardok() ? dynamic_cast<TVClass_EmbeddedLayout*>(static_cast<TV_Vardok*>(o)) : nullptr;
}

QString TVClass_EmbeddedLayout::GetUserClassName() const {
  if (!Name().isEmpty()) return Name();
  if (!LayoutFileName().isEmpty()) return LayoutFileName();
  return GetMsgText(1993);
}

qint32 TVClass_EmbeddedLayout::GetImageIndex() const {
  if (!IsActive()) return 481;
  return CurrentMessage.isEmpty() ? 482 : 483;
}

QString TVClass_EmbeddedLayout::GetRelativeLayoutFileName(const QString& FileName) const {
  QString host;
  if (!OwningGraphicFile(this, host)) return FileName;
  return ExtractRelativeFileName(host, FileName);
}

QString TVClass_EmbeddedLayout::GetAbsoluteLayoutFileName() const {
  const QString stored = LayoutFileName();
  QString host, result;
  if (stored.contains(RootMacro, Qt::CaseInsensitive))
    result = ExpandRootMacro(stored);  // raises 4401 itself for a name leaving the folder
  else if (OwningGraphicFile(this, host))
    result = ExpandRelativeFileName(host, stored);
  else
    result = stored;
  const QString root = RootMacroFolder();
  if (!root.isEmpty() && !result.isEmpty() && !PathIsUnder(result, root))
    throw EVardokError::CreateResFmt(4401, {stored}, EC_IOError);
  return result;
}

void TVClass_EmbeddedLayout::RefreshAbsoluteLayoutFileName() {
  try {
    SetAbsoluteFileName(GetAbsoluteLayoutFileName());
  } catch (const EVardokError& e) {
    SetAbsoluteFileName(QString());
    AddMessage(e.Message());
  }
}

bool TVClass_EmbeddedLayout::HasChildLayoutName(const QString& AbsoluteName) const {
  for (qint32 i = 0; i < ChildLayoutCount(); ++i)
    if (const TVClass_EmbeddedLayout* c = ChildLayout(i))
      if (SameFile(c->AbsoluteFileName(), AbsoluteName) || c->HasChildLayoutName(AbsoluteName)) return true;
  return false;
}

bool TVClass_EmbeddedLayout::DependingOn(const QString& AbsoluteName) const {
  if (SameFile(AbsoluteFileName(), AbsoluteName)) return true;
  for (qint32 i = 0; i < ChildLayoutCount(); ++i)
    if (const TVClass_EmbeddedLayout* c = ChildLayout(i); c && c->DependingOn(AbsoluteName)) return true;
  return false;
}

void TVClass_EmbeddedLayout::AddMessage(const QString& AMessage) {
  if (!CurrentMessage.isEmpty()) CurrentMessage += QStringLiteral("\r\n");
  CurrentMessage += AMessage;
}

void TVClass_EmbeddedLayout::BuildSummaryMessage() {
  QString summary = CurrentMessage;
  for (qint32 i = 0; i < ChildLayoutCount(); ++i) {
    const TVClass_EmbeddedLayout* c = ChildLayout(i);
    if (!c || c->CurrentMessage.isEmpty()) continue;
    if (!summary.isEmpty()) summary += QStringLiteral("\r\n");
    summary += c->CurrentMessage;
  }
  CurrentMessage = summary;
}

void TVClass_EmbeddedLayout::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  RefreshAbsoluteLayoutFileName();
}

void TVClass_EmbeddedLayout::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  const auto* pasted = dynamic_cast<const TVClass_EmbeddedLayout*>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !pasted) return;
  if (IVardokGraphic* g = GraphicOf(this)) g->LAYOUTSNIPPETS_RemoveLayout(this);
  AssignClass(pasted);
  SetLayoutFileName(GetRelativeLayoutFileName(AbsoluteFileName()));
}

// ---- The snippets of a graphic -------------------------------------------------------------------

void TVClass_EmbeddedLayouts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_EmbeddedLayout::StaticClass());
}

QString TVClass_EmbeddedLayouts::GetUserClassName() const { return GetMsgText(1992); }

void TVClass_EmbeddedLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_SpecialButtonSet};
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Insert, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down};
  CollectionOptions.CollectionClass = TVClass_EmbeddedLayout::StaticClass();
  CollectionOptions.PropsMsg = 301;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

qint32 TVClass_EmbeddedLayouts::LayoutCount() const { return Count(); }

TVClass_EmbeddedLayout* TVClass_EmbeddedLayouts::Layout(qint32 AIndex) const {
  TV_Object* o = At(AIndex);
  return o && o->IsVardok() ? dynamic_cast<TVClass_EmbeddedLayout*>(static_cast<TV_Vardok*>(o)) : nullptr;
}

bool TVClass_EmbeddedLayouts::HasActiveLayouts() const {
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (const TVClass_EmbeddedLayout* l = Layout(i); l && l->IsActive()) return true;
  return false;
}

bool TVClass_EmbeddedLayouts::HasLayoutName(const QString& AbsoluteName) const {
  QString host;
  if (OwningGraphicFile(this, host) && !host.isEmpty() && SameFile(host, AbsoluteName)) return true;
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (const TVClass_EmbeddedLayout* l = Layout(i); l && l->HasChildLayoutName(AbsoluteName)) return true;
  return false;
}

void TVClass_EmbeddedLayouts::RefreshAbsoluteLayoutFileNames() {
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (TVClass_EmbeddedLayout* l = Layout(i)) l->RefreshAbsoluteLayoutFileName();
}

void TVClass_EmbeddedLayouts::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (auto* l = dynamic_cast<TVClass_EmbeddedLayout*>(Item))
    if (IVardokGraphic* g = GraphicOf(this)) g->LAYOUTSNIPPETS_RemoveLayout(l);
}

void TVClass_EmbeddedLayouts::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ItemClassName = GetMsgText(1993);
  RefreshAbsoluteLayoutFileNames();
}

void TVClass_EmbeddedLayouts::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  RefreshAbsoluteLayoutFileNames();
  if (IVardokGraphic* g = GraphicOf(this)) g->LAYOUTSNIPPETS_RemoveLayouts();
  inherited::ExecutePasteFromClipboard(ClipClass, InsertOption);
  for (qint32 i = 0; i < LayoutCount(); ++i)
    if (TVClass_EmbeddedLayout* l = Layout(i)) l->SetLayoutFileName(l->GetRelativeLayoutFileName(l->AbsoluteFileName()));
}

// ---- Settings holders -------------------------------------------------------------------------------

void TVClass_EmbeddedLayoutsConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_EmbeddedLayouts>(1);
}

void TVClass_GraphicExtConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (TV_VardokClass portal = GetVardokClass(kGraphicPortalConfigClassID)) InitVardokClass(portal, 2);
  InitVardokClass<TVClass_StringList>(3);
  InitProperty<TV_PropertyByte>(4);
  if (TV_VardokClass overview = GetVardokClass(kLayoutOverviewConfigClassID)) InitVardokClass(overview, 5);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_EmbeddedLayoutsConfig>(7);
}

void TVClass_GraphicExtConfig::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(8766);
  if (TV_Vardok* overview = GetLayoutOverviewConfig()) overview->SetHelpClassID(8772);
}

QString TVClass_GraphicExtConfig::GetUserClassName() const { return GetMsgText(5912); }

void TVClass_GraphicExtConfig::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_StringList* TVClass_GraphicExtConfig::GetGraphicExtParameters() const {
  return GetObjectAs<TVClass_StringList>(3);
}

void TVClass_GraphicExtConfig::TreeViewUI_CreateChildNodes() {
  if (EnablePortalFunctions())
    if (TV_Vardok* p = GetVLGraphicPortalConfig()) TreeViewUI_AddChildClass(p);
  if (LayoutOverviewConfiguration())
    if (TV_Vardok* o = GetLayoutOverviewConfig()) TreeViewUI_AddChildClass(o);
  if (EnableEmbeddedLayouts())
    if (TVClass_EmbeddedLayoutsConfig* c = GetEmbeddedLayoutsConfig())
      if (TV_Vardok* l = c->GetEmbeddedLayouts()) TreeViewUI_AddChildClass(l);
}
