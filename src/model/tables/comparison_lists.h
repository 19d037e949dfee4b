/*
 * Wraps numbered property slots in typed accessors: the number handed to a GetPV or SetPV call
 * picks the slot, so it has to agree in number and type with what the class declares in
 * InitProperties. The comparison classes nest, a group reaching its lists through slot 3 and a
 * list its fields through slot 4, with a collection class in between on both levels. Lookups by
 * name return pointers, and nullptr means not found. State that is not persistent, such as the
 * equality flag of a GUID conflict, is a plain member beside the slots.
 */
#pragma once
// Comparison lists: per measured parameter a limit value in a unit, lists ordered
// within a named group; the GUID conflicts found when objects are copied between
// databases; the options of a measurement source table in long layout.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// Used here through pointers alone, so a forward declaration is enough; code that calls their
// members has to include their headers.
class TVClass_FieldDef;
class TVClass_StringList;

class TVClass_CompListField : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompListField, TV_Vardok)

 public:
  void InitProperties() override;
  // Lists stored with only a field definition take name, unit and decimals from it.
  void AfterInitProperties() override;
  void CollectionItemToRecord(TV_Vardok* DestinationRecord) override;
  void CollectionItemFromRecord(TV_Vardok* SourceRecord) override;

  TVClass_FieldDef* Field_Unused() const;
  // The number is in the unit named by FieldUnitSymbol, and neither setter converts: changing the
  // symbol from mg to g leaves a stored 5 as 5 and so changes the limit itself.
  double Value() const { return GetPVReal(2); }
  void SetValue(double V) { SetPVReal(2, V); }
  // A signed 32-bit number that is not range checked here, while TVClass_FieldDef keeps its
  // decimals in a byte; a value copied there has to lie within 0 to 255.
  qint32 Decimals() const { return GetPVInt32(6); }
  void SetDecimals(qint32 V) { SetPVInt32(6, V); }
  QString FieldName() const { return GetPVString(7); }
  void SetFieldName(const QString& V) { SetPVString(7, V); }
  QString FieldUnitSymbol() const { return GetPVString(8); }
  void SetFieldUnitSymbol(const QString& V) { SetPVString(8, V); }
  // The parameter's long name from the enclosing measurement data type; empty without one.
  QString FieldLong() const;
};

class TVClass_CompListFields : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompListFields, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_CompListField* Item(qint32 Index) const;
  TVClass_CompListField* FIELD_Get(const QString& AName) const;
  // Callers that want names alone leave AObjects at its null default, so it has to be tested
  // before use.
  void FIELD_GetNameList(QStringList& AList, QList<TVClass_CompListField*>* AObjects = nullptr) const;
};

class TVClass_CompList : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompList, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 145; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  bool GetDisplayCompareFrame() const override;

  // The accessors use slots 1 to 4 and 6. The gap at 5 must stay: renumbering Options would make
  // it read another slot.
  QString ListName() const { return GetPVString(1); }
  void SetListName(const QString& V) { SetPVString(1, V); }
  QString Short() const { return GetPVString(2); }
  void SetShort(const QString& V) { SetPVString(2, V); }
  QString Stand() const { return GetPVString(3); }
  void SetStand(const QString& V) { SetPVString(3, V); }
  // A view of the object in slot 4, not a copy: changes made through the pointer change this list.
  TVClass_CompListFields* CompListFields() const { return GetObjectAs<TVClass_CompListFields>(4); }
  // Read and written as one whole word; to change a single bit, read the word, modify it and write
  // it back, or the other bits are lost.
  quint32 Options() const { return GetPVWord32(6); }
  void SetOptions(quint32 V) { SetPVWord32(6, V); }
  TVClass_CompListField* FIELD_Get(const QString& AName) const;
  // Runs the whole lookup and drops the pointer. Code that goes on to use the field does better to
  // call FIELD_Get once and test the result.
  bool HasField(const QString& AName) const { return FIELD_Get(AName) != nullptr; }
};

class TVClass_CompLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompLists, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_CompList* Item(qint32 Index) const;
  TVClass_CompList* COMPLIST_Get(const QString& AName) const;
};

class TVClass_CompListGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompListGroup, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8081); }
  QString GetUserClassName() const override;
  // A new display name goes straight into slot 1, which GetClassKeyText also returns, so renaming
  // a group changes its key text too.
  void SetUserClassName(const QString& V) override { SetGroupName(V); }
  QString GetClassKeyText() const override { return GroupName(); }
  qint32 GetImageIndex() const override { return 144; }
  // The group is not itself the collection of its lists; this hands out the one in slot 3 in its
  // place.
  TV_Vardok* NamedCollectionItems() const override { return CompLists(); }
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;

  QString GroupName() const { return GetPVString(1); }
  void SetGroupName(const QString& V) { SetPVString(1, V); }
  QString Short() const { return GetPVString(2); }
  void SetShort(const QString& V) { SetPVString(2, V); }
  TVClass_CompLists* CompLists() const { return GetObjectAs<TVClass_CompLists>(3); }
  quint32 Options() const { return GetPVWord32(5); }
  void SetOptions(quint32 V) { SetPVWord32(5, V); }
  TVClass_CompList* COMPLIST_Get(const QString& AName) const;
  void COMPLIST_GetListNames(QStringList& AList) const;
  // The record value in the list field's unit: unchanged for the same unit,
  // converted by the global unit system when it can; false otherwise.
  static bool LISTCOMPARE_TryGetRecordCompareValue(double ARecordValue, const TVClass_FieldDef* AFieldDef,
                                                   const TVClass_CompListField* ACompListField,
                                                   double& ACompareValue);
};

class TVClass_CopyGUIDsDiff : public TV_Vardok {
  VARDOK_CLASS(TVClass_CopyGUIDsDiff, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_CopyGUIDsDiff)

 public:
  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return GUID(); }
  // Type 1 has image 97 and every other value shares 99, so a further object type needs its own
  // case here to look different.
  qint32 GetImageIndex() const override { return TypeObject() == 1 ? 97 : 99; }

  quint8 TypeObject() const { return GetPVByte(1); }
  void SetTypeObject(quint8 V) { SetPVByte(1, V); }
  QString GUID() const { return GetPVString(2); }
  void SetGUID(const QString& V) { SetPVString(2, V); }
  QString SourceName() const { return GetPVString(3); }
  void SetSourceName(const QString& V) { SetPVString(3, V); }
  QString DestName() const { return GetPVString(4); }
  void SetDestName(const QString& V) { SetPVString(4, V); }
  bool IsEqualGUID() const { return FIsEqualGUID; }
  void SetIsEqualGUID(bool V) { FIsEqualGUID = V; }

 private:
  // Held outside the property slots, so it is not part of the persistent data; it starts as false
  // until SetIsEqualGUID is called.
  bool FIsEqualGUID = false;
};

class TVClass_CopyGUIDsDiffs : public TV_Vardok {
  VARDOK_CLASS(TVClass_CopyGUIDsDiffs, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_CopyGUIDsDiff* Item(qint32 Index) const;
};

class TVClass_VMesImportDataSourceLDM : public TV_Vardok {
  VARDOK_CLASS(TVClass_VMesImportDataSourceLDM, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_StringList* GroupFields() const;
  // Slots 2 and 3 hold bare column names. The setters do not check that the source table has such
  // a column, so a reader of these options has to.
  QString ParameterField() const { return GetPVString(2); }
  void SetParameterField(const QString& V) { SetPVString(2, V); }
  QString ValueField() const { return GetPVString(3); }
  void SetValueField(const QString& V) { SetPVString(3, V); }
};
