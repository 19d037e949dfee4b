// The layer-query result tables of a database and a few small lookups: the customer's
// elevation and district lookups configured as SQL templates, the test for objects in
// imperial units, one object's data-sequence rows and the file registrations of one
// object type.

#include <QRegularExpression>
#include <cmath>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/command_model.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {
// Runs a database's layer-query tables and its small lookups through statements sent to
// FVDODatabase. The table list below drives the existence check, the structure check and the
// deletion, so these handle the same tables; a check that passes registers the structures and sets
// FHasLayerQueryTables. The two coordinate lookups share one path: a template from the
// configuration, numeric parameters in place of its placeholders, then the first column of the
// rows, which each caller judges in its own way.
struct TLayerQueryTable {
  const char* Table;
  const char* Structure;
};
// Pairs a table name without prefix with the name of its system structure. An entry added here is
// at once required by the check, prepared with the others and cleared by VLQ_ID on deletion, so it
// needs a VLQ_ID column.
constexpr TLayerQueryTable kLayerQueryTables[] = {
    {"VLQ_EXECUTE", "VLQEXEC"}, {"VLQ_RESDESC", "VLQDESC"}, {"VLQ_LAYER", "VLQLAYER"}};

// An empty result covers a missing configuration, a missing section and an unset template alike;
// both callers turn it into error 5607 naming the setting.
QString SpecialFunctionTemplate(bool AHeight) {
  if (!VardokConfig) return QString();
  const TVClass_VardokConfigSpecialFunctions* f = VardokConfig->ConfigSpecialFunctions();
  if (!f) return QString();
  return AHeight ? f->PELKAGetHoehe() : f->PELKAGetGemarkung();
}

// The configured lookup with the coordinates bound as parameters :P0 and :P1 in place
// of its two "%s" (quoted or not); a coordinate that is no number is refused, so no
// input can change the statement. The first column of the rows, as text.
QStringList RunCoordinateLookup(TVDOBASDatabase& ADb, const QString& ATemplate, const QString& X, const QString& Y,
                                bool& ACoordinatesValid) {
  bool okX = false, okY = false;
  const double x = X.trimmed().toDouble(&okX), y = Y.trimmed().toDouble(&okY);
  ACoordinatesValid = okX && okY && std::isfinite(x) && std::isfinite(y);
  if (!ACoordinatesValid) return {};
  QString sql = ATemplate;
  // The quoted forms stand first so that the quotes go with the placeholder; a :P0 left between
  // quotes would be a plain string to the database and not a parameter.
  static const QRegularExpression kPlaceholder(QStringLiteral("'%s'|\"%s\"|%s"));
  // Each pass replaces the leftmost placeholder still there, so X goes to the first and Y to the
  // second: "f('%s', %s)" becomes "f(:P0, :P1)". The order in the template therefore decides which
  // coordinate lands where.
  for (const char* p : {":P0", ":P1"}) {
    const QRegularExpressionMatch m = kPlaceholder.match(sql);
    if (!m.hasMatch()) break;
    sql.replace(m.capturedStart(), m.capturedLength(), QLatin1String(p));
  }
  auto table = TVClass_Table::CreateRoot();
  // Bound as numbers, so that the template may compare with numeric columns.
  for (const char* name : {"X", "Y"})
    table->FieldDefs()->AddTypedField(QLatin1String(name), QString(), vardft_Double, 20)->PhysicalDataType = ftFloat;
  // This row only carries the parameters, column 0 for :P0 and column 1 for :P1. The rows of the
  // statement replace it, so the loop below sees results alone.
  TVClass_Record* row = table->AppendRecord();
  // Fixed notation with six decimals keeps large coordinates out of exponent form: 3456789.5 is
  // passed as "3456789.500000".
  row->SetValue(0, QString::number(x, 'f', 6));
  row->SetValue(1, QString::number(y, 'f', 6));
  ADb.ReadTableContent(sql, *table, 1, TReadTableContentOptions{});
  QStringList values;
  for (qint32 i = 0; i < table->GetRecordCount(); ++i) values.append(table->GetRecord(i)->GetValue(0));
  return values;
}
}  // namespace

// One missing table is enough to skip the check, and FHasLayerQueryTables then stays as it was.
// The same holds when the check raises, since the flag is set last.
void TVClass_Database::LAYERQUERIES_CheckTables(bool AIsEmptyDatabase) {
  if (AIsEmptyDatabase) return;
  // A database without them is told by the catalogue, not by a check that fails and
  // leaves its error in the server's log.
  for (const TLayerQueryTable& t : kLayerQueryTables)
    if (!FVDODatabase->VDO_TableExists(FVDODatabase->VDO_GetPrefixTabName(QLatin1String(t.Table)))) return;
  try {
    LAYERQUERIES_PrepareTables(tddl_Check);
  } catch (const std::exception&) {
    // The database opens without layer-query tables.
  }
}

void TVClass_Database::LAYERQUERIES_PrepareTables(TDDLAction DDLAction) {
  TVDO_DF_DDLCommandSet set;
  // Keeps each structure beside its command, because the command's TabDef is needed again once the
  // set has run.
  QList<std::pair<const TVClass_TableStructure*, TVDO_DF_DDLCommand*>> commands;
  for (const TLayerQueryTable& t : kLayerQueryTables) {
    const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(QLatin1String(t.Structure));
    if (!s) throw EVardokError::CreateStr(QStringLiteral("Unknown system structure: ") + QLatin1String(t.Structure));
    commands.append({s, TVDOBASDatabase::AddDDLCommand(set, DDLAction, QLatin1String(t.Table), *s,
                                                        TCheckTableOptions{ctopt_RaiseException})});
  }
  FVDODatabase->VDO_DDLCommandSet(set);
  // Registration waits until the whole set has gone through; an exception from it leaves neither a
  // registered structure nor a changed flag.
  for (const auto& [s, cmd] : commands) FDatabaseStructures->AddDatabaseStructure(s, cmd->TabDef, false);
  FHasLayerQueryTables = true;
}

void TVClass_Database::LAYERQUERIES_GetExecutedQueries(TVClass_Table& ADestTable) {
  // The target gets its fields before the read; if the structure cannot be set, the method returns
  // without reading and without an error.
  if (!TABLE_SetStructureFromDatabaseStructure(QStringLiteral("VLQEXEC"), ADestTable)) return;
  FVDODatabase->ReadTableContent(
      FVDODatabase->VDO_CreateSimpleSelect(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("VLQ_EXECUTE")), false,
                                           QStringLiteral("*"), QString(), QString()),
      ADestTable, TReadTableContentOptions{});
}

// The deletions for all the tables go out as one command set, so the rows of a query are removed
// together with its entry in VLQ_EXECUTE.
void TVClass_Database::LAYERQUERIES_DeleteExecutedQuery(qint32 AQueryID) {
  TVDO_DF_ExecuteCommandSet set;
  for (const TLayerQueryTable& t : kLayerQueryTables) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("DELETE FROM ") +
                  FVDODatabase->VDO_GetSchemaPrefixTabName(QLatin1String(t.Table)) +
                  QStringLiteral(" WHERE VLQ_ID = ") + QString::number(AQueryID);
    set.CommandSet.Add(std::move(cmd));
  }
  FVDODatabase->VDO_ExecuteCommandSet(set);
}

// Adds the query id, OP_NAME and RES_VALUE to rows the caller has already read. Rows are matched
// by position alone, so AResultTable must be in the order of this statement: OP_DATE ascending,
// OP_TIME descending, DEPTHTO ascending.
void TVClass_Database::TABLES_VLQLayers(TVClass_Table* AResultTable, qint32 ALocID, const QString& APrjID) {
  if (!AResultTable) return;
  const QString e = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("VLQ_EXECUTE"));
  const QString l = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("VLQ_LAYER"));
  if (!TABLE_Exists(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("VLQ_LAYER"))) ||
      !TABLE_Exists(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("VLQ_EXECUTE"))))
    return;
  auto temp = TVClass_Table::CreateRoot();
  FVDODatabase->ReadUnstructuredTableData(
      QStringLiteral("SELECT ") + e + QStringLiteral(".VLQ_ID,DEPTHFROM,DEPTHTO,OP_NAME,RES_VALUE FROM ") + e +
          QStringLiteral(" INNER JOIN ") + l + QStringLiteral(" ON ") + e + QStringLiteral(".VLQ_ID=") + l +
          QStringLiteral(".VLQ_ID WHERE (") + l + QStringLiteral(".LOCID = ") + QString::number(ALocID) +
          QStringLiteral(") AND (") + l + QStringLiteral(".PRJ_ID = ") + DBT_Quote(*FVDODatabase, APrjID) +
          QStringLiteral(")  ORDER BY OP_DATE,OP_TIME DESC, DEPTHTO ASC"),
      *temp, TReadTableContentOptions{});
  // With different row counts the positions cannot correspond, so the result table is left
  // untouched.
  if (temp->GetRecordCount() != AResultTable->GetRecordCount()) return;
  const qint32 n = AResultTable->FieldDefs()->Count();
  for (qint32 i = 0; i < temp->GetRecordCount(); ++i) {
    TVClass_Record* dst = AResultTable->GetRecord(i);
    const TVClass_Record* src = temp->GetRecord(i);
    // Targets start at index n, just behind the defined fields: with 10 fields the values go to
    // 10, 11 and 12. Source columns 1 and 2, the depths, are not copied.
    dst->SetValue(n, src->GetValue(0));
    dst->SetValue(n + 1, src->GetValue(3));
    dst->SetValue(n + 2, src->GetValue(4));
  }
}

// Reports a failed lookup through the value and AText, not by an exception; only a missing
// template raises. Refused coordinates, no row and a first value that is no number all end as
// -2001.
double TVClass_Database::PELKA_GetHoehe(const QString& X, const QString& Y, QString& AText) {
  AText.clear();
  const QString sqlTemplate = SpecialFunctionTemplate(true);
  if (sqlTemplate.isEmpty()) throw EVardokError::CreateResFmt(5607, {QStringLiteral("PELKAGetHoehe")});
  bool valid = false;
  const QStringList rows = RunCoordinateLookup(*FVDODatabase, sqlTemplate, X, Y, valid);
  double value = -2001;
  if (!rows.isEmpty()) {
    bool ok = false;
    const double v = rows.first().trimmed().toDouble(&ok);
    // Rounds to two decimals: 123.456 becomes 12345.6, then 12346, then 123.46.
    value = ok ? std::round(v * 100.0) / 100.0 : -2001;
  }
  // The template's statement may itself return a code below -2000, which is reported the same way.
  // Heights from -2000 upwards leave AText empty.
  if (value < -2000) {
    QString error = GetMsgText(2787);
    if (!error.endsWith(u':')) error += u':';
    const qint32 code = qint32(std::lround(value));
    // Codes -2001 to -2006 map to messages 9149 to 9154; -2003 gives 9149 + 2 = 9151. Other codes
    // get the general text 2893.
    const QString detail = code <= -2001 && code >= -2006 ? GetMsgText(quint16(9149 + (-2001 - code)))
                                                          : GetMsgText(2893);
    AText = error + QString::number(code) + QStringLiteral(": ") + detail;
  }
  return value;
}

// Unlike the height lookup, this one raises when there is no row, and refused coordinates arrive
// here as no row too. Of several rows the first counts.
QString TVClass_Database::PELKA_GetGemarkung(const QString& X, const QString& Y) {
  const QString sqlTemplate = SpecialFunctionTemplate(false);
  if (sqlTemplate.isEmpty()) throw EVardokError::CreateResFmt(5607, {QStringLiteral("PELKAGetGemarkung")});
  bool valid = false;
  const QStringList rows = RunCoordinateLookup(*FVDODatabase, sqlTemplate, X, Y, valid);
  if (rows.isEmpty()) throw EVardokError::CreateRes(9137);
  return rows.first();
}

// Among the numbers 0 to 15, the listed ones are exactly those with the bit of value 4 set (4 to 7
// and 12 to 15).
bool TVClass_Database::HasImperialObjects() {
  return FVDODatabase->HasContent(FVDODatabase->VDO_CreateSimpleSelect(
      FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), true, QStringLiteral("*"),
      QStringLiteral(" ((OPT_PARAM=15) or (OPT_PARAM=14) or (OPT_PARAM=13) or (OPT_PARAM=12) or (OPT_PARAM=7) or "
                     "(OPT_PARAM=6) or (OPT_PARAM=5) or (OPT_PARAM=4))"),
      QString()));
}

// ASndDataTableDesc is the table name without its "LOC_" part: "ABC" addresses LOC_ABC. Project
// and LOCID together select the object, as in the join below.
void TVClass_Database::DATASEQ_DeleteSndData(const QString& ASndDataTableDesc, const QString& APrjID, qint32 ALocID) {
  FVDODatabase->DeleteTableData(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("LOC_") + ASndDataTableDesc),
                                QStringLiteral("PRJ_ID = ") + DBT_Quote(*FVDODatabase, APrjID) +
                                    QStringLiteral(" AND LOCID = ") + QString::number(ALocID));
}

// The condition on LOCTYPE also drops file registrations without a matching object, so the LEFT
// JOIN yields matched rows only. There is no DISTINCT: an INVID comes once for each joined row.
void TVClass_Database::GetENISO0002FilData(QStringList& AInvIDList) {
  const QString f = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_FILREG"));
  const QString r = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  FVDODatabase->ReadFieldValues(QStringLiteral("SELECT ") + f + QStringLiteral(".INVID FROM ") + f +
                                    QStringLiteral(" LEFT JOIN ") + r + QStringLiteral(" ON ") + f +
                                    QStringLiteral(".PRJ_ID=") + r + QStringLiteral(".PRJ_ID AND ") + f +
                                    QStringLiteral(".LOCID=") + r + QStringLiteral(".LOCID WHERE ") + r +
                                    QStringLiteral(".LOCTYPE=") + DBT_Quote(*FVDODatabase, QStringLiteral("ENISO002")),
                                AInvIDList);
}
