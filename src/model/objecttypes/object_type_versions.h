#pragma once
// Object-type versions: one option set per version text (major.minor.release) with
// its change message and an optional rule for databases whose stored version of
// the object type is not newer than a given version. The sets of an object type
// are kept newest first.

#include <QString>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_LocalizeStrings;

enum TActionType : quint8 { at_OnOpenDB = 0, at_None = 1 };
enum TErrorType : quint8 { et_Error = 0, et_Warning = 1 };

class TVClass_ObjectTypeVersionOptionSet : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeVersionOptionSet, TV_Vardok)

 public:
  enum : quint8 {
    pidActionType = 1,
    pidErrorType = 2,
    pidValidVersionMessage = 3,
    pidValidVersion = 4,
    pidVersionStr = 5,
    pidVersionMessage = 6,
  };

  // Run-time texts of the copies made for a report (not stored).
  QString OTLongName;
  QString DBVersionStr;
  QString SysVersionStr;

  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  // The version, or "Version option" when it is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 529; }
  bool CollectionCompareItemID(QString& ID) override;

  TActionType ActionType() const { return static_cast<TActionType>(GetPVByte(pidActionType)); }
  void SetActionType(TActionType V) { SetPVByte(pidActionType, V); }
  TErrorType ErrorType() const { return static_cast<TErrorType>(GetPVByte(pidErrorType)); }
  void SetErrorType(TErrorType V) { SetPVByte(pidErrorType, V); }
  TVClass_LocalizeStrings* ValidVersionMessage() const;
  QString ValidVersion() const { return GetPVString(pidValidVersion); }
  void SetValidVersion(const QString& V) { SetPVString(pidValidVersion, V); }
  QString VersionStr() const { return GetPVString(pidVersionStr); }
  void SetVersionStr(const QString& V) { SetPVString(pidVersionStr, V); }
  TVClass_LocalizeStrings* VersionMessage() const;
};

class TVClass_ObjectTypeVersionOptionSets : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeVersionOptionSets, TV_Vardok)

 public:
  void InitProperties() override;
  // The sets are kept newest first.
  void CreateRuntimeData() override;
  void BeforeTVStore() override;
  // "Version options".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 528; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ObjectTypeVersionOptionSet* OptionSet(qint32 Index) const;
  // The highest version text, at least "1.0.0"; unreadable texts never win.
  QString GetLastVersionStr() const;
  // Any set marked as error.
  bool HasError() const;
  // A set newer than AVersion (walking from the newest) is marked as error.
  bool HasError(const QString& AVersion) const;
  // Appends copies of the sets of the action type whose rule applies to the
  // database version, carrying the report texts.
  void GetObjectTypeValidVersionMessage(const QString& ADBVersion, const QString& ASysVersion,
                                        const QString& AOTLongName, TActionType AActionType,
                                        TVClass_ObjectTypeVersionOptionSets* ADestination) const;
  QString GetErrorTexts(const QString& ADatabaseName) const;
  // A new first set carrying the version stored in a database ("1.0.0" when empty).
  void PrepareVersionStrFromDB(const QString& AVersion);
  void AddDBVersion9(qint32 AMajor);
  // The newest set's line "version: message" and an empty line.
  void GetChangeLog(const QString& AStartVersion, QStringList& AList) const;
  // Sorts the sets by version, highest first.
  void SortDown();
};

// The package of an object type available for download.
class TVClass_OnlineObjectTypeVersion : public TV_Vardok {
  VARDOK_CLASS(TVClass_OnlineObjectTypeVersion, TV_Vardok)

 public:
  void InitProperties() override;
  QString URLFile() const { return GetPVString(1); }
  void SetURLFile(const QString& V) { SetPVString(1, V); }
  TV_Vardok* ObjectType() const { return GetObjectAs<TV_Vardok>(2); }
};

class TVClass_OnlineObjectTypeVersions : public TV_Vardok {
  VARDOK_CLASS(TVClass_OnlineObjectTypeVersions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_OnlineObjectTypeVersion* GetByDescriptor(const QString& ADescriptor) const;
  QString GetVersionStr(const QString& ADescriptor) const;
  QString GetURLFile(const QString& ADescriptor) const;
  // Descriptors in entry order; repeats go to ADuplicates.
  void GetDescriptors(QStringList& AList, QStringList& ADuplicates) const;
};

class TVClass_OnlineObjectTypeVersionsHolder : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_OnlineObjectTypeVersionsHolder, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_OnlineObjectTypeVersions* OnlineObjectTypeVersions() const {
    return GetObjectAs<TVClass_OnlineObjectTypeVersions>(1);
  }
};

// The pair of an installed object type and a newer one (not stored on its own).
class TVClass_ObjectTypeUpdate : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeUpdate, TV_Vardok)

 public:
  bool FWasUpdated = false;
  bool FNeedSndConvert = false;

  void InitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  TV_Vardok* SourceObjectType() const { return GetObjectAs<TV_Vardok>(1); }
  TV_Vardok* DestObjectType() const { return GetObjectAs<TV_Vardok>(2); }
  QString UpdatePackageFile() const { return GetPVString(3); }
  void SetUpdatePackageFile(const QString& V) { SetPVString(3, V); }
  // The newer type marks as error a version newer than the installed type's.
  bool HasError() const;
};
