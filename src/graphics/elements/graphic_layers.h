#pragma once
// Drawing layers: every element carries a layer number; the graphic keeps its named
// layers with their options, the active layer and the all-layers switch, and builds
// from the list three tables by layer number: visible, shown on screen, printed.

#include <QString>
#include <QtGlobal>
#include <array>

#include "framework/persistent/tv_vardok.h"

// On which pages of a multi-page graphic a layer is shown.
enum TLayerPageVisibility : quint8 {
  vglpvi_AllPages = 0, vglpvi_ExceptFirstPage = 1, vglpvi_ExceptLastPage = 2, vglpvi_ExceptFirstLastPage = 3,
  vglpvi_FirstPageOnly = 4, vglpvi_LastPageOnly = 5,
};

// Bits of a layer's options.
enum TVL_LayerOption : quint8 {
  lyo_Visible = 0, lyo_NoScreen = 1, lyo_NoPrinter = 2, lyo_SectionObjectLayer = 3, lyo_SitePlanLayer = 4,
  lyo_QuickSetting = 5, lyo_EmbeddedLayoutLayer = 6,
};

using TVLO_LayerVisible = std::array<bool, 256>;

class TVClass_Layer : public TV_Vardok {
  VARDOK_CLASS(TVClass_Layer, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_Layer)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return Name(); }
  qint32 GetImageIndex() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TVardokVariant GetSortValue() const override;
  bool CollectionCompareItemID(QString& ID) override;

  quint8 Number() const { return GetPVByte(1); }
  void SetNumber(quint8 V) { SetPVByte(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  qint32 Options() const { return GetPVInt32(3); }
  void SetOptions(qint32 V) { SetPVInt32(3, V); }
  TLayerPageVisibility PageVisibility() const { return TLayerPageVisibility(GetPVByte(4)); }
  void SetPageVisibility(TLayerPageVisibility V) { SetPVByte(4, V); }
  bool Option(TVL_LayerOption ABit) const { return (quint32(Options()) >> ABit) & 1; }
  void SetOption(TVL_LayerOption ABit, bool V);
  bool Visible() const { return Option(lyo_Visible); }
  void SetVisible(bool V) { SetOption(lyo_Visible, V); }
  bool NoScreen() const { return Option(lyo_NoScreen); }
  void SetNoScreen(bool V) { SetOption(lyo_NoScreen, V); }
  bool NoPrinter() const { return Option(lyo_NoPrinter); }
  void SetNoPrinter(bool V) { SetOption(lyo_NoPrinter, V); }
  bool SectionObjectLayer() const { return Option(lyo_SectionObjectLayer); }
  void SetSectionObjectLayer(bool V) { SetOption(lyo_SectionObjectLayer, V); }
  bool SitePlanLayer() const { return Option(lyo_SitePlanLayer); }
  void SetSitePlanLayer(bool V) { SetOption(lyo_SitePlanLayer, V); }
  bool QuickSetting() const { return Option(lyo_QuickSetting); }
  void SetQuickSetting(bool V) { SetOption(lyo_QuickSetting, V); }
  bool EmbeddedLayoutLayer() const { return Option(lyo_EmbeddedLayoutLayer); }
  void SetEmbeddedLayoutLayer(bool V) { SetOption(lyo_EmbeddedLayoutLayer, V); }
  // The name as an identifier of at most 30 characters.
  QString DXFName() const;

  // A counter users of the layer may fill.
  qint32 ObjCount = 0;
};

class TVClass_Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_Layers, TV_Vardok)

 public:
  void InitProperties() override;
  // An empty list gets layer 1 "Layer 1"; then sorted by name and the tables built.
  void AfterInitProperties() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Layer* Layer(qint32 AIndex) const { return dynamic_cast<TVClass_Layer*>(CollectionItemClass(AIndex)); }
  qint32 IdxByNumber(qint32 LayerNumber) const;
  TVClass_Layer* ByNumber(qint32 LayerNumber) const;
  QString NameByNumber(qint32 LayerNumber) const;
  // Ignoring case; LayerNumber stays when there is no such layer.
  bool NumberByName(const QString& AName, qint32& LayerNumber) const;
  qint32 NumberByName(const QString& AName) const;
  TVClass_Layer* FindLayer(const QString& AName) const;
  // The smallest number 1..255 no layer uses; 0 when all are used.
  quint8 GetFirstFree() const;
  void CreateVisTab();
  TVClass_Layer* AddNewLayer(const QString& AName);
  TVClass_Layer* LayerNeeded(const QString& AName);
  // Frees the layer with the number; the tables stay as they were.
  void DeleteLayer(qint32 ALayerNumber);
  bool IsSectionObjectLayer(qint32 LayerNumber) const { return IsSpecialLayer(LayerNumber, lyo_SectionObjectLayer); }
  bool IsSitePlanLayer(qint32 LayerNumber) const { return IsSpecialLayer(LayerNumber, lyo_SitePlanLayer); }
  bool IsEmbeddedLayoutLayer(qint32 LayerNumber) const {
    return IsSpecialLayer(LayerNumber, lyo_EmbeddedLayoutLayer);
  }
  bool IsSpecialLayer(qint32 LayerNumber, qint32 Option) const;
  qint32 CountQVCLayers() const;
  bool HasQVCLayers() const { return CountQVCLayers() > 0; }

  TVLO_LayerVisible LayerVisTab{};
  TVLO_LayerVisible LayerScreenTab{};
  TVLO_LayerVisible LayerPrinterTab{};
  quint8 ChgLayer = 0;
};

class TVClass_GraphicLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicLayers, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 11; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_Layers* GetLayers() const { return GetObjectAs<TVClass_Layers>(1); }
  quint8 ActLayer() const { return GetPVByte(2); }
  void SetActLayer(quint8 V) { SetPVByte(2, V); }
  bool UseAllLayers() const { return GetPVBoolean(3); }
  void SetUseAllLayers(bool V) { SetPVBoolean(3, V); }
  // The layer of the name (made when missing) with its visibility; the tables are
  // rebuilt; with Activate it becomes the active layer.
  TVClass_Layer* LayerNeeded(const QString& AName, bool Visible, bool Activate);

  bool IsQVC = false;
  qint32 SelectedLayer = 0;
  qint32 ZoomToLayer = 0;
};
