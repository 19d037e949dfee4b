#pragma once
// A site plan: located objects of one or more projects shown on a map sheet of a graphic
// document at a map scale. The plan is a model object; what it draws (symbols, labels, tag
// lines, the map frame with its grid, the legend) are ordinary elements of the document on
// layers that belong to the plan. TVClass_SitePlanParams holds the scale, the frame and the
// map's place on the page and computes the final frame and the automatic scale.

#include <QList>
#include <memory>
#include <QString>
#include <QStringList>

#include "graphics/document/site_plan_document.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/preview_paint_box.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_Graphic;
class TVClass_GraphicElementar;
class TVClass_GraphicObjects;
class TVClass_LegendItems;
class TVClass_ProjectList;
class TVClass_ProjectParams;
class TVClass_SitePlanObject;
class TVClass_SitePlanObjects;
class TVClass_Table;
class TVClass_VardokTree;
class TVClass_VQResult;
class TVDeviceContext;
class TSitePlanElementIndex;

// Why the plan is brought up to date. Only four values change what happens:
// ScaleChanged and DeleteObjects rebuild only objects that lost their label, OffsetFrame
// leaves the objects where they are, SitePlanStart does not mark the document changed.
enum TSitePlanChangeFlag : quint8 {
  sitecfl_SitePlanStart,
  sitecfl_ScaleChanged,
  sitecfl_DeleteObjects,
  sitecfl_AddObjects,
  sitecfl_CoordFrame,
  sitecfl_ChangeHemisphere,
  sitecfl_ChangeMeridian,
  sitecfl_OffsetFrame,
  sitecfl_OffsetObjects,
  sitecfl_SceneVisibleFlag,
  sitecfl_SceneAddDelete,
  sitecfl_SceneProperties,
  sitecfl_CalculationOptions
};

// The tool of the plan's preview map.
enum class TSitePlanMapToolType : quint8 { Zeiger = 0, ZoomIn = 1, ZoomOut = 2, Pan = 3 };

// The tree node under which the label options of the parameters are edited.
class TVClass_SiteplanCalculationOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SiteplanCalculationOptions, TV_Vardok)

 public:
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 117; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
};

// The scale and page placement of a site plan, and its final frame in world coordinates.
// World lengths become paper lengths (1/100 cm) as L x CoordFactor / (MapScale / 10000).
class TVClass_SitePlanParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlanParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  // "Scale / Position".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 185; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // One node: the calculation options.
  void TreeViewUI_CreateChildNodes() override;

  double MapScale() const { return GetPVReal(1); }
  void SetMapScale(double V) { SetPVReal(1, V); }
  double Meridian() const { return GetPVReal(2); }
  void SetMeridian(double V) { SetPVReal(2, V); }
  bool RoundMapLimits() const { return GetPVBoolean(3); }
  void SetRoundMapLimits(bool V) { SetPVBoolean(3, V); }
  double RoundStep() const { return GetPVReal(4); }
  void SetRoundStep(double V) { SetPVReal(4, V); }
  bool SouthernHemisphere() const { return GetPVBoolean(5); }
  void SetSouthernHemisphere(bool V) { SetPVBoolean(5, V); }
  bool CTPIgnoreLimits() const { return GetPVBoolean(6); }
  void SetCTPIgnoreLimits(bool V) { SetPVBoolean(6, V); }
  bool CTPIgnoreOverlapping() const { return GetPVBoolean(7); }
  void SetCTPIgnoreOverlapping(bool V) { SetPVBoolean(7, V); }
  quint16 CTPMaxTickLen() const { return GetPVWord16(8); }
  void SetCTPMaxTickLen(quint16 V) { SetPVWord16(8, V); }
  bool CTPTickToSymbolCenter() const { return GetPVBoolean(9); }
  void SetCTPTickToSymbolCenter(bool V) { SetPVBoolean(9, V); }
  qint32 XPosition() const { return GetPVInt32(10); }
  void SetXPosition(qint32 V) { SetPVInt32(10, V); }
  qint32 YPosition() const { return GetPVInt32(11); }
  void SetYPosition(qint32 V) { SetPVInt32(11, V); }
  bool KonfigurePage() const { return GetPVBoolean(12); }
  void SetKonfigurePage(bool V) { SetPVBoolean(12, V); }
  bool KonfigureProjection() const { return GetPVBoolean(13); }
  void SetKonfigureProjection(bool V) { SetPVBoolean(13, V); }
  bool CTPTextAlignToTick() const { return GetPVBoolean(14); }
  void SetCTPTextAlignToTick(bool V) { SetPVBoolean(14, V); }
  double MinRP() const { return GetPVReal(15); }
  void SetMinRP(double V) { SetPVReal(15, V); }
  double MaxRP() const { return GetPVReal(16); }
  void SetMaxRP(double V) { SetPVReal(16, V); }
  double MinHP() const { return GetPVReal(17); }
  void SetMinHP(double V) { SetPVReal(17, V); }
  double MaxHP() const { return GetPVReal(18); }
  void SetMaxHP(double V) { SetPVReal(18, V); }
  double CoordFactor() const { return GetPVReal(19); }
  void SetCoordFactor(double V) { SetPVReal(19, V); }
  bool DefineMapSize() const { return GetPVBoolean(20); }
  void SetDefineMapSize(bool V) { SetPVBoolean(20, V); }
  qint32 MapSizeX() const { return GetPVInt32(21); }
  void SetMapSizeX(qint32 V) { SetPVInt32(21, V); }
  qint32 MapSizeY() const { return GetPVInt32(22); }
  void SetMapSizeY(qint32 V) { SetPVInt32(22, V); }
  bool AutoFrame() const { return GetPVBoolean(23); }
  void SetAutoFrame(bool V) { SetPVBoolean(23, V); }
  QString MapScaleConstrains() const { return GetPVString(24); }
  void SetMapScaleConstrains(const QString& V) { SetPVString(24, V); }
  QString XCoordFieldName() const { return GetPVString(25); }
  void SetXCoordFieldName(const QString& V) { SetPVString(25, V); }
  QString YCoordFieldName() const { return GetPVString(26); }
  void SetYCoordFieldName(const QString& V) { SetPVString(26, V); }

  // The scale for a world range on the map size: the larger of both axes' rounded scales,
  // raised to the next allowed value of MapScaleConstrains times a power of ten.
  double CalculateMinScale(double AMinX, double AMaxX, double AMinY, double AMaxY) const;
  // The scale chosen in the quick view; false (nothing changed) for a value of 0 or below.
  bool SetQVCMapScale(double AValue);
  // The start chosen in the quick view: the final frame keeps its size.
  void SetQVCMapStart(double AMinX, double AMinY);
  // The allowed scale values of MapScaleConstrains, ascending; entries that are no
  // integer are left out.
  QList<qint64> AllowedScaleValues() const;

  // Not stored.
  std::unique_ptr<TVClass_SiteplanCalculationOptions> SiteplanCalculationOptions;
  double FinalMinR = 0, FinalMaxR = 0, FinalMinH = 0, FinalMaxH = 0;
  double FitFinalMinR = 0, FitFinalMaxR = 0, FitFinalMinH = 0, FitFinalMaxH = 0;
  double FitStepWide = 0;
  bool FinalValuesFited = false;
  bool QVScaleSetting = false;
  bool QVStartSetting = false;
};

class TVClass_SitePlan : public TV_Vardok,
                         public IVardokSceneProducer,
                         public IVardokLegendItemProducer,
                         public IVardokDocumentSitePlan {
  VARDOK_CLASS(TVClass_SitePlan, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override;
  // A plan filled from the layout overview is stored without its objects and projects.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  // SitePlanName, or "Site plan" without one.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 94; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The copy sits 1 cm further right and down and is started.
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) override;
  void BeforeDeleteCollectionItem(TV_Vardok* AItem, bool& AItemRemoved) override;
  // Objects, parameters and scenes, only while the plan is worked on.
  void TreeViewUI_CreateChildNodes() override;
  bool BuildParameterTree(TV_Vardok* APropVardok, qint32 APropID, TVClass_VardokTree* ATree,
                          QString& AInfoHint) override;
  void ChangeInternalDocumentLinks(TV_Vardok* AChangeInfo) override;

  // A scene added to the plan's scenes gets its layer.
  void SceneAdded(TV_Vardok* AScene) override;
  TVClass_LegendItems* LEGEND_GetItems() const override { return LegendItems(); }

  TVClass_SitePlanObjects* SitePlanObjects() const;
  TVClass_ProjectList* ProjectList() const;
  TVClass_SitePlanParams* SitePlanParams() const { return GetObjectAs<TVClass_SitePlanParams>(3); }
  TVClass_SitePlanScenes* SitePlanScenes() const { return GetObjectAs<TVClass_SitePlanScenes>(4); }
  QString SitePlanName() const { return GetPVString(5); }
  void SetSitePlanName(const QString& V) { SetPVString(5, V); }
  bool UseInLayoutOverview() const { return GetPVBoolean(6); }
  void SetUseInLayoutOverview(bool V) { SetPVBoolean(6, V); }
  TVClass_LegendItems* LegendItems() const;

  // ---- The document and the plan's place in it
  // The owning document; nil when the plan has none.
  TVClass_Graphic* GetGraphic() const;
  // The document's element list; nil without a document.
  TVClass_GraphicObjects* GetGraphicObjects() const;
  // Not inside the document's list of further site plans.
  bool IsMasterSitePlan() const;
  // In a layout, and filled from its query result.
  bool UsesLayoutOverviewObjects() const;

  // ---- Objects
  // Adds the object and loads its stored object; nil without a document or when its
  // registry row has no coordinates. Database and load errors reach the caller and leave
  // no object behind.
  TVClass_SitePlanObject* AddSitePlanObject(const TVClass_ProjectParams& AProjectParams, qint16 ALocID);
  // A layout-overview plan is refilled from the query result (emptied for nil).
  void ObjectsFromLayoutOverview(const TVClass_VQResult* AVOMObjects) override;
  // Refilled from the columns "PRJ_ID" and "LOCID" of the table; frame and update are the
  // caller's.
  void ObjectsFromTable(TVClass_Database* ADataBase, const TVClass_Table* AObjects);
  void ShowGeothermicSearchResult(TVClass_Database* ADatabase, const TVClass_Table& AObjects, const QString& AXField,
                                  const QString& AYField, double AX, double AY, double ADistance) override;
  // Every object without its stored object loads it; errors of single objects are
  // collected and raised together at the end.
  void LoadSitePlanObjects();
  // The elements on the object layers go, and all objects and projects are freed.
  void ClearSitePlan();
  // The calculated coordinates of every object for the current meridian.
  void TransGauss();
  void GetGenDataFieldNames(QStringList& AList) const;

  // ---- Life cycle
  void SitePlanStartStop();
  bool CanBreakoff() const;
  void BeforeDelete();

  // ---- Updates
  // The full update after a change.
  void CheckSitePlanObjects(TSitePlanChangeFlag AChangeFlag);
  // Frame, page, frame elements and the placement of all objects.
  void CheckSitePlanPositions(TSitePlanChangeFlag AChangeFlag);
  // Moves the whole map on the page.
  void SetSitePlanPosition(qint32 ANewPositionX, qint32 ANewPositionY);
  bool AllowPreparePage() const;
  void PreparePage();

  // ---- Frame and scale
  // Requested range := the objects' extent (0..1000 without objects), then FrameChanged.
  void SetFrameToObjectMax();
  void FrameChanged();
  void CalculateAutoScale();
  // The final frame, widened to the aspect of a fixed map size.
  void CalcMapFrame();
  // The final frame from the requested range: snapped to whole grid cells for a fixed
  // map size with a grid, else rounded to the rounding step.
  void CalcFinalFrame();
  // PlanLCMM, PlanHCMM from the final frame and the scale.
  void CalcPlanSize();
  // False exactly when the automatic grid fit applies.
  bool AllowRoundCorners() const;

  // ---- Quick view
  // The plan when it handles the quick-view site-plan scale element, else nil.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_ParametersChanged();
  void QView_DoPropChange(TV_Vardok* AConfig, qint32 ATheAction) override;

  // ---- Elements (site_plan_elements.cpp)
  // The scene's layer (all scenes for nil), made or renamed.
  void CheckSitePlanLayers(TVClass_SitePlanScene* AScene);
  // The plan's non-zero layer numbers of the scene kinds in the set, in scene order.
  QList<qint32> GetLayerNumbers(TVL_OTypes AKinds) const;
  // The scene goes with its layer and elements.
  void RemoveScene(TVClass_SitePlanScene* AScene);
  void BuildObjectElements(TVClass_SitePlanObject& AObject, TVDeviceContext* ACalcDC);
  void CheckRemoveSceneGraphicObjects(TVClass_SitePlanObject& AObject);
  void PlaceObjectElements(TVClass_SitePlanObject& AObject, TVDeviceContext* ACalcDC);
  void BuildFrameElements();
  void CollectLegendItems();
  // "$" and the object's location INVID; empty without its stored object.
  QString GetObjectElementName(const TVClass_SitePlanObject& AObject) const;
  void CheckSitePlanObjectsProperties();

  // ---- Preview map of the editor (site_plan_preview.cpp): pixels on a small canvas
  void ClearMap(TPreviewPaintBox& TheMap) const;
  // The preview scale and the objects' pixels; the objects' extent, the final frame and,
  // with PrevShowGitt, its rounding grid. (VX, VY) is the negative scroll position.
  void DrawMapFrame(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap);
  void DrawMapObjects(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap);
  // Zooms about the point; the bars move so that the point under the mouse stays.
  void MapZoom(TSitePlanMapToolType ActPntType, const QPoint& MPoint, TPreviewScrollBar& HorSB,
               TPreviewScrollBar& VerSB);
  // A coordinate that cannot be computed becomes 0.
  void CalcMapPositions(double AMinR, double AMinH, double AMaxH, double AScale);

  // ---- What the document asks (site_plan_elements.cpp)
  TSitePlanPagePlacement GetPagePlacement() const override;
  bool HasSitePlanObjects() const override;
  // Every scene's non-zero layer, in scene order.
  QList<qint32> GetLayerNumbers() const override;
  void FreePlacingWork() override;

  // Not stored.
  TVClass_SitePlanObjects* SaveSitePlanObjects = nullptr;
  TVClass_ProjectList* SaveProjectList = nullptr;
  bool PrevShowGitt = false;
  bool PrevShowNames = true;
  qint32 PlanLCMM = 0;
  qint32 PlanHCMM = 0;
  double MapScreenScale = 1.0;
  qint32 MapScaleFactor = 1;
  bool WorkStarted = false;

 private:
  // The stored object of the site-plan object, loaded and its names and coordinates read.
  void LoadObjectData(TVClass_Database& ADatabase, TVClass_SitePlanObject& AObject);
  // The elements of AName on the scenes' layers, in list order, into AFound.
  void CollectObjectElements(TV_Vardok* AFound, const TVClass_GraphicObjects& AList, const QString& AName,
                             const QString& ALayerIDs) const;
  // The element out of the object's list and out of the document.
  void DeleteObjectElement(TVClass_SitePlanObject& AObject, TVClass_GraphicObjects& AList,
                           TVClass_GraphicElementar* AElement);

  // The document's elements by name while a pass over all objects runs; nil otherwise.
  TSitePlanElementIndex* FElementIndex = nullptr;
};
