/*
 * Implements a dictionary as a tree of persistent objects: codes with definitions for several
 * language standards, named parameters with the same structure, type records and a tree of nodes.
 * Each class creates its numbered properties in InitProperties; AfterInitProperties then derives
 * what is not stored, such as delimiter characters, sorted search lists and localised texts. A
 * text lookup goes from the code or parameter to its definition for a standard, where standard 0
 * means the dictionary's default, and ends in the localised child or the stored text. The search
 * lists of the code collection hold copies and positions, so they must be rebuilt after codes are
 * added, removed or reordered.
 */
#include "model/dictionaries/dictionary.h"

#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "core/codes.h"
#include "core/text_primitives.h"
#include "model/dictionaries/dictionary_legacy.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

// The number in braces is the property id that InitProperty, GetPVString and GetObjectAs use
// below, and id 0 describes the items of a collection. Id, type and name must agree with the
// matching InitProperties; changing an id here alone would make the accessors reach a different
// property.
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryDescription, TV_Vardok, 879,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "DefaultStandard", "TV_PropertyWord16"},
                       {5, "Delimiters", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeSign, TV_Vardok, 888,
                       {1, "Intensity", "TV_PropertyByte"},
                       {2, "Sign1", "TV_PropertyWord16"},
                       {3, "Sign2", "TV_PropertyWord16"},
                       {4, "SignColor", "TV_PropertyWord32"},
                       {5, "BackColor", "TV_PropertyWord32"},
                       {6, "BarWide", "TV_PropertyByte"},
                       {7, "PercentFormula", "TV_PropertyString"},
                       {8, "Transparent", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeGraphic, TV_Vardok, 919,
                       {1, "GraphicType", "TV_PropertyWord16"},
                       {2, "SymbolNumber", "TV_PropertyWord16"},
                       {3, "LineStyle", "TV_PropertyByte"},
                       {4, "DrawOrder", "TV_PropertyByte"},
                       {5, "TextAlign", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeGrammar, TV_Vardok, 918,
                       {1, "UseGrammar", "TV_PropertyByte"},
                       {2, "GrammarType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeTypes, TV_Vardok, 924,
                       {1, "Types", "TVClass_IDList"},
                       {2, "Transitions", "TVClass_IDList"},
                       {3, "Attributes", "TVClass_IDList"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeDef, TV_Vardok, 738,
                       {1, "CodeStandard", "TV_PropertyWord16"},
                       {2, "Long", "TV_PropertyString"},
                       {3, "Norm", "TV_PropertyString"},
                       {4, "Sign", "TVClass_DictionaryCodeSign"},
                       {5, "Graphic", "TVClass_DictionaryCodeGraphic"},
                       {6, "Grammar", "TVClass_DictionaryCodeGrammar"},
                       {7, "Long_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodeDefs, TV_Vardok, 739,
                       {0, "CodeDefs", "TVClass_DictionaryCodeDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCode, TV_Vardok, 736,
                       {1, "Code", "TV_PropertyString"},
                       {2, "CodeDB", "TV_PropertyString"},
                       {3, "CodeBaseOptions", "TV_PropertyWord32"},
                       {4, "CodeDefs", "TVClass_DictionaryCodeDefs"},
                       {5, "TranslateNumberType", "TV_PropertyByte"},
                       {6, "CodeGroupOptions", "TV_PropertyWord32"},
                       {7, "SymbolLogGroup", "TV_PropertyByte"},
                       {8, "CodeTypes", "TVClass_DictionaryCodeTypes"},
                       {9, "CodeCategories", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryCodes, TV_Vardok, 737,
                       {0, "Codes", "TVClass_DictionaryCode"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryParamDef, TV_Vardok, 920,
                       {1, "ParamDefStandard", "TV_PropertyWord16"},
                       {2, "Content", "TV_PropertyString"},
                       {3, "Norm", "TV_PropertyString"},
                       {4, "Content_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryParamDefs, TV_Vardok, 921,
                       {0, "ParamDefs", "TVClass_DictionaryParamDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryParam, TV_Vardok, 922,
                       {1, "ParamName", "TV_PropertyString"},
                       {2, "ParamDefs", "TVClass_DictionaryParamDefs"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryParams, TV_Vardok, 923,
                       {0, "Params", "TVClass_DictionaryParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryTypeParam, TV_Vardok, 925,
                       {1, "TypeID", "TV_PropertyWord32"},
                       {2, "TypeName", "TV_PropertyString"},
                       {3, "TypeOption", "TV_PropertyWord32"},
                       {4, "TypeTypes", "TVClass_DictionaryCodeTypes"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryTypeParams, TV_Vardok, 926,
                       {0, "TypeParams", "TVClass_DictionaryTypeParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryTreeNodes, TV_Vardok, 587,
                       {0, "Nodes", "TVClass_DictionaryTreeNode"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryTreeNode, TV_Vardok, 586,
                       {1, "NodeType", "TV_PropertyByte"},
                       {2, "NodeName", "TV_PropertyString"},
                       {3, "NodeData", "TV_PropertyString"},
                       {4, "ChildNodes", "TVClass_DictionaryTreeNodes"},
                       {5, "NodeCategories", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryTree, TV_Vardok, 588,
                       {1, "RootNode", "TVClass_DictionaryTreeNode"})
VARDOK_IMPLEMENT_CLASS(TVClass_Dictionary, TV_Vardok, 878,
                       {1, "Description", "TVClass_DictionaryDescription"},
                       {2, "Codes", "TVClass_DictionaryCodes"},
                       {3, "Params", "TVClass_DictionaryParams"},
                       {4, "TypeParams", "TVClass_DictionaryTypeParams"},
                       {5, "DictionaryTree", "TVClass_DictionaryTree"})

namespace {

// Frame options 9: all buttons, no work button.
void DictionaryCollectionInfo(TCollectionOptions& O, TV_VardokClass AItemClass,
                              quint16 AMinItems) {
  // Shared by the collection classes below, which call their inherited version first and then
  // this, so these settings win over the inherited ones.
  O.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  O.CollectionClass = AItemClass;
  O.HintRes = 3256;
  // The callers pass 1, except the tree nodes, which pass 0 because a node may have no children.
  O.MinItemCount = AMinItems;
}

// Maps a language standard to the resource language its text is written in. Without the global
// translation table it answers German, so texts can still be filed under a definite language.
TResourceLanguage ResourceLanguageOf(quint16 AStandard) {
  return VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(AStandard)
                                : gstr_german;
}

// Fills AList with the standards to try for a language. Without the translation table the list
// stays as it was; a caller that passes an empty list then finds no text and falls back to the
// default definition.
void SearchIDsOf(TResourceLanguage ALanguage, TIntegerList& AList) {
  if (VardokTranslationTypes) VardokTranslationTypes->PrepareSearchIDs(ALanguage, AList);
}

TResourceLanguage UILanguage() { return CurrentUILanguage; }

// Input-language text: the own text of the localised child when it has one, else
// the stored text (the localised child is filled from it on load).
QString LocalizedText(const TV_Vardok* ADef, qint32 AStoredIdent, qint32 ALocalIdent) {
  // The stored text is the starting value, so a missing or empty localised child still yields
  // something to show.
  QString s = ADef->GetPVString(AStoredIdent);
  auto* ls = ADef->GetObjectAs<TVClass_LocalizeStrings>(ALocalIdent);
  if (ls && ls->Count() > 0) {
    const QString ui = ls->GetUIString(gstr_automatic);
    // An empty localised text does not hide the stored one.
    if (!ui.isEmpty()) s = ui;
  }
  return s;
}

}  // namespace

// ---- TVClass_DictionaryDescription -------------------------------------------------------------

void TVClass_DictionaryDescription::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyWord16>(4);
  InitProperty<TV_PropertyString>(5);
}

// The delimiter characters are plain members, not properties, so they have to be derived again
// once the stored options and delimiter string are in place.
void TVClass_DictionaryDescription::AfterInitProperties() {
  inherited::AfterInitProperties();
  PrepareDelimiters();
}

void TVClass_DictionaryDescription::GetJSONExportPropertyNames(QStringList& AList) const {
  // Assignment replaces whatever the list held, so a new property does not reach the JSON export
  // until its name is added here. The same holds for the other overrides of this method.
  AList = {QStringLiteral("Descriptor"), QStringLiteral("DisplayName"), QStringLiteral("Options"),
           QStringLiteral("DefaultStandard"), QStringLiteral("Delimiters")};
}

// Stores the string and derives the characters at once; writing property 5 directly would leave
// the Dic_Cut members on the old delimiters.
void TVClass_DictionaryDescription::SetDelimiters(const QString& V) {
  SetPVString(5, V);
  PrepareDelimiters();
}

// Splits the delimiter string into its roles, depending on option bit 8. With the bit set, "/,"
// gives main '/' and definition ','. With the bit clear, the same string gives definition '/' and
// no main delimiter.
void TVClass_DictionaryDescription::PrepareDelimiters() {
  const QString d = Delimiters();
  Dic_CutChar = d;
  // Both are reset first, so a shorter string or a changed option does not leave a character from
  // an earlier call; QChar(0) means that there is no such delimiter.
  Dic_CutMain = QChar(0);
  Dic_CutDef = QChar(0);
  if (OptionBit(8)) {
    // The length tests allow an empty or one-character string: "/" with bit 8 set gives a main
    // delimiter and leaves the definition delimiter at 0.
    if (d.size() >= 1) Dic_CutMain = d[0];
    if (d.size() >= 2) Dic_CutDef = d[1];
  } else if (!d.isEmpty()) {
    Dic_CutDef = d[0];
  }
}

// Decides by the descriptor alone: a name that starts with %IMD in either case, or one of the two
// fixed names.
bool TVClass_DictionaryDescription::IsInMem() const {
  const QString d = Descriptor();
  return d.startsWith(QLatin1String("%IMD"), Qt::CaseInsensitive) ||
         StrSameTextAscii(d, u"$GEGTYPE") || StrSameTextAscii(d, u"$GEGBEHA");
}

// Takes over five selected option bits from AOptions and keeps the others. The mask is 8 + 16 +
// 1024 + 2048 + 4096 = 7192, so with current options 1 and AOptions 10 the result is 1 + 8 = 9:
// bit 1 of AOptions lies outside the mask and is dropped.
void TVClass_DictionaryDescription::SetSystemOptions(quint32 AOptions) {
  constexpr quint32 mask = (1u << 3) | (1u << 4) | (1u << 10) | (1u << 11) | (1u << 12);
  SetOptions((Options() & ~mask) | (AOptions & mask));
  PrepareDelimiters();
}

// ---- Sign, graphic, grammar, types ---------------------------------------------------------------

void TVClass_DictionaryCodeSign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyWord16>(2);
  InitProperty<TV_PropertyWord16>(3);
  InitProperty<TV_PropertyWord32>(4);
  // Defaults are written under the condition that InitProperty returns true; setting them
  // unconditionally would overwrite a value the property already holds. The other InitProperties
  // methods with a default follow the same pattern.
  if (InitProperty<TV_PropertyWord32>(5)) SetPVWord32(5, SignWhiteColor);
  if (InitProperty<TV_PropertyByte>(6)) SetPVByte(6, 100);
  InitProperty<TV_PropertyString>(7);
  if (InitProperty<TV_PropertyByte>(8)) SetPVBoolean(8, false);
}

void TVClass_DictionaryCodeSign::DrawSign(TDrawSign& ASign) const {
  ASign.Reset();
  // Sign2 equal to 0 means there is no second sign. MainSignC must match the number of MainSign
  // entries filled here, 2 for a pair and 1 for a single sign.
  if (Sign2() != 0) {
    ASign.MainSign[0] = {Sign1(), 3};
    ASign.MainSign[1] = {Sign2(), 3};
    ASign.MainSignC = 2;
  } else {
    ASign.MainSign[0] = {Sign1(), 1};
    ASign.MainSignC = 1;
  }
  ASign.BackColor = BackColor();
  ASign.SignColor = SignColor();
  ASign.Transparent = Transparent();
}

void TVClass_DictionaryCodeGraphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyWord16>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
}

void TVClass_DictionaryCodeGrammar::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Starts as unknown, so a fresh grammar entry does not claim a type that nobody has chosen.
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gcgrat_unknown);
}

void TVClass_DictionaryCodeGrammar::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("UseGrammar"), QStringLiteral("GrammarType")};
}

// The three lists have the same class and differ just by id, so the ids here must stay in step
// with the accessors below: 1 types, 2 transitions, 3 attributes.
void TVClass_DictionaryCodeTypes::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_IDList>(1);
  InitVardokClass<TVClass_IDList>(2);
  InitVardokClass<TVClass_IDList>(3);
}

void TVClass_DictionaryCodeTypes::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Types"), QStringLiteral("Transitions"), QStringLiteral("Attributes")};
}

TVClass_IDList* TVClass_DictionaryCodeTypes::Types() const { return GetObjectAs<TVClass_IDList>(1); }
TVClass_IDList* TVClass_DictionaryCodeTypes::Transitions() const {
  return GetObjectAs<TVClass_IDList>(2);
}
TVClass_IDList* TVClass_DictionaryCodeTypes::Attributes() const {
  return GetObjectAs<TVClass_IDList>(3);
}

// True as soon as one of the three lists has an entry. A missing list counts as empty.
bool TVClass_DictionaryCodeTypes::HasTypeInfo() const {
  for (TVClass_IDList* l : {Types(), Transitions(), Attributes()})
    if (l && l->Count() > 0) return true;
  return false;
}

// ---- TVClass_DictionaryCodeDef -------------------------------------------------------------------

void TVClass_DictionaryCodeDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_DictionaryCodeSign>(4);
  InitVardokClass<TVClass_DictionaryCodeGraphic>(5);
  InitVardokClass<TVClass_DictionaryCodeGrammar>(6);
  InitVardokClass<TVClass_LocalizeStrings>(7);
}

// Carries the stored text over into the localised child, so that Long() and the localised editing
// work on the same text.
void TVClass_DictionaryCodeDef::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* ls = Long_LocalizeStrings();
  // Only an empty child is filled; translations that are already there stay untouched. The text
  // goes under the language of this definition's standard, or German when there is no translation
  // table.
  if (ls && ls->Count() == 0 && !LongStream().isEmpty())
    ls->SetString(ResourceLanguageOf(CodeStandard()), LongStream());
}

// Standard 0 gets a fixed message text instead of a table lookup; for other standards the result
// is empty when the translation table does not exist.
QString TVClass_DictionaryCodeDef::GetUserClassName() const {
  if (CodeStandard() == 0) return GetMsgText(3469);
  return VardokTranslationTypes ? VardokTranslationTypes->GetTypeName(CodeStandard()) : QString();
}

void TVClass_DictionaryCodeDef::GetJSONExportPropertyNames(QStringList& AList) const {
  // Sign and Graphic are properties of this class too, but they are not part of this export list.
  AList = {QStringLiteral("CodeStandard"), QStringLiteral("Long"), QStringLiteral("Norm"),
           QStringLiteral("Long_LocalizeStrings"), QStringLiteral("Grammar")};
}

// Property 2 is the stored text and property 7 its localised child, which wins when it has a text.
QString TVClass_DictionaryCodeDef::Long() const { return LocalizedText(this, 2, 7); }

// Writes both places. Since Long() prefers the localised child, changing the stored text alone
// could leave the old text visible.
void TVClass_DictionaryCodeDef::SetLong(const QString& V) {
  SetPVString(2, V);
  if (TVClass_LocalizeStrings* ls = Long_LocalizeStrings()) ls->SetUIString(V);
}

TVClass_DictionaryCodeSign* TVClass_DictionaryCodeDef::Sign() const {
  return GetObjectAs<TVClass_DictionaryCodeSign>(4);
}
TVClass_DictionaryCodeGraphic* TVClass_DictionaryCodeDef::Graphic() const {
  return GetObjectAs<TVClass_DictionaryCodeGraphic>(5);
}
TVClass_DictionaryCodeGrammar* TVClass_DictionaryCodeDef::Grammar() const {
  return GetObjectAs<TVClass_DictionaryCodeGrammar>(6);
}
TVClass_LocalizeStrings* TVClass_DictionaryCodeDef::Long_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(7);
}

// The reverse of AfterInitProperties: copies the localised text for this definition's own language
// back into the stored property.
void TVClass_DictionaryCodeDef::SetLongStream() {
  TVClass_LocalizeStrings* ls = Long_LocalizeStrings();
  if (!ls) return;
  const QString s = ls->GetString(ResourceLanguageOf(CodeStandard()));
  // An empty localised text is ignored, so a missing translation does not erase the stored text.
  if (!s.isEmpty()) SetPVString(2, s);
}

// Cuts off a trailing comment in square brackets. "Sand [fine]" has its bracket at position 5, so
// "Sand " is kept and trimmed to "Sand". The last bracket counts: "A [b] [c]" becomes "A [b]". A
// closing bracket is not looked for.
QString TVClass_DictionaryCodeDef::LongWithoutComment() const {
  const QString s = Long();
  const qint32 p = s.lastIndexOf(QLatin1Char('['));
  // Covers two cases: -1 when there is no bracket, and 0 when the text starts with one. "[fine]"
  // is therefore returned whole instead of becoming empty.
  if (p <= 0) return s;
  return StrTrimRightBlanks(s.left(p));
}

// ---- TVClass_DictionaryCodeDefs ------------------------------------------------------------------

void TVClass_DictionaryCodeDefs::InitProperties() {
  inherited::InitProperties();
  // The item class must be the one GetCollectionClassInfo names and Def casts to; otherwise Def
  // would return null for the loaded items.
  LoadClassCollection(TVClass_DictionaryCodeDef::StaticClass());
}

void TVClass_DictionaryCodeDefs::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DictionaryCollectionInfo(O, TVClass_DictionaryCodeDef::StaticClass(), 1);
}

// The cast yields null for an item of another class, which is why the loops over this collection
// test the pointer.
TVClass_DictionaryCodeDef* TVClass_DictionaryCodeDefs::Def(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryCodeDef*>(CollectionItemClass(Index));
}

// A linear scan that returns the first definition with this standard, or null. The pointer belongs
// to the collection and is no longer usable once RemoveCodeDef has freed that definition.
TVClass_DictionaryCodeDef* TVClass_DictionaryCodeDefs::FindCodeDef(quint16 AStandard) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryCodeDef* d = Def(i); d && d->CodeStandard() == AStandard) return d;
  return nullptr;
}

// A negative language id means that no default is known. It must be caught before the cast,
// because as quint16 the value -1 would become 65535 and be searched for as a standard.
TVClass_DictionaryCodeDef* TVClass_DictionaryCodeDefs::DefaultCodeDef() const {
  const qint32 lang = GetLanguageID();
  return lang < 0 ? nullptr : FindCodeDef(static_cast<quint16>(lang));
}

// Makes sure there is a definition for the default language. Without a known language it adds
// nothing, so callers still have to expect null from DefaultCodeDef.
void TVClass_DictionaryCodeDefs::CheckDefaultItem() {
  const qint32 lang = GetLanguageID();
  if (lang >= 0 && !DefaultCodeDef()) LanguageCodeDefNeeded(static_cast<quint16>(lang));
}

// Finds or creates: the search comes first, so repeated calls with the same standard return the
// same definition and do not add a second one. A new definition has its standard set but no text
// yet.
TVClass_DictionaryCodeDef* TVClass_DictionaryCodeDefs::LanguageCodeDefNeeded(quint16 AStandard) {
  if (TVClass_DictionaryCodeDef* d = FindCodeDef(AStandard)) return d;
  auto* d = AddClassToCollection<TVClass_DictionaryCodeDef>();
  d->SetCodeStandard(AStandard);
  return d;
}

// Does nothing when the standard is not present, so RemoveLanguage can call it for each code
// without checking first.
void TVClass_DictionaryCodeDefs::RemoveCodeDef(quint16 AStandard) {
  if (TVClass_DictionaryCodeDef* d = FindCodeDef(AStandard)) FreeCollectionItem(d);
}

// Copies the complete definition, not just the text, and then relabels it. Does nothing when there
// is no definition for AFrom.
void TVClass_DictionaryCodeDefs::CopyCodeDef(quint16 AFrom, quint16 ATo) {
  TVClass_DictionaryCodeDef* from = FindCodeDef(AFrom);
  if (!from) return;
  auto* copy = static_cast<TVClass_DictionaryCodeDef*>(AddClassCopyToCollection(from));
  // Until this line the copy still carries the source's standard, and FindCodeDef could not tell
  // the two apart by it.
  copy->SetCodeStandard(ATo);
}

// ---- TVClass_DictionaryCode ---------------------------------------------------------------------

void TVClass_DictionaryCode::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitVardokClass<TVClass_DictionaryCodeDefs>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, dctnu_Empty);
  InitProperty<TV_PropertyWord32>(6);
  InitProperty<TV_PropertyByte>(7);
  InitVardokClass<TVClass_DictionaryCodeTypes>(8);
  InitProperty<TV_PropertyString>(9);
}

void TVClass_DictionaryCode::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Code"), QStringLiteral("CodeBaseOptions"), QStringLiteral("CodeDefs"),
           QStringLiteral("TranslateNumberType"), QStringLiteral("CodeTypes")};
}

// The collection is ordered and searched by the code text, so SEARCH_SearchCode has to pass a key
// of this same kind.
TVardokVariant TVClass_DictionaryCode::GetSortValue() const { return TVardokVariant(Code()); }

// Gives a newly added code its default definition. CODE_Add relies on this: its text setters have
// nowhere to write when no default definition exists.
void TVClass_DictionaryCode::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  if (TVClass_DictionaryCodeDefs* defs = CodeDefs()) defs->CheckDefaultItem();
}

TVClass_DictionaryCodeDefs* TVClass_DictionaryCode::CodeDefs() const {
  return GetObjectAs<TVClass_DictionaryCodeDefs>(4);
}
TVClass_DictionaryCodeTypes* TVClass_DictionaryCode::CodeTypes() const {
  return GetObjectAs<TVClass_DictionaryCodeTypes>(8);
}

// Empty both when there is no default definition and when that definition has no text; the result
// does not tell these cases apart.
QString TVClass_DictionaryCode::DefaultLong() const {
  TVClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr;
  return d ? d->Long() : QString();
}

// Writes to an existing default definition and creates none. Without one the text is dropped
// silently, so CheckDefaultItem has to have run before.
void TVClass_DictionaryCode::SetDefaultLong(const QString& V) {
  if (TVClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr)
    d->SetLong(V);
}

QString TVClass_DictionaryCode::DefaultNormText() const {
  TVClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr;
  return d ? d->Norm() : QString();
}

void TVClass_DictionaryCode::SetDefaultNormText(const QString& V) {
  if (TVClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr)
    d->SetNorm(V);
}

// Sets or clears one bit and keeps the rest. From options 5, setting bit 1 gives 7 and clearing
// bit 0 gives 4. Bit must be in the range 0 to 31, or the shift is undefined.
void TVClass_DictionaryCode::SetBaseOption(qint32 Bit, bool V) {
  const quint32 o = CodeBaseOptions();
  SetCodeBaseOptions(V ? (o | (1u << Bit)) : (o & ~(1u << Bit)));
}

// Turns the option bits 0 to 5 into a number from 1 to 6, with 0 for none. The lowest set bit
// wins: if bits 2 and 4 are set, the result is 3.
qint32 TVClass_DictionaryCode::CodeGroupOptionType() const {
  for (qint32 b = 0; b <= 5; ++b)
    if (HasCodeGroupOption(b)) return b + 1;
  return 0;
}

// Replaces the whole option word with at most one bit: 3 gives 1 << 2 = 4, while 0, negative
// values and values above 6 clear it. Bits outside the first six are lost too.
void TVClass_DictionaryCode::SetCodeGroupOptionType(qint32 V) {
  SetCodeGroupOptions(V >= 1 && V <= 6 ? (1u << (V - 1)) : 0);
}

namespace {
// Word bits of the older option word and the number types they stand for.
struct TNumberTypeBit {
  // Position in the older word, counted from 0 and used as a shift amount.
  qint32 Bit;
  TDictCodeTranslateNumberType Type;
};
// In the order in which a set bit decides the number type.
constexpr TNumberTypeBit NumberTypeBits[] = {{3, dctnu_Anteil1}, {4, dctnu_Anteil2},
                                             {2, dctnu_Menge1},  {8, dctnu_Menge2},
                                             {9, dctnu_Qualitaet}, {10, dctnu_Menge3}};
// Word bit -> CodeBaseOptions bit of the four options the older form keeps.
struct TOptionBit {
  // Position in the older word. It differs from OptionBit in all four table entries, so the word
  // cannot simply be copied into CodeBaseOptions.
  qint32 WordBit;
  qint32 OptionBit;
};
// Each pair is read in both directions, by GetObjectCodeOpt and SetObjectCodeOpt, so one change
// here keeps the two consistent. The word bits must not overlap those in NumberTypeBits.
constexpr TOptionBit LegacyOptionBits[] = {{1, 2}, {5, 0}, {6, 1}, {7, 3}};
}  // namespace

// Builds the older option word from the number type and four base options. Number type
// dctnu_Anteil1 gives bit 3 and base option 2 gives bit 1, so both together yield 8 + 2 = 10. A
// type without a table entry adds no bit.
quint32 TVClass_DictionaryCode::GetObjectCodeOpt() const {
  quint32 w = 0;
  for (const auto& nb : NumberTypeBits)
    if (TranslateNumberType() == nb.Type) w |= 1u << nb.Bit;
  for (const auto& ob : LegacyOptionBits)
    if (BaseOption(ob.OptionBit)) w |= 1u << ob.WordBit;
  return w;
}

// The inverse of GetObjectCodeOpt. The word 10 turns base option 2 on, turns options 0, 1 and 3
// off and selects dctnu_Anteil1. Base options not in the table keep their values.
void TVClass_DictionaryCode::SetObjectCodeOpt(quint32 AOpt) {
  for (const auto& ob : LegacyOptionBits) SetBaseOption(ob.OptionBit, (AOpt >> ob.WordBit) & 1u);
  // Stays in force when no number type bit is set, so an earlier type is reset and not kept.
  TDictCodeTranslateNumberType t = dctnu_Empty;
  for (const auto& nb : NumberTypeBits)
    if ((AOpt >> nb.Bit) & 1u) {
      t = nb.Type;
      // The first match in table order decides. If bits 3 and 4 are both set, the word 24, the
      // type is dctnu_Anteil1.
      break;
    }
  SetTranslateNumberType(t);
}

// Returns the text for exactly this standard, with 0 for the default. There is no fallback to
// another language here; the callers add that themselves.
QString TVClass_DictionaryCode::TranslationLong(quint16 AStandard, bool ARemoveComment) const {
  TVClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return QString();
  TVClass_DictionaryCodeDef* d = AStandard == 0 ? defs->DefaultCodeDef() : defs->FindCodeDef(AStandard);
  if (!d) return QString();
  return ARemoveComment ? d->LongWithoutComment() : d->Long();
}

QString TVClass_DictionaryCode::LongOverStandards(const TIntegerList& AStandards,
                                                  bool ARemoveComment) const {
  // The order of the list is the order of preference. A standard whose definition is missing or
  // has no text is passed over, so the first usable text wins.
  for (qint32 s : AStandards) {
    const QString t = TranslationLong(static_cast<quint16>(s), ARemoveComment);
    if (!t.isEmpty()) return t;
  }
  return QString();
}

QString TVClass_DictionaryCode::TranslationLong(quint16 AStandard, bool AUseInputLanguage,
                                                bool AUseUILanguage) const {
  // With both flags off this is a plain lookup by standard with the comment removed. With either
  // flag on, AStandard plays no part: the language decides, and the fallback is standard 0.
  if (!AUseInputLanguage && !AUseUILanguage) return TranslationLong(AStandard, true);
  TResourceLanguage lang = UILanguage();
  // The input language takes precedence over the UI language, unless it is set to automatic; then
  // the UI language stays in use.
  if (AUseInputLanguage && DataInputLanguage != gstr_automatic) lang = DataInputLanguage;
  TIntegerList ids;
  SearchIDsOf(lang, ids);
  const QString t = LongOverStandards(ids, true);
  // With no text in any of the language's standards, the default definition is used, again without
  // its comment.
  return t.isEmpty() ? TranslationLong(0, true) : t;
}

QString TVClass_DictionaryCode::TranslationNorm(quint16 AStandard) const {
  TVClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return QString();
  TVClass_DictionaryCodeDef* d = AStandard == 0 ? defs->DefaultCodeDef() : defs->FindCodeDef(AStandard);
  if (!d) return QString();
  const QString n = d->Norm();
  // A single blank is written as a blank in quotes, three characters, and turned back here. This
  // keeps a norm text that is a blank apart from one that is empty.
  return n == QLatin1String("' '") ? QStringLiteral(" ") : n;
}

// The text in the input language, without its bracketed comment. SEARCH_CodeByInputLong compares
// against this result, so the text searched for must not contain the comment either.
QString TVClass_DictionaryCode::TranslationInputLong() const {
  const QString t = TranslationLong(0, true, false);
  return t.isEmpty() ? TranslationLong(0, true) : t;
}

namespace {
// Tests whether a comma-separated list contains a category. An empty list or an empty category
// means no restriction and gives true.
bool CategoryListHas(const QString& AList, const QString& ACategory) {
  if (ACategory.isEmpty() || AList.isEmpty()) return true;
  for (const QString& part : AList.split(QLatin1Char(',')))
    if (StrSameTextAscii(StrTrimBlanks(part), ACategory)) return true;
  return false;
}
}  // namespace

bool TVClass_DictionaryCode::CodeHasInputCategory(const QString& ACategory) const {
  return CategoryListHas(CodeCategories(), ACategory);
}

// Unlike the TranslationLong variants used for input, this keeps the bracketed comment. The
// default text is used on request, or when none of the standards has a text.
QString TVClass_DictionaryCode::FindLong(bool AUseDefaultLong, const TIntegerList& AStandards) const {
  if (AUseDefaultLong) return DefaultLong();
  const QString t = LongOverStandards(AStandards, false);
  return t.isEmpty() ? DefaultLong() : t;
}

// The tests run from left to right, so a missing child object gives false and is not dereferenced.
bool TVClass_DictionaryCode::HasTypeID(qint32 AID) const {
  return CodeTypes() && CodeTypes()->Types() && CodeTypes()->Types()->HasID(AID);
}

bool TVClass_DictionaryCode::HasAttributeID(qint32 AID) const {
  return CodeTypes() && CodeTypes()->Attributes() && CodeTypes()->Attributes()->HasID(AID);
}

// True when one of this code's type ids appears among the attribute ids of AOther. With types 3
// and 7 here and attribute 7 there, it holds. The relation has a direction: swapping the two codes
// compares different lists.
bool TVClass_DictionaryCode::AllowedAttributeOf(const TVClass_DictionaryCode* AOther) const {
  if (!AOther || !CodeTypes() || !CodeTypes()->Types()) return false;
  const TVClass_IDList* types = CodeTypes()->Types();
  for (qint32 i = 0; i < types->Count(); ++i)
    if (AOther->HasAttributeID(types->GetID(i))) return true;
  return false;
}

// ---- TVClass_DictionaryCodes ---------------------------------------------------------------------

void TVClass_DictionaryCodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryCode::StaticClass());
}

// The items are loaded by now, so the sort order and the search lists can be derived from them.
void TVClass_DictionaryCodes::AfterInitProperties() {
  inherited::AfterInitProperties();
  PrepareRuntimes();
}

void TVClass_DictionaryCodes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DictionaryCollectionInfo(O, TVClass_DictionaryCode::StaticClass(), 1);
}

TVClass_DictionaryCode* TVClass_DictionaryCodes::Code(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryCode*>(CollectionItemClass(Index));
}

// The sort must come first, because PrepareLongReferences stores collection positions that a later
// sort would make wrong. The list of codes ending in a digit is not built here; TVClass_Dictionary
// does that when its option asks for it.
void TVClass_DictionaryCodes::PrepareRuntimes() {
  SortUp(false);
  PrepareLongReferences();
  PrepareLanguageList();
}

// Builds a list of default texts sorted by text, each with the position of its code, so that
// SearchLong can use a binary search while the collection itself stays sorted by code.
void TVClass_DictionaryCodes::PrepareLongReferences() {
  FLongReferences.clear();
  FLongReferences.reserve(static_cast<size_t>(Count()));
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DictionaryCode* c = Code(i);
    // An item that is not a code still gets an entry with an empty text, so the list has as many
    // entries as the collection.
    FLongReferences.push_back({c ? c->DefaultLong() : QString(), i});
  }
  // Equal texts keep their collection order.
  std::stable_sort(FLongReferences.begin(), FLongReferences.end(),
                   [](const TLongItem& a, const TLongItem& b) {
                     // SearchLong must use this same comparison. A different case rule or a
                     // locale-aware order there would make its binary search miss texts that
                     // exist.
                     return QString::compare(a.DefaultLong, b.DefaultLong, Qt::CaseSensitive) < 0;
                   });
}

// Binary search in the sorted texts. With Kies, Sand and Ton, "Sand" gives true and index 1, while
// "Schluff" gives false and index 2, the place where it would be inserted.
bool TVClass_DictionaryCodes::SearchLong(const QString& AText, qint32& AIndex) const {
  auto it = std::lower_bound(FLongReferences.begin(), FLongReferences.end(), AText,
                             [](const TLongItem& a, const QString& t) {
                               return QString::compare(a.DefaultLong, t, Qt::CaseSensitive) < 0;
                             });
  // A position in FLongReferences, not in the collection. It equals the list size when AText sorts
  // after all entries, so check it before using it as an index.
  AIndex = static_cast<qint32>(it - FLongReferences.begin());
  return it != FLongReferences.end() && it->DefaultLong == AText;
}

// Collects the codes whose last character is a digit, sorted and without duplicates.
void TVClass_DictionaryCodes::PrepareExtIntCodes() {
  ExtIntCodes.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DictionaryCode* c = Code(i);
    if (!c) continue;
    const QString code = c->Code();
    // The emptiness test must come first, because back() on an empty string is not allowed. Only
    // the ASCII digits 0 to 9 count.
    if (!code.isEmpty() && code.back() >= QLatin1Char('0') && code.back() <= QLatin1Char('9'))
      ExtIntCodes.append(code);
  }
  std::sort(ExtIntCodes.begin(), ExtIntCodes.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
  // std::unique removes neighbouring duplicates only, so it depends on the sort just before.
  ExtIntCodes.erase(std::unique(ExtIntCodes.begin(), ExtIntCodes.end()), ExtIntCodes.end());
}

// Gathers each standard that occurs in a code definition once, in order of first appearance. A
// language used solely by parameters does not show up here.
void TVClass_DictionaryCodes::PrepareLanguageList() {
  FLanguages.Clear();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_DictionaryCode* c = Code(i);
    if (!c || !c->CodeDefs()) continue;
    for (qint32 j = 0; j < c->CodeDefs()->Count(); ++j)
      if (TVClass_DictionaryCodeDef* d = c->CodeDefs()->Def(j); d && !FLanguages.Contains(d->CodeStandard()))
        FLanguages.Add(d->CodeStandard());
  }
}

// Finds a code through the collection's own search on the sort value. That search relies on the
// order set by PrepareRuntimes, so the codes have to be sorted.
TVClass_DictionaryCode* TVClass_DictionaryCodes::SEARCH_SearchCode(const QString& ACode,
                                                                   bool AIgnoreCase) const {
  qint32 index = 0;
  if (!Search(TVardokVariant(ACode), index, AIgnoreCase)) return nullptr;
  return Code(index);
}

qint32 TVClass_DictionaryCodes::SEARCH_CodeIndexByDefaultLong(const QString& AText) const {
  // Codes without a default text are listed with an empty one, so an empty search text would
  // otherwise find one of them.
  if (AText.isEmpty()) return -1;
  qint32 i = 0;
  // Translates the position in the sorted texts into a collection position. If several codes share
  // the text, the one that comes first in the collection is returned, thanks to the stable sort.
  return SearchLong(AText, i) ? FLongReferences[size_t(i)].CodeItemIndex : -1;
}

TVClass_DictionaryCode* TVClass_DictionaryCodes::SEARCH_CodeByDefaultLong(const QString& AText) const {
  const qint32 i = SEARCH_CodeIndexByDefaultLong(AText);
  return i < 0 ? nullptr : Code(i);
}

// Goes through all codes and works out the input text of each, because FLongReferences holds just
// the default texts. This costs far more than a search by default text.
TVClass_DictionaryCode* TVClass_DictionaryCodes::SEARCH_CodeByInputLong(const QString& AText) const {
  if (AText.isEmpty()) return nullptr;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryCode* c = Code(i); c && c->TranslationInputLong() == AText) return c;
  return nullptr;
}

// A linear search over the default norm texts; the first code with an equal text wins. An empty
// text is refused, as it would match any code without a norm.
TVClass_DictionaryCode* TVClass_DictionaryCodes::SEARCH_SearchCodeByDefaultNormText(
    const QString& AText) const {
  if (AText.isEmpty()) return nullptr;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryCode* c = Code(i); c && c->DefaultNormText() == AText) return c;
  return nullptr;
}

// Looks for the exact case and does nothing when the code is not there.
void TVClass_DictionaryCodes::CODE_DeleteCode(const QString& ACode) {
  TVClass_DictionaryCode* c = SEARCH_SearchCode(ACode, false);
  if (!c) return;
  FreeCollectionItem(c);
  PrepareExtIntCodes();
  // Removing an item moves the following ones down by one, so the stored positions would point to
  // the wrong codes. The language list may also lose a standard that only this code used.
  PrepareLongReferences();
  PrepareLanguageList();
}

// Adds the code and fills its default definition, but does not refresh the search lists. After one
// or more calls the caller has to rebuild them, as PrepareEmptyDictionary does.
TVClass_DictionaryCode* TVClass_DictionaryCodes::CODE_Add(const QString& ACode, const QString& ALong,
                                                          const QString& ANorm) {
  auto* c = AddClassToCollection<TVClass_DictionaryCode>();
  c->SetCode(ACode);
  c->SetDefaultLong(ALong);
  c->SetDefaultNormText(ANorm);
  return c;
}

// Gives a collection position to jump to for a partly typed key, by text or by code. It need not
// be an exact match.
qint32 TVClass_DictionaryCodes::GetNearestIndex(const QString& AKey, bool ASearchLongTexts) const {
  if (AKey.isEmpty()) return 0;
  qint32 result = 0;
  if (ASearchLongTexts) {
    qint32 i = 0;
    SearchLong(AKey, i);
    // The result of SearchLong is ignored on purpose, since the insertion point is what counts. A
    // key beyond the last text has no entry to read and leads to position 0.
    result = i < static_cast<qint32>(FLongReferences.size()) ? FLongReferences[size_t(i)].CodeItemIndex : 0;
  } else {
    Search(TVardokVariant(AKey), result, false);
  }
  if (result < 0) result = 0;
  // Keeps the position within the collection. With no codes at all this gives -1, so a caller has
  // to check for an empty collection.
  if (result > Count() - 1) result = Count() - 1;
  return result;
}

// An empty category list counts as no restriction, so afterwards each code passes
// CodeHasInputCategory for any category.
void TVClass_DictionaryCodes::RemoveCodeCategories() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryCode* c = Code(i)) c->SetCodeCategories(QString());
}

bool TVClass_DictionaryCodes::HasSyntaxOptionMeasurementPoint() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryCode* c = Code(i); c && c->SyntaxOptionMeasurementPoint()) return true;
  return false;
}

// ---- Parameters --------------------------------------------------------------------------------

void TVClass_DictionaryParamDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_LocalizeStrings>(4);
}

void TVClass_DictionaryParamDef::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Same step as for the code definitions: the stored content fills the localised child as long as
  // that is still empty.
  TVClass_LocalizeStrings* ls = Content_LocalizeStrings();
  if (ls && ls->Count() == 0 && !ContentStream().isEmpty())
    ls->SetString(ResourceLanguageOf(ParamDefStandard()), ContentStream());
}

void TVClass_DictionaryParamDef::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("ParamDefStandard"), QStringLiteral("Content"), QStringLiteral("Norm")};
}

QString TVClass_DictionaryParamDef::Content() const { return LocalizedText(this, 2, 4); }

// Both places are written, because Content() reads the localised child first.
void TVClass_DictionaryParamDef::SetContent(const QString& V) {
  SetPVString(2, V);
  if (TVClass_LocalizeStrings* ls = Content_LocalizeStrings()) ls->SetUIString(V);
}

TVClass_LocalizeStrings* TVClass_DictionaryParamDef::Content_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(4);
}

// Copies the localised content in the language of this definition back to the stored property; an
// empty one leaves the stored content alone.
void TVClass_DictionaryParamDef::SetContentStream() {
  TVClass_LocalizeStrings* ls = Content_LocalizeStrings();
  if (!ls) return;
  const QString s = ls->GetString(ResourceLanguageOf(ParamDefStandard()));
  if (!s.isEmpty()) SetPVString(2, s);
}

void TVClass_DictionaryParamDefs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryParamDef::StaticClass());
}

void TVClass_DictionaryParamDefs::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DictionaryCollectionInfo(O, TVClass_DictionaryParamDef::StaticClass(), 1);
}

TVClass_DictionaryParamDef* TVClass_DictionaryParamDefs::Def(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryParamDef*>(CollectionItemClass(Index));
}

// Returns the first definition with this standard or null, like FindCodeDef for codes.
TVClass_DictionaryParamDef* TVClass_DictionaryParamDefs::FindParamDef(quint16 AStandard) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryParamDef* d = Def(i); d && d->ParamDefStandard() == AStandard) return d;
  return nullptr;
}

TVClass_DictionaryParamDef* TVClass_DictionaryParamDefs::DefaultParamDef() const {
  const qint32 lang = GetLanguageID();
  // The check for a negative id also keeps -1 from turning into standard 65535.
  return lang < 0 ? nullptr : FindParamDef(static_cast<quint16>(lang));
}

void TVClass_DictionaryParamDefs::CheckDefaultItem() {
  const qint32 lang = GetLanguageID();
  if (lang >= 0 && !DefaultParamDef()) LanguageParamDefNeeded(static_cast<quint16>(lang));
}

// Searches before adding, so a standard does not get a second definition through this method.
TVClass_DictionaryParamDef* TVClass_DictionaryParamDefs::LanguageParamDefNeeded(quint16 AStandard) {
  if (TVClass_DictionaryParamDef* d = FindParamDef(AStandard)) return d;
  auto* d = AddClassToCollection<TVClass_DictionaryParamDef>();
  d->SetParamDefStandard(AStandard);
  return d;
}

void TVClass_DictionaryParamDefs::RemoveParamDef(quint16 AStandard) {
  if (TVClass_DictionaryParamDef* d = FindParamDef(AStandard)) FreeCollectionItem(d);
}

// Relabels the definition in place. The content stays as it is and AFrom no longer finds it,
// whereas CopyParamDef leaves the source untouched.
void TVClass_DictionaryParamDefs::ChangeParamDefLanguage(quint16 AFrom, quint16 ATo) {
  if (TVClass_DictionaryParamDef* d = FindParamDef(AFrom)) d->SetParamDefStandard(ATo);
}

void TVClass_DictionaryParamDefs::CopyParamDef(quint16 AFrom, quint16 ATo) {
  TVClass_DictionaryParamDef* from = FindParamDef(AFrom);
  if (!from) return;
  auto* copy = static_cast<TVClass_DictionaryParamDef*>(AddClassCopyToCollection(from));
  copy->SetParamDefStandard(ATo);
}

// Standard 0 selects the default definition. There is no fallback to another standard, so an
// absent one gives an empty text.
QString TVClass_DictionaryParamDefs::ParamContent(quint16 AStandard) const {
  TVClass_DictionaryParamDef* d = AStandard == 0 ? DefaultParamDef() : FindParamDef(AStandard);
  return d ? d->Content() : QString();
}

QString TVClass_DictionaryParamDefs::ParamNorm(quint16 AStandard) const {
  TVClass_DictionaryParamDef* d = AStandard == 0 ? DefaultParamDef() : FindParamDef(AStandard);
  return d ? d->Norm() : QString();
}

void TVClass_DictionaryParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_DictionaryParamDefs>(2);
}

void TVClass_DictionaryParam::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("ParamName"), QStringLiteral("ParamDefs")};
}

// Creates the default definition as soon as the parameter is added; SetDefaultContent needs it to
// have a place to write.
void TVClass_DictionaryParam::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  if (TVClass_DictionaryParamDefs* defs = ParamDefs()) defs->CheckDefaultItem();
}

TVClass_DictionaryParamDefs* TVClass_DictionaryParam::ParamDefs() const {
  return GetObjectAs<TVClass_DictionaryParamDefs>(2);
}

QString TVClass_DictionaryParam::DefaultContent() const {
  return ParamDefs() ? ParamDefs()->ParamContent(0) : QString();
}

// Without a default definition the text is dropped, as none is created here.
void TVClass_DictionaryParam::SetDefaultContent(const QString& V) {
  if (TVClass_DictionaryParamDef* d = ParamDefs() ? ParamDefs()->DefaultParamDef() : nullptr)
    d->SetContent(V);
}

// A prefix test, so names with something after it, such as $TRNUMB1, count as well.
bool TVClass_DictionaryParam::IsTRNUMBVar() const {
  return ParamName().startsWith(QLatin1String("$TRNUMB"), Qt::CaseInsensitive);
}

void TVClass_DictionaryParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryParam::StaticClass());
}

void TVClass_DictionaryParams::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DictionaryCollectionInfo(O, TVClass_DictionaryParam::StaticClass(), 1);
}

TVClass_DictionaryParam* TVClass_DictionaryParams::Param(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryParam*>(CollectionItemClass(Index));
}

// Linear search by name; if a name occurs twice, the first parameter is used.
TVClass_DictionaryParam* TVClass_DictionaryParams::FindParam(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryParam* p = Param(i); p && StrSameTextAscii(p->ParamName(), AName)) return p;
  return nullptr;
}

// An unknown parameter and an empty content both give an empty text. Use FindParam when the
// difference matters.
QString TVClass_DictionaryParams::GetParamContent(const QString& AName, quint16 AStandard) const {
  TVClass_DictionaryParam* p = FindParam(AName);
  return p && p->ParamDefs() ? p->ParamDefs()->ParamContent(AStandard) : QString();
}

QString TVClass_DictionaryParams::GetParamNorm(const QString& AName, quint16 AStandard) const {
  TVClass_DictionaryParam* p = FindParam(AName);
  return p && p->ParamDefs() ? p->ParamDefs()->ParamNorm(AStandard) : QString();
}

// ---- Code types ---------------------------------------------------------------------------------

void TVClass_DictionaryTypeParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitVardokClass<TVClass_DictionaryCodeTypes>(4);
}

QString TVClass_DictionaryTypeParam::GetUserClassName() const {
  // An unnamed type still needs something to show, so a message text takes its place.
  return TypeName().isEmpty() ? GetMsgText(1778) : TypeName();
}

void TVClass_DictionaryTypeParam::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("TypeID"), QStringLiteral("TypeName"), QStringLiteral("TypeOption"),
           QStringLiteral("TypeTypes")};
}

TVClass_DictionaryCodeTypes* TVClass_DictionaryTypeParam::TypeTypes() const {
  return GetObjectAs<TVClass_DictionaryCodeTypes>(4);
}

void TVClass_DictionaryTypeParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryTypeParam::StaticClass());
}

void TVClass_DictionaryTypeParams::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DictionaryCollectionInfo(O, TVClass_DictionaryTypeParam::StaticClass(), 1);
}

TVClass_DictionaryTypeParam* TVClass_DictionaryTypeParams::TypeParam(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryTypeParam*>(CollectionItemClass(Index));
}

// The by-id, by-name and by-option searches all return the first match or null, and the collection
// keeps ownership.
TVClass_DictionaryTypeParam* TVClass_DictionaryTypeParams::FindParamByID(quint32 AID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryTypeParam* t = TypeParam(i); t && t->TypeID() == AID) return t;
  return nullptr;
}

TVClass_DictionaryTypeParam* TVClass_DictionaryTypeParams::FindParamByTypeName(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryTypeParam* t = TypeParam(i); t && StrSameTextAscii(t->TypeName(), AName))
      return t;
  return nullptr;
}

// Compares the whole option word, not single bits: a type with option 3 is not found when
// searching for 1.
TVClass_DictionaryTypeParam* TVClass_DictionaryTypeParams::FindParamByTypeOption(quint32 AOption) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DictionaryTypeParam* t = TypeParam(i); t && t->TypeOption() == AOption) return t;
  return nullptr;
}

// ---- Tree classes ---------------------------------------------------------------------------------

void TVClass_DictionaryTreeNodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryTreeNode::StaticClass());
}

void TVClass_DictionaryTreeNodes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  // A minimum of 0 lets the tree end: a leaf has an empty child collection.
  DictionaryCollectionInfo(O, TVClass_DictionaryTreeNode::StaticClass(), 0);
}

TVClass_DictionaryTreeNode* TVClass_DictionaryTreeNodes::Node(qint32 Index) const {
  return dynamic_cast<TVClass_DictionaryTreeNode*>(CollectionItemClass(Index));
}

TVClass_DictionaryTreeNode* TVClass_DictionaryTreeNodes::AddNode() {
  return AddClassToCollection<TVClass_DictionaryTreeNode>();
}

void TVClass_DictionaryTreeNode::InitProperties() {
  inherited::InitProperties();
  // A new node starts as a code node. TVClass_DictionaryTree changes this for its root, which is a
  // class node.
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, dicttn_code);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // Nodes and collections alternate: each node owns a TVClass_DictionaryTreeNodes, whose items are
  // nodes again.
  InitVardokClass<TVClass_DictionaryTreeNodes>(4);
  InitProperty<TV_PropertyString>(5);
}

QString TVClass_DictionaryTreeNode::GetUserClassName() const {
  if (!NodeName().isEmpty()) return NodeName();
  return GetMsgText(NodeType() == dicttn_code ? 1778 : 5843);
}

qint32 TVClass_DictionaryTreeNode::GetImageIndex() const {
  // The root hangs directly under TVClass_DictionaryTree and not in a node collection, which is
  // how it is told apart and gets an image of its own.
  if (!dynamic_cast<TVClass_DictionaryTreeNodes*>(ParentVardok)) return 169;
  return NodeType() == dicttn_code ? 110 : 171;
}

void TVClass_DictionaryTreeNode::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("NodeType"), QStringLiteral("NodeName"), QStringLiteral("NodeData"),
           QStringLiteral("ChildNodes"), QStringLiteral("NodeCategories")};
}

// The codes needed for the check belong to the dictionary, so the node passes the question up. A
// node outside a dictionary has nothing to be checked against and counts as valid.
bool TVClass_DictionaryTreeNode::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  auto* dic = static_cast<TVClass_Dictionary*>(GetParentClass(TVClass_Dictionary::StaticClass()));
  return dic ? dic->ClassIsValid(AClass, ValidInfo) : true;
}

TVClass_DictionaryTreeNodes* TVClass_DictionaryTreeNode::ChildNodes() const {
  return GetObjectAs<TVClass_DictionaryTreeNodes>(4);
}

// Lists the names of the ancestor nodes, nearest first and without this node's own name. For a
// node under B, which is under root A, the result is B, A.
void TVClass_DictionaryTreeNode::GetParentNodeNameList(QStringList& AList) const {
  AList.clear();
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (auto* n = dynamic_cast<TVClass_DictionaryTreeNode*>(p)) AList.append(n->NodeName());
}

bool TVClass_DictionaryTreeNode::NodeHasInputCategory(const QString& ACategory) const {
  return CategoryListHas(NodeCategories(), ACategory);
}

void TVClass_DictionaryTree::InitProperties() {
  inherited::InitProperties();
  // The root is turned into a class node when it is created, replacing the code type that each
  // node starts with.
  if (InitVardokClass<TVClass_DictionaryTreeNode>(1))
    if (RootNode()) RootNode()->SetNodeType(dicttn_class);
}

void TVClass_DictionaryTree::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("RootNode")};
}

TVClass_DictionaryTreeNode* TVClass_DictionaryTree::RootNode() const {
  return GetObjectAs<TVClass_DictionaryTreeNode>(1);
}

// ---- TVClass_Dictionary -----------------------------------------------------------------------

void TVClass_Dictionary::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DictionaryDescription>(1);
  InitVardokClass<TVClass_DictionaryCodes>(2);
  InitVardokClass<TVClass_DictionaryParams>(3);
  InitVardokClass<TVClass_DictionaryTypeParams>(4);
  InitVardokClass<TVClass_DictionaryTree>(5);
}

void TVClass_Dictionary::AfterInitProperties() {
  inherited::AfterInitProperties();
  // This list depends on an option, so it is built here, where both the description and the codes
  // are at hand.
  if (Description() && Description()->UseExtIntCodes() && Codes()) Codes()->PrepareExtIntCodes();
  PARAMS_PrepareAllowedNumbers();
}

QString TVClass_Dictionary::GetUserClassName() const {
  return GetMsgText(7787) + QLatin1Char(' ') + (Description() ? Description()->DisplayName() : QString());
}

// The default standard doubles as the language id. Without a description the result is -1, which
// the definition collections treat as no default language.
qint32 TVClass_Dictionary::GetLanguageID() const {
  return Description() ? Description()->DefaultStandard() : -1;
}

void TVClass_Dictionary::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Description"), QStringLiteral("DisplayName"), QStringLiteral("Codes"),
           QStringLiteral("Params"), QStringLiteral("TypeParams"), QStringLiteral("DictionaryTree")};
}

// Checks code nodes only: the node's name must exist as a code, with the same case. Other objects,
// class nodes and nodes without a name pass.
bool TVClass_Dictionary::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  auto* node = dynamic_cast<TVClass_DictionaryTreeNode*>(AClass);
  if (!node || node->NodeType() != dicttn_code || node->NodeName().isEmpty()) return true;
  if (Codes() && Codes()->SEARCH_SearchCode(node->NodeName(), false)) return true;
  // ValidInfo may be null when the caller wants just the answer; the message then falls away and
  // the result stays false.
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgLabel(1857) + QLatin1Char(' ') + node->NodeName();
  return false;
}

TSTMIdf TVClass_Dictionary::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 2049;
  return STMIdf_DICSTM;
}

void TVClass_Dictionary::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_DICSTM);
  // The low byte of the version decides. 0x0102 has low byte 2 and takes the property-based path,
  // while 0x0201 has low byte 1 and is read in the older form.
  if ((version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older form: one record-by-record dictionary object after the header,
  // read with 8-bit texts and converted; the text mode comes back in every case.
  TStreamStringFormatScope legacyTexts(0);
  // Has to run while legacyTexts is alive; as a named local, it restores the text mode when the
  // function is left, even through an exception.
  LoadLegacyDictionary(S, *this);
}

TVClass_DictionaryDescription* TVClass_Dictionary::Description() const {
  return GetObjectAs<TVClass_DictionaryDescription>(1);
}
TVClass_DictionaryCodes* TVClass_Dictionary::Codes() const {
  return GetObjectAs<TVClass_DictionaryCodes>(2);
}
TVClass_DictionaryParams* TVClass_Dictionary::Params() const {
  return GetObjectAs<TVClass_DictionaryParams>(3);
}
TVClass_DictionaryTypeParams* TVClass_Dictionary::TypeParams() const {
  return GetObjectAs<TVClass_DictionaryTypeParams>(4);
}
TVClass_DictionaryTree* TVClass_Dictionary::DictionaryTree() const {
  return GetObjectAs<TVClass_DictionaryTree>(5);
}
QString TVClass_Dictionary::Descriptor() const {
  return Description() ? Description()->Descriptor() : QString();
}

void TVClass_Dictionary::PrepareEmptyDictionary(const QString& ADescriptor, const QString& ADisplayName,
                                                const QString& ADelimiters, quint32 AOptions,
                                                quint16 AClassLanguage) {
  // Expects the child objects that InitProperties creates, since none of the pointers here is
  // tested.
  TVClass_DictionaryDescription* d = Description();
  d->SetDescriptor(ADescriptor);
  d->SetDisplayName(ADisplayName);
  // Set before CODE_Add, because the default definition that receives the dummy text is chosen by
  // the dictionary's language.
  d->SetDefaultStandard(AClassLanguage);
  // The options must come before the delimiters: SetDelimiters splits the string according to
  // option bit 8 at once and would otherwise use the old setting.
  d->SetOptions(AOptions);
  d->SetDelimiters(ADelimiters);
  // The code collection is declared with a minimum of one item, and this placeholder provides it.
  Codes()->CODE_Add(QStringLiteral("D"), QStringLiteral("Dummy"), QString());
  // CODE_Add leaves the search lists alone, so they are brought up to date here.
  Codes()->PrepareLongReferences();
  Codes()->PrepareLanguageList();
  TVClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  root->SetNodeType(dicttn_class);
  root->SetNodeName(ADisplayName);
}

// ---- Languages ------------------------------------------------------------------------------------

void TVClass_Dictionary::RemoveLanguage(quint16 AStandard) {
  // Takes the standard out of each code and parameter; entries without it are left as they are.
  for (qint32 i = 0; i < Codes()->Count(); ++i)
    if (TVClass_DictionaryCode* c = Codes()->Code(i)) c->CodeDefs()->RemoveCodeDef(AStandard);
  for (qint32 i = 0; i < Params()->Count(); ++i)
    if (TVClass_DictionaryParam* p = Params()->Param(i)) p->ParamDefs()->RemoveParamDef(AStandard);
  Codes()->RemoveLanguage(AStandard);
}

void TVClass_Dictionary::ChangeDefaultLanguage(quint16 AStandard) {
  Description()->SetDefaultStandard(AStandard);
}

void TVClass_Dictionary::CopyLanguage(quint16 AFrom, quint16 ATo) {
  for (qint32 i = 0; i < Codes()->Count(); ++i)
    if (TVClass_DictionaryCode* c = Codes()->Code(i)) c->CodeDefs()->CopyCodeDef(AFrom, ATo);
  for (qint32 i = 0; i < Params()->Count(); ++i)
    if (TVClass_DictionaryParam* p = Params()->Param(i)) p->ParamDefs()->CopyParamDef(AFrom, ATo);
  // Adds ATo to the list of languages in use; CopyCodeDef works on single definitions and does not
  // know about that list.
  Codes()->PrepareLanguageList();
}

// Puts the stored AFrom text into the ATo definition's localised strings, under AFrom's resource
// language. The stored text of ATo does not change.
void TVClass_Dictionary::CopyResLanguage(quint16 AFrom, quint16 ATo) {
  const TResourceLanguage lang = ResourceLanguageOf(AFrom);
  for (qint32 i = 0; i < Codes()->Count(); ++i) {
    TVClass_DictionaryCode* c = Codes()->Code(i);
    if (!c) continue;
    TVClass_DictionaryCodeDef* from = c->CodeDefs()->FindCodeDef(AFrom);
    TVClass_DictionaryCodeDef* to = c->CodeDefs()->FindCodeDef(ATo);
    // Both definitions have to exist already; a code that lacks one of them is skipped and none is
    // created.
    if (from && to) to->Long_LocalizeStrings()->SetString(lang, from->LongStream());
  }
  for (qint32 i = 0; i < Params()->Count(); ++i) {
    TVClass_DictionaryParam* p = Params()->Param(i);
    if (!p) continue;
    TVClass_DictionaryParamDef* from = p->ParamDefs()->FindParamDef(AFrom);
    TVClass_DictionaryParamDef* to = p->ParamDefs()->FindParamDef(ATo);
    if (from && to) to->Content_LocalizeStrings()->SetString(lang, from->ContentStream());
  }
}

// Collects definitions whose standard belongs to another resource language than AStandard. Just
// the first code is examined, so it stands for the whole dictionary. Results are appended to
// AList, and the pointers stay owned by the dictionary.
void TVClass_Dictionary::GetDifferentResourceLanguageList(
    quint16 AStandard, std::vector<TVClass_DictionaryCodeDef*>& AList) const {
  // Without this check there would be no first code to read from.
  if (Codes()->Count() == 0) return;
  const TResourceLanguage lang = ResourceLanguageOf(AStandard);
  TVClass_DictionaryCodeDefs* defs = Codes()->Code(0)->CodeDefs();
  for (qint32 i = 0; i < defs->Count(); ++i)
    if (TVClass_DictionaryCodeDef* d = defs->Def(i); d && ResourceLanguageOf(d->CodeStandard()) != lang)
      AList.push_back(d);
}

bool TVClass_Dictionary::HasDifferentResourceLanguage(quint16 AStandard) const {
  std::vector<TVClass_DictionaryCodeDef*> defs;
  GetDifferentResourceLanguageList(AStandard, defs);
  return !defs.empty();
}

// Writes the localised texts of the default definitions back to their stored properties, for codes
// and then for parameters. Definitions in other standards are not touched.
void TVClass_Dictionary::LocalizeToStream() {
  for (qint32 i = 0; i < Codes()->Count(); ++i)
    if (TVClass_DictionaryCode* c = Codes()->Code(i))
      if (TVClass_DictionaryCodeDef* d = c->CodeDefs()->DefaultCodeDef()) d->SetLongStream();
  for (qint32 i = 0; i < Params()->Count(); ++i)
    if (TVClass_DictionaryParam* p = Params()->Param(i))
      if (TVClass_DictionaryParamDef* d = p->ParamDefs()->DefaultParamDef()) d->SetContentStream();
}
