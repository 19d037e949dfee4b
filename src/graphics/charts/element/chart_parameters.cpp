// What the chart element offers its editors: the parameter tree and the lists of
// chosen values, and the conversion between its size and the lengths of its axes.

#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/rose_chart.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/table_selection.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "model/links/portal_links.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_description.h"
#include "graphics/timelines/timeline/time_line_series.h"

namespace {
// Image indexes of the list items.
constexpr qint32 kDataTypesImage = 122;
constexpr qint32 kQueryImage = 90;
}  // namespace

QString TVClass_DrawVDChart::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

// The type of the edited object decides which values are offered. A null or unlisted object
// matches no cast and leaves the list as it was.
void TVClass_DrawVDChart::TabList_AddListItems(TV_Vardok* PropVardok, qint32, QStringList& List) {
  if (dynamic_cast<TVClass_Selector*>(PropVardok)) {
    // The bracketed entry is added first, so it stands above the data types and table names that
    // follow.
    TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(3325) + QLatin1Char(')'), kDataTypesImage);
    if (const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
      TVardokStringList types;
      // The description fills its own list type, so the entries are copied one by one. List keeps
      // what it already held.
      description->GUI_BuildDataTypesList(QString(), types,
                                          TVClass_MeasurementDescription::datatlopt_ComplexDataTypes |
                                              TVClass_MeasurementDescription::datatlopt_AddImage);
      for (qint32 i = 0; i < types.Count(); ++i) List.append(types.Strings(i));
    }
    if (const TVClass_LoadedVardokObject* loaded = DATA_GetObject(); loaded && loaded->LoadedObject)
      loaded->LoadedObject->LAYERS_AddTableNamesLV(List, false);
  } else if (dynamic_cast<TVClass_VDTimeLineDataSource*>(PropVardok) || dynamic_cast<TVClass_VDChartDataSource*>(PropVardok)) {
    // Time-line and chart data sources share this branch: one fixed entry comes first, then the
    // query data sources the element knows.
    TabList_AddListItem(List, GetMsgText(5884) + QStringLiteral(" [->UTQREP]"), kQueryImage);
    DATA_AddQueryDataSources(List);
  } else if (auto* setting = dynamic_cast<TVClass_VLQLSetting*>(PropVardok)) {
    PORTAL_AddLayoutQVCNames(setting, List);
  }
}

namespace {

// Turns option numbers into a bit mask at compile time, so each option must be below 32. Options
// with the values 0 and 3 would give 1 | 8 = 9, and naming an option twice changes nothing.
constexpr quint32 Opt(std::initializer_list<TLTO_BuildFieldListOption> AOptions) {
  quint32 bits = 0;
  for (TLTO_BuildFieldListOption o : AOptions) bits |= 1u << o;
  return bits;
}
constexpr quint32 O1 = Opt({lbtvo_addsingletable});
constexpr quint32 O2 = Opt({lbtvo_addallheadtables});
constexpr quint32 O8 = Opt({lbtvo_locvars});
constexpr quint32 O96 = Opt({lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil});
constexpr quint32 O384 = Opt({lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader});
// Built from the two sets above, so an option added to either of them reaches this one too.
constexpr quint32 O480 = O96 | O384;
constexpr quint32 O2054 = Opt({lbtvo_addallheadtables, lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc});
// The sets ending in Num equal their namesakes without it, plus the restriction to number fields.
// They serve places where a text field could not be plotted.
constexpr quint32 ODynNum = Opt({lbtvo_DynForXY, lbtvo_NumberFieldsOnly});
constexpr quint32 ODyn = Opt({lbtvo_DynForXY});
constexpr quint32 OSnd = Opt({lbtvo_SndForXY, lbtvo_SndAddDepth});
constexpr quint32 ODat = Opt({lbtvo_AppendDatTypeDesc});
constexpr quint32 ODatHead = Opt({lbtvo_AddMesswerteHeader, lbtvo_AppendDatTypeDesc});
constexpr quint32 ODatNum = Opt({lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly});
constexpr quint32 OTab = Opt({lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
constexpr quint32 OTabNum = Opt({lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly});

// Tries the casts from left to right and stops at the first match. Derived classes match as well,
// and a null object gives false.
template <class... T>
bool IsOneOf(const TV_Vardok* AObject) {
  return ((dynamic_cast<const T*>(AObject) != nullptr) || ...);
}

constexpr qint32 kGroupImage = 125;
constexpr qint32 kParamImage = 110;

// The group hangs directly under the root, since its parent is null. The returned node is the
// parent for the parameters the callers add.
TVClass_VardokTreeNode* AddCalcParsGroup(TVClass_VardokTree* ATree) {
  return ATree->AddNameDescriptorNode(nullptr, quint16(3598), QStringLiteral("CALCPARS"), kGroupImage, nullptr);
}

// Adds the nodes in the order of the list. The first half of each pair is the descriptor name, the
// second the number of the message shown for it.
void AddParamNodes(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AGroup,
                   std::initializer_list<std::pair<const char*, quint16>> ANodes) {
  for (const auto& [name, message] : ANodes)
    ATree->AddNameDescriptorNode(AGroup, message, QString::fromLatin1(name), kParamImage, nullptr);
}

void AddFixedLineGroup(TVClass_VardokTree* ATree) {
  AddParamNodes(ATree, AddCalcParsGroup(ATree), {{"%FIXEDLINEVALUE", 3426}});
}

// The names and units of the XY axes' parameters; the short form names them only.
void AddXYAxesGroup(TVClass_VardokTree* ATree, bool AFull) {
  // Names are put together from an axis prefix and an ending, for example "%XAXISPARAM" and "LONG"
  // to "%XAXISPARAMLONG". The visible text joins the axis message and the kind in the same way.
  TVClass_VardokTreeNode* group = AddCalcParsGroup(ATree);
  for (const auto& [axis, message] : {std::pair{"%XAXISPARAM", quint16(1279)}, std::pair{"%YAXISPARAM", quint16(1275)}}) {
    const QString prefix = QString::fromLatin1(axis);
    const QString axisName = GetMsgText(message) + QLatin1Char(' ');
    ATree->AddNameDescriptorNode(group, axisName + GetMsgText(3712), prefix + QStringLiteral("LONG"), kParamImage, nullptr);
    // The short form stops here with one node per axis, two in all; the full form goes on to three
    // per axis, six in all.
    if (!AFull) continue;
    ATree->AddNameDescriptorNode(group, axisName + GetMsgText(3713), prefix + QStringLiteral("SHORT"), kParamImage, nullptr);
    ATree->AddNameDescriptorNode(group, axisName + GetMsgText(7090), prefix + QStringLiteral("UNIT"), kParamImage, nullptr);
  }
}

// The names are matched with their messages by hand, and the message numbers follow no order, so a
// new entry needs its own pair rather than a number counted on from its neighbour.
void AddGrainGroup(TVClass_VardokTree* ATree) {
  AddParamNodes(ATree, AddCalcParsGroup(ATree),
                {{"%GRAININDICATORS", 5404}, {"%GRAINKeyName", 5412},       {"%GRAIN_U", 5405},
                 {"%GRAIN_C", 5411},         {"%GRAINKf_Beyer", 5406},      {"%GRAINKf_BeyerLagerung", 8378},
                 {"%GRAINKf_Hazen", 5407},   {"%GRAINKf_Seelheim", 5409},   {"%GRAINKf_USBR", 5408},
                 {"%GRAINExNr", 5319},       {"%GRAINExType", 5321},        {"%GRAINExPerson", 5322},
                 {"%GRAINAccDate", 5323},    {"%GRAINExDate", 5324},        {"%GRAINComment", 1825},
                 {"%GRAINSoilType", 1822},   {"%GRAINd10", 5391},           {"%GRAINd30", 5392},
                 {"%GRAINd50", 5602},        {"%GRAINd60", 5393},           {"%GRAINd90", 5603},
                 {"%GRAINDg", 5678},         {"%GRAINFg", 5679},            {"%GRAINDs", 5680},
                 {"%GRAINKorngrp", 5681},    {"%GRAINDIN18196", 9245}});
}

// The search starts with the edited object itself and climbs through its parents, so it works for
// the series and for anything nested in it. It returns null if no time-line series is found.
const TVClass_VDTimeLineSerie* OwningTimeLineSerie(const TV_Vardok* AEdited) {
  for (const TV_Vardok* v = AEdited; v; v = v->ParentVardok)
    if (const auto* serie = dynamic_cast<const TVClass_VDTimeLineSerie*>(v)) return serie;
  return nullptr;
}

}  // namespace

bool TVClass_DrawVDChart::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                                             QString& InfoHint) {
  // The hint is set before the checks, so the caller has it even when the tree stays empty.
  InfoHint = GetMsgText(2715);
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  // A missing object, property or tree also ends with true, so the result does not tell whether
  // nodes were added.
  if (!object || !PropVardok || !Tree) return true;
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  TVClass_VDChartParams* params = VDChartParams();
  const bool xy = VDChart() && VDChart()->ChartType() == gdtXY;
  const QString frameQuery = params ? params->GetFrameQueryName() : QString();
  // Adds nothing while the object has no type definitions. The two numbers are passed on
  // unchanged; apart from the last branch of this method, the calls give -1 for both.
  const auto objectFields = [&](const QString& ATable, qint32 AVar1, qint32 AVar2, quint32 AOptions) {
    if (const TVClass_ObjectTypeDefinitions* defs = object->VardokObjectDefinitions())
      defs->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), ATable, AVar1, AVar2, AOptions, QString());
  };
  // Adds nothing without a measurement description. An empty AInvType is passed where the branch
  // does not narrow the parameters to one type.
  const auto measurements = [&](const QString& AInvType, quint32 AOptions) {
    if (description) description->GUI_COMPLEX_BuildParameters(Tree, nullptr, AInvType, QString(), AOptions);
  };
  // Without chart parameters the type is 0, the value that the time-line helpers here take to mean
  // a query instead of a table.
  const auto seriesTableType = [&] { return params ? params->GetSerieDataSourceType(PropVardok) : quint8(0); };
  // The time-line source: a frame query's fields, or the measurement parameters of the
  // measuring-point type behind a table type.
  const auto timeLineSource = [&](quint8 ATableType, const QString& ASource) {
    // Both paths offer number fields only, whereas the helper for a whole time-line series further
    // down sets no such limit on its query fields.
    if (ATableType == 0)
      AddQueryTemplateStructures(ASource, Tree, OTabNum);
    else
      measurements(object->INVID_GetTableInvType(ATableType), ODatNum);
  };
  const TVClass_VDChart* chart = VDChart();
  // Without a chart the type is unknown and both XY flags are false, so the branches below end in
  // their general case.
  const TCTO_DiagrammTyp chartType = chart ? chart->ChartType() : gdtUnknown;
  const bool dataSeqXY = chart && chart->IsDataSeqXYChart();
  const bool dynamicXY = chart && chart->IsDynamicMeasurementDataXYChart();
  // A time-line series' own source: the object-type parameters of its table type, else
  // the fields of its frame query.
  const auto timeLineSerieSource = [&](const TVClass_VDTimeLineSerie& ASerie, quint32 AOptions) {
    const TVClass_VDTimeLineDataSource* source = ASerie.DataSource();
    // A series without a data source is treated as type 0 with an empty query name. AOptions
    // affects the table path alone; the query path uses a fixed set.
    const quint8 tableType = source ? source->DataSourceType() : 0;
    if (tableType != 0)
      BuildInvTypeParameters(Tree, tableType, AOptions);
    else
      AddQueryTemplateStructures(source ? source->QueryName() : QString(), Tree, OTab);
  };
  // Branches can call this without testing the chart type, since it does nothing outside XY
  // charts.
  const auto xyData = [&] {
    if (!xy) return;
    object->DATASEQ_BuildParameters(Tree, nullptr, OSnd, INFO_UnitSystem());
    object->DYNMESDATA_BuildParameters(Tree, nullptr, ODynNum, QString());
  };

  // The first matching cast wins. A class derived from one tested earlier takes the earlier
  // branch, so a more specific type has to be placed above its base.
  if (auto* selector = dynamic_cast<TVClass_Selector*>(PropVardok)) {
    if (description) description->GUI_BuildSelectorParameters(Tree, nullptr, selector->SelectionObject());
    // A selection by data type is done with the selector parameters above; another one also gets
    // the fields of the table belonging to its selection object.
    if (!selector->IsDataTypeSelection())
      if (const TVClass_ObjectTypeDefinitions* defs = object->VardokObjectDefinitions())
        objectFields(defs->GroundDescription_GetSelection(selector->SelectionObject()), -1, -1, O1);
  } else if (IsOneOf<TVClass_VDChartParameter, TVClass_SingleChartParam, TVClass_SchoellerChartParam,
                      TVClass_QVC_XAxisParam, TVClass_QVC_YAxisParam, TVClass_VDChartAxisCircle, TVClass_AngleParam,
                      TVClass_ValueParam, TVClass_VDChartXYSeriesParameters>(PropVardok)) {
    // Property 6 of a chart parameter is handled apart because it labels instead of measuring, so
    // its query fields are not limited to numbers as they are in the other case.
    if (dynamic_cast<TVClass_VDChartParameter*>(PropVardok) && PropID == 6) {
      // The categories label may show any measured value with its header fields.
      measurements(QString(), ODatHead);
      AddQueryTemplateStructures(frameQuery, Tree, OTab);
    } else {
      measurements(QString(), ODat);
      AddQueryTemplateStructures(frameQuery, Tree, OTabNum);
    }
    // Runs after both cases, so in an XY chart the label property gets the sequence and dynamic
    // data too.
    xyData();
  } else if (dynamic_cast<TVClass_VDTimeLineSpecial*>(PropVardok)) {
    objectFields(QString(), -1, -1, O2);
  } else if (dynamic_cast<TVClass_DiagParam*>(PropVardok)) {
    // Offers the same measurements and query fields as the axis parameters above, but without the
    // extra XY data.
    measurements(QString(), ODat);
    AddQueryTemplateStructures(frameQuery, Tree, OTabNum);
  } else if (auto* source = dynamic_cast<TVClass_VDTimeLineDataSource*>(PropVardok)) {
    timeLineSource(source->DataSourceType(), source->QueryName());
  } else if (auto* regression = dynamic_cast<TVClass_VDTimeLineRegression*>(PropVardok)) {
    // The measurements come from the type of the destination, not of the source series. Generators
    // and checked fixed lines below follow the same pattern.
    measurements(object->INVID_GetTableInvType(regression->DestDataSourceType()), ODat);
  } else if (auto* generator = dynamic_cast<TVClass_VDTimeLineGenerator*>(PropVardok)) {
    measurements(object->INVID_GetTableInvType(generator->DestDataSourceType()), ODat);
  } else if (auto* checked = dynamic_cast<TVClass_VDTimeLineCheckedFixedLine*>(PropVardok)) {
    measurements(object->INVID_GetTableInvType(checked->DestDataSourceType()), ODat);
  } else if (IsOneOf<TVClass_QVC_TimeLineLeftAxisParam, TVClass_QVC_TimeLineRightAxisParam>(PropVardok)) {
    // The branch has established that the object is one of the two axis types, so a failed cast to
    // the left one means the right. The source type is looked up per axis, while the query name
    // belongs to the draw series as a whole.
    if (const TVClass_VDTimeLineDrawSeries* draw = params ? params->TimeLineDrawSeries() : nullptr)
      timeLineSource(draw->FindDataSourceType(dynamic_cast<TVClass_QVC_TimeLineLeftAxisParam*>(PropVardok) ? tlca_aLeft
                                                                                                            : tlca_aRight),
                     draw->GetFrameQueryName());
  } else if (dynamic_cast<TVClass_VDChartPointLabel*>(PropVardok)) {
    // The label's fields follow the kind of chart. The two special XY modes are tested before the
    // chart type, so they do not reach the general case at the end.
    if (dataSeqXY) {
      object->DATASEQ_BuildParameters(Tree, nullptr, OSnd, INFO_UnitSystem());
      objectFields(QString(), -1, -1, O2054);
    } else if (dynamicXY) {
      object->DYNMESDATA_BuildParameters(Tree, nullptr, ODyn, QString());
      objectFields(QString(), -1, -1, O2054);
    } else if (chartType == gdtTimeLine) {
      // A label outside any time-line series gets no fields. O480 includes the measured values,
      // which the legend macros of a time line leave out by using O96.
      if (const TVClass_VDTimeLineSerie* serie = OwningTimeLineSerie(PropVardok)) timeLineSerieSource(*serie, O480);
    } else {
      // Both sources are tried: the table type of the series and then its query, the latter adding
      // nothing if no query is named.
      BuildInvTypeParameters(Tree, seriesTableType(), O480);
      AddSeriesQueryStructures(PropVardok, Tree);
    }
  } else if (dynamic_cast<TVClass_LegendMacro*>(PropVardok)) {
    // Follows the same split as the point labels and adds the calculated parameters suited to the
    // chart. Sequence charts get just the long axis names, dynamic XY charts also the short names
    // and units.
    if (dataSeqXY) {
      objectFields(QString(), -1, -1, O2054);
      AddXYAxesGroup(Tree, false);
    } else if (dynamicXY) {
      objectFields(QString(), -1, -1, O2054);
      object->DYNMESDATA_BuildParameters(Tree, nullptr, ODyn, QString());
      AddXYAxesGroup(Tree, true);
    } else if (chartType == gdtTimeLine) {
      const TVClass_VDTimeLineSerie* serie = OwningTimeLineSerie(PropVardok);
      // Without an owning series the type falls back to data, which is why both conditions below
      // test the series as well.
      const TVDTimeLineSerieType type = serie ? serie->SerieType() : gdtlsData;
      if (serie && type == gdtlsData) {
        timeLineSerieSource(*serie, O96);
        AddMesParam(Tree);
      } else if (serie && (type == gdtlsFixedLine || type == gdtlsCheckedFixedLine)) {
        // A fixed line offers its value as the single parameter. Other series types, such as
        // regressions, add nothing here.
        AddFixedLineGroup(Tree);
      }
    } else {
      BuildInvTypeParameters(Tree, seriesTableType(), O480);
      AddSeriesQueryStructures(PropVardok, Tree);
      // The calculated group depends on the chart type and comes after the source fields. Types
      // not named here get the source fields alone.
      if (chartType == gdtXY)
        AddXYAxesGroup(Tree, true);
      else if (chartType == gdtGrain)
        AddGrainGroup(Tree);
      else if (chartType == gdtCircle)
        AddMesParam(Tree);
    }
  } else if (auto* range = dynamic_cast<TVClass_ExtValueAxisRange*>(PropVardok)) {
    const TVClass_VDTimeLineSeries* series = TimeLineSeries();
    // The range stores a series number counted from 1, so number 2 reads Serie(1). The fields are
    // added only if that is a data series.
    const TVClass_VDTimeLineSerie* serie = series ? series->Serie(range->RangeDataSerie() - 1) : nullptr;
    if (serie && serie->SerieType() == gdtlsData) timeLineSerieSource(*serie, O96);
  } else if (dynamic_cast<TVClass_TableSelection*>(PropVardok)) {
    // O384 limits the table part to measured values and their header fields, without the further
    // tables that O480 brings in.
    BuildInvTypeParameters(Tree, seriesTableType(), O384);
    AddSeriesQueryStructures(PropVardok, Tree);
    if (xy) object->DYNMESDATA_BuildParameters(Tree, nullptr, ODyn, QString());
  } else if (dynamic_cast<TVClass_VDChartLineConnection*>(PropVardok)) {
    // A connection takes its measurements from the description without narrowing them to the table
    // type of its series, while the query fields still come from that series.
    measurements(QString(), ODatHead);
    AddSeriesQueryStructures(PropVardok, Tree);
    if (xy) object->DYNMESDATA_BuildParameters(Tree, nullptr, ODyn, QString());
  } else if (IsOneOf<TVClass_VLGetPortalPage, TVClass_VLGetPortalData>(PropVardok)) {
    PORTAL_AddPortalInformation(Tree, 1);
  } else if (auto* report = dynamic_cast<TVClass_VLGetPortalReport*>(PropVardok)) {
    // Property 1 chooses the portal information, here with the argument 2 where pages and data
    // pass 1. The other properties list report names, which the report object adds itself.
    if (PropID == 1)
      PORTAL_AddPortalInformation(Tree, 2);
    else
      report->AddReportNames(Tree);
  } else if (auto* query = dynamic_cast<TVClass_VLQuery*>(PropVardok)) {
    PORTAL_AddLayoutQueryNames(query, Tree);
  } else if (IsOneOf<TVClass_VLQueryParam, TVClass_VLQLSettingParam, TVClass_VLGoToURL, TVClass_VLLink,
                      TVClass_VLShowDocument>(PropVardok)) {
    // The one call that gives real numbers, 3 and 26, in place of -1, together with the option for
    // local variables. All five link and query types get the same fields.
    objectFields(QString(), 3, 26, O8);
  }
  return true;
}

void TVClass_DrawVDChart::AddSeriesQueryStructures(const TV_Vardok* AEdited, TVClass_VardokTree* ATree) const {
  // Climbs from the edited object to the nearest chart series, so labels, macros and connections
  // nested in a series find its query.
  for (const TV_Vardok* v = AEdited; v; v = v->ParentVardok)
    if (const auto* serie = dynamic_cast<const TVClass_VDChartSerie*>(v)) {
      if (serie->DataSource() && !serie->DataSource()->QueryName().isEmpty())
        AddQueryTemplateStructures(serie->DataSource()->QueryName(), ATree, OTab);
      // The search ends at the first series even if it names no query, so an outer series does not
      // lend its fields.
      return;
    }
}

void TVClass_DrawVDChart::LoadSgnSymTabs(const QString& ASignTab) {
  if (TVClass_VDChartParams* params = VDChartParams()) params->LoadSgnSymTabs(ASignTab);
}

// The remaining chart types answer false, as does an element without a chart.
bool TVClass_DrawVDChart::POSITION_CanChangeAxisLength() const {
  return VDChart() && (VDChart()->ChartType() == gdtXY || VDChart()->ChartType() == gdtTimeLine);
}

// Decides which vertical margins both length conversions below use. They must share this test, or
// setting a length and reading it back would give different values.
bool TVClass_DrawVDChart::IsTimeLineLayout() const { return VDChart() && VDChart()->ChartType() == gdtTimeLine; }

void TVClass_DrawVDChart::POSITION_GetAxisLenghts(qint32& AX, qint32& AY) const {
  // Both lengths are set first, so the caller reads 0 and not leftover values when there is no
  // basic element.
  AX = AY = 0;
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  AX = b->XWide() - 2 * FChartXOffset;
  // A time line has separate margins at top and bottom, other charts the same one twice. At a
  // height of 150 with a Y offset of 20 and a top offset of 10, a time line gets 120 and another
  // chart 110.
  AY = IsTimeLineLayout() ? b->YWide() - FChartYOffset - FTimeLineYTopYOffset : b->YWide() - 2 * FChartYOffset;
}

// Reverses the calculation above by adding the margins back. An X length of 160 with an offset of
// 20 gives a width of 200, and the getter would turn 200 into 160 again.
void TVClass_DrawVDChart::POSITION_SetAxisLenghts(qint32 AX, qint32 AY) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The old size has to be saved before the setters run, because it is written back at the end.
  const qint32 keepX = b->XWide(), keepY = b->YWide();
  b->SetXWide(AX + 2 * FChartXOffset);
  b->SetYWide(IsTimeLineLayout() ? AY + FChartYOffset + FTimeLineYTopYOffset : AY + 2 * FChartYOffset);
  // The page's position record takes the new size; the element keeps its own until
  // the position dialog applies it.
  SetPosPoint(1, 0, 0, 0);
  // Must stay after SetPosPoint; restored any earlier, the element would already have its old size
  // when the position record is written.
  b->SetXWide(keepX);
  b->SetYWide(keepY);
}
