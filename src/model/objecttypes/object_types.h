#pragma once
// TVClass_ObjectTypes: the collection of object types (child 1 of the object-type
// definitions; the stored objects keep their own copies of object types in one too).
// It reaches its items only through their numbered properties (1 descriptor, 3
// options, 4 core table names, 9 dictionaries) and never through their class.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;

class TVClass_ObjectTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypes, TV_Vardok)

 public:
  // Item idents of TVClass_ObjectType that the collection reads.
  enum : quint8 {
    pidItemDescriptor = 1,
    pidItemOptions = 3,
    pidItemCoreTableNames = 4,
    pidItemObjectTypeDictionaries = 9,
  };
  static constexpr quint16 ObjectTypeClassID = 818;
  static constexpr quint16 ObjectTypeDefinitionsClassID = 951;

  void InitProperties() override;
  // "Object types".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 170; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The deletion hooks are the parent definitions' decisions.
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override;

  // The object type at the index (list index error outside the list).
  TV_Vardok* ObjectType(qint32 Index) const;
  // The first object type whose descriptor equals ADescriptor ignoring case; nil when none.
  TV_Vardok* ObjectTypeByDescriptor(const QString& ADescriptor) const;
  // Removes the table name (case ignored, first match) from every object type.
  void DeleteTable(const QString& ATableDescriptor);
  // Replaces the core table descriptor in every object type, or adds ANew beside
  // AOld when AKeepOld is set.
  void SetTableDescs(const QString& AOld, const QString& ANew, bool AKeepOld);
  // Replaces the dictionary descriptor in every object type's dictionary list.
  void ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  // Clears option bit 6 (dynamic units) of every object type.
  void RemoveDynamicUnits();
  // Empties the dictionary list, or the core table names, of every object type.
  void RemoveAllOTDictionaries();
  void RemoveCoreTableNames();

  static QString ItemDescriptor(const TV_Vardok* AObjectType);
  static TVClass_StringList* ItemCoreTableNames(const TV_Vardok* AObjectType);

 private:
  TV_Vardok* ParentDefinitions() const;
};
