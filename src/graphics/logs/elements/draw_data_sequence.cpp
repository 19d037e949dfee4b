#include "graphics/logs/elements/draw_data_sequence.h"

#include <algorithm>
#include <climits>

#include "core/real_numbers.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/log_element_names.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawDataSequence, TVClass_GraphicElementar, 138,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "SOParams", "TVClass_DataSeq"})

void TVClass_DrawDataSequence::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_DataSeq>(2, 2);
}

void TVClass_DrawDataSequence::AfterInitProperties() {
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

TVClass_ValueAxisParams* TVClass_DrawDataSequence::QView_RangeAxis(
    const TVClass_QVC_DataSeqRangeSelElement* AConfig) const {
  const TVClass_QVC_ElementReference* ref = AConfig ? AConfig->FQVC_ElementReference() : nullptr;
  if (!ref || ref->FElementarReference != this) return nullptr;
  const TVClass_DataSeq* p = SOParams();
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  if (!axis) return nullptr;
  const TVClass_DataSeqSeries* series = Series();
  if (ref->FDetailReference && series && series->Contains(ref->FDetailReference))
    return static_cast<TVClass_DataSeqSerie*>(ref->FDetailReference)->ParamAxisSerie();
  return axis->Skala();
}

bool TVClass_DrawDataSequence::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_DataSeqRangeSelElement*>(AConfig);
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
  ParamAxisChange();
  CalcDrawCanvas();
}

bool TVClass_DrawDataSequence::QView_HasQVSelectors() const { return QView_HasQVSelectors(nullptr, nullptr); }

bool TVClass_DrawDataSequence::QView_HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const {
  const TVClass_DataSeqSeries* series = Series();
  return series && series->HasQVSelectors(AList, AObjects);
}

bool TVClass_DrawDataSequence::QView_SelectorParamChange(TV_Vardok* ASelector) {
  const auto* config = dynamic_cast<const TVClass_QVC_SelectionSelElement*>(ASelector);
  return config && QView_SelectorParamChange(config->SelectorName(), config->Param());
}

bool TVClass_DrawDataSequence::QView_SelectorParamChange(const QString& ASelectorName, const QString& ASelectorParam) {
  TVClass_DataSeqSeries* series = Series();
  return series && series->HasChangedQVSelectors(ASelectorName, ASelectorParam);
}

TVClass_ValueAxisParams* TVClass_DrawDataSequence::GetMainValueAxisParams() const {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_ValueAxis* axis = p ? p->ParameterAchse() : nullptr;
  const TVClass_DataSeqSeries* series = Series();
  if (axis && (axis->UseMasterSkala() || !series || series->Count() == 0)) return axis->Skala();
  return series && series->Serie(0) ? series->Serie(0)->ParamAxisSerie() : nullptr;
}

void TVClass_DrawDataSequence::GetDataSeqValueRange(double& Von, double& Bis) const {
  const TVClass_DataSeqSeries* series = Series();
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

double TVClass_DrawDataSequence::PictLG(qint32 AIndex) const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && AIndex >= 0 && AIndex < pics->Count() ? pics->Item(AIndex)->LG : 0;
}

double TVClass_DrawDataSequence::PictHG(qint32 AIndex) const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && AIndex >= 0 && AIndex < pics->Count() ? pics->Item(AIndex)->HG : 0;
}

double TVClass_DrawDataSequence::GetMaxTiefe() const {
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  return pics && pics->Last() ? pics->Last()->LG : 0;
}

void TVClass_DrawDataSequence::ClearElementPictures() {
  if (TVClass_DataSeqSeries* series = Series()) series->ClearSeriesPictures();
}

bool TVClass_DrawDataSequence::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  ObjXWide = std::max(AUserWide == -1 ? 500 : AUserWide, 50);
  if (!HasPict()) return false;
  const double from = scale->AutoRange() ? 0 : scale->RangeFrom();
  const double to = scale->AutoRange() ? GetMaxTiefe() : scale->RangeTo();
  qint64 b = 0;
  qint64 e = 0;
  if (TryRound(from, b) && TryRound(to, e)) {
    ObjYBeg = qint32(std::clamp<qint64>(b, INT32_MIN, INT32_MAX));
    ObjYEnd = qint32(std::clamp<qint64>(e, INT32_MIN, INT32_MAX));
  }
  return true;
}

QString TVClass_DrawDataSequence::GetEmptyParameterTVName() const {
  return QStringLiteral("(") + GetMsgText(1038) + QStringLiteral(")");
}

bool TVClass_DrawDataSequence::INFO_ElementDrawAllMFrameSeries() const {
  return Series() && Series()->HasAllMFrameSeries();
}

QString TVClass_DrawDataSequence::GetLink_LinkToName() const {
  const TVClass_DataSeqSeries* series = Series();
  for (qint32 i = 0; series && i < series->Count(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    if (s && s->UseChartLegend()) return s->Graphic()->Curve()->CurveLegend()->ChartName();
  }
  return QString();
}

bool TVClass_DrawDataSequence::Link_IsLinkedTo(const QString& ACompareName) const {
  return !ACompareName.isEmpty() && Series() && Series()->IsLinkedTo(ACompareName);
}

void TVClass_DrawDataSequence::LoadSgnSymTabs(const QString& ASignTab) {
  if (TVClass_DataSeq* p = SOParams()) p->LoadSgnSymTabs(ASignTab);
}

void TVClass_DrawDataSequence::GetSumAndMae(double& SumM, double& Maecht) const {
  SumM = 0;
  Maecht = 0;
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  const TSVO_DataSeqPics* pics = MasterPics(Series());
  if (!scale || !pics) return;
  const double start = scale->StartOnDataSequence() ? scale->RangeFinalFrom() : GetPageBeg(1);
  for (qint32 i = 0; i < pics->Count(); ++i) {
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
  WertWide = miniTable ? tw + 20 : 0;
  const TVClass_AxisGraphic* depthLook = p->TiefenAchse()->Darstellung();
  MinRightPlace = allTables ? pw + 50 : pw + LongestTick(depthLook ? depthLook->BottomRight() : nullptr) + 50;
  if (!allTables) InnerRight = b->XWide() - MinRightPlace;
  const TVClass_ValueAxisParams* main = GetMainValueAxisParams();
  if (main && main->UserAbstCMM() == 0 && miniTable && InnerRight < b->BasePX() + tw) return 5;
  qint64 w = b->XWide();
  quint8 code = 0;
  if (options && options->ArangeHorizontal()) {
    UsedArangedSeriesCount = 0;
    for (qint32 i = 0; i < series->Count(); ++i) {
      TVClass_DataSeqSerie* s = series->Serie(i);
      if (!s || (!options->DrawEmptySeries() && s->IsEmptySerie())) continue;
      ++UsedArangedSeriesCount;
      if (s->ParamAxisSerie())
        s->ParamAxisSerie()->CalcGraphicParams(s->SeriesData()->MinValue, s->SeriesData()->MaxValue);
    }
    if (!options->AutoHorizontalWide()) w = qint64(options->UserHorizontalWide()) * UsedArangedSeriesCount;
    code = UsedArangedSeriesCount == 0 ? 12 : 0;
  } else {
    TVClass_ValueAxisParams* axis = options && options->ParameterAxisEachSerie() ? GetMainValueAxisParams()
                                                                                 : p->ParameterAchse()->Skala();
    if (axis) {
      axis->CalcGraphicParams(series->MinSonValue, series->MaxSonValue);
      if (axis->ActGraphicWide == -1)
        axis->ActGraphicWide = InnerRight - b->BasePX() - WertWide;
      else
        w = qint64(b->BasePX()) + WertWide + axis->ActGraphicWide + MinRightPlace;
    }
  }
  if (w < 0 || w > 10000) return 9;
  if (w != b->XWide()) {
    b->SetXWide(qint32(w));
    InnerRight = qint32(w) - MinRightPlace;
  }
  return code;
}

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
  static constexpr TReport kReports[] = {{2, 1307, 1188}, {8, 1308, 1309}, {9, 1310, 1311}};
  for (const TReport& r : kReports)
    if (CalcError == r.code) {
      ProblemInfo.TheProblem = r.problem;
      ProblemInfo.TheLoesung = r.solution;
    }
}

bool TVClass_DrawDataSequence::CheckDrawWithOutData() const {
  const TVClass_DataSeq* p = SOParams();
  const TVClass_DataSeqLayout* layout = p ? p->Layout() : nullptr;
  return layout && layout->Gitter() && layout->Gitter()->DrawWithOutData() && GetDATA_ObjectCount() > 0 &&
         !HasPict() && !IsMaster;
}
