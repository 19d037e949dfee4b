/*
 * Holds the attribute values of one element as a nested record plus a kind number that exists only
 * at run time. The record lives in property slot 1 and every query goes through it.
 */
#include "graphics/elements/data/graphic_element_attributes.h"

#include "framework/persistent/vardok_files.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicElementAttributes, TV_Vardok, 510, {1, "AttributeRecord", "TVClass_Record"})

void TVClass_GraphicElementAttributes::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Record>(1);
}

void TVClass_GraphicElementAttributes::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FAttributeType = 0;
}

void TVClass_GraphicElementAttributes::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // The kind is no property, so it is copied by hand here; a source of another class leaves it
  // unchanged.
  if (const auto* s = dynamic_cast<const TVClass_GraphicElementAttributes*>(Source)) FAttributeType = s->FAttributeType;
}

void TVClass_GraphicElementAttributes::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TVClass_Record* TVClass_GraphicElementAttributes::GetAttributeRecord() const {
  return GetObjectAs<TVClass_Record>(1);
}

bool TVClass_GraphicElementAttributes::IsEmpty() const {
  const TVClass_Record* r = GetAttributeRecord();
  // A missing record counts as empty, so callers need no null check of their own.
  return !r || r->IsEmpty();
}

void TVClass_GraphicElementAttributes::ClearAttributeRecord() {
  if (TVClass_Record* r = GetAttributeRecord()) r->Clear();
}
