// The layer preview document: its page, background, frame and log, its initialisation
// without the installation's template layout, the calls before it is prepared, and the
// preview of the layer records of a stored borehole of the test pool.

#include <gtest/gtest.h>

#include <map>

#include "framework/classes/translation_types.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/frames/object_frames.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/sections/frame_query.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"
#include "support/reference_images.h"
#include "graphics/logs/elements/log_settings.h"

namespace {

// Checks that the layer preview shows one edited layer record as a drawn column, going from
// document structure through record data to pixels. A preview is built in a fixed order: Prepare
// replaces the content with a background and a frame holding one log, Init gives the frame its
// object, and Change puts a single record into that object and has the log redraw. The tests on
// this fixture begin with a bare root document and need no stored data. The borehole fixture
// further down runs Prepare and Init in its set-up, so its tests start at Change or repeat Init.
class LayerPreview : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    graphic = TVClass_Graphic::CreateRoot(); }
  std::unique_ptr<TVClass_Graphic> graphic;
};

TEST_F(LayerPreview, PreparedDocument) {
  // Whatever was there goes.
  graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 0, 0, 10, 10, 1, nullptr);
  graphic->LayerPreview_Prepare();
  EXPECT_EQ(graphic->GetPageSizeX(), 200);
  EXPECT_EQ(graphic->GetPageSizeY(), 202);
  // The order matters as well as the count: background at index 0, frame at index 1. Other tests
  // fetch the frame by that index, and the rectangle added above must no longer be counted.
  const TVClass_GraphicObjects* top = graphic->GetGraphicObjects();
  ASSERT_EQ(top->Count(), 2);
  const auto* background = dynamic_cast<const TVClass_DrawRectangle*>(top->Element(0));
  ASSERT_TRUE(background);
  EXPECT_EQ(background->ElementRectangle(), QRect(0, -5, 200, 206));
  EXPECT_EQ(background->Basic()->AnchorType(), at_Center);
  EXPECT_EQ(background->SignOutLine()->GetSign()->GetColors()->SignColor(), 0xFFFFFE);
  EXPECT_EQ(background->SignOutLine()->GetOutLine()->Style(), 0);
  const auto* frame = dynamic_cast<const TVClass_SObjectFrame*>(top->Element(1));
  ASSERT_TRUE(frame);
  // The calculation widens the frame around its log; its corner and height stay as made.
  EXPECT_EQ(frame->ElementRectangle().topLeft(), QPoint(0, 0));
  EXPECT_EQ(frame->ElementRectangle().height(), 200);
  EXPECT_EQ(frame->Basic()->AnchorType(), at_Center);
  ASSERT_EQ(frame->GetGroupObjects()->Count(), 1);
  const auto* log = dynamic_cast<const TVClass_DrawLog*>(frame->GetGroupObjects()->Element(0));
  ASSERT_TRUE(log);
  // The log spans x from 15 to 215 and so reaches past the page width of 200. That is why only the
  // corner and height of the frame are compared above, not its width.
  EXPECT_EQ(log->ElementRectangle(), QRect(15, 0, 200, 200));
  EXPECT_EQ(log->Basic()->AnchorType(), at_Center);
}

TEST_F(LayerPreview, WithoutTheTemplateFile) {
  graphic->LayerPreview_Prepare();
  // Null stands for no stored object. The scale is still set on this path, so it does not depend
  // on an object being present.
  graphic->LayerPreview_Init(nullptr, QStringLiteral("LAYERS"), 0);
  EXPECT_EQ(graphic->LayerPreviewTemplateLog(), nullptr);
  auto* frame = dynamic_cast<TVClass_SObjectFrame*>(graphic->GetGraphicObjects()->Element(1));
  ASSERT_TRUE(frame);
  const TVClass_ScaleParams* scale = frame->INFO_GetScaleParams();
  ASSERT_TRUE(scale);
  EXPECT_FALSE(scale->AutoScale());
  // A fixed scale ties page height to depth: 200 units of log height stand for 2.0 m, which the
  // depth expectations of the borehole tests rely on.
  EXPECT_EQ(scale->Scale(), 100u);
}

// Each call must tolerate a document without background and frame, and must not create them as a
// side effect.
TEST_F(LayerPreview, CallsOnADocumentNotPrepared) {
  EXPECT_EQ(graphic->LayerPreview_GetMacro(0), QString());
  graphic->LayerPreview_Change(nullptr, QStringLiteral("LAYERS"), QStringLiteral("LAYERS"), nullptr, 0, 0);
  graphic->LayerPreview_Init(nullptr, QStringLiteral("LAYERS"), 0);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 0);
  // Before its initialisation the prepared frame has no object: the change only recalculates.
  graphic->LayerPreview_Prepare();
  graphic->LayerPreview_Change(nullptr, QStringLiteral("LAYERS"), QStringLiteral("LAYERS"), nullptr, 0, 0);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 2);
  EXPECT_EQ(graphic->LayerPreview_GetMacro(0), QString());
}

// The preview of a pool borehole's layer records.
class LayerPreviewOfBorehole : public MessageSuite {
 protected:
  // A failed assertion here ends the set-up and skips the test body, but TearDown still runs, so
  // it has to cope with Source and Graphic being null.
  void SetUp() override {
    MessageSuite::SetUp();
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    // The translation types are global and outlive a single test, so they are created only when
    // still absent.
    if (!VardokTranslationTypes) CreateVardokTranslationTypes();
    InstallElementDataServices();
    Source = Pool.Load(1);
    Table = Source->TABLES_FindTableByType(2)->TableDescriptor();
    Graphic = TVClass_Graphic::CreateRoot();
    Graphic->LayerPreview_Prepare();
    Graphic->LayerPreview_Init(Source.get(), Table, 0);
  }
  // Graphic and Source are released by hand because members are otherwise destroyed only after
  // TearDown returns, when the pool would already be closed.
  void TearDown() override {
    Graphic.reset();
    Source.reset();
    Pool.Close();
    MessageSuite::TearDown();
  }
  // Index 1 relies on the order made by Prepare. The cast gives null for another element type, and
  // most callers use the result unchecked.
  TVClass_SObjectFrame* Frame() const {
    return dynamic_cast<TVClass_SObjectFrame*>(Graphic->GetGraphicObjects()->Element(1));
  }
  TVClass_DrawLog* Log() const {
    return dynamic_cast<TVClass_DrawLog*>(Frame()->GetGroupObjects()->Element(0));
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VardokObject> Source;
  QString Table;
  std::unique_ptr<TVClass_Graphic> Graphic;
};

TEST_F(LayerPreviewOfBorehole, InitGivesTheFrameARuntimeObjectOfTheObjectsType) {
  const TVClass_SObjectFrameParams* params = Frame()->FrameParams();
  EXPECT_EQ(params->ConnectionType(), VLSCon_Data);
  EXPECT_EQ(Graphic->LayerPreviewTemplateLog(), nullptr);
  const TVClass_LoadedVardokObject* entry = Frame()->DATA_FrameFirstObject();
  ASSERT_NE(entry, nullptr);
  const TVClass_VardokObject* preview = entry->LoadedObject;
  ASSERT_NE(preview, nullptr);
  // A copy of the identity and type only: the edited object stays the editor's.
  EXPECT_NE(preview, Source.get());
  EXPECT_EQ(preview->ObjectDescriptor(), Source->ObjectDescriptor());
  EXPECT_EQ(preview->ProjectID(), borehole_pool::kProject);
  EXPECT_EQ(preview->ObjectID(), 1);
  // The same entry is expected by address: the log refers to the frame's object and holds no
  // second copy.
  EXPECT_EQ(Log()->DATA_GetObject(0), entry);
  EXPECT_FALSE(Log()->HasPict());

  // Initialising again, for another object, leaves that one object alone in the frame.
  const std::unique_ptr<TVClass_VardokObject> other = Pool.Load(3);
  Graphic->LayerPreview_Init(other.get(), Table, 0);
  // Init replaces the entry instead of appending one; otherwise the first entry could still be
  // object 1.
  EXPECT_EQ(Frame()->ObjectsCache()->VardokObjects()->Count(), 1);
  ASSERT_NE(Frame()->DATA_FrameFirstObject(), nullptr);
  EXPECT_EQ(Frame()->DATA_FrameFirstObject()->LoadedObject->ObjectID(), 3);
}

TEST_F(LayerPreviewOfBorehole, AChangeShowsTheEditedRecordAsTheOneLayerOfThePage) {
  struct TCase {
    qint32 Record;
    qint32 PageHeight;
    const char* Soil;
    double Bottom;
  };
  // B1: sand 0-1.5, clay 1.5-4.0, gravel 4.0-7.0 m; the layer is (page height - 2) / 100 m high.
  const TCase cases[] = {{0, 202, "S", 2.0}, {1, 202, "T", 2.0}, {2, 202, "G", 2.0}, {1, 302, "T", 3.0}};
  std::map<QString, quint32> colours;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "record " << c.Record << ", page height " << c.PageHeight);
    // The height has to be set before the change, which derives the bottom depth from it: 302
    // gives (302 - 2) / 100 = 3.0 m.
    Graphic->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(c.PageHeight);
    Graphic->LayerPreview_Change(Source.get(), Table, Table, nullptr, c.Record, 0);
    const TVClass_Table* layers = Frame()->DATA_FrameFirstObject()->LoadedObject->TABLES_FindTable(Table);
    ASSERT_NE(layers, nullptr);
    // The stored table has three layers, yet the preview object holds just the edited one, running
    // from 0 to the page's depth whatever its real depths are.
    ASSERT_EQ(layers->GetRecordCount(), 1);
    EXPECT_EQ(layers->GetRecord(0)->GetValue(QStringLiteral("SOIL")), QString::fromLatin1(c.Soil));
    EXPECT_DOUBLE_EQ(layers->GetRecord(0)->GetValueReal(layers->GetRecord(0)->FindFieldIndex(QStringLiteral("DEPTH"))),
                     c.Bottom);
    // The log has made its picture of the record anew.
    ASSERT_EQ(Log()->PictCount(), 1);
    EXPECT_EQ(Log()->PictHG(0), 0);
    EXPECT_DOUBLE_EQ(Log()->PictLG(0), c.Bottom);
    const quint32 colour = Log()->FLayerPics->Item(0)->FillSign.GetMainBackColor();
    // emplace keeps an existing entry, so the fourth case, clay again on a higher page, is
    // compared with the colour noted in the second.
    const auto [known, added] = colours.emplace(QString::fromLatin1(c.Soil), colour);
    if (!added) { EXPECT_EQ(colour, known->second); }
  }
  // The picture takes the sign of the record's own soil.
  EXPECT_EQ(colours.size(), 3u);
  EXPECT_NE(colours.at(QStringLiteral("S")), colours.at(QStringLiteral("T")));
  EXPECT_NE(colours.at(QStringLiteral("T")), colours.at(QStringLiteral("G")));
}

TEST_F(LayerPreviewOfBorehole, ARecordOutsideTheTableLeavesTheLayerTableEmpty) {
  // A valid change comes first, so that the log has a picture which the invalid record must then
  // remove.
  Graphic->LayerPreview_Change(Source.get(), Table, Table, nullptr, 1, 0);
  ASSERT_EQ(Log()->PictCount(), 1);
  // Valid indices are 0 to 2; 3 is the first one past the end and -1 lies below the start.
  for (qint32 record : {3, -1}) {
    SCOPED_TRACE(record);
    Graphic->LayerPreview_Change(Source.get(), Table, Table, nullptr, record, 0);
    const TVClass_Table* layers = Frame()->DATA_FrameFirstObject()->LoadedObject->TABLES_FindTable(Table);
    // A missing table and a table without records are both accepted as empty.
    EXPECT_TRUE(!layers || layers->GetRecordCount() == 0);
    EXPECT_FALSE(Log()->HasPict());
  }
}

TEST_F(LayerPreviewOfBorehole, WithoutAStoredObjectTheFrameStaysEmpty) {
  // This drops the object given by the set-up. The change below has a valid source and record, but
  // it only fills an existing object and never creates one.
  Graphic->LayerPreview_Init(nullptr, Table, 0);
  EXPECT_EQ(Frame()->DATA_FrameFirstObject(), nullptr);
  Graphic->LayerPreview_Change(Source.get(), Table, Table, nullptr, 1, 0);
  EXPECT_EQ(Frame()->DATA_FrameFirstObject(), nullptr);
  EXPECT_FALSE(Log()->HasPict());
}

TEST_F(LayerPreviewOfBorehole, TheLogTakesTheDrawTableAndAnswersItsMacro) {
  const TVClass_Log* params = Log()->LogParams();
  EXPECT_EQ(params->LogDataSource()->DataSource(), Table);
  EXPECT_EQ(params->LogGraphic()->DrawType(), dlogdt_Borhole);
  // Without a template the default text of the object comes from the layer table's macro.
  EXPECT_EQ(Graphic->LayerPreview_GetMacro(0), Log()->GetDefaultTextMacro());
  // Needed beside the comparison above, which two empty texts would also pass.
  EXPECT_FALSE(Graphic->LayerPreview_GetMacro(0).isEmpty());
}

TEST_F(LayerPreviewOfBorehole, TheClayRecordFillsTheColumnWithItsSignsColour) {
  Graphic->LayerPreview_Change(Source.get(), Table, Table, nullptr, 1, 0);
  ASSERT_EQ(Log()->PictCount(), 1);
  // RGB32 makes every pixel opaque, so pixel() can be compared directly with qRgb(), which sets
  // full alpha.
  const QImage image =
      Graphic->CreateBitmap(Graphic->GetFullPageRect(), 200, 202, 4, 1, false, VLDT_Screen).convertToFormat(
          QImage::Format_RGB32);
  EXPECT_TRUE(MatchesReference(image, "layer_preview_clay", 0.01, 8));
  // The middle of the column, in pixels of a page of 200 by 202 units.
  const TVClass_GraphicBasic* b = Log()->Basic();
  const qint32 x = b->BeginPX() + Log()->TRCBSWide / 2;
  // The log is 200 units high and the layer fills it from 0 to 2.0 m, so 100 units down is its
  // middle, away from the border lines.
  const qint32 y = b->YPos() + 100;
  // Sign colours are stored blue-green-red.
  const quint32 sign = Log()->FLayerPics->Item(0)->FillSign.GetMainBackColor();
  EXPECT_EQ(sign, 0xC0C0FFu);
  // Red and blue are swapped on purpose: for 0xC0C0FF, qBlue reads the low byte FF, which is the
  // sign's red, so the expected pixel is red FF, green C0, blue C0.
  EXPECT_EQ(image.pixel(x, y), qRgb(qBlue(sign), qGreen(sign), qRed(sign))) << x << "," << y;
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
