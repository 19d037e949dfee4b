/*
 * Connects record checks and ground descriptions with the macro parser and the layer-query
 * registry through replaceable callbacks. StoredObjectQueryHooks fills one static struct on first
 * use and returns it by reference, so assigning a member changes later calls throughout the
 * program. The registry is fetched inside the callbacks, so hooks set up before core start find it
 * once it exists.
 */
#include "data/objects/object_query_hooks.h"

#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/macro_parser.h"
#include "framework/persistent/valid_info.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/plausibility.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// The configured plausibilities of the table's structure (from the system's object-type
// definitions) of one kind, evaluated on the record by the macro parser.
void ValidateConfiguredPlausibilities(TVClass_VardokObject* AObject, TVClass_Table* ATable, TVClass_Record* ARecord,
                                      TTV_ValidInfo& AValidInfo, TPlausiType APlausiType) {
  const TVClass_TableStructure* s = ATable->GetTableStructure();
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  // Without a structure, definitions or rules AValidInfo stays as it was: nothing configured
  // counts as nothing to report.
  if (!s || !system) return;
  auto rules = TVClass_Plausibilities::CreateRoot();
  if (!system->GetObjectPlausibilities(s->StructureDescriptor(), rules.get()) || rules->Count() == 0) return;
  auto parser = TVClass_MacroParser::CreateRuntime(AObject);
  // The set has one bit per kind, so kind 2 gives binary 100. Kinds above 7 give the empty set.
  // The parser needs its rules before it calculates, and its results are read last.
  parser->InitializePlausibilities(rules.get(), APlausiType > 7 ? TPlausiTypes(0) : TPlausiTypes(1u << APlausiType));
  parser->CalculateRecordPlausibilities(ARecord);
  parser->SetPlausibilityValidInfo(AValidInfo);
}

// The syntax class of the running core's layer-query registry (none before core start).
qint32 RegistrySyntaxOperationID(const QString& AObjectType, const QString& ALayerTableDesc) {
  const TSVQ_LayerQueries* queries = VardokLayerQueries();
  return queries ? queries->GetSyntaxOperationID(AObjectType, ALayerTableDesc) : -1;
}

QString RegistryCheckLayerSyntax(TVClass_VardokObject* AObject, TVClass_Table* ATable, TVClass_Record* ARecord) {
  TSVQ_LayerQueries* queries = VardokLayerQueries();
  if (!queries || !AObject || !ATable) return QString();
  return queries->SVQMain_CheckSchichtSyntaxVLS(AObject->SVQ_GetLayerQueryInfo(ATable->TableDescriptor()), ATable,
                                                ARecord);
}

}  // namespace

TStoredObjectQueryHooks& StoredObjectQueryHooks() {
  static TStoredObjectQueryHooks hooks = [] {
    TStoredObjectQueryHooks h;
    h.ValidatePlausibilities = ValidateConfiguredPlausibilities;
    h.GetSyntaxOperationID = RegistrySyntaxOperationID;
    h.CheckLayerSyntax = RegistryCheckLayerSyntax;
    return h;
  }();
  return hooks;
}

qint32 ClassifyLayerTableByLayerQuery(const QString& AFileName, TVClass_Table* ATable, IUGLVardokObject* AObject) {
  TSVQ_LayerQueries* queries = VardokLayerQueries();
  auto* object = dynamic_cast<TVClass_VardokObject*>(AObject);
  // These cases report vlqce_classfile rather than 0, since 0 would mean a table classified
  // without error. An object of another class fails the dynamic_cast and lands here too.
  if (!queries || !object || !ATable) return vlqce_classfile;
  TVClass_SVQ_LayerQuery* query = queries->LoadLayerQuery(AFileName, true);
  if (!query) return vlqce_classfile;
  query->SVQMain_InitLayerQueryExecute(object->SVQ_GetLayerQueryInfo(ATable->TableDescriptor(), true));
  return query->SVQMain_CalcClassificationSign(vlqo_class, ATable, 0, 0, true, 1, nullptr, nullptr, nullptr);
}

void InstallLayerQueryClassification() { FOnUGLClassifyLayerTable = ClassifyLayerTableByLayerQuery; }
