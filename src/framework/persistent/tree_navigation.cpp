// Tree navigation: searches down, walks up, the visitor, interface queries,
// moving an item list and the sort collections.

#include "framework/persistent/tree_navigation.h"

#include <QUuid>
#include <algorithm>
#include <vector>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"

namespace {
// Persistent ids of the drawn-element base and of section scenes; the classes
// live in the graphics layers above, so they are found through the registry.
constexpr qint32 GraphicElementarClassGUID = 110;
constexpr qint32 SectionSceneClassGUID = 221;

// The class registered under a persistent id; nil for an id outside the 16-bit
// range or without a class.
TV_VardokClass ClassOfGUID(qint32 VardokClassGUID) {
  // The range is tested before the cast, which would otherwise wrap around: 65646 would turn into
  // 110 and find the class of drawn elements.
  if (VardokClassGUID < 0 || VardokClassGUID > 0xFFFF) return nullptr;
  return GetVardokClass(static_cast<quint16>(VardokClassGUID));
}

TV_Vardok* AsVardok(const std::unique_ptr<TV_Object>& Item) {
  return Item->IsVardok() ? static_cast<TV_Vardok*>(Item.get()) : nullptr;
}

// Depth first, the object itself before its items. A matching object ends the search of its own
// subtree, but its siblings are still searched and a later hit replaces an earlier one: with
// matching children A and B the answer is B.
TV_Vardok* FindClassIn(TV_Vardok* AVardok, TV_VardokClass VardokClass) {
  if (AVardok->InheritsFrom(VardokClass)) return AVardok;
  TV_Vardok* result = nullptr;
  for (const auto& item : AVardok->Items())
    if (TV_Vardok* child = AsVardok(item))
      if (TV_Vardok* hit = FindClassIn(child, VardokClass)) result = hit;
  return result;
}

// AVardok itself is not a candidate. A matching direct child wins over hits found inside its
// earlier siblings; without one, the last hit from the subtrees is returned. With X holding a
// match below it and Y matching itself, Y is the answer in either order.
TV_Vardok* MatchIn(const TV_Vardok* AVardok, TV_VardokClass VardokClass, const QString& AMatch,
                   TMatchTrigger AMatchTrigger, bool Recurse) {
  TV_Vardok* result = nullptr;
  for (const auto& item : AVardok->Items()) {
    TV_Vardok* child = AsVardok(item);
    if (!child) continue;
    const QString key =
        AMatchTrigger == match_byName ? child->GetUserClassName() : child->GetGUID();
    if (child->InheritsFrom(VardokClass) && StrSameTextAscii(key, AMatch)) {
      result = child;
      break;
    }
    if (Recurse)
      if (TV_Vardok* hit = MatchIn(child, VardokClass, AMatch, AMatchTrigger, Recurse))
        result = hit;
  }
  return result;
}

void ProcessDescendants(TV_Vardok* AVardok, TV_VardokClass VardokClass,
                        const TV_VardokClassProc& ClassProc) {
  // The count is read once, so objects the callback appends to this list are not visited, while
  // indexing rather than iterating keeps the walk valid when the list grows. The callback must not
  // remove items here, because n would then run past the end.
  const qint32 n = AVardok->Count();
  for (qint32 i = 0; i < n; ++i) {
    TV_Object* item = AVardok->At(i);
    if (!item->IsVardok()) continue;
    auto* child = static_cast<TV_Vardok*>(item);
    if (child->InheritsFrom(VardokClass)) ClassProc(child);
    // Runs after the callback, so objects it has added below this child are visited; the callback
    // must leave the child itself alive.
    ProcessDescendants(child, VardokClass, ClassProc);
  }
}
}  // namespace

// ---- Searches down -------------------------------------------------------------------

bool TV_Vardok::IsClassType(qint32 VardokClassGUID) const {
  TV_VardokClass cls = ClassOfGUID(VardokClassGUID);
  return cls && InheritsFrom(cls);
}

TV_Vardok* TV_Vardok::FindClass(TV_VardokClass VardokClass) const {
  if (!VardokClass) return nullptr;
  return FindClassIn(const_cast<TV_Vardok*>(this), VardokClass);
}

TV_Vardok* TV_Vardok::FindClass(qint32 VardokClassGUID) const {
  return FindClass(ClassOfGUID(VardokClassGUID));
}

TV_Vardok* TV_Vardok::FindChildClass(qint32 VardokClassGUID) const {
  return FindChildClass(ClassOfGUID(VardokClassGUID));
}

TV_Vardok* TV_Vardok::FindChildClass(TV_VardokClass VardokClass) const {
  if (!VardokClass) return nullptr;
  // Only direct children are tested and the first hit in list order is returned, unlike FindClass,
  // which searches the whole subtree and lets later hits win.
  for (const auto& item : FItems)
    if (TV_Vardok* child = AsVardok(item))
      if (child->InheritsFrom(VardokClass)) return child;
  return nullptr;
}

TV_Vardok* TV_Vardok::FindChildClassByStringMatch(TV_VardokClass VardokClass, const QString& AMatch,
                                                  TMatchTrigger AMatchTrigger, bool Recurse) const {
  if (!VardokClass) return nullptr;
  return MatchIn(this, VardokClass, AMatch, AMatchTrigger, Recurse);
}

TV_Vardok* TV_Vardok::FindChildClassByUserClassName(TV_VardokClass VardokClass,
                                                    const QString& AName, bool Recurse) const {
  return FindChildClassByStringMatch(VardokClass, AName, match_byName, Recurse);
}

TV_Vardok* TV_Vardok::FindChildClassByGUIDProperty(TV_VardokClass VardokClass,
                                                   const QString& AGUID, bool Recurse) const {
  return FindChildClassByStringMatch(VardokClass, AGUID, match_byGUID, Recurse);
}

void TV_Vardok::ProcessClass(TV_VardokClass VardokClass, const TV_VardokClassProc& ClassProc) {
  if (!VardokClass || !ClassProc) return;
  if (InheritsFrom(VardokClass)) ClassProc(this);
  ProcessDescendants(this, VardokClass, ClassProc);
}

// Climbs from the nearest ancestor and searches each one's entire subtree, the ancestor included.
// The branch just left is searched again, so the hit may also be this object or something below
// it.
TV_Vardok* TV_Vardok::FindParentClassChild(TV_VardokClass VardokClass) const {
  if (!VardokClass) return nullptr;
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (TV_Vardok* hit = p->FindClass(VardokClass)) return hit;
  return nullptr;
}

TV_Vardok* TV_Vardok::FindParentClassChild(qint32 VardokClassGUID) const {
  return FindParentClassChild(ClassOfGUID(VardokClassGUID));
}

// ---- Walks up --------------------------------------------------------------------------

TV_Vardok* TV_Vardok::GetParentClass(TV_VardokClass VardokClass) const {
  if (!VardokClass) return nullptr;
  // Starts at the parent, so an object of the class itself does not count; GetParentClassSelf adds
  // that case.
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (p->InheritsFrom(VardokClass)) return p;
  return nullptr;
}

TV_Vardok* TV_Vardok::GetParentClass(qint32 VardokClassGUID) const {
  return GetParentClass(ClassOfGUID(VardokClassGUID));
}

bool TV_Vardok::GetParentClass(qint32 VardokClassGUID, TV_Vardok*& AParentClass) const {
  AParentClass = GetParentClass(VardokClassGUID);
  return AParentClass != nullptr;
}

TV_Vardok* TV_Vardok::GetParentClassSelf(TV_VardokClass VardokClass) const {
  if (VardokClass && InheritsFrom(VardokClass)) return const_cast<TV_Vardok*>(this);
  return GetParentClass(VardokClass);
}

bool TV_Vardok::HasAsParent(TV_VardokClass VardokClass) const {
  return GetParentClass(VardokClass) != nullptr;
}

bool TV_Vardok::HasAsParent(qint32 VardokClassGUID) const {
  return GetParentClass(VardokClassGUID) != nullptr;
}

bool TV_Vardok::HasAsDirectParent(qint32 VardokClassGUID) const {
  TV_VardokClass cls = ClassOfGUID(VardokClassGUID);
  return cls && ParentVardok && ParentVardok->InheritsFrom(cls);
}

// Compares identity, not class. An object is not its own parent here, so MoveStructureTo tests for
// itself separately.
bool TV_Vardok::HasClassAsParent(const TV_Vardok* AParent) const {
  if (!AParent) return false;
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (p == AParent) return true;
  return false;
}

void TV_Vardok::RaiseInterfaceError(const char* AIID) {
  QString id;
  if (AIID) {
    // A text that QUuid cannot parse is shown as given, a parsed one in the braced form, and a nil
    // AIID as the null GUID. The function ends in the throw and never returns.
    const QUuid uuid = QUuid::fromString(QLatin1String(AIID));
    id = uuid.isNull() ? QString::fromLatin1(AIID) : uuid.toString(QUuid::WithBraces);
  } else {
    id = QUuid().toString(QUuid::WithBraces);
  }
  throw EVardokError::CreateStr(QStringLiteral("iError: ") + id.toUpper());
}

TV_Vardok* TV_Vardok::GetParentGraphicElementar() const {
  // An enclosing drawn element is preferred at whatever height it stands, even above a nearer
  // scene; the scene is asked only when there is none.
  if (TV_Vardok* element = GetParentClass(GraphicElementarClassGUID)) return element;
  if (TV_Vardok* scene = GetParentClass(SectionSceneClassGUID))
    // A scene answers with the drawn element that frames it (a model object) or nil.
    return static_cast<TV_Vardok*>(scene->GetFrameInfoHandler());
  return nullptr;
}

// ---- Structure ----------------------------------------------------------------------------

void TV_Vardok::MoveStructureTo(TV_Vardok* Destination) {
  // Moving onto itself would append to the very list being walked and then clear it.
  if (!Destination || Destination == this) return;
  // Moving the list into one's own subtree would make the tree own itself.
  if (Destination->HasClassAsParent(this))
    throw EVardokError::CreateStr(
        QStringLiteral("MoveStructureTo: the destination lies inside the moved structure."));
  Destination->FItems.reserve(Destination->FItems.size() + FItems.size());
  for (auto& item : FItems) {
    // Only objects carry a parent link. It is set before the move, which leaves item empty. Idents
    // travel along unchanged.
    if (item->IsVardok()) static_cast<TV_Vardok*>(item.get())->ParentVardok = Destination;
    Destination->FItems.push_back(std::move(item));
  }
  // The moved-from entries are still in the list as nil pointers and are dropped here.
  FItems.clear();
}

// ---- Sort collections -------------------------------------------------------------------

void TV_VardokSort::VardokSort() {
  const qint32 n = Count();
  if (n < 2) return;
  // Values first: a value that does not sort fails here, before anything moves.
  std::vector<TVardokVariant> values;
  values.reserve(n);
  for (qint32 i = 0; i < n; ++i) values.push_back(SortValueOf(*At(i)));
  // Indices are sorted instead of objects, so the values keep matching At(a) throughout and a
  // comparison that fails midway leaves the collection untouched.
  std::vector<qint32> order(n);
  for (qint32 i = 0; i < n; ++i) order[i] = i;
  const bool ignoreCase = IgnoreCase;
  // Equal values within the real epsilon are not transitive; a merge sort never
  // runs past its range on such an order.
  std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
    const int c = TV_Vardok::CompareSortValues(values[a], values[b], ignoreCase);
    if (c != 0) return c < 0;
    // Equal values fall back to SortID, and equal SortIDs keep their former order. Values 5, 3, 5
    // with SortIDs 2, 1, 1 give the index order 1, 2, 0.
    return At(a)->SortID < At(b)->SortID;
  });
  std::vector<TV_Vardok*> sorted;
  sorted.reserve(n);
  for (qint32 i : order) sorted.push_back(FItems[i]);
  FItems = std::move(sorted);
}
