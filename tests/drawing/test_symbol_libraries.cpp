// Symbol libraries: the text table, the stored file and the registry with its
// built-in libraries.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "drawing/default_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Tests symbol libraries along the three ways they come into being: parsed from text lines, loaded
// from a stored file, and built in by the registry. The class and message tables are loaded once
// for the suite, and each test gets a temporary folder of its own for library files. Parse tests
// go through Read, which turns the exception into an error number. Registry tests use either a
// local registry or the global SymbolRegistry, which is freed after every test.
class SymbolLibraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // The slash belongs to the folder text because file names are appended to it directly.
  void SetUp() override { folder = dir.path() + QLatin1Char('/'); }
  // Runs also after tests that created no global registry or freed it themselves, so
  // FreeSymbolRegistry has to accept a missing one.
  void TearDown() override { FreeSymbolRegistry(); }
  // ALine is filled by the parser through the reference, also when it throws, and so tells where
  // reading stopped. AError stays 0 on success, and the library is returned in both cases.
  static std::unique_ptr<TVClass_SymbolLib> Read(const QStringList& ALines, qint32& AError, qint32& ALine,
                                                 QString* AText = nullptr) {
    auto lib = TVClass_SymbolLib::CreateRoot();
    AError = 0;
    try {
      lib->CreateFromASCII(ALines, QStringLiteral("T"), ALine);
    } catch (const EVardokError& e) {
      AError = e.VDError();
      if (AText) *AText = e.Errors().join(u' ');
    }
    return lib;
  }
  QTemporaryDir dir;
  QString folder;
};

TEST_F(SymbolLibraries, HeadersGiveNamesAndNumbers) {
  qint32 error = 0, line = 0;
  // Eleven lines cover the header forms. The comment line, the text after a closing bracket and
  // the line with an empty key cause no error.
  auto lib = Read({QStringLiteral("VARDOK-SYMTAB"), QStringLiteral("[Gravel#12]"), QStringLiteral("FullCircle=50,50,50"),
                   QStringLiteral("; note"), QStringLiteral("[#7] title"), QStringLiteral("Line=10,90,90,10"),
                   QStringLiteral("[Sand]"), QStringLiteral("PolyLine=0,0,10,10,20"), QStringLiteral("=5"),
                   QStringLiteral("[ Mud # x ]"), QStringLiteral("Ellipse=0,0,100,100")},
                  error, line);
  EXPECT_EQ(error, 0);
  // Lines are counted from 1, comments included, so a complete read ends at the number of the last
  // line.
  EXPECT_EQ(line, 11);
  // The display name comes from the text line in front of the first header, not from the name T
  // given to the parser.
  EXPECT_EQ(lib->DisplayName(), QStringLiteral("VARDOK-SYMTAB"));
  ASSERT_EQ(lib->SymbolCount(), 4);
  struct TCase {
    qint32 Number;
    const char* Name;
  };
  // A header with just a number uses it as the name too. One without a number gets its position,
  // so Sand, the third symbol, is 3. The unreadable number x counts as 0, and blanks around Mud
  // are trimmed.
  const TCase cases[] = {{12, "Gravel"}, {7, "7"}, {3, "Sand"}, {0, "Mud"}};
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_EQ(lib->Symbol(i)->SymbolNumber(), cases[i].Number) << i;
    EXPECT_EQ(lib->Symbol(i)->SymbolName(), QString::fromLatin1(cases[i].Name)) << i;
  }
  const TVClass_BasicDrawCommand* circle = lib->Symbol(0)->FillDrawCommands()->Command(0);
  ASSERT_TRUE(circle);
  // The prefix Full selects the command list, not the type: FullCircle is stored as a plain
  // SymCircle among the fill commands.
  EXPECT_EQ(circle->CommandType(), SymCircle);
  EXPECT_EQ((QList<qint32>{circle->X1(), circle->Y1(), circle->X2(), circle->Y2()}), (QList<qint32>{50, 50, 50, 50}));
  const TVClass_BasicDrawCommand* l = lib->Symbol(1)->EmptyDrawCommands()->Command(0);
  // The line's ends are stored exchanged: 10,90,90,10 becomes 90,10 to 10,90.
  EXPECT_EQ((QList<qint32>{l->X1(), l->Y1(), l->X2(), l->Y2()}), (QList<qint32>{90, 10, 10, 90}));
  // Five values make two points; the last value has no partner and is dropped.
  EXPECT_EQ(lib->Symbol(2)->EmptyDrawCommands()->Command(0)->Points()->Count(), 2);
  EXPECT_EQ(lib->GetSymbolIndexByNumber(7), 1);
  EXPECT_EQ(lib->GetSymbolIndexByName(QStringLiteral("SAND")), 2);
}

TEST_F(SymbolLibraries, TableErrors) {
  struct TCase {
    const char* Why;
    QStringList Lines;
    qint32 Error, Line;
    const char* Text;
  };
  const TCase cases[] = {
      {"circle leaving the box", {"[A]", "Circle=20,50,30"}, 1618, 2, "Circle=20,50,30"},
      {"too few values", {"[A]", "Circle=20,50"}, 1620, 2, "Circle=20,50"},
      {"value above 100", {"[A]", "Ellipse=0,0,101,50"}, 1618, 2, "Ellipse"},
      {"unknown command", {"[A]", "Rect=1,2,3,4"}, 1621, 2, "Rect=1,2,3,4"},
      {"negative polyline value", {"[A]", "PolyLine=0,0,10,-1"}, 1618, 2, "PolyLine"},
      {"a symbol without commands", {"[A]", "", "[B]", "Line=0,0,1,1"}, 1618, 2, "[B]"},
      {"two symbols 5", {"[A#5]", "Line=0,0,1,1", "[B#5]", "Line=0,0,1,1"}, 1615, 4, "5"},
  };
  for (const TCase& c : cases) {
    qint32 error = 0, line = 0;
    QString text;
    Read(c.Lines, error, line, &text);
    EXPECT_EQ(error, c.Error) << c.Why;
    EXPECT_EQ(line, c.Line) << c.Why;
    // Only part of the message is compared, so its wording may change as long as it names the
    // offending text.
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Text))) << c.Why << ": " << text.toStdString();
  }
}

TEST_F(SymbolLibraries, ANewRegistryHoldsTheBuiltInLibraries) {
  // A registry built directly starts without any file in the folder, whereas CreateSymbolRegistry
  // throws when VARDDEF.SYM is missing.
  TSGN_SymReg reg(folder);
  struct TCase {
    const char* Descriptor;
    qint32 Count;
  };
  const TCase cases[] = {{"$TSISYTB", 1}, {"$Consistency", 43}, {"$Sampletypes", 22}, {"$Groundwater", 22}};
  ASSERT_EQ(reg.LoadedCount(), 4);
  for (qint32 i = 0; i < 4; ++i) {
    const auto* lib = dynamic_cast<TVClass_SymbolLib*>(reg.LoadedSymbolLibs()->CollectionItemClass(i));
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->Numb2Idx().size(), cases[i].Count) << "every number indexed";
    EXPECT_EQ(lib->Descriptor(), QString::fromLatin1(cases[i].Descriptor));
    EXPECT_EQ(lib->DisplayName(), QString::fromLatin1(cases[i].Descriptor));
    EXPECT_EQ(reg.GetSymbolCount(QString::fromLatin1(cases[i].Descriptor)), cases[i].Count);
  }
  // Library names are found regardless of case.
  EXPECT_EQ(reg.GetSymbolName(QStringLiteral("$tsisytb"), 0), QStringLiteral("Empty"));
  // Numbers and positions differ: number 43 sits at index 41. Code that has a number must look up
  // the index before asking for a name.
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("$Consistency"), 43), 41);
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("$Consistency"), 42), 0);
  EXPECT_EQ(reg.GetSymbolName(QStringLiteral("$Groundwater"), 21), QStringLiteral("21"));
  // An unknown library gives -1 instead of an exception, and so does the index 22, one past the
  // last of 22 symbols. A name lookup gives an empty string there.
  EXPECT_EQ(reg.GetSymbolIndexByNumber(QStringLiteral("NONE"), 1), -1);
  EXPECT_EQ(reg.GetSymbolIndexByName(QStringLiteral("NONE"), QStringLiteral("1")), -1);
  EXPECT_EQ(reg.GetSymbolNumberByIndex(QStringLiteral("$Sampletypes"), 22), -1);
  EXPECT_EQ(reg.GetSymbolName(QStringLiteral("$Sampletypes"), 22), QString());
}

TEST_F(SymbolLibraries, StartLoadsVarddefAndListsTheFiles) {
  auto lib = CreateDefaultSymbolLib();
  lib->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
  lib->SaveVardokClassToFile(folder + QStringLiteral("NINECHARS.SYM"));
  lib->SaveVardokClassToFile(folder + QStringLiteral("ablib.sym"));
  CreateSymbolRegistry(folder);
  ASSERT_TRUE(SymbolRegistry);
  // The list shows names without extension, files before built-in libraries, and accepts .sym in
  // either case. $TSISYTB is loaded in a new registry but does not appear here.
  EXPECT_EQ(SymbolRegistry->SYM_List,
            (QStringList{"ablib", "VARDDEF", "$Consistency", "$Sampletypes", "$Groundwater"}));
  TVClass_SymbolLib* v = SymbolRegistry->FindSymbolLib(QStringLiteral("varddef"));
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->Compare_ClassIdenticalWith(lib.get()));
  EXPECT_EQ(SymbolRegistry->GetSymbolName(QStringLiteral("VARDDEF"), SymbolRegistry->GetSymbolIndexByNumber(QStringLiteral("VARDDEF"), 1)),
            QStringLiteral("Circle"));
  EXPECT_GE(SymbolRegistry->GetSymbolCount(QStringLiteral("VARDDEF")), 12);
  // Map layouts draw their north arrow as symbol 129 of this library.
  EXPECT_EQ(SymbolRegistry->GetSymbolName(QStringLiteral("VARDDEF"),
                                          SymbolRegistry->GetSymbolIndexByNumber(QStringLiteral("VARDDEF"), 129)),
            QStringLiteral("North arrow"));
  // A nine-character name is not listed but loads by name; large numbers are found as stored.
  SymbolRegistry->LoadSymbolLib(QStringLiteral("NINECHARS"), false);
  EXPECT_TRUE(SymbolRegistry->IsLoaded(QStringLiteral("ninechars")));
  auto big = TVClass_SymbolLib::CreateRoot();
  // 40000 exceeds a signed 16-bit number, where it would wrap to 40000 - 65536 = -25536. The
  // lookup under that value must therefore find nothing.
  big->AddSymbol(40000, QStringLiteral("big"))->EmptyDrawCommands()->AddCommand(SymLine);
  big->CreateNumberIdxTab(true);
  // The registry takes over the library, so big is empty afterwards and the checks fetch it back
  // by name. Refreshing also adds a name that was not loaded before.
  SymbolRegistry->RefreshSymbolLib(QStringLiteral("BIG"), std::move(big));
  EXPECT_EQ(SymbolRegistry->FindSymbolLib(QStringLiteral("big"))->GetSymbolByNumber(40000)->SymbolName(), QStringLiteral("big"));
  EXPECT_EQ(SymbolRegistry->FindSymbolLib(QStringLiteral("big"))->GetSymbolByNumber(-25536), nullptr);
  // A leading path step or drive letter is not stripped to reach the existing VARDDEF. The second
  // argument decides whether a failed load throws or stays quiet.
  for (const char* name : {"MISSING", "../VARDDEF", "D:VARDDEF"}) {
    EXPECT_THROW(SymbolRegistry->LoadSymbolLib(QString::fromLatin1(name), false), EVardokError) << name;
    EXPECT_NO_THROW(SymbolRegistry->LoadSymbolLib(QString::fromLatin1(name), true)) << name;
  }
  FreeSymbolRegistry();
  QFile::remove(folder + QStringLiteral("VARDDEF.SYM"));
  // The library file is required at start: with it deleted, creating the registry fails.
  EXPECT_THROW(CreateSymbolRegistry(folder), EVardokError);
}

TEST_F(SymbolLibraries, DuplicateNumbersInAFileLoadAndTheFirstIsFound) {
  auto lib = CreateDefaultSymbolLib();
  // Two symbols now share number 1. A text table with such a pair is refused with error 1615, but
  // a stored file still loads, and the lookup settles on the first of them.
  lib->Symbol(1)->SetSymbolNumber(1);
  lib->SaveVardokClassToFile(folder + QStringLiteral("TWICE.SYM"));
  auto back = TVClass_SymbolLib::CreateRoot();
  back->LoadVardokClassFromFile(folder + QStringLiteral("TWICE.SYM"), true);
  EXPECT_EQ(back->GetSymbolByNumber(1)->SymbolName(), QStringLiteral("Circle"));
  // Number 2 answers with index 0, not with the -1 the registry gives for an unknown library.
  EXPECT_EQ(back->GetSymbolIndexByNumber(2), 0);
}

}  // namespace
