#pragma once
// The section tool of a document: the user picks, in log columns side by side, the
// layer interval of one geological body; the tool keeps one interval per log in
// left-to-right order and turns them into a closed polygon along their tops and back
// along their bottoms, filled with a sign taken from the picked layers. The items
// refer to log elements of the document without owning them and are never stored.

#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "core/codes.h"
#include "graphics/elements/graphic_elementar.h"

class IVardokGraphicPage;
class TVClass_PolyPoints;
class TVClass_SignOutLine;

struct TVO_SectionToolItem {
  TVClass_GraphicElementar* GraphicElement = nullptr;
  // Parameter: the 1-based picked layer; Rectangle: the interval on the page (left and
  // right of the log column, top of the highest and bottom of the lowest picked layer).
  TVL_RightInfo RightInfo;
  TLayerSign LayerSign;
  QString SignTab;
  TLayerSignType SignMergeTRC = dlogst_auto;
  qint32 BreakProz = 0;
};

// Kept sorted by the left edge of the interval; equal edges keep their picking order.
class TVO_SectionToolItems {
 public:
  qint32 Count() const { return qint32(FItems.size()); }
  TVO_SectionToolItem* At(qint32 AIndex) const { return FItems[size_t(AIndex)].get(); }
  TVO_SectionToolItem* Add(std::unique_ptr<TVO_SectionToolItem> AItem);
  void Remove(const TVO_SectionToolItem* AItem);
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TVO_SectionToolItem>> FItems;
};

class TVO_SectionTool {
 public:
  TVO_SectionToolItems SectionToolItems;
  bool ToolStarted = false;
  bool AutoFillOK = false;

  void Reset();
  // The polygon of the items on the page, by the connect mode of the editor options.
  void FillPolyPoints(const IVardokGraphicPage* APage, TVClass_PolyPoints& APoints) const;
  // The same by the connect mode given: 1 between the inner edges of the first and last
  // columns, 2 from middle to middle, 3 between the outer edges, any other every column in full.
  void FillPolyPoints(const IVardokGraphicPage* APage, TVClass_PolyPoints& APoints, qint32 AMode) const;
  bool CheckAutoConnect2() const;
  // Prepares the fill of the polygon in the sign outline; false with fewer than two items.
  bool PrepareConnection(TVClass_SignOutLine& ASignOutLine);
  // The item of the log; nil when it has none.
  TVO_SectionToolItem* FindItem(const TVClass_GraphicElementar* ALog) const;
  // The log's rules for a layer it found under the point: a new item for a log without
  // one; with Shift the layer is cut out of the item's interval (a layer inside that
  // touches neither end, or the only layer, removes the item) or, when it lies apart,
  // the interval grows to it; without Shift an existing item stays. AChanged receives
  // the area that changed; true when the tool changed.
  bool PickLayer(TVClass_GraphicElementar* ALog, const TVL_RightInfo& ALayer, const TLayerSign& ALayerSign,
                 const QString& ASignTab, TLayerSignType ASignMerge, qint32 ABreakProz, bool AShift, QRect& AChanged);
};

// Offered by the log elements: finds the layer under the page point on the page and
// hands it to the tool (TVO_SectionTool::PickLayer); true when the tool changed.
class IVardokSectionToolLog {
 public:
  virtual bool FindSectionToolLayer(TVO_SectionTool& ATool, qint32 APageNumber, const QPoint& APoint, bool AShift,
                                    QRect& AChanged) = 0;

 protected:
  ~IVardokSectionToolLog() = default;
};
