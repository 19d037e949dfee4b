// The data-sequence element in the quick view of a layout: which settings it
// handles, the references it offers for the range of its value axes, how a
// range setting is filled from and applied to the axis it refers to, and how
// selector parameters reach its series.

#include <gtest/gtest.h>

#include "data/queries/selectors.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/reloaded.h"

namespace {

using S = QString;

// Builds a small graphic for each test and drives one data-sequence element through its quick
// view, layout and drawing calls. SetUp puts the element on the visible layer 1, keeps layer 2
// hidden, and creates a range setting and a selection setting. Tests point the range setting at an
// element or series with Refer, pass it to the element and then read the axes. The main axis can
// hand its range to the series, so many tests first choose between this master scale and separate
// axes.
class DrawDataSequence : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    layers->AddNewLayer(S("Hidden"))->SetVisible(false);  // number 2
    // Runs after layer 2 has been added and hidden. Tests later move the element between layers 1
    // and 2 without calling it again.
    layers->CreateVisTab();
    Element = Add(S("Probing"));
    Range = TVClass_QVC_DataSeqRangeSelElement::CreateRoot();
    Selection = TVClass_QVC_SelectionSelElement::CreateRoot();
  }
  // A data-sequence element made by its class id on the graphic's page.
  TVClass_DrawDataSequence* Add(const QString& AName) {
    // The collection makes the object from the class id and returns a more general pointer; the
    // cast shows that id 138 stands for this element class.
    auto* e = dynamic_cast<TVClass_DrawDataSequence*>(Graphic->GetGraphicObjects()->AddClassToCollection(138));
    e->Basic()->SetElementName(AName);
    e->Basic()->SetLayer(1);
    // QRect takes x, y, width and height, so the element covers 100,200 to 900,2200. The
    // coordinates expected in the drawing test are worked out from these numbers.
    e->SetElementRectangle(QRect(100, 200, 800, 2000));
    return e;
  }
  // This is the element's main axis. A series has its own range in ParamAxisSerie, which the main
  // axis overwrites while the master scale is in use.
  TVClass_ValueAxis* Axis() const { return Element->SOParams()->ParameterAchse(); }
  TVClass_DataSeqSeries* Series() const { return Element->Series(); }
  // A series with a caption, drawn as given.
  TVClass_DataSeqSerie* AddSerie(const QString& ACaption, TDataSeqDrawType AType = dsqdt_Curve) {
    // A new element already has one series, so the first series added here gets index 1.
    TVClass_DataSeqSerie* s = Series()->AddSerie();
    s->SetUserCaption(ACaption);
    s->Graphic()->SetDrawType(AType);
    return s;
  }
  // A selector of the series' parameter with a numeric parameter.
  static TVClass_Selector* AddSelector(TVClass_DataSeqSerie* ASerie, const QString& AName, bool AQuick) {
    TVClass_Selector* sel = ASerie->ParamDef()->PreSelection()->Selectors()->AddSelector();
    sel->SetSelectorName(AName);
    // The parameter stands for the placeholder in the expression. It starts as "1", which lets a
    // test see whether a selector has been changed.
    sel->SetExpressionMacro(S("DEPTH > %NUMERICPARAM"));
    sel->SetSelectorDefaultParam(S("1"));
    sel->SetAllowQuickConfig(AQuick);
    return sel;
  }
  // Both references are set on each call, so leaving out the detail clears a series named earlier
  // and the setting means the element itself.
  void Refer(TV_Vardok* AElement, TV_Vardok* ADetail = nullptr) {
    Range->FQVC_ElementReference()->FElementarReference = AElement;
    Range->FQVC_ElementReference()->FDetailReference = ADetail;
  }
  // Asks the element for its references, flattens them into name and reference pairs, and returns
  // the names. A reference that also names a detail gets the suffix " [series]", so one string
  // comparison checks the text, the order and the kind of target.
  QStringList ReferenceNames(TV_Vardok* AConfig, TVL_OTypes AKinds = OTypeSet({VLOT_DrawDataSequence})) {
    auto refs = TVClass_QVC_ElementReferences::CreateRoot();
    Element->QView_AddElementReferences(AConfig, AKinds, refs.get());
    TQVCReferenceList list;
    refs->BuildList(list);
    QStringList names;
    for (const auto& [name, ref] : list) {
      // A non-fatal check is needed here because the ASSERT macros can be used only in functions
      // that return void.
      EXPECT_EQ(ref->FElementarReference, Element) << name.toStdString();
      names << name + (ref->FDetailReference ? S(" [series]") : S(""));
    }
    return names;
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  // The graphic's collection made this element, so the fixture keeps a plain pointer and does not
  // delete it. It is usable as long as Graphic lives.
  TVClass_DrawDataSequence* Element = nullptr;
  std::unique_ptr<TVClass_QVC_DataSeqRangeSelElement> Range;
  std::unique_ptr<TVClass_QVC_SelectionSelElement> Selection;
};

TEST_F(DrawDataSequence, ANewElementIsADataSequenceWhoseAxisAllowsTheQuickViewAndHasOneSeries) {
  EXPECT_EQ(Element->Basic()->Ident(), VLOT_DrawDataSequence);
  EXPECT_EQ(Element->GetUserClassName(), S("Probing"));
  // With the name emptied, GetUserClassName falls back to the text for the kind of element and
  // adds the master mark.
  Element->Basic()->SetElementName(S(""));
  Element->IsMaster = true;
  EXPECT_EQ(Element->GetUserClassName(), S("Data sequence (Master)"));
  EXPECT_TRUE(Axis()->AllowQuickConfig());
  EXPECT_TRUE(Axis()->UseMasterSkala());
  const TVClass_ValueAxisParams* skala = Axis()->Skala();
  // The user range is off, yet it already holds 0 to 100. A setting with those same values
  // therefore still has to switch it on, which a later test checks.
  EXPECT_FALSE(skala->UserRange());
  EXPECT_EQ(skala->UserVon(), 0.0);
  EXPECT_EQ(skala->UserBis(), 100.0);
  ASSERT_EQ(Series()->Count(), 1);
  EXPECT_EQ(Series()->Serie(0)->Graphic()->DrawType(), dsqdt_bar);
  EXPECT_TRUE(Series()->Serie(0)->ParamAxisSerie()->DrawAxis());
}

TEST_F(DrawDataSequence, AStoredElementKeepsItsAxisAndSelectorsAndAMasterScaleReachesEverySeries) {
  Axis()->SetAllowQuickConfig(false);
  Axis()->Skala()->SetUserRange(true);
  Axis()->Skala()->SetUserVon(5);
  Axis()->Skala()->SetUserBis(50);
  TVClass_DataSeqSerie* second = AddSerie(S("Tip resistance"));
  AddSelector(second, S("Depth"), true);
  // This 7 conflicts with the master scale's 50. Loading replaces it in the loaded element, while
  // the original keeps 7 for the second round.
  second->ParamAxisSerie()->SetUserBis(7);
  auto loaded = Reloaded(*Element);
  EXPECT_EQ(loaded->Basic()->Ident(), VLOT_DrawDataSequence);
  const TVClass_ValueAxis* axis = loaded->SOParams()->ParameterAchse();
  EXPECT_FALSE(axis->AllowQuickConfig());
  EXPECT_TRUE(axis->Skala()->UserRange());
  ASSERT_EQ(loaded->Series()->Count(), 2);
  EXPECT_EQ(loaded->Series()->Serie(1)->UserCaption(), S("Tip resistance"));
  EXPECT_TRUE(loaded->QView_HasQVSelectors());
  // The master scale replaced the series' own range on loading.
  for (qint32 i = 0; i < 2; ++i) {
    const TVClass_ValueAxisParams* own = loaded->Series()->Serie(i)->ParamAxisSerie();
    EXPECT_TRUE(own->UserRange()) << i;
    EXPECT_EQ(own->UserVon(), 5.0) << i;
    EXPECT_EQ(own->UserBis(), 50.0) << i;
  }
  // Without it every series keeps its own.
  Axis()->SetUseMasterSkala(false);
  // The original is stored again, now without the master scale. Its second series still ends at 7
  // and its first still has no user range, so the earlier load did not write back into it.
  loaded = Reloaded(*Element);
  EXPECT_EQ(loaded->Series()->Serie(1)->ParamAxisSerie()->UserBis(), 7.0);
  EXPECT_FALSE(loaded->Series()->Serie(0)->ParamAxisSerie()->UserRange());
}

TEST_F(DrawDataSequence, ItHandlesTheRangeWhileItsAxisAllowsItAndTheSelectionWhileASeriesHasAQuickSelector) {
  // A setting for the vertical scale is a different class, so the element declines it even while
  // its value axis allows quick changes.
  auto vertical = TVClass_QVC_ScaleParamsVerScale::CreateRoot();
  EXPECT_EQ(Element->QView_IAmQVClassHandler(Range.get()), Element);
  EXPECT_EQ(Element->QView_IAmQVClassHandler(vertical.get()), nullptr);
  EXPECT_EQ(Element->QView_IAmQVClassHandler(nullptr), nullptr);
  Axis()->SetAllowQuickConfig(false);
  EXPECT_EQ(Element->QView_IAmQVClassHandler(Range.get()), nullptr);

  // A selector that is not offered for quick change does not count.
  TVClass_Selector* fixed = AddSelector(Series()->Serie(0), S("Depth"), false);
  EXPECT_FALSE(Element->QView_HasQVSelectors());
  EXPECT_EQ(Element->QView_IAmQVClassHandler(Selection.get()), nullptr);
  TVClass_DataSeqSerie* second = AddSerie(S("Friction"));
  AddSelector(second, S("Type"), true);
  AddSelector(second, S("Year"), true);
  EXPECT_TRUE(Element->QView_HasQVSelectors());
  EXPECT_EQ(Element->QView_IAmQVClassHandler(Selection.get()), Element);
  QStringList names;
  QList<TVClass_Selector*> objects;
  // Both lists are optional, as the calls without arguments show. When given, they are filled in
  // step: the name and the selector at one index belong together, and the fixed selector is in
  // neither.
  EXPECT_TRUE(Element->QView_HasQVSelectors(&names, &objects));
  EXPECT_EQ(names, QStringList({S("Type"), S("Year")}));
  ASSERT_EQ(objects.size(), 2);
  EXPECT_EQ(objects[0]->SelectorName(), S("Type"));
  EXPECT_NE(objects[0], fixed);
}

TEST_F(DrawDataSequence, TheReferencesAreTheElementWithAMasterScaleElseEachSeriesWithItsOwnAxis) {
  Series()->Serie(0)->SetUserCaption(S("Cone"));
  AddSerie(S("Friction"));
  // A table and a series with a hidden axis offer no range to change. With separate axes only
  // "Cone" and "Friction" of the four series are listed.
  AddSerie(S("Values"), dsqdt_table);
  AddSerie(S("Hidden axis"))->ParamAxisSerie()->SetDrawAxis(false);
  EXPECT_EQ(ReferenceNames(Range.get()), QStringList({S("Probing")}));
  Axis()->SetUseMasterSkala(false);
  EXPECT_EQ(ReferenceNames(Range.get()), QStringList({S("Probing - Cone [series]"), S("Probing - Friction [series]")}));
  // A series without caption is named by its parameter.
  Series()->Serie(1)->SetUserCaption(S(""));
  Series()->Serie(1)->ParamDef()->SetParamName(S("FS"));
  // QStringList::value returns an empty string for a missing index, so a list that is too short
  // fails the comparison instead of stopping the program.
  EXPECT_EQ(ReferenceNames(Range.get()).value(1), S("Probing - FS [series]"));

  // Nothing for another kind, on a hidden layer, or for a setting it does not
  // handle.
  EXPECT_TRUE(ReferenceNames(Range.get(), OTypeSet({VLOT_DrawText, VLOT_DrawLog})).isEmpty());
  Element->Basic()->SetLayer(2);
  EXPECT_TRUE(ReferenceNames(Range.get()).isEmpty());
  // Back on the visible layer, so the next two empty lists come from the setting and the axis and
  // not from the hidden layer.
  Element->Basic()->SetLayer(1);
  EXPECT_TRUE(ReferenceNames(Selection.get()).isEmpty());
  Axis()->SetAllowQuickConfig(false);
  EXPECT_TRUE(ReferenceNames(Range.get()).isEmpty());
}

TEST_F(DrawDataSequence, ARangeSettingIsFilledFromTheAxisItRefersTo) {
  // With separate axes the main axis and the series can hold different ranges, which shows which
  // of them filled the setting.
  Axis()->SetUseMasterSkala(false);
  Axis()->Skala()->SetUserVon(2);
  Axis()->Skala()->SetUserBis(20);
  TVClass_DataSeqSerie* own = AddSerie(S("Friction"));
  own->ParamAxisSerie()->SetUserVon(-1.5);
  own->ParamAxisSerie()->SetUserBis(3.25);
  TVClass_DrawDataSequence* other = Add(S("Other"));
  TVClass_DataSeqSerie* foreign = other->Series()->Serie(0);
  // From and To are the values expected in the setting afterwards. Rows that are not prepared
  // expect the 9 and 99 written before the call, so a refused setting must stay untouched.
  const struct {
    const char* Case;
    TV_Vardok* Element;
    TV_Vardok* Detail;
    bool Prepared;
    double From, To;
  } cases[] = {
      {"the element: the main axis", Element, nullptr, true, 2, 20},
      {"one of its series: that series' axis", Element, own, true, -1.5, 3.25},
      {"a series of another element: the main axis", Element, foreign, true, 2, 20},
      {"another element: not filled", other, nullptr, false, 9, 99},
      {"no element: not filled", nullptr, nullptr, false, 9, 99},
  };
  for (const auto& c : cases) {
    // Written anew for each row; otherwise values filled in by one row could hide a missing fill
    // in the next.
    Range->SetUserFrom(9);
    Range->SetUserTo(99);
    Refer(c.Element, c.Detail);
    EXPECT_EQ(Element->QView_PrepareConfigClass(Range.get()), c.Prepared) << c.Case;
    EXPECT_EQ(Range->UserFrom(), c.From) << c.Case;
    EXPECT_EQ(Range->UserTo(), c.To) << c.Case;
  }
  EXPECT_FALSE(Element->QView_PrepareConfigClass(Selection.get()));
}

TEST_F(DrawDataSequence, ARangeSettingBecomesTheUserRangeOfItsAxisAndTheElementIsRecalculated) {
  TVClass_DataSeqSerie* second = AddSerie(S("Friction"));
  // The data range equals the setting: the axis is switched to the user range
  // all the same.
  Refer(Element);
  Range->SetUserFrom(0);
  Range->SetUserTo(100);
  // The update rectangle is emptied first, so whatever it holds afterwards comes from this one
  // change.
  Graphic->ClearRectUpdNew();
  Element->QView_DoPropChange(Range.get());
  EXPECT_TRUE(Axis()->Skala()->UserRange());
  EXPECT_FALSE(Graphic->V4_UpdRectNew.isEmpty());
  EXPECT_EQ(Graphic->V4_UpdRectNew, Element->ScreenRefreshRectangle);

  // With the master scale the new range reaches every series.
  Range->SetUserFrom(10);
  Range->SetUserTo(30);
  Element->QView_DoPropChange(Range.get());
  for (qint32 i = 0; i < 2; ++i) {
    const TVClass_ValueAxisParams* own = Series()->Serie(i)->ParamAxisSerie();
    EXPECT_TRUE(own->UserRange()) << i;
    EXPECT_EQ(own->UserVon(), 10.0) << i;
    EXPECT_EQ(own->UserBis(), 30.0) << i;
  }

  // Without it a setting of one series changes only that series' axis.
  Axis()->SetUseMasterSkala(false);
  // The detail reference selects the second series' axis. The first series and the main axis must
  // keep the 10 that the previous step gave them.
  Refer(Element, second);
  Range->SetUserFrom(-4);
  Range->SetUserTo(4);
  Element->QView_DoPropChange(Range.get());
  EXPECT_EQ(second->ParamAxisSerie()->UserVon(), -4.0);
  EXPECT_EQ(second->ParamAxisSerie()->UserBis(), 4.0);
  EXPECT_EQ(Series()->Serie(0)->ParamAxisSerie()->UserVon(), 10.0);
  EXPECT_EQ(Axis()->Skala()->UserVon(), 10.0);

  // A setting for another element changes nothing here and recalculates
  // nothing.
  TVClass_DrawDataSequence* other = Add(S("Other"));
  // The range setting still holds -4 to 4, so a wrongly accepted reference would show as a main
  // axis starting at -4 instead of 10.
  Refer(other);
  Graphic->ClearRectUpdNew();
  Element->QView_DoPropChange(Range.get());
  Element->QView_DoPropChange(Selection.get());
  EXPECT_EQ(Axis()->Skala()->UserVon(), 10.0);
  EXPECT_TRUE(Graphic->V4_UpdRectNew.isEmpty());
}

TEST_F(DrawDataSequence, ASelectorParameterReachesTheSelectorsOfThatNameInEverySeries) {
  TVClass_Selector* first = AddSelector(Series()->Serie(0), S("Depth"), true);
  TVClass_Selector* second = AddSelector(AddSerie(S("Friction")), S("DEPTH"), true);
  // Serie(1) is the series made on the line before, so the order of these two lines matters.
  TVClass_Selector* other = AddSelector(Series()->Serie(1), S("Year"), true);
  // Depth is the value expected in both depth selectors after the row. The rows build on each
  // other: the first turns "12,5" into "12.5", and the refused ones must leave that in place.
  const struct {
    const char* Case;
    const char* Name;
    const char* Param;
    bool Taken;
    const char* Depth;
  } cases[] = {
      {"a number for both series, the name's case ignored", "depth", "12,5", true, "12.5"},
      {"another name", "Type", "3", false, "12.5"},
      // The parameter is a value only: text that would change the expression is
      // refused.
      {"no number", "Depth", "0 OR 1=1", false, "12.5"},
  };
  for (const auto& c : cases) {
    Selection->SetSelectorName(S(c.Name));
    Selection->SetParam(S(c.Param));
    EXPECT_EQ(Element->QView_SelectorParamChange(Selection.get()), c.Taken) << c.Case;
    EXPECT_EQ(first->SelectorDefaultParam(), S(c.Depth)) << c.Case;
    EXPECT_EQ(second->SelectorDefaultParam(), S(c.Depth)) << c.Case;
    EXPECT_EQ(other->SelectorDefaultParam(), S("1")) << c.Case;
  }
  // This overload takes the name and the value directly, without a setting object. It reaches
  // "Year", which sits only in the second series.
  EXPECT_TRUE(Element->QView_SelectorParamChange(S("Year"), S("2024")));
  EXPECT_EQ(other->SelectorDefaultParam(), S("2024"));
  EXPECT_FALSE(Element->QView_SelectorParamChange(Range.get()));
}

// The element's answers about its pictures, width, links and names come from its series.
TEST_F(DrawDataSequence, PicturesWidthAndLinksComeFromTheSeries) {
  auto frame = TTestDepthFrame::CreateRoot();
  frame->SetElementRectangle(QRect(0, 0, 2000, 3000));
  auto* e = frame->GroupObjects()->AddClassToCollection<TVClass_DrawDataSequence>();
  qint32 w = 0;
  double b = 0, end = 0;
  EXPECT_FALSE(Element->GetMinElWide(-1, w, b, end));  // no scale outside a frame
  EXPECT_EQ(w, 0);
  // The width is set even though the result is false. A wish of -1 gives 500, a wish of 20 is
  // raised to 50, and 800 further down is taken as it is.
  EXPECT_FALSE(e->GetMinElWide(-1, w, b, end));  // no pictures yet
  EXPECT_EQ(w, 500);
  e->GetMinElWide(20, w, b, end);
  EXPECT_EQ(w, 50);
  EXPECT_FALSE(e->HasPict());
  EXPECT_EQ(e->PictCount(), 0);
  EXPECT_EQ(e->GetMaxTiefe(), 0);

  TVClass_DataSeqSerie* s = e->Series()->Serie(0);
  TDataSequenceObjectData* d = s->SeriesData()->AddObjectData(S("B1"), 0);
  // The order of the two fields fixes their numbers: the depth is field 0 and the value is field
  // 1, as used when the rows are filled.
  d->LoadedData->FieldDefs()->AddTypedField(S("DEPTH"), QString(), vardft_Double, 10);
  d->LoadedData->FieldDefs()->AddTypedField(S("VALUE"), QString(), vardft_Text, 20);
  for (const auto& [depth, value] : {std::pair{1.5, "4"}, std::pair{3.0, "8"}}) {
    TVClass_Record* r = d->LoadedData->AppendRecord();
    r->SetValueReal(0, depth);
    r->SetValue(1, S(value));
  }
  // The two rows become pictures first, and then the value range is worked out. The range 4 to 8
  // comes from the value texts "4" and "8".
  s->CalcSONPic(d, 0, 0, true);
  e->Series()->CalcMinMaxValues();
  EXPECT_TRUE(e->HasPict());
  EXPECT_EQ(e->PictCount(), 2);
  // Picture indexes start at 0, so index 1 is the second picture, from 1.5 to 3. Index 2 is past
  // the end and gives 0.
  EXPECT_EQ(e->PictHG(1), 1.5);
  EXPECT_EQ(e->PictLG(1), 3);
  EXPECT_EQ(e->PictLG(2), 0);
  EXPECT_EQ(e->GetMaxTiefe(), 3);
  double von = 0, bis = 0;
  e->GetDataSeqValueRange(von, bis);
  EXPECT_EQ(von, 4);
  EXPECT_EQ(bis, 8);
  // With the automatic range the depths run from 0 to the greatest loaded depth, 3. With it off,
  // the scale's own limits 10 and 40 are returned whatever the data.
  frame->Scale->SetAutoRange(true);
  EXPECT_TRUE(e->GetMinElWide(800, w, b, end));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(end, 3);
  frame->Scale->SetAutoRange(false);
  frame->Scale->SetRangeFrom(10);
  frame->Scale->SetRangeTo(40);
  e->GetMinElWide(800, w, b, end);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(end, 40);
  e->ClearElementPictures();
  EXPECT_FALSE(e->HasPict());

  EXPECT_TRUE(e->GetLink_LinkToName().isEmpty());
  // An element without a link has an empty link name, yet an empty name must not count as a match.
  EXPECT_FALSE(e->Link_IsLinkedTo(QString()));
  TVClass_DataSeqCurveLegend* legend = s->Graphic()->Curve()->CurveLegend();
  legend->SetUseLegend(true);
  legend->SetChartName(S("Colours"));
  EXPECT_EQ(e->GetLink_LinkToName(), S("Colours"));
  EXPECT_TRUE(e->Link_IsLinkedTo(S("colours")));
  EXPECT_EQ(e->GetEmptyParameterTVName(), S("(") + GetMsgText(1038) + S(")"));
  EXPECT_EQ(e->GetDefaultBasePX(), 150);

  // The main axis: the shared scale, else the first series' own.
  EXPECT_EQ(e->GetMainValueAxisParams(), e->SOParams()->ParameterAchse()->Skala());
  e->SOParams()->ParameterAchse()->SetUseMasterSkala(false);
  EXPECT_EQ(e->GetMainValueAxisParams(), s->ParamAxisSerie());
}

// The element's width: side-by-side columns need a series to show, a fixed axis
// length sets the width, and a width beyond 10000 is refused.
TEST_F(DrawDataSequence, LayoutCodesAndTheProblemWithoutData) {
  auto frame = TTestFrame::CreateRoot();
  frame->SetElementRectangle(QRect(0, 0, 2000, 3000));
  frame->ObjectIDs = {S("B1")};
  auto* e = frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawDataSequence>();
  e->Basic()->SetXWide(900);
  const TWO_System world;
  TVClass_DataSeqSeriesOptions* options = e->SOParams()->DrawSeries()->SeriesOptions();
  // Side by side with empty series left out, nothing remains to be placed, which gives code 12.
  // Once empty series are drawn too, the one series counts and the code is 0.
  options->SetArangeHorizontal(true);
  options->SetDrawEmptySeries(false);
  EXPECT_EQ(e->PrepareCalculation(world), 12);
  EXPECT_FALSE(e->CheckDrawWithOutData());
  e->SOParams()->Layout()->Gitter()->SetDrawWithOutData(true);
  EXPECT_TRUE(e->CheckDrawWithOutData());
  e->IsMaster = true;
  EXPECT_FALSE(e->CheckDrawWithOutData());
  e->IsMaster = false;
  // The code is stored by hand because GetProblemInfo is asked here without a full calculation; 12
  // becomes problem text 1306.
  e->CalcError = 12;
  TVL_ProblemInfo info;
  e->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1306);
  options->SetDrawEmptySeries(true);
  EXPECT_EQ(e->PrepareCalculation(world), 0);
  EXPECT_EQ(e->UsedArangedSeriesCount, 1);
  // Without the automatic width the calculation rewrites the element's own width, here from 900 to
  // 400. That is why the next part sets 900 again.
  options->SetAutoHorizontalWide(false);
  EXPECT_EQ(e->PrepareCalculation(world), 0);
  EXPECT_EQ(e->Basic()->XWide(), 400);

  options->SetArangeHorizontal(false);
  e->Basic()->SetXWide(900);
  TVClass_ValueAxisParams* axis = e->SOParams()->ParameterAchse()->Skala();
  EXPECT_EQ(e->PrepareCalculation(world), 0);
  EXPECT_EQ(e->MinRightPlace, 50);
  EXPECT_EQ(e->WertWide, 0);
  EXPECT_EQ(axis->ActGraphicWide, e->InnerRight - e->Basic()->BasePX());
  EXPECT_EQ(e->Basic()->XWide(), 900);
  axis->SetUserRange(true);
  // A fixed axis length of 100 gives a drawn width of 1000. The element then becomes as wide as
  // the base offset, those 1000 and the 50 kept free on the right.
  axis->SetUserAbstCMM(100);
  EXPECT_EQ(e->PrepareCalculation(world), 0);
  EXPECT_EQ(axis->ActGraphicWide, 1000);
  EXPECT_EQ(e->Basic()->XWide(), e->Basic()->BasePX() + 1000 + 50);
  const qint32 before = e->Basic()->XWide();
  // By the same tenfold step 2000 would need 20000, beyond the limit of 10000. The calculation
  // returns 9 and leaves the earlier width in place.
  axis->SetUserAbstCMM(2000);
  EXPECT_EQ(e->PrepareCalculation(world), 9);
  EXPECT_EQ(e->Basic()->XWide(), before);
}

// While it is moved the element shows its corner angles and the outline from its
// base point; the page's position point is that base point.
TEST_F(DrawDataSequence, PlaceholdersRunFromTheBasePoint) {
  // The base point lies 150 and 60 inside the element's corner at 100,200, that is at 250,260.
  // Both the shifted outline and SetPosPoint are checked against it.
  Element->Basic()->SetBasePX(150);
  Element->Basic()->SetBasePY(60);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TRecordingDC rec;
  Element->DrawFaks(&rec.DC, 0, world, 0, 10, 20);
  // The extent 100,200 .. 900,2200 moved by 10, 20: angles with 5-pixel legs, and
  // the outline from the base point 250 to the right edge.
  EXPECT_EQ(rec.Calls, QStringList({"Polyline 110,225 110,220 116,220", "Polyline 905,220 910,220 910,226",
                                    "Polyline 910,2215 910,2220 904,2220", "Polyline 115,2220 110,2220 110,2214",
                                    "Rectangle 260,220,911,2221"}));
  rec.Calls.clear();
  // With part 4 the upper left corner stays at 100,200 and only the lower right moves: 900 + 10
  // and 2200 + 20. The recorded right and bottom are one more, 911 and 2221.
  Element->DrawFaks(&rec.DC, 0, world, 4, 10, 20);
  EXPECT_EQ(rec.Calls, QStringList({"Rectangle 100,200,911,2221"})) << "a dragged corner: the plain outline";
  rec.Calls.clear();

  // A reference to the page's own record, so the points and the status written here are what
  // DrawPositionFaks reads, and SetPosPoint's results show up in it.
  TVL_ObjPKoord& p = Graphic->GetGraphicPage()->ObjPosPoint();
  p.OldNewPointX1 = 400, p.OldNewPointY1 = 500, p.OldNewPointX2 = 600, p.OldNewPointY2 = 900;
  p.NewPointX1 = 1000, p.NewPointY1 = 1100, p.NewPointX2 = 300, p.NewPointY2 = 400;
  struct TCase {
    quint8 Status;
    qint32 Marks;
  };
  // A mark contains one Rectangle call besides its corner angles, so counting those calls counts
  // the marks: one for status 0 and 2, two for 1 and none for 3.
  for (const TCase& c : {TCase{0, 1}, TCase{1, 2}, TCase{2, 1}, TCase{3, 0}}) {
    rec.Calls.clear();
    p.ChangeStatus = c.Status;
    Element->DrawPositionFaks(&rec.DC, world);
    EXPECT_EQ(rec.Named(S("Rectangle")).count(), c.Marks) << int(c.Status);
  }
  p.ChangeStatus = 0;
  rec.Calls.clear();
  // NewPointX2 and NewPointY2 act as width and height here. From the corner 850,1040 the mark
  // reaches 850 + 300 = 1150 and 1040 + 400 = 1440.
  Element->DrawPositionFaks(&rec.DC, world);
  // The position point 1000,1100 is the base point: the mark's corner lies 150, 60 before it.
  EXPECT_EQ(rec.Calls, QStringList({"Polyline 850,1045 850,1040 856,1040", "Polyline 1145,1040 1150,1040 1150,1046",
                                    "Polyline 1150,1435 1150,1440 1144,1440", "Polyline 855,1440 850,1440 850,1434",
                                    "Rectangle 1000,1100,1151,1441"}));

  Element->SetPosPoint(1, 0, 0, 0);
  EXPECT_EQ(p.ObjPointX1, 250);
  EXPECT_EQ(p.ObjPointY1, 260);
  EXPECT_EQ(p.ObjPointWX1, Graphic->GetGraphicPage()->GetWX(250));
  EXPECT_EQ(p.ObjPointWY1, Graphic->GetGraphicPage()->GetWY(260));
  // Made without a collection, this element belongs to no page, so both calls must return without
  // drawing or needing a position record.
  auto alone = TVClass_DrawDataSequence::CreateRoot();
  rec.Calls.clear();
  alone->DrawPositionFaks(&rec.DC, world);
  alone->SetPosPoint(1, 0, 0, 0);
  EXPECT_TRUE(rec.Calls.isEmpty()) << "nothing without a page";
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
