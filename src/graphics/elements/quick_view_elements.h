#pragma once
// Quick-view configuration elements: a setting a layout offers for quick change (a scale,
// a time range, an axis formula, range or ticks, a selection parameter, a coordinate), with
// the HTML fragment a portal shows for it. The graphic makes one of each offered class, the
// element that handles it fills it, a portal request changes its values through the strict
// reader of quick_view_params.h, and the handler takes the values over. The portal's
// quick-settings templates keep one of six kinds.

#include <QString>
#include <QStringList>
#include <memory>

#include "model/links/quick_view_element.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_QVC_ElementReference;
class TVClass_ScaleParams;

// The ranges of time of the table model's time statistics (model/tables/table.h), which the
// time-line elements store as bytes; only its values are used here, nothing is linked.
enum TTimeRange : quint8;

class TVClass_QVC_ScaleParamsVerScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_ScaleParamsVerScale, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 5; }
  void InitHelp() override { SetHelpClassID(3653); }
  quint16 GetClassChangeMsg() const override { return 206; }
  qint32 GetPortalParameterInfo(QStringList* AList) const override;
  QString GetPortalName() const override { return GetUserClassName(); }
  // With at least one value: the scale, an integer above 0.
  void AssignPortalParams(const QStringList& Params) override;
  quint32 Scale() const { return GetPVWord32(1); }
  void SetScale(quint32 V) { SetPVWord32(1, V); }
  // The handler's side, a group's scale parameters: the scale is taken from them, and given
  // back with a user page break scaled to the new scale (kept only while above 0).
  void FillFromScaleParams(const TVClass_ScaleParams& AScaleParams);
  void ApplyToScaleParams(TVClass_ScaleParams& AScaleParams) const;

 protected:
  qint32 FrameHTMLIdent() const override { return 2; }
};

class TVClass_QVC_ScaleParamsHorScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_ScaleParamsHorScale, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 80; }
  void InitHelp() override { SetHelpClassID(3656); }
  quint16 GetClassChangeMsg() const override { return 206; }
  qint32 GetPortalParameterInfo(QStringList* AList) const override;
  QString GetPortalName() const override { return GetUserClassName(); }
  // With at least one value: the scale, an integer above 0.
  void AssignPortalParams(const QStringList& Params) override;
  quint32 Scale() const { return GetPVWord32(1); }
  void SetScale(quint32 V) { SetPVWord32(1, V); }

 protected:
  qint32 FrameHTMLIdent() const override { return 2; }
};

// The scale and map start a layout offers for its site plan; the plan fills it and takes
// changed values back.
class TVClass_QVC_SiteplanScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_SiteplanScale, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 185; }
  quint16 GetClassChangeMsg() const override { return 244; }
  double MapScale() const { return GetPVReal(1); }
  void SetMapScale(double V) { SetPVReal(1, V); }
  double MinX() const { return GetPVReal(2); }
  void SetMinX(double V) { SetPVReal(2, V); }
  double MinY() const { return GetPVReal(3); }
  void SetMinY(double V) { SetPVReal(3, V); }
  void SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep);
  // Not stored: the world length of one grid cell of the plan's fit.
  double StartStep = 0;
};

// The rotation a layout offers for its map pictures: the map picture fills in its north
// arrow's angle and turns the map by a changed one.
class TVClass_QVC_MapRotation : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_MapRotation, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 493; }
  // Degrees, 0 to 359.
  quint16 Angle() const { return GetPVWord16(1); }
  void SetAngle(quint16 V) { SetPVWord16(1, V); }
};

class TVClass_QVC_DataSeqRangeSelElement : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_DataSeqRangeSelElement, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_DataSeqRangeSelElement)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 55; }
  void InitHelp() override { SetHelpClassID(3674); }
  quint16 GetClassChangeMsg() const override { return 213; }
  QString ElementName() const { return GetPVString(1); }
  void SetElementName(const QString& V) { SetPVString(1, V); }
  double UserFrom() const { return GetPVReal(2); }
  void SetUserFrom(double V) { SetPVReal(2, V); }
  double UserTo() const { return GetPVReal(3); }
  void SetUserTo(double V) { SetPVReal(3, V); }
  // The element (and the series inside it) the range works on, made with the run-time
  // data; the quick-view machinery sets its links.
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  TVClass_QVC_ElementReference* FQVC_ElementReference() const;

 protected:
  qint32 FrameHTMLIdent() const override { return 4; }

 private:
  std::unique_ptr<TV_Vardok> FElementReference;
};

class TVClass_QVC_TimeLineStartRelative : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLineStartRelative, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_TimeLineStartRelative)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 139; }
  void InitHelp() override { SetHelpClassID(3697); }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The start type is described first, but a request gives the value first: the portal
  // shows the descriptions in this order, the values are read as the value, then the type.
  qint32 GetPortalParameterInfo(QStringList* AList) const override;
  QString GetPortalName() const override { return GetMsgText(3572); }
  // Only with exactly two values: the count, then the type (0 minutes, 1 hours, 2 days,
  // 3 months, anything else years), both strict integers.
  void AssignPortalParams(const QStringList& Params) override;
  // Years by default.
  TTimeRange StartRelativeType() const { return TTimeRange(GetPVByte(1)); }
  void SetStartRelativeType(TTimeRange V) { SetPVByte(1, V); }
  quint8 StartRelative() const { return GetPVByte(2); }
  void SetStartRelative(quint8 V) { SetPVByte(2, V); }

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};

class TVClass_QVC_TimeLineAxisRange : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLineAxisRange, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 139; }
  void InitHelp() override { SetHelpClassID(4335); }
  quint16 GetClassChangeMsg() const override { return 203; }
  // The start and end as date-time numbers (general format, 12 digits): 55 and 56, the
  // start of the week of the start and the end of the week of the end (65, 66), of their
  // months (57, 58) and of their years (59, 60).
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) const override;
  qint32 GetPortalParameterInfo(QStringList* AList) const override;
  QString GetPortalName() const override { return QStringLiteral("TimeLineAxisRange"); }
  // Start and end: both values are needed; an empty one keeps its date.
  void AssignPortalParams(const QStringList& Params) override;
  void GetPortalParams(QStringList& Params) const override;
  double StartAbsolute() const { return GetPVTDateTime(1); }
  void SetStartAbsolute(double V) { SetPVTDateTime(1, V); }
  double EndAbsolute() const { return GetPVTDateTime(2); }
  void SetEndAbsolute(double V) { SetPVTDateTime(2, V); }

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};

class TVClass_QVC_SelectionSelElement : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_SelectionSelElement, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_SelectionSelElement)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 119; }
  void InitHelp() override { SetHelpClassID(4276); }
  quint16 GetClassChangeMsg() const override { return 203; }
  void CreateRuntimeData() override;
  QString SelectorName() const { return GetPVString(1); }
  void SetSelectorName(const QString& V) { SetPVString(1, V); }
  // A parameter value of the selector; it is handed to the selector as a value, never into SQL.
  QString Param() const { return GetPVString(2); }
  void SetParam(const QString& V) { SetPVString(2, V); }

  // The selector that takes the parameter; not owned.
  TV_Vardok* SelectorInstance = nullptr;

 protected:
  qint32 FrameHTMLIdent() const override { return 3; }
};

// The axis parameter of a chart: the formula of the values shown on the axis, its range and
// its title. A formula from a request is a text for the chart's formula parser only.
class TVClass_QVC_AxisParamBase : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_AxisParamBase, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_AxisParamBase)

 public:
  void InitProperties() override;
  quint16 GetClassChangeMsg() const override { return 203; }
  qint32 GetImageIndex() const override { return 110; }
  virtual QString GetFrameCaption() const { return GetUserClassName(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  bool UserRange() const { return GetPVBoolean(2); }
  void SetUserRange(bool V) { SetPVBoolean(2, V); }
  double UserVon() const { return GetPVReal(3); }
  void SetUserVon(double V) { SetPVReal(3, V); }
  double UserBis() const { return GetPVReal(4); }
  void SetUserBis(double V) { SetPVReal(4, V); }
  quint8 Decimals() const { return GetPVByte(5); }
  void SetDecimals(quint8 V) { SetPVByte(5, V); }
  QString AxisLabel() const { return GetPVString(6); }
  void SetAxisLabel(const QString& V) { SetPVString(6, V); }

 protected:
  // The time-line axes take their formula from a portal request.
  qint32 AxisPortalParameterInfo(QStringList* AList) const;
  void AssignAxisFormula(const QStringList& Params);
};

class TVClass_QVC_TimeLineLeftAxisParam : public TVClass_QVC_AxisParamBase {
  VARDOK_CLASS(TVClass_QVC_TimeLineLeftAxisParam, TVClass_QVC_AxisParamBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(3607); }
  void InitHelp() override { SetHelpClassID(3701); }
  qint32 GetPortalParameterInfo(QStringList* AList) const override { return AxisPortalParameterInfo(AList); }
  QString GetPortalName() const override { return QStringLiteral("TimeLineLeftAxisParam"); }
  // With at least one value: the formula.
  void AssignPortalParams(const QStringList& Params) override { AssignAxisFormula(Params); }
};

class TVClass_QVC_TimeLineRightAxisParam : public TVClass_QVC_AxisParamBase {
  VARDOK_CLASS(TVClass_QVC_TimeLineRightAxisParam, TVClass_QVC_AxisParamBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(3582); }
  void InitHelp() override { SetHelpClassID(3707); }
  qint32 GetPortalParameterInfo(QStringList* AList) const override { return AxisPortalParameterInfo(AList); }
  QString GetPortalName() const override { return QStringLiteral("TimeLineRightAxisParam"); }
  void AssignPortalParams(const QStringList& Params) override { AssignAxisFormula(Params); }
};

class TVClass_QVC_XAxisParam : public TVClass_QVC_AxisParamBase {
  VARDOK_CLASS(TVClass_QVC_XAxisParam, TVClass_QVC_AxisParamBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(3914); }
  void InitHelp() override { SetHelpClassID(4329); }
};

class TVClass_QVC_YAxisParam : public TVClass_QVC_AxisParamBase {
  VARDOK_CLASS(TVClass_QVC_YAxisParam, TVClass_QVC_AxisParamBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(3915); }
  void InitHelp() override { SetHelpClassID(4331); }
};

// The user range of a chart axis.
class TVClass_QVC_AxisRangeBase : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_AxisRangeBase, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_AxisRangeBase)

 public:
  void InitProperties() override;
  quint16 GetClassChangeMsg() const override { return 203; }
  virtual QString GetFrameCaption() const { return GetUserClassName(); }
  // The start and end of the user range: both are needed and both must be numbers,
  // checked before either is set; the range is then switched on.
  void AssignPortalParams(const QStringList& Params) override;

  bool UserRange() const { return GetPVBoolean(1); }
  void SetUserRange(bool V) { SetPVBoolean(1, V); }
  double UserVon() const { return GetPVReal(2); }
  void SetUserVon(double V) { SetPVReal(2, V); }
  double UserBis() const { return GetPVReal(3); }
  void SetUserBis(double V) { SetPVReal(3, V); }
  quint8 Decimals() const { return GetPVByte(4); }
  void SetDecimals(quint8 V) { SetPVByte(4, V); }
};

class TVClass_QVC_XAxisRange : public TVClass_QVC_AxisRangeBase {
  VARDOK_CLASS(TVClass_QVC_XAxisRange, TVClass_QVC_AxisRangeBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(5846); }
  qint32 GetImageIndex() const override { return 55; }
  void InitHelp() override { SetHelpClassID(5268); }
};

class TVClass_QVC_YAxisRange : public TVClass_QVC_AxisRangeBase {
  VARDOK_CLASS(TVClass_QVC_YAxisRange, TVClass_QVC_AxisRangeBase)

 public:
  QString GetUserClassName() const override { return GetMsgText(5847); }
  qint32 GetImageIndex() const override { return 52; }
  void InitHelp() override { SetHelpClassID(5269); }
};

// The ticks and step of a chart axis.
class TVClass_QVC_AxisScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_AxisScale, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_AxisScale)

 public:
  void InitProperties() override;
  quint16 GetClassChangeMsg() const override { return 203; }
  virtual QString GetFrameCaption() const { return GetUserClassName(); }

  quint8 MainTick() const { return GetPVByte(1); }
  void SetMainTick(quint8 V) { SetPVByte(1, V); }
  quint8 HelpTick() const { return GetPVByte(2); }
  void SetHelpTick(quint8 V) { SetPVByte(2, V); }
  bool UseMainTick() const { return GetPVBoolean(3); }
  void SetUseMainTick(bool V) { SetPVBoolean(3, V); }
  double Step() const { return GetPVReal(4); }
  void SetStep(double V) { SetPVReal(4, V); }
};

class TVClass_QVC_XAxisScale : public TVClass_QVC_AxisScale {
  VARDOK_CLASS(TVClass_QVC_XAxisScale, TVClass_QVC_AxisScale)

 public:
  QString GetUserClassName() const override { return GetMsgText(5503); }
  qint32 GetImageIndex() const override { return 55; }
};

class TVClass_QVC_YAxisScale : public TVClass_QVC_AxisScale {
  VARDOK_CLASS(TVClass_QVC_YAxisScale, TVClass_QVC_AxisScale)

 public:
  QString GetUserClassName() const override { return GetMsgText(5504); }
  qint32 GetImageIndex() const override { return 52; }
};

class TVClass_QVC_TimeLineYAxisScaleLeft : public TVClass_QVC_AxisScale {
  VARDOK_CLASS(TVClass_QVC_TimeLineYAxisScaleLeft, TVClass_QVC_AxisScale)

 public:
  QString GetUserClassName() const override { return GetMsgText(5505); }
  qint32 GetImageIndex() const override { return 52; }
  void InitHelp() override { SetHelpClassID(8998); }
};

class TVClass_QVC_TimeLineYAxisScaleRight : public TVClass_QVC_AxisScale {
  VARDOK_CLASS(TVClass_QVC_TimeLineYAxisScaleRight, TVClass_QVC_AxisScale)

 public:
  QString GetUserClassName() const override { return GetMsgText(5506); }
  qint32 GetImageIndex() const override { return 52; }
  void InitHelp() override { SetHelpClassID(8999); }
};

class TVClass_QVC_TimeLineTimeAxisScale : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLineTimeAxisScale, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_TimeLineTimeAxisScale)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5507); }
  qint32 GetImageIndex() const override { return 55; }
  void InitHelp() override { SetHelpClassID(8992); }
  quint16 GetClassChangeMsg() const override { return 203; }
  quint8 MainTick() const { return GetPVByte(1); }
  void SetMainTick(quint8 V) { SetPVByte(1, V); }
  quint8 HelpTick() const { return GetPVByte(2); }
  void SetHelpTick(quint8 V) { SetPVByte(2, V); }
};

// The time-line assistant: symbols, curve breaks, the Y range and step, the time range and
// the series of a time-line chart. The series (child 14) keep the class they are stored with.
class TVClass_QVC_TimeLine_Wizzard : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_TimeLine_Wizzard, TVClass_QVC_Elementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(5713); }
  qint32 GetImageIndex() const override { return 134; }
  quint16 GetClassChangeMsg() const override { return 203; }

  bool ShowSymbols() const { return GetPVBoolean(1); }
  bool BreakCurve() const { return GetPVBoolean(2); }
  quint32 BreakValue() const { return GetPVWord32(3); }
  TTimeRange BreakTime() const { return TTimeRange(GetPVByte(4)); }
  void SetBreakTime(TTimeRange V) { SetPVByte(4, V); }
  bool YScale_UserRange() const { return GetPVBoolean(5); }
  double YScale_UserStart() const { return GetPVReal(6); }
  double YScale_UserEnd() const { return GetPVReal(7); }
  double YScale_StepValue() const { return GetPVReal(8); }
  bool TimeScale_Auto() const { return GetPVBoolean(9); }
  void SetTimeScale_Auto(bool V) { SetPVBoolean(9, V); }
  double TimeScale_UserStart() const { return GetPVTDateTime(10); }
  double TimeScale_UserEnd() const { return GetPVTDateTime(11); }
  bool ShowGelaendehoehe() const { return GetPVBoolean(12); }
  bool ShowMaximum() const { return GetPVBoolean(13); }
  TV_Vardok* Series() const { return GetObjectAs<TV_Vardok>(14); }
  // 0 with the automatic time scale, 1 with the user's time range.
  qint32 TimeScaleType() const { return TimeScale_Auto() ? 0 : 1; }

  // The automatic Y range and step of the chart's left axis.
  double m_RT_YScaleVon = 0;
  double m_RT_YScaleBis = 0;
  double m_RT_YScaleStep = 0;
};

// A search point of the geothermal evaluation.
class TVClass_QVC_Coordinates : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_Coordinates, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_Coordinates)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2753); }
  qint32 GetImageIndex() const override { return 350; }
  quint16 GetClassChangeMsg() const override { return 321; }
  qint32 GetPortalParameterInfo(QStringList* AList) const override;
  QString GetPortalName() const override { return QStringLiteral("Coordinates"); }
  // X and Y: both values are needed; each is taken only when it reads as a number.
  void AssignPortalParams(const QStringList& Params) override;
  double X() const { return GetPVReal(1); }
  void SetX(double V) { SetPVReal(1, V); }
  double Y() const { return GetPVReal(2); }
  void SetY(double V) { SetPVReal(2, V); }
};

// The quick-view layers of a graphic; what they change is the layers' own business.
class TVClass_QVC_Layers : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_Layers, TVClass_QVC_Elementar)

 public:
  QString GetUserClassName() const override { return GetMsgText(1083); }
  qint32 GetImageIndex() const override { return 11; }
  void InitHelp() override { SetHelpClassID(8775); }
};
