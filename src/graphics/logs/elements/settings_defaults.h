#pragma once
// Defaults of the settings trees of logs: a default applies only to a property that
// a stored tree lacks.

#include "model/framework/tv_vardok.h"

// A Boolean (stored as a byte) that a stored tree lacks starts with ADefault.
inline void InitBoolean(TV_Vardok& AOwner, qint32 AIdent, bool ADefault) {
  if (AOwner.InitProperty<TV_PropertyByte>(AIdent) && ADefault) AOwner.SetPVBoolean(AIdent, true);
}
