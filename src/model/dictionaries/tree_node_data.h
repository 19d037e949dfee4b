#pragma once
// The items from which parameter trees are built: a caption, a key shown in
// brackets after it, a unit, a CAS symbol and an image, optionally tied to the
// field definition the item stands for.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDef;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;

class TVClass_TreeNodeData : public TV_Vardok {
  VARDOK_CLASS(TVClass_TreeNodeData, TV_Vardok)

 public:
  // The field the item stands for; not owned, not stored.
  TVClass_FieldDef* FFieldDef = nullptr;

  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // Name + Descriptor.
  TVardokVariant GetSortValue() const override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Descriptor() const { return GetPVString(2); }
  void SetDescriptor(const QString& V) { SetPVString(2, V); }
  QString MesUnit() const { return GetPVString(3); }
  void SetMesUnit(const QString& V) { SetPVString(3, V); }
  QString SymbolCAS() const { return GetPVString(4); }
  void SetSymbolCAS(const QString& V) { SetPVString(4, V); }
  qint32 ImageIndex() const { return GetPVInt32(5); }
  void SetImageIndex(qint32 V) { SetPVInt32(5, V); }

  // One node under AParent (top level for nil): name, descriptor, image, the field
  // as node data and a copy of this item as the node's extended data.
  TVClass_VardokTreeNode* AddToTree(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent) const;
};

class TVClass_TreeNodeDatas : public TV_Vardok {
  VARDOK_CLASS(TVClass_TreeNodeDatas, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_TreeNodeData* Item(qint32 Index) const;
  TVClass_TreeNodeData* AddFieldItem(const QString& AName, const QString& ADescriptor, const QString& AUnit,
                                     qint32 AImageIndex, TVClass_FieldDef* AFieldDef);
  // One item per line: "name [descriptor]" (or "name<tab>..." without brackets).
  void AddNameDescList(const QStringList& AList, qint32 AImageIndex);
  void AddToTree(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent) const;
};
