#pragma once
// The master site plan of an older graphic: its objects (sorted east to west), projects
// (appended), map settings and scenes replace what the plan held.

class TVClass_SitePlan;
class TVLO_Plan;

void ImportLegacySitePlan(const TVLO_Plan& ALegacyPlan, TVClass_SitePlan& ASitePlan);
