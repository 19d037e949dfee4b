#pragma once
// TVClass_ObjectType: one kind of located object (borehole, well, measuring point,
// ...). It names the core table structures that hold the object's data (the
// structures themselves live in the object-type definitions), its variables,
// display names, option bits, input categories, dictionaries, linked types,
// versions, reserved measurement data types and a translation list. At run time it
// also carries derived structures, data-sequence types and ground-water
// calculations that the definitions rebuild after every load.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/mask_type.h"

class TVClass_StringList;
class TVClass_ObjectTypeVars;
class TVClass_LocalizeStrings;
class TVClass_ObjectTypeInputCategories;
class TVClass_ObjectTypeVersionOptionSets;
class TVClass_IDList;
class TVClass_DataSequenceTypesHolder;

// The interface by which other layers recognise an object type.
class IVardokObjectType {
 public:
  static constexpr const char* IID = "{08A233B0-AD83-4DBE-BC8F-A5384C502EDF}";
  virtual QString GetDescriptor() const = 0;

 protected:
  ~IVardokObjectType() = default;
};

enum TGWaterCalculationType : quint8 {
  GWaterCalculation_None = 0,
  GWaterCalculation_GWTYPE = 1,
  GWaterCalculation_DrillWaterlevels = 2,
  GWaterCalculation_GW = 3,
  GWaterCalculation_OENORM = 4,
};

struct TObjectTypeGWaterCalculation {
  QString TableDesciptor;
  TGWaterCalculationType CalculationType = GWaterCalculation_None;
};

class TObjectTypeGWaterCalculations : public TVardokObjectCollectionBase<TObjectTypeGWaterCalculation> {
 public:
  // The first calculation of the table (case ignored); nil when none.
  TObjectTypeGWaterCalculation* FindCalculation(const QString& ATableDescriptor) const;
  // The table of the only calculation; empty unless there is exactly one.
  QString GetGWSingleTableDesc() const;
};


class TVClass_ObjectType : public TV_Vardok, public IVardokObjectType {
  VARDOK_CLASS(TVClass_ObjectType, TV_Vardok)

 public:
  enum : quint8 {
    pidDescriptor = 1,
    pidDisplayName = 2,
    pidOptions = 3,
    pidCoreTableNames = 4,
    pidObjectTypeVars = 5,
    pidDisplayName_LocalizeStrings = 6,
    pidInputCategories = 8,
    pidObjectTypeDictionaries = 9,
    pidLinkedObjectTypes = 10,
    pidObjectTypeVersionOptionSets = 12,
    pidCanInstall = 13,
    pidLinkInfo = 14,
    pidSystemDataTypes = 15,
    pidTRCList = 16,
    pidLinkInfo_LocalizeStrings = 17,
  };

  // ---- Run-time members (not stored) ----
  std::unique_ptr<TV_Vardok> InputMasksRef;                // TVClass_InputMasksRef
  std::unique_ptr<TV_Vardok> FSystemViewTableStructures;   // TVClass_TableStructures
  std::unique_ptr<TV_Vardok> FDerivativeTablesStructures;  // TVClass_TableStructures
  std::unique_ptr<TV_Vardok> FDataSequenceTypesHolder;
  TObjectTypeGWaterCalculations FObjectTypeGWaterCalculations;
  QString CurrentInputCategory;
  bool SystemInputCategory = false;
  bool DICSIGNLoaded = false;
  QString LastLoadedDefaultsID;

  // ---- Overrides ----
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // A plain display name of older files moves into the localised names.
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 171; }
  qint32 GetLanguageID() const override;
  QString GetClassKeyText() const override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVardokVariant GetSortValue() const override;
  bool CollectionCompareItemID(QString& ID) override;
  QString GetDescriptor() const override { return Descriptor(); }

  // ---- Properties ----
  QString Descriptor() const { return GetPVString(pidDescriptor); }
  void SetDescriptor(const QString& V) { SetPVString(pidDescriptor, V); }
  QString DisplayName() const { return GetPVString(pidDisplayName); }
  void SetDisplayName(const QString& V) { SetPVString(pidDisplayName, V); }
  quint32 Options() const { return GetPVWord32(pidOptions); }
  void SetOptions(quint32 V) { SetPVWord32(pidOptions, V); }
  bool CanInstall() const { return GetPVBoolean(pidCanInstall); }
  void SetCanInstall(bool V) { SetPVBoolean(pidCanInstall, V); }
  TVClass_StringList* CoreTableNames() const;
  TVClass_ObjectTypeVars* ObjectTypeVars() const;
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TVClass_ObjectTypeInputCategories* InputCategories() const;
  TVClass_StringList* ObjectTypeDictionaries() const;
  TVClass_StringList* LinkedObjectTypes() const;
  TVClass_ObjectTypeVersionOptionSets* ObjectTypeVersionOptionSets() const;
  TVClass_StringList* SystemDataTypes() const;
  TVClass_IDList* TRCList() const;
  TVClass_LocalizeStrings* LinkInfo_LocalizeStrings() const;

  // ---- Names, options, versions ----
  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized() const;
  QString LinkInfo() const;
  QString CurrentInputCategoryName() const;
  bool CanCreate() const { return GetItemOption(pidOptions, 2); }
  void SetCanCreate(bool V) { SetItemOption(pidOptions, 2, V); }
  bool CanCreateMesProgramms() const { return GetItemOption(pidOptions, 4); }
  void SetCanCreateMesProgramms(bool V) { SetItemOption(pidOptions, 4, V); }
  bool IsGraphicAttribute() const { return GetItemOption(pidOptions, 5); }
  bool HasDynamicUnits() const { return GetItemOption(pidOptions, 6); }
  bool IsDocumentDescription() const { return GetItemOption(pidOptions, 7); }
  bool AllowOnMobileDevices() const { return GetItemOption(pidOptions, 8); }
  bool AllowCreateObject() const { return !IsGraphicAttribute() && !IsDocumentDescription(); }
  bool CanUseMask(TVardokMaskType AMaskType) const;
  QString VersionStr() const;
  bool VersionIsLower(const QString& AVersion) const;
  bool HasErrorSinceVersion(const QString& AVersion) const;
  void PrepareVersionStrFromDB(const QString& AVersion);
  void LoadDataSequenceTypes();
  TVClass_DataSequenceTypesHolder* DataSequenceTypesHolder() const;
  // The nine option captions, one per bit 0 to 8.
  static void GetOptionList(QStringList& AList);

  // ---- Core table names ----
  void SetCoreTableDescriptors(const QStringList& AList);
  void ReplaceCoreTableDescriptor(const QString& ASearch, const QString& AReplacement);
  void AddCoreTableDescriptor(const QString& ADescriptor);
  void AddCoreTableDescriptorCondition(const QString& ASearch, const QString& AAdded);
  void DeleteCoreTableDescriptor(const QString& ADescriptor);

 private:
  bool BelowDefinitionsHolder() const;
};
