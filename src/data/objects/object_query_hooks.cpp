#include "data/objects/object_query_hooks.h"

#include "data/objects/vardok_object.h"
#include "data/queries/macro_parser.h"
#include "model/framework/valid_info.h"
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
  if (!s || !system) return;
  auto rules = TVClass_Plausibilities::CreateRoot();
  if (!system->GetObjectPlausibilities(s->StructureDescriptor(), rules.get()) || rules->Count() == 0) return;
  auto parser = TVClass_MacroParser::CreateRuntime(AObject);
  parser->InitializePlausibilities(rules.get(), APlausiType > 7 ? TPlausiTypes(0) : TPlausiTypes(1u << APlausiType));
  parser->CalculateRecordPlausibilities(ARecord);
  parser->SetPlausibilityValidInfo(AValidInfo);
}

}  // namespace

TStoredObjectQueryHooks& StoredObjectQueryHooks() {
  static TStoredObjectQueryHooks hooks = [] {
    TStoredObjectQueryHooks h;
    h.ValidatePlausibilities = ValidateConfiguredPlausibilities;
    return h;
  }();
  return hooks;
}
