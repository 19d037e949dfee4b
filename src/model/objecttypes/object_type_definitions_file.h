#pragma once
// The object-type definitions file "LTPDEF.SYS": its name, header and version, and
// its loader. The file holds one TVClass_ObjectTypeDefinitions tree in the binary
// object stream behind the header: the word 2081, the identifier
// "Vardok20-LTPDEF", major version 2 and minor version 0. Files up to version 2.0
// are read; a major version of 1 or below is the older record-by-record form.
// Core start loads it first of the system files.

#include <QString>
#include <memory>

#include "framework/persistent/vardok_stream.h"

class TVClass_ObjectTypeDefinitions;

inline constexpr const char16_t ObjectTypeDefinitionsFileName[] = u"LTPDEF.SYS";
// The header: the identifier and version written, and the word in front of it.
inline constexpr const TSTMIdf& ObjectTypeDefinitionsStmIdf = STMIdf_LTPDEF;
inline constexpr quint16 ObjectTypeDefinitionsOldStreamClassID = 2081;

class TLTO_LTP;

// Converts the legacy definitions record of the older form into ADefinitions:
// object types and core structures are replaced; a descriptor listed twice is
// taken from its first entry.
void AssignLegacyObjectTypeDefinitions(const TLTO_LTP& ALegacy, TVClass_ObjectTypeDefinitions* ADefinitions);

// The file in AFolder, found without regard to case (AFolder + the name when it
// does not exist).
QString ObjectTypeDefinitionsFilePath(const QString& AFolder);
// Loads AFolder's file with the header check into new definitions. Failures are
// the file loader's: 3692 for a missing file, 1629 for a bad header, 1631 for a
// damaged stream, all wrapped in 1686 with the file name.
std::unique_ptr<TVClass_ObjectTypeDefinitions> LoadObjectTypeDefinitionsFile(const QString& AFolder);

// Core start: the system-library folder's file becomes the system-wide definitions
// (GlobalObjectTypeDefinitions), followed by the structure check, the input
// categories and the data-sequence types. A failure leaves no system definitions.
TVClass_ObjectTypeDefinitions* LoadSystemObjectTypeDefinitions(const QString& ASyslibFolder);
void FreeSystemObjectTypeDefinitions();
