/*
 * Supplies the texts shown for single results on a chart by looking up the object tree: a fit text
 * reads the calculated line above it, any other type needs a regression above it. DisplayText
 * builds its string anew on each call, so the only result kept here is the buffered number behind
 * chi-square and the two critical values. That number arrives through SetBufferedValue and is
 * dropped by ClearDisplays, which therefore has to run before a calculation stores new values, not
 * after it. The collection class holds the texts and creates each with its type.
 */
#include "graphics/charts/calclines/regression_text_results.h"

#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "drawing/font.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/collection_options.h"

// The numbers are the slots that InitProperties and the getters address by literal, such as 5 for
// Font. A renumbered property has to change in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionTextResult, TV_Vardok, 1135,
                       {1, "TextType", "TV_PropertyByte"},
                       {2, "RxPos", "TV_PropertyReal"},
                       {3, "RyPos", "TV_PropertyReal"},
                       {4, "ClipText", "TV_PropertyBoolean"},
                       {5, "Font", "TVClass_Font"},
                       {6, "TTestSettings", "TVClass_RegressionTTestSettings"},
                       {7, "ChiTestSettings", "TVClass_RegressionChiTestSettings"},
                       {8, "FTestSettings", "TVClass_RegressionFTestSettings"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionTextResults, TV_Vardok, 1136,
                       {0, "RegressionTextResult", "TVClass_RegressionTextResult"})

void TVClass_RegressionTextResult::InitProperties() {
  inherited::InitProperties();
  // Each default is written only when InitProperty returns true; otherwise the slot keeps what it
  // holds.
  if (InitProperty<TV_PropertyByte>(1)) SetTextType(rrtt_RegressionFormula);
  if (InitProperty<TV_PropertyReal>(2)) SetRxPos(0);
  if (InitProperty<TV_PropertyReal>(3)) SetRyPos(0);
  if (InitProperty<TV_PropertyByte>(4)) SetClipText(false);
  InitVardokClass<TVClass_Font>(5, 5);
  // All three settings objects are set up whatever the text type is, so a later change of TextType
  // finds its settings in place.
  InitVardokClass<TVClass_RegressionTTestSettings>(6, 6);
  InitVardokClass<TVClass_RegressionChiTestSettings>(7, 7);
  InitVardokClass<TVClass_RegressionFTestSettings>(8, 8);
}

namespace {

// Relies on the enum order: the fit types run from 7 to 11, while rrtt_CriticalT (6) and
// rrtt_CriticalF (12) lie just outside. A fit type added outside this block would make DisplayText
// look for a regression instead of a trend line.
bool IsFitText(TRegrResTextType AType) { return AType >= rrtt_FitFormula && AType <= rrtt_FitRSquare; }

// Joins label and number, so a value of 2.5 gives the message text, " = " and the short form of
// 2.5. The number is NaN until SetBufferedValue is called, and is formatted all the same.
QString BufferedText(quint16 AMessage, double AValue) {
  return GetMsgText(AMessage) + QStringLiteral(" = ") + StrFormatFloatShort(AValue);
}

}  // namespace

QString TVClass_RegressionTextResult::GetUserClassName() const {
  quint16 id = 0;
  if (GetParentClass(TVClass_VDTimeLineSerie::StaticClass())) {
    switch (TextType()) {
      case rrtt_RegressionFormula: id = 8572; break;
      case rrtt_RSquare: id = 8573; break;
      case rrtt_FValue: id = 8545; break;
      case rrtt_AdjRSquare: id = 8578; break;
      case rrtt_PValue: id = 3382; break;
      case rrtt_ChiSquare: id = 8536; break;
      case rrtt_CriticalT: id = 10015; break;
      case rrtt_CriticalF: id = 10077; break;
      case rrtt_TValues: id = 10081; break;
      case rrtt_ValStatistics: id = 10165; break;
      default: break;
    }
  } else {
    switch (TextType()) {
      case rrtt_FitFormula: id = 6948; break;
      case rrtt_FitCorrCoeff: id = 8543; break;
      case rrtt_FitQuality: id = 1230; break;
      case rrtt_FitFValue: id = 8545; break;
      default: break;
    }
  }
  // An id still at 0 means that the type has no name in the branch taken; the name is then empty
  // and no message is looked up.
  return id ? GetMsgText(id) : QString();
}

void TVClass_RegressionTextResult::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  // Test settings appear only below the type whose value they belong to, whereas the font is
  // offered for every type.
  if (TextType() == rrtt_ChiSquare) TreeViewUI_AddChildClass(ChiTestSettings());
  if (TextType() == rrtt_CriticalT) TreeViewUI_AddChildClass(TTestSettings());
  if (TextType() == rrtt_CriticalF) TreeViewUI_AddChildClass(FTestSettings());
  TreeViewUI_AddChildClass(Font());
}
TVClass_Font* TVClass_RegressionTextResult::Font() const { return GetObjectAs<TVClass_Font>(5); }
TVClass_RegressionTTestSettings* TVClass_RegressionTextResult::TTestSettings() const {
  return GetObjectAs<TVClass_RegressionTTestSettings>(6);
}
TVClass_RegressionChiTestSettings* TVClass_RegressionTextResult::ChiTestSettings() const {
  return GetObjectAs<TVClass_RegressionChiTestSettings>(7);
}
TVClass_RegressionFTestSettings* TVClass_RegressionTextResult::FTestSettings() const {
  return GetObjectAs<TVClass_RegressionFTestSettings>(8);
}
QString TVClass_RegressionTextResult::DisplayText() const {
  const TRegrResTextType type = TextType();
  if (IsFitText(type)) {
    const auto* line = static_cast<const TVClass_VDTimeLineSpecial*>(GetParentClass(TVClass_VDTimeLineSpecial::StaticClass()));
    // A text outside the expected parent yields an empty string, so it can be asked for its text
    // wherever it sits in the tree.
    if (!line) return QString();
    const TTrendLineInfo& info = line->TrendLineInfo();
    switch (type) {
      case rrtt_FitFormula: return info.Formula;
      case rrtt_FitCorrCoeff: return info.CorrCoeff;
      case rrtt_FitQuality: return info.FitQuality;
      case rrtt_FitFValue: return info.FStatistic;
      default: return QString();
    }
  }
  const auto* regression =
      static_cast<const TVClass_VDTimeLineRegression*>(GetParentClass(TVClass_VDTimeLineRegression::StaticClass()));
  if (!regression) return QString();
  switch (type) {
    case rrtt_RegressionFormula: return regression->RegressionFormula();
    case rrtt_RSquare: return regression->RSquare();
    case rrtt_FValue: return regression->FStatistic();
    case rrtt_AdjRSquare: return regression->RSquareAdj();
    case rrtt_PValue: return regression->PValue();
    // The three buffered types take only their number from this object, yet still need the
    // regression found above. Their labels use the same messages as GetUserClassName, so tree and
    // chart agree.
    case rrtt_ChiSquare: return BufferedText(8536, FBufferedValue);
    case rrtt_CriticalT: return BufferedText(10015, FBufferedValue);
    case rrtt_CriticalF: return BufferedText(10077, FBufferedValue);
    case rrtt_TValues: return regression->TValues();
    case rrtt_ValStatistics: return regression->ValStatistics();
    default: return QString();
  }
}

void TVClass_RegressionTextResults::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RegressionTextResult::StaticClass());
}
void TVClass_RegressionTextResults::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_RegressionTextResult::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 202;
  CollectionOptions.HintRes = 1749;
}
QString TVClass_RegressionTextResults::GetUserClassName() const { return GetMsgText(8571); }
TVClass_RegressionTextResult* TVClass_RegressionTextResults::AddTextResult(TRegrResTextType AType) {
  auto* t = AddClassToCollection<TVClass_RegressionTextResult>();
  // Replaces the rrtt_RegressionFormula default, so that callers never have to set the type
  // themselves.
  t->SetTextType(AType);
  return t;
}
void TVClass_RegressionTextResults::ClearDisplays() {
  // Only the buffered numbers go back to NaN; the texts stay in the collection with their type,
  // position and font.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_RegressionTextResult* t = TextResult(i)) t->ClearDisplay();
}
