/*
 * Sets up and keeps in step a chart definition made of a parameter list, two value axes and two
 * localized axis labels. InitProperties creates the property slots, and AfterInitProperties then
 * gives the axes their defaults. When a list item is added or deleted, the change climbs the
 * parent chain to the chart, whose SetXAxis passes the new item count to the X axis.
 * PrepareCategoriesLabels turns the same list into captions on that axis and is a separate call,
 * since SetXAxis builds no labels.
 */
#include "graphics/charts/model/schoeller_chart.h"

#include "framework/classes/localize_strings.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/logs/value_axis.h"

// The numbers in braces are the property slots that InitProperties fills and the accessors read,
// so a slot must be changed in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_SchoellerChartParam, TV_Vardok, 899,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "Title", "TV_PropertyString"},
                       {3, "Title_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_SchoellerChartParams, TV_Vardok, 900,
                       {0, "SchoellerChartParam", "TVClass_SchoellerChartParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartSchoeller, TV_Vardok, 901,
                       {1, "SchoellerChartParams", "TVClass_SchoellerChartParams"},
                       {2, "ValueAxisParamsX", "TVClass_ValueAxisParams"},
                       {3, "ValueAxisParamsY", "TVClass_ValueAxisParams"},
                       {4, "StartOnAxis", "TV_PropertyBoolean"},
                       {5, "EndOnAxis", "TV_PropertyBoolean"},
                       {6, "XAxisLabel", "TV_PropertyString"},
                       {7, "YAxisLabel", "TV_PropertyString"},
                       {8, "XAxisLabel_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {9, "YAxisLabel_LocalizeStrings", "TVClass_LocalizeStrings"})

namespace {

// The nearest owner that keeps its X axis in step with the parameter list.
void SetXAxisOfOwner(TV_Vardok* AStart) {
  // The search begins at AStart itself, so a list can pass itself and an item its parent. The cast
  // goes sideways to an interface unrelated to TV_Vardok, and the first match ends the climb. A
  // list without such an owner changes nothing.
  for (TV_Vardok* p = AStart; p; p = p->ParentVardok)
    if (auto* owner = dynamic_cast<IVardokVDChartSchoeller*>(p)) {
      owner->SetXAxis();
      return;
    }
}

}  // namespace

void TVClass_SchoellerChartParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3, 1);
}

void TVClass_SchoellerChartParam::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Slot 2 holds the plain title and slot 3 its localized strings; GetTitle and SetTitle must use
  // the same pair.
  KeepChartTextLocalized(*this, 2, 3);
}

void TVClass_SchoellerChartParam::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  // The inherited step runs first, because SetXAxis reads the count of the list.
  SetXAxisOfOwner(ParentVardok);
}

// The shown name falls back from the title to the formula and last to a fixed message, so an item
// with neither still has a name in the user interface.
QString TVClass_SchoellerChartParam::GetUserClassName() const {
  if (!GetTitle().isEmpty()) return GetTitle();
  if (!Formula().isEmpty()) return Formula();
  return GetMsgText(3050);
}

QString TVClass_SchoellerChartParam::GetTitle() const { return ChartLocalizedText(*this, 2, 3); }
void TVClass_SchoellerChartParam::SetTitle(const QString& V) { SetChartLocalizedText(*this, 2, 3, V); }
TVClass_LocalizeStrings* TVClass_SchoellerChartParam::GetTitle_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(3);
}

void TVClass_SchoellerChartParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SchoellerChartParam::StaticClass());
}

// Deletion is handled by the list and not by the item, so the climb starts at the list itself.
void TVClass_SchoellerChartParams::AfterDeleteCollectionItem(qint32 AItemClassGUID) {
  inherited::AfterDeleteCollectionItem(AItemClassGUID);
  SetXAxisOfOwner(this);
}

// The item class named here must be the one that InitProperties loads and AddParam creates.
void TVClass_SchoellerChartParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SchoellerChartParam::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

// Gives null when the item is not a Schoeller parameter, so callers have to check the result.
TVClass_SchoellerChartParam* TVClass_SchoellerChartParams::Param(qint32 AIndex) const {
  return dynamic_cast<TVClass_SchoellerChartParam*>(CollectionItemClass(AIndex));
}

TVClass_SchoellerChartParam* TVClass_SchoellerChartParams::AddParam() {
  return AddClassToCollection<TVClass_SchoellerChartParam>();
}

// AList is not emptied here, which lets a caller gather the types of several sources in one list.
void TVClass_SchoellerChartParams::GetUsedDatTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SchoellerChartParam* p = Param(i)) AddUsedDatTypes(p->Formula(), AList);
}

void TVClass_VDChartSchoeller::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SchoellerChartParams>(1, 3);
  // Only the result for the X axis is remembered; AfterInitProperties lets it decide about the
  // defaults of both axes.
  FWasInitialized = InitVardokClass<TVClass_ValueAxisParams>(2);
  InitVardokClass<TVClass_ValueAxisParams>(3, 4);
  // The default is set only when InitProperty reports true; otherwise the value already in the
  // slot stays.
  if (InitProperty<TV_PropertyByte>(4)) SetStartOnAxis(true);
  if (InitProperty<TV_PropertyByte>(5)) SetEndOnAxis(true);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
  InitVardokClass<TVClass_LocalizeStrings>(8, 1);
  InitVardokClass<TVClass_LocalizeStrings>(9, 2);
}

void TVClass_VDChartSchoeller::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepChartTextLocalized(*this, 6, 8);
  KeepChartTextLocalized(*this, 7, 9);
  // Without this exit, the user's ranges and scales would be overwritten with the defaults each
  // time the properties are initialized.
  if (!FWasInitialized) return;
  struct TAxisDefaults {
    TVClass_ValueAxisParams* Axis;
    bool Log;
    double Von, Bis;
    quint8 Haupt, Teil;
  };
  // X starts as a linear axis from 0 to 1 without divisions, Y as a logarithmic axis from 0.1 to
  // 100, which is three decades. The X range is only a start, as SetXAxis later hands over the
  // category count.
  for (const TAxisDefaults& d : {TAxisDefaults{GetValueAxisParamsX(), false, 0, 1, 0, 0},
                                 TAxisDefaults{GetValueAxisParamsY(), true, 0.1, 100, 2, 8}}) {
    // PrepareForCharts comes before the single settings so that these have the last word.
    d.Axis->PrepareForCharts();
    d.Axis->SetCutDec(true);
    d.Axis->SetUserRange(true);
    d.Axis->SetLogScale(d.Log);
    d.Axis->SetUserVon(d.Von);
    d.Axis->SetUserBis(d.Bis);
    d.Axis->SetAnzahlHaupt(d.Haupt);
    d.Axis->SetAnzahlTeil(d.Teil);
    d.Axis->SetDecimals(1);
  }
}

TVClass_SchoellerChartParams* TVClass_VDChartSchoeller::GetSchoellerChartParams() const {
  return GetObjectAs<TVClass_SchoellerChartParams>(1);
}
TVClass_ValueAxisParams* TVClass_VDChartSchoeller::GetValueAxisParamsX() const {
  return GetObjectAs<TVClass_ValueAxisParams>(2);
}
TVClass_ValueAxisParams* TVClass_VDChartSchoeller::GetValueAxisParamsY() const {
  return GetObjectAs<TVClass_ValueAxisParams>(3);
}
QString TVClass_VDChartSchoeller::GetXAxisLabel() const { return ChartLocalizedText(*this, 6, 8); }
void TVClass_VDChartSchoeller::SetXAxisLabel(const QString& V) { SetChartLocalizedText(*this, 6, 8, V); }
QString TVClass_VDChartSchoeller::GetYAxisLabel() const { return ChartLocalizedText(*this, 7, 9); }
void TVClass_VDChartSchoeller::SetYAxisLabel(const QString& V) { SetChartLocalizedText(*this, 7, 9, V); }
TVClass_LocalizeStrings* TVClass_VDChartSchoeller::GetXAxisLabel_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(8);
}
TVClass_LocalizeStrings* TVClass_VDChartSchoeller::GetYAxisLabel_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(9);
}

// Runs after each added or deleted parameter. Either object may still be absent then, in which
// case the axis stays as it is.
void TVClass_VDChartSchoeller::SetXAxis() {
  if (GetValueAxisParamsX() && GetSchoellerChartParams())
    GetValueAxisParamsX()->SetAxisCategories(GetSchoellerChartParams()->Count(), StartOnAxis(), EndOnAxis());
}

// Rebuilds all captions from the current list. With three parameters and both ends off the axis,
// an empty label stands at value 0, the titles at 1, 2 and 3, and another empty label at 4. With
// both ends on the axis, the titles stand at 0, 1 and 2 and no empty label is added.
void TVClass_VDChartSchoeller::PrepareCategoriesLabels() {
  TVClass_ValueAxisParams* x = GetValueAxisParamsX();
  if (!x || !x->CategorieLabels()) return;
  TCategorieLabels* labels = x->CategorieLabels();
  labels->FreeAll();
  qint32 v = 0;
  if (!StartOnAxis()) {
    // The empty label takes the axis start, which moves the first parameter one step inwards.
    labels->AddLabel(0, QString());
    v = 1;
  }
  const TVClass_SchoellerChartParams* params = GetSchoellerChartParams();
  for (qint32 i = 0; params && i < params->Count(); ++i, ++v) labels->AddLabel(x->NormiereEinzelWert(v), params->Param(i)->GetTitle());
  // The increment keeps v one past the last label, as the next line may place another one there.
  if (!EndOnAxis()) labels->AddLabel(x->NormiereEinzelWert(v++), QString());
  // A lone label gets an empty partner one step further on. For example, one parameter with both
  // ends on the axis gives labels at values 0 and 1. An empty list with both ends on the axis
  // stays without labels.
  if (labels->Count() == 1) labels->AddLabel(x->NormiereEinzelWert(v), QString());
}
