// The report element's answers to the editors: help ids, the part opened first, the
// selection lists of data sources and data types, the parameter trees of texts,
// selections and conditions, and the quick-view settings it handles.

#include <QList>

#include "core/number_text.h"
#include "core/text_search.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/links/portal_links.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/plausi_calculator.h"
#include "graphics/reports/quick_view_reports.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_stat_params.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/reports/table_selection.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Images of the editor's list lines.
constexpr qint32 kImageTreeLine = -1;
constexpr qint32 kImageBorehole = 23;
constexpr qint32 kImagePiezometer = 81;
constexpr qint32 kImageQuery = 90;
constexpr qint32 kImageDataTypes = 122;
constexpr qint32 kImageSingleInvestigation = 124;
constexpr qint32 kImageDataSequence = 143;
// Images of the parameter tree's nodes.
constexpr qint32 kImageCalculatedParameters = 46;
constexpr qint32 kImageField = 110;
constexpr qint32 kImageDataSequenceSummary = 9;
constexpr qint32 kImageGrainParameters = 307;
constexpr qint32 kImageGrainSieve = 288;
constexpr qint32 kImageGrainHydrometer = 290;
constexpr qint32 kImageGrainAdditional = 379;
constexpr qint32 kImageGrainValue = 274;

// The nine numbered piezometer entries in AddObjectTables depend on a structure of this table type
// being present on the object.
constexpr qint32 kPiezometerTableType = 6;
// Shared descriptor of the group nodes for calculated values. The groups differ by their caption,
// not by this text; the selectable macros sit on the child nodes.
const QString kCalculatedParameters = QStringLiteral("CALCPARS");

// Data types with their images, complex ones included.
constexpr quint8 kDataTypeListOptions =
    TVClass_MeasurementDescription::datatlopt_ComplexDataTypes | TVClass_MeasurementDescription::datatlopt_AddImage;

// Puts a message in round brackets, which marks general choices such as "not chosen". Lines that
// stand for a concrete source carry their key in square brackets instead.
QString InBrackets(quint16 AMessage) { return QLatin1Char('(') + GetMsgText(AMessage) + QLatin1Char(')'); }

// Appends the data types of the description to AList and keeps what is already there. The builder
// fills a TVardokStringList, so the result is copied line by line into the QStringList. Without a
// description nothing is added.
void AddDataTypes(const TVClass_MeasurementDescription* ADescription, QStringList& AList) {
  if (!ADescription) return;
  TVardokStringList types;
  ADescription->GUI_BuildDataTypesList(QStringList(), types, kDataTypeListOptions);
  for (qint32 i = 0; i < types.Count(); ++i) AList.append(types.Strings(i));
}

// Appends the object's tables of the given types in one query, again by way of a
// TVardokStringList. The order of the calls decides the order of the groups in the editor's list.
void AddTables(const TVClass_VardokObject& AObject, const QList<qint32>& ATypes, QStringList& AList) {
  TVardokStringList tables;
  AObject.TABLES_AddTableNamesImages(tables, ATypes);
  for (qint32 i = 0; i < tables.Count(); ++i) AList.append(tables.Strings(i));
}

template <class T>
bool Is(const TV_Vardok* AObject) {
  // A dynamic_cast of a null pointer yields null, so a null object gives false and callers need no
  // check of their own. Objects of classes derived from T match as well, which matters for the
  // order of the tests in the if chains below.
  return dynamic_cast<const T*>(AObject) != nullptr;
}

// The object is, or lies below, an object of class T.
template <class T>
bool Below(const TV_Vardok* AObject) {
  // The null check comes first because GetParentClassSelf is called on the object itself.
  return AObject && AObject->GetParentClassSelf(T::StaticClass());
}

// Accepts null so that InitHelp can pass optional parts straight from their getters.
void SetHelp(TV_Vardok* AObject, qint32 AHelpID) {
  if (AObject) AObject->SetHelpClassID(AHelpID);
}

// The grain-size macros and their names, by group.
struct TGrainMacro {
  // Number of the message text that becomes the node's caption.
  quint16 Message;
  // Text of the macro, stored as the node's descriptor; it must stay within Latin-1 because it is
  // converted with fromLatin1.
  const char* Macro;
};
// The order of the entries here and in the next three tables is the order of the nodes in the
// tree.
constexpr TGrainMacro kGrainCalculated[] = {
    {5404, "%GRAININDICATORS"}, {5412, "%GRAINKeyName"},  {5405, "%GRAIN_U"},
    {5411, "%GRAIN_C"},         {5406, "%GRAINKf_Beyer"}, {8378, "%GRAINKf_BeyerLagerung"},
    {5407, "%GRAINKf_Hazen"},   {5409, "%GRAINKf_Seelheim"}, {5408, "%GRAINKf_USBR"},
    {5319, "%GRAINExNr"},       {5321, "%GRAINExType"},   {5322, "%GRAINExPerson"},
    {5323, "%GRAINAccDate"},    {5324, "%GRAINExDate"},   {1825, "%GRAINComment"},
    {1822, "%GRAINSoilType"},   {5391, "%GRAINd10"},      {5392, "%GRAINd30"},
    {5602, "%GRAINd50"},        {5393, "%GRAINd60"},      {5603, "%GRAINd90"}};
// This table is hung into the tree twice by AddGrainParameters, so an entry added here turns up
// under both sieve headings.
constexpr TGrainMacro kGrainSieve[] = {{5313, "%GRAINWetMassF"},   {5314, "%GRAINWaterPercent"},
                                       {4801, "%GRAINSampleMassF"}, {5798, "%GRAINDryMassF"},
                                       {4803, "%GRAINRemainderF"}, {4804, "%GRAINLossF"},
                                       {4805, "%GRAINLargestGrainFPre"}};
constexpr TGrainMacro kGrainHydrometer[] = {
    {5780, "%GRAINAreometerName"},       {5787, "%GRAINAreometerVolume"},
    {5789, "%GRAINAreometerSquare"},     {5790, "%GRAINAreometerLengthBody"},
    {5786, "%GRAINAreometerLengthScale"}, {5307, "%GRAINAreometerDiffBodyScale"},
    {5783, "%GRAINAreometerConst"},      {5797, "%GRAINDispersion"},
    {4813, "%GRAINDryMassA"},            {5470, "%GRAINMuA"},
    {4817, "%GRAINDensity"}};
constexpr TGrainMacro kGrainAdditional[] = {{5678, "%GRAINDg"},
                                            {5679, "%GRAINFg"},
                                            {5680, "%GRAINDs"},
                                            {5681, "%GRAINKorngrp"},
                                            {9245, "%GRAINDIN18196"}};

// Adds one child below ARoot for each table row. N is deduced from the array, so a table can grow
// or shrink without a count to keep in step.
template <size_t N>
void AddGrainGroup(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* ARoot, const TGrainMacro (&AMacros)[N]) {
  for (const TGrainMacro& m : AMacros)
    ATree->AddNameDescriptorNode(ARoot, GetMsgText(m.Message), QString::fromLatin1(m.Macro), kImageGrainValue, nullptr);
}

// Builds five top-level groups for the grain-size report. Each call first creates the heading and
// passes the returned node on as the parent of its macros.
void AddGrainParameters(TVClass_VardokTree* ATree) {
  AddGrainGroup(ATree, ATree->AddNameDescriptorNode(nullptr, 3308, kCalculatedParameters, kImageGrainParameters, nullptr),
                kGrainCalculated);
  AddGrainGroup(ATree, ATree->AddNameDescriptorNode(nullptr, 5695, kCalculatedParameters, kImageGrainSieve, nullptr),
                kGrainSieve);
  AddGrainGroup(ATree, ATree->AddNameDescriptorNode(nullptr, 5413, kCalculatedParameters, kImageGrainSieve, nullptr),
                kGrainSieve);
  AddGrainGroup(ATree,
                ATree->AddNameDescriptorNode(nullptr, 5427, kCalculatedParameters, kImageGrainHydrometer, nullptr),
                kGrainHydrometer);
  AddGrainGroup(ATree,
                ATree->AddNameDescriptorNode(nullptr, 5674, kCalculatedParameters, kImageGrainAdditional, nullptr),
                kGrainAdditional);
}

}  // namespace

// ---- Help and the part opened first ---------------------------------------------------------------

void TVClass_DrawReport::InitHelp() {
  // The base class goes first so that the id set on the next line is the one that remains for this
  // element.
  inherited::InitHelp();
  SetHelpClassID(741);
  SetHelp(Basic(), 752);
  SetHelp(ReportParams(), 753);
  TVClass_Report* report = Report();
  // The ids of the element, its basic part and its report parameters are set before this check, so
  // they are assigned even when there is no report.
  if (!report) return;
  SetHelp(report, 755);
  // A part that has sub-parts needs its own null check before these are fetched; parts without any
  // can go directly to SetHelp.
  if (TVClass_ReportDataSource* source = report->ReportDataSource()) {
    SetHelp(source, 758);
    if (TVClass_PreSelection* pre = source->PreSelection()) {
      SetHelp(pre, 912);
      SetHelp(pre->Selectors(), 914);
    }
    SetHelp(source->TableSelection(), 918);
  }
  if (TVClass_ListComparison* list = report->ListComparison()) {
    SetHelp(list, 872);
    SetHelp(list->ManualParams(), 901);
    SetHelp(list->AutoParams(), 2692);
  }
  if (TVClass_ReportStat* stat = report->ReportStat()) {
    SetHelp(stat, 875);
    SetHelp(stat->ManuellParams(), 893);
  }
  SetHelp(report->ReportYearStat(), 3739);
  SetHelp(report->ReportCols(), 761);
  // Bottom and top footer share the same help pages, and either of them may be missing.
  for (TVClass_ReportFooter* footer : {report->ReportBottomFooter(), report->ReportTopFooter()})
    if (footer) {
      SetHelp(footer, 7189);
      SetHelp(footer->FooterLines(), 7191);
    }
  SetHelp(report->ReportHeader(), 4010);
  SetHelp(report->ReportLayout(), 866);
  if (TVClass_ReportLabor* labor = report->ReportLabor()) {
    SetHelp(labor, 5326);
    SetHelp(labor->LaborLines(), 5327);
  }
  SetHelp(report->ReportGrainConfigMain(), 6300);
  SetHelp(report->ReportGrainConfigF(), 6298);
  SetHelp(report->ReportGrainConfigA(), 6299);
}

// Chooses the part the editor opens first from the kind of report. A basic report leads to its
// columns, a calculated one to the settings of its calculation. Null means there is no preference,
// either because there is no report or because it is neither basic nor calculated.
TV_Vardok* TVClass_DrawReport::TreeViewUI_DefaultClass() {
  TVClass_Report* report = Report();
  if (!report) return nullptr;
  if (report->IsBasic()) {
    TVClass_ReportColsDef* definition = report->ReportColsDef();
    // When the columns come from the data source, their definition is opened in place of the
    // column list. If the definition object is missing, the column list serves as the fallback.
    if (definition && definition->ColumDefinitionType() == rcdft_DataSource) return definition;
    return report->ReportCols();
  }
  if (!report->IsCalculated()) return nullptr;
  switch (report->CalcReportType()) {
    // With no known calculation type there is no specific part to show, so the report itself is
    // opened.
    case grfcrp_unknown:
      return report;
    case grfcrp_YearStatistic:
      return report->ReportYearStat();
    case grfcrp_GrainF:
      return report->ReportGrainConfigF();
    case grfcrp_GrainA:
      return report->ReportGrainConfigA();
    case grfcrp_GrainMain:
      return report->ReportGrainConfigMain();
    case grfcrp_GrainFPre:
      return report->ReportGrainConfigFPre();
    // Calculation types without a configuration part of their own land on the columns, and so does
    // a newly added type until it gets a case here.
    default:
      return report->ReportCols();
  }
}

// ---- Selection lists -----------------------------------------------------------------------------------

QString TVClass_DrawReport::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

// Fills a selection list according to the class of the edited object and, where one class has
// several lists, the property number. The branches append to List, and the first matching class
// wins, so a derived class would have to be tested before its base. Objects of other classes leave
// the list as it is.
void TVClass_DrawReport::TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) {
  const TVClass_Report* report = Report();
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  // The holder can exist while its object is not loaded, so both pointers are checked before the
  // layer names are requested.
  const bool hasObject = loaded && loaded->LoadedObject;
  if (Is<TVClass_ReportDataSource>(PropVardok)) {
    // Property 12 gets the query sources alone, whatever the kind of report; the two branches
    // after it build the full source lists for basic and calculated reports.
    if (PropID == 12)
      DATA_AddQueryDataSources(List);
    else if (report && report->IsBasic())
      AddBasicDataSources(List);
    else if (report && report->IsCalculated())
      AddCalculatedDataSources(List);
  } else if (Is<TVClass_ReportStat>(PropVardok)) {
    // The true keeps the "not chosen" line even without a measurement description, so the
    // statistic's list is not left empty. List comparisons and labor lines pass false and then get
    // no lines at all.
    AddNotChosenAndDataTypes(List, true);
  } else if (Is<TVClass_Selector>(PropVardok)) {
    TabList_AddListItem(List, InBrackets(3325), kImageDataTypes);
    AddDataTypes(description, List);
    // Layers are offered as selection objects next to the data types, provided the report permits
    // it and an object is loaded.
    if (report && report->CanUseLayerSelections() && hasObject) {
      if (List.isEmpty()) TabList_AddListItem(List, InBrackets(3343), kImageTreeLine);
      loaded->LoadedObject->LAYERS_AddTableNamesLV(List, true);
    }
  } else if (Is<TVClass_ListComparison>(PropVardok) || Is<TVClass_ReportLaborLineMesProg>(PropVardok)) {
    AddNotChosenAndDataTypes(List, false);
  } else if (Is<TVClass_QVC_ListComparison>(PropVardok)) {
    // The quick-view configuration has two lists: property 1 for the data source, property 2 for
    // the data type. Its sources are built by the same method as those of a calculated report.
    if (PropID == 1)
      AddCalculatedDataSources(List);
    else if (PropID == 2)
      AddNotChosenAndDataTypes(List, false);
  } else if (Is<TVClass_VLQLSetting>(PropVardok)) {
    PORTAL_AddLayoutQVCNames(PropVardok, List);
  }
}

// Adds the "not chosen" line followed by the data types. AWithoutDescription decides what happens
// when there is no measurement description: true still adds the first line, false adds nothing.
void TVClass_DrawReport::AddNotChosenAndDataTypes(QStringList& AList, bool AWithoutDescription) {
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!description && !AWithoutDescription) return;
  TabList_AddListItem(AList, InBrackets(3343), kImageTreeLine);
  AddDataTypes(description, AList);
}

// A basic report always shows some source, so its list opens with a general entry and not with the
// "not chosen" line of the calculated reports. The object's tables, the investigation sources and
// the queries follow in this order.
void TVClass_DrawReport::AddBasicDataSources(QStringList& AList) {
  TabList_AddListItem(AList, InBrackets(1038), kImageBorehole);
  AddObjectTables(AList);
  AddReportDataSources(AList);
  AddObjectManagerQuery(AList);
}

void TVClass_DrawReport::AddCalculatedDataSources(QStringList& AList) {
  TabList_AddListItem(AList, InBrackets(3343), kImageTreeLine);
  AddReportDataSources(AList);
  const TVClass_Report* report = Report();
  // Tables of the object can feed a calculated report only if it is a statistic; the other
  // calculated reports choose among the investigation sources and queries.
  if (report && report->IsReportStatistic()) AddObjectTables(AList);
  AddObjectManagerQuery(AList);
}

// Appends the loaded object's tables, group by group, in the order shown to the user. Without a
// loaded object nothing is added. The list serves basic reports and statistics alike, apart from
// the data sequence summary further down.
void TVClass_DrawReport::AddObjectTables(QStringList& AList) {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  const TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  if (!object) return;
  const TVClass_Report* report = Report();
  AddTables(*object, {18}, AList);
  object->LAYERS_AddTableNamesLV(AList, true);
  // Each inner list is one request, so two types written together, such as 8 and 31, form one
  // group in the result. Splitting a pair would change the grouping in the list.
  for (const QList<qint32>& types : {QList<qint32>{1}, QList<qint32>{9}, QList<qint32>{8, 31}, QList<qint32>{3, 26},
                                     QList<qint32>{4, 27}, QList<qint32>{5, 28}, QList<qint32>{6, 29},
                                     QList<qint32>{7, 30}, QList<qint32>{15, 32}})
    AddTables(*object, types, AList);
  // The nine entries are generated and do not come from existing tables; one structure of the
  // piezometer type is enough to show them all. The number appears in the caption and, padded to
  // four digits, in the key: n = 3 gives "3 [ABRT0003]" after the message text.
  if (object->TABLES_FindDataStructure(kPiezometerTableType, false))
    for (qint32 n = 1; n <= 9; ++n)
      TabList_AddListItem(AList,
                          GetMsgText(3248) + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" [ABRT") +
                              StrFormatIntZeroPad(n, 4) + QLatin1Char(']'),
                          kImagePiezometer);
  AddTables(*object, {16}, AList);
  AddTables(*object, {10}, AList);
  object->DATASEQ_AddTableNamesLV(AList);
  // The summary over all data sequences can be chosen in basic reports alone, so a statistic that
  // shares this method does not get the entry. Its key is also the descriptor of the root node in
  // AddFinalDescParameters.
  if (report && report->IsBasic())
    TabList_AddListItem(AList, GetMsgText(4363) + QStringLiteral(" [%DSSUMTAB]"), kImageDataSequence);
  AddTables(*object, {22}, AList);
  object->HNM_AddTableNamesLV(AList);
  // Three separate requests and not one with three types, so that each type stays a group of its
  // own, in this order.
  for (qint32 type : {12, 13, 14}) AddTables(*object, {type}, AList);
  object->DYNMESDATA_AddTableNames(AList);
}

// Adds the sources that read measurement data, recognisable by a key starting with "->". All of
// them need a measurement description; without one not even the general entry at the end is added.
void TVClass_DrawReport::AddReportDataSources(QStringList& AList) {
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!description) return;
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  if (const TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr) {
    // Pairs a table type with the key of the source it opens up. The filter table's type is asked
    // from the object because it is not fixed like the 9 and the 1.
    const struct {
      qint32 TableType;
      const char* Key;
    } sources[] = {{9, "->SMPREP"}, {object->WELL_GetFILTabType(), "->FILREP"}, {1, "->LOCREP"}};
    for (const auto& s : sources) {
      // Goes from the object's table to its description and from there to the investigation type
      // named in it. If one link of this chain is missing, the source is skipped and the loop goes
      // on with the next.
      const TVClass_TableStructure* structure = object->TABLES_FindDataStructure(s.TableType, false);
      const TVClass_TableDescription* table = structure ? structure->Description() : nullptr;
      const TVClass_MeasurementInvTypes* types = description->InvTypes();
      const TVClass_MeasurementInvType* type =
          table && types ? types->FindInvType(table->Tab_InvestigationType()) : nullptr;
      if (!type) continue;
      TabList_AddListItem(AList,
                          QStringLiteral("-}  ") + type->DisplayName() + QStringLiteral(" [") +
                              QLatin1String(s.Key) + QLatin1Char(']'),
                          kImageSingleInvestigation);
      // Runs inside the loop so that the entries for this investigation type's descriptor come
      // directly after its own line.
      object->UGL_AddDescriptionTypesListToSamples(AList, type->Descriptor());
    }
  }
  // Stands outside the object check, so this entry is offered even when no object is loaded.
  TabList_AddListItem(AList, QStringLiteral("-}  ") + GetMsgText(1038) + QStringLiteral(" [->INVREP]"),
                      kImageSingleInvestigation);
}

// The general query entry comes first and is added even if DATA_AddQueryDataSources has nothing to
// contribute.
void TVClass_DrawReport::AddObjectManagerQuery(QStringList& AList) {
  TabList_AddListItem(AList, GetMsgText(5884) + QStringLiteral(" [->UTQREP]"), kImageQuery);
  DATA_AddQueryDataSources(AList);
}

// ---- Parameter trees -------------------------------------------------------------------------------

bool TVClass_DrawReport::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                                            QString& InfoHint) {
  // Set before the early return, so the caller receives a hint even if the tree stays empty.
  InfoHint = GetMsgText(2715);
  TVClass_Report* report = Report();
  // The result is true here as well: it does not tell whether nodes were added, and a missing
  // report or object simply leaves the tree untouched.
  if (!Tree || !report || !DATA_GetElementOrDBVardokObject()) return true;
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  const QString sourceName = source ? source->DataSource() : QString();
  const bool queryReport = report->IsReportQuery();
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  const TVClass_ObjectTypeDefinitions* definitions = DATA_GetObjectTypeDefinitions();
  const QString objectType = INFO_GetLTPDesc();
  // Wraps the call for the current object type and does nothing without definitions, so the
  // branches below need no check for them.
  const auto objectTypeParameters = [&](const QString& ATable, qint32 AV1, qint32 AV2, quint32 AOptions) {
    if (definitions) definitions->BuildObjectTypeParameters(Tree, nullptr, objectType, ATable, AV1, AV2, AOptions, QString());
  };
  const auto queryStructures = [&](quint32 AOptions) { AddQueryTemplateStructures(sourceName, Tree, AOptions); };
  const auto reportParameters = [&](bool AStammOverMes, bool AAppendTabDesc) {
    AddReportParameters(Tree, PropVardok, AStammOverMes, AAppendTabDesc);
  };

  // From here the class of the edited object decides which parameters fit. The first matching
  // branch wins, and an object of an unlisted class gets an empty tree. Within many branches a
  // report based on a query takes its fields from the query's structures, while other reports take
  // them from the measurement data or the object's tables.
  if (const auto* selector = dynamic_cast<const TVClass_Selector*>(PropVardok)) {
    if (queryReport)
      queryStructures(0x4800);
    else if (!source || !source->HasMessReportDesc())
      AddFinalDescParameters(Tree, 0, false, false);
    else if (description)
      description->GUI_BuildSelectorParameters(Tree, nullptr, selector->SelectionObject());
    // Added on top of the branch above: if the selector works on a table and not on a data type,
    // the fields of that table can be chosen too.
    if (!selector->IsDataTypeSelection()) objectTypeParameters(selector->SelectionObject(), -1, -1, 1);
  } else if (Is<TVClass_TableSelection>(PropVardok)) {
    if (queryReport)
      queryStructures(0x4800);
    else if (source && source->HasMessReportDesc())
      BuildInvTypeParameters(Tree, GetDataSourceInvType(), 0x1A0);
    else
      AddFinalDescParameters(Tree, 0, false, true);
  } else if (Is<TVClass_TextParams>(PropVardok)) {
    // Texts stand outside the single rows, so the object's main data is added to the report's
    // parameters here, which the other callers of this lambda do not request.
    reportParameters(true, true);
    TVClass_VardokTreeNode* root =
        Tree->AddNameDescriptorNode(nullptr, 3308, kCalculatedParameters, kImageCalculatedParameters, nullptr);
    // The row number is offered for texts alone; it hangs below its own heading because it is
    // calculated and belongs to no table.
    Tree->AddNameDescriptorNode(root, 4662, QStringLiteral("%ROWNUMBER"), kImageField, nullptr);
  } else if (const auto* design = dynamic_cast<const TVClass_VReportCellDesign*>(PropVardok)) {
    // Type 0 tests the record and therefore needs the report's fields. For the other types the
    // cell design supplies the parameters itself. The condition links below follow the same rule
    // with their own type.
    if (design->CellConditionType() == 0)
      reportParameters(false, false);
    else
      design->BuildCellTextParameters(Tree);
  } else if (const auto* condition = dynamic_cast<const TVClass_VLConditionLink*>(PropVardok)) {
    if (condition->GetConditionLinkType() == tcl_recordcondition)
      reportParameters(false, false);
    else
      condition->BuildCellTextParameters(Tree);
  } else if (Is<TVClass_VLGetPortalPage>(PropVardok) || Is<TVClass_VLGetPortalData>(PropVardok)) {
    reportParameters(false, false);
    PORTAL_AddPortalInformation(Tree, 1);
  } else if (const auto* portalReport = dynamic_cast<const TVClass_VLGetPortalReport*>(PropVardok)) {
    reportParameters(false, false);
    // Property 1 picks the portal target; the other properties of this link pick one of the portal
    // report's own names.
    if (PropID == 1)
      PORTAL_AddPortalInformation(Tree, 2);
    else
      portalReport->AddReportNames(Tree);
  } else if (Is<TVClass_VLObjectID>(PropVardok)) {
    reportParameters(false, false);
    objectTypeParameters(QString(), 3, -1, 8);
  } else if (Is<TVClass_VLQuery>(PropVardok)) {
    PORTAL_AddLayoutQueryNames(PropVardok, Tree);
  } else if (Is<TVClass_VLQueryParam>(PropVardok) || Is<TVClass_VLQLSettingParam>(PropVardok)) {
    // The order of the calls is the order in the tree: here the object type's parameters stand
    // above the report's, while the object id link lists them the other way round.
    objectTypeParameters(QString(), 3, -1, 8);
    reportParameters(false, false);
  } else if (Is<TVClass_VLGoToURL>(PropVardok) || Is<TVClass_VLLink>(PropVardok) ||
             Is<TVClass_VLShowDocument>(PropVardok)) {
    reportParameters(false, false);
  } else if (Is<TVClass_ListComparisonParam>(PropVardok)) {
    if (queryReport) {
      queryStructures(0x104200);
    } else if (description && report->ListComparison()) {
      const QString dataType = report->ListComparison()->GetBase()->DataType();
      // Looks up the compared data type by its descriptor, ignoring case, and stops at the first
      // match so that its parameters are listed once. If no type matches, the tree stays empty.
      for (const TVClass_MeasurementDataType* type : description->COMPLEX_AllDataTypes())
        if (type && type->Descriptor().compare(dataType, Qt::CaseInsensitive) == 0) {
          type->BuildParameters(Tree, nullptr, QString(), TLTO_BuildFieldListOptions(0x104000));
          break;
        }
    }
  } else if (Is<TVClass_ReportStatParam>(PropVardok)) {
    // Such a statistic counts over the object's own tables or a query, not over an investigation
    // type, which is why its fields come from AddFinalDescParameters when no query is set.
    if (source && source->IsReportBaseAndQueryStatistic()) {
      if (queryReport)
        queryStructures(0x104800);
      else
        AddFinalDescParameters(Tree, 0, false, false);
    } else if (queryReport) {
      queryStructures(0x104200);
    } else {
      BuildInvTypeParameters(Tree, GetDataSourceInvType(), 128);
    }
  } else if (Is<TVClass_ReportLaborLineParam>(PropVardok)) {
    if (queryReport)
      queryStructures(0x4200);
    else
      BuildInvTypeParameters(Tree, GetDataSourceInvType(), 0x180);
  } else if (Is<TVClass_ReportYearStat>(PropVardok)) {
    BuildInvTypeParameters(Tree, GetDataSourceInvType(), 128);
  } else if (Is<TVClass_ReportGrainConfigMain>(PropVardok)) {
    AddGrainParameters(Tree);
  } else if (Is<TVClass_Plausibility>(PropVardok)) {
    // A plausibility check can refer to the object as well as to its measurements, so both sets
    // are listed, the object's first.
    AddFinalDescParameters(Tree, 0, true, true);
    BuildInvTypeParameters(Tree, GetDataSourceInvType(), 0x1A0);
  }
  return true;
}

// Builds the fields that a text, link or condition in the report may refer to. Reports on a query
// are handled completely in the first block; the rest is split by kind of report. Lists,
// statistics, labor and plausibility reports append the values they calculate after the fields of
// the source. Without a data source nothing is added.
void TVClass_DrawReport::AddReportParameters(TVClass_VardokTree* ATree, TV_Vardok* APropVardok, bool AAddStammOverMes,
                                             bool AAppendStammTabDesc) {
  TVClass_Report* report = Report();
  const TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  if (!report || !source) return;
  const QString sourceName = source->DataSource();
  const qint32 invType = GetDataSourceInvType();
  if (report->IsReportQuery()) {
    if (report->IsListComparison()) {
      AddQueryTemplateStructures(sourceName, ATree, 0xC00);
      report->ListComparison()->BuildListComparisonParameters(ATree);
    } else if (report->IsReportStatistic()) {
      // A statistic merged over all objects has no single source record to show, so just the
      // statistic's own parameters are listed. The branch without a query applies the same rule.
      if (!IsMergeAllMFrameObjectsStatistic()) AddQueryTemplateStructures(sourceName, ATree, 0xC00);
      report->ReportStat()->BuildReportStatParameters(ATree);
    } else if (report->IsLaborReport()) {
      AddQueryTemplateStructures(sourceName, ATree, 0x4800);
      report->ReportLabor()->AddLaborParameters(ATree);
    } else {
      AddQueryTemplateStructures(sourceName, ATree, 0x4800);
    }
    return;
  }
  // Zero has a double role: it means "no extra options" for AddFinalDescParameters and "use the
  // branch's default" for orDefault.
  const quint32 base = AAddStammOverMes ? 0x8040 : 0;
  // A base that is set replaces the default and is not combined with it. For a list comparison, a
  // text passes 0x8040, while a link, with base 0, passes 0x120.
  const auto orDefault = [base](quint32 ADefault) { return base ? base : ADefault; };
  // A report that is neither calculated nor based on measurements shows a table of the object, so
  // its fields come from the table description and not from an investigation type.
  if (!report->IsCalculated() && !report->IsMessReport()) {
    AddFinalDescParameters(ATree, base, AAddStammOverMes, AAppendStammTabDesc);
  } else if (report->IsListComparison()) {
    BuildInvTypeParameters(ATree, invType, orDefault(0x120));
    report->ListComparison()->BuildListComparisonParameters(ATree);
  } else if (report->IsReportStatistic()) {
    if (!IsMergeAllMFrameObjectsStatistic()) {
      if (source->IsReportBaseAndQueryStatistic())
        AddFinalDescParameters(ATree, base, AAddStammOverMes, AAppendStammTabDesc);
      else
        BuildInvTypeParameters(ATree, invType, orDefault(0x20));
    }
    report->ReportStat()->BuildReportStatParameters(ATree);
  } else if (report->IsLaborReport()) {
    // A text line within the labor report gets the investigation fields with a wider set of
    // options but not the labor results. The check covers the line itself and everything below it.
    // The labor branch uses fixed options and ignores base.
    if (Below<TVClass_ReportLaborLineText>(APropVardok)) {
      BuildInvTypeParameters(ATree, invType, 0x1E0);
    } else {
      BuildInvTypeParameters(ATree, invType, 0x60);
      report->ReportLabor()->AddLaborParameters(ATree);
      // The description can exist without data types, so both are checked before the complex lists
      // are added.
      if (VardokMeasurementDescription && VardokMeasurementDescription->DataTypes())
        VardokMeasurementDescription->DataTypes()->COMPLISTS_BuildParameters(ATree);
    }
  } else if (report->IsPlausiReport()) {
    // Same options as the plain measurement report in the last branch; the difference is the
    // calculator's own values, added if a calculator exists.
    BuildInvTypeParameters(ATree, invType, orDefault(0x1A0));
    if (TVClass_PlausiCalculator* plausi = report->PlausiCalculator()) plausi->BuildPlausiCalculatorParameters(ATree);
  } else {
    BuildInvTypeParameters(ATree, invType, orDefault(0x1A0));
  }
}

// Adds the fields of the table behind the report's data source. The table kind is determined first
// and then selects how the tree is built. AddTableOptions reaches only the general case of the
// switch. With AddStammOverMes the object's main data follows the table's fields.
void TVClass_DrawReport::AddFinalDescParameters(TVClass_VardokTree* Tree, quint32 AddTableOptions,
                                                bool AddStammOverMes, bool AppendStammTabDesc) {
  const TVClass_ObjectTypeDefinitions* definitions = DATA_GetObjectTypeDefinitions();
  const TVClass_Report* report = Report();
  if (!Tree || !definitions || !report) return;
  const QString objectType = INFO_GetLTPDesc();
  // Adds the object type's main data. AppendStammTabDesc switches on the bit 0x800: 0x806 is 0x800
  // combined with the 6 that is passed in either case.
  const auto mainData = [&] {
    definitions->BuildObjectTypeParameters(Tree, nullptr, objectType, QString(), -1, -1,
                                           AppendStammTabDesc ? 0x806 : 6, QString());
  };
  // Adds the fields of a companion table, looked up by kind; an object type without that table
  // adds nothing.
  const auto structureParameters = [&](qint32 AKind) {
    const auto* structure =
        dynamic_cast<const TVClass_TableStructure*>(definitions->FindObjectTypeDataStructure(objectType, AKind));
    if (structure)
      definitions->BuildObjectTypeParameters(Tree, nullptr, objectType, structure->StructureDescriptor(), -1, -1, 0x801,
                                             QString());
  };
  TVClass_LoadedVardokObject* loaded = DATA_GetElementOrDBVardokObject();
  TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  // The summary has no stored table description to look up, so it is dealt with before the kind is
  // determined and leaves the method on its own path.
  if (report->IsDataSequenceSummaryReport()) {
    if (object) {
      // The summary table is created just to read its field definitions. The unique_ptr owns it,
      // and it is destroyed at the end of this block, after the names have gone into the tree.
      std::unique_ptr<TVClass_Table> summary = object->DATASEQ_CreateSummaryTable(QStringList(), INFO_UnitSystem());
      TVClass_VardokTreeNode* root =
          Tree->AddNameDescriptorNode(nullptr, 4363, QStringLiteral("%DSSUMTAB"), kImageDataSequenceSummary, nullptr);
      if (summary) summary->FieldDefs()->AddFieldNamesToTree(Tree, root, TLTO_BuildFieldListOptions(0), QString());
    }
    if (AddStammOverMes) mainData();
    return;
  }
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  const QString descriptor = GetFinalLogDataTableDesc(source ? source->DataSource() : QString());
  // Kind 1, the main data, is the fallback when the descriptor leads to no structure or the
  // structure has no description.
  qint32 kind = 1;
  // Sequences and dynamic measurements are recognised from the report itself, before the
  // descriptor is looked up among the object type's structures.
  if (report->IsDataSequenceReport()) {
    kind = 11;
  } else if (report->IsDynamicMeasurementReport()) {
    kind = 37;
  } else if (const auto* structure =
                 dynamic_cast<const TVClass_TableStructure*>(definitions->FindObjectTypeDataStructure(objectType, descriptor))) {
    kind = structure->Description() ? structure->Description()->Tab_Type() : 1;
  }
  switch (kind) {
    // Returns and does not break: the main data is already in the tree, and the line after the
    // switch would add it a second time.
    case 1:
      mainData();
      return;
    case 37:
      if (object) object->DYNMESDATA_BuildParameters(Tree, nullptr, 0, descriptor);
      break;
    case 11: {
      const auto* structure =
          dynamic_cast<const TVClass_TableStructure*>(definitions->FindObjectTypeDataStructure(objectType, 11));
      if (!structure) break;
      // The descriptor of a sequence source carries the sequence after the marker ">DS:"; that
      // part alone is passed on to the parameter builder.
      const QString sequence = StrCopyAfterText(descriptor, QStringLiteral(">DS:"), false);
      // If the object type defines its own sequence types, the fields depend on the chosen
      // sequence; otherwise the fields of the general sequence table are used.
      if (definitions->HasObjectTypeDataSequenceTypes(objectType))
        BuildDataSequenceParameters(*definitions, Tree, sequence, objectType, INFO_UnitSystem(), structure);
      else
        definitions->BuildObjectTypeParameters(Tree, nullptr, objectType, structure->StructureDescriptor(), -1, -1, 1, QString());
      break;
    }
    default: {
      // 255 stands in both values unless the kind sets something else. Kind 2 or 19 gives 1 and 2,
      // kind 8 or 31 gives 12 and 255, kind 9 gives 4 and 255.
      qint32 v1 = 255, v2 = 255;
      if (kind == 2 || kind == 19) {
        v1 = 1;
        v2 = 2;
      } else if (kind == 8 || kind == 31) {
        v1 = 12;
      } else if (kind == 9) {
        v1 = 4;
      }
      definitions->BuildObjectTypeParameters(Tree, nullptr, objectType, descriptor, v1, v2, AddTableOptions | 1,
                                             QString());
      // Kinds 19 and 23 each have a companion table, 18 and 22, whose fields are listed right
      // after their own.
      if (kind == 19) structureParameters(18);
      if (kind == 23) structureParameters(22);
      break;
    }
  }
  // Reached by the kinds that break out of the switch, including those where no structure or
  // object was found, so the main data is still offered then.
  if (AddStammOverMes) mainData();
}

// ---- Quick view ------------------------------------------------------------------------------------------

TV_Vardok* TVClass_DrawReport::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  // Answers whether this element handles the given quick-view configuration: itself if the report
  // has the matching feature, null otherwise. A configuration of another class also gets null.
  const TVClass_Report* report = Report();
  if (!report) return nullptr;
  if (Is<TVClass_QVC_ListComparison>(AConfig)) return report->IsListComparison() ? this : nullptr;
  if (Is<TVClass_QVC_MesProgram>(AConfig)) {
    // GetMesProgram needs places for its results, but only its return value counts here; the three
    // variables are discarded.
    QString dataType, program;
    bool withDataType = true;
    return report->GetMesProgram(dataType, program, withDataType) ? this : nullptr;
  }
  if (Is<TVClass_QVC_SelectionSelElement>(AConfig)) return QView_HasQVSelectors() ? this : nullptr;
  return nullptr;
}

// Copies the report's present settings into the configuration before it is shown;
// QView_DoPropChange takes the opposite way. False means nothing was prepared, which includes
// selector configurations, as these have no branch here.
bool TVClass_DrawReport::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  const TVClass_Report* report = Report();
  if (!report) return false;
  if (auto* list = dynamic_cast<TVClass_QVC_ListComparison*>(AConfig)) {
    const TVClass_ListComparisonBase* base = report->ListComparison() ? report->ListComparison()->GetBase() : nullptr;
    if (!base) return false;
    list->DataType = base->DataType();
    list->SetListGroup(base->ListGroup());
    list->SetListname(base->Listname());
    return true;
  }
  if (auto* program = dynamic_cast<TVClass_QVC_MesProgram*>(AConfig)) {
    // The variables start with the configuration's own values, so whatever GetMesProgram leaves
    // unchanged is written back as it was. Its return value is not used, and the method reports
    // success in either case.
    QString dataType = program->DatType(), name = program->MesProgram();
    bool withDataType = program->WithDatTypeSelect;
    report->GetMesProgram(dataType, name, withDataType);
    program->SetDatType(dataType);
    program->SetMesProgram(name);
    program->WithDatTypeSelect = withDataType;
    return true;
  }
  return false;
}

// Writes the user's quick-view choice back into the report and triggers the redraw. Selectors are
// not handled here but in QView_SelectorParamChange.
void TVClass_DrawReport::QView_DoPropChange(TV_Vardok* AConfig) {
  TVClass_Report* report = Report();
  if (!report) return;
  if (const auto* list = dynamic_cast<const TVClass_QVC_ListComparison*>(AConfig)) {
    TVClass_ListComparisonBase* base = report->ListComparison() ? report->ListComparison()->GetBase() : nullptr;
    if (!base) return;
    // Group and name are taken over, but not the data type, which QView_PrepareConfigClass merely
    // hands to the configuration.
    base->SetListGroup(list->ListGroup());
    base->SetListname(list->Listname());
    PropertyChangeCalcDrawPictDC();
  } else if (const auto* program = dynamic_cast<const TVClass_QVC_MesProgram*>(AConfig)) {
    // The redraw depends on the result of SetMesProgram, whereas the list comparison above redraws
    // after every call.
    if (report->SetMesProgram(program->DatType(), program->MesProgram())) PropertyChangeCalcDrawPictDC();
  }
}

// Runs the full collection and looks at the names alone, so this answer cannot drift apart from
// what QView_CollectQVSelectors delivers.
bool TVClass_DrawReport::QView_HasQVSelectors() const {
  QStringList names;
  QList<TV_Vardok*> selectors;
  QView_CollectQVSelectors(names, selectors);
  return !names.isEmpty();
}

// Appends to both lists without clearing them, so the caller decides whether to start empty. The
// selectors of the preselection come before the one of the table selection.
void TVClass_DrawReport::QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const {
  const TVClass_Report* report = Report();
  const TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  if (!source) return;
  // Both are asked, so both add their selectors.
  if (const TVClass_PreSelection* pre = source->PreSelection()) {
    // A local list is needed because the preselection fills a list of TVClass_Selector pointers,
    // while the caller's list holds base class pointers; the two list types do not convert.
    QList<TVClass_Selector*> selectors;
    pre->HasQVSelectors(&ANames, &selectors);
    for (TVClass_Selector* s : selectors) ASelectors.append(s);
  }
  if (const TVClass_TableSelection* table = source->TableSelection())
    if (table->HasQVSelector(&ANames)) ASelectors.append(table->Selector());
}

// Unpacks name and parameter from the configuration and passes them to the overload below; an
// object of another class, or null, gives false.
bool TVClass_DrawReport::QView_SelectorParamChange(TV_Vardok* ASelector) {
  const auto* config = dynamic_cast<const TVClass_QVC_SelectionSelElement*>(ASelector);
  return config && QView_SelectorParamChange(config->SelectorName(), config->Param());
}

bool TVClass_DrawReport::QView_SelectorParamChange(const QString& ASelectorName, const QString& ASelectorParam) {
  TVClass_Report* report = Report();
  TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  if (!source) return false;
  // Both results are computed before they are combined. Joined in a single || expression, a hit in
  // the preselection would keep the table selection from being asked, although both can hold a
  // selector of the same name.
  const bool pre = source->PreSelection() && source->PreSelection()->HasChangedQVSelectors(ASelectorName, ASelectorParam);
  const bool table =
      source->TableSelection() && source->TableSelection()->HasChangedQVSelector(ASelectorName, ASelectorParam);
  return pre || table;
}

// Offers the list group and list name of a list comparison as macro values 40 and 41. Reports of
// other kinds add nothing beyond the inherited values.
void TVClass_DrawReport::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) {
  inherited::INFO_AddMacroParameters(ACalcVars);
  const TVClass_Report* report = Report();
  if (!ACalcVars || !report || !report->IsListComparison() || !report->ListComparison()) return;
  const TVClass_ListComparisonBase* base = report->ListComparison()->GetBase();
  if (!base) return;
  // A value already present wins, whether it comes from the inherited call or from the caller; the
  // report fills gaps and does not overwrite.
  if (!ACalcVars->HasValue(40)) ACalcVars->Insert(TLTO_CalculatedLocTypeVar(40, base->ListGroup()));
  if (!ACalcVars->HasValue(41)) ACalcVars->Insert(TLTO_CalculatedLocTypeVar(41, base->Listname()));
}
