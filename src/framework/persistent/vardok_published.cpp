/*
 * Maps a class to its own published properties in one process-wide table; lookups walk the Parent
 * chain and return pointers into the table's vectors, not copies.
 */
#include "framework/persistent/vardok_published.h"

#include <QHash>

namespace {
// Filled by static initialisers before main and read-only afterwards.
QHash<TV_VardokClass, std::vector<TVardokPublishedProperty>>& PublishedTable() {
  // Built on the first call, so static registrars in different source files may run in any order.
  static QHash<TV_VardokClass, std::vector<TVardokPublishedProperty>> table;
  return table;
}
}  // namespace

void RegisterPublishedProperties(TV_VardokClass AClass,
                                 std::vector<TVardokPublishedProperty> AProperties) {
  PublishedTable().insert(AClass, std::move(AProperties));
}

std::vector<const TVardokPublishedProperty*> GetPublishedProperties(TV_VardokClass AClass) {
  std::vector<const TVardokPublishedProperty*> result;
  const auto& table = PublishedTable();
  for (TV_VardokClass c = AClass; c; c = c->Parent) {
    auto it = table.constFind(c);
    if (it == table.constEnd()) continue;
    for (const TVardokPublishedProperty& p : *it) result.push_back(&p);
  }
  return result;
}
