#pragma once
// What the record checks of stored objects call for layer syntax classes and
// configured plausibility rules. The plausibilities are evaluated by the macro parser
// by default; the layer syntax class comes from the layer-query registry when one is
// installed (none before core start: an object type has no layer syntax class). Tests
// replace them.

#include <QString>
#include <QtGlobal>
#include <functional>

#include "model/tables/plausibility.h"

class TTV_ValidInfo;
class TVClass_Record;
class TVClass_Table;
class TVClass_VardokObject;

struct TStoredObjectQueryHooks {
  // The id of the classification of the object type's layer syntax class for the
  // layer table; -1 when none.
  std::function<qint32(const QString& AObjectType, const QString& ALayerTableDesc)> GetSyntaxOperationID;
  // The text of the first flagged syntax rule that applies to the layer record (a
  // field name may stand in "[" "]" at its end); empty when none.
  std::function<QString(TVClass_VardokObject* AObject, TVClass_Table* ATable, TVClass_Record* ARecord)>
      CheckLayerSyntax;
  // The configured plausibilities of the table's structure of that kind on the record,
  // written into the validation info.
  std::function<void(TVClass_VardokObject* AObject, TVClass_Table* ATable, TVClass_Record* ARecord,
                     TTV_ValidInfo& AValidInfo, TPlausiType APlausiType)>
      ValidatePlausibilities;
};

TStoredObjectQueryHooks& StoredObjectQueryHooks();

class IUGLVardokObject;
// The classification of a layer table by the layer query of a file for a stored object
// (operation 1 over each layer's own extent): the error kind, 0 for none.
qint32 ClassifyLayerTableByLayerQuery(const QString& AFileName, TVClass_Table* ATable, IUGLVardokObject* AObject);
// Lets the ground descriptions classify their layer tables (the AGS legend) through it.
void InstallLayerQueryClassification();
