/*
 * Keeps a user's list of web map servers and moves single entries in and out of name=value text
 * files. Export goes from SrvLines through SaveWebServerConfigFile to disk; import runs back
 * through LoadWebServerConfigFile and AssignFromKeyValueList, so both sides must agree on the key
 * names and on the type names of WebServerTypeName. The settings object holds the collection as
 * its child 1 and fills it from the registry by way of a temporary copy.
 */
#include "gis/maps/web_server_config.h"

#include <QSaveFile>

#include "core/file_dialogs.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_class_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_WebServerConfig, TV_Vardok, 1561,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "ServerType", "TV_PropertyByte"},
                       {3, "URL", "TV_PropertyString"},
                       {4, "Comment", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_WebServerConfigs, TV_Vardok, 1562,
                       {0, "WebServerConfig", "TVClass_VORE_WebServerConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_WebServerSettings, TV_Vardok, 1563,
                       {1, "VORE_WebServerConfigs", "TVClass_VORE_WebServerConfigs"})

namespace {

const QString& SrvFilter() {
  static const QString filter = QStringLiteral("Server Config (*.srv)|*.srv");
  return filter;
}

// The value of the first line whose name matches (case ignored); empty when none does.
QString KeyValue(const QStringList& AList, QLatin1String AName) {
  // A line is split at its first "=", so a value may contain further ones: "URL=a?b=c" gives
  // "a?b=c". Nothing is trimmed, so "URL =x" does not match the name "URL".
  for (const QString& line : AList) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && QStringView(line).left(eq).compare(AName, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

}  // namespace

// The texts returned here are also the ones AssignFromKeyValueList compares with; a name changed
// on one side only would be read back as WMS.
QString WebServerTypeName(TEGISLayerType AType) {
  switch (AType) {
    case lt_TMS:
      return QStringLiteral("TMS");
    case lt_WMTS:
      return QStringLiteral("WMTS");
    default:
      return QStringLiteral("WMS");
  }
}

// ---- One server ---------------------------------------------------------------------------

void TVClass_VORE_WebServerConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The default kind is set only when InitProperty returns true, and only after that call, since
  // SetServerType writes into property 2.
  if (InitProperty<TV_PropertyByte>(2)) SetServerType(lt_WMS);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_VORE_WebServerConfig::GetUserClassName() const {
  const QString name = DisplayName();
  return name.isEmpty() ? GetMsgText(1042) : name;
}

// ValidInfo may be null when the caller wants only the yes or no; the message is filled in only
// when there is a place for it.
bool TVClass_VORE_WebServerConfig::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!DisplayName().isEmpty() && !URL().isEmpty()) return true;
  if (ValidInfo) {
    ValidInfo->ErrorNumber = 10811;
    ValidInfo->ErrorMessage = GetMsgText(10811);
  }
  return false;
}

// Overwrites name, URL and kind together, even where the list lacks them, while Comment keeps its
// former value.
void TVClass_VORE_WebServerConfig::AssignFromKeyValueList(const QStringList& AList) {
  SetDisplayName(KeyValue(AList, QLatin1String("DisplayName")));
  SetURL(KeyValue(AList, QLatin1String("URL")));
  const QString type = KeyValue(AList, QLatin1String("Type"));
  if (type.compare(QLatin1String("TMS"), Qt::CaseInsensitive) == 0)
    SetServerType(lt_TMS);
  else if (type.compare(QLatin1String("WMTS"), Qt::CaseInsensitive) == 0)
    SetServerType(lt_WMTS);
  else
    SetServerType(lt_WMS);
}

// Empty names and URLs can be left out because KeyValue reads a missing line as an empty value.
// The type line is written in every case.
QStringList TVClass_VORE_WebServerConfig::SrvLines() const {
  QStringList lines;
  if (!DisplayName().isEmpty()) lines << QStringLiteral("DisplayName=") + DisplayName();
  if (!URL().isEmpty()) lines << QStringLiteral("URL=") + URL();
  lines << QStringLiteral("Type=") + WebServerTypeName(ServerType());
  return lines;
}

bool TVClass_VORE_WebServerConfig::ExportVardokClass() {
  // The proposed file name comes from GetUserClassName, so an entry without a display name is
  // offered under the text of message 1042. The dialog receives fileName as a variable, and the
  // same variable is then used for writing.
  QString fileName = GetUserClassName() + QStringLiteral(".srv");
  if (!ExecuteSaveFileDialog(SrvFilter(), fileName, QString(), false)) return false;
  SaveWebServerConfigFile(fileName, *this);
  return true;
}

void LoadWebServerConfigFile(const QString& AFileName, TVClass_VORE_WebServerConfig& AConfig) {
  AConfig.AssignFromKeyValueList(ReadTextFileLines(AFileName, QStringLiteral("UTF-8")));
}

void SaveWebServerConfigFile(const QString& AFileName, const TVClass_VORE_WebServerConfig& AConfig) {
  QByteArray bytes;
  // Each line, the last one included, ends in CR LF.
  for (const QString& line : AConfig.SrvLines()) bytes += line.toUtf8() + "\r\n";
  // QSaveFile writes to a temporary file and replaces the target only in commit. When opening,
  // writing or committing fails, a file that was there before keeps its content and error 1686
  // names the path.
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EVardokError::CreateResFmt(1686, {AFileName});
}

// ---- The list ------------------------------------------------------------------------------

void TVClass_VORE_WebServerConfigs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_WebServerConfig::StaticClass());
}

QString TVClass_VORE_WebServerConfigs::GetUserClassName() const { return GetMsgText(3219); }

TV_Vardok* TVClass_VORE_WebServerConfigs::ImportVardokClass() {
  QString fileName;
  if (!ExecuteOpenFileDialog(SrvFilter(), fileName, QString())) return nullptr;
  // The smart pointer frees the new entry if reading the file raises; release hands it to the
  // caller only after a complete read.
  auto config = TVClass_VORE_WebServerConfig::CreateRoot();
  LoadWebServerConfigFile(fileName, *config);
  return config.release();
}

void TVClass_VORE_WebServerConfigs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  CollectionOptions.CollectionFrameOption = {tcfb_SpecialButtonSet};
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add,  tcfbtn_Insert, tcfbtn_Duplicate, tcfbtn_Delete,
                                             tcfbtn_Up,   tcfbtn_Down,   tcfbtn_Import,    tcfbtn_Export};
  CollectionOptions.CollectionClass = TVClass_VORE_WebServerConfig::StaticClass();
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

// Gives null for an index outside the list and also for an item of another class, so callers must
// test the result.
TVClass_VORE_WebServerConfig* TVClass_VORE_WebServerConfigs::Server(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_VORE_WebServerConfig*>(CollectionItemClass(AIndex))
                                         : nullptr;
}

// ---- The settings ----------------------------------------------------------------------------

void TVClass_VORE_WebServerSettings::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_WebServerConfigs>(1);
}

QString TVClass_VORE_WebServerSettings::GetUserClassName() const { return GetMsgText(1545); }

TSTMIdf TVClass_VORE_WebServerSettings::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokWMSConfiguration;
}

// The unchecked cast relies on InitProperties having created child 1 as exactly this class.
TVClass_VORE_WebServerConfigs* TVClass_VORE_WebServerSettings::VORE_WebServerConfigs() const {
  return static_cast<TVClass_VORE_WebServerConfigs*>(FindChildObject(1));
}

bool TVClass_VORE_WebServerSettings::PrepareFromConfig() {
  // Read into a copy first, so that a value that loads only in part changes nothing.
  auto stored = CreateRoot();
  if (stored->LoadFromUserRegistry(QStringLiteral("ChildWindows\\VORE"), QStringLiteral("WebServerSettings")))
    AssignClass(stored.get());
  return false;
}
