#pragma once
// File names built from descriptors (object types, dictionaries, masks, ...):
// descriptor + suffix in a system folder. Descriptors come from stored files and
// databases, so only a safe character set may form a path: no path separators,
// no "..", no drive colon and no control characters. A refused descriptor gives
// no path and is logged.

#include <QString>

// Whether the descriptor may form a file name: not empty, and none of "/", "\",
// ":", control characters (below U+0020, U+007F) or "..".
bool IsSafeFileDescriptor(const QString& ADescriptor);
// AFolder + ADescriptor + ASuffix for a safe descriptor; the empty text (and a
// warning in the log) for any other.
QString DescriptorFilePath(const QString& AFolder, const QString& ADescriptor, const QString& ASuffix);
