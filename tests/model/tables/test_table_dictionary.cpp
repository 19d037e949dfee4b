// Dictionaries filled from rows, built into editing tables and refreshed from them.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_dictionaries.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The five columns are fixed: CODE 0, LONG 1, NORM 2, X 3 and CAT 4. A row supplies just the first
// three, so a test that needs a category has to set field 4 itself. Many callers use the result as
// a temporary that dies at the end of the statement, so the dictionary is checked when its source
// table is already gone.
std::unique_ptr<TVClass_Table> Rows(std::initializer_list<std::array<const char*, 3>> ARows) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"CODE", "LONG", "NORM", "X", "CAT"}) t->FieldDefs()->AddField(S(f), S("C"), 80, 0);
  for (const auto& row : ARows) {
    TVClass_Record* r = t->AppendRecord();
    for (qint32 i = 0; i < 3; ++i) r->SetValue(i, S(row[i]));
  }
  return t;
}

std::unique_ptr<TVClass_Dictionary> Dictionary() {
  auto d = TVClass_Dictionary::CreateRoot();
  d->Description()->SetDescriptor(S("SOIL"));
  d->Description()->SetDefaultStandard(1);
  return d;
}

// Turns a thrown EVardokError into its number so that it can be compared. 0 means the call went
// through, so a missing error shows up as 0 against the expected number. Exceptions of other types
// are not caught here and fail the test.
qint32 ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}

}  // namespace

TEST(TableDictionary, FillMakesLongTextsUnique) {
  auto d = Dictionary();
  // Two of the four rows survive: the one without a code and D without a long text are dropped
  // silently. B repeats the text of A and so gets its own code appended, "Sand [B]".
  Rows({{"A", "Sand", ""}, {"B", "Sand", ""}, {"", "skipped", ""}, {"D", "", ""}})->DICTIONARY_FillFromTable(d.get(), false);
  ASSERT_EQ(d->Codes()->Count(), 2);
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(S("A"), false)->DefaultLong(), S("Sand"));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(S("B"), false)->DefaultLong(), S("Sand [B]"));

  auto twice = Dictionary();
  // B's text is changed to "Sand [B]", which is exactly what C brings along. This second clash is
  // expected to raise 1742.
  EXPECT_EQ(ErrorNumber([&] {
              Rows({{"A", "Sand", ""}, {"B", "Sand", ""}, {"C", "Sand [B]", ""}})->DICTIONARY_FillFromTable(twice.get(), false);
            }),
            1742);
  auto sameCode = Dictionary();
  // A repeated code raises 1740 although the long texts x and y differ.
  EXPECT_EQ(ErrorNumber([&] { Rows({{"A", "x", ""}, {"A", "y", ""}})->DICTIONARY_FillFromTable(sameCode.get(), true); }),
            1740);
}

TEST(TableDictionary, RefreshMergesAndRemoves) {
  auto d = Dictionary();
  Rows({{"A", "Sand", "S"}, {"B", "Gravel", "G"}, {"C", "Clay", ""}})->DICTIONARY_FillFromTable(d.get(), true);
  // Compared with the dictionary's A, B and C, this table changes A, adds D and lacks B and C, so
  // the refresh has to update, insert and delete in one call.
  auto edited = Rows({{"A", "Fine sand", "fS"}, {"D", "Silt", ""}});
  edited->GetRecord(0)->SetValue(4, S("N1, X9"));
  QStringList errors;
  // 0, 1, 2 and 4 are the columns for code, long text, norm text and categories. "N1,N2" is the
  // list of categories that pass without an error.
  edited->Dictionary_RefreshCodes(d.get(), 0, 1, 2, 4, 0, S("N1,N2"), false, &errors);
  QStringList codes;
  for (qint32 i = 0; i < d->Codes()->Count(); ++i) codes << d->Codes()->Code(i)->Code();
  EXPECT_EQ(codes, (QStringList{S("A"), S("D")}));
  EXPECT_EQ(d->Codes()->Code(0)->DefaultLong(), S("Fine sand"));
  EXPECT_EQ(d->Codes()->Code(0)->DefaultNormText(), S("fS"));
  // The unknown X9 is reported but still stored; only the blank after the comma is lost.
  EXPECT_EQ(d->Codes()->Code(0)->CodeCategories(), S("N1,X9"));
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(S("'X9'")));

  // An empty long text is an error here, whereas DICTIONARY_FillFromTable skips such a row. The
  // two -1 stand for no norm and no category column.
  EXPECT_EQ(ErrorNumber([&] { Rows({{"A", "", ""}})->Dictionary_RefreshCodes(d.get(), 0, 1, -1, -1, 0, QString(), false, nullptr); }),
            1737);
  EXPECT_EQ(ErrorNumber([&] {
              Rows({{"A", "a", ""}, {"A", "b", ""}})->Dictionary_RefreshCodes(d.get(), 0, 1, -1, -1, 0, QString(), false, nullptr);
            }),
            1740);
  // SEP3 mode: codes with "." are skipped, a repeated code updates the same code.
  auto sep3 = Dictionary();
  Rows({{"A", "a", ""}, {"A.1", "sub", ""}, {"A", "again", ""}})->Dictionary_RefreshCodes(sep3.get(), 0, 1, -1, -1, 0, QString(), true, nullptr);
  ASSERT_EQ(sep3->Codes()->Count(), 1);
  EXPECT_EQ(sep3->Codes()->Code(0)->DefaultLong(), S("again"));
}

TEST(TableDictionary, EditingTableColumnsAndRows) {
  auto d = Dictionary();
  Rows({{"A", "Sand", ""}})->DICTIONARY_FillFromTable(d.get(), false);
  // The text under 2 has to exist before the language list is prepared, as the table is expected
  // to get one column for each of 1 and 2.
  d->Codes()->Code(0)->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(S("Sand (en)"));
  d->Codes()->PrepareLanguageList();
  auto* p = d->Params()->AddClassToCollection<TVClass_DictionaryParam>();
  p->SetParamName(S("$TRPLUS"));
  p->SetDefaultContent(S("and "));
  auto t = TVClass_Table::CreateRoot();
  t->Dictionary_BuildTable(d.get(), true);
  QStringList names;
  for (qint32 i = 0; i < t->FieldDefs()->Count(); ++i) names << t->FieldDefs()->FieldDef(i)->Field_Name();
  EXPECT_EQ(names, (QStringList{S("CODE_INP"), S("CODE_DB"), S("CODE_OPT"), S("CODE_L1"), S("CODE_L2")}));
  ASSERT_EQ(t->GetRecordCount(), 2);
  EXPECT_EQ(t->GetRecord(0)->GetValue(3), S("Sand"));
  EXPECT_EQ(t->GetRecord(0)->GetValue(4), S("Sand (en)"));
  // The parameter follows the code as a second row. Its text "and " is closed with an apostrophe,
  // which keeps the trailing blank visible.
  EXPECT_EQ(t->GetRecord(1)->GetValue(3), S("and '"));
}

TEST(TableDictionary, DatabaseDictionaryFromRows) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"KEY", "TEXT", "KIND"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  // The rows are deliberately untidy: K1 and its text carry blanks, K0 comes last, and K2 is of a
  // kind that the condition below excludes.
  for (auto row : {std::array{" K1 ", "First ", "x"}, {"K2", "Second", "y"}, {"K0", "Zero", "x"}}) {
    TVClass_Record* r = t->AppendRecord();
    for (qint32 i = 0; i < 3; ++i) r->SetValue(i, S(row[i]));
  }
  std::vector<std::unique_ptr<TVClass_Dictionary>> loaded;
  TTableDictionaryAccess& access = TableDictionaryAccess();
  // The nullptr for an unknown descriptor is what leads on to the DatabaseDictionary callback.
  access.GetDictionary = [&](const QString& d) -> TVClass_Dictionary* {
    for (auto& l : loaded)
      if (l->Description()->Descriptor() == d) return l.get();
    return nullptr;
  };
  access.DatabaseDictionary = [](const QString& d, TTableDatabaseDictionary& source) {
    if (d != u"DBDIC") return false;
    source.Descriptor = d;
    source.DefaultStandard = 1;
    source.CodeField = S("KEY");
    source.LongField = S("TEXT");
    source.Condition = S("$KIND$ = 'x'");
    return true;
  };
  // Ownership moves into the vector. The returned pointer stays valid when the vector grows,
  // because just the unique_ptr moves and not the dictionary.
  access.AddLoadedDictionary = [&](std::unique_ptr<TVClass_Dictionary> dic) {
    loaded.push_back(std::move(dic));
    return loaded.back().get();
  };
  TVClass_Dictionary* dic = t->DICTIONARY_LoadDatabaseDictionary(S("DBDIC"));
  ASSERT_NE(dic, nullptr);
  QStringList codes;
  for (qint32 i = 0; i < dic->Codes()->Count(); ++i) codes << dic->Codes()->Code(i)->Code();
  // K2 is filtered out and the rest is trimmed and sorted by code: K1, K2, K0 becomes K0, K1.
  EXPECT_EQ(codes, (QStringList{S("K0"), S("K1")}));
  EXPECT_EQ(dic->Codes()->Code(1)->DefaultLong(), S("First"));
  EXPECT_EQ(t->DICTIONARY_LoadDatabaseDictionary(S("DBDIC")), dic);  // found loaded the second time
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(t->DICTIONARY_LoadDatabaseDictionary(S("OTHER")), nullptr);
  // The access object is shared, and its callbacks refer to the local vector, so they are dropped
  // before the vector goes out of scope.
  access = TTableDictionaryAccess();
}
