/*
 * Describes a table of field definitions by a field list that fills itself. InitProperties creates
 * the empty list as child 1, and AfterInitProperties adds the fixed columns unless the list
 * already has some.
 */
#include "model/objecttypes/structure_definition.h"

#include "model/tables/field_defs.h"

VARDOK_IMPLEMENT_CLASS(TVClass_StructureDefinition, TV_Vardok, 952, {1, "FieldDefs", "TVClass_FieldDefs"})

void TVClass_StructureDefinition::InitProperties() {
  inherited::InitProperties();
  // The list has to exist before AfterInitProperties runs, which asks for its count without a null
  // test.
  InitVardokClass<TVClass_FieldDefs>(1);
}

void TVClass_StructureDefinition::AfterInitProperties() {
  inherited::AfterInitProperties();
  static const struct {
    const char16_t* Name;
    const char16_t* Type;
    quint8 Len;
    quint32 Opt;
    quint16 Long;
  } kColumns[] = {
      {u"TAB_DESC", u"C", 8, 1, 3669},     {u"FIELD_NAME", u"C", 10, 0, 3470}, {u"FIELD_TYPE", u"C", 1, 0, 7785},
      {u"FIELD_LEN", u"N", 4, 0, 7087},    {u"FIELD_DEC", u"N", 1, 0, 7086},   {u"FIELD_CNT", u"N", 4, 0, 3674},
      {u"FIELD_OPT", u"N", 10, 0, 3675},   {u"FIELD_LONG", u"C", 140, 0, 2051}, {u"FIELD_DIC", u"C", 8, 0, 7787},
      {u"FIELD_GRP", u"C", 3, 0, 1816},    {u"FIELD_UNIT", u"C", 40, 0, 6317}, {u"FIELD_FMT", u"C", 40, 0, 3676},
      {u"FIELD_DEF", u"C", 120, 0, 7786},
  };
  TVClass_FieldDefs* fields = FieldDefs();
  // Read back from a stored form the columns are there already.
  if (fields->Count() > 0) return;
  // Decimals and running number are passed as 0 for each column, and only TAB_DESC carries an
  // option value, 1. The order of the table is the order of the columns.
  for (const auto& c : kColumns)
    fields->AddField(QString::fromUtf16(c.Name), QString::fromUtf16(c.Type), c.Len, 0, 0, c.Opt, c.Long);
}

TVClass_FieldDefs* TVClass_StructureDefinition::FieldDefs() const { return GetObjectAs<TVClass_FieldDefs>(1); }
