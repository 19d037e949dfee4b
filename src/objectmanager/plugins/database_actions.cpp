#include "objectmanager/plugins/database_actions.h"

#include <QTreeWidgetItem>

#include "core/messages.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "model/database/user_restrictions.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/memory_table.h"
#include "objectmanager/controls/vardok_cx_tree_list.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseAction, TV_Vardok, 1665)
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseActions, TV_Vardok, 1664)
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseAction_ADC_Optimize, TVClass_DatabaseAction, 1666)
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseAction_QueryGroupRestrictionView, TVClass_DatabaseAction, 1674)
VARDOK_IMPLEMENT_CLASS(TVClass_VQQueryDef, TV_Vardok, 1077,
                       {1, "ID", "TV_PropertyInt32"},
                       {2, "Descriptor", "TV_PropertyString"},
                       {3, "Name", "TV_PropertyString"},
                       {4, "Owner", "TV_PropertyString"},
                       {5, "VQQuery", "TVClass_VQQuery"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQQueryDefs, TV_Vardok, 1078,
                       {0, "VQQueryDef", "TVClass_VQQueryDef"})

namespace {

// The persistent id of the restriction view, looked up in the class registry.
constexpr quint16 kRestrictionViewClassID = 1674;
constexpr qint32 kQueryImage = 90;
constexpr qint32 kGroupImage = 193;

}  // namespace

// ---- TVClass_DatabaseAction -----------------------------------------------------------------

TVClass_Database* TVClass_DatabaseAction::Database() const {
  for (const TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (const auto* actions = dynamic_cast<const TVClass_DatabaseActions*>(p)) return actions->Database();
  return nullptr;
}

QString TVClass_DatabaseAction::GetExecuteCaption() const { return GetMsgText(3526); }

// ---- TVClass_DatabaseActions ----------------------------------------------------------------

void TVClass_DatabaseActions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TV_Vardok::StaticClass();
}

QString TVClass_DatabaseActions::GetUserClassName() const { return GetMsgText(8221); }

void TVClass_DatabaseActions::SetupActions(TVClass_Database* ADatabase) {
  FDatabase = ADatabase;
  if (TV_VardokClass view = GetVardokClass(kRestrictionViewClassID)) AddClassToCollection(view);
}

// ---- TVClass_DatabaseAction_ADC_Optimize ----------------------------------------------------

QString TVClass_DatabaseAction_ADC_Optimize::GetUserClassName() const { return GetMsgText(11030); }

// ---- TVClass_DatabaseAction_QueryGroupRestrictionView ---------------------------------------

void TVClass_DatabaseAction_QueryGroupRestrictionView::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMemTable = std::make_unique<TVardokMemTable>();
}

void TVClass_DatabaseAction_QueryGroupRestrictionView::FreeRuntimeData() {
  FQueries.clear();
  FMemTable.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DatabaseAction_QueryGroupRestrictionView::GetUserClassName() const { return GetMsgText(11074); }

void TVClass_DatabaseAction_QueryGroupRestrictionView::BeforeCreateUI() {
  TVClass_Database* database = Database();
  if (!database) return;
  TVDOBASDatabase* gateway = database->VDODatabase();
  FTableName_PRJDEFS = gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS"));
  const QString projects = gateway->VDO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  if (!database->TABLE_Exists(QStringLiteral("LOCPRMGR"))) return;
  // The names come from the database's own settings; the excluded kind is a bound value.
  QString sql = QStringLiteral(
      "SELECT T1.OBJ_ID, T1.OBJ_DESC, T1.OBJ_NAME, T2.PRJ_NAME, T1.OBJ_DATA FROM T1 LEFT JOIN T2 ON T1.PRJ_ID = "
      "T2.PRJ_ID WHERE T1.OBJ_DESC<>:P0");
  sql.replace(QStringLiteral("T1"), FTableName_PRJDEFS).replace(QStringLiteral("T2"), projects);
  FMemTable->ReadFullTable(sql, gateway->NativeFDConnection(), {QStringLiteral("VLQEXEC")});
}

void TVClass_DatabaseAction_QueryGroupRestrictionView::BuildList(TVardokCxTreeList& AVardokCxTreeList) {
  AVardokCxTreeList.clear();
  if (!FMemTable->Active() || FMemTable->IsEmpty()) return;
  const qint32 data = FMemTable->FieldIndex(QStringLiteral("OBJ_DATA"));
  for (FMemTable->First(); !FMemTable->Eof(); FMemTable->Next()) {
    QTreeWidgetItem* node = AVardokCxTreeList.AddItem();
    node->setText(0, FMemTable->FieldValue(QStringLiteral("OBJ_ID")).toString());
    const QString kind = FMemTable->FieldValue(QStringLiteral("OBJ_DESC")).toString();
    if (kind.compare(u"MESQUERY", Qt::CaseInsensitive) == 0 || kind.compare(u"LOCQUERY", Qt::CaseInsensitive) == 0)
      TVardokCxTreeList::SetImageIndex(node, kQueryImage);
    else if (kind.compare(u"LOCGROUP", Qt::CaseInsensitive) == 0 ||
             kind.compare(u"MESGROUP", Qt::CaseInsensitive) == 0)
      TVardokCxTreeList::SetImageIndex(node, kGroupImage);
    node->setText(1, FMemTable->FieldValue(QStringLiteral("OBJ_NAME")).toString());
    node->setText(2, FMemTable->FieldValue(QStringLiteral("PRJ_NAME")).toString());
    auto query = TVClass_VQQuery::CreateRoot();
    TVClass_VQQuery* shown = query.get();
    FQueries.push_back(std::move(query));
    FMemTable->RecordValueToVardokClass(data, *shown);
    TVardokCxTreeList::SetNodeData(node, shown);
    const TVClass_UserRestrictions* restrictions = shown->GetUserRestrictions();
    node->setText(3, restrictions && restrictions->RestrictionsEnabled()
                         ? restrictions->GetUserGroupNamesCommaSeparated()
                         : GetMsgText(11077));
  }
}

void TVClass_DatabaseAction_QueryGroupRestrictionView::UpdateQuery(qint32 AOBJ_ID, TVClass_VQQuery& AQuery) {
  TVardokStream stream;
  AQuery.SaveVardokClassToStream(stream);
  Database()->VDODatabase()->VDO_PutBlobData(FTableName_PRJDEFS, QStringLiteral("OBJ_DATA"),
                                             QStringLiteral("OBJ_ID=") + QString::number(AOBJ_ID), ftBlob, stream);
}

void TVClass_DatabaseAction_QueryGroupRestrictionView::DeleteQuery(qint32 AOBJ_ID) {
  TVDOBASDatabase* gateway = Database()->VDODatabase();
  gateway->ExecuteSQL(QStringLiteral("Delete from %1 where OBJ_ID=%2")
                          .arg(gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")))
                          .arg(AOBJ_ID));
}

// ---- Query definitions ------------------------------------------------------------------------

void TVClass_VQQueryDef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

TV_Vardok* TVClass_VQQueryDef::VQQuery() const { return GetObjectAs<TV_Vardok>(5); }

void TVClass_VQQueryDef::SetVQQuery(std::unique_ptr<TV_Vardok> AQuery) { SetObject(5, std::move(AQuery)); }

void TVClass_VQQueryDefs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQQueryDef::StaticClass());
}

void TVClass_VQQueryDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.CollectionClass = TVClass_VQQueryDef::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}
