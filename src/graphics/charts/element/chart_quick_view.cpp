// How a chart takes part in quick views: which settings objects it handles, how it
// fills them from its axes and time range, and how it applies changed ones.

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"

namespace {

// Tests the runtime type, so an object of a class derived from T also counts, and a null pointer
// gives false.
template <class T>
bool Is(const TV_Vardok* AConfig) {
  return dynamic_cast<const T*>(AConfig) != nullptr;
}

// Gate for the wizard, asked when it is offered, filled and applied. The three checks have to
// agree, or a wizard could be offered and then ignored. With no configuration loaded, or no
// special functions in it, the wizard counts as off.
bool WizardOffered() {
  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  return special && special->NetworkTavel();
}

// The data series the wizard works on, by its fixed caption.
TVClass_VDTimeLineSerie* WizardSerie(const TVClass_VDTimeLineSeries* ASeries) {
  // The null test sits in the loop condition, so a missing list simply yields no serie. The first
  // data serie whose caption matches exactly wins. After a caption change the lookup returns null,
  // and callers then skip the settings tied to this one serie while still handling the axis and
  // time settings.
  for (qint32 i = 0; ASeries && i < ASeries->Count(); ++i)
    if (TVClass_VDTimeLineSerie* s = ASeries->Serie(i); s && s->SerieType() == gdtlsData && s->UserCaption() == u"Messwertserie")
      return s;
  return nullptr;
}

// Reads the same four values that QView_AssignAxisScale writes back. A field added to one has to
// be added to the other, or it is lost on the way through a quick view.
void FillScale(TVClass_QVC_AxisScale& AConfig, const TVClass_ValueAxisParams& AParams) {
  AConfig.SetMainTick(AParams.AnzahlHaupt());
  AConfig.SetHelpTick(AParams.AnzahlTeil());
  AConfig.SetUseMainTick(AParams.UseAnzahlHaupt());
  AConfig.SetStep(AParams.Step());
}

// Counterpart of ApplyRange for settings objects that carry a range but no formula or label.
void FillRange(TVClass_QVC_AxisRangeBase& AConfig, const TVClass_ValueAxisParams& AParams) {
  AConfig.SetDecimals(AParams.Decimals());
  AConfig.SetUserRange(AParams.UserRange());
  AConfig.SetUserVon(AParams.UserVon());
  AConfig.SetUserBis(AParams.UserBis());
}

// Formula and title come in as arguments because the charts keep them in different places: an XY
// axis has both in its chart parameter, while a timeline takes the formula from its series list
// and the title from the axis.
void FillParam(TVClass_QVC_AxisParamBase& AConfig, const QString& AFormula, const TVClass_ValueAxisParams& AParams,
               const QString& ATitle) {
  AConfig.SetFormula(AFormula);
  AConfig.SetDecimals(AParams.Decimals());
  AConfig.SetUserRange(AParams.UserRange());
  AConfig.SetUserVon(AParams.UserVon());
  AConfig.SetUserBis(AParams.UserBis());
  AConfig.SetAxisLabel(ATitle);
}

// Takes plain values instead of a settings object, since the axis parameter and axis range classes
// both carry these four values and share this one way into the axis.
void ApplyRange(TVClass_ValueAxisParams& AParams, quint8 ADecimals, bool AUserRange, double AVon, double ABis) {
  AParams.SetDecimals(ADecimals);
  AParams.SetUserRange(AUserRange);
  AParams.SetUserVon(AVon);
  AParams.SetUserBis(ABis);
}

}  // namespace

// Checks the chart type before handing out the XY chart, so a non-null result also tells callers
// that the chart is currently of type XY.
TVClass_VDChartXY* TVClass_DrawVDChart::QView_XYChart() const {
  return VDChart() && VDChart()->ChartType() == gdtXY ? VDChart()->XYChart() : nullptr;
}

// Finds the value axis behind the general Y settings for the two chart types that have one here,
// XY and Schoeller. A timeline gets null, because its left and right axes are handled by settings
// classes of their own. An XY chart without a Y axis also ends in null.
TVClass_ValueAxisParams* TVClass_DrawVDChart::QView_YValueAxisParams() const {
  TVClass_VDChart* chart = VDChart();
  if (!chart) return nullptr;
  if (TVClass_VDChartXY* xy = QView_XYChart()) return xy->YAxis() ? xy->YAxis()->GetAxisParams() : nullptr;
  if (chart->ChartType() == gdtSchoeller && chart->SchoellerChart()) return chart->SchoellerChart()->GetValueAxisParamsY();
  return nullptr;
}

bool TVClass_DrawVDChart::QView_FormulaOffered(const QString& AFormula) const {
  // A client names a formula; it is taken only when the chart's own settings use it,
  // so a request switches between the layout's formulas and brings none of its own.
  if (const TVClass_VDTimeLineSeries* series = VDChart() && VDChart()->ChartType() == gdtTimeLine ? TimeLineSeries() : nullptr) {
    // Series without a data source are passed over. The text must match exactly, so a formula that
    // differs only in spacing is refused.
    for (qint32 i = 0; i < series->Count(); ++i)
      if (const TVClass_VDTimeLineSerie* s = series->Serie(i); s && s->DataSource() && s->DataSource()->Formula() == AFormula)
        return true;
    return false;
  }
  // For an XY chart the formulas of both axes are on offer to either axis: the X axis may take
  // over the formula of the Y axis and the other way round.
  if (const TVClass_VDChartXY* xy = QView_XYChart())
    for (const TVClass_VDChartAxis* axis : {xy->XAxis(), xy->YAxis()})
      if (axis && axis->GetChartParameter() && axis->GetChartParameter()->Formula() == AFormula) return true;
  return false;
}

// Answers whether this chart handles the given settings object: this if so, null if not. It only
// looks at the chart and changes nothing, and the checks run from the timeline cases to the
// general ones.
TV_Vardok* TVClass_DrawVDChart::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  TVClass_VDChart* chart = VDChart();
  if (!chart || !AConfig) return nullptr;
  const TCTO_DiagrammTyp type = chart->ChartType();
  // Stays null for every other chart type, which switches off all the timeline checks below at
  // once.
  const TVClass_VDTimeLineChart* tl = type == gdtTimeLine ? chart->TimelineChart() : nullptr;
  if (tl && (Is<TVClass_QVC_TimeLineRightAxisParam>(AConfig) || Is<TVClass_QVC_TimeLineLeftAxisParam>(AConfig)))
    return this;
  if (tl && tl->TimeAxis()) {
    const TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
    // The two time settings exclude each other. Start absolute with end now offers the fixed
    // range; a relative start offers the relative one, whatever the end is; an absolute start with
    // a relative end offers neither.
    if (Is<TVClass_QVC_TimeLineAxisRange>(AConfig) && range->StartType() != tiaxt_relativ && range->EndType() != tiaxt_relativ)
      return this;
    if (Is<TVClass_QVC_TimeLineStartRelative>(AConfig) && range->StartType() == tiaxt_relativ) return this;
  }
  // The time axis scale is offered for any timeline chart, but the scale of a Y axis only while
  // that axis exists and draws its ticks.
  if (tl && (Is<TVClass_QVC_TimeLineTimeAxisScale>(AConfig) ||
             (Is<TVClass_QVC_TimeLineYAxisScaleLeft>(AConfig) && tl->LeftYAxis() && tl->LeftYAxis()->DrawTicks()) ||
             (Is<TVClass_QVC_TimeLineYAxisScaleRight>(AConfig) && tl->RightYAxis() && tl->RightYAxis()->DrawTicks())))
    return this;
  if (tl && WizardOffered() && Is<TVClass_QVC_TimeLine_Wizzard>(AConfig)) return this;
  // A category chart is turned away here for all five classes. The Y scale is among them, so for
  // an XY chart only the Y range gets as far as the next check, which does not ask about
  // categories.
  if (type == gdtXY && (Is<TVClass_QVC_XAxisParam>(AConfig) || Is<TVClass_QVC_YAxisParam>(AConfig) ||
                        Is<TVClass_QVC_XAxisScale>(AConfig) || Is<TVClass_QVC_YAxisScale>(AConfig) ||
                        Is<TVClass_QVC_XAxisRange>(AConfig)))
    return chart->IsXYCategoriesChart() ? nullptr : this;
  if ((type == gdtXY || type == gdtSchoeller) && (Is<TVClass_QVC_YAxisRange>(AConfig) || Is<TVClass_QVC_YAxisScale>(AConfig)))
    return this;
  if (Is<TVClass_QVC_SelectionSelElement>(AConfig) && QView_HasQVSelectors()) return this;
  return nullptr;
}

// The settings object carries only the kind and size of the offset. The rest of the range is fixed
// here: the start is rounded and the end is always now, so an end set earlier no longer counts.
void TVClass_DrawVDChart::QView_AssignTimeLineStartRelative(const TVClass_QVC_TimeLineStartRelative& AStartRelative) {
  TVClass_VDTimeAxisRange* range = QView_TimeAxisRange();
  if (!range) return;
  range->SetStartType(tiaxt_relativ);
  range->SetStartRelativeType(AStartRelative.StartRelativeType());
  range->SetStartRelative(AStartRelative.StartRelative());
  range->SetStartRelativeRound(true);
  range->SetEndType(tiaxt_now);
}

// Makes both ends absolute together. An end that was following the current time stops doing so and
// takes the date from the settings object.
void TVClass_DrawVDChart::QView_AssignTimeLineAxisRange(const TVClass_QVC_TimeLineAxisRange& ATimeAxisRange) {
  TVClass_VDTimeAxisRange* range = QView_TimeAxisRange();
  if (!range) return;
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(ATimeAxisRange.StartAbsolute());
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(ATimeAxisRange.EndAbsolute());
}

// Carries over only the two tick counts, unlike QView_AssignAxisScale, which also sets the step
// and the choice between step and tick count.
void TVClass_DrawVDChart::QView_AssignTimeLineTimeAxisScale(const TVClass_QVC_TimeLineTimeAxisScale& ATimeAxisScale) {
  TVClass_VDTimeLineChart* tl = VDChart() ? VDChart()->TimelineChart() : nullptr;
  if (!tl || !tl->TimeAxis()) return;
  tl->TimeAxis()->AxisScale()->SetAnzahlHaupt(ATimeAxisScale.MainTick());
  tl->TimeAxis()->AxisScale()->SetAnzahlTeil(ATimeAxisScale.HelpTick());
}

void TVClass_DrawVDChart::QView_AssignAxisParam(TVClass_VDChartAxis* AAxis, const TVClass_QVC_AxisParamBase& AConfig) {
  // All three are needed, and the check comes before the first write, so an incomplete axis is
  // left entirely unchanged.
  if (!AAxis || !AAxis->GetChartParameter() || !AAxis->GetAxisParams()) return;
  // A formula that is not on offer is dropped without notice: the axis keeps its old one, while
  // the range and the title below are still taken over.
  if (QView_FormulaOffered(AConfig.Formula())) AAxis->GetChartParameter()->SetFormula(AConfig.Formula());
  ApplyRange(*AAxis->GetAxisParams(), AConfig.Decimals(), AConfig.UserRange(), AConfig.UserVon(), AConfig.UserBis());
  AAxis->GetChartParameter()->SetTitle(AConfig.AxisLabel());
}

// Accepts null so that callers can pass on the result of an axis lookup without a check of their
// own.
void TVClass_DrawVDChart::QView_AssignAxisRange(TVClass_ValueAxisParams* AParams, const TVClass_QVC_AxisRangeBase& AConfig) {
  if (AParams) ApplyRange(*AParams, AConfig.Decimals(), AConfig.UserRange(), AConfig.UserVon(), AConfig.UserBis());
}

void TVClass_DrawVDChart::QView_AssignAxisScale(TVClass_ValueAxisParams* AParams, const TVClass_QVC_AxisScale& AConfig) {
  if (!AParams) return;
  AParams->SetAnzahlHaupt(AConfig.MainTick());
  AParams->SetAnzahlTeil(AConfig.HelpTick());
  AParams->SetUseAnzahlHaupt(AConfig.UseMainTick());
  AParams->SetStep(AConfig.Step());
}

void TVClass_DrawVDChart::QView_AssignTimeLine_Wizzard(const TVClass_QVC_TimeLine_Wizzard& AWizard) {
  TVClass_VDTimeLineChart* tl = VDChart() ? VDChart()->TimelineChart() : nullptr;
  // Without a left axis nothing is applied, not even the time range further down.
  if (!tl || !tl->LeftYAxis()) return;
  TVClass_ValueAxisParams* p = tl->LeftYAxis()->AxisParams();
  p->SetDecimals(2);
  // A user range and a fixed number of main ticks exclude each other here. With a user range from
  // 0 to 10 and a step of 2, the tick count is switched off and the step of 2 is stored. Without a
  // user range the tick count is switched on, and start, end and step are stored all the same.
  p->SetUseAnzahlHaupt(!AWizard.YScale_UserRange());
  p->StepValue = AWizard.YScale_StepValue();
  p->SetUserRange(AWizard.YScale_UserRange());
  p->SetUserVon(AWizard.YScale_UserStart());
  p->SetUserBis(AWizard.YScale_UserEnd());
  if (TVClass_VDTimeAxisRange* range = QView_TimeAxisRange()) {
    // The wizard has a single type for the time scale, so start and end always get the same one.
    // Both dates are stored whatever that type is.
    range->SetStartType(TTisType(AWizard.TimeScaleType()));
    range->SetStartAbsolute(AWizard.TimeScale_UserStart());
    range->SetEndType(TTisType(AWizard.TimeScaleType()));
    range->SetEndAbsolute(AWizard.TimeScale_UserEnd());
  }
}

TVClass_VDTimeAxisRange* TVClass_DrawVDChart::QView_TimeAxisRange() const {
  TVClass_VDTimeLineChart* tl = VDChart() ? VDChart()->TimelineChart() : nullptr;
  return tl && tl->TimeAxis() ? tl->TimeAxis()->AxisRange() : nullptr;
}

// Fills the settings object from the chart and, for most classes, assigns the values straight back
// through the same method that later applies a change. True means the object is finished; false
// leaves it open for further charts, even when values were filled in.
bool TVClass_DrawVDChart::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  TVClass_VDChart* chart = VDChart();
  if (!chart || !AConfig) return false;
  TVClass_VDTimeLineChart* tl = chart->TimelineChart();
  TVClass_VDTimeAxisRange* range = QView_TimeAxisRange();
  if (auto* c = dynamic_cast<TVClass_QVC_TimeLineStartRelative*>(AConfig); c && range) {
    c->SetStartRelativeType(range->StartRelativeType());
    c->SetStartRelative(range->StartRelative());
    // Assigning back does more than repeat the values: it also turns rounding on and sets the end
    // to now, so the chart already matches what a later change will produce.
    QView_AssignTimeLineStartRelative(*c);
    return true;
  }
  if (auto* c = dynamic_cast<TVClass_QVC_TimeLineAxisRange*>(AConfig); c && range) {
    c->SetStartAbsolute(range->StartAbsolute());
    c->SetEndAbsolute(range->EndAbsolute());
    // Turns both ends absolute even if the user changes nothing. A range that ended now is from
    // here on fixed at its stored end date.
    QView_AssignTimeLineAxisRange(*c);
    return true;
  }
  if (auto* c = dynamic_cast<TVClass_QVC_TimeLineTimeAxisScale*>(AConfig); c && tl && tl->TimeAxis()) {
    c->SetMainTick(tl->TimeAxis()->AxisScale()->AnzahlHaupt());
    c->SetHelpTick(tl->TimeAxis()->AxisScale()->AnzahlTeil());
    QView_AssignTimeLineTimeAxisScale(*c);
    return true;
  }
  // The cast to the common base gives access to the values, and the exact class then decides
  // between the left and right axis.
  if (auto* c = dynamic_cast<TVClass_QVC_AxisParamBase*>(AConfig);
      c && tl && (Is<TVClass_QVC_TimeLineLeftAxisParam>(AConfig) || Is<TVClass_QVC_TimeLineRightAxisParam>(AConfig))) {
    const bool left = Is<TVClass_QVC_TimeLineLeftAxisParam>(AConfig);
    const QString formula = TimeLineSeries() ? TimeLineSeries()->FindFormula(left ? tlca_aLeft : tlca_aRight) : QString();
    TVClass_VDTimeLineYAxis* axis = left ? tl->LeftYAxis() : tl->RightYAxis();
    // A side that no formula is assigned to has nothing to show, so the object stays unfilled and
    // the method goes on to its final false. Unlike the scales, these values are not assigned back
    // to the axis.
    if (!formula.isEmpty() && axis) {
      FillParam(*c, formula, *axis->AxisParams(), axis->Title());
      return true;
    }
  }
  if (auto* c = dynamic_cast<TVClass_QVC_AxisScale*>(AConfig);
      c && tl && (Is<TVClass_QVC_TimeLineYAxisScaleLeft>(AConfig) || Is<TVClass_QVC_TimeLineYAxisScaleRight>(AConfig))) {
    TVClass_VDTimeLineYAxis* axis = Is<TVClass_QVC_TimeLineYAxisScaleLeft>(AConfig) ? tl->LeftYAxis() : tl->RightYAxis();
    if (axis) {
      FillScale(*c, *axis->AxisParams());
      QView_AssignAxisScale(axis->AxisParams(), *c);
      return true;
    }
  }
  // The rest stay unprepared, so every further chart that handles them fills them
  // again and the last one's values remain.
  if (auto* c = dynamic_cast<TVClass_QVC_TimeLine_Wizzard*>(AConfig); c && WizardOffered() && tl && tl->LeftYAxis()) {
    const TVClass_ValueAxisParams* p = tl->LeftYAxis()->AxisParams();
    c->SetTimeScale_Auto(true);
    c->SetPVBoolean(5, p->UserRange());
    c->SetPVReal(8, p->StepValue);
    c->SetPVReal(6, p->UserVon());
    c->SetPVReal(7, p->UserBis());
    c->m_RT_YScaleVon = p->GesamtMin;
    c->m_RT_YScaleBis = p->GesamtMax();
    c->m_RT_YScaleStep = p->StepValue;
    if (range) {
      c->SetPVTDateTime(10, range->StartAbsolute());
      c->SetPVTDateTime(11, range->EndAbsolute());
    }
    if (const TVClass_VDTimeLineSerie* s = WizardSerie(TimeLineSeries())) {
      c->SetPVBoolean(1, s->Graphic()->DrawSymbols());
      c->SetPVBoolean(2, s->Graphic()->BreakCurve());
      c->SetPVWord32(3, s->Graphic()->BreakCurveValue());
      c->SetBreakTime(s->Graphic()->BreakCurveTime());
      // The special lines are optional. If the serie has no line with this legend text, the flag
      // in the settings object keeps the value it had. QView_DoPropChange looks the lines up by
      // the same texts, so both places must change together.
      if (const TVClass_VDTimeLineSpecial* g = s->GetFixedLineByLegendText(QStringLiteral("Geländehöhe")))
        c->SetPVBoolean(12, g->ShowLine());
      if (const TVClass_VDTimeLineSpecial* m = s->GetFixedLineByLegendText(QStringLiteral("Maximum")))
        c->SetPVBoolean(13, m->ShowLine());
    }
    if (c->Series() && TimeLineSeries()) c->Series()->AssignClass(TimeLineSeries());
  }
  TVClass_VDChartXY* xy = QView_XYChart();
  if (auto* c = dynamic_cast<TVClass_QVC_XAxisParam*>(AConfig); c && xy && xy->XAxis() && xy->XAxis()->GetChartParameter()) {
    FillParam(*c, xy->XAxis()->GetChartParameter()->Formula(), *xy->XAxis()->GetAxisParams(),
              xy->XAxis()->GetChartParameter()->Title());
    // The formula was just read from this axis, so QView_FormulaOffered finds it there and accepts
    // it.
    QView_AssignAxisParam(xy->XAxis(), *c);
  }
  if (auto* c = dynamic_cast<TVClass_QVC_XAxisScale*>(AConfig); c && xy && xy->XAxis()) {
    FillScale(*c, *xy->XAxis()->GetAxisParams());
    QView_AssignAxisScale(xy->XAxis()->GetAxisParams(), *c);
  }
  if (auto* c = dynamic_cast<TVClass_QVC_YAxisParam*>(AConfig); c && xy && xy->YAxis() && xy->YAxis()->GetChartParameter()) {
    FillParam(*c, xy->YAxis()->GetChartParameter()->Formula(), *xy->YAxis()->GetAxisParams(),
              xy->YAxis()->GetChartParameter()->Title());
    QView_AssignAxisParam(xy->YAxis(), *c);
  }
  // Goes through QView_YValueAxisParams instead of the XY chart, so a Schoeller chart is served
  // too.
  if (auto* c = dynamic_cast<TVClass_QVC_YAxisScale*>(AConfig))
    if (TVClass_ValueAxisParams* p = QView_YValueAxisParams()) {
      FillScale(*c, *p);
      QView_AssignAxisScale(p, *c);
    }
  if (auto* c = dynamic_cast<TVClass_QVC_XAxisRange*>(AConfig); c && xy && xy->XAxis()) {
    FillRange(*c, *xy->XAxis()->GetAxisParams());
    QView_AssignAxisRange(xy->XAxis()->GetAxisParams(), *c);
  }
  if (auto* c = dynamic_cast<TVClass_QVC_YAxisRange*>(AConfig))
    if (TVClass_ValueAxisParams* p = QView_YValueAxisParams()) {
      FillRange(*c, *p);
      QView_AssignAxisRange(p, *c);
    }
  return false;
}

// The old pictures have to go before the new ones are created, since clearing afterwards would
// remove the fresh ones.
void TVClass_DrawVDChart::QView_Recalculate() {
  ClearElementPictures();
  CreateElementPictures();
  CalcDrawCanvas();
}

// Applies a changed settings object. Exactly one branch runs, the first whose class fits, and the
// new values must be in the chart before QView_Recalculate rebuilds the pictures from them.
void TVClass_DrawVDChart::QView_DoPropChange(TV_Vardok* AConfig) {
  TVClass_VDChart* chart = VDChart();
  if (!chart || !AConfig) return;
  TVClass_VDTimeLineChart* tl = chart->TimelineChart();
  if (auto* c = dynamic_cast<TVClass_QVC_TimeLineStartRelative*>(AConfig)) {
    QView_AssignTimeLineStartRelative(*c);
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_TimeLineAxisRange*>(AConfig)) {
    QView_AssignTimeLineAxisRange(*c);
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_TimeLineTimeAxisScale*>(AConfig)) {
    QView_AssignTimeLineTimeAxisScale(*c);
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_AxisParamBase*>(AConfig);
             c && (Is<TVClass_QVC_TimeLineLeftAxisParam>(AConfig) || Is<TVClass_QVC_TimeLineRightAxisParam>(AConfig))) {
    const bool left = Is<TVClass_QVC_TimeLineLeftAxisParam>(AConfig);
    TVClass_VDTimeLineYAxis* axis = tl ? (left ? tl->LeftYAxis() : tl->RightYAxis()) : nullptr;
    if (!axis) return;
    // The formula belongs to the series list, not to the axis. If it is not among those the series
    // already use, the side keeps its formula, but range and title still change.
    if (TimeLineSeries() && QView_FormulaOffered(c->Formula()))
      TimeLineSeries()->SetFormula(left ? tlca_aLeft : tlca_aRight, c->Formula());
    ApplyRange(*axis->AxisParams(), c->Decimals(), c->UserRange(), c->UserVon(), c->UserBis());
    axis->SetTitle(c->AxisLabel());
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_AxisScale*>(AConfig);
             c && (Is<TVClass_QVC_TimeLineYAxisScaleLeft>(AConfig) || Is<TVClass_QVC_TimeLineYAxisScaleRight>(AConfig))) {
    TVClass_VDTimeLineYAxis* axis = tl ? (Is<TVClass_QVC_TimeLineYAxisScaleLeft>(AConfig) ? tl->LeftYAxis() : tl->RightYAxis()) : nullptr;
    if (!axis) return;
    QView_AssignAxisScale(axis->AxisParams(), *c);
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_TimeLine_Wizzard*>(AConfig)) {
    if (!WizardOffered() || !tl || !tl->LeftYAxis() || !TimeLineSeries()) return;
    // The wizard's copy of the series is never taken back: it would replace every
    // series with whatever the settings object carries, log folders included.
    TVClass_VDTimeLineSeries* series = TimeLineSeries();
    // Symbols and curve breaks are set through the whole list, although QView_PrepareConfigClass
    // reads them from the wizard's serie alone. The two special lines below are changed on that
    // one serie.
    series->ShowSymbols(c->ShowSymbols());
    series->BreakCurves(c->BreakCurve(), c->BreakValue(), c->BreakTime());
    if (TVClass_VDTimeLineSerie* s = WizardSerie(series)) {
      if (TVClass_VDTimeLineSpecial* g = s->GetFixedLineByLegendText(QStringLiteral("Geländehöhe")))
        g->SetShowLine(c->ShowGelaendehoehe());
      if (TVClass_VDTimeLineSpecial* m = s->GetFixedLineByLegendText(QStringLiteral("Maximum"))) m->SetShowLine(c->ShowMaximum());
    }
    QView_AssignTimeLine_Wizzard(*c);
    QView_Recalculate();
    // Read only after the recalculation, so the settings object reports the limits and step the
    // axis has with the new settings, not those from before the change.
    const TVClass_ValueAxisParams* p = tl->LeftYAxis()->AxisParams();
    c->m_RT_YScaleVon = p->GesamtMin;
    c->m_RT_YScaleBis = p->GesamtMax();
    c->m_RT_YScaleStep = p->StepValue;
  } else if (TVClass_VDChartXY* xy = QView_XYChart(); xy && dynamic_cast<TVClass_QVC_XAxisParam*>(AConfig)) {
    // The xy declared in this branch's condition stays in scope for the rest of the else chain.
    // The XY branches below rely on it, so they have to stay behind this one.
    QView_AssignAxisParam(xy->XAxis(), *static_cast<TVClass_QVC_AxisParamBase*>(AConfig));
    QView_Recalculate();
  } else if (xy && dynamic_cast<TVClass_QVC_XAxisScale*>(AConfig)) {
    QView_AssignAxisScale(xy->XAxis() ? xy->XAxis()->GetAxisParams() : nullptr, *static_cast<TVClass_QVC_AxisScale*>(AConfig));
    QView_Recalculate();
  } else if (xy && dynamic_cast<TVClass_QVC_YAxisParam*>(AConfig)) {
    QView_AssignAxisParam(xy->YAxis(), *static_cast<TVClass_QVC_AxisParamBase*>(AConfig));
    QView_Recalculate();
  } else if (xy && dynamic_cast<TVClass_QVC_XAxisRange*>(AConfig)) {
    QView_AssignAxisRange(xy->XAxis() ? xy->XAxis()->GetAxisParams() : nullptr,
                          *static_cast<TVClass_QVC_AxisRangeBase*>(AConfig));
    QView_Recalculate();
  } else if (auto* c = dynamic_cast<TVClass_QVC_YAxisScale*>(AConfig)) {
    // Pictures are rebuilt only if there is a value axis to change, whereas the X axis branches
    // above rebuild them even when the axis is missing.
    if (TVClass_ValueAxisParams* p = QView_YValueAxisParams()) {
      QView_AssignAxisScale(p, *c);
      QView_Recalculate();
    }
  } else if (auto* c = dynamic_cast<TVClass_QVC_YAxisRange*>(AConfig)) {
    if (TVClass_ValueAxisParams* p = QView_YValueAxisParams()) {
      QView_AssignAxisRange(p, *c);
      QView_Recalculate();
    }
  }
}

// A rose chart has no data source of its own, so it reports no selectors.
bool TVClass_DrawVDChart::QView_HasQVSelectors() const {
  TVClass_VDChart* chart = VDChart();
  if (!chart || chart->ChartType() == gdtRose) return false;
  // A timeline keeps its data sources in its series list, while the remaining types reach theirs
  // through the chart parameters further down.
  if (chart->ChartType() == gdtTimeLine) return TimeLineSeries() && TimeLineSeries()->HasQVSelectors(nullptr);
  // The single charts' own data source comes with that chart.
  if (chart->ChartType() == gdtSingleCharts) return false;
  TVClass_VDChartParams* params = VDChartParams();
  return params && params->DrawSeries() && params->DrawSeries()->Series() &&
         params->DrawSeries()->Series()->HasQVSelectors(nullptr);
}

// Hands the selector's name and value to the data source and returns its answer. Nothing is
// redrawn here, unlike in QView_DoPropChange, so acting on a true result is up to the caller.
bool TVClass_DrawVDChart::QView_SelectorParamChange(TV_Vardok* ASelector) {
  const auto* selection = dynamic_cast<const TVClass_QVC_SelectionSelElement*>(ASelector);
  TVClass_VDChart* chart = VDChart();
  if (!selection || !chart) return false;
  if (chart->ChartType() == gdtTimeLine)
    return TimeLineSeries() && TimeLineSeries()->HasChangedQVSelectors(selection->SelectorName(), selection->Param());
  if (chart->ChartType() == gdtSingleCharts) return false;
  TVClass_VDChartParams* params = VDChartParams();
  return params && params->DrawSeries() && params->DrawSeries()->Series() &&
         params->DrawSeries()->Series()->HasChangedQVSelectors(selection->SelectorName(), selection->Param());
}
