// TABLES_: the object's data tables, structure lookups, class data and change state.

#include <QSet>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "model/database/vdo_database.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/class_registry.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_collection.h"

namespace {

// Resolves table descriptors and type numbers for one stored object, and creates, finds, removes
// and change-tracks its data tables. Structures come from the object type definitions under
// ObjectDescriptor(), so an object without a descriptor finds none. Lookups by type number first
// become a descriptor and then share TABLES_FindTable, which redirects display sources, tries the
// temp tables and last the stored collection. Creation runs through the TABLES_CreateObjectTable
// overload taking a structure, the place where class data is attached. Change state is split
// between LocRegUpdate and the flags of each table, and TABLES_CalculateUpdated joins the two.
struct TTabToClassMapping {
  const char* Descriptor;
  qint32 ClassID;
};
// Searched front to back with the first match taken, so a descriptor belongs here once; a class
// may serve several descriptors, as 811 does.
constexpr TTabToClassMapping kTabToClassMapping[] = {
    {"G1GRGRM", 804}, {"G1GRACTN", 810}, {"G1GRANLY", 811}, {"G1GRPANL", 811}, {"G1GRDYDA", 897},
};

// A class-data instance by persistent id; nil when the class is not built here.
std::unique_ptr<TV_Vardok> NewClassData(qint32 AClassID) {
  // A failed creation must not stop the table from being made: the exception ends here and the
  // caller keeps a table without class data.
  try {
    return CreateVardokClassByID(AClassID);
  } catch (...) {
    return nullptr;
  }
}

// The integer in characters 5 to 8 of a descriptor; false when they are none.
bool VersionOfDescriptor(const QString& ADescriptor, qint32& AVersion) {
  // At least one character must follow the four-character prefix. "SV_V12" gives 12, while
  // "SV_VAB" fails and leaves AVersion at 0; a descriptor shorter than five characters leaves
  // AVersion untouched.
  if (ADescriptor.size() < 5) return false;
  bool ok = false;
  AVersion = ADescriptor.mid(4, 4).toInt(&ok);
  return ok;
}

}  // namespace

// ---- Creation and removal ---------------------------------------------------------------------

void TVClass_VardokObject::AssignTableStructure(TVClass_Table* ATable, const QString& ADescriptor,
                                                const TVClass_TableStructure* AStructure) {
  // With a shared structure the table keeps just the descriptor and drops its own structure
  // instance. Otherwise the structure is assigned to the table's own structure object, so the
  // table does not depend on a shared one.
  if (GetSharedDataStructure(ADescriptor)) {
    ATable->SetDataDescriptor(ADescriptor);
    ATable->ClearTableStructureInstance();
  } else {
    ATable->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(AStructure);
  }
}

// Puts the new table straight into the collection and does not look for one with the same
// descriptor; TABLES_TableNeeded does that first. The result stays in the collection, so callers
// must not free it.
TVClass_Table* TVClass_VardokObject::TABLES_CreateObjectTable(const TVClass_TableStructure* TableStructure) {
  if (!TableStructure) return nullptr;
  TVClass_Table* t = GetDataTables()->AddClassToCollection<TVClass_Table>();
  const QString desc = StructureDesc(TableStructure);
  AssignTableStructure(t, desc, TableStructure);
  const TVClass_TableDescription* d = TableStructure->Description();
  // Option 10 marks structures whose tables carry a class-data object; TABLES_TableIsClassData
  // tests the same option.
  if (d->Option(10)) {
    std::unique_ptr<TV_Vardok> data;
    // Table type 2 decides the class alone; the descriptor counts for the other types only.
    if (d->Tab_Type() == 2) {
      data = NewClassData(1270);
    } else {
      // A prefix test, so longer descriptors with this beginning are accepted too. No mapping row
      // starts with a percent sign, so the loop below does not replace this choice.
      if (desc.startsWith(QLatin1String("%G1SMPGD"))) data = NewClassData(539);
      for (const auto& row : kTabToClassMapping)
        if (StrSameTextAscii(desc, QString::fromLatin1(row.Descriptor))) {
          data = NewClassData(row.ClassID);
          break;
        }
    }
    // Without a matching class the table is still returned, with no class data set.
    if (data) t->SetTableClassData(std::move(data));
  }
  return t;
}

// An unknown descriptor yields a null structure, which the other overload turns into a null result
// with nothing added.
TVClass_Table* TVClass_VardokObject::TABLES_CreateObjectTable(const QString& TableDescriptor) {
  return TABLES_CreateObjectTable(TABLES_FindDataStructure(TableDescriptor));
}

// Gives the caller a detached table set up exactly like a stored one, by creating it in the
// collection and then taking it out again.
std::unique_ptr<TVClass_Table> TVClass_VardokObject::TABLES_CreateEmptyObjectTable(const QString& TableDescriptor) {
  TVClass_Table* t = TABLES_CreateObjectTable(TableDescriptor);
  if (!t) return nullptr;
  // Delete has to unlink the table without destroying it, because the caller becomes its owner on
  // the next line. FreeI and AtFree would not do here.
  GetDataTables()->Delete(t);
  return std::unique_ptr<TVClass_Table>(t);
}

// Adds one table for each structure of the type, without checking whether such a table is already
// there.
void TVClass_VardokObject::TABLES_CreateSpezialTables(qint32 ATableType) {
  for (TVClass_TableStructure* s : ObjectTypeDataStructures(ATableType)) TABLES_CreateObjectTable(s);
}

void TVClass_VardokObject::TABLES_DeleteSpezialTabs(qint32 ATableType) {
  TVClass_Tables* tables = GetDataTables();
  // Runs backwards because AtFree moves later tables down: freeing index 1 of 3 shifts index 2,
  // which has been visited by then.
  for (qint32 i = tables->Count() - 1; i >= 0; --i)
    if (StructureType(tables->Table(i)->GetTableStructure()) == ATableType) tables->AtFree(i);
}

void TVClass_VardokObject::TABLES_DeleteTable(const QString& TableDescriptor) {
  // Asks the collection directly, so neither display sources nor temp tables are resolved here,
  // unlike in TABLES_FindTable. An unknown descriptor does nothing.
  if (TVClass_Table* t = GetDataTables()->FindTableByDescriptor(TableDescriptor)) GetDataTables()->FreeI(t);
}

void TVClass_VardokObject::TABLES_RemoveEmptyTables() {
  TVClass_Tables* tables = GetDataTables();
  for (qint32 i = tables->Count() - 1; i >= 0; --i) {
    TVClass_Table* t = tables->Table(i);
    // Having no rows is not enough: a table may hold its content as class data, and then it has to
    // stay.
    if (t->GetRecordCount() == 0 && t->GetEmptyTableClassData()) tables->AtFree(i);
  }
}

void TVClass_VardokObject::TABLES_ClearData() {
  // Table pointers obtained earlier are invalid from here on. The temp tables are prepared
  // afterwards, so that they start from the emptied collection.
  GetDataTables()->FreeAll();
  RUNTIME_PrepareTempTables();
}

// ---- Structure lookups ------------------------------------------------------------------------

TVClass_TableStructure* TVClass_VardokObject::TABLES_FindDataStructure(const QString& AStructureDescriptor) const {
  const QString ot = ObjectDescriptor();
  if (ot.isEmpty()) return nullptr;
  TVClass_ObjectTypeDefinitions* d = GetVardokObjectDefinitions();
  // The full descriptor has priority, so a structure registered with a colon in its name is found
  // before the shortened form is tried.
  if (auto* s = dynamic_cast<TVClass_TableStructure*>(d->FindObjectTypeDataStructure(ot, AStructureDescriptor)))
    return s;
  const qsizetype colon = AStructureDescriptor.indexOf(u':');
  // Needs text on both sides of the colon: "ABC:1" is retried as "ABC", while ":1" and "ABC:" find
  // nothing.
  if (colon > 0 && colon < AStructureDescriptor.size() - 1)
    return dynamic_cast<TVClass_TableStructure*>(d->FindObjectTypeDataStructure(ot, AStructureDescriptor.left(colon)));
  return nullptr;
}

TVClass_TableStructure* TVClass_VardokObject::TABLES_FindDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const {
  const QString ot = ObjectDescriptor();
  if (ot.isEmpty()) return nullptr;
  // The cast gives null when the definition found is not a table structure, so callers see the
  // same result as for a missing one.
  return dynamic_cast<TVClass_TableStructure*>(
      GetVardokObjectDefinitions()->FindObjectTypeDataStructure(ot, ATableType, AIgnoreUnvisible));
}

QString TVClass_VardokObject::TABLES_FindDataStructureDesc(qint32 ATableType, bool AIgnoreUnvisible) const {
  // Callers here read an empty descriptor as "the object has no such structure".
  return StructureDesc(TABLES_FindDataStructure(ATableType, AIgnoreUnvisible));
}

bool TVClass_VardokObject::TABLES_HasDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const {
  return TABLES_FindDataStructure(ATableType, AIgnoreUnvisible) != nullptr;
}

bool TVClass_VardokObject::TABLES_HasDataStructure(const QString& AStructureDescriptor) const {
  return TABLES_FindDataStructure(AStructureDescriptor) != nullptr;
}

bool TVClass_VardokObject::TABLES_HasStructuresWithTableClassData() const {
  // Looks at structures, not at tables, so the answer may be true before any such table has been
  // created.
  for (TVClass_TableStructure* s : ObjectTypeCoreStructures(-1))
    if (s->Description()->Option(10)) return true;
  return false;
}

qint32 TVClass_VardokObject::TABLES_FindDataStructureType(const QString& AStructureDescriptor) const {
  return StructureType(TABLES_FindDataStructure(AStructureDescriptor));
}

TVClass_TableStructure* TVClass_VardokObject::TABLES_FindGenDataStructure() const {
  // Type 1 is also the structure against which TRANSLATE_GeneralData expands its macros.
  return TABLES_FindDataStructure(1, false);
}

bool TVClass_VardokObject::TABLES_TableIsClassData(const QString& TabDesc) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  return s && s->Description()->Option(10);
}

QString TVClass_VardokObject::TABLES_GetFieldDictDesc(const QString& TableDescriptor, qint32 FldNr) const {
  // An unknown table gives an empty text; the field number is passed on unchecked.
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDescriptor);
  return s ? s->FieldDefs()->GetFieldDictionaryDesc(FldNr) : QString();
}

QString TVClass_VardokObject::TABLES_GetLongTabNameIPLocalized(const QString& TableDescriptor) const {
  const TVClass_TableStructure* s = TABLES_FindDataStructure(TableDescriptor);
  return s ? s->Description()->DisplayNameCLDefault() : QString();
}

// ---- Table lookups ----------------------------------------------------------------------------

QString TVClass_VardokObject::TABLES_GetDataTableDescriptorFromDisplayDataSource(
    const QString& ADataSourceDescriptor) const {
  // Redirects only names that are no structure of their own, start with "SV_V" and belong to an
  // object of this one type. Other names come back unchanged, so callers can pass any descriptor
  // through.
  if (TABLES_HasDataStructure(ADataSourceDescriptor) || !ADataSourceDescriptor.startsWith(QLatin1String("SV_V")) ||
      !StrSameTextAscii(ObjectDescriptor(), QStringLiteral("ABDBSEP3")))
    return ADataSourceDescriptor;
  qint32 version = 0;
  // A numeric suffix already is a version: "SV_V12" needs no search in the master table.
  if (VersionOfDescriptor(ADataSourceDescriptor, version)) return ADataSourceDescriptor;
  const TVClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!master) return ADataSourceDescriptor;
  const qint32 group = master->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  const qint32 intv = master->FindFieldIndex(QStringLiteral("INTV"));
  // Both columns are needed, one to match the group and one to read the version from.
  if (group < 0 || intv < 0) return ADataSourceDescriptor;
  // For "SV_VGEO1" the group is "GEO1". If the first row with that group has INTV 3, the result is
  // the layer table descriptor for version 3. Just four characters take part, so a longer suffix
  // is cut.
  const QString wanted = ADataSourceDescriptor.mid(4, 4);
  for (qint32 i = 0; i < master->GetRecordCount(); ++i) {
    const TVClass_Record* r = master->GetRecord(i);
    if (r->GetValue(group) == wanted)
      return CATTABS_GetTableDescriptor(CatT_LayerDescription, r->GetValueInt(intv));
  }
  return ADataSourceDescriptor;
}

TVClass_Table* TVClass_VardokObject::TABLES_FindTable(const QString& TableDescriptor) const {
  // From here on only the resolved name counts, so a display source reaches the same table as its
  // data descriptor.
  const QString d = TABLES_GetDataTableDescriptorFromDisplayDataSource(TableDescriptor);
  qint32 version = 0;
  if (VersionOfDescriptor(d, version)) {
    const QString prefix = d.left(4);
    // The last category is left out of the search. A prefix match without a temp table of that
    // version does not end the lookup; it goes on to the stored tables.
    for (int c = 0; c < CategorieTableTypeCount - 1; ++c) {
      if (!StrSameTextAscii(prefix, QString::fromLatin1(CategorieTableDef(TCategorieTableType(c)).DescriptorPrefix))) continue;
      if (TVClass_Table* t = TTABS_FindTempTable(TCategorieTableType(c), version)) return t;
    }
  }
  // A stored table is returned only while the object type still knows its structure.
  if (!TABLES_HasDataStructure(d)) return nullptr;
  return GetDataTables()->FindTableByDescriptor(d);
}

TVClass_Table* TVClass_VardokObject::TABLES_FindTableByType(qint32 ATableType) const {
  // Unvisible structures are not ignored here, so their tables can be found by type as well.
  const QString d = TABLES_FindDataStructureDesc(ATableType, false);
  return d.isEmpty() ? nullptr : TABLES_FindTable(d);
}

TVClass_Table* TVClass_VardokObject::TABLES_FindWellTableByType(qint32 ATableType) const {
  if (TVClass_Table* t = TABLES_FindTableByType(ATableType)) return t;
  // Types 27 to 31 fall back to their counterparts 4 to 8: 27 - 23 = 4 and 31 - 23 = 8. The table
  // returned can therefore have a different type from the one asked for.
  if (ATableType >= 27 && ATableType <= 31) return TABLES_FindTableByType(ATableType - 23);
  return nullptr;
}

TVClass_Table* TVClass_VardokObject::TABLES_TableNeeded(const QString& TableDescriptor) {
  // The result may be a temp table, since the lookup tries those first. A new table is made only
  // when nothing is found, and null remains for a descriptor without a structure.
  if (TVClass_Table* t = TABLES_FindTable(TableDescriptor)) return t;
  return TABLES_CreateObjectTable(TableDescriptor);
}

TVClass_Table* TVClass_VardokObject::TABLES_TableNeeded(qint32 TabType) {
  const QString d = TABLES_FindDataStructureDesc(TabType, false);
  return d.isEmpty() ? nullptr : TABLES_TableNeeded(d);
}

qint32 TVClass_VardokObject::TABLES_GetRecordCount(const QString& ATableDescriptor) const {
  const TVClass_Table* t = TABLES_FindTable(ATableDescriptor);
  // -1 means no table and 0 an empty one; TABLES_GetTypeDependedRecordCount returns 0 for both.
  return t ? t->GetRecordCount() : -1;
}

qint32 TVClass_VardokObject::TABLES_GetRecordCount(qint32 ATableType) const {
  const TVClass_Table* t = TABLES_FindTableByType(ATableType);
  return t ? t->GetRecordCount() : -1;
}

bool TVClass_VardokObject::TABLES_HasDataInSepzTable(qint32 WhatTab) const {
  // Covers the missing table (-1) and the empty one (0) alike.
  return TABLES_GetRecordCount(WhatTab) > 0;
}

TVClass_Record* TVClass_VardokObject::TABLES_GetRecord(const QString& TableDescriptor, qint32 AIndex,
                                                       qint32 LayerID) const {
  const TVClass_Table* t = TABLES_FindTable(TableDescriptor);
  if (!t) return nullptr;
  const TVClass_TableStructure* s = t->GetTableStructure();
  // With components per layer, AIndex counts within the rows of LayerID. Otherwise LayerID is
  // ignored and AIndex counts through the whole table.
  if (s->Description()->LayerHasComponents() && s->GetDepthLayerIDFld() >= 0)
    return t->FindRecord(AIndex, LayerID, s->GetDepthLayerIDFld(), s->GetDepthLayerCntFld());
  return t->FindRecord(AIndex);
}

qint32 TVClass_VardokObject::TABLES_GetTypeDependedRecordCount(const QString& TableDescriptor, qint32 LayerID) const {
  const TVClass_Table* t = TABLES_FindTable(TableDescriptor);
  return t ? t->GetTypeDependedRecordCount(LayerID) : 0;
}

// Splits a macro such as "TAB(3)" into table name and row selector. RecordNo is a zero-based row
// or a code: -2 when nothing was selected or the selector could not be applied, -3 for all rows,
// -1 for an unusable number. ATabName is set even when the returned table is null.
TVClass_Table* TVClass_VardokObject::TABLES_FindMacroTable(const QString& Macro, const QString& PredefinedINVID,
                                                           QString& ATabName, qint32& RecordNo,
                                                           QString& ASeparator) const {
  RecordNo = -2;
  ASeparator = QStringLiteral("\r\n");
  QString selector;
  const qsizetype open = Macro.indexOf(u'(');
  if (open >= 0) {
    ATabName = Macro.left(open);
    // The name ends at the first parenthesis, but the selector is taken from the last pair.
    // Without a closing one after it the selector stays empty and RecordNo remains -2.
    const qsizetype lastOpen = Macro.lastIndexOf(u'(');
    const qsizetype lastClose = Macro.lastIndexOf(u')');
    if (lastClose > lastOpen) selector = Macro.mid(lastOpen + 1, lastClose - lastOpen - 1);
  } else {
    ATabName = Macro;
  }
  // The two fixed names stand for whatever descriptor the object type uses for that table type,
  // and are kept literally when it has no such structure.
  if (StrSameTextAscii(ATabName, QStringLiteral("PRBREG")) && TABLES_HasDataStructure(9, false))
    ATabName = TABLES_FindDataStructureDesc(9, false);
  else if (StrSameTextAscii(ATabName, QStringLiteral("FILREG")) && TABLES_HasDataStructure(WELL_GetFILTabType(), false))
    ATabName = TABLES_FindDataStructureDesc(WELL_GetFILTabType(), false);
  TVClass_TableStructure* s = TABLES_FindDataStructure(ATabName);
  const TVClass_Table* t = TABLES_FindTable(ATabName);
  if (selector == u"~") {
    // The last row is the count less one, so an empty table gives -1, while a missing table leaves
    // -2.
    if (t) RecordNo = t->GetTypeDependedRecordCount(-1) - 1;
  } else if (StrSameTextAscii(selector, QStringLiteral("%INVID"))) {
    if (!PredefinedINVID.isEmpty() && t) t->FindRecordByINVID(PredefinedINVID, RecordNo);
  } else if (selector.startsWith(QLatin1String("%Find:"), Qt::CaseInsensitive)) {
    if (s && t) {
      // Skips the six characters of "%Find:". In "%Find:NAME=abc" the field is NAME and the value
      // "abc"; everything after the first equals sign belongs to the value.
      const QString rest = selector.mid(6);
      const qsizetype eq = rest.indexOf(u'=');
      const qint32 f = eq > 0 ? t->FindFieldIndex(rest.left(eq)) : -1;
      if (f >= 0) RecordNo = t->GetTableData()->FindRecordIndexByFieldValue(f, rest.mid(eq + 1));
    }
  } else if (selector.startsWith(u'*')) {
    RecordNo = -3;
    // Text after the star replaces the line break between rows: "*; " joins them with "; ".
    ASeparator = selector.size() > 1 ? selector.mid(1) : QStringLiteral("\r\n");
  } else if (!selector.isEmpty()) {
    bool ok = false;
    const qint32 n = selector.toInt(&ok);
    // Macros count rows from 1: "3" becomes 2. "0" ends at -1, the same as a selector that is no
    // number.
    RecordNo = ok ? n - 1 : -1;
  }
  return const_cast<TVClass_Table*>(t);
}

// ---- Class data -------------------------------------------------------------------------------

TV_Vardok* TVClass_VardokObject::TABLES_FindTableClassData(const QString& TabDesc, qint32 ClassID) const {
  const TVClass_Table* t = TABLES_FindTable(TabDesc);
  TV_Vardok* data = t ? t->GetTableClassData() : nullptr;
  // Data of another class counts as not found, so the caller can rely on the class it asked for.
  return data && data->IsClassType(ClassID) ? data : nullptr;
}

TV_Vardok* TVClass_VardokObject::TABLES_FindTableClassData(qint32 ClassID, QString& TabDesc) const {
  // Cleared first, so an empty TabDesc goes with a null result. The first match in collection
  // order wins, and temp tables are not searched.
  TabDesc.clear();
  for (TVClass_Table* t : *FObjectDataTables) {
    TV_Vardok* data = t->GetTableClassData();
    if (data && data->IsClassType(ClassID)) {
      TabDesc = t->TableDescriptor();
      return data;
    }
  }
  return nullptr;
}

TV_Vardok* TVClass_VardokObject::TABLES_FindTableClassData(qint32 ClassID) const {
  QString desc;
  return TABLES_FindTableClassData(ClassID, desc);
}

// ---- Change state -----------------------------------------------------------------------------

void TVClass_VardokObject::TABLES_ResetTableUpdateFlags(TVClass_Table* ATable) {
  // The rows now stored carry unique numbers: a whole rewrite is not needed again.
  ATable->GetTableData()->DuplRecIDsLoaded = false;
  ATable->STATE_ResetUpdateFlags(WELL_HasVersions(), DATASEQ_HasBlobs());
}

void TVClass_VardokObject::TABLES_ResetUpdateFlags() {
  // LocRegUpdate is cleared together with the table flags, otherwise TABLES_CalculateUpdated would
  // go on reporting a change.
  LocRegUpdate = false;
  for (TVClass_Table* t : *FObjectDataTables) TABLES_ResetTableUpdateFlags(t);
}

void TVClass_VardokObject::TABLES_SetAllUpdStatus() {
  LocRegUpdate = true;
  for (TVClass_Table* t : *FObjectDataTables) t->STATE_SetFullUpdateFlags();
}

void TVClass_VardokObject::TABLES_CheckSetLocRegUpdate(const QString& FieldName) {
  // The registry columns are those of the catalogue's "LOCREG" with its extension;
  // every stored object keeps a registry row, so no parent database is asked.
  static const TVClass_TableStructure* const kLocReg = [] {
    // Static as well, so the structure outlives the lambda and the pointer stays valid; it is
    // filled once, on the first call.
    static auto s = TVClass_TableStructure::CreateRoot();
    SystemStructures()->GetSystemStructureWithExt(QStringLiteral("LOCREG"), s.get());
    return s.get();
  }();
  // Only ever raises the flag. A field outside the registry columns leaves it as it was.
  if (kLocReg->FindFieldIndex(FieldName) >= 0) LocRegUpdate = true;
}

bool TVClass_VardokObject::TABLES_ReplaceTableContentInDB(const TVClass_Table* ATable) {
  return ATable->Edit_ReplaceTableContentInDB();
}

// Not a pure query: it can set WasUpdateC. The loop has no early exit, so each table is evaluated
// even after a change has been found.
bool TVClass_VardokObject::TABLES_CalculateUpdated() {
  bool result = false;
  for (TVClass_Table* t : *FObjectDataTables) {
    TVClass_TableData* data = t->GetTableData();
    const qint32 type = StructureType(t->GetTableStructure());
    if (type == 34 && data->WasUpdateC) result = true;
    if (t->GetEmptyTableClassData()) {
      // For types 26 to 32 the stored flag is taken as it is; other tables without class data
      // compute their state.
      const bool changed = (type >= 26 && type <= 32) ? data->WasUpdateC : t->STATE_CalculateUpdated();
      if (changed) result = true;
      if (data->DuplRecIDsLoaded) {
        // Raises the flag although no row was edited, so that the table counts as changed until
        // TABLES_ResetTableUpdateFlags clears DuplRecIDsLoaded.
        data->WasUpdateC = true;
        result = true;
      }
    } else if (data->WasUpdateC) {
      result = true;
    }
  }
  return result || LocRegUpdate;
}

bool TVClass_VardokObject::TABLES_RecordWasInserted(const QString& TableDesc, qint32 RecordIndex) const {
  const TVClass_Table* t = TABLES_FindTable(TableDesc);
  return t && t->GetTableData()->RecordIDs_RecordWasInserted(t->FindRecord(RecordIndex));
}

// ---- Values -----------------------------------------------------------------------------------

double TVClass_VardokObject::TABLES_GetMaxTableDepth(const TVClass_Table* Table) const {
  if (!Table || Table->GetRecordCount() == 0) return 0;
  const TVClass_TableStructure* s = Table->GetTableStructure();
  const qint32 to = s->GetDepthToFldNr();
  if (to < 0) return 0;
  const qint32 type = StructureType(s);
  // These types take the lower depth of their last type-dependent row instead of searching for the
  // largest value, so the result rests on the row order.
  if (type == 2 || type == 19 || type == 40) {
    const qint32 n = Table->GetTypeDependedRecordCount(-1);
    const TVClass_Record* r = n > 0 ? Table->FindTypeDependedRecord(n - 1) : nullptr;
    return r ? r->GetValueRealZero(to) : 0;
  }
  double result = 0;
  for (qint32 i = 0; i < Table->GetRecordCount(); ++i) {
    const double v = Table->GetRecord(i)->GetValueReal(to);
    // The comparison of v with itself drops NaN. Depths 2.5, NaN and 4.0 give 4.0; negative depths
    // alone give 0, the starting value.
    if (v == v && v > result) result = v;
  }
  return result;
}

double TVClass_VardokObject::TABLES_GetMaxTableDepth(const QString& TableDescriptor) const {
  return TABLES_GetMaxTableDepth(TABLES_FindTable(TableDescriptor));
}

double TVClass_VardokObject::TABLES_GetMaxTableDepth(qint32 TableType) const {
  return TABLES_GetMaxTableDepth(TABLES_FindTableByType(TableType));
}

// Removes at most one row per call, so several empty rows at the end need several calls.
void TVClass_VardokObject::TABLES_DeleteLastEmptyRecord(const QString& TableDescriptor, qint32 LayerID) {
  TVClass_Table* t = TABLES_FindTable(TableDescriptor);
  if (!t || t->GetRecordCount() == 0) return;
  const TVClass_TableStructure* s = t->GetTableStructure();
  if (s->Description()->LayerHasComponents() && s->GetDepthLayerIDFld() >= 0) {
    const qint32 n = t->GetTypeDependedRecordCount(LayerID);
    // The last row of the layer is index n - 1 within that layer, not within the table.
    TVClass_Record* r = n > 0 ? TABLES_GetRecord(TableDescriptor, n - 1, LayerID) : nullptr;
    if (r && t->RecordEmpty(r)) t->DeleteObjectRecord(r);
    // Stops here even when nothing was deleted, so that the last row of another layer is not
    // removed in its place.
    return;
  }
  if (t->RecordEmpty(t->GetRecordCount() - 1)) t->DeleteRecord(t->GetRecordCount() - 1);
}
