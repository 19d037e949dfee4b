#pragma once
// The smallest text operations: characters, case of the first letter, enclosing
// and stripping, replacing, trimming, padding and composition helpers.
// None of them keeps state or fails. A character array is a QStringView given
// with its highest index (elements 0..highIndex are used; an index past the end
// of the view is clamped to it).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <span>

// ---- Shared text conventions ---------------------------------------------
// Blank-trimming: removes leading and trailing characters up to U+0020.
QString StrTrimBlanks(const QString& s);
QString StrTrimLeftBlanks(const QString& s);
QString StrTrimRightBlanks(const QString& s);
// Upper-cases every code unit (surrogate pairs as one character) by the
// character mapping, keeping the length, so positions found in the result are
// positions in the original text.
QString StrUpperLocale(const QString& s);
// Equality of whole texts ignoring the case of ASCII letters only.
bool StrSameTextAscii(QStringView a, QStringView b);

// ---- Lengths in characters ---------------------------------------------------
// Field lengths, protocol lines and the databases count characters, not the 16-bit units of a
// QString: a character beyond the 16-bit range (a surrogate pair) is one, and so is a lone
// surrogate. A cut at a length in characters never splits a pair.
qsizetype StrCharacterCount(QStringView s);
// The units of the text's first ACount characters (the whole text when it has no more).
qsizetype StrCharacterUnits(QStringView s, qsizetype ACount);
// The text's first ACount characters.
QString StrLeftCharacters(const QString& s, qsizetype ACount);

// ---- Characters and case ----------------------------------------------------
QChar StrGetFirstChar(const QString& s);
QChar StrGetFirstCharUpper(const QString& s);
QChar StrGetLastChar(const QString& s);
QString StrCapitalize(const QString& s);
QString StrUncapitalize(const QString& s);
qint32 StrCountChar(const QString& s, QChar c);
bool StrIsCharInArray(QChar c, QStringView chars, qint32 highIndex);
bool IsIntInArray(qint32 value, std::span<const qint32> values, qint32 highIndex);
QString StrBoolTo01(bool flag);
// Exactly two "$", one at each end: a reference to a text variable.
bool StrIsDollarName(const QString& s);

// ---- Enclosing and stripping --------------------------------------------------
// onlyWhereMissing: put open/close only where the text does not already start/end with it.
QString StrEncloseIn(const QString& s, QChar open, QChar close, bool onlyWhereMissing);
QString StrEncloseInParentheses(const QString& s, bool onlyWhereMissing);
QString StrEncloseInBrackets(const QString& s, bool onlyWhereMissing);
QString StrEncloseInDollars(const QString& s, bool onlyWhereMissing);
QString StrEncloseInChar(const QString& s, QChar c);
QString StrDoubleQuote(const QString& s);
QString StrStripEnclosingChar(const QString& s, QChar c);
QString StrStripQuotes(const QString& s);
QString StrEnsureTrailingChar(const QString& s, QChar c);
QString StrAppendBracketed(const QString& s, const QString& extra);
QString StrAppendBracketedWide(const QString& s, const QString& extra);
// 'Sand [sa]' -> "Sand"; unchanged when the last "[" is missing or the first character.
QString StrRemoveBracketSuffix(const QString& s);
// Appends the suffix, or for "%MACRON" puts a (double) combining macron over the text.
QString StrAppendSuffixOrMacron(const QString& s, const QString& suffix);

// ---- Composition and shape ----------------------------------------------------
QString StrAppendIfNotEmpty(const QString& s, const QString& suffix);
QString StrJoinIfNotEmpty(const QString& s, const QString& separator, const QString& tail);
QString StrAppendPositiveInt(const QString& s, qint32 value);
// The text's first maxLength characters followed by "..." when it has more.
QString StrTruncateEllipsis(const QString& s, qint32 maxLength);
QString StrPadLeft(const QString& s, QChar c, qint32 length);
QString StrRepeatChar(QChar c, qint32 count);

// ---- Replacing, removing and trimming -----------------------------------------
QString StrReplaceChar(const QString& s, QChar oldChar, QChar newChar);
QString StrReplaceChars(const QString& s, QStringView chars, qint32 highIndex, QChar newChar);
// Left to right without rescanning replaced text; an empty old text changes nothing.
QString StrReplaceAll(const QString& s, const QString& oldText, const QString& newText);
QString StrReplaceAllText(const QString& s, const QString& oldText, const QString& newText);
// Removes only those array characters that are one of , ; - + ( ) :
QString StrRemoveSeparatorChars(const QString& s, QStringView chars);
QString StrRemoveControlChars(const QString& s);
// Every line break of the text, CR LF, a lone CR or a lone LF (as JSON clients send one), in
// the one form ABreak.
QString StrUnifyLineBreaks(const QString& s, QStringView ABreak);
// The text on one line: every line break, whatever its form, one blank.
QString StrOneLine(const QString& s);
QString StrSpaceAfterPunctuation(const QString& s);
QString StrTrimRightChars(const QString& s, QStringView chars, qint32 highIndex);
QString StrTrimRightChar(const QString& s, QChar c);
QString StrTrimLeftChars(const QString& s, QStringView chars, qint32 highIndex);
QString StrTrimLeftChar(const QString& s, QChar c);

// The comma text of a string list: items joined by ","; an item that is empty or holds
// a blank, a comma or a double quote is enclosed in double quotes with quotes doubled.
QString StrCommaText(const QStringList& Items);

// ---- Cells of delimited files ---------------------------------------------------
// A cell that a spreadsheet would take as a formula (first character "=", "+", "-",
// "@", tab or CR) gets a leading "'", so opening the file shows the text and runs
// nothing. A plain number ("-3.5", "+2,75", "-1e-3") stays as it is.
QString StrSpreadsheetSafeCell(const QString& s);
// A cell of a delimited file as every CSV reader splits it: made spreadsheet-safe as above,
// then enclosed in AQuote (inner quotes doubled) when it holds ASeparator, the quote or a
// line break. Without a quote character (AQuote null) the double quote encloses.
QString StrCSVCell(const QString& s, QChar ASeparator, QChar AQuote = u'"');
