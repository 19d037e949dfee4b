/*
 * Holds a laid-out report as lines of cells, with column defaults and a header beside them, and
 * fills, measures and outputs those lines. A grid report, stored by column, is turned into lines
 * by FillFromGrid once the column defaults and header are refreshed; a year statistic builds its
 * lines straight from table records. Both ways append to the lines already present. Measuring
 * stores its results in the lines and in the two header heights; it works through one shared text
 * element whose font and flags it changes, and it needs the column widths set beforehand.
 * ParseRowCountMacro overwrites cell texts, so output taken before it still holds the macro.
 */
#include "graphics/reports/graphic_draw_report.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/number_text.h"
#include "core/text_search.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "graphics/reports/report_year_stat.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// The numbers 1 to 3 are the slots that InitProperties fills and that ColumnDefaults, Lines and
// Header read, so a slot has to be changed in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_GraphicDrawReport, TV_Vardok, 399,
                       {1, "ColumnDefaults", "TVClass_VReportColumnDefaults"},
                       {2, "Lines", "TVClass_VReportLines"},
                       {3, "Header", "TVClass_VReportHeader"})

void TVClass_GraphicDrawReport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VReportColumnDefaults>(1, 1);
  InitVardokClass<TVClass_VReportLines>(2, 2);
  InitVardokClass<TVClass_VReportHeader>(3, 3);
}

// Both heights stay 0 until CalculateHeaderHeight has run.
void TVClass_GraphicDrawReport::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  HeaderHeight1 = HeaderHeight2 = 0;
}

TVClass_VReportColumnDefaults* TVClass_GraphicDrawReport::ColumnDefaults() const {
  return GetObjectAs<TVClass_VReportColumnDefaults>(1);
}
TVClass_VReportLines* TVClass_GraphicDrawReport::Lines() const { return GetObjectAs<TVClass_VReportLines>(2); }
TVClass_VReportHeader* TVClass_GraphicDrawReport::Header() const { return GetObjectAs<TVClass_VReportHeader>(3); }

// Answers 0 without a line list, which lets loops over LineCount run without their own null check.
qint32 TVClass_GraphicDrawReport::LineCount() const { return Lines() ? Lines()->Count() : 0; }

TVClass_VReportLine* TVClass_GraphicDrawReport::Line(qint32 AIndex) const {
  return Lines() ? Lines()->Line(AIndex) : nullptr;
}

QStringList TVClass_GraphicDrawReport::LineTexts(qint32 AIndex) const {
  QStringList texts;
  const TVClass_VReportLine* line = Line(AIndex);
  const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
  for (qint32 i = 0; cells && i < cells->Count(); ++i) texts << cells->Cell(i)->CellText();
  return texts;
}

// Appends one line with one cell per text, in order; the line list must exist. The cells get a
// text and no design of their own here, so their width comes from the column defaults.
TVClass_VReportLine* TVClass_GraphicDrawReport::AddLine(const QStringList& ACells) {
  TVClass_VReportLine* line = Lines()->AddLine();
  for (const QString& text : ACells) line->Cells()->AddCell()->SetCellText(text);
  return line;
}

TVClass_VReportColumnDefault* TVClass_GraphicDrawReport::GetColumnDefault(qint32 Column) const {
  return ColumnDefaults() ? ColumnDefaults()->Default(Column) : nullptr;
}

// Looks at the first cell of each line and gives the wide ones AWidth as their own width, which
// GetCellWide then prefers to the column's. The width is stored in 16 bits, hence the clamp: 70000
// becomes 65535, where a plain cast would wrap round to 4464.
void TVClass_GraphicDrawReport::SpanWideCells(qint32 AWidth) {
  for (qint32 i = 0; i < LineCount(); ++i) {
    const TVClass_VReportLine* line = Line(i);
    TVClass_VReportCell* first = line && line->Cells() ? line->Cells()->Cell(0) : nullptr;
    if (first && first->CellType() == rpct_SimpleBottomWide)
      first->CellDesignNeeded()->SetCellWide(quint16(std::clamp<qint32>(AWidth, 0, 0xFFFF)));
  }
}

// Rebuilds the defaults from ReportCols, one per column. Null ReportCols leaves the list empty and
// sets the wide cells to width 0.
void TVClass_GraphicDrawReport::RefreshColumnDefaults(const TVClass_ReportCols* ReportCols) {
  TVClass_VReportColumnDefaults* defaults = ColumnDefaults();
  // The hidden flags are read out first because FreeAll destroys the parameters that hold them.
  QList<bool> hidden;
  for (qint32 i = 0; i < defaults->Count(); ++i) {
    const TVClass_ReportColParams* params = defaults->Default(i)->ColParams();
    hidden << (params && params->IsEmptyColumn);
  }
  defaults->FreeAll();
  for (qint32 i = 0; ReportCols && i < ReportCols->Count(); ++i) {
    const TVClass_ReportCol* column = ReportCols->Column(i);
    // A default is added even when the column is missing, so that default i keeps standing for
    // column i.
    TVClass_VReportColumnDefault* d = defaults->AddDefault();
    if (!column) continue;
    if (d->ColParams() && column->GetColParams()) d->ColParams()->AssignClass(column->GetColParams());
    if (d->Font() && column->Font()) d->Font()->AssignClass(column->Font());
    // A column is hidden only while it was hidden before as well.
    if (i < hidden.size() && !hidden.at(i) && d->ColParams()) d->ColParams()->IsEmptyColumn = false;
  }
  // This reaches the lines that exist already; lines filled in later get the same width from
  // FillFromGrid.
  SpanWideCells(ReportCols ? ReportCols->GetSumColWidthDynamic(0) : 0);
}

// A null ReportHeader leaves the present header as it is.
void TVClass_GraphicDrawReport::RefreshHeader(const TVClass_VReportHeader* ReportHeader) {
  if (ReportHeader && Header()) Header()->AssignClass(ReportHeader);
}

// The grid is only read here: passing nullptr as the used-up grid makes FillFromGrid copy each
// cell. A null grid still refreshes the column defaults and the header.
void TVClass_GraphicDrawReport::GenerateFromVReport(const TVClass_VReport* VReport, const TVClass_ReportCols* ReportCols,
                                                    const TVClass_VReportHeader* ReportHeader) {
  RefreshColumnDefaults(ReportCols);
  RefreshHeader(ReportHeader);
  if (VReport) FillFromGrid(*VReport, nullptr, ReportCols);
}

// Takes the grid over and passes it twice, once to read and once to use up, so its cells can move
// into the lines. What remains of it is freed when this call ends.
void TVClass_GraphicDrawReport::GenerateFromVReport(std::unique_ptr<TVClass_VReport> VReport,
                                                    const TVClass_ReportCols* ReportCols,
                                                    const TVClass_VReportHeader* ReportHeader) {
  RefreshColumnDefaults(ReportCols);
  RefreshHeader(ReportHeader);
  if (VReport) FillFromGrid(*VReport, VReport.get(), ReportCols);
}

// Turns columns into lines: cell l of each column goes to line l. AUsedUp is either null or the
// same grid as AGrid; it is emptied on the way, so the caller must not use its cells afterwards.
void TVClass_GraphicDrawReport::FillFromGrid(const TVClass_VReport& AGrid, TVClass_VReport* AUsedUp,
                                             const TVClass_ReportCols* ReportCols) {
  const quint16 wide = quint16(std::clamp<qint32>(ReportCols ? ReportCols->GetSumColWidthDynamic(0) : 0, 0, 0xFFFF));
  const qint32 lines = AGrid.LineCount();
  // The grid's columns are found once, not once per cell.
  std::vector<const TVClass_VReportCells*> columns;
  // Stays empty when the grid is to be kept; the loop below then finds no column to shorten and
  // copies instead.
  std::vector<TVClass_VReportCells*> usedUp;
  for (qint32 c = 0; AGrid.Columns() && c < AGrid.ColumnCount(); ++c) {
    const TVClass_VReportColumn* column = AGrid.Columns()->Column(c);
    columns.push_back(column ? column->Cells() : nullptr);
    if (AUsedUp) usedUp.push_back(column ? AUsedUp->Columns()->Column(c)->Cells() : nullptr);
  }
  // The lines are made first and filled from the last one up, so that a used-up grid's
  // cells are freed from the end of their columns as they are copied (a report of
  // 100,000 layers held its 300,000 cells twice).
  std::vector<TVClass_VReportCells*> lineCells(size_t(std::max(lines, 0)));
  // Adding the lines in forward order fixes their order, although their cells are filled in from
  // the bottom.
  for (TVClass_VReportCells*& cells : lineCells) cells = Lines()->AddLine()->Cells();
  for (qint32 l = lines - 1; l >= 0; --l) {
    TVClass_VReportCells* cells = lineCells[size_t(l)];
    for (size_t c = 0; c < columns.size(); ++c) {
      TVClass_VReportCells* column = c < usedUp.size() ? usedUp[c] : nullptr;
      // Cuts the column down until cell l is its last one. With l = 4 and 7 cells, the cells 6 and
      // 5 are freed. This has to come before the source is read.
      if (column)
        while (column->Count() > l + 1) column->AtFree(column->Count() - 1);
      const TVClass_VReportCell* source = columns[c] ? columns[c]->Cell(l) : nullptr;
      // A missing or null cell adds nothing to the line, so the cells after it move up: with
      // columns 0, 1, 2 and a null cell in column 1, the cell of column 2 becomes cell 1 of the
      // line.
      if (source && source->CellType() != rpct_Null) {
        TVClass_VReportCell* copy = nullptr;
        // Moving needs the cell to be the last of its column, so that taking it out shifts no
        // other cell. It also needs the column read from and the column used up to be the same
        // object.
        if (column && column == columns[c] && column->Count() == l + 1) {
          // A used-up grid's cell moves into its line as it is: it equals the copy it
          // would give, without a second cell made and the first one freed.
          copy = column->Cell(l);
          // The pointer is fetched before this, because AtDelete takes the cell out of the column
          // without freeing it. From here until Insert nothing owns the cell; parent and sort
          // number must be those of the new line by then.
          column->AtDelete(l);
          copy->ParentVardok = cells;
          // Sort numbers count from 1, so the first cell of an empty line gets 1.
          copy->SortID = cells->Count() + 1;
          cells->Insert(std::unique_ptr<TV_Object>(copy));
        } else {
          copy = cells->AddCell();
          copy->AssignClass(source);
          if (const TVClass_GraphicCellDesign* design = source->CellDesign())
            copy->CellDesignNeeded()->AssignClass(design);
        }
        // A wide cell spans the sum of the column widths, whether it was moved or copied; that sum
        // belongs to the columns passed in, not to the grid.
        if (copy->CellType() == rpct_SimpleBottomWide) copy->CellDesignNeeded()->SetCellWide(wide);
      }
      // Removes cell l if it was copied or skipped above. After a move the column is already down
      // to l cells and the loop does nothing.
      if (column)
        while (column->Count() > l) column->AtFree(column->Count() - 1);
    }
  }
}

// Appends copies, so NewLines keeps its own lines; missing lines are passed over.
void TVClass_GraphicDrawReport::AddLines(const TVClass_VReportLines* NewLines) {
  for (qint32 i = 0; NewLines && i < NewLines->Count(); ++i)
    if (const TVClass_VReportLine* line = NewLines->Line(i)) Lines()->AddLine()->AssignClass(line);
}

namespace {

// The year statistic's result fields.
enum : qint32 {
  kYearCaption = 0,
  // The twelve months take the fields 1 to 12 and are reached as kFirstMonth + i, which is why the
  // first half year follows at 13.
  kFirstMonth = 1,
  kHalf1 = 13,
  kHalf2 = 14,
  kYear = 15,
  kMin = 16,
  kMinDate = 17,
  kMax = 18,
  kMaxDate = 19
};

// Writes the cells of one year statistic row in the settings' font and unit width.
class TYearStatCells {
 public:
  // Without settings a unit is 130 wide, and Value falls back to two decimals.
  TYearStatCells(const TVClass_ReportYearStatConfig* AConfig, const TVClass_Record* ARecord)
      : FConfig(AConfig), FRecord(ARecord), FWide(AConfig ? AConfig->BasicCellWide() : 130) {}

  // Copies the font first: the cell's alignment is set on the copy.
  TVClass_VReportCell* Add(TVClass_VReportCells* ACells, qint32 AUnits, const QString& AText, quint8 AHorAlign) const {
    // The width goes into the cell's own design, so these cells do not depend on the column
    // defaults: 2 units of 130 give a cell 260 wide.
    TVClass_VReportCell* cell = ACells->AddDesignCell(AUnits * FWide, AText);
    if (TVClass_Font* font = cell->CellDesignNeeded()->Font()) {
      if (FConfig && FConfig->Font()) font->AssignClass(FConfig->Font());
      font->SetSpecialHorAlign(AHorAlign);
    }
    return cell;
  }
  // Rounded to the decimals, always with "." whatever the user's separator.
  QString Value(qint32 AField) const {
    // An empty field stays empty instead of showing as 0.00.
    if (FRecord->GetValue(AField).isEmpty()) return QString();
    return StrFormatFloatFixed(FRecord->GetValueReal(AField), FConfig ? FConfig->Decimals() : 2);
  }
  // A text holding "x" stands for a date that is not known exactly and is shown as it is.
  QString Date(qint32 AField) const {
    const QString text = FRecord->GetValue(AField);
    if (text.isEmpty() || text.contains(QLatin1Char('x'))) return text;
    QString result;
    if (!TryFormatDateTimePattern(QStringLiteral("ddddd"), FRecord->GetValueReal(AField), *DateFormatSettings(),
                                  result))
      return QString();
    return result;
  }

 private:
  const TVClass_ReportYearStatConfig* FConfig;
  const TVClass_Record* FRecord;
  qint32 FWide;
};

}  // namespace

// Writes four lines per record: month names, month values, captions, and the half-year, year and
// extreme values. Each line adds up to 13 units, which keeps the right edges level: 1 + 12 for the
// months, and 1 + 3 * 2 + 2 * (1 + 2) for the other two. A change to one cell's units has to be
// balanced within its line.
void TVClass_GraphicDrawReport::GenerateFromReportYearStat(const TVClass_Table* DataTable,
                                                           const TVClass_ReportYearStat* ReportYearStat) {
  // Comes before the null check, so the header is switched off even when there is nothing to
  // write.
  if (Header()) Header()->SetDrawHeader(false);
  if (!DataTable || !ReportYearStat) return;
  const TVClass_ReportYearStatConfig* config = ReportYearStat->Config();
  // A start month outside 1 to 12 counts as January.
  const qint32 startMonth = ReportYearStat->StartMonth() >= 1 && ReportYearStat->StartMonth() <= 12
                                ? ReportYearStat->StartMonth()
                                : 1;
  const bool switched = config && config->SwitchMinMax();
  const QString yearText = GetMsgText(3496);
  const QString dateText = GetMsgText(1944);
  const auto settings = DateFormatSettings();
  const struct {
    QString Caption;
    qint32 Value, Date;
  } minimum{config ? config->MinCaption() : QString(), kMin, kMinDate},
      maximum{config ? config->MaxCaption() : QString(), kMax, kMaxDate};
  // The caption line and the value line both go through first and second, so swapping minimum and
  // maximum here keeps each value under its own caption.
  const auto& first = switched ? maximum : minimum;
  const auto& second = switched ? minimum : maximum;

  for (qint32 r = 0; r < DataTable->GetRecordCount(); ++r) {
    const TVClass_Record* record = DataTable->GetRecord(r);
    if (!record) continue;
    const TYearStatCells cells(config, record);

    TVClass_VReportCells* line = Lines()->AddLine()->Cells();
    cells.Add(line, 1, yearText, 0);
    for (qint32 i = 0; i < 12; ++i) {
      // Gives a zero-based month that wraps at the year's end: with start month 10, i = 0 gives 9
      // (October) and i = 3 gives 12 % 12 = 0 (January).
      const qint32 month = (startMonth + i - 1) % 12;
      cells.Add(line, 1, month < settings->ShortMonthNames.size() ? settings->ShortMonthNames[month] : QString(), 0);
    }

    line = Lines()->AddLine()->Cells();
    cells.Add(line, 1, record->GetValue(kYearCaption), 0)->SetCellType(rpct_SimpleLeft);
    // The values are read in stored order and not rotated like the names, so field 1 stands under
    // the start month.
    for (qint32 i = 0; i < 12; ++i) cells.Add(line, 1, cells.Value(kFirstMonth + i), 0);

    line = Lines()->AddLine()->Cells();
    cells.Add(line, 1, QString(), 0)->SetCellType(rpct_SimpleLeft);
    cells.Add(line, 2, config ? config->Half1Caption() : QString(), 1);
    cells.Add(line, 2, config ? config->Half2Caption() : QString(), 1);
    cells.Add(line, 2, yearText, 1);
    for (const auto* extreme : {&first, &second}) {
      cells.Add(line, 1, extreme->Caption, 1);
      cells.Add(line, 2, dateText, 1);
    }

    line = Lines()->AddLine()->Cells();
    cells.Add(line, 1, QString(), 0);
    for (qint32 field : {kHalf1, kHalf2, kYear}) cells.Add(line, 2, cells.Value(field), 1);
    for (const auto* extreme : {&first, &second}) {
      cells.Add(line, 1, cells.Value(extreme->Value), 0);
      cells.Add(line, 2, cells.Date(extreme->Date), 1);
    }
  }
}

// The cell's own width wins unless it is 0, then the column's, then 400. With a column of 250, a
// cell width of 0 gives 250 and one of 600 gives 600. CalculateSizeOfLine repeats this rule
// inline, so both must change together.
qint32 TVClass_GraphicDrawReport::GetCellWide(qint32 AColumnIndex, const TVClass_VReportCell* ACell) const {
  const TVClass_VReportColumnDefault* d = GetColumnDefault(AColumnIndex);
  qint32 wide = d && d->ColParams() ? d->ColParams()->ColumnWidthDynamic : 400;
  if (const TVClass_GraphicCellDesign* design = ACell ? ACell->CellDesign() : nullptr)
    if (design->CellWide() != 0) wide = design->CellWide();
  return wide;
}

// Answers 0 without column parameters; the worksheet export treats that as neither number nor date
// and writes text.
quint8 TVClass_GraphicDrawReport::GetCellFormat(qint32 AColumnIndex) const {
  const TVClass_VReportColumnDefault* d = GetColumnDefault(AColumnIndex);
  return d && d->ColParams() ? d->ColParams()->CellTextFormat() : 0;
}

TVClass_VReportCell* TVClass_GraphicDrawReport::GetCell(qint32 ACol, qint32 ARow) const {
  const TVClass_VReportLine* line = Line(ARow);
  return line && line->Cells() ? line->Cells()->Cell(ACol) : nullptr;
}

QString TVClass_GraphicDrawReport::GetCellText(qint32 ACol, qint32 ARow) const {
  const TVClass_VReportCell* cell = GetCell(ACol, ARow);
  return cell ? cell->CellText() : QString();
}

// ---- Measuring ---------------------------------------------------------------------------------

namespace {

// What makes two fonts measure alike; compared as values, no text is built per cell.
struct TFontKey {
  QString Name;
  quint16 Size = 0;
  quint8 Style = 0;
  quint16 Angle = 0;
  quint8 CharSet = 0;
  // False in a default key and true in each key made by FontKey, so a key not yet set equals no
  // real font and the first font is always taken up.
  bool Known = false;
  bool operator==(const TFontKey&) const = default;
};

TFontKey FontKey(const TVClass_Font& AFont) {
  return {AFont.FontName(), AFont.FontSize(), AFont.FontStyle(), AFont.FontAngle(), AFont.FontCharSet(), true};
}

// Keeps the measuring text's font selected while the cells use the same font, so that
// a font is prepared and selected once per run of cells instead of once per cell. The
// font selected last is released when the measuring ends, also when it raises.
class TMeasureFont {
 public:
  TMeasureFont(TV_Vardok* AOwner, TVClass_DrawText& AText, const TWO_System& AWorld, TVDeviceContext& ADC)
      : FOwner(AOwner), FText(AText), FWorld(AWorld), FDC(ADC) {}
  ~TMeasureFont() { Release(); }
  TMeasureFont(const TMeasureFont&) = delete;
  TMeasureFont& operator=(const TMeasureFont&) = delete;

  // AFont nil keeps the font prepared last.
  void Use(const TVClass_Font* AFont) {
    // The address is compared first as the cheap test, the values only when it differs. Two font
    // objects with equal values therefore share one selection, and a font must not be altered
    // while cells are measured with it.
    if (AFont && AFont != FSource) {
      const TFontKey key = FontKey(*AFont);
      if (key != FKey) {
        // The old font has to leave the device context before PrepareSimpleText changes the text's
        // font, since Release goes through the font the text holds at that moment.
        Release();
        if (!FText.Font() || key != FontKey(*FText.Font())) FText.PrepareSimpleText(FOwner, 0, AFont);
        FKey = key;
      }
      FSource = AFont;
    }
    if (FSelected || !FText.Font()) return;
    // Reached without a key when the first call passes nil: the text's own font is used and its
    // key noted, so that an equal font later causes no new selection.
    if (!FKey.Known) FKey = FontKey(*FText.Font());
    FText.Font()->SelectFont(&FWorld, FDC, DrawTextBackgroundRects, false);
    FSelected = true;
  }
  void Release() {
    if (FSelected && FText.Font()) FText.Font()->ReleaseFont(FDC);
    FSelected = false;
  }

 private:
  TV_Vardok* FOwner;
  TVClass_DrawText& FText;
  const TWO_System& FWorld;
  TVDeviceContext& FDC;
  const TVClass_Font* FSource = nullptr;
  TFontKey FKey;
  bool FSelected = false;
};

// The height of a word-wrapped text of width AWidth with the selected font.
qint32 MeasureWrapped(TVClass_DrawText& AText, TVDeviceContext& ADC, const TWO_System& AWorld, const QString& AString,
                      qint32 AWidth) {
  TVClass_GraphicBasic* basic = AText.Basic();
  TVClass_TextParams* params = AText.TextParams();
  if (!basic || !params) return 0;
  const TVClass_Font* font = AText.Font();
  if (font && font->FontAngle() == 0) {
    // The height alone of a plain word-wrapped text: the font's multi-line layout at the
    // width, as the element's extent has it, without placing the element.
    QRect r = RectLTRB(0, 0, AWorld.ConWS(std::max(1, AWidth)), INT_MAX);
    font->DrawMultiLineText(ADC, AWorld, nullptr, 0, AString, AText.ExtR, r, true, 0, 0, 1, 1, nullptr);
    return RoundToInt32(AWorld.ConToW(RectBottom(r)));
  }
  // Rotated text goes through the element itself. This leaves its position, width, text and
  // word-break flag changed, so later users must set what they need.
  params->SetAsRTF(false);
  params->SetWordBreak(true);
  basic->SetXPos(0);
  basic->SetYPos(0);
  basic->SetXWide(std::max(1, AWidth));
  AText.OutPutText = AString;
  qint32 w = 0, h = 0, widest = 0;
  AText.CalcExtention(ADC, AWorld, w, h, widest);
  return h;
}

}  // namespace

// Sets the line's width to the sum of its visible cells and its height to the tallest of them.
// Answers null for a missing line; a line without cells comes back with size 0. The font is
// released on return, so each line selects its font anew.
TVClass_VReportLine* TVClass_GraphicDrawReport::CalculateSizeOfLine(qint32 LineIndex, TVClass_DrawText* ACalcText,
                                                                    const TWO_System& World, TVDeviceContext& CalcDC,
                                                                    const QMargins& Margin) {
  TVClass_VReportLine* line = Line(LineIndex);
  if (!line) return nullptr;
  // Results of an earlier run are cleared first, because the early returns below leave most of
  // them untouched.
  line->GraphicLineHeight = line->GraphicLineWidth = 0;
  line->IsNewPageLine = line->IsDynCaption = line->IsRepeatDynCaption = false;
  const TVClass_VReportCells* cells = line->Cells();
  const TVClass_VReportCell* first = cells ? cells->Cell(0) : nullptr;
  if (!first) return line;
  if (first->CellType() == rpct_EmptyLine) {
    bool ok = false;
    // The text of an empty line is its height: "250" gives 250, and a text that is no whole number
    // gives 0.
    const qint32 height = first->CellText().trimmed().toInt(&ok);
    line->GraphicLineHeight = ok ? height : 0;
    return line;
  }
  if (first->CellType() == rpct_NewPage) {
    line->IsNewPageLine = true;
    return line;
  }
  line->IsDynCaption = first->IsDynCaption();
  line->IsRepeatDynCaption = first->IsRepeatDynCaption();
  std::unique_ptr<TMeasureFont> font;
  for (qint32 i = 0; i < cells->Count(); ++i) {
    const TVClass_VReportCell* cell = cells->Cell(i);
    const TVClass_VReportColumnDefault* d = GetColumnDefault(i);
    const TVClass_ReportColParams* params = d ? d->ColParams() : nullptr;
    // A hidden column adds neither width nor height.
    if (params && params->IsEmptyColumn) continue;
    // As GetCellWide, with the design and the text read once for the cell.
    const TVClass_GraphicCellDesign* design = cell->CellDesign();
    const qint32 w = design && design->CellWide() != 0 ? design->CellWide()
                     : params                          ? params->ColumnWidthDynamic
                                                       : 400;
    line->GraphicLineWidth += w;
    const bool picture = cell->CellType() == rpct_Picture;
    const QString text = picture ? QString() : cell->CellText();
    const bool filled = picture ? !cell->CellDocumentName().isEmpty() : !text.isEmpty();
    // The minimum height counts only for a filled cell in a column without automatic row height.
    // It is a lower bound: with a minimum of 50, a text of height 30 gives 50 and one of height 80
    // stays 80.
    const qint32 m = params && !params->AutoRowHeight() && filled ? params->MinRowHeight() : 0;
    qint32 h = 0;
    if (picture) {
      // A picture's own proportions are not looked at: without a minimum height it gets a square
      // as high as the cell is wide.
      if (filled) h = m != 0 ? m : w;
    } else if (!text.isEmpty() && ACalcText) {
      // Made at the first text, so a line without text leaves the device context alone.
      if (!font) font = std::make_unique<TMeasureFont>(this, *ACalcText, World, CalcDC);
      // The cell's font comes before the column's; with neither, the font prepared last stays in
      // use.
      font->Use(design && design->Font() ? design->Font() : d ? d->Font() : nullptr);
      h = MeasureWrapped(*ACalcText, CalcDC, World, text, w - Margin.left() - Margin.right()) + Margin.top() +
          Margin.bottom();
    }
    line->GraphicLineHeight = std::max(line->GraphicLineHeight, std::max(h, m));
  }
  return line;
}

void TVClass_GraphicDrawReport::CalculateHeaderHeight(TVClass_DrawText* ACalcText, const TWO_System& World,
                                                      TVDeviceContext& CalcDC, const QMargins& Margin) {
  HeaderHeight1 = HeaderHeight2 = 0;
  const TVClass_VReportHeader* header = Header();
  // Both heights are 0 at this point, which is the result for a header that is not drawn.
  if (!header || !header->DrawHeader() || !ACalcText || !ACalcText->TextParams()) return;
  TVClass_TextParams* params = ACalcText->TextParams();
  struct TRestoreRTF {
    TVClass_TextParams* P;
    // Titles may switch RTF on, so it is switched off again however the method ends, ready for the
    // next use of the shared text.
    ~TRestoreRTF() { P->SetAsRTF(false); }
  } restore{params};
  TMeasureFont font(this, *ACalcText, World, CalcDC);
  font.Use(header->Font());
  auto measure = [&](const QString& ATitle, bool ARTF, qint32 AWidth) {
    params->SetAsRTF(ARTF);
    params->SetWordBreak(false);
    // The width is passed in a local variable because the call may write to it; only the height is
    // used.
    qint32 w = std::max(1, AWidth), h = 0;
    ACalcText->CalcTextExtentionNoWordBreak(CalcDC, World, ATitle, w, h);
    return h + Margin.top() + Margin.bottom();
  };
  bool measured = false;
  for (qint32 i = 0; ColumnDefaults() && i < ColumnDefaults()->Count(); ++i) {
    const TVClass_ReportColParams* p = ColumnDefaults()->Default(i)->ColParams();
    if (!p || p->IsEmptyColumn) continue;
    const QString title = p->FinalTitle();
    if (title.isEmpty()) continue;
    HeaderHeight1 = std::max(HeaderHeight1, measure(title, p->UseRTFColumnTitle(),
                                                    p->ColumnWidthDynamic - Margin.left() - Margin.right()));
    measured = true;
  }
  // With no title to measure, the header still gets the height of one line of text.
  if (!measured) HeaderHeight1 = measure(QStringLiteral("T"), false, 10000);
  // The second height is the one for a repeated header, 0 when it is not repeated.
  HeaderHeight2 = header->RepeatHeader() ? HeaderHeight1 : 0;
}

// Numbers the data lines from 1 and puts the number in place of the macro. With a caption line
// followed by two data lines, these get 1 and 2. The macro is gone afterwards, so a second run
// does not renumber lines added or removed since.
void TVClass_GraphicDrawReport::ParseRowCountMacro() {
  const TVClass_VReportLines* lines = Lines();
  qint32 counter = 1;
  for (qint32 i = 0; lines && i < lines->Count(); ++i) {
    const TVClass_VReportLine* line = lines->Line(i);
    if (!line || !line->IsDataLine()) continue;
    const TVClass_VReportCells* cells = line->Cells();
    for (qint32 c = 0; cells && c < cells->Count(); ++c) {
      TVClass_VReportCell* cell = cells->Cell(c);
      const QString text = cell->CellText();
      // Most texts hold no "$": the search ignoring case is left for those that do.
      if (text.contains(u'$') && text.contains(u"$%ROWNUMBER$", Qt::CaseInsensitive))
        cell->SetCellText(QString(text).replace(QStringLiteral("$%ROWNUMBER$"), QString::number(counter),
                                                Qt::CaseInsensitive));
    }
    // Counts each data line, whether or not it holds the macro, so the numbers match the line's
    // place among the data lines.
    ++counter;
  }
}

void TVClass_GraphicDrawReport::RemoveInsertedDynCaptions() {
  TVClass_VReportLines* lines = Lines();
  bool removed = false;
  // Runs backwards so that freeing a line does not shift the ones still to be looked at; the sort
  // numbers are closed up once at the end.
  for (qint32 i = LineCount() - 1; i >= 0; --i)
    if (const TVClass_VReportLine* line = Line(i); line && line->InsertedDynCaption) {
      lines->AtFree(i);
      removed = true;
    }
  if (removed) lines->SetSortIDsByOrder();
}

// ---- Output ------------------------------------------------------------------------------------

void TVClass_GraphicDrawReport::GetContentSeparated(QStringList& AList, QChar ADelimiter,
                                                    bool ARemoveLineFeeds) const {
  for (qint32 i = 0; i < LineCount(); ++i) {
    const TVClass_VReportLine* line = Line(i);
    const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
    QString text;
    for (qint32 c = 0; cells && c < cells->Count(); ++c) {
      // The lines go to delimited files: no cell may reach a spreadsheet as a formula.
      const QString cell = StrSpreadsheetSafeCell(cells->Cell(c)->CellText());
      if (text.isEmpty())
        text = cell;
      else if (ADelimiter.isNull())
        text += cell;
      else
        text += ADelimiter + cell;
    }
    QStringList pieces;
    // A carriage return inside a cell splits the joined line: "a", CR, "b" gives two list entries,
    // or the single entry "a b" with ARemoveLineFeeds.
    StrSplit(text, u'\r', pieces, true, true);
    if (pieces.isEmpty()) continue;
    if (ARemoveLineFeeds)
      AList << pieces.join(u' ');
    else
      AList << pieces;
  }
}

// Lines whose cells are all blank are left out, so a row's index can differ from its line's. The
// texts are passed on as they are, without the treatment GetContentSeparated gives them.
void TVClass_GraphicDrawReport::GetContentCells(QList<QStringList>& ARows) const {
  for (qint32 i = 0; i < LineCount(); ++i) {
    const TVClass_VReportLine* line = Line(i);
    const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
    QStringList row;
    bool empty = true;
    for (qint32 c = 0; cells && c < cells->Count(); ++c) {
      row << cells->Cell(c)->CellText();
      if (!row.last().trimmed().isEmpty()) empty = false;
    }
    if (!empty) ARows << row;
  }
}

// Appends one record per line, blank lines included, with cell c in field c; records already in
// the table stay.
void TVClass_GraphicDrawReport::GetContentTable(TVClass_Table* ATable) const {
  if (!ATable) return;
  for (qint32 i = 0; i < LineCount(); ++i) {
    const QStringList texts = LineTexts(i);
    TVClass_Record* record = ATable->AppendRecord();
    for (qint32 c = 0; record && c < texts.size(); ++c) record->SetValue(c, texts.at(c));
  }
}

