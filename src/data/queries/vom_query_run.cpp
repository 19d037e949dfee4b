/*
 * Executes a query's single queries one after another, turning the rows of their SQL into objects
 * of the parent query's shared result, and separately composes the text that explains a single
 * query. ExecuteVOMQuery clears the old result and then sums what ExecuteVOMSingleQuery reports as
 * Inserted. Each single query reads its rows into memory first and passes them through a temporary
 * table when units, extended conditions or a name macro need one; after that it touches the result
 * objects. In a sequence the first query fills the result, and the later ones only mark the
 * objects they find again so that the rest can be removed.
 */
#include "data/queries/query_helper.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QSet>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/macro_parser_object.h"
#include "data/queries/query.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// ---- Running ----------------------------------------------------------------------------------------

bool TVClass_VQVOMQuery::DuplicatesPossible(TVClass_VQSingleQuery* Q, const QString& ASQL) const {
  // Several single queries can find the same object, so more than one always means checking. A
  // lone query is judged by its type, and a template by whether its final SQL text contains
  // DISTINCT. Answering false lets the run skip the key lookup and add an object for each row.
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return false;
  if (parent->SingleQueries()->Count() > 1) return true;
  switch (Q->GetQueryType()) {
    case gqsqt_UserJoin:
    case gqsqt_UserSQL:
      return true;
    case gqsqt_UserTemplate:
      return !ASQL.contains(QStringLiteral("DISTINCT "), Qt::CaseInsensitive);
    default:
      return false;
  }
}

void TVClass_VQVOMQuery::ApplyExtendedSelection(TVClass_VQSingleQuery* Q, TVClass_Table* ATable) {
  // An empty condition keeps all rows. The caller reads the rows back by the table's record count
  // afterwards, so the selection has to act on the table itself.
  if (ATable->GetRecordCount() == 0) return;
  const QString condition = Q->GetWhere()->GetWhereClausel({}, true);
  if (condition.isEmpty()) return;
  ATable->MakeSelection(condition, u'%', u'_');
}

namespace {

// The rows read by a statement: the column names (of the select list where it gives
// them) and every row's values as texts.
struct TReadRows {
  // Names comes from the select list and may be shorter than Columns, which the driver reports.
  // The same index means the same column in both and in each row.
  QStringList Names;
  QStringList Columns;
  std::vector<QStringList> Rows;
};

// The visible name of a row: the display columns from AFirst on, each followed by its
// visual's extension text; the identifying column when that is empty.
QString VisualNameOfRow(TVClass_VQSingleQuery* Q, const QStringList& ARow, qint32 AFirst) {
  const qint32 columns = qint32(ARow.size());
  // User SQL has no fixed number of visuals, so all remaining columns form the name. Otherwise the
  // visuals limit it: with AFirst 2, two visuals and five columns, last is min(4, 3) = 3, and
  // columns 2 and 3 are used.
  const qint32 last = Q->GetQueryType() == gqsqt_UserSQL ? columns - 1
                                                           : qMin(columns - 1, AFirst + Q->GetVisuals()->Count() - 1);
  QString name;
  for (qint32 k = AFirst; k <= last; ++k) {
    name += ARow.at(k);
    if (TVClass_VQVisual* v = Q->GetVisuals()->Visual(k - AFirst)) name += v->ExtendText();
  }
  // The column before AFirst identifies the row: column 0 when AFirst is 1, column 1 when it is 2.
  return name.isEmpty() && AFirst >= 1 && AFirst - 1 < columns ? ARow.at(AFirst - 1) : name;
}

// ARow must be an existing record number, as the record is used without a null test.
QStringList RecordValues(const TVClass_Table& ATable, qint32 ARow) {
  const TVClass_Record* record = ATable.GetRecord(ARow);
  const qint32 columns = ATable.FieldDefs()->Count();
  QStringList values;
  values.reserve(columns);
  for (qint32 c = 0; c < columns; ++c) values.append(record->GetValue(c));
  return values;
}

// Reads every row of the statement forward only. On a read error ARows keeps what was
// read before it.
void ReadRows(TVDOBASDatabase& ADb, const QString& ASQL, TReadRows& ARows) {
  QSqlQuery query(ADb.NativeFDConnection());
  ADb.VDO_OpenQuery(query, ASQL);
  const QSqlRecord record = query.record();
  const qint32 count = record.count();
  // The column names are taken before the first fetch, so they are there even when the statement
  // returns no rows.
  for (qint32 c = 0; c < count; ++c) ARows.Columns.append(record.fieldName(c));
  while (query.next()) {
    QStringList values;
    values.reserve(count);
    // A database NULL becomes an empty text here and can't be told from an empty string later.
    for (qint32 c = 0; c < count; ++c) values.append(query.value(c).toString());
    ARows.Rows.push_back(std::move(values));
  }
  // A failure while fetching ends the loop like the last row; it is an error all the same.
  if (query.lastError().isValid()) ADb.VDO_RaiseFDCError(query);
}

}  // namespace

QString TVClass_VQVOMQuery::GetVisualName(TVClass_VQSingleQuery* Q, const TVClass_Table* ATable, qint32 ARow,
                                          qint32 AFirst) {
  return VisualNameOfRow(Q, RecordValues(*ATable, ARow), AFirst);
}

void TVClass_VQVOMQuery::ExecuteVOMSingleQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                               const TVClass_ProjectParams* AProjectParams,
                                               TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                                               TConvertValuesOptions AConvertValuesOptions) {
  // Reset before any early return, because the caller adds Inserted to its total even when this
  // query does nothing.
  Q->Inserted = 0;
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return;
  // Without the dialog switch a query whose parameters would have to be asked adds nothing.
  if (!AParamsSourceOptions.Contains(tsqps_DisableDialog) && !ParamsNeeded(ADataBase, Q, {tsqps_DefaultValue}))
    return;
  Q->GetWhere()->CheckFinalConditions();
  TVClass_VQResult* result = parent->GetQueryResult();
  if (AProjectParams) result->CheckAddProject(AProjectParams);
  TVClass_VQSingleQueries* sequence = parent->GetQueries()->GetSequenceQueries();
  // True from the second query of the sequence on. The query at index 0 adds objects in the normal
  // way, since there is nothing to narrow yet.
  const bool inSequence = parent->GetQueries()->ExecuteSequence() && Q->ParentVardok == sequence &&
                          sequence->IndexOf(Q) > 0;
  const TVQ_QueryResultType resultType = parent->GetQueryResultType();
  // Index of the first display column: one identifying column precedes it for gqqrt_mes, while
  // project id and location number precede it otherwise.
  const qint32 first = resultType == gqqrt_mes ? 1 : 2;

  const QString sql = GetExecuteSQL(ADataBase, Q, AProjectParams ? AProjectParams->PrjID() : QString(), resultType,
                                    {qbusqlo_Execute});
  // Stored before the statement runs, so the text is also available after a failure.
  Q->LastExecuteSQL = sql;
  bool checkDuplicates = DuplicatesPossible(Q, sql);

  TReadRows read;
  GetSelectList(ADataBase, Q, AProjectParams ? gqqnl_project : gqqnl_database, resultType, read.Names,
                {qbusqlo_Execute});
  bool readFailed = false;
  try {
    ReadRows(Gateway(ADataBase), sql, read);
  } catch (const EVardokError&) {
    // When the template ignores SQL errors, the rows read before the failure still become objects;
    // only structure detection and unit conversion are left out.
    if (!Q->GetTemplateDef()->IgnoreSQLError()) throw;
    readFailed = true;
  }
  // Counts the rows as read, before selection and duplicate checks. Ten rows of which three repeat
  // a known object give RecCnt 10 and Inserted 7.
  Q->RecCnt = qint32(read.Rows.size());
  // Unit conversion, conditions on the read values and a name macro work on a table of the rows.
  const bool convert = !readFailed && !AUnitSystem.isEmpty();
  // The translation is a hook that may be unset; a name macro is then ignored and the names come
  // from the display columns.
  const auto& translate = MacroParserObjectLinks().TranslateDatabaseRecord;
  const bool nameMacro = !Q->VisualMacro().isEmpty() && translate;
  std::vector<QString> macroNames;
  if (convert || nameMacro || Q->GetWhere()->UseExtendedSyntax()) {
    auto table = TVClass_Table::CreateRoot();
    for (qint32 c = 0; c < read.Columns.size(); ++c)
      table->FieldDefs()->AddTextFieldDef(c < read.Names.size() ? read.Names.at(c) : read.Columns.at(c), 255,
                                          read.Columns.at(c));
    // The columns take the definitions of the query tables' fields (types, units,
    // dictionaries, parameter views), named table "." field.
    if (!readFailed) {
      try {
        QStringList tables;
        Q->GetTables()->GetTableNames(tables);
        DetectTableStructure(ADataBase, table.get(), tables, Q->GetDetectTableStructureOptions(), 1u | 2u,
                             read.Names.join(u','), QStringLiteral("."));
      } catch (const std::exception&) {
        // The columns stay texts of the select list's names.
      }
    }
    // Values are set by position, which matches because the field definitions were added in column
    // order.
    for (const QStringList& values : read.Rows) {
      TVClass_Record* r = table->AppendRecord();
      for (qint32 c = 0; c < values.size(); ++c) r->SetValue(c, values.at(c));
    }
    // Conversion comes before the extended selection, so the selection works on a table that has
    // already been converted.
    if (convert) {
      try {
        table->UNITSYSTEM_ConvertValues(AUnitSystem, AConvertValuesOptions);
      } catch (const std::exception&) {
        // The names are built from the values as read.
      }
    }
    if (Q->GetWhere()->UseExtendedSyntax()) {
      ApplyExtendedSelection(Q, table.get());
      checkDuplicates = true;
    }
    // A name macro shows the values with the units of the unit system.
    if (!AUnitSystem.isEmpty())
      if (TVClass_TableStructure* structure = table->TableStructure())
        structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    // The table's rows replace those read, which carries over the selection and the converted
    // values. Names are pushed in the same loop, so macroNames[i] belongs to Rows[i]; skipping a
    // row in only one of them would give later objects the wrong names.
    read.Rows.clear();
    for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
      read.Rows.push_back(RecordValues(*table, i));
      if (nameMacro)
        macroNames.push_back(translate(ADataBase, Q->VisualMacro(), AUnitSystem, table->GetRecord(i),
                                       table->TableStructure(), 16384));
    }
  }

  const TVClass_UserRights* rights = ADataBase->UserRights();
  TVClass_VQResultObjects* objects = result->Objects();
  // The result objects by their key, so that comparing the rows with them does not
  // search the whole result per row; the first of equal keys is the one found.
  QHash<QString, TVClass_VQResultObject*> found;
  auto remember = [&found](TVClass_VQResultObject* AObject) {
    if (!AObject) return;
    // The letter keeps the two kinds of object apart in one map. The rest must be built exactly
    // like the key made from a row below, or known objects are not recognised.
    const QString key = AObject->ObjectType() == tmofot_location ? QStringLiteral("L") + AObject->SVObjectID()
                                                                  : QStringLiteral("M") + AObject->ObjectIdent();
    if (!found.contains(key)) found.insert(key, AObject);
  };
  const bool compare = checkDuplicates || inSequence;
  if (compare)
    for (qint32 i = 0; i < objects->Count(); ++i) remember(objects->Object(i));
  // The project ids the result's project list is known to hold.
  QSet<QString> knownProjects;
  for (size_t rowIndex = 0; rowIndex < read.Rows.size(); ++rowIndex) {
    const QStringList& row = read.Rows[rowIndex];
    // A row too short to hold its identifying columns can't name an object.
    if (row.size() < first) continue;
    QString prjID, ident;
    qint32 locID = 0;
    if (resultType == gqqrt_mes) {
      // The identifier is cut to 16 characters, and its first six are the project id.
      ident = row.at(0).left(16);
      prjID = ident.left(6);
    } else {
      prjID = row.at(0);
      bool ok = false;
      locID = row.at(1).toInt(&ok);
      // A location number that is empty or not an integer drops the row.
      if (!ok) continue;
    }
    // Comes before the lookup, so in a sequence a row of a hidden project doesn't mark its object
    // as kept.
    if (rights && rights->IsHiddenProject(prjID)) continue;
    TVClass_VQResultObject* existing = nullptr;
    // For project "ABC123" and location 7 the key is "LABC1230007". Without comparison existing
    // stays null and the row is added.
    if (compare)
      existing = found.value(resultType == gqqrt_mes ? QStringLiteral("M") + ident
                                                     : QStringLiteral("L") + prjID + StrFormatIntZeroPad(locID, 4));
    // Later queries of a sequence never add objects, so their Inserted stays 0.
    if (inSequence) {
      if (existing) existing->KeepSequence = true;
      continue;
    }
    if (existing) continue;
    ++Q->Inserted;
    // With AProjectParams the project was already entered before the run. Otherwise the set saves
    // searching the project list again for each row of the same project.
    if (!AProjectParams && !knownProjects.contains(prjID)) {
      if (!result->Projects()->FindProjectParams(prjID)) {
        auto* p = result->Projects()->AddClassToCollection<TVClass_ProjectParams>();
        p->SetPrjID(prjID);
        p->SetPrjDatabaseName(ADataBase->DatabaseName());
      }
      knownProjects.insert(prjID);
    }
    QString name = nameMacro ? macroNames[rowIndex] : VisualNameOfRow(Q, row, first);
    // A macro can yield an empty text; the identifying column then serves as the name.
    if (name.isEmpty()) name = row.at(first - 1);
    TVClass_VQResultObject* o = resultType == gqqrt_mes ? objects->AddMesPointObject(ident, name)
                                                        : objects->AddLocationObject(prjID, locID, name);
    if (o) o->FoundBy = Q;
    // Makes the new object known at once, so a repeat further down the same rows is caught.
    if (compare) remember(o);
  }
  // Must wait for the last row, since any row may still mark an object as kept.
  if (inSequence) objects->RemoveUnkeepedSequenceObjects();
}

void TVClass_VQVOMQuery::ExecuteVOMQuery(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery,
                                         const TVClass_ProjectParams* AProjectParams,
                                         TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                                         TConvertValuesOptions AConvertValuesOptions) {
  // Executed is set only after all queries have run, so an exception leaves it false and the next
  // call starts again from a cleared result.
  if (AVQQuery->Executed) return;
  if (AVQQuery->GetQueries()->ExecuteSequence()) {
    // A sequence whose parameters would have to be asked leaves the query as it is.
    if (!CheckSequenceParams(ADataBase, AVQQuery, AParamsSourceOptions)) return;
    AVQQuery->ClearResult();
    TVClass_VQSingleQueries* sequence = AVQQuery->GetQueries()->GetSequenceQueries();
    for (qint32 i = 0; i < sequence->Count(); ++i) {
      // The parameters were checked for the whole sequence above. Passing the switch skips the
      // check per query, so no step can drop out halfway.
      ExecuteVOMSingleQuery(ADataBase, sequence->Query(i), AProjectParams, {tsqps_DisableDialog}, AUnitSystem,
                            AConvertValuesOptions);
      AVQQuery->RecCnt += sequence->Query(i)->Inserted;
    }
    AVQQuery->Executed = true;
    return;
  }
  AVQQuery->ClearResult();
  TVClass_VQSingleQueries* queries = AVQQuery->SingleQueries();
  // Here each query checks its own parameters: one that would have to ask adds nothing, and the
  // others still run.
  for (qint32 i = 0; i < queries->Count(); ++i) {
    ExecuteVOMSingleQuery(ADataBase, queries->Query(i), AProjectParams, AParamsSourceOptions, AUnitSystem,
                          AConvertValuesOptions);
    AVQQuery->RecCnt += queries->Query(i)->Inserted;
  }
  AVQQuery->Executed = true;
  AVQQuery->ReSortResultObjects();
  AVQQuery->GetNewParams = false;
}

// ---- Hints ------------------------------------------------------------------------------------------

namespace {

void AppendFieldNames(QStringList& ALines, const TVClass_TableStructure* AStructure) {
  if (!AStructure) return;
  const TVClass_FieldDefs* defs = AStructure->FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i)
    if (const TVClass_FieldDef* def = defs->FieldDef(i)) ALines.append(def->Field_Name());
}

const TVClass_TableStructure* SystemStructure(const QString& AName) {
  return SystemStructures()->GetSystemStructure(AName);
}

const TVClass_TableStructure* CoreStructure(const TVClass_ObjectTypeDefinitions* ADefs, const QString& ATable) {
  // The cast yields null both for an unknown table and for a definition that is not a table
  // structure; AppendFieldNames accepts null.
  return ADefs ? dynamic_cast<const TVClass_TableStructure*>(ADefs->FindDefinitionsCoreStructure(ATable)) : nullptr;
}

QString TableDisplayName(const TVClass_ObjectTypeDefinitions* ADefs, const QString& ATable) {
  const QString name = ADefs ? ADefs->GetTableDisplayName(ATable) : QString();
  return name.isEmpty() ? ATable : name;
}

bool IsRegistryTable(const QString& ATable) {
  for (const char* t : {"LOCREG", "FILREG", "PRBREG"})
    if (ATable.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString TVClass_VQVOMQuery::GetHint(TVClass_VQSingleQuery* Q, const TVClass_ObjectTypeDefinitions* ADefs) {
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return QString();
  if (Q->GetQueryType() == gqsqt_UserSQL) return GetMsgText(3490);
  if (Q->GetQueryType() == gqsqt_UserTemplate) return Q->QueryDescription();
  QStringList tables;
  Q->GetTables()->GetTableNames(tables);
  const QString blank;
  QStringList lines;
  auto tableList = [&](qint32 AFrom) {
    for (qint32 i = AFrom; i < tables.size(); ++i) lines << QStringLiteral(" - ") + TableDisplayName(ADefs, tables.at(i));
  };
  // The object types that have core structures for all tables from AFrom on.
  auto objectTypes = [&](qint32 AFrom) {
    QStringList types;
    // Without ADefs the list stays empty, so the loop below never dereferences it.
    if (ADefs) ADefs->GetObjectTypesByTabList(tables, &types, AFrom, true);
    for (const QString& type : types)
      if (const TVClass_ObjectType* ot = ADefs->FindObjectType(type)) lines << QStringLiteral(" - ") + ot->DisplayNameCLDefault();
  };
  if (parent->GetQueryResultType() != gqqrt_mes) {
    if (tables.size() == 1) {
      lines << GetMsgText(1961) << GetMsgText(1962) << blank;
      for (qint32 i = 0; ADefs && i < ADefs->ObjectTypeCount(); ++i)
        lines << QStringLiteral(" - ") + ADefs->ObjectTypeAt(i)->DisplayNameCLDefault();
      lines << blank << GetMsgText(1967) << blank << QStringLiteral("LOCREG") << blank << GetMsgText(1968) << blank;
      AppendFieldNames(lines, SystemStructure(QStringLiteral("LOCREG")));
    } else if (Q->GetQueryType() == gqsqt_UserJoin) {
      lines << GetMsgText(2413) << blank;
      tableList(0);
    } else {
      // Two tables leave a single one to list after the first and take message 1963; three or more
      // take 1965.
      lines << GetMsgText(tables.size() < 3 ? 1963 : 1965) << blank;
      tableList(1);
      lines << blank << GetMsgText(1964) << GetMsgText(1966) << blank;
      objectTypes(1);
      lines << blank << GetMsgText(1969) << blank << tables << blank << GetMsgText(1968) << blank;
      AppendFieldNames(lines, SystemStructure(QStringLiteral("LOCREG")));
      for (qint32 i = 1; i < tables.size(); ++i) AppendFieldNames(lines, CoreStructure(ADefs, tables.at(i)));
    }
    return lines.join(u'\n');
  }
  if (tables.size() == 1) {
    const QString table = tables.first().toUpper();
    const qint32 message = table == u"FILREG" ? 1971 : table == u"PRBREG" ? 1972 : table == u"LOCREG" ? 1973 : 0;
    // A lone table other than the three registries has no hint.
    if (!message) return QString();
    lines << GetMsgText(message) << blank << GetMsgText(1967) << blank << tables.first() << blank << GetMsgText(1968)
          << blank;
    AppendFieldNames(lines, SystemStructure(table));
  } else if (Q->GetQueryType() == gqsqt_UserJoin) {
    lines << GetMsgText(2413) << blank;
    tableList(1);
  } else {
    lines << GetMsgText(1965) << blank;
    tableList(0);
    lines << blank << GetMsgText(1974) << GetMsgText(1975) << blank;
    // A leading LOCREG is left out when matching object types; otherwise all tables count. The
    // emptiness test must come first, as first() needs an element.
    objectTypes(!tables.isEmpty() && tables.first().compare(QStringLiteral("LOCREG"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    lines << blank << GetMsgText(1967) << blank << tables << blank << GetMsgText(1968) << blank;
    for (const QString& table : tables)
      AppendFieldNames(lines, IsRegistryTable(table) ? SystemStructure(table.toUpper()) : CoreStructure(ADefs, table));
  }
  return lines.join(u'\n');
}
