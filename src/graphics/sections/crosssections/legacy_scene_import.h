#pragma once
// Scenes of cross sections and site plans of the record-by-record generation turned
// into today's scenes: the known kinds with their name, width and offsets; the text,
// line, frame and symbol settings of site-plan scenes and the settings of log-like section scenes
// (when their conversions are linked). The lists are emptied first.

class TVClass_SectionScenes;
class TVClass_SitePlanScenes;
class TVLO_PScenen;
class TVLO_SScenen;

// Nothing without legacy scenes.
void ImportLegacySectionScenes(const TVLO_SScenen* ALegacyScenes, TVClass_SectionScenes& AScenes);
void ImportLegacySitePlanScenes(const TVLO_PScenen* ALegacyScenes, TVClass_SitePlanScenes& AScenes);
