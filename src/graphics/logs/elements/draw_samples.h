#pragma once
// TVClass_DrawSamples: the samples of one stored object as a depth column beside a log:
// a symbol per sample with an optional interval bar and ticks, or a row of a small
// table, and beside it the sample's label. It pages like a log when it is the master
// of its frame and follows the master otherwise.

#include <QPoint>
#include <QString>
#include <memory>

#include "graphics/logs/elements/log_column_element.h"
#include "model/tables/log_pictures.h"

class TVClass_Samples;
class TVClass_VardokObject;

class TVClass_DrawSamples : public TVLogDataColumn {
  VARDOK_CLASS(TVClass_DrawSamples, TVLogDataColumn)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 77; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  // The parameters the label macro and the selection may name; always true.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree, QString& InfoHint) override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // While dragged without a corner: top and bottom edges and a bar in the middle third.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // At least 100 wide (200 for -1); the depth range of the samples or of the scale.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  QString GetObjName() const override;
  // The sample under the point on the page: Parameter its 1-based number (-1 for none).
  TVL_RightInfo GetRightInfo(qint32 APage, const QPoint& MousePnt) const override;

  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() const override;
  double GetMaxTiefe() const override;
  double GetMaxTiefeParams() const override;
  bool HasPict() const override { return PRBPics != nullptr; }
  qint32 PictCount() const override { return PRBPics ? PRBPics->Count() : 0; }
  double PictLG(qint32 Nr) const override;
  // The first sample reaches up to the range start (0 with an automatic range).
  double PictHG(qint32 Nr) const override;
  // As master a page ends where the next page's first sample begins, so a gap between
  // samples belongs to the page above it.
  double GetPageEnd(qint32 OnPage) const override;
  // The span from the highest top to the lowest bottom, and the longest sample or gap-closed pair.
  void GetSumAndMae(double& SumM, double& Maecht) const override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  bool CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double PictHigh,
                      QString& TheText);
  bool CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex, double Length,
                      qint32& Extra) override;
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override;

  TVClass_Samples* SampleParams() const;
  // The width a label may take.
  qint32 WideForText() const;
  // The label of picture I; empty outside the list.
  QString GetPRBTxt(qint32 I) const;
  // The translation types and the label macro for VardokObject.
  void GetCalculateParams(TVClass_VardokObject* VardokObject);
  // The bound object's default label macro; empty without object.
  QString GetDefaultTextMacro() const;
  // Draws the samples of one page.
  void DrawProben(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                  TVL_DrawOptions& DrawOpt, qint32 ThePage, double BegPage, double EndPage);

  // ---- Run-time members --------------------------------------------------------------
  quint8 SignTRC = 0;
  quint8 TextTRC = 0;
  std::unique_ptr<TSVO_SamplePics> PRBPics;
  // 0 pictures built; -2 no sample could be selected; -1 selected samples gave no picture.
  qint32 CalcRes = 0;

 protected:
  TLogColumnKind ColumnKind() const override { return {VLOT_DrawSamples, 1155, 1157}; }
  void InitColumnSettings() override;
  std::optional<quint16> FrameObjectNumber() const override;

 private:
  bool TableMode() const;
  void SignSymbolTables(QString& ASignTable, QString& ASymbolTable) const;
};
