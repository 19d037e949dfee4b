#pragma once
// The record of applied build updates: each build update names its version, build
// number and time, the files it replaced (update actions) and the folder that holds
// the replaced files' backup. The update history of an installation keeps one such
// collection per major program version.

#include <QString>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"

// One file that a build update replaced.
class TVClass_UpdateAction : public TV_Vardok {
  VARDOK_CLASS(TVClass_UpdateAction, TV_Vardok)

 public:
  void InitProperties() override;

  QString FileName() const { return GetPVString(1); }
  void SetFileName(const QString& V) { SetPVString(1, V); }
};

class TVClass_UpdateActions : public TV_Vardok {
  VARDOK_CLASS(TVClass_UpdateActions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_UpdateAction* AddUpdateAction(const QString& AFileName);
  // Whether an action's FileName contains AFileName (case-sensitive); an empty name
  // is contained in none.
  bool HasUpdateFile(const QString& AFileName) const;
};

class TVClass_BuildUpdate : public TV_Vardok {
  VARDOK_CLASS(TVClass_BuildUpdate, TV_Vardok)

 public:
  void InitProperties() override;

  QString Version() const { return GetPVString(1); }
  void SetVersion(const QString& V) { SetPVString(1, V); }
  QString BuildNr() const { return GetPVString(2); }
  void SetBuildNr(const QString& V) { SetPVString(2, V); }
  double BuildTime() const { return GetPVTDateTime(3); }
  void SetBuildTime(double V) { SetPVTDateTime(3, V); }
  TVClass_UpdateActions* UpdateActions() const { return GetObjectAs<TVClass_UpdateActions>(4); }
  QString BackupFolder() const { return GetPVString(5); }
  void SetBackupFolder(const QString& V) { SetPVString(5, V); }

  // False for none; true when Version and BuildNr are equal texts, BuildTime is
  // the same value and the two UpdateActions collections are identical both ways.
  bool IsEqual(TVClass_BuildUpdate* ABuildUpdate);
};

class TVClass_BuildUpdates : public TV_Vardok {
  VARDOK_CLASS(TVClass_BuildUpdates, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_BuildUpdate* AddBuildUpdate();
  // From the last item backwards, the items with an update action whose FileName
  // contains AUpdateFile (case-sensitive) are counted: the first ASkipCount of them
  // are passed over and the next one is the answer; nil when none remains. A
  // negative skip count passes over none.
  TVClass_BuildUpdate* GetLastUpdateByUpdateFile(const QString& AUpdateFile,
                                                 qint32 ASkipCount) const;
};
