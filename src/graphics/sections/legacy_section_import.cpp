/*
 * Fills a current section from a legacy one by copying values field by field and rebuilding the
 * scene ids of each object from its per-scene flags. Scenes come before objects, since an added
 * scene would otherwise alter the ids just imported.
 */
#include "graphics/sections/legacy_section_import.h"

#include "data/databases/project_params.h"
#include "data/queries/query_legacy.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/crosssections/legacy_scene_import.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/legacy/legacy_graphics.h"

namespace {

// The ids 1 to 50 whose entry is set, ascending.
void ImportSceneUse(const QByteArray& AScUse, TVClass_IDList& AIDs) {
  // Clears ids the new object may already carry, so the result depends on the flags alone: entries
  // 1, 0, 1 give the ids 1 and 3.
  AIDs.FreeAll();
  for (qint32 i = 0; i < qMin<qint32>(AScUse.size(), 50); ++i)
    if (AScUse.at(i)) AIDs.AddID(i + 1);
}

void ImportSectionObject(const TVLO_PSBrg& L, TVClass_SectionObject& O) {
  O.SetProjectID(L.PrjID);
  O.SetLocationID(L.LocID);
  O.SetShortName(L.ShortName);
  O.SetLongName(L.LongName);
  O.SetXCoord(L.XCoord);
  O.SetYCoord(L.YCoord);
  O.SetZCoordB(L.ZBeg);
  O.SetZCoordE(L.ZEnd);
  O.SetXCalcCoord(L.XCoordKorr);
  O.SetYCalcCoord(L.YCoordKorr);
  O.SetXIntersectCoord(L.VIXCoord);
  O.SetYIntersectCoord(L.VIYCoord);
  O.SetLineSection(L.Abschnitt);
  // Position types other than direct and projection become spt_none rather than being cast
  // unchecked.
  O.SetPositionType(L.PosArt == spt_direct || L.PosArt == spt_projection ? TSectionPositionType(L.PosArt) : spt_none);
  if (TVClass_IDList* ids = O.SceneIDs()) ImportSceneUse(L.ScUse, *ids);
}

}  // namespace

void ImportLegacySectionContent(const TVLO_Schnitt& L, TVClass_Section& Section) {
  if (L.Scenen)
    if (TVClass_SectionScenes* scenes = Section.SectionScenes()) ImportLegacySectionScenes(L.Scenen.get(), *scenes);
  if (TVClass_SectionObjects* objects = Section.SectionObjects()) {
    // Runs even without a legacy object list, which then leaves the section with no objects.
    objects->FreeAll();
    if (L.BrgList)
      for (const TVLO_PSBrg* legacy : CollItems<TVLO_PSBrg>(L.BrgList.get()))
        ImportSectionObject(*legacy, *objects->AddClassToCollection<TVClass_SectionObject>());
  }
  if (Section.ProjectList()) AppendLegacyProjectList(L.PrjList.get(), *Section.ProjectList());
}
