/*
 * Keeps a calculated table as columns of cells, in which the cells at one index form a line, and
 * cleans it in place. CheckRemoveLines runs the removal passes in a fixed order: whole lines
 * first, then repeated entries, then the merged look that one column takes from another. Lines are
 * first marked in a list of flags and then freed in every column together, so the columns stay
 * equally long and the indexes stay valid while the marks are set. The passes share the cell
 * types: merging repeated entries changes them, and the later steps read them. Report columns
 * supply visibility and options, matched to grid columns by index.
 */
#include "graphics/reports/report_grid.h"

#include <QSet>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "core/text_primitives.h"
#include "drawing/font.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"

// Number 0 names the element class of a list. Number 1 is the owned object that InitVardokClass
// creates and GetObjectAs fetches below, so the numbers here and there must change together.
VARDOK_IMPLEMENT_CLASS(TVClass_VReportCells, TV_Vardok, 375, {0, "VReportCell", "TVClass_VReportCell"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportColumn, TV_Vardok, 372, {1, "Cells", "TVClass_VReportCells"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReportColumns, TV_Vardok, 373, {0, "VReportColumn", "TVClass_VReportColumn"})
VARDOK_IMPLEMENT_CLASS(TVClass_VReport, TV_Vardok, 374, {1, "Columns", "TVClass_VReportColumns"})

// ---- Cells -------------------------------------------------------------------------------------

void TVClass_VReportCells::InitProperties() {
  inherited::InitProperties();
  // The element class must be the one that GetCollectionClassInfo reports and Cell casts to; an
  // element of another class would come back as null.
  LoadClassCollection(TVClass_VReportCell::StaticClass());
}

void TVClass_VReportCells::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VReportCell::StaticClass();
}

// An index outside 0 to Count() - 1 gives null instead of failing. The grid passes rely on this to
// probe columns that are shorter than the first.
TVClass_VReportCell* TVClass_VReportCells::Cell(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TVClass_VReportCell*>(CollectionItemClass(AIndex));
}

TVClass_VReportCell* TVClass_VReportCells::AddCell() { return AddClassToCollection<TVClass_VReportCell>(); }

TVClass_VReportCell* TVClass_VReportCells::AddDesignCell(qint32 AWide, const QString& AText, quint8 HorAlign,
                                                         quint8 VerAlign) {
  TVClass_VReportCell* cell = AddCell();
  cell->SetCellText(AText);
  TVClass_GraphicCellDesign* design = cell->CellDesignNeeded();
  // The width is stored in 16 bits. Clamping turns -5 into 0 and 70000 into 65535, while a bare
  // cast would wrap 70000 to 4464.
  design->SetCellWide(quint16(std::clamp<qint32>(AWide, 0, 0xFFFF)));
  // A design without a font keeps its text and width; the two alignments are then dropped.
  if (TVClass_Font* font = design->Font()) {
    font->SetSpecialHorAlign(HorAlign);
    font->SetSpecialVerAlign(VerAlign);
  }
  return cell;
}

// Packs the kept cells to the front in their old order by swapping. With A B C D E and marks on B
// and D, C swaps with B, then E swaps with B again, which gives A C E D B with kept at 3; the tail
// D B is freed.
void TVClass_VReportCells::FreeMarkedCells(const std::vector<bool>& AMarked) {
  auto& items = FItems.Edit();
  // The marks may be shorter or longer than this column. Only indexes present in both are tested,
  // so one mark list serves columns of different length.
  const size_t marked = std::min(items.size(), AMarked.size());
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i < marked && AMarked[i]) continue;
    // A swap touches no position beyond i, so the cells still to be visited stand at their old
    // index and still match their marks.
    if (kept != i) std::swap(items[kept], items[i]);
    ++kept;
  }
  // The marked cells now stand behind the kept ones. They are taken out of the list
  // before they are freed, so that no cell's destruction sees a half-changed list.
  std::vector<std::unique_ptr<TV_Object>> freed(std::make_move_iterator(items.begin() + qsizetype(kept)),
                                                std::make_move_iterator(items.end()));
  // The tail now holds only emptied pointers, so erasing it destroys no cell; that happens in the
  // next step.
  items.erase(items.begin() + qsizetype(kept), items.end());
  freed.clear();
  // The kept cells have moved up, so their sort IDs are set again from the list order.
  SetSortIDsByOrder();
}

// ---- Columns -----------------------------------------------------------------------------------

void TVClass_VReportColumn::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VReportCells>(1, 1);
}

TVClass_VReportCells* TVClass_VReportColumn::Cells() const { return GetObjectAs<TVClass_VReportCells>(1); }

void TVClass_VReportColumns::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VReportColumn::StaticClass());
}

void TVClass_VReportColumns::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VReportColumn::StaticClass();
}

TVClass_VReportColumn* TVClass_VReportColumns::Column(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return dynamic_cast<TVClass_VReportColumn*>(CollectionItemClass(AIndex));
}

TVClass_VReportColumn* TVClass_VReportColumns::AddColumn() { return AddClassToCollection<TVClass_VReportColumn>(); }

void TVClass_VReportColumns::DeleteLine(qint32 ALine) {
  if (ALine < 0) return;
  std::vector<bool> marked(size_t(ALine) + 1, false);
  marked[size_t(ALine)] = true;
  DeleteLines(marked);
}

void TVClass_VReportColumns::DeleteLines(const std::vector<bool>& AMarked) {
  // Without a mark nothing would change, so the columns are spared the pass and the renumbering of
  // their cells.
  if (std::find(AMarked.begin(), AMarked.end(), true) == AMarked.end()) return;
  for (qint32 c = 0; c < Count(); ++c)
    if (TVClass_VReportColumn* column = Column(c); column && column->Cells()) column->Cells()->FreeMarkedCells(AMarked);
}

// ---- Grid --------------------------------------------------------------------------------------

namespace {

// The options of report column k; nil when the report has no such column, which then
// counts as a visible column without options.
const TVClass_ReportColParams* ColParams(const TVClass_ReportCols* ACols, qint32 k) {
  const TVClass_ReportCol* column = ACols ? ACols->Column(k) : nullptr;
  return column ? column->GetColParams() : nullptr;
}

bool ColumnVisible(const TVClass_ReportCols* ACols, qint32 k) {
  const TVClass_ReportColParams* params = ColParams(ACols, k);
  return !params || params->Visible();
}

bool IsBlank(const QString& AText) { return StrTrimBlanks(AText).isEmpty(); }

// True for a cell that runs on into the cell below it. RemoveDuplicateEntries sets these two types
// on the cell above an emptied duplicate, and TakeLinesFromOtherColumns copies them.
bool IsMergedAbove(const TVClass_VReportCell* ACell) {
  return ACell && (ACell->CellType() == rpct_SimpleLeft || ACell->CellType() == rpct_Line);
}

}  // namespace

void TVClass_VReport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VReportColumns>(1, 1);
}

TVClass_VReportColumns* TVClass_VReport::Columns() const { return GetObjectAs<TVClass_VReportColumns>(1); }

qint32 TVClass_VReport::ColumnCount() const { return Columns() ? Columns()->Count() : 0; }

// Only column 0 is measured. Other columns may differ in length, so a pass that needs whole lines
// has to ask IsSimpleGrid first.
qint32 TVClass_VReport::LineCount() const {
  const TVClass_VReportColumn* first = Columns() ? Columns()->Column(0) : nullptr;
  return first && first->Cells() ? first->Cells()->Count() : 0;
}

TVClass_VReportCell* TVClass_VReport::GetCell(qint32 ACol, qint32 ARow) const {
  const TVClass_VReportColumn* column = Columns() ? Columns()->Column(ACol) : nullptr;
  return column && column->Cells() ? column->Cells()->Cell(ARow) : nullptr;
}

// A missing cell and an empty cell both give an empty text; code that must tell them apart calls
// GetCell.
QString TVClass_VReport::GetCellText(qint32 ACol, qint32 ARow) const {
  const TVClass_VReportCell* cell = GetCell(ACol, ARow);
  return cell ? cell->CellText() : QString();
}

bool TVClass_VReport::IsSimpleGrid() const {
  const qint32 lines = LineCount();
  // The first column is the measure, so the comparison starts at the second. A column without a
  // cell list makes the grid uneven even when there are no lines.
  for (qint32 c = 1; c < ColumnCount(); ++c) {
    const TVClass_VReportColumn* column = Columns()->Column(c);
    if (!column || !column->Cells() || column->Cells()->Count() != lines) return false;
  }
  return true;
}

std::vector<QString> TVClass_VReport::LineKeys(const TVClass_ReportCols* AReportCols) const {
  std::vector<QString> keys(static_cast<size_t>(LineCount()));
  // Column by column: each column and its visibility are found once, not once per line.
  const qint32 columns = ColumnCount();
  for (qint32 c = 0; c < columns; ++c) {
    // Hidden columns add nothing to a key, so two lines that differ only in a hidden column count
    // as equal.
    if (!ColumnVisible(AReportCols, c)) continue;
    const TVClass_VReportColumn* column = Columns()->Column(c);
    const TVClass_VReportCells* cells = column ? column->Cells() : nullptr;
    if (!cells) continue;
    for (size_t i = 0; i < keys.size(); ++i)
      if (const TVClass_VReportCell* cell = cells->Cell(qint32(i))) keys[i] += cell->CellText();
  }
  return keys;
}

namespace {

// Whether a line of AColumns columns is empty from column ACheckCol on; ACell(c) is
// its cell in column c (nil when there is none), AVisible(c) whether c is shown.
template <class TCellOf, class TVisible>
bool LineIsEmpty(qint32 AColumns, qint32 ACheckCol, const TCellOf& ACell, const TVisible& AVisible) {
  // The first cell is tested even when the check starts further right, because its type speaks for
  // the whole line. AddNewPage writes no text, so without this test its line would look empty and
  // be deleted.
  if (const TVClass_VReportCell* first = ACell(0))
    if (first->CellType() == rpct_SimpleBottomWide || first->CellType() == rpct_NewPage) return false;
  for (qint32 c = ACheckCol; c < AColumns; ++c) {
    const TVClass_VReportCell* cell = ACell(c);
    if (!cell) continue;
    // The page-break type is tested before visibility, so a break in a hidden column also keeps
    // its line.
    if (cell->CellType() == rpct_NewPage) return false;
    // Text counts only in a visible column and only if it is more than blanks. With ACheckCol 1
    // the line "Sand", "", " " is empty, since the text in column 0 is not looked at.
    if (AVisible(c) && !IsBlank(cell->CellText())) return false;
  }
  return true;
}

}  // namespace

bool TVClass_VReport::IsEmptyLine(const TVClass_ReportCols* AReportCols, qint32 ALine, qint32 ACheckCol) const {
  return LineIsEmpty(
      ColumnCount(), ACheckCol, [&](qint32 c) { return GetCell(c, ALine); },
      [&](qint32 c) { return ColumnVisible(AReportCols, c); });
}

void TVClass_VReport::DeleteEmptyLines(const TVClass_ReportCols* ReportCols, qint32 CheckEmptyBegCol) {
  const qint32 lines = LineCount();
  const qint32 columns = ColumnCount();
  // Lines are counted on column 0, so in an uneven grid the tail of a longer column would never be
  // tested.
  if (columns == 0 || lines == 0 || CheckEmptyBegCol < 0 || CheckEmptyBegCol >= columns || !IsSimpleGrid()) return;
  // The columns' cells and visibility are found once, not once per line.
  std::vector<const TVClass_VReportCells*> cells(size_t(columns), nullptr);
  std::vector<bool> visible(size_t(columns), false);
  for (qint32 c = 0; c < columns; ++c) {
    const TVClass_VReportColumn* column = Columns()->Column(c);
    cells[size_t(c)] = column ? column->Cells() : nullptr;
    visible[size_t(c)] = ColumnVisible(ReportCols, c);
  }
  // Whether a line is empty depends on that line alone: mark them all, then free them at once.
  std::vector<bool> marked(size_t(lines), false);
  for (qint32 i = 0; i < lines; ++i)
    marked[size_t(i)] = LineIsEmpty(
        columns, CheckEmptyBegCol,
        [&](qint32 c) { return cells[size_t(c)] ? cells[size_t(c)]->Cell(i) : nullptr; },
        [&](qint32 c) { return bool(visible[size_t(c)]); });
  Columns()->DeleteLines(marked);
}

void TVClass_VReport::CheckRemoveLines(const TVClass_ReportCols* AReportCols, bool ARemoveDuplicateLines,
                                       bool ARemoveEmptyLines, qint32 CheckEmptyBegCol, bool ARemoveLinesDistinct) {
  // Empty lines go first so that they cannot separate equal lines: A, blank, A becomes A, A, and
  // the run check below can then reduce it to one A.
  if (ARemoveEmptyLines) DeleteEmptyLines(AReportCols, CheckEmptyBegCol);
  const qint32 lines = LineCount();
  if (ColumnCount() > 0 && (ARemoveLinesDistinct || (ARemoveDuplicateLines && lines >= 2))) {
    // Equal keys are removed in one bulk delete; the first occurrence stays. Without
    // the distinct option only a line equal to the one kept before it goes.
    std::vector<bool> marked(size_t(lines), false);
    // For the lines A A B A the distinct option leaves A B, while the run check leaves A B A,
    // because the last A follows a kept B.
    if (ARemoveLinesDistinct) {
      std::vector<QString> keys = LineKeys(AReportCols);
      QSet<QString> seen;
      seen.reserve(lines);
      for (qint32 i = 0; i < lines; ++i) {
        // The key is moved into the set only after the lookup, and no later step reads it from the
        // vector again.
        QString& key = keys[size_t(i)];
        if (seen.contains(key))
          marked[size_t(i)] = true;
        else
          seen.insert(std::move(key));
      }
    } else {
      // Only a line and the one kept before it are compared: their keys (the texts of
      // the visible columns one after the other, as LineKeys has them) are built in two
      // buffers in turn, not one text per line.
      std::vector<const TVClass_VReportCells*> visible;
      for (qint32 c = 0; c < ColumnCount(); ++c) {
        if (!ColumnVisible(AReportCols, c)) continue;
        const TVClass_VReportColumn* column = Columns()->Column(c);
        if (const TVClass_VReportCells* cells = column ? column->Cells() : nullptr) visible.push_back(cells);
      }
      const auto keyOf = [&](qint32 ALine, QString& AKey) {
        AKey.resize(0);
        for (const TVClass_VReportCells* cells : visible)
          if (const TVClass_VReportCell* cell = cells->Cell(ALine)) AKey += cell->CellText();
      };
      // kept is the key of the last line that stays. A removed line leaves it unchanged, so a run
      // of any length is compared with its first line. After a swap, key holds the old text, which
      // the next keyOf overwrites.
      QString kept, key;
      keyOf(0, kept);
      for (qint32 i = 1; i < lines; ++i) {
        keyOf(i, key);
        if (key == kept)
          marked[size_t(i)] = true;
        else
          kept.swap(key);
      }
    }
    Columns()->DeleteLines(marked);
  }
  // Entries are emptied only after the comparison of whole lines. Done earlier, the second of two
  // equal lines would lose texts, its key would differ and the line would stay.
  RemoveDuplicateEntries(AReportCols);
  // Emptying entries can leave lines without any visible text. They go even when ARemoveEmptyLines
  // is off, here tested from column 0 on.
  DeleteEmptyLines(AReportCols, 0);
  // The same step can also have blanked the columns from CheckEmptyBegCol on, so that narrower
  // check runs a second time.
  if (ARemoveEmptyLines) DeleteEmptyLines(AReportCols, CheckEmptyBegCol);
  // This comes last because it copies cell types line by line: the lines must be final and the
  // merged types already set.
  if (AReportCols && AReportCols->DoReportLineFromOtherColumn()) TakeLinesFromOtherColumns(AReportCols);
}

// Empties each repeat of the text above it. A, A, A, B becomes A, "", "", B; with line removal the
// first two cells become rpct_SimpleLeft and the third keeps its type, which closes the block.
void TVClass_VReport::RemoveDuplicateEntries(const TVClass_ReportCols* AReportCols) {
  const qint32 lines = LineCount();
  if (lines < 2) return;
  for (qint32 k = 0; k < ColumnCount(); ++k) {
    const TVClass_ReportColParams* params = ColParams(AReportCols, k);
    // The pass is opt-in for each column, so a column without options is left alone.
    if (!params || !params->RemoveDuplicateEntrys()) continue;
    const bool removeLines = params->RemoveDuplicateHorLines();
    // The text of the block is remembered here because the cells are emptied on the way; the third
    // A is compared with "A", not with the blank cell above it.
    QString previous = GetCellText(k, 0);
    for (qint32 r = 1; r < lines; ++r) {
      TVClass_VReportCell* cell = GetCell(k, r);
      if (!cell) break;
      // An empty cell starts a block of its own: in A, "", A the last A stays. Consecutive empty
      // cells count as repeats and are merged too.
      if (cell->CellText() != previous) {
        previous = cell->CellText();
        continue;
      }
      cell->SetCellText(QString());
      if (!removeLines) continue;
      if (TVClass_VReportCell* above = GetCell(k, r - 1)) {
        // Only these two types have a merged counterpart; a cell of another type, such as a page
        // break, keeps its type.
        if (above->CellType() == rpct_Simple)
          above->SetCellType(rpct_SimpleLeft);
        else if (above->CellType() == rpct_SimpleBottom)
          above->SetCellType(rpct_Line);
      }
    }
  }
}

void TVClass_VReport::TakeLinesFromOtherColumns(const TVClass_ReportCols* AReportCols) {
  const qint32 columns = ColumnCount();
  // Gives the column whose line structure column i takes, or -1 for none. A result of 0 or more
  // also proves that column i has options, which the loop below relies on.
  auto source = [&](qint32 i) -> qint32 {
    const TVClass_ReportColParams* params = ColParams(AReportCols, i);
    return params && params->UseLineFromOtherColumn() ? qint32(params->LineFromOtherColumn()) : -1;
  };
  // Source columns come before the columns that copy from them.
  QList<qint32> order;
  for (qint32 i = 0; i < columns; ++i) {
    bool named = false;
    // A column that another one copies from is not appended on its own turn; it is inserted when
    // the copying column is reached.
    for (qint32 j = 0; j < columns && !named; ++j) named = source(j) == i;
    if (!order.contains(i) && !named) order.append(i);
    const qint32 s = source(i);
    // With 0 copying from 1 and 2 copying from 0, column 0 is named by 2 and not yet listed, so
    // indexOf gives -1 and the bound puts 1 at the front. Column 2 is then appended and 0 inserted
    // before it: 1, 0, 2.
    if (s >= 0 && !order.contains(s)) order.insert(std::max<qsizetype>(0, order.indexOf(i)), s);
  }
  const qint32 lines = LineCount();
  for (const qint32 q : order) {
    const qint32 s = source(q);
    if (s < 0) continue;
    const bool removeBetween = ColParams(AReportCols, q)->RemoveBetweenLines();
    for (qint32 r = 0; r < lines; ++r) {
      TVClass_VReportCell* cell = GetCell(q, r);
      const TVClass_VReportCell* from = GetCell(s, r);
      if (!cell) continue;
      // Only merged types are copied. A plain source cell does not undo a merge that this column
      // already has.
      if (from && (from->CellType() == rpct_SimpleLeft || from->CellType() == rpct_Line))
        cell->SetCellType(from->CellType());
      if (!removeBetween || r == 0) continue;
      // The text that the merged block above this cell shows: the first cell of the block.
      QString blockText;
      if (IsMergedAbove(GetCell(q, r - 1))) {
        qint32 k = r - 1;
        while (k >= 1 && GetCell(q, k)->CellText().isEmpty() && IsMergedAbove(GetCell(q, k))) --k;
        blockText = GetCellText(q, k);
      }
      if (!cell->CellText().isEmpty() && cell->CellText() == blockText) cell->SetCellText(QString());
    }
  }
}

void TVClass_VReport::CheckRemoveColumns(TVClass_ReportCols* ReportCols) const {
  for (qint32 k = 0; ReportCols && k < ReportCols->Count(); ++k) {
    TVClass_ReportCol* column = ReportCols->Column(k);
    TVClass_ReportColParams* params = column ? column->GetColParams() : nullptr;
    if (!params) continue;
    // The flag is written for each column that has options, so a result from an earlier grid
    // cannot linger. A hidden column counts as empty whatever it holds.
    params->IsEmptyColumn = !params->Visible();
    if (!params->Visible() || !params->RemoveEmptyColumn()) continue;
    // The column is taken as empty until a cell disproves it, so a column missing from the grid or
    // without cells also ends up empty.
    params->IsEmptyColumn = true;
    const TVClass_VReportColumn* gridColumn = Columns() ? Columns()->Column(k) : nullptr;
    const TVClass_VReportCells* cells = gridColumn ? gridColumn->Cells() : nullptr;
    for (qint32 r = 0; cells && r < cells->Count(); ++r) {
      const QString text = StrTrimBlanks(cells->Cell(r)->CellText());
      // With "-" as the empty string, the cells "-", " " and "" leave the column empty, while a
      // single "3" clears the flag and ends the search. Case is ignored.
      if (!text.isEmpty() && text.compare(params->RemoveEmptyColumnString(), Qt::CaseInsensitive) != 0) {
        params->IsEmptyColumn = false;
        break;
      }
    }
  }
}

void TVClass_VReport::AddReport(const TVClass_VReport* AReport) {
  // Cells are paired by column index, so a grid with another column count is skipped as a whole
  // rather than appended in part.
  if (!AReport || AReport->ColumnCount() != ColumnCount()) return;
  for (qint32 c = 0; c < ColumnCount(); ++c) {
    TVClass_VReportCells* target = Columns()->Column(c)->Cells();
    const TVClass_VReportCells* from = AReport->Columns()->Column(c)->Cells();
    // Counted first: a grid appended to itself is copied once.
    const qint32 count = from ? from->Count() : 0;
    for (qint32 r = 0; target && r < count; ++r) {
      // The list holds pointers to its cells, so source stays valid while AddCell lengthens the
      // list, even when a grid is appended to itself.
      const TVClass_VReportCell* source = from->Cell(r);
      TVClass_VReportCell* copy = target->AddCell();
      copy->AssignClass(source);
      // The design is copied in a step of its own, and only if the source has one, so that plain
      // cells do not gain a design.
      if (const TVClass_GraphicCellDesign* design = source->CellDesign())
        copy->CellDesignNeeded()->AssignClass(design);
    }
  }
}

// Each column gets a cell, which keeps the columns equally long; with a gap in one of them
// DeleteEmptyLines would refuse the whole grid. The break type stands in column 0, where the
// empty-line test looks for it.
void TVClass_VReport::AddNewPage() {
  for (qint32 c = 0; c < ColumnCount(); ++c)
    if (TVClass_VReportCells* cells = Columns()->Column(c)->Cells())
      cells->AddCell()->SetCellType(c == 0 ? rpct_NewPage : rpct_Null);
}
