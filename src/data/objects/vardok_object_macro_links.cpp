// What the macro parser reads of a stored object: installed once, before main, so
// formulas and rules of any layer can read object fields, design profiles and table
// functions of the object a record belongs to.

#include "core/process_values.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_macro_links.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/macro_parser_object.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// Fills the macro parser's table of callbacks with functions that forward to a stored object. The
// parser hands over a general TV_Vardok pointer, and most callbacks pass it through the cast here,
// which gives null for null or for another class. Those then answer with a neutral value (null,
// empty text or 0), so a formula can be evaluated without an object. Two differ: the database
// record callback builds its own object from a database, and the layer query callback throws when
// something it needs is absent.
TVClass_VardokObject* AsObject(TV_Vardok* AObject) { return dynamic_cast<TVClass_VardokObject*>(AObject); }

}  // namespace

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
    // The edit table is fetched only after this call has prepared it for the profile p, so the two
    // calls have to stay together and in this order.
    object->DATASEQ_PrepareDesignProfileTable(p);
    return object->DATASEQ_DesignProfileEditTable();
  };
  links.GeneralDataHasField = [](TV_Vardok* o, const QString& f, bool& classData) {
    TVClass_VardokObject* object = AsObject(o);
    TVClass_TableStructure* structure = nullptr;
    // The structure starts as null and is read only when the field was found, so classData is
    // false for an unknown field as well as for one outside class data.
    const bool found = object && object->GENDATA_FindField(f, structure);
    classData = found && structure && structure->Description()->IsClassData();
    return found;
  };
  links.RegistryField = [](TV_Vardok* o, const QString& f) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->LOCREG_GetFieldContent(f) : QVariant();
  };
  links.TranslateGeneralData = [](TV_Vardok* o, const QString& m, const QString& invid, TVardokFieldType& type) {
    TVClass_VardokObject* object = AsObject(o);
    // Language and unit system are read at each call, not when the links are installed, so a later
    // switch by the user takes effect in the next text.
    return object ? object->TRANSLATE_GeneralData(m, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), nullptr,
                                                  type, invid, TSVO_TransOpts{})
                  : QString();
  };
  links.TranslateRecordData = [](TV_Vardok* o, const QString& m, const TVClass_Record* r,
                                 const TVClass_TableStructure* s, TVardokFieldType& type) {
    TVClass_VardokObject* object = AsObject(o);
    return object ? object->TRANSLATE_RecordData(m, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), r, s,
                                                 nullptr, type, QString(), TSVO_TransOpts{})
                  : QString();
  };
  links.TranslateDatabaseRecord = [](TV_Vardok* db, const QString& m, const QString& unitSystem,
                                     const TVClass_Record* r, const TVClass_TableStructure* s, quint32 options) {
    // Here the first argument is the database itself, so it does not go through AsObject. The
    // language is fixed at 0 and the unit system comes from the caller, not from the current
    // settings.
    return TVClass_VardokObject::Database_Create(db)->TRANSLATE_RecordData(m, 0, unitSystem, r, s, options);
  };
  links.LayerQueryVariable = [](TV_Vardok* o, const QString& AParameter, const TVClass_Record* r) -> QString {
    TVClass_VardokObject* object = AsObject(o);
    TVClass_Database* database = object ? object->GetParentDatabase() : nullptr;
    TSVQ_LayerQueries* registry = VardokLayerQueries();
    const TVClass_ObjectTypeDefinitions* definitions = object ? object->VardokObjectDefinitions() : nullptr;
    // A query cannot run with a part missing, and an empty text would look like a valid result, so
    // this raises an error.
    if (!database || !database->VDODatabase() || !registry || !definitions || !r)
      throw EVardokError::CreateRes(2000);
    const TVDOBASDatabase& db = *database->VDODatabase();
    const QString layers = definitions->GetLayerQueryTableDescriptor(object->ObjectDescriptor());
    // One parameter name leads to three configuration entries: for "ABC" these are "ABC",
    // "ABCOPERATION" and "ABCOPERATIONID". The last two are read as integers, and text that is no
    // number counts as 0.
    return registry->SVQMain_LOCVAR_Macro(DBT_ConfigParam(db, AParameter),
                                          DBT_ConfigParam(db, AParameter + QStringLiteral("OPERATION")).toInt(),
                                          DBT_ConfigParam(db, AParameter + QStringLiteral("OPERATIONID")).toInt(),
                                          object->SVQ_GetLayerQueryInfo(layers, true), object->TABLES_FindTable(layers),
                                          const_cast<TVClass_Record*>(r));
  };
  // The constant result allows the call to stand as the initialiser of a static variable.
  return true;
}
