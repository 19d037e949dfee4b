/*
 * Builds the AGS transfer file of one project and packs the protocol of such an export into a
 * single header value. AGSFileOfProject turns the project named in the request into a list of
 * object ids, runs the export into a temporary folder and answers either the file's text or the
 * protocol. Both answers need the full export, so asking for the protocol alone saves no work.
 * ExportProtocolHeaderValue works on the protocol lines only and touches neither the database nor
 * the request.
 */
#include "service/data/data_exports.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_export_method.h"
#include "exchange/publication/publication_method.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/tables/memory_table.h"
#include "service/data/data_helpers.h"
#include "service/event_log.h"
#include "service/request_params.h"

namespace {

// Works on the UTF-8 bytes, so one character can give several escapes: "ä" is C3 A4 and becomes
// "%C3%A4". The percent sign itself becomes "%25", which keeps decoding unambiguous, and the
// padding to two digits turns a line feed into "%0A" instead of "%A".
QString PercentEncoded(const QString& AText) {
  QString value;
  for (const char c : AText.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '%')
      value += QLatin1Char(c);
    else
      value += u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
  }
  return value;
}

}  // namespace

QString ExportProtocolHeaderValue(const QStringList& AProtocol) {
  const QString separator = PercentEncoded(QStringLiteral("\n"));
  // Room for the closing line, whatever the count.
  const qsizetype room = ExportProtocolHeaderLimit - 160;
  QString value;
  qsizetype taken = 0;
  // Encoded text is plain ASCII, so size() counts bytes. A line with others after it must end
  // within 4096 - 160 = 3936 bytes, which leaves the closing line its place whenever the loop
  // stops early. Lines go in whole, so an escape is never cut in two.
  for (; taken < AProtocol.size(); ++taken) {
    const QString line = PercentEncoded(AProtocol.at(taken));
    const qsizetype grown = value.size() + (taken > 0 ? separator.size() : 0) + line.size();
    // The last line may use the closing line's room.
    if (grown > (taken + 1 == AProtocol.size() ? ExportProtocolHeaderLimit : room)) break;
    if (taken > 0) value += separator;
    value += line;
  }
  if (taken < AProtocol.size()) {
    if (taken > 0) value += separator;
    value += PercentEncoded(QStringLiteral("... and %1 more of %2 lines: the whole protocol is answered with Protocol=True.")
                                .arg(AProtocol.size() - taken)
                                .arg(AProtocol.size()));
  }
  return value;
}

QString AGSFileOfProject(TVClass_Database& ADatabase, const TRequestParams& AParams, QStringList& AProtocol) {
  const QString project = TDataHelperBase::Field(AParams, QStringLiteral("ProjectGUID")).trimmed();
  if (project.isEmpty())
    throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("ProjectGUID")});
  // Both sides are compared in upper case, so the letter case of the posted GUID does not matter.
  auto rows = TDataHelperBase::ReadTable(
      ADatabase,
      QStringLiteral("SELECT INVID FROM ") + TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG")) +
          QStringLiteral(" WHERE UPPER(ProjectGUID) = UPPER(:P0) ORDER BY INVID"),
      {project});
  QStringList objects;
  for (rows->First(); !rows->Eof(); rows->Next()) objects << rows->Value(0).toString().trimmed();
  if (objects.isEmpty())
    throw EVardokError::CreateStr(QStringLiteral("The project %1 holds no objects, or there is no such project.").arg(project),
                                  EC_WebRequestError);
  QString folder;
  if (VardokConfig && VardokConfig->ConfigSystem())
    folder = IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->ConfigFolder());
  const QString configuration = folder + QString::fromUtf16(DefaultAGSConfigurationFileName);
  // Without a folder the path would be the bare file name, and a file of that name in the working
  // directory could be taken. The empty folder is therefore refused before the disk is asked.
  if (folder.isEmpty() || !QFileInfo(FindFileIgnoreCase(configuration)).isFile())
    throw EVardokError::CreateResFmt(3692, EC_WebService_Config_Error, {configuration});

  auto query = TVClass_VQQuery::CreateRoot();
  query->MakeResultFromObjectIDs(ADatabase.DatabaseName(), objects);
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodExportAGS>();
  method->Database = &ADatabase;
  method->FUsedConfigFile = FindFileIgnoreCase(configuration);
  method->SetAGSVersion(method->FUsedConfigFile);
  method->FDescriptionItemIndex = 0;
  method->FDescriptionTypeDesc = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
  // The folder and the exported file go when dir leaves scope, so the file's text has to be read
  // before the method returns.
  QTemporaryDir dir;
  if (!dir.isValid()) throw EVardokError::CreateResFmt(2759, {dir.path()});
  method->FExportFileName = dir.filePath(QStringLiteral("export.ags"));
  // What the export could not write as stored goes to the client with the file, and to the log.
  const QString protocol = method->ExportQueryToAGS(*query, QString(), 0);
  // An empty protocol leaves AProtocol as the caller passed it and writes nothing to the log.
  if (!protocol.isEmpty()) {
    LogEventInfo(QStringLiteral("AGS file of the project %1: %2").arg(project, protocol));
    AProtocol = protocol.split(QStringLiteral("\r\n"));
  }
  if (TDataHelperBase::Field(AParams, QStringLiteral("Protocol")).trimmed().compare(QLatin1String("True"),
                                                                                   Qt::CaseInsensitive) == 0)
    return AProtocol.isEmpty() ? QString() : AProtocol.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return StrLoadFromFileUTF8(method->FExportFileName);
}
