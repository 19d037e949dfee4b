// Map layers: the layer list with its typed views and kind loop, the layer base and its
// stored settings, builds with their failures, the vector-layer base (selection, fields,
// look-ups, scope, style text for web clients, quick search) and what the map document
// does with its layers (look-ups, load errors, the layer JSON and the export JSON).

#include <gtest/gtest.h>

#include <ogr_api.h>

#include <QFile>
#include <QPointF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "support/message_suite.h"

namespace layer_test {

// A vector layer kind that builds its kernel layer from WKT rows (name, id, geometry);
// a display name starting with "fail" fails the build.
class TTestVectorLayer : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TTestVectorLayer, TVClass_VORE_LayerElementarVector)

 public:
  // One shape to be: its values for the fields NAME and ID and its geometry as text. An empty ID
  // stands for an object without id.
  struct TRow {
    QString Name, ID, WKT;
  };
  QList<TRow> Rows;
  // Lets tests tell whether BuildLayer reached the build at all, for example for an inactive layer
  // or one that was not chosen.
  qint32 Builds = 0;
  QList<qint32> SelectionChanges;

  // Both ways end in LayerBuildFinished, which applies stored settings, adds placeholders and
  // fires OnLayerLoaded; a build that leaves it out stays unfinished for the map.
  void DoBuildLayer(TEGIS_LoadMode) override {
    ++Builds;
    if (GetDisplayName().startsWith(QLatin1String("fail"))) {
      // Two lines in the order real kinds use: the general load error with the layer's name, then
      // the reason.
      FErrorStack << GetMsgLoadError() << QStringLiteral("the source is gone");
    } else {
      auto layer = std::make_unique<TGIS_LayerVector>();
      // The same system as the fixture's map, so coordinates in the tests are those of the rows.
      layer->SetEPSG(3857);
      layer->AddField(QStringLiteral("NAME"), 40);
      layer->AddField(QStringLiteral("ID"), 16);
      layer->AddField(QStringLiteral("DEPTH"), gisFieldFloat, 10, 2);
      for (const TRow& r : Rows) {
        const qint32 s = layer->AddShapeFromWKT(r.WKT);
        layer->SetFieldValue(s, QStringLiteral("NAME"), r.Name);
        layer->SetFieldValue(s, QStringLiteral("ID"), r.ID);
      }
      // The layer takes ownership here, and the local pointer is empty afterwards. That is why the
      // viewer is given TatukLayer() and why the order of these two steps matters.
      SetTatukLayer(std::move(layer));
      // A map without a viewer still gets its kernel layer; it is merely not shown.
      if (FGISView) FGISView->Add(TatukLayer());
    }
    LayerBuildFinished(nullptr);
  }
  // Names the field from which the ids in SelectedObjectIDs are read.
  QString GetObjIDFieldname() const override { return QStringLiteral("ID"); }
  // Records the call and leaves the id list alone, so a test sees what the base does to that list
  // by itself.
  void ShapeSelectionChanged(qint32 AShape) override { SelectionChanges << AShape; }
  // Writing no file is how a layer says it has nothing to export. The name "silent" brings this
  // about for a layer that is otherwise built.
  void WEBMAP_LayerToJSON(const QString& AFile) override {
    if (GetDisplayName() == u"silent" || !TatukVectorLayer()) return;
    QString file = AFile;
    ExportGISLayerToFile(*TatukVectorLayer(), gisExportJSON, file, 0);
  }
};

VARDOK_IMPLEMENT_CLASS(TTestVectorLayer, TVClass_VORE_LayerElementarVector, 0)

}  // namespace layer_test

namespace {

using layer_test::TTestVectorLayer;

// Holds an empty map with its layer list and a viewer that is not yet connected; tests that need
// drawing, zoom or placeholders call SetGISView themselves.
class MapLayers : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(3857);
    // Borrowed from the map, which owns the list, so it is usable no longer than Map.
    Layers = Map->VORE_Layers();
  }

  TTestVectorLayer* AddTestLayer(const QString& AName, QList<TTestVectorLayer::TRow> ARows = {}) {
    auto* layer = static_cast<TTestVectorLayer*>(Layers->AddClassToCollection(TTestVectorLayer::StaticClass()));
    // A vector kind, so the layer also counts in the views and look-ups that go by kind.
    layer->GetLayerBasic()->SetLayerType(lt_GEOJSON);
    layer->SetDisplayName(AName);
    layer->Rows = ARows;
    return layer;
  }
  TVClass_VORE_LayerElementar* AddLayer(TEGISLayerType AType, const QString& AName) {
    // The class has to match the kind: lt_SHP gets the vector base, lt_TIFF the plain base.
    // Neither builds anything, which is enough for tests of lists and settings.
    TV_VardokClass cls = InLayerClass(VectorLayerTypes, AType) ? TVClass_VORE_LayerElementarVector::StaticClass()
                                                               : TVClass_VORE_LayerElementar::StaticClass();
    auto* layer = static_cast<TVClass_VORE_LayerElementar*>(Layers->AddClassToCollection(cls));
    layer->GetLayerBasic()->SetLayerType(AType);
    layer->SetDisplayName(AName);
    return layer;
  }
  // Works on whatever can be walked with a range-for and yields layers, so the typed views and the
  // kind loop are compared the same way, order included.
  template <class View>
  static QStringList Names(const View& AView) {
    QStringList names;
    for (auto* layer : AView) names << layer->GetDisplayName();
    return names;
  }

  std::unique_ptr<TVClass_VORE_Map> Map;
  TVClass_VORE_Layers* Layers = nullptr;
  TEGISViewer Viewer;
};

// Three wells in a row along the x axis, a pipe above them and a site square.
const QList<TTestVectorLayer::TRow> kRows = {
    {QStringLiteral("W1"), QStringLiteral("A1"), QStringLiteral("POINT (0 0)")},
    {QStringLiteral("W2"), QStringLiteral("A2"), QStringLiteral("POINT (100 0)")},
    {QStringLiteral("W2"), QStringLiteral("A3"), QStringLiteral("POINT (200 0)")},
    {QStringLiteral("Pipe"), QString(), QStringLiteral("LINESTRING (0 50, 200 50)")},
    {QString(), QStringLiteral("S1"), QStringLiteral("POLYGON ((300 0, 400 0, 400 100, 300 100, 300 0))")},
};

// ---- Layer list ---------------------------------------------------------------------------

TEST_F(MapLayers, TheViewsAndTheKindLoopVisitTheirLayersInListOrder) {
  // An empty list.
  EXPECT_TRUE(Names(Layers->VectorLayers()).isEmpty());
  // On an empty list the first step already answers false, before Current is asked for.
  EXPECT_FALSE(Layers->VardokQueryLayers().GetEnumerator().MoveNext());
  EXPECT_FALSE(Layers->CrossSectionLayers().GetEnumerator().MoveNext());
  EXPECT_FALSE(Layers->Loop(lt_ALL).GetEnumerator().MoveNext());
  EXPECT_EQ(Layers->TopVectorLayer(), nullptr);

  AddLayer(lt_SHP, QStringLiteral("doc"));
  AddLayer(lt_VardokQuery, QStringLiteral("q1"));
  AddLayer(lt_VardokVGF, QStringLiteral("section"));
  auto* q2 = AddLayer(lt_VardokQuery, QStringLiteral("q2"));
  AddLayer(lt_TIFF, QStringLiteral("raster"));
  Layers->AddClassToCollection(TVClass_VORE_MapThumb::StaticClass());  // an item that is no layer
  EXPECT_EQ(Names(Layers->VardokQueryLayers()), (QStringList{"q1", "q2"}));
  EXPECT_EQ(Names(Layers->CrossSectionLayers()), QStringList{"section"});
  EXPECT_EQ(Names(Layers->VectorLayers()), (QStringList{"doc", "q1", "section", "q2"}));
  // The top is the end of the list. The raster lies above q2 but is no vector layer, so q2 is the
  // answer.
  EXPECT_EQ(Layers->TopVectorLayer(), q2);
  // Place 5 holds the thumb, which is in the list but is no layer; place 9 lies behind the end.
  // Both answer null.
  EXPECT_EQ(Layers->Layer(5), nullptr);
  EXPECT_EQ(Layers->Layer(9), nullptr);

  EXPECT_TRUE(Names(Layers->Loop(lt_TMS)).isEmpty());
  EXPECT_EQ(Names(Layers->Loop(lt_ALL)), (QStringList{"doc", "q1", "section", "q2", "raster"}));
  EXPECT_EQ(Names(Layers->Loop(lt_VardokQuery)), (QStringList{"q1", "q2"}));
  // An enumerator keeps the kind of the moment it was made.
  auto queries = Layers->Loop(lt_VardokQuery).GetEnumerator();
  // Sets the loop to another kind while the first enumerator is still in use; the walk below must
  // go on with the queries.
  Layers->Loop(lt_TIFF);
  QStringList walked;
  while (queries.MoveNext()) walked << queries.Current()->GetDisplayName();
  EXPECT_EQ(walked, (QStringList{"q1", "q2"}));
  // The inner call sets the filter to lt_TIFF and hands it back, so the outer call loops over the
  // same kind.
  EXPECT_EQ(Names(Layers->Loop(Layers->Loop(lt_TIFF).Filter())), QStringList{"raster"});
  EXPECT_EQ(Layers->GetUserClassName(), QStringLiteral("Layer list"));
}

// ---- Layer base -----------------------------------------------------------------------------

TEST_F(MapLayers, SettingsDefaultsKindsAndShortTexts) {
  auto* a = AddLayer(lt_SHP, QStringLiteral("a"));
  auto* b = AddLayer(lt_SHP, QStringLiteral("b"));
  TVClass_VORE_LayerBasic* basic = a->GetLayerBasic();
  EXPECT_TRUE(basic->Active());
  EXPECT_TRUE(basic->LegendExpanded());
  EXPECT_EQ(basic->Transparency(), 100);
  EXPECT_TRUE(basic->ObjectsSelectable());
  EXPECT_TRUE(basic->LabelsOnTop());
  EXPECT_FALSE(basic->UseForMiniMap());
  EXPECT_EQ(basic->GetQuickSearchParams()->SearchField(), QStringLiteral("SHORTNAME"));
  EXPECT_FALSE(basic->GetQuickSearchParams()->UseQuickSearch());
  // Braces around 36 characters, upper-case hex digits and hyphens. The form matters because the
  // GUID also names the kernel layer and is a key for look-ups.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$")).match(a->GetGUID()).hasMatch()) << a->GetGUID().toStdString();
  EXPECT_NE(a->GetGUID(), b->GetGUID());
  EXPECT_EQ(basic->GetUserClassName(), QStringLiteral("Layer properties"));
  EXPECT_EQ(a->GetUserClassName(), QStringLiteral("a"));

  struct TypeCase {
    const char* Type;
    TEGISLayerType Kind;
  };
  const TypeCase types[] = {{"url", lt_WMS}, {"URL", lt_WMS}, {"tif", lt_TIFF}, {"GeoJSON", lt_GEOJSON},
                            {"VGF", lt_VardokVGF}, {"docx", lt_SHP}, {"", lt_SHP}};
  for (const TypeCase& c : types) {
    // Starts from a kind that is expected nowhere in the table, so lt_SHP for "docx" and for the
    // empty type is proved to be set by the call and not left over.
    basic->SetLayerType(lt_PNG);
    basic->SetLayerTypeByADCType(QString::fromLatin1(c.Type));
    EXPECT_EQ(basic->GetLayerType(), c.Kind) << c.Type;
  }
  struct KindCase {
    TEGISLayerType Kind;
    const char* Short;
    bool Vector;
  };
  const KindCase kinds[] = {
      {lt_SHP, "(SHP)", true},    {lt_GML, "", true},          {lt_VardokDatapool, "(Database)", true},
      {lt_MDB, "(MDB)", true},    {lt_CSV, "", true},          {lt_VardokQuery, "(Query)", true},
      {lt_KML, "", false},        {lt_MIF, "", false},         {lt_WMS, "(WMS)", false},
      {lt_PNG, "(PNG)", false},   {lt_VardokVGF, "(Cross Section)", true}, {lt_TIFF, "(TIFF)", false},
  };
  for (const KindCase& c : kinds) {
    basic->SetLayerType(c.Kind);
    EXPECT_EQ(basic->GetLayerTypeShortDescription(), QString::fromLatin1(c.Short)) << int(c.Kind);
    // The answer follows the kind and not the C++ class: this object is of the vector base
    // throughout and still answers false once its kind is lt_WMS.
    EXPECT_EQ(a->IsVectorLayer(), c.Vector) << int(c.Kind);
  }
  // KML belongs to the file kinds although the table above does not count it as a vector kind; the
  // sets are independent of each other.
  EXPECT_TRUE(InLayerClass(FileLayerTypes, lt_KML));
  EXPECT_FALSE(InLayerClass(FileLayerTypes, lt_VardokQuery));
  // A number that stands for no web kind is answered with false, also when it is as large as 40.
  EXPECT_FALSE(InLayerClass(WebLayerTypes, 40));
}

// The folder is asked for through a plain function pointer, which cannot carry data, so the text
// lies in a variable that each case sets.
QString gRoot;
QString RootFolder() { return gRoot; }

TEST_F(MapLayers, TheParameterTextKeepsTheProgramDataFolderAsTheRootMacro) {
  auto* layer = AddLayer(lt_SHP, QStringLiteral("a"));
  TVClass_VORE_LayerBasic* basic = layer->GetLayerBasic();
  struct Case {
    const char* Root;
    const char* Given;   // what the kernel hands back
    const char* Stored;  // property 1
  };
  // The root is found without regard to case and replaced together with its trailing separator,
  // which becomes one backslash: /SRV/VARDOK/b.tif turns into $%VARDOKROOT$\b.tif. An empty root
  // replaces nothing.
  const Case cases[] = {
      {"/srv/vardok/", "Path=/srv/vardok/maps/a.shp\nSecond=/SRV/VARDOK/b.tif", "Path=$%VARDOKROOT$\\maps/a.shp\nSecond=$%VARDOKROOT$\\b.tif"},
      // The symbol library is handed to the kernel with each backslash written four times.
      {"C:\\Data\\", "Symbol=C:\\\\\\\\Data\\\\\\\\CGMLIB\\\\\\\\pin.svg\nFile=C:\\Data\\x.shp",
       "Symbol=$%VARDOKROOT$\\CGMLIB\\pin.svg\nFile=$%VARDOKROOT$\\x.shp"},
      {"", "Path=/srv/vardok/a.shp", "Path=/srv/vardok/a.shp"},
  };
  for (const Case& c : cases) {
    gRoot = QString::fromLatin1(c.Root);
    // Has to be in place before the text is set, since storing and reading back both ask for the
    // root.
    SetRootMacroFolderFunc(&RootFolder);
    basic->SetLayerConfigString(QString::fromLatin1(c.Given));
    // Reads the raw property to see the macro, which GetLayerConfigString would already have
    // resolved.
    EXPECT_EQ(basic->GetPVString(1), QString::fromLatin1(c.Stored)) << c.Root;
    QString back = QString::fromLatin1(c.Given);
    // The macro does not remember how the root was written, so the upper-case path comes back in
    // the root's own spelling.
    if (gRoot == u"/srv/vardok/") back.replace(QStringLiteral("/SRV/VARDOK/"), gRoot);
    EXPECT_EQ(basic->GetLayerConfigString(), back) << c.Root;
  }
  // The setting outlives the test, so it is taken back to keep paths in later tests from being
  // rewritten.
  SetRootMacroFolderFunc(nullptr);
}

TEST_F(MapLayers, BuildsFinishWithSettingsPlaceholdersAndDistinctNames) {
  // Needed before the build: the test kind adds its kernel layer to the viewer the map knows at
  // that moment.
  Map->SetGISView(&Viewer);
  auto* a = AddTestLayer(QStringLiteral("wells"), kRows);
  auto* b = AddTestLayer(QStringLiteral("wells"), kRows);
  // These settings go into the stored form while no kernel layer exists; the checks after the
  // build show that they were carried over.
  a->GetLayerBasic()->SetTransparency(40);
  a->GetLayerBasic()->SetLegendExpanded(false);
  a->GetLayerBasic()->SetCodePage(65001);
  a->GetLayerBasic()->SetLayerConfigString(QStringLiteral("Area.Color=red"));
  QList<TVClass_VORE_LayerElementar*> loaded;
  a->OnLayerLoaded = [&](TVClass_VORE_LayerElementar* L) { loaded << L; };
  EXPECT_TRUE(a->GetHasLoadErrors());  // active and not built yet
  a->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(loaded, QList<TVClass_VORE_LayerElementar*>{a});
  // Two layers were given the same name; by the end of this build the second has a counter behind
  // its name while the first keeps its own.
  EXPECT_EQ(b->GetDisplayName(), QStringLiteral("wells (1)"));
  ASSERT_NE(a->TatukLayer(), nullptr);
  EXPECT_FALSE(a->GetHasLoadErrors());
  TGISLayer* kernel = a->TatukLayer();
  EXPECT_EQ(kernel->Caption, QStringLiteral("wells"));
  EXPECT_EQ(kernel->Name, a->GetGUID());
  EXPECT_EQ(kernel->Transparency, 40);
  // The reverse of LegendExpanded, which was set to false above.
  EXPECT_TRUE(kernel->Collapsed);
  EXPECT_EQ(kernel->CodePage, 65001u);
  EXPECT_EQ(kernel->ParamsList.Text(QStringLiteral("Area.Color")), QStringLiteral("red"));
  // The second layer has not been built, so this one is alone in the viewer.
  EXPECT_EQ(Viewer.IndexOf(kernel), 0);
  // Zero is allowed, since a build this small can take less than a millisecond.
  EXPECT_GE(a->GetMillisecondsBuildTime(), 0);
  EXPECT_EQ(Map->GetVardokLayerByTatukLayer(kernel), a);
  EXPECT_EQ(Map->GetVardokLayerIndexByTatukLayer(kernel), 0);
  EXPECT_FALSE(Map->IsDummyLayer(kernel));
  // A kernel layer that no layer of the map owns counts as a dummy, and so does null.
  TGIS_LayerVector stranger;
  EXPECT_TRUE(Map->IsDummyLayer(&stranger));
  EXPECT_TRUE(Map->IsDummyLayer(nullptr));
  EXPECT_EQ(Map->GetVardokLayerByTatukLayer(nullptr), nullptr);
  EXPECT_EQ(a->AsPixelLayer(), nullptr);

  // The kernel's settings come back into the stored form; a changed text is assigned again.
  kernel->Caption = QStringLiteral("renamed");
  kernel->Active = false;
  kernel->Collapsed = false;
  kernel->ParamsList.SetValue(QStringLiteral("Line.Width"), QStringLiteral("3"));
  // Direction kernel to stored form: caption, active state, legend state and parameters are taken
  // over, and the parameters are joined into one text with CR LF between them.
  a->GetLayerParamsFromGIS();
  EXPECT_EQ(a->GetDisplayName(), QStringLiteral("renamed"));
  EXPECT_FALSE(a->GetActive());
  EXPECT_TRUE(a->GetLayerBasic()->LegendExpanded());
  EXPECT_EQ(a->GetLayerBasic()->GetLayerConfigString(), QStringLiteral("Area.Color=red\r\nLine.Width=3"));
  kernel->ParamsList.SetValue(QStringLiteral("Line.Width"), QStringLiteral("9"));
  kernel->Active = true;
  // The opposite direction: the 9 and the active state set after the last take-over are
  // overwritten by the stored 3 and false.
  a->ReloadLayerParams();
  EXPECT_EQ(kernel->ParamsList.Text(QStringLiteral("Line.Width")), QStringLiteral("3"));
  EXPECT_FALSE(kernel->Active);
  // On a built layer the new name reaches the kernel caption at once, without a reload.
  a->SetDisplayName(QStringLiteral("wells"));
  EXPECT_EQ(kernel->Caption, QStringLiteral("wells"));

  // An inactive layer of a map in layout mode is not built and has no errors.
  auto* idle = AddTestLayer(QStringLiteral("idle"));
  idle->SetActive(false);
  Map->MapMode = emm_Layout;
  idle->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(idle->Builds, 0);
  EXPECT_EQ(idle->TatukLayer(), nullptr);
  // Unlike the active layer at the start of this test, an inactive one that was not built does not
  // count as failed.
  EXPECT_FALSE(idle->GetHasLoadErrors());
  // Back to interactive mode, so that the next build is not affected by the layout rule.
  Map->MapMode = emm_Interactive;

  // A new layer that fails keeps only its error lines.
  auto* failing = AddTestLayer(QStringLiteral("failing"));
  failing->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(failing->TatukLayer(), nullptr);
  EXPECT_TRUE(failing->GetHasLoadErrors());
  EXPECT_EQ(failing->GetErrorText(), QStringLiteral("The layer failing could not be created.\nthe source is gone"));
  // The failed layer was made in this session and not loaded from a stream, so it gets no
  // placeholder and the viewer still holds the first layer alone.
  EXPECT_EQ(Viewer.LayerCount(), 1);
  EXPECT_TRUE(Map->ContainsErrorLayer());
}

TEST_F(MapLayers, AStoredLayerThatFailsGetsAnInactivePlaceholder) {
  AddLayer(lt_SHP, QStringLiteral("failing")); // stored as the plain vector base
  TVardokStream s;
  // Saving and loading is what marks a layer as loaded from a stream, and that mark decides
  // whether a failed build gets a placeholder.
  Map->SaveVardokClassToStream(s);
  auto loaded = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(s.Data());
  loaded->LoadVardokClassFromStream(in);
  loaded->SetGISView(&Viewer);
  TVClass_VORE_LayerElementar* layer = loaded->GetLayer(0);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->LoadedFromStream());
  EXPECT_FALSE(Layers->Layer(0)->LoadedFromStream());
  EXPECT_EQ(layer->ClassType(), TVClass_VORE_LayerElementarVector::StaticClass());
  // The base builds nothing: the layer failed.
  layer->BuildLayer(UseCompleteLoading);
  // Called by hand because the plain vector base has no build of its own that would end in this
  // call. Without a kernel layer it makes the placeholder and asks the viewer for one redraw.
  layer->LayerBuildFinished(nullptr);
  ASSERT_NE(layer->TatukLayer(), nullptr);
  EXPECT_FALSE(layer->TatukLayer()->Active);
  EXPECT_EQ(layer->TatukLayer()->Caption, QStringLiteral("failing"));
  EXPECT_EQ(Viewer.IndexOf(layer->TatukLayer()), 0);
  EXPECT_EQ(Viewer.WholeMapInvalidations(), 1);
  // The placeholder is a real vector layer without shapes, so code that walks the shapes needs no
  // special case for it.
  EXPECT_EQ(layer->AsVectorLayer()->ShapeCount(), 0);
  // Freeing the map takes its kernel layers out of the viewer.
  loaded.reset();
  EXPECT_TRUE(Viewer.IsEmpty());
}

// ---- Vector layer ---------------------------------------------------------------------------

class MapVectorLayer : public MapLayers {
 protected:
  // Size and extent give a zoom of 1 before the layer is built, and the distances in the tests
  // below rest on that. A fatal failure here keeps the test body from running with a null Kernel.
  void SetUp() override {
    MapLayers::SetUp();
    Map->SetGISView(&Viewer);
    Viewer.SetSize(100, 100);
    Viewer.SetVisibleExtent({-50, -50, 50, 50});  // 1 pixel per unit: a click takes 5 units
    Layer = AddTestLayer(QStringLiteral("wells"), kRows);
    Layer->BuildLayer(UseCompleteLoading);
    Kernel = Layer->TatukVectorLayer();
    ASSERT_NE(Kernel, nullptr);
  }
  // OnDoSelect takes the place from the map and not from an argument, so the point has to be
  // stored first.
  void Click(double X, double Y) {
    Map->MouseDownPos.MapPoint = {X, Y};
    Layer->OnDoSelect(nullptr);
  }
  // Walks the shapes by number, so the result is in ascending order however the selection came
  // about.
  QList<qint32> Selected() const {
    QList<qint32> s;
    for (qint32 i = 0; i < Kernel->ShapeCount(); ++i)
      if (Kernel->IsSelected(i)) s << i;
    return s;
  }
  TTestVectorLayer* Layer = nullptr;
  TGIS_LayerVector* Kernel = nullptr;
};

TEST_F(MapVectorLayer, ClicksSelectByModeShiftAndMethod) {
  // The steps build on one another: each starts with the selection the one before it left. Wells
  // lie at x = 0, 100 and 200, so 98 and 99 hit shape 1, 201 hits shape 2, and 150 is 50 units
  // from the nearest shape.
  struct Step {
    TEGIS_CurrentMethod Method;
    TEGIS_SelectionMode Mode;
    bool Shift;
    double X;
    QList<qint32> Selected;
  };
  const Step steps[] = {
      {methSelect, selModeNew, false, 3, {0}},       // within 5 pixels of W1
      {methSelect, selModeNew, true, 98, {0, 1}},    // Shift adds by toggling
      {methSelect, selModeNew, true, 1, {1}},        // and toggles off
      {methSelect, selModeNew, false, 201, {2}},     // without Shift the previous selection goes
      {methSelect, selModeAdd, true, 99, {1, 2}},
      {methSelect, selModeRem, true, 99, {2}},
      {methSelect, selModeNew, false, 150, {}},      // a miss clears
      {methSelect, selModeAdd, true, 0, {0}},
      {methHotlink, selModeAdd, true, 100, {1}},     // hotlink always clears first
  };
  for (const Step& s : steps) {
    Map->CurrentMethod = s.Method;
    Map->SelectionMode = s.Mode;
    Map->ShiftHeld = s.Shift;
    Click(s.X, 0);
    EXPECT_EQ(Selected(), s.Selected) << s.X;
  }
  // Selecting locks the viewer for the time of the change; after nine clicks, hit or miss, no lock
  // may be left.
  EXPECT_FALSE(Viewer.IsLocked());
  // Eight for nine clicks: each hit reports its one shape and the miss reports none. Shapes that
  // lose their selection by clearing are not reported.
  EXPECT_EQ(Layer->SelectionChanges.size(), 8);

  // Not selectable: nothing happens.
  Layer->GetLayerBasic()->SetObjectsSelectable(false);
  Map->SelectionMode = selModeNew;
  // With selecting allowed this click would choose shape 2; shape 1 from the last step has to
  // stay.
  Click(200, 0);
  EXPECT_EQ(Selected(), QList<qint32>{1});
  Layer->GetLayerBasic()->SetObjectsSelectable(true);
  Kernel->ParamsList.SetBoolean(QStringLiteral("Visible"), false);
  // Being selectable is not enough: a layer hidden through its Visible parameter cannot be
  // selected from either.
  EXPECT_FALSE(Layer->GetCanSelect());
}

TEST_F(MapVectorLayer, RectanglesInversionConditionsAndSelectedIDs) {
  // The rectangle comes in the viewer's system (degrees here), the layer is in metres.
  Viewer.SetEPSG(4326);
  Map->MouseSelRect.MapRect = {-0.0001, -0.0001, 0.0012, 0.0001};  // up to about 134 m east
  Layer->OnDoSelectRect(nullptr);
  EXPECT_EQ(Selected(), (QList<qint32>{0, 1}));
  // One redraw for the whole rectangle, not one for each shape it hits.
  EXPECT_EQ(Viewer.SelectionInvalidations(), 1);
  // With no system set in the viewer, the rectangle is taken in the layer's own coordinates.
  Viewer.SetEPSG(0);
  // Reaches the well at 200 and nothing else: the pipe runs at y = 50 and the site starts at x =
  // 300.
  Map->MouseSelRect.MapRect = {150, -10, 250, 10};
  Map->ShiftHeld = true;  // keeps the selection and toggles what it hits
  Layer->OnDoSelectRect(nullptr);
  EXPECT_EQ(Selected(), (QList<qint32>{0, 1, 2}));
  Map->ShiftHeld = false;
  // Without Shift the previous selection is dropped, so the well at 200 goes although the
  // rectangle does not touch it.
  Map->MouseSelRect.MapRect = {-10, -10, 150, 10};
  Layer->OnDoSelectRect(nullptr);
  EXPECT_EQ(Selected(), (QList<qint32>{0, 1}));
  // Five shapes with 0 and 1 selected leave 2, 3 and 4.
  Layer->InvertSelection();
  EXPECT_EQ(Selected(), (QList<qint32>{2, 3, 4}));
  EXPECT_EQ(Layer->SelectedObjectIDs(), (QStringList{"A3", "S1"}));  // the pipe has no id

  qint32 fired = 0;
  Map->OnMapSelectionChanged = [&](TVClass_VORE_Map* M) {
    EXPECT_EQ(M, Map.get());
    ++fired;
  };
  Layer->SetSelectCondition(QStringLiteral("NAME = 'W2'"));
  EXPECT_EQ(Selected(), (QList<qint32>{1, 2}));
  EXPECT_EQ(Layer->SelectedObjectIDs(), (QStringList{"A2", "A3"}));
  EXPECT_EQ(Layer->SelectCondition(), QStringLiteral("NAME = 'W2'"));
  // Two shapes were selected, but the map is told once for the whole condition.
  EXPECT_EQ(fired, 1);
  // A query the kernel cannot read fails, changes nothing and leaves the viewer unlocked.
  EXPECT_THROW(Layer->SetSelectCondition(QStringLiteral("NAME = = 1")), EVardokError);
  EXPECT_FALSE(Viewer.IsLocked());
  EXPECT_EQ(Selected(), (QList<qint32>{1, 2}));
  EXPECT_EQ(Layer->SelectCondition(), QStringLiteral("NAME = 'W2'"));
  // Deselecting by id keeps the id listed: the kinds correct the list.
  Layer->SelectShapeByID(2, false);
  EXPECT_EQ(Selected(), QList<qint32>{2});
  EXPECT_EQ(Layer->SelectedObjectIDs(), (QStringList{"A2", "A3"}));
  // No shape has this number, and the call passes without an error.
  Layer->SelectShapeByID(99, true);
  // Clears the id list together with the kernel flags, including the id the earlier call had left
  // listed.
  Layer->DeselectAll();
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_TRUE(Layer->SelectedObjectIDs().isEmpty());
}

TEST_F(MapVectorLayer, FieldsValuesAndLookups) {
  QList<TLayerFieldName> names;
  // Leaves NAME as the one text field and DEPTH as the one numeric field, so the lists below are
  // short and certain.
  Kernel->DeleteField(QStringLiteral("ID"));
  // The second argument decides what Object points to: the kernel field, the layer itself or
  // nothing. Each call replaces what the list held before.
  Layer->GetFieldNames(names, lo_TatukField);
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0].Name, QStringLiteral("NAME"));
  EXPECT_EQ(names[0].Object, &Kernel->Fields()[0]);
  Layer->GetFieldNames(names, lo_ElementarLayer);
  EXPECT_EQ(names[1].Object, Layer);
  Layer->GetNumericFieldNames(names, lo_None);
  ASSERT_EQ(names.size(), 1);
  EXPECT_EQ(names[0].Name, QStringLiteral("DEPTH"));
  EXPECT_EQ(names[0].Object, nullptr);
  EXPECT_EQ(Layer->GetFieldNameList(), (QStringList{"NAME", "DEPTH"}));
  EXPECT_TRUE(Layer->HasField(QStringLiteral("depth")));
  EXPECT_FALSE(Layer->HasField(QStringLiteral("ID")));

  struct Case {
    const char* Condition;
    bool NoDuplicates;
    qint32 Max;
    QStringList Values;
  };
  // The site has no name and drops out of each result. Values keep the order of the shapes, a
  // repeated W2 is dropped on request, and -1 means no limit.
  const Case cases[] = {
      {"", false, -1, {"W1", "W2", "W2", "Pipe"}},  // empty values skipped
      {"", true, -1, {"W1", "W2", "Pipe"}},
      {"", false, 1, {"W1"}},
      {"NAME <> 'W1'", true, -1, {"W2", "Pipe"}},
  };
  for (const Case& c : cases) {
    QList<TLayerFieldValue> values;
    Layer->GetFieldValues(QStringLiteral("NAME"), QString::fromLatin1(c.Condition), values, c.NoDuplicates, c.Max, true);
    QStringList texts;
    for (const TLayerFieldValue& v : values) texts << v.Value;
    EXPECT_EQ(texts, c.Values) << c.Condition << c.Max;
    // With the last argument true each value carries the number of its shape; the short overload
    // further down gives -1 instead.
    if (!values.isEmpty()) {
      EXPECT_GE(values.first().Shape, 0);
    }
  }
  QList<TLayerFieldValue> plain;
  Layer->GetFieldValues(QStringLiteral("NAME"), plain, false);
  EXPECT_EQ(plain.size(), 4);
  EXPECT_EQ(plain.first().Shape, -1);

  // The point is about 2.2 units from the well at 100 and inside the click distance of 5. At x =
  // 150 the nearest shape is the pipe, 49 units away, and the answer is empty.
  EXPECT_EQ(Layer->GetFieldValuesAtPoint({102, 1}, QStringLiteral("NAME")), QStringLiteral("W2"));
  EXPECT_EQ(Layer->GetFieldValuesAtPoint({150, 1}, QStringLiteral("NAME")), QString());
  EXPECT_EQ(Layer->GetFieldValuesAtPoint({102, 1}, QStringLiteral("NONE")), QString());
  // A shape touching the site at its border and crossing the pipe.
  TGIS_LayerVector probe;
  // The rectangle's right edge lies on the site's left border at x = 300, and the pipe at y = 50
  // runs through it. Both count as matching; a shared border is enough.
  const qint32 touching = TVClass_VORE_LayerElementarVector::CreateShapeFromExtent({150, 40, 300, 60}, probe);
  // The clone belongs to the caller and has to be destroyed after use; the probe keeps its own
  // geometry, which is checked afterwards.
  OGRGeometryH g = probe.CloneGeometry(touching);
  // Filled for the two matching shapes alone, so a value from another shape could not slip into
  // the answer "p;s" unnoticed.
  Kernel->AddField(QStringLiteral("KEY"), 8);
  Kernel->SetFieldValue(3, QStringLiteral("KEY"), QStringLiteral("p"));
  Kernel->SetFieldValue(4, QStringLiteral("KEY"), QStringLiteral("s"));
  EXPECT_EQ(Layer->GetFieldValuesByMatchingShape(g, QStringLiteral("KEY")), QStringLiteral("p;s"));
  OGR_G_DestroyGeometry(g);
  EXPECT_EQ(probe.GeometryWKT(touching), QStringLiteral("POLYGON ((150 40,300 40,300 60,150 60,150 40))"));

  EXPECT_TRUE(Layer->HasPoints() && Layer->HasLines() && Layer->HasPolygons());
  EXPECT_FALSE(Map->HasActiveFilters());
  Layer->SetScopeCondition(QStringLiteral("NAME = 'W1'"));
  EXPECT_TRUE(Layer->HasScopeCondition());
  EXPECT_TRUE(Map->HasActiveFilters());
  QList<TLayerFieldValue> scoped;
  // The scope holds without being repeated in the call: W1 alone is left of the four names.
  Layer->GetFieldValues(QStringLiteral("NAME"), scoped, false);
  EXPECT_EQ(scoped.size(), 1);
  QStringList polygons;
  // The scope lets one point through, yet the layer is still listed as a polygon layer: its shapes
  // outside the scope count here.
  Map->LAYERS_GetPolygonLayerNames(polygons);
  EXPECT_EQ(polygons, QStringList{"wells"});

  // A layer without kernel layer answers empty.
  auto* unbuilt = AddTestLayer(QStringLiteral("unbuilt"));
  EXPECT_EQ(unbuilt->ScopeCondition(), QString());
  EXPECT_FALSE(unbuilt->HasPoints());
  // The list still holds DEPTH from above, so an empty result shows that it is cleared even when
  // there is no kernel layer to ask.
  unbuilt->GetFieldNames(names, lo_None);
  EXPECT_TRUE(names.isEmpty());
}

TEST_F(MapVectorLayer, ZoomsAndQuickSearch) {
  Layer->ZoomToShape(2);  // a point: centred, zoom kept
  EXPECT_EQ(QPointF(Viewer.Center().X, Viewer.Center().Y), QPointF(100, 0));
  EXPECT_DOUBLE_EQ(Viewer.Zoom(), 1);
  // The site measures 100 x 100 units and the view 100 x 100 pixels, so fitting gives zoom 1 and
  // the margin factor makes it 0.8. Shapes are counted from one here, so 5 is the last row.
  Layer->ZoomToShape(5);  // the site: its extent, then 0.8 of the zoom
  EXPECT_EQ(QPointF(Viewer.Center().X, Viewer.Center().Y), QPointF(350, 50));
  EXPECT_DOUBLE_EQ(Viewer.Zoom(), 0.8);
  // A number without a shape leaves the view as it was.
  Layer->ZoomToShape(77);
  EXPECT_DOUBLE_EQ(Viewer.Zoom(), 0.8);

  TVClass_VORE_QuickSearchParams* quick = Layer->GetLayerBasic()->GetQuickSearchParams();
  // Three steps to readiness: the switch alone is not enough, the field must also exist in the
  // kernel layer, and its name is compared without regard to case.
  EXPECT_FALSE(quick->CanQuickSearch());
  quick->SetUseQuickSearch(true);
  EXPECT_FALSE(quick->CanQuickSearch());  // no SHORTNAME field
  quick->SetSearchField(QStringLiteral("name"));
  EXPECT_TRUE(quick->CanQuickSearch());
  QList<TLayerFieldValue> values;
  // Four values for five shapes, since the unnamed site is skipped. Shape counts from zero here,
  // so entry 1 is the first W2.
  quick->UpdatePrefetchedFieldValues(values);
  ASSERT_EQ(values.size(), 4);
  EXPECT_EQ(values[1].Shape, 1);
  // By default a hit is zoomed to at 75 %; selecting is off.
  quick->DoQuickSearch(values[1].Shape);
  EXPECT_EQ(QPointF(Viewer.Center().X, Viewer.Center().Y), QPointF(100, 0));
  // 75 % is an absolute zoom: applied to the 0.8 from before it would have given 0.6.
  EXPECT_DOUBLE_EQ(Viewer.Zoom(), 0.75);
  EXPECT_TRUE(Selected().isEmpty());
  // ... and flashed.
  EXPECT_EQ(Viewer.FlashCount(), 1);
  EXPECT_EQ(Viewer.LastFlash().Shape, 1);
  EXPECT_EQ(Viewer.LastFlash().Layer, Layer->TatukVectorLayer());
}

TEST(StyleText, ColourValuesBecomeRedGreenBlueForClients) {
  struct Case {
    const char* Line;
    const char* Client;
  };
  // A $ value holds blue, green, red from the left: $123456 has red 56, green 34 and blue 12 and
  // becomes $563412, while $FF is pure red. In the form r:g:b a fourth part is dropped. Plain
  // decimal numbers, two parts and keys that do not end in Color pass unchanged.
  const Case cases[] = {
      {"Area.Color=red", "Area.Color=$FF0000"},
      {"Line.OutlineColor=0:128:255", "Line.OutlineColor=$0080FF"},
      {"Color=$FF", "Color=$FF0000"},
      {"Marker.Color=$123456", "Marker.Color=$563412"},
      {"Label.COLOR=Teal", "Label.COLOR=$008080"},
      {"Line.Color=0:128:255:40", "Line.Color=$0080FF"},
      {"Line.Color=1:2", "Line.Color=1:2"},
      {"Width=5", "Width=5"},
      {"Colour=red", "Colour=red"},
      {"Area.Color=16711680", "Area.Color=16711680"},
      {"=red", "=red"},
      {"no equals", "no equals"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyleTextForClients(QString::fromLatin1(c.Line)), QString::fromLatin1(c.Client)) << c.Line;
  // Line ends may be mixed in the input; the result has CR LF throughout and none after the last
  // line.
  EXPECT_EQ(StyleTextForClients(QStringLiteral("Area.Color=red\r\nWidth=5\nColor=$FF")),
            QStringLiteral("Area.Color=$FF0000\r\nWidth=5\r\nColor=$FF0000"));
  // Three parts mark the value as a colour, so one that is no number is an error, whereas the two
  // parts in the table were left as they are.
  EXPECT_THROW(StyleTextForClients(QStringLiteral("Line.Color=1:x:3")), EVardokError);
}

// ---- The map and its layers -----------------------------------------------------------------

TEST_F(MapLayers, LayerToJSONCountsNumbersFromTheTopAndNamesByGUIDFirst) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("layer.json"));
  // An empty map answers an empty text, but the call has by then already given the viewer the
  // map's EPSG code and connected it to the map.
  EXPECT_EQ(Map->LayerToJSON(QStringLiteral("0"), file, {}, &Viewer), QString());
  EXPECT_EQ(Viewer.EPSG(), 3857);
  EXPECT_EQ(Map->GISView(), &Viewer);

  // Bottom first: L0 .. L4; L1's GUID is L3's display name.
  QList<TTestVectorLayer*> layers;
  // A single named point per layer lets the exported NAME tell which layer was written: n2 can
  // come from L2 alone.
  for (qint32 i = 0; i < 5; ++i)
    layers << AddTestLayer(QStringLiteral("L%1").arg(i), {{QStringLiteral("n%1").arg(i), QString(), QStringLiteral("POINT (1 2)")}});
  // Gives one text two possible meanings; the look-up has to prefer the GUID, which it compares
  // without regard to case.
  layers[3]->SetDisplayName(layers[1]->GetGUID().toLower());
  struct Case {
    QString Layer;
    qint32 Index;  // -1: nothing
  };
  // A number counts from the top while the list runs from the bottom: of five layers "0" is place
  // 4 and "4" is place 0. Numbers outside 0 to 4 choose nothing and are not tried as names with
  // success.
  const Case cases[] = {
      {QStringLiteral("0"), 4}, {QStringLiteral("4"), 0}, {QStringLiteral("5"), -1}, {QStringLiteral("-1"), -1},
      {QStringLiteral("2"), 2}, {layers[1]->GetGUID(), 1},  // the GUID of L1, not the name of L3
      {QStringLiteral("l2"), 2}, {layers[4]->GetGUID().toLower(), 4}, {QStringLiteral("none"), -1},
  };
  for (const Case& c : cases) {
    // Takes away the output of the previous case, which could otherwise be read as the answer of
    // this one.
    QFile::remove(file);
    EXPECT_EQ(Map->LayerForJSON(c.Layer), c.Index < 0 ? nullptr : layers[c.Index]) << c.Layer.toStdString();
    const QString json = Map->LayerToJSON(c.Layer, file, {QStringLiteral("Query1=x")}, &Viewer);
    if (c.Index < 0) {
      EXPECT_EQ(json, QString()) << c.Layer.toStdString();
      continue;
    }
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("FeatureCollection")) << json.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("features")).toArray().at(0).toObject().value(QStringLiteral("properties"))
                  .toObject().value(QStringLiteral("NAME")).toString(),
              QStringLiteral("n%1").arg(c.Index));
    // The query parameters reach the chosen layer and are kept there for its build.
    EXPECT_EQ(layers[c.Index]->ExternalQueryParams(), QStringList{QStringLiteral("Query1=x")});
  }
  // Only the chosen layer was built.
  EXPECT_EQ(layers[3]->Builds, 0);
  // The last case of the loop removed the file and wrote none, so an empty answer here cannot be
  // mixed up with older output.
  layers[2]->SetDisplayName(QStringLiteral("silent"));
  EXPECT_EQ(Map->LayerToJSON(QStringLiteral("2"), file, {}, &Viewer), QString());
  // A raster layer is chosen by number but writes nothing; by name it is no choice.
  AddLayer(lt_TIFF, QStringLiteral("raster"));
  // The raster now lies on top and has taken over number 0 from L4.
  EXPECT_EQ(Map->LayerToJSON(QStringLiteral("0"), file, {}, &Viewer), QString());
  EXPECT_EQ(Map->LayerForJSON(QStringLiteral("raster")), nullptr);
}

// The layers are not built and have no viewer: the export works from the stored settings alone.
TEST_F(MapLayers, TheExportJSONCarriesTheSixLayerProperties) {
  auto* layer = AddTestLayer(QStringLiteral("wells"));
  layer->GetLayerBasic()->SetLayerConfigString(QStringLiteral("Area.Color=red"));
  layer->GetLayerBasic()->SetTransparency(60);
  AddLayer(lt_TIFF, QStringLiteral("raster"));
  const QString json = Map->SaveToJSONExportString();
  const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
  ASSERT_FALSE(root.isEmpty()) << json.toStdString();
  const QJsonObject map = root.value(QStringLiteral("TVClass_VORE_Map")).toObject();
  const QJsonArray items = map.value(QStringLiteral("VORE_Layers")).toArray();
  ASSERT_EQ(items.size(), 2) << json.toStdString();
  const QJsonObject first = items.at(0).toObject();
  // QJsonObject returns its keys in alphabetical order. The comparison is exact, so a property
  // that is added to the export or dropped from it shows up here.
  EXPECT_EQ(first.keys(), (QStringList{"Active", "DisplayName", "GUID", "ObjectsSelectable", "StyleLayerConfigString",
                                       "Transparency"}))
      << json.toStdString();
  // The stored text still says red; the export passes it through the conversion for clients.
  EXPECT_EQ(first.value(QStringLiteral("StyleLayerConfigString")).toString(), QStringLiteral("Area.Color=$FF0000"));
  EXPECT_EQ(first.value(QStringLiteral("Transparency")).toInt(), 60);
  EXPECT_EQ(first.value(QStringLiteral("GUID")).toString(), layer->GetGUID());
  // A layer that is no vector layer has no style text for clients.
  EXPECT_EQ(items.at(1).toObject().keys(),
            (QStringList{"Active", "DisplayName", "GUID", "ObjectsSelectable", "Transparency"}));
}

TEST_F(MapLayers, LookupsContentTestsAndLoadErrors) {
  auto* a = AddLayer(lt_SHP, QStringLiteral("Wells"));
  auto* b = AddLayer(lt_WMS, QStringLiteral("Sky"));
  EXPECT_EQ(Map->GetLayer(1), b);
  EXPECT_EQ(Map->GetLayer(2), nullptr);
  EXPECT_EQ(Map->GetVardokLayer(QStringLiteral("Wells")), a);
  EXPECT_EQ(Map->GetVardokLayer(QStringLiteral("wells")), nullptr);  // case counts
  EXPECT_EQ(Map->GetVardokLayerVector(QStringLiteral("wells")), a);  // case ignored
  EXPECT_EQ(Map->GetVardokLayerVector(QStringLiteral("sky")), nullptr);  // no vector layer
  EXPECT_TRUE(Map->ContainsLayerType(lt_WMS));
  EXPECT_FALSE(Map->ContainsLayerType(lt_TMS));
  // One member in common is enough: the map has no TMS layer but does have a SHP layer. The empty
  // class has nothing in common with a map.
  EXPECT_TRUE(Map->ContainsLayerClass(LayerClassOf({lt_TMS, lt_SHP})));
  EXPECT_FALSE(Map->ContainsLayerClass(0));
  EXPECT_TRUE(Map->HasWebLayer());
  // The answer of HasWebLayer follows the present kind, so changing the one WMS layer to PNG is
  // enough to turn it.
  b->GetLayerBasic()->SetLayerType(lt_PNG);
  EXPECT_FALSE(Map->HasWebLayer());
  // This map was made without a database or project around it; it counts as read-only and answers
  // null and an empty id.
  EXPECT_TRUE(Map->IsReadOnly());
  EXPECT_EQ(Map->Database(), nullptr);
  EXPECT_EQ(Map->GetParentProjectID(), QString());
  EXPECT_EQ(Map->GetInternalVersion(), 6);

  // Three failing layers give error, separator, error, separator, error; blanks add nothing.
  Layers->FreeAll();
  for (const char* name : {"fail 1", "fail 2", "ok", "fail 3"}) AddTestLayer(QString::fromLatin1(name));
  auto* blank = AddTestLayer(QStringLiteral("blank"));
  for (qint32 i = 0; i < Layers->Count(); ++i) Layers->Layer(i)->BuildLayer(UseCompleteLoading);
  // This layer and "ok" were built without failure; the blank line makes sure that white space on
  // its own does not count as an error.
  blank->ErrorStack() << QStringLiteral("   ");
  QStringList errors;
  Map->GetMapLoadErrors(errors);
  // Three errors and the two separators between them; no separator stands before the first or
  // after the last.
  ASSERT_EQ(errors.size(), 5);
  EXPECT_EQ(errors[0], QStringLiteral("The layer fail 1 could not be created.\nthe source is gone"));
  EXPECT_EQ(errors[1], QString(80, u'_') + QStringLiteral("\r\n"));
  EXPECT_TRUE(errors[4].startsWith(QStringLiteral("The layer fail 3")));
}

}  // namespace

namespace {

// The map's stream with its major version byte set.
QByteArray WithMajorVersion(QByteArray ABytes, char AMajor) {
  // The marker text is 29 bytes long, so at is the place of the byte right behind it. If the
  // marker is not found, -1 + 29 gives 28, and the check below leaves the bytes unchanged.
  const qsizetype at = ABytes.indexOf(QByteArray("Vardok20-VardokEmbeddedGISMap")) + 29;
  if (at > 29) ABytes[at] = AMajor;
  return ABytes;
}

// The text format is a setting shared by all streams, and loading an older document switches it.
// Unless a failed load switches it back to 3, the next document would be read in the wrong format.
TEST_F(MapLayers, AFailedOlderDocumentLeavesTheCurrentTextFormForTheNext) {
  // The ü is stored differently in 8-bit and in current texts, so a name read in the wrong format
  // would not compare equal.
  AddLayer(lt_SHP, QStringLiteral("Brunnen Süd"));
  TVardokStream current;
  Map->SaveVardokClassToStream(current);
  struct Step {
    QByteArray Bytes;
    bool Fails;
  };
  // Each failing document is followed by a good one, which loads only if the failure left nothing
  // behind.
  const Step steps[] = {
      // Read as a version-2 document, the current texts do not parse (8-bit texts expected).
      {WithMajorVersion(current.Data(), 2), true},
      {current.Data(), false},
      {WithMajorVersion(current.Data(), 7), true},  // newer than the program
      {current.Data(), false},
  };
  for (const Step& step : steps) {
    // A new map for each step, so a half-loaded one cannot influence the next.
    auto map = TVClass_VORE_Map::CreateRoot();
    TVardokStream in(step.Bytes);
    if (step.Fails) {
      EXPECT_THROW(map->LoadVardokClassFromStream(in), EVardokError);
      EXPECT_EQ(StreamStringFormat(), 3);
      continue;
    }
    map->LoadVardokClassFromStream(in);
    EXPECT_EQ(map->InternalVersion, 6);
    ASSERT_NE(map->GetLayer(0), nullptr);
    EXPECT_EQ(map->GetLayer(0)->GetDisplayName(), QStringLiteral("Brunnen Süd"));
  }
}

TEST_F(MapLayers, AMapNeedsSavingWhenItDiffersFromItsStoredForm) {
  auto copy = TVClass_VORE_Map::CreateRoot();
  AddLayer(lt_SHP, QStringLiteral("a"));
  EXPECT_TRUE(Map->NeedSave(copy.get()));
  // Without a stored form to compare with, a map counts as unsaved.
  EXPECT_TRUE(Map->NeedSave(nullptr));
  TVardokStream s;
  Map->SaveVardokClassToStream(s);
  TVardokStream in(s.Data());
  // After this the copy holds exactly what was saved, and the comparison finds no difference.
  copy->LoadVardokClassFromStream(in);
  EXPECT_FALSE(Map->NeedSave(copy.get()));
  // A new preview is a difference.
  Map->MapSettings()->GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(QByteArray("png")));
  EXPECT_TRUE(Map->NeedSave(copy.get()));
}

}  // namespace
