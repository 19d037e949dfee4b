#pragma once
// TVClass_GraphicGroup: a drawn element that holds other elements (child 2, in
// painting order). Members keep absolute page coordinates; the group's rectangle is
// its own position record, widened by some operations to hold the members. Moving,
// resizing, selecting and copying the group take the members along. The same class
// is the base of the object frames, so it carries the frames' data operations with
// the answers of a plain group (nothing, false, nil), which the frames override.

#include <QImage>
#include <QList>
#include <vector>

#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_elementar.h"

class TVClass_GraphicObjects;

// The program's shared icons of groups and frames, by image index; the program fills it.
QList<QImage>& GraphicGroupIconImages();
// The graphic option that shows the icons of groups and frames at their top-left corner.
extern bool ShowGraphicGroupIcons;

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
  virtual void DATA_Clear(quint8 /*AFlag*/) {}
  virtual void DATA_ConnectToDrawElements() {}
  virtual void DATA_AllowAllLinkTypes() {}
  virtual void DATA_ObjectsChanged() {}
  virtual void DATA_Refresh() {}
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
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, TV_Vardok* AList) override;

 protected:
  // Scales every member to the group's new rectangle (left, top, right, bottom).
  void ScaleMembersTo(const QRect& ANewRect);
  // True while the group moves or updates its members: their notifications are ignored.
  bool FInParentUpdate = false;
  qint32 FMaxYBaseOffset = 0;
  mutable TFlexPages FFlexPages;

 private:
  // The members while embedded layouts are inserted; not owned.
  std::unique_ptr<std::vector<TV_Object*>> FObjectsBuffer;
};
