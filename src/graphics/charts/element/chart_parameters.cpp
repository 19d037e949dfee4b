// What the chart element offers its editors: the parameter tree and the lists of
// chosen values, and the conversion between its size and the lengths of its axes.

#include "graphics/charts/draw_vd_chart.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "graphics/elements/portal_links.h"
#include "model/framework/collection_queries.h"
#include "model/measurements/measurement_description.h"
#include "graphics/timelines/timeline/time_line_series.h"

namespace {
// Image indexes of the list items.
constexpr qint32 kDataTypesImage = 122;
constexpr qint32 kQueryImage = 90;
}  // namespace

QString TVClass_DrawVDChart::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

void TVClass_DrawVDChart::TabList_AddListItems(TV_Vardok* PropVardok, qint32, QStringList& List) {
  if (dynamic_cast<TVClass_Selector*>(PropVardok)) {
    TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(3325) + QLatin1Char(')'), kDataTypesImage);
    if (const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
      TVardokStringList types;
      description->GUI_BuildDataTypesList(QString(), types,
                                          TVClass_MeasurementDescription::datatlopt_ComplexDataTypes |
                                              TVClass_MeasurementDescription::datatlopt_AddImage);
      for (qint32 i = 0; i < types.Count(); ++i) List.append(types.Strings(i));
    }
    if (const TVClass_LoadedVardokObject* loaded = DATA_GetObject(); loaded && loaded->LoadedObject)
      loaded->LoadedObject->LAYERS_AddTableNamesLV(List, false);
  } else if (dynamic_cast<TVClass_VDTimeLineDataSource*>(PropVardok) || dynamic_cast<TVClass_VDChartDataSource*>(PropVardok)) {
    TabList_AddListItem(List, GetMsgText(5884) + QStringLiteral(" [->UTQREP]"), kQueryImage);
    DATA_AddQueryDataSources(List);
  } else if (auto* setting = dynamic_cast<TVClass_VLQLSetting*>(PropVardok)) {
    PORTAL_AddLayoutQVCNames(setting, List);
  }
}

bool TVClass_DrawVDChart::BuildParameterTree(TV_Vardok*, qint32, TVClass_VardokTree*, QString& InfoHint) {
  InfoHint = GetMsgText(2715);
  // Without a bound object there is nothing to offer; the hint says why.
  return true;
}

bool TVClass_DrawVDChart::POSITION_CanChangeAxisLength() const {
  return VDChart() && (VDChart()->ChartType() == gdtXY || VDChart()->ChartType() == gdtTimeLine);
}

bool TVClass_DrawVDChart::IsTimeLineLayout() const { return VDChart() && VDChart()->ChartType() == gdtTimeLine; }

void TVClass_DrawVDChart::POSITION_GetAxisLenghts(qint32& AX, qint32& AY) const {
  AX = AY = 0;
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  AX = b->XWide() - 2 * FChartXOffset;
  AY = IsTimeLineLayout() ? b->YWide() - FChartYOffset - FTimeLineYTopYOffset : b->YWide() - 2 * FChartYOffset;
}

void TVClass_DrawVDChart::POSITION_SetAxisLenghts(qint32 AX, qint32 AY) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  const qint32 keepX = b->XWide(), keepY = b->YWide();
  b->SetXWide(AX + 2 * FChartXOffset);
  b->SetYWide(IsTimeLineLayout() ? AY + FChartYOffset + FTimeLineYTopYOffset : AY + 2 * FChartYOffset);
  // The page's position record takes the new size; the element keeps its own until
  // the position dialog applies it.
  SetPosPoint(1, 0, 0, 0);
  b->SetXWide(keepX);
  b->SetYWide(keepY);
}
