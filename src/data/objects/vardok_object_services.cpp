// Object services: shared structures for cached objects, one registry column
// straight from the database, copying into another object-type version, and the
// hooks of the foundation-analysis module.

#include "core/text_primitives.h"
#include "data/databases/database.h"
#include "data/objects/vardok_object.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

// Connects an object to what surrounds it: structures shared between objects, its row in the
// registry, a copy under other type definitions, and the tree view. The methods do not depend on
// each other and work on the object's own identity and tables. For sharing, a table whose
// descriptor has a shared structure gets that descriptor and gives up its own instance; any other
// table has the descriptor cleared and keeps its instance.
void TVClass_VardokObject::CacheDataTableStructures() {
  auto share = [this](TVClass_Table* t) {
    const QString desc = t->TableDescriptor();
    if (GetSharedDataStructure(desc)) {
      t->SetDataDescriptor(desc);
      t->ClearTableStructureInstance();
    } else {
      t->SetDataDescriptor(QString());
    }
  };
  for (TVClass_Table* t : ObjectDataTables()) share(t);
  for (int c = 0; c < CategorieTableTypeCount - 1; ++c)
    if (TVClass_Tables* set = CategorieTables(TCategorieTableType(c)))
      for (qint32 i = 0; i < set->Count(); ++i) share(set->Table(i));
}

QVariant TVClass_VardokObject::LOCREG_GetFieldContent(const QString& AField_Name) const {
  TVClass_Database* db = GetParentDatabase();
  // A missing database and an unknown column both give an invalid QVariant.
  TVDOBASDatabase* gateway = db ? db->VDODatabase() : nullptr;
  if (!gateway) return QVariant();
  // The column name reaches SQL text only when it is a column of the registry.
  auto locreg = TVClass_TableStructure::CreateRoot();
  SystemStructures()->GetSystemStructureWithExt(QStringLiteral("LOCREG"), locreg.get());
  const qint32 f = locreg->FindFieldIndex(AField_Name);
  if (f < 0) return QVariant();
  // Takes the name from the structure, not the caller's text, so only a known column name gets
  // into the statement.
  const QString column = locreg->FieldDefs()->GetFieldName(f);
  const QString clause = QStringLiteral("PRJ_ID=") + VDO_QuoteSQLText(ProjectID(), gateway->ProviderType()) +
                         QStringLiteral(" AND LOCID=") + QString::number(ObjectID());
  return gateway->VDO_FDC_ExecuteScalar(gateway->VDO_CreateSimpleSelect(
      gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), false, column, clause, QString()));
}

void TVClass_VardokObject::IMPORT_AssignObjectTypeVersions(TVClass_VardokObject* ADestinationObject,
                                                           const TVClass_ObjectTypeDefinitions* ADestinationDefinitions,
                                                           bool ClearSourceTableData) {
  // The order matters: the destination needs its identity and definitions before tables can be
  // mapped into it, and its temporary tables are prepared once the mapping is done. It keeps the
  // same project, object number and type descriptor as the source.
  ADestinationObject->RUNTIME_InitialisationNewInProject(GetParams()->ProjectGUID(), ProjectID(), ObjectID(),
                                                         ADestinationDefinitions, ObjectDescriptor());
  ADestinationObject->TABLES_AssignMapObjectType(this, ClearSourceTableData);
  ADestinationObject->RUNTIME_PrepareTempTables();
}

void TVClass_VardokObject::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(GetDataTables()); }

bool TVClass_VardokObject::HALDEN_IsResultObject() {
  // The type alone is not enough: OBJECTOPT must also be 2.
  static const QStringList kTypes = {QStringLiteral("G1GRACTN"), QStringLiteral("G1GRANLY"),
                                     QStringLiteral("G1GRPANL"), QStringLiteral("G1GRGRM")};
  return kTypes.contains(ObjectDescriptor(), Qt::CaseInsensitive) &&
         GENDATA_GetFieldContentInteger(QStringLiteral("OBJECTOPT")) == 2;
}
