// A grid cut to a polygon picked in the preview: the hints before a pick, for a line and
// for a grid without system; the cut grid's cells inside and outside the polygon; a new
// pick needed for a second run; the saved grid and the proposed name.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/messages.h"
#include "generator_fixture.h"
#include "gis/generators/map/vore_clipping.h"
#include "gis/generators/map/vore_interpolation.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_pixel.h"

namespace {

class Clipping : public GeneratorSuite {
 protected:
  void SetUp() override {
    GeneratorSuite::SetUp();
    // A grid over 0..100 x 0..50 interpolated from five wells and saved to a file.
    auto* idw = Make<TVClass_VORE_Interpolation>();
    idw->SetNumericFieldName(QStringLiteral("Z"));
    idw->GetVORE_GeneratorWorkExtent()->SetBorderType(wet_inputExtent);
    idw->MapPreview_InitByLayer(AddLayer(QStringLiteral("Wells"), {{"POINT (0 0)", 10}, {"POINT (100 0)", 20},
                                                                   {"POINT (0 50)", 30}, {"POINT (100 50)", 40},
                                                                   {"POINT (40 20)", 25}}));
    idw->MapPreview_UpdateSources();
    idw->Execute();
    ASSERT_TRUE(WaitForGenerator(*idw, 20000));
    GridFile = Dir.filePath(QStringLiteral("grid.tif"));
    idw->SaveData(GridFile);
    Generators.clear();
    Preview.Clear();
    auto pixel = std::make_unique<TGIS_LayerPixel>();
    pixel->Open(GridFile);
    pixel->Caption = GridFile;
    pixel->ParamsList.SetColor(QStringLiteral("Pixel.Ramp.EndColor"), 0xFF0000FF);
    Grid = static_cast<TVClass_VORE_LayerElementar*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
    Grid->SetTatukLayer(std::move(pixel));
    // A triangle and a line on the grid's left edge in one polygon layer.
    AddLayer(QStringLiteral("Areas"), {{"POLYGON ((10 10, 60 10, 10 40, 10 10))", 1}, {"LINESTRING (0 5, 0 45)", 2}});
    Clip = Make<TVClass_VORE_Clipping>();
    Clip->MapPreview_InitByLayer(Grid);
  }
  // The preview shows 0..100 x 0..50 at 4 pixels per unit.
  static QPoint Pixel(double AX, double AY) { return QPoint(qint32(AX * 4), qint32((50 - AY) * 4)); }

  QString GridFile;
  TVClass_VORE_LayerElementar* Grid = nullptr;
  TVClass_VORE_Clipping* Clip = nullptr;
};

TEST_F(Clipping, HintsNameWhatIsMissing) {
  EXPECT_EQ(Clip->PolygonLayerNames(), QStringList{QStringLiteral("Areas")});
  // A name that is not among the polygon layers brings no shapes to pick.
  Clip->SetPolygonLayerName(QStringLiteral("Wells"));
  Clip->MapPreview_UpdateSources();
  EXPECT_EQ(Preview.Get(QStringLiteral("VectorSource")), nullptr);
  EXPECT_NE(Preview.Get(QStringLiteral("Grid_Complete")), nullptr);
  EXPECT_EQ(Clip->CanExecuteHint(), GetMsgText(10292));

  Clip->SetPolygonLayerName(QStringLiteral("Areas"));
  qint32 updates = 0;
  Clip->OnUpdateUIControls = [&updates](TVClass_VORE_GeneratorAbstract*) { ++updates; };
  Clip->MapPreview_UpdateSources();
  ASSERT_NE(Preview.Get(QStringLiteral("VectorSource")), nullptr);
  EXPECT_EQ(Clip->CanExecuteHint(), GetMsgText(10292));
  Clip->MapPreview_MouseDown(Pixel(90, 45));  // beside every shape
  EXPECT_EQ(Clip->SelectedShape(), -1);
  Clip->MapPreview_MouseDown(Pixel(0, 25));
  EXPECT_EQ(Clip->SelectedShape(), 1);
  EXPECT_EQ(Clip->CanExecuteHint(), GetMsgText(10293));
  Clip->MapPreview_MouseDown(Pixel(20, 20));
  EXPECT_EQ(Clip->SelectedShape(), 0);
  auto* areas = dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("VectorSource")));
  EXPECT_TRUE(areas->IsSelected(0));
  EXPECT_FALSE(areas->IsSelected(1));  // the earlier pick is let go
  EXPECT_EQ(Clip->CanExecuteHint(), QString());
  Grid->AsPixelLayer()->SetEPSG(0);
  EXPECT_EQ(Clip->CanExecuteHint(), GetMsgText(10294));
  EXPECT_EQ(updates, 3);  // the sources and two picks
}

TEST_F(Clipping, ThePreviewPicksWithTheMouseInSelectMode) {
  Preview.Mode = gisDrag;
  Clip->MapPreview_InitByLayer(Grid);
  EXPECT_EQ(int(Preview.Mode), int(gisSelect));
  Clip->SetPolygonLayerName(QStringLiteral("Areas"));
  Clip->MapPreview_UpdateSources();
  struct TCase {
    QPoint Pixel;
    qint32 Picked;
  };
  // Beside every shape the earlier pick stays.
  for (const TCase& c : {TCase{Pixel(20, 20), 0}, TCase{Pixel(0, 25), 1}, TCase{Pixel(90, 45), 1}}) {
    const TGIS_Extent before = Preview.VisibleExtent();
    Preview.MouseDown(mbLeft, c.Pixel);
    Preview.MouseUp(mbLeft, c.Pixel + QPoint(30, 0));
    EXPECT_EQ(Clip->SelectedShape(), c.Picked) << c.Pixel.x() << " " << c.Pixel.y();
    EXPECT_DOUBLE_EQ(Preview.VisibleExtent().XMin, before.XMin);  // picking does not pan
  }
}

TEST_F(Clipping, PolygonsInAnotherSystemArePickedAndZoomedToWhereThePreviewShowsThem) {
  // The triangle of "Areas" in geographic coordinates.
  QString wkt = QStringLiteral("POLYGON ((");
  for (const TGIS_Point corner : {TGIS_Point{10, 10}, TGIS_Point{60, 10}, TGIS_Point{10, 40}, TGIS_Point{10, 10}}) {
    double x = corner.X, y = corner.Y;
    TGIS_Transformations::Point(25832, 4326, x, y);
    wkt += QStringLiteral("%1 %2, ").arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
  }
  wkt.chop(2);
  wkt += QStringLiteral("))");
  TVClass_VORE_LayerElementarVector* geographic = AddLayer(QStringLiteral("Geographic"), {{wkt, 1}});
  geographic->AsVectorLayer()->SetEPSG(4326);
  Clip->MapPreview_InitByLayer(Grid);
  Clip->SetPolygonLayerName(QStringLiteral("Geographic"));
  Clip->MapPreview_UpdateSources();
  Preview.SetVisibleExtent(TGIS_Extent{0, 0, 100, 50});
  Preview.MouseDown(mbLeft, Pixel(20, 20));
  ASSERT_EQ(Clip->SelectedShape(), 0);
  ASSERT_TRUE(Clip->CanExecute());
  Clip->Execute();
  // The view shows the triangle in the preview's system (widened to the view's shape).
  const TGIS_Extent view = Preview.VisibleExtent();
  EXPECT_NEAR((view.XMin + view.XMax) / 2, 35, 0.1);
  EXPECT_NEAR((view.YMin + view.YMax) / 2, 25, 0.1);
  EXPECT_NEAR(view.XMax - view.XMin, 60, 0.1);
  auto* cut = dynamic_cast<TGIS_LayerPixel*>(Preview.Get(QStringLiteral("Grid_Cutted")));
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->Value({30.1, 20.1}).has_value());
  EXPECT_FALSE(cut->Value({55.1, 35.1}).has_value());
}

TEST_F(Clipping, TheCutGridKeepsTheCellsInsideThePolygon) {
  Clip->SetPolygonLayerName(QStringLiteral("Areas"));
  Clip->MapPreview_UpdateSources();
  Clip->MapPreview_MouseDown(Pixel(20, 20));
  ASSERT_TRUE(Clip->CanExecute());
  bool done = false;
  Clip->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { done = true; };
  EXPECT_FALSE(Clip->CanSaveData());
  Clip->Execute();
  EXPECT_TRUE(done);
  EXPECT_FALSE(Clip->Running());
  auto* cut = dynamic_cast<TGIS_LayerPixel*>(Preview.Get(QStringLiteral("Grid_Cutted")));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(Preview.Get(QStringLiteral("Grid_Complete")), nullptr);
  EXPECT_EQ(cut->EPSG(), 25832);
  const TGIS_Extent e = cut->Extent();
  EXPECT_NEAR(e.XMin, 10, 0.25);
  EXPECT_NEAR(e.XMax, 60, 0.25);
  EXPECT_NEAR(e.YMin, 10, 0.25);
  EXPECT_NEAR(e.YMax, 40, 0.25);
  const TGIS_LayerPixel* source = Grid->AsPixelLayer();
  for (const TGIS_Point p : {TGIS_Point{15.1, 15.1}, TGIS_Point{30.1, 20.1}, TGIS_Point{12.1, 35.1}}) {
    ASSERT_TRUE(cut->Value(p).has_value()) << p.X << " " << p.Y;
    EXPECT_DOUBLE_EQ(*cut->Value(p), *source->Value(p));
  }
  for (const TGIS_Point p : {TGIS_Point{55.1, 35.1}, TGIS_Point{40.1, 38.1}})  // inside the box, outside the triangle
    EXPECT_FALSE(cut->Value(p).has_value()) << p.X << " " << p.Y;
  // The source stays untouched; the pick is used up.
  EXPECT_TRUE(source->Value({55.1, 35.1}).has_value());
  EXPECT_EQ(Clip->CanExecuteHint(), GetMsgText(10292));

  ASSERT_TRUE(Clip->CanSaveData());
  const QString file = Dir.filePath(QStringLiteral("cut.grd"));
  Clip->SaveData(file);
  TGIS_LayerPixel saved;
  saved.Open(file);
  EXPECT_TRUE(saved.Value({30.1, 20.1}).has_value());
  EXPECT_FALSE(saved.Value({55.1, 35.1}).has_value());
  TFileSuggestionList suggestions;
  Clip->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.at(0)->FileName, QStringLiteral("grid.tif_cutted"));
  EXPECT_EQ(suggestions.at(0)->FileFilter, GetMsgText(10288));
  EXPECT_TRUE(Clip->GetDisplaySettings().contains(QStringLiteral("Pixel.Ramp.EndColor")));  // the grid's own
}

}  // namespace
