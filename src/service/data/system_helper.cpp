/*
 * Answers system-data requests by name: a table built in the constructor pairs each name with the
 * callers it is open to and a function that produces the answer text. The web and plugin entry
 * points reduce their input to a name, a list of name=value fields and a user name, and Run picks
 * the matching entry. The procedures read the program-wide definitions, dictionaries and settings,
 * the server configuration, or the database of the node set on the helper. Some problems come back
 * as a failure text, others as empty text, so a caller has to expect both.
 */
#include "service/data/system_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/table_structure.h"
#include "objectmanager/nodes/om_elementar.h"
#include "service/config/datapools.h"
#include "service/config/permission_token.h"
#include "service/config/server_config.h"
#include "service/request_params.h"

namespace {

// Turns a null object into empty text, so callers can pass on a lookup result without testing it
// first.
QString ExportOf(TV_Vardok* AObject) { return AObject ? AObject->SaveToJSONExportString() : QString(); }

}  // namespace

// Entries that capture this keep the address of this very object, so the helper has to stay where
// it was built for as long as its table is used.
THTTP_SystemHelper::THTTP_SystemHelper(const TVClass_HTTP_ServerConfig* AServerConfig)
    : FServerConfig(AServerConfig) {
  // The caller values are bits: 1 | 2 gives 3, which matches a web caller (3 & 1) as well as a
  // plugin caller (3 & 2).
  const quint8 both = WebCaller | PluginCaller;
  FSystemProcedures = {
      {QStringLiteral("ServerConfig"), WebCaller,
       [this](const QStringList&, const QString& user) { return ServerConfig(user); }},
      {QStringLiteral("ObjectTypeList"), both, [](const QStringList&, const QString&) { return ObjectTypeList(); }},
      {QStringLiteral("ObjectTypeTables"), both, [](const QStringList& f, const QString&) { return ObjectTypeTables(f); }},
      {QStringLiteral("Dictionary"), both, [](const QStringList& f, const QString&) { return Dictionary(f); }},
      {QStringLiteral("Databases"), WebCaller,
       [this](const QStringList&, const QString& user) { return Databases(PermittedDatabases(user)); }},
      {QStringLiteral("Databases"), PluginCaller, [](const QStringList&, const QString&) { return Databases(); }},
      {QStringLiteral("DatabaseActionAddObjectType"), PluginCaller,
       [this](const QStringList& f, const QString&) {
         // The inner function captures this local by reference; that holds because DatabaseAction
         // runs it before returning and does not keep it.
         const QString type = StrListGetValue(f, QStringLiteral("ObjectTypeDesc"));
         return DatabaseAction([&](TVClass_Database& db) {
           // The structure is prepared first; if that throws, the object types are not linked and
           // the answer is a failure text.
           db.STRUCTURE_PrepareDatabase();
           db.OBJECT_PrepareLinkedObjectTypes(type);
         });
       }},
      {QStringLiteral("StartupInformation"), PluginCaller, [this](const QStringList&, const QString&) { return StartupInformation(); }},
      {QStringLiteral("UGLConfStandards"), both, [](const QStringList& f, const QString&) { return UGLConfStandards(f); }},
      {QStringLiteral("DatabaseActionUpdateDatatype"), PluginCaller,
       [this](const QStringList& f, const QString&) {
         const QString type = StrListGetValue(f, QStringLiteral("DatatypeDesc"));
         return DatabaseAction([&](TVClass_Database& db) { db.MEASUREMENTS_ExtendDataTypeCOMPLEX(type); });
       }},
      {QStringLiteral("Database_GetDatatypes"), both, [this](const QStringList&, const QString&) { return DatabaseDataTypes(); }},
      {QStringLiteral("Layouts"), WebCaller, [this](const QStringList&, const QString& user) { return Layouts(user); }},
  };
}

QString THTTP_SystemHelper::WEB_ProduceSystemDataResult(const TRequestParams& ARequestParams) {
  return WEB_ProduceSystemDataResult(ARequestParams.RequestData(), ARequestParams.QueryFields(),
                                     ARequestParams.JWTUserName());
}

QString THTTP_SystemHelper::WEB_ProduceSystemDataResult(const QString& ARequestData, const QStringList& AQueryFields,
                                                        const QString& AWebUserName) {
  if (ARequestData.isEmpty()) throw EVardokError::CreateRes(10357, EC_WebService_Config_Error);
  return Run(ARequestData, WebCaller, AQueryFields, AWebUserName);
}

// An empty name answers empty text here, where the web entry raises an error.
QString THTTP_SystemHelper::PLUGIN_ProduceSystemDataResult(const QStringList& AParams) {
  QString name = StrListGetValue(AParams, QStringLiteral("RequestData"));
  // "ObjectTypeList&x=1" becomes "ObjectTypeList", and "&x=1" becomes empty, which is why the test
  // for an empty name comes after the cut. What follows the "&" is not turned into fields: the
  // procedures get AParams as it came.
  if (const qsizetype amp = name.indexOf(u'&'); amp >= 0) name.truncate(amp);
  if (name.isEmpty()) return QString();
  // The user name can stay empty because no procedure open to plugins reads it.
  return Run(name, PluginCaller, AParams, QString());
}

QString THTTP_SystemHelper::Run(const QString& AName, quint8 ACaller, const QStringList& AFields,
                                const QString& AWebUserName) {
  // The first entry that fits both name and caller wins. "Databases" stands in the table twice
  // with different caller bits, so a web caller gets the restricted list and a plugin the full
  // one. Two entries of one name must not share a bit, or the later one is never reached for that
  // caller.
  for (const TProcedure& p : FSystemProcedures)
    if ((p.Callers & ACaller) && p.Name.compare(AName, Qt::CaseInsensitive) == 0) return p.Run(AFields, AWebUserName);
  // A name that exists but is closed to this caller ends here too, and looks the same as an
  // unknown one.
  return QString();
}

QString THTTP_SystemHelper::SuccessResult() {
  auto result = TVClass_SystemDataActionResult::CreateRoot();
  auto* r = static_cast<TVClass_SystemDataActionResult*>(result.get());
  r->SetSuccess(true);
  r->SetResultMessage(GetMsgText(10403));
  return r->SaveToJSONExportString();
}

QString THTTP_SystemHelper::FailureResult(const QString& AMessage) {
  auto result = TVClass_SystemDataActionResult::CreateRoot();
  auto* r = static_cast<TVClass_SystemDataActionResult*>(result.get());
  r->SetSuccess(false);
  r->SetResultMessage(AMessage);
  return r->SaveToJSONExportString();
}

// ---- procedures ----------------------------------------------------------------------------

QString THTTP_SystemHelper::ServerConfig(const QString& AWebUserName) const {
  if (!FServerConfig) return QString();
  // A web user sees the pools he may use only: the names, aliases and ids of the others
  // are none of his business.
  auto copy = TVClass_HTTP_ServerConfig::CreateRoot();
  // The pools are removed from a copy, so the configuration the server works with keeps all of its
  // own.
  copy->AssignClass(FServerConfig);
  TVClass_HTTP_Datapools* pools = copy->Datapools();
  // Runs backwards because removing an item shifts the later ones down: going forwards, removing
  // pool 1 would move pool 2 into its place and the loop would step over it.
  for (qint32 i = pools->Count() - 1; i >= 0; --i)
    if (const TVClass_HTTP_Datapool* pool = pools->Datapool(i);
        pool && !pool->UserRestrictions()->GetWebUserAllowed(AWebUserName))
      pools->FreeCollectionItem(pool);
  return copy->SaveToJSONExportString();
}

QString THTTP_SystemHelper::Layouts(const QString& AWebUserName) const {
  auto pools = TVClass_Permission_Datapools::CreateRoot();
  // Without a server configuration the list stays empty, and the answer is still valid JSON with
  // an empty "Datapools" array.
  if (FServerConfig) FServerConfig->Datapools()->AddPermittedTo(AWebUserName, *pools);
  // {"Datapools": [{"Name": pool, "Layouts": [name, ...]}, ...]}: the names requests give
  // in DATAPOOL and LAYOUT.
  QJsonArray list;
  for (qint32 i = 0; i < pools->Count(); ++i) {
    const TVClass_Permission_Datapool* pool = pools->Datapool(i);
    QJsonArray layouts;
    for (const QString& name : pool->Layouts()->Strings()) layouts.append(name);
    list.append(QJsonObject{{QStringLiteral("Name"), pool->Name()}, {QStringLiteral("Layouts"), layouts}});
  }
  return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("Datapools"), list}}).toJson());
}

QString THTTP_SystemHelper::ObjectTypeList() {
  TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  return defs ? ExportOf(defs->ObjectTypes()) : QString();
}

QString THTTP_SystemHelper::ObjectTypeTables(const QStringList& AFields) {
  // The index tells a missing field from an empty one: without "ObjectType" the answer is empty
  // text, while an empty value goes on to the search.
  const qint32 at = StrListIndexOfName(AFields, QStringLiteral("ObjectType"));
  if (at < 0) return QString();
  const QString type = StrListGetValue(AFields, QStringLiteral("ObjectType"));
  auto list = TVClass_TableStructures::CreateRoot();
  if (TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions())
    defs->FindObjectTypeCoreStructures(type, list.get(), false);
  return list->SaveToJSONExportString();
}

QString THTTP_SystemHelper::Dictionary(const QStringList& AFields) {
  TVClass_DictionaryRegistration* reg = VardokDictionaryRegistration.get();
  if (!reg) return FailureResult(QStringLiteral("unable to load dictionary"));
  // Without a "Dictionary" field the registration itself is exported instead of a single
  // dictionary.
  if (StrListIndexOfName(AFields, QStringLiteral("Dictionary")) < 0) return reg->SaveToJSONExportString();
  const QString desc = StrListGetValue(AFields, QStringLiteral("Dictionary"));
  // A dictionary that is already loaded is exported and stays loaded, since others may be using
  // it; only one loaded for this request is unloaded below.
  if (TVClass_Dictionary* loaded = reg->GetDictionaryByDescriptor(desc)) return loaded->SaveToJSONExportString();
  TVClass_Dictionary* dic = nullptr;
  try {
    dic = reg->LoadStreamDictionary(desc);
  } catch (const std::exception&) {
    // A failed load is treated like a dictionary that was not found, so both give the same failure
    // text.
    dic = nullptr;
  }
  if (!dic) return FailureResult(QStringLiteral("unable to load dictionary"));
  // The text is taken before unloading, because dic must not be used afterwards.
  const QString answer = dic->SaveToJSONExportString();
  reg->UnLoadDictionary(desc);
  return answer;
}

// Collects database aliases, not pool names, since Databases compares them with the configured
// database names. Pools sharing an alias add it twice, which does no harm to that lookup.
QStringList THTTP_SystemHelper::PermittedDatabases(const QString& AWebUserName) const {
  QStringList names;
  if (!FServerConfig) return names;
  const TVClass_HTTP_Datapools* pools = FServerConfig->Datapools();
  for (qint32 i = 0; i < pools->Count(); ++i)
    if (const TVClass_HTTP_Datapool* pool = pools->Datapool(i);
        pool && pool->UserRestrictions()->GetWebUserAllowed(AWebUserName))
      names << pool->DBAlias();
  return names;
}

// No list and an empty list differ: nullopt shows every configured database, an empty list none. A
// web user without a permitted pool therefore gets an empty collection.
QString THTTP_SystemHelper::Databases(const std::optional<QStringList>& AOnly) {
  auto list = TVClass_DatabaseSettingsList::CreateRoot();
  if (VardokConfig)
    for (const QString& name : VardokConfig->SystemDataBases()) {
      // A web user sees the databases of the pools he may use, named as the pools name them.
      if (AOnly && !AOnly->contains(name, Qt::CaseInsensitive)) continue;
      // The settings as stored in the database's own file; the copy's export leaves out the
      // login (user name and password), in the connection text and as properties.
      TVDOBASDatabase probe(FDC_DataBase, name);
      auto* copy = static_cast<TVClass_DatabaseSettings*>(
          list->AddClassToCollection(TVClass_DatabaseSettings::StaticClass()));
      // The settings are copied because probe is destroyed at the end of each pass, while the list
      // is exported after the loop.
      copy->AssignClass(probe.DatabaseSettings());
    }
  return list->SaveToJSONExportString();
}

QString THTTP_SystemHelper::StartupInformation() const {
  return FVOMClass ? FVOMClass->CollectPluginNodeInfo() : QString();
}

QString THTTP_SystemHelper::UGLConfStandards(const QStringList& AFields) {
  if (StrListIndexOfName(AFields, QStringLiteral("GroundDesc")) < 0)
    return FailureResult(GetMsgTextFmt(9365, {QString()}));
  const QString desc = StrListGetValue(AFields, QStringLiteral("GroundDesc"));
  TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  const TV_Vardok* core = defs ? defs->FindDefinitionsCoreStructure(desc) : nullptr;
  // An unknown descriptor and one that is no ground description get the same failure; the null
  // test must come first, as core may be null.
  if (!core || !objecttype_structures::IsObjectGroundDescription(core)) return FailureResult(GetMsgTextFmt(9365, {desc}));
  TVClass_UGL_Conf* conf = VardokUGLConfigs ? VardokUGLConfigs->FindUGL(desc) : nullptr;
  TVClass_UGL_Conf_Standards* standards = conf ? conf->GetUGL_Conf_Standards() : nullptr;
  // Without a "StandardID" all standards of the description are exported, or empty text when it
  // has none.
  if (StrListIndexOfName(AFields, QStringLiteral("StandardID")) < 0) return ExportOf(standards);
  const QString id = StrListGetValue(AFields, QStringLiteral("StandardID"));
  if (standards)
    for (qint32 i = 0; i < standards->Count(); ++i)
      if (TVClass_UGL_Conf_Standard* s = standards->Item(i); s && QString::number(s->StandardID()) == id)
        return s->SaveToJSONExportString();
  return FailureResult(GetMsgTextFmt(9364, {id}));
}

// AFailure is filled exactly when null is returned, so callers test the pointer and then answer
// with that text.
TVClass_Database* THTTP_SystemHelper::ActionDatabase(QString& AFailure) const {
  TVClass_Database* db = FVOMClass ? FVOMClass->GetDatabase() : nullptr;
  if (!db) {
    AFailure = FailureResult(GetMsgText(7659));
    return nullptr;
  }
  // A database object alone is not enough: its connection must exist and be open before an action
  // may use it.
  if (!db->VDODatabase() || !db->VDODatabase()->IsOpen()) {
    AFailure = FailureResult(GetMsgText(10490));
    return nullptr;
  }
  return db;
}

QString THTTP_SystemHelper::DatabaseDataTypes() const {
  QString failure;
  TVClass_Database* db = ActionDatabase(failure);
  if (!db) return failure;
  TVClass_MeasurementDescription* description = db->MeasurementDescription();
  return ExportOf(description ? description->DataTypes() : nullptr);
}

// An action reports failure by throwing; returning normally counts as success.
QString THTTP_SystemHelper::DatabaseAction(const std::function<void(TVClass_Database&)>& AAction) const {
  QString failure;
  TVClass_Database* db = ActionDatabase(failure);
  if (!db) return failure;
  try {
    AAction(*db);
  } catch (const EVardokError& e) {
    // The single errors are preferred to the general message and joined one per line: "A" and "B"
    // give two lines, and an empty list falls back to Message().
    return FailureResult(e.Errors().isEmpty() ? e.Message() : e.Errors().join(QStringLiteral("\r\n")));
  } catch (const std::exception& e) {
    return FailureResult(QString::fromUtf8(e.what()));
  }
  return SuccessResult();
}
