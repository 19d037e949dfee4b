// Table descriptions, structures and structure lists, the insert and update
// commands of object rows, and the system table catalogue.

#include <gtest/gtest.h>

#include <set>

#include "framework/classes/localize_strings.h"
#include "model/database/command_model.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

// Decodes the literal as UTF-8, so non-ASCII characters in a literal would arrive intact.
QString S(const char* t) { return QString::fromUtf8(t); }

// Fields are added in the order given, all as type C with length 20, so a name's place in the
// braces is the column number the tests expect back. The list holds the new structure; callers
// only borrow the pointer and must not use it after the list has dropped the structure.
TVClass_TableStructure* Structure(TVClass_TableStructures& list, const char* desc, quint16 type,
                                  std::initializer_list<const char*> fields, bool components = false) {
  TVClass_TableStructure* s = list.AddStructure(S(desc));
  s->Description()->SetTab_Type(type);
  s->Description()->SetOption(TVClass_TableDescription::optLayerHasComponents, components);
  for (const char* f : fields) s->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  return s;
}

}  // namespace

TEST(TableDescription, OptionsKindsAndNames) {
  auto d = TVClass_TableDescription::CreateRoot();
  EXPECT_TRUE(d->AllowDeleteRecord());
  d->SetAllowDeleteRecord(false);
  // The option is stored as a prohibition: forbidding deletion sets bit 6 (value 64) and allowing
  // it clears the bit again. A description with no options therefore permits deletion, as the
  // first check shows.
  EXPECT_EQ(d->Tab_Opt(), 1u << 6);
  d->SetAllowDeleteRecord(true);
  EXPECT_EQ(d->Tab_Opt(), 0u);
  // Two characters are too few and give the placeholder text, while from four characters the first
  // three are taken.
  d->SetTab_InvestigationType(S("AB"));
  EXPECT_EQ(d->GetInvTypeDesc(), S("???"));
  d->SetTab_InvestigationType(S("ABCD"));
  EXPECT_EQ(d->GetInvTypeDesc(), S("ABC"));
  d->SetTab_Type(17);
  EXPECT_TRUE(TVClass_TableDescription::GetTabTypeAsString(17).isEmpty());
  EXPECT_FALSE(d->CanHaveUnits());
  d->SetTab_Type(19);
  EXPECT_TRUE(d->IsLayerDataTable());
  EXPECT_EQ(TVClass_TableDescription::GetTabTypeAsString(34), S("VORE-Geometrien"));
  EXPECT_EQ(d->Tab_ExtOptions()->GetSupportedGeometries(), 1u << gmPolygon);

  // The plain name is a fallback: it shows while no localized string is set, and gives way once
  // the English one exists.
  d->SetPlainDisplayName(S("Plain"));
  EXPECT_EQ(d->DisplayNameCLDefault(), S("Plain"));
  d->DisplayName_LocalizeStrings()->SetString(gstr_english, S("Localised"));
  EXPECT_EQ(d->DisplayNameCLDefault(), S("Localised"));
  d->SetTab_Desc(S("LOCX"));
  EXPECT_EQ(d->DisplayNameDesc(), S("Localised [LOCX]"));
}

TEST(TableStructure, ColumnsByTableKind) {
  auto list = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* layer = Structure(*list, "L", 2, {"LOCID", "RECID", "DEPTH", "LAYERID"});
  // A single DEPTH column counts as the lower end of the layer, so there is a "to" column at 2 but
  // no "from" column. -1 means the column is absent.
  EXPECT_EQ(layer->GetDepthFromFldNr(), -1);
  EXPECT_EQ(layer->GetDepthToFldNr(), 2);
  EXPECT_EQ(layer->GetDepthLayerIDFld(), -1);  // no components
  EXPECT_EQ(layer->GetDatabaseReadSortFieldName(), S("DEPTH"));
  TVClass_TableStructure* comp =
      Structure(*list, "LC", 2, {"LOCID", "RECID", "DEPTHFROM", "DEPTHTO", "LAYERID", "LAYERCNTR"}, true);
  // Same table type as the first structure, but the components flag is on. LAYERID now counts as a
  // column of its own at 4, and the sort order gains LAYERID and LAYERCNTR so that components at
  // the same depth have a defined sequence.
  EXPECT_EQ(comp->GetDepthFromFldNr(), 2);
  EXPECT_EQ(comp->GetDepthToFldNr(), 3);
  EXPECT_EQ(comp->GetDepthLayerIDFld(), 4);
  EXPECT_EQ(comp->GetDatabaseReadSortFieldName(), S("DEPTHTO,LAYERID,LAYERCNTR"));
  // Type 23 sorts by its fifth column when there is one, here E. With only four columns the fixed
  // name SUBID is returned, although this structure has no such field.
  EXPECT_EQ(Structure(*list, "S5", 23, {"A", "B", "C", "D", "E"})->GetDatabaseReadSortFieldName(), S("E"));
  EXPECT_EQ(Structure(*list, "S4", 23, {"A", "B", "C", "D"})->GetDatabaseReadSortFieldName(), S("SUBID"));
  TVClass_TableStructure* samples = Structure(*list, "P", 9, {"LOCID", "RECID", "INVZBEG", "INVZEND", "INVID"});
  EXPECT_EQ(samples->GetDepthFromFldNr(), 2);
  EXPECT_EQ(samples->GetDatabaseReadSortFieldName(), S("INVZEND"));
  // Despite its name this answers with a column number, the place of INVID, and not with a yes or
  // no.
  EXPECT_EQ(samples->ShouldCreateINVID(), 4);
  TVClass_TableStructure* well = Structure(*list, "W", 4, {"LOCID", "RECID", "BLBEG", "BLEND", "BLWIDE"});
  ASSERT_NE(well->GetWidthFld(), nullptr);
  EXPECT_EQ(well->GetWidthFld()->Field_Name(), S("BLWIDE"));
  // The helper switches no option on here, so option 4 must follow from the descriptor or the type
  // of the structure.
  EXPECT_TRUE(Structure(*list, "g1grwaer", 1, {})->HasTableOption(4));
  EXPECT_FALSE(list->Structure(0)->HasTableOption(4));
  EXPECT_TRUE(comp->CanUseMask(6));   // sub-layer data
  EXPECT_FALSE(layer->CanUseMask(6));
  EXPECT_TRUE(well->CanUseMask(8));   // grid data
  EXPECT_FALSE(well->CanUseMask(0));  // general data: never
}

TEST(TableStructure, ExtensionColumnsFollowTheFieldOrder) {
  auto list = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* s = Structure(*list, "M", 16, {"A", "METHODID", "B", "MESCHAR"});
  TMesValueExtensionItems items;
  // Only the columns recognised as extensions yield an item, so A and B are skipped. Each item
  // pairs the column number with the kind of extension: METHODID at 1 gives kind 5, MESCHAR at 3
  // gives kind 2. Sorting by kind would reverse the two.
  s->PrepareMesValueExtensionItems(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].MVExt_Index, 1);
  EXPECT_EQ(items[0].MVExt_Value, 5);
  EXPECT_EQ(items[1].MVExt_Index, 3);
  EXPECT_EQ(items[1].MVExt_Value, 2);
}

TEST(TableStructure, ObjectRowCommands) {
  auto list = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* s = Structure(*list, "LOCX", 1, {"LOCID", "RECID", "A", "B", "C"});
  // P1 is reserved for RECID in the WHERE part, so the assigned values start at P2. LOCID and
  // RECID identify the row and are not assigned. With -1 as the last argument all the value
  // columns A, B and C are taken.
  auto update = s->LOCATION_CreateUpdateCmd(S("VARDOK_LOC_X"), S("(LOCID = 7)"), -1);
  EXPECT_EQ(update->SQLCmd, S("UPDATE VARDOK_LOC_X SET \r\nA = :P2,\r\nB = :P3,\r\nC = :P4\r\n"
                              " WHERE (LOCID = 7) AND (RECID = :P1)\r\n"));
  // The definition still lists all five fields, including the two that are not assigned.
  EXPECT_EQ(update->TabDef.Count(), 5);
  // The project and LOCID go into the text as literals, so the quote in P'1 has to be doubled; the
  // other values are parameters numbered from P1. With 3 as the last argument the columns end at
  // B, field number 3, and C is left out.
  auto insert = s->LOCATION_CreateInsertCmd(S("VARDOK_LOC_X"), S("P'1"), true, 7, 3);
  EXPECT_EQ(insert->SQLCmd, S("INSERT INTO VARDOK_LOC_X (\r\nPRJ_ID,\r\nLOCID,\r\nRECID,\r\nA,\r\nB)\r\n"
                              "VALUES (\r\n'P''1',\r\n7,\r\n:P1,\r\n:P2,\r\n:P3)\r\n"));
}

// A lookup by descriptor answers the list as it is after every kind of change: a structure
// added, renamed, given another description, removed, the list read again from a stream
// in place, and a list freed whose place a new one took.
TEST(TableStructures, LookupsByDescriptorFollowEveryChangeOfTheList) {
  auto list = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* a = Structure(*list, "A", 1, {"X"});
  // Lookups are made before as well as after each change, so that an answer remembered from the
  // earlier state would show up as a wrong result.
  EXPECT_EQ(list->TableStructureByDescriptor(S("a")), a);
  EXPECT_EQ(list->TableStructureByDescriptor(S("B")), nullptr);
  TVClass_TableStructure* b = Structure(*list, "B", 1, {"X"});
  EXPECT_EQ(list->TableStructureByDescriptor(S("B")), b);
  b->Description()->SetTab_Desc(S("C"));
  EXPECT_EQ(list->TableStructureByDescriptor(S("B")), nullptr);
  EXPECT_EQ(list->TableStructureByDescriptor(S("c")), b);
  auto other = TVClass_TableStructures::CreateRoot();
  Structure(*other, "D", 1, {});
  // Assigning a description also replaces the descriptor, so the same structure object now answers
  // to D and no longer to C.
  b->Description()->AssignClass(other->Structure(0)->Description());
  EXPECT_EQ(list->TableStructureByDescriptor(S("C")), nullptr);
  EXPECT_EQ(list->TableStructureByDescriptor(S("D")), b);
  // Removing the first structure moves the second one down to index 0; the lookup must still find
  // it there.
  list->DeleteTableStructure(S("A"));
  EXPECT_EQ(list->TableStructureByDescriptor(S("A")), nullptr);
  EXPECT_EQ(list->TableStructureByDescriptor(S("D")), b);

  auto stored = TVClass_TableStructures::CreateRoot();
  Structure(*stored, "E", 1, {"X"});
  Structure(*stored, "F", 1, {"X"});
  TVardokStream stream;
  stored->SaveVardokClassToStream(stream);
  // Saving leaves the stream at its end, so it has to be rewound before it is read.
  stream.SetPosition(0);
  // Reading replaces the former contents instead of adding to them: D is gone and just E and F
  // remain. Pointers taken before, such as b, are not used from here on.
  list->LoadVardokClassFromStream(stream);
  EXPECT_EQ(list->TableStructureByDescriptor(S("D")), nullptr);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->TableStructureByDescriptor(S("E")), list->Structure(0));
  EXPECT_EQ(list->TableStructureByDescriptor(S("f")), list->Structure(1));

  // Kept only to compare addresses and never dereferenced, since the list it points to is freed on
  // the next line.
  const TVClass_TableStructures* former = list.get();
  list.reset();
  // Tries up to 64 times to get a new list at the freed address. Anything remembered under the old
  // address would then wrongly find the former E. Whether the allocator reuses the place is not
  // certain, so the next step falls back to an ordinary new list.
  for (int i = 0; i < 64 && list.get() != former; ++i) {
    auto next = TVClass_TableStructures::CreateRoot();
    if (next.get() == former) list = std::move(next);
  }
  if (!list) list = TVClass_TableStructures::CreateRoot();
  EXPECT_EQ(list->TableStructureByDescriptor(S("E")), nullptr);
  TVClass_TableStructure* g = Structure(*list, "E", 1, {});
  EXPECT_EQ(list->TableStructureByDescriptor(S("E")), g);
}

TEST(TableStructures, LookupsFlagsAndMerges) {
  auto list = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* first = Structure(*list, "LOCREG", 1, {"A"});
  Structure(*list, "locreg", 1, {"B"});
  // Lookup ignores case and the first match wins, while the duplicate check below needs the exact
  // spelling. The second structure is thus no duplicate, but the third one is.
  EXPECT_EQ(list->TableStructureByDescriptor(S("locreg")), first);
  EXPECT_FALSE(first->DescriptorDuplicate());  // exact comparison
  Structure(*list, "LOCREG", 1, {});
  EXPECT_TRUE(first->DescriptorDuplicate());
  EXPECT_FALSE(list->StructureChecked(S("LOCREG")));
  EXPECT_TRUE(list->SetStructureFlag(S("LocReg")));
  EXPECT_TRUE(list->StructureChecked(S("LOCREG")));
  EXPECT_FALSE(list->SetStructureFlag(S("NONE")));
  // Deleting ignores case too and removes every match, so all three structures go at once.
  list->DeleteTableStructure(S("LOCREG"));
  EXPECT_EQ(list->Count(), 0);

  auto mine = TVClass_TableStructures::CreateRoot();
  Structure(*mine, "T", 1, {"A", "B"});
  auto other = TVClass_TableStructures::CreateRoot();
  TVClass_TableStructure* o = Structure(*other, "t", 1, {"B", "X"});
  o->FieldDefs()->FieldDef(0)->SetField_Unit(S("m"));
  // T and t are matched without regard to case. The field B, present in both, takes over the unit,
  // while X, which only the other list has, is not added; the count stays at 2.
  mine->InsertStructures(other.get());
  EXPECT_EQ(mine->Structure(0)->FieldDefs()->Count(), 2);
  EXPECT_EQ(mine->Structure(0)->FieldDefs()->FieldDef(1)->Field_Unit(), S("m"));

  TVClass_TableStructure* s = mine->Structure(0);
  s->CalcFormulas()->AddFormula()->SetDestination(S("A"));
  EXPECT_TRUE(s->FieldDef_HasFormula(S("A")));
  s->CodeScanConfig()->SetNewRecord(true);
  // A code field that is not among the structure's fields does not count as support, even with new
  // records switched on; naming the existing field B does.
  s->CodeScanConfig()->SetNewRecordCodeField(S("Q"));
  EXPECT_FALSE(s->HasCodeScanSupport());
  s->CodeScanConfig()->SetNewRecordCodeField(S("B"));
  EXPECT_TRUE(s->HasCodeScanSupport());
  // Changes the list itself: the formulas are dropped, so the stream comparison below runs without
  // them.
  mine->PrepareForDBCompare();
  EXPECT_EQ(s->CalcFormulas()->Count(), 0);

  TVardokStream stream;
  mine->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_TableStructures::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(mine.get()));
}

TEST(SystemStructures, TheCatalogue) {
  TVClass_SystemStructures* catalogue = SystemStructures();
  TVClass_TableStructures* list = catalogue->TableStructures();
  ASSERT_EQ(list->Count(), 82);
  qint32 columns = 0;
  std::set<QString> descriptors;
  for (qint32 i = 0; i < list->Count(); ++i) {
    EXPECT_GT(list->Structure(i)->FieldDefs()->Count(), 0) << list->Structure(i)->StructureDescriptor().toStdString();
    columns += list->Structure(i)->FieldDefs()->Count();
    // Descriptors are upper-cased because lookups ignore case. A set as large as the list proves
    // that no two of them collide.
    descriptors.insert(list->Structure(i)->StructureDescriptor().toUpper());
  }
  // The total over all structures reveals a column lost or added anywhere in the catalogue.
  EXPECT_EQ(columns, 439);
  EXPECT_EQ(descriptors.size(), 82u);

  TVClass_TableStructure* locreg = catalogue->GetSystemStructure(S("locreg"));
  ASSERT_NE(locreg, nullptr);
  EXPECT_EQ(locreg->StructureDescriptor(), S("LOCREG"));
  EXPECT_EQ(locreg->Description()->DisplayNameCLDefault(), GetMsgText(2527));
  EXPECT_EQ(catalogue->GetSystemStructure(S("NOSUCH")), nullptr);
  EXPECT_TRUE(catalogue->GetSystemStructure(S("COMPLISTFIELD"))->Description()->DisplayNameCLDefault().isEmpty());

  auto withExt = TVClass_TableStructure::CreateRoot();
  // The caller supplies the structure to be filled. PRJ_ID comes first, and EPSG and ProjectGUID
  // close the 15 fields.
  catalogue->GetSystemStructureWithExt(S("LOCREG"), withExt.get());
  ASSERT_EQ(withExt->FieldDefs()->Count(), 15);
  EXPECT_EQ(withExt->FieldDefs()->GetFieldName(0), S("PRJ_ID"));
  EXPECT_EQ(withExt->FieldDefs()->GetFieldName(13), S("EPSG"));
  EXPECT_EQ(withExt->FieldDefs()->GetFieldName(14), S("ProjectGUID"));
  auto head = TVClass_TableStructure::CreateRoot();
  catalogue->GetSystemStructureWithExt(S("LOCHEAD"), head.get());
  EXPECT_EQ(head->FieldDefs()->Count(), 2);

  // Field order follows the records, not the position numbers.
  TVClass_FieldDefs* datrelat = catalogue->GetSystemStructure(S("DATRELAT"))->FieldDefs();
  EXPECT_EQ(datrelat->GetFieldName(5), S("DAT_TYPE"));
  EXPECT_EQ(datrelat->FieldDef(5)->Field_Cnt(), 0);
  // A column with a dictionary, options and a long name from the messages.
  TVClass_FieldDef* vunit = catalogue->GetSystemStructure(S("PARAMVIEW"))->FieldDefs()->FieldDef(0);
  EXPECT_EQ(vunit->Field_Name(), S("VUNIT"));
  EXPECT_EQ(vunit->Field_Dic(), S("%IMDUNS"));
  // 160 is 128 + 32, so exactly option bits 5 and 7 are set.
  EXPECT_EQ(vunit->Field_Opt(), 160u);
  EXPECT_EQ(vunit->Field_LocalizedLong(), GetMsgText(8369));
}
