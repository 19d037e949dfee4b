#pragma once
// What the writers of the data API share: the posted object, its type and tables, the
// refusal of read-only projects and the answer naming what was written.

#include <QList>
#include <QString>
#include <QVariantList>

#include "model/tables/memory_table.h"

class TRequestParams;
class TVClass_Database;
class TVClass_TableStructure;

namespace VardokDataWrite {

// The answer of a write: one dataset of a container, named by the table written.
QString WrittenAnswer(const QString& ADescriptor, const QList<TVardokMemField>& AFields,
                      const QList<QVariantList>& ARows);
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
// "Row n: ", counting from 1.
QString RowPrefix(qint32 ARow);

}  // namespace VardokDataWrite
