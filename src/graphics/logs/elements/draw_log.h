#pragma once
// TVClass_DrawLog: the borehole log of one stored object on a graphic page. It
// takes the object's layers as pictures from the object preparation for graphics
// (or from a layer query), pages them over depth with the base element's
// calculation and draws, page by page, the hatched layer column with its
// components, consistency marks and filters, the depth texts left of it and the
// layer texts right of it, or the layer texts alone as a ruled or framed table.
//
// Page units are 0.1 mm, depths are in the unit of the object's layer table.
// BeginPX = XPos + BasePX is the left edge of the column; InnerRight (relative to
// XPos) its right edge.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/codes.h"
#include "graphics/document/layer_preview.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/elements/draw_log_layout.h"
#include "model/tables/log_pictures.h"
#include "drawing/draw_options.h"
#include "framework/persistent/layer_query_results.h"

class TVClass_Log;
class TVClass_SVQ_LayerQuery;
class TVClass_VardokObject;
class TVClass_VardokObjectGraphics;
class TVClass_ScaleParams;
class TVClass_GrfExpGroup;
class TVClass_DrawText;
class TVClass_Line;
class TVClass_Table;
class TVClass_TableStructure;
class TFlexPages;
class TSJPGImage;

// What one call of the column drawing works with; every step reads and writes it.
struct TLogColumnContext {
  TVDeviceContext* DrawDC = nullptr;
  const TWO_System* World = nullptr;
  TVL_DrawOptions Options;
  // Signs are filled as bitmaps (screen output).
  bool BMPFill = false;
  quint8 Layer = 0;
  // "BoreholeLog" and "Plasticity" below the export block; nil without one.
  TVClass_GrfExpGroup* ColumnGroup = nullptr;
  TVClass_GrfExpGroup* PlasticityGroup = nullptr;
  QString SignDesc;
  QString SymbDesc;
  qint32 XLeft = 0;
  qint32 XRight = 0;
  qint32 XCenter = 0;
  TVClass_ScaleParams* Scale = nullptr;
  double OutScale = 0;
  TFlexPages* FlexPages = nullptr;
  qint32 Page = 0;
  double PageStart = 0;
  double PageEnd = 0;
  // The current layer's rectangle (left, top, right, bottom) and depths clipped to the page.
  QRect LayerRect;
  double NewStart = 0;
  double NewEnd = 0;
  // Layers handled on this page.
  qint32 Counter = 0;
  // A component or area component was filled.
  bool SubDrawn = false;
};

// What one call of the text drawing works with.
// A layer of the page whose texts a log writes: its picture, its y, the depths of its
// depth texts, its length for the placing and whether its reference depth is on the page.
struct TLogTextRow {
  qint32 Index = 0;
  qint32 Top = 0;
  qint32 Bottom = 0;
  double DepthTop = 0;
  double DepthBottom = 0;
  double Length = 0;
  bool OnPage = true;
};

struct TLogTextContext {
  TVDeviceContext* DrawDC = nullptr;
  const TWO_System* World = nullptr;
  TVL_DrawOptions Options;
  TVClass_GrfExpGroup* ExportBlock = nullptr;
  // "DepthText" and "DataText" below the export block, or the block itself.
  TVClass_GrfExpGroup* DepthGroup = nullptr;
  TVClass_GrfExpGroup* DataGroup = nullptr;
  // The text element every text is written with (owned for the call).
  std::unique_ptr<TVClass_DrawText> Text;
  qint32 LineHeight = 0;
  qint32 Bottom = 0;
  qint32 TextX = 0;
  qint32 TickX[4] = {0, 0, 0, 0};
  qint32 DepthX[4] = {0, 0, 0, 0};
  qint32 TableX[6] = {0, 0, 0, 0, 0, 0};
  double Elevation = 0;
  double ElevationOffset = 0;
  double OutScale = 0;
  TFlexPages* FlexPages = nullptr;
  // The scale parameters break the log into sections.
  bool Breaks = false;
  qint32 Page = 0;
  double PageStart = 0;
  double PageEnd = 0;
  qint32 LayerTop = 0;
  qint32 LayerBottom = 0;
  double DepthTop = 0;
  double DepthBottom = 0;
  bool OnPage = false;
  QString LayerText;
  qint32 PrevTop = -1;
  qint32 PrevBottom = 0;
  qint32 PrevTextBottom = 0;
  bool Drawn = false;
  // The depth texts of the page, written once all are known: each at its boundary, those
  // of close boundaries stacked beside them.
  struct TDepthText {
    QString Text;
    qint32 Boundary = 0;
    quint16 Align = 0;
  };
  std::vector<TDepthText> DepthTexts;
  qint32 DepthTextHeight = 0;

  TLogTextContext();
  ~TLogTextContext();
};

class TVClass_DrawLog : public TVClass_GraphicElementar, public IVardokSectionToolLog, public IVardokLayerPreviewLog {
  VARDOK_CLASS(TVClass_DrawLog, TVClass_GraphicElementar)

 public:
  // ---- Model object ----------------------------------------------------------------------------
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 23; }
  // Not copyable.
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // The first scale parameters in the subtree of the nearest ancestor holding one.
  TV_Vardok* TreeViewUI_DefaultClass() override;

  // ---- Element ----------------------------------------------------------------------------------
  // Calculated after the elements whose parameters it reads.
  quint8 CalculationLevel() const override { return 1; }
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  QRect CalculateScreenRefreshRectangle() const override;
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // The base, then the world position of the column's axis (layer column only).
  void CalcWorldCoord() override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  bool KeepInSectionBreakOff() const override { return CalcOK; }
  QString GetObjName() const override;
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() const override;
  double GetMinTiefe() const override;
  double GetMaxTiefe() const override;
  double GetMaxTiefeParams() const override;
  bool HasPict() const override;
  qint32 PictCount() const override;
  double PictLG(qint32 Nr) const override;
  double PictHG(qint32 Nr) const override;
  void GetSumAndMae(double& SumM, double& Maecht) const override;
  bool UseAbsoluteTiefenText() const override;
  bool UseAngleTiefenText() const override;
  qint32 GetDefaultBasePX() const override { return 150; }
  qint32 CalculateBasePX(const TWO_System& World) override;
  qint32 CalculateBasePY(const TWO_System& World) override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  // Measures the text block of picture PictNr and places it with the text cursor;
  // false when a wrapped layer text is wider than its column. TheText gets the text.
  bool CalculatePlace(TVDeviceContext* DC, const TWO_System& World, qint32 PictNr, double PictHigh,
                      QString& TheText);
  bool CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex, double Length,
                      qint32& Extra) override;
  qint32 CALC_GetYBaseOffset() const override;
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* /*AConfig*/) override { return nullptr; }
  void LEGEND_FinalCalculation() override;
  TVClass_LegendItems* LEGEND_GetItems() const override;
  // The frame's object MFrameObjIndex - 1.
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override;
  using TVClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TV_Vardok* AObjects) override;

  // ---- Settings ---------------------------------------------------------------------------------
  TVClass_Log* LogParams() const;
  // The width left for layer texts.
  qint32 WideForText() const;
  // Text AIndex of the layer texts; empty without texts or outside them.
  QString GetLayerText(qint32 AIndex) const;
  QString GetDefaultTextMacro() const;
  QString GetBoreholeVersionName() const override;
  QString GetLayerDataSourceDesc() const;
  QString GetLayerTableDesc() const;
  // The sign and symbol libraries of the sign translation type (the query's sign
  // library for a layer-query sign source); the sign library is loaded.
  void GetSignSymbolTables(QString& SignDesc, QString& SymbDesc);
  bool DrawsAsTableOrDocuments() const;
  bool IsGridTable() const;
  bool IsShapeTable() const;
  bool DrawsDataTexts() const;
  bool DrawsDepthTexts() const;
  bool LogEndsAboveTableDepth() const;
  // The bottom of the last layer picture; 0 without pictures.
  double LayerBottom() const;
  // Whether the log spans its whole borehole in its frame: bound to an object (with a
  // layer query, classified), not an image column and not one of a section's logs,
  // which show their layers alone.
  bool SpansBorehole() const;
  // The borehole's whole depth as the frame shows it: the deepest of its final depth,
  // its layers and what the samples, ground-water and well columns of the same object
  // beside the log draw.
  double BoreholeDepth() const;
  bool IsTableDrawType() const;
  bool BuildsFromDocuments() const;
  bool SignSourceIsQuery() const;
  // The translation types, widths and alignments the drawing uses, from the settings
  // and the object; may replace the stored text macro by the object's default.
  void ResolveLogStyle();
  quint8 GetDefaultTRC() const;

  // ---- Pictures ---------------------------------------------------------------------------------
  void CreateLayerPictures();
  void CreateLayerTexts();
  void ReduceLayers();
  void RecalcBoreholeAngle();
  // Aligns the depths to a frame elevation Offset (metres).
  void CalcElevations(double Offset);
  // The classification file of the query operation; nil (and a class-file error) when
  // it cannot be loaded.
  TVClass_SVQ_LayerQuery* LoadLayerQueryClass();
  bool QueryMakesLayerTexts() const;

  // ---- Drawing of the column (draw_log_column.cpp) ----------------------------------------------
  void DrawLayerColumn(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock, const TWO_System& World,
                       TVL_DrawOptions DrawOpt, qint32 Page, double PageStart, double PageEnd);
  void FillLayerRect(TLogColumnContext& C, const QString& BlockName, const QRect& Rect, const TLayerSign& Sign,
                     TVClass_Line* RandLine, TVClass_Line* GrenzeLine, bool Transparent);
  // AFills: the fill pass, else the line pass.
  void DrawLayerPass(TLogColumnContext& C, bool AFills);
  void DrawMainLayer(TLogColumnContext& C, const TSVO_LayerPic& APic);
  void DrawLayerBorders(TLogColumnContext& C, const TSVO_LayerPic& APic);
  void DrawSubLayerComponents(TLogColumnContext& C, TVClass_Line* AInterbeddingLine, TVClass_Line* ASequenceLine,
                              TVClass_Line* AMixedLine, qint32 ABlockHeight, bool ANeedsDrawSubLayers);
  void DrawInterbedding(TLogColumnContext& C, const TSVO_LayerPic& APic,
                        const std::vector<const TSVO_ComponentPic*>& AComponents, qint32 AHeight,
                        qint32 ABlockHeight, TVClass_Line* ALine);
  void DrawSequence(TLogColumnContext& C, const TSVO_LayerPic& APic,
                    const std::vector<const TSVO_ComponentPic*>& AComponents, TVClass_Line* ALine);
  void FillComponentBand(TLogColumnContext& C, const TSVO_ComponentPic& AComponent, double AStart, double AEnd,
                         TVClass_Line* ALine, qint32 ATop, qint32 ABottom);
  void DrawMixedComponents(TLogColumnContext& C, const TSVO_LayerPic& APic,
                           const std::vector<const TSVO_ComponentPic*>& AComponents, TVClass_Line* ALine);
  void DrawAreaComponents(TLogColumnContext& C);
  void DrawSymbolComponents(TLogColumnContext& C);
  void DrawFilters(TLogColumnContext& C);

  // ---- Image column of a log built from documents (draw_log_documents.cpp) -------------------
  // The object's images of the data source's document selection, with their depths.
  void CreateDocumentPictures();
  // The page image of the page and depth range, built once and kept until the next
  // calculation; nil without documents.
  TSJPGImage* GetPictureLogPage(qint32 Page, double PageStart, double PageEnd);
  // The page image cut to the column's aspect from the settings' left cut, with the
  // header band above it and a frame around the page's interval.
  void DrawDocumentsColumn(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock, const TWO_System& World,
                           TVL_DrawOptions DrawOpt, qint32 Page, double PageStart, double PageEnd);

  // ---- Drawing of the texts (draw_log_texts.cpp) -----------------------------------------------
  void DrawLayerTexts(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock, const TWO_System& World,
                      TVL_DrawOptions DrawOpt, qint32 Page, double PageStart, double PageEnd);
  // Draws one text block; the text element's height after drawing (0 for an empty text).
  qint32 DrawDataText(TLogTextContext& C, const QString& AText, qint32 AY, qint32 AHeight);
  void DrawLayerTextBlock(TLogTextContext& C);
  void DrawDataTextTick(TLogTextContext& C);
  void DrawDepthTexts(TLogTextContext& C);
  // Keeps a depth text for the boundary at AY; WriteDepthTexts writes them.
  void AddDepthText(TLogTextContext& C, double ADepth, qint32 AY, quint16 AAlign);
  void WriteDepthTexts(TLogTextContext& C);
  void DrawLastLayerTexts(TLogTextContext& C);
  void DrawSubLayerTexts(TLogTextContext& C);
  void DrawTableFrame(TLogTextContext& C, bool AClosing);
  void DrawTableBoundary(TLogTextContext& C, qint32 AY);
  void DrawTableTicks(TLogTextContext& C, qint32 AY1, qint32 AY2);
  void DrawTableSides(TLogTextContext& C, qint32 AY1, qint32 AY2);
  void DrawBreakTexts(TLogTextContext& C);
  // The text block of a layer's area as the texts' layout takes it; AInLayer: a thick
  // layer's text is to start inside it.
  TSVO_UserBreakText LayerTextBlock(TLogTextContext& C, const QString& AText, qint32 AAreaTop, qint32 AAreaBottom,
                                    bool AInLayer);
  // The tops of the layers' text blocks laid out together; empty where the cursor alone
  // places them (component texts, tables, turned texts).
  std::vector<qint32> PlaceLayerTexts(TLogTextContext& C, const std::vector<TLogTextRow>& ARows);
  bool ReferenceDepthOnPage(const TLogTextContext& C, double AHG, double ALG) const;
  bool LayerTextsShown(const TLogTextContext& C) const;

  // ---- Editing and inspection (draw_log_editing.cpp) -------------------------------------------
  // While moved: corner angles of the extent and the column's outline.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // The page's position point of the column is the borehole axis.
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;
  // A page point relative to the borehole axis (the table keeps it).
  QPoint PagePointToElement(qint32 AX, qint32 AY) const;
  // Snaps to the layer boundaries on the element's current page.
  bool SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const override;
  bool SnapPoint(qint32 APage, const QPoint& MousePnt, QPoint& SPoint) const;
  // The layer under the point on the page: Parameter its 1-based number (-1 for none).
  TVL_RightInfo GetRightInfo(qint32 APage, const QPoint& MousePnt) const override;
  bool FindSectionToolLayer(TVO_SectionTool& ATool, qint32 APageNumber, const QPoint& APoint, bool AShift,
                            QRect& AChanged) override;
  // The rectangle of each layer picture (FLayerPics, by index) in the column on the page;
  // an empty rectangle for a layer that is not on it.
  std::vector<QRect> LayerColumnRectsOnPage(qint32 APage) const;
  // Follows the layers' column width; false when it did not change.
  bool SetNewBSWide();
  // Keeps the right edge when the draw type changes the column's offset.
  void SwitchDrawType();
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  // "(Automatic)", then with an object its layer, ground-water, data and piezometer tables and its documents.
  void TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) override;
  // The parameters the layer texts may name; always true.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree, QString& InfoHint) override;
  void LayerPreview_Init(const QString& AObjectTypeDesc, const QString& ADrawTable, qint32 ATranslation,
                         TVClass_GraphicElementar* ATemplateLog) override;
  void LayerPreview_SetTextTRC(qint32 ATranslation) override;
  QString LayerPreview_GetMacro() override;

  // ---- Run-time members --------------------------------------------------------------------------
  std::unique_ptr<TSVO_LayerPics> FLayerPics;
  std::unique_ptr<TSVO_WellPics> FWellPics;
  std::unique_ptr<TSVO_ComponentPics> FComponentPics;
  std::unique_ptr<TSVO_SubLayerTexts> FSubLayerTexts;
  std::unique_ptr<TSVO_LayerTexts> FLayerTexts;
  quint8 FSignTRC = 0;
  TLayerSignType FSignMergeTRC = dlogst_auto;
  bool FNullBased = false;
  quint8 FTextTRC = 0;
  // 1 top, 2 centre, 3 bottom.
  quint8 FTextAlignTC = 3;
  qint32 FDepthDecimals = 2;
  TSVQ_ClassError FClassError = vlqce_OK;
  std::unique_ptr<TADCGraphicADCs> FGraphicADCs;
  std::unique_ptr<TVClass_LegendItems> FLegendItems;
  qint32 TRCBSWide = 100;
  // Whether texts are written with an opaque background; the text drawing turns it
  // off for its run and on again afterwards.
  bool FOpaqueText = true;

 private:
  TVClass_VardokObject* StoredObject() const;
  TVClass_VardokObjectGraphics* ObjectGraphics() const;
  const TVClass_TableStructure* LayerTableStructure() const;
  void CalcMergedLayerPictures();
  void CalcQueryLayerPictures();
  void CalcComponentPictures();
  void CalcFilterPictures();
  // The layer rectangles on the page between the column's (or the table's) left and ARight.
  std::vector<QRect> LayerRectsOnPage(qint32 APage, qint32 ARight) const;
  // The list settings shared by layer and component pictures.
  template <class TPics>
  void AssignPictureParams(TPics& APics, const TV_Vardok* ASignLevel) const;
  mutable std::unique_ptr<TV_Vardok> FOwnObjectGraphics;
  // The layer data source worked out once for a calculation, a picture build or a drawing
  // (the automatic one searches the object's tables, and each asks for it a dozen times);
  // the object does not change during them. Empty outside a run.
  class TLayerSourceRun {
   public:
    explicit TLayerSourceRun(const TVClass_DrawLog& ALog);
    ~TLayerSourceRun();
    TLayerSourceRun(const TLayerSourceRun&) = delete;
    TLayerSourceRun& operator=(const TLayerSourceRun&) = delete;

   private:
    const TVClass_DrawLog& FLog;
    bool FOwner;
  };
  mutable std::optional<QString> FLayerSourceOfRun;
};
