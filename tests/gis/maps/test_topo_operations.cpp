// Topological operations on the shapes of a map's vector layers: the object search
// behind a layer source, the sources A and B with their names and search rules, and
// the operations' combinations, hull, buffer, comparisons, links and previews, on
// layers built through the map from rows of WKT.

#include <gtest/gtest.h>
#include <ogr_api.h>

#include <cmath>

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "gis/kernel/gis_topology.h"
#include "gis/maps/vore_object_search.h"
#include "gis/maps/vore_topo_operations.h"
#include "gis/maps/vore_tsq_sources.h"
#include "map_layers_fixture.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/valid_info.h"

namespace {

// AX and AY are the lower left corner. The ring has to end at its first point, so %1 and %2 are
// used again at the end: Square(5, 0, 10) gives POLYGON ((5 0, 15 0, 15 10, 5 10, 5 0)).
QString Square(double AX, double AY, double ASize) {
  return QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))").arg(AX).arg(AY).arg(AX + ASize).arg(AY + ASize);
}

// CloneGeometry hands over a copy that has to be destroyed here. A shape without geometry gives
// -1, which no real area can equal, so it fails a comparison and is not mistaken for an empty
// shape.
double Area(const TGISShapeRef& AShape) {
  OGRGeometryH g = AShape.CloneGeometry();
  if (!g) return -1;
  const double area = OGR_G_Area(g);
  OGR_G_DestroyGeometry(g);
  return area;
}

// Sets the global abort flag for the scope.
struct TAbortScope {
  TAbortScope() { GlobalAbortFlag = true; }
  // Clears the flag at the end of the block whatever happens in it; left set, it would stop the
  // searches of later tests.
  ~TAbortScope() { GlobalAbortFlag = false; }
};

// A map with the layers "A" (one 10 x 10 square at the origin), "B" (three 10 x 10
// squares shifted by 5 to the right, up and diagonally, each overlapping A by 50, 50
// and 25), "Far" (two squares away from all others) and a process connected to it.
class TopoOperations : public MapLayersSuite {
 protected:
  void SetUp() override {
    MapLayersSuite::SetUp();
    const QStringList id{QStringLiteral("ID")};
    A = Add(QStringLiteral("A"), lt_SHP, id, {{Square(0, 0, 10), {QStringLiteral("a1")}}});
    // Shapes have an index from 0 and a uid from 1, so b2 is shape 1 with uid 2; results name
    // their sources by uid.
    B = Add(QStringLiteral("B"), lt_SHP, id,
            {{Square(5, 0, 10), {QStringLiteral("b1")}},
             {Square(0, 5, 10), {QStringLiteral("b2")}},
             {Square(5, 5, 10), {QStringLiteral("b3")}}});
    Far = Add(QStringLiteral("Far"), lt_SHP, id,
              {{Square(60, 60, 5), {QStringLiteral("f1")}}, {Square(80, 80, 5), {QStringLiteral("f2")}}});
    Render();
    Processes = TVClass_VORE_TopoProcesses::CreateRoot();
    Processes->ConnectMap(Map.get());
    Operations = Processes->AddClassToCollection<TVClass_VORE_TopoProcess>()->VORE_TopoOperations();
  }
  void TearDown() override {
    // The processes are connected to the map, so they go before the base fixture is taken down.
    Processes.reset();
    MapLayersSuite::TearDown();
  }
  // The sources keep their defaults, an empty condition and merging by union: an operation takes
  // all shapes of a layer, united to one, unless the test changes that.
  TVClass_VORE_TopoOperation* AddOperation(TTopoOpType AType, const QString& ALayerA, const QString& ALayerB) {
    auto* operation = Operations->AddClassToCollection<TVClass_VORE_TopoOperation>();
    operation->SetOperationType(AType);
    LayerSource(operation, 0)->SetLayerName(ALayerA);
    LayerSource(operation, 1)->SetLayerName(ALayerB);
    return operation;
  }
  static TVClass_VORE_TSQLayerSource* LayerSource(TVClass_VORE_TopoOperation* AOperation, qint32 AIndex) {
    return AOperation->VORE_TSQSources()->Source(AIndex)->GetVORE_TSQLayerSource();
  }
  // A link names its operation by user class name, either the display name or a generated one such
  // as "Buffer (1)". Setting a name that finds nothing is accepted; the error comes in Execute.
  static void Link(TVClass_VORE_TopoOperation* AOperation, qint32 AIndex, const QString& AName) {
    TVClass_VORE_TSQSource* source = AOperation->VORE_TSQSources()->Source(AIndex);
    source->SetSourceType(st_ResultLink);
    source->GetVORE_TSQLinkSource()->SetLinkName(AName);
  }
  // Result shapes lie in a layer with a SourceUID field that tells which source shape each came
  // from.
  static QStringList ResultSources(const TVClass_VORE_TopoOperation* AOperation) {
    QStringList sources;
    for (qint32 i = 0; i < AOperation->ResultCount(); ++i) {
      const TGISShapeRef shape = AOperation->GetResult(i);
      sources << shape.Layer->FieldValue(shape.Index, QStringLiteral("SourceUID"));
    }
    return sources;
  }
  // 0 stands for a run without EVardokError; other exceptions pass on and fail the test.
  static quint16 ErrorOf(TVClass_VORE_TopoOperation* AOperation) {
    try {
      AOperation->Execute();
    } catch (const EVardokError& e) {
      return e.VDError();
    }
    return 0;
  }

  TRowsLayer* A = nullptr;
  TRowsLayer* B = nullptr;
  TRowsLayer* Far = nullptr;
  std::unique_ptr<TVClass_VORE_TopoProcesses> Processes;
  // Belongs to the first process in Processes and is invalid once that is reset.
  TVClass_VORE_TopoOperations* Operations = nullptr;
};

TEST_F(TopoOperations, ANewOperationIsAnIntersectionOfTwoConditionSources) {
  auto* operation = Operations->AddClassToCollection<TVClass_VORE_TopoOperation>();
  EXPECT_EQ(operation->OperationType(), tot_Intersect);
  EXPECT_EQ(operation->GetUserClassName(), "Intersect (1)");
  ASSERT_EQ(operation->VORE_TSQSources()->Count(), 2);
  for (qint32 i = 0; i < 2; ++i) {
    TVClass_VORE_TSQSource* source = operation->VORE_TSQSources()->Source(i);
    EXPECT_EQ(source->SourceType(), st_Layer);
    TVClass_VORE_TSQLayerSource* layer = source->GetVORE_TSQLayerSource();
    EXPECT_EQ(layer->SourceType(), lst_Condition);
    EXPECT_EQ(layer->MergeMode(), mm_Union);
    EXPECT_EQ(layer->GetUserClassName(), "No condition");
    EXPECT_FALSE(layer->Executed());
  }
  EXPECT_THROW(operation->VORE_TSQSources()->Source(2), std::exception) << "a missing source is an index error";
  EXPECT_EQ(operation->GetTargetMap(), Map.get());
  EXPECT_DOUBLE_EQ(operation->VORE_TopoOperationParams()->BufferOptions()->Distance(), 10);
  EXPECT_EQ(operation->VORE_TopoOperationParams()->CompareOptions()->CompareType(), lct_Match);
  EXPECT_TRUE(operation->VORE_TopoOperationParams()->CompareOptions()->UseToleranceDistance());

  // Names of operations and sources.
  Operations->AddClassToCollection<TVClass_VORE_TopoOperation>()->SetOperationType(tot_Union);
  auto* buffer = Operations->AddClassToCollection<TVClass_VORE_TopoOperation>();
  buffer->SetOperationType(tot_Buffer);
  // A generated name is the kind's name and the position in the list counted from 1; a display
  // name replaces both.
  EXPECT_EQ(buffer->GetUserClassName(), "Buffer (3)");
  buffer->SetDisplayName(QStringLiteral("Around"));
  EXPECT_EQ(buffer->GetUserClassName(), "Around");
  TVClass_VORE_TSQSource* a = buffer->VORE_TSQSources()->Source(0);
  a->GetVORE_TSQLayerSource()->SetLayerName(QStringLiteral("Wells"));
  // The letter comes from the source's position: 0 is A, 1 is B.
  EXPECT_EQ(a->GetUserClassName(), "A: Wells");
  Link(buffer, 1, QStringLiteral("Union (2)"));
  EXPECT_EQ(buffer->VORE_TSQSources()->Source(1)->GetUserClassName(), "B: Result reference");
  // A selection is named by its kind even when a condition is set. A condition is shown as it is,
  // but cut after its first line, with dots for the rest.
  const struct {
    TTSQLayerSourceType Type;
    const char* Condition;
    const char* Name;
  } names[] = {
      {lst_activeSelection, "ID = 'x'", "Selection"},
      {lst_allObjects, "", "All objects"},
      {lst_Condition, "ID = 'a1'", "ID = 'a1'"},
      {lst_Condition, "ID = 'a1'\nOR ID = 'a2'", "ID = 'a1'..."},
  };
  TVClass_VORE_TSQLayerSource* layer = a->GetVORE_TSQLayerSource();
  for (const auto& n : names) {
    layer->SetSourceType(n.Type);
    layer->SetCondition(QString::fromLatin1(n.Condition));
    EXPECT_EQ(layer->GetUserClassName(), QString::fromLatin1(n.Name)) << n.Name;
  }

  // The link of the buffer may point at every other operation of the list.
  TVardokStringList links;
  // The buffer is third in the list and is missing here: an operation is not offered its own
  // result. The line's object is the operation it names.
  buffer->VORE_TSQSources()->Source(1)->GetVORE_TSQLinkSource()->GetPossibleLinkSources(links);
  EXPECT_EQ(links.Lines(), (QStringList{QStringLiteral("Intersect (1)"), QStringLiteral("Union (2)")}));
  EXPECT_EQ(links.Objects(1), Operations->Operation(1));

  TVardokStringList layers;
  layer->GetMapLayerNames(layers);
  EXPECT_EQ(layers.Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Far")}));
}

// Compare has no name of its own in the table of six: it reads as Intersect and is combined as an
// intersection. An unknown name also gives the intersection, so a misspelt one raises no error.
TEST_F(TopoOperations, TheNameTablesAndTheKernelCombinations) {
  QStringList names;
  TVClass_VORE_TopoOperation::GetOperationNames(names);
  EXPECT_EQ(names.size(), 6);
  EXPECT_EQ(TVClass_VORE_TopoOperation::OpTypeByName(QStringLiteral("sym. difference")), tot_SymDifference);
  EXPECT_EQ(TVClass_VORE_TopoOperation::OpTypeByName(QStringLiteral("none")), tot_Intersect);
  EXPECT_EQ(TVClass_VORE_TopoOperation::OpNameByType(tot_Compare), "Intersect");
  EXPECT_EQ(TVClass_VORE_TopoOperation::TranslateToTatukCombineType(tot_Compare), gisTopologyIntersection);
  for (TTopoOpType single : {tot_ConvexHull, tot_Buffer}) {
    try {
      TVClass_VORE_TopoOperation::TranslateToTatukCombineType(single);
      ADD_FAILURE() << "a one-input kind has no combination";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Message(), "internal Error: 5253/070111");
    }
  }
  QStringList sourceTypes;
  TVClass_VORE_TSQSource::GetSourceTypeNames(sourceTypes);
  EXPECT_EQ(sourceTypes, (QStringList{QStringLiteral("Layer"), QStringLiteral("Result reference")}));
  // Case is ignored, and an unknown name falls back to st_Layer.
  EXPECT_EQ(TVClass_VORE_TSQSource::GetSourceTypeByName(QStringLiteral("RESULT REFERENCE")).SourceType, st_ResultLink);
  EXPECT_EQ(TVClass_VORE_TSQSource::GetSourceTypeByName(QStringLiteral("?")).SourceType, st_Layer);
}

// Shape A (the square of layer A) combined with each of the three squares of B.
TEST_F(TopoOperations, ACombinationTakesShapeAWithEachShapeOfB) {
  // A and b1 share 5 x 10 = 50, so the union is 100 + 100 - 50 = 150, the difference 50 and the
  // symmetric difference 150 - 50 = 100. A and b3 share 5 x 5 = 25, which gives 175, 75 and 150.
  // The layer name "b" finds layer B, as case is ignored.
  const struct {
    TTopoOpType Type;
    double Areas[3];
  } cases[] = {
      {tot_Union, {150, 150, 175}},
      {tot_Intersect, {50, 50, 25}},
      {tot_Difference, {50, 50, 75}},
      {tot_SymDifference, {100, 100, 150}},
  };
  for (const auto& c : cases) {
    auto* operation = AddOperation(c.Type, QStringLiteral("A"), QStringLiteral("b"));
    // Without this the three shapes of B would be united first and give one result, as in the
    // merged operation further down.
    LayerSource(operation, 1)->SetMergeMode(mm_None);
    operation->Execute();
    ASSERT_EQ(operation->ResultCount(), 3) << c.Type;
    for (qint32 i = 0; i < 3; ++i) EXPECT_NEAR(Area(operation->GetResult(i)), c.Areas[i], 1e-9) << c.Type << " " << i;
    EXPECT_EQ(ResultSources(operation), (QStringList{"1", "2", "3"})) << "each result names its shape of B";
    EXPECT_THROW(operation->GetResult(3), std::exception);
  }

  // With union merging B is one shape: the three squares united (200 of area), then
  // intersected with A: all of A but its lower left quarter, 75.
  auto* merged = AddOperation(tot_Intersect, QStringLiteral("A"), QStringLiteral("B"));
  // B united covers the 15 x 15 square but for its lower left 5 x 5 corner, 225 - 25 = 200; that
  // same corner is what A loses.
  merged->Execute();
  ASSERT_EQ(merged->ResultCount(), 1);
  EXPECT_NEAR(Area(merged->GetResult(0)), 75, 1e-9);
  EXPECT_TRUE(LayerSource(merged, 1)->HasMergedResult());

  // Shape A far away from every shape of B: no intersection, so no result shape.
  auto* apart = AddOperation(tot_Intersect, QStringLiteral("Far"), QStringLiteral("B"));
  LayerSource(apart, 0)->SetSourceType(lst_Condition);
  LayerSource(apart, 0)->SetCondition(QStringLiteral("ID = 'f1'"));
  apart->Execute();
  // An empty intersection is no error: it gives no result shape, unlike an empty input A, which
  // raises.
  EXPECT_EQ(apart->ResultCount(), 0);
}

// Input A has to come down to one shape. Two or more raise 8264, none raises 8263, and merging by
// union is what lets a selection of two pass.
TEST_F(TopoOperations, InputAMustGiveOneShape) {
  // Two selected shapes of B.
  B->TatukVectorLayer()->SetSelected(0, true);
  B->TatukVectorLayer()->SetSelected(2, true);
  const struct {
    TTopoOpType Type;
    TTSQLayerSourceType Source;
    TMergeMode Merge;
    quint16 Error;
    double Area;  // of the single result
  } cases[] = {
      {tot_Buffer, lst_activeSelection, mm_None, 8264, 0},
      // The union of the two squares, 10 x 15, grown by 10 on every side (rounded corners
      // of straight segments).
      {tot_Buffer, lst_activeSelection, mm_Union, 0, 150 + 50 * 10 + M_PI * 100},
      {tot_ConvexHull, lst_activeSelection, mm_Union, 0, 150},
      {tot_ConvexHull, lst_activeSelection, mm_None, 8264, 0},
      {tot_Union, lst_allObjects, mm_None, 8264, 0},
  };
  for (const auto& c : cases) {
    auto* operation = AddOperation(c.Type, QStringLiteral("B"), QStringLiteral("A"));
    operation->SetDisplayName(QStringLiteral("Op"));
    LayerSource(operation, 0)->SetSourceType(c.Source);
    LayerSource(operation, 0)->SetMergeMode(c.Merge);
    EXPECT_EQ(ErrorOf(operation), c.Error) << c.Type << " " << c.Merge;
    if (c.Error) continue;
    ASSERT_EQ(operation->ResultCount(), 1) << c.Type;
    // The wide tolerance allows for the rounded corners: straight segments enclose slightly less
    // than the full circle's 100 pi, which is about 314 of 964 in all.
    EXPECT_NEAR(Area(operation->GetResult(0)), c.Area, 3) << c.Type;
  }

  // No selected shape at all: no result (8263), with the operation's name in the text.
  B->TatukVectorLayer()->DeselectAll();
  auto* empty = AddOperation(tot_ConvexHull, QStringLiteral("B"), QString());
  empty->SetDisplayName(QStringLiteral("Hull of nothing"));
  LayerSource(empty, 0)->SetSourceType(lst_activeSelection);
  try {
    empty->Execute();
    ADD_FAILURE() << "an empty input A raises";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 8263);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("[Hull of nothing]"))) << e.Message().toStdString();
  }
}

// Each shape of A is tested against the shapes of B up to its first partner. m1 overlaps all three
// squares of B, yet only B:1 is reported with it. Unmatched shapes are listed for A first, then
// for B; the two one-sided kinds give just that side's shapes that found no partner.
TEST_F(TopoOperations, ComparisonsTestShapesOfAAgainstShapesOfB) {
  // A: the square of A and the two far squares joined through a layer of all four.
  auto* mixed = Add(QStringLiteral("Mixed"), lt_SHP, {QStringLiteral("ID")},
                    {{Square(0, 0, 10), {QStringLiteral("m1")}},
                     {Square(60, 60, 5), {QStringLiteral("m2")}},
                     {Square(30, 30, 2), {QStringLiteral("m3")}}});
  // SetUp rendered the map before this layer was added, so it is rendered again.
  Render();
  const struct {
    TLayerCompareType Type;
    const char* A;
    const char* B;
    QStringList Sources;  // "layer:uid" of the results in order
  } cases[] = {
      {lct_NoMatch, "A", "Far", {"A:1", "Far:1", "Far:2"}},
      {lct_Match, "Mixed", "B", {"Mixed:1", "B:1"}},
      {lct_Match, "Mixed", "Far", {"Mixed:2", "Far:1"}},
      {lct_NoMatch, "Mixed", "Far", {"Mixed:1", "Mixed:3", "Far:2"}},
      {lct_MatchAOnly, "Mixed", "Far", {"Mixed:1", "Mixed:3"}},
      {lct_MatchBOnly, "Mixed", "Far", {"Far:2"}},
  };
  // The result field LayerName is read back below, so the kernel layers get the names that the
  // table uses.
  for (TRowsLayer* layer : {A, B, Far, mixed}) layer->TatukLayer()->Name = layer->GetDisplayName();
  for (const auto& c : cases) {
    auto* operation = AddOperation(tot_Compare, QString::fromLatin1(c.A), QString::fromLatin1(c.B));
    operation->VORE_TopoOperationParams()->CompareOptions()->SetCompareType(c.Type);
    // Left to merge, each layer would count as one shape, and single partners could not be told
    // apart.
    for (qint32 i = 0; i < 2; ++i) {
      LayerSource(operation, i)->SetSourceType(lst_allObjects);
      LayerSource(operation, i)->SetMergeMode(mm_None);
    }
    operation->Execute();
    QStringList got;
    for (qint32 i = 0; i < operation->ResultCount(); ++i) {
      const TGISShapeRef shape = operation->GetResult(i);
      got << shape.Layer->FieldValue(shape.Index, QStringLiteral("LayerName")) + ":" +
                 shape.Layer->FieldValue(shape.Index, QStringLiteral("SourceUID"));
    }
    EXPECT_EQ(got, c.Sources) << c.Type << " " << c.A << " " << c.B;
  }

  // Progress of a match over 3 x 2 pairs: m1 tests both, m2 matches at its first and
  // skips the second, m3 tests both: five pairs counted of six, never 100.
  auto* match = AddOperation(tot_Compare, QStringLiteral("Mixed"), QStringLiteral("Far"));
  for (qint32 i = 0; i < 2; ++i) LayerSource(match, i)->SetSourceType(lst_allObjects);
  for (qint32 i = 0; i < 2; ++i) LayerSource(match, i)->SetMergeMode(mm_None);
  QList<qint32> reported;
  match->OnProgress = [&reported](qint32 AValue) { reported << AValue; };
  match->Execute();
  // Each value is the count of tested pairs times 100 over 6, cut to whole numbers: 100 / 6 is 16,
  // 500 / 6 is 83. The skipped pair is not made up for, so 83 also stays as the final progress; a
  // caller cannot wait for 100.
  EXPECT_EQ(reported, (QList<qint32>{16, 33, 50, 66, 83}));
  EXPECT_EQ(match->Progress(), 83);

  // A result link as a source of a comparison: nothing happens.
  auto* linked = AddOperation(tot_Compare, QStringLiteral("A"), QStringLiteral("Far"));
  Link(linked, 1, match->GetUserClassName());
  linked->Execute();
  EXPECT_EQ(linked->ResultCount(), 0);
}

TEST_F(TopoOperations, ResultLinksAreFollowedAndCirclesRefused) {
  auto* intersect = AddOperation(tot_Intersect, QStringLiteral("A"), QStringLiteral("B"));
  intersect->SetDisplayName(QStringLiteral("Inner"));
  auto* grown = AddOperation(tot_Union, QString(), QStringLiteral("A"));
  Link(grown, 0, QStringLiteral("Inner"));
  // Only this operation is executed here; it runs Inner through the link. Inner gives 75 of A's
  // 100, and the union with A fills the missing corner.
  grown->Execute();
  ASSERT_EQ(grown->ResultCount(), 1);
  EXPECT_NEAR(Area(grown->GetResult(0)), 100, 1e-9) << "the intersection united with A again is A";
  EXPECT_EQ(intersect->ResultCount(), 1) << "the linked operation was executed";

  // A links B's result, B links A's: an error, not an endless recursion.
  auto* first = AddOperation(tot_Union, QString(), QStringLiteral("A"));
  auto* second = AddOperation(tot_Union, QString(), QStringLiteral("A"));
  first->SetDisplayName(QStringLiteral("First"));
  second->SetDisplayName(QStringLiteral("Second"));
  Link(first, 0, QStringLiteral("Second"));
  Link(second, 0, QStringLiteral("First"));
  // The circle is noticed while the links are followed; the same error type covers a link to
  // itself and a link to an unknown name below.
  EXPECT_THROW(first->Execute(), EVardokError);
  // An operation linking its own result, and a link to no operation.
  auto* self = AddOperation(tot_Union, QStringLiteral("A"), QString());
  self->SetDisplayName(QStringLiteral("Self"));
  Link(self, 1, QStringLiteral("Self"));
  EXPECT_THROW(self->Execute(), EVardokError);
  Link(self, 1, QStringLiteral("Nowhere"));
  EXPECT_THROW(self->Execute(), EVardokError);
  // Both sources linking the same operation: shape A stays valid while B computes anew.
  auto* twice = AddOperation(tot_Union, QString(), QString());
  Link(twice, 0, QStringLiteral("Inner"));
  Link(twice, 1, QStringLiteral("Inner"));
  // The same shape united with itself keeps its area of 75.
  twice->Execute();
  ASSERT_EQ(twice->ResultCount(), 1);
  EXPECT_NEAR(Area(twice->GetResult(0)), 75, 1e-9);
}

TEST_F(TopoOperations, PreviewsUseTheGivenShapesAndABufferOfOne) {
  auto* buffer = AddOperation(tot_Buffer, QStringLiteral("A"), QString());
  EXPECT_DOUBLE_EQ(buffer->VORE_TopoOperationParams()->BufferOptions()->Distance(), 10);
  OGRGeometryH point = nullptr;
  char wkt[] = "POINT (5 5)";
  // OGR moves the pointer it is given forward through the text, so it gets a variable of its own
  // and not the array.
  char* text = wkt;
  ASSERT_EQ(OGR_G_CreateFromWkt(&text, nullptr, &point), OGRERR_NONE);
  // Copies owned by the test; CalculatePreview leaves them usable for the following cases, and
  // they are destroyed after the loop.
  OGRGeometryH square = A->TatukVectorLayer()->CloneGeometry(0);
  OGRGeometryH other = B->TatukVectorLayer()->CloneGeometry(0);
  // A preview buffers the third shape by 1, not by the set distance of 10: a point gives pi, where
  // the square would give 100 + 40 + pi. Compare is previewed as the intersection, 5 x 10 = 50.
  const struct {
    TTopoOpType Type;
    double Area;
  } cases[] = {{tot_Buffer, M_PI}, {tot_ConvexHull, 100}, {tot_Union, 150}, {tot_Compare, 50}};
  for (const auto& c : cases) {
    buffer->SetOperationType(c.Type);
    OGRGeometryH preview = buffer->CalculatePreview(square, other, c.Type == tot_Buffer ? point : square);
    ASSERT_NE(preview, nullptr) << c.Type;
    EXPECT_NEAR(OGR_G_Area(preview), c.Area, 0.05) << c.Type;
    // The preview belongs to the caller, who has to destroy it.
    OGR_G_DestroyGeometry(preview);
  }
  OGR_G_DestroyGeometry(point);
  OGR_G_DestroyGeometry(square);
  OGR_G_DestroyGeometry(other);

  EXPECT_FALSE(buffer->GetRealDataPreview());
  // The setting is kept in the process list as PreviewType and not in the operation, so operations
  // of the list share it.
  buffer->SetRealDataPreview(true);
  EXPECT_EQ(Processes->PreviewType, pt_RealData);
  EXPECT_TRUE(buffer->GetRealDataPreview());
}

// The process goes through a stream alone, without the list or the map, and comes back with the
// kinds, options, condition and link of its operations.
TEST_F(TopoOperations, AProcessIsStoredByItselfWithItsOperations) {
  TVClass_VORE_TopoProcess* process = Processes->Process(0);
  EXPECT_EQ(process->GetUserClassName(), "Process");
  process->SetUserClassName(QStringLiteral("Wells near the river"));
  auto* buffer = AddOperation(tot_Buffer, QStringLiteral("A"), QString());
  buffer->VORE_TopoOperationParams()->BufferOptions()->SetDistance(5);
  LayerSource(buffer, 0)->SetCondition(QStringLiteral("ID = 'a1'"));
  auto* compare = AddOperation(tot_Compare, QStringLiteral("A"), QStringLiteral("B"));
  compare->VORE_TopoOperationParams()->CompareOptions()->SetCompareType(lct_MatchBOnly);
  // The link is stored as the name "Buffer (1)". A generated name depends on kind and position, so
  // it finds the operation only while both stay the same.
  Link(compare, 1, buffer->GetUserClassName());

  TVardokStream out;
  process->SaveVardokClassToStream(out);
  EXPECT_TRUE(out.Data().contains("Vardok-VardokEmbeddedGISProcess"));
  auto back = TVClass_VORE_TopoProcess::CreateRoot();
  TVardokStream in(out.Data());
  back->LoadVardokClassFromStream(in);
  EXPECT_EQ(back->DisplayName(), "Wells near the river");
  TVClass_VORE_TopoOperations* operations = back->VORE_TopoOperations();
  ASSERT_EQ(operations->Count(), 2);
  TVClass_VORE_TopoOperation* storedBuffer = operations->Operation(0);
  EXPECT_EQ(storedBuffer->OperationType(), tot_Buffer);
  EXPECT_DOUBLE_EQ(storedBuffer->VORE_TopoOperationParams()->BufferOptions()->Distance(), 5);
  EXPECT_EQ(LayerSource(storedBuffer, 0)->Condition(), "ID = 'a1'");
  EXPECT_EQ(LayerSource(storedBuffer, 0)->MergeMode(), mm_Union);
  TVClass_VORE_TopoOperation* storedCompare = operations->Operation(1);
  // A new operation comes with its two sources, so loading has to fill those and not add two more.
  ASSERT_EQ(storedCompare->VORE_TSQSources()->Count(), 2) << "no further sources on load";
  EXPECT_EQ(storedCompare->VORE_TopoOperationParams()->CompareOptions()->CompareType(), lct_MatchBOnly);
  TVClass_VORE_TSQSource* b = storedCompare->VORE_TSQSources()->Source(1);
  EXPECT_EQ(b->SourceType(), st_ResultLink);
  EXPECT_EQ(b->GetVORE_TSQLinkSource()->LinkName(), "Buffer (1)");
  EXPECT_EQ(storedCompare->GetTargetMap(), nullptr) << "a process by itself has no map";
}

// ---- Layer sources and the object search --------------------------------------------------------

TEST_F(TopoOperations, LayerSourcesSearchOncePerLife) {
  auto* operation = AddOperation(tot_Intersect, QStringLiteral("nothing here"), QStringLiteral("B"));
  TVClass_VORE_TSQLayerSource* missing = LayerSource(operation, 0);
  EXPECT_EQ(missing->SourceLayer(), nullptr);
  // True means that the source had not run yet; a later call returns false and keeps the results
  // it has, even outdated ones.
  EXPECT_TRUE(missing->ExecuteIfNeeded()) << "without layer nothing is searched, but the call counts";
  EXPECT_EQ(missing->ResultCount(), 0);
  EXPECT_FALSE(missing->IsSearching());

  TVClass_VORE_TSQLayerSource* b = LayerSource(operation, 1);
  qint32 announced = 0;
  b->OnSearchResultAvailable = [&announced](TVClass_VORE_TSQLayerSource*) { ++announced; };
  b->SetSourceType(lst_Condition);
  b->SetCondition(QStringLiteral("ID <> 'b2'"));
  b->SetMergeMode(mm_None);
  b->StartGetSourceObjects(false);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(b->Executed());
  ASSERT_EQ(b->ResultCount(), 2);
  // The condition leaves out b2, so the second result is b3 with uid 3: results are numbered
  // without gaps, whatever the uids.
  EXPECT_EQ(b->GetResultObject(1).Uid(), 3);
  EXPECT_EQ(b->GetResultObject(1).Layer, B->TatukVectorLayer());
  EXPECT_THROW(b->GetResultObject(2), std::exception);
  TTV_ValidInfo info;
  EXPECT_TRUE(b->ClassIsValid(b, &info));
  // Executed already: no new search, even though the condition changed.
  b->SetCondition(QString());
  EXPECT_FALSE(b->ExecuteIfNeeded());
  EXPECT_EQ(b->ResultCount(), 2);
  b->StartGetSourceObjects(true);
  EXPECT_EQ(b->ResultCount(), 3) << "a search asked for runs again";
  EXPECT_EQ(announced, 2);
  // Merging not allowed at all: the shapes stay apart.
  b->SetMergeMode(mm_Union);
  // This outranks the merge mode: with union set, the three shapes still come back singly.
  b->SetAllowMerge(false);
  b->StartGetSourceObjects(true);
  EXPECT_EQ(b->ResultCount(), 3);
  EXPECT_FALSE(b->HasMergedResult());
}

// Uids refer to the searched layer, or to the merged layer when HasGeneratedResult is set. Merging
// makes a new shape only from two or more hits; a single hit stays the source shape, so {2} with
// merging is still b2 itself, while all three squares give shape 1 of the merged layer with an
// area of 200.
TEST_F(TopoOperations, TheSearchFindsSelectionConditionOrAllAndMerges) {
  const TGIS_LayerVector* layer = B->TatukVectorLayer();
  B->TatukVectorLayer()->SetSelected(1, true);
  const struct {
    TTSQLayerSourceType Type;
    const char* Condition;
    bool Merge;
    QList<qint64> Uids;
    bool Generated;
  } cases[] = {
      {lst_activeSelection, "", false, {2}, false},
      {lst_activeSelection, "", true, {2}, false},
      {lst_Condition, "ID = 'b3'", true, {3}, false},
      {lst_Condition, "ID = 'none'", true, {}, false},
      {lst_allObjects, "", false, {1, 2, 3}, false},
      {lst_allObjects, "", true, {1}, true},
  };
  for (const auto& c : cases) {
    TGIS_LayerVector merged;
    TThreadResultObj result;
    // A stale entry shows that the search empties the list before it fills it, even when nothing
    // is found.
    result.ResultUIDs = {99};
    TEGISObjectSearch search(layer, c.Type, c.Merge, &merged, &result, QString::fromLatin1(c.Condition));
    search.Execute();
    EXPECT_EQ(result.ResultUIDs, c.Uids) << c.Type << " " << c.Merge;
    EXPECT_EQ(result.HasGeneratedResult, c.Generated);
    EXPECT_EQ(merged.ShapeCount(), c.Generated ? 1 : 0);
    if (c.Generated) { EXPECT_NEAR(Area(TGISShapeRef{&merged, 0}), 200, 1e-9); }
  }
  // Nothing selected: empty, with merging too.
  B->TatukVectorLayer()->DeselectAll();
  for (bool merge : {false, true}) {
    TGIS_LayerVector merged;
    TThreadResultObj result;
    TEGISObjectSearch(layer, lst_activeSelection, merge, &merged, &result, QString()).Execute();
    EXPECT_EQ(result.ResultCounter(), 0);
  }
}

TEST_F(TopoOperations, AStoppedSearchLeavesNoResult) {
  const TGIS_LayerVector* layer = B->TatukVectorLayer();
  for (bool merge : {false, true}) {
    TGIS_LayerVector merged;
    TThreadResultObj result;
    TEGISObjectSearch search(layer, lst_allObjects, merge, &merged, &result, QString());
    // Terminate comes before Execute, so the search ends without a hit, and the merged layer gets
    // no shape either.
    search.Terminate();
    search.Execute();
    EXPECT_EQ(result.ResultCounter(), 0) << merge;
    EXPECT_EQ(merged.ShapeCount(), 0);
  }
  // The global abort flag stops the search of a layer source as well.
  auto* operation = AddOperation(tot_Intersect, QStringLiteral("B"), QStringLiteral("A"));
  TVClass_VORE_TSQLayerSource* source = LayerSource(operation, 0);
  {
    TAbortScope abort;
    source->ExecuteIfNeeded();
  }
  EXPECT_EQ(source->ResultCount(), 0);
  EXPECT_FALSE(source->HasMergedResult());
  // The flag is clear again by now, yet the error stays: the aborted run counts as the source's
  // one search, so Execute finds its empty result and does not search again.
  EXPECT_EQ(ErrorOf(operation), 8263) << "an aborted input A has no result";
}

}  // namespace
