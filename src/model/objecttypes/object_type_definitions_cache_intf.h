#pragma once
// The holder of shared object-type definitions: objects bound to shared
// definitions keep only their GUID and find the definitions through the nearest
// ancestor that implements this interface. No reference counting.

#include <QString>
#include <QtGlobal>

class TVClass_ObjectTypeDefinitions;

class IVardokObjectTypeDefinitionsCache {
 public:
  static constexpr const char* IID = "{C095E1F8-BE03-48AA-9F33-697EBBC309C4}";

  virtual void ClearObjectTypeDefinitionsCache() = 0;
  // The shared definitions identical to ASource (added when none are cached) and their GUID.
  virtual TVClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TVClass_ObjectTypeDefinitions* ASource,
                                                                           quint8 ACacheOptions, QString& AGUID) = 0;
  // Nil when no definitions are cached under the GUID.
  virtual TVClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) = 0;

 protected:
  ~IVardokObjectTypeDefinitionsCache() = default;
};
