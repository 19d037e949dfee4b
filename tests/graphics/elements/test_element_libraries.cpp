// Elements load the sign library of their fill and the symbol library of their symbol
// before they draw; groups load those of their members.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "element_fixtures.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/default_libraries.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"

// A shape with a fill and a symbol, as the filled and symbol elements hold them.
class TTestShapeElement : public TTestElement {
  VARDOK_CLASS(TTestShapeElement, TTestElement)

 public:
  void InitProperties() override {
    // The base class sets up its properties first. Slots 10 and 11 are then added, and the
    // accessors below must use the same numbers and classes.
    inherited::InitProperties();
    InitVardokClass<TVClass_SignOutLine>(10);
    InitVardokClass<TVClass_GraphicSymbol>(11);
  }
  TVClass_SignOutLine* SignOutLine() const override { return GetObjectAs<TVClass_SignOutLine>(10); }
  TVClass_GraphicSymbol* Symbol() const override { return GetObjectAs<TVClass_GraphicSymbol>(11); }
  // Follows the chain without checking for null, so it needs an element whose InitProperties has
  // run.
  QString SignTab() const { return SignOutLine()->GetSign()->GetSignDefs()->SignTab(); }
};
VARDOK_IMPLEMENT_CLASS(TTestShapeElement, TTestElement, 0)

namespace {

// Gives each test its own folder of libraries, registries that look into it, and a graphic to put
// shapes in.
class ElementLibraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    // A failed assertion here skips the test body but not TearDown, which copes with pointers that
    // were not set yet.
    ASSERT_TRUE(dir.isValid());
    // The system-library folder lies inside the temporary one, a library beside it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lib")));
    // The closing slash is needed, as file names are appended directly.
    const QString folder = dir.path() + QStringLiteral("/lib/");
    // Two sign libraries with equal content let a test tell by name which one was loaded.
    for (const char* name : {"SGNA", "SGNB"})
      CreateDefaultSignLib()->SaveVardokClassToFile(folder + QString::fromLatin1(name) + QStringLiteral(".SGN"));
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("SYMA.SYM"));
    // A real, readable library, so that leaving it out cannot be put down to a missing file.
    CreateDefaultSignLib()->SaveVardokClassToFile(dir.path() + QStringLiteral("/OUTSIDE.SGN"));
    // The registries are not members of the fixture and outlive a test unless TearDown resets
    // them; they would then still refer to a folder that QTemporaryDir has removed.
    SignRegistry = std::make_unique<TSGN_SgnReg>(folder);
    SymbolRegistry = std::make_unique<TSGN_SymReg>(folder);
    Graphic = TVClass_Graphic::CreateRoot();
  }
  void TearDown() override {
    // The elements go first, while the registries still exist.
    Graphic.reset();
    SignRegistry.reset();
    SymbolRegistry.reset();
  }
  // The shape belongs to AList. Setting the names loads nothing; that is left to LoadSgnSymTabs.
  TTestShapeElement* Shape(TVClass_GraphicObjects* AList, const QString& ASignTab, const QString& ASymbTab) {
    auto* e = AddKind<TTestShapeElement>(AList, 1, QStringLiteral("shape"), QRect(0, 0, 100, 100));
    e->SignOutLine()->GetSign()->GetSignDefs()->SetSignTab(ASignTab);
    e->Symbol()->GetSymbolDefs()->SetSymbTab(ASymbTab);
    return e;
  }

  QTemporaryDir dir;
  std::unique_ptr<TVClass_Graphic> Graphic;
};

TEST_F(ElementLibraries, AnElementLoadsTheLibrariesOfItsFillAndSymbol) {
  TTestShapeElement* e = Shape(Graphic->GetGraphicObjects(), QStringLiteral("SGNA"), QStringLiteral("SYMA"));
  e->LoadSgnSymTabs();
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("SGNA")));
  // SGNB lies in the same folder, so this shows that libraries are loaded when named and not by
  // scanning the folder.
  EXPECT_FALSE(SignRegistry->IsLoaded(QStringLiteral("SGNB")));
  EXPECT_TRUE(SymbolRegistry->IsLoaded(QStringLiteral("SYMA")));
  ASSERT_NE(SymbolRegistry->FindSymbolLib(QStringLiteral("SYMA")), nullptr);
  // Checks the content as well, since a registered but empty library would pass IsLoaded.
  EXPECT_GT(SymbolRegistry->FindSymbolLib(QStringLiteral("SYMA"))->SymbolCount(), 0);

  // A library named by the caller becomes the fill's library.
  e->LoadSgnSymTabs(QStringLiteral("SGNB"));
  // The name is stored in the fill itself, so later calls without an argument refer to SGNB too.
  EXPECT_EQ(e->SignTab(), QStringLiteral("SGNB"));
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("SGNB")));
}

TEST_F(ElementLibraries, MissingOrForeignLibrariesAreLeftOutQuietly) {
  const struct {
    const char* SignTab;
    // The pairs are names without a file, names that climb out of the registry's folder, and empty
    // names.
    const char* SymbTab;
  } cases[] = {{"NOSUCH", "NOSYM"}, {"../OUTSIDE", "../SYMA"}, {"", ""}};
  for (const auto& c : cases) {
    TTestShapeElement* e =
        Shape(Graphic->GetGraphicObjects(), QString::fromLatin1(c.SignTab), QString::fromLatin1(c.SymbTab));
    // A library that cannot be had is no error for the caller: the element stays usable and
    // nothing is registered.
    EXPECT_NO_THROW(e->LoadSgnSymTabs()) << c.SignTab;
    EXPECT_FALSE(SignRegistry->IsLoaded(QString::fromLatin1(c.SignTab))) << c.SignTab;
    EXPECT_FALSE(SymbolRegistry->IsLoaded(QString::fromLatin1(c.SymbTab))) << c.SymbTab;
  }
  // Without registries (before core start) nothing happens either.
  SignRegistry.reset();
  SymbolRegistry.reset();
  // Both names have files in the folder, so the missing registries are the one reason that nothing
  // is loaded.
  EXPECT_NO_THROW(Shape(Graphic->GetGraphicObjects(), QStringLiteral("SGNA"), QStringLiteral("SYMA"))->LoadSgnSymTabs());
}

TEST_F(ElementLibraries, AGroupLoadsTheLibrariesOfEveryMemberAndPassesTheSignLibraryOn) {
  // The outer group holds a and the inner group, and the inner group holds b. SYMA is named by b
  // alone, so loading it proves that the call goes down through nested groups.
  auto* outer = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  auto* inner = outer->GroupObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  TTestShapeElement* a = Shape(outer->GroupObjects(), QStringLiteral("SGNA"), QString());
  TTestShapeElement* b = Shape(inner->GroupObjects(), QStringLiteral("SGNA"), QStringLiteral("SYMA"));
  outer->LoadSgnSymTabs();
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("SGNA")));
  EXPECT_TRUE(SymbolRegistry->IsLoaded(QStringLiteral("SYMA"))) << "a member of a member group";

  // The name given to the outer group replaces the sign library of members at both levels.
  outer->LoadSgnSymTabs(QStringLiteral("SGNB"));
  EXPECT_EQ(a->SignTab(), QStringLiteral("SGNB"));
  EXPECT_EQ(b->SignTab(), QStringLiteral("SGNB"));
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("SGNB")));
}

}  // namespace
