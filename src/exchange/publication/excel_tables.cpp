/*
 * Writes table records into workbook cells and, in the other direction, builds a table's fields
 * and records from a sheet. Export continues at the workbook's RowIndex, so several calls can
 * stack records below one header. Import works in two passes: the first gives each used column a
 * type and a field, the second appends the records by that column list.
 */
#include "exchange/publication/excel_tables.h"

#include <QMap>
#include <QVector>
#include <cmath>

#include "framework/classes/localize_strings.h"
#include "core/date_format_settings.h"
#include "core/spreadsheets/excel_adapter.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

enum TColType { ct_Time, ct_Date, ct_DateTime, ct_Text };

// The position in the column list is also the field index in the table, which differs from
// ColIndex once a sheet column is skipped. This relies on the table having no fields before the
// import.
struct TColumn {
  qint32 ColIndex = 0;
  TColType ColType = ct_Text;
};

bool HoldsNumber(const TExcelCell* ACell) {
  return ACell && (ACell->Type == TExcelCellType::Float || ACell->Type == TExcelCellType::DateTime);
}

// Works for negative values too: -1.25 has the floor -2, which leaves 0.75.
bool HasFraction(double AValue) { return AValue - std::floor(AValue) > 0; }

QString FormattedDate(const QString& APattern, double AValue) {
  QString text;
  TryFormatDateTimePattern(APattern, AValue, *DateFormatSettings(), text);
  return text;
}

}  // namespace

void ExcelConnectTable(TExcelAdapter& AWorkbook, const TVClass_Table* ATable, TExportHeaderType AHeaderType,
                       const QString& AUnitSystem) {
  const TVClass_FieldDefs* defs = ATable->FieldDefs();
  // The header is written only at row 0, so a later call on the same workbook adds records without
  // repeating it. With meh_None the records themselves start at row 0.
  if (AHeaderType != meh_None && AWorkbook.RowIndex == 0) {
    const bool shortName = AHeaderType == meh_Shortname || AHeaderType == meh_ShortWithUnit;
    for (qint32 f = 0; f < defs->Count(); ++f) {
      const TVClass_FieldDef* def = defs->FieldDef(f);
      QString caption = shortName ? def->Field_Name() : def->Field_Long();
      if (AHeaderType == meh_ShortWithUnit || AHeaderType == meh_LongWithUnit)
        caption = def->CheckAddFieldUnit(caption, FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString,
                                         gstr_automatic);
      AWorkbook.SetCellText(0, f, caption);
    }
    AWorkbook.RowIndex = 1;
  }
  const auto settings = DateFormatSettings();
  const QString datePattern = settings->ShortDateFormat;
  const QString stampPattern = settings->ShortDateFormat + u' ' + settings->LongTimeFormat;
  for (qint32 r = 0; r < ATable->GetRecordCount(); ++r) {
    const TVClass_Record* record = ATable->GetRecord(r);
    const qint32 row = AWorkbook.RowIndex;
    for (qint32 f = 0; f < defs->Count(); ++f) {
      // An empty value writes no cell, so it cannot turn up as a number or a date.
      if (record->GetValue(f).isEmpty()) continue;
      switch (defs->FieldDef(f)->FieldTypeType()) {
        case vardft_Text:
        case vardft_Memo:
          AWorkbook.SetCellText(row, f, record->GetValue(f));
          break;
        case vardft_Int:
          AWorkbook.SetCellInteger(row, f, record->GetValueInt(f));
          break;
        case vardft_Double:
          AWorkbook.SetCellFloat(row, f, record->GetValueReal(f));
          break;
        case vardft_Date: {
          const double value = record->GetValueDate(f);
          // Before the spreadsheet's day 0 a date has no cell value: it is written as text.
          if (value < 0) AWorkbook.SetCellText(row, f, FormattedDate(datePattern, value));
          else AWorkbook.SetCellDateTime(row, f, value, datePattern);
          break;
        }
        case vardft_TimeStamp: {
          const double value = record->GetValueTimeStamp(f);
          if (value < 0) AWorkbook.SetCellText(row, f, FormattedDate(stampPattern, value));
          else AWorkbook.SetCellDateTime(row, f, value, stampPattern);
          break;
        }
        // No cell is written, but the column keeps its place, so the fields after it stay under
        // their captions.
        case vardft_Blob:
        case vardft_Unknown:
          break;
      }
    }
    ++AWorkbook.RowIndex;
  }
}

void ExcelSheetToTable(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader, TVClass_Table* ATable) {
  AWorkbook.ActivateSheetByCaption(ASheet);
  const QString caption = AWorkbook.SheetCaption(AWorkbook.ActiveWorksheet());
  TVClass_TableDescription* description = ATable->GetTableStructure()->Description();
  description->SetTab_Desc(caption);
  description->SetPlainDisplayName(caption);
  const qint32 firstRow = AFirstLineHeader ? 1 : 0;
  const qint32 rows = AWorkbook.RowCount();
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  // The data rows of each used column, in order: a sparse sheet is typed by its cells
  // alone, not by every position up to its last row and column.
  QMap<qint32, QVector<qint32>> columnRows;
  // Positions are row first, column second. With a header, (0, 2) is skipped and (3, 2) adds row 3
  // to column 2. The map then yields the columns from left to right.
  for (const auto& position : AWorkbook.CellPositions())
    if (position.first >= firstRow) columnRows[position.second].append(position.first);
  QVector<TColumn> columns;
  for (auto it = columnRows.cbegin(); it != columnRows.cend(); ++it) {
    const qint32 k = it.key();
    // With a header line, a column without a caption is left out together with its data.
    if (AFirstLineHeader && AWorkbook.GetValue(0, k).isEmpty()) continue;
    const TExcelCell* first = nullptr;
    for (const qint32 r : it.value()) {
      const TExcelCell* cell = AWorkbook.Cell(r, k);
      if (!TExcelAdapter::DisplayText(*cell).isEmpty()) {
        first = cell;
        break;
      }
    }
    // A column whose data cells all display nothing gets no field.
    if (!first) continue;
    TColType type = ct_Text;
    if (HoldsNumber(first) && IsDateTimeNumberFormat(first->NumberFormat)) {
      // The first cell with visible text decides. Under a date format 0.75 makes a time column, as
      // it has no day part; 45000 makes a date column unless a fraction turns up in the scan
      // below.
      if (IsTimeNumberFormat(first->NumberFormat) || (first->Number > 0 && first->Number < 1)) {
        type = ct_Time;
      } else {
        type = ct_Date;
        // One value with a time part, such as 45000.5, makes the whole column a time stamp, so
        // every data row may have to be looked at.
        for (const qint32 r : it.value()) {
          const TExcelCell* cell = AWorkbook.Cell(r, k);
          if (HoldsNumber(cell) && HasFraction(cell->Number)) {
            type = ct_DateTime;
            break;
          }
        }
      }
    }
    // The name follows the sheet column, not the field index: columns 0 and 2 become Col001 and
    // Col003 when column 1 is skipped.
    const QString name = QStringLiteral("Col%1").arg(k + 1, 3, 10, QChar(u'0'));
    const QString display = AFirstLineHeader ? AWorkbook.GetValue(0, k) : name;
    switch (type) {
      case ct_Time: defs->AddTextFieldDef(name, 5, display); break;
      case ct_Date: defs->AddDateFieldDef(name, display); break;
      case ct_DateTime: defs->AddTimeStampFieldDef(name, display); break;
      case ct_Text: defs->AddTextFieldDef(name, 255, display); break;
    }
    columns.append({k, type});
  }
  // Without a typed column no records are appended, however many rows the sheet has.
  if (columns.isEmpty()) return;
  // Runs over all rows up to the row count, so a blank row in between becomes an empty record and
  // the row order is kept.
  for (qint32 r = firstRow; r < rows; ++r) {
    TVClass_Record* record = ATable->AppendRecord();
    for (qint32 f = 0; f < columns.size(); ++f) {
      const TExcelCell* cell = AWorkbook.Cell(r, columns.at(f).ColIndex);
      switch (columns.at(f).ColType) {
        case ct_Time:
          // The type came from the first visible cell, so later cells may hold text; in time and
          // date columns those leave the field unset.
          if (HoldsNumber(cell)) record->SetValueTime(f, cell->Number);
          break;
        case ct_Date:
          if (HoldsNumber(cell)) record->SetValueDate(f, cell->Number);
          break;
        case ct_DateTime:
          if (HoldsNumber(cell)) record->SetValueTimeStamp(f, cell->Number);
          break;
        case ct_Text:
          if (!cell) break;
          // Plain numbers in a text column are passed as numbers, not as their display text.
          // Numbers with a date format fall through to the display text, since the bare day count
          // would mean nothing to a reader.
          if (cell->Type == TExcelCellType::Float && !IsDateTimeNumberFormat(cell->NumberFormat))
            record->SetValueReal(f, cell->Number);
          else
            record->SetValue(f, TExcelAdapter::DisplayText(*cell).trimmed());
          break;
      }
    }
  }
}
