#include "data/objects/object_query_hooks.h"

TStoredObjectQueryHooks& StoredObjectQueryHooks() {
  static TStoredObjectQueryHooks hooks;
  return hooks;
}
