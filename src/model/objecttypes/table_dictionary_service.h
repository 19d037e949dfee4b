#pragma once
// The dictionary registration seen from the table model: field definitions find their
// dictionaries, check dictionary input and answer INTREE conditions through it. Core
// start installs it once the registration is loaded.

#include "model/tables/field_def.h"

class TVClass_DictionaryRegistration;

// Lends the registration to the field definitions (nil: the system-wide one, looked up
// on every call, so that a reloaded registration is seen).
class TTableDictionaryService : public IVardokFieldDictionaries {
 public:
  explicit TTableDictionaryService(TVClass_DictionaryRegistration* ARegistration = nullptr)
      : FRegistration(ARegistration) {}
  bool CanUseDictionary(const QString& ADescriptor) const override;
  TVClass_Dictionary* GetDictionaryByDescriptor(const QString& ADescriptor) const override;
  bool ValidateDictionary(qint32 AInpFldType, const QString& AContent,
                          TTV_ValidInfo* AValidInfo) override;

 private:
  TVClass_DictionaryRegistration* Registration() const;
  TVClass_DictionaryRegistration* FRegistration;
};

// Installs the service of the system-wide registration for the table model.
void InstallTableDictionaryService();
void RemoveTableDictionaryService();
