/*
 * Registers and sets up three nested persistent record classes that hold the parts of an object
 * type next to each other. The record of a type contains a list of table records, and each table
 * record contains a table description, field definitions and further parts. No comparing is done
 * here; the code declares which part sits at which number and how lists show and identify their
 * items. Type records are identified by the descriptor stored in them, table records by the
 * descriptor inside their table description.
 */
#include "model/objecttypes/object_type_compare.h"

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_class_info.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/plausibility.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// The numbers and class names registered here have to agree with those used in the InitProperties
// methods below. Number 2 of a table record, for example, is registered as TVClass_FieldDefs and
// is set up as that class. A type record has no number 9; its numbers go from 8 to 10.
VARDOK_IMPLEMENT_CLASS(TVClass_Compare_TableStructure, TV_Vardok, 1533,
                       {1, "TableDescription", "TVClass_TableDescription"},
                       {2, "FieldDefs", "TVClass_FieldDefs"},
                       {3, "Plausibilities", "TVClass_Plausibilities"},
                       {4, "CalcFormulas", "TVClass_CalcFormulas"},
                       {5, "FieldDependencyDefs", "TVClass_FieldDependencyDefs"},
                       {6, "CodeScanConfig", "TVClass_CodeScanConfig"},
                       {7, "InputMaskRegistrationItems", "TVClass_InputMaskRegistrationItems"})
VARDOK_IMPLEMENT_CLASS(TVClass_Compare_TableStructures, TV_Vardok, 1534,
                       {0, "Compare_TableStructure", "TVClass_Compare_TableStructure"})
VARDOK_IMPLEMENT_CLASS(TVClass_Compare_ObjectType, TV_Vardok, 1532,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TVClass_LocalizeStrings"},
                       {3, "Compare_TableStructures", "TVClass_Compare_TableStructures"},
                       {4, "ObjectTypeVars", "TVClass_ObjectTypeVars"},
                       {5, "ObjectTypeInputCategories", "TVClass_ObjectTypeInputCategories"},
                       {6, "ObjectTypeVersionOptionSets", "TVClass_ObjectTypeVersionOptionSets"},
                       {7, "LinkedObjectTypes", "TVClass_Strings"},
                       {8, "InputMaskRegistrationItems", "TVClass_InputMaskRegistrationItems"},
                       {10, "LinkInfo_LocalizeStrings", "TVClass_LocalizeStrings"})

void TVClass_Compare_TableStructure::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TableDescription>(1);
  InitVardokClass<TVClass_FieldDefs>(2, 1);
  InitVardokClass<TVClass_Plausibilities>(3, 2);
  InitVardokClass<TVClass_CalcFormulas>(4, 3);
  InitVardokClass<TVClass_FieldDependencyDefs>(5, 4);
  InitVardokClass<TVClass_CodeScanConfig>(6, 5);
  InitVardokClass<TVClass_InputMaskRegistrationItems>(7, 6);
}

// Reads number 1 of the record. The methods below test the result for null before they use it, and
// new callers should do the same.
TVClass_TableDescription* TVClass_Compare_TableStructure::TableDescription() const {
  return GetObjectAs<TVClass_TableDescription>(1);
}

QString TVClass_Compare_TableStructure::GetUserClassName() const {
  return TableDescription() ? TableDescription()->DisplayNameCLDefault() : QString();
}

qint32 TVClass_Compare_TableStructure::GetImageIndex() const {
  const TVClass_TableDescription* d = TableDescription();
  return d ? TableStructureImageIndex(d->Tab_Type(), d->Tab_Desc()) : 132;
}

// Answers true even without a table description; the ID is then empty, so two such records give
// the same ID.
bool TVClass_Compare_TableStructure::CollectionCompareItemID(QString& ID) {
  ID = TableDescription() ? TableDescription()->Tab_Desc() : QString();
  return true;
}

void TVClass_Compare_TableStructures::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Compare_TableStructure::StaticClass());
}

QString TVClass_Compare_TableStructures::GetUserClassName() const { return GetMsgText(1946); }

// The item class named here must be the one InitProperties gives to LoadClassCollection, because
// both describe the items of this list. The list may be empty, and the order of its items carries
// no meaning.
void TVClass_Compare_TableStructures::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_Compare_TableStructure::StaticClass();
  O.CollectionFrameOption.Include(tcfb_onlymovedeletebuttons);
  O.MinItemCount = 0;
  O.OrderImportant = false;
}

void TVClass_Compare_ObjectType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_LocalizeStrings>(2, 1);
  InitVardokClass<TVClass_Compare_TableStructures>(3, 2);
  InitVardokClass<TVClass_ObjectTypeVars>(4, 3);
  InitVardokClass<TVClass_ObjectTypeInputCategories>(5, 4);
  InitVardokClass<TVClass_ObjectTypeVersionOptionSets>(6, 5);
  InitVardokClass<TVClass_Strings>(7, 6);
  InitVardokClass<TVClass_InputMaskRegistrationItems>(8, 7);
  InitVardokClass<TVClass_LocalizeStrings>(10);
}

bool TVClass_Compare_ObjectType::CollectionCompareItemID(QString& ID) {
  ID = Descriptor();
  return true;
}
