#pragma once
// Selectable unit systems: named display variants of the data. A field's parameter
// views (kept with the field definitions of object types and measurement data
// types) are keyed by a unit system's GUID; the empty GUID stands for the values as
// stored ("Database units"). Three predefined systems are made at every start and
// always stand first; users derive further ones, which alone are stored in
// "VARDOKUNITSSYSTEMS.SYS" (header "VARDOK-USERUNITSYSTEM" 1.0).
//
// The definitions that hold views (object types, measurement data types, the
// foundation-analysis configuration) live in higher layers; they take part through
// view owners (TUnitSystemViewOwner) that core start registers.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_LocalizeStrings;
class TVardokStringList;

inline constexpr const char16_t UnitSystemsFileName[] = u"VARDOKUNITSSYSTEMS.SYS";
inline constexpr qint32 PredefinedUnitSystemCount = 3;
inline constexpr const char16_t MetricUnitSystemGUID[] = u"{75B31B90-E720-4986-83C8-099AAD85F1A7}";
inline constexpr const char16_t USCustomaryUnitSystemGUID[] = u"{F412F2A9-8189-475C-A65E-4F7525829927}";

// One holder of parameter views keyed by unit-system GUID.
struct TUnitSystemViewOwner {
  std::function<bool(const QString& AGUID)> HasUnitSystem;
  std::function<void(const QString& ASourceGUID, const QString& ADestinationGUID)> CopyUnitSystem;
  std::function<void(const QString& AGUID)> RemoveUnitSystem;
};

// The system-wide view owners (object types, measurement description, ...); empty
// until core start registers them.
void SetUnitSystemViewOwners(std::vector<TUnitSystemViewOwner> AOwners);
const std::vector<TUnitSystemViewOwner>& UnitSystemViewOwners();

class TVClass_UnitSystem : public TV_Vardok {
  VARDOK_CLASS(TVClass_UnitSystem, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 509; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // On the new copy: a new GUID, "Copy of" before the name in each language, the
  // views of the old GUID copied to the new one.
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString GUID() const { return GetPVString(1); }
  void SetGUID(const QString& V) { SetPVString(1, V); }
  TVClass_LocalizeStrings* Name() const;
  QString CreatedBy() const { return GetPVString(3); }
  void SetCreatedBy(const QString& V) { SetPVString(3, V); }
  QString CurrentName() const;

  bool IsPredefinedUnitSystem() const;
  // Some system-wide view owner has views for the GUID.
  bool IsMapped() const;
  bool IsMapped(const TUnitSystemViewOwner& AOwner) const;
  bool CanSelect() const { return GUID().isEmpty() || IsMapped(); }
};

class TVClass_UnitSystems : public TV_Vardok {
  VARDOK_CLASS(TVClass_UnitSystems, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 509; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool BeforeUserDuplicateCollectionItem(TV_Vardok* AItem) override;
  bool EnableDeleteCollectionItem(TV_Vardok* Item) override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  // Removes the views of the system's GUID from every view owner.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;

  TVClass_UnitSystem* System(qint32 Index) const { return dynamic_cast<TVClass_UnitSystem*>(CollectionItemClass(Index)); }
  void AddPredefinedUnitSystems();
  bool IsPredefinedUnitSystem(const QString& AGUID) const;
  TVClass_UnitSystem* FindUnitSystem(const QString& AGUID) const;
  qint32 GetIndex(const QString& AGUID) const;
  QString GetUnitGUID(qint32 AIndex) const;
  void GetAsList(TVardokStringList& AList, bool ACanSelectOnly) const;
  // What an editor's duplicate does: refused for "Database units", else a copy
  // appended and prepared by AfterUserDuplicateCollectionItem; nil when refused.
  TVClass_UnitSystem* DuplicateUnitSystem(qint32 AIndex);
  // What an editor's delete does: refused (false) for a predefined system.
  bool DeleteUnitSystem(qint32 AIndex);
};

class TVClass_UnitSystemsHolder : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_UnitSystemsHolder, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_UnitSystems* UnitSystems() const { return GetObjectAs<TVClass_UnitSystems>(1); }
  void InitPreDefinedUnitSystems();
  void DonePreDefinedUnitSystems();
  QString GetUnitSystemName(const QString& AUnitSystem) const;
  // Adds every user system that AOwner has views for to AFileName (kept systems
  // stay); whether the file was written.
  bool ExportUsedUnitSystems(const TUnitSystemViewOwner& AOwner, const QString& AFileName);
  // Takes over the systems of ASourceFile it does not know and, when any, writes its
  // user systems to ATargetFile.
  void ImportUnitSystems(const QString& ASourceFile, const QString& ATargetFile);
  // Writes the user systems only (the predefined ones are taken out and put back).
  void SaveUserSystems(const QString& AFileName);
};

// The system-wide holder: the file of the system library when it exists, the
// predefined systems in front.
extern std::unique_ptr<TVClass_UnitSystemsHolder> VardokUnitSystems;
void CreateVardokUnitSystems(const QString& ASyslib);
void FreeVardokUnitSystems();
