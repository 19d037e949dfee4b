/*
 * Stores the entries of a parameter tree and turns them into nodes of a shown tree. Entries come
 * from AddFieldItem, directly or through the parsing of text lines, and AddToTree later hands each
 * one over in list order. The link to a field definition is a plain runtime pointer beside the
 * stored properties, so it needs separate care when an item is copied.
 */
#include "model/dictionaries/tree_node_data.h"

#include "core/collections.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/node_tree.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TreeNodeData, TV_Vardok, 1142,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Descriptor", "TV_PropertyString"},
                       {3, "MesUnit", "TV_PropertyString"},
                       {4, "SymbolCAS", "TV_PropertyString"},
                       {5, "ImageIndex", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_TreeNodeDatas, TV_Vardok, 1143,
                       {0, "TreeNodeData", "TVClass_TreeNodeData"})

void TVClass_TreeNodeData::InitProperties() {
  inherited::InitProperties();
  // The idents must agree with the class table above and with the numbers used by the accessors.
  for (quint8 i = 1; i <= 4; ++i) InitProperty<TV_PropertyString>(i);
  InitProperty<TV_PropertyInt32>(5);
}

// The field pointer is not a stored property and is therefore carried over here; both items then
// refer to the same field definition.
void TVClass_TreeNodeData::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_TreeNodeData*>(Source)) FFieldDef = s->FFieldDef;
}

TVardokVariant TVClass_TreeNodeData::GetSortValue() const { return TVardokVariant(Name() + Descriptor()); }

TVClass_VardokTreeNode* TVClass_TreeNodeData::AddToTree(TVClass_VardokTree* ATree,
                                                       TVClass_VardokTreeNode* AParent) const {
  if (!ATree) return nullptr;
  return ATree->AddNameDescriptorNodeExt(AParent, Name(), Descriptor(), ImageIndex(), FFieldDef, this);
}

void TVClass_TreeNodeDatas::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_TreeNodeData::StaticClass());
}

void TVClass_TreeNodeDatas::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_TreeNodeData::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
}

// Raises the list index error also when the item at the index is not tree node data, so callers
// may use the result without a null check.
TVClass_TreeNodeData* TVClass_TreeNodeDatas::Item(qint32 Index) const {
  auto* d = dynamic_cast<TVClass_TreeNodeData*>(CollectionItemClass(Index));
  if (!d) RaiseListIndexError(Index, Count());
  return d;
}

TVClass_TreeNodeData* TVClass_TreeNodeDatas::AddFieldItem(const QString& AName, const QString& ADescriptor,
                                                         const QString& AUnit, qint32 AImageIndex,
                                                         TVClass_FieldDef* AFieldDef) {
  auto* d = AddClassToCollection<TVClass_TreeNodeData>();
  d->SetName(AName);
  d->SetDescriptor(ADescriptor);
  d->SetMesUnit(AUnit);
  d->SetImageIndex(AImageIndex);
  d->FFieldDef = AFieldDef;
  return d;
}

// The name ends at the last opening bracket, so "Flow [a] [b]" gives the name "Flow [a]" and the
// descriptor "b". A tab counts only in lines without an opening bracket, and a line with neither
// is all name. Blanks before the cut are trimmed.
void TVClass_TreeNodeDatas::AddNameDescList(const QStringList& AList, qint32 AImageIndex) {
  for (const QString& line : AList) {
    qsizetype cut = line.lastIndexOf(u'[');
    if (cut < 0) cut = line.lastIndexOf(u'\t');
    const QString name = StrTrimRightBlanks(cut < 0 ? line : line.left(cut));
    // The descriptor of a line is the text inside its last bracket pair.
    AddFieldItem(name, StrGetLastEnclosed(line, u'[', u']'), QString(), AImageIndex, nullptr);
  }
}

// Adds the items as siblings under the same parent, without nesting.
void TVClass_TreeNodeDatas::AddToTree(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent) const {
  for (qint32 i = 0; i < Count(); ++i) Item(i)->AddToTree(ATree, AParent);
}
