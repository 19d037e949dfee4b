#pragma once
// RTF texts of graphic elements, report cells and logs: conversion between
// RTF and plain text, find and replace that keeps the formatting, and layout
// and drawing into a rectangle of a page.
//
// The document lives in a QTextDocument. The reader and writer cover the RTF
// this system stores: fonts, colours, bold, italic, underline, strike-out,
// sizes, paragraph alignment, line breaks and tabs. Characters outside the
// code page are written as \uN escapes, so no text is lost.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

class QPainter;
class QPicture;
class QTextDocument;

// Page units (0.1 mm) and twips (1/1440 inch), multiplied then divided with rounding.
qint32 PageUnitsToTwips(qint32 value);
qint32 TwipsToPageUnits(qint32 value);

enum TVardokRTFSearchOption : quint8 { rtfso_WholeWord = 1, rtfso_MatchCase = 2 };
using TVardokRTFSearchOptions = quint8;

class TVardokRTF {
 public:
  TVardokRTF();
  ~TVardokRTF();
  TVardokRTF(const TVardokRTF&) = delete;
  TVardokRTF& operator=(const TVardokRTF&) = delete;

  // The whole document as RTF.
  QString RTFString() const;
  // Clears; a value that starts with an RTF header is read as RTF, any other as plain text.
  void SetRTFString(const QString& value);
  // Paragraphs are separated by CR LF.
  QString PlainText() const;
  void SetPlainText(const QString& value);

  // Position (characters of the plain text) of the first match in the range
  // from StartPos spanning Length characters; -1 when none.
  qint32 FindText(const QString& SearchStr, qint32 StartPos, qint32 Length, TVardokRTFSearchOptions Options) const;
  qint32 FindText(const QString& SearchStr, qint32 StartPos, TVardokRTFSearchOptions Options) const;
  // Replaces the first match; the replacement takes the formatting of the replaced text.
  qint32 ReplaceText(const QString& SearchStr, const QString& ReplaceStr, qint32 StartPos, qint32 Length,
                     TVardokRTFSearchOptions Options);
  // Replaces until no match is left (the replacement must not contain the search text).
  void ReplaceAll(const QString& SearchStr, const QString& ReplaceStr);
  // (0, -1): the whole plain text; a negative start or start not below end: empty.
  QString GetTextRange(qint32 StartPos, qint32 EndPos) const;

  // ExtRect starts at the origin: Right is the width, Bottom the height (0.1 mm).
  // Empty text: ExtRect becomes empty. Otherwise ExtRect.Bottom becomes the
  // height the text needs; with a RenderTarget the text is drawn into it, sized
  // to the measured extent at the resolution of DC.
  void PerformRender(QPainter* DC, const QString& ARTFString, bool RenderTransparent, QPicture* RenderTarget,
                     bool ToScreen, QRect& ExtRect);

  QTextDocument* Document() const { return FDocument.get(); }

 private:
  std::unique_ptr<QTextDocument> FDocument;
};

// The plain text of an RTF value; with RemoveLineFeeds every LF is removed.
QString RTFToPlainText(const QString& Value, bool RemoveLineFeeds);
// The RTF document Value with all its lines replaced by Text as the only line.
QString RTFReplacePlainText(const QString& Value, const QString& Text);
