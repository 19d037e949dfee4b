// Multi-language texts: lookups with their language fallbacks, the editing
// operations, captions chosen by where a text sits, and the stored forms.

#include <gtest/gtest.h>

#include <QMap>
#include <vector>
#include <nlohmann/json.hpp>

#include "framework/classes/localize_strings.h"
#include "core/ui_bridge.h"
#include "core/messages.h"
#include "exchange/publication/publication.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/objecttypes/mask_item_edit.h"
#include "model/objecttypes/object_type.h"
#include "objectmanager/plugin_configuration.h"
#include "support/test_tree_handlers.h"

// A class that holds a multi-language text as child 1, as model classes do.
class TTestTextHolder : public TV_Vardok {
  VARDOK_CLASS(TTestTextHolder, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // Child number 1 is used again in Text() and in the class table entry of
    // VARDOK_IMPLEMENT_CLASS, so the three have to change together.
    InitVardokClass<TVClass_LocalizeStrings>(1);
  }
  TVClass_LocalizeStrings* Text() const { return GetObjectAs<TVClass_LocalizeStrings>(1); }
  void GetEditResourceLanguages(TV_Vardok* /*AFrameClass*/,
                                TResourceLanguages& EditLanguages) override {
    // Assigning replaces whatever the caller's list held. The test of the editable languages
    // starts with Dutch in the list and relies on that.
    EditLanguages = {gstr_german, gstr_swedish};
  }
};
VARDOK_IMPLEMENT_CLASS(TTestTextHolder, TV_Vardok, 2901, {1, "Text", "TVClass_LocalizeStrings"})

namespace {

// A tree handler that records the captions of the nodes it is asked to add.
class RecordingTreeHandler : public TNullTreeViewHandler {
 public:
  QStringList Added;
  void* Add(TV_Vardok*, void*, void*, const QString& Name, const QString&, qint32, qint32,
            bool) override {
    Added.append(Name);
    // The handle is only an address inside Nodes, never null. Added has already grown, so the
    // first call returns slot 1, the 64th slot 0 and the 65th slot 1 again: handles are distinct
    // for up to 64 nodes.
    return &Nodes[Added.size() % 64];
  }

 private:
  char Nodes[64] = {};
};

// A message table with texts in chosen languages only.
class FakeMessageTable : public IVardokMessageTable {
 public:
  QMap<qint32, QMap<TResourceLanguage, QString>> Texts;
  QString GetResource(qint32 id) const override {
    // The choice of language is left to TextInUILanguage. The lambda only hands it this table's
    // text for one language at a time.
    return TextInUILanguage([&](TResourceLanguage l) { return GetResourceLang(id, l); });
  }
  QString GetResourceLang(qint32 id, TResourceLanguage lang) const override {
    // QMap::value yields a default value for a missing key, so an unknown id or language gives a
    // null string and does not add an entry.
    return Texts.value(id).value(lang);
  }
};

// Text holds UTF-8 bytes, so it has to go through QString::fromUtf8 as Texts() does, or the Polish
// and French samples would be at risk.
struct Pair {
  TResourceLanguage Language;
  const char* Text;
};

// Fixture for the tests below. The class registry is filled once for the suite, while the message
// tables and the two language globals are set up and put back around each test.
class LocalizeStrings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    // The holder class belongs to this test alone, so it is registered by hand under its own id,
    // after the registry and the regular class tables are in place.
    RegisterVardokClass(TTestTextHolder::StaticClass(), TTestTextHolder::StaticClass()->ClassID);
  }
  void SetUp() override {
    LoadMessageTables();
    // Both globals are saved before they are overwritten, because TearDown writes them back for
    // whatever test runs next in the process.
    FSavedUI = CurrentUILanguage;
    FSavedInput = DataInputLanguage;
    // Starting state of each test: German interface and no data-input language. A test that
    // expects English captions has to switch the interface language itself.
    CurrentUILanguage = gstr_german;
    DataInputLanguage = gstr_automatic;
  }
  void TearDown() override {
    CurrentUILanguage = FSavedUI;
    DataInputLanguage = FSavedInput;
    FreeMessageTables();
  }

  // Fills a root text through AddString, which keeps order and duplicates: two German pairs become
  // two items, where SetString would replace the first one.
  static std::unique_ptr<TVClass_LocalizeStrings> Texts(const std::vector<Pair>& pairs) {
    auto s = TVClass_LocalizeStrings::CreateRoot();
    for (const Pair& p : pairs) s->AddString(p.Language, QString::fromUtf8(p.Text));
    return s;
  }
  // The (language, text) pairs in item order.
  static QList<QPair<int, QString>> Content(const TVClass_LocalizeStrings& s) {
    QList<QPair<int, QString>> out;
    for (qint32 i = 0; i < s.Count(); ++i)
      out.append({s.StringItem(i)->Language(), s.StringItem(i)->Content()});
    return out;
  }
  // A multi-language text held by the parent as child Ident.
  static TVClass_LocalizeStrings* HeldBy(TV_Vardok* AParent, quint8 AIdent) {
    // The child must be initialised before it can be looked up. The result is a plain pointer to
    // an object held by the parent, and a failed lookup stays null through the cast, so callers
    // check it.
    AParent->InitVardokClass(TVClass_LocalizeStrings::StaticClass(), AIdent);
    return static_cast<TVClass_LocalizeStrings*>(AParent->FindChildObject(AIdent));
  }

 private:
  TResourceLanguage FSavedUI = gstr_german;
  TResourceLanguage FSavedInput = gstr_automatic;
};

TEST_F(LocalizeStrings, ClassesAreRegisteredUnderTheirPersistentIds) {
  // The ids are written out as numbers instead of being read from the classes, so a changed id
  // fails here. The last four belong to the parents used in the caption test.
  EXPECT_EQ(GetVardokClass(1171), TVClass_LocalizeString::StaticClass());
  EXPECT_EQ(GetVardokClass(1172), TVClass_LocalizeStrings::StaticClass());
  EXPECT_EQ(GetVardokClass(637), TVClass_MaskItem_Edit::StaticClass());
  EXPECT_EQ(GetVardokClass(818), TVClass_ObjectType::StaticClass());
  EXPECT_EQ(GetVardokClass(1184), TVClass_Publication::StaticClass());
  EXPECT_EQ(GetVardokClass(1542), TVClass_PluginConfiguration::StaticClass());
}

// The user-interface lookup: the requested language, then English, German, Dutch,
// then the first item; the purpose lookup has no Dutch step.
TEST_F(LocalizeStrings, LookupFallsBackToEnglishGermanThenTheFirstText) {
  struct Case {
    std::vector<Pair> Items;
    TResourceLanguage Requested;
    const char* UIText;
    const char* LanguageText;  // GetLocalizeString(BuildLocalizeLanguageString, Requested)
  };
  // Only the row with Polish before Dutch separates the two lookups: French, English and German
  // are absent, so the interface lookup takes Dutch and the purpose lookup the first item, Polish.
  // The row with "free" and English shows that a language-free first item does not win over the
  // English step.
  const Case cases[] = {
      {{{gstr_german, "Tiefe"}, {gstr_english, "Depth"}, {gstr_france, "Profondeur"}},
       gstr_france, "Profondeur", "Profondeur"},
      {{{gstr_german, "Tiefe"}, {gstr_english, "Depth"}}, gstr_france, "Depth", "Depth"},
      {{{gstr_dutch, "Diepte"}, {gstr_german, "Tiefe"}}, gstr_france, "Tiefe", "Tiefe"},
      {{{gstr_polish, "Głębokość"}, {gstr_dutch, "Diepte"}}, gstr_france, "Diepte", "Głębokość"},
      {{{gstr_dutch, "Diepte"}}, gstr_english, "Diepte", "Diepte"},
      {{{gstr_italian, "Profondità"}, {gstr_polish, "Głębokość"}}, gstr_spanish, "Profondità",
       "Profondità"},
      {{{gstr_automatic, "free"}, {gstr_english, "Depth"}}, gstr_france, "Depth", "Depth"},
      {{{gstr_automatic, "free"}}, gstr_swedish, "free", "free"},
      {{}, gstr_german, "", ""},
  };
  // The interface language stays German throughout, so the first row, which has a German text but
  // yields the French one, shows that the requested language decides.
  for (const Case& c : cases) {
    auto s = Texts(c.Items);
    SCOPED_TRACE(QString::number(c.Requested).toStdString() + " over " +
                 QString::number(s->Count()).toStdString() + " items");
    EXPECT_EQ(s->GetUIString(c.Requested), QString::fromUtf8(c.UIText));
    EXPECT_EQ(s->GetLocalizeString(BuildLocalizeLanguageString, c.Requested),
              QString::fromUtf8(c.LanguageText));
  }
}

TEST_F(LocalizeStrings, DutchReachesThePurposeLookupOnlyAsFirstItem) {
  // Dutch behind another text: the interface lookup finds it, the purpose lookup
  // takes the first item instead.
  auto s = Texts({{gstr_polish, "Głębokość"}, {gstr_dutch, "Diepte"}});
  // Language zero now resolves to English, which has no text here, and neither has German, so both
  // lookups get past those steps.
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(s->GetUIString(gstr_automatic), "Diepte");
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeUIString, gstr_automatic), QString::fromUtf8("Głębokość"));
}

TEST_F(LocalizeStrings, LanguageZeroAndThePurposesPickTheirLanguage) {
  // Each language picked below has a text of its own, so no fallback can hide a wrong choice.
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_english, "Depth"}, {gstr_france, "Profondeur"},
                  {gstr_spanish, "Profundidad"}});
  CurrentUILanguage = gstr_france;
  EXPECT_EQ(s->GetUIString(gstr_automatic), "Profondeur");
  // The interface purpose ignores the language passed in: Spanish is present, yet French comes
  // back.
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeUIString, gstr_spanish), "Profondeur");
  // The language purpose does use its argument. Only the value zero is replaced by the interface
  // language.
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeLanguageString, gstr_automatic), "Profondeur");
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeLanguageString, gstr_spanish), "Profundidad");
  // Data input: the interface language until a data-input language is set.
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeDataInputString, gstr_spanish), "Profondeur");
  // BuildIPString follows the data-input rule and not its first argument, so German is passed and
  // French returned. After the switch below the same call gives Spanish.
  EXPECT_EQ(s->BuildIPString(gstr_german, "x"), "Profondeur");
  DataInputLanguage = gstr_spanish;
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic), "Profundidad");
  EXPECT_EQ(s->BuildIPString(gstr_german, "x"), "Profundidad");
  // The data-input language has no effect on the interface string, and neither has the Spanish
  // argument.
  EXPECT_EQ(s->BuildUIString(gstr_spanish, "x"), "Profondeur");
  // Without an interface language the interface purpose takes German.
  CurrentUILanguage = gstr_automatic;
  // English stands before German in the fallback order, so "Tiefe" and not "Depth" shows that
  // German is chosen directly and not reached by falling back.
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeUIString, gstr_automatic), "Tiefe");
  // Any other purpose value takes the interface language.
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(s->GetLocalizeString(static_cast<TBuildLocalizeStringType>(7), gstr_spanish), "Depth");
}

TEST_F(LocalizeStrings, BuildStringsFallBackToTheDefaultOnlyWhenNothingIsPresent) {
  auto empty = TVClass_LocalizeStrings::CreateRoot();
  EXPECT_EQ(empty->BuildUIString(gstr_german, "Default"), "Default");
  EXPECT_EQ(empty->BuildIPString(gstr_german, "Default"), "Default");
  // Turkish is not a step of the fallback order. It is found as the first item, which is enough to
  // keep the default out.
  auto s = Texts({{gstr_turkish, "Derinlik"}});
  EXPECT_EQ(s->BuildUIString(gstr_german, "Default"), "Derinlik");
}

TEST_F(LocalizeStrings, SetStringReplacesAppendsOrFreesAndAlwaysNotifies) {
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_english, "Depth"}, {gstr_german, "second"}});
  int events = 0;
  // The handler is attached after the items are filled, so the counter covers only the SetString
  // and SetUIString calls below.
  s->OnSetString_Event = [&](TVClass_LocalizeStrings* Sender) {
    EXPECT_EQ(Sender, s.get());
    ++events;
  };
  s->SetString(gstr_german, "Teufe");  // the first German item
  s->SetString(gstr_france, "Profondeur");
  s->SetString(gstr_english, QString());
  s->SetString(gstr_dutch, QString());  // nothing to free: no change
  // One event per call, four in all, including the Dutch call that changed nothing. Listeners
  // cannot take an event as proof of a change.
  EXPECT_EQ(events, 4);
  using P = QPair<int, QString>;
  // Only the first German item was replaced, the second one stays, French was appended at the end
  // and the empty English text removed its item.
  EXPECT_EQ(Content(*s), (QList<P>{{gstr_german, "Teufe"}, {gstr_german, "second"},
                                   {gstr_france, "Profondeur"}}));
  // Items are numbered in order after a removal.
  for (qint32 i = 0; i < s->Count(); ++i) EXPECT_EQ(s->StringItem(i)->SortID, i + 1);
  CurrentUILanguage = gstr_spanish;
  // Writes under the current interface language, here Spanish, and raises the event like SetString
  // does.
  s->SetUIString("Profundidad");
  EXPECT_EQ(s->GetString(gstr_spanish), "Profundidad");
  EXPECT_EQ(events, 5);
}

TEST_F(LocalizeStrings, SetupNewHoldsOneLanguageFreeText) {
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_english, "Depth"}});
  s->SetupNew("Depth [m]");
  ASSERT_EQ(s->Count(), 1);
  EXPECT_EQ(s->StringItem(0)->Language(), gstr_automatic);
  // GetString looks for exactly the given language without fallback, so it stays empty here, while
  // the lookups below reach the language-free text as the first item. The loop needs the language
  // values from German to Lithuanian to be consecutive.
  for (int l = gstr_german; l <= gstr_lithuanian; ++l)
    EXPECT_TRUE(s->GetString(TResourceLanguage(l)).isEmpty()) << l;
  EXPECT_EQ(s->GetUIString(gstr_english), "Depth [m]");
  EXPECT_EQ(s->GetLocalizeString(BuildLocalizeUIString, gstr_automatic), "Depth [m]");
  // An empty text leaves no item at all, not one item with empty content.
  s->SetupNew(QString());
  EXPECT_EQ(s->Count(), 0);
}

TEST_F(LocalizeStrings, ClearContentKeepsTheLanguageFreeText) {
  auto s = Texts({{gstr_automatic, "free"}, {gstr_german, "Tiefe"}, {gstr_lithuanian, "Gylis"}});
  s->ClearContent();
  using P = QPair<int, QString>;
  EXPECT_EQ(Content(*s), (QList<P>{{gstr_automatic, "free"}}));
}

TEST_F(LocalizeStrings, SetupFromResourceCopiesEveryTranslationWithoutClearing) {
  FakeMessageTable table;
  table.Texts[77] = {{gstr_german, "Tiefe"}, {gstr_english, "Depth"}, {gstr_lithuanian, "Gylis"}};
  SetMessageTable(&table);
  auto s = Texts({{gstr_polish, "Głębokość"}, {gstr_german, "alt"}});
  s->SetupFromResource(77);
  // The table lives on this test's stack, so its pointer must be taken out before the function
  // ends. The calls with the odd ids below no longer see it.
  SetMessageTable(nullptr);
  using P = QPair<int, QString>;
  // Polish has no text in the table and is kept, German "alt" is overwritten in its place, and the
  // missing languages are appended.
  EXPECT_EQ(Content(*s), (QList<P>{{gstr_polish, QString::fromUtf8("Głębokość")},
                                   {gstr_german, "Tiefe"},
                                   {gstr_english, "Depth"},
                                   {gstr_lithuanian, "Gylis"}}));
  auto none = TVClass_LocalizeStrings::CreateRoot();
  // A negative id and one far beyond the tables (1048576) both add nothing.
  none->SetupFromResource(-5);
  none->SetupFromResource(1 << 20);
  EXPECT_EQ(none->Count(), 0);
}

TEST_F(LocalizeStrings, SetupFromAGermanOnlyMessageStoresOneGermanText) {
  auto s = TVClass_LocalizeStrings::CreateRoot();
  // This id is looked up in the tables loaded by SetUp. The wording is English but it is stored in
  // the German column, so the language of the item has to be German.
  s->SetupFromResource(9364);  // "Standard %s not found." exists in German only
  ASSERT_EQ(s->Count(), 1);
  EXPECT_EQ(s->StringItem(0)->Language(), gstr_german);
  EXPECT_EQ(s->StringItem(0)->Content(), "Standard %s not found.");
}

TEST_F(LocalizeStrings, RemoveDynamicUnitsTakesOutTheFirstPlaceholder) {
  struct Case {
    const char* Text;
    bool KeepBrackets;
    const char* Expected;  // nullptr: the text is gone
  };
  // In the first row the brackets go with the placeholder and the blanks on both sides stay, hence
  // the two spaces in "Depth  m". With KeepBrackets the empty pair remains. The third row shows
  // that a second placeholder is left for another call.
  const Case cases[] = {
      {"Depth [$%du_m$] m", false, "Depth  m"},
      {"Depth [$%du_m$] m", true, "Depth [] m"},
      {"A [$%du1$] B [$%du2$]", false, "A  B [$%du2$]"},
      {"Depth [m]", false, "Depth [m]"},       // no placeholder
      {"Depth [$%du_m", false, "Depth [$%du_m"},  // no closing "$"
      {"$%DU$ x", false, "$%DU$ x"},           // case-sensitive
      {"$%du$x", false, ""},                   // placeholder at the start: only what follows goes
      {"x$%du$", false, ""},
      {" [$%du$] ", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto s = Texts({{gstr_german, c.Text}, {gstr_automatic, "[$%du$]"}});
    s->RemoveDynamicUnits(c.KeepBrackets);
    // The null test has to come before the dereference. Both a null and an empty expectation end
    // in the same check, which does not tell a removed item from one with empty content.
    if (c.Expected && *c.Expected) {
      EXPECT_EQ(s->GetString(gstr_german), QString::fromUtf8(c.Expected));
    } else {
      EXPECT_TRUE(s->GetString(gstr_german).isEmpty());
    }
    // The language-free text is not touched.
    EXPECT_EQ(s->GetString(gstr_automatic), "[$%du$]");
  }
}

TEST_F(LocalizeStrings, RemoveBracketsCutsBeforeTheFirstBracket) {
  auto s = Texts({{gstr_german, "Tiefe [m]"},
                  {gstr_english, "  Depth  "},
                  {gstr_dutch, "[m]"},
                  {gstr_france, "Profondeur [m] [x]"},
                  {gstr_automatic, "free [m]"}});
  s->RemoveBrackets();
  using P = QPair<int, QString>;
  // "Tiefe [m]" is cut to "Tiefe " and then trimmed. The English text has no bracket but is
  // trimmed as well, and Dutch "[m]" becomes empty, so its item disappears. The language-free text
  // keeps its bracket.
  EXPECT_EQ(Content(*s), (QList<P>{{gstr_german, "Tiefe"},
                                   {gstr_english, "Depth"},
                                   {gstr_france, "Profondeur"},
                                   {gstr_automatic, "free [m]"}}));
}

TEST_F(LocalizeStrings, CaptionAndMemoFollowWhereTheTextSits) {
  CurrentUILanguage = gstr_english;
  auto plugin = TVClass_PluginConfiguration::CreateRoot();
  auto mask = TVClass_MaskItem_Edit::CreateRoot();
  // The group and part objects sit one level below their roots, so a text placed in them has the
  // special class as an ancestor but not as its parent.
  TV_Vardok* maskGroup = mask->AddClassToCollection(TV_Vardok::StaticClass());
  auto objectType = TVClass_ObjectType::CreateRoot();
  TV_Vardok* objectTypePart = objectType->AddClassToCollection(TV_Vardok::StaticClass());
  auto publication = TVClass_Publication::CreateRoot();
  auto pluginMask = TVClass_PluginConfiguration::CreateRoot();
  TV_Vardok* pluginMaskItem = pluginMask->AddClassToCollection(TVClass_MaskItem_Edit::StaticClass());
  auto plain = TV_Vardok::CreateRoot();

  struct Case {
    TV_Vardok* Parent;
    quint8 Ident;
    const char* Caption;
    bool Memo;
  };
  // The same child number means different things under different parents: 14 is "Translations" in
  // a plugin configuration and "Property description" in an edit mask. A mask inside a plugin
  // configuration takes 14 from the mask and 7 from the plugin. The memo flag is separate from the
  // caption, as mask children 15 and 2 show with "Help".
  const Case cases[] = {
      {plain.get(), 3, "Translations", false},
      {plugin.get(), 7, "Display name", false},
      {plugin.get(), 11, "Description", false},
      {plugin.get(), 14, "Translations", false},
      {mask.get(), 14, "Property description", false},
      {mask.get(), 15, "Help", true},
      {mask.get(), 2, "Help", false},
      {maskGroup, 15, "Help", true},  // an ancestor, not only the parent
      {objectType.get(), 6, "Display name", false},  // its localised display names
      {objectTypePart, 4, "Translations", false},  // only the direct parent counts
      {publication.get(), 3, "Translations", true},
      {publication.get(), 15, "Translations", false},
      {pluginMaskItem, 7, "Display name", false},
      {pluginMaskItem, 14, "Property description", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Parent->ClassName().toStdString() + " ident " + std::to_string(c.Ident));
    TVClass_LocalizeStrings* s = HeldBy(c.Parent, c.Ident);
    // ASSERT and not EXPECT, because the pointer is dereferenced right after.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetUserClassName(), c.Caption);
    EXPECT_EQ(s->MemoContent(), c.Memo);
  }
  auto root = TVClass_LocalizeStrings::CreateRoot();
  EXPECT_EQ(root->GetImageIndex(), 369);
  EXPECT_EQ(root->GetClassChangeMsg(), 201);
  EXPECT_FALSE(root->CollectionOrderImportant());
  EXPECT_EQ(root->CollectionClassType(), TVClass_LocalizeString::StaticClass());
}

TEST_F(LocalizeStrings, TreeShowsTheLanguagesOnlyWhileComparing) {
  CurrentUILanguage = gstr_english;
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_english, "Depth"}});
  RecordingTreeHandler plain;
  s->TreeViewUI_AddRootClassTree(&plain);
  EXPECT_EQ(plain.Added, (QStringList{"Translations"}));
  // The text outlives both handlers, which are declared later and so destroyed first. Each
  // connection is dropped before its handler goes and before the next one is used.
  s->TreeViewUI_ClearConnection();

  // Switches the text into its comparing state. The same call on the same items now adds a node
  // for each language, in item order, below the caption.
  s->Compare_VardokCompareNeeded();
  RecordingTreeHandler comparing;
  s->TreeViewUI_AddRootClassTree(&comparing);
  EXPECT_EQ(comparing.Added, (QStringList{"Translations", "German", "English"}));
  // The language nodes are released before the node of the text itself. The first pass had none,
  // so it needed only the second call.
  s->TreeViewUI_ClearChildsConnection();
  s->TreeViewUI_ClearConnection();
  s->Compare_VardokCompareClear();
}

TEST_F(LocalizeStrings, EditableLanguagesComeFromTheParent) {
  auto holder = TTestTextHolder::CreateRoot();
  TResourceLanguages langs{gstr_dutch};
  holder->Text()->GetEditResourceLanguages(nullptr, langs);
  EXPECT_EQ(langs, (TResourceLanguages{gstr_german, gstr_swedish}));
  auto root = TVClass_LocalizeStrings::CreateRoot();
  root->GetEditResourceLanguages(nullptr, langs);
  // The list still holds two languages from the call above, so a text without a parent must empty
  // it and not just leave it alone.
  EXPECT_EQ(langs, TResourceLanguages());
}

TEST_F(LocalizeStrings, PairNamesItsLanguageAndComparesByIt) {
  CurrentUILanguage = gstr_english;
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_dutch, "Diepte"}, {gstr_lithuanian, "Gylis"}});
  EXPECT_EQ(s->StringItem(0)->GetUserClassName(), "German");
  EXPECT_EQ(s->StringItem(1)->GetUserClassName(), "Dutch");
  QString id;
  EXPECT_TRUE(s->StringItem(2)->CollectionCompareItemID(id));
  // The compare id is the numeric value of the language written as text, not the position:
  // Lithuanian is item 2 here but its id is 12.
  EXPECT_EQ(id, "12");
  // Two texts with the same pairs in another order are structurally identical
  // only item by item; the comparison pairs items by language.
  auto other = Texts({{gstr_dutch, "Diepte"}, {gstr_german, "Tiefe"}});
  bool equal = false;
  // Dutch is item 1 on this side and item 0 on the other, so pairing by position would have found
  // the German text. The flag starts as false, so a true value must come from the call.
  EXPECT_EQ(s->StringItem(1)->FindCollectionCompareItem(other.get(), equal),
            other->StringItem(0));
  EXPECT_TRUE(equal);
}

TEST_F(LocalizeStrings, StoredFormsKeepThePairsInOrder) {
  auto holder = TTestTextHolder::CreateRoot();
  TVClass_LocalizeStrings* s = holder->Text();
  // The language-free pair stands between two others to show that no stored form moves it, and the
  // check mark lies outside Latin-1, so a narrow encoding would lose it.
  for (const Pair& p : std::vector<Pair>{{gstr_german, "Tiefe"}, {gstr_automatic, "frei"},
                                         {gstr_english, "Dépth ✓"}})
    s->AddString(p.Language, QString::fromUtf8(p.Text));
  s->OnSetString_Event = [](TVClass_LocalizeStrings*) {};
  using P = QPair<int, QString>;
  const QList<P> expected = Content(*s);

  TVardokStream stream;
  holder->SaveVardokClassToStream(stream);
  // Saving leaves the position behind the written data, so the stream must be rewound before it is
  // read.
  stream.SetPosition(0);
  auto back = TTestTextHolder::CreateRoot();
  back->LoadVardokClassFromStream(stream);
  EXPECT_EQ(Content(*back->Text()), expected);
  // The handler set on the source above is run-time state: it is not written, and the loaded text
  // starts without one.
  EXPECT_FALSE(back->Text()->OnSetString_Event);

  auto fromJSON = TTestTextHolder::CreateRoot();
  // Each form is loaded into a fresh holder, so no text from an earlier round can make the
  // comparison pass.
  fromJSON->LoadFromClassJSONString(holder->SaveToClassJSONString());
  EXPECT_EQ(Content(*fromJSON->Text()), expected);

  auto fromXML = TTestTextHolder::CreateRoot();
  fromXML->LoadFromClassXMLString(holder->SaveToClassXMLString());
  EXPECT_EQ(Content(*fromXML->Text()), expected);
}

TEST_F(LocalizeStrings, JSONExportListsLanguageAndContent) {
  auto s = Texts({{gstr_german, "Tiefe"}, {gstr_english, "Depth"}});
  // The ordered JSON type keeps members in written order and compares them that way, so "Language"
  // has to come before "Content" in each pair. Languages are exported as numbers, with German as 1
  // and English as 2.
  const auto doc = nlohmann::ordered_json::parse(s->SaveToJSONExportString().toStdString());
  const auto expected = nlohmann::ordered_json::parse(R"({"TVClass_LocalizeStrings": [
      {"Language": 1, "Content": "Tiefe"}, {"Language": 2, "Content": "Depth"}]})");
  EXPECT_EQ(doc, expected) << doc.dump(2);
}

}  // namespace
