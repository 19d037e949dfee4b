#pragma once
// TVClass_Graphic: the graphic document, one page layout ("VLO") or graphic
// ("VGF", cross sections too): its numbered settings, the stored form with its two
// identifiers, loading and saving files, copies, the session number, the page count
// and active page, the passes over all of its elements, the document links of its
// children, and drawing stretched into a rectangle for a document preview.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "framework/classes/render_context.h"
#include "graphics/document/section_export.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TExcelAdapter;
class TVardokPrinter;
class TVClass_GraphicGroup;
class TVClass_DrawPicture;
class TVClass_LayoutList;
class TVClass_DrawReport;
class TCustomIniFile;
class TVClass_GraphicLayers;
class TVClass_GraphicObjects;
class TVClass_Record;
class TVClass_GraphicPage;
class TVClass_GraphicUnitSystems;
class TVClass_GraphicExtConfig;
class TVClass_EmbeddedLayout;
class TVClass_Layer;
class TVClass_LoadedVardokObject;
class TVClass_QVC_ElementReferences;
class TVDeviceContext;
class TPTO_Protokoll;
class TVardokSynPDFDocument;
class TVClass_GraphicElementar;
class IVardokDocumentSitePlan;
class TVClass_MultiSelectedObjects;
class TVClass_BasicSign;
class TVClass_GraphicSign;
class TVLO_BackSteps;
class TVO_SectionTool;

// What a metafile of the document holds: every element or only the selected ones,
// the whole page or the selection's extent, and whether the elements are
// recalculated first.
enum TCreateMetaFileOption : quint8 { CrMO_DrawAll = 1, CrMO_UsePageExtend = 2, CrMo_WithOutNewCalsDraw = 4 };
using TCreateMetaFileOptions = quint8;

class TVClass_LinkMapItem;
class TVClass_LinkMapItems;
class TWO_System;
class TVO_PortalData;
class TVO_LinkJumpItem;
class TVClass_Database;
struct TPortalImageResult;
struct TVLU_UngResult;
using TVL_ELM_UngResult = TVLU_UngResult;
struct TVL_RightInfo;
struct TPortalRequest;

enum TGraphicState : quint8 { gsta_InBackStepStore = 0, gsta_InRemoveFromUI = 1, gsta_InFirstCalculation = 2 };

// The laid-out lines of a report, the cells comma-separated and decimal commas made
// points; nothing before the report was laid out.
void REPORT_ResultLines(const TVClass_DrawReport& AReport, QStringList& AResultList);

class TVClass_Graphic : public TV_Vardok, public IVardokStream, public IVardokGraphic, public IVardokRenderContext {
  VARDOK_CLASS(TVClass_Graphic, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  // Without options: the first calculation of the document's elements.
  void PrepareDrawVardokClass(void* ExtendedPrepareOptions) override;
  // Stretched into the rectangle with the options' draw options and aspect switch;
  // options of another kind than TVL_ExtendedDrawOptions draw nothing (false).
  bool DrawVardokClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                       const QRect& ClipRectangle, void* ExtendedDrawOptions) override;
  // Hands the change information to every child object.
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  quint16 LListID() const { return GetPVWord16(1); }
  void SetLListID(quint16 V) { SetPVWord16(1, V); }
  quint32 GraphicOptions() const { return GetPVWord32(2); }
  QString Description() const { return GetPVString(3); }
  void SetDescription(const QString& V) { SetPVString(3, V); }
  quint32 ReferenzGraphicOptions() const { return GetPVWord32(7); }
  // Sets or clears one bit of the options, in both copies.
  void SetGraphicOption(qint32 ABit, bool AValue);
  bool IsLayout() const;
  void SetIsLayout(bool V) { SetGraphicOption(0, V); }
  bool IsQuickLayout() const { return (GraphicOptions() >> 2) & 1; }
  void SetIsQuickLayout(bool V) { SetGraphicOption(2, V); }
  // A quick layout whose frames are tiled over its pages.
  bool IsTiledQuickLayout() const;
  // A picture inside another graphic's element.
  bool IsInsertedPicture() const;
  bool CanEdit() const { return !IsQuickLayout(); }
  // "VLO" for a layout, "VGF" otherwise.
  QString GetDocumentType() const override;
  void CreateSessionID();
  TVardokRenderContext GetVardokRenderContext() override { return FRenderContext; }

  // ---- Files
  // Reads a document file and runs the first calculation; every failure, a missing
  // file (3692) too, comes wrapped as 1632 with the file name.
  void LoadFromFileExt(const QString& AFileName, void* AMsgWinHandle);
  void LoadFromFileExt(const QString& AFileName) { LoadFromFileExt(AFileName, nullptr); }
  // Writes the document through a temporary file that replaces the target only when
  // complete; a document without a name takes the file name up to its first ".".
  void SaveToFile(const QString& AFileName);
  // An independent copy, a layout when asked; the caller owns it.
  // With LayoutListLost the copy's pictures that show a picture of the layout list holding
  // this graphic get the bytes of that picture.
  std::unique_ptr<TVClass_Graphic> GetCopyOfGraphic(bool AsLayout, bool LayoutListLost) const;
  // Every picture element, at any depth, that shows a picture of the list by name takes
  // over that picture's bytes and kind. A picture that cannot take them is left empty and
  // the error raised again.
  void BeforeLayoutListLost(const TVClass_LayoutList* ALayoutList);
  // "untitled" for a new document, else the file name without folder.
  QString GetShortFileName() const;
  // The name, else the short file name without extension, with the characters
  // that no file name may hold replaced by "_".
  QString GetPrintFileName() const;
  void SetMsgWinHandle(void* AHandle) { MsgWinHandle = AHandle; }

  // ---- Pages (sizes in 1/100 cm)
  qint32 GetPageSizeX() const;
  qint32 GetPageSizeY() const;
  // The larger of page width and height.
  qint32 GetMaxExtend() const;
  // The page scaled so that its larger side is AMaxExtend pixels, with the pixels
  // per metre of that scale.
  void GetMaxExtendSize(qint32 AMaxExtend, qint32& AW, qint32& AH, qint32& APixelsPerMeter) const;
  // The page count is the most pages any element asks for, at least 1.
  void SetGRLPagesC();
  qint32 GetActiveGraphPage() const;
  // A number outside 1 .. page count gives page 1.
  void SetActiveGraphPage(qint32 APage);
  // ---- Data of the object frames
  // Fills the frames from a query result: the multi-object frames take it whole;
  // without them the single-object frames show one object each from AStartIndex on
  // (only that object with AOnlyStartObject). ANode, an object-manager node, binds the
  // frames that may take its database. Answers the names of the objects shown.
  QString AssignVOMObjects(TV_Vardok* ANode, TV_Vardok* AResult, qint32 AStartIndex, bool AOnlyStartObject);
  // The first single- and the first multi-object frame each take the object.
  void SetObjectToFirstFrame(TV_Vardok* AObject);
  void SetQueryResultToLayout(TV_Vardok* AResult);
  // Every frame at any depth disconnected.
  void DATA_ClearObjects();
  // Top-level elements of the kind, and for kinds other than frames those inside groups.
  qint32 G4_CountElementsByType(quint8 AKind) const;
  bool HasMFrames() const;
  bool HasSFrames() const;
  qint32 SingleFrameCount() const;
  // The first top-level element whose kind is in the set, as a group; nil when none.
  TVClass_GraphicGroup* G4_GetFirstGroupByType(const QSet<quint8>& AKinds) const;
  // The top-level elements on the layer whose kind is in the set, appended.
  void GetSimpleLayerElements(qint32 ALayer, const QSet<quint8>& AKinds,
                              std::vector<TVClass_GraphicElementar*>& AElements) const;
  // The first element of the kind (and layer name, when given) in the first single-object frame.
  TVClass_GraphicElementar* FIND_SFrameElementByIdent(quint8 AKind, const QString& ALayerName) const;
  // The layer version name of that frame's log and the well version name of its well;
  // empty without the element.
  QString BoreholeVersionName() const;
  QString WellVersionName() const;
  // The first object of the first single-object frame; nil when none.
  TVClass_LoadedVardokObject* DATA_GetFirstFrameObject() const;
  // Whether a top-level single-object frame is linked to that object.
  bool HasJoinedLoc(const QString& AProjectID, qint32 ALocationID) const;
  bool DisableMFrameObjektListWork() const;
  // The top-level groups told that the database's documents changed; any change
  // recalculates the document. Whether one changed.
  bool ADCDataChanged(TV_Vardok* ADatabase);

  // The page with the tiling and portal information copied in.
  TVClass_GraphicPage* INFO_PreparePageInformation();
  // Whether the layer is drawn on the destination on the current page.
  bool LAYER_IsVisibleForOutput(qint32 ALayer, TVL_DestType ADest) const;

  // ---- Output (graphic_output.cpp): every writer restores the active page; the
  // metafiles, bitmaps and streams it answers belong to the caller.
  // (0, 0, page width, page height) in 1/100 cm.
  QRect GetFullPageRect() const;
  // The device rectangle the page takes when fitted, centred, into the given one.
  QRect GetFittedGraphicRect(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom) const;
  // The page (y from its height down to 0) mapped onto the device rectangle: centred
  // in its proportions with AFit, else stretched.
  TWO_System InitStretchDraw(const QRect& ADestination, bool AFit) const;
  // Every element of the active page drawn through that map, clipped to the page.
  void StretchDraw(TVDeviceContext* ADC, const TVL_DrawOptions& ADrawOptions, const QRect& ADestination, bool AFit);
  // An enhanced metafile (EMF bytes) of the page or of the selection; empty without
  // a selection when only that is asked for.
  QByteArray GetMetaFile(TCreateMetaFileOptions AOptions);
  QByteArray RebuildMetaFile(qint32 APage);
  void WriteToEMF(const QString& AFileName);
  // The visible rectangle (1/100 cm) drawn, centred, into a new bitmap of the pixel
  // format code (0 monochrome, 1 16 colours, 2 256 colours, 3 16 bits, 5 32 bits,
  // any other 24 bits) with the given page active.
  QImage CreateBitmap(const QRect& AVisibleRect, qint32 AWidth, qint32 AHeight, qint32 APixelFormat, qint32 APage,
                      bool ANoDataMarks, TVL_DestType ADest);
  // The full page, first page, at the size of GetMaxExtendSize.
  QImage CreateBitmap(qint32 AMaxExtent);
  void GetJPGStream(qint32 APage, qint32 AMaxExtent, TVardokStream& AStream, TVL_DestType ADest, qint32& AWidth,
                    qint32& AHeight);
  // PNG with white transparent and the pixel density of GetMaxExtendSize.
  void GetPNGStream(qint32 APage, qint32 AMaxExtent, TVardokStream& AStream, TVL_DestType ADest, qint32& AWidth,
                    qint32& AHeight);
  // One file per page: page n from 2 on as "name (n).ext".
  void WriteToBMP(const QString& AFileName);
  void WriteToJPG(const QString& AFileName);
  void WriteToPNG(const QString& AFileName);
  // Appends every page from the printer page number on; answers the next one.
  qint32 AttachToPDFDocument(TVardokSynPDFDocument& ADocument, qint32 AFirstPrnPage, bool AAutoClose);
  // ---- Printing and exports (graphic_printing.cpp) ----
  // The printer's page range (normalised here) onto the printer, one printer page each.
  void PrintGraph(TVardokPrinter& APrinter);
  // Hands every page to the print-preview event (when one is set) with a copy of the
  // document; the event owns both.
  void PrintPreviewGraph(qint32 AIgnored, const QString& AObjectName, qint32 AObjectIndex);
  using TPrintEvent_OnPageRendered = std::function<void(
      QByteArray AMetafile, std::unique_ptr<TVClass_Graphic> AVardokGraphic, qint32 APageSizeX, qint32 APageSizeY,
      const QString& AGeneratorName, qint32 APageOfLayout, qint32 AMaxPageOfLayout, const QString& AObjectName,
      qint32 AObjectIndex)>;
  TPrintEvent_OnPageRendered FInternalPrintEvent_OnPageRendered;
  // Prints as part of a longer job from that printer page number on; the next one.
  qint32 PrintLayoutPrintPageNumber(TVardokPrinter& APrinter, qint32 AFirstPrnPage);
  // Reports named "...AGSExportChangeDatasource" in top-level groups: ":" and the
  // source appended to their data source.
  void ExportAGSSetDatasource(const QString& ADataSource);
  // The AGS lines of the reports in top-level groups, when there are more than four,
  // after an empty line when ALines holds some.
  void ExportAGS(QStringList& ALines, const QString& ADataSource);
  // The same reports' AGS rows field by field, all of them appended: for a writer that
  // quotes each field (a value may hold the separator).
  void ExportAGSRows(QList<QStringList>& ARows, const QString& ADataSource);
  // The reports of the object frames into a workbook (target 1: one worksheet each);
  // saved to the file unless a master workbook is given; the line index.
  qint32 ExportExcel(qint32 ATarget, TExcelAdapter* AMasterWorkbook, qint32 ALineIndex, const QString& AFileName,
                     bool AShow);
  // All pages as one PDF; the file is replaced only when complete.
  void WriteToPDF(const QString& AFileName);
  void WriteToPDFStream(TVardokStream& AStream);
  // The portal image of an image-type code (11/12 PNG, 21/22 EMF, 31/32 nothing,
  // 41 PDF of all pages, other JPEG; 2, 12, 22, 32 with no-data marks), also
  // written to AOutFileName when one is given; APageCount answers the pages.
  QByteArray GetImageData(const QString& AOutFileName, qint32 AImageType, qint32 AMaxExtent, qint32 ACompression,
                          qint32 APage, qint32& APageCount);
  // The lines and polylines as Ungenerate text (or, in 3D, the coordinate and
  // attribute files of the master section); the attribute count text in the
  // attribute-information mode, else empty.
  QString Ungenerate(const TVL_DrawOptions& ADrawOptions, TPTO_Protokoll* AProtokoll, bool A3D,
                     bool AAttributeInfoOnly, const QString& AFileName);
  // The master cross section's world objects of the collected elements: their counts
  // as text, or (AWriteFiles) the coordinate, attribute and section-line files with
  // the protocol beside AFileName, whose failures go into the protocol and are raised.
  QString Ungenerate3D(const TV_Vardok* AElements, TPTO_Protokoll* AProtokoll, bool AWriteFiles,
                       const QString& AFileName);

  // ---- Passes over the elements
  // Every top-level element recalculates on the device context; with AFirst the
  // elements know it is the first calculation after a load. Nothing without a DC.
  void CalcAllDraw(TVDeviceContext* ADC, bool AFirst);
  // The same on the render canvas of the document.
  void CalcAllDraw();
  void ClearScreenBuffers();
  void CreateOutPutCollection(const TVL_DrawOptions& ADrawOptions, TV_Vardok* ACollection);
  void FindElementsByName(const QString& AName, TV_Vardok* ACollection);
  // Every layer's ObjCount: its elements at any depth.
  void CountLayerElements();

  // ---- Portal requests (portal.cpp)
  // Loads the layout named by "LAYOUT" when asked, then takes the request's service,
  // page, resolution and temporary image file and hands the portal data to the frames.
  void PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest);
  void PORTAL_PrepareLayout(const TPortalRequest& ARequest, bool ALoadLayout, bool AClientRequest);
  // True when a multi-object frame received objects.
  bool PORTAL_DataToLayout(TVO_PortalData& APortalData);
  // The page image, or only the page count for "RESULTTYPE"=PageCount; the count comes
  // with either.
  TPortalImageResult PORTAL_ProduceImage(const QString& ARequestParams);
  TPortalImageResult PORTAL_ProduceImage(const TPortalRequest& ARequest);
  QByteArray PORTAL_ProduceData(const QString& ARequestParams, bool ASaveAsFile);
  // The portal text of the first element named "ElementName"; false when there is none.
  bool PORTAL_ProduceText(const QString& ARequestParams, QString& AText);
  // The page inside the layout's template (or the server's default one).
  QString PORTAL_GetPortalPage(TVClass_LinkMapItems* AStaticPages);
  // The page's HTML body without a template.
  QString PORTAL_GetPortalPageBody(qint32 AWidth, qint32 AHeight, TVClass_LinkMapItems* AStaticPages);
  void PORTAL_SetLinkMapParams();
  // The link areas of the top-level elements for an image of that size.
  void PORTAL_GetLinkMap(qint32 AWidth, qint32 AHeight);
  void PORTAL_GetLinkMapFullPage();
  // The area under a device point of the world map; nil when none.
  TVClass_LinkMapItem* PORTAL_FindLinkItem(const TWO_System& AWorld, const QPoint& APoint);
  // The blocks the top-level elements place over an image of that size.
  QString PORTAL_RenderDivs(qint32 AWidth, qint32 AHeight);
  void PORTAL_GetPageSizeForPortalResolution(qint32& AWidth, qint32& AHeight) const;
  // Writes the active link-map page to the temporary image file; its size, 0 x 0 without one.
  QSize PORTAL_WriteTempImage();
  // The frame-query names of the first single-object frame, else of the first
  // multi-object frame, appended.
  void PORTAL_GetFrameQueryNames(QStringList& ANames) const;
  // The object ids of the first multi-object frame's result, appended.
  void PORTAL_GetMFrameObjectIDs(QStringList& AIDs) const;
  // The database of the first top-level group that has one; nil when none.
  TVClass_Database* PORTAL_ClientGetDBFromLayout() const;
  // Turns a link of the layout into what the desktop portal client executes.
  void PORTAL_ClientPrepareRequest(const TVClass_LinkMapItem& ALinkItem, TVO_LinkJumpItem& AJumpItem) const;
  // Takes a prepared request on this (already loaded) document and shows its page.
  void PORTAL_ClientExecuteRequest(const QStringList& ARequestLines);
  // The layout's link problems, for the input control: its database, its elements and
  // the targets and queries its links name.
  void PORTAL_CheckGraphic(QStringList& AProtocol);
  bool PORTAL_ObjectIsSelectedVOMObject(const QString& ARequestParams) const;
  // The layout's portal settings (the web configuration's holder); nil when it has none.
  TV_Vardok* PORTAL_PortalConfig() const;
  // Its web configuration (resolution, refresh, colour, template, image type, alignment).
  TV_Vardok* PORTAL_WebConfig() const;
  // The portal state of the document: page, resolution, service, image address and file,
  // and the link areas of the page.
  TVClass_LinkMapItems* LinkMapItems() const;

  // ---- Layers, page and elements
  TVClass_GraphicLayers* GetGraphicLayers() const;
  TVClass_GraphicPage* GetGraphicPageClass() const;
  TVClass_GraphicObjects* GetGraphicObjects() const;
  // The object-type binding of lines and polylines (a TVClass_GraphicAttributes); nil
  // in a program without that class.
  TV_Vardok* GetGraphicAttributes() const override;
  TVClass_GraphicUnitSystems* GetGraphicUnitSystems() const;
  // Child 11: portal functions, extra parameters, layout overview, embedded layouts.
  TVClass_GraphicExtConfig* GetGraphicExtConfig() const;
  quint8 ActLayer() const;
  // The file the graphic was loaded from or is stored as; embedded layouts resolve against it.
  QString GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const QString& V) override { FClassFileName = V; }

  // ---- What the elements ask (IVardokGraphic)
  bool IsInLayout() const override { return IsLayout(); }
  // "EnablePortalFunctions" of the extended configuration.
  bool PortalEnabled() const override;
  bool InPrimaryCalc() const override { return GraphicStates.contains(gsta_InFirstCalculation); }
  bool InBackStepStore() const override { return GraphicStates.contains(gsta_InBackStepStore); }
  void SetGraphBad() override { IsBadGraph = true; }
  QString LAYER_GetName(qint32 ALayer) const override;
  qint32 LAYER_GetNumber(const QString& AName) const override;
  qint32 LAYER_ActLayer() const override { return ActLayer(); }
  bool LAYER_AllEnabled() const override;
  bool LAYER_IsVisible(qint32 ALayer) const override;
  bool LAYER_IsSectionObjectLayer(qint32 ALayer) const override;
  bool LAYER_IsSitePlanLayer(qint32 ALayer) const override;
  bool LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) const override;
  bool LAYER_IsOrdinary(qint32 ALayer) const override;
  bool LAYER_IsWorkLayer(qint32 ALayer) const override;
  // Visible, shown on the destination (screen or printed), and on the current page.
  bool LAYER_IsOutput(qint32 ALayer, TVL_DestType ADest) const override;
  IVardokGraphicPage* GetGraphicPage() override;
  void ClearRectUpdNew() override { V4_UpdRectNew = QRect(); }
  void AddRectToUpdNew(const QRect& ARect) override { V4_UpdRectNew = V4_UpdRectNew.united(ARect); }
  void AddRectToUpdOld(const QRect& ARect) override { V4_UpdRectOld = V4_UpdRectOld.united(ARect); }
  void AddExceptionLines(const QStringList& ALines) override { ExceptionStack += ALines; }
  QString GetDefaultUnitSystem() const override;
  // Looked up beside the graphic's own file; a name holding a folder part finds nothing.
  QList<QStringList> PORTAL_GetLayoutListReportNames(const QString& ALayoutListName) const override;
  // The enclosing layout list, else the quick-view layout list the graphic was loaded from.
  TV_Vardok* GetPictureLayoutList() const override;
  bool IsInLayoutList() const { return GetPictureLayoutList() != nullptr; }
  // Whether the layout list holds a layout of that name (Description, exactly); false for
  // an empty name or outside a list.
  bool HasLayoutInLayoutList(const QString& AName) const;
  // The file of the quick-view layout list, else of the enclosing layout list, else the
  // graphic's own; the folder of it with a closing "/" (empty without a file).
  QString GetGraphSourceFileName() const;
  QString GetGraphSourceFolder() const;
  // A rectangle (line) of fixed style appended to the list, with a copy of the sign
  // outline (line) when one is given.
  TVClass_DrawRectangle* OBJECTS_AddRectangle(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                              qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                              const TVClass_SignOutLine* ASignOutLine) override;
  TVClass_DrawLine* OBJECTS_AddLine(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                    qint32 AYWide, quint8 ALayer, const TVClass_Line* ALine) override;
  TVClass_DrawSymbol* OBJECTS_AddSymbol(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos,
                                        qint32 AXWide, qint32 AYWide, quint8 ALayer,
                                        const TVClass_GraphicSymbol* ASymbol) override;
  // A fixed text measured on the graphic's render context.
  TVClass_DrawText* OBJECTS_AddText(TVClass_GraphicObjects* AElementList, qint32 AXPos, qint32 AYPos, quint8 ALayer,
                                    const QString& AText, quint16 AAlign, const TVClass_Font* AFont) override;
  // A text no wider than AWidth, shortened with "..."; nil for an empty text.
  TVClass_DrawText* OBJECTS_AddTextClipped(TVClass_GraphicObjects* AElementList, quint8 ALayer, const QString& AText,
                                           const TVClass_Font* AFont, qint32 AXPos, qint32 AYPos, qint32 AWidth);
  // A picture element showing the image (kept as a bitmap), fixed like the other
  // added elements; nil for a null image.
  TVClass_DrawPicture* OBJECTS_AddImage(TVClass_GraphicObjects* AElementList, quint8 ALayer, const QImage& AImage,
                                        qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide);
  // ---- Sections, site plans, maps and reports (graphic_sections.cpp)
  // The bounds of the screen extents of the selected top-level elements; (-1, -1, -1, -1)
  // as left, top, right, bottom when none is selected.
  void INFO_GetExtent(qint32& ALeft, qint32& ATop, qint32& ARight, qint32& ABottom) const;
  bool INFO_HasPictureElement() const;
  bool INFO_HasReportElement() const;
  // True as soon as one top-level element answers true.
  bool INFO_NeedPrintReCalc() const;
  bool INFO_NeedLegendReCalc() const;
  void EXCEPTION_ClearStack() { ExceptionStack.clear(); }
  void EXCEPTION_AddToStack(const QStringList& ALines) { ExceptionStack += ALines; }
  // The master cross section and the further ones, as the document asks them; nil
  // without one.
  IVardokDocumentSection* SECTION_Master() const;
  bool SECTION_Running() const;
  // The master cross section when one of its placed objects uses the layer, else the
  // first sub-section that does; nil when none.
  IVardokDocumentSection* SECTION_FindByLayer(qint32 ALayerID) const;
  // The same section as the object a legend on a section-object layer takes its items from.
  TV_Vardok* SECTION_GetLayerSection(qint32 ALayer) const override;
  // Every layer of the section's objects takes the visibility; a change repaints.
  void SECTION_SetVisibility(IVardokDocumentSection* ASection, bool AVisible);
  // The elements on the section's layers move to the front (ADirection) or the back of
  // the top-level list, layer by layer; no undo step.
  void SECTION_Arange(IVardokDocumentSection* ASection, bool ADirection);
  // Ends placing: the drawn elements stay as ordinary elements on plain layers.
  void SECTION_BreakOff(IVardokDocumentSection* ASection);
  // Finishes the master and then each sub-section that needs the dialog; false at the
  // first refusal.
  bool SECTION_Finish(const TSectionFinishDialog& ASectionFinishDialog);
  // The master cross section, or else any sub-section, needs the finish dialog.
  bool SECTION_MustShowFinishDialog() const;
  // Any sub-section (the master is not asked) has a placed object.
  bool SECTION_HasPlacedObjects() const;
  // The print frame of a zoomed cross section (method "ZoomCrossSection" of the
  // parameters): a rectangle "system print frame" on its own layer between the paper
  // positions of two world points on the master section, selected; nil for any other
  // method.
  TVClass_GraphicElementar* COM_OpenGraphicFile(TCustomIniFile& AParams);
  void SetBadGraph() { IsBadGraph = true; }
  void UI_PostRefresh();
  // A legend inside a cross section is broken up by the section (false); a drawn legend
  // puts its parts into its list and goes, with an undo step (true).
  bool LEGEND_BreakOff(TV_Vardok* ALegend);
  // Every top-level frame refreshes its data, then the page count follows.
  void FullReCalculation(bool AClearFrameQueryParams);
  // The first legend, among the elements and the members of groups in list order, that
  // shows the element; nil when none does.
  TVClass_GraphicElementar* LEGEND_FindLinkedLegend(const TVClass_GraphicElementar* AElement) const;
  // The page takes the smallest standard sheet for the master section's drawn size
  // when its settings ask for it; whether the page changed.
  bool SECTION_ConfigurePage();
  // Each "LAYER_" section of the ini text with more than one line becomes a fixed
  // polyline of the ground-model cut through the master section, named and filled by
  // the layer info at the same position when there is one; the number added.
  qint32 SECTION_LoadLayers(const QStringList& ALayerData, const TV_Vardok* ASectionLayerInfos);
  TV_Vardok* SITEPLAN_FindByName(const QString& AName) const override;
  QStringList SITEPLAN_GetNames() const override;
  // The master site plan as the document asks it; nil without one.
  IVardokDocumentSitePlan* SITEPLAN_Master() const;
  // Any sub site plan (the master is not asked) holds objects.
  bool SITEPLAN_HasObjects() const;
  // The page takes the smallest standard sheet for the master site plan's map when its
  // settings ask for it, and the page projection follows the map when they ask for
  // that too; whether the page changed.
  bool SITEPLAN_ConfigurePage();
  // The elements on the plan's layers move to the front (ADirection) or the back of the
  // top-level list, layer by layer; no undo step.
  void SITEPLAN_Arange(IVardokDocumentSitePlan* ASitePlan, bool ADirection);
  // Ends placing: the plan's layers become plain layers and its elements stay as
  // ordinary elements.
  void SITEPLAN_BreakOff(IVardokDocumentSitePlan* ASitePlan);
  // The quick-view site-plan scale takes the plan's scale, start and step.
  void SITEPLAN_UpdateQVScale(IVardokDocumentSitePlan* ASitePlan);
  // The first graphic legend, among the elements and the members of groups in list
  // order, that is linked to the name; nil when none.
  TVClass_GraphicElementar* FindLegendElement(const QString& AName) const;
  // Every data-bound picture of the frames shows the map document; true when any took it.
  bool VORE_AssignMap(TV_Vardok* AMapOwner, const TV_Vardok* AMapADC, quint8 AMapLinkType);
  // Every data-bound picture of the frames that shows the map document takes the map
  // anew; true when any did (all are asked).
  bool VORE_RefreshMap(TV_Vardok* AMap, qint32 AMapADCID, bool AUseMapInstance);
  // A page of that size with a single-object frame and a map picture 2 cm inside it.
  void VORE_PrepareFormatLayout(qint32 AWidth, qint32 AHeight, bool ALandscape, const QString& AName,
                                bool AUseCurrentMapView);
  // A multi-object frame with a report of one column per macro, bound to the object;
  // its lines into AResultList with the cells comma-separated and decimal commas made
  // points. The report element stays in the document.
  TVClass_DrawReport* REPORT_CalculateResults(TV_Vardok* AVOMClass, const QString& ADataSourceDesc,
                                              const QStringList& AMacroCollection, QStringList& AResultList);
  // ---- Layout snippets and the first calculation (graphic_snippets.cpp)
  bool LAYOUTSNIPPETS_HasActiveLayouts() const;
  // Loads the snippet's file onto a layer of its own; recursion and load failures
  // become messages on the snippet, never errors.
  void LAYOUTSNIPPETS_LoadLayout(TVClass_EmbeddedLayout* ALayout);
  void LAYOUTSNIPPETS_LoadLayouts();
  void LAYOUTSNIPPETS_RemoveLayout(TV_Vardok* ALayout) override;
  void LAYOUTSNIPPETS_RemoveLayouts() override;
  void LAYOUTSNIPPETS_RefreshLayouts();
  // The snippets of the layer take back its visibility options.
  void LAYOUTSNIPPETS_LayerOptionChanged(const TVClass_Layer& ALayer);
  // Reloads the snippets that use the file, up to the first inactive one.
  void LAYOUTSNIPPETS_CheckChanges(const QString& AAbsoluteFileName, bool ARecalculate);
  // Snippets, the quick-view settings, then every element on the render canvas; the
  // selection is reset on every path.
  void CALC_Initialization();
  // The variable texts (any depth) that show selector contents are built and calculated anew.
  void CALC_SelectorContentTextElements();
  bool HasGraphicState(TGraphicState AState) const { return AState <= 7 && GraphicStates.contains(AState); }
  bool NotHasGraphicState(TGraphicState AState) const { return !HasGraphicState(AState); }
  // The snippet being loaded into this (temporary) document; messages of the load go to it.
  TVClass_EmbeddedLayout* ParentEmbeddedLayout = nullptr;
  // ---- Layer and drawing-order operations (graphic_arrange.cpp)
  // Renames the layer of a number other than 0 that exists, else adds one with the
  // first free number and option bit AOptionBit (-1 none); the layer's number.
  qint32 LAYER_AddOrRename(qint32 ALayerNumber, const QString& AName, qint32 AOptionBit);
  void LAYER_Delete(qint32 ALayerNumber);
  TVClass_GraphicObjects* OBJECTS_GetList() const { return GetGraphicObjects(); }
  void OBJECTS_RenumberSortIDs();
  // Every element on the layer, at the top level and inside groups where the member may be deleted.
  void OBJECTS_DeleteByLayer(qint32 ALayerNumber);
  // The selected elements to the front or back of their lists; AInvRect the extents of the selection.
  void OBJECTS_ArangeForward(QRect& AInvRect);
  void OBJECTS_ArangeBackward(QRect& AInvRect);
  // Every element of the layer (-1: the selected layer) to the front or back.
  void OBJECTS_ArangeLayerForward(QRect& AInvRect, qint32 ALayerNumber);
  void OBJECTS_ArangeLayerBackward(QRect& AInvRect, qint32 ALayerNumber);
  // Within one list, keeping the layer's order; whether anything moved.
  bool OBJECTS_ArangeElementsForward(TVClass_GraphicObjects* AObjects, qint32 ALayerNumber, QRect& AInvRect);
  bool OBJECTS_ArangeElementsBackward(TVClass_GraphicObjects* AObjects, qint32 ALayerNumber, QRect& AInvRect);
  bool OBJECTS_ArangeElementsForward(qint32 ALayerNumber);
  // The polylines of an Ungenerate text file (and its ".MDB" sign table) appended to the list.
  void OBJECTS_LoadUngenerateLin(TVClass_GraphicObjects* AElementList, const QString& AFileName, quint8 APolyLayer,
                                 TVL_ELM_UngResult& AUngResult);
  // Made on first use, when the program holds the document classes; the sets are
  // run-time data, never stored.
  TV_Vardok* GetADCObjectsCache() const override;


  // ---- Selection, snapping and fixing (graphic_selection.cpp) -------------------------------------
  // The host's screen: the map between page and device pixels and its device context (none
  // in the service, where every preview and selection mark is left out).
  TWO_System UIScreenWorld = TWO_System::CreatePage(2100, 2970);
  TVDeviceContext* UIScreenDC = nullptr;
  void G4_GetMouseWorldParams(const TWO_System& AWorld, const QPoint& ADevicePoint, qint32& ANearDistance,
                              qint32& APickTolerance, QPoint& AWorldPoint);
  void G4_SelectElementsInRect(const QRect& ARect);
  void G4_FindASnap(const TVClass_GraphicElementar* AExcluded, QPoint& APoint) const;
  void G4_RemoveInsertedElement();
  void EnableDisableGroupElements(bool AEnable);
  void FixSelectedObjects(bool AStoreBackStep);
  void UnFixSelectedObjects(bool AStoreBackStep);
  qint32 CountSelectedOnlyDelAV() const;
  void SetFullSelection(TVDeviceContext* ADC, const TWO_System& AWorld, bool ASelect);
  void SetAllSelectionFlag(bool ASelect);
  // ---- Interactive editing (graphic_editing.cpp): model operations on device points and key
  // states; the host hears of changes through the UI bridge's graphic notifications.
  void UI_LButtonDown(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool ACtrl, bool AAlt);
  void UI_LButtonMouseMove(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool ACtrl, bool AAlt);
  // ARegion receives the page area to repaint.
  void UI_LButtonUp(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool ACtrl, bool AAlt, QRect* ARegion);
  bool UI_LButtonDblClk(const QPoint& AMousePoint, quint8 ATool, QRect& ARect);
  bool UI_KeyboardMoveSelectedObjects(qint32 AX, qint32 AY, QRect* ARegion);
  bool UI_CheckShowPositionAligns();
  bool UI_HasDrawPositionAligns() const;
  void UI_DrawPositionAligns();
  void UI_UnDrawPositionAligns();
  QString GetStatusPanelPosText();
  QString GetStatusPanelSizeText();
  void UI_LanguageChanged();
  // The drag preview while the view scrolls under a held button.
  void UI_DrawScrollFakse(quint8 ATool, const QPoint& AMousePoint, bool AShift);
  void UI_EraseScrollFakse(quint8 ATool, const QPoint& AMousePoint);
  // The drag preview for the page point on the host's screen, in the context's current
  // mode and pen; the pending offset is remembered for erasing. Nothing is drawn without
  // a screen context.
  void UI_DrawMouseFaks(quint8 ATool, const QPoint& APagePoint, bool AShift);
  // Draws the remembered preview again, which erases it in inverting mode.
  void UI_EraseMouseFaks(quint8 ATool);
  // The outlines of the selected elements moved by the offset.
  void UI_DrawSelectedFaks(TVDeviceContext& ADC, qint32 AByX, qint32 AByY);
  // The preview of the tool for the offset.
  void DrawMouseFaksBy(quint8 ATool, qint32 AByX, qint32 AByY);
  // The selection outline and vertex marks of the selected polyline.
  void ShowPolyPoints(TVDeviceContext* ADC, const TWO_System& AWorld, bool ADrawPoints);
  void UI_UnselectAll();
  bool SetSelectionToThis(TVClass_GraphicElementar* AElement);
  void G4_ResetAllSelection();
  void DrawTheSelection(TVDeviceContext* ADC, const TWO_System& AWorld);
  TVClass_GraphicGroup* G4_GetSingleSelectedGroup() const;
  TVClass_GraphicElementar* G4_GetSingleSelectedObject() const;
  qint32 G4_CountSelectedObjects();
  bool G4_SelectedElementHasType(quint8 AKind) const;
  TVClass_GraphicElementar* GetFirstUnselectedObject() const;
  TVClass_GraphicElementar* GetLastUnselectedObject() const;
  void GetExtRForSelectedTypes(TVL_OTypes AKinds, QRect& ARect) const;
  void GetExtRForLayerElements(qint32 ALayer, QRect& ARect) const;
  void G4_NoObjectMessage();
  void G4_OneObjectMessage();
  void G4_OneObjectKoordMessage();
  void G4_MoreThenOneObjectMessage();
  void G4_RefreshSelectedObjName();
  void RefreshStatusBarText();
  void G4_SelectionChangedToOne();
  void G4_SelectionChangedUnselectAll();
  void G4_SelectionChangedSelectUnknown();
  void G4_CoordChangedUnknown();
  void G4_ShowActLayer();
  void CheckByXByY(quint8 ACorner, bool ADrawNewPoly, bool AShift, qint32 ATwoPixels, qint32& AByX, qint32& AByY);
  void CalcInvRgn(const TWO_System& AWorld, QRect* ARegion) const;
  void G4_ClearUpdRectNew() { V4_UpdRectNew = QRect(); }
  void G4_AddUpdRectNew(const QRect& ARect) { AddRectToUpdNew(ARect); }
  void G4_AddUpdRectOld(const QRect& ARect) { AddRectToUpdOld(ARect); }
  // Forgets every element the editing state points at (selection, press, section tool).
  void G4_ResetEditState();
  // The multi-selection list, made on first use.
  TVClass_MultiSelectedObjects* G4_MultiSelected();
  // ---- Positioning, groups and pages (graphic_positioning.cpp)
  void IntMoveSelectedObjects(qint32 AX, qint32 AY);
  void SetNewLayerForSelectedObjects();
  bool CanCreateGroup();
  void CreateGroup(QRect& ARect);
  qint32 G4_CountSelectedGroupsByType(quint8 AKind) const;
  bool CanDestroyGroup() const;
  void DestroyGroup(QRect& ARect);
  bool CanJoinGroups();
  void JoinGroups(QRect& ARect);
  void SetNewPage();
  void SetNewPage(qint32 AWidth, qint32 AHeight);
  bool CanSetNewPage() const;
  // A single-object frame becomes a multi-object frame and back, with the children and
  // frame queries; ARect receives the old frame's extent (empty for anything else).
  void ChangeFrame(TVClass_GraphicElementar* ASourceFrame, QRect& ARect);
  // Moves the selected single-object frames vertically so that their ground levels line
  // up with the leftmost one's; whether any frame moved.
  bool DoArangeNN();
  // The copied element tree as an object stream (the clipboard's form); empty when
  // nothing is copied.
  QByteArray IntCopyToClipboard(bool ACopyAll) const;
  // Pastes an element tree stream; false when it holds none.
  bool UI_PasteFromClipboard(const QByteArray& AElementStream);
  void Clone(const TWO_System& AWorld, QRect& ARect);
  bool DeleteGraphicElements(qint32 ALayer, bool AFromCut);
  void CalcAllWorldCoord();
  // Corrects the typed-in values of the page's object point, then applies them.
  void CorrectPosChanging(TVClass_GraphicElementar* AElement);
  bool ChangeObjKoord(TVClass_GraphicElementar* AElement, const TVL_ObjPKoord& AEntry, const TWO_System& AWorld,
                      QRect* ARegion);
  void DeleteActKnoten(QRect& ARect);
  bool AssignPropsFromPalette();
  // The kind all selected elements share; 0 for none, mixed kinds or plain groups.
  quint8 G4_GetEqualSelectedObjects() const;
  bool CanSelectEqual() const;
  void G4_SelectEqualObjects(TVDeviceContext* ADC, const TWO_System& AWorld, quint8 AKind);
  // The element of a wanted kind under the device point: the selected one first, then the
  // topmost; nil when none.
  TVClass_GraphicElementar* DragOver(const TWO_System& AWorld, const QPoint& AMousePoint, TVL_OTypes AKinds,
                                     bool& AAccept) const;
  // An unfitted map whose world and device rectangles are both the page.
  TWO_System CreateVertMirrorOriginalWorld() const;
  // ---- Undo back steps (graphic_undo.cpp)
  void InitialisizeBackSteps();
  void StoreToBackStream(const QString& APrefix, qint32 ATextId, bool ADisableProgress);
  void StoreToBackStream(qint32 ATextId) { StoreToBackStream(QString(), ATextId, false); }
  void ResetBackStream();
  void PrepareBackFunction();
  void FreezeBackStream();
  qint32 GetActBackStep() const;
  qint32 GetBackStepCount() const;
  qint32 GetBackStepMemory() const;
  bool AllowBack() const;
  bool AllowRecall() const;
  bool BackStepInProps() const;
  QString GetBackStepMenuName() const;
  TVLO_BackSteps* GetBackSteps() const { return BackSteps.get(); }
  // ---- Graphic signs (graphic_signs.cpp)
  bool IsSignGraphic() const;
  // The caller owns the sign; ALines receive its text form.
  std::unique_ptr<TVClass_BasicSign> CreateSignFromGraphic(QStringList& ALines) const;
  // "$MS" and the session number in five digits.
  QString SIG_PreviewLibraryName() const;
  void SIG_Change();
  bool AssignGraphicSignToObjects(const QList<TVClass_GraphicElementar*>& AElements, const TVClass_GraphicSign& ASign);
  void LoadUsedSgnTabs(const QString& AReplacementTable);
  void ChangeVARDDEFSign();
  // ---- Section tool (section_tool.cpp)
  void ResetSectionTool();
  bool SectionToolStarted() const;
  void SetSectionToolStarted(bool AValue);
  TVO_SectionTool& GetSectionTool();
  void FindSectionToolLayer(const QPoint& APoint, bool AShift);
  void ShowSelectedSectionToolLayers(TVDeviceContext* ADC, const TWO_System& AWorld);
  void UI_AddSectionToolPoly(const TVClass_SignOutLine& ASignOutLine);
  // ---- Layer preview (layer_preview.cpp)
  void LayerPreview_Prepare();
  void LayerPreview_Init(TV_Vardok* AObject, const QString& ADrawTable, qint32 ATranslation);
  QString LayerPreview_GetMacro(qint32 ATranslation);
  void LayerPreview_Change(TV_Vardok* AObject, const QString& ADataTable, const QString& ADrawTable,
                           TV_Vardok* ALayers, qint32 ARecord, qint32 ATranslation);
  // The template log the last initialisation found; nil without the template file.
  TVClass_GraphicElementar* LayerPreviewTemplateLog() const { return FLayerPreviewTemplateLog; }

  // Editing state (none of it stored).
  TVClass_GraphicElementar* G4_SelectedElement = nullptr;
  // The resolution the zoomed print frame of a cross section asks for.
  qint32 PrintFrameResolution = 1000;
  qint32 G4_CountSelected = 0;
  TVClass_GraphicGroup* G4_SingleSelectedGroup = nullptr;
  bool G4_PolyStarted = false;
  bool G4_LastPolyPointOK = false;
  bool G4_MouseLButtonOK = false;
  QPoint G4_OriMousePosLeftClick;
  QPoint G4_OldMousePos;
  bool G4_FirstMouseMove = true;
  qint32 G4_OldByX = 0, G4_OldByY = 0, G4_ActByX = 0, G4_ActByY = 0;
  quint8 G4_ActCorner = 0;
  QString CurrentElementName;
  // Alignment lines to show: left, top, right, bottom coordinates and their flags.
  struct TVL_PositionAlignEdges {
    qint32 Edges[4] = {0, 0, 0, 0};
    bool EdgeLeft = false, EdgeTop = false, EdgeRight = false, EdgeBottom = false;
  } PositionAlignEdges;
  void FreeRuntimeData() override;
  // ---- Quick view (graphic_quick_view.cpp)
  // Selections reset, the settings rebuilt and filled, a fresh thumbnail, and the
  // document marked as a quick layout.
  void QView_PrepareGraphic();
  // One settings object per offered class the registry knows and some part of the
  // layout handles, in the order offered.
  void QView_CreateClasses();
  void QView_PrepareClasses();
  void QView_PrepareInternalClasses() { QView_PrepareClasses(); }
  void QView_RefreshClasses();
  // Fills one settings object from the layout: the first element that handles it.
  void QView_PrepareClass(TV_Vardok* AConfig);
  // What handles the settings object: the document for coordinates of the geothermal
  // evaluation, the layers for quick-view layers, else the first element; nil when none.
  TV_Vardok* QView_GetQVClassHandler(TV_Vardok* AConfig) override;
  // The references of the elements on visible layers for the settings object.
  void QView_GetQVClassHandlerReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                         TVClass_QVC_ElementReferences* AReferences);
  // Applies a changed settings object to the layout; the action 263 only clears the
  // changed mark. The page count is recomputed in every case.
  void QView_DoPropChange(TV_Vardok* AConfig, qint32 TheAction);
  // Every settings object applied in order.
  void QView_AllParamsToGraphic();
  // The selector names of the members of the object frames, sorted and without
  // duplicates; the selection setting's selector instance is set from them.
  void QView_GetQVSelectorNames(TV_Vardok* AConfig, QStringList& AList) const;
  TV_Vardok* QView_GetSelectorByName(const QString& AName) const;
  TV_Vardok* QView_FindSelector(const QString& ASelectorName) const override { return QView_GetSelectorByName(ASelectorName); }
  // "$%SELECTORCONTENT:name[@option]$" references replaced by their selectors' values
  // up to the first unknown selector; AReplaced tells whether any was.
  QString QView_ReplaceSelectorContent(const QString& AText, bool AIsRTF, bool& AReplaced) const override;
  // The thumbnail: the page fitted into 225 x 190 pixels with a margin of 5 and its
  // shadowed frame, at most 235 x 200 pixels.
  void QView_CreateThumb();
  // The thumbnail, made from the stored one or drawn when there is none yet.
  QImage QView_ThumbNeeded();
  void QView_CallThumbNeeded() { QView_ThumbNeeded(); }
  void QView_ClearThumb() { ThumbBitmap = QImage(); }
  void QView_ClearThumbFull();
  bool QView_HasStoredThumbNeeded() const;
  // A new thumbnail stored with the layout as PNG.
  void QView_MakeStoredThumb();
  // The right-click information of the element under a mouse position (device pixels
  // of World); whether an element answered.
  bool G4_RightInfoOK(const TWO_System& World, const QPoint& AMousePos, TVL_RightInfo& ARightInfo);
  void QView_SetSelectedObjectIDsToMFrames(const QString& AInvid);
  void QView_RedrawAllMFrameDataSequences();
  // "SpecialFunction" of the extended parameters is "WELMGEOTHERMIE" (any case).
  bool AdHocSpecialFunctionWELMGeothermic() const;
  // With the function switched on, the first single-object frame on its database shows the
  // geothermic evaluation at the point of the extended parameters, and the master site
  // plan, when asked, the boreholes it used. Errors of the evaluation pass on.
  void CALC_WELMGeothermic();
  // The chart of the first single-object frame classifies the sample record; without frame
  // or chart AText comes back unchanged.
  QString CALC_AreaClassification(const TVClass_Record* ARecord, const QString& AText);
  void WELM_PrepareGeothermicFrame() override { CALC_WELMGeothermic(); }
  QImage ThumbBitmap;

  // ---- What links and texts ask of the document's file and settings
  // Page 7, page count 8, printed page 33, date 11, time 12, file name 13, folder 14
  // (backslashes as character 17), description 39, the quick-view values, then the
  // borehole and well version names 76 and 77.
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const override;
  // The frame-query names of the layout beside the document under a node "Queries".
  void PORTAL_AddLayoutQueryNodes(const QString& ALayoutName, TVClass_VardokTree* ATree) const override;
  // "image<TAB>name [class id]" per quick-view setting of the layout beside the document.
  void PORTAL_AddLayoutQVClassItems(const QString& ALayoutName, QStringList& AList) const override;
  // The layout of that name beside the document's file, loaded into a document of its
  // own; nil without a file name, for a name that holds a folder part or "..", and
  // when there is no such file.
  std::unique_ptr<TVClass_Graphic> LoadSiblingLayout(const QString& ALayoutName) const;

  // The regions to repaint, in world units.
  QRect V4_UpdRectNew;
  QRect V4_UpdRectOld;

  // The running printer page number of a print job; the next PDF page gets it too.
  qint32 G4_ActPrnPage = 1;
  quint16 SessionID = 0;
  qint64 TheSize = 0;
  bool IsNewGraph = true;
  bool IsBadGraph = false;
  // Set while the geothermic evaluation runs: the frames it recalculates do not start it again.
  bool FInWELMGeothermic = false;
  bool IsBadQVCGraph = false;
  bool IsChangedGraph = false;
  QStringList ExceptionStack;
  QSet<TGraphicState> GraphicStates;
  TVardokRenderContext FRenderContext = RC_Display;
  // The window told about page-count changes; none in the service.
  void* MsgWinHandle = nullptr;
  // The layout list a quick-view copy of one of its layouts came from (not owned).
  TV_Vardok* QVLayoutList = nullptr;

 private:
  // The page takes the smallest standard sheet for the size when the elements allow a
  // new page; whether it changed (the window is told).
  bool ConfigurePageToSize(qint32 AWidth, qint32 AHeight);
  QString FClassFileName;
  mutable std::unique_ptr<TV_Vardok> FADCObjectsCache;
  mutable std::unique_ptr<TV_Vardok> FLinkMapItems;
  std::unique_ptr<TV_Vardok> FMultiSelected;
  // Shared pointers: the classes are declared only, and the destructor is inline.
  std::shared_ptr<TVLO_BackSteps> BackSteps;
  std::shared_ptr<TVO_SectionTool> SectionTool;
  TVClass_GraphicElementar* FLayerPreviewTemplateLog = nullptr;
  std::unique_ptr<TVClass_Graphic> FLayerPreviewTemplate;
  bool FSignPreviewLoaded = false;
};
