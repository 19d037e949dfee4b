#pragma once
// One compared object pair of the object comparison (its names, projects and object
// ids on both sides) holding the top compare elements, and the list of such pairs.
// The compare object owns its CompareElements child and, through it, the elements.

#include "exchange/compare/vardok_compare_element.h"

class TVClass_VardokCompareObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCompareObject, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return DestObjectName(); }
  qint32 GetImageIndex() const override { return 97; }
  void TreeViewUI_CreateChildNodes() override;

  QString DestObjectName() const { return GetPVString(1); }
  void SetDestObjectName(const QString& V) { SetPVString(1, V); }
  QString SourceObjectName() const { return GetPVString(2); }
  void SetSourceObjectName(const QString& V) { SetPVString(2, V); }
  QString DestProjectID() const { return GetPVString(3); }
  void SetDestProjectID(const QString& V) { SetPVString(3, V); }
  QString SourceProjectID() const { return GetPVString(4); }
  void SetSourceProjectID(const QString& V) { SetPVString(4, V); }
  qint32 DestObjectID() const { return GetPVInt32(5); }
  void SetDestObjectID(qint32 V) { SetPVInt32(5, V); }
  qint32 SourceObjectID() const { return GetPVInt32(6); }
  void SetSourceObjectID(qint32 V) { SetPVInt32(6, V); }
  TV_Vardok* CompareElements() const { return GetObjectAs<TV_Vardok>(7); }
  TVClass_VardokCompareElement* Element(qint32 AIndex) const;
  qint32 ElementCount() const { return CompareElements() ? CompareElements()->Count() : 0; }

  // Appends (non-owning) every update element with an action, at any depth.
  void GetUpdateElements(TCompareElementList& AList);
  void RemoveSameElements();
  static bool HasDeleteDestElements(const TCompareElementList& AList);
  // Frees the object when it holds no element; whether it did.
  bool CheckRemoveMySelf();
};

class TVClass_VardokCompareObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCompareObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 126; }
  TVClass_VardokCompareObject* Item(qint32 AIndex) const;
};
