// The report grid: reading cells, and the cleaning passes every calculated grid goes
// through (empty and duplicate lines, duplicate entries, lines taken from another
// column), the empty-column marks, appending grids and page breaks.

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "drawing/font.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"

namespace {

class ReportGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    FReport = TVClass_Report::CreateRoot();
    FGrid = TVClass_VReport::CreateRoot();
  }

  // A grid of the given lines (one text per column) and as many report columns.
  void Fill(std::initializer_list<QStringList> ALines) {
    const qint32 columns = qint32(ALines.begin()->size());
    TVClass_ReportCols* cols = Cols();
    while (cols->Count() < columns) cols->AddColumn();
    for (qint32 c = 0; c < columns; ++c) FGrid->Columns()->AddColumn();
    for (const QStringList& line : ALines)
      for (qint32 c = 0; c < columns; ++c) FGrid->Columns()->Column(c)->Cells()->AddCell()->SetCellText(line.at(c));
  }
  TVClass_ReportCols* Cols() const { return FReport->ReportCols(); }
  TVClass_ReportColParams* Params(qint32 k) const { return Cols()->Column(k)->GetColParams(); }
  // The lines of the grid, the texts of a line joined by "|".
  QStringList Lines() const {
    QStringList lines;
    for (qint32 r = 0; r < FGrid->LineCount(); ++r) {
      QStringList texts;
      for (qint32 c = 0; c < FGrid->ColumnCount(); ++c) texts << FGrid->GetCellText(c, r);
      lines << texts.join(u'|');
    }
    return lines;
  }
  QList<TVReportCellType> Types(qint32 ACol) const {
    QList<TVReportCellType> types;
    for (qint32 r = 0; r < FGrid->LineCount(); ++r) types << FGrid->GetCell(ACol, r)->CellType();
    return types;
  }

  std::unique_ptr<TVClass_Report> FReport;
  std::unique_ptr<TVClass_VReport> FGrid;
};

QStringList L(std::initializer_list<const char*> ATexts) {
  QStringList l;
  for (const char* t : ATexts) l << QString::fromUtf8(t);
  return l;
}

}  // namespace

TEST_F(ReportGrid, ReadingCells) {
  // Without columns: no line, a simple grid, and nothing to remove.
  EXPECT_EQ(FGrid->LineCount(), 0);
  EXPECT_TRUE(FGrid->IsSimpleGrid());
  FGrid->CheckRemoveLines(Cols(), true, true, 0, true);
  FGrid->AddReport(nullptr);
  EXPECT_EQ(FGrid->ColumnCount(), 0);
  EXPECT_EQ(FGrid->GetCell(0, 0), nullptr);

  Fill({L({"a", "b"}), L({"c", "d"})});
  EXPECT_EQ(FGrid->LineCount(), 2);
  EXPECT_EQ(FGrid->GetCellText(1, 1), QStringLiteral("d"));
  for (const auto& [col, row] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(FGrid->GetCell(col, row), nullptr) << col << "," << row;
    EXPECT_EQ(FGrid->GetCellText(col, row), QString());
  }
  EXPECT_TRUE(FGrid->IsSimpleGrid());
  FGrid->Columns()->Column(1)->Cells()->AddCell();
  EXPECT_FALSE(FGrid->IsSimpleGrid());
  EXPECT_EQ(FGrid->LineCount(), 2) << "the first column counts";

  // A design cell carries its width and the special alignments of its font.
  TVClass_VReportCell* cell = FGrid->Columns()->Column(0)->Cells()->AddDesignCell(350, QStringLiteral("x"), 2, 1);
  EXPECT_EQ(cell->CellType(), rpct_Simple);
  EXPECT_EQ(cell->CellText(), QStringLiteral("x"));
  ASSERT_NE(cell->CellDesign(), nullptr);
  EXPECT_EQ(cell->CellDesign()->CellWide(), 350);
  EXPECT_EQ(cell->CellDesign()->Font()->SpecialHorAlign(), 2);
  EXPECT_EQ(cell->CellDesign()->Font()->SpecialVerAlign(), 1);
  const TVClass_VReportCell* plain = FGrid->Columns()->Column(0)->Cells()->AddDesignCell(120);
  EXPECT_EQ(plain->CellText(), QString());
  EXPECT_EQ(plain->CellDesign()->CellWide(), 120);
  EXPECT_EQ(plain->CellDesign()->Font()->SpecialHorAlign(), 0);
}

TEST_F(ReportGrid, EmptyLines) {
  struct TCase {
    const char* Name;
    qint32 CheckCol;
    QStringList Expected;
  } const cases[] = {
      {"blank visible cells go", 0, L({"a|b|", "|x|", "z||"})},
      {"cells before the check column do not count", 1, L({"a|b|", "|x|"})},
      {"a check column past the last removes nothing", 3, L({"a|b|", "|x|", " \t|\x01|", "z||"})},
      {"nor does a negative one", -1, L({"a|b|", "|x|", " \t|\x01|", "z||"})},
  };
  for (const TCase& c : cases) {
    FGrid = TVClass_VReport::CreateRoot();
    Fill({L({"a", "b", ""}), L({"", "x", ""}), L({" \t", "\x01", ""}), L({"z", "", ""})});
    FGrid->DeleteEmptyLines(Cols(), c.CheckCol);
    EXPECT_EQ(Lines(), c.Expected) << c.Name;
  }
  // A text in an invisible column does not count.
  FGrid = TVClass_VReport::CreateRoot();
  Fill({L({"a", "b", ""}), L({"", "", "hidden"})});
  Params(2)->SetVisible(false);
  FGrid->DeleteEmptyLines(Cols(), 0);
  EXPECT_EQ(Lines(), L({"a|b|"}));

  // Page-break and full-width lines are never empty, nor is a line with a page-break
  // cell from the check column on; a grid of unequal columns is left alone.
  FGrid = TVClass_VReport::CreateRoot();
  Fill({L({"", ""}), L({"", ""}), L({"", ""}), L({"", ""})});
  FGrid->GetCell(0, 0)->SetCellType(rpct_NewPage);
  FGrid->GetCell(0, 1)->SetCellType(rpct_SimpleBottomWide);
  FGrid->GetCell(1, 2)->SetCellType(rpct_NewPage);
  FGrid->DeleteEmptyLines(Cols(), 0);
  EXPECT_EQ(FGrid->LineCount(), 3);
  FGrid->Columns()->Column(1)->Cells()->AddCell();
  FGrid->Columns()->Column(0)->Cells()->AddCell();
  FGrid->Columns()->Column(0)->Cells()->AddCell();
  FGrid->DeleteEmptyLines(Cols(), 0);
  EXPECT_EQ(FGrid->LineCount(), 5);
}

TEST_F(ReportGrid, DuplicateAndEmptyLineOptions) {
  struct TCase {
    const char* Name;
    bool Duplicates, Empty;
    qint32 CheckCol;
    bool Distinct;
    QStringList Expected;
  } const cases[] = {
      {"no option: only blank lines go", false, false, 0, false, L({"1|a", "1|a", "2|b", "1|a", "|c", "2|b"})},
      {"runs of equal lines shrink to their first", true, false, 0, false, L({"1|a", "2|b", "1|a", "|c", "2|b"})},
      {"distinct keeps the first of every key", false, false, 0, true, L({"1|a", "2|b", "|c"})},
      {"distinct wins over runs", true, false, 0, true, L({"1|a", "2|b", "|c"})},
      {"empty lines from the check column", false, true, 0, false, L({"1|a", "1|a", "2|b", "1|a", "|c", "2|b"})},
  };
  for (const TCase& c : cases) {
    FGrid = TVClass_VReport::CreateRoot();
    Fill({L({"1", "a"}), L({"1", "a"}), L({"2", "b"}), L({"", " "}), L({"1", "a"}), L({"", "c"}), L({"2", "b"})});
    FGrid->CheckRemoveLines(Cols(), c.Duplicates, c.Empty, c.CheckCol, c.Distinct);
    EXPECT_EQ(Lines(), c.Expected) << c.Name;
  }
  // With the empty-line option, a line blank from the check column on goes although
  // the columns before hold text; without it, it stays.
  for (const bool empty : {false, true}) {
    FGrid = TVClass_VReport::CreateRoot();
    Fill({L({"1", "a"}), L({"2", ""})});
    FGrid->CheckRemoveLines(Cols(), false, empty, 1, false);
    EXPECT_EQ(Lines(), empty ? L({"1|a"}) : L({"1|a", "2|"})) << empty;
  }
  // Keys are built from the visible columns only.
  FGrid = TVClass_VReport::CreateRoot();
  Fill({L({"1", "a"}), L({"1", "b"}), L({"2", "b"})});
  Params(1)->SetVisible(false);
  FGrid->CheckRemoveLines(Cols(), false, false, 0, true);
  EXPECT_EQ(Lines(), L({"1|a", "2|b"}));
}

TEST_F(ReportGrid, DuplicateEntriesOfAColumn) {
  for (const bool horLines : {false, true}) {
    FGrid = TVClass_VReport::CreateRoot();
    Fill({L({"clay", "1"}), L({"clay", "2"}), L({"clay", "3"}), L({"sand", "4"}), L({"clay", "5"})});
    FGrid->GetCell(0, 1)->SetCellType(rpct_SimpleBottom);
    Params(0)->SetRemoveDuplicateEntrys(true);
    Params(0)->SetRemoveDuplicateHorLines(horLines);
    FGrid->CheckRemoveLines(Cols(), false, false, 0, false);
    EXPECT_EQ(Lines(), L({"clay|1", "|2", "|3", "sand|4", "clay|5"})) << horLines;
    const QList<TVReportCellType> expected =
        horLines ? QList{rpct_SimpleLeft, rpct_Line, rpct_Simple, rpct_Simple, rpct_Simple}
                 : QList{rpct_Simple, rpct_SimpleBottom, rpct_Simple, rpct_Simple, rpct_Simple};
    EXPECT_EQ(Types(0), expected) << horLines;
    EXPECT_EQ(Types(1), QList<TVReportCellType>(5, rpct_Simple)) << "other columns keep their lines";
  }
}

TEST_F(ReportGrid, LinesTakenFromAnotherColumn) {
  // Column 0 takes the line structure of column 2 to its right, which merges its own
  // duplicate entries; column 0 then clears what repeats inside a merged block.
  Fill({L({"x", "", "A"}), L({"x", "", "A"}), L({"y", "", "A"}), L({"x", "", "B"}), L({"x", "", "B"})});
  Params(2)->SetRemoveDuplicateEntrys(true);
  Params(2)->SetRemoveDuplicateHorLines(true);
  Params(0)->SetUseLineFromOtherColumn(true);
  Params(0)->SetLineFromOtherColumn(2);
  for (qint32 r = 0; r < 5; ++r) FGrid->GetCell(1, r)->SetCellText(QStringLiteral("v"));
  FGrid->CheckRemoveLines(Cols(), false, false, 0, false);
  EXPECT_EQ(Types(2), QList({rpct_SimpleLeft, rpct_SimpleLeft, rpct_Simple, rpct_SimpleLeft, rpct_Simple}));
  EXPECT_EQ(Types(0), Types(2)) << "the copying column is processed after its source";
  EXPECT_EQ(Lines(), L({"x|v|A", "x|v|", "y|v|", "x|v|B", "x|v|"})) << "no text is cleared without the option";

  FGrid = TVClass_VReport::CreateRoot();
  Fill({L({"x", "", "A"}), L({"x", "", "A"}), L({"y", "", "A"}), L({"x", "", "B"}), L({"x", "", "B"})});
  for (qint32 r = 0; r < 5; ++r) FGrid->GetCell(1, r)->SetCellText(QStringLiteral("v"));
  Params(0)->SetRemoveBetweenLines(true);
  FGrid->CheckRemoveLines(Cols(), false, false, 0, false);
  // Line 1 repeats "x" inside the block begun at line 0; "y" at line 2 differs; the
  // "x" at line 4 repeats the block of line 3.
  EXPECT_EQ(Lines(), L({"x|v|A", "|v|", "y|v|", "x|v|B", "|v|"}));

  // A reference to a column that does not exist turns the take-over off.
  FGrid = TVClass_VReport::CreateRoot();
  Fill({L({"x", "v", "A"}), L({"x", "v", "A"})});
  Params(0)->SetLineFromOtherColumn(7);
  EXPECT_FALSE(Cols()->DoReportLineFromOtherColumn());
  FGrid->CheckRemoveLines(Cols(), false, false, 0, false);
  EXPECT_EQ(Lines(), L({"x|v|A", "x|v|"}));
  EXPECT_EQ(Types(0), QList({rpct_Simple, rpct_Simple}));
}

TEST_F(ReportGrid, EmptyColumnMarks) {
  Fill({L({"1", "-", "", "x"}), L({"2", " - ", "", "-"})});
  for (qint32 k = 1; k < 4; ++k) {
    Params(k)->SetRemoveEmptyColumn(true);
    Params(k)->SetRemoveEmptyColumnString(QStringLiteral("-"));
  }
  Params(0)->SetVisible(false);
  Params(0)->SetRemoveEmptyColumn(true);
  FGrid->CheckRemoveColumns(Cols());
  const QList<bool> expected{true, true, true, false};
  for (qint32 k = 0; k < 4; ++k) EXPECT_EQ(Params(k)->IsEmptyColumn, expected.at(k)) << k;

  // The empty string compares ignoring case; without the option nothing is marked.
  Params(0)->SetVisible(true);
  Params(3)->SetRemoveEmptyColumnString(QStringLiteral("X"));
  FGrid->GetCell(3, 1)->SetCellText(QStringLiteral("x"));
  Params(1)->SetRemoveEmptyColumn(false);
  FGrid->CheckRemoveColumns(Cols());
  EXPECT_EQ(Lines(), L({"1|-||x", "2| - ||x"})) << "the grid stays";
  const QList<bool> after{false, false, true, true};
  for (qint32 k = 0; k < 4; ++k) EXPECT_EQ(Params(k)->IsEmptyColumn, after.at(k)) << k;
}

TEST_F(ReportGrid, AppendingGridsAndPageBreaks) {
  Fill({L({"a", "b"})});
  auto other = TVClass_VReport::CreateRoot();
  for (qint32 c = 0; c < 2; ++c) other->Columns()->AddColumn();
  other->Columns()->Column(0)->Cells()->AddDesignCell(500, QStringLiteral("c"));
  other->Columns()->Column(1)->Cells()->AddCell()->SetCellText(QStringLiteral("d"));
  other->GetCell(1, 0)->SetCellType(rpct_SimpleBottom);

  FGrid->AddNewPage();
  FGrid->AddReport(other.get());
  EXPECT_EQ(Lines(), L({"a|b", "|", "c|d"}));
  EXPECT_EQ(FGrid->GetCell(0, 1)->CellType(), rpct_NewPage);
  EXPECT_EQ(FGrid->GetCell(1, 1)->CellType(), rpct_Null);
  EXPECT_EQ(FGrid->GetCell(1, 2)->CellType(), rpct_SimpleBottom);
  ASSERT_NE(FGrid->GetCell(0, 2)->CellDesign(), nullptr);
  EXPECT_EQ(FGrid->GetCell(0, 2)->CellDesign()->CellWide(), 500);
  EXPECT_NE(FGrid->GetCell(0, 2), other->GetCell(0, 0)) << "a copy";
  EXPECT_EQ(other->LineCount(), 1) << "the source stays";

  // A grid of another column count is not appended; a grid appended to itself once.
  auto narrow = TVClass_VReport::CreateRoot();
  narrow->Columns()->AddColumn()->Cells()->AddCell();
  FGrid->AddReport(narrow.get());
  EXPECT_EQ(FGrid->LineCount(), 3);
  FGrid->AddReport(FGrid.get());
  EXPECT_EQ(Lines(), L({"a|b", "|", "c|d", "a|b", "|", "c|d"}));
}

TEST_F(ReportGrid, DeletingLines) {
  Fill({L({"0", "a"}), L({"1", "b"}), L({"2", "c"})});
  FGrid->Columns()->DeleteLine(1);
  EXPECT_EQ(Lines(), L({"0|a", "2|c"}));
  FGrid->Columns()->DeleteLine(5);
  FGrid->Columns()->DeleteLine(-1);
  EXPECT_EQ(Lines(), L({"0|a", "2|c"}));
  EXPECT_EQ(FGrid->Columns()->Column(0)->Cells()->Cell(1)->SortID, 2) << "the cells are renumbered";
}

TEST_F(ReportGrid, StoredFormKeepsTheCells) {
  Fill({L({"a", "b"}), L({"c", "d"})});
  FGrid->GetCell(0, 1)->SetCellType(rpct_Line);
  TVardokStream stream;
  FGrid->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_VReport::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  FGrid = std::move(loaded);
  EXPECT_EQ(Lines(), L({"a|b", "c|d"}));
  EXPECT_EQ(FGrid->GetCell(0, 1)->CellType(), rpct_Line);
}
