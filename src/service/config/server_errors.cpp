#include "service/config/server_errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <atomic>

#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/secret_values.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/datapools.h"
#include "service/config/owner_only_file.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/config/web_password.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTPServerErrors, TV_Vardok, 1224,
                       {0, "HTTPServerError", "TVClass_HTTPServerError"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_ServerErrorStack, TV_Vardok, 1225,
                       {1, "LastChange", "TV_PropertyDateTime"},
                       {2, "HTTPServerErrors", "TVClass_HTTPServerErrors"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Admin, TV_Vardok, 1378,
                       {1, "HTMLLoginTemplate", "TV_PropertyString"},
                       {3, "AdminUserName", "TV_PropertyString"},
                       {4, "AdminPassword", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_QVCs, TV_Vardok, 1348,
                       {1, "QVC_ScaleParamsVerScale", "TVClass_QVC_ScaleParamsVerScale"},
                       {2, "QVC_ScaleParamsHorScale", "TVClass_QVC_ScaleParamsHorScale"},
                       {3, "QVC_DataSeqRangeSelElement", "TVClass_QVC_DataSeqRangeSelElement"},
                       {4, "QVC_TimeLineStartRelative", "TVClass_QVC_TimeLineStartRelative"},
                       {5, "QVC_TimeLineAxisRange", "TVClass_QVC_TimeLineAxisRange"},
                       {6, "QVC_SelectionSelElement", "TVClass_QVC_SelectionSelElement"},
                       {7, "BeforeQVC", "TV_PropertyString"},
                       {8, "AfterQVC", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_UserSnippet, TV_Vardok, 1346,
                       {1, "id", "TV_PropertyString"},
                       {2, "Content", "TV_PropertyString"},
                       {3, "EffectiveSection", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_UserSnippets, TV_Vardok, 1347,
                       {0, "HTTP_UserSnippet", "TVClass_HTTP_UserSnippet"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Templates, TV_Vardok, 1349,
                       {1, "HTTP_QVCs", "TVClass_HTTP_QVCs"},
                       {2, "HTTP_UserSnippets", "TVClass_HTTP_UserSnippets"})

const QLatin1String TVClass_HTTP_ServerErrorStack::LogFileName("VardokService.log");

QString DefaultLogFolder() {
  const QString base = VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder()
                                    : QDir::tempPath() + QLatin1Char('/');
  return base + QStringLiteral("LOG/");
}

// ---- Error stack -----------------------------------------------------------------------------

void TVClass_HTTPServerErrors::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HTTPServerError::StaticClass());
}

void TVClass_HTTPServerErrors::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_HTTPServerError::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_HTTPServerError* TVClass_HTTPServerErrors::Error(qint32 Index) const {
  return dynamic_cast<TVClass_HTTPServerError*>(CollectionItemClass(Index));
}

TVardokJSON TVClass_HTTPServerErrors::JSON_HTTPServerErrors() {
  TVardokJSON list = TVardokJSON::array();
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_HTTPServerError* e = Error(i)) list.push_back(e->JSON_HTTPServerError().ToJSON());
  return list;
}

void TVClass_HTTP_ServerErrorStack::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyDateTime>(1);
  InitVardokClass<TVClass_HTTPServerErrors>(2);
}

TSTMIdf TVClass_HTTP_ServerErrorStack::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_HTTP_ServerErrorStack;
}

namespace {
std::atomic<qint32> KeptErrorsSetting{TVClass_HTTP_ServerErrorStack::DefaultKeptErrors};
std::atomic<qint64> LogMaxSizeSetting{TVClass_HTTP_ServerErrorStack::DefaultLogMaxSize};
}  // namespace

void TVClass_HTTP_ServerErrorStack::SetLimits(qint32 AKeptErrors, qint64 ALogMaxSize) {
  KeptErrorsSetting = std::max<qint32>(1, AKeptErrors);
  LogMaxSizeSetting = std::max<qint64>(4096, ALogMaxSize);
}

qint32 TVClass_HTTP_ServerErrorStack::KeptErrors() { return KeptErrorsSetting; }
qint64 TVClass_HTTP_ServerErrorStack::LogMaxSize() { return LogMaxSizeSetting; }

TVClass_HTTPServerError* TVClass_HTTP_ServerErrorStack::AddError(TVardokErrorCategorie ACategory,
                                                                 const QString& AMessage,
                                                                 const QString& ASource) {
  TVClass_HTTPServerErrors* errors = HTTPServerErrors();
  auto* error = errors->AddClassToCollection<TVClass_HTTPServerError>();
  // Errors reach the log, the error list of the administration and the log's readers: no
  // token, password or key of a request goes with them.
  error->SetEMessage(MaskedSecretValues(AMessage));
  error->SetErrorType(ACategory);
  error->SetESource(MaskedSecretValues(ASource));
  const qint32 excess = errors->Count() - KeptErrors();
  for (qint32 i = 0; i < excess; ++i) errors->AtFree(0);
  return error;
}

QString TVClass_HTTP_ServerErrorStack::LogFolder(const QString& AConfiguredFolder) {
  QString folder = AConfiguredFolder.trimmed().isEmpty() ? DefaultLogFolder() : AConfiguredFolder;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void TVClass_HTTP_ServerErrorStack::SaveToLogFile(const QString& AConfiguredFolder) {
  const QString fileName = LogFolder(AConfiguredFolder) + LogFileName;
  if (AConfiguredFolder.trimmed().isEmpty()) ForceFileDirectory(fileName);
  if (!QFileInfo::exists(fileName)) CreateEmptyFile(fileName);
  // Readable by the service's user only, also a log an earlier version left open to all.
  if (FRestrictedLog != fileName) {
    RestrictFileToOwner(fileName);
    FRestrictedLog = fileName;
  }
  TVClass_HTTPServerErrors* errors = HTTPServerErrors();
  qint32 first = errors->Count();
  while (first > 0 && errors->Error(first - 1) && !errors->Error(first - 1)->FWasSaved) --first;
  for (qint32 i = first; i < errors->Count(); ++i) {
    TVClass_HTTPServerError* error = errors->Error(i);
    if (QFileInfo(fileName).size() >= LogMaxSize()) {
      const QString older = fileName + QStringLiteral(".1");
      QFile::remove(older);
      if (!QFile::rename(fileName, older)) throw EVardokError::CreateResFmt(1709, {fileName}, EC_IOError);
      CreateEmptyFile(fileName);
      RestrictFileToOwner(fileName);
    }
    AppendLineToFile(fileName, error->LogLine());
    error->FWasSaved = true;
  }
}

void TVClass_HTTP_ServerErrorStack::LoadFromLog(const QString& AFolder) {
  QString folder = AFolder;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  QFile file(folder + LogFileName);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  SetPVTDateTime(1, DateTimeValueFromQt(QFileInfo(file).lastModified()));
  QStringList lines;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    lines << in.readLine();
    if (lines.size() > 500) lines.removeFirst();
  }
  for (const QString& line : lines) {
    auto* error = HTTPServerErrors()->AddClassToCollection<TVClass_HTTPServerError>();
    error->FromLogLine(line);
    // A log written before secrets were masked gives none back.
    error->SetEMessage(MaskedSecretValues(error->EMessage()));
    error->SetESource(MaskedSecretValues(error->ESource()));
    // Read back from the log: writing it again would double the line.
    error->FWasSaved = true;
  }
}

QString TVClass_HTTP_ServerErrorStack::ToJSON(const QString& AConfiguredFolder) {
  // The written errors are in the log; dropping them first keeps every call from adding
  // the log's lines once more.
  TVClass_HTTPServerErrors* errors = HTTPServerErrors();
  for (qint32 i = errors->Count() - 1; i >= 0; --i)
    if (TVClass_HTTPServerError* error = errors->Error(i); !error || error->FWasSaved) errors->AtFree(i);
  const qint32 unsaved = errors->Count();
  LoadFromLog(LogFolder(AConfiguredFolder));
  // The log is older than the errors not written yet.
  for (qint32 k = 0; k < unsaved; ++k) errors->MoveItem(0, errors->Count() - 1);
  return VardokJSONText(errors->JSON_HTTPServerErrors());
}

// ---- Administration settings ---------------------------------------------------------------

void TVClass_HTTP_Admin::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyString>(3)) SetPVString(3, QStringLiteral("Administrator"));
  InitProperty<TV_PropertyString>(4);
}

QString TVClass_HTTP_Admin::GetUserClassName() const { return GetMsgText(10246); }

void TVClass_HTTP_Admin::BeforeTVStore() {
  inherited::BeforeTVStore();
  const QString stored = GetPVString(4);
  if (!stored.isEmpty() && !IsWebPasswordHash(stored)) SetPVString(4, WebPasswordHash(stored));
}

void TVClass_HTTP_Admin::SetAdminPasswordPlain(const QString& APassword) {
  SetPVString(4, APassword.isEmpty() ? QString() : WebPasswordHash(APassword));
}

bool TVClass_HTTP_Admin::AdminPasswordMatches(const QString& APassword) const {
  // Without a password set nobody is the administrator.
  const QString stored = GetPVString(4);
  return !stored.isEmpty() && WebPasswordMatches(stored, APassword);
}

// ---- Administration operations ---------------------------------------------------------------

namespace {

std::function<QString()>& DatabaseListProvider() {
  static std::function<QString()> provider;
  return provider;
}

// The end (after the closing bracket) of the JSON object or array starting at AStart; -1
// when it is not closed.
qsizetype JSONValueEnd(const QString& AText, qsizetype AStart) {
  qint32 depth = 0;
  bool inString = false;
  for (qsizetype i = AStart; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    if (inString) {
      if (c == u'\\') ++i;
      else if (c == u'"') inString = false;
    } else if (c == u'"') {
      inString = true;
    } else if (c == u'{' || c == u'[') {
      ++depth;
    } else if ((c == u'}' || c == u']') && --depth == 0) {
      return i + 1;
    }
  }
  return -1;
}

// The Name=Value items of a request separated by "&"; a "Data" value that is a JSON object
// or array is one item whole, whatever "&" it holds.
QStringList AdminItems(const QString& AContent) {
  QStringList items;
  qsizetype pos = 0;
  while (pos <= AContent.size()) {
    qsizetype end = AContent.indexOf(u'&', pos);
    if (end < 0) end = AContent.size();
    const QString head = AContent.mid(pos, end - pos).trimmed();
    if (head.startsWith(QLatin1String("Data="), Qt::CaseInsensitive)) {
      qsizetype value = AContent.indexOf(u'=', pos) + 1;
      while (value < AContent.size() && AContent.at(value).isSpace()) ++value;
      if (value < AContent.size() && (AContent.at(value) == u'{' || AContent.at(value) == u'[')) {
        if (const qsizetype close = JSONValueEnd(AContent, value); close > 0) {
          end = AContent.indexOf(u'&', close);
          if (end < 0) end = AContent.size();
        }
      }
    }
    const QString item = AContent.mid(pos, end - pos).trimmed();
    if (!item.isEmpty()) items.append(item);
    pos = end + 1;
  }
  return items;
}

QString NamedValue(const QString& AContent, const QString& AName) { return StrListGetValue(AdminItems(AContent), AName); }

// The JSON data of an "add" or "modify" request.
QString AdminJSONData(const QString& AContent) {
  if (!AContent.contains(QLatin1String("Data=")))
    throw EVardokError::CreateRes(10265, EC_WebService_URL_Error);
  return NamedValue(AContent, QStringLiteral("Data"));
}

// The request's "GUID"; AMissingGUIDMessage when there is none.
QString AdminGUID(const QString& AContent, quint16 AMissingGUIDMessage) {
  const QString guid = NamedValue(AContent, QStringLiteral("GUID"));
  if (guid.isEmpty()) {
    if (AMissingGUIDMessage == 10268)
      throw EVardokError::CreateResFmt(10268, EC_WebService_URL_Error, {QStringLiteral("GUID")});
    throw EVardokError::CreateRes(AMissingGUIDMessage, EC_WebService_URL_Error);
  }
  return guid;
}

}  // namespace

const std::array<TVClass_HTTP_Admin::TAdminProcedureRow, 6> TVClass_HTTP_Admin::FAdminProcedures{{
    {QLatin1String("restartHTTP"), &TVClass_HTTP_Admin::AdminRestartHTTP},
    {QLatin1String("errorList"), &TVClass_HTTP_Admin::AdminErrorList},
    {QLatin1String("databaseList"), &TVClass_HTTP_Admin::AdminDatabaseList},
    {QLatin1String("add"), &TVClass_HTTP_Admin::AdminAdd},
    {QLatin1String("modify"), &TVClass_HTTP_Admin::AdminModify},
    {QLatin1String("delete"), &TVClass_HTTP_Admin::AdminDelete},
}};

void TVClass_HTTP_Admin::SetDatabaseListProvider(std::function<QString()> AProvider) {
  DatabaseListProvider() = std::move(AProvider);
}

TV_Vardok* TVClass_HTTP_Admin::AdminSearchRoot() const {
  // The HTTP server object owns the configuration; a configuration on its own is the root.
  TV_Vardok* config = GetParentClass(TVClass_HTTP_ServerConfig::StaticClass());
  if (!config) return nullptr;
  return config->ParentVardok ? config->ParentVardok : config;
}

QString TVClass_HTTP_Admin::ConfigurationAnswer() const {
  TV_Vardok* config = GetParentClass(TVClass_HTTP_ServerConfig::StaticClass());
  return config ? config->SaveToJSONExportString() : QString();
}

TV_Vardok* TVClass_HTTP_Admin::FindAdminObject(const QString& guid) {
  TV_Vardok* found = nullptr;
  if (TV_Vardok* root = AdminSearchRoot())
    root->ProcessClass(TV_Vardok::StaticClass(), [&](TV_Vardok* AClass) {
      if (!found && AClass->GetGUID() == guid) found = AClass;
    });
  if (!found) throw EVardokError::CreateResFmt(10266, EC_WebService_URL_Error, {guid});
  return found;
}

QString TVClass_HTTP_Admin::DoAdminRequest(const QString& AContent) {
  const QString method = NamedValue(AContent, QStringLiteral("Method"));
  if (method.isEmpty()) return ConfigurationAnswer();
  for (const TAdminProcedureRow& row : FAdminProcedures)
    if (method.compare(row.Name, Qt::CaseInsensitive) == 0) return (this->*row.Procedure)(AContent);
  return QString();
}

QString TVClass_HTTP_Admin::AdminRestartHTTP(const QString&) { return QString(); }

QString TVClass_HTTP_Admin::AdminErrorList(const QString&) {
  TV_Vardok* root = AdminSearchRoot();
  auto* stack = root ? dynamic_cast<TVClass_HTTP_ServerErrorStack*>(
                           root->FindChildClass(TVClass_HTTP_ServerErrorStack::StaticClass()))
                     : nullptr;
  auto* config = dynamic_cast<TVClass_HTTP_ServerConfig*>(GetParentClass(TVClass_HTTP_ServerConfig::StaticClass()));
  if (!stack || !config) return QStringLiteral("[]");
  return stack->ToJSON(config->LogFileFolder());
}

QString TVClass_HTTP_Admin::AdminDatabaseList(const QString&) {
  return DatabaseListProvider() ? DatabaseListProvider()() : QString();
}

QString TVClass_HTTP_Admin::AdminAdd(const QString& AContent) {
  const QString guid = AdminGUID(AContent, 10264);
  const QString data = AdminJSONData(AContent);
  TV_Vardok* object = FindAdminObject(guid);
  if (auto* config = dynamic_cast<TVClass_HTTP_ServerConfig*>(object))
    config->Datapools()->AddCollectionClassItemFromJSON(data, nullptr);
  return ConfigurationAnswer();
}

QString TVClass_HTTP_Admin::AdminModify(const QString& AContent) {
  const QString guid = AdminGUID(AContent, 10264);
  const QString data = AdminJSONData(AContent);
  TV_Vardok* object = FindAdminObject(guid);
  if (dynamic_cast<TVClass_HTTP_Datapool*>(object) || dynamic_cast<TVClass_VardokConfigWebLayout*>(object))
    object->AssignPropertiesFromJSON(data);
  return ConfigurationAnswer();
}

QString TVClass_HTTP_Admin::AdminDelete(const QString& AContent) {
  TV_Vardok* object = FindAdminObject(AdminGUID(AContent, 10264));
  if (dynamic_cast<TVClass_HTTP_Datapool*>(object) || dynamic_cast<TVClass_VardokConfigWebLayout*>(object))
    object->RemoveFromCollection();
  return ConfigurationAnswer();
}

QString TVClass_HTTP_Admin::DoAdminUpload(const QString& AContent, TVardokStream& AStream) {
  const QString guid = AdminGUID(AContent, 10268);
  if (!AStream.HasCorrectHeader(STMIdf_CADSHB))
    throw EVardokError::CreateRes(3730, EC_WebService_URL_Error);
  TV_Vardok* object = FindAdminObject(guid);
  if (auto* pool = dynamic_cast<TVClass_HTTP_Datapool*>(object))
    pool->Layouts()->AddCollectionClassItemFromJSON(AdminJSONData(AContent), &AStream);
  return ConfigurationAnswer();
}

// ---- Templates -------------------------------------------------------------------------------

void TVClass_HTTP_QVCs::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_QVC_ScaleParamsVerScale>(1);
  InitVardokClass<TVClass_QVC_ScaleParamsHorScale>(2);
  InitVardokClass<TVClass_QVC_DataSeqRangeSelElement>(3);
  InitVardokClass<TVClass_QVC_TimeLineStartRelative>(4);
  InitVardokClass<TVClass_QVC_TimeLineAxisRange>(5);
  InitVardokClass<TVClass_QVC_SelectionSelElement>(6);
  if (InitProperty<TV_PropertyString>(7))
    SetPVString(7, QStringLiteral("<form class=\"userform\" method=\"post\" "
                                  "action=\"<#BaseURL>/GetPage?<#QueryFields>\" "
                                  "accept-charset=\"ISO-8859-1\">\r\n"));
  if (InitProperty<TV_PropertyString>(8))
    SetPVString(8, QStringLiteral("<button type=\"submit\" name=\"Submit\" value=\"%s\" "
                                  "class=\"ui-btn-right ui-btn ui-btn-inline ui-mini ui-corner-all "
                                  "ui-btn-icon-left ui-icon-check\">Ok</Button>\r\n</form>"));
}

QString TVClass_HTTP_QVCs::GetUserClassName() const { return GetMsgText(10118); }

void TVClass_HTTP_UserSnippet::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, es_All);
}

QString TVClass_HTTP_UserSnippet::GetUserClassName() const {
  return id().isEmpty() ? GetMsgText(1042) : id();
}

void TVClass_HTTP_UserSnippets::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HTTP_UserSnippet::StaticClass());
}

void TVClass_HTTP_UserSnippets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_HTTP_UserSnippet::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_HTTP_UserSnippets::GetUserClassName() const { return GetMsgText(10114); }

void TVClass_HTTP_Templates::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_HTTP_QVCs>(1);
  InitVardokClass<TVClass_HTTP_UserSnippets>(2);
}

QString TVClass_HTTP_Templates::GetUserClassName() const { return GetMsgText(3489); }

TSTMIdf TVClass_HTTP_Templates::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_HTML_Templates;
}
