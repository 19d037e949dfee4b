/*
 * Holds a set of object types together with the table structures they name, and answers which type
 * has which tables. A type stores only the names of its core tables; a lookup resolves them
 * through a descriptor index, puts the type's derived structures behind them and then chooses by
 * kind, option or descriptor. Indexes and resolved lists are kept between calls and checked
 * against change counts of the model, under one mutex that a thread must not lock twice. Run-time
 * variables and a field flag are set after loading and taken out while storing. One instance can
 * be made the global system definitions.
 */
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/measurement_object_types.h"

#include <algorithm>

#include "core/codes.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/shell_dialogs.h"
#include "core/text_primitives.h"
#include "core/ui_bridge.h"
#include "model/objecttypes/object_types.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_gui_clipboard.h"
#include "model/objecttypes/object_type_install.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/descriptor_key.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeDefinitions, TV_Vardok, 951,
                       {1, "ObjectTypes", "TVClass_ObjectTypes"},
                       {2, "JSONExportCoreStructures", "TVClass_TableStructures"})

namespace ots = objecttype_structures;

namespace {

// A plain pointer without ownership. It is null until definitions are set, and again when null is
// set, so readers have to test it.
TVClass_ObjectTypeDefinitions* GSystemDefinitions = nullptr;

}  // namespace

TVClass_ObjectTypeDefinitions* GlobalObjectTypeDefinitions() { return GSystemDefinitions; }
// The former definitions are not freed here. The pointer is set before the measurement links are
// connected, so during that step GlobalObjectTypeDefinitions() already answers the new
// definitions. The links are connected on each call, also when null is passed.
void SetGlobalObjectTypeDefinitions(TVClass_ObjectTypeDefinitions* ADefinitions) {
  GSystemDefinitions = ADefinitions;
  ConnectMeasurementObjectTypeLinks();
}

// ---- Declaration and life cycle ------------------------------------------------------------

void TVClass_ObjectTypeDefinitions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ObjectTypes>(pidObjectTypes, 1);
  InitVardokClass<TVClass_TableStructures>(pidJSONExportCoreStructures, 2);
}

// The order matters: the indexes are rebuilt last, so that they are read from the lists as the
// earlier steps have left them. A step that adds or renames types or structures belongs before
// that call.
void TVClass_ObjectTypeDefinitions::AfterInitProperties() {
  inherited::AfterInitProperties();
  SetIsNegativeAllowedFlag(true);
  AddRuntimeObjectTypeVars();
  CheckStructureUpdate();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
  RebuildIndexes();
}

// Takes the run-time additions out, so that they do not get into the stored data. AfterTVStore is
// the counterpart: whatever is undone here has to be redone there, or the definitions in memory
// would differ after a save.
void TVClass_ObjectTypeDefinitions::BeforeTVStore() {
  inherited::BeforeTVStore();
  SetIsNegativeAllowedFlag(false);
  DeleteRuntimeObjectTypeVars();
}

void TVClass_ObjectTypeDefinitions::AfterTVStore() {
  inherited::AfterTVStore();
  SetIsNegativeAllowedFlag(true);
  AddRuntimeObjectTypeVars();
}

void TVClass_ObjectTypeDefinitions::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("ObjectTypes"), QStringLiteral("JSONExportCoreStructures")};
}

void TVClass_ObjectTypeDefinitions::GetClipboardInfo(TV_VardokClass /*ClipboardClass*/,
                                                     TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

qint32 TVClass_ObjectTypeDefinitions::GetChildClassLanguageID(TV_Vardok* AClass) const {
  if (auto* ot = dynamic_cast<TVClass_ObjectType*>(AClass))
    return FindObjectTypeTranslationID(ot->Descriptor());
  return inherited::GetChildClassLanguageID(AClass);
}

// Only an object type can be refused, and only because another type links to it; any other item
// may be deleted. MessageText is cleared first, so it is empty whenever the answer is true.
bool TVClass_ObjectTypeDefinitions::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  MessageText.clear();
  if (auto* ot = dynamic_cast<TVClass_ObjectType*>(Item)) {
    const QString reason = CanDeleteObjectType(ot->Descriptor());
    if (!reason.isEmpty()) {
      MessageText = GetMsgText(8728) + u' ' + reason;
      return false;
    }
  }
  return true;
}

// For an object type the deletion is done completely here, and ItemRemoved tells the caller so.
// For a table structure only the object types are told to drop the table; the structure itself is
// still in its list afterwards, and ItemRemoved keeps the value the caller gave it.
void TVClass_ObjectTypeDefinitions::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  if (!Item) return;
  if (auto* ot = dynamic_cast<TVClass_ObjectType*>(Item)) {
    // Only the system definitions take the system files along; other definitions
    // (a database's, a package's) must never overwrite the system library.
    const QString descriptor = ot->Descriptor();
    if (this == GlobalObjectTypeDefinitions())
      DeleteObjectTypeFromConfiguration(*this, descriptor, true);
    else
      DeleteObjectTypeFromDefinitions(*this, descriptor, nullptr, nullptr, {}, nullptr);
    ItemRemoved = true;
    return;
  }
  // Two tests recognise a structure: its place in the core list, or the class ID of a table
  // structure, which also covers one that lies in another list.
  if (Item->ParentVardok == JSONExportCoreStructures() || Item->ClassType()->ClassID == ots::TableStructureClassID)
    ObjectTypes()->DeleteTable(ots::Descriptor(Item));
}

// Collects the display name of each other type that links to ADescriptor, one per line, and puts
// them into message 8727. Two linking types give two lines; an empty answer means that no link
// stands against the deletion. A link of the type to itself does not count.
QString TVClass_ObjectTypeDefinitions::CanDeleteObjectType(const QString& ADescriptor) const {
  QString lines;
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    if (ot->Descriptor() == ADescriptor) continue;
    if (ot->LinkedObjectTypes()->IndexOfString(ADescriptor, false) >= 0)
      lines += ot->DisplayNameCLDefault() + QStringLiteral("\r\n");
  }
  return lines.isEmpty() ? QString() : GetMsgTextFmt(8727, {lines});
}

// ---- Lookup indexes ------------------------------------------------------------------------

void TVClass_ObjectTypeDefinitions::RebuildIndexes() const {
  // Both indexes are filled under one lock and get the same stamp and the same source sum, which
  // is why EnsureIndexes needs to test only one of them. IndexSources takes no lock itself and can
  // therefore be called from here.
  std::lock_guard<std::mutex> lock(FIndexLock);
  auto build = [](TLookupIndex& index, TV_Vardok* list, auto keyOf, auto watchKey) {
    index.ByKey.clear();
    if (list) {
      list->Watch();
      for (qint32 i = 0; i < list->Count(); ++i) {
        TV_Vardok* item = list->CollectionItemClass(i);
        if (!item) continue;
        // Only marked objects move the watched-change count, so the item and the objects its key
        // is read from are marked before the key is taken. Without the marks a renamed item would
        // leave the stamp unchanged, and the old key would stay in use.
        item->Watch();
        watchKey(item);
        QString key = FoldDescriptorKey(keyOf(item));
        // The index keeps a text of its own, whatever the descriptor's text is.
        key.detach();
        // The first item with a key wins. Of two items with the same descriptor a lookup finds the
        // earlier one in the list; the later one can be reached only by its position.
        if (!index.ByKey.contains(key)) index.ByKey.insert(key, item);
      }
    }
    index.Built = true;
  };
  build(FObjectTypeIndex, ObjectTypes(), &TVClass_ObjectTypes::ItemDescriptor, [](TV_Vardok* item) {
    if (TV_Object* p = item->GetObject(TVClass_ObjectType::pidDescriptor)) p->Watch();
  });
  build(FCoreStructureIndex, JSONExportCoreStructures(), &ots::Descriptor, [](TV_Vardok* item) {
    if (TV_Vardok* d = ots::Description(item)) {
      d->Watch();
      if (TV_Object* p = d->GetObject(1)) p->Watch();
    }
  });
  // Taken after the marks: marking itself changes nothing.
  FObjectTypeIndex.Stamp = FCoreStructureIndex.Stamp = TV_Object::WatchedChangeCount();
  FObjectTypeIndex.Sources = FCoreStructureIndex.Sources = IndexSources();
  ++FLookupIndexBuilds;
}

namespace {
// The own change counts of a list and of each item's objects the key is read from.
template <class FKeyObjects>
quint64 ListSources(const TV_Vardok* AList, FKeyObjects AKeyObjects) {
  // A missing list counts as 0. A list with count 5 and two items with counts 2 and 3, whose key
  // objects count 1 each, gives 5 + 3 + 4 = 12. A change of one descriptor text raises the count
  // of its key object, and the sum becomes 13.
  if (!AList) return 0;
  quint64 sum = AList->ChangeCount();
  for (qint32 i = 0; i < AList->Count(); ++i)
    if (const TV_Vardok* item = AList->CollectionItemClass(i)) sum += item->ChangeCount() + AKeyObjects(item);
  return sum;
}
}  // namespace

// The own change counts of everything the indexes are read from, summed: the definitions
// (whose item list holds the two lists), the lists, their items and the objects that hold
// the keys. Each count only grows, so the sum stands exactly while none of them changed.
quint64 TVClass_ObjectTypeDefinitions::IndexSources() const {
  auto countOf = [](const TV_Object* AObject) -> quint64 { return AObject ? AObject->ChangeCount() : 0; };
  return ChangeCount() +
         ListSources(ObjectTypes(),
                     [&](const TV_Vardok* AType) { return countOf(AType->GetObject(TVClass_ObjectType::pidDescriptor)); }) +
         ListSources(JSONExportCoreStructures(), [&](const TV_Vardok* AStructure) {
           const TV_Vardok* d = ots::Description(AStructure);
           return d ? d->ChangeCount() + countOf(d->GetObject(1)) : 0;
         });
}

// The cheap test comes first: an equal stamp means that no marked object has changed since.
// Otherwise the source sum is computed, which takes a pass over both lists. If the stamp is 40,
// the count now 41 and the sum unchanged, both stamps are set to 41 and the indexes stay, so the
// next call is short again.
void TVClass_ObjectTypeDefinitions::EnsureIndexes() const {
  {
    std::lock_guard<std::mutex> lock(FIndexLock);
    const quint64 now = TV_Object::WatchedChangeCount();
    if (FObjectTypeIndex.Built && FObjectTypeIndex.Stamp == now) return;
    // The count moves with every marked object of the model (a record written by a query
    // pass moves it): the indexes stand while what they were read from has not changed.
    if (FObjectTypeIndex.Built && FObjectTypeIndex.Sources == IndexSources()) {
      FObjectTypeIndex.Stamp = FCoreStructureIndex.Stamp = now;
      return;
    }
  }
  // Called after the block above has released the lock, because RebuildIndexes locks the same
  // mutex, which is not recursive. Two threads may both get here; the second one then repeats the
  // rebuild.
  RebuildIndexes();
}

// ---- Object types --------------------------------------------------------------------------

TVClass_ObjectTypes* TVClass_ObjectTypeDefinitions::ObjectTypes() const {
  return GetObjectAs<TVClass_ObjectTypes>(pidObjectTypes);
}

TV_Vardok* TVClass_ObjectTypeDefinitions::JSONExportCoreStructures() const {
  return GetObjectAs<TV_Vardok>(pidJSONExportCoreStructures);
}

qint32 TVClass_ObjectTypeDefinitions::ObjectTypeCount() const {
  TVClass_ObjectTypes* types = ObjectTypes();
  return types ? types->Count() : 0;
}

// Index must lie between 0 and ObjectTypeCount() - 1. The list is used without a null test, unlike
// in CoreStructureAt; loops that run up to ObjectTypeCount() are covered, since a missing list
// counts as zero types.
TVClass_ObjectType* TVClass_ObjectTypeDefinitions::ObjectTypeAt(qint32 Index) const {
  return static_cast<TVClass_ObjectType*>(ObjectTypes()->ObjectType(Index));
}

// Does not check whether the descriptor is taken. A second type with the same descriptor is added
// to the list, but FindObjectType goes on answering the first, because the index keeps the earlier
// item.
TVClass_ObjectType* TVClass_ObjectTypeDefinitions::AddObjectType(const QString& ADescriptor) {
  auto* ot = ObjectTypes()->AddClassToCollection<TVClass_ObjectType>();
  ot->SetDescriptor(ADescriptor);
  return ot;
}

// EnsureIndexes has to run before the lock is taken, because it locks the same mutex. With
// ACheckCreate a type that lacks the create option answers null, just like an unknown one, so the
// caller cannot tell the two apart. The type still belongs to the list.
TVClass_ObjectType* TVClass_ObjectTypeDefinitions::FindObjectType(const QString& ADescriptor,
                                                                  bool ACheckCreate) const {
  EnsureIndexes();
  TVClass_ObjectType* ot = nullptr;
  {
    std::lock_guard<std::mutex> lock(FIndexLock);
    ot = static_cast<TVClass_ObjectType*>(FObjectTypeIndex.ByKey.value(FoldDescriptorKey(ADescriptor)));
  }
  if (ot && ACheckCreate && !ot->CanCreate()) return nullptr;
  return ot;
}

QString TVClass_ObjectTypeDefinitions::ObjectTypeDisplayNameIPLocalized(const QString& ADescriptor) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return ot ? ot->DisplayNameIPLocalized() : QString();
}

QString TVClass_ObjectTypeDefinitions::ObjectTypeDisplayNameUILocalized(const QString& ADescriptor) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return ot ? ot->DisplayNameCLDefault() : QString();
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeIsDocumentDescription(const QString& ADescriptor) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return ot && ot->IsDocumentDescription();
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeIsGraphicAttribute(const QString& ADescriptor) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return ot && ot->IsGraphicAttribute();
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeHasDynamicUnits(const QString& ADescriptor) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return ot && ot->HasDynamicUnits();
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeHasNoDeleteRecordFlags(const QString& ADescriptor) const {
  // AllowDeleteRecord is bit 6 clear.
  for (TV_Vardok* s : ObjectTypeDataStructures(ADescriptor))
    if (ots::HasOption(s, 6)) return true;
  return false;
}

void TVClass_ObjectTypeDefinitions::ObjectTypeInputCategoryInfo(const QString& ADescriptor,
                                                                QString& ACategory, QString& AName) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  ACategory = ot ? ot->CurrentInputCategory : QString();
  AName = ot ? ot->CurrentInputCategoryName() : QString();
}

// A link is needed only when option bit 3 is set and the type has a core structure of kind 12; the
// first such structure in the order of the type's table names is taken. When the answer is false,
// both output texts keep what the caller had in them.
bool TVClass_ObjectTypeDefinitions::ObjectTypeNeedLink(const QString& ADescriptor, QString& ALinkStructure,
                                                       QString& AInvType) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  if (!ot || !ot->GetItemOption(TVClass_ObjectType::pidOptions, 3)) return false;
  const std::vector<TV_Vardok*> links = ObjectTypeCoreStructures(ADescriptor, 12);
  if (links.empty()) return false;
  ALinkStructure = ots::Descriptor(links.front());
  AInvType = ots::InvTypeDesc(links.front());
  return true;
}

// AList is the result and the record of visited types at once. A linked type is added before its
// own links are followed, so circular links come to an end. If A links to B and B to A, a call for
// A with an empty list gives B and A, so the starting type can be in the result. Entries already
// in AList stay there and are not followed again.
void TVClass_ObjectTypeDefinitions::GetLinkedObjectTypes(const QString& ADescriptor, QStringList& AList) const {
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  if (!ot) return;
  for (const QString& linked : ot->LinkedObjectTypes()->Strings()) {
    if (AList.contains(linked, Qt::CaseInsensitive) || !HasObjectType(linked)) continue;
    AList.append(linked);
    GetLinkedObjectTypes(linked, AList);
  }
}

// A type is listed only if it passes each filter in use. An option bit below 0 switches that test
// off. AOnlyTypes is either the marker $VLQTYPES or a comma list: "bo, ,ws" becomes BO and WS. If
// nothing but blanks and commas is left, there is no filter by name. Each entry carries its type
// object beside the caption, and AList is not cleared here.
void TVClass_ObjectTypeDefinitions::GetObjectTypeNames(TVardokStringList& AList, qint32 AOptionBit1,
                                                       qint32 AOptionBit2, bool AAddDescriptor,
                                                       const QString& AOnlyTypes) const {
  const bool vlqOnly = StrSameTextAscii(AOnlyTypes, QStringLiteral("$VLQTYPES"));
  QStringList only;
  if (!vlqOnly && !AOnlyTypes.isEmpty())
    for (const QString& part : AOnlyTypes.toUpper().split(u',', Qt::SkipEmptyParts)) {
      const QString t = StrTrimBlanks(part);
      if (!t.isEmpty()) only.append(t);
    }
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    if (AOptionBit1 >= 0 && !ot->GetItemOption(TVClass_ObjectType::pidOptions, AOptionBit1)) continue;
    if (AOptionBit2 >= 0 && !ot->GetItemOption(TVClass_ObjectType::pidOptions, AOptionBit2)) continue;
    if (vlqOnly && !IsVLQObjectType(ot->Descriptor())) continue;
    if (!only.isEmpty() && !only.contains(ot->Descriptor(), Qt::CaseInsensitive)) continue;
    QString name = ot->DisplayNameCLDefault();
    if (AAddDescriptor) name += QStringLiteral(" [") + ot->Descriptor() + u']';
    AList.Add(name, ot);
  }
}

// Builds the same list as GetObjectTypeNames and counts its entries, so both apply the same option
// tests.
qint32 TVClass_ObjectTypeDefinitions::CountObjectTypes(qint32 AOptionBit1, qint32 AOptionBit2) const {
  TVardokStringList names;
  GetObjectTypeNames(names, AOptionBit1, AOptionBit2, false, QString());
  return names.Count();
}

bool TVClass_ObjectTypeDefinitions::HasVLQTypes() const {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    if (IsVLQObjectType(ObjectTypeAt(i)->Descriptor())) return true;
  return false;
}

// Tables are tested from AFirstTable on, a negative start counting as 0: of T1, T2 and T3 with
// start 1, only T2 and T3 matter. If no table is left to test, all stays true and any stays false,
// so AMustHaveAll then takes every type and the other mode none. Only core structures count.
// Descriptors and display names come out in the same order.
QString TVClass_ObjectTypeDefinitions::GetObjectTypesByTabList(const QStringList& ATables,
                                                               QStringList* AObjectTypes,
                                                               qint32 AFirstTable, bool AMustHaveAll) const {
  if (AObjectTypes) AObjectTypes->clear();
  QStringList names;
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    bool all = true;
    bool any = false;
    for (qint32 t = std::max(0, AFirstTable); t < ATables.size(); ++t) {
      if (FindObjectTypeCoreStructure(ot->Descriptor(), ATables.at(t)))
        any = true;
      else
        all = false;
    }
    if (AMustHaveAll ? all : any) {
      if (AObjectTypes) AObjectTypes->append(ot->Descriptor());
      names.append(ot->DisplayNameCLDefault());
    }
  }
  return names.join(QStringLiteral(", "));
}

// Looks at core structures only, so a table that exists just as a derived structure gives null.
// When several types share the table, the first in list order is answered.
TVClass_ObjectType* TVClass_ObjectTypeDefinitions::FindObjectTypeByTable(const QString& ATableDescriptor) const {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    if (FindObjectTypeCoreStructure(ObjectTypeAt(i)->Descriptor(), ATableDescriptor)) return ObjectTypeAt(i);
  return nullptr;
}

QString TVClass_ObjectTypeDefinitions::FindObjectTypeDescByTable(const QString& ATableDescriptor) const {
  TVClass_ObjectType* ot = FindObjectTypeByTable(ATableDescriptor);
  return ot ? ot->Descriptor() : QString();
}

// Core and derived structures of kind 34 both count. The list is cleared first, unlike in
// GetLinkedObjectTypes, which adds to what is there.
void TVClass_ObjectTypeDefinitions::GetObjectTypesWithGeometryTable(QStringList& AList) const {
  AList.clear();
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) {
    TVClass_ObjectType* ot = ObjectTypeAt(i);
    if (!ObjectTypeDataStructures(ot->Descriptor(), 34).empty())
      AList.append(ot->DisplayNameCLDefault() + QStringLiteral(" [") + ot->Descriptor() + u']');
  }
}

// ---- Structures ----------------------------------------------------------------------------

qint32 TVClass_ObjectTypeDefinitions::CoreStructureCount() const {
  TV_Vardok* list = JSONExportCoreStructures();
  return list ? list->Count() : 0;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::CoreStructureAt(qint32 Index) const {
  TV_Vardok* list = JSONExportCoreStructures();
  return list ? list->CollectionItemClass(Index) : nullptr;
}

// The new structure stands only in the list of the definitions. An object type has it once the
// descriptor is among its core table names. The descriptor is not checked for duplicates, and the
// index finds the earlier of two equal ones.
TV_Vardok* TVClass_ObjectTypeDefinitions::AddCoreTableStructure(const QString& ADescriptor) {
  TV_Vardok* s = JSONExportCoreStructures()->AddClassToCollection<TVClass_TableStructure>();
  ots::SetDescriptor(s, ADescriptor);
  return s;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindDefinitionsCoreStructure(const QString& ADescriptor) const {
  EnsureIndexes();
  std::lock_guard<std::mutex> lock(FIndexLock);
  return FCoreStructureIndex.ByKey.value(FoldDescriptorKey(ADescriptor));
}

namespace {

// Visits every object type's derived structures in order until AVisit answers true, and
// answers the structure it stopped at, nil when none.
template <class F>
TV_Vardok* WalkDerivedStructures(const TVClass_ObjectTypeDefinitions& ADefs, F&& AVisit) {
  for (qint32 i = 0; i < ADefs.ObjectTypeCount(); ++i)
    if (TV_Vardok* derived = ADefs.ObjectTypeAt(i)->FDerivativeTablesStructures.get())
      for (qint32 j = 0; j < derived->Count(); ++j)
        if (TV_Vardok* s = derived->CollectionItemClass(j); s && AVisit(s)) return s;
  return nullptr;
}

}  // namespace

// Core structures come first and derived ones after them, an order that callers taking the first
// match depend on. The visitor answers false each time, so the walk runs to its end. The pointers
// still belong to the definitions and their types.
std::vector<TV_Vardok*> TVClass_ObjectTypeDefinitions::DefinitionsDataStructures() const {
  std::vector<TV_Vardok*> result;
  for (qint32 i = 0; i < CoreStructureCount(); ++i)
    if (TV_Vardok* s = CoreStructureAt(i)) result.push_back(s);
  WalkDerivedStructures(*this, [&result](TV_Vardok* s) {
    result.push_back(s);
    return false;
  });
  return result;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindDefinitionsDataStructure(const QString& ADescriptor) const {
  // The core structures come first, found through their index (every data answer asks for
  // the structure its fields are typed by); the types' derived ones are walked after them.
  if (TV_Vardok* s = FindDefinitionsCoreStructure(ADescriptor)) return s;
  return WalkDerivedStructures(
      *this, [&ADescriptor](const TV_Vardok* s) { return StrSameTextAscii(ots::Descriptor(s), ADescriptor); });
}

namespace {

// The core structures of a type already found, of one kind or all (-1).
std::vector<TV_Vardok*> CoreStructuresOf(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectType& AType,
                                         qint32 AKind) {
  // The order follows the type's own list of names, not the list of structures, and it decides
  // which table a kind scan takes first. A name without a structure is left out, so the result can
  // be shorter than the list of names.
  std::vector<TV_Vardok*> result;
  const TVClass_StringList* names = AType.CoreTableNames();
  for (qint32 i = 0; names && i < names->Count(); ++i) {
    TV_Vardok* s = ADefs.FindDefinitionsCoreStructure(names->GetString(i));
    if (s && (AKind == -1 || ots::Kind(s) == AKind)) result.push_back(s);
  }
  return result;
}

void WatchStructureKind(const TV_Vardok* AStructure) {
  if (!AStructure) return;
  AStructure->Watch();
  if (const TV_Vardok* d = ots::Description(AStructure)) d->WatchTree();
}

// Marks what a type's structures are read from, so that a change of any of it moves the
// watched-change count: the type list, the type (its items hold the list of its core
// tables' names), that list and its texts, the core structures' list, each named core
// structure and its description (kind, options, descriptor), and the type's derived
// structures and theirs. A marked object freed moves the count as well (its item list is
// emptied), so definitions freed and others made at their address leave no memo behind.
void WatchTypeStructureSources(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectType& AType,
                               const std::vector<TV_Vardok*>& ACore) {
  if (const TV_Vardok* types = ADefs.ObjectTypes()) types->Watch();
  if (const TV_Vardok* structures = ADefs.JSONExportCoreStructures()) structures->Watch();
  AType.Watch();
  if (const TVClass_StringList* names = AType.CoreTableNames()) names->WatchTree();
  if (const TV_Vardok* derived = AType.FDerivativeTablesStructures.get()) {
    derived->Watch();
    for (qint32 j = 0; j < derived->Count(); ++j) WatchStructureKind(derived->CollectionItemClass(j));
  }
  for (const TV_Vardok* s : ACore) WatchStructureKind(s);
}

}  // namespace

// Core structures are put first and derived ones behind them, with CoreCount as the border: three
// core and two derived structures give CoreCount 3 and five entries. Kinds and Descriptors hold
// their values at the same positions. An unknown type gives an empty entry with a stamp, so a
// repeated question about it is answered from memory too. FIndexLock must not be held here, since
// FindObjectType locks it.
TVClass_ObjectTypeDefinitions::TTypeStructures TVClass_ObjectTypeDefinitions::ResolveTypeStructures(
    const QString& AObjectType) const {
  TTypeStructures result;
  result.Type = AObjectType;
  // The type list is marked before the type is looked up: a type added later moves the count.
  if (const TV_Vardok* types = ObjectTypes()) types->Watch();
  const TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot) {
    result.Stamp = TV_Object::WatchedChangeCount();
    return result;
  }
  std::vector<TV_Vardok*> core = CoreStructuresOf(*this, *ot, -1);
  WatchTypeStructureSources(*this, *ot, core);
  // Taken after the marks: what is read here is what it stands for.
  result.Stamp = TV_Object::WatchedChangeCount();
  // The size has to be read before the move on the next line, which takes the elements out of
  // core.
  result.CoreCount = core.size();
  result.Structures = std::move(core);
  if (const TV_Vardok* derived = ot->FDerivativeTablesStructures.get())
    for (qint32 j = 0; j < derived->Count(); ++j)
      if (TV_Vardok* s = derived->CollectionItemClass(j)) result.Structures.push_back(s);
  result.Kinds.reserve(result.Structures.size());
  result.Descriptors.reserve(result.Structures.size());
  for (const TV_Vardok* s : result.Structures) {
    result.Kinds.push_back(ots::Kind(s));
    result.Descriptors.push_back(ots::Descriptor(s));
  }
  return result;
}

// AUse runs while FIndexLock is held. It must not call anything that locks it again, such as
// FindObjectType or another lookup by type, or the thread would block itself. It must also not
// hand out a pointer into the entry, because entries are overwritten or cleared later; structure
// pointers are fine, since the entry does not own them.
template <class F>
auto TVClass_ObjectTypeDefinitions::WithTypeStructures(const QString& AObjectType, F&& AUse) const {
  // Every table lookup of a loaded object by kind or descriptor comes here, many per drawn
  // element: the type and its structures are resolved once and kept until they change.
  constexpr size_t kMaxTypes = 32;
  {
    // The type text is compared exactly, while the index folds descriptors. Two spellings of one
    // type therefore take two entries with the same structures.
    std::lock_guard<std::mutex> lock(FIndexLock);
    for (const TTypeStructures& e : FTypeStructures)
      if (e.Type == AObjectType && e.Stamp == TV_Object::WatchedChangeCount()) return AUse(e);
  }
  // Resolved without the lock, because the lookups inside take it themselves. Another thread may
  // have stored the same type in the meantime, so the list is searched again afterwards. This time
  // the stamp is not tested: an outdated entry is overwritten in its place and no second one is
  // added.
  TTypeStructures fresh = ResolveTypeStructures(AObjectType);
  std::lock_guard<std::mutex> lock(FIndexLock);
  for (TTypeStructures& e : FTypeStructures)
    if (e.Type == AObjectType) {
      e = std::move(fresh);
      return AUse(e);
    }
  // Keeps the list bounded: with 32 entries stored, the next new type text empties it and becomes
  // the only entry. The other types are resolved again when they are next asked for.
  if (FTypeStructures.size() >= kMaxTypes) FTypeStructures.clear();
  return AUse(FTypeStructures.emplace_back(std::move(fresh)));
}

namespace {

// The structures of a resolved type among its first ACount, of one kind or all (-1).
std::vector<TV_Vardok*> OfKind(const std::vector<TV_Vardok*>& AStructures, const std::vector<qint32>& AKinds,
                               size_t ACount, qint32 AKind) {
  std::vector<TV_Vardok*> result;
  for (size_t i = 0; i < ACount; ++i)
    if (AKind == -1 || AKinds[i] == AKind) result.push_back(AStructures[i]);
  return result;
}

}  // namespace

std::vector<TV_Vardok*> TVClass_ObjectTypeDefinitions::ObjectTypeCoreStructures(const QString& AObjectType,
                                                                                qint32 AKind) const {
  // CoreCount ends the list before the derived structures. ObjectTypeDataStructures passes the
  // full size instead and so includes them.
  return WithTypeStructures(AObjectType, [AKind](const TTypeStructures& t) {
    return OfKind(t.Structures, t.Kinds, t.CoreCount, AKind);
  });
}

std::vector<TV_Vardok*> TVClass_ObjectTypeDefinitions::ObjectTypeDataStructures(const QString& AObjectType,
                                                                                qint32 AKind) const {
  return WithTypeStructures(AObjectType, [AKind](const TTypeStructures& t) {
    return OfKind(t.Structures, t.Kinds, t.Structures.size(), AKind);
  });
}

// Takes the first structure unless a later one is marked as main table; with several main tables
// the last one wins. For A, B (main), C and D (main) the answer is D. No kind is tested here, so
// the caller has to pass structures of one kind. An AOption of -1 switches the option test off;
// any other value has to equal the whole option word.
TV_Vardok* TVClass_ObjectTypeDefinitions::KindScan(const std::vector<TV_Vardok*>& AStructures,
                                                   bool AIgnoreInvisible, qint64 AOption) {
  TV_Vardok* result = nullptr;
  for (TV_Vardok* s : AStructures) {
    // A filtered structure ends the scan: a main table behind it is not found.
    if (AIgnoreInvisible && ots::HasOption(s, ots::optUnVisible)) break;
    if (AOption != -1 && qint64(ots::TabOpt(s)) != AOption) break;
    if (!result || ots::HasOption(s, ots::optIsMainTab)) result = s;
  }
  return result;
}

namespace {

// The kind scan over the first ACount structures of a resolved type, without a list made.
TV_Vardok* KindScanOf(const std::vector<TV_Vardok*>& AStructures, const std::vector<qint32>& AKinds, size_t ACount,
                      qint32 AKind, bool AIgnoreInvisible, qint64 AOption) {
  TV_Vardok* result = nullptr;
  for (size_t i = 0; i < ACount; ++i) {
    // Structures of other kinds are passed over before the filters are tested, so an invisible one
    // among them does not end the scan. With kind 2 wanted, a visible table of kind 2, an
    // invisible one of kind 9 and a main table of kind 2 give the main table.
    if (AKind != -1 && AKinds[i] != AKind) continue;
    TV_Vardok* s = AStructures[i];
    if (AIgnoreInvisible && ots::HasOption(s, ots::optUnVisible)) break;
    if (AOption != -1 && qint64(ots::TabOpt(s)) != AOption) break;
    if (!result || ots::HasOption(s, ots::optIsMainTab)) result = s;
  }
  return result;
}

}  // namespace

TV_Vardok* TVClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(const QString& AObjectType, qint32 AKind,
                                                                      bool AIgnoreInvisible,
                                                                      qint64 AOption) const {
  return WithTypeStructures(AObjectType, [&](const TTypeStructures& t) {
    return KindScanOf(t.Structures, t.Kinds, t.CoreCount, AKind, AIgnoreInvisible, AOption);
  });
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(const QString& AObjectType, qint32 AKind,
                                                                      bool AIgnoreInvisible,
                                                                      qint64 AOption) const {
  return WithTypeStructures(AObjectType, [&](const TTypeStructures& t) {
    return KindScanOf(t.Structures, t.Kinds, t.Structures.size(), AKind, AIgnoreInvisible, AOption);
  });
}

QString TVClass_ObjectTypeDefinitions::FindObjectTypeCoreStructureDescriptor(const QString& AObjectType,
                                                                             qint32 AKind) const {
  return ots::Descriptor(FindObjectTypeCoreStructure(AObjectType, AKind, false, -1));
}

QString TVClass_ObjectTypeDefinitions::FindObjectTypeDataStructureDesc(const QString& AObjectType, qint32 AKind,
                                                                       bool AIgnoreInvisible,
                                                                       qint64 AOption) const {
  return ots::Descriptor(FindObjectTypeDataStructure(AObjectType, AKind, AIgnoreInvisible, AOption));
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(const QString& AObjectType,
                                                                      const QString& AStructure) const {
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType))
    if (StrSameTextAscii(ots::Descriptor(s), AStructure)) return s;
  return nullptr;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(const QString& AObjectType,
                                                                      const QString& AStructure) const {
  // These two names stand for whatever structure of kind 11 the type has. Without one the answer
  // is null; no search by descriptor follows.
  if (AStructure == u"->SMPSND" || AStructure == u"->MESSND")
    return FindObjectTypeDataStructure(AObjectType, 11, false, -1);
  TV_Vardok* result = nullptr;
  // A numbered name is mapped to a kind: ABRT0012 starts with ABRT and goes on with the number
  // 0012, so the type's structure of kind 6 is answered, whatever its own descriptor is. The
  // prefix is compared with its case, and only the four characters after it are tested as a
  // number.
  static const struct {
    const char16_t* Prefix;
    qint32 Kind;
  } kPrefixes[] = {{u"ABRT", 6}, {u"SOND", 11}, {u"SV_V", 19}, {u"HNMT", 23}};
  // The prefix first: most descriptors have none, and their number is then not read.
  const QStringView prefix = QStringView(AStructure).left(4);
  for (const auto& p : kPrefixes)
    if (prefix == QStringView(p.Prefix)) {
      if (StrIsInt(AStructure.mid(4, 4))) result = FindObjectTypeDataStructure(AObjectType, p.Kind, false, -1);
      break;
    }
  // A known prefix without a number, or a type without a structure of that kind, leads on to the
  // search by descriptor, so a table that really bears such a name can still be found.
  if (result) return result;
  // The return type is written out because a structure pointer and nullptr would not be deduced as
  // one type. The search uses the descriptors read when the type was resolved, and core structures
  // come before derived ones.
  return WithTypeStructures(AObjectType, [&AStructure](const TTypeStructures& t) -> TV_Vardok* {
    for (size_t i = 0; i < t.Structures.size(); ++i)
      if (StrSameTextAscii(t.Descriptors[i], AStructure)) return t.Structures[i];
    return nullptr;
  });
}

// Adds copies, so AStructures gets structures of its own and the definitions keep theirs. With
// ASkipDuplicates each candidate is compared with everything already in the target, including
// copies added earlier in the same call. Without it, a second call adds the same tables again.
void TVClass_ObjectTypeDefinitions::FindObjectTypeCoreStructures(const QString& AObjectType,
                                                                 TV_Vardok* AStructures,
                                                                 bool ASkipDuplicates) const {
  if (!AStructures) return;
  for (TV_Vardok* s : ObjectTypeCoreStructures(AObjectType)) {
    if (ASkipDuplicates) {
      bool present = false;
      for (qint32 i = 0; i < AStructures->Count() && !present; ++i)
        present = StrSameTextAscii(ots::Descriptor(AStructures->CollectionItemClass(i)), ots::Descriptor(s));
      if (present) continue;
    }
    AStructures->AddClassCopyToCollection(s);
  }
}

// Runs from the end, so that removing an item does not shift the positions still to come. The
// descriptor is copied before AtFree, because it is needed afterwards to take the table out of the
// object types and can no longer be read from the structure then.
void TVClass_ObjectTypeDefinitions::RemoveObjectTypeCoreStructures(qint32 AKind) {
  TV_Vardok* list = JSONExportCoreStructures();
  for (qint32 i = list->Count() - 1; i >= 0; --i) {
    TV_Vardok* s = list->CollectionItemClass(i);
    if (!s || ots::Kind(s) != AKind) continue;
    const QString descriptor = ots::Descriptor(s);
    list->AtFree(i);
    ObjectTypes()->DeleteTable(descriptor);
  }
}

void TVClass_ObjectTypeDefinitions::ListGroundDescriptionStructures(QStringList& AList) const {
  for (TV_Vardok* s : DefinitionsDataStructures())
    if (ots::IsObjectGroundDescription(s)) AList.append(ots::Descriptor(s));
}

// Touches the numeric fields of the core structures only; derived structures stay as they are. The
// flag is true while the definitions are in use and false only between BeforeTVStore and
// AfterTVStore.
void TVClass_ObjectTypeDefinitions::SetIsNegativeAllowedFlag(bool AValue) {
  for (qint32 i = 0; i < CoreStructureCount(); ++i)
    if (TVClass_FieldDefs* fields = ots::FieldDefs(CoreStructureAt(i)))
      for (qint32 f = 0; f < fields->Count(); ++f) {
        TVClass_FieldDef* fd = fields->FieldDef(f);
        if (fd->FieldTypeNumeric()) fd->SetMesParamNegativeAllowed(AValue);
      }
}

bool TVClass_ObjectTypeDefinitions::ObjectType_HasLayerVersions(const QString& AObjectType) const {
  return !ObjectTypeDataStructures(AObjectType, 19).empty();
}

bool TVClass_ObjectTypeDefinitions::ObjectType_HasLayerComponents(const QString& AObjectType,
                                                                  const QString& ATable) const {
  TV_Vardok* s = FindObjectTypeDataStructure(AObjectType, ATable);
  return s && ots::HasOption(s, ots::optLayerHasComponents);
}

// Asks with AIgnoreInvisible, and the kind scan ends at an invisible structure. If the first
// structure of the kind is invisible, the answer is therefore false, even when a visible one
// follows.
bool TVClass_ObjectTypeDefinitions::HasDataKind(const QString& AObjectType, qint32 AKind) const {
  return FindObjectTypeDataStructure(AObjectType, AKind, true, -1) != nullptr;
}

// Most editors need one visible structure out of a group of kinds. The data sequence and pumping
// test editors need two kinds together: 10 with 11, and 22 with 23. An editor not listed in the
// switch is not allowed.
bool TVClass_ObjectTypeDefinitions::ObjectType_AllowEditor(const QString& AObjectType,
                                                           TObjectEditorType AEditor) const {
  auto anyKind = [&](std::initializer_list<qint32> kinds) {
    for (qint32 k : kinds)
      if (HasDataKind(AObjectType, k)) return true;
    return false;
  };
  switch (AEditor) {
    case Layer_Editor: return anyKind({18, 2, 19});
    case Sample_Editor: return anyKind({9});
    case Well_Editor: return anyKind({3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30});
    case DataSeq_Editor: return HasDataKind(AObjectType, 10) && HasDataKind(AObjectType, 11);
    case Pumpingtest_Editor: return HasDataKind(AObjectType, 22) && HasDataKind(AObjectType, 23);
    case One2N_Editor: {
      // Counts structures of kind 16, invisible ones included. Two or more allow the editor in any
      // case. A single one allows it only if the type has no ground-water calculation table; with
      // exactly one such table GWSingle_Editor is allowed instead.
      const qint32 n = qint32(ObjectTypeDataStructures(AObjectType, 16).size());
      return n > 1 || (n == 1 && ObjectType_CountGWCalcTables(AObjectType) == 0);
    }
    case ObjectLink_Editor: return anyKind({12, 14});
    case DynMesData_Editor: return anyKind({37});
    case GWSingle_Editor: return ObjectType_CountGWCalcTables(AObjectType) == 1;
    default: return false;
  }
}

namespace {

// The layer table's descriptor of a type, asked by every layer answer: kept per
// definitions, type text and interval while the watched-change count stands where it
// stood when it was read. Everything it is read from is marked first, so a change of any
// of it moves the count: the type list, the type (its items hold the list of its core
// tables' names), that list and its texts, the core structures' list, each named core
// structure and its description (kind, options, descriptor), and the type's derived
// structures and theirs. A marked object freed moves the count as well (its item list is
// emptied): a derived list replaced, or definitions freed and others made at their address,
// leave no entry that answers for them.
struct TLayerDescriptorMemo {
  static constexpr size_t kMaxEntries = 16;
  struct TEntry {
    const TVClass_ObjectTypeDefinitions* Defs = nullptr;
    QString Type;
    bool Interval = false;
    quint64 Stamp = 0;
    QString Descriptor;
  };
  std::vector<TEntry> Entries;
};

}  // namespace

// The memo belongs to the thread, so it is read and written without a lock. An entry is found by
// definitions, interval and exact type text and holds only while its stamp equals the current
// count. An unknown type answers an empty text and gets no entry, so it is looked up each time.
QString TVClass_ObjectTypeDefinitions::ObjectType_LayerTableDescriptor(const QString& AObjectType,
                                                                       bool AInterval) const {
  thread_local TLayerDescriptorMemo memo;
  TLayerDescriptorMemo::TEntry* entry = nullptr;
  for (TLayerDescriptorMemo::TEntry& e : memo.Entries)
    if (e.Defs == this && e.Interval == AInterval && e.Type == AObjectType) {
      if (e.Stamp == TV_Object::WatchedChangeCount()) return e.Descriptor;
      // An outdated entry keeps its place and is refilled below with a new stamp and descriptor.
      entry = &e;
      break;
    }
  const TVClass_ObjectType* ot = FindObjectType(AObjectType);
  if (!ot) return QString();
  if (!entry) {
    // The list is cleared only when no entry was found, so no pointer into it is lost. A pointer
    // from emplace_back stays valid to the end of the call, because nothing is added after it.
    if (memo.Entries.size() >= TLayerDescriptorMemo::kMaxEntries) memo.Entries.clear();
    entry = &memo.Entries.emplace_back();
    entry->Defs = this;
    entry->Type = AObjectType;
    entry->Interval = AInterval;
  }
  // Marked before the count is taken: what is read below is what it stands for.
  const TV_Vardok* derived = ot->FDerivativeTablesStructures.get();
  const std::vector<TV_Vardok*> core = CoreStructuresOf(*this, *ot, -1);
  WatchTypeStructureSources(*this, *ot, core);
  entry->Stamp = TV_Object::WatchedChangeCount();
  // The type's versions decide the kind of its layer table.
  auto versions = [](TV_Vardok* s) { return s && ots::Kind(s) == 19; };
  bool hasVersions = std::any_of(core.begin(), core.end(), versions);
  for (qint32 j = 0; derived && !hasVersions && j < derived->Count(); ++j)
    hasVersions = versions(derived->CollectionItemClass(j));
  // A type with a structure of kind 19, core or derived, uses kind 19 for intervals and kind 18
  // otherwise; a type without one uses kind 2 in both cases.
  const qint32 kind = hasVersions ? (AInterval ? 19 : 18) : 2;
  std::vector<TV_Vardok*> ofKind;
  for (TV_Vardok* s : core)
    if (ots::Kind(s) == kind) ofKind.push_back(s);
  // The table itself is looked for among the core structures only, and the descriptor comes out
  // empty when none has the chosen kind. With no filter set, the scan goes through to the end, so
  // a main table is found at any position.
  entry->Descriptor = ots::Descriptor(KindScan(ofKind, false, -1));
  return entry->Descriptor;
}

// ---- Investigation types -------------------------------------------------------------------

void TVClass_ObjectTypeDefinitions::GetObjectTypeInvTypes(const QString& AObjectType, QStringList& AList) const {
  // Only codes of exactly three characters are taken, and case is ignored when looking for
  // duplicates: ABC, abc and AB add just ABC. AList is not cleared, which lets GetAllInvTypes and
  // GetObjectInvTypes collect over several types without duplicates.
  for (TV_Vardok* s : ObjectTypeDataStructures(AObjectType)) {
    const QString t = ots::InvestigationType(s);
    if (t.size() == 3 && !AList.contains(t, Qt::CaseInsensitive)) AList.append(t);
  }
}

void TVClass_ObjectTypeDefinitions::GetAllInvTypes(QStringList& AList) const {
  for (qint32 i = 0; i < ObjectTypeCount(); ++i) GetObjectTypeInvTypes(ObjectTypeAt(i)->Descriptor(), AList);
}

void TVClass_ObjectTypeDefinitions::GetObjectInvTypes(const QStringList& AObjectTypes, QStringList& AList) const {
  for (const QString& d : AObjectTypes) GetObjectTypeInvTypes(d, AList);
}

bool TVClass_ObjectTypeDefinitions::ObjectTypeHasInvType(const QString& AObjectType,
                                                         const QString& AInvType) const {
  // Compares without the three-character rule of GetObjectTypeInvTypes, so a code of another
  // length can be found here although that list leaves it out.
  for (TV_Vardok* s : ObjectTypeDataStructures(AObjectType))
    if (StrSameTextAscii(ots::InvestigationType(s), AInvType)) return true;
  return false;
}

TV_Vardok* TVClass_ObjectTypeDefinitions::FindInvTypeStructure(const QString& AInvType) const {
  for (TV_Vardok* s : DefinitionsDataStructures())
    if (StrSameTextAscii(ots::InvestigationType(s), AInvType)) return s;
  return nullptr;
}

// Works in two steps: the first structure with the investigation type is found across all
// definitions, then the first object type that has a structure with this descriptor. Only that one
// structure is followed; if no type uses it, the answer is empty, even when another structure has
// the same investigation type.
QString TVClass_ObjectTypeDefinitions::FindObjectTypeDescriptorForInvType(const QString& AInvType) const {
  TV_Vardok* target = FindInvTypeStructure(AInvType);
  if (!target) return QString();
  const QString descriptor = ots::Descriptor(target);
  for (qint32 i = 0; i < ObjectTypeCount(); ++i)
    for (TV_Vardok* s : ObjectTypeDataStructures(ObjectTypeAt(i)->Descriptor()))
      if (ots::Descriptor(s) == descriptor) return ObjectTypeAt(i)->Descriptor();
  return QString();
}

// Kind 9 gives 2, and kinds 6, 8, 29 and 31 give 1. A match of another kind does not end the
// search: the break leaves only the switch, and the loop goes on to the next structure. If nothing
// fits, the answer is 0.
qint32 TVClass_ObjectTypeDefinitions::GetRegisterType(const QString& AInvType) const {
  for (TV_Vardok* s : DefinitionsDataStructures()) {
    if (!StrSameTextAscii(ots::InvTypeDesc(s), AInvType)) continue;
    switch (ots::Kind(s)) {
      case 9: return 2;
      case 6: case 8: case 29: case 31: return 1;
      default: break;
    }
  }
  return 0;
}

// ---- Layer queries -------------------------------------------------------------------------

bool TVClass_ObjectTypeDefinitions::HasLayerQueryObjectTypes() const {
  TVardokStringList names;
  GetObjectTypeNames(names, QStringLiteral("$VLQTYPES"));
  return names.Count() > 0;
}

// A ground description table anywhere in the definitions comes first, whatever AObjectType is.
// Only without one are the type's own tables searched, for the first of kind 2 or 19 that
// IsVLQLayerTable accepts for this type. If neither exists, the answer is empty.
QString TVClass_ObjectTypeDefinitions::GetLayerQueryTableDescriptor(const QString& AObjectType) const {
  QStringList ground;
  ListGroundDescriptionStructures(ground);
  if (!ground.isEmpty()) return ground.first();
  for (TV_Vardok* s : ObjectTypeDataStructures(AObjectType)) {
    const qint32 k = ots::Kind(s);
    if ((k == 2 || k == 19) && IsVLQLayerTable(AObjectType, ots::Descriptor(s))) return ots::Descriptor(s);
  }
  return QString();
}

TV_Vardok* TVClass_ObjectTypeDefinitions::GetLayerQueryTableStructure(const QString& AObjectType) const {
  return FindDefinitionsDataStructure(GetLayerQueryTableDescriptor(AObjectType));
}

// ---- Other ---------------------------------------------------------------------------------

bool TVClass_ObjectTypeDefinitions::CheckInstallObjectType(const QString& ADescriptor) const {
  if (GSystemDefinitions && GSystemDefinitions->HasObjectType(ADescriptor)) return true;
  if (NoUserInterface) return false;
  const auto& handler = VardokUIBridge().UIOnInstallObjectType;
  if (!handler) return false;
  TVClass_ObjectType* ot = FindObjectType(ADescriptor);
  return handler(ADescriptor, ot ? ot->DisplayNameCLDefault() : QStringLiteral("???"));
}

void TVClass_ObjectTypeDefinitions::LogMsg(const QString& AText) const {
  // Without a handler the text is dropped.
  if (OnLogMsg) OnLogMsg(AText);
}
