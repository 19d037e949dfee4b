// Embedded layouts: the defaults of a snippet, its file name resolved against the
// host graphic and kept inside the program-data folder, the cycle and dependency
// tests the loader relies on, the messages of a load, copy and paste between
// graphics, and the extension settings that hold them.

#include <gtest/gtest.h>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "core/messages.h"
#include "element_fixtures.h"
#include "framework/persistent/collection_options.h"
#include "graphics/elements/embedded_layouts.h"
#include "drawing/vardok_collection.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_files.h"

namespace {

// A graphic that records which loaded snippets it was asked to take out.
class TTestSnippetGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TTestSnippetGraphic, TVClass_Graphic)

 public:
  // The overrides only note the call and don't pass it on to the base class, so a test can compare
  // the recorded pointers with the snippets it created.
  void LAYOUTSNIPPETS_RemoveLayout(TV_Vardok* ALayout) override { Removed.push_back(ALayout); }
  void LAYOUTSNIPPETS_RemoveLayouts() override { ++RemovedAll; }
  std::vector<TV_Vardok*> Removed;
  qint32 RemovedAll = 0;
};

// The root folder is asked for through a plain function, which can't capture anything, so its
// value has to live outside the tests. Set it before TestRoot is installed.
QString gRoot;
QString TestRoot() { return gRoot; }

class EmbeddedLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The folder function outlives a test. Without this reset, the program-data limit of one test
  // would also apply to the paths of the next, most of which lie outside /data/vardok/.
  void TearDown() override { SetRootMacroFolderFunc(nullptr); }
  // A graphic stored as AFileName with embedded layouts switched on.
  static std::unique_ptr<TTestSnippetGraphic> Host(const QString& AFileName) {
    // A stored file name is needed because relative snippet names resolve against the folder of
    // the host. An empty one will do where no path is resolved.
    auto g = TTestSnippetGraphic::CreateRoot();
    g->SetClassFileName(AFileName);
    g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    return g;
  }
  static TVClass_EmbeddedLayouts* Snippets(const TVClass_Graphic& G) {
    return G.GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts();
  }
  static TVClass_EmbeddedLayout* AddSnippet(const TVClass_Graphic& G, const QString& AFileName) {
    auto* l = Snippets(G)->AddClassToCollection<TVClass_EmbeddedLayout>();
    l->SetLayoutFileName(AFileName);
    // Setting the stored name is not enough for AbsoluteFileName(); the refresh fills it. It
    // doesn't throw for a refused name but leaves the absolute name empty and puts a message on
    // the snippet.
    l->RefreshAbsoluteLayoutFileName();
    return l;
  }
  // What the loader does after loading a snippet: the file's own snippets come along.
  static TVClass_EmbeddedLayout* Bring(TVClass_EmbeddedLayout& ALayout, const QString& AAbsoluteName) {
    // The absolute name is written directly, without resolving it, so the parent snippet needs no
    // host and short names such as /x will do.
    auto* c = ALayout.EmbeddedChildLayouts()->AddClassToCollection<TVClass_EmbeddedLayout>();
    c->SetAbsoluteFileName(AAbsoluteName);
    return c;
  }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TTestSnippetGraphic, TVClass_Graphic, 0)

TEST_F(EmbeddedLayouts, ANewSnippetIsActiveBehindUnfittedWithFrameQueriesOnAVisibleScreenAndPrinterLayer) {
  auto l = TVClass_EmbeddedLayout::CreateRoot();
  EXPECT_TRUE(l->IsActive());
  EXPECT_FALSE(l->ForeGround());
  EXPECT_FALSE(l->FitToDestination());
  EXPECT_TRUE(l->AddFrameQueries());
  TVClass_EmbeddedLayoutLayer* layer = l->GetLayoutLayer();
  // The four switches share one number, a bit each. Visible, screen and printer make up 7. Turning
  // quick setting on adds 8 and turning screen off takes 2 away, which gives the 13 expected
  // below.
  EXPECT_EQ(layer->Options(), 7);
  EXPECT_TRUE(layer->LayerVisible() && layer->LayerScreen() && layer->LayerPrinter());
  EXPECT_FALSE(layer->LayerQuickSetting());
  layer->SetLayerQuickSetting(true);
  layer->SetLayerScreen(false);
  EXPECT_EQ(layer->Options(), 13);
  EXPECT_EQ(l->CurrentLayerID, -1);
  EXPECT_TRUE(l->CurrentMessage.isEmpty());
  EXPECT_EQ(l->ChildLayoutCount(), 0);
  // Stored values stay; the run-time state is not stored.
  l->SetIsActive(false);
  l->SetName(QStringLiteral("Title block"));
  // The value must differ from the initial -1, otherwise the check after reloading could not tell
  // a stored layer from a fresh one.
  l->CurrentLayerID = 4;
  auto back = Reloaded(*l);
  EXPECT_FALSE(back->IsActive());
  EXPECT_EQ(back->Name(), "Title block");
  EXPECT_EQ(back->GetLayoutLayer()->Options(), 13);
  EXPECT_EQ(back->CurrentLayerID, -1);
}

TEST_F(EmbeddedLayouts, TheDisplayNameAndImageFollowNameFileActivityAndMessages) {
  // The display name is taken from the first that is set: the name, then the file name as stored,
  // then the general class text. Each step below sets the next stronger one while the weaker ones
  // stay in place.
  auto l = TVClass_EmbeddedLayout::CreateRoot();
  EXPECT_EQ(l->GetUserClassName(), "Layout snippet");
  EXPECT_EQ(l->GetImageIndex(), 482);
  l->SetLayoutFileName(QStringLiteral("snip/a.vlo"));
  EXPECT_EQ(l->GetUserClassName(), "snip/a.vlo");
  l->SetName(QStringLiteral("Frame"));
  EXPECT_EQ(l->GetUserClassName(), "Frame");
  l->AddMessage(QStringLiteral("failed"));
  EXPECT_EQ(l->GetImageIndex(), 483);
  l->SetIsActive(false);
  // Inactivity outranks a message: the text added above is still there, yet the image changes from
  // 483 to 481.
  EXPECT_EQ(l->GetImageIndex(), 481);
  // The temporary host lives until the end of the full expression, so the list inside it is still
  // valid when its name is read.
  EXPECT_EQ(Snippets(*Host(QString()))->GetUserClassName(), "Layout snippets");
}

TEST_F(EmbeddedLayouts, FileNamesResolveAgainstTheHostAndPasteRelativeToTheNewHost) {
  auto host = Host(QStringLiteral("C:\\L\\host"));
  TVClass_EmbeddedLayout* l = AddSnippet(*host, QStringLiteral("snip\\a"));
  // The last part of the host's name is replaced: C:\L\host gives the folder C:\L, and snip\a is
  // appended to it. NativePath brings the expected text into the form used on the platform.
  EXPECT_EQ(l->GetAbsoluteLayoutFileName(), NativePath(QStringLiteral("C:\\L\\snip\\a")));
  EXPECT_EQ(l->AbsoluteFileName(), NativePath(QStringLiteral("C:\\L\\snip\\a")));
  // Copying takes the absolute name along; pasting into a graphic in C:\M stores it relative.
  TTV_ClipboardInfo info;
  l->GetClipboardInfo(nullptr, info);
  auto other = Host(QStringLiteral("C:\\M\\other"));
  TVClass_EmbeddedLayout* target = AddSnippet(*other, QStringLiteral("old"));
  target->ExecutePasteFromClipboard(l, tclpo_PasteClass);
  // From C:\M one step up leads to C:\, then down to L\snip\a. The absolute name checked next is
  // unchanged, so the target still refers to the source's file although it now belongs to another
  // host.
  EXPECT_EQ(target->LayoutFileName(), NativePath(QStringLiteral("..\\L\\snip\\a")));
  EXPECT_EQ(target->GetAbsoluteLayoutFileName(), NativePath(QStringLiteral("C:\\L\\snip\\a")));
  ASSERT_EQ(other->Removed.size(), 1u);
  EXPECT_EQ(other->Removed[0], target) << "the old snippet's content goes first";
  // Without an owning graphic the names stay as they are.
  auto loose = TVClass_EmbeddedLayout::CreateRoot();
  loose->SetLayoutFileName(QStringLiteral("snip/a"));
  EXPECT_EQ(loose->GetAbsoluteLayoutFileName(), "snip/a");
  EXPECT_EQ(loose->GetRelativeLayoutFileName(QStringLiteral("/x/y")), "/x/y");
}

TEST_F(EmbeddedLayouts, PastingTheWholeListRemovesTheLoadedSnippetsAndRelativisesEveryItem) {
  auto host = Host(QStringLiteral("/data/L/host.vlo"));
  AddSnippet(*host, QStringLiteral("snip/a.vlo"));
  AddSnippet(*host, QStringLiteral("b.vlo"));
  TTV_ClipboardInfo info;
  Snippets(*host)->GetClipboardInfo(nullptr, info);
  EXPECT_EQ(info.ItemClassName, "Layout snippet");
  auto other = Host(QStringLiteral("/data/M/other.vlo"));
  // The target list is empty here, and the general removal is still requested exactly once, not
  // once for each pasted item.
  Snippets(*other)->ExecutePasteFromClipboard(Snippets(*host), tclpo_AddItems);
  EXPECT_EQ(other->RemovedAll, 1);
  ASSERT_EQ(Snippets(*other)->LayoutCount(), 2);
  EXPECT_EQ(Snippets(*other)->Layout(0)->LayoutFileName(), "../L/snip/a.vlo");
  EXPECT_EQ(Snippets(*other)->Layout(1)->LayoutFileName(), "../L/b.vlo");
  // Deleting an item takes its loaded content out first.
  bool removed = false;
  // The pointer is fetched after the paste, since the paste is what creates the items of this
  // list.
  TVClass_EmbeddedLayout* first = Snippets(*other)->Layout(0);
  // The paste went through RemoveLayouts and left Removed empty, so the single entry found
  // afterwards comes from this call.
  Snippets(*other)->BeforeDeleteCollectionItem(first, removed);
  ASSERT_EQ(other->Removed.size(), 1u);
  EXPECT_EQ(other->Removed[0], first);
}

TEST_F(EmbeddedLayouts, SnippetNamesNeverLeadOutOfTheProgramDataFolder) {
  // The host lies one folder below this root, so a name may climb one level and still be accepted,
  // as ../frames/b.vlo does.
  gRoot = QStringLiteral("/data/vardok/");
  SetRootMacroFolderFunc(&TestRoot);
  auto host = Host(QStringLiteral("/data/vardok/layouts/host.vlo"));
  const struct {
    const char* Stored;
    const char* Absolute;  // nullptr: refused
  } cases[] = {
      {"snip/a.vlo", "/data/vardok/layouts/snip/a.vlo"},
      {"../frames/b.vlo", "/data/vardok/frames/b.vlo"},
      {"$%VARDOKROOT$\\frames\\c.vlo", "/data/vardok/frames/c.vlo"},
      {"../../../etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"$%VARDOKROOT$\\..\\x.vlo", nullptr},
  };
  // The limit applies to the resolved path, not to the spelling. Three steps up from
  // /data/vardok/layouts reach /, and the root placeholder followed by .. gives /data/x.vlo; both
  // are refused even though one of them starts at the permitted root.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    TVClass_EmbeddedLayout* l = AddSnippet(*host, QString::fromLatin1(c.Stored));
    if (c.Absolute) {
      // The getter resolves anew at the call, while AbsoluteFileName() returns what the refresh in
      // AddSnippet stored. For an accepted name both must agree.
      EXPECT_EQ(l->GetAbsoluteLayoutFileName(), QString::fromLatin1(c.Absolute));
      EXPECT_EQ(l->AbsoluteFileName(), QString::fromLatin1(c.Absolute));
      EXPECT_TRUE(l->CurrentMessage.isEmpty());
      continue;
    }
    // The same refusal shows up in two ways: whoever asks for the path directly gets an exception,
    // while the refresh already done in AddSnippet has turned it into an empty name and a message.
    try {
      (void)l->GetAbsoluteLayoutFileName();
      ADD_FAILURE() << "resolved";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 4401);
      EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    }
    EXPECT_TRUE(l->AbsoluteFileName().isEmpty()) << "nothing for the loader to open";
    // The message quotes the name as stored, which is the one the user can find again in the
    // settings.
    EXPECT_TRUE(l->CurrentMessage.contains(QString::fromLatin1(c.Stored))) << l->CurrentMessage.toStdString();
  }
}

TEST_F(EmbeddedLayouts, ASnippetAlreadyBroughtAlongOrTheHostItselfIsFoundIgnoringCase) {
  // Host H embeds A and B; A embeds B.
  auto host = Host(QStringLiteral("/data/H.vlo"));
  TVClass_EmbeddedLayouts* snippets = Snippets(*host);
  EXPECT_FALSE(snippets->HasLayoutName(QStringLiteral("/data/B.vlo"))) << "nothing loaded yet";
  TVClass_EmbeddedLayout* a = AddSnippet(*host, QStringLiteral("A.vlo"));
  TVClass_EmbeddedLayout* b = AddSnippet(*host, QStringLiteral("B.vlo"));
  // Being listed directly in the host does not count as already brought along. If it did, A would
  // find its own entry and could never be loaded.
  EXPECT_FALSE(snippets->HasLayoutName(a->AbsoluteFileName()));
  // The loaded child is spelt b.VLO while the host lists B.vlo, so the next check passes only if
  // case is ignored.
  Bring(*a, QStringLiteral("/data/b.VLO"));
  ASSERT_TRUE(snippets->HasLayoutName(b->AbsoluteFileName()));
  // The loader's reaction is replayed by hand: the message text takes the quoted file name as its
  // parameter, and adding it switches the image to 483.
  b->AddMessage(GetMsgTextFmt(2003, {QVariant(QStringLiteral("\"") + b->LayoutFileName() + QStringLiteral("\""))}));
  EXPECT_EQ(b->CurrentMessage,
            "The layout snippet \"B.vlo\" will not be loaded because it is already directly or indirectly integrated "
            "in the current layout");
  EXPECT_EQ(b->GetImageIndex(), 483);
  EXPECT_TRUE(snippets->HasLayoutName(QStringLiteral("/DATA/h.vlo"))) << "the host's own file";
  // Deeper levels count too, the snippet's own file does not.
  TVClass_EmbeddedLayout* c = Bring(*Bring(*a, QStringLiteral("/data/x.vlo")), QStringLiteral("/data/deep.vlo"));
  EXPECT_TRUE(a->HasChildLayoutName(QStringLiteral("/data/DEEP.vlo")));
  EXPECT_FALSE(a->HasChildLayoutName(a->AbsoluteFileName()));
  // DependingOn covers the snippet's own file as well as the files below it, whereas
  // HasChildLayoutName covers only the latter. Swapping the two would change the answer for A's
  // own name.
  EXPECT_TRUE(a->DependingOn(a->AbsoluteFileName()));
  EXPECT_TRUE(a->DependingOn(c->AbsoluteFileName()));
  EXPECT_FALSE(b->DependingOn(c->AbsoluteFileName()));
  // Without an owning graphic only the snippets count.
  auto alone = TVClass_EmbeddedLayouts::CreateRoot();
  // With no host there is no file name to compare with, so even an empty name must not count as a
  // match.
  EXPECT_FALSE(alone->HasLayoutName(QString()));
}

TEST_F(EmbeddedLayouts, MessagesJoinWithLineBreaksAndTheSummaryTakesOneLevelOfChildren) {
  auto l = TVClass_EmbeddedLayout::CreateRoot();
  l->AddMessage(QStringLiteral("one"));
  EXPECT_EQ(l->CurrentMessage, "one") << "no leading line break";
  l->AddMessage(QStringLiteral("two"));
  EXPECT_EQ(l->CurrentMessage, "one\r\ntwo");
  Bring(*l, QStringLiteral("/x"))->AddMessage(QStringLiteral("child"));
  // A child without a message must not leave an empty line in the summary.
  Bring(*l, QStringLiteral("/y"));
  // The message sits two levels down and its parent /z has none, so it must be missing from the
  // summary of the top snippet.
  Bring(*Bring(*l, QStringLiteral("/z")), QStringLiteral("/zz"))->AddMessage(QStringLiteral("grandchild"));
  l->BuildSummaryMessage();
  EXPECT_EQ(l->CurrentMessage, "one\r\ntwo\r\nchild");
  auto empty = TVClass_EmbeddedLayout::CreateRoot();
  Bring(*empty, QStringLiteral("/x"))->AddMessage(QStringLiteral("child"));
  empty->BuildSummaryMessage();
  // With no message of its own the snippet takes the child's text without a line break in front,
  // the same rule as for AddMessage.
  EXPECT_EQ(empty->CurrentMessage, "child");
  // A copy takes the run-time layer and message along.
  l->CurrentLayerID = 5;
  auto copy = TVClass_EmbeddedLayout::CreateRoot();
  copy->AssignRuntime(l.get());
  EXPECT_EQ(copy->CurrentLayerID, 5);
  EXPECT_EQ(copy->CurrentMessage, l->CurrentMessage);
}

TEST_F(EmbeddedLayouts, TheExtensionSettingsShowOnlyWhatIsSwitchedOnAndAreStoredWithTheGraphic) {
  auto host = TVClass_Graphic::CreateRoot();
  host->SetClassFileName(QStringLiteral("/data/H.vlo"));
  host->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
  TVClass_GraphicExtConfig* ext = host->GetGraphicExtConfig();
  EXPECT_EQ(ext->GetUserClassName(), "Additional properties");
  EXPECT_EQ(ext->GetClassChangeMsg(), 292);
  EXPECT_FALSE(ext->EnablePortalFunctions());
  EXPECT_FALSE(ext->LayoutOverviewConfiguration());
  EXPECT_FALSE(Snippets(*host)->HasActiveLayouts());
  TVClass_EmbeddedLayout* a = AddSnippet(*host, QStringLiteral("A.vlo"));
  // One inactive snippet is in the list at the next check, so the answer depends on the activity
  // flags and not on the number of entries.
  a->SetIsActive(false);
  EXPECT_FALSE(Snippets(*host)->HasActiveLayouts());
  AddSnippet(*host, QStringLiteral("B.vlo"));
  EXPECT_TRUE(Snippets(*host)->HasActiveLayouts());
  // The result is null and not an empty settings object, so callers have to test it before use.
  EXPECT_EQ(ext->GetLayoutOverviewConfig(), nullptr) << "the overview settings come with the web configuration";
  ext->GetGraphicExtParameters()->AddString(QStringLiteral("P=1"));
  auto back = Reloaded(*host);
  TVClass_EmbeddedLayouts* loaded = Snippets(*back);
  ASSERT_EQ(loaded->LayoutCount(), 2);
  // The name comes back in its relative form, so the absolute name found by the refresh has not
  // replaced it in storage.
  EXPECT_EQ(loaded->Layout(0)->LayoutFileName(), "A.vlo");
  EXPECT_FALSE(loaded->Layout(0)->IsActive());
  EXPECT_TRUE(back->GetGraphicExtConfig()->EnableEmbeddedLayouts());
  EXPECT_EQ(back->GetGraphicExtConfig()->GetGraphicExtParameters()->StringCount(), 1);
  TCollectionOptions options;
  loaded->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TVClass_EmbeddedLayout::StaticClass());
  EXPECT_TRUE(options.CollectionFrameOption.Contains(tcfb_SpecialButtonSet));
  // The button set is compared as a whole, so an additional button would fail here, while the
  // frame option above is only checked for one member.
  EXPECT_EQ(options.CollectionFrameButton,
            (TEnumSet<TCollectionFrameButton>{tcfbtn_Add, tcfbtn_Insert, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down}));
  EXPECT_EQ(options.HintRes, 3256);
}
