// The layer-query registry: the files of the search folders and their selection
// texts, the stored versions a file may have, the object types' syntax classes and
// the preview of one layer; and the clause tests the classifications are built from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "framework/persistent/vardok_stream.h"
#include "model/grounddescriptions/sep3_fixture.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "data/queries/layer/range_legend_items.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/ansi_stream.h"

// gtest finds PrintTo by argument-dependent lookup in the namespace of QString, the global one, so
// it has to stay outside the unnamed namespace. Without it a failed comparison would print the
// string as a container of single characters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// AText holds ids separated by commas, such as "1,3,4". The id 0 is a wildcard: the classification
// "0" in the depth variable test takes in both classes of its query.
void SetIDs(TVClass_IDList* AList, const char* AText) { AList->SetSeparatedIDs(S(AText), u',', false, false); }

// Clause ids count from 1 in the order of the calls, and class definitions refer to them by that
// number, so "$2:" means the second clause added. Reordering the calls changes what the classes
// test.
TVClass_SVQ_Clausel* AddClause(TVClass_SVQ_LayerQuery* Q, const char* AField, const char* ADef) {
  auto* c = Q->Definitions()->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
  c->SetClauselName(S("is ") + S(ADef));
  c->SetClauselField(S(AField));
  c->ClauselDef()->SetSingleDef(S(ADef));
  return c;
}

TVClass_SVQ_Layer* AddClass(TVClass_SVQ_LayerQuery* Q, const char* AName, const char* ADef) {
  auto* l = Q->Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
  l->SetLayerName(S(AName));
  l->SetLayerDef(S(ADef));
  // The sign index is the class id plus 10, so class 2 draws with sign 12 and a test can tell from
  // a sign which class it came from. The id is read after the class has joined the collection,
  // which assigns it.
  l->LayerSign()->SetVectorSign(S("VARDDEF"), l->LayerID() + 10, 0x0000FF, 0xFFFFFF, 0);
  return l;
}

// The returned operation can be renamed by the caller; its id again follows the order of adding,
// and that id is what the classify calls take as their first argument.
TVClass_SVQ_Operation* AddClassification(TVClass_SVQ_LayerQuery* Q, const char* AName, const char* AIDs) {
  auto* o = Q->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  o->SetOperationName(S(AName));
  SetIDs(o->IDs(), AIDs);
  return o;
}

void WriteFile(const QString& AFile, const QByteArray& ABytes) {
  QFile f(AFile);
  // A failed ASSERT leaves only this helper, not the calling test, which would then go on without
  // the file. The QFile destructor closes and so flushes the file before the caller reads it back.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
}

// A borehole type "LAY" whose layer table has components and a coded field, a
// configuration whose program-data folder and system library are the test's folder,
// and user settings kept there too.
class LayerQueryRegistryTest : public SEP3Fixture {
 protected:
  void SetUp() override {
    SEP3Fixture::SetUp();
    object_test::InitRegistry();
    // Search folders set by a test are stored as user settings, so these are redirected into the
    // test's folder before a registry is created; TearDown clears the redirection.
    SetUserRegistryFileName(Folder() + S("registry.ini"));
    CreateVardokConfig(Folder());
    VardokConfig->ConfigSystem()->SetProgramDataFolder(Folder());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
    ASSERT_TRUE(QDir().mkpath(Folder() + S("QUERYDEF")));
    // The folder name comes with its trailing separator, which is why the tests append file names
    // to it directly.
    System = TSVQ_LayerQueries::GetSystemFolder();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "LAYHEAD", "LOCHEAD", 1, 1u << 0, "LAY", {"LONGNAME:C:60:0"});
    TVClass_TableStructure* s = object_test::AddStructure(Defs.get(), "LAYCOMP", "LOCDEPTN", 2, 1u << 8, "LAY",
                                                          {"PETRO:C:40:0"});
    s->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("S3PETRO"));
    object_test::AddType(Defs.get(), "LAY", {"LAYHEAD", "LAYCOMP"});
    // ATT has a head table and no layer table. It serves as the object type whose syntax file must
    // be ignored.
    object_test::AddStructure(Defs.get(), "ATTHEAD", "LOCHEAD", 1, 1u << 0, "ATT", {"LONGNAME:C:60:0"});
    object_test::AddType(Defs.get(), "ATT", {"ATTHEAD"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
    // The table belongs to Obj, so this pointer is valid only until Obj is reset.
    Table = Obj->TABLES_TableNeeded(S("LAYCOMP"));
  }
  void TearDown() override {
    // Obj was initialised with a plain pointer to Defs and therefore has to go first.
    Obj.reset();
    Defs.reset();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
    SEP3Fixture::TearDown();
  }

  // ACount 0 makes a main layer and a higher number a sub-layer of the main layer with the same
  // AId. An empty AFrom means the layer starts where the previous one ends, so "" to "6" after a
  // layer down to 2 is 2 to 6; an empty ATo on a sub-layer takes the main layer's bottom.
  TVClass_Record* AddLayer(int AId, int ACount, const char* AFrom, const char* ATo, const char* APetro) {
    TVClass_Record* r = Table->AppendObjectRecord();
    r->SetValue(S("LAYERID"), QString::number(AId));
    r->SetValue(S("LAYERCNTR"), QString::number(ACount));
    r->SetValue(S("DEPTHFROM"), S(AFrom));
    r->SetValue(S("DEPTHTO"), S(ATo));
    r->SetValue(S("PETRO"), S(APetro));
    return r;
  }

  // Gravel, fine sand and "any sand" classes over the coded field, one classification.
  std::unique_ptr<TVClass_SVQ_LayerQuery> SandQuery(const char* AObjectType = "LAY") {
    // The classes overlap on purpose: the code fS meets both clause 2 and clause 3, so such a
    // layer is in classes 2 and 3, while G is in class 1 alone. Class 2 is the only one with a
    // result, 2*1.5 = 3.
    auto q = TVClass_SVQ_LayerQuery::CreateRoot();
    q->SetObjectTypeDesc(S(AObjectType));
    q->SetSignDesc(S("VARDDEF"));
    AddClause(q.get(), "PETRO", "G");
    AddClause(q.get(), "PETRO", "fS");
    AddClause(q.get(), "PETRO", "%S");
    AddClass(q.get(), "Gravel", "$1:");
    AddClass(q.get(), "Fine sand", "$2:")->LayerResult()->SetResultExpression(S("2*1.5"));
    AddClass(q.get(), "Sand", "$3:");
    AddClassification(q.get(), "Classes", "1,2,3");
    return q;
  }

  QString System;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  TVClass_Table* Table = nullptr;
};

}  // namespace

// The files of the search folders list as name and index; a selection text names its
// file by the index in its last brackets; the stored extra folders follow the system
// folder.
TEST_F(LayerQueryRegistryTest, ListsTheFilesOfTheSearchFoldersBySelectionText) {
  // B is saved before A, yet the list below has A at index 0, so the indexes follow the sorted
  // names and not the order of creation.
  SandQuery()->SaveVardokClassToFile(System + S("B.VLQ"));
  SandQuery()->SaveVardokClassToFile(System + S("A.VLQ"));
  // Neither the file in the subfolder nor the one with another extension may turn up in the list,
  // which would shift the indexes.
  ASSERT_TRUE(QDir().mkpath(System + S("SUB")));
  SandQuery()->SaveVardokClassToFile(System + S("SUB/C.VLQ"));
  WriteFile(System + S("A.VSQ"), "other");

  TSVQ_LayerQueries registry;
  EXPECT_EQ(registry.SearchFolders, System) << "no extra folders stored";
  QStringList list{S("kept")};
  // The names are appended, so the entry already in the list stays. GetOperations further down
  // behaves differently and replaces the list it is given.
  registry.GetLayerQueriesList(list);
  EXPECT_EQ(list, QStringList({S("kept"), S("A [0]"), S("B [1]")}));
  EXPECT_EQ(QFileInfo(registry.GetIndexFileName(S("B [1]"))).fileName(), S("B.VLQ"));
  // The bad texts are one without brackets, one whose index is no number, one just past the last
  // index 1, and a negative one. They give an empty file name, not an error.
  for (const char* text : {"B", "B [x]", "B [2]", "B [-1]"})
    EXPECT_EQ(registry.GetIndexFileName(S(text)), QString()) << text;
  EXPECT_EQ(QFileInfo(registry.GetIndexFileName(S("A [9] [0]"))).fileName(), S("A.VLQ")) << "the last brackets";

  QStringList operations{S("old")};
  registry.GetOperations(S("B [1]"), vlqo_class, operations, qlcb_all);
  // The number behind an operation is its id, counted from 1, unlike the index behind a file name,
  // which starts at 0.
  EXPECT_EQ(operations, QStringList({S("Classes [1]")}));
  // An unknown selection text still clears the list, so entries of the file chosen before cannot
  // remain.
  registry.GetOperations(S("none"), vlqo_class, operations, qlcb_all);
  EXPECT_TRUE(operations.isEmpty());

  // A new file is found while the new search stays pending.
  SandQuery()->SaveVardokClassToFile(System + S("0.VLQ"));
  // The three files are 0, A and B.
  EXPECT_EQ(registry.GetFileNames().size(), 3);

  // Extra folders: the system folder's line is not stored, empty lines are.
  const QString extra = Folder() + S("EXTRA");
  ASSERT_TRUE(QDir().mkpath(extra));
  SandQuery()->SaveVardokClassToFile(extra + S("/D.VLQ"));
  // The empty third entry reaches the stored settings as P1 but not SearchFolders, which joins
  // only the two real folders with a semicolon.
  registry.SetSearchPath({System, extra, QString()});
  EXPECT_EQ(registry.SearchFolders, System + u';' + extra);
  EXPECT_TRUE(registry.DoNewSearch);
  EXPECT_EQ(RegReadString(S("ChildWindows\\VLQEDIT"), S("SearchPath"), S("P0"), S("?")), extra);
  // The default "?" would come back if P1 had not been stored, so the empty result shows that an
  // empty line was really written.
  EXPECT_EQ(RegReadString(S("ChildWindows\\VLQEDIT"), S("SearchPath"), S("P1"), S("?")), QString());
  EXPECT_EQ(registry.GetFileNames().size(), 4);
  // The letter case is flipped so that the text surely differs from the listed one: a path already
  // all in lower case is passed in upper case, otherwise in lower case.
  registry.AddSearchPath(extra.toLower() == extra ? extra.toUpper() : extra.toLower());
  EXPECT_EQ(registry.SearchFolders, System + u';' + extra) << "a listed folder, compared without case";

  // A second registry sees the extra folder only through the stored user settings, as the two
  // share no object.
  TSVQ_LayerQueries next;
  EXPECT_EQ(next.SearchFolders, System + u';' + extra);

  // A folder that does not exist adds no files.
  registry.AddSearchPath(Folder() + S("MISSING"));
  // The missing folder still joins the search path; only its contribution to the file count is
  // nil, which stays at the four files 0, A, B and D.
  EXPECT_EQ(registry.SearchFolders, System + u';' + extra + u';' + Folder() + S("MISSING"));
  EXPECT_EQ(registry.GetFileNames().size(), 4);
}

// A file of version 8 holds its texts in the system code page and loads through the
// current reader; one of version 7 is the older record form and is converted.
TEST_F(LayerQueryRegistryTest, OlderFileVersionsLoadThroughTheRegistry) {
  auto original = SandQuery();
  // The umlaut lies outside ASCII, so the name comes back intact only if the old file's texts are
  // decoded in their own format. The dash is turned into a plain hyphen before it is stored, hence
  // the hyphen in the expected name.
  original->FindLayer(1)->SetLayerName(S("Kies, gerundet (Körnung 2–63 mm)").replace(u'–', u'-'));
  original->FindLayer(2)->LayerResult()->SetResultParams(S("K=1,5\r\nM=2"));
  TVardokStream current;
  original->SaveVardokClassToStream(current);
  const QByteArray v8bytes = StreamToVersion8(current.Data());
  ASSERT_FALSE(v8bytes.isEmpty());
  WriteFile(Folder() + S("V8.VLQ"), v8bytes);

  TSVQ_LayerQueries registry;
  TVClass_SVQ_LayerQuery* v8 = registry.LoadLayerQuery(Folder() + S("V8.VLQ"), true);
  ASSERT_NE(v8, nullptr);
  // Comparing the two JSON texts covers the whole query at once, so a property lost in the
  // conversion shows up even though no line here names it.
  EXPECT_EQ(v8->SaveToClassJSONString(), original->SaveToClassJSONString());
  EXPECT_EQ(v8->FindLayer(1)->LayerName(), S("Kies, gerundet (Körnung 2-63 mm)"));
  // The string format is global state that loading an older file changes for a while. Were it left
  // changed, streams handled later in the same process would use the wrong text format.
  EXPECT_EQ(StreamStringFormat(), 3) << "the Unicode mode is back";

  // The classes of the older record form have to be registered before the version 7 file is loaded
  // further down.
  RegisterLegacyStreamClasses();
  TLegacyBuilder b;
  // Writes the head of a collection with its item count; exactly n items have to follow, because
  // the record carries no names by which a reader could find its place again.
  auto coll = [&](qint32 n) -> TLegacyBuilder& { return b.Id(50).I32(n); };
  auto searchDef = [&](const char* def) -> TLegacyBuilder& { return b.Id(3607).Str(def).Str("").Str(""); };
  // From here on the calls lay down one sequential binary record. The order and the width of each
  // value (B, W16, I32 and so on) are the format itself, so a call left out or swapped shifts what
  // is read after it.
  b.Id(3613).Header("Vardok-VLQOBJECT", 7, 0).Desc("LAY").Desc("VARDDEF");
  b.Id(3609);
  coll(1);
  b.Id(3608).W16(1).Str("Kies").I32(0).Str("PETRO");
  searchDef("G");
  b.B(0).B(0).B(0).B(0);
  searchDef("");
  b.B(0);
  searchDef("");
  b.B(0);
  searchDef("");
  b.B(0);
  searchDef("");
  b.Id(3611);
  coll(1);
  // The class has id 1 and the definition "$1:", which ties it to the clause "Kies" written above;
  // the classification below lists it as "1".
  b.Id(3610).W16(1).Str("Gravel").I32(0).Str("$1:").B(0).B(0).Str("").B(0).Str("").B(0);
  // The first number is the sign index that the test reads back as MainSignIndex.
  b.I16(12).U32(0xFF).U32(0xFFFFFF).U32(0).Str("");
  b.Id(3620);
  coll(1);
  b.Id(3612).W16(1).Str("Classes").Str("1");
  b.Desc("").Dbl(45000.5);
  // The remaining collections are written with a count of 0. They cannot be left out, since the
  // record is read in sequence.
  for (quint16 id : {3616, 3621, 3619, 3622, 3627}) {
    b.Id(id);
    coll(0);
  }
  WriteFile(Folder() + S("V7.VLQ"), b.Bytes());
  TVClass_SVQ_LayerQuery* v7 = registry.LoadLayerQuery(Folder() + S("V7.VLQ"), true);
  ASSERT_NE(v7, nullptr);
  EXPECT_EQ(v7->ObjectTypeDesc(), S("LAY"));
  ASSERT_NE(v7->FindClausel(1), nullptr);
  EXPECT_EQ(v7->FindClausel(1)->ClauselDef()->SingleDef(), S("G"));
  EXPECT_EQ(v7->FindLayer(1)->LayerSign()->MainSignIndex(), 12);

  // The converted query classifies like one written today.
  TVClass_Record* gravel = AddLayer(0, 0, "", "2", "G");
  AddLayer(1, 0, "", "3", "fS");
  // The query has to be bound to the object's layer table before it can classify; the other tests
  // that classify directly make the same call first.
  v7->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")));
  TSVO_QSchichten result;
  ASSERT_EQ(v7->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, result), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 2);
  TSVO_VLQExecuteResult r;
  result.Schichten.At(0)->MSchicht.GetExecuteResult(r);
  EXPECT_EQ(r.MainID, 1);
  // The result points at the caller's own record and holds no copy, so the table must outlive it.
  EXPECT_EQ(r.PLayerRecord, gravel);
  result.Schichten.At(1)->MSchicht.GetExecuteResult(r);
  // MainID 0 means that no class holds: the converted query has only a clause for G, and this
  // layer is fS.
  EXPECT_EQ(r.MainID, 0);
}

// Syntax classes come from the system library for object types that allow objects;
// the check names the first faulty-description class that holds, and a table no
// classification names is not checked.
TEST_F(LayerQueryRegistryTest, SyntaxClassesCheckTheLayerTablesTheyName) {
  auto syntax = SandQuery();
  // In a syntax class the operation's name is the layer table it checks, and the class names serve
  // as the messages shown to the user.
  syntax->FindClassification(1)->SetOperationName(S("LAYCOMP"));
  syntax->FindLayer(3)->SetLayerName(S("Sand needs a grain size"));
  // Class 2 is left out of the list. The layer fS meets classes 2 and 3, so the check has to
  // answer with the name of class 3 and not with "Fine sand".
  SetIDs(syntax->FindClassification(1)->IDs(), "3,1");
  syntax->SaveVardokClassToFile(Folder() + S("LAY.VLS"));
  auto other = SandQuery("ATT");
  // The file name is the object type with the extension VLS. This one exists and is readable, so
  // the null result for ATT below comes from the type's options alone.
  other->SaveVardokClassToFile(Folder() + S("att.vls"));
  Defs->FindObjectType(S("ATT"))->SetOptions(1u << 5);  // a graphic attribute allows no objects
  ASSERT_FALSE(Defs->FindObjectType(S("ATT"))->AllowCreateObject());

  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(Defs.get());
  // The descriptor is looked up without regard to case.
  ASSERT_NE(registry.GetSyntaxClass(S("Lay")), nullptr);
  EXPECT_TRUE(registry.GetSyntaxClass(S("LAY"))->IsSyntax);
  EXPECT_EQ(registry.GetSyntaxClass(S("ATT")), nullptr);

  const TVardokObjectLayerQueryInfo info = Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"));
  TVClass_Record* gravel = AddLayer(0, 0, "", "1", "G");
  TVClass_Record* sand = AddLayer(1, 0, "", "2", "fS");
  TVClass_Record* plain = AddLayer(2, 0, "", "3", "Ms");
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(info, Table, gravel), S("Gravel"));
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(info, Table, sand), S("Sand needs a grain size"));
  // The code Ms meets neither clause, and the empty text says that no fault was found. The same
  // empty text comes back below when nothing was checked at all, so a caller cannot tell the two
  // apart.
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(info, Table, plain), QString());

  // The loaded syntax class is changed in place and the next check already follows it: with no
  // operation named LAYCOMP the id is -1 and the gravel layer is no longer reported.
  registry.GetSyntaxClass(S("LAY"))->FindClassification(1)->SetOperationName(S("OTHER"));
  EXPECT_EQ(registry.GetSyntaxOperationID(S("LAY"), S("LAYCOMP")), -1);
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(info, Table, gravel), QString());

  TVardokObjectLayerQueryInfo foreign = info;
  // An object type without a syntax class is treated as unchecked, not as an error.
  foreign.ObjectDescriptor = S("NONE");
  EXPECT_EQ(registry.SVQMain_CheckSchichtSyntaxVLS(foreign, Table, gravel), QString());
}

// The preview describes the main layer and each sub-layer in a block of its own: the
// classes that hold, the value of the first, and the clauses that held.
TEST_F(LayerQueryRegistryTest, PreviewDescribesTheMainLayerAndEachSubLayer) {
  SandQuery()->SaveVardokClassToFile(System + S("SAND.VLQ"));
  TVClass_Record* main = AddLayer(1, 0, "0", "4", "fS");
  // The sub-layer has no bottom of its own, and its heading below shows 4.00, taken from the main
  // layer.
  AddLayer(1, 1, "1", "", "G");
  TSVQ_LayerQueries registry;
  const QString file = System + S("SAND.VLQ");
  const TVardokObjectLayerQueryInfo info = Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"));
  QString signDesc;
  TLayerSign sign;
  QStringList text{S("before")};
  // An unknown operation id returns false and leaves the output arguments untouched, whereas an
  // unknown file throws at the end of this test.
  EXPECT_FALSE(registry.SVQMain_LayerQueryPreview(file, 7, info, Table, main, signDesc, sign, text));
  EXPECT_EQ(text, QStringList({S("before")}));
  EXPECT_TRUE(signDesc.isEmpty());

  ASSERT_TRUE(registry.SVQMain_LayerQueryPreview(file, 1, info, Table, main, signDesc, sign, text));
  EXPECT_EQ(signDesc, S("VARDDEF"));
  // The fine sand layer is in classes 2 and 3, whose signs AddClass numbered 12 and 13.
  ASSERT_EQ(sign.MainSignsC, 2);
  EXPECT_EQ(sign.MainSigns[0].Index, 12);
  EXPECT_EQ(sign.MainSigns[1].Index, 13);
  // A line of 120 hyphens and an empty line end each block. A layer gets two blocks, first its
  // classes with the value line, then the clauses that held.
  const QString rule(120, u'-');
  const QString mainHead = GetMsgText(2659) + S(" (0.00 - 4.00) ");
  const QString subHead = GetMsgText(2660) + S(" 1 (1.00 - 4.00) ");
  // The value 3.00 is that of class 2, the first true one, from 2*1.5. Gravel has no expression,
  // so its value line shows a hyphen instead of a number.
  const QStringList expected{
      S("before"),
      mainHead + GetMsgText(4089) + u':', QString(),
      S("0002: Fine sand"), S("0003: Sand"),
      GetMsgText(4430) + S(": 3.00"),
      rule, QString(),
      mainHead + GetMsgText(4085) + u':', QString(),
      S("0002: is fS"), S("0003: is %S"),
      rule, QString(),
      subHead + GetMsgText(4089) + u':', QString(),
      S("0001: Gravel"),
      GetMsgText(4430) + S(": -"),
      rule, QString(),
      subHead + GetMsgText(4085) + u':', QString(),
      S("0001: is G"),
      rule, QString()};
  EXPECT_EQ(text, expected);

  // Depths and values follow the system's decimal separator.
  const TDateFormatSettings saved = *DateFormatSettings();
  // The saved settings are a copy by value, so installing the changed ones cannot alter them.
  TDateFormatSettings comma = saved;
  comma.DecimalSeparator = u',';
  SetDateFormatSettings(comma);
  QStringList local;
  registry.SVQMain_LayerQueryPreview(file, 1, info, Table, main, signDesc, sign, local);
  // The settings are put back before anything is asserted, because a failed ASSERT leaves the test
  // at once and the comma would carry over into later tests.
  SetDateFormatSettings(saved);
  ASSERT_EQ(local.size(), expected.size() - 1);
  EXPECT_EQ(local.at(0), GetMsgText(2659) + S(" (0,00 - 4,00) ") + GetMsgText(4089) + u':');
  EXPECT_EQ(local.at(4), GetMsgText(4430) + S(": 3,00"));
  EXPECT_THROW(registry.SVQMain_LayerQueryPreview(System + S("NONE.VLQ"), 1, info, Table, main, signDesc, sign, text),
               EVardokError);
}

namespace {

// One clause tested against description texts of the SEP3 petrography dictionary.
struct TClauseCase {
  const char* Def;
  // The transition kind rules which other main codes may stand beside the one searched for; the
  // two flags that follow say by which kind of link they may be joined.
  TSVQ_CodePosMain Transition;
  bool AllowTransition;
  bool AllowSequence;
  const char* OnlyExcept;  // the only-allowed members ("" none)
  TSVQ_CodePosAttr Attributes;
  const char* Text;
  bool Holds;
};

}  // namespace

TEST_F(LayerQueryRegistryTest, ClausesMatchCodesByPositionTransitionAndAttribute) {
  // One code text is tried against several settings. With qcpm_must and transitions allowed,
  // "G-fS" holds but "G,fS" does not, as a comma makes no transition. With mS as the only
  // permitted neighbour, "G-mS" holds and "G-fS-mS" fails because of fS. For attributes, "G(u)"
  // satisfies qcpa_must and violates qcpa_ohne. An empty definition holds for an empty text and
  // for nothing else tried here.
  const TClauseCase cases[] = {
      {"G%", qcpm_egal, false, false, "", qcpa_egal, "G", true},
      {"G%", qcpm_egal, false, false, "", qcpa_egal, "fS", false},
      {"INTREE(G),Ms", qcpm_egal, false, false, "", qcpa_egal, "mS", true},
      {"INTREE(G),Ms", qcpm_egal, false, false, "", qcpa_egal, "gS", false},
      {"G", qcpm_allein, false, false, "", qcpa_egal, "G-fS", false},
      {"G", qcpm_allein, false, false, "", qcpa_egal, "G", true},
      {"G", qcpm_must, true, false, "", qcpa_egal, "G,fS", false},
      {"G", qcpm_must, true, false, "", qcpa_egal, "G-fS", true},
      {"G", qcpm_can, false, false, "", qcpa_egal, "G-fS", false},
      {"G", qcpm_can, false, false, "", qcpa_egal, "G", true},
      {"G", qcpm_must, true, false, "mS", qcpa_egal, "G-fS-mS", false},
      {"G", qcpm_must, true, false, "mS", qcpa_egal, "G-mS", true},
      {"G", qcpm_egal, false, false, "", qcpa_must, "G", false},
      {"G", qcpm_egal, false, false, "", qcpa_must, "G(u)", true},
      {"G", qcpm_egal, false, false, "", qcpa_can, "G", true},
      {"G", qcpm_egal, false, false, "", qcpa_ohne, "G(u)", false},
      {"", qcpm_egal, false, false, "", qcpa_egal, "", true},
      {"G", qcpm_egal, false, false, "", qcpa_egal, "", false},
      {"", qcpm_egal, false, false, "", qcpa_egal, "G", false},
  };
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  TVClass_SVQ_Clausel* c = AddClause(q.get(), "PETRO", "");
  auto tree = TVardokTreeSEP3::CreateRoot();
  // One clause object serves all the cases, so the loop sets every property the table varies; one
  // left out would keep its value from the case before.
  for (const TClauseCase& k : cases) {
    c->ClauselDef()->SetSingleDef(S(k.Def));
    c->ClauselTransition()->SetClauselTransition(k.Transition);
    c->ClauselTransition()->SetAllowTransition(k.AllowTransition);
    c->ClauselTransition()->SetAllowSequence(k.AllowSequence);
    c->ClauselTransition()->ClauselMainOEDef()->SetSingleDef(S(k.OnlyExcept));
    c->ClauselAttributes()->SetClauselAttributes(k.Attributes);
    // Prepare has to run again after the setters and before the test, since the clause's
    // definitions have just changed.
    c->Prepare();
    EXPECT_EQ(c->ClauselTrue(tree.get(), S("S3PETRO"), S(k.Text), true), k.Holds) << k.Def << " in " << k.Text;
  }

  // The first of several search definitions that matches a record's field.
  TVClass_Record* r = AddLayer(0, 0, "", "1", "fS");
  const TVClass_TableStructure* s = Table->GetTableStructure();
  // This clause has no field or definition of its own; both come in as arguments. The result is
  // the index of the first definition that matches, counted from 0: fS fails "G%" and meets "%S",
  // which gives 1.
  auto single = TVClass_SVQ_Clausel::CreateRoot();
  EXPECT_EQ(single->ExecuteSingleClausel(r, s, S("petro"), {S("G%"), S("%S")}), 1);
  EXPECT_EQ(single->ExecuteSingleClausel(r, s, S("PETRO"), {S("G%"), S("Ms")}), -1);
  // A field that the table lacks gives -1 just like a definition that does not match. The
  // lower-case name above shows that field names are compared without case.
  EXPECT_EQ(single->ExecuteSingleClausel(r, s, S("NOFIELD"), {S("G%")}), -1);
}

// The editor's parameter tree holds the layer table's fields, the head tables and the
// object type's calculated variables, in that order, each from the global definitions.
TEST_F(LayerQueryRegistryTest, FieldTreeOffersTheLayerTableHeadTablesAndVariables) {
  // A type whose layers layer queries classify (by its descriptor).
  object_test::AddStructure(Defs.get(), "SEPHEAD", "LOCHEAD", 1, 1u << 0, "ABDBSEP3", {"LONGNAME:C:60:0"});
  // The structures are registered under ABDBSEP3 because the query finds its layer table by the
  // object type's descriptor; the check of LayerTabDesc below depends on it.
  object_test::AddStructure(Defs.get(), "SEPLAYER", "LOCDEPTN", 2, 1u << 8, "ABDBSEP3", {"PETRO:C:40:0"});
  object_test::AddType(Defs.get(), "ABDBSEP3", {"SEPHEAD", "SEPLAYER"});
  auto* var = Defs->FindObjectType(S("ABDBSEP3"))->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
  var->SetDescriptor(S("LBEGA"));
  var->SetDisplayName(S("Top"));
  var->SetVarType(1);
  // FillFieldTreeView reads the global definitions and not those of an object. The pointer is
  // cleared right after the call, because Defs dies in TearDown, and the last part of the test
  // needs it to be null.
  SetGlobalObjectTypeDefinitions(Defs.get());
  auto q = SandQuery("ABDBSEP3");
  ASSERT_EQ(q->LayerTabDesc(), S("SEPLAYER"));
  auto tree = TVClass_VardokTree::CreateLocal();
  q->FillFieldTreeView(tree.get());
  SetGlobalObjectTypeDefinitions(nullptr);
  // The tree is flattened into text with two blanks per level, so the search text with its two
  // leading blanks finds PETRO below a parent node. A missing entry gives position -1, which the
  // comparisons of the order catch as well.
  QStringList lines;
  for (TVClass_VardokTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
    lines.append(QString(n->Level() * 2, u' ') + n->Text());
  const QString text = lines.join(u'\n');
  const qsizetype petro = text.indexOf(S("  PETRO   [PETRO]"));
  const qsizetype head = text.indexOf(S("[SEPHEAD]"));
  const qsizetype variable = text.indexOf(S("[%LBEGA]"));
  EXPECT_GE(petro, 0) << text.toStdString();
  EXPECT_GT(head, petro) << text.toStdString();
  EXPECT_GT(variable, head) << text.toStdString();

  // Without global definitions the tree stays empty.
  auto none = TVClass_VardokTree::CreateLocal();
  q->FillFieldTreeView(none.get());
  EXPECT_EQ(none->Items()->Count(), 0);
}

// The depth variables of a layer: thickness, depths and levels as they are, and with the
// depths corrected for inclination; a layer definition over them sees the layer's values.
TEST_F(LayerQueryRegistryTest, LayerDefinitionsSeeTheLayerDepthVariables) {
  TLTO_CalculatedLocTypeVars vars;
  // With a top of 1.0, a bottom of 2.5 and a level of 100, the plain values are 2.5-1 = 1.50 for
  // the thickness and 100-1 = 99.00 and 100-2.5 = 97.50 for the levels. The factor 2.0 turns the
  // depths into 2.00 and 5.00 and so the levels into 98.00 and 95.00.
  vars.SetLAYERInfo(1.0, 2.5, 100.0, 2.0, 2);
  const std::pair<qint32, const char*> values[] = {{2, "1.50"},   {15, "1.00"}, {16, "2.50"},
                                                   {17, "99.00"}, {18, "97.50"}, {46, "2.00"},
                                                   {47, "5.00"},  {48, "98.00"}, {49, "95.00"}};
  for (const auto& [id, value] : values) EXPECT_EQ(vars.GetValue(id), S(value)) << id;
  EXPECT_FALSE(vars.HasValue(19)) << "the sample levels are empty: no sample in context";
  EXPECT_EQ(vars.GetValue(19), QString());

  // The variable's value is the number of the depth variable it stands for, as in the table above:
  // 15 yields the layer's top and 2 its thickness.
  for (const auto& [name, kind] : {std::pair{"TOP", "15"}, std::pair{"THICK", "2"}}) {
    auto* var = Obj->VardokObjectDefinitions()->FindObjectTypeVars(S("LAY"))->AddClassToCollection<TVClass_ObjectTypeVar>();
    var->SetDescriptor(S(name));
    var->SetVarType(1);
    var->SetObjectTypeVarValue(S(kind));
  }
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("LAY"));
  // These definitions compare numbers and use no clause. A variable is written as $%NAME$ and
  // replaced by the value of the layer being tested.
  AddClass(q.get(), "Deep", "$%TOP$ >= 2");
  AddClass(q.get(), "Thick", "$%THICK$ > 1.5");
  AddClassification(q.get(), "Classes", "0");
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "3", "G");
  AddLayer(2, 0, "", "4", "G");
  q->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")));
  TSVO_QSchichten result;
  TSVO_QSSchicht probe;
  // The probe is filled by hand with record 1 and the numbers 1 and 3, so CalcLayerParams can be
  // tested without classifying a table. From these follow TOP = 1.0000 and THICK = 3-1 = 2.0000.
  probe.PLayerRecord = Table->GetRecord(1);
  probe.HG = 1;
  probe.LG = 3;
  QStringList params;
  bool failed = false;
  // The classification has to be prepared before CalcLayerParams is called on its own.
  q->PrepareClassification(1);
  q->CalcLayerParams(1, Table->GetTableStructure(), params, probe, failed);
  EXPECT_FALSE(failed);
  // An entry is the variable as it stands in the definition, a tab, and the value with four
  // decimals.
  EXPECT_EQ(params, QStringList({S("$%TOP$\t1.0000"), S("$%THICK$\t2.0000")}));
  ASSERT_EQ(q->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, result), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 3);
  // The layers are 0-1, 1-3 and 3-4. The first has top 0 and thickness 1 and meets neither class;
  // the second starts at 1 but is 2 thick, so class 2 holds; the third starts at 3, so class 1
  // holds.
  const qint32 expected[] = {0, 2, 1};
  for (qint32 i = 0; i < 3; ++i) {
    TSVO_VLQExecuteResult r;
    result.Schichten.At(i)->MSchicht.GetExecuteResult(r);
    EXPECT_EQ(r.MainID, expected[i]) << "layer " << i;
    EXPECT_TRUE(r.Unique) << "layer " << i;
  }
}

namespace {

// A query whose geothermic operation 1 values gravel layers by the classification's
// parameter K: K above the ground water, 2.5 K below it, K + 1 when the level is unknown;
// its legend has two ranges with their signs.
void WriteHeatQuery(const QString& AFile, const char* AUnknownWater = "$K$+1") {
  // AUnknownWater replaces just the expression for an unknown level, so a caller can have a file
  // whose values are negative. The parameter K=2 gives 2 above the water, 5 below it and 3 by
  // default for an unknown level.
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("LAY"));
  AddClause(q.get(), "PETRO", "G");
  AddClass(q.get(), "Gravel", "$1:")->LayerResult()->SetResultParams(S("K=2"));
  AddClassification(q.get(), "Classes", "1");
  auto* g = q->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
  g->SetGeothermicName(S("Heat"));
  g->SetBasisID(1);
  g->SetExpressionWithoutWater(S("$K$"));
  g->SetExpressionWithWater(S("$K$*2.5"));
  g->SetExpressionUnknownWater(S(AUnknownWater));
  // The two ranges end at 2.5 and 9.0 and differ in sign and colour, so the legend test can tell
  // which range became which code.
  for (const auto& [limit, index, color] : {std::tuple{2.5, 31, 0x0000FF}, std::tuple{9.0, 32, 0x00FF00}}) {
    auto* range = g->Legend()->AddClassToCollection<TVClass_RangeLegendItem>();
    range->SetMaxState(trltc_notEqual);
    range->SetMaxValue(limit);
    range->Sign()->SetVectorSign(S("VARDDEF"), index, color, 0xFFFFFF, 0);
  }
  q->SaveVardokClassToFile(AFile);
}

}  // namespace

// The layer-query variable of the macro language: the mean specific geothermic value of
// the record's parts, for the geothermic operation kind only.
TEST_F(LayerQueryRegistryTest, MacroVariableIsTheMeanGeothermicValueOfTheRecord) {
  const QString file = Folder() + S("HEAT.VLQ");
  WriteHeatQuery(file);
  // Here the value for an unknown level is 0-2 = -2.
  WriteHeatQuery(Folder() + S("COLD.VLQ"), "0-$K$");
  AddLayer(0, 0, "", "2", "fS");
  TVClass_Record* gravel = AddLayer(1, 0, "", "6", "G");
  TVClass_Record* sand = Table->GetRecord(0);
  TSVQ_LayerQueries registry;
  // The info is a copy, so the test can set and clear the ground-water level without touching the
  // object.
  TVardokObjectLayerQueryInfo info = Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"));
  info.HasGroundWaterLevel = false;

  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, 4, 1, info, Table, gravel), QString());
  // This must come before the first call with kind 5, which loads the file into the registry.
  EXPECT_EQ(registry.GetLayerQuery(file), nullptr) << "other kinds load nothing";
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, 5, 1, info, Table, gravel), S("3")) << "level unknown: K + 1";
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, 5, 1, info, Table, sand), QString()) << "no class, no value";
  // A missing operation gives an empty text, but a missing file throws, as the last line of the
  // test shows.
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, 5, 7, info, Table, gravel), QString()) << "no such operation";
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(Folder() + S("COLD.VLQ"), 5, 1, info, Table, gravel), QString())
      << "values summing to 0 or less";

  // Water at 3 m splits the layer 2-6 into 2-3 (K) and 3-6 (2.5 K): the mean of 2 and 5.
  info.HasGroundWaterLevel = true;
  info.GroundWaterLevel = 3;
  // The mean counts each part once and does not weigh it by thickness: (2+5)/2 = 3.5, where
  // weighting the parts of 1 m and 3 m would give 4.25.
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, 5, 1, info, Table, gravel), S("3.5"));
  EXPECT_THROW(registry.SVQMain_LOCVAR_Macro(Folder() + S("NONE.VLQ"), 5, 1, info, Table, gravel), EVardokError);
}

// A geothermic legend becomes an in-memory dictionary: one code per range, keyed by the
// range's sort id and drawn with its sign.
TEST_F(LayerQueryRegistryTest, GeothermicLegendBecomesAnInMemoryDictionary) {
  const QString file = Folder() + S("HEAT.VLQ");
  WriteHeatQuery(file);
  TSVQ_LayerQueries registry;
  // The legend of the geothermic operation with id 1 is entered under the given descriptor, and
  // the operation itself is returned so that the caller can use its name.
  TVClass_SVQ_Geothermic* g = registry.GeothermicLegendToDictionary(file, S("GEOLEGEND"), 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GeothermicName(), S("Heat"));
  TVClass_Dictionary* dic = VardokDictionaryRegistration->GetDictionaryByDescriptor(S("GEOLEGEND"));
  ASSERT_NE(dic, nullptr);
  ASSERT_EQ(dic->Codes()->Count(), 2);
  const struct {
    const char* Key;
    quint16 Sign;
    // The keys are the sort ids of the two ranges, counted from 1; the signs and colours are those
    // WriteHeatQuery gave them.
    quint32 Color;
  } expected[] = {{"1", 31, 0x0000FF}, {"2", 32, 0x00FF00}};
  for (const auto& e : expected) {
    TVClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(S(e.Key), false);
    ASSERT_NE(code, nullptr) << e.Key;
    const TVClass_DictionaryCodeSign* sign = code->CodeDefs()->DefaultCodeDef()->Sign();
    EXPECT_EQ(sign->Intensity(), 10) << e.Key;
    EXPECT_EQ(sign->Sign1(), e.Sign) << e.Key;
    EXPECT_EQ(sign->SignColor(), e.Color) << e.Key;
    EXPECT_EQ(sign->BackColor(), 0xFFFFFFu) << e.Key;
  }

  // A missing operation or file leaves the dictionary, empty.
  EXPECT_EQ(registry.GeothermicLegendToDictionary(file, S("GEOLEGEND"), 9), nullptr);
  ASSERT_NE(VardokDictionaryRegistration->GetDictionaryByDescriptor(S("GEOLEGEND")), nullptr);
  EXPECT_EQ(VardokDictionaryRegistration->GetDictionaryByDescriptor(S("GEOLEGEND"))->Codes()->Count(), 0);
  // Unlike the macro and the preview, this call answers a missing file with null and does not
  // throw.
  EXPECT_EQ(registry.GeothermicLegendToDictionary(Folder() + S("NONE.VLQ"), S("GEOLEGEND"), 1), nullptr);
}

// The fill sign and record columns of a classified layer: every true class is listed,
// the sign takes up to four, the value only when exactly one class holds.
TEST_F(LayerQueryRegistryTest, ResultLayersListTheirClassesAndShowUpToFourSigns) {
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("LAY"));
  AddClause(q.get(), "PETRO", "G");
  AddClause(q.get(), "PETRO", "fS");
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) AddClass(q.get(), name, "$1:");
  // All seven classes were created with the clause for G; moving class 2 to the clause for fS
  // leaves a gravel layer in classes 1, 3, 4, 5, 6 and 7.
  q->FindLayer(2)->SetLayerDef(S("$2:"));
  // Class 7 alone has a value, so an empty value column in the case "3; 7" must come from the
  // second true class beside it.
  q->FindLayer(7)->LayerResult()->SetResultExpression(S("7"));
  AddClassification(q.get(), "Five", "1,3,4,5,6");
  AddClassification(q.get(), "Two", "3,7");
  TVClass_Record* r = AddLayer(0, 0, "", "2", "G");
  // The result columns follow directly after the table's own fields: n holds the class ids, n+1
  // their names and n+2 the value.
  const qint32 n = Table->GetTableStructure()->FieldDefs()->Count();
  q->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")));

  const struct {
    qint32 Classification;
    qint32 Signs;
    quint8 Quantity;
    const char* IDs;
    const char* Names;
    const char* Value;
  } cases[] = {{1, 4, 4, "1; 3; 4; 5; 6", "A; C; D; E; F", ""}, {2, 2, 3, "3; 7", "C; G", ""}};
  for (const auto& c : cases) {
    TSVO_QSchichten result;
    // The same record is classified again for each case, so its result columns must hold the
    // latest result and nothing left from the one before.
    ASSERT_EQ(q->ClassifyLayerTable(c.Classification, Table, nullptr, false, 0, 0, false, result), vlqce_OK);
    const TSVO_QSSchicht& layer = result.Schichten.At(0)->MSchicht;
    TSVO_VLQExecuteResult e;
    layer.GetExecuteResult(e);
    // The main id is that of the first true class, here 1 or 3.
    EXPECT_EQ(e.MainID, c.Classification == 1 ? 1 : 3);
    EXPECT_FALSE(e.Unique);
    EXPECT_EQ(e.PLayerRecord, r);
    TLayerSign sign;
    layer.GetClassSign(q.get(), Table->GetTableStructure(), sign);
    ASSERT_EQ(sign.MainSignsC, c.Signs) << c.Classification;
    for (qint32 i = 0; i < c.Signs; ++i) EXPECT_EQ(sign.MainSigns[size_t(i)].Quantity, c.Quantity) << i;
    EXPECT_EQ(r->GetValue(n), S(c.IDs));
    EXPECT_EQ(r->GetValue(n + 1), S(c.Names));
    EXPECT_EQ(r->GetValue(n + 2), S(c.Value));
    auto ids = TVClass_IDList::CreateRoot();
    ids->AddIDs({3, 7});
    EXPECT_TRUE(layer.IsOneTrueLayerIDInList(ids.get()));
    // The question is whether all true classes are in the list, not whether all listed ids are
    // true. The first case has classes 1, 4, 5 and 6 outside {3, 7} and fails; the second has
    // exactly 3 and 7.
    EXPECT_EQ(layer.AllTrueLayerIDsInList(ids.get()), c.Classification == 2);
    EXPECT_EQ(layer.FirstTrueLayer(q.get()), q->FindLayer(c.Classification == 1 ? 1 : 3));
  }

  // One class alone: one sign of quantity 1 and the class's value.
  AddClassification(q.get(), "One", "7");
  TSVO_QSchichten one;
  // This classification was added third, hence the id 3; its one class is number 7, whose sign is
  // 7+10 = 17.
  ASSERT_EQ(q->ClassifyLayerTable(3, Table, nullptr, false, 0, 0, false, one), vlqce_OK);
  TLayerSign sign;
  one.Schichten.At(0)->MSchicht.GetClassSign(q.get(), Table->GetTableStructure(), sign);
  ASSERT_EQ(sign.MainSignsC, 1);
  EXPECT_EQ(sign.MainSigns[0].Quantity, 1);
  EXPECT_EQ(sign.MainSigns[0].Index, 17);
  EXPECT_EQ(r->GetValue(n + 2), S("7.0000"));
  TSVO_VLQExecuteResult e;
  one.Schichten.At(0)->MSchicht.GetExecuteResult(e);
  EXPECT_TRUE(e.Unique);
  EXPECT_FALSE(e.ExprError);
  EXPECT_DOUBLE_EQ(e.ExprValue, 7);
}

// Packet and sequence results take their uniqueness from the detail records; detail
// values combine by the format; entries and details move in order.
TEST(LayerQueryResultLayers, DetailsDecideUniquenessAndCombineTheirValues) {
  // A new result counts as unique but its value as an error, so a value must not be used until a
  // calculation has cleared the flag.
  TSVO_VLQExeResult fresh;
  EXPECT_TRUE(fresh.VLQExecuteResult.Unique);
  EXPECT_TRUE(fresh.VLQExecuteResult.ExprError);
  TSVO_QSSchicht packet;
  EXPECT_TRUE(packet.PaketExprError);
  EXPECT_TRUE(packet.GeothermicValueError);

  TSVO_QSSchicht a, b;
  a.HG = 1;
  a.LG = 3;
  b.HG = 3;
  b.LG = 4;
  // The packet takes in the results of its two layers as details, which GetGeneralResult later
  // searches for one that is not unique.
  packet.AddExecuteResultToGenDetails(&a);
  packet.AddExecuteResultToGenDetails(&b);
  packet.PaketID = 4;
  packet.PaketExprValue = 2.5;
  packet.PaketExprError = false;
  TSVO_VLQExecuteResult r;
  // Id and value come from the packet's own fields, while uniqueness is worked out from the
  // details at each call: changing one of them below changes the answer.
  packet.GetGeneralResult(r);
  EXPECT_EQ(r.MainID, 4);
  EXPECT_TRUE(r.Unique);
  EXPECT_DOUBLE_EQ(r.ExprValue, 2.5);
  EXPECT_FALSE(r.ExprError);
  packet.GenDetails.At(1)->VLQExecuteResult.Unique = false;
  packet.GetGeneralResult(r);
  EXPECT_FALSE(r.Unique) << "one non-unique layer inside";

  packet.GetFolgeResult(r);
  EXPECT_TRUE(r.Unique) << "no sequence: unique whatever the details";
  // Only with a sequence id do the details count for the sequence result. It keeps its error flag
  // although the packet has a valid value, because that value belongs to the packet and not to the
  // sequence.
  packet.FolgeID = 2;
  packet.GetFolgeResult(r);
  EXPECT_FALSE(r.Unique);
  EXPECT_EQ(r.MainID, 2);
  EXPECT_TRUE(r.ExprError);

  TSVO_QSSchicht sequence;
  // The packet's own result has to be added before its details are moved, so that it comes ahead
  // of them: the list is then the packet with id 4, followed by a and b. Moving leaves the packet
  // without details.
  sequence.AddGeneralResultToGenDetails(&packet);
  sequence.MoveGenDetails(&packet);
  EXPECT_EQ(packet.GenDetails.Count(), 0);
  ASSERT_EQ(sequence.GenDetails.Count(), 3);
  EXPECT_EQ(sequence.GenDetails.At(0)->VLQExecuteResult.MainID, 4);
  EXPECT_DOUBLE_EQ(sequence.GenDetails.At(1)->VLQExecuteResult.SLG, 3);
  EXPECT_DOUBLE_EQ(sequence.GenDetails.At(2)->VLQExecuteResult.SHG, 3);

  TVardokRealCollection values;
  // An empty collection gives 0 even for MAX, so the caller needs no test of its own.
  EXPECT_EQ(CalcGenDetailValue(values, S("MAX")), 0);
  for (const double v : {2.0, 5.0, 1.0}) values.Add(v);
  // The format is read without regard to case. Note that avg is not the mean: for 2, 5 and 1 it
  // gives 2, as does an empty format, while mean gives 8/3.
  const std::pair<const char*, double> formats[] = {
      {"max", 5}, {"MIN", 1}, {"Sum", 8}, {"mean", 8.0 / 3}, {"avg", 2}, {"", 2}};
  for (const auto& [format, expected] : formats) EXPECT_DOUBLE_EQ(CalcGenDetailValue(values, S(format)), expected) << format;

  TSVO_QSchichten list, more;
  auto entry = std::make_unique<TSVO_QMSchicht>();
  entry->SetHGLG(2, 5);
  EXPECT_DOUBLE_EQ(entry->RangeMaecht(), 3);
  EXPECT_DOUBLE_EQ(entry->MSchicht.Thickness(), 3);
  more.Schichten.Add(std::move(entry));
  more.Schichten.Add(std::make_unique<TSVO_QMSchicht>());
  list.Schichten.Add(std::make_unique<TSVO_QMSchicht>());
  // The entries are moved to the end of the list and change their owner: the one with the range 2
  // to 5 ends up at index 1, behind the entry already there, and the source is left empty.
  list.AddFrom(more);
  EXPECT_EQ(more.Schichten.Count(), 0);
  ASSERT_EQ(list.Schichten.Count(), 3);
  EXPECT_DOUBLE_EQ(list.Schichten.At(1)->MSchicht.LG, 5);
}

namespace {

// Q does the checking, so rules that need the whole query, such as whether a listed id exists, are
// applied to AObject. An empty text means that it passed.
QString QueryVerdict(TVClass_SVQ_LayerQuery* Q, TV_Vardok* AObject) {
  TTV_ValidInfo info;
  return Q->ClassIsValid(AObject, &info) ? QString() : info.ErrorMessage;
}

}  // namespace

// What the query protects from deletion, in the order of its tests, and the checks of
// its child objects that need the whole query.
TEST_F(LayerQueryRegistryTest, DeleteProtectionAndWholeQueryChecks) {
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("LAY"));
  AddClause(q.get(), "PETRO", "G");
  // The classes get the ids 1 to 6, and each name tells what will refer to the class or how it is
  // searched; the id lists below use these numbers.
  for (const char* name : {"Main only", "Confined", "Classified", "Classified too", "Packed", "Calculated"})
    AddClass(q.get(), name, "$1:");
  q->FindLayer(1)->LayerSearch()->SetLayerSearch(qls_mainonly);
  TVClass_SVQ_LayerSearch* confined = q->FindLayer(2)->LayerSearch();
  confined->SetLayerSub(qsu_can);
  // Class 2 demands class 1 as a sub-layer although class 1 is searched in main layers only. This
  // both protects class 1 from deletion and sets up the contradiction checked further down.
  SetIDs(confined->LayerSubMust(), "1");
  AddClassification(q.get(), "Classes", "3,4");
  TVClass_SVQ_Pakete* pakete = q->Definitions()->Pakete();
  // Packets 1, 2 and 3 hold the classes 3, 4 and 5, so class 3 is used by the classification and
  // by a packet, and class 5 by a packet only.
  for (const char* layers : {"3", "4", "5"}) {
    auto* p = pakete->AddClassToCollection<TVClass_SVQ_Paket>();
    p->SetPaketName(S("P") + S(layers));
    SetIDs(p->LayerList(), layers);
  }
  auto* folge = q->Definitions()->Folgen()->AddClassToCollection<TVClass_SVQ_Folge>();
  folge->SetFolgeName(S("Sequence"));
  // Packet 2 stands twice in the sequence; a repeated id is allowed.
  SetIDs(folge->PaketList(), "2,2");
  TVClass_SVQ_Execute* e = q->Execute();
  // Generalisation 1 names packet 1, while generalisation 2 holds just the wildcard, which
  // protects no particular packet.
  for (const char* ids : {"1", "0"}) {
    auto* g = e->Generalisations()->AddClassToCollection<TVClass_SVQ_Operation>();
    g->SetOperationName(S("G") + S(ids));
    SetIDs(g->IDs(), ids);
  }
  auto* profile = e->ProfileTypes()->AddClassToCollection<TVClass_SVQ_Operation>();
  profile->SetOperationName(S("Profile"));
  SetIDs(profile->IDs(), "1");
  auto* byPacket = e->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
  byPacket->SetCalculationBasis(qlc_paket);
  // This calculation refers to packet 3 and to generalisation 2 and so keeps both from being
  // deleted. The next one keeps the default basis, a layer class, and therefore protects class 6.
  byPacket->SetBasisID(3);
  byPacket->SetGeneralID(2);
  auto* byLayer = e->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
  byLayer->SetBasisID(6);

  const struct {
    TV_Vardok* Collection;
    TV_Vardok* Item;
    quint16 Message;  // 0: may be deleted
  } deletes[] = {
      {q->Definitions()->Folgen(), folge, 4516},
      {pakete, q->FindPaket(1), 4494},
      {pakete, q->FindPaket(2), 4512},
      {pakete, q->FindPaket(3), 4543},
      {e->Generalisations(), q->FindGeneralisation(2), 4566},
      {e->Generalisations(), q->FindGeneralisation(1), 0},
      {q->Definitions()->Layers(), q->FindLayer(1), 4399},
      {q->Definitions()->Layers(), q->FindLayer(3), 4464},
      {q->Definitions()->Layers(), q->FindLayer(5), 4465},
      {q->Definitions()->Layers(), q->FindLayer(6), 4548},
      {q->Definitions()->Layers(), q->FindLayer(2), 0},
      {e->Classifications(), q->FindClassification(1), 0},
      {e->ProfileTypes(), profile, 0},
  };
  for (const auto& d : deletes) {
    // The old text shows that the message is cleared when deletion is allowed.
    QString text = S("old");
    EXPECT_EQ(d.Collection->CanDeleteCollectionItem(d.Item, text), d.Message == 0) << d.Message;
    EXPECT_EQ(text, d.Message ? GetMsgText(d.Message) : QString()) << d.Message;
  }

  // Sub-layer lists: a main-only class cannot confine, a confining one cannot become
  // main-only, unknown ids are refused, a sub-layer-only search is not checked.
  EXPECT_EQ(QueryVerdict(q.get(), confined), GetMsgTextFmt(4410, {S("ID: 1 - Main only")}));
  EXPECT_EQ(QueryVerdict(q.get(), q->FindLayer(1)->LayerSearch()), GetMsgTextFmt(4409, {S("ID: 2 - Confined")}));
  // Class 3 exists and 9 does not, and one unknown id is enough to refuse the list. The new list
  // also drops class 1 and with it the contradiction above.
  SetIDs(confined->LayerSubMust(), "3,9");
  EXPECT_EQ(QueryVerdict(q.get(), confined), GetMsgText(4395));
  // The list still contains the unknown id 9, so the verdict changes through the kind of search
  // alone.
  confined->SetLayerSearch(qls_subonly);
  EXPECT_EQ(QueryVerdict(q.get(), confined), QString());
  SetIDs(q->FindGeneralisation(1)->IDs(), "9");
  EXPECT_EQ(QueryVerdict(q.get(), q->FindGeneralisation(1)), GetMsgText(4475));
  SetIDs(profile->IDs(), "9");
  EXPECT_EQ(QueryVerdict(q.get(), profile), GetMsgText(4518));
  SetIDs(folge->PaketList(), "0,3");
  EXPECT_EQ(QueryVerdict(q.get(), folge), QString()) << "the wildcard and an existing packet";

  // Agency-specific editing limits by the object type (case ignored).
  auto clausePos = TVClass_SVQ_ClauselTreePos::CreateRoot();
  auto search = TVClass_SVQ_LayerSearch::CreateRoot();
  auto sign = TVClass_GraphicSign::CreateRoot();
  const struct {
    const char* Type;
    bool Clause;
    bool Search;
  } limits[] = {{"LAY", true, true}, {"kevroda", false, false}, {"abdbwump", false, true},
                {"OTEMVUS", false, true}, {"PLOVSTV2", false, false}};
  for (const auto& l : limits) {
    // The limits follow the type the query has at the moment of the call, so one query object can
    // go through all the rows.
    q->SetObjectTypeDesc(S(l.Type));
    EXPECT_EQ(q->TreeViewUI_CanAddChildClass(clausePos.get()), l.Clause) << l.Type;
    EXPECT_EQ(q->TreeViewUI_CanAddChildClass(search.get()), l.Search) << l.Type;
    EXPECT_TRUE(q->TreeViewUI_CanAddChildClass(sign.get())) << l.Type;
  }
}

// The definition objects' own validity messages, in the order of their tests.
TEST_F(LayerQueryRegistryTest, DefinitionObjectsReportTheirFirstFault) {
  // The prepared query supplies classes 1 to 3, so references to class 1 can be resolved. The
  // objects under test are new and empty and are added beside them.
  auto q = SandQuery();
  TVClass_SVQ_Definitions* d = q->Definitions();
  TVClass_SVQ_Execute* e = q->Execute();
  auto* layer = d->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
  auto* packet = d->Pakete()->AddClassToCollection<TVClass_SVQ_Paket>();
  auto* folge = d->Folgen()->AddClassToCollection<TVClass_SVQ_Folge>();
  auto* clause = d->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
  auto* general = e->Generalisations()->AddClassToCollection<TVClass_SVQ_Operation>();
  auto* profile = e->ProfileTypes()->AddClassToCollection<TVClass_SVQ_Operation>();
  auto* calculation = e->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
  auto* classification = e->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  TVClass_SVQ_ClauselTransition* transition = clause->ClauselTransition();
  TVClass_SVQ_ClauselAttributes* attributes = clause->ClauselAttributes();

  // The steps build on each other: a change stays in force for the steps after it, and mending one
  // fault brings out the next test's message. They cannot be reordered or run singly.
  const struct {
    const char* What;
    // A std::function lets lambdas with different captures share one array; an empty one means the
    // object is checked as the earlier steps left it.
    std::function<void()> Change;
    TV_Vardok* Object;
    quint16 Message;  // 0: valid
  } steps[] = {
      {"layer without name", [] {}, layer, 1643},
      {"layer without definition", [&] { layer->SetLayerName(S("L")); }, layer, 4109},
      {"layer", [&] { layer->SetLayerDef(S("$1:")); }, layer, 0},
      {"packet without name", [] {}, packet, 1643},
      {"packet without layers", [&] { packet->SetPaketName(S("P")); }, packet, 4463},
      {"thickness limits reversed",
       [&] {
         // The limits are compared once this switch is on: 5 to 2 is refused, and the following
         // step accepts 5 to 5, so equal limits are valid.
         packet->PaketThickness()->SetLegeMaechtFest(true);
         packet->PaketThickness()->SetMinMaecht(5);
         packet->PaketThickness()->SetMaxMaecht(2);
       },
       packet->PaketThickness(), 4492},
      {"thickness limits", [&] { packet->PaketThickness()->SetMaxMaecht(5); }, packet->PaketThickness(), 0},
      {"single thickness 0", [&] { packet->PaketGeneral()->SetUseMaechtEinzel(true); }, packet->PaketGeneral(), 4498},
      {"single thickness", [&] { packet->PaketGeneral()->SetMaechtEinzel(0.5); }, packet->PaketGeneral(), 0},
      {"count 0", [&] { packet->PaketGeneral()->SetUseAnzahlEinzel(true); }, packet->PaketGeneral(), 4498},
      {"count", [&] { packet->PaketGeneral()->SetAnzahlEinzel(2); }, packet->PaketGeneral(), 0},
      {"sequence without name", [] {}, folge, 1643},
      {"depth range reversed",
       [&] {
         // The check of the depth range is switched on first; a minimum of 8 over a maximum of 3
         // is then the fault.
         folge->FolgeDepth()->SetTiefenCheck(true);
         folge->FolgeDepth()->SetTiefeMin(8);
         folge->FolgeDepth()->SetTiefeMax(3);
       },
       folge->FolgeDepth(), 4511},
      {"clause without name", [] {}, clause, 1643},
      {"clause without field", [&] { clause->SetClauselName(S("C")); }, clause, 4090},
      {"clause", [&] { clause->SetClauselField(S("PETRO")); }, clause, 0},
      {"transition without kind", [&] { transition->SetClauselTransition(qcpm_can); }, transition, 4118},
      {"transition unconfined",
       [&] {
         // With qcpm_can and neither link allowed the message was 4118. Allowing both without
         // naming any neighbouring code would restrict nothing, which gives 4447 until a
         // definition is set in the next step.
         transition->SetAllowTransition(true);
         transition->SetAllowSequence(true);
       },
       transition, 4447},
      {"transition confined", [&] { transition->ClauselMainMust()->SetSingleDef(S("U")); }, transition, 0},
      {"transition must", [&] { transition->SetClauselTransition(qcpm_must); }, transition, 0},
      {"attributes unconfined", [&] { attributes->SetClauselAttributes(qcpa_can); }, attributes, 4448},
      {"attributes confined", [&] { attributes->ClauselAttrMust()->SetSingleDef(S("u")); }, attributes, 0},
      {"classification without name", [] {}, classification, 1643},
      {"classification without layers", [&] { classification->SetOperationName(S("K")); }, classification, 4397},
      {"generalisation without packets", [&] { general->SetOperationName(S("G")); }, general, 4474},
      {"profile type without sequences", [&] { profile->SetOperationName(S("T")); }, profile, 4510},
      {"calculation without name", [] {}, calculation, 1643},
      {"layer calculation without layer", [&] { calculation->SetCalculationName(S("C")); }, calculation, 4564},
      {"calculation without formula", [&] { calculation->SetBasisID(1); }, calculation, 4541},
      {"calculation", [&] { calculation->SetExpression(S("$K$")); }, calculation, 0},
      {"multi-classification without list",
       [&] { calculation->SetCalculationBasis(qlc_MultiClassification); }, calculation, 8383},
  };
  for (const auto& s : steps) {
    s.Change();
    // A new info for each step keeps a message from an earlier step from passing as this one's.
    TTV_ValidInfo info;
    // The object checks itself here, without the query, in contrast to QueryVerdict, so only
    // faults that it can see in its own data are covered.
    const bool valid = s.Object->ClassIsValid(s.Object, &info);
    EXPECT_EQ(valid, s.Message == 0) << s.What;
    if (!valid) { EXPECT_EQ(info.ErrorMessage, GetMsgText(s.Message)) << s.What; }
  }
}
