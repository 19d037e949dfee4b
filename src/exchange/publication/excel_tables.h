#pragma once
// Tables written into and read back from the worksheets of a spreadsheet adapter. They
// live above the adapter because the table model sits above the library that holds it.

#include <QString>

#include "core/codes.h"

class TExcelAdapter;
class TVClass_Table;

// Writes the table into the active worksheet from the adapter's RowIndex on: a header
// row first when AHeaderType asks for one and RowIndex is 0, then one row per record,
// each cell typed by its field; empty values leave the cell absent.
void ExcelConnectTable(TExcelAdapter& AWorkbook, const TVClass_Table* ATable, TExportHeaderType AHeaderType,
                       const QString& AUnitSystem);

// Reads the worksheet captioned ASheet (the active one when none is) into an empty
// table: fields Col001, Col002, ... typed time, date, date-time or text by the column's
// first value and the cells' number formats.
void ExcelSheetToTable(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader, TVClass_Table* ATable);
