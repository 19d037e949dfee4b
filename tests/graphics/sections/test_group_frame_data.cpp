// What a frame takes from its data: the scale and inclination from fields of its first
// object, its objects from a portal request's object ids, its frame queries as data
// sources, and the portal check of those queries against the members that use them.

#include <gtest/gtest.h>

#include <cmath>

#include "../../data/objects/object_fixture.h"
#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "graphics/document/portal.h"
#include "graphics/sections/frame_query.h"

namespace {

using S = QString;

// A frame as the frames of the data layer are: own scale parameters, frame queries, a
// first object; the query results it is connected to are kept as their object ids.
class TDataFrame : public TTestDepthFrame {
  VARDOK_CLASS(TDataFrame, TTestDepthFrame)

 public:
  TVClass_VQSingleQueries* GetDATA_FrameQueries() const override { return Queries.get(); }
  TVClass_LoadedVardokObject* GetDATA_FirstObject() const override { return First; }
  bool DATA_ConnectDataClass(TV_Vardok* ADataClass, TVClass_VQSingleQuery*, quint8 AConnectOptions) override {
    Connected.clear();
    ConnectOptions = AConnectOptions;
    auto* result = dynamic_cast<TVClass_VQResult*>(ADataClass);
    TVClass_VQResultObjects* objects = result ? result->Objects() : nullptr;
    for (qint32 i = 0; objects && i < objects->Count(); ++i) Connected << objects->Object(i)->ObjectIdent();
    return true;
  }

  std::unique_ptr<TVClass_VQSingleQueries> Queries = TVClass_VQSingleQueries::CreateRoot();
  TVClass_LoadedVardokObject* First = nullptr;
  QStringList Connected;
  quint8 ConnectOptions = 0;
};

// A member that takes its data from frame queries of these names.
class TSourceElement : public TTestElement {
  VARDOK_CLASS(TSourceElement, TTestElement)

 public:
  void DATA_HandleFrameQueryNames(const QString&, const QString&, QStringList* AList) override {
    if (AList) *AList += Sources;
  }
  QStringList Sources;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TDataFrame, TTestDepthFrame, 0)
VARDOK_IMPLEMENT_CLASS(TSourceElement, TTestElement, 0)

namespace {

class GroupFrameData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_test::InitRegistry();
    InstallElementDataServices();
  }
  void SetUp() override {
    Frame = Graphic->GetGraphicObjects()->AddClassToCollection<TDataFrame>();
    Frame->Basic()->SetIdent(VLOT_SObjectFrame);
  }
  // A borehole whose short name holds AValue, as the frame's first object.
  void FirstObjectWith(const QString& AValue) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("BOR"));
    o->GENDATA_SetFieldContent(S("SHORTNAME"), AValue, true, false);
    Loaded = TVClass_LoadedVardokObject::CreateRoot();
    Loaded->LoadedObject = o.release();
    Frame->First = Loaded.get();
  }
  void AddFrameQuery(const char* AName) { Frame->Queries->AddQuery()->SetQueryName(S(AName)); }
  TSourceElement* AddMember(const QStringList& ASources) {
    auto* e = Frame->GroupObjects()->AddClassToCollection<TSourceElement>();
    e->Sources = ASources;
    return e;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs = object_test::MakeDefinitions();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_LoadedVardokObject> Loaded;
  TDataFrame* Frame = nullptr;
};

TEST_F(GroupFrameData, TheScaleFieldSetsAWholeScaleBetween1And30000AndClearsTheAutomaticScales) {
  const struct {
    const char* Value;
    quint32 Scale;
    bool Taken;
  } cases[] = {
      {"500.5", 500, true},  // halves to the even neighbour
      {"501,5", 502, true},  // "," as decimal separator
      {"1", 1, true},
      {"30000", 30000, true},
      {"0.5", 1000, false},
      {"40000", 1000, false},
      {"-5", 1000, false},
      {"deep", 1000, false},
      {"", 1000, false},
  };
  TVClass_ScaleParams* sp = Frame->Scale.get();
  sp->SetScaleField(S("$SHORTNAME$"));
  for (const auto& c : cases) {
    FirstObjectWith(S(c.Value));
    sp->SetScale(1000);
    sp->SetAutoScale(true);
    sp->SetFitToPage(true);
    Frame->CALC_CheckScaleField();
    EXPECT_EQ(sp->Scale(), c.Scale) << c.Value;
    EXPECT_EQ(sp->AutoScale(), !c.Taken) << c.Value;
    EXPECT_EQ(sp->FitToPage(), !c.Taken) << c.Value;
  }
  // Without a first object nothing is read.
  Frame->First = nullptr;
  sp->SetScale(1000);
  Frame->CALC_CheckScaleField();
  EXPECT_EQ(sp->Scale(), 1000u);
}

TEST_F(GroupFrameData, TheAngleFieldGivesTheCosineOfTheInclination) {
  const struct {
    const char* Value;
    bool NullHorizontal;
    double Factor;
  } cases[] = {
      {"30", true, 0.5},  // 90 - 30: cos 60°
      {"60", false, 0.5},
      {"0", false, 1.0},
      {"45", false, std::cos(M_PI / 4)},
      {"90", false, 1.0},  // a vertical hole: the factor stays 1
      {"90", true, 1.0},   // ends at 0: cos 0
      {"0", true, 1.0},    // ends at 90: the factor stays 1
      {"91", false, 1.0},
      {"-1", false, 1.0},
      {"steep", false, 1.0},
  };
  TVClass_ScaleParams* sp = Frame->Scale.get();
  sp->SetAngleField(S("$SHORTNAME$"));
  for (const auto& c : cases) {
    FirstObjectWith(S(c.Value));
    sp->SetAngleNullHorizontal(c.NullHorizontal);
    sp->AngleFactor = 0.25;
    Frame->CALC_CheckScaleField();
    EXPECT_NEAR(sp->AngleFactor, c.Factor, 1e-12) << c.Value << " " << c.NullHorizontal;
  }
  // Without an angle field the factor is 1 again.
  sp->SetAngleField(QString());
  sp->AngleFactor = 0.25;
  Frame->CALC_CheckScaleField();
  EXPECT_EQ(sp->AngleFactor, 1.0);
}

TEST_F(GroupFrameData, PortalObjectIdsFillTheFrameASingleObjectFrameTakesOnlyTheFirst) {
  TVO_PortalData portal;
  portal.ObjectIDs = QStringList{S("AB12CD0000001000"), S("AB12CD0000002000"), S("AB12CD0000003000")};
  const struct {
    const char* Case;
    quint8 Kind;
    QStringList Connected;
  } cases[] = {
      {"single-object frame", VLOT_SObjectFrame, {S("AB12CD0000001000")}},
      {"multi-object frame", VLOT_MObjectFrame, portal.ObjectIDs},
  };
  for (const auto& c : cases) {
    Frame->Basic()->SetIdent(c.Kind);
    Frame->DATA_ExecuteMasterFrameQuery(nullptr, &portal);
    EXPECT_EQ(Frame->Connected, c.Connected) << c.Case;
    EXPECT_EQ(Frame->ConnectOptions, 2) << c.Case;
  }
  // An id the system does not make is refused with its message.
  portal.ObjectIDs = QStringList{S("AB12CD'; DROP")};
  EXPECT_THROW(Frame->DATA_ExecuteMasterFrameQuery(nullptr, &portal), EVardokError);
}

TEST_F(GroupFrameData, TheFrameQueriesAreTheDataSourcesAndUTQREPNamesTheObjectManagerQuery) {
  AddFrameQuery("Master");
  AddFrameQuery("Samples");
  QStringList sources;
  Frame->DATA_AddQueryDataSources(sources);
  ASSERT_EQ(sources.size(), 2);
  EXPECT_TRUE(sources[1].contains(S("[-> Samples]")));
  EXPECT_EQ(Frame->DATA_GetSourceQuery(S("-> Samples")), Frame->Queries->Query(1));
  EXPECT_EQ(Frame->DATA_GetSourceQuery(S("-> Other")), nullptr);
  auto vom = TVClass_VQSingleQuery::CreateRoot();
  Frame->SetDATA_VOMQuery(vom.get());
  for (const char* name : {"->UTQREP", "->utqrep"}) EXPECT_EQ(Frame->DATA_GetSourceQuery(S(name)), vom.get()) << name;
}

TEST_F(GroupFrameData, ThePortalCheckReportsUnusedFrameQueriesAndMissingDataSources) {
  const struct {
    const char* Case;
    std::vector<const char*> Queries;
    std::vector<QStringList> Members;
    QStringList Protocol;
  } cases[] = {
      {"the second frame query unused", {"Master", "Samples"}, {{S("-> Master")}},
       {S("- The frame query '-> Samples' is not used as data source.")}},
      {"a data source without frame query", {"Master"}, {{S("-> Master")}, {S("-> Layers"), S("-> layers")}},
       {S("- The data source of the frame query '-> Layers' used in the graphic element does not exist.")}},
      {"a single frame query never used", {"Master"}, {{}}, {}},
      {"names compared ignoring case", {"Master", "Samples"}, {{S("-> SAMPLES")}}, {}},
  };
  for (const auto& c : cases) {
    Frame->Queries->FreeAll();
    Frame->GroupObjects()->FreeAll();
    for (const char* q : c.Queries) AddFrameQuery(q);
    for (const QStringList& m : c.Members) AddMember(m);
    QStringList protocol;
    Frame->PORTAL_CheckGraphic(protocol);
    EXPECT_EQ(protocol, c.Protocol) << c.Case;
  }
}

TEST_F(GroupFrameData, APlainGroupInsideTheFrameChecksItsMembersToo) {
  AddFrameQuery("Master");
  auto* inner = Frame->GroupObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  auto* e = inner->GroupObjects()->AddClassToCollection<TSourceElement>();
  e->Sources = QStringList{S("-> Master"), S("-> Wells")};
  QStringList protocol;
  Frame->PORTAL_CheckGraphic(protocol);
  // The frame finds the missing source through the inner group; the inner group, which
  // holds no frame queries of its own, reports nothing again.
  EXPECT_EQ(protocol, QStringList{S("- The data source of the frame query '-> Wells' used in the graphic element "
                                    "does not exist.")});
}

}  // namespace
