#pragma once
// The settings and working state of a transfer of stored objects from a source
// database into a destination project: copy or move, whether documents and
// measurements go along, and which layer-description conversion applies. The
// transfer run itself is not part of this class; its run-time members are the
// working state such a run fills.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

// The owned members are destroyed by the class's inline destructor: complete types.
#include "data/objects/persistence/dbdata_object.h"
#include "data/queries/query.h"
#include "exchange/conversion/object_convert_config.h"
#include "graphics/document/run_protocol.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_Dictionary;
class TVOMDB_Database;
class TVOMDB_Object;
class TVOMDB_Project;

enum TObjectTransferMode : quint8 { ObjectTransferMode_Copy = 0, ObjectTransferMode_Move = 1 };

enum TConversionType : quint8 {
  tcvNoConversion = 0,
  tcvSep1_Sep3 = 1,
  tcvBek_Sep3 = 2,
  tcvDorv_Sep3 = 3,
  tcvPex_Sep3 = 4,
  tcvSep1_Mirt = 5,
};

class TVClass_VardokObjectTransfer : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokObjectTransfer, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TObjectTransferMode ObjectTransferMode() const { return static_cast<TObjectTransferMode>(GetPVByte(1)); }
  void SetObjectTransferMode(TObjectTransferMode V) { SetPVByte(1, V); }
  bool CopyDocuments() const { return GetPVBoolean(2); }
  void SetCopyDocuments(bool V) { SetPVBoolean(2, V); }
  bool CopyMeasurements() const { return GetPVBoolean(3); }
  void SetCopyMeasurements(bool V) { SetPVBoolean(3, V); }
  TConversionType SettingConversionType() const { return static_cast<TConversionType>(GetPVByte(4)); }
  void SetSettingConversionType(TConversionType V) { SetPVByte(4, V); }
  TConversionType ConversionType() const { return static_cast<TConversionType>(GetPVByte(5)); }
  void SetConversionType(TConversionType V) { SetPVByte(5, V); }

  // Documents go along when the sources have any and they are to be copied or the
  // objects are moved; measurements when they are to be copied or the objects are moved.
  bool NeedCopyDocuments() const;
  bool NeedCopyMeasurements() const;
  // The conversion the installation offers, from its customer switches (the Dorv
  // installation's is "NetworkDRA", the Bek installation's "NetworkBOR", the Pex
  // installation's "NetworkCEM": the three whose own layer formats are imported),
  // then "ConvertSep2Mirt"; SEP1 to SEP3 otherwise.
  void InitializeSettingsConversionType();
  // The default long text of the layer-version code in "S3INTGRP"; the code itself
  // when the dictionary is not there or has no text for it.
  QString GetVersionLong(const QString& AVersionCode) const;
  // False when the object is in the transfer already, or when it belongs to the
  // destination project of the destination database.
  bool CanAddToDestinationProject(const TVOMDB_Object* AObjectNode) const;

  // References, not owned.
  TVClass_Database* FSourceDatabase = nullptr;
  TVOMDB_Database* FSourceVOMDBDatabase = nullptr;
  TVClass_Database* FDestinationDatabase = nullptr;
  TVOMDB_Project* FDestinationProject = nullptr;
  // The dictionary registration's dictionary, not owned; nil when it cannot be loaded.
  TVClass_Dictionary* FSEP3INTGRPDictionary = nullptr;
  bool FSourceObjectsHasDocuments = false;

  // Working state of a run (owned).
  std::unique_ptr<TVClass_VQQuery> FObjectCollection;  // a fixed group of objects
  QStringList FSourceObjectTypes;                      // sorted, no duplicates
  QStringList FVersionCodes;                           // sorted, no duplicates
  QMap<QString, quint8> FDestinationGUIDList;
  std::unique_ptr<TVClass_ObjectConvertConfig> FObjectConvertConfig;
  std::unique_ptr<TVClass_DBData_Object> FDBData_Object;
  std::unique_ptr<vardok_conversion::TLayerStatistic> FLayerStatistic;
  QStringList FMirt_PetroConvList, FMirt_GeneseConvList, FMirt_StratConvList;
  std::unique_ptr<TPTO_Protokoll> FProtokoll;
  QStringList FRemoveLayerVersions;
};
