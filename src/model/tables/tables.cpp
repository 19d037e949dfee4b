#include "model/tables/tables.h"

#include "core/text_primitives.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Tables, TV_Vardok, 342, {0, "Table", "TVClass_Table"})

void TVClass_Tables::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Table::StaticClass());
}

void TVClass_Tables::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Table::StaticClass();
}

TVClass_Table* TVClass_Tables::Table(qint32 Index) const { return dynamic_cast<TVClass_Table*>(At(Index)); }

TVClass_Table* TVClass_Tables::AddTable() { return AddClassToCollection<TVClass_Table>(); }

TVClass_Table* TVClass_Tables::FindTableByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Table* t = Table(i);
    if (t && StrSameTextAscii(t->TableDescriptor(), ADescriptor)) return t;
  }
  return nullptr;
}

bool TVClass_Tables::DeleteTableByDescriptor(const QString& ADescriptor) {
  if (TVClass_Table* t = FindTableByDescriptor(ADescriptor)) {
    FreeI(t);
    return true;
  }
  return false;
}
