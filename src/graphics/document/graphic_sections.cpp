// What the document does with its cross sections, site plans, map pictures and reports
// as a whole, and the questions about its elements that the editor and the portal ask.

#include "framework/config/paper_sizes.h"
#include "core/ini_files.h"
#include "core/ui_graphic_notify.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/section_export.h"
#include "graphics/document/site_plan_document.h"
#include "graphics/document/ungenerate_import.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "drawing/line.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/section_params.h"
#include "drawing/sign_outline.h"
#include "graphics/reports/draw_report.h"
#include "framework/persistent/class_registry.h"

namespace {
// Answers questions about the document as a whole and carries out the steps that concern a
// complete cross section, site plan, map picture or report. The master section and master site
// plan are children 8 and 9, the further ones sit in the collections 13 and 14, and a child that
// lacks the expected interface counts as absent. Most questions walk the element list and stop at
// a fixed depth, while the legend search follows groups to the end. Methods that change something
// alter layers, page or elements first, and then mark the document, recalculate it or notify the
// window as needed.
constexpr quint16 kMObjectFrameClassId = 321;
constexpr quint16 kSObjectFrameClassId = 137;

// The kind decides, not the class, so an ordinary group is no frame. An element without basic data
// is none either.
bool IsFrame(const TVClass_GraphicElementar* AElement) {
  const TVClass_GraphicBasic* b = AElement ? AElement->Basic() : nullptr;
  return b && (b->Ident() == VLOT_SObjectFrame || b->Ident() == VLOT_MObjectFrame);
}

// Looks at the top level alone and stops at the first hit. A missing list gives false, and the
// test is never called with null.
template <class F>
bool AnyTopElement(const TVClass_GraphicObjects* AList, const F& ATest) {
  for (qint32 i = 0; AList && i < AList->Count(); ++i)
    if (const TVClass_GraphicElementar* e = AList->Element(i); e && ATest(e)) return true;
  return false;
}

// A top-level element or a member of a top-level group that the test accepts.
template <class F>
bool AnyTopOrMember(const TVClass_GraphicObjects* AList, const F& ATest) {
  for (qint32 i = 0; AList && i < AList->Count(); ++i) {
    const TVClass_GraphicElementar* e = AList->Element(i);
    if (!e) continue;
    if (ATest(e)) return true;
    // Goes one level down: the members of a top-level group are tested, those of a group inside it
    // are not.
    if (const auto* group = dynamic_cast<const IVardokGraphicGroup*>(e))
      if (const TVClass_GraphicObjects* members = group->GetGroupObjects())
        for (qint32 m = 0; m < members->Count(); ++m)
          if (members->Element(m) && ATest(members->Element(m))) return true;
  }
  return false;
}

// The cross sections and site plans of a collection child of the document.
template <class I, class F>
void ForEachOf(const TV_Vardok* ACollection, const F& AWork) {
  // The walk cannot be ended by AWork. Callers that want the first match or an early stop keep a
  // flag and do nothing for the remaining items. Items without the interface are skipped.
  for (qint32 i = 0; ACollection && i < ACollection->Count(); ++i)
    if (auto* s = dynamic_cast<I*>(ACollection->CollectionItemClass(i))) AWork(s);
}
}  // namespace

void TVClass_Graphic::INFO_GetExtent(qint32& ALeft, qint32& ATop, qint32& ARight, qint32& ABottom) const {
  // These values are also the answer when no element is selected; callers must check for them
  // before using the extent.
  ALeft = ATop = ARight = ABottom = -1;
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    const TVClass_GraphicElementar* e = list->Element(i);
    if (!e || !e->IsSelected()) continue;
    const QRect r = e->CalculateScreenRefreshRectangle();
    // Computed from the width because QRect::right() is one less. A rectangle at 10, 20 with size
    // 30 by 40 gives 40 and 60 here, where right() and bottom() give 39 and 59.
    const qint32 right = r.left() + r.width(), bottom = r.top() + r.height();
    if (ALeft == -1 || r.left() < ALeft) ALeft = r.left();
    if (ATop == -1 || r.top() < ATop) ATop = r.top();
    if (ARight == -1 || right > ARight) ARight = right;
    if (ABottom == -1 || bottom > ABottom) ABottom = bottom;
  }
}

bool TVClass_Graphic::INFO_HasPictureElement() const {
  return AnyTopOrMember(GetGraphicObjects(),
                        [](const TVClass_GraphicElementar* e) { return dynamic_cast<const TVClass_DrawPicture*>(e); });
}

bool TVClass_Graphic::INFO_HasReportElement() const {
  return AnyTopOrMember(GetGraphicObjects(),
                        [](const TVClass_GraphicElementar* e) { return dynamic_cast<const TVClass_DrawReport*>(e); });
}

bool TVClass_Graphic::INFO_NeedPrintReCalc() const {
  // Groups are asked as one element, so a member that needs the recalculation counts when its
  // group reports it.
  return AnyTopElement(GetGraphicObjects(), [](const TVClass_GraphicElementar* e) { return e->INFO_NeedPrintReCalc(); });
}

bool TVClass_Graphic::INFO_NeedLegendReCalc() const {
  return AnyTopElement(GetGraphicObjects(), [](const TVClass_GraphicElementar* e) { return e->INFO_NeedLegendReCalc(); });
}

namespace {
// Depth first in list order: a group's members are searched before the next element on its level.
// Elements are matched by what they are linked to, not by their own name.
TVClass_GraphicElementar* FindLinkedLegendIn(const TVClass_GraphicObjects* AList, const QString& ACompareName) {
  for (qint32 i = 0; AList && i < AList->Count(); ++i) {
    TVClass_GraphicElementar* e = AList->Element(i);
    if (!e) continue;
    if (e->Basic() && e->Basic()->Ident() == VLOT_DrawGraphicLegend && e->Link_IsLinkedTo(ACompareName)) return e;
    // A group without a member list passes null, which ends the inner search at once.
    if (const auto* group = dynamic_cast<const IVardokGraphicGroup*>(e))
      if (TVClass_GraphicElementar* found = FindLinkedLegendIn(group->GetGroupObjects(), ACompareName)) return found;
  }
  return nullptr;
}
}  // namespace

TVClass_GraphicElementar* TVClass_Graphic::LEGEND_FindLinkedLegend(const TVClass_GraphicElementar* AElement) const {
  return AElement ? FindLinkedLegendIn(GetGraphicObjects(), AElement->Link_CompareName()) : nullptr;
}

// Returns true when the legend element itself was removed, after which ALegend points to a deleted
// object. A legend that belongs to a cross section is handed to the section with its scene, and
// the result is then false, as it is for null or for something that is no element.
bool TVClass_Graphic::LEGEND_BreakOff(TV_Vardok* ALegend) {
  if (!ALegend) return false;
  constexpr qint32 kSectionClassId = 223, kSectionSceneClassId = 221;
  if (auto* section = dynamic_cast<IVardokDocumentSection*>(ALegend->GetParentClass(kSectionClassId))) {
    if (TV_Vardok* scene = ALegend->GetParentClass(kSectionSceneClassId)) section->BreakOffLegendScene(scene);
    return false;
  }
  auto* legend = dynamic_cast<TVClass_GraphicElementar*>(ALegend);
  if (!legend) return false;
  // The area to redraw has to be taken from the legend while it still exists.
  V4_UpdRectNew = legend->UnionScreenRefreshRectanglePropertyChange();
  legend->DRAW_GetElementList(legend->ParentVardok, UIScreenWorld, legend->Basic() ? legend->Basic()->Layer() : 0);
  // The selection and the tree entry are given up before the element is freed, so that neither
  // refers to it afterwards.
  UI_UnselectAll();
  legend->TreeViewUI_RemoveClass();
  legend->FreeMySelf();
  SetBadGraph();
  StoreToBackStream(2693);
  return true;
}

void TVClass_Graphic::FullReCalculation(bool AClearFrameQueryParams) {
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  // Groups are the elements refreshed here, since they carry the data connection. The pages are
  // calculated once, after the last group has its new content.
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (auto* group = dynamic_cast<TVClass_GraphicGroup*>(list->Element(i)))
      group->DATA_Refresh(AClearFrameQueryParams);
  SetGRLPagesC();
}

void TVClass_Graphic::UI_PostRefresh() { GraphicNotify(MsgWinHandle, 16, 1, false); }

// ---- Cross sections and site plans --------------------------------------------------------------

namespace {
// Works through the layers in the order given, so the order of ALayers takes part in the resulting
// stacking. The document is marked as changed even for an empty list.
void ArangeLayers(TVClass_Graphic& AGraphic, const QList<qint32>& ALayers, bool ADirection) {
  QRect invalid;
  for (const qint32 number : ALayers) {
    if (ADirection)
      AGraphic.OBJECTS_ArangeElementsForward(AGraphic.GetGraphicObjects(), number, invalid);
    else
      AGraphic.OBJECTS_ArangeElementsBackward(AGraphic.GetGraphicObjects(), number, invalid);
  }
  AGraphic.SetBadGraph();
}
}  // namespace

// Null when there is no such child or when it is no cross section; the callers test for both at
// once.
IVardokDocumentSection* TVClass_Graphic::SECTION_Master() const {
  return dynamic_cast<IVardokDocumentSection*>(FindChildObject(8));
}

// The master is asked first, and when its work has started the others are not visited.
bool TVClass_Graphic::SECTION_Running() const {
  if (const IVardokDocumentSection* master = SECTION_Master(); master && master->GetWorkStarted()) return true;
  bool running = false;
  ForEachOf<IVardokDocumentSection>(FindChildObject(13),
                                    [&](IVardokDocumentSection* s) { running = running || s->GetWorkStarted(); });
  return running;
}

// Gives the sheet the size, lets a matching standard format take over and then asks the elements
// for consent. The result is true when the page really has a new size, and false when the size was
// already right or the change was refused.
bool TVClass_Graphic::ConfigurePageToSize(qint32 AWidth, qint32 AHeight) {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return false;
  qint32 row = 0;
  bool landscape = false;
  FindPaperFormatForSize(AWidth, AHeight, row, landscape);
  TVClass_PageParams* sheet = page->GetPageParams();
  // Read before the new size is written, as this is the state to compare with and to fall back on.
  const qint32 oldWidth = sheet->GetPageSizeX(), oldHeight = sheet->GetPageSizeY();
  sheet->SetPageSizeX(AWidth);
  sheet->SetPageSizeY(AHeight);
  // The largest row is no standard sheet: the exact size stays.
  sheet->SetDefaultPageSizes(row, landscape);
  bool changed = false;
  // Compared after SetDefaultPageSizes, which can adjust the size to a standard sheet. A request
  // that ends at the size the page already had counts as no change.
  if (sheet->GetPageSizeX() != oldWidth || sheet->GetPageSizeY() != oldHeight) {
    // The elements decide whether the page may change; if not, it keeps its size.
    sheet->OldPageSizeX = oldWidth;
    // The old size is noted on the sheet before CanSetNewPage and SetNewPage run, so both can see
    // where the page comes from.
    sheet->OldPageSizeY = oldHeight;
    if (CanSetNewPage()) {
      SetNewPage();
      SetGRLPagesC();
      changed = true;
    } else {
      sheet->SetPageSizeX(oldWidth);
      sheet->SetPageSizeY(oldHeight);
    }
  }
  // Sent when the change is complete, so the window does not react to a size that is taken back
  // again.
  if (changed) GraphicNotify(MsgWinHandle, 34, 0, false);
  return changed;
}

bool TVClass_Graphic::SECTION_ConfigurePage() {
  const IVardokDocumentSection* section = SECTION_Master();
  const auto* params = section ? dynamic_cast<const TVClass_SectionParams*>(section->GetSectionParams()) : nullptr;
  TVClass_GraphicPage* page = GetGraphicPageClass();
  // Without section parameters, or when they do not ask for it, the page is left alone, and so is
  // the projection.
  if (!params || !page || !params->KonfigurePage()) return false;
  const bool changed = ConfigurePageToSize(section->GetSchnittLCMM(), section->GetSchnittHCMM());
  // The projection is set whether or not the page took the new size. The result speaks for the
  // page size alone, so false does not mean that nothing was changed.
  if (params->KonfigureProjection())
    if (TVClass_ProjectionParams* projection = page->GetProjectionParams())
      params->PrepareProjectionParams(projection, section->GetMaxElevation());
  return changed;
}

// Adds one polyline for each LAYER_ section of the data and returns how many were kept. The
// projection turns world points into paper positions, so without it, or without section points,
// nothing is read and the result is 0.
qint32 TVClass_Graphic::SECTION_LoadLayers(const QStringList& ALayerData, const TV_Vardok* ASectionLayerInfos) {
  IVardokDocumentSection* section = SECTION_Master();
  TVClass_GraphicPage* page = GetGraphicPageClass();
  const TVClass_ProjectionParams* projection = page ? page->GetProjectionParams() : nullptr;
  if (!section || !section->HasSectionPoints() || !projection) return 0;
  TMemIniFile ini;
  ini.SetStrings(ALayerData);
  QStringList sections;
  ini.ReadSections(sections);
  TVClass_GraphicObjects* list = GetGraphicObjects();
  qint32 added = 0;
  for (qint32 i = 0; i < sections.size(); ++i) {
    // Sections with other names are skipped, yet they count for the index used with
    // ASectionLayerInfos. For LAYER_1, INFO, LAYER_2 the two layers take the infos 0 and 2.
    if (!sections[i].startsWith(QLatin1String("LAYER_"), Qt::CaseSensitive)) continue;
    QStringList lines;
    ini.ReadSectionValues(sections[i], lines);
    // Fewer than two lines cannot form a polyline, so no element is created for them.
    if (lines.size() <= 1) continue;
    // The element joins the list before its points are known, because LoadTin fills its point
    // collection directly. It is taken out again when loading fails.
    auto* poly = list->AddClassToCollection<TVClass_DrawPolyLine>();
    poly->Basic()->SetLayer(ActLayer());
    poly->Basic()->SetStyle(poly->Basic()->Style() | GBS_Fixed);
    if (!section->LoadTin(*projection, WorldPointsFromASCII(lines), *poly->PolyPoints())) {
      // The element was appended just above, so it is the last one and the layers loaded before it
      // keep their places.
      list->AtFree(list->Count() - 1);
      continue;
    }
    // The extent follows from the points, so it is set once they are all loaded.
    poly->SetExtention();
    ++added;
    // Layers beyond the given infos stay unnamed.
    const TV_Vardok* info = ASectionLayerInfos && i < ASectionLayerInfos->Count()
                                ? ASectionLayerInfos->CollectionItemClass(i)
                                : nullptr;
    if (info) {
      poly->Basic()->SetElementName(info->GetPVString(1));
      if (const auto* outline = info->GetObjectAs<TVClass_SignOutLine>(2); outline && poly->SignOutLine())
        poly->SignOutLine()->AssignClass(outline);
    }
  }
  // Done once after the loop, when the additions and removals are finished.
  OBJECTS_RenumberSortIDs();
  return added;
}

TV_Vardok* TVClass_Graphic::SECTION_GetLayerSection(qint32 ALayer) const {
  // A cross cast from the interface to the object behind it; null when no section owns the layer.
  return dynamic_cast<TV_Vardok*>(SECTION_FindByLayer(ALayer));
}

// The master has precedence, then the first section of the collection that claims the layer. The
// flag test keeps that first match, since the walk runs on to the end.
IVardokDocumentSection* TVClass_Graphic::SECTION_FindByLayer(qint32 ALayerID) const {
  if (IVardokDocumentSection* master = SECTION_Master(); master && master->IsLayerOfSection(ALayerID)) return master;
  IVardokDocumentSection* found = nullptr;
  ForEachOf<IVardokDocumentSection>(FindChildObject(13), [&](IVardokDocumentSection* s) {
    if (!found && s->IsLayerOfSection(ALayerID)) found = s;
  });
  return found;
}

void TVClass_Graphic::SECTION_SetVisibility(IVardokDocumentSection* ASection, bool AVisible) {
  TVClass_Layers* layers = GetGraphicLayers() ? GetGraphicLayers()->GetLayers() : nullptr;
  if (!ASection || !layers) return;
  bool changed = false;
  // Numbers without a layer are passed over, and a layer that already has the wanted state does
  // not count as a change.
  for (const qint32 number : ASection->GetLayerNumbers())
    if (TVClass_Layer* layer = layers->ByNumber(number); layer && layer->Visible() != AVisible) {
      layer->SetVisible(AVisible);
      changed = true;
    }
  // When all layers already agree, the document is neither marked as changed nor redrawn.
  if (!changed) return;
  // The table has to be rebuilt after the layers are switched and before the window is asked to
  // refresh.
  layers->CreateVisTab();
  SetBadGraph();
  UI_PostRefresh();
}

void TVClass_Graphic::SECTION_Arange(IVardokDocumentSection* ASection, bool ADirection) {
  if (ASection) ArangeLayers(*this, ASection->GetLayerNumbers(), ADirection);
}

void TVClass_Graphic::SECTION_BreakOff(IVardokDocumentSection* ASection) {
  if (!ASection) return;
  // Runs while the layers still carry their section mark, which the loop below removes.
  ASection->CheckSectionObjects(socfl_BreakOff);
  if (TVClass_Layers* layers = GetGraphicLayers() ? GetGraphicLayers()->GetLayers() : nullptr)
    for (const qint32 number : ASection->GetLayerNumbers())
      if (TVClass_Layer* layer = layers->ByNumber(number)) layer->SetSectionObjectLayer(false);
  // The placing work is dropped after the layers are released, and the tree is refreshed last, so
  // that it shows the final state.
  ASection->FreePlacingWork();
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->TreeViewUI_RefreshChildNodes(false);
}

// Asks the sections one after the other, the master first, and ends at the first refusal. A
// section that needs no dialog counts as finished.
bool TVClass_Graphic::SECTION_Finish(const TSectionFinishDialog& ASectionFinishDialog) {
  const auto finish = [&](IVardokDocumentSection* ASection) {
    return !ASection->MustShowFinishSectionDialog() || ASection->FinishSection(false, ASectionFinishDialog);
  };
  if (IVardokDocumentSection* master = SECTION_Master(); master && !finish(master)) return false;
  bool result = true;
  ForEachOf<IVardokDocumentSection>(FindChildObject(13), [&](IVardokDocumentSection* s) {
    // The walk goes on after a refusal, but the flag keeps further sections from being asked. If
    // the second of three refuses, the third is not touched.
    if (result) result = finish(s);
  });
  return result;
}

// Uses the same condition as SECTION_Finish: true means that at least one section would have to be
// finished there.
bool TVClass_Graphic::SECTION_MustShowFinishDialog() const {
  if (const IVardokDocumentSection* master = SECTION_Master(); master && master->MustShowFinishSectionDialog())
    return true;
  bool must = false;
  ForEachOf<IVardokDocumentSection>(FindChildObject(13),
                                    [&](IVardokDocumentSection* s) { must = must || s->MustShowFinishSectionDialog(); });
  return must;
}

// Looks at the collection of further sections; the master section does not enter the answer.
bool TVClass_Graphic::SECTION_HasPlacedObjects() const {
  bool placed = false;
  ForEachOf<IVardokDocumentSection>(FindChildObject(13),
                                    [&](IVardokDocumentSection* s) { placed = placed || s->PlacedObjectCount() > 0; });
  return placed;
}

namespace {
// The first top-level element of the kind with that name; nil when none.
TVClass_GraphicElementar* NamedTopElement(const TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName) {
  // The name must match exactly, including its case.
  for (qint32 i = 0; AList && i < AList->Count(); ++i)
    if (TVClass_GraphicElementar* e = AList->Element(i);
        e && e->Basic()->Ident() == AKind && e->Basic()->ElementName() == AName)
      return e;
  return nullptr;
}

// An entry that is no number gives 0, so the caller cannot tell it from a coordinate that really
// is 0.
double IniReal(TCustomIniFile& AIni, const QString& AIdent) {
  double value = 0;
  return StrTryParseFloat(AIni.ReadString(QStringLiteral("Method"), AIdent, QString()), value) ? value : 0;
}
}  // namespace

// Serves the method ZoomCrossSection and returns null for others. It turns the world points (X1,
// Y1) and (X2, Y2) into paper positions along the master section and lays a selected rectangle
// over that stretch. A second call moves the same rectangle instead of adding another.
TVClass_GraphicElementar* TVClass_Graphic::COM_OpenGraphicFile(TCustomIniFile& AParams) {
  if (AParams.ReadString(QStringLiteral("Method"), QStringLiteral("Name"), QString())
          .compare(QLatin1String("ZoomCrossSection"), Qt::CaseInsensitive) != 0)
    return nullptr;
  const QString frameName = QStringLiteral("system print frame");
  // Comes before ActLayer() is read further down, where a new frame is put onto the active layer.
  if (TVClass_GraphicLayers* layers = GetGraphicLayers()) layers->LayerNeeded(frameName, true, true);
  IVardokDocumentSection* section = SECTION_Master();
  bool ok = false;
  qint32 x1 = section ? section->CalculatePaperX(IniReal(AParams, QStringLiteral("X1")),
                                                 IniReal(AParams, QStringLiteral("Y1")), ok)
                      : 0;
  // A start point that cannot be placed, or a missing section, puts the frame's left side at the
  // paper's edge. The end point falls back to the page width in the same way, so without a section
  // the frame spans the whole page.
  if (!ok) x1 = 0;
  qint32 x2 = section ? section->CalculatePaperX(IniReal(AParams, QStringLiteral("X2")),
                                                 IniReal(AParams, QStringLiteral("Y2")), ok)
                      : 0;
  if (!section || !ok) x2 = GetPageSizeX();
  PrintFrameResolution = AParams.ReadInteger(QStringLiteral("Method"), QStringLiteral("Resolution"), 1000);
  TVClass_GraphicObjects* list = GetGraphicObjects();
  // Two lines in the layout, named after the frame with " Top" and " Bottom", can limit its
  // height. Each is optional, and the page edge stands in for a missing one.
  const TVClass_GraphicElementar* topLine = NamedTopElement(list, VLOT_DrawLine, frameName + QStringLiteral(" Top"));
  const TVClass_GraphicElementar* bottomLine =
      NamedTopElement(list, VLOT_DrawLine, frameName + QStringLiteral(" Bottom"));
  const qint32 top = topLine ? topLine->Basic()->YPos() : 0;
  // With a top line at 2000, no bottom line and a page height of 21000, the frame starts at 2000
  // and is 19000 high.
  const qint32 height = (bottomLine ? bottomLine->Basic()->YPos() : GetPageSizeY()) - top;
  TVClass_GraphicElementar* frame = NamedTopElement(list, VLOT_DrawRectangle, frameName);
  if (frame) {
    frame->SetElementRectangle(QRect(x1, top, x2 - x1, height));
  } else {
    TVClass_DrawRectangle* rect = OBJECTS_AddRectangle(list, x1, top, x2 - x1, height, ActLayer(), nullptr);
    // New rectangles may come as fixed; the flag is taken off so that the frame can be moved. An
    // existing frame keeps its style and outline, as the user may have changed them.
    rect->Basic()->SetStyle(rect->Basic()->Style() & ~GBS_Fixed);
    if (TVClass_Line* line = rect->SignOutLine() ? rect->SignOutLine()->GetOutLine() : nullptr) {
      line->SetColor(255);
      line->SetWidthHMM(100);
    }
    rect->Basic()->SetElementName(frameName);
    frame = rect;
  }
  frame->Basic()->SetSelected(true);
  // The flag on the element and the document's pointer must both be set before the selection
  // change is announced.
  G4_SelectedElement = frame;
  G4_SelectionChangedToOne();
  return frame;
}

// The master plan is tried first, then the others in list order, and the first match is returned.
// Property 5 holds the name, and case is ignored.
TV_Vardok* TVClass_Graphic::SITEPLAN_FindByName(const QString& AName) const {
  TV_Vardok* master = FindChildObject(9);
  if (master && master->GetPVString(5).compare(AName, Qt::CaseInsensitive) == 0) return master;
  const TV_Vardok* subs = FindChildObject(14);
  for (qint32 i = 0; subs && i < subs->Count(); ++i)
    if (TV_Vardok* plan = subs->CollectionItemClass(i); plan && plan->GetPVString(5).compare(AName, Qt::CaseInsensitive) == 0)
      return plan;
  return nullptr;
}

// Lists the master first, then the others in the order SITEPLAN_FindByName searches them. Plans
// without a name are left out; a name used twice appears twice.
QStringList TVClass_Graphic::SITEPLAN_GetNames() const {
  QStringList names;
  if (const TV_Vardok* master = FindChildObject(9); master && !master->GetPVString(5).isEmpty())
    names << master->GetPVString(5);
  const TV_Vardok* subs = FindChildObject(14);
  for (qint32 i = 0; subs && i < subs->Count(); ++i)
    if (const TV_Vardok* plan = subs->CollectionItemClass(i); plan && !plan->GetPVString(5).isEmpty())
      names << plan->GetPVString(5);
  return names;
}

IVardokDocumentSitePlan* TVClass_Graphic::SITEPLAN_Master() const {
  return dynamic_cast<IVardokDocumentSitePlan*>(FindChildObject(9));
}

// As with the sections, the collection of further plans is asked and the master is left out.
bool TVClass_Graphic::SITEPLAN_HasObjects() const {
  bool placed = false;
  ForEachOf<IVardokDocumentSitePlan>(FindChildObject(14),
                                     [&](IVardokDocumentSitePlan* p) { placed = placed || p->HasSitePlanObjects(); });
  return placed;
}

bool TVClass_Graphic::SITEPLAN_ConfigurePage() {
  const IVardokDocumentSitePlan* plan = SITEPLAN_Master();
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!plan || !page) return false;
  const TSitePlanPagePlacement map = plan->GetPagePlacement();
  if (!map.KonfigurePage) return false;
  // The page ends where the map ends. With an XPosition of 2000 and a PlanLCMM of 16000 the page
  // becomes 18000 wide, so room to the right or below must already be part of the map size.
  const bool changed = ConfigurePageToSize(map.XPosition + map.PlanLCMM, map.YPosition + map.PlanHCMM);
  if (map.KonfigureProjection)
    if (TVClass_ProjectionParams* projection = page->GetProjectionParams()) {
      // Paper (XPosition, YPosition) is the map's north-west corner; world units are 1/100.
      projection->SetPaperPosX(map.XPosition);
      projection->SetPaperPosY(map.YPosition);
      // The north-west corner combines the smallest easting with the largest northing, both taken
      // times 100 to reach world units.
      projection->SetWorldPosX(map.FinalMinR * 100);
      projection->SetWorldPosY(map.FinalMaxH * 100);
      // A MapScale of 500 gives a factor of 5, the same in both directions so that the map is not
      // distorted.
      projection->SetScaleX(map.MapScale / 100);
      projection->SetScaleY(map.MapScale / 100);
      projection->SetXDirectionRight(true);
      // Northing grows upwards while paper positions grow downwards.
      projection->SetYDirectionDown(false);
      projection->SetUseProjection(true);
    }
  // Tells whether the page size changed. The projection above is set even if the elements refused
  // the new size.
  return changed;
}

void TVClass_Graphic::SITEPLAN_Arange(IVardokDocumentSitePlan* ASitePlan, bool ADirection) {
  if (ASitePlan) ArangeLayers(*this, ASitePlan->GetLayerNumbers(), ADirection);
}

void TVClass_Graphic::SITEPLAN_BreakOff(IVardokDocumentSitePlan* ASitePlan) {
  if (!ASitePlan) return;
  // The layers lose their site plan mark before the tree is refreshed, and the placing work is
  // freed at the end, once nothing here needs the plan any more.
  if (TVClass_Layers* layers = GetGraphicLayers() ? GetGraphicLayers()->GetLayers() : nullptr)
    for (const qint32 number : ASitePlan->GetLayerNumbers())
      if (TVClass_Layer* layer = layers->ByNumber(number)) layer->SetSitePlanLayer(false);
  if (TVClass_GraphicObjects* list = GetGraphicObjects()) list->TreeViewUI_RefreshChildNodes(false);
  ASitePlan->FreePlacingWork();
}

// The same search as LEGEND_FindLinkedLegend for callers that know the link name but do not have
// the element. AName is what the legend is linked to, not the legend's own name.
TVClass_GraphicElementar* TVClass_Graphic::FindLegendElement(const QString& AName) const {
  return FindLinkedLegendIn(GetGraphicObjects(), AName);
}

// ---- Maps ---------------------------------------------------------------------------------------

bool TVClass_Graphic::VORE_AssignMap(TV_Vardok* AMapOwner, const TV_Vardok* AMapADC, quint8 AMapLinkType) {
  // True as soon as one variable picture accepts the map. All pictures are offered it, so several
  // can take it in one call.
  bool result = false;
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    auto* frame = dynamic_cast<TVClass_GraphicGroup*>(list->Element(i));
    // Ordinary groups are passed over: pictures count as map holders when they are direct members
    // of an object frame.
    if (!frame || !IsFrame(frame)) continue;
    const TVClass_GraphicObjects* members = frame->GroupObjects();
    for (qint32 m = 0; members && m < members->Count(); ++m)
      if (auto* picture = dynamic_cast<TVClass_DrawVarPicture*>(members->Element(m)))
        if (picture->VORE_AssignMap(AMapADC, AMapLinkType)) result = true;
    if (result) {
      // Link types are opened up before the owner is connected, as the connection is made through
      // them.
      frame->DATA_AllowAllLinkTypes();
      frame->DATA_ConnectDataClassCalc(AMapOwner, nullptr, 0);
    }
  }
  return result;
}

bool TVClass_Graphic::VORE_RefreshMap(TV_Vardok* AMap, qint32 AMapADCID, bool AUseMapInstance) {
  // The walk does not stop at a hit, because several pictures may show the same map and all of
  // them have to be refreshed.
  bool result = false;
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    auto* frame = dynamic_cast<TVClass_GraphicGroup*>(list->Element(i));
    const TVClass_GraphicObjects* members = frame && IsFrame(frame) ? frame->GroupObjects() : nullptr;
    for (qint32 m = 0; members && m < members->Count(); ++m)
      if (auto* picture = dynamic_cast<TVClass_DrawVarPicture*>(members->Element(m)))
        if (picture->VORE_RefreshMap(AMap, AMapADCID, AUseMapInstance)) result = true;
  }
  return result;
}

void TVClass_Graphic::VORE_PrepareFormatLayout(qint32 AWidth, qint32 AHeight, bool /*ALandscape*/,
                                               const QString& AName, bool AUseCurrentMapView) {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  // The size is written directly, without the consent of the elements that ConfigurePageToSize
  // asks for. This suits a layout that is only now being filled.
  page->GetPageParams()->SetPageSizeX(AWidth);
  page->GetPageParams()->SetPageSizeY(AHeight);
  SetDescription(AName);
  auto* placed = dynamic_cast<TVClass_GraphicGroup*>(GetGraphicObjects()->AddClassToCollection(kSObjectFrameClassId));
  // If the frame cannot be made, the page keeps its new size and description but gets no map.
  if (!placed) return;
  // The frame covers the whole page from its corner.
  placed->SetBasicProperties(0, 0, AWidth, AHeight, ActLayer());
  placed->RemoveStyle(GBS_Fixed);
  if (TVClass_GraphicObjects* members = placed->GroupObjects()) {
    auto* picture = members->AddClassToCollection<TVClass_DrawVarPicture>();
    // Leaves a border of 200 on all sides: on a page of 21000 by 29700 the picture lies at 200,
    // 200 and measures 20600 by 29300.
    picture->SetElementPosition(200, 200, AWidth - 400, AHeight - 400);
    picture->Basic()->SetLayer(ActLayer());
    // Picture type and source have to agree. The map itself is not set here; the picture refers to
    // it by the macro name Map.
    picture->DataSource()->SetPictureType(gpt_adc);
    picture->DataSource()->SetVarPictureSource(gvps_adc);
    picture->DataSource()->SetPictureSourceMacro(QStringLiteral("Map"));
    picture->MapLayout()->Extent()->SetUseUserCenter(AUseCurrentMapView);
    picture->VORE_AddSingleFrame();
  }
  // Calculated once, after the frame and its picture are fully described.
  CalcAllDraw();
}

// ---- Reports ------------------------------------------------------------------------------------

TVClass_DrawReport* TVClass_Graphic::REPORT_CalculateResults(TV_Vardok* AVOMClass, const QString& /*ADataSourceDesc*/,
                                                            const QStringList& AMacroCollection,
                                                            QStringList& AResultList) {
  // The frame is added to this document and stays there. The report returned belongs to that
  // frame, so the caller must not free it. When the frame cannot be made the result is null and
  // AResultList is untouched.
  auto* frame = dynamic_cast<TVClass_GraphicGroup*>(GetGraphicObjects()->AddClassToCollection(kMObjectFrameClassId));
  if (!frame || !frame->GroupObjects()) return nullptr;
  auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
  // The columns must be defined before the data object arrives, and the lines are read when both
  // are in place.
  report->DATA_DefineCols(AMacroCollection);
  SetObjectToFirstFrame(AVOMClass);
  REPORT_ResultLines(*report, AResultList);
  return report;
}

void REPORT_ResultLines(const TVClass_DrawReport& AReport, QStringList& AResultList) {
  const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport();
  // A report that has not been laid out has no lines, and the caller's list stays as it is.
  if (!laidOut) return;
  QStringList lines;
  // The line "12,5;3" becomes "12.5;3" and then "12.5,3". Commas inside texts turn into points as
  // well, so "sand, fine" comes out as "sand. fine" and cannot split a cell.
  laidOut->GetContentSeparated(lines, u';', false);
  // Decimal commas become points first, so that the cells can be comma-separated.
  for (QString& line : lines) line.replace(u',', u'.').replace(u';', u',');
  // Appended, so lines already in the list stay in front of the new ones.
  AResultList += lines;
}
