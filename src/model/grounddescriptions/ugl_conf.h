/*
 * Declares a tree of persistent objects whose plain accessors are typed views on numbered property
 * slots held through the TV_Vardok base. Data is reached from the root downwards: configuration,
 * standards, one standard, then its properties, ground types, style sheets, description types and
 * macros. Ground types do not hold properties themselves; they hold links that carry a property
 * number and are resolved against the enclosing standard. The numbers are therefore the keys that
 * tie the tree together, and changing one means changing the links that name it. The slot number
 * and value type in a getter, in its setter and in InitProperties have to agree.
 */
#pragma once
// Ground-description configurations ("*.UGL"): how the layers of one kind of
// ground description are described. A configuration holds coding standards; a
// standard names its coded properties (each with its dictionary), its ground
// types (each using some of the properties), the XSL style sheets that turn a
// layer into text, its description types and its default full-text macros.
// Descriptions of objects refer to a configuration by descriptor and to a
// standard, property or ground type by number only.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "framework/persistent/tv_vardok.h"

// Forward declarations are enough here because these classes appear only as pointers, references
// or the unique_ptr result of CreateLayerTableStructure. A source file that receives that
// unique_ptr needs the full TVClass_TableStructure definition, since its destructor deletes the
// object. TVClass_UGL_Conf_Standard has to be announced early because the description type returns
// a pointer to it before it is defined.
class TIntegerList;
class TVardokStringList;
class TVClass_FieldDefs;
class TVClass_FieldDef;
class TVClass_TableStructure;
class TVClass_VersionHistory;
class TVClass_UGL_Conf;
class TVClass_UGL_Conf_Standard;

// One coded property of a standard. It has two sources for its name, the single-language text in
// slot 2 and the localized strings, so display code should ask Name() and leave SingleName() to
// code that edits the raw fallback.
class TVClass_UGL_Conf_Property : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_Property, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint16 PropertyID() const { return GetPVWord16(1); }
  // The id is the key that property links store. Giving a property a new number here does not
  // touch those links, so they would no longer resolve to it. The range is 0 to 65535; a wider
  // integer wraps, so 65536 would be stored as 0.
  void SetPropertyID(quint16 V) { SetPVWord16(1, V); }
  QString SingleName() const { return GetPVString(2); }
  void SetSingleName(const QString& V) { SetPVString(2, V); }
  QString Dictionary() const { return GetPVString(3); }
  void SetDictionary(const QString& V) { SetPVString(3, V); }
  QString Delimiters() const { return GetPVString(4); }
  void SetDelimiters(const QString& V) { SetPVString(4, V); }
  TVClass_LocalizeStrings* Name_LocalizeStrings() const;
  // The name in the current language, else the single-language name.
  QString Name() const;
};

class TVClass_UGL_Conf_Properties : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_Properties, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1342); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;

  // Item takes a position in the collection while FindProperty takes the stored id. Both are
  // integers and a quint16 converts silently to qint32, so the compiler does not catch a mix-up:
  // passing id 20 to Item asks for position 20, whatever id stands there.
  TVClass_UGL_Conf_Property* Item(qint32 Index) const;
  TVClass_UGL_Conf_Property* FindProperty(quint16 APropertyID) const;
  void GetGUIDList(QStringList& AList) const;
  quint16 GetBGSCode() const;
};

// The use of one property by one ground type. It keeps just the property's number and four flags,
// so name and dictionary stay in the standard's property and are reached through
// UGL_Conf_Property(), whose result must be tested for nil.
class TVClass_UGL_Conf_PropertyLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_PropertyLink, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint16 PropertyID() const { return GetPVWord16(1); }
  void SetPropertyID(quint16 V) { SetPVWord16(1, V); }
  // Required and visible are separate flags, each in two forms, main and sub. No setter adjusts
  // another flag: SetMainRequired(true) leaves MainVisible as it was, so a link can be required
  // yet not visible unless the caller sets both.
  bool MainRequired() const { return GetPVBoolean(2); }
  void SetMainRequired(bool V) { SetPVBoolean(2, V); }
  bool SubRequired() const { return GetPVBoolean(3); }
  void SetSubRequired(bool V) { SetPVBoolean(3, V); }
  bool MainVisible() const { return GetPVBoolean(4); }
  void SetMainVisible(bool V) { SetPVBoolean(4, V); }
  bool SubVisible() const { return GetPVBoolean(5); }
  void SetSubVisible(bool V) { SetPVBoolean(5, V); }
  // The property of the enclosing standard with the link's id, nil when none.
  TVClass_UGL_Conf_Property* UGL_Conf_Property() const;
  // The name is the bare decimal id without padding or standard number: property 12 gives "12". It
  // identifies a property only within one standard, unlike the "UGL_ssss_pppp" form of
  // PropertyFieldName, and the two forms must not be mixed in a lookup.
  QString StructureFieldName() const { return QString::number(PropertyID()); }
};

class TVClass_UGL_Conf_PropertyLinks : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_PropertyLinks, TV_Vardok)

 public:
  void InitProperties() override;
  // Message 1342 is also the user class name of TVClass_UGL_Conf_Properties, so a change to that
  // text shows up for both collections.
  QString GetUserClassName() const override { return GetMsgText(1342); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;

  TVClass_UGL_Conf_PropertyLink* Item(qint32 Index) const;
  TVClass_UGL_Conf_PropertyLink* FindLink(quint16 APropertyID) const;
  void GetPropertyIDList(QStringList& AList) const;
};

class TVClass_UGL_Conf_MaskHeader : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_MaskHeader, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  // Despite its name this is a 16-bit number, not a 128-bit identifier; FindHeader takes the same
  // type as its key.
  quint16 GUID() const { return GetPVWord16(1); }
  void SetGUID(quint16 V) { SetPVWord16(1, V); }
  // The label of the input masks (its class comes with the input-mask model).
  TV_Vardok* MaskItem_Label() const { return GetObjectAs<TV_Vardok>(2); }
};

class TVClass_UGL_Conf_MaskHeaders : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_MaskHeaders, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2574); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Conf_MaskHeader* FindHeader(quint16 AGUID) const;
};

// A ground type combines its own names and code with the links to the properties it uses. The
// inline accessors cover slots 1, 2, 3 and 5; check InitProperties before giving the skipped 4 to
// a new value.
class TVClass_UGL_Conf_GroundType : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_GroundType, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint16 GUID() const { return GetPVWord16(1); }
  void SetGUID(quint16 V) { SetPVWord16(1, V); }
  QString SingleName() const { return GetPVString(2); }
  void SetSingleName(const QString& V) { SetPVString(2, V); }
  QString Code() const { return GetPVString(3); }
  void SetCode(const QString& V) { SetPVString(3, V); }
  TVClass_UGL_Conf_PropertyLinks* UGL_Conf_PropertyLinks() const;
  QString ClassNameDescriptionMacro() const { return GetPVString(5); }
  void SetClassNameDescriptionMacro(const QString& V) { SetPVString(5, V); }
  TVClass_LocalizeStrings* Name_LocalizeStrings() const;
  TVClass_UGL_Conf_MaskHeaders* MaskHeaders() const;
  QString Name() const;
};

class TVClass_UGL_Conf_GroundTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_GroundTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3950); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;

  TVClass_UGL_Conf_GroundType* Item(qint32 Index) const;
  // Looks up by the ground type's stored number, the form in which object descriptions refer to
  // it, and not by its Code() text or its position.
  TVClass_UGL_Conf_GroundType* FindGroundType(quint16 AGUID) const;
  void AddIPItemNames(TVardokStringList& AList) const;
};

class TVClass_UGL_Conf_TransStyleSheet : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_TransStyleSheet, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  QString Content() const { return GetPVString(1); }
  void SetContent(const QString& V) { SetPVString(1, V); }
};

// Not a collection, in spite of the plural: it is one named set with a fixed style sheet for main
// layers and another for sub-layers. The collection of such sets is
// TVClass_UGL_Conf_ExtendedTransStyleSheets, and a standard offers one set directly as well as
// that collection.
class TVClass_UGL_Conf_TransStyleSheets : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_TransStyleSheets, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  TVClass_UGL_Conf_TransStyleSheet* MainLayerXSL() const;
  TVClass_UGL_Conf_TransStyleSheet* SubLayerXSL() const;
  QString Name() const { return GetPVString(3); }
  void SetName(const QString& V) { SetPVString(3, V); }
  QString MacroName() const { return GetPVString(4); }
  void SetMacroName(const QString& V) { SetPVString(4, V); }
  quint8 TranslateTRC() const { return GetPVByte(5); }
  // Stored as one unsigned byte, 0 to 255, whereas the description type keeps its TranslateTRC as
  // a signed 16-bit value. Copying between the two can change the number: -1 from a description
  // type would arrive here as 255.
  void SetTranslateTRC(quint8 V) { SetPVByte(5, V); }
};

class TVClass_UGL_Conf_ExtendedTransStyleSheets : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_ExtendedTransStyleSheets, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4077); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Conf_TransStyleSheets* Item(qint32 Index) const;
};

class TVClass_UGL_Conf_Samples : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_Samples, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_UGL_Conf_Samples)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1069); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  QString SampleTypes() const { return GetPVString(1); }
  void SetSampleTypes(const QString& V) { SetPVString(1, V); }
};

// A description type refers to its style sheet and data source by text, in slots 2 and 3, and does
// not hold the objects themselves. Renaming a target does not update these strings.
class TVClass_UGL_Conf_DescriptionType : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_DescriptionType, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString DescriptionTypeName() const { return GetPVString(1); }
  void SetDescriptionTypeName(const QString& V) { SetPVString(1, V); }
  QString DescriptionTypeStylesheetRef() const { return GetPVString(2); }
  void SetDescriptionTypeStylesheetRef(const QString& V) { SetPVString(2, V); }
  QString DescriptionTypeDataSourceMacro() const { return GetPVString(3); }
  void SetDescriptionTypeDataSourceMacro(const QString& V) { SetPVString(3, V); }
  QString BoreholeFullTextMacro() const { return GetPVString(4); }
  void SetBoreholeFullTextMacro(const QString& V) { SetPVString(4, V); }
  qint16 TranslateTRC() const { return GetPVInt16(5); }
  void SetTranslateTRC(qint16 V) { SetPVInt16(5, V); }
  QString DescriptionTypeFullName() const;
  TVClass_UGL_Conf_Standard* Standard() const;
};

class TVClass_UGL_Conf_DescriptionTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_DescriptionTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5688); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Conf_DescriptionType* Item(qint32 Index) const;
};

class TVClass_UGL_Conf_DefaultMacro : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_DefaultMacro, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // The language is held in 16 bits, while FindMacro and the standard's ClassLanguage use 32.
  // Language numbers for macros therefore have to stay within -32768 to 32767 to be found again
  // under the same value.
  qint16 TranslateLanguage() const { return GetPVInt16(1); }
  void SetTranslateLanguage(qint16 V) { SetPVInt16(1, V); }
  QString FullTextMacro() const { return GetPVString(2); }
  void SetFullTextMacro(const QString& V) { SetPVString(2, V); }
};

class TVClass_UGL_Conf_DefaultMacros : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_DefaultMacros, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3301); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  // Returns the macro text by value, not the entry, so there is no pointer to test for nil, unlike
  // the lookups that return objects.
  QString FindMacro(qint32 ALanguage) const;
};

// The standard is where the numbers used by links and object descriptions get their meaning, so an
// id is to be read together with its standard. The inline accessors use slots 1, 2, 5, 9 and 11,
// with gaps where the object getters are declared; consult InitProperties before taking a
// free-looking number.
class TVClass_UGL_Conf_Standard : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_Standard, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  quint16 StandardID() const { return GetPVWord16(1); }
  void SetStandardID(quint16 V) { SetPVWord16(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  TVClass_UGL_Conf_Properties* UGL_Conf_Properties() const;
  TVClass_UGL_Conf_GroundTypes* UGL_Conf_GroundTypes() const;
  QString InterbeddedDictionary() const { return GetPVString(5); }
  void SetInterbeddedDictionary(const QString& V) { SetPVString(5, V); }
  TVClass_UGL_Conf_TransStyleSheets* UGL_Conf_TransStyleSheets() const;
  TVClass_UGL_Conf_Samples* UGL_Conf_Samples() const;
  TVClass_UGL_Conf_ExtendedTransStyleSheets* UGL_Conf_ExtendedTransStyleSheets() const;
  QString UnitSymbolDictionary() const { return GetPVString(9); }
  void SetUnitSymbolDictionary(const QString& V) { SetPVString(9, V); }
  TVClass_UGL_Conf_DescriptionTypes* UGL_Conf_DescriptionTypes() const;
  qint32 ClassLanguage() const { return GetPVInt32(11); }
  void SetClassLanguage(qint32 V) { SetPVInt32(11, V); }
  TVClass_UGL_Conf_DefaultMacros* UGL_Conf_DefaultMacros() const;

  // The field name of a property of this standard: "UGL_ssss_pppp".
  QString PropertyFieldName(quint16 APropertyID) const;
  // Appends to definitions owned by the caller. The standard itself is const here, so the results
  // go only into the passed object, which is passed on by pointer and not taken over.
  void AddPropertiesToFieldDefs(TVClass_FieldDefs* AFieldDefs) const;
  void AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(QStringList& AList) const;
  void GetTranslationStyleNames(QStringList& AList) const;
  QString GetStyleSheetErrorDescription(const TVClass_UGL_Conf_TransStyleSheet* AStyleSheet) const;
};

class TVClass_UGL_Conf_Standards : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Conf_Standards, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3953); }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;

  TVClass_UGL_Conf_Standard* Item(qint32 Index) const;
  // The argument is the StandardID, not a position; Item is the access by position.
  TVClass_UGL_Conf_Standard* FindStandard(quint16 AStandardID) const;
  void AddItemNames(TVardokStringList& AList) const;
};

// The root is the only class here that implements the stream and change-tracking interfaces; the
// parts below it derive from TV_Vardok alone. A const configuration still returns non-const
// pointers to its parts, so const on a method or reference does not stop callers from altering the
// tree.
class TVClass_UGL_Conf : public TV_Vardok, public IVardokStream, public IVardokChangeTracker {
  VARDOK_CLASS(TVClass_UGL_Conf, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GetMsgText(3954); }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // A stream without this format's header is a file of the older form.
  void LoadVardokClassFromStream(TVardokStream& S) override;
  // Writing a configuration adds no history item.
  bool Modified() override { return false; }
  // Goes together with Modified(), which always answers false: no change is reported, so there is
  // nothing to settle on commit. Whoever makes one of the two do real work has to consider the
  // other.
  void DoCommit() override {}

  TVClass_UGL_Conf_Standards* GetUGL_Conf_Standards() const;
  TVClass_VersionHistory* GetVersionHistory() const;

  // The language list is optional; a caller that needs only the dictionaries leaves it out, so the
  // pointer has to be tested before it is filled.
  void GetDictionaryList(QStringList& AList, TIntegerList* ALanguages = nullptr) const;
  QString GetDictionaryDescriptor(const QString& AFieldName) const;
  // A new run-time structure owned by the caller; nil without the system structure.
  std::unique_ptr<TVClass_TableStructure> CreateLayerTableStructure(
      bool AAddStandardProperties, const TVClass_FieldDef* ASystemFieldDef = nullptr) const;
  void GetVLQVarNames(QStringList& AList) const;
  void AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(QStringList& AList) const;
  // Runs the full count each time and keeps no cached answer, so it follows later edits; code that
  // also needs the number should call CountDescriptionTypes() once.
  bool HasDescriptionTypes() const { return CountDescriptionTypes() > 0; }
  qint32 CountDescriptionTypes() const;
  TVClass_UGL_Conf_DescriptionType* FindDescriptionType(const QString& AMacro) const;
  void GetDescriptionTypeList(QStringList& AList) const;
  void AddDescriptionTypesNames(TVardokStringList& AList, bool AWithDescriptor) const;

  // Run-time members.
  QString ConfDescriptor;
  // A plain member, not a numbered property, so the slot accessors do not cover it. A run-time
  // member added here has to be considered in AssignRuntime too, or a copy may lack it.
  bool WithOutStreamVersion = false;
  // Name=Value per StandardID: the user's choice of translation style sheet.
  QStringList UserTranslationStyles;

 private:
  bool FOlderFormRead = false;
};
