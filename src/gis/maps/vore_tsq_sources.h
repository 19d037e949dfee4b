#pragma once
// The inputs A and B of a topological operation: each source is either a layer
// source (shapes of a vector layer of the operation's map, chosen by selection,
// condition or all, optionally united into one) or a result link (the result of
// another operation of the same process). A layer source keeps what its search found.

#include <QString>
#include <functional>
#include <memory>

#include "gis/maps/vore_object_search.h"
#include "framework/persistent/tv_vardok.h"

class TGIS_LayerVector;
class TVardokStringList;
class TVClass_VORE_TopoOperation;

enum TTSQSourceType : quint8 { st_Layer = 0, st_ResultLink = 1 };

struct TTSQSourceTypeDesc {
  TTSQSourceType SourceType;
  qint32 ResID;
};

class TVClass_VORE_TSQLinkSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TSQLinkSource, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_TSQLinkSource)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return LinkName(); }
  qint32 GetImageIndex() const override { return 112; }

  QString LinkName() const { return GetPVString(1); }
  void SetLinkName(const QString& V) { SetPVString(1, V); }
  // The names of the other operations of the enclosing list, each with its operation.
  void GetPossibleLinkSources(TVardokStringList& AList) const;
};

class TVClass_VORE_TSQLayerSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TSQLayerSource, TV_Vardok)

 public:
  using TNotifyEvent = std::function<void(TVClass_VORE_TSQLayerSource* Sender)>;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 210; }
  // False while a search runs (message 8227).
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString LayerName() const { return GetPVString(1); }
  void SetLayerName(const QString& V) { SetPVString(1, V); }
  TTSQLayerSourceType SourceType() const { return TTSQLayerSourceType(GetPVByte(2)); }
  void SetSourceType(TTSQLayerSourceType V) { SetPVByte(2, V); }
  QString Condition() const { return GetPVString(3); }
  void SetCondition(const QString& V) { SetPVString(3, V); }
  TMergeMode MergeMode() const { return TMergeMode(GetPVByte(4)); }
  void SetMergeMode(TMergeMode V) { SetPVByte(4, V); }

  TNotifyEvent OnSearchResultAvailable;
  bool IsSearching() const { return FIsSearching; }
  bool Executed() const { return FExecuted; }
  bool AllowMerge() const { return FAllowMerge; }
  void SetAllowMerge(bool V) { FAllowMerge = V; }

  // The display names of the vector layers of the operation's map, each with its layer.
  void GetMapLayerNames(TVardokStringList& AList) const;
  // The kernel layer of the map's vector layer named LayerName (case ignored), looked
  // up at every call so that a rebuilt layer is never missed; nil without one.
  TGIS_LayerVector* SourceLayer() const;
  // Searches (on the calling thread); nothing without a source layer.
  void StartGetSourceObjects(bool AWaitForFinish);
  // Searches once per life: false when a result is already there.
  bool ExecuteIfNeeded();
  qint32 ResultCount() const { return FThreadResults->ResultCounter(); }
  bool HasMergedResult() const { return FThreadResults->HasGeneratedResult; }
  // The result shape at the index; raises the list's index error outside the result.
  TGISShapeRef GetResultObject(qint32 AIndex) const;
  // The layer merged shapes live in.
  const TGIS_LayerVector* MergedResultLayer() const { return FTempResLayer.get(); }

 private:
  TVClass_VORE_TopoOperation* Operation() const;
  void OnSearchFinished(TEGISObjectSearch* ASearch);
  void AnnounceResult();

  bool FExecuted = false;
  bool FIsSearching = false;
  bool FInWaitForFinishMode = false;
  bool FAllowMerge = true;
  std::unique_ptr<TEGISObjectSearch> FSearchThread;
  std::unique_ptr<TGIS_LayerVector> FTempResLayer;
  std::unique_ptr<TThreadResultObj> FThreadResults;
};

class TVClass_VORE_TSQSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TSQSource, TV_Vardok)

 public:
  void InitProperties() override;
  // "A: " for the first item, "B: " else, then the layer name or "Result reference".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  void TreeViewUI_CreateChildNodes() override;

  TTSQSourceType SourceType() const { return TTSQSourceType(GetPVByte(1)); }
  void SetSourceType(TTSQSourceType V) { SetPVByte(1, V); }
  TVClass_VORE_TSQLayerSource* GetVORE_TSQLayerSource() const { return GetObjectAs<TVClass_VORE_TSQLayerSource>(2); }
  TVClass_VORE_TSQLinkSource* GetVORE_TSQLinkSource() const { return GetObjectAs<TVClass_VORE_TSQLinkSource>(3); }

  static void GetSourceTypeNames(QStringList& AList);
  static TTSQSourceTypeDesc GetSourceTypeByName(const QString& AName);
  static QString GetSourceTypeNameByType(TTSQSourceType ASourceType);
};

class TVClass_VORE_TSQSources : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TSQSources, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The source at the index (0: A, 1: B); raises the list's index error for a missing one.
  TVClass_VORE_TSQSource* Source(qint32 AIndex) const;
};
