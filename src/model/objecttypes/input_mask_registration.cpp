/*
 * Keeps the registry of input masks: which masks exist, which object type offers which of them,
 * and which mask files are currently loaded. The registration is read from a current or a legacy
 * stream and copied into a snapshot, from which SetUserRights later restores and re-grants
 * entries. To pick a mask, GetMaskNames filters an object type's list into "name [descriptor]"
 * entries, LoadVardokEditMask chooses among them, and LoadVardokMask reads the file once and keeps
 * the mask in FLoadedInputMasks. LastUsedMasks and MaskInitRegistry carry the choice over to the
 * next call. Mask pointers handed out belong to the registration and end with UnloadVardokMask or
 * the registration itself.
 */
#include "model/objecttypes/input_mask_registration.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "framework/config/vardok_config.h"
#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_gui_clipboard.h"

// The number in each entry is the index that the class's InitProperties and accessors use for the
// same property, so table and code have to change together. Collections have a single entry 0 that
// names their element class.
VARDOK_IMPLEMENT_CLASS(TVClass_InputMaskRegistrationItem, TV_Vardok, 934,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "MaskType", "TV_PropertyByte"},
                       {4, "IsPrimaryMask", "TV_PropertyByte"},
                       {5, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {6, "IsMapsModuleMask", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputMaskRegistrationItems, TV_Vardok, 935,
                       {0, "InputMaskRegistrationItem", "TVClass_InputMaskRegistrationItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputMaskList, TV_Vardok, 937,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "MaskDescriptors", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputMaskLists, TV_Vardok, 938, {0, "InputMaskList", "TVClass_InputMaskList"})
VARDOK_IMPLEMENT_CLASS(TVClass_InputMaskRegistration, TV_Vardok, 936,
                       {1, "RegistrationItems", "TVClass_InputMaskRegistrationItems"},
                       {2, "MaskLists", "TVClass_InputMaskLists"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserRight, TV_Vardok, 421,
                       {1, "Id", "TV_PropertyInt32"},
                       {2, "User", "TV_PropertyString"},
                       {3, "Typ", "TV_PropertyInt32"},
                       {4, "Opt", "TV_PropertyInt32"},
                       {5, "Val", "TV_PropertyString"},
                       {6, "Des", "TV_PropertyString"},
                       {7, "Sel", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserRights, TV_Vardok, 422, {0, "UserRight", "TVClass_UserRight"})

std::unique_ptr<TVClass_InputMaskRegistration> VardokInputMaskRegistration;

namespace {

void NoClipboard(TTV_ClipboardInfo& ClipboardInfo) { ClipboardInfo = TTV_ClipboardInfo(); }

// The text inside the last pair of square brackets.
QString BracketedDescriptor(const QString& AEntry) {
  // Entries look like "name [descriptor]", and the name may contain brackets too. Taking the last
  // pair makes "Pump [old] [PT1]" yield PT1.
  QString descriptor;
  StrFindLastEnclosed(AEntry, u'[', u']', descriptor);
  return descriptor;
}

// Splits a right's value at its first "=".
bool SplitRight(const QString& AVal, QString& AName, QString& AValue) {
  // Only the first "=" splits, so "A=1=2" gives "A" and "1=2". Without one the result is false and
  // both outputs keep their old contents.
  const qsizetype eq = AVal.indexOf(u'=');
  if (eq < 0) return false;
  AName = AVal.left(eq);
  AValue = AVal.mid(eq + 1);
  return true;
}

// AValue is overwritten even on failure, because toInt then yields 0. A caller that needs another
// default has to set it again after a false result.
bool ParseInt(const QString& AText, qint32& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toInt(&ok);
  return ok;
}

TVardokMaskType LegacyMaskType(qint32 AOptions) {
  // Bit 0x100 is a separate flag that ConvertLegacyMaskRegistration evaluates, so it is cleared
  // before the comparison: 0x102 is treated as 2 and gives layer data. Values without a case, such
  // as 0, 1 or 11, become general data.
  switch (AOptions & ~0x100) {
    case 2: return gmaskt_LayerData;
    case 3: return gmaskt_FilterData;
    case 4: return gmaskt_GeneralDataWellDesign;
    case 5: return gmaskt_GeneralDataLayerData;
    case 6: return gmaskt_GridData;
    case 7: return gmaskt_GraphicAttributes;
    case 8: return gmaskt_Documents;
    case 9: return gmaskt_GeneralDataDataSequence;
    case 10: return gmaskt_GeneralDataPumpTest;
    default: return gmaskt_GeneralData;
  }
}

}  // namespace

// ---- Registration items ------------------------------------------------------------------

void TVClass_InputMaskRegistrationItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_LocalizeStrings>(5, 1);
  InitProperty<TV_PropertyByte>(6);
}

void TVClass_InputMaskRegistrationItem::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // An item that has only the plain DisplayName gets it as its string for language 0, so later
  // reads can go through the localized strings. Strings that already exist are left alone.
  if (names && names->Count() == 0 && !DisplayName().isEmpty()) names->SetString(TResourceLanguage(0), DisplayName());
}

qint32 TVClass_InputMaskRegistrationItem::GetLanguageID() const {
  // The item sits inside the items collection, not directly below the registration, so the parent
  // chain is climbed until a registration turns up. An item outside any registration gets -1.
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (const auto* reg = dynamic_cast<const TVClass_InputMaskRegistration*>(p))
      return reg->GetChildClassLanguageID(const_cast<TVClass_InputMaskRegistrationItem*>(this));
  return -1;
}

void TVClass_InputMaskRegistrationItem::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

bool TVClass_InputMaskRegistrationItem::CollectionCompareItemID(QString& ID) {
  // The descriptor is the identity of an item within its collection; the display name plays no
  // part.
  ID = Descriptor();
  return true;
}

void TVClass_InputMaskRegistrationItem::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
}

TVClass_LocalizeStrings* TVClass_InputMaskRegistrationItem::DisplayName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(5);
}

QString TVClass_InputMaskRegistrationItem::DisplayNameCLDefault() const {
  // The localized string wins over the plain property, which serves only while no localized
  // strings exist.
  const TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(TResourceLanguage(0));
  return DisplayName();
}

QString TVClass_InputMaskRegistrationItem::DisplayNameIPLocalized() const {
  return DisplayName_LocalizeStrings()->BuildIPString(ResourceLanguage(), DisplayNameCLDefault());
}

void TVClass_InputMaskRegistrationItem::GetMaskTypeNamesAsList(QStringList& AList) {
  // The list is rebuilt from scratch, and the names come out in the order of the message ids
  // below. Reordering the ids changes the position of each name for callers that index the list.
  AList.clear();
  for (qint32 id : {2142, 2164, 2656, 2171, 2762, 2155, 2298, 1136, 1980, 1981, 2857}) AList.append(GetMsgText(id));
}

void TVClass_InputMaskRegistrationItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputMaskRegistrationItem::StaticClass());
}

QString TVClass_InputMaskRegistrationItems::GetUserClassName() const { return GetMsgText(4130); }

void TVClass_InputMaskRegistrationItems::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

void TVClass_InputMaskRegistrationItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // The inherited call fills the options first; the assignments after it then override single
  // fields, so the order matters.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_InputMaskRegistrationItem::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_SearchPanel};
  // Items are found by descriptor and not by position.
  CollectionOptions.OrderImportant = false;
}

// ---- Mask lists --------------------------------------------------------------------------

void TVClass_InputMaskList::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_StringList>(2, 1);
}

bool TVClass_InputMaskList::CollectionCompareItemID(QString& ID) {
  ID = Descriptor();
  return true;
}

TVClass_StringList* TVClass_InputMaskList::MaskDescriptors() const { return GetObjectAs<TVClass_StringList>(2); }

void TVClass_InputMaskLists::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_InputMaskList::StaticClass());
}

void TVClass_InputMaskLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_InputMaskList::StaticClass();
}

// ---- Registration ------------------------------------------------------------------------

void TVClass_InputMaskRegistration::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_InputMaskRegistrationItems>(1, 1);
  InitVardokClass<TVClass_InputMaskLists>(2, 2);
}

void TVClass_InputMaskRegistration::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The snapshots must exist before anything is loaded, since LoadVardokClassFromStream ends in
  // SaveRegistration, which writes into them.
  FSavedItems = TVClass_InputMaskRegistrationItems::CreateRuntime();
  FSavedLists = TVClass_InputMaskLists::CreateRuntime();
}

void TVClass_InputMaskRegistration::FreeRuntimeData() {
  // Releases the loaded masks and both snapshots before the base class tears down its own data.
  // Mask pointers obtained earlier are invalid from here on.
  FLoadedInputMasks.clear();
  FSavedItems.reset();
  FSavedLists.reset();
  inherited::FreeRuntimeData();
}

TSTMIdf TVClass_InputMaskRegistration::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = InputMaskRegistrationOldStreamClassID;
  return STMIdf_MSKREG;
}

void TVClass_InputMaskRegistration::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_MSKREG);
  // Only the low byte of the version decides: 0x0302 counts as 2 and takes the current format,
  // 0x0301 counts as 1 and takes the legacy path.
  if (quint8(version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
  } else {
    // A scope object: the string format it sets is meant to hold for the whole legacy read, so it
    // has to stay alive until the end of this branch.
    const TStreamStringFormatScope ansi(0);
    // CheckStream has already worked on the stream, so the legacy reader is put back to the very
    // beginning.
    S.SetPosition(0);
    TSReader R(S);
    std::unique_ptr<TSObject> legacy = R.Get();
    auto* source = dynamic_cast<TLTO_MaskReg*>(legacy.get());
    // The cast gives null both when no object was read and when it has another type; either way
    // the load stops before the present entries are touched.
    if (!source) throw EVardokError::CreateRes(1631);
    ConvertLegacyMaskRegistration(*source);
  }
  // Both formats end here, so the snapshot holds the registration as loaded, before any user
  // rights are applied.
  SaveRegistration();
}

// Rebuilds both collections from the legacy object, which is only read. They are emptied first so
// that nothing from an earlier load mixes with the converted entries.
void TVClass_InputMaskRegistration::ConvertLegacyMaskRegistration(const TLTO_MaskReg& ALegacy) {
  RegistrationItems()->FreeAll();
  MaskLists()->FreeAll();
  for (const TLTO_GenericDes* type : CollItems<TLTO_GenericDes>(dynamic_cast<const TColl*>(ALegacy.LTP_MaskTypes.get()))) {
    auto* item = RegistrationItems()->AddClassToCollection<TVClass_InputMaskRegistrationItem>();
    item->SetDescriptor(type->Descriptor);
    item->DisplayName_LocalizeStrings()->SetString(TResourceLanguage(0), type->DisplayName);
    TVardokMaskType kind = LegacyMaskType(type->LT_Options);
    // The flag has two meanings. On layer data it selects the sub-layer type, so 0x102 becomes
    // gmaskt_SubLayerData; on other types it marks the primary mask, so 0x101 becomes general data
    // with IsPrimaryMask set.
    if (type->LT_Options & 0x100) {
      if (kind == gmaskt_LayerData)
        kind = gmaskt_SubLayerData;
      else
        item->SetIsPrimaryMask(true);
    }
    item->SetMaskType(kind);
  }
  for (const TLTO_MaskList* list : CollItems<TLTO_MaskList>(ALegacy.LTP_MaskList.get())) {
    auto* target = MaskLists()->AddClassToCollection<TVClass_InputMaskList>();
    target->SetDescriptor(list->Gen_Desc);
    // The legacy order is kept. It carries meaning, because TryLoadGridMask takes the first
    // descriptor of a list.
    for (const QString& d : list->Masken) target->MaskDescriptors()->AddString(d);
  }
}

// Registration items and masks get the translation id of the object type whose list contains them,
// found through their descriptor. Any other class uses the registration's own language.
qint32 TVClass_InputMaskRegistration::GetChildClassLanguageID(TV_Vardok* AClass) const {
  if (const auto* item = dynamic_cast<const TVClass_InputMaskRegistrationItem*>(AClass))
    return FindMaskTranslationID(item->Descriptor());
  if (const auto* mask = dynamic_cast<const TVClass_Mask*>(AClass)) return FindMaskTranslationID(mask->Descriptor());
  return GetLanguageID();
}

// Linear search in which the first match wins and null slots are skipped. The returned item stays
// owned by the collection, and null means the descriptor is not registered.
TVClass_InputMaskRegistrationItem* TVClass_InputMaskRegistration::GetRegistrationItemByDescriptor(
    const QString& Descriptor) const {
  const TVClass_InputMaskRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; i < items->Count(); ++i)
    if (TVClass_InputMaskRegistrationItem* item = items->Item(i); item && StrSameTextAscii(item->Descriptor(), Descriptor))
      return item;
  return nullptr;
}

// Removes the first matching item and does nothing if there is none. Mask lists that mention the
// descriptor are not changed; SetUserRights cleans those separately.
void TVClass_InputMaskRegistration::RemoveRegistrationItemByDescriptor(const QString& ADescriptor) {
  if (TVClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor))
    RegistrationItems()->FreeCollectionItem(item);
}

TVClass_InputMaskList* TVClass_InputMaskRegistration::FindMaskList(const QString& SearchDesc) const {
  for (qint32 i = 0; i < MaskLists()->Count(); ++i)
    if (TVClass_InputMaskList* list = MaskLists()->List(i); list && StrSameTextAscii(list->Descriptor(), SearchDesc))
      return list;
  return nullptr;
}

// The reverse of FindMaskList: goes from a mask to the object type that offers it. If several
// lists contain the mask, the first one decides; an empty string means that no list does.
QString TVClass_InputMaskRegistration::FindMaskLink(const QString& MaskDescriptor) const {
  for (qint32 i = 0; i < MaskLists()->Count(); ++i)
    if (TVClass_InputMaskList* list = MaskLists()->List(i); list && list->MaskDescriptors()->HasString(MaskDescriptor, true))
      return list->Descriptor();
  return QString();
}

qint32 TVClass_InputMaskRegistration::FindMaskTranslationID(const QString& MaskDescriptor) const {
  // Without the callback there is nobody to translate, hence -1. With it, a mask that is in no
  // list is still passed on, as an empty link.
  if (!FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID) return -1;
  return FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID(FindMaskLink(MaskDescriptor));
}

// ---- Loaded masks ------------------------------------------------------------------------

QString TVClass_InputMaskRegistration::MaskFileName(const QString& Descriptor) {
  TVClass_VardokConfigSystem* sys = VardokConfig ? VardokConfig->ConfigSystem() : nullptr;
  // Without a system library no mask file is named (never one relative to the working folder).
  if (!sys || sys->SyslibFolder().isEmpty()) return QString();
  // An empty path means the descriptor cannot be turned into a file name; LoadVardokMask turns
  // that into an error.
  const QString path = DescriptorFilePath(sys->SyslibFolder(), Descriptor, QString::fromUtf16(MaskFileExtension));
  if (path.isEmpty()) return path;
  // Prefers the spelling found on disk, which matters on case-sensitive file systems. If nothing
  // is found, the built path is returned all the same, so a non-empty result does not prove that
  // the file exists.
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

// Searches only the masks already in memory and never reads a file. Null therefore means "not
// loaded", not "does not exist".
TVClass_Mask* TVClass_InputMaskRegistration::FindLoadVardokMask(const QString& Descriptor) const {
  for (const auto& mask : FLoadedInputMasks)
    if (StrSameTextAscii(mask->Descriptor(), Descriptor)) return mask.get();
  return nullptr;
}

void TVClass_InputMaskRegistration::UnloadVardokMask(const QString& Descriptor) {
  // Erasing destroys the mask, so pointers to it become invalid. LastUsedMasks keeps the
  // descriptor; the next LoadVardokEditMask then finds no loaded mask for it and moves on to its
  // later choices.
  std::erase_if(FLoadedInputMasks, [&](const auto& m) { return StrSameTextAscii(m->Descriptor(), Descriptor); });
}

TVClass_Mask* TVClass_InputMaskRegistration::LoadVardokMask(const QString& Descriptor) {
  // A second request returns the same object, so callers share one mask per descriptor and see
  // each other's changes to it.
  if (TVClass_Mask* loaded = FindLoadVardokMask(Descriptor)) return loaded;
  const QString fileName = MaskFileName(Descriptor);
  // A descriptor that cannot name a file inside the system library reads nothing.
  if (fileName.isEmpty()) throw EVardokError::CreateResFmt(1686, {Descriptor + QString::fromUtf16(MaskFileExtension)});
  std::unique_ptr<TVClass_Mask> mask = TVClass_Mask::CreateRuntime(this);
  mask->SetDescriptor(Descriptor);
  mask->LoadVardokClassFromFile(fileName, true);
  // The cache is searched by descriptor, so whatever the file left in this property is replaced by
  // the requested one. Otherwise the mask might not be found again and would be loaded twice.
  mask->SetDescriptor(Descriptor);
  // The registered type takes precedence over the one the mask carries; an unregistered mask keeps
  // its own.
  if (TVClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    mask->MaskType = item->MaskType();
  // The mask enters the cache only after a complete load. If loading throws, the unique_ptr
  // discards it and the cache is unchanged. Pointers given out earlier survive the growth of the
  // container, since it holds pointers and not the masks themselves.
  FLoadedInputMasks.push_back(std::move(mask));
  return FLoadedInputMasks.back().get();
}

// Errors from the load pass through to the caller. LastUsedMasks is written after the load, so a
// failed attempt leaves the previous choice in place.
TVClass_Mask* TVClass_InputMaskRegistration::TryLoadVardokMask(TVardokMaskType MaskType, const QString& Descriptor) {
  TVClass_Mask* mask = LoadVardokMask(Descriptor);
  LastUsedMasks[MaskType] = Descriptor;
  return mask;
}

// A grid table uses the first mask of its list. No list, an empty list and a failing load all give
// null, so callers need no error handling for EVardokError.
TVClass_Mask* TVClass_InputMaskRegistration::TryLoadGridMask(const QString& GridTableDescriptor) {
  const TVClass_InputMaskList* list = FindMaskList(GridTableDescriptor);
  if (!list || list->MaskDescriptors()->StringCount() == 0) return nullptr;
  try {
    return TryLoadVardokMask(gmaskt_GridData, list->MaskDescriptors()->GetString(0));
  } catch (const EVardokError&) {
    return nullptr;
  }
}

// ---- Choosing masks ----------------------------------------------------------------------

void TVClass_InputMaskRegistration::GetMaskNames(const QString& SearchDesc, TVardokMaskType MaskType,
                                                 const QString& InputCategory, QStringList& List) {
  // Offers the masks of one object type in list order. A mask must be registered, have the
  // requested type and, if a category is given, support it; list entries without a registration
  // item are skipped silently. An unknown object type leaves the list empty.
  List.clear();
  const TVClass_InputMaskList* list = FindMaskList(SearchDesc);
  if (!list) return;
  for (const QString& descriptor : list->MaskDescriptors()->Strings()) {
    const TVClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    if (!item || item->MaskType() != MaskType) continue;
    if (!InputCategory.isEmpty()) {
      // The category is known only to the mask itself, so it has to be loaded for the test and
      // then stays in the cache, even when it is rejected. A mask that cannot be loaded is left
      // out and does not end the search.
      TVClass_Mask* mask = nullptr;
      try {
        mask = LoadVardokMask(descriptor);
      } catch (const EVardokError&) {
        continue;
      }
      if (!mask->HasInputCategory(InputCategory)) continue;
    }
    // The descriptor goes last in brackets so that BracketedDescriptor can read it back: a mask
    // "Well data" with descriptor WELL becomes "Well data [WELL]". Changing this format breaks the
    // selection code.
    List.append(item->DisplayNameIPLocalized() + QStringLiteral(" [") + item->Descriptor() + u']');
  }
}

// Returns the first mask, in list order, that meets the options and can be loaded; one that fails
// to load gives way to the next. Options of 0 set no further condition. Success also makes the
// mask the last used one of its type.
TVClass_Mask* TVClass_InputMaskRegistration::PrepareSpecificMask(const QString& SearchDesc, TVardokMaskType MaskType,
                                                                 const QString& InputCategory,
                                                                 quint8 ARequiredMaskOptions) {
  QStringList names;
  GetMaskNames(SearchDesc, MaskType, InputCategory, names);
  for (const QString& name : names) {
    const QString descriptor = BracketedDescriptor(name);
    const TVClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    if (!item) continue;
    if ((ARequiredMaskOptions & rmo_Primary) && !item->IsPrimaryMask()) continue;
    if ((ARequiredMaskOptions & rmo_MapsModule) && !item->IsMapsModuleMask()) continue;
    try {
      return TryLoadVardokMask(MaskType, descriptor);
    } catch (const EVardokError&) {
    }
  }
  return nullptr;
}

void TVClass_InputMaskRegistration::NoteEditMask(TVClass_Mask* AMask, const QString& ASearchDesc,
                                                 TVardokMaskType AMaskType, const QString& APrevious,
                                                 qint32 AEditDimension, bool& AMskChanged) {
  // With no mask, neither the change flag nor the stored choice is touched.
  if (!AMask) return;
  // The same mask still counts as changed when the edit dimension differs from the one read before
  // the selection.
  AMskChanged = !StrSameTextAscii(AMask->Descriptor(), APrevious) || AEditDimension != MaskEditDimension();
  // The value stored is LastUsedMasks and not AMask's own descriptor, so that entry must be
  // current before this call. TryLoadVardokMask sees to that.
  PutIniMask(ASearchDesc, LastUsedMasks[AMaskType], AMaskType);
}

// Tries its sources in a fixed order: the primary mask if requested, a forced dialog, the last
// used mask, the stored choice, an allowed dialog, the primary mask in general, and finally the
// first name. The first source that gives a mask ends the search, and each success goes through
// NoteEditMask. Null means that nothing suitable was found or chosen.
TVClass_Mask* TVClass_InputMaskRegistration::LoadVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType,
                                                                quint8 MaskSelectionOptions, bool& MskChanged) {
  // A copy taken up front, because each TryLoadVardokMask below overwrites this entry and the
  // change test needs the old value. The edit dimension is read early for the same reason.
  const QString previous = LastUsedMasks[MaskType];
  const qint32 dimension = MaskEditDimension();
  MskChanged = false;
  QString category, categoryName;
  if (FOnGetInputCategory) FOnGetInputCategory(this, category, categoryName);
  // Hands its argument back, so that it can wrap a load within a condition or return; null passes
  // through without effect.
  auto note = [&](TVClass_Mask* AMask) {
    NoteEditMask(AMask, SearchDesc, MaskType, previous, dimension, MskChanged);
    return AMask;
  };

  // Runs before the dialog check, so when both options are set, an available primary mask keeps
  // the dialog from opening.
  if (MaskType == gmaskt_GeneralData && (MaskSelectionOptions & mslop_AutoSelectPrimaryMask))
    if (TVClass_Mask* mask = note(PrepareSpecificMask(SearchDesc, MaskType, category, rmo_Primary))) return mask;

  QStringList names;
  GetMaskNames(SearchDesc, MaskType, category, names);
  // std::unique drops only neighbouring duplicates, so sorting and comparing must both ignore
  // case. "Well [W1]" and "WELL [w1]" end up side by side and one remains. The sort also decides
  // which mask names.first() picks at the end.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
              names.end());

  if (MaskSelectionOptions & mslop_ShowDialog) {
    TVClass_Mask* mask = note(FOnSelectInputMask ? FOnSelectInputMask(this, names, MaskType, categoryName) : nullptr);
    // A forced dialog reports a change whatever its outcome, even when no mask came back or the
    // same one was chosen. It has to follow the note call, which may set the flag to false.
    MskChanged = true;
    return mask;
  }
  // The last used mask is reused only if it is still offered for this object type and category and
  // is still in memory. This step loads nothing, so an unloaded mask is left to the steps below.
  for (const QString& name : names)
    if (StrSameTextAscii(BracketedDescriptor(name), previous))
      if (TVClass_Mask* mask = note(FindLoadVardokMask(previous))) return mask;

  const QString iniMask = GetIniMask(SearchDesc, MaskType);
  if (!iniMask.isEmpty()) {
    for (const QString& name : names) {
      // The stored choice must also be among the offered names, so a mask that was withdrawn since
      // then is not loaded. If the load fails, the loop ends and the remaining choices are tried.
      if (!StrSameTextAscii(BracketedDescriptor(name), iniMask)) continue;
      try {
        if (TVClass_Mask* mask = note(TryLoadVardokMask(MaskType, BracketedDescriptor(name)))) return mask;
      } catch (const EVardokError&) {
        break;
      }
    }
  }
  // Once the dialog is allowed its answer is final: null is returned as it is, without falling
  // back to the primary or first mask. Unlike the forced dialog, the change flag comes from
  // NoteEditMask alone.
  if (MaskSelectionOptions & mslop_AllowDialog)
    return note(FOnSelectInputMask ? FOnSelectInputMask(this, names, MaskType, categoryName) : nullptr);
  // Guards names.first() below, which needs at least one entry.
  if (names.isEmpty()) return nullptr;
  // Here the primary mask is tried for every mask type, whereas the early attempt above covers
  // only general data.
  if (TVClass_Mask* mask = note(PrepareSpecificMask(SearchDesc, MaskType, category, rmo_Primary))) return mask;
  try {
    return note(TryLoadVardokMask(MaskType, BracketedDescriptor(names.first())));
  } catch (const EVardokError&) {
    return nullptr;
  }
}

TVClass_Mask* TVClass_InputMaskRegistration::LoadVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType,
                                                                quint8 MaskSelectionOptions) {
  // For callers that do not care whether the mask changed; the flag is dropped.
  bool changed = false;
  return LoadVardokEditMask(SearchDesc, MaskType, MaskSelectionOptions, changed);
}

bool TVClass_InputMaskRegistration::SelectNewVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType,
                                                            bool& MskChanged, bool ForceDialog) {
  // Without ForceDialog the last used or stored mask is taken silently and the dialog comes up
  // only when neither fits. The result tells whether a mask is available, while MskChanged tells
  // whether it differs from before.
  return LoadVardokEditMask(SearchDesc, MaskType, ForceDialog ? mslop_ShowDialog : mslop_AllowDialog, MskChanged) !=
         nullptr;
}

// The result is 0 when there is no primary mask, when the field is missing or is not a real
// number, and also for a real field with no decimals, so 0 alone does not show which case applies.
// The call also makes the primary mask the last used one for general data.
qint32 TVClass_InputMaskRegistration::PrimaryMaskFieldDecimals(const QString& SearchDesc, const QString& FieldName) {
  const TVClass_Mask* mask = PrepareSpecificMask(SearchDesc, gmaskt_GeneralData, QString(), rmo_Primary);
  const TVClass_MaskItem_Edit* edit = mask ? mask->FindItem_Edit(FieldName) : nullptr;
  return edit && edit->ValidationType() == VRealV ? edit->EditValidFloat()->MaxDecimals() : 0;
}

namespace {
// Layer and sub-layer masks belong to the same object type and need separate entries. The
// underscore keeps them apart: GEO gives "GEO=" for one and "GEO_=" for the other.
QString IniMaskName(const QString& ASearchDesc, TVardokMaskType AMaskType) {
  return AMaskType == gmaskt_SubLayerData ? ASearchDesc + u'_' : ASearchDesc;
}
}  // namespace

QString TVClass_InputMaskRegistration::GetIniMask(const QString& SearchDesc, TVardokMaskType MaskType) const {
  // The "=" belongs to the search text, so GEO does not match a line starting with "GEOX=". From
  // "GEO=M1" the result is "M1"; a missing line and an empty value both give an empty string.
  const QString prefix = IniMaskName(SearchDesc, MaskType) + u'=';
  for (const QString& line : MaskInitRegistry)
    if (line.startsWith(prefix, Qt::CaseInsensitive)) return line.mid(prefix.size());
  return QString();
}

void TVClass_InputMaskRegistration::PutIniMask(const QString& SearchDesc, const QString& Value,
                                               TVardokMaskType MaskType) {
  const QString prefix = IniMaskName(SearchDesc, MaskType) + u'=';
  for (QString& line : MaskInitRegistry)
    if (line.startsWith(prefix, Qt::CaseInsensitive)) {
      // An existing line is replaced in place, so repeated calls do not pile up entries for one
      // key; only an unknown key is appended.
      line = prefix + Value;
      return;
    }
  MaskInitRegistry.append(prefix + Value);
}

QString TVClass_InputMaskRegistration::GetCurrentMaskDisplayName(TVardokMaskType MaskType) const {
  // Relies on the mask still being loaded; after UnloadVardokMask the name is empty although
  // LastUsedMasks still holds the descriptor.
  const TVClass_Mask* mask = FindLoadVardokMask(LastUsedMasks[MaskType]);
  return mask ? mask->Name() : QString();
}

// ---- Mask lists --------------------------------------------------------------------------

bool TVClass_InputMaskRegistration::InputMaskListHasItem(const QString& AObjecttypeDescriptor,
                                                         const QString& AItemDescriptor) const {
  for (qint32 i = 0; i < MaskLists()->Count(); ++i) {
    const TVClass_InputMaskList* list = MaskLists()->List(i);
    // The object type is compared with ==, so its case must match, unlike in FindMaskList. The
    // first list with that descriptor settles the answer.
    if (list && list->Descriptor() == AObjecttypeDescriptor) return list->MaskDescriptors()->HasString(AItemDescriptor, true);
  }
  return false;
}

void TVClass_InputMaskRegistration::AddToMaskLists(const QString& AObjecttypeDescriptor,
                                                   const QString& AItemDescriptor) {
  TVClass_InputMaskList* target = nullptr;
  for (qint32 i = 0; i < MaskLists()->Count() && !target; ++i)
    if (MaskLists()->List(i) && MaskLists()->List(i)->Descriptor() == AObjecttypeDescriptor) target = MaskLists()->List(i);
  // The list of an object type is created with its first mask, so callers need not set one up
  // beforehand.
  if (!target) {
    target = MaskLists()->AddClassToCollection<TVClass_InputMaskList>();
    target->SetDescriptor(AObjecttypeDescriptor);
  }
  // Keeps each descriptor at most once per list, so adding it again has no effect.
  if (!target->MaskDescriptors()->HasString(AItemDescriptor, true)) target->MaskDescriptors()->AddString(AItemDescriptor);
}

void TVClass_InputMaskRegistration::DeleteFromMaskLists(const QString& AObjecttypeDescriptor,
                                                        const QString& AItemDescriptor) {
  for (qint32 i = 0; i < MaskLists()->Count(); ++i) {
    TVClass_InputMaskList* list = MaskLists()->List(i);
    if (!list || list->Descriptor() != AObjecttypeDescriptor) continue;
    list->MaskDescriptors()->DeleteString(AItemDescriptor, true);
    // A list that loses its last mask is removed as well. The list pointer is then invalid and the
    // positions have shifted, so the loop must not continue; the return below ensures that.
    if (list->MaskDescriptors()->StringCount() == 0) MaskLists()->FreeCollectionItem(list);
    return;
  }
}

void TVClass_InputMaskRegistration::GetCompareRegistrationItems(const QString& ADescriptor, TV_Vardok* AItems) const {
  // Appends copies to AItems, so the caller may change them without affecting the registration.
  // They follow the order of the registration, not that of the mask list, and AItems is not
  // emptied first.
  for (qint32 i = 0; i < RegistrationItems()->Count(); ++i) {
    const TVClass_InputMaskRegistrationItem* item = RegistrationItems()->Item(i);
    if (item && InputMaskListHasItem(ADescriptor, item->Descriptor())) AItems->AddClassCopyToCollection(item);
  }
}

// ---- Snapshot, rights, saving ------------------------------------------------------------

void TVClass_InputMaskRegistration::SaveRegistration() {
  // Replaces the snapshot with the present state. If SetUserRights has already removed masks,
  // calling this makes the reduced set the new starting point and the removed masks can no longer
  // be restored from it.
  FSavedItems->AssignClass(RegistrationItems());
  FSavedLists->AssignClass(MaskLists());
}

void TVClass_InputMaskRegistration::RestoreRegistration() {
  // Brings back items and lists from the snapshot; loaded masks and the last used choices are not
  // affected.
  RegistrationItems()->AssignClass(FSavedItems.get());
  MaskLists()->AssignClass(FSavedLists.get());
}

void TVClass_InputMaskRegistration::SetUserRights(const TVClass_UserRights* AUserRights, const QString& Selector) {
  // An empty selector starts over from the snapshot, while any other selector works on the current
  // state. Rights for several selectors therefore add up only if the call with the empty selector
  // comes first.
  if (Selector.isEmpty()) RestoreRegistration();
  // Comes after the restore, so that no rights at all means the full registration.
  if (!AUserRights || AUserRights->Count() == 0) return;
  struct TMaskRight {
    QString Descriptor;
    qint32 Value;
  };
  std::vector<TMaskRight> rights;
  for (qint32 i = 0; i < AUserRights->Count(); ++i) {
    const TVClass_UserRight* right = AUserRights->Right(i);
    if (!right || right->Typ() != 4 || !StrSameTextAscii(right->Sel(), Selector)) continue;
    const QString val = right->Val();
    const qsizetype eq = val.indexOf(u'=');
    const QString descriptor = (eq < 0 ? val : val.left(eq)).toUpper();
    if (descriptor.isEmpty()) continue;
    qint32 value = -1;
    // ParseInt leaves 0 behind on failure, and 0 would remove the mask, hence the reset to -1.
    // "PUMP=0" removes, "PUMP=1" grants, and "PUMP" or "PUMP=x" become -1, which both passes below
    // ignore.
    if (eq < 0 || !ParseInt(val.mid(eq + 1), value)) value = -1;
    rights.push_back({descriptor, value});
  }
  // All removals run before all grants, so the order of the rights does not matter: a mask with
  // both a 0 and a 1 is registered in the end.
  for (const TMaskRight& r : rights) {
    if (r.Value != 0) continue;
    for (qint32 i = 0; i < MaskLists()->Count(); ++i)
      MaskLists()->List(i)->MaskDescriptors()->DeleteString(r.Descriptor, false);
    RemoveRegistrationItemByDescriptor(r.Descriptor);
  }
  for (const TMaskRight& r : rights) {
    if (r.Value != 1) continue;
    // Grants draw only on the snapshot, so a right can bring back a known mask but cannot
    // introduce a new one.
    for (qint32 i = 0; i < FSavedItems->Count(); ++i)
      if (StrSameTextAscii(FSavedItems->Item(i)->Descriptor(), r.Descriptor)) {
        RegistrationItems()->AddClassCopyToCollection(FSavedItems->Item(i));
        break;
      }
    for (qint32 i = 0; i < FSavedLists->Count(); ++i) {
      const TVClass_InputMaskList* saved = FSavedLists->List(i);
      if (!saved->MaskDescriptors()->HasString(r.Descriptor, false)) continue;
      // The mask returns only to lists that had it in the snapshot and still exist now; a list
      // that is gone is not created again.
      if (TVClass_InputMaskList* current = FindMaskList(saved->Descriptor()))
        current->MaskDescriptors()->AddString(r.Descriptor);
    }
  }
}

void TVClass_InputMaskRegistration::SaveInputMaskRegistration(const QString& DestinationFolder) {
  SaveVardokClassToFile(IncludeTrailingPathDelimiter(DestinationFolder) +
                        QString::fromUtf16(InputMaskRegistrationFileName));
  // The snapshot follows only after the file was written; if saving throws, the former one stays
  // in force.
  SaveRegistration();
}

// ---- User rights -------------------------------------------------------------------------

void TVClass_UserRight::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyInt32>(4);
  for (qint32 i = 5; i <= 7; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_UserRights::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserRight::StaticClass());
}

// Sets only type, value and selector; the other properties keep the state of a new entry. The
// returned right is owned by the collection.
TVClass_UserRight* TVClass_UserRights::AddRight(qint32 ATyp, const QString& AVal, const QString& ASel) {
  auto* right = AddClassToCollection<TVClass_UserRight>();
  right->SetTyp(ATyp);
  right->SetVal(AVal);
  right->SetSel(ASel);
  return right;
}

bool TVClass_UserRights::HasRightVal(qint32 ARightVal) const {
  // Compares text, not numbers, and ignores the type of the right: 5 matches "5" but neither "05"
  // nor " 5".
  const QString text = QString::number(ARightVal);
  for (qint32 i = 0; i < Count(); ++i)
    if (Right(i) && Right(i)->Val() == text) return true;
  return false;
}

QString TVClass_UserRights::GetValByTyp(qint32 ARightTyp) const {
  // The first right of the type wins. An empty result can mean that there is none or that its
  // value is empty.
  for (qint32 i = 0; i < Count(); ++i)
    if (Right(i) && Right(i)->Typ() == ARightTyp) return Right(i)->Val();
  return QString();
}

// A right of type 7 in the form "project=options" replaces the loaded options completely. With
// loaded options of 4, "P1=32" gives 32 for P1 and "P1=abc" gives 4. The first right for the
// project decides, and the case of the project id matters.
qint32 TVClass_UserRights::CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_UserRight* right = Right(i);
    QString project, options;
    if (!right || right->Typ() != 7 || !SplitRight(right->Val(), project, options) || project != AProjectID) continue;
    qint32 value = 0;
    return ParseInt(options, value) ? value : ALoadedOptions;
  }
  return ALoadedOptions;
}

bool TVClass_UserRights::CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions) {
  // Bit 5 has the value 32, so options of 32 or 33 hide the project and 31 does not. A hidden
  // project is also remembered for IsHiddenProject, once regardless of case; a later call without
  // the bit returns false but does not remove it.
  if (!(AProjectOptions & (1 << 5))) return false;
  if (!IsHiddenProject(AProjectID)) {
    FHiddenProjects.append(AProjectID);
    FHiddenProjects.sort(Qt::CaseInsensitive);
  }
  return true;
}

bool TVClass_UserRights::IsHiddenProject(const QString& AProjectID) const {
  return FHiddenProjects.contains(AProjectID, Qt::CaseInsensitive);
}

bool TVClass_UserRights::HasMethod(qint32 ATyp, qint32 MethodVUID) const {
  // -1 stands for "no method" and must not match, even if a right contains -1.
  if (MethodVUID == -1) return false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_UserRight* right = Right(i);
    if (!right || right->Typ() != ATyp) continue;
    qint32 value = 0;
    // Text that is not a number counts as 0 and so can match only method id 0.
    if (!ParseInt(right->Val(), value)) value = 0;
    if (value == MethodVUID) return true;
  }
  return false;
}

// The two queries differ only in the type of right they look at: 8 for hidden methods, 9 for user
// methods.
bool TVClass_UserRights::IsHiddenMethod(qint32 MethodVUID) const { return HasMethod(8, MethodVUID); }
bool TVClass_UserRights::IsUserMethod(qint32 MethodVUID) const { return HasMethod(9, MethodVUID); }

// ---- System-wide registration ------------------------------------------------------------

void CreateVardokInputMaskRegistration(const QString& ASyslib) {
  // The old registration goes first, and the global is set only after a successful load. If
  // loading throws, the global stays null instead of pointing to a half-read registration.
  FreeVardokInputMaskRegistration();
  auto registration = TVClass_InputMaskRegistration::CreateRoot();
  // The file name is appended directly, so ASyslib has to end with a path separator;
  // SaveInputMaskRegistration, in contrast, adds one itself.
  const QString path = ASyslib + QString::fromUtf16(InputMaskRegistrationFileName);
  const QString found = FindFileIgnoreCase(path);
  // If the search finds nothing, the plain path is used, so the load is still attempted under the
  // expected name.
  registration->LoadVardokClassFromFile(found.isEmpty() ? path : found, true);
  VardokInputMaskRegistration = std::move(registration);
}

void FreeVardokInputMaskRegistration() { VardokInputMaskRegistration.reset(); }
