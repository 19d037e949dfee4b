// The settings of the log-like elements of older graphics, read through the graphic's
// stream loader and the legacy import of elements and section scenes.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "data/queries/selectors.h"
#include "graphics/document/graphic.h"
#include "graphics/document/legacy_graphic_import.h"
#include "graphics/elements/data/graphic_attributes.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/legacy/legacy_log_settings_import.h"
#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/value_axis.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/well_graphic_options.h"
#include "graphics/sections/crosssections/legacy_scene_import.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/vardok_stream.h"
#include "support/gui_test_main.h"
#include "support/legacy_graphic_streams.h"

namespace {

using S = QString;
namespace ls = legacy_streams;

// Each test builds a legacy record in memory or as stream bytes, runs the real import entry points
// on it and reads the settings back from the resulting element or scene. Most tests loop over a
// table of cases, one row per stored value and the setting it must turn into.
class LegacyLogSettingsImport : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share these registrations. The
  // tests don't call the settings import themselves; they reach it through ImportLegacyElement,
  // ImportLegacyGraphic, ImportLegacySectionScenes or the graphic's stream loader, so it has to be
  // installed before any of them runs.
  static void SetUpTestSuite() {
    // The element and settings classes of this program that the import creates.
    TVClass_DrawDepthScale::CreateRoot();
    TVClass_DrawWell::CreateRoot();
    TVClass_DrawDataSequence::CreateRoot();
    TVClass_Log::CreateRoot();
    TVClass_Samples::CreateRoot();
    TVClass_GWater::CreateRoot();
    TVClass_SymbolLog::CreateRoot();
    InitElementTests();
    RegisterLegacyStreamClasses();
    InstallLegacyLogSettingsImports();
  }
  // A section scene of the legacy kind, its record prepared by AFill, imported alone.
  template <class F>
  static std::unique_ptr<TVClass_SectionScenes> ImportScene(quint8 AType, F AFill) {
    // The legacy record is local and ends with this function, so whatever a test checks afterwards
    // comes from the returned scenes and not from the record.
    TVLO_SScenen legacy;
    legacy.SceneList = std::make_unique<TColl>();
    auto* scene = new TVLO_SScene();
    scene->ScType = AType;
    scene->ScName = S("scene");
    // The callback runs before the import, when kind and name are already set, so it only has to
    // fill the settings record that belongs to its scene kind.
    AFill(*scene);
    legacy.SceneList->Insert(scene);
    auto scenes = TVClass_SectionScenes::CreateRoot();
    ImportLegacySectionScenes(&legacy, *scenes);
    return scenes;
  }
  // Gives null both when the import made no scene or several and when the settings have another
  // class than C. One ASSERT_NE in the test therefore covers the scene count and the class chosen
  // for the kind. Keep the scenes in a local while using the result.
  template <class C>
  static C* SceneSettings(const TVClass_SectionScenes& AScenes) {
    return AScenes.Count() == 1 ? dynamic_cast<C*>(AScenes.Scene(0)->SceneObject()) : nullptr;
  }
};

TEST_F(LegacyLogSettingsImport, DepthScalesOfAGraphicStreamTakeTheirSettings) {
  // Only 1 and 2 have a direction of their own. 0 and 7 stand for the remaining values and both
  // must end up as absolute, so an unknown type doesn't stop the import.
  struct Case {
    quint8 type;
    TDepthScaleDirection direction;
  } cases[] = {{1, dsc_down}, {2, dsc_up}, {0, dsc_absolute}, {7, dsc_absolute}};
  QList<QByteArray> scales;
  // All cases go into one group as neighbouring scales, so element i of the loaded group has to
  // belong to cases[i]. The count check further down guards that pairing before the loop indexes
  // into the group.
  for (const Case& c : cases) scales << ls::DepthScale(10, 20, c.type, 2.5, 0x00FF00, QRect(100, 200, 900, 900));
  auto g = TVClass_Graphic::CreateRoot();
  TVardokStream s(ls::Graphic(15, "Scales", {ls::Group(3031, 20, QRect(100, 200, 900, 900), scales)}));
  g->LoadVardokClassFromStream(s);

  auto* group = dynamic_cast<TVClass_GraphicGroup*>(g->GetGraphicObjects()->Element(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GroupObjects()->Count(), qint32(std::size(cases)));
  for (qint32 i = 0; i < qint32(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].type);
    auto* scale = dynamic_cast<TVClass_DrawDepthScale*>(group->GroupObjects()->Element(i));
    ASSERT_NE(scale, nullptr);
    // The scale was written with 10 and the rectangle starts at 100 on the left, so the position
    // is 100 + 10 = 110.
    EXPECT_EQ(scale->Basic()->XPos(), 110);
    TVClass_DepthScale* p = scale->DrawParam();
    EXPECT_EQ(p->Axis()->Direction(), cases[i].direction);
    EXPECT_DOUBLE_EQ(p->Axis()->Step(), 2.5);
    // The parts, orientation, decimals, font size and draw type are not arguments of this test.
    // They come with the record ls::DepthScale writes or from the import and its defaults, so a
    // change there shows up here.
    EXPECT_EQ(p->Axis()->AnzahlTeil(), 5);
    EXPECT_EQ(p->Text()->TickOrientation(), dsto_left);
    EXPECT_EQ(p->Text()->AnzKomma(), 2);
    EXPECT_EQ(p->Text()->Schriftart()->FontSize(), 12);
    EXPECT_EQ(p->Graphic()->DrawType(), dsdt_simple);
    // The one colour passed to the stream helper reaches both the main and the help ticks, while
    // the axis line stays at 0.
    EXPECT_EQ(p->Graphic()->MainTick()->Line()->Color(), 0x00FF00);
    EXPECT_EQ(p->Graphic()->HelpTick()->Line()->Color(), 0x00FF00);
    EXPECT_EQ(p->Graphic()->AxisLine()->Color(), 0);
  }
}

TEST_F(LegacyLogSettingsImport, WellsTakeAConstantWidthOnlyWhenOneIsStored) {
  // A stored constant width of 3 becomes 30, ten times the legacy number, and switches the
  // constant width on. A stored 0 means that none was set: the switch is off and the width is the
  // one a new well has, which is read from such a well so that the row follows a changed default.
  struct Case {
    quint8 constant;
    bool useConstant;
    quint16 width;
  } cases[] = {{3, true, 30}, {0, false, TVClass_Well::CreateRoot()->WellHorScale()->ConstantWide()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constant);
    TVLO_EAusbau legacy;
    legacy.Ident = VLOT_DrawWell;
    // The base position adds the ground level to the top of this rectangle: 6 + 4 = 10. Both parts
    // are non-zero and differ, so dropping either one would fail the check.
    legacy.InnRect = QRect(QPoint(5, 6), QPoint(50, 60));
    legacy.GOKBeg = 4;
    legacy.DrawParam.ASBHorScale = 20;
    legacy.DrawParam.ASBHorConst = c.constant;
    // The legacy flag hides and the new option draws, so the value is inverted: true here must
    // give false for DrawSpecialCasing.
    legacy.DrawParam.HideSEinb = true;
    legacy.DrawParam.ASBLineWide = 3;
    legacy.DrawParam.DrawVersion = S("final");
    auto g = TVClass_Graphic::CreateRoot();
    // The element is created for the object list of g, so g is declared in the same loop body and
    // lives until the checks on the element are done.
    auto* well = dynamic_cast<TVClass_DrawWell*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->Basic()->BasePY(), 10) << "the inner rectangle's top and the ground level";
    TVClass_Well* p = well->WellParams();
    EXPECT_EQ(p->WellHorScale()->Scale(), 20);
    EXPECT_EQ(p->WellHorScale()->UseConstantWide(), c.useConstant);
    EXPECT_EQ(p->WellHorScale()->ConstantWide(), c.width);
    EXPECT_EQ(p->WellSourceOptions()->WellSource_VersionName(), S("final"));
    EXPECT_TRUE(p->WellGraphicOptions()->DrawBorehole());
    EXPECT_FALSE(p->WellGraphicOptions()->DrawSpecialCasing());
    // The line width is taken over unscaled, 3 stays 3, unlike the constant width above with its
    // factor of ten.
    EXPECT_EQ(p->WellGraphicOptions()->Lines()->CasingLineOptions()->Width(), 3);
  }
}

TEST_F(LegacyLogSettingsImport, LogScenes) {
  // The upper fields are what the legacy scene stores, the lower ones what the import must make of
  // them. Each row varies query type, sign, table type, text angle and the automatic table
  // together, so a failing row names a combination and the failing line tells which setting is
  // wrong.
  struct Case {
    const char* what;
    bool auto_;
    quint8 queryType, signArt, tableType;
    qint32 escapement;
    // Expected
    const char* source;
    TLayerQueryType layerQuery;
    TLayerQueryOperationType operation;
    TLayerSignType sign;
    TLogTableType table;
    bool centred;
  } cases[] = {
      {"single query, turned text", false, 1, 3, 2, 900, "Layers", dloglqt_singlequery, dloglct_classification,
       dlogst_maincols, dlogtt_roundrectangle, true},
      {"generalisation", false, 2, 5, 3, 0, "Layers", dloglqt_operation, dloglct_generalisation, dlogst_mainprozent,
       dlogtt_circle, false},
      {"profile type, found table", true, 3, 9, 0, 0, "", dloglqt_operation, dloglct_profiletype, dlogst_auto,
       dlogtt_table, false},
      {"classification", false, 0, 1, 7, 0, "Layers", dloglqt_operation, dloglct_classification, dlogst_merge,
       dlogtt_table, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene kind decides which settings class comes out, and with it which part of the record
    // counts: 29 gives a log from DinColP. The other tests use 33 for samples, 32 for ground water
    // and 40 for a symbol log.
    const auto scenes = ImportScene(29, [&](TVLO_SScene& L) {
      TVLPG_EDinColDP& p = L.DinColP;
      // The table name is filled in every row. With ActTabAuto set the expected source is
      // nevertheless empty, so the flag wins over a stored name.
      p.ActTabDesc = S("Layers");
      p.ActTabAuto = c.auto_;
      p.SVQueryType = c.queryType;
      p.SVQueryField = S("SCHICHT.PETRO");
      p.SVQuerySign.SignNr1 = 12;
      p.SVQuerySign.PenCol = 0xFF;
      p.SVQueryID = 4;
      p.SignSVQuery = true;
      p.TrcDrvBSArt = c.signArt;
      p.TabUmrType = c.tableType;
      p.TrcDrvBSWide = 250;
      // Another inverted flag: true here means that DrawLayers must be false.
      p.NoDrawCol = true;
      p.ColDrawType = 1;
      // This colour is expected in two places, at the boundaries of the main layers and at the
      // bottom line of the special elements.
      p.LNGrenze.PenColor = 0xFF0000;
      // Only the low byte of the pen width counts. 0x0102 is 258 as a whole number, yet the side
      // lines must get a width of 2.
      p.LNRand.PenWidth = 0x0102;
      // A negative height in a Windows font record is the character height in pixels. At 96 dots
      // per inch 16 pixels are 16 * 72 / 96 = 12 points, the font size checked below.
      p.TXFont.lfHeight = -16;
      // Font records give the text angle in tenths of a degree, so 900 is text turned by 90
      // degrees. That row alone expects the alignment value 6.
      p.TXFont.lfEscapement = c.escapement;
      p.TXFormel = S("$PETRO$");
      // Opaque text turns into a font that is not transparent, so this flag is inverted as well.
      p.TXFontOpaque = true;
    });
    TVClass_Log* log = SceneSettings<TVClass_Log>(*scenes);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->LogDataSource()->DataSource(), S(c.source));
    EXPECT_EQ(log->LogDataSource()->SignSourceType(), dlogsst_query);
    TVClass_LogLayerQuery* query = log->LogDataSource()->LayerQuery();
    EXPECT_EQ(query->LayerQueryType(), c.layerQuery);
    // The operation type is compared only if the query is an operation; for the single query the
    // table's value is just a filler. The operation ID and the single query's field and sign are
    // checked in every row, because the import carries both halves over whichever one is active.
    if (c.layerQuery == dloglqt_operation) { EXPECT_EQ(query->LayerQueryOperation()->OperationType(), c.operation); }
    EXPECT_EQ(query->LayerQueryOperation()->OperationID(), 4);
    EXPECT_EQ(query->LayerSingleQuery()->QueryField(), S("SCHICHT.PETRO"));
    EXPECT_EQ(query->LayerSingleQuery()->QuerySign()->GetSignDefs()->GetMainSign1()->Index(), 12);
    EXPECT_EQ(query->LayerSingleQuery()->QuerySign()->GetColors()->SignColor(), 0xFF);
    TVClass_LogGraphic* graphic = log->LogGraphic();
    EXPECT_EQ(graphic->DrawType(), dlogdt_Borhole);
    TVClass_LogLayers* layers = graphic->LogBorhole()->LogLayers();
    EXPECT_FALSE(layers->DrawLayers());
    // With 250 stored, the width must arrive unchanged and the automatic width must be off.
    EXPECT_FALSE(layers->LogWidthAuto());
    EXPECT_EQ(layers->LogWidth(), 250);
    EXPECT_EQ(layers->MainLayers()->LayerSign()->SignType(), c.sign);
    EXPECT_EQ(layers->MainLayers()->LayerBorders()->Boundaries()->Color(), 0xFF0000);
    EXPECT_EQ(layers->MainLayers()->LayerBorders()->Sides()->Width(), 2) << "the low byte";
    EXPECT_EQ(graphic->LogSpecialElements()->LogLines()->BottomLine()->Color(), 0xFF0000);
    EXPECT_EQ(graphic->LogTable()->TableType(), c.table);
    EXPECT_EQ(log->LogText()->LogTextMacro()->TextMacro(), S("$PETRO$"));
    TVClass_Font* font = log->LogText()->Schriftart();
    EXPECT_EQ(font->FontSize(), 12);
    EXPECT_FALSE(font->Transparent());
    // Text that is not turned keeps the alignment of a new log, so the expected value is taken
    // from one instead of being written down here.
    if (c.centred)
      EXPECT_EQ(font->TextAlign(), 6);
    else
      EXPECT_EQ(font->TextAlign(), TVClass_Log::CreateRoot()->LogText()->Schriftart()->TextAlign());
  }
}

TEST_F(LegacyLogSettingsImport, SampleScenesWithoutTicksDrawNoTableLines) {
  // The flag drives two stored fields at once, the tick switch and the height, so the test covers
  // two combinations: no ticks with height 0, and ticks with height 40.
  for (const bool ticks : {false, true}) {
    SCOPED_TRACE(ticks);
    const auto scenes = ImportScene(33, [&](TVLO_SScene& L) {
      TVLPG_EProbenDP& p = L.ProbenP;
      p.PrbDrawType = 1;
      p.PBArten = S("KP;GP");
      p.TXAnstrich = ticks;
      // A height of 0 means that the rectangle follows the sample interval, so UseIntervallHeight
      // is expected to be true. With 40 it is false and the 40 is taken over as the rectangle
      // height.
      p.TrcDrvPBHigh = ticks ? 40 : 0;
      p.TXFormel = S("$NR$");
      // All three lines get a visible style of 2 in both runs. A style of 0 in the table must
      // therefore come from the import clearing it, not from an empty record.
      for (TVLBT_BaseLineParam* line : {&p.LNGrenze, &p.LNRand, &p.LNAnstrich}) line->PenInd = 2;
    });
    TVClass_Samples* samples = SceneSettings<TVClass_Samples>(*scenes);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->SampleSourceOptions()->Probenarten(), S("KP;GP"));
    EXPECT_EQ(samples->SampleDrawType()->DrawType(), dsmpdt_graphic);
    TVClass_SampleGraphic* graphic = samples->SampleDrawType()->SampleGraphicOptions()->SampleGraphic();
    EXPECT_EQ(graphic->UseIntervallHeight(), !ticks);
    if (ticks) { EXPECT_EQ(graphic->RectangleHeight(), 40); }
    TVClass_SampleTable* table = samples->SampleDrawType()->SampleTable();
    for (TVClass_Line* line : {table->Boundaries(), table->Sides(), table->Ticks()}) EXPECT_EQ(line->Style(), ticks ? 2 : 0);
    // The depth tick outside the table keeps its style even in the run without ticks, so clearing
    // the table lines must not touch it.
    EXPECT_EQ(samples->SampleDrawType()->SampleGraphicOptions()->DepthTick()->Style(), 2);
    EXPECT_EQ(samples->SampleText()->SampleTextMacro()->TextType(), dstmt_user);
    EXPECT_EQ(samples->SampleText()->SampleTextMacro()->TextMacro(), S("$NR$"));
  }
}

TEST_F(LegacyLogSettingsImport, DataSequencesGetOneSeriesWithTheirAxesAndLayout) {
  // Types 0 and 4 both draw symbols, but only 4 turns the table values off. The logarithmic row
  // expects a step of 3 in place of the stored 2.5, on the axis as well as on the series.
  struct Case {
    quint8 typVerb;
    bool logScale;
    TDataSeqDrawType drawType;
    bool tableValues;
    double step;
  } cases[] = {
      {1, false, dsqdt_Curve, true, 2.5}, {2, false, dsqdt_bar, true, 2.5}, {3, true, dsqdt_table, true, 3},
      {4, false, dsqdt_symbols, false, 2.5}, {0, false, dsqdt_symbols, true, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typVerb);
    TVLO_ESondi legacy;
    legacy.Ident = VLOT_DrawDataSequence;
    legacy.InnRect = QRect(QPoint(7, 9), QPoint(70, 90));
    TVLPG_ESondiDP& p = legacy.DrawParam;
    p.SondiName = S("Water content");
    p.PBArten = S("KP");
    p.SOTypVerb = c.typVerb;
    // The way the two line colours are spread over axes and grids is checked with this flag set;
    // no row has it false.
    p.SOWertWHor = true;
    p.SOHorStep = 2.5;
    p.SOHorKomma = 3;
    p.SOHorLogScale = c.logScale;
    // The distance is converted by a factor of ten: 12 becomes a UserAbstCMM of 120.
    p.SOHorAbstand = 12;
    p.SOVerStep = 5;
    p.SOHeaderDraw = true;
    // The two colours differ so that swapped directions are noticed. 0xFF from the vertical main
    // line must reach the top left parameter axis and the horizontal grid. 0xFF00 from the
    // horizontal one must reach the bottom right ticks, the depth axis and the vertical grid.
    p.SOVerMainLine.PenColor = 0xFF;
    p.SOHorMainLine.PenColor = 0xFF00;
    // The name of a second parameter is enough to turn the link on; the test sets no separate
    // switch for it.
    p.SecSondiName = S("Density");
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawDataSequence*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Basic()->BasePX(), 7);
    TVClass_DataSeq* seq = e->SOParams();
    // Stops the test if the count is wrong, since everything below reads series 0. A count of 2
    // would mean that the imported series was added behind the default one.
    ASSERT_EQ(seq->Serien()->Count(), 1) << "the default series is replaced";
    TVClass_DataSeqSerie* serie = seq->Serien()->Serie(0);
    EXPECT_EQ(serie->ParamDef()->ParamName(), S("Water content"));
    EXPECT_EQ(serie->ParamDef()->Probenarten(), S("KP"));
    EXPECT_EQ(serie->Graphic()->DrawType(), c.drawType);
    EXPECT_EQ(serie->Graphic()->Tabelle()->DrawValues(), c.tableValues);
    EXPECT_TRUE(serie->Graphic()->Link()->UseLink());
    EXPECT_EQ(serie->Graphic()->Link()->ParamDef()->ParamName(), S("Density"));
    TVClass_ValueAxisParams* scale = seq->ParameterAchse()->Skala();
    EXPECT_DOUBLE_EQ(scale->Step(), c.step);
    EXPECT_EQ(scale->LogScale(), c.logScale);
    EXPECT_EQ(scale->UserAbstCMM(), 120);
    EXPECT_DOUBLE_EQ(serie->ParamAxisSerie()->Step(), c.step) << "the series take the axis as their master";
    EXPECT_EQ(seq->ParameterAchse()->Darstellung()->TopLeft()->AxisLine()->Color(), 0xFF);
    EXPECT_EQ(seq->ParameterAchse()->Darstellung()->BottomRight()->MainTick()->Line()->Color(), 0xFF00);
    EXPECT_DOUBLE_EQ(seq->TiefenAchse()->Skala()->Step(), 5);
    EXPECT_EQ(seq->TiefenAchse()->Darstellung()->TopLeft()->AxisLine()->Color(), 0xFF00);
    EXPECT_EQ(seq->Layout()->Gitter()->GridHor()->MainLine()->Color(), 0xFF);
    EXPECT_EQ(seq->Layout()->Gitter()->GridVer()->MainLine()->Color(), 0xFF00);
    EXPECT_TRUE(seq->Layout()->SeqCaption()->DrawCaption());
  }
}

TEST_F(LegacyLogSettingsImport, DataSequencesTakeTheFirstDataSelectionOfEachParameter) {
  // Names of the legacy data selections of the main and the linked parameter; the first
  // of each list is taken, a missing or empty list leaves the default.
  struct Case {
    const char* label;
    QStringList main, linked;
    const char* mainName;
    const char* linkedName;
  } cases[] = {
      {"none", {}, {}, "", ""},
      {"one each", {"Summer"}, {"Winter"}, "Summer", "Winter"},
      {"first of two", {"Summer", "Autumn"}, {}, "Summer", ""},
  };
  // Tells a missing list, which is a null pointer, from a list that exists but has no entries. The
  // import has to cope with both.
  const auto selections = [](const QStringList& ANames, bool AMissing) {
    std::unique_ptr<TIVO_Selections> list;
    if (AMissing) return list;
    list = std::make_unique<TIVO_Selections>();
    for (const QString& name : ANames) {
      auto* s = new TIVO_DatSelection();
      s->IV_Name = name;
      list->Insert(s);
    }
    return list;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TVLO_ESondi legacy;
    legacy.Ident = VLOT_DrawDataSequence;
    legacy.DrawParam.SondiName = S("Water content");
    legacy.DrawParam.SecSondiName = S("Density");
    // An empty list for the main parameter when there are no names, none at all for the link.
    legacy.DrawParam.MessSelections = selections(c.main, false);
    // The third row therefore has a filled main list and no linked list at all, and the first row
    // combines an empty list with a missing one.
    legacy.DrawParam.SecMessSelections = selections(c.linked, c.linked.isEmpty());
    auto g = TVClass_Graphic::CreateRoot();
    auto* e = dynamic_cast<TVClass_DrawDataSequence*>(ImportLegacyElement(legacy, *g->GetGraphicObjects()));
    ASSERT_NE(e, nullptr);
    TVClass_DataSeqSerie* serie = e->SOParams()->Serien()->Serie(0);
    EXPECT_EQ(serie->ParamDef()->PreSelection()->SelectionName(), S(c.mainName));
    EXPECT_EQ(serie->Graphic()->Link()->ParamDef()->PreSelection()->SelectionName(), S(c.linkedName));
  }
}

TEST_F(LegacyLogSettingsImport, TheFirstLegacyObjectTypeBindsTheGraphicAttributes) {
  // The result is dropped; the call is made for its effect, like those in SetUpTestSuite, and
  // comes before the graphics whose attributes are cast to this class.
  TVClass_GraphicAttributes::CreateRoot();
  // The object types of the legacy definitions; "" for no definitions at all.
  struct Case {
    const char* label;
    bool present;
    QStringList types;
    const char* descriptor;
    quint32 options;
  } cases[] = {
      {"no definitions", false, {}, "KEEP", 9},
      {"no object types", true, {}, "KEEP", 9},
      {"two object types", true, {"BH", "WELL"}, "BH", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TVL_Coll legacy;
    if (c.present) {
      auto ltp = std::make_unique<TLTO_LTP>();
      ltp->LTP_LocTypes = std::make_unique<TColl>();
      for (const QString& descriptor : c.types) {
        auto* type = new TLTO_LocType();
        type->Descriptor = descriptor;
        type->DisplayName = descriptor + S(" name");
        // The types differ in their options as well as in their names, so BH with 5 proves that
        // both values come from the first entry; 7 would betray the second.
        type->LTypeOptions = descriptor == S("BH") ? 5 : 7;
        ltp->LTP_LocTypes->Insert(type);
      }
      // Skipped for the row without definitions, so there the import meets an unset AttributeDef.
      // The row without types gets definitions with an empty list instead.
      legacy.AttributeDef = std::move(ltp);
    }
    auto g = TVClass_Graphic::CreateRoot();
    auto* attributes = dynamic_cast<TVClass_GraphicAttributes*>(g->GetGraphicAttributes());
    ASSERT_NE(attributes, nullptr);
    // Marks the attributes before the import. If there is no object type to bind, KEEP and 9 must
    // survive, which also rules out a reset to defaults.
    attributes->ObjectTypeDescription()->SetDescriptor(S("KEEP"));
    attributes->ObjectTypeDescription()->SetOptions(9);
    ImportLegacyGraphic(legacy, *g);
    EXPECT_EQ(attributes->ObjectTypeDescription()->Descriptor(), S(c.descriptor));
    EXPECT_EQ(attributes->ObjectTypeDescription()->Options(), c.options);
  }
}

TEST_F(LegacyLogSettingsImport, GroundWaterAndSymbolLogScenes) {
  const auto water = ImportScene(32, [](TVLO_SScene& L) {
    // As with the logs, the automatic table wins: the stored name is dropped and the data source
    // stays empty.
    L.GrundwP.ActTabAuto = true;
    L.GrundwP.ActTabDesc = S("ignored");
    L.GrundwP.GWText2 = true;
    L.GrundwP.TXKomma = 3;
    L.GrundwP.GWDRColor = 0xFF0000;
    L.GrundwP.GWASColor = 0xFF;
  });
  TVClass_GWater* w = SceneSettings<TVClass_GWater>(*water);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GWaterDataSource()->DataSource(), S());
  EXPECT_TRUE(w->TextOptions()->DrawDataExt());
  EXPECT_EQ(w->TextOptions()->Decimals(), 3);
  // The record doesn't ask for opaque text here, so the font must be transparent, the reverse of
  // the log scenes.
  EXPECT_TRUE(w->TextOptions()->Schriftart()->Transparent());
  EXPECT_EQ(w->GraphicOptions()->Symbols()->Color(), 0xFF0000);
  EXPECT_EQ(w->GraphicOptions()->Ticks()->Color(), 0xFF);

  const auto special = ImportScene(40, [](TVLO_SScene& L) {
    // Here the automatic table is not switched on, so the stored name must come through.
    L.SonderP.ActTabDesc = S("Special");
    L.SonderP.SpezCode = 21;
    L.SonderP.DrawColor = 0x00FF00;
  });
  TVClass_SymbolLog* s = SceneSettings<TVClass_SymbolLog>(*special);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->SymbolLogDataSource()->DataSource(), S("Special"));
  EXPECT_EQ(s->SymbolLogDataSource()->GroupCode(), 21);
  EXPECT_EQ(s->LineType()->Color(), 0x00FF00);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
