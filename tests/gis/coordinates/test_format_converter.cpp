// Tables to vector layers and back, GIS files into tables, drawings into shapefiles and
// layers into files, read back with GDAL's own reader (ogrinfo).

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <functional>

#include "core/date_format_settings.h"
#include "core/file_dialogs.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "support/reference_images.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/error_message.h"
#include "coordinates_test_support.h"

using projection_tool::OgrInfo;

// Small tables, layers, drawings and rasters built in memory or in a temporary folder go through
// the converter and the layer export functions, and the results are compared with fixed texts and
// numbers. Wells builds the shared table layout and AddWell fills it by column position, so the
// two belong together. What gets written is mostly read back by something else: ogrinfo, GDAL's C
// interface, Qt's JSON parser or a second database connection. Each test makes its own layers and
// files; the process-wide settings it changes are the default locale, the user interface flag and
// the file dialog presenter, which are put back or cleared afterwards.
class FormatConverter : public MessageSuite {};

namespace {

// Literals are taken as UTF-8, so "Brunnen Süd" keeps its umlaut whatever the system code page is.
// The source file itself must therefore stay UTF-8.
QString S(const char* AText) { return QString::fromUtf8(AText); }

// The user's locale while the object lives: numbers written and read here keep "."
// whatever it says.
struct TGermanLocale {
  // Member initialisation runs before the constructor body, so this holds the default locale from
  // before the switch to German.
  QLocale Saved;
  // German writes a decimal comma. Code that formatted 3500000.25 through the default locale would
  // put "3500000,25" into a file, and the text comparisons would notice it.
  TGermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  // The destructor also runs when an ASSERT leaves the test early, so later tests in the process
  // do not inherit the German locale.
  ~TGermanLocale() { QLocale::setDefault(Saved); }
};

QString Message(const std::function<void()>& f) { return ErrorMessageOf(f); }

// Returns the number carried by an EVardokError, or 0 when the call ends normally. An exception of
// another type passes through and fails the test in the runner.
qint32 ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}

double Date(int AYear, int AMonth, int ADay) {
  double value = 0;
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function returning double.
  EXPECT_TRUE(TryEncodeDateParts(AYear, AMonth, ADay, value));
  return value;
}

// A table of wells: a name, a number, two coordinates, a code, a date and a geometry.
std::unique_ptr<TVClass_Table> Wells() {
  // The order of the fields is a contract: AddWell writes columns 0 to 6 by index, and the WKT
  // tests pass 6 as the geometry column. A field inserted in between shifts both; the tests that
  // need more fields append them at the end.
  auto t = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* defs = t->FieldDefs();
  defs->AddTextFieldDef(S("NAME"), 20, QString());
  defs->AddIntFieldDef(S("DEPTH"), QString());
  defs->AddField(S("XCOORD"), S("N"), 12, 2);
  defs->AddField(S("YCOORD"), S("N"), 12, 2);
  defs->AddIntFieldDef(S("EPSG"), QString());
  defs->AddDateFieldDef(S("DRILLED"), QString());
  // The name has a prefix before the dot, as a joined column would. The layer structure must leave
  // this column out under the full name and under its last part.
  defs->AddTextFieldDef(S("LOC.GEOWKT"), 255, QString());
  return t;
}

// Works only on a table laid out by Wells, since the columns are addressed by number. The defaults
// give a row without a date and with an empty geometry text.
void AddWell(TVClass_Table& ATable, const char* AName, qint32 ADepth, double AX, double AY, qint32 AEPSG,
             double ADate = 0, const char* AWKT = "") {
  TVClass_Record* r = ATable.AppendRecord();
  r->SetValue(0, S(AName));
  r->SetValueInt(1, ADepth);
  r->SetValueReal(2, AX);
  r->SetValueReal(3, AY);
  r->SetValueInt(4, AEPSG);
  // A date of 0 leaves the column unset instead of storing day zero; the tests rely on that to get
  // rows whose DRILLED reads back as empty.
  if (ADate != 0) r->SetValueDate(5, ADate);
  r->SetValue(6, S(AWKT));
}

// Accepts exactly one two-dimensional point, since the pattern is anchored at both ends. For other
// text a failure is recorded and the result is (0, 0), because the captures are empty and convert
// to 0.
QPointF PointOf(const QString& AWKT) {
  static const QRegularExpression re(QStringLiteral("^POINT \\(([-0-9.e]+) ([-0-9.e]+)\\)$"));
  const auto m = re.match(AWKT);
  EXPECT_TRUE(m.hasMatch()) << AWKT.toStdString();
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

}  // namespace

TEST_F(FormatConverter, LayerStructureFromTheTableWithoutItsGeometry) {
  auto table = Wells();
  table->FieldDefs()->AddTimeStampFieldDef(S("SEEN"), QString());
  // Nine table fields now exist but seven are expected in the layer: the memo field is dropped
  // along with the geometry column.
  table->FieldDefs()->AddMemoFieldDef(S("NOTE"), QString());
  TGIS_LayerVector layer;
  TEGISFormatConverter().CreateStructureFromTable(table.get(), &layer);
  struct Case {
    const char* Name;
    TGIS_FieldType Type;
    qint32 Width, Decimals;
  };
  // Integers are expected with a width of 10, and dates and time stamps both become gisFieldDate
  // with width and decimals 0. XCOORD shows that "N" with 12 and 2 arrives as a float keeping both
  // numbers.
  const Case want[] = {{"NAME", gisFieldString, 20, 0},  {"DEPTH", gisFieldNumber, 10, 0},
                       {"XCOORD", gisFieldFloat, 12, 2}, {"YCOORD", gisFieldFloat, 12, 2},
                       {"EPSG", gisFieldNumber, 10, 0},  {"DRILLED", gisFieldDate, 0, 0},
                       {"SEEN", gisFieldDate, 0, 0}};
  // The size has to match before the loop, which runs over the layer's fields and indexes the
  // expected array with the same counter. With more fields than expected it would read past the
  // end.
  ASSERT_EQ(layer.Fields().size(), qsizetype(std::size(want)));
  for (qsizetype i = 0; i < layer.Fields().size(); ++i) {
    const TGIS_FieldInfo& f = layer.Fields()[i];
    EXPECT_EQ(f.NewName, S(want[i].Name));
    EXPECT_EQ(f.FieldType, want[i].Type) << want[i].Name;
    EXPECT_EQ(f.Width, want[i].Width) << want[i].Name;
    EXPECT_EQ(f.Decimals, want[i].Decimals) << want[i].Name;
  }
  EXPECT_EQ(layer.FindField(S("GEOWKT")), -1);
  EXPECT_EQ(layer.FindField(S("LOC.GEOWKT")), -1);
}

TEST_F(FormatConverter, PointsFromTheRows) {
  auto table = Wells();
  AddWell(*table, "A", 10, 3500000, 5400000, 31467);
  AddWell(*table, "ZERO", 20, 1.5, 2.5, 0);
  AddWell(*table, "ONE", 30, 3.5, 4.5, 1);
  // This row gets a name only. Its coordinates stay unset, which is the case that must give no
  // shape, as opposed to a point at (0, 0).
  table->AppendRecord()->SetValue(0, S("NO POINT"));
  TEGISFormatConverter converter;
  QList<qint32> transformed;
  // The handler takes the coordinates by reference, so its changes land in the shape. The shift of
  // 1 and 2 stands in for a real conversion and is easy to recognise: 3500000 becomes 3500001 and
  // 5400000 becomes 5400002.
  converter.FOnShapeTransformCoordinate = [&](double& AX, double& AY, qint32 AEPSG) {
    transformed << AEPSG;
    AX += 1;
    AY += 2;
  };
  QStringList added;
  // Reading the geometry through the shape index works only if the shape is already in the layer
  // when the handler runs, so the collected texts check the order of the steps as well as the
  // converted coordinates.
  converter.FOnShapeAdded = [&](TVClass_Record* ARecord, TGIS_LayerVector* ALayer, qint32 AShape) {
    added << ARecord->GetValue(0) + u'@' + ALayer->GeometryWKT(AShape);
  };
  TGIS_LayerVector layer;
  layer.Caption = S("Wells");
  // The table has no INVID field, and the call is still expected to add its points. An unknown
  // name in the last argument is tolerated, while an unknown coordinate field raises an error, as
  // tested further down.
  converter.AddPointsToLayer(table.get(), &layer, S("XCOORD"), S("YCOORD"), S("EPSG"), S("INVID"));
  // Only codes above 1 are converted; a row without a point gives no shape.
  EXPECT_EQ(transformed, QList<qint32>{31467});
  EXPECT_EQ(added, (QStringList{S("A@POINT (3500001 5400002)"), S("ZERO@POINT (1.5 2.5)"), S("ONE@POINT (3.5 4.5)")}));
  EXPECT_EQ(layer.ShapeCount(), 3);

  // Without an EPSG field nothing is converted.
  transformed.clear();
  TGIS_LayerVector plain;
  converter.AddPointsToLayer(table.get(), &plain, S("XCOORD"), S("YCOORD"), QString());
  EXPECT_TRUE(transformed.isEmpty());
  EXPECT_EQ(plain.GeometryWKT(0), S("POINT (3500000 5400000)"));

  // Exact names: "xcoord" is no field.
  for (const char* field : {"xcoord", "YCOORD"}) {
    // Exactly one of the two names is wrong in each pass: first "xcoord" with a valid YCOORD, then
    // a valid XCOORD with "NONE". The message must name that field, so a check covering just one
    // of the axes would not pass.
    const bool x = QLatin1String(field) == QLatin1String("xcoord");
    try {
      converter.AddPointsToLayer(table.get(), &layer, S(x ? "xcoord" : "XCOORD"), S(x ? "YCOORD" : "NONE"), QString());
      // Reached only when the call above does not throw. Without this line a silent success would
      // leave the catch block unvisited and the test green.
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 8133);
      EXPECT_EQ(e.Message(), S(x ? "The Layer Wells does not contain the field xcoord"
                                 : "The Layer Wells does not contain the field NONE"));
    }
  }
}

TEST_F(FormatConverter, ShapesFromTheWKTOfTheRows) {
  auto table = Wells();
  AddWell(*table, "CONVERTED", 1, 0, 0, 31467, Date(2020, 5, 17), "POINT (3500000 5400000)");
  AddWell(*table, "ZERO", 2, 0, 0, 0, 0, "POINT (1.5 2.5)");
  AddWell(*table, "ONE", 3, 0, 0, 1, 0, "LINESTRING (1 2,3 4)");
  AddWell(*table, "EMPTY", 4, 0, 0, 31467);
  AddWell(*table, "BADPOLYGON", 5, 0, 0, 31467, 0, "POLYGON ((1 2, 3");
  AddWell(*table, "BADPOINT", 6, 0, 0, 31467, 0, "POINT (1");
  // The row's own code equals the target 25832, so no change of system is needed, and the row must
  // still arrive as a shape.
  AddWell(*table, "SAME", 7, 0, 0, 25832, 0, "POLYGON ((500000 5500000,500010 5500000,500010 5500010,500000 5500000))");
  TEGISFormatConverter converter;
  TGIS_LayerVector layer;
  layer.Caption = S("Objects");
  // The structure comes first because the rows' attribute values need fields to go into; NAME,
  // DEPTH and DRILLED are read from the layer below.
  converter.CreateStructureFromTable(table.get(), &layer);
  // The 6 is the column index of the geometry text, and 25832 is the system the shapes are
  // converted to and the one the layer takes on.
  converter.AddObjectsToLayer(table.get(), &layer, 6, S("EPSG"), S("INVID"), 25832);
  EXPECT_EQ(layer.EPSG(), 25832);
  // Seven rows give four shapes: the empty text and the damaged POLYGON and POINT are passed over
  // without an error. Shape indexes therefore differ from row indexes, and row 6, SAME, becomes
  // shape 3.
  ASSERT_EQ(layer.ShapeCount(), 4);
  // The expected point comes from the converter's own geometry conversion. The comparison shows
  // that both paths agree; it does not check the projection against outside values.
  const QPointF utm = PointOf(converter.CoordConvertGeometry(S("POINT (3500000 5400000)"), 31467, 25832));
  EXPECT_EQ(PointOf(layer.GeometryWKT(0)), utm);
  EXPECT_EQ(layer.FieldValue(0, S("NAME")), S("CONVERTED"));
  EXPECT_EQ(layer.FieldVariant(0, S("DEPTH")).toInt(), 1);
  EXPECT_EQ(layer.FieldVariant(0, S("DRILLED")).toDateTime().date(), QDate(2020, 5, 17));
  // Codes 0 and 1 name no system: those shapes stay as they are.
  EXPECT_EQ(layer.GeometryWKT(1), S("POINT (1.5 2.5)"));
  EXPECT_EQ(layer.GeometryWKT(2), S("LINESTRING (1 2,3 4)"));
  EXPECT_EQ(layer.FieldValue(3, S("NAME")), S("SAME"));
  EXPECT_TRUE(layer.FieldValue(1, S("DRILLED")).isEmpty());

  // A damaged geometry of another kind stops the run, naming layer, row and text.
  AddWell(*table, "BADMULTI", 8, 0, 0, 31467, 0, "MULTIPOLYGON (((1 2, 3");
  TGIS_LayerVector again;
  again.Caption = S("Objects");
  try {
    converter.AddObjectsToLayer(table.get(), &again, 6, S("EPSG"), QString(), 25832);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 11176);
    // The dataset number counts from zero: BADMULTI is the eighth row and is reported as 7.
    EXPECT_TRUE(e.Message().startsWith(S("The layer Objects contains an unsupported geometry in the dataset 7."))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(S("MULTIPOLYGON (((1 2, 3"))) << e.Message().toStdString();
  }
  // The shapes added before the damaged row stay in the layer. A caller that catches the error
  // holds a partly filled layer, not an empty one.
  EXPECT_EQ(again.ShapeCount(), 4);
  // Lower-case kinds are not among the skipped ones either.
  auto lower = Wells();
  AddWell(*lower, "lower", 1, 0, 0, 0, 0, "point (1");
  TGIS_LayerVector third;
  EXPECT_EQ(ErrorNumber([&] { converter.AddObjectsToLayer(lower.get(), &third, 6, QString(), QString(), 0); }), 11176);
}

TEST_F(FormatConverter, PointShapefileFromATableAndBack) {
  QTemporaryDir dir;
  TGermanLocale german;
  auto table = Wells();
  AddWell(*table, "Brunnen Süd", 12, 3500000.25, 5400000.5, 31467, Date(2019, 1, 31));
  AddWell(*table, "B 'quoted'", 34, 3512345.67, 5423456.78, 31467);
  const QString file = dir.filePath(S("wells.shp"));
  TEGISFormatConverter converter;
  // The memory kind runs the conversion with a file name given, yet must not create the file.
  converter.DoConvertion(table.get(), fd_MemoryVector, S("XCOORD"), S("YCOORD"), file);
  EXPECT_FALSE(QFile::exists(file));
  bool called = false;
  // The handler is set before a conversion that creates two shapes. The checks below then show
  // both sides: it is still installed afterwards, and it was not called in between.
  converter.FOnShapeAdded = [&](TVClass_Record*, TGIS_LayerVector*, qint32) { called = true; };
  converter.DoConvertion(table.get(), fd_PointShape, S("XCOORD"), S("YCOORD"), file);
  // The converter's own handler is back afterwards.
  ASSERT_TRUE(converter.FOnShapeAdded);
  EXPECT_FALSE(called);

  const QString info = OgrInfo(file);
  EXPECT_TRUE(info.contains(S("Geometry: Point"))) << info.toStdString();
  EXPECT_TRUE(info.contains(S("Feature Count: 2")));
  // The text for DEPTH stops inside the type name, so Integer and Integer64 both match; GDAL
  // chooses between them by the width of the column. The value is looked for separately as "= 12".
  for (const char* line : {"NAME (String) = Brunnen Süd", "NAME (String) = B 'quoted'", "DEPTH (Integer", "= 12",
                           "XCOORD (Real) = 3500000.25", "DRILLED (Date) = 2019/01/31", "POINT (3500000.25 5400000.5)",
                           "POINT (3512345.67 5423456.78)"})
    EXPECT_TRUE(info.contains(S(line))) << line << "\n" << info.toStdString();
  EXPECT_FALSE(info.contains(S("GEOWKT")));

  auto back = TVClass_Table::CreateRoot();
  converter.GISFileToTable(file, back.get());
  const TVClass_FieldDefs* defs = back->FieldDefs();
  // Two coordinate columns made from the geometry come first, followed by the six attributes of
  // the file. LOC.GEOWKT was not written to the shapefile, so it does not return.
  ASSERT_EQ(defs->Count(), 2 + 6);
  // XCOORD and YCOORD appear twice, once from the shape and once as attributes. A lookup by name
  // would be ambiguous, which is why the values below are read by index.
  const char* names[] = {"XCOORD", "YCOORD", "NAME", "DEPTH", "XCOORD", "YCOORD", "EPSG", "DRILLED"};
  for (qint32 i = 0; i < defs->Count(); ++i) EXPECT_EQ(defs->GetFieldName(i), S(names[i]));
  EXPECT_EQ(defs->FieldDef(2)->FieldTypeType(), vardft_Text);
  EXPECT_EQ(defs->FieldDef(3)->FieldTypeType(), vardft_Int);
  EXPECT_EQ(defs->FieldDef(4)->FieldTypeType(), vardft_Double);
  EXPECT_EQ(defs->FieldDef(7)->FieldTypeType(), vardft_Date);
  ASSERT_EQ(back->GetRecordCount(), 2);
  const TVClass_Record* first = back->GetRecord(0);
  // Column 0 is filled from the point's geometry and column 4 from the stored attribute. Both must
  // give 3500000.25, so neither way may round or lose the decimals.
  EXPECT_EQ(first->GetValueReal(0), 3500000.25);
  EXPECT_EQ(first->GetValueReal(1), 5400000.5);
  EXPECT_EQ(first->GetValue(2), S("Brunnen Süd"));
  EXPECT_EQ(first->GetValueInt(3), 12);
  EXPECT_EQ(first->GetValueReal(4), 3500000.25);
  EXPECT_EQ(first->GetValueInt(6), 31467);
  EXPECT_EQ(first->GetValueDate(7), Date(2019, 1, 31));
  EXPECT_EQ(back->GetRecord(1)->GetValue(2), S("B 'quoted'"));
  // The second well was added without a date, and it must come back as empty, not as some default
  // day.
  EXPECT_TRUE(back->GetRecord(1)->GetValueEmpty(7));
}

TEST_F(FormatConverter, GISFilesIntoTables) {
  QTemporaryDir dir;
  TGermanLocale german;
  TEGISFormatConverter converter;
  auto table = TVClass_Table::CreateRoot();
  const QString missing = dir.filePath(S("none.shp"));
  try {
    converter.GISFileToTable(missing, table.get());
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
    EXPECT_EQ(e.Message(), S("The file %1 does not exist.").arg(missing));
  }
  // An image is no vector layer: the table stays as it is.
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString png = dir.filePath(S("image.png"));
  ASSERT_TRUE(image.save(png));
  // The same table is used again for the GeoJSON file below. Its count of five columns holds only
  // if this call adds none.
  converter.GISFileToTable(png, table.get());
  EXPECT_EQ(table->FieldDefs()->Count(), 0);
  EXPECT_EQ(table->GetRecordCount(), 0);

  // Booleans become integers, a text without width takes 255 characters, the shape's
  // centroid gives the coordinates.
  const QString json = WriteText(dir.path(), "areas.geojson", R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"OK":true,"LABEL":"west","SIZE":2.5},
     "geometry":{"type":"Polygon","coordinates":[[[0,0],[4,0],[4,2],[0,2],[0,0]]]}},
    {"type":"Feature","properties":{"OK":false,"LABEL":null,"SIZE":null},
     "geometry":{"type":"LineString","coordinates":[[10,10],[12,10]]}}]})");
  converter.GISFileToTable(json, table.get());
  const TVClass_FieldDefs* defs = table->FieldDefs();
  ASSERT_EQ(defs->Count(), 5);
  EXPECT_EQ(defs->FieldDef(2)->FieldTypeType(), vardft_Int);
  EXPECT_EQ(defs->FieldDef(3)->FieldTypeType(), vardft_Text);
  EXPECT_EQ(defs->FieldDef(3)->Field_Len(), 255);
  EXPECT_EQ(defs->FieldDef(4)->FieldTypeType(), vardft_Double);
  ASSERT_EQ(table->GetRecordCount(), 2);
  const TVClass_Record* west = table->GetRecord(0);
  // The rectangle spans 0 to 4 by 0 to 2, so its centroid is (2, 1). For the line from x = 10 to x
  // = 12 the same rule gives 11.
  EXPECT_EQ(west->GetValueReal(0), 2);
  EXPECT_EQ(west->GetValueReal(1), 1);
  EXPECT_EQ(west->GetValue(2), S("1"));
  EXPECT_EQ(west->GetValue(3), S("west"));
  EXPECT_EQ(west->GetValueReal(4), 2.5);
  const TVClass_Record* line = table->GetRecord(1);
  EXPECT_EQ(line->GetValueReal(0), 11);
  EXPECT_EQ(line->GetValue(2), S("0"));
  // JSON null has to arrive as an empty value. A conversion to "" or 0 would make an unknown size
  // look like a measured one.
  EXPECT_TRUE(line->GetValueEmpty(3));
  EXPECT_TRUE(line->GetValueEmpty(4));
}

TEST_F(FormatConverter, LayersAreWrittenInTheFormatOfTheExtensionAndReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGIS_LayerVector layer;
  layer.SetEPSG(31467);
  layer.AddField(S("ObjectID"), 32);
  layer.AddField(S("NAME"), 255);
  const qint32 a = layer.AddShapeFromWKT(S("POINT (3500000 5400000)"));
  const qint32 b = layer.AddShapeFromWKT(S("POINT (3512345.67 5423456.78)"));
  ASSERT_EQ(layer.ShapeCount(), 2);
  layer.SetFieldValue(a, S("ObjectID"), S("A1B2"));
  layer.SetFieldValue(a, S("NAME"), S("Brunnen Süd"));
  layer.SetFieldValue(b, S("objectid"), S("C3D4"));
  layer.SetFieldValue(b, S("NAME"), S("B 'quoted'"));
  // The expected position in degrees, longitude first. Every format in the loop must give the same
  // point in this axis order.
  const QPointF lonLat = PointOf(TEGISFormatConverter().CoordConvertGeometry(S("POINT (3500000 5400000)"), 31467, 4326));

  struct Case {
    const char* Extension;
    qint32 Kind;
  };
  // The GeoPackage case passes 0 as its kind and must still be written, so it is the file
  // extension that selects the format once a file name is given.
  for (const Case c : {Case{"json", gisExportJSON}, Case{"shp", gisExportSHP}, Case{"gpkg", 0}, Case{"kml", gisExportKML},
                       Case{"gml", gisExportGML}, Case{"mif", gisExportMIF}}) {
    SCOPED_TRACE(c.Extension);
    // The name is a modifiable variable because the export takes it by reference and can fill it
    // in, as the file dialog test shows.
    QString file = dir.filePath(S("layer.") + QLatin1String(c.Extension));
    const QString side = file + S(".fld");
    // An empty companion file is planted next to the target, and the export must have removed it
    // by the time it returns.
    QFile fld(side);
    ASSERT_TRUE(fld.open(QIODevice::WriteOnly));
    fld.close();
    // A file already there (the worker's empty temporary file) is replaced.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    EXPECT_TRUE(ExportGISLayerToFile(layer, c.Kind, file, 4326));
    EXPECT_FALSE(QFile::exists(side));
    const QString info = OgrInfo(file);
    EXPECT_TRUE(info.contains(S("Feature Count: 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(S("Brunnen Süd"))) << info.toStdString();
    EXPECT_TRUE(info.contains(S("B 'quoted'")));
    EXPECT_TRUE(info.contains(S("A1B2")));
    // The pattern ends after the second number without asking for the closing bracket, so a third
    // coordinate in the output does not disturb the match.
    const QRegularExpression point(S("POINT \\(([-0-9.]+) ([-0-9.]+)"));
    const auto m = point.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // A tolerance of 1e-6 degrees is about 0.1 metres on the ground in latitude. It leaves room
    // for the rounding of the text formats but not for a skipped datum shift.
    EXPECT_NEAR(m.captured(1).toDouble(), lonLat.x(), 1e-6);
    EXPECT_NEAR(m.captured(2).toDouble(), lonLat.y(), 1e-6);
  }

  // Target 0 keeps the layer's own system.
  QString kept = dir.filePath(S("kept.json"));
  EXPECT_TRUE(ExportGISLayerToFile(layer, gisExportJSON, kept, 0));
  EXPECT_TRUE(OgrInfo(kept).contains(S("POINT (3500000 5400000)")));
  QString unknown = dir.filePath(S("x.unknown"));
  // The kind asks for JSON, but the extension is unknown and the call fails; the kind does not
  // serve as a fallback.
  EXPECT_TRUE(Message([&] { ExportGISLayerToFile(layer, gisExportJSON, unknown, 4326); }).contains(S("No GIS file format")));
  QString folder = dir.filePath(S("no/such/folder/x.json"));
  EXPECT_FALSE(Message([&] { ExportGISLayerToFile(layer, gisExportJSON, folder, 4326); }).isEmpty());
  QString noSystem = dir.filePath(S("x.json"));
  EXPECT_FALSE(Message([&] { ExportGISLayerToFile(layer, gisExportJSON, noSystem, 999999); }).isEmpty());
}

// A GeoJSON reader takes a file without "crs" for WGS 84: the file names the shapes'
// system, and shapes without one are refused instead of being written as degrees.
TEST_F(FormatConverter, GeoJSONNamesItsSystemOrIsRefusedWithoutOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGIS_LayerVector layer;
  layer.AddField(S("NAME"), 255);
  // Without shapes there is nothing to misplace: an empty collection.
  QString empty = dir.filePath(S("empty.json"));
  EXPECT_TRUE(ExportGISLayerToFile(layer, gisExportJSON, empty, 0));
  EXPECT_TRUE(OgrInfo(empty).contains(S("Feature Count: 0")));
  layer.SetFieldValue(layer.AddShapeFromWKT(S("POINT (691000 5335000)")), S("NAME"), S("BH 1"));
  // Both extensions lead to GeoJSON, so the refusal has to hold for each of them.
  for (const char* extension : {"json", "geojson"}) {
    SCOPED_TRACE(extension);
    QString file = dir.filePath(S("none.") + QLatin1String(extension));
    const QString message = Message([&] { ExportGISLayerToFile(layer, gisExportJSON, file, 0); });
    EXPECT_TRUE(message.contains(S("no coordinate system"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
  }
  // Other formats say "unknown" by leaving the system out.
  QString shp = dir.filePath(S("none.shp"));
  EXPECT_TRUE(ExportGISLayerToFile(layer, gisExportSHP, shp, 0));
  EXPECT_FALSE(QFile::exists(dir.filePath(S("none.prj"))));

  layer.SetEPSG(25832);
  QString file = dir.filePath(S("utm.json"));
  ASSERT_TRUE(ExportGISLayerToFile(layer, gisExportJSON, file, 0));
  GDALDatasetH ds = GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  // The handle belongs to the dataset's layer and is not released here. It is valid only until
  // GDALClose, so the checks on it stand before that call.
  OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(GDALDatasetGetLayer(ds, 0));
  ASSERT_NE(srs, nullptr);
  // Identification adds the authority code when the definition itself does not carry one at its
  // top level; the code is read on the next line.
  ASSERT_EQ(OSRAutoIdentifyEPSG(srs), OGRERR_NONE);
  EXPECT_STREQ(OSRGetAuthorityCode(srs, nullptr), "25832");
  GDALClose(ds);
  const QString info = OgrInfo(file);
  EXPECT_TRUE(info.contains(S("ID[\"EPSG\",25832]"))) << info.toStdString();
  EXPECT_TRUE(info.contains(S("POINT (691000 5335000)"))) << info.toStdString();
}

// A layer without attribute fields (the triangulation's cells, the Voronoi polygons)
// keeps every shape in every file kind: each reads back with its geometry.
TEST_F(FormatConverter, ALayerWithoutFieldsKeepsItsShapesInEveryFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* Extension;
    const char* WKT;
  };
  for (const Case c : {Case{"shp", "POLYGON ((0 0,10 0,10 10,0 0))"}, Case{"json", "POLYGON ((0 0,10 0,10 10,0 0))"},
                       Case{"gpkg", "POLYGON ((0 0,10 0,10 10,0 0))"}, Case{"gml", "LINESTRING (0 0,10 10)"},
                       Case{"kml", "POINT (3 4)"}}) {
    SCOPED_TRACE(c.Extension);
    TGIS_LayerVector layer;
    layer.SetEPSG(25832);
    // AddShapeFromWKT returns the index of the new shape, so a result below 0 means that the text
    // was not accepted. The same shape is added twice, and both copies must survive.
    ASSERT_GE(layer.AddShapeFromWKT(S(c.WKT)), 0);
    ASSERT_GE(layer.AddShapeFromWKT(S(c.WKT)), 0);
    QString file = dir.filePath(S("cells.") + QLatin1String(c.Extension));
    // The shapefile kind is passed for all five extensions. Only the file name tells the export
    // what to write.
    ASSERT_TRUE(ExportGISLayerToFile(layer, gisExportSHP, file, 0));
    const QString info = OgrInfo(file);
    EXPECT_TRUE(info.contains(S("Feature Count: 2"))) << info.toStdString();
    const QString kind = S(c.WKT).section(u' ', 0, 0);
    // Geometry lines in ogrinfo's output are indented by two spaces, and the multiline option lets
    // ^ match at each of them. The optional Z accepts formats that write points with a height. Two
    // matches mean that both shapes kept their geometry, which the feature count alone does not
    // show.
    EXPECT_EQ(info.count(QRegularExpression(S("^  ") + kind + S("( Z)? \\("), QRegularExpression::MultilineOption)), 2)
        << info.toStdString();
    EXPECT_FALSE(info.contains(S("POLYGON EMPTY"))) << info.toStdString();
  }
  // A MapInfo file needs an attribute field: the save fails, it does not report success.
  TGIS_LayerVector layer;
  layer.SetEPSG(25832);
  layer.AddShapeFromWKT(S("POINT (3 4)"));
  QString mif = dir.filePath(S("cells.mif"));
  EXPECT_TRUE(Message([&] { ExportGISLayerToFile(layer, gisExportMIF, mif, 0); }).contains(S("cells.mif")));
  // A failed save leaves no file that a reader would take for the layer.
  EXPECT_FALSE(QFileInfo::exists(mif));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(S("cells.mid"))));
  // Nor does a shapefile that a shape of another kind stops half-way.
  TGIS_LayerVector mixed;
  mixed.SetEPSG(25832);
  // The polygon goes first and fixes the shapefile's kind, so the following point is the one that
  // cannot be stored, at a time when a part of the file may already exist.
  mixed.AddShapeFromWKT(S("POLYGON ((0 0,1 0,1 1,0 0))"));
  mixed.AddShapeFromWKT(S("POINT (3 4)"));
  QString shp = dir.filePath(S("mixed.shp"));
  EXPECT_FALSE(Message([&] { ExportGISLayerToFile(mixed, gisExportSHP, shp, 0); }).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(shp));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(S("mixed.dbf"))));
}

// A GeoJSON file holds each shown shape with its fields as the layer has them, of every
// kind, without an id of its own; a field without value is left out or null as in the
// layer, a hidden shape is not written, and the layer keeps its shapes and fields.
TEST_F(FormatConverter, GeoJSONHoldsTheShownShapesWithTheirFieldsAsTheyAre) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TGIS_LayerVector layer;
  layer.SetEPSG(25832);
  layer.AddField(S("NAME"), gisFieldString, 20, 0);
  layer.AddField(S("NR"), gisFieldNumber, 10, 0);
  layer.AddField(S("DEPTH"), gisFieldFloat, 12, 3);
  layer.AddField(S("DRILLED"), gisFieldDate, 0, 0);
  layer.AddField(S("OPEN"), gisFieldBoolean, 0, 0);
  // The values are keyed by field index, in the order of the AddField calls above: 0 is NAME and 4
  // is OPEN. Reordering those calls would put values into fields of another type.
  const qint32 full = layer.AddPoint(600000, 5300000,
                                     {{0, S("Brunnen Süd")}, {1, qint64(42)}, {2, 12.5},
                                      {3, QDateTime(QDate(2021, 3, 4), QTime(10, 11, 12))}, {4, true}});
  const qint32 some = layer.AddPoint(600100, 5300100, {{0, S("B 'quoted'")}});
  // Text that is no number is put into a float field. It must come out as null, while NR, which
  // was not set at all for this shape, is left out of the properties.
  layer.SetFieldValue(some, S("DEPTH"), S("no number"));
  const qint32 hidden = layer.AddPoint(600200, 5300200, {{0, S("hidden")}});
  layer.SetHidden(hidden, true);
  QString file = dir.filePath(S("fields.json"));
  ASSERT_TRUE(ExportGISLayerToFile(layer, gisExportJSON, file, 0));
  QFile read(file);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  const QJsonArray features = QJsonDocument::fromJson(read.readAll()).object().value(S("features")).toArray();
  // Three points are in the layer and one is hidden, so two features are expected. The size is
  // asserted because the elements are read by position below.
  ASSERT_EQ(features.size(), 2);
  for (const QJsonValue& f : features) EXPECT_FALSE(f.toObject().contains(S("id")));
  const QJsonObject first = features.at(0).toObject().value(S("properties")).toObject();
  EXPECT_EQ(first.value(S("NAME")).toString(), S("Brunnen Süd"));
  EXPECT_EQ(first.value(S("NR")).toInteger(), 42);
  EXPECT_EQ(first.value(S("DEPTH")).toDouble(), 12.5);
  // The time of day is kept in ISO form and no time zone is appended.
  EXPECT_EQ(first.value(S("DRILLED")).toString(), S("2021-03-04T10:11:12"));
  EXPECT_TRUE(first.value(S("OPEN")).toBool());
  const QJsonObject second = features.at(1).toObject().value(S("properties")).toObject();
  EXPECT_EQ(second.value(S("NAME")).toString(), S("B 'quoted'"));
  EXPECT_FALSE(second.contains(S("NR")));
  EXPECT_TRUE(second.value(S("DEPTH")).isNull());
  EXPECT_EQ(features.at(1).toObject().value(S("geometry")).toObject().value(S("coordinates")).toArray().at(0).toDouble(),
            600100.0);
  // The hidden point still counts in the layer: the export filters what it writes and does not
  // delete from its source.
  EXPECT_EQ(layer.ShapeCount(), 3);
  EXPECT_EQ(layer.FieldValue(full, S("NAME")), S("Brunnen Süd"));
}

TEST_F(FormatConverter, AnEmptyFileNameIsAskedFor) {
  QTemporaryDir dir;
  struct TInterface {
    // NoUserInterface is global, so its value is saved here and restored by the destructor, even
    // when an ASSERT ends the test early. Inside the test it is false, so that the export may ask
    // for a name.
    bool Saved = NoUserInterface;
    TInterface() { NoUserInterface = false; }
    ~TInterface() { NoUserInterface = Saved; }
  } desktop;
  TGIS_LayerVector layer;
  layer.AddField(S("NAME"), 20);
  layer.SetFieldValue(layer.AddShapeFromWKT(S("LINESTRING (1 2,3 4)")), S("NAME"), S("line"));
  QList<TFileDialogRequest> asked;
  QString answer = dir.filePath(S("asked.shp"));
  // This replaces the real dialog. It records each request, then confirms with the prepared name,
  // or returns false like a cancelled dialog when the name is empty.
  SetFileDialogPresenter([&](TFileDialogRequest& ARequest) {
    asked << ARequest;
    if (answer.isEmpty()) return false;
    ARequest.FileName = answer;
    return true;
  });
  QString file;
  EXPECT_TRUE(ExportGISLayerToFile(layer, gisExportSHP, file, 0));
  // The chosen name is handed back through the argument, so the caller learns where the layer was
  // saved.
  EXPECT_EQ(file, answer);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].Kind, TFileDialogKind::Save);
  EXPECT_EQ(asked[0].Filter, S("Shape (*.shp;)|*.shp"));
  EXPECT_TRUE(OgrInfo(file).contains(S("NAME (String) = line")));
  EXPECT_FALSE(QFile::exists(file + S(".fld")));
  // A kind without filter asks nothing; a cancelled dialog writes nothing.
  file.clear();
  EXPECT_FALSE(ExportGISLayerToFile(layer, 4711, file, 0));
  // The count is still 1, so the unknown kind returned false before a dialog was requested.
  EXPECT_EQ(asked.size(), 1);
  answer.clear();
  EXPECT_FALSE(ExportGISLayerToFile(layer, gisExportKML, file, 0));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[1].Filter, S("Keyhole Markup Language (KML)|*.kml"));
  EXPECT_TRUE(file.isEmpty());
  // The presenter refers to local variables of this test. It has to be removed before they go out
  // of scope, or a later dialog would use dead references.
  SetFileDialogPresenter(nullptr);
}

TEST_F(FormatConverter, PixelLayersAreWrittenAsTIFF) {
  QTemporaryDir dir;
  // Drivers must be registered before GDALGetDriverByName is called, otherwise the lookup gives
  // null.
  GDALAllRegister();
  const QString source = dir.filePath(S("source.tif"));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(source).constData(), 2, 2, 1,
                               GDT_Float32, nullptr);
  // The upper left corner is at (100, 200) and each pixel is 10 units wide. The negative last
  // value makes rows run downwards, from y = 200 to y = 180.
  double transform[6] = {100, 10, 0, 200, 0, -10};
  GDALSetGeoTransform(ds, transform);
  float values[4] = {1.5f, 2.5f, 3.5f, 4.5f};
  ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, 0, 2, 2, values, 2, 2, GDT_Float32, 0, 0), CE_None);
  // Closing writes pending blocks to disk, so it has to come before the layer opens the file.
  GDALClose(ds);
  TGIS_LayerPixel pixel;
  pixel.Open(source);
  QString target = dir.filePath(S("copy.tif"));
  EXPECT_TRUE(ExportGISLayerToFile(pixel, gisExportTIF, target, 0));
  double value = 0;
  // Column (115 - 100) / 10 = 1.5 and row (200 - 185) / 10 = 1.5 lie in the middle of pixel (1,
  // 1), the last of the four values. The 4.5 has an exact float form, so it can be compared
  // without a tolerance.
  EXPECT_TRUE(ReadRasterValueAtPoint(target, 115, 185, value));
  EXPECT_EQ(value, 4.5);
  QString vector = dir.filePath(S("copy.json"));
  EXPECT_FALSE(Message([&] { ExportGISLayerToFile(pixel, gisExportJSON, vector, 0); }).isEmpty());
}

TEST_F(FormatConverter, DrawingsIntoShapefiles) {
  QTemporaryDir dir;
  // A drawing of a line, a point and a closed hatch, written by GDAL's DXF writer.
  const QString dxf = dir.filePath(S("plan.dxf"));
  {
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("DXF"), QFile::encodeName(dxf).constData(), 0, 0, 0, GDT_Unknown,
                                 nullptr);
    ASSERT_NE(ds, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(ds, "entities", nullptr, wkbUnknown, nullptr);
    for (const char* wkt : {"LINESTRING (0 0,10 0)", "POINT (5 5)", "POLYGON ((0 0,4 0,4 4,0 4,0 0))"}) {
      OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
      // The parser moves the pointer forward past the text it has read and does not write to the
      // text, so casting away const on a literal is possible. A separate pointer keeps wkt intact
      // for the style check below.
      char* cursor = const_cast<char*>(wkt);
      OGRGeometryH g = nullptr;
      OGR_G_CreateFromWkt(&cursor, nullptr, &g);
      // The "Directly" form hands the geometry over to the feature. It must not be destroyed
      // separately; OGR_F_Destroy releases both.
      OGR_F_SetGeometryDirectly(f, g);
      // The brush makes the DXF writer emit a filled hatch instead of a plain outline, which could
      // already count as a line in the first conversion below.
      if (QLatin1String(wkt).startsWith(QLatin1String("POLYGON"))) OGR_F_SetStyleString(f, "BRUSH(fc:#ff0000)");
      ASSERT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
      OGR_F_Destroy(f);
    }
    GDALClose(ds);
  }
  TEGISFormatConverter converter;
  const QString lines = dir.filePath(S("lines.shp"));
  // With the last argument false only the real line is taken, although the drawing also contains a
  // polygon with edges.
  converter.DXF2SHP(dxf, lines, gisShapeArc, false);
  QString info = OgrInfo(lines);
  EXPECT_TRUE(info.contains(S("Feature Count: 1"))) << info.toStdString();
  EXPECT_TRUE(info.contains(S("LINESTRING (0 0,10 0)"))) << info.toStdString();
  // With the polygons' outlines.
  converter.DXF2SHP(dxf, lines, gisShapeArc, true);
  info = OgrInfo(lines);
  EXPECT_TRUE(info.contains(S("Feature Count: 2"))) << info.toStdString();
  EXPECT_TRUE(info.contains(S("LINESTRING (0 0,4 0,4 4,0 4,0 0)"))) << info.toStdString();
  const QString points = dir.filePath(S("points.shp"));
  // The outline option is on here too, but it must not add anything to a point file, such as the
  // corners of the hatch.
  converter.DXF2SHP(dxf, points, gisShapePoint, true);
  info = OgrInfo(points);
  EXPECT_TRUE(info.contains(S("Feature Count: 1"))) << info.toStdString();
  EXPECT_TRUE(info.contains(S("POINT (5 5)"))) << info.toStdString();
  EXPECT_EQ(ErrorNumber([&] { converter.DXF2SHP(dir.filePath(S("none.dxf")), points, gisShapePoint, false); }), 3692);
}

TEST_F(FormatConverter, FieldNamesAndPointStyle) {
  TGIS_LayerVector layer;
  layer.AddField(S("LOC.NAME"), 20);
  layer.AddField(S("A.B.DEPTH"), gisFieldFloat, 10, 2);
  layer.AddField(S("PLAIN"), 5);
  layer.AddField(S("GONE.X"), 5);
  // A deleted field must stay gone after the renaming, under its short name as well; the search
  // for X below checks that.
  layer.DeleteField(S("GONE.X"));
  // The value is stored under the long name before the renaming and read under the short one
  // afterwards, so renaming must keep the data and the field's position.
  layer.SetFieldValue(layer.AddPoint(1, 2), S("LOC.NAME"), S("kept"));
  RenameLayerFieldsToLastPart(layer);
  EXPECT_EQ(layer.FindField(S("NAME")), 0);
  EXPECT_EQ(layer.FieldValue(0, S("NAME")), S("kept"));
  ASSERT_NE(layer.FieldInfo(S("DEPTH")), nullptr);
  EXPECT_EQ(layer.FieldInfo(S("DEPTH"))->Width, 10);
  EXPECT_EQ(layer.FieldInfo(S("DEPTH"))->Decimals, 2);
  EXPECT_EQ(layer.FindField(S("PLAIN")), 2);
  EXPECT_EQ(layer.FindField(S("X")), -1);

  SetDefaultPointLayerStyle(layer);
  const TGIS_LayerParams& p = layer.ParamsList;
  EXPECT_EQ(p.Text(S("Marker.Style")), S("Circle"));
  EXPECT_EQ(p.Integer(S("Marker.Size"), 0), 120);
  EXPECT_EQ(p.Integer(S("Marker.SmartSize"), 0), -8);
  EXPECT_EQ(p.Integer(S("Marker.OutlineWidth"), 0), 2);
  EXPECT_EQ(p.Color(S("Line.OutlineColor"), 0), qRgba(0, 0, 0, 0xFF));
  EXPECT_EQ(p.Color(S("Label.Color"), 0), qRgba(0xD3, 0xD3, 0xD3, 0xFF));
}

TEST_F(FormatConverter, VectorLayersIntoTheMapCache) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("MapCache_1.db"));
  TGIS_LayerVector layer;
  layer.SetEPSG(25832);
  layer.AddField(S("NAME"), 20);
  layer.SetFieldValue(layer.AddPoint(500000, 5500000), S("NAME"), S("well"));
  layer.AddShapeFromWKT(S("LINESTRING (1 2,3 4)"));
  QList<qint32> progress;
  EXPECT_TRUE(ExportGISLayerToMapCache(7, layer, file, [&](qint32 APos, qint32, bool&) { progress << APos; }));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("read_back"));
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    // The number 7 given to the export turns up in the table name L_7, which is how a layer is
    // found again in the cache.
    const std::unique_ptr<TGIS_LayerVector> back = ReadLayerFromCacheDatabase(db, S("L_7"), QString());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EPSG(), 25832);
    ASSERT_EQ(back->ShapeCount(), 2);
    EXPECT_EQ(back->GeometryWKT(0), S("POINT (500000 5500000)"));
    EXPECT_EQ(back->FieldValue(0, S("NAME")), S("well"));
    EXPECT_EQ(back->GeometryWKT(1), S("LINESTRING (1 2,3 4)"));
    // The connection can be removed only when no QSqlDatabase object uses it. The surrounding
    // block therefore ends, and db with it, before removeDatabase is called.
    db.close();
  }
  QSqlDatabase::removeDatabase(S("read_back"));
  // The number is taken now; a pixel layer is no vector layer.
  EXPECT_FALSE(Message([&] { ExportGISLayerToMapCache(7, layer, file, {}); }).isEmpty());
  TGIS_LayerPixel pixel;
  // A pixel layer gives false without an error, whereas a number in use or a folder that does not
  // exist raises one. Callers have to handle both ways of failing.
  EXPECT_FALSE(ExportGISLayerToMapCache(8, pixel, file, {}));
  EXPECT_FALSE(Message([&] { ExportGISLayerToMapCache(9, layer, dir.filePath(S("no/such/folder/x.db")), {}); }).isEmpty());
  // No connection is left behind.
  for (const QString& name : QSqlDatabase::connectionNames()) EXPECT_FALSE(name.startsWith(S("vardok_map_cache_export")));
}

// A map extent drawn into a bitmap: the picture's size follows the extent's ratio,
// marker sizes follow the resolution, and the viewer's extra painting reaches it.
TEST(RenderMapExtentToBitmap, SizeByRatioResolutionAndExtraPaint) {
  TEGISViewer viewer;
  viewer.SetEPSG(25832);
  viewer.SetSize(200, 200);
  TGIS_LayerVector areas, wells;
  areas.SetEPSG(25832);
  areas.AddShapeFromWKT(QStringLiteral("POLYGON((0 0,100 0,100 60,0 200,0 0))"));
  // Colours are given as red:green:blue. The dark blue outline stays at 128, below the limit of
  // 200 used to recognise the marker, so the outline is not counted as part of it.
  areas.ParamsList.LoadFromText(QStringLiteral("Area.Color=255:255:0\nArea.OutlineColor=0:0:128\nArea.OutlineWidth=30"));
  wells.SetEPSG(25832);
  wells.AddPoint(50, 150);
  // The outline width of 0 leaves only the blue fill, so the counted pixels give the marker's size
  // alone.
  wells.ParamsList.LoadFromText(QStringLiteral("Marker.Size=240\nMarker.Color=0:0:255\nMarker.OutlineWidth=0"));
  viewer.Add(&areas);
  viewer.Add(&wells);
  qint32 extraPaints = 0;
  viewer.OnPaintExtra = [&](QPainter&, const TGIS_Extent&, const QSize&) { ++extraPaints; };

  struct Case {
    TGIS_Extent Extent;
    QSize Bitmap, Picture;
  };
  // The bitmap passed in sets the limits and the extent sets the shape. With r as height over
  // width, 100 by 200 gives r = 2 and a picture of 100 / 2 = 50 by 100. The square extent in a 30
  // by 80 bitmap gives 80 by 80, wider than the bitmap was. The last case would be 0.0001 pixels
  // high and is raised to 1.
  const Case cases[] = {
      {{0, 0, 100, 200}, {100, 100}, {50, 100}},   // tall, r = 2
      {{0, 0, 200, 100}, {100, 100}, {100, 50}},   // wide, r = 0.5
      {{0, 0, 100, 100}, {30, 80}, {80, 80}},      // square: the height decides
      {{0, 0, 1e6, 1}, {100, 100}, {100, 1}},      // at least one pixel
  };
  for (const Case& c : cases) {
    QImage bitmap(c.Bitmap, QImage::Format_RGB32);
    RenderMapExtentToBitmap(viewer, c.Extent, bitmap, false);
    EXPECT_EQ(bitmap.size(), c.Picture) << c.Extent.XMax;
  }
  // Four pictures and four calls: the viewer's extra painting runs once for each rendering.
  EXPECT_EQ(extraPaints, 4);

  QImage tall(100, 100, QImage::Format_RGB32);
  RenderMapExtentToBitmap(viewer, {0, 0, 100, 200}, tall, false);
  EXPECT_TRUE(MatchesReference(tall, "gis_extent_bitmap", 0.002, 24));
  // The marker's width on the row through its centre (pixel row 25).
  const auto markerWidth = [](const QImage& AImage) {
    qint32 n = 0;
    for (qint32 x = 0; x < AImage.width(); ++x) {
      const QRgb p = AImage.pixel(x, 25);
      // The comparison adds 1 for each clearly blue pixel and 0 otherwise. The limits leave out
      // the blended pixels at the rim, hence the tolerance of one pixel in the checks.
      n += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
    }
    return n;
  };
  // 240 twips are 16 pixels at 96 dpi; kept to the picture's share of the viewer (50
  // of 200 pixels) they are 4.
  EXPECT_NEAR(markerWidth(tall), 16, 1);
  QImage kept(100, 100, QImage::Format_RGB32);
  RenderMapExtentToBitmap(viewer, {0, 0, 100, 200}, kept, true);
  EXPECT_NEAR(markerWidth(kept), 4, 1);
  // The marker was drawn at a quarter of its size, but the viewer's own resolution must be back at
  // 96, or its next painting would come out with the wrong sizes.
  EXPECT_EQ(viewer.PPI, 96);

  QImage unchanged(10, 10, QImage::Format_RGB32);
  unchanged.fill(Qt::green);
  // The extent runs from x = 5 to x = 5 and has no width, so no ratio can be formed. The bitmap
  // must keep both its size and its green filling.
  RenderMapExtentToBitmap(viewer, {5, 5, 5, 9}, unchanged, false);
  EXPECT_EQ(unchanged.size(), QSize(10, 10));
  EXPECT_EQ(unchanged.pixel(3, 3), qRgb(0, 255, 0));
}
