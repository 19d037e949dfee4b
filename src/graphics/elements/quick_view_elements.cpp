#include "graphics/elements/quick_view_elements.h"

#include <QDate>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Elementar, TV_Vardok, 481)
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ScaleParamsVerScale, TVClass_QVC_Elementar, 447,
                       {1, "Scale", "TV_PropertyWord32"},
                       {2, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ScaleParamsHorScale, TVClass_QVC_Elementar, 467,
                       {1, "Scale", "TV_PropertyWord32"},
                       {2, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_DataSeqRangeSelElement, TVClass_QVC_Elementar, 492,
                       {1, "ElementName", "TV_PropertyString"},
                       {2, "UserFrom", "TV_PropertyReal"},
                       {3, "UserTo", "TV_PropertyReal"},
                       {4, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineStartRelative, TVClass_QVC_Elementar, 448,
                       {1, "StartRelativeType", "TV_PropertyByte"},
                       {2, "StartRelative", "TV_PropertyByte"},
                       {3, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLineAxisRange, TVClass_QVC_Elementar, 476,
                       {1, "StartAbsolute", "TV_PropertyDateTime"},
                       {2, "EndAbsolute", "TV_PropertyDateTime"},
                       {3, "FrameHTML", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_SelectionSelElement, TVClass_QVC_Elementar, 500,
                       {1, "SelectorName", "TV_PropertyString"},
                       {2, "Param", "TV_PropertyString"},
                       {3, "FrameHTML", "TV_PropertyString"})

namespace {

// Scale elements: the scale (100 by default) and the fragment.
void InitScale(TV_Vardok& AElement) {
  if (AElement.InitProperty<TV_PropertyWord32>(1)) AElement.SetPVWord32(1, 100);
  AElement.InitProperty<TV_PropertyString>(2);
}

double FirstOfJanuary(int AYear) {
  double value = 0;
  TryEncodeDateParts(AYear, 1, 1, value);
  return value;
}

// The time-line ranges count in years unless set otherwise.
constexpr quint8 TimeRangeYears = 4;

}  // namespace

void TVClass_QVC_Elementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
}

QString TVClass_QVC_Elementar::GetPortalFrameHTML() const {
  const qint32 ident = FrameHTMLIdent();
  return ident ? GetPVString(ident) : QString();
}

void TVClass_QVC_Elementar::SetPortalFrameHTML(const QString& AValue) {
  if (const qint32 ident = FrameHTMLIdent()) SetPVString(ident, AValue);
}

void TVClass_QVC_ScaleParamsVerScale::InitProperties() {
  inherited::InitProperties();
  InitScale(*this);
}

QString TVClass_QVC_ScaleParamsVerScale::GetUserClassName() const { return GetMsgText(3573); }

void TVClass_QVC_ScaleParamsHorScale::InitProperties() {
  inherited::InitProperties();
  InitScale(*this);
}

QString TVClass_QVC_ScaleParamsHorScale::GetUserClassName() const { return GetMsgText(3239); }

void TVClass_QVC_DataSeqRangeSelElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyReal>(2)) SetPVReal(2, 0);
  if (InitProperty<TV_PropertyReal>(3)) SetPVReal(3, 100);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_QVC_DataSeqRangeSelElement::GetUserClassName() const {
  return GetMsgText(1066) + QStringLiteral(" - ") + GetMsgText(1148);
}

void TVClass_QVC_TimeLineStartRelative::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVByte(1, TimeRangeYears);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, 10);
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_QVC_TimeLineStartRelative::GetUserClassName() const {
  return GetMsgText(3572) + QStringLiteral("...");
}

void TVClass_QVC_TimeLineAxisRange::InitProperties() {
  inherited::InitProperties();
  const int year = QDate::currentDate().year();
  if (InitProperty<TV_PropertyDateTime>(1)) SetPVTDateTime(1, FirstOfJanuary(year - 1));
  if (InitProperty<TV_PropertyDateTime>(2)) SetPVTDateTime(2, FirstOfJanuary(year + 1));
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_QVC_TimeLineAxisRange::GetUserClassName() const { return GetMsgText(3397); }

void TVClass_QVC_SelectionSelElement::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_QVC_SelectionSelElement::GetUserClassName() const { return GetMsgText(3663); }
