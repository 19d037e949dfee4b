/*
 * Copies fixed-layout style records into style objects supplied by the caller. The routines build
 * on one another: a symbol goes through the raster fill, both fills go through the sign import,
 * and lines and outlines end in one pen helper. Where a shared step sets a value that the caller
 * wants to decide itself, the caller sets it afterwards, so the order of the calls matters.
 */
#include "graphics/elements/palette_legacy_import.h"

#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"

namespace {
// Style, colour and width of a plain pen from the stored pen fields.
void ImportLegacyPen(qint16 PenInd, quint32 PenColor, qint16 PenWidth, TVClass_Line& Line) {
  Line.SetExtendedPen(false);
  // Higher bits are dropped, so a stored 0x0102 gives style 2 and a stored -1 gives 255.
  Line.SetStyle(quint8(PenInd & 0xFF));
  Line.SetColor(qint32(PenColor));
  Line.SetWidth(quint8(PenWidth & 0xFF));
}

// Angles are in tenths of a degree: 900 is a quarter turn and not oblique, 450 is oblique. A full
// turn of 3600 would count as oblique here, but the font import has already replaced it by 0.
bool IsObliqueAngle(quint16 Angle) { return Angle != 0 && Angle != 900 && Angle != 1800 && Angle != 2700; }
}  // namespace

void ImportLegacyFont(const TLogFont& LogFont, quint32 Colour, TVClass_Font& Font) {
  // indexOf gives -1 for a name without a zero character, and the name is then taken whole.
  const qsizetype zero = LogFont.lfFaceName.indexOf(QChar(0));
  Font.SetFontName(zero < 0 ? LogFont.lfFaceName : LogFont.lfFaceName.left(zero));
  // A height of -16 gives 16 * 72 / 96 = 12 points. MulDiv rounds to the nearest whole number, so
  // -13 (9.75) gives 10.
  Font.SetFontSize(quint16(-MulDiv(LogFont.lfHeight, 72, GraphicFontDPI)));
  // 400 is the normal weight, so a medium weight of 500 already becomes bold.
  Font.SetFontBold(LogFont.lfWeight > 400);
  Font.SetFontItalic(LogFont.lfItalic != 0);
  Font.SetFontUnderline(LogFont.lfUnderline != 0);
  Font.SetFontStrikeOut(LogFont.lfStrikeOut != 0);
  Font.SetFontColor(qint32(Colour));
  // The conversion to unsigned comes before the range test, so a negative angle becomes a large
  // number and ends as 0 too: -900 turns into 64636.
  const quint16 angle = quint16(LogFont.lfEscapement);
  Font.SetFontAngle(angle > 3599 ? 0 : angle);
  Font.CheckFontCharSet();
}

void ImportLegacyTextFont(const TVLBT_TextParam& TextParam, TVClass_Font& Font) {
  ImportLegacyFont(TextParam.TheFont, TextParam.TextCol, Font);
  // This reads back the angle that the font import has just set, so that call must come first.
  Font.SetTextAlign(IsObliqueAngle(Font.FontAngle()) ? 0 : TextParam.TheAlign);
  Font.SetTransparent(TextParam.BackMode == 0);
  Font.SetBackColor(qint32(TextParam.BackColor));
}

void ImportLegacyLine(const TVLBT_BaseLineParam& LineParam, TVClass_Line& Line) {
  ImportLegacyPen(LineParam.PenInd, LineParam.PenColor, LineParam.PenWidth, Line);
}

void ImportLegacySign(const T3SDSign& SignRecord, TVClass_GraphicSign& GraphicSign) {
  TVClass_MergedSign* defs = GraphicSign.GetSignDefs();
  // Without this, signs from an earlier use of the object could remain beside those of a shorter
  // record.
  defs->Clear();
  // The stored count is limited by the size of the array, so a damaged count cannot read past its
  // end; zero or a negative count imports no main sign. The loop counts from 1 as MainSign does,
  // while the record's array starts at 0.
  const qint32 mainCount = qMin<qint32>(SignRecord.MainSignC, qint32(SignRecord.MainSign.size()));
  for (qint32 i = 1; i <= mainCount; ++i) {
    TVClass_SingleSign* sign = defs->MainSign(i);
    sign->SetIndex(quint16(SignRecord.MainSign[size_t(i - 1)].SIdx));
    sign->SetIntensity(SignRecord.MainSign[size_t(i - 1)].SQu);
  }
  defs->GetHelpSign()->SetIndex(quint16(SignRecord.NebenSign.SIdx));
  defs->GetHelpSign()->SetIntensity(SignRecord.NebenSign.SQu);
  TVClass_SignColors* colors = GraphicSign.GetColors();
  colors->SetBackColor(qint32(SignRecord.BackColor));
  colors->SetSignColor(qint32(SignRecord.SignColor));
  colors->SetUserDefined(true);
  colors->SetTransparent(SignRecord.Transparent);
}

void ImportLegacyFill(const TVLBT_BaseFillParam& FillParam, TVClass_GraphicSign& GraphicSign) {
  GraphicSign.GetSignDefs()->SetSignTab(FillParam.SignTab);
  // Any stored type other than vector is imported as a brush.
  GraphicSign.GetSignDefs()->SetSignType(FillParam.FillType == FTVL_Vector ? FTVL_Vector : FTVL_Brush);
  ImportLegacySign(FillParam.FillSign, GraphicSign);
  GraphicSign.GetColors()->SetPenWidth(quint8(FillParam.SignPenW & 0xFF));
}

void ImportLegacyFillOutline(const TVLBT_BaseFillParam& FillParam, TVClass_SignOutLine& SignOutLine) {
  ImportLegacyFill(FillParam, *SignOutLine.GetSign());
  ImportLegacyPen(FillParam.PenInd, FillParam.PenColor, FillParam.PenWidth, *SignOutLine.GetOutLine());
}

void ImportLegacyRasterFill(const TVLBT_RasterFillParam& RasterFillParam, TVClass_SignOutLine& SignOutLine) {
  SignOutLine.GetSign()->GetSignDefs()->SetSignType(FTVL_Brush);
  ImportLegacySign(RasterFillParam.FillSign, *SignOutLine.GetSign());
  ImportLegacyPen(RasterFillParam.PenInd, RasterFillParam.PenColor, RasterFillParam.PenWidth,
                  *SignOutLine.GetOutLine());
}

void ImportLegacySymbol(const TVLBT_SymbolParam& SymbolParam, TVClass_GraphicSymbol& GraphicSymbol) {
  auto* defs = GraphicSymbol.GetObjectAs<TVClass_SingleSymbol>(1);
  auto* outline = GraphicSymbol.GetObjectAs<TVClass_SignOutLine>(2);
  defs->SetSymbTab(SymbolParam.SymbTab);
  defs->SetIndex(quint16(SymbolParam.SymbNr));
  ImportLegacyRasterFill(SymbolParam.SymbDraw, *outline);
  // This must follow the raster fill, which sets the transparency from the sign record; for a
  // symbol the background mode has the last word.
  outline->GetSign()->GetColors()->SetTransparent(SymbolParam.BackMode == 0);
}
