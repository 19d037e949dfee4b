// The frames and scene elements of a cross section's placed objects and where they go
// on the paper: each placed object has a layer of its own holding one single-object
// frame, and the frame one element per scene the object shows.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/coordinate_transformation.h"
#include "model/links/calculated_loc_type_vars.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/font.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/draw_symbol_log.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/sections/crosssections/section_hor_scale.h"
#include "graphics/sections/crosssections/section_object_info.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_def.h"
#include "framework/persistent/class_registry.h"

namespace {

// Elements a section makes carry this style bit.
constexpr quint16 kSectionElementStyle = 32;
// The single-object frame class, made through the registry (it lives above this library).
constexpr quint16 kSObjectFrameClassID = 137;
// Marks an object without a usable elevation. It travels as an ordinary number, so a real ground
// level of 9999 cannot be told from it. CalcObjectElevations replaces it in the section objects by
// the average.
constexpr double kNoElevation = 9999;
// What marks a ground level the section assumes, and the legend line that says so.
const QString kAssumedGroundMark = QStringLiteral("~");
constexpr quint16 kAssumedGroundLegendMsg = 11015;

// The element class of each scene kind. Charts and reports live above this library and
// are made by their class ids when the program holds them.
struct TSceneElementClass {
  quint8 Kind;
  TV_VardokClass Class;
  // Looked up in the registry only when Class is null; the rows that name their class directly
  // carry 0.
  quint16 ClassID;
};
const TSceneElementClass kSceneElementClasses[] = {
    {VLOT_DrawLog, TVClass_DrawLog::StaticClass(), 0},
    {VLOT_DrawWell, TVClass_DrawWell::StaticClass(), 0},
    {VLOT_DrawDepthScale, TVClass_DrawDepthScale::StaticClass(), 0},
    {VLOT_DrawGWater, TVClass_DrawGWater::StaticClass(), 0},
    {VLOT_DrawSamples, nullptr, 262},
    {VLOT_DrawVarText, TVClass_DrawVarText::StaticClass(), 0},
    {VLOT_DrawPolyLine, TVClass_DrawPolyLine::StaticClass(), 0},
    {VLOT_DrawDataSequence, TVClass_DrawDataSequence::StaticClass(), 0},
    {VLOT_DrawSymbol, TVClass_DrawSymbol::StaticClass(), 0},
    {VLOT_DrawSymbolLog, TVClass_DrawSymbolLog::StaticClass(), 0},
    {VLOT_DrawVDChart, nullptr, 241},
    {VLOT_DrawReport, nullptr, 250},
    {VLOT_DrawSectionHorScale, TVClass_DrawSectionHorScale::StaticClass(), 0},
    {VLOT_DrawGraphicLegend, TVClass_DrawGraphicLegend::StaticClass(), 0},
    {VLOT_DrawSectionObjectInfo, TVClass_DrawSectionObjectInfo::StaticClass(), 0},
};

// The element class of the kind; nil when the program holds none.
TV_VardokClass ElementClassOf(quint8 AKind) {
  for (const auto& e : kSceneElementClasses)
    if (e.Kind == AKind) return e.Class ? e.Class : GetVardokClass(e.ClassID);
  // A kind without a row ends here too, and CreateSceneElements then leaves its scene out.
  return nullptr;
}

// An element without basic data has kind 0, so callers can compare kinds without a null test of
// their own.
quint8 KindOf(const TVClass_GraphicElementar& AElement) {
  return AElement.Basic() ? AElement.Basic()->Ident() : quint8(0);
}

// Kinds that are laid out over the section as a whole and not at one object. The test decides what
// breaking off turns into plain elements and what stays out of the extents from which the
// annotations themselves are placed.
bool IsAnnotationKind(quint8 AKind) {
  return AKind == VLOT_DrawSectionObjectInfo || AKind == VLOT_DrawGraphicLegend || AKind == VLOT_DrawSectionHorScale ||
         AKind == VLOT_DrawPolyLine;
}

// Held for a whole update and given back on every way out.
class TActionTokenHold {
 public:
  TActionTokenHold() { SetGlobalActionToken(true, FToken); }
  ~TActionTokenHold() { SetGlobalActionToken(false, FToken); }
  // Taking and giving back use the same FToken, so a copy would give the token back a second time.
  TActionTokenHold(const TActionTokenHold&) = delete;
  TActionTokenHold& operator=(const TActionTokenHold&) = delete;

 private:
  QString FToken;
};

// The cast gives null both for an object without a frame and for a frame of another class, so
// callers need one test only. GroupOf views the same frame as a group, through which its scene
// elements are reached.
IVardokSectionObjectFrame* SectionFrameOf(const TVClass_SectionObject& AObject) {
  return dynamic_cast<IVardokSectionObjectFrame*>(AObject.ObjectFrame);
}

TVClass_GraphicGroup* GroupOf(const TVClass_SectionObject& AObject) {
  return dynamic_cast<TVClass_GraphicGroup*>(AObject.ObjectFrame);
}

// The frame's object, for objects whose frame has loaded one.
TVClass_VardokObject* LoadedObjectOf(const TVClass_SectionObject& AObject) {
  const IVardokSectionObjectFrame* frame = SectionFrameOf(AObject);
  return frame ? frame->SECTION_LoadedObject() : nullptr;
}

// Gates the layout passes: the object must be placed and its frame must hold a loaded object. A
// true result therefore also means that SectionFrameOf is not null, which callers rely on when
// they use its result at once.
bool IsConstructible(const TVClass_SectionObject& AObject) {
  return AObject.PositionType() != spt_none && LoadedObjectOf(AObject) != nullptr;
}

// Whether the scene shows an element for the object.
bool SceneApplies(const TVClass_SectionScene& AScene, const TVClass_SectionObject& AObject, qint32 APlacedCount) {
  if (!AScene.SceneVisible()) return false;
  switch (AScene.SceneObjectsType()) {
    case ssot_user:
      return AObject.SceneIDs() && AObject.SceneIDs()->IndexOfID(AScene.ID()) >= 0;
    case ssot_left:
      return AObject.ObjectHorPosition == sohp_left;
    case ssot_right:
      // A section with one placed object shows the right-hand scenes on it as well, so a lone
      // object standing left gets both the left and the right scenes.
      return AObject.ObjectHorPosition == sohp_right || APlacedCount <= 1;
  }
  return false;
}

// The scene's settings into a new or changed element: every element class of a scene
// keeps them in its property 2, except the log's extra column settings.
void TakeSceneSettings(TVClass_GraphicElementar& AElement, const TVClass_SectionScene& AScene) {
  const TV_Vardok* settings = AScene.SceneObject();
  TV_Vardok* own = AElement.FindChildObject(2);
  // The assignment needs exactly the same class on both sides. Settings of another class are not
  // copied here and may still be used by the special cases below.
  if (settings && own && own->ClassType() == settings->ClassType()) own->AssignClass(settings);
  // A ground-level scene's line style is the line's outline, its curve the line's curve.
  if (const auto* ground = dynamic_cast<const TVClass_SectionGroundLevel*>(settings))
    if (auto* line = dynamic_cast<TVClass_DrawPolyLine*>(&AElement)) {
      if (const auto* style = ground->GetObjectAs<TVClass_Line>(2); style && line->SignOutLine())
        line->SignOutLine()->GetOutLine()->AssignClass(style);
      if (const auto* curve = ground->GetObjectAs<TVClass_PolyCurve>(3); curve && line->PolyCurve())
        line->PolyCurve()->AssignClass(curve);
    }
  if (auto* log = dynamic_cast<TVClass_DrawLog*>(&AElement)) {
    // A section log draws a borehole 100 wide with its axis in the middle of the column.
    log->TRCBSWide = 100;
    const TVClass_Log* params = log->LogParams();
    // Missing settings or a missing log graphic count as plain, like draw type 0. A plain log
    // takes its base from the width just set, 100 / 2 = 50; other draw types use a fixed 50.
    const bool plain = !params || !params->LogGraphic() || params->LogGraphic()->DrawType() == 0;
    log->Basic()->SetBasePX(plain ? log->TRCBSWide / 2 : 50);
  }
}

}  // namespace

TVClass_Graphic* TVClass_Section::GetGraphic() const {
  // The cast relies on GetParentClass having matched this very class. Outside a document the
  // result is null, which callers have to test.
  return static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
}

// ---- Layers and frames --------------------------------------------------------------------------

void TVClass_Section::NeedObjectLayer(TVClass_SectionObject& AObject) {
  TVClass_Graphic* graphic = GetGraphic();
  if (!graphic) return;
  const QString name = GetUserClassName() + QStringLiteral(": ") + AObject.LongName();
  // An object without a layer passes 0. The returned id has to be stored, because it is the key by
  // which the object's frame and elements are found, renamed and deleted later.
  AObject.SetGraphicLayerID(qint16(graphic->LAYER_AddOrRename(AObject.GraphicLayerID(), name, lyo_SectionObjectLayer)));
}

// Brings the layer names up to date after a change of the section's or an object's name. Unplaced
// objects are passed over, so none of them gets a layer here.
void TVClass_Section::CheckSectionLayerNames() {
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i); o && o->PositionType() != spt_none) NeedObjectLayer(*o);
}

void TVClass_Section::CheckRemoveGraphicObjects(TVClass_SectionObject& AObject) {
  if (AObject.GraphicLayerID() != 0) {
    if (TVClass_Graphic* graphic = GetGraphic()) {
      // The elements go before the layer, since they are found by its id.
      graphic->OBJECTS_DeleteByLayer(AObject.GraphicLayerID());
      graphic->LAYER_Delete(AObject.GraphicLayerID());
    }
    // Id 0 stands for no layer, so a second call skips the deletions.
    AObject.SetGraphicLayerID(0);
  }
  // The frame stood on the deleted layer; a pointer kept here would point at a freed element.
  AObject.ObjectFrame = nullptr;
}

namespace {

// Collects the single-object frames on the layer in list order. The pointers are borrowed from the
// list and hold only until its elements are deleted.
std::vector<TVClass_GraphicElementar*> FramesOnLayer(const TVClass_GraphicObjects& AList, qint32 ALayer) {
  std::vector<TVClass_GraphicElementar*> frames;
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (TVClass_GraphicElementar* e = AList.Element(i);
        e && KindOf(*e) == VLOT_SObjectFrame && e->Basic()->Layer() == ALayer)
      frames.push_back(e);
  return frames;
}

}  // namespace

// Finds an existing frame again by its layer and gives it the section's link setting, without
// building or loading anything. If the layer holds no frame, ObjectFrame keeps its value; if it
// holds several, the first is taken, where BuildObjectElements would start the layer afresh.
void TVClass_Section::RelinkObjectFrame(TVClass_SectionObject& AObject) {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_GraphicObjects* list = graphic ? graphic->GetGraphicObjects() : nullptr;
  if (!list) return;
  const std::vector<TVClass_GraphicElementar*> frames = FramesOnLayer(*list, AObject.GraphicLayerID());
  if (frames.empty()) return;
  AObject.ObjectFrame = frames.front();
  if (IVardokSectionObjectFrame* frame = SectionFrameOf(AObject))
    frame->SECTION_SetConnection(SectionParams()->LinkToObjects());
}

// Brings one object up to date in three steps: find or make its frame, load its object, then match
// its elements to the scenes. NeedObjectLayer has to run before, because the layer id is what the
// frame is searched by. The local flag collects, across the steps, whether the elements need their
// parameters set again.
void TVClass_Section::BuildObjectElements(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag) {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_GraphicObjects* list = graphic ? graphic->GetGraphicObjects() : nullptr;
  if (!list || !graphic->GetGraphicPageClass()) return;
  bool changed = false;
  const qint32 layer = AObject.GraphicLayerID();
  // One frame per object layer; none or several start the layer afresh.
  const std::vector<TVClass_GraphicElementar*> frames = FramesOnLayer(*list, layer);
  if (frames.size() == 1) {
    AObject.ObjectFrame = frames.front();
  } else if (AChangeFlag == socfl_BreakOff) {
    // Breaking off keeps what the layer holds; there is no frame to turn into elements.
    AObject.ObjectFrame = nullptr;
    return;
  } else {
    graphic->OBJECTS_DeleteByLayer(layer);
    AObject.ObjectFrame = nullptr;
    // Without a registered frame class the object stays without a frame, and IsConstructible then
    // keeps it out of the layout.
    if (!GetVardokClass(kSObjectFrameClassID)) return;
    auto* frame = dynamic_cast<TVClass_GraphicElementar*>(list->AddClassToCollection(kSObjectFrameClassID));
    if (!frame) return;
    // Elements store their layer in 8 bits, while FramesOnLayer compares that with the object's
    // full id. Ids therefore have to stay below 256 for the frame to be found again.
    frame->Basic()->SetLayer(quint8(layer));
    frame->Basic()->SetStyle(frame->Basic()->Style() | kSectionElementStyle);
    frame->SetElementPosition(0, 0, graphic->GetPageSizeX(), 2 * graphic->GetPageSizeY());
    AObject.ObjectFrame = frame;
    changed = true;
  }
  // Breaking off works with what the frame already holds, so no database is needed for it.
  if (AChangeFlag != socfl_BreakOff) LoadFrameObject(AObject, AChangeFlag, changed);
  // These three flags force the element parameters to be set again even where both the frame and
  // its object were kept.
  if (!changed && (AChangeFlag == socfl_RecalcAllObjects || AChangeFlag == socfl_ScenesChanged ||
                   AChangeFlag == socfl_ScenesLoaded))
    changed = true;
  CreateSceneElements(AObject, AChangeFlag, changed);
}

// Makes sure that the frame holds its one object, either by keeping the cached one or by reading
// it from the project's database. AChanged is set only after a load; the early ways out leave it
// as the caller passed it.
void TVClass_Section::LoadFrameObject(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag,
                                      bool& AChanged) {
  IVardokSectionObjectFrame* frame = SectionFrameOf(AObject);
  TVClass_ProjectList* projects = ProjectList();
  if (!frame || !projects) return;
  const TActionTokenHold token;
  const bool link = SectionParams()->LinkToObjects();
  // A linked frame drops its cache, so the count test below does not stop the object from being
  // read again.
  if (frame->SECTION_IsDataConnection() && link) frame->SECTION_ClearObjectsCache();
  if (!frame->SECTION_IsDataConnection() && !link) frame->SECTION_SetConnection(false);
  TVClass_ProjectParams* project = projects->FindProjectParams(AObject.ProjectID());
  if (!project) return;
  // An explicit refresh empties the cache whatever the link setting is.
  if (AChangeFlag == socfl_RefreshObjectData) frame->SECTION_ClearObjectsCache();
  if (frame->SECTION_CachedObjectCount() == 1) {
    // The frame keeps the object it has; only its database is made sure of.
    try {
      // An exception is dropped here because the object is already in the frame and can be drawn
      // without its database.
      VardokDatabases()->DatabaseNeeded(*project, 1);
    } catch (const std::exception&) {
    }
    return;
  }
  try {
    TVClass_Database* database = VardokDatabases()->DatabaseNeeded(*project, 1);
    TVClass_VardokObject* loaded = frame->SECTION_LoadObject(database, *project, AObject.LocationID(), link);
    // Only a refresh carries the loaded data back into the section object; any other load leaves
    // the values stored there alone.
    if (AChangeFlag == socfl_RefreshObjectData && loaded) UpdateObjectFromData(AObject, *loaded);
    AChanged = true;
  } catch (const std::exception& e) {
    // Unlike the cached case, a failed load is reported to the caller in wrapped form. The token
    // is given back on this way out too, by its destructor.
    RaiseWrappedErrorRes(e, 1, 4300);
  }
}

// Matches the frame's elements to the scenes that apply. Elements with a scene move from the
// frame's list into a second one, missing ones are made there, and whatever stays behind is freed.
// The second list then moves back, so the elements end up in the order of the scenes.
void TVClass_Section::CreateSceneElements(TVClass_SectionObject& AObject, TSectionObjectsChangeFlag AChangeFlag,
                                          bool AChanged) {
  TVClass_GraphicGroup* frame = GroupOf(AObject);
  TVClass_SectionScenes* scenes = SectionScenes();
  TVClass_Graphic* graphic = GetGraphic();
  if (!frame || !scenes || !graphic) return;
  const bool breakOff = AChangeFlag == socfl_BreakOff;
  const TVClass_SectionParams* params = SectionParams();
  if (TVClass_ScaleParams* scale = frame->INFO_GetScaleParams()) {
    scale->AssignClass(params->ScaleParams());
    // Switched off so that the section's common scale holds in this frame and the frame does not
    // choose one for itself.
    scale->SetAutoScale(false);
  }
  TVClass_GraphicObjects* members = frame->GroupObjects();
  // Owns the surviving elements in the meantime, out of reach of the FreeAll on the frame's own
  // list below.
  std::unique_ptr<TVClass_GraphicObjects> kept = TVClass_GraphicObjects::CreateRoot();
  const qint32 placed = SectionObjects()->SchnittBrgC();
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    TVClass_SectionScene* scene = scenes->Scene(i);
    if (!scene || !SceneApplies(*scene, AObject, placed)) continue;
    const quint8 kind = scene->SceneObjectType();
    if (TVClass_GraphicElementar* found = members->FindByName(kind, scene->SceneElementNameIdent())) {
      kept->MoveCollectionItemFrom(members, found);
      // The first object that shows the scene supplies its handler. CheckSectionObjects resets the
      // handlers beforehand, since the element remembered from an earlier run may be gone.
      if (!scene->FrameInfoHandler) scene->FrameInfoHandler = found;
      // The scene's name replaces the ident used for lookup, because the element stops belonging
      // to the scene.
      if (breakOff) found->Basic()->SetElementName(scene->SceneName());
      continue;
    }
    const TV_VardokClass elementClass = ElementClassOf(kind);
    // Breaking off makes no new elements, and a kind whose class the program lacks cannot be made.
    if (breakOff || !elementClass) continue;
    auto* element = dynamic_cast<TVClass_GraphicElementar*>(kept->AddClassToCollection(elementClass));
    if (!element) continue;
    AChanged = true;
    TakeSceneSettings(*element, *scene);
    // Together with the kind this name is the element's key: FindByName looks for the same pair on
    // the next run and in FindObjectSceneElement. Another name here would have the element freed
    // and made anew each time.
    element->Basic()->SetElementName(scene->SceneElementNameIdent());
    // A provisional size; PlaceObjectElements sets the real position and size.
    element->SetElementPosition(0, 0, 100, 100);
    if (!scene->FrameInfoHandler) scene->FrameInfoHandler = element;
  }
  // Elements of scenes that no longer apply go.
  members->FreeAll();
  const quint8 layer = quint8(AObject.GraphicLayerID());
  // Empties the list from the front, which keeps the scene order. Every path through the body has
  // to free the entry or move it away, otherwise the loop would not end.
  while (kept->Count() > 0) {
    TVClass_GraphicElementar* e = kept->Element(0);
    if (!e) {
      // An entry that is no element shows as null, so it has to be freed through the raw item
      // list.
      kept->FreeI(kept->Items().front().get());
      continue;
    }
    const quint8 kind = KindOf(*e);
    if (breakOff && !e->KeepInSectionBreakOff()) {
      kept->FreeI(e);
      continue;
    }
    if (breakOff && IsAnnotationKind(kind)) {
      // The annotation becomes plain elements of the document.
      e->DRAW_GetElementList(graphic->GetGraphicObjects(), graphic->UIScreenWorld, graphic->ActLayer());
      // Its drawing now stands in the document, so keeping the annotation as well would show it
      // twice.
      kept->FreeI(e);
      continue;
    }
    // After breaking off, the scale no longer follows the elevation range of the section, which
    // PlaceObjectElements would otherwise give it.
    if (breakOff && kind == VLOT_DrawDepthScale)
      if (auto* scale = dynamic_cast<TVClass_DrawDepthScale*>(e); scale && scale->DrawParam())
        scale->DrawParam()->Axis()->SetCrossSectionHeight(false);
    members->MoveCollectionItemFrom(kept.get(), e);
    e->Basic()->SetLayer(layer);
    e->Basic()->SetStyle(e->Basic()->Style() | kSectionElementStyle);
  }
  members->SetSortIDsByOrder();
  // The depth range is set first, so that the scale check and the element parameters after it find
  // the new range.
  ApplyFrameDepthRange(AObject);
  frame->CALC_CheckScaleField();
  if (AChanged) frame->SetGroupElementParams();
  if (breakOff) frame->Basic()->SetElementName(graphic->LAYER_GetName(layer));
}

// Ends the frame's depth range at whichever cut is reached first. With an elevation of 120, an
// absolute cut at 100 allows a depth of 20: a CutGOKValue of 15 then ends the range at 15, one of
// 30 at 20. Without either cut the range becomes automatic again.
void TVClass_Section::ApplyFrameDepthRange(TVClass_SectionObject& AObject) {
  TVClass_GraphicGroup* frame = GroupOf(AObject);
  TVClass_ScaleParams* scale = frame ? frame->INFO_GetScaleParams() : nullptr;
  if (!scale) return;
  const TVClass_SectionParams* params = SectionParams();
  const bool cutGOK = params->CutGOK() && params->CutGOKValue() > 0;
  if (!params->CutAbsolute() && !cutGOK) {
    scale->SetRangeTo(0);
    scale->SetAutoRange(true);
    return;
  }
  TVClass_VardokObject* loaded = LoadedObjectOf(AObject);
  // Without a loaded object there is no elevation to measure an absolute cut from, so the range
  // stays as it is.
  if (!loaded) return;
  double to = cutGOK ? params->CutGOKValue() : 0;
  if (params->CutAbsolute()) {
    const double d = GetObjectElevation(*loaded) - params->CutAbsoluteValue();
    // A value of 0 means no cut so far and is replaced by the absolute one whatever its sign;
    // cutGOK asks for a positive value, so the two cannot be confused.
    if (to == 0 || to > d) to = d;
  }
  // A cut above the ground would turn the range round. With a start of 0 and a depth of -5 the
  // range ends at 0.01, which keeps it short but valid.
  if (to <= scale->RangeFrom()) to = scale->RangeFrom() + 0.01;
  scale->SetRangeTo(to);
  scale->SetAutoRange(false);
}

// Rebuilds layers, frames and elements for a change and collects the legend from the finished
// elements. It sets no paper positions; that is left to CalculateSection, which needs the frames
// made here.
void TVClass_Section::CheckSectionObjects(TSectionObjectsChangeFlag AChangeFlag) {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_SectionObjects* objects = SectionObjects();
  if (!graphic || !objects) return;
  // Held over the whole loop, so the tokens that LoadFrameObject takes for single objects nest
  // inside this one.
  const TActionTokenHold token;
  if (TVClass_SectionScenes* scenes = SectionScenes()) scenes->ResetFrameInfoHandler();
  // Sorting comes before the loop because the order of the objects decides which of them supplies
  // a scene's FrameInfoHandler.
  SortObjectsByDistance();
  for (qint32 i = 0; i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o) continue;
    if (o->PositionType() == spt_none) {
      CheckRemoveGraphicObjects(*o);
      continue;
    }
    // Newly loaded scenes replace the old set, so the frame and layer are removed first and made
    // again from nothing.
    if (AChangeFlag == socfl_ScenesLoaded) CheckRemoveGraphicObjects(*o);
    NeedObjectLayer(*o);
    BuildObjectElements(*o, AChangeFlag);
  }
  graphic->OBJECTS_RenumberSortIDs();
  CollectLegendItems();
}

TVClass_GraphicElementar* TVClass_Section::FindObjectSceneElement(const TVClass_SectionObject& AObject,
                                                                  const TVClass_SectionScene& AScene) const {
  const TVClass_GraphicGroup* frame = GroupOf(AObject);
  return frame ? frame->GroupObjects()->FindByName(AScene.SceneObjectType(), AScene.SceneElementNameIdent()) : nullptr;
}

// Searches backwards, so if several objects hold an element of the scene, the one of the last
// constructible object is taken. The annotation updates work on this one element.
TVClass_GraphicElementar* TVClass_Section::FindSceneElement(const TVClass_SectionScene& AScene) const {
  const TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = objects ? objects->Count() - 1 : -1; i >= 0; --i)
    if (const TVClass_SectionObject* o = objects->Object(i); o && IsConstructible(*o))
      if (TVClass_GraphicElementar* e = FindObjectSceneElement(*o, AScene)) return e;
  return nullptr;
}

// ---- Elevations and paper positions -------------------------------------------------------------

double TVClass_Section::GetObjectElevation(TVClass_VardokObject& AObject) const {
  // Adds the number in the field named by the section settings to the stored elevation: 52.3 with
  // a field content of 1.5 gives 53.8. If the field is missing, empty, of another type or not a
  // number, the stored elevation is returned without it.
  double e = AObject.GENDATA_GetElevation();
  // A ground level that is not stored gives no number: the object has no usable elevation.
  if (!std::isfinite(e)) return kNoElevation;
  const QString fieldName = SectionParams()->CalculateAbsoluteVar();
  if (fieldName.isEmpty()) return e;
  const QString content = AObject.GENDATA_GetFieldContent(fieldName);
  const TVClass_FieldDef* field = content.isEmpty() ? nullptr : AObject.GENDATA_FindField(fieldName);
  if (!field) return e;
  QString number;
  switch (field->Field_TypeC().unicode()) {
    case 'N':
      number = content;
      break;
    case 'C':
      // A coded field adds the number its dictionary gives the code; an unknown code adds nothing.
      if (const TVClass_Dictionary* dictionary = field->DICT_GetDictionary()) {
        const TVClass_DictionaryCodeDef* code = dictionary->SEARCH_CodeDef(content, 0);
        if (!code) return e;
        // The text kept with the code, and not the code itself, goes on to be read as a number.
        number = code->Norm();
      } else {
        number = content;
      }
      break;
    default:
      return e;
  }
  bool ok = false;
  const double value = StrParseFloatOk(number, ok);
  if (ok) e += value;
  return e;
}

// Needs two passes, because the average is known only after all usable elevations are summed.
// Elevations of 50, 60 and 9999 give 55, and the third object is then placed at 55. If no
// elevation is usable, the average is 0.
double TVClass_Section::CalcObjectElevations() {
  TVClass_SectionObjects* objects = SectionObjects();
  double sum = 0;
  qint32 count = 0;
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    TVClass_VardokObject* loaded = o && o->PositionType() != spt_none ? LoadedObjectOf(*o) : nullptr;
    if (!loaded) continue;
    o->Elevation = GetObjectElevation(*loaded);
    if (CompareReals(o->Elevation, kNoElevation) != 0) {
      sum += o->Elevation;
      ++count;
    }
  }
  const double average = count > 0 ? sum / count : 0;
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o || !IsConstructible(*o)) continue;
    const bool assumed = CompareReals(o->Elevation, kNoElevation) == 0;
    if (assumed) o->Elevation = average;
    // The frame's elements count the object's elevations from the average, marked as
    // assumed where they write them.
    SectionFrameOf(*o)->SECTION_SetAssumedElevation(assumed ? average : std::numeric_limits<double>::quiet_NaN());
    // Called for known elevations as well, so that a mark left by an earlier calculation is taken
    // off again.
    MarkAssumedGround(*o, assumed, average);
  }
  return average;
}

void TVClass_Section::MarkAssumedGround(const TVClass_SectionObject& AObject, bool AAssumed, double AElevation) {
  // The name (the first text scene) carries the assumed ground level: a column standing at
  // it may hide under a neighbour's, which then reads as going on down, and the name is all
  // that is seen of it. The scene's text is the base, so a second calculation adds nothing.
  const TVClass_SectionScenes* scenes = SectionScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i) {
    const TVClass_SectionScene* scene = scenes->Scene(i);
    if (!scene || !scene->SceneVisible() || scene->SceneObjectType() != VLOT_DrawVarText) continue;
    const auto* own = dynamic_cast<const TVClass_TextOut*>(scene->SceneObject());
    auto* name = dynamic_cast<TVClass_DrawVarText*>(FindObjectSceneElement(AObject, *scene));
    // The first visible text scene decides: if its element is missing for this object, no later
    // text scene is marked instead.
    if (!own || !name || !name->TextParams()) return;
    // An object named B1 at an assumed 55 gets its name followed by the mark and the elevation
    // with two decimals in brackets; at a known elevation the plain scene text is restored.
    const QString text = own->TextParams()->Text() +
                         (AAssumed ? QStringLiteral(" (%1%2)").arg(kAssumedGroundMark, StrFormatFloatFixed(AElevation, 2))
                                   : QString());
    if (name->TextParams()->Text() != text) name->TextParams()->SetText(text);
    return;
  }
}

// Asks for the elevations anew and does not read the Elevation fields, in which
// CalcObjectElevations has already replaced the marker by the average.
bool TVClass_Section::HasAssumedGround() const {
  const TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (const TVClass_SectionObject* o = objects->Object(i); o && IsConstructible(*o))
      if (TVClass_VardokObject* loaded = LoadedObjectOf(*o);
          loaded && CompareReals(GetObjectElevation(*loaded), kNoElevation) == 0)
        return true;
  return false;
}

// Gathers the height of each object and the elevation range of the section from the depths its
// elements report. Depths count downwards, so an elevation is the ground less the depth: ground 55
// with depths 0 to 12 reaches from 55 to 43. CalcObjectElevations has to run before.
void TVClass_Section::CalcElevationRange() {
  // Start values beyond any real elevation, so the first measured element replaces them. They
  // remain if nothing can be measured.
  MaxElevation = -1e27;
  MinElevation = 1e27;
  LowElevation = 1e27;
  TVClass_SectionObjects* objects = SectionObjects();
  const quint32 scale = SectionParams()->ScaleParams()->Scale();
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o || !IsConstructible(*o)) continue;
    TVClass_GraphicGroup* frame = GroupOf(*o);
    if (TVClass_ScaleParams* sp = frame->INFO_GetScaleParams()) sp->SetScale(scale);
    o->MaxYWide = 0;
    bool any = false;
    TVClass_GraphicObjects* members = frame->GroupObjects();
    for (qint32 k = 0; k < members->Count(); ++k) {
      TVClass_GraphicElementar* e = members->Element(k);
      qint32 wide = 0;
      double top = 0, bottom = 0;
      // An element that reports no depth extent takes no part in the range.
      if (!e || !e->GetMinElWide(-1, wide, top, bottom)) continue;
      any = true;
      o->MaxYWide = std::max(o->MaxYWide, bottom - top);
      o->BegT = std::min(o->BegT, top);
      MaxElevation = std::max(MaxElevation, o->Elevation - top);
      LowElevation = std::min(LowElevation, o->Elevation - top);
      MinElevation = std::min(MinElevation, o->Elevation - bottom);
    }
    if (!any) {
      o->BegT = 0;
      // An object with nothing to measure still gets a height of 1, so that it has some extent on
      // paper.
      o->MaxYWide = 1;
    }
    // An element reaching above the ground has a negative top, which must not shift the object
    // itself. MaxElevation already makes the room: ground 55 and top -2 give 57, so the ground
    // stands 2 below the upper end.
    if (o->BegT < 0) o->BegT = 0;
  }
}

// Lays out the whole section, and the order counts. Distances and the elevation range come first,
// because placing an object needs its StartDistance and MaxElevation. The annotations follow last,
// since they use the paper positions and extents gathered while placing.
void TVClass_Section::CalculateSection() {
  CalcSectionPointsDistance();
  CalcObjectElevations();
  CalcElevationRange();
  const TVClass_SectionParams* params = SectionParams();
  if (params->CutAbsolute()) {
    // An absolute cut fixes the lower end. If it lies at or above the upper end, a range of 0.1 is
    // kept: a cut at 60 with a top of 55 gives 54.9.
    MinElevation = params->CutAbsoluteValue();
    if (MinElevation >= MaxElevation) MinElevation = MaxElevation - 0.1;
  }
  SchnittLCMM = SchnittHCMM = FSectionInnerHeight = 0;
  // The minimum fields start at the largest qint32, so the first placed element sets them. The
  // maximum and height fields start at 0 and only grow while the objects are placed.
  FMinElementX = FMinElementY = 2147483647;
  FMaxElementX = FMaxElementY = 0;
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o) continue;
    if (o->PositionType() == spt_none) {
      // A negative distance marks an object that is not placed.
      o->StartDistance = -1;
      continue;
    }
    o->StartDistance = params->CoordFactor() * GetSectionDistance(*o);
    PlaceObjectElements(*o);
  }
  // From here on the constructible objects have their paper positions. The legend and the other
  // annotations are placed against the extents, so moving them ahead of the loop would use the
  // start values.
  UpdateConnectionLines();
  UpdateObjectInfo();
  UpdateHorizontalScale();
  UpdateLegendPosition();
  TVClass_Graphic* graphic = GetGraphic();
  // Only a master section sizes the page.
  if (graphic && objects && objects->SchnittBrgC() > 0 && !GetParentClass(TVClass_Sections::StaticClass()))
    graphic->SECTION_ConfigurePage();
}

// Works in two passes around one calculation of the frame. The first gives each element a position
// and size from the scene settings; the calculation then yields the sizes it really takes; the
// second pass corrects the positions with these and gathers the section's extents.
void TVClass_Section::PlaceObjectElements(TVClass_SectionObject& AObject) {
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_GraphicGroup* frame = GroupOf(AObject);
  TVClass_SectionScenes* scenes = SectionScenes();
  if (!graphic || !graphic->GetGraphicPageClass() || !frame || !scenes || !IsConstructible(AObject)) return;
  const TVClass_SectionParams* params = SectionParams();
  const double scale = params->ScaleParams()->Scale();
  if (TVClass_ScaleParams* sp = frame->INFO_GetScaleParams()) sp->SetScale(quint32(scale));
  frame->CALC_CheckScaleField();
  // A scale of 0 would put the object nowhere; it keeps its last paper position.
  const double vertical = params->UseGroundLevelScale() ? params->GroundLevelScale() : scale;
  if (params->HorizontalScale() == 0 || vertical == 0 || scale == 0) return;
  // A paper unit covers the scale divided by 10000: at 1000 that is 0.1, so a distance of 25
  // becomes 250, counted from XPosition.
  AObject.PapX = qint32(Round(AObject.StartDistance / (params->HorizontalScale() / 10000))) + params->XPosition();
  // The highest elevation stands at YPosition and lower ones further down. With a top of 57, an
  // elevation of 55, a BegT of 0 and a vertical scale of 100 the object stands 200 below it.
  // Ground levels may have a scale of their own; the height in the next step always uses the
  // section's scale.
  AObject.PapY = qint32(Round((MaxElevation - AObject.Elevation + AObject.BegT) / (vertical / 10000))) +
                 params->YPosition();
  // A height of 12 at scale 100 gives 1200 and, with the margin, 1250.
  AObject.PapYWide = qint32(Round(AObject.MaxYWide / (scale / 10000))) + 50;
  SectionFrameOf(AObject)->SECTION_SetGroundY(AObject.PapY);
  frame->SetElementPosition(0, 0, graphic->GetPageSizeX(), 2 * graphic->GetPageSizeY());

  struct TPlaced {
    TVClass_SectionScene* Scene;
    TVClass_GraphicElementar* Element;
    QPoint Offset;
  };
  // Collected once, so that both passes treat the same elements with the same offsets.
  std::vector<TPlaced> placed;
  for (qint32 i = 0; i < scenes->Count(); ++i) {
    TVClass_SectionScene* scene = scenes->Scene(i);
    if (!scene || !AObject.SceneIDs() || AObject.SceneIDs()->IndexOfID(scene->ID()) < 0) continue;
    TVClass_GraphicElementar* e = FindObjectSceneElement(AObject, *scene);
    // Object information and ground lines are placed by their own update methods, once for the
    // section and not at each object.
    if (!e || KindOf(*e) == VLOT_DrawSectionObjectInfo || KindOf(*e) == VLOT_DrawPolyLine) continue;
    placed.push_back({scene, e, AObject.ScenePositions() ? AObject.ScenePositions()->GetPosition(scene->ID()) : QPoint()});
  }
  for (const TPlaced& p : placed) {
    const quint8 kind = KindOf(*p.Element);
    const qint32 w = p.Element->GetSceneWide(p.Scene->UserWide());
    // Asked without the user's width and kept with the scene as the default.
    p.Scene->DefaultUserWide = p.Element->GetSceneWide(-1);
    const qint32 h = 2 * AObject.PapYWide;
    // Only these kinds follow a vertical shift made for the single object. The others stay tied to
    // its ground level, as a shift would falsify the depths they show.
    const bool offsetY = kind == VLOT_DrawVarText || kind == VLOT_DrawSymbol || kind == VLOT_DrawVDChart ||
                         kind == VLOT_DrawReport;
    const qint32 x = AObject.PapX + p.Scene->OffsetX() + p.Offset.x();
    const qint32 y = AObject.PapY + p.Scene->OffsetY() + (offsetY ? p.Offset.y() : 0);
    const qint32 basePX = p.Element->Basic()->BasePX();
    switch (kind) {
      case VLOT_DrawLog: {
        auto* log = dynamic_cast<TVClass_DrawLog*>(p.Element);
        const bool plain = log && log->LogParams() && log->LogParams()->LogGraphic()->DrawType() == 0;
        // A plain log is moved left by its base and half its borehole width: a base of 50 and a
        // width of 100 put the left edge at 300 for an x of 400.
        const qint32 d = plain ? basePX + log->TRCBSWide / 2 : 0;
        p.Element->SetElementPosition(x - d, y, w, h);
        break;
      }
      case VLOT_DrawVarText:
        // A text gets no size here; the second pass reads the one found by the calculation.
        p.Element->SetElementPosition(x, y, 0, 0);
        break;
      case VLOT_DrawDataSequence:
      case VLOT_DrawWell:
        // The element's base, and not its left edge, comes to stand on the object's axis.
        p.Element->SetElementPosition(x - basePX, y, w, h);
        break;
      case VLOT_DrawDepthScale:
        if (auto* ds = dynamic_cast<TVClass_DrawDepthScale*>(p.Element))
          if (auto* sceneScale = dynamic_cast<TVClass_DepthScale*>(p.Scene->SceneObject());
              sceneScale && sceneScale->Axis()->CrossSectionHeight() && ds->DrawParam()) {
            // The section's elevation range first goes into the scene's own axis and is then
            // copied to the drawn element. The depth scales at the different objects thereby show
            // one common range.
            sceneScale->Axis()->CheckCrossSectionHeight(MinElevation, MaxElevation);
            ds->DrawParam()->Axis()->SetRangeFrom(sceneScale->Axis()->RangeFrom());
            ds->DrawParam()->Axis()->SetRangeTo(sceneScale->Axis()->RangeTo());
          }
        p.Element->SetElementPosition(x, y, w, h);
        break;
      case VLOT_DrawVDChart:
      case VLOT_DrawSymbol:
        // These take the scene's width and height as they are, without the adjustment by
        // GetSceneWide.
        p.Element->SetElementPosition(x, y, p.Scene->UserWide(), p.Scene->UserHeight());
        break;
      default:
        p.Element->SetElementPosition(x, y, w, h);
        break;
    }
  }
  if (frame->GroupObjects()->Count() > 0) {
    frame->CalcDrawCanvas();
    frame->EDIT_FrameExplose(0);
  }
  for (const TPlaced& p : placed) {
    TVClass_GraphicElementar& e = *p.Element;
    TVClass_GraphicBasic& b = *e.Basic();
    const quint8 kind = KindOf(e);
    if (auto* text = dynamic_cast<TVClass_DrawText*>(&e)) {
      // A text hangs above the object's top, or stands below its content.
      const TVClass_Font* font = text->Font();
      const bool top = !font || font->TextAlignTop();
      const qint32 base = AObject.PapY + p.Scene->OffsetY() + p.Offset.y();
      // A vertical text's alignment runs along its height: it is shifted across by
      // its width to stand centred or right of the axis as a level one would.
      const qint32 across = !font || !font->IstSenkrecht() ? 0
                            : font->TextAlignCenter()      ? b.XWide() / 2
                            : font->TextAlignRight()       ? b.XWide()
                                                           : 0;
      if (top && font && font->FontAngle() != 0) {
        // Only a turned text is moved, so that its lower end meets the base: a base of 500 and a
        // height of 120 give 380. A level text aligned at the top stays where the first pass put
        // it.
        b.SetYPos(base - b.YWide());
        b.SetXPos(b.XPos() - across);
      } else if (!top) {
        b.SetYPos(base + AObject.PapYWide);
        b.SetXPos(b.XPos() + across);
      }
      e.SetExtention();
    } else if (kind == VLOT_DrawDataSequence || kind == VLOT_DrawLog || kind == VLOT_DrawWell ||
               kind == VLOT_DrawSamples) {
      // Uses the base found by the calculation, so that it, and not the upper edge, meets the
      // object's ground: at a y of 600 a base of 40 gives 560.
      b.SetYPos(AObject.PapY + p.Scene->OffsetY() - b.BasePY());
      e.SetExtention();
    }
    const qint32 right = b.XPos() + b.XWide();
    const qint32 bottom = b.YPos() + b.YWide();
    // Elements that would not survive breaking off have no part in the size of the section.
    if (e.KeepInSectionBreakOff()) {
      SchnittLCMM = std::max(SchnittLCMM, right);
      if (kind == VLOT_DrawVarText || kind == VLOT_DrawVDChart) {
        SchnittHCMM = std::max(SchnittHCMM, bottom);
        FSectionInnerHeight = std::max(FSectionInnerHeight, bottom);
      } else if (IsAnnotationKind(kind)) {
        // An annotation counts for the outer height only. Lower annotations are placed from the
        // inner height, so counting them there would let them push themselves down.
        SchnittHCMM = std::max(SchnittHCMM, b.YPos() + AObject.PapYWide);
      } else {
        // The element was given twice the object's height above, so the object's own height is
        // counted here and not the element's lower edge.
        SchnittHCMM = std::max(SchnittHCMM, b.YPos() + AObject.PapYWide);
        FSectionInnerHeight = std::max(FSectionInnerHeight, b.YPos() + AObject.PapYWide);
      }
    }
    FMinElementX = std::min(FMinElementX, b.XPos());
    FMaxElementX = std::max(FMaxElementX, right);
    // Upper annotations are placed from the topmost element, so annotations must not lower that
    // value; depth scales are left out too.
    if (!IsAnnotationKind(kind) && kind != VLOT_DrawDepthScale) {
      FMinElementY = std::min(FMinElementY, b.YPos());
      FMaxElementY = std::max(FMaxElementY, bottom);
    }
  }
}

// ---- Annotations spanning the section ---------------------------------------------------------

void TVClass_Section::SectionSpan(qint32& AStart, qint32& AEnd) const {
  SectionObjects()->GetObjectsStartEnd(AStart, AEnd);
  // Equal ends, as with a single object, would leave the annotations without width, so the span
  // becomes 10.
  if (AStart == AEnd) AEnd = AStart + 10;
}

// Visits one element for each visible scene of the kind, the one FindSceneElement picks, so an
// annotation is laid out once even if several frames hold an element for it.
template <class TVisit>
void TVClass_Section::ForVisibleSceneElements(quint8 AKind, TVisit AVisit) {
  TVClass_SectionScenes* scenes = SectionScenes();
  TVClass_Graphic* graphic = GetGraphic();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i) {
    TVClass_SectionScene* scene = scenes->Scene(i);
    if (!scene || !scene->SceneVisible() || scene->SceneObjectType() != AKind) continue;
    TVClass_GraphicElementar* element = FindSceneElement(*scene);
    if (!element) continue;
    // The old rectangle is noted before the visitor moves the element; afterwards it could no
    // longer be read from it.
    if (graphic) graphic->AddRectToUpdOld(element->ExtR);
    AVisit(*scene, *element);
  }
}

namespace {

// The object-information macros' distances of the object at the index: along the section
// (74) and straight (78) to the next placed object, empty for the last one; off the line
// (80) for a projected object, empty for one on it.
TLTO_CalculatedLocTypeVars ObjectInfoVariables(const TVClass_SectionObjects& AObjects, qint32 AIndex) {
  constexpr qint32 kAlongToNext = 74, kStraightToNext = 78, kOffTheLine = 80;
  TLTO_CalculatedLocTypeVars vars;
  const TVClass_SectionObject* o = AObjects.Object(AIndex);
  const TVClass_SectionObject* next = AObjects.FindNextObjectInSection(AIndex);
  vars.Insert({kAlongToNext, next ? StrFormatFloatShortLocale(next->StartDistance - o->StartDistance) : QString()});
  vars.Insert({kStraightToNext, next ? StrFormatFloatShortLocale(next->CalcDistanceBetween(*o)) : QString()});
  vars.Insert({kOffTheLine, o->PositionType() == spt_projection ? StrFormatFloatShortLocale(o->ProjectionDistance())
                                                                : QString()});
  return vars;
}

}  // namespace

namespace {

// The top of an object's column on the page, or its ground point (Left = Right) without one.
struct TColumnTop {
  qint32 Left, Right, Y;
};

// The terrain line over the tops in their order along the line: across each column's top,
// from one column's edge to the next one's and through the ground points between them.
// Columns closer than their width stand over one another: there the line follows the
// highest top drawn at each place, as the columns show it, so that it runs forward only
// and never down through a column; a ground point under a column is passed.
std::vector<QPoint> TerrainPoints(const std::vector<TColumnTop>& ATops) {
  // Two columns, 0 to 100 at y 50 and 60 to 160 at y 30, give the edges 0, 60, 100 and 160. From 0
  // to 60 the top is 50, from 60 on it is 30. The result is (0,50), (60,50), (60,30), (160,30),
  // with one upright step where the higher column begins.
  std::vector<qint32> edges;
  for (const TColumnTop& t : ATops)
    if (t.Right > t.Left) edges.insert(edges.end(), {t.Left, t.Right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // The highest top over each stretch between two edges that a column covers.
  const auto highest = [&](qint32 A, qint32 B) {
    std::optional<qint32> y;
    // A smaller y is higher on the paper. Because every column side is an edge, a column covers a
    // stretch wholly or not at all, so testing both ends is enough; a gap between columns yields
    // no value.
    for (const TColumnTop& t : ATops)
      if (t.Right > t.Left && t.Left <= A && B <= t.Right) y = std::min(y.value_or(t.Y), t.Y);
    return y;
  };
  std::vector<QPoint> points;
  const auto add = [&](qint32 X, qint32 Y) {
    // Drops an immediate repeat, as it arises where one stretch ends and the next begins at the
    // same height.
    if (points.empty() || points.back() != QPoint(X, Y)) points.emplace_back(X, Y);
  };
  // The ground points without a column, by their place; those under a column are passed.
  std::vector<QPoint> grounds;
  for (const TColumnTop& t : ATops)
    if (t.Right == t.Left) grounds.emplace_back(t.Left, t.Y);
  std::stable_sort(grounds.begin(), grounds.end(), [](const QPoint& A, const QPoint& B) { return A.x() < B.x(); });
  // Shared by the helper below and the loop. It only moves forward, so a ground point is either
  // added or passed, and never looked at again.
  auto ground = grounds.begin();
  const auto groundsBefore = [&](qint32 X) {
    for (; ground != grounds.end() && ground->x() <= X; ++ground) add(ground->x(), ground->y());
  };
  // Written as k + 1 because the size is unsigned: with no edges, size minus 1 would wrap round.
  // Without columns the loop is skipped and the line consists of ground points only.
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const std::optional<qint32> y = highest(edges[k], edges[k + 1]);
    // A gap adds no points of its own; the line runs straight on to the next ground point or
    // column.
    if (!y) continue;
    // For a column from 100 to 200, a ground point at 99 is still added, while those from 100 to
    // 199 are passed by the loop that follows.
    groundsBefore(edges[k] - 1);
    while (ground != grounds.end() && ground->x() < edges[k + 1]) ++ground;
    add(edges[k], *y);
    add(edges[k + 1], *y);
  }
  // Adds the ground points that lie beyond the last column.
  groundsBefore(std::numeric_limits<qint32>::max());
  // Flat stretches of one height make one.
  std::vector<QPoint> merged;
  for (const QPoint& p : points) {
    if (merged.size() >= 2 && merged.back().y() == p.y() && merged[merged.size() - 2].y() == p.y())
      merged.back() = p;
    else
      merged.push_back(p);
  }
  return merged;
}

}  // namespace

// Valid once the objects are placed, since it starts from their extents. At the bottom the height
// plays no part: an inner height of 1200 and an offset of 40 give 1240. Otherwise the annotation
// ends above the topmost element: 300 with an offset of -20 and a height of 80 gives 200.
qint32 TVClass_Section::AnnotationTop(const TVClass_SectionScene& AScene, qint32 AHeight) const {
  return AScene.SectionSceneYPosition() == ssyp_bottom ? FSectionInnerHeight + AScene.OffsetY()
                                                       : FMinElementY + AScene.OffsetY() - AHeight;
}

// Joins the rectangles of the log's layers into one. Empty ones are left out, and a log without
// any layer on the page gives an empty result.
QRect TVClass_Section::LogColumnOnPage(const TVClass_DrawLog& ALog, qint32 APage) {
  QRect column;
  for (const QRect& r : ALog.LayerColumnRectsOnPage(APage))
    if (!r.isEmpty()) column = column.united(r);
  return column;
}

QRect TVClass_Section::LogColumnOf(const TVClass_SectionObject& AObject) const {
  const TVClass_SectionScenes* scenes = SectionScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = scenes->Scene(i);
        scene && scene->SceneVisible() && scene->SceneObjectType() == VLOT_DrawLog) {
      const auto* log = dynamic_cast<const TVClass_DrawLog*>(FindObjectSceneElement(AObject, *scene));
      // The first visible log scene decides, even if this object has no element for it. An empty
      // rectangle makes UpdateConnectionLines use the object's own point.
      return log && log->CalcOK ? LogColumnOnPage(*log, 1) : QRect();
    }
  return QRect();
}

void TVClass_Section::UpdateConnectionLines() {
  ForVisibleSceneElements(VLOT_DrawPolyLine, [this](TVClass_SectionScene&, TVClass_GraphicElementar& AElement) {
    auto* line = dynamic_cast<TVClass_DrawPolyLine*>(&AElement);
    if (!line) return;
    // The points are made anew on each run; old ones left in place would join the new line to the
    // previous one.
    line->PolyPoints()->FreeAll();
    // Across the top of an object's log column from edge to edge, where the layers linked
    // to its neighbours begin; through the object's point without one.
    std::vector<TColumnTop> tops;
    const TVClass_SectionObjects* objects = SectionObjects();
    for (qint32 i = 0; i < objects->Count(); ++i)
      if (const TVClass_SectionObject* o = objects->Object(i); o && IsConstructible(*o)) {
        const QRect column = LogColumnOf(*o);
        // Equal left and right values are what TerrainPoints takes for a ground point without a
        // column.
        tops.push_back(column.isEmpty() ? TColumnTop{o->PapX, o->PapX, o->PapY}
                                        : TColumnTop{column.left(), RectRight(column), column.top()});
      }
    for (const QPoint& p : TerrainPoints(tops)) line->PolyPoints()->AddSimplePoint(p.x(), p.y());
    line->CalcDrawCanvas();
  });
}

void TVClass_Section::UpdateObjectInfo() {
  qint32 start = 0, end = 0;
  SectionSpan(start, end);
  ForVisibleSceneElements(VLOT_DrawSectionObjectInfo, [&](TVClass_SectionScene& AScene,
                                                          TVClass_GraphicElementar& AElement) {
    auto* info = dynamic_cast<TVClass_DrawSectionObjectInfo*>(&AElement);
    if (!info || !info->SectionObjectInfo()) return;
    TVClass_SectionObjectInfo* settings = info->SectionObjectInfo();
    const TVClass_SectionObjectInfoOptions* options = settings->SectionObjectInfoOptions();
    settings->SectionObjectTexts()->FreeAll();
    TVClass_GraphicBasic* b = AElement.Basic();
    b->SetXPos(start + options->TextLineStartOffsetX());
    // The width is counted from the left edge just set: a start of 100, an end of 900 and offsets
    // of 10 and 30 give x 110 and width 820.
    b->SetXWide(end + options->TextLineEndOffsetX() - b->XPos());
    b->SetYPos(AnnotationTop(AScene, AScene.UserHeight()));
    b->SetYWide(AScene.UserHeight());
    // The gap between the drawn content and the annotation. Below the section this comes to the
    // scene's vertical offset, or 0 if that is negative; above it there is none.
    info->FRoomAbove = AScene.SectionSceneYPosition() == ssyp_bottom ? std::max(0, b->YPos() - FSectionInnerHeight) : 0;
    const TVClass_SectionObjects* objects = SectionObjects();
    for (qint32 i = 0; i < objects->Count(); ++i) {
      const TVClass_SectionObject* o = objects->Object(i);
      if (!o || !IsConstructible(*o)) continue;
      TVClass_VardokObject* loaded = LoadedObjectOf(*o);
      QString text;
      if (loaded) {
        // Made for each object separately, since the distances lead to its own next neighbour.
        const TLTO_CalculatedLocTypeVars vars = ObjectInfoVariables(*objects, i);
        text = loaded->TRANSLATE_GeneralData(options->TextMacro(), options->TranslateTRC(), QString(), &vars,
                                             TSVO_TransOpts{});
      }
      // The text is tied to the object's paper x, so the objects have to be placed before.
      settings->SectionObjectTexts()->AddText(o->PapX, text);
    }
    AElement.CalcDrawCanvas();
  });
}

// An empty text means that no unit follows from the coordinate system. UpdateHorizontalScale
// chooses between the manual and the automatic unit by this alone.
QString TVClass_Section::GetSectionEPSGText() const {
  const TVClass_SectionParams* params = SectionParams();
  if (!params || params->CoordinateHandlingMode() != chm_UseEPSG || params->EPSG() == 0) return QString();
  return EPSGUnitName(qint32(params->EPSG()));
}

void TVClass_Section::UpdateHorizontalScale() {
  qint32 start = 0, end = 0;
  SectionSpan(start, end);
  const double horizontal = SectionParams()->HorizontalScale();
  const QString unit = GetSectionEPSGText();
  ForVisibleSceneElements(VLOT_DrawSectionHorScale, [&](TVClass_SectionScene& AScene,
                                                        TVClass_GraphicElementar& AElement) {
    auto* scale = dynamic_cast<TVClass_DrawSectionHorScale*>(&AElement);
    if (!scale || !scale->SectionHorScale()) return;
    TVClass_SectionHorScale* settings = scale->SectionHorScale();
    settings->SectionHorScalePosition()->SetSectionHorScale(horizontal);
    // A section in an EPSG system shows that system's unit; any other keeps the one typed.
    auto* sceneScale = dynamic_cast<TVClass_SectionHorScale*>(AScene.SceneObject());
    // The unit goes into the drawn element and into the scene's settings. If only the element had
    // it, the next TakeSceneSettings would copy the old unit back over it.
    for (TVClass_SectionHorScale* s : {settings, sceneScale}) {
      if (!s) continue;
      TVClass_SectionHorScaleGraphic* graphic = s->SectionHorScaleGraphic();
      graphic->SetUnitType(unit.isEmpty() ? shscalelu_manual : shscalelu_auto);
      if (!unit.isEmpty()) graphic->SetUnitSymbol(unit);
    }
    if (sceneScale && !unit.isEmpty())
      sceneScale->SectionHorScaleGraphic()->FSectionEPSG = qint32(SectionParams()->EPSG());
    const TVClass_SectionHorScaleGraphic* graphic = settings->SectionHorScaleGraphic();
    // The height follows from the parts of the scale: a rectangle of 20 and ticks of 10 give 75.
    const qint32 v = graphic->RectangleHeight() + graphic->TickLength() + 45;
    TVClass_GraphicBasic* b = AElement.Basic();
    b->SetXPos(start + settings->SectionHorScalePosition()->StartOffsetX());
    b->SetXWide(end + settings->SectionHorScalePosition()->EndOffsetX() - b->XPos());
    b->SetYPos(AnnotationTop(AScene, v));
    b->SetYWide(v);
    AElement.CalcDrawCanvas();
  });
}

void TVClass_Section::UpdateLegendPosition() {
  qint32 start = 0, end = 0;
  SectionSpan(start, end);
  ForVisibleSceneElements(VLOT_DrawGraphicLegend, [&](TVClass_SectionScene& AScene,
                                                      TVClass_GraphicElementar& AElement) {
    auto* legend = dynamic_cast<TVClass_DrawGraphicLegend*>(&AElement);
    const auto* settings = dynamic_cast<const TVClass_GraphicLegend*>(AScene.SceneObject());
    if (!legend || !settings) return;
    // Left edge, width and top are set, but no height; UserHeight serves only to find the top of a
    // legend above the section.
    TVClass_GraphicBasic* b = AElement.Basic();
    b->SetXPos(start + settings->LegendStartOffsetX());
    b->SetXWide(end + settings->LegendEndOffsetX() - b->XPos());
    b->SetYPos(AnnotationTop(AScene, AScene.UserHeight()));
    AElement.CalcDrawCanvas();
  });
}

// ---- Scene changes ------------------------------------------------------------------------------

namespace {

// The actions that ApplySceneChange has to see. Of these, 210, 233 and 234 have no redraw case of
// their own there, but still take over the settings and place the objects again.
bool IsSceneChangeAction(qint32 AAction) {
  switch (AAction) {
    case 201: case 202: case 203: case 204: case 209: case 210: case 211: case 212: case 213: case 233: case 234:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TVClass_Section::SectionPropChange(TV_Vardok* ASender, qint32 ATheAction) {
  if (!ASender || !IsSceneChangeAction(ATheAction)) return;
  // The sender may be a settings object deep inside a scene, so the scene is searched upwards from
  // it. A sender outside any scene changes nothing here.
  auto* scene =
      dynamic_cast<TVClass_SectionScene*>(ASender->GetParentClassSelf(TVClass_SectionScene::StaticClass()));
  if (scene) ApplySceneChange(*scene, ASender, ATheAction);
}

// Carries changed scene settings into the elements already made for the scene, without the full
// rebuild of CheckSectionObjects. Objects that hold no element for it are passed over.
void TVClass_Section::ApplySceneChange(TVClass_SectionScene& AScene, TV_Vardok* ASender, qint32 ATheAction) {
  TVClass_SectionObjects* objects = SectionObjects();
  const quint8 kind = AScene.SceneObjectType();
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o || !IsConstructible(*o)) continue;
    TVClass_GraphicElementar* e = FindObjectSceneElement(*o, AScene);
    if (!e) continue;
    TakeSceneSettings(*e, AScene);
    if (auto* log = dynamic_cast<TVClass_DrawLog*>(e)) {
      // Has to follow TakeSceneSettings, which puts the log's width back to 100.
      if (ATheAction == 210) log->SetNewBSWide();
      if (ATheAction == 211) log->SwitchDrawType();
    }
    if (auto* well = dynamic_cast<TVClass_DrawWell*>(e); well && ATheAction == 212) well->SetNewHorScale();
    // The annotations span the whole section: placing them again is all they need.
    if (kind == VLOT_DrawSectionObjectInfo) return UpdateObjectInfo();
    if (kind == VLOT_DrawSectionHorScale) return UpdateHorizontalScale();
    if (kind == VLOT_DrawGraphicLegend) return UpdateLegendPosition();
    // The first group only redraws, the other two calculate as well; actions without a case go
    // straight on to the placing below.
    switch (ATheAction) {
      case 201: case 209:
        e->PropertyChangeRedraw(ASender);
        break;
      case 202: case 211: case 213:
        e->WithRenderCanvas([e, ASender](TVDeviceContext* ADC) { e->PropertyChangeCalcDraw(ADC, ASender); });
        break;
      case 203: case 204: case 212:
        e->PropertyChangeCalcDrawPictDC();
        break;
      default:
        break;
    }
    // Placing reads the sizes just calculated. The section's extents can only grow here, because
    // their start values are set in CalculateSection.
    PlaceObjectElements(*o);
  }
  // These are the kinds that the passes of CollectLegendItems draw from. A kind added there has to
  // be added here too, or its changes would not reach the legend. The position follows the items,
  // as new items can alter the legend's drawing.
  if (kind == VLOT_DrawLog || kind == VLOT_DrawGWater || kind == VLOT_DrawSamples || kind == VLOT_DrawSymbolLog) {
    CollectLegendItems();
    UpdateLegendPosition();
  }
}

// Builds the legend from nothing, one item type after another, each time going through all visible
// scenes and constructible objects. A type has a list of its own, so that Compact works on the
// items of that type and not across types.
void TVClass_Section::CollectLegendItems() {
  TVClass_LegendItems* items = LegendItems();
  TVClass_SectionScenes* scenes = SectionScenes();
  TVClass_SectionObjects* objects = SectionObjects();
  if (!items || !scenes || !objects) return;
  items->FreeAll();
  struct TPass {
    // Becomes a single bit of a quint8 when the items are collected, so the types used here need
    // values below 8.
    TLegendItemType Type;
    std::initializer_list<quint8> Kinds;
  };
  // The order of the rows is the order of the groups in the legend.
  const TPass passes[] = {
      {legit_LayerMainSign, {VLOT_DrawLog}},
      {legit_LayerSubSign, {VLOT_DrawLog}},
      {legit_LayerComponent, {VLOT_DrawLog}},
      {legit_Consistency, {VLOT_DrawLog, VLOT_DrawSymbolLog}},
      {legit_MeasurementPoint, {VLOT_DrawLog}},
      {legit_Samples, {VLOT_DrawSamples}},
      {legit_Groundwater, {VLOT_DrawGWater}},
  };
  std::unique_ptr<TVClass_LegendItems> pass = TVClass_LegendItems::CreateRoot();
  for (const TPass& p : passes) {
    for (qint32 i = 0; i < scenes->Count(); ++i) {
      const TVClass_SectionScene* scene = scenes->Scene(i);
      if (!scene || !scene->SceneVisible()) continue;
      const quint8 kind = scene->SceneObjectType();
      if (std::find(p.Kinds.begin(), p.Kinds.end(), kind) == p.Kinds.end()) continue;
      for (qint32 k = 0; k < objects->Count(); ++k)
        if (const TVClass_SectionObject* o = objects->Object(k); o && IsConstructible(*o))
          if (TVClass_GraphicElementar* e = FindObjectSceneElement(*o, *scene))
            e->LEGEND_CollectItems(quint8(1u << p.Type), pass.get());
    }
    pass->Compact();
    items->AddCollectionClassItems(pass.get());
    // Emptied so that the next type does not bring these items a second time.
    pass->FreeAll();
  }
  // What the "~" of names and levels means, where a borehole stands at an assumed ground.
  if (HasAssumedGround()) items->AddItem(GetMsgText(kAssumedGroundLegendMsg), legit_NotSpecified);
}

// ---- Page projection from the placed objects --------------------------------------------------

qint32 TVClass_Section::SectionProjectionOK(TVClass_ProjectionParams* AAdjustedProjectionParams) {
  // Returns 0 when the projection can be derived; 1 without a document, page or frame, 2 without
  // elevation information, 3 without a log in the frame, and 4 if the frame's object is not found
  // in the section. With a null parameter object it only makes this check, though the log's
  // placing record is still set.
  CalcSectionPointsDistance();
  TVClass_Graphic* graphic = GetGraphic();
  TVClass_GraphicObjects* list = graphic ? graphic->GetGraphicObjects() : nullptr;
  TVClass_GraphicPage* page = graphic ? graphic->GetGraphicPageClass() : nullptr;
  if (!list || !page) return 1;
  // The leftmost frame is the reference by which paper and world are tied together.
  auto* frame = dynamic_cast<TVClass_GraphicGroup*>(list->ELEMENTS_FindMostLeft(OTypeSet({VLOT_SObjectFrame}), false));
  if (!frame) return 1;
  const auto* data = dynamic_cast<const IVardokObjectFrame*>(frame);
  double elevation = 0;
  qint32 paperY = 0;
  if (!data || !data->DATA_GetElevationInfo(elevation, paperY)) return 2;
  TVClass_GraphicElementar* log = nullptr;
  const TVClass_GraphicObjects* members = frame->GroupObjects();
  for (qint32 i = 0; !log && i < members->Count(); ++i)
    if (TVClass_GraphicElementar* e = members->Element(i); e && KindOf(*e) == VLOT_DrawLog) log = e;
  if (!log) return 3;
  // The log's position becomes the page's placing record, whose point the paper origin takes.
  log->SetPosPoint(1, 0, 0, 0);
  const auto* sectionFrame = dynamic_cast<const IVardokSectionObjectFrame*>(frame);
  // The object is found by the project and location ids that the frame knows.
  const TVClass_SectionObject* object =
      sectionFrame && SectionObjects()
          ? SectionObjects()->ReturnBrg(data->DATA_FrameProjectID(), sectionFrame->SECTION_LocationID())
          : nullptr;
  if (!object) return 4;
  const TVClass_SectionParams* params = SectionParams();
  params->PrepareProjectionParams(AAdjustedProjectionParams, 0);
  if (!AAdjustedProjectionParams) return 0;
  const TVL_ObjPKoord& point = page->ObjPosPoint();
  const double metresPerPaper = params->HorizontalScale() / 10000;
  // A scale of 0 has no paper distance: the frame's own position stands.
  const qint64 along = metresPerPaper == 0 ? 0 : Round(GetSectionDistance(*object) / metresPerPaper);
  // At a horizontal scale of 1000 a paper unit is 0.1, so an object 25 along the line gives 250,
  // added to the point's x. The sum is made in 64 bits and then held within the range of qint32.
  AAdjustedProjectionParams->SetPaperPosX(SaturateInt32(along + point.ObjPointX1));
  AAdjustedProjectionParams->SetPaperPosY(point.ObjPointY1);
  // Given in hundredths: an elevation of 55.2 becomes 5520.
  AAdjustedProjectionParams->SetWorldPosY(elevation * 100);
  return 0;
}
