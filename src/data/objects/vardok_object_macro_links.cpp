// What the macro parser reads of a stored object: installed once, before main, so
// formulas and rules of any layer can read object fields, design profiles and table
// functions of the object a record belongs to.

#include "data/objects/vardok_object.h"
#include "data/queries/macro_parser_object.h"
#include "model/tables/table.h"

namespace {

TVClass_VardokObject* AsObject(TV_Vardok* AObject) { return dynamic_cast<TVClass_VardokObject*>(AObject); }

bool InstallMacroParserObjectLinks() {
  TMacroParserObjectLinks& links = MacroParserObjectLinks();
  links.FindTable = [](TV_Vardok* o, const QString& d) -> TVClass_Table* {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->TABLES_FindTable(d) : nullptr;
  };
  links.FindTableByType = [](TV_Vardok* o, qint32 t) -> TVClass_Table* {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->TABLES_FindTableByType(t) : nullptr;
  };
  links.GeneralDataField = [](TV_Vardok* o, const QString& f) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->GENDATA_GetFieldContent(f) : QString();
  };
  links.ProjectID = [](TV_Vardok* o) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->ProjectID() : QString();
  };
  links.ObjectID = [](TV_Vardok* o) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->ObjectID() : 0;
  };
  links.MaxTableDepth = [](TV_Vardok* o, const TVClass_Table* t) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->TABLES_GetMaxTableDepth(t) : 0.0;
  };
  links.DesignProfileTable = [](TV_Vardok* o, const QString& p) -> TVClass_Table* {
    TVClass_VardokObject* object = AsObject(o);
    if (!object) return nullptr;
    object->DATASEQ_PrepareDesignProfileTable(p);
    return object->DATASEQ_DesignProfileEditTable();
  };
  return true;
}

const bool gInstalled = InstallMacroParserObjectLinks();

}  // namespace
