#pragma once
// Project lists following a copied document into another database or project.

class TVClass_DocumentLinksChangeInfo;
class TVClass_ProjectList;

// With a source and a destination project the entries of the source project are rewritten
// for the destination database and project; otherwise every entry takes the destination
// database. Whether a project moved (the owner then moves its objects along).
bool ChangeProjectListLinks(const TVClass_DocumentLinksChangeInfo& AInfo, TVClass_ProjectList& AProjects);
