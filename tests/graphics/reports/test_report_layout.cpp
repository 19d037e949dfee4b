// The laid-out report: column defaults, generation from a grid, measuring lines and
// the header, row numbers, caption copies, the line collection, and reading the
// report back as text and table rows.

#include <gtest/gtest.h>

#include <QList>
#include <QMargins>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/elements/draw_text.h"
#include "graphics/elements/text_params.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"

namespace {

QStringList L(std::initializer_list<const char*> ATexts) {
  // The literals are read as UTF-8, so expected texts can be compared directly with what LineTexts
  // and GetContentSeparated return.
  QStringList l;
  for (const char* t : ATexts) l << QString::fromUtf8(t);
  return l;
}

// FReport holds the column and header definitions, FLaidOut receives the laid-out lines, and FText
// is the work object that measuring needs. A change to the definitions reaches FLaidOut only when
// a test refreshes the column defaults or the header, or generates from a grid, since FLaidOut
// keeps copies. All three are made anew for each test.
class ReportLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before every test, so both registration calls are repeated within one process and
    // must tolerate that.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    FReport = TVClass_Report::CreateRoot();
    FLaidOut = TVClass_GraphicDrawReport::CreateRoot();
    FText = TVClass_DrawText::CreateRoot();
  }

  TVClass_ReportCols* Cols() const { return FReport->ReportCols(); }
  // This gives the parameters of the definition, not those of the laid-out defaults; the latter
  // are reached through GetColumnDefault(k)->ColParams().
  TVClass_ReportColParams* Params(qint32 k) const { return Cols()->Column(k)->GetColParams(); }
  // ACount report columns of the widths used for layout.
  void Columns(std::initializer_list<qint32> AWidths) {
    while (Cols()->Count() < qint32(AWidths.size())) Cols()->AddColumn();
    // Columns are only added, so a second call with a longer list keeps the existing ones and
    // extends them, while a shorter list would leave the surplus columns at their old widths.
    qint32 k = 0;
    for (const qint32 w : AWidths) {
      Params(k)->SetColumnWidth(quint16(w));
      // The dynamic width is what the column defaults pass on to the layout. PrepareColWide would
      // fill it from the stored width, but most tests do not call that, so both are set here.
      Params(k++)->ColumnWidthDynamic = w;
    }
  }
  // Measuring writes the size and the role flags into the line itself and returns that line, so a
  // pointer obtained earlier from AddLine sees the results too. The result is null for an index
  // past the last line.
  TVClass_VReportLine* Measure(qint32 ALine) {
    return FLaidOut->CalculateSizeOfLine(ALine, FText.get(), FWorld, FDC, FMargin);
  }
  // The height of one line of text in AFont measured on its own, in world units.
  qint32 OneLine(TVClass_Font* AFont, const QString& AText = QStringLiteral("T")) {
    // Only the height is of interest; the width is a required output that is dropped.
    qint32 w = 0, h = 0;
    AFont->GetTextExtend(FWorld, AText, w, h);
    return h;
  }

  std::unique_ptr<TVClass_Report> FReport;
  std::unique_ptr<TVClass_GraphicDrawReport> FLaidOut;
  std::unique_ptr<TVClass_DrawText> FText;
  // An A4 page of 1/100 cm at 96 dpi.
  TVImageDeviceContext FDC{794, 1123};
  // 2100 world units fall on 794 pixels, so one pixel is about 2.6 units. Heights converted from
  // pixels are therefore not exact multiples of each other, which the comparisons of two-line
  // heights allow for.
  TWO_System FWorld{0, 0, 2100, 2970, 0, 0, 794, 1123, false, UnFit};
  // The order is left, top, right, bottom: a measured line is 20 + 30 = 50 units higher than its
  // text, and a text has 20 units less than the cell width.
  QMargins FMargin{10, 20, 10, 30};
};

}  // namespace

TEST_F(ReportLayout, ColumnDefaultsFollowTheReportColumns) {
  Columns({300, 200, 500});
  // The size and the cell format are changed in column 1 only, so a default taken from the wrong
  // column shows up below.
  Cols()->Column(1)->Font()->SetFontSize(14);
  Params(1)->SetCellTextFormat(4);
  const QList<bool> first{true, false, true};
  for (qint32 k = 0; k < 3; ++k) Params(k)->IsEmptyColumn = first.at(k);
  // The lines are added before the refresh because the refresh also sizes full-width cells. With
  // columns 0 and 2 empty, only the 200 of column 1 remain from a total of 1000.
  FLaidOut->AddLine(L({"wide"}))->Cells()->Cell(0)->SetCellType(rpct_SimpleBottomWide);
  FLaidOut->AddLine(L({"plain"}));

  FLaidOut->RefreshColumnDefaults(Cols());
  ASSERT_EQ(FLaidOut->ColumnDefaults()->Count(), 3);
  for (qint32 k = 0; k < 3; ++k) EXPECT_EQ(FLaidOut->GetColumnDefault(k)->ColParams()->IsEmptyColumn, first.at(k)) << k;
  EXPECT_EQ(FLaidOut->GetColumnDefault(1)->ColParams()->ColumnWidthDynamic, 200);
  EXPECT_EQ(FLaidOut->GetColumnDefault(1)->Font()->FontSize(), 14);
  EXPECT_NE(FLaidOut->GetColumnDefault(1)->Font(), Cols()->Column(1)->Font()) << "a copy";
  EXPECT_EQ(FLaidOut->GetCellFormat(1), 4);
  // An index past the last default gives format 0, whereas GetColumnDefault gives null on either
  // side of the range.
  EXPECT_EQ(FLaidOut->GetCellFormat(3), 0);
  EXPECT_EQ(FLaidOut->GetColumnDefault(-1), nullptr);
  EXPECT_EQ(FLaidOut->GetColumnDefault(3), nullptr);
  // A full-width cell spans the columns that are not empty.
  EXPECT_EQ(FLaidOut->GetCell(0, 0)->CellDesign()->CellWide(), 200);
  // A cell of an ordinary type is given no design by the refresh and goes on taking its width from
  // the column.
  EXPECT_EQ(FLaidOut->GetCell(0, 1)->CellDesign(), nullptr);

  // A column stays hidden only while it was hidden before too; a new column takes its flag.
  Columns({300, 200, 500, 100});
  // Traced per column, before and now: 0 is empty both times and stays hidden, 1 was shown and
  // stays shown, 2 is no longer empty and appears, and 3 has no earlier default and takes its flag
  // as it is.
  const QList<bool> now{true, true, false, true};
  for (qint32 k = 0; k < 4; ++k) Params(k)->IsEmptyColumn = now.at(k);
  FLaidOut->RefreshColumnDefaults(Cols());
  const QList<bool> expected{true, false, false, true};
  for (qint32 k = 0; k < 4; ++k)
    EXPECT_EQ(FLaidOut->GetColumnDefault(k)->ColParams()->IsEmptyColumn, expected.at(k)) << k;
  // The width matches the flags the report has now, where only column 2 is not empty, and not the
  // merged flags of the defaults, which would give 200 + 500 = 700.
  EXPECT_EQ(FLaidOut->GetCell(0, 0)->CellDesign()->CellWide(), 500);

  // The dynamic width becomes the stored width again.
  Params(2)->ColumnWidthDynamic = 1;
  // PrepareColWide has to run before the refresh: it puts the stored 500 back over the dynamic 1,
  // and the refresh then copies the dynamic width into the defaults.
  FReport->PrepareColWide();
  FLaidOut->RefreshColumnDefaults(Cols());
  EXPECT_EQ(FLaidOut->GetColumnDefault(2)->ColParams()->ColumnWidthDynamic, 500);
}

TEST_F(ReportLayout, GeneratedFromAGrid) {
  Columns({300, 200, 500});
  // The flag is switched away from its default so that the copied header can be recognised after
  // generating.
  FReport->ReportHeader()->SetDrawHeader(false);
  auto grid = TVClass_VReport::CreateRoot();
  for (qint32 c = 0; c < 3; ++c) grid->Columns()->AddColumn();
  // The grid is filled column by column, and the n-th cell added to each column makes up line n.
  // Leaving out a cell in one column would shift its later cells to other lines, so the null cells
  // are added explicitly.
  auto cells = [&](qint32 c) { return grid->Columns()->Column(c)->Cells(); };
  cells(0)->AddCell()->SetCellText(QStringLiteral("a"));
  cells(1)->AddCell()->SetCellType(rpct_Null);
  cells(2)->AddDesignCell(700, QStringLiteral("c"));
  cells(0)->AddCell()->SetCellType(rpct_SimpleBottomWide);
  cells(1)->AddCell()->SetCellType(rpct_Null);
  cells(2)->AddCell()->SetCellType(rpct_Null);
  cells(0)->AddCell()->SetCellText(QStringLiteral("x\r\ny"));
  cells(1)->AddCell()->SetCellText(QStringLiteral("z"));
  cells(2)->AddCell();

  // Passing the plain pointer leaves the grid with the caller, and its cells are copied. The
  // overload that takes the owning pointer uses the grid up.
  FLaidOut->GenerateFromVReport(grid.get(), Cols(), FReport->ReportHeader());
  ASSERT_EQ(FLaidOut->LineCount(), 3);
  // The null cell is left out: "c" moves into the place and width of column 1, but its
  // own design width wins.
  EXPECT_EQ(FLaidOut->LineTexts(0), L({"a", "c"}));
  EXPECT_EQ(FLaidOut->GetCellWide(0, FLaidOut->GetCell(0, 0)), 300);
  // The cell index counts the cells left in the line, not the grid columns: "c" stands in grid
  // column 2 but is cell 1 here.
  EXPECT_EQ(FLaidOut->GetCellWide(1, FLaidOut->GetCell(1, 0)), 700);
  EXPECT_NE(FLaidOut->GetCell(1, 0)->CellDesign(), grid->GetCell(2, 0)->CellDesign()) << "a copy";
  // A design width of zero means that none is set, so the width falls back to column 1 of the
  // defaults.
  FLaidOut->GetCell(1, 0)->CellDesign()->SetCellWide(0);
  EXPECT_EQ(FLaidOut->GetCellWide(1, FLaidOut->GetCell(1, 0)), 200);
  EXPECT_EQ(FLaidOut->GetCellWide(5, nullptr), 400) << "past the column defaults";
  // The full-width line spans all columns.
  EXPECT_EQ(FLaidOut->Line(1)->Cells()->Count(), 1);
  // 300 + 200 + 500, stored as the design width of the one cell that is left in the line.
  EXPECT_EQ(FLaidOut->GetCell(0, 1)->CellDesign()->CellWide(), 1000);
  EXPECT_FALSE(FLaidOut->Header()->DrawHeader()) << "the header is a copy of the report's";
  EXPECT_EQ(FLaidOut->GetCell(3, 0), nullptr);
  EXPECT_EQ(FLaidOut->GetCellText(0, 3), QString());
  EXPECT_EQ(grid->LineCount(), 3) << "the grid stays";

  QStringList text;
  FLaidOut->GetContentSeparated(text, u';', false);
  EXPECT_EQ(text, L({"a;c", "x", "y;z;"}));
  text.clear();
  FLaidOut->GetContentSeparated(text, u';', true);
  // With the last argument true the break becomes a space, and the line stays one row.
  EXPECT_EQ(text, L({"a;c", "x y;z;"}));

  // As table rows: field i of a record is the text of cell i.
  auto table = TVClass_Table::CreateRoot();
  // One field for each cell of the longest line; shorter lines leave the last fields empty.
  for (const char* name : {"F1", "F2", "F3"})
    table->FieldDefs()->AddTypedField(QString::fromUtf8(name), QString(), vardft_Text, 20);
  FLaidOut->GetContentTable(table.get());
  ASSERT_EQ(table->GetRecordCount(), 3);
  EXPECT_EQ(table->GetRecord(0)->GetValue(1), QStringLiteral("c"));
  EXPECT_EQ(table->GetRecord(2)->GetValue(0), QStringLiteral("x\r\ny"));
  EXPECT_EQ(table->GetRecord(2)->GetValue(2), QString());
}

// A grid that is used up lays out the same lines as one that stays: columns of unequal
// length, null, full-width and designed cells.
TEST_F(ReportLayout, AUsedUpGridLaysOutTheSameLines) {
  Columns({300, 200, 500});
  // Per column its cells: text, "-" a null cell, "=" a full-width cell, "#" a designed one.
  const std::vector<std::vector<std::vector<const char*>>> grids = {
      {{}, {}, {}},
      {{"a", "=", "x\r\ny"}, {"-", "-", "z"}, {"#c", "-", ""}},
      {{"a", "b", "c", "d"}, {"e"}, {"-", "-", "#f"}},
      {{"-"}, {"-", "-"}, {"g", "h", "i", "j", "k"}},
  };
  for (const auto& shape : grids) {
    // Each call builds an equal grid, because one grid is needed for the copying overload and
    // another for the one that consumes it.
    auto make = [&] {
      auto grid = TVClass_VReport::CreateRoot();
      for (size_t c = 0; c < shape.size(); ++c) grid->Columns()->AddColumn();
      for (size_t c = 0; c < shape.size(); ++c)
        for (const char* text : shape[c]) {
          TVClass_VReportCells* cells = grid->Columns()->Column(qint32(c))->Cells();
          // The markers are tested before plain text. "#c" gives a cell with the text "c" and a
          // design width of 650, and an empty string falls through to an ordinary cell with empty
          // text.
          const QString t = QString::fromUtf8(text);
          if (t == u"-")
            cells->AddCell()->SetCellType(rpct_Null);
          else if (t == u"=")
            cells->AddCell()->SetCellType(rpct_SimpleBottomWide);
          else if (t.startsWith(u'#'))
            cells->AddDesignCell(650, t.mid(1));
          else
            cells->AddCell()->SetCellText(t);
        }
      return grid;
    };
    const auto kept = make();
    FLaidOut->GenerateFromVReport(kept.get(), Cols(), FReport->ReportHeader());
    auto usedUp = TVClass_GraphicDrawReport::CreateRoot();
    // The temporary hands over its ownership, so everything checked below has to live on in usedUp
    // without the grid.
    usedUp->GenerateFromVReport(make(), Cols(), FReport->ReportHeader());
    // These counts are asserted rather than expected, because the loops index both reports by the
    // counts of FLaidOut and dereference the cells they get.
    ASSERT_EQ(usedUp->LineCount(), FLaidOut->LineCount());
    EXPECT_EQ(usedUp->LineCount(), kept->LineCount());
    for (qint32 l = 0; l < FLaidOut->LineCount(); ++l) {
      EXPECT_EQ(usedUp->LineTexts(l), FLaidOut->LineTexts(l)) << "line " << l;
      ASSERT_EQ(usedUp->Line(l)->Cells()->Count(), FLaidOut->Line(l)->Cells()->Count()) << "line " << l;
      for (qint32 k = 0; k < FLaidOut->Line(l)->Cells()->Count(); ++k) {
        EXPECT_EQ(usedUp->GetCellWide(k, usedUp->GetCell(k, l)), FLaidOut->GetCellWide(k, FLaidOut->GetCell(k, l)))
            << "line " << l << ", cell " << k;
        EXPECT_TRUE(usedUp->GetCell(k, l)->Compare_ClassIdenticalWith(FLaidOut->GetCell(k, l)))
            << "line " << l << ", cell " << k;
        // A cell taken over from the used-up grid belongs to its line as a copy does.
        EXPECT_EQ(usedUp->GetCell(k, l)->ParentVardok, usedUp->Line(l)->Cells()) << "line " << l << ", cell " << k;
        EXPECT_EQ(usedUp->GetCell(k, l)->SortID, FLaidOut->GetCell(k, l)->SortID) << "line " << l << ", cell " << k;
        // The parent link has to be right one level deeper too: a design belongs to its cell, as
        // the cell belongs to the cells of its line. Cells without a design have nothing to check.
        if (const TVClass_GraphicCellDesign* design = usedUp->GetCell(k, l)->CellDesign()) {
          EXPECT_EQ(design->ParentVardok, usedUp->GetCell(k, l)) << "line " << l << ", cell " << k;
        }
      }
    }
    // A fresh report for each shape keeps the lines and column defaults of the previous one out of
    // the next comparison.
    FLaidOut = TVClass_GraphicDrawReport::CreateRoot();
  }
}

TEST_F(ReportLayout, MeasuringLines) {
  Columns({300, 600, 400});
  // The fixed row height must be set before the refresh, since measuring reads the copied
  // defaults.
  Params(2)->SetAutoRowHeight(false);
  Params(2)->SetMinRowHeight(300);
  FLaidOut->RefreshColumnDefaults(Cols());
  TVClass_Font* font = Cols()->Column(0)->Font();
  const qint32 line = OneLine(font) + FMargin.top() + FMargin.bottom();

  // The widths are sums of the columns: 300 + 600 + 400 = 1300, and a fourth cell adds the 400
  // used past the defaults. The minimum height of column 2 counts only when its cell has a text:
  // with "T" in column 0 alone the line is one text line high, and with no text at all it is 0.
  struct TCase {
    const char* Name;
    QStringList Cells;
    TVReportCellType FirstType;
    qint32 Width, Height;
  } const cases[] = {
      {"a spacer line is as high as its text says", L({"250", "x"}), rpct_EmptyLine, 0, 250},
      {"a spacer without a number has no height", L({"abc"}), rpct_EmptyLine, 0, 0},
      {"a page break is not measured", L({"x"}), rpct_NewPage, 0, 0},
      {"a line without cells", {}, rpct_Simple, 0, 0},
      {"one line of text within the margins", L({"T", "", ""}), rpct_Simple, 1300, line},
      {"a cell past the defaults is 400 wide", L({"", "", "", ""}), rpct_Simple, 1700, 0},
      {"a text below the minimum height", L({"", "", "T"}), rpct_Simple, 1300, 300},
  };
  for (const TCase& c : cases) {
    FLaidOut->Lines()->FreeAll();
    FLaidOut->AddLine(c.Cells);
    // The case without cells has no first cell whose type could be set.
    if (!c.Cells.isEmpty()) FLaidOut->GetCell(0, 0)->SetCellType(c.FirstType);
    const TVClass_VReportLine* measured = Measure(0);
    ASSERT_NE(measured, nullptr) << c.Name;
    EXPECT_EQ(measured->GraphicLineWidth, c.Width) << c.Name;
    EXPECT_EQ(measured->GraphicLineHeight, c.Height) << c.Name;
    EXPECT_EQ(measured->IsNewPageLine, c.FirstType == rpct_NewPage) << c.Name;
  }
  EXPECT_EQ(Measure(1), nullptr);

  // A text wider than its cell breaks into lines; of two cells the higher counts.
  FLaidOut->Lines()->FreeAll();
  FLaidOut->AddLine(L({"sand gravel silt clay sand gravel silt clay", "T"}));
  // The margins are taken off once, as they surround the whole text and not each of its lines. The
  // slack of 2 units is less than one pixel.
  EXPECT_GE(Measure(0)->GraphicLineHeight - FMargin.top() - FMargin.bottom(), 2 * OneLine(font) - 2);
  FLaidOut->AddLine(L({"T", "x\r\ny"}));
  EXPECT_GE(Measure(1)->GraphicLineHeight - FMargin.top() - FMargin.bottom(), 2 * OneLine(font) - 2);
  EXPECT_EQ(FLaidOut->Line(1)->GraphicLineWidth, 900);

  // A cell of an empty column adds neither width nor height.
  FLaidOut->GetColumnDefault(1)->ColParams()->IsEmptyColumn = true;
  EXPECT_EQ(Measure(1)->GraphicLineWidth, 300);
  EXPECT_EQ(Measure(1)->GraphicLineHeight, line);
  FLaidOut->GetColumnDefault(1)->ColParams()->IsEmptyColumn = false;

  // Pictures: square with the automatic height, else the minimum height; none without
  // a picture.
  FLaidOut->Lines()->FreeAll();
  for (const qint32 col : {1, 2, 1}) {
    TVClass_VReportCells* cells = FLaidOut->AddLine(QStringList(col + 1))->Cells();
    cells->Cell(col)->SetCellType(rpct_Picture);
    // No document of this name is stored by the test. The height follows from the column alone, as
    // soon as the cell names a document.
    cells->Cell(col)->SetCellDocumentName(QStringLiteral("ABC123000145"));
  }
  FLaidOut->GetCell(1, 2)->SetCellDocumentName(QString());
  EXPECT_EQ(Measure(0)->GraphicLineHeight, 600);
  EXPECT_EQ(Measure(1)->GraphicLineHeight, 300);
  EXPECT_EQ(Measure(2)->GraphicLineHeight, 0);
}

TEST_F(ReportLayout, MeasuringWithCellFonts) {
  Columns({2000});
  FLaidOut->RefreshColumnDefaults(Cols());
  TVClass_Font* small = Cols()->Column(0)->Font();
  auto big = TVClass_Font::CreateRoot();
  // The copy comes first, so that the two fonts differ in nothing but the size set afterwards.
  big->AssignClass(small);
  big->SetFontSize(small->FontSize() * 3);
  // Lines alternate between the column's font and a cell design's larger one: every
  // line is measured in its own font.
  for (qint32 i = 0; i < 4; ++i) {
    TVClass_VReportCell* cell = FLaidOut->AddLine(L({"Tg"}))->Cells()->Cell(0);
    if (i % 2 == 1) cell->CellDesignNeeded()->Font()->AssignClass(big.get());
  }
  // The same font in a cell design of a line measures as the column's.
  FLaidOut->AddLine(L({"Tg"}))->Cells()->Cell(0)->CellDesignNeeded()->Font()->AssignClass(small);
  // Taken before the first measurement, to compare with the font that is selected when all lines
  // are done.
  const TDCFont before = FDC.CurrentFont();
  QList<qint32> heights;
  for (qint32 i = 0; i < 5; ++i) heights << Measure(i)->GraphicLineHeight;
  EXPECT_GT(heights[1], heights[0]);
  // The alternation matters: if the font of one line stayed selected for the next, a line
  // following a large one would come out too high. The last line has a design of its own, but with
  // the small font.
  EXPECT_EQ(heights, QList<qint32>({heights[0], heights[1], heights[0], heights[1], heights[0]}));
  EXPECT_EQ(FDC.CurrentFont().lfHeight, before.lfHeight) << "the fonts are released";
  EXPECT_EQ(FDC.CurrentFont().lfFaceName, before.lfFaceName);
}

TEST_F(ReportLayout, LineRolesFromMeasuring) {
  Columns({300});
  FLaidOut->RefreshColumnDefaults(Cols());
  TVClass_VReportLine* line = FLaidOut->AddLine(L({"caption"}));
  TVClass_VReportCell* first = line->Cells()->Cell(0);
  // The caption role comes from the first cell: measuring reads its labor flag and its repeat flag
  // and sets the matching flags of the line.
  first->LaborCellFlag = vrcf_ReportLaborDynCaptionFixed;
  first->RepeatDynCaption = true;
  line->InsertedDynCaption = true;
  line->IsFooterLine = true;
  Measure(0);
  EXPECT_TRUE(line->IsDynCaption);
  EXPECT_TRUE(line->IsRepeatDynCaption);
  EXPECT_TRUE(line->InsertedDynCaption && line->IsFooterLine) << "kept by measuring";
  // The labor flag is still set here, so this shows that the page break type takes precedence and
  // clears both caption flags.
  first->SetCellType(rpct_NewPage);
  Measure(0);
  EXPECT_TRUE(line->IsNewPageLine);
  EXPECT_FALSE(line->IsDynCaption || line->IsRepeatDynCaption);
  first->SetCellType(rpct_Simple);
  // Measuring sets the derived roles anew each time: the page break flag goes when the type
  // changes back, and a labor flag other than the caption one makes no caption.
  first->LaborCellFlag = vrcf_ReportLaborParameterLine;
  Measure(0);
  EXPECT_FALSE(line->IsNewPageLine || line->IsDynCaption);
}

TEST_F(ReportLayout, HeaderHeight) {
  Columns({300, 300});
  TVClass_VReportHeader* header = FReport->ReportHeader();
  // The height of a header whose titles fit on one line, margins included.
  const qint32 t = OneLine(header->Font()) + FMargin.top() + FMargin.bottom();
  // The height is calculated from the copies in FLaidOut, so both refreshes have to come before
  // the calculation.
  auto measure = [&] {
    FLaidOut->RefreshHeader(header);
    FLaidOut->RefreshColumnDefaults(Cols());
    FLaidOut->CalculateHeaderHeight(FText.get(), FWorld, FDC, FMargin);
  };
  // Empty titles: one line of "T"; not repeated without the option.
  header->SetRepeatHeader(false);
  measure();
  EXPECT_EQ(FLaidOut->HeaderHeight1, t);
  EXPECT_EQ(FLaidOut->HeaderHeight2, 0);
  // A two-line title of a hidden column does not count; of a shown one it does.
  Params(1)->SetColumnTitle(QStringLiteral("Depth\r(m)"));
  Params(1)->IsEmptyColumn = true;
  header->SetRepeatHeader(true);
  // The defaults are dropped first because a refresh hides a column only if it was hidden before
  // too. Column 1 was shown in the last measurement and would stay so; without an old default it
  // takes its flag.
  FLaidOut->ColumnDefaults()->FreeAll();
  measure();
  EXPECT_EQ(FLaidOut->HeaderHeight1, t);
  EXPECT_EQ(FLaidOut->HeaderHeight2, t);
  Params(1)->IsEmptyColumn = false;
  FLaidOut->ColumnDefaults()->FreeAll();
  measure();
  // t less the margins is one text line. Two of those and a single set of margins are the least
  // height, with the same slack of 2 for rounding.
  EXPECT_GE(FLaidOut->HeaderHeight1, 2 * (t - FMargin.top() - FMargin.bottom()) + FMargin.top() + FMargin.bottom() - 2);
  EXPECT_EQ(FLaidOut->HeaderHeight2, FLaidOut->HeaderHeight1);
  // The text object is shared between measurements, so measuring the titles must leave it in plain
  // text mode.
  EXPECT_FALSE(FText->TextParams()->AsRTF());
  // No header drawn: no height.
  header->SetDrawHeader(false);
  measure();
  EXPECT_EQ(FLaidOut->HeaderHeight1, 0);
  EXPECT_EQ(FLaidOut->HeaderHeight2, 0);
}

TEST_F(ReportLayout, RowNumbers) {
  // The macro is matched without regard to case. Footer and caption lines keep it as it stands and
  // do not advance the count, so the three data lines get 1, 2 and 3.
  FLaidOut->AddLine(L({"$%ROWNUMBER$.", "a"}));
  FLaidOut->AddLine(L({"$%rownumber$"}))->IsFooterLine = true;
  // Each occurrence in a line gets the same number, hence "No 2" and "of 2".
  FLaidOut->AddLine(L({"No $%RowNumber$", "of $%ROWNUMBER$"}));
  FLaidOut->AddLine(L({"$%ROWNUMBER$"}))->IsDynCaption = true;
  FLaidOut->AddLine(L({"$%ROWNUMBER$"}));
  FLaidOut->ParseRowCountMacro();
  QStringList text;
  FLaidOut->GetContentSeparated(text, u' ', false);
  EXPECT_EQ(text, L({"1. a", "$%rownumber$", "No 2 of 2", "$%ROWNUMBER$", "3"}));
}

TEST_F(ReportLayout, LinesAndCaptionCopies) {
  // The role flags are reached through a member pointer, so that each can be set alone on an
  // otherwise new line.
  struct TCase {
    const char* Name;
    bool TVClass_VReportLine::*Flag;
  } const roles[] = {
      {"caption", &TVClass_VReportLine::IsDynCaption},
      {"inserted caption", &TVClass_VReportLine::InsertedDynCaption},
      {"page break", &TVClass_VReportLine::IsNewPageLine},
      {"footer", &TVClass_VReportLine::IsFooterLine},
  };
  auto lines = TVClass_VReportLines::CreateRoot();
  EXPECT_TRUE(lines->AddLine()->IsDataLine()) << "a new line";
  for (const TCase& c : roles) {
    TVClass_VReportLine* line = lines->AddLine();
    line->*c.Flag = true;
    EXPECT_FALSE(line->IsDataLine()) << c.Name;
  }
  TVClass_VReportLine* page = lines->AddNewPageCommand();
  ASSERT_EQ(page->Cells()->Count(), 1);
  EXPECT_EQ(page->Cells()->Cell(0)->CellType(), rpct_NewPage);

  // A copy keeps the measures and roles, but a copied inserted caption is a plain caption.
  TVClass_VReportLine* caption = lines->Line(2);
  caption->IsDynCaption = caption->IsRepeatDynCaption = true;
  caption->GraphicLineHeight = 120;
  caption->GraphicLineWidth = 900;
  caption->Cells()->AddCell()->SetCellText(QStringLiteral("Parameter"));
  FLaidOut->AddLine(L({"data"}));
  FLaidOut->AddLines(lines.get());
  ASSERT_EQ(FLaidOut->LineCount(), 7);
  const TVClass_VReportLine* copy = FLaidOut->Line(3);
  EXPECT_TRUE(copy->IsDynCaption && copy->IsRepeatDynCaption);
  EXPECT_FALSE(copy->InsertedDynCaption);
  EXPECT_EQ(copy->GraphicLineHeight, 120);
  EXPECT_EQ(copy->GraphicLineWidth, 900);
  EXPECT_EQ(FLaidOut->GetCellText(0, 3), QStringLiteral("Parameter"));
  EXPECT_TRUE(FLaidOut->Line(5)->IsFooterLine);

  // Inserted caption copies are removed before a new page split.
  FLaidOut->Line(1)->InsertedDynCaption = true;
  FLaidOut->Line(6)->InsertedDynCaption = true;
  FLaidOut->RemoveInsertedDynCaptions();
  ASSERT_EQ(FLaidOut->LineCount(), 5);
  for (qint32 i = 0; i < 5; ++i) EXPECT_FALSE(FLaidOut->Line(i)->InsertedDynCaption) << i;
  EXPECT_EQ(FLaidOut->LineTexts(0), L({"data"}));
  EXPECT_EQ(FLaidOut->LineTexts(2), L({"Parameter"}));
}
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
