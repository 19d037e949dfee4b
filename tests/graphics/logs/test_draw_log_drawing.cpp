// What the borehole log draws of a stored borehole: the layer column with its fills
// and the depth and layer texts beside it, read from the export groups and the
// recorded drawing of a page, and the pixels of a rendered page.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <memory>

#include "framework/classes/translation_types.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "borehole_log_frame.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "support/borehole_pool.h"
#include "support/reference_drawings.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The export groups of a parent by name.
TVClass_GrfExpGroup* Group(TV_Vardok* AParent, const QString& AName) {
  TVClass_GrfExpElements* elements = GrfExpElementsOf(AParent);
  for (qint32 i = 0; elements && i < elements->Count(); ++i)
    if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(elements->CollectionItemClass(i)))
      if (g->GrfExpBaseInfo()->Name() == AName) return g;
  return nullptr;
}

// The names of the groups directly below a parent.
QStringList GroupNames(TV_Vardok* AParent) {
  QStringList names;
  TVClass_GrfExpElements* elements = GrfExpElementsOf(AParent);
  for (qint32 i = 0; elements && i < elements->Count(); ++i)
    if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(elements->CollectionItemClass(i)))
      names << g->GrfExpBaseInfo()->Name();
  return names;
}

// The texts below a parent (in groups too), in drawing order.
void Texts(TV_Vardok* AParent, std::vector<TVClass_GrfExpText*>& AOut) {
  TVClass_GrfExpElements* elements = GrfExpElementsOf(AParent);
  for (qint32 i = 0; elements && i < elements->Count(); ++i) {
    TV_Vardok* e = dynamic_cast<TV_Vardok*>(elements->CollectionItemClass(i));
    if (auto* t = dynamic_cast<TVClass_GrfExpText*>(e)) AOut.push_back(t);
    if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(e)) Texts(g, AOut);
  }
}

// The vertical extent of a group's fills (points as x, y pairs).
std::pair<qint32, qint32> YExtent(TV_Vardok* AParent) {
  qint32 top = 2147483647, bottom = -2147483647;
  TVClass_GrfExpElements* elements = GrfExpElementsOf(AParent);
  for (qint32 i = 0; elements && i < elements->Count(); ++i) {
    auto* e = dynamic_cast<TVClass_GrfExpHatch*>(elements->CollectionItemClass(i));
    if (!e) continue;
    for (qint32 k = 1; k < e->GrfExpBaseInfo()->Points()->Count(); k += 2) {
      top = std::min(top, e->PointValue(k));
      bottom = std::max(bottom, e->PointValue(k));
    }
  }
  return {top, bottom};
}

class LogDrawing : public BoreholeLogFrame {
 protected:
  void SetUp() override {
    OpenPool();
    MakeLog(QRect(400, 100, 1200, 2500));
    Bind(1);
    Log->CreateElementPictures();
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
  }
};

// The export of page 1 for a printer.
std::unique_ptr<TVClass_GrfExpGroup> Export(TVClass_DrawLog* ALog) {
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TVRecordingDeviceContext dc;
  TVL_DrawOptions options;
  options.OutDest = VLDT_Printer;
  ALog->DrawToDevice(&dc, root.get(), TWO_System::CreatePage(2100, 2970), options);
  return root;
}

// The layer texts of page 1 as "text@y of its top".
QStringList DataTextsAt(TVClass_DrawLog* ALog) {
  const std::unique_ptr<TVClass_GrfExpGroup> root = Export(ALog);
  TV_Vardok* block = GrfExpElementsOf(root.get())->CollectionItemClass(0);
  std::vector<TVClass_GrfExpText*> data;
  Texts(Group(block, QStringLiteral("DataText")), data);
  QStringList out;
  for (const TVClass_GrfExpText* t : data) out << QStringLiteral("%1@%2").arg(t->Text()).arg(t->PointValue(1));
  return out;
}

TEST_F(LogDrawing, TheColumnFillsEachLayerAndTheTextsStandBesideIt) {
  const std::unique_ptr<TVClass_GrfExpGroup> root = Export(Log);
  ASSERT_EQ(GroupNames(root.get()).size(), 1);
  TV_Vardok* block = GrfExpElementsOf(root.get())->CollectionItemClass(0);
  TVClass_GrfExpGroup* column = Group(block, S("BoreholeLog"));
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(GroupNames(column), QStringList({S("MAINLAYER1"), S("MAINLAYER2"), S("MAINLAYER3")}));
  // 1.5 m at 1:100: the first layer is 150 units high, from the element's top.
  const auto [top, bottom] = YExtent(Group(column, S("MAINLAYER1")));
  EXPECT_EQ(top, Log->Basic()->YPos());
  EXPECT_EQ(bottom - top, 150) << top << " " << bottom;

  // Depth texts at the layer bottoms, right-aligned 50 left of the column.
  std::vector<TVClass_GrfExpText*> depths;
  Texts(Group(block, S("DepthText")), depths);
  ASSERT_EQ(depths.size(), 3u);
  const char* const expected[] = {"1.50", "4.00", "7.00"};
  for (size_t i = 0; i < depths.size(); ++i) {
    EXPECT_EQ(depths[i]->Text(), S(expected[i]));
    EXPECT_EQ(depths[i]->PointValue(0), Log->Basic()->BeginPX() - 50) << i;
    EXPECT_TRUE(depths[i]->Font()->TextAlignRight()) << i;
  }
  // Layer texts: one text block each, starting 70 right of the column.
  TVClass_GrfExpGroup* dataTexts = Group(block, S("DataText"));
  std::vector<TVClass_GrfExpText*> data;
  Texts(dataTexts, data);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_TRUE(data[0]->Text().contains(S("Sand"))) << data[0]->Text().toStdString();
  EXPECT_TRUE(data[1]->Text().contains(S("Clay"))) << data[1]->Text().toStdString();
  const QStringList blocks = GroupNames(dataTexts);
  ASSERT_EQ(blocks.size(), 3);
  for (const QString& name : blocks)
    EXPECT_EQ(Group(dataTexts, name)->GrfExpBaseInfo()->Points()->GetPointValue(0),
              Log->Basic()->XPos() + Log->InnerRight + 70)
        << name.toStdString();
}

TEST_F(LogDrawing, WithoutADeviceTheExportHoldsTheSameColumnAndTexts) {
  const std::unique_ptr<TVClass_GrfExpGroup> withDevice = Export(Log);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TVL_DrawOptions options;
  options.OutDest = VLDT_Printer;
  Log->DrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
  ASSERT_EQ(GroupNames(root.get()).size(), 1);
  TV_Vardok* block = GrfExpElementsOf(root.get())->CollectionItemClass(0);
  TV_Vardok* expectedBlock = GrfExpElementsOf(withDevice.get())->CollectionItemClass(0);
  EXPECT_EQ(GroupNames(block), GroupNames(expectedBlock));
  EXPECT_EQ(GroupNames(Group(block, S("BoreholeLog"))), GroupNames(Group(expectedBlock, S("BoreholeLog"))));
  for (const char* name : {"DepthText", "DataText"}) {
    std::vector<TVClass_GrfExpText*> texts, expected;
    Texts(Group(block, S(name)), texts);
    Texts(Group(expectedBlock, S(name)), expected);
    ASSERT_EQ(texts.size(), expected.size()) << name;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i]->Text(), expected[i]->Text()) << name << i;
      EXPECT_EQ(texts[i]->PointValue(0), expected[i]->PointValue(0)) << name << i;
      EXPECT_EQ(texts[i]->PointValue(1), expected[i]->PointValue(1)) << name << i;
    }
  }
}

TEST_F(LogDrawing, ALayerIsFilledWithTheBackColourOfItsSign) {
  // One world unit a pixel.
  TVImageDeviceContext dc(2100, 2970);
  const TWO_System world(0, 0, 2100, 2970, 0, 0, 2100, 2970, false, UnFit);
  TVL_DrawOptions options;
  options.OutDest = VLDT_Printer;
  Log->DrawToDevice(&dc, nullptr, world, options);
  const QImage image = dc.TakeImage();
  KeepRender(image, "borehole_log_fill");
  // Clay from 1.5 to 4.0 m: its sign's back colour fills most of the layer, away from
  // the texts, the centre line and the hatch lines.
  const quint32 back = Log->FLayerPics->Item(1)->FillSign.GetMainBackColor();
  const QRgb expected = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
  const qint32 left = Log->Basic()->BeginPX() + 5, right = Log->Basic()->XPos() + Log->InnerRight - 5;
  qint32 matching = 0, all = 0;
  for (qint32 y = 260; y < 490; y += 7)
    for (qint32 x = left; x < right; x += 3, ++all) matching += image.pixel(x, y) == expected;
  EXPECT_GT(matching, all / 2) << matching << " of " << all;
}

// With page breaks on, the texts are laid out together (so that they can move up past a
// crowded bottom); texts that fit their layers stand where they stand without breaks, for
// each alignment.
TEST_F(LogDrawing, WithPageBreaksEachTextStandsBesideItsLayer) {
  for (const quint8 align : {1, 2, 3}) {
    Log->LogParams()->LogText()->LogTextOptions()->SetTextAlignTRC(align);
    Frame->Scale->SetUserBreak(false);
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    const QStringList plain = DataTextsAt(Log);
    ASSERT_EQ(plain.size(), 3) << int(align);
    Frame->Scale->SetUserBreak(true);
    Frame->Scale->SetUserBreakBy(10);
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    EXPECT_EQ(DataTextsAt(Log), plain) << int(align);
  }
}

// Layers thinner than a line of text (0.5 m at 1:500): with page breaks their texts still
// follow one below the other, where they stand without breaks, for each alignment.
TEST_F(LogDrawing, WithPageBreaksTheTextsOfThinLayersStandOneBelowTheOther) {
  Bind(Pool.AddLayeredBorehole(6));
  Frame->Scale->SetScale(500);
  Log->CreateElementPictures();
  for (const quint8 align : {1, 2, 3}) {
    SCOPED_TRACE(int(align));
    Log->LogParams()->LogText()->LogTextOptions()->SetTextAlignTRC(align);
    Frame->Scale->SetUserBreak(false);
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    const QStringList plain = DataTextsAt(Log);
    ASSERT_EQ(plain.size(), 6);
    // A line is more than the 10 units of a layer.
    for (qint32 i = 1; i < plain.size(); ++i)
      EXPECT_GT(plain[i].section(u'@', -1).toInt() - plain[i - 1].section(u'@', -1).toInt(), 20) << i;
    Frame->Scale->SetUserBreak(true);
    Frame->Scale->SetUserBreakBy(10);
    Log->CalcDraw(nullptr);
    ASSERT_TRUE(Log->CalcOK);
    EXPECT_EQ(DataTextsAt(Log).join(u'|').toStdString(), plain.join(u'|').toStdString());
  }
}

// A 1 m layer below two thin ones with long descriptions and a thick one with a short
// one: its description starts inside it, with and without page breaks, for each
// alignment; the thin layers' texts take the room the short text leaves above them.
TEST_F(LogDrawing, AThickLayersDescriptionStartsInsideIt) {
  const char* const longText =
      "silt, clayey, grey, firm, micaceous, with thin sand partings and plant remains, laminated, with a few "
      "shell fragments and calcareous nodules, slightly sandy towards its base, wet, with a faint organic odour";
  Bind(Pool.AddDescribedBorehole(
      {{2.7, "S", "GR", "sand"}, {2.9, "U", "GR", longText}, {3.1, "U", "GR", longText}, {4.1, "G", "GR", "gravel"}}));
  Log->CreateElementPictures();
  const qint32 top = Log->Basic()->YPos() + 310, bottom = Log->Basic()->YPos() + 410;
  for (const quint8 align : {1, 2, 3})
    for (const bool breaks : {false, true}) {
      SCOPED_TRACE(std::to_string(align) + (breaks ? " with breaks" : ""));
      Log->LogParams()->LogText()->LogTextOptions()->SetTextAlignTRC(align);
      Frame->Scale->SetUserBreak(breaks);
      Frame->Scale->SetUserBreakBy(10);
      Log->CalcDraw(nullptr);
      ASSERT_TRUE(Log->CalcOK);
      // The first line of each description, which begins with its bottom depth.
      const QStringList texts = DataTextsAt(Log).filter(QRegularExpression(QStringLiteral(R"(^\d+\.\d\d )")));
      ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
      // The texts keep their order.
      for (qint32 i = 1; i < texts.size(); ++i)
        EXPECT_GT(texts[i].section(u'@', -1).toInt(), texts[i - 1].section(u'@', -1).toInt()) << i;
      const qint32 gravel = texts[3].section(u'@', -1).toInt();
      EXPECT_GE(gravel, top);
      EXPECT_LT(gravel, bottom - 20) << texts.join(u'|').toStdString();
    }
}

TEST_F(LogDrawing, FixtureLogsMatchTheirReferencePictures) {
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Log->DrawToDevice(&DC, nullptr, World, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, "borehole_log_column", 0.002));
  Log->LogParams()->LogGraphic()->SetDrawType(dlogdt_table);
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, "borehole_log_table", 0.002));

  // At 1:20 the 7 m need two pages; the second begins its column with MAINLAYER1.
  Log->LogParams()->LogGraphic()->SetDrawType(dlogdt_Borhole);
  Frame->Scale->SetScale(20);
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK);
  ASSERT_EQ(Frame->Pages.PageCount, 2);
  Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = 2;
  const std::unique_ptr<TVClass_GrfExpGroup> root = Export(Log);
  TV_Vardok* block = GrfExpElementsOf(root.get())->CollectionItemClass(0);
  const QStringList layers = GroupNames(Group(block, S("BoreholeLog")));
  ASSERT_FALSE(layers.isEmpty());
  EXPECT_EQ(layers.front(), S("MAINLAYER1"));
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, "borehole_log_page2", 0.002));
}

// A log over two pages with page breaks every 4 m: on each page every description stands
// beside its own layer, as without breaks, and both pages match their pictures.
TEST_F(LogDrawing, ALogBrokenOverTwoPagesWithBreaksMatchesItsPagePictures) {
  Frame->Scale->SetScale(20);
  Frame->Scale->SetUserBreak(true);
  Frame->Scale->SetUserBreakBy(4);
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
  ASSERT_EQ(Frame->Pages.PageCount, 2);
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Log->DrawToDevice(&DC, nullptr, World, options);
  };
  for (const qint32 page : {1, 2}) {
    Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = page;
    const std::unique_ptr<TVClass_GrfExpGroup> root = Export(Log);
    TV_Vardok* block = GrfExpElementsOf(root.get())->CollectionItemClass(0);
    // Each layer's fill and its description, in the same order.
    TVClass_GrfExpGroup* column = Group(block, S("BoreholeLog"));
    ASSERT_NE(column, nullptr) << page;
    std::vector<TVClass_GrfExpText*> data;
    Texts(Group(block, S("DataText")), data);
    const QStringList layers = GroupNames(column);
    ASSERT_EQ(data.size(), size_t(layers.size())) << page;
    for (qint32 i = 0; i < layers.size(); ++i) {
      const auto [top, bottom] = YExtent(Group(column, layers[i]));
      // The one-line text ends at its layer's bottom: its top lies less than a line above.
      const qint32 y = data[i]->PointValue(1);
      EXPECT_LT(y, bottom) << page << " " << data[i]->Text().toStdString();
      EXPECT_GT(y, std::max(top, bottom - 100)) << page << " " << data[i]->Text().toStdString();
    }
    const std::string name = "borehole_log_breaks_page" + std::to_string(page);
    EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, name.c_str(), 0.002)) << page;
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
