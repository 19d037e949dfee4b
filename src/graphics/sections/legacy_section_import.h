#pragma once
// The objects, projects and scenes of the master cross section of an older graphic.

class TVClass_Section;
class TVLO_Schnitt;

// The scenes are replaced first (when the legacy section has a scene list): adding a
// scene shows it on every object, which must not overwrite the scene ids each object
// brings. Then the objects are replaced, each showing the scene ids it used, and the
// projects appended.
void ImportLegacySectionContent(const TVLO_Schnitt& ALegacySection, TVClass_Section& ASection);
