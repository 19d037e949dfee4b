#pragma once
// Named styles a user picks from: fill signs, line types, fonts and symbols, each a
// display name with one style object, and the four palettes that hold them. The
// palettes are children of a user palette; elements never point at an entry, they copy
// the chosen entry's style into their own. A palette is never empty: creating or
// loading one without entries gives it one "untitled" entry with the style's defaults.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_Font;
class TVClass_GraphicSign;
class TVClass_GraphicSymbol;
class TVClass_Line;

// The name shared by the entries: property 1 "EntryName". A plain C++ base: the entry
// classes themselves derive from TV_Vardok in the class tree.
class TVNamedEntryBase : public TV_Vardok {
 public:
  using inherited = TV_Vardok;
  void InitProperties() override;
  void InitHelp() override;
  // EntryName, or the entry kind's name when it is empty.
  QString GetUserClassName() const override;
  // An empty name stores "untitled".
  void SetUserClassName(const QString& AName) override;

  // Sign and symbol entries show the parts of their style as their children.
  void TreeViewUI_CreateChildNodes() override;

  QString EntryName() const { return GetPVString(1); }
  void SetEntryName(const QString& V) { SetPVString(1, V); }

 protected:
  // The message shown for an entry without name; 0 shows the empty name.
  virtual quint16 UnnamedMsg() const { return 0; }
  // The class of the style, child 2.
  virtual TV_VardokClass StyleClass() const { return nullptr; }
  virtual bool ShowStyleParts() const { return false; }
};

class TVClass_NamedGraphicSign : public TVNamedEntryBase {
  VARDOK_CLASS(TVClass_NamedGraphicSign, TVNamedEntryBase)

 public:
  qint32 GetImageIndex() const override { return 84; }
  TVClass_GraphicSign* GraphicSign() const;

 protected:
  TV_VardokClass StyleClass() const override;
  bool ShowStyleParts() const override { return true; }
  quint16 UnnamedMsg() const override { return 1561; }
};

class TVClass_NamedLine : public TVNamedEntryBase {
  VARDOK_CLASS(TVClass_NamedLine, TVNamedEntryBase)

 public:
  qint32 GetImageIndex() const override { return 87; }
  TVClass_Line* Line() const;

 protected:
  TV_VardokClass StyleClass() const override;
  quint16 UnnamedMsg() const override { return 1025; }
};

class TVClass_NamedFont : public TVNamedEntryBase {
  VARDOK_CLASS(TVClass_NamedFont, TVNamedEntryBase)

 public:
  qint32 GetImageIndex() const override { return 26; }
  TVClass_Font* Font() const;

 protected:
  TV_VardokClass StyleClass() const override;
  quint16 UnnamedMsg() const override { return 1022; }
};

class TVClass_NamedSymbol : public TVNamedEntryBase {
  VARDOK_CLASS(TVClass_NamedSymbol, TVNamedEntryBase)

 public:
  qint32 GetImageIndex() const override { return 19; }
  TVClass_GraphicSymbol* GraphicSymbol() const;

 protected:
  TV_VardokClass StyleClass() const override;
  bool ShowStyleParts() const override { return true; }
};

// What the four palettes share: a collection of one entry class that always holds an
// entry, whose sort positions are the list positions. A plain C++ base, as above.
class TVNamedPaletteBase : public TV_Vardok {
 public:
  using inherited = TV_Vardok;
  void InitProperties() override;
  // The palette's check, then the sort positions 1, 2, 3 ...
  void AfterInitProperties() override;
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVNamedEntryBase* Entry(qint32 Index) const {
    return dynamic_cast<TVNamedEntryBase*>(CollectionItemClass(Index));
  }
  // Appends an entry of the palette's class with its default style.
  TVNamedEntryBase* AddEntry(const QString& AName);
  // An empty palette gets one entry "untitled" with the style's defaults.
  void CheckMinOneEntry();

 protected:
  // The entry class; nil for the bare base.
  virtual TV_VardokClass EntryClass() const { return nullptr; }
};

class TVClass_GraphicSignPalette : public TVNamedPaletteBase {
  VARDOK_CLASS(TVClass_GraphicSignPalette, TVNamedPaletteBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(1172); }
  qint32 GetImageIndex() const override { return 30; }
  void CheckMinOneSign() { CheckMinOneEntry(); }
  TVClass_NamedGraphicSign* Item(qint32 Index) const {
    return dynamic_cast<TVClass_NamedGraphicSign*>(CollectionItemClass(Index));
  }

 protected:
  TV_VardokClass EntryClass() const override { return TVClass_NamedGraphicSign::StaticClass(); }
};

class TVClass_LinePalette : public TVNamedPaletteBase {
  VARDOK_CLASS(TVClass_LinePalette, TVNamedPaletteBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(1164); }
  qint32 GetImageIndex() const override { return 31; }
  void CheckMinOneLine() { CheckMinOneEntry(); }
  TVClass_NamedLine* Item(qint32 Index) const { return dynamic_cast<TVClass_NamedLine*>(CollectionItemClass(Index)); }

 protected:
  TV_VardokClass EntryClass() const override { return TVClass_NamedLine::StaticClass(); }
};

class TVClass_FontPalette : public TVNamedPaletteBase {
  VARDOK_CLASS(TVClass_FontPalette, TVNamedPaletteBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(3261); }
  qint32 GetImageIndex() const override { return 88; }
  void CheckMinOneFont() { CheckMinOneEntry(); }
  TVClass_NamedFont* Item(qint32 Index) const { return dynamic_cast<TVClass_NamedFont*>(CollectionItemClass(Index)); }

 protected:
  TV_VardokClass EntryClass() const override { return TVClass_NamedFont::StaticClass(); }
};

class TVClass_SymbolPalette : public TVNamedPaletteBase {
  VARDOK_CLASS(TVClass_SymbolPalette, TVNamedPaletteBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(2557); }
  qint32 GetImageIndex() const override { return 32; }
  void CheckMinOneSymbol() { CheckMinOneEntry(); }
  TVClass_NamedSymbol* Item(qint32 Index) const {
    return dynamic_cast<TVClass_NamedSymbol*>(CollectionItemClass(Index));
  }

 protected:
  TV_VardokClass EntryClass() const override { return TVClass_NamedSymbol::StaticClass(); }
};
