#pragma once
// The definitions holder keeps the four definition files of one folder together:
// object types ("LTPDEF.SYS"), input masks ("MSKREG.SYS"), the measurement
// description ("INVDEF.SYS") and the dictionary registration ("DICREG.SYS"), and
// loads and saves them in a fixed order. Object-type packages and the system
// library are read through it.
//
// The object-type update list (never stored) checks the critical object types of
// the system definitions against their minimum versions.

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/persistent/tv_vardok.h"

class TVClass_ObjectTypeDefinitions;
class TVClass_MeasurementDescription;
class TVClass_InputMaskRegistration;
class TVClass_DictionaryRegistration;

class IVardokObjectTypeDefinitionsHolder {
 public:
  static constexpr const char* IID = "{7A5E5C3E-365D-4E6F-A4B1-855F2380D1EE}";
  virtual void RemoveSysDTFromObjectTypes(const QString& ADataTypeDescriptor) = 0;

 protected:
  ~IVardokObjectTypeDefinitionsHolder() = default;
};

class TVClass_ObjectTypeDefinitionsHolder : public TV_Vardok, public IVardokObjectTypeDefinitionsHolder {
  VARDOK_CLASS(TVClass_ObjectTypeDefinitionsHolder, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 462; }

  TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const;
  TVClass_MeasurementDescription* MeasurementDescription() const;
  TVClass_InputMaskRegistration* InputMaskRegistration() const;
  TVClass_DictionaryRegistration* DictionaryRegistration() const;

  // Loads the four files of the folder (a trailing delimiter is optional); the
  // first failing file ends the load, what was loaded before stays.
  void LoadStructures(const QString& AFolder);
  // Checks the structures, then writes the four files. The definitions keep their
  // run-time object-type variables in memory; the file holds none.
  void SaveStructures(const QString& AFolder);
  QString GetObjectTypeDescriptor() const;
  void RemoveSysDTFromObjectTypes(const QString& ADataTypeDescriptor) override;
};

struct TCriticalObjectType {
  QString ObjectType;
  QString MinVersion;
  QString UpdatePackageFile;
};
// The critical object types: the borehole type of the default system library.
const std::vector<TCriticalObjectType>& CriticalObjectTypes();

class TVClass_ObjectTypeUpdates : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeUpdates, TV_Vardok)

 public:
  QStringList FUpdateList;
  bool FAbortDownload = false;
  bool FForceUpdate = false;
  std::function<void(TVClass_ObjectTypeUpdates* Sender)> FAddDownloadUpdate;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // Against the system object-type definitions; true when an update is needed.
  bool CheckCriticalObjectTypes();
  void FireAddDownloadUpdate();
  bool HasError() const;
};
