/*
 * Holds definition items that pair five stored properties with a query object created on demand.
 * The descriptor text decides the kind of an item, and all comparisons of it ignore ASCII case.
 * The query object is made in one place, then either filled from another query or loaded from a
 * stream, and it is released with the item's runtime data.
 */
#include "data/databases/prj_def_items.h"

#include "core/text_primitives.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PrjDefItem, TV_Vardok, 1449, {1, "Obj_Ident", "TV_PropertyInt32"},
                       {2, "Obj_Desc", "TV_PropertyString"}, {3, "Obj_Name", "TV_PropertyString"},
                       {4, "Obj_Opt", "TV_PropertyInt32"}, {5, "Obj_Owner", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PrjDefItems, TV_Vardok, 1448, {0, "PrjDefItem", "TVClass_PrjDefItem"})

namespace {
// The class id of the stored query.
constexpr qint32 kStoredQueryClassID = 416;

bool Is(const QString& ADesc, const char* AKind) { return StrSameTextAscii(ADesc, QString::fromLatin1(AKind)); }
}  // namespace

void TVClass_PrjDefItem::InitProperties() {
  inherited::InitProperties();
  // Numbers and types must agree with the table in the class registration above, because the
  // accessors address the properties by these numbers.
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitProperty<TV_PropertyString>(5);
}

void TVClass_PrjDefItem::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FObj_Data.reset();
  // These members are not among the five properties, so whoever creates or loads an item has to
  // set them afterwards.
  Obj_EnhDesc.clear();
  Obj_Modifyed = Obj_System = Obj_Config = Obj_Free = false;
}

void TVClass_PrjDefItem::FreeRuntimeData() {
  FObj_Data.reset();
  inherited::FreeRuntimeData();
}

bool TVClass_PrjDefItem::IsLocQuery() const { return Is(Obj_Desc(), "LOCQUERY"); }
bool TVClass_PrjDefItem::IsDBLocGroup() const { return Is(Obj_Desc(), "LOCGROUP"); }
// The wider test: LOCEXGRP counts as a group here but not in IsDBLocGroup, and so not in
// IsDBLocQueryOrGroup either. The MES kinds follow the same pattern with MESEXGRP.
bool TVClass_PrjDefItem::IsLocGroup() const { return IsDBLocGroup() || Is(Obj_Desc(), "LOCEXGRP"); }
bool TVClass_PrjDefItem::IsDBLocQueryOrGroup() const { return IsLocQuery() || IsDBLocGroup(); }
bool TVClass_PrjDefItem::IsMesQuery() const { return Is(Obj_Desc(), "MESQUERY"); }
bool TVClass_PrjDefItem::IsDBMesGroup() const { return Is(Obj_Desc(), "MESGROUP"); }
bool TVClass_PrjDefItem::IsMesGroup() const { return IsDBMesGroup() || Is(Obj_Desc(), "MESEXGRP"); }
bool TVClass_PrjDefItem::IsDBMesQueryOrGroup() const { return IsMesQuery() || IsDBMesGroup(); }

void TVClass_PrjDefItem::CreateQueryObject() {
  // An existing object is kept, so a pointer obtained from Obj_Data stays valid when the query is
  // assigned or loaded again successfully.
  if (!FObj_Data) FObj_Data = CreateVardokClassByID(kStoredQueryClassID);
}

void TVClass_PrjDefItem::InitializeQuery(const TV_Vardok& AQuery) {
  CreateQueryObject();
  FObj_Data->AssignClass(&AQuery);
}

void TVClass_PrjDefItem::LoadQueryStream(TVardokStream& AObjStream) {
  CreateQueryObject();
  try {
    FObj_Data->LoadVardokClassFromStream(AObjStream);
  } catch (...) {
    // A failed load may have filled the object in part, so it is dropped before the error goes on
    // to the caller. Obj_Data then returns null, even if a query was there before.
    FObj_Data.reset();
    throw;
  }
}

void TVClass_PrjDefItems::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PrjDefItem::StaticClass());
}

void TVClass_PrjDefItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PrjDefItem::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_PrjDefItem* TVClass_PrjDefItems::Item(qint32 Index) const {
  return static_cast<TVClass_PrjDefItem*>(At(Index));
}

TVClass_PrjDefItem* TVClass_PrjDefItems::GetDefObjByIdent(qint32 AIdent, const QString& AEnhDesc) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_PrjDefItem* item = Item(i);
    // The ident alone decides unless it is -1: (7, "X") ignores the text, while (-1, "x") finds
    // the first item whose Obj_EnhDesc is "X", whatever its own ident. Items that share a key are
    // hidden behind the first.
    if (AIdent != -1 ? item->Obj_Ident() == AIdent : StrSameTextAscii(item->Obj_EnhDesc, AEnhDesc)) return item;
  }
  return nullptr;
}

bool TVClass_PrjDefItems::HasObjects(const QString& AObjDesc) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (StrSameTextAscii(Item(i)->Obj_Desc(), AObjDesc)) return true;
  return false;
}
