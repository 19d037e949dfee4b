#pragma once
// What has to happen after an object type's tables were brought up to the system's
// definition of the type.

#include <QtGlobal>

// Bits of TAfterDBObjectTypeUpdateActions.
enum TAfterDBObjectTypeUpdateAction : quint8 {
  aou_sndblob = 0,  // the data-sequence values move into the blob column of their register
};
using TAfterDBObjectTypeUpdateActions = quint8;
