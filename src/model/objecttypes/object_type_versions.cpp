/*
 * Decides what a change of an object type's version means for a database: which sets apply to the
 * stored version, whether one of them is an error, and which texts are reported. Sets are compared
 * by version text and sorted newest first, an order that the version-dependent HasError needs in
 * order to stop early. GetObjectTypeValidVersionMessage copies matching sets into a second
 * collection, from which GetErrorTexts then builds the report. The online classes look up
 * downloadable object types by descriptor, and the update pair asks the newer type's sets about
 * the installed version.
 */
#include "model/objecttypes/object_type_versions.h"

#include <algorithm>
#include <vector>

#include "framework/classes/localize_strings.h"
#include "core/collections.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_format.h"
#include "model/objecttypes/object_type.h"

// The numbers in these tables have to match the pid constants, or the bare 1, 2 and 3 of the
// online and update classes, because InitProperties and the accessors address the properties by
// number.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeVersionOptionSet, TV_Vardok, 1392,
                       {1, "ActionType", "TV_PropertyByte"},
                       {2, "ErrorType", "TV_PropertyByte"},
                       {3, "ValidVersionMessage", "TVClass_LocalizeStrings"},
                       {4, "ValidVersion", "TV_PropertyString"},
                       {5, "VersionStr", "TV_PropertyString"},
                       {6, "VersionMessage", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeVersionOptionSets, TV_Vardok, 1393,
                       {0, "ObjectTypeVersionOptionSet", "TVClass_ObjectTypeVersionOptionSet"})
VARDOK_IMPLEMENT_CLASS(TVClass_OnlineObjectTypeVersion, TV_Vardok, 1396,
                       {1, "URLFile", "TV_PropertyString"},
                       {2, "ObjectType", "TVClass_ObjectType"})
VARDOK_IMPLEMENT_CLASS(TVClass_OnlineObjectTypeVersions, TV_Vardok, 1397,
                       {0, "OnlineObjectTypeVersion", "TVClass_OnlineObjectTypeVersion"})
VARDOK_IMPLEMENT_CLASS(TVClass_OnlineObjectTypeVersionsHolder, TV_Vardok, 1398,
                       {1, "OnlineObjectTypeVersions", "TVClass_OnlineObjectTypeVersions"})
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeUpdate, TV_Vardok, 0,
                       {1, "SourceObjectType", "TVClass_ObjectType"},
                       {2, "DestObjectType", "TVClass_ObjectType"},
                       {3, "UpdatePackageFile", "TV_PropertyString"})

namespace {

// Serves as the version of a new set, as the lower bound in GetLastVersionStr and as the
// substitute for an empty database version.
const QString kFirstVersion = QStringLiteral("1.0.0");

// CompareVersionTexts with all parts: 0 lower, 1 equal, 2 higher, 3 unreadable.
enum : quint8 { cvLower = 0, cvEqual = 1, cvHigher = 2, cvUnreadable = 3 };
quint8 CompareVersions(const QString& a, const QString& b) { return CompareVersionTexts(a, b, true); }

}  // namespace

// ---- One set ------------------------------------------------------------------------------

void TVClass_ObjectTypeVersionOptionSet::InitProperties() {
  inherited::InitProperties();
  // The default is set only when InitProperty returns true, so that a value already there is not
  // overwritten. It has to be explicit because at_None is 1, while a zero byte would read as
  // at_OnOpenDB.
  if (InitProperty<TV_PropertyByte>(pidActionType)) SetActionType(at_None);
  InitProperty<TV_PropertyByte>(pidErrorType);
  InitVardokClass<TVClass_LocalizeStrings>(pidValidVersionMessage);
  InitProperty<TV_PropertyString>(pidValidVersion);
  if (InitProperty<TV_PropertyString>(pidVersionStr)) SetVersionStr(kFirstVersion);
  InitVardokClass<TVClass_LocalizeStrings>(pidVersionMessage);
}

// The three report texts are plain members outside the property table, so they have to be carried
// over by hand. A source of another class leaves them unchanged.
void TVClass_ObjectTypeVersionOptionSet::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_ObjectTypeVersionOptionSet*>(Source)) {
    OTLongName = s->OTLongName;
    DBVersionStr = s->DBVersionStr;
    SysVersionStr = s->SysVersionStr;
  }
}

void TVClass_ObjectTypeVersionOptionSet::InitHelp() { SetHelpClassID(10949); }

QString TVClass_ObjectTypeVersionOptionSet::GetUserClassName() const {
  return VersionStr().isEmpty() ? GetMsgText(8763) : VersionStr();
}

bool TVClass_ObjectTypeVersionOptionSet::CollectionCompareItemID(QString& ID) {
  // The version text identifies a set within its collection.
  ID = VersionStr();
  return true;
}

TVClass_LocalizeStrings* TVClass_ObjectTypeVersionOptionSet::ValidVersionMessage() const {
  return GetObjectAs<TVClass_LocalizeStrings>(pidValidVersionMessage);
}

TVClass_LocalizeStrings* TVClass_ObjectTypeVersionOptionSet::VersionMessage() const {
  return GetObjectAs<TVClass_LocalizeStrings>(pidVersionMessage);
}

// ---- The sets ------------------------------------------------------------------------------

void TVClass_ObjectTypeVersionOptionSets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeVersionOptionSet::StaticClass());
}

void TVClass_ObjectTypeVersionOptionSets::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Sorting here and again in BeforeTVStore restores the newest-first order after sets were added
  // at either end or had their version edited.
  SortDown();
}

void TVClass_ObjectTypeVersionOptionSets::BeforeTVStore() {
  inherited::BeforeTVStore();
  SortDown();
}

QString TVClass_ObjectTypeVersionOptionSets::GetUserClassName() const { return GetMsgText(8760); }

void TVClass_ObjectTypeVersionOptionSets::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ObjectTypeVersionOptionSet::StaticClass();
  // The position of a set carries no information of its own, since SortDown derives it from the
  // version texts.
  CollectionOptions.OrderImportant = false;
}

// A bad index or an item of another class ends in the list index error, which is why the loops in
// this class use the result without a null test.
TVClass_ObjectTypeVersionOptionSet* TVClass_ObjectTypeVersionOptionSets::OptionSet(qint32 Index) const {
  auto* s = dynamic_cast<TVClass_ObjectTypeVersionOptionSet*>(CollectionItemClass(Index));
  if (!s) RaiseListIndexError(Index, Count());
  return s;
}

void TVClass_ObjectTypeVersionOptionSets::SortDown() {
  if (Count() < 2) return;
  // The order is worked out on a separate list of pointers, and the collection itself is
  // rearranged only afterwards.
  std::vector<TV_Vardok*> sets;
  for (qint32 i = 0; i < Count(); ++i) sets.push_back(CollectionItemClass(i));
  // Higher versions first; equal and unreadable pairs keep their order.
  std::stable_sort(sets.begin(), sets.end(), [](TV_Vardok* a, TV_Vardok* b) {
    constexpr quint8 v = TVClass_ObjectTypeVersionOptionSet::pidVersionStr;
    return CompareVersions(a->GetPVString(v), b->GetPVString(v)) == cvHigher;
  });
  // Each move shifts other items, so the current index is looked up anew every time; positions
  // below i are already final. For 1.0.0, 3.0.0, 2.0.0 the first step moves index 1 to 0, giving
  // 3.0.0, 1.0.0, 2.0.0, and the second moves index 2 to 1, giving 3.0.0, 2.0.0, 1.0.0.
  for (qint32 i = 0; i < qint32(sets.size()); ++i) MoveItem(IndexOf(sets[size_t(i)]), i);
  // The sort ids have to follow the new positions, so this comes after the last move.
  SetSortIDsByOrder();
}

// Looks at every set instead of taking the first, so the result does not depend on the sets being
// sorted. A lone set 0.9.0 still gives 1.0.0, because the starting value is replaced only by a
// higher version.
QString TVClass_ObjectTypeVersionOptionSets::GetLastVersionStr() const {
  QString result = kFirstVersion;
  for (qint32 i = 0; i < Count(); ++i) {
    const QString v = OptionSet(i)->VersionStr();
    if (CompareVersions(result, v) == cvLower) result = v;
  }
  return result;
}

bool TVClass_ObjectTypeVersionOptionSets::HasError() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (OptionSet(i)->ErrorType() == et_Error) return true;
  return false;
}

bool TVClass_ObjectTypeVersionOptionSets::HasError(const QString& AVersion) const {
  bool error = false;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ObjectTypeVersionOptionSet* s = OptionSet(i);
    // An equal, lower or unreadable comparison ends the walk, so sets behind that point are not
    // looked at.
    if (CompareVersions(s->VersionStr(), AVersion) != cvHigher) break;
    if (s->ErrorType() == et_Error) error = true;
  }
  return error;
}

void TVClass_ObjectTypeVersionOptionSets::GetObjectTypeValidVersionMessage(
    const QString& ADBVersion, const QString& ASysVersion, const QString& AOTLongName,
    TActionType AActionType, TVClass_ObjectTypeVersionOptionSets* ADestination) const {
  if (!ADestination) return;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ObjectTypeVersionOptionSet* s = OptionSet(i);
    // A set without a ValidVersion has no rule and is never reported.
    if (s->ActionType() != AActionType || s->ValidVersion().isEmpty()) continue;
    // The limit is inclusive: with ValidVersion 2.0.0, the database versions 1.5.0 and 2.0.0 are
    // reported and 2.1.0 is skipped. An empty database version skips the comparison, so every rule
    // of the action type applies.
    if (!ADBVersion.isEmpty() && CompareVersions(ADBVersion, s->ValidVersion()) == cvHigher) continue;
    auto* copy = static_cast<TVClass_ObjectTypeVersionOptionSet*>(ADestination->AddClassCopyToCollection(s));
    // The texts are set on the copy alone, after copying, so the object type's own sets stay free
    // of report data.
    copy->OTLongName = AOTLongName;
    copy->DBVersionStr = ADBVersion;
    copy->SysVersionStr = ASysVersion;
  }
}

// Meant for a collection filled by GetObjectTypeValidVersionMessage, as OTLongName is filled in
// there. The heading is returned even when no set is an error; warnings are left out.
QString TVClass_ObjectTypeVersionOptionSets::GetErrorTexts(const QString& ADatabaseName) const {
  QString text = GetMsgTextFmt(8797, {ADatabaseName});
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ObjectTypeVersionOptionSet* s = OptionSet(i);
    if (s->ErrorType() != et_Error) continue;
    text += QStringLiteral("\r\n") + s->OTLongName + QStringLiteral(": ") +
            s->ValidVersionMessage()->GetUIString(CurrentUILanguage) + QStringLiteral("; ");
  }
  return text;
}

// The new set goes to the front whatever its version is, so the newest-first order may not hold
// again until SortDown runs.
void TVClass_ObjectTypeVersionOptionSets::PrepareVersionStrFromDB(const QString& AVersion) {
  auto* s = static_cast<TVClass_ObjectTypeVersionOptionSet*>(
      InsertClassToCollection(0, TVClass_ObjectTypeVersionOptionSet::StaticClass()));
  s->SetVersionStr(AVersion.isEmpty() ? kFirstVersion : AVersion);
}

// Appends an error set for a whole major version, for example 8.0.0 for AMajor 8. The message is
// stored under German only, and the set stays last until the next sort.
void TVClass_ObjectTypeVersionOptionSets::AddDBVersion9(qint32 AMajor) {
  auto* s = AddClassToCollection<TVClass_ObjectTypeVersionOptionSet>();
  s->SetVersionStr(QString::number(AMajor) + QStringLiteral(".0.0"));
  s->SetErrorType(et_Error);
  s->VersionMessage()->SetString(gstr_german, GetMsgTextFmt(6085, {QStringLiteral("10.0")}) +
                                                  QStringLiteral("\r\n") + GetMsgText(1067));
}

void TVClass_ObjectTypeVersionOptionSets::GetChangeLog(const QString& AStartVersion,
                                                       QStringList& AList) const {
  // Earlier content of the list is dropped, so a collection without sets gives an empty list.
  AList.clear();
  // Walk from the oldest set towards the newest while the start version is below
  // the set's; with the sets newest first this lists only the newest set.
  qint32 last = 0;
  for (qint32 i = Count() - 1; i >= 0; --i) {
    const quint8 c = CompareVersions(AStartVersion, OptionSet(i)->VersionStr());
    if (c != cvLower && c != cvUnreadable) break;
    last = std::min(last, i);
  }
  for (qint32 i = 0; i <= last && i < Count(); ++i) {
    TVClass_ObjectTypeVersionOptionSet* s = OptionSet(i);
    AList.append(s->VersionStr() + QStringLiteral(": ") + s->VersionMessage()->GetUIString(gstr_automatic));
    AList.append(QString());
  }
}

// ---- Online versions -----------------------------------------------------------------------

void TVClass_OnlineObjectTypeVersion::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_ObjectType>(2);
}

void TVClass_OnlineObjectTypeVersions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_OnlineObjectTypeVersion::StaticClass());
}

void TVClass_OnlineObjectTypeVersions::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_OnlineObjectTypeVersion::StaticClass();
}

// Entries without an object type are passed over, and the first match wins. GetVersionStr and
// GetURLFile both go through here, so they answer from the same entry, and both return an empty
// string for an unknown descriptor.
TVClass_OnlineObjectTypeVersion* TVClass_OnlineObjectTypeVersions::GetByDescriptor(
    const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* e = dynamic_cast<TVClass_OnlineObjectTypeVersion*>(CollectionItemClass(i));
    auto* ot = e ? dynamic_cast<TVClass_ObjectType*>(e->ObjectType()) : nullptr;
    if (ot && StrSameTextAscii(ot->Descriptor(), ADescriptor)) return e;
  }
  return nullptr;
}

QString TVClass_OnlineObjectTypeVersions::GetVersionStr(const QString& ADescriptor) const {
  TVClass_OnlineObjectTypeVersion* e = GetByDescriptor(ADescriptor);
  auto* ot = e ? dynamic_cast<TVClass_ObjectType*>(e->ObjectType()) : nullptr;
  return ot ? ot->VersionStr() : QString();
}

QString TVClass_OnlineObjectTypeVersions::GetURLFile(const QString& ADescriptor) const {
  TVClass_OnlineObjectTypeVersion* e = GetByDescriptor(ADescriptor);
  return e ? e->URLFile() : QString();
}

// Neither list is cleared, and descriptors already in AList count as seen. The entries A, B, a
// give A and B in AList and a in ADuplicates, because case is ignored; every further repeat is
// added to ADuplicates again.
void TVClass_OnlineObjectTypeVersions::GetDescriptors(QStringList& AList,
                                                      QStringList& ADuplicates) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* e = dynamic_cast<TVClass_OnlineObjectTypeVersion*>(CollectionItemClass(i));
    auto* ot = e ? dynamic_cast<TVClass_ObjectType*>(e->ObjectType()) : nullptr;
    if (!ot) continue;
    const QString d = ot->Descriptor();
    if (AList.contains(d, Qt::CaseInsensitive))
      ADuplicates.append(d);
    else
      AList.append(d);
  }
}

void TVClass_OnlineObjectTypeVersionsHolder::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_OnlineObjectTypeVersions>(1);
}

TSTMIdf TVClass_OnlineObjectTypeVersionsHolder::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_ONLINEOTVERSIONS;
}

// ---- Update pair ---------------------------------------------------------------------------

void TVClass_ObjectTypeUpdate::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ObjectType>(1);
  InitVardokClass<TVClass_ObjectType>(2);
  InitProperty<TV_PropertyString>(3);
}

// Both flags are plain members outside the property table, so a copy would lose them without this
// step.
void TVClass_ObjectTypeUpdate::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_ObjectTypeUpdate*>(Source)) {
    FWasUpdated = s->FWasUpdated;
    FNeedSndConvert = s->FNeedSndConvert;
  }
}

bool TVClass_ObjectTypeUpdate::HasError() const {
  auto* src = dynamic_cast<TVClass_ObjectType*>(SourceObjectType());
  auto* dst = dynamic_cast<TVClass_ObjectType*>(DestObjectType());
  // The sets come from the newer type, while the version is that of the installed one. An
  // installed 1.0.0 is an error if the newer type marks its 2.0.0 set so. If either object type is
  // missing, the answer is false.
  return src && dst && dst->ObjectTypeVersionOptionSets()->HasError(src->VersionStr());
}
