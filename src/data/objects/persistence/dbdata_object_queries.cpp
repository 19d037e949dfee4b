// Small questions about one stored object and load-change-save steps: its GUID, the
// names of its measuring points, the versions of its SEP3 layer tables, recalculated
// formulas, the conversion of data-sequence rows into blobs, regenerated
// ground-description texts and the results of foundation analyses. Each step loads the
// object into a temporary object that is freed also on failure.

#include <QLocale>
#include <QSet>
#include <memory>

#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "framework/classes/localize_strings.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/sql_values.h"
#include "data/objects/vardok_object.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

// ALoad names the table types the caller needs, which keeps small questions cheap. An empty set
// does not mean "no tables": OBJECT_CalculateGeolDesc passes {} and then works on table type 2.
// The caller owns the returned object, and pointers to its tables are valid only as long as it
// lives.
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
  // The token has to be given back on both ways out. A failed save releases it and then rethrows,
  // so the caller still sees the error.
  try {
    AService.OBJECT_SaveData(ADatabase, AObject, SaveOpt(slo_CalcUpdateFlags) | SaveOpt(slo_History));
  } catch (...) {
    SetGlobalActionToken(false, token);
    throw;
  }
  SetGlobalActionToken(false, token);
}

// The INVIDs of the samples whose first sign field holds a code of the sample type; empty
// when the object has no such samples (or no sign field with a dictionary).
QSet<QString> SamplesOfType(TVClass_DBData_Object& AService, TVardokObjectDatabase& ADatabase,
                            const QString& AProjectID, qint32 AObjectID, qint32 ASampleTypeNumber) {
  // Works in two steps: the dictionary of the sign field turns the sample type number into the
  // codes that belong to it, then the sample records are filtered by these codes.
  // OBJECT_ReadMesPointNames takes an empty result as "nothing to list", not as "no restriction".
  QSet<QString> allowed;
  auto o = LoadTemporary(AService, ADatabase, AProjectID, AObjectID, MakeTabSet({9}));
  const TVClass_Table* samples = o->TABLES_FindTableByType(9);
  if (!samples) return allowed;
  const TVClass_FieldDefs* fields = samples->FieldDefs();
  // A negative index means the sample table has no primary sign field, so its records cannot be
  // matched to a type.
  const qint32 sign = fields->GetFirstPrimarySignField();
  if (sign < 0) return allowed;
  const TVClass_Dictionary* dictionary = ADatabase.DICTIONARY_LoadDictionary(fields->GetFieldDictionaryDesc(sign));
  if (!dictionary) return allowed;
  TVardokStringList codes;
  dictionary->TYPES_GetCodesByTypeList(0, {QString::number(ASampleTypeNumber)}, codes, true);
  const QStringList lines = codes.Lines();
  const QSet<QString> typed(lines.begin(), lines.end());
  for (qint32 i = 0; i < samples->GetRecordCount(); ++i) {
    const TVClass_Record* r = samples->GetRecord(i);
    // The code in the sign field decides, while column 2 supplies the INVID that is collected.
    if (typed.contains(r->GetValue(sign))) allowed.insert(r->GetValue(2));
  }
  return allowed;
}

// A depth of a register row for a point name: converted from the field's basic unit,
// with its display decimals and the user's decimal separator, trailing zeros dropped.
QString PointDepthText(const QString& AValue, const TVClass_FieldDef* AInfoField, qint32 ADecimals) {
  bool ok = false;
  double v = StrParseFloatOk(AValue, ok);
  // Text that is not a number is passed through trimmed, so an empty depth stays empty and does
  // not turn into 0.
  if (!ok) return AValue.trimmed();
  // Without a field definition the value stays in the unit it was stored in.
  if (AInfoField) v = AInfoField->UnitConvertFromBasic(v, FieldUnitSystemUnit, CurrentUnitSystemID());
  const QLocale locale;
  // Formatting and trimming must use the same locale, because the trimming is told the decimal
  // separator. With two decimals and a comma as separator, 12.5 is first "12,50" and then "12,5".
  return StrTrimTrailingZeros(StrFormatFloatFixedLocale(v, ADecimals, locale), locale.decimalPoint().at(0)).trimmed();
}

}  // namespace

// Loading table type 1 is enough here, since the GUID is read as a field of the general data.
QString TVClass_DBData_Object::OBJECT_GetGUID(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                              qint32 AObjectID) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, MakeTabSet({1}));
  return o->GENDATA_GetFieldContent(QStringLiteral("VARDOKGUID"));
}

// Has two modes: object number -1 collects the versions of the whole project by SQL, another
// number those of one loaded object. AVersionList is added to and not cleared, so a caller can
// gather versions over several calls without duplicates. The return value is the content of
// AIdentFieldName; it is empty in project mode or when no field name is given.
QString TVClass_DBData_Object::OBJECT_ReadSEP3LayerVersions(TVardokObjectDatabase& ADatabase,
                                                            const QString& AProjectID, qint32 AObjectID,
                                                            QStringList& AVersionList,
                                                            const QString& AIdentFieldName) {
  if (AObjectID == -1) {
    TVDOBASDatabase* gw = ADatabase.Gateway();
    const QString table = gw->VDO_GetPrefixTabName(QStringLiteral("LOC_S3SCHTIT"));
    // A database without the layer table has no versions to offer, and the query below would have
    // no table to read.
    if (!gw->VDO_TableExists(table)) return QString();
    QStringList values;
    gw->GetValueListUserSQL(QStringLiteral("SELECT DISTINCT INTGRUPPE FROM ") + ADatabase.SQL_GetTableName(QStringLiteral("LOC_S3SCHTIT")) +
                                QStringLiteral(" WHERE ") + ADatabase.SQL_GetProjectIDCondition(AProjectID),
                            values);
    // DISTINCT works on the stored text, so values that differ only in surrounding blanks can
    // arrive as separate rows. Trimming before the comparison makes one entry of them.
    for (const QString& v : values)
      if (!v.trimmed().isEmpty() && !AVersionList.contains(v.trimmed())) AVersionList.append(v.trimmed());
    return QString();
  }
  TLTO_TabSet load = MakeTabSet({18});
  // The general data is loaded only when an identification field has to be read from it.
  if (!AIdentFieldName.isEmpty()) load.set(1);
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, load);
  const QString result = AIdentFieldName.isEmpty() ? QString() : o->GENDATA_GetFieldContent(AIdentFieldName);
  if (const TVClass_Table* t = o->TABLES_FindTableByType(18)) {
    const qint32 field = t->FindFieldIndex(QStringLiteral("INTGRUPPE"));
    // The check on field sits in the loop condition, so a table without the INTGRUPPE column is
    // passed over without reading a record.
    for (qint32 i = 0; field >= 0 && i < t->GetRecordCount(); ++i) {
      const QString v = t->GetRecord(i)->GetValue(field);
      if (!v.isEmpty() && !AVersionList.contains(v)) AVersionList.append(v);
    }
  }
  return result;
}

// The object is loaded without narrowing the tables, calculated in memory and then saved as a
// whole; an exception from the calculation leaves the stored object untouched because the save
// comes last.
void TVClass_DBData_Object::OBJECT_CalculateFormulas(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, {});
  // The option constants are bit positions, not masks, hence the shifts.
  o->TABLES_CalculateObjectFormulas((1u << trecfcopt_ObjectTable) | (1u << trecfcopt_ObjectIgnoreEventFields));
  SaveWithToken(*this, ADatabase, o.get());
}

// Needs both the register (type 10) and the value rows (type 11). The conversion itself happens in
// the save, which is made to treat the register records as changed.
void TVClass_DBData_Object::OBJECT_ConvertSndToBlob(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                    qint32 AObjectID) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, MakeTabSet({10, 11}), MakeTabSet({10}));
  TVClass_Table* reg = o->TABLES_FindTableByType(10);
  if (!reg) return;
  // Values already kept as blobs have no rows: writing the blobs from the empty row
  // table would erase them, so there is nothing to convert.
  const TVClass_Table* values = o->TABLES_FindTableByType(11);
  if (!values || values->GetRecordCount() == 0) return;
  // Nothing has been edited since the load, so the records are marked by hand; otherwise the save
  // would have no sign that they need writing.
  reg->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  OBJECT_SaveData(ADatabase, o.get(), 0);
}

// The class data of table type 2 decides the way: a single borehole is regenerated directly, a
// ground description passes the work to each of its boreholes. With other class data the method
// returns without saving.
void TVClass_DBData_Object::OBJECT_CalculateGeolDesc(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID, bool AOverwriteUser) {
  auto o = LoadTemporary(*this, ADatabase, AProjectID, AObjectID, {});
  TVClass_Table* layers = o->TABLES_FindTableByType(2);
  // A missing layer table leads to a null pointer here; both casts below then give null and the
  // last branch returns. That is why layers can be used without a check after the branches.
  TV_Vardok* data = layers ? layers->GetTableClassData() : nullptr;
  if (auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(data)) {
    borehole->GenerateDescriptionComplete(AOverwriteUser);
  } else if (auto* description = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(data)) {
    TVClass_UGL_Boreholes* boreholes = description->UGL_Boreholes();
    // Both the collection and its single entries may be null; null entries are skipped.
    for (qint32 i = 0; boreholes && i < boreholes->Count(); ++i)
      if (TVClass_UGL_Borehole* b = boreholes->Item(i)) b->GenerateDescriptionComplete(AOverwriteUser);
  } else {
    return;
  }
  // The texts were changed in the class data, so the table's data is flagged as changed by hand.
  // This has to come before the save.
  layers->GetTableData()->WasUpdateC = true;
  SaveWithToken(*this, ADatabase, o.get());
}

// A database without the result table counts as having no result object. Otherwise one matching
// row is enough; the project plays no part in the search.
bool TVClass_DBData_Object::HALDEN_HasResultObject(TVardokObjectDatabase& ADatabase, const QString& AResultGUID) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  if (!gw->VDO_TableExists(gw->VDO_GetPrefixTabName(QStringLiteral("LOC_G1GROOPT")))) return false;
  return gw->GetRecordCountPrefix(QStringLiteral("LOC_G1GROOPT"), QStringLiteral("OBJECTGUID"),
                                  QStringLiteral("OBJECTGUID = ") + VDO_QuoteSQLText(AResultGUID, gw->ProviderType())) > 0;
}

// AINVIDs is both input and output: on entry its first element, if there is one, restricts the
// result to that point; on return it runs parallel to AINVIDNames, entry by entry. Early returns
// before the lists are filled leave both empty. mprt_LocReg gives the object itself as the single
// point, the other two supported kinds read register rows.
void TVClass_DBData_Object::OBJECT_ReadMesPointNames(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID, TMesPointRegType AInvTypeRegType,
                                                     qint32 ASampleTypeNumber, QStringList& AINVIDs,
                                                     QStringList& AINVIDNames, TMesPointNameListType AListType) {
  AINVIDNames.clear();
  // The selection must be copied before AINVIDs is cleared, or it would be lost and all points
  // would be listed.
  const QString select = AINVIDs.isEmpty() ? QString() : AINVIDs.first();
  AINVIDs.clear();
  TObjectLOCRegistry object;
  if (!ADatabase.OBJECT_ReadLOCREG(AProjectID, AObjectID, object)) return;
  if (AInvTypeRegType == mprt_LocReg) {
    AINVIDs.append(object.INVID);
    // The simple form is the long name alone; the other list types get INVID, long name and short
    // name separated by tabs.
    AINVIDNames.append(AListType == mponlt_simple ? object.LONGNAME
                                                  : object.INVID + u'\t' + object.LONGNAME + u'\t' + object.SHORTNAME);
    return;
  }
  if (AInvTypeRegType != mprt_FilReg && AInvTypeRegType != mprt_PrbReg) return;
  const bool samples = AInvTypeRegType == mprt_PrbReg;
  const qint32 kind = samples ? 9 : 8;

  QSet<QString> allowed;
  // Type number 0 means samples of all types. For the other register the number has no effect.
  const bool restricted = samples && ASampleTypeNumber != 0;
  if (restricted) {
    allowed = SamplesOfType(*this, ADatabase, AProjectID, AObjectID, ASampleTypeNumber);
    // No sample matches the requested type, so the register need not be read.
    if (allowed.isEmpty()) return;
  }

  TVDOBASDatabase* gw = ADatabase.Gateway();
  QString condition = ADatabase.SQL_GetObjectIDCondition(AProjectID, AObjectID);
  if (!select.isEmpty())
    condition += QStringLiteral(" AND (INVID = ") + VDO_QuoteSQLText(select, gw->ProviderType()) + u')';
  auto rows = TVClass_Table::CreateRoot();
  // Rows are read in RECID order, and the result lists keep that order.
  gw->ReadUnstructuredTableData(gw->VDO_GetPrefixTabName(samples ? QStringLiteral("LOC_PRBREG") : QStringLiteral("LOC_FILREG")),
                                QStringLiteral("*"), condition, QStringLiteral("RECID"), false, *rows,
                                TReadTableContentOptions{rtcoo_ExpandStructure});
  const qint32 fINVID = rows->FindFieldIndex(QStringLiteral("INVID"));
  // Without the INVID column the points could not be identified, so nothing is listed.
  if (rows->GetRecordCount() == 0 || fINVID < 0) return;
  const qint32 fName = rows->FindFieldIndex(QStringLiteral("INVNAME"));
  const qint32 fFrom = rows->FindFieldIndex(QStringLiteral("INVZBEG"));
  const qint32 fTo = rows->FindFieldIndex(QStringLiteral("INVZEND"));

  // Without a depth field of the type the depths keep two decimals and no unit.
  const TVClass_FieldDef* info =
      ADatabase.ObjectTypeDefinitions() ? FindINVZInfoField(*ADatabase.ObjectTypeDefinitions(), object.LOCTYPE, kind)
                                        : nullptr;
  qint32 decimals = 2;
  QString unit;
  if (info) {
    // Decimals and unit symbol are asked for with the same pair of unit systems that
    // PointDepthText converts with, so number, precision and unit belong together.
    decimals = info->GetNumericDisplayDecimals(FieldUnitSystemUnit, CurrentUnitSystemID());
    unit = info->GetFieldUnitSymbol(FieldUnitSystemUnit, CurrentUnitSystemID(), BuildLocalizeUIString, gstr_automatic);
  }
  // A column that was not found reads as empty text, so a missing name or depth leaves a gap in
  // the point name instead of using a negative index.
  auto value = [&](const TVClass_Record* r, qint32 f) { return f < 0 ? QString() : r->GetValue(f).trimmed(); };
  for (qint32 i = 0; i < rows->GetRecordCount(); ++i) {
    const TVClass_Record* r = rows->GetRecord(i);
    const QString invid = value(r, fINVID);
    if (restricted && !allowed.contains(invid)) continue;
    const QString raw = value(r, fName);
    // One- and two-character names that begin with a digit are padded to three places: "7" becomes
    // "007" and "12" becomes "012", while "123" and "B1" stay as they are.
    const QString number = !raw.isEmpty() && raw.at(0).isDigit() && raw.size() < 3
                               ? QString(3 - raw.size(), u'0') + raw
                               : raw;
    // With short name "BK1", number "7", depths 1.5 and 2.25, unit text "m" and a point as
    // separator the name is "BK1 : 007 (1.5 - 2.25m)". The unit follows the second depth only.
    QString name = object.SHORTNAME + QStringLiteral(" : ") + number + QStringLiteral(" (") +
                   PointDepthText(value(r, fFrom), info, decimals) + QStringLiteral(" - ") +
                   PointDepthText(value(r, fTo), info, decimals) + unit + u')';
    // The dictionary form adds the INVID in front and the unpadded name at the end, separated by
    // tabs.
    if (AListType == mponlt_dictionary) name = invid + u'\t' + name + u'\t' + raw;
    AINVIDs.append(invid);
    AINVIDNames.append(name);
  }
}

// One query finds the keys of the matching objects, then each object is loaded on its own. Results
// are appended to AObjects, which owns them: complete objects when AVardokObjectsInResult is set,
// otherwise copies of the class data of their general data. An unknown descriptor or a missing
// result table adds nothing.
void TVClass_DBData_Object::HALDEN_ReadObjects(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                               const QString& ADescriptor,
                                               std::vector<std::unique_ptr<TV_Vardok>>& AObjects,
                                               qint32 AHaldenObjectOpt, const QString& AObjectGUID,
                                               bool AVardokObjectsInResult) {
  if (!ADatabase.ObjectTypeDefinitions() || !ADatabase.ObjectTypeDefinitions()->FindObjectType(ADescriptor)) return;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  if (!gw->VDO_TableExists(gw->VDO_GetPrefixTabName(QStringLiteral("LOC_G1GROOPT")))) return;
  const TVDO_ProviderType provider = gw->ProviderType();
  // The registry's columns are named by the table's fixed prefixed name.
  const QString reg = VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")) + u'.';
  QString where = QStringLiteral("(") + reg + QStringLiteral("LOCTYPE = ") + VDO_QuoteSQLText(ADescriptor, provider) + u')';
  // A given GUID replaces the project condition, so AProjectID is ignored then and the object may
  // come from another project.
  if (!AObjectGUID.isEmpty())
    where += QStringLiteral(" AND (OBJECTGUID = ") + VDO_QuoteSQLText(AObjectGUID, provider) + u')';
  else
    where += QStringLiteral(" AND (") + reg + QStringLiteral("PRJ_ID = ") + VDO_QuoteSQLText(AProjectID, provider) + u')';
  // Option 0 stands for no filter on OBJECTOPT.
  if (AHaldenObjectOpt != 0) where += QStringLiteral(" AND (OBJECTOPT = ") + QString::number(AHaldenObjectOpt) + u')';
  // Only the two key columns are selected; their order fixes the indexes 0 and 1 used below.
  // Sorting by LONGNAME determines the order in which objects are appended.
  const QString sql = QStringLiteral("SELECT ") + reg + QStringLiteral("PRJ_ID, ") + reg + QStringLiteral("LOCID FROM ") +
                      StrBuildLocJoinSQL(ADatabase.SQL_GetTableName(QStringLiteral("LOC_LOCREG")),
                                         ADatabase.SQL_GetTableName(QStringLiteral("LOC_G1GROOPT"))) +
                      QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + reg + QStringLiteral("LONGNAME");
  auto rows = TVClass_Table::CreateRoot();
  gw->ReadUnstructuredTableData(sql, *rows, TReadTableContentOptions{});
  for (qint32 i = 0; i < rows->GetRecordCount(); ++i) {
    const TVClass_Record* row = rows->GetRecord(i);
    const QString project = row->GetValue(0).trimmed();
    bool ok = false;
    const qint32 number = qint32(StrParseFloatOk(row->GetValue(1), ok));
    // A row whose object number cannot be read as a number is skipped, and the remaining rows are
    // still processed.
    if (!ok) continue;
    if (AVardokObjectsInResult) {
      AObjects.push_back(LoadTemporary(*this, ADatabase, project, number, {}));
      continue;
    }
    auto o = LoadTemporary(*this, ADatabase, project, number, MakeTabSet({1}));
    if (const TVClass_Table* t = o->GENDATA_GetVardokClassTable()) {
      // The class data is reached through the temporary object, which is freed at the end of this
      // pass, so the result needs a copy of its own.
      std::unique_ptr<TV_Vardok> copy = t->GetTableClassData()->CreateCopy();
      // The position counts from 1 and includes entries already in the list: with two objects
      // present the next copy gets 3. It must be set before the push, which moves the copy away.
      copy->SortID = qint32(AObjects.size()) + 1;
      AObjects.push_back(std::move(copy));
    }
  }
}
