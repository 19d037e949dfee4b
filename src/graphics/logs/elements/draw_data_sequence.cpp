/*
 * Loads the values of the data series in a log, turns them into pictures by depth, works out the
 * space they need and builds their legend entries. CreateElementPictures is the core: it loads the
 * series through LoadSerie, LoadObjectData and LoadSeriesTable, fixes the depth range, calculates
 * the pictures and finishes with stacking, value range and legend. PrepareCalculation then derives
 * widths from that value range, and CalcDraw and DrawToDevice rely on CalcOK and CalcError. The
 * settings come from the SOParams tree, and questions about the element as a whole are answered
 * from the pictures of the master series. The rest serves the quick view, which edits axis ranges
 * and selectors.
 */
#include "graphics/logs/elements/draw_data_sequence.h"

#include <algorithm>
#include <climits>

#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/log_element_names.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/query_model.h"
#include "framework/persistent/text_options.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawDataSequence, TVClass_GraphicElementar, 138,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SOParams", "TVClass_DataSeq"})

void TVClass_DrawDataSequence::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_DataSeq>(2, 2);
}

// Sets up the state that is not among the two persistent properties. FStatisticMasterSV starts
// empty and is looked up on first use by StatisticMaster().
void TVClass_DrawDataSequence::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLegendItems = TVClass_LegendItems::CreateRuntime(this);
  CaptionPlaceHigh = 20;
  FStatisticMasterSV = nullptr;
  SelectedMFrameObjectID.clear();
}

void TVClass_DrawDataSequence::FreeRuntimeData() {
  // The legend items were created after the inherited runtime data and are released before it, so
  // teardown runs in reverse order.
  FLegendItems.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawDataSequence::AfterInitProperties() {
  // This ident is what QView_AddElementReferences compares with the element types asked for, so
  // the element would not be offered there without it.
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawDataSequence);
  inherited::AfterInitProperties();
}

void TVClass_DrawDataSequence::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1372);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(1374);
}

QString TVClass_DrawDataSequence::GetUserClassName() const {
  return MasterMarked(ElementOrKindName(*this, 1066), IsMaster);
}

QString TVClass_DrawDataSequence::GetObjName() const { return MasterMarked(GetMsgText(1066), IsMaster); }

TVClass_DataSeq* TVClass_DrawDataSequence::SOParams() const { return GetObjectAs<TVClass_DataSeq>(2); }

TVClass_DataSeqSeries* TVClass_DrawDataSequence::Series() const {
  const TVClass_DataSeq* p = SOParams();
  return p ? p->Serien() : nullptr;
}

void TVClass_DrawDataSequence::ParamAxisChange() {
  if (TVClass_DataSeq* p = SOParams()) p->ParamAxisChange();
}

// ---- Quick view
// ---------------------------------------------------------------------------------

TV_Vardok* TVClass_DrawDataSequence::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  if (dynamic_cast<TVClass_QVC_DataSeqRangeSelElement*>(AConfig)) {
    const TVClass_DataSeq* p = SOParams();
    const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
    return axis && axis->AllowQuickConfig() ? this : nullptr;
  }
  if (dynamic_cast<TVClass_QVC_SelectionSelElement*>(AConfig)) return QView_HasQVSelectors() ? this : nullptr;
  return nullptr;
}

// Offers the axes whose range the quick view may change. With the common scale there is a single
// reference without detail. Otherwise there is one for each series that draws its own parameter
// axis, so a log "Log" with such series "A" and "B" yields "Log - A" and "Log - B".
// QView_RangeAxis later reads the detail pointer to find the axis again.
void TVClass_DrawDataSequence::QView_AddElementReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                                          TVClass_QVC_ElementReferences* AReferences) {
  const TVClass_GraphicBasic* b = Basic();
  if (!AReferences || !b || !OTypeInSet(b->Ident(), AElementTypes) || !ElementInVisibleLayer() ||
      !QView_IAmQVClassHandler(AConfig))
    return;
  const TVClass_DataSeq* p = SOParams();
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  const QString name = GetUserClassName();
  if (axis && axis->UseMasterSkala()) {
    AReferences->AddReference(name, this, nullptr);
    return;
  }
  const TVClass_DataSeqSeries* series = Series();
  for (qint32 i = 0; series && i < series->Count(); ++i)
    if (TVClass_DataSeqSerie* s = series->Serie(i); s && s->DrawSeparateParamAxis())
      AReferences->AddReference(name + QStringLiteral(" - ") + s->SeriesName(), this, s);
}

// Finds the axis a quick view reference stands for: the series' own axis when the reference names
// a series, else the common scale. A null configuration, a missing reference or one that belongs
// to another element gives null.
TVClass_ValueAxisParams* TVClass_DrawDataSequence::QView_RangeAxis(
    const TVClass_QVC_DataSeqRangeSelElement* AConfig) const {
  const TVClass_QVC_ElementReference* ref = AConfig ? AConfig->FQVC_ElementReference() : nullptr;
  if (!ref || ref->FElementarReference != this) return nullptr;
  const TVClass_DataSeq* p = SOParams();
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  if (!axis) return nullptr;
  const TVClass_DataSeqSeries* series = Series();
  // Contains is asked before the cast, so a detail that is not in the series list is never treated
  // as a series; it falls back to the common scale.
  if (ref->FDetailReference && series && series->Contains(ref->FDetailReference))
    return static_cast<TVClass_DataSeqSerie*>(ref->FDetailReference)->ParamAxisSerie();
  return axis->Skala();
}

bool TVClass_DrawDataSequence::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_DataSeqRangeSelElement*>(AConfig);
  // A failed cast passes null on, and QView_RangeAxis answers null for it. A non-null axis
  // therefore also proves that config can be used below.
  const TVClass_ValueAxisParams* axis = QView_RangeAxis(config);
  if (!axis) return false;
  config->SetUserFrom(axis->UserVon());
  config->SetUserTo(axis->UserBis());
  return true;
}

void TVClass_DrawDataSequence::QView_DoPropChange(TV_Vardok* AConfig) {
  const auto* config = dynamic_cast<const TVClass_QVC_DataSeqRangeSelElement*>(AConfig);
  TVClass_ValueAxisParams* axis = QView_RangeAxis(config);
  if (!axis) return;
  // The user range is switched on also when it equals the data range.
  axis->SetUserRange(true);
  axis->SetUserVon(config->UserFrom());
  axis->SetUserBis(config->UserTo());
  // Both calls follow the three setters, so the axis change and the new calculation see the
  // complete range and not one new limit beside an old one.
  ParamAxisChange();
  CalcDrawCanvas();
}

// Asks merely whether selectors exist; the null lists mean that nothing is collected.
bool TVClass_DrawDataSequence::QView_HasQVSelectors() const { return QView_HasQVSelectors(nullptr, nullptr); }

bool TVClass_DrawDataSequence::QView_HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const {
  const TVClass_DataSeqSeries* series = Series();
  return series && series->HasQVSelectors(AList, AObjects);
}

void TVClass_DrawDataSequence::QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const {
  QList<TVClass_Selector*> selectors;
  QView_HasQVSelectors(&ANames, &selectors);
  // A list of TVClass_Selector pointers does not convert to a list of TV_Vardok pointers, so the
  // entries are copied over one by one.
  for (TVClass_Selector* s : selectors) ASelectors.append(s);
}

bool TVClass_DrawDataSequence::QView_SelectorParamChange(TV_Vardok* ASelector) {
  const auto* config = dynamic_cast<const TVClass_QVC_SelectionSelElement*>(ASelector);
  return config && QView_SelectorParamChange(config->SelectorName(), config->Param());
}

bool TVClass_DrawDataSequence::QView_SelectorParamChange(const QString& ASelectorName, const QString& ASelectorParam) {
  TVClass_DataSeqSeries* series = Series();
  return series && series->HasChangedQVSelectors(ASelectorName, ASelectorParam);
}

// Picks the axis that stands for the whole element: the common scale when it is in use or when
// there are no series, else the first series' own axis. The result can be null, and callers test
// for it.
TVClass_ValueAxisParams* TVClass_DrawDataSequence::GetMainValueAxisParams() const {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  const TVClass_DataSeqSeries* series = Series();
  if (axis && (axis->UseMasterSkala() || !series || series->Count() == 0)) return axis->Skala();
  return series && series->Serie(0) ? series->Serie(0)->ParamAxisSerie() : nullptr;
}

void TVClass_DrawDataSequence::GetDataSeqValueRange(double& Von, double& Bis) const {
  const TVClass_DataSeqSeries* series = Series();
  // HasPict() is true only when Series() exists, so the pointer is not touched without a series
  // list. Without pictures both limits are 0.
  Von = HasPict() ? series->MinSonValue : 0;
  Bis = HasPict() ? series->MaxSonValue : 0;
}

namespace {

// The master series' pictures; nil without master series.
TSVO_DataSeqPics* MasterPics(const TVClass_DataSeqSeries* ASeries) {
  TSVO_DataSeqPics* pics = nullptr;
  if (ASeries) ASeries->GetMasterSerie(pics);
  return pics;
}

}  // namespace

bool TVClass_DrawDataSequence::HasPict() const { return Series() && Series()->GetMasterSerie() != nullptr; }

qint32 TVClass_DrawDataSequence::PictCount() const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics ? pics->Count() : 0;
}

// LG and HG are the lower and upper depth of a picture. An index outside the master series'
// pictures gives 0, the same value as a picture that really lies at 0, so loops should be bounded
// by PictCount().
double TVClass_DrawDataSequence::PictLG(qint32 AIndex) const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && AIndex >= 0 && AIndex < pics->Count() ? pics->Item(AIndex)->LG : 0;
}

double TVClass_DrawDataSequence::PictHG(qint32 AIndex) const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && AIndex >= 0 && AIndex < pics->Count() ? pics->Item(AIndex)->HG : 0;
}

// Takes LG of the last picture and does not search for a maximum, so it is the greatest depth as
// long as the pictures are in ascending order. Without pictures it is 0.
double TVClass_DrawDataSequence::GetMaxTiefe() const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && pics->Last() ? pics->Last()->LG : 0;
}

void TVClass_DrawDataSequence::ClearElementPictures() {
  if (TVClass_DataSeqSeries* series = Series()) series->ClearSeriesPictures();
}

// The result tells whether there is a usable depth range, but the width is already set when the
// only thing missing is pictures. Without scale parameters all outputs stay 0.
bool TVClass_DrawDataSequence::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  ObjXWide = 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  // A width of -1 stands for no user choice and becomes 500. Smaller wishes are raised to 50, so
  // 30 gives 50 while 120 stays 120.
  ObjXWide = std::max(AUserWide == -1 ? 500 : AUserWide, 50);
  if (!HasPict()) return false;
  const double from = scale->AutoRange() ? 0 : scale->RangeFrom();
  const double to = scale->AutoRange() ? GetMaxTiefe() : scale->RangeTo();
  // If either limit is infinite or not a number, both stay at the 0 set above, so no half-valid
  // range leaves the method; the result is still true.
  if (std::isfinite(from) && std::isfinite(to)) {
    ObjYBeg = from;
    ObjYEnd = to;
  }
  return true;
}

QString TVClass_DrawDataSequence::GetEmptyParameterTVName() const {
  return QStringLiteral("(") + GetMsgText(1038) + QStringLiteral(")");
}

bool TVClass_DrawDataSequence::INFO_ElementDrawAllMFrameSeries() const {
  return Series() && Series()->HasAllMFrameSeries();
}

// The first series with a chart legend decides the name; links of later series are not reported
// here. Link_IsLinkedTo, in contrast, puts the question to the series list as a whole.
QString TVClass_DrawDataSequence::GetLink_LinkToName() const {
  const TVClass_DataSeqSeries* series = Series();
  for (qint32 i = 0; series && i < series->Count(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    if (s && s->UseChartLegend()) return s->Graphic()->Curve()->CurveLegend()->ChartName();
  }
  return QString();
}

bool TVClass_DrawDataSequence::Link_IsLinkedTo(const QString& ACompareName) const {
  // An empty name is turned away first, so that it cannot match a series whose link name is empty
  // too.
  return !ACompareName.isEmpty() && Series() && Series()->IsLinkedTo(ACompareName);
}

void TVClass_DrawDataSequence::LoadSgnSymTabs(const QString& ASignTab) {
  if (TVClass_DataSeq* p = SOParams()) p->LoadSgnSymTabs(ASignTab);
}

// Adds up the thicknesses of the master series' pictures and finds the largest one. With a start
// of 0 and pictures from 1 to 2 and from 2 to 5, the thicknesses are 2 and 3, which gives SumM 5
// and Maecht 3.
void TVClass_DrawDataSequence::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = 0;
  Maecht = 0;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  if (!scale || !pics) return;
  const double start = scale->StartOnDataSequence() ? scale->RangeFinalFrom() : GetPageBeg(1);
  for (qint32 i = 0; i < pics->Count(); ++i) {
    // The first picture is measured from the start of the range, not from its own HG, so a gap
    // above it counts as thickness. Later gaps between pictures are left out, since those pictures
    // use their own HG.
    const double thickness = pics->Item(i)->LG - (i == 0 ? start : pics->Item(i)->HG);
    SumM += thickness;
    Maecht = std::max(Maecht, thickness);
  }
}

namespace {

// The longer of the main and minor ticks of an axis.
qint32 LongestTick(const TVClass_Axis* AAxis) {
  if (!AAxis) return 0;
  return std::max(AAxis->MainTick() ? AAxis->MainTick()->TickLength() : 0,
                  AAxis->HelpTick() ? AAxis->HelpTick()->TickLength() : 0);
}

}  // namespace

// Works out the horizontal layout and adapts the element's width. It returns 0 on success, 5 when
// a table beside the graph leaves too little room, 9 when the width is out of bounds and 12 when
// no series is left to arrange. When the settings needed are missing it also returns 0, without
// calculating anything. The value ranges it reads must have been set beforehand.
quint8 TVClass_DrawDataSequence::PrepareCalculation(const TWO_System& World) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_DataSeq* p = SOParams();
  TVClass_DataSeqSeries* series = Series();
  if (!b || !p || !series || !p->DrawSeries() || !p->TiefenAchse()) return 0;
  const TVClass_DataSeqSeriesOptions* options = p->DrawSeries()->SeriesOptions();
  InnerRight = b->XWide();
  CorrectBasePX(World);
  qint32 tw = 0;
  qint32 pw = 0;
  series->GetMaxTxtLen(World, tw, pw);
  const bool allTables = series->AllSeriesAsTabelle();
  const bool miniTable = !allTables && series->HasGraphWithTab();
  // Room for a table beside a graph: its longest text plus 20. When all series are tables no strip
  // is kept free, because there is no graph to separate it from.
  WertWide = miniTable ? tw + 20 : 0;
  const TVClass_AxisGraphic* depthLook = p->TiefenAchse()->Darstellung();
  // The right margin holds the longest parameter text, the longer tick on the right side of the
  // depth axis and 50 spare. With pw 40 and a tick of 20 it is 110, so an element 500 wide has
  // InnerRight 390. Tables alone need no tick and keep InnerRight at the full width.
  MinRightPlace = allTables ? pw + 50 : pw + LongestTick(depthLook ? depthLook->BottomRight() : nullptr) + 50;
  if (!allTables) InnerRight = b->XWide() - MinRightPlace;
  const TVClass_ValueAxisParams* main = GetMainValueAxisParams();
  if (main && main->UserAbstCMM() == 0 && miniTable && InnerRight < b->BasePX() + tw) return 5;
  // The width is calculated in 64 bits, so a large product or sum reaches the range check further
  // down as it is and does not wrap round in 32 bits first.
  qint64 w = b->XWide();
  quint8 code = 0;
  if (options && options->ArangeHorizontal()) {
    UsedArangedSeriesCount = 0;
    // Series side by side each scale their axis to their own smallest and largest value. Empty
    // series are skipped unless DrawEmptySeries is set, and the skipped ones also take no share of
    // the width.
    for (qint32 i = 0; i < series->Count(); ++i) {
      TVClass_DataSeqSerie* s = series->Serie(i);
      if (!s || (!options->DrawEmptySeries() && s->IsEmptySerie())) continue;
      ++UsedArangedSeriesCount;
      if (s->ParamAxisSerie())
        s->ParamAxisSerie()->CalcGraphicParams(s->SeriesData()->MinValue, s->SeriesData()->MaxValue);
    }
    // With a fixed width for each series the element grows with their number: three series of 120
    // make 360. With automatic width the present width is kept.
    if (!options->AutoHorizontalWide()) w = qint64(options->UserHorizontalWide()) * UsedArangedSeriesCount;
    code = UsedArangedSeriesCount == 0 ? 12 : 0;
  } else {
    // Series drawn over one another are scaled to the value range of the whole series list. If
    // each series has its own axis, the main one still decides the width.
    TVClass_ValueAxisParams* axis = options && options->ParameterAxisEachSerie() ? GetMainValueAxisParams()
                                                                                 : p->ParameterAchse()->Skala();
    if (axis) {
      axis->CalcGraphicParams(series->MinSonValue, series->MaxSonValue);
      // ActGraphicWide is read after CalcGraphicParams. At -1 the graph fills what is left:
      // InnerRight 390 and BasePX 60 without a table give 330. Any other value makes the element
      // fit the graph: 60 + 0 + 300 + 110 gives a width of 470.
      if (axis->ActGraphicWide == -1)
        axis->ActGraphicWide = InnerRight - b->BasePX() - WertWide;
      else
        w = qint64(b->BasePX()) + WertWide + axis->ActGraphicWide + MinRightPlace;
    }
  }
  // The test comes before SetXWide, so a width that is refused leaves the element's present width
  // as it was.
  if (w < 0 || w > 10000) return 9;
  if (w != b->XWide()) {
    b->SetXWide(qint32(w));
    // The right inner edge has to follow the new width: 470 less a margin of 110 gives 360, which
    // is BasePX 60 plus the graph's 300.
    InnerRight = qint32(w) - MinRightPlace;
  }
  return code;
}

// Finds the room to the left of the graph for the depth axis. The label width is measured on a
// fixed sample, so the base does not move with the depths shown. A label 45 wide and a tick of 15
// give 45 + 15 + 10 = 70. Tables alone have no such axis and start at 0.
qint32 TVClass_DrawDataSequence::CalculateBasePX(const TWO_System& World) {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_DataSeqSeries* series = Series();
  if (!p || !series || series->AllSeriesAsTabelle() || !p->TiefenAchse()) return 0;
  qint32 x = 0;
  qint32 y = 0;
  if (TVClass_Font* f = p->TiefenAchse()->Beschriftung() ? p->TiefenAchse()->Beschriftung()->Schriftart() : nullptr)
    f->GetTextExtend(World, QStringLiteral("888.00"), x, y);
  const TVClass_AxisGraphic* look = p->TiefenAchse()->Darstellung();
  return x + LongestTick(look ? look->TopLeft() : nullptr) + 10;
}

// Adds this element's problem to those of the frame objects. Nothing is added when there is no
// object or the calculation succeeded. Missing pictures and code 12 share one message, as both
// mean that there is nothing to show.
void TVClass_DrawDataSequence::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (GetDATA_ObjectCount() == 0 || CalcOK) return;
  const bool pictures = HasPict();
  if (!pictures || CalcError == 12) {
    ProblemInfo.TheProblem = 1306;
    return;
  }
  struct TReport {
    quint8 code;
    qint32 problem, solution;
  };
  // Pairs an error code with the texts for the problem and its solution. A code that is not listed
  // here leaves ProblemInfo as the frame object check filled it.
  static constexpr TReport kReports[] = {{2, 1307, 1188}, {8, 1308, 1309}, {9, 1310, 1311}};
  for (const TReport& r : kReports)
    if (CalcError == r.code) {
      ProblemInfo.TheProblem = r.problem;
      ProblemInfo.TheLoesung = r.solution;
    }
}

// True when an empty grid is wanted for an object that has no pictures. The master element is
// excluded, and so is a log without objects. CalcDraw then does the layout itself.
bool TVClass_DrawDataSequence::CheckDrawWithOutData() const {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_DataSeqLayout* layout = p ? p->Layout() : nullptr;
  return layout && layout->Gitter() && layout->Gitter()->DrawWithOutData() && GetDATA_ObjectCount() > 0 &&
         !HasPict() && !IsMaster;
}

// ---- Loading the series
// ---------------------------------------------------------------------------------

namespace {

// The rows a series table holds while loading: depth, value text, text of the
// optional macro and angle value.
void PrepareLoadTable(TVClass_Table* ATable) {
  // A table that already has fields is left alone, so calling this again does not add the columns
  // twice.
  if (!ATable || ATable->FieldDefs()->Count() > 0) return;
  // The order of the fields matters: LoadSeriesTable addresses the columns by position when it
  // applies formulas, VALUE as 1 and ANGLE as 3, counted from 0.
  ATable->FieldDefs()->AddTypedField(QStringLiteral("DEPTH"), QString(), vardft_Double, 10);
  ATable->FieldDefs()->AddTypedField(QStringLiteral("VALUE"), QString(), vardft_Text, 40);
  ATable->FieldDefs()->AddTypedField(QStringLiteral("MACRO"), QString(), vardft_Text, 254);
  ATable->FieldDefs()->AddTypedField(QStringLiteral("ANGLE"), QString(), vardft_Double, 10);
}

TVClass_VardokObject* StoredObject(const TVClass_LoadedVardokObject* ALoaded) {
  return ALoaded ? ALoaded->LoadedObject : nullptr;
}

}  // namespace

TVClass_VardokObject* TVClass_DrawDataSequence::SeriesObject(qint32 AIndex) const {
  return StoredObject(DATA_GetObject(AIndex));
}

// Tells whether the object has a stored sequence registered that some series here asks for, as its
// first or its linked parameter. It looks at all series and not just the one being loaded, so a
// single match is enough for LoadSeriesTable to have sequences read.
bool TVClass_DrawDataSequence::UseLocSondData(TVClass_VardokObject* AObject) const {
  const TVClass_DataSeqSeries* series = Series();
  if (!AObject || !series) return false;
  for (qint32 i = 0; i < series->Count(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    if (!s) continue;
    if (AObject->DATASEQ_IsRegistered(s->GetFinalFirstParamName(AObject))) return true;
    const TVClass_DataSeqLink* link = s->Graphic() ? s->Graphic()->Link() : nullptr;
    if (link && link->HasUseFullLink() && AObject->DATASEQ_IsRegistered(s->GetFinalSecondParamName(AObject)))
      return true;
  }
  return false;
}

TVClass_VardokObjectGraphics* TVClass_DrawDataSequence::ObjectGraphics(std::unique_ptr<TV_Vardok>& ALocal) const {
  // The preparer holds no state: the frame's one when it has one, else one for this call.
  auto* graphics = dynamic_cast<TVClass_VardokObjectGraphics*>(CALC_GetVardokObjectGraphics());
  if (graphics) return graphics;
  // ALocal owns the new object and the plain pointer returned merely refers to it, so the caller
  // must keep ALocal alive for as long as it uses the result.
  ALocal = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
  return static_cast<TVClass_VardokObjectGraphics*>(ALocal.get());
}

// Fills ATarget for a parameter that the object does not hold as a stored sequence. The kind of
// source is derived from the parameter name. A missing measurement list, data type or query leaves
// the table with its fields but without rows.
void TVClass_DrawDataSequence::BuildSourceTable(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject,
                                                qint32 AObjectIndex, const TVClass_DataSeqParam* AParam,
                                                const QString& AName, TVClass_Table* ATarget, bool AWithAngle) {
  std::unique_ptr<TV_Vardok> local;
  TVClass_VardokObjectGraphics* graphics = ObjectGraphics(local);
  const TSV_DataSequenceSource source = AParam->DataSequenceSource(AName);
  // Kept as a lambda because the sample ids are needed for two of the sources only; the others do
  // not pay for collecting them.
  auto sampleINVIDs = [&] {
    QStringList invids;
    AObject->INVID_PrepareINVIDs(9, QString(), AParam->Probenarten(), AParam->ProbenartenField(),
                                 AParam->ProbenartenExl(), QString(), invids);
    return invids;
  };
  const TVClass_DataSeqGraphic* g = ASerie->Graphic();
  switch (source) {
    case dsqsource_Samples:
      graphics->DATASEQ_CreateFromSamples(AObject, AName, sampleINVIDs(), AParam->PunktDarstellung(), ATarget);
      break;
    case dsqsource_Layers: graphics->DATASEQ_CreateFromLayers(AObject, AName, ATarget); break;
    case dsqsource_GeneralData: graphics->DATASEQ_CreateFromGenData(AObject, AName, ATarget); break;
    case dsqsource_MESSamples:
    case dsqsource_MESObject:
    // The three measurement sources share this path and differ only in the ids they load for:
    // those of the samples, of the filters or of the object itself.
    case dsqsource_MESFilters: {
      TVClass_MesdataInvidList* list = DATA_GetMesData();
      const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
      QString param;
      const TVClass_MeasurementDataType* type =
          description ? description->COMPLEX_HasSndMesParam(AName, param) : nullptr;
      if (!list || !type) break;
      // Macro and angle belong to the series' main parameter. The linked parameter is loaded with
      // AWithAngle false and so gets neither.
      const QString macro = AWithAngle && g && g->Tabelle() ? g->Tabelle()->OptionalMacro() : QString();
      const TVClass_AngleParam* angle = AWithAngle && g ? g->AngleParam() : nullptr;
      const QString angleName = angle ? ASerie->GetFinalParamName(angle->Title(), AObject) : QString();
      QStringList dataTypes{type->Descriptor()};
      // The macro may refer to further data types, so it is searched before loading and its types
      // join the one of the parameter.
      StrCollectDollarPrefixes(macro, dataTypes);
      QStringList invids;
      if (source == dsqsource_MESSamples)
        invids = sampleINVIDs();
      else if (source == dsqsource_MESFilters)
        AObject->INVID_PrepareINVIDs(AObject->WELL_GetFILTabType(), invids);
      else
        invids = QStringList{AObject->GetParams()->INVID()};
      // The measurements have to be loaded before MakeMesSondi builds rows from the list, and both
      // calls must get the same ids and data types.
      DATA_LoadMessData(invids, dataTypes);
      list->MakeMesSondi(AObject, AName, AParam->DepthFieldName(), AParam->INVZBEGFieldName(), angleName, macro,
                         source, invids, dataTypes, AParam->PreSelection(), AParam->PunktDarstellung(), ATarget,
                         g ? g->DrawType() : dsqdt_Curve);
      break;
    }
    case dsqsource_Query: {
      TVClass_MesdataInvidList* list = DATA_GetMesData();
      TVClass_VQSingleQuery* query = DATA_GetSourceQuery(AParam->QueryName());
      if (!list || !query) break;
      QString objectID;
      QString mesPointID;
      // Index 0 means every frame object (or the first), as everywhere else: the query is asked
      // for the object being loaded, never for object -1.
      const qint32 frameObject = AParam->MFrameObjIndex() == 0 ? AObjectIndex : qint32(AParam->MFrameObjIndex()) - 1;
      // MFrameObjIndex counts from 1, the frame's objects from 0: a setting of 3 asks for object
      // 2.
      DATA_GetFrameObjectInfo(frameObject, objectID, mesPointID);
      // A frame object bound to a measuring point is queried as that point.
      const TVQResultObjectType kind = mesPointID.isEmpty() ? tmofot_location : tmofot_mespoint;
      const QString id = mesPointID.isEmpty() ? objectID : mesPointID;
      // The result must have been requested before MakeQuerySondi reads it. Both calls take the
      // same kind and id, as otherwise the rows would be looked up under a different key from the
      // one they were fetched for.
      DATA_FrameQueryResultNeeded(query, kind, id, nullptr, false);
      // A parameter that sits inside a link is the second one of its series. It passes no legend
      // macros, so the legend text is taken from the main parameter alone.
      const bool linked = AParam->GetParentClass(TVClass_DataSeqLink::StaticClass()) != nullptr;
      list->MakeQuerySondi(AObject, query, kind, id, AParam->ParamName(), AParam->DepthFieldName(),
                           AParam->INVZBEGFieldName(), AWithAngle && g && g->Tabelle() ? g->Tabelle()->OptionalMacro()
                                                                                       : QString(),
                           source, AParam->PreSelection(), linked ? nullptr : ASerie->LegendMacros(), ATarget);
      break;
    }
    // A stored sequence the object lacks leaves the table empty.
    default: break;
  }
}

// Fills one table in a fixed order: create the fields, let the object read its sequences, copy a
// stored sequence or build the rows from another source, then apply the formulas. Null arguments
// end it without a change.
void TVClass_DrawDataSequence::LoadSeriesTable(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject,
                                               qint32 AObjectIndex, const TVClass_DataSeqParam* AParam,
                                               const QString& AName, TVClass_Table* ATarget, bool AWithAngle) {
  if (!ASerie || !AObject || !AParam || !ATarget) return;
  PrepareLoadTable(ATarget);
  // An object loaded without its sequences reads them now; a colour legend may name any of them.
  if (TVClass_Database* database = GetDATA_Database(); database && UseLocSondData(AObject)) {
    std::unique_ptr<TV_Vardok> local;
    const TVClass_DataSeqCurveLegend* legend =
        ASerie->Graphic() && ASerie->Graphic()->Curve() ? ASerie->Graphic()->Curve()->CurveLegend() : nullptr;
    // With a colour legend parameter set, the name is replaced by null in the call below, so the
    // reading is not limited to the sequence being loaded.
    const bool all = legend && !legend->DataSequenceParam().isEmpty();
    ObjectGraphics(local)->DATASEQ_CheckLoadData(AObject, database, INFO_IsPartOfSFrame(), INFO_UnitSystem(),
                                                 all ? nullptr : &AName);
  }
  // Stored sequences are read from the object's own tables; the object keeps
  // them once loaded, so a new calculation finds them again.
  if (const TVClass_Table* table = AObject->DATASEQ_FindTableByName(AName)) {
    ASerie->AddValuesFromSndTable(ATarget, AObject, table, AParam->PreSelection());
  } else {
    BuildSourceTable(ASerie, AObject, AObjectIndex, AParam, AName, ATarget, AWithAngle);
  }
  // Formulas run last because they work on the rows now in the table, whichever way these got
  // there. A formula of blanks counts as none. The angle formula is skipped for a linked
  // parameter.
  if (!AParam->Formel().trimmed().isEmpty()) ATarget->CalculateSimpleParamFormel(AParam->Formel(), 1);
  const TVClass_AngleParam* angle = AWithAngle && ASerie->Graphic() ? ASerie->Graphic()->AngleParam() : nullptr;
  if (angle && !angle->Formula().trimmed().isEmpty()) ATarget->CalculateSimpleParamFormel(angle->Formula(), 3);
}

// Creates the series' entry for one object and fills its two tables, the main values with their
// angle and, if a full link is in use, the linked values without one. The object's id is stored
// with the entry; CheckLegendChart uses it to find the object again.
void TVClass_DrawDataSequence::LoadObjectData(TVClass_DataSeqSerie* ASerie, TVClass_VardokObject* AObject,
                                              qint32 AObjectIndex, const QString& AParamName, double AElevation) {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject(AObjectIndex);
  TDataSequenceObjectData* data =
      ASerie->SeriesData()->AddObjectData(loaded ? loaded->ObjectINVID() : QString(), AElevation);
  LoadSeriesTable(ASerie, AObject, AObjectIndex, ASerie->ParamDef(), AParamName, data->LoadedData.get(), true);
  const TVClass_DataSeqLink* link = ASerie->Graphic() ? ASerie->Graphic()->Link() : nullptr;
  if (link && link->HasUseFullLink())
    LoadSeriesTable(ASerie, AObject, AObjectIndex, link->ParamDef(), ASerie->GetFinalSecondParamName(AObject),
                    data->LinkedData.get(), false);
}

void TVClass_DrawDataSequence::LoadSerie(TVClass_DataSeqSerie* ASerie) {
  if (!ASerie || !ASerie->ParamDef()) return;
  if (ASerie->ShowAllMFrameObjects()) {
    for (qint32 i = 0; i < GetDATA_ObjectCount(); ++i) {
      // An abort is noticed between two objects. What has been loaded up to then stays in the
      // series.
      if (GlobalAbortFlag.load()) break;
      TVClass_VardokObject* object = SeriesObject(i);
      if (!object) continue;
      // No null test is needed here: SeriesObject(i) goes through the same DATA_GetObject(i) and
      // returns null if that is null.
      const TVClass_LoadedVardokObject* loaded = DATA_GetObject(i);
      LoadObjectData(ASerie, object, i, ASerie->GetFinalParamName(ASerie->ParamDef()->ParamName(), object),
                     loaded->Elevation());
    }
    return;
  }
  // Without all frame objects, both 0 and 1 mean the first object, and 3 means index 2. An index
  // for which no object is found leaves the series empty.
  const qint32 index = ASerie->MFrameObjIndex() == 0 ? 0 : ASerie->MFrameObjIndex() - 1;
  TVClass_VardokObject* object = SeriesObject(index);
  if (!object) return;
  LoadObjectData(ASerie, object, index, ASerie->GetFinalFirstParamName(object), DATA_GetObject(index)->Elevation());
}

// Assigns the legend to the pictures of the series, from a linked chart, from the series' own
// legend or both. It needs finished pictures and does nothing without them.
void TVClass_DrawDataSequence::CheckLegendChart(TVClass_DataSeqSerie* ASerie) {
  TSVO_DataSeqPics* pics = ASerie ? ASerie->SeriesData()->GetMasterSONPics() : nullptr;
  if (!pics) return;
  // The link is used only if it leads to a chart element of the matching ident. ChartSerie counts
  // from 1 and is passed on counted from 0, so 2 becomes 1.
  if (ASerie->UseChartLegend())
    if (TVClass_GraphicElementar* chart = Link_GetLinkToElementar();
        chart && chart->Basic() && chart->Basic()->Ident() == VLOT_DrawVDChart)
      chart->CalculateLegend(qint32(ASerie->Graphic()->Curve()->CurveLegend()->ChartSerie()) - 1, pics);
  if (ASerie->UseSeriesLegend()) {
    // The series legend needs the object its master data came from. That object is found by its
    // stored id; if no loaded object has it, the first object is used.
    const TDataSequenceObjectData* first = ASerie->SeriesData()->GetMasterObjectData();
    for (qint32 i = 0; first && i < GetDATA_ObjectCount(); ++i)
      if (const TVClass_LoadedVardokObject* o = DATA_GetObject(i); o && o->ObjectINVID() == first->INVID) {
        ASerie->CalculateSeriesLegend(o->LoadedObject);
        return;
      }
    ASerie->CalculateSeriesLegend(SeriesObject(0));
  }
}

// Rebuilds the pictures from scratch. First come the loading of all series and the depth range,
// then the pictures and at the end the steps that look across series. Old pictures are cleared
// even when the method then stops for lack of settings or objects.
void TVClass_DrawDataSequence::CreateElementPictures() {
  FPageCache.reset();
  ClearElementPictures();
  TVClass_ScaleParams* scale = INFO_GetScaleParams();
  TVClass_DataSeq* p = SOParams();
  TVClass_DataSeqSeries* series = Series();
  if (!scale || !p || !series) return;
  ParamAxisChange();
  if (GetDATA_ObjectCount() == 0) return;
  for (qint32 i = 0; i < series->Count(); ++i)
    if (TVClass_DataSeqSerie* s = series->Serie(i)) {
      s->ClearPictures();
      LoadSerie(s);
    }
  double minDepth = 0;
  double maxDepth = 0;
  // All series are loaded before this point because the range spans them together. It feeds the
  // scale and also serves as the lower end for series based on general data.
  series->CalculateMinMaxDepth(minDepth, maxDepth);
  // A scale that starts on the data takes over the data's range, for example 2.5 to 14, unless the
  // data begin above 0. This has to come before autoRange is worked out and RangeFinalFrom is read
  // below.
  if (scale->StartOnDataSequence() && CompareReals(minDepth, 0) >= 0) {
    scale->SetRangeFrom(minDepth);
    scale->SetRangeTo(maxDepth);
    scale->SetAutoRange(false);
  }
  // The cached object is dropped so that StatisticMaster() looks it up again among the objects now
  // loaded.
  FStatisticMasterSV = nullptr;
  const TVClass_DataSeqSeriesExtOptions* ext = p->DrawSeries() ? p->DrawSeries()->SeriesExtOptions() : nullptr;
  const bool autoRange = scale->UserBreak() || scale->AutoRange();
  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_DataSeqSerie* s = series->Serie(i);
    if (!s) continue;
    auto& objects = s->SeriesData()->ObjectData;
    // A series for a single object uses its first entry. The minimum also covers an entry list
    // that is empty after a failed load, which gives 0 rounds.
    const qint32 count = s->ShowAllMFrameObjects() ? objects.Count() : std::min<qint32>(objects.Count(), 1);
    for (qint32 k = 0; k < count; ++k) {
      TDataSequenceObjectData* data = objects.At(k);
      if (s->IsBasedOnGeneralData()) data->SetGeneralDataMaxDepth(maxDepth);
      // The gap treatment runs only on pictures that CalcSONPic reports as calculated. Without
      // extended options cutting is off and the distance is 0.
      if (s->CalcSONPic(data, scale->RangeFinalFrom(), scale->RangeFinalTo(), autoRange))
        s->SchneideLeerStellen(data->SONPics.get(), ext && ext->CutCurve(), ext ? ext->CutCurveDistance() : 0);
      // The legend is settled once for a series, as soon as its first object has pictures, and not
      // again for its further objects.
      if (k == 0) CheckLegendChart(s);
      // The two corrections do not exclude each other. With both settings on, the pictures are
      // recalculated twice, first with the angle factor and then with the scale factor.
      if (scale->UseAngleInGraphic()) data->SONPics->RecalcBoreholeAngle(scale->AngleFactor);
      if (scale->UseFactor()) data->SONPics->RecalcBoreholeAngle(scale->ScaleFactor());
    }
  }
  double maxElevation = 0;
  if (DATA_MFrameUseElevation(maxElevation)) series->CalcElevations(maxElevation);
  const TVClass_DataSeqSeriesOptions* options = p->DrawSeries() ? p->DrawSeries()->SeriesOptions() : nullptr;
  if (options && options->DrawStapel()) series->CalcStapel(options->Stapel100());
  // Runs after elevations and stacking, so that the value range is taken from the series as those
  // two steps leave them. PrepareCalculation later scales the axis to this range.
  series->CalcMinMaxValues();
  LEGEND_FinalCalculation();
}

// ---- Calculation
// ---------------------------------------------------------------------------------------

qint32 TVClass_DrawDataSequence::CalculateBasePY(const TWO_System& World) {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_DataSeqCaption* caption = p && p->Layout() ? p->Layout()->SeqCaption() : nullptr;
  TVClass_Font* captionFont = caption ? caption->Schriftart() : nullptr;
  qint32 x = 0;
  qint32 h = 0;
  // A capital and a letter with a descender give the full line height, whatever the caption really
  // says.
  if (captionFont) captionFont->GetTextExtend(World, QStringLiteral("Wq"), x, h);
  const TVClass_DataSeqSeries* series = Series();
  if (HasPict() && captionFont && captionFont->FontAngle() != 0 && caption->DrawCaption()) {
    // A turned caption needs the room of its longest text.
    for (qint32 i = 0; i < series->Count(); ++i) {
      const TVClass_DataSeqSerie* s = series->Serie(i);
      if (!s) continue;
      // The caption text can depend on the object, so the one this series refers to is used, with
      // 0 and 1 both standing for the first.
      const qint32 index = s->MFrameObjIndex() == 0 ? 0 : s->MFrameObjIndex() - 1;
      qint32 w = 0;
      qint32 th = 0;
      captionFont->GetTextExtendAngle(World, s->GetCaptionParamName(SeriesObject(index)), w, th);
      RealMLineTextXWide = std::max(RealMLineTextXWide, w);
      h = std::max(h, th);
    }
  }
  // Stored as well as returned in the sum, so the height of the caption area is known apart from
  // the rest of the base.
  CaptionPlaceHigh = h;
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  qint32 eight = 0;
  if (TVClass_Font* f = axis && axis->Beschriftung() ? axis->Beschriftung()->Schriftart() : nullptr)
    f->GetTextExtend(World, QStringLiteral("8"), x, eight);
  const TVClass_AxisGraphic* look = axis ? axis->Darstellung() : nullptr;
  return h + 20 + eight + LongestTick(look ? look->TopLeft() : nullptr) + 10;
}

// Runs the calculation and then sets the inner and world coordinates. The current screen rectangle
// is registered for refresh first, before the calculation can change the element's size.
void TVClass_DrawDataSequence::CalcDraw(TVDeviceContext* CalcDC) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  AddRectToUpdNew(ScreenRefreshRectangle);
  FPageCache.reset();
  DoCalculation(CalcDC, false);
  // An element with an empty grid has no pictures, so its layout is done here. CalcOK has to be
  // set on success, because DrawToDevice draws the element only then. The vertical base is
  // corrected only when the horizontal layout succeeded.
  if (CheckDrawWithOutData()) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const quint8 code = PrepareCalculation(world);
    if (code == 0) CorrectBasePY(world);
    CalcOK = code == 0;
  }
  InnerBottom = b->YWide();
  CalcWorldCoord();
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(IsMaster ? VLPU_Master : VLPU_NoMaster);
}

// The arguments are not used. Setting the beginning to the end leaves an empty text range, and the
// place is reported as found.
bool TVClass_DrawDataSequence::CalculatePlace(TVDeviceContext*, const TWO_System&, qint32, double, qint32&) {
  ScreenActTextBegin = ScreenActTextEnd;
  return true;
}

// Takes the depth unit from the first series that can settle it, reading it from the depth field
// of the table its values come from. If no unit is found the answer is "m".
QString TVClass_DrawDataSequence::INFO_GetDepthUnitSymbol() const {
  const TVClass_DataSeqSeries* series = Series();
  const QString unitSystem = INFO_UnitSystem();
  auto depthUnit = [&](const TVClass_Table* ATable) -> QString {
    const TVClass_TableStructure* st = ATable ? ATable->TableStructure() : nullptr;
    const TVClass_FieldDef* f = st ? st->GetDepthToFld() : nullptr;
    return f ? f->GetUnitSymbol(FieldUnitSystemUnit, unitSystem) : QString();
  };
  QString unit;
  for (qint32 i = 0; series && i < series->Count() && unit.isEmpty(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    const TVClass_DataSeqParam* param = s ? s->ParamDef() : nullptr;
    const qint32 index = s && s->MFrameObjIndex() > 0 ? s->MFrameObjIndex() - 1 : 0;
    TVClass_VardokObject* object = SeriesObject(index);
    if (!param || !object) continue;
    // A depth field named in the parameter settles the question. If that field cannot be found the
    // loop still ends here, and the default unit applies.
    if (!param->DepthFieldName().isEmpty()) {
      const TVClass_Table* samples = object->TABLES_FindTableByType(9);
      const TVClass_TableStructure* st = samples ? samples->TableStructure() : nullptr;
      const TVClass_FieldDef* f = st ? st->FieldDefs()->FindFieldDef(param->DepthFieldName()) : nullptr;
      unit = f ? f->GetUnitSymbol(FieldUnitSystemUnit, unitSystem) : QString();
      break;
    }
    const QString name = s->GetFinalFirstParamName(object);
    switch (param->DataSequenceSource(name)) {
      case dsqsource_DataSequence:
        // An object without this sequence leaves the question to the next series.
        if (const TVClass_Table* t = object->DATASEQ_FindTableByName(name)) unit = depthUnit(t);
        // This continue leaves the switch and goes on to the next series; the loop condition ends
        // the search if a unit was found. The break in the other cases reaches the one after the
        // switch, which ends the loop even with an empty unit.
        continue;
      case dsqsource_Layers:
        unit = depthUnit(object->TABLES_FindTable(TVClass_DataSeqSerie::GetLayerTabName(name)));
        break;
      case dsqsource_MESFilters:
        unit = depthUnit(object->TABLES_FindTableByType(object->WELL_GetFILTabType()));
        break;
      case dsqsource_Samples:
      case dsqsource_MESSamples:
      case dsqsource_MESObject:
        unit = depthUnit(object->TABLES_FindTableByType(9));
        break;
      default:
        break;
    }
    break;
  }
  return unit.isEmpty() ? QStringLiteral("m") : unit;
}

// Finds the greatest depth from the objects' tables and not from the pictures, so unlike
// GetMaxTiefe it needs no finished calculation. Sources without a case below add nothing, and the
// result is never less than 0.
double TVClass_DrawDataSequence::GetMaxTiefeParams() const {
  const TVClass_DataSeqSeries* series = Series();
  double result = 0;
  for (qint32 i = 0; series && i < series->Count(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    const TVClass_DataSeqParam* param = s ? s->ParamDef() : nullptr;
    // An index of 0 is read as the first object, so a series that shows all frame objects with
    // that setting is judged by the first one here.
    const qint32 index = s && s->MFrameObjIndex() > 0 ? s->MFrameObjIndex() - 1 : 0;
    TVClass_VardokObject* object = SeriesObject(index);
    if (!param || !object) continue;
    const QString name = s->GetFinalFirstParamName(object);
    double depth = 0;
    switch (param->DataSequenceSource(name)) {
      case dsqsource_DataSequence:
        if (const TVClass_Table* t = object->DATASEQ_FindTableByName(name)) depth = object->TABLES_GetMaxTableDepth(t);
        break;
      case dsqsource_Samples:
      case dsqsource_MESSamples:
        depth = object->TABLES_GetMaxTableDepth(9);
        break;
      case dsqsource_Layers:
        depth = object->TABLES_GetMaxTableDepth(TVClass_DataSeqSerie::GetLayerTabName(name));
        break;
      case dsqsource_MESFilters:
        depth = object->TABLES_GetMaxTableDepth(object->WELL_GetFILTabType());
        break;
      default:
        break;
    }
    result = std::max(result, depth);
  }
  return result;
}

// Looks up the first object on demand and keeps it. CreateElementPictures clears the pointer on
// each new calculation that gets as far as the depth range. The pointer is not owned here.
TVClass_VardokObject* TVClass_DrawDataSequence::StatisticMaster() {
  if (!FStatisticMasterSV) FStatisticMasterSV = SeriesObject(0);
  return FStatisticMasterSV;
}

void TVClass_DrawDataSequence::AddGroundUnitData(TVClass_Table* ADataTable, TVClass_Table* ADepthTable,
                                                 const QString& GroundUnitField) {
  if (TVClass_VardokObject* o = StatisticMaster()) o->LAYERS_AddGroundUnitData(ADataTable, ADepthTable, GroundUnitField);
}

// Without an object both depths keep the values the caller put in, so they should be initialised
// before the call.
void TVClass_DrawDataSequence::GetSVMinMaxDepth(double& AMinDepth, double& AMaxDepth) {
  if (TVClass_VardokObject* o = StatisticMaster()) o->LAYERS_UGL_GetMinMaxDepth(AMinDepth, AMaxDepth);
}

// Turns a position in the element into one relative to its base point: PosPX 150 with BasePX 60
// gives AX 90. Points to the left of or above the base become negative.
void TVClass_DrawDataSequence::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  const TVClass_GraphicBasic* b = Basic();
  AX = PosPX - (b ? b->BasePX() : 0);
  AY = PosPY - (b ? b->BasePY() : 0);
}

// ---- Drawing
// -------------------------------------------------------------------------------------------

void TVClass_DrawDataSequence::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                            TVL_DrawOptions& DrawOpt) {
  if (CalcOK) {
    EMFDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (!DrawDC || !DrawOptionsShowNoData(DrawOpt)) return;
  const bool hasObject = GetDATA_ObjectCount() > 0;
  if (!hasObject) {
    DrawErrorFaks(DrawDC, World, 0xFF0000);
  } else if (HasPict() && CalcError != 12) {
    DrawErrorFaks(DrawDC, World, 0x0000FF);
  } else if (!ElementInSectionObjectLayer()) {
    DrawErrorFaks(DrawDC, World, 0xFF00FF);
  }
}

// ---- Legend
// ---------------------------------------------------------------------------------------------

void TVClass_DrawDataSequence::ExpandLegendMacros(TVClass_DataSeqSerie* ASerie) {
  TVClass_LegendMacros* macros = ASerie ? ASerie->LegendMacros() : nullptr;
  TVClass_DataSeqParam* param = ASerie ? ASerie->ParamDef() : nullptr;
  // Parameters from a query are left out: their legend macros were handed to MakeQuerySondi while
  // loading, and starting over from the macro here would discard that text.
  if (!macros || !param || param->ParamFromQuery()) return;
  const qint32 index = ASerie->MFrameObjIndex() == 0 ? 0 : ASerie->MFrameObjIndex() - 1;
  TVClass_VardokObject* object = SeriesObject(index);
  const QString unitSystem = INFO_UnitSystem();
  for (qint32 i = 0; i < macros->Count(); ++i) {
    TVClass_LegendMacro* m = macros->Item(i);
    if (!m) continue;
    // Starts from the macro itself each time, so a repeated calculation does not work on text that
    // has already been replaced. Without an object the macro stays as the text.
    m->LegendText = m->GetMacro();
    if (!object) continue;
    const QString name = ASerie->GetFinalFirstParamName(object);
    // Has to come before ParamUnit() is read below, because it prepares the unit for this object
    // and unit system.
    ASerie->PrepareParamDefUnit(unitSystem, object);
    QString longName;
    // Short name and unit start with the parameter's own values and are replaced only if a field
    // is found. The long name starts empty, so its placeholder then vanishes from the text.
    QString shortName = param->ParamNameDisplayName();
    QString unit = param->ParamUnit();
    auto fromStructure = [&](const TVClass_TableStructure* AStructure, const QString& ALong) {
      const TVClass_FieldDef* f = AStructure ? AStructure->FieldDefs()->FindFieldDefLong(ALong) : nullptr;
      if (!f) return;
      longName = f->Field_Long();
      shortName = f->Field_Name();
      unit = f->Field_Unit();
    };
    if (object->DATASEQ_FindTableByName(name)) {
      longName = name;
    } else if (name.startsWith(QStringLiteral("-> "))) {
      const TVClass_Table* samples = object->TABLES_FindTableByType(9);
      // The prefix is three characters long, so "-> Density" looks for a field with the long name
      // "Density".
      fromStructure(samples ? samples->TableStructure() : nullptr, name.mid(3));
    } else if (name.startsWith(QStringLiteral("-|  "))) {
      const TVClass_Table* layers = object->TABLES_FindTable(TVClass_DataSeqSerie::GetLayerTabName(name));
      // The field name is what follows the first colon, so "-|  Table: Colour" gives "Colour". The
      // table itself is found from the whole name.
      fromStructure(layers ? layers->TableStructure() : nullptr, name.section(QLatin1Char(':'), 1).trimmed());
    } else if (name.startsWith(QStringLiteral("-}  ")) || name.startsWith(QStringLiteral("-;  ")) ||
               name.startsWith(QStringLiteral("-:  "))) {
      // A measurement parameter names a field of its data type.
      QString paramText;
      const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
      const TVClass_MeasurementDataType* type = description ? description->COMPLEX_HasSndMesParam(name, paramText) : nullptr;
      // A text such as "Metals: Copper" is cut to "Copper"; without a colon the text is used as a
      // whole.
      const qint32 colon = paramText.indexOf(QLatin1Char(':'));
      if (const TVClass_FieldDef* f =
              type ? type->MESPARAM_DATTYPE_FindFieldDef(colon < 0 ? paramText : paramText.mid(colon + 1).trimmed())
                   : nullptr) {
        longName = f->Field_Long();
        shortName = f->Field_Name();
        unit = f->Field_Unit();
      }
    }
    static const char* const kPlaceholders[] = {"$%MESPARAMLONG$", "$%MESPARAMSHORT$", "$%MESPARAMUNIT$"};
    // Must stay in the same order as the placeholders above, since the loop pairs the two arrays
    // by index.
    const QString values[] = {longName, shortName, unit};
    // With the short name "Cu" and the unit "mg/l", "$%MESPARAMSHORT$ [$%MESPARAMUNIT$]" becomes
    // "Cu [mg/l]". This is done before the translation, which then gets the text with the
    // parameter values already in it.
    for (qint32 k = 0; k < 3; ++k)
      m->LegendText.replace(QLatin1String(kPlaceholders[k]), values[k], Qt::CaseInsensitive);
    // A macro's translation setting of 0 means that the current language applies.
    const qint32 language = m->Translation() != 0 ? m->Translation() : CurrentTranslateLanguage.load();
    m->LegendText = object->TRANSLATE_GeneralData(m->LegendText, language, unitSystem,
                                                  TSVO_TransOpts{to_UseChar13});
  }
}

// Rebuilds the legend entries, one for each series that has master pictures. Earlier entries are
// freed first, so repeated calculations do not pile them up. The pictures must be finished, which
// is why CreateElementPictures calls this last.
void TVClass_DrawDataSequence::LEGEND_FinalCalculation() {
  if (!FLegendItems) return;
  FLegendItems->FreeAll();
  TVClass_DataSeqSeries* series = Series();
  for (qint32 i = 0; series && i < series->Count(); ++i) {
    TVClass_DataSeqSerie* s = series->Serie(i);
    if (!s || !s->SeriesData()->GetMasterSONPics()) continue;
    // The macros are expanded before the entry is added, because GetMasterLegendText() is read in
    // the next statement.
    ExpandLegendMacros(s);
    TVClass_LegendItem* item =
        FLegendItems->AddItem(s->LegendMacros() ? s->LegendMacros()->GetMasterLegendText() : QString(), legit_NotSpecified);
    const TVClass_DataSeqGraphic* g = s->Graphic();
    // An entry whose series has no graphic settings stays in the legend with its text but without
    // a symbol.
    if (!item || !g) continue;
    const TVClass_SignOutLine* curve = g->Curve() ? g->Curve()->SignOutLine() : nullptr;
    // The symbol follows the way the series is drawn: a curve and a bar use the same outline in
    // different forms, a table shows its separating line, and a curve with symbols gets both parts
    // in one entry.
    switch (g->DrawType()) {
      case dsqdt_Curve:
        if (curve) item->AddCurveLegendSymbol(*curve);
        break;
      case dsqdt_bar:
        if (curve) item->AddSignOutLineFromSignOutLine(*curve);
        break;
      case dsqdt_table:
        if (g->Tabelle() && g->Tabelle()->Zwischenlinie()) item->AddLineLegendSymbol(*g->Tabelle()->Zwischenlinie());
        break;
      case dsqdt_symbols:
        if (g->Symbol()) item->AddSymbolLegendSymbol(*g->Symbol());
        break;
      case dsqdt_CurveSymbols:
        if (curve) item->AddCurveLegendSymbol(*curve);
        if (g->Symbol()) item->AddSymbolLegendSymbol(*g->Symbol());
        break;
    }
  }
}
