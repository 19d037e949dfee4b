#pragma once
// TExcelAdapter: an off-screen workbook through which tables are written to and read
// from worksheets. It keeps its own model (sheets with typed cells and number formats)
// in memory; saving writes the whole workbook as an XLSX file, loading reads one back.
// A workbook that cannot be written leaves the target file as it was.

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// What a cell holds. Numbers read from a file are floats (the file does not tell an
// integer apart); a float whose number format shows a date or time is a date-time.
enum class TExcelCellType { Blank, Boolean, Error, Float, DateTime, Integer, String };
// General leaves the spreadsheet's own choice: texts left, numbers right.
enum class TExcelHorAlign : quint8 { General, Left, Center, Right };

struct TExcelCell {
  TExcelCellType Type = TExcelCellType::Blank;
  double Number = 0;       // Float, DateTime (day number), Integer, Boolean (0/1)
  QString Text;            // String, Error
  // The style: a value setter keeps it, except that a date-time brings its own format.
  QString NumberFormat;    // the format code; empty: general
  TExcelHorAlign HorAlign = TExcelHorAlign::General;
};

// Whether a number format code shows a date or time, and whether it shows only a time.
bool IsDateTimeNumberFormat(const QString& AFormatCode);
bool IsTimeNumberFormat(const QString& AFormatCode);

class TExcelAdapter {
 public:
  // One worksheet, named Sheet1, active.
  TExcelAdapter();

  // The next row of the active worksheet that the table writing fills; callers reset it
  // to 0 before writing a new sheet.
  qint32 RowIndex = 0;

  // Worksheets are appended up to AIndex, each named by its own number; AIndex becomes
  // the active one.
  void SetActiveWorksheet(qint32 AIndex);
  qint32 ActiveWorksheet() const { return FActive; }
  qint32 WorksheetCount() const { return qint32(FSheets.size()); }
  QString SheetCaption(qint32 ASheet) const;
  // The first 31 characters, each of / \ [ ] * ? : blanked. A name that another sheet
  // already has (ignoring case), or an empty one, leaves the sheet's name as it was.
  void SetActiveWorkSheetCaption(const QString& ACaption);
  // Makes the first sheet captioned ASheet (ignoring case) active; false when none is.
  bool ActivateSheetByCaption(const QString& ASheet);
  // Column widths of the active worksheet fit their content when written: the widest
  // line of the column's display texts measured in the workbook font (by characters
  // where no font can be measured).
  void ApplyBestFit();
  // The workbook is an in-memory model, so an update only counts its nesting.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { FUpdateCount = FUpdateCount > 0 ? FUpdateCount - 1 : 0; }
  bool Updating() const { return FUpdateCount > 0; }
  // Adds the captions of all worksheets, sorted and without duplicates; the last
  // worksheet becomes active.
  void GetSheets(QStringList& AList);

  // Cells of the active worksheet (row and column from 0); a negative position is ignored.
  void SetCellText(qint32 ARow, qint32 ACol, const QString& AText);
  void SetCellInteger(qint32 ARow, qint32 ACol, qint64 AValue);
  void SetCellFloat(qint32 ARow, qint32 ACol, double AValue);
  void SetCellDateTime(qint32 ARow, qint32 ACol, double AValue, const QString& AFormatCode);
  // The cell of the active worksheet, created blank when absent; nullptr for a negative
  // position.
  TExcelCell* CreateCell(qint32 ARow, qint32 ACol);
  // The style of a cell of the active worksheet (created blank when absent).
  void SetCellNumberFormat(qint32 ARow, qint32 ACol, const QString& AFormatCode);
  void SetCellHorAlign(qint32 ARow, qint32 ACol, TExcelHorAlign AAlign);
  // A whole cell and its alignment at once (a bulk export's one look-up per cell); an
  // empty number format keeps the cell's present one.
  void SetCellAligned(qint32 ARow, qint32 ACol, const TExcelCell& ACell, TExcelHorAlign AAlign);
  // The cell of the active worksheet; nullptr when it is absent.
  const TExcelCell* Cell(qint32 ARow, qint32 ACol) const;
  // The positions (row, column) of the active worksheet's cells, row by row.
  QVector<QPair<qint32, qint32>> CellPositions() const;
  // Rows and columns of the active worksheet: one more than the last used index.
  qint32 RowCount() const;
  qint32 ColumnCount() const;
  // The trimmed display text of a cell of the active worksheet; empty when absent.
  QString GetValue(qint32 ARow, qint32 ACol) const;
  // The display text of a cell of any worksheet.
  QString CellText(qint32 ASheet, qint32 ARow, qint32 ACol) const;
  // The first row whose cell in AColumn equals AValue (case-sensitive); the search
  // stops after the first empty cell; -1 when not found.
  qint32 FindStrValue(qint32 AColumn, const QString& AValue) const;

  // Replaces the workbook by the file's; raises 1686 when the file cannot be read and
  // 2000 when it is no workbook.
  void LoadFromFile(const QString& AFileName);
  // Reads an XLSX workbook from its bytes; raises 2000 when they are none.
  void LoadFromBytes(const QByteArray& ABytes);
  void SaveToFile(const QString& AFileName) const;
  // Opening the file with the application registered for it needs a desktop: the
  // service has none, so this opens nothing and answers false.
  static bool CheckShowExcelFile(const QString& AFileName);

  static QString DisplayText(const TExcelCell& ACell);
  // The width of a text in characters of the workbook font's digit width: its widest
  // line measured with the font when a font can be measured, else its character count.
  static double TextWidthInCharacters(const QString& AText);

 private:
  using TCells = QMap<QPair<qint32, qint32>, TExcelCell>;
  struct TSheet {
    QString Caption;
    TCells Cells;
    bool BestFit = false;
  };
  static QString NumberedCaption(qint32 ANumber);
  void SetCell(qint32 ARow, qint32 ACol, const TExcelCell& ACell);

  QVector<TSheet> FSheets;
  qint32 FActive = 0;
  qint32 FUpdateCount = 0;
};
