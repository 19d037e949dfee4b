/*
 * Represents an opened project as a shell around its parameter object, from which it answers id
 * and name questions, while anything that needs the database goes through the enclosing parent
 * object. Object numbers are handed out per project id; when the ids on hand are used up, the
 * project takes a further one and passes it to its entry in the database's project list. The two
 * collection classes search linearly: the cache asks each project whether it holds an id, the
 * parameter list compares the main id alone.
 */
#include "data/databases/database_project.h"

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/project_params.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"

// The 1 is the slot that InitProperties fills and ProjectParams() reads; the three places must
// agree.
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseProject, TV_Vardok, 1071,
                       {1, "ProjectParams", "TVClass_ProjectParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseProjectsCache, TV_Vardok, 1180,
                       {0, "DatabaseProject", "TVClass_DatabaseProject"})
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseProjects, TV_Vardok, 1072,
                       {0, "ProjectParams", "TVClass_ProjectParams"})

namespace {
// Inclusive limit: 9998 is still handed out, while 9999 sends the search on to the next id.
constexpr qint32 kMaxObjectNumber = 9998;
}

// ---- TVClass_DatabaseProject ------------------------------------------------------------------

void TVClass_DatabaseProject::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ProjectParams>(1);
}

// The queries are held by a plain member outside the numbered slots, so they are released here
// explicitly.
void TVClass_DatabaseProject::FreeRuntimeData() {
  FProjectQueries.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_DatabaseProject::GetClassKeyText() const { return DatabaseProject_ProjectID(); }

TVClass_ProjectParams* TVClass_DatabaseProject::ProjectParams() const {
  return GetObjectAs<TVClass_ProjectParams>(1);
}

// Null for a project that is not inside a database, so each caller tests the result.
TVClass_Database* TVClass_DatabaseProject::Database() const {
  return static_cast<TVClass_Database*>(GetParentClass(TVClass_Database::StaticClass()));
}

QString TVClass_DatabaseProject::DatabaseName() const {
  if (const TVClass_Database* db = Database()) return db->DatabaseName();
  return ProjectParams()->PrjDatabaseName();
}

QString TVClass_DatabaseProject::DatabaseProject_ProjectID() const {
  return ProjectParams()->PrjID();
}

QString TVClass_DatabaseProject::ProjectName() const { return ProjectParams()->PrjName(); }

// The name's comma is written even when the name is empty, giving "1,DB,AB12CD,"; HasName lets the
// caller tell that case apart.
QString TVClass_DatabaseProject::PROJECT_CreateString(bool& HasName) const {
  const TVClass_ProjectParams* p = ProjectParams();
  QString s = QStringLiteral("1,") + DatabaseName() + u',' + p->PrjID() + u',' + p->PrjName();
  if (!p->PrjAlias().isEmpty()) s += u',' + p->PrjAlias();
  HasName = !p->PrjName().isEmpty();
  return s;
}

QString TVClass_DatabaseProject::PROJECT_GeneratePrjID() {
  const TVClass_Database* db = Database();
  if (!db) return QString();
  const QString id = db->PRJMAN_GeneratePrjID();
  ProjectParams()->SetPrjID(id);
  return id;
}

bool TVClass_DatabaseProject::PROJECT_HasPrjID(const QString& APrjID) const {
  return ProjectParams()->HasPrjID(APrjID);
}

// Tries the project's ids in order and takes the first whose free number is in range. If the first
// id yields 9999 and the second 12, the result is 12 and APrjID becomes the second id. The number
// is valid only together with the returned APrjID. Outside a database APrjID stays as it was.
qint32 TVClass_DatabaseProject::OBJECT_GetFreeID(QString& APrjID) {
  TVClass_Database* db = Database();
  if (!db) return -1;
  TVClass_ProjectParams* params = ProjectParams();
  const QStringList ids = params->GetPrjIDs()->Strings();
  for (const QString& id : ids) {
    const qint32 candidate = db->VDODatabase()->GetFreeID(
        VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")), QStringLiteral("LOCID"),
        db->VDODatabase()->SQL_GetProjectIDCondition(id));
    if (candidate >= 1 && candidate <= kMaxObjectNumber) {
      APrjID = id;
      return candidate;
    }
  }
  // Every id is used up: the project gets a further id, made known to the project list
  // by the object rows that carry it.
  const QString previous = APrjID;
  APrjID = db->PRJMAN_GeneratePrjID();
  params->GetPrjIDs()->AddString(APrjID);
  if (TVClass_ProjectParams* listed = db->ProjectList()->FindProjectParams(previous))
    if (listed != params) listed->GetPrjIDs()->AddString(APrjID);
  return 1;
}

// Looks at the main id only and never adds a further one.
qint32 TVClass_DatabaseProject::OBJECT_GetFirstFreeID() {
  TVClass_Database* db = Database();
  if (!db) return -1;
  return db->VDODatabase()->GetFreeID(
      VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")), QStringLiteral("LOCID"),
      db->VDODatabase()->SQL_GetProjectIDCondition(ProjectParams()->PrjID()));
}

// ---- TVClass_DatabaseProjectsCache -----------------------------------------------------------

void TVClass_DatabaseProjectsCache::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DatabaseProject::StaticClass());
}

void TVClass_DatabaseProjectsCache::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DatabaseProject::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

// Null when the item is of another class, which FindProject skips.
TVClass_DatabaseProject* TVClass_DatabaseProjectsCache::Project(qint32 Index) const {
  return dynamic_cast<TVClass_DatabaseProject*>(CollectionItemClass(Index));
}

TVClass_DatabaseProject* TVClass_DatabaseProjectsCache::FindProject(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_DatabaseProject* p = Project(i); p && p->PROJECT_HasPrjID(APrjID)) return p;
  return nullptr;
}

// ---- TVClass_DatabaseProjects ------------------------------------------------------------------

void TVClass_DatabaseProjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ProjectParams::StaticClass());
}

void TVClass_DatabaseProjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ProjectParams::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

// Further ids of a project are not searched. OBJECT_GetFreeID therefore reaches the list entry
// only if it was called with the main id.
TVClass_ProjectParams* TVClass_DatabaseProjects::FindProjectParams(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* p = dynamic_cast<TVClass_ProjectParams*>(CollectionItemClass(i));
    if (p && p->PrjID().compare(APrjID, Qt::CaseInsensitive) == 0) return p;
  }
  return nullptr;
}
