// Layer queries run over a stored object's layer table: the evaluation of layer
// classifications per layer, the classification of the table with depth ranges and
// sub-layer rules, and the classes written into the records and the AGS legend.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "framework/config/vardok_config.h"
#include "data/objects/object_query_hooks.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "model/tables/log_pictures.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/grounddescriptions/sep3_fixture.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "object_fixture.h"

#include "layer_query_fixture.h"

using namespace layer_query_test;

// Each main layer and sub-layer gets the layer classifications whose clauses hold; a
// layer of two classes takes the lower id and is not unique, and its record carries
// both ids and names.
TEST_F(LayerQueryRunTest, ClassifiesEachLayerByItsClauses) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "3", "fS");
  AddLayer(1, 1, "", "2", "mS");
  AddLayer(2, 0, "", "8", "mS");
  AddLayer(3, 0, "", "9", "");
  TSVO_QSchichten result;
  ASSERT_EQ(Classify(result), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 4);
  EXPECT_EQ(TrueIDs(result.Schichten.At(0)->MSchicht), QList<int>({1}));
  EXPECT_EQ(TrueIDs(result.Schichten.At(1)->MSchicht), QList<int>({2, 3})) << "parts forbid class 4";
  EXPECT_EQ(TrueIDs(result.Schichten.At(2)->MSchicht), QList<int>({3, 4}));
  EXPECT_EQ(TrueIDs(result.Schichten.At(3)->MSchicht), QList<int>()) << "an empty field matches no clause";
  ASSERT_EQ(result.Schichten.At(1)->SubSchichten.Count(), 1);
  const TSVO_QSSchicht& sub = *result.Schichten.At(1)->SubSchichten.At(0);
  EXPECT_EQ(TrueIDs(sub), QList<int>({3, 4}));
  EXPECT_TRUE(sub.HGTCalc) << "the sub-layer's empty top is the main layer's";
  EXPECT_DOUBLE_EQ(sub.HG, 1.0);
  EXPECT_DOUBLE_EQ(sub.LG, 2.0);

  TSVO_VLQExecuteResult r;
  result.Schichten.At(1)->MSchicht.GetExecuteResult(r);
  EXPECT_EQ(r.MainID, 2);
  EXPECT_FALSE(r.Unique);
  TLayerSign sign;
  result.Schichten.At(1)->MSchicht.GetClassSign(Query.get(), Table->GetTableStructure(), sign);
  const qint32 n = Table->GetTableStructure()->FieldDefs()->Count();
  const TVClass_Record* rec = result.Schichten.At(1)->MSchicht.PLayerRecord;
  EXPECT_EQ(rec->GetValue(n), S("2; 3"));
  EXPECT_EQ(rec->GetValue(n + 1), S("Fine sand; Sand"));
  EXPECT_EQ(rec->GetValue(n + 2), QString());
  ASSERT_EQ(sign.MainSignsC, 2);
  EXPECT_EQ(sign.MainSigns[0].Index, 12);
  EXPECT_EQ(sign.MainSigns[0].Quantity, 3);
}

// The outcomes a query keeps from one run to the next follow a changed clause, a
// changed tree position and a dictionary that was unloaded or loaded anew.
TEST_F(LayerQueryRunTest, KeptOutcomesFollowChangedClausesAndDictionaries) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "2", "fS(u)");
  AddLayer(2, 0, "", "3", "G");
  auto classes = [&] {
    TSVO_QSchichten result;
    EXPECT_EQ(Classify(result), vlqce_OK);
    QList<QList<int>> all;
    for (const auto& e : result.Schichten) all << TrueIDs(e->MSchicht);
    return all;
  };
  using L = QList<QList<int>>;
  const auto reinstall = [&](std::initializer_list<TSEP3TestCode> ACodes) {
    VardokDictionaryRegistration->UnLoadDictionary(S("S3PETRO"));
    Install("S3PETRO", "(),-+/", ACodes, {{2, "Haupt", 2}, {30, "Attri", 0}});
  };
  const struct {
    const char* Step;
    std::function<void()> Change;
    L Expected;
  } steps[] = {
      {"first run", [] {}, L{{1}, {2, 3, 4}, {1}}},
      {"the same again", [] {}, L{{1}, {2, 3, 4}, {1}}},
      {"clause 1 looks for fS", [&] { Query->FindClausel(1)->ClauselDef()->SetSingleDef(S("fS")); },
       L{{}, {1, 2, 3, 4}, {}}},
      {"clause 2 only in attributes",
       [&] { Query->FindClausel(2)->ClauselTreePos()->SetClauselTreePosition(qcpt_attr); }, L{{}, {1, 3, 4}, {}}},
      {"dictionary unloaded", [&] { VardokDictionaryRegistration->UnLoadDictionary(S("S3PETRO")); }, L{{}, {}, {}}},
      {"dictionary loaded again",
       [&] { reinstall({{"G", "Kies", {2}, {10}, {30}}, {"fS", "Feinsand", {2}, {10}, {30}}, {"u", "schluffig", {30}, {10}, {}}}); },
       L{{}, {1, 3, 4}, {}}},
      {"dictionary replaced without fS",
       [&] { reinstall({{"G", "Kies", {2}, {10}, {30}}, {"u", "schluffig", {30}, {10}, {}}}); }, L{{}, {}, {}}},
  };
  for (const auto& step : steps) {
    step.Change();
    EXPECT_EQ(classes(), step.Expected) << step.Step;
  }
}

// Outcomes kept by the clause outcomes of a record follow changed layer definitions,
// also when the references change their order or count between runs.
TEST_F(LayerQueryRunTest, KeptOutcomesFollowChangedLayerDefinitions) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "2", "fS");
  AddLayer(2, 0, "", "3", "mS");
  using L = QList<QList<int>>;
  const struct {
    int Layer;
    const char* Def;
    L Expected;
  } steps[] = {
      {0, "", L{{1}, {2, 3, 4}, {3, 4}}},
      {1, "$3: AND NOT $2:", L{{}, {2, 3, 4}, {1, 3, 4}}},
      {2, "$2: OR $1:", L{{2}, {2, 3, 4}, {1, 3, 4}}},
      {4, "NOT $3:", L{{2, 4}, {2, 3}, {1, 3}}},
      {1, "$1:", L{{1, 2, 4}, {2, 3}, {3}}},
  };
  for (const auto& step : steps) {
    if (step.Layer) Query->FindLayer(step.Layer)->SetLayerDef(S(step.Def));
    TSVO_QSchichten result;
    ASSERT_EQ(Classify(result), vlqce_OK);
    L all;
    for (const auto& e : result.Schichten) all << TrueIDs(e->MSchicht);
    EXPECT_EQ(all, step.Expected) << step.Layer << " " << step.Def;
  }
}

// A classification keeps what it prepared from one object to the next: every change of the
// query in between (a numeric setting, the classification's ids, a class added, a name) is
// seen by the next run.
TEST_F(LayerQueryRunTest, AKeptRunFollowsEveryChangeOfTheQuery) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "2", "fS");
  AddLayer(2, 0, "", "3", "mS");
  using L = QList<QList<int>>;
  const struct {
    const char* Step;
    std::function<void()> Change;
    L Expected;
    const char* Names;  // written for the second layer
  } steps[] = {
      {"first run", [] {}, L{{1}, {2, 3, 4}, {3, 4}}, "Fine sand; Sand; Sand without parts"},
      {"gravel for sub-layers only", [&] { Query->FindLayer(1)->LayerSearch()->SetLayerSearch(qls_subonly); },
       L{{}, {2, 3, 4}, {3, 4}}, "Fine sand; Sand; Sand without parts"},
      {"the classification without sand", [&] { SetIDs(Query->Execute()->Classifications()->Item(0)->IDs(), "1,2,4"); },
       L{{}, {2, 4}, {4}}, "Fine sand; Sand without parts"},
      {"a class added to the query and the classification",
       [&] {
         AddClass(Query.get(), "Any", "$1: OR $2:");
         SetIDs(Query->Execute()->Classifications()->Item(0)->IDs(), "1,2,4,5");
       },
       L{{5}, {2, 4, 5}, {4}}, "Fine sand; Sand without parts; Any"},
      {"fine sand renamed", [&] { Query->FindLayer(2)->SetLayerName(S("Fine")); }, L{{5}, {2, 4, 5}, {4}},
       "Fine; Sand without parts; Any"},
  };
  for (const auto& step : steps) {
    step.Change();
    TSVO_QSchichten result;
    ASSERT_EQ(Classify(result), vlqce_OK) << step.Step;
    L all;
    for (const auto& e : result.Schichten) all << TrueIDs(e->MSchicht);
    EXPECT_EQ(all, step.Expected) << step.Step;
    // The classes written into the records, with the names read while the run lasts.
    ASSERT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_class, Table, 0, 0, true, 1, nullptr, nullptr, nullptr),
              vlqce_OK)
        << step.Step;
    const qint32 n = Table->GetTableStructure()->FieldDefs()->Count();
    EXPECT_EQ(result.Schichten.At(1)->MSchicht.PLayerRecord->GetValue(n + 1), S(step.Names)) << step.Step;
  }
}

// A run handed the object's information finds the ground-water level when a layer
// classification first asks for it: the classes are those of the level filled in at
// once, with a level from the general data and without one.
TEST_F(LayerQueryRunTest, GroundWaterLevelFoundWhenTheRunAsks) {
  AddLayer(0, 0, "", "2", "G");
  AddLayer(1, 0, "", "6", "G");
  AddClass(Query.get(), "Above water", "$1:")->LayerGroundWater()->SetGroundWater(qlw_oben);  // 5
  AddClass(Query.get(), "Below water", "$1:")->LayerGroundWater()->SetGroundWater(qlw_unten);  // 6
  SetIDs(Query->FindClassification(1)->IDs(), "1,5,6");
  Obj->TABLES_FindDataStructure(S("LAYHEAD"))->FieldDefs()->FindFieldDef(S("ZCOORDB"))->SetUseForSign(1, true);
  auto classes = [&](bool AWhenAsked) {
    Query->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"), AWhenAsked));
    TSVO_QSchichten result;
    EXPECT_EQ(Query->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, result), vlqce_OK);
    QList<QList<int>> all;
    for (const auto& e : result.Schichten) all << TrueIDs(e->MSchicht);
    return all;
  };
  using L = QList<QList<int>>;
  const struct {
    const char* Level;
    L Expected;
  } cases[] = {{"", L{{1}, {1}}}, {"2", L{{1, 5}, {1, 6}}}, {"3", L{{1, 5}, {1}}}, {"1", L{{1}, {1, 6}}}};
  for (const auto& c : cases) {
    Obj->GENDATA_SetFieldContent(S("ZCOORDB"), S(c.Level), true, false);
    double level = -1;
    EXPECT_EQ(Obj->GWATER_GetHighestValue(S("LAYCOMP"), level), *c.Level != 0) << c.Level;
    EXPECT_EQ(classes(false), c.Expected) << c.Level;
    EXPECT_EQ(classes(true), c.Expected) << c.Level;
  }
}

// With a depth range only the overlapping layers are classified, each with its part.
TEST_F(LayerQueryRunTest, DepthRangeKeepsTheOverlappingParts) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "3", "fS");
  AddLayer(2, 0, "", "8", "mS");
  TSVO_QSchichten result;
  ASSERT_EQ(Classify(result, true, 2, 5), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 2);
  const TSVO_QSSchicht& a = result.Schichten.At(0)->MSchicht;
  const TSVO_QSSchicht& b = result.Schichten.At(1)->MSchicht;
  EXPECT_EQ(std::vector<double>({a.RangeHG, a.RangeLG, a.HG, a.LG}), std::vector<double>({2, 3, 1, 3}));
  EXPECT_EQ(std::vector<double>({b.RangeHG, b.RangeLG, b.HG, b.LG}), std::vector<double>({3, 5, 3, 8}));
}

// Definitions over values and special references.
TEST_F(LayerQueryRunTest, DefinitionsOverValuesAndErrors) {
  TVClass_Record* empty = AddLayer(0, 0, "", "3", "G", "");
  TVClass_Record* wet = AddLayer(1, 0, "", "6", "G", "3.5");
  AddClass(Query.get(), "Wet", "$WATER$ > 2");  // 5
  AddClass(Query.get(), "Always", "$0:");       // 6
  AddClass(Query.get(), "Nothing", "");         // 7
  AddClass(Query.get(), "Above water", "$0:")->LayerGroundWater()->SetGroundWater(qlw_oben);  // 8
  SetIDs(Query->FindClassification(1)->IDs(), "1,5,6,7,8");
  TVardokObjectLayerQueryInfo info = Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"));
  info.HasGroundWaterLevel = true;
  info.GroundWaterLevel = 5;
  Query->SVQMain_InitLayerQueryExecute(info);
  TSVO_QSchichten result;
  ASSERT_EQ(Query->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, result), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 2);
  EXPECT_EQ(result.Schichten.At(0)->MSchicht.PLayerRecord, empty);
  EXPECT_EQ(TrueIDs(result.Schichten.At(0)->MSchicht), QList<int>({1, 6, 8})) << "an empty number is no error";
  for (const auto& c : result.Schichten.At(0)->MSchicht.CalcLay.CalculatedLayers) EXPECT_FALSE(c.LayerErr) << c.LayerID;
  EXPECT_EQ(result.Schichten.At(1)->MSchicht.PLayerRecord, wet);
  EXPECT_EQ(TrueIDs(result.Schichten.At(1)->MSchicht), QList<int>({1, 5, 6})) << "4 to 6 m reaches below the water";

  // A clause that does not exist fails every layer.
  Query->FindLayer(6)->SetLayerDef(S("$9:"));
  TSVO_QSchichten broken;
  EXPECT_EQ(Query->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, broken), vlqce_calc);
  ASSERT_EQ(broken.Schichten.Count(), 2);
  for (const auto& c : broken.Schichten.At(0)->MSchicht.CalcLay.CalculatedLayers) {
    // The empty number was given its value before the broken reference was met.
    EXPECT_EQ(c.LayerErr, c.LayerID != 5) << c.LayerID;
    EXPECT_FALSE(c.LayerTrue) << c.LayerID;
  }

  EXPECT_EQ(Query->ClassifyLayerTable(9, Table, nullptr, false, 0, 0, false, broken), vlqce_opid);
  Query->SetObjectTypeDesc(S("OTHER"));
  EXPECT_EQ(Query->ClassifyLayerTable(1, Table, nullptr, false, 0, 0, false, broken), vlqce_loctype);
}

// The sign entry point writes the classes into the records and leaves the pictures
// alone for operations it does not run.
TEST_F(LayerQueryRunTest, ClassificationSignWritesTheRecords) {
  TVClass_Record* r = AddLayer(0, 0, "", "2", "G");
  Query->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")));
  TSVO_LayerPics pics;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_calculation, Table, 0, 0, true, 1, nullptr, nullptr, &pics), vlqce_opid);
  EXPECT_EQ(pics.Count(), 0);
  ASSERT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_class, Table, 0, 0, true, 1, nullptr, nullptr, &pics), vlqce_OK);
  ASSERT_EQ(pics.Count(), 1);
  EXPECT_DOUBLE_EQ(pics.Item(0)->LG, 2.0);
  EXPECT_EQ(pics.Item(0)->FillSign.MainSignsC, 1);
  EXPECT_EQ(pics.Item(0)->FillSign.MainSigns[0].Index, 11);
  EXPECT_EQ(pics.Item(0)->VLQParams, nullptr);
  const qint32 n = Table->GetTableStructure()->FieldDefs()->Count();
  EXPECT_EQ(r->GetValue(n), S("1"));
  EXPECT_EQ(r->GetValue(n + 1), S("Gravel"));
  EXPECT_EQ(r->GetValue(n + 2), S("0.0000"));
}

namespace {

// A stored object "GDT" whose ground-description table "BOREHOLES" follows the
// configuration of that name; the AGS legend query lies in the system library.
class AGSLegendTest : public SEP3Fixture {
 protected:
  void SetUp() override {
    SEP3Fixture::SetUp();
    object_test::InitRegistry();
    CreateVardokConfig(Folder());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
    CreateVardokUGLConfigs();
    auto conf = TVClass_UGL_Conf::CreateRoot();
    auto* s = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
    s->SetStandardID(1);
    s->SetName(S("SEP"));
    auto* p = s->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
    p->SetPropertyID(3);
    p->SetDictionary(S("S3PETRO"));
    auto* g = s->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
    g->SetGUID(1);
    g->SetCode(S("G1"));
    g->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>()->SetPropertyID(3);
    conf->SaveVardokClassToFile(Folder() + S("BOREHOLES.UGL"));
    VardokUGLConfigs->CheckLoadUGL(Folder(), S("BOREHOLES"));

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    AddStructure(Defs.get(), "GDTHEAD", "LOCHEAD", 1, 1u << 0, "GDT", {"LONGNAME:C:60:0"});
    AddStructure(Defs.get(), "BOREHOLES", "LOCDEPTH", 2, 1u << 10, "GDT");
    AddType(Defs.get(), "GDT", {"GDTHEAD", "BOREHOLES"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("GDT"));
    auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(
        Obj->TABLES_TableNeeded(S("BOREHOLES"))->GetTableClassData());
    ASSERT_NE(gd, nullptr);
    Borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    for (const auto& [bottom, petro] : {std::pair{2.0, "fS"}, std::pair{5.0, "G"}}) {
      auto* l = Borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
      l->SetBottom(bottom);
      TVClass_UGL_GroundType* t = l->UGL_Description()->MainGroundType();
      t->SetGroundTypeID(1);
      t->PrepareNeededProperties(1, true);
      t->UGL_Properties()->FindProperty(3)->SetPropValue(S(petro));
    }
    CreateVardokLayerQueries(nullptr);
    InstallLayerQueryClassification();
  }
  void TearDown() override {
    FOnUGLClassifyLayerTable = nullptr;
    FreeVardokLayerQueries();
    Obj.reset();
    FreeVardokUGLConfigs();
    FreeVardokConfig();
    SEP3Fixture::TearDown();
  }

  TVClass_UGL_Description* Description(int AIndex) const {
    return Borehole->LayerData()->UGL_Layers()->Item(AIndex)->UGL_Description();
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  TVClass_UGL_Borehole* Borehole = nullptr;
};

}  // namespace

// The legend query of the system library classifies the borehole's layers; each
// layer's description then carries its class and legend number.
TEST_F(AGSLegendTest, LegendQueryClassifiesTheDescriptions) {
  EXPECT_EQ(Borehole->LayerData()->CalculateAGSLegend(QString()), GetMsgTextFmt(3692, {Folder() + S("AGSLEGEND.VLQ")}));
  EXPECT_EQ(Description(0)->VLQ_ID, QString());

  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  q->SetObjectTypeDesc(S("GDT"));
  AddClause(q.get(), "UGL_0001_0003", "fS");
  AddClass(q.get(), "Sand", "$1:")->LayerResult()->SetResultExpression(S("12"));
  AddClassification(q.get(), "1");
  q->SaveVardokClassToFile(Folder() + S("AGSLEGEND.VLQ"));

  EXPECT_EQ(Borehole->LayerData()->CalculateAGSLegend(QString()), QString());
  EXPECT_EQ(Description(0)->VLQ_ID, S("1"));
  EXPECT_EQ(Description(0)->VLQ_NAME, S("Sand"));
  EXPECT_EQ(Description(0)->VLQ_RESULT, S("12.0000"));
  EXPECT_EQ(Description(0)->AGSLegendNumber(), S("12"));
  EXPECT_EQ(Description(1)->VLQ_ID, QString());
  EXPECT_EQ(Description(1)->AGSLegendNumber(), QString());

  // A legend query of another object type reports its error kind as text.
  VardokLayerQueries()->LoadLayerQuery(Folder() + S("AGSLEGEND.VLQ"), true)->SetObjectTypeDesc(S("OTHER"));
  EXPECT_EQ(Borehole->LayerData()->CalculateAGSLegend(QString()), GetMsgText(4450));
}

// An object type's syntax class (".VLS" in the system library) names the faulty
// layer descriptions of its layer table; the stored objects ask it through their hooks.
TEST_F(LayerQueryRunTest, SyntaxClassNamesTheFaultyDescription) {
  CreateVardokConfig(Folder());
  VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
  auto syntax = TVClass_SVQ_LayerQuery::CreateRoot();
  syntax->SetObjectTypeDesc(S("LAY"));
  AddClause(syntax.get(), "PETRO", "G");
  AddClass(syntax.get(), "Gravel is not allowed here [PETRO]", "$1:");
  auto* o = syntax->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  o->SetOperationName(S("LAYCOMP"));
  SetIDs(o->IDs(), "1");
  syntax->SaveVardokClassToFile(Folder() + S("LAY.VLS"));
  CreateVardokLayerQueries(Defs.get());
  TVClass_Record* gravel = AddLayer(0, 0, "", "1", "G");
  TVClass_Record* sand = AddLayer(1, 0, "", "2", "fS");

  TSVQ_LayerQueries* registry = VardokLayerQueries();
  ASSERT_NE(registry->GetSyntaxClass(S("lay")), nullptr);
  EXPECT_EQ(registry->GetSyntaxOperationID(S("LAY"), S("LAYCOMP")), 1);
  EXPECT_EQ(registry->GetSyntaxOperationID(S("LAY"), S("OTHER")), -1);
  const TStoredObjectQueryHooks& hooks = StoredObjectQueryHooks();
  EXPECT_EQ(hooks.GetSyntaxOperationID(S("LAY"), S("LAYCOMP")), 1);
  EXPECT_EQ(hooks.CheckLayerSyntax(Obj.get(), Table, gravel), S("Gravel is not allowed here [PETRO]"));
  EXPECT_EQ(hooks.CheckLayerSyntax(Obj.get(), Table, sand), QString());

  QStringList text;
  QString signDesc;
  TLayerSign sign;
  EXPECT_TRUE(registry->SVQMain_LayerQueryPreview(Folder() + S("LAY.VLS"), 1, Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")),
                                                  Table, gravel, signDesc, sign, text));
  ASSERT_GE(text.size(), 3);
  EXPECT_TRUE(text.at(0).startsWith(GetMsgText(2659) + S(" (0.00 - 1.00) "))) << text.at(0).toStdString();
  EXPECT_EQ(text.at(2), S("0001: Gravel is not allowed here [PETRO]"));
  FreeVardokLayerQueries();
  FreeVardokConfig();
}
