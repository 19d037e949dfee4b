/*
 * Brings the files of a delivered update to their places and records which updates were added on
 * this installation. A build update holds a list of actions, and an action turns its FileName into
 * a source and a destination path once IsSafeUpdateFileName has accepted it. DoAction backs up,
 * copies and sets Done; IsDone later checks that mark against file dates or, for the program's own
 * executable, a reference build, and leaves saving to its caller. The configuration has to be
 * loaded before folders are asked for.
 */
#include "exchange/settings/build_updates.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "framework/persistent/tv_property.h"

// The numbers are the property indexes used by InitProperties and the header's accessors, so an
// index or type has to be changed in all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_UpdateAction, TV_Vardok, 903,
                       {1, "FileName", "TV_PropertyString"},
                       {2, "Status", "TV_PropertyString"},
                       {3, "ErrorMsg", "TV_PropertyString"},
                       {4, "FileDate", "TV_PropertyDateTime"},
                       {5, "Updatemode", "TV_PropertyByte"},
                       {6, "Done", "TV_PropertyByte"},
                       {7, "NameGerman", "TV_PropertyString"},
                       {8, "NameEnglish", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_UpdateActions, TV_Vardok, 904,
                       {0, "UpdateAction", "TVClass_UpdateAction"})

VARDOK_IMPLEMENT_CLASS(TVClass_BuildUpdate, TV_Vardok, 905,
                       {1, "Version", "TV_PropertyString"},
                       {2, "BuildNr", "TV_PropertyString"},
                       {3, "BuildTime", "TV_PropertyDateTime"},
                       {4, "UpdateActions", "TVClass_UpdateActions"},
                       {5, "BackupFolder", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_BuildUpdates, TV_Vardok, 906,
                       {0, "BuildUpdate", "TVClass_BuildUpdate"})

namespace {

// The service's executable (its Windows name and the running file's name) and the
// product's companion transfer program.
const QString kServiceExe = QStringLiteral("VardokService.exe");
const QString kTransferExe = QStringLiteral("VardokShuttle.exe");

// The build from which the program's own executable is delivered anew, and its time
// in hundredths of a day (2024-03-05 09:50:48).
const QString kExeReferenceBuild = QStringLiteral("V2671223");
constexpr qint64 kExeReferenceTime = 4535641;

// Throws rather than returning null, so the path methods below use the result without a check.
TVClass_VardokConfigSystem& ConfigSystem() {
  if (!VardokConfig || !VardokConfig->ConfigSystem())
    throw EVardokError::CreateStr(QStringLiteral("The configuration is not loaded."));
  return *VardokConfig->ConfigSystem();
}

// A folder, a missing entry and the empty path of a refused name all give false.
bool IsFile(const QString& AFileName) {
  return !AFileName.isEmpty() && QFileInfo(NativePath(AFileName)).isFile();
}

// The file's date, or false when it has none.
bool FileDateOf(const QString& AFileName, double& ADate) {
  if (!IsFile(AFileName)) return false;
  // ADate may hold an unusable value when the result is false, so callers read it only after true
  // or reset it.
  ADate = GetFileDateTime(AFileName);
  return !IsNanOrInfinite(ADate);
}

// AFrom counts from 0: for V2671223, from 1 with length 3 gives 267. A part that is missing or no
// number gives 0, so a short build number does not fail.
qint32 BuildNrPart(const QString& ABuildNr, qsizetype AFrom, qsizetype ALength) {
  return ABuildNr.mid(AFrom, ALength).toInt();
}

// The executable counts as delivered with builds up to the reference build.
bool ExeBuildIsDone(const QString& ABuildNr, double ABuildTime) {
  if (ABuildNr < kExeReferenceBuild) return true;
  // The time counts only for the same build number. It is cut to hundredths: 45356.419 gives
  // 4535641 and is still delivered, 45356.425 gives 4535642 and is not.
  return ABuildNr.compare(kExeReferenceBuild, Qt::CaseInsensitive) == 0 &&
         Trunc(ABuildTime * 100) <= kExeReferenceTime;
}

bool ExeBuildIsNewer(const QString& ABuildNr, double ABuildTime) {
  if (ABuildNr > kExeReferenceBuild) return true;
  return ABuildNr.compare(kExeReferenceBuild, Qt::CaseInsensitive) == 0 &&
         Trunc(ABuildTime * 100) > kExeReferenceTime;
}

}  // namespace

bool IsSafeUpdateFileName(const QString& AFileName) {
  // Has to come first, because front() below needs at least one character.
  if (AFileName.trimmed().isEmpty()) return false;
  if (IsPathDelimiter(AFileName.front())) return false;
  // A drive ("C:") or a stream name: both leave the relative path.
  if (AFileName.contains(QLatin1Char(':'))) return false;
  // The delimiters are brought to one form before the split, so ".." is found behind either of
  // them. Whole parts are compared: BIN\..\x.dll is refused, a..b.dll passes.
  const QString native = NativePath(AFileName);
  for (const QString& part : native.split(PathDelim))
    if (part.trimmed() == QLatin1String("..")) return false;
  return true;
}

// The whole name is compared, so a name with a folder in front does not match.
bool IsOwnExecutableName(const QString& AFileName) {
  const QString running = ExtractFileName(ApplicationExeFile());
  return AFileName.compare(kServiceExe, Qt::CaseInsensitive) == 0 ||
         AFileName.compare(kTransferExe, Qt::CaseInsensitive) == 0 ||
         (!running.isEmpty() && AFileName.compare(running, Qt::CaseInsensitive) == 0);
}

QString LocalBuildUpdatesFile() {
  return FindFileIgnoreCase(IncludeTrailingPathDelimiter(ConfigSystem().ProgramDataFolder()) +
                            QStringLiteral("builds.vol"));
}

// ---- Update actions ------------------------------------------------------------------------

void TVClass_UpdateAction::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyDateTime>(4);
  // The default 2 is set only where InitProperty returns true.
  if (InitProperty<TV_PropertyByte>(5)) SetUpdatemode(2);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyString>(8);
}

QString TVClass_UpdateAction::GetSourceFile() const {
  if (!IsSafeUpdateFileName(FileName())) return QString();
  return NativePath(IncludeTrailingPathDelimiter(ConfigSystem().UpdateFolder()) + FileName());
}

QString TVClass_UpdateAction::GetDestFile() const {
  const QString name = FileName();
  if (!IsSafeUpdateFileName(name)) return QString();
  if (IsOwnExecutableName(name)) return ApplicationExeFile();
  TVClass_VardokConfigSystem& cfg = ConfigSystem();
  const QString programData = IncludeTrailingPathDelimiter(cfg.ProgramDataFolder());
  const qsizetype cut = name.indexOf(QLatin1Char('\\'));
  const QString first = cut < 0 ? QString() : name.left(cut + 1);
  const QString rest = cut < 0 ? name : name.mid(cut + 1);
  const auto folderKey = [](const QString& AFolder) {
    return AFolder.isEmpty() ? QString()
                             : ExtractLastFolderName(AFolder) + QLatin1Char('\\');
  };
  // The order decides when two of these folders end in the same name: the earlier one wins, and
  // all four come before BIN.
  const QString folders[] = {cfg.SyslibFolder(), cfg.ConfigFolder(), cfg.SourceFolder(),
                             cfg.ShuttleFolder()};
  if (!first.isEmpty()) {
    for (const QString& folder : folders)
      if (!folder.isEmpty() && first.compare(folderKey(folder), Qt::CaseInsensitive) == 0)
        return NativePath(IncludeTrailingPathDelimiter(folder) + rest);
    if (first.compare(QLatin1String("BIN\\"), Qt::CaseInsensitive) == 0)
      return NativePath(programData + QStringLiteral("BIN/") + rest);
  }
  // A first folder that matches none of the above is dropped: Other\a.txt becomes a.txt directly
  // in the program-data folder.
  return NativePath(programData + rest);
}

// Name, source and own executable are checked before anything is written, and the backup precedes
// the copy, so an error raised by the backup leaves the destination as it was.
void TVClass_UpdateAction::DoAction(const QString& ABackupFolder) {
  if (!IsSafeUpdateFileName(FileName())) {
    SetErrorMsg(GetMsgTextFmt(1044, {FileName()}));
    return;
  }
  const QString source = GetSourceFile();
  const QString dest = GetDestFile();
  // Done alone is not enough: when the destination has vanished, the action runs again.
  if (Done() && IsFile(dest)) return;
  if (!IsFile(source)) {
    SetErrorMsg(GetMsgTextFmt(3692, {source}));
    return;
  }
  // The running program is not replaced while it runs: the action stays due.
  if (IsOwnExecutable()) return;
  if (IsFile(dest)) {
    // The backup keeps the relative path of FileName, not that of the destination, and is taken
    // before the mode is looked at.
    const QString backup =
        NativePath(IncludeTrailingPathDelimiter(ABackupFolder) + FileName());
    ForceFileDirectory(backup);
    CopyFileOverwrite(dest, backup);
  }
  // Values above 3 count as 3, so an Updatemode of 7 still ends as done.
  const quint8 mode = qMin<quint8>(Updatemode(), 3);
  if (CopyFileByMode(source, dest, mode)) {
    SetDone(true);
  } else {
    // No copy can mean that none was needed or that it failed; the dates tell which. In mode 0 a
    // destination of 45001 against a source of 45000 needed none, but with equal dates the copy
    // was due and the action stays undone. Mode 1 accepts equal dates.
    double s = 0, d = 0;
    const bool dates = FileDateOf(source, s) && FileDateOf(dest, d);
    if (mode == 0 && dates && d > s) SetDone(true);
    else if (mode == 1 && dates && d >= s) SetDone(true);
    else if (mode == 3) SetDone(true);
  }
  if (Done())
    SetErrorMsg(QString());
  else
    SetErrorMsg(GetMsgTextFmt(5637, {source}));
}

void TVClass_UpdateActions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UpdateAction::StaticClass());
}

void TVClass_UpdateActions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_UpdateAction::StaticClass();
}

QString TVClass_UpdateActions::GetUserClassName() const { return GetMsgText(5655); }

TVClass_UpdateAction* TVClass_UpdateActions::UpdateAction(qint32 Index) const {
  return dynamic_cast<TVClass_UpdateAction*>(CollectionItemClass(Index));
}

TVClass_UpdateAction* TVClass_UpdateActions::AddUpdateAction(const QString& AFileName) {
  auto* action = AddClassToCollection<TVClass_UpdateAction>();
  action->SetFileName(AFileName);
  return action;
}

void TVClass_UpdateActions::FillUpdateActionsFiles(const QStringList& AFileList) {
  // Adds to what the list already holds, so a second call doubles the lines. An empty line becomes
  // an action too, and its refused name keeps IsDone false.
  for (const QString& line : AFileList) AddUpdateAction(line);
}

void TVClass_UpdateActions::GetFileList(QStringList& AFileList) const {
  AFileList.clear();
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_UpdateAction* action = UpdateAction(i)) AFileList.append(action->FileName());
}

bool TVClass_UpdateActions::HasUpdateFile(const QString& AFileName) const {
  // A position search for the empty text finds nothing.
  if (AFileName.isEmpty()) return false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_UpdateAction* action = UpdateAction(i);
    // A part of the name is enough: a.dll is found in BIN\a.dll and also in data.dll.
    if (action && action->FileName().contains(AFileName, Qt::CaseSensitive)) return true;
  }
  return false;
}

// ---- Build updates -------------------------------------------------------------------------

void TVClass_BuildUpdate::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyDateTime>(3);
  InitVardokClass<TVClass_UpdateActions>(4);
  InitProperty<TV_PropertyString>(5);
}

void TVClass_BuildUpdate::TreeViewUI_CreateChildNodes() {
  if (TVClass_UpdateActions* actions = UpdateActions()) TreeViewUI_AddChildClass(actions);
}

bool TVClass_BuildUpdate::IsEqual(TVClass_BuildUpdate* ABuildUpdate) {
  if (!ABuildUpdate) return false;
  // BackupFolder takes no part in the comparison; two updates differing only there are equal.
  if (Version() != ABuildUpdate->Version() || BuildNr() != ABuildUpdate->BuildNr()) return false;
  if (CompareReals(BuildTime(), ABuildUpdate->BuildTime()) != 0) return false;
  TVClass_UpdateActions* own = UpdateActions();
  TVClass_UpdateActions* theirs = ABuildUpdate->UpdateActions();
  if (!own || !theirs) return own == theirs;
  return own->Compare_ClassIdenticalWith(theirs);
}

bool TVClass_BuildUpdate::HasUpdateFile(const QString& ATargetFile) const {
  const TVClass_UpdateActions* actions = UpdateActions();
  return actions && actions->HasUpdateFile(ATargetFile);
}

void TVClass_BuildUpdate::AddToLocalCollection() {
  const QString file = LocalBuildUpdatesFile();
  // The existing records are loaded first because the save writes this list to the same file.
  // Duplicates are not looked for, so calling this twice records the update twice.
  auto list = TVClass_BuildUpdates::CreateRoot();
  if (IsFile(file)) list->LoadVardokClassFromFile(file, false);
  list->AddClassCopyToCollection(this);
  list->SaveVardokClassToFile(file);
}

// When either file date cannot be read, an action keeps the mark it has. That lets a finished
// update stay done after its update folder is deleted, since the source dates are gone by then. An
// update without actions counts as done.
bool TVClass_BuildUpdate::IsDone(bool DeleteFilesIfDone, bool& ShouldSave) {
  bool result = true;
  ShouldSave = false;
  TVClass_UpdateActions* actions = UpdateActions();
  for (qint32 i = 0; actions && i < actions->Count(); ++i) {
    TVClass_UpdateAction* action = actions->UpdateAction(i);
    if (!action) continue;
    if (!IsSafeUpdateFileName(action->FileName())) {
      // A refused name holds back the whole update but leaves the action's mark and message alone.
      result = false;
      continue;
    }
    const bool exe = action->IsOwnExecutable();
    double s = 0, d = 0;
    const bool dates = !exe && FileDateOf(action->GetSourceFile(), s) &&
                       FileDateOf(action->GetDestFile(), d) && s > 0;
    if (!action->Done()) {
      if (exe ? ExeBuildIsDone(BuildNr(), BuildTime()) : dates && s == d) {
        action->SetDone(true);
        ShouldSave = true;
      }
    } else if (exe ? ExeBuildIsNewer(BuildNr(), BuildTime()) : dates && s != d) {
      action->SetDone(false);
      ShouldSave = true;
    }
    if (action->Done())
      action->SetErrorMsg(QString());
    else
      result = false;
  }
  if (DeleteFilesIfDone && result) {
    // Comes after the loop, which reads the source dates from this folder. The whole folder goes,
    // not just this update's files.
    const QString updateFolder = ConfigSystem().UpdateFolder();
    if (FolderExists(updateFolder)) DeleteFolderTree(updateFolder);
  }
  return result;
}

void TVClass_BuildUpdate::SetClassFileDates(const QString& ARootPath) {
  TVClass_UpdateActions* actions = UpdateActions();
  const QString root = IncludeTrailingPathDelimiter(ARootPath);
  for (qint32 i = 0; actions && i < actions->Count(); ++i) {
    TVClass_UpdateAction* action = actions->UpdateAction(i);
    if (!action) continue;
    double date = 0;
    // The reset to 0 is needed because FileDateOf can fail after writing to date.
    if (!IsSafeUpdateFileName(action->FileName()) ||
        !FileDateOf(root + action->FileName(), date))
      date = 0;
    action->SetFileDate(date);
  }
}

qint32 TVClass_BuildUpdate::CompareBuildNr(const QString& ABuildNr) const {
  const QString own = BuildNr();
  if (own.compare(ABuildNr, Qt::CaseInsensitive) == 0) return 0;
  // Positions 2-4, then 7-8, then 5-6 (counted from 1).
  const struct {
    qsizetype from, length;
  } parts[] = {{1, 3}, {6, 2}, {4, 2}};
  // The first part that differs decides: V2671223 against V2670124 has 267 twice, then 23 against
  // 24, so the result is -1 and 12 against 01 is not looked at.
  for (const auto& p : parts) {
    const qint32 a = BuildNrPart(own, p.from, p.length);
    const qint32 b = BuildNrPart(ABuildNr, p.from, p.length);
    if (a > b) return 1;
    if (a < b) return -1;
  }
  return -1;
}

void TVClass_BuildUpdates::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BuildUpdate::StaticClass());
}

void TVClass_BuildUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_BuildUpdate::StaticClass();
}

QString TVClass_BuildUpdates::GetUserClassName() const { return GetMsgText(5654); }

TVClass_BuildUpdate* TVClass_BuildUpdates::BuildUpdate(qint32 Index) const {
  return dynamic_cast<TVClass_BuildUpdate*>(CollectionItemClass(Index));
}

TVClass_BuildUpdate* TVClass_BuildUpdates::AddBuildUpdate() {
  return AddClassToCollection<TVClass_BuildUpdate>();
}

// With matches at items 1, 3 and 4, a skip count of 0 gives item 4, 1 gives item 3 and 3 gives
// null. An empty AUpdateFile matches nothing.
TVClass_BuildUpdate* TVClass_BuildUpdates::GetLastUpdateByUpdateFile(const QString& AUpdateFile,
                                                                     qint32 ASkipCount) const {
  qint32 skip = ASkipCount;
  for (qint32 i = Count() - 1; i >= 0; --i) {
    TVClass_BuildUpdate* update = BuildUpdate(i);
    if (!update || !update->HasUpdateFile(AUpdateFile)) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    return update;
  }
  return nullptr;
}

bool TVClass_BuildUpdates::GetLocalBuildUpdates() {
  const QString file = LocalBuildUpdatesFile();
  if (!IsFile(file)) return false;
  LoadVardokClassFromFile(file, false);
  return Count() > 0;
}

TVClass_BuildUpdate* TVClass_BuildUpdates::GetLastBuildUpdateFromLocal() {
  // Count() is read after the load, so the index fits the freshly read list.
  return GetLocalBuildUpdates() ? BuildUpdate(Count() - 1) : nullptr;
}
