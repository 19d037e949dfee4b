// Scenes of older cross sections and site plans: which legacy kinds become which
// scenes, their width and offsets, and the text and line settings they carry.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "graphics/document/graphic.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/document/site_plan_symbol.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "graphics/elements/text_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/legacy_scene_import.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "data/databases/project_params.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/vardok_stream.h"
#include "support/gui_test_main.h"
#include "support/legacy_graphic_streams.h"

namespace {

using S = QString;

// Fixture for all the import tests. It holds no state of its own: each test builds its legacy
// objects and its target afresh, and shares only the suite setup and the helper that fills a
// legacy scene list.
class LegacySceneImport : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The results of the CreateRoot calls are not
  // kept, as only the reference to each class matters here.
  static void SetUpTestSuite() {
    // The settings classes of the scenes, linked into this program.
    TVClass_Log::CreateRoot();
    TVClass_Well::CreateRoot();
    TVClass_DataSeq::CreateRoot();
    InitElementTests();
  }
  // Appends a legacy scene of class L to the scene container and returns it, so that the caller
  // can fill the fields of its kind before the import runs. Width 300 and offsets 5 and -7 are the
  // same for every scene; the tests look for these values after the import.
  template <class L, class C>
  static L* AddLegacy(C& AScenes, quint8 AType, const char* AName) {
    // A container starts without a list. It is made on the first call only, so later calls append
    // to the same list and keep the order of insertion.
    if (!AScenes.SceneList) AScenes.SceneList = std::make_unique<TColl>();
    auto* s = new L();
    s->ScType = AType;
    s->ScName = S(AName);
    s->UsrWide = 300;
    s->OffX = 5;
    s->OffY = -7;
    AScenes.SceneList->Insert(s);
    return s;
  }
};

// Six legacy scenes go in and four come out, in the order they were stored.
TEST_F(LegacySceneImport, SectionScenesByKind) {
  TVLO_SScenen legacy;
  struct Case {
    // Legacy and new kinds are separate number ranges: legacy 29 becomes 14, while a legacy scene
    // that itself carries 14 is dropped, as is the unknown 99.
    quint8 legacyType;
    quint8 kind;  // 0: dropped
  } cases[] = {{29, 14}, {14, 0}, {30, 15}, {34, 19}, {36, 35}, {99, 0}};
  // Every scene gets the text, whatever its kind; it is read back only from the one that becomes a
  // text.
  for (const Case& c : cases) AddLegacy<TVLO_SScene>(legacy, c.legacyType, "scene")->VTextP.TheText = S("$NAME$");
  auto scenes = TVClass_SectionScenes::CreateRoot();
  // This scene shows whether the import replaces or appends. If it appended, the list below would
  // hold five kinds and begin with 14 twice.
  scenes->AddScene(S("replaced"), 14, ssot_user);
  ImportLegacySectionScenes(&legacy, *scenes);

  QList<quint8> kinds;
  for (qint32 i = 0; i < scenes->Count(); ++i) kinds << scenes->Scene(i)->SceneObjectType();
  EXPECT_EQ(kinds, (QList<quint8>{14, 15, 19, 35})) << "the scene that was there is replaced";
  // Index 0 is the scene made from legacy type 29, the first row of the table.
  const TVClass_SectionScene* log = scenes->Scene(0);
  EXPECT_NE(dynamic_cast<TVClass_Log*>(log->SceneObject()), nullptr);
  EXPECT_EQ(log->UserWide(), 300);
  EXPECT_EQ(log->OffsetX(), 5);
  EXPECT_EQ(log->OffsetY(), -7);
  EXPECT_EQ(log->SceneObjectsType(), ssot_user);
  // The dropped legacy 14 leaves no gap: legacy 34 is the fourth row but the third scene, so it is
  // found at index 2 with kind 19.
  auto* text = dynamic_cast<TVClass_TextOut*>(scenes->Scene(2)->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), S("$NAME$"));

  // A null source returns without clearing the target, so the four scenes of the first import must
  // still be there.
  ImportLegacySectionScenes(nullptr, *scenes);
  EXPECT_EQ(scenes->Count(), 4) << "nothing without legacy scenes";
}

// Site plans have their own mapping: legacy type 34 becomes 24 here but 19 in a cross section,
// whereas 25 stays 25.
TEST_F(LegacySceneImport, SitePlanScenesByKind) {
  TVLO_PScenen legacy;
  AddLegacy<TVLO_PScene>(legacy, 34, "label")->VTextP.TheText = S("$SHORTNAME$");
  TVLO_PScene* line = AddLegacy<TVLO_PScene>(legacy, 25, "tag");
  line->AnstrichP.PenColor = 0x00FF00;
  // The two bytes differ so that the test can tell which one is used: 0x0203 has the low byte 3,
  // while the whole value would be 515.
  line->AnstrichP.PenWidth = 0x0203;
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  ImportLegacySitePlanScenes(&legacy, *scenes);
  // Stops the test here on a wrong count, since the lines below index both scenes.
  ASSERT_EQ(scenes->Count(), 2);
  EXPECT_EQ(scenes->Scene(0)->SceneType(), 24) << "the older variable text is a text";
  EXPECT_EQ(scenes->Scene(0)->SceneName(), S("label"));
  EXPECT_EQ(dynamic_cast<TVClass_TextOut*>(scenes->Scene(0)->SceneObject())->TextParams()->Text(), S("$SHORTNAME$"));
  EXPECT_EQ(scenes->Scene(1)->SceneType(), 25);
  auto* l = dynamic_cast<TVClass_Line*>(scenes->Scene(1)->SceneObject());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Color(), 0x00FF00);
  EXPECT_EQ(l->Width(), 3) << "the low byte of the pen width";
  EXPECT_EQ(scenes->Scene(1)->UserWide(), 300);
}

// Each switch is on in exactly one of the three rows and off in the other two, so both states of
// every switch are checked.
TEST_F(LegacySceneImport, SitePlanFrameScenesTakeBordersGridAndGridTexts) {
  TVClass_SitePlanFrame::CreateRoot();
  // The stored switches: borders top, bottom, left, right; grid horizontal, vertical;
  // texts left and right, top and bottom.
  struct Case {
    std::array<quint8, 4> borders;
    std::array<quint8, 2> grid, texts;
  } cases[] = {
      {{1, 0, 0, 0}, {1, 0}, {1, 0}},
      {{0, 1, 1, 0}, {0, 1}, {0, 1}},
      {{0, 0, 0, 1}, {0, 0}, {0, 0}},
  };
  // The legacy list and the target are new in each round, so one scene is expected every time and
  // no setting carries over from the row before.
  for (const Case& c : cases) {
    TVLO_PScenen legacy;
    // A reference into the scene held by the list, so it must not be used after the legacy
    // container of this round is gone.
    TVLP_LPRahmDef& f = AddLegacy<TVLO_PScene>(legacy, VLOT_DrawRectangle, "frame")->LPRahmP;
    f.RahmDraw = c.borders;
    f.RahmLineP.PenColor = 0x0000FF;
    // The low byte, 4, is the width expected for the border line.
    f.RahmLineP.PenWidth = 0x0104;
    f.GittDraw = c.grid;
    f.GittStep = 250;
    f.GittLineP.PenColor = 0x00FF00;
    f.TextDraw = c.texts;
    f.TextKomma = 2;
    // A negative lfHeight is a character height in pixels. At 96 dpi, 16 pixels are 16 * 72 / 96 =
    // 12 points, the font size expected below.
    f.TextFontP.lfHeight = -16;
    f.TextFontC = 0x123456;
    auto scenes = TVClass_SitePlanScenes::CreateRoot();
    ImportLegacySitePlanScenes(&legacy, *scenes);
    ASSERT_EQ(scenes->Count(), 1);
    EXPECT_EQ(scenes->Scene(0)->SceneType(), 21);
    auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(scenes->Scene(0)->SceneObject());
    ASSERT_NE(frame, nullptr);
    const TVClass_SitePlanBorders* b = frame->Borders();
    // The legacy switches are bytes and the new ones bool, so each byte is compared as "not zero".
    // The order top, bottom, left, right must match that of the stored array.
    EXPECT_EQ((std::array<bool, 4>{b->DrawTopBorder(), b->DrawBottomBorder(), b->DrawLeftBorder(), b->DrawRightBorder()}),
              (std::array<bool, 4>{c.borders[0] != 0, c.borders[1] != 0, c.borders[2] != 0, c.borders[3] != 0}));
    EXPECT_EQ(b->BorderLine()->Color(), 0x0000FF);
    EXPECT_EQ(b->BorderLine()->Width(), 4);
    EXPECT_EQ(frame->Grid()->DrawHorizontalGrid(), c.grid[0] != 0);
    EXPECT_EQ(frame->Grid()->DrawVerticalGrid(), c.grid[1] != 0);
    EXPECT_DOUBLE_EQ(frame->Grid()->GridStep(), 250);
    EXPECT_EQ(frame->Grid()->GridLine()->Color(), 0x00FF00);
    const TVClass_SitePlanGridText* t = frame->GridText();
    // One legacy switch sets two new ones: the first drives left and right, the second top and
    // bottom.
    EXPECT_EQ(t->LeftGridText(), c.texts[0] != 0);
    EXPECT_EQ(t->RightGridText(), c.texts[0] != 0);
    EXPECT_EQ(t->TopGridText(), c.texts[1] != 0);
    EXPECT_EQ(t->BottomGridText(), c.texts[1] != 0);
    EXPECT_EQ(t->TextDecimals(), 2);
    EXPECT_EQ(t->Font()->FontSize(), 12);
    EXPECT_EQ(t->Font()->FontColor(), 0x123456u);
  }
}

TEST_F(LegacySceneImport, SitePlanSymbolScenesTakeSymbolColourAndSize) {
  TVClass_SitePlanSymbol::CreateRoot();
  // Each setting fixed (0) or read from a data field; the background mode decides the
  // transparency and the pen type whether the outline takes the symbol colour.
  struct Case {
    // fromData is used for symbol, colour and size alike, so a row has all three fixed or all
    // three read from data.
    quint8 fromData, backMode, penType;
  } cases[] = {{0, 0, 0}, {1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromData);
    TVLO_PScenen legacy;
    TVLP_LPSymDef& d = AddLegacy<TVLO_PScene>(legacy, VLOT_DrawSymbol, "symbol")->LPSymP;
    d.SymbolP.SymbTab = S("GEOSYMB");
    d.SymbolP.SymbNr = 41;
    d.SymbolP.SymbDraw.FillSign.SignColor = 0x00AA00;
    d.SymbolP.BackMode = c.backMode;
    d.SymType = c.fromData;
    // The field names are set in both rows. They must arrive as data sources even where the
    // setting is fixed and does not read from them.
    d.SymFld = S("SYMBOL");
    d.ColType = c.fromData;
    d.ColFld = S("COLOUR");
    d.WidType = c.fromData;
    d.WidFld = S("SIZE");
    // The legacy symbol has a single width, which becomes both the X and the Y size.
    d.SWide = 35;
    d.PenType = c.penType;
    auto scenes = TVClass_SitePlanScenes::CreateRoot();
    ImportLegacySitePlanScenes(&legacy, *scenes);
    ASSERT_EQ(scenes->Count(), 1);
    EXPECT_EQ(scenes->Scene(0)->SceneType(), 38);
    auto* symbol = dynamic_cast<TVClass_SitePlanSymbol*>(scenes->Scene(0)->SceneObject());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->SymbolType()->SymbTab(), S("GEOSYMB"));
    EXPECT_EQ(symbol->SymbolType()->Index(), 41);
    EXPECT_EQ(symbol->SymbolType()->ReadFromData(), c.fromData != 0);
    EXPECT_EQ(symbol->SymbolType()->DataSource(), S("SYMBOL"));
    EXPECT_EQ(symbol->ColorType()->Color(), 0x00AA00);
    EXPECT_EQ(symbol->ColorType()->ReadFromData(), c.fromData != 0);
    EXPECT_EQ(symbol->ColorType()->DataSource(), S("COLOUR"));
    // Mode 0 gives a transparent symbol, mode 1 one that is not.
    EXPECT_EQ(symbol->ColorType()->Transparent(), c.backMode == 0);
    EXPECT_EQ(symbol->SizeType()->SizeX(), 35);
    EXPECT_EQ(symbol->SizeType()->SizeY(), 35);
    EXPECT_EQ(symbol->SizeType()->ReadFromData(), c.fromData != 0);
    EXPECT_EQ(symbol->SizeType()->DataSource(), S("SIZE"));
    // Only pen type 0 lets the outline take the symbol colour; the second row has pen type 2 and
    // expects false.
    EXPECT_EQ(symbol->SymbolParams()->LineColorFromSymbol(), c.penType == 0);
  }
}

TEST_F(LegacySceneImport, TheMasterCrossSectionOfAGraphicTakesItsSettingsAndLine) {
  TVL_Coll graphic;
  graphic.SchnittParams = std::make_unique<TVLO_Schnitt>();
  // A shorthand for the object that the graphic owns; whatever is set through it is part of the
  // graphic that is imported below.
  TVLO_Schnitt& legacy = *graphic.SchnittParams;
  legacy.ScaleP.BSVerScale = 250;
  legacy.ScaleP.BSDrawVon = -2;
  legacy.ScaleP.BSDrawBis = 40;
  legacy.ScaleP.BSAutoScale = true;
  legacy.HorScale = 1000;
  legacy.Meridian = 9;
  legacy.PosX = 120;
  legacy.CutNN = true;
  legacy.CutNNValue = 35.5;
  legacy.CalcNNVar = S("$NN$");
  legacy.KonfLay = true;
  legacy.SchnittL = std::make_unique<TColl>();
  for (double x : {3500100.0, 3500400.0}) {
    auto* p = new TVLO_SLinePoint();
    p->RX = x;
    p->RY = 5600200;
    p->PrjID = S("P1");
    // The first point, at 3500100, gets -1 and the second, at 3500400, gets 7, so the location id
    // checked below belongs to one point only.
    p->LocID = x > 3500200 ? 7 : -1;
    legacy.SchnittL->Insert(p);
  }
  auto g = TVClass_Graphic::CreateRoot();
  ImportLegacyGraphic(graphic, *g);

  auto* section = g->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  TVClass_SectionParams* p = section->SectionParams();
  EXPECT_EQ(p->ScaleParams()->Scale(), 250u);
  EXPECT_DOUBLE_EQ(p->ScaleParams()->RangeFrom(), -2);
  EXPECT_DOUBLE_EQ(p->ScaleParams()->RangeTo(), 40);
  EXPECT_TRUE(p->ScaleParams()->AutoScale());
  // The legacy object was given no value for this switch, so it must stay off although the
  // automatic scale beside it is on. The page switch below is checked in the same way against the
  // layer switch.
  EXPECT_FALSE(p->ScaleParams()->UserBreak());
  EXPECT_DOUBLE_EQ(p->HorizontalScale(), 1000);
  EXPECT_DOUBLE_EQ(p->Meridian(), 9);
  EXPECT_EQ(p->XPosition(), 120);
  EXPECT_TRUE(p->CutAbsolute());
  EXPECT_DOUBLE_EQ(p->CutAbsoluteValue(), 35.5);
  EXPECT_EQ(p->CalculateAbsoluteVar(), S("$NN$"));
  EXPECT_TRUE(p->KonfigureLayers());
  EXPECT_FALSE(p->KonfigurePage());
  ASSERT_EQ(section->SectionPoints()->Count(), 2);
  EXPECT_DOUBLE_EQ(section->SectionPoints()->Point(1)->XCoord(), 3500400);
  EXPECT_EQ(section->SectionPoints()->Point(1)->LocationID(), 7);
  EXPECT_EQ(section->SectionPoints()->Point(0)->ProjectID(), S("P1"));
}

// Imports a section with scenes, boreholes and a project through the graphic, then imports into
// the same section again to show which lists are replaced and which grow.
TEST_F(LegacySceneImport, TheMasterCrossSectionTakesItsObjectsProjectsAndScenes) {
  TVL_Coll graphic;
  graphic.SchnittParams = std::make_unique<TVLO_Schnitt>();
  TVLO_Schnitt& legacy = *graphic.SchnittParams;
  legacy.Scenen = std::make_unique<TVLO_SScenen>();
  AddLegacy<TVLO_SScene>(*legacy.Scenen, 29, "log");
  AddLegacy<TVLO_SScene>(*legacy.Scenen, 30, "well");
  // Position kinds and the scenes each borehole shows (1-based scene ids).
  struct Case {
    const char* name;
    double x;
    // Kind 1 is a direct position and 2 a projection; 7 stands for a kind that the import does not
    // know and turns into spt_none.
    quint8 posArt;
    TSectionPositionType position;
    QList<qint32> used;
  } cases[] = {
      {"B1", 3500400, 1, spt_direct, {3, 50}},
      {"B2", 3500300, 2, spt_projection, {}},
      {"B3", 3500200, 7, spt_none, {1}},
  };
  legacy.BrgList = std::make_unique<TVLO_SchnittBrg>();
  for (const Case& c : cases) {
    auto* b = new TVLO_PSBrg();
    b->PrjID = S("P1");
    b->LocID = 4;
    b->ShortName = S(c.name);
    b->LongName = S(c.name) + S(" long");
    b->XCoord = c.x;
    b->YCoord = 5600000;
    // The corrected coordinates differ from the plain ones, so a mix-up of the two pairs would
    // show.
    b->XCoordKorr = c.x - 100;
    b->YCoordKorr = 20;
    b->VIXCoord = 1.5;
    b->VIYCoord = 2.5;
    b->Abschnitt = 2;
    b->ZBeg = 110;
    b->ZEnd = 80;
    b->PosArt = c.posArt;
    // One byte per scene id, with id n at index n - 1. For B1 the ids 3 and 50 set the bytes 2 and
    // 49, the latter being the last of the array; ids in the table must therefore stay within 1 to
    // 50.
    b->ScUse = QByteArray(50, 0);
    for (qint32 id : c.used) b->ScUse[id - 1] = 1;
    legacy.BrgList->Insert(b);
  }
  legacy.PrjList = std::make_unique<TColl>();
  auto* project = new TPJO_BasicPrjParam();
  project->PrjId = S("P1");
  project->PrjName = S("Harbour");
  legacy.PrjList->Insert(project);

  auto g = TVClass_Graphic::CreateRoot();
  ImportLegacyGraphic(graphic, *g);
  auto* section = g->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->SectionScenes()->Count(), 2);
  EXPECT_EQ(section->SectionScenes()->Scene(1)->SceneObjectType(), 15);
  TVClass_SectionObjects* objects = section->SectionObjects();
  ASSERT_EQ(objects->Count(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TVClass_SectionObject* o = nullptr;
    // Objects are looked up by short name, so the test does not depend on their order in the
    // section. The names in the table must be unique.
    for (qint32 i = 0; i < objects->Count(); ++i)
      if (objects->Object(i)->ShortName() == S(c.name)) o = objects->Object(i);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->LongName(), S(c.name) + S(" long"));
    EXPECT_EQ(o->ProjectID(), S("P1"));
    EXPECT_EQ(o->LocationID(), 4);
    EXPECT_DOUBLE_EQ(o->XCoord(), c.x);
    EXPECT_DOUBLE_EQ(o->YCoord(), 5600000);
    EXPECT_DOUBLE_EQ(o->XCalcCoord(), c.x - 100);
    EXPECT_DOUBLE_EQ(o->YCalcCoord(), 20);
    EXPECT_DOUBLE_EQ(o->XIntersectCoord(), 1.5);
    EXPECT_DOUBLE_EQ(o->YIntersectCoord(), 2.5);
    EXPECT_EQ(o->LineSection(), 2);
    EXPECT_DOUBLE_EQ(o->ZCoordB(), 110);
    EXPECT_DOUBLE_EQ(o->ZCoordE(), 80);
    EXPECT_EQ(o->PositionType(), c.position);
    // Turns the flags back into a list of ids, in the order the object holds them. B1 must still
    // show id 50 although the section has only two scenes.
    QList<qint32> ids;
    for (qint32 i = 0; i < o->SceneIDs()->Count(); ++i) ids << o->SceneIDs()->GetID(i);
    EXPECT_EQ(ids, c.used) << "the scenes imported with the section do not change what each object shows";
  }
  ASSERT_EQ(section->ProjectList()->Count(), 1);
  EXPECT_EQ(section->ProjectList()->Project(0)->PrjID(), S("P1"));
  EXPECT_EQ(section->ProjectList()->Project(0)->PrjName(), S("Harbour"));

  // A second import replaces objects and scenes and appends the projects.
  legacy.Scenen.reset();
  // A missing borehole list still empties the objects, unlike a missing scene list, which leaves
  // the scenes alone.
  legacy.BrgList.reset();
  ImportLegacySection(legacy, *section);
  EXPECT_EQ(section->SectionObjects()->Count(), 0);
  EXPECT_EQ(section->SectionScenes()->Count(), 2) << "no scene list leaves the scenes";
  // The project list was kept for the second import, so P1 is now there twice: projects are
  // appended without a check for duplicates.
  EXPECT_EQ(section->ProjectList()->Count(), 2);
}

// Takes the same kind of data through a stream, so reading the legacy objects is tested together
// with their import.
TEST_F(LegacySceneImport, TheMasterCrossSectionOfAGraphicStreamBringsItsBoreholesAndProjects) {
  // Needed before the load, which has to create the legacy objects from the stream; the other
  // tests build theirs directly in memory.
  RegisterLegacyStreamClasses();
  namespace ls = legacy_streams;
  // Stored in coordinate order; the position kinds direct, projected and unknown.
  const QList<ls::TSectionBorehole> boreholes = {
      {"P1", 4, "B1", 3500200, 5600000, 1, {3, 50}},
      {"P2", 5, "B2", 3500300, 5600100, 2, {}},
      {"P1", 6, "B3", 3500400, 5600200, 7, {1}},
  };
  auto g = TVClass_Graphic::CreateRoot();
  TVardokStream stream(ls::Graphic(15, "Section", {}, 0, ls::Section(boreholes, {{"P1", "Harbour"}, {"P2", "Dock"}})));
  // No import function is called here: loading the legacy stream into the graphic must itself end
  // in a converted section.
  g->LoadVardokClassFromStream(stream);
  auto* section = g->GetObjectAs<TVClass_Section>(8);
  ASSERT_NE(section, nullptr);
  TVClass_SectionObjects* objects = section->SectionObjects();
  ASSERT_EQ(objects->Count(), 3);
  // Runs parallel to the borehole table: entry i is the position expected for borehole i, for
  // kinds 1, 2 and 7.
  const TSectionPositionType positions[] = {spt_direct, spt_projection, spt_none};
  for (qint32 i = 0; i < 3; ++i) {
    const ls::TSectionBorehole& b = boreholes[i];
    SCOPED_TRACE(b.ShortName);
    const TVClass_SectionObject* o = nullptr;
    for (qint32 j = 0; j < objects->Count(); ++j)
      if (objects->Object(j)->ShortName() == S(b.ShortName)) o = objects->Object(j);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ProjectID(), S(b.Project));
    EXPECT_EQ(o->LocationID(), b.LocID);
    EXPECT_DOUBLE_EQ(o->XCoord(), b.X);
    // The 100 taken off here and the 110 below are not in the table; they must agree with what the
    // stream helper writes for each borehole. For B2 this gives 5600100 - 100 = 5600000.
    EXPECT_DOUBLE_EQ(o->YCalcCoord(), b.Y - 100);
    EXPECT_DOUBLE_EQ(o->ZCoordB(), 110);
    EXPECT_EQ(o->PositionType(), positions[i]);
    QList<qint32> ids;
    for (qint32 k = 0; k < o->SceneIDs()->Count(); ++k) ids << o->SceneIDs()->GetID(k);
    EXPECT_EQ(ids, b.Scenes);
  }
  ASSERT_EQ(section->ProjectList()->Count(), 2);
  // The projects keep the order of the stream, so the second one is P2.
  EXPECT_EQ(section->ProjectList()->Project(1)->PrjID(), S("P2"));
  EXPECT_EQ(section->ProjectList()->Project(1)->PrjName(), S("Dock"));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
