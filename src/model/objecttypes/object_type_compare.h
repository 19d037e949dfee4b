/*
 * Declares three nested record classes: a type record, its list of table records and the single
 * table record. Display names and item IDs are derived from the descriptors and the table
 * description held inside, not from separate fields.
 */
#pragma once
// Comparison records of an object type and its table structures, read and kept
// wherever a stored tree holds them.

#include <QString>

#include "framework/persistent/tv_vardok.h"

class TVClass_TableDescription;

class TVClass_Compare_TableStructure : public TV_Vardok {
  VARDOK_CLASS(TVClass_Compare_TableStructure, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  bool CollectionCompareItemID(QString& ID) override;

  TVClass_TableDescription* TableDescription() const;
};

class TVClass_Compare_TableStructures : public TV_Vardok {
  VARDOK_CLASS(TVClass_Compare_TableStructures, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 461; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_Compare_ObjectType : public TV_Vardok {
  VARDOK_CLASS(TVClass_Compare_ObjectType, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Descriptor(); }
  qint32 GetImageIndex() const override { return 171; }
  bool CollectionCompareItemID(QString& ID) override;

  // Number 1 is the text that serves as display name and as item ID, so changing it through
  // SetDescriptor changes how the record is shown and recognised in a list.
  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
};
