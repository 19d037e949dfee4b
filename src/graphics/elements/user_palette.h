#pragma once
// User palettes: named, user-edited collections of ready-made fill signs, colours, line
// types, fonts and symbols that editors apply to the selected element. Each palette is
// one "*.PAL" file of a folder the user chooses; core start loads every palette of that
// folder into the registry and makes one of them active. Files of the two older
// generations (a record-by-record palette, and the object form read with 8-bit texts)
// are converted on load.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "graphics/elements/graphic_basic.h"  // TVL_OType
#include "graphics/elements/palette_entries.h"
#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_ColorPalette;
class TVardokStringList;
class TVDeviceContext;

// The palette or library a picker shows. The user palettes' kinds carry fixed numbers;
// the others only need to differ.
enum TSignStyle : quint8 {
  sbsBitMap = 0,
  sbsVector = 1,
  sbsSymbol = 2,
  sbsColor = 3,
  sbsUniqueColor = 4,
  sbsLine = 5,
  sbsUsrFill = 7,
  sbsUsrLine = 8,
  sbsUsrFont = 9,
  sbsUsrSymb = 10,
  sbsUsrColor = 12,
};

class TVClass_UserPalette : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_UserPalette, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // PaletteName, or "untitled" when it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 85; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Reads the current form, the object form of version 2 (8-bit texts) and the
  // record-by-record palettes of versions 0 and 1; then loads the libraries the
  // entries name.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  QString PaletteName() const { return GetPVString(1); }
  void SetPaletteName(const QString& V) { SetPVString(1, V); }
  TVClass_GraphicSignPalette* GetSignPalette() const { return GetObjectAs<TVClass_GraphicSignPalette>(2); }
  TVClass_ColorPalette* GetColorPalette() const;
  TVClass_LinePalette* GetLinePalette() const { return GetObjectAs<TVClass_LinePalette>(4); }
  TVClass_FontPalette* GetFontPalette() const { return GetObjectAs<TVClass_FontPalette>(5); }
  TVClass_SymbolPalette* GetSymbolPalette() const { return GetObjectAs<TVClass_SymbolPalette>(6); }
  bool AssignBackColor() const { return GetPVBoolean(7); }
  void SetAssignBackColor(bool V) { SetPVBoolean(7, V); }
  bool AssignSignColor() const { return GetPVBoolean(8); }
  void SetAssignSignColor(bool V) { SetPVBoolean(8, V); }
  bool AssignSymbolOutLine() const { return GetPVBoolean(9); }
  void SetAssignSymbolOutLine(bool V) { SetPVBoolean(9, V); }

  // The file the palette came from or goes to.
  QString PaletteFileName;

  // ---- Entries by palette kind (0, empty or -1 for a style that names no palette) ----
  qint32 PaletteCount(TSignStyle ASgnStyle) const;
  void GetPaletteEntryNames(TSignStyle ASgnStyle, TVardokStringList& List) const;
  QString GetEntryNameByIdx(TSignStyle ASgnStyle, qint32 Index) const;
  // Compared with regard to case.
  qint32 GetEntryIndexByName(TSignStyle ASgnStyle, const QString& AName) const;

  // Loads the sign and symbol libraries the entries name, ignoring every failure.
  void CheckLoadSgnSymTabs() const;
  // Writes the palette to PaletteFileName.
  void SaveChanges();

  // ---- The entry at SelectedPaletteEntryIndex; nil (white for the colour) outside ----
  TVClass_GraphicSign* SelectedGraphicSign() const;
  qint32 SelectedColor() const;
  TVClass_Line* SelectedLine() const;
  TVClass_Font* SelectedFont() const;
  TVClass_GraphicSymbol* SelectedSymbol() const;
  // Applies the selected fill sign to DestSign: its definitions and pen width, and the
  // colours the assign options ask for. A symbol element takes no vector sign. False
  // when nothing was applied.
  bool SelectedGraphicSignToSign(TVClass_GraphicSign* DestSign, TVL_OType ObjType) const;

 private:
  // The palette of a user style; nil for any other style.
  TV_Vardok* PaletteOfStyle(TSignStyle ASgnStyle) const;
};

// Converts a record-by-record palette of the oldest file generation: name "USER", the
// first legacy palette of each kind gives the fill, line, font and symbol entries, each
// named "untitled"; the colours stay; every palette keeps at least one entry.
class TPALO_UserPals;
void ConvertLegacyUserPalette(const TPALO_UserPals& ALegacy, TVClass_UserPalette& APalette);

// The palettes loaded from the palette folder, in load order.
class TVRF_UserPalettesREG {
 public:
  // Loads every "*.PAL" of SearchPath (sorted, no sub-folders); files that do not load
  // are skipped. The palette whose name equals ActivePal, ignoring case, becomes
  // active (the last such); without any palette one default palette "USER.PAL" in
  // SearchPath is made, not written.
  void LoadPalettes(const QString& SearchPath, const QString& ActivePal);
  qint32 Count() const { return FPalettes.Count(); }
  // Paints the preview of entry SgnIdx of the palette or library the style names into
  // the device rectangle: white, and nothing more for an index outside the source or
  // a source that is not there. The sign, symbol and colour libraries are named by
  // their descriptors; UseDefaultVectorColor paints a library sign in its own colours.
  // Errors while painting are swallowed: a picker cell never stops its list.
  void DrawCell(TVDeviceContext& Cnvs, TSignStyle SgnStyle, const QString& TheSgnTable, const QString& TheSymTable,
                const QString& TheColTable, qint32 SgnIdx, bool UseDefaultVectorColor, const QRect& ARect) const;
  // Raises the list-index error outside 0 .. Count - 1.
  TVClass_UserPalette* Palette(qint32 Index) const { return FPalettes.At(Index); }

 private:
  TVardokObjectCollectionBase<TVClass_UserPalette> FPalettes;
};

// The registry and the active palette (one of its items); nil outside core start and stop.
extern std::unique_ptr<TVRF_UserPalettesREG> UserPalettesRegistry;
extern TVClass_UserPalette* ActiveUserPalette;
// The entry chosen in the palette window, the same for all five palettes.
extern qint32 SelectedPaletteEntryIndex;

// Core start: reads "Directory" and "Active" of "ChildWindows\GRFMAIN", "UserPalOpt" from
// the user settings and loads that folder's palettes.
void LoadUserPalettesAtStartup();
// Core stop: frees the registry with every palette.
void FreeUserPalettes();
