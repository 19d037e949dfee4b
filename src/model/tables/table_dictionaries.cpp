#include "model/tables/table_dictionaries.h"

TTableDictionaryAccess& TableDictionaryAccess() {
  static TTableDictionaryAccess access;
  return access;
}

TVClass_Dictionary* TableGetDictionary(const QString& ADescriptor) {
  const auto& f = TableDictionaryAccess().GetDictionary;
  return (f && !ADescriptor.isEmpty()) ? f(ADescriptor) : nullptr;
}

bool TableIsSEP3Dictionary(const QString& ADescriptor) {
  const auto& f = TableDictionaryAccess().IsSEP3Dictionary;
  return f && f(ADescriptor);
}
