// The older record-by-record form of a stored object, converted on load.

#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_structure.h"

// Reads the old stored form from the stream and moves it into this object in a fixed order:
// parameters first, then the object type definitions, then the data tables. The order matters
// because a table is taken over only when its structure is found in the definitions just filled.
// Parts absent from the old form are skipped, while a stream holding some other object raises an
// error before this object is changed.
void TVClass_VardokObject::ReadLegacyObject(TVardokStream& S) {
  // The legacy reader of this program keeps its string mode per reader, so no
  // process-wide flag needs switching around the read.
  S.SetPosition(0);
  std::unique_ptr<TSObject> read = S.Get();
  auto* legacy = dynamic_cast<TSVO_LOCOBJ*>(read.get());
  if (!legacy) throw EVardokError::CreateRes(1633);
  TVClass_VardokObjectParams* p = GetParams();
  p->SetProjectID(legacy->PrjIDCreate);
  // Going through quint16 keeps a negative id within 16 bits: -1 becomes 65535, not 4294967295.
  p->SetLocationID(quint32(quint16(legacy->LOCID)));
  p->SetINVID(legacy->LoadedINVID);
  p->SetObjectTypeUnits(legacy->ImperialUnits ? tvotu_imperial : tvotu_metric);
  TVClass_ObjectTypeDefinitions* defs = GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
  if (!defs) {
    InitVardokClass<TVClass_ObjectTypeDefinitions>(2);
    defs = GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
  }
  if (legacy->SVLTP) {
    AssignLegacyObjectTypeDefinitions(*legacy->SVLTP, defs);
    defs->AddRuntimeObjectTypeVars();
    defs->CheckObjectTypeStructures();
  }
  // Cleared ahead of the next check, so an old form without tables leaves none from an earlier
  // load.
  GetDataTables()->FreeAll();
  if (!legacy->AllTables) return;
  for (qint32 i = 0; i < legacy->AllTables->Count(); ++i) {
    auto* lt = dynamic_cast<TSVO_ListData*>(legacy->AllTables->At(i));
    if (!lt) continue;
    auto* core = dynamic_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(lt->Descriptor));
    if (!core) continue;  // tables unknown to the object type are dropped
    TVClass_Table* t = GetDataTables()->AddClassToCollection<TVClass_Table>();
    t->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(core);
    if (!lt->TabData) continue;
    for (qint32 r = 0; r < lt->TabData->Count(); ++r) {
      auto* lr = dynamic_cast<TSVO_Liste*>(lt->TabData->At(r));
      // Appended before the entry is checked, so an unreadable one leaves an empty record and the
      // later records keep their positions.
      TVClass_Record* rec = t->AppendRecord();
      if (!lr || !lr->Data) continue;
      for (qint32 v = 0; v < lr->Data->Count(); ++v)
        if (auto* e = dynamic_cast<TSVO_ListEntry*>(lr->Data->At(v))) rec->AddRecordValue(e->Idx, e->HDat);
    }
  }
}

