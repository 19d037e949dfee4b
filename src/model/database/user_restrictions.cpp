#include "model/database/user_restrictions.h"

#include "core/messages.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_UserRestrictions, TV_Vardok, 1672,
                       {1, "RestrictionsEnabled", "TV_PropertyByte"},
                       {2, "UserGroupRefs", "TVClass_StringList"},
                       {3, "SingleUserRefs", "TVClass_StringList"})

void TVClass_UserRestrictions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, false);
  InitVardokClass<TVClass_StringList>(2);
  InitVardokClass<TVClass_StringList>(3);
}

QString TVClass_UserRestrictions::GetUserClassName() const { return GetMsgText(11053); }
