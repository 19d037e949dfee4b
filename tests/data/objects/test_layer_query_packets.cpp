// Layer-query runs beyond classification over a stored object's layer table: packets
// (generalisation), sequences (profile types), geothermic and calculation runs, and
// the entry points that turn their results into signs, pictures and VLQLAYER rows.

#include <gtest/gtest.h>

#include "data/queries/layer/log_layer_query_geothermic.h"
#include "data/queries/layer/range_legend_items.h"
#include "model/tables/log_pictures.h"
#include "layer_query_fixture.h"
#include "model/links/object_type_vars.h"
#include "model/objecttypes/object_type_definitions.h"
#include "modules/foundation/input_properties.h"

using namespace layer_query_test;

namespace {

struct TLayerSpec {
  const char* bottom;
  const char* petro;
  // Serves both as a number for expressions and as the selector of classes 5 to 7. A gravel layer
  // with WATER 5 still counts as class 1 in the packet expression test, so the petrography class
  // wins there.
  const char* water;
};

class LayerQueryPacketsTest : public LayerQueryRunTest {
 protected:
  void SetUp() override {
    LayerQueryRunTest::SetUp();
    // Classes by the number in WATER, for profiles of more than two packet kinds.
    AddClass(Query.get(), "Five", "$WATER$ = 5");   // 5
    AddClass(Query.get(), "Six", "$WATER$ = 6");    // 6
    AddClass(Query.get(), "Seven", "$WATER$ = 7");  // 7
  }

  // A fresh profile and no packets, sequences or their operations.
  void Reset() {
    // The layer classes and the fixture's classification stay. The loops over cases depend on
    // numbering that starts over once a collection is empty: they address their new operation as 1
    // on every pass, and packets and sequences refer to each other by such ids.
    Table->ClearRecords();
    for (TV_Vardok* c : std::initializer_list<TV_Vardok*>{
             Query->Definitions()->Pakete(), Query->Definitions()->Folgen(), Query->Execute()->Generalisations(),
             Query->Execute()->ProfileTypes()})
      while (c->Count() > 0) c->FreeCollectionItem(c->CollectionItemClass(0));
  }

  // Main layers from the top, each starting at the previous bottom.
  void Profile(std::initializer_list<TLayerSpec> ALayers) {
    // Layer ids restart at 0 on every call, so a second profile in the same test needs Reset
    // first. The second argument 0 marks a main layer; sub-layers are added with AddLayer
    // directly.
    int id = 0;
    for (const TLayerSpec& l : ALayers) AddLayer(id++, 0, "", l.bottom, l.petro, l.water);
  }

  // ALayers lists the ids of the layer classes that make up the packet, not layers of the profile.
  // The sign index is 40 plus the packet id, so a picture can be traced back to its packet: packet
  // 1 draws sign 41.
  TVClass_SVQ_Paket* AddPaket(const char* AName, const char* ALayers) {
    auto* p = Query->Definitions()->Pakete()->AddClassToCollection<TVClass_SVQ_Paket>();
    p->SetPaketName(S(AName));
    SetIDs(p->LayerList(), ALayers);
    p->PaketSign()->SetVectorSign(S("VARDDEF"), 40 + p->PaketID(), 0, 0xFFFFFF, 0);
    return p;
  }

  // APakete lists packet ids in the order in which they must follow each other from the top; 0 is
  // the wildcard position.
  TVClass_SVQ_Folge* AddFolge(const char* AName, const char* APakete) {
    auto* f = Query->Definitions()->Folgen()->AddClassToCollection<TVClass_SVQ_Folge>();
    f->SetFolgeName(S(AName));
    SetIDs(f->PaketList(), APakete);
    return f;
  }

  // One helper for generalisations, whose ids name packets, and for profile types, whose ids name
  // sequences. The collection type is deduced, hence the template keyword before the member call.
  template <class Collection>
  TVClass_SVQ_Operation* AddOperation(Collection* ACollection, const char* AIDs) {
    auto* o = ACollection->template AddClassToCollection<TVClass_SVQ_Operation>();
    o->SetOperationName(S("Operation"));
    SetIDs(o->IDs(), AIDs);
    return o;
  }

  // Starts from the object's own query info and overrides only the water level and the elevation.
  // The elevation of 100 makes heights easy to read: a depth of 1 m is 99. With AWater false the
  // level counts as unknown, whatever ALevel says. Tests call it after their definitions are set
  // up and before the run.
  void Init(bool AWater = false, double ALevel = 0) {
    TVardokObjectLayerQueryInfo info = Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP"));
    info.HasGroundWaterLevel = AWater;
    info.GroundWaterLevel = ALevel;
    info.BoreholeElevation = 100;
    Query->SVQMain_InitLayerQueryExecute(info);
  }

  // "name storey top-bottom" per entry; "-" for an entry without packet or sequence.
  QString Describe(const TSVO_QSchichten& AResult, bool AFolgen) const {
    // Id 0 means no packet or no sequence, and the lookup by id is made only for other values. The
    // storey number follows the name directly, so "A2 3-4" is the second occurrence of packet A,
    // from 3 to 4 m.
    QStringList parts;
    for (const auto& e : AResult.Schichten) {
      const TSVO_QSSchicht& m = e->MSchicht;
      QString name = S("-");
      if (AFolgen && m.FolgeID != 0) name = Query->FindFolge(m.FolgeID)->FolgeName() + QString::number(m.StockNr);
      if (!AFolgen && m.PaketID != 0) name = Query->FindPaket(m.PaketID)->PaketName() + QString::number(m.StockNr);
      parts << name + u' ' + QString::number(m.HG) + u'-' + QString::number(m.LG);
    }
    return parts.join(u'|');
  }

  // Appends the number of detail records of each entry after the spans, so "A1 0-2|- 2-3 2 0" has
  // two details in the first entry and none in the second. A refused operation id leaves the
  // result without entries and gives an empty text.
  QString Generalise(qint32 AnID, TSVQ_ClassError AExpected = vlqce_OK) {
    Init();
    TSVO_QSchichten result;
    EXPECT_EQ(Query->GeneraliseLayerTable(AnID, Table, false, 0, 0, false, result), AExpected);
    QString text = Describe(result, false);
    for (const auto& e : result.Schichten) text += u' ' + QString::number(e->MSchicht.GenDetails.Count());
    return text;
  }
};

}  // namespace

// Neighbouring layers of a packet's classes become one occurrence with its storey
// number; interbeddings, thickness limits and allowed storeys decide the spans.
TEST_F(LayerQueryPacketsTest, GeneralisationJoinsLayersIntoPackets) {
  // Each case defines packet A over class 1, gravel, and configure changes only the limits it is
  // about; the others keep their defaults. By default nothing is bridged: the sand at 2-3 m ends
  // the first occurrence, and the gravel below it becomes storey 2.
  const struct {
    const char* name;
    std::initializer_list<TLayerSpec> layers;
    void (*configure)(TVClass_SVQ_Paket*);
    const char* expected;  // entries, then the detail count of each
  } cases[] = {
      {"no interbeddings",
       {{"1", "G", ""}, {"2", "G", ""}, {"3", "fS", ""}, {"4", "G", ""}},
       [](TVClass_SVQ_Paket*) {},
       "A1 0-2|- 2-3|A2 3-4 2 0 1"},
      {"one interbedding allowed",
       {{"1", "G", ""}, {"2", "G", ""}, {"3", "fS", ""}, {"4", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         // The sand at 2-3 m is now bridged, so one occurrence spans 0-4 m. The detail count is 3
         // and not 4, because the bridged layer is no detail of the packet.
         p->PaketGeneral()->SetUseAnzahlEinzel(true);
         p->PaketGeneral()->SetAnzahlEinzel(1);
       },
       "A1 0-4 3"},
      {"interbedding thicker than allowed",
       {{"1", "G", ""}, {"3", "fS", ""}, {"4", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         // The sand from 1 to 3 m is 2 m thick, more than the 1.5 m allowed, so the gravel on both
         // sides stays apart.
         p->PaketGeneral()->SetUseMaechtEinzel(true);
         p->PaketGeneral()->SetMaechtEinzel(1.5);
       },
       "A1 0-1|- 1-3|A2 3-4 1 0 1"},
      {"too thin a span is dropped, the next one is tried",
       {{"1", "G", ""}, {"3", "G", ""}, {"4", "fS", ""}, {"10", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         // The gravel at 0-3 m is only 3 m thick and misses the minimum of 5. It joins the sand as
         // one entry without packet but keeps its two details. The gravel at 4-10 m has 6 m and
         // becomes storey 1, so a span dropped for its thickness uses up no storey number.
         p->PaketThickness()->SetLegeMaechtFest(true);
         p->PaketThickness()->SetMinMaecht(5);
         p->PaketThickness()->SetMaxMaecht(100);
       },
       "- 0-4|A1 4-10 2 1"},
      {"too thick a layer is no packet",
       {{"1", "G", ""}, {"2", "fS", ""}, {"8", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         // The lower gravel, 2-8 m, measures 6 m against a maximum of 5 and falls into the same
         // entry as the sand above it.
         p->PaketThickness()->SetLegeMaechtFest(true);
         p->PaketThickness()->SetMaxMaecht(5);
       },
       "A1 0-1|- 1-8 1 1"},
      {"interbeddings outside the thickness",
       {{"1", "G", ""}, {"5", "fS", ""}, {"6", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         p->PaketGeneral()->SetUseAnzahlEinzel(true);
         p->PaketGeneral()->SetAnzahlEinzel(1);
         p->PaketThickness()->SetLegeMaechtFest(true);
         // Only the packet's own layers are measured: 1 m and 1 m give 2, just within the maximum,
         // although the occurrence spans 6 m with the sand.
         p->PaketThickness()->SetMaechtIncZw(false);
         p->PaketThickness()->SetMaxMaecht(2);
       },
       "A1 0-6 2"},
      {"interbeddings inside the thickness",
       {{"1", "G", ""}, {"5", "fS", ""}, {"6", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         p->PaketGeneral()->SetUseAnzahlEinzel(true);
         p->PaketGeneral()->SetAnzahlEinzel(1);
         p->PaketThickness()->SetLegeMaechtFest(true);
         // Interbeddings count by default. Bridging the sand would give 6 m against a maximum of
         // 2, so the run falls back to two single gravel layers of 1 m each.
         p->PaketThickness()->SetMaxMaecht(2);
       },
       "A1 0-1|- 1-5|A2 5-6 1 0 1"},
      {"total interbedding thickness",
       {{"1", "G", ""}, {"2", "fS", ""}, {"3", "G", ""}, {"4", "fS", ""}, {"5", "G", ""}},
       [](TVClass_SVQ_Paket* p) {
         // The limit is on the sum within one occurrence. The first sand uses up the whole 1 m,
         // the second would make 2, so the occurrence ends at 3 m and a new one starts at 4 m.
         p->PaketGeneral()->SetUseMaechtSumme(true);
         p->PaketGeneral()->SetMaechtSumme(1);
       },
       "A1 0-3|- 3-4|A2 4-5 2 0 1"},
      {"only the second storey",
       {{"1", "G", ""}, {"2", "fS", ""}, {"3", "G", ""}, {"4", "fS", ""}, {"5", "G", ""}},
       [](TVClass_SVQ_Paket* p) { SetIDs(p->PaketStockwerk()->StockwerkList(), "2"); },
       "- 0-2|A2 2-3|- 3-5 1 1 1"},
  };
  for (const auto& c : cases) {
    Reset();
    Profile(c.layers);
    TVClass_SVQ_Paket* a = AddPaket("A", "1");
    c.configure(a);
    AddOperation(Query->Execute()->Generalisations(), "1");
    // In the storey case the occurrence at 0-1 m is left out, yet the next one is still A2: an
    // occurrence excluded by the storey list keeps its number, unlike one dropped for its
    // thickness.
    EXPECT_EQ(Generalise(1), S(c.expected)) << c.name;
    // The run classifies the layers through a classification of its own. Only the fixture's may
    // remain; a leftover would add up from case to case and take ids.
    EXPECT_EQ(Query->Execute()->Classifications()->Count(), 1) << "the temporary classification is gone";
  }
}

// A packet's value from its own layers: their number, a field's largest value, and an
// object-type variable of top depths; interbeddings do not count.
TEST_F(LayerQueryPacketsTest, PacketExpressionUsesTheDetailLayers) {
  Profile({{"1", "G", "2"}, {"2", "G", "5"}, {"3", "fS", "9"}, {"4", "G", "1"}});
  TVClass_SVQ_Paket* a = AddPaket("A", "1");
  a->PaketGeneral()->SetUseAnzahlEinzel(true);
  a->PaketGeneral()->SetAnzahlEinzel(1);
  // Multiplying the count by 100 keeps both parts readable in one number. If the bridged sand
  // counted too, the value would be 4*100+9 = 409 instead of 305.
  a->PaketResult()->SetResultExpression(S("$%COUNT$*100+$WATER@MAX$"));
  AddOperation(Query->Execute()->Generalisations(), "1");
  Init();
  TSVO_QSchichten result;
  ASSERT_EQ(Query->GeneraliseLayerTable(1, Table, false, 0, 0, false, result), vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 1);
  const TSVO_QSSchicht& m = result.Schichten.At(0)->MSchicht;
  EXPECT_FALSE(m.PaketExprError);
  EXPECT_DOUBLE_EQ(m.PaketExprValue, 305) << "three layers of class 1, the largest WATER 5 (the fS layer's 9 not)";

  // The expression is replaced without a new Init, so the run reads it from the packet itself. A
  // failing expression marks the entry only; the run as a whole still answers vlqce_OK.
  a->PaketResult()->SetResultExpression(S("$NOFIELD$+1"));
  TSVO_QSchichten failed;
  ASSERT_EQ(Query->GeneraliseLayerTable(1, Table, false, 0, 0, false, failed), vlqce_OK);
  EXPECT_TRUE(failed.Schichten.At(0)->MSchicht.PaketExprError) << "a reference without values stays and fails";
  EXPECT_EQ(Generalise(9, vlqce_opid), QString());
}

// Runs of packet occurrences that match a sequence become one sequence entry.
TEST_F(LayerQueryPacketsTest, ProfileTypesMatchSequences) {
  // Sequence S refers to packets by id: A is 1, B is 2 and C is 5. Neighbouring entries that match
  // no sequence are joined, so three unmatched layers appear as one "- 0-3". Repeated matches are
  // numbered as storeys, S1 and S2.
  const struct {
    const char* name;
    std::initializer_list<TLayerSpec> layers;
    const char* folge;
    void (*configure)(TVClass_SVQ_Folge*);
    const char* expected;
  } cases[] = {
      {"two occurrences", {{"1", "G", ""}, {"2", "fS", ""}, {"3", "G", ""}, {"4", "fS", ""}}, "1,2",
       [](TVClass_SVQ_Folge*) {}, "S1 0-2|S2 2-4"},
      {"the wildcard skips foreign packets",
       {{"1", "G", ""}, {"2", "x", "5"}, {"3", "x", "6"}, {"4", "x", "7"}}, "1,0,5", [](TVClass_SVQ_Folge*) {},
       "S1 0-4"},
      {"the wildcard takes nothing", {{"1", "G", ""}, {"2", "x", "7"}}, "1,0,5", [](TVClass_SVQ_Folge*) {},
       "S1 0-2"},
      {"a layer without packet stops the wildcard", {{"1", "G", ""}, {"2", "x", ""}, {"3", "x", "7"}}, "1,0,5",
       [](TVClass_SVQ_Folge*) {}, "- 0-3"},
      {"the last position finds no entry", {{"1", "G", ""}}, "1,2", [](TVClass_SVQ_Folge*) {}, "- 0-1"},
      {"a run below the depth interval",
       {{"2", "x", ""}, {"4", "G", ""}, {"12", "fS", ""}}, "1,2",
       [](TVClass_SVQ_Folge* f) {
         // The run spans 2-12 m. Its top lies within the maximum of 10 but its bottom does not, so
         // the default range tests the bottom as well.
         f->FolgeDepth()->SetTiefenCheck(true);
         f->FolgeDepth()->SetTiefeMax(10);
       },
       "- 0-12"},
      {"only the first storey", {{"1", "G", ""}, {"2", "fS", ""}, {"3", "G", ""}, {"4", "fS", ""}, {"5", "x", ""}},
       "1,2", [](TVClass_SVQ_Folge* f) { SetIDs(f->FolgeStockwerk()->StockwerkList(), "1"); }, "S1 0-2|- 2-5"},
  };
  for (const auto& c : cases) {
    Reset();
    Profile(c.layers);
    AddPaket("A", "1");  // 1
    AddPaket("B", "2");  // 2
    AddPaket("X", "5");  // 3
    AddPaket("Y", "6");  // 4
    AddPaket("C", "7");  // 5
    c.configure(AddFolge("S", c.folge));
    // T holds X and Y next to each other, which is also what the wildcard case has between A and
    // C. S takes those layers into its span of 0-4 m, so T gets no entry there.
    AddFolge("T", "3,4");  // X and Y are packets of the profile type, foreign to S
    // The list "0" names no single sequence: S has id 1 and still takes part, as do the packets of
    // T.
    AddOperation(Query->Execute()->ProfileTypes(), "0");
    Init();
    TSVO_QSchichten result;
    EXPECT_EQ(Query->ProfileLayerTable(1, Table, false, 0, 0, false, result), vlqce_OK) << c.name;
    EXPECT_EQ(Describe(result, true), S(c.expected)) << c.name;
    EXPECT_EQ(Query->Execute()->Generalisations()->Count(), 0) << "the temporary generalisation is gone";
  }
}

// The depth interval applies to the top, the bottom or both of a matched run; the
// ground-water condition tests the stored level against them.
TEST_F(LayerQueryPacketsTest, SequenceDepthAndGroundWaterConditions) {
  // The layer without a class puts the top of the run at 2 m, so top and bottom, 2 and 6, are both
  // different from 0 and can be told apart by the conditions.
  Profile({{"2", "x", ""}, {"3", "G", ""}, {"6", "fS", ""}});
  AddPaket("A", "1");
  AddPaket("B", "2");
  TVClass_SVQ_Folge* s = AddFolge("S", "1,2");
  AddOperation(Query->Execute()->ProfileTypes(), "0");
  // The bounds are inclusive: a top of 2 passes 0-2 and a bottom of 6 passes 3-6. For water,
  // qlw_oben needs the level at the bottom or deeper (6 passes, 5 fails), qlw_unten needs it at
  // the top or higher (2 passes, 2.5 fails), and qlw_zwischen accepts 4 and refuses 7. qlw_egal
  // sets no condition.
  const struct {
    bool depthCheck;
    TSVQ_FolgenTiefe range;
    double min, max;
    TSVQ_GrundWasser water;
    double level;
    bool matches;
  } cases[] = {
      {true, qlf_begin, 0, 2, qlw_egal, 0, true},     {true, qlf_begin, 3, 9, qlw_egal, 0, false},
      {true, qlf_end, 3, 6, qlw_egal, 0, true},       {true, qlf_end, 0, 5, qlw_egal, 0, false},
      {true, qlf_full, 2, 6, qlw_egal, 0, true},      {true, qlf_full, 2.5, 6, qlw_egal, 0, false},
      {false, qlf_full, 0, 0, qlw_oben, 6, true},     {false, qlf_full, 0, 0, qlw_oben, 5, false},
      {false, qlf_full, 0, 0, qlw_unten, 2, true},    {false, qlf_full, 0, 0, qlw_unten, 2.5, false},
      {false, qlf_full, 0, 0, qlw_zwischen, 4, true}, {false, qlf_full, 0, 0, qlw_zwischen, 7, false},
  };
  for (const auto& c : cases) {
    // Every setting is written on every pass because S is shared by the cases and would otherwise
    // carry over the previous one. With the check off, the limits 0 and 0 are ignored.
    s->FolgeDepth()->SetTiefenCheck(c.depthCheck);
    s->FolgeDepth()->SetTiefenBereich(c.range);
    s->FolgeDepth()->SetTiefeMin(c.min);
    s->FolgeDepth()->SetTiefeMax(c.max);
    s->FolgeGroundWater()->SetGroundWater(c.water);
    // The level is part of the query info, so a changed level needs a new Init.
    Init(true, c.level);
    TSVO_QSchichten result;
    ASSERT_EQ(Query->ProfileLayerTable(1, Table, false, 0, 0, false, result), vlqce_OK);
    EXPECT_EQ(Describe(result, true), S(c.matches ? "- 0-2|S1 2-6" : "- 0-6"))
        << c.range << ' ' << c.min << ' ' << c.max << ' ' << c.water << ' ' << c.level;
  }
  TSVO_QSchichten none;
  EXPECT_EQ(Query->ProfileLayerTable(7, Table, false, 0, 0, false, none), vlqce_opid);
}

// A packet value from an object-type variable whose value names the kind: top depths.
TEST_F(LayerQueryPacketsTest, PacketExpressionByObjectTypeVariable) {
  Profile({{"1", "G", ""}, {"2", "G", ""}, {"3", "fS", ""}});
  auto* top = Defs->FindObjectTypeVars(S("LAY"))->AddClassToCollection<TVClass_ObjectTypeVar>();
  top->SetDescriptor(S("LBEGA"));
  top->SetVarType(1);
  // The value is the kind of detail value to collect, the same 15 that delivers the tops in
  // DetailValuesByKind.
  top->SetObjectTypeVarValue(S("15"));
  SetGlobalObjectTypeDefinitions(Defs.get());
  TVClass_SVQ_Paket* a = AddPaket("A", "1");
  // Largest top plus ten times the smallest gives 1 + 0*10 = 1. The sand's top at 2 m would raise
  // the result to 2 if it counted.
  a->PaketResult()->SetResultExpression(S("$%LBEGA@MAX$+$%LBEGA@MIN$*10"));
  AddOperation(Query->Execute()->Generalisations(), "1");
  Init();
  TSVO_QSchichten result;
  const TSVQ_ClassError code = Query->GeneraliseLayerTable(1, Table, false, 0, 0, false, result);
  // Reset before the first ASSERT, since a failing ASSERT leaves the test at once and the global
  // pointer would outlive the fixture's Defs.
  SetGlobalObjectTypeDefinitions(nullptr);
  ASSERT_EQ(code, vlqce_OK);
  ASSERT_EQ(result.Schichten.Count(), 2);
  EXPECT_FALSE(result.Schichten.At(0)->MSchicht.PaketExprError);
  EXPECT_DOUBLE_EQ(result.Schichten.At(0)->MSchicht.PaketExprValue, 1) << "tops 0 and 1";
}

// A layer that cannot be evaluated: the sign operation delivers nothing, the rows are
// written and the answer is false.
TEST_F(LayerQueryPacketsTest, FailedEvaluationOfALayer) {
  Profile({{"1", "G", ""}, {"2", "fS", ""}});
  Query->FindLayer(2)->SetLayerDef(S("$9:"));
  Init();
  TSVO_LayerPics pics;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_class, Table, 0, 0, true, 1, nullptr, nullptr, &pics),
            vlqce_calc);
  EXPECT_EQ(pics.Count(), 0);
  auto rows = TVClass_Table::CreateFromSystemStructure(S("VLQLAYER"));
  // Starts as true so that the final check proves the call wrote false into it.
  bool notUnique = true;
  EXPECT_FALSE(Query->SVQMain_CalcOperationLayer(vlqo_class, Table, 1, S("AB12CD"), 1, rows.get(), {}, notUnique));
  EXPECT_EQ(rows->GetRecordCount(), 2);
  EXPECT_FALSE(notUnique);
}

namespace {

// A geothermic operation over classification 1 with a dry, a wet and an unknown formula.
TVClass_SVQ_Geothermic* AddGeothermic(TVClass_SVQ_LayerQuery* Q) {
  auto* g = Q->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
  g->SetGeothermicName(S("Heat"));
  // Names the classification whose classes supply the parameters for the formulas; 1 is the
  // fixture's own.
  g->SetBasisID(1);
  g->SetExpressionWithoutWater(S("10"));
  g->SetExpressionWithWater(S("$FACTOR$*$POWER$"));
  g->SetExpressionUnknownWater(S("30"));
  return g;
}

}  // namespace

// Each classified layer is split at the ground-water level into parts with their
// formula; intervals average the parts.
TEST_F(LayerQueryPacketsTest, GeothermicPartsAndIntervals) {
  Profile({{"2", "x", ""}, {"6", "G", ""}});
  AddGeothermic(Query.get());
  // FACTOR comes from the layer class and POWER from the input values, so the wet formula gives
  // 2*10 = 20 for gravel.
  Query->FindLayer(1)->LayerResult()->SetResultParams(S("FACTOR=2"));
  auto params = TVClass_InputPropertiesValues::CreateRoot();
  auto* power = params->AddClassToCollection<TVClass_InputPropertyValue>();
  power->PropertyDefinitions()->SetMacroName(S("POWER"));
  power->SetInputValue(S("10"));
  auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();

  // Runs the operation with the current options, which the test changes between calls, and lists
  // each part as "top-bottom:value". The water level is 3 m, inside the gravel, or unknown.
  auto parts = [&](bool AWater) {
    Init(AWater, 3);
    TSVO_QSchichten result;
    EXPECT_EQ(Query->GeothermicLayerTable(1, params.get(), options.get(), Table, nullptr, false, 0, 0, false, result),
              vlqce_OK);
    QStringList list;
    for (const auto& e : result.Schichten) {
      const TSVO_QSSchicht& m = e->MSchicht;
      list << QString::number(m.HG) + u'-' + QString::number(m.LG) + u':' +
                  (m.GeothermicValueError ? S("error") : QString::number(m.GeothermicValueText));
    }
    return list.join(u' ');
  };
  EXPECT_EQ(parts(true), S("0-2:error 2-3:10 3-6:20")) << "the unclassified layer has no value";
  // Without a known level there is nothing to split at: the gravel stays whole and uses the
  // formula for unknown water.
  EXPECT_EQ(parts(false), S("0-2:error 2-6:30"));
  options->SetGeothermicText(lqgtv_sum);
  // The sum multiplies by thickness: 10 over 1 m stays 10, and 20 over 3 m gives 60.
  EXPECT_EQ(parts(true), S("0-2:error 2-3:10 3-6:60"));

  // One interval 0-100 reaches only down to 6 m; the unknown layer spoils it unless ignored.
  options->SetGeothermicText(lqgtv_specific);
  options->SetGeothermicDisplay(lqgtd_SingleLog);
  options->SetEndDepth(100);
  EXPECT_EQ(parts(true), S("0-6:error"));
  // Ignored layers add 0 to the sum but still count in the thickness: the divisor is 6, not the 4
  // m of gravel.
  options->SetIgnoreUnknownLayers(true);
  EXPECT_EQ(parts(true), S("0-6:11.6667")) << "(0*2 + 10*1 + 20*3) / 6";
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  // The numbers are interval bottoms, the first interval starting at 0. The profile ends at 6 m,
  // so 3-10 is cut to 3-6 and 10-20 gives no entry. In 1-3 the unknown metre adds 0 and the dry
  // gravel 10*1.
  options->SetIntervalls(S("1,3,10,20"));
  options->SetGeothermicText(lqgtv_sum);
  EXPECT_EQ(parts(true), S("0-1:0 1-3:10 3-6:60")) << "sums over the part of each interval the profile reaches";
  options->SetIgnoreUnknownLayers(false);
  // Only intervals that touch the unknown layer at 0-2 m fail; 3-6 keeps its value.
  EXPECT_EQ(parts(true), S("0-1:error 1-3:error 3-6:60"));
  options->SetIntervalls(S("x"));
  Init(true, 3);
  TSVO_QSchichten none;
  EXPECT_EQ(Query->GeothermicLayerTable(1, params.get(), options.get(), Table, nullptr, false, 0, 0, false, none),
            vlqce_params);
  // The interval text is still unreadable here, yet the answer is about the id, so the operation
  // is looked up before its options are checked.
  EXPECT_EQ(Query->GeothermicLayerTable(5, params.get(), options.get(), Table, nullptr, false, 0, 0, false, none),
            vlqce_opid);
}

// Calculations reduce the profile to one summary entry.
TEST_F(LayerQueryPacketsTest, CalculationsSummariseTheProfile) {
  Profile({{"1", "G", "2"}, {"3", "fS", ""}, {"4", "G", "4"}});
  AddPaket("A", "1");
  AddOperation(Query->Execute()->Generalisations(), "1");
  AddGeothermic(Query.get());
  // Adds a calculation and returns its id, by which the runs below address it. The general id 1 is
  // the generalisation added above, which a calculation over packets needs to find its
  // occurrences.
  auto calc = [&](TSVQ_CalcBasis ABasis, quint16 ABasisID, const char* AExpression) {
    auto* c = Query->Execute()->Calculations()->AddClassToCollection<TVClass_SVQ_Calculation>();
    c->SetCalculationName(S("Calc"));
    c->SetCalculationBasis(ABasis);
    c->SetBasisID(ABasisID);
    c->SetGeneralID(1);
    c->SetExpression(S(AExpression));
    return c->CalculationID();
  };
  const quint16 layerSum = calc(qlc_layer, 1, "$WATER@SUM$");
  // No layer of this profile has WATER 5, so class 5 is a valid basis without any match.
  const quint16 missing = calc(qlc_layer, 5, "$WATER@SUM$");
  const quint16 paket = calc(qlc_paket, 1, "$%COUNT$");
  const quint16 heat = calc(qlc_geothermic, 1, "");
  const quint16 multi = calc(qlc_MultiClassification, 0, "");
  Init(true, 3);
  const TVClass_Record* first = Table->GetRecord(0);

  TSVO_QSchichten r1;
  ASSERT_EQ(Query->CalculateLayerTable(layerSum, Table, r1), vlqce_OK);
  ASSERT_EQ(r1.Schichten.Count(), 1);
  EXPECT_EQ(r1.Schichten.At(0)->MSchicht.RECID, first->RecordID);
  EXPECT_EQ(r1.Schichten.At(0)->MSchicht.PaketID, 1);
  // All three layers are kept as details, though only the two gravel layers belong to the basis;
  // their WATER values 2 and 4 make the sum of 6.
  EXPECT_EQ(r1.Schichten.At(0)->MSchicht.GenDetails.Count(), 3);
  EXPECT_DOUBLE_EQ(r1.Schichten.At(0)->MSchicht.PaketExprValue, 6);

  TSVO_QSchichten r2;
  ASSERT_EQ(Query->CalculateLayerTable(missing, Table, r2), vlqce_OK);
  ASSERT_EQ(r2.Schichten.Count(), 1);
  // Without a match the summary still exists, but it points to no record and its expression fails;
  // the call itself succeeds.
  EXPECT_EQ(r2.Schichten.At(0)->MSchicht.RECID, 0);
  for (const auto& d : r2.Schichten.At(0)->MSchicht.GenDetails) EXPECT_EQ(d->VLQExecuteResult.MainID, 0);
  EXPECT_TRUE(r2.Schichten.At(0)->MSchicht.PaketExprError);

  TSVO_QSchichten r3;
  ASSERT_EQ(Query->CalculateLayerTable(paket, Table, r3), vlqce_OK);
  ASSERT_EQ(r3.Schichten.Count(), 1);
  EXPECT_EQ(r3.Schichten.At(0)->MSchicht.GenDetails.Count(), 3) << "A, none, A";
  // The three details are the entries of the generalisation, and $%COUNT$ counts only the two that
  // are packet A.
  EXPECT_DOUBLE_EQ(r3.Schichten.At(0)->MSchicht.PaketExprValue, 2);

  TSVO_QSchichten r4;
  ASSERT_EQ(Query->CalculateLayerTable(heat, Table, r4), vlqce_OK);
  ASSERT_EQ(r4.Schichten.Count(), 1);
  EXPECT_FALSE(r4.Schichten.At(0)->MSchicht.PaketExprError);
  EXPECT_NEAR(r4.Schichten.At(0)->MSchicht.PaketExprValue, (10 * 1 + 10 * 2 + 0 * 1 + 10 * 0) / 4.0, 1e-9)
      << "dry gravel 1 m and sand 2 m at 10; wet gravel without its inputs counts as 0";

  // As rows: the geothermic summary has no layer record, so no depths.
  auto rows = TVClass_Table::CreateFromSystemStructure(S("VLQLAYER"));
  bool notUnique = false;
  EXPECT_TRUE(Query->SVQMain_CalcOperationLayer(vlqo_calculation, Table, qint16(heat), S("AB12CD"), 2, rows.get(), {},
                                                notUnique));
  ASSERT_EQ(rows->GetRecordCount(), 1);
  QStringList row;
  for (int c = 0; c < 10; ++c) row << rows->GetRecord(0)->GetValue(c);
  // The object key comes first, the fourth column repeats the number passed to the call, and the
  // three empty ones are the depths and the thickness. The value 7.5000 is 30/4 from the run
  // above.
  EXPECT_EQ(row, QStringList({"AB12CD", "17", "0", "2", "", "", "", "0", "7.5000", "0"}));
  // Rows are appended: the table still holds the geothermic row, so this result lands at index 1.
  EXPECT_TRUE(Query->SVQMain_CalcOperationLayer(vlqo_calculation, Table, qint16(layerSum), S("AB12CD"), 2,
                                                rows.get(), {}, notUnique));
  ASSERT_EQ(rows->GetRecordCount(), 2);
  EXPECT_EQ(rows->GetRecord(1)->GetValue(7), S("1"));
  EXPECT_EQ(rows->GetRecord(1)->GetValue(8), S("6.0000"));

  TSVO_QSchichten r5;
  // The calculation exists, but its basis, a multiple classification, is refused with the same
  // code as an unknown id.
  EXPECT_EQ(Query->CalculateLayerTable(multi, Table, r5), vlqce_opid);
  EXPECT_EQ(Query->CalculateLayerTable(99, Table, r5), vlqce_opid);

  Table->ClearRecords();
  TSVO_QSchichten r6;
  ASSERT_EQ(Query->CalculateLayerTable(layerSum, Table, r6), vlqce_OK);
  // An empty profile is no failure: the run answers vlqce_OK with no entry at all.
  EXPECT_EQ(r6.Schichten.Count(), 0);
  EXPECT_EQ(Query->Execute()->Classifications()->Count(), 1);
}

// The rows of a classification: one per main layer and sub-layer, with depths, class,
// value and whether the class was unique.
TEST_F(LayerQueryPacketsTest, OperationLayerRows) {
  AddLayer(0, 0, "", "1", "G");
  AddLayer(1, 0, "", "3", "mS", "7");
  // Sub-layers may leave out a depth: this one has no top and the next no bottom, and both take
  // the missing value from their main layer at 1-3 m.
  AddLayer(1, 1, "", "2", "G");
  AddLayer(1, 2, "2", "", "G");
  AddLayer(2, 0, "", "8", "mS");
  Query->FindLayer(1)->LayerResult()->SetResultExpression(S("1.5*2"));
  // Classes 3 and 7 both fit the second layer, medium sand with WATER 7. The first in the list
  // becomes the result, and the last column of the row is set to 1.
  SetIDs(Query->FindClassification(1)->IDs(), "1,3,7");
  Init();
  auto rows = TVClass_Table::CreateFromSystemStructure(S("VLQLAYER"));
  bool notUnique = false;
  EXPECT_TRUE(Query->SVQMain_CalcOperationLayer(vlqo_class, Table, 1, S("AB12CD"), 4, rows.get(), {}, notUnique));
  ASSERT_EQ(rows->GetRecordCount(), 5);
  EXPECT_TRUE(notUnique);
  auto row = [&](int i) {
    QStringList l;
    for (int c = 0; c < 10; ++c) l << rows->GetRecord(i)->GetValue(c);
    return l.join(u';');
  };
  const QString id0 = QString::number(Table->GetRecord(0)->RecordID);
  EXPECT_EQ(row(0), S("AB12CD;17;") + id0 + S(";4;0.0000;1.0000;1.0000;1;3.0000;0"));
  // The value is empty because only class 1 was given an expression.
  EXPECT_TRUE(row(1).endsWith(S(";1.0000;3.0000;2.0000;3;;1"))) << row(1).toStdString() << ": classes 3 and 7";
  // The thickness column stays empty for sub-layers, while their depths are written.
  EXPECT_TRUE(row(2).endsWith(S(";1.0000;2.0000;;1;3.0000;0"))) << row(2).toStdString() << ": the top is the main layer's";
  EXPECT_TRUE(row(3).endsWith(S(";2.0000;3.0000;;1;3.0000;0"))) << row(3).toStdString();
  EXPECT_TRUE(row(4).endsWith(S(";3.0000;8.0000;5.0000;3;;0"))) << row(4).toStdString();

  auto mainOnly = TVClass_Table::CreateFromSystemStructure(S("VLQLAYER"));
  EXPECT_TRUE(Query->SVQMain_CalcOperationLayer(vlqo_class, Table, 1, S("AB12CD"), 4, mainOnly.get(),
                                                {qlcop_WithoutSubLayers}, notUnique));
  EXPECT_EQ(mainOnly->GetRecordCount(), 3);
  EXPECT_FALSE(Query->SVQMain_CalcOperationLayer(vlqo_class, Table, 9, S("AB12CD"), 4, mainOnly.get(), {}, notUnique));
  EXPECT_EQ(mainOnly->GetRecordCount(), 3) << "a failed run writes nothing";
}

// The rows of packets and sequences: one per entry with the packet or sequence as the
// result; sub-layers give no rows of their own, and a sequence has no value.
TEST_F(LayerQueryPacketsTest, PacketAndSequenceRows) {
  Profile({{"1", "G", ""}, {"2", "fS", ""}, {"3", "G", ""}, {"5", "mS", ""}});
  // This gravel would fit packet A, but it is a sub-layer: the entry at 3-5 m keeps result 0.
  AddLayer(3, 1, "", "4", "G");
  AddPaket("A", "1");
  // Only B has an expression, so its row shows 1.0000, one detail layer, and the rows of A have an
  // empty value.
  AddPaket("B", "2")->PaketResult()->SetResultExpression(S("$%COUNT$"));
  AddOperation(Query->Execute()->Generalisations(), "1,2");
  AddFolge("S", "1,2");
  AddOperation(Query->Execute()->ProfileTypes(), "1");
  Init();
  const struct {
    const char* Name;
    TSVQ_Operation Kind;
    QStringList Rows;  // RES_ID;RES_VALUE;RES_ERR after the depths "from;to;thickness"
  } cases[] = {
      {"packets", vlqo_general,
       {S("0.0000;1.0000;1.0000;1;;0"), S("1.0000;2.0000;1.0000;2;1.0000;0"), S("2.0000;3.0000;1.0000;1;;0"),
        S("3.0000;5.0000;2.0000;0;;0")}},
      {"sequences", vlqo_abfolge, {S("0.0000;2.0000;2.0000;1;;0"), S("2.0000;5.0000;3.0000;0;;0")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto rows = TVClass_Table::CreateFromSystemStructure(S("VLQLAYER"));
    bool notUnique = true;
    EXPECT_TRUE(Query->SVQMain_CalcOperationLayer(c.Kind, Table, 1, S("AB12CD"), 3, rows.get(), {}, notUnique));
    EXPECT_FALSE(notUnique);
    QStringList got;
    for (qint32 i = 0; i < rows->GetRecordCount(); ++i) {
      QStringList l;
      for (int col = 0; col < 10; ++col) l << rows->GetRecord(i)->GetValue(col);
      EXPECT_EQ(QStringList({l[0], l[1], l[3]}), QStringList({S("AB12CD"), S("17"), S("3")}));
      EXPECT_FALSE(l[2].isEmpty()) << "the first layer's record id";
      // The first four columns are checked above; the rest starts with the depths.
      got << l.mid(4).join(u';');
    }
    EXPECT_EQ(got, c.Rows);
  }
}

// Packets, sequences and geothermic values as pictures carrying their parameter records.
TEST_F(LayerQueryPacketsTest, SignsAndPicturesOfEveryKind) {
  Profile({{"1", "G", ""}, {"2", "fS", ""}, {"5", "G", ""}});
  AddPaket("A", "1");
  AddPaket("B", "2");
  AddOperation(Query->Execute()->Generalisations(), "1,2");
  AddFolge("S", "1,2");
  AddOperation(Query->Execute()->ProfileTypes(), "1");
  TVClass_SVQ_Geothermic* g = AddGeothermic(Query.get());
  // Init below leaves the water level unknown, so this formula is used. P is defined for class 1
  // only: gravel gets 30, which lies in the legend range 25-35, and sand gets no value.
  g->SetExpressionUnknownWater(S("$P$"));
  Query->FindLayer(1)->LayerResult()->SetResultParams(S("P=30"));
  auto* range = g->Legend()->AddClassToCollection<TVClass_RangeLegendItem>();
  range->SetMinValue(25);
  range->SetMaxValue(35);
  range->Sign()->SetVectorSign(S("VARDDEF"), 77, 0, 0xFFFFFF, 0);
  Init();

  TSVO_LayerPics general;
  // The false after the depths turns the range 0.5-4 on; the later calls pass true with 0 and 0
  // and get the whole profile.
  ASSERT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_general, Table, 0.5, 4, false, 1, nullptr, nullptr, &general),
            vlqce_OK);
  ASSERT_EQ(general.Count(), 3);
  const TSVO_LayerPic* a = general.Item(0);
  EXPECT_EQ(std::vector<double>({a->HG, a->LG}), std::vector<double>({0.5, 1}));
  EXPECT_EQ(a->FillSign.MainSignsC, 1);
  EXPECT_EQ(a->FillSign.MainSigns[0].Index, 41);
  ASSERT_NE(a->VLQParams, nullptr);
  QStringList columns;
  for (int c = 0; c < 8; ++c) columns << a->VLQParams->GetValue(c);
  // The parameters describe the whole packet, 0-1 m, even though the picture was cut to start at
  // 0.5. The heights are the elevation of 100 less the depths.
  EXPECT_EQ(columns, QStringList({"1", "A", "0.0000", "0.00", "1.00", "100.00", "99.00", "1.00"}));
  EXPECT_EQ(general.Item(2)->LG, 4) << "the range ends the last picture";

  TSVO_LayerPics folgen;
  ASSERT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_abfolge, Table, 0, 0, true, 1, nullptr, nullptr, &folgen),
            vlqce_OK);
  ASSERT_EQ(folgen.Count(), 2);
  EXPECT_EQ(folgen.Item(0)->VLQParams->GetValue(1), S("S"));
  EXPECT_EQ(folgen.Item(1)->VLQParams->GetValue(0), QString()) << "the last gravel is no sequence";

  TSVO_LayerPics heat;
  ASSERT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_geothermic, Table, 0, 0, true, 1, nullptr, nullptr, &heat),
            vlqce_OK);
  ASSERT_EQ(heat.Count(), 3);
  EXPECT_EQ(heat.Item(0)->VLQParams->GetValue(2), S("30.0000"));
  EXPECT_EQ(heat.Item(0)->FillSign.MainSignsC, 1);
  EXPECT_EQ(heat.Item(0)->FillSign.MainSigns[0].Index, 77);
  EXPECT_EQ(heat.Item(1)->FillSign.MainSignsC, 0) << "the fine sand's class gives no value, so no sign";
  EXPECT_EQ(heat.Item(2)->FillSign.MainSignsC, 1);

  TSVO_LayerPics untouched;
  EXPECT_EQ(Query->SVQMain_CalcClassificationSign(vlqo_general, Table, 0, 0, true, 9, nullptr, nullptr, &untouched),
            vlqce_opid);
  EXPECT_EQ(untouched.Count(), 0);
}

// The values a packet expression collects per detail record, by kind; records of other
// classes do not count.
TEST_F(LayerQueryPacketsTest, DetailValuesByKind) {
  // Packet A holds classes 1 and 3, so the record of class 2 at 5-6 m with the value 9 must be
  // missing from every list.
  TVClass_SVQ_Paket* a = AddPaket("A", "1,3");
  TSVO_QSSchicht layer;
  for (const auto& [cls, top, bottom, value] :
       {std::tuple{1, 2.0, 5.0, 7.0}, std::tuple{2, 5.0, 6.0, 9.0}, std::tuple{3, 6.0, 10.0, 1.5}}) {
    auto d = std::make_unique<TSVO_VLQExeResult>();
    d->VLQExecuteResult.MainID = quint16(cls);
    d->VLQExecuteResult.SHG = top;
    d->VLQExecuteResult.SLG = bottom;
    d->VLQExecuteResult.ExprValue = value;
    layer.GenDetails.Add(std::move(d));
  }
  const struct {
    qint32 kind;
    std::vector<double> values;
  } cases[] = {{2, {3, 4}}, {15, {2, 6}}, {16, {5, 10}}, {17, {98, 94}}, {18, {95, 90}}, {38, {7, 1.5}}, {3, {}}};
  for (const auto& c : cases) {
    TVardokRealCollection values;
    // The -1 stands for no field, so the kind decides what is collected; 100 is the elevation for
    // the heights.
    layer.GetGenDetailValues(a, c.kind, -1, 100, values);
    std::vector<double> got;
    for (qint32 i = 0; i < values.Count(); ++i) got.push_back(values.Items(i));
    EXPECT_EQ(got, c.values) << c.kind;
  }
  TVardokRealCollection none;
  // With field 5 the same kind 2 no longer delivers thicknesses: the field takes precedence over
  // the kind.
  layer.GetGenDetailValues(a, 2, 5, 100, none);
  EXPECT_EQ(none.Count(), 0) << "a field value needs the detail's layer record";
}
