#pragma once
// Which object types a definitions object holds: copying an object type with its
// core structures from other definitions, removing one with the structures,
// dictionaries, ground-description configurations and masks only it used, and the
// scan of folders for installable object-type packages ("LTPDEF.SYS" files).
//
// Descriptors name files ("_SNDTYPES.SYS", ".GSD", ".UGL", ".GBM"): an object type
// whose descriptor cannot form a file name is not installed, and a removal deletes
// only files of safe names inside the system-library folder.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TVClass_ObjectTypeDefinitions;
class TVClass_DictionaryRegistration;
class TVClass_InputMaskRegistration;
class TVClass_VardokTree;

// ---- Masks of object types ----
// Whether a mask list of the registration that names an object type (or, failing
// that, a core structure) of the definitions holds the mask.
bool NeedMask(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_InputMaskRegistration& ARegistration,
              const QString& AMaskDescriptor);
void RemoveNeededInputMasksFromList(const TVClass_ObjectTypeDefinitions& ADefs,
                                    const TVClass_InputMaskRegistration& ARegistration, QStringList& AMasks);
// The masks of the object type's core structures and of the type itself; with a
// destination, its mask lists receive them too.
void CollectObjectTypeMasks(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType, QStringList& AMasks,
                            const TVClass_InputMaskRegistration& ASource, TVClass_InputMaskRegistration* ADestination);

// ---- Adding and removing ----
void AddObjectType(TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectTypeDefinitions& ASource,
                   const QString& AObjectType, bool AUpdate, bool ARemoveSystemData);
void AddObjectTypeDef(TVClass_ObjectTypeDefinitions& ADefs, const TVClass_ObjectTypeDefinitions& ASource,
                      const QString& AObjectType);
void RemoveObjectType(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType);
// Removes the type and what only it used from the registrations; ADeleteUGL removes
// a ground-description configuration (none when not given); the file names of
// removed items go to AFiles when given.
void DeleteObjectTypeFromDefinitions(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                     TVClass_DictionaryRegistration* ADictionaries,
                                     TVClass_InputMaskRegistration* AMasks,
                                     const std::function<void(const QString&)>& ADeleteUGL, QStringList* AFiles);
// The same against the system registrations; the definitions and both registrations
// are saved to the system-library folder; with ADeleteFiles the removed items' files
// are deleted there.
void DeleteObjectTypeFromConfiguration(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                       bool ADeleteFiles,
                                       const std::function<void(const QString&)>& ADeleteUGL = {});

// ---- Packages ----
struct TObjectTypeEntry {
  QString SourceDir;
  QString LTPDesc;
  QString LTPName;
  bool Checked = false;
  bool Enabled = true;
  QString VersionStr;
  QString LinkInfo;
};

class TObjectTypeEntries {
 public:
  qint32 Count() const { return qint32(FItems.size()); }
  TObjectTypeEntry* At(qint32 Index) const { return FItems[size_t(Index)].get(); }
  TObjectTypeEntry* Add();
  void Clear() { FItems.clear(); }
  TObjectTypeEntry* FindEntry(const QString& ADescriptor) const;

 private:
  std::vector<std::unique_ptr<TObjectTypeEntry>> FItems;
};

enum : qint32 {
  otsb_Selection = 1,
  otsb_OnlySelected = 2,
  otsb_WithSyslib = 4,
  otsb_InstallMode = 8,
  otsb_Disabled = 16,
};

// Scans the folders (";"-separated) and their sub-folders for packages; entries for
// the object types offered and, in the tree, their folders below a root node.
void BuildObjectTypesTV(const TVClass_ObjectTypeDefinitions& ASystem, const QString& ASourceFolders,
                        TVClass_VardokTree* ATree, TObjectTypeEntries& AEntries, const QString& ASelection,
                        qint32 AOptions);
