#pragma once
// TVClass_DrawGraphicLegend: the drawn legend of a page. It names a source element (a
// log, a chart, a group, the enclosing object frame ...), copies the legend items that
// element produced, measures their texts, lays them out in rows and columns inside a
// frame, and draws by turning every item into ordinary elements (rectangles, lines,
// symbols and texts) made through the graphic's element factories. Only the position
// record and the settings are stored; the item copy and the frame are rebuilt by every
// calculation.

#include <QRect>
#include <QString>
#include <memory>

#include "graphics/elements/graphic_elementar.h"

class TVClass_GraphicLegend;
class TVClass_LegendItems;

class TVClass_DrawGraphicLegend : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawGraphicLegend, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  // The element name, else "Legend".
  QString GetUserClassName() const override;
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 186; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // Legends are calculated after the elements they show.
  quint8 CalculationLevel() const override { return 1; }

  TVClass_GraphicLegend* GraphicLegend() const;

  // ---- Source ------------------------------------------------------------------------------
  QString GetLink_LinkToName() const override;
  bool Link_IsLinkedTo(const QString& ACompareName) const override;
  // The items of the link target when it keeps its own; nil otherwise.
  TVClass_LegendItems* FindLegendItems() const;
  // Recalculates on the render canvas when the enclosing group's legends are out of date.
  void CheckLegendCalcDraw() override;

  // ---- Calculation and drawing -----------------------------------------------------------------
  // Copies, measures and lays out the source's items; the element grows to the laid-out
  // width and takes the laid-out height. Calculated when at least one item is shown.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  bool DRAW_UseDrawElements() const override { return true; }
  // The frame, then every item's text and symbols, through the graphic's factories.
  void DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World, quint8 Layer) override;
  bool KeepInSectionBreakOff() const override { return CalcOK; }
  // No source chosen (3868, 3869) or no items from it (3870, 3871).
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;

  // ---- Run-time ------------------------------------------------------------------------------
  TVClass_LegendItems* RuntimeLegendItems() const { return m_RuntimeLegendItems.get(); }
  // Anchored to the bottom and not to the top: the layout keeps the bottom edge and the
  // legend grows upwards.
  bool KeepsBottomEdge() const;
  // The laid-out block (left, top, right, bottom) and the offsets that place it left,
  // centred or right inside a wider element.
  QRect m_Rahmen;
  qint32 m_XDiff1 = 0;
  qint32 m_XDiff2 = 0;

 private:
  // Measures the texts of the copied items.
  void MeasureItems(TVDeviceContext* CalcDC);
  // Steps 5 to 8 of the calculation: widths, layout, size, frame and alignment.
  void LayoutItems();

  std::unique_ptr<TVClass_LegendItems> m_RuntimeLegendItems;
};
