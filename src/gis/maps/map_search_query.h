#pragma once
// The search of a map: finds the shapes of the map's vector layers that meet an
// attribute condition and selects them all, steps through them one by one, or
// filters the layers so that only matching shapes stay visible. Every map owns one;
// the definition (with the layers and fields it needs) is persistent.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "gis/kernel/gis_layer.h"
#include "framework/persistent/tv_vardok.h"

class TEGISViewer;
class TGIS_LayerVector;
class TVClass_StringList;
class TVClass_VORE_Map;
class TVClass_VORE_LayerElementarVector;

enum TMapSearchExtent : quint8 { mse_MapExtent, mse_VisibleExtent };
enum TMapSearchMode : quint8 { msm_SelectAllMatches, msm_SelectSuccessively, msm_HideNotMatching };

class TVClass_VORE_MapSearchRequiredLayer : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSearchRequiredLayer, TV_Vardok)

 public:
  void InitProperties() override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  // The layer kind, stored only.
  quint8 LayerType() const { return GetPVByte(2); }
  void SetLayerType(quint8 V) { SetPVByte(2, V); }
  TVClass_StringList* FieldList() const;
};

class TVClass_VORE_MapSearchRequiredLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSearchRequiredLayers, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VORE_MapSearchRequiredLayer* Item(qint32 AIndex) const;
};

class TVClass_VORE_MapSearchQuery : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSearchQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override {}
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 90; }

  // Changing the extent kind, the mode or the condition restarts a successive search.
  TMapSearchExtent SearchExtentType() const { return TMapSearchExtent(GetPVByte(1)); }
  void SetSearchExtentType(TMapSearchExtent V);
  TMapSearchMode SearchMode() const { return TMapSearchMode(GetPVByte(2)); }
  void SetSearchMode(TMapSearchMode V);
  QString SearchCondition() const { return GetPVString(3); }
  void SetSearchCondition(const QString& V);
  TVClass_VORE_MapSearchRequiredLayers* RequiredLayers() const;
  bool MoveToResults() const { return GetPVBoolean(5); }
  void SetMoveToResults(bool V) { SetPVBoolean(5, V); }

  void AddRequiredLayer(const QString& ALayerName, const QStringList& AFieldList);
  void AddRequiredLayer(const QString& ALayerName, const QString& AFieldName) {
    AddRequiredLayer(ALayerName, QStringList{AFieldName});
  }
  // Which vector layers take part: none any more, or also the one of the display name
  // (raises 8131 when the map has no layer of that name).
  void ClearSearchLayerList();
  void AddSearchLayerByName(const QString& ALayerName);
  // The first vector layer with a field of the name; nil when none.
  TVClass_VORE_LayerElementarVector* GetLayerByFieldName(const QString& AFieldName) const;
  bool MoveToResultPossible() const { return SearchMode() != msm_HideNotMatching; }
  bool HasActiveFilters() const;
  TEGISViewer* GIS() const;

  // Runs the search in its mode; with ADoQueryChecks the required layers and fields are
  // checked first (message 8132 with the failure). A condition that cannot be read
  // raises before any selection changes.
  void DoSearch(bool ADoQueryChecks);

  TVClass_VORE_Map* ParentMap = nullptr;  // not owned
  QString ResultText() const { return FResultText; }
  qint32 ResultCount() const { return FResultCount; }
  qint32 PercentageDone() const { return FPercentageDone; }
  TGIS_Extent ResultExtent() const { return FResultExtent; }
  std::function<void(TVClass_VORE_MapSearchQuery*)> OnStatusChanged;

 private:
  struct TMatch {
    TGIS_LayerVector* Layer;
    qint32 Shape;
  };
  void CheckRequiredLayers();
  TGIS_Extent SearchExtent() const;
  // The shapes of the layer in the extent that meet the condition (checked for the layer).
  QList<qint32> Matches(TVClass_VORE_LayerElementarVector& ALayer, const TGIS_Extent& AExtent) const;
  void SelectAllMatches();
  qint32 SelectMatches(TVClass_VORE_LayerElementarVector& ALayer, const TGIS_Extent& AExtent);
  void SelectSuccessively();
  void ShowMatch();
  void HideNotMatching();
  void Restart() { FFirstSearch = true; }

  QString FResultText;
  qint32 FResultCount = 0;
  TGIS_Extent FResultExtent{-1, -1, -1, -1};
  bool FFirstSearch = true;
  QList<TMatch> FResults;
  qint32 FCursor = 0;
  qint32 FPercentageDone = -1;
};
