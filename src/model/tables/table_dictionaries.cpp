/*
 * Keeps the one shared set of dictionary functions and looks dictionaries up through it, or
 * through the field definitions' service where that is installed.
 */
#include "model/tables/table_dictionaries.h"

#include "model/tables/field_def.h"

TTableDictionaryAccess& TableDictionaryAccess() {
  // Constructed on the first call, so callers never meet it unconstructed.
  static TTableDictionaryAccess access;
  return access;
}

TVClass_Dictionary* TableGetDictionary(const QString& ADescriptor) {
  if (ADescriptor.isEmpty()) return nullptr;
  // The field definitions' dictionary service answers loaded dictionaries when installed.
  if (IVardokFieldDictionaries* service = VardokFieldDictionaries())
    return service->GetDictionaryByDescriptor(ADescriptor);
  const auto& f = TableDictionaryAccess().GetDictionary;
  return f ? f(ADescriptor) : nullptr;
}

bool TableIsSEP3Dictionary(const QString& ADescriptor) {
  const auto& f = TableDictionaryAccess().IsSEP3Dictionary;
  return f && f(ADescriptor);
}
