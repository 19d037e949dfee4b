// Editing commands on the selection and the page: moving, another layer, groups
// (build, dissolve, merge), page size, copying, duplicating and deleting elements.
// Each finished change marks the document changed and stores an undo step.

#include "core/real_numbers.h"
#include "core/shell_dialogs.h"
#include "data/queries/query_model.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/portal_page_size.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/multi_selection.h"
#include "framework/persistent/class_registry.h"

using namespace graphic_walk;

namespace {
bool IsGroupKind(const TVClass_GraphicElementar* E) {
  // An element without basic data counts as kind 0, which is no group.
  const quint8 k = E->Basic() ? E->Basic()->Ident() : 0;
  return k == VLOT_GraphicGroup || k == VLOT_SObjectFrame || k == VLOT_MObjectFrame;
}
}  // namespace

// Only moves and recalculates. It neither marks the graph as changed nor stores an undo step, so
// that is left to the caller.
void TVClass_Graphic::IntMoveSelectedObjects(qint32 AX, qint32 AY) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    e->ResetMoveStatus();
    // A selected element moves as a whole. Its members are looked at only when it is not selected
    // itself, otherwise they would be shifted twice.
    if (e->IsSelected(act, all)) {
      e->MoveBy(AX, AY);
      Recalc(e);
    } else {
      ForList(MembersOf(e), [&](TVClass_GraphicElementar* m) {
        if (!m->IsSelected(act, all)) return;
        m->MoveBy(AX, AY);
        Recalc(m);
      });
    }
    e->ResetMoveStatus();
  });
}

void TVClass_Graphic::SetNewLayerForSelectedObjects() {
  TVClass_GraphicLayers* gl = GetGraphicLayers();
  // Layer 0 is the target when the graphic has no layer list.
  const quint8 target = gl && gl->GetLayers() ? gl->GetLayers()->ChgLayer : 0;
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->ChangeLayer(target, true); });
  // With only the active layer enabled, the elements just moved may lie on a layer that cannot be
  // edited now, so they must not stay selected.
  if (!LAYER_AllEnabled()) SetAllSelectionFlag(false);
  IsBadGraph = true;
  StoreToBackStream(1610);
  G4_SelectionChangedSelectUnknown();
}

bool TVClass_Graphic::CanCreateGroup() {
  if (!CanEdit() || G4_CountSelectedObjects() <= 1) return false;
  qint32 c = 0;
  return G4_MultiSelected()->CanCreateGroup(c);
}

void TVClass_Graphic::CreateGroup(QRect& ARect) {
  // Called for its effect, not for its result: the list read on the next line has to match the
  // current selection.
  G4_CountSelectedObjects();
  TSelectedElements& selected = G4_MultiSelected()->SelectedObjects();
  if (selected.IsEmpty()) return;
  ARect = QRect();
  // The united extent of the selected elements becomes both the group's position and the area
  // handed back to the caller.
  for (qint32 i = 0; i < selected.Count(); ++i) ARect = UnionLTRB(ARect, selected.At(i)->ExtR);
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // The group is already in the top list when the members are gathered below, which is why that
  // loop has to leave it out.
  auto* group = top->AddClassToCollection<TVClass_GraphicGroup>();
  group->SetElementPosition(ARect.left(), ARect.top(), RectRight(ARect) - ARect.left(),
                            RectBottom(ARect) - ARect.top());
  group->Basic()->SetLayer(ActLayer());
  // Gathered first and moved afterwards, because moving takes elements out of the very list being
  // walked. Walking the top list rather than the selection keeps the members in their list order.
  std::vector<TVClass_GraphicElementar*> members;
  ForList(top, [&](TVClass_GraphicElementar* e) {
    if (e != group && selected.IndexOf(e) >= 0) members.push_back(e);
  });
  for (TVClass_GraphicElementar* e : members) {
    group->GroupObjects()->MoveCollectionItemFrom(top, e);
    // A member can no longer be picked on its own, so the group answers for it. DestroyGroup
    // undoes both settings.
    e->Basic()->SetSelected(false);
    e->AddStyle(GBS_NotSelectable);
  }
  // Both lists have changed, so the sort ids are renumbered in both.
  group->GroupObjects()->SetSortIDsByOrder();
  top->SetSortIDsByOrder();
  // Set before the undo step is stored, so that the stored state already has the group selected.
  group->Basic()->SetSelected(true);
  Recalc(group);
  group->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream(1529);
  G4_SelectedElement = group;
  G4_SelectionChangedToOne();
}

qint32 TVClass_Graphic::G4_CountSelectedGroupsByType(quint8 AKind) const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  qint32 n = 0;
  // Looks at the top level only and compares the exact kind: object frames do not count as
  // VLOT_GraphicGroup, so CanDestroyGroup stays false for them.
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (e->Basic()->Ident() == AKind && e->IsSelected(act, all)) ++n;
  });
  return n;
}

bool TVClass_Graphic::CanDestroyGroup() const { return CanEdit() && G4_CountSelectedGroupsByType(VLOT_GraphicGroup) > 0; }

void TVClass_Graphic::DestroyGroup(QRect& ARect) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // Collected before anything is dissolved, because the loop below adds to and frees from the top
  // list.
  std::vector<TVClass_GraphicElementar*> groups;
  ForList(top, [&](TVClass_GraphicElementar* e) {
    if (e->Basic()->Ident() == VLOT_GraphicGroup && e->IsSelected(act, all)) groups.push_back(e);
  });
  for (TVClass_GraphicElementar* g : groups) {
    // ARect is extended, not reset, so what the caller passes in stays part of it. The extent must
    // be read before the group is freed.
    ARect = UnionLTRB(ARect, g->ExtR);
    TVClass_GraphicObjects* members = MembersOf(g);
    // Takes the first member each time, since every move shortens the list by one; an index
    // counting up would skip members.
    while (members && members->Count() > 0) {
      TVClass_GraphicElementar* m = members->Element(0);
      top->MoveCollectionItemFrom(members, m);
      m->RemoveStyle(GBS_NotSelectable);
      // The former members end up selected in place of their group.
      m->Basic()->SetSelected(true);
    }
    // Freed only once it is empty, when its members already belong to the top list.
    top->FreeI(g);
  }
  top->SetSortIDsByOrder();
  IsBadGraph = true;
  StoreToBackStream(1530);
  G4_SelectionChangedSelectUnknown();
}

bool TVClass_Graphic::CanJoinGroups() {
  if (!CanEdit() || G4_CountSelectedObjects() <= 1) return false;
  qint32 c = 0;
  return G4_MultiSelected()->CanJoinGroups(c);
}

void TVClass_Graphic::JoinGroups(QRect& ARect) {
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // A frame comes before a plain group, even one further to the left, so joining a frame with
  // groups leaves a frame. Only when there is no frame does the leftmost plain group become the
  // master.
  auto* master = dynamic_cast<TVClass_GraphicGroup*>(
      top->ELEMENTS_FindMostLeft(OTypeSet({VLOT_SObjectFrame, VLOT_MObjectFrame}), true));
  if (!master) master = dynamic_cast<TVClass_GraphicGroup*>(top->ELEMENTS_FindMostLeft(OTypeSet({VLOT_GraphicGroup}), true));
  if (!master) return;
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  std::vector<TVClass_GraphicElementar*> others;
  // Two areas are kept apart: joined is the extent of all groups taking part and becomes the
  // master's position, while ARect is the area for the caller and also keeps what was passed in.
  QRect joined = master->ExtR;
  ARect = UnionLTRB(ARect, master->ExtR);
  ForList(top, [&](TVClass_GraphicElementar* e) {
    if (!IsGroupKind(e) || !e->IsSelected(act, all)) return;
    joined = UnionLTRB(joined, e->ExtR);
    // The master is left out here because every group in this list is emptied and freed below.
    if (e != master) others.push_back(e);
  });
  master->SetElementPosition(joined);
  for (TVClass_GraphicElementar* g : others) {
    ARect = UnionLTRB(ARect, g->ExtR);
    TVClass_GraphicObjects* members = MembersOf(g);
    while (members && members->Count() > 0) {
      TVClass_GraphicElementar* m = members->Element(0);
      master->GroupObjects()->MoveCollectionItemFrom(members, m);
      // The master sets up each member as its own after taking it over, while the emptied group is
      // still there.
      master->SetUpNewElementar(m);
    }
    top->FreeI(g);
  }
  Recalc(master);
  master->GroupObjects()->SetSortIDsByOrder();
  top->SetSortIDsByOrder();
  // Added a second time because Recalc may have changed the master's extent.
  ARect = UnionLTRB(ARect, master->ExtR);
  IsBadGraph = true;
  StoreToBackStream(1574);
  // The flag is cleared so that SetSelectionToThis starts from an unselected master.
  master->Basic()->SetSelected(false);
  SetSelectionToThis(master);
}

// ---- Object frames -----------------------------------------------------------------------------

void TVClass_Graphic::ChangeFrame(TVClass_GraphicElementar* ASourceFrame, QRect& ARect) {
  // Turns a frame of one kind into the other by building a new frame of the other class, moving
  // the content over and freeing the old one. ARect stays empty when nothing was changed.
  ARect = QRect();
  auto* source = dynamic_cast<TVClass_GraphicGroup*>(ASourceFrame);
  if (!source) return;
  const quint8 kind = source->Basic()->Ident();
  // The frame classes live above the document and are made by their class ids.
  constexpr quint16 kSObjectFrameClassID = 137, kMObjectFrameClassID = 321;
  quint8 newKind = 0;
  quint16 classID = 0;
  if (kind == VLOT_MObjectFrame) {
    newKind = VLOT_SObjectFrame;
    classID = kSObjectFrameClassID;
  } else if (kind == VLOT_SObjectFrame) {
    newKind = VLOT_MObjectFrame;
    classID = kMObjectFrameClassID;
  } else {
    return;
  }
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // Checked before anything is touched: if the class is not registered, the document stays as it
  // is.
  if (!top || !GetVardokClass(classID)) return;
  auto* frame = dynamic_cast<TVClass_GraphicGroup*>(top->AddClassToCollection(classID));
  if (!frame) return;
  frame->Basic()->AssignClass(source->Basic());
  // Must follow the assignment, which takes over the source's basic data and could bring the old
  // kind with it.
  frame->Basic()->SetIdent(newKind);
  TVClass_GraphicObjects* members = source->GroupObjects();
  while (members && members->Count() > 0) frame->GroupObjects()->MoveCollectionItemFrom(members, members->Element(0));
  if (TVClass_VQSingleQueries* from = source->GetDATA_FrameQueries())
    if (TVClass_VQSingleQueries* to = frame->GetDATA_FrameQueries()) to->AssignClass(from);
  // The new frame takes the old one's place in the order.
  frame->SortID = source->SortID;
  ARect = source->ExtR;
  // The source is freed on the next line, and the pointer must not outlive it.
  if (G4_SelectedElement == source) G4_SelectedElement = nullptr;
  top->FreeI(source);
  // Runs after the members and queries have been taken over, since the refresh and the extent
  // depend on them.
  frame->DATA_Refresh(false);
  frame->SetExtention();
  frame->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream(4003);
  frame->Basic()->SetSelected(false);
  SetSelectionToThis(frame);
}

// Shifts the selected object frames vertically so that equal elevations lie at equal heights on
// the page. The leftmost frame is the reference and stays where it is. Returns whether any frame
// was moved.
bool TVClass_Graphic::DoArangeNN() {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  TVClass_GraphicObjects* top = GetGraphicObjects();
  std::vector<TVClass_GraphicGroup*> frames;
  ForList(top, [&](TVClass_GraphicElementar* e) {
    if (e->Basic()->Ident() == VLOT_SObjectFrame && e->IsSelected(act, all))
      if (auto* frame = dynamic_cast<TVClass_GraphicGroup*>(e)) frames.push_back(frame);
  });
  if (frames.size() < 2) return false;
  auto* reference = dynamic_cast<TVClass_GraphicGroup*>(top->ELEMENTS_FindMostLeft(OTypeSet({VLOT_SObjectFrame}), true));
  // A frame's ground level and its top on paper come from its bound object and the
  // element that leads its drawing.
  const auto elevationInfo = [](const TVClass_GraphicGroup& AFrame, double& AElevation, qint32& AY) {
    const auto* frame = dynamic_cast<const IVardokObjectFrame*>(&AFrame);
    return frame && frame->DATA_GetElevationInfo(AElevation, AY);
  };
  double referenceElevation = 0;
  qint32 referenceY = 0;
  // Without the reference's elevation there is nothing to align to, so a message is shown and no
  // frame is touched.
  if (!reference || !elevationInfo(*reference, referenceElevation, referenceY)) {
    ShowMessageBoxRes(1488, 1489, mtError);
    return false;
  }
  const double scale = reference->GetOutScaleFromFrame();
  bool moved = false;
  for (TVClass_GraphicGroup* frame : frames) {
    double elevation = 0;
    qint32 y = 0;
    // A frame without elevation data is passed over without a message. The test for a zero scale
    // protects the division below.
    if (frame == reference || !elevationInfo(*frame, elevation, y) || scale == 0) continue;
    // The distance in Y a frame should have from the reference. With reference elevation 100,
    // elevation 90 and scale 0.05 it is 200; a frame at 700 with the reference at 600 has only
    // 100, so it moves by 100 to 800.
    const qint32 target = SaturateInt32(Round((referenceElevation - elevation) / scale));
    // Computed in 64 bits because a saturated target minus the present distance can leave the
    // 32-bit range.
    const qint64 by = qint64(target) - (qint64(y) - referenceY);
    if (by == 0) continue;
    // A shift larger than the page height is refused with a message naming the frame, and the
    // remaining frames are still aligned. It also keeps the cast to qint32 below within range.
    if (std::abs(by) > GetPageSizeY()) {
      ShowMessageBoxResFmt(1490, {frame->GetLocationShortName()}, 1489, mtError);
      continue;
    }
    frame->ResetMoveStatus();
    frame->MoveBy(0, qint32(by));
    Recalc(frame);
    frame->ResetMoveStatus();
    moved = true;
  }
  // One undo step covers all frames moved in this call.
  if (moved) {
    IsBadGraph = true;
    StoreToBackStream(1538);
  }
  return moved;
}

// ---- Pages ------------------------------------------------------------------------------------

TPortalWebConfigPageSizeChanged& PortalWebConfigPageSizeChanged() {
  // Returned by reference so that other code can install its handler by assignment. It is null
  // until then, so callers test it before the call.
  static TPortalWebConfigPageSizeChanged handler = nullptr;
  return handler;
}

// Expects the new size to be set already and the former one in OldPageSizeX and OldPageSizeY.
// Elements and the portal configuration get both sizes to adapt to. No undo step is stored here.
void TVClass_Graphic::SetNewPage() {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return;
  TVClass_PageParams* params = page->GetPageParams();
  // Without page parameters both pairs are the same, so the elements are told of no difference.
  const qint32 oldX = params ? params->OldPageSizeX : GetPageSizeX(), oldY = params ? params->OldPageSizeY : GetPageSizeY();
  const qint32 newX = GetPageSizeX(), newY = GetPageSizeY();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->PageSizeChanged(oldX, oldY, newX, newY); });
  if (TV_Vardok* web = PORTAL_WebConfig(); web && PortalWebConfigPageSizeChanged())
    PortalWebConfigPageSizeChanged()(*web, oldX, oldY, newX, newY);
  // The new size becomes the old one, so a second call does not apply the same change again.
  if (params) {
    params->OldPageSizeX = newX;
    params->OldPageSizeY = newY;
  }
  CalcAllDraw();
  IsBadGraph = true;
  G4_CoordChangedUnknown();
}

void TVClass_Graphic::SetNewPage(qint32 AWidth, qint32 AHeight) {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  TVClass_PageParams* params = page ? page->GetPageParams() : nullptr;
  if (!params) return;
  // The current size has to be kept before the setters overwrite it, because the other SetNewPage
  // reads it from here.
  params->OldPageSizeX = GetPageSizeX();
  params->OldPageSizeY = GetPageSizeY();
  params->SetPageSizeX(AWidth);
  params->SetPageSizeY(AHeight);
  SetNewPage();
}

// Asks about a change already entered in the parameters, so the old size must have been kept
// beforehand. One refusal is enough, and the elements after it are not asked any more. Without
// parameters nothing speaks against it.
bool TVClass_Graphic::CanSetNewPage() const {
  const TVClass_GraphicPage* page = GetGraphicPageClass();
  const TVClass_PageParams* params = page ? page->GetPageParams() : nullptr;
  if (!params) return true;
  bool ok = true;
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    ok = ok && e->PageSizeCanChange(params->OldPageSizeX, params->OldPageSizeY, GetPageSizeX(), GetPageSizeY());
  });
  return ok;
}

// ---- Copies -----------------------------------------------------------------------------------

QByteArray TVClass_Graphic::IntCopyToClipboard(bool ACopyAll) const {
  try {
    // A temporary list that the elements add their copies to; the document itself is not changed.
    auto root = TVClass_GraphicObjects::CreateRoot();
    ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) { e->DoCopyToClipBoard(ACopyAll, root.get()); });
    if (root->Count() == 0) return QByteArray();
    TVardokStream s;
    root->SaveVardokClassToStream(s);
    // Only the first Size() bytes are taken from the buffer.
    return s.Data().left(qsizetype(s.Size()));
  } catch (...) {
    // A copy that cannot be written leaves the clipboard empty.
    return QByteArray();
  }
}

bool TVClass_Graphic::UI_PasteFromClipboard(const QByteArray& AElementStream) {
  if (AElementStream.isEmpty()) return false;
  auto root = TVClass_GraphicObjects::CreateRoot();
  TVardokStream s(AElementStream);
  // Read completely before the selection is cleared or an element added, so an exception while
  // reading leaves the document as it was.
  root->LoadVardokClassFromStream(s);
  UI_UnselectAll();
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // Pasted elements are offset right and down so that they do not cover their originals. The
  // distance comes from the screen's world system and so depends on it.
  const qint32 shift = qint32(Round(std::abs(UIScreenWorld.ConToW(7))));
  GraphicStates.insert(gsta_InFirstCalculation);
  try {
    while (root->Count() > 0) {
      auto* e = root->Element(0);
      // An empty entry must be removed, otherwise the count would never reach zero and the loop
      // would not end.
      if (!e) {
        root->AtFree(0);
        continue;
      }
      top->MoveCollectionItemFrom(root.get(), e);
      e->ChangeLayer(ActLayer(), false);
      // Fixed elements keep the position they were copied from.
      if (!e->IsFixed()) e->MoveBy(shift, shift);
      Recalc(e);
      e->CalcWorldCoord();
    }
  } catch (...) {
    // The state must be cleared on this path too, or later calculations would still run as the
    // first one.
    GraphicStates.remove(gsta_InFirstCalculation);
    throw;
  }
  GraphicStates.remove(gsta_InFirstCalculation);
  top->SetSortIDsByOrder();
  IsBadGraph = true;
  SetGRLPagesC();
  G4_SelectionChangedSelectUnknown();
  StoreToBackStream(1527);
  return true;
}

void TVClass_Graphic::Clone(const TWO_System& AWorld, QRect& ARect) {
  // The shift is the first step greater than the distance ConToW(4) gives: 37 becomes 50, exactly
  // 50 becomes 100, and from 1000 on it is 5000.
  qint32 shift = qint32(Round(std::abs(AWorld.ConToW(4))));
  qint32 step = 5000;
  for (qint32 s : {10, 50, 100, 500, 1000})
    if (s > shift) {
      step = s;
      break;
    }
  shift = step;
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  TVClass_GraphicObjects* top = GetGraphicObjects();
  ARect = QRect();
  // The count is fixed before the loop because copies are added to the same list. With a live
  // count the loop would reach them and could copy them again.
  const qint32 n = top->Count();
  for (qint32 i = 0; i < n; ++i) {
    TVClass_GraphicElementar* e = top->Element(i);
    if (!e) continue;
    if (e->IsSelected(act, all)) {
      // Duplicates lie to the right only, never below.
      auto* copy = dynamic_cast<TVClass_GraphicElementar*>(top->AddClassCopyToCollection(e));
      if (!copy) continue;
      copy->MoveBy(shift, 0);
      GraphicStates.insert(gsta_InFirstCalculation);
      Recalc(copy);
      GraphicStates.remove(gsta_InFirstCalculation);
      // Cleared only after the copy has been made from the element. ARect below collects the
      // extents of the copies, not of the originals.
      e->SetSelectionFlag(false);
      ARect = UnionLTRB(ARect, copy->ExtR);
      continue;
    }
    // Members are copied within their own group, and only when the group itself is not selected;
    // otherwise they have already been copied with it.
    TVClass_GraphicObjects* members = MembersOf(e);
    if (!members) continue;
    bool copied = false;
    const qint32 m = members->Count();
    for (qint32 j = 0; j < m; ++j) {
      TVClass_GraphicElementar* c = members->Element(j);
      if (!c || !c->IsSelected(act, all)) continue;
      auto* copy = dynamic_cast<TVClass_GraphicElementar*>(members->AddClassCopyToCollection(c));
      if (!copy) continue;
      copy->MoveBy(shift, 0);
      copy->SetParams();
      c->SetSelectionFlag(false);
      ARect = UnionLTRB(ARect, copy->ExtR);
      copied = true;
    }
    // Done once per group, after all its copies are in place.
    if (copied) {
      members->SetSortIDsByOrder();
      Recalc(e);
    }
  }
  top->SetSortIDsByOrder();
  IsBadGraph = true;
  SetGRLPagesC();
  StoreToBackStream(1523);
  G4_SelectionChangedSelectUnknown();
}

bool TVClass_Graphic::DeleteGraphicElements(qint32 ALayer, bool AFromCut) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  // With -1 the selection decides; any other value means all elements of that layer, whether
  // selected or not.
  const auto matches = [&](const TVClass_GraphicElementar* e) {
    return ALayer == -1 ? e->IsSelected(act, all) : e->Basic() && e->Basic()->Layer() == ALayer;
  };
  TVClass_GraphicObjects* top = GetGraphicObjects();
  // The section tool's items refer to logs without owning them: they go with their log.
  const auto forget = [this](TVClass_GraphicElementar* AElement) {
    if (!SectionTool) return;
    TVO_SectionToolItems& items = SectionTool->SectionToolItems;
    const auto drop = [&](TVClass_GraphicElementar* e) {
      // Runs backwards because Remove shifts the entries behind the one taken out.
      for (qint32 k = items.Count() - 1; k >= 0; --k)
        if (items.At(k)->GraphicElement == e) items.Remove(items.At(k));
    };
    drop(AElement);
    // Members disappear together with their group, so references to them have to go as well.
    ForAll(MembersOf(AElement), drop);
  };
  bool deleted = false;
  // Backwards for the same reason: freeing entry i leaves the indexes still to be visited
  // unchanged.
  for (qint32 i = top->Count() - 1; i >= 0; --i) {
    TVClass_GraphicElementar* e = top->Element(i);
    if (!e) continue;
    if (matches(e)) {
      // The order matters: the element is notified and its references are dropped while it still
      // exists, and only then is it freed.
      e->BeforeUserDelete();
      forget(e);
      top->AtFree(i);
      deleted = true;
      continue;
    }
    auto* group = dynamic_cast<TVClass_GraphicGroup*>(e);
    TVClass_GraphicObjects* members = MembersOf(e);
    if (!group || !members) continue;
    bool any = false;
    for (qint32 j = members->Count() - 1; j >= 0; --j) {
      TVClass_GraphicElementar* m = members->Element(j);
      // A member may refuse to be deleted out of its group. An element at the top level is not
      // asked.
      if (!m || !matches(m) || !m->CanDeleteInGroup()) continue;
      m->BeforeUserDelete();
      forget(m);
      members->AtFree(j);
      any = true;
    }
    if (!any) continue;
    deleted = true;
    // The parent update runs only when the check for a changed frame elevation returns false. Both
    // this and the legend calculation follow once per group, after all its members have been
    // deleted.
    if (!group->CheckFrameElevationChange()) group->ParentUpdate(nullptr, VLPU_Delete);
    group->LEGEND_CalcAfterElementDelete();
  }
  if (!deleted) return false;
  IsBadGraph = true;
  SetGRLPagesC();
  // Deleting the selection leaves nothing selected, so it is simply reset and the undo step
  // stored, with a number that depends on whether this was a cut. Deleting by layer stores no undo
  // step here.
  if (ALayer == -1) {
    G4_ResetAllSelection();
    StoreToBackStream(AFromCut ? 1522 : 1519);
  } else {
    // The selected element may have been on the layer: the selection is counted anew.
    G4_SelectionChangedSelectUnknown();
  }
  return true;
}

void TVClass_Graphic::CalcAllWorldCoord() {
  ForList(GetGraphicObjects(), [](TVClass_GraphicElementar* e) { e->CalcWorldCoord(); });
}

// ---- Coordinate entry -------------------------------------------------------------------------

namespace {
quint8 KindOf(const TVClass_GraphicElementar* E) { return E && E->Basic() ? E->Basic()->Ident() : quint8(0); }
// The kinds whose second point is checked and moved by half its offset.
bool HalvedKind(quint8 K) { return K == VLOT_DrawEllipse || K == VLOT_DrawSymbol; }
}  // namespace

// Adjusts the new points entered in the page's ObjPosPoint to what the element permits. The
// element itself is not moved; that is the task of ChangeObjKoord.
void TVClass_Graphic::CorrectPosChanging(TVClass_GraphicElementar* AElement) {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!AElement || !page) return;
  TVL_ObjPKoord& k = page->ObjPosPoint();
  QRect group;
  if (KindOf(AElement) == VLOT_DrawLine) {
    // A line is confined to its group's rectangle; without such a rectangle the entry stays as
    // typed.
    if (!AElement->GroupINFO_ExtRectangle(group)) return;
    k.NewPointX1 = qBound(group.left(), k.NewPointX1, RectRight(group));
    k.NewPointX2 = qBound(group.left(), k.NewPointX2, RectRight(group));
    k.NewPointY1 = qBound(group.top(), k.NewPointY1, RectBottom(group));
    k.NewPointY2 = qBound(group.top(), k.NewPointY2, RectBottom(group));
    return;
  }
  qint32 dx = k.NewPointX1 - k.ObjPointX1, dy = k.NewPointY1 - k.ObjPointY1;
  if (dx != 0 || dy != 0) {
    // The element changes dx and dy in place, and the new point is then rebuilt from the old one
    // plus the permitted offset.
    AElement->CheckByXByY(0, false, false, 1, dx, dy);
    k.NewPointX1 = k.ObjPointX1 + dx;
    k.NewPointY1 = k.ObjPointY1 + dy;
  }
  dx = k.NewPointX2 - k.ObjPointX2;
  dy = k.NewPointY2 - k.ObjPointY2;
  if (dx == 0 && dy == 0) return;
  const quint8 kind = KindOf(AElement);
  // The second point is written back as an absolute point, as the entry reads it: a circle
  // keeps its height, ellipses and symbols are corrected by their half offsets.
  if (kind == VLOT_DrawCircle) {
    dy = 0;
    AElement->CheckByXByY(2, false, false, 1, dx, dy);
    k.NewPointX2 = k.ObjPointX2 + dx;
    k.NewPointY2 = k.ObjPointY2;
  } else if (HalvedKind(kind)) {
    // Integer division drops the odd unit: an offset of 7 is checked as 3 and written back as 6.
    dx /= 2;
    dy /= 2;
    AElement->CheckByXByY(4, false, false, 1, dx, dy);
    k.NewPointX2 = k.ObjPointX2 + 2 * dx;
    k.NewPointY2 = k.ObjPointY2 + 2 * dy;
  } else {
    AElement->CheckByXByY(4, false, false, 1, dx, dy);
    k.NewPointX2 = k.ObjPointX2 + dx;
    k.NewPointY2 = k.ObjPointY2 + dy;
  }
}

// Puts the element at the points in AEntry: first the move by the first point, then the drag of a
// corner by the second. Returns false when nothing changed in the end. No undo step is stored
// here.
bool TVClass_Graphic::ChangeObjKoord(TVClass_GraphicElementar* AElement, const TVL_ObjPKoord& AEntry,
                                     const TWO_System& AWorld, QRect* ARegion) {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!AElement || !page || !AElement->Basic()) return false;
  // A copy, because the points of a line may be clamped below while AEntry stays as passed.
  TVL_ObjPKoord copy = AEntry;
  IVardokGraphicGroup* groupInterface = nullptr;
  AElement->GetGraphicGroupInterface(groupInterface);
  auto* group = dynamic_cast<TVClass_GraphicElementar*>(groupInterface);
  if (group) group->ResetMoveStatus();
  AElement->SetPosPoint(1, 0, 0, 0);
  // A reference to the page's own point, not a snapshot, so it also shows what the second
  // SetPosPoint call below leaves there.
  const TVL_ObjPKoord& now = page->ObjPosPoint();
  bool changed = false;
  const auto corner = [&](quint8 ACorner, qint32 X, qint32 Y) {
    bool done = false;
    // If the function passed in is not run, done stays false and the corner is moved without a
    // device context, so the change is not lost.
    AElement->WithRenderCanvas([&](TVDeviceContext* ADC) {
      AElement->CornerMove(ADC, ACorner, false, X, Y, 1);
      done = true;
    });
    if (!done) AElement->CornerMove(nullptr, ACorner, false, X, Y, 1);
  };
  if (KindOf(AElement) == VLOT_DrawLine) {
    // The old extent has to be noted before the line gets its new position.
    AddRectToUpdOld(AElement->ExtR);
    QRect g;
    if (AElement->GroupINFO_ExtRectangle(g)) {
      copy.ObjPointX1 = qBound(g.left(), copy.ObjPointX1, RectRight(g));
      copy.ObjPointX2 = qBound(g.left(), copy.ObjPointX2, RectRight(g));
      copy.ObjPointY1 = qBound(g.top(), copy.ObjPointY1, RectBottom(g));
      copy.ObjPointY2 = qBound(g.top(), copy.ObjPointY2, RectBottom(g));
    }
    // Width and height are plain differences and may be negative when the second point lies left
    // of or above the first.
    AElement->SetElementPosition(copy.ObjPointX1, copy.ObjPointY1, copy.ObjPointX2 - copy.ObjPointX1,
                                 copy.ObjPointY2 - copy.ObjPointY1);
    // The line keeps its own direction rules on recalculation.
    AElement->CalcWorldCoord();
    Recalc(AElement);
    // A line counts as changed even if the entry equals its present position.
    changed = true;
  } else {
    qint32 dx = copy.ObjPointX1 - now.ObjPointX1, dy = copy.ObjPointY1 - now.ObjPointY1;
    if (dx != 0 || dy != 0) {
      AElement->CheckByXByY(0, false, false, 1, dx, dy);
      // Tested again because the check may have reduced the offset to nothing.
      if (dx != 0 || dy != 0) {
        AElement->MoveBy(dx, dy);
        changed = true;
      }
    }
    // Taken anew after the move, so that the second point's offset is measured from where the
    // element is now and does not include the move.
    AElement->SetPosPoint(1, 0, 0, 0);
    const quint8 kind = KindOf(AElement);
    dx = copy.ObjPointX2 - now.ObjPointX2;
    dy = kind == VLOT_DrawCircle ? 0 : copy.ObjPointY2 - now.ObjPointY2;
    if (HalvedKind(kind)) dx /= 2, dy /= 2;
    // A circle is dragged at corner 2 and horizontally only, as its dy is set to 0; the other
    // kinds use corner 4. CorrectPosChanging uses the same corners, so both must be changed
    // together.
    const quint8 c = kind == VLOT_DrawCircle ? 2 : 4;
    AElement->CheckByXByY(c, false, false, 1, dx, dy);
    if (dx != 0 || dy != 0) {
      corner(c, dx, dy);
      changed = true;
    }
  }
  if (!changed) return false;
  if (group) group->ResetMoveStatus();
  CalcInvRgn(AWorld, ARegion);
  IsBadGraph = true;
  G4_OneObjectKoordMessage();
  return true;
}

// ---- Vertices, palette, kinds and drag targets ------------------------------------------------

void TVClass_Graphic::DeleteActKnoten(QRect& ARect) {
  auto* poly = dynamic_cast<TVClass_DrawPolyLine*>(G4_SelectedElement);
  // Does nothing unless the selected element is a polyline that reports a deleted vertex. No undo
  // step is stored here.
  if (!poly || !poly->DeleteActKnoten(ARect)) return;
  G4_RefreshSelectedObjName();
  IsBadGraph = true;
}

bool TVClass_Graphic::AssignPropsFromPalette() {
  if (!CanEdit()) return false;
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  bool changed = false;
  ForAll(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    // The selection is tested first, so the palette is applied to selected elements only, and to
    // each of them even after an earlier one has changed.
    if (e->IsSelected(act, all) && e->AssignPropsFromPalette()) changed = true;
  });
  if (!changed) return false;
  IsBadGraph = true;
  StoreToBackStream(1528);
  return true;
}

quint8 TVClass_Graphic::G4_GetEqualSelectedObjects() const {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  // -1 means none seen yet and 0 means mixed. Two ellipses and a line give the ellipse kind, the
  // same again, then 0, and 0 is never left again.
  qint32 kind = -1;
  ForAll(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    if (!e->IsSelected(act, all)) return;
    const qint32 k = KindOf(e);
    kind = kind == -1 ? k : (kind == k ? kind : 0);
  });
  // Nothing selected, mixed kinds and plain groups all give 0, which CanSelectEqual reads as no.
  // Object frames keep their kind.
  return kind <= 0 || kind == VLOT_GraphicGroup ? quint8(0) : quint8(kind);
}

bool TVClass_Graphic::CanSelectEqual() const { return CanEdit() && G4_GetEqualSelectedObjects() != 0; }

void TVClass_Graphic::G4_SelectEqualObjects(TVDeviceContext* ADC, const TWO_System& AWorld, quint8 AKind) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  ForAll(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    // Elements already selected are left alone.
    if (KindOf(e) == AKind && !e->IsSelected(act, all)) e->SetSelection(ADC, &AWorld, act, all, true);
  });
  G4_SelectionChangedSelectUnknown();
}

TVClass_GraphicElementar* TVClass_Graphic::DragOver(const TWO_System& AWorld, const QPoint& AMousePoint,
                                                    TVL_OTypes AKinds, bool& AAccept) const {
  // The mouse point is converted to the coordinates the extents are kept in, and saturated so that
  // a far-off position cannot overflow.
  const QPoint p(SaturateInt32(Round(AWorld.ConXW(AMousePoint.x()))), SaturateInt32(Round(AWorld.ConYW(AMousePoint.y()))));
  AAccept = false;
  const auto fits = [&](const TVClass_GraphicElementar* e) {
    const QRect& r = e->ExtR;
    // The right and bottom edges do not belong to the element, so a point on the shared edge of
    // two neighbours hits only one of them.
    return OTypeInSet(KindOf(e), AKinds) && p.x() >= r.left() && p.x() < RectRight(r) && p.y() >= r.top() &&
           p.y() < RectBottom(r);
  };
  // The selected element has precedence, even if another suitable one lies over it.
  if (G4_SelectedElement && fits(G4_SelectedElement)) {
    AAccept = true;
    return G4_SelectedElement;
  }
  const TVClass_GraphicObjects* top = GetGraphicObjects();
  // From the last element to the first, so the latest in the list wins where several overlap.
  // Without a list the loop starts at -1 and does not run.
  for (qint32 i = top ? top->Count() - 1 : -1; i >= 0; --i)
    if (TVClass_GraphicElementar* e = top->Element(i); e && fits(e)) {
      AAccept = true;
      return e;
    }
  return nullptr;
}

TWO_System TVClass_Graphic::CreateVertMirrorOriginalWorld() const {
  const qint32 w = GetPageSizeX(), h = GetPageSizeY();
  // Both groups of four numbers are the same, so only the vertical direction is turned: the page
  // height stands where the top would, and 0 where the bottom would.
  return TWO_System(0, h, w, 0, 0, h, w, 0, false, UnFit);
}
