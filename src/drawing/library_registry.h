#pragma once
// What the sign and the symbol registry share: the loaded libraries of one file kind
// of the system-library folder, found by descriptor without regard to case, loaded on
// demand and kept until they are unloaded or the registry goes.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/file_utils.h"
#include "core/vardok_error.h"
#include "drawing/vardok_collection.h"

// Whether a library descriptor names a file of the folder itself: no path delimiter,
// no "..", no drive and no control character, so no path leaves the folder.
bool IsPlainLibraryDescriptor(const QString& ADescriptor);

template <class TLib>
class TSGN_LibraryRegistry {
 public:
  TSGN_LibraryRegistry(const QString& AFolder, const QString& AExtension)
      : FFolder(IncludeTrailingPathDelimiter(AFolder)),
        FExtension(AExtension),
        FLoaded(TVClass_VardokCollection::CreateRoot()) {}
  virtual ~TSGN_LibraryRegistry() = default;

  const QString& Folder() const { return FFolder; }
  // Owns the loaded libraries.
  TVClass_VardokCollection* LoadedLibs() const { return FLoaded.get(); }

  TLib* FindLib(const QString& ADescriptor) const {
    for (qint32 i = 0; i < FLoaded->Count(); ++i)
      if (auto* lib = dynamic_cast<TLib*>(FLoaded->CollectionItemClass(i));
          lib && lib->Descriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0)
        return lib;
    return nullptr;
  }

  // Nothing for an empty descriptor or one already loaded. A library that cannot be
  // read raises 1614 with the descriptor (category EC_IOError) around the cause,
  // unless AIgnoreException; the registry is unchanged either way.
  void LoadLib(const QString& ADescriptor, bool AIgnoreException) {
    if (ADescriptor.isEmpty() || FindLib(ADescriptor)) return;
    try {
      if (!IsPlainLibraryDescriptor(ADescriptor)) throw EVardokError::CreateResFmt(3692, {ADescriptor});
      auto lib = TLib::CreateRoot();
      lib->LoadVardokClassFromFile(FindFileIgnoreCase(FFolder + ADescriptor + FExtension), true);
      lib->SetDescriptor(ADescriptor);
      AddLib(std::move(lib));
    } catch (const std::exception& e) {
      if (AIgnoreException) return;
      RaiseWrappedErrorRes(e, 2, 1614, {ADescriptor}, EC_IOError);
    }
  }

  void UnLoadLib(const QString& ADescriptor) {
    if (TLib* lib = FindLib(ADescriptor)) FLoaded->FreeI(lib);
  }

  void StoreLib(const QString& ADescriptor, const QString& AFileName) {
    if (TLib* lib = FindLib(ADescriptor)) lib->SaveVardokClassToFile(AFileName);
  }

  // The registry owns ALib from now on, under ADescriptor.
  void RefreshLib(const QString& ADescriptor, std::unique_ptr<TLib> ALib) {
    UnLoadLib(ADescriptor);
    ALib->SetDescriptor(ADescriptor);
    AddLib(std::move(ALib));
  }

  // The descriptors of the folder's library files whose base name has 1 to 8
  // characters, sorted without regard to case.
  QStringList LibraryFileDescriptors() const {
    QStringList files, names;
    CollectFiles(FFolder, u'*' + FExtension, files, false);
    for (const QString& f : files) {
      const QString name = ExtractFileName(f).chopped(FExtension.size());
      if (!name.isEmpty() && name.size() <= 8) names << name;
    }
    return names;
  }

 protected:
  TLib* AddLib(std::unique_ptr<TLib> ALib) {
    TLib* lib = ALib.get();
    lib->ParentVardok = FLoaded.get();
    FLoaded->Insert(std::unique_ptr<TV_Object>(ALib.release()));
    return lib;
  }

 private:
  QString FFolder;
  QString FExtension;
  std::unique_ptr<TVClass_VardokCollection> FLoaded;
};
