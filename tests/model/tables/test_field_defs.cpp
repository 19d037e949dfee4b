// The field definition list: name lookups (and their index following every kind of
// change), building and numbering, the command-model mapping, history and
// project-id columns, the comparison with a required structure and reserved words.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"

namespace {

// Fixture shared by the tests below: the classes and message tables are registered once for the
// suite, and each test starts with its own empty list and English as the UI language. A test
// drives that list through its methods and checks the answers after each change, so later
// expectations in a test depend on the steps before them and must not be reordered.
class FieldDefs : public ::testing::Test {
 protected:
  // googletest runs this once before the first test of the suite, so what is registered here is
  // shared by the tests and not set up again for each one.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    // The UI language is a global. It is saved here and put back in TearDown, because otherwise
    // English would stay set for other suites run in the same program.
    FSavedUI = CurrentUILanguage;
    // English is needed because the tests compare literal texts, for example "Sample date" as a
    // long name and the messages of CompareFieldDefs.
    CurrentUILanguage = gstr_english;
    List = TVClass_FieldDefs::CreateRoot();
  }
  void TearDown() override { CurrentUILanguage = FSavedUI; }

  // Text fields of length 10 with the given names.
  TVClass_FieldDefs* Make(std::initializer_list<const char*> Names) {
    // Fields are appended to the list the fixture already holds, so definitions added before a
    // call stay in front. The returned pointer still belongs to List and must not be deleted by
    // the caller.
    for (const char* n : Names) List->AddField(QString::fromUtf8(n), QStringLiteral("C"), 10, 0);
    return List.get();
  }
  static QStringList Names(const TVClass_FieldDefs* L) {
    // Names are collected in index order, so one comparison with an expected list checks the
    // content, the order and the count together.
    QStringList names;
    for (qint32 i = 0; i < L->Count(); ++i) names << L->GetFieldName(i);
    return names;
  }

  std::unique_ptr<TVClass_FieldDefs> List;
  TResourceLanguage FSavedUI = gstr_english;
};

// The message of the error that F raises; empty when it raises none.
template <class F>
QString ErrorOf(F f, quint16* Id = nullptr) {
  // Only EVardokError is turned into a text; another exception leaves this helper and fails the
  // calling test. Id is written only when an error is caught, so the caller has to preset it, as
  // the comparison test does with 0 for "no error".
  try {
    f();
  } catch (const EVardokError& e) {
    if (Id) *Id = e.VDError();
    return e.Message();
  }
  return QString();
}

}  // namespace

// ---- Lookup by name ---------------------------------------------------------------------------

TEST_F(FieldDefs, FindFieldIndexFollowsTheNameRule) {
  // The list holds two names that are equal once folded, at 1 and 3, and an empty name at 5. This
  // lets the cases tell the first match from the last one, and a search for the empty name from a
  // miss.
  Make({"LOCID", "PRJ_ID", "DEPTH", "prj_id", "ÄRA", ""});
  struct Case {
    const char* Name;
    qint32 Index;
  } cases[] = {
      {"prj_id", 1},   // A to Z folded
      {"PRJ_ID", 1},   // the first of two equal names
      {"PRJ_ID ", -1}, // nothing trimmed
      {"Depth", 2},    {"ÄRA", 4},
      {"äRA", -1},     // only ASCII letters fold
      {"", 5},         {"NOPE", -1},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.Name);
    EXPECT_EQ(List->FindFieldIndex(name), c.Index) << c.Name;
    // 99 is an index that no case expects, so the check below proves that the call writes its
    // output on a miss too, where it has to become -1.
    qint32 out = 99;
    EXPECT_EQ(List->FindFieldIndex(name, out), c.Index != -1) << c.Name;
    EXPECT_EQ(out, c.Index);
    EXPECT_EQ(List->HasField(name), c.Index != -1) << c.Name;
    qint32 defIndex = 99;
    TVClass_FieldDef* def = List->FindFieldDef(name, defIndex);
    EXPECT_EQ(defIndex, c.Index);
    // The pointers are compared, so the lookup must hand out the list's own object and not an
    // equal copy. The condition also keeps FieldDef from being called with -1.
    EXPECT_EQ(def, c.Index < 0 ? nullptr : List->FieldDef(c.Index)) << c.Name;
  }
  // One match is enough for the overload with several names: "X" is absent, but "depth" matches
  // DEPTH. With "X" and "Y" no name matches and the answer is false.
  EXPECT_TRUE(List->HasField(QStringList{"X", "depth"}));
  EXPECT_FALSE(List->HasField(QStringList{"X", "Y"}));
  // This overload asks for a kind of field instead of a name. Make creates type "C", which counts
  // as text, so the list has a text field and no date field.
  EXPECT_TRUE(List->HasField(vardft_Text));
  EXPECT_FALSE(List->HasField(vardft_Date));
}

TEST_F(FieldDefs, LookupsFollowEveryChangeOfTheList) {
  Make({"A", "B", "C"});
  // This lookup runs before the first change, so an index built by it would be out of date after
  // the renames below. Without it they might pass merely because no index existed yet.
  ASSERT_EQ(List->FindFieldIndex(QStringLiteral("b")), 1);

  // A definition renamed through its own accessor, through the property access
  // and through the property item itself.
  List->FieldDef(1)->SetField_Name(QStringLiteral("BB"));
  // Both directions are checked: the old name must be gone and the new one must be found at the
  // unchanged position 1.
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("B")), -1);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("bb")), 1);
  // Property 1 is the item that holds the field name. Writing it by number does not pass through
  // SetField_Name, yet the lookup has to notice the change.
  List->FieldDef(1)->SetPropertyValue(1, TVardokVariant(QStringLiteral("B2")));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("B2")), 1);
  // Here neither the list nor the definition is asked to make the change; the value is set on the
  // property item alone. The cast holds as long as item 1 is a TV_PropertyString.
  static_cast<TV_PropertyString*>(List->FieldDef(1)->GetObject(1))->SetValue(QStringLiteral("B3"));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("B3")), 1);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("B2")), -1);

  // Items added, inserted, moved and freed by the framework's own operations.
  auto* front = static_cast<TVClass_FieldDef*>(
      List->InsertClassToCollection(0, TVClass_FieldDef::StaticClass()));
  // The insertion moved A, B3 and C to 1, 2 and 3. Naming the new item "c" gives the list two
  // matches for "C", and the lower index has to win.
  front->SetField_Name(QStringLiteral("c"));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("C")), 0);  // now the first of two
  // After this the pointer front must not be used any more. C moves from 3 back to 2, and the
  // lookup must fall back to it instead of keeping the freed entry.
  List->AtFree(0);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("C")), 2);
  // The order is now C, B3, A. The count and the set of names stay the same, so an index that
  // watched only those would still give the old positions.
  List->Exchange(0, 2);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("C")), 0);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("A")), 2);
  // A name given to a field in front of the one found before wins; one given
  // behind it does not.
  List->FieldDef(1)->SetField_Name(QStringLiteral("a"));
  // The list reads C, a, A at this point, so the new match at 1 takes the place of the one at 2.
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("A")), 1);
  // Now the list reads C, a, C. The search must stay at 0, although the name at 2 was given later.
  List->FieldDef(2)->SetField_Name(QStringLiteral("C"));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("C")), 0);
  // This rename and the next bring back C, B3, A. The match for "A" at 1 disappears, so the search
  // has to find the one further back at 2.
  List->FieldDef(1)->SetField_Name(QStringLiteral("B3"));
  List->FieldDef(2)->SetField_Name(QStringLiteral("A"));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("A")), 2);
  // The framework call returns a more general type, hence the cast before the name can be set. The
  // new item is placed at the end, at index 3.
  static_cast<TVClass_FieldDef*>(List->AddClassToCollection(TVClass_FieldDef::StaticClass()))
      ->SetField_Name(QStringLiteral("D"));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("d")), 3);

  // A definition whose items were declared anew has an empty name.
  List->FieldDef(3)->ResetProperties();
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("D")), -1);
  // A null QString compares equal to an empty one, so this search finds the reset field at 3 and
  // does not report a miss.
  EXPECT_EQ(List->FindFieldIndex(QString()), 3);

  // The whole list replaced by a copy of another, and by loading a stream.
  auto other = TVClass_FieldDefs::CreateRoot();
  other->AddField(QStringLiteral("X"), QStringLiteral("C"), 5, 0);
  other->AddField(QStringLiteral("A"), QStringLiteral("C"), 5, 0);
  // The two fields of other take the place of the four that were in List. "A" existed before as
  // well, but now has to be found at 1, while "C" must be gone.
  List->AssignClass(other.get());
  EXPECT_EQ(Names(List.get()), (QStringList{"X", "A"}));
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("a")), 1);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("C")), -1);

  // The source is refilled with Z alone so that the load can be told from the earlier copy: X is
  // still in List until the stream is read and must be missing afterwards.
  other->FreeAll();
  other->AddField(QStringLiteral("Z"), QStringLiteral("C"), 5, 0);
  TVardokStream stream;
  other->SaveVardokClassToStream(stream);
  // Saving leaves the position behind the written data, so the stream has to be rewound before it
  // can be read.
  stream.SetPosition(0);
  List->LoadVardokClassFromStream(stream);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("z")), 0);
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("X")), -1);
}

TEST_F(FieldDefs, TableAndAnyFieldIndex) {
  // FindTableFieldIndex compares the part behind the first ":". "LOC_LAYER:DEPTH" therefore
  // answers to "depth" at 0, ahead of the plain DEPTH at 1, and "A:B:C" answers to "B:C" but not
  // to "C".
  Make({"LOC_LAYER:DEPTH", "DEPTH", "A:B:C", "T.X", "X", "U.Y"});
  EXPECT_EQ(List->FindTableFieldIndex(QStringLiteral("depth")), 0);
  EXPECT_EQ(List->FindTableFieldIndex(QStringLiteral("B:C")), 2);
  EXPECT_EQ(List->FindTableFieldIndex(QStringLiteral("C")), -1);
  EXPECT_EQ(List->FindTableFieldIndex(QStringLiteral("T.X")), 3);  // no ":": the whole name
  EXPECT_EQ(List->FindAnyFieldIndex(QStringLiteral("X")), 4);      // X wins over T.X
  // No field is called "y" as a whole, so the part behind the "." decides and U.Y at 5 is found.
  // For "X" above, the full name at 4 was preferred although T.X stands earlier.
  EXPECT_EQ(List->FindAnyFieldIndex(QStringLiteral("y")), 5);
  EXPECT_EQ(List->FindAnyFieldIndex(QStringLiteral("Q")), -1);
  // A name without "." compares as the empty text.
  EXPECT_EQ(List->FindAnyFieldIndex(QString()), 0);
}

TEST_F(FieldDefs, LookupsByOtherProperties) {
  // The setters below give single fields the properties that the lookups search for. Several
  // fields share a mark on purpose, so the order of the names decides which of them is the right
  // answer.
  Make({"ID", "LAYER:DEPTH", "SIGN", "FIX", "OFFS", "INVZEND", "___:%BEG+OFF", "CL"});
  // Sign level 1 and the measurement offset are the same option bit.
  List->FieldDef(0)->SetParam_ID(12);
  List->FieldDef(0)->SetField_PlainLong(QStringLiteral("Plain"));
  List->FieldDef(2)->SetUseForSign(1, true);
  List->FieldDef(1)->SetIsLastFixedCol(true);
  List->FieldDef(3)->SetIsLastFixedCol(true);
  List->FieldDef(4)->SetIsMesParamOffset(true);
  EXPECT_TRUE(List->FieldDef(2)->IsMesParamOffset());
  List->FieldDef(5)->SetField_Dic(QStringLiteral("DICSOIL"));
  List->FieldDef(7)->Field_LongLocalizeStrings()->SetupNew(QStringLiteral("Chloride [µg/l]"));

  EXPECT_EQ(List->FindFieldDefByParamId(12), List->FieldDef(0));
  EXPECT_EQ(List->FindFieldDefByParamId(13), nullptr);
  // FindFieldDefLong searches the plain long name. Field 0 is found by "plain" without regard to
  // case, but not by its field name "ID".
  EXPECT_EQ(List->FindFieldDefLong(QStringLiteral("plain")), List->FieldDef(0));
  EXPECT_EQ(List->FindFieldDefLong(QStringLiteral("ID")), nullptr);  // not the long names
  // The unit in brackets does not count in this comparison: "Chloride [µg/l]" is found by
  // "Chloride [mg/l]" and also by "chloride" with no unit.
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Chloride [mg/l]")), List->FieldDef(7));
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("chloride")), List->FieldDef(7));
  EXPECT_EQ(List->FindFieldLongDynUnits(QStringLiteral("Sulfate [mg/l]")), nullptr);
  EXPECT_EQ(List->GetFieldDictionaryDesc(QStringLiteral("invzend")), QStringLiteral("DICSOIL"));
  // An index beyond the list gives an empty text here, not an exception, so callers may pass on
  // the result of a failed search.
  EXPECT_EQ(List->GetFieldDictionaryDesc(99), QString());
  EXPECT_TRUE(List->HasDictionaryDesc(QStringLiteral("dicsoil")));
  // The field is called "LAYER:DEPTH", so the search for the depth field has to accept a name with
  // a table part in front.
  EXPECT_EQ(List->FindDepthFieldIndex(), 1);
  EXPECT_EQ(List->FindDepthField(), List->FieldDef(1));
  EXPECT_EQ(List->GetFirstPrimarySignField(), 2);
  // Fields 1 and 3 both carry the mark, and the higher index is the answer.
  EXPECT_EQ(List->GetLastFixedCol(), 3);
  // SIGN at 2 and OFFS at 4 both carry the shared bit. The first one wins, although
  // SetIsMesParamOffset was called only for OFFS.
  EXPECT_EQ(List->GetOffsetFieldName(), QStringLiteral("SIGN"));
  // The argument decides between the two candidates: with true the entry "___:%BEG+OFF" at 6 is
  // taken, with false INVZEND at 5.
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(true), 6);
  EXPECT_EQ(List->SAMPLES_GetBestZEndField(false), 5);
  EXPECT_EQ(List->GetFieldName(-1), QString());
  // The list has eight fields, so 8 is the first index past the end. It gives an empty text, and
  // the two decimals queries below answer 2 for an index outside the list.
  EXPECT_EQ(List->GetFieldLongName(8), QString());
  EXPECT_EQ(List->GetFieldLongName(0), QStringLiteral("ID"));
  EXPECT_EQ(List->GetDatabaseUnitDisplayDecimals(8), 2);
  EXPECT_EQ(List->GetNumericDisplayDecimals(-1, FieldUnitSystemUnit, QString()), 2);
}

TEST_F(FieldDefs, JoinedMemoLength) {
  List->AddField(QStringLiteral("NOTE1"), QStringLiteral("C"), 100, 0);
  List->AddField(QStringLiteral("NOTE3"), QStringLiteral("C"), 50, 0);
  List->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 20, 0);
  // The number at the end of the name is split off, and lengths are added for the same stem from
  // that number on. NOTE1 gives 100 + 50 = 150: the gap at NOTE2 does not end the sum, and NOTE
  // with its 20 is left out.
  EXPECT_EQ(List->JoinedMemoLength(QStringLiteral("NOTE1")), 150);
  // A name without a number stands for itself, so the numbered fields are not added to the 20.
  EXPECT_EQ(List->JoinedMemoLength(QStringLiteral("NOTE")), 20);
  // Counting starts at the given number, so NOTE1 with its 100 is not included.
  EXPECT_EQ(List->JoinedMemoLength(QStringLiteral("NOTE3")), 50);
  // A name that matches no field gives 0, with or without a number, and so does the empty name.
  EXPECT_EQ(List->JoinedMemoLength(QStringLiteral("X1")), 0);
  EXPECT_EQ(List->JoinedMemoLength(QStringLiteral("MISSING")), 0);
  EXPECT_EQ(List->JoinedMemoLength(QString()), 0);
}

TEST_F(FieldDefs, SameFieldsAndSqlList) {
  Make({"A", "B"});
  auto other = TVClass_FieldDefs::CreateRoot();
  EXPECT_EQ(other->GetSQLFieldList(QStringLiteral("T")), QString());
  other->AddField(QStringLiteral("a"), QStringLiteral("N"), 10, 0);
  // One field stands against two here, so the lists differ although the one name matches.
  EXPECT_FALSE(List->HasSameFields(other.get()));
  other->AddField(QStringLiteral("b"), QStringLiteral("N"), 10, 0);
  // Only the names count, and their case is ignored: A and B are of type "C" in List, while a and
  // b are of type "N" in other.
  EXPECT_TRUE(List->HasSameFields(other.get()));
  EXPECT_FALSE(List->HasSameFields(nullptr));
  EXPECT_EQ(List->GetSQLFieldList(), QStringLiteral("A,B"));
  // The table name is put in front of every column, not once in front of the whole list.
  EXPECT_EQ(List->GetSQLFieldList(QStringLiteral("T")), QStringLiteral("T.A,T.B"));
}

// ---- Building and numbering --------------------------------------------------------------------

TEST_F(FieldDefs, AddFieldVariants) {
  TVClass_FieldDef* full = List->AddField(
      QStringLiteral("DEPTH"), QStringLiteral("N"), 12, 3, 4, 0x21, QStringLiteral("Depth"),
      QStringLiteral("DIC"), QStringLiteral("GRP"), QStringLiteral("m"), QString(),
      QStringLiteral("0"), ftFloat);
  EXPECT_EQ(full->Field_Cnt(), 4);
  EXPECT_EQ(full->Field_Opt(), 0x21u);
  EXPECT_EQ(full->Field_LongLocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Depth"));
  EXPECT_EQ(full->Field_Dic(), QStringLiteral("DIC"));
  EXPECT_EQ(full->Field_Grp(), QStringLiteral("GRP"));
  EXPECT_EQ(full->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(full->Field_Def(), QStringLiteral("0"));
  // The format is the length and the decimals joined by a point, so 12 and 3 give "12.3".
  EXPECT_EQ(full->Field_Fmt(), QStringLiteral("12.3"));  // a double field gets its format
  EXPECT_EQ(full->PhysicalDataType, ftFloat);

  TVClass_FieldDef* res = List->AddField(QStringLiteral("HD"), QStringLiteral("D"), 10, 0, 0, 0,
                                         quint16(1944));
  // The quint16 argument selects the overload that takes the number of a message, and the long
  // name becomes the English text of that message.
  EXPECT_EQ(res->Field_Long(), QStringLiteral("Sample date"));
  TVClass_FieldDef* plain = List->AddField(QStringLiteral("P"), QStringLiteral("C"), 5, 0);
  // With no long name given, the field name stands in for it. The number stays 0 and the physical
  // type unknown until they are set by a later step.
  EXPECT_EQ(plain->Field_Long(), QStringLiteral("P"));
  EXPECT_EQ(plain->Field_Cnt(), 0);
  EXPECT_EQ(plain->PhysicalDataType, ftUnknown);

  // Building the array already adds the fields, in the order written, and each row holds what its
  // method must have chosen. The int field from AddTypedField ignores the length 99 and keeps 10,
  // and unlike the one from AddIntFieldDef it does not allow negative values.
  struct Typed {
    TVClass_FieldDef* Def;
    const char* Type;
    quint8 Len, Dec;
    bool Negative;
  } typed[] = {
      {List->AddTextFieldDef(QStringLiteral("T"), 30, QString()), "C", 30, 0, false},
      {List->AddMemoFieldDef(QStringLiteral("M"), QStringLiteral("Memo")), "M", 0, 0, false},
      {List->AddIntFieldDef(QStringLiteral("I"), QString()), "N", 10, 0, true},
      {List->AddDoubleFieldDef(QStringLiteral("R"), QString()), "N", 20, 4, true},
      {List->AddDateFieldDef(QStringLiteral("D"), QString()), "D", 10, 0, false},
      {List->AddTimeStampFieldDef(QStringLiteral("S"), QString()), "S", 20, 10, false},
      {List->AddTypedField(QStringLiteral("I2"), QString(), vardft_Int, 99), "N", 10, 0, false},
  };
  for (const Typed& t : typed) {
    const QString name = t.Def->Field_Name();
    EXPECT_EQ(t.Def->Field_Type(), QString::fromUtf8(t.Type)) << name.toStdString();
    EXPECT_EQ(t.Def->Field_Len(), t.Len) << name.toStdString();
    EXPECT_EQ(t.Def->Field_Dec(), t.Dec) << name.toStdString();
    EXPECT_EQ(t.Def->MesParamNegativeAllowed(), t.Negative) << name.toStdString();
  }
  EXPECT_EQ(typed[0].Def->Field_Long(), QStringLiteral("T"));  // empty long name: the name
  EXPECT_EQ(typed[1].Def->Field_Long(), QStringLiteral("Memo"));
}

TEST_F(FieldDefs, AddPhysicalField) {
  Make({"A"});
  // The interface pointer refers to the same object as List, so a field added through one is seen
  // through the other.
  IVardokFieldDefs* view = List.get();
  IVardokFieldDef* text = view->AddPhysicalField(QStringLiteral("BIG"), vardft_Text, 4000,
                                                 ftWideMemo, 7);
  // Lengths are held in one byte. A plain conversion of 4000 would leave 4000 - 15 * 256 = 160, so
  // the value has to be limited before it is stored.
  EXPECT_EQ(text->GetFieldLen(), 255);  // held as 255, not wrapped to 160
  EXPECT_EQ(text->GetPhysicalIndex(), 7);
  EXPECT_EQ(text->GetPhysicalDataType(), ftWideMemo);
  TVClass_FieldDef* num = List->AddPhysicalField(QStringLiteral("N"), vardft_Double, 5, ftFloat, 8);
  // The number follows from the position: N is the third field, behind A and BIG.
  EXPECT_EQ(num->Field_Cnt(), 3);
  EXPECT_EQ(num->Field_Len(), 20);  // the kind's length: only text takes the given one
  EXPECT_TRUE(num->MesParamNegativeAllowed());
  EXPECT_EQ(num->Field_LongLocalizeStrings()->Count(), 0);
  EXPECT_EQ(view->Count(), 3);
  EXPECT_TRUE(view->HasField(QStringLiteral("big")));
  EXPECT_EQ(view->GetFieldDefIntf(1), text);
  // There are three fields, so 3 is the first invalid index. This access throws, while
  // GetFieldName answers such an index with an empty text.
  EXPECT_THROW(view->GetFieldDefIntf(3), std::out_of_range);
}

TEST_F(FieldDefs, AppendAndRemoveFields) {
  auto source = TVClass_FieldDefs::CreateRoot();
  // The source fields are numeric with two decimals, while Make creates text fields with none, so
  // a copied field can be told from one that was there before.
  for (const char* n : {"A", "B", "C", "D"})
    source->AddField(QString::fromUtf8(n), QStringLiteral("N"), 10, 2);
  Make({"B"});
  // The two numbers are the first and the last index, both included. 1 to 2 offers B and C; B is
  // skipped because the list already has it.
  List->AppendFields(source.get(), 1, 2, {appfo_WithoutDuplicates});
  EXPECT_EQ(Names(List.get()), (QStringList{"B", "C"}));
  List->AppendFields(source.get(), {appfo_WithoutDuplicates}, QStringLiteral("S_"));
  // Duplicates are judged by the unprefixed name.
  EXPECT_EQ(Names(List.get()), (QStringList{"B", "C", "S_A", "S_D"}));
  EXPECT_EQ(List->FieldDef(3)->Field_Dec(), 2);
  // The appended field must be an object of its own, so that the two lists can be changed and
  // freed independently.
  EXPECT_NE(List->FieldDef(3), source->FieldDef(3));
  // The range from 3 to 2 is empty because its end lies before its start, so nothing is appended.
  List->AppendFields(source.get(), 3, 2, {});
  EXPECT_EQ(List->Count(), 4);
  // The range from 0 to 0 is one field, not none, so A is added. The S_A already present has a
  // different name.
  List->AppendFields(source.get(), 0, 0, {});
  EXPECT_EQ(Names(List.get()).last(), QStringLiteral("A"));

  // The name is matched without regard to case. Removing a name that is not in the list, as in the
  // next line, does nothing and raises no error.
  List->RemoveField(QStringLiteral("s_a"));
  List->RemoveField(QStringLiteral("NONE"));
  EXPECT_EQ(Names(List.get()), (QStringList{"B", "C", "S_D", "A"}));
}

TEST_F(FieldDefs, NumberingOperations) {
  Make({"A", "B", "C", "D", "E"});
  const char* groups[] = {"", "", "G1", "G1", ""};
  for (qint32 i = 0; i < 5; ++i) List->FieldDef(i)->SetField_Grp(QString::fromUtf8(groups[i]));
  // New fields have the number 0, so the numbering is not in order yet and the highest number is
  // 0.
  EXPECT_FALSE(List->FldCntOK());
  EXPECT_EQ(List->GetHighestFieldCnt(), 0);
  // Numbering starts again at 1 wherever the group differs from that of the field before. The last
  // field has an empty group like the first two, but does not continue their count because G1 lies
  // between them.
  List->RenumberFldCntStructureGroups();
  QList<quint16> counts;
  for (qint32 i = 0; i < 5; ++i) counts << List->FieldDef(i)->Field_Cnt();
  EXPECT_EQ(counts, (QList<quint16>{1, 2, 1, 2, 1}));
  // Unlike the grouped numbering, this one runs through the whole list from 1 to 5, which is what
  // FldCntOK asks for.
  List->SetFieldCnt();
  EXPECT_TRUE(List->FldCntOK());
  EXPECT_EQ(List->GetHighestFieldCnt(), 5);

  // CheckMaxField turns a wanted last index into a valid one. With five fields the last index is
  // 4: -1 stands for the end of the list, 9 is cut to 4, and values from 0 to 4 stay as they are.
  struct Case {
    qint32 Max, Result;
  } cases[] = {{-1, 4}, {0, 0}, {3, 3}, {4, 4}, {9, 4}};
  for (const Case& c : cases) EXPECT_EQ(List->CheckMaxField(c.Max), c.Result) << c.Max;

  auto empty = TVClass_FieldDefs::CreateRoot();
  // -1 tells an empty list from one whose fields have no numbers yet, which gives 0. CheckMaxField
  // also answers -1 when there is no field to point to.
  EXPECT_EQ(empty->GetHighestFieldCnt(), -1);
  EXPECT_TRUE(empty->FldCntOK());
  EXPECT_EQ(empty->CheckMaxField(3), -1);
}

TEST_F(FieldDefs, StringFieldsAndProjectManagerColumns) {
  List->AddStringFields();
  // The checks below reach index 254, so the test has to stop here if the count is wrong.
  ASSERT_EQ(List->Count(), 255);
  EXPECT_EQ(List->GetFieldName(254), QStringLiteral("FLD255"));
  EXPECT_EQ(List->FieldDef(254)->Field_Len(), 254);
  // The number in the name is the index plus one, so FLD17 stands at 16 and FLD255 at 254.
  EXPECT_EQ(List->FindFieldIndex(QStringLiteral("fld17")), 16);

  auto pm = TVClass_FieldDefs::CreateRoot();
  EXPECT_FALSE(pm->HasExtendPrMgr_KrelmE());
  pm->ExtendPrMgr_KrelmE();
  EXPECT_TRUE(pm->HasExtendPrMgr_KrelmE());
  EXPECT_EQ(Names(pm.get()), (QStringList{"PRJ_REPORT", "PRJ_TITLE", "PRJ_CLIENT", "PRJ_GEOPOS",
                                          "PRJ_KRCLNT", "PRJ_KRCONT", "PRJ_KRLTP"}));
  EXPECT_EQ(pm->FieldDef(3)->Field_Len(), 10);
  EXPECT_EQ(pm->FieldDef(3)->Field_Long(), QStringLiteral("PRJ_GEOPOS"));
}

// ---- History and project-id columns ---------------------------------------------------------------

TEST_F(FieldDefs, PrepareForHistory) {
  auto source = TVClass_FieldDefs::CreateRoot();
  source->AddField(QStringLiteral("CODE"), QStringLiteral("C"), 10, 0, 1, 3, QStringLiteral("Code"));
  source->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2, 2, 0, QStringLiteral("Value"));
  // This field is there to be replaced: PrepareForHistory must empty the list before it builds the
  // new one, so OLD may not show up in the result.
  Make({"OLD"});
  List->PrepareForHistory(source.get());

  EXPECT_EQ(Names(List.get()),
            (QStringList{"HISID", "HISDATE", "HISTIME", "DB_USER", "CODE", "VAL"}));
  // The four history columns come first and the copied ones follow. A unique index on CODE would
  // refuse a second history row for the same code, which is why its options fall from 3 to 1,
  // while HISID keeps 3.
  struct Row {
    const char* Type;
    quint8 Len;
    quint32 Opt;
    const char* Long;
  } rows[] = {
      {"N", 10, 3, "History: ID"},
      {"D", 8, 0, "History: Sample date"},
      {"C", 5, 0, "History: Sample time"},
      {"C", 30, 0, "History: Username"},
      {"C", 10, 1, "Code"},  // the unique-index bit is gone, the index bit stays
      {"N", 10, 0, "Value"},
  };
  for (qint32 i = 0; i < 6; ++i) {
    const TVClass_FieldDef* def = List->FieldDef(i);
    EXPECT_EQ(def->Field_Type(), QString::fromUtf8(rows[i].Type)) << i;
    EXPECT_EQ(def->Field_Len(), rows[i].Len) << i;
    EXPECT_EQ(def->Field_Opt(), rows[i].Opt) << i;
    EXPECT_EQ(def->Field_Long(), QString::fromUtf8(rows[i].Long)) << i;
    // The copies do not keep their numbers: CODE and VAL were 1 and 2 in the source and are 5 and
    // 6 here.
    EXPECT_EQ(def->Field_Cnt(), i + 1) << i;
  }
  EXPECT_EQ(List->FieldDef(0)->Field_LongLocalizeStrings()->Count(), 1);
  EXPECT_TRUE(source->FieldDef(0)->HasUniqueIndex());  // the source keeps its index
  EXPECT_EQ(source->Count(), 2);
}

TEST_F(FieldDefs, ProjectIdColumn) {
  Make({"LOCID", "NAME"});
  List->AddFieldPrjID();
  // The second call finds the column already there and must not add it again.
  List->AddFieldPrjID();
  EXPECT_EQ(Names(List.get()), (QStringList{"PRJ_ID", "LOCID", "NAME"}));
  const TVClass_FieldDef* prj = List->FieldDef(0);
  EXPECT_EQ(prj->Field_Type(), QStringLiteral("C"));
  EXPECT_EQ(prj->Field_Len(), 6);
  EXPECT_EQ(prj->Field_Opt(), 1u);
  EXPECT_EQ(prj->Field_Long(), QStringLiteral("Vardok Project ID"));
  // Make left the numbers at 0, so this shows that adding the column also numbers the list.
  // Removing it has to close the gap in the same way.
  EXPECT_TRUE(List->FldCntOK());

  List->RemoveFieldPrjID();
  EXPECT_EQ(Names(List.get()), (QStringList{"LOCID", "NAME"}));
  EXPECT_TRUE(List->FldCntOK());
  auto empty = TVClass_FieldDefs::CreateRoot();
  // An empty list has no column to remove, and this is reported by an exception, while RemoveField
  // quietly ignores a name it does not find.
  EXPECT_THROW(empty->RemoveFieldPrjID(), std::out_of_range);
}

// ---- The command model ---------------------------------------------------------------------------

TEST_F(FieldDefs, TableDefinitionBothWays) {
  List->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 30, 0, 1, 3, QString());
  List->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  List->FieldDef(1)->PhysicalDataType = ftFloat;
  List->FieldDef(1)->PhysicalIndex = 4;

  TVDO_DF_TabDef tab;
  // This entry has no counterpart in the structure. It must be gone after AssignToDFTabDef, which
  // replaces the entries of the table definition and does not add to them.
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("GONE"), vardft_Blob, 0, 0,
                                                ftBlob, 0));
  List->AssignToDFTabDef(tab);
  ASSERT_EQ(tab.Count(), 2);
  EXPECT_EQ(tab.At(0)->FldName, QStringLiteral("LOCID"));
  EXPECT_EQ(tab.At(0)->FldType, vardft_Text);
  EXPECT_EQ(tab.At(0)->FldLen, 30);
  EXPECT_EQ(tab.At(0)->FldOpt, 3);
  // Nothing has tied LOCID to a database column yet, so its entry carries the unknown type and the
  // index -1. DEPTH was given both values above and passes them on.
  EXPECT_EQ(tab.At(0)->FldBDETyp, ftUnknown);
  EXPECT_EQ(tab.At(0)->PhysIndex, -1);
  // Type "N" with two decimals becomes a double. The second entry inserted below shows the int
  // kind for comparison.
  EXPECT_EQ(tab.At(1)->FldType, vardft_Double);
  EXPECT_EQ(tab.At(1)->FldBDETyp, ftFloat);
  EXPECT_EQ(tab.At(1)->PhysIndex, 4);

  // Columns the database has beyond the structure.
  List->AppendFieldsFromDFTabDef(tab);  // no more entries than definitions: nothing
  EXPECT_EQ(List->Count(), 2);
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("EXTRA"), vardft_Text, 40, 0,
                                                ftWideString, 5));
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("CNT"), vardft_Int, 10, 0,
                                                ftInteger, 6));
  List->AppendFieldsFromDFTabDef(tab);
  // With four entries against two definitions, the entries from index 2 on are appended, and their
  // numbers continue at 3 and 4.
  ASSERT_EQ(Names(List.get()), (QStringList{"LOCID", "DEPTH", "EXTRA", "CNT"}));
  EXPECT_EQ(List->FieldDef(2)->Field_Len(), 40);
  EXPECT_EQ(List->FieldDef(2)->Field_Cnt(), 3);
  EXPECT_EQ(List->FieldDef(2)->PhysicalDataType, ftWideString);
  EXPECT_FALSE(List->FieldDef(2)->MesParamNegativeAllowed());
  EXPECT_EQ(List->FieldDef(3)->Field_Cnt(), 4);
  EXPECT_EQ(List->FieldDef(3)->PhysicalIndex, 6);
  EXPECT_TRUE(List->FieldDef(3)->MesParamNegativeAllowed());
}

TEST_F(FieldDefs, PhysicalTypesFromTheDatabase) {
  List->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 30, 0);
  List->AddField(QStringLiteral("NUM"), QStringLiteral("N"), 10, 0);
  TVDO_DF_TabDef tab;
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NAME"), vardft_Text, 255, 0,
                                                ftWideString, 2));
  // A list shorter than the definitions changes nothing.
  EXPECT_THROW(List->GetPhysDataTypesFromDFTabDef(tab), std::out_of_range);
  // The list did hold an entry for NAME, which could have been applied before the missing second
  // one was noticed. The unchanged type shows that the failed call wrote nothing to this field.
  EXPECT_EQ(List->FieldDef(0)->PhysicalDataType, ftUnknown);
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NUM"), vardft_Int, 255, 0,
                                                ftInteger, 3));
  List->GetPhysDataTypesFromDFTabDef(tab);
  EXPECT_EQ(List->FieldDef(0)->Field_Len(), 254);  // 255 is held as 254
  EXPECT_EQ(List->FieldDef(0)->PhysicalDataType, ftWideString);
  EXPECT_EQ(List->FieldDef(0)->PhysicalIndex, 2);
  EXPECT_EQ(List->FieldDef(1)->Field_Len(), 10);  // only "C" fields take the length
  EXPECT_EQ(List->FieldDef(1)->PhysicalDataType, ftInteger);
  // A second run has to overwrite the values of the first. The length falls from 254 to 40, so the
  // call can shorten a field and not just lengthen it.
  tab.At(0)->FldLen = 40;
  List->GetPhysDataTypesFromDFTabDef(tab);
  EXPECT_EQ(List->FieldDef(0)->Field_Len(), 40);
}

// An object's writes as one set: insert, update and delete statements whose
// parameters ":P<n>" are the field indexes of the structure, typed by the field
// list taken from it, with the values of each row kept under the same numbers.
TEST_F(FieldDefs, ExecuteCommandSetFromAStructure) {
  List->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 30, 0, 0, 3, QString());
  List->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);
  List->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  List->AddField(QStringLiteral("NOTE"), QStringLiteral("M"), 0, 0);
  List->AddFieldPrjID();  // every index moves up by one
  List->RenumberFieldCnt();

  const QString table = QStringLiteral("VARDOK_LOC_TEST");
  // The parameter is derived from the position of the field, so the statements follow the
  // structure: with PRJ_ID at 0, "name" gives ":P2". It must be used after the columns are
  // complete, and a name that is not found would give ":P-1".
  auto param = [&](const char* name) {
    return QStringLiteral(":P%1").arg(List->FindFieldIndex(QString::fromUtf8(name)));
  };
  QStringList params;
  // The list runs from ":P0" to ":P4" in the same order as GetSQLFieldList, so column and value
  // pair up in the insert statement.
  for (qint32 i = 0; i < List->Count(); ++i) params << QStringLiteral(":P%1").arg(i);

  TVDO_DF_ExecuteCommandSet set;
  auto insert = std::make_unique<TVDO_DF_ExecuteCommand>();
  insert->SQLCmd = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, List->GetSQLFieldList(), params.join(u','));
  auto update = std::make_unique<TVDO_DF_ExecuteCommand>();
  update->SQLCmd = QStringLiteral("UPDATE %1 SET NAME=%2,DEPTH=%3,NOTE=%4 WHERE LOCID=%5")
                       .arg(table, param("name"), param("depth"), param("note"), param("locid"));
  auto remove = std::make_unique<TVDO_DF_ExecuteCommand>();
  remove->SQLCmd = QStringLiteral("DELETE FROM %1 WHERE LOCID=%2").arg(table, param("LOCID"));
  // The commands are filled while the local pointers still own them, since these are empty once
  // the commands have been moved into the set.
  for (auto* cmd : {insert.get(), update.get(), remove.get()}) {
    // Each command receives the complete field list, even the delete statement with its single
    // parameter, so a number means the same column in all three.
    List->AssignToDFTabDef(cmd->TabDef);
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    row->SetStringValue(List->FindFieldIndex(QStringLiteral("PRJ_ID")), QStringLiteral("P00001"));
    row->SetStringValue(List->FindFieldIndex(QStringLiteral("LOCID")), QStringLiteral("B1"));
    // The number is handed over as text and read back further down as the real value 12.5.
    row->SetStringValue(List->FindFieldIndex(QStringLiteral("DEPTH")), QStringLiteral("12.5"));
    row->SetStringValue(List->FindFieldIndex(QStringLiteral("NAME")), QString());  // NULL
  }
  // The order of insertion is the order in which the statements are read back: insert at 0, update
  // at 1, delete at 2.
  set.CommandSet.Insert(std::move(insert));
  set.CommandSet.Insert(std::move(update));
  set.CommandSet.Insert(std::move(remove));

  EXPECT_EQ(set.CommandSet.At(0)->SQLCmd,
            QStringLiteral("INSERT INTO VARDOK_LOC_TEST (PRJ_ID,LOCID,NAME,DEPTH,NOTE) "
                           "VALUES (:P0,:P1,:P2,:P3,:P4)"));
  EXPECT_EQ(set.CommandSet.At(1)->SQLCmd,
            QStringLiteral("UPDATE VARDOK_LOC_TEST SET NAME=:P2,DEPTH=:P3,NOTE=:P4 WHERE LOCID=:P1"));
  EXPECT_EQ(set.CommandSet.At(2)->SQLCmd,
            QStringLiteral("DELETE FROM VARDOK_LOC_TEST WHERE LOCID=:P1"));

  // Every parameter names the field-list entry of its number, and the row's value
  // under that number is the value of that column.
  const QRegularExpression assignment(QStringLiteral("(\\w+)=:P(\\d+)"));
  for (const auto& cmd : set.CommandSet) {
    ASSERT_EQ(cmd->TabDef.Count(), 5);
    ASSERT_EQ(cmd->DataRecords.Count(), 1);
    const TVDO_DF_DataRecord* row = cmd->DataRecords.At(0);
    for (auto m = assignment.globalMatch(cmd->SQLCmd); m.hasNext();) {
      const auto match = m.next();
      const qint32 n = match.captured(2).toInt();
      EXPECT_EQ(cmd->TabDef.At(n)->FldName, match.captured(1)) << cmd->SQLCmd.toStdString();
    }
    EXPECT_EQ(cmd->TabDef.At(1)->FldName, QStringLiteral("LOCID"));
    EXPECT_EQ(row->GetStringValue(1), QStringLiteral("B1"));
    EXPECT_EQ(row->GetStringValue(0), QStringLiteral("P00001"));
    EXPECT_EQ(row->GetRealValue(3), 12.5);
    // Setting a null text for NAME must leave no entry under 2, so a missing entry is what tells
    // NULL from a value.
    EXPECT_FALSE(row->ColEntries.contains(2));  // bound as NULL
    EXPECT_EQ(cmd->TabDef.At(3)->FldType, vardft_Double);
    EXPECT_TRUE(cmd->TabDef.At(4)->IsFullMemo());
  }
}

// ---- Comparison with a required structure -------------------------------------------------------------

TEST_F(FieldDefs, CompareFieldDefsReportsTheFirstDifference) {
  auto required = TVClass_FieldDefs::CreateRoot();
  required->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 30, 0);
  required->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 3);
  required->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);

  // BisFeld limits how many columns are compared, and 0 means the whole required structure. That
  // is why two columns suffice with 2, and why the lower precision of the second column goes
  // unnoticed with 1.
  struct Case {
    const char* Name;  // of the second column
    const char* Type;
    quint8 Len, Dec;
    bool DropLast;
    qint32 BisFeld;
    quint16 Id;  // 0: no error
    const char* Message;
  } cases[] = {
      {"DEPTH", "N", 10, 3, false, 0, 0, ""},
      {"depth", "N", 12, 4, false, 0, 0, ""},  // longer and more precise is fine
      {"DEPTH", "N", 10, 3, true, 0, 1887, "The table contains only 2 of the necessary 3 columns."},
      {"DEPTH", "N", 10, 3, true, 2, 0, ""},
      {"DEPTH", "N", 10, 2, false, 0, 1917, "The field dimension DEPTH must be 10,3."},
      {"DEPTH", "N", 9, 3, false, 0, 1917, "The field dimension DEPTH must be 10,3."},
      {"DEPTH", "C", 10, 3, false, 0, 1916, "The data type for field DEPTH is not N."},
      {"DEPTH ", "N", 10, 3, false, 0, 1888, "Column 2 with the name DEPTH not found. (found: DEPTH )"},
      {"DEPTH", "N", 10, 2, false, 1, 0, ""},
  };
  for (const Case& c : cases) {
    auto own = TVClass_FieldDefs::CreateRoot();
    own->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 30, 0);
    own->AddField(QString::fromUtf8(c.Name), QString::fromUtf8(c.Type), c.Len, c.Dec);
    if (!c.DropLast) own->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);
    // A column beyond the required ones must not count as a difference, as the first two cases
    // show.
    own->AddField(QStringLiteral("MORE"), QStringLiteral("C"), 1, 0);
    // NAME was left out in this case, and now MORE goes as well. That leaves two columns against
    // three, as the message says.
    if (c.DropLast) own->AtFree(own->Count() - 1);
    quint16 id = 0;
    const QString message =
        ErrorOf([&] { own->CompareFieldDefs(required.get(), c.BisFeld); }, &id);
    // The casts make the byte-sized numbers print as numbers, because a stream would otherwise
    // show them as characters.
    EXPECT_EQ(id, c.Id) << c.Name << " " << c.Type << int(c.Len) << "," << int(c.Dec);
    EXPECT_EQ(message, QString::fromUtf8(c.Message));
  }
}

// ---- Reserved words ---------------------------------------------------------------------------------

TEST_F(FieldDefs, ReservedWords) {
  // Reserved words stand next to names that merely contain or resemble one, such as SELECT_1 and
  // ZONES. The case of the letters must not matter.
  Make({"select", "SELECT_1", "Count", "DEPTH", "between", "#mi", "$$Universe$$", "ZONES"});
  auto destination = TVClass_FieldDefs::CreateRoot();
  destination->AddField(QStringLiteral("KEEP"), QStringLiteral("C"), 1, 0);
  // Copies of the matching fields are appended in list order. KEEP stays in front, and the
  // searched list keeps its eight fields.
  List->GetFieldsWithReservedName(destination.get());
  EXPECT_EQ(Names(destination.get()),
            (QStringList{"KEEP", "select", "Count", "between", "#mi", "$$Universe$$"}));
  EXPECT_NE(destination->FieldDef(1), List->FieldDef(0));
  EXPECT_EQ(List->Count(), 8);

  for (const char* word : {"SELECT", "alphanumeric", "xor", "Zone", "end-exec", "TableID"})
    EXPECT_TRUE(IsReservedFieldName(QString::fromUtf8(word))) << word;
  // The whole name has to match: a suffix, a leading space or a plural keeps it from being
  // reserved, and the empty name is not reserved either.
  for (const char* word : {"SELECT_1", "LOCID", "", " SELECT", "DEPTHS"})
    EXPECT_FALSE(IsReservedFieldName(QString::fromUtf8(word))) << word;
}

// ---- Class, stream and item class --------------------------------------------------------------------

TEST_F(FieldDefs, StoredListKeepsOnlyFieldDefinitions) {
  EXPECT_EQ(List->GetVardokClassRegGUID(), 328);
  EXPECT_EQ(List->GetUserClassName(), QStringLiteral("Data fields"));
  TCollectionOptions options;
  List->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TVClass_FieldDef::StaticClass());
  EXPECT_FALSE(options.OrderImportant);
  EXPECT_EQ(options.CollectionFrameOption.Bits(), 64u);
  EXPECT_EQ(options.CollectionFrameButton.Bits(), 48u);

  Make({"A", "B"});
  // The value does not fit into one byte, so the check after loading shows that the higher bits
  // survive the stream as well.
  List->FieldDef(1)->SetField_Opt(0x1003);
  // The collection accepts this foreign item, so List has three items when it is saved. After
  // loading, just the two field definitions may be left.
  List->AddClassToCollection(TVClass_LocalizeString::StaticClass());  // no field definition
  TVardokStream stream;
  List->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_FieldDefs::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(Names(loaded.get()), (QStringList{"A", "B"}));
  EXPECT_EQ(loaded->FieldDef(1)->Field_Opt(), 0x1003u);
  // This is the first lookup on the loaded list, so it must also work when the items came from a
  // stream and not through AddField.
  EXPECT_EQ(loaded->FindFieldIndex(QStringLiteral("b")), 1);

  // The items are written as an array, each with its published names, and all read back.
  const QString json = loaded->SaveToClassJSONString();
  // The name of the array and that of the item property are part of the stored format, so changing
  // either would break the reading of texts already written.
  EXPECT_TRUE(json.contains(QStringLiteral("\"FieldDefs\": ["))) << json.toStdString();
  EXPECT_TRUE(json.contains(QStringLiteral("\"Field_Name\": \"B\""))) << json.toStdString();
  auto fromJSON = TVClass_FieldDefs::CreateRoot();
  fromJSON->LoadFromClassJSONString(json);
  EXPECT_EQ(Names(fromJSON.get()), (QStringList{"A", "B"}));
}
