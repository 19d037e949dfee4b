#include "graphics/charts/model/rose_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "drawing/world_points_3d.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ValueParam, TV_Vardok, 1021,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "Title", "TV_PropertyString"},
                       {3, "SegmentDef", "TVClass_SegmentDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_Chart_ValueLegend, TV_Vardok, 1023,
                       {1, "DrawLegend", "TV_PropertyBoolean"},
                       {2, "XOffset", "TV_PropertyInt16"},
                       {3, "YOffset", "TV_PropertyInt16"},
                       {4, "XWidth", "TV_PropertyInt16"},
                       {5, "YHeight", "TV_PropertyInt16"},
                       {6, "Decimals", "TV_PropertyByte"},
                       {7, "Align", "TV_PropertyByte"},
                       {8, "LegendText", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartRose, TV_Vardok, 964,
                       {1, "DataSource", "TVClass_VDChartDataSource"},
                       {2, "AngleParam", "TVClass_AngleParam"},
                       {3, "ValueParam", "TVClass_ValueParam"},
                       {4, "Legend", "TVClass_Chart_ValueLegend"})

namespace {

constexpr qint32 kValueDecimals = 10;

void AddSegmentFields(TVClass_Table* ATable) {
  ATable->FieldDefs()->AddField(QStringLiteral("ROSE_TranslatedMESValue"), QStringLiteral("N"), 8, kValueDecimals);
  ATable->FieldDefs()->AddField(QStringLiteral("ROSE_CValueSegment$"), QStringLiteral("N"), 4, 0);
}

// A record's angle or value: its text macro translated against the record, read as a number.
bool TranslatedNumber(TVClass_VardokObject& AObject, const QString& AFormula, const TVClass_Record* ARecord,
                      const TVClass_Table& AInput, double& AValue) {
  const QString text = AObject.TRANSLATE_RecordData(AFormula, CurrentTranslateLanguage.load(), CurrentUnitSystemID(),
                                                    ARecord, AInput.GetTableStructure(), TSVO_TransOpts{});
  bool ok = false;
  AValue = StrParseFloatOk(text, ok);
  return ok && std::isfinite(AValue);
}

}  // namespace

qint32 RoseSectorOfAngle(double AAngle, qint32 ASectors) {
  if (ASectors <= 0 || !(AAngle >= 0 && AAngle <= 360)) return -1;
  const double w = 360.0 / ASectors;
  for (qint32 i = 0; i < ASectors; ++i) {
    // Bounds are whole degrees (halves to even), the remainder keeps the dividend's sign.
    qint64 hi = Round(i * w + w / 2) % 360;
    qint64 lo = Round(i * w - w / 2) % 360;
    if (lo < 0) lo += 360;
    if (hi > 359) hi -= 360;
    // One sector spans the whole circle: its bounds meet.
    if (lo == hi) return i;
    if (lo < hi ? AAngle >= lo && AAngle < hi : AAngle >= lo || AAngle < hi) return i;
  }
  return -1;
}

// ---- Value parameter and legend ------------------------------------------------------------

void TVClass_ValueParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_SegmentDef>(3, 3);
}

void TVClass_ValueParam::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  if (SegmentDef()) TreeViewUI_AddChildClass(SegmentDef()->ColoredSegmentDef());
}

void TVClass_Chart_ValueLegend::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawLegend(true);
  if (InitProperty<TV_PropertyInt16>(2)) SetXOffset(12);
  InitProperty<TV_PropertyInt16>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetXWidth(30);
  if (InitProperty<TV_PropertyInt16>(5)) SetYHeight(300);
  if (InitProperty<TV_PropertyByte>(6)) SetDecimals(1);
  if (InitProperty<TV_PropertyByte>(7)) SetAlign(2);
  InitVardokClass<TVClass_Font>(8, 1);
}

TVClass_Font* TVClass_Chart_ValueLegend::LegendText() const { return GetObjectAs<TVClass_Font>(8); }

// ---- Rose chart ------------------------------------------------------------------------------

void TVClass_VDChartRose::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartDataSource>(1, 1);
  InitVardokClass<TVClass_AngleParam>(2, 2);
  InitVardokClass<TVClass_ValueParam>(3, 3);
  InitVardokClass<TVClass_Chart_ValueLegend>(4, 4);
}

void TVClass_VDChartRose::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FSegmentPoints = TV_Vardok::CreateRuntime(TVClass_WorldPoints3D::StaticClass());
  FResultTable = TVClass_Table::CreateRoot();
  FSegmentTables = TV_Vardok::CreateRuntime(TVClass_Tables::StaticClass());
  FInputTable = nullptr;
  FCircleCount = 0;
}

void TVClass_VDChartRose::FreeRuntimeData() {
  FSegmentTables.reset();
  FResultTable.reset();
  FSegmentPoints.reset();
  FInputTable = nullptr;
  inherited::FreeRuntimeData();
}

TVClass_VDChartDataSource* TVClass_VDChartRose::GetDataSource() const {
  return GetObjectAs<TVClass_VDChartDataSource>(1);
}
TVClass_AngleParam* TVClass_VDChartRose::GetAngleParam() const { return GetObjectAs<TVClass_AngleParam>(2); }
TVClass_ValueParam* TVClass_VDChartRose::GetValueParam() const { return GetObjectAs<TVClass_ValueParam>(3); }
TVClass_Chart_ValueLegend* TVClass_VDChartRose::GetLegend() const { return GetObjectAs<TVClass_Chart_ValueLegend>(4); }
TVClass_Tables* TVClass_VDChartRose::SegmentTables() const { return static_cast<TVClass_Tables*>(FSegmentTables.get()); }
TVClass_WorldPoints3D* TVClass_VDChartRose::SegmentPoints() const {
  return static_cast<TVClass_WorldPoints3D*>(FSegmentPoints.get());
}

qint32 TVClass_VDChartRose::GetAngleSegmentCount() const {
  const TVClass_AngleParam* angle = GetAngleParam();
  const TVClass_SimpleSegmentDef* s = angle && angle->SegmentDef() ? angle->SegmentDef()->SimpleSegmentDef() : nullptr;
  return s ? s->SegmentCount() : 0;
}

qint32 TVClass_VDChartRose::GetValueSegmentCount() const {
  const TVClass_ValueParam* value = GetValueParam();
  const TVClass_ColoredSegmentDef* s = value && value->SegmentDef() ? value->SegmentDef()->ColoredSegmentDef() : nullptr;
  return s ? std::max(0, s->SegmentCount()) : 0;
}

void TVClass_VDChartRose::ClearResults() {
  if (FResultTable) FResultTable->ClearRecords();
}

void TVClass_VDChartRose::Calculate(TVClass_VardokObject* ALocObj) {
  const qint32 n = GetAngleSegmentCount();
  const qint32 m = GetValueSegmentCount();
  const double w = n > 0 ? 360.0 / n : 0;
  TVClass_Tables* sectors = SegmentTables();
  sectors->Clear();
  std::vector<TVClass_Table*> tables;
  for (qint32 i = 0; i < n; ++i) {
    auto* t = sectors->AddClassToCollection<TVClass_Table>();
    AddSegmentFields(t);
    tables.push_back(t);
  }
  std::vector<qint32> counts(n, 0);
  bool anyValue = false;
  // Nothing of an earlier calculation outlives this one, also when no value is classified.
  FMin = FMax = FMaxPercent = FEchtMaxPercent = 0;
  FCircleCount = 0;
  FResultTable->ClearRecords();

  const QString angleFormula = GetAngleParam() ? GetAngleParam()->Formula() : QString();
  const QString valueFormula = GetValueParam() ? GetValueParam()->Formula() : QString();
  for (qint32 r = 0; ALocObj && FInputTable && n > 0 && r < FInputTable->GetRecordCount(); ++r) {
    const TVClass_Record* record = FInputTable->GetRecord(r);
    double angle = 0, value = 0;
    if (!TranslatedNumber(*ALocObj, angleFormula, record, *FInputTable, angle)) continue;
    const qint32 sector = RoseSectorOfAngle(angle, n);
    if (!TranslatedNumber(*ALocObj, valueFormula, record, *FInputTable, value) || sector < 0) continue;
    // The range is that of the values as the sector tables keep them, so each lies in a class.
    TVClass_Record* kept = tables[sector]->AppendRecord();
    kept->SetValueReal(0, value, kValueDecimals);
    value = kept->GetValueReal(0);
    ++counts[sector];
    FMin = anyValue ? std::min(FMin, value) : value;
    FMax = anyValue ? std::max(FMax, value) : value;
    anyValue = true;
  }

  // Value classes: the first class whose upper bound the value does not exceed.
  TVClass_ColoredSegmentDef* colours =
      GetValueParam() && GetValueParam()->SegmentDef() ? GetValueParam()->SegmentDef()->ColoredSegmentDef() : nullptr;
  if (colours) colours->CalculateGradient();
  for (TVClass_Table* t : tables)
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) {
      TVClass_Record* rec = t->GetRecord(r);
      const double v = rec->GetValueReal(0);
      qint32 cls = -1;
      for (qint32 k = 0; k < m && cls < 0; ++k)
        if (CompareReals(v, FMin + (FMax - FMin) / m * (k + 1)) <= 0) cls = k;
      rec->SetValueReal(1, cls, 0);
    }

  FValue_MESCount = 0;
  for (const qint32 c : counts) FValue_MESCount += c;
  if (FValue_MESCount == 0) return;
  const qint32 largest = *std::max_element(counts.begin(), counts.end());
  FEchtMaxPercent = largest * 100.0 / FValue_MESCount;
  FCircleCount = quint8(FEchtMaxPercent < 45 ? std::trunc(FEchtMaxPercent / 5) : std::trunc(FEchtMaxPercent / 10));
  const double fifths = FEchtMaxPercent / 5;
  FMaxPercent = fifths == std::trunc(fifths) ? FEchtMaxPercent : (std::trunc(fifths) + 1) * 5;
  if (FMaxPercent == FEchtMaxPercent) --FCircleCount;

  // Bars: per sector the value classes stacked outwards, each as long as its share.
  FResultTable->FieldDefs()->Clear();
  for (const char* name : {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"})
    FResultTable->FieldDefs()->AddField(QLatin1String(name), QStringLiteral("N"), 8, kValueDecimals);
  FResultTable->FieldDefs()->AddField(QStringLiteral("Color"), QStringLiteral("N"), 8, 0);
  FResultTable->ClearRecords();
  const double b = 100 / FMaxPercent;
  const TVClass_AngleParam* angleParam = GetAngleParam();
  const TVClass_ColorPalette* gradient = colours ? colours->NamedGradienColors() : nullptr;
  for (qint32 i = 0; i < n; ++i) {
    TVClass_Table* t = tables[i];
    t->SortBySingleField(1, QLatin1Char('N'));
    const double theta = angleParam->Direction() == rot_negativ ? angleParam->ZeroPosition() - i * w
                                                                : angleParam->ZeroPosition() + i * w;
    double r0 = 0;
    for (qint32 k = 0; k < m; ++k) {
      qint32 c = 0;
      for (qint32 r = 0; r < t->GetRecordCount(); ++r)
        if (CompareReals(t->GetRecord(r)->GetValueReal(1), k) == 0) ++c;
      if (c == 0) continue;
      const double r1 = r0 + (c * 100.0 / FValue_MESCount) / 100 * b;
      TVClass_Record* bar = FResultTable->AppendRecord();
      const double corners[4][2] = {{r0, 0.01}, {r1, 0.01}, {r1, -0.01}, {r0, -0.01}};
      for (qint32 p = 0; p < 4; ++p) {
        double x = 0, y = 0;
        RotateAndShiftPoint(corners[p][0], corners[p][1], 0, 0, theta, x, y);
        bar->SetValueReal(2 * p, x, kValueDecimals);
        bar->SetValueReal(2 * p + 1, y, kValueDecimals);
      }
      if (gradient && k < gradient->Count()) bar->SetValueReal(8, gradient->GetColor(k), 0);
      r0 = r1;
    }
  }
}

void TVClass_VDChartRose::CalcSegmentPoints(double AX, double AY) {
  TVClass_WorldPoints3D* points = SegmentPoints();
  points->Clear();
  const qint32 n = GetAngleSegmentCount();
  for (qint32 i = 0; i < n; ++i) {
    double x = 0, y = 0;
    RotateAndShiftPoint(AX, AY, 0, 0, i * 360.0 / n, x, y);
    points->AddPoint(x, y, 0);
  }
}

TVClass_WorldPoint3D* TVClass_VDChartRose::GetAngleSemgentPoint(qint32 AIndex) const {
  return SegmentPoints()->Point(AIndex);
}

double TVClass_VDChartRose::GetCircleRadius(qint32 AIndex) const {
  // Nothing classified yet: no scale, so every ring sits at the centre.
  if (FEchtMaxPercent <= 0) return 0;
  const double s = FEchtMaxPercent < 45 ? 0.05 : 0.1;
  return AIndex * s * 100 / FEchtMaxPercent;
}

QString TVClass_VDChartRose::GetCircleRadiusName(qint32 AIndex) const {
  const double s = FEchtMaxPercent < 45 ? 0.05 : 0.1;
  return QString::number(Round(AIndex * s * 100)) + QLatin1Char('%');
}

double TVClass_VDChartRose::GetBorderValue(qint32 AIndex) const {
  const qint32 m = GetValueSegmentCount();
  return m > 0 ? FMin + (FMax - FMin) / m * AIndex : FMin;
}

void TVClass_VDChartRose::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  if (GetAngleParam()) AddUsedDatTypes(GetAngleParam()->Formula(), AList);
  if (GetValueParam()) AddUsedDatTypes(GetValueParam()->Formula(), AList);
}
