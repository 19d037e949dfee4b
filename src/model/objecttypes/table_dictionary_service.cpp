// The dictionary registration lent to the table model.

#include "model/objecttypes/table_dictionary_service.h"

#include "model/objecttypes/dictionary_registration.h"

// A registration given to the constructor wins. Otherwise the global pointer is read at this
// moment and may be null, so the callers test the result. FRegistration is not owned and must
// outlive the service.
TVClass_DictionaryRegistration* TTableDictionaryService::Registration() const {
  return FRegistration ? FRegistration : VardokDictionaryRegistration.get();
}

bool TTableDictionaryService::CanUseDictionary(const QString& ADescriptor) const {
  TVClass_DictionaryRegistration* r = Registration();
  return r && r->CanUseDictionary(ADescriptor);
}

TVClass_Dictionary* TTableDictionaryService::GetDictionaryByDescriptor(
    const QString& ADescriptor) const {
  TVClass_DictionaryRegistration* r = Registration();
  return r ? r->GetDictionaryByDescriptor(ADescriptor) : nullptr;
}

bool TTableDictionaryService::ValidateDictionary(qint32 AInpFldType, const QString& AContent,
                                                 TTV_ValidInfo* AValidInfo) {
  TVClass_DictionaryRegistration* r = Registration();
  return r && r->ValidateDictionary(AInpFldType, AContent, AValidInfo);
}

namespace {
// The local static is built on first use and keeps one address, which RemoveTableDictionaryService
// compares with.
TTableDictionaryService& SystemService() {
  static TTableDictionaryService service;
  return service;
}
}  // namespace

void InstallTableDictionaryService() { SetVardokFieldDictionaries(&SystemService()); }

// Clears the hook only while it still points to this service, so another one installed meanwhile
// stays.
void RemoveTableDictionaryService() {
  if (VardokFieldDictionaries() == &SystemService()) SetVardokFieldDictionaries(nullptr);
}
