/*
 * Keeps the register of code dictionaries and the set of dictionaries currently in memory. The
 * registration holds one item per dictionary, with its names, options and database source, while
 * loaded dictionaries sit in a separate runtime collection; the two are joined only by descriptor.
 * A dictionary is read on first request by LoadStreamDictionary, completed from its item and then
 * served from memory. Database dictionaries come in from outside through the table access hooks.
 * One global registration serves the program: CreateVardokDictionaryRegistration must build it and
 * install the hooks before those can deliver anything, and FreeVardokDictionaryRegistration clears
 * both.
 */
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_dictionaries.h"

#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QUrl>
#include <QtDebug>
#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "core/codes.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/legacy/legacy_dictionaries.h"

// The numbers in braces are the property indexes that InitProperties creates and the getters read,
// so the lists must agree: DisplayName_LocalizeStrings, for example, is 11 here, in
// InitVardokClass and in GetObjectAs. Index 0 stands for the element class of a collection, which
// is set up through LoadClassCollection instead.
VARDOK_IMPLEMENT_CLASS(TVClass_DRIL_LinkInfo, TV_Vardok, 1431,
                       {1, "LinkInfoBaseURL", "TV_PropertyString"},
                       {2, "UseLinkInfo", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryRegistrationItemLocal, TV_Vardok, 1430,
                       {1, "DRIL_LinkInfo", "TVClass_DRIL_LinkInfo"})
VARDOK_IMPLEMENT_CLASS(TVClass_DRI_DBOption, TV_Vardok, 1429,
                       {1, "VQWhere", "TVClass_VQWhere"},
                       {2, "VisibleCondition", "TV_PropertyString"},
                       {3, "ReloadTableStructureName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryRegistrationItem, TV_Vardok, 928,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "DefaultStandard", "TV_PropertyWord16"},
                       {5, "Delimiters", "TV_PropertyString"},
                       {6, "IsDatabaseDictionary", "TV_PropertyByte"},
                       {7, "DatabaseSource", "TV_PropertyString"},
                       {8, "DatabaseFieldCode", "TV_PropertyString"},
                       {9, "DatabaseFieldLong", "TV_PropertyString"},
                       {10, "DatabaseFieldNorm", "TV_PropertyString"},
                       {11, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {12, "DRI_DBOption", "TVClass_DRI_DBOption"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryRegistrationItems, TV_Vardok, 929,
                       {0, "RegistrationItems", "TVClass_DictionaryRegistrationItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryRegistration, TV_Vardok, 930,
                       {1, "RegistrationItems", "TVClass_DictionaryRegistrationItems"})

std::unique_ptr<TVClass_DictionaryRegistration> VardokDictionaryRegistration;
// Filled by PrepareRussianGrammatik when the global registration is created; the entries are empty
// strings until then.
QString RussianGrammatikEndings[5];

namespace {
// The condition tree of a database dictionary belongs to the query layer; it is
// made from its class id so that this layer does not depend on that one.
constexpr quint16 VQWhereClassID = 412;

// Returns an empty string while the configuration is not available, otherwise a path that already
// ends with the delimiter. Callers append file names directly, so they test for empty first;
// otherwise a bare file name would refer to the current directory.
QString SystemLibraryFolder() {
  if (!VardokConfig || !VardokConfig->ConfigSystem()) return QString();
  return IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->SyslibFolder());
}

// The one comparison used for looking up items by descriptor or display name and loaded
// dictionaries by descriptor. Keeping it in one place makes the item and its loaded dictionary
// match by the same rule.
bool SameDescriptor(const QString& a, const QString& b) { return StrSameTextAscii(a, b); }

// A numbered input-output error whose detail lines are those of the cause.
[[noreturn]] void RaiseIOErrorWithCause(const std::exception& ACause, quint16 AIdent, const TVarArgs& AArgs) {
  // The lines of the cause come first and those of the new numbered error are appended, so the
  // list runs from the detail to the general statement. The exception thrown is a new one of kind
  // EC_IOError, whatever type the cause had.
  EVardokError err = EVardokError::CreateResFmt(AIdent, AArgs, EC_IOError);
  QStringList lines;
  GetErrorLines(ACause, lines);
  lines.append(err.Errors());
  err.SetErrors(lines);
  throw err;
}
}  // namespace

// Decides whether a descriptor may be used as the main part of a file name. The empty string, any
// path separator, blank or colon and any double dot are refused: "COL_1" and "$TMP" pass, "A/B",
// "A B" and "A..B" do not. Callers that build a path from a descriptor ask this first and then
// either skip the file or raise error 3692.
bool IsSafeDictionaryDescriptor(const QString& ADescriptor) {
  if (ADescriptor.isEmpty() || ADescriptor.contains(QLatin1String(".."))) return false;
  for (QChar c : ADescriptor) {
    // Above ASCII only letters from 0xC0 on are accepted. "Ä" (0xC4) therefore passes, while the
    // multiplication sign (0xD7) lies in the range but is not a letter and is refused.
    const ushort u = c.unicode();
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                    u == '_' || u == '-' || u == '$' || u == '%' || u == '.' || (u >= 0xC0 && c.isLetter());
    if (!ok) return false;
  }
  return true;
}

// ---- TVClass_DRIL_LinkInfo --------------------------------------------------------------------

void TVClass_DRIL_LinkInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
}

// The base address is used exactly as stored, so it has to end with its own separator. With
// dictionary "COL" and code "A&B" the appended part is
// "DictionaryItemInfo?Dictionary=COL&Code=A%26B".
QString TVClass_DRIL_LinkInfo::GetURL(const QString& ADicDesc, const QString& ACode) const {
  // The values are percent-encoded: a code holding "&", "=" or "#" must not change
  // the query that the information service receives.
  return LinkInfoBaseURL() + QLatin1String("DictionaryItemInfo?Dictionary=") +
         QString::fromLatin1(QUrl::toPercentEncoding(ADicDesc)) + QLatin1String("&Code=") +
         QString::fromLatin1(QUrl::toPercentEncoding(ACode));
}

// ---- TVClass_DictionaryRegistrationItemLocal ----------------------------------------------------------

void TVClass_DictionaryRegistrationItemLocal::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DRIL_LinkInfo>(1);
}

// The display names of the local part are runtime data and not one of its registered properties.
// They are therefore created here, released in FreeRuntimeData and copied in AssignRuntime.
void TVClass_DictionaryRegistrationItemLocal::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDisplayName_LocalizeStrings = TVClass_LocalizeStrings::CreateRoot();
}

void TVClass_DictionaryRegistrationItemLocal::FreeRuntimeData() {
  FDisplayName_LocalizeStrings.reset();
  inherited::FreeRuntimeData();
}

// Copies into the existing name object and does not replace it, so pointers to this object's names
// stay valid. A source of another class, or missing names on either side, leaves the names
// unchanged.
void TVClass_DictionaryRegistrationItemLocal::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  auto* src = dynamic_cast<const TVClass_DictionaryRegistrationItemLocal*>(Source);
  if (src && src->FDisplayName_LocalizeStrings && FDisplayName_LocalizeStrings)
    FDisplayName_LocalizeStrings->AssignClass(src->FDisplayName_LocalizeStrings.get());
}

// The text is empty when the runtime data is not there, which is the case after FreeRuntimeData
// has run.
QString TVClass_DictionaryRegistrationItemLocal::GetUserClassName() const {
  return FDisplayName_LocalizeStrings ? FDisplayName_LocalizeStrings->GetUIString(gstr_automatic)
                                      : QString();
}

TSTMIdf TVClass_DictionaryRegistrationItemLocal::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_DicRegItemLocal;
}

TVClass_DRIL_LinkInfo* TVClass_DictionaryRegistrationItemLocal::DRIL_LinkInfo() const {
  return GetObjectAs<TVClass_DRIL_LinkInfo>(1);
}

// ---- TVClass_DRI_DBOption ---------------------------------------------------------------------------

void TVClass_DRI_DBOption::InitProperties() {
  inherited::InitProperties();
  // The class is looked up by id at run time. When the query layer has not registered it, property
  // 1 is still created as a variant slot, so the index exists in both cases and properties 2 and 3
  // keep their places.
  if (TV_VardokClass where = GetVardokClass(VQWhereClassID))
    InitVardokClass(where, 1);
  else
    InitVariantVardokClass(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

// Returned as the general base class, because this layer does not know the concrete condition
// class.
TV_Vardok* TVClass_DRI_DBOption::VQWhere() const { return GetObjectAs<TV_Vardok>(1); }

// ---- TVClass_DictionaryRegistrationItem ---------------------------------------------------------------

void TVClass_DictionaryRegistrationItem::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyWord16>(4);
  InitProperty<TV_PropertyString>(5);
  // A new item starts as a file dictionary. SourceType and LoadStreamDictionary branch on this
  // flag, so it needs a defined value from the beginning.
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, false);
  // Indexes 7 to 10 are the database source and its code, long text and norm fields.
  // CopyDictionariesByList saves and restores them as one consecutive block, so they must stay
  // adjacent and in this order.
  for (qint32 i = 7; i <= 10; ++i) InitProperty<TV_PropertyString>(i);
  InitVardokClass<TVClass_LocalizeStrings>(11);
  InitVardokClass<TVClass_DRI_DBOption>(12);
}

// Each item owns a local part that is filled by AddDRIL. It is a root object of its own and not a
// property, which is why AssignRuntime has to copy it explicitly.
void TVClass_DictionaryRegistrationItem::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDictionaryRegistrationItemLocal = TVClass_DictionaryRegistrationItemLocal::CreateRoot();
}

void TVClass_DictionaryRegistrationItem::FreeRuntimeData() {
  FDictionaryRegistrationItemLocal.reset();
  inherited::FreeRuntimeData();
}

// Carries a plain display name over into the localized names when these have no text yet. An
// existing localized text is not overwritten.
void TVClass_DictionaryRegistrationItem::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* ls = DisplayName_LocalizeStrings();
  if (ls && ls->GetUIString(gstr_automatic).isEmpty() && !DisplayName().isEmpty())
    ls->SetString(gstr_automatic, DisplayName());
}

// The local part can only be found once the descriptor has been read, because the descriptor forms
// its file name.
void TVClass_DictionaryRegistrationItem::AfterTVLoad() {
  inherited::AfterTVLoad();
  AddDRIL();
}

// Copies the state that lives outside the properties: the result of the database load, the
// configuration descriptor and the local part. AssignClass and AssignRuntime are both called on
// the local part, since its link information is a property but its display names are runtime data.
void TVClass_DictionaryRegistrationItem::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  auto* src = dynamic_cast<const TVClass_DictionaryRegistrationItem*>(Source);
  if (!src) return;
  Dic_DatabaseSuccLoad = src->Dic_DatabaseSuccLoad;
  Dic_DatabaseLoadError = src->Dic_DatabaseLoadError;
  Dic_DatabaseName = src->Dic_DatabaseName;
  Dic_UGLConfigDescriptor = src->Dic_UGLConfigDescriptor;
  if (src->FDictionaryRegistrationItemLocal && FDictionaryRegistrationItemLocal) {
    FDictionaryRegistrationItemLocal->AssignClass(src->FDictionaryRegistrationItemLocal.get());
    FDictionaryRegistrationItemLocal->AssignRuntime(src->FDictionaryRegistrationItemLocal.get());
  }
}

void TVClass_DictionaryRegistrationItem::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Descriptor"), QStringLiteral("DisplayName_LocalizeStrings")};
}

TVClass_LocalizeStrings* TVClass_DictionaryRegistrationItem::DisplayName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(11);
}

TVClass_DRI_DBOption* TVClass_DictionaryRegistrationItem::DRI_DBOption() const {
  return GetObjectAs<TVClass_DRI_DBOption>(12);
}

// The database flag is tested first, so an item marked as a database dictionary counts as
// DictSourceDB whatever its file format option says. The result is also used as a bit position in
// DetectDictionaries.
TDictionarySourceType TVClass_DictionaryRegistrationItem::SourceType() const {
  if (IsDatabaseDictionary()) return DictSourceDB;
  return ClassXMLFormat() ? DictSourceXML : DictSourceGSD;
}

// The localized names take precedence and the plain DisplayName property is the fallback. An item
// that carries only the plain name therefore still shows a text.
QString TVClass_DictionaryRegistrationItem::DisplayNameCLDefault() const {
  TVClass_LocalizeStrings* ls = DisplayName_LocalizeStrings();
  const QString s = ls ? ls->GetUIString(gstr_automatic) : QString();
  return s.isEmpty() ? DisplayName() : s;
}

QString TVClass_DictionaryRegistrationItem::DisplayNameIPLocalized() const {
  TVClass_LocalizeStrings* ls = DisplayName_LocalizeStrings();
  return ls ? ls->BuildIPString(GetResourceLanguage(), DisplayNameCLDefault()) : DisplayNameCLDefault();
}

// Fills the local part from an optional file next to the dictionary and then sets its display
// names. The item must already have its descriptor and names, and should already belong to its
// registration, because the parent supplies the folder; without a parent the system library is
// used. A missing file is no error.
void TVClass_DictionaryRegistrationItem::AddDRIL() {
  if (!FDictionaryRegistrationItemLocal) return;
  auto* reg = static_cast<TVClass_DictionaryRegistration*>(
      GetParentClass(TVClass_DictionaryRegistration::StaticClass()));
  const QString folder = reg ? reg->DictionaryFolder() : SystemLibraryFolder();
  if (!folder.isEmpty() && IsSafeDictionaryDescriptor(Descriptor())) {
    const QString file =
        FindFileIgnoreCase(folder + Descriptor() + QLatin1String(DictionaryLocalFileExtension));
    if (QFileInfo(file).isFile()) FDictionaryRegistrationItemLocal->LoadVardokClassFromFile(file, true);
  }
  // This comes after the file has been read, so the names of the item replace names that came with
  // the file. If the item has no localized text, the user class name is entered as the English
  // one.
  TVClass_LocalizeStrings* own = DisplayName_LocalizeStrings();
  TVClass_LocalizeStrings* local = FDictionaryRegistrationItemLocal->DisplayName_LocalizeStrings();
  if (!own || own->GetUIString(gstr_automatic).isEmpty())
    local->SetString(gstr_english, GetUserClassName());
  else
    local->AssignClass(own);
}

// ---- TVClass_DictionaryRegistrationItems ----------------------------------------------------------------

void TVClass_DictionaryRegistrationItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryRegistrationItem::StaticClass());
}

void TVClass_DictionaryRegistrationItems::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton, tcfb_SearchPanel};
  O.CollectionClass = TVClass_DictionaryRegistrationItem::StaticClass();
  O.HintRes = 3256;
  O.MinItemCount = 0;
}

TVClass_DictionaryRegistrationItem* TVClass_DictionaryRegistrationItems::Item(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryRegistrationItem*>(CollectionItemClass(Index));
}

// Allows the deletion unless the usage hook reports the dictionary as used; then message 2059 is
// returned and the item stays. Without a parent registration, or without an installed hook, there
// is nothing to ask and the deletion is allowed.
bool TVClass_DictionaryRegistrationItems::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  MessageText.clear();
  auto* reg = static_cast<TVClass_DictionaryRegistration*>(
      GetParentClass(TVClass_DictionaryRegistration::StaticClass()));
  auto* item = dynamic_cast<TVClass_DictionaryRegistrationItem*>(Item);
  if (!reg || !item || !reg->FOnGLOBAL_MeasurementDescription_DictionaryUsed) return true;
  if (!reg->FOnGLOBAL_MeasurementDescription_DictionaryUsed(item)) return true;
  MessageText += GetMsgText(2059);
  return false;
}

// Removes the traces of an item on disk before the item itself goes: first its dictionary file,
// then its entry in the saved registration file. With no folder known, neither file is touched.
void TVClass_DictionaryRegistrationItems::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  auto* reg = static_cast<TVClass_DictionaryRegistration*>(
      GetParentClass(TVClass_DictionaryRegistration::StaticClass()));
  auto* item = dynamic_cast<TVClass_DictionaryRegistrationItem*>(Item);
  if (!reg || !item) return;
  const QString folder = reg->DictionaryFolder();
  if (folder.isEmpty()) return;
  if (IsSafeDictionaryDescriptor(item->Descriptor())) {
    const QString file = FindFileIgnoreCase(folder + item->Descriptor() + QLatin1String(DictionaryFileExtension));
    if (QFileInfo(file).isFile()) TryDeleteFile(file);
  }
  // The registration without the item: it is detached before it is written.
  const qint32 index = IndexOf(item);
  // The item is taken out only for the duration of the write and goes back to its old position
  // afterwards, also when saving fails. The actual removal is left to the caller, which finds the
  // collection as it was before the call.
  if (index >= 0) AtDelete(index);
  try {
    reg->SaveDictionaryRegistration(folder);
  } catch (...) {
    AtInsert(index, item);
    throw;
  }
  AtInsert(index, item);
}

// ---- TVClass_DictionaryRegistration ----------------------------------------------------------------------

void TVClass_DictionaryRegistration::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DictionaryRegistrationItems>(1);
}

// The loaded dictionaries are held in a plain root collection outside the properties. They belong
// to the running program and are not part of the registration's own property list.
void TVClass_DictionaryRegistration::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLoadedDictionaries = TV_Vardok::CreateRoot();
}

void TVClass_DictionaryRegistration::FreeRuntimeData() {
  FLoadedDictionaries.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DictionaryRegistration::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("RegistrationItems")};
}

TSTMIdf TVClass_DictionaryRegistration::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 2051;
  return STMIdf_DICREG;
}

// Chooses between the current and the older stream form by the low byte of the version: 0x0102 has
// low byte 2 and goes to the inherited reader, 0x0201 has low byte 1 and is converted here.
void TVClass_DictionaryRegistration::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_DICREG);
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: one record-by-record registration object from the stream's
  // start (its class id is the header's first word), read with 8-bit texts.
  std::unique_ptr<TWBO_DicReg> legacy = ReadLegacyStreamRoot<TWBO_DicReg>(S);
  if (!legacy) throw EVardokError::CreateRes(1631);
  // Each old record becomes a new item appended to the collection. The single old name is spread
  // into the localized names by SetupNew, and the three database field names go straight to
  // properties 8 to 10.
  for (const TWBO_DicType* t : CollItems<TWBO_DicType>(legacy->WBO_DicTypes.get())) {
    auto* item = RegistrationItems()->AddClassToCollection<TVClass_DictionaryRegistrationItem>();
    item->SetDescriptor(t->Descriptor);
    item->DisplayName_LocalizeStrings()->SetupNew(t->DisplayName);
    item->SetOptions(static_cast<quint32>(t->DicOptions));
    item->SetDefaultStandard(t->Dic_DefLng);
    item->SetDelimiters(t->Dic_Char);
    item->SetIsDatabaseDictionary(t->Dic_ExtWB);
    item->SetDatabaseSource(t->Dic_ExtTab);
    item->SetPVString(8, t->Dic_ExtTabCode);
    item->SetPVString(9, t->Dic_ExtTabLong);
    item->SetPVString(10, t->Dic_ExtTabNorm);
  }
}

TVClass_DictionaryRegistrationItems* TVClass_DictionaryRegistration::RegistrationItems() const {
  return GetObjectAs<TVClass_DictionaryRegistrationItems>(1);
}

// A folder set for this registration takes precedence over the system library. The result can be
// empty when neither is known, so code that deletes or writes files must test it.
QString TVClass_DictionaryRegistration::DictionaryFolder() const {
  return FDictionaryFolder.isEmpty() ? SystemLibraryFolder() : IncludeTrailingPathDelimiter(FDictionaryFolder);
}

// A linear search in which the first match wins, so descriptors should be unique for an item to be
// reachable. The pointer belongs to the collection and ends with the item. Null is returned for an
// unknown descriptor, and the methods that take a descriptor rely on that to fall back to empty or
// false.
TVClass_DictionaryRegistrationItem* TVClass_DictionaryRegistration::GetRegistrationItemByDescriptor(
    const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; items && i < items->Count(); ++i)
    if (TVClass_DictionaryRegistrationItem* it = items->Item(i); it && SameDescriptor(it->Descriptor(), ADescriptor))
      return it;
  return nullptr;
}

bool TVClass_DictionaryRegistration::HasRegistrationItem(const QString& ADescriptor) const {
  return GetRegistrationItemByDescriptor(ADescriptor) != nullptr;
}

// Compares the plain DisplayName property, not the localized name that the lists show. An item
// with localized names only is therefore not found by the text the user sees.
TVClass_DictionaryRegistrationItem* TVClass_DictionaryRegistration::GetRegistrationItemByDisplayName(
    const QString& AName) const {
  TVClass_DictionaryRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; items && i < items->Count(); ++i)
    if (TVClass_DictionaryRegistrationItem* it = items->Item(i); it && SameDescriptor(it->DisplayName(), AName))
      return it;
  return nullptr;
}

namespace {
// The part shared by both AddRegistrationItem overloads. Names and local part are left out on
// purpose: the overloads set the names differently, and AddDRIL has to wait until they are in
// place because it copies them.
TVClass_DictionaryRegistrationItem* NewItem(TVClass_DictionaryRegistrationItems* AItems,
                                            const QString& ADescriptor, const QString& ADelimiters,
                                            quint32 AOptions, quint16 AClassLanguage,
                                            const QString& AUGLConfigDescriptor) {
  auto* item = AItems->AddClassToCollection<TVClass_DictionaryRegistrationItem>();
  item->SetDescriptor(ADescriptor);
  item->SetOptions(AOptions);
  item->SetDefaultStandard(AClassLanguage);
  item->SetDelimiters(ADelimiters);
  item->Dic_UGLConfigDescriptor = AUGLConfigDescriptor;
  return item;
}
}  // namespace

TVClass_DictionaryRegistrationItem* TVClass_DictionaryRegistration::AddRegistrationItem(
    const QString& ADescriptor, const QString& ADisplayName, const QString& ADelimiters, quint32 AOptions,
    quint16 AClassLanguage, const QString& AUGLConfigDescriptor) {
  TVClass_DictionaryRegistrationItem* item =
      NewItem(RegistrationItems(), ADescriptor, ADelimiters, AOptions, AClassLanguage, AUGLConfigDescriptor);
  item->DisplayName_LocalizeStrings()->SetupNew(ADisplayName);
  // Last step, because it needs the descriptor for the file name and the names for the local part.
  item->AddDRIL();
  return item;
}

TVClass_DictionaryRegistrationItem* TVClass_DictionaryRegistration::AddRegistrationItem(
    const QString& ADescriptor, const TVClass_LocalizeStrings* ADisplayNames, const QString& ADelimiters,
    quint32 AOptions, quint16 AClassLanguage, const QString& AUGLConfigDescriptor) {
  TVClass_DictionaryRegistrationItem* item =
      NewItem(RegistrationItems(), ADescriptor, ADelimiters, AOptions, AClassLanguage, AUGLConfigDescriptor);
  // Null is accepted and leaves the item without names from the caller; AddDRIL then falls back to
  // the user class name if the item has no localized text.
  if (ADisplayNames) item->DisplayName_LocalizeStrings()->AssignClass(ADisplayNames);
  item->AddDRIL();
  return item;
}

// Brings the registered item with the same descriptor up to the state of AItem, which may be a
// separate edited copy. Null and unknown descriptors are ignored, and no item is added.
// AssignRuntime is needed as well, because the database load state is kept outside the properties.
void TVClass_DictionaryRegistration::UpdateObjectRegistrationItem(const TVClass_DictionaryRegistrationItem* AItem) {
  if (!AItem) return;
  if (TVClass_DictionaryRegistrationItem* own = GetRegistrationItemByDescriptor(AItem->Descriptor())) {
    own->AssignClass(AItem);
    own->AssignRuntime(AItem);
  }
}

// Removes only the registration item. A dictionary already loaded under this descriptor stays in
// memory until UnLoadDictionary is called.
void TVClass_DictionaryRegistration::RemoveRegistrationItemByDescriptor(const QString& ADescriptor) {
  if (TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor))
    RegistrationItems()->FreeCollectionItem(item);
}

QString TVClass_DictionaryRegistration::GetDictionaryName(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item ? item->DisplayNameCLDefault() : QString();
}

QString TVClass_DictionaryRegistration::GetDictionaryNameIPLocalized(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item ? item->DisplayNameIPLocalized() : QString();
}

bool TVClass_DictionaryRegistration::IsSEP3Dictionary(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item && item->IsSEP3();
}

bool TVClass_DictionaryRegistration::IsKA4Dictionary(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item && item->IsKA4();
}

// A dictionary must be loaded to be usable. In addition, a registered database dictionary needs
// its successful load flag, and an unregistered one must be marked as an in-memory dictionary.
// This method does not load anything itself.
bool TVClass_DictionaryRegistration::CanUseDictionary(const QString& ADescriptor) const {
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADescriptor);
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  if (item) return (!item->IsDatabaseDictionary() || item->Dic_DatabaseSuccLoad) && dic;
  return dic && dic->Description()->IsInMem();
}

QString TVClass_DictionaryRegistration::DatabaseLoadError(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item ? item->Dic_DatabaseLoadError : QString();
}

// Entries read like "Colour [COL]", so dictionaries with equal names remain distinguishable. The
// item is attached to its entry, and that pointer is good only as long as the item is registered.
void TVClass_DictionaryRegistration::GetDictionaryNameDescList(TVardokStringList& AList) const {
  TVClass_DictionaryRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; i < items->Count(); ++i)
    if (TVClass_DictionaryRegistrationItem* it = items->Item(i))
      AList.Add(it->DisplayNameCLDefault() + QLatin1String(" [") + it->Descriptor() + QLatin1Char(']'), it);
}

QString TVClass_DictionaryRegistration::GetDictionary_ReloadTableStructureName(const QString& ADescriptor) const {
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  return item && item->DRI_DBOption() ? item->DRI_DBOption()->ReloadTableStructureName() : QString();
}

// ---- Loaded dictionaries --------------------------------------------------------------------------------

TVClass_Dictionary* TVClass_DictionaryRegistration::LoadedDictionary(qint32 Index) const {
  return dynamic_cast<TVClass_Dictionary*>(FLoadedDictionaries->CollectionItemClass(Index));
}

// Looks only among the dictionaries in memory and never reads a file; LoadStreamDictionary is the
// method that loads on demand. The returned pointer is owned by the loaded collection.
TVClass_Dictionary* TVClass_DictionaryRegistration::GetDictionaryByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < FLoadedDictionaries->Count(); ++i)
    if (TVClass_Dictionary* d = LoadedDictionary(i); d && SameDescriptor(d->Descriptor(), ADescriptor)) return d;
  return nullptr;
}

// Loads the sign and symbol tables the dictionary needs for drawing. A failure in the default
// language goes to the caller and stops the dictionary from loading, whereas each further language
// is tried on its own. Without translation types there are no table names, so nothing is loaded.
void TVClass_DictionaryRegistration::LoadSignLibraries(TVClass_Dictionary& ADictionary) const {
  if (!VardokTranslationTypes) return;
  const quint16 trc = ADictionary.Description()->DefaultStandard();
  if (SignRegistry) SignRegistry->LoadSignLib(VardokTranslationTypes->GetSignTable(trc), false);
  if (SymbolRegistry && ADictionary.HasSymbol(trc))
    SymbolRegistry->LoadSymbolLib(VardokTranslationTypes->GetSymbTable(trc), false);
  for (qint32 lang : ADictionary.Codes()->Languages()) {
    try {
      const quint16 l = static_cast<quint16>(lang);
      if (SignRegistry) SignRegistry->LoadSignLib(VardokTranslationTypes->GetSignTable(l), true);
      if (SymbolRegistry) SymbolRegistry->LoadSymbolLib(VardokTranslationTypes->GetSymbTable(l), true);
    } catch (...) {
      // A library of a further language does not keep the dictionary from loading.
    }
  }
}

// Takes codes out of a loaded EPSG dictionary that the map kernel does not know. Both hooks must
// be installed, otherwise the dictionary is left complete.
void TVClass_DictionaryRegistration::FilterEPSGCodes(TVClass_Dictionary& ADictionary) const {
  if (!OnDictionaryIsEPSG || !OnGetSupportedEPSGCodes) return;
  if (!OnDictionaryIsEPSG(ADictionary.Descriptor())) return;
  const QList<qint32> list = OnGetSupportedEPSGCodes();
  const QSet<qint32> supported(list.begin(), list.end());
  QStringList removed;
  TVClass_DictionaryCodes* codes = ADictionary.Codes();
  // Going from the end keeps the remaining indexes valid while entries are freed; prepending
  // restores the original order for the warning. A code that is not a number is removed too: with
  // 4326 and 25832 supported, a list of "4326", "X" and "99999" keeps only "4326".
  for (qint32 i = codes->Count() - 1; i >= 0; --i) {
    TVClass_DictionaryCode* c = codes->Code(i);
    if (!c) continue;
    bool ok = false;
    const qint32 n = StrTrimBlanks(c->Code()).toInt(&ok);
    if (ok && supported.contains(n)) continue;
    removed.prepend(c->Code());
    codes->AtFree(i);
  }
  if (removed.isEmpty()) return;
  // Both preparations are repeated because they were made for the full list of codes. When nothing
  // was removed, the method has already returned.
  codes->PrepareRuntimes();
  codes->PrepareExtIntCodes();
  // The file stays as it is: the codes are only left out of the loaded copy.
  qWarning().noquote() << QStringLiteral("Dictionary %1: EPSG codes the map kernel does not support "
                                         "were left out: %2")
                              .arg(ADictionary.Descriptor(), removed.join(QLatin1String(", ")));
}

// Returns the dictionary in memory or reads its file once and keeps it. Null is the answer for a
// blank descriptor, for one starting with "$" that is not loaded already, and for a registered
// database dictionary that is not loaded, since these have no file to read here. Other failures
// are raised as error 1745 with the cause in its lines.
TVClass_Dictionary* TVClass_DictionaryRegistration::LoadStreamDictionary(const QString& ADescriptor) {
  if (StrTrimBlanks(ADescriptor).isEmpty()) return nullptr;
  // The search in memory has to come before the next two tests, so that "$" dictionaries and
  // database dictionaries already inserted by other means are still found.
  if (TVClass_Dictionary* d = GetDictionaryByDescriptor(ADescriptor)) return d;
  if (ADescriptor.startsWith(QLatin1Char('$'))) return nullptr;
  TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor);
  if (item && item->IsDatabaseDictionary()) return nullptr;

  std::unique_ptr<TVClass_Dictionary> dic;
  try {
    // The descriptor becomes part of a file name: only the safe character set may.
    if (!IsSafeDictionaryDescriptor(ADescriptor))
      throw EVardokError::CreateResFmt(3692, {ADescriptor}, EC_IOError);
    dic = TVClass_Dictionary::CreateRoot();
    const QString file =
        FindFileIgnoreCase(DictionaryFolder() + ADescriptor + QLatin1String(DictionaryFileExtension));
    bool loaded = false;
    // The registration states the expected format, but the file may still hold the other one.
    // After a failed class-XML read a fresh object is taken, so that half-read content does not
    // mix with the binary attempt. If that fails too, its exception is the one reported.
    if (item && item->ClassXMLFormat()) {
      try {
        dic->LoadFromClassXMLFile(file);
        loaded = true;
      } catch (...) {
        // The file may hold the binary form after all.
        dic = TVClass_Dictionary::CreateRoot();
      }
    }
    if (!loaded) dic->LoadVardokClassFromFile(file, true);
    TVClass_DictionaryDescription* desc = dic->Description();
    // The descriptor is set to the requested spelling, and for a registered dictionary the name
    // and system options of the item replace those in the file. Delimiters are taken over only
    // when Dic_UGLDict holds; otherwise the file's own remain. An unregistered dictionary keeps
    // its stored name and options.
    desc->SetDescriptor(ADescriptor);
    if (item) {
      desc->SetDisplayName(item->DisplayNameCLDefault());
      desc->SetSystemOptions(item->Options());
      if (item->Dic_UGLDict()) desc->SetDelimiters(item->Delimiters());
    }
    LoadSignLibraries(*dic);
  } catch (const std::exception& e) {
    RaiseIOErrorWithCause(e, 1745, {ADescriptor});
  }
  // The raw pointer is taken before ownership passes to the collection, because the smart pointer
  // is empty after release.
  TVClass_Dictionary* result = dic.get();
  FLoadedDictionaries->Insert(std::unique_ptr<TV_Object>(dic.release()));
  FilterEPSGCodes(*result);
  return result;
}

// Writes a dictionary that is already in memory and does nothing if it is not loaded. The format
// follows the description of the dictionary itself, not the registration item. Errors are raised
// as 1868 with the display name, since the user may not know the descriptor.
void TVClass_DictionaryRegistration::SaveDictionary(const QString& ADescriptor, const QString& AFolder) {
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADescriptor);
  if (!dic) return;
  try {
    if (!IsSafeDictionaryDescriptor(ADescriptor))
      throw EVardokError::CreateResFmt(3692, {ADescriptor}, EC_IOError);
    const QString file = IncludeTrailingPathDelimiter(AFolder) + ADescriptor + QLatin1String(DictionaryFileExtension);
    if (dic->Description()->ClassXMLFormat())
      dic->SaveToClassXMLFile(file);
    else
      dic->SaveVardokClassToFile(file);
  } catch (const std::exception& e) {
    RaiseIOErrorWithCause(e, 1868, {dic->Description()->DisplayName()});
  }
}

// Pointers obtained earlier for this dictionary must not be used afterwards. An unknown descriptor
// is ignored, which lets other methods call this without a test.
void TVClass_DictionaryRegistration::UnLoadDictionary(const QString& ADescriptor) {
  if (TVClass_Dictionary* d = GetDictionaryByDescriptor(ADescriptor)) FLoadedDictionaries->FreeI(d);
}

// Drops the loaded database dictionaries and their old error texts, for instance ahead of a new
// load. Dic_DatabaseSuccLoad keeps its value, but CanUseDictionary still answers false because the
// dictionary itself is gone.
void TVClass_DictionaryRegistration::UnLoadDatabaseDictionaries() {
  TVClass_DictionaryRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    TVClass_DictionaryRegistrationItem* it = items->Item(i);
    if (!it || !it->IsDatabaseDictionary()) continue;
    UnLoadDictionary(it->Descriptor());
    it->Dic_DatabaseLoadError.clear();
  }
}

// Moves descriptors of the wanted source types out of ADescriptors and into AResult; unknown
// descriptors and other types stay where they are. ASourceTypes is a bit set in which bit n stands
// for source type n, so file formats are requested with (1 << DictSourceXML) | (1 <<
// DictSourceGSD).
void TVClass_DictionaryRegistration::DetectDictionaries(QStringList& ADescriptors,
                                                        TDictionarySourceTypes ASourceTypes,
                                                        QStringList* AResult) const {
  // Walking backwards keeps the indexes valid during removal, and prepending keeps the order. From
  // "A", "B", "C" with A and C matching, AResult receives "A", "C" and ADescriptors keeps "B".
  // AResult is not cleared, so new entries stand before those it already has.
  for (qint32 i = ADescriptors.size() - 1; i >= 0; --i) {
    TVClass_DictionaryRegistrationItem* it = GetRegistrationItemByDescriptor(ADescriptors[i]);
    if (!it || !((ASourceTypes >> it->SourceType()) & 1u)) continue;
    if (AResult) AResult->prepend(ADescriptors[i]);
    ADescriptors.removeAt(i);
  }
}

// The table name must match exactly, including case, unlike descriptors, which go through
// SameDescriptor. Unregistered dictionaries are passed over because the table is known only from
// the item. Results are appended to what AResult holds.
void TVClass_DictionaryRegistration::FindLoadedDBDictionaries(const QString& ATableName,
                                                              QStringList& AResult) const {
  for (qint32 i = 0; i < FLoadedDictionaries->Count(); ++i) {
    TVClass_Dictionary* d = LoadedDictionary(i);
    TVClass_DictionaryRegistrationItem* it = d ? GetRegistrationItemByDescriptor(d->Descriptor()) : nullptr;
    if (it && it->IsDatabaseDictionary() && it->DatabaseSource() == ATableName) AResult.append(d->Descriptor());
  }
}

// Takes dictionaries over from another registration, files as well as items. The two steps are
// independent: a file is copied even if the source has no item for it, and an item is copied even
// if there is no file. The changed registration is not saved here.
void TVClass_DictionaryRegistration::CopyDictionariesByList(const QStringList& ADescriptors,
                                                            const TVClass_DictionaryRegistration* ASource,
                                                            const QString& ASourceFolder,
                                                            const QString& ADestinationFolder) {
  if (!ASource) return;
  const QString src = IncludeTrailingPathDelimiter(ASourceFolder);
  const QString dst = IncludeTrailingPathDelimiter(ADestinationFolder);
  for (const QString& desc : ADescriptors) {
    if (IsSafeDictionaryDescriptor(desc)) {
      const QString name = desc + QLatin1String(DictionaryFileExtension);
      const QString from = FindFileIgnoreCase(src + name);
      if (QFileInfo(from).isFile()) CopyFileByMode(from, dst + name, 0);
    }
    const TVClass_DictionaryRegistrationItem* srcItem = ASource->GetRegistrationItemByDescriptor(desc);
    if (!srcItem) continue;
    TVClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(desc);
    if (!item) item = RegistrationItems()->AddClassToCollection<TVClass_DictionaryRegistrationItem>();
    // AssignClass overwrites all properties, so the database source and field names of this
    // registration are saved first. They are restored when both items are database dictionaries
    // and the source names a table: a local source "T_A" survives copying an item with "T_B". A
    // newly added item takes the values of the source.
    QString kept[4];
    for (qint32 k = 0; k < 4; ++k) kept[k] = item->GetPVString(7 + k);
    const bool wasDatabase = item->IsDatabaseDictionary();
    item->AssignClass(srcItem);
    if (wasDatabase && item->IsDatabaseDictionary() && !srcItem->DatabaseSource().isEmpty())
      for (qint32 k = 0; k < 4; ++k) item->SetPVString(7 + k, kept[k]);
  }
}

// Writes an empty dictionary file; the new object itself is not kept in memory. Type 1 gets no
// delimiters and option value 0, other types get the given delimiters and 560.
void TVClass_DictionaryRegistration::UGL_CreateDictionary(qint32 AType, const QString& AFileName,
                                                          const QString& ADescriptor, const QString& ADisplayName,
                                                          const QString& ADelimiters, quint16 AClassLanguage) {
  auto dic = TVClass_Dictionary::CreateRoot();
  if (AType == 1)
    dic->PrepareEmptyDictionary(ADescriptor, ADisplayName, QString(), 0, AClassLanguage);
  else
    dic->PrepareEmptyDictionary(ADescriptor, ADisplayName, ADelimiters, 560, AClassLanguage);
  dic->SaveVardokClassToFile(AFileName);
  // A loaded copy would still show the old content. Dropping it makes the next
  // LoadStreamDictionary read the new file.
  UnLoadDictionary(ADescriptor);
}

// Builds a dictionary from tab-separated lines of code, long text and an optional third text,
// without any file. A dictionary loaded under the same descriptor is replaced. A null list gives a
// dictionary without codes. The registration receives no item, so the result is found only among
// the loaded dictionaries.
TVClass_Dictionary* TVClass_DictionaryRegistration::CreateInMemDic(const QString& ADicDesc, const QString& ADicName,
                                                                   quint16 ATrc, const QStringList* ADicItems) {
  UnLoadDictionary(ADicDesc);
  auto dic = TVClass_Dictionary::CreateRoot();
  dic->Description()->SetDescriptor(ADicDesc);
  dic->Description()->SetDisplayName(ADicName);
  dic->Description()->SetDefaultStandard(ATrc);
  dic->MaxLongLen = 0;
  if (ADicItems) {
    QSet<QString> codes, longs;
    for (const QString& line : *ADicItems) {
      // Empty fields are dropped before the columns are counted, so code "A", an empty field and
      // "Sand" give "Sand" as the long text. Lines with fewer than two fields are skipped, and for
      // a repeated code the first line counts.
      QStringList parts;
      for (const QString& p : line.split(QLatin1Char('\t')))
        if (const QString t = StrTrimBlanks(p); !t.isEmpty()) parts.append(t);
      if (parts.size() < 2 || codes.contains(parts[0])) continue;
      codes.insert(parts[0]);
      QString longText = parts[1];
      // Long texts are made distinct by adding the code. Codes A, B and C, each with "Sand",
      // become "Sand", "Sand [B]" and "Sand [C]". The original text is what goes into the set, so
      // the third one is recognised as well. MaxLongLen is taken from the extended text and ends
      // at 8 here.
      if (longs.contains(longText)) longText += QLatin1String(" [") + parts[0] + QLatin1Char(']');
      longs.insert(parts[1]);
      TVClass_DictionaryCode* c =
          dic->Codes()->CODE_Add(parts[0], longText, parts.size() > 2 ? parts[2] : QString());
      dic->MaxLongLen = std::max(dic->MaxLongLen, static_cast<qint32>(longText.size()));
      Q_UNUSED(c);
    }
    dic->Codes()->PrepareRuntimes();
  }
  TVClass_Dictionary* result = dic.get();
  FLoadedDictionaries->Insert(std::unique_ptr<TV_Object>(dic.release()));
  return result;
}

void TVClass_DictionaryRegistration::SaveDictionaryRegistration(const QString& ADestinationFolder) {
  RemoveRuntimeDictionaries();
  SaveVardokClassToFile(IncludeTrailingPathDelimiter(ADestinationFolder) +
                        QLatin1String(DictionaryRegistrationFileName));
  AddRuntimeDictionaries();
}

// Creates files for registered dictionaries that do not have one yet; existing files are left
// alone. An empty ASingleDicDescriptor means every item, otherwise the descriptor must match
// exactly, including case. Items whose descriptor cannot form a file name are passed over.
void TVClass_DictionaryRegistration::CreateEmptyFiles(const QString& AFolderName,
                                                      const QString& ASingleDicDescriptor) {
  TVClass_DictionaryRegistrationItems* items = RegistrationItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    TVClass_DictionaryRegistrationItem* it = items->Item(i);
    if (!it || (!ASingleDicDescriptor.isEmpty() && it->Descriptor() != ASingleDicDescriptor)) continue;
    if (!IsSafeDictionaryDescriptor(it->Descriptor())) continue;
    const QString file =
        IncludeTrailingPathDelimiter(AFolderName) + it->Descriptor() + QLatin1String(DictionaryFileExtension);
    if (QFileInfo::exists(file)) continue;
    auto dic = TVClass_Dictionary::CreateRoot();
    TVClass_DictionaryDescription* d = dic->Description();
    d->SetDescriptor(it->Descriptor());
    d->SetDisplayName(it->DisplayNameCLDefault());
    d->SetOptions(it->Options());
    d->SetDefaultStandard(it->DefaultStandard());
    d->SetDelimiters(it->Delimiters());
    // The new file gets one placeholder code, so the dictionary is not entirely without entries.
    dic->Codes()->CODE_Add(QStringLiteral("D"), QStringLiteral("Dummy"), QString());
    dic->SaveVardokClassToFile(file);
  }
}

// Entries 0 and 1 share one text, so the five entries come from four messages. The texts are
// copied at the time of the call and do not follow a later change of language.
void TVClass_DictionaryRegistration::PrepareRussianGrammatik() {
  RussianGrammatikEndings[0] = GetMsgText(9235);
  RussianGrammatikEndings[1] = GetMsgText(9235);
  RussianGrammatikEndings[2] = GetMsgText(9236);
  RussianGrammatikEndings[3] = GetMsgText(9237);
  RussianGrammatikEndings[4] = GetMsgText(9238);
}

// Adds the languages of the loaded dictionaries to the list without duplicates. The list is not
// cleared, so languages already in it remain.
void TVClass_DictionaryRegistration::GOTEONLY_GetLanguageList(TIntegerList& AList) const {
  for (qint32 i = 0; i < FLoadedDictionaries->Count(); ++i)
    if (TVClass_Dictionary* d = LoadedDictionary(i))
      for (qint32 lang : d->Codes()->Languages())
        if (!AList.Contains(lang)) AList.Add(lang);
}

// Finds the definition of a code in one language and draws its sign. The dictionary must already
// be loaded, as nothing is read here. The result points into that dictionary and ends with it;
// null means that the code, the dictionary or the language definition is missing.
TVClass_DictionaryCodeDef* TVClass_DictionaryRegistration::SIGN_CalculateSingleSign(
    const QString& ACode, const QString& ADictionaryDesc, quint16 ATranslateLanguage, TDrawSign& ACreatedSign,
    bool& ATopDepthOnly) const {
  // Both outputs are set before the first return, so a caller never sees the sign of an earlier
  // call.
  ACreatedSign.Reset();
  ATopDepthOnly = false;
  if (ACode.isEmpty()) return nullptr;
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADictionaryDesc);
  TVClass_DictionaryCode* code = dic ? dic->Codes()->SEARCH_SearchCode(ACode, false) : nullptr;
  if (!code) return nullptr;
  // This flag belongs to the code and not to a language. It is therefore valid even when the
  // method returns null because the language has no definition.
  ATopDepthOnly = code->TranslateOptionTopDepthOnly();
  // Language 0 stands for the default standard of the dictionary.
  const quint16 lang = ATranslateLanguage == 0 ? dic->Description()->DefaultStandard() : ATranslateLanguage;
  TVClass_DictionaryCodeDef* def = code->CodeDefs()->FindCodeDef(lang);
  if (def && def->Sign()) def->Sign()->DrawSign(ACreatedSign);
  return def;
}

QString TVClass_DictionaryRegistration::GetDefaultNormText(const QString& ACode, const QString& ADictionaryDesc) const {
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADictionaryDesc);
  return ACode.isEmpty() || !dic ? QString() : dic->SEARCH_CODEGetDefaultNormText(ACode);
}

// False also covers a dictionary that is not loaded, so the answer depends on loading it
// beforehand.
bool TVClass_DictionaryRegistration::CODEIsMeasurementPointCode(const QString& ACode,
                                                                const QString& ADictionaryDesc) const {
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADictionaryDesc);
  return dic && dic->SEARCH_CODEIsMeasurementPointCode(ACode);
}

bool TVClass_DictionaryRegistration::CODEIsWellDesignPoint(const QString& ACode,
                                                           const QString& ADictionaryDesc) const {
  TVClass_Dictionary* dic = GetDictionaryByDescriptor(ADictionaryDesc);
  return dic && dic->SEARCH_CODEIsWellDesignPoint(ACode);
}

// ---- The global registration -------------------------------------------------------------------------

void LoadDictionaryRegistrationFile(TVClass_DictionaryRegistration& ARegistration, const QString& AFolder) {
  // The name is resolved without regard to case. The existence of the file is not tested here;
  // CreateVardokDictionaryRegistration does that before calling.
  const QString file =
      FindFileIgnoreCase(IncludeTrailingPathDelimiter(AFolder) + QLatin1String(DictionaryRegistrationFileName));
  ARegistration.LoadVardokClassFromFile(file, true);
}

// Builds the global registration anew; an earlier one is destroyed with its loaded dictionaries,
// so pointers into it end here. A missing folder or file is not an error and leaves an empty
// registration.
void CreateVardokDictionaryRegistration(const QString& AFolder) {
  VardokDictionaryRegistration = TVClass_DictionaryRegistration::CreateRoot();
  const QString folder = AFolder.isEmpty() ? SystemLibraryFolder() : AFolder;
  // The folder must be set before the file is loaded, because items look for their local files in
  // DictionaryFolder while loading. An empty AFolder leaves it unset, so the system library
  // applies.
  if (!AFolder.isEmpty()) VardokDictionaryRegistration->SetDictionaryFolder(AFolder);
  const QString file =
      FindFileIgnoreCase(IncludeTrailingPathDelimiter(folder) + QLatin1String(DictionaryRegistrationFileName));
  if (!folder.isEmpty() && QFileInfo(file).isFile())
    LoadDictionaryRegistrationFile(*VardokDictionaryRegistration, folder);
  VardokDictionaryRegistration->RegistrationItems()->SortUp(true);
  VardokDictionaryRegistration->PrepareRussianGrammatik();
  InstallTableDictionaryAccess();
  // Whether a dictionary is in use is asked of the system measurement description.
  VardokDictionaryRegistration->FOnGLOBAL_MeasurementDescription_DictionaryUsed = GLOBAL_Event_DictionaryUsed;
  // The system definitions say which dictionaries hold EPSG codes; those keep the
  // coordinate systems the GIS kernel knows (read once). Without the kernel's list no code
  // is taken out.
  VardokDictionaryRegistration->OnDictionaryIsEPSG = [](const QString& ADescriptor) {
    const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
    return defs && DICT_DictionaryIsEPSG(*defs, ADescriptor);
  };
  // The source is tested once, at creation. It must be in place before this point, otherwise the
  // hook stays empty and FilterEPSGCodes returns early.
  if (TVClass_ObjectTypeDefinitions::EPSGCodeSource) {
    VardokDictionaryRegistration->OnGetSupportedEPSGCodes = [] {
      // The static list is filled on the first request and lasts until the program ends, so
      // creating the registration again does not read it again.
      static const QList<qint32> codes = [] {
        QList<qint32> list;
        TVClass_ObjectTypeDefinitions::VOREGetAllEPGSCodes(list);
        return list;
      }();
      return codes;
    };
  }
}

void FreeVardokDictionaryRegistration() {
  // The access hooks are reset before the registration they work on is destroyed.
  TableDictionaryAccess() = TTableDictionaryAccess();
  VardokDictionaryRegistration.reset();
}

// Gives the table layer access to dictionaries through function objects, so that it needs no
// direct knowledge of the registration. The functions capture nothing and look up the global at
// each call, so they remain valid when the registration is replaced and give a neutral answer when
// there is none.
void InstallTableDictionaryAccess() {
  TTableDictionaryAccess& access = TableDictionaryAccess();
  access.IsSEP3Dictionary = [](const QString& d) {
    return VardokDictionaryRegistration && VardokDictionaryRegistration->IsSEP3Dictionary(d);
  };
  // Without a registration the content comes back unchanged, so a table shows the raw codes.
  // RecodeCodes follows the same rule.
  access.TranslateContent = [](const QString& c, const QString& d, quint16 lang, quint8 type, quint32 opts, bool sep,
                               qint32 sepIndex) {
    return VardokDictionaryRegistration
               ? VardokDictionaryRegistration->TRANSLATE_Content(c, d, lang, type, opts, sep, sepIndex)
               : c;
  };
  access.RecodeCodes = [](const QString& c, const QString& d, bool sep, qint32 sepIndex) {
    return VardokDictionaryRegistration ? VardokDictionaryRegistration->EDIT_RecodeCodes(c, d, sep, sepIndex) : c;
  };
  access.ValidateCodeSpell = [](TVardokEditSpellChecker& checker, TTV_ValidInfo* info) {
    if (VardokDictionaryRegistration) VardokDictionaryRegistration->ValidateCodeSpell(checker, info);
  };
  // Hands out what is needed to load a dictionary from its table. False means the descriptor is
  // unknown or not a database dictionary, and source is then left unchanged.
  access.DatabaseDictionary = [](const QString& d, TTableDatabaseDictionary& source) {
    const TVClass_DictionaryRegistrationItem* item =
        VardokDictionaryRegistration ? VardokDictionaryRegistration->GetRegistrationItemByDescriptor(d) : nullptr;
    if (!item || !item->IsDatabaseDictionary()) return false;
    source.Descriptor = item->Descriptor();
    source.DisplayName = item->DisplayNameCLDefault();
    source.Options = item->Options();
    source.DefaultStandard = item->DefaultStandard();
    source.Delimiters = item->Delimiters();
    source.CodeField = item->DatabaseFieldCode();
    source.LongField = item->DatabaseFieldLong();
    source.NormField = item->DatabaseFieldNorm();
    // The row condition is written by the query model; until it can, every row counts.
    return true;
  };
  // Takes ownership of a dictionary built by the caller and returns a plain pointer to it, which
  // stays valid until the dictionary is unloaded. Without a registration the dictionary is
  // destroyed and null is returned. No registration item is created and no EPSG filter is applied.
  access.AddLoadedDictionary = [](std::unique_ptr<TVClass_Dictionary> dic) -> TVClass_Dictionary* {
    if (!VardokDictionaryRegistration || !dic) return nullptr;
    TVClass_Dictionary* raw = dic.get();
    VardokDictionaryRegistration->LoadedDictionaries()->Insert(std::unique_ptr<TV_Object>(dic.release()));
    return raw;
  };
}
