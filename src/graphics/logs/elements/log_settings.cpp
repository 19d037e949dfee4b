/*
 * Builds the settings tree of a borehole log and decides which of its branches the tree view
 * offers. Each class registers numbered items, creates them in InitProperties with their start
 * values and returns nested objects by the same numbers. The TreeViewUI_CreateChildNodes methods
 * then choose child nodes from the current values, so a branch can be hidden while its settings
 * still exist. A geothermic layer operation additionally takes its input properties from a query
 * definition, which is loaded when its child nodes are created.
 */
#include "graphics/logs/elements/log_settings.h"

#include <exception>

#include "framework/classes/localize_strings.h"
#include "framework/classes/translation_types.h"
#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "graphics/logs/elements/log_settings_common.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "modules/foundation/input_properties.h"

// The number in each entry is the key shared by this table, InitProperties and the getters, and
// the type named here is the one the getter asks GetObjectAs for. A number changed in only one of
// these places makes a getter address another item.
VARDOK_IMPLEMENT_CLASS(TVClass_LogLayerQueryOperation, TV_Vardok, 188,
                       {1, "OperationType", "TV_PropertyByte"},
                       {2, "OperationFile", "TV_PropertyString"},
                       {3, "OperationID", "TV_PropertyInt16"},
                       {4, "OperationParams", "TVClass_InputPropertiesValues"},
                       {5, "GeothermicOptions", "TVClass_LogLayerQueryGeothermic"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogLayerSingleQuery, TV_Vardok, 189,
                       {1, "QueryField", "TV_PropertyString"},
                       {2, "QueryDefinition", "TV_PropertyString"},
                       {3, "GraphicSign", "TVClass_GraphicSign"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogLayerQuery, TV_Vardok, 187,
                       {1, "LayerQueryType", "TV_PropertyByte"},
                       {2, "LayerQueryOperation", "TVClass_LogLayerQueryOperation"},
                       {3, "LayerSingleQuery", "TVClass_LogLayerSingleQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogDataSource, TV_Vardok, 173,
                       {1, "DataSource", "TV_PropertyString"},
                       {2, "SignSourceType", "TV_PropertyByte"},
                       {3, "LayerQuery", "TVClass_LogLayerQuery"},
                       {4, "MFrameObjIndex", "TV_PropertyWord16"},
                       {5, "DocumentSource", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayerSign, TV_Vardok, 183, {1, "SignType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayerSignLevel, TV_Vardok, 186,
                       {1, "LevelType", "TV_PropertyByte"},
                       {2, "MergedLevel", "TV_PropertyByte"},
                       {3, "BackColorLevel", "TV_PropertyByte"},
                       {4, "SignLevel", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_LayerBorders, TV_Vardok, 184,
                       {1, "Boundaries", "TVClass_Line"},
                       {2, "Sides", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_MainLayers, TV_Vardok, 182,
                       {1, "DrawMainLayers", "TV_PropertyBoolean"},
                       {2, "DrawColors", "TV_PropertyBoolean"},
                       {3, "Transparent", "TV_PropertyBoolean"},
                       {4, "SignPenWidth", "TV_PropertyByte"},
                       {5, "LayerSign", "TVClass_LayerSign"},
                       {6, "LayerSignLevel", "TVClass_LayerSignLevel"},
                       {7, "LayerBorders", "TVClass_LayerBorders"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogLayers, TV_Vardok, 181,
                       {1, "DrawLayers", "TV_PropertyBoolean"},
                       {2, "LogTRC", "TV_PropertyByte"},
                       {3, "LogWidthAuto", "TV_PropertyBoolean"},
                       {4, "LogWidth", "TV_PropertyInt16"},
                       {5, "MainLayers", "TVClass_MainLayers"},
                       {6, "SubLayers", "TVClass_SubLayers"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogBorhole, TV_Vardok, 174, {1, "LogLayers", "TVClass_LogLayers"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogPlasticity, TV_Vardok, 195,
                       {1, "DrawPlasticity", "TV_PropertyBoolean"},
                       {2, "LineType", "TVClass_Line"},
                       {3, "ShowInLegend", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogLines, TV_Vardok, 194,
                       {1, "DrawLines", "TV_PropertyBoolean"},
                       {2, "CenterLine", "TVClass_Line"},
                       {3, "BottomLine", "TVClass_Line"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogFilters, TV_Vardok, 197, {1, "DrawFilters", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogSpecialElements, TV_Vardok, 196,
                       {1, "LogPlasticity", "TVClass_LogPlasticity"},
                       {2, "LogLines", "TVClass_LogLines"},
                       {3, "LogFilters", "TVClass_LogFilters"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogTable, TV_Vardok, 175,
                       {1, "TableType", "TV_PropertyByte"},
                       {2, "Boundaries", "TVClass_Line"},
                       {3, "Sides", "TVClass_Line"},
                       {4, "Ticks", "TVClass_Line"},
                       {5, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogGraphic, TV_Vardok, 176,
                       {1, "DrawType", "TV_PropertyByte"},
                       {2, "LogBorhole", "TVClass_LogBorhole"},
                       {3, "LogSpecialElements", "TVClass_LogSpecialElements"},
                       {4, "LogTable", "TVClass_LogTable"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogTextOptions, TV_Vardok, 179,
                       {1, "TextTRC", "TV_PropertyByte"},
                       {2, "DrawDepth", "TV_PropertyBoolean"},
                       {3, "AbsoluteDepth", "TV_PropertyBoolean"},
                       {4, "DrawData", "TV_PropertyBoolean"},
                       {5, "DepthRelatedComponents", "TV_PropertyBoolean"},
                       {6, "TextAlignTRC", "TV_PropertyByte"},
                       {7, "TextTicks", "TVClass_Line"},
                       {8, "TextOnLayerBottomOnly", "TV_PropertyBoolean"},
                       {9, "UseObjectAngle", "TV_PropertyBoolean"},
                       {10, "SetDecimals", "TV_PropertyBoolean"},
                       {11, "Decimals", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogTextMacro, TV_Vardok, 185,
                       {1, "TextType", "TV_PropertyByte"},
                       {2, "TextMacro", "TV_PropertyString"},
                       {3, "IgnoreBackSlashInDBFields", "TV_PropertyBoolean"},
                       {4, "Reduce", "TV_PropertyBoolean"},
                       {5, "IgnoreUnknownFields", "TV_PropertyBoolean"},
                       {6, "TextMacro_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_LogText, TV_Vardok, 180,
                       {1, "LogTextOptions", "TVClass_LogTextOptions"},
                       {2, "LogTextMacro", "TVClass_LogTextMacro"},
                       {3, "Schriftart", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_Log, TV_Vardok, 177,
                       {2, "LogDataSource", "TVClass_LogDataSource"},
                       {3, "LogGraphic", "TVClass_LogGraphic"},
                       {4, "LogText", "TVClass_LogText"},
                       {5, "LogBoreholeDocuments", "TVClass_LogBoreholeDocuments"})

// ---- Layer query ------------------------------------------------------------------------------

void TVClass_LogLayerQueryOperation::InitProperties() {
  inherited::InitProperties();
  // Type, file and ID get no explicit start value here. The parameters and the geothermic options
  // are both created whatever the type is, so the other methods can use them without looking at
  // the type first.
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyInt16>(3);
  InitVardokClass<TVClass_InputPropertiesValues>(4);
  InitVardokClass<TVClass_LogLayerQueryGeothermic>(5);
}

// BeforeTVStore and PrepareOperationParams use the result without a null check, so item 4 must
// exist before either runs.
TVClass_InputPropertiesValues* TVClass_LogLayerQueryOperation::OperationParams() const {
  return GetObjectAs<TVClass_InputPropertiesValues>(4);
}

TVClass_LogLayerQueryGeothermic* TVClass_LogLayerQueryOperation::GeothermicOptions() const {
  return GetObjectAs<TVClass_LogLayerQueryGeothermic>(5);
}

// For every type but the geothermic one the parameters are prepared with null in place of a
// definition. A geothermic operation is left as it stands: its definition is not loaded here, so
// storing does not depend on the query file being available.
void TVClass_LogLayerQueryOperation::BeforeTVStore() {
  inherited::BeforeTVStore();
  if (OperationType() != dloglct_geothermic) OperationParams()->PrepareFromConfig(nullptr, nullptr, nullptr, 1);
}

// Loads the query named by the operation file, looks up the geothermic operation by its ID and
// hands that operation's input properties to OperationParams. Each failure ends quietly and leaves
// the parameters as they were: another type, no registry, a failed load, no query or an unknown
// ID.
void TVClass_LogLayerQueryOperation::PrepareOperationParams() {
  if (OperationType() != dloglct_geothermic) return;
  TVClass_SVQ_LayerQuery* query = nullptr;
  // A query that cannot be loaded must not keep the tree view from building its nodes. Only
  // exceptions derived from std::exception are caught; others would reach
  // TreeViewUI_CreateChildNodes.
  try {
    if (TSVQ_LayerQueries* queries = VardokLayerQueries()) query = queries->LoadLayerQuery(OperationFileName(), true);
  } catch (const std::exception&) {
    query = nullptr;
  }
  if (!query) return;
  if (TVClass_SVQ_Geothermic* operation = query->FindGeothermic(OperationID()))
    OperationParams()->PrepareFromConfig(operation->InputProperties(), nullptr, nullptr, 1);
}

// The parameters are brought in line with the definition before their node is added, so the node
// is built on the current input properties. If that fails, both nodes still appear, with the
// parameters as they were. Other types get no child nodes.
void TVClass_LogLayerQueryOperation::TreeViewUI_CreateChildNodes() {
  if (OperationType() != dloglct_geothermic) return;
  PrepareOperationParams();
  TreeViewUI_AddChildClass(OperationParams());
  TreeViewUI_AddChildClass(GeothermicOptions());
}

void TVClass_LogLayerSingleQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_GraphicSign>(3, 1);
}

void TVClass_LogLayerSingleQuery::InitHelp() {
  SetHelpClassID(3145);
  // The sign is used without a null check, so InitProperties must have created item 3 before.
  QuerySign()->SetHelpClassID(3147);
}

// The item is registered under the name GraphicSign; only the getter calls it QuerySign.
TVClass_GraphicSign* TVClass_LogLayerSingleQuery::QuerySign() const { return GetObjectAs<TVClass_GraphicSign>(3); }

void TVClass_LogLayerQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Both branches are created whatever the query type is; only the tree view chooses between them.
  InitVardokClass<TVClass_LogLayerQueryOperation>(2);
  InitVardokClass<TVClass_LogLayerSingleQuery>(3);
}

TVClass_LogLayerQueryOperation* TVClass_LogLayerQuery::LayerQueryOperation() const {
  return GetObjectAs<TVClass_LogLayerQueryOperation>(2);
}

TVClass_LogLayerSingleQuery* TVClass_LogLayerQuery::LayerSingleQuery() const {
  return GetObjectAs<TVClass_LogLayerSingleQuery>(3);
}

// Shows one of the two branches and leaves the hidden one untouched, so its settings are still
// there when the type is switched back. Any type other than dloglqt_singlequery falls to the
// operation branch, including one added later.
void TVClass_LogLayerQuery::TreeViewUI_CreateChildNodes() {
  if (LayerQueryType() == dloglqt_singlequery)
    TreeViewUI_AddChildClass(LayerSingleQuery());
  else
    TreeViewUI_AddChildClass(LayerQueryOperation());
}

// ---- Data source ------------------------------------------------------------------------------

void TVClass_LogDataSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_LogLayerQuery>(3);
  // The index starts at 1, and only when InitProperty returns true; the other plain items get no
  // explicit start value.
  if (InitProperty<TV_PropertyWord16>(4)) SetMFrameObjIndex(1);
  InitProperty<TV_PropertyString>(5);
}

TVClass_LogLayerQuery* TVClass_LogDataSource::LayerQuery() const { return GetObjectAs<TVClass_LogLayerQuery>(3); }

// Only the beginning of the source counts, and case matters: ">DOC" and ">DOC1" give true, while
// ">doc", "A>DOC" and an empty source give false. TVClass_Log uses the answer to choose between
// the document settings and the graphic and text settings.
bool TVClass_LogDataSource::BuildFromDocuments() const {
  return DataSource().startsWith(QLatin1String(">DOC"), Qt::CaseSensitive);
}

// The layer query exists for every sign source but is offered only while the signs come from a
// query.
void TVClass_LogDataSource::TreeViewUI_CreateChildNodes() {
  if (SignSourceType() == dlogsst_query) TreeViewUI_AddChildClass(LayerQuery());
}

// ---- Layer column -----------------------------------------------------------------------------

void TVClass_LayerSign::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

void TVClass_LayerSignLevel::InitProperties() {
  inherited::InitProperties();
  // All four levels are bytes without an explicit start value, so one loop creates them. A fifth
  // level needs a higher bound here as well as its entry in the registration.
  for (qint32 i = 1; i <= 4; ++i) InitProperty<TV_PropertyByte>(i);
}

void TVClass_LayerBorders::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1);
  InitVardokClass<TVClass_Line>(2);
}

// Boundaries and Sides have the same type, so a swapped number would compile and silently exchange
// the two line styles.
TVClass_Line* TVClass_LayerBorders::Boundaries() const { return GetObjectAs<TVClass_Line>(1); }
TVClass_Line* TVClass_LayerBorders::Sides() const { return GetObjectAs<TVClass_Line>(2); }

void TVClass_MainLayers::InitProperties() {
  inherited::InitProperties();
  // Starts with the main layers drawn, in colour and not transparent.
  InitBoolean(*this, 1, true);
  InitBoolean(*this, 2, true);
  InitBoolean(*this, 3, false);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_LayerSign>(5);
  InitVardokClass<TVClass_LayerSignLevel>(6);
  InitVardokClass<TVClass_LayerBorders>(7);
}

TVClass_LayerSign* TVClass_MainLayers::LayerSign() const { return GetObjectAs<TVClass_LayerSign>(5); }
TVClass_LayerSignLevel* TVClass_MainLayers::LayerSignLevel() const { return GetObjectAs<TVClass_LayerSignLevel>(6); }
TVClass_LayerBorders* TVClass_MainLayers::LayerBorders() const { return GetObjectAs<TVClass_LayerBorders>(7); }

// With the main layers switched off their node stays in the tree without children, so they can be
// switched on again from it.
void TVClass_MainLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawMainLayers()) return;
  TreeViewUI_AddChildClass(LayerSign());
  TreeViewUI_AddChildClass(LayerSignLevel());
  TreeViewUI_AddChildClass(LayerBorders());
}

void TVClass_LogLayers::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, true);
  InitProperty<TV_PropertyByte>(2);
  InitBoolean(*this, 3, true);
  // A width of 100 is set beside LogWidthAuto, which starts on. They are separate items, so
  // switching the automatic width does not change the stored number.
  if (InitProperty<TV_PropertyInt16>(4)) SetLogWidth(100);
  InitVardokClass<TVClass_MainLayers>(5);
  InitVardokClass<TVClass_SubLayers>(6);
}

TVClass_MainLayers* TVClass_LogLayers::MainLayers() const { return GetObjectAs<TVClass_MainLayers>(5); }
TVClass_SubLayers* TVClass_LogLayers::SubLayers() const { return GetObjectAs<TVClass_SubLayers>(6); }

// This switch stands above DrawMainLayers: turned off, it removes the main and the sub layers from
// the tree together, whatever their own switches say.
void TVClass_LogLayers::TreeViewUI_CreateChildNodes() {
  if (!DrawLayers()) return;
  TreeViewUI_AddChildClass(MainLayers());
  TreeViewUI_AddChildClass(SubLayers());
}

void TVClass_LogBorhole::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LogLayers>(1, 1);
}

// The only content of this class. TVClass_LogGraphic reaches through it when it builds the tree,
// and LoadSgnSymTabs when it looks up the sign type.
TVClass_LogLayers* TVClass_LogBorhole::LogLayers() const { return GetObjectAs<TVClass_LogLayers>(1); }

// ---- Special elements -------------------------------------------------------------------------

void TVClass_LogPlasticity::InitProperties() {
  inherited::InitProperties();
  // Plasticity starts switched on and shown in the legend, whereas the lines and the filters below
  // start switched off.
  InitBoolean(*this, 1, true);
  InitVardokClass<TVClass_Line>(2);
  InitBoolean(*this, 3, true);
}

TVClass_Line* TVClass_LogPlasticity::LineType() const { return GetObjectAs<TVClass_Line>(2); }

void TVClass_LogLines::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, false);
  // The line objects are created even though drawing starts off, so their styles can be read at
  // any time after InitProperties.
  InitVardokClass<TVClass_Line>(2);
  InitVardokClass<TVClass_Line>(3);
}

TVClass_Line* TVClass_LogLines::CenterLine() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_LogLines::BottomLine() const { return GetObjectAs<TVClass_Line>(3); }

void TVClass_LogFilters::InitProperties() {
  inherited::InitProperties();
  InitBoolean(*this, 1, false);
}

// Plasticity, lines and filters each carry their own draw switch; this class adds none that covers
// all three.
void TVClass_LogSpecialElements::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LogPlasticity>(1, 1);
  InitVardokClass<TVClass_LogLines>(2, 2);
  InitVardokClass<TVClass_LogFilters>(3, 3);
}

TVClass_LogPlasticity* TVClass_LogSpecialElements::LogPlasticity() const {
  return GetObjectAs<TVClass_LogPlasticity>(1);
}
TVClass_LogLines* TVClass_LogSpecialElements::LogLines() const { return GetObjectAs<TVClass_LogLines>(2); }
TVClass_LogFilters* TVClass_LogSpecialElements::LogFilters() const { return GetObjectAs<TVClass_LogFilters>(3); }

// ---- Table form -------------------------------------------------------------------------------

void TVClass_LogTable::InitProperties() {
  inherited::InitProperties();
  // The table type gets no explicit start value. The lines and the sign outline are all created,
  // although the tree view offers only those that fit the type.
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_Line>(2);
  InitVardokClass<TVClass_Line>(3);
  InitVardokClass<TVClass_Line>(4);
  InitVardokClass<TVClass_SignOutLine>(5);
}

// Boundaries, Sides and Ticks share the class TVClass_Line, so a topic set by the class could not
// tell them apart; the owner sets one on each. The parts are used without a null check and must
// exist by then.
void TVClass_LogTable::InitHelp() {
  SetHelpClassID(3045);
  Boundaries()->SetHelpClassID(3264);
  Sides()->SetHelpClassID(3266);
  Ticks()->SetHelpClassID(3270);
  SignOutLine()->SetHelpClassID(3273);
}

TVClass_Line* TVClass_LogTable::Boundaries() const { return GetObjectAs<TVClass_Line>(2); }
TVClass_Line* TVClass_LogTable::Sides() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_Line* TVClass_LogTable::Ticks() const { return GetObjectAs<TVClass_Line>(4); }
TVClass_SignOutLine* TVClass_LogTable::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(5); }

// The three lines belong to the form dlogtt_table; every other table type gets only the sign
// outline.
void TVClass_LogTable::TreeViewUI_CreateChildNodes() {
  if (TableType() == dlogtt_table) {
    TreeViewUI_AddChildClass(Boundaries());
    TreeViewUI_AddChildClass(Sides());
    TreeViewUI_AddChildClass(Ticks());
  } else {
    TreeViewUI_AddChildClass(SignOutLine());
  }
}

void TVClass_LogGraphic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // The borehole, special element and table settings are all created, whatever the draw type is.
  // Code that walks down to the layers, such as LoadSgnSymTabs, therefore also works for a log
  // drawn as a table.
  InitVardokClass<TVClass_LogBorhole>(2);
  InitVardokClass<TVClass_LogSpecialElements>(3);
  InitVardokClass<TVClass_LogTable>(4);
}

TVClass_LogBorhole* TVClass_LogGraphic::LogBorhole() const { return GetObjectAs<TVClass_LogBorhole>(2); }
TVClass_LogSpecialElements* TVClass_LogGraphic::LogSpecialElements() const {
  return GetObjectAs<TVClass_LogSpecialElements>(3);
}
TVClass_LogTable* TVClass_LogGraphic::LogTable() const { return GetObjectAs<TVClass_LogTable>(4); }

// A table replaces the borehole branch completely. In the other case the layers are attached
// directly, so the tree has no node for LogBorhole, which holds nothing else. LogBorhole() is used
// without a null check.
void TVClass_LogGraphic::TreeViewUI_CreateChildNodes() {
  if (DrawType() == dlogdt_table) {
    TreeViewUI_AddChildClass(LogTable());
  } else {
    TreeViewUI_AddChildClass(LogBorhole()->LogLayers());
    TreeViewUI_AddChildClass(LogSpecialElements());
  }
}

// ---- Texts ------------------------------------------------------------------------------------

void TVClass_LogTextOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Starts with depth and data texts on and with depths that are not absolute.
  InitBoolean(*this, 2, true);
  InitBoolean(*this, 3, false);
  InitBoolean(*this, 4, true);
  InitBoolean(*this, 5, false);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_Line>(7);
  InitBoolean(*this, 8, false);
  InitBoolean(*this, 9, false);
  // Item 10 is a switch that is itself named SetDecimals, not the setter of item 11. The number of
  // decimals is written by SetDecimalsValue and starts at 2 while the switch is off.
  InitBoolean(*this, 10, false);
  if (InitProperty<TV_PropertyByte>(11)) SetDecimalsValue(2);
}

TVClass_Line* TVClass_LogTextOptions::TextTicks() const { return GetObjectAs<TVClass_Line>(7); }

void TVClass_LogTextMacro::InitProperties() {
  inherited::InitProperties();
  // Klartext is set explicitly, and only when InitProperty returns true, so a text type already
  // present is not overwritten.
  if (InitProperty<TV_PropertyByte>(1)) SetTextType(Klartext);
  InitProperty<TV_PropertyString>(2);
  InitBoolean(*this, 3, false);
  InitBoolean(*this, 4, false);
  InitBoolean(*this, 5, false);
  // The macro text is spread over two items, the string in item 2 and the localized strings here;
  // TextMacro and SetTextMacro always work on both.
  InitVardokClass<TVClass_LocalizeStrings>(6, 1);
}

// Needs items 2 and 6 to exist already, which is why it runs in this later step and not in
// InitProperties.
void TVClass_LogTextMacro::AfterInitProperties() {
  inherited::AfterInitProperties();
  AdoptMacroTranslation(*this, 2, TextMacro_LocalizeStrings());
}

TVClass_LocalizeStrings* TVClass_LogTextMacro::TextMacro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(6);
}

// Read the macro through this method and not from item 2 directly, since a direct read would
// bypass the localized strings of item 6.
QString TVClass_LogTextMacro::TextMacro() const { return MacroText(*this, 2, TextMacro_LocalizeStrings()); }

// The counterpart of TextMacro: it passes the same two items, so a text written here is read back
// from the same place.
void TVClass_LogTextMacro::SetTextMacro(const QString& V) { SetMacroText(*this, 2, TextMacro_LocalizeStrings(), V); }

void TVClass_LogText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LogTextOptions>(1);
  InitVardokClass<TVClass_LogTextMacro>(2, 1);
  InitVardokClass<TVClass_Font>(3, 2);
}

// The macro, its localized strings and the font are checked together, so this is done by the class
// that owns both macro and font. A missing macro is passed on as null, along with null for its
// strings.
void TVClass_LogText::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LogTextMacro* macro = LogTextMacro();
  CheckMacroCyrillic(macro, 2, macro ? macro->TextMacro_LocalizeStrings() : nullptr, Schriftart());
}

void TVClass_LogText::InitHelp() {
  SetHelpClassID(3041);
  LogTextMacro()->SetHelpClassID(3286);
  Schriftart()->SetHelpClassID(3288);
  // The ticks share the topic of the text settings themselves, while the macro and the font have
  // topics of their own. The ticks lie one level deeper, inside the options, so both objects must
  // exist.
  LogTextOptions()->TextTicks()->SetHelpClassID(3041);
}

TVClass_LogTextOptions* TVClass_LogText::LogTextOptions() const { return GetObjectAs<TVClass_LogTextOptions>(1); }
TVClass_LogTextMacro* TVClass_LogText::LogTextMacro() const { return GetObjectAs<TVClass_LogTextMacro>(2); }
TVClass_Font* TVClass_LogText::Schriftart() const { return GetObjectAs<TVClass_Font>(3); }

// The text options get no node of their own; only their ticks are attached, directly beside the
// macro and the font.
void TVClass_LogText::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogTextMacro());
  TreeViewUI_AddChildClass(Schriftart());
  TreeViewUI_AddChildClass(LogTextOptions()->TextTicks());
}

// ---- Log --------------------------------------------------------------------------------------

void TVClass_Log::InitProperties() {
  inherited::InitProperties();
  // The items of this class begin at 2, as in the registration, and the getters below use 2 to 5.
  // Counting from 1 here would address the wrong items.
  InitVardokClass<TVClass_LogDataSource>(2);
  InitVardokClass<TVClass_LogGraphic>(3);
  InitVardokClass<TVClass_LogText>(4);
  InitVardokClass<TVClass_LogBoreholeDocuments>(5);
}

TVClass_LogDataSource* TVClass_Log::LogDataSource() const { return GetObjectAs<TVClass_LogDataSource>(2); }
TVClass_LogGraphic* TVClass_Log::LogGraphic() const { return GetObjectAs<TVClass_LogGraphic>(3); }
TVClass_LogText* TVClass_Log::LogText() const { return GetObjectAs<TVClass_LogText>(4); }
TVClass_LogBoreholeDocuments* TVClass_Log::LogBoreholeDocuments() const {
  return GetObjectAs<TVClass_LogBoreholeDocuments>(5);
}

// The scale node and the data source are offered first in every case, since the source decides
// what follows. A source built from documents shows the document settings; any other shows graphic
// and text. The hidden settings are kept, so changing the source back brings them up again.
void TVClass_Log::TreeViewUI_CreateChildNodes() {
  AddGraphicScaleNode(*this, 3035);
  TreeViewUI_AddChildClass(LogDataSource());
  if (LogDataSource()->BuildFromDocuments()) {
    TreeViewUI_AddChildClass(LogBoreholeDocuments());
  } else {
    TreeViewUI_AddChildClass(LogGraphic());
    TreeViewUI_AddChildClass(LogText());
  }
}

// The sign tables follow LogTRC of the layer column, not TextTRC of the text options. Each step of
// the chain is used without a null check, so this may run only after InitProperties has created
// the nested settings.
void TVClass_Log::LoadSgnSymTabs() { LoadSgnSymTabsOfTRC(LogGraphic()->LogBorhole()->LogLayers()->LogTRC()); }
