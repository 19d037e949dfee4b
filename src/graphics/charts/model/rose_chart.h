#pragma once
// The rose chart: the records of its data source sorted by direction into sectors
// and by value into classes, and per sector stacked bars whose lengths are the
// sectors' shares of all values. The definition and its calculation stand by
// themselves: the chart element draws no rose, and the results stay in the
// definition's run-time tables.

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_AngleParam;
class TVClass_Font;
class TVClass_SegmentDef;
class TVClass_Table;
class TVClass_Tables;
class TVClass_VardokObject;
class TVClass_VDChartDataSource;
class TVClass_WorldPoint3D;
class TVClass_WorldPoints3D;

// The value of a rose chart's records and its value classes.
class TVClass_ValueParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_ValueParam, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3683); }
  qint32 GetImageIndex() const override { return 110; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

  // A text macro translated per record.
  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  QString Title() const { return GetPVString(2); }
  void SetTitle(const QString& V) { SetPVString(2, V); }
  // Its coloured segments give the number of value classes and their colours.
  TVClass_SegmentDef* SegmentDef() const { return GetObjectAs<TVClass_SegmentDef>(3); }
};

// The value-class legend of a rose chart (stored and edited only).
class TVClass_Chart_ValueLegend : public TV_Vardok {
  VARDOK_CLASS(TVClass_Chart_ValueLegend, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1335); }
  qint32 GetImageIndex() const override { return 400; }

  bool DrawLegend() const { return GetPVBoolean(1); }
  void SetDrawLegend(bool V) { SetPVBoolean(1, V); }
  qint16 XOffset() const { return GetPVInt16(2); }
  void SetXOffset(qint16 V) { SetPVInt16(2, V); }
  qint16 YOffset() const { return GetPVInt16(3); }
  void SetYOffset(qint16 V) { SetPVInt16(3, V); }
  qint16 XWidth() const { return GetPVInt16(4); }
  void SetXWidth(qint16 V) { SetPVInt16(4, V); }
  qint16 YHeight() const { return GetPVInt16(5); }
  void SetYHeight(qint16 V) { SetPVInt16(5, V); }
  quint8 Decimals() const { return GetPVByte(6); }
  void SetDecimals(quint8 V) { SetPVByte(6, V); }
  quint8 Align() const { return GetPVByte(7); }
  void SetAlign(quint8 V) { SetPVByte(7, V); }
  TVClass_Font* LegendText() const;
};

class TVClass_VDChartRose : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartRose, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(8191); }
  qint32 GetImageIndex() const override { return 386; }

  TVClass_VDChartDataSource* GetDataSource() const;
  TVClass_AngleParam* GetAngleParam() const;
  TVClass_ValueParam* GetValueParam() const;
  TVClass_Chart_ValueLegend* GetLegend() const;
  // The sector count n (of the angle parameter) and the value-class count m.
  qint32 GetAngleSegmentCount() const;
  qint32 GetValueSegmentCount() const;

  // The records the next calculation reads; borrowed, they must outlive it.
  void ConnectInputData(const TVClass_Table* AInputTable) { FInputTable = AInputTable; }
  // Sectors, value classes, shares and bars of the input records, their angle and
  // value translated against the stored object; without an object no record is read.
  void Calculate(TVClass_VardokObject* ALocObj);
  // Removes the bars; the sector tables and shares stay.
  void ClearResults();

  // Point i = (AX, AY) turned by i * 360 / n degrees about the origin.
  void CalcSegmentPoints(double AX, double AY);
  TVClass_WorldPoint3D* GetAngleSemgentPoint(qint32 AIndex) const;
  // Ring AIndex in the unit circle, and its caption ("5%", "10%", ...).
  double GetCircleRadius(qint32 AIndex) const;
  QString GetCircleRadiusName(qint32 AIndex) const;
  // The lower bound of value class AIndex.
  double GetBorderValue(qint32 AIndex) const;
  // Empties the list, then the data types of the angle and of the value formula.
  void GetUsedDatTypes(QStringList& AList) const;

  // ---- Results of the last calculation ----
  // Per sector one table: field 0 the value, field 1 its value class.
  TVClass_Tables* SegmentTables() const;
  // The bars: corners X1/Y1 .. X4/Y4 (fields 0 to 7) of each piece, field 8 its colour.
  TVClass_Table* ResultTable() const { return FResultTable.get(); }
  TVClass_WorldPoints3D* SegmentPoints() const;
  double FMin = 0;
  double FMax = 0;
  double FMaxPercent = 0;
  double FEchtMaxPercent = 0;
  quint8 FCircleCount = 0;
  qint32 FValue_MESCount = 0;

 private:
  std::unique_ptr<TV_Vardok> FSegmentPoints;
  std::unique_ptr<TVClass_Table> FResultTable;
  std::unique_ptr<TV_Vardok> FSegmentTables;
  const TVClass_Table* FInputTable = nullptr;
};

// The sector of a direction among ASectors sectors, sector 0 centred on 0 degrees;
// -1 for none (angles outside 0..360 belong to none).
qint32 RoseSectorOfAngle(double AAngle, qint32 ASectors);
