#include "service/config/server_errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "model/framework/tv_property.h"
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

void TVClass_HTTP_ServerErrorStack::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyDateTime>(1);
  InitVardokClass<TVClass_HTTPServerErrors>(2);
}

TSTMIdf TVClass_HTTP_ServerErrorStack::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_HTTP_ServerErrorStack;
}

TVClass_HTTPServerError* TVClass_HTTP_ServerErrorStack::AddError(TVardokErrorCategorie ACategory,
                                                                 const QString& AMessage,
                                                                 const QString& ASource) {
  auto* error = HTTPServerErrors()->AddClassToCollection<TVClass_HTTPServerError>();
  error->SetEMessage(AMessage);
  error->SetErrorType(ACategory);
  error->SetESource(ASource);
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
  TVClass_HTTPServerErrors* errors = HTTPServerErrors();
  for (qint32 i = 0; i < errors->Count(); ++i) {
    TVClass_HTTPServerError* error = errors->Error(i);
    if (!error || error->FWasSaved) continue;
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
  }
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

// ---- Templates -------------------------------------------------------------------------------

void TVClass_HTTP_QVCs::InitProperties() {
  inherited::InitProperties();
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
