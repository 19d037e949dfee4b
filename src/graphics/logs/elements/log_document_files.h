#pragma once
// Which linked files the image column of a log may read: only files below the
// database's document folders, so that a stored file name cannot make the server
// read any other file.

#include <QString>

class TADCAliasNames;
class TVClass_DocumentItems;

// Whether the stored name of a linked file, made physical by the folders' aliases,
// lies below one of the folders; also after symbolic links are followed. A relative
// name, one that leaves its alias's folder and any name without folders are refused.
bool LinkedFileInDocumentFolders(const TADCAliasNames* AFolders, const QString& AStoredFileName);

// Drops the documents that name a linked file outside the folders; documents stored in
// the database stay.
void KeepDocumentsInFolders(TVClass_DocumentItems& AItems, const TADCAliasNames* AFolders);
