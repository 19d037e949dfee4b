// What the editing object does around one edited record: dictionary restrictions
// and refreshes of dependent fields, interpretation groups, posted well elements,
// category versions and the CSV export of a data sequence.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../model/dictionaries/dictionary_fixture.h"
#include "core/number_text.h"
#include "data/objects/vardok_edit_object.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/field_dependencies.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "object_fixture.h"
#include "support/well_element_codes.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using object_test::AddStructure;
using object_test::AddType;

class EditObjectOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    // Layers whose fields A, B, C form one dependency chain.
    TVClass_TableStructure* layers =
        AddStructure(Defs.get(), "DEPLAYER", "LOCDEPTH", 2, 0, "DEP", {"A:C:10:0", "B:C:10:0", "C:C:10:0", "D:C:10:0"});
    TVClass_FieldDependencies* chain = layers->FieldDependencyDefs()->AddDef(S("ABC"))->FieldDependencies();
    for (const char* f : {"A", "B", "C"}) chain->AddField(S(f));
    AddStructure(Defs.get(), "DEPHEAD", "LOCHEAD", 1, 1u << 0, "DEP", {"LONGNAME:C:60:0"});
    AddStructure(Defs.get(), "S3SCHTIT", "LOCSVZN", 18, 0, "DEP",
                 {"INTNAME:C:20:0", "INTGRUPPE:C:10:0", "INTNEU:C:2:0", "INTBASIS:C:2:0"});
    AddStructure(Defs.get(), "S3SCHDAT", "LOCDEPTV", 19, 0, "DEP", {"PETRO:C:40:0", "INTKLASSE:C:10:0"});
    AddType(Defs.get(), "DEP", {"DEPHEAD", "DEPLAYER", "S3SCHTIT", "S3SCHDAT"});
    AddStructure(Defs.get(), "PLOVSTV2", "LOCHEAD", 1, 1u << 0, "PLV", {"LONGNAME:C:60:0"});
    AddStructure(Defs.get(), "PLOVSV", "LOCSVZN", 18, 0, "PLV", {"INTNAME:C:20:0"});
    AddStructure(Defs.get(), "PLOVSDAT", "LOCDEPTV", 19, 0, "PLV", {"PETRO:C:40:0"});
    AddType(Defs.get(), "PLOVSTV2", {"PLOVSTV2", "PLOVSV", "PLOVSDAT"});
  }

  std::unique_ptr<TVClass_VardokEditObject> NewObject(const char* type) {
    auto o = TVClass_VardokEditObject::CreateRuntime(nullptr);
    o->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S(type));
    return o;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(EditObjectOpsTest, DependentFieldsAreRestrictedByTheFieldBeforeAndRefreshTheFieldsAfter) {
  auto o = NewObject("DEP");
  TVClass_Table* t = o->TABLES_TableNeeded(S("DEPLAYER"));
  TVClass_Record* r = t->AppendObjectRecord();
  r->SetValue(S("A"), S("a1"));
  r->SetValue(S("B"), S("b1"));
  const struct {
    const char* Field;
    bool Restricted;
    const char* ClassNodes;
    std::vector<const char*> Refresh;
  } cases[] = {
      {"A", false, "", {"B", "C"}},
      {"B", true, "U\ta1", {"C"}},
      {"C", true, "U\tb1", {}},
      {"D", false, "", {}},  // no rule at all, no input category
  };
  for (const auto& c : cases) {
    const qint32 f = t->FindFieldIndex(S(c.Field));
    TDictionaryQueryRestriction restriction;
    restriction.CodeStartsWith = S("stale");
    EXPECT_EQ(o->Edit_GetDictionaryRestriction(r, f, S("Default"), restriction), c.Restricted) << c.Field;
    EXPECT_EQ(restriction.ClassNodes, S(c.ClassNodes)) << c.Field;
    EXPECT_TRUE(restriction.CodeStartsWith.isEmpty() && restriction.InputCategory.isEmpty()) << c.Field;

    auto calculated = TVClass_IDList::CreateRoot();
    auto refresh = TVClass_IDList::CreateRoot();
    o->Edit_FieldContentChanged(t, r, f, *calculated, *refresh);
    EXPECT_EQ(refresh->Count(), qint32(c.Refresh.size())) << c.Field;
    for (const char* name : c.Refresh) EXPECT_TRUE(refresh->HasID(t->FindFieldIndex(S(name)))) << c.Field << name;
    EXPECT_EQ(calculated->Count(), 0) << c.Field;
  }
}

TEST_F(EditObjectOpsTest, AnInterpretationGroupOtherThanTheFirstSetsANewInterpretation) {
  auto o = NewObject("DEP");
  qint32 version = -1, index = -1;
  ASSERT_NE(o->EDIT_PrepareVersion(CatT_LayerDescription, version, index), nullptr);
  TVClass_Table* master = o->CATTABS_FindMasterTable(CatT_LayerDescription);
  TVClass_Record* r = master->GetRecord(index);
  const qint32 group = master->FindFieldIndex(S("INTGRUPPE"));
  const qint32 intneu = master->FindFieldIndex(S("INTNEU"));
  const struct {
    const char* Group;
    const char* Before;
    const char* After;
  } cases[] = {{"ERST", "05", "05"}, {"ZWEI", "05", "2"}, {"ZWEI", "", "2"}, {"ZWEI", "3", "3"}};
  for (const auto& c : cases) {
    r->SetValue(group, S(c.Group));
    r->SetValue(intneu, S(c.Before));
    auto calculated = TVClass_IDList::CreateRoot();
    auto refresh = TVClass_IDList::CreateRoot();
    o->Edit_FieldContentChanged(master, r, group, *calculated, *refresh);
    EXPECT_EQ(r->GetValue(intneu), S(c.After)) << c.Group << "/" << c.Before;
    EXPECT_EQ(calculated->HasID(intneu), S(c.Before) != S(c.After)) << c.Group << "/" << c.Before;
  }
}

TEST_F(EditObjectOpsTest, VersionsArePreparedAndNavigated) {
  // Without versions, -1 prepares version 0 (1 for the PLOVSTV2 type).
  for (const auto& [type, expected] : {std::pair{"DEP", 0}, std::pair{"PLOVSTV2", 1}}) {
    auto o = NewObject(type);
    qint32 version = -1;
    EXPECT_NE(o->EDIT_PrepareVersion(CatT_LayerDescription, version), nullptr) << type;
    EXPECT_EQ(version, expected) << type;
  }
  auto o = NewObject("DEP");
  qint32 index = 77;
  // No master table yet: nothing to navigate.
  EXPECT_EQ(o->EDIT_NavigateVersion(CatT_LayerDescription, engd_GotoFirst, index), -1);
  EXPECT_EQ(index, 77);
  EXPECT_EQ(o->EDIT_NavigateVersion(CatT_LayerDescription, engd_Create, index), 1);
  EXPECT_EQ(o->EDIT_NavigateVersion(CatT_LayerDescription, engd_Create, index), 2);
  EXPECT_EQ(o->EDIT_NavigateVersion(CatT_LayerDescription, engd_Create, index), 3);
  EXPECT_EQ(index, 2);
  const struct {
    TEditorNavigation Navigation;
    qint32 From;
    qint32 Version;  // -1: none, the index stays
    qint32 Index;
  } cases[] = {{engd_GotoFirst, 2, 1, 0}, {engd_GotoLast, 0, 3, 2}, {engd_GotoPrev, 0, -1, 0},
               {engd_GotoPrev, 2, 2, 1},  {engd_GotoNext, 1, 3, 2}, {engd_GotoNext, 2, -1, 2}};
  for (const auto& c : cases) {
    index = c.From;
    EXPECT_EQ(o->EDIT_NavigateVersion(CatT_LayerDescription, c.Navigation, index), c.Version) << c.Navigation << c.From;
    EXPECT_EQ(index, c.Index) << c.Navigation << c.From;
  }
  EXPECT_EQ(o->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecordCount(), 3);
}

TEST_F(EditObjectOpsTest, TheCsvExportStaysInTheFolderWithASafeFileName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + S("/out/");
  ASSERT_TRUE(QDir().mkpath(folder));
  const struct {
    const char* LongName;
    const char* Sequence;
    const char* File;
    // The cells written for the names where they are not the names themselves.
    const char* LongNameCell = nullptr;
    const char* SequenceCell = nullptr;
  } cases[] = {{"Well.1", "a/b", "Well_1_a_b.CSV"},
               {"..", "../../x", "_________x.CSV"},
               {"B 7", "p:q*r", "B 7_p_q_r.CSV"},
               // Names a spreadsheet would run as formulas are written as text.
               {"=cmd|' /C calc'!A0", "@x", "=cmd__ _C calc_!A0_@x.CSV", "'=cmd|' /C calc'!A0", "'@x"},
               // A name holding a separator or a quote stays one cell.
               {"Well \"A\"; 1,2", "s,1;2", "Well _A__ 1_2_s_1_2.CSV", "\"Well \"\"A\"\"; 1,2\"", "\"s,1;2\""}};
  for (const auto& c : cases) {
    auto o = NewObject("BOR");
    o->GENDATA_SetLongName(S(c.LongName));
    TVClass_Table* t = o->DATASEQ_CreateNew(S(c.Sequence));
    ASSERT_NE(t, nullptr);
    for (const char* depth : {"1.5", "2"}) t->AppendObjectRecord()->SetValue(3, S(depth));
    o->DATASEQ_ExportCsv(sndlt_all, t->TableDescriptor(), S(c.Sequence), folder);
    QFile file(folder + S(c.File));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.File;
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(S("\r\n"), Qt::SkipEmptyParts);
    const QString sep = LocaleListSeparator().isEmpty() ? S(";") : LocaleListSeparator();
    ASSERT_EQ(lines.size(), 5) << c.File;
    EXPECT_EQ(lines[0], S("LONGNAME") + sep + S(c.LongNameCell ? c.LongNameCell : c.LongName));
    EXPECT_EQ(lines[1], S("SNDNAME") + sep + S(c.SequenceCell ? c.SequenceCell : c.Sequence));
    EXPECT_TRUE(lines[2].startsWith(S("DEPTH")));
    EXPECT_TRUE(lines[3].startsWith(S("1.5")) || lines[3].startsWith(S("1,5"))) << lines[3].toStdString();
    file.remove();
  }
  // Nothing was written beside or above the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0);
  // No such sequence: no file.
  auto o = NewObject("BOR");
  o->DATASEQ_ExportCsv(sndlt_all, S("SOND0042"), S("x"), folder);
  o->DATASEQ_ExportCsv(sndlt_all, QString(), S("x"), folder);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 0);
}

// Posted well elements: a measurement-point code gets an INVID once, other codes lose it.
class WellElementPostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    well_element_codes::Install(Dir.path(), *Defs);
  }
  void TearDown() override { well_element_codes::Remove(); }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(WellElementPostTest, TheINVIDFollowsTheMeasurementPointCode) {
  auto o = TVClass_VardokEditObject::CreateRuntime(nullptr);
  o->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("WEE"));
  TVClass_Table* t = o->TABLES_TableNeeded(S("WEEELEM"));
  const qint32 invid = t->FindFieldIndex(S("INVID"));
  const struct {
    const char* Code;
    const char* Before;
    const char* After;
  } cases[] = {{"MP", "", "AB12CD0005ROH001"},
               {"MP", "AB12CD0005ROH007", "AB12CD0005ROH007"},
               {"RR", "AB12CD0005ROH007", ""},
               {"RR", "", ""}};
  for (const auto& c : cases) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(S("ELCODE"), S(c.Code));
    r->SetValue(invid, S(c.Before));
    o->Edit_RecordPost(t, r);
    EXPECT_EQ(r->GetValue(invid), S(c.After)) << c.Code << "/" << c.Before;
    t->DeleteRecord(r->GetRecordIndex());
  }
}


// The record formulas an editor triggers: configured formulas of a sample table (B always,
// C only for duplicated records, D only while editing) and the formula of its code scan.
class EditFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = object_test::MakeDefinitions();
    AddStructure(Defs.get(), "FMLHEAD", "LOCHEAD", 1, 1u << 0, "FML", {"LONGNAME:C:60:0"});
    TVClass_TableStructure* s = AddStructure(Defs.get(), "FMLSAMPL", "LOCPRBS", 9, 0, "PRB",
                                             {"CODE:C:10:0", "A:N:8:2", "B:N:8:2", "C:N:8:2", "D:N:8:2",
                                              "VARDOKGUID:C:38:0"});
    auto add = [](TVClass_CalcFormulas* AFormulas, const char* AFormula, const char* ADestination) {
      TVClass_CalcFormula* f = AFormulas->AddFormula();
      f->SetFormula(S(AFormula));
      f->SetDestination(S(ADestination));
      f->SetActive(true);
      f->SetOverwrite(true);
      return f;
    };
    add(s->CalcFormulas(), "$A$ * 2", "B");
    add(s->CalcFormulas(), "$A$ + 1", "C")->SetExecuteOnDuplicate(true);
    add(s->CalcFormulas(), "$A$ * 1000", "D")->SetObjectEditOnly(true);
    TVClass_CodeScanConfig* scan = s->CodeScanConfig();
    scan->SetNewRecord(true);
    scan->SetNewRecordCodeField(S("CODE"));
    scan->SetNewRecordSelectField(S("A"));
    scan->SetNewRecordComplete(true);
    add(scan->Formulas(), "$CODE$ * 10", "A");
    AddType(Defs.get(), "FML", {"FMLHEAD", "FMLSAMPL"});
    SetGlobalObjectTypeDefinitions(Defs.get());
    Object = TVClass_VardokEditObject::CreateRuntime(nullptr);
    Object->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("FML"));
    Table = Object->TABLES_TableNeeded(S("FMLSAMPL"));
  }
  void TearDown() override {
    Object.reset();
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  QString Value(const TVClass_Record* r, const char* AField) const { return r->GetValue(Table->FindFieldIndex(S(AField))); }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokEditObject> Object;
  TVClass_Table* Table = nullptr;
};

TEST_F(EditFormulasTest, AChangedFieldCalculatesTheFormulasOfEditingAndReportsThem) {
  TVClass_Record* r = Table->AppendObjectRecord();
  r->SetValue(S("A"), S("1.5"));
  auto calculated = TVClass_IDList::CreateRoot();
  auto refresh = TVClass_IDList::CreateRoot();
  Object->Edit_FieldContentChanged(Table, r, Table->FindFieldIndex(S("A")), *calculated, *refresh);
  EXPECT_EQ(Value(r, "B"), S("3"));
  EXPECT_EQ(Value(r, "C"), QString());  // only for duplicated records
  EXPECT_EQ(Value(r, "D"), S("1500"));
  EXPECT_TRUE(calculated->HasID(Table->FindFieldIndex(S("B"))));
  EXPECT_TRUE(calculated->HasID(Table->FindFieldIndex(S("D"))));
  EXPECT_FALSE(calculated->HasID(Table->FindFieldIndex(S("C"))));
  EXPECT_TRUE(Value(r, "VARDOKGUID").startsWith(u'{'));
}

TEST_F(EditFormulasTest, OnlyADuplicatedRecordGetsItsFormulasOnInsert) {
  const struct {
    bool Duplicated;
    const char *B, *C, *D;
  } cases[] = {{true, "4", "3", "2000"}, {false, "", "", ""}};
  for (const auto& c : cases) {
    TVClass_Record* r = Table->AppendObjectRecord();
    r->SetValue(S("A"), S("2"));
    Object->Edit_AfterInsertRecord(Table, r, c.Duplicated);
    EXPECT_FALSE(Value(r, "INVID").isEmpty()) << c.Duplicated;
    EXPECT_EQ(Value(r, "B"), S(c.B)) << c.Duplicated;
    EXPECT_EQ(Value(r, "C"), S(c.C)) << c.Duplicated;
    EXPECT_EQ(Value(r, "D"), S(c.D)) << c.Duplicated;
  }
}

TEST_F(EditFormulasTest, AScannedCodeRunsTheFormulasOfTheCodeScan) {
  TVClass_Record* r = Table->AppendObjectRecord();
  qint32 select = -1;
  bool complete = false;
  ASSERT_TRUE(Object->Edit_NewCodeScanRecord(Table, r, S("42"), select, complete));
  EXPECT_EQ(Value(r, "CODE"), S("42"));
  EXPECT_EQ(Value(r, "A"), S("420"));
  EXPECT_EQ(Value(r, "B"), QString());  // the table's own formulas are not the scan's
  EXPECT_EQ(select, Table->FindFieldIndex(S("A")));
  EXPECT_TRUE(complete);
}

}  // namespace
