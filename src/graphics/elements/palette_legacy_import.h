#pragma once
// Styles of the oldest file generation (fixed records inside record-by-record files)
// turned into today's style objects: fonts, lines, fill signs, fill outlines and symbol
// references. User palettes of that generation use them; so can every other reader of
// those records.

#include <QtGlobal>

#include "framework/persistent/legacy/legacy_records.h"

class TVClass_Font;
class TVClass_GraphicSign;
class TVClass_GraphicSymbol;
class TVClass_Line;
class TVClass_SignOutLine;

// The face name up to its first zero character, the size in points from the negative
// pixel height at 96 dpi, the style flags, the colour and the angle (0 for an angle
// above 3599); the character set becomes the default.
void ImportLegacyFont(const TLogFont& LogFont, quint32 Colour, TVClass_Font& Font);
// The font of a text record: the font as above with the text colour, its alignment (0 for
// an oblique text), transparency (background mode 0) and background colour.
void ImportLegacyTextFont(const TVLBT_TextParam& TextParam, TVClass_Font& Font);
// Plain pen: style and width are the low bytes of the stored values.
void ImportLegacyLine(const TVLBT_BaseLineParam& LineParam, TVClass_Line& Line);
// The main signs (at most four), the help sign and the colours, marked as set by the user.
void ImportLegacySign(const T3SDSign& SignRecord, TVClass_GraphicSign& GraphicSign);
// Library, fill type and sign, and the sign pen width.
void ImportLegacyFill(const TVLBT_BaseFillParam& FillParam, TVClass_GraphicSign& GraphicSign);
void ImportLegacyFillOutline(const TVLBT_BaseFillParam& FillParam, TVClass_SignOutLine& SignOutLine);
// A brush sign and the outline.
void ImportLegacyRasterFill(const TVLBT_RasterFillParam& RasterFillParam, TVClass_SignOutLine& SignOutLine);
// Library and number, fill and outline; transparent for background mode 0.
void ImportLegacySymbol(const TVLBT_SymbolParam& SymbolParam, TVClass_GraphicSymbol& GraphicSymbol);
