#pragma once
// TVClass_DrawGWater: the ground-water levels of one stored object beside a borehole
// log: a sign per level, an optional tick to the log's edge, the level's depth and data
// texts, and arrows and connecting lines between levels that belong together. Marks
// closer than a text line are pushed down. It follows the master element of its frame
// for its depth range and pages.

#include <QString>
#include <memory>

#include "graphics/logs/elements/log_column_element.h"
#include "model/tables/log_pictures.h"

class TVClass_GWater;
class TVClass_SignOutLine;

class TVClass_DrawGWater : public TVLogDataColumn {
  VARDOK_CLASS(TVClass_DrawGWater, TVLogDataColumn)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override { return GetMsgText(1231); }
  qint32 GetImageIndex() const override { return 78; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override { GetNoPictureProblem(ProblemInfo, 1239); }
  // At least 50 wide (200 for -1); no depth range of its own. Whether pictures exist.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // Style flags 4 and 16 are never set.
  void CheckStyle() override { RemoveStyle(4 | 16); }

  // Measures the texts and sets ATextHigh; calculated only with a calculated master
  // (CalcError 1 with an uncalculated one, 10 without one).
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // While dragged without a corner: top and bottom edges and the outline of a sign.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;

  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() const override;
  bool HasPict() const override { return GWPics != nullptr; }
  // The deepest level; 0 without levels. A log beside the column reaches it.
  double GetMaxTiefe() const override;
  bool UseAbsoluteTiefenText() const override;
  bool UseDepthAndAbsoluteText() const override;
  bool UseAngleTiefenText() const override;
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override;

  TVClass_GWater* GWaterParams() const;
  // A level's depth text as the element measures it: its elevation when the settings ask
  // for elevations, marked "~" when counted from a ground level the frame assumes.
  QString DepthText(double LG) const;
  // Where its frame puts its object's ground on paper, for levels drawn without a master
  // (a cross section's borehole without layers has no log); false where it gives none.
  bool FrameGroundY(qint32& AY) const;
  // The ground elevation the levels' elevations are counted from.
  double GroundElevation() const { return DATA_ElevationAssumed() ? DATA_GetElevation() : NNHoehe; }

  // ---- Run-time members --------------------------------------------------------------
  std::unique_ptr<TSVO_GWaterPics> GWPics;
  // The symbol style the signs and arrow heads are drawn in.
  qint32 DrawTRC = 0;
  // Least vertical distance between two marks, in page units.
  qint32 ATextHigh = 0;
  double NNHoehe = 0;

 protected:
  TLogColumnKind ColumnKind() const override { return {VLOT_DrawGWater, 28, 60}; }
  void InitColumnSettings() override;
  std::optional<quint16> FrameObjectNumber() const override;

 private:
  struct TDrawState;
  void DrawMark(TDrawState& S, const TSVO_GWaterPic& P);
  void DrawArrowsAndLines(TDrawState& S, const TSVO_GWaterPic& P);
};
