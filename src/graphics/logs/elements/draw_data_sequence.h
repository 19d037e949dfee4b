#pragma once
// TVClass_DrawDataSequence: the element that draws the data sequences of
// located objects along a depth axis. It loads its series from the stored
// sequences (read on demand), samples, layers, general data and measurements of its
// frame's objects and from frame query results, answers the
// framework's questions about its pictures, links, width and names from its
// series, builds its legend, fills the property editor's lists and trees, and
// takes part in the quick view of a layout: a viewer may change the user range of
// its value axis (or of one series' axis) and the parameters of the quick-view
// selectors of its series. A series coloured by a chart legend lets the linked
// chart colour its pictures.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/legend_items.h"

class TDataSequenceObjectData;
struct TDataSeqPageCache;
class TVClass_DataSeq;
class TVClass_DataSeqParam;
class TVClass_DataSeqSerie;
class TVClass_DataSeqSeries;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_VardokObjectGraphics;
class TVClass_QVC_DataSeqRangeSelElement;
class TVClass_QVC_ElementReferences;
class TVClass_Selector;
class TVClass_ValueAxisParams;
class TVClass_VardokTree;

class TVClass_DrawDataSequence : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawDataSequence, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 57; }
  quint8 CalculationLevel() const override { return 1; }

  TVClass_DataSeq* SOParams() const;
  TVClass_DataSeqSeries* Series() const;
  // With a master scale every series takes a copy of it.
  void ParamAxisChange();
  // The main axis when all series share it (or there is no series), else the
  // first series' own axis.
  TVClass_ValueAxisParams* GetMainValueAxisParams() const;
  // The empty frame (axes and grid) is drawn over the page range of the frame's
  // master: the grid asks for it, there is a data object but no data, and the
  // element is no master.
  bool CheckDrawWithOutData() const;
  // The series' overall value range; 0 .. 0 without pictures.
  void GetDataSeqValueRange(double& Von, double& Bis) const;

  // ---- Answers from the series' pictures ----
  bool HasPict() const override;
  qint32 PictCount() const override;
  double PictLG(qint32 AIndex) const override;
  double PictHG(qint32 AIndex) const override;
  // The bottom of the master series' last picture.
  double GetMaxTiefe() const override;
  void ClearElementPictures() override;
  // 500 wide for -1, else the width asked for, at least 50; the depth range of the
  // scale (from 0 to the deepest picture with an automatic range).
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  qint32 GetDefaultBasePX() const override { return 150; }
  bool KeepInSectionBreakOff() const override { return CalcOK; }
  QString GetEmptyParameterTVName() const override;
  bool INFO_ElementDrawAllMFrameSeries() const override;
  // The thicknesses of the master pictures from the start depth: their sum and the greatest.
  void GetSumAndMae(double& SumM, double& Maecht) const override;

  // ---- Layout of the element ----
  // Widths of the value table and of the space right of the values, the column
  // count and the element width; a calculation error code (5, 9 or 12) or 0.
  quint8 PrepareCalculation(const TWO_System& World) override;
  // Room for the depth labels and ticks left of the values; 0 when all series are tables.
  qint32 CalculateBasePX(const TWO_System& World) override;
  // The caption band and the value labels and ticks above the values.
  qint32 CalculateBasePY(const TWO_System& World) override;
  // The base calculation, then (drawing the empty frame) the widths on a page
  // of the graphic; the enclosing frame learns of the change.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  // The element places no texts of its own per picture.
  bool CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex, double Length,
                      qint32& Extra) override;
  // Problem 1306 without data-sequence pictures, and the reports of the codes 2, 8 and 9.
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  // The depth unit of the first series whose source table is found; "m" otherwise.
  QString INFO_GetDepthUnitSymbol() const override;
  // The greatest depth of the series' source tables; 0 when none.
  double GetMaxTiefeParams() const override;
  // The error box of an element that could not be calculated: red with data,
  // magenta for an object without series data, blue without data object.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // One page: its depth range, the value areas of the series with back fill,
  // grid, axes, labels, captions and the series values.
  void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt) override;
  // Raised by the highest separately drawn series axis.
  QRect CalculateScreenRefreshRectangle() const override;
  // The page values of the series passes, made on the first drawing of a page and
  // kept until the next loading, calculation or redraw change.
  TDataSeqPageCache& PageCache();
  void ClearScreenBuffer() override;
  // A position point relative to the element's base point.
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;

  // ---- Loading the series ----
  // Loads every series from the element's data objects, computes the pictures of
  // the scale's range, stacks and aligns them and builds the legend.
  void CreateElementPictures() override;
  // The object has a registered data sequence under a series' final parameter name.
  bool UseLocSondData(TVClass_VardokObject* AObject) const;
  // A series' colour legend from its master pictures.
  void CheckLegendChart(TVClass_DataSeqSerie* ASerie);
  // ---- Legend ----
  // One item per series with pictures: the expanded text of its first legend macro
  // and the symbol of its presentation.
  void LEGEND_FinalCalculation() override;
  TVClass_LegendItems* LEGEND_GetItems() const override { return FLegendItems.get(); }
  // The series' legend macros expanded for its object; the placeholders of the
  // parameter's long and short name and unit are replaced first.
  void ExpandLegendMacros(TVClass_DataSeqSerie* ASerie);
  // Services for statistic lines: the ground units and depth limits of the
  // element's data object; nothing without one.
  void AddGroundUnitData(TVClass_Table* ADataTable, TVClass_Table* ADepthTable, const QString& GroundUnitField);
  void GetSVMinMaxDepth(double& AMinDepth, double& AMaxDepth);

  qint32 WertWide = 0;
  qint32 MinRightPlace = 0;
  qint32 CaptionPlaceHigh = 20;
  qint32 UsedArangedSeriesCount = 0;
  QString SelectedMFrameObjectID;

  // ---- Links and libraries ----
  // The chart name of the first series coloured by a chart legend.
  QString GetLink_LinkToName() const override;
  bool Link_IsLinkedTo(const QString& ACompareName) const override;
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;

  // The element handles a range setting while its value axis allows quick
  // configuration, and a selection setting while its series have quick-view
  // selectors.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  // The references a chooser offers for a setting: only for a kind in
  // AElementTypes, on a visible layer, and when the element handles the
  // setting. With the master scale one reference to the element, else one per
  // series that draws its own axis.
  using TVClass_GraphicElementar::QView_AddElementReferences;
  void QView_AddElementReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                  TVClass_QVC_ElementReferences* AReferences) override;
  // A range setting that refers to this element takes the axis' user range.
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  // A range setting that refers to this element becomes the axis' user range;
  // the element is then recalculated.
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  bool QView_HasQVSelectors() const override;
  // With a list the names of the selectors (and the selectors to AObjects).
  bool QView_HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const;
  void QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const override;
  // ASelector is a selection setting: its parameter goes to the selectors of
  // its name.
  bool QView_SelectorParamChange(TV_Vardok* ASelector) override;
  bool QView_SelectorParamChange(const QString& ASelectorName, const QString& ASelectorParam);

  // ---- Editor and frame hooks ----
  QString TabList_GetInfoHint(qint32 PropID) override;
  // A selector offers the data types (for a measurement series) and the layer
  // tables of the object; a parameter definition "none" and the data-source queries.
  void TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) override;
  // The parameters the edited setting may name, from the series' object, its
  // measurements or its query; always true.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree, QString& InfoHint) override;
  // The frame objects the series show (1-based; 0 for all of them).
  void MFrameGetUsedObjects(TV_Vardok* AObjects) override;
  // The scale parameters of the enclosing frame.
  TV_Vardok* TreeViewUI_DefaultClass() override;
  // While the element is moved: its corner angles and the outline from its base
  // point; a dragged corner shows the plain outline.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // The page's position point is the element's base point.
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;

  // The axis a range setting works on: nil unless its reference names this
  // element; the series' own axis when it names one of the series, else the
  // main axis.
  TVClass_ValueAxisParams* QView_RangeAxis(const TVClass_QVC_DataSeqRangeSelElement* AConfig) const;

 private:
  void LoadSerie(TVClass_DataSeqSerie* ASerie);
  void LoadObjectData(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject, qint32 AObjectIndex,
                      const QString& AParamName, double AElevation);
  // AObjectIndex: the frame object AObject is (0-based).
  void LoadSeriesTable(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject, qint32 AObjectIndex,
                       const TVClass_DataSeqParam* AParam, const QString& AName, TVClass_Table* ATarget,
                       bool AWithAngle);
  // The frame's object preparation for graphics, else one made into ALocal.
  TVClass_VardokObjectGraphics* ObjectGraphics(std::unique_ptr<TV_Vardok>& ALocal) const;
  // A series table from the object's samples, layers, general data, measurements or query.
  void BuildSourceTable(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject, qint32 AObjectIndex,
                        const TVClass_DataSeqParam* AParam, const QString& AName, TVClass_Table* ATarget,
                        bool AWithAngle);
  // The object an edited setting of the series refers to; without series the
  // element's data object (with AAllObjectsFromFirst also for a series of all objects).
  TVClass_VardokObject* EditorObject(const TVClass_DataSeqSerie* ASerie, bool AAllObjectsFromFirst) const;
  void AddMeasurementParameters(TVClass_VardokObject& AObject, TVClass_VardokTree* ATree) const;
  void AddObjectTypeParameters(TVClass_VardokTree* ATree, quint32 AOptions, const QString& APrefix) const;
  // The stored object of frame object AIndex; nil when there is none.
  TVClass_VardokObject* SeriesObject(qint32 AIndex) const;
  // The object whose layers serve the statistic lines, fixed on first use.
  TVClass_VardokObject* StatisticMaster();

  TVClass_VardokObject* FStatisticMasterSV = nullptr;
  std::unique_ptr<TVClass_LegendItems> FLegendItems;
  std::shared_ptr<TDataSeqPageCache> FPageCache;
};
