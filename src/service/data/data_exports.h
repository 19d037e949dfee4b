#pragma once
// Published data sets answered by an export of the program rather than by a statement:
// their step in the data publisher's list gives the name and who may read them.

#include <QString>

class TRequestParams;
class TVClass_Database;

// The AGS 4.1 transfer file of the project named by "ProjectGUID": every object of the
// project through the AGS export with the installation's 4.1 configuration. AProtocol gets
// the export's protocol (a renamed location, a value not written as stored). With
// "Protocol=True" the answer is the protocol itself, one line each (CR LF), in place of
// the file: the header below holds only its beginning when it is long.
inline constexpr const char16_t AGSDataSetName[] = u"AGS";
QString AGSFileOfProject(TVClass_Database& ADatabase, const TRequestParams& AParams, QStringList& AProtocol);

// The header that carries an export's protocol to the client beside the file: its lines
// as UTF-8, every byte outside printable ASCII and "%" percent-encoded (lines parted by
// "%0A"). An HTTP server takes headers of some kilobytes only, so the value holds the whole
// lines that fit into ExportProtocolHeaderLimit bytes and then one line saying how many
// more there are and how to ask for all of them.
inline constexpr const char16_t ExportProtocolHeader[] = u"Vardok-Export-Protocol";
inline constexpr qsizetype ExportProtocolHeaderLimit = 4096;
QString ExportProtocolHeaderValue(const QStringList& AProtocol);
