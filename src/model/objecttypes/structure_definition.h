#pragma once
// TVClass_StructureDefinition: the columns of a table of field definitions (the
// 13 columns TAB_DESC to FIELD_DEF), made when the object is created; a stored
// copy reads back with its own columns.

#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDefs;

class TVClass_StructureDefinition : public TV_Vardok {
  VARDOK_CLASS(TVClass_StructureDefinition, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override {}
  TVClass_FieldDefs* FieldDefs() const;
};
