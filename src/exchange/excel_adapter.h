#pragma once
// TExcelAdapter: an off-screen workbook that exports fill cell by cell and save as an
// XLSX file. The cells are kept in memory until SaveToFile, because the writing
// library takes the file name when the workbook begins; a workbook that cannot be
// written leaves the target file as it was.

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

class TExcelAdapter {
 public:
  // One worksheet, active.
  TExcelAdapter();

  // Worksheets are appended up to AIndex; AIndex becomes the active one.
  void SetActiveWorksheet(qint32 AIndex);
  qint32 ActiveWorksheet() const { return FActive; }
  qint32 WorksheetCount() const { return qint32(FSheets.size()); }
  // A text cell of the active worksheet (row and column from 0).
  void SetCellText(qint32 ARow, qint32 ACol, const QString& AText);
  QString CellText(qint32 ASheet, qint32 ARow, qint32 ACol) const;

  void SaveToFile(const QString& AFileName) const;
  // Opening the file with the application registered for it needs a desktop: the
  // service has none, so this does nothing.
  static void CheckShowExcelFile(const QString& AFileName);

 private:
  using TCells = QMap<QPair<qint32, qint32>, QString>;
  QVector<TCells> FSheets;
  qint32 FActive = 0;
};
