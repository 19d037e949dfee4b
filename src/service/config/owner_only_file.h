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
