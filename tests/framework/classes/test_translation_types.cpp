// Translation types: the built-in table of drawing standards and its lookups with
// their defaults for ids without a row.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "framework/classes/translation_types.h"
#include "framework/config/vardok_config.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"

namespace {

// Gives each test a fresh table in T and restores the two globals the tests change, the interface
// language and the configuration, so that no test depends on the order in which they run.
class TranslationTypes : public ::testing::Test {
 protected:
  // Runs once for the suite, before the first SetUp, because the class lookups by number and the
  // tables created there use the registry.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  void SetUp() override {
    FSavedUI = CurrentUILanguage;
    T = TVClass_TranslationTypes::CreateRoot();
  }
  void TearDown() override {
    CurrentUILanguage = FSavedUI;
    // Dropping the configuration also matters to the installed-standards test, whose first query
    // expects that none exists.
    VardokConfig.reset();
  }

  // Copies the list into a QList so that it can be compared with a literal in one expectation,
  // order included.
  static QList<qint32> Values(const TIntegerList& L) {
    QList<qint32> out;
    for (qint32 i = 0; i < L.Count(); ++i) out.append(L[i]);
    return out;
  }

  std::unique_ptr<TVClass_TranslationTypes> T;

 private:
  TResourceLanguage FSavedUI = gstr_german;
};

TEST_F(TranslationTypes, ANewTableHoldsTheFortyOneStandards) {
  EXPECT_EQ(GetVardokClass(932), TVClass_TranslationType::StaticClass());
  EXPECT_EQ(GetVardokClass(933), TVClass_TranslationTypes::StaticClass());
  ASSERT_EQ(T->Count(), 41);
  std::set<quint16> ids;
  for (qint32 i = 0; i < T->Count(); ++i) {
    auto* row = dynamic_cast<TVClass_TranslationType*>(T->CollectionItemClass(i));
    ASSERT_NE(row, nullptr);
    ids.insert(row->TranslationID());
    EXPECT_EQ(row->GetUserClassName(), row->TranslationName());
  }
  // Together these checks pin down the id set: 41 distinct values between 1 and 42 with 34 absent
  // means that every other id in that range has exactly one row.
  EXPECT_EQ(ids.size(), 41u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 42);
  EXPECT_EQ(ids.count(34), 0u);
  EXPECT_EQ(T->CollectionClassType(), TVClass_TranslationType::StaticClass());

  struct Row {
    quint16 ID;
    const char* Name;
    const char* Sign;
    const char* Symb;
    TDrawBoreholeOption Draw;
    TResourceLanguage Language;
  };
  // A sample of rows across languages and both drawing options. Sign libraries are not unique to a
  // standard: 9 and 42 both use GEOT1ENG.
  const Row rows[] = {
      {1, "DIN (deutsch)", "DIN4023", "SLAYSYMB", tdbopt_Din, gstr_german},
      {4, "ÖNORM (deutsch)", "OENORM", "OENORM", tdbopt_Din, gstr_german},
      {8, "P (português)", "PORTSGN", "", tdbopt_Din, gstr_portugese},
      {9, "Geotechnical (english)", "GEOT1ENG", "", tdbopt_Nen, gstr_english},
      {29, "Stadt Nürnberg (deutsch)", "NUESIGN", "", tdbopt_Din, gstr_german},
      {31, "Español", "ESPSIGN", "", tdbopt_Din, gstr_spanish},
      {33, "US Standard KRELM", "USKRELM", "USKRELMSYM", tdbopt_Din, gstr_english},
      {35, "Water resources", "IWRM", "", tdbopt_Din, gstr_english},
      {42, "LIT (lithuanian)", "GEOT1ENG", "", tdbopt_Nen, gstr_lithuanian},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ID);
    // The names hold letters such as Ö and ã, so the bytes of the literal must be decoded as
    // UTF-8.
    EXPECT_EQ(T->GetTypeName(r.ID), QString::fromUtf8(r.Name));
    EXPECT_EQ(T->GetSignTable(r.ID), r.Sign);
    EXPECT_EQ(T->GetSymbTable(r.ID), r.Symb);
    EXPECT_EQ(T->GetBoreholeOption(r.ID), r.Draw);
    EXPECT_EQ(T->GetTranslationTypeResourceLanguage(r.ID), r.Language);
  }
  // The table's order: 33 is followed by 35.
  EXPECT_EQ(T->IndexOf(T->GetTranslationType(35)), T->IndexOf(T->GetTranslationType(33)) + 1);
}

TEST_F(TranslationTypes, LibrariesFallBackToTheDefaultLibrary) {
  QString sign, symb;
  // The combined lookup fills both names in one call. For id 2 it delivers VARDDEF as the symbol
  // library, whereas for id 1 both names come from the row itself.
  T->GetSignSymbTables(2, sign, symb);
  EXPECT_EQ(T->GetSymbTable(2), "");
  EXPECT_EQ(sign, "NENNORM");
  EXPECT_EQ(symb, "VARDDEF");
  T->GetSignSymbTables(1, sign, symb);
  EXPECT_EQ(sign, "DIN4023");
  EXPECT_EQ(symb, "SLAYSYMB");
  // Ids without a row from every side: 0 and 43 lie just outside the range, 34 is the gap inside
  // it and 65535 is the largest quint16. None of them is an error; the lookups answer with German,
  // the DIN option and the default library.
  for (quint16 missing : {quint16(0), quint16(34), quint16(43), quint16(65535)}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(T->GetTranslationType(missing), nullptr);
    EXPECT_EQ(T->GetSymbTable(missing), "VARDDEF");
    EXPECT_EQ(T->GetSignTable(missing), "");
    EXPECT_EQ(T->GetTypeName(missing), "");
    EXPECT_EQ(T->GetTranslationTypeResourceLanguage(missing), gstr_german);
    EXPECT_EQ(T->GetBoreholeOption(missing), tdbopt_Din);
    T->GetSignSymbTables(missing, sign, symb);
    EXPECT_EQ(sign, "VARDDEF");
    EXPECT_EQ(symb, "VARDDEF");
  }
}

TEST_F(TranslationTypes, LogSettingsFollowTheDrawingConvention) {
  // The range runs past both ends of the table on purpose. Ids 0, 34 and 43 to 45 have no row and
  // must get the same values as a DIN standard: 100, 1 and 3.
  for (int id = 0; id <= 45; ++id) {
    SCOPED_TRACE(id);
    const bool nen = id == 2 || id == 9 || id == 42;
    EXPECT_EQ(T->GetBoreholeLogWide(quint16(id)), nen ? 200 : 100);
    EXPECT_EQ(T->GetSignMergeType(quint16(id)), nen ? 2 : 1);
    EXPECT_EQ(T->GetBoreholeTextAlign(quint16(id)), nen ? 1 : 3);
  }
}

TEST_F(TranslationTypes, EachInterfaceLanguageHasItsStandard) {
  // The mapping from language to standard is not a search of the table: Lithuanian gives 0
  // although row 42 is Lithuanian. The result 0 is itself an id without a row.
  const std::pair<TResourceLanguage, quint16> table[] = {
      {gstr_german, 1},    {gstr_english, 5},  {gstr_dutch, 2},      {gstr_france, 6},
      {gstr_russian, 22},  {gstr_portugese, 8}, {gstr_spanish, 31},  {gstr_polish, 7},
      {gstr_swedish, 36},  {gstr_italian, 0},  {gstr_turkish, 0},    {gstr_lithuanian, 0},
  };
  for (const auto& [lang, id] : table)
    EXPECT_EQ(TVClass_TranslationTypes::GetResourceLanguageTranslationType(lang), id) << lang;
  CurrentUILanguage = gstr_russian;
  // gstr_automatic stands for the current interface language, so the answer is the 22 listed for
  // Russian above.
  EXPECT_EQ(TVClass_TranslationTypes::GetResourceLanguageTranslationType(gstr_automatic), 22);

  const std::pair<TResourceLanguage, const char*> signTables[] = {
      {gstr_english, "INTENG"}, {gstr_german, "DIN4023"}, {gstr_swedish, "SESIGNTB"},
      {gstr_italian, "VARDDEF"}, {gstr_turkish, "VARDDEF"},
  };
  for (const auto& [lang, table] : signTables) {
    CurrentUILanguage = lang;
    // Swedish leads to standard 36 and its SESIGNTB library. Italian and Turkish have no standard,
    // so the default library is expected instead of a missing name.
    EXPECT_EQ(T->GetCurrentUILanguageSignTable(), table) << lang;
  }
}

TEST_F(TranslationTypes, SearchIDsListTheStandardsOfALanguage) {
  TIntegerList L;
  // The entry added beforehand shows that the call appends and does not clear the list; callers
  // that reuse a list have to empty it themselves, as done below.
  L.Add(-1);
  T->PrepareSearchIDs(gstr_swedish, L);
  EXPECT_EQ(Values(L), (QList<qint32>{-1, 36, 37, 38}));
  L.Clear();
  T->PrepareSearchIDs(gstr_lithuanian, L);
  EXPECT_EQ(Values(L), (QList<qint32>{42}));
  L.Clear();
  T->PrepareSearchIDs(gstr_italian, L);
  EXPECT_EQ(L.Count(), 0);
  T->PrepareSearchIDs(gstr_dutch, L);
  EXPECT_EQ(Values(L), (QList<qint32>{2}));
}

TEST_F(TranslationTypes, InstalledStandardsAreThoseWithASignLibrary) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Library files are found without regard to case.
  for (const char* name : {"DIN4023.SGN", "sesigntb.sgn", "NENNORM.SYM"}) {
    // Opening for writing creates the file, and an empty one is enough to count as installed.
    // NENNORM.SYM bears the name of a sign library but the wrong extension, so standard 2 must not
    // be listed.
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("INTENG.SGN")));  // a folder is no library

  TVardokStringList none;
  T->GetInstalledTypeNames(none);  // no configuration: no system-library folder
  EXPECT_EQ(none.Count(), 0);

  VardokConfig = TVClass_VardokConfig::CreateRoot();
  // QTemporaryDir returns its path without a trailing separator, so one is added here.
  VardokConfig->ConfigSystem()->SetSyslibFolder(dir.path() + u'/');
  TVardokStringList L;
  L.Add(QStringLiteral("kept"));
  T->GetInstalledTypeNames(L);
  // One library can install several standards: sesigntb.sgn alone brings in 36, 37 and 38. The id
  // in brackets follows each name, and lines already in the list stay in front.
  EXPECT_EQ(L.Lines(), (QStringList{"kept", "DIN (deutsch) [1]", "Swedish Standards (swedish) [36]",
                                    "Swedish Geotechnical Society (swedish) [37]",
                                    "Geological Survey of Sweden (swedish) [38]"}));
  // Each added line carries its row as the object. Index 1 belongs to standard 1 because "kept"
  // occupies index 0. The rows still belong to T.
  EXPECT_EQ(L.Objects(1), T->GetTranslationType(1));
  EXPECT_EQ(L.Objects(4), T->GetTranslationType(38));
  // A count of zero shows that every begin of an update was matched by an end, so the list is not
  // left with notifications held back.
  EXPECT_EQ(L.UpdateCount(), 0);

  // The text of the automatic entry comes from the message tables, which are needed only while the
  // list is filled; the strings in A stay readable after they are freed.
  LoadMessageTables();
  TVardokStringList A;
  T->GetTypeNamesAuto(A);
  FreeMessageTables();
  ASSERT_EQ(A.Count(), 5);
  EXPECT_EQ(A.Strings(0), "(Automatic)");
  // The null object sets the automatic entry apart from the four installed standards, which carry
  // their rows.
  EXPECT_EQ(A.Objects(0), nullptr);
  EXPECT_EQ(A.Strings(1), "DIN (deutsch) [1]");
}

TEST_F(TranslationTypes, AddedAndStoredRowsKeepTheirValues) {
  TVClass_TranslationType* row =
      T->AddTranslationType(100, "Mine", "MYSIGN", "MYSYMB", tdbopt_Nen, gstr_turkish);
  EXPECT_EQ(T->Count(), 42);
  EXPECT_EQ(T->GetTranslationType(100), row);
  // The width follows the drawing option passed for the new row, not a fixed set of ids.
  EXPECT_EQ(T->GetBoreholeLogWide(100), 200);
  EXPECT_EQ(T->GetTranslationTypeResourceLanguage(100), gstr_turkish);
  // The first row of an id wins.
  T->AddTranslationType(1, "Second", "X", "Y", tdbopt_Nen, gstr_english);
  EXPECT_EQ(T->GetTypeName(1), "DIN (deutsch)");

  // A stored table is read back as stored, without a second copy of the built-in rows.
  TVardokStream s;
  T->SaveVardokClassToStream(s);
  // Loading reads from the current position, so the stream has to be rewound to the start of what
  // was just saved.
  s.SetPosition(0);
  auto back = TVClass_TranslationTypes::CreateRoot();
  back->LoadVardokClassFromStream(s);
  // The 41 built-in rows plus the two added ones make 43. CreateRoot has already filled the new
  // table, so a load that appended would end at 84.
  ASSERT_EQ(back->Count(), 43);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(T.get()));
  EXPECT_EQ(back->GetSymbTable(100), "MYSYMB");
}

}  // namespace

namespace {
// An object drawn in a given standard.
class TLanguageTagged : public TV_Vardok {
  VARDOK_CLASS(TLanguageTagged, TV_Vardok)

 public:
  // This is the id of a drawing standard, such as 22, and not a TResourceLanguage value; the table
  // translates one into the other.
  qint32 GetLanguageID() const override { return FLanguageID; }
  qint32 FLanguageID = -1;
};
VARDOK_IMPLEMENT_CLASS(TLanguageTagged, TV_Vardok, 0)
}  // namespace

TEST_F(TranslationTypes, ObjectsAnswerTheLanguageOfTheirStandardWhileTheTableIsLoaded) {
  auto obj = TLanguageTagged::CreateRoot();
  obj->FLanguageID = 22;  // the Russian standard
  // The fixture's table T already exists here, yet the answer is German: objects consult only the
  // shared table created in the next step.
  EXPECT_EQ(obj->GetResourceLanguage(), gstr_german);
  CreateVardokTranslationTypes();
  EXPECT_EQ(obj->GetResourceLanguage(), gstr_russian);
  obj->FLanguageID = 5;
  EXPECT_EQ(obj->GetResourceLanguage(), gstr_english);
  // Frees the shared table again, which returns objects to the German default and leaves nothing
  // behind for other tests.
  FreeVardokTranslationTypes();
  EXPECT_EQ(obj->GetResourceLanguage(), gstr_german);
}
