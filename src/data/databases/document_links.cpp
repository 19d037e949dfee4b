/*
 * Carries the change description of a copied document over to the entries of a project list.
 */
#include "data/databases/document_links.h"

#include "data/databases/databases.h"
#include "data/databases/document_structure.h"
#include "data/databases/project_params.h"

bool ChangeProjectListLinks(const TVClass_DocumentLinksChangeInfo& AInfo, TVClass_ProjectList& AProjects) {
  const bool moveProject = !AInfo.SrcProjectID().isEmpty() && !AInfo.DstProjectID().isEmpty();
  for (qint32 i = 0; i < AProjects.Count(); ++i) {
    TVClass_ProjectParams* project = AProjects.Project(i);
    if (!project) continue;
    // Without both project ids the entries keep their ids and take the new database name; a null
    // entry was skipped above.
    if (!moveProject)
      project->SetPrjDatabaseName(AInfo.DstDatabasename());
    else if (project->PrjID() == AInfo.SrcProjectID())
      VardokDatabases()->ChangeProjectParams(AInfo.DstDatabasename(), AInfo.DstProjectID(), *project);
  }
  return moveProject;
}
