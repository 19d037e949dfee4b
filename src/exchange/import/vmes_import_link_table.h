#pragma once
// What the two link tables of the measurement import share.

#include <functional>

#include "model/tables/record.h"
#include "model/tables/table.h"

// Removes every record that AKeep refuses; true when one was removed.
inline bool VMesImportDeleteLinks(TVClass_Table& ALinks, const std::function<bool(const TVClass_Record*)>& AKeep) {
  bool removed = false;
  for (qint32 r = ALinks.GetRecordCount() - 1; r >= 0; --r) {
    if (AKeep(ALinks.GetRecord(r))) continue;
    ALinks.DeleteRecord(r);
    removed = true;
  }
  return removed;
}
