// The graphic document's object frames: handing query results, single objects and
// object-manager selections to them, with the tiling of many objects over the
// single-object frames of a page, and the lookups of frames by kind.
//
// The query result is read by its stored layout (objects as child 1, each with its
// visible name as property 3): the result classes live in the query library, which
// the frames above this library link, not the document.

#include <QSet>
#include <vector>

#include "graphics/document/graphic.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/graphic_site_plans.h"
#include "graphics/document/site_plan_document.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"

namespace {

quint8 KindOf(const TVClass_GraphicElementar* AElement) {
  const TVClass_GraphicBasic* basic = AElement ? AElement->Basic() : nullptr;
  return basic ? basic->Ident() : 0;
}

bool IsFrameKind(quint8 AKind) { return AKind == VLOT_SObjectFrame || AKind == VLOT_MObjectFrame; }

// The top-level groups of the kind, in list order.
std::vector<TVClass_GraphicGroup*> TopGroups(const TVClass_Graphic& AGraphic, quint8 AKind) {
  std::vector<TVClass_GraphicGroup*> groups;
  const TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i); KindOf(e) == AKind)
      if (auto* group = dynamic_cast<TVClass_GraphicGroup*>(e)) groups.push_back(group);
  return groups;
}

// Every frame of the document at any depth.
void CollectFrames(const TVClass_GraphicObjects* AList, std::vector<TVClass_GraphicGroup*>& AFrames) {
  for (qint32 i = 0; AList && i < AList->Count(); ++i) {
    TVClass_GraphicElementar* e = AList->Element(i);
    auto* group = dynamic_cast<TVClass_GraphicGroup*>(e);
    if (!group) continue;
    if (IsFrameKind(KindOf(e))) AFrames.push_back(group);
    CollectFrames(group->GroupObjects(), AFrames);
  }
}

// The result's objects collection; nil for anything that is no result.
const TV_Vardok* ResultObjects(const TV_Vardok* AResult) {
  return AResult && AResult->VardokClassRegGUID() == 324 ? AResult->GetObjectAs<TV_Vardok>(1) : nullptr;
}

// Restores the bad-graph mark and recounts the pages when it goes, also after a failure.
class TFrameWorkScope {
 public:
  TFrameWorkScope(TVClass_Graphic& AGraphic, bool& ABadGraph, bool AKeepBad)
      : FGraphic(AGraphic), FBadGraph(ABadGraph), FOld(ABadGraph), FKeepBad(AKeepBad) {}
  ~TFrameWorkScope() {
    try {
      FGraphic.SetGRLPagesC();
    } catch (...) {
    }
    if (FKeepBad) FBadGraph = FOld;
  }

 private:
  TVClass_Graphic& FGraphic;
  bool& FBadGraph;
  bool FOld;
  bool FKeepBad;
};

}  // namespace

namespace {

// The master site plan and every sub site plan of the document.
std::vector<TV_Vardok*> SitePlansOf(const TVClass_Graphic& AGraphic) {
  std::vector<TV_Vardok*> plans;
  if (TV_Vardok* master = AGraphic.FindChildObject(9)) plans.push_back(master);
  const TV_Vardok* subs = AGraphic.FindChildObject(14);
  for (qint32 i = 0; subs && i < subs->Count(); ++i)
    if (TV_Vardok* plan = subs->CollectionItemClass(i)) plans.push_back(plan);
  return plans;
}

}  // namespace

void SitePlansFromLayoutOverview(TVClass_Graphic& AGraphic, const TV_Vardok* AResult) {
  const bool bad = AGraphic.IsBadGraph;
  const auto* result = dynamic_cast<const TVClass_VQResult*>(AResult);
  for (TV_Vardok* plan : SitePlansOf(AGraphic))
    if (auto* sitePlan = dynamic_cast<IVardokDocumentSitePlan*>(plan)) sitePlan->ObjectsFromLayoutOverview(result);
  AGraphic.IsBadGraph = bad;
}

bool HasLayoutOverviewSitePlan(const TVClass_Graphic& AGraphic) {
  // Property 6 of a site plan: used in the layout overview.
  for (const TV_Vardok* plan : SitePlansOf(AGraphic))
    if (dynamic_cast<const IVardokDocumentSitePlan*>(plan) && plan->GetPVBoolean(6)) return true;
  return false;
}

qint32 TVClass_Graphic::G4_CountElementsByType(quint8 AKind) const {
  qint32 count = 0;
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    const TVClass_GraphicElementar* e = list->Element(i);
    if (KindOf(e) == AKind) ++count;
    // A frame inside a group is no frame of the layout.
    if (!IsFrameKind(AKind))
      if (const auto* group = dynamic_cast<const TVClass_GraphicGroup*>(e)) count += group->CountElementsByType(AKind);
  }
  return count;
}

bool TVClass_Graphic::HasMFrames() const { return G4_CountElementsByType(VLOT_MObjectFrame) > 0; }

qint32 TVClass_Graphic::SingleFrameCount() const { return G4_CountElementsByType(VLOT_SObjectFrame); }

bool TVClass_Graphic::HasSFrames() const { return SingleFrameCount() > 0; }

TVClass_GraphicGroup* TVClass_Graphic::G4_GetFirstGroupByType(const QSet<quint8>& AKinds) const {
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i); AKinds.contains(KindOf(e)))
      return dynamic_cast<TVClass_GraphicGroup*>(e);
  return nullptr;
}

void TVClass_Graphic::GetSimpleLayerElements(qint32 ALayer, const QSet<quint8>& AKinds,
                                             std::vector<TVClass_GraphicElementar*>& AElements) const {
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i); e && e->Basic() && e->Basic()->Layer() == ALayer &&
                                                         AKinds.contains(KindOf(e)))
      AElements.push_back(e);
}

TVClass_GraphicElementar* TVClass_Graphic::FIND_SFrameElementByIdent(quint8 AKind, const QString& ALayerName) const {
  // Asked through the frame's own group interface, which every frame kind answers.
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_GraphicElementar* e = list->Element(i); KindOf(e) == VLOT_SObjectFrame) {
      const auto* frame = dynamic_cast<const IVardokGraphicGroup*>(e);
      return frame ? frame->GroupFIND_ElementByIdent(AKind, ALayerName) : nullptr;
    }
  return nullptr;
}

TVClass_LoadedVardokObject* TVClass_Graphic::DATA_GetFirstFrameObject() const {
  const TVClass_GraphicGroup* frame = G4_GetFirstGroupByType({quint8(VLOT_SObjectFrame)});
  return frame ? frame->GetDATA_FirstObject() : nullptr;
}

bool TVClass_Graphic::HasJoinedLoc(const QString& AProjectID, qint32 ALocationID) const {
  // Only single-object frames link one object; the frames keep the number in 16 bits.
  for (const TVClass_GraphicGroup* frame : TopGroups(*this, VLOT_SObjectFrame))
    if (frame->DATA_HasConnectedObject(AProjectID, qint16(ALocationID))) return true;
  return false;
}

bool TVClass_Graphic::DisableMFrameObjektListWork() const {
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (const TVClass_GraphicElementar* e = list->Element(i); e && e->DisableMFrameObjektListWork()) return true;
  return false;
}

bool TVClass_Graphic::ADCDataChanged(TV_Vardok* ADatabase) {
  bool changed = false;
  const TVClass_GraphicObjects* list = GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (auto* group = dynamic_cast<TVClass_GraphicGroup*>(list->Element(i)); group && group->ADCDataChanged(ADatabase))
      changed = true;
  if (changed) CalcAllDraw();
  return changed;
}

QString TVClass_Graphic::AssignVOMObjects(TV_Vardok* ANode, TV_Vardok* AResult, qint32 AStartIndex,
                                          bool AOnlyStartObject) {
  const TV_Vardok* objects = ResultObjects(AResult);
  const qint32 objectCount = objects ? objects->Count() : 0;
  const qint32 frameCount = SingleFrameCount();
  TPageInformation scratch;
  TVClass_GraphicPage* page = GetGraphicPageClass();
  TPageInformation& info = page ? page->PageInformation() : scratch;
  info.Tiled_SingleFrameCount = frameCount;
  info.Tiled_VOMObjectCount = objectCount;
  info.Tiled_ObjectStartIndex = AStartIndex;
  if (frameCount > 0) {
    info.Tiled_MaxPageCount = (objectCount - 1) / frameCount + 1;
    info.Tiled_CurrentPage = AStartIndex / frameCount + 1;
  }
  info.QVPrint_CheckedVOMObjects = 0;
  info.QVPrint_ValidVOMObjects = 0;
  info.QVPrint_FirstValidVOMObject = -1;

  // The frames tell an object-manager node from other data themselves.
  TV_Vardok* node = ANode;
  TVClass_VQSingleQuery* parentQuery = nullptr;
  // Only pages are recounted here; the bad-graph mark stays as the frames leave it.
  TFrameWorkScope scope(*this, IsBadGraph, false);
  SetActiveGraphPage(1);
  // A frame the node can bind (its database or project) runs its own frame query.
  auto bindToNode = [&](TVClass_GraphicGroup& AFrame) {
    if (!node || !AFrame.DATA_ConnectDataClass(ANode, parentQuery, 0)) return false;
    AFrame.DATA_ConnectAndCalcDrawElements();
    return true;
  };

  if (HasMFrames()) {
    for (TVClass_GraphicGroup* frame : TopGroups(*this, VLOT_MObjectFrame))
      if (!bindToNode(*frame)) frame->DATA_ConnectDataClassCalc(AResult, parentQuery, 0);
    SitePlansFromLayoutOverview(*this, AResult);
    return Description();
  }

  QString names;
  qint32 index = AStartIndex;
  // Connects the frame to the next object it can show; an object whose project the
  // result does not hold is passed over.
  auto connectNext = [&](TVClass_GraphicGroup& AFrame) {
    if (info.QVPrint_ValidVOMObjects >= frameCount) return false;
    while (objects && index >= 0 && index < objectCount) {
      TV_Vardok* object = objects->CollectionItemClass(index);
      const qint32 current = index++;
      ++info.QVPrint_CheckedVOMObjects;
      if (!object || !AFrame.DATA_ConnectDataClass(object, parentQuery, 0)) continue;
      if (info.QVPrint_FirstValidVOMObject < 0) info.QVPrint_FirstValidVOMObject = current;
      ++info.QVPrint_ValidVOMObjects;
      AFrame.DATA_ConnectAndCalcDrawElements();
      names += QLatin1Char('+') + object->GetPVString(3);
      return true;
    }
    return false;
  };
  for (TVClass_GraphicGroup* frame : TopGroups(*this, VLOT_SObjectFrame)) {
    if (TFlexPages* pages = frame->CALC_GetFrameFlexPages()) pages->PageCount = 1;
    if (bindToNode(*frame)) continue;
    if (AOnlyStartObject && info.QVPrint_CheckedVOMObjects > 0) {
      // Every frame shows the start object again, or none when it was refused.
      if (info.QVPrint_ValidVOMObjects == 0 || !objects)
        frame->DATA_Clear(false);
      else
        frame->DATA_ConnectDataClassCalc(objects->CollectionItemClass(info.QVPrint_FirstValidVOMObject), parentQuery,
                                         0);
      continue;
    }
    if (!connectNext(*frame)) frame->DATA_Clear(false);
  }
  return names;
}

void TVClass_Graphic::SetObjectToFirstFrame(TV_Vardok* AObject) {
  TFrameWorkScope scope(*this, IsBadGraph, true);
  std::vector<TVClass_GraphicGroup*> frames;
  CollectFrames(GetGraphicObjects(), frames);
  for (TVClass_GraphicGroup* frame : frames) frame->DATA_ConnectDataClassCalc(nullptr, nullptr, 0);
  for (quint8 kind : {quint8(VLOT_SObjectFrame), quint8(VLOT_MObjectFrame)})
    if (TVClass_GraphicGroup* frame = G4_GetFirstGroupByType({kind})) frame->DATA_ConnectDataClassCalc(AObject, nullptr, 0);
}

void TVClass_Graphic::SetQueryResultToLayout(TV_Vardok* AResult) {
  for (quint8 kind : {quint8(VLOT_SObjectFrame), quint8(VLOT_MObjectFrame)})
    if (TVClass_GraphicGroup* frame = G4_GetFirstGroupByType({kind})) frame->DATA_ConnectDataClassCalc(AResult, nullptr, 0);
}

void TVClass_Graphic::DATA_ClearObjects() {
  TFrameWorkScope scope(*this, IsBadGraph, true);
  std::vector<TVClass_GraphicGroup*> frames;
  CollectFrames(GetGraphicObjects(), frames);
  for (TVClass_GraphicGroup* frame : frames) frame->DATA_ConnectDataClassCalc(nullptr, nullptr, 0);
  SitePlansFromLayoutOverview(*this, nullptr);
}
