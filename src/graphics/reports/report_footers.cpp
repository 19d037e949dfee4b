/*
 * Turns a report's stored footer definitions into laid-out lines with text or column statistics.
 * AddFooter splits the lines into blocks, one for the whole report or one per group, and handles
 * each block in a fixed order. It parses the cell texts into the columns' value lists, calculates
 * the statistics per column, inserts blank lines, and fills them from the definitions. The value
 * lists and results sit in the report columns and are shared between these steps, so they must be
 * prepared before a block and released only after its lines are filled.
 */
#include "graphics/reports/report_footers.h"

#include <QScopeGuard>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/statistics.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/font.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/tv_property.h"

// The numbers are the property ids that InitProperties and the accessors use again, as in
// GetObjectAs<TVClass_Font>(5). Changing an id here alone makes the accessors reach for a
// different property.
VARDOK_IMPLEMENT_CLASS(TVClass_ReportFooterLine, TV_Vardok, 912,
                       {1, "FooterLineName", "TV_PropertyString"},
                       {2, "FooterLineType", "TV_PropertyByte"},
                       {3, "Decimals", "TV_PropertyByte"},
                       {4, "CellJoin", "TV_PropertyByte"},
                       {5, "Font", "TVClass_Font"},
                       {6, "UseConfidenceInterval", "TV_PropertyBoolean"},
                       {7, "Probability_Alpha", "TV_PropertyReal"},
                       {8, "FooterLineName_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportFooterLines, TV_Vardok, 911,
                       {0, "ReportFooterLine", "TVClass_ReportFooterLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportFooter, TV_Vardok, 890,
                       {1, "FooterLines", "TVClass_ReportFooterLines"},
                       {2, "GroupRecords", "TV_PropertyBoolean"},
                       {3, "GroupColumn", "TV_PropertyInt16"})

// ---- Footer line ------------------------------------------------------------------------

void TVClass_ReportFooterLine::InitProperties() {
  // A default is written only where InitProperty returns true. Calling the setters unconditionally
  // would overwrite the value already held on the calls where it returns false.
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetFooterLineType(trfoolt_count);
  if (InitProperty<TV_PropertyByte>(3)) SetDecimals(2);
  if (InitProperty<TV_PropertyByte>(4)) SetCellJoin(1);
  InitVardokClass<TVClass_Font>(5, 2);
  InitProperty<TV_PropertyByte>(6);
  if (InitProperty<TV_PropertyReal>(7)) SetProbability_Alpha(0.95);
  InitVardokClass<TVClass_LocalizeStrings>(8, 1);
}

void TVClass_ReportFooterLine::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (const TVClass_Font* font = Font()) font->CheckCyrillicProperty(this, 1);
}

void TVClass_ReportFooterLine::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7193);
  if (TVClass_Font* font = Font()) font->SetHelpClassID(7195);
}

QString TVClass_ReportFooterLine::GetUserClassName() const {
  return QString::number(SortID) + QStringLiteral(": ") + FooterLineName();
}

QString TVClass_ReportFooterLine::FooterLineName() const {
  // Property 1 holds the plain label and child 8 the language entries. Reader and writer must name
  // the same pair, or a stored label would not be found again.
  return ReadLocalizedPair(*this, 1, FooterLineName_LocalizeStrings());
}

void TVClass_ReportFooterLine::SetFooterLineName(const QString& V) {
  WriteLocalizedPair(*this, 1, FooterLineName_LocalizeStrings(), V);
}

TVClass_Font* TVClass_ReportFooterLine::Font() const { return GetObjectAs<TVClass_Font>(5); }

TVClass_LocalizeStrings* TVClass_ReportFooterLine::FooterLineName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(8);
}

namespace {

// The confidence level a probability names; false for any other probability.
bool AlphaOfProbability(double AProbability, TAlphaTypes& AAlpha) {
  // Doubles are matched through CompareReals instead of ==. On false AAlpha keeps its old value,
  // so the caller has to look at the result: 0.95 gives talpha95, while 0.5 gives false.
  static constexpr std::pair<double, TAlphaTypes> levels[] = {{0.85, talpha85},   {0.9, talpha90},
                                                              {0.95, talpha95},   {0.975, talpha975},
                                                              {0.98, talpha98},   {0.99, talpha99}};
  for (const auto& [p, alpha] : levels)
    if (CompareReals(AProbability, p) == 0) {
      AAlpha = alpha;
      return true;
    }
  return false;
}

}  // namespace

// The confidence switch selects the ResConf_ or Res_ member of the same statistic, then one common
// formatting step follows. With Decimals at 2 a mean of 3.14159 becomes 3.14, or 3,14 in a locale
// with a decimal comma.
QString TVClass_ReportFooterLine::FormatStatisticValue(const TSummaryStatisticResults& R) const {
  const bool conf = UseConfidenceInterval();
  TAlphaTypes alpha = talpha95;
  const bool hasAlpha = AlphaOfProbability(Probability_Alpha(), alpha);
  double value = 0;
  switch (FooterLineType()) {
    case trfoolt_count:
      // The count returns at once, so the line's decimals do not apply to it.
      return QString::number(conf ? R.ResConf_Count : R.Res_Count);
    case trfoolt_min: value = conf ? R.ResConf_Min : R.Res_Min; break;
    case trfoolt_max: value = conf ? R.ResConf_Max : R.Res_Max; break;
    case trfoolt_sum: value = conf ? R.ResConf_Sum : R.Res_Sum; break;
    case trfoolt_mean: value = conf ? R.ResConf_Mean : R.Res_Mean; break;
    case trfoolt_median: value = conf ? R.ResConf_Median : R.Res_Median; break;
    case trfoolt_stddev: value = conf ? R.ResConf_StdDev : R.Res_StdDev; break;
    case trfoolt_variance: value = conf ? R.ResConf_Variance : R.Res_Variance; break;
    case trfoolt_varianceCoefficient:
      value = conf ? R.ResConf_VarianceCoefficient : R.Res_VarianceCoefficient;
      break;
    // These three results are arrays indexed by the confidence level. For a probability outside
    // the table there is no valid index, so the line shows 0 and the array is not read.
    case trfoolt_PAlpha: value = hasAlpha ? (conf ? R.ResConf_PAlpha : R.Res_PAlpha)[alpha] : 0; break;
    case trfoolt_CoefficientYg: value = hasAlpha ? (conf ? R.ResConf_Yg : R.Res_Yg)[alpha] : 0; break;
    case trfoolt_NumberX: value = hasAlpha ? (conf ? R.ResConf_GroundX : R.Res_GroundX)[alpha] : 0; break;
    default:
      return QString();
  }
  if (Decimals() > 0) return StrFormatFloatFixedLocale(value, Decimals());
  // Zero decimals means as many as the value needs, not rounding to an integer. One QLocale both
  // formats the number and supplies the separator, so the trimming looks for the character that
  // was really written.
  const QLocale locale;
  return StrTrimTrailingZeros(StrFormatFloatShortLocale(value, locale), locale.decimalPoint().at(0));
}

// ---- Footer lines -----------------------------------------------------------------------

void TVClass_ReportFooterLines::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ReportFooterLine::StaticClass());
}

QString TVClass_ReportFooterLines::GetUserClassName() const { return GetMsgText(3684); }

void TVClass_ReportFooterLines::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ReportFooterLine::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

TVClass_ReportFooterLine* TVClass_ReportFooterLines::FooterLine(qint32 AIndex) const {
  // An index out of range and an item of another class both give nullptr, so callers have to test
  // the result.
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_ReportFooterLine*>(CollectionItemClass(AIndex))
                                         : nullptr;
}

TVClass_ReportFooterLine* TVClass_ReportFooterLines::AddFooterLine() {
  return AddClassToCollection<TVClass_ReportFooterLine>();
}

bool TVClass_ReportFooterLines::HasStatisticLines() const {
  // Types beyond the known ones count as statistic lines too. AddFooter uses the answer to skip
  // parsing and calculating when a footer consists of text only.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_ReportFooterLine* line = FooterLine(i); line && line->FooterLineType() != trfoolt_text)
      return true;
  return false;
}

// ---- Footer -----------------------------------------------------------------------------

void TVClass_ReportFooter::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ReportFooterLines>(1, 1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyInt16>(3);
}

QString TVClass_ReportFooter::GetUserClassName() const {
  // One class serves the lines above and below the data. Only being the report's bottom footer
  // tells them apart, and a footer without a report as parent gets the second text.
  const auto* report = dynamic_cast<const TVClass_Report*>(ParentVardok);
  return GetMsgText(report && report->ReportBottomFooter() == this ? 4164 : 4224);
}

TVClass_ReportFooterLines* TVClass_ReportFooter::FooterLines() const {
  return GetObjectAs<TVClass_ReportFooterLines>(1);
}

// ---- Laying the footer lines out -----------------------------------------------------------

namespace {

// A cell of the footer line's font and the given width.
TVClass_VReportCell* AddFooterCell(TVClass_VReportCells& ACells, const TVClass_ReportFooterLine& AFooterLine,
                                   qint32 AWide, const QString& AText) {
  TVClass_VReportCell* cell = ACells.AddDesignCell(AWide, AText);
  if (TVClass_Font* font = cell->CellDesign()->Font()) font->AssignClass(AFooterLine.Font());
  return cell;
}

// Fills an inserted line from its footer line; AWide is the width of the visible columns.
void FillFooterLine(const TVClass_GraphicDrawReport& ALaidOut, TVClass_VReportLine& ALine,
                    const TVClass_ReportFooterLine& AFooterLine, const TVClass_ReportCols& AColumns, qint32 AWide) {
  TVClass_VReportCells& cells = *ALine.Cells();
  const TRepFooterLineType type = AFooterLine.FooterLineType();
  // A text line is a single cell across all visible columns. Its selectors are replaced only if
  // the laid-out report's parent offers IVardokGraphic, otherwise the text appears as stored.
  if (type == trfoolt_text) {
    QString text = AFooterLine.FooterLineName();
    const IVardokGraphic* graphic = nullptr;
    bool found = false;
    if (ALaidOut.ParentSupports(graphic)) text = graphic->QView_ReplaceSelectorContent(text, false, found);
    AddFooterCell(cells, AFooterLine, AWide, text);
    return;
  }
  // The label cell takes the place of the first join columns, so the value cells begin at column
  // index join. With 5 columns and a join of 2 the line has one label cell and three value cells.
  const qint32 join = AFooterLine.CellJoin();
  if (join > 0) AddFooterCell(cells, AFooterLine, AColumns.GetSumColWidthDynamic(join), AFooterLine.FooterLineName());
  // An unknown type keeps its label but gets no value cells.
  if (type > trfoolt_NumberX) return;
  for (qint32 c = join; c < AColumns.Count(); ++c) {
    const TVClass_ReportCol* column = AColumns.Column(c);
    const TVClass_ReportColParams* params = column ? column->GetColParams() : nullptr;
    // The cell is added before the checks below, because a column without a statistic still needs
    // its blank cell to keep the later ones under their columns.
    TVClass_VReportCell* cell = AddFooterCell(cells, AFooterLine, params ? params->ColumnWidthDynamic : 0, QString());
    const TSummaryStatisticResults* results = column ? column->SumStatisticResults.get() : nullptr;
    if (!params || !params->UseInFooter() || !results) continue;
    // A failed calculation leaves the cell blank, since the result members may not have been
    // filled.
    if (!results->HasException) cell->SetCellText(AFooterLine.FormatStatisticValue(*results));
    if (!AFooterLine.UseConfidenceInterval()) continue;
    // The removed values are indexes into ColumnValuesCells, so this reaches back to cells of the
    // data lines, not of the footer line. With an index of 1 the second parsed cell of the column
    // is handed over.
    for (const qint32 removed : results->RemovedConfidenceValues)
      if (removed >= 0 && removed < qint32(column->ColumnValuesCells.size()))
        column->CalculateCellConfidence(column->ColumnValuesCells[size_t(removed)]);
  }
}

}  // namespace

// Inserts lines into this report, so line indexes a caller took before the call may be out of date
// afterwards. Without a footer, its line list or the columns nothing happens.
void TVClass_GraphicDrawReport::AddFooter(const TVClass_ReportFooter* ReportFooter, TVClass_ReportCols* ReportCols,
                                          bool AsFooter) {
  const TVClass_ReportFooterLines* footerLines = ReportFooter ? ReportFooter->FooterLines() : nullptr;
  if (!footerLines || !ReportCols) return;
  const qint32 n = footerLines->Count();

  // Inserts the footer lines for the block S..E; the index of the first line after them.
  const auto processBlock = [&](qint32 S, qint32 E) -> qint32 {
    ReportCols->PrepareFootersCalculation();
    // The guard runs when the block is left, also by an exception. Releasing earlier would take
    // the results away before FillFooterLine reads them; not releasing would carry one group's
    // state into the next.
    const auto release = qScopeGuard([&] { ReportCols->ReleaseFootersCalculation(); });
    if (footerLines->HasStatisticLines()) {
      for (qint32 l = S; l <= E; ++l) {
        const TVClass_VReportLine* line = Line(l);
        const TVClass_VReportCells* cells = line && line->IsDataLine() ? line->Cells() : nullptr;
        // Cell i belongs to column i, and the shorter of the two lists ends the loop.
        for (qint32 i = 0; cells && i < cells->Count() && i < ReportCols->Count(); ++i) {
          TVClass_ReportCol* column = ReportCols->Column(i);
          TVClass_VReportCell* cell = cells->Cell(i);
          if (!column || !cell || !column->GetColParams() || !column->GetColParams()->UseInFooter()) continue;
          bool ok = false;
          // Statistics work on the displayed text, so rounding done for the layout enters the
          // result. Texts that are no number are left out: 3, n/a and 5 give a count of 2.
          const double value = StrParseFloatOk(cell->CellText(), ok);
          if (!ok) continue;
          // Both lists grow together, so that a position in the values also finds the cell the
          // value came from.
          column->ColumnValues.push_back(value);
          column->ColumnValuesCells.push_back(cell);
        }
      }
      for (qint32 i = 0; i < ReportCols->Count(); ++i) {
        TVClass_ReportCol* column = ReportCols->Column(i);
        if (!column || !column->GetColParams() || !column->GetColParams()->UseInFooter()) continue;
        // An exception in one column is recorded there and does not stop the other columns or the
        // layout.
        try {
          CalcValueStatistics(column->ColumnValues, *column->SumStatisticResults);
        } catch (...) {
          column->SumStatisticResults->HasException = true;
        }
      }
    }
    const qint32 wide = ReportCols->GetSumColWidthDynamic(0);
    QList<TVClass_VReportLine*> inserted;
    if (AsFooter) {
      // The last data line gets its bottom line back above the footer.
      if (const TVClass_VReportLine* last = Line(E))
        for (qint32 i = 0; last->Cells() && i < last->Cells()->Count(); ++i) {
          TVClass_VReportCell* cell = last->Cells()->Cell(i);
          if (cell->CellType() == rpct_SimpleLeft) cell->SetCellType(rpct_Simple);
          else if (cell->CellType() == rpct_Line) cell->SetCellType(rpct_SimpleBottom);
        }
      // Rising target indexes put the lines behind E in the order of their definitions.
      for (qint32 k = 0; k < n; ++k)
        inserted << static_cast<TVClass_VReportLine*>(
            Lines()->InsertClassToCollection(E + k + 1, TVClass_VReportLine::StaticClass()));
    } else {
      // Each insertion at S pushes the earlier ones down, so the loop runs backwards. With three
      // lines, 2, 1 and 0 go in and end up as 0, 1, 2, and prepending keeps inserted[k] matched to
      // definition k.
      for (qint32 k = n - 1; k >= 0; --k)
        inserted.prepend(static_cast<TVClass_VReportLine*>(
            Lines()->InsertClassToCollection(S, TVClass_VReportLine::StaticClass())));
    }
    for (qint32 k = 0; k < n; ++k) {
      inserted[k]->IsFooterLine = true;
      if (const TVClass_ReportFooterLine* footerLine = footerLines->FooterLine(k))
        FillFooterLine(*this, *inserted[k], *footerLine, *ReportCols, wide);
    }
    // Holds for both placements, because n lines were added either way. For a block 3..5 and two
    // footer lines the next unread line is 8.
    return E + n + 1;
  };

  const qint32 group = ReportFooter->GroupColumn();
  // A group column outside the laid-out columns falls back to one block for the whole report.
  if (!ReportFooter->GroupRecords() || group < 0 || group >= ReportCols->Count()) {
    processBlock(0, LineCount() - 1);
    return;
  }
  const auto isData = [&](qint32 l) { return Line(l) && Line(l)->IsDataLine(); };
  qint32 S = 0;
  // LineCount is read again on each round because processBlock adds lines.
  while (S < LineCount()) {
    while (S < LineCount() && !isData(S)) ++S;
    if (S >= LineCount()) return;
    const QString text = GetCellText(group, S);
    qint32 E = S;
    while (E < LineCount() - 1) {
      const QString next = GetCellText(group, E + 1);
      // An empty text continues the group, as does the same text again; a line without data ends
      // it. For A, blank, A, B the first block is 0..2, and with one footer line the scan goes on
      // at 4, where B now stands.
      if (!isData(E + 1) || (!next.isEmpty() && next != text)) break;
      ++E;
    }
    S = processBlock(S, E);
  }
}
