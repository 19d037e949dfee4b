#pragma once
// What the writers of the data API share: the posted object, its type and tables, the
// refusal of read-only projects and the answer naming what was written.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>

#include "model/tables/memory_table.h"

class TDataJSONWriter;
class TRequestParams;
class TVClass_Database;
class TVClass_FieldDefs;
class TVClass_ObjectTypeDefinitions;
class TVClass_Record;
class TVClass_TableStructure;
class TVClass_VardokObject;

namespace VardokDataWrite {

// The answer of a write: one dataset of a container, named by the table written.
QString WrittenAnswer(const QString& ADescriptor, const QList<TVardokMemField>& AFields,
                      const QList<QVariantList>& ARows);
// The object definitions that describe the type: the database's own, else the system's.
const TVClass_ObjectTypeDefinitions* DefinitionsOf(TVClass_Database& ADatabase, const QString& AObjectType);
// The core table of a kind of the object type; nil when the type has none.
TVClass_TableStructure* CoreStructure(TVClass_Database& ADatabase, const QString& AObjectType, qint32 AKind);
// The object type of a registered object; empty when it is not registered.
QString ObjectTypeOf(TVClass_Database& ADatabase, const QString& AINVID);
void RefuseReadOnlyProject(TVClass_Database& ADatabase, const QString& AProjectID);
// The single posted object id of a SetData request, decoded; empty without one.
QString PostedObjectID(const TRequestParams& AParams, quint16 AKey);
[[noreturn]] void RaiseNoObjectType();
// The registered object a request posts for: 10358 without an id, 11192 without a type.
struct TPostedObject {
  QString INVID;
  QString ObjectType;
  QString ProjectID;
  qint32 ObjectNumber = 0;
};
TPostedObject PostedObject(TVClass_Database& ADatabase, const TRequestParams& AParams, quint16 AKey);
// The tables of a kind of the requested objects' types, each once; 11192 when the
// objects have no type.
QStringList TypeTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs, qint32 AKind);
// "Row n: ", counting from 1.
QString RowPrefix(qint32 ARow);
// The structure's empty table as a dataset of the container, named by its descriptor, its
// fields typed by the structure.
void AddTemplateDataset(TDataJSONWriter& AContainer, TVClass_Database& ADatabase,
                        const TVClass_TableStructure& AStructure);

// Posted rows written through the stored object.
// A depth as the refusals show it: two decimals.
QString DepthShown(double AValue);
// The end depth the object's general data gives: the system's end-depth field, else the
// final depth of the default borehole; NaN when neither holds a number.
double ObjectFinalDepth(TVClass_VardokObject& AObject);
// The structure's field of each posted column; -1 for a column SetData does not write (a
// key, or one the table lacks), which is listed in AErrors.
QList<qint32> PostedColumnTargets(const TVardokMemTable& APosted, const TVClass_TableStructure& AStructure,
                                  QStringList& AErrors);
// Copies the posted values of one row into the record; what cannot be stored as it is
// posted is listed, never cut or dropped. From AFirstMeasured on (-1: none) the fields are
// measured values: in a field whose negative numbers are no values (codes and detection
// limits), "<v" is below the detection limit v and stored as -v, and a negative number that is
// no code for a missing value is refused, so a sign typed by mistake never becomes a limit.
void FillRecord(TVardokMemTable& APosted, qint32 ARow, const QList<qint32>& ATargets, const TVClass_FieldDefs& ADefs,
                TVClass_Record& ARecord, QStringList& AErrors, qint32 AFirstMeasured = -1);
// A general-data record's final depth (the system's end depth, the default borehole's final
// depth) is a depth: the faults of a posted negative one, as layer depths have them.
QStringList NegativeFinalDepths(const TVClass_TableStructure& AStructure, TVardokMemTable& AGeneralData);
// The faults of a refusal as one text, each once (without regard to case) and on a line of
// its own ended by ";", so that the answer's one-line form keeps them apart: ordered by table,
// by row, then by field (as AFieldOrder has them, else as they come), whichever check found them.
QString FaultLines(const QStringList& AFaults, const QStringList& AFieldOrder = {});
// The names of the posted table's columns in order.
QStringList PostedFieldNames(const TVardokMemTable& APosted);
// Refuses a write with its faults (FaultLines, EC_ValidationError); nothing when there are none.
void RefuseWrite(const QString& ATable, const QStringList& AErrors, const QStringList& AFieldOrder = {});
// A number of a record; false when it holds none.
bool RecordDepth(const TVClass_Record& ARecord, qint32 AField, double& ADepth);

}  // namespace VardokDataWrite
