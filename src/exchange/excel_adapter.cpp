/*
 * Collects text cells per worksheet in memory and writes them with libxlsxwriter in one pass.
 * SaveToFile builds the workbook in a temporary file, reads its bytes back and only then passes
 * them on for the target file.
 */
#include "exchange/excel_adapter.h"

#include <QFile>
#include <xlsxwriter.h>

#include "core/file_utils.h"
#include "core/vardok_error.h"

TExcelAdapter::TExcelAdapter() : FSheets(1) {}

void TExcelAdapter::SetActiveWorksheet(qint32 AIndex) {
  if (AIndex < 0) AIndex = 0;
  while (FSheets.size() <= AIndex) FSheets.append(TCells());
  FActive = AIndex;
}

// A second text for the same cell replaces the first. FActive is always a valid index here, as the
// sheets are appended before it is set.
void TExcelAdapter::SetCellText(qint32 ARow, qint32 ACol, const QString& AText) {
  if (ARow < 0 || ACol < 0) return;
  FSheets[FActive].insert({ARow, ACol}, AText);
}

QString TExcelAdapter::CellText(qint32 ASheet, qint32 ARow, qint32 ACol) const {
  if (ASheet < 0 || ASheet >= FSheets.size()) return QString();
  return FSheets.at(ASheet).value({ARow, ACol});
}

void TExcelAdapter::SaveToFile(const QString& AFileName) const {
  const QString temp = GetTempFileNameChecked();
  const QByteArray tempName = QFile::encodeName(temp);
  lxw_workbook* book = workbook_new(tempName.constData());
  if (!book) {
    QFile::remove(temp);
    throw EVardokError::CreateResFmt(1686, {AFileName});
  }
  for (qint32 s = 0; s < FSheets.size(); ++s) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    if (!sheet) continue;
    for (auto it = FSheets.at(s).cbegin(); it != FSheets.at(s).cend(); ++it) {
      const QByteArray text = it.value().toUtf8();
      worksheet_write_string(sheet, lxw_row_t(it.key().first), lxw_col_t(it.key().second), text.constData(), nullptr);
    }
    if (s == FActive) worksheet_activate(sheet);
  }
  // Closing writes the file and releases the workbook, so the bytes can be read only after this
  // call.
  const lxw_error closed = workbook_close(book);
  QFile written(temp);
  const bool ok = closed == LXW_NO_ERROR && written.open(QIODevice::ReadOnly);
  const QByteArray bytes = ok ? written.readAll() : QByteArray();
  written.close();
  // Removed before the error is raised, so a failed save leaves no temporary file either.
  QFile::remove(temp);
  if (!ok) throw EVardokError::CreateResFmt(2000, {QString::fromUtf8(lxw_strerror(closed))});
  SaveVariantBytesToFile(AFileName, QVariant(bytes));
}

void TExcelAdapter::CheckShowExcelFile(const QString& /*AFileName*/) {}
