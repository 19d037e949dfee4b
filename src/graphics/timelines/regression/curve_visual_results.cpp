/*
 * Keeps the settings of a band pair as numbered persistent properties and its points as run-time
 * tables, which come into being only when a shown band is first asked for. InitProperties builds
 * the properties and notes whether the item is fresh; AfterInitProperties then picks a starting
 * level and mode by the kind of owner. The collection empties the tables, and rescales the shown
 * ones in place through one shared walk. Its x rescaling overwrites the stored values, so the
 * points have to be filled in again before it is applied to them anew.
 */
#include "graphics/timelines/regression/curve_visual_results.h"

#include "core/messages.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/line.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "graphics/timelines/time_line_chart.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

// The numbers are the ids that InitProperties and the GetPV/SetPV accessors of the class use, so a
// changed number has to change in all of these places.
VARDOK_IMPLEMENT_CLASS(TVClass_CurveVisualResult, TV_Vardok, 1134,
                       {1, "ShowLine", "TV_PropertyBoolean"},
                       {2, "ShowSymbol", "TV_PropertyBoolean"},
                       {3, "CurveLine", "TVClass_Line"},
                       {4, "CurveSymbol", "TVClass_DataSeqSymbol"},
                       {5, "ShowInLegend", "TV_PropertyBoolean"},
                       {6, "LevelValue", "TV_PropertyReal"},
                       {7, "LevelType", "TV_PropertyByte"},
                       {8, "DisplayName", "TV_PropertyString"},
                       {9, "RegressionMesValueEvents", "TVClass_RegressionMesValueEvents"},
                       {10, "CalculationMode", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_CurveVisualResults, TV_Vardok, 1137, {0, "CurveVisualResult", "TVClass_CurveVisualResult"})

namespace {

// Class ids of the owners whose bands start with their own level and mode.
constexpr qint32 TimeLineRegressionClassId = 1127;
constexpr qint32 TimeLineGeneratorClassId = 1357;

std::unique_ptr<TVClass_Table> CreateBandTable() {
  // The order of the two fields matters: the rescaling further down addresses x as field 0 and y
  // as field 1.
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("X"), QStringLiteral("N"), 20, 8);
  table->FieldDefs()->AddField(QStringLiteral("Y"), QStringLiteral("N"), 20, 8);
  return table;
}

TVClass_Table* BandTable(std::unique_ptr<TVClass_Table>& ATable, bool AShown) {
  if (!ATable && AShown) ATable = CreateBandTable();
  return ATable.get();
}

}  // namespace

void TVClass_CurveVisualResult::InitProperties() {
  inherited::InitProperties();
  // Defaults are set only when InitProperty reports a new property, so a value that was already
  // there is kept.
  if (InitProperty<TV_PropertyByte>(1)) SetShowLine(true);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_Line>(3);
  InitVardokClass<TVClass_DataSeqSymbol>(4);
  if (InitProperty<TV_PropertyByte>(5)) SetShowInLegend(true);
  // The starting level depends on the owner, so only the newness is noted here and
  // AfterInitProperties sets the value.
  FNewCreated = InitProperty<TV_PropertyReal>(6);
  if (InitProperty<TV_PropertyByte>(7)) SetLevelType(tlt_BothBand);
  if (InitProperty<TV_PropertyString>(8)) SetDisplayName(GetMsgText(1042));
  InitVardokClass<TVClass_RegressionMesValueEvents>(9);
  InitProperty<TV_PropertyByte>(10);
}

void TVClass_CurveVisualResult::AfterInitProperties() {
  inherited::AfterInitProperties();
  // An item that already had a level keeps both its level and its mode, whatever its owner.
  if (!FNewCreated) return;
  if (GetParentClass(TimeLineRegressionClassId)) {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceKestel);
  } else if (GetParentClass(TimeLineGeneratorClassId)) {
    SetLevelValue(1);
    SetCalculationMode(clm_ToleranceBand);
  } else {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceBand);
  }
}

void TVClass_CurveVisualResult::FreeRuntimeData() {
  FHighBandPics.reset();
  FLowBandPics.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_CurveVisualResult::GetUserClassName() const {
  const QString name = DisplayName();
  return name.isEmpty() ? GetMsgText(1042) : name;
}

TVardokVariant TVClass_CurveVisualResult::GetSortValue() const { return TVardokVariant(LevelValue()); }

TVClass_Line* TVClass_CurveVisualResult::CurveLine() const { return GetObjectAs<TVClass_Line>(3); }
TVClass_DataSeqSymbol* TVClass_CurveVisualResult::CurveSymbol() const {
  return GetObjectAs<TVClass_DataSeqSymbol>(4);
}

TVClass_RegressionMesValueEvents* TVClass_CurveVisualResult::MesValueEvents() const {
  return GetObjectAs<TVClass_RegressionMesValueEvents>(9);
}

TVClass_Table* TVClass_CurveVisualResult::TABLE_HighBand() { return BandTable(FHighBandPics, ShowHighBand()); }
TVClass_Table* TVClass_CurveVisualResult::TABLE_LowBand() { return BandTable(FLowBandPics, ShowLowBand()); }

// Only the records go. The tables stay, so pointers handed out earlier remain usable, and a band
// that has been hidden since is emptied too. The members are tested directly because the TABLE_
// accessors would make a missing table.
void TVClass_CurveVisualResult::ClearDisplay() {
  if (FHighBandPics) FHighBandPics->ClearRecords();
  if (FLowBandPics) FLowBandPics->ClearRecords();
}

void TVClass_CurveVisualResults::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CurveVisualResult::StaticClass());
}

void TVClass_CurveVisualResults::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_CurveVisualResult::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
}

QString TVClass_CurveVisualResults::GetUserClassName() const { return GetMsgText(8581); }

void TVClass_CurveVisualResults::ClearDisplays() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_CurveVisualResult* item = CurveVisualResult(i)) item->ClearDisplay();
}

// Testing the Show flag before each access means that BandTable makes a missing table, so AProc
// does not receive null. With both sides shown, the high band of an item comes before its low
// band.
void TVClass_CurveVisualResults::ForEachShownBand(const std::function<void(TVClass_Table*)>& AProc) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_CurveVisualResult* item = CurveVisualResult(i);
    if (!item) continue;
    if (item->ShowHighBand()) AProc(item->TABLE_HighBand());
    if (item->ShowLowBand()) AProc(item->TABLE_LowBand());
  }
}

// With start 100 and scale 10, an x of 125 becomes 2.5; a second call on the same points would
// turn that into -9.75. The scale must not be zero.
void TVClass_CurveVisualResults::NormiereDisplayXResults(double AStartDTValue, double AAxisScale) {
  ForEachShownBand([&](TVClass_Table* ABand) {
    for (qint32 r = 0; r < ABand->GetRecordCount(); ++r) {
      TVClass_Record* record = ABand->GetRecord(r);
      record->SetValueReal(0, (record->GetValueReal(0) - AStartDTValue) / AAxisScale);
    }
  });
}

void TVClass_CurveVisualResults::NormiereDisplayYResults(TVClass_VDTimeLineYAxis* AYAxis) {
  TVClass_ValueAxisParams* params = AYAxis ? AYAxis->AxisParams() : nullptr;
  // Without an axis or its parameters the y values stay in their own units.
  if (!params) return;
  ForEachShownBand([&](TVClass_Table* ABand) { params->NormiereWerte(ABand, 1, 0); });
}
