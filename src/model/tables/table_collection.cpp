/*
 * Keeps tables as the items of a persistent collection and finds, frees and lists them by
 * descriptor. Table() gives typed access to the items, and the searches walk it by index from the
 * front. Deleting goes through the same search as finding, so both mean the same table when
 * descriptors repeat.
 */
#include "model/tables/table_collection.h"

#include "core/text_primitives.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/vardok_class_info.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Tables, TV_Vardok, 342, {0, "Table", "TVClass_Table"})

void TVClass_Tables::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Table::StaticClass());
}

void TVClass_Tables::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_Table::StaticClass();
  O.OrderImportant = false;
}

void TVClass_Tables::TreeViewUI_CreateChildNodes() {
  for (qint32 i = 0; i < Count(); ++i) TreeViewUI_AddChildClass(Table(i));
}

// Null when the item is not a TVClass_Table; the descriptor loops below test for that.
TVClass_Table* TVClass_Tables::Table(qint32 Index) const {
  return dynamic_cast<TVClass_Table*>(CollectionItemClass(Index));
}

TVClass_Table* TVClass_Tables::FindTableByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Table* t = Table(i); t && StrSameTextAscii(t->TableDescriptor(), ADescriptor)) return t;
  return nullptr;
}

void TVClass_Tables::DeleteTableByDescriptor(const QString& ADescriptor) {
  if (TVClass_Table* t = FindTableByDescriptor(ADescriptor)) FreeCollectionItem(t);
}

// Takes StructureDescriptor(), whereas the lookups above compare TableDescriptor().
void TVClass_Tables::GetTableDescriptors(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_Table* t = Table(i)) AList.append(t->StructureDescriptor());
}
