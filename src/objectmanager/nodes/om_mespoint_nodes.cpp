// The measuring-points branch: the measuring-points node, its measurement-query nodes,
// the measuring points a query finds and the value selections stored with it; and the
// small nodes of a database's objects-selection branch.
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/object_details.h"
#include "data/databases/object_registry.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "model/database/progress_action.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "objectmanager/nodes/om_data_edit_node_info.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_MesPoints, TVOM_Elementar, 1111)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectsSelection, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectsSelectionSingle, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectsSelectionGroup, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectsSelectionDoc, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectsSelectionDocElement, TVOM_Elementar, 0)

namespace {

TVClass_VQQuery* ItemQuery(const TVClass_PrjDefItem* AItem) {
  return AItem ? dynamic_cast<TVClass_VQQuery*>(AItem->Obj_Data()) : nullptr;
}

bool HasMeasurementDataTypes(const TVOM_Elementar& ANode) {
  const TVClass_Database* db = ANode.GetDatabase();
  const TVClass_MeasurementDescription* description = db ? db->MeasurementDescription() : nullptr;
  return description && description->DataTypes() && description->DataTypes()->Count() > 0;
}

QString NodeProjectID(const TVOM_Elementar& ANode) {
  const TVOMDB_Project* prj = ANode.GetProjektKnoten();
  return prj ? prj->PRJ_ID() : QString();
}

void DataTypesOf(const TVOM_Elementar& ANode, const QString& AInvType, QStringList& ADataTypes) {
  const TVClass_Database* db = ANode.GetDatabase();
  if (!db || !db->MeasurementDescription()) return;
  TVardokStringList types;
  db->MeasurementDescription()->GUI_BuildDataTypesList(AInvType, types, 0);
  for (qint32 i = 0; i < types.Count(); ++i) ADataTypes << types.Strings(i);
}

}  // namespace

// ---- TVOMDB_MesPoints -------------------------------------------------------------------------------

QString TVOMDB_MesPoints::GetUserClassName() const { return GetMsgText(2379); }
QString TVOMDB_MesPoints::PRJ_ID() const { return NodeProjectID(*this); }
QString TVOMDB_MesPoints::GetQueryTemplateObjectID() const { return IsChildOfDatabase() ? QString() : PRJ_ID(); }

void TVOMDB_MesPoints::TreeViewUI_AddChildsOnExpand() {
  TVClass_Database* db = GetDatabase();
  if (!db) return;
  if (!GetProjektKnoten()) {
    AddSystemQueriesNodes(gqqn_DatabaseQueries, 1u << gqqrt_mes, QString());
    if (TVClass_PrjDefItems* items = db->DatabaseQueries())
      for (qint32 i = 0; i < items->Count(); ++i)
        if (items->Item(i)->IsDBMesQueryOrGroup()) AddMesQueryKnoten(items->Item(i), -1);
    return;
  }
  TVClass_DatabaseProject* project = GetProjekt();
  if (!project) return;
  TVClass_PrjDefItems& items = db->PROJECT_Queries(*project);
  for (qint32 i = 0; i < items.Count(); ++i) {
    TVClass_PrjDefItem* item = items.Item(i);
    if (!item->IsDBMesQueryOrGroup() || item->Obj_Ident() != -1) continue;
    if (TVOMDB_MesQuery* node = AddMesQueryKnoten(item, -1);
        node && ItemQuery(item) && !node->CheckAddQueryToVOM(node->GetObjectQuery()))
      TreeViewUI_RemoveChildNode(node);
  }
  AddSystemQueriesNodes(gqqn_ProjectQueries, 1u << gqqrt_mes, QString());
  for (qint32 i = 0; i < items.Count(); ++i)
    if (items.Item(i)->IsDBMesQueryOrGroup() && items.Item(i)->Obj_Ident() != -1)
      AddMesQueryKnoten(items.Item(i), -1);
}

void TVOMDB_MesPoints::GetMethodList() {
  inherited::GetMethodList();
  TVClass_Database* db = GetDatabase();
  if (db && db->PROJECT_CanEditQueries(PRJ_ID())) {
    AddIconMethod(CWT_AddLocQuery, 12, 2341);
    if (!MethodRegistry().ActiveMethodWindow()) AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
  }
  AddPopupMethod(CWT_Refresh, quint16(2378));
}

TVOMDB_MesQuery* TVOMDB_MesPoints::GetDescMesQuery(const QString& AInvType) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_MesQuery*>(CollectionItemClass(i));
    const TVClass_VQQuery* query = node ? node->GetVQQuery() : nullptr;
    if (query && query->ObjectDescriptor.compare(AInvType, Qt::CaseInsensitive) == 0) return node;
  }
  return nullptr;
}

void TVOMDB_MesPoints::CheckForNewLTP(const QString& AObjectType) {
  TVClass_Database* db = GetDatabase();
  TVClass_DatabaseProject* project = GetProjekt();
  if (Count() == 0 || !db || !project || !db->ObjectTypeDefinitions()) return;
  QStringList invTypes;
  db->ObjectTypeDefinitions()->GetObjectTypeInvTypes(AObjectType, invTypes);
  invTypes.sort();
  for (const QString& invType : invTypes)
    if (TVClass_PrjDefItem* item = db->PROJECT_Queries(*project).QUERREL_HasInvTypeQuery(invType);
        item && !GetDescMesQuery(invType))
      AddMesQueryKnoten(item, -1);
}

// ---- TVOMDB_MesQuery --------------------------------------------------------------------------------

QString TVOMDB_MesQuery::GetHint() const {
  const TVClass_VQQuery* query = GetVQQuery();
  if (!query || !query->IsExecuted()) return QString();
  return QString::number(query->ObjectCount()) + QLatin1Char(' ') + GetMsgText(2379);
}

bool TVOMDB_MesQuery::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }

TVOMDB_MesPoints* TVOMDB_MesQuery::GetMesPointsNode() const {
  return static_cast<TVOMDB_MesPoints*>(GetParentClass(TVOMDB_MesPoints::StaticClass()));
}

TVOMDB_MesPoint* TVOMDB_MesQuery::GetMesPointNode(const QString& AINVID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_MesPoint*>(CollectionItemClass(i)); node && node->INV_ID() == AINVID)
      return node;
  return nullptr;
}

TVOMDB_MesSelection* TVOMDB_MesQuery::AddValQueryNode(TVClass_PreSelection* ASelection) {
  auto* node = AddClassToCollection<TVOMDB_MesSelection>();
  node->PSelection = ASelection;
  TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

void TVOMDB_MesQuery::TreeViewUI_AddChildsOnExpand() {
  bool allowChilds = false;
  bool hasNodeQueries = false;
  TVClass_VQQuery* query = PrepareResultNodes(gqqn_Mespoint, adcn_Measurementpoint, allowChilds, hasNodeQueries);
  if (!query) return;
  if (ChildProgressReported) VDAction().Start(quint16(2409), query->RecCnt + 1);
  for (qint32 i = 0; i < query->ObjectCount(); ++i) {
    if (ChildProgressReported) VDAction().ActionTxt = query->ObjectAt(i)->VisName();
    auto* node = AddClassToCollection<TVOMDB_MesPoint>();
    node->PVQ_TVQuery = query;
    node->PVQ_TVObject = query->ObjectAt(i);
    node->AllowChilds = allowChilds;
    node->HasNodeQueries = hasNodeQueries;
  }
  if (ChildProgressReported) VDAction().Stop();
  // The points are shown in one step.
  TreeViewUI_AddChildNodes(nullptr);
  if (TVClass_PreSelections* selections = query->GetQuerySelections())
    for (qint32 i = 0; i < selections->Count(); ++i) AddValQueryNode(selections->PreSelection(i));
}

void TVOMDB_MesQuery::GetMethodList() {
  inherited::GetMethodList();
  TVClass_Database* db = GetDatabase();
  const bool group = QPrjDefItem && QPrjDefItem->IsMesGroup();
  if (db) {
    if (MethodRegistry().ActiveWindowHasNode(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
    TVClass_VQQuery* query = nullptr;
    try {
      query = ObjectQueryNeeded();
    } catch (const std::exception& e) {
      if (CanModifyQuery()) AddIconMethod(group ? CWT_DelLocGroup : CWT_DelLocQuery, group ? 15 : 13, group ? 2351 : 2342);
      if (VardokUIBridge().UIOnShowException) VardokUIBridge().UIOnShowException(e);
      return;
    }
    AddQueryMethods(group);
    if (query && query->GetQueryType() == gqgqt_User && CanModifyQuery()) AddIconMethod(CWT_AddSelection, 64, 7229);
    AddIconMethod(CWT_MESEditor, 33, db->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddGraphicMethod();
    AddIconMethod(CWT_Publication, 150, 2277);
    if (!db->PROJECT_IsReadOnly(PRJ_ID())) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    if (QueryImageIndex == 236) AddIconMethod(CWT_SurferExport, 118, 3757);
    AddIconMethod(CWT_DocumentImport, 157, 8324);
  }
  AddPopupMethod(CWT_Refresh, quint16(2378));
  if (group) AddPopupMethod(CWT_RefreshGONames, quint16(4626));
}

void TVOMDB_MesQuery::MESEdit_GetInvIDList(TVClass_MESEditInvType* /*AInvType*/, QStringList& AInvIDs,
                                           QStringList& ANames, TV_Vardok*& ASelectors) {
  ASelectors = nullptr;
  const TVClass_VQQuery* query = GetVQQuery();
  if (query && query->IsExecuted()) query->GetQueryResult()->Objects()->GetObjectIDs(AInvIDs, &ANames, QString());
}

void TVOMDB_MesQuery::MESImport_GetInvIDList(QStringList& ANames) {
  const TVClass_VQQuery* query = GetVQQuery();
  if (query && query->IsExecuted()) query->GetQueryResult()->Objects()->GetObjectIDsDictionary(ANames);
}

void TVOMDB_MesQuery::MESExport_GetDataTypesList(QStringList& ADataTypes) {
  const TVClass_VQQuery* query = GetVQQuery();
  if (!GetDatabase() || !query || !query->IsExecuted()) return;
  QStringList invTypes;
  query->GetQueryResult()->Objects()->GetObjectINVTypes(invTypes);
  for (const QString& invType : invTypes) DataTypesOf(*this, invType, ADataTypes);
}

// ---- TVOMDB_MesPoint --------------------------------------------------------------------------------

void TVOMDB_MesPoint::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_MESEditor;
}

QString TVOMDB_MesPoint::PRJ_ID() const { return PVQ_TVObject ? PVQ_TVObject->PRJID() : QString(); }

qint32 TVOMDB_MesPoint::LOC_ID() const {
  try {
    return PVQ_TVObject ? PVQ_TVObject->LocationID() : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

QString TVOMDB_MesPoint::INV_ID() const { return PVQ_TVObject ? PVQ_TVObject->ObjectIdent() : QString(); }

bool TVOMDB_MesPoint::ObjectDetailsMeasurements() const {
  const TVClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsMeasurements() && db->ObjectDetailsMeasurements()->HasINVID(INV_ID());
}

bool TVOMDB_MesPoint::ObjectDetailsDocuments() const {
  const TVClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsDocuments() && db->ObjectDetailsDocuments()->HasINVID(INV_ID());
}

qint32 TVOMDB_MesPoint::GetImageIndex() const {
  const bool mes = ObjectDetailsMeasurements();
  const bool docs = ObjectDetailsDocuments();
  if (mes && docs) return 243;
  if (docs) return 244;
  return mes ? 242 : 245;
}

TVClass_PrjDefItem* TVOMDB_MesPoint::GetObjectPrjDef() const {
  const TVOMDB_MesQuery* query = GetMesQueryKnoten();
  return query ? query->QPrjDefItem : nullptr;
}

bool TVOMDB_MesPoint::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }

void TVOMDB_MesPoint::CheckDetailsMeasurements() {
  TVClass_Database* db = GetDatabase();
  if (!db || !db->ObjectDetailsMeasurements()) return;
  if (db->INFO_MesPointHasINV(INV_ID()))
    db->ObjectDetailsMeasurements()->AddINVID(INV_ID());
  else
    db->ObjectDetailsMeasurements()->DeleteINVID(INV_ID());
}

void TVOMDB_MesPoint::MESEdit_GetInvIDList(TVClass_MESEditInvType* /*AInvType*/, QStringList& AInvIDs,
                                           QStringList& ANames, TV_Vardok*& ASelectors) {
  ASelectors = nullptr;
  AInvIDs << INV_ID();
  ANames << INV_ID() + QLatin1Char('\t') + GetUserClassName();
}

void TVOMDB_MesPoint::DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 /*NodeInvTypeCollection*/) {
  if (ANodeInfo && PVQ_TVObject) DataEdit_GetResultObjectNodeInfo(*ANodeInfo, *PVQ_TVObject, true);
}

void TVOMDB_MesPoint::MESImport_GetInvIDList(QStringList& ANames) {
  ANames << INV_ID() + QLatin1Char('\t') + GetUserClassName();
}

void TVOMDB_MesPoint::MESExport_GetDataTypesList(QStringList& ADataTypes) { DataTypesOf(*this, INV_TYPE(), ADataTypes); }

void TVOMDB_MesPoint::GetMethodList() {
  inherited::GetMethodList();
  if (TVClass_Database* db = GetDatabase()) {
    if (MethodRegistry().ActiveWindowHasNode(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
    AddIconMethod(CWT_MESEditor, 33, db->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddIconMethod(CWT_BASEditor, 25, 2142);
    AddGraphicMethod();
    const bool docs = db->DOCUMENTS_AllowOnNode(adcn_Measurementpoint);
    if (docs) AddIconMethod(CWT_ADCManager, 88, 2843);
    AddIconMethod(CWT_Publication, 150, 2277);
    if (!db->PROJECT_IsReadOnly(PRJ_ID())) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    if (docs) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  }
  AddPopupMethod(CWT_Refresh, quint16(2378));
  AddPopupMethod(CWT_Func_CloseQueryNode, quint16(5867));
}

// ---- TVOMDB_MesSelection ----------------------------------------------------------------------------

void TVOMDB_MesSelection::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_MESEditor;
  PSelection = nullptr;
}

QString TVOMDB_MesSelection::GetUserClassName() const { return PSelection ? PSelection->SelectionName() : QString(); }
bool TVOMDB_MesSelection::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }

TVClass_PrjDefItem* TVOMDB_MesSelection::GetObjectPrjDef() const {
  const TVOMDB_MesQuery* query = GetMesQueryKnoten();
  return query ? query->QPrjDefItem : nullptr;
}

void TVOMDB_MesSelection::DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) {
  if (TVOMDB_MesQuery* query = GetMesQueryKnoten()) query->DataEdit_GetNodeInfo(ANodeInfo, NodeInvTypeCollection);
}

void TVOMDB_MesSelection::MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& AInvIDs,
                                               QStringList& ANames, TV_Vardok*& ASelectors) {
  if (TVOMDB_MesQuery* query = GetMesQueryKnoten()) query->MESEdit_GetInvIDList(AInvType, AInvIDs, ANames, ASelectors);
  ASelectors = PSelection ? PSelection->Selectors() : nullptr;
}

void TVOMDB_MesSelection::MESExport_GetDataTypesList(QStringList& ADataTypes) {
  if (TVOMDB_MesQuery* query = GetMesQueryKnoten()) query->MESExport_GetDataTypesList(ADataTypes);
}

void TVOMDB_MesSelection::GetMethodList() {
  inherited::GetMethodList();
  const TVOMDB_MesQuery* query = GetMesQueryKnoten();
  if (query && query->CanModifyQuery()) {
    AddIconMethod(CWT_EditSelection, 63, 7228);
    AddIconMethod(CWT_DuplSelection, 66, 7231);
    AddIconMethod(CWT_DelSelection, 65, 7230);
  }
  AddIconMethod(CWT_MESEditor, 33, 6210);
  AddIconMethod(CWT_Publication, 150, 2277);
}

// ---- The objects-selection branch -------------------------------------------------------------------

QString TVOMDB_ObjectsSelection::GetUserClassName() const { return GetMsgText(3027); }
QString TVOMDB_ObjectsSelectionSingle::GetUserClassName() const { return GetMsgText(3028); }
QString TVOMDB_ObjectsSelectionGroup::GetUserClassName() const { return GetMsgText(3029); }

TVOMDB_ObjectsSelectionDocElement* TVOMDB_ObjectsSelectionDoc::HasADCID(qint32 AADCID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_ObjectsSelectionDocElement*>(CollectionItemClass(i));
        node && node->ADCObject && node->ADC_ID() == AADCID)
      return node;
  return nullptr;
}

void TVOMDB_ObjectsSelectionDocElement::FreeRuntimeData() {
  ADCObject.reset();
  inherited::FreeRuntimeData();
}

QString TVOMDB_ObjectsSelectionDocElement::GetUserClassName() const {
  return ADCObject ? ADCObject->GetPVString(2) : QString();
}

qint32 TVOMDB_ObjectsSelectionDocElement::GetImageIndex() const {
  return ADCObject ? ADCObject->GetTreeViewImageIndex() : 228;
}

QString TVOMDB_ObjectsSelectionDocElement::GetHint() const {
  return ADCObject ? ADCObject->GetDocumentTypeName() : QString();
}

qint32 TVOMDB_ObjectsSelectionDocElement::ADC_ID() const { return ADCObject ? ADCObject->GetPVInt32(1) : 0; }

void TVOMDB_ObjectsSelectionDocElement::CloseADCData() {
  if (ADCObject) {
    ADCObject->UnLoadData();
    ADCObject->UnPrepareData();
  }
}

void TVOMDB_ObjectsSelectionDocElement::GetMethodList() {
  inherited::GetMethodList();
  if (ADCObject) CheckADCPreviewOrSpecialMethod(*ADCObject);
}
