/*
 * Stores the parameters of a geothermic search and calculation as numbered properties.
 * InitProperties must create each id with the kind the class table registers for it; the ids have
 * gaps (12 and 16 to 18), so a property's id is not its position in the table.
 */
#include "gis/maps/welm_geothermic.h"

#include "model/dictionaries/id_list.h"

VARDOK_IMPLEMENT_CLASS(TVClass_WELMGeothermic, TV_Vardok, 1079,
                       {1, "SearchTable", "TV_PropertyString"},
                       {2, "SearchXField", "TV_PropertyString"},
                       {3, "SearchYField", "TV_PropertyString"},
                       {4, "SearchX", "TV_PropertyReal"},
                       {5, "SearchY", "TV_PropertyReal"},
                       {6, "SearchCondition", "TV_PropertyString"},
                       {7, "CalculationDistances", "TVClass_IDList"},
                       {8, "DepthIntervals", "TV_PropertyString"},
                       {9, "LegendFile", "TV_PropertyString"},
                       {10, "WLFLegendID", "TV_PropertyInt32"},
                       {11, "DISLegendID", "TV_PropertyInt32"},
                       {13, "GeolPosShape", "TV_PropertyString"},
                       {14, "GeolPosField", "TV_PropertyString"},
                       {15, "DGMFile", "TV_PropertyString"},
                       {19, "DepthField", "TV_PropertyString"})

void TVClass_WELMGeothermic::InitProperties() {
  inherited::InitProperties();
  for (qint32 id : {1, 2, 3, 6, 8, 9, 13, 14, 15, 19}) InitProperty<TV_PropertyString>(id);
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyReal>(5);
  InitVardokClass<TVClass_IDList>(7);
  InitProperty<TV_PropertyInt32>(10);
  InitProperty<TV_PropertyInt32>(11);
}

TVClass_IDList* TVClass_WELMGeothermic::CalculationDistances() const { return GetObjectAs<TVClass_IDList>(7); }

// Takes the last entry of the list, not the largest, so it depends on the distances being kept in
// ascending order: 50, 100, 200 gives 200, but 200, 50 would give 50. A missing or empty list
// gives 0.
qint32 TVClass_WELMGeothermic::GetMaxDistance() const {
  const TVClass_IDList* list = CalculationDistances();
  return list && list->Count() > 0 ? list->GetID(list->Count() - 1) : 0;
}
