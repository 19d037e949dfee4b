// The elements a site plan generates: scene layers, the symbols, labels and tag lines of
// its objects, the map frame with its grid, and the legend items of the symbols in use.
// They are ordinary elements of the document's list; an object's elements are found again
// by kind, the object's element name and the scene's layer.

#include <algorithm>
#include <memory>
#include <vector>

#include "data/databases/project_params.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/graphic.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/element_references.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_symbol.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "graphics/sections/siteplans/site_plan_work.h"
#include "model/dictionaries/id_list.h"

namespace {
// Generated elements are fixed: the plan places them, the user does not.
constexpr quint16 kGeneratedElementStyle = 32;

// An element without its basic part counts as VLOT_Null, so callers can compare kinds without
// testing Basic() first.
quint8 KindOf(const TVClass_GraphicElementar& AElement) {
  return AElement.Basic() ? AElement.Basic()->Ident() : quint8(VLOT_Null);
}

// The referred element of the kind, name and layer; nil when none.
TVClass_GraphicElementar* FindReferred(const TElementReferences& AFound, quint8 AKind, const QString& AName,
                                       qint32 ALayer) {
  // The kind is compared before Basic() is used: equality with a real kind proves that the basic
  // part exists. AKind must therefore not be VLOT_Null, or an element without a basic part would
  // pass the test and be dereferenced. The name is compared with its case here.
  for (qint32 i = 0; i < AFound.Count(); ++i)
    if (TVClass_GraphicElementar* e = AFound.Element(i);
        e && KindOf(*e) == AKind && e->Basic()->Layer() == ALayer && e->Basic()->ElementName() == AName)
      return e;
  return nullptr;
}

// Compares addresses only; the element itself is not read.
bool IsObjectElement(const TVClass_SitePlanObject& AObject, const TVClass_GraphicElementar* AElement) {
  return std::find(AObject.GraphicObjects.begin(), AObject.GraphicObjects.end(), AElement) !=
         AObject.GraphicObjects.end();
}


// The value of the entry "AName=value" of a name=value list; empty when there is none.
QString ListValue(const QStringList& AList, const QString& AName) {
  // The equals sign belongs to the prefix, so looking up "1" skips "12=Well" and finds "1=Spring",
  // giving "Spring". The first matching entry wins, and further equals signs stay part of the
  // value.
  const QString prefix = AName + QLatin1Char('=');
  for (const QString& line : AList)
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  return QString();
}

// GDI alignment bits: 2 right, 6 (2 and 4) centred.
constexpr quint16 kAlignRight = 2, kAlignCentre = 4;

}  // namespace

void TVClass_SitePlan::CollectObjectElements(TV_Vardok* AFound, const TVClass_GraphicObjects& AList,
                                             const QString& AName, const QString& ALayerIDs) const {
  // While a pass over all objects runs, the index replaces the search through the whole document
  // list. Both ways fill AFound with the elements of the name on the given layers.
  if (!FElementIndex) {
    AList.CollectObjects(AFound, AName, ALayerIDs);
    return;
  }
  const std::vector<TVClass_GraphicElementar*>* named = FElementIndex->Named(AName);
  if (!named) return;
  auto ids = TVClass_IDList::CreateLocal();
  ids->SetSeparatedIDs(ALayerIDs, QLatin1Char(','), false, false);
  // The element's present name is tested again, ignoring case, so one renamed since it was indexed
  // is not returned. The layer is also read from the element itself, because the index is asked by
  // name only.
  for (TVClass_GraphicElementar* e : *named)
    if (e->Basic() && e->Basic()->ElementName().compare(AName, Qt::CaseInsensitive) == 0 &&
        ids->HasID(e->Basic()->Layer()))
      AFound->AddToCollector(e);
}

// Out of the object's own list (which does not own it) and out of the document.
void TVClass_SitePlan::DeleteObjectElement(TVClass_SitePlanObject& AObject, TVClass_GraphicObjects& AList,
                                           TVClass_GraphicElementar* AElement) {
  // The object's list and the index must forget the pointer before FreeI takes the element out of
  // the document, or they would keep referring to it. As this shortens AObject.GraphicObjects, a
  // caller must not be iterating over that list.
  std::erase(AObject.GraphicObjects, AElement);
  if (FElementIndex) FElementIndex->Remove(AElement);
  AList.FreeI(AElement);
}

// ---- Layers -------------------------------------------------------------------------------------

void TVClass_SitePlan::CheckSitePlanLayers(TVClass_SitePlanScene* AScene) {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_SitePlanScenes* scenes = SitePlanScenes();
  // A plan that is not started gets no layers, so a scene's layer number can be 0. Other methods
  // treat 0 as "no layer of its own" and must not delete by it.
  if (!WorkStarted || !graphic || !scenes) return;
  const auto check = [&](TVClass_SitePlanScene& AScene) {
    const QString name = GetUserClassName() + QStringLiteral(": ") + AScene.SceneName();
    // The returned number is stored back because the layer may have been newly added. The name
    // combines plan and scene, for example "Site plan: Labels" for an unnamed plan, so a further
    // call after renaming either one renames the layer too.
    AScene.SetGraphicLayerID(qint16(graphic->LAYER_AddOrRename(AScene.GraphicLayerID(), name, lyo_SitePlanLayer)));
  };
  if (AScene) {
    check(*AScene);
    return;
  }
  for (qint32 i = 0; i < scenes->Count(); ++i)
    if (TVClass_SitePlanScene* scene = scenes->Scene(i)) check(*scene);
}

// Scenes whose layer number is still 0 are left out, so a caller can use each number without
// reaching the document's ordinary layer.
QList<qint32> TVClass_SitePlan::GetLayerNumbers(TVL_OTypes AKinds) const {
  QList<qint32> numbers;
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (const TVClass_SitePlanScene* scene = scenes->Scene(i);
        scene && scene->GraphicLayerID() != 0 && OTypeInSet(scene->SceneType(), AKinds))
      numbers.append(scene->GraphicLayerID());
  return numbers;
}

// The complement of zero has every bit set, so the kind test excludes no kind that a set can hold.
QList<qint32> TVClass_SitePlan::GetLayerNumbers() const { return GetLayerNumbers(~TVL_OTypes(0)); }

void TVClass_SitePlan::RemoveScene(TVClass_SitePlanScene* AScene) {
  if (!AScene) return;
  // Hiding comes before the update because BuildObjectElements reuses elements only for visible
  // scenes and deletes the rest. Were the scene still visible, the update would build its elements
  // anew.
  AScene->SetVisible(false);
  CheckSitePlanObjects(sitecfl_SceneAddDelete);
  if (AScene->GraphicLayerID() != 0) {
    if (TVClass_Graphic* graphic = GetGraphic()) {
      // Whatever is still on the layer goes first, then the layer itself; the number is needed for
      // both calls and is reset to 0 only afterwards.
      graphic->OBJECTS_DeleteByLayer(AScene->GraphicLayerID());
      graphic->LAYER_Delete(AScene->GraphicLayerID());
    }
  }
  AScene->SetGraphicLayerID(0);
}

// ---- The elements of one object -----------------------------------------------------------------

QString TVClass_SitePlan::GetObjectElementName(const TVClass_SitePlanObject& AObject) const {
  // Without its stored object the object has no name, and so no elements to find.
  return AObject.VardokObject ? QStringLiteral("$") + AObject.VardokObject->INVID_GetLocationINVID() : QString();
}

// Brings the object's elements in line with the scenes. All existing elements of its name are
// collected, each visible object scene claims the one of its kind and layer or creates a new one,
// and what remains unclaimed is deleted. Label places are not searched here; PlaceObjectElements
// does that with the text size left in AObject.
void TVClass_SitePlan::BuildObjectElements(TVClass_SitePlanObject& AObject, TVDeviceContext* ACalcDC) {
  TVClass_GraphicObjects* list = GetGraphicObjects();
  TVClass_SitePlanScenes* scenes = SitePlanScenes();
  if (!AObject.VardokObject || !list || !scenes) return;
  AObject.DropElementsGoneFromList(*list);
  const QString name = GetObjectElementName(AObject);
  // Cleared before the scenes are visited so that sizes from an earlier build do not carry over.
  // PlaceObjectElements hands the text height and width to CalcPlace.
  AObject.SymbolDimension = TSitePlanRect();
  AObject.CurrentTextW = 0;
  AObject.CurrentTextH = 0;
  TElementReferences found;
  CollectObjectElements(found.List(), *list, name, scenes->GetLayersIDs());
  bool lineSceneHandled = false;
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    TVClass_SitePlanScene* scene = scenes->Scene(i);
    const quint8 kind = scene ? scene->SceneType() : quint8(VLOT_Null);
    // A missing scene arrives here as VLOT_Null and has to be rejected by this test, because the
    // scene is dereferenced below.
    if (!IsObjectSceneKind(kind)) continue;
    // Only the first line scene gives a tag line.
    if (kind == VLOT_DrawLine) {
      if (lineSceneHandled) continue;
      // Set before visibility is tested, so a hidden first line scene still uses up the only tag
      // line: with line scenes A (hidden) and B (visible), the object gets none.
      lineSceneHandled = true;
    }
    if (!scene->Visible()) continue;
    // The layer is part of the match, so two label scenes on different layers each find their own
    // label again.
    TVClass_GraphicElementar* element = FindReferred(found, kind, name, scene->GraphicLayerID());
    const bool added = !element;
    if (added) {
      if (kind == VLOT_DrawText)
        element = list->AddClassToCollection<TVClass_DrawText>();
      else if (kind == VLOT_DrawLine)
        element = list->AddClassToCollection<TVClass_DrawLine>();
      else
        element = list->AddClassToCollection<TVClass_DrawSymbol>();
    }
    if (auto* text = dynamic_cast<TVClass_DrawText*>(element))
      AObject.CheckTextScene(*text, *scene, ACalcDC);
    else if (auto* line = dynamic_cast<TVClass_DrawLine*>(element))
      AObject.CheckLineScene(*line, *scene);
    else if (auto* symbol = dynamic_cast<TVClass_DrawSymbol*>(element))
      AObject.CheckSymbolScene(*symbol, *scene, ACalcDC);
    // The name must be set before the element enters the index, which finds elements by name.
    // Reused elements were found under this name and are not added again.
    element->Basic()->SetElementName(name);
    if (added && FElementIndex) FElementIndex->Add(element);
    element->Basic()->SetLayer(quint8(scene->GraphicLayerID()));
    // The bit is added to the style, so the other style bits survive.
    element->Basic()->SetStyle(element->Basic()->Style() | kGeneratedElementStyle);
    // A reused element may already be in the object's list, or may have been found only in the
    // document; the test prevents a double entry.
    if (!IsObjectElement(AObject, element)) AObject.GraphicObjects.push_back(element);
    // Marks the element as claimed: no later scene can take it, and the clean-up loop below does
    // not delete it.
    found.Remove(element);
  }
  // What no scene claims any more (gone, hidden, or a second line scene) goes.
  while (found.Count() > 0) {
    TVClass_GraphicElementar* e = found.Element(0);
    // Taken out of the references before it is deleted, so the loop advances and the collection
    // never holds a deleted element.
    found.Remove(e);
    if (e) DeleteObjectElement(AObject, *list, e);
  }
}

// Removes the object's elements on all of the plan's scene layers, whether the scenes are visible
// or not. An object without its stored object has an empty name and is left alone.
void TVClass_SitePlan::CheckRemoveSceneGraphicObjects(TVClass_SitePlanObject& AObject) {
  TVClass_GraphicObjects* list = GetGraphicObjects();
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  const QString name = GetObjectElementName(AObject);
  if (!list || !scenes || name.isEmpty()) return;
  AObject.DropElementsGoneFromList(*list);
  TElementReferences found;
  CollectObjectElements(found.List(), *list, name, scenes->GetLayersIDs());
  while (found.Count() > 0) {
    TVClass_GraphicElementar* e = found.Element(0);
    found.Remove(e);
    if (e) DeleteObjectElement(AObject, *list, e);
  }
}

// Symbols go straight to the object's final paper point; then CalcPlace looks for a label
// position, which decides whether label and tag line are moved or deleted. BuildObjectElements
// must have run before, as it supplies the elements and the text size.
void TVClass_SitePlan::PlaceObjectElements(TVClass_SitePlanObject& AObject, TVDeviceContext* /*ACalcDC*/) {
  TVClass_GraphicObjects* list = GetGraphicObjects();
  const TVClass_SitePlanParams* params = SitePlanParams();
  if (!list || !params) return;
  AObject.DropElementsGoneFromList(*list);
  for (TVClass_GraphicElementar* e : AObject.GraphicObjects)
    if (auto* symbol = dynamic_cast<TVClass_DrawSymbol*>(e)) {
      symbol->Basic()->SetXPos(symbol->SitePlanSceneOffsetX + AObject.FinalPapX);
      symbol->Basic()->SetYPos(symbol->SitePlanSceneOffsetY + AObject.FinalPapY);
      symbol->SetExtention();
      symbol->CalcWorldCoord();
      // The symbol carries the object's calculated coordinates times 100: 4500.25 is stored as
      // 450025.
      symbol->Basic()->SetRXPos(AObject.XCalcCoord() * 100);
      symbol->Basic()->SetRYPos(AObject.YCalcCoord() * 100);
    }
  TSitePlanLabelPlace place;
  // The limits are the map's rectangle on the page, from its position to position plus plan size,
  // so PlanLCMM and PlanHCMM must be current. The longest tick is passed times ten: 25 goes in as
  // 250.
  const quint8 result = SitePlanObjects()->CalcPlace(
      AObject, AObject.CurrentTextH, AObject.CurrentTextW, params->XPosition(), params->YPosition(),
      params->XPosition() + PlanLCMM, params->YPosition() + PlanHCMM, params->CTPIgnoreLimits(), 6,
      qint32(params->CTPMaxTickLen()) * 10, 10, 15, 5, place);
  // Only result 2 counts as a place found. With CTPIgnoreOverlapping the label is put at TextRect
  // whatever the result, so no label is lost.
  if (result == 2 || params->CTPIgnoreOverlapping()) {
    AObject.TextPosCalculated = true;
    const qint32 w = AObject.TextRect.Width();
    const quint16 align = SitePlanLabelAlign(place.DRichtung);
    for (TVClass_GraphicElementar* e : AObject.GraphicObjects) {
      if (auto* text = dynamic_cast<TVClass_DrawText*>(e)) {
        qint32 x = AObject.TextRect.Left + text->SitePlanSceneOffsetX;
        if (params->CTPTextAlignToTick()) {
          // Centred text has both bits set, so it must be tested before right alignment. In a
          // label 300 wide, a text 100 wide moves by 100 when centred, by 200 when right-aligned
          // and not at all otherwise.
          if ((align & kAlignRight) && (align & kAlignCentre))
            x += (w - text->Basic()->XWide()) / 2;
          else if (align & kAlignRight)
            x += w - text->Basic()->XWide();
        }
        text->Basic()->SetXPos(x);
        text->Basic()->SetYPos(AObject.TextRect.Top + text->SitePlanSceneOffsetY);
        text->SetExtention();
        text->CalcWorldCoord();
        if (params->CTPTextAlignToTick() && text->Font()) text->Font()->SetTextAlign(align);
      } else if (auto* line = dynamic_cast<TVClass_DrawLine*>(e)) {
        const qint32 endX = params->CTPTickToSymbolCenter() ? AObject.FinalPapX : place.DXToPos;
        const qint32 endY = params->CTPTickToSymbolCenter() ? AObject.FinalPapY : place.DYToPos;
        // The line takes a start point and signed distances, not an end point: from (1200, 800) to
        // (1000, 900) it gets -200 and 100.
        line->SetElementPosition(place.DXPos, place.DYPos, endX - place.DXPos, endY - place.DYPos);
      }
    }
    return;
  }
  // No free place: label and tag line go, the symbol stays.
  AObject.HasRemovedGraphicElements = true;
  // A copy is walked because DeleteObjectElement erases from AObject.GraphicObjects, which would
  // invalidate the loop's iterators.
  const std::vector<TVClass_GraphicElementar*> elements = AObject.GraphicObjects;
  for (TVClass_GraphicElementar* e : elements)
    if (e && (KindOf(*e) == VLOT_DrawText || KindOf(*e) == VLOT_DrawLine)) DeleteObjectElement(AObject, *list, e);
}

// ---- Frame and legend ---------------------------------------------------------------------------

void TVClass_SitePlan::BuildFrameElements() {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_GraphicObjects* list = GetGraphicObjects();
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  const TVClass_SitePlanParams* params = SitePlanParams();
  if (!graphic || !list || !scenes || !params) return;
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    TVClass_SitePlanScene* scene = scenes->Scene(i);
    // A scene without a layer of its own (a plan never started) has no frame: clearing
    // layer 0 would delete the document's ordinary elements.
    if (!scene || scene->SceneType() != VLOT_DrawRectangle || scene->GraphicLayerID() == 0) continue;
    // The frame is not updated in place but cleared and drawn anew. Clearing comes before the
    // visibility test, so hiding the scene also removes its old frame.
    graphic->OBJECTS_DeleteByLayer(scene->GraphicLayerID());
    auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(scene->SceneObject());
    if (!scene->Visible() || !frame) continue;
    // Uses the final frame, scale and plan size as they stand, so these must be computed before
    // this method is called.
    frame->GetElementList(list, quint8(scene->GraphicLayerID()), params->FinalMinR, params->FinalMaxR,
                          params->FinalMinH, params->FinalMaxH, params->MapScale(), params->CoordFactor(),
                          params->SouthernHemisphere(), params->XPosition(), params->YPosition(), PlanLCMM, PlanHCMM,
                          scene->OffsetX(), scene->OffsetY());
  }
  // The object layers follow the frame in scene order, so symbols and labels lie on the grid.
  for (qint32 i = 0; i < scenes->Count(); ++i)
    if (const TVClass_SitePlanScene* scene = scenes->Scene(i);
        scene && scene->Visible() && IsObjectSceneKind(scene->SceneType()) && scene->GraphicLayerID() != 0)
      graphic->OBJECTS_ArangeElementsForward(scene->GraphicLayerID());
}

void TVClass_SitePlan::CollectLegendItems() {
  TVClass_LegendItems* items = LegendItems();
  if (!items) return;
  // Emptied before the checks below, so no outdated items remain when the document has no legend
  // for this plan.
  items->FreeAll();
  TVClass_Graphic* graphic = GetGraphic();
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  if (!graphic || !list || !scenes) return;
  // The legend is looked up by the stored plan name, not by the "Site plan" substitute that
  // GetUserClassName gives for an unnamed plan.
  TVClass_GraphicElementar* legend = graphic->FindLegendElement(SitePlanName());
  if (!legend) return;
  const TVClass_SitePlanScene* symbolScene = nullptr;
  for (qint32 i = 0; !symbolScene && i < scenes->Count(); ++i)
    if (const TVClass_SitePlanScene* scene = scenes->Scene(i);
        scene && scene->Visible() && scene->SceneType() == VLOT_DrawSymbol)
      symbolScene = scene;
  const auto* settings = symbolScene ? dynamic_cast<const TVClass_SitePlanSymbol*>(symbolScene->SceneObject()) : nullptr;
  if (settings) {
    const TVClass_SitePlanSizeType* size = settings->SizeType();
    TElementReferences symbols;
    // Read from the symbols actually in the document, so the object elements must be built first.
    // Only the first visible symbol scene contributes.
    list->CollectObjects(symbols.List(), quint8(VLOT_DrawSymbol), symbolScene->GraphicLayerID());
    for (qint32 i = 0; i < symbols.Count(); ++i) {
      const auto* element = dynamic_cast<const TVClass_DrawSymbol*>(symbols.Element(i));
      const TVClass_GraphicSymbol* symbol = element ? element->Symbol() : nullptr;
      const TVClass_SingleSymbol* defs = symbol ? symbol->GetSymbolDefs() : nullptr;
      // One item per distinct symbol: thirty objects drawn with the same symbol give a single
      // legend entry.
      if (!defs || items->HasSymbol(*defs)) continue;
      auto* item = items->AddClassToCollection<TVClass_LegendItem>();
      item->AddLegendSymbol(*symbol, size ? qint16(size->SizeX()) : qint16(-1),
                            size ? qint16(size->SizeY()) : qint16(-1));
      // The symbol's index is the key into both lists: for index 7, the order entry "7=2" gives
      // DrawOrder 2. A missing or non-numeric order leaves the item's DrawOrder untouched, and a
      // missing description gives an empty text.
      const QString index = QString::number(defs->Index());
      item->SetText(ListValue(symbolScene->SymbolLegendDescriptions, index));
      bool isNumber = false;
      const qint32 order = ListValue(symbolScene->SymbolLegendOrders, index).toInt(&isNumber);
      if (isNumber) item->DrawOrder = order;
    }
  }
  // Sorting follows the filling because it needs the assigned DrawOrder values; the legend is
  // recalculated last, from the finished list. This also runs when there is no symbol scene, so
  // the legend then loses its old entries.
  items->SortUp(false);
  legend->CalcDrawCanvas();
}

// Rebuilds frame and object elements with the present frame and scale, without computing either.
// Objects outside the final plan are skipped.
void TVClass_SitePlan::CheckSitePlanObjectsProperties() {
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  WithMeasuringContext(*this, [&](TVDeviceContext* ADC) {
    TWaitCursor wait;
    BuildFrameElements();
    for (qint32 i = 0; objects && i < objects->Count(); ++i)
      if (TVClass_SitePlanObject* object = objects->Object(i); object && object->IsInFinalPlan)
        BuildObjectElements(*object, ADC);
  });
  // Has to follow the object pass, since it gathers the symbols that pass has just created or
  // changed.
  CollectLegendItems();
  if (TVClass_Graphic* graphic = GetGraphic()) {
    graphic->SetBadGraph();
    graphic->UI_PostRefresh();
  }
}

// ---- What the document asks ---------------------------------------------------------------------

TSitePlanPagePlacement TVClass_SitePlan::GetPagePlacement() const {
  // Without parameters the placement keeps its default values, but the plan size below is still
  // filled in.
  TSitePlanPagePlacement map;
  if (const TVClass_SitePlanParams* params = SitePlanParams()) {
    map.KonfigurePage = params->KonfigurePage();
    map.KonfigureProjection = params->KonfigureProjection();
    map.XPosition = params->XPosition();
    map.YPosition = params->YPosition();
    map.MapScale = params->MapScale();
    map.FinalMinR = params->FinalMinR;
    map.FinalMinH = params->FinalMinH;
    map.FinalMaxH = params->FinalMaxH;
    map.FitStepWide = params->FitStepWide;
  }
  map.PlanLCMM = PlanLCMM;
  map.PlanHCMM = PlanHCMM;
  return map;
}

bool TVClass_SitePlan::HasSitePlanObjects() const {
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  return objects && objects->Count() > 0;
}

// Frees only the plan's objects and projects; the drawn elements, the scenes and their layer
// numbers are not touched here. With WorkStarted cleared, CheckSitePlanLayers does nothing until
// the plan is started again.
void TVClass_SitePlan::FreePlacingWork() {
  if (TVClass_SitePlanObjects* objects = SitePlanObjects()) objects->FreeAll();
  if (TVClass_ProjectList* projects = ProjectList()) projects->FreeAll();
  WorkStarted = false;
}
