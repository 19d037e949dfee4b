// The default queries every opened project offers (all objects, one per object type,
// one per investigation type), the matching of the installation's system queries to
// object-manager nodes and default queries, display names of definitions, and
// running a query or adding an object to a group for the object manager.

#include <QMap>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/database_query_model.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"

namespace {

// One slot for the whole program, created on first use, so code that runs during static
// initialization can install a model safely early. It holds null until SetDatabaseQueryModel fills
// it.
std::unique_ptr<IDatabaseQueryModel>& QueryModelStore() {
  static std::unique_ptr<IDatabaseQueryModel> model;
  return model;
}

// The table-set word the default queries name their tables with.
const QString kDefaultTableSet = QStringLiteral("VARDOK");
const QString kRegistrySubKey = QStringLiteral("Database");
constexpr quint16 kMsgAllObjects = 2316;
// An investigation type whose display name equals this text gets no default query;
// PROJECT_AddInvTypeQuery compares against it.
const QString kNoInvTypeName = QStringLiteral("????????");

// A stored name that is a message number stands for that message's text.
QString MessageOrText(const QString& AText) {
  // The upper bound keeps the cast to quint16 from wrapping: "70000" is returned as text instead
  // of becoming message 4464. "2316" gives the text of message 2316.
  const qint32 id = StrParseInt(AText);
  return id > 0 && id <= 0xFFFF ? GetMsgText(static_cast<quint16>(id)) : AText;
}

// The conditions are wrapped in a temporary list object for each call, because the OR evaluation
// of one value against them belongs to TVClass_StringList.
bool ListAdmits(const QStringList& AConditions, const QString& AType, const QString& AValue) {
  auto list = TVClass_StringList::CreateRoot();
  list->SetItems(AConditions);
  return list->ConditionOR(AType, AValue);
}

// Converts the stored byte without a range check, so a byte read from a query has to be checked
// first, as QUERY_CanAddQueryToVOM does.
TVQ_QueryResultType ResultType(quint8 AValue) { return static_cast<TVQ_QueryResultType>(AValue); }

// The investigation type in the database's measurement description, else in the
// system one.
const TVClass_MeasurementInvType* FindInvType(const TVClass_MeasurementDescription* ADescription,
                                              const QString& ADescriptor) {
  // ADescription may be null. A type found in it takes precedence over a system type with the same
  // descriptor. The result is null when neither description knows the type, and it points into the
  // description that was searched, so it must not be deleted.
  if (ADescription)
    if (const TVClass_MeasurementInvType* t = ADescription->InvTypes()->FindInvType(ADescriptor)) return t;
  return VardokMeasurementDescription ? VardokMeasurementDescription->InvTypes()->FindInvType(ADescriptor) : nullptr;
}

}  // namespace

// Takes ownership of the model. A model installed earlier is destroyed here, so references
// obtained from DatabaseQueryModel() must not be kept across this call. Passing null removes the
// model.
void SetDatabaseQueryModel(std::unique_ptr<IDatabaseQueryModel> AModel) { QueryModelStore() = std::move(AModel); }

bool HasDatabaseQueryModel() { return QueryModelStore() != nullptr; }

const IDatabaseQueryModel& DatabaseQueryModel() {
  // Throws instead of returning something callers would have to test. Code that may run without a
  // model asks HasDatabaseQueryModel() first, as PROJECT_BuildDefaultQueries does.
  if (!QueryModelStore()) throw EVardokError::CreateStr(QStringLiteral("IERR_NO_QUERY_MODEL"));
  return *QueryModelStore();
}

// The first default item (ident -1) of the kind whose query's object descriptor matches.
TVClass_PrjDefItem* TVClass_PrjDefItems::FindDefaultQuery(bool AMesQuery, const QString& ADescriptor,
                                                          Qt::CaseSensitivity ACase) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_PrjDefItem* item = Item(i);
    // Both add methods give their items the ident -1, which separates them from items read from
    // the table with their own OBJ_ID. Items without a query object are skipped because the facts
    // below are read from that object.
    if (item->Obj_Ident() != -1 || (AMesQuery ? !item->IsMesQuery() : !item->IsLocQuery()) || !item->Obj_Data())
      continue;
    // Compares with the descriptor inside the query, not with Obj_EnhDesc, which for object types
    // is cut to 8 characters. QString::compare treats null and empty as equal, so a null
    // descriptor finds a query whose descriptor is empty.
    if (DatabaseQueryModel().Facts(*item->Obj_Data()).ObjectDescriptor.compare(ADescriptor, ACase) == 0) return item;
  }
  return nullptr;
}

// Object type descriptors match without regard to case, while QUERREL_HasInvTypeQuery
// distinguishes it: "ab" and "AB" are one object type here but two investigation types there.
TVClass_PrjDefItem* TVClass_PrjDefItems::QUERREL_HasObjectTypeQuery(const QString& ObjectTypeDesc) const {
  return FindDefaultQuery(false, ObjectTypeDesc, Qt::CaseInsensitive);
}

TVClass_PrjDefItem* TVClass_PrjDefItems::QUERREL_HasInvTypeQuery(const QString& InvTypeDesc) const {
  return FindDefaultQuery(true, InvTypeDesc, Qt::CaseSensitive);
}

// The list is created on first access and then belongs to the project; later calls return the same
// one. The cast relies on the project's query object being a TVClass_PrjDefItems, so nothing else
// may be set as its project queries.
TVClass_PrjDefItems& TVClass_Database::PROJECT_Queries(TVClass_DatabaseProject& Project) {
  if (!Project.ProjectQueries())
    Project.SetProjectQueries(
        std::unique_ptr<TV_Vardok>(CreateRuntimeClass(TVClass_PrjDefItems::StaticClass()).release()));
  return *static_cast<TVClass_PrjDefItems*>(Project.ProjectQueries());
}

void TVClass_Database::PROJECT_BuildDefaultQueries(TVClass_DatabaseProject& Project) {
  // A program without the query model (a tool on the databases alone) opens projects
  // without default queries.
  if (!HasDatabaseQueryModel()) return;
  PROJECT_BuildDefaultQueries(Project.DatabaseProject_ProjectID(), PROJECT_Queries(Project));
}

void TVClass_Database::PROJECT_BuildDefaultQueries(const QString& /*APrjID*/, TVClass_PrjDefItems& AItems) {
  // The empty descriptor stands for all objects. Adding it first puts that query ahead of the
  // object types, which follow in the order of their definitions.
  PROJECT_AddObjectTypeQuery(QString(), AItems);
  TVClass_ObjectTypeDefinitions* types = ObjectTypeDefinitions();
  for (qint32 i = 0; i < types->ObjectTypeCount(); ++i)
    PROJECT_AddObjectTypeQuery(types->ObjectTypeAt(i)->Descriptor(), AItems);
  // Measurement-point types follow, sorted by display name (case ignored, first wins).
  QStringList invTypes;
  types->GetAllInvTypes(invTypes);
  QMap<QString, QString> sorted;
  for (const QString& desc : invTypes)
    if (const TVClass_MeasurementInvType* t = FindInvType(MeasurementDescription(), desc)) {
      // The name leads the key, so the map iterates by display name. The descriptor after it keeps
      // two types with the same name apart. The tab sorts before a blank, so "Level" comes before
      // "Level 2". "Level" with "wl" and "LEVEL" with "WL" both give "LEVEL", tab, "WL" and count
      // as one type.
      const QString key = (t->DisplayNameCLDefault() + u'\t' + t->Descriptor()).toUpper();
      // QMap::insert would overwrite an existing entry, so the test is what lets the first type
      // win. The value keeps the descriptor in its original case, which the case-sensitive
      // investigation type lookup needs.
      if (!sorted.contains(key)) sorted.insert(key, t->Descriptor());
    }
  for (const QString& desc : sorted) PROJECT_AddInvTypeQuery(desc, AItems);
}

void TVClass_Database::PROJECT_AddObjectTypeQuery(const QString& ObjectTypeDesc, TVClass_PrjDefItems& AItems) {
  // The default query exists already, so nothing is added. This lets the method be called again on
  // a list that is already filled.
  if (AItems.QUERREL_HasObjectTypeQuery(ObjectTypeDesc)) return;
  const IDatabaseQueryModel& model = DatabaseQueryModel();
  const TVClass_DatabaseSettings* settings = FVDODatabase->DatabaseSettings();
  QString name;
  if (ObjectTypeDesc.isEmpty()) {
    name = GetMsgText(kMsgAllObjects);
  } else {
    // Hiding object types, by database setting or by the user's registry value for this database,
    // does not affect the all-objects query, which took the other branch. A missing registry value
    // counts as true, so the types are shown by default.
    if (settings->HideLocationTypes() ||
        !RegReadBool(kRegistrySubKey, DatabaseName(), QStringLiteral("QShowLocationTypes"), true))
      return;
    const TVClass_ObjectType* type = ObjectTypeDefinitions()->FindObjectType(ObjectTypeDesc, false);
    // Unknown descriptors, graphic attributes and document descriptions get no query of their own.
    if (!type || type->IsGraphicAttribute() || type->IsDocumentDescription()) return;
    name = type->DisplayNameCLDefault();
  }
  std::unique_ptr<TV_Vardok> query = model.NewQuery(name);
  // Replacements are found by display name, so the name has to be settled before this call. An
  // installation can thus put its own query in the place of a default one.
  const TV_Vardok* replacement = QUERY_FindReplaceDefaultQuery({ResultType(kQueryResultObjects)}, name);
  if (replacement)
    query->AssignClass(replacement);
  else
    model.InitLocTypeQuery(*query, ObjectTypeDesc, kDefaultTableSet);
  if (!ObjectTypeDesc.isEmpty()) {
    // These values must be set after AssignClass. A replacement is a system query of type
    // kQueryTypeSysExecute; with that type left in place, QUERY_GetVOMName would fall through to
    // the stored name instead of looking up the object type's display name.
    model.SetQueryType(*query, kQueryTypeObjectType);
    model.SetObjectDescriptor(*query, ObjectTypeDesc);
    if (settings->HideEmptyLocationTypes()) model.SetOnlyIfResultsExists(*query);
  } else {
    // The two types record whether a system query took the place of the built-in one.
    // QUERY_GetVOMName shows the same text for both.
    model.SetQueryType(*query, replacement ? kQueryTypeAllObjectsReplaced : kQueryTypeAllObjects);
  }
  auto* item = AItems.AddClassToCollection<TVClass_PrjDefItem>();
  // Marks the item as a default query without a row of its own; FindDefaultQuery relies on this
  // value.
  item->SetObj_Ident(-1);
  item->SetObj_Desc(QStringLiteral("LOCQUERY"));
  // The name is read back from the query because a replacement may bring its own, which
  // QUERY_FindReplaceDefaultQuery has already turned from a message number into text.
  item->SetObj_Name(model.Facts(*query).QueryName);
  // Holds at most the first 8 characters; a shorter descriptor is kept whole, and the all-objects
  // query has an empty one.
  item->Obj_EnhDesc = ObjectTypeDesc.left(8);
  item->InitializeQuery(*query);
}

void TVClass_Database::PROJECT_AddInvTypeQuery(const QString& InvTypeDesc, TVClass_PrjDefItems& AItems) {
  const TVClass_DatabaseSettings* settings = FVDODatabase->DatabaseSettings();
  // The same three reasons to leave early as for object types, but with the settings for
  // measurement points. No investigation type is exempt from them.
  if (AItems.QUERREL_HasInvTypeQuery(InvTypeDesc) || settings->HideMesPointTypes() ||
      !RegReadBool(kRegistrySubKey, DatabaseName(), QStringLiteral("QShowMesPointTypes"), true))
    return;
  const TVClass_MeasurementInvType* type = FindInvType(MeasurementDescription(), InvTypeDesc);
  if (!type) return;
  const QString name = type->DisplayNameCLDefault();
  if (name == kNoInvTypeName) return;
  const IDatabaseQueryModel& model = DatabaseQueryModel();
  std::unique_ptr<TV_Vardok> query = model.NewQuery(name);
  // Set before a replacement is assigned, the reverse of PROJECT_AddObjectTypeQuery, so here the
  // replacement's values win over these two.
  model.SetQueryType(*query, kQueryTypeInvType);
  model.SetObjectDescriptor(*query, InvTypeDesc);
  // A replacement brings its own query type and object descriptor along.
  if (const TV_Vardok* replacement =
          QUERY_FindReplaceDefaultQuery({ResultType(kQueryResultMeasurementPoints)}, name))
    query->AssignClass(replacement);
  else
    model.InitInvTypeQuery(*query, InvTypeDesc, static_cast<qint32>(type->GetRegTyp()), kDefaultTableSet);
  // Comes after both branches, so that the setting also applies to a replacement query.
  if (settings->HideEmptyMesPointTypes()) model.SetOnlyIfResultsExists(*query);
  auto* item = AItems.AddClassToCollection<TVClass_PrjDefItem>();
  item->SetObj_Ident(-1);
  item->SetObj_Desc(QStringLiteral("MESQUERY"));
  item->SetObj_Name(model.Facts(*query).QueryName);
  item->Obj_EnhDesc = InvTypeDesc;
  item->InitializeQuery(*query);
}

void TVClass_Database::PROJECT_AddObjectTypeInvTypeQueries(const QString& AObjectTypeDescriptor,
                                                           TVClass_PrjDefItems& AItems) {
  QStringList invTypes;
  ObjectTypeDefinitions()->GetObjectTypeInvTypes(AObjectTypeDescriptor, invTypes);
  // Sorted by descriptor without regard to case, whereas PROJECT_BuildDefaultQueries orders
  // investigation types by display name. The items are appended behind whatever the list already
  // holds.
  invTypes.sort(Qt::CaseInsensitive);
  for (const QString& desc : invTypes) PROJECT_AddInvTypeQuery(desc, AItems);
}

bool TVClass_Database::QUERY_IsNodeSysExecuteQuery(const TV_Vardok& AQuery, TVQ_QueryParentNodeType ParentNodeType) {
  // Three things must hold: the query is a system query to be executed, it is meant for this kind
  // of node, and the current configuration meets its conditions. The configuration is checked
  // last, so it is not evaluated for queries of other nodes.
  const TQueryFacts f = DatabaseQueryModel().Facts(AQuery);
  return f.QueryType == kQueryTypeSysExecute && f.ParentNodeType == static_cast<quint8>(ParentNodeType) &&
         INFO_CheckConfigConditions(f.QueryConditions);
}

// Answers for the kind of node as a whole. Result types and node conditions are not looked at, so
// true does not promise that QUERY_CanAddQueryToVOM accepts a query for a particular object.
bool TVClass_Database::QUERY_HasNodeQueries(TVQ_QueryParentNodeType ParentNodeType) {
  for (const TV_Vardok* q : DatabaseQueryModel().SystemQueries())
    if (QUERY_IsNodeSysExecuteQuery(*q, ParentNodeType)) return true;
  return false;
}

bool TVClass_Database::QUERY_CanAddQueryToVOM(const TV_Vardok& AVQQuery, TVQ_QueryParentNodeType ParentNodeType,
                                              TVQ_QueryResultTypes ResultTypes, const QString& ACondition) {
  const TQueryFacts f = DatabaseQueryModel().Facts(AVQQuery);
  // The range test comes first so that a stored byte of 8 or more is refused before it is
  // converted and looked up in the set.
  if (f.ResultType >= 8 || !ResultTypes.Contains(ResultType(f.ResultType))) return false;
  if (!QUERY_IsNodeSysExecuteQuery(AVQQuery, ParentNodeType)) return false;
  const quint8 node = static_cast<quint8>(ParentNodeType);
  // ACondition matters for object and measurement point nodes alone, where the query's "LOCTYPE"
  // conditions decide. For other nodes it is ignored, which is why QUERY_FindReplaceDefaultQuery
  // can pass an empty string.
  if (node == kNodeObject || node == kNodeMeasurementPoint)
    return ListAdmits(f.NodeConditions, QStringLiteral("LOCTYPE"), ACondition);
  return true;
}

// The first matching system query wins. The result belongs to the model's list, so callers copy
// from it and must not delete it; null means the built-in query is used.
TV_Vardok* TVClass_Database::QUERY_FindReplaceDefaultQuery(TVQ_QueryResultTypes ResultTypes, const QString& AName) {
  const IDatabaseQueryModel& model = DatabaseQueryModel();
  for (TV_Vardok* q : model.SystemQueries()) {
    const TQueryFacts f = model.Facts(*q);
    // AName is the display text, so a stored message number is resolved before comparing. A
    // DefaultQueryName of "2316" thereby matches the all-objects query, whose name is the text of
    // message 2316.
    if (!f.ReplaceDefaultQuery || MessageOrText(f.DefaultQueryName).compare(AName, Qt::CaseInsensitive) != 0) continue;
    if (!QUERY_CanAddQueryToVOM(*q, static_cast<TVQ_QueryParentNodeType>(kNodeProjectQueries), ResultTypes, QString()))
      continue;
    // Writes the resolved name into the system query itself, so the copy made by the caller and
    // any later reader get the text and not the number.
    if (StrParseInt(f.QueryName) != 0) model.SetQueryName(*q, MessageOrText(f.QueryName));
    return q;
  }
  return nullptr;
}

bool TVClass_Database::QUERY_AddVOMDatabaseQueries() const { return ObjectTypeDefinitions()->HasObjectTypes(); }

// Looks the name up afresh from the definitions, so the display follows them even when the item
// was named earlier. The item's own name is the fallback for types no longer found and for other
// kinds of query. A null item gives an empty string.
QString TVClass_Database::QUERY_GetVOMName(const TVClass_PrjDefItem* APrjDefItem) const {
  if (!APrjDefItem) return QString();
  const QString name = APrjDefItem->Obj_Name();
  const TV_Vardok* data = APrjDefItem->Obj_Data();
  const IDatabaseQueryModel& model = DatabaseQueryModel();
  // An item may hold no object, or one that is not a query; its facts must not be read in that
  // case.
  if (!data || !model.IsQuery(*data)) return name;
  const TQueryFacts f = model.Facts(*data);
  switch (f.QueryType) {
    case kQueryTypeAllObjects:
    case kQueryTypeAllObjectsReplaced:
      return GetMsgText(kMsgAllObjects);
    case kQueryTypeObjectType:
      if (const TVClass_ObjectType* t = ObjectTypeDefinitions()->FindObjectType(f.ObjectDescriptor, false))
        return t->DisplayNameCLDefault();
      return name;
    case kQueryTypeInvType:
      // Asks the database's own measurement description and not the system one, so a type that is
      // known to the system description alone keeps the item's name.
      if (const TVClass_MeasurementInvType* t =
              MeasurementDescription() ? MeasurementDescription()->InvTypes()->FindInvType(f.ObjectDescriptor) : nullptr)
        return t->DisplayNameCLDefault();
      return name;
    default:
      return name;
  }
}

void TVClass_Database::QUERY_Execute(TV_Vardok& AVQQuery, const TVClass_ProjectParams* ProjectParams,
                                     TVQ_ParamsSourceOptions ParamsSourceOptions, const QString& AUnitSystem,
                                     TConvertValuesOptions ConvertValuesOptions) {
  DatabaseQueryModel().Execute(*this, AVQQuery, ProjectParams, ParamsSourceOptions, AUnitSystem, ConvertValuesOptions);
}

bool TVClass_Database::QUERY_CheckAddGroupLocationObject(TV_Vardok& AVQQuery, const QString& AProjectID,
                                                         qint32 AObjectID, const QString& AName) {
  const IDatabaseQueryModel& model = DatabaseQueryModel();
  // An object already in the group is not added twice. False tells the caller that nothing
  // changed, and the project is not even looked up.
  if (model.ResultHasObject(AVQQuery, AProjectID, AObjectID)) return false;
  TVClass_DatabaseProject* project = PROJECT_Needed(AProjectID);
  model.AddResultObject(AVQQuery, *project->ProjectParams(), AProjectID, AObjectID, AName);
  return true;
}
