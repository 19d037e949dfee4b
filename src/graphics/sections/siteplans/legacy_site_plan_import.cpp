/*
 * Carries the older plan over into a TVClass_SitePlan: objects are cleared and rebuilt, projects
 * and scenes are passed to their own import functions, and settings are copied one by one. A part
 * the plan does not have is skipped.
 */
#include "graphics/sections/siteplans/legacy_site_plan_import.h"

#include "data/queries/query_legacy.h"
#include "graphics/sections/crosssections/legacy_scene_import.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/legacy/legacy_graphics.h"

void ImportLegacySitePlan(const TVLO_Plan& L, TVClass_SitePlan& Plan) {
  if (TVClass_SitePlanObjects* objects = Plan.SitePlanObjects()) {
    // Runs even when the older plan has no object list, so the plan's previous objects do not
    // survive the import.
    objects->FreeAll();
    if (L.BrgList)
      for (const TVLO_LPBrg* legacy : CollItems<TVLO_LPBrg>(L.BrgList.get())) {
        TVClass_SitePlanObject* o = objects->AddObject(legacy->PrjID, legacy->LocID);
        o->SetShortName(legacy->ShortName);
        o->SetLongName(legacy->LongName);
        o->SetXCoord(legacy->XCoord);
        o->SetYCoord(legacy->YCoord);
        // The calculated coordinates are taken as stored, not worked out again from the meridian
        // set below.
        o->SetXCalcCoord(legacy->XCoordKorr);
        o->SetYCalcCoord(legacy->YCoordKorr);
      }
    // Sorted, and the extent of what came in.
    objects->HandleObjectsChange();
  }
  if (Plan.ProjectList()) AppendLegacyProjectList(L.PrjList.get(), *Plan.ProjectList());
  if (TVClass_SitePlanParams* p = Plan.SitePlanParams()) {
    p->SetMapScale(L.MapScale);
    p->SetMeridian(L.Meridian);
    p->SetRoundMapLimits(L.RoundEcken);
    p->SetRoundStep(L.StepWide);
    p->SetSouthernHemisphere(L.Sueden);
    p->SetCTPIgnoreLimits(L.DPBZIgnLimit);
    p->SetCTPIgnoreOverlapping(L.DPBZOver);
    p->SetCTPMaxTickLen(quint16(L.DPBZAnWide));
    p->SetCTPTickToSymbolCenter(L.DPBZCenter);
    p->SetXPosition(L.PosX);
    p->SetYPosition(L.PosY);
    p->SetKonfigurePage(L.KonfPage);
    p->SetKonfigureProjection(L.KonfPrj);
  }
  if (TVClass_SitePlanScenes* scenes = Plan.SitePlanScenes()) ImportLegacySitePlanScenes(L.Scenen.get(), *scenes);
}
