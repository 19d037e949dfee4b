// The DXF colour index table: the built-in colours, the nearest index of a drawing
// colour, and the changes a system library's colour file makes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "exchange/formats/acad_colors.h"
#include "framework/persistent/class_registry.h"

namespace {

// Checks the colour table through a fresh set of default colours for each test: its entries by
// position, the exact search, the nearest-index search and the changes read from a colour file.
// Colours travel as one number with red in the lowest byte, which the RGB helper builds. Loading a
// file changes the same table that GetDXFColor searches, so the tests look at both afterwards.
class ACADColors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  void SetUp() override { Colors->AddDefaultColors(); }
  static quint32 RGB(quint8 R, quint8 G, quint8 B) { return R | (G << 8) | (quint32(B) << 16); }
  std::unique_ptr<TVClass_ACADColors> Colors = TVClass_ACADColors::CreateRoot();
};

TEST_F(ACADColors, TheBuiltInEntriesFollowTheHueSaturationAndValueSteps) {
  ASSERT_EQ(Colors->Count(), 255);
  struct {
    qint32 Number;
    quint8 R, G, B;
  } cases[] = {{1, 255, 0, 0},    {7, 0, 0, 0},       {9, 192, 192, 192}, {10, 255, 0, 0},   {11, 255, 127, 127},
               {12, 204, 0, 0},   {20, 255, 63, 0},   {21, 255, 159, 127}, {65, 133, 153, 76}, {249, 76, 38, 47},
               {250, 51, 51, 51}, {255, 255, 255, 255}};
  for (const auto& c : cases) {
    // The built-in entry with number n sits at position n - 1. A colour file can change the number
    // but not the position, as the last test shows with position 7 and number 250.
    const TVClass_ACADColor* e = Colors->Color(c.Number - 1);
    ASSERT_NE(e, nullptr) << c.Number;
    EXPECT_EQ(e->ColorIndex(), c.Number);
    EXPECT_EQ(QList<qint32>({e->Red(), e->Green(), e->Blue()}), QList<qint32>({c.R, c.G, c.B})) << c.Number;
  }
  // The exact search returns the first match: numbers 1 and 10 are both 255, 0, 0. It gives null
  // where no entry is equal.
  EXPECT_EQ(Colors->FindRGB(255, 0, 0)->ColorIndex(), 1);
  EXPECT_EQ(Colors->FindRGB(1, 2, 3), nullptr);
}

TEST_F(ACADColors, ADrawingColourGetsTheNearestIndexTheEarlierOfEquals) {
  struct {
    const char* Case;
    quint32 Colour;
    quint8 Index;
  } cases[] = {
      {"pure red is the first red", RGB(255, 0, 0), 1},
      {"white", RGB(255, 255, 255), 255},
      {"black", RGB(0, 0, 0), 7},
      {"the values 1 to 9 are index numbers", 3, 3},
      {"nearest by component differences", RGB(130, 150, 80), 65},
      {"grey 128", RGB(128, 128, 128), 8},
  };
  // The colour 130, 150, 80 differs from entry 65 (133, 153, 76) by 3 + 3 + 4 = 10. The number 3
  // would be a very dark red as a colour but is taken as index 3.
  for (const auto& c : cases) EXPECT_EQ(Colors->GetDXFColor(c.Colour), c.Index) << c.Case;
  // An empty table has no nearest entry and gives 0.
  EXPECT_EQ(TVClass_ACADColors::CreateRoot()->GetDXFColor(RGB(10, 10, 10)), 0);
}

TEST_F(ACADColors, TheColourFileRenumbersOrAddsAndSkipsWhatItCannotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("ACAD_COLORS.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Two lines take effect: 128,128,128 exists and is renumbered, 11,22,33 is new and added despite
  // its blanks and empty part. The rest lack a part or the index, hold a text, or exceed 255.
  f.write("; 1,2,3=4\r\n"
          "128,128,128=250\r\n"
          "10,20,30\r\n"
          " 11 , 22 ,, 33 =  40\n"
          "1,2=5\n"
          "1,2,x=5\n"
          "1,2,300=5\n"
          "1,2,3=256\n");
  f.close();
  Colors->LoadColorFile(dir.path());
  EXPECT_EQ(Colors->Color(7)->ColorIndex(), 250);
  EXPECT_EQ(Colors->GetDXFColor(RGB(128, 128, 128)), 250);
  ASSERT_EQ(Colors->Count(), 256);
  const TVClass_ACADColor* added = Colors->Color(255);
  EXPECT_EQ(QList<qint32>({added->ColorIndex(), added->Red(), added->Green(), added->Blue()}),
            QList<qint32>({40, 11, 22, 33}));
  // A folder without the file changes nothing.
  QTemporaryDir empty;
  Colors->LoadColorFile(empty.path());
  EXPECT_EQ(Colors->Count(), 256);
}

}  // namespace
