#include "objectmanager/publication_node_access.h"

#include <utility>

namespace {
TPublicationNodeAccess& NodeAccess() {
  static TPublicationNodeAccess access;
  return access;
}

TPublicationJobsAccess& JobsAccess() {
  static TPublicationJobsAccess access;
  return access;
}
}  // namespace

const TPublicationNodeAccess& PublicationNodeAccess() { return NodeAccess(); }
void SetPublicationNodeAccess(TPublicationNodeAccess AAccess) { NodeAccess() = std::move(AAccess); }

const TPublicationJobsAccess& PublicationJobsAccess() { return JobsAccess(); }
void SetPublicationJobsAccess(TPublicationJobsAccess AAccess) { JobsAccess() = std::move(AAccess); }

void SetExportModeFromNode(TV_Vardok* ANode, TExportMode& AMode) {
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  if (!access.ObjectNodeKind) return;
  switch (access.ObjectNodeKind(ANode)) {
    case ponk_ObjectQuery: AMode = em_Query; break;
    case ponk_Object: AMode = em_singleObject; break;
    case ponk_None: break;
  }
}
