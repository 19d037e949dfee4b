// INVID_ and TRC_: investigation identifiers of the object and its measuring points.

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/collection_queries.h"
#include "model/tables/field_defs.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

namespace {

// An INVID has fixed positions: a number that does not fit its width would shift
// every later part, so it is refused rather than written.
void CheckInvidNumber(qint64 ANumber, qint32 AWidth, const char* AWhat) {
  // Width 4 allows up to 9999 and any other width is treated as three digits, so 999 passes and
  // 1000 throws. Negative numbers are refused too, because a minus sign would take up a digit
  // position.
  const qint64 limit = AWidth == 4 ? 9999 : 999;
  if (ANumber < 0 || ANumber > limit)
    throw EVardokError::CreateResFmt(
        2000, {QStringLiteral("The %1 %2 does not fit into an INVID (0 to %3)")
                   .arg(QLatin1String(AWhat), QString::number(ANumber), QString::number(limit))});
}

// Builds the leading part of an INVID, for example "ABC123" and 42 give "ABC1230042". The project
// ID goes in unchecked. The cuts at positions 6, 10 and 13 elsewhere in these methods rely on it
// being six characters long.
QString ObjectPart(const QString& AProjectID, qint64 AObjectNumber) {
  CheckInvidNumber(AObjectNumber, 4, "object number");
  return AProjectID + StrFormatIntZeroPad(AObjectNumber, 4);
}

}  // namespace

// The fallback is three characters long, like a real type, so that the point number behind it
// stays at position 13.
QString TVClass_VardokObject::INVID_GetLocationInvType() const {
  const TVClass_TableStructure* s = TABLES_FindGenDataStructure();
  return s ? s->Description()->Tab_InvestigationType() : QStringLiteral("???");
}

// Unlike the location variant, a missing structure gives an empty string here, which a caller can
// tell from a real type.
QString TVClass_VardokObject::INVID_GetTableInvType(qint32 ATableType) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(ATableType, false);
  return s ? s->Description()->Tab_InvestigationType() : QString();
}

// Point number 000 stands for the object itself. TABLES_GetNewInvID starts at 001, so a measuring
// point does not get this number.
QString TVClass_VardokObject::INVID_GetLocationINVID() const {
  return ObjectPart(ProjectID(), ObjectID()) + INVID_GetLocationInvType() + QStringLiteral("000");
}

// Takes the highest point number in the table plus one, not the record count. With 001 and 004
// present the result ends in 005, so gaps left by deleted points are not refilled and no existing
// number is repeated. An empty table gives 001.
QString TVClass_VardokObject::TABLES_GetNewInvID(const TVClass_Table* Table, qint32 InvFieldNr) const {
  qint32 highest = 0;
  for (qint32 i = 0; i < Table->GetRecordCount(); ++i)
    highest = qMax(highest, StrParseInt(Table->GetRecord(i)->GetValue(InvFieldNr).mid(13, 3)));
  QString type = Table->GetTableStructure()->Description()->Tab_InvestigationType();
  type = type.size() < 3 ? QStringLiteral("???") : type.left(3);
  // With 999 already taken the next number would be 1000, so this throws before an identifier is
  // built.
  CheckInvidNumber(qint64(highest) + 1, 3, "point number");
  return ObjectPart(ProjectID(), ObjectID()) + type + StrFormatIntZeroPad(highest + 1, 3);
}

QString TVClass_VardokObject::TABLES_GetNewInvID(const TVClass_Table* Table) const {
  return TABLES_GetNewInvID(Table, Table->FindFieldIndex(QStringLiteral("INVID")));
}

// True means that AINVID is usable. A record whose INVID is not 16 characters long returns false
// but still leaves its text in AINVID, so callers must go by the result and not by the string
// being empty.
bool TVClass_VardokObject::TABLES_GetInvIdByRecId(qint32 SpezTab, qint32 RecID, QString& AINVID) const {
  AINVID.clear();
  // Type 1 is the object itself. Its INVID comes from the parameters, RecID is ignored and the
  // length is not checked.
  if (SpezTab == 1) {
    AINVID = GetParams()->INVID();
    return true;
  }
  const TVClass_Table* t = TABLES_FindTableByType(SpezTab);
  const TVClass_Record* r = t ? t->FindRecordByRecordID(RecID) : nullptr;
  if (!r) return false;
  AINVID = r->GetValue(QStringLiteral("INVID"));
  return AINVID.size() == 16;
}

// APosition counts from 1 while records count from 0, so position 3 reads record 2. For type 1 the
// position has no effect. Other types than those tested here, and positions without a record, give
// an empty string.
QString TVClass_VardokObject::INVID_GetINVIDByDataSourcePosition(qint32 ADataSourceType, qint32 APosition) {
  if (ADataSourceType == 1) return GetParams()->INVID();
  if (ADataSourceType != 8 && ADataSourceType != 9 && ADataSourceType != 31) return QString();
  const TVClass_Table* t = TABLES_FindTableByType(ADataSourceType);
  const TVClass_Record* r = t ? t->FindRecord(APosition - 1) : nullptr;
  return r ? r->GetValue(QStringLiteral("INVID")) : QString();
}

QString TVClass_VardokObject::INVID_GetLongNameByDataSourcePosition(qint32 ADataSourceType, qint32 APosition) {
  const QString invid = INVID_GetINVIDByDataSourcePosition(ADataSourceType, APosition);
  return invid.isEmpty() ? QString() : INVID_GetLongName(invid);
}

// Starts with the object's long name and replaces it when a filter or sample carries the INVID, so
// an unknown identifier still yields the object's name. Samples are looked up last and win if both
// tables match.
QString TVClass_VardokObject::INVID_GetLongName(const QString& AINVID) {
  QString result = GENDATA_GetLongName();
  if (AINVID == GetParams()->INVID()) return result;
  // Gives the form "name (begin - end)", for example "P1 (2.00 - 4.00)", with the values as they
  // are stored.
  auto describe = [](const TVClass_Record* r) {
    return r->GetValue(QStringLiteral("INVNAME")) + QStringLiteral(" (") + r->GetValue(QStringLiteral("INVZBEG")) +
           QStringLiteral(" - ") + r->GetValue(QStringLiteral("INVZEND")) + QStringLiteral(")");
  };
  TVClass_Record* filter = nullptr;
  TVClass_TableStructure* s = nullptr;
  if (WELL_FindFilterByInvID(AINVID, filter, s)) result = describe(filter);
  if (const TVClass_Table* samples = TABLES_FindTableByType(9))
    if (const TVClass_Record* r = samples->FindRecordByINVID(AINVID)) result = describe(r);
  return result;
}

// Appends one "name, tab, [INVID]" line per entry and keeps what the list already holds. 1 selects
// the object, 2 its filters and 3 the samples; other values add nothing.
void TVClass_VardokObject::INVID_GetInvIDList(qint32 AWhatInvs, QStringList& AInvIDList) {
  auto line = [](const QString& name, const QString& invid) {
    return name + QStringLiteral("\t[") + invid + QStringLiteral("]");
  };
  if (AWhatInvs == 1) {
    AInvIDList.append(line(GENDATA_GetLongName(), GetParams()->INVID()));
    return;
  }
  const qint32 type = AWhatInvs == 2 ? WELL_GetFILTabType() : AWhatInvs == 3 ? 9 : -1;
  const TVClass_Table* t = type > 0 ? TABLES_FindTableByType(type) : nullptr;
  // The table pointer is tested in the loop condition, so an unknown selection or a missing table
  // just ends the loop.
  for (qint32 i = 0; t && i < t->GetRecordCount(); ++i) {
    const QString invid = t->GetRecord(i)->GetValue(QStringLiteral("INVID"));
    AInvIDList.append(line(INVID_GetLongName(invid), invid));
  }
}

namespace {

// The points of one type that pass the filters, each with its record (nil for the
// object itself).
void PreparePoints(TVClass_VardokObject* AObject, qint32 AINVIDType, const QString& AFrameINVID,
                   const QString& AINVArten, const QString& FieldName, bool AINVArtenExcl,
                   const QString& AOptionalSelection, TVardokStringList& AList) {
  // Type 8 is a request for the object's own filter table type. What it resolves to must still be
  // 8, 9 or 31 to get past the type check further down.
  const qint32 type = AINVIDType == 8 ? AObject->WELL_GetFILTabType() : AINVIDType;
  const TVClass_TableStructure* s = AObject->TABLES_FindDataStructure(type, false);
  const TVClass_Table* t = AObject->TABLES_FindTableByType(type);
  // The object itself needs a structure but no table, hence the exception for type 1.
  if (!s || (type != 1 && (!t || t->GetRecordCount() == 0))) return;
  // Entries are trimmed and blanks dropped, so "A, B,," yields A and B.
  QStringList kinds;
  for (const QString& k : AINVArten.split(u',', Qt::SkipEmptyParts))
    if (!k.trimmed().isEmpty()) kinds.append(k.trimmed());
  // An empty AINVArten lets everything through. The test is on the raw argument, not on kinds: a
  // text of commas alone passes nothing as an inclusion list and everything as an exclusion list.
  // Comparison is exact, including case.
  auto passesKind = [&](const QString& value) {
    if (AINVArten.isEmpty()) return true;
    const bool listed = kinds.contains(value);
    return AINVArtenExcl ? !listed : listed;
  };
  if (type == 1) {
    const QString own = AObject->GetParams()->INVID();
    if (!AFrameINVID.isEmpty() && AFrameINVID != own) return;
    // For the object the kind is tested only when a field is named, as there is no primary sign
    // field to fall back on here. AOptionalSelection is not applied to it.
    if (!FieldName.isEmpty() && !passesKind(AObject->GENDATA_GetFieldContent(FieldName))) return;
    AList.Add(own);
    return;
  }
  if (type != 8 && type != 9 && type != 31) return;
  const qint32 inv = s->FindFieldIndex(QStringLiteral("INVID"));
  // Without a field name the kind is read from the first primary sign field of the table.
  const qint32 kindField = FieldName.isEmpty() ? s->FieldDefs()->GetFirstPrimarySignField() : s->FindFieldIndex(FieldName);
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
    TVClass_Record* r = t->GetRecord(i);
    const QString invid = r->GetValue(inv);
    // Points without an INVID cannot be addressed and are left out. A given frame INVID narrows
    // the result to the exact match.
    if (invid.isEmpty() || (!AFrameINVID.isEmpty() && AFrameINVID != invid)) continue;
    if (!passesKind(r->GetValue(kindField))) continue;
    if (!AOptionalSelection.isEmpty() && !EvaluateRecordCondition(AOptionalSelection, r, s->FieldDefs())) continue;
    AList.Add(invid, r);
  }
}

}  // namespace

void TVClass_VardokObject::INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID,
                                               const QString& AINVArten, const QString& FieldName,
                                               bool AINVArtenExcl, const QString& AOptionalSelection,
                                               QStringList& AINVIDList) {
  // The records are needed only while collecting; this overload passes on the identifiers and
  // appends them to the caller's list.
  TVardokStringList points;
  PreparePoints(this, AINVIDType, AFrameINVID, AINVArten, FieldName, AINVArtenExcl, AOptionalSelection, points);
  AINVIDList.append(points.Lines());
}

void TVClass_VardokObject::INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID,
                                               const QString& AINVArten, const QString& FieldName,
                                               bool AINVArtenExcl, TVardokStringList& AINVIDList) {
  // This overload hands out the table's records with the identifiers and applies no selection
  // condition.
  PreparePoints(this, AINVIDType, AFrameINVID, AINVArten, FieldName, AINVArtenExcl, QString(), AINVIDList);
}

void TVClass_VardokObject::INVID_PrepareINVIDs(qint32 AINVIDType, QStringList& AINVIDList) {
  INVID_PrepareINVIDs(AINVIDType, QString(), QString(), QString(), false, QString(), AINVIDList);
}

// Swaps the first ten characters and keeps type and point number: "ABC1230042XYZ003" moved to
// "DEF456" and 7 becomes "DEF4560007XYZ003". An identifier of ten characters or fewer has nothing
// to keep and yields the new object part alone.
QString TVClass_VardokObject::INVID_ChangeObject(const QString& AINVID, const QString& ANewPRJID, qint32 ANewLOCID) {
  return ObjectPart(ANewPRJID, ANewLOCID) + AINVID.mid(10, 6);
}

QString TVClass_VardokObject::INVID_ChangeObject(const QString& AINVID) const {
  return INVID_ChangeObject(AINVID, ProjectID(), ObjectID());
}

void TVClass_VardokObject::INVID_ListChangeObject(QStringList& AINVIDs, const QString& ANewPRJID, qint32 ANewLOCID) {
  // The same number is checked for every entry, so one that is out of range throws at the first
  // entry, before any text is replaced.
  for (QString& line : AINVIDs) line = INVID_ChangeObject(line, ANewPRJID, ANewLOCID);
}

// ANewLOCID -1 keeps the current object number, and an empty ANewINVT takes the type from the
// table's description. The type is inserted as it is and must have three characters to keep the
// point number in its place.
void TVClass_VardokObject::INVID_ChangeTableINVID(qint32 ASpezTab, const QString& ANewPRJID, const QString& ANewINVT,
                                                  qint32 ANewLOCID) {
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(ASpezTab)) {
    TVClass_Table* t = GetDataTables()->FindTableByDescriptor(StructureDesc(s));
    if (!t) continue;
    const QString prefix = ObjectPart(ANewPRJID, ANewLOCID == -1 ? ObjectID() : ANewLOCID) +
                           (ANewINVT.isEmpty() ? s->Description()->Tab_InvestigationType() : ANewINVT);
    const qint32 f = t->FindFieldIndex(QStringLiteral("INVID"));
    for (qint32 i = 0; f >= 0 && i < t->GetRecordCount(); ++i) {
      TVClass_Record* r = t->GetRecord(i);
      const QString old = r->GetValue(f);
      // Points without an identifier stay that way; otherwise they would get a prefix with no
      // point number.
      if (old.isEmpty()) continue;
      r->SetValue(f, prefix + old.mid(13, 3));
      // Record state and table flag are both set, and just for records that were rewritten.
      r->SetRecordState(trst_update);
      t->GetTableData()->WasUpdateC = true;
    }
  }
}

void TVClass_VardokObject::INVID_ChangeASBINVID(const QString& ANewPRJID, qint32 ANewLOCID) {
  for (qint32 type : {6, 8, 29, 31}) INVID_ChangeTableINVID(type, ANewPRJID, QString(), ANewLOCID);
}

void TVClass_VardokObject::INVID_ChangePRBINVID(const QString& ANewPRJID, qint32 ANewLOCID) {
  INVID_ChangeTableINVID(9, ANewPRJID, QString(), ANewLOCID);
}

void TVClass_VardokObject::INVID_ChangeINVID(const QString& ANewPRJID, qint32 ANewLOCID) {
  TVClass_VardokObjectParams* p = GetParams();
  // Checked before the first setter, so that a number that does not fit throws while parameters
  // and tables are still unchanged.
  if (ANewLOCID != -1) CheckInvidNumber(ANewLOCID, 4, "object number");
  p->SetProjectID(ANewPRJID);
  if (ANewLOCID != -1) p->SetLocationID(quint32(ANewLOCID));
  // Must follow the setters above, because the identifier is rebuilt from the object's current
  // project and number.
  p->SetINVID(INVID_GetLocationINVID());
  INVID_ChangeASBINVID(ANewPRJID, ANewLOCID);
  INVID_ChangePRBINVID(ANewPRJID, ANewLOCID);
}

// Field 2 gets a new project and object number and keeps type and point. Field 3 gets just the new
// project: "ABC1230042XYZ003" becomes "DEF4560042XYZ003". Here -1 does not mean "keep the number";
// it throws as soon as a filled field 2 is met.
void TVClass_VardokObject::INVID_ChangeLinks(const QString& ANewPrjID, qint32 ANewLocID) {
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(12)) {
    TVClass_Table* t = GetDataTables()->FindTableByDescriptor(StructureDesc(s));
    for (qint32 i = 0; t && i < t->GetRecordCount(); ++i) {
      TVClass_Record* r = t->GetRecord(i);
      if (!r->GetValue(2).isEmpty()) r->SetValue(2, ObjectPart(ANewPrjID, ANewLocID) + r->GetValue(2).mid(10, 6));
      if (!r->GetValue(3).isEmpty()) r->SetValue(3, ANewPrjID + r->GetValue(3).mid(6, 10));
    }
  }
}

// Falls back to the object's own language ID when the descriptor leads to no structure.
qint32 TVClass_VardokObject::TRC_GetDrvNumb(const QString& TabDesc) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  return s ? s->Description()->Tab_Language() : GetLanguageID();
}

qint32 TVClass_VardokObject::TRC_GetPRBDrvNumb() const { return TRC_GetDrvNumb(TABLES_FindDataStructureDesc(9, false)); }

qint32 TVClass_VardokObject::TRC_GetASBDrvNumb() const { return TRC_GetDrvNumb(WELL_FindWellDesignTableDesc()); }
