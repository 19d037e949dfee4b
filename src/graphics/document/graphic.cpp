#include "graphics/document/graphic.h"

#include "core/vardok_error.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/extended_draw_options.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "model/framework/class_registry.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/sign_outline.h"
#include "model/framework/tv_property.h"
#include "core/messages.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Graphic, TV_Vardok, 135,
                       {1, "LListID", "TV_PropertyWord16"},
                       {2, "GraphicOptions", "TV_PropertyWord32"},
                       {3, "Description", "TV_PropertyString"},
                       {4, "GraphicLayers", "TVClass_GraphicLayers"},
                       {5, "GraphicPage", "TVClass_GraphicPage"},
                       {6, "GraphicObjects", "TVClass_GraphicObjects"},
                       {7, "ReferenzGraphicOptions", "TV_PropertyWord32"},
                       {11, "GraphicExtConfig", "TVClass_GraphicExtConfig"},
                       {12, "GraphicAttributes", "TVClass_GraphicAttributes"},
                       {15, "GraphicUnitSystems", "TVClass_GraphicUnitSystems"})

namespace {
// The program-wide document number; wraps from 65535 to 1.
quint16 gSessionCounter = 0;
constexpr quint16 kLayoutCollectionClassId = 201;
// The attribute binding reads the table model and the object types, which sit above
// this library; it is created from the class registry.
constexpr quint16 kGraphicAttributesClassId = 509;
}  // namespace

void TVClass_Graphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_GraphicLayers>(4);
  InitVardokClass<TVClass_GraphicPage>(5);
  InitVardokClass<TVClass_GraphicObjects>(6);
  InitProperty<TV_PropertyWord32>(7);
  InitVardokClass<TVClass_GraphicExtConfig>(11);
  if (TV_VardokClass attributes = GetVardokClass(kGraphicAttributesClassId)) InitVardokClass(attributes, 12);
  InitVardokClass<TVClass_GraphicUnitSystems>(15);
}

// ---- Layers, page and elements ----------------------------------------------------------------

TVClass_GraphicLayers* TVClass_Graphic::GetGraphicLayers() const { return GetObjectAs<TVClass_GraphicLayers>(4); }

TVClass_GraphicPage* TVClass_Graphic::GetGraphicPageClass() const { return GetObjectAs<TVClass_GraphicPage>(5); }

TVClass_GraphicObjects* TVClass_Graphic::GetGraphicObjects() const { return GetObjectAs<TVClass_GraphicObjects>(6); }

TV_Vardok* TVClass_Graphic::GetGraphicAttributes() const { return GetObjectAs<TV_Vardok>(12); }

TVClass_GraphicExtConfig* TVClass_Graphic::GetGraphicExtConfig() const {
  return GetObjectAs<TVClass_GraphicExtConfig>(11);
}

TVClass_DrawRectangle* TVClass_Graphic::OBJECTS_AddRectangle(TVClass_GraphicObjects* AElementList, qint32 AXPos,
                                                             qint32 AYPos, qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                                             const TVClass_SignOutLine* ASignOutLine) {
  if (!AElementList) return nullptr;
  auto* r = AElementList->AddClassToCollection<TVClass_DrawRectangle>();
  r->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, ALayer);
  if (ASignOutLine)
    if (TVClass_SignOutLine* s = r->SignOutLine()) s->AssignClass(ASignOutLine);
  return r;
}

TVClass_DrawLine* TVClass_Graphic::OBJECTS_AddLine(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                                   qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                                   const TVClass_Line* ALine) {
  if (!AElementList) return nullptr;
  auto* l = AElementList->AddClassToCollection<TVClass_DrawLine>();
  l->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, ALayer);
  if (ALine)
    if (TVClass_Line* own = l->OutLine()) own->AssignClass(ALine);
  return l;
}

TVClass_GraphicUnitSystems* TVClass_Graphic::GetGraphicUnitSystems() const {
  return GetObjectAs<TVClass_GraphicUnitSystems>(15);
}

QString TVClass_Graphic::GetDefaultUnitSystem() const {
  const TVClass_GraphicUnitSystems* u = GetGraphicUnitSystems();
  return u ? u->DefaultUnitSystem() : QString();
}

TV_Vardok* TVClass_Graphic::GetADCObjectsCache() const {
  if (!FADCObjectsCache)
    if (const auto make = ElementDataServices().NewDocumentsCache) FADCObjectsCache = make();
  return FADCObjectsCache.get();
}

TV_Vardok* TVClass_Graphic::GetPictureLayoutList() const { return GetParentClass(TVClass_LayoutList::StaticClass()); }

quint8 TVClass_Graphic::ActLayer() const {
  const TVClass_GraphicLayers* l = GetGraphicLayers();
  return l ? l->ActLayer() : 0;
}

namespace {
const TVClass_Layers* LayersOf(const TVClass_Graphic& G) {
  const TVClass_GraphicLayers* l = G.GetGraphicLayers();
  return l ? l->GetLayers() : nullptr;
}
bool InTable(const TVLO_LayerVisible& ATable, qint32 ALayer) { return ALayer >= 0 && ALayer <= 255 && ATable[ALayer]; }
}  // namespace

QString TVClass_Graphic::LAYER_GetName(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l ? l->NameByNumber(ALayer) : QString();
}

qint32 TVClass_Graphic::LAYER_GetNumber(const QString& AName) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l ? l->NumberByName(AName) : -1;
}

bool TVClass_Graphic::LAYER_AllEnabled() const {
  const TVClass_GraphicLayers* l = GetGraphicLayers();
  return l && l->UseAllLayers();
}

bool TVClass_Graphic::LAYER_IsVisible(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l && InTable(l->LayerVisTab, ALayer);
}

bool TVClass_Graphic::LAYER_IsSectionObjectLayer(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l && l->IsSectionObjectLayer(ALayer);
}

bool TVClass_Graphic::LAYER_IsSitePlanLayer(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l && l->IsSitePlanLayer(ALayer);
}

bool TVClass_Graphic::LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l && l->IsEmbeddedLayoutLayer(ALayer);
}

bool TVClass_Graphic::LAYER_IsOrdinary(qint32 ALayer) const {
  return !LAYER_IsSectionObjectLayer(ALayer) && !LAYER_IsSitePlanLayer(ALayer) && !LAYER_IsEmbeddedLayoutLayer(ALayer);
}

bool TVClass_Graphic::LAYER_IsWorkLayer(qint32 ALayer) const {
  const bool work = ALayer == ActLayer() || (LAYER_AllEnabled() && LAYER_IsVisible(ALayer));
  return work && LAYER_IsOrdinary(ALayer);
}

bool TVClass_Graphic::LAYER_IsOutput(qint32 ALayer, TVL_DestType ADest) const {
  const TVClass_Layers* l = LayersOf(*this);
  if (!l || !InTable(l->LayerVisTab, ALayer)) return false;
  if (!InTable(ADest == VLDT_Screen ? l->LayerScreenTab : l->LayerPrinterTab, ALayer)) return false;
  const TVClass_Layer* layer = l->ByNumber(ALayer);
  const TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!layer || !page) return true;
  const qint32 current = page->PageInformation().CurrentPage, count = page->PageInformation().PageCount;
  const bool first = current == 1, last = current == count;
  switch (layer->PageVisibility()) {
    case vglpvi_ExceptFirstPage: return !first;
    case vglpvi_ExceptLastPage: return !last;
    case vglpvi_ExceptFirstLastPage: return !first && !last;
    case vglpvi_FirstPageOnly: return first;
    case vglpvi_LastPageOnly: return last;
    default: return true;
  }
}

IVardokGraphicPage* TVClass_Graphic::GetGraphicPage() { return GetGraphicPageClass(); }

void TVClass_Graphic::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  TheSize = 0;
  IsNewGraph = true;
  IsBadGraph = false;
  ExceptionStack.clear();
  CreateSessionID();
}

void TVClass_Graphic::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Quick-view preparation switches it on again where it is needed.
  SetIsQuickLayout(false);
}

QString TVClass_Graphic::GetUserClassName() const {
  if (!Description().isEmpty()) return Description();
  return GetMsgText(IsLayout() ? 3032 : 1169);
}

TSTMIdf TVClass_Graphic::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3000;
  return IsLayout() ? STMIdf_CADSHB : STMIdf_CADGRF;
}

void TVClass_Graphic::SetGraphicOption(qint32 ABit, bool AValue) {
  quint32 v = GraphicOptions();
  if (AValue)
    v |= quint32(1) << ABit;
  else
    v &= ~(quint32(1) << ABit);
  SetPVWord32(2, v);
  SetPVWord32(7, v);
}

bool TVClass_Graphic::IsLayout() const {
  return (GraphicOptions() & 1) != 0 || GetParentClass(qint32(kLayoutCollectionClassId)) != nullptr;
}

QString TVClass_Graphic::GetDocumentType() const { return IsLayout() ? QStringLiteral("VLO") : QStringLiteral("VGF"); }

void TVClass_Graphic::CreateSessionID() {
  if (gSessionCounter == 65535) gSessionCounter = 0;
  SessionID = ++gSessionCounter;
}

void TVClass_Graphic::LoadVardokClassFromStream(TVardokStream& S) {
  bool asLayout = false;
  quint16 version = 0;
  try {
    version = S.CheckStream(STMIdf_CADGRF);
  } catch (const EVardokError& e) {
    if (e.VDError() != 1633) throw;
    version = S.CheckStream(STMIdf_CADSHB);
    asLayout = true;
  }
  const quint8 hi = version & 0xFF, lo = version >> 8;
  STMIdf_CADGRF.SetLoadedVersion(hi, lo);
  STMIdf_CADSHB.SetLoadedVersion(hi, lo);
  try {
    if (lo <= 15) {
      // The legacy object form needs the import of older graphics, which this
      // program does not hold yet.
      throw EVardokError::CreateRes(1631);
    }
    {
      TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
      inherited::LoadVardokClassFromStream(S);
    }
    SetIsLayout(asLayout);
    CreateSessionID();
  } catch (const std::exception& e) {
    ResetSTMIdfLoadedVersions();
    RaiseWrappedErrorRes(e, 1, 1631);
  }
  TheSize = S.Size();
  ResetSTMIdfLoadedVersions();
  ExceptionStack.clear();
  IsNewGraph = false;
}

void TVClass_Graphic::PrepareDrawVardokClass(void* ExtendedPrepareOptions) {
  if (ExtendedPrepareOptions) return;
  // The first calculation runs over the document's elements; the document holds
  // none of its own yet, so there is nothing to calculate.
}

bool TVClass_Graphic::DrawVardokClass(QPainter* DrawDC, qint32 /*PixelsPerInch*/, QRect& DestinationRectangle,
                                      const QRect& /*ClipRectangle*/, void* ExtendedDrawOptions) {
  const TVL_ExtendedDrawOptions* options = AsExtendedDrawOptions(ExtendedDrawOptions);
  if (!options || !DrawDC) return false;
  Q_UNUSED(DestinationRectangle);
  // The page's elements are drawn through a world map of the page onto the
  // rectangle; the document holds no elements of its own yet.
  return true;
}

void TVClass_Graphic::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  for (TV_VardokEnumerator it(*this); it.MoveNext();)
    if (auto* child = dynamic_cast<TV_Vardok*>(it.Current())) child->ChangeInternalDocumentLinks(ChangeInfo);
}
