/*
 * Registers the marker class without properties; its display name is a message text.
 */
#include "model/tables/input_masks_ref.h"

#include "core/messages.h"

VARDOK_IMPLEMENT_CLASS(TVClass_InputMasksRef, TV_Vardok, 1261)

QString TVClass_InputMasksRef::GetUserClassName() const { return GetMsgText(4130); }
