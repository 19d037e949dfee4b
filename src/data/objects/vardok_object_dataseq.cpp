// DATASEQ_: the data-sequence register (table type 10), the value table (type 11)
// and one version table per sequence ("SOND" + number).

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "core/name_value_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

namespace {
// New register rows are filled through these names, whereas the readers below use fixed positions:
// 2 for the sequence number and 3 for the name. The register structure has to keep both in step.
// In the value tables position 3 is the depth and 4 the value.
const QString kSNDID = QStringLiteral("SNDID");
const QString kSNDNAME = QStringLiteral("SNDNAME");

// The family follows from the name's prefix alone, compared with case. Names with neither prefix
// form the sndlt_pcpt family.
bool InFamily(const QString& AName, TSVO_SndListType AType) {
  const bool dp = AName.startsWith(QLatin1String("_DP"));
  const bool vds = AName.startsWith(QLatin1String("_VDS"));
  switch (AType) {
    case sndlt_all: return true;
    case sndlt_pcpt: return !dp && !vds;
    case sndlt_dp: return dp;
    case sndlt_vds: return vds;
  }
  return false;
}
}  // namespace

TVClass_Table* TVClass_VardokObject::DATASEQ_RegisterTable() const { return TABLES_FindTableByType(10); }

// Compares names without regard to case and takes the first hit. The register stores only the
// version number, so the descriptor is built from it; on false SeriesDesc is empty.
bool TVClass_VardokObject::DATASEQ_IsRegistered(const QString& DSName, QString& SeriesDesc) const {
  SeriesDesc.clear();
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  if (DSName.isEmpty() || !reg) return false;
  for (qint32 i = 0; i < reg->GetRecordCount(); ++i) {
    const TVClass_Record* r = reg->GetRecord(i);
    if (r->GetValue(3).compare(DSName, Qt::CaseInsensitive) == 0) {
      SeriesDesc = CATTABS_GetTableDescriptor(CatT_DataSequence, r->GetValueInt(2));
      return true;
    }
  }
  return false;
}

bool TVClass_VardokObject::DATASEQ_IsRegistered(const QString& DSName) const {
  QString desc;
  return DATASEQ_IsRegistered(DSName, desc);
}

// Can return null for a registered name too, when its version table is not in the temporary set. A
// name of blanks is treated like an empty one.
TVClass_Table* TVClass_VardokObject::DATASEQ_FindTableByName(const QString& ASondiName) const {
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  if (ASondiName.trimmed().isEmpty() || !reg) return nullptr;
  for (qint32 i = 0; i < reg->GetRecordCount(); ++i) {
    const TVClass_Record* r = reg->GetRecord(i);
    if (r->GetValue(3).compare(ASondiName, Qt::CaseInsensitive) == 0)
      return TTABS_FindTempTable(CatT_DataSequence, r->GetValueInt(2));
  }
  return nullptr;
}

TVClass_Table* TVClass_VardokObject::DATASEQ_GetTable(const QString& TabDesc) const {
  return TTABS_FindTempTable(CatT_DataSequence, TabDesc);
}

TVClass_Table* TVClass_VardokObject::DATASEQ_GetTable(qint32 ID) const { return TTABS_FindTempTable(CatT_DataSequence, ID); }

// The descriptor is reduced to its version number, which is the key that links a sequence table to
// its register row.
TVClass_Record* TVClass_VardokObject::DATASEQ_ReturnSndRegRecord(const QString& TabDesc) const {
  return CATTABS_GetMasterRecordByVersion(CatT_DataSequence, CATTABS_GetTableVersion(TabDesc));
}

QString TVClass_VardokObject::DATASEQ_GetFirstName() const {
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  return reg && reg->GetRecordCount() > 0 ? reg->GetRecord(0)->GetValue(3) : QString();
}

// When several rows share the depth, the first one with a value wins. If all of them are empty,
// the last one is returned, and null if the depth or the table is missing.
TVClass_Record* TVClass_VardokObject::DATASEQ_GetRecordByLG(const TVClass_Table* Table, double LG) {
  TVClass_Record* last = nullptr;
  for (qint32 i = 0; Table && i < Table->GetRecordCount(); ++i) {
    TVClass_Record* r = Table->GetRecord(i);
    if (CompareReals(r->GetValueReal(3), LG) != 0) continue;
    if (!r->GetValue(4).isEmpty()) return r;
    last = r;
  }
  return last;
}

// Needs a loaded register table and gives -1 without one, unlike DATASEQ_GetNamesDictionary, which
// asks the structure and so works before any table exists.
qint32 TVClass_VardokObject::DATASEQ_GetStrucSNDNAMELength() const {
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  const TVClass_FieldDef* f = reg ? reg->FieldDefs()->FindFieldDef(kSNDNAME) : nullptr;
  return f ? f->Field_Len() : -1;
}

QString TVClass_VardokObject::DATASEQ_GetNamesDictionary() const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(10, false);
  return s ? s->FieldDefs()->GetFieldDictionaryDesc(kSNDNAME) : QString();
}

// Cuts six characters after a "_DP" start and five after a "_VDS" start: "_DP01_Cone" and
// "_VDS_Cone" both become "Cone". The second test sees the result of the first, so a name carrying
// both prefixes loses both.
QString TVClass_VardokObject::DATASEQ_MakeSimpleSNDNAME(const QString& AName) {
  QString name = AName.startsWith(QLatin1String("_DP")) ? AName.mid(6) : AName;
  if (name.startsWith(QLatin1String("_VDS"))) name = name.mid(5);
  return name;
}

void TVClass_VardokObject::DATASEQ_AddNames(QStringList& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                                            TSVO_SndListType ASndListType) const {
  AList.clear();
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  for (qint32 i = 0; reg && i < reg->GetRecordCount(); ++i) {
    const TVClass_Record* r = reg->GetRecord(i);
    QString name = r->GetValue(3);
    if (!InFamily(name, ASndListType)) continue;
    // Different _DP names can shrink to the same text: "_DP01_qc" and "_DP02_qc" both give "qc".
    // Only the first is listed, and a descriptor shown in brackets is that of the first. Reduced
    // _VDS names are not checked for repeats.
    if (AReduceNames && ASndListType == sndlt_dp) {
      name = name.mid(6);
      if (StrListIndexOfCaption(AList, name, true) >= 0) continue;
    } else if (AReduceNames && ASndListType == sndlt_vds) {
      name = name.mid(5);
    }
    if (ANamesOnly)
      AList.append(name);
    else
      AList.append(name + (AWithTabs ? QStringLiteral("\t") : QStringLiteral(" ")) + QStringLiteral("[") +
                   CATTABS_GetTableDescriptor(CatT_DataSequence, r->GetValueInt(2)) + QStringLiteral("]"));
  }
}

// Appends without looking for an existing entry of that name; DATASEQ_CheckRegister and
// DATASEQ_CreateNew test this before they get here. Both structures, 10 for the register and 11
// for the values, must exist in the object type, while the register table itself is created on
// first use.
bool TVClass_VardokObject::DATASEQ_Register(const QString& ADesc, const QString& AName) {
  if (!TABLES_HasDataStructure(11, false) || !TABLES_HasDataStructure(10, false)) return false;
  TVClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) reg = TABLES_CreateObjectTable(TABLES_FindDataStructure(10, false));
  if (!reg) return false;
  TVClass_Record* r = reg->AppendObjectRecord();
  r->SetValueInt(reg->FindFieldIndex(kSNDID), CATTABS_GetTableVersion(ADesc));
  r->SetValue(reg->FindFieldIndex(kSNDNAME), AName);
  DATASEQ_SetPardescTypeGUID(AName, reg->GetTableStructure(), r);
  reg->GetTableData()->WasUpdateC = true;
  return true;
}

bool TVClass_VardokObject::DATASEQ_CheckRegister(const QString& ADesc, const QString& AName) {
  return DATASEQ_IsRegistered(AName) || DATASEQ_Register(ADesc, AName);
}

// Derives type GUID and parameter description from the sequence name. The record stays as it is
// when the structure has no TYPEGUID field or the object type has no sequence types.
void TVClass_VardokObject::DATASEQ_SetPardescTypeGUID(const QString& ASNDName,
                                                      const TVClass_TableStructure* ATableStructure,
                                                      TVClass_Record* ARecord) const {
  const qint32 typeGuid = ATableStructure->FindFieldIndex(QStringLiteral("TYPEGUID"));
  if (typeGuid < 0) return;
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  const TVClass_DataSequenceTypesHolder* holder =
      system ? system->GetDataSequenceTypesHolder(ObjectDescriptor()) : nullptr;
  if (!holder) return;
  // For a G1 holder both fields are written or neither: a missing PARDESC leaves before TYPEGUID
  // is set.
  if (holder->IsG1()) {
    const qint32 pardesc = ATableStructure->FindFieldIndex(QStringLiteral("PARDESC"));
    if (pardesc < 0) return;
    ARecord->SetValue(pardesc, holder->FindParDescBySNDName(ASNDName));
  }
  ARecord->SetValue(typeGuid, holder->FindDSTypeGUIDBySNDName(ASNDName));
}

// Registers first and then supplies the table. A table already present for this version is reused,
// but emptied, so callers get no old rows.
TVClass_Table* TVClass_VardokObject::DATASEQ_CreateDataTable(const QString& ADesc, const QString& AName) {
  if (!TABLES_HasDataStructure(11, false) || !DATASEQ_Register(ADesc, AName)) return nullptr;
  const qint32 id = CATTABS_GetTableVersion(ADesc);
  if (TVClass_Table* t = TTABS_FindTempTable(CatT_DataSequence, id)) {
    t->ClearRecords();
    return t;
  }
  return TTABS_AddTempTable(CatT_DataSequence, id, AName);
}

// Refuses a name that is already registered, where DATASEQ_TableNeeded hands back the existing
// table with its rows.
TVClass_Table* TVClass_VardokObject::DATASEQ_CreateNew(const QString& AName) {
  if (DATASEQ_IsRegistered(AName)) throw EVardokError::CreateResFmt(2081, {AName});
  return DATASEQ_CreateDataTable(CATTABS_GetNewVersionDescriptor(CatT_DataSequence), AName);
}

TVClass_Table* TVClass_VardokObject::DATASEQ_TableNeeded(const QString& SndName) {
  if (TVClass_Table* t = DATASEQ_FindTableByName(SndName)) return t;
  return DATASEQ_CreateDataTable(CATTABS_GetNewVersionDescriptor(CatT_DataSequence), SndName);
}

// The version number stays the same, so the values remain attached to the sequence. Type GUID and
// description depend on the name and therefore have to be derived again.
void TVClass_VardokObject::DATASEQ_RenameSndTable(const QString& ALTDesc, const QString& ALTName) {
  TVClass_Record* r = DATASEQ_ReturnSndRegRecord(ALTDesc);
  if (!r) return;
  TVClass_Table* reg = DATASEQ_RegisterTable();
  r->SetValue(3, ALTName);
  DATASEQ_SetPardescTypeGUID(ALTName, reg->GetTableStructure(), r);
  r->SetRecordState(trst_update);
  reg->GetTableData()->WasUpdateC = true;
}

void TVClass_VardokObject::DATASEQ_DeleteSndTable(const QString& ALTDesc) {
  TVClass_Table* reg = DATASEQ_RegisterTable();
  if (!reg) return;
  const qint32 id = CATTABS_GetTableVersion(ALTDesc);
  qint32 index = -1;
  if (CATTABS_GetMasterRecordByVersion(CatT_DataSequence, id, index)) {
    reg->DeleteRecord(index);
    reg->GetTableData()->WasUpdateC = true;
  }
  // The value tables are only emptied and stay in the set. This also happens when no register row
  // was found for the version.
  if (TVClass_Tables* set = CategorieTables(CatT_DataSequence))
    for (qint32 i = 0; i < set->Count(); ++i)
      if (CATTABS_GetTableVersion(set->Table(i)->TableDescriptor()) == id) set->Table(i)->ClearRecords();
}

void TVClass_VardokObject::DATASEQ_DeleteEmptySndTables() {
  TVClass_Table* reg = DATASEQ_RegisterTable();
  for (qint32 i = 0; reg && i < reg->GetRecordCount();) {
    const qint32 id = reg->GetRecord(i)->GetValueInt(2);
    const TVClass_Table* t = TTABS_FindTempTable(CatT_DataSequence, id);
    // A single row with neither depth nor value counts as empty as well. A sequence whose table is
    // not in the set is kept, since nothing is known about its values.
    const bool empty = t && (t->GetRecordCount() == 0 ||
                             (t->GetRecordCount() == 1 && t->GetRecord(0)->GetValue(3).isEmpty() &&
                              t->GetRecord(0)->GetValue(4).isEmpty()));
    // After a deletion the index stays, because the following rows move up: once row 1 is gone,
    // the former row 2 is found at 1.
    if (empty)
      DATASEQ_DeleteSndTable(CATTABS_GetTableDescriptor(CatT_DataSequence, id));
    else
      ++i;
  }
}

// Drops the sequences themselves, register included.
void TVClass_VardokObject::DATASEQ_RemoveAll() {
  if (TVClass_Table* reg = DATASEQ_RegisterTable()) reg->ClearRecords();
  if (TVClass_Table* values = TABLES_FindTableByType(11)) values->ClearRecords();
  TTABS_CreateTempTableSet(CatT_DataSequence);
}

// Drops only the values and keeps the register, so names and types can still be listed. The
// cleared flag records that the values are no longer in memory.
void TVClass_VardokObject::DATASEQ_UnloadData() {
  if (TVClass_Table* values = TABLES_FindTableByType(11)) values->ClearRecords();
  TTABS_CreateTempTableSet(CatT_DataSequence);
  DataSeqDataLoaded = false;
}

QString TVClass_VardokObject::DATASEQ_GetTypeGUIDByDesc(const QString& DSDescriptor) const {
  const TVClass_Record* r = DATASEQ_ReturnSndRegRecord(DSDescriptor);
  return r ? r->GetValue(QStringLiteral("TYPEGUID")) : QString();
}

// Expects a name without prefix, since only the register side is reduced here. The comparison
// respects case, and the first of several matching sequences decides.
QString TVClass_VardokObject::DATASEQ_GetTypeGUID(const QString& ASimpleSNDNAME) const {
  const TVClass_Table* reg = DATASEQ_RegisterTable();
  for (qint32 i = 0; reg && i < reg->GetRecordCount(); ++i) {
    const TVClass_Record* r = reg->GetRecord(i);
    if (DATASEQ_MakeSimpleSNDNAME(r->GetValue(3)) == ASimpleSNDNAME) return r->GetValue(QStringLiteral("TYPEGUID"));
  }
  return QString();
}

QString TVClass_VardokObject::DATASEQ_GetUniplotParamDescription(const QString& SndDesc) const {
  const TVClass_Record* r = DATASEQ_ReturnSndRegRecord(SndDesc);
  return r ? r->GetValue(QStringLiteral("PARDESC")) : QString();
}

// Without a register row or a PARDESC field nothing changes; the returned string is empty in every
// case.
QString TVClass_VardokObject::DATASEQ_SetUniplotParamDescription(const QString& SndDesc, const QString& Description) {
  if (TVClass_Record* r = DATASEQ_ReturnSndRegRecord(SndDesc)) {
    const qint32 f = r->FindFieldIndex(QStringLiteral("PARDESC"));
    if (f >= 0) r->SetValue(f, Description);
  }
  return QString();
}

QString TVClass_VardokObject::DATASEQ_GetUniplotParamDescriptionHeader(const QString& SndDesc) const {
  const QString d = DATASEQ_GetUniplotParamDescription(SndDesc);
  // The marker is 16 characters long, so "HaldenDepthName: Depth [m]" yields "Depth [m]". It may
  // stand anywhere in the text, whereas the status line below is suppressed only when the
  // description starts with it.
  const qsizetype at = d.indexOf(QLatin1String("HaldenDepthName:"));
  return at < 0 ? QString() : d.mid(at + 16).trimmed();
}

QString TVClass_VardokObject::DATASEQ_GetUniplotParamDescriptionStatusLine(const QString& SndDesc) const {
  const QString d = DATASEQ_GetUniplotParamDescription(SndDesc);
  return d.startsWith(QLatin1String("HaldenDepthName:")) ? QString() : d;
}

bool TVClass_VardokObject::DATASEQ_HasBlobs() const {
  // Values go into blobs only where the register can hold them: a main register
  // without the blob column keeps its values as rows, else they would be lost.
  const TVClass_TableStructure* s = TABLES_FindDataStructure(10, false);
  return s && s->Description()->IsMainTab() && s->FindFieldIndex(QStringLiteral("SNDDATA")) >= 0;
}

// Collects borrowed record pointers and leaves the formatting to the overload; a null table gives
// an empty string.
QString TVClass_VardokObject::DATASEQ_CreateSndBlobString(const TVClass_Table* TheTab) {
  std::vector<const TVClass_Record*> rows;
  for (qint32 i = 0; TheTab && i < TheTab->GetRecordCount(); ++i) rows.push_back(TheTab->GetRecord(i));
  return DATASEQ_CreateSndBlobString(rows);
}

// One line per row: depth, tab, value, CR LF, in the order of the rows. Rows without a depth are
// left out, while a missing value is kept as a gap, so depth 1.5 alone becomes "1.5", a tab and
// the line end. The reserved 16 characters per row are an estimate, not a limit.
QString TVClass_VardokObject::DATASEQ_CreateSndBlobString(const std::vector<const TVClass_Record*>& ARows) {
  QString text;
  text.reserve(qsizetype(ARows.size()) * 16);
  for (const TVClass_Record* r : ARows) {
    const QString depth = r->GetValue(3);
    if (depth.isEmpty()) continue;
    text += depth;
    text += u'\t';
    text += r->GetValue(4);
    text += QLatin1String("\r\n");
  }
  return text;
}
