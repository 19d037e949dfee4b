// Adding layers to a map: documents become layers of their kind (or nothing), a layer
// whose build fails is reported through the host's protocol display and removed again,
// a good one is shown, grouped and made active; web, tile, Access and data-pool layers
// get their parameter texts and refusals.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/ui_bridge.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/gis_utils.h"
#include "gis/maps/map_documents_fixture.h"
#include "gis/maps/tms_config.h"
#include "gis/maps/vore_layer_datapool.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/maps/vore_map.h"

namespace {

using S = QString;

struct TProtocol {
  QStringList Lines;
  QString Caption, Comment;
  qint32 Calls = 0;
};

class MapAddLayers : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    MapDocumentsSuite::SetUp();
    ASSERT_TRUE(QDir().mkpath(Docs()));
    Db->DocumentAliasNames()->AddAlias(S("$DOCS$"), Docs());
    View.SetSize(400, 300);
    VardokUIBridge().UIOnShowProtokoll = [this](const QStringList& ALines, const QString& ACaption,
                                                const QString& AComment) {
      Protocol.Lines = ALines;
      Protocol.Caption = ACaption;
      Protocol.Comment = AComment;
      ++Protocol.Calls;
    };
  }
  void TearDown() override {
    VardokUIBridge().UIOnShowProtokoll = nullptr;
    SetDatapoolObjectSource(nullptr);
    MapDocumentsSuite::TearDown();
  }
  QString Docs() const { return QDir(Dir.path()).filePath(S("docs")); }
  // A linked shapefile document of two wells (EPSG 25832).
  std::unique_ptr<TVClass_DocumentItem> WellsDocument(const QString& AType) {
    WriteShapefile(QDir(Docs()).filePath(S("wells.shp")));
    return AddDocument(S("Wells"), AType, QByteArray(), S("$DOCS$/wells.shp"));
  }
  qint32 Count() const { return Map->VORE_Layers()->Count(); }
  TVClass_VORE_LayerElementar* Top() const { return Map->GetLayer(Count() - 1); }

  TProtocol Protocol;
};

TEST_F(MapAddLayers, DocumentsBecomeLayersByTheirType) {
  // "shp" in lower case is a shapefile; a PDF, a map and an address are no file layers.
  for (const char* type : {"PDF", "VGM", "URL"}) {
    Map->PrepareLayerFromDoc(AddDocument(S("x"), S(type), "x").get(), QString());
    EXPECT_EQ(Count(), 0) << type;
  }
  Map->PrepareLayerFromDoc(nullptr, QString());
  EXPECT_EQ(Count(), 0);

  const auto doc = WellsDocument(S("shp"));
  Map->PrepareLayerFromDoc(doc.get(), S("Area.Color=255:0:0"));
  ASSERT_EQ(Count(), 1);
  auto* layer = dynamic_cast<TVClass_VORE_LayerADC*>(Top());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetLayerBasic()->GetLayerType(), lt_SHP);
  EXPECT_EQ(layer->ADC_ID(), quint32(doc->ADC_ID()));
  EXPECT_EQ(layer->GetDisplayName(), S("Wells"));
  EXPECT_EQ(Protocol.Calls, 0) << qPrintable(Protocol.Lines.join(u'\n'));
  ASSERT_NE(layer->TatukVectorLayer(), nullptr);
  EXPECT_EQ(layer->TatukVectorLayer()->ShapeCount(), 2);
  // The display setting is the layer's style; the view shows the layer, which is active
  // and in the group "All layers".
  EXPECT_EQ(layer->TatukLayer()->ParamsList.Text(S("Area.Color")), S("255:0:0"));
  const TGIS_Extent e = View.VisibleExtent();
  EXPECT_LE(e.XMin, 500000.0);
  EXPECT_GE(e.XMax, 500300.0);
  EXPECT_LE(e.YMin, 5700000.0);
  EXPECT_GE(e.YMax, 5700100.0);
  EXPECT_EQ(Map->ActiveLayer(), layer->TatukLayer());
  EXPECT_EQ(Map->Hierarchy_GetGroupName(layer->TatukLayer()), GetMsgText(4998));
  EXPECT_TRUE(Map->LayerToJSON(S("0"), QDir(Dir.path()).filePath(S("l.json")), {}, &View).contains(S("AB12CD0002")));

  // A KML document gives a layer that builds nothing and reports nothing.
  Map->PrepareLayerFromDoc(AddDocument(S("Tracks"), S("KML"), "<kml/>").get(), QString());
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Top()->GetLayerBasic()->GetLayerType(), lt_KML);
  EXPECT_EQ(Top()->TatukLayer(), nullptr);
  EXPECT_TRUE(Top()->ErrorStack().isEmpty());
  EXPECT_EQ(Protocol.Calls, 0);
}

TEST_F(MapAddLayers, AFailedLayerIsReportedAndRemoved) {
  const auto wells = WellsDocument(S("SHP"));
  Map->PrepareLayerFromDoc(wells.get(), QString());
  ASSERT_EQ(Count(), 1);
  TGISLayer* first = Top()->TatukLayer();
  const struct {
    const char* name;
    std::function<void()> add;
    QString line;
  } cases[] = {
      {"ECW document", [&] { Map->PrepareLayerFromDoc(AddDocument(S("Ortho"), S("ECW"), "x").get(), QString()); },
       S("Layers of the kind ECW are not supported on this platform.")},
      {"Access table", [&] { Map->PrepareADOLayer(S("C:/data/old.mdb"), S("Wells")); },
       S("Layers of the kind MDB are not supported on this platform.")},
      {"broken CSV", [&] { Map->PrepareLayerFromDoc(AddDocument(S("Broken"), S("CSV"), QByteArray("\x01\x02", 2)).get(), QString()); },
       S("")},
      {"data pool without object source",
       [&] {
         SetDatapoolObjectSource(nullptr);  // a program that links no object table
         Map->PrepareDatapoolLayer(*Db);
       },
       S("The objects of the database cannot be read for maps here.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Protocol = {};
    c.add();
    EXPECT_EQ(Count(), 1);
    ASSERT_EQ(Protocol.Calls, 1);
    EXPECT_EQ(Protocol.Caption, GetMsgText(7471));
    EXPECT_EQ(Protocol.Comment, GetMsgText(4846));
    ASSERT_FALSE(Protocol.Lines.isEmpty());
    EXPECT_TRUE(Protocol.Lines[0].startsWith(GetMsgTextFmt(4876, {S("")}).left(10))) << qPrintable(Protocol.Lines[0]);
    if (!c.line.isEmpty()) { EXPECT_TRUE(Protocol.Lines.contains(c.line)) << qPrintable(Protocol.Lines.join(u'\n')); }
    // The good layer stays shown and active.
    EXPECT_EQ(View.LayerCount(), 1);
    EXPECT_EQ(Map->ActiveLayer(), first);
  }
  // Without a protocol display the failed layer is removed all the same.
  VardokUIBridge().UIOnShowProtokoll = nullptr;
  Map->PrepareADOLayer(S("old.mdb"), S("Wells"));
  EXPECT_EQ(Count(), 1);
}

TEST_F(MapAddLayers, AddingWithExtentKeepsAFailedLayerWithItsErrors) {
  const auto wells = WellsDocument(S("SHP"));
  TVClass_VORE_LayerADC* layer =
      Map->AddLayerFromDoc(wells.get(), 25832, TGIS_Extent{500000.123456789, 5700000, 500300, 5700100.5}, QString());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->EPSGCode(), 25832u);
  EXPECT_EQ(layer->GetSpecialParams()->ParamString(),
            S("XMIN=500000.123457\r\nYMIN=5700000\r\nXMAX=500300\r\nYMAX=5700100.5\r\n"));
  ASSERT_NE(layer->TatukVectorLayer(), nullptr);
  // No added-layer handling: the layer is not made active by it nor grouped.
  EXPECT_EQ(Map->Hierarchy_GetGroupName(layer->TatukLayer()), QString());

  TVClass_VORE_LayerADC* ortho = Map->AddLayerFromDoc(AddDocument(S("Ortho"), S("ecw"), "x").get(), 0, {}, QString());
  ASSERT_NE(ortho, nullptr);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Protocol.Calls, 0);
  ASSERT_EQ(ortho->ErrorStack().size(), 2);
  EXPECT_EQ(ortho->ErrorStack()[0], GetMsgTextFmt(4876, {S("Ortho")}));
  EXPECT_EQ(Map->AddLayerFromDoc(AddDocument(S("Report"), S("PDF"), "x").get(), 0, {}, QString()), nullptr);
  EXPECT_EQ(Count(), 2);
}

TEST_F(MapAddLayers, TileAndWebLayersGetTheirParameterTexts) {
  auto osm = TVClass_VORE_TMSConfig::CreateRoot();
  osm->InitOSMDefaults();
  // Unbuilt, without notification: the layer waits for a later render.
  TVClass_VORE_LayerADC* tiles = Map->PrepareTMSLayer_NonVisual(*osm);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(tiles->GetLayerBasic()->GetLayerType(), lt_TMS);
  EXPECT_EQ(tiles->GetDisplayName(), osm->ServiceName());
  EXPECT_EQ(tiles->GetSpecialParams()->ParamString(), osm->ServiceConfigString());
  EXPECT_EQ(tiles->ADC_ID(), 0u);
  // The same service entry again, in another case, is refused naming the layer that has it.
  auto again = TVClass_VORE_TMSConfig::CreateRoot();
  again->SetServiceName(S("Again"));
  again->SetServiceConfigString(osm->ServiceConfigString().toUpper());
  try {
    Map->PrepareTMSLayer(*again);
    ADD_FAILURE() << "no refusal";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 10359);
    EXPECT_TRUE(HasMessage(e, 10359, {osm->ServiceName()}));
  }
  EXPECT_EQ(Count(), 1);

  // A web layer is kept with the lines it was built from, the empty format left out; a
  // service whose host is not allowed here draws nothing and is not reported.
  qint32 reports = 0;
  VardokUIBridge().UIOnShowProtokoll = [&](const QStringList&, const QString&, const QString&) { ++reports; };
  auto params = [&] { return dynamic_cast<TVClass_VORE_LayerADC*>(Top())->GetSpecialParams()->ParamString(); };
  Map->PrepareWMSLayer(S("https://maps.example.org/wms"), S("Rivers"), S("rivers"), QString(), 25832, lt_WMS);
  EXPECT_EQ(params(), S("LAYER=rivers\r\nPATH=https://maps.example.org/wms\r\nEPSG=25832\r\n"));
  EXPECT_EQ(Count(), 2);
  ASSERT_NE(Top()->TatukLayer(), nullptr);
  Map->PrepareWMSLayer(S("https://maps.example.org/wms"), S("Rivers"), S("rivers"), S("image/png"), 25832, lt_WMS);
  EXPECT_TRUE(params().contains(S("FORMAT=image/png\r\n")));
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(reports, 0);
  // A WMS document needs the type "URL".
  Map->PrepareWMSLayerFromDoc(AddDocument(S("Wells"), S("SHP"), "x").get(), S("Rivers"), S("rivers"));
  EXPECT_EQ(Count(), 3);
}

TEST_F(MapAddLayers, DefaultsSetTheSystemAndOptionallyAnOpenStreetMapLayer) {
  Map->MapsManager_PrepareDefaultsNonVisual(false, 25832);
  EXPECT_EQ(Map->MapSettings()->EPSGCode(), 25832u);
  EXPECT_EQ(Count(), 0);
  Map->MapsManager_PrepareDefaultsNonVisual(true, 3857);
  EXPECT_EQ(Map->MapSettings()->EPSGCode(), 3857u);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Top()->GetLayerBasic()->GetLayerType(), lt_TMS);
  EXPECT_EQ(Top()->TatukLayer(), nullptr);
  EXPECT_EQ(dynamic_cast<TVClass_VORE_LayerADC*>(Top())->GetSpecialParams()->ParamString().count(S("\r\n")), 7);
}

TEST_F(MapAddLayers, TheDataPoolLayerShowsTheObjectsOfTheDatabase) {
  Map->MapSettings()->SetEPSGCode(25832);
  qint32 asked = -1;
  SetDatapoolObjectSource([&](TVClass_Database& ADatabase, qint32 AEPSG, TGIS_LayerVector& ALayer) {
    EXPECT_EQ(&ADatabase, Db);
    asked = AEPSG;
    ALayer.AddField(S("INVID"), 32);
    ALayer.AddField(S("SHORTNAME"), 255);
    for (const char* id : {"AB12CD0001", "AB12CD0002"}) {
      const qint32 s = ALayer.AddPoint(500000 + ALayer.ShapeCount() * 100, 5700000);
      ALayer.SetFieldValue(s, S("INVID"), S(id));
      ALayer.SetFieldValue(s, S("SHORTNAME"), S(id).right(2));
    }
  });
  Map->PrepareDatapoolLayer(*Db);
  ASSERT_EQ(Count(), 1) << qPrintable(Protocol.Lines.join(u'\n'));
  auto* pool = dynamic_cast<TVClass_VORE_LayerVardokDatapool*>(Top());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(asked, 25832);
  EXPECT_EQ(pool->GetLayerBasic()->GetLayerType(), lt_VardokDatapool);
  EXPECT_EQ(quint8(lt_VardokDatapool), 21);
  EXPECT_EQ(pool->GetDisplayName(), Db->DatabaseName());
  TGIS_LayerVector* kernel = pool->TatukVectorLayer();
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(kernel->ShapeCount(), 2);
  EXPECT_EQ(kernel->EPSG(), 25832);
  EXPECT_EQ(kernel->Name, pool->GetGUID());
  EXPECT_EQ(kernel->ParamsList.Text(S("Label.Field")), S("SHORTNAME"));
  EXPECT_EQ(kernel->ParamsList.Text(S("Marker.Style")), S("Circle"));
  pool->GetLayerParamsFromGIS();
  EXPECT_EQ(pool->LayerEPSGCode(), 25832u);

  // Selecting one object twice keeps one id; deselecting one not listed changes nothing.
  kernel->SetSelected(0, true);
  pool->ShapeSelectionChanged(0);
  pool->ShapeSelectionChanged(0);
  EXPECT_EQ(pool->SelectedObjectIDs(), QStringList{S("AB12CD0001")});
  pool->ShapeSelectionChanged(1);
  EXPECT_EQ(pool->SelectedObjectIDs(), QStringList{S("AB12CD0001")});
  kernel->SetSelected(0, false);
  pool->ShapeSelectionChanged(0);
  EXPECT_TRUE(pool->SelectedObjectIDs().isEmpty());

  // It has no web JSON.
  const QString file = QDir(Dir.path()).filePath(S("pool.json"));
  EXPECT_EQ(Map->LayerToJSON(S("0"), file, {}, &View), QString());
  EXPECT_FALSE(QFile::exists(file));

  // A stored data-pool layer keeps its own style. The export built the kernel layer anew.
  kernel = pool->TatukVectorLayer();
  ASSERT_NE(kernel, nullptr);
  kernel->ParamsList.SetValue(S("Label.Field"), S("INVID"));
  pool->GetLayerParamsFromGIS();
  TVardokStream stream;
  Map->SaveVardokClassToStream(stream);
  auto loaded = TVClass_VORE_Map::CreateRoot();
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  loaded->SetDatabase(Db);
  TEGISViewer view;
  loaded->RenderMap(&view, nullptr, UseCompleteLoading);
  ASSERT_NE(loaded->GetLayer(0)->AsVectorLayer(), nullptr);
  EXPECT_EQ(loaded->GetLayer(0)->AsVectorLayer()->ParamsList.Text(S("Label.Field")), S("INVID"));
}

}  // namespace
