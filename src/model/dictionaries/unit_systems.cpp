/*
 * Keeps the list of selectable unit systems in one system-wide holder and ties each system to the
 * parameter views that other layers store under its GUID. At creation the user systems are read
 * from the library file, then the predefined ones are inserted in front, and several methods rely
 * on that position. Duplicating or deleting a system calls the registered view owners, so their
 * views follow the GUID. Saving and importing pass through SaveUserSystems, which takes the
 * predefined systems out of the list while the file is written.
 */
#include "model/dictionaries/unit_systems.h"

#include <QFileInfo>

#include "framework/classes/localize_strings.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_gui_clipboard.h"

// The property numbers are repeated as plain literals in InitProperties, in the header's accessors
// and in the lookups by GUID, so they must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_UnitSystem, TV_Vardok, 1265,
                       {1, "GUID", "TV_PropertyString"},
                       {2, "Name", "TVClass_LocalizeStrings"},
                       {3, "CreatedBy", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UnitSystems, TV_Vardok, 1278, {0, "UnitSystem", "TVClass_UnitSystem"})
VARDOK_IMPLEMENT_CLASS(TVClass_UnitSystemsHolder, TV_Vardok, 1279, {1, "UnitSystems", "TVClass_UnitSystems"})

std::unique_ptr<TVClass_UnitSystemsHolder> VardokUnitSystems;

namespace {

// A function-local static is built on first use, so owners can be registered whatever the order in
// which static objects are initialised.
std::vector<TUnitSystemViewOwner>& Owners() {
  static std::vector<TUnitSystemViewOwner> owners;
  return owners;
}

// An owner may leave a callback unset. Calling an empty std::function throws, hence the test
// before the call; the copy and remove loops test in the same way.
bool OwnerHas(const TUnitSystemViewOwner& AOwner, const QString& AGUID) {
  return AOwner.HasUnitSystem && AOwner.HasUnitSystem(AGUID);
}

constexpr TResourceLanguage kFirstLanguage = gstr_german;
constexpr qint32 kLastLanguage = 12;

}  // namespace

// Replaces the whole set instead of adding to it, so a caller must pass all owners at once.
void SetUnitSystemViewOwners(std::vector<TUnitSystemViewOwner> AOwners) { Owners() = std::move(AOwners); }
const std::vector<TUnitSystemViewOwner>& UnitSystemViewOwners() { return Owners(); }

// ---- One system ----------------------------------------------------------------------------

void TVClass_UnitSystem::InitProperties() {
  inherited::InitProperties();
  // InitProperties also runs while an object is rebuilt from a stream. The new GUID therefore
  // depends on InitProperty's result; setting it each time would replace a stored GUID and cut the
  // system off from its views.
  if (InitProperty<TV_PropertyString>(1)) SetGUID(CreateGUIDString());
  InitVardokClass<TVClass_LocalizeStrings>(2, 1);
  InitProperty<TV_PropertyString>(3);
}

TVClass_LocalizeStrings* TVClass_UnitSystem::Name() const { return GetObjectAs<TVClass_LocalizeStrings>(2); }

QString TVClass_UnitSystem::CurrentName() const { return Name()->GetUIString(TResourceLanguage(0)); }

QString TVClass_UnitSystem::GetUserClassName() const {
  const QString name = CurrentName();
  return name.isEmpty() ? GetMsgText(8621) : name;
}

void TVClass_UnitSystem::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

bool TVClass_UnitSystem::IsPredefinedUnitSystem() const {
  // The answer comes from the parent list, so a system that stands in no such list counts as not
  // predefined.
  const auto* owner = dynamic_cast<const TVClass_UnitSystems*>(ParentVardok);
  return owner && owner->IsPredefinedUnitSystem(GUID());
}

bool TVClass_UnitSystem::IsMapped() const {
  for (const TUnitSystemViewOwner& owner : UnitSystemViewOwners())
    if (OwnerHas(owner, GUID())) return true;
  return false;
}

bool TVClass_UnitSystem::IsMapped(const TUnitSystemViewOwner& AOwner) const { return OwnerHas(AOwner, GUID()); }

void TVClass_UnitSystem::AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) {
  inherited::AfterUserDuplicateCollectionItem(ASourceClass);
  // Read from the copy itself, not from ASourceClass: the copy must still carry the source's GUID
  // here, or the owners would look for views under the wrong key.
  const QString oldGUID = GUID();
  const QString newGUID = CreateGUIDString();
  for (qint32 l = kFirstLanguage; l <= kLastLanguage; ++l) {
    const auto language = TResourceLanguage(l);
    const QString name = Name()->GetString(language);
    // Languages without a name stay empty; otherwise they would show the bare prefix as a name.
    if (!name.isEmpty()) Name()->SetString(language, GetMsgTextLang(2362, language) + u' ' + name);
  }
  for (const TUnitSystemViewOwner& owner : UnitSystemViewOwners())
    if (owner.CopyUnitSystem) owner.CopyUnitSystem(oldGUID, newGUID);
  SetGUID(newGUID);
}

bool TVClass_UnitSystem::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  // Only this object with an empty CreatedBy fails. ValidInfo may be null when the caller wants
  // just the result.
  if (AClass != this || !CreatedBy().isEmpty()) return true;
  if (ValidInfo) {
    ValidInfo->IsValid = false;
    ValidInfo->InvalidClass = this;
    ValidInfo->ErrorNumber = 7993;
    ValidInfo->ErrorMessage = GetMsgText(7993);
  }
  return false;
}

// ---- The list ------------------------------------------------------------------------------

void TVClass_UnitSystems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UnitSystem::StaticClass());
}

QString TVClass_UnitSystems::GetUserClassName() const { return GetMsgText(8385); }

void TVClass_UnitSystems::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_UnitSystems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_selectnewclass};  // 64
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete};  // 13
  CollectionOptions.CollectionClass = TVClass_UnitSystem::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

bool TVClass_UnitSystems::BeforeUserDuplicateCollectionItem(TV_Vardok* AItem) {
  const auto* system = dynamic_cast<const TVClass_UnitSystem*>(AItem);
  // The empty GUID stands for the stored values, so that system is refused; an item of another
  // type passes.
  return !system || !system->GUID().isEmpty();
}

bool TVClass_UnitSystems::EnableDeleteCollectionItem(TV_Vardok* Item) {
  const auto* system = dynamic_cast<const TVClass_UnitSystem*>(Item);
  return !system || !IsPredefinedUnitSystem(system->GUID());
}

bool TVClass_UnitSystems::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  // A refusal comes without a text, as the message is cleared and never filled.
  MessageText.clear();
  return EnableDeleteCollectionItem(Item);
}

void TVClass_UnitSystems::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (const auto* system = dynamic_cast<const TVClass_UnitSystem*>(Item))
    for (const TUnitSystemViewOwner& owner : UnitSystemViewOwners())
      if (owner.RemoveUnitSystem) owner.RemoveUnitSystem(system->GUID());
}

// Does not look for systems already present. A second call without DonePreDefinedUnitSystems in
// between would leave six, of which only the front three count as predefined.
void TVClass_UnitSystems::AddPredefinedUnitSystems() {
  struct TPredefined {
    QString GUID;
    quint16 Msg;
  };
  // Each goes to the front, so the list reads Database units, Metric, US customary.
  for (const TPredefined& p : {TPredefined{QString::fromUtf16(USCustomaryUnitSystemGUID), 8617},
                               TPredefined{QString::fromUtf16(MetricUnitSystemGUID), 8600},
                               TPredefined{QString(), 8774}}) {
    auto* system = static_cast<TVClass_UnitSystem*>(InsertClassToCollection(0, TVClass_UnitSystem::StaticClass()));
    system->SetGUID(p.GUID);
    system->Name()->SetupFromResource(p.Msg);
    system->SetCreatedBy(QStringLiteral("Vardok"));
  }
}

bool TVClass_UnitSystems::IsPredefinedUnitSystem(const QString& AGUID) const {
  // Decides by position, not by the GUID constants: only the first three places are compared.
  // Before the predefined systems are inserted, user systems standing there would match.
  for (qint32 i = 0; i < PredefinedUnitSystemCount && i < Count(); ++i)
    if (System(i) && System(i)->GUID() == AGUID) return true;
  return false;
}

TVClass_UnitSystem* TVClass_UnitSystems::FindUnitSystem(const QString& AGUID) const {
  return dynamic_cast<TVClass_UnitSystem*>(CollectionClassItemByValue(1, TVardokVariant(AGUID)));
}

// With the predefined systems in place, the empty GUID gives 0, the metric one 1, the US customary
// one 2, and an unknown one -1.
qint32 TVClass_UnitSystems::GetIndex(const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (System(i) && System(i)->GUID() == AGUID) return i;
  return -1;
}

QString TVClass_UnitSystems::GetUnitGUID(qint32 AIndex) const {
  const TVClass_UnitSystem* system = AIndex >= 0 && AIndex < Count() ? System(AIndex) : nullptr;
  // An index out of range gives the same empty string as "Database units" at index 0, so callers
  // that must tell them apart have to check the index first.
  return system ? system->GUID() : QString();
}

void TVClass_UnitSystems::GetAsList(TVardokStringList& AList, bool ACanSelectOnly) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_UnitSystem* system = System(i);
    if (!system || (ACanSelectOnly && !system->CanSelect())) continue;
    // Entries are appended without clearing AList, and each carries a pointer to the live system.
    AList.Add(system->Name()->GetString(CurrentUILanguage), system);
  }
}

TVClass_UnitSystem* TVClass_UnitSystems::DuplicateUnitSystem(qint32 AIndex) {
  TVClass_UnitSystem* source = AIndex >= 0 && AIndex < Count() ? System(AIndex) : nullptr;
  if (!source || !BeforeUserDuplicateCollectionItem(source)) return nullptr;
  auto* copy = static_cast<TVClass_UnitSystem*>(AddClassCopyToCollection(source));
  copy->AfterUserDuplicateCollectionItem(source);
  return copy;
}

bool TVClass_UnitSystems::DeleteUnitSystem(qint32 AIndex) {
  TVClass_UnitSystem* system = AIndex >= 0 && AIndex < Count() ? System(AIndex) : nullptr;
  QString message;
  if (!system || !CanDeleteCollectionItem(system, message)) return false;
  bool removed = false;
  BeforeDeleteCollectionItem(system, removed);
  // The hook can report that it has removed the item itself; freeing it again would then be wrong.
  if (!removed) FreeCollectionItem(system);
  return true;
}

// ---- Holder --------------------------------------------------------------------------------

void TVClass_UnitSystemsHolder::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UnitSystems>(1, 1);
}

TSTMIdf TVClass_UnitSystemsHolder::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_USERUNITSYSTEM;
}

void TVClass_UnitSystemsHolder::InitPreDefinedUnitSystems() { UnitSystems()->AddPredefinedUnitSystems(); }

void TVClass_UnitSystemsHolder::DonePreDefinedUnitSystems() {
  // Runs from the back so that removing one item does not shift those still to be removed. The
  // count test covers a shorter list.
  for (qint32 i = PredefinedUnitSystemCount - 1; i >= 0; --i)
    if (i < UnitSystems()->Count()) UnitSystems()->AtFree(i);
}

QString TVClass_UnitSystemsHolder::GetUnitSystemName(const QString& AUnitSystem) const {
  return UnitSystems()->CollectionClassItemUserClassnameByValue(1, TVardokVariant(AUnitSystem));
}

bool TVClass_UnitSystemsHolder::ExportUsedUnitSystems(const TUnitSystemViewOwner& AOwner, const QString& AFileName) {
  auto local = TVClass_UnitSystemsHolder::CreateLocal();
  if (QFileInfo::exists(AFileName)) local->LoadVardokClassFromFile(AFileName, true);
  // Starts behind the predefined systems, so they must be in the list. With three of them and two
  // user systems, indexes 3 and 4 are looked at.
  for (qint32 i = PredefinedUnitSystemCount; i < UnitSystems()->Count(); ++i) {
    const TVClass_UnitSystem* system = UnitSystems()->System(i);
    // A GUID already in the file keeps its stored version; a changed name is not carried over.
    if (!system || local->UnitSystems()->FindUnitSystem(system->GUID()) || !system->IsMapped(AOwner)) continue;
    local->UnitSystems()->AddClassCopyToCollection(system);
  }
  // The result depends on the total, not on additions: a file that already held two systems is
  // rewritten and gives true even if nothing was added.
  if (local->UnitSystems()->Count() == 0) return false;
  local->SaveVardokClassToFile(AFileName);
  return true;
}

void TVClass_UnitSystemsHolder::ImportUnitSystems(const QString& ASourceFile, const QString& ATargetFile) {
  if (!QFileInfo::exists(ASourceFile)) return;
  auto local = TVClass_UnitSystemsHolder::CreateLocal();
  local->LoadVardokClassFromFile(ASourceFile, true);
  bool copied = false;
  for (qint32 i = 0; i < local->UnitSystems()->Count(); ++i) {
    const TVClass_UnitSystem* system = local->UnitSystems()->System(i);
    // Known systems stay unchanged. As copies join the list at once, a GUID that occurs twice in
    // the source is taken only once.
    if (!system || UnitSystems()->FindUnitSystem(system->GUID())) continue;
    UnitSystems()->AddClassCopyToCollection(system);
    copied = true;
  }
  if (copied) SaveUserSystems(ATargetFile);
}

void TVClass_UnitSystemsHolder::SaveUserSystems(const QString& AFileName) {
  DonePreDefinedUnitSystems();
  struct TPutBack {
    TVClass_UnitSystemsHolder* H;
    // The destructor puts the predefined systems back even when saving throws. They are new
    // objects afterwards, so pointers to the former ones must not be kept across a save.
    ~TPutBack() { H->InitPreDefinedUnitSystems(); }
  } putBack{this};
  SaveVardokClassToFile(AFileName);
}

void CreateVardokUnitSystems(const QString& ASyslib) {
  auto holder = TVClass_UnitSystemsHolder::CreateGlobal();
  // The name is appended directly, so ASyslib must end with a path separator.
  const QString path = ASyslib + QString::fromUtf16(UnitSystemsFileName);
  const QString found = FindFileIgnoreCase(path);
  if (!ASyslib.isEmpty() && !found.isEmpty() && QFileInfo(found).isFile()) holder->LoadVardokClassFromFile(found, true);
  // Must follow the load, because rebuilding from a stream frees the items already held.
  holder->InitPreDefinedUnitSystems();
  // Assigned last, so if loading throws, the previous global holder stays in place.
  VardokUnitSystems = std::move(holder);
}

void FreeVardokUnitSystems() { VardokUnitSystems.reset(); }
