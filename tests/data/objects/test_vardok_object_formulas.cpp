// Record formulas of stored objects: record GUIDs, the built-in formulas of layer,
// petrography, MIRT and QVB tables, and the configured formulas of a table's
// structure for one record, a whole table and the whole object.

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/ini_files.h"
#include "core/user_registry.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "dictionary_service_fixture.h"
#include "object_fixture.h"

// Runs the calculations a stored object performs on its records and checks the values written, the
// record states and the list of calculated fields. The fixture builds dictionaries and table
// structures; a test adds formulas to the structures, creates an object from them, fills records
// and starts the calculation for a record, a table or the whole object. Formulas must be in place
// before the object is created, because it works on its own copy of the definitions. Built-in
// formulas depend on table descriptors and field names, so the names in the fixture are part of
// what is tested. The definitions and the dictionary service are installed globally and removed
// after each test.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using object_test::AddStructure;
using object_test::AddType;

// Bits for the flags argument of AddStructure. FRMLAYER sets both, and LayerTopTest works on that
// table.
constexpr quint32 kComponents = 1u << 8;
constexpr quint32 kLayerFromDepth = 1u << 13;

// The formula is active and may overwrite a filled field, so a second calculation replaces the
// first result. The returned pointer lets a test add conditions or restrictions; it must do so
// before the object is created.
TVClass_CalcFormula* AddFormula(TVClass_TableStructure* AStructure, const char* AFormula, const char* ADestination) {
  TVClass_CalcFormula* f = AStructure->CalcFormulas()->AddFormula();
  f->SetFormula(S(AFormula));
  f->SetDestination(S(ADestination));
  f->SetActive(true);
  f->SetOverwrite(true);
  return f;
}

// Keeps the order of the list, so comparisons also check the order in which fields were reported.
std::vector<qint32> Ids(const TVClass_IDList& AList) {
  std::vector<qint32> ids;
  for (qint32 i = 0; i < AList.Count(); ++i) ids.push_back(AList.GetID(i));
  return ids;
}

// Head, Layers and Samples are the structures to which tests attach formulas. One object type,
// FRM, holds all the tables, so general data, samples and built-in tables can be combined in one
// object.
class RecordFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    object_test::InitRegistry();
    // Must come before the AddDictionary calls, which register their dictionaries in the same
    // directory.
    object_test::InstallDictionaryService(Dir.path());
    // Petrography shares: G and S are main components (intensity 10 to 14), u a minor one.
    AddDictionary("PETRO", {{"G", 11, 0}, {"S", 12, 0}, {"T", 14, 0}, {"X", 13, 0}, {"u", 5, 0}});
    // MIRT main components: W has code type 1, K code type 2, Z none.
    AddDictionary("MIRTH", {{"K", 0, 2}, {"W", 0, 1}, {"Z", 0, 0}});

    Defs = object_test::MakeDefinitions();
    Head = AddStructure(Defs.get(), "FRMHEAD", "LOCHEAD", 1, 1u << 0, "FRM",
                 {"LONGNAME:C:60:0", "BASE:N:8:2", "TWICE:N:8:2", "VARDOKGUID:C:38:0"});
    // A second general-data table. TWICE exists in both and NOTE in this one alone, while BASE is
    // in FRMHEAD, so a formula that reads BASE and writes here crosses tables.
    AddStructure(Defs.get(), "FRMHEAD2", "LOCHEAD", 1, 0, "FRM", {"TWICE:N:8:2", "NOTE:C:20:0"});
    Layers = AddStructure(Defs.get(), "FRMLAYER", "LOCDEPTN", 2, kComponents | kLayerFromDepth, "FRM",
                          {"INTV:C:3:0", "PETRO:C:40:0"});
    Samples = AddStructure(Defs.get(), "FRMSAMPL", "LOCPRBS", 9, 0, "PRB",
                           {"A:N:8:2", "B:N:8:2", "C:N:8:2", "VARDOKGUID:C:38:0"});
    AddStructure(Defs.get(), "FRMPLAIN", "LOCPRBS", 8, 0, "FIL", {"A:N:8:2"});
    AddStructure(Defs.get(), "FRMSNDREG", "SNDREG", 10, 0, "FRM", {"VARDOKGUID:C:38:0"});
    TVClass_TableStructure* plo = AddStructure(Defs.get(), "PLO2SVDA", "LOCDEPTH", 2, 0, "FRM",
                                               {"PETRO:C:40:0", "PETH1:C:4:0", "PETH2:C:4:0", "PETH3:C:4:0",
                                                "STRAT:C:40:0", "STRATV:C:20:0", "STRATB:C:20:0"});
    // Links the field to the PETRO dictionary; the main components and their order come from the
    // intensities stored there.
    plo->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("PETRO"));
    TVClass_TableStructure* mirt = AddStructure(
        Defs.get(), "MIRTSCHV", "LOCDEPTV", 19, 0, "FRM",
        {"NBS1:C:4:0", "A1:C:2:0", "NBS2:C:4:0", "A2:C:2:0", "BES:C:20:0", "HBS1:C:4:0", "CHRSTRAT:C:10:0",
         "REG:C:10:0", "KOPP:C:10:0", "ABFOLGE:C:10:0", "BEMERKUNG:C:40:0", "ZUSATZ:C:10:0"});
    // Links the main component to the MIRTH dictionary, whose code types decide which later fields
    // are emptied.
    mirt->FieldDefs()->FindFieldDef(S("HBS1"))->SetField_Dic(S("MIRTH"));
    AddStructure(Defs.get(), "QVBNXT", "LOCPRBS", 9, 0, "PRB",
                 {"ERFSD:C:40:0", "DATUMSD:C:10:0", "ESTRAT:C:20:0"});
    // Two layer tables of different types, 2 and 19. The end stratigraphy test fills the one of
    // type 2.
    AddStructure(Defs.get(), "QVBSCHGE", "LOCDEPTH", 2, 0, "FRM", {"STRAT:C:40:0"});
    AddStructure(Defs.get(), "QVBSCHS3", "LOCDEPTV", 19, 0, "FRM", {"STRAT:C:40:0"});
    AddType(Defs.get(), "FRM",
            {"FRMHEAD", "FRMHEAD2", "FRMLAYER", "FRMSAMPL", "FRMPLAIN", "FRMSNDREG", "PLO2SVDA", "MIRTSCHV", "QVBNXT",
             "QVBSCHGE", "QVBSCHS3"});
    SetGlobalObjectTypeDefinitions(Defs.get());
  }

  // Clears the global pointer while Defs still exists; the members of the fixture are destroyed
  // after TearDown.
  void TearDown() override {
    SetGlobalObjectTypeDefinitions(nullptr);
    object_test::RemoveDictionaryService();
  }

  // Intensity is stored as the first byte of the code's sign. CodeType 0 means that no code type
  // is added.
  struct TCode {
    const char* Code;
    quint8 Intensity;
    qint32 CodeType;
  };
  // Builds the dictionary from code and long text first, then looks up every code again to set its
  // norm, intensity and type. The lookup result is used without a check, which works because each
  // code was put into the list just before.
  void AddDictionary(const char* ADescriptor, std::vector<TCode> ACodes) {
    std::vector<std::pair<QString, QString>> list;
    for (const TCode& c : ACodes) list.emplace_back(S(c.Code), S(c.Code) + S(" long"));
    auto dic = MakeDictionary(S(ADescriptor), list, S(",;()"));
    for (const TCode& c : ACodes) {
      TVClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(S(c.Code), false);
      TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
      def->SetNorm(S(c.Code));
      def->Sign()->SetPVByte(1, c.Intensity);
      if (c.CodeType > 0) code->CodeTypes()->Types()->AddID(c.CodeType);
    }
    object_test::RegisterDictionary(Dir.path(), *dic);
  }

  // The object is created after the formulas are configured: it keeps its own copy.
  std::unique_ptr<TVClass_VardokObject> NewObject() {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("FRM"));
    return o;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  // Point into Defs and are not owned here. A formula added through them does not reach objects
  // that already exist.
  TVClass_TableStructure* Head = nullptr;
  TVClass_TableStructure* Layers = nullptr;
  TVClass_TableStructure* Samples = nullptr;
};

TEST_F(RecordFormulasTest, RecordsGetGUIDsByTableKindAndState) {
  auto o = NewObject();
  // Braces, upper-case hexadecimal digits and the group lengths 8-4-4-4-12.
  const QRegularExpression guid(S("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
  const struct {
    const char* Table;
    TRecordState State;
    const char* Before;
    bool NewGUID;
  } cases[] = {
      {"FRMSAMPL", trst_read, "", true},          // any table with the column
      {"FRMSAMPL", trst_read, "{KEPT}", false},   // a set GUID stays
      {"FRMSNDREG", trst_read, "", false},        // a register row read unchanged
      {"FRMSNDREG", trst_new, "", false},
      {"FRMSNDREG", trst_update, "", true},       // an updated register row
      {"FRMPLAIN", trst_read, "", false},         // no column, no GUID
  };
  for (const auto& c : cases) {
    TVClass_Table* t = o->TABLES_TableNeeded(S(c.Table));
    // The object returns its existing table when a descriptor comes up again, so old rows are
    // removed and each case works on one record.
    t->ClearRecords();
    TVClass_Record* r = t->AppendObjectRecord();
    const qint32 field = t->FindFieldIndex(S("VARDOKGUID"));
    if (field >= 0) r->SetValue(field, S(c.Before));
    // Set after the value, so the case starts in exactly this state whatever SetValue did to it.
    r->SetRecordState(c.State);
    // -1 stands for no particular changed field, and the null list means that nothing is reported.
    o->TABLES_CalculateRecordFormulas(t, r, -1, nullptr, 0);
    const QString after = field >= 0 ? r->GetValue(field) : QString();
    if (c.NewGUID) {
      EXPECT_TRUE(guid.match(after).hasMatch()) << c.Table << " " << after.toStdString();
      // A new GUID marks the record as updated. In the other cases both value and state must stay
      // as they were.
      EXPECT_EQ(r->GetRecordState(), trst_update) << c.Table;
    } else {
      EXPECT_EQ(after, S(c.Before)) << c.Table << " " << int(c.State);
      EXPECT_EQ(r->GetRecordState(), c.State) << c.Table;
    }
  }
  // Without a record every record of the table gets its own.
  TVClass_Table* t = o->TABLES_TableNeeded(S("FRMSAMPL"));
  t->ClearRecords();
  t->AppendObjectRecord();
  t->AppendObjectRecord();
  o->TABLES_CalculateRecordFormulas(t, nullptr, -1, nullptr, 0);
  EXPECT_TRUE(guid.match(t->GetRecord(0)->GetValue(S("VARDOKGUID"))).hasMatch());
  EXPECT_TRUE(guid.match(t->GetRecord(1)->GetValue(S("VARDOKGUID"))).hasMatch());
  EXPECT_NE(t->GetRecord(0)->GetValue(S("VARDOKGUID")), t->GetRecord(1)->GetValue(S("VARDOKGUID")));
  EXPECT_TRUE(o->FAnyDataChangeDetected);
}

TEST_F(RecordFormulasTest, ConfiguredFormulasWriteAndReportTheirFields) {
  AddFormula(Samples, "$A$ * 2", "B");
  AddFormula(Samples, "$A$ + 100", "C")->SetEventField(S("B"));  // only when B is the changed field
  AddFormula(Samples, "$A$ * 1000", "A")->SetObjectEditOnly(true);
  auto o = NewObject();
  TVClass_Table* t = o->TABLES_TableNeeded(S("FRMSAMPL"));
  TVClass_Record* r = t->AppendObjectRecord();
  r->SetValue(S("A"), S("1.5"));
  // A GUID that is already set is kept, so none is generated and the list of calculated fields can
  // be compared exactly.
  r->SetValue(S("VARDOKGUID"), S("{SET}"));
  const qint32 a = t->FindFieldIndex(S("A")), b = t->FindFieldIndex(S("B")), c = t->FindFieldIndex(S("C"));

  auto calculated = TVClass_IDList::CreateRoot();
  calculated->AddID(b);  // an index is added only once
  // The option is a bit number and has to be shifted into a mask. Field A is passed as the changed
  // field, so the formula for C, tied to B, does not run: B becomes 1.5 * 2 = 3 and C stays empty.
  o->TABLES_CalculateRecordFormulas(t, r, a, calculated.get(), 1u << trecfcopt_ObjectTable);
  EXPECT_EQ(r->GetValue(b), S("3"));
  EXPECT_TRUE(r->GetValueEmpty(c));
  EXPECT_EQ(r->GetValue(a), S("1.5"));  // the edit-only formula is left out
  EXPECT_EQ(Ids(*calculated), (std::vector<qint32>{b}));

  // Now B is the changed field and C becomes 1.5 + 100 = 101.5. B was already in the list, so C
  // alone is appended.
  o->TABLES_CalculateRecordFormulas(t, r, b, calculated.get(), 1u << trecfcopt_ObjectTable);
  EXPECT_EQ(r->GetValue(c), S("101.5"));
  EXPECT_EQ(Ids(*calculated), (std::vector<qint32>{b, c}));

  // No list: the values are written all the same.
  r->SetValue(S("A"), S("4"));
  o->TABLES_CalculateRecordFormulas(t, r, -1, nullptr, 1u << trecfcopt_ObjectTable);
  // 4 * 2 replaces the 3 from the first calculation.
  EXPECT_EQ(r->GetValue(b), S("8"));
}

TEST_F(RecordFormulasTest, WithoutConfiguredFormulasOnlyBuiltInFieldsAreReported) {
  auto o = NewObject();
  TVClass_Table* t = o->TABLES_TableNeeded(S("PLO2SVDA"));
  TVClass_Record* r = t->AppendObjectRecord();
  r->SetValue(S("STRAT"), S("jo-ju"));
  auto calculated = TVClass_IDList::CreateRoot();
  o->TABLES_CalculateRecordFormulas(t, r, -1, calculated.get(), 0);
  // jo-ju fills both ends of the range. The petrography headings stay empty because PETRO is
  // empty, and fields that did not change are not reported.
  EXPECT_EQ(Ids(*calculated), (std::vector<qint32>{t->FindFieldIndex(S("STRATV")), t->FindFieldIndex(S("STRATB"))}));
  EXPECT_EQ(r->GetRecordState(), trst_update);
}

TEST_F(RecordFormulasTest, GeneralDataFormulasReachEveryGeneralDataTable) {
  AddFormula(Head, "$BASE$ * 2", "TWICE");
  AddFormula(Samples, "$A$ * 2", "B");
  auto o = NewObject();
  o->GENDATA_SetFieldContent(S("BASE"), S("21"), true, false);
  TVClass_Table* samples = o->TABLES_TableNeeded(S("FRMSAMPL"));
  for (const char* a : {"1", "2"}) samples->AppendObjectRecord()->SetValue(S("A"), S(a));

  // Covers the general data and the rows of the other tables in one call: BASE 21 gives TWICE 42,
  // and the samples 1 and 2 give 2 and 4.
  o->TABLES_CalculateObjectFormulas(1u << trecfcopt_ObjectTable);
  // The general-data formula runs over the combined structure and writes into both tables.
  EXPECT_EQ(o->GENDATA_FindRecord(S("FRMHEAD"))->GetValue(S("TWICE")), S("42"));
  EXPECT_EQ(o->GENDATA_FindRecord(S("FRMHEAD2"))->GetValue(S("TWICE")), S("42"));
  EXPECT_FALSE(o->GENDATA_GetFieldContent(S("VARDOKGUID")).isEmpty());
  EXPECT_EQ(samples->GetRecord(0)->GetValue(S("B")), S("2"));
  EXPECT_EQ(samples->GetRecord(1)->GetValue(S("B")), S("4"));

  // An edit of a general-data table writes the calculated field into the others too.
  TVClass_Table* table = nullptr;
  // This overload also returns the table of the record, which the calculation and the field
  // indexes below need.
  TVClass_Record* r = o->GENDATA_FindRecord(S("FRMHEAD"), table);
  r->SetValue(S("BASE"), S("5"));
  auto calculated = TVClass_IDList::CreateRoot();
  // BASE is the changed field. The result 5 * 2 = 10 goes into the edited record and into
  // FRMHEAD2, and the list holds the field index of the edited table.
  o->TABLES_CalculateRecordFormulas(table, r, table->FindFieldIndex(S("BASE")), calculated.get(),
                                    1u << trecfcopt_ObjectTable);
  EXPECT_EQ(r->GetValue(S("TWICE")), S("10"));
  EXPECT_EQ(o->GENDATA_FindRecord(S("FRMHEAD2"))->GetValue(S("TWICE")), S("10"));
  EXPECT_TRUE(calculated->HasID(table->FindFieldIndex(S("TWICE"))));
}

TEST_F(RecordFormulasTest, ObjectTranslatedReferencesAndTheFinalTextAreTheObjectsTranslation) {
  // References the object translates: against the general data for a general-data table,
  // against the record for any other table.
  AddFormula(Head, "$BASE$ * 2", "TWICE")->SetObjectTranslateMacro(true);
  TVClass_CalcFormula* note = AddFormula(Head, "$LONGNAME$ ($BASE$)", "NOTE");
  note->SetObjectTranslateMacro(true);
  // The result is meant as text, so the brackets and the name are kept instead of being worked out
  // as arithmetic.
  note->SetProvideText(true);
  AddFormula(Samples, "$A$ + 1", "B")->SetObjectTranslateMacro(true);
  // No translated reference, but an object value: the final text is still the object's to
  // translate, so its arithmetic is worked out.
  AddFormula(Samples, "%CALC[$%OBJECTID$ * 10] + 1", "C");
  auto o = NewObject();
  o->GENDATA_SetLongName(S("Site 7"));
  o->GENDATA_SetFieldContent(S("BASE"), S("21"), true, false);
  TVClass_Table* samples = o->TABLES_TableNeeded(S("FRMSAMPL"));
  samples->AppendObjectRecord()->SetValue(S("A"), S("1.5"));

  o->TABLES_CalculateObjectFormulas(1u << trecfcopt_ObjectTable);
  EXPECT_EQ(o->GENDATA_GetFieldContent(S("TWICE")), S("42"));
  EXPECT_EQ(o->GENDATA_GetFieldContent(S("NOTE")), S("Site 7 (21.00)"));  // BASE in its field's format
  EXPECT_EQ(samples->GetRecord(0)->GetValue(S("B")), S("2.5"));
  // The object number is 5, so the inner part gives 5 * 10 = 50 and the rest adds 1.
  EXPECT_EQ(samples->GetRecord(0)->GetValue(S("C")), S("51"));
}

TEST_F(RecordFormulasTest, AConditionOfAnObjectTranslatedFormulaComparesTheTranslatedValues) {
  // The condition is read in the object's own macro language as well: its references are the
  // object's translations, compared as the type the translation gives.
  struct Case {
    const char* condition;
    const char* base;
    const char* twice;
  };
  // The cases tell numbers from text: as text, 21 would sort before 5, and 9.5 after 10. The empty
  // BASE does not meet the condition either. An unmet condition leaves TWICE empty.
  const Case cases[] = {
      {"$BASE$ > 5", "21", "42"},   {"$BASE$ > 5", "3", ""},          {"$BASE$ > 5", "", ""},
      {"$LONGNAME$ = 'Site 7'", "4", "8"}, {"$LONGNAME$ = 'Site 8'", "4", ""}, {"$BASE$ < 10", "9.5", "19"},
  };
  for (const Case& c : cases) {
    // Removes the formula of the previous case, which would otherwise still run beside the new
    // one. The object is then created inside the loop, since an earlier one would keep the old
    // formula.
    Head->CalcFormulas()->FreeAll();
    TVClass_CalcFormula* f = AddFormula(Head, "$BASE$ * 2", "TWICE");
    f->SetObjectTranslateMacro(true);
    f->SetCondition(S(c.condition));
    auto o = NewObject();
    o->GENDATA_SetLongName(S("Site 7"));
    o->GENDATA_SetFieldContent(S("BASE"), S(c.base), true, false);
    o->TABLES_CalculateObjectFormulas(1u << trecfcopt_ObjectTable);
    EXPECT_EQ(o->GENDATA_GetFieldContent(S("TWICE")), S(c.twice)) << c.condition << " with " << c.base;
  }
}

TEST_F(RecordFormulasTest, ANewObjectCalculatesItsCreateFormulas) {
  AddFormula(Head, "5 * 3", "TWICE")->SetObjectCreateOnly(true);
  auto o = NewObject();
  o->TABLES_CalculateObjectFormulas(1u << trecfcopt_ObjectTable);  // not a creation
  EXPECT_TRUE(o->GENDATA_GetFieldContent(S("TWICE")).isEmpty());
  // Runs the formulas limited to creation, which the ordinary calculation above left out. It also
  // gives the general data its GUID.
  o->RUNTIME_PrepareAfterCreate();
  EXPECT_EQ(o->GENDATA_GetFieldContent(S("TWICE")), S("15"));
  EXPECT_FALSE(o->GENDATA_GetFieldContent(S("VARDOKGUID")).isEmpty());
}

// Tests the built-in formula that joins layer tops to the bottoms above them. A main layer has the
// counter 0, and neighbours are sought within the same version.
class LayerTopTest : public RecordFormulasTest {
 protected:
  void SetUp() override {
    // The base class must run first, because NewObject needs its definitions.
    RecordFormulasTest::SetUp();
    Obj = NewObject();
    Table = Obj->TABLES_TableNeeded(S("FRMLAYER"));
  }
  // The state is put back to read at the end, so a later update state shows that the calculation
  // changed the row.
  TVClass_Record* Add(const char* AFrom, const char* ATo, const char* AVersion = "1", const char* ACounter = "0") {
    TVClass_Record* r = Table->AppendObjectRecord();
    r->SetValue(S("DEPTHFROM"), S(AFrom));
    r->SetValue(S("DEPTHTO"), S(ATo));
    r->SetValue(S("INTV"), S(AVersion));
    r->SetValue(S("LAYERCNTR"), S(ACounter));
    r->SetRecordState(trst_read);
    return r;
  }
  // Sets the state first, because the formula acts on updated records. The list must stay empty
  // although neighbouring rows may change.
  void Calculate(TVClass_Record* ARecord, TRecordState AState = trst_update) {
    ARecord->SetRecordState(AState);
    auto calculated = TVClass_IDList::CreateRoot();
    Obj->TABLES_CalculateHardCodedRecordFormulas(Table, ARecord, calculated.get(), 0);
    EXPECT_EQ(calculated->Count(), 0);  // this formula reports nothing
  }
  // Declared in the derived class, so it is destroyed before the Defs of the base class. Table
  // belongs to the object.
  std::unique_ptr<TVClass_VardokObject> Obj;
  TVClass_Table* Table = nullptr;
};

TEST_F(LayerTopTest, AnEditedMainLayerTakesItsTopFromTheLayerAbove) {
  Add("0", "2");
  Add("2", "5");
  TVClass_Record* deeper = Add("5", "9");
  Add("0", "5.5", "2");  // another version
  // The bottom is 6, and the nearest bottom above it in version 1 is 5, which becomes the top. The
  // 5.5 of version 2 lies nearer but does not count. The next layer below ends at 9 and gets 6 as
  // its new top.
  TVClass_Record* edited = Add("", "6");
  Calculate(edited);
  EXPECT_EQ(edited->GetValue(S("DEPTHFROM")), S("5"));
  EXPECT_EQ(deeper->GetValue(S("DEPTHFROM")), S("6"));
  EXPECT_EQ(deeper->GetRecordState(), trst_update);

  // The first layer starts at 0; the one below it already starts at its bottom.
  TVClass_Record* first = Add("0.5", "1");
  // Row 0 ends at 2 and is the next layer below the new bottom 1. Its top is set to 1 beforehand,
  // so there is nothing to write and its state must stay read.
  TVClass_Record* second = Table->GetRecord(0);
  second->SetValue(S("DEPTHFROM"), S("1"));
  second->SetRecordState(trst_read);
  Calculate(first);
  EXPECT_EQ(first->GetValue(S("DEPTHFROM")), S("0"));
  EXPECT_EQ(second->GetRecordState(), trst_read);
}

TEST_F(LayerTopTest, OnlyUpdatedMainLayersAreCalculated) {
  Add("0", "2");
  TVClass_Record* deeper = Add("3", "9");
  const struct {
    TRecordState State;
    const char* Counter;
  } cases[] = {{trst_read, "0"}, {trst_new, "0"}, {trst_update, "1"}};
  for (const auto& c : cases) {
    // A calculation would be visible at both ends: the top 7 would become 2, and the top of the
    // deeper layer 6.
    TVClass_Record* edited = Add("7", "6", "1", c.Counter);
    Calculate(edited, c.State);
    EXPECT_EQ(edited->GetValue(S("DEPTHFROM")), S("7")) << int(c.State) << c.Counter;
    EXPECT_EQ(deeper->GetValue(S("DEPTHFROM")), S("3")) << int(c.State) << c.Counter;
    // Removes the row just appended, so that it is no neighbour in the next case.
    Table->DeleteRecord(Table->GetRecordCount() - 1);
  }
  // An edited layer without a numeric bottom moves nothing; rows without one are no neighbours.
  Add("", "");
  TVClass_Record* noBottom = Add("7", "x");
  Calculate(noBottom);
  EXPECT_EQ(noBottom->GetValue(S("DEPTHFROM")), S("7"));
  // With the bottom 4, the layer ending at 2 lies above and the one ending at 9 below. The top
  // becomes 2 and the deeper layer then starts at 4, past the two rows without a numeric bottom.
  TVClass_Record* edited = Add("", "4");
  Calculate(edited);
  EXPECT_EQ(edited->GetValue(S("DEPTHFROM")), S("2"));
  EXPECT_EQ(deeper->GetValue(S("DEPTHFROM")), S("4"));
}

TEST_F(RecordFormulasTest, PetrographyHeadingsAndStratigraphyRange) {
  auto o = NewObject();
  TVClass_Table* t = o->TABLES_TableNeeded(S("PLO2SVDA"));
  TVClass_Record* r = t->AppendObjectRecord();
  // Codes with an intensity from 10 to 14 are main components and u with 5 is not. In the second
  // case T, X and S with 14, 13 and 12 take the three places, and G with 11 is dropped. In the
  // last case the empty parts around the hyphen are skipped, so q is the start and there is no
  // end.
  const struct {
    const char* Petro;
    const char* Strat;
    const char* Heads[3];
    const char* From;
    const char* To;
  } cases[] = {
      // The shares come highest number class first: S (12) before G (11).
      {"G,S,u", "jo - ju", {"S", "G", ""}, "jo", "ju"},
      {"u,T,X,G,S", "jo,ju", {"T", "X", "S"}, "jo", "ju"},
      {"S", "kru", {"S", "", ""}, "kru", ""},
      {"", " - ,q", {"", "", ""}, "q", ""},
  };
  for (const auto& c : cases) {
    // The same record serves all cases. The old values show that a heading or range end without a
    // new value is emptied.
    r->SetValue(S("PETH2"), S("old"));
    r->SetValue(S("STRATB"), S("old"));
    r->SetValue(S("PETRO"), S(c.Petro));
    r->SetValue(S("STRAT"), S(c.Strat));
    o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(r->GetValue(S("PETH") + QString::number(i + 1)), S(c.Heads[i])) << c.Petro << i;
    EXPECT_EQ(r->GetValue(S("STRATV")), S(c.From)) << c.Strat;
    EXPECT_EQ(r->GetValue(S("STRATB")), S(c.To)) << c.Strat;
  }
}

TEST_F(RecordFormulasTest, MirtLayerSharesAndEmptiedFields) {
  auto o = NewObject();
  TVClass_Table* t = o->TABLES_TableNeeded(S("MIRTSCHV"));
  TVClass_Record* r = t->AppendObjectRecord();
  const QStringList after = {S("CHRSTRAT"), S("REG"), S("KOPP"), S("ABFOLGE"), S("BEMERKUNG"), S("ZUSATZ")};
  // Fills each field with its own name in lower case, so a kept value is easy to recognise.
  // ABFOLGE is set after the loop, which would otherwise overwrite it, and the state comes last so
  // that a change shows.
  auto fill = [&](const char* AMain, const char* ASequence) {
    for (const QString& f : after) r->SetValue(f, f.toLower());
    r->SetValue(S("HBS1"), S(AMain));
    r->SetValue(S("ABFOLGE"), S(ASequence));
    r->SetValue(S("BES"), S("bes"));
    r->SetRecordState(trst_read);
  };
  // Code type 1: everything after the main component but the remark goes.
  fill("W", "");
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  for (const QString& f : after)
    EXPECT_EQ(r->GetValue(f), f == u"BEMERKUNG" ? f.toLower() : QString()) << f.toStdString();
  EXPECT_EQ(r->GetValue(S("HBS1")), S("W"));
  EXPECT_EQ(r->GetRecordState(), trst_update);
  // Code type 2 keeps the stratigraphy and the regional coupling.
  fill("K", "");
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  for (const QString& f : after) {
    const bool kept = f == u"BEMERKUNG" || f == u"CHRSTRAT" || f == u"REG" || f == u"KOPP";
    EXPECT_EQ(r->GetValue(f), kept ? f.toLower() : QString()) << f.toStdString();
  }
  // A sequence empties the description and all from the main component on.
  fill("Z", "abf");
  auto calculated = TVClass_IDList::CreateRoot();
  // Here the main component itself is emptied as well, unlike the two cases before. Of the fields
  // behind it, the sequence and the remark stay.
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, calculated.get(), 0);
  EXPECT_TRUE(r->GetValueEmpty(S("BES")));
  EXPECT_TRUE(r->GetValueEmpty(S("HBS1")));
  EXPECT_EQ(r->GetValue(S("ABFOLGE")), S("abf"));
  EXPECT_EQ(r->GetValue(S("BEMERKUNG")), S("bemerkung"));
  EXPECT_TRUE(r->GetValueEmpty(S("KOPP")));
  // The list names fields the formula emptied, not the remark it left alone.
  EXPECT_TRUE(calculated->HasID(t->FindFieldIndex(S("BES"))));
  EXPECT_FALSE(calculated->HasID(t->FindFieldIndex(S("BEMERKUNG"))));
  // No main component: only an empty regional stratigraphy clears the coupling.
  fill("", "");
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  EXPECT_EQ(r->GetValue(S("KOPP")), S("kopp"));
  EXPECT_EQ(r->GetRecordState(), trst_read);  // nothing changed
  // REG was still filled in the previous step, which protected KOPP. Once it is empty, the
  // coupling goes too.
  r->SetValue(S("REG"), QString());
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  EXPECT_TRUE(r->GetValueEmpty(S("KOPP")));

  // A filled minor component gets the share 3 when none is given.
  r->SetValue(S("NBS2"), S("u"));
  r->SetValue(S("NBS1"), S("s"));
  r->SetValue(S("A1"), S("2"));
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  EXPECT_EQ(r->GetValue(S("A2")), S("3"));
  EXPECT_EQ(r->GetValue(S("A1")), S("2"));
}

TEST_F(RecordFormulasTest, QvbEditorStampAndEndStratigraphy) {
  auto o = NewObject();
  TVClass_Table* t = o->TABLES_TableNeeded(S("QVBNXT"));
  TVClass_Record* r = t->AppendObjectRecord();
  TVClass_Table* layers = o->TABLES_TableNeeded(S("QVBSCHGE"));
  layers->AppendObjectRecord()->SetValue(S("STRAT"), S("ku"));
  layers->AppendObjectRecord()->SetValue(S("STRAT"), S("jo-ju,x"));
  const QString today = QDate::currentDate().toString(S("dd.MM.yyyy"));

  // No layer table loaded: nothing.
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 1u << trecfcopt_ObjectEdit);
  EXPECT_TRUE(r->GetValueEmpty(S("ESTRAT")));

  // Bit 2 is the table type of QVBSCHGE. The stratigraphy is taken from the layers once their type
  // is marked as loaded; creating the table and filling its rows was not enough.
  o->FLoadedTableTypes.set(2);
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  // Comes from the last layer row, jo-ju,x, and there from the first unit; ku in the row above
  // plays no part.
  EXPECT_EQ(r->GetValue(S("ESTRAT")), S("jo"));
  EXPECT_TRUE(r->GetValueEmpty(S("DATUMSD")));  // not an edit
  EXPECT_TRUE(r->GetValueEmpty(S("ERFSD")));

  layers->GetRecord(1)->SetValue(S("STRAT"), S("mu-mo"));
  auto calculated = TVClass_IDList::CreateRoot();
  // The edit option adds the date stamp. The changed last row mu-mo also replaces the earlier jo
  // with mu.
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, calculated.get(), 1u << trecfcopt_ObjectEdit);
  EXPECT_EQ(r->GetValue(S("ESTRAT")), S("mu"));
  EXPECT_EQ(r->GetValue(S("DATUMSD")), today);
  EXPECT_TRUE(r->GetValueEmpty(S("ERFSD")));  // no database: no user name
  EXPECT_TRUE(calculated->HasID(t->FindFieldIndex(S("DATUMSD"))));

  // With the DROSK switch the directory user name is the editor.
  const bool ownConfig = !VardokConfig;
  // The configuration is global. It is created here if there is none and released at the end in
  // that case alone, so an existing one stays in place.
  if (ownConfig) VardokConfig = TVClass_VardokConfig::CreateRoot();
  const QString ini = Dir.filePath(S("special.ini"));
  // UpdateFile must come before the second TExtIniFile opens the same path, so that the reader
  // finds the new value. The configuration takes the switch from the file, not from the variable.
  auto readSwitch = [&](const char* AValue) {
    TExtIniFile f(ini);
    f.WriteString(S("SpecialFunctions"), S("NetworkDROSK"), S(AValue));
    f.UpdateFile();
    TExtIniFile read(ini);
    VardokConfig->ConfigSpecialFunctions()->ReadFromVardokIni(read);
  };
  readSwitch("true");
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 1u << trecfcopt_ObjectEdit);
  EXPECT_EQ(r->GetValue(S("ERFSD")), GetActiveDSUserName());
  // Turns the switch off again for a configuration that outlives this test.
  readSwitch("false");
  if (ownConfig) VardokConfig.reset();

  // An unchanged layer table sets nothing.
  r->SetValue(S("ESTRAT"), S("stale"));
  // Three steps make the layer table count as unchanged: its record IDs are marked as updated, its
  // records go back to read, and the table's own flags are reset. The layers would still give mu,
  // so stale can stay only if the calculation skips an unchanged table.
  layers->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  for (qint32 i = 0; i < layers->GetRecordCount(); ++i) layers->GetRecord(i)->SetRecordState(trst_read);
  o->TABLES_ResetTableUpdateFlags(layers);
  o->TABLES_CalculateHardCodedRecordFormulas(t, r, nullptr, 0);
  EXPECT_EQ(r->GetValue(S("ESTRAT")), S("stale"));
}

}  // namespace
