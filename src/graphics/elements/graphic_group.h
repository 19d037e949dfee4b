#pragma once
// TVClass_GraphicGroup: a drawn element that holds other elements (child 2, in
// painting order). Members keep absolute page coordinates; the group's rectangle is
// its own position record, widened by some operations to hold the members. Moving,
// resizing, selecting and copying the group take the members along. The same class
// is the base of the object frames, so it carries the frames' data operations with
// the answers of a plain group (nothing, false, nil), which the frames override.

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/legend_items.h"

class TVClass_Database;
class TVClass_GraphicObjects;
class TVClass_StringList;
class TVClass_Table;
class TVClass_VQSingleQueries;
class TVO_PortalData;

// The program's shared icons of groups and frames, by image index; the program fills it.
QList<QImage>& GraphicGroupIconImages();
// The graphic option that shows the icons of groups and frames at their top-left corner.
extern bool ShowGraphicGroupIcons;

// The kinds a group treats alike: logs, wells, samples and data sequences compete for
// master; those and depth scales, ground-water columns, variable texts, symbol logs,
// variable pictures and reports are depth-bound; depth scales, ground-water columns and
// symbol logs take the group's height (and do not count when it is fitted to its
// members); the single- and multi-object frames.
bool GroupMasterKind(const TVClass_GraphicElementar& AElement);
bool GroupDepthBoundKind(const TVClass_GraphicElementar& AElement);
bool GroupStretchedKind(const TVClass_GraphicElementar& AElement);
bool GroupFrameKind(const TVClass_GraphicElementar& AElement);

class TVClass_GraphicGroup : public TVClass_GraphicElementar, public IVardokGraphicGroup {
  VARDOK_CLASS(TVClass_GraphicGroup, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 62; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  TV_Vardok* TreeViewUI_DefaultClass() override;
  TV_VardokClass GetPositionFrameClass() const override { return TVFrame_SimpeGroupPos::StaticClass(); }
  QString GetObjName() const override;

  TVClass_GraphicObjects* GroupObjects() const;

  // ---- The frames' data operations: what a plain group answers ---------------------------------
  virtual bool GetDATA_DatabaseConnected() const { return false; }
  virtual void SetDATA_DatabaseConnected(bool /*Value*/) {}
  virtual bool GetDATA_ProjectConnected() const { return false; }
  virtual void SetDATA_ProjectConnected(bool /*Value*/) {}
  virtual bool GetDATA_AllowDatabaseConnection() const { return false; }
  virtual bool GetDATA_AllowProjectConnection() const { return false; }
  virtual bool CheckFrameElevationChange() { return false; }
  // Prepares an element newly made for the group; a new depth-bound element lets the
  // group choose its master anew.
  virtual void SetUpNewElementar(TVClass_GraphicElementar* NewElementar);
  // The image of the frame's icon; -1 (no icon) for a plain group.
  virtual qint32 GetIconImageIndex() const { return -1; }
  // A frame drops its objects and loaded results; with the flag set also the run-time
  // parameters of its frame queries.
  virtual void DATA_Clear(bool /*AClearFrameQueryParams*/) {}
  virtual void DATA_ConnectToDrawElements() {}
  // What a document's site plan takes over from a geothermic evaluation.
  struct TGeothermicResult {
    bool CreateSitePlan = false;
    QString SearchXField, SearchYField;
    double SearchX = 0, SearchY = 0;
    qint32 MaxDistance = 0;
    // The boreholes used ("%SEARCHRESULT" of the computed object); nil when it has none.
    TVClass_Table* SearchResult = nullptr;
    // The frame's database, where the boreholes are stored.
    TVClass_Database* Database = nullptr;
  };
  // A single-object frame on its database shows the geothermic evaluation at the point of
  // the name=value parameters: an object made for the database's object types is computed,
  // kept as the frame's run-time object and drawn while the frame is bound to that data,
  // and the frame is bound to its database again. False (nothing done) for other groups
  // and frames without a database. A failure leaves the frame's cache empty and passes on.
  virtual bool DATA_ShowGeothermicEvaluation(const TVClass_StringList& /*AParameters*/,
                                             TGeothermicResult& /*AResult*/) {
    return false;
  }
  virtual void DATA_AllowAllLinkTypes() {}
  virtual void DATA_ObjectsChanged() {}
  virtual void DATA_Refresh(bool /*AClearFrameQueryParams*/ = false) {}
  // Whether a single-object frame is linked to that object; false for other groups.
  virtual bool DATA_HasConnectedObject(const QString& /*AProjectID*/, qint16 /*AObjectID*/) const { return false; }
  // The object a multi-object frame shows as selected; nothing for other groups.
  virtual void DATA_SetFrameSelectedINVID(const QString& /*AInvid*/) {}
  // An object frame without data hides its members; a plain group always has data.
  virtual bool DATA_HasData() const { return true; }

  // ---- IVardokGraphicGroup ------------------------------------------------------------------------
  TVClass_GraphicObjects* GetGroupObjects() const override { return GroupObjects(); }
  bool GroupINFO_ExtRectangle(QRect& AExtRect) const override;
  TVClass_GraphicElementar* GroupFIND_ElementByIdent(quint8 AKind, const QString& ALayerName) const override;
  void FrameCALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) override;
  TVClass_ScaleParams* INFO_GetGroupScaleParams() const override { return INFO_GetScaleParams(); }
  // The first member of a master kind whose IsMaster is set.
  TVClass_GraphicElementar* CALC_GetFrameMaster() const override;
  qint32 CALC_GetFrameMaxYBaseOffset() const override { return FMaxYBaseOffset; }
  TFlexPages* CALC_GetFrameFlexPages() const override { return &FFlexPages; }
  bool EDIT_FrameExplose(qint32 AValue) override;

  // ---- Members ------------------------------------------------------------------------------------
  qint32 CountElementsByType(quint8 WhatType) const;
  // Frees the members of the kinds and numbers the others' sort ids 1 to n.
  void RemoveElementsByType(TVL_OTypes WhatTypes);
  // The first / last member not selected for the layer mode; nil when all are.
  TVClass_GraphicElementar* GetFirstUnSelected(qint32 ActLayer, bool UseAllLayer) const;
  TVClass_GraphicElementar* GetLastUnSelected(qint32 ActLayer, bool UseAllLayer) const;
  // A member of a log, well, samples or data-sequence kind.
  bool HasVerticalScaleElements() const;
  // Sets the members aside (not copies) while embedded layouts are inserted, and takes
  // them back; what was added in between is dropped from the list without being freed.
  void EMDLAYOUTS_SaveToBuffer();
  void EMDLAYOUTS_RestoreFromBuffer();
  // Minimum sizes from the members, widening the group to hold them; whether it grew.
  bool CalcMinLimits();

  // ---- Element operations that take the members along --------------------------------------------
  bool CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                 TVL_DrawOptions& DrawOpt) override;
  // The group's frame: silver corner strokes of 5 device pixels, and the icon.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void DrawIcon(TVDeviceContext* DrawDC, const TWO_System& World, qint32 IconPosWX, qint32 IconPosWY, qint32 ROP);
  void SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide, const QPoint& PositionPoint,
                        const std::vector<QPoint>& AnchorPoints) override;
  void DrawSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer, bool UseAllLayer) override;
  void SetSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer, bool UseAllLayer,
                    bool SetIt) override;
  void SetSelectionFlag(bool SetIt) override;
  qint32 CountSelected(qint32 ActLayer, bool UseAllLayer, TV_Vardok* AHolder) override;
  void DrawFaks(TVDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void MoveBy(qint32 ByX, qint32 ByY) override;
  void ResetMoveStatus() override;
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 MinWide) override;
  void CalcWorldCoord() override;
  void PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) override;
  bool PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) const override;
  void ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) override;
  void AddStyleIncludeChilds(quint16 AStyle) override;
  void RemoveStyleIncludeChilds(quint16 AStyle) override;
  void CreateOutPutCollection(const TVL_DrawOptions& DrawOpt, TV_Vardok* OutPutCollection) override;
  void FindElementsByName(const QString& AName, TV_Vardok* Collection) override;
  // Its own libraries, then every member's.
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;
  void DoCopyToClipBoard(bool CopyAll, TV_Vardok* GObjects) override;
  void ATTRIBUTES_Clear() override;
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList) override;

  // ---- Calculation, master element and frame data (group_calculation.cpp) -------------------------
  // Inside a frame the deepest depth-bound member of a master kind is calculated first
  // and the other depth-bound members follow it; a plain group calculates its members
  // one by one.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  // Elects the master: the deepest member of a master kind (the earlier one on equal
  // depth, none at depth 0); a new master makes every master-kind member uncalculated.
  // Nil and nothing changed without scale parameters.
  TVClass_GraphicElementar* CALC_SetFrameMaster() override;
  // Recalculates every depth-bound member other than the master (all of them without one).
  void UpdateChildsByMaster(TVDeviceContext* ACalcDC, TVClass_GraphicElementar* MasterEl);
  // Depth scales, ground-water columns and symbol logs take the group's top and height.
  void StretchElements();
  // A legend anchored to the bottom (and not the top) keeps its bottom edge and grows
  // upwards; the depth-bound columns above it end a row gap above its top, at whole
  // depth units of the frame's scale, so the legend never runs out of the frame.
  void FitBottomLegends(TVDeviceContext* CalcDC);
  // A member changed: its siblings are realigned unless the group itself caused it.
  void CALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType);
  void ParentUpdate(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType);
  // The largest header height of the log and well members, at least 0.
  void CALC_MaxYBaseOffset();
  // The depth interval and top offset (from the group's top) that a page of the frame
  // covers; untouched without scale parameters.
  void CALC_GetFramePageRange(qint32 PageNumber, double& StartDepth, double& EndDepth, qint32& YOffset) const;
  qint32 CALC_GetPageCount() const override;
  TFlexPages* CALC_GetFlexPages() const override { return &FFlexPages; }
  void CALC_CreateAllPictures() override;
  void CALC_CreateFramePictures() override { CALC_CreateAllPictures(); }
  double GetMaxTiefeParams() const override;
  // Takes scale and inclination from the fields of the frame's first object.
  void CALC_CheckScaleField() override;
  void SetScale(quint32 NewScale);
  void ResetStartOnDataSequence();
  // Run by the frames when their data is cleared.
  void ResetCalcState();
  // Level-0 members first (in reverse list order), then the others in list order.
  void PrepareLinkSorter();
  void SetGroupElementParams();
  bool INFO_NeedLegendReCalc() const override;
  bool INFO_NeedPrintReCalc() const override;
  bool DisableMFrameObjektListWork() const override;
  bool DATA_CanAppendData() const;
  bool RedrawAllMFrameDataSequences();
  bool ADCDataChanged(TV_Vardok* DataBase);
  // The scale quick view of a frame with depth-bound members.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  // The legends of the logs, the group's own and the legend members after a member was deleted.
  void LEGEND_CalcAfterElementDelete();
  // The members' legend items merged: layer main signs, sub-signs, components,
  // consistencies, measuring points, samples and ground water, each block compacted.
  void LEGEND_FinalCalculation() override;
  // The object count, the scale and its range, then every member's values.
  void INFO_AddGroupMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) override;
  // The members in parameter order (not owned); rebuilt by PrepareLinkSorter.
  std::vector<TVClass_GraphicElementar*> LinkSorter;

  // ---- Frame queries and the objects of a frame (group_frame_data.cpp) ----------------------------
  // The frame queries, the query helper and the project parameters: none in a plain group.
  virtual TVClass_VQSingleQueries* GetDATA_FrameQueries() const { return nullptr; }
  virtual TVClass_VQFrameQuery* GetDATA_QueryHelper() const { return nullptr; }
  virtual TVClass_ProjectParams* GetDATA_ProjectParams() const { return nullptr; }
  // Makes a query result the frame's objects; nothing (false) in a plain group.
  virtual bool DATA_ConnectDataClass(TV_Vardok* /*ADataClass*/, TVClass_VQSingleQuery* /*AVOMSingleQuery*/,
                                     quint8 /*AConnectOptions*/) {
    return false;
  }
  // The frame's object-manager query (not owned: the frame that sets it keeps it).
  TVClass_VQSingleQuery* DATA_VOMQuery() const { return FVOMQuery; }
  void SetDATA_VOMQuery(TVClass_VQSingleQuery* AQuery) { FVOMQuery = AQuery; }
  qint32 DATA_FrameQueryCount() const;
  // The data-source names of the frame queries, appended.
  void DATA_GetFrameQueryDataSources(QStringList& AList) const;
  void DATA_AddQueryDataSources(QStringList& AList) const override { DATA_GetFrameQueryDataSources(AList); }
  // "->UTQREP" (any case) names the object-manager query, else the frame query of the data source.
  TVClass_VQSingleQuery* DATA_GetSourceQuery(const QString& ASourceName) const override;
  void DATA_PortalParamsToFrameQueries(const TVO_PortalData* PortalData);
  // Fills the frame with its objects: the portal's object ids (only the first for a
  // single-object frame), else the result of the master frame query.
  void DATA_ExecuteMasterFrameQuery(TVClass_Database* DataBase, const TVO_PortalData* PortalData);
  void DATA_CheckExecuteMasterFrameQuery();
  void DATA_ConnectDataClassCalc(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery, quint8 AConnectOptions);
  void DATA_ConnectAndCalcDrawElements();

  // ---- Portal (portal_information.cpp) ------------------------------------------------------------
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override;
  QString PORTAL_RenderDiv(const TWO_System& World) override;
  // The frame queries no member uses (the master frame query aside) and the data
  // sources members use that no frame query has, then the members' own findings.
  void PORTAL_CheckGraphic(QStringList& Protocol) override;
  void PORTAL_CheckFrameQueries(QStringList& Protocol);
  // The group's merged legend items, which legends linked to the group collect.
  TVClass_LegendItems* LEGEND_GetItems() const override { return FLegendItems.get(); }

 protected:
  // Scales every member to the group's new rectangle (left, top, right, bottom).
  void ScaleMembersTo(const QRect& ANewRect);
  // True while the group moves or updates its members: their notifications are ignored.
  bool FInParentUpdate = false;
  qint32 FMaxYBaseOffset = 0;
  mutable TFlexPages FFlexPages;
  // Filled by the group's legend calculation; lives with the run-time data.
  std::unique_ptr<TVClass_LegendItems> FLegendItems;

 private:
  TVClass_VQSingleQuery* FVOMQuery = nullptr;
  // The columns a bottom legend shortened: their own bottom and the one it gave them, so
  // a later fit starts from the column as laid out (unless it was resized meanwhile).
  struct TLegendRoom {
    TVClass_GraphicElementar* Member;
    qint32 OwnBottom, FittedBottom;
  };
  std::vector<TLegendRoom> FLegendRoom;
  // While the group calculates with a master: that master, and what the members looked
  // like once the master's own notification had made them follow it (empty when not, or
  // when a member of another kind was calculated after that).
  struct TFollowedState {
    QPainter* Painter = nullptr;
    QSize DeviceSize;
    qint32 Dpi = 0;
    std::vector<QRect> Rects;
    bool operator==(const TFollowedState&) const = default;
  };
  TVClass_GraphicElementar* FCalculatingMaster = nullptr;
  std::optional<TFollowedState> FFollowed;
  TFollowedState FollowedState(const TVDeviceContext* ADC) const;
  // The members while embedded layouts are inserted; not owned.
  std::unique_ptr<std::vector<TV_Object*>> FObjectsBuffer;
};
