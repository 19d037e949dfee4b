// What callers outside the tree (automation, a map or GIS window) make the tree show and
// select: databases opened with a login, objects, measuring points and documents in the
// objects-selection branch, and the query of the objects created today.
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/document_item.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "objectmanager/method_lists.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

TVOMDB_Database* TVOMDB_Databases::COM_OpenDatabase(const QString& DatabaseName, const QString& UserName,
                                                    const QString& Password) {
  TVOMDB_Database* node = FindDatabaseByName(DatabaseName);
  if (!node) {
    VOMAutomationErrorCode = 6;
    throw EVardokError::CreateResFmt(2465, {DatabaseName});
  }
  // A blank marks the login as given, so the open asks for none.
  TVClass_DatabaseSettings* settings = node->Database()->VDODatabase()->DatabaseSettings();
  settings->SetUserName(UserName.isEmpty() ? QStringLiteral(" ") : UserName);
  settings->SetPassword(Password.isEmpty() ? QStringLiteral(" ") : Password);
  node->IgnoreWhere = true;
  try {
    node->ExpandNode();
  } catch (...) {
    node->IgnoreWhere = false;
    throw;
  }
  node->IgnoreWhere = false;
  return node;
}

// ---- Runtime groups and the objects-selection branch ------------------------------------

namespace {

constexpr qint32 kGroupImage = 239;

// The id of a list line: the text before its first "=".
QString LineID(const QString& ALine) { return ALine.section(QLatin1Char('='), 0, 0).trimmed(); }

template <class TNode>
TNode* FirstChildOf(const TV_Vardok* AParent) {
  if (!AParent) return nullptr;
  for (qint32 i = 0; i < AParent->Count(); ++i)
    if (auto* node = dynamic_cast<TNode*>(AParent->CollectionItemClass(i))) return node;
  return nullptr;
}

// The first node of the class with that name anywhere below ANode.
template <class TNode>
TNode* FindNamedBelow(const TV_Vardok* ANode, const QString& AName) {
  for (qint32 i = 0; i < ANode->Count(); ++i) {
    TV_Vardok* child = ANode->CollectionItemClass(i);
    if (auto* node = dynamic_cast<TNode*>(child); node && node->GetUserClassName() == AName) return node;
    if (TNode* below = FindNamedBelow<TNode>(child, AName)) return below;
  }
  return nullptr;
}

// Selecting a node for a caller: an already selected node tells its open method windows.
void SelectForCaller(TVOM_Elementar* ANode, bool AExpand) {
  if (!ANode) return;
  if (ANode->TreeViewUI_NodeIsSelected())
    MethodRegistry().NotifyNode(ANode);
  else
    ANode->TreeViewUI_SelectNode();
  if (AExpand) ANode->ExpandNode();
}

}  // namespace

TVClass_PrjDefItem* TVOMDB_Database::AddDBExtObjGroup(TVClass_Database& InDB, TVQ_QueryResultType GroupResultType,
                                                      const QString& AGroupName) {
  auto query = TVClass_VQQuery::CreateRoot();
  query->SetQueryResultType(GroupResultType);
  query->SetQueryName(AGroupName.isEmpty() ? GetMsgText(2350) : AGroupName);
  query->SetQueryExecuteType(gqqet_group);
  query->SetQueryType(gqgqt_ExtObj);
  auto* item = InDB.DatabaseQueries()->AddClassToCollection<TVClass_PrjDefItem>();
  item->SetObj_Ident(-1);
  item->SetObj_Desc(GroupResultType == gqqrt_mes ? QStringLiteral("MESEXGRP") : QStringLiteral("LOCEXGRP"));
  item->SetObj_Name(query->QueryName());
  item->InitializeQuery(*query);
  return item;
}

TVOMDB_ObjectQuery* TVOMDB_Database::AddRuntimeLocGroup(TVOM_Elementar* AParent, const QString& AName,
                                                        qint32 ImageIdx) {
  if (!AParent || !FDatabase) return nullptr;
  return AParent->AddLocQueryKnoten(AddDBExtObjGroup(*FDatabase, gqqrt_loc, AName), ImageIdx);
}

TVOMDB_MesQuery* TVOMDB_Database::AddRuntimeMesGroup(TVOM_Elementar* AParent, const QString& AName,
                                                     qint32 ImageIdx) {
  if (!AParent || !FDatabase) return nullptr;
  return AParent->AddMesQueryKnoten(AddDBExtObjGroup(*FDatabase, gqqrt_mes, AName), ImageIdx);
}

TVOMDB_ObjectsSelectionDoc* TVOMDB_Database::AddRuntimeAdcGroup(TVOM_Elementar* AParent, const QString& AName) {
  auto* node = AParent->AddClassToCollection<TVOMDB_ObjectsSelectionDoc>();
  node->VOMName = AName.isEmpty() ? GetMsgText(2857) : AName;
  AParent->TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

void TVOMDB_Database::PrepareExtendedObjectNodes() {
  if (FirstChildOf<TVOMDB_ObjectsSelection>(this)) return;
  auto* selection = AddClassToCollection<TVOMDB_ObjectsSelection>();
  TreeViewUI_AddChildNode(selection, nullptr);
  auto* single = selection->AddClassToCollection<TVOMDB_ObjectsSelectionSingle>();
  selection->TreeViewUI_AddChildNode(single, nullptr);
  AddRuntimeLocGroup(single, GetMsgText(2330), 126);
  AddRuntimeMesGroup(single, GetMsgText(2379), 158);
  AddRuntimeAdcGroup(single, GetMsgText(2857));
  auto* group = selection->AddClassToCollection<TVOMDB_ObjectsSelectionGroup>();
  selection->TreeViewUI_AddChildNode(group, nullptr);
}

QString TVOMDB_Database::ExtObjectName(const QString& AINVID, bool AMesPoint) const {
  TMesPointRegType regType = mprt_LocReg;
  QStringList ids;
  if (AMesPoint) {
    const TVClass_MeasurementDescription* description = FDatabase->MeasurementDescription();
    regType = description ? description->InvTypes()->GetRegType(AINVID.mid(10, 3)) : mprt_Unknown;
    ids << AINVID;
  }
  bool ok = false;
  const qint32 locID = AINVID.mid(6, 4).toInt(&ok);
  if (!ok) return QString();
  QStringList names;
  TVardokObjectDatabase objects(FDatabase);
  TVClass_DBData_Object::CreateLocal()->OBJECT_ReadMesPointNames(objects, AINVID.left(6), locID, regType, 0, ids,
                                                                 names, mponlt_simple);
  return names.value(0);
}

bool TVOMDB_Database::AddExtObjectToResult(TVClass_VQQuery& AQuery, const QString& AINVID, bool AMesPoint) {
  const QString prjID = AINVID.left(6);
  TVClass_DatabaseProject* project = FDatabase->PROJECT_Needed(prjID);
  if (!project) return false;
  TVClass_VQResult* result = AQuery.GetQueryResult();
  bool ok = false;
  const qint32 locID = AINVID.mid(6, 4).toInt(&ok);
  if (AMesPoint) {
    if (result->Objects()->FindMesPointObject(AINVID)) return false;
  } else if (!ok || result->Objects()->FindLocationObject(prjID, locID)) {
    return false;
  }
  const QString name = ExtObjectName(AINVID, AMesPoint);
  result->CheckAddProject(project->ProjectParams());
  if (AMesPoint)
    result->Objects()->AddMesPointObject(AINVID, name);
  else
    result->Objects()->AddLocationObject(prjID, locID, name);
  return true;
}

TVOMDB_ObjectsSelectionDocElement* TVOMDB_Database::FillDocumentsSelection(TVOMDB_ObjectsSelectionDoc& ANode,
                                                                           const QStringList& AIDs) {
  auto table = TVClass_Table::CreateRoot();
  if (!FDatabase->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCDATA"), *table)) return nullptr;
  FDatabase->DOCUMENTS_ReadADCData(*table, AIDs);
  const qint32 guidField = table->FindFieldIndex(QStringLiteral("VARDOKGUID"));
  TVOMDB_ObjectsSelectionDocElement* first = nullptr;
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* row = table->GetRecord(r);
    if (row->GetValue(1).isEmpty()) continue;
    TVOMDB_ObjectsSelectionDocElement* node = ANode.HasADCID(row->GetValue(0).toInt());
    if (!node) {
      node = ANode.AddClassToCollection<TVOMDB_ObjectsSelectionDocElement>();
      node->ADCObject = TVClass_DocumentItem::CreateRuntime();
      FDatabase->DOCUMENTS_DocumentItemFromRecord(*node->ADCObject, *row, QString(), QString(), guidField);
      ANode.TreeViewUI_AddChildNode(node, nullptr);
    }
    if (r == 0) first = node;
  }
  return first;
}

void TVOMDB_Database::AddExtendedObjectNodes(const QString& AINVIDs, TVOMExtNodeType AExtNodeType,
                                             const QString& AGroupName, quint8 AOptions) {
  auto* selection = FirstChildOf<TVOMDB_ObjectsSelection>(this);
  if (AINVIDs.isEmpty() || !selection) return;
  QStringList lines = AINVIDs.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  const bool mes = AExtNodeType == vomen_MesPoints;
  const bool select = !(AOptions & vomeo_NoSelect);
  if (lines.size() > 1 || (AOptions & vomeo_AlwaysGroup)) {
    auto* group = FirstChildOf<TVOMDB_ObjectsSelectionGroup>(selection);
    if (!group) return;
    if (AExtNodeType == vomen_Objects || mes) {
      TVOM_Elementar* target = nullptr;
      if (AOptions & vomeo_ReuseGroup)
        target = mes ? static_cast<TVOM_Elementar*>(FindNamedBelow<TVOMDB_MesQuery>(selection, AGroupName))
                     : FindNamedBelow<TVOMDB_ObjectQuery>(selection, AGroupName);
      if (!target)
        target = mes ? static_cast<TVOM_Elementar*>(AddRuntimeMesGroup(group, AGroupName, kGroupImage))
                     : AddRuntimeLocGroup(group, AGroupName, kGroupImage);
      if (!target) return;
      TVClass_VQQuery* query = target->ExecutedObjectQueryNeeded();
      if (!query) return;
      for (const QString& line : lines) AddExtObjectToResult(*query, LineID(line), mes);
      target->Refresh(true, false);
      if (select) SelectForCaller(target, false);
    } else if (AExtNodeType == vomen_Documents && FDatabase->DOCUMENTS_CanUse()) {
      TVOMDB_ObjectsSelectionDoc* docs = AddRuntimeAdcGroup(group, AGroupName);
      QStringList ids;
      for (const QString& line : lines) ids << LineID(line);
      FillDocumentsSelection(*docs, ids);
      docs->TreeViewUI_ExpandNode(true);
      if (select) SelectForCaller(docs, false);
    }
    return;
  }
  auto* single = FirstChildOf<TVOMDB_ObjectsSelectionSingle>(selection);
  if (!single) return;
  const QString id = LineID(lines.first());
  if (AExtNodeType == vomen_Objects || mes) {
    TVOM_Elementar* target = mes ? static_cast<TVOM_Elementar*>(FirstChildOf<TVOMDB_MesQuery>(single))
                                 : FirstChildOf<TVOMDB_ObjectQuery>(single);
    if (!target) return;
    TVClass_VQQuery* query = target->ExecutedObjectQueryNeeded();
    if (!query) return;
    if (AddExtObjectToResult(*query, id, mes)) {
      target->TreeViewUI_SelectNode();
      QCoreApplication::processEvents();
      target->Refresh(true, false);
    }
    if (!select) return;
    TVOM_Elementar* objectNode = nullptr;
    if (mes)
      objectNode = static_cast<TVOMDB_MesQuery*>(target)->GetMesPointNode(id);
    else
      objectNode = static_cast<TVOMDB_ObjectQuery*>(target)->GetLocationNode(id.left(6), id.mid(6, 4).toInt());
    if (objectNode) SelectForCaller(objectNode, false);
  } else if (AExtNodeType == vomen_Documents && FDatabase->DOCUMENTS_CanUse()) {
    auto* docs = FirstChildOf<TVOMDB_ObjectsSelectionDoc>(single);
    if (!docs) return;
    TVOMDB_ObjectsSelectionDocElement* first = FillDocumentsSelection(*docs, {id});
    if (select && first) SelectForCaller(first, false);
  }
}

void TVOMDB_Database::CallVardokMethodFromURLParams(const QString& URLParams) {
  const TVOMURLParams params(URLParams);
  PrepareExtendedObjectNodes();
  const QString groupName = GetMsgText(4867);
  if (params.ReplacesSelection())
    if (auto* previous = FindNamedBelow<TVOMDB_ObjectQuery>(this, groupName))
      if (auto* parent = dynamic_cast<TV_Vardok*>(previous->ParentVardok)) parent->TreeViewUI_RemoveChildNode(previous);
  AddExtendedObjectNodes(params.ObjectIDLines(), params.ExtNodeType(), groupName, 0);
  params.StartMethod();
}

// ---- Automation: selecting a database, project, query or object --------------------------

namespace {

[[noreturn]] void NotFound(const QString& AText) { throw EVardokError::CreateResFmt(3030, {AText}); }

template <class TQuery>
TQuery* NamedQuery(const TV_Vardok* ANode, const QString& AQuery) {
  for (qint32 i = 0; ANode && i < ANode->Count(); ++i)
    if (auto* q = dynamic_cast<TQuery*>(ANode->CollectionItemClass(i)); q && q->GetUserClassName() == AQuery) return q;
  NotFound(AQuery);
}

}  // namespace

TVOM_Elementar* TVOMDB_Databases::COM_SelectObject(const QString& AParams) {
  TExtMemIniFile ini;
  ini.SetStringsFromString(AParams);
  const QString section = QStringLiteral("Params");
  auto read = [&](const char* AKey, const QString& ADefault = QString()) {
    return ini.ReadString(section, QString::fromLatin1(AKey), ADefault);
  };
  const bool expand = read("Expand", QStringLiteral("true")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  bool typeOk = false;
  qint32 objectType = read("ObjectType", QStringLiteral("0")).toInt(&typeOk);
  if (!typeOk) objectType = 0;
  TVOMDB_Database* dbNode = FindDatabaseByName(read("Database"));
  TVOM_Elementar* selected = nullptr;
  auto select = [&](TVOM_Elementar* ANode, bool AExpand) {
    SelectForCaller(ANode, AExpand);
    selected = ANode;
  };
  if (objectType == 0 && !expand) {
    if (dbNode) select(dbNode, false);
    return selected;
  }
  dbNode = COM_OpenDatabase(read("Database"), read("Username"), read("Password"));
  const QString objectID = read("ObjectID");
  const QString prjID = objectID.left(6);
  bool locOk = false;
  qint32 locID = objectID.mid(6, 4).toInt(&locOk);
  if (!locOk) locID = -1;
  const QString parentNode = read("ParentNode");
  const QString queryName = read("Query");
  auto is = [&](const char* AName) { return parentNode.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0; };
  TVOMDB_Project* project = nullptr;
  if (is("Project") || is("ProjectQueries")) {
    try {
      project = dbNode->ProjektNeeded(prjID);
    } catch (...) {
      VOMAutomationErrorCode = 6;
      throw;
    }
  }
  try {
    if (objectType == 0) {
      if (is("Database"))
        select(dbNode, false);
      else if (is("Project"))
        select(project, false);
      else
        NotFound(parentNode);
      return selected;
    }
    if (objectType != 1 && objectType != 2) NotFound(QString::number(objectType));
    const bool mes = objectType == 2;
    // The objects or measuring-points branch of the node.
    auto branchOf = [&](TVOM_Elementar* AOwner) -> TVOM_Elementar* {
      TVOM_Elementar* branch = nullptr;
      if (auto* p = dynamic_cast<TVOMDB_Project*>(AOwner))
        branch = mes ? static_cast<TVOM_Elementar*>(p->GetMesPointsNode()) : p->GetLocationsNode();
      else
        branch = mes ? static_cast<TVOM_Elementar*>(dbNode->GetMesPointsNode()) : dbNode->GetLocationsNode();
      if (!branch) NotFound(GetMsgText(mes ? 2379 : 2330));
      return branch;
    };
    auto namedQuery = [&](TVOM_Elementar* ANode) -> TVOM_Elementar* {
      if (mes) return NamedQuery<TVOMDB_MesQuery>(ANode, queryName);
      return NamedQuery<TVOMDB_ObjectQuery>(ANode, queryName);
    };
    auto defaultQuery = [&](TVOM_Elementar* ABranch) -> TVOM_Elementar* {
      TVOM_Elementar* q = nullptr;
      if (mes) {
        q = static_cast<TVOMDB_MesPoints*>(ABranch)->GetDescMesQuery(objectID.mid(10, 3));
        if (!q) NotFound(objectID.mid(10, 3));
      } else {
        q = static_cast<TVOMDB_Objects*>(ABranch)->GetDescLocQuery(QString());
        if (!q) NotFound(GetMsgText(2316));
      }
      return q;
    };
    auto finishWithObject = [&](TVOM_Elementar* AQueryNode) {
      TVOM_Elementar* node = nullptr;
      if (mes) {
        node = static_cast<TVOMDB_MesQuery*>(AQueryNode)->GetMesPointNode(objectID);
        if (!node) throw EVardokError::CreateResFmt(7676, {objectID});
      } else {
        node = static_cast<TVOMDB_ObjectQuery*>(AQueryNode)->GetLocationNode(prjID, locID);
        if (!node) throw EVardokError::CreateResFmt(2467, {locID});
      }
      select(node, expand);
    };
    auto finish = [&](TVOM_Elementar* AQueryNode) {
      if (locID == -1) {
        select(AQueryNode, expand);
        return;
      }
      AQueryNode->ExpandNode();
      finishWithObject(AQueryNode);
    };
    const bool withQuery = !queryName.isEmpty();
    if (is("Project")) {
      if (withQuery) {
        finish(namedQuery(project));
      } else {
        TVOM_Elementar* branch = branchOf(project);
        if (locID == -1) {
          select(branch, expand);
        } else {
          branch->ExpandNode();
          TVOM_Elementar* q = defaultQuery(branch);
          q->ExpandNode();
          finishWithObject(q);
        }
      }
    } else if (is("ProjectQueries")) {
      TVOM_Elementar* branch = branchOf(project);
      branch->ExpandNode();
      finish(withQuery ? namedQuery(branch) : defaultQuery(branch));
    } else if (is("DatabaseQueries")) {
      TVOM_Elementar* branch = branchOf(dbNode);
      if (withQuery) {
        branch->ExpandNode();
        finish(namedQuery(branch));
      } else {
        select(branch, expand);
      }
    } else if (is("Database")) {
      if (withQuery) {
        finish(namedQuery(dbNode));
      } else {
        TVOM_Elementar* branch = branchOf(dbNode);
        if (expand) branch->ExpandNode();
        select(branch, false);
      }
    } else {
      NotFound(parentNode);
    }
  } catch (...) {
    VOMAutomationErrorCode = 7;
    throw;
  }
  return selected;
}

TVOMDB_ObjectQuery* TVOMDB_Database::PrepareUniqueAddLocation() {
  FDatabase->STRUCTURE_PrepareDatabase();
  TVOMDB_Objects* objects = CheckPrepareVOMDB_Objects();
  if (!objects) return nullptr;
  const QDate today = QDate::currentDate();
  double date = 0;
  TryEncodeDateParts(today.year(), today.month(), today.day(), date);
  const QString name = GetMsgText(1597) + QLatin1Char(' ') + StrFormatDate(date, QStringLiteral("ddddd"));
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (auto* q = dynamic_cast<TVOMDB_ObjectQuery*>(objects->CollectionItemClass(i)); q && q->GetUserClassName() == name) {
      q->ObjectQueryNeeded();
      return q;
    }
  auto query = TVClass_VQQuery::CreateRoot();
  query->SetQueryName(name);
  query->InitCreateLocNowQuery(FDatabase->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")));
  TVClass_PrjDefItem* item = FDatabase->QUERY_AddQuery(*query, QStringLiteral("DBDEF"), *FDatabase->DatabaseQueries());
  return objects->AddLocQueryKnoten(item, -1);
}
