// The database actions: the permission view lists the stored queries and groups of a
// database with their projects and allowed groups, and writes or deletes them.

#include "data/databases/database_server_fixture.h"

#include <QTreeWidgetItem>

#include "data/databases/prj_def_items.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/string_list.h"
#include "objectmanager/controls/vardok_cx_tree_list.h"
#include "objectmanager/plugins/database_actions.h"
#include "objectmanager/widget_test_main.h"

namespace {

class DatabaseActions : public DatabaseOnServer {
 protected:
  struct Row {
    QString Id, Name, Project, Groups;
    qint32 Image;
  };

  // The permission view of a fresh action set, read and listed.
  QList<Row> Listed(TVClass_Database* db) {
    auto actions = TVClass_DatabaseActions::CreateRoot();
    actions->SetupActions(db);
    EXPECT_EQ(actions->Count(), 1);
    auto* view = dynamic_cast<TVClass_DatabaseAction_QueryGroupRestrictionView*>(actions->CollectionItemClass(0));
    EXPECT_NE(view, nullptr);
    if (!view) return {};
    EXPECT_EQ(view->Database(), db);
    view->BeforeCreateUI();
    TVardokCxTreeList list;
    for (int i = 0; i < 4; ++i) list.AddColumn(QString::number(i));
    view->BuildList(list);
    QList<Row> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
      QTreeWidgetItem* n = list.topLevelItem(i);
      rows.append({n->text(0), n->text(1), n->text(2), n->text(3), TVardokCxTreeList::ImageIndex(n)});
      EXPECT_NE(TVardokCxTreeList::NodeObjectClass(n, TVClass_VQQuery::StaticClass()), nullptr);
    }
    return rows;
  }

  static const Row* Find(const QList<Row>& ARows, const QString& AName) {
    for (const Row& r : ARows)
      if (r.Name == AName) return &r;
    return nullptr;
  }
};

TEST_F(DatabaseActions, PermissionViewListsQueriesAndGroupsWithProjectsAndGroups) {
  TVClass_Database* db = Open();
  ASSERT_NE(db, nullptr);
  auto project = CreateProject(db, QStringLiteral("AB12CD"));
  auto defs = TVClass_PrjDefItems::CreateRoot();
  db->QUERY_AddQuery(0, 0, QStringLiteral("Wells"), QStringLiteral("AB12CD"), *defs);
  db->QUERY_AddQuery(1, 1, QStringLiteral("Points"), QStringLiteral("AB12CD"), *defs);
  // A query whose project row is missing.
  db->QUERY_AddQuery(0, 0, QStringLiteral("Orphan"), QStringLiteral("ZZ99ZZ"), *defs);
  // A layer-query execution kept among the definitions.
  TVClass_PrjDefItem* run = db->QUERY_AddQuery(0, 0, QStringLiteral("Run"), QStringLiteral("AB12CD"), *defs);
  run->SetObj_Desc(QStringLiteral("VLQEXEC"));
  db->QUERY_HandleData(tecmd_update, QStringLiteral("AB12CD"), run, defs.get());
  // Restrictions: off with a referenced group, and on with a group that no longer exists.
  for (bool enabled : {false, true}) {
    auto q = TVClass_VQQuery::CreateRoot();
    q->SetQueryName(enabled ? QStringLiteral("Restricted") : QStringLiteral("Open"));
    q->GetUserRestrictions()->SetRestrictionsEnabled(enabled);
    q->GetUserRestrictions()->UserGroupRefs()->AddString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    db->QUERY_AddQuery(*q, QStringLiteral("AB12CD"), *defs);
  }

  const QList<Row> rows = Listed(db);
  const QString everybody = GetMsgText(11077);
  struct Case {
    const char* Name;
    QString Query;
    bool Listed;
    QString Project;
    QString Groups;
    qint32 Image;
  };
  const Case cases[] = {
      {"a query with its project", "Wells", true, "P", everybody, 90},
      {"a group", "Points", true, "P", everybody, 193},
      {"a missing project gives an empty name", "Orphan", true, "", everybody, 90},
      {"VLQEXEC rows are never listed", "Run", false, "", "", 0},
      {"restrictions off: visible for everybody", "Open", true, "P", everybody, 90},
      {"restrictions on: the existing groups (none)", "Restricted", true, "P", "", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Row* r = Find(rows, c.Query);
    ASSERT_EQ(r != nullptr, c.Listed);
    if (!r) continue;
    EXPECT_EQ(r->Project, c.Project);
    EXPECT_EQ(r->Groups, c.Groups);
    EXPECT_EQ(r->Image, c.Image);
  }
  EXPECT_EQ(rows.size(), 5);  // each row once
  QStringList ids;
  for (const Row& r : rows) ids.append(r.Id);
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 5);
}

TEST_F(DatabaseActions, UpdateAndDeleteReachTheDatabase) {
  TVClass_Database* db = Open();
  ASSERT_NE(db, nullptr);
  auto project = CreateProject(db, QStringLiteral("AB12CD"));
  auto defs = TVClass_PrjDefItems::CreateRoot();
  const qint32 keep = db->QUERY_AddQuery(0, 0, QStringLiteral("Keep"), QStringLiteral("AB12CD"), *defs)->Obj_Ident();
  const qint32 gone = db->QUERY_AddQuery(0, 0, QStringLiteral("Gone"), QStringLiteral("AB12CD"), *defs)->Obj_Ident();

  auto actions = TVClass_DatabaseActions::CreateRoot();
  actions->SetupActions(db);
  auto* view = static_cast<TVClass_DatabaseAction_QueryGroupRestrictionView*>(actions->CollectionItemClass(0));
  view->BeforeCreateUI();
  auto changed = TVClass_VQQuery::CreateRoot();
  changed->SetQueryName(QStringLiteral("Renamed"));
  changed->GetUserRestrictions()->SetRestrictionsEnabled(true);
  view->UpdateQuery(keep, *changed);
  view->DeleteQuery(gone);

  const QList<Row> rows = Listed(db);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Id, QString::number(keep));
  EXPECT_EQ(rows[0].Name, "Keep");  // the row's name; the stored object changed
  EXPECT_EQ(rows[0].Groups, "");    // its restrictions are on now

  // The stored object is what the next open of the definitions reads.
  auto reread = TVClass_PrjDefItems::CreateRoot();
  db->QUERY_LoadInfo(QStringLiteral("AB12CD"), QString(), *reread);
  ASSERT_EQ(reread->Count(), 1);
  db->QUERY_LoadData(QStringLiteral("AB12CD"), *reread->Item(0));
  ASSERT_NE(reread->Item(0)->Obj_Data(), nullptr);
  EXPECT_EQ(reread->Item(0)->Obj_Data()->GetPVString(1), "Renamed");
}

TEST_F(DatabaseActions, ActionsCarryTheirNamesAndImages) {
  auto actions = TVClass_DatabaseActions::CreateRoot();
  EXPECT_EQ(actions->GetUserClassName(), "Operations");
  auto* optimize = actions->AddClassToCollection<TVClass_DatabaseAction_ADC_Optimize>();
  EXPECT_EQ(optimize->GetUserClassName(), "Optimize document tables");
  EXPECT_EQ(optimize->ActionImageIndex(), 88);
  EXPECT_FALSE(optimize->ExecuteAction());
  EXPECT_EQ(optimize->GetExecuteCaption(), "Execute");
  EXPECT_EQ(optimize->Database(), nullptr);
  auto defs = TVClass_VQQueryDefs::CreateRoot();
  auto* def = defs->AddClassToCollection<TVClass_VQQueryDef>();
  def->SetName(QStringLiteral("q"));
  EXPECT_EQ(def->VQQuery(), nullptr);
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
