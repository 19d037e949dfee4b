#pragma once
// The pen-style, brush-style and colour palettes of the graphics layer. One of each
// is made and filled with the standard entries at core start and serves the whole
// program read-only until core stop: a line's style number picks its pen style and
// dash pattern, a brush sign's main sign picks its brush style, and the colour
// palette names the standard colours. The colour palette class is also the colour
// table of sign libraries and can be filled with a gradient.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "drawing/device_context.h"
#include "framework/persistent/tv_vardok.h"

// Colours are 0x00BBGGRR (red in the low byte).
// A system colour constant (high byte 0x80, index in the low byte) becomes the RGB
// value of the standard scheme; plain colours stay.
qint32 ResolveVardokColor(qint32 AColor);
// The colour at x (0..1) of a gradient through the key colours; fewer than two keys
// raise "internal Error: 5253/310510".
qint32 GradientColor(const QList<qint32>& AKeys, double X);

class TVClass_UserPenStyleItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserPenStyleItem, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_UserPenStyleItem)

 public:
  void InitProperties() override;
  // Dash and gap in 1/100 mm.
  quint32 DashLen() const { return GetPVWord32(1); }
  void SetDashLen(quint32 V) { SetPVWord32(1, V); }
  quint32 SpaceLen() const { return GetPVWord32(2); }
  void SetSpaceLen(quint32 V) { SetPVWord32(2, V); }
};

class TVClass_UserPenStyleItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserPenStyleItems, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_UserPenStyleItem* AddPenStyleItem(quint32 ADashLen, quint32 ASpaceLen);
  TVClass_UserPenStyleItem* Item(qint32 Index) const {
    return dynamic_cast<TVClass_UserPenStyleItem*>(CollectionItemClass(Index));
  }
};

class TVClass_NamedPenStyle : public TV_Vardok {
  VARDOK_CLASS(TVClass_NamedPenStyle, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void SetUserClassName(const QString& V) override;
  qint32 GetImageIndex() const override { return 87; }

  QString EntryName() const { return GetPVString(1); }
  void SetEntryName(const QString& V) { SetPVString(1, V); }
  // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4, PS_NULL 5.
  quint32 WinPenStyle() const { return GetPVWord32(2); }
  void SetWinPenStyle(quint32 V) { SetPVWord32(2, V); }
  TVClass_UserPenStyleItems* UserPenStyleItems() const { return GetObjectAs<TVClass_UserPenStyleItems>(3); }
};

class TVClass_PenStylePalette : public TV_Vardok {
  VARDOK_CLASS(TVClass_PenStylePalette, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The entry at the line style number; nil when there is none.
  TVClass_NamedPenStyle* Entry(qint32 Index) const {
    return dynamic_cast<TVClass_NamedPenStyle*>(CollectionItemClass(Index));
  }
  TVClass_NamedPenStyle* AddPenStyle(const QString& AName, quint32 AWinStyle);
  QString GetPenStyleName(qint32 Index) const;
  qint32 GetPenStyleIndexByName(const QString& AName) const;
  // The six standard styles, named in the user language (entries there before go).
  void FillStandard();
};

class TVClass_NamedBrushStyle : public TV_Vardok {
  VARDOK_CLASS(TVClass_NamedBrushStyle, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_NamedBrushStyle)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return EntryName(); }

  QString EntryName() const { return GetPVString(1); }
  void SetEntryName(const QString& V) { SetPVString(1, V); }
  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, BS_PATTERN 3.
  quint32 WinBrushStyle() const { return GetPVWord32(2); }
  void SetWinBrushStyle(quint32 V) { SetPVWord32(2, V); }
  // HS_HORIZONTAL 0, HS_VERTICAL 1, HS_FDIAGONAL 2, HS_BDIAGONAL 3, HS_CROSS 4, HS_DIAGCROSS 5.
  quint32 WinBrushHatch() const { return GetPVWord32(3); }
  void SetWinBrushHatch(quint32 V) { SetPVWord32(3, V); }
  QString HatchResourceName() const { return GetPVString(4); }
  void SetHatchResourceName(const QString& V) { SetPVString(4, V); }
};

class TVClass_BrushStylePalette : public TV_Vardok {
  VARDOK_CLASS(TVClass_BrushStylePalette, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_NamedBrushStyle* Entry(qint32 Index) const {
    return dynamic_cast<TVClass_NamedBrushStyle*>(CollectionItemClass(Index));
  }
  TVClass_NamedBrushStyle* AddBrushStyle(const QString& AName, quint32 AWinBrushStyle, quint32 AWinBrushHatch,
                                         const QString& AHatchResourceName);
  QString GetBrushStyleName(qint32 Index) const;
  qint32 GetBrushStyleIndexByName(const QString& AName) const;
  // The brush of entry BrushStyle in SignColor: solid, hatched, an 8 x 8 pattern or
  // none, as the entry's brush style says. The context's text colour becomes
  // SignColor (a pattern's set bits) and, from style 2 on, its background colour
  // FullColor (a pattern's clear bits, a hatch's gaps); the previous colours are
  // answered for ReleaseStyleBrush. A style that is not an entry gives a null brush;
  // a pattern that cannot be found raises 2816 with its name.
  TDCBrush CreateStyleBrush(TVDeviceContext& DC, qint32 BrushStyle, qint32 FullColor, qint32 SignColor,
                            quint32& OldBKC, quint32& OldTextC) const;
  static void ReleaseStyleBrush(TVDeviceContext& DC, quint32 OldBKC, quint32 OldTextC);
  void FillStandard();

  static TDCBrush CreateHollowBrush() { return TDCBrush::Null(); }
  static TDCBrush CreateSolidBrush(qint32 AColor) { return TDCBrush::Solid(quint32(ResolveVardokColor(AColor))); }
  // Hollow for white when AWhiteToHollow is set, else solid.
  static TDCBrush CreateColorBrush(qint32 AColor, bool AWhiteToHollow);
};

class TVClass_NamedColor : public TV_Vardok {
  VARDOK_CLASS(TVClass_NamedColor, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_NamedColor)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  void SetUserClassName(const QString& V) override;
  qint32 GetImageIndex() const override { return 86; }

  QString EntryName() const { return GetPVString(1); }
  void SetEntryName(const QString& V) { SetPVString(1, V); }
  qint32 Color() const { return GetPVInt32(2); }
  void SetColor(qint32 V) { SetPVInt32(2, V); }
};

class TVClass_ColorPalette : public TV_Vardok {
  VARDOK_CLASS(TVClass_ColorPalette, TV_Vardok)

 public:
  void InitProperties() override;
  // An empty palette gets one entry "untitled" (colour 0); every entry's sort id
  // becomes its position.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1233); }
  qint32 GetImageIndex() const override { return 68; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_NamedColor* Entry(qint32 Index) const { return dynamic_cast<TVClass_NamedColor*>(CollectionItemClass(Index)); }
  TVClass_NamedColor* AddColor(const QString& AName, qint32 AColor);
  QString GetColorName(qint32 Index) const;
  qint32 GetColorIndexByName(const QString& AName) const;
  // 0 when Index is not an entry.
  qint32 GetColor(qint32 Index) const;
  qint32 GetColorIndexByColor(qint32 AColor) const;
  // Replaces the entries by ACount colours of the gradient through AKeys, named
  // "0x" + six upper-case hex digits + "h".
  void AddGradientColors(const QList<qint32>& AKeys, qint32 ACount);
  void FillStandard();
};

// The global palettes; nil outside core start and stop.
extern std::unique_ptr<TVClass_ColorPalette> GlobalColorPalette;
extern std::unique_ptr<TVClass_PenStylePalette> GlobalPenStylePalette;
extern std::unique_ptr<TVClass_BrushStylePalette> GlobalBrushStylePalette;
// Creates the three (when not there) and fills them with the standard entries, in
// the order colour, pen styles, brush styles.
void CreateGlobalPalettes();
void FreeGlobalPalettes();

// The 8 x 8 pattern bitmap of a hatch resource name (case ignored): bit set = sign
// colour. An unknown name gives a null bitmap.
QImage HatchPatternBitmap(const QString& AName);
