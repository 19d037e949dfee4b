#pragma once
// TVClass_GraphicElementar: the base class of every drawn element. Every concrete
// kind declares child 1, its position record (TVClass_GraphicBasic), and child 2,
// its settings, and stores its kind into the record once its properties are
// complete. The base adds the run-time state of drawing and editing, virtual
// operations with neutral answers that the kinds override, and the way up to the
// graphic, the enclosing group and the enclosing object frame: without such a
// parent every question gets a neutral answer. Settings objects inside an element
// find it as their nearest drawn ancestor (TV_Vardok::GetParentGraphicElementar).

#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_interfaces.h"
#include "graphics/primitives/draw_options.h"
#include "model/framework/tv_vardok.h"

#include <memory>

class TVDeviceContext;
class TVClass_GrfExpGroup;
class TWO_System;
class TVClass_Font;
class TVClass_Line;

// The process-wide interaction settings; this system only reads them.
struct TVL_GraphicInteractionSettings {
  quint32 SelectionColor = 0xC0C0C0;
  quint32 FixedSelectionColor = 0x50A7FF;
  quint32 SecondSelectionColor = 0xFF6060;
  quint32 SecondFixedSelectionColor = 0xFF0000;
  quint32 PositionPointColor = 0xFF0000;
  quint32 AnchorPointColor = 0x0000FF;
  bool ShowPositionPoint = false;
  bool ShowAnchorPoints = false;
  // Half the size of a selection handle in pixels.
  qint32 SelectionHandleSize = 3;
  // In world units.
  qint32 SnapTolerance = 20;
  bool WhiteFillsHollow = false;
  bool AutoScaledFillSigns = true;
  bool FillThroughClipRegion = true;
  qint32 SelectedUserPalettePage = 0;
};
const TVL_GraphicInteractionSettings& GraphicInteractionSettings();

// Asked of an element by the objects inside it.
class IVardokGraphicElementar {
 public:
  static constexpr const char* IID = "{B27E0D45-93A1-4F6C-8E2D-5A7C1B9F0E38}";
  // The editor frame of the element's position record.
  virtual TV_VardokClass GetPositionFrameClass() const = 0;

 protected:
  ~IVardokGraphicElementar() = default;
};

// An element's drawing recorded once for the screen: the recording covers
// (0, 0)-(Size) device units of the recording, ten per reference pixel.
struct TVL_ScreenBuffer {
  QPicture Picture;
  QSize Size;
};

// Bits of the options of fill and outline output.
enum : quint8 { SOO_Fill = 1, SOO_OutLine = 2, SOO_FillAndOutLine = 3 };

// What an element tells about its right-hand information area: none in the base.
struct TVL_RightInfo {
  qint32 Parameter = -1;
  QString Text;
  QRect Rectangle;
};

class TVClass_GraphicElementar : public TV_Vardok, public IVardokGraphicElementar {
  VARDOK_CLASS(TVClass_GraphicElementar, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  bool CollectionCompareItemID(QString& ID) override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  // ---- Run-time state (never stored) -------------------------------------------------
  quint32 SelectionColor = 0;
  // The extent, left, top, right, bottom in world units (RectLTRB form).
  QRect ExtR;
  // What to repaint when the element changes.
  QRect ScreenRefreshRectangle;
  bool WasVertMoved = false;
  bool IsMaster = false;
  bool CalcOK = false;
  quint8 CalcError = 0;
  qint32 InnerRight = 0, InnerBottom = 0;
  qint32 ScreenRealPictureBegin = 0, ScreenActTextBegin = 0, ScreenActTextEnd = 0, ScreenTextBlockHigh = 0,
         AlignedTextBlockTop = 0, RealMLineTextXWide = 0;
  bool HasSelectorContent = false;

  // ---- Access ---------------------------------------------------------------------------
  // Logs, data sequences and legends answer 1: a group calculates them after level 0.
  virtual quint8 CalculationLevel() const { return 0; }
  // Child 1; nil only for an element without position record.
  TVClass_GraphicBasic* Basic() const { return GetObjectAs<TVClass_GraphicBasic>(1); }
  // Child 2.
  virtual TV_Vardok* GraphicProperties() const { return GetObjectAs<TV_Vardok>(2); }
  bool FixedVertical() const { return !CanMoveV(); }
  void SetFixedVertical(bool V);
  bool FixedHorizontal() const { return !CanMoveH(); }
  void SetFixedHorizontal(bool V);
  // XPos, YPos, XWide, YWide as QRect's x, y, width and height.
  QRect ElementRectangle() const;
  // Stores the rectangle and recomputes the extent.
  virtual void SetElementRectangle(const QRect& R);
  // The element's font; nil for kinds without one.
  virtual TVClass_Font* Font() const { return nullptr; }
  // The element's outline pen; nil for kinds without one.
  virtual TVClass_Line* OutLine() const { return nullptr; }

  // ---- Position and style ----------------------------------------------------------------
  void SetElementPosition(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide);
  // A bounds rectangle (left, top, right, bottom): its width and height become the size.
  void SetElementPosition(const QRect& ABounds);
  // Also the layer, and the element becomes fixed.
  void SetBasicProperties(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide, quint8 ALayer);
  // After an interactive insert: size, both real sizes and the layer.
  void AfterInsert(qint32 AXWide, qint32 AYWide, double ARealSize, quint8 ALayer);
  void AddStyle(quint16 AStyle);
  // Clears the bits, and always bits 8 to 15 with them.
  void RemoveStyle(quint16 AStyle);
  bool IsFixed() const { return Style() & GBS_Fixed; }
  bool CanSelect() const { return !(Style() & GBS_NotSelectable); }
  bool CanMoveH() const { return Style() & GBS_MoveH; }
  bool CanMoveV() const { return Style() & GBS_MoveV; }
  bool CanScaleH() const { return Style() & GBS_ScaleH; }
  bool CanScaleV() const { return Style() & GBS_ScaleV; }
  bool CanDeleteInGroup() const { return Style() & GBS_DeleteInGroup; }
  virtual void AddStyleIncludeChilds(quint16 AStyle) { AddStyle(AStyle); }
  virtual void RemoveStyleIncludeChilds(quint16 AStyle) { RemoveStyle(AStyle); }
  // Kinds that keep style bits in step with their settings check them here.
  virtual void CheckStyle() {}
  // Sets the layer (only a selected element, when so asked).
  virtual void ChangeLayer(quint8 NewLayer, bool OnlyIfSelected);

  // ---- Extent and selection ----------------------------------------------------------------
  // ExtR from the position record, then the area to repaint.
  virtual void SetExtention();
  virtual QRect CalculateScreenRefreshRectangle() const { return ExtR; }
  // Selected, and either all layers are worked on or the element is on the active one.
  bool IsSelected(qint32 ActLayer, bool UseAllLayer) const;
  // The same asked of the graphic; false outside a graphic.
  bool IsSelected() const;
  // On a work layer, selectable, and the point hits the element.
  bool IsSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const;
  // The point lies in ExtR (left and top inclusive, right and bottom exclusive).
  virtual bool CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const;

  // ---- Drawing ----------------------------------------------------------------------------------
  // The drawing road of a page: the visibility rule, then DrawToDevice with a copy of
  // the options; answers the rule. Groups and frames draw their members here.
  virtual bool CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                         TVL_DrawOptions& DrawOpt);
  // The visibility rule: kind filter, visible layer, only-layer, only-selected,
  // the refresh rectangle against ClipRect, the graphic's layer output.
  bool NeedsDraw(const TVL_DrawOptions& DrawOpt) const;
  // The base drawing: generated drawing elements when the kind uses them (the
  // placeholder box while uncalculated), else fill and outline, written into the
  // export group ParentClass when one is given.
  virtual void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                            TVL_DrawOptions& DrawOpt);
  // The element's own painting; nothing in the base.
  virtual void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                               TVL_DrawOptions& DrawOpt);
  // IntDrawToDevice through the screen buffer for the screen (recorded once in the
  // printer manner, then replayed stretched), directly for every other destination.
  void EMFDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt);
  // Renders the screen buffer into an image of the element's device size and copies
  // it with the block-transfer operation ARop to the element's device rectangle
  // moved by (OffsetX, OffsetY) world units. Nothing without a buffer.
  void OutBufferBMPToDevice(TVDeviceContext* DrawDC, const TWO_System& World, qint32 OffsetX, qint32 OffsetY,
                            qint32 Rop);
  // The element's device rectangle (ScreenRefreshRectangle through World) and that
  // rectangle moved by the offsets (world units).
  void GetElementOutRect(const TWO_System& World, qint32 OffsetX, qint32 OffsetY, QRect& ElementRect,
                         QRect& OutRect) const;
  // The placeholder box: the extent with a dotted one-pixel pen of ErrorCol and a
  // hollow brush; the context's pen and brush come back afterwards.
  void DrawErrorFaks(TVDeviceContext* DrawDC, const TWO_System& World, quint32 ErrorCol);
  // Fill and outline through the element's sign outline (SOO_ bits); an element
  // without one has nothing to fill or outline.
  void DrawSignOutlineToDevice(TVDeviceContext* DrawDC, const TWO_System& World, TVL_DestType OutDest,
                               quint8 Options);
  void DrawSignOutlineToIO(TV_Vardok* ParentClass, const TWO_System& World, quint8 Options);
  // A new export block in the export group ParentClass with the element's extent,
  // layer and the name (the element's user class name when empty); nil without
  // export group. The element then writes its export elements into it.
  TVClass_GrfExpGroup* CheckExportBlock(TV_Vardok* ParentClass, const QString& AName);
  // Generated drawing elements: kinds that use them answer true and fill the list.
  virtual bool DRAW_UseDrawElements() const { return false; }
  virtual void DRAW_GetElementList(TV_Vardok* /*ElementList*/, const TWO_System& /*World*/, quint8 /*Layer*/) {}
  // Builds the generated elements in a temporary list below the graphic and draws them.
  void DRAW_DrawElementList(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                            const TVL_DrawOptions& DrawOpt);
  // CheckDraw of every element of the list, never as selected ones.
  void DRAW_RenderElementList(TV_Vardok* ElementList, TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                              const TWO_System& World, const TVL_DrawOptions& DrawOpt);
  // Inserts the element (not owned) when it passes the visibility rule.
  virtual void CreateOutPutCollection(const TVL_DrawOptions& DrawOpt, TV_Vardok* OutPutCollection);
  // Inserts the element (not owned) when its name equals AName ignoring case.
  virtual void FindElementsByName(const QString& AName, TV_Vardok* Collection);
  // With CopyAll on a visible layer, otherwise selected.
  bool CheckCopyToClipBoard(bool CopyAll) const;
  // Adds a copy of the element to GObjects when CheckCopyToClipBoard holds.
  virtual void DoCopyToClipBoard(bool CopyAll, TV_Vardok* GObjects);
  // The device rectangle of the element's position (left, top, right, bottom).
  QRect GetScreenRect(const TWO_System& World) const;
  const TVL_ScreenBuffer* ScreenBuffer() const { return FScreenBuffer.get(); }
  virtual void ClearScreenBuffer() { FScreenBuffer.reset(); }
  // Clears the screen buffer, recomputes the extent and marks it for repainting.
  virtual void CalcDraw(TVDeviceContext* CalcDC);
  void CalcDraw() { CalcDraw(nullptr); }
  void ElementarCalcDraw();
  // CalcDraw on the element's render canvas; nothing without one.
  void CalcDrawCanvas();

  // ---- Neutral operations the kinds override ----------------------------------------------------
  TV_VardokClass GetPositionFrameClass() const override;
  // Whether the user may delete the element.
  virtual bool BeforeUserDelete() { return true; }
  virtual bool LanguageChangedNeedsDATARefresh() const { return false; }
  virtual TVL_RightInfo GetRightInfo() const { return TVL_RightInfo(); }
  // The element's display name.
  virtual QString GetObjName() const { return QString(); }
  virtual void GetProtokoll(QStringList& /*AProtokoll*/) {}
  virtual quint8 GetDataSourceType() const { return 0; }
  virtual QString GetEmptyParameterTVName() const { return QString(); }
  virtual bool CanExportToExcel() const { return false; }
  virtual bool DisableMFrameObjektListWork() const { return false; }
  // Clears CalcOK, then the element pictures are made anew.
  virtual void SetParams();
  virtual void ClearElementPictures() {}
  virtual void CreateElementPictures() {}
  virtual bool MOUSE_DblClickHandled() { return false; }
  virtual void MFrameGetUsedObjects(TV_Vardok* /*AObjects*/) {}

  // ---- The way up -------------------------------------------------------------------------------
  bool GetGraphicInterface(IVardokGraphic*& AGraphic) const { return ParentSupports(AGraphic); }
  bool GetGraphicGroupInterface(IVardokGraphicGroup*& AGroup) const { return ParentSupports(AGroup); }
  bool GetObjectFrameInterface(IVardokObjectFrame*& AFrame) const { return ParentSupports(AFrame); }
  IVardokGraphic* Graphic() const;

  bool IsInLayout() const;
  bool PortalEnabled() const;
  bool InPrimaryCalc() const;
  void SetGraphBad();
  // The element's layer number and that layer's name (empty without a graphic).
  QString GetLayerName(qint32& ALayerNumber) const;
  qint32 GetGraphLayerNumber(const QString& AName) const;
  // The graphic's active layer; -1 without a graphic.
  qint32 GetGraphActLayer() const;
  bool AllLayerEnabled() const;
  bool ElementInVisibleLayer() const;
  bool ElementInSectionObjectLayer() const;
  bool ElementInSitePlanLayer() const;
  bool ElementInEmbeddedLayoutLayer() const;
  bool ElementInWorkLayer() const;
  // The element is a group with a member on a visible layer.
  bool ElementHasVisibleChilds() const;
  IVardokGraphicPage* GetGraphicPage() const;
  void AddRectToUpdNew(const QRect& ARect) const;
  void AddRectToUpdOld(const QRect& ARect) const;
  void ClearRectUpdNew() const;
  // The group's extent; false without a group.
  bool GroupINFO_ExtRectangle(QRect& AExtRect) const;
  TVClass_GraphicElementar* GroupFIND_ElementByIdent(quint8 AKind, const QString& ALayerName) const;
  void FrameCALC_ChildUpdated(TVL_PUType AUpdateType);

  // ---- Page ---------------------------------------------------------------------------------------
  qint32 GetGraphActPage() const;
  qint32 GetGraphMaxPage() const;
  qint32 GetGraphPageFX() const;
  qint32 GetGraphPageFY() const;

 protected:
  quint16 Style() const;

 private:
  std::unique_ptr<TVL_ScreenBuffer> FScreenBuffer;
};
