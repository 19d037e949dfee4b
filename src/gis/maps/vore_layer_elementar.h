#pragma once
// The base of every map layer: its stored settings (TVClass_VORE_LayerBasic) and the
// one kernel layer it builds and owns at run time. The layer kinds derive from
// TVClass_VORE_LayerElementar and build their kernel layer in DoBuildLayer. A failed
// build is no exception: the layer keeps error lines instead.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "gis/maps/vore_layer_types.h"
#include "framework/persistent/tv_vardok.h"

class TGISLayer;
class TGIS_LayerVector;
class TGIS_LayerPixel;
class TEGISViewer;
class TVClass_Database;
class TVClass_VORE_Map;
class TVClass_VORE_QuickSearchParams;

// A parameter text with the program-data folder inside it written as the root macro
// (collapse) or back (expand). Only that folder changes: the text is no path, so its
// addresses and separators stay as written.
QString ExpandRootMacroInText(const QString& AText);
QString CollapseRootMacroInText(const QString& AText);

class TVClass_VORE_LayerBasic : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_LayerBasic, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 316; }
  void TreeViewUI_RefreshChildNodes(bool WithExpand) override;

  // The kernel's parameter text as the kernel takes it: the root macro expanded and the
  // symbol-library folder written with each backslash as four.
  QString GetLayerConfigString() const;
  // Stores the text with the symbol-library folder written normally and the
  // program-data folder as the root macro.
  void SetLayerConfigString(const QString& AValue);
  TEGISLayerType GetLayerType() const { return TEGISLayerType(GetPVByte(2)); }
  void SetLayerType(TEGISLayerType AValue) { SetPVByte(2, quint8(AValue)); }
  // The kind of the first document file type equal to AType (case ignored); lt_SHP
  // when none is.
  void SetLayerTypeByADCType(const QString& AType);
  // The kind's short text in parentheses; empty for kinds without one.
  QString GetLayerTypeShortDescription() const;
  QString DisplayName() const { return GetPVString(3); }
  void SetDisplayName(const QString& V) { SetPVString(3, V); }
  bool Active() const { return GetPVBoolean(4); }
  void SetActive(bool V) { SetPVBoolean(4, V); }
  bool LegendExpanded() const { return GetPVBoolean(5); }
  void SetLegendExpanded(bool V) { SetPVBoolean(5, V); }
  quint8 Transparency() const { return GetPVByte(6); }
  void SetTransparency(quint8 V) { SetPVByte(6, V); }
  bool ObjectsSelectable() const { return GetPVBoolean(7); }
  void SetObjectsSelectable(bool V) { SetPVBoolean(7, V); }
  bool UseForMiniMap() const { return GetPVBoolean(10); }
  bool LabelsOnTop() const { return GetPVBoolean(13); }
  quint32 CodePage() const { return GetPVWord32(14); }
  void SetCodePage(quint32 V) { SetPVWord32(14, V); }
  QString GUID() const { return GetPVString(15); }
  TVClass_VORE_QuickSearchParams* GetQuickSearchParams() const;
};

// A function that answers a cached kernel layer for a hash; nil when there is none.
// The statement goes with its hash: the cache compares it before a layer is used.
using TOnRequestCacheLayer =
    std::function<std::unique_ptr<TGIS_LayerVector>(qint32 ALayerHash, const QString& AStatement)>;

class TVClass_VORE_LayerElementar : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_LayerElementar, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return GetDisplayName(); }
  qint32 GetImageIndex() const override { return 210; }
  QString GetUniqueCollectionItemName() const override { return GetDisplayName(); }
  void SetUniqueCollectionItemName(const QString& V) override { SetDisplayName(V); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  void TreeViewUI_CreateChildNodes() override;
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  // Each layer kind builds its kernel layer here; a kind that builds at once calls
  // LayerBuildFinished itself. The base builds nothing.
  virtual void DoBuildLayer(TEGIS_LoadMode ALoadMode);
  virtual void LayerBuildFinished(TObject* Sender);
  // Copies the stored settings into the kernel layer.
  virtual void AssignLayerParams();
  virtual void SetCurrentHotlinkMethodID(qint32 AValue) { FCurrentHotlinkMethodID = AValue; }
  // Copies the kernel layer's settings into the stored settings.
  virtual void GetLayerParamsFromGIS();
  virtual bool BeforeRefresh() { return false; }

  TVClass_VORE_LayerBasic* GetLayerBasic() const;
  // Starts a build: the layers' names made distinct, then DoBuildLayer (nothing in
  // layout mode for an inactive layer).
  void BuildLayer(TEGIS_LoadMode ALoadMode);
  TVClass_VORE_Map* ParentMap() const;
  TEGISViewer* GetGISView() const;
  TVClass_Database* GetMapDatabase() const;

  bool IsVectorLayer() const { return InLayerClass(VectorLayerTypes, GetLayerBasic()->GetLayerType()); }
  bool IsVardokQueryLayer() const { return GetLayerBasic()->GetLayerType() == lt_VardokQuery; }
  bool IsCrossSectionLayer() const { return GetLayerBasic()->GetLayerType() == lt_VardokVGF; }
  // A query layer that runs its query as a fixed group of objects (the query layer says).
  virtual bool IsVOMGroupLayer() const { return false; }

  // The kernel layer (owned); nil before a build and after a failed one.
  TGISLayer* TatukLayer() const { return FTatukLayer.get(); }
  // Takes the kernel layer over (a previous one is freed, taken out of its viewer first).
  void SetTatukLayer(std::unique_ptr<TGISLayer> ALayer);
  TGIS_LayerVector* AsVectorLayer() const;
  TGIS_LayerPixel* AsPixelLayer() const;
  bool GetCanSelect() const;

  bool GetActive() const { return GetLayerBasic()->Active(); }
  void SetActive(bool V) { GetLayerBasic()->SetActive(V); }
  QString GetDisplayName() const;
  void SetDisplayName(const QString& V);
  QString GetGUID() const override { return GetLayerBasic()->GUID(); }
  bool GetObjectsSelectable() const { return GetLayerBasic()->ObjectsSelectable(); }
  quint8 GetTransparency() const { return GetLayerBasic()->Transparency(); }

  // The error lines of the last build.
  QStringList& ErrorStack() { return FErrorStack; }
  QString GetErrorText() const { return FErrorStack.join(u'\n'); }
  bool GetHasLoadErrors() const;
  QString GetMsgLoadError() const;
  qint64 GetMillisecondsBuildTime() const { return FStartBuildTimeStamp.msecsTo(FFinalizeBuildTimeStamp); }
  void ReloadLayerParams();
  bool LoadedFromStream() const { return FLoadedFromStream; }

  qint32 CurrentHotlinkMethodID() const { return FCurrentHotlinkMethodID; }
  qint32 CurrentHotlinkCursorID() const { return FCurrentHotlinkCursorID; }
  void SetCurrentHotlinkCursorID(qint32 V) { FCurrentHotlinkCursorID = V; }
  // Fired when a build has finished (sender: the layer).
  std::function<void(TVClass_VORE_LayerElementar*)> OnLayerLoaded;
  TOnRequestCacheLayer OnRequestCacheLayer;
  // The object-id field the layer kinds determine.
  struct TObjectIDFieldInfo {
    QString FldName;
    qint32 FldIndex = -1;
  } ObjectIDInfo;

 protected:
  std::unique_ptr<TGISLayer> FTatukLayer;
  QStringList FErrorStack;
  bool FLoadedFromStream = false;
  TEGISViewer* FGISView = nullptr;
  qint32 FCurrentHotlinkMethodID = -1;
  qint32 FCurrentHotlinkCursorID = -1;
  QDateTime FStartBuildTimeStamp;
  QDateTime FFinalizeBuildTimeStamp;
};
