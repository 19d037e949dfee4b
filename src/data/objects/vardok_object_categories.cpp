// CATTABS_ and TTABS_: versioned data kinds (master tables of versions, detail
// tables of all versions) and the version tables split from them.

#include <QDate>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

namespace {
// Splits a detail table holding the rows of many versions into one table per version, and joins
// the version tables back into it. A category picks its row here by index, so the rows must stand
// in the order of TCategorieTableType; a detail type of -1 means there is nothing to split. A
// version table is found again by the number in its descriptor. Changes in version tables reach
// the detail table only when TTABS_UpdateSummaryTable runs. Data sequences and piezometers without
// rows may be filled late: a flag under a lock says that work still waits, and resetting a set
// must cancel it first.
constexpr TCategorieTableDef kCategories[CategorieTableTypeCount] = {
    {6, "TOURID", 6, "TOURID", "ABRT", 5172, 5623},
    {10, "SNDID", 11, "SNDID", "SOND", 5172, 2176},
    {18, "INTV", 19, "INTV", "SV_V", 2309, 2307},
    {22, "SUBID", 23, "SUBID", "HNMT", 2765, 2766},
    {26, "INTV", -1, "INTV", "", 5172, 5623},
};

// A copy of the row's values, record number and state appended to the table (the
// values alone: a version split copies whole value tables).
TVClass_Record* CopyRow(TVClass_TableData* AData, const TVClass_Record* ARow) {
  TVClass_Record* copy = AData->AppendRecord(ARow->RecordID, false);
  copy->AssignValues(ARow);
  // A new row is a read row already: the state is written only when it differs.
  if (const TRecordState state = ARow->GetRecordState(); state != trst_read) copy->SetRecordState(state);
  return copy;
}

// A piezometer has its nine version tables whether or not it has rows.
constexpr qint32 kPiezometerVersions = 9;

// The version of a detail row: an empty key is version 1, else its integer (0 when none).
qint32 DetailVersion(const QString& AKey) { return AKey.isEmpty() ? 1 : StrParseInt(AKey); }

// Calls AVisit for each row of the category's detail table that belongs to the
// version, in table order; nothing without a detail table. The rows of one version
// mostly share one key text: it is read once per run.
template <class F>
void ForEachDetailRow(const TVClass_VardokObject& AObject, TCategorieTableType ACategorie, qint32 AVersionID,
                      F AVisit) {
  const TCategorieTableDef& def = kCategories[ACategorie];
  const TVClass_Table* d = def.DetailTableType < 0 ? nullptr : AObject.TABLES_FindTableByType(def.DetailTableType);
  if (!d) return;
  const qint32 key = d->FindFieldIndex(QLatin1String(def.DetailKeyField));
  const TVClass_TableData* data = d->GetTableData();
  // Points at the key text inside the previous row, so AVisit must not change the detail table
  // while the walk runs.
  const QString* lastKey = nullptr;
  qint32 lastVersion = 0;
  const qint32 n = data->RecordCount();
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_Record* r = data->Record(i);
    const QString& k = r->ValueText(key);
    // Keys "2", "2", "2", "3" are parsed twice, not four times. The text is compared, not the
    // number: "" followed by "1" is parsed again, though both give version 1.
    if (!lastKey || k != *lastKey) lastVersion = DetailVersion(k);
    lastKey = &k;
    if (lastVersion == AVersionID) AVisit(r);
  }
}
}  // namespace

const TCategorieTableDef& CategorieTableDef(TCategorieTableType ACategorie) { return kCategories[ACategorie]; }

// Tells whether the rows already ascend by AField1 and, among equal first values, by AField2, so
// that a caller can skip a sort. A negative AField2 leaves the first field as the only key.
bool TableRowsInNumericOrder(const TVClass_Table* ATable, qint32 AField1, qint32 AField2) {
  // Each row's numbers are read once and carried over as the previous row's; a
  // first field with the previous row's text (a sequence's id on all its rows) is
  // that number again.
  const qint32 n = ATable->GetRecordCount();
  if (n < 2) return true;
  const TVClass_Record* first = ATable->GetRecord(0);
  const QString* t1 = &first->ValueText(AField1);
  double a1 = StrParseFloat(*t1);
  double a2 = AField2 >= 0 ? first->GetValueReal(AField2) : 0;
  for (qint32 i = 1; i < n; ++i) {
    const TVClass_Record* b = ATable->GetRecord(i);
    const QString* bt1 = &b->ValueText(AField1);
    const double b1 = !std::isnan(a1) && *bt1 == *t1 ? a1 : StrParseFloat(*bt1);
    t1 = bt1;
    const double b2 = AField2 >= 0 ? b->GetValueReal(AField2) : 0;
    const int c = CompareReals(a1, b1);
    // Equal neighbours count as ordered. (1, 2.0), (1, 2.0), (2, 0.5) passes, since the second
    // field matters only while the first is equal; (1, 5.0), (1, 3.0) fails at its second row.
    if (c > 0 || (c == 0 && AField2 >= 0 && CompareReals(a2, b2) > 0)) return false;
    a1 = b1;
    a2 = b2;
  }
  return true;
}

// One object serves all categories and is switched here. A reference kept from an earlier call is
// the same object and follows the category asked for last, so two categories cannot be held side
// by side.
TObjectDetailTables& TVClass_VardokObject::CATTABS_CategorieTables(TCategorieTableType ACategorieTableType) {
  FObjectDetailTables->FCategorieTableType = ACategorieTableType;
  return *FObjectDetailTables;
}

// Reads the four characters after the four-character prefix: "SOND0003" gives 3. A descriptor that
// is too short or has no number there gives -1.
qint32 TVClass_VardokObject::CATTABS_GetTableVersion(const QString& Descriptor) {
  bool ok = false;
  const qint32 v = Descriptor.mid(4, 4).toInt(&ok);
  return ok && Descriptor.size() > 4 ? v : -1;
}

// Pads the number to four digits behind the prefix: SOND and 3 give "SOND0003".
// CATTABS_GetTableVersion reads back just four characters, so the two agree only for versions up
// to 9999.
QString TVClass_VardokObject::CATTABS_GetTableDescriptor(TCategorieTableType ACategorie, qint32 ID) {
  return QLatin1String(kCategories[ACategorie].DescriptorPrefix) + StrFormatIntZeroPad(ID, 4);
}

QString TVClass_VardokObject::CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategorie) const {
  return TABLES_FindDataStructureDesc(kCategories[ACategorie].MasterTableType, false);
}

TVClass_Table* TVClass_VardokObject::CATTABS_FindMasterTable(TCategorieTableType ACategorie) const {
  return TABLES_FindTableByType(kCategories[ACategorie].MasterTableType);
}

TVClass_Table* TVClass_VardokObject::CATTABS_MasterTableNeeded(TCategorieTableType ACategorie) {
  return TABLES_TableNeeded(kCategories[ACategorie].MasterTableType);
}

TVClass_Record* TVClass_VardokObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie,
                                                                       qint32 AVersion,
                                                                       qint32& AVersionRecordIndex) const {
  // Set before the first early return, so the index is -1 whenever nullptr comes back.
  AVersionRecordIndex = -1;
  const TVClass_Table* m = CATTABS_FindMasterTable(ACategorie);
  if (!m) return nullptr;
  const qint32 key = m->FindFieldIndex(QLatin1String(kCategories[ACategorie].MasterKeyField));
  if (key < 0) return nullptr;
  for (qint32 i = 0; i < m->GetRecordCount(); ++i)
    if (StrParseInt(m->GetRecord(i)->GetValue(key)) == AVersion) {
      // Keys are compared as integers, so "03" matches version 3. If two rows carry the same
      // version, the first one wins.
      AVersionRecordIndex = i;
      return m->GetRecord(i);
    }
  return nullptr;
}

TVClass_Record* TVClass_VardokObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie,
                                                                       qint32 AVersion) const {
  qint32 index = -1;
  return CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, index);
}

// Takes the version of the first row in table order, not the lowest one: rows 4, 2 give 4. Without
// a master table or rows the answer is -1.
qint32 TVClass_VardokObject::CATTABS_GetFirstVersion(TCategorieTableType ACategorie) const {
  const TVClass_Table* m = CATTABS_FindMasterTable(ACategorie);
  if (!m || m->GetRecordCount() == 0) return -1;
  return StrParseInt(m->GetRecord(0)->GetValue(QLatin1String(kCategories[ACategorie].MasterKeyField)));
}

// Goes one above the highest version in use, so gaps stay open: 1, 2, 5 gives 6, and an empty
// table gives 1. No row is added, so a second call gives the same number until the master table
// has a row for it.
qint32 TVClass_VardokObject::CATTABS_GetNewVersionNumber(TCategorieTableType ACategorie) {
  TVClass_Table* m = CATTABS_MasterTableNeeded(ACategorie);
  if (!m) return -1;
  const qint32 key = m->FindFieldIndex(QLatin1String(kCategories[ACategorie].MasterKeyField));
  qint32 highest = 0;
  for (qint32 i = 0; key >= 0 && i < m->GetRecordCount(); ++i)
    highest = qMax(highest, StrParseInt(m->GetRecord(i)->GetValue(key)));
  return highest + 1;
}

QString TVClass_VardokObject::CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategorie) {
  return CATTABS_GetTableDescriptor(ACategorie, CATTABS_GetNewVersionNumber(ACategorie));
}

// Makes sure the version has a master row, then returns the table to work in. The defaults below
// are written only when the row is new; an existing row is left as it is.
TVClass_Table* TVClass_VardokObject::CATTABS_VersionNeeded(TCategorieTableType ACategorie, qint32 AVersion,
                                                           qint32& AVersionRecordIndex) {
  TVClass_Table* m = CATTABS_MasterTableNeeded(ACategorie);
  if (!m) return nullptr;
  if (!CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, AVersionRecordIndex)) {
    TVClass_Record* r = m->AppendObjectRecord();
    r->SetValue(m->FindFieldIndex(QLatin1String(kCategories[ACategorie].MasterKeyField)), QString::number(AVersion));
    // The new row was appended, so it is the last one. The failed search above left the index at
    // -1.
    AVersionRecordIndex = m->GetRecordCount() - 1;
    const QString master = m->StructureDescriptor();
    // The defaults depend on the master table's structure. Here version 0 is marked apart from the
    // later ones: it alone gets INTGRUPPE, and INTNEU is 1 instead of 2.
    if (StrSameTextAscii(master, QStringLiteral("S3SCHTIT"))) {
      if (AVersion == 0) {
        r->SetValue(QStringLiteral("INTGRUPPE"), QStringLiteral("ERST"));
        r->SetValue(QStringLiteral("INTNEU"), QStringLiteral("1"));
      } else {
        r->SetValue(QStringLiteral("INTNEU"), QStringLiteral("2"));
      }
      r->SetValue(QStringLiteral("INTBASIS"), QStringLiteral("0"));
    } else if (StrSameTextAscii(master, QStringLiteral("PLO2SVST"))) {
      // These fields are addressed by position, so the code depends on the field order of this
      // structure.
      r->SetValue(8, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
      r->SetValue(7, GetObjectOwner());
    }
    // Stores the zero-based row index, not the version: the third master row gets 2.
    if (ACategorie == CatT_SaveWellDesign) r->SetValueInt(m->FindFieldIndex(QStringLiteral("INTCNT")), AVersionRecordIndex);
    m->GetTableData()->WasUpdateC = true;
  }
  // This category has no detail table and so no version tables. The version is loaded into the
  // object itself, and the table is then looked up there; it has to be loaded first.
  if (ACategorie == CatT_SaveWellDesign) {
    WELL_LoadVersion(AVersion);
    return TABLES_FindTable(QStringLiteral("$%ABST"));
  }
  // A table made here starts without rows. Only CATTABS_CheckPrepareDetailTable copies the
  // version's rows from the detail table.
  if (TVClass_Table* t = TTABS_FindTempTable(ACategorie, AVersion)) return t;
  return TTABS_AddTempTable(ACategorie, AVersion, QString());
}

// Removes the master row and the version's detail rows, and returns the first remaining version,
// or -1 when none is left. An unknown version deletes no master row, but the detail table is still
// rebuilt.
qint32 TVClass_VardokObject::CATTABS_DeleteVersion(TCategorieTableType ACategorie, qint32 AVersion) {
  TVClass_Table* m = CATTABS_FindMasterTable(ACategorie);
  if (!m) return -1;
  qint32 index = -1;
  if (CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, index)) m->DeleteRecord(index);
  // Must come before the rebuild below, which would otherwise write these rows back into the
  // detail table. The table itself stays in the set, empty.
  if (TVClass_Table* t = TTABS_FindTempTable(ACategorie, AVersion)) t->ClearRecords();
  TTABS_UpdateSummaryTable(ACategorie);
  return CATTABS_GetFirstVersion(ACategorie);
}

TVClass_Table* TVClass_VardokObject::CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategorie,
                                                                     qint32 AVersionID) {
  TVClass_Table* t = TTABS_FindTempTable(ACategorie, AVersionID);
  if (!t) t = TTABS_AddTempTable(ACategorie, AVersionID, QString());
  if (!t) return nullptr;
  // Empties a table that existed before, so that a second call does not double its rows. Changes
  // not yet written back by TTABS_UpdateSummaryTable are lost here.
  t->ClearRecords();
  TVClass_TableData* data = t->GetTableData();
  // The rows are copied as the walk finds them: the detail rows (thousands in a
  // data sequence) are visited once, not once to pick and once more to copy.
  ForEachDetailRow(*this, ACategorie, AVersionID, [data](const TVClass_Record* r) { CopyRow(data, r); });
  // Has to follow the copying: the ids listed now mark the rows that came from the detail table.
  // TTABS_UpdateSummaryTable takes a row whose id is not in this list as added since.
  data->RecordIDs_Create();
  return t;
}

// Reads the detail table, not the version table, so unsaved changes of the version do not show.
// The pointers belong to the detail table and must not be used after its rows are cleared, as
// TTABS_UpdateSummaryTable does.
std::vector<const TVClass_Record*> TVClass_VardokObject::CATTABS_DetailRows(TCategorieTableType ACategorie,
                                                                           qint32 AVersionID) const {
  std::vector<const TVClass_Record*> rows;
  ForEachDetailRow(*this, ACategorie, AVersionID, [&rows](const TVClass_Record* r) { rows.push_back(r); });
  return rows;
}

bool TVClass_VardokObject::CATTABS_DetailTabEmpty(qint32 AMasterTableType, const TVClass_Record* AMasterRecord) const {
  // As long as the sequence data is not loaded, an empty table proves nothing, so the answer is
  // "not empty".
  if (AMasterTableType == 10 && !DataSeqDataLoaded) return false;
  const TVClass_Table* t = CATTABS_GetDetailTabByRegisterRecord(AMasterTableType, AMasterRecord);
  if (!t || t->GetRecordCount() == 0) return true;
  // A single row without content counts as no data.
  return t->GetRecordCount() == 1 && t->RecordEmpty(0);
}

// Searches the category table backwards, from master table type to category. AResult is left
// untouched when the type belongs to no category, so callers must test the return value first.
bool TVClass_VardokObject::CATTABS_GetCategorieTableType(qint32 AMasterTableType, TCategorieTableType& AResult) {
  for (int c = 0; c < CategorieTableTypeCount; ++c)
    if (kCategories[c].MasterTableType == AMasterTableType) {
      AResult = TCategorieTableType(c);
      return true;
    }
  return false;
}

bool TVClass_VardokObject::CATTABS_GetCategorieTableType(const QString& AMasterTableDescriptor,
                                                         TCategorieTableType& AResult) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(AMasterTableDescriptor);
  if (!s) return false;
  // Type 3 is no master type in the category table, so the search below would not find it. It
  // stands for the saved well designs only when the object has versions of them.
  if (StructureType(s) == 3 && WELL_HasVersions()) {
    AResult = CatT_SaveWellDesign;
    return true;
  }
  return CATTABS_GetCategorieTableType(StructureType(s), AResult);
}

TVClass_Table* TVClass_VardokObject::CATTABS_GetDetailTabByRegisterRecord(qint32 AMasterTableType,
                                                                          const TVClass_Record* AMasterRecord) const {
  TCategorieTableType c;
  // The category is set only when the lookup succeeds, so this test must come before its use
  // below.
  if (!AMasterRecord || !CATTABS_GetCategorieTableType(AMasterTableType, c)) return nullptr;
  return TTABS_FindTempTable(c, StrParseInt(AMasterRecord->GetValue(QLatin1String(kCategories[c].MasterKeyField))));
}

// ---- Version tables ---------------------------------------------------------------------------

TVClass_Tables* TVClass_VardokObject::CategorieTablesNeeded(TCategorieTableType ACategorie) {
  if (!FCategorieTables[ACategorie]) FCategorieTables[ACategorie] = CreateRuntimeClass(TVClass_Tables::StaticClass());
  // Returned through CategorieTables, not from the member directly: TTABS_CreateTempTableSet
  // counts on tables that still wait being made on this way.
  return CategorieTables(ACategorie);
}

TVClass_TableStructure* TVClass_VardokObject::CategorieDetailStructure(TCategorieTableType ACategorie) const {
  const qint32 type = kCategories[ACategorie].DetailTableType;
  return type < 0 ? nullptr : TABLES_FindDataStructure(type, false);
}

// Adds a table without checking whether the version has one already. Callers search first, because
// a second table of the same version would never be found: the search returns the first match.
// Returns nullptr when the category has no detail structure.
TVClass_Table* TVClass_VardokObject::TTABS_AddTempTable(TCategorieTableType ACategorie, qint32 AVersion,
                                                        const QString& AName) {
  const TVClass_TableStructure* s = CategorieDetailStructure(ACategorie);
  if (!s) return nullptr;
  return NewTempTable(*CategorieTablesNeeded(ACategorie), *s, ACategorie, AVersion, AName);
}

// Takes the set as an argument, so that FillWaitingPiezometerTables can add tables without asking
// for the set through the accessor again.
TVClass_Table* TVClass_VardokObject::NewTempTable(TVClass_Tables& ASet, const TVClass_TableStructure& AStructure,
                                                  TCategorieTableType ACategorie, qint32 AVersion,
                                                  const QString& AName) const {
  const QString d = CATTABS_GetTableDescriptor(ACategorie, AVersion);
  TVClass_Table* t = ASet.AddClassToCollection<TVClass_Table>();
  // A structure shared under this descriptor is used in place of a private copy, and AName then
  // has no effect. Otherwise the table gets its own copy of the detail structure.
  if (GetSharedDataStructure(d)) {
    t->SetDataDescriptor(d);
    t->ClearTableStructureInstance();
  } else {
    t->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(&AStructure);
    t->SetDataDescriptor(d);
    if (!AName.isEmpty()) t->GetTableStructure()->Description()->SetPlainDisplayName(AName);
  }
  return t;
}

// Puts off making the nine tables when all of them would be empty. Returns false, and the caller
// makes them at once, if the set has tables already, the structure is missing or a row of versions
// 1 to 9 exists.
bool TVClass_VardokObject::PiezometerTablesCanWait() {
  const auto* set = static_cast<const TVClass_Tables*>(FCategorieTables[CatT_Piezometer].get());
  if (set && set->Count() > 0) return false;
  if (!CategorieDetailStructure(CatT_Piezometer)) return false;
  bool rows = false;
  for (qint32 v = 1; v <= kPiezometerVersions && !rows; ++v)
    ForEachDetailRow(*this, CatT_Piezometer, v, [&rows](const TVClass_Record*) { rows = true; });
  if (rows) return false;
  // The empty set is made now, because the later fill adds to an existing set and does not create
  // one.
  if (!set) FCategorieTables[CatT_Piezometer] = CreateRuntimeClass(TVClass_Tables::StaticClass());
  std::lock_guard<std::recursive_mutex> lock(FPiezometerTablesLock);
  FPiezometerTablesWaiting.store(true, std::memory_order_release);
  return true;
}

void TVClass_VardokObject::FillWaitingPiezometerTables() const {
  std::lock_guard<std::recursive_mutex> lock(FPiezometerTablesLock);
  // The lock is recursive, so the same thread can get here again while it makes the tables. The
  // filling flag sends that inner call back instead of making the tables twice.
  if (!FPiezometerTablesWaiting.load(std::memory_order_relaxed) || FPiezometerTablesFilling) return;
  FPiezometerTablesFilling = true;
  // As the set was made then: every version's table new, without rows.
  auto* set = static_cast<TVClass_Tables*>(FCategorieTables[CatT_Piezometer].get());
  if (const TVClass_TableStructure* s = CategorieDetailStructure(CatT_Piezometer); set && s)
    for (qint32 v = 1; v <= kPiezometerVersions; ++v) {
      TVClass_Table* t = NewTempTable(*set, *s, CatT_Piezometer, v, QString());
      t->ClearRecords();
      t->GetTableData()->RecordIDs_Create();
    }
  FPiezometerTablesFilling = false;
  // Lowered last, after the tables are complete, so a thread that reads the flag as down with
  // acquire order also sees all nine.
  FPiezometerTablesWaiting.store(false, std::memory_order_release);
}

TVClass_Table* TVClass_VardokObject::TTABS_FindTempTable(TCategorieTableType ACategorie, qint32 Id) const {
  const TVClass_Tables* set = CategorieTables(ACategorie);
  if (!set) return nullptr;
  for (qint32 i = 0; i < set->Count(); ++i)
    if (CATTABS_GetTableVersion(set->Table(i)->TableDescriptor()) == Id) return set->Table(i);
  return nullptr;
}

// Only the number in the descriptor counts; its prefix is not compared with the category's.
TVClass_Table* TVClass_VardokObject::TTABS_FindTempTable(TCategorieTableType ACategorie,
                                                         const QString& Descriptor) const {
  return TTABS_FindTempTable(ACategorie, CATTABS_GetTableVersion(Descriptor));
}

TVClass_Table* TVClass_VardokObject::TTABS_TempTablesAt(TCategorieTableType ACategorie, qint32 AIndex) const {
  const TVClass_Tables* set = CategorieTables(ACategorie);
  // Nil past the end: callers walk the tables until nil.
  if (!set || AIndex < 0 || AIndex >= set->Count()) return nullptr;
  return static_cast<TVClass_Table*>(set->At(AIndex));
}

void TVClass_VardokObject::TTABS_DeleteTempTableReference(TCategorieTableType ACategorie, TVClass_Table* ATable) {
  if (TVClass_Tables* set = CategorieTables(ACategorie)) set->Delete(ATable);
}

void TVClass_VardokObject::TTABS_RemoveTempTables(TCategorieTableType ACategorie) {
  // The waiting entries point to tables of this set, so they must be gone before the set is
  // destroyed below.
  if (ACategorie == CatT_DataSequence) DropWaitingSequenceTables();
  if (ACategorie == CatT_Piezometer) {
    std::lock_guard<std::recursive_mutex> lock(FPiezometerTablesLock);
    FPiezometerTablesWaiting.store(false, std::memory_order_release);
  }
  FCategorieTables[ACategorie].reset();
}

// Keeps the loaded lines for the next TTABS_CreateTempTableSet of the data sequences, which takes
// them out whether it can use them or not. A second call replaces lines not yet taken.
void TVClass_VardokObject::TTABS_SetLoadedSequenceTexts(std::vector<TLoadedSequenceText> ATexts) {
  FLoadedSequenceTexts = std::move(ATexts);
}

// Forgets the pending lines and lowers the flag under one lock. The tables stay in the set,
// without the rows they were waiting for.
void TVClass_VardokObject::DropWaitingSequenceTables() {
  std::lock_guard<std::recursive_mutex> lock(FSequenceTablesLock);
  FWaitingSequenceTables.clear();
  FSequenceTablesWaiting.store(false, std::memory_order_release);
}

void TVClass_VardokObject::FillWaitingSequenceTables() const {
  std::lock_guard<std::recursive_mutex> lock(FSequenceTablesLock);
  // None waiting while the flag is up: they are being filled further up this thread.
  if (!FSequenceTablesWaiting.load(std::memory_order_relaxed) || FWaitingSequenceTables.empty()) return;
  // Taken out first: the tables count as waiting until all are filled.
  std::vector<TWaitingSequenceTable> waiting = std::move(FWaitingSequenceTables);
  // A moved-from vector has no guaranteed content. It must be truly empty, since the test above
  // takes an empty list as the sign that a fill is already running.
  FWaitingSequenceTables.clear();
  for (TWaitingSequenceTable& w : waiting) {
    TVClass_TableData* data = w.Table->GetTableData();
    // The lines' order was checked when they were read: not each depth again, and
    // lines found then with their depths read are not looked for again. The record ids
    // are taken as loaded while the rows are made.
    if (w.Lines)
      data->AppendSequenceLines(w.SequenceID, *w.Lines, w.FirstID, true);
    else
      data->AppendSequenceLines(w.SequenceID, w.Text, false, w.FirstID, true);
  }
  FSequenceTablesWaiting.store(false, std::memory_order_release);
}

// The loaded lines stand for the value table when, between them, they made all of its
// rows and each wanted version has one text.
static bool LoadedTextsCoverValues(const std::vector<TLoadedSequenceText>& ATexts, const QList<qint32>& ANeeded,
                                   const TVClass_Table* AValues) {
  // Equal counts, together with a text found for each wanted version, leave no room for a doubled
  // or surplus text.
  if (ATexts.empty() || !AValues || qsizetype(ATexts.size()) != ANeeded.size()) return false;
  qint64 rows = 0;
  for (qint32 v : ANeeded) {
    auto text = std::find_if(ATexts.begin(), ATexts.end(), [v](const TLoadedSequenceText& t) { return t.SequenceID == v; });
    if (text == ATexts.end()) return false;
    rows += text->Rows;
  }
  // Texts of 40 and 60 rows cover a value table of 100 rows. With 101 rows, one came from
  // elsewhere and would be lost, so the rows are then copied from the value table.
  return rows == AValues->GetRecordCount();
}

// Makes the version tables match the master table: collects the wanted versions, empties the
// tables of all others, then fills the wanted ones. Rows are copied at once, except for data
// sequences whose loaded lines cover the value table; those only note their lines for
// FillWaitingSequenceTables.
void TVClass_VardokObject::TTABS_CreateTempTableSet(TCategorieTableType ACategorie) {
  // Whatever the outcome, loaded lines serve this split only. Tables still waiting
  // for lines are emptied and made again below like all others: not filled first.
  std::vector<TLoadedSequenceText> loaded;
  if (ACategorie == CatT_DataSequence) {
    loaded.swap(FLoadedSequenceTexts);
    DropWaitingSequenceTables();
  }
  if (ACategorie == CatT_Piezometer && PiezometerTablesCanWait()) return;
  // Tables still waiting are made here first: the set is then made again like any other.
  TVClass_Tables* set = CategorieTablesNeeded(ACategorie);
  QList<qint32> needed;
  if (ACategorie == CatT_Piezometer) {
    for (qint32 v = 1; v <= kPiezometerVersions; ++v) needed.append(v);
  } else if (const TVClass_Table* m = CATTABS_FindMasterTable(ACategorie)) {
    const qint32 key = m->FindFieldIndex(QLatin1String(kCategories[ACategorie].MasterKeyField));
    for (qint32 i = 0; key >= 0 && i < m->GetRecordCount(); ++i) {
      const QString text = m->GetRecord(i)->GetValue(key);
      // A master row without a key names no version and gets no table. Versions are compared as
      // numbers, so "2" and "02" make one table.
      if (text.isEmpty()) continue;
      const qint32 v = StrParseInt(text);
      if (!needed.contains(v)) needed.append(v);
    }
  }
  // New tables are added in this order: keys 3, 1 in an empty set give the table of version 1
  // first.
  std::sort(needed.begin(), needed.end());
  for (qint32 i = 0; i < set->Count(); ++i) {
    TVClass_Table* t = set->Table(i);
    // Emptied, not removed. Rows left here would return to the detail table with the next
    // TTABS_UpdateSummaryTable.
    if (!needed.contains(CATTABS_GetTableVersion(t->TableDescriptor()))) t->ClearRecords();
  }
  const TCategorieTableDef& def = kCategories[ACategorie];
  // Only data sequences ever have loaded lines here; for other categories the list is empty and
  // the rows are copied.
  if (!LoadedTextsCoverValues(loaded, needed, TABLES_FindTableByType(def.DetailTableType))) {
    for (qint32 v : needed) CATTABS_CheckPrepareDetailTable(ACategorie, v);
    return;
  }
  // The rows keep the numbers of their lines unless the value table numbered them
  // again from 1 (record ids loaded twice, as several sequences' lines are): then
  // each sequence's rows carry on from the rows of the sequences before it.
  const bool renumbered = TABLES_FindTableByType(def.DetailTableType)->GetTableData()->RecordIDsNumberTheRows();
  std::vector<TWaitingSequenceTable> waiting;
  for (qint32 v : needed) {
    TVClass_Table* t = TTABS_FindTempTable(ACategorie, v);
    if (!t) t = TTABS_AddTempTable(ACategorie, v, QString());
    if (!t) continue;
    t->ClearRecords();
    auto text = std::find_if(loaded.begin(), loaded.end(), [v](const TLoadedSequenceText& l) { return l.SequenceID == v; });
    qint32 first = 0;
    if (renumbered) {
      first = 1;
      // Counts in load order, not in version order. After a first text of 40 rows, the second
      // sequence starts at 41.
      for (auto before = loaded.begin(); before != text; ++before) first += before->Rows;
    }
    // Only the text and the lines are moved out. The sequence id and row count stay, because later
    // rounds still search and add them up.
    waiting.push_back({t, v, std::move(text->Text), first, std::move(text->Lines)});
  }
  // List and flag change under one lock, so a fill never sees the flag up with the list not yet in
  // place.
  std::lock_guard<std::recursive_mutex> lock(FSequenceTablesLock);
  FWaitingSequenceTables = std::move(waiting);
  FSequenceTablesWaiting.store(!FWaitingSequenceTables.empty(), std::memory_order_release);
}

// Rebuilds the detail table from the version tables, the reverse of the split. Its old rows are
// cleared first, so a row that is in no version table is gone afterwards.
void TVClass_VardokObject::TTABS_UpdateSummaryTable(TCategorieTableType ACategorie) {
  const TCategorieTableDef& def = kCategories[ACategorie];
  if (def.DetailTableType < 0 || !TABLES_HasDataStructure(def.DetailTableType, false)) return;
  TVClass_Table* d = TABLES_TableNeeded(def.DetailTableType);
  if (!d) return;
  d->ClearRecords();
  TVClass_TableData* target = d->GetTableData();
  const qint32 key = d->FindFieldIndex(QLatin1String(def.DetailKeyField));
  TVClass_Tables* set = CategorieTables(ACategorie);
  QSet<qint32> used;
  qint32 nextFree = 1;
  auto freeId = [&] {
    while (used.contains(nextFree)) ++nextFree;
    return nextFree;
  };
  // Loaded rows go first and claim their ids; added rows follow in the second pass. With loaded
  // ids 1, 2 and 4, the first added row gets 3 and the next 5.
  for (qint32 pass = 0; pass < 2 && set; ++pass)
    for (qint32 i = 0; i < set->Count(); ++i) {
      TVClass_Table* t = set->Table(i);
      const QString version = QString::number(CATTABS_GetTableVersion(t->TableDescriptor()));
      const TVClass_TableData* data = t->GetTableData();
      const qint32 rows = data->RecordCount();
      for (qint32 r = 0; r < rows; ++r) {
        TVClass_Record* rec = data->Record(r);
        const bool loaded = data->RecordIDs_RecordIdInList(rec->RecordID);
        // Written in the first pass to added rows too, so their copies in the second pass carry
        // it. A row whose empty key stood for version 1 now says "1".
        if (pass == 0) rec->SetValue(key, version);
        if (loaded != (pass == 0)) continue;
        TVClass_Record* copy = CopyRow(target, rec);
        // A row added since the split takes the first free id of the detail table;
        // a data-sequence row keeps its id unless another sequence uses it already,
        // so no two stored rows share a record number.
        if (pass == 1 && (ACategorie != CatT_DataSequence || used.contains(copy->RecordID))) copy->RecordID = freeId();
        // freeId only finds an id; this line claims it. Without it, the next added row would get
        // the same one.
        used.insert(copy->RecordID);
      }
    }
  if (ACategorie == CatT_Piezometer && !WELL_HasVersions()) WELL_CheckINVIDs(d->TableDescriptor());
  const TVClass_TableStructure* s = d->GetTableStructure();
  if (ACategorie == CatT_DataSequence) {
    // The rows were gathered table by table, so they are often in order already, and the check
    // saves the sort.
    if (!TableRowsInNumericOrder(d, 2, 3)) d->SortByField(2, 3);
  } else if (ACategorie == CatT_LayerDescription) {
    // Without a depth-to field, the rows stay as gathered: loaded rows first, then added ones.
    if (s->GetDepthToFldNr() >= 0) d->SortByField(s->GetDepthToFldNr(), s->GetDepthLayerCntFld());
  } else if (ACategorie == CatT_Pumpingtest) {
    d->SortByField(3);
  }
}

// Looks for a structure of type 2 and falls back to type 19 only if there is none. True also needs
// the table itself, so ADescriptor can be filled although the answer is false.
bool TVClass_VardokObject::TTABS_HasLayerTab(QString& ADescriptor) const {
  ADescriptor = TABLES_FindDataStructureDesc(2, false);
  if (ADescriptor.isEmpty()) ADescriptor = TABLES_FindDataStructureDesc(19, false);
  return !ADescriptor.isEmpty() && GetDataTables()->FindTableByDescriptor(ADescriptor);
}
