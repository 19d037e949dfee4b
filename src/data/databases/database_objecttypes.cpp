// The database's own copy of its object types: read from and written to the four
// object-type system tables, registered on demand with their physical tables.

#include <QHash>
#include <QSet>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_objecttypes.h"
#include "data/databases/database_project.h"
#include "data/databases/database_query_model.h"
#include "data/databases/database_table_access.h"
#include "data/databases/prj_def_items.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Yields an empty string when the table lacks the column, so callers can't tell a missing column
// from a blank value. ARow must be a valid record index, since it is not tested here. Trimming
// lets a value padded with blanks equal the bare one in all the comparisons below.
QString Cell(const TVClass_Table& ATable, qint32 ARow, const QString& AField) {
  const qint32 i = ATable.FindFieldIndex(AField);
  return i < 0 ? QString() : ATable.GetRecord(ARow)->GetValue(i).trimmed();
}

// The values of one column, upper-cased and trimmed, for relation tests.
QSet<QString> ColumnSet(const TVClass_Table& ATable, const QString& AField) {
  // Duplicates collapse and blanks count as a value: rows "ab ", "AB" and "" give the set {"AB",
  // ""}. A column the table lacks gives {""} if there are rows, and an empty set if there are
  // none.
  QSet<QString> values;
  for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) values.insert(Cell(ATable, r, AField).toUpper());
  return values;
}

// Raises message 1904 at the first value that appears twice, ignoring case and outer blanks. Blank
// values count too, so two rows with an empty key are already a duplicate.
void CheckUnique(const TVClass_Table& ATable, const QString& AField, const QString& ATableName) {
  QSet<QString> seen;
  for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) {
    const QString v = Cell(ATable, r, AField).toUpper();
    if (seen.contains(v)) throw EVardokError::CreateResFmt(1904, {ATableName, AField});
    seen.insert(v);
  }
}

// Message AMessage when a value of the first table is missing in the second, or the
// other way round (the table names of the message swap with the direction).
void CheckRelation(const TVClass_Table& A, const QString& AName, const QString& AField, const TVClass_Table& B,
                   const QString& BName, const QString& BField, quint16 AMessage) {
  // Both sides are compared as sets, so how often a value occurs doesn't matter. For example, {A,
  // B} against {A} fails in the first loop over B, while {A} against {A, B} passes that loop and
  // fails in the second. Two empty tables pass.
  const QSet<QString> a = ColumnSet(A, AField), b = ColumnSet(B, BField);
  for (const QString& v : a)
    if (!b.contains(v)) throw EVardokError::CreateResFmt(AMessage, {AName, BName});
  for (const QString& v : b)
    if (!a.contains(v)) throw EVardokError::CreateResFmt(AMessage, {BName, AName});
}

// Gives null for a null item as well as for an item of another class, so one test of the result
// covers both cases.
TVClass_TableStructure* AsStructure(TV_Vardok* AItem) { return dynamic_cast<TVClass_TableStructure*>(AItem); }

// The name of the default or history table of a stored table: the first "LOC_"
// replaced (ignoring case).
QString ReplaceLOC(const QString& AName, const QString& ABy) {
  QString s = AName;
  const qsizetype at = s.indexOf(QStringLiteral("LOC_"), 0, Qt::CaseInsensitive);
  // indexOf gives -1 when there is no match, and the name then comes back unchanged. With a match,
  // "LOC_ABC" and "HIS_" give "HIS_ABC"; the 4 is the length of "LOC_".
  if (at >= 0) s.replace(at, 4, ABy);
  return s;
}

// The row of a structure in SYS_LOCTABTY, by column position.
void LOCTABTYRow(const TVClass_TableStructure& S, TVDO_DF_DataRecord& ARow) {
  // Shared by OBJECTTYPE_InsertObjectTypeRows and OBJECTTYPE_LOCTABTY, so both write the same
  // layout. The positions must stay in step with the field order of the LOCTABTY structure that
  // the insert commands are built from.
  const TVClass_TableDescription* d = S.Description();
  ARow.SetStringValue(0, S.StructureDescriptor());
  // Names are cut to 120 characters here, as they are for LOCTYPES, so a longer name is shortened
  // in the table while the one in memory stays whole.
  ARow.SetStringValue(1, d->DisplayNameCLDefault().left(120));
  ARow.SetIntValue(2, d->Tab_Type());
  // The options are stored as decimal text; OBJECTTYPE_LoadSystemData turns them back into a
  // number with toUInt.
  ARow.SetStringValue(3, QString::number(d->Tab_Opt()));
  ARow.SetIntValue(4, d->Tab_Language());
  ARow.SetStringValue(5, d->Tab_InvestigationType());
}

}  // namespace

// ---- Tables of an object type ------------------------------------------------------------

void OBJECTTYPE_CheckTablesOn(TVDOBASDatabase& ADb, TVClass_ObjectTypeDefinitions& ADefinitions,
                              const QString& AObjectType, const QString& APrefix, bool AWithPrjID) {
  // Works in two phases: it first plans one check-or-create command per physical table, then runs
  // them as one set and copies the physical data types found back into the structures. This early
  // return comes before PRJ_ID is added, so there is nothing to undo on that path.
  if (ADefinitions.ObjectTypeStructuresPhysicalChecked(AObjectType)) return;
  // Ties a structure to its commands between the two phases. The raw command pointers refer to
  // commands held by the set, which therefore has to outlive the plan. The unique_ptrs own the
  // derived structures; moving a TPlanned into the vector moves just the pointers, so the
  // structures stay at their addresses. A non-null ClassTable also marks class data in the second
  // phase.
  struct TPlanned {
    TVClass_TableStructure* S;
    TVDO_DF_DDLCommand* Main;
    TVDO_DF_DDLCommand* Default = nullptr;
    TVDO_DF_DDLCommand* History = nullptr;
    std::unique_ptr<TVClass_TableStructure> ClassTable, HistoryTable;
  };
  // Changes the shared definitions for the length of the check, so that the structures carry the
  // project-id column as the physical tables do. Each way out from here on has to take it off
  // again, hence the catch block that rethrows.
  if (AWithPrjID) ADefinitions.AddFieldPrjID();
  try {
    TVDO_DF_DDLCommandSet set;
    std::vector<TPlanned> planned;
    // Used for the main and history tables, where a structure that doesn't fit has to stop the
    // registration. The default table gets the options without ctopt_RaiseException, and its
    // outcome is read from the command afterwards.
    const TCheckTableOptions raise{ctopt_AllowAlternateOrder, ctopt_RaiseException};
    for (TV_Vardok* item : ADefinitions.ObjectTypeCoreStructures(AObjectType, -1)) {
      TVClass_TableStructure* s = AsStructure(item);
      // A structure can belong to several object types, so it may have been checked already for
      // another one; its field lists are then left as they are.
      if (!s || s->StructurePhysicalChecked) continue;
      TPlanned p;
      p.S = s;
      const QString name = APrefix + s->StructureDescriptor();
      if (s->Description()->IsClassData()) {
        // Class data keep one blob per object; the stored-object layer reads and
        // writes these columns by name.
        p.ClassTable = TVClass_TableStructure::CreateRoot();
        // The columns are built by hand because the physical table of class data doesn't follow
        // the field list of the structure, which describes what is inside the blob.
        TVClass_FieldDefs* f = p.ClassTable->FieldDefs();
        f->AddField(QStringLiteral("PRJ_ID"), QStringLiteral("C"), 6, 0);
        f->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0);
        f->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 4, 0);
        f->AddField(QStringLiteral("VCLASSID"), QStringLiteral("N"), 8, 0);
        f->AddTypedField(QStringLiteral("VCLASSDATA"), QString(), vardft_Blob, 0);
        // The list starts with PRJ_ID, so it is taken out again for tables without a project, such
        // as the ADC_ ones.
        if (!AWithPrjID) f->RemoveFieldPrjID();
        p.Main = TVDOBASDatabase::AddDDLCommand(set, tddl_CheckOrCreate, name, *p.ClassTable, raise);
      } else {
        p.Main = TVDOBASDatabase::AddDDLCommand(set, tddl_CheckOrCreate, name, *s, raise);
        if (s->HasDEFTable())
          p.Default = TVDOBASDatabase::AddDDLCommand(set, tddl_CheckOrCreate, ReplaceLOC(name, QStringLiteral("DEF_")),
                                                     *s, TCheckTableOptions{ctopt_AllowAlternateOrder});
      }
      // Applies to class data as well: their history table is built from the structure's own
      // fields, not from the blob layout above.
      if (s->Description()->HasHistory()) {
        p.HistoryTable = TVClass_TableStructure::CreateRoot();
        TVClass_FieldDefs* h = p.HistoryTable->FieldDefs();
        // Starts from the structure's fields, which include PRJ_ID at this point if it was asked
        // for. The blob loop runs from the end because removing an entry shifts those behind it; a
        // forward loop would skip the neighbour of each removed field.
        h->PrepareForHistory(s->FieldDefs());
        // History rows hold no blobs; the stored-object layer records the time with
        // seconds and user names of up to 40 characters.
        for (qint32 i = h->Count() - 1; i >= 0; --i)
          if (h->FieldDef(i)->GetFieldTypeType() == vardft_Blob) h->AtFree(i);
        // PrepareForHistory has to supply HISTIME and DB_USER, whose lengths are set here before
        // the table is checked or created.
        h->FindFieldDef(QStringLiteral("HISTIME"))->SetField_Len(8);
        h->FindFieldDef(QStringLiteral("DB_USER"))->SetField_Len(40);
        // Has to follow the blob removal, which can leave gaps in the field counts.
        h->RenumberFieldCnt();
        p.History = TVDOBASDatabase::AddDDLCommand(set, tddl_CheckOrCreate, ReplaceLOC(name, QStringLiteral("HIS_")),
                                                   *p.HistoryTable, raise);
      }
      planned.push_back(std::move(p));
    }
    // The set is empty when the type has no structures or all of them were checked before; nothing
    // is sent to the database then.
    if (!set.CommandSet.IsEmpty()) ADb.VDO_DDLCommandSet(set);
    // Reached after the whole set has run without an exception. Setting the flags earlier would
    // mark structures as checked after a failure, and a later call would skip them.
    for (TPlanned& p : planned) {
      p.S->StructurePhysicalChecked = true;
      if (p.ClassTable) {
        // The structure keeps its logical field list; the blob layout with its physical types goes
        // into a separate list beside it.
        auto fields = TVClass_FieldDefs::CreateRoot();
        fields->AssignClass(p.ClassTable->FieldDefs());
        fields->GetPhysDataTypesFromDFTabDef(p.Main->TabDef);
        p.S->ClassTableFieldDefs = std::move(fields);
      } else {
        p.S->FieldDefs()->GetPhysDataTypesFromDFTabDef(p.Main->TabDef);
      }
      // Must run while PRJ_ID is still in the field list, that is before the removal at the end of
      // the function.
      p.S->SaveFieldPrjIDIndex();
      if (p.Default) {
        // A default table that is absent or doesn't fit is no error: the structure then has no
        // default field list, and any list from before is dropped.
        if (p.Default->TabExists && p.Default->StrCheckOK) {
          auto fields = TVClass_FieldDefs::CreateRoot();
          fields->AssignClass(p.S->FieldDefs());
          fields->GetPhysDataTypesFromDFTabDef(p.Default->TabDef);
          // The list is a copy of the structure's fields with PRJ_ID still in it, so the later
          // removal from the definitions doesn't reach it and it has to be done here.
          if (AWithPrjID) fields->RemoveFieldPrjID();
          p.S->DefaultTableFieldDefs = std::move(fields);
        } else {
          p.S->DefaultTableFieldDefs.reset();
        }
      }
      if (p.History) {
        auto fields = TVClass_FieldDefs::CreateRoot();
        fields->AssignClass(p.HistoryTable->FieldDefs());
        fields->GetPhysDataTypesFromDFTabDef(p.History->TabDef);
        p.S->HistoryTableFieldDefs = std::move(fields);
      }
    }
  } catch (...) {
    // Puts the definitions back before the exception leaves, since a PRJ_ID left behind would stay
    // in the structures for later callers.
    if (AWithPrjID) ADefinitions.RemoveFieldPrjID();
    throw;
  }
  if (AWithPrjID) ADefinitions.RemoveFieldPrjID();
}

void TVClass_Database::OBJECTTYPE_CheckObjectTypeTables(const QString& AObjectType, const QString& APrefix,
                                                        bool AWithPrjID) {
  OBJECTTYPE_CheckTablesOn(*FVDODatabase, *FObjectTypeDefinitions, AObjectType, APrefix, AWithPrjID);
}

// Project data: the tables are named LOC_ plus the descriptor and carry PRJ_ID.
void TVClass_Database::OBJECTTYPE_CheckObjectTypeLOCTables(const QString& AObjectType) {
  OBJECTTYPE_CheckObjectTypeTables(AObjectType, QStringLiteral("LOC_"), true);
}

// Tables of document descriptions: they are named ADC_ plus the descriptor and have no project-id
// column.
void TVClass_Database::OBJECTTYPE_CheckObjectTypeADCTables(const QString& AObjectType) {
  OBJECTTYPE_CheckObjectTypeTables(AObjectType, QStringLiteral("ADC_"), false);
}

// ---- Reading the system tables -------------------------------------------------------------

void TVClass_Database::OBJECTTYPE_PrepareLOCTYPESFields() {
  // -1 means that the LOCTYPES structure is unknown or has no GEN_VERS field. The readers and
  // writers of the version test for this, so this method has to run after the database structures
  // are in place and before the system tables are read or written.
  LOCTYPESField_GENVERS = -1;
  if (const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCTYPES")))
    LOCTYPESField_GENVERS = s->FieldDefs()->FindFieldIndex(QStringLiteral("GEN_VERS"));
}

// Adds to whatever the definitions hold. OBJECTTYPE_Register therefore calls ResetProperties first
// when it needs a fresh load.
void TVClass_Database::OBJECTTYPE_ReloadSystemData() {
  OBJECTTYPE_LoadSystemData(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_")), false);
  FObjectTypeDefinitions->AddSystemObjectTypeParameters();
}

// Reads the four tables whole, checks that they agree with one another, and only then fills the
// definitions: first the types with their table lists, then the table structures with their
// fields. An inconsistent set of tables thus fails before the first object type is added. Failures
// reach the caller wrapped in message 1907.
void TVClass_Database::OBJECTTYPE_LoadSystemData(const QString& APathRoot, bool ACallFromLTPCreator) {
  TVClass_ObjectTypeDefinitions& defs = *FObjectTypeDefinitions;
  try {
    const QString owner = FVDODatabase->VDO_GetSchemaTabName(APathRoot);
    // Takes the column layout from the database structures, not from the query result, so a
    // descriptor without a structure is an error before any SQL runs.
    auto read = [&](const QString& ADescriptor, const QString& AOrder) {
      auto t = TVClass_Table::CreateRoot();
      if (!TABLE_SetStructureFromDatabaseStructure(ADescriptor, *t))
        throw EVardokError::CreateStr(QStringLiteral("IERR_LOCTYPES_STRUCTURE ") + ADescriptor);
      QString sql = QStringLiteral("SELECT * FROM ") + owner + ADescriptor;
      if (!AOrder.isEmpty()) sql += QStringLiteral(" ORDER BY ") + AOrder;
      DBT_ReadTable(*FVDODatabase, sql, *t, false);
      return t;
    };
    auto types = read(QStringLiteral("LOCTYPES"), QStringLiteral("GEN_NAME"));
    auto tabty = read(QStringLiteral("LOCTABTY"), QString());
    auto tabs = read(QStringLiteral("LOCTABS"), QString());
    // The order matters: fields are appended to a structure in the order the rows arrive, so
    // FIELD_CNT decides their position.
    auto strs = read(QStringLiteral("LOCSTRS"), QStringLiteral("TAB_DESC,FIELD_CNT"));

    // From here on the keys are known to be unique and each relation is tested both ways. A type
    // without a table fails just as a table row without its type does, and a table without any
    // field row fails too.
    CheckUnique(*types, QStringLiteral("GEN_DESC"), owner + QStringLiteral("LOCTYPES"));
    CheckUnique(*tabty, QStringLiteral("TAB_DESC"), owner + QStringLiteral("LOCTABTY"));
    CheckRelation(*tabs, QStringLiteral("LOCTABS"), QStringLiteral("GEN_DESC"), *types, QStringLiteral("LOCTYPES"),
                  QStringLiteral("GEN_DESC"), 1905);
    CheckRelation(*tabty, QStringLiteral("LOCTABTY"), QStringLiteral("TAB_DESC"), *tabs, QStringLiteral("LOCTABS"),
                  QStringLiteral("TAB_DESC"), 1906);
    CheckRelation(*tabty, QStringLiteral("LOCTABTY"), QStringLiteral("TAB_DESC"), *strs, QStringLiteral("LOCSTRS"),
                  QStringLiteral("TAB_DESC"), 1906);

    for (qint32 r = 0; r < types->GetRecordCount(); ++r) {
      const QString desc = Cell(*types, r, QStringLiteral("GEN_DESC"));
      TVClass_ObjectType* t = defs.AddObjectType(desc);
      t->DisplayName_LocalizeStrings()->SetupNew(Cell(*types, r, QStringLiteral("GEN_NAME")));
      bool ok = false;
      // Text that isn't an unsigned number counts as no options at all, and the load goes on.
      const quint32 options = Cell(*types, r, QStringLiteral("GEN_OPT")).toUInt(&ok);
      t->SetOptions(ok ? options : 0);
      if (LOCTYPESField_GENVERS >= 0)
        t->PrepareVersionStrFromDB(types->GetRecord(r)->GetValue(LOCTYPESField_GENVERS).trimmed());
      // Collects the type's tables in the order in which the LOCTABS rows were read. A table used
      // by two types has a row for each of them and turns up in both lists.
      QStringList tables;
      for (qint32 k = 0; k < tabs->GetRecordCount(); ++k) {
        if (!StrSameTextAscii(Cell(*tabs, k, QStringLiteral("GEN_DESC")), desc)) continue;
        const QString tab = Cell(*tabs, k, QStringLiteral("TAB_DESC"));
        // The relation checks let a blank descriptor through when it is blank in all the tables
        // concerned, so it is caught here.
        if (tab.isEmpty()) throw EVardokError::CreateResFmt(1886, {desc});
        tables.append(tab);
      }
      t->SetCoreTableDescriptors(tables);
    }
    for (qint32 r = 0; r < tabty->GetRecordCount(); ++r) {
      const QString desc = Cell(*tabty, r, QStringLiteral("TAB_DESC"));
      // LOCTABTY has one row per table, however many types share it, so the structure is built
      // once and the types refer to it by descriptor.
      auto* s = AsStructure(defs.AddCoreTableStructure(desc));
      TVClass_TableDescription* d = s->Description();
      d->DisplayName_LocalizeStrings()->SetupNew(Cell(*tabty, r, QStringLiteral("TAB_NAME")));
      d->SetTab_Type(quint16(Cell(*tabty, r, QStringLiteral("TAB_TYPE")).toUInt()));
      d->SetTab_Opt(Cell(*tabty, r, QStringLiteral("TAB_OPT")).toUInt());
      // The language number is kept in the column TAB_TRC.
      d->SetTab_Language(quint16(Cell(*tabty, r, QStringLiteral("TAB_TRC")).toUInt()));
      d->SetTab_InvestigationType(Cell(*tabty, r, QStringLiteral("INV_TYPE")));
      // The inner handler adds the table descriptor and the LOCSTRS name to the message; the outer
      // one wraps the result once more.
      try {
        for (qint32 k = 0; k < strs->GetRecordCount(); ++k) {
          if (!StrSameTextAscii(Cell(*strs, k, QStringLiteral("TAB_DESC")), desc)) continue;
          strs->GetRecord(k)->BuildFieldDef(s->FieldDefs()->AddClassToCollection<TVClass_FieldDef>());
        }
      } catch (const std::exception& e) {
        RaiseWrappedErrorRes(e, 2, 1901, {desc, APathRoot + QStringLiteral("LOCSTRS")}, EC_DataStructureError);
      }
    }
    // The stored rows include the project-id column, while the definitions in memory work without
    // it, so it is removed before the structures are checked. With ACallFromLTPCreator set, the
    // definitions stay exactly as they were read. OBJECTTYPE_InsertObjectTypeRows does the reverse
    // before it writes.
    if (!ACallFromLTPCreator) {
      defs.RemoveFieldPrjID();
      defs.CheckObjectTypeStructures();
      defs.SetIsNegativeAllowedFlag(true);
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 1907, {}, EC_VDO_Error);
  }
}

// Asks the database itself, not the definitions in memory, so it also finds a type that was
// registered there after this program loaded its system data.
bool TVClass_Database::OBJECTTYPE_SystemTablesHaveObjectType(const QString& AObjectType) {
  return FVDODatabase->GetRecordCountPrefix(QStringLiteral("SYS_LOCTYPES"), QStringLiteral("GEN_DESC"),
                                            QStringLiteral("GEN_DESC = ") + DBT_Quote(*FVDODatabase, AObjectType)) > 0;
}

// ---- Writing the system tables ---------------------------------------------------------------

void TVClass_Database::OBJECTTYPE_InsertObjectTypeRows(const QString& AObjectType,
                                                       TVClass_ObjectTypeDefinitions& ADefinitions) {
  // A type that the definitions don't know is passed over silently: nothing is written and no
  // error is raised.
  const TVClass_ObjectType* type = ADefinitions.FindObjectType(AObjectType);
  if (!type) return;
  // Brings the definitions into their stored form, with PRJ_ID and without the negative-allowed
  // flag. Both the normal path and the handler undo this, so the caller gets them back in working
  // form.
  ADefinitions.AddFieldPrjID();
  ADefinitions.SetIsNegativeAllowedFlag(false);
  try {
    auto structure = [&](const char* ADescriptor) -> const TVClass_TableStructure& {
      const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QLatin1String(ADescriptor));
      if (!s) throw EVardokError::CreateStr(QStringLiteral("IERR_LOCTYPES_STRUCTURE ") + QLatin1String(ADescriptor));
      return *s;
    };
    QStringList existing;
    FVDODatabase->ReadFieldValues(QStringLiteral("SELECT TAB_DESC FROM ") +
                                      FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_LOCTABTY")),
                                  existing);
    // Tables already described in the database must not be described again, because loading
    // rejects a second LOCTABTY row with the same TAB_DESC. Upper case and trimming match the
    // comparison made by that check.
    QSet<QString> known;
    for (const QString& v : existing) known.insert(v.trimmed().toUpper());

    TVDO_DF_ExecuteCommandSet set;
    auto command = [&](const char* ADescriptor) {
      return FVDODatabase->IDCMD_RecordActionCommand(
          tecmd_insert, nullptr, set, FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_") + QLatin1String(ADescriptor)),
          QString(), *structure(ADescriptor).FieldDefs(), -1, false);
    };
    // All four commands belong to one set and are filled below, so nothing reaches the database
    // until the set is executed.
    TVDO_DF_ExecuteCommand* cTypes = command("LOCTYPES");
    TVDO_DF_ExecuteCommand* cTabs = command("LOCTABS");
    TVDO_DF_ExecuteCommand* cTabTy = command("LOCTABTY");
    TVDO_DF_ExecuteCommand* cStrs = command("LOCSTRS");
    TVDO_DF_DataRecord* row = cTypes->AppendRecord();
    row->SetStringValue(0, type->Descriptor());
    row->SetStringValue(1, type->DisplayNameCLDefault().left(120));
    row->SetStringValue(2, QString::number(type->Options()));
    if (LOCTYPESField_GENVERS >= 0) row->SetStringValue(LOCTYPESField_GENVERS, type->VersionStr());
    for (TV_Vardok* item : ADefinitions.ObjectTypeCoreStructures(AObjectType, -1)) {
      const TVClass_TableStructure* s = AsStructure(item);
      if (!s) continue;
      // The link row is written for every table of the type, even one that is already known. With
      // tables A and B, of which A exists, the set gets two LOCTABS rows, one LOCTABTY row for B,
      // and LOCSTRS rows for B's fields alone.
      TVDO_DF_DataRecord* tab = cTabs->AppendRecord();
      tab->SetStringValue(0, type->Descriptor());
      tab->SetStringValue(1, s->StructureDescriptor());
      if (known.contains(s->StructureDescriptor().toUpper())) continue;
      // Also covers a structure that occurs twice in the same type.
      known.insert(s->StructureDescriptor().toUpper());
      LOCTABTYRow(*s, *cTabTy->AppendRecord());
      for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i)
        s->FieldDefs()->FieldDef(i)->GetDFRecordLocStrs(s->StructureDescriptor(), *cStrs->AppendRecord());
    }
    // Field rows are added only after a LOCTABTY row, so without the latter both commands are
    // empty. They are taken out so that no insert without rows is executed.
    if (cTabTy->DataRecords.Count() == 0) {
      set.CommandSet.DeleteItem(cStrs).reset();
      set.CommandSet.DeleteItem(cTabTy).reset();
    }
    // The rows of the type go in together or not at all.
    FVDODatabase->VDO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    ADefinitions.RemoveFieldPrjID();
    ADefinitions.SetIsNegativeAllowedFlag(true);
    RaiseWrappedErrorRes(e, 2, 1909, {AObjectType}, EC_VDO_Error);
  }
  ADefinitions.RemoveFieldPrjID();
  ADefinitions.SetIsNegativeAllowedFlag(true);
  // Runs after the rows are stored and the definitions are restored. It stands outside the try
  // block, so a failure here isn't reported with message 1909.
  MEASUREMENTS_AddObjectTypeSystemDataTypes(AObjectType);
}

void TVClass_Database::OBJECTTYPE_InsertLOCTABS(const QString& AObjectType, const QString& ATabDesc) {
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCTABS"));
  if (!s) return;
  try {
    DBT_RecordActionExecute(*FVDODatabase, tecmd_insert, {AObjectType, ATabDesc},
                            FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_LOCTABS")), QString(),
                            *s->FieldDefs());
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 5247, {QStringLiteral("LOCTABS"), QStringLiteral("SYS_LOCTABS")}, EC_VDO_Error);
  }
}

// An update is a delete followed by an insert; a delete ends after the first step. The descriptor
// of ANewStructure is the key of the row.
void TVClass_Database::OBJECTTYPE_LOCTABTY(TExeCmdAction ACmdAction, const TVClass_TableStructure& ANewStructure,
                                           const TVClass_TableStructure* /*AOldStructure*/) {
  if (ACmdAction == tecmd_update || ACmdAction == tecmd_delete)
    FVDODatabase->DeleteTableData(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_LOCTABTY")),
                                  QStringLiteral("TAB_DESC = ") +
                                      DBT_Quote(*FVDODatabase, ANewStructure.StructureDescriptor()));
  if (ACmdAction != tecmd_insert && ACmdAction != tecmd_update) return;
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCTABTY"));
  if (!s) return;
  try {
    TVDO_DF_ExecuteCommandSet set;
    TVDO_DF_ExecuteCommand* cmd = FVDODatabase->IDCMD_RecordActionCommand(
        tecmd_insert, nullptr, set, FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_LOCTABTY")), QString(),
        *s->FieldDefs(), -1, false);
    LOCTABTYRow(ANewStructure, *cmd->AppendRecord());
    FVDODatabase->VDO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 5247, {QStringLiteral("LOCTABTY"), QStringLiteral("SYS_LOCTABTY")}, EC_VDO_Error);
  }
}

void TVClass_Database::OBJECTTYPE_InsertLOCSTRS(const QString& ATableDesc, const TVClass_FieldDef& ANewFieldDef) {
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCSTRS"));
  if (!s) return;
  const QString table = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_LOCSTRS"));
  try {
    TVDO_DF_ExecuteCommandSet set;
    TVDO_DF_ExecuteCommand* cmd = FVDODatabase->IDCMD_RecordActionCommand(
        tecmd_insert, nullptr, set, table, QStringLiteral("TAB_DESC"), *s->FieldDefs(), -1, false);
    // GetDFRecordLocStrs fills the row first and column 5 is then overwritten, so the order must
    // stay. A field whose own count is 3 is stored with 4, which keeps LOCSTRS sorted as if PRJ_ID
    // were in the structure.
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    ANewFieldDef.GetDFRecordLocStrs(ATableDesc, *row);
    // The stored rows count the project-id column in front of the structure's own.
    row->SetIntValue(5, ANewFieldDef.Field_Cnt() + 1);
    FVDODatabase->VDO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 5247, {ANewFieldDef.Field_Name(), table}, EC_VDO_Error);
  }
}

// The options are written in any case. Version and name go together: both are left as stored when
// the version is empty or the table has no GEN_VERS column.
void TVClass_Database::OBJECTTYPE_UpdateLOCTYPES(const QString& ADescriptor, quint32 AOptValue,
                                                 const QString& AVersionStr, const QString& AName) {
  QString sql = QStringLiteral("UPDATE ") + FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_LOCTYPES")) +
                QStringLiteral(" SET GEN_OPT = ") + QString::number(AOptValue);
  if (!AVersionStr.isEmpty() && LOCTYPESField_GENVERS >= 0)
    sql += QStringLiteral(",GEN_VERS = ") + DBT_Quote(*FVDODatabase, AVersionStr) + QStringLiteral(",GEN_NAME = ") +
           DBT_Quote(*FVDODatabase, AName.left(120));
  sql += QStringLiteral(" WHERE GEN_DESC = ") + DBT_Quote(*FVDODatabase, ADescriptor);
  FVDODatabase->ExecuteSQL(sql);
}

// Writes the state held in memory, so changes to the object type must be made there first. An
// unknown descriptor does nothing.
void TVClass_Database::OBJECTTYPE_UpdateLOCTYPES(const QString& AObjectTypeDescriptor) {
  const TVClass_ObjectType* t = FObjectTypeDefinitions->FindObjectType(AObjectTypeDescriptor);
  if (!t) return;
  OBJECTTYPE_UpdateLOCTYPES(t->Descriptor(), t->Options(), t->VersionStr(), t->DisplayNameCLDefault());
}

void TVClass_Database::OBJECTTYPE_UpdateLOCREG(const QString& AINVID, qint32 AOptValue) {
  FVDODatabase->ExecuteSQL(QStringLiteral("UPDATE ") +
                           FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
                           QStringLiteral(" SET OPT_PARAM = ") + QString::number(AOptValue) +
                           QStringLiteral(" WHERE INVID = ") + DBT_Quote(*FVDODatabase, AINVID));
}

void TVClass_Database::OBJECTTYPE_GetObjectTypes(QStringList& AObjectTypesList, const QString& AProjectID) {
  SQL_GetValueList(AProjectID, QStringLiteral("LOC_"), QStringLiteral("LOCREG.LOCTYPE"), QString(), true,
                   AObjectTypesList);
}

void TVClass_Database::OBJECTTYPE_LOCSTRS(TExeCmdAction ACmdAction, const TVClass_TableStructure& AStructure) {
  // Works on a copy, so adding PRJ_ID and clearing the flag for the stored form leave the caller's
  // structure untouched.
  auto fields = TVClass_FieldDefs::CreateRoot();
  fields->AssignClass(AStructure.FieldDefs());
  fields->AddFieldPrjID();
  fields->SetIsNegativeAllowedFlag(false);
  const QString table = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_LOCSTRS"));
  const QString desc = AStructure.StructureDescriptor();
  // Delete and insert share one set, with the delete in front; the other way round it would remove
  // the rows just added.
  TVDO_DF_ExecuteCommandSet set;
  if (ACmdAction == tecmd_update || ACmdAction == tecmd_delete) {
    // Exactly this structure's rows: a LIKE would also take names where "_" stands.
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("DELETE FROM ") + FVDODatabase->VDO_GetSchemaTabName(table) +
                  QStringLiteral(" WHERE TAB_DESC = ") + DBT_Quote(*FVDODatabase, desc);
    set.CommandSet.Add(std::move(cmd));
  }
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCSTRS"));
  if ((ACmdAction == tecmd_insert || ACmdAction == tecmd_update) && s && fields->Count() > 0) {
    TVDO_DF_ExecuteCommand* cmd =
        FVDODatabase->IDCMD_RecordActionCommand(tecmd_insert, nullptr, set, table, QString(), *s->FieldDefs(), -1, false);
    // One row per field, including the added PRJ_ID, so the counts come from the copy and need no
    // correction as in OBJECTTYPE_InsertLOCSTRS.
    for (qint32 i = 0; i < fields->Count(); ++i) fields->FieldDef(i)->GetDFRecordLocStrs(desc, *cmd->AppendRecord());
  }
  if (!set.CommandSet.IsEmpty()) FVDODatabase->VDO_ExecuteCommandSet(set);
}

void TVClass_Database::OBJECTTYPE_LOCSTRS(TExeCmdAction AAction, const QString& AStructureDescriptor) {
  // An unknown descriptor gives null, and the call then does nothing.
  const auto* s = AsStructure(FObjectTypeDefinitions->FindDefinitionsCoreStructure(AStructureDescriptor));
  if (s) OBJECTTYPE_LOCSTRS(AAction, *s);
}

// ---- Registration ------------------------------------------------------------------------------

bool TVClass_Database::OBJECTTYPE_Register(const QString& AObjectType,
                                           const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                                           TObjectTypeRegisterOptions AOptions, const std::bitset<256>& ALoadTabs,
                                           const std::bitset<256>& ASkipTabs) {
  // Returns true when the type was new to the definitions in memory, whether it came from the
  // system tables or was inserted just now. False means an empty name or a type that was already
  // there.
  if (AObjectType.isEmpty()) return false;
  FObjectTypeDefinitions->CheckInstallObjectType(AObjectType);
  bool result = false;
  if (!FObjectTypeDefinitions->HasObjectType(AObjectType)) {
    result = true;
    try {
      if (OBJECTTYPE_SystemTablesHaveObjectType(AObjectType)) {
        // The type is in the database but not in memory, so the memory copy is out of date. It is
        // emptied and read again as a whole rather than extended by one type.
        FObjectTypeDefinitions->ResetProperties();
        OBJECTTYPE_ReloadSystemData();
      } else {
        if (AOptions & (1u << otrop_MustExist)) throw EVardokError::CreateResFmt(1911, {AObjectType});
        // The source is const, while writing the rows switches PRJ_ID and the negative flag on and
        // off, so a private copy is used. The global definitions step in when the caller passes
        // none.
        auto copy = TVClass_ObjectTypeDefinitions::CreateRoot();
        const TVClass_ObjectTypeDefinitions* source = ASourceDefinitions ? ASourceDefinitions : GlobalObjectTypeDefinitions();
        if (source) copy->AssignClass(source);
        if (ASourceDefinitions) copy->CheckStructureUpdate();
        if (!copy->HasObjectType(AObjectType)) throw EVardokError::CreateResFmt(1928, {AObjectType});
        // The database comes first: if the insert fails, the definitions in memory don't get the
        // type, and a later call tries again.
        OBJECTTYPE_InsertObjectTypeRows(AObjectType, *copy);
        FObjectTypeDefinitions->AddObjectType(copy.get(), AObjectType);
        FObjectTypeDefinitions->AddSystemObjectTypeParameters();
      }
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 2, 2010, {AObjectType}, EC_DataStructureError);
    }
  }
  // Without a loaded registration (a program without system files) there is no
  // dictionary to load.
  if (!(AOptions & (1u << otrop_WithoutLoadingDictionaries)) && VardokDictionaryRegistration)
    DICTIONARY_LoadObjectTypeDictionaries(AObjectType, (AOptions & (1u << otrop_LoadTabsDictionaries)) ? 2 : 0,
                                          ALoadTabs, ASkipTabs);
  return result;
}

void TVClass_Database::OBJECT_PrepareObjectType(const QString& AObjectType,
                                                const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                                                const QString& AProjectID, TObjectTypeRegisterOptions AOptions,
                                                const std::bitset<256>& ALoadTabs, const std::bitset<256>& ASkipTabs) {
  // Queries are added only for a newly registered type; for one already known they would be added
  // a second time. Without a project or a query model this step is skipped, but the table check
  // below still runs.
  if (OBJECTTYPE_Register(AObjectType, ASourceDefinitions, AOptions, ALoadTabs, ASkipTabs) && !AProjectID.isEmpty() &&
      HasDatabaseQueryModel()) {
    // The opened project offers the new type's queries at once.
    TVClass_PrjDefItems& queries = PROJECT_Queries(*PROJECT_Needed(AProjectID));
    PROJECT_AddObjectTypeQuery(AObjectType, queries);
    PROJECT_AddObjectTypeInvTypeQueries(AObjectType, queries);
  }
  OBJECTTYPE_CheckObjectTypeLOCTables(AObjectType);
  // The investigation types come from the global definitions even if the caller supplied others
  // for the registration.
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  QStringList invTypes;
  if (system) system->GetObjectTypeInvTypes(AObjectType, invTypes);
  invTypes.removeDuplicates();
  // The stored table is updated only when AddPossibleInvTypes returns true, so repeated calls for
  // the same type needn't write it each time.
  if (!invTypes.isEmpty() && FMeasurementDescription && FMeasurementDescription->InvTypes()->AddPossibleInvTypes(invTypes))
    MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
}

void TVClass_Database::OBJECT_PrepareLinkedObjectTypes(const QString& AObjectType,
                                                       const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                                                       const QString& AProjectID, TObjectTypeRegisterOptions AOptions,
                                                       const std::bitset<256>& ALoadTabs,
                                                       const std::bitset<256>& ASkipTabs) {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  // The requested type stands first and is handled even without global definitions. Removing
  // duplicates keeps the first occurrence, so it stays in front and each type is prepared once.
  QStringList list{AObjectType};
  if (system) system->GetLinkedObjectTypes(AObjectType, list);
  list.removeDuplicates();
  const TVClass_ObjectTypeDefinitions* source = ASourceDefinitions ? ASourceDefinitions : system;
  for (const QString& type : list) {
    // A linked type may be absent from the caller's definitions, so the source is chosen type by
    // type, with the global definitions as the fallback.
    const TVClass_ObjectTypeDefinitions* d = source && source->HasObjectType(type) ? source : system;
    if (d && d->ObjectTypeIsDocumentDescription(type)) {
      // Document descriptions are registered with no options and no table selection, whatever the
      // caller asked for. They get ADC_ tables instead of LOC_ ones, and no project queries.
      OBJECTTYPE_Register(type, d, 0, {}, {});
      OBJECTTYPE_CheckObjectTypeADCTables(type);
    } else {
      OBJECT_PrepareObjectType(type, d, AProjectID, AOptions, ALoadTabs, ASkipTabs);
    }
  }
}
