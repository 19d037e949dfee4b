#pragma once
// Single charts: the shares of a few parameters of one record as a pie or as bars, one
// chart per result record and page. The parameters themselves (TVClass_SingleChartParams)
// are shared with the Stiff chart's rows and live with the other chart kinds.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/table.h"

class TVClass_Line;
class TVClass_SingleChartParams;
class TVClass_VDChartDataSource;

enum TVDChartType : quint8 { gdbar = 0, gdpie = 1 };

class TVClass_VDChartTemplateSingleCharts : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTemplateSingleCharts, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3312); }
  qint32 GetImageIndex() const override { return 116; }
  quint16 GetClassChangeMsg() const override { return 202; }

  TVClass_Line* Contour() const;
  bool BackGroundOpaque() const { return GetPVBoolean(2); }
  void SetBackGroundOpaque(bool V) { SetPVBoolean(2, V); }
};

class TVClass_VDSingleCharts : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDSingleCharts, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(5465); }
  QString GetUserClassName() const override { return GetMsgText(5753); }
  qint32 GetImageIndex() const override { return GetChartType() == gdpie ? 261 : 262; }

  TVClass_VDChartDataSource* GetVDChartDataSource() const;
  TVClass_SingleChartParams* GetSingleChartParams() const;
  TVDChartType GetChartType() const { return TVDChartType(GetPVByte(3)); }
  void SetChartType(TVDChartType V) { SetPVByte(3, V); }
  TVClass_VDChartTemplateSingleCharts* GetChartTemplateSingleCharts() const;

  // The parameter's title with, by its legend options, its value and its percentage
  // on the 1-based page; only the title for a page without result record.
  QString GetLegendText(qint32 APage, qint32 AParamIdent) const;

  // ---- Run-time members ----
  // One row per chart page; nil until results are built.
  TVClass_Table* ResultTable() const { return FResultTable.get(); }
  // An empty result table, made when there is none.
  TVClass_Table* ResultTableNeeded();
  void ClearResultTable() { FResultTable.reset(); }

 private:
  std::unique_ptr<TVClass_Table> FResultTable;
};
