#pragma once
// Downloads of single files for the kernel's users (tile archives and the like) under the
// same rules as the web layers: only allowed hosts, the web timeouts, no retries.

#include <QString>
#include <functional>

// Progress of a download: bytes so far and expected (0 while unknown); false aborts it.
using TGISWebProgress = std::function<bool(qint64 APosition, qint64 AEnd)>;

// Fetches the address into the file (written whole or not at all); the error text, empty
// on success. An address off the allow-list is refused without a connection.
QString GISWebDownload(const QString& AURL, const QString& AFileName, const TGISWebProgress& AProgress = {});
