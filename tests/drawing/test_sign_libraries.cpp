// Sign libraries: the text table, the stored file, the registry and the default table.

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "drawing/default_libraries.h"
#include "drawing/font.h"
#include "drawing/sign_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Table fields are separated by tabs, and the brackets belong to the fields themselves, so callers
// write them out.
const QString kTab = QStringLiteral("\t");

// Joins the fields into one header line in the order name and number, type, colour, raster, second
// colour. Trailing fields may be left out: several tests below pass just the name and the type and
// still get a valid sign.
QString Header(std::initializer_list<const char*> AFields) {
  QStringList f;
  for (const char* s : AFields) f << QString::fromLatin1(s);
  return f.join(kTab);
}

// Gives each test its own temporary folder, which serves both as the sign folder and as the place
// of the user registry file. The sign registry and the palettes are globals, so they must be
// released after each test or the next one would start with leftovers.
class SignLibraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    folder = dir.path() + QLatin1Char('/');
    // Settings written during a test go to a file in the temporary folder, so a default library
    // chosen by one test is not seen by another.
    SetUserRegistryFileName(folder + QStringLiteral("registry.ini"));
    CreateGlobalPalettes();
  }
  void TearDown() override {
    // Runs even where no registry was created or the test has already freed it, so
    // FreeSignRegistry must tolerate both. The palettes go last, in reverse order of creation.
    FreeSignRegistry();
    FreeGlobalPalettes();
    SetUserRegistryFileName(QString());
  }
  // The error number and the line of a table that must fail.
  static std::pair<qint32, qint32> Fails(const QStringList& ALines) {
    auto lib = TVClass_SignLib::CreateRoot();
    // Declared outside the try block because the parser advances it by reference: after a throw it
    // still holds the line at which the table was rejected. A table that parses gives error 0.
    qint32 line = 0;
    try {
      lib->CreateFromASCII(ALines, QStringLiteral("T"), 0, line);
    } catch (const EVardokError& e) {
      return {e.VDError(), line};
    }
    return {0, line};
  }
  // The file name is the library name plus ".SGN", which is how the registry finds a library by
  // name later.
  void Save(const TVClass_SignLib& ALib, const QString& AName) {
    const_cast<TVClass_SignLib&>(ALib).SaveVardokClassToFile(folder + AName + QStringLiteral(".SGN"));
  }
  QTemporaryDir dir;
  QString folder;
};

TEST_F(SignLibraries, TheTableExampleGivesOneFilledRectangleSign) {
  auto lib = TVClass_SignLib::CreateRoot();
  qint32 line = 0;
  lib->CreateFromASCII({QStringLiteral("VARDOK-SGNTAB"), Header({"[Sand#12]", "[TYP3A]", "[$00FFFF]", "[100,100]", "[$000000]"}),
                        QStringLiteral("Symbol1:"), QStringLiteral("FullRectangle=0,0,50,50")},
                       QStringLiteral("SANDS"), 100, line);
  // The counter starts at 0 and ends at the number of lines read. The descriptor comes from the
  // argument, the display name from the first line of the table.
  EXPECT_EQ(line, 4);
  EXPECT_EQ(lib->Descriptor(), QStringLiteral("SANDS"));
  EXPECT_EQ(lib->DisplayName(), QStringLiteral("VARDOK-SGNTAB"));
  ASSERT_EQ(lib->SignCount(), 1);
  const TVClass_BasicSign* s = lib->Sign(0);
  EXPECT_EQ(s->SignName(), QStringLiteral("Sand"));
  // The offset passed in is added to the number in the header: 12 + 100 = 112.
  EXPECT_EQ(s->SignNumber(), 112);
  // The type text and the enumerator do not share their digits: "TYP3A" is stored as Sgn1A.
  EXPECT_EQ(s->SignType(), Sgn1A);
  EXPECT_EQ(s->BKColor(), 0x00FFFF);
  EXPECT_EQ(s->SYColor(), 0);
  EXPECT_EQ(s->SignHWide(), 100);
  // The second argument picks between two lists of the same symbol. The filled rectangle is in the
  // list for true; a plain line, as in the next test, is in the list for false.
  ASSERT_EQ(s->GetCommands(0, true)->Count(), 1);
  EXPECT_EQ(s->GetCommands(0, true)->Command(0)->CommandType(), SymRectangle);
  EXPECT_EQ(s->GetCommands(0, false)->Count(), 0);
  EXPECT_EQ((QList<qint32>{s->DrawExt()->Left(), s->DrawExt()->Top(), s->DrawExt()->Right(), s->DrawExt()->Bottom()}),
            (QList<qint32>{0, 0, 50, 50}));
  EXPECT_EQ(lib->GetSignByNumber(112), s);
  // Reading a sign also enters its header colour in the library's colour table, under the sign's
  // name.
  EXPECT_EQ(lib->Colors()->GetColorName(0), QStringLiteral("Sand"));
  EXPECT_EQ(lib->Colors()->GetColor(0), 0x00FFFF);
}

TEST_F(SignLibraries, HeaderNamesNumbersAndOffsets) {
  struct TCase {
    const char* First;
    const char* Type;
    const char* Name;
    qint32 Number;
  };
  // With the offset 50, a header without a number counts as 1 and gives 51, and "#abc" counts as 0
  // and gives 50. A missing name becomes "1". Blanks around name and number are dropped, the type
  // ignores case, and text before the bracket is skipped. The empty sign keeps its number 3
  // without the offset.
  const TCase cases[] = {{"[Kies]", "[TYP1A]", "Kies", 1 + 50},
                         {"[#7]", "[TYP1A]", "1", 7 + 50},
                         {"[ Ton # 9 ]", "[typ1a]", "Ton", 9 + 50},
                         {"[Leer#3]", "[TYPNULL]", "Leer", 3},
                         {"Title [Clay#4]", "[TYP1A]", "Clay", 4 + 50},
                         {"[Mud#abc]", "[TYP1A]", "Mud", 0 + 50}};
  for (const TCase& c : cases) {
    auto lib = TVClass_SignLib::CreateRoot();
    qint32 line = 0;
    QStringList lines{Header({c.First, c.Type})};
    // Every type but the empty one needs at least one command, while the empty one rejects any, so
    // the line is added only where it is allowed.
    if (QString::fromLatin1(c.Type) != QLatin1String("[TYPNULL]")) lines << QStringLiteral("Line=5,-3,-5,3");
    lib->CreateFromASCII(lines, QStringLiteral("T"), 50, line);
    ASSERT_EQ(lib->SignCount(), 1) << c.First;
    EXPECT_EQ(lib->Sign(0)->SignName(), QString::fromLatin1(c.Name)) << c.First;
    EXPECT_EQ(lib->Sign(0)->SignNumber(), c.Number) << c.First;
  }
  // The line was stored with its upper point first; the two-value raster sets both sides.
  auto lib = TVClass_SignLib::CreateRoot();
  qint32 line = 0;
  lib->CreateFromASCII({Header({"[A]", "[TYP1A]", "[FFFFFF]", "[120,80]"}), QStringLiteral("Line=5,-3,-5,3")},
                       QStringLiteral("T"), 0, line);
  const TVClass_BasicDrawCommand* c = lib->Sign(0)->GetCommands(0, false)->Command(0);
  // The input already begins with its upper point, y -3 before y 3, so the values come back in the
  // order given.
  EXPECT_EQ((QList<qint32>{c->X1(), c->Y1(), c->X2(), c->Y2()}), (QList<qint32>{5, -3, -5, 3}));
  EXPECT_EQ(lib->Sign(0)->SignHWide(), 120);
  EXPECT_EQ(lib->Sign(0)->SignVWide(), 80);
  EXPECT_EQ(lib->Sign(0)->BKColor(), 0xFFFFFF);
}

TEST_F(SignLibraries, EveryKindOfTableErrorNamesItsLine) {
  const QString a = Header({"[A]", "[TYP1A]"});
  struct TCase {
    const char* Why;
    QStringList Lines;
    qint32 Error, Line;
  };
  const TCase cases[] = {
      {"value outside -11..11", {a, QStringLiteral("Line=5,0,12,0")}, 1618, 2},
      {"Symbol2 in a one-list type", {Header({"[A]", "[TYP3A]"}), QStringLiteral("Symbol2:")}, 1619, 2},
      {"a definition in the empty sign", {Header({"[A]", "[TYPNULL]"}), QStringLiteral("Line=0,0,1,1")}, 1619, 2},
      {"too few values", {a, QStringLiteral("Circle=5,5")}, 1620, 2},
      {"unknown command", {a, QStringLiteral("Rect=1,2,3,4")}, 1621, 2},
      {"no type", {QStringLiteral("[A]")}, 1619, 1},
      {"unknown type", {Header({"[A]", "[TYP9]"})}, 1619, 1},
      {"raster too small", {Header({"[A]", "[TYP3A]", "[$0]", "[5,100]"})}, 1619, 1},
      {"raster too large", {Header({"[A]", "[TYP3A]", "[$0]", "[100,501]"})}, 1619, 1},
      {"bad colour", {Header({"[A]", "[TYP3A]", "[$XYZ]"})}, 1618, 1},
      {"circle leaving the cell", {Header({"[A]", "[TYP3A]"}), QStringLiteral("Circle=5,50,10")}, 1621, 2},
      {"a sign without commands", {QStringLiteral(";c"), a, QString(), Header({"[B]", "[TYP1A]"}), QStringLiteral("Line=0,0,1,1")}, 1618, 2},
      {"the last sign without commands", {a, QStringLiteral("Line=0,0,1,1"), Header({"[B]", "[TYP2]"})}, 1618, 3},
      {"a box outside the cell", {Header({"[A]", "[TYP4A]", "[$0]", "[100,50]"}), QStringLiteral("Line=0,0,100,60")}, 1618, 1},
      {"a repeated number", {Header({"[A#5]", "[TYP1A]"}), QStringLiteral("Line=0,0,1,1"), Header({"[B#5]", "[TYP1B]"}),
                              QStringLiteral("Line=0,0,1,1")}, 1616, 4},
  };
  for (const TCase& c : cases) {
    const auto [error, line] = Fails(c.Lines);
    EXPECT_EQ(error, c.Error) << c.Why;
    EXPECT_EQ(line, c.Line) << c.Why;
  }
}

TEST_F(SignLibraries, AllowedListsAndRangesFollowTheSignType) {
  struct TCase {
    const char* Type;
    const char* Line;
    bool Ok;
  };
  // The limits are inclusive: TYP2 takes -25 but not -26, and TYP3B takes 0 to 100 when no raster
  // is given. For TYP1 the letter sets how many symbol lists exist, so B has Symbol2 but not
  // Symbol3. The PolyLine fails on its last value alone, -12, which shows that later points are
  // checked too.
  const TCase cases[] = {{"[TYP1B]", "Symbol2:", true},   {"[TYP1B]", "Symbol3:", false}, {"[TYP1C]", "Symbol3:", true},
                         {"[TYP5B]", "Symbol2:", true},   {"[TYP5A]", "Symbol2:", false}, {"[TYP2]", "Line=-25,0,25,0", true},
                         {"[TYP2]", "Line=-26,0,25,0", false}, {"[TYP3B]", "Line=0,0,100,100", true},
                         {"[TYP3B]", "Line=-1,0,100,100", false}, {"[TYP1A]", "PolyLine=0,0,11,11,11,-12", false}};
  for (const TCase& c : cases) {
    QStringList lines{Header({"[A]", c.Type}), QString::fromLatin1(c.Line)};
    // A symbol line on its own would fail for lack of commands and hide whether the list itself
    // was accepted, so a valid line follows it.
    if (QString::fromLatin1(c.Line).endsWith(u':')) lines << QStringLiteral("Line=0,0,1,1");
    EXPECT_EQ(Fails(lines).first == 0, c.Ok) << c.Type << " " << c.Line;
  }
}

TEST_F(SignLibraries, StoredLibrariesReadBackIdenticalAndToleratePairsOfNumbers) {
  auto lib = CreateDefaultSignLib();
  Save(*lib, QStringLiteral("VARDDEF"));
  auto back = TVClass_SignLib::CreateRoot();
  back->LoadVardokClassFromFile(folder + QStringLiteral("VARDDEF.SGN"), true);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(lib.get()));
  EXPECT_EQ(back->GetSignByNumber(6)->SignName(), QStringLiteral("Clay"));
  // Two signs with one number: the file loads, the first is found by number.
  lib->Sign(2)->SetSignNumber(1);
  Save(*lib, QStringLiteral("TWICE"));
  // The same object is loaded a second time, so loading has to replace the old signs. Unlike the
  // text table, which rejects a repeated number with error 1616, a stored file may contain one.
  back->LoadVardokClassFromFile(folder + QStringLiteral("TWICE.SGN"), true);
  EXPECT_EQ(back->GetSignByNumber(1)->SignName(), QStringLiteral("Gravel"));
  // The sign at index 2 gave up number 2 above, so that number is now unknown and the lookup falls
  // back to index 0.
  EXPECT_EQ(back->GetSignIndexByNumber(2), 0);
}

TEST_F(SignLibraries, TheDefaultTableHoldsEveryPlacementType) {
  auto lib = CreateDefaultSignLib();
  QSet<qint32> types;
  for (qint32 i = 0; i < lib->SignCount(); ++i) types << lib->Sign(i)->SignType();
  // Walks the enumerators as integers, so a type added between SgnNull and SgnAddB must also
  // appear in the default table or this fails.
  for (qint32 t = SgnNull; t <= SgnAddB; ++t) EXPECT_TRUE(types.contains(t)) << t;
  EXPECT_GE(lib->SignCount(), 12);
  EXPECT_EQ(lib->Sign(0)->SignNumber(), 0);
  EXPECT_GT(lib->UniqueColors()->Count(), 1);
  EXPECT_LE(lib->UniqueColors()->Count(), lib->Colors()->Count());
}

TEST_F(SignLibraries, TheRegistryAnswersByDescriptorAndNeutrallyForUnloadedLibraries) {
  // The library has to be on disk first, because creating the registry loads VARDDEF and throws
  // without it. With the built-in library that makes two loaded.
  Save(*CreateDefaultSignLib(), QStringLiteral("VARDDEF"));
  CreateSignRegistry(folder, QString());
  ASSERT_TRUE(SignRegistry);
  EXPECT_EQ(SignRegistry->LoadedCount(), 2);
  const auto* builtIn = dynamic_cast<TVClass_SignLib*>(SignRegistry->LoadedSignLibs()->CollectionItemClass(0));
  ASSERT_TRUE(builtIn);
  EXPECT_EQ(builtIn->Descriptor(), QStringLiteral("$TSISYTB"));
  // The default of -1 tells a real entry with index 0 from a missing one.
  EXPECT_EQ(builtIn->Numb2Idx().value(0, -1), 0);
  EXPECT_EQ(SignRegistry->GetSignCount(QStringLiteral("$TSISYTB")), 1);
  EXPECT_EQ(SignRegistry->GetSignName(QStringLiteral("$tsisytb"), 0), QStringLiteral("Empty"));
  EXPECT_EQ(SignRegistry->GetSignType(QStringLiteral("$TSISYTB"), 0), SgnNull);
  const QString v = QStringLiteral("varddef");
  EXPECT_EQ(SignRegistry->GetSignIndexByName(v, QStringLiteral("CLAY")), 6);
  // An unknown number falls back to index 0, whereas an index out of range gives -1. Callers
  // cannot tell the fallback from a genuine hit on sign 0.
  EXPECT_EQ(SignRegistry->GetSignIndexByNumber(v, 999), 0);
  EXPECT_EQ(SignRegistry->GetSignTypeByNumber(v, 999), SgnNull);  // the type of sign 0
  EXPECT_EQ(SignRegistry->GetSignTypeByNumber(v, 6), Sgn1A);
  EXPECT_EQ(SignRegistry->GetSignNumberByIndex(v, 99), -1);
  EXPECT_EQ(SignRegistry->GetColorCount(v), SignRegistry->GetSignCount(v));
  EXPECT_EQ(SignRegistry->GetColorByIndex(v, 2), 0x00FFFF);
  EXPECT_EQ(SignRegistry->GetUniqueColorIndexByColor(v, 0x00FFFF), SignRegistry->GetUniqueColorTable(v)->GetColorIndexByColor(0x00FFFF));
  // For a library that is not loaded nothing throws: counts are 0, names are empty and pointers
  // null. Two answers differ from what one might expect: a search by number still gives index 0,
  // and the colours come from a table of 16.
  const QString none = QStringLiteral("NONE");
  EXPECT_EQ(SignRegistry->GetSignCount(none), 0);
  EXPECT_EQ(SignRegistry->GetColorCount(none), 16);
  EXPECT_EQ(SignRegistry->GetColorName(none, 9), QStringLiteral("Red"));
  EXPECT_EQ(SignRegistry->GetSignName(none, 0), QString());
  EXPECT_EQ(SignRegistry->GetSignIndexByName(none, QStringLiteral("Clay")), -1);
  EXPECT_EQ(SignRegistry->GetSignIndexByNumber(none, 6), 0);
  EXPECT_EQ(SignRegistry->GetSignByNumber(none, 6), nullptr);
  EXPECT_EQ(SignRegistry->GetSignNumberByIndex(none, 0), -1);
  EXPECT_EQ(SignRegistry->GetSignType(none, 0), SgnNull);
  FreeSignRegistry();
  EXPECT_FALSE(SignRegistry);
}

TEST_F(SignLibraries, LoadingOnceRefreshingAndFailuresUnlessIgnored) {
  auto lib = CreateDefaultSignLib();
  Save(*lib, QStringLiteral("VARDDEF"));
  Save(*lib, QStringLiteral("DIN4023"));
  Save(*lib, QStringLiteral("LONGNAME9"));
  {
    // A hand-made stream that begins with the sign library's ID but holds no signs. Its name gets
    // listed, yet loading it must fail.
    TVardokStream s;
    TSWriter w(s);
    w.WriteWord(0);
    w.WriteSTM_ID(QString(STMIdf_SGNLIB.STM_ID));
    w.WriteByte(2);
    w.WriteByte(3);
    QFile f(folder + QStringLiteral("NEWER.SGN"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s.Data());
  }
  // Valid content under another extension: it must be neither listed nor found as "WRONG".
  QFile::copy(folder + QStringLiteral("VARDDEF.SGN"), folder + QStringLiteral("wrong.sym"));
  {
    QFile f(folder + QStringLiteral("BROKEN.SGN"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\0", 2));
  }
  CreateSignRegistry(folder, QString());
  // The list goes by file name and not by content, so the two unreadable files are in it.
  // LONGNAME9, with its nine characters, is left out but can still be loaded by name further down.
  EXPECT_EQ(SignRegistry->SGN_List, (QStringList{"BROKEN", "DIN4023", "NEWER", "VARDDEF"}));
  SignRegistry->LoadSignLib(QStringLiteral("din4023"), false);
  // The descriptor keeps the spelling used in the load call, while searches ignore case.
  EXPECT_EQ(SignRegistry->FindSignLib(QStringLiteral("DIN4023"))->Descriptor(), QStringLiteral("din4023"));
  // Loaded once: a changed file is not read again, a refresh replaces the library.
  QFile::remove(folder + QStringLiteral("DIN4023.SGN"));
  // The file is gone and errors are not ignored, so this call would throw if it tried to read
  // again.
  SignRegistry->LoadSignLib(QStringLiteral("DIN4023"), false);
  EXPECT_EQ(SignRegistry->GetSignCount(QStringLiteral("DIN4023")), lib->SignCount());
  auto small = TVClass_SignLib::CreateRoot();
  SignRegistry->RefreshSignLib(QStringLiteral("DIN4023"), std::move(small));
  EXPECT_EQ(SignRegistry->GetSignCount(QStringLiteral("din4023")), 0);
  SignRegistry->LoadSignLib(QStringLiteral("LONGNAME9"), false);
  EXPECT_TRUE(SignRegistry->IsLoaded(QStringLiteral("LONGNAME9")));
  // Kept to show that failed loads leave no half-read entry behind.
  const qint32 loaded = SignRegistry->LoadedCount();
  // Names with a path or drive part must fail like missing ones, although VARDDEF itself lies in
  // the folder.
  for (const char* name : {"MISSING", "NEWER", "BROKEN", "WRONG", "../VARDDEF", "C:VARDDEF", "sub/VARDDEF"}) {
    try {
      SignRegistry->LoadSignLib(QString::fromLatin1(name), false);
      ADD_FAILURE() << "no error for " << name;
    } catch (const EVardokError& e) {
      // The last entry of the error list is the outer message, and it repeats the name as the
      // caller wrote it.
      EXPECT_TRUE(e.Errors().last().contains(QStringLiteral("could not be loaded"))) << name;
      EXPECT_EQ(e.ErrorCategorie(), EC_IOError) << name;
      EXPECT_TRUE(e.Errors().last().contains(QString::fromLatin1(name))) << name;
    }
    EXPECT_NO_THROW(SignRegistry->LoadSignLib(QString::fromLatin1(name), true)) << name;
    EXPECT_FALSE(SignRegistry->IsLoaded(QString::fromLatin1(name))) << name;
  }
  EXPECT_EQ(SignRegistry->LoadedCount(), loaded);
  SignRegistry->UnLoadSignLib(QStringLiteral("LONGNAME9"));
  // Unloading a library that is no longer loaded does nothing, so the count drops by one and not
  // by two.
  SignRegistry->UnLoadSignLib(QStringLiteral("LONGNAME9"));
  EXPECT_EQ(SignRegistry->LoadedCount(), loaded - 1);
  SignRegistry->StoreSignLib(QStringLiteral("VARDDEF"), folder + QStringLiteral("COPY.SGN"));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("COPY.SGN")));
}

TEST_F(SignLibraries, TheDefaultSignTableFallsBackToVarddef) {
  Save(*CreateDefaultSignLib(), QStringLiteral("VARDDEF"));
  Save(*CreateDefaultSignLib(), QStringLiteral("DIN4023"));
  {
    QFile f(folder + QStringLiteral("BROKEN.SGN"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("broken");
  }
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN"), section = QStringLiteral("UserPalOpt"),
                ident = QStringLiteral("DefaultSignLIB");
  struct TCase {
    const char* Setting;
    const char* Expected;
  };
  // NOTLISTED has no file, while BROKEN is listed but cannot be read; both must end at VARDDEF.
  const TCase cases[] = {{"DIN4023", "DIN4023"}, {"NOTLISTED", "VARDDEF"}, {"BROKEN", "VARDDEF"}, {"", "VARDDEF"}};
  for (const TCase& c : cases) {
    RegWriteString(key, section, ident, QString::fromLatin1(c.Setting));
    CreateSignRegistry(folder, QString());
    EXPECT_EQ(DefaultSignTable, QString::fromLatin1(c.Expected)) << c.Setting;
    // The fallback is also written back to the user registry, so the unusable setting does not
    // survive the start.
    EXPECT_EQ(RegReadString(key, section, ident, QString()), QString::fromLatin1(c.Expected)) << c.Setting;
    EXPECT_TRUE(SignRegistry->IsLoaded(QString::fromLatin1(c.Expected)));
    // The setting takes effect when the registry is created, so each case needs a fresh one.
    FreeSignRegistry();
  }
  // Without "VARDDEF" the start fails.
  QFile::remove(folder + QStringLiteral("VARDDEF.SGN"));
  try {
    // DIN4023 is still in the folder but does not stand in for VARDDEF.
    CreateSignRegistry(folder, QString());
    ADD_FAILURE() << "started without VARDDEF";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Errors().last().contains(QStringLiteral("VARDDEF could not be loaded")));
  }
}

TEST(SignLibraryFont, FontSettingsReadBack) {
  // This test does not use the fixture, so it must register the classes itself before it can
  // stream one.
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto font = TVClass_Font::CreateRoot();
  font->SetFontName(QStringLiteral("Liberation Sans"));
  font->SetFontColor(0x0000FF);
  font->SetTextAlign(6);
  TVardokStream s;
  font->SaveVardokClassToStream(s);
  // Saving leaves the position behind the written data; without the rewind the load would start at
  // the end.
  s.SetPosition(0);
  auto back = TVClass_Font::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->FontName(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(back->FontColor(), 0x0000FF);
  EXPECT_EQ(back->TextAlign(), 6);
}

}  // namespace
