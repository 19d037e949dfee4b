/*
 * Builds the depth intervals of a geothermic log and checks how far each one is covered.
 * PrepareIntervalls must run before IsHelpFullObject, because both work on the same run-time list,
 * which is emptied whenever run-time data is created or freed. For a display per layer the list
 * stays empty and preparation returns false.
 */
#include "data/queries/layer/log_layer_query_geothermic.h"

#include "core/number_text.h"
#include "core/real_numbers.h"

VARDOK_IMPLEMENT_CLASS(TVClass_LogLayerQueryGeothermic, TV_Vardok, 869,
                       {1, "GeothermicDisplay", "TV_PropertyByte"},
                       {2, "Intervalls", "TV_PropertyString"},
                       {3, "EndDepth", "TV_PropertyReal"},
                       {4, "GeothermicText", "TV_PropertyByte"},
                       {5, "IgnoreUnknownLayers", "TV_PropertyByte"})

bool TGeothermicIntervall::Complete() const {
  // A new interval 40 to 50 starts with MinDepth 50 and MaxDepth 40, so it counts as complete only
  // after both marks have moved out to its ends.
  return CompareReals(MinDepth, HG) <= 0 && CompareReals(MaxDepth, LG) >= 0;
}

void TVClass_LogLayerQueryGeothermic::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyString>(2)) SetIntervalls(QStringLiteral("40,50,60,70,80,90,100,130"));
  if (InitProperty<TV_PropertyReal>(3)) SetEndDepth(130);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
}

void TVClass_LogLayerQueryGeothermic::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCalcIntervalls.FreeAll();
}

void TVClass_LogLayerQueryGeothermic::FreeRuntimeData() {
  FCalcIntervalls.FreeAll();
  inherited::FreeRuntimeData();
}

bool TVClass_LogLayerQueryGeothermic::PrepareIntervalls() {
  FCalcIntervalls.FreeAll();
  switch (GeothermicDisplay()) {
    case lqgtd_Intervalls: {
      double top = 0;
      for (const QString& part : Intervalls().split(u',')) {
        const QString text = part.trimmed();
        if (text.isEmpty()) continue;
        double bottom = 0;
        // Not a number, or not below the previous interval: skipped.
        if (!StrTryParseFloat(text, bottom) || CompareReals(bottom, top) <= 0) continue;
        // The bottom becomes the next top, so intervals never overlap or leave gaps: "40,50,45,70"
        // gives 0-40, 40-50 and 50-70.
        FCalcIntervalls.Add(std::make_unique<TGeothermicIntervall>(top, bottom));
        top = bottom;
      }
      break;
    }
    case lqgtd_SingleLog:
      if (EndDepth() > 0) FCalcIntervalls.Add(std::make_unique<TGeothermicIntervall>(0, EndDepth()));
      break;
    default:
      break;
  }
  return FCalcIntervalls.Count() > 0;
}

bool TVClass_LogLayerQueryGeothermic::IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const {
  for (const auto& i : FCalcIntervalls) {
    // The open parts are HG to MinDepth and MaxDepth to LG; for an untouched interval each spans
    // the whole interval.
    if (CompareReals(i->MinDepth, i->HG) > 0 && RangesIntersect(AbdBereichVon, AbdBereichBis, i->HG, i->MinDepth))
      return true;
    if (CompareReals(i->MaxDepth, i->LG) < 0 && RangesIntersect(AbdBereichVon, AbdBereichBis, i->MaxDepth, i->LG))
      return true;
  }
  return false;
}
