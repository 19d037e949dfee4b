// The GIS vector export of cross-section lines: the candidates that are cross-section
// graphics ("VGF") of the database give one line per section line; other documents and
// ids that are no numbers are passed over; no graphic among them is refused with 8559.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "exchange/formats/shp_export_method.h"
#include "exchange/formats/shp_export_expect.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_documents_fixture.h"
#include "gis/sectionlayers/vore_layer_section.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/section_params.h"
#include "graphics/sections/cross_sections.h"
#include "framework/persistent/vardok_stream.h"

namespace {

using S = QString;

// Gives the bytes of a saved graphic whose section line runs through APoints, ready to be stored
// as a "VGF" document. The default EPSG code keeps the lines of a test in one coordinate system; a
// test of mixed systems passes its own.
QByteArray SectionGraphic(const QList<QPointF>& APoints, quint32 AEPSG = 25832) {
  auto doc = TVClass_Graphic::CreateRoot();
  auto* section = doc->GetObjectAs<TVClass_Section>(8);
  for (const QPointF& p : APoints) section->SectionPoints()->AddPoint(p.x(), p.y(), 0, 0, QString(), -1);
  section->SectionParams()->SetEPSG(AEPSG);
  TVardokStream s;
  doc->SaveVardokClassToStream(s);
  return s.Data();
}

// Sets up one export method in line mode on the fixture's database. A test fills FADCIds, calls
// CreateLayer to build FResultLayer and then Run to write the file.
class SHPExportLines : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    MapDocumentsSuite::SetUp();
    // GDAL opens no file before its drivers are registered; calling this again for each test does
    // no harm.
    GDALAllRegister();
    Node = TV_Vardok::CreateRoot();
    Methods = TVClass_PublicationMethods::CreateRoot();
    Method = Methods->AddClassToCollection<TVClass_PublicationMethodExportSHP>();
    Method->Database = Db;
    Method->VOMClass = Node.get();
    Method->SetProduceMode(prod_Lines);
  }
  void TearDown() override {
    // The method holds plain pointers to Db and Node, so it goes first: before the base class
    // takes the database down and before Node is destroyed with the fixture.
    Methods.reset();
    MapDocumentsSuite::TearDown();
  }
  std::unique_ptr<TV_Vardok> Node;
  std::unique_ptr<TVClass_PublicationMethods> Methods;
  // Owned by Methods and invalid once that is reset.
  TVClass_PublicationMethodExportSHP* Method = nullptr;
};

TEST_F(SHPExportLines, TheCrossSectionGraphicsAmongTheCandidatesBecomeLines) {
  const qint32 a = AddDocument(S("Profile A"), S("VGF"), SectionGraphic({{500000, 5700000}, {500100, 5700050}}))->ADC_ID();
  const qint32 pdf = AddDocument(S("Report"), S("PDF"), QByteArray("%PDF-1.4"))->ADC_ID();
  const qint32 b = AddDocument(S("Profile B"), S("vgf"), SectionGraphic({{500200, 5700000}, {500300, 5700100}}))->ADC_ID();
  // Four candidates, two lines: "folder" is no number and the PDF is no graphic, while "vgf" in
  // small letters counts like "VGF".
  Method->FADCIds = {QString::number(a), S("folder"), QString::number(pdf), QString::number(b)};
  Method->CreateLayer(&View);
  auto* layer = dynamic_cast<TVClass_VORE_LayerCrossSection*>(Method->FResultLayer);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->TatukVectorLayer(), nullptr);
  EXPECT_EQ(layer->TatukVectorLayer()->ShapeCount(), 2);

  const QString target = Dir.filePath(S("sections.shp"));
  Methods->FAutomationParams = S("FileName=") + target;
  Method->Run();
  ASSERT_TRUE(Method->FExportOK);
  GDALDatasetH ds = GDALOpenEx(target.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH written = GDALDatasetGetLayer(ds, 0);
  EXPECT_EQ(OGR_L_GetFeatureCount(written, TRUE), 2);
  // wkbFlatten drops the flags for height and measure, so a line type with z values would pass
  // too.
  EXPECT_EQ(wkbFlatten(OGR_L_GetGeomType(written)), wkbLineString);
  GDALClose(ds);
}

// Lines of two coordinate systems make no common layer: the export fails with that
// reason, writes nothing and reports no success.
TEST_F(SHPExportLines, LinesOfTwoCoordinateSystemsFailTheExportWithTheReason) {
  const qint32 a = AddDocument(S("Profile A"), S("VGF"), SectionGraphic({{500000, 5700000}, {500100, 5700050}}, 25832))->ADC_ID();
  const qint32 b =
      AddDocument(S("Profile B"), S("VGF"), SectionGraphic({{3500000, 5700000}, {3500100, 5700050}}, 31467))->ADC_ID();
  Method->FADCIds = {QString::number(a), QString::number(b)};
  Method->CreateLayer(&View);
  // CreateLayer does not raise for mixed systems; it leaves no layer, and the reason comes out
  // when the export runs.
  EXPECT_EQ(Method->FResultLayer, nullptr);
  const QString target = Dir.filePath(S("mixed.shp"));
  ExpectExportFails(*Method, *Methods, target, GetMsgText(10326));
  // Lines of one system export again in the same method.
  Method->FADCIds = {QString::number(a)};
  Method->CreateLayer(&View);
  ASSERT_NE(Method->FResultLayer, nullptr);
  Method->Run();
  EXPECT_TRUE(Method->FExportOK);
  // The same target that the failed export had to leave unwritten now exists, so the earlier
  // failure does not stick to the method.
  EXPECT_TRUE(QFile::exists(target));
}

TEST_F(SHPExportLines, NoCrossSectionGraphicIsRefused) {
  const qint32 pdf = AddDocument(S("Report"), S("PDF"), QByteArray("%PDF-1.4"))->ADC_ID();
  // No candidates at all, and candidates of which none fits: both must end in the same error.
  for (const QStringList& ids : {QStringList{}, QStringList{QString::number(pdf), S("x")}}) {
    Method->FADCIds = ids;
    // Written as try and catch because the error number is compared; ADD_FAILURE reports the case
    // where nothing is thrown.
    try {
      Method->CreateLayer(&View);
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 8559);
    }
    EXPECT_EQ(Method->FResultLayer, nullptr);
  }
}

}  // namespace
