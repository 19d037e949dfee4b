#pragma once
// The registries of the sign (fill pattern, "*.SGN") and symbol ("*.SYM") libraries
// of the system-library folder. Each library is loaded once, when something first
// draws with it; the registries exist only while graphics are possible, so users
// check for them before asking.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

#include "model/framework/vardok_stream.h"

// One registry: the libraries of one file kind, keyed by descriptor (case ignored).
class TSGN_LibraryRegistry {
 public:
  TSGN_LibraryRegistry(const QString& AFolder, const QString& AExtension, const TSTMIdf& AIdf);
  virtual ~TSGN_LibraryRegistry() = default;

  // Loads folder + descriptor + extension unless it is loaded. A library that cannot
  // be found or read raises 1614 with the descriptor, unless AIgnoreFailure is set.
  void LoadLibrary(const QString& ADescriptor, bool AIgnoreFailure);
  bool IsLoaded(const QString& ADescriptor) const;
  // The checked file content of a loaded library; empty when it is not loaded.
  QByteArray LibraryData(const QString& ADescriptor) const;
  qint32 Count() const { return static_cast<qint32>(FLibraries.size()); }
  const QString& Folder() const { return FFolder; }

 private:
  QString FFolder;
  QString FExtension;
  const TSTMIdf& FIdf;
  QHash<QString, QByteArray> FLibraries;
};

class TSGN_SgnReg : public TSGN_LibraryRegistry {
 public:
  explicit TSGN_SgnReg(const QString& AFolder);
  void LoadSignLib(const QString& ADescriptor, bool AIgnoreFailure) { LoadLibrary(ADescriptor, AIgnoreFailure); }
};

class TSGN_SymReg : public TSGN_LibraryRegistry {
 public:
  explicit TSGN_SymReg(const QString& AFolder);
  void LoadSymbolLib(const QString& ADescriptor, bool AIgnoreFailure) { LoadLibrary(ADescriptor, AIgnoreFailure); }
};

// The global registries; nil while none were created.
extern std::unique_ptr<TSGN_SgnReg> SGN_SgnReg;
extern std::unique_ptr<TSGN_SymReg> SGN_SymReg;
void CreateSignLibraryRegistries(const QString& ASystemLibraryFolder);
void FreeSignLibraryRegistries();
