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
#include <QRegion>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TVDeviceContext;
class TVClass_GrfExpGroup;
class TLoadedSingleQueryResult;
class TVClass_MeasurementDescription;
class TVClass_ObjectTypeDefinitions;
class TVClass_ProjectParams;
class TVClass_Record;
class TVClass_VardokTree;

// Whose documents a picture shows.
enum TGraphPictureADCLink : quint8 { gpadcl_database = 0, gpadcl_project = 1, gpadcl_location = 2, gpadcl_invid = 3 };

// What a picture of documents holds of them: the key of their set in the graphic's
// documents cache, the documents chosen (a document list, made when first filled),
// the ids named that the set does not hold, and the text of the last problem.
class TADCPictureLogPages;
struct TADCGraphicADCs {
  QString ActProblem;
  QString ADCObjectsPRJID;
  QString ADCObjectsINVID;
  std::unique_ptr<TV_Vardok> ADCList;
  QStringList ForeignADCIDs;
  // The page images of a picture log of these documents; made on first use.
  std::shared_ptr<TADCPictureLogPages> PictureLogPages;

  // (picture_log_pages.cpp) Empties the texts, the documents and the ids, and frees the
  // picture-log pages but not their header.
  void Clear();
  // Frees the picture-log pages and their header.
  void ClearPictureLogPages();
  TADCPictureLogPages& PictureLogPagesNeeded();
  // Drops the documents whose type is no image format.
  void KeepImagesOnly();
  // Drops the documents whose prepared picture is no image or has no width or height.
  void RemoveEmptyPictures();
  // Turns the prepared images by their picture-log angle.
  void RotateImages();
};
// The lines of an editor's selection box and the chosen one (-1 for none): what the
// editors fill and read, without the widget.
struct TComboBoxLines {
  QStringList Items;
  qint32 ItemIndex = -1;
  // The chosen line; empty when none is chosen.
  QString Text() const { return ItemIndex >= 0 && ItemIndex < Items.size() ? Items.at(ItemIndex) : QString(); }
};
class TWO_System;
class TVClass_Font;
class TVClass_Line;
class TVClass_SignOutLine;
class TVClass_GraphicSymbol;
class TVClass_GraphicObjectLink;
class TVClass_VLConditionLinks;
class TVClass_VLLinkParams;
class TVClass_LoadedVardokObject;
class TVClass_LinkMapItems;
class IVardokVOREMapLayout;
class TVClass_ScaleParams;
class TFlexPages;
class TVClass_QVC_ElementReferences;
class TSVO_DataSeqPics;

// The process-wide interaction settings; the drawing code only reads them, the host
// that keeps the user's choices sets them.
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
void SetGraphicInteractionSettings(const TVL_GraphicInteractionSettings& ASettings);

// An element's drawing recorded once for the screen: the recording covers
// (0, 0)-(Size) device units of the recording, ten per reference pixel.
struct TVL_ScreenBuffer {
  QPicture Picture;
  QSize Size;
};

// Bits of the options of fill and outline output; kinds with an open or closed
// contour (polylines) also take SOO_Closed and SOO_Open.
enum : quint8 { SOO_Fill = 1, SOO_OutLine = 2, SOO_FillAndOutLine = 3, SOO_Closed = 4, SOO_Open = 8 };

// What an element tells about its right-hand information area: none in the base.
class TVClass_GraphicElementar;
struct TVL_RightInfo {
  qint32 Parameter = -1;
  QString Text;
  QRect Rectangle;
  // The element that answered; set by the document, not owned.
  TVClass_GraphicElementar* Element = nullptr;
};

// The editor hint of the objects inside an element: they open on a double click.
class TVHint_DblClickSelect : public TV_Vardok {
  VARDOK_CLASS(TVHint_DblClickSelect, TV_Vardok)
};

// Why an element is not drawn as it should be: message numbers of the problem and its
// solution (0 for none) and their texts.
struct TVL_ProblemInfo {
  qint32 TheProblem = 0;
  qint32 TheLoesung = 0;
  QString TheProblemStr;
  QString TheLoesungStr;
};

class TVClass_GraphicElementar : public TV_Vardok, public IVardokGraphicElementar, public IVardokLegendItemProducer {
  VARDOK_CLASS(TVClass_GraphicElementar, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  bool CollectionCompareItemID(QString& ID) override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The element's own editor for itself; any object inside it is edited by
  // double-clicking it (TVHint_DblClickSelect).
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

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
  // The element's fill and outline (shapes), symbol, data-source link (variable
  // texts), condition links and map layout (pictures); nil for kinds without them.
  virtual TVClass_SignOutLine* SignOutLine() const { return nullptr; }
  virtual TVClass_GraphicSymbol* Symbol() const { return nullptr; }
  virtual TVClass_GraphicObjectLink* GraphicObjectLink() const { return nullptr; }
  virtual TVClass_VLConditionLinks* ConditionLinks() const { return nullptr; }
  virtual IVardokVOREMapLayout* VOREMapLayout() const { return nullptr; }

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
  // The area the placeholder box marks: the extent, for a column stretched over its
  // frame the rows of the frame's master.
  QRect PlaceholderRect() const;
  // ---- Fill and outline (element_fill_outline.cpp) ----------------------------------------
  // Fill and outline through the element's sign outline (SOO_ bits) onto the device: a
  // brush sign with its style brush; a vector sign on the printer and HTML by the
  // background colour and the library's fill of the contour region, on the screen and
  // for DXF by tiling the sign's pattern bitmap into the contour. An element without
  // sign outline has nothing to fill or outline. The context's state comes back on
  // every exit; an error of the contour goes on to the caller.
  void DrawSignOutlineToDevice(TVDeviceContext* DrawDC, const TWO_System& World, TVL_DestType OutDest,
                               quint8 Options);
  // The same as export elements: hatch, vector fill and contour, in an unnamed block of
  // their own when two or more of them apply.
  void DrawSignOutlineToIO(TV_Vardok* ParentClass, const TWO_System& World, quint8 Options);
  // The extent anew, then into the export group when one is given, else onto the device.
  void SimpleSignOutLineOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                            const TVL_DrawOptions& DrawOpt, quint8 Options);
  // The contour as a region, or none when it cannot be made. Base: for the printer and
  // HTML the extent in world units divided by ShadeFactor, the least divisor that
  // keeps every coordinate within +-32000; for the screen and DXF the device rectangle
  // of the extent, ShadeFactor 1.
  virtual std::optional<QRegion> GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                        qint32& ShadeFactor) const;
  // The contour with the pen and brush the caller selected; nothing in the base.
  virtual void DrawObjectContureToDevice(TVDeviceContext& /*DrawDC*/, const TWO_System& /*World*/,
                                         quint8 /*Options*/) {}
  // The contour and a solid hatch of it as export elements; nothing in the base.
  virtual void DrawObjectContureToIO(TV_Vardok* /*ParentClass*/, quint8 /*Options*/) {}
  virtual void DrawObjectHatchToIO(TV_Vardok* /*ParentClass*/) {}
  // The library's vector fill of the contour into a block "VARDOKSIGN" of the export group.
  void DrawObjectVectorFillToIO(TV_Vardok* ParentClass, const TWO_System& World);
  // Automatically scaled fill signs: allowed by the settings, and never for DXF.
  static bool CanUseAutoScaleSign(TVL_DestType OutDest);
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
  // The work with a device context on the element's render canvas; nothing without one.
  void WithRenderCanvas(const std::function<void(TVDeviceContext*)>& AWork);

  // ---- Neutral operations the kinds override ----------------------------------------------------
  TV_VardokClass GetPositionFrameClass() const override;
  // Whether the user may delete the element.
  virtual bool BeforeUserDelete() { return true; }
  virtual bool LanguageChangedNeedsDATARefresh() const { return false; }
  // What lies under MousePnt (world units) on APage: nothing in the base.
  virtual TVL_RightInfo GetRightInfo(qint32 /*APage*/, const QPoint& /*MousePnt*/) const { return TVL_RightInfo(); }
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

  // ---- Data of the enclosing object frame (element_data.cpp) ------------------------------------
  // Without a frame: nil, empty, 0 or false. Frames answer these themselves.
  virtual TVClass_MesdataInvidList* DATA_GetMesData() const;
  virtual QString GetDATA_ProjectID() const;
  virtual TVClass_Database* GetDATA_Database() const;
  virtual TVClass_LoadedVardokObject* GetDATA_FirstObject() const;
  virtual QString DATA_GetFrameObjectID() const;
  virtual qint32 GetDATA_ObjectCount() const;
  virtual QString DATA_GetSelectedObjectID() const;
  // IsMesPoint; both ids are cleared first.
  virtual bool DATA_GetFrameObjectInfo(qint32 AObjectIndex, QString& AObjectID, QString& AMesPointID) const;
  virtual void DATA_AddFrameObjectIDs(QStringList& AList) const;
  virtual QString DATA_GetObjectName(qint32 AObjectIndex) const;
  virtual QString DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) const;
  virtual TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const;
  TVClass_LoadedVardokObject* DATA_GetObject() const { return DATA_GetObject(0); }
  virtual TVClass_LoadedVardokObject* DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID);
  // Nil unless the element has a database.
  virtual TVClass_LoadedVardokObject* DATA_GetDBVardokObject() const;
  virtual void DATA_AddQueryDataSources(QStringList& AList) const;
  virtual TVClass_VQSingleQuery* DATA_GetSourceQuery(const QString& ASourceName) const;
  // Renames a frame query the element uses as data source (AOldName to ANewName), or,
  // with a list, adds the names of the frame queries it uses. Groups pass it on to their members.
  virtual void DATA_HandleFrameQueryNames(const QString& /*AOldName*/, const QString& /*ANewName*/,
                                          QStringList* /*AList*/) {}
  QString GetDATA_DatabaseName() const;
  bool DATA_GetFrameObjectIdent(qint32 AObjectIndex, QString& AObjectID) const;
  QString DATA_GetMesPointINVID(qint32 AObjectIndex = 0) const;
  TVClass_LoadedVardokObject* DATA_NeedObject(qint32 AObjectIndex) const;
  TVClass_LoadedVardokObject* DATA_GetElementOrDBVardokObject() const;
  // "Current: " and the object's name.
  QString DATA_GetFrameObjectNameHint(qint32 AObjectIndex) const;
  // The elevation of the first object; where it has none stored, the one its frame
  // assumes for it, else 0 (also without an object).
  double DATA_GetElevation() const;
  // Whether DATA_GetElevation is the frame's assumption for an object without one.
  bool DATA_ElevationAssumed() const;
  // The final depth of the first object (FINDEPTH); 0 without one or without an object.
  double DATA_GetFinalDepth() const;
  // The description of the frame's measurement data; nil without them.
  TVClass_MeasurementDescription* DATA_GetMeasurementDescription() const;
  // Loads the measurement data of the ids and data types into the frame's list from
  // the frame's database, in the graphic's unit system; nothing without a list.
  void DATA_LoadMessData(const QStringList& AInvidList, const QStringList& ADatTypList);
  void DATA_LoadMessData(const QString& AInvid, const QStringList& ADatTypList) {
    DATA_LoadMessData(QStringList{AInvid}, ADatTypList);
  }
  // Empty for an empty parameter; the description's display name; else "[" parameter "]".
  QString INFO_GetGraphicParamName(const QString& AGraphicParam) const override;
  // Cleared first; nothing without a descriptor.
  void DATA_GetDataTypeFieldNames(const QString& ADescriptor, const QString& AProgram, QStringList& AStrings,
                                  bool AWithExtraFields) const override;
  // The definitions of the first object, else those of the database; nil without both.
  TVClass_ObjectTypeDefinitions* DATA_GetObjectTypeDefinitions() const;
  // The object-type descriptor of the bound object; empty without one.
  QString INFO_GetLTPDesc() const;
  // The short name of the bound object; "???" without one.
  QString GetLocationShortName() const;
  // The object's ids of a kind (below the frame's measuring point); cleared first.
  void DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList, const QString& AINVArten,
                         const QString& AINVArtenField, bool AINVArtenExcl) const;
  void DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList) const {
    DATA_GetINVIDList(AObjectIndex, AINVIDType, AINVIDList, QString(), QString(), true);
  }
  // Opens the database and project the frame's parameters name; never raises: its
  // errors become calculation messages of the graphic.
  void DATA_TryOpenDataConnection(TVClass_ProjectParams& AProjectParams);
  // Only inside a multi-object frame: whether it aligns its objects by elevation.
  bool DATA_MFrameUseElevation(double& AMaxElevation) const;
  double DATA_GetOverAllElevation() const;
  // The frame query's result for the current frame object, run on first use; nil
  // without the frame's database or query helper. Its errors become calculation
  // messages of the graphic.
  TLoadedSingleQueryResult* DATA_FrameQueryResultNeeded(TVClass_VQSingleQuery* ASingleQuery,
                                                        quint8 AActFrameObjectType, const QString& AActFrameObjectID,
                                                        const QStringList* AOptionalFieldList, bool AUseDistinct);
  // Whether a parent at any level is a single-object or multi-object frame.
  bool INFO_IsPartOfSFrame() const;
  bool INFO_IsPartOfMFrame() const;

  // ---- Page layout of the enclosing group --------------------------------------------------------
  virtual TVClass_ScaleParams* INFO_GetScaleParams() const;
  TVClass_GraphicElementar* CALC_GetMaster() const;
  TVClass_GraphicElementar* CALC_DetermineMaster() const;
  // The own calculation when the element is the master or none is found, else the master's.
  void CALC_CalcDrawByMaster(TVDeviceContext* CalcDC);
  qint32 CALC_GetMasterPageCount() const;
  QString CALC_GetMasterDepthUnitSymbol() const;
  // A depth of the master's unit in the element's unit (unit symbols compared exactly).
  double CALC_GetMasterDepthValue(const QString& AElementUnitSymbol, double ADepthValue) const;
  qint32 CALC_GetMaxYBaseOffset() const;
  virtual TFlexPages* CALC_GetFlexPages() const;
  // The page count of the page split; 1 without one.
  virtual qint32 CALC_GetPageCount() const;
  virtual TV_Vardok* CALC_GetVardokObjectGraphics() const;
  virtual void CALC_CreateAllPictures();
  virtual qint32 CALC_GetYBaseOffset() const { return 0; }
  // The name of the classification area a chart puts the sample record's point in; empty
  // for elements that classify nothing.
  virtual QString CALC_AreaClassification(const TVClass_Record* /*ARecord*/) { return QString(); }
  // The layer version a log shows and the well version a well shows, for the document's
  // text macros; empty for every other element.
  virtual QString GetBoreholeVersionName() const { return QString(); }
  virtual QString GetWellVersionName() const { return QString(); }
  void CALC_CheckFrameScaleField();

  // ---- Questions to the graphic document ---------------------------------------------------------
  // The graphic's default unit system; empty without a graphic.
  QString INFO_UnitSystem() const;
  // The lines of the error go to the graphic's calculation messages.
  void INFO_AddGraphicException(const std::exception& E) const;
  TV_Vardok* INFO_GetPictureLayoutList() const;
  // The enclosing group's frame values, then the graphic's document values.
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const override;
  // The values the element itself contributes; groups ask every member.
  virtual void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* /*ACalcVars*/) {}
  // The picture of the layout list's picture entry of that name (ignoring case); nil
  // for an empty name, without layout list, entry or picture.
  TV_Vardok* GetLayoutListPictureByName(const QString& APictureName) const override;
  virtual QString INFO_GetDepthUnitSymbol() const;
  virtual bool INFO_ElementDrawAllMFrameSeries() const { return false; }
  virtual bool INFO_NeedLegendReCalc() const { return false; }
  virtual bool INFO_NeedPrintReCalc() const { return false; }

  // ---- Portal information (portal_information.cpp) -----------------------------------------------
  // The element's clickable areas on a portal page; none in the base.
  virtual void PORTAL_GetLinkMap(const TWO_System& /*World*/, TVClass_LinkMapItems* /*LinkMapItems*/) {}
  // The HTML block and text the element adds to a portal page; empty in the base.
  virtual QString PORTAL_RenderDiv(const TWO_System& /*World*/) { return QString(); }
  virtual QString PORTAL_RenderText() { return QString(); }
  // Appends the element's findings about its portal setup, one "- " line each.
  virtual void PORTAL_CheckGraphic(QStringList& /*Protocol*/) {}
  // The page information of the element's graphic page; false without one.
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) const override;
  // The layouts (AWhat 1) or layout lists (AWhat 2) a link may lead to, as a root node of ATree.
  void PORTAL_AddPortalInformation(TVClass_VardokTree* ATree, qint32 AWhat) const;

  // ---- Link calculation (portal_link_calculation.cpp); nothing while the graphic's
  // portal functions are off. The caller owns ALinkParams, nil when no link applies.
  // The condition link that holds for frame object AMFrameObjIndex (from 1), against
  // the first record of the data-source query's result for it, and its parameters.
  void PORTAL_CalculateLink(const QString& ADataSourceQueryName, qint32 AMFrameObjIndex,
                            const TVClass_VLConditionLinks* AConditionLinks, const QString& AConditionText,
                            TVClass_VLLinkParams*& ALinkParams, qint32& AConditionFontColor);
  // The area of the element's page-jump links (the last one decides), as one rectangle
  // of ALinkMapItems.
  void PORTAL_BasicLinkMap(const TVClass_VLConditionLinks* AConditionLinks, const QString& AHintText,
                           const TWO_System& World, TVClass_LinkMapItems* ALinkMapItems,
                           TVClass_VLLinkParams*& ALinkParams, qint32& AConditionFontColor) const;
  // The values a user may pick for one part (APropVardok) of a portal link.
  void PORTAL_BuildLinkParameters(const TVClass_LoadedVardokObject* ACurrentObject,
                                  const QString& ADataSourceQueryName, const TV_Vardok* APropVardok, qint32 APropID,
                                  TVClass_VardokTree* ATree) const;
  // The frame-query names (quick-view settings) of the destination layout beside the
  // graphic; the overloads take the layout from the link that holds the query (setting).
  void PORTAL_AddLayoutQueryNames(const QString& ADestinationLayout, TVClass_VardokTree* ATree) const;
  void PORTAL_AddLayoutQueryNames(const TV_Vardok* AVLQuery, TVClass_VardokTree* ATree) const;
  void PORTAL_AddLayoutQVCNames(const QString& ADestinationLayout, QStringList& AList) const;
  void PORTAL_AddLayoutQVCNames(const TV_Vardok* AVLQLSetting, QStringList& AList) const;

  // ---- Links, attributes, quick-view selectors and legends (element_links.cpp) -------------------
  // The name other elements find this one by: "%ObjectFrameLegend" for an object
  // frame, else the element name, or for a number on a section-object layer the
  // name of the cross section's scene object with that number.
  QString GetLink_CompareName() const;
  QString Link_CompareName() const { return GetLink_CompareName(); }
  // The name of the link target; elements that link override it.
  virtual QString GetLink_LinkToName() const { return QString(); }
  QString Link_LinkToName() const { return GetLink_LinkToName(); }
  virtual bool Link_IsLinkedTo(const QString& /*ACompareName*/) const { return false; }
  // The parent group, then the group's members in order, then the document's site
  // plans (names ignoring case); a legend on a section-object layer links to the
  // cross section of that layer. Nil when none.
  TV_Vardok* Link_GetLinkTo() const;
  TVClass_GraphicElementar* Link_GetLinkToElementar() const;
  // The link targets a user may choose among the kinds, sorted ignoring case, appended to AItems.
  void Link_GetLinkToList(QStringList& AItems, TVL_OTypes AElementTypes) const;
  // Whether a member of the group links to this element; with a list every such
  // member (and the legends of logs and frames when the group holds logs) is collected.
  bool Link_HasDependingElements(std::vector<TVClass_GraphicElementar*>* AElementList) const;
  bool Link_CollectFrameLegends(std::vector<TVClass_GraphicElementar*>& AElementList) const;
  void Link_RecalcLogLegends() const;
  // Recalculates the data sequences and legends that link to this element.
  void Link_RefreshDependingElements();
  // The element's attribute record; nil for kinds without attributes.
  virtual IVardokElementAttributes* Attributes() const { return nullptr; }
  virtual void ATTRIBUTES_Clear();
  // The attribute kind of the element; 0 none.
  virtual qint32 ATTRIBUTES_GetType() const { return 0; }
  // A record made for another kind is cleared and takes this kind.
  void ATTRIBUTES_CheckType();
  TV_Vardok* ATTRIBUTES_GraphicAttributes() const;
  bool ATTRIBUTES_Defined() const;
  virtual void QView_AddElementReferences(TV_Vardok* /*AReferences*/) {}
  // Adds a reference for a quick-view setting the element handles, when its kind is in
  // the set; nothing in the base.
  virtual void QView_AddElementReferences(TV_Vardok* /*AConfig*/, TVL_OTypes /*AElementTypes*/,
                                          TVClass_QVC_ElementReferences* /*AReferences*/) {}
  virtual TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* /*AConfig*/) { return nullptr; }
  virtual bool QView_PrepareConfigClass(TV_Vardok* /*AConfig*/) { return false; }
  virtual void QView_DoPropChange(TV_Vardok* /*AConfig*/) {}
  virtual bool QView_HasQVSelectors() const { return false; }
  // Appends the names of the element's quick-view selectors with the selector objects.
  virtual void QView_CollectQVSelectors(QStringList& /*ANames*/, QList<TV_Vardok*>& /*ASelectors*/) const {}
  virtual bool QView_SelectorParamChange(TV_Vardok* /*ASelector*/) { return false; }
  // The text with the document's selector references replaced; HasSelectorContent
  // tells whether it held one.
  QString QView_ParseQVSelectors(const QString& ATranslatedText, bool AUseRTFText);
  TV_Vardok* QView_FindSelectorInstance(const QString& ASelectorName) const;
  virtual void LEGEND_FinalCalculation() {}
  // The element's own legend items; nil when it keeps none (it then adds its items itself).
  TVClass_LegendItems* LEGEND_GetItems() const override { return nullptr; }
  // Adds the element's items of the kinds (a bit mask of TLegendItemType) to the destination.
  virtual void LEGEND_AddItems(quint8 /*AItemTypes*/, TVClass_LegendItems* /*ADestinationItems*/) {}
  // Copies of the own items of the kinds in the mask, in their order; without an own
  // list the element adds its items itself.
  void LEGEND_CollectItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems);
  virtual void CalculateLegend() {}
  // A chart's legend for its series ASerieNr (0-based) computed from the depth-interval
  // pictures of a data sequence linked to it; nothing for other kinds.
  virtual void CalculateLegend(qint32 /*ASerieNr*/, TSVO_DataSeqPics* /*ASONPics*/) {}
  virtual void CheckLegendCalcDraw() {}
  virtual void BuildGraphicSubElements() {}
  // The master asks its own page count, every other element the master's.
  bool DRAW_IsOnPage(qint32 APageNumber) const;
  bool EDIT_Explose(qint32 AValue);
  // New pictures and a new calculation (through the master for depth-bound kinds),
  // then the linked elements; on the element's render canvas.
  void PropertyChangeCalcDrawPict(TVDeviceContext* CalcDC);
  // A change that needs no new calculation: the screen buffer is dropped, the legend
  // recalculated and the linked elements refreshed, the element's area (before and after)
  // marked for repainting. ASender is the changed object (nil when unknown); kinds whose
  // reaction depends on what changed override this.
  virtual void PropertyChangeRedraw(TV_Vardok* ASender = nullptr);
  // A change that needs a new calculation but keeps the pictures: the legend and the
  // linked elements, then CalcDraw on CalcDC; the old and the new area are repainted.
  virtual void PropertyChangeCalcDraw(TVDeviceContext* CalcDC, TV_Vardok* ASender = nullptr);
  // A change of the range or the scale of the enclosing frame: the group takes scale and
  // angle from its data fields again, the pending repaint area is dropped, then (for a
  // range) all pictures are created anew and the master recalculates on CalcDC.
  virtual void PropertyChangeRange(TVDeviceContext* CalcDC);
  virtual void PropertyChangeScale(TVDeviceContext* CalcDC);
  void PropertyChangeCalcDrawPictDC();

  // ---- Services for documents, parameter trees and files (element_services.cpp) --------------------
  // The project part of the object id, and the text of the document link of a kind.
  static void DOCUMENTS_GetADCLinkInfo(TGraphPictureADCLink ALinkType, const QString& AINVID,
                                       const QString& AMesINVID, QString& APRJID, QString& ALinkText);
  // The graphic's documents cache; nil outside a graphic.
  TV_Vardok* DOCUMENTS_GetADCObjectsCache() const;
  // Frees every document set of the cache.
  void DOCUMENTS_ClearDocumentsCache() const;
  // Keys the holder to the document set of the link kind for the element's object
  // (its project without one), the set read from the frame's database when the cache
  // has none; false with the problem text without cache, database or documents.
  bool DOCUMENTS_PrepareADCObjects(TGraphPictureADCLink ALinkType, TADCGraphicADCs& AGraphicADCs) const;
  // Adds copies of the documents of the holder's set that the name gives: a folder path
  // (two backslashes first, wildcards allowed), "%ADC_ID=" and a document id (an id
  // the set does not hold is noted as foreign), or a document name.
  void DOCUMENTS_PrepareADCList(const QString& AADCSourceName, TADCGraphicADCs& AGraphicADCs) const;
  // Keeps loaded document data in the cache, and fills a document from it.
  void DOCUMENTS_CacheADCDATA(const TV_Vardok& AADCObject) const;
  void DOCUMENTS_FindCachedADCDATA(TV_Vardok& AADCObject) const;
  // Whether the element shows documents of the database; the variable picture reacts.
  virtual bool DOCUMENTS_ADCDataChanged(TV_Vardok* /*ADatabase*/) { return false; }
  // The series-parameter node with the long and short parameter name and the unit.
  void AddMesParam(TVClass_VardokTree* ATree) const;
  // The tables and fields of the frame query of a data-source name; nothing without
  // the frame's database or such a query.
  void AddQueryTemplateStructures(const QString& ASourceName, TVClass_VardokTree* ATree, quint32 ATVOptions) const;
  // The same with the table and data-type descriptors appended.
  void AddDataSourceQueryParams(const QString& ADataSourceQueryName, TVClass_VardokTree* ATree) const;
  // The data table behind a display data source of the bound object; without a name
  // its automatic one (for "ABDBSEP3" the table behind "SV_VERST", else its layer
  // table). Empty without a bound object.
  QString GetFinalLogDataSourceDesc(const QString& ADataSourceName) const;
  // The same, cut before the first ":".
  QString GetFinalLogDataTableDesc(const QString& ADataSourceName) const;
  QString GetSignLevelFieldNames(const QString& ADataSource, qint32 ALevel) const;
  // The data tables a log may draw, for its editor's selection box: "(Automatic)", then,
  // sorted, the bound object's layer tables (with the ground-description types when
  // asked; left out when ground-water calculations are asked and its type calculates its
  // ground water automatically) and the tables of its ground-water calculations when
  // asked. The line of ADataSourceName is chosen (the first for an empty one); a name no
  // line holds is added in brackets and chosen.
  void SetLogDataTabName(TComboBoxLines& ACB, const QString& ADataSourceName, bool AAddUGLDescriptionTypes,
                         bool AAddGWaterCalculations) const;
  // The chosen line for a named data source; without a name the line of the automatic
  // table (empty when no line holds it); "no linked object" without a bound object.
  QString GetLogDataTabName(const TComboBoxLines& ACB, const QString& ADataSourceName) const;
  // "(Automatic)" and the bound well's versions, sorted; the version in the brackets of
  // ADataSourceIntV chosen (the first for an empty value, none when no line holds it).
  void SetWellDataTabName(TComboBoxLines& ACB, const QString& ADataSourceIntV) const;
  // The fields of the bound object's data table of the investigation kind; with
  // option 0x80 also the data types of its investigation type (their extra fields
  // too with 0x100). Nothing without a bound object or measurement description.
  void BuildInvTypeParameters(TVClass_VardokTree* ATree, qint32 AActINVType, quint32 ABuildOptions) const;
  // Loads, without raising, the sign library of the element's fill (ASignTab, when
  // given, becomes the fill's library first) and the symbol library of its symbol.
  virtual void LoadSgnSymTabs(const QString& ASignTab = QString());
  // The file of the graphic that holds the element; empty when none.
  QString GetGraphFullFileName() const;
  // The file of the enclosing layout list, else that of the graphic.
  QString GetGraphSourceFileName() const;
  QString GetGraphSourceFolder() const;
  // Applies the selected entry of the active user palette's page (interaction setting)
  // to the element's fill sign, outline, font, symbol or colour; whether anything
  // changed (then the element is repainted).
  bool AssignPropsFromPalette();
  // ---- Selection, moving and resizing (element_editing.cpp) ---------------------------------------
  // The base treats the element as its axis-parallel rectangle; circles and ellipses call the
  // centred variants, where XPos, YPos is the centre.
  qint32 ScreenRefreshRectangleWidth() const { return RectRight(ScreenRefreshRectangle) - ScreenRefreshRectangle.left(); }
  qint32 ScreenRefreshRectangleHeight() const { return RectBottom(ScreenRefreshRectangle) - ScreenRefreshRectangle.top(); }
  // The union of the old refresh rectangle and the newly computed one (which is stored).
  QRect UnionScreenRefreshRectanglePropertyChange();
  // The real-world position and size from the page; all 0 without a page.
  virtual void CalcWorldCoord();
  virtual void GetMinXY(qint32& AMinX, qint32& AMinY) const;
  // The least width a depth-bound kind needs; false with all outputs 0 in the base.
  virtual bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd);
  qint32 GetSceneWide(qint32 AUserWide);
  // The stored colour; a fixed element shows the fixed variants of the two standard colours.
  quint32 GetSelectionColor() const;
  // The handles at the corners, the position point and the anchor points, drawn inverting.
  void InternalSelectionDraw(TVDeviceContext* DrawDC, const TWO_System* World, qint32 SelRWide);
  // The handles at the corners not covered by the position point or an anchor point.
  virtual void SelectionOutline(TVDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                const QPoint& PositionPoint, const std::vector<QPoint>& AnchorPoints);
  // Corners of ExtR that the anchors of the position record mark.
  std::vector<QPoint> AnchorPoints() const;
  virtual void SetSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer, bool UseAllLayer,
                            bool SetIt);
  virtual void SetSelectionFlag(bool SetIt);
  virtual void DrawSelection(TVDeviceContext* DrawDC, const TWO_System* World, qint32 ActLayer, bool UseAllLayer);
  // Inserts the selected element (not owned) into AHolder and counts it.
  virtual qint32 CountSelected(qint32 ActLayer, bool UseAllLayer, TV_Vardok* AHolder);
  // The first corner of ExtR within the snap tolerance of the point in both directions.
  virtual bool SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const;
  virtual void MoveBy(qint32 ByX, qint32 ByY);
  virtual void ResetMoveStatus() { WasVertMoved = false; }
  // The behaviour bits: what a fixed element or one that may not move or scale keeps of a drag.
  void BasicByXByY(quint8 ActCorner, qint32& ByX, qint32& ByY) const;
  virtual void CheckByXByY(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide, qint32& ByX,
                           qint32& ByY);
  void CheckByXByYRectangle(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide, qint32& ByX,
                            qint32& ByY);
  // For a corner drag the results are the new full width and height, not offsets.
  void CheckByXByYEllipse(quint8 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 MinWide, qint32& ByX,
                          qint32& ByY);
  // Makes the dragged rectangle a square anchored at the opposite corner.
  virtual void ShiftKorr(quint8 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY);
  virtual void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                          qint32 MinWide);
  void CornerMoveRectangle(TVDeviceContext* CalcDC, quint8 ActCorner, qint32 ByX, qint32 ByY, qint32 MinWide);
  void CornerMoveEllipse(TVDeviceContext* CalcDC, qint32 W, qint32 H);
  // Moves the corner, turns negative sizes into a flipped rectangle and enforces MinWide.
  void IntDoCornerMove(quint8 ActCorner, qint32 ByX, qint32 ByY, qint32 MinWide);
  // The outline shown while dragging, with the context's pen and brush.
  virtual void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                        qint32 ByY);
  // The placement preview of the page's position record; nothing without a page.
  virtual void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World);
  // Fills the page's position record; AMode 2 applies the drag. Nothing without a page.
  virtual void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY);
  void SetPosPointRectangle(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY);
  void SetPosPointEllipse(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY);
  // Follows the enclosing group to its new rectangle; nothing outside a group.
  virtual void ScaleToNewGroupSize(const QRect& ANewRect);
  void ScaleToNewGroupSizeRectangle(const QRect& ANewRect);
  void ScaleToNewGroupSizeEllipse(const QRect& ANewRect);
  // Follows a changed page size by the anchors (scaled with AnchorDynamic).
  virtual void PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY);
  virtual bool PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) const;
  virtual bool POSITION_CanChangeAxisLength() const { return false; }
  virtual void POSITION_GetAxisLenghts(qint32& AX, qint32& AY) const { AX = AY = 0; }
  virtual void POSITION_SetAxisLenghts(qint32 /*AX*/, qint32 /*AY*/) {}

  // ---- Paging, depth scale and automatic scaling (element_paging.cpp) ----------------------------
  // The pictures of a depth-bound kind: depth intervals in INFO_GetDepthUnitSymbol; none in the base.
  virtual bool HasPict() const { return false; }
  virtual qint32 PictCount() const { return 0; }
  virtual double PictHG(qint32 /*AIndex*/) const { return 0; }
  virtual double PictLG(qint32 /*AIndex*/) const { return 0; }
  // The summed length of all pictures and the largest single one.
  virtual void GetSumAndMae(double& SumM, double& Maecht) const { SumM = Maecht = 0; }
  virtual double GetMinTiefe() const { return 0; }
  virtual double GetMaxTiefe() const { return 0; }
  virtual double GetMaxTiefeParams() const { return 0; }
  // The master's first and last depth of a page; 0 without master.
  double CALC_GetMasterPageStartDepth(qint32 APageNumber) const;
  double CALC_GetMasterPageEndDepth(qint32 APageNumber) const;
  // The kind's steps of a calculation: 0 from PrepareCalculation goes on; CalculatePlace
  // places one picture and answers whether it fitted.
  virtual quint8 PrepareCalculation(const TWO_System& /*World*/) { return 0; }
  virtual void ReleaseCalculation() {}
  virtual bool CalculatePlace(TVDeviceContext* /*CalcDC*/, const TWO_System& /*World*/, qint32 /*PictIndex*/,
                              double /*Length*/, qint32& /*Extra*/) {
    return false;
  }
  virtual qint32 CalculateBasePX(const TWO_System& /*World*/) { return 0; }
  virtual qint32 CalculateBasePY(const TWO_System& /*World*/) { return 0; }
  virtual qint32 GetDefaultBasePX() const { return 0; }
  // The header sizes: the outer right (bottom) edge stays.
  void CorrectBasePX(const TWO_System& World);
  void CorrectBasePY(const TWO_System& World);
  // Full calculation of a depth-bound element; a failure leaves a code in CalcError and
  // drops the header.
  void DoCalculation(TVDeviceContext* CalcDC, bool NullBased);
  void CalculateMaster(TVDeviceContext* CalcDC, const TWO_System& World);
  void CalculateNoMaster(TVDeviceContext* CalcDC, const TWO_System& World, TVClass_GraphicElementar* MasterEl,
                         bool NullBased);
  // Chooses the scale denominator from the pictures; whether the thickest picture fits.
  bool CheckAutoScaling();
  qint32 GetNullBaseLine() const;
  // Depths to paper: false outside the page or without scale.
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       double& NewLayerStart, double& NewLayerEnd, QRect& LayerRect) const;
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       qint32& LayerTop, qint32& LayerBottom, bool InitScreenTextPars);
  bool CalculateLayerY(double PageStart, double PageEnd, double Depth, double OutScale, qint32& LayerTop) const;
  // A kind that pages by its own rules (a fixed page height) answers for its pages.
  virtual double GetPageBeg(qint32 OnPage) const;
  virtual double GetPageEnd(qint32 OnPage) const;
  double GetDrawVonUserBreakD() const;
  double GetDrawVonUserBreak(qint32 OnPage) const;
  double GetDrawBisUserBreak(qint32 OnPage) const;
  double GetPageMeter() const;
  double GetOutScaleFromFrame() const;
  bool UseAngleInGraphic() const;
  double GetAngleFactorFromFrame() const;
  bool UseDepthFactorInGraphic() const;
  double GetDepthFactorFromFrame() const;
  virtual bool UseAbsoluteTiefenText() const { return false; }
  virtual bool UseDepthAndAbsoluteText() const { return false; }
  virtual bool UseAngleTiefenText() const { return false; }
  QString GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset, qint32 Decimals) const;
  void CheckTextAlign(quint8 TheAlign, bool AllowHoles, qint32 ScreenNettoHigh, qint32 ScreenTextBlockHigh,
                      qint32& AAlignedTextBlockTop);
  bool CalcOKAndHasPict() const { return CalcOK && HasPict(); }
  virtual bool KeepInSectionBreakOff() const { return true; }
  // The problem report of a calculation code.
  virtual void GetProblemInfo(TVL_ProblemInfo& ProblemInfo);
  // The problem and solution of the code in CalcError.
  void GetCalcErrorProblemInfo(TVL_ProblemInfo& ProblemInfo) const;
  // The report of data-bound elements: no project of the frame (1184, 3253), else,
  // while uncalculated, the CalcError row; the base report otherwise.
  void GetProblemInfoFrameObjects(TVL_ProblemInfo& ProblemInfo) const;
  void HandleProblemInfo(TVL_ProblemInfo& ProblemInfo);

 protected:
  quint16 Style() const;

 private:
  std::unique_ptr<TVL_ScreenBuffer> FScreenBuffer;
  // Set while the element refreshes the elements linked to it, so that links in a
  // circle end.
  bool FInLinkRefresh = false;
};
