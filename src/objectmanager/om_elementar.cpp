/*
 * Backs each object-manager node with a TVClass_Invid, which takes the identifier text and answers
 * for its parts. It exists only between CreateRuntimeData and FreeRuntimeData, so the identifier
 * methods may be called only then. Without UserRights, methods show and none counts as the user's
 * own.
 */
#include "objectmanager/om_elementar.h"

#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/invid.h"

VARDOK_IMPLEMENT_CLASS(TVOM_Elementar, TV_Vardok, 1168)

void TVOM_Elementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FInvid = TVClass_Invid::CreateRuntime();
}

void TVOM_Elementar::FreeRuntimeData() {
  FInvid.reset();
  inherited::FreeRuntimeData();
}

void TVOM_Elementar::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVOM_Elementar*>(Source)) {
    UserRights = s->UserRights;
    // The identifier is copied as text, so each node keeps its own FInvid.
    FInvid->SetInvid(s->Invid());
  }
}

void TVOM_Elementar::SetInvid(const QString& AInvid) { FInvid->SetInvid(AInvid); }
QString TVOM_Elementar::Invid() const { return FInvid->Invid(); }
QString TVOM_Elementar::PrjId() const { return FInvid->PrjId(); }
qint32 TVOM_Elementar::Locid() const { return FInvid->Locid(); }
QString TVOM_Elementar::InvTyp() const { return FInvid->InvTyp(); }

bool TVOM_Elementar::ShowsMethod(qint32 AMethodVUID) const {
  return !UserRights || !UserRights->IsHiddenMethod(AMethodVUID);
}

bool TVOM_Elementar::IsUserMethod(qint32 AMethodVUID) const {
  return UserRights && UserRights->IsUserMethod(AMethodVUID);
}
