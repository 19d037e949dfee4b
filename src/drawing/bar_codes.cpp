#include "drawing/bar_codes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <memory>

#include <zint.h>

#include "core/text_primitives.h"
#include "drawing/device_context.h"

namespace {

struct TZintDeleter {
  void operator()(zint_symbol* S) const { ZBarcode_Delete(S); }
};

// The human-readable text and the messages: Tahoma 8 at 96 dpi.
QFont BarCodeFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

bool AllDigits(const QByteArray& AData) {
  return !AData.isEmpty() && std::all_of(AData.begin(), AData.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The library's symbology for ours, and the text it is given. EAN-8 and EAN-13 share
// one symbology that tells them apart by the length: a short EAN-13 is filled with
// leading zeros, an EAN-8 with its check digit is checked.
int PrepareSymbology(TBarCodeSymbology S, QByteArray& AData, TBarCodeError& AError) {
  switch (S) {
    case CodeEAN13:
      if (AllDigits(AData) && AData.size() < 8) AData = QByteArray(12 - AData.size(), '0') + AData;
      return BARCODE_EANX;
    case CodeEAN8:
      if (AData.size() > 8 && AllDigits(AData)) AError = bce_InvalidTextFormat;
      return AData.size() == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case CodeUPCA: return BARCODE_UPCA;
    case CodeUPCE: return BARCODE_UPCE;
    case Code128: return BARCODE_CODE128;
    case CodeITFType: return BARCODE_ITF14;
    case CodeInterleaved2Of5: return BARCODE_C25INTER;
    case Code39: return BARCODE_CODE39;
    case Code39Extended: return BARCODE_EXCODE39;
    // Code 93 takes the whole ASCII set with its shift characters.
    case Code93:
    case Code93Extended: return BARCODE_CODE93;
    case CodeMSI: return BARCODE_MSI_PLESSEY;
    case Code11: return BARCODE_CODE11;
    case CodeQRCode: return BARCODE_QRCODE;
  }
  return BARCODE_EANX;
}

TBarCodeError ErrorOfCode(int ACode) {
  if (ACode < ZINT_ERROR) return bce_None;
  return ACode == ZINT_ERROR_INVALID_DATA ? bce_InvalidCharacters : bce_InvalidTextFormat;
}

// The vector symbol stretched into the area keeping its proportions, centred. A
// module (two vector units) takes a whole number of pixels, so that every bar of a
// width is drawn alike; less than one pixel a module is too small to be read.
bool PaintVector(QPainter& P, const zint_vector& V, const QRectF& AArea, const QColor& AColor, const QColor& ABack) {
  if (V.width <= 0 || V.height <= 0) return false;
  const double s = std::floor(std::min(AArea.width() / V.width, AArea.height() / V.height) * 2) / 2;
  if (s < 0.5) return false;
  const double ox = std::round(AArea.left() + (AArea.width() - V.width * s) / 2);
  const double oy = std::round(AArea.top() + (AArea.height() - V.height * s) / 2);
  const auto at = [&](double x, double y) { return QPointF(ox + x * s, oy + y * s); };
  P.save();
  P.setPen(Qt::NoPen);
  for (const zint_vector_rect* r = V.rectangles; r; r = r->next)
    P.fillRect(QRectF(at(r->x, r->y), at(r->x + r->width, r->y + r->height)), r->colour == 8 ? ABack : AColor);
  for (const zint_vector_circle* c = V.circles; c; c = c->next) {
    P.setBrush(c->colour ? ABack : AColor);
    P.drawEllipse(at(c->x, c->y), c->diameter / 2 * s, c->diameter / 2 * s);
  }
  for (const zint_vector_hexagon* h = V.hexagons; h; h = h->next) {
    QPainterPath path;
    const double r = h->diameter / 2;
    for (int k = 0; k < 6; ++k) {
      const double a = (60.0 * k + 30.0 + h->rotation) * M_PI / 180.0;
      const QPointF p = at(h->x + r * std::cos(a), h->y + r * std::sin(a));
      k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    P.fillPath(path, AColor);
  }
  // The text at the library's places (baseline, alignment) in the font of the code.
  const QFont font = BarCodeFont();
  const QFontMetricsF m(font);
  P.setFont(font);
  P.setPen(AColor);
  for (const zint_vector_string* t = V.strings; t; t = t->next) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
    const double w = m.horizontalAdvance(text);
    const QPointF p = at(t->x, t->y);
    const double x = t->halign == 1 ? p.x() : t->halign == 2 ? p.x() - w : p.x() - w / 2;
    P.drawText(QPointF(x, p.y()), text);
  }
  P.restore();
  return true;
}

// The code on white into the area (0, 0)-(AWidth, AHeight) of the painter.
TBarCodeError PaintBarCode(QPainter& p, qint32 w, qint32 h, const QString& Text, TBarCodeSymbology Symbology,
                           bool ShowText, qint32 RotationAngle, quint32 ModuleColor) {
  const QColor back(Qt::white), color = ColorFromRef(ModuleColor);
  p.fillRect(QRect(0, 0, w, h), back);
  QByteArray data = StrRemoveControlChars(Text).toUtf8();
  TBarCodeError error = bce_None;
  std::unique_ptr<zint_symbol, TZintDeleter> sym(ZBarcode_Create());
  if (!sym) error = bce_InvalidCharacters;
  if (sym) {
    sym->symbology = PrepareSymbology(Symbology, data, error);
    sym->show_hrt = ShowText ? 1 : 0;
    sym->input_mode = UNICODE_MODE;
  }
  if (error == bce_None) {
    const int code =
        ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    error = ErrorOfCode(code);
    if (error == bce_None) error = ErrorOfCode(ZBarcode_Buffer_Vector(sym.get(), 0));
    if (error == bce_None && !sym->vector) error = bce_InvalidTextFormat;
  }
  // The turn about the centre of the bounds; a quarter turn paints an area with width
  // and height exchanged.
  const qint32 cx = w / 2, cy = h / 2;
  QRectF area(0, 0, w, h);
  if (RotationAngle == 90) p.setTransform(QTransform(0, 1, -1, 0, cx + cy, cy - cx), true);
  if (RotationAngle == -90) p.setTransform(QTransform(0, -1, 1, 0, cx - cy, cx + cy), true);
  if (RotationAngle == 180) p.setTransform(QTransform(-1, 0, 0, -1, 2 * cx, 2 * cy), true);
  if (RotationAngle == 90 || RotationAngle == -90) {
    const qint32 o = (w - h) / 2;
    area = QRectF(QPointF(o - 1, -o - 1), QPointF(w - o + 1, h + o + 1));
  }
  if (error == bce_None && !PaintVector(p, *sym->vector, area, color, back)) error = bce_BoundsTooSmall;
  if (error != bce_None) {
    p.setFont(BarCodeFont());
    p.setPen(color);
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, BarCodeErrorText(error));
  }
  return error;
}

}  // namespace

QString BarCodeErrorText(TBarCodeError AError) {
  switch (AError) {
    case bce_None: return QString();
    case bce_InvalidCharacters: return QStringLiteral("Invalid characters");
    case bce_InvalidTextFormat: return QStringLiteral("Invalid text format");
    case bce_BoundsTooSmall: return QStringLiteral("The bounds are too small");
  }
  return QString();
}

QImage RenderBarCode(const QSize& ASize, const QString& Text, TBarCodeSymbology Symbology, bool ShowText,
                     qint32 RotationAngle, quint32 ModuleColor, TBarCodeError* AError) {
  const qint32 w = std::max(1, ASize.width()), h = std::max(1, ASize.height());
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  const TBarCodeError error = PaintBarCode(p, w, h, Text, Symbology, ShowText, RotationAngle, ModuleColor);
  if (AError) *AError = error;
  return image;
}

void DrawBarCodeToDC(TVDeviceContext& DC, const QRect& DestRect, const QString& Text, TBarCodeSymbology Symbology,
                     bool ShowText, qint32 RotationAngle, quint32 ModuleColor) {
  if (DestRect.width() <= 0 || DestRect.height() <= 0) return;
  if (QPainter* painter = DC.Painter(); painter && !DC.HasRasterOps()) {
    // PDF and SVG pages take the bars as filled areas and the text as text.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->translate(DestRect.left(), DestRect.top());
    painter->setClipRect(QRect(0, 0, DestRect.width(), DestRect.height()), Qt::IntersectClip);
    PaintBarCode(*painter, DestRect.width(), DestRect.height(), Text, Symbology, ShowText, RotationAngle, ModuleColor);
    painter->restore();
    return;
  }
  const QImage image = RenderBarCode(DestRect.size(), Text, Symbology, ShowText, RotationAngle, ModuleColor);
  DC.StretchBlt(DestRect, image, image.rect(), SRCCOPY);
}
