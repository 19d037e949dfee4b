#pragma once
// Configuration files that hold secrets (password hashes, database passwords) are
// readable by their owner only.

#include <QString>

class TV_Vardok;

// Writes the tree to the file in the binary object form and restricts the file to its
// owner (read and write).
void SaveVardokClassToOwnerOnlyFile(TV_Vardok& AObject, const QString& AFileName);
// Restricts an existing file to its owner.
void RestrictFileToOwner(const QString& AFileName);
// The random secret of ABytes bytes kept in the file: made and written once, readable
// by the owner only; a file of another size raises, since a secret made anew would
// silently replace the one every issued value depends on.
QByteArray OwnerOnlySecret(const QString& AFileName, qsizetype ABytes);
