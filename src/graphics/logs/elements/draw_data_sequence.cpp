#include "graphics/logs/elements/draw_data_sequence.h"

#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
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
