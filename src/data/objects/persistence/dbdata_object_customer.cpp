// Project defaults and general data filled from the project parameters by the
// project managers of particular customer installations.

#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "framework/persistent/string_list.h"
#include "model/tables/table.h"

namespace {

// The entries of the enhanced project parameters, in order, up to the first missing one.
QStringList EnhancedParams(const TVClass_ProjectParams& AProjectParams) {
  // A project without an enhanced parameter list gives an empty list instead of a null pointer, so
  // the loops that walk it simply add no fields.
  const TVClass_StringList* list = AProjectParams.GetEnhancedProjectParams();
  return list ? list->Strings() : QStringList();
}

}  // namespace

// Loads the defaults stored for the object type into a temporary object, lays AFields over them
// and hands the same object back for storing. Whatever is thrown on the way is swallowed and there
// is no return value, so callers cannot tell whether the defaults were written.
void TVClass_DBData_Object::StoreProjectDefaults(TVardokObjectDatabase& ADatabase,
                                                 const TVClass_ProjectParams& AProjectParams,
                                                 const QString& AObjectType,
                                                 const std::vector<std::pair<QString, QString>>& AFields) {
  try {
    auto defaults = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
    LOCDEF_LoadDefaults(ADatabase, AProjectParams.PrjID(), AObjectType, defaults.get());
    // The project values go in after the load; in the reverse order the loaded defaults could
    // replace them.
    for (const auto& [field, value] : AFields) defaults->GENDATA_SetFieldContent(field, value, true, false);
    LOCDEF_SetDefaults(ADatabase, AProjectParams.PrjID(), defaults.get(), true);
  } catch (...) {
    // The object creation that asked for the defaults goes on without them.
  }
}

// Project name and author come from the project itself, the other four fields from the enhanced
// parameters by position: parameter 0 fills REPORTNO, parameter 3 fills GEOGRZONE.
void TVClass_DBData_Object::LOCDEF_PrepareFirstG1BORLOGDefaults(TVardokObjectDatabase& ADatabase,
                                                                const TVClass_ProjectParams& AProjectParams) {
  std::vector<std::pair<QString, QString>> fields = {{QStringLiteral("PROJNAME"), AProjectParams.PrjName()},
                                                     {QStringLiteral("AUTHOR"), AProjectParams.PrjAuthor()}};
  static const char* const kFields[] = {"REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"};
  const QStringList params = EnhancedParams(AProjectParams);
  // The shorter of the two lists ends the loop. Two parameters set REPORTNO and PROJTITLE and
  // leave CLIENT and GEOGRZONE out of the list; a fifth parameter is ignored.
  for (qsizetype i = 0; i < qsizetype(std::size(kFields)) && i < params.size(); ++i)
    fields.emplace_back(QString::fromLatin1(kFields[i]), params[i]);
  StoreProjectDefaults(ADatabase, AProjectParams, QStringLiteral("G1BORLOG"), fields);
}

// Acts on the three listed object types and returns for others before anything is loaded or
// stored.
void TVClass_DBData_Object::LOCDEF_PrepareFirstCustomerDefaults(TVardokObjectDatabase& ADatabase,
                                                                const TVClass_ProjectParams& AProjectParams,
                                                                const QString& AObjectType) {
  static const char* const kTypes[] = {"IBBORSND", "BROBORHL", "BORSND02"};
  bool known = false;
  for (const char* t : kTypes) known = known || StrSameTextAscii(AObjectType, QString::fromLatin1(t));
  if (!known) return;
  std::vector<std::pair<QString, QString>> fields = {{QStringLiteral("PROJECTID"), AProjectParams.PrjAlias()}};
  // The order of these names is the mapping to the enhanced parameters: a name inserted in the
  // middle shifts the parameters of the names after it.
  static const char* const kFields[] = {"Project",    "SUBTITLE",   "PROJCITY",   "ADDRESS",
                                        "REFERENCE",  "CLIENT",     "CONTACTPER", "CONTACTTEL",
                                        "CONTACTEMA", "PROJECTLDR", "PROJECTASS"};
  const QStringList params = EnhancedParams(AProjectParams);
  for (qsizetype i = 0; i < qsizetype(std::size(kFields)) && i < params.size(); ++i)
    fields.emplace_back(QString::fromLatin1(kFields[i]), params[i]);
  StoreProjectDefaults(ADatabase, AProjectParams, AObjectType, fields);
}

// Gives the same six fields as LOCDEF_PrepareFirstG1BORLOGDefaults, but as NAME=value lines, so a
// change to one field list belongs in the other too. With the parameters "R7" and "Bridge" the
// result ends with REPORTNO=R7 and PROJTITLE=Bridge.
QStringList TVClass_DBData_Object::OBJECT_KRELMEGeneralDataLines(const TVClass_ProjectParams& AProjectParams) {
  QStringList lines = {QStringLiteral("PROJNAME=") + AProjectParams.PrjName(),
                       QStringLiteral("AUTHOR=") + AProjectParams.PrjAuthor()};
  static const char* const kFields[] = {"REPORTNO=", "PROJTITLE=", "CLIENT=", "GEOGRZONE="};
  const QStringList params = EnhancedParams(AProjectParams);
  for (qsizetype i = 0; i < qsizetype(std::size(kFields)) && i < params.size(); ++i)
    lines.append(QString::fromLatin1(kFields[i]) + params[i]);
  return lines;
}

// The lines are built once and applied to the project's G1BORLOG objects one after the other.
// Exceptions are not caught here, so one from a single object ends the loop and reaches the
// caller.
void TVClass_DBData_Object::OBJECT_ReplaceKRELMEGeneralData(TVardokObjectDatabase& ADatabase,
                                                           const TVClass_ProjectParams& AProjectParams) {
  const QStringList lines = OBJECT_KRELMEGeneralDataLines(AProjectParams);
  auto* db = dynamic_cast<TVClass_Database*>(ADatabase.ObjectParent());
  // The location list is read through TVClass_Database; with another kind of parent, or none,
  // nothing is replaced.
  if (!db) return;
  auto objects = TVClass_Table::CreateLocal();
  db->PROJECT_GetLocationList(AProjectParams.PrjID(), *objects);
  // The abort flag is read before each object, so an abort takes effect between two objects and
  // those already handled stay as they are.
  for (qint32 i = 0; i < objects->GetRecordCount() && !GlobalAbortFlag.load(); ++i) {
    const TVClass_Record* r = objects->GetRecord(i);
    // Column 1 of the location list is compared as the object type; columns 3 and 0 supply the
    // project and the object number below.
    if (!StrSameTextAscii(r->GetValue(1), QStringLiteral("G1BORLOG"))) continue;
    OBJECT_ReplaceObjectGeneralData(ADatabase, r->GetValue(3), r->GetValue(0).toInt(), lines);
  }
}
