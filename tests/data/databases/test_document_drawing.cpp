// Document items drawn into rectangles (pictures, metafiles, info texts, prepared
// graphics and maps) and the display information of map documents.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "data/databases/document_structure.h"
#include "data/databases/document_tree_view_access.h"
#include "drawing/extended_draw_options.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "objectmanager/vardok_tree_view.h"
#include "support/emf_builder.h"
#include "support/render_check.h"

namespace {

// A map layout and a map document as the map information sees them.
class TTestMapLayout : public TV_Vardok, public IVardokVOREMapLayout {
  VARDOK_CLASS(TTestMapLayout, TV_Vardok)

 public:
  // The tests change these fields between calls to steer the answers of the methods below. The
  // defaults switch each element on and use different positions, so a mixed-up coordinate shows in
  // the result.
  bool ScaleBar = true, NorthArrow = true, Legend = true, UseExtent = false, UseCenter = false, Round = true;
  qint32 Percent = 25, X1 = 10, Y1 = 20, LegendX = 30, LegendY = 40, LegendWide = 500;
  TGIS_Extent Extent, CenterExtent;
  double Step = 1000;
  bool SCALEBAR_DrawScaleBar() override { return ScaleBar; }
  bool NORTHARROW_DrawNorthArrow() override { return NorthArrow; }
  qint32 SCALEBAR_X1() override { return X1; }
  qint32 SCALEBAR_Y1() override { return Y1; }
  qint32 SCALEBAR_WidthPercent() override { return Percent; }
  bool LEGEND_DrawLegend() override { return Legend; }
  qint32 LEGEND_X1() override { return LegendX; }
  qint32 LEGEND_Y1() override { return LegendY; }
  qint32 LEGEND_XWide() override { return LegendWide; }
  bool EXTENT_UseUserExtent() override { return UseExtent; }
  bool EXTENT_UseUserCenter() override { return UseCenter; }
  TGIS_Extent EXTENT_UserExtent() override { return Extent; }
  TGIS_Extent EXTENT_UserCenterExtent() override { return CenterExtent; }
  bool EXTENT_RoundMapLimits() override { return Round; }
  double EXTENT_RoundStep() override { return Step; }
  // The map information is tested through the plain values above, so the layout's part objects are
  // left null.
  TVClass_VORE_MapLayoutExtent* MapLayout_Extent() override { return nullptr; }
  TMapRuntimeInformation* MapLayout_RuntimeInformation() override { return nullptr; }
  TVClass_SitePlanFrames* MapLayout_SitePlanFrames() override { return nullptr; }
  TVClass_VORE_MapNorthArrow* MapLayout_NorthArrow() override { return nullptr; }
  TVClass_VORE_MapScaleBar* MapLayout_ScaleBar() override { return nullptr; }
  TVClass_VORE_MapLegend* MapLayout_Legend() override { return nullptr; }
  TVClass_VORE_OverlayManager* MapLayout_OverlayManager() override { return nullptr; }
  qint32 NORTHARROW_Angle() override { return 0; }
  bool NORTHARROW_GetRotationPoint(const TGIS_Extent&, double&, double&) override { return false; }
  void LEGEND_ConnectCurrentLegend(TVardokVORELegend*, const QRect&) override {}
};

class TTestMap : public TV_Vardok, public IVardokVOREMapPrint {
  VARDOK_CLASS(TTestMap, TV_Vardok)

 public:
  // Set by the tests; the unit and the EPSG code are fixed.
  TGIS_Extent Extent;
  TGIS_Extent PRINT_MapExtent() override { return Extent; }
  QString PRINT_MapUnits() override { return QStringLiteral("m"); }
  qint32 PRINT_MapEPSG() override { return 25832; }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TTestMapLayout, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TTestMap, TV_Vardok, 0)

namespace {

// Loads the class tables and messages once for the suite, because the tests create their objects
// through CreateRoot.
class DocumentDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};




// StrBlt fits the prepared data into the rectangle, keeps its proportions, centres it and writes
// the area used back into the rectangle. A 30 x 60 picture in 120 x 120 is doubled to 60 x 120,
// which leaves 30 free on the left.
TEST_F(DocumentDrawing, PicturesAndMetafilesAreDrawnFittedAndReportTheirSize) {
  auto item = TVClass_DocumentItem::CreateRoot();
  qint32 w = 0, h = 0;
  QImage canvas = WhiteCanvas(120, 120);
  QPainter p(&canvas);
  QRect dest(0, 0, 120, 120);
  EXPECT_FALSE(item->StrBlt(&p, dest, QRect(), true, false, 96)) << "nothing prepared";
  EXPECT_FALSE(item->GetImageSize(w, h));
  // A failed size query does not leave the caller's value alone but sets the width to -1.
  EXPECT_EQ(w, -1);

  QImage source(30, 60, QImage::Format_RGB32);
  source.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  source.save(&b, "PNG");
  auto image = std::make_unique<TSJPGImage>();
  TVardokStream s(png);
  image->LoadFromStream(s, gifmt_png);
  // The item holds a plain pointer, so release hands the picture over and the test must not delete
  // it.
  item->ADC_PRDATA = image.release();
  EXPECT_TRUE(item->GetImageSize(w, h));
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 60);
  EXPECT_TRUE(item->StrBlt(&p, dest, QRect(), true, false, 96));
  EXPECT_EQ(dest, QRect(30, 0, 60, 120));
  // Painting has to end before the canvas is saved and its pixels are read.
  p.end();
  KeepRender(canvas, "item_picture");
  EXPECT_EQ(canvas.pixelColor(60, 60), QColor(Qt::darkGreen));
  EXPECT_EQ(canvas.pixelColor(10, 60), QColor(Qt::white));

  // The picture must be released before ADC_PRDATA gets a new pointer, or it would be lost.
  item->UnPrepareData();
  auto metafile = std::make_unique<TVardokMetafile>();
  // The colour is in the Windows order with red in the lowest byte, so 0x0000FF is red and not
  // blue.
  TVardokStream m(TEmfBuilder(100, 100).Rect(0, 0, 100, 100, 0x0000FF).Bytes());
  metafile->LoadFromStream(m);
  item->ADC_PRDATA = metafile.release();
  EXPECT_FALSE(item->GetImageSize(w, h)) << "a metafile is no raster picture";
  QImage wide = WhiteCanvas(200, 100);
  QPainter q(&wide);
  // A new rectangle is needed because the first call changed dest. The square metafile fits 100 x
  // 100 into 200 x 100 and starts at 50, so x = 100 is red and x = 20 stays white.
  QRect all(0, 0, 200, 100);
  EXPECT_TRUE(item->StrBlt(&q, all, QRect(), true, false, 96));
  q.end();
  KeepRender(wide, "item_metafile");
  EXPECT_EQ(all, QRect(50, 0, 100, 100));
  EXPECT_EQ(wide.pixelColor(100, 50), QColor(Qt::red));
  EXPECT_EQ(wide.pixelColor(20, 50), QColor(Qt::white));
}

// An info text replaces a document that cannot be shown. StrBlt returns false in both rounds, even
// when it has written the text, so its result tells whether a document was drawn and not whether
// the canvas changed.
TEST_F(DocumentDrawing, InfoTextsAreWrittenOnlyOutsideGraphicsAndReportNothingDrawn) {
  auto item = TVClass_DocumentItem::CreateRoot();
  auto info = std::make_unique<TADCInfo>();
  info->ADC_Info = QStringLiteral("The document type 'Word' cannot be shown in this preview.");
  item->ADC_PRDATA = info.release();
  for (const bool inGraph : {true, false}) {
    QImage canvas = WhiteCanvas(160, 80);
    QPainter p(&canvas);
    p.setPen(Qt::black);
    QRect dest(0, 0, 160, 80);
    EXPECT_FALSE(item->StrBlt(&p, dest, QRect(), true, inGraph, 96));
    p.end();
    KeepRender(canvas, inGraph ? "item_info_in_graphic" : "item_info");
    if (inGraph)
      EXPECT_EQ(CountNonWhite(canvas), 0);
    else
      EXPECT_GT(CountNonWhite(canvas), 50);
  }
  // The preview paints the whole device white first.
  QImage preview(100, 50, QImage::Format_RGB32);
  // Starting from black makes the white pixel proof that the background was painted. With the data
  // released there is nothing else to draw.
  preview.fill(Qt::black);
  item->UnPrepareData();
  item->DrawPreview(&preview);
  EXPECT_EQ(preview.pixelColor(1, 1), QColor(Qt::white));
}

// The second call changes nothing: the map information object stays the same and remains connected
// to the first layout, not to the one passed later.
TEST_F(DocumentDrawing, MapInformationIsCreatedOnceAndConnectsTheLayout) {
  auto item = TVClass_DocumentItem::CreateRoot();
  auto layout = TTestMapLayout::CreateRoot();
  auto other = TTestMapLayout::CreateRoot();
  item->VORE_CreateMapInfo(layout.get());
  TADC_VOREMapInfo* first = item->ADC_VOREMapInfo.get();
  item->VORE_CreateMapInfo(other.get());
  EXPECT_EQ(item->ADC_VOREMapInfo.get(), first);
  EXPECT_EQ(first->VORE_MapLayout(), layout.get());
}

// Without a layout or map the queries return fixed defaults and need no check by the caller. The
// extent is 1000 x 1000, the drawing switches are off and the positions are 0, even when a
// rectangle is set.
TEST_F(DocumentDrawing, MapInformationDefaultsWithoutLayoutAndMap) {
  TADC_VOREMapInfo info;
  const TGIS_Extent e = info.DisplayExtent();
  EXPECT_EQ(e.XMin, 0);
  EXPECT_EQ(e.YMin, 0);
  EXPECT_EQ(e.XMax, 1000);
  EXPECT_EQ(e.YMax, 1000);
  info.MapLayoutRect = QRect(100, 100, 4000, 2000);
  EXPECT_EQ(info.ScalebarWidth(), 0);
  EXPECT_EQ(info.ScalebarX1Pos(), 0) << "not the rectangle's left";
  EXPECT_FALSE(info.DrawScalebar() || info.DrawNorthArrow() || info.DrawLegend());
  EXPECT_TRUE(info.RoundMapLimits());
  EXPECT_EQ(info.RoundStep(), 1000);
  EXPECT_EQ(info.PRINT_MapEPSG(), 0);
  EXPECT_TRUE(info.UseScreenBuffer);
}

// The limits are rounded to multiples of the step, 1000 here. The minimum 123456.7 becomes 123000
// and the maximum 234567.8 becomes 235000. The extent comes from the map unless the layout
// supplies its own.
TEST_F(DocumentDrawing, MapInformationRoundsLimitsAndChoosesTheExtent) {
  auto layout = TTestMapLayout::CreateRoot();
  auto map = TTestMap::CreateRoot();
  TADC_VOREMapInfo info;
  info.ConnectLayout(layout.get());
  info.ConnectMap(map.get());
  map->Extent = {123456.7, -123456.7, 234567.8, 235000};
  TGIS_Extent e = info.DisplayExtent();
  EXPECT_EQ(e.XMin, 123000);
  EXPECT_EQ(e.YMin, -123000) << "a negative minimum moves toward zero";
  EXPECT_EQ(e.XMax, 235000);
  EXPECT_EQ(e.YMax, 235000) << "an exact maximum stays";
  // Half a unit above a multiple does not lift the limit to the next step, 236000.
  EXPECT_EQ(info.CheckRoundExtentMax(235000.5), 235000);
  EXPECT_EQ(info.PRINT_MapUnits(), QStringLiteral("m"));
  // A user extent without width is ignored; a valid one wins, rounded.
  layout->UseExtent = true;
  // The left and right limits are both 5, so the width is 0 and the map's extent is used again.
  layout->Extent = {5, 5, 5, 900};
  EXPECT_EQ(info.DisplayExtent().XMin, 123000);
  layout->Extent = {1500, 2500, 3500.5, 4000};
  e = info.DisplayExtent();
  EXPECT_EQ(e.XMin, 1000);
  EXPECT_EQ(e.XMax, 4000);
  // A user centre is shown as it is, without rounding.
  layout->UseExtent = false;
  layout->UseCenter = true;
  layout->CenterExtent = {1500, 2500, 3500.5, 4000};
  e = info.DisplayExtent();
  EXPECT_EQ(e.XMin, 1500);
  EXPECT_EQ(e.XMax, 3500.5);
  EXPECT_EQ(info.GetCenterX(), 2500.25);
  // Without rounding the limits stay.
  layout->UseCenter = false;
  // Either condition alone turns rounding off: the switch set to false, or a step of 0, which
  // could not serve as a divisor.
  for (const auto& [round, step] : {std::pair{false, 1000.0}, std::pair{true, 0.0}}) {
    layout->Round = round;
    layout->Step = step;
    EXPECT_EQ(info.DisplayExtent().XMin, 123456.7);
  }
}

// Map units are metres and rectangle units tenths of a millimetre. A width of 10000 is therefore 1
// m on paper, and 1000 m shown on it give the scale 1000.
TEST_F(DocumentDrawing, MapInformationPlacesTheMapAndScalesIt) {
  auto layout = TTestMapLayout::CreateRoot();
  auto map = TTestMap::CreateRoot();
  TADC_VOREMapInfo info;
  info.ConnectLayout(layout.get());
  info.ConnectMap(map.get());
  map->Extent = {0, 0, 1000, 500};
  // Rounding by 1000 would raise the upper limit from 500 to 1000 and make the extent square, and
  // the rectangle would then not shrink.
  layout->Round = false;
  // A 1000 x 500 extent in a square element: the rectangle shrinks in height, centred.
  info.RecalcMapLayoutRect(QRect(0, 0, 10000, 10000));
  // The extent is twice as wide as high, so the height becomes 5000 and the remaining 5000 are
  // split into 2500 above and below.
  EXPECT_EQ(info.MapLayoutRect, QRect(0, 2500, 10000, 5000));
  EXPECT_EQ(info.MapScale(), 1000);
  // 25 percent of the width 10000. The positions below add the layout's offsets to the rectangle's
  // corner, so the scale bar stands at 20 + 2500 = 2520 and the legend at 40 + 2500 = 2540.
  EXPECT_EQ(info.ScalebarWidth(), 2500);
  EXPECT_EQ(info.ScalebarX1Pos(), 10);
  EXPECT_EQ(info.ScalebarY1Pos(), 2520);
  EXPECT_EQ(info.LegendXPos(), 30);
  EXPECT_EQ(info.LegendYPos(), 2540);
  EXPECT_EQ(info.LegendXWide(), 500);
  info.MapLayoutRect = QRect(0, 0, 4000, 100);
  EXPECT_EQ(info.ScalebarWidth(), 1000);
  qint32 w = -7, h = -7;
  // A scale of 0 leaves both outputs untouched, which the value -7 makes visible. The scale 1000
  // leads back to the size from which MapScale was computed.
  info.CalculateScaleSize(0, w, h);
  EXPECT_EQ(w, -7);
  info.CalculateScaleSize(1000, w, h);
  EXPECT_EQ(w, 10000);
  EXPECT_EQ(h, 5000);
}

// The structure refers to documents by their ADC_ID, and GenTree looks up the item for each.
// Document 4 is shown under its name, while 9 has no item, so its folder appears but stays empty.
TEST_F(DocumentDrawing, TheTreeShowsFoldersAndDocumentsWithTheirImages) {
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->LinkType = AdcTet_Location;
  TVClass_DocumentStructure* tree = set->DocumentStructure();
  TVClass_DocumentStructureNode* reports = tree->AddFolder(tree->RootNode(), QStringLiteral("Reports"));
  TVClass_DocumentItem* item = set->DocumentItems()->AddItem();
  item->SetADC_ID(4);
  item->SetADC_NAME(QStringLiteral("log.pdf"));
  item->SetADC_TYPE(QStringLiteral("PDF"));
  tree->AddDocument(reports, 4);
  TVClass_DocumentStructureNode* orphan = tree->AddFolder(reports, QStringLiteral("Old"));
  tree->AddDocument(orphan, 9);  // no item: left out
  TVardokTreeView view;
  QTreeWidgetItem* top = view.AddChild(nullptr, QStringLiteral("Object"));
  set->GenTree(&view, top);
  ASSERT_EQ(top->childCount(), 1);
  QTreeWidgetItem* root = top->child(0);
  // The set adds one node of its own below the given one, and the folders hang under that. Each
  // tree node carries its structure node as data, which leads from a selection back to the
  // document.
  EXPECT_EQ(TVardokTreeView::ImageIndex(root), 157);
  EXPECT_EQ(TVardokTreeView::NodeData(root), tree->RootNode());
  ASSERT_EQ(root->childCount(), 1);
  QTreeWidgetItem* folder = root->child(0);
  EXPECT_EQ(folder->text(0), QStringLiteral("Reports"));
  EXPECT_EQ(TVardokTreeView::ImageIndex(folder), reports->GetClassImageIndex());
  ASSERT_EQ(folder->childCount(), 2);
  EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("log.pdf"));
  EXPECT_EQ(TVardokTreeView::SelectedIndex(folder->child(0)), reports->Child(0)->GetClassImageIndex());
  EXPECT_EQ(folder->child(1)->childCount(), 0) << "a document node without item is left out";
  // The set's own node: 231 with items, 232 without.
  set->TreeNode = top;
  set->SetRootImageIndex();
  EXPECT_EQ(TVardokTreeView::ImageIndex(top), 231);
  set->DocumentItems()->FreeAll();
  set->SetRootImageIndex();
  EXPECT_EQ(TVardokTreeView::SelectedIndex(top), 232);
}

// The data fills the tree only through what the tree control lends: without it nothing is shown.
TEST_F(DocumentDrawing, WithoutTheTreeControlsOperationsTheTreeStaysAsItIs) {
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->LinkType = AdcTet_Location;
  TVClass_DocumentStructure* tree = set->DocumentStructure();
  tree->AddFolder(tree->RootNode(), QStringLiteral("Reports"));
  TVardokTreeView view;
  QTreeWidgetItem* top = view.AddChild(nullptr, QStringLiteral("Object"));
  // The operations are global, so a copy is kept to restore them for later tests. The check stands
  // before they are removed, because a failed ASSERT leaves the test at once.
  const TDocumentTreeViewAccess installed = DocumentTreeViewAccess();
  ASSERT_TRUE(installed.AddChild && installed.SetImages) << "the control lends its operations when it is loaded";
  SetDocumentTreeViewAccess({});
  set->GenTree(&view, top);
  EXPECT_EQ(top->childCount(), 0);
  set->TreeNode = top;
  set->SetRootImageIndex();
  // The node keeps the -1 it had as a new node without an image.
  EXPECT_EQ(TVardokTreeView::ImageIndex(top), -1);
  SetDocumentTreeViewAccess(installed);
  // The same set and view fill normally once the operations are back, so the empty tree was due to
  // their absence alone.
  set->GenTree(&view, top);
  EXPECT_EQ(top->childCount(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  // The platform must be chosen before QApplication is created. The offscreen one lets the tests
  // run without a display, and a value already set in the environment is respected.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Drawing text and creating the tree widget need a living QApplication, so it is created before
  // the tests and lasts until they have finished.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
