// The settings trees of the columns beside a log: depth scale, symbol log, samples,
// ground water and well. Their defaults and what a stored tree keeps or drops, the
// font clipboard of the text settings, the translated sample macro, the well's
// horizontal scale in other units and the editor trees that follow the switches.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/classes/localize_strings.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/elements/symbol_log_settings.h"
#include "graphics/logs/elements/well_settings.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/well_graphic_options.h"
#include "graphics/reports/table_selection.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "support/message_suite.h"
#include "support/reloaded.h"
#include "support/test_tree_handlers.h"

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }

namespace {

// Each test builds a settings tree with CreateRoot, reads its defaults through the getters,
// changes single values and compares them again on the second object that Reloaded returns. Where
// a switch decides what the editor shows, Tree lists the nodes directly below a root. Most state
// is local to a test. The exception is the global unit system, which TheWell frees, rebuilds and
// frees again, so a test that needs one has to create it itself.
class LogColumnSettings : public MessageSuite {
 protected:
  // The editor's tree below the root, "parent class/class".
  static QStringList Tree(TV_Vardok& ARoot) {
    // Stands in for the editor: the root reports its nodes to it, and they are read back from
    // Nodes as text in the order they were recorded.
    TClassNodeRecorder recorder;
    ARoot.TreeViewUI_AddRootClassTree(&recorder);
    // The recorder ends with this call while ARoot lives on, so the tree is disconnected first,
    // the children before the root. Samples calls Tree twice on the same object and relies on
    // this.
    ARoot.TreeViewUI_ClearChildsConnection();
    ARoot.TreeViewUI_ClearConnection();
    QStringList direct;
    // The slash belongs to the prefix. Without it a class whose name merely begins like the
    // root's, as TVClass_WellText begins like TVClass_Well, would count as the root and its
    // children would be listed too.
    for (const QString& n : recorder.Nodes)
      if (n.startsWith(ARoot.ClassName() + QLatin1Char('/'))) direct << n.section(QLatin1Char('/'), 1);
    return direct;
  }
};

TEST_F(LogColumnSettings, ANewDepthScale) {
  const auto scale = TVClass_DepthScale::CreateRoot();
  const TVClass_DepthScaleAxis* axis = scale->Axis();
  EXPECT_EQ(axis->Direction(), dsc_down);
  EXPECT_FALSE(axis->UserRange());
  EXPECT_DOUBLE_EQ(axis->Step(), 1);
  EXPECT_EQ(axis->AnzahlTeil(), 0);
  EXPECT_FALSE(axis->UseAnzahlHaupt());
  // The count has its default of 2 even though the switch that makes use of it is off.
  EXPECT_EQ(axis->AnzahlHaupt(), 2);
  EXPECT_EQ(axis->ScaleAxisUnit(), su_m);
  EXPECT_EQ(scale->Text()->AnzKomma(), 1);
  EXPECT_EQ(scale->Text()->TickOrientation(), dsto_right);
  EXPECT_FALSE(scale->Text()->StartValueAtTop());
  const TVClass_DepthScaleGraphic* graphic = scale->Graphic();
  EXPECT_EQ(graphic->DrawType(), dsdt_simple);
  EXPECT_EQ(graphic->RectangleWidth(), 10);
  EXPECT_EQ(graphic->MainTick()->TickLength(), 10);
  EXPECT_EQ(graphic->HelpTick()->TickLength(), 15);
  EXPECT_TRUE(graphic->HelpTick()->AutoLength());
  EXPECT_EQ(scale->GetClassChangeMsg(), 202);
  EXPECT_EQ(graphic->HelpTick()->HelpClassID(), 1936);

  // Stored values stay, also those that equal no default.
  scale->Axis()->SetStep(0.5);
  scale->Axis()->SetDirection(dsc_absolute);
  // Zero is a value of its own here and not a sign for "not set". The defaults are 15 for this
  // length and 1 for the decimals, so a load that took 0 as missing would bring those back.
  scale->Graphic()->HelpTick()->SetTickLength(0);
  scale->Text()->SetAnzKomma(0);
  const auto back = Reloaded(*scale);
  EXPECT_DOUBLE_EQ(back->Axis()->Step(), 0.5);
  EXPECT_EQ(back->Axis()->Direction(), dsc_absolute);
  EXPECT_EQ(back->Graphic()->HelpTick()->TickLength(), 0);
  EXPECT_EQ(back->Text()->AnzKomma(), 0);

  // A cross section's height range becomes the user range, top first.
  back->Axis()->CheckCrossSectionHeight(80, 120);
  // The switch was off by default and is turned on by the call. The arguments come as 80, 120 and
  // are stored the other way round, 120 in RangeFrom and 80 in RangeTo.
  EXPECT_TRUE(back->Axis()->UserRange());
  EXPECT_DOUBLE_EQ(back->Axis()->RangeFrom(), 120);
  EXPECT_DOUBLE_EQ(back->Axis()->RangeTo(), 80);
}

TEST_F(LogColumnSettings, AStoredAxisItemSevenIsDropped) {
  auto axis = TVClass_DepthScaleAxis::CreateRoot();
  // The axis has no setter for item 7, so the test creates the property by number and then fills
  // it, in that order.
  axis->InitProperty<TV_PropertyByte>(7);
  axis->SetPVByte(7, 9);
  axis->SetAnzahlTeil(4);
  // Proves that the 9 is really there before saving. Otherwise the 0 read after the reload would
  // say nothing about dropping it.
  ASSERT_EQ(axis->GetPVByte(7), 9);
  const auto back = Reloaded(*axis);
  EXPECT_EQ(back->GetPVByte(7), 0);
  // A neighbouring item comes through the same load unchanged, so dropping item 7 does not disturb
  // the rest.
  EXPECT_EQ(back->AnzahlTeil(), 4);
  // Stored again it is the axis without the item.
  auto plain = TVClass_DepthScaleAxis::CreateRoot();
  plain->SetAnzahlTeil(4);
  // A getter that returns 0 cannot tell a missing item from one that holds 0. Comparing the saved
  // bytes with those of an axis that never had the item can.
  TVardokStream a, b;
  back->SaveVardokClassToStream(a);
  plain->SaveVardokClassToStream(b);
  EXPECT_EQ(a.Data(), b.Data());
}

TEST_F(LogColumnSettings, AFontPastedIntoTheTextSettings) {
  const auto depthText = TVClass_DepthScaleText::CreateRoot();
  const auto waterText = TVClass_GWaterTextOptions::CreateRoot();
  auto font = TVClass_Font::CreateRoot();
  // The name serves as a marker: it is found again in the settings' own font once the paste has
  // worked.
  font->SetPVString(1, QStringLiteral("Courier"));
  struct Target {
    TV_Vardok* settings;
    TVClass_Font* own;
  } targets[] = {{depthText.get(), depthText->Schriftart()}, {waterText.get(), waterText->Schriftart()}};
  // Both kinds of text settings must behave alike. Each is first asked what it accepts and then
  // given the font. The same font object goes to both, so a paste has to copy its values and leave
  // the object with the test.
  for (const Target& t : targets) {
    TTV_ClipboardInfo info;
    t.settings->GetClipboardInfo(TVClass_Font::StaticClass(), info);
    EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
    EXPECT_EQ(info.ItemClassName, QStringLiteral("Font"));
    // A fresh record for the second question, so that the paste flag set by the first answer
    // cannot be mistaken for an answer about the line.
    TTV_ClipboardInfo none;
    t.settings->GetClipboardInfo(TVClass_Line::StaticClass(), none);
    EXPECT_FALSE(none.ClipboardInfo.Contains(tclpo_PasteClass));
    t.settings->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
    // The pointer was taken before the paste, so this expects the font already inside the settings
    // to be filled, not exchanged for another object.
    EXPECT_EQ(t.own->GetPVString(1), QStringLiteral("Courier"));
  }
  // Any other pasted object is taken by the settings themselves.
  auto other = TVClass_DepthScaleText::CreateRoot();
  // 3 differs from the default of 1 seen in ANewDepthScale, so the check below can succeed only if
  // the value was taken over.
  other->SetAnzKomma(3);
  depthText->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(depthText->AnzKomma(), 3);
}

TEST_F(LogColumnSettings, SymbolLogAndGroundWater) {
  const auto symbols = TVClass_SymbolLog::CreateRoot();
  const TVClass_SymbolLogDataSource* source = symbols->SymbolLogDataSource();
  EXPECT_EQ(source->GroupCode(), 16);
  EXPECT_EQ(source->MFrameObjIndex(), 1);
  EXPECT_FALSE(source->UseComponentData());
  EXPECT_TRUE(source->ShowInLegend());
  EXPECT_EQ(source->SymbolLogTRC(), 0);
  EXPECT_EQ(symbols->LineType()->HelpClassID(), 1319);

  const auto water = TVClass_GWater::CreateRoot();
  EXPECT_EQ(water->GWaterDataSource()->MFrameObjIndex(), 1);
  const TVClass_GWaterGraphicOptions* g = water->GraphicOptions();
  EXPECT_TRUE(g->DrawTicks());
  EXPECT_TRUE(g->AutoXWide());
  EXPECT_TRUE(g->DrawSymbol());
  EXPECT_TRUE(g->DrawToLeft());
  EXPECT_FALSE(g->SymbolColorFromDictionary());
  EXPECT_TRUE(g->ShowInLegend());
  EXPECT_EQ(g->Ticks()->HelpClassID(), 45);
  TVClass_GWaterTextOptions* t = water->TextOptions();
  EXPECT_EQ(t->Decimals(), 2);
  EXPECT_FALSE(t->AbsoluteDepth());
  // DrawAText is false only when depth, data and extended data texts are all off.
  for (int bits = 0; bits < 8; ++bits) {
    // Bit 0 stands for depth, bit 1 for data and bit 2 for extended data, which runs through all
    // eight combinations. With bits = 4 just the extended data text is on, and DrawAText must
    // already be true. The number is printed on failure to name the combination.
    t->SetDrawDepth(bits & 1);
    t->SetDrawData(bits & 2);
    t->SetDrawDataExt(bits & 4);
    EXPECT_EQ(t->DrawAText(), bits != 0) << bits;
  }
}

TEST_F(LogColumnSettings, Samples) {
  const auto samples = TVClass_Samples::CreateRoot();
  const TVClass_SampleSourceOptions* source = samples->SampleSourceOptions();
  EXPECT_EQ(source->SampleBeginField(), QStringLiteral("INVZBEG"));
  EXPECT_EQ(source->SampleEndField(), QStringLiteral("INVZEND"));
  EXPECT_EQ(source->MFrameObjIndex(), 1);
  EXPECT_FALSE(source->ProbenartenExl());
  // An assertion that ends the test, because the selection is dereferenced further down.
  ASSERT_NE(source->Selection(), nullptr);
  const TVClass_SampleGraphic* graphic = samples->SampleDrawType()->SampleGraphicOptions()->SampleGraphic();
  EXPECT_TRUE(graphic->DrawColors());
  EXPECT_TRUE(graphic->DrawTicks());
  EXPECT_FALSE(graphic->DrawIntervall());
  EXPECT_EQ(graphic->RectangleWidth(), 20);
  EXPECT_EQ(graphic->RectangleHeight(), 25);
  EXPECT_EQ(graphic->SymbolPosition(), dsmpsp_center);
  EXPECT_TRUE(graphic->ShowInLegend());
  const TVClass_SampleTextOptions* text = samples->SampleText()->SampleTextOptions();
  EXPECT_TRUE(text->DrawData());
  EXPECT_EQ(text->TextAlignTRC(), 3);
  EXPECT_FALSE(text->AllowOverlapping());
  EXPECT_EQ(samples->SampleText()->SampleTextMacro()->TextType(), dstmt_default);

  // Stored depth fields and selection stay; an empty field name stays empty.
  samples->SampleSourceOptions()->SetSampleBeginField(QString());
  samples->SampleSourceOptions()->Selection()->SetExpressionMacro(QStringLiteral("KIND='A'"));
  // The begin field defaults to INVZBEG. It was set to an empty string above, so the reload shows
  // whether an empty name is kept or replaced by the default.
  const auto back = Reloaded(*samples);
  EXPECT_TRUE(back->SampleSourceOptions()->SampleBeginField().isEmpty());
  EXPECT_EQ(back->SampleSourceOptions()->Selection()->ExpressionMacro(), QStringLiteral("KIND='A'"));

  // The drawing form chooses the settings shown.
  EXPECT_EQ(Tree(*samples->SampleDrawType()), QStringList{QStringLiteral("TVClass_SampleGraphicOptions")});
  // Switching the form changes the child node from the graphic options to the table, without
  // rebuilding the object.
  samples->SampleDrawType()->SetDrawType(dsmpdt_table);
  EXPECT_EQ(Tree(*samples->SampleDrawType()), QStringList{QStringLiteral("TVClass_SampleTable")});
  // The list stays at three entries whatever the drawing form is, since the table or graphic
  // options lie one level deeper, below TVClass_SampleDrawType.
  EXPECT_EQ(Tree(*samples), (QStringList{QStringLiteral("TVClass_SampleSourceOptions"),
                                         QStringLiteral("TVClass_SampleDrawType"), QStringLiteral("TVClass_SampleText")}));
}

TEST_F(LogColumnSettings, TheSampleMacroIsTranslated) {
  auto samples = TVClass_Samples::CreateRoot();
  TVClass_SampleTextMacro* macro = samples->SampleText()->SampleTextMacro();
  macro->SetTextMacro(QStringLiteral("%PBNR"));
  // One call to SetTextMacro fills two places: the plain string in item 2 and one entry in the
  // list of translations. TextMacro then returns the same text.
  EXPECT_EQ(macro->GetPVString(2), QStringLiteral("%PBNR"));
  EXPECT_EQ(macro->TextMacro_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(macro->TextMacro(), QStringLiteral("%PBNR"));
  // A macro stored without translations takes one when read back.
  macro->TextMacro_LocalizeStrings()->FreeAll();
  // Writing item 2 directly goes past SetTextMacro, so the translation list stays empty as in a
  // tree stored without one. The text differs from the first macro, which keeps an old entry from
  // passing as the new one.
  macro->SetPVString(2, QStringLiteral("%PBART"));
  const auto back = Reloaded(*samples);
  const TVClass_SampleTextMacro* read = back->SampleText()->SampleTextMacro();
  // The load has built the single entry from the plain string, and TextMacro reads the text of
  // item 2 again.
  EXPECT_EQ(read->TextMacro_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(read->TextMacro(), QStringLiteral("%PBART"));
}

TEST_F(LogColumnSettings, TheWell) {
  const auto well = TVClass_Well::CreateRoot();
  EXPECT_EQ(well->WellSourceOptions()->MFrameObjIndex(), 1);
  EXPECT_EQ(well->WellSourceOptions()->WellSource_Intv(), 0);
  ASSERT_NE(well->WellGraphicOptions(), nullptr);
  ASSERT_NE(well->WellText(), nullptr);
  ASSERT_NE(well->Piezometers(), nullptr);
  EXPECT_EQ(well->WellGraphicOptions()->HelpClassID(), 1338);
  EXPECT_EQ(well->Piezometers()->HelpClassID(), 1357);
  // The comparison includes the order of the nodes, not just which ones are there.
  EXPECT_EQ(Tree(*well), (QStringList{QStringLiteral("TVClass_WellHorScale"), QStringLiteral("TVClass_WellSourceOptions"),
                                      QStringLiteral("TVClass_WellGraphicOptions"), QStringLiteral("TVClass_WellText"),
                                      QStringLiteral("TVClass_Piezometers")}));
  well->WellSourceOptions()->SetWellSource_VersionName(QStringLiteral("2019"));
  EXPECT_EQ(Reloaded(*well)->WellSourceOptions()->WellSource_VersionName(), QStringLiteral("2019"));

  // The horizontal scale in other units: Scale / 10 millimetres.
  TVClass_WellHorScale* hs = well->WellHorScale();
  hs->SetScale(25);
  // The unit system is global and may exist from elsewhere. It is removed first so that the next
  // two calls run without one: 25 / 10 gives 2.5, and the unit asked for makes no difference.
  FreeVardokUnitSystem();
  EXPECT_DOUBLE_EQ(hs->GetOutHorScaleUCS(QStringLiteral("mm")), 2.5);
  EXPECT_DOUBLE_EQ(hs->GetOutHorScaleUCS(QStringLiteral("cm")), 2.5);  // no unit system
  // Creating must come before filling, because the next line dereferences the global pointer.
  CreateVardokUnitSystem();
  FillDefaultUnitSystem(*VardokUnitSystem);
  EXPECT_DOUBLE_EQ(hs->GetOutHorScaleUCS(QStringLiteral("mm")), 2.5);
  // 2.5 mm are 0.25 cm and 0.0025 m. A tolerance is used for these two because the conversion may
  // round in the last digits.
  EXPECT_NEAR(hs->GetOutHorScaleUCS(QStringLiteral("cm")), 0.25, 1e-12);
  EXPECT_NEAR(hs->GetOutHorScaleUCS(QStringLiteral("m")), 0.0025, 1e-12);
  // A unit the system does not know gives the millimetre figure, just as if there were no unit
  // system.
  EXPECT_DOUBLE_EQ(hs->GetOutHorScaleUCS(QStringLiteral("nounit")), 2.5);
  // Leaves the global empty, so that tests running later in this process do not find these units.
  FreeVardokUnitSystem();
}

}  // namespace
