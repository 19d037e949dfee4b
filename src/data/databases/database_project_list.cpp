// The project list of a database: which table is read, with which condition and order,
// how user rights change or hide projects, the further ids found in the object
// registry, and the captions of project nodes.

#include "core/date_text.h"
#include "core/text_primitives.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/project_params.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

const QString kRegistrySubKey = QStringLiteral("Database");

// Position of the date column in the project structure: the order setting is used directly as a
// field index, and the captions use the same number for the date.
constexpr qint32 kOrderByDate = 6;

// Serves both the sort order and the caption, which share one numbering. Other values, such as 3
// or -1, become 1, the project name.
qint32 AllowedColumn(qint32 AValue) {
  switch (AValue) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
      return AValue;
    default:
      return 1;
  }
}

}  // namespace

qint32 TVClass_Database::PRJMAN_GetOrder() const {
  return AllowedColumn(RegReadInteger(kRegistrySubKey, DatabaseName(), QStringLiteral("ProjectListOrder"), 1));
}

qint32 TVClass_Database::PRJMAN_GetCaption() const {
  return AllowedColumn(RegReadInteger(kRegistrySubKey, DatabaseName(), QStringLiteral("ProjectListVisual"), 1));
}

// A setting that cannot be read counts as no condition, so the list is then read unfiltered.
QString TVClass_Database::PRJMAN_GetWhere() const {
  try {
    return RegReadString(kRegistrySubKey, DatabaseName(), QStringLiteral("ProjectListWhere"), QString());
  } catch (const std::exception&) {
    return QString();
  }
}

QString TVClass_Database::PRJMAN_GetVisDef() const {
  try {
    return RegReadString(kRegistrySubKey, DatabaseName(), QStringLiteral("VisualDefinition"), QString());
  } catch (const std::exception&) {
    return QString();
  }
}

// A template from the settings wins over the caption column. Its placeholders are message texts,
// so they follow the texts the program has loaded, apart from the fixed "ExtInfo" names.
QString TVClass_Database::PRJMAN_GetVOMNodeText(const TVClass_ProjectParams& ProjectParams) const {
  const QString template_ = PRJMAN_GetVisDef();
  if (!template_.isEmpty()) {
    QString s = template_;
    s = StrReplaceAll(s, GetMsgText(2050), ProjectParams.PrjID());
    s = StrReplaceAll(s, GetMsgText(2052), ProjectParams.PrjAlias());
    s = StrReplaceAll(s, GetMsgText(2051), ProjectParams.PrjName());
    s = StrReplaceAll(s, GetMsgText(2053), StrFormatDateDMY(ProjectParams.PrjCreateDate()));
    s = StrReplaceAll(s, GetMsgText(2810), ProjectParams.PrjAuthor());
    const TVClass_StringList* enhanced = ProjectParams.GetEnhancedProjectParams();
    // Counts down so that "ExtInfo10" is replaced before "ExtInfo1". Counting up, a first value
    // "North" would turn "ExtInfo10" into "North0". Numbers beyond the stored values are replaced
    // by nothing.
    for (qint32 n = 10; n >= 1; --n)
      s = StrReplaceAll(s, QStringLiteral("ExtInfo") + QString::number(n),
                        n <= enhanced->StringCount() ? enhanced->GetString(n - 1) : QString());
    return s;
  }
  switch (PRJMAN_GetCaption()) {
    case 0:
      return ProjectParams.PrjID();
    case 2:
      return ProjectParams.PrjAlias();
    case 5:
      return ProjectParams.PrjAuthor();
    case 6:
      return StrFormatDateDMY(ProjectParams.PrjCreateDate());
    default:
      return ProjectParams.PrjName();
  }
}

// When the settings switch the list off, AProjectList is left untouched; it is emptied only by
// PRJMAN_LoadProjectList.
void TVClass_Database::PRJMAN_ReadProjectList(TVClass_ProjectList& AProjectList, bool IgnoreDBProp,
                                              bool IgnoreConfigWhere) {
  if (!IgnoreDBProp &&
      !RegReadBool(kRegistrySubKey, DatabaseName(), QStringLiteral("ShowProjectList"), true))
    return;
  PRJMAN_LoadProjectList(AProjectList, IgnoreConfigWhere);
}

// Determines the table or view to read and sees to it that the project structure is registered. An
// empty result means there is no list to show: the source is configured as "NULL", the project
// table does not exist, or an error was already displayed.
QString TVClass_Database::PRJMAN_GetProjectListSource() {
  const QString configured = FVDODatabase->DatabaseSettings()->ProjectListDataSource();
  QString result = QLatin1String(kProjectTableName);
  if (!configured.isEmpty()) {
    if (configured.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QString();
    result = configured;
  }
  // A registered structure ends the work here, without testing again that the source exists.
  if (PRJMAN_Structure()) return result;
  if (!configured.isEmpty()) {
    // The source is configuration; it still reaches SQL text only as a plain name.
    if (VDO_IsPlainSQLName(configured) && TABLE_Exists(configured)) {
      // Prepares the standard project table, not the configured source. With a source "V_PROJECTS"
      // the structure comes from the project table, which is created if need be, while the rows
      // are read from "V_PROJECTS".
      PRJMAN_Prepare();
      return result;
    }
    const QString text = GetMsgTextFmt(1882, {configured, DatabaseName()}) + QStringLiteral("\r\n") +
                         GetMsgText(1879) + QStringLiteral("\r\n") +
                         GetMsgTextFmt(2829, {QStringLiteral("ProjectListDataSource")});
    const EVardokError error = EVardokError::CreateStr(text, EC_DataStructureError);
    // With a user interface attached the error is shown and the list stays empty; without one the
    // caller gets the exception.
    if (VardokUIBridge().UIOnShowException) {
      VardokUIBridge().UIOnShowException(error);
      return QString();
    }
    throw error;
  }
  // Without a configured source only an existing table is prepared, so merely listing projects
  // does not create one.
  if (TABLE_Exists(QLatin1String(kProjectTableName))) {
    PRJMAN_Prepare();
    return result;
  }
  return QString();
}

// Empties the list first, so each early return leaves it empty. Rows then pass the user rights
// before they become entries, and the further ids are added at the end.
void TVClass_Database::PRJMAN_LoadProjectList(TVClass_ProjectList& AProjectList, bool IgnoreConfigWhere) {
  AProjectList.FreeAll();
  const QString source = PRJMAN_GetProjectListSource();
  if (source.isEmpty()) return;
  auto table = TVClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("PRJMGR"), *table)) return;
  const TVClass_FieldDefs* defs = table->FieldDefs();
  const qint32 order = PRJMAN_GetOrder();
  // The setting is a field index; one beyond the structure's fields gives an empty order field
  // instead of a bad access.
  const QString orderField = order < defs->Count() ? defs->FieldDef(order)->Field_Name() : QString();
  const QString where = IgnoreConfigWhere ? QString() : PRJMAN_GetWhere();
  try {
    DBT_ReadTable(*FVDODatabase,
                  FVDODatabase->VDO_CreateSimpleSelect(source, false, QStringLiteral("*"), where, orderField),
                  *table, false);
    const qint32 fId = defs->FindFieldIndex(QStringLiteral("PRJ_ID"));
    const qint32 fName = defs->FindFieldIndex(QStringLiteral("PRJ_NAME"));
    const qint32 fAlias = defs->FindFieldIndex(QStringLiteral("PRJ_ALIAS"));
    const qint32 fOpt = defs->FindFieldIndex(QStringLiteral("PRJ_OPT"));
    const qint32 fUser = defs->FindFieldIndex(QStringLiteral("PRJ_USER"));
    const qint32 fDate = defs->FindFieldIndex(QStringLiteral("PRJ_DATE"));
    const qint32 fPath = defs->FindFieldIndex(QStringLiteral("PRJ_PATH"));
    const qint32 fGUID = defs->FindFieldIndex(QLatin1String(kProjectGUIDField));
    const bool krelme = HasKRELMEProjectManager();
    for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
      const TVClass_Record* rec = table->GetRecord(r);
      QString id = rec->GetValue(fId).toUpper();
      while (id.size() < 6) id.prepend(u'?');
      // The rights may change the stored options; the changed value decides about hiding and is
      // what the entry keeps.
      const qint32 options = FUserRights->CheckProjectOptions(id, rec->GetValueInt(fOpt));
      if (FUserRights->CheckProjectHidden(id, options)) continue;
      // For date order each entry goes to the front, which reverses the rows: read as A, B, C,
      // they are listed as C, B, A. Other orders append.
      TVClass_ProjectParams* p =
          order == kOrderByDate
              ? static_cast<TVClass_ProjectParams*>(
                    AProjectList.InsertClassToCollection(0, TVClass_ProjectParams::StaticClass()))
              : AProjectList.AddClassToCollection<TVClass_ProjectParams>();
      p->SetPrjID(id);
      p->SetPrjOptions(quint32(options));
      const QString name = rec->GetValue(fName);
      p->SetPrjName(name.isEmpty() ? QStringLiteral("???") : name);
      p->SetPrjAlias(rec->GetValue(fAlias));
      p->SetPrjAuthor(rec->GetValue(fUser));
      p->SetPrjCreateDate(StrParseDateDMY(rec->GetValue(fDate)));
      p->SetPrjGUID(rec->GetValue(fGUID));
      p->SetPrjDatabaseName(DatabaseName());
      TVClass_StringList* enhanced = p->GetEnhancedProjectParams();
      try {
        // The extended manager's columns are read by name, in the order
        // PRJMAN_PrepareProjectParams stores them.
        if (krelme) {
          for (const char* c : {"PRJ_REPORT", "PRJ_TITLE", "PRJ_CLIENT", "PRJ_GEOPOS", "PRJ_KRCLNT",
                                "PRJ_KRCONT", "PRJ_KRLTP"})
            enhanced->AddString(rec->GetValue(defs->FindFieldIndex(QLatin1String(c))));
        } else {
          // Otherwise the columns after PRJ_PATH are taken by position without the GUID column,
          // matching the way PRJMAN_HandleProjectParams writes them. Without a PRJ_PATH column
          // nothing is taken.
          for (qint32 i = fPath + 1; fPath >= 0 && i < defs->Count(); ++i)
            if (i != fGUID) enhanced->AddString(rec->GetValue(i));
        }
      } catch (const std::exception&) {
        // The enhanced values of this entry end here.
      }
      // The main id must be in the id list as well, because OBJECT_GetFreeID walks only that list.
      if (!p->GetPrjIDs()->HasString(id, false)) p->GetPrjIDs()->AddString(id);
    }
  } catch (const std::exception& e) {
    // With a condition in the settings the error is wrapped in message 2808; with none it passes
    // on unchanged.
    if (PRJMAN_GetWhere().isEmpty()) throw;
    RaiseWrappedErrorRes(e, 1, 2808, {}, EC_VDO_Error);
  }
  // Comes after the loop because the further ids are attached to entries found by their GUID.
  PRJMAN_AddRegisteredProjectIDs(AProjectList);
}

void TVClass_Database::PRJMAN_AddRegisteredProjectIDs(TVClass_ProjectList& AProjectList) {
  if (!TABLE_Exists(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")))) return;
  const QString reg = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString prj = FVDODatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName));
  // The inner select reduces the registry to distinct pairs of id and GUID. The join finds the
  // project with the same GUID, and the condition keeps pairs whose id differs from that project's
  // main id. For project AB12CD with registry rows under AB12CD and EF34GH, only EF34GH comes
  // back. Pairs without a matching project compare with NULL and drop out.
  const QString sql =
      QStringLiteral("Select result.* from (select ") + reg + QStringLiteral(".PRJ_ID, ") + reg +
      QStringLiteral(".ProjectGUID from ") + reg + QStringLiteral(" group by ") + reg +
      QStringLiteral(".PRJ_ID, ") + reg + QStringLiteral(".ProjectGUID) result LEFT JOIN ") + prj +
      QStringLiteral(" ON ") + prj + QStringLiteral(".VARDOKGUID = result.ProjectGUID WHERE result.PRJ_ID <> ") +
      prj + QStringLiteral(".PRJ_ID");
  // Two columns: the id and the GUID, taken by position.
  auto table = TVClass_Table::CreateRoot();
  FVDODatabase->ReadUnstructuredTableData(sql, *table, {});
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    // Projects hidden by rights or left out by the condition have no entry, so their ids are
    // passed over.
    TVClass_ProjectParams* p = AProjectList.FindProjectParamsByGUID(rec->GetValue(1));
    if (p && !p->GetPrjIDs()->HasString(rec->GetValue(0), false))
      p->GetPrjIDs()->AddString(rec->GetValue(0));
  }
}

// Works on a temporary list and ignores both the switch that hides the list and the configured
// condition; user rights still apply.
void TVClass_Database::PRJMAN_FillProjectListView(TVE_CustomListViewHandler* ListViewHandler) {
  auto list = TVClass_ProjectList::CreateRoot();
  PRJMAN_ReadProjectList(*list, true, true);
  list->ListViewUI_BuildDesc(ListViewHandler, 1, QString());
}
