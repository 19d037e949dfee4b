/*
 * Creates, loads, saves, copies, calculates and draws a document whose parts hang on it as
 * numbered child properties, such as layers, page, element list and settings. Most operations
 * fetch a child by number, cope with its absence, and walk the element list either at the top
 * level or down through the groups. Loading reads the stream, then records the file name, then
 * prepares for drawing. A calculation pass ends by setting the page count, which page switching
 * and the page rules of the layers depend on. Layout state comes from an option bit or from the
 * parent, and decides the stream identifier and the file type.
 */
#include "graphics/document/graphic.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <atomic>
#include <QFileInfo>
#include <QPainter>

#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/vardok_stream.h"
#include "graphics/elements/graphic_elementar.h"
#include "drawing/device_context.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/picture.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/document/section_export.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/element_data.h"
#include "drawing/extended_draw_options.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "model/links/calculated_loc_type_vars.h"
#include "framework/persistent/class_info.h"
#include "framework/persistent/node_tree.h"
#include "graphics/elements/link_map.h"
#include "framework/persistent/class_registry.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/tv_property.h"
#include "core/messages.h"
#include "graphics/document/portal.h"

// The number in each row is the key used by InitProperties and by the GetObjectAs and
// FindChildObject calls below, so a row and its uses must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_Graphic, TV_Vardok, 135,
                       {1, "LListID", "TV_PropertyWord16"},
                       {2, "GraphicOptions", "TV_PropertyWord32"},
                       {3, "Description", "TV_PropertyString"},
                       {4, "GraphicLayers", "TVClass_GraphicLayers"},
                       {5, "GraphicPage", "TVClass_GraphicPage"},
                       {6, "GraphicObjects", "TVClass_GraphicObjects"},
                       {7, "ReferenzGraphicOptions", "TV_PropertyWord32"},
                       {8, "MasterCross", "TVClass_Section"},
                       {9, "MasterSitePlan", "TVClass_SitePlan"},
                       {10, "QVConfig", "TVClass_GraphicQVConfig"},
                       {11, "GraphicExtConfig", "TVClass_GraphicExtConfig"},
                       {12, "GraphicAttributes", "TVClass_GraphicAttributes"},
                       {13, "SubSections", "TVClass_Sections"},
                       {14, "SunSiteplans", "TVClass_Siteplans"},
                       {15, "GraphicUnitSystems", "TVClass_GraphicUnitSystems"},
                       {16, "ObjectTypeDefinitionsCache", "TVClass_ObjectTypeDefinitionsCache"})

namespace {
// The program-wide document number; wraps from 65535 to 1.
std::atomic<quint16> gSessionCounter{0};
// A document with a parent of this class counts as a layout even when its own layout bit is clear,
// see IsLayout.
constexpr quint16 kLayoutCollectionClassId = 201;
// Children whose classes sit in libraries above this one (the attribute binding, the
// cross sections and site plans, the object-type cache) or are not part of the
// program yet (the quick-view settings) are created from the class registry; a
// program without the class leaves the property out.
constexpr struct {
  // The property number from the class table. InitProperties compares it with 11 and 15 to fit the
  // row between the children it creates directly, so those two numbers must not appear here: none
  // of its three loops would take them.
  quint8 Property;
  quint16 ClassId;
} kRegistryChildren[] = {
    {8, 223},    // MasterCross, TVClass_Section
    {9, 299},    // MasterSitePlan, TVClass_SitePlan
    {10, 446},   // QVConfig, TVClass_GraphicQVConfig
    {12, 509},   // GraphicAttributes, TVClass_GraphicAttributes
    {13, 343},   // SubSections, TVClass_Sections
    {14, 792},   // SunSiteplans, TVClass_Siteplans
    {16, 1174},  // ObjectTypeDefinitionsCache
};
// A document with a parent of this class is a picture inserted into another document, see
// IsInsertedPicture.
constexpr quint16 kDrawnElementClassId = 110;
// Characters no print file name may hold.
constexpr char16_t kNoFileNameChars[] = u"?<>|\"'*.,/\\:;";

void InitRegistryChild(TV_Vardok& AOwner, quint8 AProperty, quint16 AClassId) {
  if (TV_VardokClass c = GetVardokClass(AClassId)) AOwner.InitVardokClass(c, AProperty);
}

// Every element below the list, at any depth.
template <class F>
void ForEveryElement(const TVClass_GraphicObjects* AList, const F& AWork) {
  // This test also ends the recursion at a group that has no list.
  if (!AList) return;
  for (qint32 i = 0; i < AList->Count(); ++i) {
    TVClass_GraphicElementar* e = AList->Element(i);
    if (!e) continue;
    // The group itself is worked on before its members, and its list is fetched only afterwards,
    // so the work may still change what the group holds.
    AWork(e);
    if (auto* group = dynamic_cast<IVardokGraphicGroup*>(e)) ForEveryElement(group->GetGroupObjects(), AWork);
  }
}

// Every top-level element, in list order.
template <class F>
void ForTopElements(const TVClass_GraphicObjects* AList, const F& AWork) {
  // A group comes here as one element and its members are not visited. Passes that must reach the
  // members use ForEveryElement.
  if (!AList) return;
  for (qint32 i = 0; i < AList->Count(); ++i)
    if (TVClass_GraphicElementar* e = AList->Element(i)) AWork(e);
}
}  // namespace

// The registry table is walked three times to keep the creation in ascending property number: 8 to
// 10 before 11, 12 to 14 before 15, and 16 last.
void TVClass_Graphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_GraphicLayers>(4);
  InitVardokClass<TVClass_GraphicPage>(5);
  InitVardokClass<TVClass_GraphicObjects>(6);
  InitProperty<TV_PropertyWord32>(7);
  for (const auto& child : kRegistryChildren)
    if (child.Property < 11) InitRegistryChild(*this, child.Property, child.ClassId);
  InitVardokClass<TVClass_GraphicExtConfig>(11);
  for (const auto& child : kRegistryChildren)
    if (child.Property > 11 && child.Property < 15) InitRegistryChild(*this, child.Property, child.ClassId);
  InitVardokClass<TVClass_GraphicUnitSystems>(15);
  for (const auto& child : kRegistryChildren)
    if (child.Property > 15) InitRegistryChild(*this, child.Property, child.ClassId);
}

// ---- Layers, page and elements ----------------------------------------------------------------

TVClass_GraphicLayers* TVClass_Graphic::GetGraphicLayers() const { return GetObjectAs<TVClass_GraphicLayers>(4); }

TVClass_GraphicPage* TVClass_Graphic::GetGraphicPageClass() const { return GetObjectAs<TVClass_GraphicPage>(5); }

TVClass_GraphicObjects* TVClass_Graphic::GetGraphicObjects() const { return GetObjectAs<TVClass_GraphicObjects>(6); }

// Answered as the base class because the concrete class is known here only by its registry number,
// 509. A program that does not register it has no such child, so callers must test for null.
TV_Vardok* TVClass_Graphic::GetGraphicAttributes() const { return GetObjectAs<TV_Vardok>(12); }

TVClass_GraphicExtConfig* TVClass_Graphic::GetGraphicExtConfig() const {
  return GetObjectAs<TVClass_GraphicExtConfig>(11);
}

namespace {
// A fixed element of the kind appended to the list on the layer, with a copy of the
// style child (that AOwn answers) when a source is given.
template <class T, class S>
T* AddFixedElement(TVClass_GraphicObjects* AList, qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                   quint8 ALayer, const S* ASource, S* (TVClass_GraphicElementar::*AOwn)() const) {
  // The member pointer AOwn picks which style child is filled, for example SignOutLine for a
  // rectangle and OutLine for a line, so one template serves the three kinds. A null list gives
  // null; a null source leaves the style the element was created with.
  if (!AList) return nullptr;
  auto* e = AList->AddClassToCollection<T>();
  e->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, ALayer);
  if (ASource)
    if (S* own = (e->*AOwn)()) own->AssignClass(ASource);
  return e;
}
}  // namespace

TVClass_DrawRectangle* TVClass_Graphic::OBJECTS_AddRectangle(TVClass_GraphicObjects* AElementList, qint32 AXPos,
                                                             qint32 AYPos, qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                                             const TVClass_SignOutLine* ASignOutLine) {
  return AddFixedElement<TVClass_DrawRectangle>(AElementList, AXPos, AYPos, AXWide, AYWide, ALayer, ASignOutLine,
                                                &TVClass_GraphicElementar::SignOutLine);
}

TVClass_DrawLine* TVClass_Graphic::OBJECTS_AddLine(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                                   qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                                   const TVClass_Line* ALine) {
  return AddFixedElement<TVClass_DrawLine>(AElementList, AXPos, AYPos, AXWide, AYWide, ALayer, ALine,
                                           &TVClass_GraphicElementar::OutLine);
}

TVClass_DrawSymbol* TVClass_Graphic::OBJECTS_AddSymbol(TVClass_GraphicObjects* AElementList, qint32 AXPos,
                                                       qint32 AYPos, qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                                       const TVClass_GraphicSymbol* ASymbol) {
  return AddFixedElement<TVClass_DrawSymbol>(AElementList, AXPos, AYPos, AXWide, AYWide, ALayer, ASymbol,
                                             &TVClass_GraphicElementar::Symbol);
}

TVClass_DrawText* TVClass_Graphic::OBJECTS_AddText(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                                   quint8 ALayer, const QString& AText, quint16 AAlign,
                                                   const TVClass_Font* AFont) {
  if (!AElementList) return nullptr;
  auto* t = AElementList->AddClassToCollection<TVClass_DrawText>();
  // WithRenderCanvas may return without running the lambda when there is no canvas. The flag
  // records whether it ran, so that SetProperties is called once with a device context to measure
  // with, or once with null, and the text never stays without position and content.
  bool measured = false;
  t->WithRenderCanvas([&](TVDeviceContext* ADC) {
    t->SetProperties(AXPos, AYPos, ALayer, AText, AAlign, AFont, ADC);
    measured = true;
  });
  if (!measured) t->SetProperties(AXPos, AYPos, ALayer, AText, AAlign, AFont, nullptr);
  return t;
}

TVClass_GraphicUnitSystems* TVClass_Graphic::GetGraphicUnitSystems() const {
  return GetObjectAs<TVClass_GraphicUnitSystems>(15);
}

QString TVClass_Graphic::GetDefaultUnitSystem() const {
  const TVClass_GraphicUnitSystems* u = GetGraphicUnitSystems();
  return u ? u->DefaultUnitSystem() : QString();
}

// The cache is made on the first call and kept for the life of the document. As long as no
// NewDocumentsCache service is set the answer is null, and the next call tries again.
TV_Vardok* TVClass_Graphic::GetADCObjectsCache() const {
  if (!FADCObjectsCache)
    if (const auto make = ElementDataServices().NewDocumentsCache) FADCObjectsCache = make();
  return FADCObjectsCache.get();
}

bool TVClass_Graphic::PortalEnabled() const {
  const TVClass_GraphicExtConfig* ext = GetGraphicExtConfig();
  return ext && ext->EnablePortalFunctions();
}

// ---- What links and texts ask of the document's file and settings ------------------------------

void TVClass_Graphic::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const {
  // Each entry pairs a fixed number with a text. The numbers are what links and texts look the
  // values up by, so they must not be renumbered.
  if (!ACalcVars) return;
  const auto add = [ACalcVars](qint32 AId, const QString& AText) { ACalcVars->Insert({AId, AText}); };
  const TVClass_GraphicPage* page = GetGraphicPageClass();
  // Without a page the entries 7 and 8 are still added, with the values of a default
  // TPageInformation.
  const TPageInformation info = page ? page->PageInformation() : TPageInformation{};
  add(7, QString::number(quint32(info.CurrentPage)));
  add(8, QString::number(quint32(info.PageCount)));
  add(33, QString::number(G4_ActPrnPage));
  // Date and time come from one reading of the clock, so they cannot fall on two sides of
  // midnight.
  const QDateTime now = QDateTime::currentDateTime();
  // Days counted from 30 December 1899, so 1 January 1900 gives 2.
  add(11, QString::number(QDate(1899, 12, 30).daysTo(now.date())));
  // The time as a part of the day: 18:00 is 64800000 of 86400000 milliseconds and gives 0.75. It
  // is formatted with a dot first, which then becomes the separator of the date settings, so a
  // comma setting yields 0,75.
  const double dayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
  add(12, StrFormatFloatDot(dayFraction).replace(u'.', DateFormatSettings()->DecimalSeparator));
  add(13, ExtractFileName(FClassFileName));
  // Text elements turn character 17 back into the folder separator when they output it.
  add(14, ExtractFilePath(FClassFileName).replace(u'\\', QChar(17)));
  add(39, Description());
  if (const auto* qv = GetObjectAs<TVClass_GraphicQVConfig>(10); qv && qv->GraphicQVClasses())
    qv->GraphicQVClasses()->AddCalculatedLocTypeVars(*ACalcVars);
  if (const IVardokDocumentSection* section = SECTION_Master())
    if (const auto* params = dynamic_cast<const TVClass_SectionParams*>(section->GetSectionParams())) {
      // The section scales, 72 and 73, are added only when the master section has parameters;
      // otherwise the numbers are absent from the list, not empty.
      add(72, QString::number(Round(params->HorizontalScale())));
      if (const TVClass_ScaleParams* scale = params->ScaleParams()) add(73, QString::number(scale->Scale()));
    }
  // The site-plan classes sit above the document: the map scale is property 1 of the
  // master site plan's settings (its child 3).
  if (const TV_Vardok* plan = FindChildObject(9))
    if (const TV_Vardok* params = plan->FindChildObject(3)) add(71, QString::number(Round(params->GetPVReal(1))));
  add(76, BoreholeVersionName());
  add(77, WellVersionName());
}

// The versions shown by the log and the well of the first single-object frame.
QString TVClass_Graphic::BoreholeVersionName() const {
  const TVClass_GraphicElementar* log = FIND_SFrameElementByIdent(VLOT_DrawLog, QString());
  return log ? log->GetBoreholeVersionName() : QString();
}

QString TVClass_Graphic::WellVersionName() const {
  const TVClass_GraphicElementar* well = FIND_SFrameElementByIdent(VLOT_DrawWell, QString());
  return well ? well->GetWellVersionName() : QString();
}

std::unique_ptr<TVClass_Graphic> TVClass_Graphic::LoadSiblingLayout(const QString& ALayoutName) const {
  // The name comes from a stored link or a request: it names a file beside the
  // document, never one in another folder.
  if (FClassFileName.isEmpty() || ALayoutName.trimmed().isEmpty() || ALayoutName.contains(u'/') ||
      ALayoutName.contains(u'\\') || ALayoutName.contains(u':') || ALayoutName.contains(QLatin1String("..")))
    return nullptr;
  // The name is given without its extension: the name Log asked from /data/a.VGF leads to
  // /data/Log.VLO.
  const QString path = QFileInfo(FClassFileName).absolutePath() + u'/' + ALayoutName + QStringLiteral(".VLO");
  // A file that is not there answers null, while one that exists but cannot be loaded throws from
  // LoadFromFileExt. Callers have to expect both.
  if (!QFileInfo(path).isFile()) return nullptr;
  auto layout = TVClass_Graphic::CreateRoot();
  layout->LoadFromFileExt(path);
  return layout;
}

void TVClass_Graphic::PORTAL_AddLayoutQueryNodes(const QString& ALayoutName, TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  // The sibling lives only until this method returns, so the tree is given names and never
  // pointers into the layout.
  const std::unique_ptr<TVClass_Graphic> layout = LoadSiblingLayout(ALayoutName);
  if (!layout) return;
  QStringList names;
  layout->PORTAL_GetFrameQueryNames(names);
  names.sort();
  TVClass_VardokTreeNode* root =
      ATree->AddNameDescriptorNode(nullptr, 2991, QFileInfo(FClassFileName).absolutePath() + u'/', 260, nullptr);
  for (const QString& name : names) ATree->AddNameDescriptorNode(root, name, name, 90, nullptr);
}

void TVClass_Graphic::PORTAL_AddLayoutQVClassItems(const QString& ALayoutName, QStringList& AList) const {
  // The tree-line image of an entry whose class shows none.
  constexpr qint32 kTreeLineImage = 0;
  const std::unique_ptr<TVClass_Graphic> layout = LoadSiblingLayout(ALayoutName);
  const auto* qv = layout ? layout->GetObjectAs<TVClass_GraphicQVConfig>(10) : nullptr;
  const TVClass_GraphicQVClasses* classes = qv ? qv->GraphicQVClasses() : nullptr;
  for (qint32 i = 0; classes && i < classes->Count(); ++i) {
    const TV_Vardok* entry = classes->QVClass(i);
    if (!entry) continue;
    const quint16 id = TVClass_GraphicQVClasses::QVClassID(*entry);
    const TV_VardokClass c = GetVardokClass(id);
    // Entries whose number has no registered class, or a class outside the TVClass_QVC_Elementar
    // family, are passed over, so the list can be shorter than the collection.
    if (!c || !c->InheritsFrom(TVClass_QVC_Elementar::StaticClass())) continue;
    // Image and user name can only be asked of an object, so one is created from the class for
    // this purpose and dropped at the end of the turn.
    const std::unique_ptr<TV_Vardok> element = TV_Vardok::CreateRoot(c);
    const qint32 image = element->GetImageIndex() >= 0 ? element->GetImageIndex() : kTreeLineImage;
    AddTabListEntry(AList, element->GetUserClassName() + QStringLiteral(" [") + QString::number(id) + u']', image);
  }
}

// The layout list among the parents comes first; QVLayoutList serves a document that stands
// outside a list. The answer is null when there is neither.
TV_Vardok* TVClass_Graphic::GetPictureLayoutList() const {
  if (TV_Vardok* list = GetParentClass(TVClass_LayoutList::StaticClass())) return list;
  return QVLayoutList;
}

// Layouts are compared by their Description, with case. An empty name never matches, so layouts
// without a description cannot be found this way.
bool TVClass_Graphic::HasLayoutInLayoutList(const QString& AName) const {
  const auto* list = dynamic_cast<const TVClass_LayoutList*>(GetPictureLayoutList());
  const TVClass_LayoutCollection* layouts = list && !AName.isEmpty() ? list->Layouts() : nullptr;
  for (qint32 i = 0; layouts && i < layouts->Count(); ++i)
    if (const TVClass_Graphic* layout = layouts->Layout(i); layout && layout->Description() == AName) return true;
  return false;
}

// QVLayoutList is asked first here and the parent list second, the other way round from
// GetPictureLayoutList. Only a document with neither answers its own file name.
QString TVClass_Graphic::GetGraphSourceFileName() const {
  if (QVLayoutList) return QVLayoutList->ClassFileName();
  if (const TV_Vardok* list = GetParentClass(TVClass_LayoutList::StaticClass())) return list->ClassFileName();
  return FClassFileName;
}

// The folder ends with a slash, so a file name can be appended directly. It is empty for a
// document that has no file yet.
QString TVClass_Graphic::GetGraphSourceFolder() const {
  const QString file = GetGraphSourceFileName();
  return file.isEmpty() ? QString() : QFileInfo(file).absolutePath() + QLatin1Char('/');
}

quint8 TVClass_Graphic::ActLayer() const {
  const TVClass_GraphicLayers* l = GetGraphicLayers();
  return l ? l->ActLayer() : 0;
}

namespace {
const TVClass_Layers* LayersOf(const TVClass_Graphic& G) {
  const TVClass_GraphicLayers* l = G.GetGraphicLayers();
  return l ? l->GetLayers() : nullptr;
}
// The tables hold 256 entries. The range test lets callers pass any number, such as the -1 that
// LAYER_GetNumber answers without a layer table, and get false.
bool InTable(const TVLO_LayerVisible& ATable, qint32 ALayer) { return ALayer >= 0 && ALayer <= 255 && ATable[ALayer]; }
}  // namespace

QString TVClass_Graphic::LAYER_GetName(qint32 ALayer) const {
  const TVClass_Layers* l = LayersOf(*this);
  return l ? l->NameByNumber(ALayer) : QString();
}

// Answers -1 when the document has no layer table, since 0 and above can be used as an index.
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

// The active layer is a work layer even when it is hidden; other layers join it only while all
// layers are enabled and they are visible. With active layer 3 and the all-layers switch off, only
// 3 passes. Section, site-plan and embedded-layout layers are refused in every case, even as the
// active layer.
bool TVClass_Graphic::LAYER_IsWorkLayer(qint32 ALayer) const {
  const bool work = ALayer == ActLayer() || (LAYER_AllEnabled() && LAYER_IsVisible(ALayer));
  return work && LAYER_IsOrdinary(ALayer);
}

namespace {
// Whether the layer's page visibility lets it show on the current page of the document.
bool ShownOnPage(const TVClass_Layer& ALayer, const TVClass_GraphicPage* APage) {
  // A document without a page has no page rule to apply, so the layer shows.
  if (!APage) return true;
  const qint32 current = APage->PageInformation().CurrentPage, count = APage->PageInformation().PageCount;
  // On a single page both are true: with page 1 of 1 all three except rules hide the layer, and
  // both only rules show it. This needs a current PageCount, which SetGRLPagesC sets.
  const bool first = current == 1, last = current == count;
  switch (ALayer.PageVisibility()) {
    case vglpvi_ExceptFirstPage: return !first;
    case vglpvi_ExceptLastPage: return !last;
    case vglpvi_ExceptFirstLastPage: return !first && !last;
    case vglpvi_FirstPageOnly: return first;
    case vglpvi_LastPageOnly: return last;
    default: return true;
  }
}
}  // namespace

// Three conditions must hold: the layer is switched visible, its table for the destination allows
// it, and its page rule admits the current page. Every destination other than the screen is judged
// by the printer table.
bool TVClass_Graphic::LAYER_IsOutput(qint32 ALayer, TVL_DestType ADest) const {
  const TVClass_Layers* l = LayersOf(*this);
  if (!l || !InTable(l->LayerVisTab, ALayer)) return false;
  if (!InTable(ADest == VLDT_Screen ? l->LayerScreenTab : l->LayerPrinterTab, ALayer)) return false;
  const TVClass_Layer* layer = l->ByNumber(ALayer);
  // A number that is on in the tables but has no layer object carries no page rule and passes.
  return !layer || ShownOnPage(*layer, GetGraphicPageClass());
}

// Unlike LAYER_IsOutput this does not look at LayerVisTab. On the screen a document that is no
// quick layout shows every layer, HTML follows the screen table, and DXF takes all layers.
bool TVClass_Graphic::LAYER_IsVisibleForOutput(qint32 ALayer, TVL_DestType ADest) const {
  const TVClass_Layers* l = LayersOf(*this);
  bool visible = true;
  switch (ADest) {
    case VLDT_Screen: visible = !IsQuickLayout() || (l && InTable(l->LayerScreenTab, ALayer)); break;
    case VLDT_Printer: visible = l && InTable(l->LayerPrinterTab, ALayer); break;
    case VLDT_DXF: visible = true; break;
    case VLDT_HTML: visible = l && InTable(l->LayerScreenTab, ALayer); break;
  }
  // The page rule counts for quick layouts and for printing only. An ordinary document exported as
  // DXF or HTML therefore keeps a layer that is limited to the first page, whichever page is
  // current.
  if (!visible || !(IsQuickLayout() || ADest == VLDT_Printer)) return visible;
  const TVClass_Layer* layer = l ? l->ByNumber(ALayer) : nullptr;
  return !layer || ShownOnPage(*layer, GetGraphicPageClass());
}

IVardokGraphicPage* TVClass_Graphic::GetGraphicPage() { return GetGraphicPageClass(); }

// Sets the state that belongs to this object in memory. The document counts as new until a load or
// a SaveToFile succeeds, and it has a session number from the start.
void TVClass_Graphic::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  TheSize = 0;
  IsNewGraph = true;
  IsBadGraph = false;
  IsBadQVCGraph = false;
  IsChangedGraph = false;
  ExceptionStack.clear();
  GraphicStates.clear();
  FRenderContext = RC_Display;
  MsgWinHandle = nullptr;
  FClassFileName.clear();
  CreateSessionID();
}

// The page begins as page 1 of 1, so range checks and page rules have valid numbers before the
// first calculation.
void TVClass_Graphic::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicPage* page = GetGraphicPageClass()) {
    page->PageInformation().PageCount = 1;
    page->PageInformation().CurrentPage = 1;
  }
  // Quick-view preparation switches it on again where it is needed.
  SetIsQuickLayout(false);
}

QString TVClass_Graphic::GetUserClassName() const {
  if (!Description().isEmpty()) return Description();
  return GetMsgText(IsLayout() ? 3032 : 1169);
}

// The identifier carries the layout state into the stream: LoadVardokClassFromStream sets the
// layout bit according to which of the two it finds.
TSTMIdf TVClass_Graphic::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3000;
  return IsLayout() ? STMIdf_CADSHB : STMIdf_CADGRF;
}

// ABit counts from 0 and must stay below 32. Setting bit 0 on the value 4 gives 5, and clearing it
// gives 4 again. The same word goes into properties 2 and 7, so this setter leaves both equal.
void TVClass_Graphic::SetGraphicOption(qint32 ABit, bool AValue) {
  quint32 v = GraphicOptions();
  if (AValue)
    v |= quint32(1) << ABit;
  else
    v &= ~(quint32(1) << ABit);
  SetPVWord32(2, v);
  SetPVWord32(7, v);
}

// Clearing the bit is not enough to make a document a graphic: inside a layout collection it stays
// a layout through its parent.
bool TVClass_Graphic::IsLayout() const {
  return (GraphicOptions() & 1) != 0 || GetParentClass(qint32(kLayoutCollectionClassId)) != nullptr;
}

bool TVClass_Graphic::IsTiledQuickLayout() const {
  const TVClass_GraphicPage* page = GetGraphicPageClass();
  return IsQuickLayout() && page && page->PageInformation().Tiled_SingleFrameCount > 1;
}

bool TVClass_Graphic::IsInsertedPicture() const { return GetParentClass(qint32(kDrawnElementClassId)) != nullptr; }

QString TVClass_Graphic::GetDocumentType() const { return IsLayout() ? QStringLiteral("VLO") : QStringLiteral("VGF"); }

void TVClass_Graphic::CreateSessionID() {
  // Documents are made on more than one thread (quick-view loaders, requests): the
  // numbers run 1 .. 65535 and start again, never 0.
  quint16 current = gSessionCounter.load();
  quint16 next = 0;
  // When another thread has taken a number in between, the exchange fails and puts the new counter
  // value into current, so next is worked out afresh. Two documents can share a number only after
  // the counter has gone round once.
  do {
    next = current == 65535 ? 1 : quint16(current + 1);
  } while (!gSessionCounter.compare_exchange_weak(current, next));
  SessionID = next;
}

void TVClass_Graphic::LoadVardokClassFromStream(TVardokStream& S) {
  bool asLayout = false;
  quint16 version = 0;
  try {
    // The graphic identifier is tried first. Only error 1633 leads to the second try with the
    // layout identifier; any other error goes out at once.
    try {
      version = S.CheckStream(STMIdf_CADGRF);
    } catch (const EVardokError& e) {
      if (e.VDError() != 1633) throw;
      version = S.CheckStream(STMIdf_CADSHB);
      asLayout = true;
    }
  } catch (...) {
    // A refused header leaves no loaded version behind for the next reader.
    ResetSTMIdfLoadedVersions();
    throw;
  }
  // The low byte holds the first part of the version and the high byte the second: 0x1007 gives hi
  // 7 and lo 16. The part called lo selects the reader below.
  const quint8 hi = version & 0xFF, lo = version >> 8;
  // Both identifiers get the version, whichever was found. They are shared, not part of this
  // document, which is why every way out of this method resets them.
  STMIdf_CADGRF.SetLoadedVersion(hi, lo);
  STMIdf_CADSHB.SetLoadedVersion(hi, lo);
  try {
    // Versions with lo up to 15 go through the legacy import. 16 uses the present reader but with
    // text format 0, and later ones keep the text format already set.
    if (lo <= 15) {
      LoadLegacyGraphicFromStream(S, *this);
    } else {
      TStreamStringFormatScope texts(lo == 16 ? 0 : StreamStringFormat());
      // The loaded elements replace the old ones: the editing state may point at none of those.
      G4_ResetEditState();
      inherited::LoadVardokClassFromStream(S);
    }
    // The identifier in the header decides the layout bit, so it is set after the read and
    // overrides the option word that came with the content.
    SetIsLayout(asLayout);
    // The content is a different document now, so a reload into the same object also takes a new
    // number.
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
  // Any options passed in skip the calculation. LoadFromFileExt passes null to have it done.
  if (ExtendedPrepareOptions) return;
  CALC_Initialization();
}

bool TVClass_Graphic::DrawVardokClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                                      const QRect& /*ClipRectangle*/, void* ExtendedDrawOptions) {
  // Without draw options or a painter nothing is drawn and the answer is false, which tells the
  // host that the rectangle was left untouched.
  const TVL_ExtendedDrawOptions* options = AsExtendedDrawOptions(ExtendedDrawOptions);
  if (!options || !DrawDC) return false;
  // The context saves the host's painter state and gives it back when it goes.
  const QPaintDevice* device = DrawDC->device();
  // A painter without a device gives no size, so the destination rectangle stands in for it; a
  // resolution of zero or less becomes 96.
  const QSize size = device ? QSize(device->width(), device->height()) : DestinationRectangle.size();
  TVDeviceContext dc(DrawDC, size, PixelsPerInch > 0 ? PixelsPerInch : 96);
  StretchDraw(&dc, options->DrawOptions, DestinationRectangle, options->KeepAspect);
  return true;
}

void TVClass_Graphic::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  for (TV_VardokEnumerator it(*this); it.MoveNext();)
    if (auto* child = dynamic_cast<TV_Vardok*>(it.Current())) child->ChangeInternalDocumentLinks(ChangeInfo);
  // The element list holds the elements that name databases and projects (the frames).
  if (TVClass_GraphicObjects* elements = GetGraphicObjects())
    for (TVClass_GraphicElementar* element : elements->AllElements()) element->ChangeInternalDocumentLinks(ChangeInfo);
}

// ---- Files ------------------------------------------------------------------------------------

void TVClass_Graphic::LoadFromFileExt(const QString& AFileName, void* AMsgWinHandle) {
  try {
    if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, {AFileName});
    TVardokStream s(f.readAll());
    LoadVardokClassFromStream(s);
    // The name changes only after the content was read, so a refused file leaves the old name in
    // place, and it is already set when the preparation runs.
    FClassFileName = AFileName;
    MsgWinHandle = AMsgWinHandle;
    PrepareDrawVardokClass(nullptr);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1632, {AFileName});
  }
}

void TVClass_Graphic::SaveToFile(const QString& AFileName) {
  const QString oldDescription = Description();
  // The description has to be set before writing so that it is stored in the file. It is the file
  // name up to the first dot: Plan.A.vgf gives Plan.
  if (oldDescription.isEmpty()) SetDescription(QFileInfo(AFileName).fileName().section(u'.', 0, 0));
  try {
    SaveVardokClassToFile(AFileName);
  } catch (...) {
    // Nothing was written: the document stays as it was.
    SetDescription(oldDescription);
    throw;
  }
  // Size, flags and file name change only after a successful write, so a failed save leaves the
  // document tied to its former file.
  TheSize = QFileInfo(AFileName).size();
  IsBadGraph = IsBadQVCGraph = IsNewGraph = false;
  FClassFileName = AFileName;
}

std::unique_ptr<TVClass_Graphic> TVClass_Graphic::GetCopyOfGraphic(bool AsLayout, bool LayoutListLost) const {
  // Written with the graphic identifier; the source keeps its own bit.
  auto& self = const_cast<TVClass_Graphic&>(*this);
  const bool wasLayout = (GraphicOptions() & 1) != 0;
  TVardokStream s;
  self.SetIsLayout(false);
  try {
    self.SaveVardokClassToStream(s);
  } catch (...) {
    self.SetIsLayout(wasLayout);
    throw;
  }
  self.SetIsLayout(wasLayout);
  auto copy = TVClass_Graphic::CreateRoot();
  // The stream stands at its end after writing and must go back to the start before the copy reads
  // it.
  s.SetPosition(0);
  copy->LoadVardokClassFromStream(s);
  copy->SetIsLayout(AsLayout);
  copy->CreateSessionID();
  // The copy has no parent, so the list is looked up from the source. The copy then takes the
  // listed pictures into its own elements and can live without the list.
  if (LayoutListLost)
    if (const auto* list = dynamic_cast<const TVClass_LayoutList*>(GetParentClass(TVClass_LayoutList::StaticClass())))
      copy->BeforeLayoutListLost(list);
  copy->G4_ResetAllSelection();
  return copy;
}

// Turns pictures that are only named in the layout list into pictures that hold their own data. It
// must run while the list still exists, and it reaches elements inside groups too.
void TVClass_Graphic::BeforeLayoutListLost(const TVClass_LayoutList* ALayoutList) {
  if (!ALayoutList) return;
  ForEveryElement(GetGraphicObjects(), [&](TVClass_GraphicElementar* AElement) {
    auto* element = dynamic_cast<TVClass_DrawPicture*>(AElement);
    TVClass_PictureDataSource* source = element ? element->DataSource() : nullptr;
    if (!source || source->PictureType() != gpt_Layoutlist) return;
    try {
      const TVClass_Picture* listed = ALayoutList->GetPictureByName(source->DataSourceName());
      const TVClass_PictureDataSource* theirs = listed ? listed->PictureDataSource() : nullptr;
      const TVardokStream* data = theirs ? theirs->PictureData() : nullptr;
      // A name that is not in the list, or a listed picture without data, leaves the element with
      // its reference unchanged.
      if (!data || data->Size() == 0) return;
      // PictureDataNeeded has to come first, because the next line uses PictureData without
      // testing it.
      source->PictureDataNeeded();
      source->PictureData()->SetData(data->Data());
      source->SetPictureType(theirs->PictureType());
      source->SetPictureSubType(theirs->PictureSubType());
      source->ClearPRDATA();
    } catch (...) {
      // A source that failed halfway is marked empty, so that a half-copied picture is not taken
      // for a whole one. The error then ends the pass, and later elements keep their references.
      source->SetPictureType(gpt_empty);
      throw;
    }
  });
}

QString TVClass_Graphic::GetShortFileName() const {
  if (IsNewGraph) return GetMsgText(1042);
  return QFileInfo(FClassFileName).fileName();
}

QString TVClass_Graphic::GetPrintFileName() const {
  QString name = Description();
  if (name.isEmpty()) {
    const QString shortName = GetShortFileName();
    // Here the cut is at the last dot, unlike in SaveToFile: Plan.A.vgf becomes Plan.A and then,
    // as dots are replaced too, Plan_A. A name whose only dot is at the front is kept whole.
    const qsizetype dot = shortName.lastIndexOf(u'.');
    name = dot > 0 ? shortName.left(dot) : shortName;
  }
  // The character array ends with a zero from the string literal. The test of bad keeps that zero
  // from counting as a forbidden character.
  for (QChar& c : name)
    for (char16_t bad : kNoFileNameChars)
      if (bad && c == QChar(bad)) c = u'_';
  return name;
}

// ---- Pages ------------------------------------------------------------------------------------

qint32 TVClass_Graphic::GetPageSizeX() const {
  const TVClass_GraphicPage* p = GetGraphicPageClass();
  // Without a page the size is upright A4: 2100 by 2970 units at 10000 units a metre are 210 by
  // 297 mm.
  return p ? p->GetPageSizeX() : 2100;
}

qint32 TVClass_Graphic::GetPageSizeY() const {
  const TVClass_GraphicPage* p = GetGraphicPageClass();
  return p ? p->GetPageSizeY() : 2970;
}

qint32 TVClass_Graphic::GetMaxExtend() const { return qMax(GetPageSizeX(), GetPageSizeY()); }

// Fits the page into a square of AMaxExtend pixels and keeps its proportions. For 2100 by 2970
// units and 1000 pixels the divisor is 2.97, which gives 707 by 1000 pixels and, from 707 pixels
// on 0.21 m, 3367 pixels per metre. All three results are 0 when the limit or a page side is not
// positive.
void TVClass_Graphic::GetMaxExtendSize(qint32 AMaxExtend, qint32& AW, qint32& AH, qint32& APixelsPerMeter) const {
  AW = AH = APixelsPerMeter = 0;
  const qint32 pw = GetPageSizeX(), ph = GetPageSizeY();
  if (AMaxExtend <= 0 || pw <= 0 || ph <= 0) return;
  const double c = double(GetMaxExtend()) / AMaxExtend;
  // The limit keeps rounding from carrying the result past AMaxExtend.
  AW = qint32(qMin<qint64>(Round(pw / c), AMaxExtend));
  AH = qint32(qMin<qint64>(Round(ph / c), AMaxExtend));
  // 10000 page units are one metre.
  APixelsPerMeter = qint32(Round(AW / (pw / 10000.0)));
}

void TVClass_Graphic::SetGRLPagesC() {
  // The count is the largest that a top-level element asks for, and 1 for an empty document.
  qint32 count = 1;
  ForTopElements(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { count = qMax(count, e->CALC_GetPageCount()); });
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return;
  // The count must be stored before SetActiveGraphPage, which checks against it. With page 5
  // current and a new count of 3, page 3 becomes active; the old count would have been checked
  // instead if the order were reversed.
  page->PageInformation().PageCount = count;
  if (page->PageInformation().CurrentPage > count) SetActiveGraphPage(count);
  PORTAL_GetLinkMapFullPage();
}

qint32 TVClass_Graphic::GetActiveGraphPage() const {
  const TVClass_GraphicPage* p = GetGraphicPageClass();
  return p ? p->PageInformation().CurrentPage : 1;
}

void TVClass_Graphic::SetActiveGraphPage(qint32 APage) {
  // Buffered pictures show the old page, so they are dropped at every depth before the number
  // changes.
  ClearScreenBuffers();
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return;
  // A page out of range becomes page 1, not the nearest one: asking for 7 of 3 gives 1.
  // SetGRLPagesC therefore passes the last page itself.
  if (APage < 1 || APage > page->PageInformation().PageCount) APage = 1;
  // The link map keeps its own page number, which has to follow CurrentPage; both are set here
  // together.
  LinkMapItems()->PageNumber = APage;
  page->PageInformation().CurrentPage = APage;
}

// Copies the tiling state and the link map's page number and query into the page information.
// These are snapshots, so call this again after a page change before reading them. Null means the
// document has no page.
TVClass_GraphicPage* TVClass_Graphic::INFO_PreparePageInformation() {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return nullptr;
  TPageInformation& info = page->PageInformation();
  info.IsTiledQuickLayout = IsTiledQuickLayout();
  info.LinkMapItemsPageNumber = LinkMapItems()->PageNumber;
  info.PortalServiceQuery = LinkMapItems()->ServiceQuery;
  return page;
}

// ---- Passes over the elements -----------------------------------------------------------------

void TVClass_Graphic::CalcAllDraw(TVDeviceContext* ADC, bool AFirst) {
  if (!ADC) return;
  V4_UpdRectNew = QRect();
  // The state lasts only for this pass and tells elements that it is the first one. It is removed
  // on the error path too, or later passes would look like first ones.
  if (AFirst) GraphicStates.insert(gsta_InFirstCalculation);
  try {
    ForTopElements(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->CalcDraw(ADC); });
  } catch (...) {
    GraphicStates.remove(gsta_InFirstCalculation);
    throw;
  }
  GraphicStates.remove(gsta_InFirstCalculation);
  // Page counts are asked of the elements only after all of them are calculated, since their
  // CalcDraw may change how many pages they need.
  SetGRLPagesC();
}

void TVClass_Graphic::CalcAllDraw() {
  QPainter* canvas = GlobalDataModule().GetRenderCanvas(this);
  // Without a canvas or its device nothing is calculated, and the page count stays as it was.
  if (!canvas || !canvas->device()) return;
  const QPaintDevice* device = canvas->device();
  TVDeviceContext dc(canvas, QSize(device->width(), device->height()), device->logicalDpiX());
  CalcAllDraw(&dc, false);
}

void TVClass_Graphic::ClearScreenBuffers() {
  ForEveryElement(GetGraphicObjects(), [](TVClass_GraphicElementar* e) { e->ClearScreenBuffer(); });
}

void TVClass_Graphic::CreateOutPutCollection(const TVL_DrawOptions& ADrawOptions, TV_Vardok* ACollection) {
  ForTopElements(GetGraphicObjects(),
                 [&](TVClass_GraphicElementar* e) { e->CreateOutPutCollection(ADrawOptions, ACollection); });
}

void TVClass_Graphic::FindElementsByName(const QString& AName, TV_Vardok* ACollection) {
  ForTopElements(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->FindElementsByName(AName, ACollection); });
}

void TVClass_Graphic::CountLayerElements() {
  // The layer number is a byte, so it always fits the 256 entries. Entry 0 stays zero, because
  // elements without basic data or on layer 0 are not counted.
  quint16 counts[256] = {};
  ForEveryElement(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    const TVClass_GraphicBasic* basic = e->Basic();
    const quint8 layer = basic ? basic->Layer() : 0;
    if (layer > 0) ++counts[layer];
  });
  TVClass_GraphicLayers* gl = GetGraphicLayers();
  TVClass_Layers* layers = gl ? gl->GetLayers() : nullptr;
  if (!layers) return;
  // Every layer gets its count, including zero, so a layer that lost its last element does not
  // keep an old number.
  for (qint32 i = 0; i < layers->Count(); ++i)
    if (TVClass_Layer* l = layers->Layer(i)) l->ObjCount = counts[l->Number()];
}
