/*
 * Builds, loads, saves and interrogates a query object whose settings, single queries and last
 * result are numbered child properties. The builder methods add a single query and fill its
 * tables, join, conditions, target fields and display fields; the result methods then read or edit
 * the objects and projects kept under the result child. Object ids can also be turned straight
 * into a result, which marks the query as executed without running any SQL. Several answers depend
 * on the run-time member ObjectDescriptor, so it has to be set before the capability questions are
 * asked. Writing is bracketed by BeforeTVStore and AfterTVStore, which take the result out of the
 * tree and put it back.
 */
#include "data/queries/query.h"

#include <QDate>

#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "data/queries/query_sql_text.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "data/queries/query_legacy.h"
#include "data/queries/macro_parser_object.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_queries.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type_definitions.h"

// The numbers are the property ids that InitProperties and the accessors in the header use as bare
// literals, for example GetPVByte(3) for QueryExecuteType. A changed number has to be changed in
// all three places.
VARDOK_IMPLEMENT_CLASS(TVClass_VQQuery, TV_Vardok, 416,
                       {1, "QueryName", "TV_PropertyString"},
                       {2, "QueryType", "TV_PropertyByte"},
                       {3, "QueryExecuteType", "TV_PropertyByte"},
                       {4, "QueryResultType", "TV_PropertyByte"},
                       {5, "QueryConfig", "TVClass_VQConfig"},
                       {6, "Queries", "TVClass_VQQueries"},
                       {7, "QueryResult", "TVClass_VQResult"},
                       {8, "QuerySelections", "TVClass_PreSelections"},
                       {9, "FavouredQueryLayouts", "TVClass_FavouredQueryLayouts"},
                       {10, "AllowForeignObjects", "TV_PropertyByte"},
                       {11, "VORE_LayerConfig", "TVClass_VORE_LayerConfig"},
                       {12, "FavouredQueryURLs", "TVClass_FavouredQueryURLs"},
                       {13, "ReplaceDefaultVardokQuery", "TV_PropertyByte"},
                       {14, "DefaultVardokQueryName", "TV_PropertyString"},
                       {15, "UserRestrictions", "TVClass_UserRestrictions"})

namespace {

// Appended to a table set prefix: the prefix "X" gives the table "X_LOC_LOCREG".
const QString kLocReg = QStringLiteral("_LOC_LOCREG");

// The stored-object registries of measurement points and their short names.
QString RegisterShortName(qint32 ARegTyp) {
  // Type 3 with the prefix "X" leads InitInvTypeQuery to the table "X_LOC_PRBREG". Type 1 is the
  // location registry itself and is handled by the caller; it gets a null string here, like any
  // other number.
  return ARegTyp == 2 ? QStringLiteral("FILREG") : ARegTyp == 3 ? QStringLiteral("PRBREG") : QString();
}

}  // namespace

// A default is written only where InitProperty returns true. Properties 10, 13 and 14 are created
// without a default of their own.
void TVClass_VQQuery::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, GetMsgText(1955));
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, gqgqt_User);
  if (InitProperty<TV_PropertyByte>(3)) SetPVByte(3, gqqet_sqlselect);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, gqqrt_loc);
  InitVardokClass<TVClass_VQConfig>(5, 1);
  InitVardokClass<TVClass_VQQueries>(6);
  InitVardokClass<TVClass_VQResult>(7);
  InitVardokClass<TVClass_PreSelections>(8);
  InitVardokClass<TVClass_FavouredQueryLayouts>(9);
  InitProperty<TV_PropertyByte>(10);
  // The map-layer settings belong to the map layer; without its class the stored
  // child is kept as it was read.
  if (TV_VardokClass layerConfig = GetVardokClass(vq_ids::VORE_LayerConfig))
    InitVardokClass(layerConfig, 11);
  else
    InitVariantVardokClass(11);
  InitProperty<TV_PropertyByte>(13);
  InitProperty<TV_PropertyString>(14);
  InitVardokClass<TVClass_UserRestrictions>(15);
}

// Resets the state that is not stored. A freshly created query therefore counts as not executed,
// unless it is a group query, for which IsExecuted ignores the flag.
void TVClass_VQQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  Executed = false;
  RecCnt = 0;
  GetNewParams = false;
  TemplateObjID.clear();
  ObjectDescriptor.clear();
  // Templates belong to the query: their statements are built with its result type.
  FAllTemplates = TVClass_VQSingleQueries::CreateRuntime(this);
  FQueryWizzardActive = false;
}

// The templates were created with this query as their owner, so they go before the base class
// releases its data. A result still parked in SavedResults, because AfterTVStore did not run, is
// freed here too.
void TVClass_VQQuery::FreeRuntimeData() {
  FAllTemplates.reset();
  SavedResults.reset();
  inherited::FreeRuntimeData();
}

// Only the two identifying texts are taken over. Executed, RecCnt and the templates of the target
// stay as they are, and a source of another class adds nothing beyond the inherited part.
void TVClass_VQQuery::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_VQQuery*>(Source)) {
    TemplateObjID = s->TemplateObjID;
    ObjectDescriptor = s->ObjectDescriptor;
  }
}

void TVClass_VQQuery::InitHelp() {
  SetHelpClassID(11458);
  GetQueryConfig()->SetHelpClassID(11463);
  GetQueryConfig()->ConfigSysExecute()->SetHelpClassID(11467);
  GetQueryConfig()->ConfigVOM()->SetHelpClassID(11469);
  SingleQueries()->SetHelpClassID(11472);
  // The layer child can be absent, so it is tested, while the configuration and the single queries
  // are used directly and must already exist.
  if (TV_Vardok* layer = GetVORE_LayerConfig()) layer->SetHelpClassID(11483);
}

TVClass_UserRestrictions* TVClass_VQQuery::GetUserRestrictions() const {
  return GetObjectAs<TVClass_UserRestrictions>(15);
}

// The identifier returned here must stay the same as the one LoadVardokClassFromStream passes to
// CheckStream, or a stored query would no longer be recognised on loading.
TSTMIdf TVClass_VQQuery::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 3606;
  return STMIdf_LOCMESQUERY;
}

void TVClass_VQQuery::BeforeTVStore() {
  inherited::BeforeTVStore();
  // A group query keeps its result in the tree, so SavedResults stays empty and AfterTVStore has
  // nothing to put back.
  if (GetQueryExecuteType() == gqqet_group) return;
  if (TVClass_VQResult* r = GetQueryResult()) {
    // The pointer is still used after this call: the child is unhooked first and then owned by
    // SavedResults. Until AfterTVStore runs, the result is not in the tree, so methods that go
    // through GetQueryResult must not be called.
    DeleteChildObject(r);
    SavedResults.reset(r);
  }
}

void TVClass_VQQuery::AfterTVStore() {
  // Ownership returns to the tree with release(); using get() instead would leave two owners for
  // the same result.
  if (SavedResults) ReInsertObject(SavedResults.release());
  inherited::AfterTVStore();
}

void TVClass_VQQuery::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_LOCMESQUERY);
  // The low byte alone selects the format: a version of 0x0203 gives 3, whatever the high byte
  // holds.
  const quint8 major = version & 0xFF;
  if (major <= 2) {
    // The old classes must be registered before S.Get() below, which creates the object from the
    // class named in the stream.
    RegisterLegacyStreamClasses();
    TStreamStringFormatScope ansi(0);
    // CheckStream has already read from the stream, so it is rewound to let Get() read the whole
    // object from its start. This relies on the query beginning at position 0.
    S.SetPosition(0);
    std::unique_ptr<TSObject> read = S.Get();
    const auto* legacy = dynamic_cast<const TVQ_ObjQuery*>(read.get());
    // An object of any other class, or none at all, ends the load with an error before anything of
    // this query is changed by the conversion.
    if (!legacy) throw EVardokError::CreateRes(1633);
    ConvertLegacyQuery(*legacy, *this);
    return;
  }
  if (major == 3) {
    TStreamStringFormatScope ansi(0);
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  inherited::LoadVardokClassFromStream(S);
}

// Returns null when there are no single queries, and the methods below that use it test for that.
// The pointer belongs to the collection and is lost when the collection is emptied.
TVClass_VQSingleQuery* TVClass_VQQuery::FirstSingleQuery() const {
  return SingleQueries()->Count() > 0 ? SingleQueries()->Query(0) : nullptr;
}

// ---- Result access ------------------------------------------------------------------------------

qint32 TVClass_VQQuery::ObjectCount() const { return GetQueryResult()->Objects()->Count(); }

TVClass_VQResultObject* TVClass_VQQuery::ObjectAt(qint32 Idx) const { return GetQueryResult()->Objects()->Object(Idx); }

// Empties the result and the record count but leaves Executed alone, so a query that has run still
// counts as executed afterwards.
void TVClass_VQQuery::ClearResult() {
  GetQueryResult()->Clear();
  RecCnt = 0;
}

// A group query carries its stored result with it, so it counts as executed straight after
// loading, without a run.
bool TVClass_VQQuery::IsExecuted() const { return GetQueryExecuteType() == gqqet_group || Executed; }

bool TVClass_VQQuery::HasParams() const {
  return GetQueryExecuteType() != gqqet_group && SingleQueries()->HasParams();
}

// Appends to AList without clearing it. Type 0 yields project and location, such as "ABCDEF,7";
// type 1 yields the INVID; any other type leaves the list untouched.
void TVClass_VQQuery::GetObjectList(qint32 AResultType, QStringList& AList) const {
  if (AResultType != 0 && AResultType != 1) return;
  for (qint32 i = 0; i < ObjectCount(); ++i) {
    TVClass_VQResultObject* o = ObjectAt(i);
    if (AResultType == 0)
      AList.append(o->PRJID() + u',' + QString::number(o->LocationID()));
    else
      AList.append(o->INVID());
  }
}

// Location -1 removes all objects of the project. Otherwise the number is padded to four digits
// and compared with characters 6 to 9 of the object ident, so 7 is looked up as "0007". Returns
// whether at least one object was removed.
bool TVClass_VQQuery::DeleteResultObj(const QString& APrjID, qint32 ALocID) {
  TVClass_VQResultObjects* objects = GetQueryResult()->Objects();
  const QString loc = StrFormatIntZeroPad(ALocID, 4);
  bool removed = false;
  // Runs backwards because AtFree shifts the later entries down; a forward loop would skip the
  // entry after each removed one.
  for (qint32 i = objects->Count() - 1; i >= 0; --i) {
    TVClass_VQResultObject* o = objects->Object(i);
    if (o->PRJID() != APrjID || (ALocID != -1 && o->ObjectIdent().mid(6, 4) != loc)) continue;
    objects->AtFree(i);
    removed = true;
  }
  // Projects that no longer have an object are dropped as well, so the project list follows the
  // object list.
  GetQueryResult()->DeleteUnUsedProjects();
  return removed;
}

// The direction comes from the sort type in the queries child. With any type other than ascending
// or descending the present order is kept.
void TVClass_VQQuery::ReSortResultObjects() {
  TVClass_VQResultObjects* objects = GetQueryResult()->Objects();
  if (objects->Count() == 0) return;
  if (GetQueries()->GetSortType() == gqsqs_AscSort) objects->SortUp(true);
  if (GetQueries()->GetSortType() == gqsqs_DescSort) objects->SortDown(true);
}

// Copies one object of this query's result into another result. Returns null if its project is
// unknown here, if the destination already holds the object, or if the destination does not accept
// the project. The returned copy belongs to the destination.
TVClass_VQResultObject* TVClass_VQQuery::AddResultObject(const TVClass_VQResultObject* AVQResultObject,
                                                         TVClass_VQResult* ADestinationVQResult) const {
  TVClass_ProjectParams* project = GetQueryResult()->Projects()->FindProjectParams(AVQResultObject->PRJID());
  if (!project) return nullptr;
  TVClass_VQResultObjects* dest = ADestinationVQResult->Objects();
  // Locations are duplicates when their SVObjectID is equal; anything else is compared by INVID.
  // The check comes before the project is added, so a rejected duplicate leaves the destination
  // unchanged.
  if (AVQResultObject->ObjectType() == tmofot_location) {
    for (qint32 i = 0; i < dest->Count(); ++i)
      if (TVClass_VQResultObject* o = dest->Object(i);
          o->ObjectType() == tmofot_location && o->SVObjectID() == AVQResultObject->SVObjectID())
        return nullptr;
  } else if (dest->FindMesPointObject(AVQResultObject->INVID())) {
    return nullptr;
  }
  // The project goes in before the object, so that no object lands in the destination without its
  // project.
  if (ADestinationVQResult->CheckAddProject(project) == -1) return nullptr;
  return static_cast<TVClass_VQResultObject*>(dest->AddClassCopyToCollection(AVQResultObject));
}

// True as soon as one object has a type registered in one of the two registries. Objects whose
// type is missing from the description are passed over, and without a description the answer is
// false.
bool TVClass_VQQuery::ObjectsHasFILPRBRegType(const TVClass_MeasurementDescription* AMeasurementDescription) const {
  if (!AMeasurementDescription) return false;
  for (qint32 i = 0; i < ObjectCount(); ++i) {
    const TVClass_MeasurementInvType* t = AMeasurementDescription->InvTypes()->FindInvType(ObjectAt(i)->INVTYPE());
    if (t && (t->GetRegTyp() == mprt_FilReg || t->GetRegTyp() == mprt_PrbReg)) return true;
  }
  return false;
}

// ---- Capabilities -------------------------------------------------------------------------------

bool TVClass_VQQuery::CanCreateLoc() const {
  switch (GetQueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_AllObjectsReplace:
      return true;
    case gqgqt_LocTypes:
      return GlobalObjectTypeDefinitions() && GlobalObjectTypeDefinitions()->HasObjectType(ObjectDescriptor, true);
    default:
      return false;
  }
}

bool TVClass_VQQuery::CanDuplicateLoc() const {
  if (GetQueryExecuteType() != gqqet_sqlselect) return false;
  switch (GetQueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_LocTypes:
    case gqgqt_User:
    case gqgqt_UserSys:
    case gqgqt_SysExecute:
    case gqgqt_AllObjectsReplace:
      return true;
    default:
      return false;
  }
}

// Queries that are not bound to a location type can be exported without further checks. A location
// type needs a filter of its own, and ABDBSEP3 is refused before the filters are consulted.
bool TVClass_VQQuery::CanSEPExport() const {
  if (GetQueryType() != gqgqt_LocTypes) return true;
  if (ObjectDescriptor.compare(QStringLiteral("ABDBSEP3"), Qt::CaseInsensitive) == 0) return false;
  return SystemSEP1Filters() && SystemSEP1Filters()->GetFltr(ObjectDescriptor);
}

bool TVClass_VQQuery::HasGroundDescription() const {
  return GetQueryType() == gqgqt_LocTypes && GlobalObjectTypeDefinitions() &&
         GlobalObjectTypeDefinitions()->GroundDescription_Exists(ObjectDescriptor);
}

bool TVClass_VQQuery::CanLocTypeExport(const QString& ALocTypeDesc) const {
  return GetQueryType() == gqgqt_LocTypes && ObjectDescriptor.compare(ALocTypeDesc, Qt::CaseInsensitive) == 0;
}

// Access is refused only if restrictions exist, are enabled and do not admit the current user.
bool TVClass_VQQuery::CheckUserRestrictions() const {
  TVClass_UserRestrictions* r = GetUserRestrictions();
  return !r || !r->RestrictionsEnabled() || r->GetCurrentUserAllowed();
}

bool TVClass_VQQuery::HasEPSGField() const {
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  return q && !q->GetTemplateDestFields()->DestEPSGField().isEmpty();
}

// ---- First single query -------------------------------------------------------------------------

bool TVClass_VQQuery::LastSQuerySysTemplate() const {
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  return q && q->GetQueryType() == gqsqt_UserTemplate;
}

QString TVClass_VQQuery::LastSQueryExecuteSQL() const {
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  return q ? q->LastExecuteSQL : QString();
}

// Returns a "[Query]" header followed by one parameter per line, with CR LF line ends. The user
// name "USR" becomes the prefix "USR."; an empty name gives no prefix, so no stray dot appears.
QString TVClass_VQQuery::LastSQueryPluginParams(const QString& ADBUserName) const {
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  if (!q) return QString();
  QStringList lines;
  q->GetTemplateSQLParams(ADBUserName.isEmpty() ? QString() : ADBUserName + u'.', lines);
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("[Query]") + crlf + lines.join(crlf) + crlf;
}

void TVClass_VQQuery::ChangeQueryPrjID(const QString& AOldPrjID, const QString& ANewPrjID) {
  if (AOldPrjID == ANewPrjID) return;
  for (qint32 i = 0; i < SingleQueries()->Count(); ++i) SingleQueries()->Query(i)->ChangeQueryPrjID(AOldPrjID, ANewPrjID);
}

// ---- Group queries ------------------------------------------------------------------------------

void TVClass_VQQuery::HandleGroupDBName(const QString& ADataBaseCompareName) {
  if (GetQueryExecuteType() != gqqet_group) return;
  TVClass_ProjectList* projects = GetQueryResult()->Projects();
  for (qint32 i = 0; i < projects->Count(); ++i) projects->Project(i)->SetPrjDatabaseName(ADataBaseCompareName);
}

// Matches project ids with case. Unlike DeleteResultObj it leaves the project list as it is, even
// when a project loses its last object.
void TVClass_VQQuery::RemoveObjectsFromHiddenProjects(const QStringList& AHiddenProjectsList) {
  if (GetQueryExecuteType() != gqqet_group) return;
  TVClass_VQResultObjects* objects = GetQueryResult()->Objects();
  for (qint32 i = objects->Count() - 1; i >= 0; --i)
    if (AHiddenProjectsList.contains(objects->Object(i)->PRJID())) objects->AtFree(i);
}

void TVClass_VQQuery::ChangeGroupProjectParams(const QString& ANewDatabaseName, const QString& ANewProjectID) {
  TVClass_ProjectList* projects = GetQueryResult()->Projects();
  if (projects->Count() == 0) return;
  VardokDatabases()->ChangeProjectParams(ANewDatabaseName, ANewProjectID, *projects->Project(0));
  TVClass_VQResultObjects* objects = GetQueryResult()->Objects();
  for (qint32 i = 0; i < objects->Count(); ++i) {
    TVClass_VQResultObject* o = objects->Object(i);
    // The first six characters of the ident are the project id. Only they are replaced:
    // "ABCDEF0007XYZ001" with the new id "GHIJKL" becomes "GHIJKL0007XYZ001". The new id must also
    // have six characters, or the later positions shift.
    o->SetObjectIdent(ANewProjectID + o->ObjectIdent().mid(6));
  }
}

// Returns the first template that fits, so the order of the templates decides between several. An
// empty table descriptor accepts any table. The templates exist only between CreateRuntimeData and
// FreeRuntimeData, and the result stays their property.
TVClass_VQSingleQuery* TVClass_VQQuery::FindObjectDataQueryTemplate(const QString& AObjectDescriptor,
                                                                    const QString& AObjectTableDescriptor,
                                                                    qint32 AObjectDataType) const {
  for (qint32 i = 0; i < FAllTemplates->Count(); ++i) {
    TVClass_VQSingleQuery* t = FAllTemplates->Query(i);
    if (t->TempTemplateLocType.compare(AObjectDescriptor, Qt::CaseInsensitive) != 0) continue;
    if (t->TempTemplateTabType != AObjectDataType) continue;
    if (!AObjectTableDescriptor.isEmpty() &&
        t->TempTemplateTabDesc.compare(AObjectTableDescriptor, Qt::CaseInsensitive) != 0)
      continue;
    return t;
  }
  return nullptr;
}

// Joins the display fields into a label pattern. A field "T.LONGNAME" followed by the text " - "
// gives "{T.LONGNAME} - " with table names and "{LONGNAME} - " without them.
QString TVClass_VQQuery::GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const {
  if (GetQueryExecuteType() == gqqet_group) return QStringLiteral("{SHORTNAME}");
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  if (!q) return QString();
  QString s;
  for (qint32 i = 0; i < q->GetVisuals()->Count(); ++i) {
    TVClass_VQVisual* v = q->GetVisuals()->Visual(i);
    QString name = v->FieldName();
    const qsizetype dot = name.indexOf(u'.');
    if (!AUseFieldnamesWithTableNames && dot >= 0) name = name.mid(dot + 1);
    s += u'{' + name + u'}' + v->ExtendText();
  }
  return s;
}

QString TVClass_VQQuery::GetChangedObjectName(const TVClass_VQResultObject* AResultObject, TV_Vardok* AnObject,
                                              bool& AFounded) const {
  AFounded = false;
  const TVClass_VQSingleQuery* owner = nullptr;
  // FoundBy is only compared with the single queries met in this tree and is not followed itself,
  // so a pointer to a query that is no longer here simply finds no owner. The const_cast is needed
  // because the walk is not const; the callback changes nothing in the tree.
  if (AResultObject && AResultObject->FoundBy)
    const_cast<TVClass_VQQuery*>(this)->ProcessClass(TVClass_VQSingleQuery::StaticClass(), [&](TV_Vardok* AClass) {
      if (AClass == AResultObject->FoundBy) owner = static_cast<const TVClass_VQSingleQuery*>(AClass);
    });
  if (!owner || !AnObject) return QString();
  const TMacroParserObjectLinks& links = MacroParserObjectLinks();
  // An update macro takes precedence over the display fields, which are then not looked at.
  if (!owner->VisualUpdateMacro().isEmpty()) {
    TVardokFieldType type = vardft_Text;
    AFounded = true;
    return links.TranslateGeneralData
               ? links.TranslateGeneralData(AnObject, owner->VisualUpdateMacro(), AResultObject->INVID(), type)
               : QString();
  }
  QString name;
  const TVClass_VQVisuals* visuals = owner->GetVisuals();
  for (qint32 i = 0; i < visuals->Count(); ++i) {
    const TVClass_VQVisual* v = visuals->Visual(i);
    if (v->FieldName().isEmpty()) continue;
    const qsizetype dot = v->FieldName().indexOf(u'.');
    const QString field = dot < 0 ? QString() : v->FieldName().mid(dot + 1);
    bool classData = false;
    // LOCID and PRJ_ID are asked of the object itself, before the general data is searched. The
    // links are callbacks that may be unset, so each one is tested before it is called.
    if (field.compare(u"LOCID", Qt::CaseInsensitive) == 0) {
      if (links.ObjectID) name += QString::number(links.ObjectID(AnObject));
    } else if (field.compare(u"PRJ_ID", Qt::CaseInsensitive) == 0) {
      if (links.ProjectID) name += links.ProjectID(AnObject);
    } else if (links.GeneralDataHasField && links.GeneralDataHasField(AnObject, field, classData)) {
      const bool registryName = field.compare(u"LONGNAME", Qt::CaseInsensitive) == 0 ||
                                field.compare(u"SHORTNAME", Qt::CaseInsensitive) == 0;
      if (classData && registryName) {
        // A class-data table keeps these names only in the registry row; they stand alone.
        const QVariant value = links.RegistryField ? links.RegistryField(AnObject, field) : QVariant();
        if (!value.isNull()) name = value.toString();
        AFounded = !name.isEmpty();
      } else if (links.GeneralDataField) {
        name += links.GeneralDataField(AnObject, field);
      }
    }
    // The separator text is added even if the field gave no value.
    name += v->ExtendText();
  }
  return name;
}

// ---- Template queries ---------------------------------------------------------------------------

TVClass_VQSingleQuery* TVClass_VQQuery::NewTemplateQuery(const QString& ATable) {
  TVClass_VQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserTemplate);
  if (!ATable.isEmpty()) {
    q->GetTables()->AddTable(ATable);
    q->GetTemplateJoin()->SetFrom(ATable);
  }
  return q;
}

void TVClass_VQQuery::InitSimpleLocQuery(const QString& ATable, const QString& AConditionField,
                                         const QString& ACondition, bool AddVisual) {
  // Earlier single queries are discarded first, so the new one is the only one. The other builders
  // below add to whatever is already there.
  SingleQueries()->FreeAll();
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  TVClass_VQSingleQuery* q = NewTemplateQuery(ATable);
  // The condition text carries its own operator, as in "=5"; the field name alone is passed
  // separately.
  if (!AConditionField.isEmpty()) q->GetWhere()->AddOr()->AddAnd(AConditionField, ACondition, true);
  q->GetTemplateDestFields()->SetDestPRJIDField(ATable + QStringLiteral(".PRJ_ID"));
  q->GetTemplateDestFields()->SetDestLOCIDField(ATable + QStringLiteral(".LOCID"));
  if (AddVisual) q->GetVisuals()->AddVisual(ATable + QStringLiteral(".LONGNAME"));
}

void TVClass_VQQuery::InitLocTypeQuery(const QString& ALocType, const QString& ATableSetPrefix) {
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  const QString t = ATableSetPrefix + kLocReg;
  TVClass_VQSingleQuery* q = NewTemplateQuery(t);
  q->SetDefaultTemplateFieldsToTable(t, templateFields_Where);
  q->SetDefaultTemplateFieldsToTable(t, templateFields_Dest);
  // Without a location type no condition is added and the query covers the whole registry table.
  // The value is quoted because it becomes part of the SQL text.
  if (!ALocType.isEmpty())
    q->GetWhere()->AddOr()->AddAnd(t + QStringLiteral(".LOCTYPE"), u'=' + StrQuoteSQLText(ALocType), true);
  q->GetVisuals()->AddVisual(t + QStringLiteral(".LONGNAME"));
  q->GetResultFields()->AddResultField(t + QStringLiteral(".LONGNAME"));
}

// Selects measurement points of one type. Type 1 reads them from the location registry alone;
// types 2 and 3 join their own registry to it, since project, location and coordinates are taken
// from the location registry.
void TVClass_VQQuery::InitInvTypeQuery(const QString& AInvType, qint32 ARegTyp, const QString& ATableSetPrefix) {
  SetQueryResultType(gqqrt_mes);
  SetQueryExecuteType(gqqet_sqlselect);
  const QString t = ATableSetPrefix + kLocReg;
  const QString k = RegisterShortName(ARegTyp);
  QString r;
  if (ARegTyp == 1)
    r = t;
  else if (!k.isEmpty())
    r = ATableSetPrefix + QStringLiteral("_LOC_") + k;
  TVClass_VQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserTemplate);
  if (ARegTyp == 1) {
    q->GetTables()->AddTable(t);
    q->GetTemplateJoin()->SetFrom(t);
  } else if (!r.isEmpty()) {
    q->GetTables()->AddTable(r);
    q->GetTables()->AddTable(t);
    q->GetTemplateJoin()->SetFrom(StrBuildLocJoinSQL(t, r));
  }
  q->SetDefaultTemplateFieldsToTable(t, templateFields_Where);
  // An id has 16 characters, with the type in positions 10 to 12. Since "_" stands for exactly one
  // character in LIKE, the type "ABC" gives "__________ABC___": ten before, three after.
  if (!AInvType.isEmpty())
    q->GetWhere()->AddOr()->AddAnd(
        r + QStringLiteral(".INVID"),
        QStringLiteral(" LIKE ") + StrQuoteSQLText(QString(10, u'_') + AInvType + QString(3, u'_')), true);
  TVClass_VQTemplateDestFields* d = q->GetTemplateDestFields();
  d->SetDestPRJIDField(t + QStringLiteral(".PRJ_ID"));
  d->SetDestLOCIDField(t + QStringLiteral(".LOCID"));
  d->SetDestXCOORDField(t + QStringLiteral(".XCOORD"));
  d->SetDestYCOORDField(t + QStringLiteral(".YCOORD"));
  d->SetDestINVIDField(r + QStringLiteral(".INVID"));
  d->SetDestOIDField(r + QStringLiteral(".INVID"));
  d->SetDestEPSGField(t + QStringLiteral(".EPSG"));
  if (ARegTyp == 1) {
    q->GetVisuals()->AddVisual(t + QStringLiteral(".LONGNAME"));
    q->GetResultFields()->AddResultField(t + QStringLiteral(".LONGNAME"));
    return;
  }
  if (k.isEmpty()) return;
  // The four fields that the display macro below refers to are added both for display and to the
  // result fields.
  for (const QString& f : {t + QStringLiteral(".SHORTNAME"), r + QStringLiteral(".INVNAME"),
                           r + QStringLiteral(".INVZBEG"), r + QStringLiteral(".INVZEND")}) {
    q->GetVisuals()->AddVisual(f);
    q->GetResultFields()->AddResultField(f);
  }
  q->SetVisualMacro(QStringLiteral("$%1.SHORTNAME$ : $%2.INVNAME$ ($%2.INVZBEG$ - $%2.INVZEND$$%2.INVZEND~US$)")
                        .arg(t, r));
  // Here arg() replaces only %1, the short registry name; %INVID has no digit after the percent
  // sign and stays in the macro as text.
  q->SetVisualUpdateMacro(
      QStringLiteral("$SHORTNAME$ : $%1(%INVID).INVNAME$ ($%1(%INVID).INVZBEG$ - $%1(%INVID).INVZEND$$%1(%INVID).INVZEND~US$)")
          .arg(k));
}

// Leaves the result type and execute type as they are, so on a new query the defaults from
// InitProperties apply. WithResID narrows the rows to those with a RES_ID other than 0.
void TVClass_VQQuery::InitVLQQuery(qint32 AVLQID, bool WithResID) {
  const QString t = VDO_PrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString l = VDO_PrefixTabName(QStringLiteral("VLQ_LAYER"));
  TVClass_VQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserTemplate);
  q->GetTables()->AddTable(t);
  q->GetTables()->AddTable(l);
  q->GetTemplateJoin()->SetFrom(StrBuildLocJoinSQL(t, l));
  q->GetTemplateWhereFields()->SetWherePRJIDField(t + QStringLiteral(".PRJ_ID"));
  q->GetTemplateWhereFields()->SetWhereLOCIDField(t + QStringLiteral(".LOCID"));
  TVClass_VQOr* o = q->GetWhere()->AddOr();
  o->AddAnd(l + QStringLiteral(".VLQ_ID"), u'=' + QString::number(AVLQID), true);
  if (WithResID) o->AddAnd(l + QStringLiteral(".RES_ID"), QStringLiteral("<>0"), true);
  q->SetDefaultTemplateFieldsToTable(t, templateFields_Dest);
  q->GetVisuals()->AddVisual(t + QStringLiteral(".LONGNAME"));
  for (const char* f : {".PRJ_ID", ".LOCID", ".INVID", ".LONGNAME", ".SHORTNAME"})
    q->GetResultFields()->AddResultField(t + QLatin1String(f));
}

void TVClass_VQQuery::InitCreateLocNowQuery(const QString& ALocRegTabName) {
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  TVClass_VQSingleQuery* q = NewTemplateQuery(ALocRegTabName);
  // The day is fixed as eight digits, year first, when the query is built, not when it runs. A
  // query kept until the next day still looks for the old day.
  q->GetWhere()->AddOr()->AddAnd(ALocRegTabName + QStringLiteral(".PHYSFILE"),
                                 u'=' + StrQuoteSQLText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))),
                                 true);
  q->GetTemplateDestFields()->SetDestPRJIDField(ALocRegTabName + QStringLiteral(".PRJ_ID"));
  q->GetTemplateDestFields()->SetDestLOCIDField(ALocRegTabName + QStringLiteral(".LOCID"));
  q->GetVisuals()->AddVisual(ALocRegTabName + QStringLiteral(".LONGNAME"));
}

void TVClass_VQQuery::InitZELKProjectQuery(qint32 APNR, const QString& AOneTableSetPrefix,
                                           const QString& AVisNameField) {
  SetQueryType(gqgqt_VirtualProjekt);
  const QString p = AOneTableSetPrefix + QStringLiteral("_ZELK_PRJLOC");
  TVClass_VQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserSQL);
  // AVisNameField must bring its own dot. With prefix "X", field ".NAME" and number 7 the text is
  // SELECT X_ZELK_PRJLOC.PRJ_ID,X_ZELK_PRJLOC.LOCID,X_ZELK_PRJLOC.NAME FROM X_ZELK_PRJLOC WHERE
  // X_ZELK_PRJLOC.PNR = 7.
  q->GetUserSQL()->SetSQL(QStringLiteral("SELECT %1.PRJ_ID,%1.LOCID,%1%2 FROM %1 WHERE %1.PNR = %3")
                              .arg(p, AVisNameField, QString::number(APNR)));
  q->GetVisuals()->AddVisual(p + AVisNameField);
}

// Extends the first Or group of the first single query, creating that group if there is none;
// further groups stay unchanged. Without a single query the call does nothing.
void TVClass_VQQuery::AddCondition(const QString& AConditionField, const QString& ACondition) {
  TVClass_VQSingleQuery* q = FirstSingleQuery();
  if (!q) return;
  TVClass_VQWhere* w = q->GetWhere();
  TVClass_VQOr* o = w->Count() > 0 ? w->Or(0) : w->AddOr();
  o->AddAnd(AConditionField, ACondition, true);
}

// ---- Object ids into a result -------------------------------------------------------------------

void TVClass_VQQuery::MakeResultFromObjectID(const QString& ADatabaseName, const QString& AObjectID,
                                             bool AClearResult) {
  // Clearing comes before the id is checked, so a rejected id leaves an empty result when
  // AClearResult is set.
  if (AClearResult) ClearResult();
  if (AObjectID.size() != 16 || AObjectID.contains(u'$'))
    throw EVardokError::CreateResFmt(5931, {AObjectID});
  TVClass_VQResult* result = GetQueryResult();
  // The last three characters decide the kind: "ABCDEF0007XYZ000" is a location,
  // "ABCDEF0007XYZ001" a measurement point. The result type is set again on each call, so after
  // several ids the last one determines it.
  if (AObjectID.mid(13, 3) == QStringLiteral("000")) {
    result->Objects()->AddLocationObject(AObjectID, AObjectID);
    SetQueryResultType(gqqrt_loc);
  } else {
    result->Objects()->AddMesPointObject(AObjectID, AObjectID);
    SetQueryResultType(gqqrt_mes);
  }
  const QString prjID = AObjectID.left(6);
  // Each project is entered once. If it is already listed, it keeps its database name and
  // ADatabaseName is not used.
  if (!result->Projects()->FindProjectParams(prjID)) {
    auto* p = result->Projects()->AddClassToCollection<TVClass_ProjectParams>();
    p->SetPrjID(prjID);
    p->SetPrjDatabaseName(ADatabaseName);
  }
  Executed = true;
}

// Clears once and then collects, which is why the single calls pass false. A malformed id ends the
// loop with the exception, and the ids before it remain in the result. An empty list leaves an
// empty result and does not touch Executed.
void TVClass_VQQuery::MakeResultFromObjectIDs(const QString& ADatabaseName, const QStringList& AObjectIDs) {
  ClearResult();
  for (const QString& id : AObjectIDs) MakeResultFromObjectID(ADatabaseName, id, false);
}
