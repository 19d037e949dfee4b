// Graphics and layout lists of the record-by-record generation read through the
// documents' own stream loaders: layers, page, groups, wrapped elements, positions
// inside groups, fonts, reports of lists without layouts, and damaged streams.

#include <gtest/gtest.h>

#include <limits>

#include "../elements/element_fixtures.h"
#include "core/vardok_error.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "data/queries/selectors.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/text_params.h"
#include "graphics/elements/palette_legacy_import.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/sjpg_image.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_records.h"
#include "framework/persistent/vardok_stream.h"
#include "support/gui_test_main.h"
#include "support/legacy_graphic_streams.h"

namespace {

using S = QString;
namespace ls = legacy_streams;

// Builds streams of the older record format with the ls helpers, or fills single legacy records by
// hand, and checks the objects the import makes of them. The stream tests go through
// LoadVardokClassFromStream, as a stored document does, while the picture and report tests hand
// one record to ImportLegacyElement and need no bytes. Both ways end in a graphic's object list,
// which the tests read back through the current classes. The suite set-up registers the legacy
// stream classes once, before the first test reads a stream.
class LegacyGraphicImport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    RegisterLegacyStreamClasses();
  }
  // The stream lives only inside this function, so the returned graphic must not depend on it.
  // When loading throws, the exception passes through to the caller and the unique_ptr frees the
  // partly filled graphic.
  static std::unique_ptr<TVClass_Graphic> Load(const QByteArray& ABytes) {
    auto g = TVClass_Graphic::CreateRoot();
    TVardokStream s(ABytes);
    g->LoadVardokClassFromStream(s);
    return g;
  }
};

TEST_F(LegacyGraphicImport, AGraphicOfVersion015Loads) {
  // The group's rectangle is handed over as two corner points because Qt's QRect(x, y, w, h) ends
  // one short: QRect(100, 200, 1000, 1000) has right() 1099 and bottom() 1199, while the corner
  // form gives exactly 1100 and 1200.
  const QByteArray group = ls::Group(3031, 20, QRect(100, 200, 1000, 1000), {ls::Rectangle(10, 20, 300, 400, QRect(QPoint(100, 200), QPoint(1100, 1200)))});
  // Kind 3032 holds one element and is expected to dissolve on import. Its rectangle is written
  // without a group rectangle, so 50 and 60 must come back unshifted.
  const QByteArray wrapper = ls::Group(3032, 21, QRect(0, 0, 500, 500), {ls::Rectangle(50, 60, 70, 80)});
  // A log kind at the top level, outside any group or frame, is not taken.
  const QByteArray loose = ls::Group(3031, 14, QRect(0, 0, 10, 10), {});
  const auto g = Load(ls::Graphic(15, "Old layout", {group, wrapper, loose}, 7));

  EXPECT_EQ(g->Description(), S("Old layout"));
  EXPECT_EQ(g->LListID(), 7);
  // The layout type is read from bit 1 of the options, the bit of value 2, hence the shift by one
  // before the mask.
  EXPECT_TRUE((g->GraphicOptions() >> 1) & 1) << "layout type 1";
  TVClass_Layers* layers = g->GetGraphicLayers()->GetLayers();
  // Stops the test here if a layer is missing, since the lines below index both layers.
  ASSERT_EQ(layers->Count(), 2);
  EXPECT_EQ(layers->Layer(0)->Name(), S("Base"));
  EXPECT_TRUE(layers->Layer(0)->Visible());
  EXPECT_FALSE(layers->Layer(1)->Visible());
  EXPECT_EQ(g->GetGraphicLayers()->ActLayer(), 2);
  EXPECT_EQ(g->GetGraphicPageClass()->GetPageParams()->GetPageSizeX(), 2970);

  TVClass_GraphicObjects* top = g->GetGraphicObjects();
  // Three elements were written and two must arrive, in their written order: the group at index 0
  // and the wrapper's rectangle at index 1. The loose log kind leaves no gap.
  ASSERT_EQ(top->Count(), 2);
  auto* imported = dynamic_cast<TVClass_GraphicGroup*>(top->Element(0));
  ASSERT_NE(imported, nullptr);
  ASSERT_EQ(imported->GroupObjects()->Count(), 1);
  TVClass_GraphicElementar* inner = imported->GroupObjects()->Element(0);
  ASSERT_NE(dynamic_cast<TVClass_DrawRectangle*>(inner), nullptr);
  // Positions inside a group are stored relative to the group's rectangle.
  EXPECT_EQ(inner->Basic()->XPos(), 110);
  // The group's corner is added to the stored position: 100 + 10 = 110 and 200 + 20 = 220. The
  // width is a size, not a position, and stays 300.
  EXPECT_EQ(inner->Basic()->YPos(), 220);
  EXPECT_EQ(inner->Basic()->XWide(), 300);
  EXPECT_EQ(inner->SignOutLine()->GetOutLine()->Color(), 0x0000FF);
  auto* unwrapped = dynamic_cast<TVClass_DrawRectangle*>(top->Element(1));
  ASSERT_NE(unwrapped, nullptr) << "a wrapper leaves its one element at the top level";
  EXPECT_EQ(unwrapped->Basic()->XPos(), 50);
  // SortID counts from 1 where the index counts from 0, so the element at index 1 carries 2.
  EXPECT_EQ(top->Element(1)->SortID, 2);
}

TEST_F(LegacyGraphicImport, AFarOffPositionInADamagedGroupStaysAtTheEdgeOfTheRange) {
  // Adding the group's left edge of 100 to this value passes the largest qint32 by 95. Plain
  // signed addition would be undefined there, and a wrapped result would land at the opposite end
  // of the range.
  const qint32 far = std::numeric_limits<qint32>::max() - 5;
  // The top differs on purpose from the 200 the group itself is written with. The stored y is the
  // minimum plus 5, so adding -200 falls 195 below the range and must stop at the minimum, while
  // adding 200 would stay inside it. The test thus also shows which of the two rectangles supplies
  // the offset.
  const QRect groupRect(QPoint(100, -200), QPoint(1100, 800));
  const QByteArray group =
      ls::Group(3031, 20, QRect(100, 200, 1000, 1000),
                {ls::Rectangle(far, std::numeric_limits<qint32>::min() + 5, 300, 400, groupRect)});
  const auto g = Load(ls::Graphic(15, "Damaged", {group}, 1));
  auto* imported = dynamic_cast<TVClass_GraphicGroup*>(g->GetGraphicObjects()->Element(0));
  ASSERT_NE(imported, nullptr);
  ASSERT_EQ(imported->GroupObjects()->Count(), 1);
  const TVClass_GraphicBasic* b = imported->GroupObjects()->Element(0)->Basic();
  EXPECT_EQ(b->XPos(), std::numeric_limits<qint32>::max());
  EXPECT_EQ(b->YPos(), std::numeric_limits<qint32>::min());
}

// The expected sizes match a negative height in pixels turned into points at 96 dpi: 16 * 72 / 96
// = 12, and 13 * 72 / 96 = 9.75, rounded to 10. Angles are tenths of a degree: 2700 is kept, a
// full turn of 3600 becomes 0, and so does the negative -1.
TEST_F(LegacyGraphicImport, Fonts) {
  struct Case {
    qint32 height, escapement;
    qint32 size, angle;
  } cases[] = {{-16, 0, 12, 0}, {-16, 3600, 12, 0}, {-16, 2700, 12, 2700}, {-13, 0, 10, 0}, {-16, -1, 12, 0}};
  for (const Case& c : cases) {
    TLogFont lf;
    // The defaults are filled in first, so that they cannot overwrite the height and escapement of
    // the case.
    SetDefaultFont(lf);
    lf.lfHeight = c.height;
    lf.lfEscapement = c.escapement;
    auto font = TVClass_Font::CreateRoot();
    ImportLegacyFont(lf, 0x00FF00, *font);
    EXPECT_EQ(font->FontSize(), c.size) << c.height;
    EXPECT_EQ(font->FontAngle(), c.angle) << c.escapement;
  }
}

TEST_F(LegacyGraphicImport, ALayoutListWithoutLayoutsKeepsItsReport) {
  auto list = TVClass_LayoutList::CreateRoot();
  // The report names layouts 3 and 5 while the list holds none, so both ids point nowhere once the
  // list is loaded.
  TVardokStream s(ls::LayoutList({}, "Borehole report", {3, 5}));
  list->LoadVardokClassFromStream(s);
  EXPECT_EQ(list->LayoutCount(), 0);
  ASSERT_EQ(list->Reports()->Count(), 1);
  auto* report = dynamic_cast<TVClass_LayoutReport*>(list->Reports()->CollectionItemClass(0));
  EXPECT_EQ(report->NamedIDs()->Name(), S("Borehole report"));
  EXPECT_EQ(report->LayoutIDs()->Count(), 0) << "the loaded list keeps ids of existing layouts only";

  // The import itself takes every id over.
  auto imported = TVClass_LayoutList::CreateRoot();
  // The same bytes need a fresh stream, because the load above has already read through the first
  // one.
  TVardokStream raw(ls::LayoutList({}, "Borehole report", {3, 5}));
  TSReader reader(raw);
  const TStreamStringFormatScope texts(0);
  auto legacy = GetAs<TVL_LayoutList>(reader);
  ASSERT_TRUE(legacy);
  ImportLegacyLayoutList(*legacy, *imported);
  auto* kept = dynamic_cast<TVClass_LayoutReport*>(imported->Reports()->CollectionItemClass(0));
  ASSERT_EQ(kept->LayoutIDs()->Count(), 2);
  // Index 1 is the second id, so this also checks that the ids keep their stored order.
  EXPECT_EQ(kept->LayoutIDs()->GetID(1), 5);
  ResetSTMIdfLoadedVersions();

  // With a layout it is there with its list id.
  auto withLayout = TVClass_LayoutList::CreateRoot();
  // Here the layout's list id 3 matches the id in the report. The layout is written as version 12,
  // so an earlier version than the 15 used above is read as well.
  TVardokStream s2(ls::LayoutList({ls::Graphic(12, "First", {}, 3)}, "R", {3}));
  withLayout->LoadVardokClassFromStream(s2);
  ASSERT_EQ(withLayout->LayoutCount(), 1);
  EXPECT_EQ(withLayout->Layouts()->Layout(0)->Description(), S("First"));
  EXPECT_EQ(withLayout->Layouts()->Layout(0)->LListID(), 3);
}

TEST_F(LegacyGraphicImport, PicturesByTheirLegacyKind) {
  // The length is given explicitly and counts the escape as one byte: 1 + 9 characters make 10.
  // The escape ends after 89 because P is no hexadecimal digit.
  const QByteArray bytes("\x89PNG-bytes", 10);
  // Each row pairs a stored kind with the picture it must become. The holder flag tells whether
  // the record carries embedded objects: kinds 1 and 3 without them turn into an empty picture,
  // and the unknown kind 9 stays empty even with them. In subType, gifmt_unknown means that the
  // format is not checked.
  struct Case {
    quint8 bildType;
    bool holder;
    TGraphPictureType type;
    TVardokImageFormat subType;
    QByteArray data;  // "graphic": an embedded graphic document
    const char* name;
  } cases[] = {
      {1, true, gpt_mcm, gifmt_bmp, bytes, ""},
      {1, false, gpt_empty, gifmt_unknown, {}, ""},
      {2, false, gpt_metafile, gifmt_unknown, {}, ""},
      {3, true, gpt_vardok, gifmt_unknown, "graphic", ""},
      {3, false, gpt_empty, gifmt_unknown, {}, ""},
      {4, true, gpt_mcm, gifmt_png, bytes, ""},
      {5, false, gpt_Layoutlist, gifmt_unknown, {}, "Plans.VLL"},
      {6, false, gpt_adc, gifmt_unknown, {}, "Plans.VLL"},
      {9, true, gpt_empty, gifmt_unknown, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bildType * 10 + c.holder);
    TVLO_EPicture legacy;
    legacy.Ident = VLOT_Vardok3DrawPicture;
    TVLBT_PictParam& p = legacy.PictParam;
    p.BildType = c.bildType;
    // The name is set for every kind, but only kinds 5 and 6 may take it over as their data
    // source; the others must leave it empty.
    p.AnName = S("Plans.VLL");
    p.Transparent = true;
    p.MonoColor = 0xFF;
    p.OriXYLen = true;
    // All three holders are filled together, so the import has to choose by BildType and not by
    // whichever object is present. Kinds 1 and 4 even share the same bytes and must still come out
    // as bitmap and PNG.
    if (c.holder) {
      p.AnBitmap = std::make_unique<TSBitmap>();
      p.AnBitmap->FImage = bytes;
      p.AnVardok = std::make_unique<TVL_Coll>();
      p.AnVardok->LongName = S("Inner");
      p.AnJPG = std::make_unique<TSJPGRecord>();
      p.AnJPG->ImageType = gifmt_png;
      p.AnJPG->ImageData = std::make_unique<TVardokStream>(bytes);
    }
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawPicture*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    TVClass_PictureDataSource* source = e->Picture()->PictureDataSource();
    EXPECT_EQ(source->PictureType(), c.type);
    if (c.subType != gifmt_unknown) { EXPECT_EQ(source->PictureSubType(), c.subType); }
    EXPECT_EQ(source->DataSourceName(), S(c.name));
    // Cut to Size(), so that any spare room at the end of the buffer does not count as picture
    // data.
    const QByteArray data = source->PictureData()->Data().left(qsizetype(source->PictureData()->Size()));
    // An embedded graphic is not compared byte by byte. It is loaded again as a document, and its
    // description must be the LongName of the legacy collection.
    if (c.data == "graphic") {
      auto inner = TVClass_Graphic::CreateRoot();
      TVardokStream s(data);
      inner->LoadVardokClassFromStream(s);
      EXPECT_EQ(inner->Description(), S("Inner"));
    } else {
      EXPECT_EQ(data, c.data);
    }
    // The drawing options are checked in every case, including the empty pictures, since they do
    // not depend on the kind.
    EXPECT_TRUE(e->Picture()->PictureDrawOptions()->Transparent());
    EXPECT_EQ(e->Picture()->PictureDrawOptions()->MonochromeColor(), 0xFFu);
    EXPECT_TRUE(e->Picture()->PictureDrawOptions()->KeepAspect());
  }
}

TEST_F(LegacyGraphicImport, VariablePicturesTakeTheirSourceAndMacro) {
  // Source and layer are independent: source 1 or 2 sets both the picture type and the variable
  // source, any other value here (0, 7) falls back to a file with an empty type, and the layer
  // alone decides the link.
  struct Case {
    quint8 source, layer;
    TGraphPictureType type;
    TGraphVarPictureSource varSource;
    TGraphPictureADCLink link;
  } cases[] = {
      {1, 1, gpt_Layoutlist, gvps_layoutlist, gpadcl_project},
      {2, 2, gpt_adc, gvps_adc, gpadcl_database},
      {0, 3, gpt_empty, gvps_file, gpadcl_invid},
      {7, 0, gpt_empty, gvps_file, gpadcl_location},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source * 10 + c.layer);
    TVLO_EVarPict legacy;
    legacy.Ident = VLOT_DrawVarPicture;
    // Kind 1 with a bitmap would give a plain picture its image data, as the test above shows. A
    // variable picture must ignore it, which the last check of the loop confirms.
    legacy.PictParam.BildType = 1;
    legacy.PictParam.AnBitmap = std::make_unique<TSBitmap>();
    legacy.PictParam.AnBitmap->FImage = QByteArray("not taken");
    // Filled by position, so the order of the members matters: the 4 comes back as MacroTRC and
    // the true as PrintIcon.
    legacy.VarPictParam = {S("$PICTURE$"), 4, 0, c.source, c.layer, true, 0};
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawVarPicture*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    TVClass_PictureDataSource* source = e->Picture()->PictureDataSource();
    EXPECT_EQ(source->PictureType(), c.type);
    EXPECT_EQ(source->VarPictureSource(), c.varSource);
    EXPECT_EQ(source->PictureADCLink(), c.link);
    EXPECT_EQ(source->PictureSourceMacro(), S("$PICTURE$"));
    EXPECT_EQ(source->MacroTRC(), 4);
    EXPECT_TRUE(source->PrintIcon());
    EXPECT_TRUE(!source->PictureData() || source->PictureData()->Size() == 0) << "no image data";
  }
}

TEST_F(LegacyGraphicImport, ReportsTakeTheirColumnsAndDataSource) {
  // The table name is set in both rounds. With the automatic choice on, it must be dropped and the
  // data source left empty.
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    TVLO_ELTable legacy;
    legacy.Ident = VLOT_DrawReport;
    TVLPG_LTableParam& p = legacy.DrawParam;
    p.ActTabDesc = S("Samples");
    p.ActTabAuto = automatic;
    p.PBArten = S("KP");
    p.PBArtenAsExcl = true;
    p.CheckEmptyLines = true;
    p.CheckColBeg = 2;
    p.ColDefs = std::make_unique<TColl>();
    // The two columns differ only in their macro, so the text of column 1 proves the order, and
    // the shared values need checking on column 0 alone.
    for (const char* macro : {"$DEPTH$", "$NAME$"}) {
      auto* col = new TVLPG_LTableCol();
      col->TextMakro = S(macro);
      col->TrcNumb = 3;
      col->ColWide = 450;
      col->HorAlign = 2;
      col->RemoveDups = true;
      p.ColDefs->Insert(col);
    }
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawReport*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    TVClass_Report* report = e->Report();
    EXPECT_EQ(report->ReportType(), grfrp_basic);
    ASSERT_EQ(report->ReportCols()->Count(), 2) << "the default columns are replaced";
    EXPECT_EQ(report->ReportCols()->Column(1)->GetTextParams()->Text(), S("$NAME$"));
    EXPECT_EQ(report->ReportCols()->Column(0)->GetTextParams()->Translation(), 3);
    EXPECT_EQ(report->ReportCols()->Column(0)->GetColParams()->ColumnWidth(), 450);
    EXPECT_EQ(report->ReportCols()->Column(0)->GetColParams()->HorAlign(), 2);
    EXPECT_TRUE(report->ReportCols()->Column(0)->GetColParams()->RemoveDuplicateEntrys());
    TVClass_ReportDataSource* source = report->ReportDataSource();
    EXPECT_EQ(source->GetDataSource(), automatic ? S() : S("Samples"));
    EXPECT_EQ(source->INVArten(), S("KP"));
    EXPECT_TRUE(source->INVArtenExcl());
    EXPECT_TRUE(source->RemoveEmptyLines());
    EXPECT_EQ(source->EmptyCheckCol(), 2);
  }
}

TEST_F(LegacyGraphicImport, AReportTakesTheFirstLegacyDataSelectionAsItsPreSelection) {
  struct Case {
    const char* label;
    bool list;
    QStringList names;
    const char* expected;
  } cases[] = {
      {"no list", false, {}, ""},
      {"empty list", true, {}, ""},
      {"first of two", true, {"Summer", "Autumn"}, "Summer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TVLO_ELTable legacy;
    legacy.Ident = VLOT_DrawReport;
    // A missing list stays a null pointer and an empty list is a real object without entries. Both
    // must give a pre-selection that exists but has an empty name.
    if (c.list) {
      legacy.DrawParam.MessSelections = std::make_unique<TIVO_Selections>();
      for (const QString& name : c.names) {
        auto* s = new TIVO_DatSelection();
        s->IV_Name = name;
        legacy.DrawParam.MessSelections->Insert(s);
      }
    }
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawReport*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    TVClass_PreSelection* preSelection = e->Report()->ReportDataSource()->PreSelection();
    ASSERT_NE(preSelection, nullptr);
    EXPECT_EQ(preSelection->SelectionName(), S(c.expected));
  }
}

TEST_F(LegacyGraphicImport, DamagedStreamsRaise) {
  const QByteArray good = ls::Graphic(15, "x", {ls::Group(3031, 20, QRect(0, 0, 9, 9), {ls::Rectangle(1, 1, 2, 2)})});
  // The cuts end the data at different depths: one byte before the end, in the middle, and after
  // the first 30 bytes.
  for (qsizetype cut : {good.size() - 1, good.size() / 2, qsizetype(30)}) {
    EXPECT_THROW(Load(good.left(cut)), EVardokError) << cut;
  }
  // The object after the header must be a graphic.
  QByteArray other = good;
  // Bytes 0 and 1 become 71 and 0, a little-endian 71, while the length stays complete, so the
  // failure cannot come from missing data. Writing to the copy detaches it and leaves the good
  // bytes unchanged.
  other[0] = char(71);
  other[1] = 0;
  EXPECT_THROW(Load(other), EVardokError);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
