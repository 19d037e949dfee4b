// The small property classes of elements and chart designs: user texts in one and in
// several languages (older files, legend texts), their collections, the object link of
// data-bound texts, the quick-view class entry, and the quick-view text settings with
// their run-time element references.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "element_fixtures.h"
#include "graphics/elements/draw_circle_ellipse.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/graphic_object_link.h"
#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/user_texts.h"
#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/user_polyline.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// A graphic that is storing an undo step.
class TBackStepGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TBackStepGraphic, TVClass_Graphic)

 public:
  // Answers yes at all times, so a text created below this graphic is saved as if an undo step
  // were being stored, with no undo machinery to set up.
  bool InBackStepStore() const override { return true; }
};
VARDOK_IMPLEMENT_CLASS(TBackStepGraphic, TVClass_Graphic, 0)

class UserTextsAndLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The interface language is a global that one test switches to German. Resetting it after each
  // test keeps the expected English names and texts in the others independent of run order.
  void TearDown() override { CurrentUILanguage = gstr_english; }
  // Saves an object to a fresh stream and returns the raw bytes, so that two objects can be
  // compared by their whole stored form instead of property by property.
  static QByteArray Bytes(TV_Vardok& AObject) {
    TVardokStream s;
    AObject.SaveVardokClassToStream(s);
    return s.Data();
  }
};

TEST_F(UserTextsAndLinks, ASingleLanguageTextOfAnOlderFileBecomesTheInterfaceLanguagesEntry) {
  auto old = TVClass_UserText::CreateRoot();
  old->SetPVString(4, QStringLiteral("Depth"));
  // An older file knows only property 4.
  old->FreeObject(8);
  // With object 8 gone, property 4 is the only source of the text, so the single entry found after
  // loading has to be built from it, under the language current at that moment, here English.
  auto loaded = Reloaded(*old);
  ASSERT_EQ(loaded->GetText_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(loaded->GetText_LocalizeStrings()->GetString(gstr_english), "Depth");
  EXPECT_EQ(loaded->GetText(), "Depth");

  // A text that has translations reads the interface language's.
  loaded->GetText_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Tiefe"));
  // The language is switched after loading: GetText picks the entry at the time of the call, so
  // the same object now answers "Tiefe" instead of "Depth".
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(loaded->GetText(), "Tiefe");
  // Setting the text writes to two places, the plain property 4 and the entry of the current
  // language. The English entry must keep "Depth", or editing in one language would destroy the
  // translations.
  loaded->SetText(QStringLiteral("Teufe"));
  EXPECT_EQ(loaded->GetPVString(4), "Teufe");
  EXPECT_EQ(loaded->GetText_LocalizeStrings()->GetString(gstr_german), "Teufe");
  EXPECT_EQ(loaded->GetText_LocalizeStrings()->GetString(gstr_english), "Depth");
  // An empty text gets no entry.
  auto empty = Reloaded(*TVClass_UserText::CreateRoot());
  EXPECT_EQ(empty->GetText_LocalizeStrings()->Count(), 0);
}

TEST_F(UserTextsAndLinks, ALegendTextIsStoredWithoutContentExceptInAnUndoStep) {
  struct Case {
    const char* Name;
    bool BackStep;
    bool InGraphic;
    bool Emptied;
  };
  // The content is dropped only when three conditions meet: the name contains "%leg:", the text is
  // in a graphic, and that graphic is not storing an undo step. "Key %LEG:1" shows that the marker
  // counts in any case and position; each of the last three rows breaks exactly one condition and
  // keeps its content.
  const Case cases[] = {
      {"%leg:Sand", false, true, true},  {"Key %LEG:1", false, true, true}, {"%leg:Sand", true, true, false},
      {"Legend Sand", false, true, false}, {"%LEG:Sand", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Name << " " << c.BackStep << " " << c.InGraphic);
    // Declared before the text, so that it is destroyed after it: the text is created with a plain
    // pointer to this graphic.
    std::unique_ptr<TVClass_Graphic> graphic =
        c.BackStep ? std::unique_ptr<TVClass_Graphic>(TBackStepGraphic::CreateRoot()) : TVClass_Graphic::CreateRoot();
    std::unique_ptr<TVClass_UserText> text =
        c.InGraphic ? TVClass_UserText::CreateRuntime(graphic.get()) : TVClass_UserText::CreateRoot();
    text->SetName(QString::fromLatin1(c.Name));
    text->SetText(QStringLiteral("Fine sand"));
    // Together with the English entry made by SetText this gives two entries, hence the count of 2
    // for texts that keep their content and 0 for those emptied.
    text->GetText_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Feinsand"));
    TVardokStream s;
    text->SaveVardokClassToStream(s);
    s.SetPosition(0);
    // The copy is loaded without a graphic, so what it lacks was left out on saving. The original
    // text is not looked at again.
    auto loaded = TVClass_UserText::CreateRoot();
    loaded->LoadVardokClassFromStream(s);
    EXPECT_EQ(loaded->GetText().isEmpty(), c.Emptied);
    EXPECT_EQ(loaded->GetText_LocalizeStrings()->Count(), c.Emptied ? 0 : 2);
    // The name is stored in every case, even when the content is not, so a legend text can still
    // be recognised by its marker after loading.
    EXPECT_EQ(loaded->Name(), c.Name);
  }
}

TEST_F(UserTextsAndLinks, UserTextsAndSymbolsNameThemselvesAndTheirCollections) {
  auto text = TVClass_UserText::CreateRoot();
  // Without a name the text shows its general class name; once a name is set, that replaces it.
  EXPECT_EQ(text->GetUserClassName(), "Text");
  text->SetName(QStringLiteral("Axis note"));
  EXPECT_EQ(text->GetUserClassName(), "Axis note");
  EXPECT_EQ(text->GetImageIndex(), 21);
  EXPECT_EQ(text->GetClassChangeMsg(), 201);
  EXPECT_EQ(text->GetHelpClassID(nullptr), 1682);
  EXPECT_EQ(text->GetFont()->GetHelpClassID(nullptr), 4143);
  EXPECT_DOUBLE_EQ(text->RXPos(), 0);
  EXPECT_FALSE(text->AbsoluteCoords());
  EXPECT_FALSE(text->ClipText());

  auto texts = TVClass_UserTexts::CreateRoot();
  auto symbols = TVClass_UserSymbols::CreateRoot();
  auto areas = TVClass_UserPolyLines::CreateRoot();
  struct Case {
    TV_Vardok* Collection;
    TV_VardokClass Item;
    const char* Name;
    qint32 Image;
  };
  const Case cases[] = {{texts.get(), TVClass_UserText::StaticClass(), "Labeling", 88},
                        {symbols.get(), TVClass_UserSymbol::StaticClass(), "Symbols", 32},
                        {areas.get(), TVClass_UserPolyLine::StaticClass(), "Areas", 149}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Collection->GetUserClassName(), c.Name);
    EXPECT_EQ(c.Collection->GetImageIndex(), c.Image);
    EXPECT_EQ(c.Collection->GetClassChangeMsg(), 201);
    // A new options object for each case, so that no value filled in by the previous collection
    // can satisfy the checks.
    TCollectionOptions o;
    c.Collection->GetCollectionClassInfo(o);
    EXPECT_EQ(o.CollectionClass, c.Item);
    EXPECT_TRUE(o.CollectionFrameOption.Contains(tcfb_allbuttons));
    EXPECT_EQ(o.PropsMsg, 201);
    EXPECT_EQ(o.HintRes, 3256);
    EXPECT_EQ(o.MinItemCount, 0);
  }
  // The items come back from the stored form.
  texts->AddClassToCollection<TVClass_UserText>()->SetText(QStringLiteral("Zone A"));
  symbols->AddClassToCollection<TVClass_UserSymbol>()->SetName(QStringLiteral("Spring"));
  auto* area = areas->AddClassToCollection<TVClass_UserPolyLine>();
  area->SetName(QStringLiteral("Calcium"));
  // The last two numbers are the coordinates read back through RX and RY: the 0.5 given here is
  // the RY expected after reloading.
  area->PolyPoints()->AddPoint(0, 0, 0.25, 0.5, false);
  auto t = Reloaded(*texts);
  auto y = Reloaded(*symbols);
  auto a = Reloaded(*areas);
  ASSERT_EQ(t->Count(), 1);
  ASSERT_EQ(y->Count(), 1);
  ASSERT_EQ(a->Count(), 1);
  EXPECT_EQ(dynamic_cast<TVClass_UserText*>(t->CollectionItemClass(0))->GetText(), "Zone A");
  EXPECT_EQ(y->CollectionItemClass(0)->GetUserClassName(), "Spring");
  ASSERT_NE(a->Item(0), nullptr);
  EXPECT_EQ(a->Item(0)->GetUserClassName(), "Calcium");
  EXPECT_DOUBLE_EQ(a->Item(0)->PolyPoints()->PointAt(0)->RY(), 0.5);
  // Loading leaves this pointer empty; PrepareRegions1000 is what sets it, and it has not run on
  // this collection.
  EXPECT_EQ(a->NullPoly, nullptr) << "run-time only";
}

// Areas from their data coordinates, as a chart sorts its points into them.
TEST_F(UserTextsAndLinks, AreasBuildTheirPointRegionsAndTheFirstEmptyAreaTakesTheRest) {
  auto areas = TVClass_UserPolyLines::CreateRoot();
  const auto addArea = [&](const char* AName, std::initializer_list<std::pair<double, double>> APoints) {
    auto* area = areas->AddClassToCollection<TVClass_UserPolyLine>();
    area->SetName(QString::fromLatin1(AName));
    for (const auto& [x, y] : APoints) area->PolyPoints()->AddPoint(0, 0, x, y, false);
    return area;
  };
  TVClass_UserPolyLine* triangle = addArea("triangle", {{0, 0}, {1, 0}, {0, 1}});
  TVClass_UserPolyLine* firstEmpty = addArea("rest", {});
  addArea("second rest", {});
  TVClass_UserPolyLine* line = addArea("line", {{0, 0}, {2, 2}});

  areas->PrepareRegions1000();
  EXPECT_EQ(areas->NullPoly, firstEmpty);
  // Scaled by 1000, the corners are (0,0), (1000,0) and (0,1000), so the slanted side runs where x
  // + y = 1000. The point (200,300) sums to 500 and lies inside; (700,700) sums to 1400 and lies
  // outside.
  ASSERT_TRUE(triangle->PolyPoints()->PolyRegion1000.has_value());
  // A point of the chart is looked up at its coordinates times 1000.
  EXPECT_TRUE(triangle->PolyPoints()->PolyRegion1000->contains(QPoint(200, 300)));
  EXPECT_FALSE(triangle->PolyPoints()->PolyRegion1000->contains(QPoint(700, 700)));
  EXPECT_FALSE(line->PolyPoints()->PolyRegion1000.has_value()) << "two points enclose nothing";

  // Prepared again, the rest goes to the next empty area, or to none.
  firstEmpty->PolyPoints()->AddPoint(0, 0, 5, 5, false);
  // A single point is enough to end an area's role as the rest, although it encloses nothing. Each
  // run chooses anew: item 2 follows, and once that has a point too, the pointer goes back to null
  // instead of keeping its old value.
  areas->PrepareRegions1000();
  EXPECT_EQ(areas->NullPoly, areas->Item(2));
  areas->Item(2)->PolyPoints()->AddPoint(0, 0, 5, 5, false);
  areas->PrepareRegions1000();
  EXPECT_EQ(areas->NullPoly, nullptr);

  areas->DeleteRegions1000();
  for (qint32 i = 0; i < areas->Count(); ++i) EXPECT_FALSE(areas->Item(i)->PolyPoints()->PolyRegion1000.has_value());
}

TEST_F(UserTextsAndLinks, ANewObjectLinkTakesTheFirstObjectOfTheFramesObjectManagerQuery) {
  auto link = TVClass_GraphicObjectLink::CreateRoot();
  EXPECT_EQ(link->MFrameObjIndex(), 1);
  EXPECT_EQ(link->QueryName(), "->UTQREP");
  EXPECT_EQ(link->GetUserClassName(), "Data source");
  EXPECT_EQ(link->GetImageIndex(), 25);
  EXPECT_EQ(link->GetClassChangeMsg(), 203);
  EXPECT_EQ(link->GetFrameInfoHandler(), nullptr) << "no element above it";
  link->SetMFrameObjIndex(3);
  link->SetQueryName(QStringLiteral("Samples"));
  auto loaded = Reloaded(*link);
  EXPECT_EQ(loaded->MFrameObjIndex(), 3);
  EXPECT_EQ(loaded->QueryName(), "Samples");

  // Inside an element its editor asks that element for the frame queries.
  auto circle = TVClass_DrawCircle::CreateRoot();
  // The link hangs below the circle's outline, not directly below the circle, yet the circle is
  // the handler it must find.
  auto inside = TVClass_GraphicObjectLink::CreateRuntime(circle->SignOutLine());
  EXPECT_EQ(inside->GetFrameInfoHandler(), static_cast<TV_Vardok*>(circle.get()));
}

TEST_F(UserTextsAndLinks, AQuickViewClassEntryShowsItsClassOrUnknown) {
  struct Case {
    quint16 Id;
    const char* Name;
    qint32 Image;
  };
  // Two ids, 145 and 648, lead to the same name and image. 0 and 65000 belong to no known class
  // and give "unknown" with image -1.
  const Case cases[] = {
      {161, "Circle", 16}, {145, "Symbol", 19}, {648, "Symbol", 19}, {0, "unknown", -1}, {65000, "unknown", -1},
  };
  for (const Case& c : cases) {
    auto entry = TVClass_GraphicQVClass::CreateRoot();
    entry->SetQVClassID(c.Id);
    EXPECT_EQ(entry->GetUserClassName(), c.Name) << c.Id;
    EXPECT_EQ(entry->GetImageIndex(), c.Image) << c.Id;
    // The id is stored as it is, even when no class is known for it, so saving does not lose such
    // an entry.
    EXPECT_EQ(Reloaded(*entry)->QVClassID(), c.Id);
  }
  auto fresh = TVClass_GraphicQVClass::CreateRoot();
  EXPECT_EQ(fresh->QVClassID(), 0);
}

TEST_F(UserTextsAndLinks, QuickViewTextSettingsAndTheirElementReferences) {
  auto content = TVClass_QVC_TextSelElement::CreateRoot();
  EXPECT_EQ(content->GetUserClassName(), "Content for text elements");
  EXPECT_EQ(content->GetImageIndex(), 21);
  EXPECT_EQ(content->GetClassChangeMsg(), 202);
  EXPECT_EQ(content->GetHelpClassID(nullptr), 3663);
  EXPECT_EQ(content->StateIndex, 0);
  // The reference object exists from creation and has the settings as its parent, but points to no
  // element until one is assigned.
  ASSERT_NE(content->FQVC_ElementReference(), nullptr);
  EXPECT_EQ(content->FQVC_ElementReference()->FElementarReference, nullptr);
  EXPECT_EQ(content->FQVC_ElementReference()->ParentVardok, content.get());
  content->SetElementName(QStringLiteral("Title"));
  content->SetText(QStringLiteral("{\\rtf1 Well 7}"));
  content->SetAsRTF(true);
  auto loaded = Reloaded(*content);
  EXPECT_EQ(loaded->ElementName(), "Title");
  EXPECT_EQ(loaded->Text(), "{\\rtf1 Well 7}");
  EXPECT_TRUE(loaded->AsRTF());
  EXPECT_NE(loaded->FQVC_ElementReference(), nullptr);
  EXPECT_EQ(Bytes(*loaded), Bytes(*content)) << "the reference is not stored";

  auto start = TVClass_QVC_PrintPageStartNumber::CreateRoot();
  EXPECT_EQ(start->StartNumber(), 1);
  EXPECT_EQ(start->GetUserClassName(), "Page print number");
  EXPECT_EQ(start->GetImageIndex(), 58);
  EXPECT_EQ(start->GetHelpClassID(nullptr), 3666);
  EXPECT_EQ(start->StateIndex, 0);
  // 7 differs from the starting value 1, so a number that was not stored would show up after
  // reloading.
  start->SetStartNumber(7);
  EXPECT_EQ(Reloaded(*start)->StartNumber(), 7);

  auto references = TVClass_QVC_ElementReferences::CreateRoot();
  // The list starts with a leftover entry on purpose: BuildList must replace the content, not
  // append to it, even when there are no references to add.
  TQVCReferenceList list{{QStringLiteral("stale"), nullptr}};
  references->BuildList(list);
  EXPECT_TRUE(list.empty()) << "an empty reference list leaves an empty list";
  auto circle = TVClass_DrawCircle::CreateRoot();
  auto symbol = TVClass_DrawSymbol::CreateRoot();
  references->AddReference(QStringLiteral("Circle A"), circle.get(), circle->SignOutLine());
  references->AddReference(QStringLiteral("Marker"), symbol.get(), nullptr);
  references->BuildList(list);
  // The entries follow the order in which the references were added, each pairing the name with
  // its reference object. The size is asserted first because the lines below index into the list.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].first, "Circle A");
  EXPECT_EQ(list[0].second->FElementarReference, circle.get());
  EXPECT_EQ(list[0].second->FDetailReference, static_cast<TV_Vardok*>(circle->SignOutLine()));
  EXPECT_EQ(list[1].first, "Marker");
  // A reference to a whole element, added without a detail, keeps a null detail instead of falling
  // back to the element itself.
  EXPECT_EQ(list[1].second->FDetailReference, nullptr);
  TCollectionOptions o;
  references->GetCollectionClassInfo(o);
  EXPECT_EQ(o.CollectionClass, TVClass_QVC_ElementReference::StaticClass());
}

}  // namespace
