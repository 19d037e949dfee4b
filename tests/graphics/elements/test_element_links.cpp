// Elements find their link targets by name (the group, its members, the document's
// site plans), refresh the data sequences and legends that link to them, keep
// their attribute record of the right kind and parse the document's selectors.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/legend_items.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

// A document with cross sections, site plans and quick-view selectors.
class TLinkGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TLinkGraphic, TVClass_Graphic)

 public:
  bool LAYER_IsSectionObjectLayer(qint32 ALayer) const override { return ALayer == SectionLayer; }
  // An unknown number yields an empty name, for which Link_CompareName falls back to the element's
  // own name.
  QString SECTION_GetSceneObjectName(qint32 ALayer, qint32 ANumber) const override {
    return ALayer == SectionLayer ? SceneObjects.value(ANumber) : QString();
  }
  TV_Vardok* SECTION_GetLayerSection(qint32 ALayer) const override {
    return ALayer == SectionLayer ? Section.get() : nullptr;
  }
  TV_Vardok* SITEPLAN_FindByName(const QString& AName) const override {
    // The first plan in order of insertion wins, whatever the case of the name.
    for (const auto& [name, plan] : SitePlans)
      if (name.compare(AName, Qt::CaseInsensitive) == 0) return plan.get();
    return nullptr;
  }
  // Hands out unnamed plans as well, so leaving them out is up to the caller.
  QStringList SITEPLAN_GetNames() const override {
    QStringList names;
    for (const auto& [name, plan] : SitePlans) names << name;
    return names;
  }
  TV_Vardok* QView_FindSelector(const QString& AName) const override {
    return AName.compare(S("Year"), Qt::CaseInsensitive) == 0 ? Selector.get() : nullptr;
  }
  QString QView_ReplaceSelectorContent(const QString& AText, bool AUseRTFText, bool& AFound) const override {
    const QString reference = S("$%SELECTORCONTENT:Year$");
    // Set on every call, also to false, because the element takes its HasSelectorContent from it.
    AFound = AText.contains(reference);
    return QString(AText).replace(reference, AUseRTFText ? S("{\\b 2024}") : S("2024"));
  }

  qint32 SectionLayer = 3;
  QMap<qint32, QString> SceneObjects;
  std::unique_ptr<TV_Vardok> Section = TV_Vardok::CreateRoot();
  // Plans are held by pointer, so a plan's address stays valid when the vector grows.
  std::vector<std::pair<QString, std::unique_ptr<TV_Vardok>>> SitePlans;
  std::unique_ptr<TV_Vardok> Selector = TV_Vardok::CreateRoot();
};

// An element that names a link target and counts its calculations.
class TLinkElement : public TTestRenderElement {
  VARDOK_CLASS(TLinkElement, TTestRenderElement)

 public:
  QString GetLink_LinkToName() const override { return LinkTo; }
  bool Link_IsLinkedTo(const QString& ACompareName) const override {
    // An element without a target is linked to nothing; without the first test it would match an
    // empty name.
    return !LinkTo.isEmpty() && LinkTo.compare(ACompareName, Qt::CaseInsensitive) == 0;
  }
  void CalcDraw(TVDeviceContext* CalcDC) override {
    // Counts and still runs the real calculation, whereas the two overrides below merely count.
    ++Calculations;
    inherited::CalcDraw(CalcDC);
  }
  void CreateElementPictures() override { ++Pictures; }
  void LEGEND_FinalCalculation() override { ++LegendCalculations; }

  QString LinkTo;
  qint32 Calculations = 0;
  qint32 Pictures = 0;
  qint32 LegendCalculations = 0;
};

// An attribute record that counts how often it is cleared.
class TTestAttributes final : public IVardokElementAttributes {
 public:
  qint32 AttributeType() const override { return Type; }
  void SetAttributeType(qint32 AType) override { Type = AType; }
  void ClearAttributeRecord() override { ++Clears; }
  qint32 Type = 0;
  qint32 Clears = 0;
};

class TAttributedElement : public TTestElement {
  VARDOK_CLASS(TAttributedElement, TTestElement)

 public:
  IVardokElementAttributes* Attributes() const override { return Record.get(); }
  // Differs from the record's starting type 0, so the first check finds a record of the wrong
  // kind.
  qint32 ATTRIBUTES_GetType() const override { return 2; }
  std::unique_ptr<TTestAttributes> Record = std::make_unique<TTestAttributes>();
};

// An element that keeps no item list of its own and adds one item per call, so that
// collecting shows whether it was asked.
class TAddingElement : public TTestElement {
  VARDOK_CLASS(TAddingElement, TTestElement)

 public:
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override {
    // Puts the received mask into the text, so a test can see that it arrived unchanged.
    ADestinationItems->AddItem(S("added %1").arg(AItemTypes), legit_Samples);
  }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TAddingElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TLinkGraphic, TVClass_Graphic, 0)
VARDOK_IMPLEMENT_CLASS(TLinkElement, TTestRenderElement, 0)
VARDOK_IMPLEMENT_CLASS(TAttributedElement, TTestElement, 0)

namespace {

// Each test gets a graphic with one object frame, whose member list is where most elements go.
// Links are plain names, so a test builds its situation from names, kinds, layers and the order of
// adding.
class ElementLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }

  // Two names matter here: AName is how others find the element, ALinkTo is what it looks for
  // itself.
  TLinkElement* AddLink(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, const QString& ALinkTo,
                        qint32 ALayer = 1) {
    auto* e = AddKind<TLinkElement>(AList, AKind, AName, QRect(0, 0, 100, 100), quint8(ALayer));
    e->LinkTo = ALinkTo;
    return e;
  }

  // These three must stay in this order: members are initialised as declared, Frame is created in
  // Graphic's list and Members is taken from Frame.
  std::unique_ptr<TLinkGraphic> Graphic = TLinkGraphic::CreateRoot();
  TTestFrame* Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("Well frame"));
  TVClass_GraphicObjects* Members = Frame->GetGroupObjects();
};

TEST_F(ElementLinks, ANameIsFoundInTheGroupFirstThenAmongTheMembersThenAmongTheSitePlans) {
  // Sand exists three times, as two members and as a site plan below. The first member must win
  // over both the later member and the plan.
  TTestElement* first = AddElement(Members, VLOT_DrawText, S("Sand"));
  AddElement(Members, VLOT_DrawText, S("SAND"));
  // Answers to the same compare name as the enclosing frame, so the lookup has to prefer the
  // parent.
  TTestFrame* sibling = AddKind<TTestFrame>(Members, VLOT_MObjectFrame, S("other frame"));
  Graphic->SitePlans.emplace_back(S("North"), TV_Vardok::CreateRoot());
  Graphic->SitePlans.emplace_back(S("Sand"), TV_Vardok::CreateRoot());
  // One element serves all cases by changing its LinkTo, and it can be its own target, as the case
  // with its own name shows.
  TLinkElement* legend = AddLink(Members, VLOT_DrawGraphicLegend, S("legend"), QString());
  const struct {
    const char* LinkTo;
    TV_Vardok* Expected;
  } cases[] = {
      {"sand", first},
      {"SAND", first},
      {"%ObjectFrameLegend", Frame},
      {"%objectframelegend", Frame},
      {"north", Graphic->SitePlans[0].second.get()},
      {"legend", legend},
      {"nothing of that name", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    legend->LinkTo = S(c.LinkTo);
    EXPECT_EQ(legend->Link_GetLinkTo(), c.Expected) << c.LinkTo;
  }
  // The other frame is found by its compare name only where no parent frame answers.
  EXPECT_EQ(sibling->Link_CompareName(), S("%ObjectFrameLegend"));
  TLinkElement* top = AddLink(Graphic->GetGraphicObjects(), VLOT_DrawGraphicLegend, S("top"), S("north"));
  EXPECT_EQ(top->Link_GetLinkTo(), Graphic->SitePlans[0].second.get()) << "outside a group: the site plans";
  legend->LinkTo = S("north");
  // This variant returns elements, so a target that is found but of another class must come back
  // as null and not be cast.
  EXPECT_EQ(legend->Link_GetLinkToElementar(), nullptr) << "a site plan is no element";
  legend->LinkTo = S("sand");
  EXPECT_EQ(legend->Link_GetLinkToElementar(), first);
}

TEST_F(ElementLinks, ANumberOnASectionObjectLayerStandsForItsSceneObject) {
  // Layer 3 is the section-object layer, and 12 is the one number there with a scene object.
  Graphic->SceneObjects.insert(12, S("B 12"));
  TTestElement* scene = AddElement(Members, VLOT_DrawText, S("12"), {}, 3);
  TTestElement* plain = AddElement(Members, VLOT_DrawText, S("12"), {}, 1);
  TTestElement* unknown = AddElement(Members, VLOT_DrawText, S("13"), {}, 3);
  // The same name 12 gives two compare names, depending on the layer; 13 has no scene object and
  // stays a number.
  EXPECT_EQ(scene->Link_CompareName(), S("B 12"));
  EXPECT_EQ(plain->Link_CompareName(), S("12"));
  EXPECT_EQ(unknown->Link_CompareName(), S("13"));
  TLinkElement* text = AddLink(Members, VLOT_DrawText, S("text"), S("b 12"));
  EXPECT_EQ(text->Link_GetLinkTo(), scene);
  text->LinkTo = S("12");
  EXPECT_EQ(text->Link_GetLinkTo(), plain) << "the number now finds only the element on the plain layer";
  // A legend on a section-object layer links to that layer's cross section, whatever it names.
  TLinkElement* legend = AddLink(Members, VLOT_DrawGraphicLegend, S("legend"), S("12"), 3);
  EXPECT_EQ(legend->Link_GetLinkTo(), Graphic->Section.get());
  // Layer 3 is now an ordinary layer. The compare name of scene is 12 again, and as it was added
  // before plain it is found first.
  Graphic->SectionLayer = 4;
  EXPECT_EQ(legend->Link_GetLinkTo(), scene) << "off the section layers the legend links by name, the first first";
}

TEST_F(ElementLinks, TheChoiceOfTargetsListsFramesMembersAndSitePlansOnceSortedIgnoringCase) {
  // Alpha and ALPHA count as one name and the spelling added first stays. The element without a
  // name must not give an empty entry.
  AddElement(Members, VLOT_DrawText, S("beta"));
  AddElement(Members, VLOT_DrawText, S("Alpha"));
  AddElement(Members, VLOT_DrawText, S("ALPHA"));
  AddElement(Members, VLOT_DrawText, QString());
  AddElement(Members, VLOT_DrawLog, S("log"));
  Graphic->SitePlans.emplace_back(S("Gamma"), TV_Vardok::CreateRoot());
  Graphic->SitePlans.emplace_back(QString(), TV_Vardok::CreateRoot());
  TTestElement* legend = AddElement(Members, VLOT_DrawGraphicLegend, S("legend"));
  const struct {
    const char* Case;
    TVL_OTypes Kinds;
    QStringList Expected;
  } cases[] = {
      {"texts", OTypeSet({VLOT_DrawText}), {S("keep"), S("Alpha"), S("beta")}},
      {"frames and texts", OTypeSet({VLOT_DrawText, VLOT_SObjectFrame}),
       {S("keep"), S("Alpha"), S("beta"), S("Object frame")}},
      {"site plans", OTypeSet({VLOT_SitePlan}), {S("keep"), S("Gamma")}},
      {"logs", OTypeSet({VLOT_DrawLog}), {S("keep"), S("log")}},
  };
  for (const auto& c : cases) {
    // An entry already in the list stays in front and takes no part in the sorting, or keep would
    // come after beta.
    QStringList items{S("keep")};
    legend->Link_GetLinkToList(items, c.Kinds);
    EXPECT_EQ(items, c.Expected) << c.Case;
  }
}

TEST_F(ElementLinks, OnlyTheDataSequencesAndLegendsThatLinkToAnElementAreRefreshed) {
  TLinkElement* source = AddLink(Members, VLOT_DrawText, S("source"), QString());
  // Written in capitals to show that links ignore case when dependents are searched as well.
  TLinkElement* sequence = AddLink(Members, VLOT_DrawDataSequence, S("sequence"), S("SOURCE"));
  TLinkElement* legend = AddLink(Members, VLOT_DrawGraphicLegend, S("legend"), S("source"));
  TLinkElement* text = AddLink(Members, VLOT_DrawText, S("text"), S("source"));
  TLinkElement* symbol = AddLink(Members, VLOT_DrawSymbol, S("symbol"), S("source"));
  TLinkElement* other = AddLink(Members, VLOT_DrawDataSequence, S("other"), S("elsewhere"));
  // Moves the sequence away from the legend, so that the two refresh rectangles checked at the end
  // are different ones.
  sequence->SetElementRectangle(QRect(500, 500, 100, 100));
  EXPECT_FALSE(other->Link_HasDependingElements(nullptr));
  EXPECT_TRUE(source->Link_HasDependingElements(nullptr));
  std::vector<TVClass_GraphicElementar*> depending;
  EXPECT_TRUE(source->Link_HasDependingElements(&depending));
  // The search lists dependents of all kinds in member order; the choice of sequences and legends
  // is made later, by the refresh.
  EXPECT_EQ(Names(depending), (QStringList{S("sequence"), S("legend"), S("text"), S("symbol")}));
  // Drops the rectangles noted while building the elements, so those found afterwards come from
  // the refresh.
  Graphic->ClearRectUpdNew();
  source->Link_RefreshDependingElements();
  // A sequence needs its pictures made again as well as its calculation.
  EXPECT_EQ(sequence->Pictures, 1);
  EXPECT_EQ(sequence->Calculations, 1);
  EXPECT_EQ(legend->Pictures, 0) << "a legend is recalculated without new pictures";
  EXPECT_EQ(legend->Calculations, 1);
  // The text and the symbol do link to the source but are not of the refreshed kinds; the source
  // does not refresh itself.
  for (TLinkElement* e : {text, symbol, other, source}) EXPECT_EQ(e->Calculations + e->Pictures, 0) << e->Basic()->ElementName().toStdString();
  EXPECT_TRUE(Graphic->V4_UpdRectNew.contains(sequence->ScreenRefreshRectangle));
  EXPECT_TRUE(Graphic->V4_UpdRectNew.contains(legend->ScreenRefreshRectangle));
}

TEST_F(ElementLinks, LinksInACircleAreRefreshedOnceEach) {
  // Refreshing a reaches b, which links to it, and b's own refresh reaches a again. A refresh
  // already under way must not start anew, or the recursion would not end.
  TLinkElement* a = AddLink(Members, VLOT_DrawDataSequence, S("a"), S("b"));
  TLinkElement* b = AddLink(Members, VLOT_DrawDataSequence, S("b"), S("a"));
  TLinkElement* self = AddLink(Members, VLOT_DrawDataSequence, S("self"), S("self"));
  a->Link_RefreshDependingElements();
  EXPECT_EQ(b->Calculations, 1);
  EXPECT_EQ(a->Calculations, 1) << "b's refresh reaches a, which does not start again";
  // The shortest circle: the element is its own dependent and is calculated once.
  self->Link_RefreshDependingElements();
  EXPECT_EQ(self->Calculations, 1);
}

TEST_F(ElementLinks, LegendsOfLogsAndFramesAreCollectedWhereTheGroupHoldsLogs) {
  TLinkElement* log = AddLink(Members, VLOT_DrawLog, S("log"), QString());
  TLinkElement* logLegend = AddLink(Members, VLOT_DrawGraphicLegend, S("log legend"), S("log"));
  TLinkElement* frameLegend = AddLink(Members, VLOT_DrawGraphicLegend, S("frame legend"), S("%ObjectFrameLegend"));
  AddLink(Members, VLOT_DrawGraphicLegend, S("text legend"), S("text"));
  AddLink(Members, VLOT_DrawText, S("text"), QString());
  TLinkElement* source = AddLink(Members, VLOT_DrawText, S("source"), QString());
  // The list already holds the frame legend, to show that collecting appends without entering an
  // element twice.
  std::vector<TVClass_GraphicElementar*> depending{frameLegend};
  EXPECT_TRUE(source->Link_HasDependingElements(&depending)) << "nothing links to it, but the group holds a log";
  // The text legend is missing because its target is neither a log nor the frame.
  EXPECT_EQ(Names(depending), (QStringList{S("frame legend"), S("log legend")}));
  // The log has its legend data completed during the search, so the legends found can draw on it.
  EXPECT_EQ(log->LegendCalculations, 1);
  EXPECT_FALSE(source->Link_HasDependingElements(nullptr)) << "without a list only direct links count";
  (void)logLegend;
}

TEST_F(ElementLinks, ARecordOfAnotherKindIsClearedOnce) {
  auto* e = AddKind<TAttributedElement>(Members, VLOT_DrawPolyLine, S("pipe"));
  e->ATTRIBUTES_CheckType();
  // The first check cleared the record and set its type to 2. The second finds the right kind and
  // must leave the content alone.
  e->ATTRIBUTES_CheckType();
  EXPECT_EQ(e->Record->Clears, 1);
  EXPECT_EQ(e->Record->Type, 2);
  // Clears whatever the type, unlike the check.
  e->ATTRIBUTES_Clear();
  EXPECT_EQ(e->Record->Clears, 2);
  TTestElement* plain = AddElement(Members, VLOT_DrawText, S("text"));
  // Both calls have to cope with an element whose Attributes() is null.
  plain->ATTRIBUTES_CheckType();
  plain->ATTRIBUTES_Clear();
  EXPECT_EQ(plain->Attributes(), nullptr);
  EXPECT_FALSE(plain->ATTRIBUTES_Defined()) << "a program without the binding class has none";
}

TEST_F(ElementLinks, SelectorsAreTheDocumentsAndTheElementNotesAReference) {
  TTestElement* e = AddElement(Members, VLOT_DrawText, S("text"));
  EXPECT_EQ(e->QView_ParseQVSelectors(S("Year $%SELECTORCONTENT:Year$"), false), S("Year 2024"));
  EXPECT_TRUE(e->HasSelectorContent);
  // The flag asks for the RTF form, in which the value comes as a group with its own formatting.
  EXPECT_EQ(e->QView_ParseQVSelectors(S("Year $%SELECTORCONTENT:Year$"), true), S("Year {\\b 2024}"));
  EXPECT_EQ(e->QView_ParseQVSelectors(S("plain"), false), S("plain"));
  // Each parse sets the mark anew, so a text without a reference takes back the earlier one.
  EXPECT_FALSE(e->HasSelectorContent);
  EXPECT_EQ(e->QView_FindSelectorInstance(S("YEAR")), Graphic->Selector.get());
  EXPECT_EQ(e->QView_FindSelectorInstance(S("Month")), nullptr);
  auto alone = TTestElement::CreateRoot();
  // Set by hand to show that the mark is reset even where there is no document to ask and the text
  // is returned as it was.
  alone->HasSelectorContent = true;
  EXPECT_EQ(alone->QView_ParseQVSelectors(S("$%SELECTORCONTENT:Year$"), false), S("$%SELECTORCONTENT:Year$"));
  EXPECT_FALSE(alone->HasSelectorContent);
  EXPECT_EQ(alone->QView_FindSelectorInstance(S("Year")), nullptr);
}

// ---- Legend collection ------------------------------------------------------------------------

TEST_F(ElementLinks, AGroupHandsOnCopiesOfItsItemsOfTheKindsInTheMask) {
  TVClass_GraphicGroup* group =
      AddKind<TVClass_GraphicGroup>(Graphic->GetGraphicObjects(), VLOT_GraphicGroup, S("Group"), QRect(0, 0, 500, 500));
  TVClass_LegendItems* own = group->LEGEND_GetItems();
  ASSERT_NE(own, nullptr);
  // Group items as the group's legend calculation makes them; kind 8 has no bit.
  own->AddItem(S("unspecified"), legit_NotSpecified);
  own->AddItem(S("sand"), legit_LayerMainSign);
  own->AddItem(S("gravel"), legit_LayerSubSign);
  own->AddItem(S("soft"), legit_Consistency);
  own->AddItem(S("well"), legit_MeasurementPoint);
  // The mask has eight bits, for kinds 0 to 7. Kind 8 would need the value 256, so even 0xFF
  // leaves this item out.
  own->AddItem(S("beyond the mask"), TLegendItemType(8));
  const struct {
    const char* name;
    // Bit n stands for kind n: 0x06 is 2 + 4, so it takes kinds 1 and 2, the main and sub signs.
    quint8 mask;
    QStringList texts;
  } cases[] = {
      {"no kinds", 0x00, {}},
      {"only kind 0", 0x01, {S("unspecified")}},
      {"main and sub signs", 0x06, {S("sand"), S("gravel")}},
      {"consistency and points", 0x88, {S("soft"), S("well")}},
      {"every bit", 0xFF, {S("unspecified"), S("sand"), S("gravel"), S("soft"), S("well")}},
      {"kinds the group has none of", 0x70, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto destination = TVClass_LegendItems::CreateRoot();
    // Items are appended, so one destination can collect from several elements; this entry must
    // stay first.
    destination->AddItem(S("already there"), legit_Samples);
    group->LEGEND_CollectItems(c.mask, destination.get());
    QStringList texts;
    // Starts at 1 to pass over the entry that was there before.
    for (qint32 i = 1; i < destination->Count(); ++i) {
      texts << destination->Item(i)->Text();
      // Copies: the group keeps its own items.
      EXPECT_NE(destination->Item(i)->ParentVardok, own);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(destination->Item(0)->Text(), S("already there"));
  }
  // Handing on copies takes nothing from the group, not even after several rounds.
  EXPECT_EQ(own->Count(), 6);
}

TEST_F(ElementLinks, AnElementWithoutItemsOfItsOwnAddsThemItself) {
  auto* adding = AddKind<TAddingElement>(Members, VLOT_DrawText, S("adding"));
  auto* plain = AddKind<TTestElement>(Members, VLOT_DrawText, S("plain"));
  EXPECT_EQ(plain->LEGEND_GetItems(), nullptr);
  auto destination = TVClass_LegendItems::CreateRoot();
  // No list of its own and no override that adds something: the destination stays empty.
  plain->LEGEND_CollectItems(0xFF, destination.get());
  EXPECT_EQ(destination->Count(), 0);
  // 0x12 is 18 in decimal, which the text of the added item repeats.
  adding->LEGEND_CollectItems(0x12, destination.get());
  ASSERT_EQ(destination->Count(), 1);
  EXPECT_EQ(destination->Item(0)->Text(), S("added 18"));
  // The group's items live with its run-time data: a loaded group has an empty list.
  auto group = TVClass_GraphicGroup::CreateRoot();
  group->LEGEND_GetItems()->AddItem(S("sand"), legit_LayerMainSign);
  // The list itself must exist after loading, as callers use it without a test; just its items are
  // not stored.
  EXPECT_EQ(Reloaded(*group)->LEGEND_GetItems()->Count(), 0);
  IVardokLegendItemProducer* producer = group.get();
  // Through the interface the caller gets the very same list, not a copy.
  EXPECT_EQ(producer->LEGEND_GetItems(), group->LEGEND_GetItems());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
