/*
 * Registers the documentation classes, creates their properties and tells the editor how to treat
 * their collections. The root holds a collection of class descriptions, and a class description
 * holds two more collections, one of properties and one of references to classes. InitProperties
 * builds this tree from the top down, and the three-part pattern of table, InitProperties and
 * accessor shares one set of index numbers.
 */
#include "exchange/settings/class_descriptions.h"

#include "framework/persistent/tv_property.h"

// Types are named here as plain texts, so renaming a class means changing them too. Index 0 stands
// for the items of a collection, while the numbers from 1 up are single properties.
VARDOK_IMPLEMENT_CLASS(TVClass_VardokPropertyDescription, TV_Vardok, 1036,
                       {1, "PropertyIndex", "TV_PropertyByte"},
                       {2, "PropertyXMLID", "TV_PropertyString"},
                       {3, "PropertyStreamType", "TV_PropertyString"},
                       {4, "PropertyName", "TV_PropertyString"},
                       {5, "PropertyDescription", "TV_PropertyString"},
                       {6, "PropertyDefaultValue", "TV_PropertyString"},
                       {7, "PropertyMin", "TV_PropertyReal"},
                       {8, "PropertyMax", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokPropertyDescriptions, TV_Vardok, 1037,
                       {0, "PropertyDescription", "TVClass_VardokPropertyDescription"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokClassDescription, TV_Vardok, 1038,
                       {1, "ClassID", "TV_PropertyInt32"},
                       {2, "VardokClassName", "TV_PropertyString"},
                       {3, "ClassDescription", "TV_PropertyString"},
                       {4, "VardokPropertyDescriptions", "TVClass_VardokPropertyDescriptions"},
                       {5, "VardokSubClassDescriptions", "TVClass_VardokSubClassDescriptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokClassDescriptions, TV_Vardok, 1039,
                       {0, "ClassDescription", "TVClass_VardokClassDescription"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokClassDescriptionRef, TV_Vardok, 1040,
                       {1, "ClassIndex", "TV_PropertyByte"},
                       {2, "VClassName", "TV_PropertyString"},
                       {3, "DisplayName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokSubClassDescriptions, TV_Vardok, 1121,
                       {0, "SubClassDescription", "TVClass_VardokClassDescriptionRef"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokDeveloperDocumentation, TV_Vardok, 1122,
                       {1, "VardokClassDescriptions", "TVClass_VardokClassDescriptions"})

namespace {
// The editor's view of each collection: its item class, move and delete buttons only.
void DescribeCollection(TCollectionOptions& O, TV_VardokClass AItemClass) {
  // Callers run the inherited GetCollectionClassInfo first, so these values replace what it set.
  // Done the other way round, the inherited call could overwrite them.
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.CollectionClass = AItemClass;
  O.HintRes = 0;
  O.MinItemCount = 0;
}
}  // namespace

void TVClass_VardokPropertyDescription::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Indexes 2 to 6 are all texts, which is why a loop will do; a property of another type put
  // among them has to be taken out of it.
  for (qint32 i = 2; i <= 6; ++i) InitProperty<TV_PropertyString>(i);
  InitProperty<TV_PropertyReal>(7);
  InitProperty<TV_PropertyReal>(8);
}

void TVClass_VardokPropertyDescriptions::InitProperties() {
  inherited::InitProperties();
  // The item class here and the one given to DescribeCollection below have to be the same, as in
  // the other two collections.
  LoadClassCollection(TVClass_VardokPropertyDescription::StaticClass());
}

void TVClass_VardokPropertyDescriptions::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DescribeCollection(O, TVClass_VardokPropertyDescription::StaticClass());
}

void TVClass_VardokClassDescriptionRef::InitProperties() {
  inherited::InitProperties();
  // Index 1 is a byte, as in the property description, whereas the ClassID of a class description
  // is a 32-bit number.
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_VardokSubClassDescriptions::InitProperties() {
  inherited::InitProperties();
  // The items are short references and not whole class descriptions, so a class that can hold
  // itself does not nest without end.
  LoadClassCollection(TVClass_VardokClassDescriptionRef::StaticClass());
}

void TVClass_VardokSubClassDescriptions::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DescribeCollection(O, TVClass_VardokClassDescriptionRef::StaticClass());
}

void TVClass_VardokClassDescription::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // Both collections are created with their owner, at the indexes that the header's two getters
  // read.
  InitVardokClass<TVClass_VardokPropertyDescriptions>(4);
  InitVardokClass<TVClass_VardokSubClassDescriptions>(5);
}

void TVClass_VardokClassDescriptions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokClassDescription::StaticClass());
}

void TVClass_VardokClassDescriptions::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  DescribeCollection(O, TVClass_VardokClassDescription::StaticClass());
}

void TVClass_VardokDeveloperDocumentation::InitProperties() {
  inherited::InitProperties();
  // The root's only property; all the descriptions hang below it.
  InitVardokClass<TVClass_VardokClassDescriptions>(1);
}

TSTMIdf TVClass_VardokDeveloperDocumentation::GetStmIdf(quint16& OldStreamClassID) {
  // Both results are fixed: the old class id is always written as 0, so a value the caller passed
  // in is lost.
  OldStreamClassID = 0;
  return STMIdf_VardokDeveloperDocumentation;
}
