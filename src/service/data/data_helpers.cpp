/*
 * Serves the reads, templates and writes of the data API for projects, object lists, general data,
 * layers, samples, ground-water levels, measurements and data sequences. Reads resolve the
 * requested objects to their types and tables and put the rows into a JSON container, while
 * templates show a client the fields it may post. A write decodes the object id, finds the
 * structure, gathers the faults of the posted rows in one list and raises them together before
 * anything is stored. Layers, samples and water levels share one path through an object loaded
 * into memory; general data, projects and series are written by statements inside InTransaction,
 * and measurements go through the measurement service. Refusals travel as EVardokError exceptions,
 * so code after a check may count on it having passed.
 */
#include "service/data/data_helpers.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/ags_lines.h"
#include "core/codes.h"
#include "core/date_format_settings.h"
#include "core/identifiers.h"
#include "core/text_primitives.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/sql_values.h"
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "gis/coordinates/coordinate_checks.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/field_values.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/objects/water_level_fields.h"
#include "gis/coordinates/format_converter.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/memory_table.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_json_writer.h"
#include "service/data/data_write_support.h"
#include "service/request_params.h"

namespace {

// These prefixes are part of the stored SNDNAME. Each ends with its colon, because the reader cuts
// the name there: "_DPBE:Tip" becomes the type "_DPBE:" and the shown name "Tip". Changing one
// would leave series already stored under the old prefix unrecognised.
const QString kDesignBest = QStringLiteral("_DPBE:");
const QString kDesignLow = QStringLiteral("_DPLE:");
const QString kDesignHigh = QStringLiteral("_DPHE:");
const QString kVDS = QStringLiteral("_VDS:");

QString ProjectTable(TVClass_Database& ADatabase) {
  return ADatabase.VDODatabase()->VDO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
}

QString Registry(TVClass_Database& ADatabase) {
  return TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG"));
}

QString ContainerJSON(TDataJSONWriter& AContainer) { return AContainer.Text(); }
QByteArray ContainerBytes(TDataJSONWriter& AContainer) { return AContainer.Bytes(); }

std::unique_ptr<TDataJSONWriter> NewContainer() {
  return std::make_unique<TDataJSONWriter>(TDataJSONWriter::jwContainer);
}

}  // namespace

// Shared with the other writers of the data API.
namespace VardokDataWrite {

// The answer of a write: what it made, as one dataset of a container named by the table
// written (the client learns the ids it needs for its next request).
QString WrittenAnswer(const QString& ADescriptor, const QList<TVardokMemField>& AFields,
                      const QList<QVariantList>& ARows) {
  // AppendRecord takes the values by position, so each row has to list them in the order of
  // AFields.
  TVardokMemTable table(TDataHelperBase::WorkGroup());
  table.CreateDataSet(AFields);
  for (const QVariantList& row : ARows) table.AppendRecord(row);
  auto container = NewContainer();
  container->AddDataset(ADescriptor, TDataHelperBase::BuildJSON(table));
  return ContainerJSON(*container);
}

// The object definitions that describe the type: the database's own, else the system's.
const TVClass_ObjectTypeDefinitions* DefinitionsOf(TVClass_Database& ADatabase, const QString& AObjectType) {
  const TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  if (defs && defs->HasObjectType(AObjectType)) return defs;
  if (GlobalObjectTypeDefinitions() && GlobalObjectTypeDefinitions()->HasObjectType(AObjectType))
    return GlobalObjectTypeDefinitions();
  // Neither side knows the type here. The database's own definitions are still returned, or null
  // when it has none, so a caller tests the pointer and must also expect the type to be unknown to
  // what it gets.
  return defs;
}

// Gives null when there are no definitions, when the type has no structure of the kind, or when
// what is found is not a table structure; callers have to test it. The kinds passed by the code
// below are 1 for general data, 2 for layers, 9 for samples, 10 for data sequences and 16 for
// ground water.
TVClass_TableStructure* CoreStructure(TVClass_Database& ADatabase, const QString& AObjectType, qint32 AKind) {
  const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, AObjectType);
  return defs ? dynamic_cast<TVClass_TableStructure*>(defs->FindObjectTypeCoreStructure(AObjectType, AKind))
              : nullptr;
}

// The object type of a registered object; empty when it is not registered.
QString ObjectTypeOf(TVClass_Database& ADatabase, const QString& AINVID) {
  auto table = TDataHelperBase::ReadTable(
      ADatabase, QStringLiteral("SELECT LOCTYPE FROM ") + Registry(ADatabase) + QStringLiteral(" WHERE INVID = :P0"),
      {AINVID});
  if (table->IsEmpty()) return QString();
  table->First();
  // A registered row with a blank type ends as an empty text too, so callers treat it like an
  // object that is not registered.
  return table->Value(0).toString().trimmed();
}

// Runs the writes in one transaction of the database.
template <typename F>
void InTransaction(TVClass_Database& ADatabase, F&& AWrites) {
  TVDOBASDatabase* gateway = ADatabase.VDODatabase();
  // Begun outside the try block: when the begin itself throws, there is no transaction to roll
  // back.
  gateway->VDO_BeginTransaction();
  try {
    AWrites();
  } catch (...) {
    // The rollback catches every kind of exception and the rethrow hands the original one on, so
    // the caller still sees the refusal or database error that stopped the writes.
    gateway->VDO_RollbackTransaction();
    throw;
  }
  gateway->VDO_CommitTransaction();
}

// Raises instead of answering a flag, so one call before the first write is enough.
void RefuseReadOnlyProject(TVClass_Database& ADatabase, const QString& AProjectID) {
  if (ADatabase.PROJECT_IsReadOnly(AProjectID)) throw EVardokError::CreateRes(2011, EC_ValidationError);
}

// The single posted object id of a SetData request, decoded; empty without one.
QString PostedObjectID(const TRequestParams& AParams, quint16 AKey) {
  // A missing parameter and an undecodable one are kept apart. The first gives an empty id, which
  // the general data's write reads as "make a new object"; the second raises 11193, so a garbled
  // id cannot create an object by mistake.
  const QString encoded = TDataHelperBase::Field(AParams, QStringLiteral("ObjectID"));
  if (encoded.isEmpty()) return QString();
  const QString id = THTTP_DataHelper::DecodeObjectID(encoded, AKey);
  if (id.isEmpty()) throw EVardokError::CreateRes(11193, EC_WebService_Config_Error);
  return id;
}

void RaiseNoObjectType() { throw EVardokError::CreateRes(11192, EC_WebRequestError); }

// Turns the zero-based record number into the one a client counts, so record 0 is told as "Row 1:
// ". FaultLines parses this form and FieldRefused searches for it, so a change of the wording has
// to be made in all three.
QString RowPrefix(qint32 ARow) { return QStringLiteral("Row %1: ").arg(ARow + 1); }

// Resolves the object that a write names, and raises when the id is missing (10358) or has no type
// in the registry (11192). Project and number are split out of the id itself; only the type is
// read from the database.
TPostedObject PostedObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey) {
  TPostedObject o;
  o.INVID = PostedObjectID(AParams, AKey);
  if (o.INVID.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("ObjectID")});
  o.ObjectType = ObjectTypeOf(ADatabase, o.INVID);
  if (o.ObjectType.isEmpty()) RaiseNoObjectType();
  SplitObjectKey(o.INVID, o.ProjectID, o.ObjectNumber);
  return o;
}

// For messages only: 3.5 is shown as "3.50". The depth checks compare the full values, not these
// two decimals.
QString DepthShown(double AValue) { return QString::number(AValue, 'f', 2); }

namespace {

// The general-data fields that hold an object's final depth: the system's end depth and the
// final depth of the default borehole.
const QStringList& FinalDepthFields() {
  // The order is a ranking: ObjectFinalDepth takes the first field that holds a number.
  // NegativeFinalDepths looks at both.
  static const QStringList names{QStringLiteral("ZCOORDE"), QStringLiteral("FINDEPTH")};
  return names;
}

}  // namespace

// Brings the faults into the order table, row, field, so that a client reads them as it reads its
// own data. With the field order DEPTH, NAME the faults "Row 2: NAME: x", "Row 1: NAME: y" and
// "Row 2: DEPTH: z" come out as row 1 NAME, row 2 DEPTH, row 2 NAME. The sorting rests on the
// beginning of each text, so a new message should start with its row and field.
QString FaultLines(const QStringList& AFaults, const QStringList& AFieldOrder) {
  // A fault begins with its place: "[DESCRIPTOR ]Row N: FIELD..." or, in a record of its own,
  // "FIELD...".
  static const QRegularExpression place(QStringLiteral("^(?:(\\S+) )?Row (\\d+): ([^\\s:,]+)|^([^\\s:,]+)"));
  struct TFault {
    qsizetype Table, Row, Field;
    QString Text;
  };
  QHash<QString, qsizetype> tables, fields;
  // Posted fields take the numbers 0, 1, 2 and so on in their posted order. The names are kept in
  // upper case because a fault may spell a field as its database does.
  for (const QString& name : AFieldOrder) fields.insert(name.toUpper(), fields.size());
  QSet<QString> told;
  std::vector<TFault> faults;
  for (const QString& fault : AFaults) {
    // The same fault found in two tables of the record (a field of the object's table and
    // of the registry, named as each database spells it) is told once.
    const QString key = fault.toUpper();
    if (told.contains(key)) continue;
    told.insert(key);
    // A fault without a row matches the second half of the pattern: "ZCOORDE -3: ..." gives the
    // field ZCOORDE from the fourth group. Its row then counts as 0, which puts it ahead of "Row
    // 1" of the same table.
    const QRegularExpressionMatch m = place.match(fault);
    const QString table = m.captured(1), field = (m.hasCaptured(3) ? m.captured(3) : m.captured(4)).toUpper();
    // A table not met before gets the next free number, so tables keep the order in which their
    // faults were found. Entering a known one again changes nothing.
    const qsizetype t = tables.value(table, tables.size());
    tables.insert(table, t);
    // A field outside the posted order is numbered after those known so far: with three posted
    // fields, numbered 0 to 2, the first such field gets 3.
    const qsizetype f = fields.value(field, fields.size());
    fields.insert(field, f);
    faults.push_back({t, m.hasCaptured(2) ? m.captured(2).toLongLong() : 0, f, fault});
  }
  // The sort has to be stable, so that several faults of one field in one row stay in the order in
  // which the checks found them.
  std::stable_sort(faults.begin(), faults.end(), [](const TFault& A, const TFault& B) {
    return std::tie(A.Table, A.Row, A.Field) < std::tie(B.Table, B.Row, B.Field);
  });
  QStringList lines;
  for (const TFault& f : faults) lines << f.Text;
  return lines.join(QStringLiteral(";\r\n"));
}

// The names in posted order, which FaultLines uses to sort the faults of a row.
QStringList PostedFieldNames(const TVardokMemTable& APosted) {
  QStringList names;
  for (const TVardokMemField& f : APosted.FieldDefs()) names << f.Name;
  return names;
}

// Does nothing for an empty list, so a caller can pass its collected errors without a test. The
// text promises that nothing was written, which holds only when this is called before the first
// write.
void RefuseWrite(const QString& ATable, const QStringList& AErrors, const QStringList& AFieldOrder) {
  if (AErrors.isEmpty()) return;
  throw EVardokError::CreateStr(QStringLiteral("Nothing was written to %1:\r\n").arg(ATable) + FaultLines(AErrors, AFieldOrder),
                                EC_ValidationError);
}

// Checks the sign of the posted end depths, in the first record only, for fields that the
// structure knows and the record fills. A text that is no number is passed over, as this check is
// about the sign alone.
QStringList NegativeFinalDepths(const TVClass_TableStructure& AStructure, TVardokMemTable& AGeneralData) {
  QStringList errors;
  AGeneralData.First();
  for (const QString& name : FinalDepthFields()) {
    const qint32 posted = AGeneralData.FieldIndex(name);
    if (posted < 0 || AStructure.FindFieldIndex(name) < 0 || AGeneralData.Value(posted).isNull()) continue;
    QString text = AGeneralData.Value(posted).toString().trimmed();
    double depth = 0;
    // The replacement changes the text itself, so "-2,5" is parsed as -2.5 and also shown that way
    // in the message.
    if (StrTryParseFloat(text.replace(u',', u'.'), depth) && depth < 0)
      errors << name + u' ' + text + QStringLiteral(": ") + GetMsgText(1865);
  }
  return errors;
}

// The end depth the object's general data gives: the system's end-depth field, else the
// final depth of the default borehole; NaN when neither holds a number.
double ObjectFinalDepth(TVClass_VardokObject& AObject) {
  // A field with an unreadable text does not end the search; the next one is tried. A stored 0 is
  // a number and counts as the final depth. The depth checks test for NaN and then leave out the
  // comparison with the final depth, so an object without one accepts rows of any depth.
  for (const QString& name : FinalDepthFields()) {
    const QString text = AObject.GENDATA_GetFieldContent(name).trimmed();
    double value = 0;
    if (!text.isEmpty() && StrTryParseFloat(text, value)) return value;
  }
  return qQNaN();
}

namespace {

// A measured value of a field whose negative numbers are no values (codes and detection
// limits), as measurements keep it; false, with the error, when refused.
bool MeasuredNumber(const TVClass_FieldDef& ADef, const QString& AText, double& ANumber, QString& AError) {
  if (AText.startsWith(u'<')) {
    // The number behind "<" has to be positive, since its sign is turned afterwards to mark the
    // limit: "<0.05" is kept as -0.05, while "<0" and "<-1" are refused. Blanks after the "<" are
    // allowed.
    if (!StrTryParseFloat(AText.mid(1).trimmed(), ANumber) || ANumber <= 0) {
      AError = QStringLiteral("'%1' is not a number below a detection limit").arg(AText);
      return false;
    }
    ANumber = -ANumber;
    return true;
  }
  if (!StrTryParseFloat(AText, ANumber)) {
    AError = QStringLiteral("'%1' is not a number").arg(AText);
    return false;
  }
  // A plain negative number would look like a value below a detection limit once stored, so it
  // passes only when it is one of the codes for a missing value. For "-0.05" the message proposes
  // "<0.05", built from the text without its first character.
  if (ANumber < 0 && !IsMissingValueCode(ANumber)) {
    AError = QStringLiteral("%1 is negative, which a value of %2 cannot be; a value below a detection limit is "
                            "written \"<%3\"")
                 .arg(AText, ADef.Field_Name(), AText.mid(1));
    return false;
  }
  return true;
}

}  // namespace

// Copies one posted row into a record. ATargets holds a field index of the record for each posted
// column, or -1 for a column to pass over. A value that cannot be stored adds an error and leaves
// its field as it was, and the loop goes on, so that one answer can name all faults of the row.
// AFirstMeasured, when not negative, is the index from which fields are measured parameters and
// follow the rules of MeasuredNumber.
void FillRecord(TVardokMemTable& APosted, qint32 ARow, const QList<qint32>& ATargets, const TVClass_FieldDefs& ADefs,
                TVClass_Record& ARecord, QStringList& AErrors, qint32 AFirstMeasured) {
  // This moves the current record of the posted table. A caller that reads values of the row
  // itself does so before this call or sets the record number again.
  APosted.SetRecNo(ARow);
  const TVClass_FieldDefs* defs = &ADefs;
  for (qint32 c = 0; c < ATargets.size(); ++c) {
    const qint32 f = ATargets.at(c);
    if (f < 0) continue;
    const TVClass_FieldDef* def = defs->FieldDef(f);
    const QVariant value = APosted.Value(c);
    // A text is kept as sent, its blanks included; a number, a date or a code of a dictionary
    // is read without them.
    const QString sent = value.isNull() ? QString() : value.toString();
    QString text = sent.trimmed();
    // An empty posted value clears the field, which in an update of a stored sample removes what
    // was there. A text of blanks alone counts as empty as well. A column that was not posted is
    // never reached here, so its field stays.
    if (text.isEmpty()) {
      ARecord.SetValue(f, QString());
      continue;
    }
    const TVardokFieldType kind = def->FieldTypeType();
    if ((kind == vardft_Text || kind == vardft_Memo) && def->Field_Dic().isEmpty()) text = sent;
    if (def->IsNumeric()) {
      // Clients may write a decimal comma: "1,5" is read as 1.5.
      text.replace(u',', u'.');
      double number = 0;
      QString error = QStringLiteral("'%1' is not a number").arg(text);
      // The detection-limit reading applies only to parameters that do not allow negative numbers.
      // Where they are allowed, -0.05 is an ordinary value, and "<0.05" goes to the plain number
      // parser.
      const bool read = AFirstMeasured >= 0 && f >= AFirstMeasured && !def->MesParamNegativeAllowed()
                            ? MeasuredNumber(*def, text, number, error)
                            : StrTryParseFloat(text, number);
      if (!read) {
        AErrors << RowPrefix(ARow) + def->Field_Name() + QStringLiteral(": ") + error;
        continue;
      }
      // The number was readable, but the field must also be able to hold it. Here the error goes
      // directly behind the row prefix, the place where FaultLines looks for the field's name.
      if (!FieldHoldsNumber(*def, number, error)) {
        AErrors << RowPrefix(ARow) + error;
        continue;
      }
      ARecord.SetValueReal(f, number, def->Field_Dec());
      continue;
    }
    QString stored, error;
    // Everything that is not numeric is turned into the text the field stores, and that converted
    // form goes into the record, not the one that was sent.
    if (!FieldValueStored(*def, text, stored, error)) {
      AErrors << RowPrefix(ARow) + error;
      continue;
    }
    ARecord.SetValue(f, stored);
  }
}

// A depth of a record; false when it holds none.
bool RecordDepth(const TVClass_Record& ARecord, qint32 AField, double& ADepth) {
  // A field index of -1 (the structure has no such field) counts as "no depth" too, and ADepth is
  // then left untouched. Callers must not use the depth when this answers false.
  if (AField < 0 || ARecord.GetValueEmpty(AField)) return false;
  ADepth = ARecord.GetValueReal(AField);
  return true;
}

// Gives exactly one entry per posted column, in posted order, because FillRecord uses the position
// in this list to read the posted value. A refused column therefore still gets its place, as -1,
// beside the error that will stop the write.
QList<qint32> PostedColumnTargets(const TVardokMemTable& APosted, const TVClass_TableStructure& AStructure,
                                  QStringList& AErrors) {
  QList<qint32> targets;
  for (const TVardokMemField& field : APosted.FieldDefs()) {
    const qint32 f = AStructure.FindFieldIndex(field.Name);
    // The keys (and a sample's id) are the system's to give.
    const bool written = f >= 0 && !TDataHelperBase::IsHiddenKeyField(field.Name);
    if (!written)
      AErrors << field.Name + QStringLiteral(": not a column of the table %1 that SetData writes")
                                  .arg(AStructure.StructureDescriptor());
    targets << (written ? f : -1);
  }
  return targets;
}

void AddTemplateDataset(TDataJSONWriter& AContainer, TVClass_Database& ADatabase,
                        const TVClass_TableStructure& AStructure) {
  const QString name = QStringLiteral("LOC_") + AStructure.StructureDescriptor();
  // The condition is never true, so the statement brings the table's columns without any of its
  // rows.
  TVDORowCursor table(*ADatabase.VDODatabase(), QStringLiteral("SELECT * FROM ") +
                                                    TDataHelperBase::PrefixTable(ADatabase, name) +
                                                    QStringLiteral(" WHERE 1 = 0"));
  AContainer.SetFields(TDataHelperBase::StructureFields({&AStructure}));
  AContainer.AddDataset(AStructure.StructureDescriptor(), table);
}

// The tables of a kind of the requested objects' types, each once; 11192 when the
// objects have no type.
QStringList TypeTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs, qint32 AKind) {
  const QStringList types = TDataHelperBase::SQL_Action_LOCTYPES(ADatabase, AObjectIDs);
  if (types.isEmpty()) RaiseNoObjectType();
  QStringList tables;
  for (const QString& t : types) {
    // A type without a table of the kind is passed over and types that share a table add it once.
    // The list can therefore be empty even though the objects have types, a case the callers have
    // to allow for.
    const QString table = TDataHelperBase::ObjectTypeTableName(ADatabase, t, AKind);
    if (!table.isEmpty() && !tables.contains(table)) tables << table;
  }
  return tables;
}

}  // namespace VardokDataWrite

using namespace VardokDataWrite;

namespace {

// Column types under which a database may hand over the packed lines of a series.
// AddDataSequenceDatasets uses them to find that column whatever its name is.
bool IsBinaryType(TFieldType AType) {
  switch (AType) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
    case ftStream:
      return true;
    default:
      return false;
  }
}

QByteArray BytesOf(const QVariant& AValue) {
  // A text here carries one byte per character. Latin-1 gives those bytes back one for one,
  // whereas UTF-8 would write two bytes for each character above 0x7F and so spoil the archive.
  if (AValue.metaType().id() == QMetaType::QString) return AValue.toString().toLatin1();
  return AValue.toByteArray();
}

// The lines of a stored series by depth, lines of one depth (and lines without one, last) in
// their order: the order the object's save writes, whatever order an older write left.
void SortSeriesLines(QStringList& ALines) {
  // Each line is reduced to its depth and its position, and only these pairs are sorted. For the
  // depths 2, 1, 1 the pairs (2,0), (1,1), (1,2) end as positions 1, 2, 0.
  std::vector<std::pair<double, qsizetype>> keys;
  keys.reserve(size_t(ALines.size()));
  bool ordered = true;
  for (qsizetype i = 0; i < ALines.size(); ++i) {
    const QString line = ALines.at(i);
    double depth = 0;
    // A line without a tab makes indexOf answer -1, for which left() returns the whole line, so a
    // bare depth still sorts by its value. Text that is no number gets infinity and so goes behind
    // every real depth.
    if (!StrTryParseFloat(line.left(line.indexOf(u'\t')), depth)) depth = qInf();
    if (i > 0 && CompareReals(keys.back().first, depth) > 0) ordered = false;
    keys.emplace_back(depth, i);
  }
  // Series already in order, as SeriesText writes them, need no sort and no copy of their lines.
  if (ordered) return;
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& A, const auto& B) { return CompareReals(A.first, B.first) < 0; });
  QStringList sorted;
  sorted.reserve(ALines.size());
  for (const auto& key : keys) sorted << ALines.at(key.second);
  ALines.swap(sorted);
}

// The data lines of a stored series (zip archive with one entry), by depth.
QStringList SeriesLines(const QByteArray& ABlob) {
  // A series stored without data has no archive that could be unpacked, so it has no lines.
  if (ABlob.isEmpty()) return {};
  QByteArray bytes = ABlob;
  UnzipFirstEntryInStream(bytes);
  // The stored text ends each line with a break, so "1\ta\r\n2\tb\r\n" splits into three parts
  // with an empty last one. The loop below takes such empty parts off the end; an empty line in
  // the middle stays.
  QStringList lines = DecodeAnsiOrUTF8String(bytes).split(QStringLiteral("\r\n"));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  SortSeriesLines(lines);
  return lines;
}

// Only the first tab separates: "1.5\t20" gives the depth "1.5" and the value "20", and a further
// tab would stay in the value. A line without a tab is all depth and has a null value.
void SplitLine(const QString& ALine, QString& ADepth, QString& AValue) {
  const qsizetype tab = ALine.indexOf(u'\t');
  ADepth = tab < 0 ? ALine : ALine.left(tab);
  AValue = tab < 0 ? QString() : ALine.mid(tab + 1);
}

QVariant DepthValue(const QString& AText) {
  double v = 0;
  // An unreadable depth becomes a null value and not 0, which would look like a real depth.
  return StrTryParseFloat(AText, v) ? QVariant(v) : QVariant();
}

// One of the three stored estimates of a design profile while they are being joined. DSType is the
// prefix with its colon, DSName the name behind it, and Handled marks an estimate that already
// went into a profile.
struct TV1DataSequence {
  QString DSName;
  QString DSType;
  QStringList ValueList;
  bool Handled = false;
};

// The last column carries a whole table of lines as JSON text. AddDataSequenceDatasets fills
// records of this shape by position, for plain series and design profiles alike, so a change of
// the order concerns both.
QList<TVardokMemField> SeriesFields() {
  return {{QStringLiteral("SNDNAME"), ftString, 254},
          {QStringLiteral("SNDID"), ftInteger, 0},
          {QStringLiteral("SNDTYPE"), ftString, 254},
          {QStringLiteral("Datasequence"), ftDataSet, 0}};
}

// The order of these columns is a contract with clients. NewObject hands them out as the template,
// and SetObject recognises a design profile by its four columns and reads best, low and high from
// positions 1, 2 and 3.
QList<TVardokMemField> DesignValueFields() {
  return {{QStringLiteral("DEPTH"), ftFloat, 0},
          {QStringLiteral("Best Estimate"), ftString, 0},
          {QStringLiteral("Low Estimate"), ftString, 0},
          {QStringLiteral("High Estimate"), ftString, 0}};
}

// Unpacks the stored series of one table into nested datasets. Plain series go into a first
// dataset, which is added even when it is empty. Design profiles, stored as three series each, are
// joined and follow in a second dataset of the same name, if there are any.
void AddDataSequenceDatasets(const QString& ADescriptor, TVardokMemTable& ARows,
                             TDataJSONWriter& AContainer) {
  TVardokMemTable series(TDataHelperBase::WorkGroup());
  series.CreateDataSet(SeriesFields());
  qint32 blob = -1;
  for (qint32 i = 0; i < ARows.FieldCount() && blob < 0; ++i)
    if (IsBinaryType(ARows.FieldDefs().at(i).DataType)) blob = i;
  // When no column is reported as binary, the series is looked for by name. Without it, or without
  // a name column, the first dataset stays empty.
  if (blob < 0) blob = ARows.FieldIndex(QStringLiteral("SNDDATA"));
  const qint32 nameField = ARows.FieldIndex(QStringLiteral("SNDNAME"));
  const qint32 idField = ARows.FieldIndex(QStringLiteral("SNDID"));
  QList<TV1DataSequence> profiles;
  if (blob >= 0 && nameField >= 0) {
    for (qint32 r = 0; r < ARows.RecordCount(); ++r) {
      ARows.SetRecNo(r);
      const QString stored = ARows.Value(nameField).toString();
      const QStringList lines = SeriesLines(BytesOf(ARows.Value(blob)));
      // The three estimates are only collected here, because their rows may come in any order and
      // a profile needs all of them. An estimate without lines is not collected and so counts as
      // absent when the profile is put together.
      if (stored.startsWith(kDesignBest) || stored.startsWith(kDesignLow) || stored.startsWith(kDesignHigh)) {
        if (lines.isEmpty()) continue;
        const qsizetype colon = stored.indexOf(u':');
        profiles.append({stored.mid(colon + 1), stored.left(colon + 1), lines, false});
        continue;
      }
      QString shown = stored;
      QString type = QStringLiteral("VardokDataSequence");
      // The "_VDS:" prefix is tested before the general rule, since it alone changes the type that
      // is told. Any other prefix is just cut at the first colon, so "AB:Run 1" is shown as "Run
      // 1" with the ordinary type.
      if (stored.startsWith(kVDS)) {
        shown = stored.mid(kVDS.size());
        type = QStringLiteral("VDS");
      } else if (const qsizetype colon = stored.indexOf(u':'); colon >= 0) {
        shown = stored.mid(colon + 1);
      }
      TVardokMemTable values(TDataHelperBase::WorkGroup());
      values.CreateDataSet({{QStringLiteral("DEPTH"), ftFloat, 0}, {QStringLiteral("Value"), ftString, 0}});
      for (const QString& line : lines) {
        QString depth, value;
        SplitLine(line, depth, value);
        values.AppendRecord({DepthValue(depth), value});
      }
      // The id is null when the table has no SNDID column, and the series is still listed.
      series.AppendRecord({shown, idField >= 0 ? ARows.Value(idField) : QVariant(), type, values.SaveToJSONString()});
    }
  }
  AContainer.AddDataset(ADescriptor, TDataHelperBase::BuildJSON(series));
  if (profiles.isEmpty()) return;

  TVardokMemTable design(TDataHelperBase::WorkGroup());
  design.CreateDataSet(SeriesFields());
  for (qsizetype i = 0; i < profiles.size(); ++i) {
    // Every estimate of a profile sits in the list, so a joined profile is met up to three times;
    // the mark lets only the first meeting build it.
    if (profiles[i].Handled) continue;
    const QString name = profiles[i].DSName;
    // Finds the first estimate of the type that is still free, comparing names without regard to
    // case. The pointers it answers stay valid because nothing is added to the list from here on.
    auto find = [&](const QString& type) -> TV1DataSequence* {
      for (auto& p : profiles)
        if (!p.Handled && p.DSType == type && p.DSName.compare(name, Qt::CaseInsensitive) == 0) return &p;
      return nullptr;
    };
    TV1DataSequence* best = find(kDesignBest);
    TV1DataSequence* low = find(kDesignLow);
    TV1DataSequence* high = find(kDesignHigh);
    // A profile has to have all three estimates. One missing stops the whole read with a message
    // that says which, so a client never gets a profile with a silently absent column.
    if (!best) throw EVardokError::CreateStr(QStringLiteral("Datasequece format error: missing best estimate"));
    if (!low) throw EVardokError::CreateStr(QStringLiteral("Datasequece format error: missing low estimate"));
    if (!high) throw EVardokError::CreateStr(QStringLiteral("Datasequece format error: missing high estimate"));
    TVardokMemTable values(TDataHelperBase::WorkGroup());
    values.CreateDataSet(DesignValueFields());
    // Lines are joined by their position and not by their depth: the depth is taken from the best
    // estimate, and those of the other two are thrown away. This fits because SetObject writes the
    // three series from the same posted rows, leaving out the same rows and sorting them the same
    // way.
    for (qsizetype l = 0; l < best->ValueList.size(); ++l) {
      QString depth, b, dummy, lo, hi;
      SplitLine(best->ValueList.at(l), depth, b);
      // An estimate with fewer lines than the best one leaves its value empty.
      if (l < low->ValueList.size()) SplitLine(low->ValueList.at(l), dummy, lo);
      if (l < high->ValueList.size()) SplitLine(high->ValueList.at(l), dummy, hi);
      values.AppendRecord({DepthValue(depth), b, lo, hi});
    }
    // A profile consists of three stored series with an id each, so no single SNDID fits it and -1
    // is told instead.
    design.AppendRecord({name, -1, QStringLiteral("DesignProfile"), values.SaveToJSONString()});
    best->Handled = low->Handled = high->Handled = true;
  }
  AContainer.AddDataset(ADescriptor, TDataHelperBase::BuildJSON(design));
}

// The depth of a posted series as its line holds it ("," read as "."); false when the text
// is no number.
bool SeriesDepth(const QVariant& AValue, QString& AText, double& ADepth) {
  // The text is handed back even when it is no number, since the caller shows it in its message.
  // The pattern is checked in addition to the parser: "12", "1.", ".5" and "-2e3" match, while
  // "abc" or "1 000" do not.
  AText = AValue.isNull() ? QString() : AValue.toString().trimmed();
  AText.replace(u',', u'.');
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  return number.match(AText).hasMatch() && StrTryParseFloat(AText, ADepth);
}

// A value of a posted series as sent, blanks included: a number, or a word that stored
// series hold as well (a test name, "n.b."); "," is written as ".". A line break or a tab
// would split the stored lines, so a control character is refused (AError names it).
bool SeriesValue(const QVariant& AValue, QString& AText, QString& AError) {
  // The comma is replaced in words as well, so "n,b" is stored as "n.b". A null value gives an
  // empty text, which is allowed: the line then has a depth and nothing behind its tab.
  AText = AValue.isNull() ? QString() : AValue.toString();
  AText.replace(u',', u'.');
  const QString refused =
      FirstRefusedCharacter(AText, [](char32_t ACode) { return ACode < 0x20 || ACode == 0x7F; });
  if (refused.isEmpty()) return true;
  AError = QStringLiteral("%1 cannot be stored in a data sequence, whose values end at line breaks and tabs").arg(refused);
  return false;
}

// The layer datasets of "G1BORLOG" objects: their layers live in the ground
// description (class data of the layer table), one dataset per borehole of it; with
// Raw the whole description of the first object.
void AddBoreholeLogDatasets(const QStringList& AObjectIDs, TVClass_Database& ADatabase,
                            TDataJSONWriter& AContainer, bool ARaw) {
  // Loads the objects one after the other through the object service, since the layers are not
  // plain rows that a join could bring. An object whose layer table carries no ground description
  // is passed over, which lets a caller hand in ids of other types as well.
  TVardokObjectDatabase objects(&ADatabase);
  auto service = TVClass_DBData_Object::CreateLocal();
  auto* loader = static_cast<TVClass_DBData_Object*>(service.get());
  // An id requested twice is answered once; otherwise the container would get datasets with the
  // same name.
  QSet<QString> done;
  for (const QString& invid : AObjectIDs) {
    if (done.contains(invid)) continue;
    done.insert(invid);
    QString projectID;
    qint32 number = 0;
    SplitObjectKey(invid, projectID, number);
    auto object = TVClass_VardokObject::Database_Create(objects.ObjectParent());
    TLTO_TabSet layers;
    // Only the layer table is asked for, the same kind 2 that PostedRowsKind gives for layers.
    layers.set(2);
    loader->OBJECT_LoadData(objects, object.get(), projectID, number, layers, {}, 0);
    auto* description = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(object->TABLES_FindTableClassData(1270));
    if (!description) continue;
    if (ARaw) {
      AContainer.AddDataset(invid + QStringLiteral(" - (full description)"), description->SaveToClassJSONString());
      // The first object that has a description ends the work, and the remaining ids are not
      // looked at.
      return;
    }
    const TVClass_TableStructure* shape = SystemStructures()->GetSystemStructure(QStringLiteral("EXPG1GD"));
    QList<TVardokMemField> fields;
    // The first three fields of the structure are left out. The records below are filled by
    // position with top, bottom, ground unit, unit symbol and description, so the fields from
    // index 3 on have to stand in that order.
    for (qint32 i = 3; shape && i < shape->FieldDefs()->Count(); ++i) {
      const TVClass_FieldDef* f = shape->FieldDefs()->FieldDef(i);
      const QString type = f->Field_Type();
      // "N" fields are told as numbers, "M" fields as memos and everything else as text. Only "C"
      // fields pass on their length.
      fields.append({f->Field_Name(), type == u"N" ? ftFloat : type == u"M" ? ftMemo : ftString,
                     type == u"C" ? qint32(f->Field_Len()) : 0});
    }
    TVClass_UGL_Boreholes* boreholes = description->UGL_Boreholes();
    for (qint32 b = 0; boreholes && b < boreholes->Count(); ++b) {
      TVClass_UGL_Borehole* borehole = boreholes->Item(b);
      TVardokMemTable table(TDataHelperBase::WorkGroup());
      table.CreateDataSet(fields);
      // A layer knows just its bottom, so its top is the bottom of the layer before it, beginning
      // at 0 for each borehole. Bottoms of 1.5 and 4 give the layers 0 to 1.5 and 1.5 to 4, which
      // needs the list to run downwards.
      double top = 0;
      TVClass_UGL_Layers* list = borehole->LayerData() ? borehole->LayerData()->UGL_Layers() : nullptr;
      for (qint32 l = 0; list && l < list->Count(); ++l) {
        const TVClass_UGL_Layer* layer = list->Item(l);
        table.AppendRecord(
            {top, layer->Bottom(), layer->GroundUnit(), layer->UnitSymbol(), StrOneLine(layer->Description())});
        top = layer->Bottom();
      }
      AContainer.AddDataset(invid + QStringLiteral(" - ") + borehole->UGL_Config_Descriptor(),
                            TDataHelperBase::BuildJSON(table));
    }
  }
}

}  // namespace

// ---- Projects ----------------------------------------------------------------------------------

namespace {

// The project table's fields as their definitions give them: the catalogue's, and the GUID
// column every project table is made with.
// The fields with the GUID are kept beside the catalogue's that they were made from, while
// those stand (a changed definition hands new ones).
QHash<QString, TVardokMemField> ProjectFields() {
  const QHash<QString, TVardokMemField> defined =
      TDataHelperBase::StructureFields({SystemStructures()->GetSystemStructure(QStringLiteral("PRJMGR"))});
  // Each thread keeps its own pair, so no lock is needed.
  thread_local QHash<QString, TVardokMemField> keptDefined, kept;
  // Whether the definitions changed is told by comparing the shared data of the two hashes,
  // without looking at the fields. Keeping a copy in keptDefined holds that data alive, so its
  // address cannot come back for other definitions. Empty hashes may compare as shared from the
  // start, so they always take the building path; otherwise the GUID field would be missing from
  // the result.
  if (!defined.isSharedWith(keptDefined) || defined.isEmpty()) {
    QHash<QString, TVardokMemField> fields = defined;
    const QString guid = QString::fromLatin1(kProjectGUIDField);
    fields.insert(guid, {guid, ftWideString, kProjectGUIDLength});
    keptDefined = defined;
    kept = std::move(fields);
  }
  return kept;
}

}  // namespace

QByteArray TDataHelperProjects::GetObject(TVClass_Database& ADatabase, const QString& AProjectID) {
  // Reading does not create the project table: without it the request is refused with 11189.
  // NewObject and an insert through SetObject prepare it instead.
  if (!ADatabase.TABLE_Exists(QStringLiteral("LOCPRMGR")))
    throw EVardokError::CreateRes(11189, EC_DataStructureError);
  QString sql = QStringLiteral("SELECT PRJ_NAME, PRJ_USER, PRJ_DATE, VARDOKGUID FROM ") + ProjectTable(ADatabase);
  QVariantList values;
  // Without an id all projects are answered. NextParam adds the value to the list and gives the
  // placeholder for it, so values and placeholders cannot drift apart.
  if (!AProjectID.isEmpty()) sql += QStringLiteral(" WHERE VARDOKGUID = ") + NextParam(values, AProjectID);
  return DatasetBytes(ADatabase, sql, values, ProjectFields());
}

QString TDataHelperProjects::NewObject(TVClass_Database& ADatabase) {
  // The template is read from the table itself, which therefore has to exist first.
  if (!ADatabase.TABLE_Exists(QStringLiteral("LOCPRMGR"))) ADatabase.PRJMAN_Prepare();
  return GetEmptyRecord(ProjectTable(ADatabase), ADatabase, ProjectFields());
}

// With the parameter ID a project is updated, without it a new one is inserted under a new GUID.
// Both ways finish by loading the project list again, since the database object answers questions
// about projects from that list, and both answer the project's GUID.
QString TDataHelperProjects::SetObject(TVardokMemTable& AMemTab, TVClass_Database& ADatabase,
                                      const TRequestParams& AParams) {
  const TVClass_TableStructure* structure = SystemStructures()->GetSystemStructure(QStringLiteral("PRJMGR"));
  if (!structure) throw EVardokError::CreateRes(11189, EC_DataStructureError);
  if (AMemTab.RecordCount() != 1)
    throw EVardokError::CreateStr(QStringLiteral("SetData takes exactly one record."), EC_WebRequestError);
  AMemTab.First();
  const QString id = Field(AParams, QStringLiteral("ID"));
  if (!id.isEmpty()) {
    // An update names the project it changed: an id no project has changes nothing and
    // is refused, not answered as made.
    if (!ADatabase.TABLE_Exists(QStringLiteral("LOCPRMGR")) ||
        ReadTable(ADatabase,
                  QStringLiteral("SELECT PRJ_ID FROM ") + ProjectTable(ADatabase) + QStringLiteral(" WHERE VARDOKGUID = :P0"),
                  {id})
            ->IsEmpty())
      throw EVardokError::CreateResFmt(11196, EC_ValidationError, {id});
    InTransaction(ADatabase, [&] {
      // The last list names the columns that are never updated: a posted PRJ_ID or VARDOKGUID is
      // ignored, so a project keeps its identity and its objects stay linked to it.
      SQL_Action_UpdateRecordByMemTableRecord(ADatabase, ProjectTable(ADatabase), *structure, AMemTab,
                                              QStringLiteral("WHERE VARDOKGUID = :P0"), {id},
                                              {QStringLiteral("PRJ_ID"), QStringLiteral("VARDOKGUID")});
    });
    // Runs after the transaction has been committed, so the list is read with the change in it.
    ADatabase.INIT_LoadProjectList();
    return WrittenAnswer(QStringLiteral("LOCPRMGR"), {{QStringLiteral("ProjectGUID"), ftString, 38}}, {{id}});
  }
  if (!ADatabase.TABLE_Exists(QStringLiteral("LOCPRMGR"))) ADatabase.PRJMAN_Prepare();
  QVariantList values;
  QStringList columns{QStringLiteral("PRJ_ID"), QStringLiteral("VARDOKGUID")};
  const QString guid = CreateGUIDString();
  // The elements of a braced list are evaluated from left to right, so the project id gets the
  // first placeholder and the GUID the second. From here on columns, params and values have to
  // grow together, because the statement pairs them by position.
  QStringList params{NextParam(values, ADatabase.PRJMAN_GenerateFreePrjID()), NextParam(values, guid)};
  const TVClass_FieldDefs* defs = structure->FieldDefs();
  QStringList refused, missing;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const QString name = defs->FieldDef(i)->Field_Name();
    // The id and the GUID already stand in the list with generated values, so what the client
    // posted for them is passed over without an error.
    if (columns.contains(name, Qt::CaseInsensitive)) continue;
    const qint32 index = AMemTab.FieldIndex(name);
    if (index < 0) {
      // An insert needs every column of the structure. All absent ones are collected first, so
      // that one refusal can name them together.
      missing << name;
      continue;
    }
    columns << name;
    // A value the field cannot take is noted in refused and does not stop the loop. The statement
    // built with it is never run, because RefuseWrite raises below.
    params << NextParam(values, BoundFieldValue(ADatabase, *defs->FieldDef(i), AMemTab.Value(index), refused));
  }
  RefuseMissingColumns(missing);
  RefuseWrite(QStringLiteral("LOCPRMGR"), refused);
  InTransaction(ADatabase, [&] {
    ExecuteStatement(ADatabase,
                     QStringLiteral("INSERT INTO ") + ProjectTable(ADatabase) + QStringLiteral(" (") +
                         columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                         params.join(QStringLiteral(", ")) + u')',
                     values);
  });
  // Objects of the new project find it (its GUID goes into their registry rows).
  ADatabase.INIT_LoadProjectList();
  return WrittenAnswer(QStringLiteral("LOCPRMGR"), {{QStringLiteral("ProjectGUID"), ftString, 38}}, {{guid}});
}

// ---- Object list -------------------------------------------------------------------------------

QString TDataHelperObjects::GetObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                      quint16 ACurrentCryptKey, bool ADetail) {
  // Lists the registered objects, of one project or of all. With ADetail each object also carries
  // its measuring points, read from three registers and nested as a dataset of their own; without
  // it that dataset is empty.
  const QString T1 = Registry(ADatabase);
  QVariantList values;
  QString projectCondition;
  const QString project = Field(AParams, QStringLiteral("ProjectGUID"));
  // Both sides are put into upper case, so a GUID matches however the client or the database
  // spells it.
  if (!project.isEmpty())
    projectCondition = QStringLiteral(" WHERE UPPER(T1.ProjectGUID) = UPPER(") + NextParam(values, project) + u')';
  const QString columns =
      QStringLiteral("T1.INVID AS OBJECTID, T1.SHORTNAME, T1.LONGNAME, T1.LOCTYPE AS OBJECTTYPE, T1.ProjectGUID");
  QString sql;
  if (!ADetail) {
    sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + T1 + QStringLiteral(" T1") +
          projectCondition + QStringLiteral(" ORDER BY T1.PRJ_ID, T1.LOCID");
  } else {
    // One branch per register; each object appears in every branch.
    const QString T2 = PrefixTable(ADatabase, QStringLiteral("LOC_FILREG"));
    const QString T3 = PrefixTable(ADatabase, QStringLiteral("LOC_PRBREG"));
    const QString T4 = PrefixTable(ADatabase, QStringLiteral("MES_MESREG"));
    // The branches differ only in the register, its join and the MESTYPE they name. The LEFT JOIN
    // keeps an object without a point in that register, with a null MPINVID, so it does not vanish
    // from the list.
    auto branch = [&](const QString& table, const QString& join, const char* type) {
      return QStringLiteral("SELECT ") + columns + QStringLiteral(", T2.INVID AS MPINVID, '") +
             QLatin1String(type) + QStringLiteral("' AS MESTYPE, T1.PRJ_ID AS SORTPRJ, T1.LOCID AS SORTLOC FROM ") +
             T1 + QStringLiteral(" T1 LEFT JOIN ") + table + QStringLiteral(" T2 ON ") + join + projectCondition;
    };
    const QString sameObject = QStringLiteral("(T2.LOCID = T1.LOCID) AND (T2.PRJ_ID = T1.PRJ_ID)");
    // The united rows are sorted by column position: 8 and 9 are project and object number, 7 is
    // the kind of point and 6 its id. A column added to the branches ahead of these would shift
    // the numbers. UNION also drops rows that are equal in all columns.
    sql = branch(T2, sameObject, "DEV") + QStringLiteral(" UNION ") + branch(T3, sameObject, "SMP") +
          QStringLiteral(" UNION ") + branch(T4, QStringLiteral("(T2.INVID = T1.INVID)"), "BRG") +
          QStringLiteral(" ORDER BY 8, 9, 7, 6");
    // The project condition is in every branch: its value is bound once per branch.
    if (!project.isEmpty()) {
      values.clear();
      // The three equal placeholders are renamed before they are numbered. Searching for ":P0"
      // while writing ":P0" would find the first one again and again and never end. The result is
      // :P0, :P1 and :P2, with the project's GUID in the value list three times.
      sql.replace(QStringLiteral(":P0"), QStringLiteral(":PX"));
      qint32 n = 0;
      while (sql.contains(QStringLiteral(":PX"))) {
        sql.replace(sql.indexOf(QStringLiteral(":PX")), 3, QStringLiteral(":P") + QString::number(n++));
        values << project;
      }
    }
  }
  auto rows = ReadTable(ADatabase, sql, values);

  TVardokMemTable answer(TDataHelperBase::WorkGroup());
  answer.CreateDataSet({{QStringLiteral("OBJECTID"), ftString, WebObjectIDFieldSize},
                        {QStringLiteral("SHORTNAME"), ftWideString, 255},
                        {QStringLiteral("LONGNAME"), ftWideString, 255},
                        {QStringLiteral("OBJECTTYPE"), ftString, 8},
                        {QStringLiteral("ProjectGUID"), ftString, 38},
                        {QStringLiteral("MEASUREMENTS"), ftDataSet, 0}});
  const QList<TVardokMemField> pointFields{{QStringLiteral("OBJECTID"), ftString, WebObjectIDFieldSize},
                                           {QStringLiteral("MESTYPE"), ftString, 20}};
  // Gives the place of each object both in answer and in points. The two lists grow together, one
  // entry each per new object, so one index serves both.
  QHash<QString, qint32> objectRow;
  QList<std::shared_ptr<TVardokMemTable>> points;
  QSet<QString> listedPoints;
  for (qint32 r = 0; r < rows->RecordCount(); ++r) {
    rows->SetRecNo(r);
    const QString id = rows->Value(0).toString();
    // An object comes in several joined rows, and only the first of them adds its record. The
    // encoded id is for the client; the lookup uses the plain one.
    if (!objectRow.contains(id)) {
      objectRow.insert(id, answer.RecordCount());
      answer.AppendRecord({THTTP_DataHelper::EncodeObjectID(id, ACurrentCryptKey), rows->Value(1), rows->Value(2),
                           rows->Value(3).toString().trimmed(), rows->Value(4), QVariant()});
      auto p = std::make_shared<TVardokMemTable>(answer.Group());
      p->CreateDataSet(pointFields);
      points.append(p);
    }
    if (!ADetail) continue;
    const QVariant point = rows->Value(5);
    // Rows without a point come from the LEFT JOIN. A point is listed once in the whole answer,
    // under the object where it was met first.
    if (point.isNull() || point.toString().isEmpty() || listedPoints.contains(point.toString())) continue;
    listedPoints.insert(point.toString());
    points[objectRow.value(id)]->AppendRecord({THTTP_DataHelper::EncodeObjectID(point.toString(), ACurrentCryptKey), rows->Value(6)});
  }
  // The nested tables are written into their records only now, because any later row could still
  // have added a point to an earlier object.
  const qint32 measurements = answer.FieldIndex(QStringLiteral("MEASUREMENTS"));
  for (qint32 r = 0; r < answer.RecordCount(); ++r) {
    answer.SetRecNo(r);
    answer.Edit();
    answer.SetValue(measurements, points.at(r)->SaveToJSONString());
    answer.Post();
  }
  return BuildJSON(answer);
}

// ---- General data --------------------------------------------------------------------------------

QByteArray TDataHelperGeneralData::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase) {
  // The snapshot lives until the method returns, so it spans the lookup of the types as well as
  // the joins that follow.
  const TVDOReadSnapshot snapshot(*ADatabase.VDODatabase());
  const QStringList tables = TypeTables(ADatabase, AObjectIDs, 1);
  // Types without a general-data table give an empty answer and not an empty container.
  if (tables.isEmpty()) return QByteArray();
  auto container = NewContainer();
  SQL_Action_JoinTables(ADatabase, AObjectIDs, tables, *container, true);
  return ContainerBytes(*container);
}

// Describes the record for a new object of the type named in ObjectType. The type has to be given
// (11140) and has to have a general-data structure (1928), since the template is made from that
// table.
QString TDataHelperGeneralData::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams) {
  const QString type = Field(AParams, QStringLiteral("ObjectType"));
  if (type.isEmpty()) throw EVardokError::CreateRes(11140, EC_WebRequestError);
  const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, type);
  const QString descriptor = defs ? defs->FindObjectTypeCoreStructureDescriptor(type, 1) : QString();
  if (descriptor.isEmpty()) throw EVardokError::CreateResFmt(1928, EC_WebRequestError, {type});
  // A fresh database gets the type's tables here, so the template is there before the
  // first object is.
  TVardokObjectDatabase(&ADatabase).OBJECT_PrepareLinkedObjectTypes(type, 0);
  // The descriptor names the table without its prefix: a structure "ABC" is stored in "LOC_ABC",
  // to which PrefixTable adds what the database needs.
  const QString X = PrefixTable(ADatabase, QStringLiteral("LOC_") + descriptor);
  // The structure only: the template never carries existing rows.
  TVDORowCursor table(*ADatabase.VDODatabase(),
                      QStringLiteral("SELECT T1.*, T2.ProjectGUID FROM ") + Registry(ADatabase) +
                          QStringLiteral(" T2 INNER JOIN ") + X +
                          QStringLiteral(" T1 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID) WHERE 1 = 0"));
  auto container = NewContainer();
  const TVClass_TableStructure* registry =
      ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"))
                                     : nullptr;
  // Both structures are needed, as the statement selects the type's own columns and the
  // ProjectGUID of the registry.
  container->SetFields(StructureFields({CoreStructure(ADatabase, type, 1), registry}));
  container->AddDataset(ADatabase.VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_") + descriptor), table);
  return ContainerJSON(*container);
}

namespace {

// A value as a refusal shows it: a number in full (100000, not 1e+05), a text without its blanks.
QString ShownValue(const QVariant& AValue) {
  // Fifteen significant digits show a coordinate such as 3456789.123 whole, where the default of
  // six would round it and switch to an exponent.
  if (AValue.typeId() == QMetaType::Double) return QString::number(AValue.toDouble(), 'g', 15);
  return AValue.toString().trimmed();
}

// The record's coordinates (XCOORD, YCOORD) and their system (EPSG) as the write leaves
// them: the posted value where the record holds one, else the stored one (a new object's
// default for the system). The geographic systems' coordinates are longitude (X) and latitude (Y).
TCoordinateFindings CheckedCoordinates(TVClass_Database& ADatabase, const TVClass_TableStructure& AStructure,
                                       TVardokMemTable& APosted, bool ACreate, const QString& AProjectID,
                                       qint32 AObjectNumber) {
  // Returns findings without faults or warnings when there is nothing to check, so the caller adds
  // them without a test.
  TCoordinateFindings findings;
  const QStringList names{QStringLiteral("XCOORD"), QStringLiteral("YCOORD"), QStringLiteral("EPSG")};
  QStringList texts(3);
  QStringList stored;
  bool anyPosted = false;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const qint32 posted = APosted.FieldIndex(names.at(i));
    if (posted >= 0 && !APosted.Value(posted).isNull()) texts[i] = ShownValue(APosted.Value(posted));
    // A posted XCOORD or YCOORD column counts even when its value is empty, because clearing one
    // coordinate can leave the pair incomplete. The EPSG column counts only when it holds a value.
    anyPosted = anyPosted || (posted >= 0 && i < 2) || !texts.at(i).isEmpty();
    if (AStructure.FindFieldIndex(names.at(i)) >= 0) stored << names.at(i);
  }
  // Without an EPSG field in the structure there is no system to judge the coordinates by.
  if (!anyPosted || !stored.contains(QStringLiteral("EPSG"))) return findings;
  if (!ACreate) {
    auto row = TDataHelperBase::ReadTable(
        ADatabase,
        QStringLiteral("SELECT ") + stored.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("LOC_") + AStructure.StructureDescriptor()) +
            QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1"),
        {AProjectID, AObjectNumber});
    // Only columns that were not posted at all are filled from the database. Posting XCOORD 10 for
    // an object stored with YCOORD 50 and EPSG 4326 checks 10, 50 and 4326 together, while a
    // column posted empty stays empty, just as the write will leave it.
    if (!row->IsEmpty()) {
      row->First();
      for (qsizetype i = 0; i < names.size(); ++i)
        if (APosted.FieldIndex(names.at(i)) < 0 && stored.contains(names.at(i)))
          texts[i] = ShownValue(row->Value(row->FieldIndex(names.at(i))));
    }
  } else if (texts.at(2).isEmpty()) {
    // A new object has no row yet, so the default of the EPSG field stands in for the stored
    // value. The field index is valid here, because a structure without EPSG has already returned
    // above.
    texts[2] = AStructure.FieldDefs()->FieldDef(AStructure.FindFieldIndex(QStringLiteral("EPSG")))->Field_Def().trimmed();
  }
  return CheckCoordinates(texts.at(0), texts.at(1), texts.at(2));
}

}  // namespace

// An ObjectID makes this an update, its absence a new object. The method first finds type and
// project, then gathers the faults of the record from all checks, and at last runs one transaction
// that makes the object if needed, writes its general data and brings its registry row into line.
// The lambdas capture by reference, so their place in this order matters.
QString TDataHelperGeneralData::SetObject(TVardokMemTable& AGeneralDataTable, TVClass_Database& ADatabase,
                                         const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  TVClass_TableStructure* registry =
      ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"))
                                     : nullptr;
  if (!registry) return QString();
  if (AGeneralDataTable.RecordCount() != 1)
    throw EVardokError::CreateStr(QStringLiteral("SetData takes exactly one record."), EC_WebRequestError);
  QString invid = PostedObjectID(AParams, ACurrentCryptKey);
  QString type, projectID, projectGUID;
  qint32 objectNumber = 0;
  const bool create = invid.isEmpty();
  AGeneralDataTable.First();
  // For a stored object type and project come from the registry and its id, so a type or project
  // that the client posts has no say in them.
  if (!create) {
    auto row = ReadTable(ADatabase,
                         QStringLiteral("SELECT LOCTYPE, ProjectGUID FROM ") + Registry(ADatabase) +
                             QStringLiteral(" WHERE INVID = :P0"),
                         {invid});
    if (row->IsEmpty()) RaiseNoObjectType();
    row->First();
    type = row->Value(0).toString().trimmed();
    projectGUID = row->Value(1).toString().trimmed();
    if (type.isEmpty()) RaiseNoObjectType();
    SplitObjectKey(invid, projectID, objectNumber);
  } else {
    // For a new object the type comes from the request and the project from the ProjectGUID of the
    // record. A project has to exist and to accept new objects before anything is made.
    type = Field(AParams, QStringLiteral("ObjectType"));
    if (type.isEmpty()) throw EVardokError::CreateRes(11198);
    const qint32 guidField = AGeneralDataTable.FieldIndex(QStringLiteral("ProjectGUID"));
    projectGUID = guidField < 0 || AGeneralDataTable.Value(guidField).isNull()
                      ? QString()
                      : AGeneralDataTable.Value(guidField).toString().trimmed();
    if (projectGUID.isEmpty()) throw EVardokError::CreateRes(11197);
    auto project = ReadTable(ADatabase,
                             QStringLiteral("SELECT PRJ_ID FROM ") + ProjectTable(ADatabase) +
                                 QStringLiteral(" WHERE VARDOKGUID = :P0"),
                             {projectGUID});
    if (project->IsEmpty()) throw EVardokError::CreateResFmt(11196, {projectGUID});
    project->First();
    projectID = project->Value(0).toString().trimmed();
    // A project made since the list was read (by another service on the database) joins it,
    // so the new object's registry row carries the project's GUID.
    if (ADatabase.PROJECT_ProjectGUID(projectID).isEmpty()) ADatabase.INIT_LoadProjectList();
    if (!ADatabase.PROJECT_CanAddObjects(projectID)) throw EVardokError::CreateRes(2011, EC_ValidationError);
  }
  // Checked for new and stored objects alike, and before the type's tables are prepared.
  RefuseReadOnlyProject(ADatabase, projectID);
  std::unique_ptr<TVardokObjectDatabase> objects;
  if (create) {
    // The type's tables exist before the transaction begins.
    objects = std::make_unique<TVardokObjectDatabase>(&ADatabase);
    objects->OBJECT_PrepareLinkedObjectTypes(type, 0);
  }
  // Runs as the first step of the transaction. It sets objectNumber and invid, which the update
  // statements behind it use as conditions, so they must not be built earlier. For a stored object
  // it does nothing, as both are known already.
  auto createObject = [&] {
    if (!create) return;
    auto service = TVClass_DBData_Object::CreateLocal();
    objectNumber = static_cast<TVClass_DBData_Object*>(service.get())->OBJECT_NewToProject(*objects, type, projectID);
    // The object service answers the number only, so the id is read back from the registry row it
    // has just made.
    auto id = ReadTable(ADatabase,
                        QStringLiteral("SELECT INVID FROM ") + Registry(ADatabase) +
                            QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1"),
                        {projectID, objectNumber});
    if (id->IsEmpty()) RaiseNoObjectType();
    id->First();
    invid = id->Value(0).toString().trimmed();
  };
  QStringList warnings;
  // To be called after the transaction: the id of a new object and the warnings are taken at the
  // moment of the call, and both are still empty when the lambda is defined.
  auto answer = [&](const QString& ADescriptor) {
    return WrittenAnswer(ADescriptor,
                         {{QStringLiteral("OBJECTID"), ftString, 64},
                          {QStringLiteral("OBJECTTYPE"), ftString, 8},
                          {QStringLiteral("ProjectGUID"), ftString, 38},
                          {QStringLiteral("WARNINGS"), ftWideMemo, 0}},
                         {{THTTP_DataHelper::EncodeObjectID(invid, ACurrentCryptKey), type, projectGUID,
                           warnings.join(QStringLiteral("\r\n"))}});
  };
  TVClass_TableStructure* structure = CoreStructure(ADatabase, type, 1);
  // A type without a general-data structure has no fields to check or write. A new object is still
  // made and answered, under an empty dataset name.
  if (!structure) {
    InTransaction(ADatabase, createObject);
    return answer(QString());
  }
  // Keys are left out of the update, so a posted key cannot move the row to another object.
  QStringList generalSkip{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("RECID"),
                          QStringLiteral("INVID")};
  // Everything is checked before anything is written. A field with a default may be left
  // out: it stays as stored, and a new object keeps the default it was made with there, also
  // where the posted record leaves it empty (the coordinate system of its coordinates, for
  // one), in its general data and its registry row.
  const TVClass_FieldDefs* defs = structure->FieldDefs();
  const auto empty = [&](qint32 AField) {
    const QVariant value = AGeneralDataTable.Value(AField);
    return value.isNull() || value.toString().trimmed().isEmpty();
  };
  QStringList keptDefaults, missing;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const TVClass_FieldDef* f = defs->FieldDef(i);
    const QString name = f->Field_Name();
    const qint32 posted = AGeneralDataTable.FieldIndex(name);
    // Take an EPSG field with a default. Not posted, it is left as it is; posted empty for a new
    // object, it also keeps the default; posted empty for a stored object, it is not kept here and
    // the update clears it. A field without a default has to be posted, unless it is one of the
    // keys.
    if (!f->Field_Def().isEmpty() && (posted < 0 || (create && empty(posted))))
      keptDefaults << name;
    else if (!generalSkip.contains(name, Qt::CaseInsensitive) && posted < 0)
      missing << name;
  }
  RefuseMissingColumns(missing);
  // Every fault of the record in one answer, each with its field: with a code its
  // dictionary refuses, as the dictionary check's refusal (11190) listing the others too.
  QStringList syntax, faults;
  for (const auto& fault : TVardokDataHelperSyntax::SyntaxErrors(ADatabase, structure, AGeneralDataTable))
    syntax << fault.second;
  faults << NegativeFinalDepths(*structure, AGeneralDataTable);
  // Added after the loop over the fields, so that kept defaults are left out both of the check for
  // values that cannot be stored and of the update itself.
  generalSkip << keptDefaults;
  // The registry mirrors what the posted record holds; its keys and fields the record
  // lacks stay. The project link is written when the object is made (the object belongs
  // to the project its record names); later it stays, as the PRJ_ID of the object does.
  QStringList registrySkip{QStringLiteral("PRJ_ID"),    QStringLiteral("LOCID"),    QStringLiteral("RECID"),
                           QStringLiteral("LOCTYPE"),   QStringLiteral("INVID"),    QStringLiteral("VARDOKGUID"),
                           QStringLiteral("OPT_PARAM"), QStringLiteral("PHYSFILE"), QStringLiteral("LOCKINFO")};
  if (!create) registrySkip << QStringLiteral("ProjectGUID");
  registrySkip << keptDefaults;
  // The update would otherwise reach registry fields that the record does not hold, and the
  // registry would lose what it has there.
  for (qint32 i = 0; i < registry->FieldDefs()->Count(); ++i) {
    const QString name = registry->FieldDefs()->FieldDef(i)->Field_Name();
    if (AGeneralDataTable.FieldIndex(name) < 0) registrySkip << name;
  }
  // Nothing of a record that cannot be stored as posted is written, the new object
  // included.
  faults << UnstorableValues(ADatabase, *structure, AGeneralDataTable, generalSkip);
  // A column of both tables is named once (FaultLines).
  faults << UnstorableValues(ADatabase, *registry, AGeneralDataTable, registrySkip);
  const TCoordinateFindings coordinates =
      CheckedCoordinates(ADatabase, *structure, AGeneralDataTable, create, projectID, objectNumber);
  // Faults refuse the write. Warnings do not: they go back to the client with the answer of the
  // finished write.
  faults << coordinates.Faults;
  warnings = coordinates.Warnings;
  const QStringList fieldOrder = PostedFieldNames(AGeneralDataTable);
  // RaiseSyntaxErrors throws here, so the next line is reached only without dictionary faults. The
  // other faults are passed along, so that the client learns of all of them in one round.
  if (!syntax.isEmpty()) TVardokDataHelperSyntax::RaiseSyntaxErrors(syntax + faults, fieldOrder);
  RefuseWrite(structure->StructureDescriptor(), faults, fieldOrder);
  // All or nothing: a failure in either update also takes back the object that was made in the
  // same transaction.
  InTransaction(ADatabase, [&] {
    createObject();
    SQL_Action_UpdateRecordByMemTableRecord(ADatabase, PrefixTable(ADatabase, QStringLiteral("LOC_") + structure->StructureDescriptor()),
                                            *structure, AGeneralDataTable,
                                            QStringLiteral("WHERE PRJ_ID = :P0 AND LOCID = :P1"),
                                            {projectID, objectNumber}, generalSkip);
    // The registry row is found by the object's id. Its values come from the same posted record,
    // so the two tables agree on the fields they share.
    SQL_Action_UpdateRecordByMemTableRecord(ADatabase, Registry(ADatabase), *registry, AGeneralDataTable,
                                            QStringLiteral("WHERE INVID = :P0"), {invid}, registrySkip);
  });
  return answer(structure->StructureDescriptor());
}

// ---- Layers and samples -----------------------------------------------------------------------------

QByteArray TDataHelperLayerData::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase,
                                           const TRequestParams& AParams) {
  const TVDOReadSnapshot snapshot(*ADatabase.VDODatabase());
  const QStringList types = SQL_Action_LOCTYPES(ADatabase, AObjectIDs);
  if (types.isEmpty()) RaiseNoObjectType();
  const QString interval = Field(AParams, QStringLiteral("INTV")).trimmed();
  QVariantList conditionValues;
  // The interval has to be a whole number. It is bound as a value and not written into the
  // statement.
  if (!interval.isEmpty()) {
    bool ok = false;
    const qint32 number = interval.toInt(&ok);
    if (!ok)
      throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid interval number").arg(interval),
                                    EC_WebRequestError);
    conditionValues << number;
  }
  auto container = NewContainer();
  bool anyTable = false;
  for (const QString& type : types) {
    const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, type);
    // Which layer table a type uses can depend on whether an interval was asked for, hence the
    // second argument.
    const QString descriptor = defs ? defs->ObjectType_LayerTableDescriptor(type, !interval.isEmpty()) : QString();
    anyTable = anyTable || !descriptor.isEmpty();
    if (!anyTable) return QByteArray();
    if (type.compare(QLatin1String("G1BORLOG"), Qt::CaseInsensitive) == 0) {
      // All requested ids are handed over, not only those of this type, since objects without a
      // ground description are passed over there.
      AddBoreholeLogDatasets(AObjectIDs, ADatabase, *container, FlagSet(AParams, QStringLiteral("Raw")));
      continue;
    }
    if (descriptor.isEmpty()) continue;
    const QString table = PrefixTable(ADatabase, QStringLiteral("LOC_") + descriptor);
    // The interval's value is bound ahead of the id list (":P0").
    const bool filtered = !interval.isEmpty() && defs->ObjectType_HasLayerVersions(type);
    SQL_Action_JoinTables(ADatabase, AObjectIDs, {table}, *container, false,
                          filtered ? QStringLiteral(" AND T1.INTV = :P0") : QString(),
                          filtered ? conditionValues : QVariantList());
  }
  return ContainerBytes(*container);
}

QByteArray TDataHelperSamples::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase) {
  const TVDOReadSnapshot snapshot(*ADatabase.VDODatabase());
  const QStringList tables = TypeTables(ADatabase, AObjectIDs, 9);
  auto container = NewContainer();
  SQL_Action_JoinTables(ADatabase, AObjectIDs, tables, *container, false);
  return ContainerBytes(*container);
}

// ---- Layers and samples written --------------------------------------------------------------------

namespace {

// Selects more than the table. It also decides the depth rules and how WritePostedRows treats
// stored rows: posted layers and water levels replace the object's list, posted samples are merged
// into it by name.
enum class TPostedRows { Layers, Samples, GroundWater };

qint32 PostedRowsKind(TPostedRows AKind) {
  return AKind == TPostedRows::Layers ? 2 : AKind == TPostedRows::Samples ? 9 : 16;
}

QString PostedRowsTableName(TPostedRows AKind) {
  return AKind == TPostedRows::Layers    ? QStringLiteral("layer")
         : AKind == TPostedRows::Samples ? QStringLiteral("sample")
                                         : QStringLiteral("ground-water");
}

// The table the rows of that kind go to; raises when the type keeps them elsewhere or has
// none, so a write is never answered as done when it cannot be.
TVClass_TableStructure* PostedRowsStructure(TVClass_Database& ADatabase, const QString& AObjectType,
                                            TPostedRows AKind) {
  // Templates and writes both come through here, so a client learns that a type cannot be written
  // as soon as it asks for the template.
  const bool layers = AKind == TPostedRows::Layers;
  if (layers) {
    const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, AObjectType);
    // A ground description and layer versions are more than rows of one table.
    if (AObjectType.compare(QLatin1String("G1BORLOG"), Qt::CaseInsensitive) == 0 ||
        (defs && defs->ObjectType_HasLayerVersions(AObjectType)))
      throw EVardokError::CreateStr(
          QStringLiteral("The layers of objects of the type %1 are not written through SetData.").arg(AObjectType),
          EC_WebRequestError);
  }
  TVClass_TableStructure* structure = CoreStructure(ADatabase, AObjectType, PostedRowsKind(AKind));
  if (!structure)
    throw EVardokError::CreateStr(
        QStringLiteral("The object type %1 has no %2 table.").arg(AObjectType, PostedRowsTableName(AKind)),
        EC_WebRequestError);
  // Rows of one table cannot carry the components that belong to such a layer, so writing them
  // alone would leave the layers incomplete.
  if (layers && structure->Description()->LayerHasComponents())
    throw EVardokError::CreateStr(
        QStringLiteral("The layers of objects of the type %1 have components, which SetData does not write.")
            .arg(AObjectType),
        EC_WebRequestError);
  return structure;
}

// The object a request's rows belong to: its id decoded, its type and the table.
struct TPostedRowsObject : TPostedObject {
  TVClass_TableStructure* Structure = nullptr;
};

TPostedRowsObject PostedRowsObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey,
                                   TPostedRows AKind) {
  TPostedRowsObject o;
  // Fills the inherited part only; the table is added in the next step, which needs the object's
  // type.
  static_cast<TPostedObject&>(o) = PostedObject(ADatabase, AParams, AKey);
  o.Structure = PostedRowsStructure(ADatabase, o.ObjectType, AKind);
  return o;
}

QString PostedRowsTemplate(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey,
                           TPostedRows AKind) {
  const TPostedRowsObject o = PostedRowsObject(ADatabase, AParams, AKey, AKind);
  // The template selects from the type's table, so that table has to exist before the dataset is
  // added, also in a database that holds no object of the type yet.
  TVardokObjectDatabase(&ADatabase).OBJECT_PrepareLinkedObjectTypes(o.ObjectType, 0);
  auto container = NewContainer();
  AddTemplateDataset(*container, ADatabase, *o.Structure);
  return ContainerJSON(*container);
}

// Whether the value of the row's field was refused already (it is no number, say): a depth
// that could not be read is not told again as missing.
bool FieldRefused(const QStringList& AErrors, qint32 ARow, const QString& AField) {
  // The colon belongs to the search: "Row 3: DEPTH:" does not match a fault of a field DEPTH2 in
  // the same row.
  const QString at = RowPrefix(ARow) + AField + u':';
  return std::any_of(AErrors.cbegin(), AErrors.cend(), [&at](const QString& AError) { return AError.startsWith(at); });
}

// Layer bottoms: each there, not negative (unless the table allows it), deeper than the
// layer above and not below the final depth.
void CheckLayerDepths(const TVClass_TableStructure& AStructure, const std::vector<TVClass_Record*>& ARecords,
                      double AFinalDepth, QStringList& AErrors) {
  // Goes through the rows in posted order, which has to be the order of the layers from the top
  // down. For bottoms of 1, 3 and 2.5 and a final depth of 2.8, row 2 is refused as below the
  // final depth and row 3 as not deeper than the layer above.
  const qint32 bottom = AStructure.GetDepthToFldNr();
  const QString name = bottom >= 0 ? AStructure.FieldDefs()->FieldDef(bottom)->Field_Name() : QString();
  const TVClass_TableDescription* d = AStructure.Description();
  bool havePrevious = false;
  double previous = 0;
  for (qint32 r = 0; r < qint32(ARecords.size()); ++r) {
    double depth = 0;
    // A row without a depth does not touch previous, so the next layer is compared with the last
    // one that had a depth.
    if (!RecordDepth(*ARecords[size_t(r)], bottom, depth)) {
      if (!FieldRefused(AErrors, r, name)) AErrors << RowPrefix(r) + name + QStringLiteral(": the layer has no depth");
      continue;
    }
    const QString at = RowPrefix(r) + name + u' ' + DepthShown(depth) + QStringLiteral(": ");
    // At most one of these three faults is told per row, the most telling first. A bottom of 0 is
    // accepted only when the table starts its layers at zero or allows negative depths, and two
    // layers with the same bottom are refused.
    if (depth < 0 && !d->AllowNegativeLayerDepth())
      AErrors << at + GetMsgText(1865);
    else if (CompareReals(depth, 0) == 0 && !d->NullBasedLayers() && !d->AllowNegativeLayerDepth())
      AErrors << at + GetMsgText(1845);
    else if (havePrevious && CompareReals(depth, previous) <= 0)
      AErrors << at + GetMsgText(1845);
    // Tested apart from the chain above, as a layer can be out of order and below the final depth
    // at once. NaN means that the object has no final depth, and then there is no limit.
    if (!std::isnan(AFinalDepth) && CompareReals(depth, AFinalDepth) > 0)
      AErrors << at + GetMsgTextFmt(2597, {DepthShown(AFinalDepth)});
    havePrevious = true;
    // Set after a fault too, so the next row is judged against what was posted here.
    previous = depth;
  }
}

// A sample's top and bottom: not negative, the top not below the bottom, neither below the
// final depth.
void CheckSampleDepths(const TVClass_TableStructure& AStructure, const std::vector<TVClass_Record*>& ARecords,
                       double AFinalDepth, QStringList& AErrors) {
  // Both depths may be absent: a sample without them is accepted, and the comparison of the two
  // needs both.
  const qint32 top = AStructure.GetDepthFromFldNr();
  const qint32 bottom = AStructure.GetDepthToFldNr();
  for (qint32 r = 0; r < qint32(ARecords.size()); ++r) {
    double from = 0, to = 0;
    const bool hasFrom = RecordDepth(*ARecords[size_t(r)], top, from);
    const bool hasTo = RecordDepth(*ARecords[size_t(r)], bottom, to);
    // Runs the same two tests for the top and for the bottom, each named in the message by its own
    // field.
    for (const auto& [has, field, depth] : {std::tuple{hasFrom, top, from}, std::tuple{hasTo, bottom, to}}) {
      if (!has) continue;
      const QString at = RowPrefix(r) + AStructure.FieldDefs()->FieldDef(field)->Field_Name() + u' ' +
                         DepthShown(depth) + QStringLiteral(": ");
      if (depth < 0) AErrors << at + GetMsgText(1865);
      if (!std::isnan(AFinalDepth) && CompareReals(depth, AFinalDepth) > 0)
        AErrors << at + GetMsgTextFmt(2597, {DepthShown(AFinalDepth)});
    }
    // Equal depths pass, so a sample can be taken at a single point.
    if (hasFrom && hasTo && CompareReals(from, to) > 0)
      AErrors << RowPrefix(r) +
                     QStringLiteral("the top %1 lies below the bottom %2").arg(DepthShown(from), DepthShown(to));
  }
}

// A water level: its depth there, not negative and not below the final depth.
void CheckWaterLevelDepths(const TVClass_TableStructure& AStructure, const std::vector<TVClass_Record*>& ARecords,
                           double AFinalDepth, QStringList& AErrors) {
  // Unlike layers, water levels need not grow from row to row; each is judged by itself. A table
  // without a depth field for the level has nothing to check.
  const qint32 field = WaterLevelDepthField(AStructure);
  if (field < 0) return;
  const QString name = AStructure.FieldDefs()->FieldDef(field)->Field_Name();
  for (qint32 r = 0; r < qint32(ARecords.size()); ++r) {
    double depth = 0;
    if (!RecordDepth(*ARecords[size_t(r)], field, depth)) {
      if (!FieldRefused(AErrors, r, name))
        AErrors << RowPrefix(r) + name + QStringLiteral(": the water level has no depth");
      continue;
    }
    const QString at = RowPrefix(r) + name + u' ' + DepthShown(depth) + QStringLiteral(": ");
    if (depth < 0) AErrors << at + GetMsgText(1865);
    if (!std::isnan(AFinalDepth) && CompareReals(depth, AFinalDepth) > 0)
      AErrors << at + GetMsgTextFmt(2597, {DepthShown(AFinalDepth)});
  }
}

// Writes the posted rows into the object's table through the stored object: loaded with
// its general data, its table changed in memory, every value checked (columns, numbers,
// dictionary codes, depths) before the one save. Answers the object and the records written.
struct TPostedRowsWritten {
  // Records holds plain pointers into the object that Loaded owns, so they can be read only as
  // long as this struct lives. The callers keep the whole struct until their answer is built.
  TPostedRowsObject Object;
  std::unique_ptr<TVClass_VardokObject> Loaded;
  // One per posted row, in the loaded object.
  std::vector<TVClass_Record*> Records;
};

TPostedRowsWritten WritePostedRows(TVardokMemTable& APosted, TVClass_Database& ADatabase, const TRequestParams& AParams,
                                   quint16 AKey, TPostedRows AKind) {
  // The struct is filled step by step through the references below. Every exit before the end is
  // an exception, so a caller that gets the struct back knows that the rows were saved.
  TPostedRowsWritten written;
  written.Object = PostedRowsObject(ADatabase, AParams, AKey, AKind);
  const TPostedRowsObject& target = written.Object;
  std::unique_ptr<TVClass_VardokObject>& loaded = written.Loaded;
  std::vector<TVClass_Record*>& records = written.Records;
  RefuseReadOnlyProject(ADatabase, target.ProjectID);
  // Posted layers and levels replace the stored ones, so an empty post would delete the object's
  // whole list if it were let through.
  if (APosted.RecordCount() == 0)
    throw EVardokError::CreateStr(QStringLiteral("SetData found no rows to write."), EC_WebRequestError);
  const TVClass_TableStructure& structure = *target.Structure;
  const QString descriptor = structure.StructureDescriptor();
  QStringList errors;
  // Unknown columns and dictionary faults are collected first, then those found while the records
  // are filled. All of them go into the one refusal before the save.
  const QList<qint32> targets = PostedColumnTargets(APosted, structure, errors);
  for (const auto& [row, error] : TVardokDataHelperSyntax::SyntaxErrors(ADatabase, &structure, APosted))
    errors << RowPrefix(row) + error;

  TVardokObjectDatabase objects(&ADatabase);
  // The type's tables exist before the object is read and written.
  objects.OBJECT_PrepareLinkedObjectTypes(target.ObjectType, 0);
  auto service = TVClass_DBData_Object::CreateLocal();
  auto* store = static_cast<TVClass_DBData_Object*>(service.get());
  loaded = TVClass_VardokObject::Database_Create(objects.ObjectParent());
  const qint32 kind = PostedRowsKind(AKind);
  TLTO_TabSet tables;
  // Table 1, the general data, is loaded beside the table to be written because ObjectFinalDepth
  // reads the limit for the depth checks from it.
  tables.set(1);
  tables.set(size_t(kind));
  store->OBJECT_LoadData(objects, loaded.get(), target.ProjectID, target.ObjectNumber, tables, {}, 0);
  // An object that has no rows of this kind yet may come without the table, so it is made in the
  // loaded object.
  TVClass_Table* table = loaded->TABLES_FindTable(descriptor);
  if (!table) table = loaded->TABLES_CreateObjectTable(descriptor);
  if (!table) throw EVardokError::CreateResFmt(1928, EC_WebRequestError, {target.ObjectType});

  // The old rows are deleted from the last to the first, which keeps the indexes of those still to
  // be deleted valid. This changes the object in memory only, so a refusal further down costs no
  // stored row.
  if (AKind != TPostedRows::Samples) {
    // The posted layers (levels) are the object's whole list of them.
    for (qint32 i = table->GetRecordCount() - 1; i >= 0; --i) table->DeleteRecord(i);
    for (qint32 r = 0; r < APosted.RecordCount(); ++r) {
      TVClass_Record* record = table->AppendObjectRecord();
      FillRecord(APosted, r, targets, *structure.FieldDefs(), *record, errors);
      // A row with faults is kept as well. The depth checks take the position in this list as the
      // row number, so a gap would make them name the wrong rows.
      records.push_back(record);
    }
    if (AKind == TPostedRows::Layers)
      CheckLayerDepths(structure, records, ObjectFinalDepth(*loaded), errors);
    else
      CheckWaterLevelDepths(structure, records, ObjectFinalDepth(*loaded), errors);
  } else {
    // Samples are matched by INVNAME. One with a known name is updated and a new name adds a
    // sample; stored samples that the client does not post stay as they are.
    const qint32 nameField = structure.FindFieldIndex(QStringLiteral("INVNAME"));
    const qint32 postedName = APosted.FieldIndex(QStringLiteral("INVNAME"));
    const qint32 idField = structure.FindFieldIndex(QStringLiteral("INVID"));
    QHash<QString, qint32> postedNames;
    for (qint32 r = 0; r < APosted.RecordCount(); ++r) {
      APosted.SetRecNo(r);
      const QString name = postedName < 0 || APosted.Value(postedName).isNull()
                               ? QString()
                               : APosted.Value(postedName).toString().trimmed();
      TVClass_Record* record = nullptr;
      // A row without a name is never matched, so it always becomes a new sample.
      if (!name.isEmpty()) {
        if (postedNames.contains(name.toUpper()))
          errors << RowPrefix(r) + QStringLiteral("INVNAME: the sample %1 is posted twice").arg(name);
        // Upper case makes "b1" and "B1" the same name here, as the comparison with the stored
        // samples below does. Posted twice, the second row would overwrite the first, so it is
        // refused.
        postedNames.insert(name.toUpper(), r);
        for (qint32 i = 0; nameField >= 0 && i < table->GetRecordCount() && !record; ++i)
          if (table->GetRecord(i)->GetValue(nameField).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            record = table->GetRecord(i);
      }
      // A matched record has to be marked as changed, and its id stays. FillRecord then overwrites
      // just the posted columns.
      if (record) {
        record->SetRecordState(trst_update);
      } else {
        const QString invid = idField >= 0 ? loaded->TABLES_GetNewInvID(table, idField) : QString();
        record = table->AppendObjectRecord();
        // The id of a new sample is given here. It cannot come from the client, because
        // PostedColumnTargets refuses the key columns.
        if (idField >= 0) record->SetValue(idField, invid);
      }
      FillRecord(APosted, r, targets, *structure.FieldDefs(), *record, errors);
      records.push_back(record);
    }
    CheckSampleDepths(structure, records, ObjectFinalDepth(*loaded), errors);
  }
  // The last point at which the request can be refused. So far only the object in memory has
  // changed, and it is dropped with the exception.
  RefuseWrite(descriptor, errors, PostedFieldNames(APosted));
  table->GetTableData()->WasUpdateC = true;
  store->OBJECT_SaveData(objects, loaded.get(), 0);
  return written;
}

}  // namespace

QString TDataHelperLayerData::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                        quint16 ACurrentCryptKey) {
  return PostedRowsTemplate(ADatabase, AParams, ACurrentCryptKey, TPostedRows::Layers);
}

QString TDataHelperSamples::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                      quint16 ACurrentCryptKey) {
  return PostedRowsTemplate(ADatabase, AParams, ACurrentCryptKey, TPostedRows::Samples);
}

QString TDataHelperLayerData::SetObject(TVardokMemTable& ALayerTable, TVClass_Database& ADatabase,
                                        const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  // Replaces all layers of the object, so the number answered is also the number of layers it has
  // now.
  const auto w = WritePostedRows(ALayerTable, ADatabase, AParams, ACurrentCryptKey, TPostedRows::Layers);
  const QString objectID = THTTP_DataHelper::EncodeObjectID(w.Object.INVID, ACurrentCryptKey);
  return WrittenAnswer(w.Object.Structure->StructureDescriptor(),
                       {{QStringLiteral("OBJECTID"), ftString, 64}, {QStringLiteral("LAYERS"), ftInteger, 0}},
                       {{objectID, qint32(w.Records.size())}});
}

QString TDataHelperSamples::SetObject(TVardokMemTable& ASampleTable, TVClass_Database& ADatabase,
                                      const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  const auto w = WritePostedRows(ASampleTable, ADatabase, AParams, ACurrentCryptKey, TPostedRows::Samples);
  // Answers one record per posted row in the posted order, so a client can match the ids with its
  // rows. An updated sample answers the id it already had, a new one the id just given.
  const qint32 idField = w.Object.Structure->FindFieldIndex(QStringLiteral("INVID"));
  const qint32 nameField = w.Object.Structure->FindFieldIndex(QStringLiteral("INVNAME"));
  const QString objectID = THTTP_DataHelper::EncodeObjectID(w.Object.INVID, ACurrentCryptKey);
  QList<QVariantList> rows;
  for (const TVClass_Record* record : w.Records) {
    const QString sample = idField >= 0 ? record->GetValue(idField) : QString();
    rows.append({objectID, sample.isEmpty() ? QString() : THTTP_DataHelper::EncodeObjectID(sample, ACurrentCryptKey),
                 nameField >= 0 ? record->GetValue(nameField) : QString()});
  }
  return WrittenAnswer(w.Object.Structure->StructureDescriptor(),
                       {{QStringLiteral("OBJECTID"), ftString, 64},
                        {QStringLiteral("SAMPLEID"), ftString, 64},
                        {QStringLiteral("INVNAME"), ftString, 20}},
                       rows);
}

QString TDataHelperGroundWater::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase) {
  const QStringList tables = TypeTables(ADatabase, AObjectIDs, 16);
  auto container = NewContainer();
  SQL_Action_JoinTables(ADatabase, AObjectIDs, tables, *container, false);
  return ContainerJSON(*container);
}

QString TDataHelperGroundWater::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                          quint16 ACurrentCryptKey) {
  return PostedRowsTemplate(ADatabase, AParams, ACurrentCryptKey, TPostedRows::GroundWater);
}

QString TDataHelperGroundWater::SetObject(TVardokMemTable& ALevelTable, TVClass_Database& ADatabase,
                                          const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  // Works like the write of the layers: the posted levels become the object's whole list.
  const auto w = WritePostedRows(ALevelTable, ADatabase, AParams, ACurrentCryptKey, TPostedRows::GroundWater);
  const QString objectID = THTTP_DataHelper::EncodeObjectID(w.Object.INVID, ACurrentCryptKey);
  return WrittenAnswer(w.Object.Structure->StructureDescriptor(),
                       {{QStringLiteral("OBJECTID"), ftString, 64}, {QStringLiteral("LEVELS"), ftInteger, 0}},
                       {{objectID, qint32(w.Records.size())}});
}

// ---- Measurements ----------------------------------------------------------------------------------

QString TDataHelperMeasurements::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase,
                                           const TRequestParams& AParams) {
  // The answer covers one object at a time, so a second id is refused and not quietly dropped.
  if (AObjectIDs.size() > 1) throw EVardokError::CreateRes(11201, EC_WebRequestError);
  if (AObjectIDs.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("ObjectID")});
  const QString invid = AObjectIDs.first();
  const QString dataType = Field(AParams, QStringLiteral("DAT_TYPE"));
  // Without a data type the answer is the list of types that the object has samples of; a client
  // picks one of them for its next request.
  if (dataType.isEmpty())
    return DatasetJSON(ADatabase,
                       QStringLiteral("SELECT DISTINCT DAT_TYPE FROM ") + PrefixTable(ADatabase, QStringLiteral("MES_MESREG")) +
                           QStringLiteral(" WHERE INVID = :P0 ORDER BY DAT_TYPE"),
                       {invid});
  TVClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  TVClass_MeasurementDataType* type = description ? description->DATATYPE_ROOT_FindDataType(dataType) : nullptr;
  if (!type) throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {dataType});
  if (type->Option_LDM()) throw EVardokError::CreateRes(11202, EC_WebRequestError);
  // The record's columns typed by the data type's fields, as every database answers them.
  auto columns = TVClass_Table::CreateRoot();
  type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(columns->FieldDefs(), dtfltp_CompleteTable);
  return DatasetJSON(ADatabase,
                     QStringLiteral("SELECT * FROM ") + PrefixTable(ADatabase, QStringLiteral("MES_") + type->INFO_TableTab01()) +
                         QStringLiteral(" WHERE INVID = :P0"),
                     {invid}, FieldDefsFields({columns->FieldDefs()}));
}

namespace {

// The first columns of a sample record that a client gives; the others before the
// parameters (object, kind, id, parent, GUID) are the system's.
constexpr qint32 kSampleNameColumn = 3;
constexpr qint32 kFirstParameterColumn = 8;

// With these numbers the columns 3, 4 and 5 and all from 8 on can be posted. Columns 0 to 2 and 6
// and 7 belong to the system. The template of NewObject and the column check of SetObject both ask
// here, so they agree on what may be sent.
bool PostedSampleColumn(qint32 AColumn) {
  return AColumn >= kSampleNameColumn && (AColumn < kFirstParameterColumn - 2 || AColumn >= kFirstParameterColumn);
}

// The object and data type a request's samples belong to.
struct TPostedSamples {
  QString INVID;
  QString ProjectID;
  QString ObjectType;
  // Points into the measurement description of the database or of the system library and is not
  // owned here.
  const TVClass_MeasurementDataType* DataType = nullptr;
  // The type is the system library's, which the database does not hold yet.
  bool OnlyInSystem = false;
  // The record columns of the type, in the in-memory layout.
  std::unique_ptr<TVClass_Table> Columns;
};

TPostedSamples PostedSamples(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey) {
  TPostedSamples p;
  const TPostedObject posted = PostedObject(ADatabase, AParams, AKey);
  p.INVID = posted.INVID;
  p.ObjectType = posted.ObjectType;
  p.ProjectID = posted.ProjectID;
  const QString dataType = TDataHelperBase::Field(AParams, QStringLiteral("DAT_TYPE"));
  if (dataType.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("DAT_TYPE")});
  TVClass_MeasurementDescription* description = ADatabase.MeasurementDescription();
  p.DataType = description ? description->DATATYPE_ROOT_FindDataType(dataType) : nullptr;
  // The database's own definition of a type comes first. The system library is asked only when the
  // database does not know the type, and OnlyInSystem remembers that no table or sample of it can
  // be expected there.
  if (!p.DataType && VardokMeasurementDescription) {
    p.DataType = VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(dataType);
    p.OnlyInSystem = p.DataType != nullptr;
  }
  if (!p.DataType) throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {dataType});
  if (p.DataType->Option_LDM()) throw EVardokError::CreateRes(11202, EC_WebRequestError);
  // Types that are read-only or hidden are refused already for the template, because NewObject
  // takes the same way.
  if (p.DataType->Option_ReadOnly() || p.DataType->Option_Hidden())
    throw EVardokError::CreateRes(6197, EC_WebRequestError);
  p.Columns = TVClass_Table::CreateRoot();
  // SetObject uses this table for more than its columns: it appends the posted samples to it and
  // hands it to the insert.
  p.DataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(p.Columns->FieldDefs(), dtfltp_CompleteTable);
  return p;
}

// The names of the object's stored samples of the type, upper case.
QSet<QString> StoredSampleNames(TVClass_Database& ADatabase, const TPostedSamples& ASamples) {
  // A type that the database does not hold yet cannot have samples in it, so no query is needed.
  if (ASamples.OnlyInSystem) return {};
  auto names = TDataHelperBase::ReadTable(ADatabase,
                                          QStringLiteral("SELECT SMPNAME FROM ") +
                                              TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("MES_MESREG")) +
                                              QStringLiteral(" WHERE INVID = :P0 AND DAT_TYPE = :P1"),
                                          {ASamples.INVID, ASamples.DataType->Descriptor()});
  QSet<QString> set;
  for (names->First(); !names->Eof(); names->Next())
    if (!names->Value(0).isNull()) set.insert(names->Value(0).toString().trimmed().toUpper());
  return set;
}

}  // namespace

QString TDataHelperMeasurements::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                           quint16 ACurrentCryptKey) {
  const TPostedSamples p = PostedSamples(ADatabase, AParams, ACurrentCryptKey);
  const TVClass_FieldDefs* defs = p.Columns->FieldDefs();
  // Typed as the answer of the samples types them: a date a Date, a text with its length.
  const QHash<QString, TVardokMemField> defined = FieldDefsFields({defs});
  QList<TVardokMemField> fields;
  // The template leaves out the columns of the system, so a client that sends it back filled in
  // meets no refused column.
  for (qint32 i = 0; i < defs->Count(); ++i) {
    if (!PostedSampleColumn(i)) continue;
    const TVClass_FieldDef* def = defs->FieldDef(i);
    // The typed fields are kept under upper-case names. A field without an entry falls back to a
    // number or a text, by its definition.
    const auto typed = defined.constFind(def->Field_Name().toUpper());
    if (typed != defined.constEnd())
      fields.append({def->Field_Name(), typed->DataType, typed->Size});
    else
      fields.append({def->Field_Name(), def->IsNumeric() ? ftFloat : ftWideString, 0});
  }
  TVardokMemTable table(TDataHelperBase::WorkGroup());
  table.CreateDataSet(fields);
  auto container = NewContainer();
  container->AddDataset(p.DataType->Descriptor(), BuildJSON(table));
  return ContainerJSON(*container);
}

// Adds samples and never changes stored ones: a name that the object already has for this type is
// refused. Order matters at the end, where the database first takes over a type it lacks and only
// then the samples are inserted.
QString TDataHelperMeasurements::SetObject(TVardokMemTable& ASampleTable, TVClass_Database& ADatabase,
                                           const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  TPostedSamples p = PostedSamples(ADatabase, AParams, ACurrentCryptKey);
  RefuseReadOnlyProject(ADatabase, p.ProjectID);
  if (ASampleTable.RecordCount() == 0)
    throw EVardokError::CreateStr(QStringLiteral("SetData found no rows to write."), EC_WebRequestError);
  const QString descriptor = p.DataType->Descriptor();
  TVClass_Table& samples = *p.Columns;
  const TVClass_FieldDefs& defs = *samples.FieldDefs();
  QStringList errors;
  QList<qint32> targets;
  for (const TVardokMemField& field : ASampleTable.FieldDefs()) {
    const qint32 f = p.DataType->FIELDDEFS_DATTYPE_FindFieldIndex(field.Name);
    // The index is held against the number of record columns too, as it is used on the records
    // made from them.
    const bool posted = f >= 0 && f < defs.Count() && PostedSampleColumn(f);
    if (!posted)
      errors << field.Name + QStringLiteral(": not a column of the samples of %1 that SetData writes").arg(descriptor);
    // One entry per posted column, in posted order, as FillRecord needs it; -1 keeps the place of
    // a refused one.
    targets << (posted ? f : -1);
  }
  if (!p.OnlyInSystem) TVardokMeasurementDatabase(&ADatabase).MEASUREMENTS_CheckDataTypeStructures(*p.DataType);
  const QSet<QString> stored = StoredSampleNames(ADatabase, p);
  QSet<QString> posted;
  for (qint32 r = 0; r < ASampleTable.RecordCount(); ++r) {
    TVClass_Record* record = samples.AppendRecord();
    // Column 0 is the id of the object, which the request names once for all rows.
    record->SetValue(0, p.INVID);
    // Passing the first parameter column turns on the rules for measured values, so "<0.05" is
    // accepted for a parameter that allows no negative numbers.
    FillRecord(ASampleTable, r, targets, defs, *record, errors, kFirstParameterColumn);
    const QString name = record->GetValue(kSampleNameColumn).trimmed();
    // Only the first fault of a name is told. The empty name is tested first, so several nameless
    // rows are not reported as posted twice although the empty text enters the set as well.
    if (name.isEmpty())
      errors << RowPrefix(r) + QStringLiteral("SMPNAME: the sample has no name");
    else if (stored.contains(name.toUpper()))
      errors << RowPrefix(r) + QStringLiteral("SMPNAME: the object has a sample %1 of %2 already").arg(name, descriptor);
    else if (posted.contains(name.toUpper()))
      errors << RowPrefix(r) + QStringLiteral("SMPNAME: the sample %1 is posted twice").arg(name);
    posted.insert(name.toUpper());
    // At least one parameter has to hold a value. A sample with only a name and remarks would be a
    // measurement without a result.
    bool measured = false;
    for (qint32 f = kFirstParameterColumn; f < defs.Count() && !measured; ++f)
      measured = !record->GetValue(f).trimmed().isEmpty();
    if (!measured) errors << RowPrefix(r) + QStringLiteral("the sample holds no value of %1").arg(descriptor);
  }
  RefuseWrite(descriptor, errors, PostedFieldNames(ASampleTable));
  // Done after the refusal above, so a request with faults does not add a type to the database.
  if (p.OnlyInSystem) {
    // The database takes the library's type with its first samples, for the kinds of
    // measuring point the object's type has.
    QStringList invTypes;
    if (ADatabase.ObjectTypeDefinitions()) ADatabase.ObjectTypeDefinitions()->GetObjectTypeInvTypes(p.ObjectType, invTypes);
    // The name is kept apart because DataType is assigned anew in the next statement and may be
    // null when the error is raised.
    const QString name = p.DataType->Descriptor();
    // DataType has to point to the database's own copy of the type from here on, not to the
    // library's, because the insert below works with what the database holds.
    if (!ADatabase.MEASUREMENTS_ROOT_AddDataType(*p.DataType, 0, &invTypes, nullptr) ||
        !(p.DataType = ADatabase.MeasurementDescription()->DATATYPE_ROOT_FindDataType(name)))
      throw EVardokError::CreateResFmt(6852, EC_WebRequestError, {name});
  }
  TVardokMeasurementDatabase measurements(&ADatabase);
  TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(measurements, *p.DataType, samples, 2393,
                                                                 1u << msop_NewSMPID);
  const QString objectID = THTTP_DataHelper::EncodeObjectID(p.INVID, ACurrentCryptKey);
  QList<QVariantList> rows;
  // Built after the insert, as the sample ids are read from column 2 of the records that were
  // handed to it.
  for (qint32 i = 0; i < samples.GetRecordCount(); ++i)
    rows.append({objectID, samples.GetRecord(i)->GetValue(2).toLongLong(), samples.GetRecord(i)->GetValue(kSampleNameColumn)});
  return WrittenAnswer(descriptor,
                       {{QStringLiteral("OBJECTID"), ftString, 64},
                        {QStringLiteral("SMPID"), ftInteger, 0},
                        {QStringLiteral("SMPNAME"), ftString, 50}},
                       rows);
}

// ---- Data sequences ------------------------------------------------------------------------------------

QString TDataHelperDataSequence::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase) {
  const QStringList tables = TypeTables(ADatabase, AObjectIDs, 10);
  auto container = NewContainer();
  // The join hands its rows to AddDataSequenceDatasets, which unpacks the stored archives; the
  // client never sees the packed column.
  SQL_Action_JoinTables(ADatabase, AObjectIDs, tables, AddDataSequenceDatasets, *container, false);
  return ContainerJSON(*container);
}

QString TDataHelperDataSequence::NewObject(const TRequestParams& AParams) {
  TVardokMemTable table(TDataHelperBase::WorkGroup());
  // SNDTYPE selects the template: "DesignProfile", in any case, gives four columns, anything else
  // depth and value. No object is named here, so the dataset has no descriptor.
  if (Field(AParams, QStringLiteral("SNDTYPE")).compare(QLatin1String("DesignProfile"), Qt::CaseInsensitive) == 0)
    table.CreateDataSet(DesignValueFields());
  else
    table.CreateDataSet({{QStringLiteral("DEPTH"), ftFloat, 0}, {QStringLiteral("Value"), ftString, 0}});
  auto container = NewContainer();
  container->AddDataset(QString(), BuildJSON(table));
  return ContainerJSON(*container);
}

// Makes the stored text of one series: a line per row with depth, tab, value and line break.
// Column 0 has to be the depth, and AValueField selects the value. The rows (2,5 | 7) and (1 |
// n.b.) give "1\tn.b.\r\n2.5\t7\r\n". Faults go into AErrors, and the text must not be stored when
// there are any, since refused rows are missing from it.
QString TDataHelperDataSequence::SeriesText(TVardokMemTable& ATable, qint32 AValueField, QStringList& AErrors) {
  std::vector<std::pair<double, QString>> lines;
  const QString depthName = ATable.FieldDefs().at(0).Name;
  const QString valueName = ATable.FieldDefs().at(AValueField).Name;
  // A design profile reads the same depth column three times, once for each estimate. Without this
  // test a bad depth would be told three times.
  const auto fault = [&AErrors](const QString& AError) {
    if (!AErrors.contains(AError)) AErrors << AError;
  };
  for (qint32 r = 0; r < ATable.RecordCount(); ++r) {
    ATable.SetRecNo(r);
    const QVariant depthValue = ATable.Value(0);
    // A row without a depth has no place in a series and is left out without an error. This is
    // decided by the depth alone, so the three series of a design profile lose the same rows.
    if (depthValue.isNull() || depthValue.toString().trimmed().isEmpty()) continue;
    QString depthText, value, error;
    double depth = 0;
    const bool depthRead = SeriesDepth(depthValue, depthText, depth);
    // An unreadable depth does not end the row: its value is still checked, so both faults can be
    // told at once.
    if (!depthRead) fault(RowPrefix(r) + depthName + QStringLiteral(": '%1' is not a number").arg(depthText));
    if (!SeriesValue(ATable.Value(AValueField), value, error)) {
      fault(RowPrefix(r) + valueName + QStringLiteral(": ") + error);
      continue;
    }
    // The depth is stored as the client wrote it, apart from the decimal point; the parsed number
    // serves only for sorting.
    if (depthRead) lines.emplace_back(depth, depthText + u'\t' + value + QStringLiteral("\r\n"));
  }
  // By depth, as the object's save keeps a series: a reader never meets depths out of order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& A, const auto& B) { return CompareReals(A.first, B.first) < 0; });
  QString text;
  for (const auto& line : lines) text += line.second;
  return text;
}

// Replaces the series of that name and answers its new id, or 0 when nothing was written. It has
// to run inside a transaction of the caller: the old series is deleted first and would be lost if
// the insert failed.
qint32 TDataHelperDataSequence::WriteSeries(TVClass_Database& ADatabase, const QString& ARegisterTable,
                                            const QString& AProjectID, qint32 AObjectNumber,
                                            const QString& AStoredName, const QString& AText) {
  // A series without lines is not stored, and one already stored under the name stays untouched.
  if (AText.isEmpty()) return 0;
  ExecuteStatement(ADatabase,
                   QStringLiteral("DELETE FROM ") + ARegisterTable +
                       QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1 AND SNDNAME = :P2"),
                   {AProjectID, AObjectNumber, AStoredName});
  // Text is encoded first and packed second; SeriesLines undoes the two steps in reverse order, so
  // both sides have to change together.
  QByteArray blob = EncodeAnsiOrUTF8String(AText);
  ZipStreamAsEntry(blob, QStringLiteral("SNDDATA"));
  auto max = ReadTable(ADatabase,
                       QStringLiteral("SELECT MAX(SNDID) FROM ") + ARegisterTable +
                           QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1"),
                       {AProjectID, AObjectNumber});
  max->First();
  // The highest id is read after the delete. With the ids 1, 2 and 3 stored, replacing series 3
  // gives 3 again, while replacing series 1 gives 4. The first series of an object gets 1.
  const qint32 id = max->IsEmpty() || max->Value(0).isNull() ? 1 : max->Value(0).toInt() + 1;
  ExecuteStatement(ADatabase,
                   QStringLiteral("INSERT INTO ") + ARegisterTable +
                       QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, SNDNAME, SNDDATA) VALUES (:P0, :P1, :P2, :P3, "
                                      ":P4, :P5)"),
                   {AProjectID, AObjectNumber, id, id, AStoredName, blob});
  return id;
}

// Stores one posted table as one series, or as three when it is a design profile. Both forms end
// in the same list of stored names and texts, which is checked as a whole and then written in one
// transaction.
QString TDataHelperDataSequence::SetObject(TVardokMemTable& ADatasequenceMemTab, TVClass_Database& ADatabase,
                                          const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  const QString name = Field(AParams, QStringLiteral("SNDNAME"));
  if (name.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("SNDNAME")});
  const QString invid = PostedObjectID(AParams, ACurrentCryptKey);
  if (invid.isEmpty()) throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("ObjectID")});
  QString projectID;
  qint32 objectNumber = 0;
  SplitObjectKey(invid, projectID, objectNumber);
  if (!ADatabase.DatabaseStructures() ||
      !ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG")))
    throw EVardokError::CreateRes(11189, EC_DataStructureError);
  const QString type = ObjectTypeOf(ADatabase, invid);
  if (type.isEmpty()) RaiseNoObjectType();
  // The number of columns alone decides: four make a design profile, which only the type G1BORLOG
  // can take.
  const bool designProfile = ADatasequenceMemTab.FieldCount() == 4;
  if (designProfile && type.compare(QLatin1String("G1BORLOG"), Qt::CaseInsensitive) != 0)
    throw EVardokError::CreateResFmt(11195, EC_WebRequestError, {type});
  const QString registerTable = ObjectTypeTableName(ADatabase, type, 10);
  if (registerTable.isEmpty()) throw EVardokError::CreateResFmt(1928, EC_WebRequestError, {type});
  RefuseReadOnlyProject(ADatabase, projectID);
  // A depth and a value are the least a series needs. SeriesText reads columns 0 and 1 without
  // testing that they exist, so this has to come before it.
  if (ADatasequenceMemTab.FieldCount() < 2)
    throw EVardokError::CreateResFmt(10358, EC_ValidationError, {QStringLiteral("Value")});
  // Every series is read and checked before anything is written.
  QList<QPair<QString, QString>> series;
  QStringList errors;
  if (designProfile) {
    // The positions 1, 2 and 3 are best, low and high, as DesignValueFields hands them out.
    series.append({kDesignBest + name, SeriesText(ADatasequenceMemTab, 1, errors)});
    series.append({kDesignLow + name, SeriesText(ADatasequenceMemTab, 2, errors)});
    series.append({kDesignHigh + name, SeriesText(ADatasequenceMemTab, 3, errors)});
  } else {
    const bool vds = Field(AParams, QStringLiteral("SNDTYPE")).compare(QLatin1String("_VDS"), Qt::CaseInsensitive) == 0;
    series.append({vds ? kVDS + name : name, SeriesText(ADatasequenceMemTab, 1, errors)});
  }
  const TVClass_TableStructure* registerStructure = CoreStructure(ADatabase, type, 10);
  const QString registerDescriptor = registerStructure ? registerStructure->StructureDescriptor() : QString();
  // No field order is given, so the faults of a row are sorted by the order in which their fields
  // were first found.
  RefuseWrite(registerDescriptor.isEmpty() ? registerTable : registerDescriptor, errors);
  QList<QVariantList> written;
  const QString objectID = THTTP_DataHelper::EncodeObjectID(invid, ACurrentCryptKey);
  // One transaction for the whole list, so a design profile is stored with all its estimates or
  // not at all; a part of one would make later reads fail.
  InTransaction(ADatabase, [&] {
    // WriteSeries answers 0 for a series without lines, which is then not named in the answer. The
    // client gets the stored name, prefix included.
    for (const auto& [stored, text] : series)
      if (const qint32 id = WriteSeries(ADatabase, registerTable, projectID, objectNumber, stored, text))
        written.append({objectID, stored, id});
  });
  return WrittenAnswer(registerDescriptor,
                       {{QStringLiteral("OBJECTID"), ftString, 64},
                        {QStringLiteral("SNDNAME"), ftString, 254},
                        {QStringLiteral("SNDID"), ftInteger, 0}},
                       written);
}

// ---- Dictionary check of posted data ----------------------------------------------------------------

QList<QPair<qint32, QString>> TVardokDataHelperSyntax::SyntaxErrors(TVClass_Database& ADatabase,
                                                                  const TVClass_TableStructure* AStructure,
                                                                  TVardokMemTable& AMemTable) {
  // Pairs each fault with its zero-based row. Callers that write several rows put the row into the
  // text themselves, and those with a single record use the message alone.
  QList<QPair<qint32, QString>> errors;
  if (!AStructure) return errors;
  // Prepared once for the structure, before the first field is validated.
  AStructure->PrepareValidationOptions();
  const TVClass_FieldDefs* defs = AStructure->FieldDefs();
  for (qint32 r = 0; r < AMemTable.RecordCount(); ++r) {
    AMemTable.SetRecNo(r);
    for (qint32 i = 0; i < defs->Count(); ++i) {
      const TVClass_FieldDef* def = defs->FieldDef(i);
      const QString name = def->Field_Name();
      // Keys are not the client's to give, and a field without a dictionary has no codes to check.
      if (name.compare(QLatin1String("LOCID"), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String("RECID"), Qt::CaseInsensitive) == 0 || def->Field_Dic().isEmpty())
        continue;
      // The dictionary has to be loaded before ValidateDictionary looks a value up in it.
      ADatabase.DICTIONARY_LoadDictionary(def->Field_Dic(), 0);
      const qint32 index = AMemTable.FieldIndex(name);
      const QString value = index < 0 || AMemTable.Value(index).isNull() ? QString() : AMemTable.Value(index).toString();
      // An empty or absent value is no fault here: whether a field may be missing is for the other
      // checks to say.
      if (value.isEmpty()) continue;
      TTV_ValidInfo info;
      AStructure->PrepareValidationInfo(i, info);
      // Validation hands its reason back through info. The field's name stands first in the
      // message, because FaultLines reads it from there.
      if (!VardokDictionaryRegistration->ValidateDictionary(def->DictionaryInputType(), value, &info))
        errors.append({r, name + u' ' + value + QStringLiteral(": ") + info.ErrorMessage});
    }
  }
  return errors;
}

// The short way for a caller that needs only the dictionary check: it raises on any fault and
// otherwise returns. The messages carry no row number.
void TVardokDataHelperSyntax::PerformSytaxCheck(TVClass_Database& ADatabase, const TVClass_TableStructure* AStructure,
                                                TVardokMemTable& AMemTable) {
  QStringList errors;
  for (const auto& error : SyntaxErrors(ADatabase, AStructure, AMemTable)) errors << error.second;
  RaiseSyntaxErrors(errors);
}

// Returns quietly for an empty list. Otherwise all faults go sorted into one exception with the
// code 11190, by which a client can tell a dictionary refusal from the general one of RefuseWrite.
void TVardokDataHelperSyntax::RaiseSyntaxErrors(const QStringList& AErrors, const QStringList& AFieldOrder) {
  if (!AErrors.isEmpty())
    throw EVardokError::CreateResFmt(11190, EC_ValidationError, {VardokDataWrite::FaultLines(AErrors, AFieldOrder)});
}
