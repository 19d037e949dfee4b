#pragma once
// The dictionaries an object type needs: the dictionaries named by the fields of
// its core table structures and those it lists itself, gathered, loaded once per
// object type with the sign and symbol libraries of its languages, and asked about
// (which object types use a dictionary, which one holds EPSG codes).
//
// These are operations on the object-type definitions; they live in their own
// unit and take the definitions as first argument.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <bitset>

#include "core/collections.h"
#include "framework/persistent/collection_options.h"

class TVClass_ObjectTypeDefinitions;
class TVClass_DictionaryRegistration;
class TVClass_DictionaryRegistrationItems;
class TVClass_DictionaryRegistrationItem;
class TVClass_VardokTree;
class TVClass_Dictionary;

// A set of table kinds (the 16-bit Tab_Type, kinds 0 to 255).
using TTableKindSet = std::bitset<256>;

enum TDictionaryLoadOption : quint8 {
  dilopt_CheckObjectTypeInstalled = 0,
  dilopt_LoadTabsDictionaries = 1,
  dilopt_IgnoreException = 2,
  dilopt_IgnoreSGNSYM = 3,
};
using TDictionaryLoadOptions = TEnumSet<TDictionaryLoadOption>;

// The object type's dictionaries into ADictionaries (each once, in order of first
// mention); with AFilter only the core structures whose kind is to be loaded (all
// when the set is empty) and not skipped count. The object type's own list always
// counts. The languages of the structures go to ALanguages when given.
void BuildDictionaryList(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType, bool AFilter,
                         const TTableKindSet& ALoadKinds, const TTableKindSet& ASkipKinds,
                         QStringList& ADictionaries, QStringList* AConfigurations, TIntegerList* ALanguages);
// The same for every object type, unfiltered.
void BuildDefinitionDictionaryList(const TVClass_ObjectTypeDefinitions& ADefs, QStringList& ADictionaries,
                                   QStringList& AConfigurations);
// Leaves in the lists only what no object type needs (either list may be nil).
void RemoveNeededDictionariesFromList(const TVClass_ObjectTypeDefinitions& ADefs, QStringList* ADictionaries,
                                      QStringList* AConfigurations);
// Loads the object type's dictionaries and libraries once; database dictionaries go
// to ADatabaseDictionaries (or are dropped). A failure raises 2678 naming the
// object type, wrapping the cause.
void LoadObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs, TVClass_DictionaryRegistration& ARegistration,
                                const QString& AObjectType, TDictionaryLoadOptions AOptions,
                                const TTableKindSet& ALoadKinds, const TTableKindSet& ASkipKinds,
                                QStringList* ADatabaseDictionaries);
// Deep copies of the registration items of the object type's file dictionaries.
void GetObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs,
                               const TVClass_DictionaryRegistration& ARegistration, const QString& AObjectType,
                               TVClass_DictionaryRegistrationItems& AItems);
bool DICT_IsObjectTypeDictionary(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary);
// Whether a field "EPSG" of an object table (kind 1) takes its codes from the dictionary.
bool DICT_DictionaryIsEPSG(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary);
// Action 0 adds, 1 removes (ignoring case), 2 tests; only action 2 answers.
bool DoObjectTypeDictionary(TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                            const QString& ADictionary, qint32 AAction);
// Copies the object type's dictionary files and registration items from one
// installation to another and writes the destination registration.
void CopyObjectTypeDictionaries(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                                const TVClass_DictionaryRegistration& ASource,
                                TVClass_DictionaryRegistration& ADestination, const QString& ASourceFolder,
                                const QString& ADestinationFolder);
// Copies the sign and symbol libraries of the object type's languages.
void CopyObjectTypeSign(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                        const QString& ASourceFolder, const QString& ADestinationFolder);
// Copies the sign (".SGN") and symbol (".SYM") libraries of the translation languages.
void CopySignAndSymbolTables(const QList<qint32>& ALanguages, const QString& ASourceFolder,
                             const QString& ADestinationFolder);
// Copies the files that the calculation formulas of the object type's tables need.
void CopyObjectTypeFormulas(const TVClass_ObjectTypeDefinitions& ADefs, const QString& AObjectType,
                            const QString& ASourceFolder, const QString& ADestinationFolder);
// Whether a ground-description configuration of the definitions lists the dictionary.
bool IsUGLDictionary(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ADictionary);
// The field names a layer-query clause may use: the configuration's layer-query
// variables when the definitions have a ground-description structure, else the
// dictionary fields of the layer table from the third field on.
void SetupSVQClauselFieldNames(const TVClass_ObjectTypeDefinitions& ADefs, const QString& ALayerTable,
                               QStringList& AList);
// The dictionary of a layer-query clause field, loaded; nil without one.
TVClass_Dictionary* GetSVQClauselFieldDictionary(const TVClass_ObjectTypeDefinitions& ADefs,
                                                 TVClass_DictionaryRegistration& ARegistration,
                                                 const QString& ALayerTable, const QString& AFieldName);
// The object types and tables that use the dictionary of the item, as a tree.
void DICT_DictionaryUsageTree(const TVClass_ObjectTypeDefinitions& ADefs,
                              const TVClass_DictionaryRegistrationItem& AItem, TVClass_VardokTree& ATree);
// The object type with its dictionaries and its languages' libraries, as a tree
// (the input forms node stays empty while the mask registration is not in the program).
void DisplayDependencies(const TVClass_ObjectTypeDefinitions& ADefs, const TVClass_DictionaryRegistration& ARegistration,
                         const QString& AObjectType, TVClass_VardokTree& ATree);
// A dictionary renamed: its descriptor is replaced (case ignored) in the object
// types' own lists and in the fields of every data structure.
void ObjectType_ChangeDictionaryItemDescriptor(TVClass_ObjectTypeDefinitions& ADefs, const QString& AOldDescriptor,
                                               const QString& ANewDescriptor);
// The registration asks these definitions which dictionaries hold EPSG codes.
void ConnectEPSGDictionaryCheck(TVClass_DictionaryRegistration& ARegistration,
                                const TVClass_ObjectTypeDefinitions& ADefs);
