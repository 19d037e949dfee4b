#pragma once
// The table dictionary service over a dictionary registration kept in a test
// folder: dictionaries built in code are saved there and registered.

#include <gtest/gtest.h>

#include <QString>

#include "../../model/dictionaries/dictionary_fixture.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"

namespace object_test {

// Creates the registration in the folder (ending without "/") and installs the service.
inline void InstallDictionaryService(const QString& AFolder) {
  CreateVardokDictionaryRegistration(AFolder + u'/');
  InstallTableDictionaryService();
}

inline void RemoveDictionaryService() {
  RemoveTableDictionaryService();
  FreeVardokDictionaryRegistration();
}

// Saves the dictionary under its descriptor into the folder, registers and loads it.
inline void RegisterDictionary(const QString& AFolder, TVClass_Dictionary& ADictionary) {
  const QString descriptor = ADictionary.Description()->Descriptor();
  ADictionary.SaveVardokClassToFile(AFolder + u'/' + descriptor + QStringLiteral(".GSD"));
  VardokDictionaryRegistration->AddRegistrationItem(descriptor, descriptor, QStringLiteral(",;()"), 0, 1, QString());
  ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(descriptor), nullptr);
}

}  // namespace object_test
