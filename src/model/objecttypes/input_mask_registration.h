#pragma once
// The input-mask registration ("MSKREG.SYS"): which masks exist, their kind, and
// which masks serve which object type or table (mask lists). The registration
// loads masks on demand from the system library (descriptor + ".GBM"), keeps them
// loaded, picks the mask for an object type and mask kind, and remembers per kind
// the mask used last. The file has the header 2083 "Vardok20-MSKREG" 2.0; major
// version 1 and below is the older record form, converted on load.
//
// The same unit holds a database's user rights. They hide projects and methods,
// override project options and add or remove masks for a user selector; they are
// presentation settings, not access control: nothing here grants access.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/input_mask.h"

class TVClass_LocalizeStrings;
class TVClass_StringList;
class TVardokStringList;
class TLTO_MaskReg;

inline constexpr const char16_t InputMaskRegistrationFileName[] = u"MSKREG.SYS";
inline constexpr quint16 InputMaskRegistrationOldStreamClassID = 2083;

// TMaskSelectionOption bits.
enum : quint8 {
  mslop_AutoSelectPrimaryMask = 1 << 0,
  mslop_ShowDialog = 1 << 1,
  mslop_AllowDialog = 1 << 2,
};
// Bits of ARequiredMaskOptions of PrepareSpecificMask.
enum : quint8 { rmo_Primary = 1 << 0, rmo_MapsModule = 1 << 1 };

class TVClass_InputMaskRegistrationItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputMaskRegistrationItem, TV_Vardok)

 public:
  void InitProperties() override;
  // A single older display name moves into the language-free text.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return DisplayNameCLDefault(); }
  TVardokVariant GetSortValue() const override { return TVardokVariant(DisplayNameCLDefault()); }
  qint32 GetImageIndex() const override { return 107; }
  qint32 GetLanguageID() const override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  TVardokMaskType MaskType() const { return TVardokMaskType(GetPVByte(3)); }
  void SetMaskType(TVardokMaskType V) { SetPVByte(3, V); }
  bool IsPrimaryMask() const { return GetPVBoolean(4); }
  void SetIsPrimaryMask(bool V) { SetPVBoolean(4, V); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  bool IsMapsModuleMask() const { return GetPVBoolean(6); }
  void SetIsMapsModuleMask(bool V) { SetPVBoolean(6, V); }

  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized() const;
  // The names of mask kinds 0 to 10 (kind 11 has none).
  static void GetMaskTypeNamesAsList(QStringList& AList);
};

class TVClass_InputMaskRegistrationItems : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputMaskRegistrationItems, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 470; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_InputMaskRegistrationItem* Item(qint32 Index) const {
    return dynamic_cast<TVClass_InputMaskRegistrationItem*>(CollectionItemClass(Index));
  }
};

class TVClass_InputMaskList : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputMaskList, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Descriptor(); }
  bool CollectionCompareItemID(QString& ID) override;
  // The descriptor of the object type or table structure the masks serve.
  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  TVClass_StringList* MaskDescriptors() const;
};

class TVClass_InputMaskLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_InputMaskLists, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_InputMaskList* List(qint32 Index) const {
    return dynamic_cast<TVClass_InputMaskList*>(CollectionItemClass(Index));
  }
};

class TVClass_UserRights;

class TVClass_InputMaskRegistration : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_InputMaskRegistration, TV_Vardok)

 public:
  using TGetInputCategoryEvent =
      std::function<void(TVClass_InputMaskRegistration* Sender, QString& InputCategory, QString& InputCategoryName)>;
  using TSelectInputMaskEvent = std::function<TVClass_Mask*(TVClass_InputMaskRegistration* Sender,
                                                            const QStringList& MaskList, TVardokMaskType MaskType,
                                                            const QString& InputCategoryName)>;
  using TMaskTranslationIDEvent = std::function<qint32(const QString& AMaskDescriptor)>;

  // ---- Run-time members (not stored) ----
  // The mask chosen per search descriptor, as name=value lines.
  QStringList MaskInitRegistry;
  std::array<QString, VardokMaskTypeCount> LastUsedMasks;
  QString LastUsedLayerTable, LastUsedWellTable, LastUsedSampleTable, LastUsedLinkTable, LastUsed1ToManyTable;
  qint32 LastGeneralDataPage = 0;
  TGetInputCategoryEvent FOnGetInputCategory;
  TSelectInputMaskEvent FOnSelectInputMask;
  TMaskTranslationIDEvent FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Both forms; the snapshot is taken afterwards.
  void LoadVardokClassFromStream(TVardokStream& S) override;
  qint32 GetChildClassLanguageID(TV_Vardok* AClass) const override;

  TVClass_InputMaskRegistrationItems* RegistrationItems() const {
    return GetObjectAs<TVClass_InputMaskRegistrationItems>(1);
  }
  TVClass_InputMaskLists* MaskLists() const { return GetObjectAs<TVClass_InputMaskLists>(2); }
  TVClass_InputMaskRegistrationItems* SavedRegistrationItems() const { return FSavedItems.get(); }
  TVClass_InputMaskLists* SavedMaskLists() const { return FSavedLists.get(); }

  TVClass_InputMaskRegistrationItem* GetRegistrationItemByDescriptor(const QString& Descriptor) const;
  void RemoveRegistrationItemByDescriptor(const QString& ADescriptor);
  TVClass_InputMaskList* FindMaskList(const QString& SearchDesc) const;
  QString FindMaskLink(const QString& MaskDescriptor) const;
  qint32 FindMaskTranslationID(const QString& MaskDescriptor) const;

  // ---- Loaded masks ----
  qint32 LoadedMaskCount() const { return qint32(FLoadedInputMasks.size()); }
  TVClass_Mask* FindLoadVardokMask(const QString& Descriptor) const;
  void UnloadVardokMask(const QString& Descriptor);
  // The loaded mask of the descriptor, else its file loaded now (errors go to the
  // caller, nothing stays loaded then).
  TVClass_Mask* LoadVardokMask(const QString& Descriptor);
  TVClass_Mask* TryLoadVardokMask(TVardokMaskType MaskType, const QString& Descriptor);
  TVClass_Mask* TryLoadGridMask(const QString& GridTableDescriptor);
  // The mask file of a descriptor in the configuration's system library; empty for
  // a descriptor that cannot form a file name.
  static QString MaskFileName(const QString& Descriptor);

  // ---- Choosing masks ----
  void GetMaskNames(const QString& SearchDesc, TVardokMaskType MaskType, const QString& InputCategory,
                    QStringList& List);
  TVClass_Mask* PrepareSpecificMask(const QString& SearchDesc, TVardokMaskType MaskType,
                                    const QString& InputCategory, quint8 ARequiredMaskOptions);
  TVClass_Mask* LoadVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType, quint8 MaskSelectionOptions,
                                   bool& MskChanged);
  TVClass_Mask* LoadVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType, quint8 MaskSelectionOptions);
  bool SelectNewVardokEditMask(const QString& SearchDesc, TVardokMaskType MaskType, bool& MskChanged, bool ForceDialog);
  qint32 PrimaryMaskFieldDecimals(const QString& SearchDesc, const QString& FieldName);
  QString GetIniMask(const QString& SearchDesc, TVardokMaskType MaskType) const;
  void PutIniMask(const QString& SearchDesc, const QString& Value, TVardokMaskType MaskType);
  QString GetCurrentMaskDisplayName(TVardokMaskType MaskType) const;

  // ---- Mask lists ----
  bool InputMaskListHasItem(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor) const;
  void AddToMaskLists(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor);
  void DeleteFromMaskLists(const QString& AObjecttypeDescriptor, const QString& AItemDescriptor);
  void GetCompareRegistrationItems(const QString& ADescriptor, TV_Vardok* AItems) const;

  // ---- Snapshot, user rights, saving ----
  void SaveRegistration();
  void RestoreRegistration();
  void SetUserRights(const TVClass_UserRights* AUserRights, const QString& Selector);
  // DestinationFolder + "MSKREG.SYS"; a folder without trailing delimiter gets one.
  void SaveInputMaskRegistration(const QString& DestinationFolder);

  // Fills this registration from the older record form.
  void ConvertLegacyMaskRegistration(const TLTO_MaskReg& ALegacy);

 private:
  void NoteEditMask(TVClass_Mask* AMask, const QString& ASearchDesc, TVardokMaskType AMaskType,
                    const QString& APrevious, qint32 AEditDimension, bool& AMskChanged);
  std::vector<std::unique_ptr<TVClass_Mask>> FLoadedInputMasks;
  std::unique_ptr<TVClass_InputMaskRegistrationItems> FSavedItems;
  std::unique_ptr<TVClass_InputMaskLists> FSavedLists;
};

// ---- User rights ----------------------------------------------------------------------

class TVClass_UserRight : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRight, TV_Vardok)

 public:
  void InitProperties() override;
  qint32 Id() const { return GetPVInt32(1); }
  void SetId(qint32 V) { SetPVInt32(1, V); }
  QString User() const { return GetPVString(2); }
  void SetUser(const QString& V) { SetPVString(2, V); }
  qint32 Typ() const { return GetPVInt32(3); }
  void SetTyp(qint32 V) { SetPVInt32(3, V); }
  qint32 Opt() const { return GetPVInt32(4); }
  void SetOpt(qint32 V) { SetPVInt32(4, V); }
  QString Val() const { return GetPVString(5); }
  void SetVal(const QString& V) { SetPVString(5, V); }
  QString Des() const { return GetPVString(6); }
  void SetDes(const QString& V) { SetPVString(6, V); }
  QString Sel() const { return GetPVString(7); }
  void SetSel(const QString& V) { SetPVString(7, V); }
};

class TVClass_UserRights : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRights, TV_Vardok)

 public:
  bool FDatabaseHasUserConfigEntries = false;

  void InitProperties() override;
  TVClass_UserRight* Right(qint32 Index) const { return dynamic_cast<TVClass_UserRight*>(CollectionItemClass(Index)); }
  TVClass_UserRight* AddRight(qint32 ATyp, const QString& AVal, const QString& ASel = QString());

  bool HasRightVal(qint32 ARightVal) const;
  QString GetValByTyp(qint32 ARightTyp) const;
  QString GetLabParams() const { return GetValByTyp(10); }
  qint32 CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const;
  bool CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions);
  bool IsHiddenProject(const QString& AProjectID) const;
  const QStringList& HiddenProjects() const { return FHiddenProjects; }
  bool IsHiddenMethod(qint32 MethodVUID) const;
  bool IsUserMethod(qint32 MethodVUID) const;

 private:
  bool HasMethod(qint32 ATyp, qint32 MethodVUID) const;
  QStringList FHiddenProjects;  // sorted, no duplicates (case ignored)
};

// The system-wide registration from core start to core stop (nil outside).
extern std::unique_ptr<TVClass_InputMaskRegistration> VardokInputMaskRegistration;
// Core start: loads ASyslib + "MSKREG.SYS" (found without regard to case) into the
// system-wide registration; a missing or unreadable file raises and leaves none.
void CreateVardokInputMaskRegistration(const QString& ASyslib);
void FreeVardokInputMaskRegistration();
