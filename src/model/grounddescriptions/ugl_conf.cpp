/*
 * Builds the ground-description configuration as a tree of persistent classes: one configuration
 * holds standards, and each standard holds properties, ground types, style sheets, description
 * types and default macros. The class registrations number the slots, InitProperties fills the
 * same numbers and the getters read them back, so the three must agree. Ground types refer to
 * properties by id alone, and a link finds its property by climbing to the enclosing standard.
 * From this tree the configuration derives layer table fields, dictionary lists and translation
 * style lists. Loading first decides whether the stream has a header, and GetStmIdf passes that
 * decision to the reader.
 */
#include "model/grounddescriptions/ugl_helpers.h"
#include "model/grounddescriptions/ugl_conf.h"

#include "framework/classes/translation_types.h"
#include "core/collections.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_loaded.h"
#include "framework/persistent/version_history.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"


using ugl::Enclosing;
using ugl::ItemAs;
// The number at the start of each entry is the slot used by InitProperty, InitVardokClass and
// GetObjectAs further down. Renumbering an entry means changing those calls too. Collection
// classes have a single entry 0, which names their item class.
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_Property, TV_Vardok, 547,
                       {1, "PropertyID", "TV_PropertyWord16"},
                       {2, "", "TV_PropertyString"},
                       {3, "Dictionary", "TV_PropertyString"},
                       {4, "Delimiters", "TV_PropertyString"},
                       {5, "Name_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_Properties, TV_Vardok, 548,
                       {0, "UGL_Conf_Properties", "TVClass_UGL_Conf_Property"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_GroundType, TV_Vardok, 549,
                       {1, "GUID", "TV_PropertyWord16"},
                       {2, "", "TV_PropertyString"},
                       {3, "Code", "TV_PropertyString"},
                       {4, "UGL_Conf_PropertyLinks", "TVClass_UGL_Conf_PropertyLinks"},
                       {5, "ClassNameDescriptionMacro", "TV_PropertyString"},
                       {6, "Name_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {7, "MaskHeaders", "TVClass_UGL_Conf_MaskHeaders"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_GroundTypes, TV_Vardok, 550,
                       {0, "UGL_Conf_GroundTypes", "TVClass_UGL_Conf_GroundType"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_Standard, TV_Vardok, 551,
                       {1, "StandardID", "TV_PropertyWord16"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "UGL_Conf_Properties", "TVClass_UGL_Conf_Properties"},
                       {4, "UGL_Conf_GroundTypes", "TVClass_UGL_Conf_GroundTypes"},
                       {5, "InterbeddedDictionary", "TV_PropertyString"},
                       {6, "UGL_Conf_TransStyleSheets", "TVClass_UGL_Conf_TransStyleSheets"},
                       {7, "UGL_Conf_Samples", "TVClass_UGL_Conf_Samples"},
                       {8, "UGL_Conf_ExtendedTransStyleSheets", "TVClass_UGL_Conf_ExtendedTransStyleSheets"},
                       {9, "UnitSymbolDictionary", "TV_PropertyString"},
                       {10, "UGL_Conf_DescriptionTypes", "TVClass_UGL_Conf_DescriptionTypes"},
                       {11, "ClassLanguage", "TV_PropertyInt32"},
                       {12, "UGL_Conf_DefaultMacros", "TVClass_UGL_Conf_DefaultMacros"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_Standards, TV_Vardok, 562,
                       {0, "UGL_Conf_Standards", "TVClass_UGL_Conf_Standard"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf, TV_Vardok, 563,
                       {1, "UGL_Conf_Standards", "TVClass_UGL_Conf_Standards"},
                       {2, "VersionHistory", "TVClass_VersionHistory"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_PropertyLink, TV_Vardok, 589,
                       {1, "PropertyID", "TV_PropertyWord16"},
                       {2, "MainRequired", "TV_PropertyBoolean"},
                       {3, "SubRequired", "TV_PropertyBoolean"},
                       {4, "MainVisible", "TV_PropertyBoolean"},
                       {5, "SubVisible", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_PropertyLinks, TV_Vardok, 590,
                       {0, "UGL_Conf_PropertyLinks", "TVClass_UGL_Conf_PropertyLink"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_TransStyleSheet, TV_Vardok, 596,
                       {1, "Content", "TV_PropertyMemo"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_TransStyleSheets, TV_Vardok, 597,
                       {1, "MainLayerXSL", "TVClass_UGL_Conf_TransStyleSheet"},
                       {2, "SubLayerXSL", "TVClass_UGL_Conf_TransStyleSheet"},
                       {3, "Name", "TV_PropertyString"},
                       {4, "MacroName", "TV_PropertyString"},
                       {5, "TranslateTRC", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_Samples, TV_Vardok, 622,
                       {1, "SampleTypes", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_ExtendedTransStyleSheets, TV_Vardok, 880,
                       {0, "UGL_Conf_ExtendedTransStyleSheets", "TVClass_UGL_Conf_TransStyleSheets"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_DescriptionType, TV_Vardok, 1267,
                       {1, "DescriptionTypeName", "TV_PropertyString"},
                       {2, "DescriptionTypeStylesheetRef", "TV_PropertyString"},
                       {3, "DescriptionTypeDataSourceMacro", "TV_PropertyString"},
                       {4, "BoreholeFullTextMacro", "TV_PropertyString"},
                       {5, "TranslateTRC", "TV_PropertyInt16"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_DescriptionTypes, TV_Vardok, 1268,
                       {0, "UGL_Conf_DescriptionTypes", "TVClass_UGL_Conf_DescriptionType"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_MaskHeader, TV_Vardok, 1313,
                       {1, "GUID", "TV_PropertyWord16"},
                       {2, "MaskItem_Label", "TVClass_MaskItem_Label"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_MaskHeaders, TV_Vardok, 1314,
                       {0, "MaskHeaders", "TVClass_UGL_Conf_MaskHeader"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_DefaultMacro, TV_Vardok, 1328,
                       {1, "TranslateLanguage", "TV_PropertyInt16"},
                       {2, "FullTextMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UGL_Conf_DefaultMacros, TV_Vardok, 1329,
                       {0, "UGL_Conf_DefaultMacros", "TVClass_UGL_Conf_DefaultMacro"})

namespace {

// Shared settings of the collections in this unit. Each GetCollectionClassInfo calls the inherited
// method first and this helper second, so the values set here win over inherited ones. With a
// minimum of 0 items a collection may be empty.
void ItemCollection(TCollectionOptions& O, TV_VardokClass AItemClass) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  O.PropsMsg = 296;
  O.HintRes = 3256;
  O.MinItemCount = 0;
}

// Puts two blanks after the bracket: id 7 with the name Sand gives "[7]  Sand". An empty name
// leaves the bracketed id, so the entry can still be recognised.
QString IdAndName(quint16 AId, const QString& AName) {
  return QLatin1Char('[') + QString::number(AId) + QStringLiteral("]  ") + AName;
}

// A name kept from older files becomes the text of the automatic language.
void TakeOverSingleName(TVClass_LocalizeStrings* ANames, const QString& ASingle) {
  // Existing localized texts win: as soon as the list holds one entry the single name is ignored.
  // Running this again on an object already converted therefore changes nothing.
  if (!ANames || ASingle.isEmpty() || ANames->Count() > 0) return;
  ANames->SetString(gstr_automatic, ASingle);
}

// Reads the localized text first and falls back to the single name when there is no string list or
// its text comes back empty. The Name methods of properties and ground types both rest on this, so
// a name follows the user interface language.
QString LocalizedOrSingle(const TVClass_LocalizeStrings* ANames, const QString& ASingle) {
  if (ANames) {
    const QString s = ANames->GetUIString(gstr_automatic);
    if (!s.isEmpty()) return s;
  }
  return ASingle;
}

// Four is a minimum width, not a limit: 7 becomes "0007", while 12345 keeps its five digits. No id
// is ever cut short.
QString Digits4(quint16 V) { return QStringLiteral("%1").arg(V, 4, 10, QLatin1Char('0')); }

}  // namespace

// ---- Property -----------------------------------------------------------------------------------

void TVClass_UGL_Conf_Property::InitProperties() {
  // The inherited call comes first, then the slots in the order of the registration. The child
  // class in slot 5 is what AfterInitProperties fills later.
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // The default is written just when InitProperty returns true. Calling SetDelimiters without that
  // condition would overwrite the slot on each run.
  if (InitProperty<TV_PropertyString>(4)) SetDelimiters(QStringLiteral(",-()"));
  InitVardokClass<TVClass_LocalizeStrings>(5);
}

// Runs as a separate step because it needs both the string list and the single name in place, and
// these are set up by InitProperties.
void TVClass_UGL_Conf_Property::AfterInitProperties() {
  inherited::AfterInitProperties();
  TakeOverSingleName(Name_LocalizeStrings(), SingleName());
}

TVClass_LocalizeStrings* TVClass_UGL_Conf_Property::Name_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(5);
}

QString TVClass_UGL_Conf_Property::Name() const { return LocalizedOrSingle(Name_LocalizeStrings(), SingleName()); }

QString TVClass_UGL_Conf_Property::GetUserClassName() const { return IdAndName(PropertyID(), Name()); }

// Assigns the list instead of appending, so whatever the caller had in it is lost. The single name
// is not exported, as its text has been taken over into Name_LocalizeStrings when that list was
// empty.
void TVClass_UGL_Conf_Property::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("PropertyID"), QStringLiteral("Dictionary"), QStringLiteral("Delimiters"),
           QStringLiteral("Name_LocalizeStrings")};
}

void TVClass_UGL_Conf_Properties::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_Property::StaticClass());
}

void TVClass_UGL_Conf_Properties::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_Property::StaticClass());
}

// Callers in this unit test the result for null before using it; keep that habit in new loops over
// the items.
TVClass_UGL_Conf_Property* TVClass_UGL_Conf_Properties::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_Property>(this, Index);
}

// Searches by slot 1, the PropertyID. The cast passes a null on, so an id that is not found comes
// out as null and callers must check for it.
TVClass_UGL_Conf_Property* TVClass_UGL_Conf_Properties::FindProperty(quint16 APropertyID) const {
  return dynamic_cast<TVClass_UGL_Conf_Property*>(CollectionClassItemByValue(1, TVardokVariant(APropertyID)));
}

// Appends the ids as decimal text without padding, unlike the four-digit form used in field names.
// Entries already in the list stay.
void TVClass_UGL_Conf_Properties::GetGUIDList(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* p = Item(i)) AList.append(QString::number(p->PropertyID()));
}

// Matches the displayed name, not an id, ignoring case. The first property with that name wins.
// Since Name prefers the localized text, renaming or translating the property's text makes it
// unfindable here.
quint16 TVClass_UGL_Conf_Properties::GetBGSCode() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* p = Item(i))
      if (p->Name().compare(QStringLiteral("BGS Code"), Qt::CaseInsensitive) == 0) return p->PropertyID();
  // Zero tells the caller that no property has the name.
  return 0;
}

// ---- Property links -------------------------------------------------------------------------------

void TVClass_UGL_Conf_PropertyLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  // Both visibility flags start as true, whereas the two required flags get no default here. A new
  // link is thus visible in main and sub layers until someone turns it off.
  if (InitProperty<TV_PropertyByte>(4)) SetMainVisible(true);
  if (InitProperty<TV_PropertyByte>(5)) SetSubVisible(true);
}

// A link stores nothing but the id, so the property is looked up afresh on each call. The search
// stays inside the enclosing standard, which means the same id may stand for different properties
// in different standards. Null comes back when the link is not inside a standard, the standard has
// no property collection, or the id is unknown.
TVClass_UGL_Conf_Property* TVClass_UGL_Conf_PropertyLink::UGL_Conf_Property() const {
  auto* standard = dynamic_cast<TVClass_UGL_Conf_Standard*>(GetParentClass(TVClass_UGL_Conf_Standard::StaticClass()));
  if (!standard || !standard->UGL_Conf_Properties()) return nullptr;
  return standard->UGL_Conf_Properties()->FindProperty(PropertyID());
}

// Shows the id even if the link leads nowhere: id 12 gives "[12]" alone, or "[12] Colour" when the
// standard has a property 12 with that name.
QString TVClass_UGL_Conf_PropertyLink::GetUserClassName() const {
  QString s = QLatin1Char('[') + QString::number(PropertyID()) + QLatin1Char(']');
  if (const TVClass_UGL_Conf_Property* p = UGL_Conf_Property()) s += QLatin1Char(' ') + p->Name();
  return s;
}

void TVClass_UGL_Conf_PropertyLink::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("PropertyID"), QStringLiteral("MainRequired"), QStringLiteral("SubRequired"),
           QStringLiteral("MainVisible"), QStringLiteral("SubVisible")};
}

void TVClass_UGL_Conf_PropertyLinks::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_PropertyLink::StaticClass());
}

void TVClass_UGL_Conf_PropertyLinks::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_PropertyLink::StaticClass());
}

TVClass_UGL_Conf_PropertyLink* TVClass_UGL_Conf_PropertyLinks::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_PropertyLink>(this, Index);
}

// Looks up by slot 1 of the links, which is the PropertyID. The result is the link with its flags;
// call UGL_Conf_Property on it to reach the property itself.
TVClass_UGL_Conf_PropertyLink* TVClass_UGL_Conf_PropertyLinks::FindLink(quint16 APropertyID) const {
  return dynamic_cast<TVClass_UGL_Conf_PropertyLink*>(CollectionClassItemByValue(1, TVardokVariant(APropertyID)));
}

// Lists the ids as stored in the links, without checking that the standard has a property for
// each.
void TVClass_UGL_Conf_PropertyLinks::GetPropertyIDList(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* l = Item(i)) AList.append(QString::number(l->PropertyID()));
}

// ---- Mask headers -------------------------------------------------------------------------------------

void TVClass_UGL_Conf_MaskHeader::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  // The label class belongs to the input masks; while that model is not linked the
  // stored child is kept as it stands.
  if (TV_VardokClass label = FindBuiltVardokClass(QStringLiteral("TVClass_MaskItem_Label")))
    InitVardokClass(label, 2);
  else
    InitVariantVardokClass(2);
}

// Works on the general TV_Vardok type because the label's own class may not be available. It
// therefore asks the label for a LocalizeStrings child instead of calling a label method. A
// missing label or missing texts give an empty name after the id.
QString TVClass_UGL_Conf_MaskHeader::GetUserClassName() const {
  QString text;
  if (TV_Vardok* label = MaskItem_Label())
    if (auto* names = label->FindClass(TVClass_LocalizeStrings::StaticClass()))
      text = static_cast<TVClass_LocalizeStrings*>(names)->GetUIString(gstr_automatic);
  return IdAndName(GUID(), text);
}

void TVClass_UGL_Conf_MaskHeaders::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_MaskHeader::StaticClass());
}

void TVClass_UGL_Conf_MaskHeaders::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_MaskHeader::StaticClass());
}

// Finds the header by slot 1, its GUID, and gives null if the lookup yields nothing.
TVClass_UGL_Conf_MaskHeader* TVClass_UGL_Conf_MaskHeaders::FindHeader(quint16 AGUID) const {
  return dynamic_cast<TVClass_UGL_Conf_MaskHeader*>(CollectionClassItemByValue(1, TVardokVariant(AGUID)));
}

// ---- Ground types -----------------------------------------------------------------------------------

void TVClass_UGL_Conf_GroundType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // Slots 4, 6 and 7 are child objects with their own InitProperties; the others are plain values.
  // The getters below read these children under the same slot numbers.
  InitVardokClass<TVClass_UGL_Conf_PropertyLinks>(4, 1);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_LocalizeStrings>(6);
  InitVardokClass<TVClass_UGL_Conf_MaskHeaders>(7, 2);
}

// Same takeover as for properties: it has to follow InitProperties, which sets up the string list
// in slot 6.
void TVClass_UGL_Conf_GroundType::AfterInitProperties() {
  inherited::AfterInitProperties();
  TakeOverSingleName(Name_LocalizeStrings(), SingleName());
}

TVClass_UGL_Conf_PropertyLinks* TVClass_UGL_Conf_GroundType::UGL_Conf_PropertyLinks() const {
  return GetObjectAs<TVClass_UGL_Conf_PropertyLinks>(4);
}
TVClass_LocalizeStrings* TVClass_UGL_Conf_GroundType::Name_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(6);
}
TVClass_UGL_Conf_MaskHeaders* TVClass_UGL_Conf_GroundType::MaskHeaders() const {
  return GetObjectAs<TVClass_UGL_Conf_MaskHeaders>(7);
}

QString TVClass_UGL_Conf_GroundType::Name() const { return LocalizedOrSingle(Name_LocalizeStrings(), SingleName()); }

QString TVClass_UGL_Conf_GroundType::GetUserClassName() const { return IdAndName(GUID(), Name()); }

void TVClass_UGL_Conf_GroundType::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("GroundTypeID"), QStringLiteral("Code"), QStringLiteral("UGL_Conf_PropertyLinks"),
           QStringLiteral("Name_LocalizeStrings")};
}

void TVClass_UGL_Conf_GroundTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_GroundType::StaticClass());
}

void TVClass_UGL_Conf_GroundTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_GroundType::StaticClass());
}

TVClass_UGL_Conf_GroundType* TVClass_UGL_Conf_GroundTypes::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_GroundType>(this, Index);
}

// Null means that no ground type has this GUID, so the result must be tested before use.
TVClass_UGL_Conf_GroundType* TVClass_UGL_Conf_GroundTypes::FindGroundType(quint16 AGUID) const {
  return dynamic_cast<TVClass_UGL_Conf_GroundType*>(CollectionClassItemByValue(1, TVardokVariant(AGUID)));
}

// Refills the list from scratch. Each entry pairs a name with a pointer to the ground type in this
// collection, so the list must not be used after the configuration is gone. Null items are
// skipped, so a position in the list need not equal the index in the collection.
void TVClass_UGL_Conf_GroundTypes::AddIPItemNames(TVardokStringList& AList) const {
  AList.Clear();
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* g = Item(i)) {
      // Asks for the data input text, not the user interface text that Name returns. The two can
      // differ, so replacing this block by a call of Name would change what the list shows.
      QString name = g->Name_LocalizeStrings()
                         ? g->Name_LocalizeStrings()->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic)
                         : QString();
      // Without a localized text the single name is used, as in LocalizedOrSingle.
      if (name.isEmpty()) name = g->SingleName();
      AList.Add(name, g);
    }
}

// ---- Style sheets -------------------------------------------------------------------------------------

void TVClass_UGL_Conf_TransStyleSheet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyMemo>(1);
}

// Main and sub layer sheets share this class and are told apart by Ident alone: 2 takes message
// 2660, anything else 2659.
QString TVClass_UGL_Conf_TransStyleSheet::GetUserClassName() const {
  return GetMsgText(Ident() == 2 ? 2660 : 2659);
}

void TVClass_UGL_Conf_TransStyleSheet::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Content")};
}

void TVClass_UGL_Conf_TransStyleSheets::InitProperties() {
  inherited::InitProperties();
  // The first slot is read back by MainLayerXSL, the second by SubLayerXSL. Exchanging them would
  // apply the wrong sheet to each kind of layer.
  InitVardokClass<TVClass_UGL_Conf_TransStyleSheet>(1, 1);
  InitVardokClass<TVClass_UGL_Conf_TransStyleSheet>(2, 2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyByte>(5);
}

// The caption depends on where the pair hangs. Inside the extended collection it shows its own
// name, or message 1042 while it has none. Anywhere else, as in slot 6 of a standard, it gets the
// fixed text 5850 and its name is not shown.
QString TVClass_UGL_Conf_TransStyleSheets::GetUserClassName() const {
  if (dynamic_cast<TVClass_UGL_Conf_ExtendedTransStyleSheets*>(ParentVardok))
    return Name().isEmpty() ? GetMsgText(1042) : Name();
  return GetMsgText(5850);
}

void TVClass_UGL_Conf_TransStyleSheets::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Name"), QStringLiteral("MacroName"), QStringLiteral("TranslateTRC"),
           QStringLiteral("MainLayerXSL"), QStringLiteral("SubLayerXSL")};
}

TVClass_UGL_Conf_TransStyleSheet* TVClass_UGL_Conf_TransStyleSheets::MainLayerXSL() const {
  return GetObjectAs<TVClass_UGL_Conf_TransStyleSheet>(1);
}
TVClass_UGL_Conf_TransStyleSheet* TVClass_UGL_Conf_TransStyleSheets::SubLayerXSL() const {
  return GetObjectAs<TVClass_UGL_Conf_TransStyleSheet>(2);
}

// The items are pairs of sheets, the same class a standard uses for its own pair in slot 6. The
// parent is what distinguishes the two uses.
void TVClass_UGL_Conf_ExtendedTransStyleSheets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_TransStyleSheets::StaticClass());
}

void TVClass_UGL_Conf_ExtendedTransStyleSheets::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_TransStyleSheets::StaticClass());
}

TVClass_UGL_Conf_TransStyleSheets* TVClass_UGL_Conf_ExtendedTransStyleSheets::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_TransStyleSheets>(this, Index);
}

// ---- Samples, description types, default macros ----------------------------------------------------

void TVClass_UGL_Conf_Samples::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_UGL_Conf_Samples::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("SampleTypes")};
}

void TVClass_UGL_Conf_DescriptionType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  // The default is 9, the same number that DefaultMacro sets for its TranslateLanguage.
  if (InitProperty<TV_PropertyInt16>(5)) SetTranslateTRC(9);
}

// Falls back to message 5684 so that an unnamed type still has a visible caption.
QString TVClass_UGL_Conf_DescriptionType::GetUserClassName() const {
  return DescriptionTypeName().isEmpty() ? GetMsgText(5684) : DescriptionTypeName();
}

void TVClass_UGL_Conf_DescriptionType::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("DescriptionTypeName"), QStringLiteral("DescriptionTypeStylesheetRef"),
           QStringLiteral("DescriptionTypeDataSourceMacro"), QStringLiteral("BoreholeFullTextMacro"),
           QStringLiteral("TranslateTRC")};
}

// Null when the description type is not inside a standard, for example before it has been
// inserted. DescriptionTypeFullName relies on that test.
TVClass_UGL_Conf_Standard* TVClass_UGL_Conf_DescriptionType::Standard() const {
  return dynamic_cast<TVClass_UGL_Conf_Standard*>(GetParentClass(TVClass_UGL_Conf_Standard::StaticClass()));
}

// Joins the standard's name and the type's name with one blank: "Basic" and "Short" give "Basic
// Short". Outside a standard the result is empty, not the bare type name.
QString TVClass_UGL_Conf_DescriptionType::DescriptionTypeFullName() const {
  const TVClass_UGL_Conf_Standard* s = Standard();
  return s ? s->Name() + QLatin1Char(' ') + DescriptionTypeName() : QString();
}

// Checks in two stages. The type's own required texts come first, and the first one missing
// decides the message. Then the configuration compares names and macros over all types, so a clash
// between two other types makes this call fail as well.
bool TVClass_UGL_Conf_DescriptionType::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  // Message 0 means no error so far; the tests below rely on it.
  quint16 msg = 0;
  if (DescriptionTypeName().isEmpty()) msg = 5604;
  else if (DescriptionTypeStylesheetRef().isEmpty()) msg = 5605;
  else if (DescriptionTypeDataSourceMacro().isEmpty()) msg = 5606;
  if (msg) {
    // ValidInfo may be null when the caller wants just the yes or no.
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(msg);
    return false;
  }
  // A type outside a configuration has nothing to be compared with, so its own fields alone decide
  // and the result is true.
  auto* conf = dynamic_cast<TVClass_UGL_Conf*>(GetParentClass(TVClass_UGL_Conf::StaticClass()));
  return conf ? conf->ClassIsValid(AClass, ValidInfo) : true;
}

void TVClass_UGL_Conf_DescriptionTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_DescriptionType::StaticClass());
}

void TVClass_UGL_Conf_DescriptionTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_DescriptionType::StaticClass());
}

TVClass_UGL_Conf_DescriptionType* TVClass_UGL_Conf_DescriptionTypes::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_DescriptionType>(this, Index);
}

// One entry ties a translation language to a full text macro; FindMacro in the collection reads
// these pairs.
void TVClass_UGL_Conf_DefaultMacro::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt16>(1)) SetTranslateLanguage(9);
  InitProperty<TV_PropertyString>(2);
}

// The global type list is tested first because it can be null; the caption is then empty.
QString TVClass_UGL_Conf_DefaultMacro::GetUserClassName() const {
  return VardokTranslationTypes ? VardokTranslationTypes->GetTypeName(quint16(TranslateLanguage())) : QString();
}

void TVClass_UGL_Conf_DefaultMacros::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_DefaultMacro::StaticClass());
}

void TVClass_UGL_Conf_DefaultMacros::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_DefaultMacro::StaticClass());
  // Has to follow ItemCollection and the inherited call so that neither can set it again. Macros
  // are found by language, so their position matters only if two entries share one.
  O.OrderImportant = false;
}

// Walks the entries in order and returns the first with this language. With entries 9 and 7, a
// search for 7 gives the second one's macro, and a search for 5 gives an empty string.
QString TVClass_UGL_Conf_DefaultMacros::FindMacro(qint32 ALanguage) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* m = ItemAs<TVClass_UGL_Conf_DefaultMacro>(this, i))
      if (m->TranslateLanguage() == ALanguage) return m->FullTextMacro();
  return QString();
}

// ---- Standard -----------------------------------------------------------------------------------------

void TVClass_UGL_Conf_Standard::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_UGL_Conf_Properties>(3, 1);
  InitVardokClass<TVClass_UGL_Conf_GroundTypes>(4, 2);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_UGL_Conf_TransStyleSheets>(6, 3);
  InitVardokClass<TVClass_UGL_Conf_Samples>(7, 5);
  InitVardokClass<TVClass_UGL_Conf_ExtendedTransStyleSheets>(8, 4);
  InitProperty<TV_PropertyString>(9);
  InitVardokClass<TVClass_UGL_Conf_DescriptionTypes>(10, 6);
  // The same 9 is what CreateLayerTableStructure uses as table language when there is no first
  // standard.
  if (InitProperty<TV_PropertyInt32>(11)) SetClassLanguage(9);
  InitVardokClass<TVClass_UGL_Conf_DefaultMacros>(12, 7);
}

QString TVClass_UGL_Conf_Standard::GetUserClassName() const { return IdAndName(StandardID(), Name()); }

void TVClass_UGL_Conf_Standard::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("StandardID"), QStringLiteral("Name"), QStringLiteral("UGL_Conf_Properties"),
           QStringLiteral("UGL_Conf_GroundTypes"), QStringLiteral("UGL_Conf_TransStyleSheets"),
           QStringLiteral("UGL_Conf_Samples"), QStringLiteral("UGL_Conf_ExtendedTransStyleSheets"),
           QStringLiteral("InterbeddedDictionary"), QStringLiteral("UnitSymbolDictionary"),
           QStringLiteral("UGL_Conf_DescriptionTypes"), QStringLiteral("ClassLanguage")};
}

// The slot numbers in these getters must match InitProperties above. Code in this unit tests the
// returned collections for null before looping, and new callers should do the same.
TVClass_UGL_Conf_Properties* TVClass_UGL_Conf_Standard::UGL_Conf_Properties() const {
  return GetObjectAs<TVClass_UGL_Conf_Properties>(3);
}
TVClass_UGL_Conf_GroundTypes* TVClass_UGL_Conf_Standard::UGL_Conf_GroundTypes() const {
  return GetObjectAs<TVClass_UGL_Conf_GroundTypes>(4);
}
TVClass_UGL_Conf_TransStyleSheets* TVClass_UGL_Conf_Standard::UGL_Conf_TransStyleSheets() const {
  return GetObjectAs<TVClass_UGL_Conf_TransStyleSheets>(6);
}
TVClass_UGL_Conf_Samples* TVClass_UGL_Conf_Standard::UGL_Conf_Samples() const {
  return GetObjectAs<TVClass_UGL_Conf_Samples>(7);
}
TVClass_UGL_Conf_ExtendedTransStyleSheets* TVClass_UGL_Conf_Standard::UGL_Conf_ExtendedTransStyleSheets() const {
  return GetObjectAs<TVClass_UGL_Conf_ExtendedTransStyleSheets>(8);
}
TVClass_UGL_Conf_DescriptionTypes* TVClass_UGL_Conf_Standard::UGL_Conf_DescriptionTypes() const {
  return GetObjectAs<TVClass_UGL_Conf_DescriptionTypes>(10);
}
TVClass_UGL_Conf_DefaultMacros* TVClass_UGL_Conf_Standard::UGL_Conf_DefaultMacros() const {
  return GetObjectAs<TVClass_UGL_Conf_DefaultMacros>(12);
}

// Makes the column name under which a property is kept in a layer table. Standard 3 and property
// 12 give "UGL_0003_0012". The underscore between the numbers keeps names distinct even when an id
// has five digits. Stored tables depend on this pattern, so changing it would break the link to
// their columns.
QString TVClass_UGL_Conf_Standard::PropertyFieldName(quint16 APropertyID) const {
  return QStringLiteral("UGL_") + Digits4(StandardID()) + QLatin1Char('_') + Digits4(APropertyID);
}

// Adds one text column per property, in collection order. CreateLayerTableStructure calls it for
// each standard, and the standard's id in the column name keeps equal property ids of two
// standards apart.
void TVClass_UGL_Conf_Standard::AddPropertiesToFieldDefs(TVClass_FieldDefs* AFieldDefs) const {
  const TVClass_UGL_Conf_Properties* props = UGL_Conf_Properties();
  if (!AFieldDefs || !props) return;
  for (qint32 i = 0; i < props->Count(); ++i) {
    const TVClass_UGL_Conf_Property* p = props->Item(i);
    if (!p) continue;
    // The third argument is the readable title, such as "Basic - Colour", while the column name
    // carries only the ids.
    TVClass_FieldDef* f =
        AFieldDefs->AddTextFieldDef(PropertyFieldName(p->PropertyID()), 254, Name() + QStringLiteral(" - ") + p->Name());
    // A property with a dictionary passes it to the column together with option 4; without one the
    // option is 0. GetDictionaryDescriptor and GetVLQVarNames later read the dictionary back from
    // the column, so it has to be set here.
    if (!p->Dictionary().isEmpty()) {
      f->SetField_Dic(p->Dictionary());
      f->SetField_Opt(4);
    } else {
      f->SetField_Opt(0);
    }
  }
}

// Adds a column for each extended pair of sheets, named by the pair's macro and titled by its
// name.
void TVClass_UGL_Conf_Standard::AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const {
  const TVClass_UGL_Conf_ExtendedTransStyleSheets* ext = UGL_Conf_ExtendedTransStyleSheets();
  if (!AFieldDefs || !ext) return;
  for (qint32 i = 0; i < ext->Count(); ++i) {
    const TVClass_UGL_Conf_TransStyleSheets* pair = ext->Item(i);
    // A macro that already has a column is passed over. If two standards both define the same
    // macro, the column keeps the title from the standard handled first.
    if (!pair || AFieldDefs->FindFieldDef(pair->MacroName())) continue;
    TVClass_FieldDef* f = AFieldDefs->AddTextFieldDef(pair->MacroName(), 254, pair->Name());
    f->SetField_Grp(QStringLiteral("%UGLStyleSheet"));
  }
}

// Builds the display lines that go with AddSpecialTranslationStyleFields, for example "-}   Short
// [MACRO1]". Unlike that method it does not drop repeated macros, so the two can differ in count.
void TVClass_UGL_Conf_Standard::AddSpecialTranslationStyleFieldNames(QStringList& AList) const {
  const TVClass_UGL_Conf_ExtendedTransStyleSheets* ext = UGL_Conf_ExtendedTransStyleSheets();
  if (!ext) return;
  for (qint32 i = 0; i < ext->Count(); ++i)
    if (const auto* pair = ext->Item(i))
      AList.append(QStringLiteral("-}   ") + pair->Name() + QStringLiteral(" [") + pair->MacroName() + QLatin1Char(']'));
}

// The entry for $GEOLDESC$ is appended before the null test, so the list has at least this one
// choice even in a standard without extended sheets. The macro in brackets at the end is the part
// that identifies a style.
void TVClass_UGL_Conf_Standard::GetTranslationStyleNames(QStringList& AList) const {
  AList.append(GetMsgText(7766) + QStringLiteral(" [$GEOLDESC$]"));
  const TVClass_UGL_Conf_ExtendedTransStyleSheets* ext = UGL_Conf_ExtendedTransStyleSheets();
  if (!ext) return;
  for (qint32 i = 0; i < ext->Count(); ++i)
    if (const auto* pair = ext->Item(i))
      AList.append(pair->Name() + QStringLiteral(" [") + pair->MacroName() + QLatin1Char(']'));
}

// Starts with two line breaks because the text is meant to follow an error message. The standard's
// name always appears; the sheet's part is added when the sheet is given and its parent is a pair.
QString TVClass_UGL_Conf_Standard::GetStyleSheetErrorDescription(
    const TVClass_UGL_Conf_TransStyleSheet* AStyleSheet) const {
  QString s = QStringLiteral("\r\n\r\n") + GetMsgText(3946) + QStringLiteral(": ") + Name() + QStringLiteral("\r\n");
  // The sheet has no name of its own, so the name and macro come from the pair that contains it.
  // The cast gives null for any other parent, and the line is then left out.
  if (AStyleSheet)
    if (auto* pair = dynamic_cast<const TVClass_UGL_Conf_TransStyleSheets*>(AStyleSheet->ParentVardok))
      s += QStringLiteral("Stylesheet: ") + pair->Name() + QStringLiteral(" (") + pair->MacroName() +
           QStringLiteral(")\r\n");
  return s;
}

void TVClass_UGL_Conf_Standards::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UGL_Conf_Standard::StaticClass());
}

void TVClass_UGL_Conf_Standards::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  ItemCollection(O, TVClass_UGL_Conf_Standard::StaticClass());
}

TVClass_UGL_Conf_Standard* TVClass_UGL_Conf_Standards::Item(qint32 Index) const {
  return ItemAs<TVClass_UGL_Conf_Standard>(this, Index);
}

// Looks up by the StandardID in slot 1 and returns null when there is none.
TVClass_UGL_Conf_Standard* TVClass_UGL_Conf_Standards::FindStandard(quint16 AStandardID) const {
  return dynamic_cast<TVClass_UGL_Conf_Standard*>(CollectionClassItemByValue(1, TVardokVariant(AStandardID)));
}

// Clears the list first, then pairs each name with a pointer to its standard. The pointers are
// valid as long as this collection keeps the items.
void TVClass_UGL_Conf_Standards::AddItemNames(TVardokStringList& AList) const {
  AList.Clear();
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* s = Item(i)) AList.Add(s->Name(), s);
}

// ---- The configuration ------------------------------------------------------------------------------

void TVClass_UGL_Conf::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_UGL_Conf_Standards>(1, 1);
  InitVardokClass<TVClass_VersionHistory>(2, 0);
}

// Sets the members that live outside the numbered slots. ConfDescriptor starts empty and must be
// filled before CreateLayerTableStructure, which uses it as the table's title, or before names
// with a descriptor are requested.
void TVClass_UGL_Conf::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ConfDescriptor.clear();
  WithOutStreamVersion = false;
  UserTranslationStyles.clear();
}

void TVClass_UGL_Conf::FreeRuntimeData() {
  UserTranslationStyles.clear();
  inherited::FreeRuntimeData();
}

// Takes over the descriptor and the user styles, which the slots do not contain.
// WithOutStreamVersion is not copied, since it describes a load in progress and not the
// configuration. A source of another class leaves these members as they are.
void TVClass_UGL_Conf::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_UGL_Conf*>(Source)) {
    ConfDescriptor = s->ConfDescriptor;
    UserTranslationStyles = s->UserTranslationStyles;
  }
}

// Tells the stream code which identifier to expect. Normally that is STMIdf_UGLCONFIG; during an
// older load the first call answers with none.
TSTMIdf TVClass_UGL_Conf::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  // An older file has no header: the reader asks once and gets no identifier.
  if (WithOutStreamVersion) {
    // Cleared at the first question, so that any later call gets the normal identifier again.
    // FOlderFormRead keeps the fact that the older form was met.
    WithOutStreamVersion = false;
    FOlderFormRead = true;
    return STMIdf_None;
  }
  return STMIdf_UGLCONFIG;
}

// Reads both forms of the file. The start position is saved because the header test moves on in
// the stream, and each branch must begin at the same byte. FOlderFormRead is reset here, so it
// speaks for the latest load only.
void TVClass_UGL_Conf::LoadVardokClassFromStream(TVardokStream& S) {
  const qint64 start = S.Position();
  FOlderFormRead = false;
  if (S.HasCorrectHeader(STMIdf_UGLCONFIG)) {
    S.CheckStream(STMIdf_UGLCONFIG);  // refuses a newer version
    // Goes back to the header so that the inherited load reads it again itself, with GetStmIdf
    // giving the matching identifier.
    S.SetPosition(start);
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // Without a header the bytes just tested are already data, so reading has to start over from the
  // first one.
  S.SetPosition(start);
  // Must be set before the inherited load, which is where GetStmIdf gets asked.
  WithOutStreamVersion = true;
  // A named local lives until the method returns or throws, so it covers the entire inherited
  // load. As an unnamed temporary it would end before reading starts.
  TStreamStringFormatScope olderTexts(0);
  try {
    inherited::LoadVardokClassFromStream(S);
  } catch (...) {
    // Clears the flag before passing the exception on. If it stayed set, the next call of
    // GetStmIdf would answer that there is no identifier.
    WithOutStreamVersion = false;
    throw;
  }
  // Covers the case that the reader never asked, in which GetStmIdf had no chance to clear the
  // flag.
  WithOutStreamVersion = false;
}

TVClass_UGL_Conf_Standards* TVClass_UGL_Conf::GetUGL_Conf_Standards() const {
  return GetObjectAs<TVClass_UGL_Conf_Standards>(1);
}

TVClass_VersionHistory* TVClass_UGL_Conf::GetVersionHistory() const {
  return GetObjectAs<TVClass_VersionHistory>(2);
}

// Collects for each standard the interbedded dictionary, the unit symbol dictionary and then those
// of its properties, leaving out empty descriptors. The list is neither cleared nor freed of
// repeats: a dictionary used by three properties appears three times.
void TVClass_UGL_Conf::GetDictionaryList(QStringList& AList, TIntegerList* ALanguages) const {
  const TVClass_UGL_Conf_Standards* standards = GetUGL_Conf_Standards();
  if (!standards) return;
  for (qint32 i = 0; i < standards->Count(); ++i) {
    const TVClass_UGL_Conf_Standard* s = standards->Item(i);
    if (!s) continue;
    // Languages, in contrast, are entered once each, and only if the caller passed a list.
    if (ALanguages && !ALanguages->HasID(s->ClassLanguage())) ALanguages->Add(s->ClassLanguage());
    if (!s->InterbeddedDictionary().isEmpty()) AList.append(s->InterbeddedDictionary());
    if (!s->UnitSymbolDictionary().isEmpty()) AList.append(s->UnitSymbolDictionary());
    const TVClass_UGL_Conf_Properties* props = s->UGL_Conf_Properties();
    for (qint32 k = 0; props && k < props->Count(); ++k)
      if (const auto* p = props->Item(k))
        if (!p->Dictionary().isEmpty()) AList.append(p->Dictionary());
  }
}

// Builds a fresh layer table description on each call and hands it to the caller, who owns it. It
// begins as a copy of the system structure LOCDEPTN, takes the configuration's descriptor as
// title, and then gains the general text columns and, on request, one column per property. The
// order of these steps fixes the column order.
std::unique_ptr<TVClass_TableStructure> TVClass_UGL_Conf::CreateLayerTableStructure(
    bool AAddStandardProperties, const TVClass_FieldDef* ASystemFieldDef) const {
  const TVClass_TableStructure* system = SystemStructures()->GetSystemStructure(QStringLiteral("LOCDEPTN"));
  // With no system structure there is nothing to copy from, so callers have to expect null.
  if (!system) return nullptr;
  auto structure = TVClass_TableStructure::CreateRuntime();
  // Works on a copy, so that the titles, options and columns set below do not alter the shared
  // system structure.
  structure->AssignClass(system);
  TVClass_TableDescription* d = structure->Description();
  d->SetTab_Desc(ConfDescriptor);
  d->SetPlainDisplayName(ConfDescriptor);
  if (d->DisplayName_LocalizeStrings()) d->DisplayName_LocalizeStrings()->SetString(gstr_automatic, ConfDescriptor);
  d->SetTab_Opt(1280);
  d->SetTab_Type(2);
  TVClass_FieldDefs* fields = structure->FieldDefs();
  // Applies the units of the given field to both depth columns. Without such a field they keep
  // what the system structure defines.
  if (ASystemFieldDef) {
    for (const char* name : {"DEPTHFROM", "DEPTHTO"})
      if (TVClass_FieldDef* f = fields->FindFieldDef(QString::fromLatin1(name))) f->AssignSystemUnitDefs(ASystemFieldDef);
  }
  // These three columns get no dictionary here, so GetVLQVarNames leaves them out.
  for (const char* name : {"GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"})
    fields->AddTextFieldDef(QString::fromLatin1(name), 254, QString::fromLatin1(name));
  const TVClass_UGL_Conf_Standards* standards = GetUGL_Conf_Standards();
  // The first standard alone decides the table's language, even when others have a different one.
  // With standards of language 7 and 9 in that order the table gets 7; with no standard it gets 9.
  const TVClass_UGL_Conf_Standard* first = standards && standards->Count() > 0 ? standards->Item(0) : nullptr;
  d->SetTab_Language(quint16(first ? first->ClassLanguage() : 9));
  if (AAddStandardProperties && standards)
    for (qint32 i = 0; i < standards->Count(); ++i)
      if (const auto* s = standards->Item(i)) s->AddPropertiesToFieldDefs(fields);
  return structure;
}

// Builds the complete table including the property columns and reads the dictionary from the named
// column. For "UGL_0003_0012" that is the dictionary of property 12 in standard 3. The result is
// empty both for an unknown column and for one without a dictionary. As the table is rebuilt each
// time, avoid calling this in a tight loop.
QString TVClass_UGL_Conf::GetDictionaryDescriptor(const QString& AFieldName) const {
  std::unique_ptr<TVClass_TableStructure> s = CreateLayerTableStructure(true);
  if (!s) return QString();
  const TVClass_FieldDef* f = s->FieldDefs()->FindFieldDef(AFieldName);
  return f ? f->Field_Dic() : QString();
}

void TVClass_UGL_Conf::GetVLQVarNames(QStringList& AList) const {
  std::unique_ptr<TVClass_TableStructure> s = CreateLayerTableStructure(true);
  if (!s) return;
  const TVClass_FieldDefs* fields = s->FieldDefs();
  // Starts at index 2, so the first two columns are never listed, whatever dictionary they have.
  // This depends on the column order that CreateLayerTableStructure produces.
  for (qint32 i = 2; i < fields->Count(); ++i)
    if (const TVClass_FieldDef* f = fields->FieldDef(i))
      if (!f->Field_Dic().isEmpty()) AList.append(f->Field_Name());
}

// Passes the same field list to each standard in turn, which is how a macro repeated in a later
// standard is noticed and skipped.
void TVClass_UGL_Conf::AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const {
  const TVClass_UGL_Conf_Standards* standards = GetUGL_Conf_Standards();
  for (qint32 i = 0; standards && i < standards->Count(); ++i)
    if (const auto* s = standards->Item(i)) s->AddSpecialTranslationStyleFields(AFieldDefs);
}

void TVClass_UGL_Conf::AddSpecialTranslationStyleFieldNames(QStringList& AList) const {
  const TVClass_UGL_Conf_Standards* standards = GetUGL_Conf_Standards();
  for (qint32 i = 0; standards && i < standards->Count(); ++i)
    if (const auto* s = standards->Item(i)) s->AddSpecialTranslationStyleFieldNames(AList);
}

namespace {
// Visits the description types standard by standard, in stored order, skipping null entries. The
// visitor returns true to go on; false ends the walk through all standards, not just the current
// one. The standard passed to it is never null, because the types were obtained from it.
template <class F>
void ForEachDescriptionType(const TVClass_UGL_Conf& AConf, F&& AVisit) {
  const TVClass_UGL_Conf_Standards* standards = AConf.GetUGL_Conf_Standards();
  for (qint32 i = 0; standards && i < standards->Count(); ++i) {
    const TVClass_UGL_Conf_Standard* s = standards->Item(i);
    const TVClass_UGL_Conf_DescriptionTypes* types = s ? s->UGL_Conf_DescriptionTypes() : nullptr;
    for (qint32 k = 0; types && k < types->Count(); ++k)
      if (TVClass_UGL_Conf_DescriptionType* t = types->Item(k))
        if (!AVisit(s, t)) return;
  }
}
}  // namespace

// Counts through the visitor, so null entries are not included.
qint32 TVClass_UGL_Conf::CountDescriptionTypes() const {
  qint32 n = 0;
  ForEachDescriptionType(*this, [&](const TVClass_UGL_Conf_Standard*, TVClass_UGL_Conf_DescriptionType*) {
    ++n;
    return true;
  });
  return n;
}

// Compares the macro exactly, including case, whereas ClassIsValid treats macros that differ only
// in case as equal. In a valid configuration there is thus at most one match.
TVClass_UGL_Conf_DescriptionType* TVClass_UGL_Conf::FindDescriptionType(const QString& AMacro) const {
  TVClass_UGL_Conf_DescriptionType* found = nullptr;
  ForEachDescriptionType(*this, [&](const TVClass_UGL_Conf_Standard*, TVClass_UGL_Conf_DescriptionType* t) {
    if (t->DescriptionTypeDataSourceMacro() == AMacro) found = t;
    // Stops at the first match; going on could replace it by a later one.
    return !found;
  });
  return found;
}

// Clears the list and fills it with the macros. AddDescriptionTypesNames, by contrast, adds to
// what is there.
void TVClass_UGL_Conf::GetDescriptionTypeList(QStringList& AList) const {
  AList.clear();
  ForEachDescriptionType(*this, [&](const TVClass_UGL_Conf_Standard*, TVClass_UGL_Conf_DescriptionType* t) {
    AList.append(t->DescriptionTypeDataSourceMacro());
    return true;
  });
}

// Pairs each full name with a pointer to its type. With a descriptor the text becomes, for
// example, "Basic Short [CONF:MACRO1]", which lets types from several configurations stand in one
// list.
void TVClass_UGL_Conf::AddDescriptionTypesNames(TVardokStringList& AList, bool AWithDescriptor) const {
  ForEachDescriptionType(*this, [&](const TVClass_UGL_Conf_Standard*, TVClass_UGL_Conf_DescriptionType* t) {
    QString s = t->DescriptionTypeFullName();
    if (AWithDescriptor)
      s += QStringLiteral(" [") + ConfDescriptor + QLatin1Char(':') + t->DescriptionTypeDataSourceMacro() +
           QLatin1Char(']');
    AList.Add(s, t);
    return true;
  });
}

// Searches for clashes among all description types and ignores the class passed in. A name must be
// unique within its standard, a macro within the entire configuration: two standards may both have
// a type "Short", but not both the macro "MACRO1". The first clash ends both loops.
bool TVClass_UGL_Conf::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  quint16 msg = 0;
  QStringList macros;
  const TVClass_UGL_Conf_Standards* standards = GetUGL_Conf_Standards();
  for (qint32 i = 0; !msg && standards && i < standards->Count(); ++i) {
    const TVClass_UGL_Conf_Standard* s = standards->Item(i);
    const TVClass_UGL_Conf_DescriptionTypes* types = s ? s->UGL_Conf_DescriptionTypes() : nullptr;
    // Created anew for each standard, while the macro list outside the loop keeps growing. Moving
    // either one would change the scope of its check.
    QStringList names;
    for (qint32 k = 0; !msg && types && k < types->Count(); ++k) {
      const TVClass_UGL_Conf_DescriptionType* t = types->Item(k);
      if (!t) continue;
      // Case is ignored, so "Short" and "SHORT" clash. If the name and the macro both clash, the
      // name's message is the one reported.
      if (names.contains(t->DescriptionTypeName(), Qt::CaseInsensitive)) msg = 5619;
      else if (macros.contains(t->DescriptionTypeDataSourceMacro(), Qt::CaseInsensitive)) msg = 5628;
      // Entered after the comparison, since otherwise each type would clash with itself.
      names.append(t->DescriptionTypeName());
      macros.append(t->DescriptionTypeDataSourceMacro());
    }
  }
  if (!msg) return true;
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(msg);
  return false;
}
