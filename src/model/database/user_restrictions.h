#pragma once
// The allowed groups and users of a configurable item, as the database settings
// store them (child 15). Only the stored shape and the switch live here; the checks
// against the users and groups of the system come with the user management.

#include "model/framework/string_list.h"
#include "model/framework/tv_vardok.h"

class TVClass_UserRestrictions : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRestrictions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  // While off, everyone is allowed.
  bool RestrictionsEnabled() const { return GetPVBoolean(1); }
  void SetRestrictionsEnabled(bool V) { SetPVBoolean(1, V); }
  // GUIDs of the allowed groups and of the allowed single users.
  TVClass_StringList* UserGroupRefs() const { return GetObjectAs<TVClass_StringList>(2); }
  TVClass_StringList* SingleUserRefs() const { return GetObjectAs<TVClass_StringList>(3); }
};
