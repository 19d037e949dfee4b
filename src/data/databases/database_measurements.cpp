// The database's own measurement description: loaded from its six measurement system
// tables and kept in step with them by the row writers.

#include <QSet>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Loads the measurement description from its system tables into FMeasurementDescription and writes
// changes back to them. MEASUREMENTS_LoadSystemData first builds flat lists of investigation types
// and data types, then nests the data types by the relation rows and finally adds system
// parameters and dictionaries. The writers collect commands in a set, which MEASUREMENTS_RunSet
// clears of empty commands and executes; updating a single field runs its set directly. Cells are
// looked up by column name, and a missing column reads as empty text, but rows are written by
// column position, so the field order of the SYS_ structures matters.
QString Cell(const TVClass_Table& ATable, qint32 ARow, const QString& AField) {
  const qint32 i = ATable.FindFieldIndex(AField);
  return i < 0 ? QString() : ATable.GetRecord(ARow)->GetValue(i).trimmed();
}

}  // namespace

const TVClass_TableStructure* TVClass_Database::MEASUREMENTS_Structure(const QString& ADescriptor) const {
  return FDatabaseStructures->TableStructureByDescriptor(ADescriptor);
}

QString TVClass_Database::MEASUREMENTS_ParamDescriptor(const QString& ADataTypeDescriptor,
                                                       const TVClass_FieldDef& AField) {
  // Five digits fill TAB_DESC; a longer id would be cut by the column or collide.
  if (AField.Param_ID() >= 100000)
    throw EVardokError::CreateStr(
        QStringLiteral("The parameter %1 of the data type %2 has the id %3, above the highest id 99999.")
            .arg(AField.Field_Name(), ADataTypeDescriptor, QString::number(AField.Param_ID())),
        EC_DataStructureError);
  return AField.GetParamDesc(ADataTypeDescriptor);
}

// ---- Loading -----------------------------------------------------------------------------------

void TVClass_Database::MEASUREMENTS_LoadSystemData() {
  FDatDictObjectTypes.clear();
  // Destroys the previous description, so pointers to its data types, groups or fields are invalid
  // from here on. release() hands the new object over to the member, which then owns it.
  FMeasurementDescription.reset(static_cast<TVClass_MeasurementDescription*>(
      CreateRuntimeClass(TVClass_MeasurementDescription::StaticClass()).release()));
  // Runs backwards, because deleting a structure moves the later ones down by one index.
  for (qint32 i = FDatabaseStructures->Count() - 1; i >= 0; --i) {
    const TVClass_TableStructure* s = FDatabaseStructures->Structure(i);
    if (s && s->Description()->Tab_Type() == 17) FDatabaseStructures->DeleteTableStructure(s->StructureDescriptor());
  }
  bool withRelations = MEASUREMENTS_Structure(QStringLiteral("DATRELAT")) != nullptr;
  // DATRELAT is optional. If the table exists but its structure is not loaded, the check is run so
  // that read() below can find one; if there is no table either, the data types stay a flat list.
  if (!withRelations && TABLE_Exists(VDO_PrefixTabName(QStringLiteral("SYS_DATRELAT")))) {
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("DATRELAT"), tddl_Check, TCheckTableOptions{});
    withRelations = true;
  }
  TVClass_MeasurementDescription& d = *FMeasurementDescription;
  try {
    // Reads one whole system table. Rows are later appended to the collections as they come, so
    // AOrder decides the order of groups and fields in the description.
    auto read = [&](const QString& ADescriptor, const QString& AOrder) {
      auto t = TVClass_Table::CreateRoot();
      if (!TABLE_SetStructureFromDatabaseStructure(ADescriptor, *t))
        throw EVardokError::CreateStr(QStringLiteral("IERR_MES_STRUCTURE ") + ADescriptor);
      DBT_ReadTable(*FVDODatabase,
                    FVDODatabase->VDO_CreateSimpleSelect(
                        FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_") + ADescriptor), false,
                        QStringLiteral("*"), QString(), AOrder),
                    *t, false);
      return t;
    };
    auto invTypes = read(QStringLiteral("INVTYPES"), QStringLiteral("INV_TYPE"));
    auto invTabs = read(QStringLiteral("INVTABS"), QStringLiteral("INV_TYPE"));
    auto datTypes = read(QStringLiteral("DATTYPES"), QStringLiteral("DAT_TYPE"));
    auto groups = read(QStringLiteral("STFGRP"), QStringLiteral("DAT_TYPE,TAB_DESC,GRP_CNT"));
    auto fields = read(QStringLiteral("MESSTRS"), QStringLiteral("FIELD_GRP,FIELD_CNT"));
    std::unique_ptr<TVClass_Table> relations;
    if (withRelations) relations = read(QStringLiteral("DATRELAT"), QStringLiteral("DAT_TYPE,SORTID"));

    for (qint32 r = 0; r < invTypes->GetRecordCount(); ++r) {
      auto* t = d.InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
      const QString desc = Cell(*invTypes, r, QStringLiteral("INV_TYPE"));
      t->SetDescriptor(desc);
      t->DisplayName_LocalizeStrings()->SetupNew(Cell(*invTypes, r, QStringLiteral("INV_NAME")));
      t->SetOptions(Cell(*invTypes, r, QStringLiteral("INV_OPT")).toUInt());
      // Joins the pairs to their type by scanning them all for each type. A pair without a data
      // type stops the whole load instead of being skipped.
      for (qint32 k = 0; k < invTabs->GetRecordCount(); ++k) {
        if (!StrSameTextAscii(Cell(*invTabs, k, QStringLiteral("INV_TYPE")), desc)) continue;
        const QString dt = Cell(*invTabs, k, QStringLiteral("DAT_TYPE"));
        if (dt.isEmpty()) throw EVardokError::CreateResFmt(1886, {desc});
        t->DataTypes()->AddString(dt);
      }
    }
    for (qint32 r = 0; r < datTypes->GetRecordCount(); ++r) {
      auto* dt = d.DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
      const QString desc = Cell(*datTypes, r, QStringLiteral("DAT_TYPE"));
      dt->SetDescriptor(desc);
      const QString name = Cell(*datTypes, r, QStringLiteral("DAT_NAME"));
      dt->DisplayName_LocalizeStrings()->SetString(gstr_automatic, name);
      dt->DisplayName_LocalizeStrings()->SetUIString(name);
      dt->SetOptions(Cell(*datTypes, r, QStringLiteral("DAT_OPT")).toUInt());
      for (qint32 g = 0; g < groups->GetRecordCount(); ++g) {
        if (!StrSameTextAscii(Cell(*groups, g, QStringLiteral("DAT_TYPE")), desc)) continue;
        const QString grp = Cell(*groups, g, QStringLiteral("FIELD_GRP"));
        if (grp.isEmpty()) throw EVardokError::CreateResFmt(1886, {desc});
        auto* group = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
        group->SetDescriptor(grp);
        const QString gname = Cell(*groups, g, QStringLiteral("GRP_NAME"));
        group->DisplayName_LocalizeStrings()->SetString(gstr_automatic, gname);
        group->DisplayName_LocalizeStrings()->SetUIString(gname);
        group->SetMeasurementGroupOptions(Cell(*groups, g, QStringLiteral("GRP_OPT")).toUInt());
        for (qint32 f = 0; f < fields->GetRecordCount(); ++f) {
          // TAB_DESC holds the data type in its first three characters and the parameter id in the
          // next five: ABC00042 belongs to data type ABC and has id 42. Comparing both group and
          // data type keeps groups with the same descriptor in different data types apart.
          const QString tab = Cell(*fields, f, QStringLiteral("TAB_DESC"));
          if (!StrSameTextAscii(Cell(*fields, f, QStringLiteral("FIELD_GRP")), grp) || !StrSameTextAscii(tab.left(3), desc))
            continue;
          auto* def = group->ParamDefs()->AddClassToCollection<TVClass_FieldDef>();
          def->SetFromRecord(*fields->GetRecord(f));
          bool ok = false;
          const quint32 id = tab.mid(3, 5).toUInt(&ok);
          def->SetParam_ID(ok ? id : 0);
        }
      }
    }
    // Runs while all data types are still in the flat list; the rebuild after it moves nested ones
    // out of d.DataTypes() into the groups of their parents.
    d.DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
    if (relations) MEASUREMENTS_RebuildComplexDataTypes(*relations);
    DESCRIPTION_AddSystemDataTypeParameters(d, FObjectTypeDefinitions.get());
    DICTIONARY_LoadDataTypesDictionaries();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 6864, {}, EC_DataStructureError);
  }
}

// Builds the tree from rows linked by PARENTID. Levels alternate: a data type holds groups (kind
// 2), a group holds data types (kind 3). Take three rows with DAT_TYPE ABC: row 1 is the root, row
// 2 has parent 1 and kind 2, row 3 has parent 2, kind 3 and name DEF. The type DEF then ends up in
// a group of ABC.
void TVClass_Database::MEASUREMENTS_RebuildComplexDataTypes(const TVClass_Table& ARelations) {
  TVClass_MeasurementDescription& d = *FMeasurementDescription;
  const qint32 cRel = ARelations.FindFieldIndex(QStringLiteral("RELATIONID"));
  const qint32 cPar = ARelations.FindFieldIndex(QStringLiteral("PARENTID"));
  const qint32 cTyp = ARelations.FindFieldIndex(QStringLiteral("RELAT_TYP"));
  const qint32 cName = ARelations.FindFieldIndex(QStringLiteral("RELAT_NAME"));
  const qint32 cDat = ARelations.FindFieldIndex(QStringLiteral("DAT_TYPE"));
  const qint32 cGuid = ARelations.FindFieldIndex(QStringLiteral("VARDOKGUID"));
  auto value = [&](qint32 r, qint32 c) { return ARelations.GetRecord(r)->GetValue(c).trimmed(); };
  std::function<void(TV_Vardok*, qint32, const QString&)> attach = [&](TV_Vardok* node, qint32 row,
                                                                       const QString& root) {
    const QString id = value(row, cRel);
    for (qint32 c = 0; c < ARelations.GetRecordCount(); ++c) {
      // A child belongs to the same root and names this row as its parent. The test c == row stops
      // a row that is its own parent from recursing without end.
      if (!StrSameTextAscii(value(c, cDat), root) || value(c, cPar) != id || c == row) continue;
      const qint32 kind = value(c, cTyp).toInt();
      if (auto* dt = dynamic_cast<TVClass_MeasurementDataType*>(node); dt && kind == 2) {
        auto* g = dt->MeasurementDataTypeGroups()->AddClassToCollection<TVClass_MeasurementDataTypeGroup>();
        g->SetName(value(c, cName));
        g->SetGUID(value(c, cGuid));
        attach(g, c, root);
      } else if (auto* g = dynamic_cast<TVClass_MeasurementDataTypeGroup*>(node); g && kind == 3) {
        TVClass_MeasurementDataType* sub = nullptr;
        // For kind 3 RELAT_NAME holds the descriptor of the data type, not a display name. Only
        // types still in the flat list are found, so a type that was already placed in a group is
        // not placed twice.
        for (qint32 i = 0; i < d.DataTypes()->Count(); ++i)
          if (StrSameTextAscii(d.DataTypes()->DataType(i)->Descriptor(), value(c, cName))) sub = d.DataTypes()->DataType(i);
        if (!sub) continue;
        // Moves the object instead of copying it: the group holds it now, and sub stays valid for
        // the next call.
        g->MeasurementDataTypes()->MoveCollectionItemFrom(d.DataTypes(), sub);
        attach(sub, c, root);
      }
    }
  };
  for (qint32 r = 0; r < ARelations.GetRecordCount(); ++r) {
    // Rows with parent 0 are roots. toInt() also gives 0 for empty or unreadable text, so such
    // rows count as roots too.
    if (value(r, cPar).toInt() != 0) continue;
    TVClass_MeasurementDataType* root = nullptr;
    for (qint32 i = 0; i < d.DataTypes()->Count(); ++i)
      if (StrSameTextAscii(d.DataTypes()->DataType(i)->Descriptor(), value(r, cDat))) root = d.DataTypes()->DataType(i);
    // A root that an earlier row has moved below another type is no longer in the flat list and is
    // passed over.
    if (root) attach(root, r, root->Descriptor());
  }
}

// Asks the database and not the description in memory, so it also sees a data type that was stored
// after the last load.
bool TVClass_Database::MEASUREMENTS_DataTypeExist(const QString& ADataTypeDescriptor) {
  QString value;
  return FVDODatabase->GetFieldValue(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_DATTYPES")),
                                     QStringLiteral("DAT_TYPE"),
                                     QStringLiteral("DAT_TYPE=") + DBT_Quote(*FVDODatabase, ADataTypeDescriptor),
                                     value) > 0;
}

// Adds the system parameters again to the loaded description without reading the tables; before
// the first load there is nothing to do.
void TVClass_Database::MEASUREMENTS_SystemMeasurementDescriptionChanged() {
  if (FMeasurementDescription) DESCRIPTION_AddSystemDataTypeParameters(*FMeasurementDescription, FObjectTypeDefinitions.get());
}

// ---- Writers -----------------------------------------------------------------------------------

TVDO_DF_ExecuteCommand* TVClass_Database::MEASUREMENTS_InsertCommand(TVDO_DF_ExecuteCommandSet& ASet,
                                                                     const QString& ADescriptor,
                                                                     TExeCmdAction AAction, const QString& AKey) {
  // Despite its name the method also makes update commands, with AKey as the key column; inserts
  // pass an empty key. The command starts without rows: callers append them, and one left empty is
  // removed by MEASUREMENTS_RunSet.
  const TVClass_TableStructure* s = MEASUREMENTS_Structure(ADescriptor);
  if (!s) return nullptr;
  return FVDODatabase->IDCMD_RecordActionCommand(AAction, nullptr, ASet,
                                                 FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_") + ADescriptor),
                                                 AKey, *s->FieldDefs(), -1, false);
}

void TVClass_Database::MEASUREMENTS_DeleteCommand(TVDO_DF_ExecuteCommandSet& ASet, const QString& ADescriptor,
                                                  const QString& ACondition) {
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") +
                FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_") + ADescriptor);
  // An empty condition deletes all rows of the table. MEASUREMENTS_INVTYPESTABS relies on this to
  // rewrite INVTABS, unlike the MES_ tables, where a delete without condition is refused.
  if (!ACondition.isEmpty()) cmd->SQLCmd += QStringLiteral(" WHERE ") + ACondition;
  ASet.CommandSet.Add(std::move(cmd));
}

void TVClass_Database::MEASUREMENTS_RunSet(TVDO_DF_ExecuteCommandSet& ASet) {
  // A command without rows has nothing to run (an insert command made for rows that
  // did not come).
  for (qint32 i = ASet.CommandSet.Count() - 1; i >= 0; --i) {
    TVDO_DF_ExecuteCommand* c = ASet.CommandSet.At(i);
    // Deletes carry their condition in the text and have no rows, so they are recognised by their
    // first word; a delete written differently would be dropped here. Counting down keeps the
    // remaining indexes right after AtFree.
    if (c->DataRecords.Count() == 0 && !c->SQLCmd.startsWith(QLatin1String("DELETE"))) ASet.CommandSet.AtFree(i);
  }
  if (!ASet.CommandSet.IsEmpty()) FVDODatabase->VDO_ExecuteCommandSet(ASet);
}

void TVClass_Database::MEASUREMENTS_INVTYPESTABS(TExeCmdAction ACmdAction, const QString& ADataTypeDescriptor) {
  TVClass_MeasurementInvTypes* invTypes = FMeasurementDescription->InvTypes();
  invTypes->CheckRelations();
  if (!MEASUREMENTS_Structure(QStringLiteral("INVTYPES")) || !MEASUREMENTS_Structure(QStringLiteral("INVTABS"))) return;
  QStringList stored;
  FVDODatabase->ReadFieldValues(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_INVTYPES")),
                                QStringLiteral("INV_TYPE"), QString(), stored);
  // Starts as the list of all stored types. Those found in memory are taken out, and what is left
  // at the end is no longer part of the description and gets deleted.
  QStringList remaining;
  for (const QString& s : stored) remaining.append(s.trimmed());
  TVDO_DF_ExecuteCommandSet set;
  TVDO_DF_ExecuteCommand* insert = MEASUREMENTS_InsertCommand(set, QStringLiteral("INVTYPES"), tecmd_insert, QString());
  TVDO_DF_ExecuteCommand* update =
      MEASUREMENTS_InsertCommand(set, QStringLiteral("INVTYPES"), tecmd_update, QStringLiteral("INV_TYPE"));
  for (qint32 i = 0; i < invTypes->Count(); ++i) {
    const TVClass_MeasurementInvType* t = invTypes->InvType(i);
    qint32 at = -1;
    for (qint32 k = 0; k < remaining.size() && at < 0; ++k)
      if (StrSameTextAscii(remaining.at(k), t->Descriptor())) at = k;
    const bool present = at >= 0;
    // Must come before the continue below: a stored type that is skipped but still listed in
    // remaining would be deleted further down. With A and B stored and B and C in memory, an
    // update changes B, inserts C and deletes A; an insert leaves B alone.
    if (present) remaining.removeAt(at);
    if (ACmdAction == tecmd_delete || (ACmdAction == tecmd_insert && present)) continue;
    TVDO_DF_DataRecord* row = (present ? update : insert)->AppendRecord();
    row->SetStringValue(0, t->Descriptor());
    row->SetStringValue(1, t->DisplayNameCLDefault().left(120));
    row->SetStringValue(2, QString::number(t->Options()));
  }
  for (const QString& gone : remaining)
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("INVTYPES"), QStringLiteral("INV_TYPE = ") + DBT_Quote(*FVDODatabase, gone));
  // Investigation types and their data-type pairs change together.
  if (ACmdAction == tecmd_update) MEASUREMENTS_DeleteCommand(set, QStringLiteral("INVTABS"), QString());
  if (ACmdAction == tecmd_delete)
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("INVTABS"),
                               QStringLiteral("DAT_TYPE=") + DBT_Quote(*FVDODatabase, ADataTypeDescriptor));
  if (ACmdAction == tecmd_insert || ACmdAction == tecmd_update) {
    // Made after the deletes so that the set removes the old pairs before it inserts the new ones.
    TVDO_DF_ExecuteCommand* pairs = MEASUREMENTS_InsertCommand(set, QStringLiteral("INVTABS"), tecmd_insert, QString());
    for (qint32 i = 0; i < invTypes->Count(); ++i) {
      const TVClass_MeasurementInvType* t = invTypes->InvType(i);
      for (qint32 k = 0; k < t->DataTypes()->Count(); ++k) {
        const QString dt = t->DataTypes()->GetString(k);
        // An insert writes the pairs of the given data type alone, or all pairs when no descriptor
        // is passed. An update ignores the descriptor, because it clears the whole table first.
        if (ACmdAction == tecmd_insert && !ADataTypeDescriptor.isEmpty() && dt != ADataTypeDescriptor) continue;
        TVDO_DF_DataRecord* row = pairs->AppendRecord();
        row->SetStringValue(0, t->Descriptor());
        row->SetStringValue(1, dt);
      }
    }
  }
  MEASUREMENTS_RunSet(set);
}

void TVClass_Database::MEASUREMENTS_DATTYPES(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType) {
  TVDO_DF_ExecuteCommandSet set;
  // Unlike groups and parameters, a data type is one row with a fixed key, so an update can change
  // it in place.
  if (ACmdAction == tecmd_delete) {
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("DATTYPES"),
                               QStringLiteral("DAT_TYPE = ") + DBT_Quote(*FVDODatabase, ADataType.Descriptor()));
  } else if (TVDO_DF_ExecuteCommand* c =
                 MEASUREMENTS_InsertCommand(set, QStringLiteral("DATTYPES"), ACmdAction, QStringLiteral("DAT_TYPE"))) {
    TVDO_DF_DataRecord* row = c->AppendRecord();
    row->SetStringValue(0, ADataType.Descriptor());
    row->SetStringValue(1, ADataType.DisplayNameCLDefault().left(120));
    row->SetStringValue(2, QString::number(ADataType.Options()));
  }
  MEASUREMENTS_RunSet(set);
}

void TVClass_Database::MEASUREMENTS_STFGRP(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType) {
  TVDO_DF_ExecuteCommandSet set;
  // An update is a delete followed by fresh inserts, so groups that were removed or reordered
  // leave no old rows behind.
  if (ACmdAction != tecmd_insert)
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("STFGRP"),
                               QStringLiteral("DAT_TYPE = ") + DBT_Quote(*FVDODatabase, ADataType.Descriptor()));
  const TVClass_MeasurementParameterGroups* groups = ADataType.MeasurementParameterGroups();
  if (ACmdAction != tecmd_delete && groups->Count() > 0)
    if (TVDO_DF_ExecuteCommand* c = MEASUREMENTS_InsertCommand(set, QStringLiteral("STFGRP"), tecmd_insert, QString()))
      for (qint32 i = 0; i < groups->Count(); ++i) {
        const TVClass_MeasurementParameterGroup* g = groups->Group(i);
        TVDO_DF_DataRecord* row = c->AppendRecord();
        row->SetStringValue(0, ADataType.Descriptor());
        row->SetStringValue(1, g->Descriptor());
        row->SetStringValue(2, g->DisplayNameCLDefault().left(120));
        row->SetIntValue(3, i + 1);
        row->SetStringValue(4, QString::number(g->MeasurementGroupOptions()));
        row->SetStringValue(5, ADataType.INFO_TableTab01());
      }
  MEASUREMENTS_RunSet(set);
}

void TVClass_Database::MEASUREMENTS_MESSTRS(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType) {
  TVDO_DF_ExecuteCommandSet set;
  if (ACmdAction != tecmd_insert) {
    // The parameter descriptors of the data type: its descriptor and five digits. The
    // wildcard characters of the descriptor itself are escaped, so no other data
    // type's rows match.
    QString prefix = ADataType.Descriptor();
    // The escape character itself has to be replaced first, or the ! added before % and _ would be
    // doubled. A_B becomes A!_B, and the pattern A!_B% does not match rows of AXB.
    prefix.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("MESSTRS"),
                               QStringLiteral("TAB_DESC LIKE ") + DBT_Quote(*FVDODatabase, prefix + u'%') +
                                   QStringLiteral(" ESCAPE '!'"));
  }
  auto params = TVClass_FieldDefs::CreateRoot();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(params.get(), dtfltp_ParametersOnly);
  if (ACmdAction != tecmd_delete && params->Count() > 0)
    if (TVDO_DF_ExecuteCommand* c = MEASUREMENTS_InsertCommand(set, QStringLiteral("MESSTRS"), tecmd_insert, QString()))
      for (qint32 i = 0; i < params->Count(); ++i) {
        const TVClass_FieldDef* f = params->FieldDef(i);
        // Called only for its range check. It throws before the set is run, so a parameter id that
        // is too high leaves the stored rows untouched, the delete included.
        MEASUREMENTS_ParamDescriptor(ADataType.Descriptor(), *f);
        f->GetDFRecord(ADataType.Descriptor(), *c->AppendRecord());
      }
  MEASUREMENTS_RunSet(set);
  if (ACmdAction != tecmd_delete) MEASUREMENTS_CheckTimeStampVersion(ADataType);
}

void TVClass_Database::MEASUREMENTS_CheckTimeStampVersion(const TVClass_MeasurementDataType& ADataType) {
  if (ADataType.INFO_UseTimeStamp() || ADataType.INFO_HasTimeStampParameter()) SYSINFO_WriteDBVersion(4);
}

void TVClass_Database::MEASUREMENTS_MESSTRS_FIELDUPDATE(const TVClass_MeasurementDataType& ADataType,
                                                        TVClass_FieldDef* AOldFieldDef,
                                                        const TVClass_FieldDef& ANewFieldDef) {
  const TVClass_TableStructure* s = MEASUREMENTS_Structure(QStringLiteral("MESSTRS"));
  if (!s) return;
  const QString table = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_MESSTRS"));
  try {
    TVDO_DF_ExecuteCommandSet set;
    TVDO_DF_ExecuteCommand* c = FVDODatabase->IDCMD_RecordActionCommand(tecmd_update, nullptr, set, table,
                                                                        QStringLiteral("TAB_DESC"), *s->FieldDefs(), -1, false);
    // The key column gives just the TAB_DESC condition; the name is added to it, which requires
    // the generated SQL to end with its WHERE clause. As the new definition's name is used, it
    // must be the name already stored.
    c->SQLCmd = c->SQLCmd.trimmed() + QStringLiteral(" AND FIELD_NAME = ") +
                DBT_Quote(*FVDODatabase, ANewFieldDef.Field_Name());
    MEASUREMENTS_ParamDescriptor(ADataType.Descriptor(), ANewFieldDef);
    ANewFieldDef.GetDFRecord(ADataType.Descriptor(), *c->AppendRecord());
    FVDODatabase->VDO_ExecuteCommandSet(set);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 5247, {ANewFieldDef.Field_Name(), table}, EC_VDO_Error);
  }
  // The definition in memory changes only after the database has taken the row; if the update
  // throws, it keeps its old values.
  if (AOldFieldDef) AOldFieldDef->AssignClass(&ANewFieldDef);
  MEASUREMENTS_CheckTimeStampVersion(ADataType);
}

void TVClass_Database::MEASUREMENTS_MESSTRS_FIELDUPDATE(const QString& ADataTypeDescriptor, const QString& AFieldName) {
  if (!FMeasurementDescription) return;
  const TVClass_MeasurementDataType* dt = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ADataTypeDescriptor);
  const TVClass_FieldDef* f = dt ? dt->MESPARAM_DATTYPE_FindFieldDef(AFieldName) : nullptr;
  if (f) MEASUREMENTS_MESSTRS_FIELDUPDATE(*dt, nullptr, *f);
}

void TVClass_Database::MEASUREMENTS_DATRELAT(TExeCmdAction ACmdAction, const TVClass_MeasurementDataType& ADataType) {
  TVDO_DF_ExecuteCommandSet set;
  if (ACmdAction != tecmd_insert)
    MEASUREMENTS_DeleteCommand(set, QStringLiteral("DATRELAT"),
                               QStringLiteral("DAT_TYPE = ") + DBT_Quote(*FVDODatabase, ADataType.Descriptor()));
  if (ACmdAction != tecmd_delete && MEASUREMENTS_Structure(QStringLiteral("DATRELAT"))) {
    std::vector<TVClass_MeasurementDataType::TRelationRow> rows;
    // RELATIONID links rows across the table, so the new rows are built from a free id. It is read
    // before the set runs, while the old rows of the type are still stored.
    ADataType.COMPLEX_BuildRelations(
        rows, FVDODatabase->GetFreeID(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_DATRELAT")),
                                      QStringLiteral("RELATIONID")));
    TVDO_DF_ExecuteCommand* c = MEASUREMENTS_InsertCommand(set, QStringLiteral("DATRELAT"), tecmd_insert, QString());
    for (const auto& r : rows) {
      TVDO_DF_DataRecord* row = c->AppendRecord();
      // Written by position, so the order must match the fields of DATRELAT.
      // MEASUREMENTS_RebuildComplexDataTypes follows RELATIONID and PARENTID when it loads the
      // tree again.
      row->SetIntValue(0, r.RelationID);
      row->SetIntValue(1, r.ParentID);
      row->SetIntValue(2, r.SortID);
      row->SetIntValue(3, r.RelatTyp);
      row->SetStringValue(4, r.RelatName);
      row->SetStringValue(5, r.DatType);
      row->SetStringValue(6, r.VardokGUID);
    }
  }
  MEASUREMENTS_RunSet(set);
}
