#pragma once
// The registry of loaded ground-description configurations: one entry per
// descriptor (compared ignoring case), in load order. Core start fills it from
// the system-library folder after the dictionary registration is loaded and
// registers the dictionaries the configurations name; afterwards it is only read.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/collections.h"

class TIntegerList;
class TVClass_Dictionary;
class TVClass_FieldDefs;
class TVClass_UGL_Conf;
class TVClass_DictionaryRegistration;

class TUGLFile : public TObject {
 public:
  TUGLFile();
  ~TUGLFile() override;
  QString UGL_Descriptor;
  std::unique_ptr<TVClass_UGL_Conf> UGL_Conf;
};

class TUGLConfigs : public TVardokObjectCollection {
 public:
  TUGLFile* Entry(qint32 AIndex) const { return AtAs<TUGLFile>(AIndex); }

  TVClass_UGL_Conf* FindUGL(const QString& ADescriptor) const;
  // FindUGL; when nothing is loaded, message 5811 naming the file the configuration
  // would have in the system-library folder goes to the user-interface bridge.
  TVClass_UGL_Conf* FindUGLErrorMessage(const QString& ADescriptor) const;
  void DeleteUGL(const QString& ADescriptor);
  static QString GetUGLFileName(const QString& AFolder, const QString& ADescriptor);
  // Loads the configuration of the descriptor unless it is loaded; a missing or
  // unreadable file leaves the descriptor unloaded without message.
  void CheckLoadUGL(const QString& AFolder, const QString& ADescriptor);
  void GetDictionaryList(const QString& ADescriptor, QStringList& AList, TIntegerList* ALanguages = nullptr) const;
  void AddSpecialTranslationStyleFields(const QString& ADescriptor, TVClass_FieldDefs* AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const;
  // Registers (again) the dictionaries of every loaded configuration.
  void AddDictionariesToRegistration(TVClass_DictionaryRegistration& ARegistration) const;
  static void RemoveDictionariesFromRegistration(TVClass_DictionaryRegistration& ARegistration);
  // Copies every "*.UGL" of the source folder whose copy is missing or older.
  static void UpdateConfigs(const QString& ASourceFolder, const QString& ADestinationFolder);
  void SaveUserSettings() {}
  void RestoreUserSettings(const QString&) {}
  void RestoreUserSettings() {}
};

// The registry of the process; nil before core start created it.
extern std::unique_ptr<TUGLConfigs> VardokUGLConfigs;
void CreateVardokUGLConfigs();
void FreeVardokUGLConfigs();
// Core start: frees every entry, loads the configuration of every ground-description
// structure of the object-type definitions and registers their dictionaries.
void LoadVardokUGLConfigs(const QString& ASyslibFolder, const QStringList& ADescriptors);
// The descriptors of the ground-description structures of the object-type definitions.
QStringList GroundDescriptionStructureDescriptors();
// The dictionary of a layer field of the configuration, loaded when needed; nil
// when the configuration, the field or the dictionary is missing.
TVClass_Dictionary* GetUGLDictionary(const QString& ADescriptor, const QString& AFieldName);
