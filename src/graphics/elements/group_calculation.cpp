// The calculation of a group: inside an object frame one depth-bound member, the
// master, decides the depths and pages that the other depth-bound members follow;
// the notifications by which a changed member makes the group realign its siblings;
// the frame's scale taken from its first object and the scale quick view.

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/scale_params.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"

namespace {

// An element without Basic() counts as VLOT_Null, which is in none of the sets below. A successful
// kind test therefore also proves that Basic() is not null, and the loops in this file dereference
// it on that ground.
quint8 KindOf(const TVClass_GraphicElementar& AElement) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  return b ? b->Ident() : quint8(VLOT_Null);
}

constexpr TVL_OTypes MasterKinds = OTypeSet({VLOT_DrawLog, VLOT_DrawWell, VLOT_DrawSamples, VLOT_DrawDataSequence});
// Contains all of MasterKinds and all of StretchedKinds, while those two share no kind. A walk
// over the depth-bound members thus also reaches the masters' siblings and the stretched columns,
// and code that wants to leave one of them out has to test for it.
constexpr TVL_OTypes DepthBoundKinds =
    OTypeSet({VLOT_DrawLog, VLOT_DrawWell, VLOT_DrawDepthScale, VLOT_DrawGWater, VLOT_DrawSamples, VLOT_DrawVarText,
              VLOT_DrawDataSequence, VLOT_DrawSymbolLog, VLOT_DrawVarPicture, VLOT_DrawReport});
constexpr TVL_OTypes StretchedKinds = OTypeSet({VLOT_DrawDepthScale, VLOT_DrawGWater, VLOT_DrawSymbolLog});
constexpr TVL_OTypes FrameKinds = OTypeSet({VLOT_SObjectFrame, VLOT_MObjectFrame});

// The members in list order, taken before the walk: a calculation may not change the list.
std::vector<TVClass_GraphicElementar*> Members(const TVClass_GraphicObjects* AMembers) {
  // The vector holds plain pointers and owns nothing. Order and number stay fixed for the walk
  // even if the list changes, but an element must not be freed while a caller still walks its
  // copy.
  std::vector<TVClass_GraphicElementar*> out;
  if (!AMembers) return out;
  for (qint32 i = 0; i < AMembers->Count(); ++i)
    if (TVClass_GraphicElementar* e = AMembers->Element(i)) out.push_back(e);
  return out;
}

template <class P>
bool AnyMember(const TVClass_GraphicObjects* AMembers, P APredicate) {
  for (TVClass_GraphicElementar* e : Members(AMembers))
    if (APredicate(*e)) return true;
  return false;
}

// A field value of the first object as a number: "," or "." as decimal separator; NaN
// when the text is no number or nothing translates it.
double FieldNumber(const TVClass_LoadedVardokObject* AObject, const QString& AMacro) {
  const auto translate = ElementDataServices().TranslateObjectText;
  // NaN fails every range comparison, so a caller that tests for a range such as 1 to 30000
  // rejects a missing object, a missing translator and unreadable text with that one test.
  if (!AObject || !translate) return VNaN;
  return StrParseFloat(translate(AObject, AMacro));
}

}  // namespace

bool GroupMasterKind(const TVClass_GraphicElementar& AElement) { return OTypeInSet(KindOf(AElement), MasterKinds); }
bool GroupDepthBoundKind(const TVClass_GraphicElementar& AElement) {
  return OTypeInSet(KindOf(AElement), DepthBoundKinds);
}
bool GroupStretchedKind(const TVClass_GraphicElementar& AElement) {
  return OTypeInSet(KindOf(AElement), StretchedKinds);
}
bool GroupFrameKind(const TVClass_GraphicElementar& AElement) { return OTypeInSet(KindOf(AElement), FrameKinds); }

// ---- The master -------------------------------------------------------------------------------------

TVClass_GraphicElementar* TVClass_GraphicGroup::CALC_SetFrameMaster() {
  // Chooses the master kind member with the greatest GetMaxTiefe() and leaves that depth in
  // MaxFrameDepth. With depths 12, 20 and 20 the second member wins and MaxFrameDepth is 20. The
  // search starts from 0, so members that reach no depth above 0 leave the frame without a master
  // and the result is null.
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return nullptr;
  // Fetched before the IsMaster flags are cleared, because the comparison at the end needs the
  // master of the previous round.
  TVClass_GraphicElementar* old = CALC_GetFrameMaster();
  const std::vector<TVClass_GraphicElementar*> members = Members(GroupObjects());
  TVClass_GraphicElementar* candidate = nullptr;
  sp->MaxFrameDepth = 0;
  for (TVClass_GraphicElementar* e : members)
    if (GroupMasterKind(*e)) e->IsMaster = false;
  for (TVClass_GraphicElementar* e : members) {
    if (!GroupMasterKind(*e)) continue;
    // Strictly deeper: on equal depth the earlier member stays.
    if (const double d = e->GetMaxTiefe(); d > sp->MaxFrameDepth) {
      sp->MaxFrameDepth = d;
      candidate = e;
    }
  }
  if (candidate) candidate->IsMaster = true;
  // A change of master, also to none, makes the results of all master kind members stale, since
  // their depths and pages were worked out under the old one. With the same master CalcOK is left
  // alone.
  if (candidate != old)
    for (TVClass_GraphicElementar* e : members)
      if (GroupMasterKind(*e)) e->CalcOK = false;
  return candidate;
}

void TVClass_GraphicGroup::UpdateChildsByMaster(TVDeviceContext* ACalcDC, TVClass_GraphicElementar* MasterEl) {
  // Recalculates the depth-bound members apart from MasterEl, the other members of a master kind
  // included. With a null MasterEl none is left out. The old rectangle is reported before
  // CalcDraw, which may replace it; afterwards the area to be repainted would be lost.
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    if (e == MasterEl || !GroupDepthBoundKind(*e)) continue;
    AddRectToUpdNew(e->ScreenRefreshRectangle);
    e->CalcDraw(ACalcDC);
  }
}

void TVClass_GraphicGroup::StretchElements() {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // Gives the stretched columns the top and height of the group itself. It has to run again
  // whenever the group's own rectangle may have changed, and SetExtention and CalcWorldCoord
  // follow the new position so that the derived rectangles agree with it.
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    if (!GroupStretchedKind(*e)) continue;
    AddRectToUpdNew(e->ScreenRefreshRectangle);
    e->Basic()->SetYPos(b->YPos());
    e->Basic()->SetYWide(b->YWide());
    e->SetExtention();
    e->CalcWorldCoord();
  }
}

// Shortens the columns that stand above a bottom legend so that they end ElementSpaceY before it,
// and notes both heights in FLegendRoom. The next call first puts the old height back, so a legend
// that has become smaller gives the room back.
void TVClass_GraphicGroup::FitBottomLegends(TVDeviceContext* CalcDC) {
  const std::vector<TVClass_GraphicElementar*> members = Members(GroupObjects());
  // Every column starts from its own height, unless it was resized since the last fit.
  for (const TLegendRoom& r : FLegendRoom)
    if (std::find(members.begin(), members.end(), r.Member) != members.end())
      if (TVClass_GraphicBasic* b = r.Member->Basic(); b->YBottom() == r.FittedBottom) b->SetYBottom(r.OwnBottom);
  FLegendRoom.clear();
  // The group sizes these members itself: a notification meanwhile would realign the
  // others around columns that are still to be shortened.
  const bool wasInUpdate = FInParentUpdate;
  FInParentUpdate = true;
  // Restores the earlier value rather than plain false, also when a calculation throws, because
  // the call may come while the flag is already set.
  struct TRestore {
    bool& Flag;
    bool Value;
    ~TRestore() { Flag = Value; }
  } restore{FInParentUpdate, wasInUpdate};
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  for (TVClass_GraphicElementar* e : members) {
    auto* legend = dynamic_cast<TVClass_DrawGraphicLegend*>(e);
    if (!legend || !legend->KeepsBottomEdge() || !legend->GraphicLegend()) continue;
    // The legend is calculated first since its rectangle is read right after; without a valid
    // result there is no top edge to fit the columns to.
    legend->CalcDraw(CalcDC);
    if (!legend->CalcOK) continue;
    const TVClass_GraphicBasic* lb = legend->Basic();
    const qint32 gap = std::max(0, legend->GraphicLegend()->LegendOptions()->ElementSpaceY());
    const qint32 left = lb->XPos(), right = lb->XRight(), top = lb->YPos(), bottom = lb->YBottom();
    for (TVClass_GraphicElementar* m : members) {
      TVClass_GraphicBasic* mb = m->Basic();
      // Stretched columns are left out because StretchElements sets their height from the group
      // anyway.
      if (m == legend || !mb || !GroupDepthBoundKind(*m) || GroupStretchedKind(*m)) continue;
      // Columns beside the legend, those ending above it and those below it keep their height.
      if (mb->XRight() <= left || mb->XPos() >= right || mb->YBottom() <= top - gap || mb->YPos() >= bottom) continue;
      const qint32 own = mb->YBottom();
      const qint32 begin = mb->BeginPY();
      // With a legend top of 900, a gap of 10 and a column beginning at 100, 790 are left. An
      // output scale of 0.02 makes one depth unit 50 long, so 15 whole units give 750 and the
      // column ends at 850. Had it ended at 1000 before, its least length would be 300, which does
      // not apply here.
      qint32 length = top - gap - begin;
      // The depth drawn on a page stays a whole number of depth units.
      if (const double outScale = scale ? scale->GetGraphicOutScaleUCS(m->INFO_GetDepthUnitSymbol()) : 0;
          outScale > 0 && std::isfinite(outScale)) {
        const double unit = 1 / outScale;
        if (unit >= 1 && unit <= length) length = qint32(std::floor(length / unit) * unit);
      }
      // A column keeps a third of its height however long the legend gets.
      length = std::max(length, (own - begin) / 3);
      // Columns are only shortened here, never lengthened.
      if (begin + length >= own) continue;
      AddRectToUpdNew(m->ScreenRefreshRectangle);
      mb->SetYBottom(begin + length);
      m->SetExtention();
      // The bottom is read back from the element instead of reusing the computed value, since the
      // next fit compares it with exactly what the element reports.
      FLegendRoom.push_back({m, own, mb->YBottom()});
    }
  }
}

// Calculates the group and its members. In a frame the order matters: the legends settle the
// column heights, then the master is chosen, then the stretched columns take the frame's height,
// and only then are the members calculated. Other groups, and frames without a master, just
// calculate their members in list order.
void TVClass_GraphicGroup::CalcDraw(TVDeviceContext* CalcDC) {
  ClearScreenBuffer();
  ElementarCalcDraw();
  const std::vector<TVClass_GraphicElementar*> members = Members(GroupObjects());
  TVClass_GraphicElementar* master = nullptr;
  if (GroupFrameKind(*this)) {
    FitBottomLegends(CalcDC);
    master = CALC_SetFrameMaster();
    StretchElements();
  }
  if (master) {
    SetExtention();
    AddRectToUpdNew(ScreenRefreshRectangle);
    // Both fields have a meaning only during this calculation. The destructor clears them on an
    // exception too, so that a later notification is not compared with a master or a state from
    // this run.
    struct TRestore {
      TVClass_GraphicGroup& Group;
      ~TRestore() {
        Group.FCalculatingMaster = nullptr;
        Group.FFollowed.reset();
      }
    } restore{*this};
    // Lets ParentUpdate recognise the notification that this master sends from its CalcDraw and
    // record in FFollowed the state in which the followers were calculated.
    FCalculatingMaster = master;
    FFollowed.reset();
    // The last depth-bound member saw every other one as it is now when the master's
    // notification calculated it.
    TVClass_GraphicElementar* lastFollower = nullptr;
    for (TVClass_GraphicElementar* e : members)
      if (GroupDepthBoundKind(*e)) lastFollower = e;
    // The master first decides the pages; the others of a master kind follow it below.
    for (TVClass_GraphicElementar* e : members) {
      // These siblings are depth-bound as well, so they get their calculation from
      // UpdateChildsByMaster, either through the master's notification or by the call after the
      // loop.
      if (GroupMasterKind(*e) && e != master) continue;
      if (e == lastFollower && e != master && FFollowed && *FFollowed == FollowedState(CalcDC)) continue;
      e->CalcDraw(CalcDC);
      // A member the master's notification did not calculate may change what the others show.
      if (e != master && !GroupDepthBoundKind(*e)) FFollowed.reset();
    }
    // The master's notification has made the depth-bound members follow it already: when
    // nothing they depend on moved since, on the same device, doing it again gives the same.
    if (!FFollowed || !(*FFollowed == FollowedState(CalcDC))) UpdateChildsByMaster(CalcDC, master);
    CALC_MaxYBaseOffset();
  } else {
    // Outside the primary calculation the exception passes on to the caller, and the remaining
    // members as well as CalcWorldCoord are skipped.
    for (TVClass_GraphicElementar* e : members) {
      try {
        e->CalcDraw(CalcDC);
      } catch (const std::exception& error) {
        // During the graphic's first calculation one failing member must not stop the others.
        if (!InPrimaryCalc()) throw;
        INFO_AddGraphicException(error);
      }
    }
  }
  CalcWorldCoord();
}

// ---- Notifications of the members -------------------------------------------------------------------

void TVClass_GraphicGroup::FrameCALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) {
  CALC_ChildUpdated(AChild, AUpdateType);
}

void TVClass_GraphicGroup::CALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) {
  // The group's own moves and updates of its members come back here: they change nothing.
  if (FInParentUpdate) return;
  ParentUpdate(AChild, AUpdateType);
  // Comes after ParentUpdate because that may have recalculated columns and so changed the base
  // line offsets from which the maximum is taken.
  CALC_MaxYBaseOffset();
}

void TVClass_GraphicGroup::ParentUpdate(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) {
  if (InPrimaryCalc()) return;
  // Released by a destructor, so that an exception in a member's calculation cannot leave the flag
  // set, which would make the group ignore all later notifications.
  struct Updating {
    bool& Flag;
    ~Updating() { Flag = false; }
  } updating{FInParentUpdate};
  FInParentUpdate = true;
  const auto update = [&](TVDeviceContext* dc) {
    if (AUpdateType != VLPU_Delete && AChild) {
      if (GroupMasterKind(*AChild)) {
        // The base lines of all depth-bound columns stay level.
        const qint64 base = qint64(AChild->Basic()->YPos()) + AChild->Basic()->BasePY();
        for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
          if (e == AChild || !GroupMasterKind(*e)) continue;
          AddRectToUpdNew(e->ScreenRefreshRectangle);
          e->Basic()->SetYPos(SaturateInt32(base - e->Basic()->BasePY()));
          e->SetExtention();
          AddRectToUpdNew(e->ScreenRefreshRectangle);
          e->WasVertMoved = true;
          e->CalcWorldCoord();
        }
      }
      if (AUpdateType == VLPU_Master) {
        UpdateChildsByMaster(dc, AChild);
        // Recorded right after the followers were calculated and before the steps below. If
        // EDIT_FrameExplose, StretchElements or CalcMinLimits still moves a rectangle, the later
        // comparison in CalcDraw fails and the followers are calculated again.
        if (AChild == FCalculatingMaster) FFollowed = FollowedState(dc);
      }
      EDIT_FrameExplose(0);
    } else {
      // After a deletion, or without a child, the master is chosen anew. A new master is
      // calculated before the members that follow it; if the old one stays, nobody is
      // recalculated; if none is left, all depth-bound members are calculated without one.
      TVClass_GraphicElementar* old = CALC_GetFrameMaster();
      TVClass_GraphicElementar* now = CALC_SetFrameMaster();
      if (now && now != old) {
        now->CalcDraw(dc);
        UpdateChildsByMaster(dc, now);
      } else if (!now) {
        UpdateChildsByMaster(dc, nullptr);
      }
    }
    StretchElements();
    // The group's limits are taken last, once the members have their final places.
    if (CalcMinLimits()) AddRectToUpdNew(ScreenRefreshRectangle);
  };
  // Without a render canvas (no display) the members are recalculated without context.
  bool done = false;
  WithRenderCanvas([&](TVDeviceContext* dc) {
    done = true;
    update(dc);
  });
  if (!done) update(nullptr);
}

// Collects what CalcDraw compares to decide whether the followers are still up to date: the
// device's painter, size and resolution, then the rectangle of the group and those of its members
// in list order. Without a device the first three keep their defaults. Whatever else a follower's
// result comes to depend on has to be added here, or its recalculation may be skipped.
TVClass_GraphicGroup::TFollowedState TVClass_GraphicGroup::FollowedState(const TVDeviceContext* ADC) const {
  TFollowedState state;
  if (ADC) {
    state.Painter = ADC->Painter();
    state.DeviceSize = ADC->DeviceSize();
    state.Dpi = ADC->GetDeviceCaps(LOGPIXELSX);
  }
  const auto rect = [](const TVClass_GraphicElementar& AElement) {
    const TVClass_GraphicBasic* b = AElement.Basic();
    return b ? QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide()) : QRect();
  };
  state.Rects.push_back(rect(*this));
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) state.Rects.push_back(rect(*e));
  return state;
}

void TVClass_GraphicGroup::CALC_MaxYBaseOffset() {
  qint32 offset = 0;
  // Only logs and wells count, and the result is never below 0. CALC_GetFramePageRange adds it
  // when the null base is to be moved.
  for (TVClass_GraphicElementar* e : Members(GroupObjects()))
    if (const quint8 k = KindOf(*e); k == VLOT_DrawLog || k == VLOT_DrawWell)
      offset = std::max(offset, e->Basic()->BasePY());
  FMaxYBaseOffset = offset;
}

// ---- Pages ------------------------------------------------------------------------------------------------

void TVClass_GraphicGroup::CALC_GetFramePageRange(qint32 PageNumber, double& StartDepth, double& EndDepth,
                                                  qint32& YOffset) const {
  // Pages count from 1. Without scale parameters the three results stay untouched; if no member
  // has a picture on the page, they keep the start values, so StartDepth is greater than EndDepth
  // and a caller can tell an empty range by that.
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return;
  StartDepth = 1e10;
  EndDepth = -1e10;
  YOffset = 2147483647;
  const qint32 top = Basic() ? Basic()->YPos() : 0;
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    if (!GroupMasterKind(*e) || !e->CalcOKAndHasPict() || e->CALC_GetPageCount() < PageNumber) continue;
    const double c = PageNumber == 1 && sp->AutoRange() ? e->GetMinTiefe() : e->GetPageBeg(PageNumber);
    // Only a member that starts higher than those before it decides the offset. With the frame's
    // top at 100, a log with YPos 120 and BeginPY 200 that starts at -1.5 on page 1 gives 20, as a
    // start above zero counts from the column's own top. With MoveNullBase and a base offset of 80
    // it becomes 100.
    if (c < StartDepth) {
      StartDepth = c;
      const TVClass_GraphicBasic* b = e->Basic();
      const qint32 y = PageNumber == 1 && KindOf(*e) != VLOT_DrawDataSequence && c < 0 ? b->YPos() : b->BeginPY();
      YOffset = std::min(YOffset, SaturateInt32(qint64(y) - top));
      if (PageNumber == 1 && sp->MoveNullBase()) YOffset = SaturateInt32(qint64(YOffset) + FMaxYBaseOffset);
    }
    EndDepth = std::max(EndDepth, e->GetPageEnd(PageNumber));
  }
}

qint32 TVClass_GraphicGroup::CALC_GetPageCount() const {
  // Starts from 1, so a group without members still has one page.
  qint32 count = 1;
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) count = std::max(count, e->CALC_GetPageCount());
  return count;
}

void TVClass_GraphicGroup::CALC_CreateAllPictures() {
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    const quint8 k = KindOf(*e);
    if (!GroupMasterKind(*e) && k != VLOT_DrawGWater && k != VLOT_DrawSymbolLog && k != VLOT_DrawReport) continue;
    e->ClearElementPictures();
    e->CreateElementPictures();
  }
}

double TVClass_GraphicGroup::GetMaxTiefeParams() const {
  double deepest = 0;
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) deepest = std::max(deepest, e->GetMaxTiefeParams());
  return deepest;
}

// ---- Scale ------------------------------------------------------------------------------------------------

void TVClass_GraphicGroup::CALC_CheckScaleField() {
  // Takes scale and inclination from fields of the first object. A rejected scale value also
  // leaves AutoScale and FitToPage as they were.
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return;
  const TVClass_LoadedVardokObject* first = GetDATA_FirstObject();
  if (!sp->ScaleField().isEmpty() && first) {
    // A value outside 1..30000 (or no number) leaves the stored scale.
    if (const double v = FieldNumber(first, sp->ScaleField()); v >= 1 && v <= 30000) {
      sp->SetScale(quint32(Round(v)));
      sp->SetAutoScale(false);
      sp->SetFitToPage(false);
    }
  }
  // Reset on each call, so an emptied field or an unreadable angle does not keep the factor of an
  // earlier object.
  sp->AngleFactor = 1;
  if (!sp->AngleField().isEmpty() && first) {
    if (double a = FieldNumber(first, sp->AngleField()); a >= 0 && a <= 90) {
      // An angle of 60 gives the factor 0.5. Measured from the horizontal it first becomes 30 and
      // gives about 0.87. An angle that ends at 90 is left at factor 1, since its cosine would
      // bring the factor to practically 0.
      if (sp->AngleNullHorizontal()) a = 90 - a;
      if (a < 90) sp->AngleFactor = std::cos(a * M_PI / 180.0);
    }
  }
}

void TVClass_GraphicGroup::SetScale(quint32 NewScale) {
  if (TVClass_ScaleParams* sp = INFO_GetScaleParams()) sp->SetScale(NewScale);
}

void TVClass_GraphicGroup::ResetStartOnDataSequence() {
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp || !sp->StartOnDataSequence()) return;
  sp->SetAutoRange(true);
  sp->SetRangeFrom(0);
  sp->SetRangeTo(0);
}

void TVClass_GraphicGroup::ResetCalcState() {
  // The range is reset before the members take over their parameters, so that SetParams already
  // meets the reset range.
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  SetGroupElementParams();
}

void TVClass_GraphicGroup::PrepareLinkSorter() {
  // Members of calculation level 0 go to the front, which reverses their order; the others follow
  // in list order. A and C at level 0 with B at level 1 between them give C, A, B.
  LinkSorter.clear();
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    if (e->CalculationLevel() == 0)
      LinkSorter.insert(LinkSorter.begin(), e);
    else
      LinkSorter.push_back(e);
  }
}

void TVClass_GraphicGroup::SetGroupElementParams() {
  PrepareLinkSorter();
  for (TVClass_GraphicElementar* e : LinkSorter) e->SetParams();
  // The legend items are collected only after all members have their parameters.
  LEGEND_FinalCalculation();
}

// ---- Questions the members answer ----------------------------------------------------------------------------

bool TVClass_GraphicGroup::INFO_NeedLegendReCalc() const {
  return AnyMember(GroupObjects(), [](const TVClass_GraphicElementar& e) { return e.INFO_NeedLegendReCalc(); });
}

bool TVClass_GraphicGroup::INFO_NeedPrintReCalc() const {
  return AnyMember(GroupObjects(), [](const TVClass_GraphicElementar& e) { return e.INFO_NeedPrintReCalc(); });
}

bool TVClass_GraphicGroup::DisableMFrameObjektListWork() const {
  return AnyMember(GroupObjects(), [](const TVClass_GraphicElementar& e) { return e.DisableMFrameObjektListWork(); });
}

bool TVClass_GraphicGroup::DATA_CanAppendData() const { return !DisableMFrameObjektListWork(); }

bool TVClass_GraphicGroup::RedrawAllMFrameDataSequences() {
  // Does not stop at the first hit, since each member concerned has to be redrawn.
  bool any = false;
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) {
    if (!e->INFO_ElementDrawAllMFrameSeries()) continue;
    e->PropertyChangeRedraw();
    any = true;
  }
  return any;
}

bool TVClass_GraphicGroup::ADCDataChanged(TV_Vardok* DataBase) {
  bool changed = false;
  // The member is asked even after another has reported a change, because the call may do work of
  // its own. Testing the flag first would skip it.
  for (TVClass_GraphicElementar* e : Members(GroupObjects()))
    if (KindOf(*e) == VLOT_DrawVarPicture && e->DOCUMENTS_ADCDataChanged(DataBase)) changed = true;
  return changed;
}

// ---- Scale quick view ----------------------------------------------------------------------------------------

TV_Vardok* TVClass_GraphicGroup::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  if (dynamic_cast<TVClass_QVC_ScaleParamsVerScale*>(AConfig) && GroupFrameKind(*this) && HasVerticalScaleElements())
    return this;
  return nullptr;
}

bool TVClass_GraphicGroup::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_ScaleParamsVerScale*>(AConfig);
  if (!config) return false;
  if (const TVClass_ScaleParams* sp = INFO_GetScaleParams()) config->SetPVWord32(1, sp->Scale());
  return true;
}

void TVClass_GraphicGroup::QView_DoPropChange(TV_Vardok* AConfig) {
  const auto* config = dynamic_cast<const TVClass_QVC_ScaleParamsVerScale*>(AConfig);
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  // A scale of 0 would divide by zero in the page and depth calculations.
  if (!config || !sp || config->Scale() == 0) return;
  // Must precede SetScale, because the old scale is needed: a break at 10 under 1:100 becomes 20
  // under 1:200.
  if (sp->UserBreak() && sp->UserBreakBy() > 0 && sp->Scale() > 0) {
    // The page break keeps its length on paper.
    if (const double v = sp->UserBreakBy() * double(config->Scale()) / double(sp->Scale()); v > 0)
      sp->SetUserBreakBy(v);
  }
  SetScale(config->Scale());
  CalcDrawCanvas();
}

// ---- Legends --------------------------------------------------------------------------------------------------

void TVClass_GraphicGroup::LEGEND_CalcAfterElementDelete() {
  // The logs finish their own legend items first, then the group collects anew, and the drawn
  // legends are calculated last, when the items are up to date.
  const std::vector<TVClass_GraphicElementar*> members = Members(GroupObjects());
  for (TVClass_GraphicElementar* e : members)
    if (KindOf(*e) == VLOT_DrawLog) e->LEGEND_FinalCalculation();
  LEGEND_FinalCalculation();
  for (TVClass_GraphicElementar* e : members)
    if (KindOf(*e) == VLOT_DrawGraphicLegend) e->CalcDrawCanvas();
}

void TVClass_GraphicGroup::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  FLegendItems->FreeAll();
  auto block = TVClass_LegendItems::CreateRuntime(this);
  // The kinds form the outer loop, so the items stand grouped by kind and not by member. Each pass
  // asks for a single kind through one bit of the mask and compacts just that block. Copies go
  // into FLegendItems, so the block can be emptied for the next kind.
  for (const TLegendItemType kind : {legit_LayerMainSign, legit_LayerSubSign, legit_LayerComponent, legit_Consistency,
                                     legit_MeasurementPoint, legit_Samples, legit_Groundwater}) {
    for (TVClass_GraphicElementar* e : Members(GroupObjects())) e->LEGEND_CollectItems(quint8(1u << kind), block.get());
    block->Compact();
    for (qint32 i = 0; i < block->Count(); ++i) FLegendItems->AddClassCopyToCollection(block->Item(i));
    block->FreeAll();
  }
}

// ---- Macro values ---------------------------------------------------------------------------------------------

void TVClass_GraphicGroup::INFO_AddGroupMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) {
  if (!ACalcVars) return;
  ACalcVars->Insert({69, QString::number(quint32(GetDATA_ObjectCount()))});
  if (const TVClass_ScaleParams* sp = INFO_GetScaleParams()) {
    ACalcVars->Insert({3, QStringLiteral("1:%1").arg(sp->Scale())});
    ACalcVars->Insert({9, StrFormatFloatFixed(sp->RangeFinalFrom(), 2)});
    // With an automatic range the end is the depth CALC_SetFrameMaster left behind, so the value
    // is current only after the master has been chosen.
    ACalcVars->Insert({10, StrFormatFloatFixed(sp->AutoRange() ? sp->MaxFrameDepth : sp->RangeFinalTo(), 2)});
  }
  for (TVClass_GraphicElementar* e : Members(GroupObjects())) e->INFO_AddMacroParameters(ACalcVars);
}
