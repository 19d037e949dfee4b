// Polygons of cross-section documents as map polygons: a section-line layer of the map
// names its documents; their closed polylines go from paper depth into world coordinates
// in 2D (y = -depth in metres by default) or with heights in 3D, nested ones cut apart or
// kept, brush-filled ones left out on request, open ones only counted.

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>

#include <QFileInfo>

#include "core/messages.h"
#include "gis/generators/map/vore_export_cross_section.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_documents_fixture.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/sectionlayers/vore_layer_section.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/section_params.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/cross_sections.h"
#include "framework/persistent/vardok_stream.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using S = QString;

enum TFill { fillHatch, fillBrush };

struct TPoly {
  QList<QPoint> Points;  // paper position along and below the line, 1/100 cm
  TFill Fill;
  const char* Name;
};

// A cross-section graphic over a line 100 m due east from (500000, 5700000) with the polylines.
QByteArray GraphicBytes(const QList<TPoly>& APolys) {
  auto doc = TVClass_Graphic::CreateRoot();
  auto* section = doc->GetObjectAs<TVClass_Section>(8);
  section->SectionPoints()->AddPoint(500000, 5700000, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(500100, 5700000, 0, 0, QString(), -1);
  section->SectionParams()->SetEPSG(25832);
  TVClass_GraphicObjects* list = doc->GetGraphicObjects();
  for (const TPoly& p : APolys) {
    auto* poly = list->AddClassToCollection<TVClass_DrawPolyLine>();
    for (const QPoint& point : p.Points) poly->PolyPoints()->AddSimplePoint(point);
    poly->Basic()->SetElementName(S(p.Name));
    if (p.Fill == fillBrush) poly->SignOutLine()->SetSolidSingleColor(0x00FF00);
    if (p.Fill == fillHatch) {
      TVClass_MergedSign* sign = poly->SignOutLine()->GetSign()->GetSignDefs();
      sign->SetSignType(FTVL_Vector);
      sign->MainSign(1)->SetIndex(3);
    }
    poly->SetExtention();
  }
  TVardokStream s;
  doc->SaveVardokClassToStream(s);
  return s.Data();
}

// A square 10..30 m along and 5..15 m deep, a triangle inside it, a brush-filled square
// 50..60 m along and an open line.
const QList<TPoly> kDrawing = {
    {{{1000, 500}, {3000, 500}, {3000, 1500}, {1000, 1500}}, fillHatch, "Clay"},
    {{{1500, 800}, {2500, 800}, {2500, 1200}}, fillHatch, "Lens"},
    {{{5000, 500}, {6000, 500}, {6000, 1000}, {5000, 1000}}, fillBrush, "Filled"},
    {{{0, 0}, {9000, 0}}, fillHatch, "Ground"},
};

class SectionExport : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    MapDocumentsSuite::SetUp();
    Map->MapSettings()->SetEPSGCode(25832);
    Lines = static_cast<TVClass_VORE_LayerCrossSection*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerCrossSection::StaticClass()));
    Lines->SetDisplayName(S("Sections"));
    Lines->AddDocReference(*AddDocument(S("Profile A"), S("VGF"), GraphicBytes(kDrawing)));
    Lines->BuildLayer(UseCompleteLoading);
    ASSERT_NE(Lines->TatukVectorLayer(), nullptr);
    ASSERT_EQ(Lines->TatukVectorLayer()->ShapeCount(), 1);
    Preview.SetSize(400, 200);
    Export = TVClass_VORE_ExportCrossSection3d::CreateRoot();
    Export->PreviewGIS = &Preview;
    Export->MapPreview_InitByLayer(Lines);
    Export->MapPreview_UpdateSources();
  }
  void TearDown() override {
    Export.reset();
    Preview.Clear();
    MapDocumentsSuite::TearDown();
  }
  TGIS_LayerVector* Polygons() { return dynamic_cast<TGIS_LayerVector*>(Preview.Get(S("Polygons"))); }
  // The element names of the result with the WKT of each shape.
  QMap<QString, QString> Shapes() {
    QMap<QString, QString> shapes;
    if (TGIS_LayerVector* layer = Polygons())
      for (qint32 i : layer->Loop(GISWholeWorld())) shapes.insert(layer->FieldValue(i, S("Element")), layer->GeometryWKT(i));
    return shapes;
  }

  TVardok_GisViewerWnd Preview;
  TVClass_VORE_LayerCrossSection* Lines = nullptr;
  std::unique_ptr<TVClass_VORE_ExportCrossSection3d> Export;
};

TEST_F(SectionExport, TheSelectedLinesAreExportedWithTheDefaults) {
  EXPECT_EQ(Export->CanExecuteHint(), GetMsgText(11092));
  Export->SetExportOption(teo_ExportAll);
  EXPECT_EQ(Export->CanExecuteHint(), QString());
  Export->SetExportOption(teo_ExportSelected);
  Lines->TatukVectorLayer()->SetSelected(0, true);
  ASSERT_EQ(Export->CanExecuteHint(), QString());
  bool done = false;
  Export->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { done = true; };
  Export->Execute();
  EXPECT_TRUE(done);
  EXPECT_FALSE(Export->Running());
  EXPECT_EQ(Export->CounterPoly(), 2);  // the brush-filled one is left out
  EXPECT_EQ(Export->CounterLine(), 1);
  const QMap<QString, QString> shapes = Shapes();
  ASSERT_EQ(shapes.keys(), (QStringList{S("Clay"), S("Lens")}));
  // Paper depth 500 is y = -5; every corner is kept; the square gets the triangle as its hole.
  EXPECT_EQ(shapes.value(S("Lens")), S("POLYGON ((500015 -8,500025 -8,500025 -12,500015 -8))"));
  TGIS_LayerVector* layer = Polygons();
  for (qint32 i : layer->Loop(GISWholeWorld())) {
    if (layer->FieldValue(i, S("Element")) != S("Clay")) continue;
    TGISGeometryOwner clay(layer->CloneGeometry(i));
    EXPECT_DOUBLE_EQ(OGR_G_Area(clay.G), 20.0 * 10.0 - 10.0 * 4.0 / 2);
    EXPECT_EQ(OGR_G_GetGeometryCount(clay.G), 2);  // the outline and the hole
    const TGIS_Extent e = layer->ShapeExtent(i);
    EXPECT_EQ(QList<double>({e.XMin, e.XMax, e.YMin, e.YMax}), QList<double>({500010, 500030, -15, -5}));
  }
  EXPECT_EQ(Polygons()->EPSG(), 25832);
  ASSERT_TRUE(Export->CanSaveData());
  const QString file = Dir.filePath(S("polygons.shp"));
  Export->SaveData(file);
  GDALDatasetH ds = GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH saved = GDALDatasetGetLayer(ds, 0);
  EXPECT_EQ(wkbFlatten(OGR_L_GetGeomType(saved)), wkbPolygon);
  EXPECT_EQ(OGR_L_GetFeatureCount(GDALDatasetGetLayer(ds, 0), 1), 2);
  GDALClose(ds);
  TFileSuggestionList suggestions;
  Export->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 2);
  EXPECT_EQ(suggestions.at(0)->FileName, S("Sections_polygons"));
  EXPECT_EQ(suggestions.at(0)->FileFilter, GetMsgText(5756));
  EXPECT_EQ(suggestions.at(1)->FileFilter, GetMsgText(1613));
}

TEST_F(SectionExport, ThePreviewShowsTheLinesInTheMapsSystem) {
  struct TCase {
    qint32 MapEPSG;
  };
  for (const TCase& c : {TCase{25832}, TCase{4326}}) {
    Map->MapSettings()->SetEPSGCode(c.MapEPSG);
    Export->MapPreview_InitByLayer(Lines);
    Export->MapPreview_UpdateSources();
    ASSERT_EQ(Preview.EPSG(), c.MapEPSG);
    // The line runs 100 m east from (500000, 5700000); the view centres on its middle.
    double x = 500050, y = 5700000;
    TGIS_Transformations::Point(25832, c.MapEPSG, x, y);
    const TGIS_Extent view = Preview.VisibleExtent();
    const double tolerance = c.MapEPSG == 4326 ? 1e-6 : 1e-3;
    EXPECT_NEAR((view.XMin + view.XMax) / 2, x, tolerance) << c.MapEPSG;
    EXPECT_NEAR((view.YMin + view.YMax) / 2, y, tolerance) << c.MapEPSG;
  }
}

TEST_F(SectionExport, OptionsChooseBrushFillsOverlapsAndThreeDimensions) {
  Export->SetExportOption(teo_ExportAll);
  Export->SetIgnoreRasterPolygons(false);
  Export->SetSplitMode(psm_Keep);
  Export->Execute();
  QMap<QString, QString> shapes = Shapes();
  EXPECT_EQ(shapes.keys(), (QStringList{S("Clay"), S("Filled"), S("Lens")}));
  EXPECT_EQ(shapes.value(S("Clay")), S("POLYGON ((500010 -5,500030 -5,500030 -15,500010 -15,500010 -5))"));

  // In 3D the polygons stand in the section plane with the depth as negative height;
  // overlaps are kept.
  Export->SetSplitMode(psm_Difference);
  Export->ExportOption2D3D()->SetDimension(ed_3D);
  Export->Execute();
  shapes = Shapes();
  EXPECT_EQ(shapes.value(S("Lens")),
            S("POLYGON ((500015 5700000 -8,500025 5700000 -8,500025 5700000 -12,500015 5700000 -8))"));
  EXPECT_EQ(shapes.value(S("Clay")), S("POLYGON ((500010 5700000 -5,500030 5700000 -5,500030 5700000 -15,"
                                       "500010 5700000 -15,500010 5700000 -5))"));

  // World y as the 2D x, doubled; a run with only open lines leaves nothing to save.
  Export->ExportOption2D3D()->SetDimension(ed_2D);
  Export->ExportOption2D3D()->SetSourceX(useY);
  Export->ExportOption2D3D()->SetFactorX(2);
  Export->Execute();
  EXPECT_TRUE(Shapes().value(S("Filled")).startsWith(S("POLYGON ((11400000 -5,")));
  Lines->CrossSectionRefs()->FreeAll();
  Lines->AddDocReference(*AddDocument(S("Open"), S("VGF"), GraphicBytes({kDrawing.back()})));
  Lines->BuildLayer(UseCompleteLoading);
  Export->MapPreview_InitByLayer(Lines);
  Export->Execute();
  EXPECT_EQ(Export->CounterLine(), 1);
  EXPECT_FALSE(Export->CanSaveData());
  ASSERT_NE(Polygons(), nullptr);
  EXPECT_EQ(Polygons()->ShapeCount(), 0);
}

}  // namespace
