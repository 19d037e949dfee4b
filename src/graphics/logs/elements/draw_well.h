#pragma once
// TVClass_DrawWell: the element that draws the construction of the well of one
// stored object as a well diagram beside a depth axis: borehole sections, annulus
// fills, casing strings, special elements, depth labels at the left and element
// texts at the right. Depth runs at the frame's vertical scale; widths at a
// horizontal scale of their own. The pictures come from the object preparation;
// the element pages them (as master with a fixed page height) and draws them.

#include <QRect>
#include <QString>
#include <memory>

#include "graphics/logs/elements/log_column_element.h"
#include "graphics/logs/well_pictures.h"

class TVClass_Well;
class TVClass_WellHorScale;
class TVClass_WellTableText;
class TVClass_VardokObject;
class TVClass_VardokObjectGraphics;
struct TWellDrawContext;
struct TSVO_WellPic;

class TVClass_DrawWell : public TVLogDataColumn {
  VARDOK_CLASS(TVClass_DrawWell, TVLogDataColumn)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 83; }
  // The scale parameters of the nearest ancestor that holds some.
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;
  // The fields of a table text's table are offered as macro parameters.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;

  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // While dragged without a corner: the element's edges and its graphic column.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // The world position is the well axis on the base line.
  void CalcWorldCoord() override;
  // The graphic width plus 150 (and 500 for data texts), at least 400; false without
  // scale parameters or construction.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  // The position point is the well axis on the base line.
  void SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) override;
  TVL_RightInfo GetRightInfo(qint32 APage, const QPoint& MousePnt) const override;

  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() const override;
  double GetMinTiefe() const override;
  double GetMaxTiefe() const override;
  bool HasPict() const override;
  void GetSumAndMae(double& SumM, double& Maecht) const override;
  // Pages of a fixed height: the well has no pictures to break at.
  double GetPageBeg(qint32 OnPage) const override;
  double GetPageEnd(qint32 OnPage) const override;
  bool UseAbsoluteTiefenText() const override;
  bool UseAngleTiefenText() const override;
  qint32 CalculateBasePX(const TWO_System& World) override;
  qint32 CalculateBasePY(const TWO_System& World) override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  qint32 CALC_GetYBaseOffset() const override;
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) override;
  // The parts the well draws (annulus fills, casing, special elements), each a box in its
  // fill named by its code's text, as entries of the measuring-point kind: a log beside
  // the well lists them among its filters, so the legend explains every part it shows.
  // A part drawn by its walls only gets the annulus between them as a strip in its box.
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override;

  TVClass_Well* WellParams() const;
  TVClass_WellHorScale* WellHorScale() const;
  // The unit of the diameters: of the width field of the borehole table, "mm" without.
  QString INFO_GetWidthUnitSymbol() const;
  // Sign and text translation types from the settings or the object's well table, and
  // the default macros of the table texts that ask for them.
  void GetCalculateParams(TVClass_VardokObject* AObject);
  void SetDefaultTextMacro(TVClass_WellTableText* ATableText);
  // The element position that belongs to a position point (the well axis on the base line).
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;
  QString GetWellVersionName() const override;
  // The frame's preparer of stored objects, else the element's own (it holds no state).
  TVClass_VardokObjectGraphics* ObjectGraphics() const;

  // After a change of the horizontal scale of a calculated element whose width
  // values differ from the saved ones: the element grows (or shrinks) by half
  // the change of its graphic width to the left, keeping its right edge; UpRect
  // is the old extent united with the new one. The new width and values are
  // kept. False when nothing changed.
  bool SetNewHorScale(QRect& UpRect);
  bool SetNewHorScale();

  // The element handles the horizontal-scale setting of a quick view.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  // The setting takes the scale.
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  // Unless the width is constant: the setting's scale becomes the scale, the
  // element is resized for it, then its pictures are made anew and it is
  // recalculated. A scale outside 1..65535 is not taken.
  void QView_DoPropChange(TV_Vardok* AConfig) override;

  // The diameters per page unit: the width unit at the scale, or the widened largest
  // diameter over the constant width.
  double HorizontalScale() const;
  // The well axis relative to XPos.
  qint32 WellAxis() const;

  // ---- Run-time members --------------------------------------------------------------
  std::unique_ptr<TSVO_DrawWellElements> FWellElements;
  quint8 SignTRC = 0;
  quint8 TextTRC = 0;
  double NNHoehe = 0;
  // Usable height of a page: YWide - BasePY - 100.
  qint32 YWideForUse = 0;
  // Height of one line in the well font.
  qint32 ALineHigh = 0;

 protected:
  TLogColumnKind ColumnKind() const override { return {VLOT_DrawWell, 1327, 1328}; }
  void InitColumnSettings() override;
  std::optional<quint16> FrameObjectNumber() const override;

 private:
  // The graphic type of a casing part drawn as its two walls, and the width of the strip
  // between them in its legend box.
  static constexpr quint8 kWallsOnly = 3;
  static constexpr qint16 kWallsInteriorWidth = 40;
  void AddWallsInterior(TVClass_LegendItems& AItems, const TSVO_WellPic& APart, const QString& ASignTable) const;

  mutable std::unique_ptr<TV_Vardok> FOwnObjectGraphics;
  void CalculatePages(const TWO_System& World);
  bool FillDrawContext(TWellDrawContext& C, TV_Vardok* ParentClass, TVDeviceContext* DrawDC, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt);
  void DrawNoData(TVDeviceContext* DrawDC, const TWO_System& World, TVL_DrawOptions& DrawOpt);
  // The depth range of one page of a master with the fixed page height.
  double MasterPageBeg(qint32 OnPage) const;
  double MasterPageEndAuto(qint32 OnPage) const;
  double PageHeightDepth() const;
};
