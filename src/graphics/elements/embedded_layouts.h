#pragma once
// The extension settings of a graphic (TVClass_GraphicExtConfig, child 11 of the
// graphic document): portal functions, extra parameters, the layout overview and the
// embedded layouts. An embedded layout (a layout snippet) names a layout file whose
// elements the graphic document loads onto a drawing layer of their own; this model
// resolves the snippet's file name, finds cycles and dependencies between snippets
// and collects the messages of a load. The loading itself is the document's.
//
// A snippet's file name is stored relative to the host graphic's file and resolves
// through the core's path rules: a name that would lead out of the program-data
// folder (when one is set) does not resolve (error 4401), so a stored layout never
// makes the program read a file elsewhere.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_StringList;
class TVClass_VardokCollection;

// The options of a snippet's drawing layer, bit by bit.
class TVClass_EmbeddedLayoutLayer : public TV_Vardok {
  VARDOK_CLASS(TVClass_EmbeddedLayoutLayer, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10424); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 210; }

  qint32 Options() const { return GetPVInt32(1); }
  void SetOptions(qint32 V) { SetPVInt32(1, V); }
  bool LayerVisible() const { return OptionBit(0); }
  void SetLayerVisible(bool V) { SetOptionBit(0, V); }
  bool LayerScreen() const { return OptionBit(1); }
  void SetLayerScreen(bool V) { SetOptionBit(1, V); }
  bool LayerPrinter() const { return OptionBit(2); }
  void SetLayerPrinter(bool V) { SetOptionBit(2, V); }
  bool LayerQuickSetting() const { return OptionBit(3); }
  void SetLayerQuickSetting(bool V) { SetOptionBit(3, V); }

 private:
  bool OptionBit(qint32 ABit) const { return (quint32(Options()) >> ABit) & 1u; }
  void SetOptionBit(qint32 ABit, bool V);
};

class TVClass_EmbeddedLayout : public TV_Vardok {
  VARDOK_CLASS(TVClass_EmbeddedLayout, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override { SetHelpClassID(10422); }
  QString GetUserClassName() const override;
  // 481 inactive; active 483 with a message, 482 without.
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 301; }
  // A copy carries its absolute file name.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // A pasted snippet: the loaded content of this one is removed first, and the file
  // name is stored relative to the new owner.
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  QString LayoutFileName() const { return GetPVString(1); }
  void SetLayoutFileName(const QString& V) { SetPVString(1, V); }
  bool IsActive() const { return GetPVBoolean(2); }
  void SetIsActive(bool V) { SetPVBoolean(2, V); }
  bool ForeGround() const { return GetPVBoolean(3); }
  void SetForeGround(bool V) { SetPVBoolean(3, V); }
  bool FitToDestination() const { return GetPVBoolean(4); }
  void SetFitToDestination(bool V) { SetPVBoolean(4, V); }
  TVClass_EmbeddedLayoutLayer* GetLayoutLayer() const { return GetObjectAs<TVClass_EmbeddedLayoutLayer>(5); }
  QString Name() const { return GetPVString(6); }
  void SetName(const QString& V) { SetPVString(6, V); }
  QString AbsoluteFileName() const { return GetPVString(7); }
  void SetAbsoluteFileName(const QString& V) { SetPVString(7, V); }
  bool AddFrameQueries() const { return GetPVBoolean(8); }
  void SetAddFrameQueries(bool V) { SetPVBoolean(8, V); }

  // FileName relative to the folder of the owning graphic's file; unchanged without one.
  QString GetRelativeLayoutFileName(const QString& FileName) const;
  // LayoutFileName resolved against the owning graphic's folder and canonicalised.
  // Raises 4401 (EC_IOError) for a name that leads out of the program-data folder.
  QString GetAbsoluteLayoutFileName() const;
  // AbsoluteFileName from GetAbsoluteLayoutFileName; a name that may not be resolved
  // leaves it empty and the error text in the messages.
  void RefreshAbsoluteLayoutFileName();
  // A snippet brought along by this one (directly or deeper) has the file; its own
  // file is not compared. Ignoring case.
  bool HasChildLayoutName(const QString& AbsoluteName) const;
  // This snippet's file, or one it brings along, is the file.
  bool DependingOn(const QString& AbsoluteName) const;
  void AddMessage(const QString& AMessage);
  // The own message followed by the messages of the snippets brought along.
  void BuildSummaryMessage();

  // ---- Run-time state of the last load (not stored) ----
  qint32 CurrentLayerID = -1;
  QString CurrentMessage;
  // Copies of the snippet file's own embedded layouts, filled by the loader.
  TVClass_VardokCollection* EmbeddedChildLayouts() const;
  qint32 ChildLayoutCount() const;
  TVClass_EmbeddedLayout* ChildLayout(qint32 AIndex) const;

 private:
  std::unique_ptr<TV_Vardok> FEmbeddedChildLayouts;
};

class TVClass_EmbeddedLayouts : public TV_Vardok {
  VARDOK_CLASS(TVClass_EmbeddedLayouts, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10422); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 480; }
  quint16 GetClassChangeMsg() const override { return 301; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The loaded content of a snippet goes before the snippet.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  qint32 LayoutCount() const;
  TVClass_EmbeddedLayout* Layout(qint32 AIndex) const;
  bool HasActiveLayouts() const;
  // The owning graphic's own file or one any snippet brings along (ignoring case).
  bool HasLayoutName(const QString& AbsoluteName) const;
  void RefreshAbsoluteLayoutFileNames();
};

class TVClass_EmbeddedLayoutsConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_EmbeddedLayoutsConfig, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_EmbeddedLayouts* GetEmbeddedLayouts() const { return GetObjectAs<TVClass_EmbeddedLayouts>(1); }
};

class TVClass_GraphicExtConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicExtConfig, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 70; }
  quint16 GetClassChangeMsg() const override { return 292; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // Portal, overview and embedded layouts only while they are switched on.
  void TreeViewUI_CreateChildNodes() override;

  bool EnablePortalFunctions() const { return GetPVBoolean(1); }
  void SetEnablePortalFunctions(bool V) { SetPVBoolean(1, V); }
  bool LayoutOverviewConfiguration() const { return GetPVBoolean(4); }
  void SetLayoutOverviewConfiguration(bool V) { SetPVBoolean(4, V); }
  bool EnableEmbeddedLayouts() const { return GetPVBoolean(6); }
  void SetEnableEmbeddedLayouts(bool V) { SetPVBoolean(6, V); }
  // The portal settings belong to the web configuration above this library; nil in a
  // program without it.
  TV_Vardok* GetVLGraphicPortalConfig() const { return GetObjectAs<TV_Vardok>(2); }
  TVClass_StringList* GetGraphicExtParameters() const;
  // The overview settings belong to the web configuration too (nil without it).
  TV_Vardok* GetLayoutOverviewConfig() const { return GetObjectAs<TV_Vardok>(5); }
  TVClass_EmbeddedLayoutsConfig* GetEmbeddedLayoutsConfig() const {
    return GetObjectAs<TVClass_EmbeddedLayoutsConfig>(7);
  }
};
