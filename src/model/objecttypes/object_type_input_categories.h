#pragma once
// Small classes of the object-type metadata: the data-collection categories of an
// object type, a plain list of texts, and the identity record of a stored object.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;
class TVardokStringList;

// One category: 1 CategoryCode, 2 CategoryName.
class TVClass_ObjectTypeInputCategory : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeInputCategory, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ObjectTypeInputCategory)

 public:
  void InitProperties() override;
  // Code + ": " + name.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 334; }
  bool CollectionCompareItemID(QString& ID) override;

  QString CategoryCode() const { return GetPVString(1); }
  void SetCategoryCode(const QString& V) { SetPVString(1, V); }
  QString CategoryName() const { return GetPVString(2); }
  void SetCategoryName(const QString& V) { SetPVString(2, V); }
};

class TVClass_ObjectTypeInputCategories : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeInputCategories, TV_Vardok)

 public:
  void InitProperties() override;
  // "Data collection categories".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 310; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ObjectTypeInputCategory* Category(qint32 Index) const;
  // The codes in order, joined with ",".
  QString InputCategoriesCodes() const;
  // name + " [" + code + "]" per category, with the category as object.
  void GetCategoriesNames(TVardokStringList& List) const;
  // "(" + "not selected" + ")" first, then GetCategoriesNames.
  void GetCategoriesNamesDefault(TVardokStringList& List) const;
  // A category with exactly this code (case-sensitive).
  bool HasCategoryCode(const QString& ACode) const;
};

// A plain list of TVClass_String items.
class TVClass_Strings : public TV_Vardok {
  VARDOK_CLASS(TVClass_Strings, TV_Vardok)

 public:
  void InitProperties() override;
  // "Tables" directly below an object type, "Linked object types" below an
  // object-type comparison, else empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  QString GetString(qint32 Index) const;
  bool HasString(const QString& AText, bool IgnoreCase) const;
  void AddString(const QString& AText);
  void AddStrings(const QStringList& AList, bool AClearFirst);
  void AddStrings(const TVClass_StringList* AList, bool AClearFirst);
  void AsItems(QStringList& AList) const;
};

enum TVardokObjectTypeUnits : quint8 { tvotu_metric = 0, tvotu_imperial = 1 };

// The identity record of one stored object.
class TVClass_VardokObjectParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokObjectParams, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokObjectParams)

 public:
  void InitProperties() override;

  QString ProjectID() const { return GetPVString(1); }
  void SetProjectID(const QString& V) { SetPVString(1, V); }
  quint32 LocationID() const { return GetPVWord32(2); }
  void SetLocationID(quint32 V) { SetPVWord32(2, V); }
  QString INVID() const { return GetPVString(3); }
  void SetINVID(const QString& V) { SetPVString(3, V); }
  TVardokObjectTypeUnits ObjectTypeUnits() const;
  void SetObjectTypeUnits(TVardokObjectTypeUnits V);
  QString ObjectTypeDefinitionsCacheGUID() const { return GetPVString(5); }
  void SetObjectTypeDefinitionsCacheGUID(const QString& V) { SetPVString(5, V); }
  QString ProjectGUID() const { return GetPVString(6); }
  void SetProjectGUID(const QString& V) { SetPVString(6, V); }
};
