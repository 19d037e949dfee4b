#pragma once
// The outside sources of a measurement import, read into a table of text columns (delimited
// text) or of typed columns (dBASE). The import works on the table its caller filled here.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>

class TExcelAdapter;
class TVClass_Table;

// Windows code page numbers; delimited texts are Windows-1252 unless the import names another.
constexpr qint32 ImportSourceCodePageDefault = 1252;
constexpr qint32 ImportSourceCodePageUTF8 = 65001;

// The text of a source's bytes: UTF-8 when they begin with its byte order mark (the mark
// dropped), else decoded by the code page (0 is the default). A byte the code page does
// not define becomes U+FFFD. Raises EVardokError for a code page this system cannot decode.
QString IMPORTSOURCE_DecodeText(const QByteArray& AData, qint32 ACodePage);

// Delimited text into ATable (emptied first): one text column per field, named by the first
// line when AFirstLineHeader is set ("Col n" for a missing name); records end at CR LF, LF
// or CR outside quoted fields.
void IMPORTSOURCE_ReadDelimitedText(const QByteArray& AData, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable);
// The same from a file; raises EVardokError (3692) when the file cannot be read.
void IMPORTSOURCE_ReadDelimitedFile(const QString& AFileName, QChar ADelimiter, bool AFirstLineHeader,
                                    qint32 ACodePage, TVClass_Table& ATable);

// A worksheet of a workbook into ATable (emptied first) as the delimited-text reader gives the
// same sheet saved as text: one text column per column up to the last used one, named by the
// first row when AFirstLineHeader is set ("Col n" for a missing name); each cell the text
// the sheet shows, but dates and times in ISO 8601 (2024-03-05, 2024-03-05T10:30:00,
// 10:30:00) and numbers in full where their format shows fewer digits. ASheet names
// the worksheet (ignoring case), empty for the active one; a name no sheet has raises
// EVardokError.
void IMPORTSOURCE_ReadWorksheet(TExcelAdapter& AWorkbook, const QString& ASheet, bool AFirstLineHeader,
                                TVClass_Table& ATable);
// The same from an XLSX file; raises EVardokError when it cannot be read or is no workbook.
void IMPORTSOURCE_ReadWorkbookFile(const QString& AFileName, const QString& ASheet, bool AFirstLineHeader,
                                   TVClass_Table& ATable);

// The rows of a dBASE file into ATable (emptied first): one column per field with its
// name, integer, real, date ("dd.mm.yyyy") or text of the field's width; texts as the
// file's own code page gives them. Raises EVardokError when the file cannot be opened.
void IMPORTSOURCE_ReadDBaseFile(const QString& AFileName, TVClass_Table& ATable);
