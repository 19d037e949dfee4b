#pragma once
// The legend model: the items that drawing elements produce while they calculate (a
// text and the symbols drawn for it), their collection with the builders the
// producers call, the compaction that merges items showing the same symbols, and the
// layout of the items into rows and columns of a legend box. Lengths are world units.

#include <QRect>
#include <QString>
#include <QtGlobal>

#include "core/codes.h"
#include "core/log_picture_codes.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_GraphicLegend;
class TVClass_GraphicSymbol;
class TVClass_Line;
class TVClass_SignOutLine;
class TVClass_SingleSymbol;
class TVClass_String;

// What an item describes; a set of kinds is a byte mask, bit n for value n.
enum TLegendItemType : quint8 {
  legit_NotSpecified = 0,
  legit_LayerMainSign = 1,
  legit_LayerSubSign = 2,
  legit_Consistency = 3,
  legit_Samples = 4,
  legit_Groundwater = 5,
  legit_LayerComponent = 6,
  legit_MeasurementPoint = 7,
};

// A text drawn in place of a symbol.
class TVClass_SymbolText : public TV_Vardok {
  VARDOK_CLASS(TVClass_SymbolText, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 21; }
  bool UseRTFText() const { return GetPVBoolean(1); }
  void SetUseRTFText(bool V) { SetPVBoolean(1, V); }
  TVClass_String* SymbolString() const;
  QString SymbolStringValue() const;
  void SetSymbolStringValue(const QString& V);
};

// The legend text of a ground-water type; empty for a type without one.
QString GroundwaterLegendText(quint8 GWType);

// The symbols of one item in drawing order: sign outlines (a filled box), lines (a line
// through the box's middle), data-sequence symbols (a library symbol) and symbol texts.
class TVClass_LegendSymbols : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendSymbols, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 30; }
  // True when a data-sequence symbol shows the same library symbol: equal library
  // names (ignoring case) and numbers. Other symbol kinds are skipped.
  bool HasSymbol(const TVClass_SingleSymbol& SearchSymbol) const;
};

class TVClass_LegendItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendItem, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 186; }
  TVardokVariant GetSortValue() const override { return TVardokVariant(DrawOrder); }

  // After merging the text may hold several lines separated by CR LF.
  QString Text() const { return GetPVString(1); }
  void SetText(const QString& V) { SetPVString(1, V); }
  TVClass_LegendSymbols* LegendSymbols() const { return GetObjectAs<TVClass_LegendSymbols>(2); }
  TLegendItemType GetItemType() const { return static_cast<TLegendItemType>(GetPVByte(3)); }
  void SetItemType(TLegendItemType V) { SetPVByte(3, quint8(V)); }

  // Copies appended to the symbols.
  void AddLineFromSignOutLine(const TVClass_SignOutLine& ASignOutLine);
  void AddSignOutLineFromSignOutLine(const TVClass_SignOutLine& ASignOutLine);
  // Only the line when the fill sign is empty, else fill and outline.
  void AddCurveLegendSymbol(const TVClass_SignOutLine& ASignOutLine);
  // A copy of a data-sequence symbol.
  void AddSymbolLegendSymbol(const TV_Vardok& ASymbol);
  void AddLineLegendSymbol(const TVClass_Line& ALine);
  // The symbol as a data-sequence symbol of that size (-1: the box's width or height).
  void AddLegendSymbol(const TVClass_GraphicSymbol& ASymbol, qint16 XWide, qint16 YWide);
  // The first symbol is a symbol text.
  bool HasTextSymbol() const;
  // Appends a data-sequence symbol of that size and answers its symbol reference.
  TVClass_GraphicSymbol* AddDataSeqSymbol(qint16 XWide, qint16 YWide);

  // Run-time: the text extents set by the legend element's measuring, the rectangles
  // (relative to the legend box) set by the layout, the sort value.
  qint32 TextSizeX = 0;
  qint32 TextSizeY = 0;
  qint32 SymbolTextSizeX = 0;
  qint32 SymbolTextSizeY = 0;
  QRect SymbolRect;
  QRect TextRect;
  qint32 DrawOrder = 0;
};

class TVClass_LegendItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_LegendItems, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 GetImageIndex() const override { return 186; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_LegendItem* Item(qint32 Index) const {
    return dynamic_cast<TVClass_LegendItem*>(CollectionItemClass(Index));
  }
  TVClass_LegendItem* AddItem(const QString& AText, TLegendItemType AItemType);

  bool HasSymbol(const TVClass_SingleSymbol& SearchSymbol) const;
  bool HasTextSymbol() const;
  // Removes identical items (the last of them stays), sorts by text (equal texts keep
  // their order) and merges items with identical symbols into the first of them, whose
  // text then lists every distinct line once.
  void Compact();
  // Frees an earlier item identical to the last one. A list kept so while it is filled
  // holds one of each (the last), as Compact leaves it, without holding every repeat
  // meanwhile: a log of many layers of few signs.
  void DropEarlierCopyOfLast();
  void MergeIdenticalSymbols();
  // Lays the items out in the columns that fit ASizeX (in: available width, out: used
  // width) and the rows they need (ASizeY out); AMaxSizeX and AMaxSizeY are the largest
  // text extents. Sets every item's TextRect and SymbolRect.
  void CalculatePositions(const TVClass_GraphicLegend& ALegendStructure, qint32& ASizeX, qint32& ASizeY,
                          qint32 AMaxSizeX, qint32 AMaxSizeY);

  // ---- Builders: one item (or none) appended ----------------------------------------------
  // A sign outline whose sign is built from the legend sign and the library; returns it.
  TVClass_SignOutLine* AddSignOutLineItem(const QString& ItemText, TLegendItemType ItemType,
                                          const QString& SgnTabDesc, const TLegendSign& LegendSign);
  // Symbol Index of SymTabDesc of that size, filled and outlined with a copy of SignOutLine.
  void AddComponentLegendSymbol(const QString& SymTabDesc, const QString& ItemText, qint32 Index, qint16 XWide,
                                qint16 YWide, const TVClass_SignOutLine& SignOutLine);
  // One item for each reference that draws a mark (draw type neither 0 nor 42).
  void AddConsistencyLegendSymbol(const TConsistencyRefs& Consistency, const QString& SgnTabDesc,
                                  const TVClass_Line& LineType);
  // The filter symbol (0 of "$Sampletypes", 35 wide) filled with the well picture's sign.
  void AddFilterLegendSymbol(const TSVO_WellPic& WellPic, const QString& SgnTabDesc);
  // The sample's pictogram, 30 wide.
  void AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic, const QString& SgnTabDesc, const QString& SymTabDesc,
                             const TVClass_Line& LineType);
  // The ground-water mark of a picture's type and colour, its text in the language of the
  // translation type Language; types 8 and 9 add nothing.
  void AddGroundwaterLegendSymbol(quint8 GWType, qint32 GWColor, qint32 Language, const TVClass_Line& LineType,
                                  bool SymbolColorFromDictionary);

  // Run-time: the largest symbol-text extent of the items, set before the layout.
  qint32 TextSymbolX = 0;
  qint32 TextSymbolY = 0;
};
