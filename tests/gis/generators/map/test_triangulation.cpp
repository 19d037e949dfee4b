// Delaunay triangles and Voronoi cells of a point layer: the point minimum, counts that
// equal scipy's for the same points (triangulation_counts.py), the visible extent as the
// choice of points, and the result below the points, replaced by a second run and saved.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "core/messages.h"
#include "generator_fixture.h"
#include "gis/generators/map/vore_triangulation.h"

namespace {

const std::vector<std::pair<double, double>> kPoints = {{3, 7},   {15, 2}, {22, 14}, {8, 19}, {30, 5},  {27, 25},
                                                         {12, 28}, {35, 18}, {5, 33}, {20, 37}, {38, 30}, {17, 11}};

class Triangulation : public GeneratorSuite {
 protected:
  TVClass_VORE_LayerElementarVector* AddPoints(size_t ACount) {
    std::vector<TShapeValue> shapes;
    for (size_t i = 0; i < ACount; ++i)
      shapes.push_back({QStringLiteral("POINT (%1 %2)").arg(kPoints[i].first).arg(kPoints[i].second), double(i)});
    return AddLayer(QStringLiteral("Wells"), shapes);
  }
  TGIS_LayerVector* Result() { return dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("TriangulationResult"))); }
  qint32 PolygonCount() {
    TGIS_LayerVector* layer = Result();
    if (!layer) return -1;
    qint32 count = 0;
    for (qint32 i : layer->Loop(GISWholeWorld())) count += layer->ShapeKind(i) == gisShapePolygon ? 1 : 0;
    return count;
  }
};

TEST_F(Triangulation, NeedsFourPoints) {
  for (size_t count : {size_t(0), size_t(3), size_t(4)}) {
    auto* generator = Make<TVClass_VORE_Triangulation>();
    generator->MapPreview_InitByLayer(AddPoints(count));
    EXPECT_EQ(generator->InputPointCount(), qint32(count));
    EXPECT_EQ(generator->CanExecuteHint(), count < 4 ? GetMsgText(10324) : QString()) << count;
  }
}

TEST_F(Triangulation, CountsEqualScipysAndFollowTheVisibleExtent) {
  auto* generator = Make<TVClass_VORE_Triangulation>();
  bool done = false;
  generator->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { done = true; };
  generator->MapPreview_InitByLayer(AddPoints(kPoints.size()));
  generator->MapPreview_UpdateSources();
  EXPECT_EQ(generator->InputLayerCSName().isEmpty(), false);
  struct TCase {
    TEGIS_TriangulationType Type;
    TGIS_Extent Extent;
    qint32 Expected;  // scipy: 15 triangles / 12 cells of all, 7 / 7 of the seven inner points
  };
  const TGIS_Extent all{-10, 0, 70, 40}, inner{0, 0, 40, 20};
  for (const TCase& c : {TCase{tt_delauny, all, 15}, TCase{tt_voronoi, all, 12}, TCase{tt_delauny, inner, 7},
                         TCase{tt_voronoi, inner, 7}}) {
    // Both extents have the view's aspect ratio, so the view shows them as they are.
    Preview.SetVisibleExtent(c.Extent);
    generator->SetTriangulationType(c.Type);
    done = false;
    generator->Execute();
    EXPECT_TRUE(done);
    EXPECT_FALSE(generator->Running());
    EXPECT_EQ(PolygonCount(), c.Expected) << c.Type << " " << c.Extent.XMax;
    EXPECT_EQ(Preview.IndexOf(Result()), 0);  // below the source points
  }
  qint32 results = 0;
  for (qint32 i = 0; i < Preview.LayerCount(); ++i)
    results += Preview.Layer(i)->Name == QStringLiteral("TriangulationResult") ? 1 : 0;
  EXPECT_EQ(results, 1);
  EXPECT_EQ(Result()->ParamsList.Color(QStringLiteral("Area.Color"), 0), 0xFFD3D3D3u);
  EXPECT_EQ(Result()->EPSG(), 25832);
}

TEST_F(Triangulation, TheCellsAreSavedAsAShapefile) {
  auto* generator = Make<TVClass_VORE_Triangulation>();
  EXPECT_FALSE(generator->CanSaveData());
  generator->MapPreview_InitByLayer(AddPoints(kPoints.size()));
  generator->MapPreview_UpdateSources();
  generator->SetTriangulationType(tt_voronoi);
  generator->Execute();
  ASSERT_TRUE(generator->CanSaveData());
  TFileSuggestionList suggestions;
  generator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.at(0)->FileName, QStringLiteral("Wells (Voronoi)"));
  EXPECT_EQ(suggestions.at(0)->FileFilter, GetMsgText(5756));
  const QString file = Dir.filePath(QStringLiteral("cells.shp"));
  // The cells have no attribute fields; each is in the file with its polygon, as ogrinfo
  // reads it.
  for (const TEGIS_TriangulationType type : {tt_voronoi, tt_delauny}) {
    generator->SetTriangulationType(type);
    generator->Execute();
    const qint32 expected = type == tt_voronoi ? 12 : 15;
    generator->SaveData(file);
    QProcess ogrinfo;
    ogrinfo.start(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), file});
    ASSERT_TRUE(ogrinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(ogrinfo.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: %1").arg(expected))) << info.toStdString();
    EXPECT_EQ(info.count(QRegularExpression(QStringLiteral("^  POLYGON \\(\\([-0-9]"), QRegularExpression::MultilineOption)),
              expected)
        << type << info.toStdString();
  }
}

}  // namespace
