// TV_Vardok: child declarations, collections and navigation.

#include "core/collections.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_loaded.h"

// ---- Declarations ------------------------------------------------------------------

bool TV_Vardok::InitVardokClass(TV_VardokClass VardokClass, quint8 ClassIdent, qint32 ASortID) {
  TV_Vardok* child = nullptr;
  bool isNew = true;
  if (FLoadedVardok) {
    if (TV_VardokLoaded* node = FLoadedVardok->StoredNodeAt(ClassIdent)) {
      // Built as the declared class, whatever class id was stored.
      std::unique_ptr<TV_Vardok> c = TakeReusedChild(VardokClass, ClassIdent, node);
      if (!c) c = CreateFromLoaded(VardokClass, node, this);
      c->SetIdent(ClassIdent);
      child = static_cast<TV_Vardok*>(AppendItem(std::move(c)));
      isNew = false;
    }
  }
  if (!child) {
    std::unique_ptr<TV_Vardok> c = CreateWithParent(VardokClass, this);
    c->SetIdent(ClassIdent);
    child = static_cast<TV_Vardok*>(AppendItem(std::move(c)));
    child->InitHelp();
  }
  if (ASortID != -1) child->SortID = ASortID;
  return isNew;
}

TV_Vardok* TV_Vardok::InitVariantVardokClass(quint8 ClassIdent) {
  if (FLoadedVardok) {
    if (TV_VardokLoaded* node = FLoadedVardok->FindStoredNode(ClassIdent)) {
      if (TV_VardokClass cls = GetVardokClass(node->LoadedVardokClassID)) {
        std::unique_ptr<TV_Vardok> c = TakeReusedChild(cls, ClassIdent, node);
        if (!c) c = CreateFromLoaded(cls, node, this);
        c->SetIdent(ClassIdent);
        return static_cast<TV_Vardok*>(AppendItem(std::move(c)));
      }
    }
  }
  std::unique_ptr<TV_Vardok> c = CreateWithParent(TV_Vardok::StaticClass(), this);
  c->SetIdent(ClassIdent);
  auto* child = static_cast<TV_Vardok*>(AppendItem(std::move(c)));
  child->InitHelp();
  return child;
}

bool TV_Vardok::LoaderHasClass(quint8 ClassIdent) const {
  return FLoadedVardok && FLoadedVardok->HasStoredItem(ClassIdent);
}

TV_Vardok* TV_Vardok::FindChildObject(quint8 ClassIdent) const {
  for (const auto& item : FItems)
    if (item->IsVardok() && item->Ident() == ClassIdent) return static_cast<TV_Vardok*>(item.get());
  return nullptr;
}

// ---- Child objects by ident -----------------------------------------------------------

void TV_Vardok::FreeObject(qint32 ObjectIdent) {
  const qint32 i = IndexOfIdent(ObjectIdent);
  if (i >= 0) AtFree(i);
}

void TV_Vardok::FreeObject(const TV_Vardok* AObject) { FreeI(AObject); }

void TV_Vardok::DeleteChildObject(qint32 ObjectIdent) {
  const qint32 i = IndexOfIdent(ObjectIdent);
  if (i >= 0) AtDelete(i);
}

void TV_Vardok::DeleteChildObject(const TV_Vardok* AObject) { Delete(AObject); }

void TV_Vardok::ReInsertObject(TV_Vardok* AObject) { Insert(AObject); }

void TV_Vardok::SetObject(qint32 ObjectIdent, std::unique_ptr<TV_Vardok> NewObject) {
  FreeObject(ObjectIdent);
  NewObject->ParentVardok = this;
  NewObject->SetIdent(static_cast<quint8>(ObjectIdent));
  auto* child = static_cast<TV_Vardok*>(AppendItem(std::move(NewObject)));
  child->InitHelp();
}

void TV_Vardok::ResetVardokClass(TV_VardokClass VardokClass, qint32 ObjectIdent) {
  SetObject(ObjectIdent, Create(VardokClass));
}

// ---- Collection building ------------------------------------------------------------------

TV_Vardok* TV_Vardok::AddClassToCollection(TV_VardokClass VardokClass) {
  InitVardokClass(VardokClass, 0, Count() + 1);
  auto* item = static_cast<TV_Vardok*>(FItems.back().get());
  item->AfterAddCollectionItem();
  return item;
}

TV_Vardok* TV_Vardok::AddClassToCollection(qint32 AVardokClassGUID) {
  TV_VardokClass cls = GetVardokClass(static_cast<quint16>(AVardokClassGUID));
  if (!cls) throw EVardokError::CreateResFmt(3208, {QString::number(AVardokClassGUID)});
  return AddClassToCollection(cls);
}

TV_Vardok* TV_Vardok::InsertClassToCollection(qint32 InsertIndex, TV_VardokClass VardokClass) {
  // The new item's place is checked before the item is made.
  if (InsertIndex < 0 || InsertIndex > Count()) RaiseListIndexError(InsertIndex, Count());
  TV_Vardok* item = AddClassToCollection(VardokClass);
  MoveItem(Count() - 1, InsertIndex);
  SetSortIDsByOrder();
  return item;
}

TV_Vardok* TV_Vardok::AddClassCopyToCollection(const TV_Vardok* SourceClass) {
  TV_Vardok* item = AddClassToCollection(SourceClass->ClassType());
  item->AssignClass(SourceClass);
  return item;
}

TV_Vardok* TV_Vardok::InsertClassCopyToCollection(qint32 InsertIndex, const TV_Vardok* SourceClass) {
  TV_Vardok* item = InsertClassToCollection(InsertIndex, SourceClass->ClassType());
  item->AssignClass(SourceClass);
  return item;
}

void TV_Vardok::AddCollectionClassItems(const TV_Vardok* FromCollection) {
  // By the count at the start, so a collection can add copies of its own items.
  const qint32 n = FromCollection->Count();
  for (qint32 i = 0; i < n; ++i)
    if (TV_Vardok* item = FromCollection->CollectionItemClass(i)) AddClassCopyToCollection(item);
}

void TV_Vardok::AddCollectionClassItemsNoDuplicateByProperty(const TV_Vardok* FromCollection,
                                                             quint8 PropertyIndex) {
  const qint32 n = FromCollection->Count();
  for (qint32 i = 0; i < n; ++i) {
    TV_Vardok* item = FromCollection->CollectionItemClass(i);
    if (!item) continue;
    const TVardokVariant value = item->GetPropertyValue(PropertyIndex);
    bool present = false;
    for (const auto& own : FItems)
      if (own->IsVardok() && TVardokVariant::SameValue(
                                 static_cast<TV_Vardok*>(own.get())->GetPropertyValue(PropertyIndex),
                                 value)) {
        present = true;
        break;
      }
    if (!present) AddClassCopyToCollection(item);
  }
}

void TV_Vardok::InsertCollectionClassItems(const TV_Vardok* FromCollection) {
  // Listing the own items twice would free them twice.
  if (FromCollection == this) return;
  for (const auto& item : FromCollection->FItems) Insert(item.get());
}

void TV_Vardok::MoveCollectionClassItems(TV_Vardok* FromCollection) {
  if (FromCollection == this) return;
  DeleteAll();
  for (auto& item : FromCollection->FItems) FItems.push_back(std::move(item));
  FromCollection->FItems.clear();
}

void TV_Vardok::MoveCollectionItems(TV_Vardok* SourceClass) {
  if (SourceClass == this) return;
  // Take the items over before freeing the own ones: the source may be one of them.
  TItemList taken;
  taken.swap(SourceClass->FItems);
  FreeAll();
  for (auto& item : taken) {
    if (item->IsVardok()) static_cast<TV_Vardok*>(item.get())->ParentVardok = this;
    FItems.push_back(std::move(item));
  }
}

void TV_Vardok::MoveCollectionItemFrom(TV_Vardok* SourceClass, TV_Vardok* SourceItem) {
  const qint32 i = SourceClass->IndexOf(SourceItem);
  if (i >= 0) MoveCollectionItemFrom(SourceClass, i);
}

void TV_Vardok::MoveCollectionItemFrom(TV_Vardok* SourceClass, qint32 SourceIndex) {
  SourceClass->CheckIndex(SourceIndex);
  std::unique_ptr<TV_Object> item = std::move(SourceClass->FItems[SourceIndex]);
  SourceClass->FItems.erase(SourceClass->FItems.begin() + SourceIndex);
  if (item->IsVardok()) static_cast<TV_Vardok*>(item.get())->ParentVardok = this;
  FItems.push_back(std::move(item));
}

void TV_Vardok::FreeCollectionItem(const TV_Vardok* Item) {
  FreeI(Item);
  SetSortIDsByOrder();
}

void TV_Vardok::RemoveFromCollection() {
  TV_Vardok* parent = ParentVardok;
  if (!parent) return;
  parent->FreeI(this);  // this object is gone from here on
  parent->SetSortIDsByOrder();
}

void TV_Vardok::AddToCollector(TV_Object* Item) { Insert(Item); }

// ---- Collection description ------------------------------------------------------------------

void TV_Vardok::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionOptions.CollectionFrameOption.Clear();
  CollectionOptions.CollectionClass = nullptr;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.MaxItemCount = 0;
}

TV_VardokClass TV_Vardok::CollectionClassType() const {
  TCollectionOptions o;
  GetCollectionClassInfo(o);
  return o.CollectionClass;
}

bool TV_Vardok::CollectionOrderImportant() const {
  TCollectionOptions o;
  GetCollectionClassInfo(o);
  return o.OrderImportant;
}

TV_PropertyClass TV_Vardok::CollectionPropertyClass() const {
  TCollectionOptions o;
  GetCollectionClassInfo(o);
  return o.PropertyClass;
}

QString TV_Vardok::CollectionClassUserClassName() const {
  TV_VardokClass cls = CollectionClassType();
  if (!cls) return QString();
  return CreateRoot(cls)->GetClipboardName();
}

TV_Vardok* TV_Vardok::NamedCollectionItems() const {
  TV_Object* o = GetObject(2);
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

// ---- Navigation -------------------------------------------------------------------------------

TV_Vardok* TV_Vardok::CollectionItemClass(qint32 Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  TV_Object* o = FItems[Index].get();
  return o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

TV_Vardok* TV_Vardok::GetLastCollectionItem() const { return CollectionItemClass(Count() - 1); }

qint32 TV_Vardok::CollectionIndex() const { return ParentVardok ? ParentVardok->IndexOf(this) : -1; }

bool TV_Vardok::IsLastCollectionItem() const {
  return ParentVardok && ParentVardok->IndexOf(this) + 1 == ParentVardok->Count();
}

TV_Vardok* TV_Vardok::NextElement() const {
  if (!ParentVardok) return nullptr;
  const qint32 i = ParentVardok->IndexOf(this);
  if (i < 0) return nullptr;
  return ParentVardok->CollectionItemClass(i + 1);
}

qint32 TV_Vardok::CountChildClasses(TV_VardokClass VardokClass) const {
  qint32 n = 0;
  for (const auto& item : FItems)
    if (item->IsVardok() && static_cast<TV_Vardok*>(item.get())->InheritsFrom(VardokClass)) ++n;
  return n;
}
