// WELL_: well design tables, their versions and the measuring points (filters)
// kept in line with the pipe elements. All in memory.

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

namespace {
// INTV holds the version number that ties detail rows to their version, INTCNT the position of a
// version in the register, and INVID the link between a pipe element and its filter.
const QString kINTV = QStringLiteral("INTV");
const QString kINTVNAME = QStringLiteral("INTVNAME");
const QString kINTCNT = QStringLiteral("INTCNT");
const QString kINVID = QStringLiteral("INVID");

// Working table type -> version table type.
constexpr std::pair<int, int> kWorkToVersion[] = {{3, 26}, {4, 27}, {5, 28}, {6, 29}, {7, 30}, {8, 31}, {15, 32}};

// Type 6 gives 29 and type 8 gives 31. A type outside the list gives -1, which
// WELL_UpdateDataFromVersion takes as having nothing to write back.
qint32 VersionTypeOf(qint32 AWorkType) {
  for (const auto& [work, version] : kWorkToVersion)
    if (work == AWorkType) return version;
  return -1;
}

void SetChanged(TVClass_Table* ATable) { ATable->GetTableData()->WasUpdateC = true; }
}  // namespace

bool TVClass_VardokObject::WELL_HasVersions() const {
  const QString ot = ObjectDescriptor();
  // The descriptor is tested first, so an object without a type never reaches the definitions.
  return !ot.isEmpty() && GetVardokObjectDefinitions()->Well_HasVersions(ot);
}

QString TVClass_VardokObject::WELL_GetStmTabDesc() const {
  // With versions, the register of type 26 takes the place of the header table of type 3.
  return TABLES_FindDataStructureDesc(WELL_HasVersions() ? 26 : 3, false);
}

QString TVClass_VardokObject::WELL_GetFILTabDesc() const { return TABLES_FindDataStructureDesc(WELL_GetFILTabType(), false); }

bool TVClass_VardokObject::WELL_HasDesignTables(bool AIgnoreUnvisible) const {
  // Working and version types both count, but the filter types 8 and 31 are not in the list, so a
  // filter table alone does not make a well design.
  for (qint32 t : {3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30})
    if (TABLES_HasDataStructure(t, AIgnoreUnvisible)) return true;
  return false;
}

QString TVClass_VardokObject::WELL_FindWellDesignTableDesc() const {
  // The version register has priority. Otherwise the order of the list decides, with the header
  // table 3 last, so it is chosen only when no detail table exists.
  if (WELL_HasVersions() && TABLES_HasDataStructure(26, false)) return TABLES_FindDataStructureDesc(26, false);
  for (qint32 t : {4, 15, 5, 6, 7, 3})
    if (TABLES_HasDataStructure(t, false)) return TABLES_FindDataStructureDesc(t, false);
  return QString();
}

bool TVClass_VardokObject::WELL_HasData(bool& HasLockedINV) const {
  // Reset first, so the caller gets a defined value even without well data. The pipes are asked
  // only once some table is known to hold data.
  HasLockedINV = false;
  bool has = false;
  for (qint32 t : {4, 15, 5, 6, 7, 3})
    if (TABLES_HasDataInSepzTable(t)) has = true;
  if (has)
    if (const TVClass_Table* pipes = TABLES_FindTableByType(6)) HasLockedINV = pipes->GetTableData()->HasUsedMesINV();
  return has;
}

bool TVClass_VardokObject::WELL_VersionHasMeasurements() const {
  // Reads the working pipe table, so the answer concerns the version now loaded, not all versions.
  const TVClass_Table* pipes = TABLES_FindTableByType(6);
  return pipes && pipes->GetTableData()->HasUsedMesINV();
}

void TVClass_VardokObject::WELL_AddVersionNames(QStringList& List) const {
  const TVClass_Table* reg = WELL_HasVersions() ? TABLES_FindTableByType(26) : nullptr;
  // Builds entries such as "Deepened [2]" from name and version number. A missing register ends
  // the loop before its first pass.
  for (qint32 i = 0; reg && i < reg->GetRecordCount(); ++i)
    List.append(reg->GetRecord(i)->GetValue(kINTVNAME) + QStringLiteral(" [") + reg->GetRecord(i)->GetValue(kINTV) +
                QStringLiteral("]"));
}

qint32 TVClass_VardokObject::WELL_GetVersionByName(const QString& VersionName) const {
  const TVClass_Table* reg = WELL_HasVersions() ? TABLES_FindTableByType(26) : nullptr;
  if (!reg || reg->GetRecordCount() == 0) return -1;
  // An empty name skips the search, and an unknown name runs through it without a hit. Both end at
  // the first register record, so -1 is returned only without versions or with an empty register.
  for (qint32 i = 0; !VersionName.isEmpty() && i < reg->GetRecordCount(); ++i)
    if (reg->GetRecord(i)->GetValue(kINTVNAME) == VersionName) return reg->GetRecord(i)->GetValueInt(kINTV);
  return reg->GetRecord(0)->GetValueInt(kINTV);
}

qint32 TVClass_VardokObject::WELL_GetVersionByRecordCnt(qint32 ARecordNumber) const {
  const TVClass_Table* reg = WELL_HasVersions() ? TABLES_FindTableByType(26) : nullptr;
  const TVClass_Record* r = reg ? reg->FindRecord(ARecordNumber) : nullptr;
  return r ? r->GetValueInt(kINTV) : -1;
}

QString TVClass_VardokObject::WELL_GetVersionNameByDesc(const QString& Descriptor) const {
  // A given text is returned unchanged without checking it against the register; only an empty one
  // is replaced by the name of the first version.
  if (!Descriptor.isEmpty()) return Descriptor;
  const TVClass_Table* reg = TABLES_FindTableByType(26);
  return reg && reg->GetRecordCount() > 0 ? reg->GetRecord(0)->GetValue(kINTVNAME) : QString();
}

bool TVClass_VardokObject::WELL_CanAssignData(const QString& ASourceObjectType) const {
  if (StrSameTextAscii(ObjectDescriptor(), ASourceObjectType)) return true;
  static const QStringList kList = {"SSGKRZV1", "SSGSTDV1", "SSGBENV1", "SSGD4022", "SSGALTLA", "SSGALTLB",
                                    "SSGROHST", "SSGHYDRB", "WWKBRUNN", "NUED4022", "ABDBSEP3"};
  // Different object types are compatible only if both are in the list; one listed type is not
  // enough.
  return kList.contains(ObjectDescriptor(), Qt::CaseInsensitive) && kList.contains(ASourceObjectType, Qt::CaseInsensitive);
}

// Fills one working table with the rows of one version. WELL_LoadVersion calls it for each pair of
// types, WELL_UpdateDataFromVersion again for the filters alone.
void TVClass_VardokObject::WELL_CopyVersionRecords(qint32 AVersion, qint32 AVersionType, qint32 AWorkType) {
  const TVClass_Table* source = TABLES_FindTableByType(AVersionType);
  // This return comes before the working table is cleared or created, so an empty version table
  // leaves it untouched.
  if (!source || source->GetRecordCount() == 0) return;
  TVClass_Table* work = TABLES_FindTableByType(AWorkType);
  if (work)
    work->ClearRecords();
  else {
    TABLES_CreateSpezialTables(AWorkType);
    work = TABLES_FindTableByType(AWorkType);
  }
  if (!work) return;
  const qint32 intv = source->FindFieldIndex(kINTV);
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    const TVClass_Record* r = source->GetRecord(i);
    // The register is copied whole, because the working header table lists all versions; detail
    // tables pass only rows of the wanted version.
    if (AVersionType != 26 && r->GetValueInt(intv) != AVersion) continue;
    TVClass_Record* copy = work->AddRecord(r);
    // The ID comes from the position in the version table, not in the copy: if a version occupies
    // the fourth and fifth rows, its copies get 4 and 5. WELL_UpdateDataFromVersion later finds
    // working pipes by this ID.
    copy->RecordID = i + 1;
  }
  if (work->FindFieldIndex(kINTCNT) >= 0 && work->GetRecordCount() > 1) work->SortByField(1);
  // Runs last, when the rows, their IDs and their order are settled.
  work->GetTableData()->RecordIDs_Create();
}

void TVClass_VardokObject::WELL_LoadVersion(qint32 AVersion) {
  if (!WELL_HasVersions()) return;
  for (const auto& [work, version] : kWorkToVersion) WELL_CopyVersionRecords(AVersion, version, work);
  // Must follow the loop, so that the temporary tables are made after the working tables hold the
  // new version.
  TTABS_CreateTempTableSet(CatT_Piezometer);
}

// Writes an edited working table back into its version table, then brings filters and INVID values
// in line. ASBActTabType is the working type, for example 6 for pipes; AVersionID is the version
// that its rows belong to.
void TVClass_VardokObject::WELL_UpdateDataFromVersion(qint32 AVersionID, qint32 ASBActTabType) {
  if (!WELL_HasVersions()) return;
  qint32 v = AVersionID;
  const qint32 versionType = VersionTypeOf(ASBActTabType);
  if (versionType > 0) {
    TVClass_Table* work = TABLES_FindTableByType(ASBActTabType);
    // An unchanged working table is not written back, so the version table keeps its rows and
    // states.
    if (work && work->STATE_CalculateUpdated()) {
      TVClass_Table* target = TABLES_TableNeeded(versionType);
      if (target) {
        const qint32 intv = target->FindFieldIndex(kINTV);
        // Old rows of the version go first, since the working rows replace them as a whole. For
        // type 3 all rows go, because the working header holds the full register. Counting down
        // keeps the remaining indexes valid after each deletion.
        for (qint32 i = target->GetRecordCount() - 1; i >= 0; --i)
          if (ASBActTabType == 3 || target->GetRecord(i)->GetValueInt(intv) == v) target->DeleteRecord(i);
        for (qint32 i = 0; i < work->GetRecordCount(); ++i) {
          TVClass_Record* copy = target->AddRecord(work->GetRecord(i));
          copy->SetRecordState(trst_update);
          // Header rows bring their own version number, and v follows it into the steps below.
          // Detail rows are stamped with the current version instead.
          if (ASBActTabType == 3)
            v = copy->GetValueInt(intv);
          else
            copy->SetValueInt(intv, v);
        }
        SetChanged(target);
        // The collected IDs belong to the rows just replaced, so they are dropped.
        target->GetTableData()->RecordIDs.clear();
      }
    }
  }
  // Only header and pipe edits can affect filters: WELL_CheckINVIDs copies register fields and
  // pipe depths into them.
  if (ASBActTabType == 3 || ASBActTabType == 6) {
    const QString versionPipes = TABLES_FindDataStructureDesc(29, false);
    if (WELL_CheckINVIDs(versionPipes))
      if (TVClass_Table* filters = TABLES_FindTableByType(31)) {
        SetChanged(filters);
        filters->GetTableData()->RecordIDs.clear();
        // The check worked on the version filters of type 31, so the working filters of type 8 are
        // filled again to show the same state.
        WELL_CopyVersionRecords(v, 31, 8);
      }
    TVClass_Table* work = TABLES_FindTableByType(6);
    const TVClass_Table* version = TABLES_FindTableByType(29);
    if (work && version) {
      const qint32 intv = version->FindFieldIndex(kINTV);
      for (qint32 i = 0; i < version->GetRecordCount(); ++i) {
        const TVClass_Record* r = version->GetRecord(i);
        if (r->GetValueInt(intv) != v) continue;
        // New numbers were assigned in the version pipes only. Without copying them back, the next
        // write-back would replace them with the old empty values, and the points would get new
        // numbers and filters again.
        if (TVClass_Record* w = work->FindRecordByRecordID(r->RecordID)) w->SetValue(kINVID, r->GetValue(kINVID));
      }
    }
  }
}

// Duplicates a version under a new number and returns that number, or -1 if the register, its
// fields or the source version is missing. Nothing has been changed in those cases.
qint32 TVClass_VardokObject::WELL_CopyVersion(qint32 ACurrentVersion) {
  TVClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg || reg->FindFieldIndex(kINTV) < 0 || reg->FindFieldIndex(kINTCNT) < 0) return -1;
  const TVClass_Record* source = reg->FindRecordByInteger(ACurrentVersion, kINTV);
  if (!source) return -1;
  const qint32 n = CATTABS_GetNewVersionNumber(CatT_SaveWellDesign);
  TVClass_Record* copy = reg->AppendObjectRecord();
  // AssignValues takes over the source record, so the ID of the new record is saved before and
  // restored after it to keep the two distinct.
  const qint32 id = copy->RecordID;
  copy->AssignValues(source);
  copy->RecordID = id;
  copy->SetValueInt(reg->FindFieldIndex(kINTV), n);
  // Positions count from zero: with two versions present, the copy becomes the third record and
  // gets 2.
  copy->SetValueInt(reg->FindFieldIndex(kINTCNT), reg->GetRecordCount() - 1);
  SetChanged(reg);
  // Type 31 is left out on purpose of the sequence: copied pipes lose their INVID below, and
  // WELL_CheckINVIDs then creates filters under new numbers.
  for (qint32 type : {27, 28, 29, 30, 32}) {
    TVClass_Table* t = TABLES_FindTableByType(type);
    const qint32 intv = t ? t->FindFieldIndex(kINTV) : -1;
    if (intv < 0) continue;
    // Taken before rows are appended, so the loop covers the original rows and does not run into
    // its own copies.
    const qint32 count = t->GetRecordCount();
    for (qint32 i = 0; i < count; ++i) {
      if (t->GetRecord(i)->GetValueInt(intv) != ACurrentVersion) continue;
      TVClass_Record* c = t->AppendObjectRecord();
      const qint32 cid = c->RecordID;
      c->AssignValues(t->GetRecord(i));
      c->RecordID = cid;
      c->SetValueInt(intv, n);
      if (type == 29) c->SetValue(kINVID, QString());  // new measuring points on the next reconciliation
      SetChanged(t);
    }
  }
  return n;
}

// Removes a version with its detail rows and returns the number of the one before it, which a
// caller can show next. The result is -1 without a usable register and 0 when nothing was deleted.
qint32 TVClass_VardokObject::WELL_DeleteVersion(qint32 AIntV) {
  TVClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg || reg->FindFieldIndex(kINTV) < 0 || reg->FindFieldIndex(kINTCNT) < 0) return -1;
  // Sorting by position makes index - 1 the preceding version, and lets the row index serve as the
  // new position below.
  reg->SortByField(reg->FindFieldIndex(kINTCNT));
  qint32 index = -1;
  reg->FindRecordByInteger(AIntV, kINTV, index);
  // The first version has no predecessor and is kept; a number that is not found leaves by the
  // same path.
  if (index <= 0) return 0;
  const qint32 result = reg->GetRecord(index - 1)->GetValueInt(kINTV);
  reg->DeleteRecord(index);
  // Unlike WELL_CopyVersion this range includes the filters of type 31, which would otherwise
  // remain without their pipes.
  for (qint32 type = 27; type <= 32; ++type) {
    TVClass_Table* t = TABLES_FindTableByType(type);
    const qint32 intv = t ? t->FindFieldIndex(kINTV) : -1;
    if (intv < 0) continue;
    for (qint32 i = t->GetRecordCount() - 1; i >= 0; --i)
      if (t->GetRecord(i)->GetValueInt(intv) == AIntV) t->DeleteRecord(i);
    SetChanged(t);
  }
  const qint32 cnt = reg->FindFieldIndex(kINTCNT);
  // Closes the gap in the positions: from 0, 1, 2, 3 with index 1 deleted, the rows left at 1 and
  // 2 held 2 and 3 and now get 1 and 2.
  for (qint32 i = index; i < reg->GetRecordCount(); ++i) reg->GetRecord(i)->SetValueInt(cnt, i);
  SetChanged(reg);
  return result;
}

// Copies the register fields of a version into a record of another table, limited to field names
// both share. Returns true only if a value really changed.
bool TVClass_VardokObject::WELL_AssignVersionFields(qint32 AIntV, TVClass_Record* ARecord,
                                                    const TVClass_TableStructure* AStructure) {
  const TVClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg || !ARecord || !AStructure) return false;
  const TVClass_Record* source = reg->FindRecordByString(QString::number(AIntV), kINTV);
  if (!source) return false;
  QStringList names;
  // These two are held back so that the target record keeps its own values for them.
  const QStringList exclude = {QStringLiteral("LOCID"), QStringLiteral("RECID")};
  reg->FieldDefs()->GetSameFieldNames(AStructure->FieldDefs(), names, &exclude);
  bool changed = false;
  for (const QString& name : names) {
    const qint32 to = AStructure->FindFieldIndex(name);
    const QString value = source->GetValue(name);
    // Equal values are skipped, so that a repeated call neither marks the record for update nor
    // reports a change.
    if (to >= 0 && ARecord->GetValue(to) != value) {
      ARecord->SetValue(to, value);
      ARecord->SetRecordState(trst_update);
      changed = true;
    }
  }
  return changed;
}

// Reconciles filters with pipes in three passes: numbers of elements that are no longer measuring
// points are removed, each point gets a number and an up-to-date filter, and filters without a
// pipe are deleted. RTDesc may name the working or the version pipes, and the matching filter
// table is used. Returns whether filters changed.
bool TVClass_VardokObject::WELL_CheckINVIDs(const QString& RTDesc) {
  TVClass_Table* pipes = TABLES_FindTable(RTDesc);
  if (!pipes) return false;
  const qint32 pipeType = StructureType(pipes->GetTableStructure());
  if (pipeType != 6 && pipeType != 29) return false;
  const qint32 filterType = pipeType == 6 ? 8 : 31;
  const QString dictionary = pipes->FieldDefs()->GetFieldDictionaryDesc(QStringLiteral("ELCODE"));
  TVClass_Table* filters = TABLES_FindTableByType(filterType);
  if (!filters) {
    TABLES_CreateSpezialTables(filterType);
    filters = TABLES_FindTableByType(filterType);
  }
  if (!filters) return false;
  auto isPoint = [&](const TVClass_Record* r) {
    // The dictionary registration must exist before this runs. Without it no element counts as a
    // measuring point, so the passes would clear every INVID and delete the filters.
    return VardokDictionaryRegistration &&
           VardokDictionaryRegistration->CODEIsMeasurementPointCode(r->GetValue(QStringLiteral("ELCODE")), dictionary);
  };
  bool changed = false;
  for (qint32 i = 0; i < pipes->GetRecordCount(); ++i) {
    TVClass_Record* r = pipes->GetRecord(i);
    const QString invid = r->GetValue(kINVID);
    // Only elements that carry a number without being a measuring point need work here, for
    // instance after their ELCODE was changed.
    if (isPoint(r) || invid.isEmpty()) continue;
    qint32 at = -1;
    if (filters->FindRecordByINVID(invid, at)) {
      filters->DeleteRecord(at);
      changed = true;
    }
    r->SetValue(kINVID, QString());
    r->SetRecordState(trst_update);
  }
  const qint32 intv = filters->FindFieldIndex(kINTV);
  for (qint32 i = 0; i < pipes->GetRecordCount(); ++i) {
    TVClass_Record* r = pipes->GetRecord(i);
    if (!isPoint(r)) continue;
    if (r->GetValue(kINVID).isEmpty()) {
      // The number must be set before the lookup below, which finds or creates the filter by it.
      r->SetValue(kINVID, TABLES_GetNewInvID(pipes));
      r->SetRecordState(trst_update);
    }
    TVClass_Record* f = filters->FindRecordByINVID(r->GetValue(kINVID));
    if (!f) {
      f = filters->AppendObjectRecord();
      f->SetValue(kINVID, r->GetValue(kINVID));
      // Working filters of type 8 belong to the loaded version, so only version filters take the
      // number from their pipe.
      if (filterType == 31 && intv >= 0) f->SetValue(intv, r->GetValue(kINTV));
      changed = true;
    }
    if (WELL_AssignVersionFields(r->GetValueInt(kINTV), f, filters->GetTableStructure())) changed = true;
    // The filter range follows the pipe element: an element from 12 to 15 gives INVZBEG 12 and
    // INVZEND 15.
    if (f->SetValueCheckUpdate(f->FindFieldIndex(QStringLiteral("INVZBEG")), r->GetValue(QStringLiteral("ELBEG"))))
      changed = true;
    if (f->SetValueCheckUpdate(f->FindFieldIndex(QStringLiteral("INVZEND")), r->GetValue(QStringLiteral("ELEND"))))
      changed = true;
  }
  // Catches filters whose pipe was deleted, which the passes over the pipes cannot see. It runs
  // backwards because rows are deleted on the way.
  for (qint32 i = filters->GetRecordCount() - 1; i >= 0; --i)
    if (!pipes->FindRecordByINVID(filters->GetRecord(i)->GetValue(kINVID))) {
      filters->DeleteRecord(i);
      changed = true;
    }
  if (changed) SetChanged(filters);
  // Speaks for the filter table only; altered pipes are marked through their record state.
  return changed;
}

bool TVClass_VardokObject::WELL_FindFilterByInvID(const QString& SearchInvID, TVClass_Record*& AnFilDS,
                                                  TVClass_TableStructure*& FilTabDef) const {
  // Both outputs are cleared first. On false, FilTabDef may still be set, when the table exists
  // but has no such record.
  AnFilDS = nullptr;
  FilTabDef = nullptr;
  const TVClass_Table* t = TABLES_FindWellTableByType(31);
  if (!t) return false;
  FilTabDef = t->GetTableStructure();
  AnFilDS = t->FindRecordByString(SearchInvID, kINVID);
  return AnFilDS != nullptr;
}

// Tells whether the import object contains all measuring points of this object. Without own points
// there is nothing to lose, so the answer is true.
bool TVClass_VardokObject::WELL_CheckFilters(TVClass_VardokObject* ImportObject) {
  QStringList own;
  INVID_PrepareINVIDs(WELL_GetFILTabType(), own);
  if (own.isEmpty()) return true;
  QStringList other;
  ImportObject->INVID_PrepareINVIDs(ImportObject->WELL_GetFILTabType(), other);
  // The foreign numbers are first rewritten to this project and object; otherwise equal points
  // would not compare as equal.
  INVID_ListChangeObject(other, ProjectID(), ObjectID());
  for (const QString& invid : own)
    if (!other.contains(invid)) return false;
  return true;
}

// Returns a separate copy owned by the caller, with the version number emptied in every row; the
// source table stays unchanged.
std::unique_ptr<TVClass_Table> TVClass_VardokObject::WELL_CreateFILREGTable(const TVClass_Table* SourceTable) const {
  auto copy = TVClass_Table::CreateRuntime(const_cast<TVClass_VardokObject*>(this));
  copy->AssignClass(SourceTable);
  const qint32 intv = copy->FindFieldIndex(kINTV);
  for (qint32 i = 0; i < copy->GetRecordCount(); ++i) {
    TVClass_Record* r = copy->GetRecord(i);
    if (intv >= 0) r->SetValue(intv, QString());
    r->ValuesOffsetFieldIndex(-1);
  }
  return copy;
}

namespace {

// Coded well fields whose codes differ between SEP3 boreholes and other objects:
// a SEP3 object keeps the code, others its long text.
struct TWellSEP3Field {
  qint32 TableType;
  const char* Field;
  const char* Dictionary;
};
// Only tables of types 4 and 6 have entries; WELL_AssignData tests for the same two types, so a
// new type must be added there as well.
constexpr TWellSEP3Field kWellSEP3Fields[] = {
    {4, "BLVERF", "S3ASBBV"},
    {4, "BLWERK", "S3ASBBW"},
    {6, "ELMAT", "S3ASBRM"},
};

void TranslateSEP3WellCodes(const TVClass_Table* ASource, TVClass_Table* ACopy, qint32 ATableType,
                            bool ASourceIsSEP3) {
  // Rows are paired by position, so different row counts would put codes into the wrong records.
  if (!ASource || !ACopy || ASource->GetRecordCount() != ACopy->GetRecordCount()) return;
  for (const TWellSEP3Field& f : kWellSEP3Fields) {
    if (f.TableType != ATableType) continue;
    const TVClass_Dictionary* dictionary =
        VardokDictionaryRegistration
            ? VardokDictionaryRegistration->GetDictionaryByDescriptor(QString::fromLatin1(f.Dictionary))
            : nullptr;
    const qint32 from = ASource->FindFieldIndex(QString::fromLatin1(f.Field));
    const qint32 to = ACopy->FindFieldIndex(QString::fromLatin1(f.Field));
    // Skips just this field when its dictionary or either column is missing; the others are still
    // translated.
    if (!dictionary || from < 0 || to < 0) continue;
    for (qint32 i = 0; i < ASource->GetRecordCount(); ++i) {
      const QString value = ASource->GetRecord(i)->GetValue(from);
      // A SEP3 source holds codes, which become long texts; any other source holds long texts,
      // which become codes. The value is read from the source, so what the plain copy wrote before
      // does not matter.
      ACopy->GetRecord(i)->SetValue(to, ASourceIsSEP3 ? dictionary->SEARCH_DefaultLong(value, false)
                                                      : dictionary->SEARCH_CodeStringByDefaultLong(value, false));
    }
  }
}

}  // namespace

void TVClass_VardokObject::WELL_AssignData(TVClass_VardokObject* SourceObject) {
  // Codes need translating only if exactly one of the two objects is SEP3.
  const bool translateSEP3 = IsSEP3() != SourceObject->IsSEP3();
  for (qint32 type : {3, 4, 5, 6, 7, 8, 15}) {
    // Cleared before the source is examined, so a table the source lacks ends up empty instead of
    // keeping rows of the old design.
    if (TVClass_Table* own = TABLES_FindTableByType(type)) own->ClearRecords();
    const TVClass_Table* source = SourceObject->TABLES_FindTableByType(type);
    const QString ownDesc = TABLES_FindDataStructureDesc(type, false);
    if (!source || ownDesc.isEmpty()) continue;
    TABLES_AssignDataByFieldName(SourceObject, source->TableDescriptor(), ownDesc, nullptr);
    TVClass_Table* own = TABLES_FindTable(ownDesc);
    if (!own) continue;
    own->Edit_AfterRecordsDuplicate();
    // Must come after the assignment by field name, which creates the rows that are overwritten
    // here.
    if (translateSEP3 && (type == 4 || type == 6)) TranslateSEP3WellCodes(source, own, type, SourceObject->IsSEP3());
  }
  // Follows the loop because the filters and pipes must both have been copied before their numbers
  // are changed to this object.
  INVID_ChangeASBINVID(ProjectID(), ObjectID());
  TTABS_CreateTempTableSet(CatT_Piezometer);
}
