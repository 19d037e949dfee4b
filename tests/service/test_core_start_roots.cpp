// Core start over the default system library: the sign and symbol libraries, the
// application's database collection and the system structures, the unit definitions
// endpoint from the service's ini file; and what a damaged library stops.

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "framework/classes/translation_types.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/query.h"
#include "data/queries/system_queries.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "exchange/formats/acad_colors.h"
#include "exchange/publication/publication.h"
#include "graphics/elements/user_palette.h"
#include "graphics/sections/objectgraphics/gis_point_values.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/tms_config.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/dictionaries/unit_system.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/object_type_units.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/memory_table.h"
#include "objectmanager/plugin_configuration.h"
#include "service/config/server_config.h"
#include "service/core_start.h"
#include "service_messages_fixture.h"
#include "service/vardok_service.h"

namespace {

// Each test runs Start_VardokCore and Stop_VardokCore over a temporary program-data folder and
// checks the process-wide objects that the start builds and the stop takes down. The fixture
// points the user registry, the service ini and the data folder into that temporary folder. A test
// then writes the system library, adds or changes the files it is about, starts the core, checks
// the globals and stops it. The files have to be in place before the start, because the checks
// look at what the start made of them. Since the globals and settings outlive a single test,
// TearDown stops the core and empties the settings again.
class CoreStartRootsTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    // filePath() gives an empty string when the directory could not be made, and an empty path is
    // what TearDown uses to reset these settings, so nothing is set from an invalid directory.
    ASSERT_TRUE(dir.isValid());
    SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
    SetVardokServiceConfigFileBase(dir.filePath(QStringLiteral("VardokService")));
    // QTemporaryDir::path() has no slash at its end, so one is added here; syslib ends with one
    // too, which lets the tests append bare file names to it.
    SetVardokCoreProgramDataFolder(dir.path() + QLatin1Char('/'));
    syslib = dir.filePath(QStringLiteral("SYSLIB/"));
  }
  void TearDown() override {
    // Stopping comes first, while the settings still name this test's folder. Tests that stopped
    // the core themselves get here as well, so a second stop has to do no harm.
    Stop_VardokCore();
    // The start takes this endpoint from the service ini into a process-wide value; clearing it
    // keeps one test's address from reaching the next.
    SetUnitDefinitionsEndpoint(QString());
    SetVardokCoreProgramDataFolder(QString());
    SetVardokServiceConfigFileBase(QString());
    SetUserRegistryFileName(QString());
  }
  // The service's ini with that text; none for an empty text.
  static void WriteServiceIni(const QByteArray& AText) {
    // The old file goes first, so that an empty text means no ini at all, which is a different
    // case from an ini that lacks the key.
    QFile::remove(TVClass_VardokService::GetConfigFileName_INI());
    if (AText.isEmpty()) return;
    QFile f(TVClass_VardokService::GetConfigFileName_INI());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text reaches the disk when f is destroyed at the end of the helper, so the caller can
    // start the core right after it.
    f.write(AText);
  }
  // Each test gets its own fixture object and so its own folder, which is deleted with the object
  // after TearDown has run.
  QTemporaryDir dir;
  QString syslib;
};

TEST_F(CoreStartRootsTest, TheDefaultLibraryStartsWithItsSignLibrariesAndDictionariesLoad) {
  // The returned list holds full paths, so the names below are compared with syslib in front.
  const QStringList written = WriteDefaultSystemLibrary(syslib);
  for (const char* file : {"VARDDEF.SGN", "VARDDEF.SYM", "DIN4023.SGN", "SLAYSYMB.SYM"})
    EXPECT_TRUE(written.contains(syslib + QLatin1String(file))) << file;
  WriteEmbeddedSystemLibrary(syslib);
  Start_VardokCore();
  // A fatal check, because the next lines dereference both registries.
  ASSERT_TRUE(SignRegistry && SymbolRegistry);
  // The file on disk is VARDDEF.SGN, so the lower-case name also shows that the lookup ignores
  // case.
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("varddef")));
  EXPECT_TRUE(SymbolRegistry->IsLoaded(QStringLiteral("VARDDEF")));
  EXPECT_NE(VardokObjectTypeUpdates(), nullptr);
  EXPECT_NE(VardokStructureDefinition(), nullptr);
  // A dictionary needs the libraries of its standard once the registries exist.
  ASSERT_NE(VardokDictionaryRegistration, nullptr);
  EXPECT_NE(VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("SOIL")), nullptr);
  EXPECT_TRUE(SignRegistry->IsLoaded(VardokTranslationTypes->GetSignTable(1)));
  // The steps are compared by their text, so these strings have to change together with the names
  // core start reports.
  EXPECT_FALSE(PendingVardokCoreSteps().contains(QStringLiteral("VARDDEF: symbol library registry")));
  EXPECT_FALSE(PendingVardokCoreSteps().contains(QStringLiteral("application object and database collection")));
  // Without a palette folder in the user settings the default palette is active.
  ASSERT_NE(ActiveUserPalette, nullptr);
  EXPECT_EQ(ActiveUserPalette->PaletteFileName, QStringLiteral("USER.PAL"));

  Stop_VardokCore();
  // The stop has to reset the pointers as well as release the objects; a later start in the same
  // process must not meet the old ones.
  EXPECT_EQ(ActiveUserPalette, nullptr);
  EXPECT_EQ(UserPalettesRegistry, nullptr);
  EXPECT_EQ(SignRegistry, nullptr);
  EXPECT_EQ(SymbolRegistry, nullptr);
  EXPECT_EQ(VardokObjectTypeUpdates(), nullptr);
  EXPECT_EQ(VardokStructureDefinition(), nullptr);
}

// A fresh installation gets the default grain-size configuration in its configuration
// folder; core start loads it once and the stop frees it.
TEST_F(CoreStartRootsTest, TheGrainSizeConfigurationIsWrittenLoadedAndFreed) {
  const QString config = dir.filePath(QStringLiteral("CONFIG/"));
  // The second argument names the folder that receives the configuration files; the tests that
  // leave it out deal only with the library folder or make CONFIG themselves.
  WriteEmbeddedSystemLibrary(syslib, config);
  ASSERT_TRUE(QFileInfo::exists(config + QStringLiteral("GrainConf.vxc")));
  Start_VardokCore();
  ASSERT_NE(VardokGrainConfiguration(), nullptr);
  EXPECT_TRUE(VardokGrainConfiguration()->LoadedFromFile);
  // Fatal, because FilterSet(0) on the next line needs the one set to exist.
  ASSERT_EQ(VardokGrainConfiguration()->GetFilterSets()->Count(), 1);
  EXPECT_EQ(VardokGrainConfiguration()->GetFilterSets()->FilterSet(0)->GetFilters()->Count(), 12);
  Stop_VardokCore();
  EXPECT_EQ(VardokGrainConfiguration(), nullptr);
}

// The DXF colour table is the built-in one changed by the system library's colour file;
// the import filters of "SONIFLTR.SYS" end with the program's special filters.
TEST_F(CoreStartRootsTest, TheColourTableAndTheImportFiltersComeUpWithTheirSystemFiles) {
  WriteEmbeddedSystemLibrary(syslib);
  // Written after the library and before the start, so that this is the colour file the start
  // reads.
  QFile colours(syslib + QStringLiteral("ACAD_COLORS.TXT"));
  ASSERT_TRUE(colours.open(QIODevice::WriteOnly));
  // The line starting with a semicolon is a comment; the other one assigns colour number 250 to
  // red, green and blue of 128 each.
  colours.write("; grey of the plotter\r\n128,128,128=250\r\n");
  colours.close();
  Start_VardokCore();
  ASSERT_NE(VardokACADColors, nullptr);
  EXPECT_EQ(VardokACADColors->Count(), 255);
  // 128 is 0x80, so the grey is 0x808080, and with three equal channels their order within the
  // number makes no difference.
  EXPECT_EQ(VardokACADColors->GetDXFColor(0x808080), 250);
  ASSERT_NE(VardokDataSeqImportFilters, nullptr);
  EXPECT_NE(VardokDataSeqImportFilters->GetFilterByDescriptor(QStringLiteral("ROSTSOND")), nullptr);
  Stop_VardokCore();
  EXPECT_EQ(VardokACADColors, nullptr);
  EXPECT_EQ(VardokDataSeqImportFilters, nullptr);
}

TEST_F(CoreStartRootsTest, SystemQueriesLoadFromTheQueryDefinitionFolder) {
  WriteEmbeddedSystemLibrary(syslib);
  // The query goes one level below QUERYDEF, so finding it proves that subfolders are searched
  // too.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("QUERYDEF/sub"))));
  {
    auto q = TVClass_VQQuery::CreateRoot();
    q->SetQueryName(QStringLiteral("boreholes"));
    q->SaveVardokClassToFile(dir.filePath(QStringLiteral("QUERYDEF/sub/Boreholes.VSQ")));
  }
  Start_VardokCore();
  ASSERT_NE(VQSystemQueries(), nullptr);
  ASSERT_EQ(VQSystemQueries()->Count(), 1);
  // The user class name comes from the file name Boreholes.VSQ, the query name from the saved
  // object. They differ only in the case of the first letter, which shows which source each one
  // has.
  EXPECT_EQ(VQSystemQueries()->SystemQuery(0)->GetUserClassName(), QStringLiteral("Boreholes"));
  EXPECT_EQ(VQSystemQueries()->SystemQuery(0)->GetVQQuery()->QueryName(), QStringLiteral("boreholes"));
  Stop_VardokCore();
  EXPECT_EQ(VQSystemQueries(), nullptr);
}

TEST_F(CoreStartRootsTest, PublicationsLoadFromTheConfigurationFolder) {
  WriteEmbeddedSystemLibrary(syslib);
  // The library was written without a configuration folder argument, so the folder is made here;
  // mkpath also succeeds when it already exists.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("CONFIG"))));
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(dir.filePath(QStringLiteral("CONFIG/Export.VPC")));
  Start_VardokCore();
  ASSERT_NE(VardokPublications(), nullptr);
  ASSERT_EQ(VardokPublications()->Count(), 1);
  // Only the last part of the path is compared, because the temporary folder in front of it
  // changes with each run.
  EXPECT_EQ(QFileInfo(VardokPublications()->Publication(0)->FileName).fileName(), QStringLiteral("Export.VPC"));
  // An empty LoadException means the file was read without an error; the count alone would not
  // tell.
  EXPECT_TRUE(VardokPublications()->Publication(0)->LoadException.isEmpty());
  Stop_VardokCore();
  EXPECT_EQ(VardokPublications(), nullptr);
}

TEST_F(CoreStartRootsTest, UnitsPerObjectTypeAreConvertedAndTheRegistrationsAskTheDefinitions) {
  WriteEmbeddedSystemLibrary(syslib);
  {
    auto defs = LoadObjectTypeDefinitionsFile(syslib);
    TVClass_ObjectType* bore = defs->FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType));
    ASSERT_NE(bore, nullptr);
    // Adds bit 6 (value 64) to the borehole type and keeps its other options; this is what makes
    // HasDynamicUnits true below.
    bore->SetOptions(bore->Options() | (1u << 6));
    // Guards the check after the start: definitions that never had dynamic units would pass it
    // without any conversion.
    ASSERT_TRUE(HasDynamicUnits(*defs));
    // Replaces the library's own definitions file, so the start loads the changed borehole type.
    defs->SaveVardokClassToFile(syslib + QStringLiteral("LTPDEF.SYS"));
  }
  Start_VardokCore();
  ASSERT_NE(GlobalObjectTypeDefinitions(), nullptr);
  EXPECT_FALSE(HasDynamicUnits(*GlobalObjectTypeDefinitions()));
  // Both are callbacks; the test asks only whether the start has set them, not what they answer.
  EXPECT_TRUE(VardokDictionaryRegistration->FOnGLOBAL_MeasurementDescription_DictionaryUsed);
  EXPECT_TRUE(VardokInputMaskRegistration->FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID);
  EXPECT_FALSE(PendingVardokCoreSteps().contains(QStringLiteral("global events")));
}

TEST_F(CoreStartRootsTest, AMissingOrDamagedVARDDEFLibraryStopsTheStart) {
  for (const char* file : {"VARDDEF.SGN", "VARDDEF.SYM"}) {
    SCOPED_TRACE(file);
    // The pass before leaves a damaged file behind, so each of the two files begins again with a
    // complete library.
    QDir(syslib).removeRecursively();
    WriteEmbeddedSystemLibrary(syslib);
    // The order matters: the first pass removes the file, which must exist for that, and the
    // second creates it again with wrong content.
    for (bool damaged : {false, true}) {
      if (damaged) {
        QFile f(syslib + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a library");
      } else {
        ASSERT_TRUE(QFile::remove(syslib + QLatin1String(file)));
      }
      try {
        Start_VardokCore();
        // Records the failure without throwing, so the handler below is not entered and the
        // remaining cases still run.
        ADD_FAILURE() << "started";
      } catch (const EVardokError& e) {
        // The first failure's number: a missing file, or a header of another kind.
        EXPECT_EQ(e.VDError(), damaged ? 1633 : 3692);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("VARDDEF")));
      }
      EXPECT_FALSE(VardokCoreStarted());
      // After a start that threw, the stop must clear the part already built without throwing
      // itself, because the next pass starts the core again in the same process.
      EXPECT_NO_THROW(Stop_VardokCore());
    }
  }
}

TEST_F(CoreStartRootsTest, TheUnitDefinitionsEndpointComesOnlyFromTheServiceIni) {
  WriteEmbeddedSystemLibrary(syslib);
  const QString units = dir.filePath(QStringLiteral("CONFIG/VARDOKUNITCONVERSION.SYS"));
  struct Case {
    QByteArray ini;
    QString endpoint;
  };
  // Nothing listens on port 9: the one fetch fails at once and the built-in units serve.
  const Case cases[] = {
      {QByteArray(), QString()},
      {"[VardokService]\r\nAdminPort=9199\r\n", QString()},
      {"[VardokService]\r\nUnitDefinitionsEndpoint= https://127.0.0.1:9 \r\n", QStringLiteral("https://127.0.0.1:9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini.toStdString());
    // Without this, the file from the case before would satisfy the isFile check below; each start
    // has to produce it anew.
    QFile::remove(units);
    WriteServiceIni(c.ini);
    Start_VardokCore();
    // The third ini has blanks around the address while the expected value has none, so
    // surrounding blanks must be dropped.
    EXPECT_EQ(UnitDefinitionsEndpoint(), c.endpoint);
    ASSERT_NE(VardokUnitSystem, nullptr);
    EXPECT_TRUE(VardokUnitSystem->HasUnitDefinitions());
    EXPECT_TRUE(QFileInfo(units).isFile());
    Stop_VardokCore();
  }
}

TEST_F(CoreStartRootsTest, WebMapLayersFetchOnlyFromTheHostsTheServiceIniLists) {
  WriteEmbeddedSystemLibrary(syslib);
  // Taken before the first start, while no ini has replaced the built-in address.
  const QString builtIn = DefaultTileServerURL();
  struct Case {
    QByteArray ini;
    QStringList hosts;
    qint32 connect, total;
    QString tiles;
  };
  // The third case carries the rules: the blank entry between the commas is dropped, leaving two
  // hosts, a connect timeout of 3 is kept and a total of 0 is raised to 1. The last case puts the
  // key into another section, where it has no effect. Running after the third, it also shows that
  // hosts, timeouts and tile address return to their defaults of no hosts, 10, 30 and the built-in
  // address.
  const Case cases[] = {
      {QByteArray(), {}, 10, 30, builtIn},
      {"[VardokService]\r\nAdminPort=9199\r\n", {}, 10, 30, builtIn},
      {"[VardokService]\r\nGISWebHosts= tiles.example.org, ,maps.example.org\r\nGISWebConnectTimeout=3\r\n"
       "GISWebTimeout=0\r\nDefaultTileServerURL=https://tiles.example.org/osm/\r\n",
       {QStringLiteral("tiles.example.org"), QStringLiteral("maps.example.org")}, 3, 1, QStringLiteral("https://tiles.example.org/osm/")},
      {"[Other]\r\nGISWebHosts=tiles.example.org\r\n", {}, 10, 30, builtIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini.toStdString());
    WriteServiceIni(c.ini);
    Start_VardokCore();
    EXPECT_EQ(GISWebHosts(), c.hosts);
    EXPECT_EQ(GISWebConnectTimeout(), c.connect);
    EXPECT_EQ(GISWebTotalTimeout(), c.total);
    EXPECT_EQ(DefaultTileServerURL(), c.tiles);
    // True in the third case only; an empty host list allows no address at all.
    EXPECT_EQ(GISWebAddressAllowed(QStringLiteral("https://maps.example.org/wms?")), c.hosts.contains(QStringLiteral("maps.example.org")));
    Stop_VardokCore();
  }
}

TEST_F(CoreStartRootsTest, TheOnlineCoordinateTransformationIsOffUnlessTheServiceIniNamesIt) {
  WriteEmbeddedSystemLibrary(syslib);
  struct Case {
    QByteArray ini;
    QString endpoint;
  };
  // A missing ini, a missing key, an empty value and a key in another section all leave the
  // service switched off; only the last case switches it on.
  const Case cases[] = {
      {QByteArray(), QString()},
      {"[VardokService]\r\nUnitDefinitionsEndpoint=https://127.0.0.1:9\r\n", QString()},
      {"[VardokService]\r\nCoordinateTransformationEndpoint=\r\n", QString()},
      {"[Other]\r\nCoordinateTransformationEndpoint=https://127.0.0.1:9/t\r\n", QString()},
      {"[VardokService]\r\nCoordinateTransformationEndpoint= https://127.0.0.1:9/t \r\n",
       QStringLiteral("https://127.0.0.1:9/t")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini.toStdString());
    WriteServiceIni(c.ini);
    Start_VardokCore();
    EXPECT_EQ(CoordinateTransformationEndpoint(), c.endpoint);
    // This only builds the request address and sends nothing, so the enabled case can be checked
    // without a server.
    const QString url = CoordinateTransformationRequestURL(25832, 4326, 500000, 5700000);
    if (c.endpoint.isEmpty()) {
      EXPECT_TRUE(url.isEmpty());
      // Switched off: no request, NaN results.
      double x = 0, y = 0;
      TransformCoordinateOnline(25832, 4326, 500000, 5700000, x, y);
      EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    } else {
      EXPECT_TRUE(url.startsWith(c.endpoint)) << url.toStdString();
    }
    Stop_VardokCore();
    // The stop itself has to clear the endpoint; TearDown does not reset this one.
    EXPECT_TRUE(CoordinateTransformationEndpoint().isEmpty());
  }
}

TEST_F(CoreStartRootsTest, CoreStartLendsTheGISConversionToTheMacroCoordinateFunctions) {
  WriteEmbeddedSystemLibrary(syslib);
  WriteServiceIni(QByteArray());
  // Empties the hooks first, so that a conversion that works below can only come from this start
  // and not from an earlier test.
  SetCoordinateTransformationHooks({});
  Start_VardokCore();
  // NAN fails every EXPECT_NEAR, so a call that leaves its results untouched is noticed.
  double lon = NAN, lat = NAN;
  // 25832 is UTM zone 32 north with its central meridian at 9 degrees east and easting 500000. An
  // easting of 350000 lies 150 km west of it, about 2.1 degrees at this latitude, hence 6.9; a
  // northing of 5600000 is about 50.5 degrees north.
  TransformCoordinateLocal(25832, 4326, 350000, 5600000, lon, lat);
  EXPECT_NEAR(lon, 6.9, 0.1);
  EXPECT_NEAR(lat, 50.5, 0.1);
  EXPECT_TRUE(PointInEPSGArea(25832, 350000, 5600000));
  // A negative northing lies south of the equator, outside the area of a northern zone.
  EXPECT_FALSE(PointInEPSGArea(25832, 350000, -5600000));
  // The sections' scale bar names the units of the section's system.
  EXPECT_EQ(EPSGUnitName(25832), QStringLiteral("m"));
  Stop_VardokCore();
}

TEST_F(CoreStartRootsTest, CoreStartLendsTheGISPointReadsToTheGeothermicEvaluation) {
  WriteEmbeddedSystemLibrary(syslib);
  WriteServiceIni(QByteArray());
  SetGISPointValueHooks({});
  Start_VardokCore();
  // This local dir hides the fixture's member, so the file lies outside the program-data folder.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("pos.geojson")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A square from 0 to 10 on both axes, with the point 5,5 in its middle; the number 7 in POS
  // comes back as text.
  f.write(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"POS":7},
    "geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]]]}}]})");
  // Closing writes the buffered text out before the file is read by name.
  f.close();
  QString value;
  EXPECT_TRUE(GISFieldValueAtPoint(f.fileName(), 5, 5, QStringLiteral("POS"), value));
  EXPECT_EQ(value, QStringLiteral("7"));
  // The raster read is the GIS's too: a file that is no raster is its error, not a missing read.
  double height = 0;
  try {
    GISRasterValueAtPoint(f.fileName(), 5, 5, height);
    ADD_FAILURE() << "a vector file read as a raster";
  } catch (const EVardokError& e) {
    // The words "not installed" would mean that the start had set no raster hook; any other
    // message shows that the call got through to a reader.
    EXPECT_FALSE(e.Message().contains(QStringLiteral("not installed"))) << e.Message().toStdString();
  }
  Stop_VardokCore();
}

TEST_F(CoreStartRootsTest, PluginPackagesAreFetchedThroughTheHTTPClientOnlyOverVerifiedTLS) {
  WriteEmbeddedSystemLibrary(syslib);
  // A catalogue "server" on loopback that speaks no TLS: the client reaches it, refuses the
  // transfer, and nothing is taken.
  QTcpServer server;
  // No port is given, so the system picks a free one; it goes into the ini below, which is why
  // listening comes before writing the ini and starting the core.
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  // This runs only while the test's thread handles events, which has to happen during the fetch
  // further down.
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      ++connections;
      // Plain HTTP where the client expects a TLS handshake. The body {} is valid JSON, so a
      // client that accepted the transfer would have something to parse.
      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
      socket->disconnectFromHost();
    }
  });
  QFile ini(dir.filePath(QStringLiteral("VARDOK.INI")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(QStringLiteral("[Plugins]\r\nDownloadBaseURL=https://127.0.0.1:%1/\r\n").arg(server.serverPort()).toUtf8());
  ini.close();
  Start_VardokCore();
  ASSERT_FALSE(PluginDownloadBaseURL().isEmpty());
  auto container = TVClass_PluginContainer::CreateRoot();
  // One record with a plugin id gives the container something to look up online; the other two
  // columns stay empty.
  container->MemTable()->AppendRecord({QStringLiteral("0a1b2c3d-0000-4000-8000-00000000abcd"), QString(), QString()});
  container->PrepareOnlineConfigs();
  // Exactly one connection proves that the client did try, so the empty result below comes from
  // the refused transfer and not from a skipped request, and that it made no second attempt.
  EXPECT_EQ(connections, 1);
  EXPECT_EQ(container->OnlineConfigs()->Count(), 0);
  Stop_VardokCore();
}

}  // namespace
