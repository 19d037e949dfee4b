// Symbols written as clear-text CGM: the element order, the conversion of symbol
// units into the virtual device extent, every command kind, and one file a symbol.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "drawing/default_libraries.h"
#include "drawing/symbol_libraries.h"
#include "symbol_fixture.h"

namespace {

// Turns symbols into clear-text CGM and compares the complete list of elements, or the files
// written from it. Most tests build a library with one symbol from command strings, let the symbol
// fill a list of lines and compare it with a fixed frame around the expected body. Symbol units 0
// to 100 map to -10000 to 10000 with y turned over: x becomes (x - 50) * 200 and y becomes (50 -
// y) * 200. The last two tests write a whole library to a temporary folder and check names, bytes
// and errors.
class SymbolCGM : public SymbolFixture {
 protected:
  static QStringList CGM(const TVClass_SymbolLib& ALib) {
    QStringList lines;
    ALib.Symbol(0)->CreateCGM(lines);
    return lines;
  }
  // Five opening elements and two closing ones surround the body. Because the whole list is
  // compared, an extra or missing element anywhere fails the test.
  static QStringList Frame(const QStringList& ABody) {
    return QStringList{QStringLiteral("BEGMF;"), QStringLiteral("BEGPIC \"Box\";"),
                       QStringLiteral("vdcext -10000 -10000 10000 10000;"), QStringLiteral("BEGPICBODY;"),
                       QStringLiteral("linewidth 2;")} +
           ABody + QStringList{QStringLiteral("ENDPIC;"), QStringLiteral("ENDMF;")};
  }
};

TEST_F(SymbolCGM, FilledRectangleGivesNineElements) {
  // Corner 10,20 becomes -8000 6000 and corner 30,40 becomes -4000 2000. Two body elements plus
  // the seven of the frame make nine.
  const QStringList lines = CGM(*OneSymbol({QStringLiteral("FullRectangle=10,20,30,40")}));
  EXPECT_EQ(lines, Frame({QStringLiteral("INTSTYLE SOLID;"), QStringLiteral("RECT -8000 6000 -4000 2000;")}));
  EXPECT_EQ(lines.size(), 9);
}

TEST_F(SymbolCGM, EveryCommandKindAsOutline) {
  struct TCase {
    const char* Command;
    QStringList Elements;
  };
  // An ellipse is given as a box but written as its centre and the ends of two half axes: box
  // 10,20,30,40 has centre 20,30, left end 10,30 and top end 20,20. ARCCTR takes its start and end
  // relative to the centre: for box 0,20,40,60 the centre is -6000 2000, and start 40,40 becomes
  // -2000 2000, hence 4000 0; the radius is 20 * 200 = 4000. A chord adds one line between the
  // arc's ends, a pie two lines to the centre.
  const TCase cases[] = {
      {"Ellipse=10,20,30,40", {QStringLiteral("ELLIPSE -6000 4000 -8000 4000 -6000 6000;")}},
      {"Rectangle=0,0,100,100", {QStringLiteral("RECT -10000 10000 10000 -10000;")}},
      // Stored with its upper point first.
      {"Line=10,90,90,10", {QStringLiteral("LINE 8000 8000 -8000 -8000;")}},
      // An open chain of three points: two lines, never a polygon or a closing line.
      {"PolyLine=0,0,50,100,100,0",
       {QStringLiteral("LINE -10000 10000 0 -10000;"), QStringLiteral("LINE 0 -10000 10000 10000;")}},
      {"Arc=0,0,100,100,100,50,0,50", {QStringLiteral("ARCCTR 0 0 10000 0 -10000 0 10000;")}},
      {"Arc=0,20,40,60,40,40,0,40", {QStringLiteral("ARCCTR -6000 2000 4000 0 -4000 0 4000;")}},
      {"Chord=0,0,100,100,100,50,0,50",
       {QStringLiteral("ARCCTR 0 0 10000 0 -10000 0 10000;"), QStringLiteral("LINE 10000 0 -10000 0;")}},
      {"Pie=0,0,100,100,100,50,0,50",
       {QStringLiteral("ARCCTR 0 0 10000 0 -10000 0 10000;"), QStringLiteral("LINE 10000 0 0 0;"),
        QStringLiteral("LINE -10000 0 0 0;")}},
      {"Circle=50,50,25", {QStringLiteral("CIRCLE 0 0 5000;")}},
      {"Circle=20,30,10", {QStringLiteral("CIRCLE -6000 4000 2000;")}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CGM(*OneSymbol({QString::fromLatin1(c.Command)})), Frame(c.Elements)) << c.Command;
}

TEST_F(SymbolCGM, FilledPolygonsNeedThreePoints) {
  // Two points enclose no area, so a plain line is written, still after INTSTYLE SOLID.
  EXPECT_EQ(CGM(*OneSymbol({QStringLiteral("FullPolyLine=0,0,100,100")})),
            Frame({QStringLiteral("INTSTYLE SOLID;"), QStringLiteral("LINE -10000 10000 10000 -10000;")}));
  EXPECT_EQ(CGM(*OneSymbol({QStringLiteral("FullPolyLine=0,0,50,100,100,0")})),
            Frame({QStringLiteral("INTSTYLE SOLID;"), QStringLiteral("POLYGON -10000 10000 0 -10000 10000 10000;")}));
}

TEST_F(SymbolCGM, OutlinesComeBeforeTheSolidFill) {
  // The table order mixes the lists; the file writes the outlines first.
  const QStringList lines = CGM(*OneSymbol({QStringLiteral("FullCircle=50,50,10"), QStringLiteral("Circle=50,50,40"),
                                            QStringLiteral("Line=50,0,50,10")}));
  // INTSTYLE applies to the elements after it, so an outline circle written later would come out
  // filled. Within the outlines the table order is kept, circle before line.
  EXPECT_EQ(lines, Frame({QStringLiteral("CIRCLE 0 0 8000;"), QStringLiteral("LINE 0 10000 0 8000;"),
                          QStringLiteral("INTSTYLE SOLID;"), QStringLiteral("CIRCLE 0 0 2000;")}));
}

TEST_F(SymbolCGM, CommandsOfNoDrawnKindWriteNothing) {
  auto lib = OneSymbol({QStringLiteral("Circle=50,50,25")});
  // One command goes into each list, so both the outline pass and the fill pass meet something
  // they can't draw.
  lib->Symbol(0)->EmptyDrawCommands()->AddCommand(SymNull);
  lib->Symbol(0)->FillDrawCommands()->AddCommand(SymPoly);  // no points
  // INTSTYLE SOLID appears although no filled element follows: it depends on the fill list having
  // a command, not on that command drawing anything.
  EXPECT_EQ(CGM(*lib), Frame({QStringLiteral("CIRCLE 0 0 5000;"), QStringLiteral("INTSTYLE SOLID;")}));
}

TEST_F(SymbolCGM, TheNameIsWrittenAsItStands) {
  auto lib = OneSymbol({QStringLiteral("Circle=50,50,25")});
  lib->Symbol(0)->SetSymbolName(QStringLiteral("Sand, fine"));
  EXPECT_EQ(CGM(*lib).at(1), QStringLiteral("BEGPIC \"Sand, fine\";"));
}

TEST_F(SymbolCGM, LibraryWritesOneFilePerSymbolIntoNewFolders) {
  auto lib = CreateDefaultSymbolLib();
  // The file names below are built from this descriptor, so going on with another one would only
  // give misleading failures.
  ASSERT_EQ(lib->Descriptor(), QStringLiteral("VARDDEF"));
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/cgm/symbols/");
  // An older file of the same name is replaced.
  QDir().mkpath(folder);
  {
    // The inner block closes the file before the library writes to it. Its 5000 bytes would leave
    // a tail of x behind a shorter new text if the file were not truncated, and the byte
    // comparison would show it.
    QFile old(folder + QStringLiteral("VARDDEF_00007.cgm"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
  }
  lib->CreateCGM(folder);
  // Equal counts mean that no two symbols share a file and that the older file was replaced, not
  // kept beside a new one.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), lib->SymbolCount());
  for (qint32 i = 0; i < lib->SymbolCount(); ++i) {
    // The symbol's number, not its position, is padded to five digits: 7 gives VARDDEF_00007.cgm.
    const QString name = QStringLiteral("VARDDEF_%1.cgm").arg(lib->Symbol(i)->SymbolNumber(), 5, 10, QLatin1Char('0'));
    EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
  }
  QFile ring(folder + QStringLiteral("VARDDEF_00007.cgm"));
  ASSERT_TRUE(ring.open(QIODevice::ReadOnly));
  const QByteArray bytes = ring.readAll();
  QStringList expected;
  lib->GetSymbolByNumber(7)->CreateCGM(expected);
  // Each line ends in CR LF, the last one included, and the text is stored as Latin-1.
  EXPECT_EQ(bytes, (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());

  // A folder given without its trailing delimiter is a folder too.
  const QString plain = dir.path() + QStringLiteral("/flat");
  lib->CreateCGM(plain);
  EXPECT_TRUE(QFile::exists(plain + QStringLiteral("/VARDDEF_00001.cgm")));
}

TEST_F(SymbolCGM, FailuresRaiseAndWriteNothingOutside) {
  QTemporaryDir dir;
  // A folder below a file cannot be made.
  const QString file = dir.path() + QStringLiteral("/file");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto lib = CreateDefaultSymbolLib();
  // Caught by hand because the error number is checked too, which EXPECT_THROW can't do. FAIL
  // returns from the test when nothing is thrown.
  try {
    lib->CreateCGM(file + QStringLiteral("/sub/"));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2759);
  }
  // A descriptor that names another folder never becomes part of a path.
  lib->SetDescriptor(QStringLiteral("../up"));
  const QString folder = dir.path() + QStringLiteral("/in/");
  try {
    lib->CreateCGM(folder);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1709);
  }
  // Joined to the folder, the descriptor would lead from in/ to up_*.cgm in its parent, so the
  // parent is searched as well as the folder itself.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.cgm")}, QDir::Files).isEmpty());
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

}  // namespace
