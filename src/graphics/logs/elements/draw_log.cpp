/*
 * Turns one stored object's layers, or a set of documents, into a borehole log with its texts,
 * measures it and draws it page by page. CreateElementPictures fills the lists of layers, wells,
 * components and texts from the object's data and the settings tree, then converts their depths.
 * CalcDraw measures and places what the lists hold, and DrawToDevice draws from them once CalcOK
 * is set. Layer pictures and layer texts are two parallel lists read with the same index, so a
 * step that removes or inserts entries must treat both. ResolveLogStyle has to run before lists
 * are built or places measured, because both read the style fields it derives.
 */
#include "graphics/logs/elements/draw_log.h"

#include <algorithm>
#include <cmath>

#include "framework/classes/translation_types.h"
#include "core/real_numbers.h"

#include "core/messages.h"
#include "core/text_search.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/layer/layer_query_types.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/graphic_interfaces.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/sign_libraries.h"
#include "drawing/world_system.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/field_def.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/vardok_files.h"

// The numbers 1 and 2 are the child slots that InitProperties fills and that LogParams reads back
// with GetObjectAs, so a change here must be made in those places as well.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawLog, TVClass_GraphicElementar, 178,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "LogParams", "TVClass_Log"})

// ---- Model object ------------------------------------------------------------------------------

void TVClass_DrawLog::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_Log>(2, 2);
}

// The width of 100 stands until ResolveLogStyle derives the real one. The document and legend
// containers live as long as the run-time data; rebuilding the pictures empties the former but
// does not recreate it.
void TVClass_DrawLog::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  TRCBSWide = 100;
  FGraphicADCs = std::make_unique<TADCGraphicADCs>();
  FLegendItems.reset(static_cast<TVClass_LegendItems*>(
      TV_Vardok::CreateLocal(TVClass_LegendItems::StaticClass()).release()));
}

// The picture lists go first, because ClearElementPictures still works on FGraphicADCs, and the
// inherited part is released last, in the reverse order of CreateRuntimeData.
void TVClass_DrawLog::FreeRuntimeData() {
  ClearElementPictures();
  FGraphicADCs.reset();
  FLegendItems.reset();
  FOwnObjectGraphics.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawLog::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Other elements tell a kind by this ident: BoreholeDepth picks samples, ground water and wells
  // from the group in just this way.
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawLog);
}

void TVClass_DrawLog::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(2454);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(2456);
}

QString TVClass_DrawLog::GetUserClassName() const { return MasterMarked(ElementOrKindName(*this, 1064), IsMaster); }

void TVClass_DrawLog::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_DrawLog::TreeViewUI_DefaultClass() { return FindParentClassChild(TVClass_ScaleParams::StaticClass()); }

TVClass_Log* TVClass_DrawLog::LogParams() const { return GetObjectAs<TVClass_Log>(2); }


namespace {

// The settings the log reads everywhere; every node exists once the tree is made.
TVClass_LogDataSource* DataSourceOf(const TVClass_Log* L) { return L ? L->LogDataSource() : nullptr; }
// Like the helpers after it, this walks down the settings tree and gives null as soon as a step is
// missing, so a caller has to test just the final pointer.
TVClass_LogLayers* LayersOf(const TVClass_Log* L) {
  const TVClass_LogGraphic* g = L ? L->LogGraphic() : nullptr;
  const TVClass_LogBorhole* b = g ? g->LogBorhole() : nullptr;
  return b ? b->LogLayers() : nullptr;
}
TVClass_MainLayers* MainLayersOf(const TVClass_Log* L) {
  const TVClass_LogLayers* l = LayersOf(L);
  return l ? l->MainLayers() : nullptr;
}
TVClass_SubLayers* SubLayersOf(const TVClass_Log* L) {
  const TVClass_LogLayers* l = LayersOf(L);
  return l ? l->SubLayers() : nullptr;
}
TVClass_LogTextOptions* TextOptionsOf(const TVClass_Log* L) {
  const TVClass_LogText* t = L ? L->LogText() : nullptr;
  return t ? t->LogTextOptions() : nullptr;
}
TVClass_LogTextMacro* TextMacroOf(const TVClass_Log* L) {
  const TVClass_LogText* t = L ? L->LogText() : nullptr;
  return t ? t->LogTextMacro() : nullptr;
}
TVClass_Font* LogFontOf(const TVClass_Log* L) {
  const TVClass_LogText* t = L ? L->LogText() : nullptr;
  return t ? t->Schriftart() : nullptr;
}
bool DrawsPlasticity(const TVClass_Log* L) {
  const TVClass_LogGraphic* g = L ? L->LogGraphic() : nullptr;
  const TVClass_LogSpecialElements* s = g ? g->LogSpecialElements() : nullptr;
  return s && s->LogPlasticity() && s->LogPlasticity()->DrawPlasticity();
}
bool DrawsDataOf(const TVClass_Log* L) {
  const TVClass_LogTextOptions* o = TextOptionsOf(L);
  return o && o->DrawData();
}
bool DrawsDepthOf(const TVClass_Log* L) {
  const TVClass_LogTextOptions* o = TextOptionsOf(L);
  return o && o->DrawDepth();
}

qint32 Round32(double V) { return qint32(Round(V)); }

const TVClass_TranslationTypes* TranslationTypes() { return VardokTranslationTypes.get(); }

// The object types whose component pictures the log draws: the sign levels of which
// standard, which builder, and the record field naming the component kind.
enum class TComponentBuilder { WumpZ1, G1 };
// One row per object type. RecordField is read for the WumpZ1 builder alone, so a G1 row leaves it
// null, while a new WumpZ1 row must name a field. Levels and Builder are independent of each
// other: "G3BORLOG" takes its sign levels from slcft_g3 but is built by the G1 builder.
struct TComponentSource {
  const char* ObjectType;
  TSubLayerConfigType Levels;
  TComponentBuilder Builder;
  const char* RecordField;
};
// "ABDBWUMP2" and "ABDBSEP32" are the agency's further object types drawn like their
// first ones.
constexpr TComponentSource ComponentSources[] = {
    {"ABDBWUMP", slcft_wump, TComponentBuilder::WumpZ1, "EGART"},
    {"ABDBWUMP2", slcft_wump, TComponentBuilder::WumpZ1, "EGART"},
    {"Z1BORLOG", slcft_z1, TComponentBuilder::WumpZ1, "LAYERTYPE"},
    {"ABDBSEP3", slcft_z1, TComponentBuilder::WumpZ1, "SART"},
    {"ABDBSEP32", slcft_z1, TComponentBuilder::WumpZ1, "SART"},
    {"YEMENOBJ", slcft_z1, TComponentBuilder::WumpZ1, "SUBLAYTP"},
    {"ENISOBOR", slcft_z1, TComponentBuilder::WumpZ1, "SUBLAYTP"},
    {"ENISO002", slcft_z1, TComponentBuilder::WumpZ1, "SUBLAYTP"},
    {"OENB4400", slcft_z1, TComponentBuilder::WumpZ1, "SUBLAYTP"},
    {"G1BORLOG", slcft_g1, TComponentBuilder::G1, nullptr},
    {"GTBORLOG", slcft_g1, TComponentBuilder::G1, nullptr},
    {"UGBORLOG", slcft_g1, TComponentBuilder::G1, nullptr},
    {"G3BORLOG", slcft_g3, TComponentBuilder::G1, nullptr},
    {"MEBORLOG", slcft_g3, TComponentBuilder::G1, nullptr},
    {"R1BORLOG", slcft_r1, TComponentBuilder::G1, nullptr},
};

// The sign levels of a standard's component areas.
const TVClass_LayerSignLevel* ComponentSignLevel(const TVClass_SubLayers* S, TSubLayerConfigType AStandard) {
  // A null result is allowed: AssignPictureParams then leaves the level fields of the picture list
  // as they were constructed.
  if (!S) return nullptr;
  switch (AStandard) {
    case slcft_wump:
      return S->SubLayersWUMP() && S->SubLayersWUMP()->SubLayersWUMPLayers()
                 ? S->SubLayersWUMP()->SubLayersWUMPLayers()->LayerSignLevel()
                 : nullptr;
    case slcft_z1:
      return S->SubLayersZ1() && S->SubLayersZ1()->SubLayersZ1Layers()
                 ? S->SubLayersZ1()->SubLayersZ1Layers()->LayerSignLevel()
                 : nullptr;
    case slcft_g1:
      return S->SubLayersG1() && S->SubLayersG1()->SubLayersG1Layers()
                 ? S->SubLayersG1()->SubLayersG1Layers()->LayerSignLevel()
                 : nullptr;
    case slcft_g3:
      return S->SubLayersG3() && S->SubLayersG3()->SubLayersG3Layers()
                 ? S->SubLayersG3()->SubLayersG3Layers()->LayerSignLevel()
                 : nullptr;
    case slcft_r1:
      return S->SubLayersR1() && S->SubLayersR1()->SubLayersR1Layers()
                 ? S->SubLayersR1()->SubLayersR1Layers()->LayerSignLevel()
                 : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// ---- Object and settings ---------------------------------------------------------------------------

TVClass_LoadedVardokObject* TVClass_DrawLog::DATA_GetObject(qint32) const {
  // The setting counts the frame's objects from 1 and the base class from 0, so a setting of 3
  // asks for object 2. The argument passed in is ignored: the log shows the object its own
  // settings name. Without settings the first object is taken.
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  return inherited::DATA_GetObject(ds ? qint32(ds->MFrameObjIndex()) - 1 : 0);
}

// Reports the object number as the setting holds it, counted from 1, without the shift
// DATA_GetObject makes. Nothing is added when the log is not part of such a frame or the list
// passed in is not an ID list.
void TVClass_DrawLog::MFrameGetUsedObjects(TV_Vardok* AObjects) {
  auto* ids = dynamic_cast<TVClass_IDList*>(AObjects);
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  if (!ids || !ds || !INFO_IsPartOfMFrame()) return;
  ids->AddNotExistingID(ds->MFrameObjIndex());
}

TVClass_VardokObject* TVClass_DrawLog::StoredObject() const {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  return o ? o->LoadedObject : nullptr;
}

TVClass_VardokObjectGraphics* TVClass_DrawLog::ObjectGraphics() const {
  // The preparer holds no state: the frame's one when it has one, else the element's own.
  if (auto* graphics = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics())) return graphics;
  // Created on first need, also from const methods, and kept until FreeRuntimeData, so the
  // returned pointer belongs to the log or its frame and is not to be freed by the caller.
  if (!FOwnObjectGraphics) FOwnObjectGraphics = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
  return static_cast<TVClass_VardokObjectGraphics*>(FOwnObjectGraphics.get());
}

QString TVClass_DrawLog::GetLayerDataSourceDesc() const {
  // While a TLayerSourceRun is alive the source resolved at its start is returned, so the steps of
  // one calculation or drawing work on the same source and don't resolve it again.
  if (FLayerSourceOfRun) return *FLayerSourceOfRun;
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  return GetFinalLogDataSourceDesc(ds ? ds->DataSource() : QString());
}

QString TVClass_DrawLog::GetLayerTableDesc() const {
  // The cached description holds the table in front of the colon; cutting it there keeps table and
  // source consistent within a run.
  if (FLayerSourceOfRun) return StrCopyBefore(*FLayerSourceOfRun, u':', true);
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  return GetFinalLogDataTableDesc(ds ? ds->DataSource() : QString());
}

// Runs may be nested, and the outermost one owns the cache. FOwner is settled before the body
// fills the cache; an inner run finds it filled, becomes no owner and leaves it alone on its way
// out.
TVClass_DrawLog::TLayerSourceRun::TLayerSourceRun(const TVClass_DrawLog& ALog)
    : FLog(ALog), FOwner(!ALog.FLayerSourceOfRun) {
  if (FOwner) FLog.FLayerSourceOfRun = FLog.GetLayerDataSourceDesc();
}

TVClass_DrawLog::TLayerSourceRun::~TLayerSourceRun() {
  // Clearing the cache at the end lets the next run pick up a changed data source setting. Keeping
  // it would freeze the log on the old source.
  if (FOwner) FLog.FLayerSourceOfRun.reset();
}

const TVClass_TableStructure* TVClass_DrawLog::LayerTableStructure() const {
  const TVClass_VardokObject* o = StoredObject();
  return o ? o->TABLES_FindDataStructure(GetLayerTableDesc()) : nullptr;
}

bool TVClass_DrawLog::IsTableDrawType() const {
  const TVClass_Log* l = LogParams();
  return l && l->LogGraphic() && l->LogGraphic()->DrawType() == dlogdt_table;
}

bool TVClass_DrawLog::BuildsFromDocuments() const {
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  return ds && ds->BuildFromDocuments();
}

bool TVClass_DrawLog::SignSourceIsQuery() const {
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  return ds && ds->SignSourceType() == dlogsst_query;
}

bool TVClass_DrawLog::DrawsAsTableOrDocuments() const { return IsTableDrawType() || BuildsFromDocuments(); }

bool TVClass_DrawLog::IsGridTable() const {
  const TVClass_Log* l = LogParams();
  // The pointers need no test of their own: IsTableDrawType is true only with settings and a
  // LogGraphic, and it is evaluated first. IsShapeTable relies on the same order.
  return IsTableDrawType() && l->LogGraphic()->LogTable() && l->LogGraphic()->LogTable()->TableType() == dlogtt_table;
}

bool TVClass_DrawLog::IsShapeTable() const {
  const TVClass_Log* l = LogParams();
  return IsTableDrawType() && l->LogGraphic()->LogTable() && l->LogGraphic()->LogTable()->TableType() != dlogtt_table;
}

bool TVClass_DrawLog::DrawsDataTexts() const { return !IsTableDrawType() && DrawsDataOf(LogParams()); }

bool TVClass_DrawLog::DrawsDepthTexts() const { return !IsTableDrawType() && DrawsDepthOf(LogParams()); }

bool TVClass_DrawLog::LogEndsAboveTableDepth() const {
  const TVClass_VardokObject* o = StoredObject();
  return o && CompareReals(LayerBottom(), o->TABLES_GetMaxTableDepth(GetLayerTableDesc())) != 0;
}

// Takes the last picture as the deepest one, so the list has to stay sorted from top to bottom.
// The value follows the pictures: after the angle and elevation steps it is the converted depth,
// not the stored one.
double TVClass_DrawLog::LayerBottom() const { return PictCount() > 0 ? FLayerPics->Item(PictCount() - 1)->LG : 0; }

// Tells whether the column may reach below its last layer, or stand without layers at all.
// GetMaxTiefe and HasPict depend on it; where it is false, the log ends with its layers.
bool TVClass_DrawLog::SpansBorehole() const {
  // A failed layer query is reported, not drawn over.
  return DATA_GetObject(0) && !BuildsFromDocuments() && !(SignSourceIsQuery() && FClassError != vlqce_OK) &&
         !ElementInSectionObjectLayer();
}

double TVClass_DrawLog::BoreholeDepth() const {
  // LayerBottom is the first argument on purpose worth keeping: std::max returns its first
  // argument when the second is NaN, so a final depth of NaN would not spread into the result.
  double depth = std::max(LayerBottom(), DATA_GetFinalDepth());
  IVardokGraphicGroup* group = nullptr;
  if (!GetGraphicGroupInterface(group) || !group) return depth;
  const TVClass_LoadedVardokObject* object = DATA_GetObject(0);
  const TVClass_GraphicObjects* members = group->GetGroupObjects();
  for (qint32 i = 0; members && i < members->Count(); ++i) {
    const TVClass_GraphicElementar* e = members->Element(i);
    const quint8 kind = e && e->Basic() ? e->Basic()->Ident() : quint8(VLOT_Null);
    // Elements of the same object can reach deeper than the layers: with layers to 12.5, a final
    // depth of 15 and a well to 18 the result is 18. Logs must stay out of this list of kinds,
    // because a log's GetMaxTiefe comes back to this method and could recurse without end. Depths
    // that are not finite are skipped.
    if ((kind == VLOT_DrawSamples || kind == VLOT_DrawGWater || kind == VLOT_DrawWell) && e->DATA_GetObject(0) == object)
      if (const double d = e->GetMaxTiefe(); std::isfinite(d)) depth = std::max(depth, d);
  }
  return depth;
}

// The width left for wrapped texts. With XWide 1000 a table gives 960; a column log whose
// InnerRight is 250 gives 1000 - 250 - 120 = 630. InnerRight must have been set by
// PrepareCalculation before, and a narrow element can make the result negative.
qint32 TVClass_DrawLog::WideForText() const {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return 0;
  return IsTableDrawType() ? b->XWide() - 40 : b->XWide() - InnerRight - 120;
}

QString TVClass_DrawLog::GetLayerText(qint32 AIndex) const {
  // An index outside the list gives an empty text, so callers may ask with a picture index even
  // when no texts were made.
  if (!FLayerTexts || AIndex < 0 || AIndex >= FLayerTexts->Count()) return QString();
  return FLayerTexts->Item(AIndex)->TheText;
}

QString TVClass_DrawLog::GetDefaultTextMacro() const {
  const TVClass_VardokObject* o = StoredObject();
  const TVClass_LogTextOptions* opts = TextOptionsOf(LogParams());
  const TVClass_LogTextMacro* m = TextMacroOf(LogParams());
  if (!o || !opts || !m) return QString();
  return o->LAYERS_GetDefaultMacro(GetLayerTableDesc(), GetLayerDataSourceDesc(), opts->TextTRC(), m->TextType());
}

QString TVClass_DrawLog::GetBoreholeVersionName() const {
  const TVClass_VardokObject* o = StoredObject();
  return o ? o->LAYERS_GetVersionNameBySVDesc(GetLayerDataSourceDesc()) : QString();
}

// The tables of the sign standard are the starting point, so FSignTRC must be resolved. A query
// replaces the sign table with its own, while the symbol table stays that of the standard. The
// operation branch goes through LoadLayerQueryClass and thereby rewrites FClassError.
void TVClass_DrawLog::GetSignSymbolTables(QString& SignDesc, QString& SymbDesc) {
  SignDesc.clear();
  SymbDesc.clear();
  if (const TVClass_TranslationTypes* types = TranslationTypes()) types->GetSignSymbTables(FSignTRC, SignDesc, SymbDesc);
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  const TVClass_LogLayerQuery* q = ds ? ds->LayerQuery() : nullptr;
  if (SignSourceIsQuery() && q) {
    if (q->LayerQueryType() == dloglqt_singlequery) {
      const TVClass_LogLayerSingleQuery* single = q->LayerSingleQuery();
      const TVClass_GraphicSign* sign = single ? single->QuerySign() : nullptr;
      if (sign && sign->GetSignDefs()) SignDesc = sign->GetSignDefs()->SignTab();
    } else if (const TVClass_SVQ_LayerQuery* loaded = LoadLayerQueryClass()) {
      SignDesc = loaded->GetPVString(2);
    }
  }
  if (SignRegistry && !SignDesc.isEmpty()) SignRegistry->LoadSignLib(SignDesc, true);
}

// The standard of a ground description comes first, then the language of the layer table. 0 means
// that neither is known, or that there is no object.
quint8 TVClass_DrawLog::GetDefaultTRC() const {
  const TVClass_VardokObject* o = StoredObject();
  if (!o) return 0;
  if (const auto* borehole = dynamic_cast<const TVClass_UGL_Borehole*>(o->TABLES_FindLayerDataClass(GetLayerDataSourceDesc())))
    if (const TVClass_UGL_Conf_Standard* standard = borehole->UGL_Config_Standard())
      return quint8(standard->ClassLanguage());
  const TVClass_TableStructure* st = LayerTableStructure();
  return st && st->Description() ? quint8(st->Description()->Tab_Language()) : 0;
}

void TVClass_DrawLog::ResolveLogStyle() {
  // These three get their defaults before the early returns, so a log without object, settings or
  // layer table does not keep the values of an earlier source.
  FNullBased = false;
  FDepthDecimals = 2;
  TRCBSWide = 100;
  TVClass_VardokObject* o = StoredObject();
  const TVClass_Log* l = LogParams();
  if (!o || !l) return;
  const TVClass_TableStructure* st = LayerTableStructure();
  if (!st) return;
  const TVClass_TranslationTypes* types = TranslationTypes();
  const TVClass_LogLayers* layers = LayersOf(l);
  const TVClass_MainLayers* main = MainLayersOf(l);
  TVClass_LogTextOptions* opts = TextOptionsOf(l);
  TVClass_LogTextMacro* macro = TextMacroOf(l);
  const quint8 defaultTRC = GetDefaultTRC();
  // In the settings 0 stands for "take the default": with LogTRC 0 the object's own standard is
  // used, otherwise the chosen one. The text standard and the text alignment further down follow
  // the same rule.
  FSignTRC = layers && layers->LogTRC() != 0 ? layers->LogTRC() : defaultTRC;
  // The conventions of the two standards, each looked up once (mostly they are one).
  const TDrawBoreholeOption signOption = types ? types->GetBoreholeOption(FSignTRC) : tdbopt_Din;
  const TDrawBoreholeOption defaultOption =
      !types ? tdbopt_Din : defaultTRC == FSignTRC ? signOption : types->GetBoreholeOption(defaultTRC);
  const TLayerSignType signType = main && main->LayerSign() ? main->LayerSign()->SignType() : TLayerSignType(0);
  FSignMergeTRC =
      signType != 0 ? signType : TLayerSignType(types ? TVClass_TranslationTypes::SignMergeTypeOf(signOption) : 1);
  // An automatic width comes from the sign standard, a fixed one from the settings. The width
  // feeds InnerRight and the world position, so both have to be computed after this.
  if (layers)
    TRCBSWide = layers->LogWidthAuto() ? (types ? TVClass_TranslationTypes::BoreholeLogWideOf(signOption) : 100)
                                       : layers->LogWidth();
  FTextTRC = opts && opts->TextTRC() != 0 ? opts->TextTRC() : defaultTRC;
  FTextAlignTC = opts && opts->TextAlignTRC() != 0
                     ? opts->TextAlignTRC()
                     : quint8(types ? TVClass_TranslationTypes::BoreholeTextAlignOf(defaultOption) : 3);
  // This writes into the settings: unless the text type is UserDef, the stored macro is replaced
  // by the default one for the current source and text standard. It has to follow the assignment
  // of FTextTRC, and CreateLayerTexts reads the macro after it.
  if (macro && macro->TextType() != UserDef)
    macro->SetTextMacro(o->LAYERS_GetDefaultMacro(GetLayerTableDesc(), GetLayerDataSourceDesc(), FTextTRC,
                                                  macro->TextType()));
  FNullBased = st->Description() && st->Description()->NullBasedLayers();
  // Decimals set by the user win; otherwise the depth field tells how many fit the unit system,
  // and without such a field the 2 from above stays.
  if (opts && opts->SetDecimals()) {
    FDepthDecimals = opts->Decimals();
  } else if (const TVClass_FieldDef* f = st->GetDepthToFld()) {
    FDepthDecimals = f->GetNumericDisplayDecimals(FieldUnitSystemUnit, INFO_UnitSystem());
  }
}

// ---- Element -----------------------------------------------------------------------------------------

QString TVClass_DrawLog::GetObjName() const {
  QString name = GetMsgText(IsTableDrawType() ? 1081 : 1064);
  if (IsMaster) name += QStringLiteral(" ") + GetMsgText(1082);
  if (DATA_GetObject(0)) name += QStringLiteral(" [") + GetLayerDataSourceDesc() + QStringLiteral("]");
  return name;
}

void TVClass_DrawLog::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!DATA_GetObject(0)) return;
  auto set = [&](quint16 AProblem, quint16 AHint) {
    ProblemInfo.TheProblem = AProblem;
    ProblemInfo.TheLoesung = AHint;
    ProblemInfo.TheProblemStr = GetMsgText(AProblem);
    ProblemInfo.TheLoesungStr = AHint ? GetMsgText(AHint) : QString();
  };
  // A log without layers is calculated to span its borehole and still says why it is empty.
  if (CalcOK) {
    if (!FLayerPics && !BuildsFromDocuments()) set(1186, 0);
    return;
  }
  // The failed query is tested before the missing layers, because it usually leaves FLayerPics
  // null too and would otherwise be reported as a log without layers. CalcError comes last: it
  // matters only when there are layers to calculate.
  if (SignSourceIsQuery() && FClassError != vlqce_OK) {
    const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
    const bool single = ds && ds->LayerQuery() && ds->LayerQuery()->LayerQueryType() == dloglqt_singlequery;
    quint16 problem = 0, hint = 0;
    GetLayerQueryErrorMessageIDs(FClassError, single, problem, hint);
    set(problem, hint);
  } else if (BuildsFromDocuments()) {
    if (CALC_GetMaster())
      set(2880, 2882);
    else
      set(2910, 0);
  } else if (!FLayerPics) {
    set(1186, 0);
  } else if (CalcError == 2) {
    set(1187, 1188);
  }
}

QRect TVClass_DrawLog::CalculateScreenRefreshRectangle() const {
  QRect r = inherited::CalculateScreenRefreshRectangle();
  if (BuildsFromDocuments()) {
    // For a log made of documents the top of the refreshed area is set to the top of the parent
    // element, whatever the inherited rectangle gave.
    const auto* parent = dynamic_cast<const TVClass_GraphicElementar*>(GetParentGraphicElementar());
    if (parent && parent->Basic()) r.setTop(parent->Basic()->YPos());
  }
  return r;
}

void TVClass_DrawLog::LoadSgnSymTabs(const QString&) {
  if (TVClass_Log* p = LogParams()) p->LoadSgnSymTabs();
}

void TVClass_DrawLog::CalcWorldCoord() {
  inherited::CalcWorldCoord();
  TVClass_GraphicBasic* b = Basic();
  if (!b || IsTableDrawType()) return;
  // The world position belongs to the middle of the drawn column, not to the edge of the element:
  // with BeginPX 200 and a column width of 100 it is taken at 250. BasePY is the matching height.
  // A table has no such column and keeps what the base class set.
  const IVardokGraphicPage* page = GetGraphicPage();
  b->SetRXPos(page ? page->GetWX(b->BeginPX() + TRCBSWide / 2) : 0);
  b->SetRYPos(page ? page->GetWY(b->BasePY()) : 0);
}

void TVClass_DrawLog::ClearElementPictures() {
  FLayerPics.reset();
  FWellPics.reset();
  FComponentPics.reset();
  FSubLayerTexts.reset();
  FLayerTexts.reset();
  // The document container is emptied and not released, since CreateRuntimeData makes it just
  // once. The other lists become null, which the rest of the class reads as "not there".
  if (FGraphicADCs) FGraphicADCs->Clear();
}

// The order matters. Texts of a query are made from the layer pictures, and merging needs pictures
// and texts together. Depths are converted by their factors before they are shifted to the common
// elevation, or the shift would be converted too. The vertical base comes last, because it depends
// on the top of the first layer.
void TVClass_DrawLog::CreateElementPictures() {
  ClearElementPictures();
  const TLayerSourceRun run(*this);
  if (!BuildsFromDocuments()) {
    CreateLayerPictures();
    CreateLayerTexts();
    ReduceLayers();
  } else {
    CreateDocumentPictures();
  }
  LEGEND_FinalCalculation();
  RecalcBoreholeAngle();
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) CalcElevations(elevation);
  CorrectBasePY(TWO_System());
}

QString TVClass_DrawLog::INFO_GetDepthUnitSymbol() const {
  const TVClass_TableStructure* st = LayerTableStructure();
  const TVClass_FieldDef* f = st ? st->GetDepthToFld() : nullptr;
  const QString unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, INFO_UnitSystem()) : QString();
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

double TVClass_DrawLog::GetMinTiefe() const { return PictCount() > 0 ? FLayerPics->Item(0)->HG : 0; }

double TVClass_DrawLog::GetMaxTiefe() const { return SpansBorehole() ? BoreholeDepth() : LayerBottom(); }

// Reads the depth from the stored table, so unlike GetMaxTiefe it takes no account of the depth
// range, the angle, the elevation shift or neighbouring elements.
double TVClass_DrawLog::GetMaxTiefeParams() const {
  const TVClass_VardokObject* o = StoredObject();
  return o ? o->TABLES_GetMaxTableDepth(GetLayerTableDesc()) : 0;
}

bool TVClass_DrawLog::HasPict() const {
  if (BuildsFromDocuments()) return FGraphicADCs && FGraphicADCs->ADCList && FGraphicADCs->ADCList->Count() > 0;
  // Without layers the log still spans its borehole, for the columns beside it.
  return FLayerPics != nullptr || (SpansBorehole() && BoreholeDepth() > 0);
}

qint32 TVClass_DrawLog::PictCount() const { return FLayerPics ? FLayerPics->Count() : 0; }

// PictLG and PictHG give 0 for an index outside the list; GetMinTiefe's counterpart
// CalculateBasePY counts on that when it asks for layer 0 of a log without layers.
double TVClass_DrawLog::PictLG(qint32 Nr) const { return Nr >= 0 && Nr < PictCount() ? FLayerPics->Item(Nr)->LG : 0; }

double TVClass_DrawLog::PictHG(qint32 Nr) const { return Nr >= 0 && Nr < PictCount() ? FLayerPics->Item(Nr)->HG : 0; }

// SumM becomes the total thickness and Maecht the greatest single one: layers 0 to 2 and 2 to 5
// give 5 and 3. Depths not covered by a picture don't count, and without pictures both are 0.
void TVClass_DrawLog::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = Maecht = 0;
  for (qint32 i = 0; i < PictCount(); ++i) {
    const double d = FLayerPics->Item(i)->LG - FLayerPics->Item(i)->HG;
    SumM += d;
    Maecht = std::max(Maecht, d);
  }
}

bool TVClass_DrawLog::UseAbsoluteTiefenText() const {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  return o && o->AbsoluteDepth();
}

bool TVClass_DrawLog::UseAngleTiefenText() const {
  const TVClass_LogTextOptions* o = TextOptionsOf(LogParams());
  return o && o->UseObjectAngle();
}

qint32 TVClass_DrawLog::CalculateBasePX(const TWO_System& World) {
  if (IsTableDrawType()) return 50;
  TVClass_Font* font = LogFontOf(LogParams());
  qint32 w = 0, h = 0;
  // Left of the column there is room for a depth text as wide as "888.00" plus 50: a measured
  // width of 110 puts the column at 160. Without a font just the 50 remain.
  if (font) font->GetTextExtend(World, QStringLiteral("888.00"), w, h);
  return w + 50;
}

// Converts the top of the first layer into page units: a top of -1.5 at a scale of 0.01 gives 150.
// With a fixed range a top below zero depth needs no offset and gives 0. A scale of 0 or less also
// gives 0 and so avoids the division.
qint32 TVClass_DrawLog::CalculateBasePY(const TWO_System&) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  const double scale = sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  const double top = PictHG(0);
  if (!sp->AutoRange() && CompareReals(top, 0) > 0) return 0;
  return scale > 0 ? Round32(std::fabs(top) / scale) : 0;
}

quint8 TVClass_DrawLog::PrepareCalculation(const TWO_System& World) {
  TVClass_GraphicBasic* b = Basic();
  if (!DATA_GetObject(0) || !b) return 0;
  // Style, left base and right edge build on one another: InnerRight is the sum of BasePX and the
  // column width. With BasePX 160 and a width of 100 it is 260, and WideForText then starts from
  // there.
  ResolveLogStyle();
  CorrectBasePX(World);
  InnerRight = IsTableDrawType() ? b->XWide() - 20 : b->BasePX() + TRCBSWide;
  return 0;
}

// Measures the text block of one layer and leaves the result in members: RealMLineTextXWide,
// ScreenTextBlockHigh and AlignedTextBlockTop describe the layer measured last. The return value
// tells whether the text fits the width, so 700 against a WideForText of 630 gives false. A width
// of 0, from an empty or rotated text, counts as fitting.
bool TVClass_DrawLog::CalculatePlace(TVDeviceContext* DC, const TWO_System& World, qint32 PictNr, double,
                                     QString& TheText) {
  TheText.clear();
  RealMLineTextXWide = 0;
  qint32 textHigh = 0, depthHigh = 0;
  const TVClass_Log* l = LogParams();
  TVClass_Font* font = LogFontOf(l);
  const bool drawData = DrawsDataOf(l);
  const bool drawDepth = DrawsDepthOf(l);
  // The font is selected only when there is something to measure. Without a device or font the
  // text is still returned, but its height stays 0.
  const bool selects = DC && font && ((drawData && FLayerTexts) || (drawDepth && !IsTableDrawType()));
  if (selects) font->SelectFont(&World, *DC, FOpaqueText, false);
  // Releases the font on each way out of the method, also by an exception, and does nothing when
  // no font was selected.
  struct Release {
    TVClass_Font* F;
    TVDeviceContext* DC;
    ~Release() {
      if (F) F->ReleaseFont(*DC);
    }
  } release{selects ? font : nullptr, DC};
  if (FLayerTexts && drawData) {
    TheText = GetLayerText(PictNr);
    if (selects && !TheText.isEmpty() && font->FontAngle() == 0) {
      auto text = TV_Vardok::CreateLocal(TVClass_DrawText::StaticClass());
      auto* t = static_cast<TVClass_DrawText*>(text.get());
      t->PrepareSimpleText(this, Basic() ? Basic()->Layer() : 0, font);
      qint32 wide = 0;
      t->CalcTextExtentionWordBreak(*DC, World, TheText, WideForText(), wide, textHigh);
      RealMLineTextXWide = wide;
    }
  }
  if (drawDepth && selects) {
    qint32 w = 0;
    font->GetDCTextExtend(World, *DC, QStringLiteral("888.00"), w, depthHigh);
  }
  // Text and depth label share one block, so the higher one decides: a text of 80 beside a label
  // of 30 takes 80. The alignment below needs this final height.
  ScreenTextBlockHigh = std::max(textHigh, depthHigh);
  const bool fits = !(RealMLineTextXWide > 0 && WideForText() < RealMLineTextXWide);
  CheckTextAlign(FTextAlignTC, false, ScreenTextBlockHigh, ScreenTextBlockHigh, AlignedTextBlockTop);
  return fits;
}

// Passes on to the measuring overload and drops the text. The last argument is not written, so a
// caller keeps the value it had.
bool TVClass_DrawLog::CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex,
                                     double Length, qint32&) {
  QString text;
  return CalculatePlace(CalcDC, World, PictIndex, Length, text);
}

qint32 TVClass_DrawLog::CALC_GetYBaseOffset() const { return Basic() ? Basic()->BasePY() : 0; }

void TVClass_DrawLog::CalcDraw(TVDeviceContext* CalcDC) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  // The old rectangle is marked for refresh before anything is recalculated, so the area the log
  // covered until now is redrawn even if it shrinks or moves.
  AddRectToUpdNew(ScreenRefreshRectangle);
  if (BuildsFromDocuments()) {
    if (FGraphicADCs) FGraphicADCs->ClearPictureLogPages();
    b->SetMinXWide(10);
    // Documents have no depth layout of their own: they need at least one picture and a master
    // element to follow.
    CalcOK = HasPict() && CALC_GetMaster() != nullptr;
  } else {
    b->SetMinXWide(IsTableDrawType() ? 30 : 400);
    const TLayerSourceRun run(*this);
    DoCalculation(CalcDC, FNullBased);
  }
  // World coordinates need the column width and base found by the calculation. The frame is told
  // last, so the elements it updates in response find finished values here.
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(IsMaster ? VLPU_Master : VLPU_NoMaster);
}

void TVClass_DrawLog::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                   TVL_DrawOptions& DrawOpt) {
  if (CalcOK) {
    const TLayerSourceRun run(*this);
    // A current page below 1 is treated as page 1, so the page limits are asked for a valid
    // number.
    const qint32 page = std::max(1, GetGraphActPage());
    const double pageStart = GetPageBeg(page), pageEnd = GetPageEnd(page);
    if (!DRAW_IsOnPage(page)) return;
    TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString());
    if (BuildsFromDocuments()) {
      DrawDocumentsColumn(DrawDC, block, World, DrawOpt, page, pageStart, pageEnd);
      return;
    }
    if (!IsTableDrawType()) DrawLayerColumn(DrawDC, block, World, DrawOpt, page, pageStart, pageEnd);
    DrawLayerTexts(DrawDC, block, World, DrawOpt, page, pageStart, pageEnd);
    // A borehole without layers keeps its column's no-data box, down to its depth.
    if (!FLayerPics && DrawOptionsShowNoData(DrawOpt)) DrawErrorFaks(DrawDC, World, 0xFF00FF);
    return;
  }
  // The box colour tells the state: 0xFF0000 without an object, 0x0000FF when layers exist but
  // could not be calculated or the query failed, 0xFF00FF when there are no layers. The last box
  // is left out inside a section's object layer.
  if (!DrawOptionsShowNoData(DrawOpt)) return;
  if (!DATA_GetObject(0)) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
  } else if (FLayerPics || (SignSourceIsQuery() && FClassError != vlqce_OK)) {
    DrawErrorFaks(DrawDC, World, 0x0000FF);
  } else if (!ElementInSectionObjectLayer()) {
    DrawErrorFaks(DrawDC, World, 0xFF00FF);
  }
}

TVClass_LegendItems* TVClass_DrawLog::LEGEND_GetItems() const { return FLegendItems.get(); }

// ---- Pictures ----------------------------------------------------------------------------------------

template <class TPics>
void TVClass_DrawLog::AssignPictureParams(TPics& APics, const TV_Vardok* ASignLevel) const {
  APics.ATRCDrv = FSignTRC;
  // The picture lists spell this member in two ways. The requires test picks the existing one at
  // compile time, so one template serves both kinds of list.
  if constexpr (requires { APics.TextTrc; })
    APics.TextTrc = FTextTRC;
  else
    APics.TextTRC = FTextTRC;
  APics.BSDrawTrc = FSignMergeTRC;
  if (const auto* level = dynamic_cast<const TVClass_LayerSignLevel*>(ASignLevel)) {
    APics.MergeLevel = level->MergedLevel();
    APics.BackColorLevel = level->BackColorLevel();
    APics.SignLevel = level->SignLevel();
    APics.DoMerge = level->LevelType() == dlogsl_merge;
  }
  if (const TVClass_ScaleParams* sp = INFO_GetScaleParams()) {
    APics.Von = sp->RangeFinalFrom();
    APics.Bis = sp->RangeFinalTo();
    APics.AutoRange = sp->AutoRange();
  }
}

// Without preparer, scale, object or layer data the lists stay null as ClearElementPictures left
// them. The style is resolved before the lists take it over. Component and filter pictures are
// made even when the layer step fails, as they are built from the object itself.
void TVClass_DrawLog::CreateLayerPictures() {
  TVClass_VardokObject* o = StoredObject();
  if (!ObjectGraphics() || !INFO_GetScaleParams() || !o) return;
  if (!o->TABLES_FindLayerDataClass(GetLayerDataSourceDesc())) return;
  ResolveLogStyle();
  FLayerPics = std::make_unique<TSVO_LayerPics>();
  FClassError = vlqce_OK;
  if (SignSourceIsQuery())
    CalcQueryLayerPictures();
  else
    CalcMergedLayerPictures();
  CalcComponentPictures();
  CalcFilterPictures();
}

void TVClass_DrawLog::CalcMergedLayerPictures() {
  TVClass_VardokObject* o = StoredObject();
  const TVClass_MainLayers* main = MainLayersOf(LogParams());
  AssignPictureParams(*FLayerPics, main ? main->LayerSignLevel() : nullptr);
  // ReduceLayers later compares fill signs with this same member, so building and merging of the
  // layers use one threshold.
  FLayerPics->BreakProz = 60;
  const QString type = INFO_GetLTPDesc();
  const TVClass_SubLayers* sub = SubLayersOf(LogParams());
  if (type == QLatin1String("BOKORVAL")) {
    const TVClass_SubLayersKORVAL* korval = sub ? sub->SubLayersKORVAL() : nullptr;
    if (const TVClass_SubLayersKORVALParams* p = korval ? korval->SubLayersKORVALParams() : nullptr) {
      FLayerPics->MaxInterCount = p->MaxAnzahl();
      FLayerPics->MinInterPercent = p->MinProzent();
    }
  } else if (type == QLatin1String("G1BORLOG") || type == QLatin1String("GTBORLOG") ||
             type == QLatin1String("UGBORLOG")) {
    const TVClass_SubLayersG1* g1 = sub ? sub->SubLayersG1() : nullptr;
    const TVClass_SubLayersG1Interbedding* inter = g1 ? g1->SubLayersG1Interbedding() : nullptr;
    if (const TVClass_SubLayersG1InterbeddingParams* p = inter ? inter->SubLayersG1InterbeddingParams() : nullptr)
      FLayerPics->MaxInterCount = p->MaxAnzahl();
  }
  // On failure the list becomes null instead of empty, which is what HasPict and GetProblemInfo
  // test for.
  if (!ObjectGraphics()->LAYERS_CalculateMergedTablePictures(o, GetLayerDataSourceDesc(), *FLayerPics))
    FLayerPics.reset();
}

void TVClass_DrawLog::CalcQueryLayerPictures() {
  TVClass_VardokObject* o = StoredObject();
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  TVClass_Table* layerTable = o->TABLES_FindTable(GetLayerTableDesc());
  if (!layerTable) return;
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  TVClass_LogLayerQuery* query = ds ? ds->LayerQuery() : nullptr;
  // Ends the run with null instead of an empty list, so that later steps see "no layers".
  auto dropWhenEmpty = [&] {
    if (FLayerPics && FLayerPics->Count() == 0) FLayerPics.reset();
  };
  if (!IsVLQObjectType(INFO_GetLTPDesc())) {
    FClassError = vlqce_loctype;
    dropWhenEmpty();
    return;
  }
  // A ground description is classified through a flat table made from it for this run.
  std::unique_ptr<TV_Vardok> temporary;
  TVClass_Table* table = layerTable;
  const TVClass_TableStructure* st = layerTable->TableStructure();
  if (st && st->Description() && st->Description()->IsObjectGroundDescription()) {
    temporary = TV_Vardok::CreateLocal(TVClass_Table::StaticClass());
    table = static_cast<TVClass_Table*>(temporary.get());
    o->SVQ_GroundDescriptionPrepareTable(GetLayerDataSourceDesc(), table);
    // Nothing to classify: the empty list stays.
    if (table->GetRecordCount() == 0) return;
  }
  const double von = sp->RangeFinalFrom(), bis = sp->RangeFinalTo();
  const bool autoRange = sp->AutoRange();
  if (query && query->LayerQueryType() == dloglqt_singlequery) {
    const TVClass_LogLayerSingleQuery* single = query->LayerSingleQuery();
    const TVClass_GraphicSign* sign = single ? single->QuerySign() : nullptr;
    const TVClass_MergedSign* defs = sign ? sign->GetSignDefs() : nullptr;
    const TVClass_SignColors* colors = sign ? sign->GetColors() : nullptr;
    const QString field = single ? single->QueryField() : QString();
    // The query field may carry its table name: "LAYERS.SOIL" gives "SOIL", and a name without a
    // dot is taken whole.
    const qint32 dot = field.indexOf(u'.');
    const QString fieldPart = dot < 0 ? field : field.mid(dot + 1);
    const QString definition = single ? single->QueryDefinition() : QString();
    auto local = TV_Vardok::CreateLocal(TVClass_SVQ_LayerQuery::StaticClass());
    auto* q = static_cast<TVClass_SVQ_LayerQuery*>(local.get());
    q->MakeSingleClausel(INFO_GetLTPDesc(), defs ? defs->SignTab() : QString(), fieldPart,
                         fieldPart + QStringLiteral(" ") + GetMsgText(4433) + QStringLiteral(" '") + definition +
                             QStringLiteral("'"),
                         definition, qint16(defs && defs->GetMainSign1() ? defs->GetMainSign1()->Index() : 0),
                         quint32(colors ? colors->SignColor() : 0), quint32(colors ? colors->BackColor() : 0));
    q->SVQMain_InitLayerQueryExecute(o->SVQ_GetLayerQueryInfo(GetLayerTableDesc(), true));
    FClassError = q->SVQMain_CalcClassificationSign(vlqo_class, table, von, bis, autoRange, 1, nullptr, nullptr,
                                                    FLayerPics.get());
  } else if (query) {
    TVClass_LogLayerQueryOperation* op = query->LayerQueryOperation();
    TVClass_SVQ_LayerQuery* q = LoadLayerQueryClass();
    // LoadLayerQueryClass has just set FClassError. If loading failed, its error code stays and
    // nothing is calculated; otherwise the code is replaced by the result of the classification.
    if (q && op && FClassError == vlqce_OK) {
      TSVQ_Operation operation = vlqo_class;
      switch (op->OperationType()) {
        case dloglct_generalisation:
          operation = vlqo_general;
          break;
        case dloglct_profiletype:
          operation = vlqo_abfolge;
          break;
        case dloglct_geothermic:
          operation = vlqo_geothermic;
          break;
        default:
          break;
      }
      q->SVQMain_InitLayerQueryExecute(o->SVQ_GetLayerQueryInfo(GetLayerTableDesc(), true));
      // The parameters are prepared before OperationParams is read for the call below. The query
      // itself must have been given the layer information first.
      op->PrepareOperationParams();
      FClassError = q->SVQMain_CalcClassificationSign(operation, table, von, bis, autoRange, op->OperationID(),
                                                      op->OperationParams(), op->GeothermicOptions(),
                                                      FLayerPics.get());
    }
  }
  temporary.reset();
  dropWhenEmpty();
}

// Each call rewrites FClassError, first to OK and then, if nothing could be loaded, to
// vlqce_classfile. The result of a calculation must therefore be stored after the call. Standard
// exceptions from loading end here as a null result, and callers don't free the pointer.
TVClass_SVQ_LayerQuery* TVClass_DrawLog::LoadLayerQueryClass() {
  FClassError = vlqce_OK;
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  const TVClass_LogLayerQuery* query = ds ? ds->LayerQuery() : nullptr;
  const TVClass_LogLayerQueryOperation* op = query ? query->LayerQueryOperation() : nullptr;
  TSVQ_LayerQueries* registry = VardokLayerQueries();
  TVClass_SVQ_LayerQuery* result = nullptr;
  try {
    if (op && registry) result = registry->LoadLayerQuery(op->OperationFileName(), true);
  } catch (const std::exception&) {
    result = nullptr;
  }
  if (!result) FClassError = vlqce_classfile;
  return result;
}

// For these three operations the texts are made from the calculated layers. Single queries and
// plain classification go through the text macro of the layer table instead.
bool TVClass_DrawLog::QueryMakesLayerTexts() const {
  if (!SignSourceIsQuery()) return false;
  const TVClass_LogDataSource* ds = DataSourceOf(LogParams());
  const TVClass_LogLayerQuery* query = ds ? ds->LayerQuery() : nullptr;
  if (!query || query->LayerQueryType() != dloglqt_operation || !query->LayerQueryOperation()) return false;
  const TLayerQueryOperationType t = query->LayerQueryOperation()->OperationType();
  return t == dloglct_generalisation || t == dloglct_profiletype || t == dloglct_geothermic;
}

void TVClass_DrawLog::CalcComponentPictures() {
  const TVClass_SubLayers* sub = SubLayersOf(LogParams());
  if (!sub || !sub->DrawSubLayers()) return;
  const QString type = INFO_GetLTPDesc();
  for (const TComponentSource& source : ComponentSources) {
    // The first row that matches decides, without regard to case, and the search ends there. A
    // type missing from the table gets no component pictures.
    if (type.compare(QLatin1String(source.ObjectType), Qt::CaseInsensitive) != 0) continue;
    FComponentPics = std::make_unique<TSVO_ComponentPics>();
    AssignPictureParams(*FComponentPics, ComponentSignLevel(sub, source.Levels));
    TVClass_VardokObject* o = StoredObject();
    const bool built =
        source.Builder == TComponentBuilder::G1
            ? ObjectGraphics()->LAYERS_ComponentsG1(o, GetLayerDataSourceDesc(), *FComponentPics)
            : ObjectGraphics()->LAYERS_ComponentsWUMP_Z1(o, GetLayerDataSourceDesc(),
                                                         QLatin1String(source.RecordField), *FComponentPics);
    if (!built) FComponentPics.reset();
    return;
  }
}

void TVClass_DrawLog::CalcFilterPictures() {
  FWellPics = std::make_unique<TSVO_WellPics>();
  TVClass_VardokObjectGraphics* graphics = ObjectGraphics();
  if (!graphics || !graphics->WELL_CalcFILPics(StoredObject(), 1, FSignTRC, *FWellPics)) FWellPics.reset();
}

void TVClass_DrawLog::CreateLayerTexts() {
  FLayerTexts.reset();
  TVClass_VardokObject* o = StoredObject();
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  TVClass_VardokObjectGraphics* graphics = ObjectGraphics();
  if (!sp || !o || !graphics) return;
  const TVClass_Log* l = LogParams();
  const TVClass_LogTextMacro* macro = TextMacroOf(l);
  if (QueryMakesLayerTexts()) {
    FLayerTexts = std::make_unique<TSVO_LayerTexts>();
    if (!o->SVQ_CalcVLQTexte(macro ? macro->TextMacro() : QString(), FLayerPics.get(), *FLayerTexts))
      FLayerTexts.reset();
  } else {
    // Must come before the macro is read below, as it can replace the macro text and sets
    // FTextTRC.
    ResolveLogStyle();
    FLayerTexts = std::make_unique<TSVO_LayerTexts>();
    const TVClass_LogTextOptions* opts = TextOptionsOf(l);
    if (opts && opts->DepthRelatedComponents()) FSubLayerTexts = std::make_unique<TSVO_SubLayerTexts>();
    TSVO_TransOpts options{to_UseChar13};
    if (macro && macro->IgnoreBackSlashInDBFields()) options.Include(to_DBBackSlashTag);
    if (macro && macro->IgnoreUnknownFields()) options.Include(to_IgnoreUnknownFields);
    graphics->LAYERS_CalculateMacro(o, nullptr, GetLayerDataSourceDesc(), FTextTRC, INFO_UnitSystem(),
                                    sp->RangeFinalFrom(), sp->RangeFinalTo(), sp->AutoRange(), options,
                                    macro ? macro->TextMacro() : QString(), sp->AngleFactor, *FLayerTexts,
                                    FSubLayerTexts.get());
  }
  // The texts outlive the object's records when the objects cache is cleared: nothing
  // of the log reads the records, so no text keeps a pointer to them.
  if (FLayerTexts)
    for (qint32 i = 0; i < FLayerTexts->Count(); ++i) FLayerTexts->Item(i)->LayerRecord = nullptr;
}

void TVClass_DrawLog::ReduceLayers() {
  const TVClass_LogTextMacro* macro = TextMacroOf(LogParams());
  if (!macro || !macro->Reduce() || !FLayerPics || !FLayerTexts) return;
  const bool table = IsTableDrawType();
  const bool plasticity = DrawsPlasticity(LogParams());
  const bool data = DrawsDataOf(LogParams());
  // Each layer is compared with the one above it. After a merge the index stays put, so the
  // extended layer meets its next neighbour: equal layers 0 to 1, 1 to 3 and 3 to 4 become 0 to 3
  // and then 0 to 4.
  qint32 i = 1;
  while (i < FLayerTexts->Count() && i < FLayerPics->Count()) {
    const TSVO_LayerPic& a = *FLayerPics->Item(i - 1);
    const TSVO_LayerPic& b = *FLayerPics->Item(i);
    const bool sameText = FLayerTexts->Item(i - 1)->TheText == FLayerTexts->Item(i)->TheText;
    bool equal = false;
    if (table) {
      equal = sameText;
    } else {
      // Only what is drawn can keep layers apart: consistency counts when plasticity is shown, and
      // the text when data texts are shown. Layers with different hidden texts are merged, and the
      // upper text remains.
      equal = a.FillSign.EqualWith(b.FillSign, FLayerPics->BreakProz, FSignMergeTRC) &&
              (!plasticity || ConsistencyRefsEqual(a.ConsistencyRefs, b.ConsistencyRefs)) && (!data || sameText);
    }
    if (equal) {
      // The lower depth is copied first, because b refers into the entry that is deleted next.
      // Both lists lose the same index, which keeps texts and pictures paired.
      FLayerPics->Item(i - 1)->LG = b.LG;
      FLayerPics->Delete(i);
      FLayerTexts->Delete(i);
    } else {
      ++i;
    }
  }
}

void TVClass_DrawLog::RecalcBoreholeAngle() {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return;
  auto convert = [&](double AFactor) {
    if (FLayerPics) FLayerPics->RecalcBoreholeAngle(AFactor);
    if (FComponentPics) FComponentPics->RecalcBoreholeAngle(AFactor);
    if (FWellPics) FWellPics->RecalcBoreholeAngle(AFactor);
    if (FSubLayerTexts) FSubLayerTexts->RecalcBoreholeAngle(AFactor);
  };
  // The two factors are independent and applied one after the other, so both can take effect. A
  // scale factor of 0 or less is ignored, and one of 1 is skipped as it would change nothing.
  if (sp->UseAngleInGraphic()) convert(sp->AngleFactor);
  if (sp->ScaleFactor() > 0 && CompareReals(sp->ScaleFactor(), 1) != 0) convert(sp->ScaleFactor());
}

void TVClass_DrawLog::CalcElevations(double Offset) {
  const TVClass_LoadedVardokObject* o = DATA_GetObject(0);
  if (!o) return;
  const double elevation = o->Elevation();
  // The shift between the common elevation and the object's own: 105 against 102.5 gives 2.5. An
  // unknown elevation, stored as NaN, counts as 0, so the shift stays a number.
  const double d = Offset - (std::isnan(elevation) ? 0.0 : elevation);
  if (FLayerPics) FLayerPics->RecalcElevation(d);
  // Texts carry no shift, they are found by picture index. With a positive shift they get an extra
  // entry for the gap; a shift of 0 or less adds none.
  if (FLayerTexts && CompareReals(d, 0) > 0) FLayerTexts->InsertGap();
  if (FComponentPics) FComponentPics->RecalcElevation(d);
  if (FWellPics) FWellPics->RecalcElevation(d);
  if (FSubLayerTexts) FSubLayerTexts->RecalcElevation(d);
}
