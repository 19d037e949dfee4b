#pragma once
// File and path utilities: folders and file sets, single files, temporary files and the
// name parts of a path.
//
// Paths: the native delimiter is "/". Stored paths and paths from older installations
// may use "\": every operation that touches the disk converts "\" to "/" first
// (NativePath), and the pure name-part operations treat both as delimiters. Names of
// system files are stored without regard to case; FindFileIgnoreCase finds them on the
// case-sensitive file system.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <sys/types.h>

// ---- Path texts ---------------------------------------------------------------------
inline constexpr QChar PathDelim = QLatin1Char('/');

// "\" replaced by "/".
QString NativePath(const QString& path);
// Whether the character is "/" or "\".
bool IsPathDelimiter(QChar c);
// The text with one trailing delimiter added unless it ends with "/" or "\" already;
// an empty text stays empty.
QString IncludeTrailingPathDelimiter(const QString& path);
// The text without its trailing delimiters ("/" alone stays).
QString ExcludeTrailingPathDelimiter(const QString& path);
// The folder part with its trailing delimiter; empty when the text holds no delimiter.
QString ExtractFilePath(const QString& path);
// The text after the last delimiter.
QString ExtractFileName(const QString& path);
// The extension of the file name with its leading "."; empty when there is none.
QString ExtractFileExt(const QString& path);
// Lexically canonical: "\" converted, "." and ".." resolved, repeated delimiters merged.
QString CleanPath(const QString& path);
// Whether the path, cleaned, is the folder or lies below it (compared exactly).
bool PathIsUnder(const QString& path, const QString& folder);
// The existing file or folder whose name equals the path ignoring case, component by
// component; the exact spelling wins. When nothing matches, the native path as given.
QString FindFileIgnoreCase(const QString& path);

// ---- The root macro ---------------------------------------------------------------------
// Stored paths may begin with "$%VARDOKROOT$", which stands for the program-data folder.
inline constexpr QStringView RootMacro = u"$%VARDOKROOT$";
// Answers the program-data folder (with trailing delimiter); the configuration root
// installs it, so that lower layers can expand stored paths. Without one, the macro is
// left in the path as it stands.
using TRootMacroFolderFunc = QString (*)();
void SetRootMacroFolderFunc(TRootMacroFolderFunc func);
QString RootMacroFolder();
// The stored path with the macro replaced by the folder, as a clean native path (a
// trailing delimiter kept). A path with the macro must stay below the folder: one that
// leaves it ("$%VARDOKROOT$\..\x") raises 4401 (EC_IOError). A path without the macro
// is only cleaned.
QString ExpandRootMacro(const QString& path);
QString ExpandRootMacroIn(const QString& path, const QString& rootFolder);
// A configured file of the program data: the stored path expanded, a relative one taken
// below the program-data folder. A path outside the folder raises 4401 (EC_IOError), as a
// macro path that leaves it does. Without a folder the path is only expanded.
QString ExpandProgramDataPath(const QString& path);
// A path below the folder (compared ignoring case) in its stored form: the macro, "\"
// and the rest with "\" delimiters. Any other path comes back as it was given.
QString CollapseRootMacro(const QString& path);
QString CollapseRootMacroIn(const QString& path, const QString& rootFolder);
// The ini file's plain replacement: every occurrence of the macro (ignoring case) by the
// folder with its trailing delimiter, "\" converted; no check of where it leads.
QString ReplaceRootMacro(const QString& text, const QString& rootFolder);

// ---- Folders and file sets --------------------------------------------------------------
// Whether the folder exists (links followed).
bool FolderExists(const QString& folder);
// Creates the folder part of the file name with all missing parents. A name without a
// folder part raises 2759; a folder that cannot be created is left to the next file
// operation to report.
void ForceFileDirectory(const QString& fileName);
// Deletes the folder with its files and sub-folders; links are removed, not followed.
// A missing folder is nothing to do; other failures raise (EC_IOError).
void DeleteFolderTree(const QString& folder);
// Fills the target with the full paths of the files in the folders (";"-separated)
// matching the masks (";"-separated, ignoring case), sorted ignoring case, each once. An
// empty folder list leaves the target as it is.
void CollectFiles(const QString& folders, const QString& masks, QStringList& target,
                  bool recursive);
// Appends the full paths of the folder's sub-folders (all levels when recursive, below a
// folder only when it is listed); hidden ones only with includeHidden. Linked folders are
// listed but not entered.
void AddSubFolders(const QString& folder, QStringList& target, bool recursive,
                   bool includeHidden);

// ---- Single files ----------------------------------------------------------------------
// The size in bytes, -1 when no file has the name.
qint64 GetFileSizeByName(const QString& fileName);
// The last-write time as a date-time value in local time; NaN when it cannot be read.
double GetFileDateTime(const QString& fileName);
// Sets the last-write time; 0 on success, else the operating system's error code.
int SetFileDateTime(const QString& fileName, double dateTime);
// Copies the source over the target: the target is replaced as a whole (a failed copy
// leaves the old target), gets the source's permissions plus the owner's write right and
// the source's last-write time. A missing source raises 1044; other failures 1709.
void CopyFileOverwrite(const QString& source, const QString& target);
// Copies when the source exists and the target is missing or the mode allows it: 0 when
// the source is not older than the target, 1 when it is newer, 2 always, others never.
bool CopyFileByMode(const QString& source, const QString& target, qint32 mode);
// Appends the text and CR LF as UTF-8 without BOM; creates the file when missing.
void AppendLineToFile(const QString& fileName, const QString& text);
// Creates the file with length 0 (an existing one is truncated).
void CreateEmptyFile(const QString& fileName);
// Tests that the file can be written: a missing file is created and deleted again, an
// existing one is opened for appending and left as it was. Raises 1709.
void CheckFileCreatable(const QString& fileName);
// Files and folders the process creates from now on are its user's only (0600 files, 0700
// folders): the service's data (databases, configuration, layouts, logs) is not for other
// local users.
void RestrictNewFilesToOwner();
// The process's file-creation mask (the rights new files do not get).
mode_t FileCreationMask();
// Takes the rights of group and others from the file, or from the folder and everything
// below it; links are not followed and entries of other owners are left as they are.
void RestrictTreeToOwner(const QString& path);
// Deletes the file; false when that fails, also for a missing file.
bool TryDeleteFile(const QString& fileName);
// Renames the file to its name with the new extension (errors ignored); the new name.
QString MoveFileChangeExt(const QString& fileName, const QString& newExt);
// The whole file as a byte array in a variant.
QVariant LoadFileToVariantBytes(const QString& fileName);
// Writes the byte array of the variant to the file, replacing it as a whole.
void SaveVariantBytesToFile(const QString& fileName, const QVariant& bytes);

// ---- Import text files -----------------------------------------------------------------
// The code page of import files that do not begin with a UTF-8 BOM: "windows-1252" unless
// the main ini file names another (section "System", key "ImportCodePage").
QString ImportCodePage();
void SetImportCodePage(const QString& codePage);
// The lines of a text file: UTF-8 when it begins with a BOM, else decoded with the code
// page; lines end with CR LF, LF or CR, and a final line break ends the last line (it adds
// no empty line). Raises 1686 when the file cannot be read, and for a code page the
// system does not know.
QStringList ReadTextFileLines(const QString& fileName, const QString& codePage);
QStringList ReadTextFileLines(const QString& fileName);

// ---- Temporary files -------------------------------------------------------------------
// The user's temporary folder with a trailing delimiter.
QString GetTempFolder();
// A new unique empty file "VAR*.tmp" in the temporary folder (mode 0600); raises 5642.
QString GetTempFileNameChecked();
// folder + "VARDOK_" + 32 upper-case hex digits of a new GUID + extension (a "." put in
// front when it has none); nothing is created.
QString BuildTempFileName(const QString& folder, const QString& extension);
// Files to delete at core stop; exists from CreateTempFilesList to DeleteTempFiles.
extern std::unique_ptr<QStringList> TempFilesList;
void CreateTempFilesList();
// Deletes every listed file (failures ignored) and frees the list.
void DeleteTempFiles();

// ---- Name parts (text only) -------------------------------------------------------------
QString ExtractFileNameNoExt(const QString& path);
QString RemoveFileExt(const QString& path);
QString ExtractFileExtNoDot(const QString& path);
// The path with its extension replaced by the text as given ("" removes it).
QString ChangeFileExtension(const QString& path, const QString& extension);
// The last component of the folder (a trailing delimiter ignored).
QString ExtractLastFolderName(const QString& folder);
// first part + "..." + last part + file name when the path is at least the maximum long
// and its folder has more than two parts; otherwise unchanged.
QString ShortenPathForDisplay(const QString& path, qint32 maxLength);
// Every character of ?<>|"'*.,/\:; replaced by "_".
QString MakeValidFileName(const QString& text);
// The bytes a file name may have (in UTF-8, as the file systems count them).
inline constexpr qsizetype MaxFileNameBytes = 255;
// The longest front of the text, in whole characters, with which head + front + tail is a
// file name of at most MaxFileNameBytes bytes; the text itself when it fits. Empty when
// head and tail alone take the room.
QString FitFileNameText(const QString& head, const QString& text, const QString& tail);
// The target's folder relative to the base file's folder, then the target's file name.
QString ExtractRelativeFileName(const QString& baseFile, const QString& targetFile);
// A file name with a relative (or no) folder part taken relative to the base file's
// folder; the folder canonicalised.
QString ExpandRelativeFileName(const QString& baseFile, const QString& fileName);
