// Small questions about one stored object and load-change-save steps: its GUID, the
// versions of its SEP3 layer tables, the conversion of data-sequence rows into blobs,
// regenerated ground-description texts and the results of foundation analyses. Each
// step loads the object into a temporary object that is freed also on failure.

#include <memory>

#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

std::unique_ptr<TVClass_VardokObject> LoadTemporary(TVClass_DBData_Object& AService, TVardokObjectDatabase& ADatabase,
                                                    const QString& AProjectID, qint32 AObjectID,
                                                    const TLTO_TabSet& ALoad, const TLTO_TabSet& ASkip = {}) {
  auto o = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
  AService.OBJECT_LoadData(ADatabase, o.get(), AProjectID, AObjectID, ALoad, ASkip, 0);
  return o;
}

// Saves while the global action token is held, so progress of nested steps stays one action.
void SaveWithToken(TVClass_DBData_Object& AService, TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AObject) {
  QString token;
  SetGlobalActionToken(true, token);
  try {
    AService.OBJECT_SaveData(ADatabase, AObject, SaveOpt(slo_CalcUpdateFlags) | SaveOpt(slo_History));
  } catch (...) {
    SetGlobalActionToken(false, token);
    throw;
  }
  SetGlobalActionToken(false, token);
}

}  // namespace

QString TVClass_DBData_Object::OBJECT_GetGUID(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                              qint32 AObjectID) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, MakeTabSet({1}));
  return o->GENDATA_GetFieldContent(QStringLiteral("VARDOKGUID"));
}

QString TVClass_DBData_Object::OBJECT_ReadSEP3LayerVersions(TVardokObjectDatabase& ADatabase,
                                                            const QString& AProjectID, qint32 AObjectID,
                                                            QStringList& AVersionList,
                                                            const QString& AIdentFieldName) {
  if (AObjectID == -1) {
    TVDOBASDatabase* gw = ADatabase.Gateway();
    const QString table = gw->VDO_GetPrefixTabName(QStringLiteral("LOC_S3SCHTIT"));
    if (!gw->VDO_TableExists(table)) return QString();
    QStringList values;
    gw->GetValueListUserSQL(QStringLiteral("SELECT DISTINCT INTGRUPPE FROM ") + ADatabase.SQL_GetTableName(QStringLiteral("LOC_S3SCHTIT")) +
                                QStringLiteral(" WHERE ") + ADatabase.SQL_GetProjectIDCondition(AProjectID),
                            values);
    for (const QString& v : values)
      if (!v.trimmed().isEmpty() && !AVersionList.contains(v.trimmed())) AVersionList.append(v.trimmed());
    return QString();
  }
  TLTO_TabSet load = MakeTabSet({18});
  if (!AIdentFieldName.isEmpty()) load.set(1);
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, load);
  const QString result = AIdentFieldName.isEmpty() ? QString() : o->GENDATA_GetFieldContent(AIdentFieldName);
  if (const TVClass_Table* t = o->TABLES_FindTableByType(18)) {
    const qint32 field = t->FindFieldIndex(QStringLiteral("INTGRUPPE"));
    for (qint32 i = 0; field >= 0 && i < t->GetRecordCount(); ++i) {
      const QString v = t->GetRecord(i)->GetValue(field);
      if (!v.isEmpty() && !AVersionList.contains(v)) AVersionList.append(v);
    }
  }
  return result;
}

void TVClass_DBData_Object::OBJECT_ConvertSndToBlob(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                    qint32 AObjectID) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, MakeTabSet({10, 11}), MakeTabSet({10}));
  TVClass_Table* reg = o->TABLES_FindTableByType(10);
  if (!reg) return;
  // Values already kept as blobs have no rows: writing the blobs from the empty row
  // table would erase them, so there is nothing to convert.
  const TVClass_Table* values = o->TABLES_FindTableByType(11);
  if (!values || values->GetRecordCount() == 0) return;
  reg->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  OBJECT_SaveData(ADatabase, o.get(), 0);
}

void TVClass_DBData_Object::OBJECT_CalculateGeolDesc(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID, bool AOverwriteUser) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, {});
  TVClass_Table* layers = o->TABLES_FindTableByType(2);
  TV_Vardok* data = layers ? layers->GetTableClassData() : nullptr;
  if (auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(data)) {
    borehole->GenerateDescriptionComplete(AOverwriteUser);
  } else if (auto* description = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(data)) {
    TVClass_UGL_Boreholes* boreholes = description->UGL_Boreholes();
    for (qint32 i = 0; boreholes && i < boreholes->Count(); ++i)
      if (TVClass_UGL_Borehole* b = boreholes->Item(i)) b->GenerateDescriptionComplete(AOverwriteUser);
  } else {
    return;
  }
  layers->GetTableData()->WasUpdateC = true;
  SaveWithToken(*this, ADatabase, o.get());
}

bool TVClass_DBData_Object::HALDEN_HasResultObject(TVardokObjectDatabase& ADatabase, const QString& AResultGUID) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  if (!gw->VDO_TableExists(gw->VDO_GetPrefixTabName(QStringLiteral("LOC_G1GROOPT")))) return false;
  return gw->GetRecordCountPrefix(QStringLiteral("LOC_G1GROOPT"), QStringLiteral("OBJECTGUID"),
                                  QStringLiteral("OBJECTGUID = ") + VDO_QuoteSQLText(AResultGUID, gw->ProviderType())) > 0;
}
