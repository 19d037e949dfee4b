// Document layers: files stored as documents of the map's database, or linked from its
// document folders, become kernel layers of their kind; kinds that cannot be read here
// report why, and a document cannot make the layer read files outside the document
// folders or through drivers that follow references.

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/maps/vore_map.h"
#include "gis/maps/map_documents_fixture.h"
#include "gis/maps/map_test_files.h"

namespace {

using S = QString;

// A georeferenced GeoTIFF of 10 x 10 cells, made through GDAL.
QByteArray GeoTIFFBytes(const QString& AFolder) {
  // Comes first: GDALGetDriverByName finds GTiff only among registered drivers, and a null driver
  // would leave nothing to create the file with.
  GISPrepareGDAL();
  const QString file = QDir(AFolder).filePath(S("grid.tif"));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(file).constData(), 10, 10, 1,
                               GDT_Byte, nullptr);
  // Upper left corner, then cell sizes, with the row step negative for north up: 10 cells of 10 m
  // reach from 500000 to 500100 east and from 5700100 down to 5700000 north.
  double transform[6] = {500000, 10, 0, 5700100, 0, -10};
  GDALSetGeoTransform(ds, transform);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, 25832);
  GDALSetSpatialRef(ds, srs);
  OSRDestroySpatialReference(srs);
  // Closing the dataset writes out what GDAL still holds, so it has to come before the file is
  // read back.
  GDALClose(ds);
  QFile in(file);
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and do not
  // compile in a function that returns one.
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  return in.readAll();
}

// One feature whose ADC_ID property serves as the object id field. It names no coordinate system,
// so the layer is expected in 4326 although the numbers look like metres.
const QByteArray kGeoJSON =
    R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"ADC_ID":7,"NAME":"pit"},)"
    R"("geometry":{"type":"Point","coordinates":[500050,5700050]}}]})";

// Supplies the tests with a document folder behind an alias and with helpers that go from document
// to layer: AddStored or AddLinked returns a document id, AddLayer puts a layer with that id into
// the map, and the test then builds it itself.
class DocumentLayers : public MapDocumentsSuite {
 protected:
  // The base runs first, since the database and the temporary folder used below come from it. The
  // alias has to exist before a linked document named $DOCS$/... is resolved.
  void SetUp() override {
    MapDocumentsSuite::SetUp();
    ASSERT_TRUE(QDir().mkpath(Docs()));
    Db->DocumentAliasNames()->AddAlias(S("$DOCS$"), Docs());
  }
  QString Docs() const { return QDir(Dir.path()).filePath(S("docs")); }

  // The bytes go into the document itself; the returned id is what a layer keeps to find them
  // again.
  qint32 AddStored(const QString& AType, const QByteArray& AData) {
    return AddDocument(S("doc.") + AType.toLower(), AType, AData)->ADC_ID();
  }
  // Empty bytes together with a stored name make the document a link: its content stays in the
  // file that the name leads to.
  qint32 AddLinked(const QString& AType, const QString& AStoredName) {
    return AddDocument(S("linked.") + AType.toLower(), AType, QByteArray(), AStoredName)->ADC_ID();
  }
  // A document layer of the map as the map makes one: kind by document type, id, name.
  TVClass_VORE_LayerADC* AddLayer(const QString& AType, quint32 AID) {
    // The collection creates the object from the class it is given, so the static_cast holds as
    // long as both name the same class.
    auto* layer = static_cast<TVClass_VORE_LayerADC*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerADC::StaticClass()));
    layer->GetLayerBasic()->SetLayerTypeByADCType(AType);
    layer->SetADC_ID(AID);
    layer->SetDisplayName(S("layer ") + AType);
    layer->OnLayerLoaded = [this](TVClass_VORE_LayerElementar*) { ++Loaded; };
    return layer;
  }

  // Shared by the layers of a test, so loops set it back to 0 before each build to count the
  // callbacks of one layer alone.
  qint32 Loaded = 0;
};

TEST_F(DocumentLayers, FileDocumentsBecomeKernelLayersOfTheirKind) {
  WriteShapefile(QDir(Docs()).filePath(S("wells.shp")));
  const qint32 shp = AddLinked(S("SHP"), S("$DOCS$/wells.shp"));
  const qint32 json = AddStored(S("GEOJSON"), kGeoJSON);
  const qint32 tif = AddStored(S("TIF"), GeoTIFFBytes(Dir.path()));
  // SHP runs through a linked file, the other two through stored bytes, so both ways of getting a
  // document's file are covered. The raster row leaves shapes and idField unused.
  const struct {
    const char* type;
    qint32 id;
    bool vector;
    qint32 shapes;
    const char* idField;
  } cases[] = {{"SHP", shp, true, 2, "INVID"}, {"GEOJSON", json, true, 1, "ADC_ID"}, {"TIF", tif, false, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Loaded = 0;
    TVClass_VORE_LayerADC* layer = AddLayer(S(c.type), quint32(c.id));
    layer->BuildLayer(UseCompleteLoading);
    EXPECT_EQ(Loaded, 1);
    EXPECT_TRUE(layer->ErrorStack().isEmpty()) << qPrintable(layer->GetErrorText());
    // Fatal, because the next lines dereference the kernel layer.
    ASSERT_NE(layer->TatukLayer(), nullptr);
    EXPECT_EQ(layer->TatukLayer()->Viewer(), &View);
    EXPECT_EQ(layer->TatukLayer()->Name, layer->GetGUID());
    // Takes the kernel layer's settings over into the stored ones, so the EPSG code checked next
    // is the one found in the file.
    layer->GetLayerParamsFromGIS();
    EXPECT_EQ(layer->EPSGCode(), S(c.type) == S("GEOJSON") ? 4326u : 25832u);
    if (c.vector) {
      ASSERT_NE(layer->TatukVectorLayer(), nullptr);
      EXPECT_EQ(layer->TatukVectorLayer()->ShapeCount(), c.shapes);
      EXPECT_EQ(layer->GetObjIDFieldname(), S(c.idField));
    } else {
      EXPECT_NE(layer->AsPixelLayer(), nullptr);
    }
  }
}

// A plain picture has no georeference: the layer's parameters place it, north up; without
// all four values it is placed nowhere.
TEST_F(DocumentLayers, APictureLiesWhereItsParametersPlaceIt) {
  // 20 x 10 cells have the proportions of the first placement, 200 x 100 units, which gives square
  // cells of 10 units.
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  // The buffer must be open before the picture is saved into it; && keeps that order and skips
  // saving when opening fails.
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  const qint32 id = AddStored(S("PNG"), png);
  struct Case {
    const char* Params;
    TGIS_Extent Extent;
  };
  // The parameter names are matched without regard to case (xmax). One missing value or one that
  // is no number (north) drops the whole placement, and the extent stays all zero.
  const Case cases[] = {
      {"XMIN=500000\r\nYMIN=5700000\r\nxmax=500200\r\nYMAX=5700100", {500000, 5700000, 500200, 5700100}},
      // A comma is a decimal separator too.
      {"XMIN=0,5\r\nYMIN=1\r\nXMAX=2,5\r\nYMAX=2", {0.5, 1, 2.5, 2}},
      {"XMIN=0\r\nYMIN=0\r\nXMAX=10", {0, 0, 0, 0}},
      {"XMIN=0\r\nYMIN=0\r\nXMAX=10\r\nYMAX=north", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Params);
    TVClass_VORE_LayerADC* layer = AddLayer(S("PNG"), quint32(id));
    layer->GetSpecialParams()->SetParamString(S(c.Params));
    layer->BuildLayer(UseCompleteLoading);
    EXPECT_TRUE(layer->ErrorStack().isEmpty()) << qPrintable(layer->GetErrorText());
    const TGIS_LayerPixel* pixel = layer->AsPixelLayer();
    ASSERT_NE(pixel, nullptr);
    const TGIS_Extent e = pixel->Extent();
    EXPECT_EQ(e.XMin, c.Extent.XMin);
    EXPECT_EQ(e.YMin, c.Extent.YMin);
    EXPECT_EQ(e.XMax, c.Extent.XMax);
    EXPECT_EQ(e.YMax, c.Extent.YMax);
  }
  // The cell over a point of the placed picture is the picture's.
  TVClass_VORE_LayerADC* layer = AddLayer(S("PNG"), quint32(id));
  // 20 columns over 100 to 120 give one unit per cell, so x = 110 falls in the middle of the
  // picture while x = 90 lies left of it and has no value at all.
  layer->GetSpecialParams()->SetParamString(S("XMIN=100\r\nYMIN=0\r\nXMAX=120\r\nYMAX=10"));
  layer->BuildLayer(UseCompleteLoading);
  ASSERT_NE(layer->AsPixelLayer(), nullptr);
  // Band 1 is red, and the picture was filled with pure red, hence 255.
  EXPECT_EQ(layer->AsPixelLayer()->Value(TGIS_Point{110, 5}, 1), 255.0);
  EXPECT_FALSE(layer->AsPixelLayer()->Value(TGIS_Point{90, 5}, 1).has_value());
}

// The layer is not built here beforehand: LayerToJSON picks layer "0", the topmost and here sole
// one, builds it in the given viewer and returns the text of the file it wrote.
TEST_F(DocumentLayers, AShapefileDocumentAnswersGeoJSON) {
  WriteShapefile(QDir(Docs()).filePath(S("wells.shp")));
  AddLayer(S("SHP"), quint32(AddLinked(S("SHP"), S("$DOCS$/wells.shp"))));
  const QString out = QDir(Dir.path()).filePath(S("layer.json"));
  const QString json = Map->LayerToJSON(S("0"), out, {}, &View);
  EXPECT_TRUE(json.contains(S("FeatureCollection")));
  EXPECT_TRUE(json.contains(S("AB12CD0002")));
  // A layer that made no vector layer writes nothing.
  auto* raster = AddLayer(S("TIF"), quint32(AddStored(S("TIF"), GeoTIFFBytes(Dir.path()))));
  raster->BuildLayer(UseCompleteLoading);
  const QString none = QDir(Dir.path()).filePath(S("none.json"));
  raster->WEBMAP_LayerToJSON(none);
  EXPECT_FALSE(QFile::exists(none));
}

// A failed build still finishes: the callback fires once and the error stack holds two lines,
// first the general load error with the display name, then the reason.
TEST_F(DocumentLayers, FailuresBecomeErrorLinesUnderTheLoadError) {
  // A file outside the document folders, and a reference format disguised as GML.
  QTemporaryDir elsewhere;
  // The file exists and holds readable GeoJSON, so the refusal can come from its place alone and
  // not from its content.
  const QString outside = QDir(elsewhere.path()).filePath(S("outside.geojson"));
  QFile file(outside);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kGeoJSON);
  file.close();
  // GDAL recognises a format by content, so this text stored as GML is still seen as OGR_VRT. Its
  // source names the outside file, whose one point would show up as a shape if the reference were
  // followed.
  const QByteArray vrt = "<OGRVRTDataSource><OGRVRTLayer name=\"x\"><SrcDataSource>" + QFile::encodeName(outside) +
                         "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>";
  // line is the expected start of the second error line; an empty one asks for no particular text.
  // MDB has id 0 and SHP the unknown id 999: the first is refused for its kind, the second for the
  // missing document.
  const struct {
    const char* type;
    qint32 id;
    QString line;
  } cases[] = {
      {"ECW", AddStored(S("ECW"), "x"), S("Layers of the kind ECW are not supported on this platform.")},
      {"MDB", 0, S("Layers of the kind MDB are not supported on this platform.")},
      {"SHP", 999, GetMsgTextFmt(2132, {999})},
      // Refused where every road makes a document's file.
      {"GEOJSON", AddLinked(S("GEOJSON"), outside), GetMsgText(2885) + QStringLiteral("\r\n") + GetMsgTextFmt(1632, {outside})},
      {"GML", AddStored(S("GML"), vrt), S("Files of the format OGR_VRT are not shown as map layers.")},
      {"CSV", AddStored(S("CSV"), QByteArray("\x01\x02", 2)), S("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Loaded = 0;
    TVClass_VORE_LayerADC* layer = AddLayer(S(c.type), quint32(c.id));
    layer->BuildLayer(UseCompleteLoading);
    EXPECT_EQ(Loaded, 1);
    EXPECT_TRUE(layer->GetHasLoadErrors());
    // Some failures may leave a kernel layer behind and others none; either way no shape may have
    // come through.
    EXPECT_EQ(layer->TatukVectorLayer() ? layer->TatukVectorLayer()->ShapeCount() : 0, 0);
    if (c.line.isEmpty()) continue;
    ASSERT_EQ(layer->ErrorStack().size(), 2) << qPrintable(layer->GetErrorText());
    EXPECT_EQ(layer->ErrorStack()[0], GetMsgTextFmt(4876, {layer->GetDisplayName()}));
    // Compared by its start, since details may follow the expected text.
    EXPECT_TRUE(layer->ErrorStack()[1].startsWith(c.line)) << qPrintable(layer->ErrorStack()[1]);
  }
}

// Id 999 exists for no document, yet no error appears: these kinds stop before the document is
// looked up. Unlike a failed build, they do not fire the loaded callback either.
TEST_F(DocumentLayers, KindsOutsideTheBuildableOnesBuildAndReportNothing) {
  for (const char* type : {"KML", "MIF"}) {
    TVClass_VORE_LayerADC* layer = AddLayer(S(type), 999);
    layer->BuildLayer(UseCompleteLoading);
    EXPECT_EQ(layer->TatukLayer(), nullptr);
    EXPECT_TRUE(layer->ErrorStack().isEmpty());
  }
  EXPECT_EQ(Loaded, 0);
}

TEST_F(DocumentLayers, OldMapFormatsTakeDocumentIdsUpTo65535) {
  // Makes the map count as an old format, whose ids have to fit into 16 bits without sign: 65535
  // is the largest, 70000 is too big.
  Map->InternalVersion = 3;
  TVClass_VORE_LayerADC* big = AddLayer(S("SHP"), 70000);
  try {
    big->BuildLayer(UseCompleteLoading);
    // FAIL leaves the test when no exception came, so the catch block below is reached by a thrown
    // error alone.
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 5069, {S("3"), S("6")}));
  }
  TVClass_VORE_LayerADC* largest = AddLayer(S("SHP"), 65535);
  largest->BuildLayer(UseCompleteLoading);
  // 65535 passes the range check and fails later, at the missing document. value(1) gives an empty
  // text instead of asserting if the second line is absent.
  EXPECT_EQ(largest->ErrorStack().value(1), GetMsgTextFmt(2132, {65535}));
}

// The same missing file in both modes: thread loading keeps the failure as a description and fires
// OnLoaded once, complete loading throws and does not fire.
TEST_F(DocumentLayers, ThreadLoadingFinishesOnceAlsoWhenTheFileIsMissing) {
  for (TEGIS_LoadMode mode : {UseThreadLoading, UseCompleteLoading}) {
    SCOPED_TRACE(int(mode));
    TEGISLoaderADC loader(&View);
    loader.Worker().FFileName = QDir(Dir.path()).filePath(S("gone.shp"));
    loader.Worker().FLayerType = lt_SHP;
    loader.LoadMode = mode;
    qint32 fired = 0;
    loader.OnLoaded = [&](TEGISLoaderADC*) { ++fired; };
    if (mode == UseThreadLoading) {
      loader.Execute();
      EXPECT_EQ(fired, 1);
      EXPECT_EQ(loader.ErrorDescription(), GetMsgTextFmt(3692, {loader.Worker().FFileName}));
    } else {
      // Complete loading hands the failure to its caller.
      EXPECT_THROW(loader.Execute(), EVardokError);
      EXPECT_EQ(fired, 0);
    }
    EXPECT_EQ(loader.Worker().TatukLayer(), nullptr);
  }
}

TEST_F(DocumentLayers, WebLayersGetTheirServiceTexts) {
  // PrepareLayer turns a file name and a parameter text into path, layer list and forced EPSG
  // code. With an empty file name the path comes from the parameters. WMTS parameters are
  // rewritten as a settings text: from "ortho;dop" the part before the semicolon stays, and Layer2
  // is dropped.
  const struct {
    TEGISLayerType kind;
    QString file;
    QString params;
    QString path;
    QStringList layers;
    qint32 forced;
  } cases[] = {
      {lt_WMS, S(""), S("LAYER=roads\r\nPATH=https://maps.example/wms\r\nFORMAT=image/png\r\nEPSG=25832"),
       S("https://maps.example/wms?\rFORMAT=image/png"), {S("roads")}, 25832},
      {lt_WMS, S("https://maps.example/wms"), S("roads,rivers"), S("https://maps.example/wms"), {S("roads,rivers")}, 0},
      {lt_TMS, S(""), S("[TatukGIS Layer]\r\nStorage=Tiles"), S("[TatukGIS Layer]\r\nStorage=Tiles"), {}, 0},
      {lt_WMTS, S(""), S("Path=https://tiles.example/wmts\r\nLayer=ortho;dop\r\nFormat=image/jpeg\r\nTileMatrixSet=EU"),
       S("[TatukGIS Layer]\r\nStorage=WMTS\r\nUrl=https://tiles.example/wmts\r\nInvertAxis=False\r\nLayer=ortho\r\n"
         "ImageFormat=image/jpeg\r\nTileMatrixSet=EU"),
       {}, 0},
      {lt_WMTS, S(""), S("path=https://tiles.example/wmts\r\nLayer=ortho\r\nLayer2=x"),
       S("[TatukGIS Layer]\r\nStorage=WMTS\r\nUrl=https://tiles.example/wmts\r\nInvertAxis=False\r\nLayer=ortho"), {}, 0},
      {lt_WMTS, S(""), S("Path=https://tiles.example/wmts"),
       S("[TatukGIS Layer]\r\nStorage=WMTS\r\nUrl=https://tiles.example/wmts\r\nInvertAxis=False"), {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.params));
    // A new worker for each case, so no path, layer list or code of an earlier case can be taken
    // for a result.
    TEGISLayerLoaderADC_Simple worker(&View);
    worker.FLayerType = c.kind;
    worker.FFileName = c.file;
    worker.FSpecialParamString = c.params;
    worker.PrepareLayer();
    EXPECT_EQ(worker.WebPath, c.path);
    EXPECT_EQ(worker.WebUseLayers, c.layers);
    EXPECT_EQ(worker.WebForcedSRS, c.forced);
  }
  TEGISLayerLoaderADC_Simple worker(&View);
  worker.FLayerType = lt_WMS;
  worker.FSpecialParamString = S("LAYER=roads\r\nPATH=https://maps.example/wms\r\nEPSG=x");
  // The EPSG value has to be a number; x is reported as an error and not read as 0, which would
  // mean no forced system.
  EXPECT_THROW(worker.PrepareLayer(), EVardokError);
}

TEST_F(DocumentLayers, CopiedDocumentsAreFollowedAndSelectionsListIds) {
  TVClass_VORE_LayerADC* twelve = AddLayer(S("SHP"), 12);
  TVClass_VORE_LayerADC* other = AddLayer(S("SHP"), 13);
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  // The map reads "old=new": the layer with document 12 changes to 40, while 13 is not listed and
  // stays.
  info->ADCIDMap()->AddString(S("12=40"));
  Map->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(twelve->ADC_ID(), 40u);
  EXPECT_EQ(other->ADC_ID(), 13u);

  WriteShapefile(QDir(Docs()).filePath(S("wells.shp")));
  TVClass_VORE_LayerADC* layer = AddLayer(S("SHP"), quint32(AddLinked(S("SHP"), S("$DOCS$/wells.shp"))));
  layer->BuildLayer(UseCompleteLoading);
  ASSERT_NE(layer->TatukVectorLayer(), nullptr);
  layer->TatukVectorLayer()->SetSelected(1, true);
  // Called twice for the same shape to show that its id is listed once. Shape 1 counts from zero
  // and is the second well.
  layer->ShapeSelectionChanged(1);
  layer->ShapeSelectionChanged(1);
  EXPECT_EQ(layer->SelectedObjectIDs(), QStringList{S("AB12CD0002")});
  // The kernel flag changes before the call, because ShapeSelectionChanged reads it to decide
  // between adding the id and removing it.
  layer->TatukVectorLayer()->SetSelected(1, false);
  layer->ShapeSelectionChanged(1);
  EXPECT_TRUE(layer->SelectedObjectIDs().isEmpty());
}

TEST_F(DocumentLayers, TheDocumentTypesAndTheStoredForm) {
  EXPECT_EQ(DocumentLayerFileTypes.size(), 13);
  EXPECT_EQ(DocumentLayerFileTypes.first(), S("DXF"));
  // "DXF" names no kind of its own: the layer is a shapefile layer made from the path.
  TVClass_VORE_LayerADC* dxf = AddLayer(S("DXF"), 1);
  EXPECT_EQ(dxf->GetLayerBasic()->GetLayerType(), lt_SHP);
  dxf->GetSpecialParams()->SetParamString(S("XMIN=1"));
  dxf->SetEPSGCode(31467);
  TVardokStream s;
  Map->SaveVardokClassToStream(s);
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(s.Data());
  back->LoadVardokClassFromStream(in);
  // dynamic_cast proves that the stream restored the layer's own class and not merely its base.
  auto* loaded = dynamic_cast<TVClass_VORE_LayerADC*>(back->GetLayer(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ADC_ID(), 1u);
  EXPECT_EQ(loaded->EPSGCode(), 31467u);
  EXPECT_EQ(loaded->GetSpecialParams()->ParamString(), S("XMIN=1"));
}

}  // namespace
