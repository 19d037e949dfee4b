#pragma once
// TVDeviceContext: the one device context every drawing of the graphics stack goes
// through. It keeps the state a drawing routine works with (pen, brush, font, text
// colour and alignment, background, raster operation, fill mode, clip region,
// current position, world transform) and paints with the figure geometry the
// drawing code assumes:
//   - Rectangle, Ellipse, RoundRect, Arc, Chord and Pie take a bounding box whose
//     right and bottom edges are exclusive; without a pen the filled area is one
//     pixel smaller in both directions;
//   - LineTo and Polyline leave out their last point;
//   - arcs run counter-clockwise from the start radial point to the end radial point;
//   - polygons fill by the alternate (even-odd) rule unless the fill mode says winding;
//   - colours are 0x00BBGGRR values (red in the low byte).
// Pens, brushes and fonts are plain values: creating one costs nothing, selecting
// one answers the one selected before, and a drawing routine that selects its own
// keeps a TDCKeep (or SaveDC/RestoreDC) so that the previous state comes back on
// every exit, also when it raises.
//
// Backends: a painter the caller owns (any QPaintDevice), an image of its own
// (TVImageDeviceContext: 96 dpi, no antialiasing) and a recording one
// (TVRecordingDeviceContext) that writes every call in device coordinates as a text
// line, so that tests can read what a routine drew. Any context can record as well
// as paint (SetRecord). Vector targets: a PDF document (TVPdfDeviceContext), an SVG
// picture (TVSvgDeviceContext) and a replayable recording (TVPictureDeviceContext,
// the screen buffer of elements).
//
// Raster operations (R2_ mix modes other than copy, SRCAND, SRCPAINT, SRCINVERT,
// inversions) need a raster device: on a device whose paint engine has none (PDF,
// SVG) they paint plain source-over, which is the same on white paper, and drawing
// routines choose their clip-region road there (HasRasterOps).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

class QIODevice;
class QPdfWriter;
class QSvgGenerator;

#include "framework/persistent/legacy/legacy_records.h"

// ---- Colours ----------------------------------------------------------------------
inline QColor ColorFromRef(quint32 AColor) {
  return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}
inline quint32 ColorToRef(const QColor& AColor) {
  return quint32(AColor.red()) | (quint32(AColor.green()) << 8) | (quint32(AColor.blue()) << 16);
}

// ---- Constants with the values stored drawings and settings use ---------------------
enum : qint32 {
  // Pen styles.
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  // End caps and joins of geometric pens.
  PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200,
  PS_JOIN_ROUND = 0x0000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000,
  // Brush styles and hatches.
  BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3,
  HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5,
  // Background modes.
  TRANSPARENT = 1, OPAQUE = 2,
  // Polygon fill modes.
  ALTERNATE = 1, WINDING = 2,
  // Raster operations of lines and fills.
  R2_BLACK = 1, R2_MASKPENNOT = 3, R2_NOT = 6, R2_XORPEN = 7, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_COPYPEN = 13,
  R2_MERGEPEN = 15, R2_WHITE = 16,
  // Text alignment (flags).
  TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
  // ExtTextOut options.
  ETO_OPAQUE = 2, ETO_CLIPPED = 4,
  // Region combination and region kinds.
  RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5,
  NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3,
  // Device capabilities.
  TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88,
  LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113,
  // Technologies.
  DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5,
  // Block transfers.
  SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
  // Font weights and character sets.
  FW_NORMAL = 400, FW_BOLD = 700, ANSI_CHARSET = 0, DEFAULT_CHARSET = 1,
};

// A pen. Width 0 or 1 of a cosmetic pen is one pixel; a geometric pen has its
// width in device units, its caps and joins, and may be dashed by UserDash.
struct TDCPen {
  qint32 Style = PS_SOLID;
  qint32 Width = 0;
  quint32 Color = 0;
  bool Geometric = false;
  qint32 EndCap = PS_ENDCAP_ROUND;
  qint32 Join = PS_JOIN_ROUND;
  // Dash and gap lengths in device units (PS_USERSTYLE).
  std::vector<quint32> UserDash;

  static TDCPen Create(qint32 AStyle, qint32 AWidth, quint32 AColor) {
    TDCPen p;
    p.Style = AStyle;
    p.Width = AWidth;
    p.Color = AColor;
    return p;
  }
  static TDCPen CreateGeometric(qint32 AStyle, qint32 AWidth, quint32 AColor, qint32 AEndCap, qint32 AJoin,
                                std::vector<quint32> AUserDash = {}) {
    TDCPen p = Create(AStyle, AWidth, AColor);
    p.Geometric = true;
    p.EndCap = AEndCap;
    p.Join = AJoin;
    p.UserDash = std::move(AUserDash);
    return p;
  }
  static TDCPen Null() { return Create(PS_NULL, 0, 0); }
  bool operator==(const TDCPen&) const = default;
};

// A brush. A hatched brush draws its lines in its colour; where the background is
// opaque the gaps take the context's background colour, where it is transparent they
// let through what is below. A pattern brush repeats its image from the device
// origin; a monochrome (1-bit) pattern takes the context's colours when it paints:
// set bits the text colour, clear bits the background colour.
struct TDCBrush {
  qint32 Style = BS_SOLID;
  quint32 Color = 0xFFFFFF;
  qint32 Hatch = HS_HORIZONTAL;
  QImage Pattern;

  static TDCBrush Solid(quint32 AColor) {
    TDCBrush b;
    b.Color = AColor;
    return b;
  }
  static TDCBrush Null() {
    TDCBrush b;
    b.Style = BS_NULL;
    return b;
  }
  static TDCBrush Hatched(qint32 AHatch, quint32 AColor) {
    TDCBrush b;
    b.Style = BS_HATCHED;
    b.Hatch = AHatch;
    b.Color = AColor;
    return b;
  }
  static TDCBrush FromPattern(const QImage& APattern) {
    TDCBrush b;
    b.Style = BS_PATTERN;
    b.Pattern = APattern;
    return b;
  }
  bool operator==(const TDCBrush& O) const {
    return Style == O.Style && Color == O.Color && Hatch == O.Hatch && Pattern == O.Pattern;
  }
};

// Fonts are logical fonts (TLogFont): lfHeight < 0 is the character (em) height in
// pixels, > 0 the cell height (ascent plus descent), 0 a default size; lfEscapement
// in tenths of a degree, counter-clockwise.
using TDCFont = TLogFont;

// The measures of the selected font, in pixels.
struct TDCTextMetric {
  qint32 Height = 0, Ascent = 0, Descent = 0, InternalLeading = 0, ExternalLeading = 0, AveCharWidth = 0,
         MaxCharWidth = 0;
};

// Regions are integer areas in device coordinates (QRegion's value type).
QRegion CreateRectRgn(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
QRegion CreatePolygonRgn(const QPoint* Points, qint32 Count, qint32 FillMode = ALTERNATE);
QRegion CreateEllipticRgn(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
// Dest becomes Source1 combined with Source2 by an RGN_ mode; answers the kind of the result.
qint32 CombineRgn(QRegion& Dest, const QRegion& Source1, const QRegion& Source2, qint32 Mode);
// The kind of a region: NULLREGION, SIMPLEREGION or COMPLEXREGION.
qint32 RegionKind(const QRegion& ARegion);

class TVDeviceContext {
 public:
  // Paints with a painter the caller owns and keeps active for the context's life;
  // the painter's state is saved and comes back when the context ends. nullptr
  // paints nothing (a context that only records). The device size and
  // resolution answer the device capabilities.
  TVDeviceContext(QPainter* APainter, QSize ADeviceSize, qint32 ADpi = 96, qint32 ATechnology = DT_RASDISPLAY);
  TVDeviceContext(const TVDeviceContext&) = delete;
  TVDeviceContext& operator=(const TVDeviceContext&) = delete;
  virtual ~TVDeviceContext();

  QPainter* Painter() const { return FPainter; }
  // Every later call is appended to ARecord as a text line (nullptr stops it).
  void SetRecord(QStringList* ARecord) { FRecord = ARecord; }
  QStringList* Record() const { return FRecord; }

  // ---- Objects: selecting answers the previous one ---------------------------------
  TDCPen SelectPen(const TDCPen& APen);
  TDCBrush SelectBrush(const TDCBrush& ABrush);
  TDCFont SelectFont(const TDCFont& AFont);
  const TDCPen& CurrentPen() const { return FState.Pen; }
  const TDCBrush& CurrentBrush() const { return FState.Brush; }
  const TDCFont& CurrentFont() const { return FState.Font; }

  quint32 SetTextColor(quint32 AColor);
  quint32 GetTextColor() const { return FState.TextColor; }
  quint32 SetBkColor(quint32 AColor);
  quint32 GetBkColor() const { return FState.BkColor; }
  qint32 SetBkMode(qint32 AMode);
  qint32 GetBkMode() const { return FState.BkMode; }
  quint32 SetTextAlign(quint32 AAlign);
  quint32 GetTextAlign() const { return FState.TextAlign; }
  qint32 SetROP2(qint32 AMode);
  qint32 GetROP2() const { return FState.Rop2; }
  qint32 SetPolyFillMode(qint32 AMode);
  qint32 GetPolyFillMode() const { return FState.FillMode; }

  // ---- State stack -------------------------------------------------------------------
  // Saves the whole state; answers its level (1 for the first).
  qint32 SaveDC();
  // Restores a saved level (a negative value counts back from the newest); false
  // when there is no such level.
  bool RestoreDC(qint32 ALevel);

  // ---- Clipping (device coordinates, before the world transform) -----------------------
  // nullptr removes the clip region.
  qint32 SelectClipRgn(const QRegion* ARegion);
  qint32 ExtSelectClipRgn(const QRegion* ARegion, qint32 AMode);
  qint32 IntersectClipRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  qint32 ExcludeClipRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  // The clip region when one is set.
  bool GetClipRgn(QRegion& ARegion) const;
  // The bounding box of what can be drawn: the clip region's, else the device's.
  qint32 GetClipBox(QRect& ABox) const;
  bool PtVisible(qint32 X, qint32 Y) const;

  // ---- World transform ---------------------------------------------------------------
  void SetWorldTransform(const QTransform& ATransform);
  const QTransform& GetWorldTransform() const { return FState.Transform; }

  // ---- Device --------------------------------------------------------------------------
  qint32 GetDeviceCaps(qint32 AIndex) const;
  QSize DeviceSize() const { return FDeviceSize; }

  // ---- Figures ---------------------------------------------------------------------------
  void MoveTo(qint32 X, qint32 Y);
  QPoint CurrentPosition() const { return FState.Position; }
  void LineTo(qint32 X, qint32 Y);
  void Polyline(const QPoint* Points, qint32 Count);
  void Polygon(const QPoint* Points, qint32 Count);
  void PolyPolygon(const QPoint* Points, const qint32* Counts, qint32 PolygonCount);
  // 1 + 3n points: start, then control, control, end for each piece.
  void PolyBezier(const QPoint* Points, qint32 Count);
  void Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  void Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  void RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 EllipseWidth, qint32 EllipseHeight);
  void Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart, qint32 XEnd,
           qint32 YEnd);
  void Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart, qint32 XEnd,
             qint32 YEnd);
  void Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart, qint32 XEnd,
           qint32 YEnd);
  // Fills [Left, Right) x [Top, Bottom) with a brush, without pen; the selection stays.
  void FillRect(const QRect& ARect, const TDCBrush& ABrush);
  // A one-pixel frame along the inside of the rectangle in the brush's colour.
  void FrameRect(const QRect& ARect, const TDCBrush& ABrush);
  void InvertRect(const QRect& ARect);
  void FillRgn(const QRegion& ARegion, const TDCBrush& ABrush);
  // Fills the region with the selected brush.
  void PaintRgn(const QRegion& ARegion);
  void FrameRgn(const QRegion& ARegion, const TDCBrush& ABrush, qint32 AWidth, qint32 AHeight);
  void SetPixel(qint32 X, qint32 Y, quint32 AColor);

  // ---- Texts -------------------------------------------------------------------------------
  // X, Y is the reference point the text alignment names; the font's escapement turns
  // the text about it.
  void TextOut(qint32 X, qint32 Y, const QString& AText);
  // With ETO_OPAQUE the rectangle is filled with the background colour first; with
  // ETO_CLIPPED the text is cut to it.
  void ExtTextOut(qint32 X, qint32 Y, quint32 AOptions, const QRect* ARect, const QString& AText);
  // Texts are measured at 96 dpi with unhinted outlines on every backend, so that a
  // drawing breaks its lines alike on images, screens and PDF pages.
  QSize GetTextExtentPoint(const QString& AText) const;
  // The width alone, as GetTextExtentPoint has it.
  qint32 GetTextWidth(const QString& AText) const;
  // A quick estimate of a text's width, in pixels as GetTextExtentPoint counts them:
  // the sum of its characters' own advances, without the shaping that pairs them.
  // Line breaking guesses with it and confirms by measuring.
  qreal EstimateTextWidth(QStringView AText) const;
  TDCTextMetric GetTextMetrics() const;
  // Height plus external leading of GetTextMetrics, without the character widths.
  qint32 GetTextLineHeight() const;
  // The Qt font that a logical font gives on this device.
  QFont QtFont(const TDCFont& AFont) const;

  // ---- Pictures ----------------------------------------------------------------------------
  // Stretches the source part of the image into the destination (right and bottom
  // exclusive) with a block-transfer raster operation (SRCCOPY, SRCAND, SRCPAINT,
  // SRCINVERT).
  void StretchBlt(const QRect& ADest, const QImage& AImage, const QRect& ASource, qint32 ARop = SRCCOPY,
                  bool ASmooth = false);

  // ---- Recordings and device kinds -------------------------------------------------------
  // Replays a recording whose own area is (0, 0)-(ASourceSize) stretched into the
  // destination (right and bottom exclusive), cut to it.
  void PlayPicture(const QRect& ADest, const QPicture& APicture, QSize ASourceSize);
  // Whether the device combines with what is below (raster operations, inversions):
  // true on images and recordings, false on PDF and SVG and without painter.
  bool HasRasterOps() const;

 protected:
  struct TState {
    TDCPen Pen;
    TDCBrush Brush;
    TDCFont Font;
    quint32 TextColor = 0;
    quint32 BkColor = 0xFFFFFF;
    qint32 BkMode = OPAQUE;
    quint32 TextAlign = TA_LEFT | TA_TOP;
    qint32 Rop2 = R2_COPYPEN;
    qint32 FillMode = ALTERNATE;
    bool HasClip = false;
    QRegion Clip;
    QTransform Transform;
    QPoint Position;
  };
  void SetPainter(QPainter* APainter);
  void SetDeviceSize(QSize ASize) { FDeviceSize = ASize; }

 private:
  void Rec(const char* AName, std::initializer_list<qint64> AValues);
  void RecPoints(const char* AName, const QPoint* Points, qint32 Count);
  void ApplyClip();
  void ApplyTransform();
  void ApplyComposition();
  void ApplyBackground();
  // Bring the painter's pen or brush up to the selection before drawing.
  void PrepareStroke() {
    if (!FPenValid) ApplyPen();
  }
  void PrepareFill() {
    if (!FPenValid) ApplyPen();
    if (!FBrushValid) ApplyBrush();
  }
  void ApplyPen();
  void ApplyBrush();
  void ApplyBackgroundMode();
  // The painter's brush for a brush of this context: a monochrome pattern in the
  // current text and background colours.
  QBrush QtBrush(const TDCBrush& ABrush) const;
  // Text and background colours changed: a monochrome pattern brush is made again.
  void BrushColoursChanged();
  void DrawArcKind(const char* AName, qint32 AKind, qint32 Left, qint32 Top, qint32 Right, qint32 Bottom,
                   qint32 XStart, qint32 YStart, qint32 XEnd, qint32 YEnd);
  QFontMetrics Metrics() const;
  // The Qt font of the selected logical font, made when first asked for.
  const QFont& CurrentQtFont() const;

  QPainter* FPainter = nullptr;
  // The painter's own transform when the context took it over: the context's world
  // transform applies within it.
  QTransform FBaseTransform;
  QStringList* FRecord = nullptr;
  QSize FDeviceSize;
  qint32 FDpi;
  qint32 FTechnology;
  TState FState;
  std::vector<TState> FSaved;
  bool FPenValid = false;
  bool FBrushValid = false;
  mutable bool FFontValid = false;
  mutable QFont FQtFont;
  // The logical font FQtFont was made of.
  mutable TDCFont FQtFontOf;
  mutable bool FQtFontMade = false;
  // The estimate's advances of the first characters, for the font they were taken
  // in (negative: not taken yet).
  mutable QFont FEstimateFont;
  mutable std::array<float, 256> FEstimates{};
  mutable bool FEstimatesValid = false;
};

// Keeps the whole state of a context and puts it back when it goes out of scope,
// also when the code between raises.
class TDCKeep {
 public:
  explicit TDCKeep(TVDeviceContext& ADC) : FDC(ADC), FLevel(ADC.SaveDC()) {}
  ~TDCKeep() { FDC.RestoreDC(FLevel); }
  TDCKeep(const TDCKeep&) = delete;
  TDCKeep& operator=(const TDCKeep&) = delete;

 private:
  TVDeviceContext& FDC;
  qint32 FLevel;
};

// A context over an image of its own: 32-bit RGB, white, 96 dpi, no antialiasing.
class TVImageDeviceContext : public TVDeviceContext {
 public:
  TVImageDeviceContext(qint32 AWidth, qint32 AHeight, quint32 ABackground = 0xFFFFFF, qint32 ADpi = 96);
  ~TVImageDeviceContext() override;
  // Ends painting and answers the image; the context draws nothing afterwards.
  QImage TakeImage();

 private:
  QImage FImage;
  std::unique_ptr<QPainter> FOwnPainter;
};

// A context that only records: every call becomes a line of Calls.
class TVRecordingDeviceContext : public TVDeviceContext {
 public:
  explicit TVRecordingDeviceContext(QSize ADeviceSize = QSize(2100, 2970), qint32 ADpi = 96);
  QStringList Calls;
};

// A context that writes a PDF document: pages of a size in millimetres at a
// resolution (device pixels per inch), into a file or a device the caller owns.
// The pages stay vector drawings.
class TVPdfDeviceContext : public TVDeviceContext {
 public:
  TVPdfDeviceContext(const QString& AFileName, QSizeF APageSizeMM, qint32 ADpi = 600);
  TVPdfDeviceContext(QIODevice* ADevice, QSizeF APageSizeMM, qint32 ADpi = 600);
  ~TVPdfDeviceContext() override;
  // Starts a further page of the same size; the state of the context stays.
  bool NewPage();
  // Ends the document; false when it could not be written. Painting ends with it.
  bool Finish();

 private:
  void Start(QSizeF APageSizeMM, qint32 ADpi);
  std::unique_ptr<QPdfWriter> FWriter;
  std::unique_ptr<QPainter> FOwnPainter;
};

// A context that writes an SVG picture of a size in device pixels at a resolution,
// into a file or a device the caller owns. Figures stay vector elements; clipped
// ones are cut to the clip as geometry, as the SVG writer keeps no clip.
class TVSvgDeviceContext : public TVDeviceContext {
 public:
  TVSvgDeviceContext(const QString& AFileName, QSize ASize, qint32 ADpi = 96, const QString& ATitle = QString());
  TVSvgDeviceContext(QIODevice* ADevice, QSize ASize, qint32 ADpi = 96, const QString& ATitle = QString());
  ~TVSvgDeviceContext() override;
  // Ends the picture; false when it could not be written. Painting ends with it.
  bool Finish();

 private:
  class TClippingDevice;
  void Start(QSize ASize, qint32 ADpi, const QString& ATitle);
  std::unique_ptr<QSvgGenerator> FGenerator;
  std::unique_ptr<TClippingDevice> FDevice;
  std::unique_ptr<QPainter> FOwnPainter;
};

// A context that records its drawing for a later replay (PlayPicture), at a size
// in device pixels and a resolution it answers as a metafile device.
class TVPictureDeviceContext : public TVDeviceContext {
 public:
  explicit TVPictureDeviceContext(QSize ASize, qint32 ADpi = 96);
  ~TVPictureDeviceContext() override;
  // Ends the recording and answers it; the context draws nothing afterwards.
  QPicture TakePicture();

 private:
  QPicture FPicture;
  std::unique_ptr<QPainter> FOwnPainter;
};
