#pragma once
// TVClass_Font: the stored font of every drawn text. It makes its logical font on a
// device context (the size in points at the fixed 96 dpi of the graphics layer, in
// world units of about 0.27 mm when a world mapping is given), measures texts in
// world units, computes the rotated box of a text and draws single and word-wrapped
// multi-line texts, resumable over pages.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

// The font resolution of the graphics layer: every point-to-pixel conversion uses it.
inline constexpr qint32 GraphicFontDPI = 96;
// a * b / c rounded half away from zero, in 64 bits; -1 for c = 0 or a result beyond
// the 32-bit range.
qint32 MulDiv(qint32 a, qint32 b, qint32 c);

class TVClass_Line;

class TVClass_Font : public TV_Vardok {
  VARDOK_CLASS(TVClass_Font, TV_Vardok)

 public:
  void InitProperties() override;
  // Keeps the character set as stored for the re-decoding of older texts, then sets 1.
  void AfterInitProperties() override;
  // "Font"; "Options" in a text output whose text is RTF; "Column heading" as the
  // heading font of the grain-size report configurations.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 26; }
  quint16 GetClassChangeMsg() const override { return 202; }
  // The editor frame chosen by the classes among the parents.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  QString FontName() const { return GetPVString(1); }
  void SetFontName(const QString& V) { SetPVString(1, V); }
  quint16 FontSize() const { return GetPVWord16(2); }
  void SetFontSize(quint16 V) { SetPVWord16(2, V); }
  bool FontBold() const { return GetPVBoolean(3); }
  void SetFontBold(bool V) { SetPVBoolean(3, V); }
  bool FontItalic() const { return GetPVBoolean(4); }
  void SetFontItalic(bool V) { SetPVBoolean(4, V); }
  bool FontUnderline() const { return GetPVBoolean(5); }
  void SetFontUnderline(bool V) { SetPVBoolean(5, V); }
  bool FontStrikeOut() const { return GetPVBoolean(6); }
  void SetFontStrikeOut(bool V) { SetPVBoolean(6, V); }
  // A 32-bit colour, red in the low byte.
  qint32 FontColor() const { return GetPVInt32(7); }
  void SetFontColor(qint32 V) { SetPVInt32(7, V); }
  // Tenths of a degree, counter-clockwise.
  quint16 FontAngle() const { return GetPVWord16(8); }
  void SetFontAngle(quint16 V) { SetPVWord16(8, V); }
  // Text-align flags: 2 right, 6 centre, neither left; 8 bottom, clear top.
  quint16 TextAlign() const { return GetPVWord16(9); }
  void SetTextAlign(quint16 V) { SetPVWord16(9, V); }
  bool Transparent() const { return GetPVBoolean(10); }
  void SetTransparent(bool V) { SetPVBoolean(10, V); }
  qint32 BackColor() const { return GetPVInt32(11); }
  void SetBackColor(qint32 V) { SetPVInt32(11, V); }
  quint8 FontCharSet() const { return GetPVByte(12); }
  void SetFontCharSet(quint8 V) { SetPVByte(12, V); }

  bool TextAlignBottom() const { return (TextAlign() & TA_BOTTOM) != 0; }
  bool TextAlignTop() const { return !TextAlignBottom(); }
  bool TextAlignLeft() const { return (TextAlign() & 6) == 0; }
  bool TextAlignRight() const { return (TextAlign() & 6) == 2; }
  bool TextAlignCenter() const { return (TextAlign() & 6) == 6; }
  // Report and chart texts keep alignment codes of their own in the two bytes.
  quint8 SpecialHorAlign() const { return quint8(TextAlign() & 0xFF); }
  void SetSpecialHorAlign(quint8 V) { SetTextAlign(quint16((TextAlign() & 0xFF00) | V)); }
  quint8 SpecialVerAlign() const { return quint8(TextAlign() >> 8); }
  void SetSpecialVerAlign(quint8 V) { SetTextAlign(quint16((TextAlign() & 0xFF) | (V << 8))); }
  // Bit 0 bold, 1 italic, 2 underline, 3 strike-out.
  quint8 FontStyle() const;
  void SetFontStyle(quint8 V);

  // The logical font: height in pixels (negative: character height), escapement
  // when UseFontAngle is set.
  TDCFont CreateLogFont(const TWO_System* World, bool UseFontAngle) const;
  // Selects the font, its colour, background mode and colour and alignment; every
  // SelectFont is paired with one ReleaseFont on the same context.
  void SelectFont(const TWO_System* World, TVDeviceContext& DC, bool OpaqueRect, bool UseFontAngle);
  void ReleaseFont(TVDeviceContext& DC);

  // With the font selected: the text's extent in world units (both with the X
  // scale), at least 1 x 1; 0 x 0 for an empty text.
  void GetDCTextExtend(const TWO_System& World, TVDeviceContext& DC, const QString& AText, qint32& XWide,
                       qint32& YWide) const;
  // The same on the shared measuring context (96 dpi).
  void GetTextExtend(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide);
  // The extent of the turned text's enclosing rectangle.
  void GetTextExtendAngle(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide);
  // Raises XWide and YWide to the text's extent where it is larger.
  void GetMaxTextExtend(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide);
  qint32 GetLineHighPixels(const TWO_System& World);
  qint32 GetLineHighWorld(const TWO_System& World);
  // The box of a text of CalcRWideX x CalcRWideY turned by FontAngle about (MidX,
  // MidY), and its enclosing rectangle (left, top, right, bottom).
  void CalcAnglePoly(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY, std::array<QPoint, 4>& AnglePoly,
                     QRect& NewExtR) const;

  // Writes the text at the device point with the context's font and alignment.
  static void DrawText(TVDeviceContext& DC, qint32 X, qint32 Y, const QString& DText);
  // With an export parent the text is exported at the world point; otherwise the font
  // is selected (without angle), the text written at the point and the font released.
  void DrawAlignedText(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* ParentClass, quint8 ALayer, qint32 X,
                       qint32 Y, const QString& AText);
  // Word-wrapped lines from line DiffToStart on, at most MaxLines (-1: all), in device
  // pixels inside ARect (its right edge 2147483647: no wrapping); the font must be
  // selected. A turned font turns the lines about (DrehCX, DrehCY) in a box of
  // CXW x CYW. DiffToStart becomes the next line to draw, -1 when the text is done;
  // ARect the box used; the result is the height used.
  // With an export parent the lines are exported instead; ZLine (style not 0) draws a
  // separator between unturned lines across ExtRect (world units).
  qint32 DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, TV_Vardok* ParentClass, quint8 ALayer,
                           const QString& DText, const QRect& ExtRect, QRect& ARect, bool CalcOnly, qint32 MaxLines,
                           qint32 DrehCX, qint32 DrehCY, qint32 CXW, qint32 CYW, const TVClass_Line* ZLine,
                           qint32& DiffToStart) const;
  qint32 DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, TV_Vardok* ParentClass, quint8 ALayer,
                           const QString& DText, const QRect& ExtRect, QRect& ARect, bool CalcOnly, qint32 DrehCX,
                           qint32 DrehCY, qint32 CXW, qint32 CYW, const TVClass_Line* ZLine) const;
  qint32 DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, const QString& DText, QRect& ARect,
                           bool CalcOnly, qint32 MaxLines, qint32& DiffToStart) const;
  qint32 DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, const QString& DText, QRect& ARect,
                           bool CalcOnly, qint32 MaxLines) const;
  // The lines the text breaks into at the width (2147483647: only at line breaks),
  // measured with the font selected in DC.
  QStringList WrapLines(const TVDeviceContext& DC, const QString& DText, qint32 MaxWidth) const;

  // Appends an export text with a copy of this font at (X1, Y1); nothing without elements.
  void GRFIO_AddText(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, const QString& TheText) const;

  void GetHTMLFontStyle(QString& StartTag, QString& EndTag) const;
  // Face name, size in points and style into a Qt font.
  void GetFontParams(QFont& AFont) const;
  // Oblique: an angle other than 0 and the right angles.
  bool IstSchraeg() const;
  // Vertical: 90 or 270 degrees.
  bool IstSenkrecht() const;
  void ResetSimpleFontParams();
  void CheckFontCharSet() { SetFontCharSet(1); }
  // Re-decodes string property PropertyIdent of CheckClass as code page 1251 when the
  // stream being read stores 8-bit texts and the font was stored with the Russian set.
  void CheckCyrillicProperty(TV_Vardok* CheckClass, quint8 PropertyIdent) const;
  // The character set as it was stored (or created) before CheckFontCharSet.
  quint8 StoredCharSet() const { return FStoredCharSet; }

 private:
  struct TWrappedLine {
    QString Text;
    // Pixels, trailing blanks left out.
    qint32 Width;
  };
  QList<TWrappedLine> WrapMeasured(const TVDeviceContext& DC, const QString& DText, qint32 MaxWidth) const;

  TDCFont OldDCFont;
  quint32 OldDCTextColor = 0;
  qint32 OldDCBKMode = OPAQUE;
  quint32 OldDCBKColor = 0xFFFFFF;
  bool UseBKColor = false;
  quint8 FStoredCharSet = DEFAULT_CHARSET;
};

// Which editor frame edits a font.
class TVFrame_Font : public TVClass_Font {
  VARDOK_CLASS(TVFrame_Font, TVClass_Font)
};
class TVFrame_FontBasicOpaque : public TVClass_Font {
  VARDOK_CLASS(TVFrame_FontBasicOpaque, TVClass_Font)
};
class TVFrame_FontBasicAngleHorAlign : public TVClass_Font {
  VARDOK_CLASS(TVFrame_FontBasicAngleHorAlign, TVClass_Font)
};
class TVFrame_FontBasicSpecialAlign : public TVClass_Font {
  VARDOK_CLASS(TVFrame_FontBasicSpecialAlign, TVClass_Font)
};
class TVFrame_FontRTFOptions : public TVClass_Font {
  VARDOK_CLASS(TVFrame_FontRTFOptions, TVClass_Font)
};
