/*
 * Models a cross section cut along a polyline on the map. Objects lie on a vertex of the line or
 * are projected at right angles onto one of its segments, and the distance along the line then
 * becomes the horizontal axis on paper. Most of the work shares three pieces of state: the
 * calculation coordinates of each object, its position type, and the StartDistance values.
 * CalcSectionPointsDistance has to refresh the vertex distances before anything measures along the
 * line. Scene ids kept on the objects mirror the section's scene list, so adding or removing a
 * scene touches both. Changes end in SectionObjectsChanged or SectionDimensionChanged, which
 * recalculate the section and refresh the graphic.
 */
#include "graphics/sections/cross_sections.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_links.h"
#include "data/databases/document_structure.h"
#include "data/databases/object_registry.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "model/dictionaries/id_list.h"

#include "core/name_value_lists.h"
#include "graphics/elements/data/graphic_element_attributes.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/sections/legacy_section_import.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/document/ungenerate_import.h"
#include "graphics/document/world_3d_objects.h"
#include "drawing/world_points_3d.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "drawing/poly_points.h"
#include "drawing/world_system.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/tables/record.h"

// The idents in these lists are the numbers that InitProperties and GetObjectAs use below, so both
// sides have to agree. Collections use ident 0 for the type of their items. LocationID is declared
// as a 16 bit value, which is why wider location numbers are narrowed before they are compared or
// stored.
VARDOK_IMPLEMENT_CLASS(TVClass_SectionPoint, TV_Vardok, 219,
                       {1, "XCoord", "TV_PropertyReal"},
                       {2, "YCoord", "TV_PropertyReal"},
                       {3, "ProjectID", "TV_PropertyString"},
                       {4, "LocationID", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionPoints, TV_Vardok, 220, {0, "SectionPoint", "TVClass_SectionPoint"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectScenePosition, TV_Vardok, 1000,
                       {1, "SceneID", "TV_PropertyWord32"},
                       {2, "X", "TV_PropertyInt32"},
                       {3, "Y", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjectScenePositions, TV_Vardok, 1001,
                       {0, "ScenePosition", "TVClass_SectionObjectScenePosition"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObject, TV_Vardok, 216,
                       {1, "ProjectID", "TV_PropertyString"},
                       {2, "LocationID", "TV_PropertyInt16"},
                       {3, "ShortName", "TV_PropertyString"},
                       {4, "LongName", "TV_PropertyString"},
                       {5, "XCoord", "TV_PropertyReal"},
                       {6, "YCoord", "TV_PropertyReal"},
                       {7, "ZCoordB", "TV_PropertyReal"},
                       {8, "ZCoordE", "TV_PropertyReal"},
                       {9, "XCalcCoord", "TV_PropertyReal"},
                       {10, "YCalcCoord", "TV_PropertyReal"},
                       {11, "XIntersectCoord", "TV_PropertyReal"},
                       {12, "YIntersectCoord", "TV_PropertyReal"},
                       {13, "LineSection", "TV_PropertyInt16"},
                       {14, "PositionType", "TV_PropertyByte"},
                       {15, "SceneIDs", "TVClass_IDList"},
                       {16, "GraphicLayerID", "TV_PropertyInt16"},
                       {17, "ScenePositions", "TVClass_SectionObjectScenePositions"},
                       {18, "EPSG", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionObjects, TV_Vardok, 217, {0, "SectionObject", "TVClass_SectionObject"})
VARDOK_IMPLEMENT_CLASS(TVClass_Section, TV_Vardok, 223,
                       {1, "SectionObjects", "TVClass_SectionObjects"},
                       {2, "ProjectList", "TVClass_ProjectList"},
                       {3, "SectionParams", "TVClass_SectionParams"},
                       {4, "SectionPoints", "TVClass_SectionPoints"},
                       {5, "SectionScenes", "TVClass_SectionScenes"},
                       {6, "SectionName", "TV_PropertyString"},
                       {7, "LegendItems", "TVClass_LegendItems"})
VARDOK_IMPLEMENT_CLASS(TVClass_Sections, TV_Vardok, 343, {0, "Section", "TVClass_Section"})
VARDOK_IMPLEMENT_CLASS(TVClass_Siteplans, TV_Vardok, 792, {0, "SitePlan", "TVClass_SitePlan"})

void TVClass_SectionPoint::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyString>(3);
  // A location of -1 marks a vertex that is not tied to an object. The distance methods test for
  // exactly this value before they look up an object, so another default would send free vertices
  // through that lookup.
  if (InitProperty<TV_PropertyInt16>(4)) SetLocationID(-1);
}

void TVClass_SectionPoints::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionPoint::StaticClass());
}

void TVClass_SectionPoints::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionPoint::StaticClass();
}

TVClass_SectionPoint* TVClass_SectionPoints::Point(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionPoint*>(CollectionItemClass(AIndex));
}

// The paper position goes into plain members of the point, while world position, project and
// location are stored as properties. A vertex drawn freely passes an empty project and location
// -1.
TVClass_SectionPoint* TVClass_SectionPoints::AddPoint(double AX, double AY, qint32 APaperX, qint32 APaperY,
                                                      const QString& AProjectID, qint16 ALocationID) {
  auto* p = AddClassToCollection<TVClass_SectionPoint>();
  p->SetXCoord(AX);
  p->SetYCoord(AY);
  p->PapX = APaperX;
  p->PapY = APaperY;
  p->SetProjectID(AProjectID);
  p->SetLocationID(ALocationID);
  return p;
}

// Compares without tolerance, so it finds a vertex only if the caller passes the very coordinates
// that were stored in it. Callers that are about to change an object's coordinates must therefore
// look up the vertex first. The first match wins if the line passes a place twice.
TVClass_SectionPoint* TVClass_SectionPoints::FindSectionPoint(double AX, double AY) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionPoint* p = Point(i); p && p->XCoord() == AX && p->YCoord() == AY) return p;
  return nullptr;
}

// Without vertices the limits stay inverted, with the minimum at 1E27 and the maximum at -1E27. A
// caller can recognise the empty line by a minimum greater than the maximum.
void TVClass_SectionPoints::GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const {
  MinR = MinH = 1E27;
  MaxR = MaxH = -1E27;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_SectionPoint* p = Point(i);
    if (!p) continue;
    MinR = std::min(MinR, p->XCoord());
    MaxR = std::max(MaxR, p->XCoord());
    MinH = std::min(MinH, p->YCoord());
    MaxH = std::max(MaxH, p->YCoord());
  }
}

void TVClass_SectionPoints::SaveAsUngenerateLin(const QString& FileName) const {
  auto line = TVClass_PolyPoints::CreateRoot();
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionPoint* p = Point(i)) line->AddPoint(0, 0, p->XCoord(), p->YCoord());
  line->SaveToUngenerate(FileName, true, false);
}

void TVClass_SectionObjectScenePosition::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyInt32>(3);
}

void TVClass_SectionObjectScenePositions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionObjectScenePosition::StaticClass());
}

void TVClass_SectionObjectScenePositions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionObjectScenePosition::StaticClass();
}

TVClass_SectionObjectScenePosition* TVClass_SectionObjectScenePositions::Position(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionObjectScenePosition*>(CollectionItemClass(AIndex));
}

TVClass_SectionObjectScenePosition* TVClass_SectionObjectScenePositions::FindPosition(quint32 ASceneID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObjectScenePosition* p = Position(i); p && p->SceneID() == ASceneID) return p;
  return nullptr;
}

// Creates the entry on first use, so there is at most one entry per scene as long as entries are
// made here. Use FindPosition or GetPosition where a mere query must not add anything.
TVClass_SectionObjectScenePosition* TVClass_SectionObjectScenePositions::PositionNeed(quint32 ASceneID) {
  if (TVClass_SectionObjectScenePosition* p = FindPosition(ASceneID)) return p;
  auto* p = AddClassToCollection<TVClass_SectionObjectScenePosition>();
  p->SetSceneID(ASceneID);
  return p;
}

// A scene without an entry gives (0, 0), the same answer as an entry stored at (0, 0). Code that
// must tell the two apart has to call FindPosition.
QPoint TVClass_SectionObjectScenePositions::GetPosition(quint32 ASceneID) const {
  const TVClass_SectionObjectScenePosition* p = FindPosition(ASceneID);
  return p ? QPoint(p->X(), p->Y()) : QPoint(0, 0);
}

void TVClass_SectionObjectScenePositions::DeletePosition(quint32 ASceneID) {
  if (TVClass_SectionObjectScenePosition* p = FindPosition(ASceneID)) p->FreeMySelf();
}

void TVClass_SectionObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  for (const qint32 ident : {5, 6, 7, 8, 9, 10, 11, 12}) InitProperty<TV_PropertyReal>(ident);
  // The index of the segment an object is projected onto counts from 0, so -1 means none.
  // GetSectionDistance answers 0 for such an object if it is not placed directly.
  if (InitProperty<TV_PropertyInt16>(13)) SetLineSection(-1);
  InitProperty<TV_PropertyByte>(14);
  InitVardokClass<TVClass_IDList>(15, 15);
  InitProperty<TV_PropertyInt16>(16);
  InitVardokClass<TVClass_SectionObjectScenePositions>(17, 17);
  InitProperty<TV_PropertyWord32>(18);
}

void TVClass_SectionObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ObjectFrame = nullptr;
}

void TVClass_SectionObject::FreeRuntimeData() {
  // The document owns the frame.
  ObjectFrame = nullptr;
  inherited::FreeRuntimeData();
}

// The sort key is the distance along the section, which is a runtime value. It has to be written
// by SortObjectsByDistance before the collection is sorted, and unplaced objects carry -1 there.
TVardokVariant TVClass_SectionObject::GetSortValue() const { return TVardokVariant(StartDistance); }

TVClass_IDList* TVClass_SectionObject::SceneIDs() const { return GetObjectAs<TVClass_IDList>(15); }

// Measures how far the object lies off the line, from its calculation coordinates to the foot of
// the perpendicular. An object at (30, 70) with its foot at (33, 74) gives the root of 9 + 16, so
// 5. Directly placed and unplaced objects give 0.
double TVClass_SectionObject::ProjectionDistance() const {
  if (PositionType() != spt_projection) return 0;
  return std::sqrt(std::pow(XCalcCoord() - XIntersectCoord(), 2) + std::pow(YCalcCoord() - YIntersectCoord(), 2));
}

// This is the straight distance on the map, not the distance along the section. Around a bend of
// the line it is shorter than the difference of the two StartDistance values would suggest.
double TVClass_SectionObject::CalcDistanceBetween(const TVClass_SectionObject& AOther) const {
  const double dx = std::abs(AOther.XCalcCoord() - XCalcCoord());
  const double dy = std::abs(AOther.YCalcCoord() - YCalcCoord());
  return std::sqrt(dx * dx + dy * dy);
}

// Also serves as the null guard for ObjectFrame and its first data object.
// HasObjectsWithTableClassData dereferences both right after this test, so dropping one of the
// conditions would break that caller.
bool TVClass_SectionObject::CanUsedForConstruction() const {
  return PositionType() != spt_none && ObjectFrame && ObjectFrame->GetDATA_FirstObject();
}

void TVClass_SectionObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionObject::StaticClass());
}

void TVClass_SectionObjects::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Remembers how many objects were placed when the section was loaded. FinishSection takes the
  // count anew once the user's work has been accepted.
  LoadedUsedObjectCount = SchnittBrgC();
}

void TVClass_SectionObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionObject::StaticClass();
}

QString TVClass_SectionObjects::GetUserClassName() const { return GetMsgText(1408); }

TVClass_SectionObject* TVClass_SectionObjects::Object(qint32 AIndex) const {
  return dynamic_cast<TVClass_SectionObject*>(CollectionItemClass(AIndex));
}

// Returns false for an empty collection and leaves the limits inverted at 1e27 and -1e27, so they
// must not be used then. Unplaced objects count as well, since the map has to show what can still
// be picked. A lone object at x = 200 gives a range from 150 to 250.
bool TVClass_SectionObjects::CalcMinMax(double& AMinR, double& AMinH, double& AMaxR, double& AMaxH) const {
  AMinR = AMinH = 1e27;
  AMaxR = AMaxH = -1e27;
  if (Count() == 0) return false;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionObject* o = Object(i)) {
      AMinR = std::min(AMinR, o->XCalcCoord());
      AMaxR = std::max(AMaxR, o->XCalcCoord());
      AMinH = std::min(AMinH, o->YCalcCoord());
      AMaxH = std::max(AMaxH, o->YCalcCoord());
    }
  // A single value still gives the map something to show.
  if (AMinR == AMaxR) {
    AMinR -= 50;
    AMaxR += 50;
  }
  if (AMinH == AMaxH) {
    AMinH -= 50;
    AMaxH += 50;
  }
  return true;
}

// AW is half the side of the square around the object's map position. The lower edge belongs to it
// and the upper does not: with MapPapX = 100 and AW = 5, x from 95 to 104 hits. Where squares
// overlap, the object with the lower index is returned, not the nearest one.
TVClass_SectionObject* TVClass_SectionObjects::FirstInRect(const QPoint& AMPoint, qint32 AW) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i); o && AMPoint.x() >= o->MapPapX - AW && AMPoint.x() < o->MapPapX + AW &&
                                              AMPoint.y() >= o->MapPapY - AW && AMPoint.y() < o->MapPapY + AW)
      return o;
  return nullptr;
}

// Drops the positions together with the ids, because a position is looked up by scene id.
// Placements made per scene are lost, even if the same ids are added again afterwards.
void TVClass_SectionObjects::ResetSceneIDs() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i)) {
      o->SceneIDs()->FreeAll();
      o->ScenePositions()->FreeAll();
    }
}

void TVClass_SectionObjects::AddSceneID(quint8 ASceneID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i)) o->SceneIDs()->AddNotExistingID(ASceneID);
}

// The position has to go with the id. If the number is later given to a new scene, that scene
// would otherwise pick up the old position.
void TVClass_SectionObjects::DeleteSceneID(quint8 ASceneID) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i)) {
      o->SceneIDs()->DeleteID(ASceneID);
      o->ScenePositions()->DeletePosition(ASceneID);
    }
}

bool TVClass_SectionObjects::HasObjectsWithTableClassData() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionObject* o = Object(i); o && o->CanUsedForConstruction())
      if (const TVClass_VardokObject* loaded = o->ObjectFrame->GetDATA_FirstObject()->LoadedObject;
          loaded && loaded->TABLES_HasStructuresWithTableClassData())
        return true;
  return false;
}

bool TVClass_SectionObjects::HasProjectedObjects() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionObject* o = Object(i);
        o && o->CanUsedForConstruction() && o->PositionType() == spt_projection)
      return true;
  return false;
}

// The index may lie beyond the end: with 4 objects and index 9 the search begins at 3. Unplaced
// objects are passed over, and so is the object at the given index itself.
TVClass_SectionObject* TVClass_SectionObjects::FindPreviousObjectInSection(qint32 ACurrentIndex) const {
  for (qint32 i = std::min(ACurrentIndex, Count()) - 1; i >= 0; --i)
    if (TVClass_SectionObject* o = Object(i); o && o->PositionType() != spt_none) return o;
  return nullptr;
}

// Any negative index begins the search at 0, so -1 asks for the first placed object. An index at
// or past the end gives null.
TVClass_SectionObject* TVClass_SectionObjects::FindNextObjectInSection(qint32 ACurrentIndex) const {
  for (qint32 i = std::max(ACurrentIndex + 1, 0); i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i); o && o->PositionType() != spt_none) return o;
  return nullptr;
}

// Takes the first and last placed object in collection order, not the smallest and largest PapX.
// The result spans the section only while the collection is sorted by distance. Both values are 0
// if nothing is placed.
void TVClass_SectionObjects::GetObjectsStartEnd(qint32& APapXStart, qint32& APapXEnd) const {
  APapXStart = APapXEnd = 0;
  bool first = true;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionObject* o = Object(i); o && o->PositionType() != spt_none) {
      if (first) APapXStart = o->PapX;
      first = false;
      APapXEnd = o->PapX;
    }
}

// Counts the objects that take part in the section, directly or by projection. Objects that were
// merely loaded for choosing have the type spt_none and do not count.
qint32 TVClass_SectionObjects::SchnittBrgC() const {
  qint32 placed = 0;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SectionObject* o = Object(i); o && o->PositionType() != spt_none) ++placed;
  return placed;
}

TVClass_SectionObject* TVClass_SectionObjects::FindSectionObjectByLayer(qint32 ALayer) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i); o && o->PositionType() != spt_none && o->GraphicLayerID() == ALayer)
      return o;
  return nullptr;
}

// Project and location together identify an object within the section. AddQueryResult relies on
// this lookup to keep an object from entering twice, and the distance methods use it to get from a
// vertex to its object.
TVClass_SectionObject* TVClass_SectionObjects::ReturnBrg(const QString& APrjID, qint16 ALocID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i); o && o->ProjectID() == APrjID && o->LocationID() == ALocID) return o;
  return nullptr;
}

// Allows less than 0.009 of difference on each axis separately. A vertex at x = 100.005 meets an
// object at x = 100, while one at 100.01 misses it. This is looser than FindSectionPoint, because
// the vertices compared here come from a drawn or imported line.
TVClass_SectionObject* TVClass_SectionObjects::FirstOnPnt(double ARX, double ARY) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SectionObject* o = Object(i);
        o && std::abs(o->XCalcCoord() - ARX) < 0.009 && std::abs(o->YCalcCoord() - ARY) < 0.009)
      return o;
  return nullptr;
}

void TVClass_Section::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SectionObjects>(1, 1);
  InitVardokClass<TVClass_ProjectList>(2, 2);
  InitVardokClass<TVClass_SectionParams>(3, 3);
  InitVardokClass<TVClass_SectionPoints>(4, 4);
  InitVardokClass<TVClass_SectionScenes>(5, 5);
  InitProperty<TV_PropertyString>(6);
  InitVardokClass<TVClass_LegendItems>(7, 7);
}

QString TVClass_Section::GetUserClassName() const {
  return SectionName().isEmpty() ? GetMsgText(2382) : SectionName();
}

TVClass_ProjectList* TVClass_Section::ProjectList() const { return GetObjectAs<TVClass_ProjectList>(2); }

// Gives the new scene an id of its own and then enters that id in the objects, so they appear in
// the scene at once. The order matters: entering it earlier would spread the old id. If no
// positive id comes back, the scene keeps the one it has.
void TVClass_Section::SceneAdded(TV_Vardok* AScene) {
  auto* scene = dynamic_cast<TVClass_SectionScene*>(AScene);
  const TVClass_SectionScenes* scenes = SectionScenes();
  if (!scene || !scenes) return;
  // The scene itself holds id 0 until now, so it never takes a free id away.
  if (const qint32 id = scenes->GetFreeSceneID(); id > 0) scene->SetID(quint8(id));
  if (TVClass_SectionObjects* objects = SectionObjects()) objects->AddSceneID(scene->ID());
}

TVClass_SectionScenes* TVClass_Section::SectionScenes() const { return GetObjectAs<TVClass_SectionScenes>(5); }

// Layer 0 stands for an object that has not been given a layer yet, as after duplicating a
// section. Listing it would claim a layer that belongs to no object here.
QList<qint32> TVClass_Section::GetLayerNumbers() const {
  QList<qint32> layers;
  const TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (const TVClass_SectionObject* o = objects->Object(i);
        o && o->PositionType() != spt_none && o->GraphicLayerID() != 0)
      layers.append(o->GraphicLayerID());
  return layers;
}

bool TVClass_Section::IsLayerOfSection(qint32 ALayer) const {
  return SectionObjects() && SectionObjects()->FindSectionObjectByLayer(ALayer);
}

// Empties the objects, the project list and the section points, which are the children 1, 2 and 4.
// Parameters, scenes, name and legend items stay, so a new placing can begin with the same
// settings. The children themselves remain and are only emptied.
void TVClass_Section::FreePlacingWork() {
  for (const qint32 child : {1, 2, 4})
    if (TV_Vardok* c = FindChildObject(child)) c->FreeAll();
  WorkStarted = false;
}

// Two kinds of scenes, reports and charts, need the data of the objects behind them, and so do
// objects whose structures carry table class data. One such case is enough to require the link.
bool TVClass_Section::NeedsObjectLink() const {
  const TVClass_SectionScenes* scenes = SectionScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = scenes->Scene(i);
        scene && (scene->SceneObjectType() == VLOT_DrawReport || scene->SceneObjectType() == VLOT_DrawVDChart))
      return true;
  return SectionObjects() && SectionObjects()->HasObjectsWithTableClassData();
}

// The dialog is needed only if work has begun, at least one object is placed, and the data is
// required but not yet linked. With LinkToObjects already set there is nothing to decide, and
// SectionStop goes on without asking.
bool TVClass_Section::MustShowFinishSectionDialog() const {
  const TVClass_SectionParams* params = SectionParams();
  return WorkStarted && SectionObjects() && SectionObjects()->SchnittBrgC() > 0 && params &&
         !params->LinkToObjects() && NeedsObjectLink();
}

bool TVClass_Section::FinishSection(bool AUserCallOptions, const TSectionFinishDialog& ADialog) {
  TVClass_SectionParams* params = SectionParams();
  // The old setting has to be read before the next lines may switch the link on. The comparison
  // further down would otherwise miss that change and leave the object frames as they were.
  const bool before = params->LinkToObjects();
  const bool needsLink = NeedsObjectLink();
  if (needsLink) params->SetLinkToObjects(true);
  bool proposal = params->LinkToObjects();
  // The second argument is false when the link is required, true when there is a free choice.
  // Without a dialog the proposal stands. A refusal ends here, before the object count is renewed
  // or a frame is relinked.
  if (ADialog && !ADialog(this, !needsLink, proposal)) return false;
  if (TVClass_SectionObjects* objects = SectionObjects()) objects->LoadedUsedObjectCount = objects->SchnittBrgC();
  params->SetLinkToObjects(proposal);
  // Relinking is done only when the setting really changed. The data refresh needs both a call
  // from the user's options and a link that is now on, so SectionStop, which passes false, does
  // not set it off.
  if (proposal != before) {
    TVClass_SectionObjects* objects = SectionObjects();
    for (qint32 i = 0; objects && i < objects->Count(); ++i)
      if (TVClass_SectionObject* o = objects->Object(i); o && o->PositionType() != spt_none) RelinkObjectFrame(*o);
    if (TVClass_Graphic* graphic = GetGraphic()) graphic->SetBadGraph();
    if (AUserCallOptions && proposal) SectionObjectsChanged(socfl_RefreshObjectData);
  }
  return true;
}

// Turns the legend scene into free elements of the graphic: the scene's element writes its parts
// into the graphic's object list, then element and scene are released. Scenes of other types, or
// without an element or a graphic, are left alone.
void TVClass_Section::BreakOffLegendScene(TV_Vardok* AScene) {
  auto* scene = dynamic_cast<TVClass_SectionScene*>(AScene);
  if (!scene || scene->SceneObjectType() != VLOT_DrawGraphicLegend) return;
  auto* element = dynamic_cast<TVClass_GraphicElementar*>(scene->FrameInfoHandler);
  auto* graphic = static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
  TVClass_GraphicObjects* list = graphic ? graphic->GetGraphicObjects() : nullptr;
  if (!element || !list) return;
  element->DRAW_GetElementList(list, graphic->UIScreenWorld, graphic->ActLayer());
  // The scene goes, and with it the element the section made for it.
  scene->FrameInfoHandler = nullptr;
  element->FreeMySelf();
  scene->FreeMySelf();
}

void TVClass_Section::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SchnittLCMM = SchnittHCMM = 0;
  MaxElevation = 0;
  // WorkStarted is not kept with the document, so a loaded section begins as not started and
  // SectionStart does its full work once.
  WorkStarted = false;
  MinSectionXCoord = MaxSectionXCoord = MinSectionYCoord = MaxSectionYCoord = FMaxExtend = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
}

TVClass_SectionParams* TVClass_Section::SectionParams() const { return GetObjectAs<TVClass_SectionParams>(3); }
TV_Vardok* TVClass_Section::GetSectionParams() const { return SectionParams(); }

// Gives each vertex after the first the length of the segment that leads to it, not a running
// total. For (0, 0), (30, 40), (30, 100) vertex 1 gets 50 and vertex 2 gets 60. Vertex 0 is not
// written, and a line of fewer than two vertices leaves the values as they are. Methods that add
// up distances need this to have run since the line or an object on it last moved.
void TVClass_Section::CalcSectionPointsDistance() {
  const TVClass_SectionPoints* points = SectionPoints();
  if (!points || points->Count() < 2) return;
  const TVClass_SectionObjects* objects = SectionObjects();
  // A vertex on an object counts where the object is.
  const auto coords = [&](const TVClass_SectionPoint& APoint) {
    if (APoint.LocationID() != -1 && objects)
      if (const TVClass_SectionObject* o = objects->ReturnBrg(APoint.ProjectID(), APoint.LocationID()))
        return std::pair(o->XCalcCoord(), o->YCalcCoord());
    return std::pair(APoint.XCoord(), APoint.YCoord());
  };
  for (qint32 i = 1; i < points->Count(); ++i) {
    TVClass_SectionPoint* p = points->Point(i);
    const auto [x1, y1] = coords(*points->Point(i - 1));
    const auto [x2, y2] = coords(*p);
    p->StartDistance = std::hypot(x2 - x1, y2 - y1);
  }
}

// The objects stay in the section and only lose their placing, so they can be used again for the
// next line.
void TVClass_Section::ClearSchnittLine() {
  if (TVClass_SectionPoints* points = SectionPoints()) points->FreeAll();
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i)) o->SetPositionType(spt_none);
}

// The old line is cleared first, so passing null or an empty collection is a way to remove it.
// Only item 0 is looked at. A vertex that meets an object ties itself to that object and places it
// directly, and the remaining objects stay unplaced, since nothing is projected here.
void TVClass_Section::LoadSectionLine(const TV_Vardok* ANewPolys) {
  ClearSchnittLine();
  if (!ANewPolys || ANewPolys->Count() == 0) return;
  const auto* polyline = dynamic_cast<const TVClass_DrawPolyLine*>(ANewPolys->CollectionItemClass(0));
  const TVClass_PolyPoints* polyPoints = polyline ? polyline->PolyPoints() : nullptr;
  TVClass_SectionPoints* points = SectionPoints();
  for (qint32 i = 0; polyPoints && points && i < polyPoints->Count(); ++i) {
    const TVClass_PolyPoint* p = polyPoints->PointAt(i);
    QString project;
    qint16 location = -1;
    if (TVClass_SectionObject* o = SectionObjects() ? SectionObjects()->FirstOnPnt(p->RX(), p->RY()) : nullptr) {
      o->SetPositionType(spt_direct);
      project = o->ProjectID();
      location = o->LocationID();
    }
    points->AddPoint(p->RX(), p->RY(), 0, 0, project, location);
  }
}

void TVClass_Section::LoadSectionLine(const QString& AFileName) {
  auto* graphic = static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
  if (!graphic) return;
  auto polys = TVClass_GraphicObjects::CreateRuntime(graphic);
  TVL_ELM_UngResult result;
  graphic->OBJECTS_LoadUngenerateLin(polys.get(), AFileName, 0, result);
  // Only the first polyline read counts.
  for (qint32 i = 0; i < polys->Count(); ++i)
    if (dynamic_cast<TVClass_DrawPolyLine*>(polys->CollectionItemClass(i))) {
      // The other overload reads item 0 alone, so the polyline is copied into a collection of its
      // own. A file without a polyline never gets this far, and the existing section line then
      // stays untouched.
      auto first = TVClass_GraphicObjects::CreateRuntime(graphic);
      first->AddClassCopyToCollection(polys->CollectionItemClass(i));
      LoadSectionLine(first.get());
      return;
    }
}

// Tries every segment and keeps the foot of the shortest perpendicular. Segments for which
// GetPerpendicularFoot finds no foot are skipped. Between equal distances the earlier segment wins
// because the comparison is strict. The object is written only on success, so on false the caller
// decides what becomes of its old placing.
bool TVClass_Section::CheckVerticalIntersection(TVClass_SectionObject& ASectionObject) const {
  const TVClass_SectionPoints* points = SectionPoints();
  if (!points || points->Count() < 2) return false;
  double best = 1e27, footX = 0, footY = 0;
  qint32 segment = -1;
  const double ox = ASectionObject.XCalcCoord(), oy = ASectionObject.YCalcCoord();
  for (qint32 i = 0; i + 1 < points->Count(); ++i) {
    const TVClass_SectionPoint* a = points->Point(i);
    const TVClass_SectionPoint* b = points->Point(i + 1);
    double fx = 0, fy = 0;
    if (!GetPerpendicularFoot(a->XCoord(), a->YCoord(), b->XCoord(), b->YCoord(), ox, oy, fx, fy)) continue;
    if (const double d = std::hypot(ox - fx, oy - fy); d < best) {
      best = d;
      segment = i;
      footX = fx;
      footY = fy;
    }
  }
  if (segment < 0) return false;
  ASectionObject.SetXIntersectCoord(footX);
  ASectionObject.SetYIntersectCoord(footY);
  ASectionObject.SetLineSection(qint16(segment));
  ASectionObject.SetPositionType(spt_projection);
  return true;
}

// Projects the projected objects again after the line or coordinates changed. The result is true
// only if an object lost its placing. Feet that merely moved do not count, so callers still have
// to recalculate the section on false.
bool TVClass_Section::CheckProjectedObjects() {
  bool changed = false;
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i);
        o && o->PositionType() == spt_projection && !CheckVerticalIntersection(*o)) {
      o->SetPositionType(spt_none);
      changed = true;
    }
  return changed;
}

double TVClass_Section::GetSectionDistance(const TVClass_SectionObject& AObject) const {
  const TVClass_SectionPoints* points = SectionPoints();
  if (!points) return 0;
  double distance = 0;
  // A direct object is found by the vertex tied to it, and the segment lengths up to that vertex
  // are added. With lengths 0, 50 and 60, an object on vertex 2 lies at 110. If no vertex names
  // the object, the loop runs through and gives the length of the whole line.
  if (AObject.PositionType() == spt_direct) {
    for (qint32 i = 0; i < points->Count(); ++i) {
      const TVClass_SectionPoint* p = points->Point(i);
      distance += p->StartDistance;
      if (p->ProjectID() == AObject.ProjectID() && p->LocationID() == AObject.LocationID()) break;
    }
    return distance;
  }
  const qint32 segment = AObject.LineSection();
  if (segment < 0 || segment >= points->Count()) return 0;
  // For a projected object the full segments before its own are added first, then the way from the
  // start of its segment to the foot. With segment lengths 50 and 60, an object on segment 1 whose
  // foot lies 20 past vertex 1 comes to 70.
  for (qint32 i = 1; i <= segment; ++i) distance += points->Point(i)->StartDistance;
  const TVClass_SectionPoint* start = points->Point(segment);
  double sx = start->XCoord(), sy = start->YCoord();
  // The start of the segment is taken from the tied object, as CalcSectionPointsDistance does it.
  // Both parts of the sum would otherwise refer to different places when vertex and object differ
  // slightly.
  if (start->LocationID() != -1 && SectionObjects())
    if (const TVClass_SectionObject* o = SectionObjects()->ReturnBrg(start->ProjectID(), start->LocationID())) {
      sx = o->XCalcCoord();
      sy = o->YCalcCoord();
    }
  return distance + std::hypot(AObject.XIntersectCoord() - sx, AObject.YIntersectCoord() - sy);
}

// Reverses the projection: APX / 100 is the distance along the line, APY / 100 becomes the height.
// For the vertices (0, 0), (30, 40), (30, 100), APX = 8000 means 80 along the line. That is 30
// into the segment of length 60, so the result is (30, 70). On false the outputs are not written.
bool TVClass_Section::CalcWorldVertex(double APX, double APY, double& ANX, double& ANY, double& ANZ) const {
  const TVClass_SectionPoints* points = SectionPoints();
  if (!points || points->Count() == 0) return false;
  const qint32 count = points->Count();
  const double d = APX / 100;
  double sum = 0;
  qint32 k = -2;
  double a = 0;
  for (qint32 i = 0; i < count; ++i) {
    sum += points->Point(i)->StartDistance;
    // The segment found ends at vertex i and so begins at i - 1, and a is the rest of the way
    // within it. A negative distance stops at vertex 0 with k = -1, which the range test below
    // turns into false.
    if (sum > d) {
      k = i - 1;
      a = d - (sum - points->Point(i)->StartDistance);
      break;
    }
  }
  if (k == -2) {
    if (d < sum) return false;
    k = count - 2;
    a = d - (sum - points->Point(count - 1)->StartDistance);
  }
  if (k < 0 || k >= count - 1) return false;
  const TVClass_SectionPoint* p1 = points->Point(k);
  const TVClass_SectionPoint* p2 = points->Point(k + 1);
  const double l = p2->StartDistance;
  // A segment of no length has no direction to go along.
  if (l == 0) return false;
  ANX = p1->XCoord() + a / l * (p2->XCoord() - p1->XCoord());
  ANY = p1->YCoord() + a / l * (p2->YCoord() - p1->YCoord());
  ANZ = APY / 100;
  return true;
}

void TVClass_Section::SortObjectsByDistance() {
  CalcSectionPointsDistance();
  TVClass_SectionObjects* objects = SectionObjects();
  if (!objects) return;
  const double factor = SectionParams() ? SectionParams()->CoordFactor() : 1;
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i))
      o->StartDistance = o->PositionType() == spt_none ? -1 : factor * GetSectionDistance(*o);
  objects->SortUp(false);
  bool first = true;
  for (qint32 i = 0; i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o) continue;
    if (o->PositionType() == spt_none) {
      o->ObjectHorPosition = sohp_none;
    } else if (first) {
      o->ObjectHorPosition = sohp_left;
      first = false;
    } else {
      // The last index can be taken as the right end because the unplaced objects are sorted to
      // the front. Keys of -1, 0, 50 and 110 give none, left, middle and right. A single placed
      // object counts as left.
      o->ObjectHorPosition = i == objects->Count() - 1 ? sohp_right : sohp_middle;
    }
  }
}

// Projects a map position onto the line and turns the distance into paper units. With a horizontal
// scale of 20000 one unit covers 2, so a distance of 50 gives 25 plus the paper origin. The return
// value 0 is also a possible position, hence the separate flag.
qint32 TVClass_Section::CalculatePaperX(double AWorldX, double AWorldY, bool& ACalculateOK) {
  ACalculateOK = false;
  auto* graphic = static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
  const TVClass_GraphicPage* page = graphic ? graphic->GetGraphicPageClass() : nullptr;
  const TVClass_ProjectionParams* projection = page ? page->GetProjectionParams() : nullptr;
  const TVClass_SectionParams* params = SectionParams();
  // A scale of 0 puts nothing anywhere on the paper.
  if (!projection || !params || params->HorizontalScale() == 0) return 0;
  CalcSectionPointsDistance();
  double distance = 0;
  if (!ProjectedDistance(AWorldX, AWorldY, distance)) return 0;
  ACalculateOK = true;
  return qint32(Round(distance / (params->HorizontalScale() / 10000))) + projection->PaperPosX();
}

// Works with a temporary object so that the projection and distance rules for real objects apply
// unchanged. CheckVerticalIntersection marks it as projected, which steers GetSectionDistance into
// the segment branch. Callers must have run CalcSectionPointsDistance, which is not repeated here
// because LoadTin calls this for each point.
bool TVClass_Section::ProjectedDistance(double AX, double AY, double& ADistance, qint32* ASegment) const {
  auto probe = TVClass_SectionObject::CreateRoot();
  probe->SetXCalcCoord(AX);
  probe->SetYCalcCoord(AY);
  if (!CheckVerticalIntersection(*probe)) return false;
  if (ASegment) *ASegment = probe->LineSection();
  ADistance = GetSectionDistance(*probe);
  return true;
}

// Points without a foot on the line are left out, so the polyline can have fewer points than the
// input. The result is true as soon as one was added. The points already in APolyPoints are kept.
bool TVClass_Section::LoadTin(const TVClass_ProjectionParams& APrjSystem,
                              const QList<std::array<double, 3>>& AWorldPoints, TVClass_PolyPoints& APolyPoints) {
  CalcSectionPointsDistance();
  const TVClass_SectionParams* params = SectionParams();
  const double metresPerPaper = (params ? params->HorizontalScale() : 0) / 10000;
  const double scaleY = APrjSystem.ScaleY() / 100;
  // A scale of 0 puts no point anywhere on the paper.
  if (metresPerPaper == 0 || scaleY == 0) return false;
  bool added = false;
  for (const std::array<double, 3>& p : AWorldPoints) {
    double distance = 0;
    if (!ProjectedDistance(p[0], p[1], distance)) continue;
    const double x = std::nearbyint(distance / metresPerPaper) + APrjSystem.PaperPosX();
    // Paper y grows downwards, so the height is subtracted from the upper reference. With
    // WorldPosY = 12000, ScaleY = 200 and a height of 100 this is (120 - 100) / 2, so 10 units
    // below PaperPosY.
    const double y = std::nearbyint((APrjSystem.WorldPosY() / 100 - p[2]) / scaleY) + APrjSystem.PaperPosY();
    // Points far off the sheet stay at its outermost coordinate instead of wrapping.
    const auto paper = [](double v) { return qint32(std::clamp(v, -2147483648.0, 2147483647.0)); };
    APolyPoints.AddSimplePoint(paper(x), paper(y), false);
    added = true;
  }
  return added;
}

namespace {

// A new world object of the element, with a copy of its attribute record; the counters
// of its kind grow.
TVClass_World3DObject* AddWorldObject(TVClass_GraphicElementar& AElement, quint8 AType,
                                      TVClass_World3DObjects& AObjects3D) {
  auto* object = AObjects3D.AddClassToCollection<TVClass_World3DObject>();
  object->GraphicDrawElement = &AElement;
  object->SetObjectType(AType);
  const auto* attributes = dynamic_cast<const TVClass_GraphicElementAttributes*>(AElement.Attributes());
  if (const TVClass_Record* record = attributes ? attributes->GetAttributeRecord() : nullptr)
    object->AttributeRecord()->AssignClass(record);
  const bool attributed = attributes && !attributes->IsEmpty();
  // The kind follows the type passed in, not the class of the element. An open polyline arrives
  // here as VLOT_DrawLine and is counted among the lines.
  if (AType == VLOT_DrawPolyLine) {
    ++AObjects3D.PolyLineObjectCount;
    if (attributed) ++AObjects3D.AttrPolyLineObjectCount;
  } else {
    ++AObjects3D.LineObjectCount;
    if (attributed) ++AObjects3D.AttrLineObjectCount;
  }
  return object;
}

}  // namespace

void TVClass_Section::Create3DObjects(const TV_Vardok* AGraphicObjects, TVClass_World3DObjects& AObjects3D) {
  // The counters are reset before the early return, so a call that creates nothing leaves them at
  // 0 instead of at the values of an earlier run. AddWorldObject then only has to count up.
  AObjects3D.PolyLineObjectCount = AObjects3D.LineObjectCount = 0;
  AObjects3D.AttrPolyLineObjectCount = AObjects3D.AttrLineObjectCount = 0;
  const TVClass_SectionPoints* points = SectionPoints();
  if (!AGraphicObjects || !points || points->Count() < 2) return;
  CalcSectionPointsDistance();
  for (qint32 i = 0; i < AGraphicObjects->Count(); ++i) {
    TV_Vardok* item = AGraphicObjects->CollectionItemClass(i);
    if (auto* polyline = dynamic_cast<TVClass_DrawPolyLine*>(item)) {
      const TVClass_PolyPoints* polyPoints = polyline->PolyPoints();
      if (!polyPoints || polyPoints->Count() <= 1) continue;
      polyline->ATTRIBUTES_CheckType();
      TVClass_World3DObject* object =
          AddWorldObject(*polyline, polyline->IsClosed() ? VLOT_DrawPolyLine : VLOT_DrawLine, AObjects3D);
      for (qint32 k = 0; k < polyPoints->Count(); ++k) {
        const TVClass_PolyPoint* p = polyPoints->PointAt(k);
        // A point before the start of the line keeps the place it had on paper.
        double x = 0, y = 0, z = 0;
        CalcWorldVertex(p->RX(), p->RY(), x, y, z);
        object->WorldPoints3D()->AddPoint(x, y, z);
      }
    } else if (auto* line = dynamic_cast<TVClass_DrawLine*>(item)) {
      const TVClass_GraphicBasic* b = line->Basic();
      double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
      // A line whose start cannot be placed on the section is skipped before a world object is
      // made, so it does not enter the counters either.
      if (!b || !CalcWorldVertex(b->RXPos(), b->RYPos(), x1, y1, z1)) continue;
      // The end is stored relative to the start. With RXPos = 1000 and RXWide = 500 the end lies
      // at 1500 on paper, which is 15 along the section.
      CalcWorldVertex(b->RXPos() + b->RXWide(), b->RYPos() + b->RYWide(), x2, y2, z2);
      TVClass_World3DObject* object = AddWorldObject(*line, VLOT_DrawLine, AObjects3D);
      object->WorldPoints3D()->AddPoint(x1, y1, z1);
      object->WorldPoints3D()->AddPoint(x2, y2, z2);
    }
  }
}

// Writes the map position of the vertices, with the distance along the line in the place of the
// height, in hundredths and rounded. Segment lengths of 50 and 60 give the values 0, 5000 and
// 11000.
void TVClass_Section::SaveSectionLineAsUngenerateTin(const QString& AFileName) {
  const TVClass_SectionPoints* points = SectionPoints();
  if (!points || points->Count() == 0) return;
  CalcSectionPointsDistance();
  auto tin = TVClass_WorldPoints3D::CreateRoot();
  double along = 0;
  for (qint32 i = 0; i < points->Count(); ++i) {
    const TVClass_SectionPoint* p = points->Point(i);
    along += p->StartDistance;
    tin->AddPoint(p->XCoord(), p->YCoord(), double(Round(100 * along)));
  }
  QStringList lines;
  tin->SaveToUngenerateTin(lines, true);
  StrSaveToFile(AFileName, lines.join(QStringLiteral("\r\n")));
}

// ---- Objects entering the section and their coordinates

TVClass_SectionObject* TVClass_Section::AddQueryResult(const TVClass_VQQuery& AnQuery,
                                                       const TVClass_VQResultObject& AnLoc) {
  const QString project = AnLoc.PRJID();
  const qint32 location = AnLoc.LocationID();
  TVClass_SectionObjects* objects = SectionObjects();
  // An object already in the section is not added a second time. The null result covers this case
  // as well as a project missing from the query result and a row without coordinates, so it does
  // not point to a failure as such.
  if (!objects || objects->ReturnBrg(project, qint16(location))) return nullptr;
  const TVClass_VQResult* result = AnQuery.GetQueryResult();
  const TVClass_ProjectList* projects = result ? result->Projects() : nullptr;
  const TVClass_ProjectParams* params = projects ? projects->FindProjectParams(project) : nullptr;
  if (!params) return nullptr;
  TVClass_Database* database = VardokDatabases()->DataBaseNeed(params->PrjDatabaseName());
  TObjectLOCRegistry row;
  database->OBJECT_ReadLOCREG(params->PrjID(), location, row, QString());
  return AddSectionObject(*params, qint16(location), row, AnLoc.VisName());
}

TVClass_SectionObject* TVClass_Section::AddSectionObject(const TVClass_ProjectParams& AProjectParams, qint16 ALocID,
                                                         const TObjectLOCRegistry& ARow, const QString& ALongName) {
  TVClass_SectionObjects* objects = SectionObjects();
  // Empty registry coordinates read as no number; such a row has no location either.
  if (!objects || !ARow.HasCoordinates() || std::isnan(ARow.XCOORD) || std::isnan(ARow.YCOORD)) return nullptr;
  // The project has to be in the section's own list, because later refreshes look up the database
  // parameters there by project id.
  ProjectList()->CheckAddProjectParams(&AProjectParams);
  auto* o = objects->AddClassToCollection<TVClass_SectionObject>();
  o->SetProjectID(AProjectParams.PrjID());
  o->SetLocationID(ALocID);
  SetObjectLocation(*o, ARow.XCOORD, ARow.YCOORD, quint32(ARow.EPSG), ARow.ZCOORDB, ARow.ZCOORDE);
  o->SetShortName(ARow.SHORTNAME);
  o->SetLongName(ALongName.isEmpty() ? ARow.LONGNAME : ALongName);
  const TVClass_SectionScenes* scenes = SectionScenes();
  // A new object enters all scenes that exist now. This is the counterpart to SceneAdded, which
  // enters a new scene in the objects that exist already.
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = scenes->Scene(i)) o->SceneIDs()->AddID(scene->ID());
  o->SetPositionType(spt_none);
  return o;
}

// Reports a move only if x or y of the stored coordinates differ. A change of elevation, end depth
// or EPSG code alone returns false, but the calculation coordinates are renewed in either case
// because the code may call for another conversion.
bool TVClass_Section::SetObjectLocation(TVClass_SectionObject& AObject, double AX, double AY, quint32 AEPSG,
                                        double AZB, double AZE) {
  const bool moved = CompareReals(AObject.XCoord(), AX) != 0 || CompareReals(AObject.YCoord(), AY) != 0;
  AObject.SetXCoord(AX);
  AObject.SetYCoord(AY);
  AObject.SetZCoordB(AZB);
  AObject.SetZCoordE(AZE);
  AObject.SetEPSG(AEPSG);
  CalcObjectCoordinates(AObject);
  return moved;
}

// Starts from the stored coordinates each time and writes only the calculation coordinates.
// Changing the mode back and forth therefore does not add up conversion errors, and chm_None
// simply copies the stored values.
void TVClass_Section::CalcObjectCoordinates(TVClass_SectionObject& AObject) const {
  double x = AObject.XCoord(), y = AObject.YCoord();
  const TVClass_SectionParams* params = SectionParams();
  switch (params ? params->CoordinateHandlingMode() : chm_None) {
    case chm_Meridian6:
    case chm_Meridian9:
    case chm_Meridian12:
    case chm_Meridian15:
      // All four meridian modes share this call, since the target comes from the Meridian
      // parameter and not from the mode itself. Rounding gives a whole degree, so 8.9999 becomes 9
      // instead of being cut to 8.
      ConvertGaussKruegerToMeridian(AObject.XCoord(), AObject.YCoord(), qint32(std::lround(params->Meridian())), x, y);
      break;
    case chm_UseEPSG:
      // A failing conversion (a result without numbers) keeps the stored coordinates.
      if (EPSGCodesDiffer(qint32(params->EPSG()), qint32(AObject.EPSG()))) {
        double cx = 0, cy = 0;
        TransformCoordinateLocal(qint32(AObject.EPSG()), qint32(params->EPSG()), AObject.XCoord(), AObject.YCoord(),
                                 cx, cy);
        if (!std::isnan(cx) && !std::isnan(cy)) {
          x = cx;
          y = cy;
        }
      }
      break;
    case chm_None:
      break;
  }
  AObject.SetXCalcCoord(x);
  AObject.SetYCalcCoord(y);
}

void TVClass_Section::TransformCoordinates() {
  TVClass_SectionObjects* objects = SectionObjects();
  TVClass_SectionPoints* points = SectionPoints();
  bool changed = false;
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o) continue;
    const double oldX = o->XCalcCoord(), oldY = o->YCalcCoord();
    // The vertex has to be looked up with the old coordinates before they are recalculated.
    // FindSectionPoint compares exactly and would no longer find it afterwards.
    TVClass_SectionPoint* point = points ? points->FindSectionPoint(oldX, oldY) : nullptr;
    CalcObjectCoordinates(*o);
    if ((CompareReals(oldX, o->XCalcCoord()) != 0 || CompareReals(oldY, o->YCalcCoord()) != 0) && point) {
      MovePointToObject(*point, *o);
      changed = true;
    }
  }
  if (!changed) return;
  // With the vertices moved, the feet of projected objects are out of date. They are renewed
  // before the section is recalculated, and objects that lost their foot are reported first.
  if (objects->HasProjectedObjects() && CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
  SectionDimensionChanged(socfl_RefreshObjectData);
}

// Only a directly placed object carries its vertex along. A projected object may happen to have
// the coordinates of a vertex, but it must not bend the line.
void TVClass_Section::MovePointToObject(TVClass_SectionPoint& APoint, const TVClass_SectionObject& AObject) const {
  if (AObject.PositionType() != spt_direct) return;
  APoint.SetXCoord(AObject.XCalcCoord());
  APoint.SetYCoord(AObject.YCalcCoord());
}

void TVClass_Section::UpdateObjectFromData(TVClass_SectionObject& AObject, TVClass_VardokObject& AStored) {
  TVClass_SectionPoints* points = SectionPoints();
  // Fetched before SetObjectLocation overwrites the coordinates it is searched by. The flag set
  // below tells RefreshSectionObjects that projections have to be checked again.
  TVClass_SectionPoint* point = points ? points->FindSectionPoint(AObject.XCalcCoord(), AObject.YCalcCoord()) : nullptr;
  if (!SetObjectLocation(AObject, AStored.GENDATA_GetX(), AStored.GENDATA_GetY(), quint32(AStored.GENDATA_GetEPSG()),
                         AStored.GENDATA_GetElevation(), AStored.GENDATA_GetEndDepth()))
    return;
  CoordinatesChanged = true;
  if (point) MovePointToObject(*point, AObject);
}

void TVClass_Section::RefreshSectionObjects() {
  TVClass_SectionObjects* objects = SectionObjects();
  TVClass_ProjectList* projects = ProjectList();
  for (qint32 i = 0; objects && projects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    // This loop rereads the registry only for unplaced objects, and an object whose project is not
    // in the list is passed over as well.
    TVClass_ProjectParams* params = o && o->PositionType() == spt_none ? projects->FindProjectParams(o->ProjectID())
                                                                       : nullptr;
    if (!params) continue;
    try {
      TVClass_Database* database = VardokDatabases()->DatabaseNeeded(*params, 1);
      TObjectLOCRegistry row;
      database->OBJECT_ReadLOCREG(o->ProjectID(), o->LocationID(), row, QString());
      SetObjectLocation(*o, row.XCOORD, row.YCOORD, quint32(row.EPSG), row.ZCOORDB, row.ZCOORDE);
    } catch (const std::exception&) {
      // This object keeps the location it had; the others still refresh.
    }
  }
  // Cleared right before the call, so that the flag afterwards speaks only of moves made during
  // it. An old value would cause a needless new projection of the objects.
  CoordinatesChanged = false;
  SectionObjectsChanged(socfl_RefreshObjectData);
  if (!CoordinatesChanged || !objects || !objects->HasProjectedObjects()) return;
  if (CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
  SectionDimensionChanged(socfl_RefreshObjectData);
}

void TVClass_Section::ChangeInternalDocumentLinks(TV_Vardok* AChangeInfo) {
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(AChangeInfo);
  TVClass_ProjectList* projects = ProjectList();
  // The objects follow only if the project list really changed. Both have to carry the same
  // project id, because the parameters of an object's project are found in the list by that id.
  if (!info || !projects || !ChangeProjectListLinks(*info, *projects)) return;
  TVClass_SectionObjects* objects = SectionObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SectionObject* o = objects->Object(i); o && o->ProjectID() == info->SrcProjectID())
      o->SetProjectID(info->DstProjectID());
}

// ---- Scenes of the objects

void TVClass_Section::SetFullSceneUsing() {
  TVClass_SectionObjects* objects = SectionObjects();
  const TVClass_SectionScenes* scenes = SectionScenes();
  if (!objects || !scenes) return;
  // Puts every object into every scene again. Starting from empty lists also discards the
  // positions stored per scene.
  objects->ResetSceneIDs();
  for (qint32 i = 0; i < scenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = scenes->Scene(i)) objects->AddSceneID(scene->ID());
}

// Removes ids from the objects whose scene no longer exists, together with the stored positions.
// Without scenes all ids go. Ids of existing scenes are not added, so an object that was taken out
// of a scene stays out.
void TVClass_Section::PurgeSceneIDs() {
  TVClass_SectionObjects* objects = SectionObjects();
  const TVClass_SectionScenes* scenes = SectionScenes();
  QSet<qint32> existing;
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (const TVClass_SectionScene* scene = scenes->Scene(i)) existing.insert(scene->ID());
  for (qint32 i = 0; objects && i < objects->Count(); ++i) {
    TVClass_SectionObject* o = objects->Object(i);
    if (!o) continue;
    TVClass_IDList* ids = o->SceneIDs();
    // Runs backwards because deleting an entry shifts the ones after it. A forward loop would skip
    // the entry that moves into the gap.
    for (qint32 k = ids->Count() - 1; k >= 0; --k)
      if (const qint32 id = ids->GetID(k); !existing.contains(id)) {
        ids->DeleteID(id);
        o->ScenePositions()->DeletePosition(quint32(id));
      }
  }
}

void TVClass_Section::SceneRemoved(const TVClass_SectionScene& AScene) {
  if (TVClass_SectionObjects* objects = SectionObjects()) objects->DeleteSceneID(AScene.ID());
}

void TVClass_Section::BeforeDeleteCollectionItem(TV_Vardok* AItem, bool& AItemRemoved) {
  inherited::BeforeDeleteCollectionItem(AItem, AItemRemoved);
  // Catches scenes that are deleted as items of the collection instead of through DeleteScene. It
  // has to happen before the deletion, while the scene's id can still be read.
  if (const auto* scene = dynamic_cast<const TVClass_SectionScene*>(AItem)) SceneRemoved(*scene);
}

void TVClass_Section::DeleteScene(TVClass_SectionScene* AScene) {
  if (!AScene) return;
  // The id is read from the scene, so the objects must be cleared of it before the scene is freed.
  // The recalculation comes last and then works with the remaining scenes.
  SceneRemoved(*AScene);
  AScene->FreeMySelf();
  SectionObjectsChanged(socfl_ScenesChanged);
}

// Needs both a placed object on the given layer and a scene with the given id. If either is absent
// the name comes back empty, not with its former content.
bool TVClass_Section::FindSectionSceneName(qint32 AElementLayer, qint32 ASectionSceneID, QString& ASceneName) const {
  ASceneName.clear();
  const TVClass_SectionScenes* scenes = SectionScenes();
  const TVClass_SectionScene* scene = scenes ? scenes->FindSceneByID(ASectionSceneID) : nullptr;
  if (!SectionObjects() || !SectionObjects()->FindSectionObjectByLayer(AElementLayer) || !scene) return false;
  ASceneName = scene->SceneName();
  return true;
}

// ---- Lifecycle

void TVClass_Section::SectionStart() {
  if (WorkStarted) return;
  WorkStarted = true;
  // The default scenes are checked before the purge, so that the purge compares the objects with
  // the final list of scenes. The guard above makes repeated calls harmless.
  if (TVClass_SectionScenes* scenes = SectionScenes()) scenes->CheckDefaultScenes();
  PurgeSceneIDs();
  SectionObjectsChanged(socfl_SectionStart);
}

void TVClass_Section::SectionStop(const TSectionFinishDialog& ADialog) {
  // If the user refuses in the dialog, WorkStarted stays true and the section remains open for
  // further work. Sections that need no decision are closed without a question.
  if (WorkStarted && (!MustShowFinishSectionDialog() || FinishSection(false, ADialog))) WorkStarted = false;
}

bool TVClass_Section::CanBreakoff() const { return !WorkStarted && SectionObjects() && SectionObjects()->SchnittBrgC() > 0; }

void TVClass_Section::BeforeDelete() {
  // Placings are removed first, so the recalculation that follows sees a section in which no
  // object takes part.
  ClearSchnittLine();
  SectionObjectsChanged(socfl_RecalcAllObjects);
}

void TVClass_Section::AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) {
  inherited::AfterUserDuplicateCollectionItem(ASourceClass);
  if (GetParentClass(TVClass_Graphic::StaticClass())) {
    if (TVClass_SectionParams* params = SectionParams()) {
      // Moves the copy by 100 in both directions, so that it does not cover the section it was
      // made from.
      params->SetXPosition(params->XPosition() + 100);
      params->SetYPosition(params->YPosition() + 100);
    }
    TVClass_SectionObjects* objects = SectionObjects();
    for (qint32 i = 0; objects && i < objects->Count(); ++i) {
      TVClass_SectionObject* o = objects->Object(i);
      if (!o) continue;
      // The copy's objects get layers and frames of their own.
      o->SetGraphicLayerID(0);
      o->ObjectFrame = nullptr;
      if (o->PositionType() == spt_none) continue;
      NeedObjectLayer(*o);
      BuildObjectElements(*o, socfl_RecalcAllObjects);
    }
    // Renumbering follows the loop, once the elements of all placed objects have been built. The
    // section is recalculated after that, and SectionStart comes last because it expects objects
    // with their own layers.
    GetGraphic()->OBJECTS_RenumberSortIDs();
    SectionDimensionChanged(socfl_RecalcAllObjects);
  }
  SectionStart();
}

void TVClass_Section::SectionObjectsChanged(TSectionObjectsChangeFlag AChangeFlag) {
  // The objects are checked first, because SectionDimensionChanged calculates the section from
  // them. Call this one when objects, their data or the scenes changed, and
  // SectionDimensionChanged alone when only measures did.
  CheckSectionObjects(AChangeFlag);
  SectionDimensionChanged(AChangeFlag);
}

void TVClass_Section::SectionDimensionChanged(TSectionObjectsChangeFlag AChangeFlag) {
  CalculateSection();
  TVClass_Graphic* graphic = GetGraphic();
  if (!graphic) return;
  // Starting a section recalculates it but does not mark the graphic as bad. The refresh is posted
  // in both cases.
  if (AChangeFlag != socfl_SectionStart) graphic->SetBadGraph();
  graphic->UI_PostRefresh();
}

void ImportLegacySection(const TVLO_Schnitt& L, TVClass_Section& Section) {
  // The content comes first and the values below are set over it, so for these parameters the
  // fields copied here decide. Without a parameter object they are skipped, while the points are
  // still imported.
  ImportLegacySectionContent(L, Section);
  if (TVClass_SectionParams* p = Section.SectionParams()) {
    if (TVClass_ScaleParams* scale = p->ScaleParams()) ImportLegacyScaleParams(L.ScaleP, *scale);
    p->SetHorizontalScale(L.HorScale);
    p->SetMeridian(L.Meridian);
    p->SetXPosition(L.PosX);
    p->SetYPosition(L.PosY);
    p->SetCutAbsolute(L.CutNN);
    p->SetCutAbsoluteValue(L.CutNNValue);
    p->SetCalculateAbsoluteVar(L.CalcNNVar);
    p->SetSouthernHemisphere(L.Sueden);
    p->SetKonfigurePage(L.KonfPage);
    p->SetKonfigureProjection(L.KonfPrj);
    p->SetKonfigureLayers(L.KonfLay);
  }
  if (L.SchnittL && Section.SectionPoints())
    for (const TVLO_SLinePoint* point : CollItems<TVLO_SLinePoint>(L.SchnittL.get()))
      Section.SectionPoints()->AddPoint(point->RX, point->RY, 0, 0, point->PrjID, point->LocID);
}

namespace {

// Linking the sections hands the master cross section to the document's legacy import.
[[maybe_unused]] const bool kSectionImportInstalled = [] {
  // Runs as part of initialising the constant, during the start of the program, and the constant
  // exists only for this effect. A target that is not a TVClass_Section is left as it is.
  LegacySectionImport() = [](const TVLO_Schnitt& L, TV_Vardok& S) {
    if (auto* section = dynamic_cast<TVClass_Section*>(&S)) ImportLegacySection(L, *section);
  };
  return true;
}();

}  // namespace
