#pragma once
// The operations of the measurement description that need the object-type
// definitions or the dictionary registration. Both live in this library, above
// the measurement library, so they are free functions over the description here;
// ConnectMeasurementObjectTypeLinks gives the description the few answers it
// asks for itself (translation ids, renamed investigation types).

#include <QList>
#include <QString>
#include <QStringList>

class TVClass_DictionaryRegistration;
class TVClass_DictionaryRegistrationItem;
class TVClass_MeasurementDataType;
class TVClass_MeasurementDescription;
class TVClass_ObjectTypeDefinitions;
class TVClass_TableStructure;
class TVClass_VardokTree;

// Installs the description's links to the global object-type definitions.
void ConnectMeasurementObjectTypeLinks();

// ---- Dictionaries ----
// The object types' usage nodes of the item's dictionary, then (unless
// AWithoutDataTypes) one top-level node (kind 111) per root data type using it,
// by display name, a display name only once.
void DICT_DictionaryUsageTree(const TVClass_MeasurementDescription& ADescription,
                              const TVClass_DictionaryRegistrationItem& AItem, TVClass_VardokTree& ATree,
                              bool AWithoutDataTypes);
bool DICT_DictionaryUsed(const TVClass_MeasurementDescription& ADescription,
                         const TVClass_DictionaryRegistrationItem& AItem, bool AWithoutDataTypes);
// The registration's question whether a dictionary is in use, answered by the
// system measurement description (false without one).
bool GLOBAL_Event_DictionaryUsed(TVClass_DictionaryRegistrationItem* AItem);
// Unregisters and deletes (AFolder + descriptor + ".GSD") every dictionary of the
// list that neither an object type nor the system description needs; answers how
// many. The caller saves the registration.
qint32 DICT_COMPLEX_RemoveUnusedDictionaries(const QString& AFolder, QStringList& ACheckDictionaries);

// ---- Investigation types and object types ----
// The structure descriptors whose investigation type is exactly AInvType.
void INVTYPES_AddPossibleTables(const TVClass_ObjectTypeDefinitions& ADefinitions, const QString& AInvType,
                                QStringList& ADataTypesList);
// Adds the investigation types that the object tables of the definitions call for.
void INVTYPES_AddObjectsInvTypes(TVClass_MeasurementDescription& ADescription,
                                 const TVClass_ObjectTypeDefinitions& ADefinitions);
// Aligns names, options and parameter views with the system description.
void DESCRIPTION_AddSystemDataTypeParameters(TVClass_MeasurementDescription& ADescription,
                                             const TVClass_ObjectTypeDefinitions* ADefinitions);
void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                           const TVClass_ObjectTypeDefinitions& ADefinitions,
                                           const QStringList& AObjectTypes, QStringList& ADataTypes);
void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                           const TVClass_ObjectTypeDefinitions& ADefinitions,
                                           const QString& AObjectType, QStringList& ADataTypes);
void DATATYPE_ROOT_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                        const TVClass_ObjectTypeDefinitions& ADefinitions,
                                        const QStringList& AObjectTypes, QStringList& ADataTypes);
void DATATYPE_ROOT_ObjectTypesDataTypes(const TVClass_MeasurementDescription& ADescription,
                                        const TVClass_ObjectTypeDefinitions& ADefinitions,
                                        const QString& AObjectType, QStringList& ADataTypes);
qint32 DATATYPE_ROOT_ObjectTypesDataTypesCount(const TVClass_MeasurementDescription& ADescription,
                                               const TVClass_ObjectTypeDefinitions& ADefinitions,
                                               const QString& AObjectType);
// The system data types to create automatically for the object type in this
// description, each with its system data type (AObjects, when given).
void DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(const TVClass_MeasurementDescription& ADescription,
                                                 const QString& AObjectType, QStringList& ADataTypes,
                                                 QList<TVClass_MeasurementDataType*>* AObjects);
qint32 DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(const TVClass_MeasurementDescription& ADescription,
                                                        const QString& AObjectType);

// ---- Maintenance ----
// The whole system update: the description's own steps (conflict check, data
// types, parameter views), then the dictionaries, sign and symbol tables and
// formula files the data types need, copied between the folders.
void DESCRIPTION_SYSTEM_Update(TVClass_MeasurementDescription& ADescription,
                               const TVClass_MeasurementDescription& ASource,
                               const TVClass_DictionaryRegistration& ASourceDicREG,
                               TVClass_DictionaryRegistration& ADestinationDicREG, const QString& ASourceFolder,
                               const QString& ADestinationFolder, bool AWithMessage);
// Deletes root data types of the system description; with AIncludeDics also the
// dictionaries nobody needs any more (the registration is saved when one went).
void DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors, bool AIncludeDics);

// ---- Editing ----
// Prepares the INVID field of a grid structure for the dictionary of inventory ids.
void EDIT_PrepareINVIDField(const TVClass_MeasurementDataType& ADataType, TVClass_TableStructure* AStructure,
                            const QString& ADictionaryDescriptor, bool AReadOnlyINVID);
