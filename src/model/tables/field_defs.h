#pragma once
// The field definition list of a stored table: the ordered TVClass_FieldDef items
// of a table structure. A definition's position is its field index: records keep
// their values by it, tables address columns by it and command parameters are
// numbered by it, so inserting or removing a definition shifts the indexes behind.
//
// Names compare by the name rule: A to Z and a to z fold to each other, every other
// character compares by its code, nothing is trimmed, the first match in list
// order wins.
//
// Looking a field up by name is the most frequent operation of the table model,
// so the list keeps a name index beside its items. The index marks the list, its
// definitions and their name properties as watched (TV_Object::Watch) and keeps
// the framework's change count: while the count stands still, nothing it was
// built from has changed and a lookup is one hash probe. Once the count has moved
// (a change of any watched object, here or in another list), the index is
// checked against the items themselves (each item's identity and the identity of
// its name text) and then either trusted from the new count on or rebuilt, so it
// never answers for a list that was changed, however the change was made.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_def.h"
#include "model/database/table_interfaces.h"

class TVDO_DF_TabDef;
class TVClass_IDList;
class TVClass_TreeNodeDatas;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TV_PropertyString;

enum TAppendFieldsOption : quint8 {
  appfo_WithoutDuplicates = 0,  // skip a source field whose name is already a field here
};
using TAppendFieldsOptions = TEnumSet<TAppendFieldsOption>;

// The field-list options, bit = ordinal. The name lists of a field list read the
// field filters and name forms; the rest belong to the field lists and parameter
// trees of object types and measurement data types.
enum TLTO_BuildFieldListOption : quint8 {
  lbtvo_addsingletable,
  lbtvo_addallheadtables,
  lbtvo_addsummaryheadtable,
  lbtvo_locvars,
  lbtvo_glqlocvars,
  lbtvo_AddInvTables,
  lbtvo_AddHeadTablesForPRBAndFil,
  lbtvo_AddMesswerte,
  lbtvo_AddMesswerteHeader,
  lbtvo_DatTypeTabsOnly,
  lbtvo_DatTypeTabsExcluse,
  lbtvo_AppendTabDesc,
  lbtvo_SndForXY,
  lbtvo_DynForXY,
  lbtvo_AppendDatTypeDesc,
  lbtvo_AddTableLocvars,
  lbtvo_AddBegOffsetField,
  lbtvo_AddKein,
  lbtvo_AddAuto,
  lbtvo_SndAddDepth,
  lbtvo_NumberFieldsOnly,
  lbtvo_TextFieldsOnly,
  lbtvo_DictionaryFieldsOnly,
  lbtvo_PrefixDelCharDD,
  lbtvo_PrefixDelCharNone,
  lbtvo_RemoveUGLStyleSheetFields,
  lbtvo_FieldNames,
  lbtvo_FieldNamesDollar,
  lbtvo_FieldLongOnly,
  lbtvo_AddCASNumber,
  lbtvo_WithoutReadOnlyField,
};
using TLTO_BuildFieldListOptions = quint32;  // bit = option ordinal

// One of the four history columns put in front of a history table's fields.
struct THisDef {
  const char16_t* FName;
  const char16_t* FType;
  quint8 FLen;
  quint16 FLongRes;  // message id of the long name
  quint32 FOpt;
};
// DB_USER, HISTIME, HISDATE, HISID: each goes to the front in turn, so a history
// list begins HISID, HISDATE, HISTIME, DB_USER.
extern const THisDef HisDefs[4];

// Hash and equality of the name rule, for lookups by QString or QStringView.
struct TFieldNameHash {
  using is_transparent = void;
  size_t operator()(QStringView s) const noexcept;
};
struct TFieldNameEqual {
  using is_transparent = void;
  bool operator()(QStringView a, QStringView b) const noexcept;
};

// Whether a name is one of the 900 reserved words of SQL and the supported
// database systems (name rule).
bool IsReservedFieldName(QStringView AName);

class TVClass_FieldDefs : public TV_Vardok, public IVardokFieldDefs {
  VARDOK_CLASS(TVClass_FieldDefs, TV_Vardok)

 public:
  // ---- Overrides ----
  // Declares the collection of TVClass_FieldDef items; stored items of other
  // classes are dropped on load.
  void InitProperties() override;
  // "Data fields".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Child nodes only below a structure comparison.
  void TreeViewUI_CreateChildNodes() override;

  // ---- Items ----
  qint32 Count() const override { return TV_Vardok::Count(); }
  // The definition at the index; the list index error outside the list.
  TVClass_FieldDef* FieldDef(qint32 Index) const;

  // ---- Lookup by name and index (never raise) ----
  qint32 FindFieldIndex(const QString& FieldName) const;
  bool FindFieldIndex(const QString& AFieldName, qint32& OutIndex) const;
  TVClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  TVClass_FieldDef* FindFieldDef(const QString& FieldName, qint32& FldIndex) const;
  bool HasField(const QString& FieldName) const override;
  // Any of the names is a field.
  bool HasField(const QStringList& Fields) const;
  // Some definition has that kind.
  bool HasField(TVardokFieldType AFieldType) const;
  // Compares the part of each name after its first ":" (the whole name without one).
  qint32 FindTableFieldIndex(const QString& FieldName) const;
  // FindFieldIndex; else compares the part of each name after its first "."
  // (empty without one).
  qint32 FindAnyFieldIndex(const QString& FieldName) const;
  TVClass_FieldDef* FindFieldDefByParamId(quint32 AParamId) const;
  // Compares the stored plain long name (property 7) only.
  TVClass_FieldDef* FindFieldDefLong(const QString& FieldLong) const;
  // Compares long names in the interface language, also with their unit part
  // cut off: "Chloride [mg/l]" finds "Chloride [µg/l]" and "Chloride".
  TVClass_FieldDef* FindFieldLongDynUnits(const QString& FieldLong) const;
  // Empty for an index outside the list.
  QString GetFieldName(qint32 FieldIndex) const;
  QString GetFieldLongName(qint32 FieldIndex) const;
  // Field_Dic; empty when there is no such field.
  QString GetFieldDictionaryDesc(const QString& FieldName) const;
  QString GetFieldDictionaryDesc(qint32 FieldIndex) const;
  bool HasDictionaryDesc(const QString& Descriptor) const;
  TVClass_FieldDef* FindDepthField() const;
  qint32 FindDepthFieldIndex() const;
  qint32 GetFirstPrimarySignField() const;
  qint32 GetLastFixedCol() const;
  QString GetOffsetFieldName() const;
  // With offsets "___:%BEG+OFF", else (or when that is missing) "INVZEND"; -1 when none.
  qint32 SAMPLES_GetBestZEndField(bool HasOffsets) const;
  // The definition's values; 2 for an index outside the list.
  qint32 GetNumericDisplayDecimals(qint32 FieldIndex, TFieldUnitType AFieldUnitType,
                                   const QString& AUnitSystem) const;
  qint32 GetDatabaseUnitDisplayDecimals(qint32 FieldIndex) const;
  qint32 GetLayoutUnitSystemDisplayDecimals(qint32 FieldIndex) const;
  // The length of a long text spread over the columns NAME1 to NAME9 (given the
  // name of the first); the field's own length for any other name.
  qint32 JoinedMemoLength(const QString& FieldName) const;
  // The same count and, position by position, the same names.
  bool HasSameFields(const TVClass_FieldDefs* CompareFields) const;

  // ---- Building and numbering ----
  // Appends a definition with properties 1 to 6 and 8 to 12, the long name as
  // the language-free text and the column type; a double field gets its format.
  TVClass_FieldDef* AddField(const QString& Field_Name, const QString& Field_Type,
                             quint8 Field_Len, quint8 Field_Dec, quint16 Field_Cnt,
                             quint32 Field_Opt, const QString& Field_Long,
                             const QString& Field_Dic, const QString& Field_Grp,
                             const QString& Field_Unit, const QString& Field_Fmt,
                             const QString& Field_Def, TFieldType PhysicalDataType);
  TVClass_FieldDef* AddField(const QString& Field_Name, const QString& Field_Type,
                             quint8 Field_Len, quint8 Field_Dec, quint16 Field_Cnt,
                             quint32 Field_Opt, const QString& Field_Long);
  // The long name is the message's text in the user language.
  TVClass_FieldDef* AddField(const QString& Field_Name, const QString& Field_Type,
                             quint8 Field_Len, quint8 Field_Dec, quint16 Field_Cnt,
                             quint32 Field_Opt, quint16 Field_LongResID);
  // Field_Cnt and Field_Opt 0, the long name is the name.
  TVClass_FieldDef* AddField(const QString& Field_Name, const QString& Field_Type,
                             quint8 Field_Len, quint8 Field_Dec);
  TVClass_FieldDef* AddField(const QString& Field_Name, const QString& Field_Type,
                             quint8 Field_Len, quint8 Field_Dec, const QString& Field_Long);
  // The kind's type letter and default sizes; a text field takes Field_Len. An
  // empty long name gives the name.
  TVClass_FieldDef* AddTypedField(const QString& Field_Name, const QString& Field_Long,
                                  TVardokFieldType AFieldType, qint32 Field_Len);
  TVClass_FieldDef* AddTextFieldDef(const QString& Field_Name, qint32 Field_Len,
                                    const QString& Field_Long);
  TVClass_FieldDef* AddMemoFieldDef(const QString& Field_Name, const QString& Field_Long);
  // Numeric fields made here allow negative values.
  TVClass_FieldDef* AddIntFieldDef(const QString& Field_Name, const QString& Field_Long);
  TVClass_FieldDef* AddDoubleFieldDef(const QString& Field_Name, const QString& Field_Long);
  TVClass_FieldDef* AddDateFieldDef(const QString& Field_Name, const QString& Field_Long);
  TVClass_FieldDef* AddTimeStampFieldDef(const QString& Field_Name, const QString& Field_Long);
  // A column found in the database: Field_Cnt the new count, no long name.
  // Lengths above 255 are held as 255 (the length is one byte).
  TVClass_FieldDef* AddPhysicalField(const QString& Name, TVardokFieldType AFieldType, qint32 Len,
                                     TFieldType APhysicalDataType, qint32 APhysicalIndex) override;
  // Deep copies of the source definitions AFrom to ATo (inclusive); a prefix goes
  // in front of each copied name.
  void AppendFields(const TVClass_FieldDefs* SourceFields, qint32 AFrom, qint32 ATo,
                    TAppendFieldsOptions AppendOptions,
                    const QString& AppendFieldNamePrefix = QString());
  void AppendFields(const TVClass_FieldDefs* SourceFields, TAppendFieldsOptions AppendOptions,
                    const QString& AppendFieldNamePrefix = QString());
  void RemoveField(const QString& FieldName);
  // FLD1 to FLD255: text, length 254.
  void AddStringFields();
  // Field_Cnt := the 1-based position, for every definition.
  void RenumberFieldCnt();
  void SetFieldCnt() { RenumberFieldCnt(); }
  bool FldCntOK() const;
  // -1 for an empty list.
  qint32 GetHighestFieldCnt() const;
  // Field_Cnt counts 1, 2, 3 ... within each run of equal groups.
  void RenumberFldCntStructureGroups();
  // AMaxField when it is 0 or more and below the last index, else the last index.
  qint32 CheckMaxField(qint32 AMaxField) const;

  // ---- Database mapping, special columns, comparison ----
  void AssignToDFTabDef(TVDO_DF_TabDef& Destination) const;
  // Definitions for the entries beyond the current count.
  void AppendFieldsFromDFTabDef(const TVDO_DF_TabDef& DFTabDef);
  // Column type, index and (for "C" fields) length from the entries at the same
  // positions; a list with fewer entries raises the list index error and changes nothing.
  void GetPhysDataTypesFromDFTabDef(const TVDO_DF_TabDef& DFTabDef);
  // "A,B,C", or "T.A,T.B,T.C" with a table name.
  QString GetSQLFieldList(const QString& OptionalTabName = QString()) const;
  // This list becomes the history variant of Source: the four history columns
  // first, no unique indexes, Field_Cnt 1 to n.
  void PrepareForHistory(const TVClass_FieldDefs* Source);
  // Puts PRJ_ID in front when there is none.
  void AddFieldPrjID();
  // Frees the first definition, whatever its name; the list index error when empty.
  void RemoveFieldPrjID();
  void RemoveUniqueIndexes();
  void ExtendPrMgr_KrelmE();
  bool HasExtendPrMgr_KrelmE() const;
  // Checks that this list begins with the first BisFeld columns of the required
  // list (all of them for BisFeld 0); raises 1887, 1888, 1916 or 1917 on the
  // first difference. Longer or more precise columns are accepted.
  void CompareFieldDefs(const TVClass_FieldDefs* CompFieldDefs, qint32 BisFeld) const;
  // Appends copies of the definitions whose names are reserved words.
  void GetFieldsWithReservedName(TVClass_FieldDefs* DestinationFields) const;

  // ---- IVardokFieldDefs ----
  TVClass_FieldDef* GetFieldDefIntf(qint32 Index) const override { return FieldDef(Index); }

  // ---- Name lists, filters and edits over all definitions (field_defs_lists.cpp) ----
  // Field texts from AStartField to AEndField (-1: first, last) that pass the
  // options' filters, each with its definition as the list's object.
  void GetFieldNamesExt(QStringList& AList, QList<TVClass_FieldDef*>* AObjects, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix = QString(), qint32 AStartField = -1,
                        qint32 AEndField = -1) const;
  // The same fields as node items (caption, name with prefix, unit, the field),
  // for parameter trees.
  void GetFieldNamesExt(TVClass_TreeNodeDatas* ANodeDatas, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix, qint32 AStartField, qint32 AEndField,
                        qint32 AImageIndex) const;
  // The node-item form of every field with the prefix (image 110), sorted by name then
  // descriptor (case-sensitive, stable), as nodes under AParentNode.
  void AddFieldNamesToTree(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                           TLTO_BuildFieldListOptions AOptions, const QString& APrefix) const;
  void GetDescriptorList(QStringList& AList) const;
  // Long name in the interface language, "[", name, "]".
  void GetNameDescriptorList(QStringList& AList) const;
  // The number of fields with a dictionary; AList (when given) gains each new one.
  qint32 GetDictionaryList(QStringList* AList) const;
  // The parts before ":" of joined names, once each.
  void GetTableNames(QStringList& AList) const;
  void GetSameFieldNames(const TVClass_FieldDefs* ACompareFieldDefs, QStringList& AList,
                         const QStringList* AExcludeFields) const;
  void GetFieldNamesByProperty(QStringList& AList, const QString& AProperty) const;
  void DeleteByMissingProperty(const QString& AProperty);
  void DeleteByNotInFieldDefs(const TVClass_FieldDefs* AFieldDefs);
  void DeleteByNotInFieldList(const QStringList& AFieldList);
  void MES_RemoveUnselected();
  void Split(const TVClass_FieldDefs* ASelected, TVClass_FieldDefs* ANotSelected) const;
  void RenameDotFieldNames();
  void SetFldLongFromFldName();
  void AddFieldNamePrefix(const QString& Prefix);
  void RenameField(const QString& FieldName, const QString& NewFieldName);
  void SetIsNegativeAllowedFlag(bool Value);
  void AssignDefaultValues(const TVClass_FieldDefs* SourceFields);
  void SetDisplayLen(const QString& FieldName, qint32 DisplayLen);
  void SetDateFieldDefToString();
  void ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);
  void RemoveFixedColFlags();
  // Fields ZCOORDB, TK25 and ARFACH that have validation options handle a change at once.
  void PreparePELKAValidateImmediateChange();
  void MES_ResetValueCount();
  bool MES_WithoutValueCount(const TVClass_FieldDefs* OptionalParameters = nullptr) const;
  qint32 MES_ParamCount() const { return Count(); }
  void MES_ChangeSMPDateField(bool ChangeToTimeStamp);
  void PARAMID_ClearAll();
  quint32 PARAMID_GetHighest() const;
  void PARAMID_Actualize(quint32& ParamID);
  bool HasFieldUnitConvert() const;
  qint32 DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
  // Every field with a same-named source field is updated from it.
  void SYSTEM_Update(const TVClass_FieldDefs* ASourceFieldDefs);
  // Some field's loaded dictionary recodes its codes.
  bool HasRecodeDictionaries() const;
  // Keeps only the fields whose indexes the list names.
  void DeleteByNotInIDList(const TVClass_IDList* AIDList);
  // Comparable with a list read back from a database: no parameter views, long names of
  // the interface language only, no plain long names, negative values not flagged.
  void PrepareForDBCompare();
  // The unit passes of the field definitions.
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void DetectImportUnits();
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();

 private:
  // What the name index was built from, one entry per item.
  struct TNameEntry {
    const TV_Object* Item = nullptr;
    // The item's name property when it is the item's first item (the usual
    // case); nil when the name must be read through the property access.
    const TV_PropertyString* NameProperty = nullptr;
    // A share of the name text: its data pointer tells whether the name was
    // replaced, and it keeps that text alive so the pointer cannot be reused.
    QString Name;
  };
  using TNameIndex = std::unordered_map<QString, qint32, TFieldNameHash, TFieldNameEqual>;

  // The name of an item: property 1 of a model object, empty for anything else.
  static QString ItemName(const TV_Object* AItem, const TV_PropertyString** ANameProperty);
  // Whether the item at Index is still the one seen at build time, with the same name.
  bool NameEntryCurrent(size_t Index) const;
  // The same for the first Count items.
  bool NameEntriesCurrent(size_t Count) const;
  // The same for all items, and no item added.
  bool NameIndexCurrent() const;
  // Nothing the index was built from can have changed since it was last found
  // current: no watched object changed since then.
  bool NameIndexUnchanged() const;
  void RebuildNameIndex() const;
  // Checks the index and rebuilds it when needed; call with FNameLock held.
  void EnsureNameIndex() const;
  // The first index whose name, as transformed by APart, equals AName.
  template <class F>
  qint32 FindByNamePart(QStringView AName, F APart) const;
  // The definition at the index; nil outside the list or for an item of another class.
  TVClass_FieldDef* FieldDefOrNil(qint32 Index) const;
  // A new definition appended (AIndex -1) or inserted at AIndex.
  TVClass_FieldDef* NewFieldDef(qint32 AIndex = -1);

  // Lookups are const and may run on several threads at once; the index is theirs.
  mutable std::mutex FNameLock;
  mutable std::vector<TNameEntry> FNameEntries;
  mutable TNameIndex FNameIndex;
  mutable bool FNameIndexBuilt = false;
  // Every name comes from a watched name property, so the change count alone
  // tells that the index is current.
  mutable bool FNameWatchable = false;
  // The change count at which the index was last known to be current.
  mutable quint64 FNameStamp = 0;
};
