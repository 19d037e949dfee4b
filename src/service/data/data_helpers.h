#pragma once
// The data helpers that answer the JSON data API: projects, the object list, general
// data, layers, samples, measurements and data sequences, the check of posted coded
// values, and the writers of dataset JSON and CSV. They keep no state.
//
// Every value of a request reaches the database as a bound parameter; the requested
// object ids are bound into the statement as an IN list, so only the rows of the
// requested objects leave the database.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>

#include "model/tables/memory_table.h"

class TRequestParams;
class TVClass_Database;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_TableStructure;
class TDataJSONWriter;
class TVardokWebRequest;

// The answer of a join that needs its rows as a table: one per joined table (descriptor,
// the rows, the answer's container).
using TOnQueryOpenEvent =
    std::function<void(const QString& ADescriptor, TVardokMemTable& ARows, TDataJSONWriter& AContainer)>;

class TDataHelperBase {
 public:
  // "PRJ_ID", "LOCID", "INVID", "INVID_1", "RECID": never written by BuildJSON.
  static const QStringList& HiddenKeyFields();
  static bool IsHiddenKeyField(const QString& AName);

  // The dataset JSON of the table without the hidden key fields; DataSet fields hold
  // a nested table of the same form.
  static QString BuildJSON(const TVardokMemTable& ATable);
  // CSV with a header line; quote and separator from the request's data pool.
  static QString BuildCSV(const TVardokMemTable& ATable, const TRequestParams& ARequestParams);

  // The in-memory database the helpers' memory tables share on this thread (made once
  // per thread: a memory table of its own would open a connection each time).
  static std::shared_ptr<TVardokMemTableGroup> WorkGroup();
  // Runs the select with values bound to ":P0", ":P1", ... and answers its rows.
  static std::unique_ptr<TVardokMemTable> ReadTable(TVClass_Database& ADatabase, const QString& ASQL,
                                                    const QVariantList& ABindValues = {});
  // The same select's rows as dataset JSON (the text BuildJSON gives for ReadTable's
  // table), written as they are read.
  // AFields as for GetEmptyRecord.
  static QString DatasetJSON(TVClass_Database& ADatabase, const QString& ASQL, const QVariantList& ABindValues = {},
                             const QHash<QString, TVardokMemField>& AFields = {});
  // The same as UTF-8, as the writer writes it and the answer sends it.
  static QByteArray DatasetBytes(TVClass_Database& ADatabase, const QString& ASQL, const QVariantList& ABindValues = {},
                                 const QHash<QString, TVardokMemField>& AFields = {});
  // "(column IN (:Pn, ...))" for the values, appending them to the bound values; ids
  // are bound in lists of at most 500. The values are made unique first.
  static QString InCondition(const QString& AColumn, const QStringList& AValues, QVariantList& ABindValues);
  // The same condition appended to AText.
  static void AppendInCondition(QString& AText, const QString& AColumn, const QStringList& AValues,
                                QVariantList& ABindValues);
  // The next free parameter name of the list.
  static QString NextParam(QVariantList& ABindValues, const QVariant& AValue);

  // The object types of the requested objects, each once, sorted by name.
  static QStringList SQL_Action_LOCTYPES(TVClass_Database& ADatabase, const QStringList& AObjectIDs);
  // For each table of the list, in order: its rows of the requested objects (with the
  // registry's INVID and, when asked, ProjectGUID) as one dataset of the container, named
  // by the table's descriptor, written as they are read. AWhereClause (" AND ...") may
  // add a condition on the table alias "T1" with its own bound values.
  static void SQL_Action_JoinTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs,
                                    const QStringList& ATableList, TDataJSONWriter& AContainer,
                                    bool AIncludeProjectGUID, const QString& AWhereClause = QString(),
                                    const QVariantList& AWhereValues = {});
  // The same joins read into a table each and handed to the event.
  static void SQL_Action_JoinTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs,
                                    const QStringList& ATableList, const TOnQueryOpenEvent& AEvent,
                                    TDataJSONWriter& AContainer, bool AIncludeProjectGUID,
                                    const QString& AWhereClause = QString(),
                                    const QVariantList& AWhereValues = {});
  // The default event: one JSON dataset per table.
  static void OnQueryOpenAndAddToContainer(const QString& ATableName, TVardokMemTable& ARows,
                                           TDataJSONWriter& AContainer);
  // The table's structure without rows; fields named in AFields (upper case) give that
  // type and size.
  static QString GetEmptyRecord(const QString& ATableName, TVClass_Database& ADatabase,
                                const QHash<QString, TVardokMemField>& AFields = {});
  // The fields of the structures by upper-case name as the answers give them on every
  // database, whatever its product reports for their columns: texts with their length,
  // memos, dates and time stamps (the first structure naming a field decides).
  static QHash<QString, TVardokMemField> StructureFields(std::initializer_list<const TVClass_TableStructure*> AStructures);
  // The fields of the join of an object table (its descriptor) with the registry, as
  // the answers type them.
  static QHash<QString, TVardokMemField> JoinFields(TVClass_Database& ADatabase, const QString& ADescriptor);
  // Gives the fields named in ADefined (upper case) that type and size.
  static void TypeFields(QList<TVardokMemField>& AFields, const QHash<QString, TVardokMemField>& ADefined);
  // The same for field lists (a measurement data type's record columns).
  static QHash<QString, TVardokMemField> FieldDefsFields(std::initializer_list<const TVClass_FieldDefs*> AFieldDefs);
  // UPDATE table SET field = :field, ... WHERE condition, with the values of the memory
  // table's current record; every structure field not skipped must be in the memory
  // table. Runs inside the caller's transaction.
  static void SQL_Action_UpdateRecordByMemTableRecord(TVClass_Database& ADatabase, const QString& ATableName,
                                                      const TVClass_TableStructure& ADestStructure,
                                                      const TVardokMemTable& AMemTable, const QString& AWhereClause,
                                                      const QVariantList& AWhereValues,
                                                      const QStringList& ASkipFieldList);
  // The value of the memory table's current record bound for the field: a date read by
  // the system's date rules and bound as the database keeps dates, a text within the
  // field's length, other values as posted. A value the field cannot hold adds its reason
  // to AErrors (and gives a null value).
  static QVariant BoundFieldValue(TVClass_Database& ADatabase, const TVClass_FieldDef& AField,
                                  const QVariant& AValue, QStringList& AErrors);
  // Every value of the memory table's current record that a field of the structure not
  // skipped cannot hold, with its reason; 10358 for the fields the table lacks.
  static QStringList UnstorableValues(TVClass_Database& ADatabase, const TVClass_TableStructure& AStructure,
                                      const TVardokMemTable& AMemTable, const QStringList& ASkipFieldList);
  // Raises 10358 (EC_ValidationError) naming every column of AMissing at once; nothing when
  // it is empty. A posted record is told all its missing columns in one answer.
  static void RefuseMissingColumns(const QStringList& AMissing);
  // Runs a statement with values bound to ":P0", ... (no result).
  static void ExecuteStatement(TVClass_Database& ADatabase, const QString& ASQL, const QVariantList& AValues);

  // The object type's table of a kind (full name), empty when it has none.
  static QString ObjectTypeTableName(TVClass_Database& ADatabase, const QString& AObjectType, qint32 AKind);
  // The full name of "LOC_LOCREG" etc.
  static QString PrefixTable(TVClass_Database& ADatabase, const QString& AName);
  // The query field of the request (name compared without case).
  static QString Field(const TRequestParams& AParams, const QString& AName);
  static bool FlagSet(const TRequestParams& AParams, const QString& AName);
};

class TDataHelperProjects : public TDataHelperBase {
 public:
  // As UTF-8, as the answer sends it.
  static QByteArray GetObject(TVClass_Database& ADatabase, const QString& AProjectID);
  static QString NewObject(TVClass_Database& ADatabase);
  // Answers the written project's ProjectGUID.
  static QString SetObject(TVardokMemTable& AMemTab, TVClass_Database& ADatabase, const TRequestParams& AParams);
};

class TDataHelperObjects : public TDataHelperBase {
 public:
  static QString GetObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey,
                           bool ADetail);
};

class TDataHelperGeneralData : public TDataHelperBase {
 public:
  // The answer's JSON as UTF-8, as it goes out.
  static QByteArray GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase);
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams);
  // Answers the object's encoded OBJECTID, its OBJECTTYPE and ProjectGUID (a new object's
  // too, so the client can name it in its next request).
  static QString SetObject(TVardokMemTable& AGeneralDataTable, TVClass_Database& ADatabase,
                           const TRequestParams& AParams, quint16 ACurrentCryptKey);
};

class TDataHelperLayerData : public TDataHelperBase {
 public:
  // The answer's JSON as UTF-8, as it goes out.
  static QByteArray GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase, const TRequestParams& AParams);
  // The empty layer table of the object's type.
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // The posted rows become the object's layers (all of them, in order); answers the
  // encoded OBJECTID and the number of LAYERS written.
  static QString SetObject(TVardokMemTable& ALayerTable, TVClass_Database& ADatabase, const TRequestParams& AParams,
                           quint16 ACurrentCryptKey);
};

class TDataHelperSamples : public TDataHelperBase {
 public:
  // The answer's JSON as UTF-8, as it goes out.
  static QByteArray GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase);
  // The empty sample table of the object's type.
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // Each posted row is a sample of the object: one of a name the object has already is
  // written over (its id stays), any other is added; the object's other samples stay.
  // Answers one row per posted sample: the encoded OBJECTID, SAMPLEID and its INVNAME.
  static QString SetObject(TVardokMemTable& ASampleTable, TVClass_Database& ADatabase, const TRequestParams& AParams,
                           quint16 ACurrentCryptKey);
};

// The ground-water levels of objects, in their type's ground-water table.
class TDataHelperGroundWater : public TDataHelperBase {
 public:
  static QString GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase);
  // The empty ground-water table of the object's type.
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // The posted levels become the object's whole list of levels. Answers the encoded
  // OBJECTID and the number of LEVELS written.
  static QString SetObject(TVardokMemTable& ALevelTable, TVClass_Database& ADatabase, const TRequestParams& AParams,
                           quint16 ACurrentCryptKey);
};

class TDataHelperMeasurements : public TDataHelperBase {
 public:
  static QString GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase, const TRequestParams& AParams);
  // The empty table of one sample of the data type DAT_TYPE at the object: its name,
  // date and time, then the type's parameters.
  static QString NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // Each posted row is a new sample of the data type at the object itself, named by
  // SMPNAME (a name the object has for that type already is refused). Answers one row per
  // sample: the encoded OBJECTID, the new SMPID and its SMPNAME.
  static QString SetObject(TVardokMemTable& ASampleTable, TVClass_Database& ADatabase, const TRequestParams& AParams,
                           quint16 ACurrentCryptKey);
};

class TDataHelperDataSequence : public TDataHelperBase {
 public:
  static QString GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase);
  static QString NewObject(const TRequestParams& AParams);
  // Answers one row per stored series: the encoded OBJECTID, the stored SNDNAME and SNDID.
  static QString SetObject(TVardokMemTable& ADatasequenceMemTab, TVClass_Database& ADatabase,
                           const TRequestParams& AParams, quint16 ACurrentCryptKey);
  // Stores the series text under the name (replacing one of that name) and answers its
  // SNDID; nothing and 0 for an empty text. Runs inside the caller's transaction.
  static qint32 WriteSeries(TVClass_Database& ADatabase, const QString& ARegisterTable, const QString& AProjectID,
                          qint32 AObjectNumber, const QString& AStoredName, const QString& AText);
  // The series text of the posted table: depth TAB value CR LF per record with a depth, by
  // depth (records of one depth in their posted order); every fault of a record is added to
  // AErrors with its row and field, once.
  static QString SeriesText(TVardokMemTable& ATable, qint32 AValueField, QStringList& AErrors);
};

class TVardokDataHelperSyntax {
 public:
  // Every coded value of the posted records that its field's dictionary refuses: the
  // record's index and "FIELD value: reason". Leaves the table on its last record.
  static QList<QPair<qint32, QString>> SyntaxErrors(TVClass_Database& ADatabase,
                                                   const TVClass_TableStructure* AStructure,
                                                   TVardokMemTable& AMemTable);
  // Checks every coded value of every posted record against its field's dictionary;
  // raises 11190 with every failure, one line each. Leaves the table on its last record.
  static void PerformSytaxCheck(TVClass_Database& ADatabase, const TVClass_TableStructure* AStructure,
                                TVardokMemTable& AMemTable);
  // Raises 11190 with the faults (VardokDataWrite::FaultLines); nothing without one.
  static void RaiseSyntaxErrors(const QStringList& AErrors, const QStringList& AFieldOrder = {});
};
