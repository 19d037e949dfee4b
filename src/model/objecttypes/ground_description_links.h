#pragma once
// What the object-type metadata asks of the ground-description model: the
// configurations registered under a ground-description structure and the SEP3
// code tree. That model lives in a library above this one and installs these
// (InstallGroundDescriptionLinks); unset members answer as if no configuration
// were loaded and no code tree were present.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TIntegerList;
class TTV_ValidInfo;
class TVClass_TableStructure;
class TVardokStringList;

struct TGroundDescriptionLinks {
  // The configuration registered under the structure descriptor adds its
  // dictionaries (and languages); false when none is loaded.
  std::function<bool(const QString& AStructure, QStringList& ADictionaries, TIntegerList* ALanguages)> GetDictionaryList;
  // The full names of the configuration's description types (with the standard's descriptor).
  std::function<void(const QString& AStructure, TVardokStringList& AList, bool AWithDescriptor)> AddDescriptionTypesNames;
  std::function<void(const QString& AStructure, QStringList& AList)> AddSpecialTranslationStyleFieldNames;
  // The layer-query variable names; a missing configuration is reported with 5811.
  std::function<void(const QString& AStructure, QStringList& AList)> GetVLQVarNames;
  // A run-time layer table structure of the configuration; nil when none is loaded.
  std::function<std::unique_ptr<TVClass_TableStructure>(const QString& AStructure)> CreateLayerTableStructure;
  // Frees every loaded configuration and loads those of the structures from the folder.
  std::function<void(const QString& AFolder, const QStringList& AStructures)> LoadConfigs;
  // The plain-language translation of a SEP3 layer description.
  std::function<QString(const QString& ADictionary, bool AKA4, const QString& AText, quint16 ALanguage,
                        quint8 ATranslateType, bool AAppendBlanks)>
      SEP3Translate;
  // True when the text is a valid SEP3 layer description; the valid info's error fields are filled otherwise.
  std::function<bool(const QString& ADictionary, bool AKA4, const QString& AText, TTV_ValidInfo& AInfo)> SEP3CheckSyntax;
};

TGroundDescriptionLinks& GroundDescriptionLinks();
