// The document's lists of further cross sections and site plans: shown together with the
// document's master, and guarded against deleting one that still holds objects.

#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/vardok_files.h"

namespace {

// Class ids for lookup by number: the first finds the enclosing document among a list's parents,
// the other two find the master section or master site plan below that document.
constexpr qint32 kGraphicClassID = 135;
constexpr qint32 kSectionClassID = 223;
constexpr qint32 kSitePlanClassID = 299;

// Shared by both lists, which thereby offer the same buttons and differ only in the item class.
// The callers run their inherited version first, because the assignments here replace what it put
// into these fields.
void ListOptions(TCollectionOptions& AOptions, TV_VardokClass AItemClass) {
  AOptions.CollectionFrameOption = {tcfb_SpecialButtonSet, tcfb_DisableMultiSelect};
  AOptions.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete};
  AOptions.CollectionClass = AItemClass;
  AOptions.PropsMsg = 293;
  AOptions.HintRes = 3256;
  AOptions.MinItemCount = 0;
}

// The document's master of the class, or nil; nil also outside a document.
TV_Vardok* MasterOf(const TV_Vardok& AList, qint32 AMasterClassID) {
  const TV_Vardok* graphic = AList.GetParentClass(kGraphicClassID);
  return graphic ? graphic->FindChildClass(AMasterClassID) : nullptr;
}

// The master (sort id 1) and then the items (sort ids from 2) in order; nothing
// outside a document.
template <class AddFn>
bool ShowWithMaster(TV_Vardok& AList, qint32 AMasterClassID, AddFn AAdd) {
  if (!AList.GetParentClass(kGraphicClassID)) return false;
  // A missing master is no error: the items still follow, and their sort ids still begin at 2.
  if (TV_Vardok* master = MasterOf(AList, AMasterClassID)) {
    master->SortID = 1;
    AAdd(master);
  }
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (TV_Vardok* item = AList.CollectionItemClass(i)) {
      // The id comes from the index and not from a count of shown items, so a null entry leaves a
      // gap: with entry 1 null, entries 0 and 2 get the ids 2 and 4.
      item->SortID = i + 2;
      AAdd(item);
    }
  return true;
}

// Yes to the three-line warning; no answer (no user interface) keeps the item.
bool ConfirmDelete(quint16 AFirst, quint16 ASecond, quint16 AThird) {
  const QString text =
      GetMsgText(AFirst) + u'\n' + GetMsgText(ASecond) + QStringLiteral("\n\n") + GetMsgText(AThird);
  // Comparing with mrYes makes every other answer count as no, so the item is deleted only on an
  // explicit yes.
  return AskMessageBox(text, GetMsgText(1732), TMsgDlgButtons{mbYes, mbNo}, mbNo, mtConfirmation) == mrYes;
}

// Counts the entries that take a place in the section; those of type spt_none are listed but not
// placed. A section without an object list counts 0.
qint32 PlacedObjectCount(const TVClass_Section& ASection) {
  qint32 placed = 0;
  if (const TVClass_SectionObjects* objects = ASection.SectionObjects())
    for (qint32 i = 0; i < objects->Count(); ++i)
      if (const TVClass_SectionObject* o = objects->Object(i); o && o->PositionType() != spt_none) ++placed;
  return placed;
}

}  // namespace

// ---- Cross sections ---------------------------------------------------------------------------

void TVClass_Sections::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Section::StaticClass());
}

void TVClass_Sections::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7393);
}

QString TVClass_Sections::GetUserClassName() const { return GetMsgText(4310); }

qint32 TVClass_Sections::GetImageIndex() const { return 167; }

// Overwrites the caller's info with a default one whatever class is asked about, so nothing set
// earlier survives.
void TVClass_Sections::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_Sections::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  ListOptions(CollectionOptions, TVClass_Section::StaticClass());
}

// Tests for direct parentage: an item that the views show here but that has another parent is
// refused.
bool TVClass_Sections::EnableDeleteCollectionItem(TV_Vardok* Item) { return Item && Item->ParentVardok == this; }

// An item that is no section, or a section without placed objects, may go without a question. The
// message parameter stays untouched, since the warning is shown from here.
bool TVClass_Sections::CanDeleteCollectionItem(TV_Vardok* Item, QString& /*MessageText*/) {
  const auto* section = dynamic_cast<const TVClass_Section*>(Item);
  if (!section || PlacedObjectCount(*section) < 1) return true;
  return ConfirmDelete(4311, 4312, 4313);
}

// The section's own BeforeDelete follows the inherited step, whatever that step leaves in
// ItemRemoved.
void TVClass_Sections::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (auto* section = dynamic_cast<TVClass_Section*>(Item)) section->BeforeDelete();
}

// The result of ShowWithMaster is ignored: outside a document the node simply gets no children.
void TVClass_Sections::TreeViewUI_CreateChildNodes() {
  ShowWithMaster(*this, kSectionClassID, [this](TV_Vardok* AItem) { TreeViewUI_AddChildClass(AItem); });
}

void TVClass_Sections::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  if (!ListViewClasses) return;
  ShowWithMaster(*this, kSectionClassID, [ListViewClasses](TV_Vardok* AItem) { ListViewClasses->AddToCollector(AItem); });
}

// ---- Site plans -------------------------------------------------------------------------------

void TVClass_Siteplans::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlan::StaticClass());
}

void TVClass_Siteplans::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7432);
}

QString TVClass_Siteplans::GetUserClassName() const { return GetMsgText(4571); }

qint32 TVClass_Siteplans::GetImageIndex() const { return 94; }

void TVClass_Siteplans::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_Siteplans::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  ListOptions(CollectionOptions, TVClass_SitePlan::StaticClass());
}

bool TVClass_Siteplans::EnableDeleteCollectionItem(TV_Vardok* Item) { return Item && Item->ParentVardok == this; }

// Any entry in the plan's object list calls for the question; unlike the cross sections, there is
// no test of whether it is placed.
bool TVClass_Siteplans::CanDeleteCollectionItem(TV_Vardok* Item, QString& /*MessageText*/) {
  const auto* plan = dynamic_cast<const TVClass_SitePlan*>(Item);
  if (!plan || !plan->SitePlanObjects() || plan->SitePlanObjects()->Count() == 0) return true;
  return ConfirmDelete(4572, 4573, 4574);
}

void TVClass_Siteplans::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
}

void TVClass_Siteplans::TreeViewUI_CreateChildNodes() {
  ShowWithMaster(*this, kSitePlanClassID, [this](TV_Vardok* AItem) { TreeViewUI_AddChildClass(AItem); });
}

void TVClass_Siteplans::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  if (!ListViewClasses) return;
  ShowWithMaster(*this, kSitePlanClassID, [ListViewClasses](TV_Vardok* AItem) { ListViewClasses->AddToCollector(AItem); });
}
