#pragma once
// The sign (fill) and symbol libraries with which dictionary codes are drawn are
// loaded by the graphic primitives, which sit above the dictionaries. They make
// themselves known here when their global registries exist; without them the
// dictionaries load no libraries.

#include <QString>

class IVardokSignLibraries {
 public:
  // Each loads descriptor + ".SGN" / ".SYM" of the system-library folder unless it
  // is loaded; a failure raises unless AIgnoreFailure is set.
  virtual void LoadSignLib(const QString& ADescriptor, bool AIgnoreFailure) = 0;
  virtual void LoadSymbolLib(const QString& ADescriptor, bool AIgnoreFailure) = 0;
  // Whether the sign-library registry, and the symbol-library registry, exist.
  virtual bool HasSignRegistry() const = 0;
  virtual bool HasSymbolRegistry() const = 0;

 protected:
  ~IVardokSignLibraries() = default;
};

// Nil while the graphic primitives have no registries.
IVardokSignLibraries* VardokSignLibraries();
void SetVardokSignLibraries(IVardokSignLibraries* ALibraries);
