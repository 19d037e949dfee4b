// Series prepared for charts: device points of a normalised series clipped to the
// chart, runs of rows by their spacing, and a column rescaled to 0..1.

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/geometry.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "drawing/world_system.h"
#include "model/tables/curve_points.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

// Rows of a point table as the destination of the curve points (field 0 the mirrored
// Y, 1 the X, 4 the state).
class TTablePointSink {
 public:
  explicit TTablePointSink(TVClass_Table& APoints) : FPoints(APoints) {}
  qint32 Count() const { return FPoints.GetRecordCount(); }
  void Append(qint32 AF0, qint32 AF1, qint32 AState) {
    TVClass_Record* r = FPoints.AppendRecord();
    r->SetValueInt(0, AF0);
    r->SetValueInt(1, AF1);
    r->SetValueInt(4, AState);
  }
  // The last point again at X, with no state.
  void Close(qint32 AX) {
    const TVClass_Record* last = FPoints.GetRecord(FPoints.GetRecordCount() - 1);
    TVClass_Record* closing = FPoints.AppendRecord();
    closing->SetValue(0, last->GetValue(0));
    closing->SetValueInt(1, AX);
  }

 private:
  TVClass_Table& FPoints;
};

// An array of curve points as the destination, the same fields as the rows.
class TArrayPointSink {
 public:
  explicit TArrayPointSink(std::vector<TCurvePoint>& APoints) : FPoints(APoints) {}
  qint32 Count() const { return qint32(FPoints.size()); }
  void Append(qint32 AF0, qint32 AF1, qint32 AState) {
    TCurvePoint p;
    p.X = AF0;
    p.Y = AF1;
    p.Breaks = AState == 1 || AState == 2;
    FPoints.push_back(p);
  }
  void Close(qint32 AX) {
    TCurvePoint p;
    p.X = FPoints.back().X;
    p.Y = AX;
    FPoints.push_back(p);
  }

 private:
  std::vector<TCurvePoint>& FPoints;
};

// Appends device points to the destination, with optional stair steps.
template <class TSink>
class TCurvePointWriter {
 public:
  TCurvePointWriter(const TWO_System& AWorld, TSink& APoints, bool ADrawStair)
      : FWorld(AWorld), FPoints(APoints), FDrawStair(ADrawStair), FY0(AWorld.ConWY(0)) {}

  void Add(double AX, double AY, qint32 AFlag) {
    const qint32 dx = FWorld.ConWX(AX);
    // Mirrored about the zero line; far-off values stay at the edge of the device range.
    const qint32 dy = qint32(std::clamp<qint64>(2 * qint64(FY0) - FWorld.ConWY(AY), INT32_MIN, INT32_MAX));
    if (FDrawStair && FStepPending) {
      // The step carries a break of its point; a step onto the chart's end is the last.
      FPoints.Append(FPreviousY, dx, AFlag == 2 ? 2 : 0);
      if (CompareReals(AX, 1) != 0) FPoints.Append(dy, dx, AFlag == 2 ? 0 : AFlag);
    } else {
      FPoints.Append(dy, dx, AFlag);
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
  TSink& FPoints;
  bool FDrawStair;
  qint32 FY0;
  qint32 FPreviousY = 0;
  bool FStepPending = false;
};

// The values of a point row's x (field 0), y (1) and state (4), found in one walk over
// them; the first value of a field counts, as in a lookup by field.
struct TPointValues {
  const TMEMClass_RecordValue* X = nullptr;
  const TMEMClass_RecordValue* Y = nullptr;
  const TMEMClass_RecordValue* State = nullptr;
};
TPointValues PointValues(const TVClass_Record& ARow) {
  TPointValues t;
  for (const TMEMClass_RecordValue* v : ARow.MEMValues) {
    const TMEMClass_RecordValue** slot = nullptr;
    switch (v->FieldIndex()) {
      case 0: slot = &t.X; break;
      case 1: slot = &t.Y; break;
      case 4: slot = &t.State; break;
      default: break;
    }
    if (slot && !*slot) *slot = v;
  }
  return t;
}

// A stored real; no value reads as no text does.
double ValueReal(const TMEMClass_RecordValue* AValue) {
  bool ok = false;
  return AValue ? AValue->Value.Number(ok) : VNaN;
}
// A row's state: most rows have none.
qint32 ValueState(const TMEMClass_RecordValue* AValue) {
  if (!AValue) return 0;
  const QString& text = AValue->Value.Text();
  return text.isEmpty() ? 0 : StrParseInt(StrTrimBlanks(text));
}

// The device points of a normalised series, each row read once.
template <class TSink>
void WriteCurvePoints(const TVClass_Table& ASeries, const TWO_System& AWorld, TSink& APoints, bool ADrawStair,
                      bool ADrawToChartEnd) {
  // The rows are taken from their list once, not looked up again for every row.
  const TVClass_TableData* rows = ASeries.GetTableData();
  if (!rows) return;
  TCurvePointWriter<TSink> writer(AWorld, APoints, ADrawStair);
  bool stopped = false;
  double px = 0, py = 0;
  qint32 pflag = 0;
  for (qint32 i = 0; i < rows->RecordCount() && !stopped; ++i) {
    const TPointValues values = PointValues(*rows->Record(i));
    const double x = ValueReal(values.X), y = ValueReal(values.Y);
    const qint32 flag = ValueState(values.State);
    const bool p = i > 0;
    if (CompareReals(x, 0) == 0) {
      writer.Add(x, y, flag);
    } else if (CompareReals(x, 1) == 0) {
      if (p && px < 0) writer.AddCrossing(x, y, px, py, 0, pflag);
      writer.Add(x, y, flag);
      stopped = true;
    } else if (x > 0 && x < 1) {
      if (p && APoints.Count() == 0) writer.AddCrossing(x, y, px, py, 0, pflag);
      writer.Add(x, y, flag);
    } else if (x > 1) {
      if (p) {
        if (px < 0) writer.AddCrossing(x, y, px, py, 0, pflag);
        writer.AddCrossing(x, y, px, py, 1, pflag);
      }
      stopped = true;
    }
    px = x;
    py = y;
    pflag = flag;
  }
  if (!stopped && ADrawToChartEnd && APoints.Count() > 0) APoints.Close(AWorld.ConWX(1));
}

}  // namespace

void TVClass_Table::CalculateCurvePoints(const TWO_System& AWorld, TVClass_Table* ACurvePoints, bool ADrawStair,
                                         bool ADrawToChartEnd) const {
  if (!ACurvePoints) return;
  TTablePointSink sink(*ACurvePoints);
  WriteCurvePoints(*this, AWorld, sink, ADrawStair, ADrawToChartEnd);
}

void TVClass_Table::CalculateCurvePoints(const TWO_System& AWorld, std::vector<TCurvePoint>& ACurvePoints,
                                         bool ADrawStair, bool ADrawToChartEnd) const {
  ACurvePoints.reserve(ACurvePoints.size() + size_t(std::max(0, GetRecordCount())));
  TArrayPointSink sink(ACurvePoints);
  WriteCurvePoints(*this, AWorld, sink, ADrawStair, ADrawToChartEnd);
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
