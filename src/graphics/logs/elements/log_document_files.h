#pragma once
// Which linked files the image column of a log may read: only files below the
// database's document folders, so that a stored file name cannot make the server
// read any other file.

#include "data/databases/document_files.h"

class TVClass_DocumentItems;

// Drops the documents that name a linked file outside the folders; documents stored in
// the database stay.
void KeepDocumentsInFolders(TVClass_DocumentItems& AItems, const TADCAliasNames* AFolders);
