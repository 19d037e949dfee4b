// Table lists and displays, data-sequence helpers, rules of customer installations
// that need no database, and the code translation when a well design moves between
// a SEP3 borehole and another object.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "object_fixture.h"

// Builds objects entirely in memory and checks what they answer: definitions are assembled first,
// then an object type that lists their names, then objects that work on those definitions. The
// tests fill tables and fields and compare lookups, name lists, read-only states and codes
// translated while copying. The second fixture also fills a process-wide dictionary registry,
// which it creates before the definitions and frees after each test. The objects are locals of the
// tests, so they are destroyed before the fixture's definitions. PrintTo lets gtest show a QString
// as quoted text when a comparison fails.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using object_test::AddStructure;
using object_test::AddType;

// Adds the type "GDT" to the helper's definitions; the type "BOR" used beside it already comes
// from object_test::MakeDefinitions. GDT mixes general data, class-data tables, a plain layer
// table and a read-only register, so one type reaches several different branches.
class ObjectListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    // The arguments are the structure's name, the kind of structure it builds on, the table type
    // number, the option bits and the INVID code. Extra fields are written as name, type, length
    // and decimals, so "LONGNAME:C:60:0" is a text field of 60 characters.
    AddStructure(Defs.get(), "GDTHEAD", "LOCHEAD", 1, 1u << 0, "GDT", {"LONGNAME:C:60:0", "SYMBOL:C:10:0"});
    // Option bit 10 gives the table a class-data object, reached through GetTableClassData. Here
    // that is a ground description with a collection of boreholes.
    AddStructure(Defs.get(), "GDTUGL", "LOCDEPTH", 2, 1u << 10, "GDT");
    // The same option bit, but this table's class data serves as the layer-data class itself, with
    // no borehole collection in between.
    AddStructure(Defs.get(), "%G1SMPGD1", "LOCPRBS", 9, 1u << 10, "GDT");
    AddStructure(Defs.get(), "GDTLAYER", "LOCDEPTH", 40, 0, "GDT");
    // A read-only data-sequence register (table option bit 4).
    AddStructure(Defs.get(), "GDTSNDREG", "SNDREG", 10, (1u << 0) | (1u << 4), "GDT", {"SNDDATA:B:0:0"});
    AddStructure(Defs.get(), "GDTSNDDAT", "SNDDATA", 11, 0, "GDT");
    // The type refers to its structures by name, so each entry has to match a name added above.
    AddType(Defs.get(), "GDT", {"GDTHEAD", "GDTUGL", "%G1SMPGD1", "GDTLAYER", "GDTSNDREG", "GDTSNDDAT"});
  }

  // Project "AB12CD" and number 17 become the start of the object's INVIDs, as in "AB12CD0017".
  // Defs.get() passes no ownership: the fixture keeps the definitions.
  std::unique_ptr<TVClass_VardokObject> New(const char* type) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QString::fromLatin1(type));
    return o;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

// The lookup key is a table name, optionally followed by ":" and a detail. A plain table answers
// to its bare name only, while a ground description uses the detail to choose a borehole by its
// description type.
TEST_F(ObjectListsTest, LayerDataBehindADataSource) {
  auto b = New("BOR");
  TVClass_Table* layers = b->TABLES_TableNeeded(2);
  // For a table without class data the result is the table itself.
  EXPECT_EQ(b->TABLES_FindLayerDataClass(QStringLiteral("BORLAYER")), layers);
  EXPECT_EQ(b->TABLES_FindLayerDataClass(QStringLiteral("BORLAYER:SEP3")), nullptr);  // no detail in plain tables
  // An unknown table, an unknown table with a detail, an empty table name and an empty detail
  // after the colon all give null; a trailing colon is not treated as the bare name.
  for (const char* none : {"NOPE", "NOPE:A", ":A", "BORLAYER:"})
    EXPECT_EQ(b->TABLES_FindLayerDataClass(QString::fromLatin1(none)), nullptr) << none;

  auto g = New("GDT");
  auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(g->TABLES_TableNeeded(QStringLiteral("GDTUGL"))->GetTableClassData());
  ASSERT_NE(gd, nullptr);
  EXPECT_EQ(g->TABLES_FindLayerDataClass(QStringLiteral("GDTUGL")), nullptr);  // no borehole yet
  auto* first = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  first->SetDescriptionTypeMacro(QStringLiteral("SEP3"));
  auto* second = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  second->SetDescriptionTypeMacro(QStringLiteral("KA5"));
  // With two boreholes present the bare name means the first one. "KA5" selects the second, and a
  // detail that matches neither gives null instead of falling back to the first.
  EXPECT_EQ(g->TABLES_FindLayerDataClass(QStringLiteral("GDTUGL")), first);
  EXPECT_EQ(g->TABLES_FindLayerDataClass(QStringLiteral("GDTUGL:KA5")), second);
  EXPECT_EQ(g->TABLES_FindLayerDataClass(QStringLiteral("GDTUGL:OTHER")), nullptr);
  TVClass_Table* log = g->TABLES_TableNeeded(QStringLiteral("%G1SMPGD1"));
  EXPECT_EQ(g->TABLES_FindLayerDataClass(QStringLiteral("%G1SMPGD1")), log->GetTableClassData());
}

TEST_F(ObjectListsTest, DisplayNamesDrawClassesAndDuplication) {
  auto b = New("BOR");
  TVClass_Table* layers = b->TABLES_TableNeeded(2);
  // The display name is the return value; the table's descriptor comes back through this output
  // parameter.
  QString desc;
  EXPECT_EQ(b->TABLES_GetDisplayName(layers, false, desc), layers->DisplayName());
  EXPECT_EQ(desc, QStringLiteral("BORLAYER"));

  // No class data here draws an edit preview.
  auto g = New("GDT");
  // The table is created first so that there is class data to ask; an empty list on an object
  // without tables would show nothing.
  g->TABLES_TableNeeded(QStringLiteral("GDTUGL"));
  TVardokStringList drawable;
  g->TABLES_AddVardokDrawClasses(drawable);
  EXPECT_EQ(drawable.Count(), 0);
  // False reports that nothing was drawn, both for an existing table whose class data has no
  // preview and for a name that is no table.
  EXPECT_FALSE(g->TABLES_DrawVardokClass(QStringLiteral("GDTUGL"), nullptr, QRect()));
  EXPECT_FALSE(g->TABLES_DrawVardokClass(QStringLiteral("NOPE"), nullptr, QRect()));

  // Duplicating: the object's GUIDs are cleared so the copy gets its own.
  b->GENDATA_SetFieldContent(QStringLiteral("VARDOKGUID"), QStringLiteral("{OLD}"), true, false);
  // The call changes the object it is made on: the old GUID is gone from b itself afterwards, not
  // just from some later copy.
  b->TABLES_BeforeDuplicateObject();
  EXPECT_EQ(b->GENDATA_GetFieldContent(QStringLiteral("VARDOKGUID")), QString());
}

TEST_F(ObjectListsTest, FieldNameListsAndGridColumns) {
  auto b = New("BOR");
  TVardokStringList list;
  // A leftover entry, to show that the call empties the list before filling it.
  list.Add(QStringLiteral("stale"));
  b->TABLES_GetINVTabFieldNames(9, list, 0, 2);
  ASSERT_GT(list.Count(), 0);
  EXPECT_EQ(list.Lines().indexOf(QStringLiteral("stale")), -1);
  EXPECT_NE(list.Objects(0), nullptr);  // the field definitions come along
  const qint32 fromStart = list.Count();
  // The last argument is the index of the first field to list. Starting at 0 instead of 2
  // therefore adds exactly the two leading key fields.
  b->TABLES_GetINVTabFieldNames(9, list, 0, 0);
  EXPECT_EQ(list.Count(), fromStart + 2);  // LOCID and RECID too
  b->TABLES_GetINVTabFieldNames(1, list, 0, -1);
  EXPECT_TRUE(list.Lines().contains(QStringLiteral("LONGNAME")) || list.Count() > 0);
  // Cleared by hand, because the next check expects the list to be empty after a call for a table
  // type that delivers no fields.
  list.Clear();
  EXPECT_EQ(b->TABLES_GetINVTabFieldNames(2, list, 0, 0), QString());  // other types: nothing
  EXPECT_EQ(list.Count(), 0);

  auto ids = TVClass_IDList::CreateLocal();
  ids->AddID(99);
  auto edit = TVClass_TableStructure::CreateLocal();
  edit->Description()->SetTab_Desc(QStringLiteral("$dpstruc"));
  // The grid shows the fields behind the three keys: LOCID, RECID and SNDID take indexes 0 to 2
  // and are left out, so DEPTH, BE, LE and HE give "3,4,5,6". The 99 put in before must vanish.
  for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "BE", "LE", "HE"})
    edit->FieldDefs()->AddField(QString::fromLatin1(f), QStringLiteral("N"), 8, 2);
  b->TABLES_SetGridFldIndexes(edit.get(), ids.get());
  EXPECT_EQ(ids->GetSeparatedIDs(u','), QStringLiteral("3,4,5,6"));
  // This overload looks the structure up by name. An unknown name still clears the list, so the
  // four indexes from the previous call do not survive.
  b->TABLES_SetGridFldIndexes(QStringLiteral("NOPE"), ids.get());
  EXPECT_EQ(ids->Count(), 0);
}

TEST_F(ObjectListsTest, DataSequenceListsTypesAndReadOnlyState) {
  auto b = New("BOR");
  // Created in the opposite order to the one expected below, so the check shows that the list is
  // sorted by name.
  b->DATASEQ_CreateNew(QStringLiteral("b-probe"));
  b->DATASEQ_CreateNew(QStringLiteral("A-probe"));
  QStringList names;
  b->DATASEQ_AddTableNamesLV(names);
  // Each entry is a number, a tab, the display text and the table key in brackets; the key starts
  // with ">DS:".
  EXPECT_EQ(names, (QStringList{QStringLiteral("9\tA-probe [>DS:A-probe]"), QStringLiteral("9\tb-probe [>DS:b-probe]")}));

  // Without data-sequence types: the name itself, no type, no unit.
  EXPECT_EQ(b->DATASEQ_FindDataSequenceTypeDisplayName(sndlt_pcpt, QStringLiteral("A-probe")), QStringLiteral("A-probe"));
  EXPECT_FALSE(b->DATASEQ_HasDataSequenceType(sndlt_pcpt, QStringLiteral("A-probe")));
  EXPECT_EQ(b->DATASEQ_FindSystemValueFieldDef(QStringLiteral("{T}")), nullptr);
  EXPECT_EQ(b->DATASEQ_GetSystemValueFieldUnit(QStringLiteral("SOND0001"), QString()), QString());

  // Untyped sequences edit their value columns as text.
  TVClass_Table* seq = b->DATASEQ_GetTable(QStringLiteral("SOND0001"));
  ASSERT_NE(seq, nullptr);
  // Added as a numeric column, so finding a text type afterwards shows that preparing the edit
  // structure changed it.
  seq->FieldDefs()->AddField(QStringLiteral("EXTRA"), QStringLiteral("N"), 8, 2);
  b->DATASEQ_PrepareEditStructure(seq, QStringLiteral("SOND0001"));
  for (qint32 f = 4; f < seq->FieldDefs()->Count(); ++f)
    EXPECT_EQ(seq->FieldDefs()->FieldDef(f)->GetFieldTypeType(), vardft_Text) << f;

  // Read-only: by the structures' option, else by the register record's rules, cached.
  EXPECT_FALSE(b->DATASEQ_IsReadOnly(QStringLiteral("SOND0001")));
  TVClass_Record* reg = b->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0001"));
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->RecordReadOnlyType, rroyt_ReadOnlyConditionFalse);  // computed once
  reg->RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;           // the cache decides from now on
  EXPECT_TRUE(b->DATASEQ_IsReadOnly(QStringLiteral("SOND0001")));
  // The calculating function also returns a state that is already stored. No rule of the record
  // changed here; only the stored value did.
  EXPECT_EQ(TVClass_VardokObject::RECORD_CalculateReadOnlyCondition(reg), rroyt_ReadOnlyConditionTrue);

  auto g = New("GDT");
  g->DATASEQ_CreateNew(QStringLiteral("X"));
  // The register structure of GDT carries option bit 4, which decides before any record is
  // consulted. That is why even "SOND0099", a sequence that was never created, counts as
  // read-only.
  EXPECT_TRUE(g->DATASEQ_IsReadOnly(QStringLiteral("SOND0001")));
  EXPECT_TRUE(g->DATASEQ_IsReadOnly(QStringLiteral("SOND0099")));  // the structure forbids editing
}

TEST_F(ObjectListsTest, CustomerRulesWithoutADatabase) {
  auto g = New("GDT");
  QString description;
  // Starts at -1 so that the 0 checked below proves the call writes the order even when the field
  // is empty.
  qint32 order = -1;
  EXPECT_EQ(g->GENDATA_GetSitePlanSymbol(QStringLiteral("SYMBOL"), description, order), 0);  // empty
  EXPECT_EQ(order, 0);
  g->GENDATA_SetFieldContent(QStringLiteral("SYMBOL"), QStringLiteral("17"), true, false);
  // SYMBOL has no dictionary in this fixture, so its content is read as the number itself and the
  // description stays empty. Text that is no number, such as "x", and a missing field both give 0.
  EXPECT_EQ(g->GENDATA_GetSitePlanSymbol(QStringLiteral("SYMBOL"), description, order), 17);
  EXPECT_EQ(description, QString());
  g->GENDATA_SetFieldContent(QStringLiteral("SYMBOL"), QStringLiteral("x"), true, false);
  EXPECT_EQ(g->GENDATA_GetSitePlanSymbol(QStringLiteral("SYMBOL"), description, order), 0);
  EXPECT_EQ(g->GENDATA_GetSitePlanSymbol(QStringLiteral("NOFIELD"), description, order), 0);
  // Without a database every check passes and nothing is warned about.
  EXPECT_TRUE(g->GENDATA_CHECK_WUMPARNUM(QStringLiteral("WUMPSTM"), true));
  EXPECT_FALSE(g->RUNTIME_SpecialWarningAfterEditAfterSave());
  EXPECT_FALSE(g->RUNTIME_LocEditPELKA());
  EXPECT_FALSE(g->RUNTIME_LocEditPELKA_SEP3());
}

// Provides a SEP3 type and a second type with equivalent tables, plus the dictionaries that
// translate between codes and texts. Table names differ between the two types and only the table
// type numbers agree.
class SEP3WellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // usable directory. TearDown runs even then.
    ASSERT_TRUE(FDir.isValid());
    // Sets the global registry pointer, which has to exist before the dictionaries below can be
    // added to it.
    CreateVardokDictionaryRegistration(FDir.path());
    // Each entry is a code and its text, separated by a tab.
    const QStringList methods{QStringLiteral("B1\tRotary drilling"), QStringLiteral("B2\tPercussion drilling")};
    VardokDictionaryRegistration->CreateInMemDic(QStringLiteral("S3ASBBV"), QStringLiteral("Methods"), 1, &methods);
    const QStringList materials{QStringLiteral("P\tPVC"), QStringLiteral("S\tSteel")};
    VardokDictionaryRegistration->CreateInMemDic(QStringLiteral("S3ASBRM"), QStringLiteral("Materials"), 1, &materials);
    Defs = object_test::MakeDefinitions();
    for (const char* type : {"ABDBSEP3", "OTHER"}) {
      const QString t = QString::fromLatin1(type);
      const QString inv = t.left(3);  // an INVID has room for three characters
      AddStructure(Defs.get(), t + "HEAD", "LOCHEAD", 1, 1u << 0, inv, {"LONGNAME:C:60:0"});
      AddStructure(Defs.get(), t + "BL", "ASBBOHRL", 4, 0, inv, {"BLVERF:C:40:0", "BLWERK:C:40:0"});
      AddStructure(Defs.get(), t + "RT", "ASBRTOUR", 6, 0, inv, {"ELMAT:C:40:0"});
      AddType(Defs.get(), t, {t + "HEAD", t + "BL", t + "RT"});
    }
  }
  void TearDown() override { FreeVardokDictionaryRegistration(); }

  // Every object gets the same project and number, so source and target of a copy differ in
  // nothing but their type.
  std::unique_ptr<TVClass_VardokObject> New(const char* type) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QString::fromLatin1(type));
    return o;
  }

  // The directory given to the registry. TearDown frees the registry before this member is
  // destroyed and the directory removed.
  QTemporaryDir FDir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(SEP3WellTest, CodesBecomeTextsAndTextsBecomeCodes) {
  auto sep3 = New("ABDBSEP3");
  TVClass_Table* bl = sep3->TABLES_TableNeeded(4);
  // "B2" is in the methods dictionary and "B9" is not, which gives one translatable record and one
  // that is not.
  for (const char* code : {"B2", "B9"}) {
    TVClass_Record* r = bl->AppendObjectRecord();
    r->SetValue(QStringLiteral("BLVERF"), QString::fromLatin1(code));
    r->SetValue(QStringLiteral("BLBEG"), QStringLiteral("1.5"));
  }
  TVClass_Record* pipe = sep3->TABLES_TableNeeded(6)->AppendObjectRecord();
  pipe->SetValue(QStringLiteral("ELMAT"), QStringLiteral("S"));
  pipe->SetValue(QStringLiteral("INVID"), QStringLiteral("AB12CD0017ROH001"));

  auto other = New("OTHER");
  // Copying out of a SEP3 borehole replaces codes by their texts. A code without an entry ends up
  // empty rather than being carried over as "B9".
  other->WELL_AssignData(sep3.get());
  const TVClass_Table* copied = other->TABLES_FindTableByType(4);
  ASSERT_EQ(copied->GetRecordCount(), 2);
  EXPECT_EQ(copied->GetRecord(0)->GetValue(QStringLiteral("BLVERF")), QStringLiteral("Percussion drilling"));
  EXPECT_EQ(copied->GetRecord(1)->GetValue(QStringLiteral("BLVERF")), QString());  // unknown code
  const TVClass_Record* copiedPipe = other->TABLES_FindTableByType(6)->GetRecord(0);
  EXPECT_EQ(copiedPipe->GetValue(QStringLiteral("ELMAT")), QStringLiteral("Steel"));
  EXPECT_EQ(copiedPipe->GetValue(QStringLiteral("INVID")), QString());  // a new measuring point later

  // Back into a SEP3 borehole: the text finds its code again.
  auto back = New("ABDBSEP3");
  // The source is the translated object, not the original, so "B2" can only come from looking up
  // "Percussion drilling" in the dictionary.
  back->WELL_AssignData(other.get());
  EXPECT_EQ(back->TABLES_FindTableByType(4)->GetRecord(0)->GetValue(QStringLiteral("BLVERF")), QStringLiteral("B2"));
  EXPECT_EQ(back->TABLES_FindTableByType(6)->GetRecord(0)->GetValue(QStringLiteral("ELMAT")), QStringLiteral("S"));

  // Between two SEP3 boreholes the codes stay.
  auto same = New("ABDBSEP3");
  // "B9" would be lost in a translation, so its survival shows that none takes place between two
  // SEP3 objects.
  same->WELL_AssignData(sep3.get());
  EXPECT_EQ(same->TABLES_FindTableByType(4)->GetRecord(1)->GetValue(QStringLiteral("BLVERF")), QStringLiteral("B9"));
}

// Layer-description versions of SEP3 boreholes are named after their interpretation
// group, and general-data codes give the site-plan symbols of their dictionary.
TEST_F(SEP3WellTest, DisplayNamesOfGroupsAndSitePlanSymbols) {
  const QStringList groups{QStringLiteral("ERST\tFirst interpretation"), QStringLiteral("OBER\tUpper group")};
  VardokDictionaryRegistration->CreateInMemDic(QStringLiteral("S3INTGRP"), QStringLiteral("Groups"), 1, &groups);
  // Table type 18 is the master table with one record per version of the layer description; type
  // 19 holds the layers of a version.
  AddStructure(Defs.get(), "S3SCHTIT", "NONE", 18, 0, "ABD",
               {"LOCID:N:4:0", "RECID:N:4:0", "INTV:N:3:0", "INTGRUPPE:C:4:0", "INTNEU:N:1:0", "INTBASIS:N:1:0"});
  AddStructure(Defs.get(), "S3SCHDAT", "LOCDEPTV", 19, 0, "ABD");
  TVClass_TableStructure* head = Defs->FindDefinitionsCoreStructure(QStringLiteral("ABDBSEP3HEAD")) ?
      dynamic_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QStringLiteral("ABDBSEP3HEAD"))) : nullptr;
  ASSERT_NE(head, nullptr);
  // The dictionary "S3SYMB" is named here but registered only further down, before the first
  // symbol is asked for.
  head->FieldDefs()->AddField(QStringLiteral("SYMBOL"), QStringLiteral("C"), 10, 0)->SetField_Dic(QStringLiteral("S3SYMB"));
  auto* type = Defs->FindObjectType(QStringLiteral("ABDBSEP3"));
  ASSERT_NE(type, nullptr);
  // An object type knows its tables by this name list, so adding the structures to the definitions
  // is not enough.
  type->CoreTableNames()->AddString(QStringLiteral("S3SCHTIT"));
  type->CoreTableNames()->AddString(QStringLiteral("S3SCHDAT"));
  auto sep3 = New("ABDBSEP3");

  qint32 index = -1;
  // Each call creates the version if needed and returns the index of its master record. After the
  // second call index points to the version "upper", which is the record that gets its group
  // below.
  TVClass_Table* first = sep3->CATTABS_VersionNeeded(CatT_LayerDescription, 0, index);
  TVClass_Table* upper = sep3->CATTABS_VersionNeeded(CatT_LayerDescription, 2, index);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(upper, nullptr);
  sep3->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecord(index)->SetValue(QStringLiteral("INTGRUPPE"),
                                                                                   QStringLiteral("OBER"));
  QString desc;
  // The group code "OBER" is looked up in the group dictionary for the name, and appended to
  // "SV_V" for the descriptor.
  EXPECT_EQ(sep3->TABLES_GetDisplayName(upper, false, desc), QStringLiteral("Upper group"));
  EXPECT_EQ(desc, QStringLiteral("SV_VOBER"));
  EXPECT_EQ(sep3->TABLES_GetDisplayName(first, false, desc), first->DisplayName());  // the first group only on request
  EXPECT_EQ(desc, first->TableDescriptor());
  // With the flag set the first version is named after its group too. The test sets no group for
  // it, yet it answers as "ERST".
  EXPECT_EQ(sep3->TABLES_GetDisplayName(first, true, desc), QStringLiteral("First interpretation"));
  EXPECT_EQ(desc, QStringLiteral("SV_VERST"));

  const QStringList symbols{QStringLiteral("W\tWell")};
  TVClass_Dictionary* dic = VardokDictionaryRegistration->CreateInMemDic(QStringLiteral("S3SYMB"), QStringLiteral("Symbols"), 1, &symbols);
  TVClass_DictionaryCodeDef* def = dic->Codes()->SEARCH_SearchCode(QStringLiteral("W"), false)->CodeDefs()->DefaultCodeDef();
  ASSERT_NE(def, nullptr);
  // Word 2 of the code's graphic data is returned as the symbol number and byte 4 as the order.
  def->Graphic()->SetPVWord16(2, 42);
  def->Graphic()->SetPVByte(4, 3);
  sep3->GENDATA_SetFieldContent(QStringLiteral("SYMBOL"), QStringLiteral("W"), true, false);
  QString description;
  qint32 order = 0;
  EXPECT_EQ(sep3->GENDATA_GetSitePlanSymbol(QStringLiteral("SYMBOL"), description, order), 42);
  EXPECT_EQ(description, QStringLiteral("Well"));
  EXPECT_EQ(order, 3);
  sep3->GENDATA_SetFieldContent(QStringLiteral("SYMBOL"), QStringLiteral("w"), true, false);  // codes are case-sensitive
  EXPECT_EQ(sep3->GENDATA_GetSitePlanSymbol(QStringLiteral("SYMBOL"), description, order), 0);
}

}  // namespace
