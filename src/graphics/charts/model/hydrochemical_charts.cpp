#include "graphics/charts/model/hydrochemical_charts.h"

#include <cmath>

#include "core/messages.h"
#include "data/queries/macro_parser.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/logs/chart_parameter.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDChartPiper, TV_Vardok, 362,
                       {1, "Params", "TVClass_DiagParams"},
                       {2, "UseIonBalance", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurov, TV_Vardok, 363,
                       {1, "Params", "TVClass_DiagParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartGenese, TV_Vardok, 364,
                       {1, "Params", "TVClass_DiagParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurovExt, TV_Vardok, 1420,
                       {1, "VDChartDurovXYRight", "TVClass_VDChartDurovXYRight"},
                       {2, "VDChartDurovXYBottom", "TVClass_VDChartDurovXYBottom"},
                       {3, "UseExt", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok, 1421,
                       {1, "VDChartParameterTop", "TVClass_VDChartParameter"},
                       {2, "VDChartParameterBottom", "TVClass_VDChartParameter"},
                       {3, "VDChartParameterRight", "TVClass_VDChartParameter"},
                       {4, "RevertAxis", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurovN, TV_Vardok, 1422,
                       {1, "VDChartTriangleDurovLeft", "TVClass_VDChartTriangleDurov"},
                       {2, "VDChartTriangleDurovTop", "TVClass_VDChartTriangleDurov"},
                       {3, "VDChartDurovExt", "TVClass_VDChartDurovExt"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurovXYBottom, TV_Vardok, 1423,
                       {1, "VDChartAxis", "TVClass_VDChartAxis"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurovXYRight, TV_Vardok, 1424,
                       {1, "VDChartAxis", "TVClass_VDChartAxis"})

namespace {

// Blanks and control characters alone are no formula.
bool HasFormula(const TVClass_VDChartParameter* AParameter) {
  if (!AParameter) return false;
  for (const QChar c : AParameter->Formula())
    if (c > u' ') return true;
  return false;
}

QString FormulaOf(const TVClass_VDChartParameter* AParameter) {
  return AParameter ? AParameter->Formula() : QString();
}

QString AxisFormula(const TVClass_VDChartAxis* AAxis) {
  return AAxis ? FormulaOf(AAxis->GetChartParameter()) : QString();
}

}  // namespace

// ---- Piper, Durov and genesis ----------------------------------------------------------------

void TVClass_VDChartPiper::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DiagParams>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetUseIonBalance(true);
}

TVClass_DiagParams* TVClass_VDChartPiper::Params() const { return GetObjectAs<TVClass_DiagParams>(1); }

void TVClass_VDChartDurov::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DiagParams>(1);
}

TVClass_DiagParams* TVClass_VDChartDurov::Params() const { return GetObjectAs<TVClass_DiagParams>(1); }

void TVClass_VDChartGenese::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_DiagParams>(1);
}

TVClass_DiagParams* TVClass_VDChartGenese::Params() const { return GetObjectAs<TVClass_DiagParams>(1); }

// ---- Side diagrams of the extended Durov chart -----------------------------------------------

void TVClass_VDChartDurovXYRight::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
}

QString TVClass_VDChartDurovXYRight::GetUserClassName() const {
  return GetMsgText(10466) + u' ' + GetMsgText(7548);
}

TVClass_VDChartAxis* TVClass_VDChartDurovXYRight::VDChartAxis() const { return GetObjectAs<TVClass_VDChartAxis>(1); }

void TVClass_VDChartDurovXYBottom::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
}

QString TVClass_VDChartDurovXYBottom::GetUserClassName() const {
  return GetMsgText(10467) + u' ' + GetMsgText(7548);
}

TVClass_VDChartAxis* TVClass_VDChartDurovXYBottom::VDChartAxis() const {
  return GetObjectAs<TVClass_VDChartAxis>(1);
}

void TVClass_VDChartDurovExt::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartDurovXYRight>(1);
  InitVardokClass<TVClass_VDChartDurovXYBottom>(2);
  InitProperty<TV_PropertyByte>(3);
}

TVClass_VDChartDurovXYRight* TVClass_VDChartDurovExt::VDChartDurovXYRight() const {
  return GetObjectAs<TVClass_VDChartDurovXYRight>(1);
}

TVClass_VDChartDurovXYBottom* TVClass_VDChartDurovExt::VDChartDurovXYBottom() const {
  return GetObjectAs<TVClass_VDChartDurovXYBottom>(2);
}

QString TVClass_VDChartDurovExt::RightFormula() const {
  return VDChartDurovXYRight() ? AxisFormula(VDChartDurovXYRight()->VDChartAxis()) : QString();
}

QString TVClass_VDChartDurovExt::BottomFormula() const {
  return VDChartDurovXYBottom() ? AxisFormula(VDChartDurovXYBottom()->VDChartAxis()) : QString();
}

// ---- Triangles of the extended Durov chart ---------------------------------------------------

void TVClass_VDChartTriangleDurov::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartParameter>(1);
  InitVardokClass<TVClass_VDChartParameter>(2);
  InitVardokClass<TVClass_VDChartParameter>(3);
  InitProperty<TV_PropertyByte>(4);
}

QString TVClass_VDChartTriangleDurov::GetUserClassName() const { return GetMsgText(Ident() == 1 ? 10464 : 10465); }

TVClass_VDChartParameter* TVClass_VDChartTriangleDurov::VDChartParameterTop() const {
  return GetObjectAs<TVClass_VDChartParameter>(1);
}

TVClass_VDChartParameter* TVClass_VDChartTriangleDurov::VDChartParameterBottom() const {
  return GetObjectAs<TVClass_VDChartParameter>(2);
}

TVClass_VDChartParameter* TVClass_VDChartTriangleDurov::VDChartParameterRight() const {
  return GetObjectAs<TVClass_VDChartParameter>(3);
}

bool TVClass_VDChartTriangleDurov::FormulasDefined() const {
  return HasFormula(VDChartParameterTop()) && HasFormula(VDChartParameterBottom()) &&
         HasFormula(VDChartParameterRight());
}

bool TVClass_VDChartTriangleDurov::AddToResultRecord(QString& AError, const TVClass_Record* AInputRecord,
                                                     TVClass_Record* AResultRecord, const TVClass_FieldDefs* AFieldDefs,
                                                     bool AIsTop) const {
  AError.clear();
  if (!AInputRecord || !AResultRecord) return false;
  // Right, bottom and top in this order: the first that fails is the one reported.
  double values[3] = {0, 0, 0};
  const TVClass_VDChartParameter* parameters[3] = {VDChartParameterRight(), VDChartParameterBottom(),
                                                   VDChartParameterTop()};
  for (int i = 0; i < 3; ++i) {
    const QString formula = FormulaOf(parameters[i]);
    bool ok = false;
    values[i] = TVClass_MacroParser::CalculateRecordFormulaValue(formula, AInputRecord, AFieldDefs, ok, 0);
    if (!ok || !std::isfinite(values[i])) {
      AError = GetMsgTextFmt(6016, {formula});
      return false;
    }
  }
  const double sum = values[0] + values[1] + values[2];
  // A sample whose three values add up to nothing has no place in the triangle.
  if (sum == 0 || !std::isfinite(sum)) return false;
  const double r = values[0] / sum, b = values[1] / sum, t = values[2] / sum;
  const double s = r + b + t;
  const double h = std::sqrt(3.0) / 2.0;
  constexpr qint32 kDecimals = 6;
  if (AIsTop) {
    const double x = RevertAxis() ? (t + 2 * b) / s * 0.5 : (b + 2 * r) / s * 0.5;
    const double y = h * (RevertAxis() ? t : b) / s;
    for (const qint32 field : {0, 7, 3}) AResultRecord->SetValueReal(field, x, kDecimals);
    AResultRecord->SetValueReal(4, y + 1, kDecimals);
  } else {
    const double y = RevertAxis() ? (b + 2 * t) / s * 0.5 : (t + 2 * r) / s * 0.5;
    const double x = h * (RevertAxis() ? b : t) / s;
    for (const qint32 field : {1, 10, 6}) AResultRecord->SetValueReal(field, y, kDecimals);
    // Mirrored to the left; a point on the axis stays 0, not -0.
    AResultRecord->SetValueReal(5, 0.0 - x, kDecimals);
  }
  return true;
}

// ---- Extended Durov chart --------------------------------------------------------------------

void TVClass_VDChartDurovN::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartTriangleDurov>(1);
  InitVardokClass<TVClass_VDChartTriangleDurov>(2);
  InitVardokClass<TVClass_VDChartDurovExt>(3);
}

TVClass_VDChartTriangleDurov* TVClass_VDChartDurovN::VDChartTriangleDurovLeft() const {
  return GetObjectAs<TVClass_VDChartTriangleDurov>(1);
}

TVClass_VDChartTriangleDurov* TVClass_VDChartDurovN::VDChartTriangleDurovTop() const {
  return GetObjectAs<TVClass_VDChartTriangleDurov>(2);
}

TVClass_VDChartDurovExt* TVClass_VDChartDurovN::VDChartDurovExt() const {
  return GetObjectAs<TVClass_VDChartDurovExt>(3);
}

bool TVClass_VDChartDurovN::UseExt() const { return VDChartDurovExt() && VDChartDurovExt()->UseExt(); }

bool TVClass_VDChartDurovN::CheckParameters() const {
  const TVClass_VDChartTriangleDurov* left = VDChartTriangleDurovLeft();
  const TVClass_VDChartTriangleDurov* top = VDChartTriangleDurovTop();
  if (!left || !top || !left->FormulasDefined() || !top->FormulasDefined()) return false;
  if (!UseExt()) return true;
  const TVClass_VDChartDurovExt* ext = VDChartDurovExt();
  return !ext->RightFormula().trimmed().isEmpty() && !ext->BottomFormula().trimmed().isEmpty();
}

void TVClass_VDChartDurovN::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  for (const TVClass_VDChartTriangleDurov* t : {VDChartTriangleDurovLeft(), VDChartTriangleDurovTop()})
    if (t)
      for (const TVClass_VDChartParameter* p :
           {t->VDChartParameterTop(), t->VDChartParameterBottom(), t->VDChartParameterRight()})
        AddUsedDatTypes(FormulaOf(p), AList);
  if (UseExt()) {
    AddUsedDatTypes(VDChartDurovExt()->BottomFormula(), AList);
    AddUsedDatTypes(VDChartDurovExt()->RightFormula(), AList);
  }
}
