// Output texts of stored field values, SEP1 numbering of layer columns, the break
// percentage of layer signs and the preparation of field validation.

#include <gtest/gtest.h>

#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

// Checks the texts, numbers and validation settings that a table structure derives from its field
// definitions and description. Each test builds its own root table, adds columns, sets type or
// options, and then asks the structure for results. Fields are later addressed by position, so the
// order of the AddField calls matters. The dictionary access is the one piece of state reached
// outside a table, and the first test puts it back before going on.
QString S(const char* t) { return QString::fromUtf8(t); }

// Makes AFields text columns named F0, F1 and so on, each 20 wide. With 0 the table starts without
// columns, so a caller's own fields begin at index 0. Structure pointers taken from the result are
// used only while the returned owner lives.
std::unique_ptr<TVClass_Table> Structure(quint16 AType, qint32 AFields) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Type(AType);
  t->GetTableStructure()->Description()->SetIsSEP1Compatible(true);
  for (qint32 i = 0; i < AFields; ++i) t->FieldDefs()->AddField(S("F") + QString::number(i), S("C"), 20, 0);
  return t;
}

}  // namespace

TEST(StructureFormat, FieldOutputTexts) {
  auto t = TVClass_Table::CreateRoot();
  TVClass_TableStructure* s = t->GetTableStructure();
  t->FieldDefs()->AddField(S("CODES"), S("C"), 40, 0)->SetField_Dic(S("SOIL"));
  t->FieldDefs()->AddField(S("VAL"), S("N"), 10, 2);
  t->FieldDefs()->AddField(S("DAY"), S("D"), 10, 0);
  t->FieldDefs()->AddField(S("NAME"), S("C"), 20, 0);
  const TSVO_TransOpts none;
  EXPECT_EQ(s->FormatFieldData(S("CODES"), S("A,B;C"), S("C"), 0, 0, none), S("A, B; C"));
  // A comma between digits stays as it is, while the commas and semicolons between codes above
  // gain a space.
  EXPECT_EQ(s->FormatFieldData(S("CODES"), S("1,5"), S("C"), 0, 0, none), S("1,5"));
  // Translations go through the installed dictionary access; K with a comma removes commas.
  TableDictionaryAccess().TranslateContent = [](const QString&, const QString&, quint16, quint8 type, quint32 opts,
                                                bool, qint32) {
    // The suffixes show which arguments arrived: "(n)" for type 0, "!" when the to_OnlyKlarTexte
    // bit is set in the option mask.
    return QString("sand, gravel") + (type == 0 ? "(n)" : "") + ((opts >> to_OnlyKlarTexte) & 1 ? "!" : "");
  };
  EXPECT_EQ(s->FormatFieldData(S("CODES"), S("S,G"), S("K,"), 0, 0, none), S("sand gravel!"));
  EXPECT_EQ(s->FormatFieldData(S("CODES"), S("S,G"), S("R"), 0, 0, none), S("sand, gravel(n)"));
  // Puts back a default access, so that later formatting does not reach the stub above.
  TableDictionaryAccess() = TTableDictionaryAccess();

  // Index 1 is VAL, the second field added.
  t->FieldDefs()->FieldDef(1)->SetMesParamNegativeAllowed(false);
  // The limit 2 times the factor, with the decimals the format gives.
  EXPECT_EQ(s->FormatFieldData(S("VAL"), S("<2"), S("B(0.5)"), 0, 0, none), S("1"));
  // With negatives disallowed, -4 is handled like the limit 4: 4 times 0.5 gives 2, without a
  // sign.
  EXPECT_EQ(s->FormatFieldData(S("VAL"), S("-4"), S("B(0.5)"), 0, 0, none), S("2"));
  t->FieldDefs()->FieldDef(1)->SetMesParamNegativeAllowed(true);
  // Once negatives are allowed, the same input and format leave the text unscaled.
  EXPECT_EQ(s->FormatFieldData(S("VAL"), S("<2"), S("B(0.5)"), 0, 0, none), S("<2"));
  EXPECT_EQ(s->FormatFieldData(S("VAL"), S("1.5"), QString(), 0, 0, TSVO_TransOpts{to_WithOutReformat}), S("1.5"));
  // The number counts days from 30 December 1899.
  EXPECT_EQ(s->FormatFieldData(S("DAY"), S("01.01.2000"), QString(), 0, 0, TSVO_TransOpts{to_DateToFloat}),
            S("36526"));
  EXPECT_EQ(s->FormatFieldData(S("NAME"), S("it's"), QString(), 0, 0, TSVO_TransOpts{to_StringInApostroph}),
            S("'it''s'"));
  // An unknown field name is no error: the text comes back unchanged.
  EXPECT_EQ(s->FormatFieldData(S("NOPE"), S("x"), S("C"), 0, 0, none), S("x"));
}

TEST(StructureFormat, SEP1NumbersAndBreakPercentage) {
  auto layers = Structure(2, 14);
  const TVClass_TableStructure* s = layers->GetTableStructure();
  // The numbers do not rise with the argument: 7, 8 and 9 give 5, 2 and 6.
  EXPECT_EQ(s->GetSEPDefWB(8), 2);
  EXPECT_EQ(s->GetSEPDefWB(7), 5);
  EXPECT_EQ(s->GetSEPDefWB(9), 6);
  EXPECT_TRUE(s->IsSEPCompatible(12));
  EXPECT_FALSE(s->IsSEPCompatible(13));
  EXPECT_EQ(s->CalcBreakProz(0), 60);

  auto report = Structure(2, 0);
  for (const char* f : {"VARDOK_LOC_SSGPROBE:PUNT", "VARDOK_LOC_SSGPROBE:PCOMM", "ROWNUMBERS",
                        "VARDOK_LOC_SSGSVGEO:PETRO", "VARDOK_LOC_SSGSVGEO:BEMERK", "DEPTHFROM"})
    report->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  // No descriptor has been set by the test at this point, so the report is recognised without one.
  EXPECT_TRUE(report->GetTableStructure()->IsSEPDIN4022Report());
  EXPECT_EQ(report->GetTableStructure()->GetSEPDefWB(19), 1);
  report->GetTableStructure()->SetSEPDIN4022Report();
  EXPECT_EQ(report->GetTableStructure()->StructureDescriptor(), S("SSGSVGEO"));

  auto withComponents = Structure(19, 20);
  // With this option and type 19, argument 8 gives 1 instead of the 2 seen for the plain layer
  // table.
  withComponents->GetTableStructure()->Description()->SetOption(TVClass_TableDescription::optLayerHasComponents, true);
  EXPECT_EQ(withComponents->GetTableStructure()->GetSEPDefWB(8), 1);
  EXPECT_EQ(withComponents->GetTableStructure()->GetSEPDefWB(14), 6);
  EXPECT_TRUE(withComponents->GetTableStructure()->IsSEPCompatible(17));
}

TEST(StructureFormat, ValidationPreparation) {
  auto t = Structure(12, 0);
  for (const char* f : {"INVIDT", "NAME"}) t->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  t->GetTableStructure()->PrepareValidationOptions();
  TVClass_FieldDef* link = t->FieldDefs()->FieldDef(0);
  EXPECT_TRUE(link->IsRequired());
  EXPECT_EQ(link->EnsureValidateOptions().ValidateType(), VLinkV);
  EXPECT_TRUE(link->EnsureValidateOptions().ValidateFieldIsReadOnly());
  // NAME is the contrast to INVIDT: it stays writable until optNoEdit is set below.
  EXPECT_FALSE(t->FieldDefs()->FieldDef(1)->EnsureValidateOptions().ValidateFieldIsReadOnly());

  t->GetTableStructure()->Description()->SetOption(TVClass_TableDescription::optNoEdit, true);
  // Preparation runs again after the option changes, and now the ordinary field becomes read-only
  // too.
  t->GetTableStructure()->PrepareValidationOptions();
  EXPECT_TRUE(t->FieldDefs()->FieldDef(1)->EnsureValidateOptions().ValidateFieldIsReadOnly());

  TTV_ValidInfo info;
  info.InFieldLongName = S("kept");
  // Index 7 lies beyond the two fields: the index is still stored, but the long name already in
  // info survives.
  t->GetTableStructure()->PrepareValidationInfo(7, info);
  EXPECT_EQ(info.InFieldIndex, 7);
  EXPECT_EQ(info.InFieldLongName, S("kept"));
  t->GetTableStructure()->PrepareValidationInfo(1, info);
  EXPECT_EQ(info.InFieldMaxLen, 20);
}
