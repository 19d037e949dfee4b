#pragma once
// Bar codes drawn into a device rectangle from libzint's vector output: the symbol
// is stretched keeping its proportions, on white, optionally turned by 90, -90 or
// 180 degrees about the centre. Devices without raster operations (PDF, SVG) get the
// bars as filled shapes and the text as text; others a bitmap of the rectangle's size. A text the symbology refuses shows the message of its
// kind instead, centred on one line.

#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

class TVDeviceContext;

enum TBarCodeSymbology : quint8 {
  CodeEAN13,
  CodeEAN8,
  CodeUPCA,
  CodeUPCE,
  Code128,
  CodeITFType,
  CodeInterleaved2Of5,
  Code39,
  Code39Extended,
  Code93,
  Code93Extended,
  CodeMSI,
  Code11,
  CodeQRCode
};

// Why a text gives no symbol.
enum TBarCodeError : quint8 { bce_None, bce_InvalidCharacters, bce_InvalidTextFormat, bce_BoundsTooSmall };
QString BarCodeErrorText(TBarCodeError AError);

// The bitmap of the code for a rectangle of ASize; characters below a blank are
// removed from the text first. AError (when given) gets the kind of a refusal.
QImage RenderBarCode(const QSize& ASize, const QString& Text, TBarCodeSymbology Symbology, bool ShowText,
                     qint32 RotationAngle, quint32 ModuleColor, TBarCodeError* AError = nullptr);
// DestRect is left, top, right, bottom (RectLTRB); nothing for an empty rectangle.
void DrawBarCodeToDC(TVDeviceContext& DC, const QRect& DestRect, const QString& Text, TBarCodeSymbology Symbology,
                     bool ShowText, qint32 RotationAngle, quint32 ModuleColor);
