/*
 * Keeps an object type's stored properties, reached by property id, beside runtime data that is
 * created and dropped separately. InitProperties sets up the stored children, and the accessors
 * fetch them again by the same ids. Names and link information prefer the localized strings and
 * fall back to the plain text. Version questions are passed to the version option sets, and the
 * core tables are edited as a list of descriptors.
 */
#include "model/objecttypes/object_type.h"

#include "framework/classes/localize_strings.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/links/object_type_vars.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/tables/input_masks_ref.h"
#include "model/tables/table_structure.h"

// Ties each property id to a name and a class. InitProperties creates the same classes, so a
// change of a property's type has to be made in both places. The ids are not consecutive: 7 and 11
// do not occur.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectType, TV_Vardok, 818,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "CoreTableNames", "TVClass_StringList"},
                       {5, "ObjectTypeVars", "TVClass_ObjectTypeVars"},
                       {6, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {8, "InputCategories", "TVClass_ObjectTypeInputCategories"},
                       {9, "ObjectTypeDictionaries", "TVClass_StringList"},
                       {10, "LinkedObjectTypes", "TVClass_StringList"},
                       {12, "ObjectTypeVersionOptionSets", "TVClass_ObjectTypeVersionOptionSets"},
                       {13, "CanInstall", "TV_PropertyByte"},
                       {14, "LinkInfo", "TV_PropertyString"},
                       {15, "SystemDataTypes", "TVClass_StringList"},
                       {16, "TRCList", "TVClass_IDList"},
                       {17, "LinkInfo_LocalizeStrings", "TVClass_LocalizeStrings"})

namespace {

// Class ids of two possible ancestors, looked up in the parent chain. The first is used to find
// the language, the second to decide whether the descriptor is shown with the name. Searching by
// id spares this code the headers of those classes.
constexpr qint32 kDefinitionsClassID = 951;
constexpr qint32 kDefinitionsHolderClassID = 1256;

}  // namespace

// ---- Ground-water calculations -------------------------------------------------------------

TObjectTypeGWaterCalculation* TObjectTypeGWaterCalculations::FindCalculation(
    const QString& ATableDescriptor) const {
  // The first entry with a matching table descriptor wins. The returned pointer refers to the
  // collection's own entry.
  for (qint32 i = 0; i < Count(); ++i)
    if (StrSameTextAscii(At(i)->TableDesciptor, ATableDescriptor)) return At(i);
  return nullptr;
}

// Gives a descriptor only when the choice is unambiguous: one calculation returns its table, while
// none, or two and more, return an empty string.
QString TObjectTypeGWaterCalculations::GetGWSingleTableDesc() const {
  return Count() == 1 ? At(0)->TableDesciptor : QString();
}

// ---- Declaration and life cycle ------------------------------------------------------------

void TVClass_ObjectType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(pidDescriptor);
  InitProperty<TV_PropertyString>(pidDisplayName);
  InitProperty<TV_PropertyWord32>(pidOptions);
  InitVardokClass<TVClass_StringList>(pidCoreTableNames);
  InitVardokClass<TVClass_ObjectTypeVars>(pidObjectTypeVars);
  InitVardokClass<TVClass_LocalizeStrings>(pidDisplayName_LocalizeStrings);
  InitVardokClass<TVClass_ObjectTypeInputCategories>(pidInputCategories);
  InitVardokClass<TVClass_StringList>(pidObjectTypeDictionaries);
  InitVardokClass<TVClass_StringList>(pidLinkedObjectTypes);
  InitVardokClass<TVClass_ObjectTypeVersionOptionSets>(pidObjectTypeVersionOptionSets);
  // The default applies to a new property only, never over a loaded value.
  if (InitProperty<TV_PropertyByte>(pidCanInstall)) SetCanInstall(false);
  InitProperty<TV_PropertyString>(pidLinkInfo);
  InitVardokClass<TVClass_StringList>(pidSystemDataTypes);
  InitVardokClass<TVClass_IDList>(pidTRCList);
  InitVardokClass<TVClass_LocalizeStrings>(pidLinkInfo_LocalizeStrings);
}

// Creates the helper objects that are not among the stored properties and puts the cached state
// back to its start: no current input category, signs not loaded, no remembered defaults.
void TVClass_ObjectType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  InputMasksRef = CreateRuntimeClass(TVClass_InputMasksRef::StaticClass());
  FSystemViewTableStructures = CreateRuntimeClass(TVClass_TableStructures::StaticClass());
  FDerivativeTablesStructures = CreateRuntimeClass(TVClass_TableStructures::StaticClass());
  FDataSequenceTypesHolder = CreateRuntimeClass(TVClass_DataSequenceTypesHolder::StaticClass());
  FObjectTypeGWaterCalculations.FreeAll();
  CurrentInputCategory.clear();
  SystemInputCategory = false;
  DICSIGNLoaded = false;
  LastLoadedDefaultsID.clear();
}

// Releases the helpers in the reverse order of their creation and calls the base class last, so
// its runtime data outlives them. The pointers are null afterwards.
void TVClass_ObjectType::FreeRuntimeData() {
  FDataSequenceTypesHolder.reset();
  FDerivativeTablesStructures.reset();
  FSystemViewTableStructures.reset();
  InputMasksRef.reset();
  FObjectTypeGWaterCalculations.FreeAll();
  inherited::FreeRuntimeData();
}

void TVClass_ObjectType::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Seeds an empty string list with the plain name, so that lookups in the list find a text.
  // Existing localized names are not touched, and an empty plain name adds nothing.
  if (names && names->Count() == 0 && !DisplayName().isEmpty())
    names->SetString(gstr_automatic, DisplayName());
}

void TVClass_ObjectType::InitHelp() { SetHelpClassID(2199); }

bool TVClass_ObjectType::BelowDefinitionsHolder() const {
  return HasAsParent(kDefinitionsHolderClassID);
}

QString TVClass_ObjectType::GetUserClassName() const {
  QString name = DisplayNameCLDefault();
  // Below the definitions holder the descriptor is appended: name "Well" with descriptor "ABC"
  // gives "Well[ABC]". Elsewhere the name stands alone.
  if (BelowDefinitionsHolder()) name += u'[' + Descriptor() + u']';
  return name;
}

qint32 TVClass_ObjectType::GetLanguageID() const {
  // The language is known to the definitions above this object, not to the object itself; without
  // such a parent the answer is -1. The const_cast is needed because the parent's query takes a
  // non-const child, while this method is const.
  const TV_Vardok* defs = GetParentClass(kDefinitionsClassID);
  return defs ? defs->GetChildClassLanguageID(const_cast<TVClass_ObjectType*>(this)) : -1;
}

void TVClass_ObjectType::GetJSONExportPropertyNames(QStringList& AList) const {
  // Replaces the list's content. DisplayNameCLDefault and VersionStr are computed values without a
  // property of that name, and stored properties such as InputCategories and CanInstall are left
  // out.
  AList = {QStringLiteral("Descriptor"),      QStringLiteral("DisplayNameCLDefault"),
           QStringLiteral("Options"),         QStringLiteral("CoreTableNames"),
           QStringLiteral("ObjectTypeVars"),  QStringLiteral("DisplayName_LocalizeStrings"),
           QStringLiteral("ObjectTypeDictionaries"), QStringLiteral("LinkedObjectTypes"),
           QStringLiteral("VersionStr"),      QStringLiteral("SystemDataTypes"),
           QStringLiteral("TRCList")};
}

// Sorts by the shown name, so below the definitions holder the appended descriptor also orders
// object types that share a name.
TVardokVariant TVClass_ObjectType::GetSortValue() const { return TVardokVariant(GetUserClassName()); }

bool TVClass_ObjectType::CollectionCompareItemID(QString& ID) {
  // The descriptor is the item's identity within a collection; whatever ID held before is
  // overwritten.
  ID = Descriptor();
  return true;
}

// ---- Children ------------------------------------------------------------------------------

TVClass_StringList* TVClass_ObjectType::CoreTableNames() const {
  // Fetches the child that InitProperties set up under this id. The accessors below follow the
  // same pattern, and each id must be paired with the class it was created with.
  return GetObjectAs<TVClass_StringList>(pidCoreTableNames);
}
TVClass_ObjectTypeVars* TVClass_ObjectType::ObjectTypeVars() const {
  return GetObjectAs<TVClass_ObjectTypeVars>(pidObjectTypeVars);
}
TVClass_LocalizeStrings* TVClass_ObjectType::DisplayName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(pidDisplayName_LocalizeStrings);
}
TVClass_ObjectTypeInputCategories* TVClass_ObjectType::InputCategories() const {
  return GetObjectAs<TVClass_ObjectTypeInputCategories>(pidInputCategories);
}
TVClass_StringList* TVClass_ObjectType::ObjectTypeDictionaries() const {
  return GetObjectAs<TVClass_StringList>(pidObjectTypeDictionaries);
}
TVClass_StringList* TVClass_ObjectType::LinkedObjectTypes() const {
  return GetObjectAs<TVClass_StringList>(pidLinkedObjectTypes);
}
TVClass_ObjectTypeVersionOptionSets* TVClass_ObjectType::ObjectTypeVersionOptionSets() const {
  return GetObjectAs<TVClass_ObjectTypeVersionOptionSets>(pidObjectTypeVersionOptionSets);
}
TVClass_StringList* TVClass_ObjectType::SystemDataTypes() const {
  return GetObjectAs<TVClass_StringList>(pidSystemDataTypes);
}
TVClass_IDList* TVClass_ObjectType::TRCList() const { return GetObjectAs<TVClass_IDList>(pidTRCList); }
TVClass_LocalizeStrings* TVClass_ObjectType::LinkInfo_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(pidLinkInfo_LocalizeStrings);
}

// ---- Names, options, versions --------------------------------------------------------------

QString TVClass_ObjectType::DisplayNameCLDefault() const {
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // An empty string list counts as absent, so the plain name is used and not an empty localized
  // one.
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DisplayName();
}

QString TVClass_ObjectType::DisplayNameIPLocalized() const {
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) {
    // Builds the text for the object's resource language. If that comes out empty, the default
    // display name is returned, so a missing translation does not leave the name blank.
    const QString s = names->BuildIPString(GetResourceLanguage(), QString());
    if (!s.isEmpty()) return s;
  }
  return DisplayNameCLDefault();
}

QString TVClass_ObjectType::LinkInfo() const {
  TVClass_LocalizeStrings* infos = LinkInfo_LocalizeStrings();
  if (infos && infos->Count() > 0) return infos->GetUIString(gstr_automatic);
  // Reads the stored property directly by its id, since calling LinkInfo here would call this
  // method again.
  return GetPVString(pidLinkInfo);
}

QString TVClass_ObjectType::CurrentInputCategoryName() const {
  TVClass_ObjectTypeInputCategories* cats = InputCategories();
  // The loop condition also covers a missing category list. If no category carries the current
  // code, the name is empty.
  for (qint32 i = 0; cats && i < cats->Count(); ++i)
    if (cats->Category(i)->CategoryCode() == CurrentInputCategory) return cats->Category(i)->CategoryName();
  return QString();
}

bool TVClass_ObjectType::CanUseMask(TVardokMaskType AMaskType) const {
  // The two permitted masks exclude each other: a document description gets only Documents, an
  // ordinary object type only GeneralData. An object type for graphic attributes gets neither,
  // even if it is also a document description, and the remaining mask kinds are refused.
  switch (AMaskType) {
    case gmaskt_GeneralData: return !IsDocumentDescription() && !IsGraphicAttribute();
    case gmaskt_Documents: return IsDocumentDescription() && !IsGraphicAttribute();
    default: return false;
  }
}

// Uses the option sets without a null test, as the two version methods below do, so InitProperties
// must have run before.
QString TVClass_ObjectType::VersionStr() const { return ObjectTypeVersionOptionSets()->GetLastVersionStr(); }

bool TVClass_ObjectType::VersionIsLower(const QString& AVersion) const {
  return CompareVersionTexts(VersionStr(), AVersion, true) == 0;
}

bool TVClass_ObjectType::HasErrorSinceVersion(const QString& AVersion) const {
  return ObjectTypeVersionOptionSets()->HasError(AVersion);
}

void TVClass_ObjectType::PrepareVersionStrFromDB(const QString& AVersion) {
  ObjectTypeVersionOptionSets()->PrepareVersionStrFromDB(AVersion);
}

void TVClass_ObjectType::LoadDataSequenceTypes() {
  // The types are loaded by descriptor, so the descriptor has to be set before. Without runtime
  // data there is no holder and the call does nothing.
  if (auto* holder = DataSequenceTypesHolder()) holder->LoadByObjecttypeDesc(Descriptor());
}

TVClass_DataSequenceTypesHolder* TVClass_ObjectType::DataSequenceTypesHolder() const {
  // The cast relies on CreateRuntimeData, which fills this member with just this class. Before
  // that call and after FreeRuntimeData the result is null.
  return static_cast<TVClass_DataSequenceTypesHolder*>(FDataSequenceTypesHolder.get());
}

void TVClass_ObjectType::GetOptionList(QStringList& AList) {
  AList = {QStringLiteral("Veraltet-ignorieren: Vardok-Systemobjektart (kann nicht verändert werden)"),
           QStringLiteral("SEP1-kompatible Objektart (unterstützt SEP1-Text Import"),
           QStringLiteral("Objektart wird beim 'Anlegen' angezeigt"),
           QStringLiteral("Objektart verlangt Verknüpfung zu anderen Objekten"),
           QStringLiteral("Objektart erlaubt Erstellung von Standardmessprogrammen"),
           QStringLiteral("Objektart für Attributierung von Grafikelementen"),
           QStringLiteral("Objektart enthält Dynamische Einheiten"),
           QStringLiteral("Objektart für Dokumentbeschreibung"),
           QStringLiteral("Objektart für mobile Endgeräte verfügbar")};
}

// ---- Core table names ----------------------------------------------------------------------

void TVClass_ObjectType::SetCoreTableDescriptors(const QStringList& AList) { CoreTableNames()->SetItems(AList); }

void TVClass_ObjectType::ReplaceCoreTableDescriptor(const QString& ASearch, const QString& AReplacement) {
  TVClass_StringList* names = CoreTableNames();
  const qint32 at = names->IndexOfString(ASearch, true);
  // The replacement takes the position of the entry found: in A, B, C, replacing B by X gives A,
  // X, C. If the search finds nothing, the list stays unchanged and the replacement is not added.
  if (at >= 0) names->SetString(at, AReplacement);
}

void TVClass_ObjectType::AddCoreTableDescriptor(const QString& ADescriptor) {
  CoreTableNames()->AddString(ADescriptor);
}

void TVClass_ObjectType::AddCoreTableDescriptorCondition(const QString& ASearch, const QString& AAdded) {
  // Adds the second descriptor only when the first is present: with A, B in the list, searching B
  // and adding C gives A, B, C, while searching X leaves A, B.
  if (CoreTableNames()->IndexOfString(ASearch, true) >= 0) AddCoreTableDescriptor(AAdded);
}

void TVClass_ObjectType::DeleteCoreTableDescriptor(const QString& ADescriptor) {
  CoreTableNames()->DeleteString(ADescriptor, true);
}
