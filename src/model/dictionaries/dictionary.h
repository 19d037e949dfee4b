/*
 * Declares the in-memory model of one dictionary as a tree of objects whose accessors read and
 * write numbered property slots, so a slot number and its value width form the contract between
 * getter, setter and stored data. TVClass_Dictionary hands out the parts and carries the searches,
 * validations and translations that work across them. Beside the slots stand plain members such as
 * cut characters, sorted long-text references, the language list and number limits; they are
 * working data that must be prepared again when the values behind them change. For input fields,
 * SEARCH_FillQueryHelper fills a TDictionaryQueryHelper first, and GetVisibleList or TREE_GenTree
 * reads it afterwards.
 */
#pragma once
// Dictionaries: code lists against which coded field values are validated and
// translated. One dictionary is one TVClass_Dictionary tree kept in its own file
// (descriptor + ".GSD"): a header, the codes with their texts per code standard,
// named translation parameters, code types and an optional code tree that groups
// codes into classes. The dictionary registration finds, loads and caches them.
//
// Code standards are translation-type ids; every per-language text is keyed by a
// code standard, and standard 0 in a lookup means the dictionary's default one.
// Lookups of unknown codes, standards, parameters and types answer nil, empty,
// -1, 0 or false and raise nothing.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "core/collections.h"
#include "core/messages.h"
#include "framework/persistent/tv_vardok.h"

// Pointers and references are enough for these types here, so forward declarations do. Code that
// calls into them has to include their own headers.
class TVClass_IDList;
class TVClass_LocalizeStrings;
class TVClass_Dictionary;
class TVClass_DictionaryTreeNode;
class TVClass_VardokTree;
class TVardokStringList;
class TTV_ValidInfo;
class TDictionaryQueryRestriction;
struct TDrawSign;

// Kept as a byte in property 5 of a code, so the numbers must stay as they are. They are not
// grouped: dctnu_Qualitaet (5) lies between dctnu_Menge2 (4) and dctnu_Menge3 (6), and a range
// test from dctnu_Menge1 to dctnu_Menge3 would catch it too.
enum TDictCodeTranslateNumberType : quint8 {
  dctnu_Empty = 0,
  dctnu_Anteil1 = 1,
  dctnu_Anteil2 = 2,
  dctnu_Menge1 = 3,
  dctnu_Menge2 = 4,
  dctnu_Qualitaet = 5,
  dctnu_Menge3 = 6,
};

// Kept as a byte in property 2 of TVClass_DictionaryCodeGrammar; renumbering would change the
// meaning of values already stored.
enum TCWB_GrammatikType : quint8 {
  gcgrat_unknown = 0,
  gcgrat_man = 1,
  gcgrat_frau = 2,
  gcgrat_es = 3,
  gcgrat_mehrzahl = 4,
};

// Kept as a byte in property 1 of a tree node. A node whose byte is 0 reads as a class, not as
// "undefined".
enum TDictTreeNodeType : quint8 { dicttn_class = 0, dicttn_code = 1 };

// Build options of GetDefaultLongs (bit values).
enum TDictionaryBuildListOption : quint8 {
  // The values are single bits to be ORed together, so a further option has to be 8, then 16, and
  // must fit the quint8 that GetDefaultLongs takes.
  dicblo_AddEmptyEntry = 1,
  dicblo_OrderByTreeStructure = 2,
  dicblo_DefineListLanguage = 4,
};

class TDictionaryQueryHelper;

// ---- Header -----------------------------------------------------------------------------------

class TVClass_DictionaryDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryDescription, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DictionaryDescription)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  // Property numbers and widths belong together: 1, 2 and 5 are texts, 3 is a 32-bit word, 4 a
  // 16-bit word. A getter and its setter must name the same number and the same width.
  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  // With the word at 0, AllowCodeChange and AllowKlartext answer true, because their bits forbid
  // something, while the other bit tests below answer false.
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  // The standard that 0 stands for in lookups, so changing it changes the result of every lookup
  // made with standard 0.
  quint16 DefaultStandard() const { return GetPVWord16(4); }
  void SetDefaultStandard(quint16 V) { SetPVWord16(4, V); }
  QString Delimiters() const { return GetPVString(5); }
  // Stores the text and prepares the cut characters.
  void SetDelimiters(const QString& V);
  // The cut characters are plain members beside the numbered properties. Text that reaches
  // property 5 by another way than SetDelimiters needs this call before they match it.
  void PrepareDelimiters();

  // Bit counts from 0 and must stay within 0 to 31, as a wider shift of a 32-bit word is
  // undefined. Example: Options 40 is 32 + 8, so bits 5 and 3 are set; UseExtIntCodes answers
  // true, AllowCodeChange false and IsSEP3 (bit 4) false.
  bool OptionBit(qint32 Bit) const { return (Options() >> Bit) & 1u; }
  // Bit 3 set forbids code changes.
  bool AllowCodeChange() const { return !OptionBit(3); }
  bool IsSEP3() const { return OptionBit(4); }
  bool UseExtIntCodes() const { return OptionBit(5); }
  bool AllowConcatCode() const { return OptionBit(6); }
  bool UseRecode() const { return OptionBit(7); }
  // Bit 9 set forbids free text besides codes.
  bool AllowKlartext() const { return !OptionBit(9); }
  bool IsKA4() const { return OptionBit(10); }
  bool ClassXMLFormat() const { return OptionBit(11); }
  bool UniqueCodeInput() const { return OptionBit(12); }
  // In-memory dictionaries: "%IMD..." and the two foundation-analysis ones.
  bool IsInMem() const;
  // True means the text passes: "AB" gives true, "A B" false, and an empty text true. The test
  // looks for the blank character alone, so a tab does not make it fail.
  static bool CheckSpaces(const QString& AText) { return !AText.contains(QLatin1Char(' ')); }
  // Bits 3, 4, 10, 11 and 12 take the values of the word; the others stay.
  void SetSystemOptions(quint32 AOptions);

  // Every delimiter character; the main and the definition cut character (#0: none).
  QString Dic_CutChar;
  // A default-constructed QChar is #0, so it reads as "none" until the delimiters have been
  // prepared.
  QChar Dic_CutMain;
  QChar Dic_CutDef;
};

// ---- Code definitions -------------------------------------------------------------------------

class TVClass_DictionaryCodeSign : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeSign, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DictionaryCodeSign)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1561); }
  qint32 GetImageIndex() const override { return 30; }

  // The values of a sign have getters but no named setters here; a change has to go through the
  // numbered properties, with the same number and width as the getter.
  quint8 Intensity() const { return GetPVByte(1); }
  quint16 Sign1() const { return GetPVWord16(2); }
  quint16 Sign2() const { return GetPVWord16(3); }
  quint32 SignColor() const { return GetPVWord32(4); }
  quint32 BackColor() const { return GetPVWord32(5); }
  quint8 BarWide() const { return GetPVByte(6); }
  QString PercentFormula() const { return GetPVString(7); }
  bool Transparent() const { return GetPVBoolean(8); }
  // The result goes into the caller's structure. TDrawSign is incomplete in this header, so a
  // caller needs its full definition to create one.
  void DrawSign(TDrawSign& ASign) const;
};

class TVClass_DictionaryCodeGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeGraphic, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DictionaryCodeGraphic)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 30; }

  quint16 GraphicType() const { return GetPVWord16(1); }
  quint16 SymbolNumber() const { return GetPVWord16(2); }
};

class TVClass_DictionaryCodeGrammar : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeGrammar, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DictionaryCodeGrammar)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 30; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  // Separate from the grammar type: SetGrammarType writes property 2 and leaves this flag in
  // property 1 alone, so a type can be set while the flag is still false.
  bool UseGrammar() const { return GetPVBoolean(1); }
  TCWB_GrammatikType GrammarType() const { return TCWB_GrammatikType(GetPVByte(2)); }
  void SetGrammarType(TCWB_GrammatikType V) { SetPVByte(2, V); }
};

// Used in two places: a code has one through CodeTypes and a type parameter has one through
// TypeTypes. A change here therefore affects both.
class TVClass_DictionaryCodeTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3469); }
  qint32 GetImageIndex() const override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  TVClass_IDList* Types() const;
  TVClass_IDList* Transitions() const;
  TVClass_IDList* Attributes() const;
  bool HasTypeInfo() const;
};

// Shared by code and parameter definitions: the text of property 2 is kept also per
// resource language in a localised child.
class TVClass_DictionaryCodeDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeDef, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  // Key of the definition within its TVClass_DictionaryCodeDefs; FindCodeDef looks for this
  // number, not for a position in the collection.
  quint16 CodeStandard() const { return GetPVWord16(1); }
  void SetCodeStandard(quint16 V) { SetPVWord16(1, V); }
  QString Long() const;
  void SetLong(const QString& V);
  QString Norm() const { return GetPVString(3); }
  void SetNorm(const QString& V) { SetPVString(3, V); }
  TVClass_DictionaryCodeSign* Sign() const;
  TVClass_DictionaryCodeGraphic* Graphic() const;
  TVClass_DictionaryCodeGrammar* Grammar() const;
  TVClass_LocalizeStrings* Long_LocalizeStrings() const;
  // Reads property 2 as it stands, without looking at the localised child. Use Long where the text
  // for a resource language is wanted.
  QString LongStream() const { return GetPVString(2); }
  // Takes no text although it is a setter: what it stores has to come from the object's own state.
  void SetLongStream();
  QString LongWithoutComment() const;
};

class TVClass_DictionaryCodeDefs : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodeDefs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1795); }
  qint32 GetImageIndex() const override { return 190; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // Index is a position, whereas FindCodeDef takes a code standard. Both are integers and convert
  // silently, so a mix-up compiles and fetches the wrong definition or none.
  TVClass_DictionaryCodeDef* Def(qint32 Index) const;
  TVClass_DictionaryCodeDef* DefaultCodeDef() const;
  void CheckDefaultItem();
  // Answers nil when the code has no definition for the standard, so the result must be tested
  // before use.
  TVClass_DictionaryCodeDef* FindCodeDef(quint16 AStandard) const;
  // Not const, unlike FindCodeDef, so the call may change the collection. Code that merely wants
  // to look something up should use FindCodeDef.
  TVClass_DictionaryCodeDef* LanguageCodeDefNeeded(quint16 AStandard);
  void RemoveCodeDef(quint16 AStandard);
  // Source first, target second. Both are quint16, so swapped arguments compile and copy in the
  // wrong direction.
  void CopyCodeDef(quint16 AFrom, quint16 ATo);
};

class TVClass_DictionaryCode : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCode, TV_Vardok)

 public:
  void InitProperties() override;
  // The code text serves as the display name here and as the key text in GetClassKeyText, so a
  // call of SetCode changes both at once.
  QString GetUserClassName() const override { return Code(); }
  qint32 GetImageIndex() const override { return 110; }
  QString GetCollectionItemListBoxText() const override { return DefaultLong(); }
  QString GetClassKeyText() const override { return Code(); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVardokVariant GetSortValue() const override;
  void AfterAddCollectionItem() override;

  QString Code() const { return GetPVString(1); }
  void SetCode(const QString& V) { SetPVString(1, V); }
  QString CodeDB() const { return GetPVString(2); }
  void SetCodeDB(const QString& V) { SetPVString(2, V); }
  quint32 CodeBaseOptions() const { return GetPVWord32(3); }
  void SetCodeBaseOptions(quint32 V) { SetPVWord32(3, V); }
  // The plain accessors of this class use properties 1 to 3, 5 to 7 and 9. Look at InitProperties
  // before taking 4 or 8 for a new value, since CodeDefs and CodeTypes have no number visible
  // here.
  TVClass_DictionaryCodeDefs* CodeDefs() const;
  // The cast does not check the range: a stored byte above 6 comes out as an enum value without a
  // name, so a switch over the result needs a default branch.
  TDictCodeTranslateNumberType TranslateNumberType() const {
    return TDictCodeTranslateNumberType(GetPVByte(5));
  }
  void SetTranslateNumberType(TDictCodeTranslateNumberType V) { SetPVByte(5, V); }
  // A second option word, apart from CodeBaseOptions. The same bit number means different things
  // in the two: HasCodeGroupOption(0) looks at property 6, BaseOption(0) at property 3.
  quint32 CodeGroupOptions() const { return GetPVWord32(6); }
  void SetCodeGroupOptions(quint32 V) { SetPVWord32(6, V); }
  quint8 SymbolLogGroup() const { return GetPVByte(7); }
  void SetSymbolLogGroup(quint8 V) { SetPVByte(7, V); }
  TVClass_DictionaryCodeTypes* CodeTypes() const;
  QString CodeCategories() const { return GetPVString(9); }
  void SetCodeCategories(const QString& V) { SetPVString(9, V); }

  QString DefaultLong() const;
  void SetDefaultLong(const QString& V);
  QString DefaultNormText() const;
  void SetDefaultNormText(const QString& V);

  // Bit runs from 0 to 31. Example: CodeBaseOptions 17 is 16 + 1, so bits 4 and 0 are set;
  // SyntaxOptionMeasurementPoint and SyntaxOptionColon answer true, the six other named options
  // false.
  bool BaseOption(qint32 Bit) const { return (CodeBaseOptions() >> Bit) & 1u; }
  // The named options below have no setters of their own, so writers pass the bit number here; it
  // has to be the number the matching getter tests.
  void SetBaseOption(qint32 Bit, bool V);
  // The named options fill bits 0 to 7 without a gap, so a further one starts at bit 8.
  bool SyntaxOptionColon() const { return BaseOption(0); }
  bool SyntaxOptionParenthesis() const { return BaseOption(1); }
  bool TranslateOptionRemoveSeparator() const { return BaseOption(2); }
  bool GraphicOptionRemoveSign() const { return BaseOption(3); }
  bool SyntaxOptionMeasurementPoint() const { return BaseOption(4); }
  bool SyntaxOptionWellDesignPoint() const { return BaseOption(5); }
  bool TranslateOptionUseCommaSeparator() const { return BaseOption(6); }
  bool TranslateOptionTopDepthOnly() const { return BaseOption(7); }

  qint32 CodeGroupOptionType() const;
  void SetCodeGroupOptionType(qint32 V);
  bool HasCodeGroupOption(qint32 Bit) const { return (CodeGroupOptions() >> Bit) & 1u; }
  // The option word of the older dictionary form.
  quint32 GetObjectCodeOpt() const;
  void SetObjectCodeOpt(quint32 AOpt);

  // The number of arguments picks the overload, and the second flag changes its meaning with it:
  // here it removes the comment, in the three-argument form it asks for the input language. Adding
  // a third argument to an existing call therefore also reinterprets the second.
  QString TranslationLong(quint16 AStandard, bool ARemoveComment) const;
  QString TranslationLong(quint16 AStandard, bool AUseInputLanguage, bool AUseUILanguage) const;
  QString TranslationNorm(quint16 AStandard) const;
  QString TranslationInputLong() const;
  // Compares whole numbers and is not a bit test: groups 1 and 3 answer true, 0 and 2 false, and 5
  // false as well although its lowest bit is set.
  bool IsKonsistenz() const { return SymbolLogGroup() == 1 || SymbolLogGroup() == 3; }
  bool CodeHasInputCategory(const QString& ACategory) const;
  QString FindLong(bool AUseDefaultLong, const TIntegerList& AStandards) const;
  // Adds FindLong with the code; a text the list holds already (case ignored) gets
  // " [" + code + "]". A sorted list keeps its order.
  void AddLongToList(bool AUseDefaultLong, const TIntegerList& AStandards, TVardokStringList& AList,
                     bool ASorted) const;
  bool HasTypeID(qint32 AID) const;
  bool HasAttributeID(qint32 AID) const;
  bool AllowedAttributeOf(const TVClass_DictionaryCode* AOther) const;

 private:
  QString LongOverStandards(const TIntegerList& AStandards, bool ARemoveComment) const;
};

// ---- Codes ------------------------------------------------------------------------------------

class TVClass_DictionaryCodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryCodes, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4071); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // Index is a position in the collection. Adding or removing codes can shift positions, so do not
  // keep one across such a change; look the code up again by its text.
  TVClass_DictionaryCode* Code(qint32 Index) const;
  void PrepareRuntimes();
  // The long-text references are copies of texts and positions, so they go stale when a code is
  // added, removed or moved, or when its long text changes, and have to be prepared again before
  // the next search by long text.
  void PrepareLongReferences();
  // ExtIntCodes is a separate list of strings, not a view of the codes; it does not follow later
  // changes by itself.
  void PrepareExtIntCodes();
  void PrepareLanguageList();
  TVClass_DictionaryCode* SEARCH_SearchCode(const QString& ACode, bool AIgnoreCase) const;
  // Answers a position, with -1 when no code has the text, so test it before passing it to Code.
  // SEARCH_CodeByDefaultLong gives the object or nil instead.
  qint32 SEARCH_CodeIndexByDefaultLong(const QString& AText) const;
  TVClass_DictionaryCode* SEARCH_CodeByDefaultLong(const QString& AText) const;
  TVClass_DictionaryCode* SEARCH_CodeByInputLong(const QString& AText) const;
  TVClass_DictionaryCode* SEARCH_SearchCodeByDefaultNormText(const QString& AText) const;
  void CODE_DeleteCode(const QString& ACode);
  TVClass_DictionaryCode* CODE_Add(const QString& ACode, const QString& ALong,
                                   const QString& ANorm);
  qint32 GetNearestIndex(const QString& AKey, bool ASearchLongTexts) const;
  void RemoveCodeCategories();
  bool HasSyntaxOptionMeasurementPoint() const;

  // Sorted, case-sensitive, duplicates ignored.
  QStringList ExtIntCodes;
  // A reference to the live list, not a copy. Do not call RemoveLanguage while looping over it by
  // index: the entries behind the removed one move up and one would be skipped.
  const TIntegerList& Languages() const { return FLanguages; }
  // Takes the standard out of this runtime list and leaves the code definitions alone. Example:
  // with 5, 7, 9 in the list, removing 7 finds index 1 and leaves 5, 9; removing 8 finds nothing
  // and changes nothing.
  void RemoveLanguage(quint16 AStandard) {
    const qint32 i = FLanguages.IndexOf(AStandard);
    // IndexOf reports a missing standard with a negative number, which must not reach Delete.
    if (i >= 0) FLanguages.Delete(i);
  }

 private:
  struct TLongItem {
    // A copy of the text, so that the search compares strings without going through the code
    // objects.
    QString DefaultLong;
    // A position rather than a pointer, valid as long as the order and number of the codes stay
    // the same.
    qint32 CodeItemIndex;
  };
  // First of the equal entries, or false with the insertion position.
  bool SearchLong(const QString& AText, qint32& AIndex) const;
  // Has to stay sorted by text, because SearchLong reports an insertion position on a miss. Equal
  // texts lie side by side and SearchLong stops at the first, so the others are reached by walking
  // forward from there.
  std::vector<TLongItem> FLongReferences;
  TIntegerList FLanguages;
};

// ---- Parameters -------------------------------------------------------------------------------

class TVClass_DictionaryParamDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryParamDef, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3469); }
  qint32 GetImageIndex() const override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  // The numbering follows TVClass_DictionaryCodeDef: 1 standard, 2 text, 3 norm text. The two
  // classes share no base below TV_Vardok, so a change to the common behaviour has to be made in
  // both.
  quint16 ParamDefStandard() const { return GetPVWord16(1); }
  void SetParamDefStandard(quint16 V) { SetPVWord16(1, V); }
  QString Content() const;
  void SetContent(const QString& V);
  QString Norm() const { return GetPVString(3); }
  void SetNorm(const QString& V) { SetPVString(3, V); }
  TVClass_LocalizeStrings* Content_LocalizeStrings() const;
  // Property 2 as it stands, like LongStream of a code definition; Content is the accessor for the
  // text to show.
  QString ContentStream() const { return GetPVString(2); }
  void SetContentStream();
};

class TVClass_DictionaryParamDefs : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryParamDefs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1795); }
  qint32 GetImageIndex() const override { return 190; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // A position in the collection; FindParamDef is the lookup by code standard.
  TVClass_DictionaryParamDef* Def(qint32 Index) const;
  TVClass_DictionaryParamDef* DefaultParamDef() const;
  void CheckDefaultItem();
  TVClass_DictionaryParamDef* FindParamDef(quint16 AStandard) const;
  // May change the collection, as it is not const; FindParamDef is the lookup that leaves it
  // alone.
  TVClass_DictionaryParamDef* LanguageParamDefNeeded(quint16 AStandard);
  void RemoveParamDef(quint16 AStandard);
  void ChangeParamDefLanguage(quint16 AFrom, quint16 ATo);
  void CopyParamDef(quint16 AFrom, quint16 ATo);
  // Standard 0: the default definition.
  QString ParamContent(quint16 AStandard) const;
  QString ParamNorm(quint16 AStandard) const;
};

class TVClass_DictionaryParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryParam, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return ParamName(); }
  qint32 GetImageIndex() const override { return 110; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  void AfterAddCollectionItem() override;

  // FindParam ignores case, so two names that differ in case alone are the same to it and one of
  // the two cannot be reached by name.
  QString ParamName() const { return GetPVString(1); }
  void SetParamName(const QString& V) { SetPVString(1, V); }
  TVClass_DictionaryParamDefs* ParamDefs() const;
  QString DefaultContent() const;
  void SetDefaultContent(const QString& V);
  bool IsTRNUMBVar() const;
};

class TVClass_DictionaryParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4071); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DictionaryParam* Param(qint32 Index) const;
  // By name, ignoring case; nil when none.
  TVClass_DictionaryParam* FindParam(const QString& AName) const;
  // An unknown name gives an empty text, just like a parameter whose content is empty. Where the
  // difference matters, ask FindParam first and test for nil.
  QString GetParamContent(const QString& AName, quint16 AStandard) const;
  QString GetParamNorm(const QString& AName, quint16 AStandard) const;
};

// ---- Code types -------------------------------------------------------------------------------

class TVClass_DictionaryTypeParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryTypeParam, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint32 TypeID() const { return GetPVWord32(1); }
  void SetTypeID(quint32 V) { SetPVWord32(1, V); }
  QString TypeName() const { return GetPVString(2); }
  void SetTypeName(const QString& V) { SetPVString(2, V); }
  quint32 TypeOption() const { return GetPVWord32(3); }
  void SetTypeOption(quint32 V) { SetPVWord32(3, V); }
  // The same class that codes use, so a type can itself carry lists of types, transitions and
  // attributes.
  TVClass_DictionaryCodeTypes* TypeTypes() const;
};

class TVClass_DictionaryTypeParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryTypeParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4071); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_DictionaryTypeParam* TypeParam(qint32 Index) const;
  // A type can be looked up by id, by name or by option word. Each lookup gives a single entry or
  // nil, so a value shared by several types leads to just one of them.
  TVClass_DictionaryTypeParam* FindParamByID(quint32 AID) const;
  TVClass_DictionaryTypeParam* FindParamByTypeName(const QString& AName) const;
  TVClass_DictionaryTypeParam* FindParamByTypeOption(quint32 AOption) const;
};

// ---- Code tree --------------------------------------------------------------------------------

class TVClass_DictionaryTreeNodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryTreeNodes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_DictionaryTreeNode* Node(qint32 Index) const;
  // Takes no arguments, so type, name and data are set afterwards through the returned node.
  TVClass_DictionaryTreeNode* AddNode();
};

// Node and node list contain each other: ChildNodes gives a TVClass_DictionaryTreeNodes whose
// entries are nodes again. That makes the tree recursive and is why this class is declared ahead
// of the list.
class TVClass_DictionaryTreeNode : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryTreeNode, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TDictTreeNodeType NodeType() const { return TDictTreeNodeType(GetPVByte(1)); }
  void SetNodeType(TDictTreeNodeType V) { SetPVByte(1, V); }
  QString NodeName() const { return GetPVString(2); }
  void SetNodeName(const QString& V) { SetPVString(2, V); }
  // Nodes hold plain text and no pointer to a code, so the way from a node to its code leads
  // through a search such as TREE_GetTreeNodeCode.
  QString NodeData() const { return GetPVString(3); }
  void SetNodeData(const QString& V) { SetPVString(3, V); }
  TVClass_DictionaryTreeNodes* ChildNodes() const;
  QString NodeCategories() const { return GetPVString(5); }
  void SetNodeCategories(const QString& V) { SetPVString(5, V); }
  void GetParentNodeNameList(QStringList& AList) const;
  bool NodeHasInputCategory(const QString& ACategory) const;
};

class TVClass_DictionaryTree : public TV_Vardok {
  VARDOK_CLASS(TVClass_DictionaryTree, TV_Vardok)

 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  TVClass_DictionaryTreeNode* RootNode() const;
  TVClass_DictionaryTreeNode* GetTreeClassEntryByClassData(const QString& AClassData) const;
  // Needs the old and the new text because the nodes refer to codes by text; a renamed code would
  // otherwise leave nodes that name a code the dictionary no longer has.
  void CodeChanged(const QString& AOldCode, const QString& ANewCode);
};

// ---- The dictionary -----------------------------------------------------------------------------

class TVClass_Dictionary : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_Dictionary, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 169; }
  qint32 GetLanguageID() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  // Gives two results: the identification as return value and the old class id through the
  // reference.
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Version 2 and newer are read directly; older streams are converted.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  TVClass_DictionaryDescription* Description() const;
  // Const does not reach down to the parts: a const dictionary still hands out codes that can be
  // changed, so a caller that only holds a const reference must take care not to edit them by
  // accident.
  TVClass_DictionaryCodes* Codes() const;
  TVClass_DictionaryParams* Params() const;
  TVClass_DictionaryTypeParams* TypeParams() const;
  TVClass_DictionaryTree* DictionaryTree() const;
  QString Descriptor() const;

  void PrepareEmptyDictionary(const QString& ADescriptor, const QString& ADisplayName,
                              const QString& ADelimiters, quint32 AOptions,
                              quint16 AClassLanguage);

  // ---- Languages
  void RemoveLanguage(quint16 AStandard);
  // Redirects lookups with standard 0 to another standard, so texts fetched earlier with 0 may no
  // longer be what the same call gives now.
  void ChangeDefaultLanguage(quint16 AStandard);
  void CopyLanguage(quint16 AFrom, quint16 ATo);
  void CopyResLanguage(quint16 AFrom, quint16 ATo);
  bool HasDifferentResourceLanguage(quint16 AStandard) const;
  // Fills the list with pointers to definitions of this dictionary. They are good until the
  // definitions go away, for instance through RemoveLanguage.
  void GetDifferentResourceLanguageList(quint16 AStandard,
                                        std::vector<TVClass_DictionaryCodeDef*>& AList) const;
  void LocalizeToStream();

  // ---- Search (a code or text is compared exactly unless stated)
  TVClass_DictionaryCode* SEARCH_CODEExt(const QString& ACode, QChar& AMark,
                                         TDictionaryQueryRestriction* ARestriction) const;
  // AMark is a non-const reference, so the caller has to supply a variable even if it ignores the
  // mark.
  bool SEARCH_CODEExistExt(const QString& ACode, QChar& AMark,
                           TDictionaryQueryRestriction* ARestriction) const;
  // Asks with neither mark nor restriction; use SEARCH_CODEExistExt when the input field limits
  // the permitted codes.
  bool SEARCH_CODEExists(const QString& ACode) const;
  bool SEARCH_CodeStringByInputLong(const QString& ALong, const QString& AClassData,
                                    QString& ACode, bool& AEmptyClass) const;
  // Answers the code itself, empty when nothing matches. The overload with ACode and AEmptyClass
  // returns a bool and so reports a miss openly.
  QString SEARCH_CodeStringByInputLong(const QString& ALong) const;
  QString SEARCH_CodeStringByDefaultLong(const QString& ALong, bool AIgnoreCase) const;
  // The second argument picks the overload: a QString variable receives the code and the result
  // tells whether it was found, while a bool asks for the ignore-case form that returns the code
  // directly.
  bool SEARCH_CodeStringByDefaultLong(const QString& ALong, QString& ACode) const;
  QString SEARCH_DefaultLong(const QString& ACode, bool AIgnoreCase) const;
  bool SEARCH_DefaultLong(const QString& ACode, QString& ALong, bool AIgnoreCase) const;
  bool SEARCH_InputLong(const QString& ACode, QString& ALong) const;
  // Leaves the dictionary unchanged and writes into the helper. The helper's lists do not follow
  // later edits of the codes, so fill it again after such an edit.
  void SEARCH_FillQueryHelper(TDictionaryQueryHelper& AHelper) const;
  bool SEARCH_UniqueDinCodes(bool& ANoDinCodes) const;
  bool SEARCH_CodeInExtIntCodes(const QString& ACode) const;
  void SEARCH_ConcatCodes(const QString& AText, TDictionaryQueryRestriction* ARestriction,
                          TVardokStringList& AList) const;
  TVClass_DictionaryCodeDef* SEARCH_CodeDef(const QString& ACode, quint16 AStandard,
                                            QChar& AMark) const;
  TVClass_DictionaryCodeDef* SEARCH_CodeDef(const QString& ACode, quint16 AStandard) const;
  // Takes the mark by value: it is the input here, whereas SEARCH_CODEExt and the longer
  // SEARCH_CodeDef hand one back through a reference.
  QString SEARCH_GetRecodeDB(const QString& ACode, QChar AMark) const;
  bool SEARCH_CODEIsMeasurementPointCode(const QString& ACode) const;
  bool SEARCH_CODEIsWellDesignPoint(const QString& ACode) const;
  QString SEARCH_CODEGetDefaultNormText(const QString& ACode) const;

  // ---- Validation of edited objects and typed texts
  bool VALID_IsValidCode(TVClass_DictionaryCode* ACode, TTV_ValidInfo* AValidInfo) const;
  bool VALID_IsValidDefaultLong(TVClass_DictionaryCode* ACode, TTV_ValidInfo* AValidInfo) const;
  bool VALID_IsValidTypeParam(TVClass_DictionaryTypeParam* AType, TTV_ValidInfo* AValidInfo) const;
  bool VALID_IsValidParam(TVClass_DictionaryParam* AParam, TTV_ValidInfo* AValidInfo) const;
  bool SYNTAX_CheckLong(const QString& ALong, bool ABeingEdited, TTV_ValidInfo* AValidInfo) const;
  bool SYNTAX_CheckSimpleNumber(const QString& AText) const;

  // ---- Code types
  quint32 TYPES_GetTypeIDByTypeOption(quint32 AOption) const;
  quint32 TYPES_GetTypeOptionOfType(quint32 AID) const;
  QString TYPES_GetCodeTypeName(quint32 AID) const;
  // The result is unsigned, so an unknown name answers 0; a type that really had the id 0 could
  // not be told from a miss.
  quint32 TYPES_GetTypeID(const QString& AName) const;
  QString TYPES_GetTypeNames(const TVClass_IDList* AIDs) const;
  bool TYPES_CodeHasTypeNameInList(const QString& ACode, const QString& ATypeName,
                                   qint32 AListNumber) const;
  bool TYPES_CodeHasType(const QString& ACode, qint32 AType) const;
  qint32 TYPES_GetSampleTypeNumber(const QString& ACode, bool& AAttemptSubNumbering) const;
  void TYPES_GetCodesByTypeList(qint32 AListNumber, const QStringList& ATypeIDs,
                                TVardokStringList& AResult, bool ACodesOnly) const;
  void TYPES_GetTypeList(const TVClass_IDList* AIDs, QStringList& AResult, bool AWithNumbers) const;
  void TYPES_DefineNumberType(TVClass_DictionaryCodeTypes* ACodeTypes) const;

  // ABuildOptions is a sum of dicblo_ values: 3 (1 + 2) asks for the empty entry and for tree
  // order, 0 for none of the options. It is a quint8 because ORing the enum values gives an
  // integer, not the enum.
  void GetDefaultLongs(TVardokStringList& AList, quint8 ABuildOptions, TDictionaryQueryRestriction* ARestriction,
                       TResourceLanguage AListLanguage) const;
  bool HasSymbol(quint16 AStandard) const;
  void REFRESH_CodesRuntimes();

  // ---- Translation parameters
  QString PARAMS_GetNumberTranslation(qint32 ANumber, quint16 AStandard,
                                      TDictCodeTranslateNumberType AType) const;
  QString PARAMS_GetNormExtension(qint32 ANumber, quint16 AStandard) const;
  qint32 PARAMS_GetProzent(qint32 ANumber) const;
  qint32 PARAMS_GetBreakProzent() const;
  // AContent chooses between the two texts a parameter definition has for a standard: true the
  // content, false the norm text.
  QString PARAMS_GetPlusTranslation(quint16 AStandard, bool AContent) const;
  QString PARAMS_GetMinusTranslation(quint16 AStandard, bool AContent) const;
  QString PARAMS_GetSlashTranslation(quint16 AStandard, bool AContent) const;
  // Not const, unlike the number translations above, so it cannot be called from them; the limits
  // must be prepared beforehand by code that holds a changeable dictionary.
  void PARAMS_PrepareAllowedNumbers();
  QString SEARCH_ReplaceLich(const QString& AText, quint16 AStandard) const;
  QString TRANSLATE_MultiCodeInputContent(const QString& AContent) const;
  QString BREX_GetDGK5(double AEasting, double ANorthing) const;
  void BREX_ReplaceDGK5R(const TVClass_Dictionary* ASource);

  // ---- Code tree
  bool TREE_HasTree() const;
  // Adds pointers to codes of this dictionary, not copies. Do not use the list after deleting
  // codes.
  void TREE_GetTreeNodeCodes(const TVClass_DictionaryTreeNode* AStart,
                             std::vector<TVClass_DictionaryCode*>& AList) const;
  void TREE_GetCodesForClassData(const QString& ASelection,
                                 std::vector<TVClass_DictionaryCode*>& AList) const;
  TVClass_DictionaryCode* TREE_GetTreeNodeCode(const TVClass_DictionaryTreeNode* ANode) const;
  // The opposite direction to TREE_GetTreeNodeCode. A single node comes back, so for a code that
  // stands in several classes the caller sees just one of its places.
  TVClass_DictionaryTreeNode* TREE_GetTreeNodeByCode(const QString& ACode) const;
  TVClass_DictionaryTreeNode* TREE_GetTreeNodeByNodeData(const QString& AClassData) const;
  void TREE_ClearNodeData();
  void TREE_Reset();
  QString TREE_BuildValidKeysTree(const QStringList& AKeys);
  // The code tree as a display tree for a selection editor, honouring the helper's
  // restriction; the helper must have been filled for it.
  void TREE_GenTree(TVClass_VardokTree* ATree, const TDictionaryQueryHelper& AHelper,
                    TResourceLanguage AListLanguage);
  // Static, as it works on the display tree given to it and touches no dictionary. Mind the types:
  // TVClass_VardokTree is what the editor shows, TVClass_DictionaryTree is the stored code tree.
  static void TREE_RemoveEmptyClassNodes(TVClass_VardokTree* ATree);
  qint32 MaxCodeLen() const { return FMaxCodeLen; }

  // Longest long text of an in-memory dictionary.
  qint32 MaxLongLen = 0;
  // Number limits outside the numbered properties. Both start at 0, so until they are prepared the
  // range is 0 to 0.
  qint32 FDic_MinZahl = 0;
  qint32 FDic_MaxZahl = 0;

 private:
  // Starts at 0 and is readable from outside through MaxCodeLen; a caller that sizes an input
  // field by it has to cope with 0.
  qint32 FMaxCodeLen = 0;
  // The search of one text over all codes or over a class selection.
  TVClass_DictionaryCode* SearchOneCode(const QString& AText,
                                        TDictionaryQueryRestriction* ARestriction) const;
};

// The lists that dictionary input fields show: long texts (kept sorted, case
// ignored), codes and norm texts, each line with its code.
class TDictionaryQueryHelper {
 public:
  // Constructor and destructor are declared without bodies because std::unique_ptr needs the
  // complete type to delete its object, and the restriction and the string list are only forward
  // declared here. Writing "= default" at this place would fail to compile.
  TDictionaryQueryHelper();
  ~TDictionaryQueryHelper();
  // The lists and the restriction have one owner, so a helper cannot be copied. With copying
  // deleted and a destructor declared, no move is generated either; pass helpers by reference.
  TDictionaryQueryHelper(const TDictionaryQueryHelper&) = delete;
  TDictionaryQueryHelper& operator=(const TDictionaryQueryHelper&) = delete;

  void Clear();
  // The lines of list kind 0 (long texts), 1 (codes) or 2 (norm texts) that match:
  // containing the text (upper-cased; empty matches nothing), or beginning with it
  // (case ignored; empty matches all).
  void GetVisibleList(const QString& ASearchText, TVardokStringList& ADestination, quint8 AListKind,
                      bool AContains) const;
  // The same with the list kind and match of the user's code-list settings.
  void GetVisibleList(const QString& ASearchText, TVardokStringList& ADestination) const;

  // Owned by the helper. The search methods take a raw pointer, so pass Restriction.get() and keep
  // the helper alive during the call.
  std::unique_ptr<TDictionaryQueryRestriction> Restriction;
  // The three lists match the list kinds of GetVisibleList: this one is kind 0, ShortCodes kind 1
  // and DINCodes kind 2. A further list needs a kind number of its own there.
  std::unique_ptr<TVardokStringList> LongCodes;
  std::unique_ptr<TVardokStringList> ShortCodes;
  std::unique_ptr<TVardokStringList> DINCodes;
  bool DuplDinCodes = false;
  TResourceLanguage ListLanguage;
  bool DefineListLanguage = true;
};
