#pragma once
// Published data sets answered by an export of the program rather than by a statement:
// their step in the data publisher's list gives the name and who may read them.

#include <QString>

class TRequestParams;
class TVClass_Database;

// The AGS 4.1 transfer file of the project named by "ProjectGUID": every object of the
// project through the AGS export with the installation's 4.1 configuration. AProtocol gets
// the export's protocol (a renamed location, a value not written as stored).
inline constexpr const char16_t AGSDataSetName[] = u"AGS";
QString AGSFileOfProject(TVClass_Database& ADatabase, const TRequestParams& AParams, QStringList& AProtocol);

// The header that carries an export's protocol to the client beside the file: its lines
// as UTF-8, every byte outside printable ASCII and "%" percent-encoded (lines parted by
// "%0A").
inline constexpr const char16_t ExportProtocolHeader[] = u"Vardok-Export-Protocol";
QString ExportProtocolHeaderValue(const QStringList& AProtocol);
