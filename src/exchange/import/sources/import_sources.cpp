// Delimited text is decoded by iconv (every Windows code page glibc knows) and split by the
// table model's delimited-text reader; dBASE files are read through OGR's shapefile driver,
// which opens a lone ".dbf" and recodes its texts to UTF-8 by the file's code page mark.

#include "exchange/import/sources/import_sources.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>
#include <cerrno>
#include <cmath>
#include <cpl_error.h>
#include <gdal.h>
#include <iconv.h>
#include <mutex>
#include <ogr_api.h>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QByteArray IconvName(qint32 ACodePage) {
  switch (ACodePage) {
    case ImportSourceCodePageUTF8:
      return "UTF-8";
    case 28591:
      return "ISO-8859-1";
    case 28605:
      return "ISO-8859-15";
    case 1200:
      return "UTF-16LE";
    case 1201:
      return "UTF-16BE";
    default:
      return "CP" + QByteArray::number(ACodePage);
  }
}

// iconv to UTF-8; an undefined or cut-off byte becomes U+FFFD and reading goes on after it.
QString DecodeByCodePage(const QByteArray& AData, qint32 ACodePage) {
  iconv_t cd = iconv_open("UTF-8", IconvName(ACodePage).constData());
  if (cd == iconv_t(-1))
    throw EVardokError::CreateStr(QStringLiteral("The code page %1 is not supported.").arg(ACodePage), EC_IOError);
  QByteArray out;
  out.reserve(AData.size() * 2 + 16);
  char buffer[4096];
  char* in = const_cast<char*>(AData.constData());
  size_t inLeft = size_t(AData.size());
  while (inLeft > 0) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, qsizetype(o - buffer));
    if (r == size_t(-1) && errno != E2BIG) {
      out.append("\xEF\xBF\xBD");
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return QString::fromUtf8(out);
}

void EmptyTable(TVClass_Table& ATable) {
  ATable.ClearRecords();
  ATable.FieldDefs()->Clear();
}

void PrepareOGR() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

// The text of a cell as the sheet saved as text would hold it. Dates and times come in the
// fixed forms of ISO 8601 rather than in the program's display form, which need not be the
// pattern the import reads with: read by that pattern, 05.03. could become 3 May. A number
// whose format shows fewer digits than it has keeps them all.
QString WorksheetCellText(const TExcelCell& ACell) {
  const QString shown = TExcelAdapter::DisplayText(ACell);
  if (ACell.Type == TExcelCellType::DateTime) {
    const auto settings = DateFormatSettings();
    const bool timeOnly = IsTimeNumberFormat(ACell.NumberFormat);
    const bool withTime = timeOnly || ACell.Number != std::floor(ACell.Number);
    QString date, time;
    if (!timeOnly && !TryFormatDateTimePattern(QStringLiteral("yyyy-mm-dd"), ACell.Number, *settings, date)) return shown;
    if (withTime && !TryFormatDateTimePattern(QStringLiteral("hh:nn:ss"), ACell.Number, *settings, time)) return shown;
    return timeOnly ? time : withTime ? date + u'T' + time : date;
  }
  if (ACell.Type != TExcelCellType::Float) return shown;
  bool ok = false;
  const double value = StrParseFloatOk(shown, ok);
  return ok && value == ACell.Number ? shown : QString::number(ACell.Number, 'g', 15);
}

}  // namespace

QString IMPORTSOURCE_DecodeText(const QByteArray& AData, qint32 ACodePage) {
  if (AData.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(AData.constData() + 3, AData.size() - 3);
  return DecodeByCodePage(AData, ACodePage == 0 ? ImportSourceCodePageDefault : ACodePage);
}

void IMPORTSOURCE_ReadDelimitedText(const QByteArray& AData, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable) {
  const QString text = IMPORTSOURCE_DecodeText(AData, ACodePage);
  EmptyTable(ATable);
  ATable.ReadFromASCII(QStringList{text}, ADelimiter, AFirstLineHeader);
}

void IMPORTSOURCE_ReadDelimitedFile(const QString& AFileName, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, {AFileName}, EC_IOError);
  IMPORTSOURCE_ReadDelimitedText(file.readAll(), ADelimiter, AFirstLineHeader, ACodePage, ATable);
}

void IMPORTSOURCE_ReadWorksheet(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader,
                                TVClass_Table& ATable) {
  EmptyTable(ATable);
  if (!ASheet.isEmpty() && !AWorkbook.ActivateSheetByCaption(ASheet))
    throw EVardokError::CreateStr(QStringLiteral("The worksheet %1 does not exist.").arg(ASheet), EC_IOError);
  const qint32 columns = AWorkbook.ColumnCount();
  const qint32 rows = AWorkbook.RowCount();
  const qint32 firstRow = AFirstLineHeader ? 1 : 0;
  TVClass_FieldDefs* defs = ATable.FieldDefs();
  for (qint32 c = 0; c < columns; ++c) {
    const QString header = AFirstLineHeader ? AWorkbook.GetValue(0, c) : QString();
    const QString name = header.isEmpty() ? QStringLiteral("Col ") + QString::number(c + 1) : header;
    defs->AddTextFieldDef(name, 255, name);
  }
  for (qint32 r = firstRow; r < rows; ++r) {
    TVClass_Record* record = ATable.AppendRecord();
    for (qint32 c = 0; c < columns; ++c)
      if (const TExcelCell* cell = AWorkbook.Cell(r, c)) {
        const QString text = WorksheetCellText(*cell);
        if (!text.isEmpty()) record->SetValue(c, text);
      }
  }
}

void IMPORTSOURCE_ReadWorkbookFile(const QString& AFileName, const QString& ASheet, bool AFirstLineHeader,
                                   TVClass_Table& ATable) {
  EmptyTable(ATable);
  TExcelAdapter workbook;
  workbook.LoadFromFile(AFileName);
  IMPORTSOURCE_ReadWorksheet(workbook, ASheet, AFirstLineHeader, ATable);
}

void IMPORTSOURCE_ReadDBaseFile(const QString& AFileName, TVClass_Table& ATable) {
  PrepareOGR();
  EmptyTable(ATable);
  if (!QFile::exists(AFileName)) throw EVardokError::CreateResFmt(3692, {AFileName}, EC_IOError);
  const char* const drivers[] = {"ESRI Shapefile", nullptr};
  GDALDatasetH ds = GDALOpenEx(QFile::encodeName(AFileName).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers,
                               nullptr, nullptr);
  if (!ds || GDALDatasetGetLayerCount(ds) < 1) {
    const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
    if (ds) GDALClose(ds);
    throw EVardokError::CreateStr(QStringLiteral("The dBASE file %1 cannot be read.").arg(AFileName) +
                                      (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')'),
                                  EC_IOError);
  }
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
  const int count = OGR_FD_GetFieldCount(defn);
  std::vector<OGRFieldType> types(size_t(std::max(count, 0)));
  TVClass_FieldDefs* defs = ATable.FieldDefs();
  for (int f = 0; f < count; ++f) {
    OGRFieldDefnH fd = OGR_FD_GetFieldDefn(defn, f);
    const QString name = QString::fromUtf8(OGR_Fld_GetNameRef(fd));
    types[size_t(f)] = OGR_Fld_GetType(fd);
    switch (types[size_t(f)]) {
      case OFTInteger:
        defs->AddIntFieldDef(name, name);
        break;
      case OFTReal:
      case OFTInteger64:
        defs->AddDoubleFieldDef(name, name);
        break;
      case OFTDate:
        defs->AddDateFieldDef(name, name);
        break;
      default: {
        const int width = OGR_Fld_GetWidth(fd);
        defs->AddTextFieldDef(name, width > 0 ? std::min(width, 255) : 254, name);
      }
    }
  }
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    TVClass_Record* record = ATable.AppendRecord();
    for (int f = 0; f < count; ++f) {
      if (!OGR_F_IsFieldSetAndNotNull(feature, f)) continue;
      switch (types[size_t(f)]) {
        case OFTDate: {
          int y = 0, m = 0, d = 0, h = 0, mi = 0, tz = 0;
          float s = 0;
          OGR_F_GetFieldAsDateTimeEx(feature, f, &y, &m, &d, &h, &mi, &s, &tz);
          const QDate date(y, m, d);
          if (date.isValid()) record->SetValue(f, date.toString(QStringLiteral("dd.MM.yyyy")));
          break;
        }
        case OFTReal:
        case OFTInteger64:
          record->SetValue(f, QString::number(OGR_F_GetFieldAsDouble(feature, f), 'g', 15));
          break;
        default:
          record->SetValue(f, QString::fromUtf8(OGR_F_GetFieldAsString(feature, f)));
      }
    }
    OGR_F_Destroy(feature);
  }
  GDALClose(ds);
}
