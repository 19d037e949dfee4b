#pragma once
// Files the document operations hand out: the private folder of temporary document
// files, the test that a file is one of them, and the safe forms of a document's type
// and name in file names and answers.

#include <QString>

class TADCAliasNames;

// The alias every file database adds for its own folder.
inline constexpr char DatabaseRootAlias[] = "$%DBROOT$";

// A folder of unpredictable name that only this process's user may enter, made on
// first use and removed with everything in it when the process ends; empty when it
// cannot be made.
QString DocumentTempFolder();
// Whether the file lies directly in that folder (and is no symbolic link): only such
// files may be deleted on behalf of an answer.
bool IsOwnDocumentTempFile(const QString& AFileName);
// The document type as a file extension: its ASCII letters and digits, at most 8;
// "DAT" when nothing is left.
QString SafeDocumentTypeExtension(const QString& AType);
// The value of a Content-Disposition header naming the file (RFC 6266): control
// characters, quotes and path delimiters removed, an ASCII fallback and the UTF-8
// form percent-encoded.
QString ContentDispositionFileName(const QString& AName);
// Whether the stored name of a linked file, made physical by the folders' aliases,
// lies below one of the folders; also after symbolic links are followed. A relative
// name, one that leaves its alias's folder and any name without folders are refused,
// so that a stored file name cannot make the server read any other file. The database's
// own folder ("$%DBROOT$") is no document folder, and none of the service's own files
// (IsServiceOwnFile) is a document.
bool LinkedFileInDocumentFolders(const TADCAliasNames* AFolders, const QString& AStoredFileName);
// Whether the file is one of the service's own, by place or by content: a file directly in
// the program-data folder (ini file, service configuration, keys, secrets) or in the folder
// of a file database the system knows (the folders' "$%DBROOT$" among them), anything below
// its configuration and system-library folders or below any folder the program keeps its
// data in (TVClass_VardokConfigSystem::DataFolderNames: log, portal, databases, layouts,
// plugins, updates, ...; the name in any case) at any depth, a second
// name (hard link) of any of those files wherever it lies, and any database of the system
// wherever it lies. Links are followed first. APortalFiles: for the road that serves a
// pool's own files (its temporary folder), which may lie in the portal's folders: those
// (the portal folder, the pools' folders) are not counted, everything else is.
bool IsServiceOwnFile(const TADCAliasNames* AFolders, const QString& AFile, bool APortalFiles = false);
// Whether a file directly in the folder would be one of the service's own for the portal's
// road: a pool's temporary folder must be none of them.
bool IsServiceOwnFolder(const QString& AFolder);
// A folder of the service's own kept outside the program-data folder (a log folder
// configured elsewhere): nothing below it is a document either. Kept for the process.
void AddServiceOwnFolder(const QString& AFolder);
// A pool's folder (its root, its temporary folder): nothing below it is a document, and
// the portal's road reaches it. Kept for the process.
void AddServicePortalFolder(const QString& AFolder);
