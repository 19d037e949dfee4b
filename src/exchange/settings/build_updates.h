#pragma once
// The record of applied build updates: each build update names its version, build
// number and time, the files it replaces (update actions) and the folder that holds
// the replaced files' backup. The files of an update lie in the update folder
// (program data + "UPDATE"); applying an action copies its file to its destination
// after backing up the file it replaces. The build updates applied on this
// installation are kept in "builds.vol" in the program-data folder.
//
// An action's file name comes with the delivered update: a name with a ".." component
// or an absolute path is refused (no destination, never copied), so an update cannot
// write outside the program's folders. The service's own executable is never copied
// over the running file: its action stays due and is judged by the build number.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

// Whether an update action may use the file name: relative, without a ".." component
// (either delimiter), not empty.
bool IsSafeUpdateFileName(const QString& AFileName);
// The two names that stand for the running program: the service's executable and the
// product's companion transfer program (compared ignoring case).
bool IsOwnExecutableName(const QString& AFileName);
// "builds.vol" in the program-data folder.
QString LocalBuildUpdatesFile();

// One file of an update.
class TVClass_UpdateAction : public TV_Vardok {
  VARDOK_CLASS(TVClass_UpdateAction, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return NameGerman(); }

  QString FileName() const { return GetPVString(1); }
  void SetFileName(const QString& V) { SetPVString(1, V); }
  QString Status() const { return GetPVString(2); }
  void SetStatus(const QString& V) { SetPVString(2, V); }
  QString ErrorMsg() const { return GetPVString(3); }
  void SetErrorMsg(const QString& V) { SetPVString(3, V); }
  double FileDate() const { return GetPVTDateTime(4); }
  void SetFileDate(double V) { SetPVTDateTime(4, V); }
  // 0 copy when the update file is not older, 1 when newer, 2 always, 3 never.
  quint8 Updatemode() const { return GetPVByte(5); }
  void SetUpdatemode(quint8 V) { SetPVByte(5, V); }
  bool Done() const { return GetPVBoolean(6); }
  void SetDone(bool V) { SetPVBoolean(6, V); }
  QString NameGerman() const { return GetPVString(7); }
  void SetNameGerman(const QString& V) { SetPVString(7, V); }
  QString NameEnglish() const { return GetPVString(8); }
  void SetNameEnglish(const QString& V) { SetPVString(8, V); }

  bool IsOwnExecutable() const { return IsOwnExecutableName(FileName()); }
  // The update folder + FileName; empty for a refused name.
  QString GetSourceFile() const;
  // The destination of the file (the running program's path for its own names); empty
  // for a refused name.
  QString GetDestFile() const;
  // Copies the file to its destination by Updatemode after backing up the file it
  // replaces below ABackupFolder. Problems go to ErrorMsg; only the backup's folder and
  // copy errors raise.
  void DoAction(const QString& ABackupFolder);
};

class TVClass_UpdateActions : public TV_Vardok {
  VARDOK_CLASS(TVClass_UpdateActions, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 180; }

  TVClass_UpdateAction* UpdateAction(qint32 Index) const;
  TVClass_UpdateAction* AddUpdateAction(const QString& AFileName);
  // One action per line, the line as its FileName.
  void FillUpdateActionsFiles(const QStringList& AFileList);
  // The list cleared, then every action's FileName in order.
  void GetFileList(QStringList& AFileList) const;
  // Whether an action's FileName contains AFileName (case-sensitive); an empty name
  // is contained in none.
  bool HasUpdateFile(const QString& AFileName) const;
};

class TVClass_BuildUpdate : public TV_Vardok {
  VARDOK_CLASS(TVClass_BuildUpdate, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return BuildNr(); }
  void TreeViewUI_CreateChildNodes() override;

  QString Version() const { return GetPVString(1); }
  void SetVersion(const QString& V) { SetPVString(1, V); }
  // A letter and seven digits: a three-digit number at positions 2-4 and two two-digit
  // numbers at 5-6 and 7-8.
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
  bool CompareWith(TVClass_BuildUpdate* ABuildUpdate) { return IsEqual(ABuildUpdate); }
  bool HasUpdateFile(const QString& ATargetFile) const;
  // Appends a copy of this build update to "builds.vol" (created when missing).
  void AddToLocalCollection();
  // Whether every action is done, judging undone ones by the files (the program's own
  // executable by the build) and setting done ones back when their files differ again.
  // ShouldSave tells that an action changed; with DeleteFilesIfDone a complete update
  // deletes the update folder.
  bool IsDone(bool DeleteFilesIfDone, bool& ShouldSave);
  // Each action's FileDate from the file ARootPath + FileName; 0 when there is none.
  void SetClassFileDates(const QString& ARootPath);
  // 0 for equal numbers (case ignored); else 1 or -1 by the numbers at 2-4, then 7-8,
  // then 5-6; -1 when they agree although the texts differ.
  qint32 CompareBuildNr(const QString& ABuildNr) const;
};

class TVClass_BuildUpdates : public TV_Vardok {
  VARDOK_CLASS(TVClass_BuildUpdates, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_BuildUpdate* BuildUpdate(qint32 Index) const;
  TVClass_BuildUpdate* AddBuildUpdate();
  // From the last item backwards, the items with an update action whose FileName
  // contains AUpdateFile (case-sensitive) are counted: the first ASkipCount of them
  // are passed over and the next one is the answer; nil when none remains. A
  // negative skip count passes over none.
  TVClass_BuildUpdate* GetLastUpdateByUpdateFile(const QString& AUpdateFile,
                                                 qint32 ASkipCount) const;
  // Loads "builds.vol" into this list when it exists; whether the list then holds an
  // item (false, the list unchanged, without the file).
  bool GetLocalBuildUpdates();
  // The last item after GetLocalBuildUpdates; nil when that is false.
  TVClass_BuildUpdate* GetLastBuildUpdateFromLocal();
};
