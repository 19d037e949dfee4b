// Series prepared for charts: device points of a normalised series clipped to the
// chart, runs of rows by their spacing, and a column rescaled to 0..1.

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/geometry.h"
#include "core/real_numbers.h"
#include "graphics/primitives/world_system.h"
#include "model/tables/table.h"

namespace {

// Appends device point rows to the destination table, with optional stair steps.
class TCurvePointWriter {
 public:
  TCurvePointWriter(const TWO_System& AWorld, TVClass_Table& APoints, bool ADrawStair)
      : FWorld(AWorld), FPoints(APoints), FDrawStair(ADrawStair), FY0(AWorld.ConWY(0)) {}

  void Add(double AX, double AY, qint32 AFlag) {
    TVClass_Record* stair = (FDrawStair && FStepPending) ? FPoints.AppendRecord() : nullptr;
    TVClass_Record* point = FPoints.AppendRecord();
    const qint32 dx = FWorld.ConWX(AX);
    // Mirrored about the zero line; far-off values stay at the edge of the device range.
    const qint32 dy = qint32(std::clamp<qint64>(2 * qint64(FY0) - FWorld.ConWY(AY), INT32_MIN, INT32_MAX));
    point->SetValueInt(0, dy);
    point->SetValueInt(1, dx);
    point->SetValueInt(4, AFlag);
    if (stair) {
      stair->SetValueInt(0, FPreviousY);
      stair->SetValueInt(1, dx);
      stair->SetValueInt(4, 0);
      if (AFlag == 2) {
        stair->SetValueInt(4, 2);
        point->SetValueInt(4, 0);
      }
      if (CompareReals(AX, 1) == 0) FPoints.DeleteRecord(FPoints.GetRecordCount() - 1);
    }
    FPreviousY = dy;
    FStepPending = AFlag == 0;
  }

  // The crossing of the line through two rows with the vertical x = AX (y -100 to 100).
  void AddCrossing(double AX1, double AY1, double AX2, double AY2, double AX, qint32 AFlag) {
    double ix = 0, iy = 0;
    if (IntersectLineSegment(AX1, AY1, AX2, AY2, AX, -100, AX, 100, ix, iy)) Add(ix, iy, AFlag);
  }

 private:
  const TWO_System& FWorld;
  TVClass_Table& FPoints;
  bool FDrawStair;
  qint32 FY0;
  qint32 FPreviousY = 0;
  bool FStepPending = false;
};

}  // namespace

void TVClass_Table::CalculateCurvePoints(const TWO_System& AWorld, TVClass_Table* ACurvePoints, bool ADrawStair,
                                         bool ADrawToChartEnd) const {
  if (!ACurvePoints) return;
  TCurvePointWriter writer(AWorld, *ACurvePoints, ADrawStair);
  bool stopped = false;
  for (qint32 i = 0; i < GetRecordCount() && !stopped; ++i) {
    const TVClass_Record* r = GetRecord(i);
    const double x = r->GetValueReal(0), y = r->GetValueReal(1);
    const qint32 flag = r->GetValueInt(4);
    const TVClass_Record* p = i > 0 ? GetRecord(i - 1) : nullptr;
    const double px = p ? p->GetValueReal(0) : 0, py = p ? p->GetValueReal(1) : 0;
    const qint32 pflag = p ? p->GetValueInt(4) : 0;
    if (CompareReals(x, 0) == 0) {
      writer.Add(x, y, flag);
    } else if (CompareReals(x, 1) == 0) {
      if (p && px < 0) writer.AddCrossing(x, y, px, py, 0, pflag);
      writer.Add(x, y, flag);
      stopped = true;
    } else if (x > 0 && x < 1) {
      if (p && ACurvePoints->GetRecordCount() == 0) writer.AddCrossing(x, y, px, py, 0, pflag);
      writer.Add(x, y, flag);
    } else if (x > 1) {
      if (p) {
        if (px < 0) writer.AddCrossing(x, y, px, py, 0, pflag);
        writer.AddCrossing(x, y, px, py, 1, pflag);
      }
      stopped = true;
    }
  }
  if (!stopped && ADrawToChartEnd && ACurvePoints->GetRecordCount() > 0) {
    const TVClass_Record* last = ACurvePoints->GetRecord(ACurvePoints->GetRecordCount() - 1);
    TVClass_Record* closing = ACurvePoints->AppendRecord();
    closing->SetValue(0, last->GetValue(0));
    closing->SetValueInt(1, AWorld.ConWX(1));
  }
}

void TVClass_Table::SelectByMesFrequency(qint32 ADateField, bool AGreaterEqual, double AStartValue, bool ALessEqual,
                                         double AStopValue) {
  bool runOpen = false;
  qint32 i = 0;
  while (i < GetRecordCount()) {
    bool inside = false;
    if (i + 1 < GetRecordCount()) {
      const double step = GetRecord(i + 1)->GetValueReal(ADateField) - GetRecord(i)->GetValueReal(ADateField);
      inside = (AGreaterEqual ? step >= AStartValue : step > AStartValue) &&
               (ALessEqual ? step <= AStopValue : step < AStopValue);
    }
    if (inside) {
      runOpen = true;
      ++i;
    } else if (runOpen) {
      GetRecord(i)->SetValueInt(4, 1);
      runOpen = false;
      ++i;
    } else {
      DeleteRecord(i);
    }
  }
}

void TVClass_Table::Normiere(qint32 AColumnIndex, double& AUsedScale, double& AMinVal) {
  if (GetRecordCount() < 2) return;
  TSummaryStatisticResults stats;
  CalculateFieldStatistic(AColumnIndex, true, stats, nullptr);
  AUsedScale = stats.Res_Max - stats.Res_Min;
  AMinVal = stats.Res_Min;
  if (CompareReals(stats.Res_Min, stats.Res_Max) == 0) return;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    const double v = r->GetValueReal(AColumnIndex);
    if (!std::isnan(v)) r->SetValueReal(AColumnIndex, (v - AMinVal) / AUsedScale);  // empty stays empty
  }
}

void TVClass_Table::Normiere(qint32 AColumnIndex) {
  double scale = 0, minimum = 0;
  Normiere(AColumnIndex, scale, minimum);
}
