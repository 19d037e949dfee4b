/*
 * Implements the stored settings for a text replacement and a first page number, together with a
 * collection of named references to elements. Names and settings are persistent properties,
 * addressed by number, while the links inside a reference are plain pointers that exist only at
 * run time. AddReference fills name and links together, and BuildList flattens the collection into
 * name and pointer pairs.
 */
#include "graphics/elements/quick_view_text_settings.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ElementReference, TV_Vardok, 1049, {1, "ReferenceName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ElementReferences, TV_Vardok, 1050, {0, "ElementReference", "TVClass_QVC_ElementReference"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TextSelElement, TVClass_QVC_Elementar, 499,
                       {1, "ElementName", "TV_PropertyString"},
                       {2, "Text", "TV_PropertyString"},
                       {3, "AsRTF", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_PrintPageStartNumber, TVClass_QVC_Elementar, 491,
                       {1, "StartNumber", "TV_PropertyWord16"})

void TVClass_QVC_ElementReference::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_QVC_ElementReference::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The links are not properties, so a reference starts without them and has them only once they
  // are assigned, as AddReference does.
  FElementarReference = FDetailReference = nullptr;
}

void TVClass_QVC_ElementReferences::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_QVC_ElementReference::StaticClass());
}

void TVClass_QVC_ElementReferences::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // The same class is named in InitProperties, AddReference and the cast in Reference; the four
  // must agree, or Reference returns null for the items.
  CollectionOptions.CollectionClass = TVClass_QVC_ElementReference::StaticClass();
}

TVClass_QVC_ElementReference* TVClass_QVC_ElementReferences::Reference(qint32 AIndex) const {
  // Null when the item is not an element reference, which is why BuildList tests each result.
  return dynamic_cast<TVClass_QVC_ElementReference*>(CollectionItemClass(AIndex));
}

TVClass_QVC_ElementReference* TVClass_QVC_ElementReferences::AddReference(const QString& AReferenceName,
                                                                          TV_Vardok* AElementarReference,
                                                                          TV_Vardok* ADetailReference) {
  auto* reference = AddClassToCollection<TVClass_QVC_ElementReference>();
  reference->SetReferenceName(AReferenceName);
  reference->FElementarReference = AElementarReference;
  reference->FDetailReference = ADetailReference;
  return reference;
}

void TVClass_QVC_ElementReferences::BuildList(TQVCReferenceList& AList) const {
  AList.clear();
  // Duplicate names are kept, and a skipped item makes list positions differ from collection
  // indexes. The pairs hold raw pointers and do not follow later changes to the collection.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_QVC_ElementReference* reference = Reference(i))
      AList.emplace_back(reference->ReferenceName(), reference);
}

void TVClass_QVC_TextSelElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
}

void TVClass_QVC_TextSelElement::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Owned by this object through the unique_ptr; FQVC_ElementReference hands out null before this
  // point and after FreeRuntimeData.
  FElementReference = TVClass_QVC_ElementReference::CreateRuntime(this);
  StateIndex = 0;
}

void TVClass_QVC_TextSelElement::FreeRuntimeData() {
  // Released ahead of the inherited cleanup, the reverse of the order of creation.
  FElementReference.reset();
  inherited::FreeRuntimeData();
}

void TVClass_QVC_PrintPageStartNumber::InitProperties() {
  inherited::InitProperties();
  // The default of 1 is written only when InitProperty returns true, not on every call.
  if (InitProperty<TV_PropertyWord16>(1)) SetStartNumber(1);
}

void TVClass_QVC_PrintPageStartNumber::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
}
