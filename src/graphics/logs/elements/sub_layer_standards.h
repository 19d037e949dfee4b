#pragma once
// The sub-layer part of a log's layer column: how the components of a layer
// (interbedded beds, admixtures, symbol components) are drawn, by the description
// standard of the object type. One settings subtree per standard family always
// exists; the chosen standard (ConfigType) decides which subtree answers the log
// element's questions. The log element and its picture builders do the drawing.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_LayerBorders;
class TVClass_LayerSignLevel;
class TVClass_Line;
class TVClass_SignOutLine;

enum TSubLayerConfigType : quint8 {
  slcft_empty = 0,
  slcft_wump = 1,
  slcft_korval = 2,
  slcft_g1 = 3,
  slcft_g3 = 4,
  slcft_r1 = 5,
  slcft_z1 = 6,
  slcft_jemen = 7,
  slcft_ENISO = 8,
  slcft_sep3 = 9,
  slcft_me = 10,
  slcft_OENB4400 = 11,
  slcft_ENISO002 = 12
};

// The component areas of one standard: whether they are drawn, the sign levels
// handed to the component pictures, their lines and their horizontal offset.
#define VARDOK_SUBLAYER_AREA_MEMBERS                                     \
 public:                                                                 \
  void InitProperties() override;                                        \
  QString GetUserClassName() const override { return GetMsgText(3194); } \
  qint32 GetImageIndex() const override { return 63; }                   \
  quint16 GetClassChangeMsg() const override { return 203; }             \
  bool DrawLayers() const { return GetPVBoolean(1); }                    \
  void SetDrawLayers(bool V) { SetPVBoolean(1, V); }                     \
  TVClass_LayerSignLevel* LayerSignLevel() const;                        \
  TVClass_LayerBorders* LayerBorders() const;                            \
  qint16 XOffset() const { return GetPVInt16(4); }                       \
  void SetXOffset(qint16 V) { SetPVInt16(4, V); }

class TVClass_SubLayersWUMPLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersWUMPLayers, TV_Vardok)
  VARDOK_SUBLAYER_AREA_MEMBERS
};
class TVClass_SubLayersG1Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG1Layers, TV_Vardok)
  VARDOK_SUBLAYER_AREA_MEMBERS
};
class TVClass_SubLayersG3Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG3Layers, TV_Vardok)
  VARDOK_SUBLAYER_AREA_MEMBERS
};
class TVClass_SubLayersR1Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersR1Layers, TV_Vardok)
  VARDOK_SUBLAYER_AREA_MEMBERS
};
class TVClass_SubLayersZ1Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersZ1Layers, TV_Vardok)
  VARDOK_SUBLAYER_AREA_MEMBERS
};

// The symbol components of a standard: whether they are drawn, the outline and sign
// of their boxes, box size and horizontal offset.
#define VARDOK_SUBLAYER_SYMBOL_MEMBERS                                   \
 public:                                                                 \
  void InitProperties() override;                                        \
  QString GetUserClassName() const override { return GetMsgText(3193); } \
  qint32 GetImageIndex() const override { return 19; }                   \
  quint16 GetClassChangeMsg() const override { return 201; }             \
  void TreeViewUI_CreateChildNodes() override;                           \
  bool DrawSymbols() const { return GetPVBoolean(1); }                   \
  void SetDrawSymbols(bool V) { SetPVBoolean(1, V); }                    \
  TVClass_SignOutLine* SymbolSignOutLine() const;                        \
  qint16 XWide() const { return GetPVInt16(3); }                         \
  void SetXWide(qint16 V) { SetPVInt16(3, V); }                          \
  qint16 YWide() const { return GetPVInt16(4); }                         \
  void SetYWide(qint16 V) { SetPVInt16(4, V); }                          \
  qint16 XOffset() const { return GetPVInt16(5); }                       \
  void SetXOffset(qint16 V) { SetPVInt16(5, V); }

class TVClass_SubLayersWUMPSymbols : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersWUMPSymbols, TV_Vardok)
  VARDOK_SUBLAYER_SYMBOL_MEMBERS
};
class TVClass_SubLayersZ1Symbols : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersZ1Symbols, TV_Vardok)
  VARDOK_SUBLAYER_SYMBOL_MEMBERS
};

#undef VARDOK_SUBLAYER_AREA_MEMBERS
#undef VARDOK_SUBLAYER_SYMBOL_MEMBERS

class TVClass_SubLayersWUMP : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersWUMP, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SubLayersWUMPSymbols* SubLayersWUMPSymbols() const;
  TVClass_SubLayersWUMPLayers* SubLayersWUMPLayers() const;
};

class TVClass_SubLayersZ1 : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersZ1, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SubLayersZ1Symbols* SubLayersZ1Symbols() const;
  TVClass_SubLayersZ1Layers* SubLayersZ1Layers() const;
};

class TVClass_SubLayersG3 : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG3, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SubLayersG3Layers* SubLayersG3Layers() const;
};

class TVClass_SubLayersR1 : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersR1, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SubLayersR1Layers* SubLayersR1Layers() const;
};

// Interbedding of the KORVAL standard: how many components, above which share, and
// the block height of a repeated interbedded layer (world units).
class TVClass_SubLayersKORVALParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersKORVALParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3219); }
  quint16 GetClassChangeMsg() const override { return 203; }

  quint8 MaxAnzahl() const { return GetPVByte(1); }
  void SetMaxAnzahl(quint8 V) { SetPVByte(1, V); }
  quint8 MinProzent() const { return GetPVByte(2); }
  void SetMinProzent(quint8 V) { SetPVByte(2, V); }
  quint16 MinBlockHeight() const { return GetPVWord16(3); }
  void SetMinBlockHeight(quint16 V) { SetPVWord16(3, V); }
};

class TVClass_SubLayersKORVALLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersKORVALLines, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1164); }
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 201; }

  // Alternating beds, a sequence, mixed rock.
  TVClass_Line* Wechselfolge() const;
  TVClass_Line* Abfolge() const;
  TVClass_Line* Mischgestein() const;
};

class TVClass_SubLayersKORVAL : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersKORVAL, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3219); }
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_SubLayersKORVALParams* SubLayersKORVALParams() const;
  TVClass_SubLayersKORVALLines* SubLayersKORVALLines() const;
};

class TVClass_SubLayersG1InterbeddingParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG1InterbeddingParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5866); }
  quint16 GetClassChangeMsg() const override { return 203; }

  quint8 MaxAnzahl() const { return GetPVByte(1); }
  void SetMaxAnzahl(quint8 V) { SetPVByte(1, V); }
  quint16 MinBlockHeight() const { return GetPVWord16(2); }
  void SetMinBlockHeight(quint16 V) { SetPVWord16(2, V); }
};

class TVClass_SubLayersG1InterbeddingLines : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG1InterbeddingLines, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1164); }
  qint32 GetImageIndex() const override { return 87; }
  quint16 GetClassChangeMsg() const override { return 201; }

  // The line of all three interbedding kinds.
  TVClass_Line* Wechselfolge() const;
};

class TVClass_SubLayersG1Interbedding : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG1Interbedding, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5866); }
  qint32 GetImageIndex() const override { return 180; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_SubLayersG1InterbeddingParams* SubLayersG1InterbeddingParams() const;
  TVClass_SubLayersG1InterbeddingLines* SubLayersG1InterbeddingLines() const;
};

class TVClass_SubLayersG1 : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayersG1, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_SubLayersG1Layers* SubLayersG1Layers() const;
  TVClass_SubLayersG1Interbedding* SubLayersG1Interbedding() const;
};

class TVClass_SubLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SubLayers, TV_Vardok)

 public:
  void InitProperties() override;
  // The help ids of the whole subtree.
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 44; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The subtree of the chosen standard, while sub-layers are drawn; G1 always shows
  // its interbedding.
  void TreeViewUI_CreateChildNodes() override;

  bool DrawSubLayers() const { return GetPVBoolean(1); }
  void SetDrawSubLayers(bool V) { SetPVBoolean(1, V); }
  TSubLayerConfigType ConfigType() const { return static_cast<TSubLayerConfigType>(GetPVByte(2)); }
  void SetConfigType(TSubLayerConfigType V) { SetPVByte(2, V); }
  TVClass_SubLayersWUMP* SubLayersWUMP() const;
  TVClass_SubLayersKORVAL* SubLayersKORVAL() const;
  TVClass_SubLayersG1* SubLayersG1() const;
  TVClass_SubLayersG3* SubLayersG3() const;
  TVClass_SubLayersR1* SubLayersR1() const;
  TVClass_SubLayersZ1* SubLayersZ1() const;

  // The standard of an object-type code (any case); slcft_empty for any other code.
  void SetConfigTypeByDesc(const QString& ADesc);
  // Sets the standard from the code and answers it.
  TSubLayerConfigType GetConfigTypeByDesc(const QString& ADesc);
  // An empty line, then "display name [code]" of each listed standard's object type
  // that the global definitions hold. The index of the (last) line of the current
  // standard; 0 when none.
  qint32 GetConfigTypeList(QStringList& AList) const;

  // ---- Answers of the chosen standard ----
  bool DrawAreaComponents() const;
  qint32 AreaXOffset() const;
  TVClass_LayerBorders* AreaLayerBorders() const;
  bool DrawSymbolComponents() const;
  TVClass_SignOutLine* SymbolSignOutLine() const;
  qint32 SymbolXOffset() const;
  qint32 SymbolXWide() const;
  qint32 SymbolYWide() const;

 private:
  // The area and symbol children of the chosen standard; nil where it has none.
  TV_Vardok* AreaSettings() const;
  TV_Vardok* SymbolSettings() const;
};
