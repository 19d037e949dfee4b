#pragma once
// TVClass_DrawDepthScale: the depth (or height) scale beside the columns of a log
// layout: an axis line, main ticks with labels, help ticks between them and, in the
// bar form, an alternating black-and-white bar. It has no data of its own: each page
// takes its depth range from the master element of the frame and draws the part of
// the scale that falls on it, in the scale's own unit.

#include <QString>
#include <QtGlobal>

#include "graphics/logs/elements/log_column_element.h"

class TVClass_DepthScale;
class TVClass_Font;

class TVClass_DrawDepthScale : public TVLogColumnElement {
  VARDOK_CLASS(TVClass_DrawDepthScale, TVLogColumnElement)

 public:
  QString GetUserClassName() const override;
  QString GetObjName() const override { return GetMsgText(1214); }
  qint32 GetImageIndex() const override { return 51; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override { GetProblemInfoFrameObjects(ProblemInfo); }
  // 200 wide for -1, else the width asked for, at least 50.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // Style flags 4 and 16 are never set.
  void CheckStyle() override { RemoveStyle(4 | 16); }

  // The width from the widest label of all the master's pages, then the tick lengths.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // While dragged without a corner: the left and outer edges and a middle line.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;

  TVClass_DepthScale* DrawParam() const;

  // The page's depth range PageBeg..PageEnd (in the master's unit) and the drawing
  // area's vertical offset YOffset become the scale's range on the page; sets the
  // step, factor, start height and tick indexes. True when nothing of the scale lies
  // on the page.
  bool CalcPageRange(double& PageBeg, double& PageEnd, qint32& YOffset);
  // The label of tick index m, and the depth at which it stands.
  QString TickLabel(qint32 M) const;
  double TickDepth(qint32 M) const;
  // The world y of tick index m on a page starting at PageBeg with offset YOffset.
  qint32 TickY(qint32 M, double PageBeg, qint32 YOffset) const;
  // The scale unit's symbol ("cm", "m", "in", "ft").
  QString ScaleUnitSymbol() const;

  // ---- Run-time members --------------------------------------------------------------
  qint32 BegM = 0;
  qint32 EndM = 0;
  qint32 ATextHigh = 0;
  double UsedStep = 1;
  double UsedFactor = 0;
  double StartNN = 0;
  qint8 RoundToRange = 0;

 protected:
  TLogColumnKind ColumnKind() const override { return {VLOT_DrawDepthScale, 39, 61}; }
  void InitColumnSettings() override;

 private:
  // The width of the bar: RectangleWidth in the bar form, else 0.
  qint32 BarWidth() const;
  // The width rule: with ticks on the left the right edge stays.
  void SetWidth(qint32 AWidth);
  double OutScale() const;
  // The object's final depth (0 when it has none): without a master, a borehole without
  // layers, the axis runs down to it on one page.
  double FinalDepth() const;
  // The pages of the axis and the depths each shows: the master's, or without one the
  // final depth's one page.
  qint32 PageCount() const;
  double PageBeg(qint32 APage) const;
  double PageEnd(qint32 APage) const;
  double FElevation = 0;
  double FOutScale = 0;
};
