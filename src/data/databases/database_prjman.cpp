// Project ids and the project table "LOCPRMGR": the id generator, the parameters of a
// new project, the table's preparation and check, and writing one project row.

#include <QDateTime>

#include <mutex>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/identifiers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/project_params.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace {

// The value of every generated id is counted from here.
const QDateTime kPrjIDEpoch(QDate(2005, 1, 1), QTime(0, 0), Qt::UTC);
// Generated ids are cut or padded to this length, and a given id of another length is rejected.
constexpr qsizetype kPrjIDLength = 6;

// Accepts ASCII capitals and digits only and does not fold case: "AB12CD" passes, "ab12cd" and an
// empty id fail.
bool IsValidPrjID(const QString& AID) {
  if (AID.size() != kPrjIDLength) return false;
  for (QChar c : AID)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
  return true;
}

// The caller owns the copy, so columns added to it do not reach the shared system structure.
std::unique_ptr<TVClass_TableStructure> CatalogueProjectStructure() {
  const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(QStringLiteral("PRJMGR"));
  return std::unique_ptr<TVClass_TableStructure>(
      static_cast<TVClass_TableStructure*>(s->CreateRootClassCopy().release()));
}

void AddProjectGUIDColumn(TVClass_TableStructure& AStructure) {
  AStructure.FieldDefs()
      ->AddTextFieldDef(QLatin1String(kProjectGUIDField), kProjectGUIDLength, QLatin1String(kProjectGUIDField))
      ->SetHasIndex(true);
}

}  // namespace

// The id encodes the whole seconds between the epoch and the given time, so two times within one
// second give the same id. The distance is taken without its sign: ten seconds before the epoch
// yields the same id as ten seconds after it. The project table is not consulted here.
QString TVClass_Database::PRJMAN_GeneratePrjIDAt(const QDateTime& ALocalTime) {
  try {
    // The wall-clock time counts, whatever the time zone.
    const QDateTime wall(ALocalTime.date(), ALocalTime.time(), Qt::UTC);
    if (!wall.isValid()) throw EVardokError::CreateStr(QStringLiteral("Invalid time"));
    const qint64 seconds = qAbs(kPrjIDEpoch.msecsTo(wall)) / 1000;
    // A text longer than six characters loses its tail; a shorter one gets zeros at its end, so
    // four characters are followed by "00".
    QString id = StrToBase35Reversed(seconds).left(kPrjIDLength);
    while (id.size() < kPrjIDLength) id += u'0';
    return id;
  } catch (const std::exception&) {
    // An invalid time ends here too, through the throw above. The fallback is a constant, so
    // repeated failures return the same id.
    return QStringLiteral("030164");
  }
}

QString TVClass_Database::PRJMAN_GeneratePrjID() const {
  return PRJMAN_GeneratePrjIDAt(QDateTime::currentDateTime());
}

// Starts at the current time and moves on one second at a time until the project table holds no
// row with the resulting id. The lock and the last issued time are static, hence shared by every
// database object of the process, and the lock stays held during the table queries.
QString TVClass_Database::PRJMAN_GenerateFreePrjID() {
  static std::mutex lock;
  static QDateTime lastIssued;
  std::lock_guard guard(lock);
  QDateTime at = QDateTime::currentDateTime();
  // A clock that has not passed the last issued time starts one second after it: last issued
  // 10:00:05, now 10:00:03, first try 10:00:06.
  if (lastIssued.isValid() && at <= lastIssued) at = lastIssued.addSecs(1);
  // Bounded: a table that holds the ids of a whole day of seconds ahead is not normal.
  for (qint32 step = 0; step < 86400; ++step, at = at.addSecs(1)) {
    const QString id = PRJMAN_GeneratePrjIDAt(at);
    if (PRJMAN_PrjIdExists(id)) continue;
    lastIssued = at;
    return id;
  }
  throw EVardokError::CreateResFmt(1986, {PRJMAN_GeneratePrjIDAt(at)});
}

bool TVClass_Database::HasKRELMEProjectManager() const {
  if (!VardokDictionaryRegistration || !VardokConfig) return false;
  if (!VardokDictionaryRegistration->HasRegistrationItem(QStringLiteral("G1GEOZON"))) return false;
  if (!VardokConfig->ConfigDatabase() || !VardokConfig->ConfigDatabase()->GeotechnicalProjectDialog())
    return false;
  // A positive answer has a side effect: the dictionary is requested on every call that gets this
  // far.
  VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("KRBBDICO"));
  return true;
}

// Returns false with ErrorMsg set at the first check that fails. The id is stored before name and
// author are tested, so after a failure the parameters may already carry it; the other fields are
// written only once all checks have passed.
bool TVClass_Database::PRJMAN_PrepareProjectParams(
    TVClass_ProjectParams& ProjectParams, const QString& AID, const QString& AName,
    const QString& AAutor, const QString& AAlias, const QString& AReport, const QString& ATitle,
    const QString& AClient, const QString& AGeoPos, const QString& AKRBBClient,
    const QString& AKRBBContractor, const QString& AKRBBLTP, QString& ErrorMsg) {
  ErrorMsg.clear();
  // Only an empty id is generated. Whether the id is already in the table is not tested here;
  // PRJMAN_PrjIdExist does that.
  const QString id = AID.isEmpty() ? PRJMAN_GeneratePrjID() : AID;
  if (!IsValidPrjID(id)) {
    ErrorMsg = GetMsgText(2005);
    return false;
  }
  ProjectParams.SetPrjID(id);
  const bool krelme = HasKRELMEProjectManager();
  if (StrTrimBlanks(AName).isEmpty()) {
    ErrorMsg = GetMsgText(krelme ? 5296 : 2007);
    return false;
  }
  if (StrTrimBlanks(AAutor).isEmpty()) {
    ErrorMsg = GetMsgText(2008);
    return false;
  }
  ProjectParams.SetPrjName(AName);
  ProjectParams.SetPrjAuthor(AAutor);
  ProjectParams.SetPrjAlias(AAlias);
  ProjectParams.SetPrjOptions(0);
  ProjectParams.SetPrjCreateDate(DateTimeValueFromQt(QDateTime::currentDateTime()));
  ProjectParams.SetPrjDatabaseName(DatabaseName());
  ProjectParams.SetPrjGUID(CreateGUIDString());
  TVClass_StringList* enhanced = ProjectParams.GetEnhancedProjectParams();
  // Emptied first, so parameters prepared a second time do not collect the values twice.
  enhanced->FreeAll();
  // The order counts: PRJMAN_HandleProjectParams writes these values by position, and the project
  // list reads them back in the same sequence.
  if (krelme)
    for (const QString& v : {AReport, ATitle, AClient, AGeoPos, AKRBBClient, AKRBBContractor, AKRBBLTP})
      enhanced->AddString(v);
  return true;
}

// Null as long as no project structure is registered. The other methods take a non-null result to
// mean that the table has been checked or created.
TVClass_TableStructure* TVClass_Database::PRJMAN_Structure() const {
  return FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("PRJMGR"));
}

// False stands both for a table that does not exist and for a check that failed, since exceptions
// are swallowed. Once the structure is registered, further calls return at once without touching
// the database.
bool TVClass_Database::PRJMAN_CheckProjectTable() {
  if (PRJMAN_Structure()) return true;
  // A database without the table (a new one) is told by the catalogue, not by a check
  // that fails and leaves its error in the server's log.
  if (!FVDODatabase->VDO_TableExists(QLatin1String(kProjectTableName))) return false;
  try {
    auto structure = CatalogueProjectStructure();
    auto check = [&] {
      TVDO_DF_DDLCommand cmd;
      cmd.DDLAction = tddl_Check;
      cmd.TableName = QLatin1String(kProjectTableName);
      cmd.CommandOptions =
          TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder, ctopt_RaiseException};
      structure->FieldDefs()->AssignToDFTabDef(cmd.TabDef);
      DBT_RunDDLCommand(*FVDODatabase, cmd);
      // The columns the table has beyond the catalogue's join the structure.
      structure->FieldDefs()->GetPhysDataTypesFromDFTabDef(cmd.TabDef);
      structure->FieldDefs()->AppendFieldsFromDFTabDef(cmd.TabDef);
    };
    check();
    if (HasKRELMEProjectManager()) {
      // New columns need a second check, which brings their physical types into the structure.
      PRJMAN_ExtendProjectTable(*structure);
      check();
    }
    // Registered last, so an exception in any earlier step leaves no half-checked structure
    // behind.
    FDatabaseStructures->AddClassCopyToCollection(structure.get());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Only the fields appended by the extension are added to the table. If the structure grows from 10
// to 17 fields, indexes 10 to 16 are altered in. A structure that already has the extension is
// left alone.
void TVClass_Database::PRJMAN_ExtendProjectTable(TVClass_TableStructure& Structure) {
  TVClass_FieldDefs* defs = Structure.FieldDefs();
  if (defs->HasExtendPrMgr_KrelmE()) return;
  const qint32 first = defs->Count();
  defs->ExtendPrMgr_KrelmE();
  for (qint32 i = first; i < defs->Count(); ++i)
    FVDODatabase->AlterTableAddField(QLatin1String(kProjectTableName), *defs->FieldDef(i));
}

// Makes sure the table exists and its structure is registered, creating the table when the check
// returns false. With the extended project manager it first tries the extended layout and falls
// back to the plain one if that creation throws.
void TVClass_Database::PRJMAN_Prepare() {
  if (PRJMAN_CheckProjectTable()) return;
  try {
    auto create = [&](TVClass_TableStructure& AStructure, TCheckTableOptions AOptions) {
      TVDO_DF_DDLCommand cmd;
      cmd.DDLAction = tddl_Create;
      cmd.TableName = QLatin1String(kProjectTableName);
      // The fallback below depends on a failed creation arriving as an exception, so this option
      // is added whatever the caller passes.
      AOptions.Include(ctopt_RaiseException);
      cmd.CommandOptions = AOptions;
      AStructure.FieldDefs()->AssignToDFTabDef(cmd.TabDef);
      DBT_RunDDLCommand(*FVDODatabase, cmd);
      AStructure.FieldDefs()->GetPhysDataTypesFromDFTabDef(cmd.TabDef);
    };
    auto structure = CatalogueProjectStructure();
    bool created = false;
    if (HasKRELMEProjectManager()) {
      try {
        structure->FieldDefs()->ExtendPrMgr_KrelmE();
        AddProjectGUIDColumn(*structure);
        create(*structure, TCheckTableOptions{ctopt_ExpandStructure});
        created = true;
      } catch (const std::exception&) {
        // The failed attempt has already added columns to the structure, so the plain attempt
        // needs a new copy.
        structure = CatalogueProjectStructure();
      }
    }
    if (!created) {
      AddProjectGUIDColumn(*structure);
      create(*structure, TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder});
    }
    FDatabaseStructures->AddClassCopyToCollection(structure.get());
    std::lock_guard lock(FTableNameCacheLock);
    FTableNameCache.append(QLatin1String(kProjectTableName));
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 1984, {}, EC_DataStructureError);
  }
}

// Builds one value per field of the registered structure, with a parallel flag for those the
// parameters supply, and runs the action on the row with this PRJ_ID. Without a registered
// structure it returns silently. A delete fills in the id alone.
void TVClass_Database::PRJMAN_HandleProjectParams(TExeCmdAction ACmdAction,
                                                  const TVClass_ProjectParams& AProjectParams) {
  const TVClass_TableStructure* s = PRJMAN_Structure();
  if (!s) return;
  const TVClass_FieldDefs* defs = s->FieldDefs();
  QStringList values;
  QList<bool> supplied;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    values.append(QString());
    supplied.append(false);
  }
  // A column the table does not have is skipped, so tables without the GUID column can be written
  // too.
  auto set = [&](const char* AField, const QString& AValue) {
    const qint32 i = defs->FindFieldIndex(QLatin1String(AField));
    if (i < 0) return;
    values[i] = AValue;
    supplied[i] = true;
  };
  set("PRJ_ID", AProjectParams.PrjID());
  if (ACmdAction != tecmd_delete) {
    set("PRJ_NAME", AProjectParams.PrjName());
    set("PRJ_ALIAS", AProjectParams.PrjAlias());
    set("PRJ_TYPE", QStringLiteral("P"));
    set("PRJ_OPT", QString::number(AProjectParams.PrjOptions()));
    set("PRJ_USER", AProjectParams.PrjAuthor());
    set("PRJ_DATE", StrFormatDateDMY(AProjectParams.PrjCreateDate()));
    set("PRJ_PATH", AProjectParams.PrjDatabaseName());
    set(kProjectGUIDField, AProjectParams.PrjGUID());
    const TVClass_StringList* enhanced = AProjectParams.GetEnhancedProjectParams();
    const qint32 path = defs->FindFieldIndex(QStringLiteral("PRJ_PATH"));
    qint32 k = 0;
    // The enhanced values fill the columns after PRJ_PATH by position, passing over the GUID
    // column. With PRJ_PATH at 7 and the GUID at 8, three values land in 9, 10 and 11. The loop
    // ends when either columns or values run out.
    for (qint32 i = path + 1; path >= 0 && i < defs->Count() && k < enhanced->StringCount(); ++i) {
      if (defs->FieldDef(i)->Field_Name().compare(QLatin1String(kProjectGUIDField), Qt::CaseInsensitive) == 0)
        continue;
      values[i] = enhanced->GetString(k++);
      supplied[i] = true;
    }
  }
  // An update writes only the columns the parameters supply: extension columns without a
  // value keep what the table holds.
  std::unique_ptr<TV_Vardok> reduced;
  const TVClass_FieldDefs* writeDefs = defs;
  if (ACmdAction == tecmd_update) {
    reduced = defs->CreateRootClassCopy();
    auto* r = static_cast<TVClass_FieldDefs*>(reduced.get());
    // Runs backwards so that removing a value does not shift the indexes still to be visited.
    // Fields and values shrink together and stay aligned: ten fields with seven supplied leave
    // seven of each.
    for (qint32 i = defs->Count() - 1; i >= 0; --i) {
      if (supplied[i]) continue;
      r->RemoveField(defs->FieldDef(i)->Field_Name());
      values.removeAt(i);
    }
    writeDefs = r;
  }
  try {
    DBT_RecordActionExecute(*FVDODatabase, ACmdAction, values, QLatin1String(kProjectTableName),
                            QStringLiteral("PRJ_ID"), *writeDefs);
  } catch (const std::exception& e) {
    // Only a failed insert is wrapped in a message naming the table; errors of other actions pass
    // through unchanged.
    if (ACmdAction != tecmd_insert) throw;
    RaiseWrappedErrorRes(e, 2, 2685, {FVDODatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName))},
                         EC_VDO_Error);
  }
}

bool TVClass_Database::PRJMAN_PrjIdExists(const QString& PrjID) {
  return FVDODatabase->GetRecordCount(QLatin1String(kProjectTableName), QStringLiteral("PRJ_ID"),
                            QStringLiteral("PRJ_ID = ") + DBT_Quote(*FVDODatabase, PrjID)) > 0;
}

// Returns quietly when the id is free and throws when it is taken. The throw lies inside the try,
// so a taken id and a failed query both reach the caller wrapped in message 1987.
void TVClass_Database::PRJMAN_PrjIdExist(const QString& PrjID) {
  try {
    if (PRJMAN_PrjIdExists(PrjID)) throw EVardokError::CreateResFmt(1986, {PrjID});
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1987, {QString::fromLatin1(kProjectTableName)}, EC_VDO_Error);
  }
}
