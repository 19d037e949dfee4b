#pragma once
// TVClass_DrawSymbolLog: a narrow column of special symbols beside a borehole log,
// up to two per interval of the layer data whose codes belong to the chosen
// symbol-log group. It has no paging of its own: it follows the master element of
// its frame, its page depths and depth unit.

#include <QString>
#include <memory>

#include "graphics/logs/elements/log_column_element.h"
#include "model/tables/log_pictures.h"

class TVClass_SymbolLog;

class TVClass_DrawSymbolLog : public TVLogDataColumn {
  VARDOK_CLASS(TVClass_DrawSymbolLog, TVLogDataColumn)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  QString GetObjName() const override { return GetMsgText(1507); }
  qint32 GetImageIndex() const override { return 40; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override { GetNoPictureProblem(ProblemInfo, 1508); }
  // At least 20 wide (20 for -1); no depth range of its own. Whether pictures exist.
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // Style flags 4 and 16 are never set.
  void CheckStyle() override { RemoveStyle(4 | 16); }

  // Calculated only with a calculated master: CalcError 1 with an uncalculated one,
  // 10 without one.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // While dragged without a corner: the top and bottom edges and an ellipse.
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;

  void CreateElementPictures() override;
  bool HasPict() const override { return FSymbolLogPictures != nullptr; }
  void LEGEND_AddItems(quint8 AItemTypes, TVClass_LegendItems* ADestinationItems) override;

  TVClass_SymbolLog* SymbolLogParams() const;

  // ---- Run-time members --------------------------------------------------------------
  std::unique_ptr<TVOG_SymbolLogPictures> FSymbolLogPictures;
  // The translation type whose sign and symbol tables draw the symbols.
  qint32 FLanguageID = 0;

 protected:
  TLogColumnKind ColumnKind() const override { return {VLOT_DrawSymbolLog, 1314, 1316}; }
  void InitColumnSettings() override;
  std::optional<quint16> FrameObjectNumber() const override;

 private:
  void SignSymbolTables(QString& ASignTable, QString& ASymbolTable) const;
};
