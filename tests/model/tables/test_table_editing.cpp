// The editing rules of tables: edit and display texts, storing edited texts, grid
// columns, sample-name proposals, whole-table rewrites and detail-row lookups.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlQuery>

#include "core/process_values.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A locale with a decimal comma while the test runs.
struct TCommaLocale {
  // The initializer runs before the constructor body, so this holds the default locale from before
  // the switch to German.
  QLocale Saved;
  TCommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~TCommaLocale() { QLocale::setDefault(Saved); }
};

// Test-type codes "KP" (type 1, sub-numbered) and "SP" (type 2) served to the tables.
struct TSampleDictionary {
  std::unique_ptr<TVClass_Dictionary> Dic = TVClass_Dictionary::CreateRoot();
  TSampleDictionary() {
    Dic->Codes()->CODE_Add(S("KP"), S("Core sample"), QString())->CodeTypes()->Types()->AddID(1);
    Dic->Codes()->CODE_Add(S("SP"), S("Other sample"), QString())->CodeTypes()->Types()->AddID(2);
    auto* t1 = Dic->TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
    t1->SetTypeID(1);
    // This entry is the one difference between the two type parameters. Type 2 has none, and its
    // samples get plain numbers, while names of type 1 get a letter.
    t1->TypeTypes()->Types()->AddID(99);
    auto* t2 = Dic->TypeParams()->AddClassToCollection<TVClass_DictionaryTypeParam>();
    t2->SetTypeID(2);
    // The callback ignores the requested name and returns a pointer that this object still owns.
    // It captures this, so the object has to stay in place until the destructor replaces the
    // callbacks.
    TableDictionaryAccess().GetDictionary = [this](const QString&) { return Dic.get(); };
  }
  ~TSampleDictionary() { TableDictionaryAccess() = TTableDictionaryAccess(); }
};

std::unique_ptr<TVClass_Table> Samples() {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Type(9);
  for (const char* f : {"LOCID", "RECID", "INVNAME", "TESTTYPE", "INVZBEG", "INVZEND"})
    t->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  // Links TESTTYPE to a dictionary so that its codes can be resolved to types. The callback of
  // TSampleDictionary answers to any name.
  t->FieldDefs()->FieldDef(3)->SetField_Dic(S("PROBEN"));
  return t;
}

// Sets name, type and top depth in fields 2 to 4. LOCID, RECID and the bottom depth in field 5
// stay unset, which lets a test see the bottom being filled in. The record belongs to the table,
// so a new sample is already one of its rows when a name is proposed for it.
TVClass_Record* Sample(TVClass_Table& t, const char* name, const char* type, const char* top) {
  TVClass_Record* r = t.AppendRecord();
  r->SetValue(2, S(name));
  r->SetValue(3, S(type));
  r->SetValue(4, S(top));
  return r;
}

}  // namespace

TEST(TableEditing, SampleNameProposals) {
  TSampleDictionary dictionary;
  auto t = Samples();
  Sample(*t, "1", "SP", "1");
  Sample(*t, "2", "SP", "2");
  Sample(*t, "4", "SP", "3");
  Sample(*t, "9", "KP", "3");  // another sample type does not count
  // The proposal fills the first gap: the SP names are 1, 2 and 4, so it is 3 and not 5.
  EXPECT_EQ(t->Edit_GetNewG1TestID(Sample(*t, "", "SP", "5")), S("3"));

  auto sub = Samples();
  Sample(*sub, "1", "KP", "1");
  Sample(*sub, "2B", "KP", "2.5");
  // Depths are compared as numbers, so "2.50" meets the sample at "2.5". That one is named 2B, and
  // the next letter gives 2C.
  EXPECT_EQ(sub->Edit_GetNewG1TestID(Sample(*sub, "", "KP", "2.50")), S("2C"));
  auto plain = Samples();
  Sample(*plain, "2", "KP", "2.5");
  TVClass_Record* fresh = Sample(*plain, "", "KP", "2.5");
  // The sample at this depth has no letter yet, so the first one is added: 2 becomes 2A.
  EXPECT_EQ(plain->Edit_GetNewG1TestID(fresh), S("2A"));

  // The follow-up change of the top depth fills the name and the bottom.
  auto ids = TVClass_IDList::CreateRoot();
  QString message;
  plain->Edit_FieldContentChanged(fresh, 4, *ids, message);
  EXPECT_EQ(fresh->GetValue(2), S("2A"));
  EXPECT_EQ(fresh->GetValue(5), S("2.5"));
  // The list names the fields changed as a consequence, here the name and the bottom depth.
  EXPECT_EQ(ids->Count(), 2);
  // Without a sample type there is no proposal.
  EXPECT_TRUE(t->Edit_GetNewG1TestID(Sample(*t, "", "", "5")).isEmpty());
}

TEST(TableEditing, EditAndDisplayTexts) {
  TCommaLocale comma;
  SetCurrentUnitSystemID(QString());
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDef* real = t->FieldDefs()->AddField(S("VAL"), S("N"), 12, 5);
  real->EnsureValidateOptions().SetValidateType(VRealV);
  // The limit of two decimals applies to display alone. 1.23456 is shown as 1,23, but the edit
  // text keeps all digits so that editing loses no precision. Nor does it pad: 1.5 stays 1,5.
  real->EnsureValidateOptions().SetValidateFloatMaxDec(2);
  TVClass_Record* r = t->AppendRecord();
  const struct {
    const char *Stored, *Edit, *Display;
  } cases[] = {{"12.5", "12,5", "12,5"}, {"1.23456", "1,23456", "1,23"}, {"1.5", "1,5", "1,5"}};
  for (const auto& c : cases) {
    r->SetValue(0, S(c.Stored));
    EXPECT_EQ(t->Edit_ContentToEditControl(r, 0), S(c.Edit));
    EXPECT_EQ(t->Edit_ContentToDisplayControl(r, 0), S(c.Display));
  }
  // Typing the same number in another form is no change; another number is.
  r->SetValue(0, S("1.50"));
  auto updated = TVClass_IDList::CreateRoot();
  EXPECT_FALSE(t->Edit_ContentFromControl(r, 0, S("1,5"), 0, updated.get()));
  // The typed text is trimmed and its decimal comma becomes a point before it is stored, so "1,75
  // " ends up as "1.75". The change also marks the record for update and adds the field index to
  // the list.
  EXPECT_TRUE(t->Edit_ContentFromControl(r, 0, S("1,75 "), 0, updated.get()));
  EXPECT_EQ(r->GetValue(0), S("1.75"));
  EXPECT_EQ(r->GetRecordState(), trst_update);
  EXPECT_TRUE(updated->HasID(0));
  // A read-only field refuses the new value, and the call returns false. The list of updated
  // fields may be null.
  real->EnsureValidateOptions().SetValidateFieldIsReadOnly(true);
  EXPECT_FALSE(t->Edit_ContentFromControl(r, 0, S("9"), 0, nullptr));
}

TEST(TableEditing, GridColumnsRewritesAndDetails) {
  auto t = Samples();
  auto grid = TVClass_IDList::CreateRoot();
  // Starts at a value that cannot be a column count, so the 6 below must come from the call.
  qint32 fixed = -1;
  t->EDIT_PrepareGridFields(*grid, fixed);
  EXPECT_EQ(grid->Count(), 6);
  EXPECT_EQ(fixed, 6);  // INVZEND is field 5, the sixth column
  EXPECT_TRUE(t->EDIT_CanEditField(2));
  // The option on the table blocks field 2, which was editable just before, with no change to the
  // field itself.
  t->GetTableStructure()->Description()->SetOption(TVClass_TableDescription::optNoEdit, true);
  EXPECT_FALSE(t->EDIT_CanEditField(2));

  EXPECT_FALSE(t->Edit_ReplaceTableContentInDB());
  // The same table switches from type 9 to type 27, which shows that the table type decides
  // whether the whole content is replaced.
  t->GetTableStructure()->Description()->SetTab_Type(27);
  EXPECT_TRUE(t->Edit_ReplaceTableContentInDB());

  Sample(*t, "M1", "", "");
  TVClass_Record* d2 = Sample(*t, "M2", "", "");
  TVClass_Record* d3 = Sample(*t, "M1", "", "");
  EXPECT_EQ(t->DetailRecordCount(2, S("M1")), 2);
  EXPECT_EQ(t->FindDetailRecord(1, 2, S("M1")), d3);
  EXPECT_EQ(t->FindDetailRecord(-1, 2, S("M1")), nullptr);
  // The index counts matching rows only: d3 is row 2 of the table but the second M1, hence 1. A
  // record with another value, such as d2, gives -1.
  EXPECT_EQ(t->GetDetailRecordIndex(d3, 2, S("M1")), 1);
  EXPECT_EQ(t->GetDetailRecordIndex(d2, 2, S("M1")), -1);
}

TEST(TableEditing, AWholeTableRewriteIsOneTransaction) {
  TVDODatabase db(FDC_DataBase, S("rewrite"));
  // An in-memory SQLite database exists only within its connection, so the checking query has to
  // run on the connection of db as well.
  db.VDO_OpenConnection(S("DriverID=SQLite;Database=:memory:"), QString(), true);
  QSqlQuery q(db.NativeFDConnection());
  // NOT NULL on NAME is what makes the second insert fail later on.
  ASSERT_TRUE(q.exec(S("CREATE TABLE T (LOCID INTEGER, RECID INTEGER, NAME VARCHAR(10) NOT NULL)")));
  ASSERT_TRUE(q.exec(S("INSERT INTO T VALUES (7, 1, 'old')")));

  auto t = TVClass_Table::CreateRoot();
  // LOCID is left unset in both records. The 7 passed as the last argument of the rewrite supplies
  // it, as the count by LOCID at the end confirms.
  for (const char* f : {"LOCID", "RECID", "NAME"}) t->FieldDefs()->AddField(S(f), S("C"), 10, 0)->PhysicalDataType = ftString;
  TVClass_Record* a = t->AppendRecord();
  a->SetValue(1, S("1"));
  a->SetValue(2, S("new"));
  TVClass_Record* b = t->AppendRecord();
  b->SetValue(1, S("2"));  // NAME missing: the insert fails after the delete ran

  // By the time the second insert fails, the old row is deleted and "new" is inserted. Both steps
  // have to be undone together, or the table would be left with half of its content.
  EXPECT_ANY_THROW(t->Edit_WriteReplacedContentToDB(db, S("T"), S("LOCID = 7"), QString(), false, 7));
  ASSERT_TRUE(q.exec(S("SELECT NAME FROM T")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), S("old"));
  // Exactly one row may come back; a second would mean that "new" survived the rollback.
  EXPECT_FALSE(q.next());
  EXPECT_FALSE(db.InTransaction());

  b->SetValue(2, S("second"));
  // Once the missing name is set, the same table can be written again. The result is 2 rows and
  // not 3, because the old row is replaced.
  t->Edit_WriteReplacedContentToDB(db, S("T"), S("LOCID = 7"), QString(), false, 7);
  ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM T WHERE LOCID = 7")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST(TableEditing, DuplicatesInsertsAndFollowUps) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Desc(S("ASFKERN"));
  t->GetTableStructure()->Description()->SetTab_Type(9);
  for (const char* f : {"LOCID", "RECID", "INVID", "VARDOKGUID", "AUTO", "DEPTH", "DESCR"})
    t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  t->FieldDefs()->FieldDef(4)->FIsLocVarAutoCharID = true;
  TVClass_Record* r = t->AppendRecord();
  // Fills fields 2 to 5 with v2 to v5 so that the empty values checked below must come from the
  // duplicate call. DEPTH then gets a real number.
  for (qint32 i = 2; i <= 5; ++i) r->SetValue(i, S("v") + QString::number(i));
  r->SetValue(5, S("7.4"));
  t->Edit_AfterRecordDuplicate(r);
  EXPECT_TRUE(r->GetValue(2).isEmpty());  // INVID of a sample row
  EXPECT_TRUE(r->GetValue(3).isEmpty());
  EXPECT_TRUE(r->GetValue(4).isEmpty());
  EXPECT_EQ(r->GetValue(5), S("7.4"));

  // The next core row starts one metre below the current one (its bottom is DEPTH here).
  t->GetTableStructure()->Description()->SetTab_Type(2);
  // The proposals for the next row are stored as default values in the field definitions of DEPTH
  // and DESCR, not in the current record r.
  t->Edit_BeforeInsertRecord(r);
  EXPECT_EQ(t->FieldDefs()->FieldDef(5)->Field_Def(), S("8"));
  EXPECT_EQ(t->FieldDefs()->FieldDef(6)->Field_Def(), S("KLF"));

  // Well construction: the code's text before "[" goes into the type field.
  auto well = TVClass_Table::CreateRoot();
  well->GetTableStructure()->Description()->SetTab_Type(5);
  for (const char* f : {"LOCID", "RECID", "VFCODE", "VFTYP"}) well->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  well->FieldDefs()->FieldDef(2)->SetField_Dic(S("WELL"));
  well->FieldDefs()->FieldDef(2)->SetDictionaryInputType(TVKK_NoEditK);
  // The limit of 4 cuts the text taken over from the code: "Filter pipe [FP]" loses its bracket
  // part, and "Filter pipe" is shortened to "Filt".
  well->FieldDefs()->FieldDef(3)->EnsureValidateOptions().SetValidateMaxLength(4);
  TVClass_Record* w = well->AppendRecord();
  w->SetValue(2, S("Filter pipe [FP]"));
  auto calculated = TVClass_IDList::CreateRoot();
  QString message;
  well->Edit_FieldContentChanged(w, 2, *calculated, message);
  EXPECT_EQ(w->GetValue(3), S("Filt"));
  EXPECT_TRUE(calculated->HasID(3));
  // The derived value counts as a change, so the record is marked for update.
  EXPECT_EQ(w->GetRecordState(), trst_update);
}

TEST(TableEditing, SpellFindings) {
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDef* range = t->FieldDefs()->AddField(S("R"), S("N"), 5, 0);
  range->EnsureValidateOptions().SetValidateType(VRangeV);
  range->EnsureValidateOptions().SetValidateRangeMin(1);
  range->EnsureValidateOptions().SetValidateRangeMax(9);
  TTV_ValidInfo info;
  // Selects the field whose rules apply, here the range field with limits 1 and 9.
  info.InFieldIndex = 0;
  TVardokEditSpellChecker checker;
  checker.FContent = S("12");
  t->Edit_SpellFieldContent(checker, info);
  ASSERT_EQ(checker.FSpellElements.Count(), 1);
  // 12 lies above the maximum of 9, and the finding carries the whole text.
  EXPECT_EQ(checker.FSpellElements.At(0)->ErrorString, S("12"));
  // Findings collect in the checker, so the valid value gets a new one; otherwise the finding for
  // 12 would still be counted.
  TVardokEditSpellChecker fine;
  fine.FContent = S("5");
  t->Edit_SpellFieldContent(fine, info);
  EXPECT_EQ(fine.FSpellElements.Count(), 0);
}
