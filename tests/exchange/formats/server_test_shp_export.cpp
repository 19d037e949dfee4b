// The GIS vector export and the two thin query-node methods against a real database:
// boreholes with coordinates saved through the stored objects, an object-query node over
// them, the written files read back through OGR. The same suite runs on SQLite and on
// the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QProcess>
#include <QStandardPaths>

#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "db_servers/db_server_kind.h"
#include "exchange/export_server_fixture.h"
#include "exchange/formats/query_node_methods.h"
#include "exchange/formats/shp_export_method.h"
#include "exchange/formats/shp_export_expect.h"
#include "exchange/publication/object_query_methods.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "model/database/vdo_database.h"

// Stores objects in the test database, runs a publication method over a query node and checks what
// it leaves behind: a vector file, a database table or a message box. Vector files are judged
// through ReadBack, which opens them with OGR itself and condenses their first layer into a
// TWritten. A vector export needs its calls in order: NewMethod, CreateLayer with the fixture's
// viewer, the target in FAutomationParams, then Run. That parameter sits on the shared Methods
// collection, not on the method, so each test sets or clears it before it matters.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The default values are the answer for a file that could not be opened, so an empty Driver means
// there is no readable file. EPSG comes from the layer's spatial reference and Codes from the EPSG
// attribute of the features, so a fault in either shows separately.
struct TWritten {
  QString Driver;
  qint32 Features = 0;
  QStringList Fields;
  QStringList Names;
  QStringList Codes;
  double FirstX = 0, FirstY = 0;
  qint32 EPSG = 0;
};

// The first layer of the file as OGR reads it.
TWritten ReadBack(const QString& AFile) {
  TWritten w;
  GDALDatasetH ds = GDALOpenEx(AFile.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) return w;
  w.Driver = QString::fromUtf8(GDALGetDriverShortName(GDALGetDatasetDriver(ds)));
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
  // The authority code can be read only once the reference carries one, which the identifying call
  // adds for a system it recognises. If it recognises none, EPSG keeps its 0.
  if (OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer); srs && OSRAutoIdentifyEPSG(srs) == OGRERR_NONE)
    w.EPSG = QString::fromLatin1(OSRGetAuthorityCode(srs, nullptr)).toInt();
  for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i)
    w.Fields << QString::fromUtf8(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(defn, i)));
  w.Features = qint32(OGR_L_GetFeatureCount(layer, TRUE));
  // The index is -1 for a missing column, which is why the loop tests for >= 0 before it reads the
  // field.
  const int name = OGR_FD_GetFieldIndex(defn, "INVID");
  const int epsg = OGR_FD_GetFieldIndex(defn, "EPSG");
  OGR_L_ResetReading(layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
    // Names is empty until the first feature's INVID has been appended further down, so with that
    // column present the coordinates are those of the first feature. Appending the name before
    // this test would leave them at 0.
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f); g && w.Names.isEmpty()) {
      w.FirstX = OGR_G_GetX(g, 0);
      w.FirstY = OGR_G_GetY(g, 0);
    }
    if (name >= 0) w.Names << QString::fromUtf8(OGR_F_GetFieldAsString(f, name));
    if (epsg >= 0) w.Codes << QString::fromUtf8(OGR_F_GetFieldAsString(f, epsg));
    // The feature belongs to the caller, while its geometry is only borrowed from it, so it is
    // destroyed after the last read.
    OGR_F_Destroy(f);
  }
  GDALClose(ds);
  // Sorting makes the names comparable whatever the feature order. Codes stay in reading order, so
  // the two lists do not pair up by index afterwards.
  w.Names.sort();
  return w;
}

class SHPExportOnServer : public TExportServerTest {
 protected:
  SHPExportOnServer() : TExportServerTest(VardokTestServer()) {}

  void SetUp() override {
    TExportServerTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    GDALAllRegister();
  }

  // The coordinates are in the units of AEPSG and must be set before Save, because the query later
  // reads the stored object and not this one.
  void SavePlaced(qint32 ALoc, const QString& AName, double AX, double AY, qint32 AEPSG) {
    auto o = NewObject(QStringLiteral("ABC"), ALoc, AName);
    o->GENDATA_SetFieldContentReal(QStringLiteral("XCOORD"), AX, true);
    o->GENDATA_SetFieldContentReal(QStringLiteral("YCOORD"), AY, true);
    o->GENDATA_SetFieldContentInteger(QStringLiteral("EPSG"), AEPSG, true);
    Save(o.get());
  }

  TVClass_PublicationMethodExportSHP* NewMethod(TV_Vardok* ANode) {
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportSHP>();
    m->Database = Db;
    m->VOMClass = ANode;
    // InitMethod comes after the database and the node are set. The first test expects the point
    // mode directly afterwards, without a SetProduceMode.
    m->InitMethod();
    return m;
  }

  TEGISViewer Viewer;
};

TEST_F(SHPExportOnServer, QueryPointsBecomeAShapefileWithPlainFieldNamesOrGeoJSONByTheExtension) {
  SavePlaced(1, QStringLiteral("BH 1"), 691000, 5335000, 25832);
  SavePlaced(2, QStringLiteral("BH 2"), 691100, 5335100, 25832);
  TExportQueryNode* node = QueryNode();
  for (const char* file : {"points.shp", "points.json"}) {
    SCOPED_TRACE(file);
    TVClass_PublicationMethodExportSHP* m = NewMethod(node);
    ASSERT_EQ(m->ProduceMode(), prod_Points);
    EXPECT_EQ(m->GetUserClassName(), GetMsgText(5754));
    EXPECT_TRUE(m->CloseMethodAfterExecute());
    m->CreateLayer(&Viewer);
    ASSERT_NE(m->FResultLayer, nullptr);
    const QString target = FDir.filePath(QString::fromLatin1(file));
    Methods->FAutomationParams = QStringLiteral("FileName=") + target;
    m->Run();
    EXPECT_TRUE(m->FExportOK);
    const TWritten w = ReadBack(target);
    EXPECT_EQ(w.Names.size(), 2);
    EXPECT_EQ(w.Codes, (QStringList{"25832", "25832"}));
    // Whole metres are exact in a double, so plain equality holds. For the GeoJSON file it also
    // shows that the projected metres are kept and not turned into degrees.
    EXPECT_EQ(w.FirstX, 691000);
    EXPECT_EQ(w.FirstY, 5335000);
    EXPECT_EQ(w.EPSG, 25832);
    EXPECT_EQ(w.Driver, QString::fromLatin1(QByteArray(file).endsWith(".shp") ? "ESRI Shapefile" : "GeoJSON"));
    EXPECT_EQ(w.Features, 2);
    for (const QString& f : w.Fields) EXPECT_FALSE(f.contains(u'.')) << f.toStdString();
  }
  // The shapefile's parts are all there, and the command-line reader takes it.
  for (const char* part : {"points.shp", "points.shx", "points.dbf", "points.prj"})
    EXPECT_TRUE(QFile::exists(FDir.filePath(QString::fromLatin1(part)))) << part;
  // The tool is optional: where it is not on the search path, this part is passed over without a
  // failure.
  const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
  if (!ogrinfo.isEmpty()) {
    QProcess p;
    p.start(ogrinfo, {QStringLiteral("-ro"), QStringLiteral("-so"), QStringLiteral("-al"), FDir.filePath(QStringLiteral("points.shp"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Feature Count: 2"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Geometry: Point"))) << out.toStdString();
  }
}

// Objects of two coordinate systems: their coordinates side by side in one file would put
// the objects of one system in the wrong place (a shapefile without ".prj", a GeoJSON file
// read as WGS 84 degrees). Either file is refused with the systems named, none written.
TEST_F(SHPExportOnServer, ObjectsOfDifferentSystemsAreRefusedWithTheirSystems) {
  SavePlaced(1, QStringLiteral("BH 1"), 691000, 5335000, 25832);
  SavePlaced(2, QStringLiteral("BH 2"), 3500000, 5400000, 31467);
  SavePlaced(3, QStringLiteral("BH 3"), 691200, 5335200, 25832);
  for (const char* file : {"mixed.shp", "mixed.json"}) {
    SCOPED_TRACE(file);
    TVClass_PublicationMethodExportSHP* m = NewMethod(QueryNode());
    m->CreateLayer(&Viewer);
    ASSERT_NE(m->FResultLayer, nullptr);
    const QString target = FDir.filePath(QString::fromLatin1(file));
    // EPSG:25832 is named once although two objects use it.
    ExpectExportFails(*m, *Methods, target, QStringLiteral("several coordinate systems (EPSG:25832, EPSG:31467)"));
    // Nothing a reader could take for the export is left.
    EXPECT_EQ(ReadBack(target).Driver, QString());
    for (const char* part : {".shx", ".dbf", ".prj"})
      EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("mixed") + QLatin1String(part)))) << part;
  }
}

TEST_F(SHPExportOnServer, WithoutALayerNothingIsWritten) {
  TVClass_PublicationMethodExportSHP* m = NewMethod(QueryNode());
  // Set by hand to show that a run without a layer leaves the flag as it was. It reports neither
  // success nor failure, unlike a refused export, which clears the flag.
  m->FExportOK = true;
  Methods->FAutomationParams = QStringLiteral("FileName=") + FDir.filePath(QStringLiteral("none.shp"));
  m->Run();  // no CreateLayer yet
  EXPECT_TRUE(m->FExportOK);
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("none.shp"))));
  // A mode left undefined builds no layer either.
  m->SetProduceMode(prod_Undefined);
  m->CreateLayer(&Viewer);
  EXPECT_EQ(m->FResultLayer, nullptr);
  ASSERT_NE(m->FVardokMap, nullptr);
}

TEST_F(SHPExportOnServer, TheGroundDescriptionMethodExportsTheQuerysLayers) {
  // Two layers, ending at 1.5 and 4, are the two rows counted in the table at the end.
  SaveBorehole(1, QStringLiteral("BH 1"), {{1.5, {{"sand"}}}, {4, {{"clay"}}}});
  auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportGroundDescriptions>();
  m->Database = Db;
  m->VOMClass = QueryNode();
  m->FDescriptionTypeDesc = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
  EXPECT_EQ(m->GetUserClassName(), GetMsgText(4294));
  m->Run();
  const QString table = TVClass_QueryMethod_ExportGroundDescriptions::ExportTableName(Db, m->FDescriptionTypeDesc);
  // Checked fatally, since counting rows in a missing table would only fail with a less telling
  // error.
  ASSERT_TRUE(Db->VDODatabase()->VDO_TableExists(table));
  EXPECT_EQ(Db->VDODatabase()
                ->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Db->VDODatabase()->VDO_GetSchemaTabName(table))
                .toLongLong(),
            2);
}

TEST_F(SHPExportOnServer, TheUnpackingMethodTellsItsSuccessOnlyOutsideAutomation) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{2, {{"sand"}}}});
  QList<QString> shown;
  // The switch is global, so its old value is kept for the end of the test. With it on, the
  // silence expected later would prove nothing.
  const bool noUI = NoUserInterface;
  NoUserInterface = false;
  SetMessageDialogPresenter([&](const TMessageDialogRequest& ARequest) {
    shown << ARequest.Text;
    return 1;
  });
  auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodUnzipDataSequences>();
  m->Database = Db;
  m->VOMClass = QueryNode();
  EXPECT_EQ(m->GetUserClassName(), GetMsgText(2796));
  m->Run();
  EXPECT_EQ(shown, QList<QString>{GetMsgText(2410)});
  // Any parameter text marks the run as automated; the message count therefore stays at 1.
  Methods->FAutomationParams = QStringLiteral("FileName=x");
  m->Run();
  EXPECT_EQ(shown.size(), 1);
  // A node without a query: nothing happens.
  m->VOMClass = nullptr;
  // Cleared again so that the silence of this run comes from the missing node and not from
  // automation.
  Methods->FAutomationParams.clear();
  m->Run();
  EXPECT_EQ(shown.size(), 1);
  // The presenter refers to the local list shown and must be gone before that list is. The checks
  // above do not end the test when they fail, so the reset is still reached.
  SetMessageDialogPresenter(nullptr);
  NoUserInterface = noUI;
}

}  // namespace
